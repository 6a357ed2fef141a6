#include "memory/MemRef.h"

#include "core/EvzError.h"
#include "core/Vizmo_Define.h"
#include "memory/CVzMemoryLists.h"
#include "memory/MemRecord.h"

#include <limits>

namespace Vizmo_Define {

namespace {

const QString Unset = QStringLiteral("未設定");

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Value of a run of ASCII digits; false when it is not one or is too long to matter
// (leading zeros aside, more than 18 digits is far above every limit).
bool digitsValue(const QString& s, qint64& v) {
    if (!allDigits(s)) return false;
    qsizetype i = 0;
    while (i < s.size() - 1 && s[i] == QLatin1Char('0')) ++i;
    if (s.size() - i > 18) return false;
    v = s.mid(i).toLongLong();
    return true;
}

int digitOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return 99;
}

} // namespace

namespace {

// MS000..MS299 and MT000..MT299 are named by every widget and action of a script:
// ready texts are shared rather than built each time.
QString directText(int memType, int memIndex) {
    static const QString* tables = [] {
        auto* t = new QString[600];
        for (int i = 0; i < 300; ++i) {
            t[i] = QStringLiteral("MS") + MemRecord::Digits(i, 3);
            t[300 + i] = QStringLiteral("MT") + MemRecord::Digits(i, 3);
        }
        return t;
    }();
    if (memIndex < 300) return tables[(memType == MemText ? 300 : 0) + memIndex];
    return (memType == MemText ? QStringLiteral("MT") : QStringLiteral("MS")) + MemRecord::Digits(memIndex, 3);
}

} // namespace

QString MemRefText(int memType, int memIndex, bool isRef, int refIndex, int refOffset) {
    if (refIndex == -1 || !isRef) {
        switch (memType) {
        case MemCounter:
        case MemBuffer:
            // A negative index is an unset memory, whatever the index counter says.
            if (memIndex < 0) return Unset;
            if (memIndex < 300) return directText(MemCounter, memIndex);
            if (memIndex <= 303) return QStringLiteral("MB") + QString::number(memIndex - 300);
            if (memIndex >= 400 && memIndex <= 403) return QStringLiteral("MB%1S").arg(memIndex - 400);
            if (memIndex >= 500 && memIndex <= 503) return QStringLiteral("MB%1C").arg(memIndex - 500);
            return QString();
        case MemText:
            if (memIndex < 0) return Unset;
            return directText(MemText, memIndex);
        default:
            return QString();
        }
    }
    const QString inner = QStringLiteral("(MS") + MemRecord::Digits(refIndex, 3) + QLatin1Char('+') +
                          QString::number(refOffset) + QLatin1Char(')');
    if (memType == MemCounter) return QStringLiteral("MS") + inner;
    if (memType == MemText) return QStringLiteral("MT") + inner;
    return QString();
}

QString MemRefText(const CVzMemoryLists& /*lists*/, int memType, int memIndex, bool isRef, int refIndex,
                   int refOffset) {
    return MemRefText(memType, memIndex, isRef, refIndex, refOffset);
}

QString MemNameText(const CVzMemoryLists& lists, int memType, int memIndex, bool isRef) {
    if (isRef) return QString();
    auto bracket = [](const QString& s) { return QLatin1Char('[') + s + QLatin1Char(']'); };
    const QString unset = bracket(Unset);
    switch (memType) {
    case MemCounter:
    case MemBuffer:
        if (memIndex < 0) return unset;
        if (memIndex < 300) {
            const CVzCounterMemory* m = lists.vzCounterMEM.GetItem(memIndex);
            return m ? bracket(m->Name()) : QStringLiteral("[]");
        }
        if (memIndex <= 303) return bracket(QStringLiteral("ﾊﾞｯﾌｧ") + QString::number(memIndex - 300));
        if (memIndex >= 400 && memIndex <= 403)
            return bracket(QStringLiteral("ﾊﾞｯﾌｧ") + QString::number(memIndex - 400) + QStringLiteral("ｽﾀｰﾄ位置"));
        if (memIndex >= 500 && memIndex <= 503)
            return bracket(QStringLiteral("ﾊﾞｯﾌｧ") + QString::number(memIndex - 500) + QStringLiteral("ｶﾚﾝﾄ位置"));
        return QStringLiteral("[]");
    case MemText: {
        if (memIndex < 0) return unset;
        const CVzTextMemory* m = lists.vzTextMEM.GetItem(memIndex);
        return m ? bracket(m->Name()) : QStringLiteral("[]");
    }
    case MemGraf: {
        if (memIndex < 0) return unset;
        const CVzGrafMemory* m = lists.vzGrafMEM.GetItem(memIndex);
        return m ? bracket(m->Name()) : QStringLiteral("[]");
    }
    default:
        return QString();
    }
}

bool ParseMemRef(const QString& text, int& memType, int& memIndex, int& refIndex, int& refOffset, bool& isRef,
                 bool allowBuffer) {
    const QString s = ToHalfWidth(text).trimmed().toUpper();
    if (s.size() < 3) return false;
    const QString head = s.left(2);
    int type = 0;
    if (head == QLatin1String("MS")) type = MemCounter;
    else if (head == QLatin1String("MT")) type = MemText;
    else if (head == QLatin1String("MG")) type = MemGraf;
    else if (head == QLatin1String("MB") && allowBuffer) type = MemBuffer;
    else return false;
    if (memType > 0 && memType != type) return false;

    if (s[2] == QLatin1Char('(')) {
        // Indirect: X(MSnnn+k). Only counters and texts have an indirect form.
        if (type != MemCounter && type != MemText) return false;
        if (s.size() < 11 || s.mid(3, 2) != QLatin1String("MS")) return false;
        const QString counter = s.mid(5, 3);
        qint64 k = 0, offset = 0;
        if (!digitsValue(counter, k) || k >= 256) return false;
        if (s[8] != QLatin1Char('+') || !s.endsWith(QLatin1Char(')'))) return false;
        // Offsets run from 0 to 256; a sign (negative offsets) is not part of the form.
        if (!digitsValue(s.mid(9, s.size() - 10), offset) || offset > 256) return false;
        memType = type;
        memIndex = 0;
        refIndex = static_cast<int>(k);
        refOffset = static_cast<int>(offset);
        isRef = true;
        return true;
    }

    int index = 0;
    if (type == MemBuffer) {
        const QChar n = s[2];
        if (n < QLatin1Char('0') || n > QLatin1Char('3')) return false;
        const int b = n.unicode() - '0';
        const QChar suffix = s.size() > 3 ? s[3] : QChar();
        index = suffix == QLatin1Char('S') ? 400 + b : suffix == QLatin1Char('C') ? 500 + b : 300 + b;
    } else {
        qint64 v = 0;
        if (!digitsValue(s.mid(2), v)) return false;
        if (v >= (type == MemGraf ? 20 : 256)) return false;
        index = static_cast<int>(v);
    }
    memType = type;
    memIndex = index;
    refIndex = 0;
    refOffset = 0;
    isRef = false;
    return true;
}

QString ToHalfWidth(const QString& text) {
    QString s = text;
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E) c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000) c = QLatin1Char(' ');
        else if (u == 0x2212) c = QLatin1Char('-');  // MINUS SIGN, as some input methods type it
    }
    return s;
}

QString ConstantNumber(const QString& text) {
    // Most constants are typed as plain whole numbers that are their own form already.
    if (!text.isEmpty() && text.size() <= 9 && (text.size() == 1 || text[0] != QLatin1Char('0'))) {
        bool plain = true;
        for (QChar c : text) plain = plain && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (plain) return text;
    }
    const QString s = ToHalfWidth(text);
    qsizetype i = 0;
    while (i < s.size() && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'))) ++i;
    if (i + 1 < s.size() && s[i] == QLatin1Char('&')) {
        const QChar kind = s[i + 1].toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base != 0) {
            // &H and &O numbers: the digits that follow, up to the first other character.
            quint64 v = 0;
            int digits = 0;
            for (qsizetype k = i + 2; k < s.size() && digits <= 12; ++k, ++digits) {
                const int d = digitOf(s[k]);
                if (d >= base) break;
                v = v * base + d;
            }
            // As the platform's conversion does: a value that fits in four hex (six octal)
            // digits is a 16-bit number, &HFFFF being -1; longer ones are 32-bit.
            const int shortDigits = base == 16 ? 4 : 6;
            qint64 value;
            if (digits <= shortDigits && v <= 0xFFFF) value = static_cast<qint16>(static_cast<quint16>(v));
            else if (v <= 0xFFFFFFFFull) value = static_cast<qint32>(static_cast<quint32>(v));
            else value = std::numeric_limits<qint32>::max();
            return QString::number(value);
        }
    }
    double v = 0;
    try {
        v = Vizmo_Define::Val(s);
    } catch (const EvzError&) {
        // Too large for any number: the largest whole number of its sign.
        v = s.trimmed().startsWith(QLatin1Char('-')) ? -1e300 : 1e300;
    }
    return QString::number(Vizmo_Define::Int(v));
}

} // namespace Vizmo_Define
