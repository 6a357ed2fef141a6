// The terminal text renderer: cell widths, the glyph file, enlargement, the opaque and
// transparent paths, alignment and clipping.
#include "render/DrawSub.h"
#include "render/TerminalGlyphs.h"
#include "render_test_util.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rt;

namespace {

const qint32 kFore = RGB(255, 0, 0), kBack = RGB(0, 0, 255);
const QRgb kBg = 0xFF204060;

QString repeat(const char* row, int n) { return QString::fromLatin1(row).repeated(n); }

// A small glyph file whose bitmaps are easy to reason about.
class GlyphFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("glyphs.hex"));
        QString text;
        text += QStringLiteral("0041:") + repeat("8040201008040201", 2) + "\n";  // A: diagonal, row r -> column r % 8
        text += QStringLiteral("0042:") + repeat("80", 16) + "\n";               // B: the first column
        text += QStringLiteral("3042:") + repeat("8001", 16) + "\r\n";           // あ: first and last column
        text += QStringLiteral("FF71:") + repeat("FFFF", 16) + "\n";             // ｱ: a 16-dot glyph for a half-width code
        text += QStringLiteral("00A7:") + repeat("FF", 16) + "\n";               // §: an 8-dot glyph for a full-width code
        text += QStringLiteral("00A5:FF") + repeat("00", 15) + "\n";             // ¥: the top row
        text += QStringLiteral("0043:XYZ\n");                                    // broken lines are skipped
        text += QStringLiteral("0044:") + repeat("F", 31) + "\n";
        text += QStringLiteral("zz:") + repeat("00", 16) + "\n";
        text += QStringLiteral("110000:") + repeat("00", 16);                    // beyond the basic plane, no newline
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
    }

    QImage render(int w, int h, const QString& text, int size, int pitch, int alignment, qint32 fore, qint32 back,
                  int width, int left = 0, int top = 0) {
        const TerminalGlyphs glyphs(path);
        QImage img = blank(w, h, kBg);
        QPainter p(&img);
        DrawSub::DrawTerminalText(glyphs, p, left, top, text, size, pitch, alignment, fore, back, width);
        return img;
    }

    // The diagonal glyph A: is (col, row) of its 8 x 16 cell a glyph dot?
    static bool diag(int col, int row) { return col == row % 8; }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST(TerminalTextWidth, CellWidthsBySizePlusPitchAfterEveryCharacter) {
    EXPECT_EQ(DrawSub::TerminalTextWidth(QStringLiteral("A1"), 0, 2), 20);
    EXPECT_EQ(DrawSub::TerminalTextWidth(QStringLiteral("あ"), 3, 0), 48);
    struct Case { int size, want; };
    for (const Case c : {Case{0, 26}, Case{1, 26}, Case{2, 50}, Case{3, 74}})
        EXPECT_EQ(DrawSub::TerminalTextWidth(QStringLiteral("Aあ"), c.size, 1), c.want) << "size " << c.size;
    EXPECT_EQ(DrawSub::TerminalTextWidth(QString(), 0, 5), 0);
    EXPECT_EQ(DrawSub::TerminalTextWidth(QStringLiteral("ｱｲ"), 0, 0), 16);  // half-width katakana: one byte each
    // A character the code page cannot hold goes to the terminal as '?', one byte.
    EXPECT_EQ(DrawSub::TerminalTextWidth(QString::fromUtf8("\xF0\x9F\x98\x80"), 0, 0), 16);
    // A very long text saturates instead of wrapping.
    EXPECT_EQ(DrawSub::TerminalTextWidth(QString(5000, QChar(0x3042)), 3, 0), 32767);
}

TEST_F(GlyphFile, ReadsBothGlyphWidthsAndSkipsBrokenLines) {
    const TerminalGlyphs g(path);
    EXPECT_EQ(g.Count(), 6);
    ASSERT_NE(g.Rows(u'A'), nullptr);
    EXPECT_EQ(g.Rows(u'A')[0], 0x8000);
    EXPECT_EQ(g.Rows(u'A')[15], 0x0100);
    EXPECT_EQ(g.GlyphWidth(u'A'), 8);
    EXPECT_EQ(g.GlyphWidth(u'あ'), 16);
    EXPECT_EQ(g.Rows(u'あ')[7], 0x8001);
    EXPECT_EQ(g.Rows(u'C'), nullptr);
    EXPECT_EQ(g.Rows(u'D'), nullptr);
    const TerminalGlyphs missing(dir.filePath(QStringLiteral("no-such-file.hex")));
    EXPECT_EQ(missing.Count(), 0);
    EXPECT_EQ(missing.Rows(u'A'), nullptr);
}

TEST_F(GlyphFile, OpaqueCellsAreGlyphDotsOnTheBackColourEnlargedByWholeFactors) {
    struct Case { int size, fx, fy; };
    for (const Case c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{2, 2, 2}, Case{3, 3, 3}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        const QImage img = render(80, 60, QStringLiteral("A"), c.size, 0, 0, kFore, kBack, 0, 5, 4);
        EXPECT_EQ(changed(img, kBg), QRect(5, 4, 8 * c.fx, 16 * c.fy));
        for (int y = 0; y < 16 * c.fy; ++y)
            for (int x = 0; x < 8 * c.fx; ++x)
                ASSERT_EQ(img.pixel(5 + x, 4 + y), diag(x / c.fx, y / c.fy) ? rgb(kFore) : rgb(kBack)) << x << "," << y;
    }
}

TEST_F(GlyphFile, CellWidthComesFromTheByteLengthNotFromTheGlyph) {
    // あ: 16 wide with its two columns; ｱ: a 16-dot glyph cut to its 8-dot cell; §: an
    // 8-dot glyph in a 16-dot cell; Z: no glyph, an empty cell. Pitch 1 after each.
    const QImage img = render(80, 20, QStringLiteral("あｱ§Z"), 0, 1, 0, kFore, kBack, 0);
    EXPECT_EQ(changed(img, kBg), QRect(0, 0, 16 + 1 + 8 + 1 + 16 + 1 + 8, 16));
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(img.pixel(0, y), rgb(kFore));
        EXPECT_EQ(img.pixel(7, y), rgb(kBack));
        EXPECT_EQ(img.pixel(15, y), rgb(kFore));
        EXPECT_EQ(img.pixel(16, y), kBg);  // the pitch gap is not drawn
        for (int x = 17; x < 25; ++x) EXPECT_EQ(img.pixel(x, y), rgb(kFore));
        EXPECT_EQ(img.pixel(25, y), kBg);
        for (int x = 26; x < 34; ++x) EXPECT_EQ(img.pixel(x, y), rgb(kFore));
        for (int x = 34; x < 42; ++x) EXPECT_EQ(img.pixel(x, y), rgb(kBack));
        for (int x = 43; x < 51; ++x) EXPECT_EQ(img.pixel(x, y), rgb(kBack));
    }
}

TEST_F(GlyphFile, BackslashShowsTheYenSignAndControlCodesAreEmpty) {
    const QImage img = render(40, 20, QStringLiteral("\\\t"), 0, 0, 0, kFore, kBack, 0);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(img.pixel(x, 0), rgb(kFore));
    EXPECT_EQ(img.pixel(0, 1), rgb(kBack));
    EXPECT_EQ(count(img, rgb(kFore)), 8);
    EXPECT_EQ(count(img, rgb(kBack)), 16 * 16 - 8);
}

TEST_F(GlyphFile, MissingFileDrawsEmptyCells) {
    const TerminalGlyphs none(dir.filePath(QStringLiteral("missing.hex")));
    QImage img = blank(40, 20, kBg);
    {
        QPainter p(&img);
        DrawSub::DrawTerminalText(none, p, 0, 0, QStringLiteral("Aあ"), 0, 0, 0, kFore, kBack, 0);
    }
    EXPECT_EQ(count(img, rgb(kBack)), 24 * 16);
    EXPECT_EQ(count(img, rgb(kFore)), 0);
}

TEST_F(GlyphFile, TransparentColoursKeepWhatIsBeneath) {
    // Back transparent: only the glyph dots change, to the fore colour.
    const QImage fg = render(20, 20, QStringLiteral("A"), 0, 0, 0, kFore, -1, 0);
    // Fore transparent: the cell takes the back colour, the glyph dots keep the background.
    const QImage bk = render(20, 20, QStringLiteral("A"), 0, 0, 0, -1, kBack, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            ASSERT_EQ(fg.pixel(x, y), diag(x, y) ? rgb(kFore) : kBg);
            ASSERT_EQ(bk.pixel(x, y), diag(x, y) ? kBg : rgb(kBack));
        }
    EXPECT_EQ(count(fg, rgb(kFore)), 16);
    EXPECT_EQ(count(bk, rgb(kBack)), 8 * 16 - 16);
    // Both transparent: nothing at all.
    const QImage none = render(20, 20, QStringLiteral("AAA"), 0, 0, 0, -1, -1, 10);
    EXPECT_EQ(count(none, kBg), 400);
}

TEST_F(GlyphFile, AlignmentPlacesTheTextInItsWidth) {
    // Five 8-dot cells: 40 dots. Centred in 100 from left 10: starts at 40.
    const QImage centre = render(140, 20, QStringLiteral("AAAAA"), 0, 0, 2, kFore, kBack, 100, 10);
    EXPECT_EQ(changed(centre, kBg), QRect(40, 0, 40, 16));
    EXPECT_EQ(centre.pixel(40, 0), rgb(kFore));
    const QImage right = render(140, 20, QStringLiteral("AAAAA"), 0, 0, 1, kFore, kBack, 100, 10);
    EXPECT_EQ(changed(right, kBg), QRect(70, 0, 40, 16));
    const QImage leftAligned = render(140, 20, QStringLiteral("AAAAA"), 0, 0, 0, kFore, kBack, 100, 10);
    EXPECT_EQ(changed(leftAligned, kBg), QRect(10, 0, 40, 16));
}

TEST_F(GlyphFile, ClippingCutsCellsAtTheSpanEdges) {
    {
        SCOPED_TRACE("opaque, left aligned: the cell reaching the right edge is cut there");
        const QImage img = render(40, 20, QStringLiteral("AB"), 0, 0, 0, kFore, kBack, 12);
        EXPECT_EQ(changed(img, kBg), QRect(0, 0, 12, 16));
        EXPECT_EQ(img.pixel(8, 5), rgb(kFore));  // B's first column survives
    }
    {
        SCOPED_TRACE("opaque, size 3 cut to 10 dots: three source columns stretched over ten");
        const QImage img = render(40, 60, QStringLiteral("A"), 3, 0, 0, kFore, kBack, 10);
        EXPECT_EQ(changed(img, kBg), QRect(0, 0, 10, 48));
        for (int x = 0; x < 10; ++x) EXPECT_EQ(img.pixel(x, 0), x < 4 ? rgb(kFore) : rgb(kBack)) << x;
    }
    {
        SCOPED_TRACE("opaque, right aligned and too wide: cut at the left, never drawn left of it");
        const QImage img = render(40, 20, QStringLiteral("AAA"), 0, 0, 1, kFore, kBack, 20, 10);
        EXPECT_EQ(changed(img, kBg), QRect(10, 0, 20, 16));
        EXPECT_EQ(img.pixel(10, 4), rgb(kFore));  // source column 4 of the first cell lands on the left edge
        EXPECT_EQ(img.pixel(14, 0), rgb(kFore));  // the second cell starts where it would have
    }
    {
        SCOPED_TRACE("opaque, centred and too wide: cut on both sides");
        const QImage img = render(50, 20, QStringLiteral("AAAA"), 0, 0, 2, kFore, kBack, 20, 10);
        EXPECT_EQ(changed(img, kBg), QRect(10, 0, 20, 16));
    }
    {
        SCOPED_TRACE("transparent: cut at the right edge, not at the left");
        const QImage right = render(40, 20, QStringLiteral("AAA"), 0, 0, 0, kFore, -1, 20);
        EXPECT_EQ(right.pixel(19, 3), rgb(kFore));
        EXPECT_EQ(right.pixel(21, 5), kBg);
        EXPECT_EQ(changed(right, kBg).right(), 19);
        const QImage left = render(40, 20, QStringLiteral("AAA"), 0, 0, 1, kFore, -1, 20, 10);
        EXPECT_EQ(left.pixel(6, 0), rgb(kFore));  // starts at 10 + 20 - 24 = 6, left of the span
    }
    {
        SCOPED_TRACE("width 0: no clipping");
        const QImage img = render(40, 20, QStringLiteral("AAA"), 0, 0, 0, kFore, kBack, 0);
        EXPECT_EQ(changed(img, kBg), QRect(0, 0, 24, 16));
    }
}

TEST_F(GlyphFile, ImageAndPainterPathsGiveTheSameDots) {
    const TerminalGlyphs glyphs(path);
    const auto [direct, painted] = bothPaths(120, 120, kBg, [&](QPainter& p) {
        p.translate(2, 1);
        DrawSub::DrawTerminalText(glyphs, p, 0, 0, QStringLiteral("AあB"), 2, 1, 0, kFore, kBack, 0);
        DrawSub::DrawTerminalText(glyphs, p, 0, 34, QStringLiteral("AAB"), 3, 0, 0, kFore, -1, 50);
        DrawSub::DrawTerminalText(glyphs, p, 60, 34, QStringLiteral("AAB"), 1, 0, 2, -1, kBack, 20);
        DrawSub::DrawTerminalText(glyphs, p, 90, 70, QStringLiteral("AAA"), 0, 0, 1, kFore, kBack, 12);
        DrawSub::DrawTerminalText(glyphs, p, 100, 100, QStringLiteral("AAAA"), 3, 0, 0, kFore, kBack, 0);  // runs off
    });
    EXPECT_EQ(differing(direct, painted), 0);
    EXPECT_GT(count(direct, rgb(kFore)), 50);
}

TEST(TerminalTextUnifont, DrawsRealGlyphsInTheirCells) {
    if (!QFile::exists(TerminalGlyphs::DefaultPath())) GTEST_SKIP() << "unifont_jp.hex is not installed";
    EXPECT_GT(TerminalGlyphs::Default().Count(), 50000);
    QImage img = blank(60, 20, kBg);
    {
        QPainter p(&img);
        DrawSub::DrawTerminalText(p, 1, 2, QStringLiteral("Aあ"), 0, 0, 0, kFore, kBack, 0);
    }
    EXPECT_EQ(changed(img, kBg), QRect(1, 2, 24, 16));
    int aDots = 0, kanaDots = 0;
    for (int y = 2; y < 18; ++y) {
        for (int x = 1; x < 9; ++x) aDots += img.pixel(x, y) == rgb(kFore);
        for (int x = 9; x < 25; ++x) kanaDots += img.pixel(x, y) == rgb(kFore);
    }
    EXPECT_GT(aDots, 10);
    EXPECT_GT(kanaDots, aDots);
}
