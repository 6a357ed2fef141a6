// The display widgets of the KSV850 and KSV740 command sets: text boxes, counter boxes,
// bar and line graphs, trend graphs, meters, clock and calendar. Each paints itself from
// the terminal's memories every time the page is drawn.
#include "sim/SimCommands.h"
#include "sim/SimMedia.h"
#include "sim/SimPage.h"
#include "sim/SimTerminal.h"
#include "sim/SimWidgetParts.h"

using namespace SimWidgetParts;

namespace {

constexpr int kPage = int(SimSection::Page);

// Accepts an opening line only when it has no fields and no text operand. Otherwise it reports
// "<word> takes no fields", and the caller returns without reading any further part of the widget.
bool noFields(SimBuild& b, const SimCmd& c) {
    if (c.fields.isEmpty() && !c.hasOperand) return true;
    b.Error(c, QStringLiteral("%1 takes no fields").arg(c.word));
    return false;
}

// Reads the closing word of a widget.
bool close(SimBuild& b, const SimCmd& open, const QString& word) {
    // The closing word must be the very next line, with zero fields. Every reader adds its widget
    // only when this succeeds, so a widget missing its closing line is never drawn.
    SimCmd l;
    return Take(b, open, word, 0, &l);
}

// Cell widening and heightening of the size codes 0 to 3.
int widen(int size) { return size == 2 ? 2 : size == 3 ? 3 : 1; }
// Size 0 gives 1×1 cells, 1 gives 1×2, 2 gives 2×2 and 3 gives 3×3. The readers check size against
// 0..3 before it reaches these two functions.
int heighten(int size) { return size == 0 ? 1 : size == 3 ? 3 : 2; }

// ----------------------------------------------------------------------- text box

class SimTextBox : public SimItem {
public:
    QRect box;
    int size = 0, pitch = 0, alignment = 0;
    SimColor fore, back;
    SimRef memory;
    // The whole box is filled with the background first, so a shorter new text leaves nothing of
    // the old one behind. TextInBox then keeps the text inside the box.
    void Paint(SimScreen& s, const SimTerminal& t) const override {
        s.FillBox(box.left(), box.top(), box.right(), box.bottom(), back);
        TextInBox(s, t, box, t.Memory().TextValue(memory), size, pitch, alignment, fore, back);
    }
};

// TB, TL,l,t,r,b, TO,size,pitch,fore,back, TA,align, TM,memory, TE
void textBox(SimBuild& b, const SimCmd& c) {
    // The parts must come in exactly this order: TL, TO, TA, TM, TE. At the first one that is
    // missing or out of range, Take or the field reader has already reported the line, and the
    // widget is dropped.
    if (!noFields(b, c)) return;
    auto w = std::make_unique<SimTextBox>();
    SimCmd l;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!Take(b, c, QStringLiteral("TL"), 4, &l) || !Coord(b, l, 0, &x1) || !Coord(b, l, 1, &y1) ||
        !Coord(b, l, 2, &x2) || !Coord(b, l, 3, &y2))
        return;
    // Normalising lets the two corners come in either order. QRect built from two points includes
    // both corner dots.
    w->box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    if (!Take(b, c, QStringLiteral("TO"), 4, &l) || !IntIn(b, l, 0, 0, 3, &w->size, "size") ||
        !IntIn(b, l, 1, 0, 255, &w->pitch, "pitch") || !ColorField(b, l, 2, &w->fore) || !ColorField(b, l, 3, &w->back))
        return;
    if (!Take(b, c, QStringLiteral("TA"), 1, &l) || !IntIn(b, l, 0, 0, 2, &w->alignment, "alignment")) return;
    if (!Take(b, c, QStringLiteral("TM"), 1, &l) || !RefField(b, l, 0, SimRef::Kind::Text, &w->memory)) return;
    if (close(b, c, QStringLiteral("TE"))) b.Add(std::move(w));
}

// ----------------------------------------------------------------------- counter box

class SimCounterBox : public SimItem {
public:
    int left = 0, top = 0;
    int font = 0;           // 0 half-width, 1 full-width, 2 bitmap font set `fontSet`
    int fontSet = -1;
    int digits = 5, decimals = 0, sign = 0;
    bool blankZeros = false;
    int size = 0, pitch = 0;
    SimColor fore, back;
    SimRef memory;

    // The cells as the terminal fills them: the sign cell (when there is room for one),
    // the digits with leading zeros blanked when asked (never the units digit), and the
    // decimal point as a cell of its own in a bitmap font.
    QString Cells(qint64 value) const {
        // Example: digits 5, decimals 2, sign 1, blanking on, value -42. The sign cell is "-" and
        // the magnitude is 42, padded to "00042". firstKept is 5-2-1=2, so only the first two
        // zeros are blanked, giving "-  042". In a bitmap font the point is inserted at 3, giving
        // "-  0.42". The digit before the point is never blanked.
        QString out;
        if (sign != 0) out += value < 0 ? u'-' : sign == 2 ? u'+' : u' ';
        qint64 mag = value < 0 ? -value : value;
        qint64 limit = 1;
        for (int i = 0; i < digits; ++i) limit *= 10;
        // Example: with 5 digits, 123456 becomes 123456 % 100000 = 23456.
        mag %= limit;  // what does not fit is cut off at the left
        QString num = QString::number(mag).rightJustified(digits, u'0');
        const int firstKept = digits - decimals - 1;
        if (blankZeros)
            for (int i = 0; i < firstKept && num[i] == u'0'; ++i) num[i] = u' ';
        if (font == 2 && decimals > 0) num.insert(digits - decimals, u'.');
        return out + num;
    }

    void Paint(SimScreen& s, const SimTerminal& t) const override {
        const QString cells = Cells(t.Memory().CounterValue(memory));
        // A bitmap-font counter is drawn entirely by paintBitmap. Nothing below runs for it.
        if (font == 2) return paintBitmap(s, t, cells);
        QString text = cells;
        // Converts to full-width forms. A space becomes the ideographic space U+3000, and every
        // other character is shifted from U+0021 to U+FF01, so '0' becomes '０' and '-' becomes
        // '－'.
        if (font == 1)
            for (QChar& ch : text)
                ch = ch == u' ' ? QChar(0x3000) : QChar(ch.unicode() - 0x21 + 0xFF01);
        const int w = (font == 1 ? 16 : 8) * widen(size), h = 16 * heighten(size);
        const int n = int(text.size());
        // Clears exactly n cells plus the n-1 pitch gaps between them. Example: n=6, w=8, pitch 2
        // gives a box 48+10 = 58 dots wide.
        s.FillBox(left, top, left + w * n + pitch * (n - 1) - 1, top + h - 1, back);
        s.Text(t.Font(), left, top, text, size, pitch, fore, back);
        // The half- and full-width fonts get no '.' cell from Cells, so the point is painted
        // instead. It is a w/8 by h/8 square in the digit colour at the bottom, just left of the
        // first decimal cell. Example: digits 5, decimals 2, no sign, w=8, h=16, pitch 0 gives x =
        // left+3*8-1 (the last column of the units cell), y = top+14, and a 1×2 square.
        if (decimals > 0) {
            const int signCell = sign != 0 ? 1 : 0;
            const int x = left + (digits + signCell - decimals) * (w + pitch) - w / 8;
            const int y = top + h - h / 8;
            s.FillBox(x, y, x + w / 8 - 1, y + h / 8 - 1, fore);
        }
    }

private:
    void paintBitmap(SimScreen& s, const SimTerminal& t, const QString& cells) const {
        const auto set = t.Media().fontGlyphs.find(fontSet);
        // An unknown or empty font set draws nothing at all, not even the background.
        if (set == t.Media().fontGlyphs.end() || set->second.empty()) return;
        // The cell size comes from the '0' glyph, or from the set's first glyph when it has no
        // '0'. Every character advances by that width.
        const QImage& zero = set->second.count(u'0') ? set->second.at(u'0') : set->second.begin()->second;
        const int fx = widen(size), fy = heighten(size);
        const int w = zero.width() * fx, h = zero.height() * fy;
        const int n = int(cells.size());
        s.FillBox(left, top, left + w * n + pitch * (n - 1) - 1, top + h - 1, back);
        int x = left;
        for (QChar ch : cells) {
            const auto g = set->second.find(ch.unicode());
            if (g != set->second.end()) {
                // Ink dots take the digit colour; the rest of the cell keeps the background.
                const QImage& img = g->second;
                for (int gy = 0; gy < img.height(); ++gy)
                    for (int gx = 0; gx < img.width(); ++gx) {
                        const QRgb p = img.pixel(gx, gy);
                        // Only opaque, dark glyph dots are ink. Each one becomes an fx×fy block,
                        // so the size code scales bitmap digits the same way it scales the
                        // terminal font.
                        if (qAlpha(p) < 128 || qGray(p) >= 128) continue;
                        s.FillBox(x + gx * fx, top + gy * fy, x + gx * fx + fx - 1, top + gy * fy + fy - 1, fore);
                    }
            }
            // The position advances even when the set has no glyph for a character, such as a
            // blank or a sign, so that cell shows only the background.
            x += w + pitch;
        }
    }
};

// CT (or CB,font set), CL,l,t, CH,font,digits, CO,size,pitch,fore,back, CF,decimals,
// CS,blank zeros, [CD,sign], CM,memory, CE
void counterBox(SimBuild& b, const SimCmd& c) {
    auto w = std::make_unique<SimCounterBox>();
    // Only non-1 models read the CD sign line. On model 1 the sign stays 0 and no sign cell is
    // drawn.
    const bool extended = b.Model() != 1;
    // The editor limits the digits and decimal places by model, but a project made for
    // one model keeps them when exported for another: every set takes the widest form.
    const int maxDigits = 9;
    if (c.word == u"CB") {
        // CB carries one field, the font set 0..2. IntIn reports an out-of-range value itself, so
        // only a wrong field count is reported here.
        if (c.fields.size() != 1 || c.hasOperand || !IntIn(b, c, 0, 0, 2, &w->fontSet, "font set")) {
            if (c.fields.size() != 1) b.Error(c, QStringLiteral("CB takes the font set"));
            return;
        }
    } else if (!noFields(b, c)) {
        return;
    }
    SimCmd l;
    int blank = 0;
    if (!Take(b, c, QStringLiteral("CL"), 2, &l) || !Coord(b, l, 0, &w->left) || !Coord(b, l, 1, &w->top)) return;
    if (!Take(b, c, QStringLiteral("CH"), 2, &l) || !IntIn(b, l, 0, 0, 2, &w->font, "font") ||
        !IntIn(b, l, 1, 1, maxDigits, &w->digits, "digit count"))
        return;
    // A CB counter must declare font 2. Any other font is reported and the widget is dropped.
    if (c.word == u"CB" && w->font != 2) return b.Error(l, QStringLiteral("a counter opened with CB shows a bitmap font (2)"));
    // Without bitmap fonts (CT with font 2, as the plain KSV850 set writes it) the digits
    // take the half-width terminal font.
    if (c.word == u"CT" && w->font == 2) w->font = 0;
    if (!Take(b, c, QStringLiteral("CO"), 4, &l) || !IntIn(b, l, 0, 0, 3, &w->size, "size") ||
        !IntIn(b, l, 1, 0, 255, &w->pitch, "pitch") || !ColorField(b, l, 2, &w->fore) || !ColorField(b, l, 3, &w->back))
        return;
    // The decimal places are capped at digits-1, so at least one integer digit remains. This keeps
    // firstKept in Cells at zero or above.
    if (!Take(b, c, QStringLiteral("CF"), 1, &l) || !IntIn(b, l, 0, 0, std::min(w->digits - 1, 8), &w->decimals, "decimal places"))
        return;
    if (!Take(b, c, QStringLiteral("CS"), 1, &l) || !IntIn(b, l, 0, 0, 1, &blank, "zero blanking flag")) return;
    w->blankZeros = blank != 0;
    if (extended && (!Take(b, c, QStringLiteral("CD"), 1, &l) || !IntIn(b, l, 0, 0, 2, &w->sign, "sign mode"))) return;
    if (!Take(b, c, QStringLiteral("CM"), 1, &l) || !RefField(b, l, 0, SimRef::Kind::Counter, &w->memory)) return;
    if (close(b, c, QStringLiteral("CE"))) b.Add(std::move(w));
}

// ----------------------------------------------------------------------- graphs

// "MG5"; "MG-1" is the graph of no memory.
bool graphMemory(SimBuild& b, const SimCmd& c, int* out) {
    // The field must be "MG" followed by an integer from -1 to 19, and the line must have exactly
    // one field. Example: "MG5" gives 5, while "G5" or "MG20" is reported.
    const QString f = c.Field(0);
    bool ok = false;
    const int n = f.startsWith(u"MG") ? f.mid(2).toInt(&ok) : 0;
    if (!ok || n < -1 || n > 19 || c.fields.size() != 1) {
        b.Error(c, QStringLiteral("\"%1\" is not a graph memory (MG0 to MG19)").arg(f));
        return false;
    }
    *out = n;
    return true;
}

// Graph memories hold percentages of the graph's height; element k of a graph on MGn
// is graph memory n + k.
int graphValue(const SimTerminal& t, int memory, int k, int height) {
    // Element k of a graph on MGn reads mg[n+k]. A graph with no memory (-1), or an element past
    // MG19, reads 0. The value is clamped to 0..100 percent and then scaled: 50 with a height of
    // 41 gives 20 dots.
    const int i = memory + k;
    if (memory < 0 || i > 19) return 0;
    return int(std::clamp<qint64>(t.Memory().mg[i], 0, 100) * height / 100);
}

class SimGraph : public SimItem {
public:
    bool bars = true;
    int left = 0, top = 0, right = 0, bottom = 0;
    int count = 1, barWidth = 1;
    SimColor color;
    int memory = -1;
    void Paint(SimScreen& s, const SimTerminal& t) const override {
        const int height = bottom - top + 1;
        // Bars: `right` is the left edge of the last bar. Line: the box spans the points'
        // pitch times the gaps less one dot, so the last point falls just right of it.
        const int span = bars ? right - left : right - left + 1;
        // Integer division drops the remainder of the spacing. Example with bars: left 10, right
        // 100, count 4 gives a step of 30 and bars at 10, 40, 70 and 100. A single element has
        // step 0 and sits at left.
        const int step = count > 1 ? span / (count - 1) : 0;
        int px = 0, py = 0;
        for (int k = 0; k < count; ++k) {
            const int x = left + k * step;
            const int v = graphValue(t, memory, k, height);
            if (bars) {
                // Bars grow up from the bottom row, v dots tall. A value of 0 draws nothing.
                if (v > 0) s.FillBox(x, bottom - v + 1, x + barWidth - 1, bottom, color);
            } else {
                const int y = bottom - v;
                // A line graph draws its first point as a dot, then joins each later point to the
                // one before it.
                if (k == 0) s.Dot(x, y, color);
                else s.Line(px, py, x, y, color);
                px = x;
                py = y;
            }
        }
    }
};

// GY (bars) / GX (line), GL,l,t,x,b, GD,count, [GW,width], GF,colour, GM,MGn, GE
void graph(SimBuild& b, const SimCmd& c) {
    if (!noFields(b, c)) return;
    auto g = std::make_unique<SimGraph>();
    g->bars = c.word == u"GY";
    SimCmd l;
    if (!Take(b, c, QStringLiteral("GL"), 4, &l) || !Coord(b, l, 0, &g->left) || !Coord(b, l, 1, &g->top) ||
        !Coord(b, l, 2, &g->right) || !Coord(b, l, 3, &g->bottom))
        return;
    // Bars need right ≥ left. A line graph may have right = left-1, which gives a span of zero and
    // puts every point on the left edge.
    if (g->right < g->left - (g->bars ? 0 : 1) || g->bottom < g->top) return b.Error(l, QStringLiteral("the graph's corners are swapped"));
    if (!Take(b, c, QStringLiteral("GD"), 1, &l) || !IntIn(b, l, 0, 1, 20, &g->count, "element count")) return;
    // Only bar graphs have a GW line. A line graph keeps barWidth 1, which its painting never
    // reads.
    if (g->bars && (!Take(b, c, QStringLiteral("GW"), 1, &l) || !IntIn(b, l, 0, 1, 20, &g->barWidth, "bar width"))) return;
    if (!Take(b, c, QStringLiteral("GF"), 1, &l) || !ColorField(b, l, 0, &g->color)) return;
    if (!Take(b, c, QStringLiteral("GM"), 1, &l) || !graphMemory(b, l, &g->memory)) return;
    if (close(b, c, QStringLiteral("GE"))) b.Add(std::move(g));
}

// ----------------------------------------------------------------------- trend graph

// The terminal keeps no samples of the buffer memories in this simulator: the trend
// graph shows its empty field.
class SimTrend : public SimItem {
public:
    QRect box;
    SimColor fore, back;
    // Only the field's background is painted. The foreground colour is kept but not drawn.
    void Paint(SimScreen& s, const SimTerminal&) const override {
        s.FillBox(box.left(), box.top(), box.right(), box.bottom(), back);
    }
};

// TS, Tr,l,t,r,b,direction, TR,min,max, Tm,MBn,start,end, TT,kind,fore,back, Te
void trend(SimBuild& b, const SimCmd& c) {
    // Every part is read and range-checked so the script is validated line by line. Only the box
    // and the two colours are kept; the direction, range, buffer, counter memories and drawing
    // kind are dropped after checking.
    if (!noFields(b, c)) return;
    auto w = std::make_unique<SimTrend>();
    SimCmd l;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, dir = 0, lo = 0, hi = 0, kind = 0;
    if (!Take(b, c, QStringLiteral("Tr"), 5, &l) || !Coord(b, l, 0, &x1) || !Coord(b, l, 1, &y1) ||
        !Coord(b, l, 2, &x2) || !Coord(b, l, 3, &y2) || !IntIn(b, l, 4, 0, 1, &dir, "direction"))
        return;
    w->box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    if (!Take(b, c, QStringLiteral("TR"), 2, &l) || !IntIn(b, l, 0, 0, 65534, &lo, "minimum") ||
        !IntIn(b, l, 1, 1, 65535, &hi, "maximum"))
        return;
    // The memory line ends with a comma: its last field is empty.
    if (!Take(b, c, QStringLiteral("Tm"), 4, &l)) return;
    // "MB-1" is accepted as is. Any other first field must parse as a buffer reference whose
    // bufferForm is 0.
    bool ok = l.Field(0) == u"MB-1";  // a trend graph without buffer
    SimRef start, end;
    if (!ok) {
        const SimRef buffer = SimRef::Parse(l.Field(0), &ok);
        ok = ok && buffer.kind == SimRef::Kind::Buffer && buffer.bufferForm == 0;
    }
    if (!ok || !l.Field(3).isEmpty())
        return b.Error(l, QStringLiteral("Tm takes a buffer memory (MB0 to MB3), two counter memories and a closing comma"));
    if (!RefField(b, l, 1, SimRef::Kind::Counter, &start) || !RefField(b, l, 2, SimRef::Kind::Counter, &end)) return;
    if (!Take(b, c, QStringLiteral("TT"), 3, &l) || !IntIn(b, l, 0, 0, 3, &kind, "drawing kind") ||
        !ColorField(b, l, 1, &w->fore) || !ColorField(b, l, 2, &w->back))
        return;
    if (close(b, c, QStringLiteral("Te"))) b.Add(std::move(w));
}

// ----------------------------------------------------------------------- meter

class SimMeter : public SimItem {
public:
    QRect box;
    SimRef memory;
    qint64 low = 0, high = 65535;
    int direction = 0;  // 0 left to right, 1 right to left, 2 bottom up, 3 top down
    SimColor empty, bar;
    void Paint(SimScreen& s, const SimTerminal& t) const override {
        s.FillBox(box.left(), box.top(), box.right(), box.bottom(), empty);
        // The value is clamped to low..high before scaling. n = (v-low)*full/span, where full is
        // the box width for directions 0 and 1 and the height for 2 and 3. Example: low 0, high
        // 100, width 50, value 30 gives a bar 15 dots long.
        const qint64 v = std::clamp<qint64>(t.Memory().CounterValue(memory), low, high);
        const qint64 span = high - low;
        // The reader's ranges (minimum ≤ 0, maximum ≥ 1) make span at least 1. A value at or below
        // the minimum leaves only the empty colour.
        if (span <= 0 || v <= low) return;
        const bool across = direction < 2;
        const qint64 full = across ? box.width() : box.height();
        const int n = int((v - low) * full / span);
        if (n <= 0) return;
        switch (direction) {
        case 0: s.FillBox(box.left(), box.top(), box.left() + n - 1, box.bottom(), bar); break;
        case 1: s.FillBox(box.right() - n + 1, box.top(), box.right(), box.bottom(), bar); break;
        case 2: s.FillBox(box.left(), box.bottom() - n + 1, box.right(), box.bottom(), bar); break;
        default: s.FillBox(box.left(), box.top(), box.right(), box.top() + n - 1, bar); break;
        }
    }
};

// ES, EL,l,t,r,b, EM,memory,min,max, ET,direction, EC,empty,bar, EE
void meter(SimBuild& b, const SimCmd& c) {
    if (!noFields(b, c)) return;
    auto w = std::make_unique<SimMeter>();
    SimCmd l;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, lo = 0, hi = 0;
    if (!Take(b, c, QStringLiteral("EL"), 4, &l) || !Coord(b, l, 0, &x1) || !Coord(b, l, 1, &y1) ||
        !Coord(b, l, 2, &x2) || !Coord(b, l, 3, &y2))
        return;
    w->box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    // The minimum is limited to -999999999..0 and the maximum to 1..999999999. Their difference
    // and (v-low)*full therefore stay well inside qint64.
    if (!Take(b, c, QStringLiteral("EM"), 3, &l) || !RefField(b, l, 0, SimRef::Kind::Counter, &w->memory) ||
        !IntIn(b, l, 1, -999999999, 0, &lo, "minimum") || !IntIn(b, l, 2, 1, 999999999, &hi, "maximum"))
        return;
    w->low = lo;
    w->high = hi;
    if (!Take(b, c, QStringLiteral("ET"), 1, &l) || !IntIn(b, l, 0, 0, 3, &w->direction, "direction")) return;
    if (!Take(b, c, QStringLiteral("EC"), 2, &l) || !ColorField(b, l, 0, &w->empty) || !ColorField(b, l, 1, &w->bar))
        return;
    if (close(b, c, QStringLiteral("EE"))) b.Add(std::move(w));
}

// ----------------------------------------------------------------------- clock and calendar

class SimClock : public SimItem {
public:
    bool calendar = true;
    int format = 1;  // 1 to 4 as the script counts them
    bool week = false;
    int size = 0;
    SimColor fore, back;
    int left = 0, top = 0;

    // Builds the display string from the terminal's clock. Time formats: 1 uses kanji hour, minute
    // and second; 2 is hh:mm:ss, for example 09:05:07; 3 uses kanji hour and minute; 4 is hh:mm.
    // Calendar formats: 1 is a kanji year, month and day; 2 is dd(WEEK)/Mon/yyyy; 3 is a kanji
    // month and day; 4 is dd(WEEK)/Mon followed by six spaces. The weekday part is included only
    // when week is set.
    QString Text(const QDateTime& now) const {
        static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        static const char* const days[7] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
        static const char16_t kanjiDays[7] = {u'月', u'火', u'水', u'木', u'金', u'土', u'日'};
        const QDate d = now.date();
        const QTime tm = now.time();
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (!calendar) {
            switch (format) {
            case 1: return two(tm.hour()) + QStringLiteral("時") + two(tm.minute()) + QStringLiteral("分") + two(tm.second()) + QStringLiteral("秒");
            case 2: return two(tm.hour()) + u':' + two(tm.minute()) + u':' + two(tm.second());
            case 3: return two(tm.hour()) + QStringLiteral("時") + two(tm.minute()) + QStringLiteral("分");
            default: return two(tm.hour()) + u':' + two(tm.minute());
            }
        }
        // QDate's dayOfWeek counts Monday as 1, so subtracting 1 indexes the Monday-first tables.
        const QString kanjiWeek = week ? QStringLiteral("(") + QChar(kanjiDays[d.dayOfWeek() - 1]) + u')' : QString();
        const QString latinWeek = week ? QStringLiteral("(") + QLatin1String(days[d.dayOfWeek() - 1]) + u')' : QString();
        const QString mon = QLatin1String(months[d.month() - 1]);
        switch (format) {
        case 1: return QString::number(d.year()).rightJustified(4, u'0') + QStringLiteral("年") + two(d.month()) + QStringLiteral("月") + two(d.day()) + QStringLiteral("日") + kanjiWeek;
        case 2: return two(d.day()) + latinWeek + u'/' + mon + u'/' + QString::number(d.year()).rightJustified(4, u'0');
        case 3: return two(d.month()) + QStringLiteral("月") + two(d.day()) + QStringLiteral("日") + kanjiWeek;
        default: return two(d.day()) + latinWeek + u'/' + mon + QStringLiteral("      ");
        }
    }
    void Paint(SimScreen& s, const SimTerminal& t) const override {
        // The text is drawn at its top-left position with pitch 0. No box is cleared first, so
        // only the character cells are painted.
        s.Text(t.Font(), left, top, Text(t.Clock()), size, 0, fore, back);
    }
    // Marks this item as depending on the terminal's clock, unlike every other widget in this
    // file.
    bool FollowsClock() const override { return true; }
};

// JD,format,week,size,fore,back,x,y  /  JT,format,size,fore,back,x,y
void clockCommand(SimBuild& b, const SimCmd& c) {
    auto w = std::make_unique<SimClock>();
    w->calendar = c.word == u"JD";
    // JD has seven fields, with the week flag second. JT has six and no flag. The running index i
    // reads the remaining fields in order for both.
    const int n = w->calendar ? 7 : 6;
    if (c.fields.size() != n || c.hasOperand) return b.Error(c, QStringLiteral("%1 takes %2 fields").arg(c.word).arg(n));
    int i = 0, week = 0;
    if (!IntIn(b, c, i++, 1, 4, &w->format, "format")) return;
    if (w->calendar && !IntIn(b, c, i++, 0, 1, &week, "week day flag")) return;
    // Only a flag of exactly 1 turns the weekday on. For JT the variable stays 0.
    w->week = week == 1;
    if (!IntIn(b, c, i++, 0, 3, &w->size, "size") || !ColorField(b, c, i++, &w->fore) || !ColorField(b, c, i++, &w->back) ||
        !Coord(b, c, i++, &w->left) || !Coord(b, c, i, &w->top))
        return;
    b.Add(std::move(w));
}

} // namespace

void SimCommands::AddWidgets(SimCommandSet& set, int model) {
    // The switch and lamp commands are registered first, then the display widgets of this file.
    AddSwitches(set, model);
    set.Add(QStringLiteral("TB"), kPage, textBox);
    set.Add(QStringLiteral("CT"), kPage, counterBox);
    // CB, the bitmap-font counter, exists on every model except 1. On model 1 a CB line is an
    // unknown command.
    if (model != 1) set.Add(QStringLiteral("CB"), kPage, counterBox);
    set.Add(QStringLiteral("TS"), kPage, trend);
    set.Add(QStringLiteral("ES"), kPage, meter);
    // Model 2 gets the clock and calendar instead of the bar and line graphs. Every other model
    // gets the graphs and no clock.
    if (model != 2) {
        set.Add(QStringLiteral("GY"), kPage, graph);
        set.Add(QStringLiteral("GX"), kPage, graph);
    } else {
        set.Add(QStringLiteral("JD"), kPage, clockCommand);
        set.Add(QStringLiteral("JT"), kPage, clockCommand);
    }
}
