/*
 * Builds the C identifiers that the export gives switches and text boxes, and keeps the naming
 * state in a shared CExportTexts reached through Current. Captions become identifiers through
 * Identifier. Text-box names also avoid C keywords and every word of the library declarations.
 * Both naming functions check and fill the same Taken set, so neither hands out a name already
 * given by either. Each name that differs from its caption is recorded in RenamedNames with the
 * current Page and its object.
 */
#include "export/CVzButtonArray.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <iterator>

// Coordinates are truncated to short. The return value is the new area's 1-based number, which is
// the count after the append.
int CVzButtonArray::AddArray(int x1, int y1, int x2, int y2) {
    m_areas.append({short(x1), short(y1), short(x2), short(y2)});
    return int(m_areas.size());
}

void CExportTexts::Clear() { *this = CExportTexts(); }

// A function-local static, created on first use and shared by every caller.
CExportTexts& CExportTexts::Current() {
    static CExportTexts texts;
    return texts;
}

namespace {

// The characters beyond ASCII that C99 accepts in identifiers, as far as Shift-JIS can
// hold them (letters of its Greek, Cyrillic and Roman-numeral rows, the iteration marks,
// hiragana, katakana with "・" and "ー", and the unified ideographs).
struct Range {
    ushort first, last;
};
constexpr Range kExtendedLetters[] = {
    {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00B7, 0x00B7}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6},
    {0x00D8, 0x00F6}, {0x00F8, 0x01F5}, {0x0386, 0x0386}, {0x0388, 0x038A}, {0x038C, 0x038C},
    {0x038E, 0x03A1}, {0x03A3, 0x03CE}, {0x0401, 0x040C}, {0x040E, 0x044F}, {0x0451, 0x045C},
    {0x045E, 0x0481}, {0x2102, 0x2102}, {0x2107, 0x2107}, {0x210A, 0x2113}, {0x2115, 0x2115},
    {0x2118, 0x211D}, {0x2124, 0x2124}, {0x2126, 0x2126}, {0x2128, 0x2128}, {0x212A, 0x2131},
    {0x2133, 0x2138}, {0x2160, 0x2182}, {0x3005, 0x3007}, {0x3021, 0x3029}, {0x3041, 0x3093},
    {0x309B, 0x309C}, {0x30A1, 0x30F6}, {0x30FB, 0x30FC}, {0x4E00, 0x9FA5},
};

// The table must stay sorted and free of overlaps: upper_bound finds the first range starting
// after u, and only the range before it can hold u. 0x00C5 lands in {0x00C0, 0x00D6}. 0x00D7 finds
// that same range but lies past its last value, so it is rejected.
bool isExtendedLetter(ushort u) {
    const auto* it = std::upper_bound(std::begin(kExtendedLetters), std::end(kExtendedLetters), u,
                                      [](ushort v, const Range& r) { return v < r.first; });
    return it != std::begin(kExtendedLetters) && u <= std::prev(it)->last;
}

// The C keywords plus main; IsReservedName treats all of them as names a text box may not take.
const char* const kKeywords[] = {
    "auto",     "break",  "case",     "char",   "const",    "continue", "default",  "do",
    "double",   "else",   "enum",     "extern", "float",    "for",      "goto",     "if",
    "inline",   "int",    "long",     "register", "restrict", "return", "short",    "signed",
    "sizeof",   "static", "struct",   "switch", "typedef",  "union",    "unsigned", "void",
    "volatile", "while",  "_Bool",    "_Complex", "_Imaginary", "main",
};

} // namespace

// Built once and returned unchanged on every call. IsReservedName takes every identifier-like word
// in these lines as reserved, so a line added here also reserves its names.
const QStringList& CExportTexts::LibraryDeclarations() {
    static const QStringList lines = {
        QStringLiteral("#define VZCOLOR_TARNSPARENT 300 "),
        QStringLiteral("extern void  dot(int x,int y,int color);"),
        QStringLiteral("extern void  lineV(int x,int y1,int y2,int color);"),
        QStringLiteral("extern void  lineH(int y,int x1,int x2,int color);"),
        QStringLiteral("extern void  drawLine(int x1, int y1, int x2, int y2, int color);"),
        QStringLiteral("extern void  rectangle( int x1, int y1, int x2, int y2, int pcolor,int bcolor);"),
        QStringLiteral("extern void  ellipse( int x1, int y1, int rx, int ry, int pcolor,int bcolor);"),
        QStringLiteral("extern void  rectangleR(int x1,int y1,int x2,int y2,int rad,int pcolor,int bcolor);"),
        QStringLiteral("extern void  framerect(int x1,int y1,int x2,int y2,int pcolor,int bcolor,int h);"),
        QStringLiteral("extern void  fnBitmapPattern(unsigned int uiX,unsigned int uiY ,unsigned char * ptr);"),
        QStringLiteral("extern void  putS(int x,int y,int gap ,int size,unsigned char *str,int pcolor,int bcolor);"),
        QStringLiteral("extern void  cls(int color);"),
        QStringLiteral("extern void  EntryButton(int x1,int y1,int x2,int y2,int id,void (*funcRelaseDraw)(),void "
                       "(*funcPressDraw)());"),
        // Text boxes register themselves with this call and its flag.
        QStringLiteral("#define FALSE 0"),
        QStringLiteral("extern void  EntryTextBox(int x1,int y1,int x2,int y2,int id,int multi,int bcolor,int "
                       "pcolor,int size,int gap,const char *str);"),
    };
    return lines;
}

bool CExportTexts::IsReservedName(const QString& name) {
    // Parameter names count too, so a caption of x or color becomes TB_x or TB_color. define is
    // removed because it is only the directive word.
    static const QSet<QString> reserved = [] {
        QSet<QString> s;
        for (const char* k : kKeywords) s.insert(QString::fromLatin1(k));
        static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
        for (const QString& line : LibraryDeclarations()) {
            auto it = word.globalMatch(line);
            while (it.hasNext()) s.insert(it.next().captured());
        }
        s.remove(QStringLiteral("define"));
        return s;
    }();
    return reserved.contains(name);
}

// Digits, ASCII letters, the underscore and the extended letters pass through unchanged. Any other
// ASCII character becomes _ followed by two upper-case hex digits, and anything else becomes _u
// followed by four. With leading set, an empty name or one starting with a digit gets a leading
// underscore: "1 A" gives "_1_20A".
QString CExportTexts::Identifier(const QString& name, bool leading) {
    QString out;
    out.reserve(name.size());
    if (leading && (name.isEmpty() || (name.front() >= QLatin1Char('0') && name.front() <= QLatin1Char('9'))))
        out += QLatin1Char('_');
    for (QChar c : name) {
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' ||
            isExtendedLetter(u))
            out += c;
        else if (u < 0x80)
            out += QStringLiteral("_%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringLiteral("_u") + QStringLiteral("%1").arg(u, 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// The switch's three names are claimed together. A suffix _2, _3 and so on is tried until none of
// the three is taken: if DrawOKPress exists, OK becomes OK_2, with BT_OK_2, DrawOK_2Release and
// DrawOK_2Press.
QString CExportTexts::SwitchName(const QString& caption, const void* object) {
    const QString base = Identifier(caption);
    auto names = [](const QString& c) {
        return std::array<QString, 3>{QStringLiteral("BT_") + c, QStringLiteral("Draw") + c + QStringLiteral("Release"),
                                      QStringLiteral("Draw") + c + QStringLiteral("Press")};
    };
    QString c = base;
    for (int n = 2;; ++n) {
        const auto all = names(c);
        if (std::none_of(all.begin(), all.end(), [&](const QString& s) { return Taken.contains(s); })) {
            for (const QString& s : all) Taken.insert(s);
            if (c != caption) RenamedNames.push_back({Page, object, caption, c});
            return c;
        }
        c = base + QStringLiteral("_") + QString::number(n);
    }
}

// Only the name itself is claimed. A reserved name gains TB_ before the suffix search, so int
// becomes TB_int, or TB_int_2 when TB_int is already taken.
QString CExportTexts::TextBoxName(const QString& caption, const void* object) {
    QString base = Identifier(caption, true);
    if (IsReservedName(base)) base = QStringLiteral("TB_") + base;
    QString c = base;
    for (int n = 2; Taken.contains(c); ++n) c = base + QStringLiteral("_") + QString::number(n);
    Taken.insert(c);
    if (c != caption) RenamedNames.push_back({Page, object, caption, c});
    return c;
}
