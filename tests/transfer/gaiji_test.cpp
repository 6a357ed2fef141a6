// User-defined characters: code conversion, records, glyphs from a BDF file, the
// checksum with its log, and the gaiji file.

#include "core/ScriptOut.h"
#include "media/GAIJI.h"
#include "media/GaijiFont.h"
#include "transfer/TransferFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString Record(const QString& jis, const QStringList& rows) {
    QString r = QStringLiteral("STARTCHAR 0x") + jis + CrLf + QStringLiteral("BITMAP") + CrLf;
    for (const QString& row : rows) r += row + CrLf;
    return r + QStringLiteral("ENDCHAR") + CrLf;
}

QStringList Rows(std::initializer_list<std::pair<int, const char*>> runs) {
    QStringList rows;
    for (const auto& run : runs)
        for (int i = 0; i < run.first; ++i) rows << QLatin1String(run.second);
    return rows;
}

// Glyphs from the hand-drawn BDF file beside this test; the default (missing) file
// when a test does not ask for it.
class Gaiji : public ::testing::Test {
protected:
    void SetUp() override { GAIJI::SetFontPath(QString()); }
    void TearDown() override { GAIJI::SetFontPath(QString()); }
    static QString FixtureFont() {
        return QStringLiteral(VIZMO_TEST_DATA "/../transfer/gaiji_glyphs.bdf");
    }
};

} // namespace

TEST_F(Gaiji, SjisToJis) {
    const std::pair<const char*, const char*> cases[] = {
        {"F040", "7F21"}, {"F07E", "7F5F"}, {"F080", "7F60"}, {"F09E", "7F7E"}, {"F09F", "8021"},
        {"F0FC", "807E"}, {"889F", "3021"}, {"8140", "2121"}, {"41", "41"},     {"0041", "0041"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GAIJI::SjisToJis(QLatin1String(c.first)), QLatin1String(c.second)) << c.first;
}

TEST_F(Gaiji, CodesSkipF07F) {
    const QList<int> codes = GAIJI::Codes();
    ASSERT_EQ(codes.size(), 188);
    EXPECT_EQ(codes.first(), 0xF040);
    EXPECT_EQ(codes.last(), 0xF0FC);
    EXPECT_FALSE(codes.contains(0xF07F));
}

// Without a glyph file every glyph is blank: sixteen rows of 0000 and a checksum of 0.
TEST_F(Gaiji, MissingFontGivesBlankGlyphs) {
    EXPECT_TRUE(GAIJI::DefaultFontPath().endsWith(QStringLiteral("/gaiji.bdf")));
    EXPECT_FALSE(GAIJI::FontFound());
    const QStringList blank = Rows({{16, "0000"}});
    EXPECT_EQ(GAIJI::GaijiRecord(0xF040), Record(QStringLiteral("7F21"), blank));
    EXPECT_EQ(GAIJI::GaijiRecord(0xF09E), Record(QStringLiteral("7F7E"), blank));
    EXPECT_EQ(GAIJI::GaijiRecord(0xF09F), Record(QStringLiteral("8021"), blank));
    EXPECT_EQ(GAIJI::GaijiRecord(0xF0FC), Record(QStringLiteral("807E"), blank));
    EXPECT_EQ(GAIJI::GaijiChecksum(), 0);
}

TEST_F(Gaiji, GlyphsFromTheBdfFile) {
    GAIJI::SetFontPath(FixtureFont());
    ASSERT_TRUE(GAIJI::FontFound());
    // The broken glyph is skipped and named; the others are drawn.
    EXPECT_TRUE(GAIJI::FontProblem().contains(QStringLiteral("gaiji_glyphs.bdf:"))) << GAIJI::FontProblem().toStdString();

    // A full box.
    EXPECT_EQ(GAIJI::GaijiRecord(0xF040), Record(QStringLiteral("7F21"), Rows({{1, "ffff"}, {14, "8001"}, {1, "ffff"}})));
    // One dot at the top left (BBX 1 1 0 13: its top is the ascent above the baseline).
    EXPECT_EQ(GAIJI::GaijiRecord(0xF041), Record(QStringLiteral("7F22"), Rows({{1, "8000"}, {15, "0000"}})));
    GAIJI::GlyphBytes bytes{};
    GAIJI::GaijiGlyphBytes(0xF041, bytes);
    EXPECT_EQ(bytes[0][0], 0x80);
    EXPECT_EQ(bytes[0][1], 0x00);
    // The bad glyph stays blank.
    EXPECT_EQ(GAIJI::GaijiRecord(0xF042), Record(QStringLiteral("7F23"), Rows({{16, "0000"}})));
    // F080 is U+E03F (CP932 has no F07F): an 8 x 8 block placed by its offsets.
    EXPECT_EQ(GAIJI::GaijiRecord(0xF080), Record(QStringLiteral("7F60"), Rows({{4, "0000"}, {8, "0ff0"}, {4, "0000"}})));
    EXPECT_EQ(GAIJI::GaijiRecord(0xF081), Record(QStringLiteral("7F61"), Rows({{15, "0000"}, {1, "0001"}})));
    // 20 dots wide starting two dots left of the cell: clipped to the cell.
    EXPECT_EQ(GAIJI::GaijiRecord(0xF0FC), Record(QStringLiteral("807E"), Rows({{1, "ffff"}, {15, "0000"}})));

    const QImage cell = GAIJI::RenderGlyph(0xF041);
    EXPECT_EQ(cell.format(), QImage::Format_Mono);
    EXPECT_EQ(cell.size(), QSize(16, 16));
    EXPECT_EQ(cell.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(cell.pixel(1, 0), qRgb(255, 255, 255));
}

// The checksum is the XOR of the glyph bytes (80 from F041, 01 from F081); the log has
// one line per address of the 65536-byte image, glyphs from address 2049 on.
TEST_F(Gaiji, ChecksumAndItsLog) {
    GAIJI::SetFontPath(FixtureFont());
    EXPECT_EQ(GAIJI::GaijiChecksum() & 0xFF, 0x81);
    QFile log(GAIJI::GaijiLogPath());
    EXPECT_TRUE(GAIJI::GaijiLogPath().endsWith(QStringLiteral("/gaijilog.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 65537);  // the last line end leaves an empty piece
    EXPECT_EQ(lines[0], "0 ff\r");
    EXPECT_EQ(lines[2048], "2048 ff\r");
    EXPECT_EQ(lines[2049], "2049 ff\r");  // F040 row 0, left
    EXPECT_EQ(lines[2051], "2051 80\r");  // F040 row 1, left
    EXPECT_EQ(lines[2052], "2052 01\r");
    EXPECT_EQ(lines[2049 + 32], "2081 80\r");  // F041 row 0
    EXPECT_EQ(lines[2049 + 6016], "8065 ff\r");
    EXPECT_EQ(lines[65535], "65535 ff\r");
}

// The gaiji file: 188 records one after the other, every JIS code once, none for F07F.
TEST_F(Gaiji, GaijiFileHoldsThe188Records) {
    GAIJI::SetFontPath(FixtureFont());
    BufferScriptOut out;
    GAIJI::WriteGaijiFile(out);
    QString expected;
    for (int code : GAIJI::Codes()) expected += GAIJI::GaijiRecord(code);
    EXPECT_EQ(out.text(), expected);
    QSet<QString> jis;
    for (const QString& line : out.text().split(CrLf))
        if (line.startsWith(QStringLiteral("STARTCHAR"))) jis.insert(line);
    EXPECT_EQ(jis.size(), 188);
    EXPECT_EQ(out.bytes().size(), 188 * (18 + 8 + 16 * 6 + 9));
}

// A glyph file with a header or a glyph box out of all reason: the box is refused as a
// glyph's BBX is (the glyph skipped, or the font's defaults kept), and the problem is
// named. Nothing is allocated for the absurd size and nothing is read past a row; the
// well-formed glyph after it is drawn as ever.
TEST_F(Gaiji, AbsurdBoxesAreRefused) {
    struct Case {
        const char* name;
        const char* header;  // lines before the glyphs
        const char* glyph;   // the lines of U+E000 between ENCODING and ENDCHAR
        const char* problem;
        int ink;  // dots of U+E000 in its cell
    };
    // Without a usable FONTBOUNDINGBOX the defaults hold: 16 x 16, offsets 0 and -2,
    // ascent 14; one row of eight dots then lands on row 15.
    const Case cases[] = {
        {"HugeBoundingBox", "FONTBOUNDINGBOX 2147483647 2147483647 0 0", "BITMAP\nFF", "FONTBOUNDINGBOX", 8},
        {"WideBoundingBox", "FONTBOUNDINGBOX 40000000 16 0 -2", "BITMAP\nFF", "FONTBOUNDINGBOX", 8},
        {"BoundingBoxOffset", "FONTBOUNDINGBOX 16 16 0 -2147483648", "BITMAP\nFF", "FONTBOUNDINGBOX", 8},
        {"NegativeBoundingBox", "FONTBOUNDINGBOX -16 16 0 -2", "BITMAP\nFF", "FONTBOUNDINGBOX", 8},
        {"HugeAscent", "FONT_ASCENT 2147483647", "BBX 8 1 0 0\nBITMAP\nFF", "FONT_ASCENT", 8},
        {"BbxAfterBitmap", "", "BBX 8 1 0 0\nBITMAP\nFF\nBBX 200 1 0 0", "glyph skipped", 0},
        {"SecondBitmap", "", "BBX 8 1 0 0\nBITMAP\nFF\nBITMAP\nFF", "glyph skipped", 0},
        {"HugeXOffset", "", "BBX 8 1 2147483647 0\nBITMAP\nFF", "glyph skipped", 0},
        {"HugeYOffset", "", "BBX 8 1 0 -2147483648\nBITMAP\nFF", "glyph skipped", 0},
        {"HugeBbx", "", "BBX 100000 1 0 0\nBITMAP\nFF", "glyph skipped", 0},
        // A refused box must not size the rows of the bitmap that follows it.
        {"GiantBbxWidth", "", "BBX 2000000000 1 0 0\nBITMAP\nFF", "glyph skipped", 0},
        {"LargestBbxWidth", "", "BBX 2147483647 2147483647 0 0\nBITMAP\nFF\nFF", "glyph skipped", 0},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name) + QStringLiteral(".bdf"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("STARTFONT 2.1\nFONT test\nSIZE 16 75 75\n") + c.header +
                   "\nCHARS 2\nSTARTCHAR bad\nENCODING 57344\n" + c.glyph +
                   "\nENDCHAR\nSTARTCHAR good\nENCODING 57345\nBBX 2 1 0 13\nBITMAP\nC0\nENDCHAR\nENDFONT\n");
        file.close();

        GaijiFont font;
        ASSERT_TRUE(font.Load(path));
        EXPECT_TRUE(font.Problem().contains(QLatin1String(c.problem))) << font.Problem().toStdString();
        QImage cell(16, 16, QImage::Format_Mono);
        cell.fill(0);
        font.Draw(0xE000, cell);
        int ink = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ink += cell.pixelIndex(x, y);
        EXPECT_EQ(ink, c.ink);
        // The good glyph: two dots at the top left.
        cell.fill(0);
        font.Draw(0xE001, cell);
        EXPECT_EQ(cell.pixelIndex(0, 0), 1);
        EXPECT_EQ(cell.pixelIndex(1, 0), 1);
        EXPECT_EQ(cell.pixelIndex(2, 0), 0);
        EXPECT_EQ(cell.pixelIndex(0, 1), 0);
    }
}
