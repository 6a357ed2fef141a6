// The drawing commands of the KSV850 and KSV740: boxes, rounded boxes, ellipses, raised
// frames, lines, texts and bitmaps on a page, and the bitmaps and number fonts that the
// script's head stores in the terminal's flash.
#include "sim/SimDrawing.h"

#include "sim/SimCommands.h"
#include "sim/SimFontRom.h"
#include "sim/SimItem.h"
#include "sim/SimTerminal.h"

#include <QStringList>

#include <climits>
#include <functional>
#include <vector>

namespace {

// The largest bitmap edge the editor keeps; a larger size line is not a bitmap.
constexpr int kMaxBitmapEdge = 8192;
constexpr int kBitmapSlots = 1024;
constexpr int kMaxFontEdge = 48;
constexpr int kFontGlyphs = 13;

// A page item that only draws.
class SimShape : public SimItem {
public:
    explicit SimShape(std::function<void(SimScreen&, const SimTerminal&)> paint) : m_paint(std::move(paint)) {}
    void Paint(SimScreen& screen, const SimTerminal& terminal) const override { m_paint(screen, terminal); }

private:
    std::function<void(SimScreen&, const SimTerminal&)> m_paint;
};

void addShape(SimBuild& b, std::function<void(SimScreen&, const SimTerminal&)> paint) {
    b.Add(std::make_unique<SimShape>(std::move(paint)));
}

// Checks the number of fields (and that no text operand follows) of a command.
bool fieldCount(SimBuild& b, const SimCmd& c, int n) {
    if (c.fields.size() == n && !c.hasOperand) return true;
    b.Error(c, QStringLiteral("%1 fields expected").arg(n));
    return false;
}

// Integer fields first..first + n - 1.
bool ints(SimBuild& b, const SimCmd& c, int first, int n, int* out) {
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        out[i] = c.Int(first + i, &ok);
        if (!ok) {
            b.Error(c, QStringLiteral("field %1 is not a number").arg(first + i + 1));
            return false;
        }
    }
    return true;
}

bool color(SimBuild& b, const SimCmd& c, int i, SimColor* out) {
    bool ok = false;
    *out = b.Color(c.Field(i), &ok);
    if (!ok) b.Error(c, QStringLiteral("\"%1\" is not a colour code").arg(c.Field(i)));
    return ok;
}

// DB,x1,y1,x2,y2,fill,outline
void readBox(SimBuild& b, const SimCmd& c) {
    int v[4];
    SimColor fill, outline;
    if (!fieldCount(b, c, 6) || !ints(b, c, 0, 4, v) || !color(b, c, 4, &fill) || !color(b, c, 5, &outline)) return;
    addShape(b, [=](SimScreen& s, const SimTerminal&) { s.Box(v[0], v[1], v[2], v[3], outline, fill); });
}

// DC,cx,cy,rx,ry,fill,outline
void readEllipse(SimBuild& b, const SimCmd& c) {
    int v[4];
    SimColor fill, outline;
    if (!fieldCount(b, c, 6) || !ints(b, c, 0, 4, v) || !color(b, c, 4, &fill) || !color(b, c, 5, &outline)) return;
    if (v[2] < 0 || v[3] < 0) {
        b.Error(c, QStringLiteral("negative radius"));
        return;
    }
    const qint64 x1 = qint64(v[0]) - v[2], x2 = qint64(v[0]) + v[2], y1 = qint64(v[1]) - v[3],
                 y2 = qint64(v[1]) + v[3];
    if (x1 < INT_MIN || x2 > INT_MAX || y1 < INT_MIN || y2 > INT_MAX) {
        b.Error(c, QStringLiteral("ellipse out of range"));
        return;
    }
    addShape(b, [=](SimScreen& s, const SimTerminal&) { s.Ellipse(int(x1), int(y1), int(x2), int(y2), outline, fill); });
}

// DN,x1,y1,x2,y2,r,fill,outline
void readRoundBox(SimBuild& b, const SimCmd& c) {
    int v[5];
    SimColor fill, outline;
    if (!fieldCount(b, c, 7) || !ints(b, c, 0, 5, v) || !color(b, c, 5, &fill) || !color(b, c, 6, &outline)) return;
    if (v[4] < 0) {
        b.Error(c, QStringLiteral("negative radius"));
        return;
    }
    addShape(b, [=](SimScreen& s, const SimTerminal&) { s.RoundBox(v[0], v[1], v[2], v[3], v[4], outline, fill); });
}

// DS,x1,y1,x2,y2,width,fill,upper-left,lower-right: a filled box with a raised frame.
void readFrameBox(SimBuild& b, const SimCmd& c) {
    int v[5];
    SimColor fill, ul, br;
    if (!fieldCount(b, c, 8) || !ints(b, c, 0, 5, v) || !color(b, c, 5, &fill) || !color(b, c, 6, &ul) ||
        !color(b, c, 7, &br))
        return;
    if (v[4] < 0) {
        b.Error(c, QStringLiteral("negative frame width"));
        return;
    }
    addShape(b, [=](SimScreen& s, const SimTerminal&) {
        s.FillBox(v[0], v[1], v[2], v[3], fill);
        s.Frame3D(v[0], v[1], v[2], v[3], v[4], ul, br);
    });
}

// DL,x1,y1,x2,y2,colour
void readLine(SimBuild& b, const SimCmd& c) {
    int v[4];
    SimColor col;
    if (!fieldCount(b, c, 5) || !ints(b, c, 0, 4, v) || !color(b, c, 4, &col)) return;
    addShape(b, [=](SimScreen& s, const SimTerminal&) { s.Line(v[0], v[1], v[2], v[3], col); });
}

// DO,size,pitch,x,y,fore,back,'text
void readText(SimBuild& b, const SimCmd& c) {
    SimText t;
    if (!SimDrawing::ReadText(b, c, 0, &t)) return;
    addShape(b, [t](SimScreen& s, const SimTerminal& terminal) { t.Paint(s, terminal); });
}

// DI,x,y,bitmap: a bitmap of the flash with its top-left corner at (x, y). A bitmap the
// flash does not hold shows nothing.
void readImage(SimBuild& b, const SimCmd& c) {
    int v[3];
    if (!fieldCount(b, c, 3) || !ints(b, c, 0, 3, v)) return;
    if (v[2] < 0 || v[2] >= kBitmapSlots) {
        b.Error(c, QStringLiteral("no bitmap number"));
        return;
    }
    addShape(b, [=](SimScreen& s, const SimTerminal& terminal) {
        const auto& pics = terminal.Media().pictures;
        const auto it = pics.find(v[2]);
        if (it != pics.end()) s.Blit(v[0], v[1], it->second);
    });
}

// The comma-separated two-digit hex codes of a data line; a full line of a bitmap ends
// with a comma.
bool hexCodes(const QString& text, std::vector<int>* out) {
    const QStringList parts = text.split(u',');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (p.isEmpty() && i == parts.size() - 1 && i > 0) break;  // the comma that ends a full line
        // Two lower-case digits: "B5" or "C0" is the next block's word, not data.
        auto digit = [](QChar ch) {
            const char16_t u = ch.unicode();
            return u >= u'0' && u <= u'9' ? u - u'0' : u >= u'a' && u <= u'f' ? u - u'a' + 10 : -1;
        };
        if (p.size() != 2 || digit(p[0]) < 0 || digit(p[1]) < 0) return false;
        out->push_back(digit(p[0]) * 16 + digit(p[1]));
    }
    return true;
}

// After a bitmap or font whose data cannot be used: its remaining data lines (codes and
// empty lines) are passed over, so that only the line at fault is reported.
void skipData(SimBuild& b) {
    SimCmd d;
    std::vector<int> codes;
    while (b.Peek(&d) && (d.text.isEmpty() || hexCodes(d.text, &codes))) {
        b.Next(&d);
        codes.clear();
    }
}

// "B<n>", then "width, height", then every row's codes, 16 to a line; a row whose width
// is a multiple of 16 is followed by an empty line.
void readBitmap(SimBuild& b, const SimCmd& c) {
    bool ok = false;
    const int slot = c.word.mid(1).toInt(&ok);
    if (!ok || slot < 0 || slot >= kBitmapSlots || !c.fields.isEmpty() || c.hasOperand) {
        b.Error(c, QStringLiteral("not a bitmap number"));
        skipData(b);
        return;
    }
    SimCmd size;
    if (!b.Next(&size)) {
        b.Error(c, QStringLiteral("the bitmap's size is missing"));
        skipData(b);
        return;
    }
    const QStringList wh = size.text.split(u',');
    int w = 0, h = 0;
    bool okW = false, okH = false;
    if (wh.size() == 2) {
        w = wh[0].trimmed().toInt(&okW);
        h = wh[1].trimmed().toInt(&okH);
    }
    if (!okW || !okH || w < 1 || h < 1 || w > kMaxBitmapEdge || h > kMaxBitmapEdge) {
        b.Error(size, QStringLiteral("not a bitmap size"));
        skipData(b);
        return;
    }
    // The codes are collected as the lines arrive, so a size line that promises more
    // than the script holds costs no more than the lines that are there.
    std::vector<int> codes;
    const int linesPerRow = (w + 15) / 16;
    for (int r = 0; r < h; ++r) {
        for (int k = 0; k < linesPerRow; ++k) {
            SimCmd d;
            if (!b.Next(&d)) {
                b.Error(c, QStringLiteral("the bitmap ends after %1 of %2 rows").arg(r).arg(h));
                skipData(b);
                return;
            }
            const size_t before = codes.size();
            const size_t expect = size_t(k + 1 < linesPerRow ? 16 : w - 16 * k);
            if (!hexCodes(d.text, &codes) || codes.size() - before != expect) {
                b.Error(d, QStringLiteral("%1 bitmap codes expected").arg(expect));
                skipData(b);
                return;
            }
        }
        SimCmd blank;
        if (w % 16 == 0 && b.Peek(&blank) && blank.text.isEmpty()) b.Next(&blank);
    }
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int v = codes[size_t(y) * size_t(w) + size_t(x)];
            bool good = false;
            const SimColor col = b.Color(QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')), &good);
            if (!good) {
                b.Error(c, QStringLiteral("bitmap code %1 is no colour of this terminal").arg(v, 2, 16, QLatin1Char('0')));
                skipData(b);
                return;
            }
            row[x] = col.rgb;
        }
    }
    b.terminal.Media().pictures[slot] = img;
}

// "C<n>,width,height,bytes", then the glyph bytes of "0" to "9", "-", "+", ".", 16 to
// a line, each glyph row by row in whole bytes.
void readFont(SimBuild& b, const SimCmd& c) {
    bool ok = false;
    const int set = c.word.mid(1).toInt(&ok);
    int v[3];
    if (!ok || set < 0 || set > 2) {
        b.Error(c, QStringLiteral("not a font set"));
        skipData(b);
        return;
    }
    if (!fieldCount(b, c, 3) || !ints(b, c, 0, 3, v)) {
        skipData(b);
        return;
    }
    const int w = v[0], h = v[1];
    const int rowBytes = (w + 7) / 8;
    if (w < 1 || h < 1 || w > kMaxFontEdge || h > kMaxFontEdge || v[2] != rowBytes * h * kFontGlyphs) {
        b.Error(c, QStringLiteral("not a font size"));
        skipData(b);
        return;
    }
    std::vector<int> bytes;
    while (int(bytes.size()) < v[2]) {
        SimCmd d;
        if (!b.Next(&d)) {
            b.Error(c, QStringLiteral("the font ends after %1 of %2 bytes").arg(bytes.size()).arg(v[2]));
            skipData(b);
            return;
        }
        const size_t before = bytes.size();
        const size_t expect = size_t(std::min(16, v[2] - int(before)));
        if (!hexCodes(d.text, &bytes) || bytes.size() - before != expect) {
            b.Error(d, QStringLiteral("%1 font bytes expected").arg(expect));
            skipData(b);
            return;
        }
    }
    static const char16_t kChars[kFontGlyphs] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6',
                                                 u'7', u'8', u'9', u'-', u'+', u'.'};
    auto& glyphs = b.terminal.Media().fontGlyphs[set];
    glyphs.clear();
    for (int g = 0; g < kFontGlyphs; ++g) {
        QImage img(w, h, QImage::Format_Mono);
        img.setColorTable({0xFFFFFFFFu, 0xFF000000u});
        img.fill(0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int byte = bytes[size_t((g * h + y) * rowBytes + x / 8)];
                if (byte & (0x80 >> (x % 8))) img.setPixel(x, y, 1);
            }
        glyphs[kChars[g]] = img;
    }
}

} // namespace

void SimText::Paint(SimScreen& screen, const SimTerminal& terminal) const {
    screen.Text(terminal.Font(), x, y, text, size, pitch, fore, back);
}

bool SimDrawing::ReadText(SimBuild& b, const SimCmd& c, int first, SimText* out) {
    if (c.fields.size() != first + 6 || !c.hasOperand) {
        b.Error(c, QStringLiteral("6 fields and a text expected"));
        return false;
    }
    int v[4];
    if (!ints(b, c, first, 4, v) || !color(b, c, first + 4, &out->fore) || !color(b, c, first + 5, &out->back))
        return false;
    if (v[0] < 0 || v[0] > 3) {
        b.Error(c, QStringLiteral("character size %1 is not 0 to 3").arg(v[0]));
        return false;
    }
    out->size = v[0];
    out->pitch = v[1];
    out->x = v[2];
    out->y = v[3];
    out->text = c.operand;
    return true;
}

void SimCommands::AddDrawing(SimCommandSet& set, int model) {
    Q_UNUSED(model);  // the KSV850 and the KSV740 draw with the same commands
    const int page = int(SimSection::Page), head = int(SimSection::Head);
    set.Add(QStringLiteral("DB"), page, readBox);
    set.Add(QStringLiteral("DC"), page, readEllipse);
    set.Add(QStringLiteral("DN"), page, readRoundBox);
    set.Add(QStringLiteral("DS"), page, readFrameBox);
    set.Add(QStringLiteral("DL"), page, readLine);
    set.Add(QStringLiteral("DO"), page, readText);
    set.Add(QStringLiteral("DI"), page, readImage);
    set.AddPrefix(QStringLiteral("B"), head, readBitmap);
    set.AddPrefix(QStringLiteral("C"), head, readFont);
}
