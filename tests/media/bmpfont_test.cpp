// Bitmap font sets: glyph import, painting, the script block, the project section with
// its keep-complete rule, and the font file.
#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzTestSupport.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "media/CVzFontSets.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using Ink = std::function<bool(int x, int y)>;

// An image that is pure black where ink says and white elsewhere.
QImage picture(int w, int h, const Ink& ink) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, ink(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// A complete w x h set whose glyph g has ink where pattern(g, x, y) says.
CVzFontSet fullSet(int w, int h, const std::function<bool(int, int, int)>& pattern) {
    CVzFontSet set;
    EXPECT_TRUE(set.SetSize(w, h));
    for (int g = 0; g < CVzFontSet::Glyphs; ++g)
        EXPECT_TRUE(set.SetImage(g, picture(w, h, [&](int x, int y) { return pattern(g, x, y); })));
    EXPECT_TRUE(set.PictureFull());
    return set;
}

bool diagonal(int g, int x, int y) { return (x + y + g) % 3 == 0; }

QByteArray exported(CVzFontSets& sets) {
    BufferScriptOut out;
    ProgressSink sink;
    sets.ExportKsv850(out, sink);
    EXPECT_EQ(sink.Value(), 0);
    return out.bytes();
}

} // namespace

TEST(BmpFont, FirstGlyphFromAFileSetsTheSizeAndOnlyPureBlackIsInk) {
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    // Left half pure black, right half almost black.
    QImage merged = picture(60, 30, [](int x, int) { return x < 30; });
    for (int y = 0; y < 30; ++y)
        for (int x = 30; x < 60; ++x) merged.setPixel(x, y, qRgb(1, 0, 0));
    ASSERT_TRUE(merged.save(wide));

    CVzFontSet set;
    set.SetImage(5, picture(3, 3, [](int, int) { return true; }));  // sized by this glyph
    EXPECT_TRUE(set.SetSize(0, 0));                                  // and reset again
    ASSERT_TRUE(set.SetPicture(0, wide));
    EXPECT_EQ(set.width(), 48);
    EXPECT_EQ(set.height(), 30);
    const CVzBmpFont& g = set.Glyph(0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 48; ++x) ASSERT_EQ(g.IsInk(x, y), x < 24) << x << "," << y;
    for (int n = 1; n < CVzFontSet::Glyphs; ++n) EXPECT_TRUE(set.Glyph(n).IsEmpty());

    // A later glyph is fitted to the set's size.
    ASSERT_TRUE(set.SetImage(1, picture(4, 2, [](int x, int) { return x == 0; })));
    EXPECT_EQ(set.Glyph(1).width(), 48);
    EXPECT_TRUE(set.Glyph(1).IsInk(11, 29));
    EXPECT_FALSE(set.Glyph(1).IsInk(12, 0));
    EXPECT_FALSE(set.PictureFull());

    QString error;
    EXPECT_FALSE(set.SetPicture(2, dir.filePath(QStringLiteral("missing.bmp")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.bmp"))) << error.toStdString();
    EXPECT_TRUE(set.Glyph(2).IsEmpty());
    EXPECT_FALSE(set.SetPicture(13, wide));
    EXPECT_FALSE(set.SetSize(49, 10));
    EXPECT_EQ(set.width(), 48);
}

TEST(BmpFont, ScriptBlockWritesCompleteSetsSixteenBytesALine) {
    CVzFontSets sets;
    sets.SetSet(1, fullSet(12, 16, diagonal));
    CVzFontSet partial = fullSet(8, 8, diagonal);
    partial.SetSize(8, 8);  // empties it
    sets.SetSet(2, partial);
    QSignalSpy req(&sets, &CVzFontSets::ReqPespons);
    const QList<QByteArray> lines = exported(sets).split('\n');
    EXPECT_EQ(req.count(), 1);
    ASSERT_EQ(lines.size(), 28);  // head, 26 data lines, the empty rest after the last CR LF
    EXPECT_EQ(lines[0], "C1,12,16,416\r");
    EXPECT_TRUE(lines[27].isEmpty());
    // The bytes of all glyphs in order, rows of two bytes, leftmost pixel in the top bit.
    QByteArray want;
    for (int g = 0; g < 13; ++g)
        for (int y = 0; y < 16; ++y)
            for (int b = 0; b < 2; ++b) {
                int v = 0;
                for (int bit = 0; bit < 8; ++bit)
                    if (b * 8 + bit < 12 && diagonal(g, b * 8 + bit, y)) v |= 0x80 >> bit;
                want += QByteArray::number(v, 16).rightJustified(2, '0');
            }
    QByteArray got;
    for (int i = 1; i <= 26; ++i) {
        EXPECT_EQ(lines[i].count(','), 15) << i;
        EXPECT_TRUE(lines[i].endsWith("\r")) << i;
        got += QByteArray(lines[i]).replace(",", "").replace("\r", "");
    }
    EXPECT_EQ(got, want);
}

TEST(BmpFont, RowsAreWrittenWithoutTheirPadding) {
    struct Case {
        int width;
        const char* head;
        int bytes;
    };
    for (const Case& c : {Case{8, "C0,8,2,26\r", 26}, Case{9, "C0,9,2,52\r", 52}}) {
        SCOPED_TRACE(c.width);
        CVzFontSets sets;
        // Every pixel ink: a written padding byte would show as a byte other than ff/80.
        sets.SetSet(0, fullSet(c.width, 2, [](int, int, int) { return true; }));
        const QList<QByteArray> lines = exported(sets).split('\n');
        EXPECT_EQ(lines[0], c.head);
        const QByteArray data = lines.mid(1).join().replace("\r", "").replace(",", "");
        EXPECT_EQ(data.size(), c.bytes * 2);
        EXPECT_EQ(data, QByteArray(c.width == 8 ? "ff" : "ff80").repeated(26));
    }
}

TEST(BmpFont, ProjectSectionRoundTripsAndKeepsCompleteSetsOnInsert) {
    ResetVzGlobals();
    CVzDoc doc;
    doc.vzBmpFont.SetSet(0, fullSet(12, 16, diagonal));
    doc.vzBmpFont.SetSet(2, fullSet(9, 5, [](int g, int x, int y) { return x == g % 9 || y == 0; }));
    CVzFontSet half;
    half.SetImage(0, picture(5, 5, [](int, int) { return true; }));
    doc.vzBmpFont.SetSet(1, half);  // incomplete: not saved
    const QByteArray saved = evztest::saveEvz(doc);
    EXPECT_TRUE(saved.contains("FONTSET\r\nSETNO\r\n 0 \r\nFONTWIDTH\r\n 12 \r\nFONTHEIGHT\r\n 16 \r\nFONTSIZE\r\n 64 \r\n"
                               " 146 , 64 , 0 , 0 , 36 , 144 ,"));
    EXPECT_FALSE(saved.contains("SETNO\r\n 1 "));

    CVzDoc loaded;
    evztest::loadEvz(loaded, saved);
    EXPECT_TRUE(loaded.vzBmpFont.PictureFull(0));
    EXPECT_FALSE(loaded.vzBmpFont.PictureFull(1));
    EXPECT_TRUE(loaded.vzBmpFont.PictureFull(2));
    EXPECT_EQ(evztest::saveEvz(loaded), saved);

    // Inserting the project into one whose set 2 is complete keeps that set and takes
    // set 0, which the open project lacks.
    CVzDoc open;
    const CVzFontSet own = fullSet(4, 4, [](int, int x, int) { return x == 1; });
    open.vzBmpFont.SetSet(2, own);
    EvzReader r(saved);
    open.Insertevz(r);
    EXPECT_TRUE(open.vzBmpFont.PictureFull(0));
    EXPECT_EQ(open.vzBmpFont.Set(0).Glyph(7).bits(), doc.vzBmpFont.Set(0).Glyph(7).bits());
    EXPECT_EQ(open.vzBmpFont.Set(2).width(), 4);
    EXPECT_EQ(open.vzBmpFont.Set(2).Glyph(3).bits(), own.Glyph(3).bits());
    EXPECT_FALSE(open.vzBmpFont.PictureFull(1));
    ResetVzGlobals();
}

TEST(BmpFont, FontFileRoundTripsAndBadFilesChangeNothing) {
    QTemporaryDir dir;
    evztest::ScriptedUi ui;
    const CVzFontSet set = fullSet(10, 7, diagonal);
    const QString good = dir.filePath(QStringLiteral("good.ibf"));
    ASSERT_TRUE(set.SaveIbf(good, ui));
    CVzFontSet read;
    ASSERT_TRUE(read.LoadIbf(good, ui));
    EXPECT_TRUE(read.PictureFull());
    EXPECT_EQ(read.width(), 10);
    for (int g = 0; g < 13; ++g) EXPECT_EQ(read.Glyph(g).bits(), set.Glyph(g).bits()) << g;
    EXPECT_TRUE(ui.messages.isEmpty());

    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const qsizetype firstBytes = bytes.indexOf("FONTSIZE\r\n 28 \r\n") + 16;
    struct Case {
        const char* name;
        QByteArray content;
    };
    QByteArray bigByte = bytes, shortGlyph = bytes, wide = bytes, extra = bytes;
    bigByte.replace(firstBytes, 6, " 256 ,");
    shortGlyph.replace(" 0 ,\r\nFONTSIZE", "\r\nFONTSIZE");
    wide.replace("FONTWIDTH\r\n 10 ", "FONTWIDTH\r\n 49 ");
    extra.replace("FONT_END", "FONTSIZE\r\n-1 \r\n\r\nFONT_END");
    const Case cases[] = {
        {"truncated.ibf", bytes.left(bytes.size() / 2)},
        {"bigbyte.ibf", bigByte},
        {"shortglyph.ibf", shortGlyph},
        {"wide.ibf", wide},
        {"fourteen.ibf", extra},
        {"huge.ibf", QByteArray(300 * 1024, ' ')},
        {"empty.ibf", QByteArray()},
        // A set without a size, as an empty set used to be written, and one without glyphs.
        {"emptyset.ibf", QByteArray("FONTWIDTH\r\n 0 \r\nFONTHEIGHT\r\n 0 \r\n") +
                             QByteArray("FONTSIZE\r\n-1 \r\n\r\n").repeated(13) + "FONT_END\r\n"},
        {"nosize.ibf", QByteArray("FONTWIDTH\r\n 0 \r\nFONTHEIGHT\r\n 0 \r\nFONT_END\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        out.close();
        ui.messages.clear();
        CVzFontSet target = set;
        EXPECT_FALSE(target.LoadIbf(path, ui));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].contains(QString::fromLatin1(c.name))) << ui.messages[0].toStdString();
        EXPECT_EQ(target.width(), 10);
        EXPECT_EQ(target.Glyph(0).bits(), set.Glyph(0).bits());
    }
}

TEST(BmpFont, FontFileOfASetWithoutSizeIsRefused) {
    QTemporaryDir dir;
    evztest::ScriptedUi ui;
    const QString path = dir.filePath(QStringLiteral("blank.ibf"));
    EXPECT_FALSE(CVzFontSet().SaveIbf(path, ui));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("ﾌｫﾝﾄﾌｧｲﾙを保存できません\nblank.ibf: ")));
    EXPECT_FALSE(QFileInfo::exists(path));
    // A sized set with glyphs still missing is written and read back as it was.
    CVzFontSet half;
    ASSERT_TRUE(half.SetSize(9, 5));
    ui.messages.clear();
    ASSERT_TRUE(half.SaveIbf(path, ui));
    CVzFontSet read = fullSet(3, 3, diagonal);
    ASSERT_TRUE(read.LoadIbf(path, ui));
    EXPECT_EQ(read.width(), 9);
    EXPECT_EQ(read.height(), 5);
    EXPECT_TRUE(read.Glyph(0).IsEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(BmpFont, FontWritePaintsOneCellPerCharacter) {
    CVzFontSets sets;
    // 2 x 3 glyphs: glyph g has a single ink dot at column g % 2, row g % 3.
    sets.SetSet(0, fullSet(2, 3, [](int g, int x, int y) { return x == g % 2 && y == g % 3; }));
    const QRgb marker = qRgb(255, 0, 0);
    auto paint = [&](const QString& text, qint32 back) {
        QImage image(16, 5, QImage::Format_RGB32);
        image.fill(marker);
        QPainter p(&image);
        sets.FontWrite(0, text, p, 1, 1, 0x00ff00 /* green */, back, 0, 1);
        p.end();
        return image;
    };
    // "-12.5": glyphs 10, 1, 2, 12, 5 in cells at x = 1, 4, 7, 10, 13, one dot apart.
    const QImage image = paint(QStringLiteral("-12.5"), 0xffffff);
    const int glyphs[] = {10, 1, 2, 12, 5};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 16; ++x) {
            QRgb want = marker;
            if (y >= 1 && y <= 3 && x >= 1 && x <= 14) {
                want = qRgb(255, 255, 255);
                const int cell = (x - 1) / 3, cx = (x - 1) % 3;
                const int g = glyphs[cell];
                if (cx < 2 && cx == g % 2 && y - 1 == g % 3) want = qRgb(0, 255, 0);
            }
            ASSERT_EQ(image.pixel(x, y), want) << x << "," << y;
        }
    // Without a background colour only the ink is painted; a non-numeric text nothing.
    const QImage bare = paint(QStringLiteral("-12.5"), -1);
    EXPECT_EQ(bare.pixel(1, 2), qRgb(0, 255, 0));  // "-" is glyph 10: column 0, row 1
    EXPECT_EQ(bare.pixel(1, 1), marker);
    QImage blank(16, 5, QImage::Format_RGB32);
    blank.fill(marker);
    EXPECT_EQ(paint(QStringLiteral("12a"), 0xffffff), blank);
    EXPECT_EQ(paint(QString(), 0xffffff), blank);
    // Full-width digits count as digits.
    EXPECT_NE(paint(QStringLiteral("１２"), 0xffffff), blank);
}
