// The KSV730 command set: short codes that carry a drawing state from line to line.
// "cf" and "cb" set the fore and back colours, "r0" the character size, "w" the
// character pitch and "m" the pen position; the drawing codes that follow use them.
// The bitmaps of the head ("B" + number, the size line and 64-colour data rows) are
// loaded into the terminal's picture memory ahead of the pages.
#include "sim/SimCommands.h"
#include "sim/SimFontRom.h"
#include "sim/SimItem.h"
#include "sim/SimPage.h"
#include "sim/SimTerminal.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

constexpr int kHead = int(SimSection::Head);
constexpr int kPage = int(SimSection::Page);

// Coordinates are 16-bit on the terminal; anything beyond is refused before it reaches
// the drawing engine.
constexpr int kMaxCoord = 32767;
// A picture is fitted to the page when it is registered; this bound only keeps a bad
// size line from allocating wildly.
constexpr int kMaxPictureSide = 1024;
constexpr int kMaxPicture = 1023;
constexpr int kMaxPitch = 255;

// The drawing state of the page being read. It is reset by "I", the first line of
// every page the editor writes.
struct Pen {
    SimColor fore = SimColor::Of(qRgb(255, 255, 255));
    SimColor back = SimColor::None();
    int size = 0;
    int pitch = 0;
    int x = 0;
    int y = 0;
};

// The state lives on the page it belongs to, as an item that draws nothing, so that it
// ends with the page and never leaks into another page or another load.
class PenItem final : public SimItem {
public:
    Pen pen;
    void Paint(SimScreen&, const SimTerminal&) const override {}
};

Pen& penOf(SimBuild& b) {
    auto& items = b.page->items;
    if (!items.empty())
        if (auto* p = dynamic_cast<PenItem*>(items.front().get())) return p->pen;
    items.insert(items.begin(), std::make_unique<PenItem>());
    return static_cast<PenItem*>(items.front().get())->pen;
}

bool parseInt(QStringView s, int* out) {
    s = s.trimmed();
    if (s.isEmpty() || s.size() > 11) return false;
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    if (!ok || v < INT_MIN || v > INT_MAX) return false;
    *out = int(v);
    return true;
}

bool coordOk(int v) { return v >= -kMaxCoord - 1 && v <= kMaxCoord; }

// Reads n coordinates: the first may be carried in the word after its letters
// ("m30,131", "L10,20,30,40"), the others are the fields.
bool readCoords(const SimCmd& c, int fromWord, int n, int* out) {
    int k = 0;
    if (fromWord >= 0) {
        if (!parseInt(QStringView(c.word).mid(fromWord), &out[k]) || !coordOk(out[k])) return false;
        ++k;
    }
    if (c.hasOperand || c.fields.size() != n - k) return false;
    for (int i = 0; k < n; ++i, ++k)
        if (!parseInt(c.fields[i], &out[k]) || !coordOk(out[k])) return false;
    return true;
}

// ",b,g,r,t": two-bit levels and the transparent flag.
bool readColour(const SimCmd& c, SimColor* out) {
    if (c.hasOperand || c.fields.size() != 4) return false;
    int v[4];
    for (int i = 0; i < 4; ++i)
        if (!parseInt(c.fields[i], &v[i])) return false;
    const int blue = v[0], green = v[1], red = v[2], flag = v[3];
    for (int level : {blue, green, red})
        if (level < 0 || level > 3) return false;
    if (flag != 0 && flag != 1) return false;
    *out = flag ? SimColor::None() : SimColor::Of(qRgb(85 * red, 85 * green, 85 * blue));
    return true;
}

// --- items ---------------------------------------------------------------------------

class ClearItem final : public SimItem {
public:
    explicit ClearItem(SimColor c) : m_c(c) {}
    void Paint(SimScreen& s, const SimTerminal&) const override {
        s.FillBox(0, 0, s.Size().width() - 1, s.Size().height() - 1, m_c);
    }

private:
    SimColor m_c;
};

class ShapeItem final : public SimItem {
public:
    enum class Kind { Box, Ellipse, Line };
    ShapeItem(Kind k, int x1, int y1, int x2, int y2, SimColor outline, SimColor fill)
        : m_kind(k), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_outline(outline), m_fill(fill) {}
    void Paint(SimScreen& s, const SimTerminal&) const override {
        switch (m_kind) {
        case Kind::Box:
            // A filled box is one colour to its edge: the fill alone covers it.
            if (m_fill.transparent)
                s.Box(m_x1, m_y1, m_x2, m_y2, m_outline, m_fill);
            else
                s.FillBox(m_x1, m_y1, m_x2, m_y2, m_fill);
            break;
        case Kind::Ellipse: s.Ellipse(m_x1, m_y1, m_x2, m_y2, m_outline, m_fill); break;
        case Kind::Line: s.Line(m_x1, m_y1, m_x2, m_y2, m_outline); break;
        }
    }

private:
    Kind m_kind;
    int m_x1, m_y1, m_x2, m_y2;
    SimColor m_outline, m_fill;
};

// A text placed by its bottom-left dot: the pen row is the last row of the last line,
// and the lines (separated by 0x13) stack upwards from there.
class TextItem final : public SimItem {
public:
    TextItem(const Pen& pen, QString text) : m_pen(pen), m_lines(text.split(QChar(0x13))) {}
    void Paint(SimScreen& s, const SimTerminal& t) const override {
        static constexpr int kLineHeight[4] = {16, 32, 32, 48};
        const int lh = kLineHeight[m_pen.size];
        const int n = int(m_lines.size());
        for (int i = 0; i < n; ++i) {
            if (m_lines[i].isEmpty()) continue;
            const int top = m_pen.y + 1 - (n - i) * lh;
            s.Text(t.Font(), m_pen.x, top, m_lines[i], m_pen.size, m_pen.pitch, m_pen.fore, m_pen.back);
        }
    }

private:
    Pen m_pen;
    QStringList m_lines;
};

class BitmapItem final : public SimItem {
public:
    BitmapItem(QImage image, int x, int y) : m_image(std::move(image)), m_x(x), m_y(y) {}
    void Paint(SimScreen& s, const SimTerminal&) const override { s.Blit(m_x, m_y, m_image); }

private:
    QImage m_image;
    int m_x, m_y;
};

// A touch key: the terminal reports its number on the serial line when it is touched,
// with a beep when its last field is 1. It draws nothing; its look is the drawing
// commands before it.
class TouchKeyItem final : public SimItem {
public:
    TouchKeyItem(const QString& name, QRect area, bool buzzer) : m_area(area), m_buzzer(buzzer) {
        // The report is a send to the serial line, as an action to COM makes it.
        SimAction send;
        send.target.kind = SimRef::Kind::Com;
        send.op = u'=';
        send.source = SimAction::Source::Text;
        send.text = name;
        m_report.push_back(send);
    }
    void Paint(SimScreen&, const SimTerminal&) const override {}
    QRect TouchArea() const override { return m_area; }
    void Press(SimTerminal& t, QPoint) override {
        if (m_buzzer) t.Beep();
        t.RunActions(m_report);
    }

private:
    QRect m_area;
    bool m_buzzer;
    SimActions m_report;
};

// --- page codes ----------------------------------------------------------------------

void init(SimBuild& b, const SimCmd& c) {
    if (!c.fields.isEmpty() || c.hasOperand) return b.Error(c, QStringLiteral("\"I\" takes no fields"));
    penOf(b) = Pen{};
}

void foreColour(SimBuild& b, const SimCmd& c) {
    SimColor col;
    if (!readColour(c, &col)) return b.Error(c, QStringLiteral("a colour is \",blue,green,red,transparent\" with levels 0 to 3"));
    penOf(b).fore = col;
}

void backColour(SimBuild& b, const SimCmd& c) {
    SimColor col;
    if (!readColour(c, &col)) return b.Error(c, QStringLiteral("a colour is \",blue,green,red,transparent\" with levels 0 to 3"));
    penOf(b).back = col;
}

void erase(SimBuild& b, const SimCmd& c) {
    if (!c.fields.isEmpty() || c.hasOperand) return b.Error(c, QStringLiteral("\"E0\" takes no fields"));
    const SimColor col = penOf(b).fore;
    // Before anything is drawn the clear is the page's background.
    if (b.page->items.size() == 1) b.page->background = col;
    b.Add(std::make_unique<ClearItem>(col));
}

void box(SimBuild& b, const SimCmd& c) {
    int v[4];
    if (!readCoords(c, -1, 4, v)) return b.Error(c, QStringLiteral("a box is x1,y1,x2,y2"));
    const SimColor col = penOf(b).fore;
    const bool filled = c.word == u"B1";
    b.Add(std::make_unique<ShapeItem>(ShapeItem::Kind::Box, v[0], v[1], v[2], v[3], col, filled ? col : SimColor::None()));
}

void ellipse(SimBuild& b, const SimCmd& c) {
    int v[4];
    if (!readCoords(c, -1, 4, v) || v[2] < 0 || v[3] < 0)
        return b.Error(c, QStringLiteral("an ellipse is cx,cy,rx,ry with radii of 0 or more"));
    const SimColor col = penOf(b).fore;
    const bool filled = c.word == u"C1";
    const int x1 = v[0] - v[2], x2 = v[0] + v[2], y1 = v[1] - v[3], y2 = v[1] + v[3];
    if (!coordOk(x1) || !coordOk(x2) || !coordOk(y1) || !coordOk(y2))
        return b.Error(c, QStringLiteral("the ellipse reaches beyond the terminal's coordinates"));
    b.Add(std::make_unique<ShapeItem>(ShapeItem::Kind::Ellipse, x1, y1, x2, y2, col, filled ? col : SimColor::None()));
}

void line(SimBuild& b, const SimCmd& c) {
    int v[4];
    if (!readCoords(c, 1, 4, v)) return b.Error(c, QStringLiteral("a line is \"L\" x1,y1,x2,y2"));
    b.Add(std::make_unique<ShapeItem>(ShapeItem::Kind::Line, v[0], v[1], v[2], v[3], penOf(b).fore, SimColor::None()));
}

void textSize(SimBuild& b, const SimCmd& c) {
    int v = 0;
    if (c.hasOperand || c.fields.size() != 1 || !parseInt(c.fields[0], &v) || v < 0 || v > 3)
        return b.Error(c, QStringLiteral("the character size is 0 to 3"));
    penOf(b).size = v;
}

void textPitch(SimBuild& b, const SimCmd& c) {
    int v = 0;
    if (c.hasOperand || c.fields.size() != 1 || !parseInt(c.fields[0], &v) || v < 0 || v > kMaxPitch)
        return b.Error(c, QStringLiteral("the character pitch is 0 to %1").arg(kMaxPitch));
    penOf(b).pitch = v;
}

void move(SimBuild& b, const SimCmd& c) {
    int v[2];
    if (!readCoords(c, 1, 2, v)) return b.Error(c, QStringLiteral("a pen position is \"m\" x,y"));
    Pen& p = penOf(b);
    p.x = v[0];
    p.y = v[1];
}

// "P" and the whole text up to the line's end, commas and apostrophes included.
void text(SimBuild& b, const SimCmd& c) {
    const Pen& p = penOf(b);
    b.Add(std::make_unique<TextItem>(p, c.text.mid(1)));
}

void picture(SimBuild& b, const SimCmd& c) {
    int v[2];
    int index = 0;
    if (!parseInt(QStringView(c.word).mid(2), &index) || !readCoords(c, -1, 2, v))
        return b.Error(c, QStringLiteral("a bitmap is \"lB\" number,x,y"));
    const auto& pictures = b.terminal.Media().pictures;
    const auto it = pictures.find(index);
    if (it == pictures.end()) return b.Error(c, QStringLiteral("bitmap %1 was not sent").arg(index));
    b.Add(std::make_unique<BitmapItem>(it->second, v[0], v[1]));
}

void touchKey(SimBuild& b, const SimCmd& c) {
    int number = 0, v[4], flag = 0;
    const QStringView digits = QStringView(c.word).mid(1);
    bool digitsOnly = !digits.isEmpty();
    for (QChar ch : digits) digitsOnly = digitsOnly && ch.isDigit();
    if (!digitsOnly || !parseInt(digits, &number) || c.hasOperand || c.fields.size() != 5 ||
        !parseInt(c.fields[4], &flag) || (flag != 0 && flag != 1))
        return b.Error(c, QStringLiteral("a touch key is \"T\" number,x1,y1,x2,y2,buzzer"));
    for (int i = 0; i < 4; ++i)
        if (!parseInt(c.fields[i], &v[i]) || !coordOk(v[i]))
            return b.Error(c, QStringLiteral("a touch key is \"T\" number,x1,y1,x2,y2,buzzer"));
    const QRect area = QRect(QPoint(v[0], v[1]), QPoint(v[2], v[3])).normalized();
    b.Add(std::make_unique<TouchKeyItem>(c.word, area, flag == 1));
}

// --- bitmaps of the head -------------------------------------------------------------

bool isBlockStart(const SimCmd& c) { return c.text.startsWith(u'B'); }

// Skips the rest of a block that could not be read; its first fault is already reported.
void skipBlock(SimBuild& b) {
    SimCmd n;
    while (b.Peek(&n) && !isBlockStart(n)) b.Next(&n);
}

// "B" + number, then "width, height", then per row the 64-colour codes, at most 16 to a
// line; a line that ends with a comma continues the row.
void bitmap(SimBuild& b, const SimCmd& c) {
    int index = 0;
    if (!c.fields.isEmpty() || c.hasOperand || !parseInt(QStringView(c.word).mid(1), &index) || index < 0 ||
        index > kMaxPicture) {
        b.Error(c, QStringLiteral("a bitmap starts with \"B\" and its number 0 to %1").arg(kMaxPicture));
        return skipBlock(b);
    }
    SimCmd size;
    if (!b.Peek(&size) || isBlockStart(size)) return b.Error(c, QStringLiteral("the bitmap has no size line"));
    b.Next(&size);
    const QStringList wh = size.text.split(u',');
    int w = 0, h = 0;
    if (wh.size() != 2 || !parseInt(wh[0], &w) || !parseInt(wh[1], &h) || w < 1 || h < 1 || w > kMaxPictureSide ||
        h > kMaxPictureSide) {
        b.Error(size, QStringLiteral("a bitmap's size line is \"width, height\", each 1 to %1").arg(kMaxPictureSide));
        return skipBlock(b);
    }
    QImage image(w, h, QImage::Format_RGB32);
    for (int row = 0; row < h; ++row) {
        QRgb* dots = reinterpret_cast<QRgb*>(image.scanLine(row));
        int x = 0;
        bool more = true;
        SimCmd l;
        while (x < w) {
            if (!more || !b.Peek(&l) || isBlockStart(l)) {
                b.Error(more ? c : l, QStringLiteral("bitmap %1: row %2 has %3 of its %4 dots").arg(index).arg(row + 1).arg(x).arg(w));
                return skipBlock(b);
            }
            b.Next(&l);
            QStringView t(l.text);
            more = t.endsWith(u',');
            if (more) t.chop(1);
            for (QStringView code : t.split(u',')) {
                bool ok = false;
                const int v = code.size() == 2 ? code.toInt(&ok, 16) : -1;
                if (!ok || v < 0 || v > 0x3f || x >= w) {
                    b.Error(l, x >= w ? QStringLiteral("more dots than the row holds")
                                      : QStringLiteral("a dot is a 64-colour code 00 to 3f"));
                    return skipBlock(b);
                }
                dots[x++] = qRgb(85 * (v >> 4), 85 * ((v >> 2) & 3), 85 * (v & 3));
            }
        }
        // A row that fills whole lines may be followed by an empty line.
        if (more && b.Peek(&l) && l.text.isEmpty()) b.Next(&l);
    }
    b.terminal.Media().pictures[index] = image;
}

} // namespace

void SimCommands::AddKsv730(SimCommandSet& set) {
    set.AddPrefix(QStringLiteral("B"), kHead, bitmap);
    set.Add(QStringLiteral("I"), kPage, init);
    set.Add(QStringLiteral("cf"), kPage, foreColour);
    set.Add(QStringLiteral("cb"), kPage, backColour);
    set.Add(QStringLiteral("E0"), kPage, erase);
    set.Add(QStringLiteral("B0"), kPage, box);
    set.Add(QStringLiteral("B1"), kPage, box);
    set.Add(QStringLiteral("C0"), kPage, ellipse);
    set.Add(QStringLiteral("C1"), kPage, ellipse);
    set.AddPrefix(QStringLiteral("L"), kPage, line);
    set.Add(QStringLiteral("r0"), kPage, textSize);
    set.Add(QStringLiteral("w"), kPage, textPitch);
    set.AddPrefix(QStringLiteral("m"), kPage, move);
    set.AddPrefix(QStringLiteral("P"), kPage, text);
    set.AddPrefix(QStringLiteral("lB"), kPage, picture);
    set.AddPrefix(QStringLiteral("T"), kPage, touchKey);
}
