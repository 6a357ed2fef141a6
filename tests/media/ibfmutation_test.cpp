// Damaged ".ibf" font files: each is read whole or refused with one message naming the
// file, leaving the set as it was; what is read saves a file that reads back the same.
#include "core/EvzTestSupport.h"
#include "media/CVzFontSet.h"
#include "tools/Mutations.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Thin wrappers over the mutations helpers, so the test body reads as plain file reads and writes.
QByteArray readAll(const QString& path) { return mutations::ReadFile(path); }

void writeAll(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(mutations::WriteFile(path, bytes)); }

// A 10 x 7 set with nine of its glyphs drawn.
CVzFontSet halfSet() {
    // Glyphs 0 to 8 get stripes: a pixel is black where (x + y + g) % 3 is 0, so glyph 0 is black
    // at (0,0) and glyph 1 at (2,0). The shift by g makes neighbouring glyphs differ, and glyphs
    // from 9 on stay as a new set has them.
    CVzFontSet set;
    EXPECT_TRUE(set.SetSize(10, 7));
    for (int g = 0; g < 9; ++g) {
        QImage image(10, 7, QImage::Format_RGB32);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 10; ++x) image.setPixel(x, y, (x + y + g) % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        EXPECT_TRUE(set.SetImage(g, image));
    }
    return set;
}

} // namespace

TEST(IbfMutation, DamagedFontFilesReadWholeOrAreRefusedByName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    evztest::ScriptedUi ui;
    const CVzFontSet set = halfSet();
    const QString original = dir.filePath(QStringLiteral("font.ibf"));
    // The saved file is the undamaged source that every variant is built from.
    ASSERT_TRUE(set.SaveIbf(original, ui));
    const QString damaged = dir.filePath(QStringLiteral("damaged.ibf"));
    const QString again = dir.filePath(QStringLiteral("again.ibf"));
    // The token list mixes section keywords with extreme numerals, such as 2147483648, one above
    // the largest 32-bit int.
    const std::vector<QByteArray> variants =
        mutations::Variants(readAll(original), 7070, 180, QByteArray(" ,\r\n-019"),
                            {"FONTWIDTH", "FONTSIZE", " 2147483648 ", " 0 ", "-1 ", " 1e308 ", " 255 ,256 ,", "FONT_END"});
    int refused = 0;
    for (size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "variant " << i);
        writeAll(damaged, variants[i]);
        // Cleared for each variant so that the one-message check counts only this load.
        ui.messages.clear();
        // A fresh copy of the drawn set each time, so a refused load can be checked to leave the
        // width of 10 and the drawn glyph 3 as they were.
        CVzFontSet target = set;
        if (!target.LoadIbf(damaged, ui)) {
            ++refused;
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("damaged.ibf"))) << ui.messages[0].toStdString();
            EXPECT_EQ(target.width(), 10);
            EXPECT_EQ(target.Glyph(3).bits(), set.Glyph(3).bits());
            continue;
        }
        // An accepted file must load without any message.
        ASSERT_TRUE(ui.messages.isEmpty());
        if (i % 3 != 0) continue;  // writing is the slow part: every third is written back
        // What was read is written and read back unchanged.
        ASSERT_TRUE(target.SaveIbf(again, ui)) << ui.messages.value(0).toStdString();
        CVzFontSet back;
        ASSERT_TRUE(back.LoadIbf(again, ui)) << ui.messages.value(0).toStdString();
        EXPECT_EQ(back.width(), target.width());
        EXPECT_EQ(back.height(), target.height());
        // Every slot up to CVzFontSet::Glyphs is compared, not only the nine that were drawn.
        for (int g = 0; g < CVzFontSet::Glyphs; ++g) ASSERT_EQ(back.Glyph(g).bits(), target.Glyph(g).bits()) << g;
    }
    // Both outcomes must occur at least once; otherwise the loop has tested only one branch.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, int(variants.size()));
}

// Neither a FIFO nor /dev/zero is a regular file, and /dev/zero never reaches end of file. Each
// must be refused with one message that names it: "pipe.ibf" or "zero".
TEST(IbfMutation, APipeOrADeviceIsNoFontFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.ibf"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    evztest::ScriptedUi ui;
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        ui.messages.clear();
        CVzFontSet target;
        EXPECT_FALSE(target.LoadIbf(path, ui));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].contains(QFileInfo(path).fileName())) << ui.messages[0].toStdString();
    }
}
