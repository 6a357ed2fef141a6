#include "export/DEMO_MACRO.h"

#include "core/CVzUi.h"

#include <optional>

namespace DEMO_MACRO {
namespace {

enum class Form { TwoByteReg, LDM, WordReg, OneByte, FourByte, None };

struct Keyword {
    const char* word;
    const char* opcode;
    Form form;
};

// Byte-register statements put their first operand in one byte (limit 255), word-register
// statements in two bytes (limit 65535).
const Keyword kKeywords[] = {
    {"LDV", "f0", Form::TwoByteReg},  {"LDM", "f1", Form::LDM},     {"INC", "f2", Form::TwoByteReg},
    {"DEC", "f3", Form::TwoByteReg},  {"LDVW", "f4", Form::WordReg}, {"INCW", "f6", Form::WordReg},
    {"DECW", "f7", Form::WordReg},    {"IF", "d0", Form::TwoByteReg}, {"BZ", "e0", Form::OneByte},
    {"PJ", "e1", Form::FourByte},     {"PJI", "e2", Form::FourByte}, {"WT", "e3", Form::FourByte},
    {"SWRST", "e4", Form::None},      {"PRW", "e5", Form::None},     {"END", "00", Form::None},
};

const Keyword* lookup(const QString& word) {
    for (const auto& k : kKeywords)
        if (word == QLatin1String(k.word)) return &k;
    return nullptr;
}

bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Plain decimal integers with an optional sign that fit in 32 bits; anything else is
// not a number for the macro language.
std::optional<qint64> number(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 12) return std::nullopt;
    int i = 0;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) i = 1;
    if (i >= t.size()) return std::nullopt;
    for (int j = i; j < t.size(); ++j)
        if (!t[j].isDigit() || t[j].unicode() > '9') return std::nullopt;
    bool ok = false;
    qint64 v = t.toLongLong(&ok);
    if (!ok || v < -2147483648LL || v > 4294967295LL) return std::nullopt;
    return v;
}

QString hexByte(qint64 v) { return QStringLiteral("%1").arg(static_cast<uint>(v & 0xFF), 2, 16, QLatin1Char('0')).toUpper(); }

QString bytes4(qint64 v) {
    return hexByte(v >> 24) + QLatin1Char(',') + hexByte(v >> 16) + QLatin1Char(',') + hexByte(v >> 8) +
           QLatin1Char(',') + hexByte(v);
}

// Reads an operand from pos up to (not including) the delimiter; pos ends after the
// delimiter. False when the text ends first.
bool operand(const QString& src, qsizetype& pos, QChar delimiter, QString& out) {
    qsizetype end = src.indexOf(delimiter, pos);
    if (end < 0) {
        out = src.mid(pos);
        pos = src.size();
        return false;
    }
    out = src.mid(pos, end - pos);
    pos = end + 1;
    return true;
}

// Compiles one statement whose operands start at pos. Returns false (and has reported)
// when the statement is faulty.
bool statement(const Keyword& k, const QString& src, qsizetype& pos, QString& code, long& size, CVzUi* ui) {
    auto fail = [&](const char* message) {
        if (ui) ui->Message(QString::fromUtf8(message));
        return false;
    };
    const QLatin1Char space(' '), colon(':');
    QString a, b;
    qint64 va = 0, vb = 0;
    switch (k.form) {
    case Form::None:
        code += QLatin1String(k.opcode) + QStringLiteral(",00,00,00\r\n");
        size += 4;
        return true;
    case Form::OneByte:
    case Form::FourByte: {
        bool ended = operand(src, pos, colon, a);
        auto n = number(a);
        if (!ended || !n) return fail("ERROR SYNTAX");
        va = *n;
        if (k.form == Form::OneByte) {
            if (va > 255) return fail("ERROR value範囲オーバー");
            code += QLatin1String(k.opcode) + QLatin1Char(',') + hexByte(va) + QStringLiteral(",00,00\r\n");
            size += 4;
        } else {
            code += QLatin1String(k.opcode) + QStringLiteral(",00,00,00\r\n") + bytes4(va) + QStringLiteral("\r\n");
            size += 8;
        }
        return true;
    }
    default: {
        bool ended = operand(src, pos, space, a) && operand(src, pos, colon, b);
        auto na = number(a);
        auto nb = number(b);
        if (!ended || !na || !nb) return fail("ERROR SYNTAX");
        va = *na;
        vb = *nb;
        if (k.form == Form::TwoByteReg && va > 255) return fail("ERROR value範囲オーバー");
        if (k.form == Form::WordReg && va > 65535) return fail("ERROR value範囲オーバー");
        const QString op = QLatin1String(k.opcode);
        if (k.form == Form::TwoByteReg) {
            code += op + QLatin1Char(',') + hexByte(va) + QStringLiteral(",00,00\r\n") + bytes4(vb) + QStringLiteral("\r\n");
            size += 8;
        } else if (k.form == Form::WordReg) {
            code += op + QStringLiteral(",00,") + hexByte(va >> 8) + QLatin1Char(',') + hexByte(va) + QStringLiteral("\r\n") +
                    bytes4(vb) + QStringLiteral("\r\n");
            size += 8;
        } else {  // LDM
            code += op + QStringLiteral(",00,00,00\r\n") + bytes4(va) + QStringLiteral("\r\n") + bytes4(vb) +
                    QStringLiteral("\r\n");
            size += 12;
        }
        return true;
    }
    }
}

} // namespace

void CompileMacro(const QString& src, QString& code, long& size, CVzUi* ui) {
    code.clear();
    size = 0;
    QString word;
    bool comment = false;  // the line did not begin with a keyword: ignore it to its end
    qsizetype pos = 0;
    const qsizetype n = src.size();
    while (pos < n) {
        const QChar c = src[pos];
        if (isLineEnd(c)) {
            word.clear();
            comment = false;
            ++pos;
            continue;
        }
        if (comment) {
            ++pos;
            continue;
        }
        if (c != QLatin1Char(' ') && c != QLatin1Char(':')) {
            word += c;
            ++pos;
            continue;
        }
        ++pos;
        if (word.isEmpty()) continue;  // leading blanks
        const Keyword* k = lookup(word);
        if (!k) {
            comment = true;
            continue;
        }
        // A statement without operands may stand before a blank; its colon follows.
        if (k->form == Form::None && c == QLatin1Char(' ')) {
            qsizetype colonAt = pos;
            while (colonAt < n && src[colonAt] == QLatin1Char(' ')) ++colonAt;
            if (colonAt < n && src[colonAt] == QLatin1Char(':')) pos = colonAt + 1;
        }
        // Text after a statement's colon on the same line is taken as operands of the
        // same keyword again.
        while (true) {
            bool ok = statement(*k, src, pos, code, size, ui);
            if (!ok || k->form == Form::None) {
                while (pos < n && !isLineEnd(src[pos])) ++pos;
                break;
            }
            if (pos >= n || isLineEnd(src[pos])) break;
        }
        word.clear();
    }
}

QString MacroBlock(const QString& source, CVzUi* ui) {
    QString code;
    long size = 0;
    CompileMacro(source, code, size, ui);
    const long total = size + 4;
    return QLatin1Char(',') + hexByte(total >> 8) + QLatin1Char(',') + hexByte(total) + QStringLiteral("\r\n") + code +
           QStringLiteral("\r\n00,00,00,00\r\n");
}

} // namespace DEMO_MACRO
