// The terminal's drawing engine against the editor's page routines: for the same
// geometry both must set the same dots.
#include "render/DrawSub.h"
#include "sim/SimFontRom.h"
#include "sim/SimScreen.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kOutline = 0xFF102030, kFill = 0xFFC0D0E0;
constexpr qint32 kOutlineRgb = 0x302010, kFillRgb = 0xE0D0C0;  // R + 256 G + 65536 B

QImage editorPage(QSize size, const std::function<void(QPainter&)>& draw) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(0xFFFFFFFF);
    QPainter p(&img);
    draw(p);
    p.end();
    return img;
}

// Dots that differ, and the first of them, for a readable failure.
int differences(const QImage& a, const QImage& b, QPoint* first) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0) *first = QPoint(x, y);
    return n;
}

struct Geometry {
    int l, t, w, h, r;
};
// Odd and even sizes, slivers, radii beyond half the side, and shapes cut by the screen edge.
const Geometry kShapes[] = {{10, 10, 31, 21, 5}, {3, 4, 40, 40, 12}, {50, 5, 2, 30, 4},  {0, 0, 1, 1, 0},
                            {20, 20, 7, 3, 9},   {-15, 30, 60, 25, 8}, {70, 50, 40, 40, 40}, {5, 60, 90, 6, 2}};

struct Paint {
    bool outline, fill;
};
const Paint kPaints[] = {{true, true}, {true, false}, {false, true}};

SimColor simColor(bool on, QRgb c) { return on ? SimColor::Of(c) : SimColor::None(); }

} // namespace

TEST(SimScreen, EllipsesRoundBoxesAndBoxesMatchTheEditorsDots) {
    const QSize size(100, 80);
    for (const Geometry& g : kShapes)
        for (const Paint& k : kPaints)
            for (int shape = 0; shape < 3; ++shape) {
                const qint32 o = k.outline ? kOutlineRgb : -1, f = k.fill ? kFillRgb : -1;
                const QImage want = editorPage(size, [&](QPainter& p) {
                    if (shape == 0) DrawSub::DrawFilledEllipse(p, g.l, g.t, g.w, g.h, o, f);
                    if (shape == 1) DrawSub::DrawFilledRoundBox(p, g.l, g.t, g.w, g.h, g.r, o, f);
                    if (shape == 2) DrawSub::DrawFilledBox(p, g.l, g.t, g.w, g.h, o, f);
                });
                SimScreen s(size);
                const int x2 = g.l + g.w - 1, y2 = g.t + g.h - 1;
                const SimColor so = simColor(k.outline, kOutline), sf = simColor(k.fill, kFill);
                if (shape == 0) s.Ellipse(g.l, g.t, x2, y2, so, sf);
                if (shape == 1) s.RoundBox(g.l, g.t, x2, y2, g.r, so, sf);
                if (shape == 2) s.Box(g.l, g.t, x2, y2, so, sf);
                QPoint first;
                EXPECT_EQ(differences(s.Image(), want, &first), 0)
                    << "shape " << shape << " at " << g.l << "," << g.t << " " << g.w << "x" << g.h << " r" << g.r
                    << " outline " << k.outline << " fill " << k.fill << ": first at " << first.x() << ","
                    << first.y();
            }
}

TEST(SimScreen, LinesAndFramesMatchTheEditorsDots) {
    const QSize size(100, 80);
    const QPoint pts[] = {{5, 5}, {90, 17}, {12, 70}, {12, 40}, {-30, -100}, {99, 79}, {60, 60}};
    const QImage want = editorPage(size, [&](QPainter& p) { DrawSub::DrawPolyline(p, pts, 7, kOutlineRgb); });
    SimScreen s(size);
    for (int k = 1; k < 7; ++k) s.Line(pts[k - 1].x(), pts[k - 1].y(), pts[k].x(), pts[k].y(), SimColor::Of(kOutline));
    QPoint first;
    EXPECT_EQ(differences(s.Image(), want, &first), 0) << first.x() << "," << first.y();

    // Lines from far beyond the screen walk only the steps that can show: the first
    // climbs one row at its midpoint (x = 0), the second crosses the screen at (0, 0).
    SimScreen far(size);
    far.Line(-2000000000, 5, 2000000000, 6, SimColor::Of(kOutline));
    far.Line(2000000000, -2000000000, -2000000000, 2000000000, SimColor::Of(kOutline));
    EXPECT_EQ(far.Image().pixel(99, 6), kOutline);
    EXPECT_EQ(far.Image().pixel(0, 6), kOutline);
    EXPECT_EQ(far.Image().pixel(0, 5), 0xFFFFFFFFu);
    EXPECT_EQ(far.Image().pixel(0, 0), kOutline);

    // Frames around the screen: only the rings that reach it are drawn, however many.
    const QImage around = editorPage(size, [&](QPainter& p) {
        DrawSub::Draw3DFrame(p, -300, -250, 1000, 700, kOutlineRgb, kFillRgb, 400);
    });
    SimScreen wide(size);
    wide.Frame3D(-300, -250, 699, 449, 400, SimColor::Of(kOutline), SimColor::Of(kFill));
    EXPECT_EQ(differences(wide.Image(), around, &first), 0) << first.x() << "," << first.y();
    SimScreen huge(size);
    huge.Frame3D(-5, -5, 2000000000, 2000000000, 2000000000, SimColor::Of(kOutline), SimColor::Of(kFill));
    // Every dot of the screen lies on the upper or left side of a ring.
    QImage upperLeft(size, QImage::Format_RGB32);
    upperLeft.fill(kOutline);
    EXPECT_EQ(huge.Image(), upperLeft);

    for (const Geometry& g : kShapes)
        for (int rings : {1, 3, 30}) {
            const QImage frame = editorPage(size, [&](QPainter& p) {
                DrawSub::Draw3DFrame(p, g.l, g.t, g.w, g.h, kOutlineRgb, kFillRgb, rings);
            });
            SimScreen f(size);
            f.Frame3D(g.l, g.t, g.l + g.w - 1, g.t + g.h - 1, rings, SimColor::Of(kOutline), SimColor::Of(kFill));
            EXPECT_EQ(differences(f.Image(), frame, &first), 0)
                << g.l << "," << g.t << " " << g.w << "x" << g.h << " rings " << rings << ": " << first.x() << ","
                << first.y();
        }
}

TEST(SimScreen, TextInEverySizeMatchesTheEditorsCharacterGenerator) {
    const SimFontRom& rom = SimFontRom::Default();
    if (rom.IsEmpty()) GTEST_SKIP() << "no character generator font installed";
    const QSize size(240, 200);
    // Half- and full-width, half-width katakana, the backslash (yen), a tab, a character
    // the code page lacks, and a line running off the right edge.
    const QString text = QStringLiteral("Ab\\\t\u00e9ｱ漢字");
    const struct { SimColor fore, back; qint32 f, b; } paints[] = {
        {SimColor::Of(kOutline), SimColor::Of(kFill), kOutlineRgb, kFillRgb},
        {SimColor::Of(kOutline), SimColor::None(), kOutlineRgb, -1},
        {SimColor::None(), SimColor::Of(kFill), -1, kFillRgb},
    };
    for (const auto& k : paints) {
        const QImage want = editorPage(size, [&](QPainter& p) {
            int y = -5;
            for (int sz = 0; sz < 4; ++sz) {
                DrawSub::DrawTerminalText(p, 3 - sz * 5, y, text, sz, sz, 0, k.f, k.b, 0);
                y += 16 * (sz + 1) - 2;
            }
        });
        SimScreen s(size);
        int y = -5, width = 0;
        for (int sz = 0; sz < 4; ++sz) {
            width = s.Text(rom, 3 - sz * 5, y, text, sz, sz, k.fore, k.back);
            y += 16 * (sz + 1) - 2;
        }
        EXPECT_EQ(width, DrawSub::TerminalTextWidth(text, 3, 3));
        QPoint first;
        EXPECT_EQ(differences(s.Image(), want, &first), 0) << first.x() << "," << first.y();
    }
}
