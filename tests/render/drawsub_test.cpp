// The drawing routines dot by dot, the rubber bands, and the shape tests.
#include "render/DrawSub.h"
#include "render_test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

using namespace rt;

namespace {

// Checks DrawSub's drawing routines dot by dot on small images filled with a known background, so
// any dot a routine touches differs from kBg. Each test paints through the local draw helper and
// then compares exact QRgb values against hand-worked positions. Colours are qint32 values built
// with RGB, and -1 stands for transparent. The rubber-band tests require that drawing the same
// inverting shape twice gives back the original image. The shape tests compare the boolean hit
// tests with geometry worked out by hand.
const qint32 kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);
// Opaque background, distinct from every drawing colour used here, so an untouched dot is always
// recognisable.
const QRgb kBg = 0xFF204060;

// Opens a painter on a fresh kBg image, runs the drawing lambda and hands back the image; the
// painter lives only inside this call.
QImage draw(int w, int h, const std::function<void(QPainter&)>& f) {
    QImage img = blank(w, h, kBg);
    QPainter p(&img);
    f(p);
    return img;
}

} // namespace

// The expected value 0xFF123456 shows that ToQRgb moves red from the low byte into the QRgb red
// position and forces alpha to opaque.
TEST(DrawSubColours, RgbValuesAreRedLowByte) {
    EXPECT_EQ(DrawSub::ToQRgb(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
    EXPECT_EQ(DrawSub::ToQRgb(-1), 0xFFFFFFFFu);  // transparent shows as white
    // Transparent outline with fill RGB(1, 2, 3): the middle dot of a 3 x 3 box must carry the
    // fill colour exactly.
    const QImage img = draw(3, 3, [](QPainter& p) { DrawSub::DrawFilledBox(p, 0, 0, 3, 3, -1, RGB(1, 2, 3)); });
    EXPECT_EQ(img.pixel(1, 1), 0xFF010203u);
}

TEST(DrawFilledBox, OutlineAndFillFollowTheTransparencyRule) {
    struct Case {
        qint32 outline, fill;
        QRgb border, inside;  // expected dots; kBg where nothing is drawn
    };
    // One row per outline/fill combination; the second row shows that a transparent outline falls
    // back to the fill colour rather than leaving the border undrawn.
    const Case cases[] = {
        {kRed, kBlue, rgb(kRed), rgb(kBlue)},
        {-1, kBlue, rgb(kBlue), rgb(kBlue)},  // transparent outline drawn in the fill colour
        {kRed, -1, rgb(kRed), kBg},           // no filling
        {-1, -1, kBg, kBg},                   // nothing at all
    };
    for (const Case& c : cases) {
        const QImage img = draw(20, 20, [&](QPainter& p) { DrawSub::DrawFilledBox(p, 3, 4, 10, 6, c.outline, c.fill); });
        SCOPED_TRACE(testing::Message() << "outline " << c.outline << " fill " << c.fill);
        // The box covers 3..12 by 4..9 exactly.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // A box at (3, 4) of size 10 x 6 spans x 3..12 (3 + 10 - 1) and y 4..9 (4 + 6 -
                // 1).
                const bool in = x >= 3 && x <= 12 && y >= 4 && y <= 9;
                // Only the outermost ring of the box counts as border; every other covered dot is
                // inside.
                const bool edge = in && (x == 3 || x == 12 || y == 4 || y == 9);
                const QRgb want = !in ? kBg : edge ? c.border : c.inside;
                // ASSERT ends the whole test at the first wrong dot, so a broken case does not
                // flood the log with hundreds of failures.
                ASSERT_EQ(img.pixel(x, y), want) << x << "," << y;
            }
    }
}

TEST(DrawFilledBox, DegenerateAndFarAwayBoxesAreSafe) {
    // A 1 x 1 box is a single outline dot, so its fill never shows.
    const QImage one = draw(5, 5, [](QPainter& p) { DrawSub::DrawFilledBox(p, 2, 2, 1, 1, kRed, kBlue); });
    EXPECT_EQ(one.pixel(2, 2), rgb(kRed));
    EXPECT_EQ(count(one, rgb(kRed)), 1);
    const QImage none = draw(5, 5, [](QPainter& p) {
        // Zero or negative widths must draw nothing: all 25 dots stay background.
        DrawSub::DrawFilledBox(p, 1, 1, 0, 3, kRed, kBlue);
        DrawSub::DrawFilledBox(p, 1, 1, -3, 3, kRed, kBlue);
    });
    EXPECT_EQ(count(none, kBg), 25);
    // A box from an odd file: huge and negative. It covers the whole image with its
    // inside and its edges lie far outside.
    const auto t0 = std::chrono::steady_clock::now();
    // The 0.5 second limit checks that the cost of drawing does not grow with the size of the
    // coordinates.
    const QImage huge = draw(8, 8, [](QPainter& p) {
        DrawSub::DrawFilledBox(p, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kRed, kBlue);
        DrawSub::DrawFilledBox(p, -1000000000, -1000000000, 2000000000, 2000000000, kRed, kBlue);
        DrawSub::DrawFilledEllipse(p, -1000000000, -1000000000, 2000000010, 2000000010, kRed, kGreen);
        DrawSub::DrawFilledRoundBox(p, INT_MAX - 10, 0, INT_MAX, 100, 20, kRed, kGreen);
        DrawSub::Draw3DFrame(p, -1000000000, -1000000000, 2000000000, 2000000000, kRed, kBlue, 32767);
        DrawSub::DrawEmbossFrame(p, INT_MAX, INT_MAX, INT_MAX, INT_MAX, kRed, kBlue);
        DrawSub::DrawGuideBox(p, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    });
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 0.5);
    // Only the ellipse's green fill reaches (4, 4). The round box starts past INT_MAX - 10, the
    // guide box ends at INT_MIN + INT_MAX - 1 = -2, the emboss frame starts at INT_MAX, and the
    // frame rings lie near the ±1e9 edges.
    EXPECT_EQ(huge.pixel(4, 4), rgb(kGreen));
}

TEST(DrawFilledEllipse, StaysInItsBoxWidenedByOneForEvenSizes) {
    struct Case { int w, h; };
    for (const Case c : {Case{11, 7}, Case{10, 6}, Case{1, 1}, Case{2, 9}, Case{31, 31}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const QImage img = draw(50, 50, [&](QPainter& p) { DrawSub::DrawFilledEllipse(p, 5, 6, c.w, c.h, kRed, kBlue); });
        // Even sizes are widened by one, so 10 x 6 becomes 11 x 7 and the ellipse always has a
        // single middle row and column; 1 x 1 stays 1 x 1.
        const int W = c.w % 2 == 0 ? c.w + 1 : c.w, H = c.h % 2 == 0 ? c.h + 1 : c.h;
        // Touches all four sides of the widened box and nothing outside it.
        EXPECT_EQ(changed(img, kBg), QRect(5, 6, W, H));
        // Symmetric both ways.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Mirrored left to right around the middle column.
                ASSERT_EQ(img.pixel(5 + x, 6 + y), img.pixel(5 + W - 1 - x, 6 + y));
                // Mirrored top to bottom around the middle row.
                ASSERT_EQ(img.pixel(5 + x, 6 + y), img.pixel(5 + x, 6 + H - 1 - y));
            }
        // The ends of the middle row and column are edge dots.
        EXPECT_EQ(img.pixel(5, 6 + H / 2), rgb(kRed));
        EXPECT_EQ(img.pixel(5 + W / 2, 6), rgb(kRed));
        // Only at 5 x 5 or more is there a dot that is surely inside and a corner that is surely
        // outside; the 1 x 1 case and the 2 x 9 case (3 wide once widened) are skipped.
        if (W >= 5 && H >= 5) {
            EXPECT_EQ(img.pixel(5 + W / 2, 6 + H / 2), rgb(kBlue));
            EXPECT_EQ(img.pixel(5, 6), kBg);  // the corners stay outside
        }
    }
}

TEST(DrawFilledEllipse, EdgeIsAClosedOneDotRing) {
    // A 31 x 21 ellipse at (2, 3) has its middle at (2 + 15, 3 + 10) = (17, 13), which is the dot
    // checked just below.
    const QImage img = draw(40, 30, [](QPainter& p) { DrawSub::DrawFilledEllipse(p, 2, 3, 31, 21, kRed, -1); });
    // No fill: the inside keeps the background; walking the edge, each edge dot has at
    // least two edge neighbours (the ring is closed).
    EXPECT_EQ(img.pixel(17, 13), kBg);
    int edges = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            if (img.pixel(x, y) != rgb(kRed)) continue;
            ++edges;
            // Counts the eight neighbours of each red dot; a gap in the ring would leave some dot
            // at its end with only one.
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && img.valid(x + dx, y + dy) && img.pixel(x + dx, y + dy) == rgb(kRed)) ++n;
            ASSERT_GE(n, 2) << x << "," << y;
        }
    // Loose bounds for a one-dot ring of this size: they catch a missing edge and a doubled or
    // thick one.
    EXPECT_GT(edges, 60);
    EXPECT_LT(edges, 120);
    // Outline transparent: the edge takes the fill colour; both transparent: nothing.
    const QImage fillOnly = draw(40, 30, [](QPainter& p) { DrawSub::DrawFilledEllipse(p, 2, 3, 31, 21, -1, kBlue); });
    // (2, 13) is the left end of the middle row, an edge dot, which here takes the fill colour.
    EXPECT_EQ(fillOnly.pixel(2, 13), rgb(kBlue));
    EXPECT_EQ(count(fillOnly, rgb(kRed)), 0);
    const QImage nothing = draw(40, 30, [](QPainter& p) { DrawSub::DrawFilledEllipse(p, 2, 3, 31, 21, -1, -1); });
    EXPECT_EQ(count(nothing, kBg), 40 * 30);
}

TEST(DrawFilledRoundBox, RoundsOnlyTheCorners) {
    const QImage img = draw(40, 30, [](QPainter& p) { DrawSub::DrawFilledRoundBox(p, 2, 3, 30, 20, 5, kRed, kBlue); });
    // The box at (2, 3) of size 30 x 20 covers 2..31 by 3..22, so the changed area is exactly that
    // QRect and nothing spills past it.
    EXPECT_EQ(changed(img, kBg), QRect(2, 3, 30, 20));  // right column and bottom row excluded
    EXPECT_EQ(img.pixel(2, 3), kBg);                     // corner cut away
    EXPECT_EQ(img.pixel(31, 22), kBg);
    EXPECT_EQ(img.pixel(2, 13), rgb(kRed));              // straight sides are edge dots
    EXPECT_EQ(img.pixel(17, 3), rgb(kRed));
    EXPECT_EQ(img.pixel(17, 22), rgb(kRed));
    EXPECT_EQ(img.pixel(31, 13), rgb(kRed));
    EXPECT_EQ(img.pixel(17, 13), rgb(kBlue));
    EXPECT_EQ(img.pixel(3, 13), rgb(kBlue));
    // Radius 0 is a plain box; a transparent outline takes the fill colour.
    const QImage square = draw(40, 30, [](QPainter& p) { DrawSub::DrawFilledRoundBox(p, 2, 3, 30, 20, 0, -1, kBlue); });
    const QImage box = draw(40, 30, [](QPainter& p) { DrawSub::DrawFilledBox(p, 2, 3, 30, 20, -1, kBlue); });
    // With radius 0 the rounded box must match a plain DrawFilledBox dot for dot.
    EXPECT_EQ(differing(square, box), 0);
}

TEST(Draw3DFrame, RingsLeaveTheirTwoCornerDotsUndrawn) {
    // One ring on a 10 x 10 box: the upper-left colour runs along the top row and left column at
    // offsets 0..8, the lower-right colour along the bottom row and right column at offsets 1..9.
    const QImage img = draw(16, 16, [](QPainter& p) { DrawSub::Draw3DFrame(p, 2, 3, 10, 10, kRed, kBlue, 1); });
    // Relative to the box: (9, 0) and (0, 9) stay undrawn.
    EXPECT_EQ(img.pixel(2 + 9, 3 + 0), kBg);
    EXPECT_EQ(img.pixel(2 + 0, 3 + 9), kBg);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(img.pixel(2, 3 + i), rgb(kRed));      // left column 0..8
        EXPECT_EQ(img.pixel(2 + i, 3), rgb(kRed));      // top row 0..8
        EXPECT_EQ(img.pixel(2 + 1 + i, 12), rgb(kBlue));  // bottom row 1..9
        EXPECT_EQ(img.pixel(11, 3 + 1 + i), rgb(kBlue));  // right column 1..9
    }
    // Top row and left column have 9 dots each and share (0, 0), giving 9 + 9 - 1 = 17; blue
    // likewise shares (9, 9).
    EXPECT_EQ(count(img, rgb(kRed)), 17);
    EXPECT_EQ(count(img, rgb(kBlue)), 17);
    // Three rings: ring 2 runs two dots inside; nothing else inside it.
    const QImage three = draw(16, 16, [](QPainter& p) { DrawSub::Draw3DFrame(p, 2, 3, 10, 10, kRed, kBlue, 3); });
    // Ring k is inset by k dots. Ring 2 spans offsets 2..7, so its upper-left dot is (2 + 2, 3 +
    // 2) = (4, 5) and its lower-right dot is (2 + 7, 3 + 7) = (9, 10).
    EXPECT_EQ(three.pixel(4, 5), rgb(kRed));
    EXPECT_EQ(three.pixel(9, 10), rgb(kBlue));
    // Offset (7, 2) is ring 2's upper-right corner, one of the two corners each ring leaves
    // undrawn.
    EXPECT_EQ(three.pixel(9, 5), kBg);  // ring 2's upper-right corner
    // Offset (3, 3) lies inside ring 2, the innermost of the three, so nothing reaches it.
    EXPECT_EQ(three.pixel(5, 6), kBg);  // inside all rings
    // Zero rings draws nothing at all.
    const QImage none = draw(16, 16, [](QPainter& p) { DrawSub::Draw3DFrame(p, 2, 3, 10, 10, kRed, kBlue, 0); });
    EXPECT_EQ(count(none, kBg), 256);
}

TEST(DrawEmbossFrame, OuterAndInnerRingsSwapColours) {
    // An 8 x 6 frame at (1, 1) covers x 1..8 and y 1..6; the inner ring sits one dot in and uses
    // the two colours the other way round.
    const QImage img = draw(12, 10, [](QPainter& p) { DrawSub::DrawEmbossFrame(p, 1, 1, 8, 6, kRed, kBlue); });
    // Expected dots of an 8 x 6 frame at (1, 1): U upper-left colour, B lower-right, . untouched.
    const char* rows[] = {
        "............",
        ".UUUUUUUU...",
        ".UBBBBBBB...",
        ".UB....UB...",
        ".UB....UB...",
        ".UBUUUUUB...",
        ".UBBBBBBB...",
        "............",
        "............",
        "............",
    };
    // Corners: (left, H-1) and the outer top-right keep U; inner top-left and top-right take B.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const char c = rows[y][x];
            // Maps each character of the picture to a colour: 'U' upper-left, 'B' lower-right,
            // anything else the untouched background.
            const QRgb want = c == 'U' ? rgb(kRed) : c == 'B' ? rgb(kBlue) : kBg;
            EXPECT_EQ(img.pixel(x, y), want) << x << "," << y;
        }
}

TEST(DrawWarningMark, RedBarAndDotOnAWhitePlate) {
    const QImage img = draw(20, 20, [](QPainter& p) { DrawSub::DrawWarningMark(p, 2, 1); });
    // The mark at (2, 1) changes only the 4 x 12 plate at (6, 4), i.e. x 6..9 and y 4..15; nothing
    // outside it.
    EXPECT_EQ(changed(img, kBg), QRect(2 + 4, 1 + 3, 4, 12));
    for (int y = 1 + 3; y <= 1 + 14; ++y)
        for (int x = 2 + 4; x <= 2 + 7; ++x) {
            // The red bar fills x 7..8, y 5..9 and the red dot x 7..8, y 12..14; the rest of the
            // plate is white.
            const bool bar = x >= 7 && x <= 8 && y >= 5 && y <= 9;
            const bool dot = x >= 7 && x <= 8 && y >= 12 && y <= 14;
            EXPECT_EQ(img.pixel(x, y), (bar || dot) ? 0xFFFF0000u : 0xFFFFFFFFu) << x << "," << y;
        }
}

TEST(DrawGuideBox, GreyOutlineAndDiagonalHatchOverWhatIsBeneath) {
    QImage img = blank(30, 30, kBg);
    QPainter p(&img);
    // The painter starts in opaque background mode so the check below shows that DrawGuideBox
    // leaves it transparent.
    p.setBackgroundMode(Qt::OpaqueMode);
    DrawSub::DrawGuideBox(p, 3, 4, 20, 16);
    EXPECT_EQ(p.backgroundMode(), Qt::TransparentMode);
    p.end();
    const QRgb grey = 0xFFAAAAAA;
    // Nothing outside the 20 x 16 box at (3, 4) changes, and the hatch leaves the dots between its
    // lines as they were.
    EXPECT_EQ(changed(img, kBg), QRect(3, 4, 20, 16));
    for (int x = 3; x <= 22; ++x) EXPECT_EQ(img.pixel(x, 4), grey);
    for (int y = 4; y <= 19; ++y) EXPECT_EQ(img.pixel(22, y), grey);
    // Inside: hatch dots on both diagonals every 8 dots, gaps untouched.
    int hatch = 0, gaps = 0;
    for (int y = 5; y <= 18; ++y)
        for (int x = 4; x <= 21; ++x) {
            // Hatch lines follow image coordinates, not the box: one diagonal where x - y is a
            // multiple of 8, the other where x + y leaves 7 modulo 8.
            const bool on = (x - y) % 8 == 0 || (x + y) % 8 == 7;
            EXPECT_EQ(img.pixel(x, y), on ? grey : kBg) << x << "," << y;
            (on ? hatch : gaps)++;
        }
    // More than 40 hatch dots and more gaps than hatch dots show the hatch is sparse but actually
    // drawn.
    EXPECT_GT(hatch, 40);
    EXPECT_GT(gaps, hatch);
}

TEST(DrawMakerSquare, WhiteSquareWithBlackBorderAroundThePoint) {
    const QImage img = draw(20, 20, [](QPainter& p) { DrawSub::DrawMakerSquare(p, 10, 8, 3); });
    // Size 3 around (10, 8) gives a 7 x 7 square from (7, 5) to (13, 11).
    EXPECT_EQ(changed(img, kBg), QRect(7, 5, 7, 7));
    // The border has 7 * 4 - 4 = 24 black dots and the inside 5 * 5 = 25 white dots.
    EXPECT_EQ(count(img, 0xFF000000), 24);
    EXPECT_EQ(count(img, 0xFFFFFFFF), 25);
    EXPECT_EQ(img.pixel(7, 5), 0xFF000000u);
    EXPECT_EQ(img.pixel(13, 11), 0xFF000000u);
    EXPECT_EQ(img.pixel(10, 8), 0xFFFFFFFFu);
}

TEST(DrawSubPaths, ImageAndPainterPathsGiveTheSameDots) {
    auto scene = [](QPainter& p) {
        // The translation checks that both renderings agree when the painter's origin is moved.
        p.translate(3, -2);
        DrawSub::DrawFilledBox(p, -5, 4, 30, 20, kRed, kBlue);
        DrawSub::DrawFilledEllipse(p, 20, 10, 24, 17, kGreen, RGB(10, 20, 30));
        DrawSub::DrawFilledRoundBox(p, 40, 30, 30, 22, 6, -1, RGB(200, 100, 0));
        DrawSub::Draw3DFrame(p, 5, 40, 25, 20, kRed, kGreen, 4);
        DrawSub::DrawEmbossFrame(p, 60, 2, 15, 12, kBlue, kRed);
        DrawSub::DrawGuideBox(p, 2, 60, 40, 15);
        DrawSub::DrawWarningMark(p, 70, 55);
        DrawSub::DrawMakerSquare(p, 0, 0, 3);
    };
    // The scene is rendered once by each of the two paths in bothPaths; the results must agree dot
    // for dot.
    const auto [direct, painted] = bothPaths(80, 80, kBg, scene);
    EXPECT_EQ(differing(direct, painted), 0);
    // More than 100 blue dots proves the scene really drew the first box's fill, so the equality
    // above is not between two empty images.
    EXPECT_GT(count(direct, rgb(kBlue)), 100);
}

TEST(RubberBands, DrawingTwiceRestoresTheImage) {
    QImage scene = draw(60, 50, [](QPainter& p) {
        DrawSub::DrawFilledBox(p, 5, 5, 40, 30, kRed, kBlue);
        DrawSub::DrawFilledEllipse(p, 20, 15, 35, 30, kGreen, -1);
    });
    struct Band {
        const char* name;
        std::function<void(QPainter&)> draw;
    };
    // Each band is drawn twice on a copy of the scene. The cases cover corners given in either
    // order, a band one dot wide, and coordinates at the integer limits.
    const Band bands[] = {
        {"box", [](QPainter& p) { DrawSub::InvertBox(p, 3, 4, 41, 33); }},
        {"box, corners swapped", [](QPainter& p) { DrawSub::InvertBox(p, 41, 33, 3, 4); }},
        {"box one dot wide", [](QPainter& p) { DrawSub::InvertBox(p, 10, 4, 11, 30); }},
        {"ellipse", [](QPainter& p) { DrawSub::InvertEllipse(p, 2, 2, 57, 45); }},
        {"line", [](QPainter& p) { DrawSub::InvertLine(p, 1, 48, 58, 3); }},
        {"far away", [](QPainter& p) {
             DrawSub::InvertBox(p, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
             DrawSub::InvertEllipse(p, -2000000000, -5, 2000000000, 40);
             DrawSub::InvertLine(p, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
         }},
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(b.name);
        // A fresh copy of the scene for each band, so one band's leftovers cannot hide another's
        // fault.
        QImage img = scene.copy();
        {
            // The painter is closed before the dots are read back.
            QPainter p(&img);
            b.draw(p);
        }
        // Once: some dots inverted, every changed dot is the exact inverse.
        int inverted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != scene.pixel(x, y)) {
                    ++inverted;
                    // Every changed dot holds the bitwise inverse of its colour with alpha kept
                    // opaque, which is why a second pass gives it back.
                    ASSERT_EQ(img.pixel(x, y), (~scene.pixel(x, y)) | 0xFF000000u);
                }
        // A band that drew nothing would pass the restore check trivially, so at least four dots
        // must change.
        EXPECT_GT(inverted, 3);
        {
            QPainter p(&img);
            b.draw(p);
        }
        // Inverting each dot twice gives it back, so drawing the same band again leaves the scene
        // exactly as before.
        EXPECT_EQ(differing(img, scene), 0);
    }
}

TEST(RubberBands, BoxIsDottedAlongItsBorderOnly) {
    // On a black image every inverted dot turns white, making the dotted pattern easy to read.
    QImage img = blank(20, 20, 0xFF000000);
    {
        QPainter p(&img);
        // The corners (2, 3) and (12, 9) give dots 2..11 by 3..8: the second corner is exclusive.
        DrawSub::InvertBox(p, 2, 3, 12, 9);  // dots 2..11 by 3..8
    }
    // The changed area is exactly the band's outline box, QRect(2, 3, 10, 6).
    EXPECT_EQ(changed(img, 0xFF000000), QRect(2, 3, 10, 6));
    // Every other dot along the border: no two neighbours on a side both set.
    for (int x = 2; x < 11; ++x) EXPECT_NE(img.pixel(x, 3), img.pixel(x + 1, 3));
    for (int y = 3; y < 8; ++y) EXPECT_NE(img.pixel(2, y), img.pixel(2, y + 1));
    EXPECT_EQ(img.pixel(6, 6), 0xFF000000u);  // the inside is untouched
}

// ------------------------------------------------------------------ shape tests

TEST(ShapeTests, BoxesAndBands) {
    struct Case {
        const char* what;
        bool got, want;
    };
    using namespace DrawSub;
    // PointInBox accepts 10..39 across and 20..59 down, so 40 and 60 fall outside. PointOnBoxEdge
    // accepts one dot to either side of a side column (11 and 40) but not two (12, or y 61 against
    // a bottom of 59). With fractional geometry the left edge 10.7 floors to 10, so x 9 counts.
    // PointOnFrameBand with band 3 accepts x 13 = 10 + 3 but not 14.
    const Case cases[] = {
        // box 10,20 30x40: R = 39, B = 59
        {"in: corner", PointInBox(10, 20, 30, 40, 10, 20), true},
        {"in: last dot", PointInBox(10, 20, 30, 40, 39, 59), true},
        {"in: past right", PointInBox(10, 20, 30, 40, 40, 30), false},
        {"in: past bottom", PointInBox(10, 20, 30, 40, 20, 60), false},
        {"in: before left", PointInBox(10, 20, 30, 40, 9.5, 30), false},
        {"edge: left column", PointOnBoxEdge(10, 20, 30, 40, 10, 30), true},
        {"edge: 1 inside left", PointOnBoxEdge(10, 20, 30, 40, 11, 30), true},
        {"edge: 2 inside left", PointOnBoxEdge(10, 20, 30, 40, 12, 30), false},
        {"edge: right column", PointOnBoxEdge(10, 20, 30, 40, 39, 30), true},
        {"edge: 1 right of box", PointOnBoxEdge(10, 20, 30, 40, 40, 30), true},
        {"edge: bottom row", PointOnBoxEdge(10, 20, 30, 40, 25, 59), true},
        {"edge: centre", PointOnBoxEdge(10, 20, 30, 40, 25, 40), false},
        {"edge: column beyond vertical span", PointOnBoxEdge(10, 20, 30, 40, 10, 61), false},
        {"edge: fractional geometry floors", PointOnBoxEdge(10.7, 20, 30.9, 40, 9, 30), true},
        {"band: left band", PointOnFrameBand(10, 20, 30, 40, 3, 13, 30), true},
        {"band: inside band", PointOnFrameBand(10, 20, 30, 40, 3, 14, 30), false},
        {"band: right band", PointOnFrameBand(10, 20, 30, 40, 3, 37, 30), true},
        {"band: top band", PointOnFrameBand(10, 20, 30, 40, 3, 25, 23), true},
        {"band: bottom band", PointOnFrameBand(10, 20, 30, 40, 3, 25, 57), true},
        {"band: middle", PointOnFrameBand(10, 20, 30, 40, 3, 25, 40), false},
    };
    // The what text names the failing row.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(ShapeTests, EllipsesAndRoundBoxes) {
    struct Case {
        const char* what;
        bool got, want;
    };
    using namespace DrawSub;
    // Ellipse in the box 0,0 21x11: centre (10.5, 5.5), a = 10.5, b = 5.5.
    // Rounded box 0,0 40x30 radius 5: R = 39, B = 29.
    const Case cases[] = {
        {"ellipse: centre", PointInEllipse(0, 0, 21, 11, 10, 5), true},
        {"ellipse: box corner", PointInEllipse(0, 0, 21, 11, 0, 0), false},
        {"ellipse: end of major axis", PointInEllipse(0, 0, 21, 11, 0, 5.5), true},
        {"ellipse: outside the box", PointInEllipse(0, 0, 21, 11, 10, 11), false},
        {"ellipse: tall one, axes exchanged", PointInEllipse(0, 0, 11, 21, 5, 1), true},
        {"ellipse: tall one, corner", PointInEllipse(0, 0, 11, 21, 1, 1), false},
        {"on ellipse: top edge", PointOnEllipse(0, 0, 21, 11, 10.5, 0), true},
        {"on ellipse: centre", PointOnEllipse(0, 0, 21, 11, 10.5, 5.5), false},
        {"on ellipse: box corner", PointOnEllipse(0, 0, 21, 11, 0, 0), false},
        {"ellipse of no size", PointInEllipse(5, 5, 0, 0, 5, 5), false},
        {"round: centre", PointInRoundBox(0, 0, 40, 30, 5, 20, 15), true},
        {"round: cross arm", PointInRoundBox(0, 0, 40, 30, 5, 1, 15), true},
        {"round: cut corner", PointInRoundBox(0, 0, 40, 30, 5, 0, 0), false},
        {"round: inside corner arc", PointInRoundBox(0, 0, 40, 30, 5, 2, 2), true},
        {"round: outside the box", PointInRoundBox(0, 0, 40, 30, 5, 40, 15), false},
        {"on round: top side", PointOnRoundBox(0, 0, 40, 30, 5, 20, 0), true},
        {"on round: right side", PointOnRoundBox(0, 0, 40, 30, 5, 39, 15), true},
        {"on round: centre", PointOnRoundBox(0, 0, 40, 30, 5, 20, 15), false},
        {"on round: on the arc", PointOnRoundBox(0, 0, 40, 30, 5, 1, 2), true},
        {"on round: cut corner", PointOnRoundBox(0, 0, 40, 30, 5, 0, 0), false},
        // Inside, where the corner distance from (34, 24) happens to be the radius.
        {"on round: interior, right of the centre", PointOnRoundBox(0, 0, 40, 30, 5, 29, 24), false},
        {"on round: interior, above the bottom band", PointOnRoundBox(0, 0, 40, 30, 5, 33, 19), false},
        {"on round: interior, left of the right side", PointOnRoundBox(0, 0, 40, 30, 5, 37, 20), false},
        {"on round: arc at the bottom right", PointOnRoundBox(0, 0, 40, 30, 5, 37, 28), true},
    };
    // The what text names the failing row.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}
