// The virtual terminal and the gaiji font reader against damaged and oversized input:
// every answer is a result or a named problem, and what they keep stays bounded by what
// a terminal (or a font) can hold.
#include "transfer/TransferFixture.h"

#include "media/GaijiFont.h"
#include "sim/SimTerminal.h"
#include "transfer/VirtualTerminal.h"
#include "tools/Mutations.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace vizmo_test;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString bdfPath() { return QStringLiteral(VIZMO_TEST_DATA "/../transfer/gaiji_glyphs.bdf"); }

// A glyph record whose first row is `row` and whose other rows are blank.
QByteArray gaijiRecord(const QByteArray& code, const QByteArray& row) {
    QByteArray r = "STARTCHAR 0x" + code + "\r\nBITMAP\r\n" + row + "\r\n";
    for (int i = 1; i < 16; ++i) r += "0000\r\n";
    return r + "ENDCHAR\r\n";
}

// A whole upload as the transfer window sends it: script, gaiji, checks, maintenance.
QByteArray upload(const QByteArray& script) {
    return Framed("Ud") + "\r\nFS\r\nFpageerase\r\nFbiterase\r\n" + script + "Fs\r\nFG\r\nFgaijierase\r\n" +
           gaijiRecord("7F21", "0102") + gaijiRecord("8021", "8001") + "Fg\r\nFb\r\nFc\r\nFI,1,2,0,1,3,1,1\r\n" +
           Framed("Uc") + "\r\n";
}

// Lines that once crashed the served terminal or made it grow without end.
const std::vector<QByteArray> kTroublemakers = {
    "MS2147483648,,0,0,10,0", "MT2147483648,,4,'AB", "STARTCHAR 0x" + QByteArray(300, '7'),
    "MWS,Page,2147483648", "C99999999999,", "P2147483648,ff{", "FI," + QByteArray(1000, '9'),
};

} // namespace

TEST(VirtualTerminalMutation, DamagedUploadsAreAnsweredAndKeptWithinBounds) {
    for (int model : {4, 0}) {
        SCOPED_TRACE(model);
        const QByteArray script = readFile(QStringLiteral(VIZMO_TEST_DATA "/script_m%1.txt").arg(model == 0 ? 0 : 4));
        ASSERT_FALSE(script.isEmpty());
        const QByteArray original = model == 0 ? script : upload(script);
        const std::vector<QByteArray> variants = mutations::Variants(
            original, 4100 + std::uint64_t(model), 100, QByteArray("\x02\x03\r\n,{}F0P"), kTroublemakers);
        mutations::SplitMix chunks(99);
        for (size_t i = 0; i < variants.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "variant " << i);
            const QByteArray& bytes = variants[i];
            VirtualTerminal t(model);
            // The bytes come in pieces of any size, as a line delivers them.
            for (qsizetype at = 0; at < bytes.size();) {
                const qsizetype n = 1 + chunks.below(4096);
                t.Take(bytes.mid(at, n));
                t.LoadSaved();
                at += n;
            }
            t.Idle();
            ASSERT_LE(t.Script().size(), bytes.size());
            ASSERT_LE(t.Commands().size(), 1000);
            t.Receive("Fb\r\nFc\r\n");
            if (HasFailure()) break;
        }
    }
}

TEST(VirtualTerminalMutation, KeepsWhatATerminalKeepsAndDropsTheRest) {
    VirtualTerminal t(4);
    // Commands: the last thousand.
    QByteArray many;
    for (int i = 0; i < 1500; ++i) many += "Z" + QByteArray::number(i) + "\r\n";
    t.Receive(many);
    ASSERT_EQ(t.Commands().size(), 1000);
    EXPECT_EQ(t.Commands().first(), "Z500");
    EXPECT_EQ(t.Commands().last(), "Z1499");

    // A line longer than any script line is dropped; the lines around it are kept. A framed
    // "Ud" at the end of such a line still ends the data mode.
    t.Receive(Framed("Ud") + "\r\nFS\r\nFpageerase\r\nFbiterase\r\nP0,{\r\n");
    t.Receive(QByteArray(300000, '7'));
    t.Receive("7\r\n}\r\n");
    EXPECT_EQ(t.Script(), "P0,{\r\n}\r\n");
    t.Receive(QByteArray(300000, 'x') + Framed("Ud") + "\r\n");
    EXPECT_EQ(t.Receive("Fb\r\n").right(2), "H\r");  // a command again, not a script line

    // An upload far beyond the terminal's memory keeps no more than the memory holds.
    t.Receive("FS\r\nFpageerase\r\nFbiterase\r\nB1\r\n");
    const QByteArray row = QByteArray("ff,").repeated(15) + "ff,\r\n";
    const QByteArray block = row.repeated(4096);
    for (int i = 0; i < 9 * 1024 * 1024 / block.size(); ++i) t.Take(block);
    t.Receive("P0,{\r\n}\r\n");
    EXPECT_LE(t.Script().size(), 8 * 1024 * 1024 + 16);
    EXPECT_GT(t.Script().size(), 7 * 1024 * 1024);
    t.Receive(Framed("Ud") + "\r\n");  // back to commands without saving

    // Gaiji records of codes that are none are answered and not kept.
    t.Receive("FG\r\nFgaijierase\r\n");
    EXPECT_EQ(t.Receive(gaijiRecord(QByteArray(300, '7'), "0102") + gaijiRecord("12345", "0102")), "OK\rOK\r");
    EXPECT_EQ(t.Receive(gaijiRecord("7f21", "0102") + "Fg\r\nFc\r\n"), "OK\rGaiji Save End\r03H\r");
}

// A memory number beyond the integer range in an upload (it once ended the served
// terminal) is a line the terminal cannot read; the rest of the script runs.
TEST(VirtualTerminalMutation, AnUploadWithMemoryNumbersOutOfRangeLoads) {
    VirtualTerminal t(4);
    const QByteArray bad = readFile(QStringLiteral(VIZMO_TEST_DATA "/sim_bad_numbers.txt"));
    ASSERT_FALSE(bad.isEmpty());
    t.Receive(Framed("Ud") + "\r\nFS\r\nFpageerase\r\nFbiterase\r\n" + bad + "Fs\r\n");
    EXPECT_EQ(t.Uploads(), 1);
    EXPECT_EQ(t.Terminal().CurrentPage(), 1);
    EXPECT_TRUE(t.Terminal().Errors().join(u'\n').contains(QStringLiteral("line 2: MS2147483648")));
}

TEST(GaijiFontMutation, DamagedFontsLoadWithTheirProblemsNamed) {
    const QByteArray original = readFile(bdfPath());
    ASSERT_FALSE(original.isEmpty());
    const std::vector<QByteArray> variants = mutations::Variants(
        original, 5150, 120, QByteArray("\n 0-9FX"),
        {"BBX 2000000000 1 0 0", "BBX 2147483647 2147483647 2147483647 2147483647", "FONTBOUNDINGBOX 2147483647 16 0 -2",
         "ENCODING 2147483648", "ENCODING -1", "FONT_ASCENT -2147483648", "BITMAP"});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("damaged.bdf"));
    for (size_t i = 0; i < variants.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "variant " << i);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(variants[i]);
        f.close();
        GaijiFont font;
        ASSERT_TRUE(font.Load(path));
        if (!font.Problem().isEmpty()) {
            EXPECT_TRUE(font.Problem().startsWith(path)) << font.Problem().toStdString();
        }
        QImage cell(16, 16, QImage::Format_Mono);
        for (char32_t c = 0xE000; c <= 0xE0BB; ++c) {
            cell.fill(0);
            font.Draw(c, cell);
        }
        if (HasFailure()) break;
    }
}

TEST(GaijiFontMutation, AFifoIsNoFont) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("gaiji.bdf"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    GaijiFont font;
    ASSERT_TRUE(font.Load(fifo));  // returns at once rather than waiting for a writer
    EXPECT_TRUE(font.Problem().startsWith(fifo)) << font.Problem().toStdString();
    EXPECT_EQ(font.GlyphCount(), 0);
}
