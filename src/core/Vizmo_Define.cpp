/*
 * Holds the shared helpers: parsing and formatting numbers in the forms the files and scripts use,
 * rounding and saturating conversions, path and text splitting that measures parts in CP932 bytes,
 * the keypad colour sets and characters, and the object factory. AppendNumber falls back on
 * FormatNumber. MaxPartBytes and LongestPart share longest(). The three key-colour functions share
 * one table and reduced(). CreateObjectByType and IsObjectKeyword both look keywords up through
 * ObjectKinds::ByKeyword.
 */
#include "core/Vizmo_Define.h"
#include "core/CsvField.h"

#include "core/CVzColor.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/CVzObject.h"
#include "core/ObjectKinds.h"
#include "core/ScriptOut.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Vizmo_Define {

// Reads the longest number at the start and ignores the rest; text with no digits gives 0.
// Example: "12.5e3x" leaves the fast path at the point, the slow path collects "12.5" and then
// "e3", and strtod gives 12500. "D" and "d" mark the exponent like "e", and a marker with no
// digits after it is dropped, so "7E" gives 7.
double Val(QStringView text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    {
        // Fast path for the common case, a plain whole number of up to 18 digits: the
        // integer converts to the same double that strtod gives for its digits.
        qsizetype j = i;
        bool negative = false;
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+'))) negative = text[j++] == QLatin1Char('-');
        qint64 whole = 0;
        int count = 0;
        // The loop stops at 18 digits, so whole stays inside qint64. A 19th digit then makes next
        // a digit, and the slow path takes over.
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9' && count < 18) {
            whole = whole * 10 + (text[j++].unicode() - '0');
            ++count;
        }
        if (count > 0 && count <= 18) {
            const char16_t next = j < n ? text[j].unicode() : u' ';
            // Anything that could extend the number (another digit, a fraction or an exponent)
            // sends it to the slow path: "42 apples" returns 42 here, but "42.0" does not.
            const bool continues = (next >= '0' && next <= '9') || next == '.' || next == 'E' || next == 'e' ||
                                   next == 'D' || next == 'd';
            if (!continues) return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
        }
    }
    std::string s;
    // The slow path copies the sign, digits and fraction into an ASCII string, so strtod never
    // sees the trailing text.
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) s += char(text[i++].unicode());
    int digits = 0;
    while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') { s += char(text[i++].unicode()); ++digits; }
    if (i < n && text[i] == QLatin1Char('.')) {
        s += '.';
        ++i;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') { s += char(text[i++].unicode()); ++digits; }
    }
    // A sign or point with no digits, such as "-" or ".", gives 0 without reaching strtod.
    if (digits == 0) return 0.0;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e') || text[i] == QLatin1Char('D') ||
                  text[i] == QLatin1Char('d'))) {
        qsizetype j = i + 1;
        std::string e = "e";
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+'))) e += char(text[j++].unicode());
        int ed = 0;
        // At most six exponent digits are taken; any further digits are left unread.
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9' && ed < 6) { e += char(text[j++].unicode()); ++ed; }
        if (ed > 0) s += e;
    }
    double v = std::strtod(s.c_str(), nullptr);
    // A value beyond a double's range, such as "1E999", throws instead of returning infinity. The
    // message quotes at most 40 characters of the input.
    if (!std::isfinite(v)) throw EvzError(0, QStringLiteral("number too large: %1").arg(text.left(40).toString()));
    return v;
}

// nearbyint follows the current rounding mode, which by default rounds to nearest with ties to
// even: 2.5 gives 2 and 3.5 gives 4.
double RoundEven(double v) { return std::nearbyint(v); }

// Examples: 2.5 gives 2, -2.5 gives -2, 3e9 saturates to 2147483647 and NaN gives 0. The rounded
// double is checked against the limits before the cast, so static_cast only sees values that fit.
qint32 CLng(double v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483648.0) return -2147483647 - 1;
    return static_cast<qint32>(r);
}

// Floor, so -1.5 gives -2 and 1.9 gives 1. NaN gives 0, and values beyond the 32-bit range
// saturate as in CLng.
qint32 Int(double v) {
    if (std::isnan(v)) return 0;
    double r = std::floor(v);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483648.0) return -2147483647 - 1;
    return static_cast<qint32>(r);
}

// " true " and "TRUE" pass the case-insensitive check after trimming. Words such as "1" or "yes"
// set ok to false and return false.
bool CBool(QStringView text, bool* ok) {
    // The words as the files write them, before the general rule.
    if (text == u"True") { *ok = true; return true; }
    if (text == u"False") { *ok = true; return false; }
    const QStringView t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) { *ok = true; return true; }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) { *ok = true; return false; }
    *ok = false;
    return false;
}

QString BoolText(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

void AppendNumber(QString& out, double v) {
    // The 1e15 bound keeps the qint64 cast exact and matches the whole-number branch of
    // FormatNumber, so both give the same text. 3.0 appends "3", while 3.25 and 1e20 go through
    // FormatNumber.
    if (std::abs(v) < 1e15 && v == std::floor(v)) {
        // Whole numbers are their digits (zero, also -0, is "0").
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<qint64>(v)).ptr;
        out.append(QLatin1String(digits, end - digits));
        return;
    }
    out += FormatNumber(v);
}

QString FormatNumber(double v) {
    // Zero, including -0, is "0". Whole values below 1e15 print as plain integer digits.
    if (v == 0) return QStringLiteral("0");
    if (std::abs(v) < 1e15 && v == std::floor(v)) return QString::number(static_cast<qint64>(v));
    // Other values keep up to 15 significant digits. 0.1 gives "0.1", which loses its leading zero
    // below to become ".1". 1e20 gives "1e+20", which is rewritten as "1E+20".
    QString s = QString::number(v, 'g', 15);
    int e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // 1.5e+20 -> 1.5E+20, 1e-05 -> 1E-05 as the general format writes them
        s[e] = QLatin1Char('E');
        if (s.size() > e + 1 && s[e + 1] != QLatin1Char('-') && s[e + 1] != QLatin1Char('+')) s.insert(e + 1, QLatin1Char('+'));
        return s;
    }
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);        // .5
    else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);  // -.5
    return s;
}

// Quotes only text that holds a comma, quote, CR or LF, and doubles the quotes inside: a"b becomes
// "a""b" inside outer quotes. Other text is returned unchanged.
QString CsvField(const QString& text) {
    const bool quote = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    if (!quote) return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Only the low 32 bits are printed, so -1 with 8 digits gives "ffffffff". Short results are padded
// with zeros and long ones keep their last digits: HexDigits(0x1234, 2) gives "34".
QString HexDigits(qint64 v, int digits) {
    QString s = QString::number(static_cast<quint64>(v) & 0xFFFFFFFFull, 16);
    while (s.size() < digits) s.prepend(QLatin1Char('0'));
    return s.right(digits).toLower();
}

// The table is built once, on first use, and kept for the life of the program. v & 0xFF wraps any
// value into it, so 256 gives "00" and -1 gives "ff".
QString Hex2(qint64 v) {
    // Colour codes are written for every object of a script: share 256 ready texts.
    static const QString* table = [] {
        auto* t = new QString[256];
        for (int i = 0; i < 256; ++i) t[i] = HexDigits(i, 2);
        return t;
    }();
    return table[v & 0xFF];
}

// The bounds may come in either order and both count as inside: IsBetween(5, 1, 1) is true.
bool IsBetween(double a, double b, double x) {
    if (a > b) std::swap(a, b);
    return a <= x && x <= b;
}

bool IsNear(double x, double centre, double tolerance) { return centre - tolerance <= x && x <= centre + tolerance; }

// Integer division: a level of 200 gives 6 here and 3 in Quantize2Bits; 255 gives 7 and 3.
int Quantize3Bits(int level) { return level / 32; }
int Quantize2Bits(int level) { return level / 64; }

// A path counts as existing only when it opens for reading. An empty path returns false without
// any attempt to open it.
bool FileExists(const QString& path) {
    QFile f(path);
    return !path.isEmpty() && f.open(QIODevice::ReadOnly);
}

// Takes whichever separator comes last, so a/b\c splits at the backslash. Returns -1 when the path
// has neither.
static qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

// The trailing separator is kept: C:\work\panel.c gives C:\work\. A bare name gives a null
// QString.
QString FolderOfPath(const QString& path) {
    qsizetype i = lastSeparator(path);
    return i < 0 ? QString() : path.left(i + 1);
}

QString FileNameOfPath(const QString& path) {
    qsizetype i = lastSeparator(path);
    return i < 0 ? path : path.mid(i + 1);
}

// Cuts at the first full stop, not the last: panel.v2.c gives panel.
QString StripExtension(const QString& name) {
    qsizetype i = name.indexOf(QLatin1Char('.'));
    return i < 0 ? name : name.left(i);
}

void DeleteFileByName(const QString& path) { QFile::remove(path); }

void WriteText(const QString& text, ScriptOut& out) { out.WriteBytes(Cp932::Encode(text)); }

// Removes the head and its separator from text: "a,b,c" with "," returns "a" and leaves "b,c".
// When the separator is not found, or is empty, the whole text is returned and text is emptied, so
// repeated calls end with nothing left.
QString CutHead(QString& text, const QString& separator) {
    qsizetype i = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (i < 0) {
        QString all = text;
        text.clear();
        return all;
    }
    QString head = text.left(i);
    text.remove(0, i + separator.size());
    return head;
}

// Lines end only at CR LF, and separators is a set of characters. A line made only of those
// characters comes back empty: with ",", the line ",,," gives an empty line. The last piece, with
// no CR LF after it, is returned whole without this check.
QString CutLine(QString& text, const QString& separators) {
    const QString crlf = QStringLiteral("\r\n");
    qsizetype i = text.indexOf(crlf);
    if (i < 0) {
        QString all = text;
        text.clear();
        return all;
    }
    QString head = text.left(i);
    text.remove(0, i + 2);
    bool onlySeparators = !head.isEmpty();
    for (QChar c : head)
        if (!separators.contains(c)) { onlySeparators = false; break; }
    return onlySeparators ? QString() : head;
}

// One more than the number of separators, capped at 32767 to fit the short. "a,b," gives 3,
// because the empty part after the last comma counts.
short CountParts(const QString& text, const QString& separator) {
    if (text.isEmpty()) return 0;
    return static_cast<short>(std::min<qsizetype>(32767, text.count(separator) + 1));
}

// Walks the parts between separators; returns the longest by CP932 byte length
// (ties keep the first) and its length.
static QString longest(const QString& text, const QString& separator, int& bytes) {
    bytes = 0;
    if (text.isEmpty()) return QString();
    QString best;
    bool first = true;
    qsizetype from = 0;
    while (true) {
        // An empty separator makes the whole text a single part.
        qsizetype i = separator.isEmpty() ? -1 : text.indexOf(separator, from);
        QString part = text.mid(from, i < 0 ? -1 : i - from);
        int len = Cp932::ByteLength(part);
        // The first part is always taken, even at zero bytes. A later part replaces it only when
        // strictly longer, which is how ties keep the first.
        if (first || len > bytes) { best = part; bytes = len; first = false; }
        if (i < 0) break;
        from = i + separator.size();
    }
    return best;
}

// Returns the byte length of the longest part, capped at 32767 to fit the short.
short MaxPartBytes(const QString& text, const QString& separator) {
    int bytes = 0;
    longest(text, separator, bytes);
    return static_cast<short>(std::min(bytes, 32767));
}

QString LongestPart(const QString& text, const QString& separator) {
    int bytes = 0;
    return longest(text, separator, bytes);
}

namespace {
// Each set holds a light RGB triple and a dark one. Set numbers 1 to 15 index kKeySets from 0.
struct KeySet { int lr, lg, lb, dr, dg, db; };
const KeySet kKeySets[15] = {
    {170, 170, 170, 85, 85, 85}, {170, 0, 0, 85, 0, 0},     {0, 170, 0, 0, 85, 0},     {0, 0, 170, 0, 0, 85},
    {170, 170, 0, 85, 85, 0},    {0, 170, 170, 0, 85, 85},  {170, 0, 170, 85, 0, 85},  {255, 0, 0, 170, 0, 0},
    {0, 255, 0, 0, 170, 0},      {0, 0, 255, 0, 0, 170},    {255, 255, 0, 170, 170, 0}, {0, 255, 255, 0, 170, 170},
    {255, 0, 255, 170, 0, 170},  {170, 85, 0, 85, 0, 0},    {255, 170, 0, 170, 85, 0},
};
// Packs the colour as r + 256*g + 65536*b and returns what CVzColor gives back after setRGBColor,
// so every key colour passes through the same conversion.
qint32 reduced(int r, int g, int b) {
    CVzColor c;
    c.setRGBColor(r + 256 * g + 65536 * b);
    return c.RGBColor();
}
} // namespace

qint32 KeyColorDark(int set) {
    // Set numbers outside 1 to 15 give reduced(0, 0, 0) and never index the table.
    if (set < 1 || set > 15) return reduced(0, 0, 0);
    const KeySet& k = kKeySets[set - 1];
    return reduced(k.dr, k.dg, k.db);
}

qint32 KeyColorLight(int set) {
    if (set < 1 || set > 15) return reduced(0, 0, 0);
    const KeySet& k = kKeySets[set - 1];
    return reduced(k.lr, k.lg, k.lb);
}

// The first set whose light colour matches decides the result. If its dark colour differs, the
// result is 0, even when a later set would match both colours. 0 also means that no light colour
// matched.
int KeyColorSetOf(qint32 light, qint32 dark) {
    for (int s = 1; s <= 15; ++s) {
        if (KeyColorLight(s) == light) return KeyColorDark(s) == dark ? s : 0;
    }
    return 0;
}

// Codes 0 to 25 are letters (code 2 gives "C" or "c"), 26 to 29 are the four punctuation keys, and
// any other code gives a null QString.
QString AlphaKeyChar(int code, bool upperCase) {
    if (code >= 0 && code <= 25) return QString(QChar((upperCase ? 'A' : 'a') + code));
    switch (code) {
    case 26: return QStringLiteral(",");
    case 27: return QStringLiteral(".");
    case 28: return QStringLiteral("'");
    case 29: return QStringLiteral("-");
    default: return QString();
    }
}

// The first row is 30 consecutive characters from U+FF71. The second row joins two runs, codes 0
// to 14 from U+FF8F and 15 to 24 from U+FF66, then five single characters. Codes outside 0 to 29
// give a null QString.
QString KanaKeyChar(int code, bool secondRow) {
    // Half-width katakana: CP932 0xB1 "ｱ" is U+FF71; the block is contiguous in both.
    if (code < 0 || code >= 30) return QString();
    if (!secondRow) return QString(QChar(0xFF71 + code));
    if (code <= 14) return QString(QChar(0xFF8F + code));       // from "ﾏ"
    if (code <= 24) return QString(QChar(0xFF66 + code - 15));  // from "ｦ"
    switch (code) {
    case 25: return QString(QChar(0xFF9E)); // ﾞ
    case 26: return QString(QChar(0xFF9F)); // ﾟ
    case 27: return QString(QChar(0xFF70)); // ｰ
    case 28: return QString(QChar(0xFF64)); // ､
    default: return QString(QChar(0xFF61)); // ｡
    }
}

// Returns nullptr both for unknown keywords and for known kinds that have no make function.
// IsObjectKeyword still accepts the second case, which lets a reader tell a kind it cannot build
// from a line that is not an object at all.
std::unique_ptr<CVzObject> CreateObjectByType(const QString& keyword) {
    const ObjectKind* kind = ObjectKinds::ByKeyword(keyword);
    return kind && kind->make ? kind->make() : nullptr;
}

bool IsObjectKeyword(const QString& line) { return ObjectKinds::ByKeyword(line) != nullptr; }

// An unknown type gives a full-width question mark instead of an empty name.
QString ObjectTypeDisplayName(const QString& vzType) {
    const ObjectKind* kind = ObjectKinds::ByType(vzType);
    return kind ? QString::fromUtf8(kind->displayName) : QStringLiteral("？");
}

} // namespace Vizmo_Define
