// vizmo-cli run as a separate process: each subcommand's success and its failure and
// usage exits.
#include "CliRun.h"

#include "core/CVzDoc.h"
#include "core/VzGlobals.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

using clitest::cli;
using clitest::CliRun;
using clitest::dataPath;

// Empty on any failure to open, so a missing file compares equal to an empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT in a helper returns only from the helper, so a failed open skips the write but does not
// end the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Red is in the low byte, green next and blue above, as rgb below reads it.
constexpr qint32 kWhite = 252 + 256 * 252 + 65536 * 255;  // the page and box fill of the fixture

// For example, kWhite becomes qRgb(252, 252, 255).
QRgb rgb(qint32 c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A project whose page 1 is cut short at line 4 (its page line has a bad page number).
const QByteArray kBroken = "RECT\r\n1,1,5,5,0,0,False,\r\nPAGE\r\n999,0,x,False\r\nDATAEND\r\n";

} // namespace

// Each case is a usage error: no subcommand, an unknown one, or too few or too many arguments.
// Each exits 2 with the usage text on stderr.
TEST(Cli, UsageErrors) {
    for (const QStringList& args : {QStringList{}, QStringList{"frobnicate"}, QStringList{"resave", "a.evz"},
                                    QStringList{"info"}, QStringList{"info", "a.evz", "b.evz"},
                                    QStringList{"render", "a.evz", "1"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun r = cli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: vizmo-cli"))) << r.err.toStdString();
    }
}

// Loading and saving a project unchanged reproduces the file byte for byte.
TEST(Cli, ResaveWritesTheSameBytes) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.evz"));
    const CliRun r = cli({"resave", dataPath("boxes_project.evz"), out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(fileBytes(out), fileBytes(dataPath("boxes_project.evz")));
}

TEST(Cli, ResaveFailures) {
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.evz"));
    writeFile(broken, kBroken);
    const QString out = dir.filePath(QStringLiteral("out.evz"));

    // The message carries the path and the line of the bad page line, 4, and the exit is 1, not
    // the usage code.
    CliRun r = cli({"resave", broken, out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(broken + QStringLiteral(":4: page number out of range"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out)) << "nothing is written from a file that did not load";

    const QString missing = dir.filePath(QStringLiteral("missing.evz"));
    // A missing input names its path.
    r = cli({"resave", missing, out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(missing)) << r.err.toStdString();

    // An output folder that does not exist also fails with exit 1 and names the output path.
    const QString badOut = dir.filePath(QStringLiteral("no/such/folder/out.evz"));
    r = cli({"resave", dataPath("boxes_project.evz"), badOut});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(badOut)) << r.err.toStdString();
}

TEST(Cli, InfoPrintsOneJsonObject) {
    const CliRun r = cli({"info", dataPath("boxes_project.evz")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(r.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    const QJsonObject info = json.object();
    // The fixture is for model code 4 on a 320 by 240 page.
    EXPECT_EQ(info.value("modelCode").toInt(), 4);
    EXPECT_EQ(info.value("pageWidth").toInt(), 320);
    EXPECT_EQ(info.value("pageHeight").toInt(), 240);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QJsonArray pages = info.value("pages").toArray();
    // Pages are listed by their own numbers, here 1 and 3, not by position.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].toObject().value("number").toInt(), 1);
    EXPECT_EQ(pages[0].toObject().value("title").toString(), QStringLiteral("メイン画面"));
    // Objects are counted per type keyword.
    EXPECT_EQ(pages[0].toObject().value("objects").toObject(),
              (QJsonObject{{"RECT", 1}, {"ROUNDRECT", 1}, {"ELLIPSE", 1}}));
    EXPECT_EQ(pages[1].toObject().value("number").toInt(), 3);
    EXPECT_EQ(pages[1].toObject().value("title").toString(), QStringLiteral("ページ３ 設定"));
    EXPECT_EQ(pages[1].toObject().value("objects").toObject(),
              (QJsonObject{{"3DRECT", 1}, {"EMBOSSRECT", 1}, {"RECT", 1}}));

    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.evz"));
    writeFile(broken, kBroken);
    // On a load failure info prints no JSON at all, and stderr gives the path and the line.
    const CliRun bad = cli({"info", broken});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_TRUE(bad.err.contains(broken + QStringLiteral(":4:"))) << bad.err.toStdString();
}

TEST(Cli, RenderPageImage) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("page1.png"));
    const CliRun r = cli({"render", dataPath("boxes_project.evz"), "1", png});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // Without --zoom or --grid the image is the page itself, with no frame, one image dot per page
    // dot.
    EXPECT_EQ(image.size(), QSize(320, 240));
    // The box at (10, 20), 100 x 50: black outline, light fill, on the light page.
    EXPECT_EQ(image.pixel(10, 20), qRgb(0, 0, 0));
    // The box covers 10..109 by 20..69: (109, 69) is its last outline dot and (110, 70) lies just
    // outside.
    EXPECT_EQ(image.pixel(109, 69), qRgb(0, 0, 0));
    // The left edge halfway down; (50, 40) is inside the box, so it shows the fill colour.
    EXPECT_EQ(image.pixel(10, 45), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 40), rgb(kWhite));
    EXPECT_EQ(image.pixel(5, 5), rgb(kWhite));
    EXPECT_EQ(image.pixel(110, 70), rgb(kWhite));

    // Dot for dot what the document draws in this process.
    ResetVzGlobals();
    CVzDoc doc;
    doc.LoadevzFile(dataPath("boxes_project.evz"));
    // Both images are converted to RGB32 so that only the dots are compared, not the image
    // formats.
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), doc.PageImage(1).convertToFormat(QImage::Format_RGB32));
}

TEST(Cli, RenderCanvasViewWithZoomAndGrid) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("canvas.png"));
    const CliRun r = cli({"render", dataPath("boxes_project.evz"), "1", png, "--zoom", "200", "--grid"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(png);
    // A 5-dot frame on each side at 200 % puts page (x, y) at image (10 + 2x, 10 + 2y): page (0,
    // 0) at (10, 10), (5, 10) at (20, 30), (10, 20) at (30, 50) and (320, 0) at (650, 10).
    ASSERT_EQ(image.size(), QSize(660, 500));  // (320 + 10) x (240 + 10), twice
    EXPECT_EQ(image.pixel(0, 0), qRgb(128, 128, 128));      // frame
    EXPECT_EQ(image.pixel(659, 499), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(10, 10), qRgb(170, 170, 170));    // grid dot at page (0, 0)
    // At 200 % one page dot is two image dots, so (11, 11) is still page (0, 0).
    EXPECT_EQ(image.pixel(11, 11), qRgb(170, 170, 170));
    // Page (1, 1) has no grid dot, so it shows the page colour.
    EXPECT_EQ(image.pixel(12, 12), rgb(kWhite));            // page (1, 1)
    EXPECT_EQ(image.pixel(20, 30), qRgb(170, 170, 170));    // grid dot at page (5, 10)
    EXPECT_EQ(image.pixel(30, 50), qRgb(0, 0, 0));          // box corner at page (10, 20)
    // Page x = 320 is one past the last page column, so its grid dot falls on the frame.
    EXPECT_EQ(image.pixel(650, 10), qRgb(170, 170, 170));   // grid dot at page (320, 0), on the frame

    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    ASSERT_EQ(cli({"render", dataPath("boxes_project.evz"), "1", plain, "--zoom", "50"}).exitCode, 0);
    const QImage half(plain);
    // At 50 % the framed 330 by 250 halves to 165 by 125, and the frame still starts at (0, 0).
    EXPECT_EQ(half.size(), QSize(165, 125));
    EXPECT_EQ(half.pixel(0, 0), qRgb(128, 128, 128));
}

TEST(Cli, RenderFailures) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("x.png"));
    const QString project = dataPath("boxes_project.evz");
    struct Case {
        QStringList args;
        int exitCode;
        QString inMessage;
    };
    // Exit 1 is for what fails at run time: a page the project lacks, a missing input, an output
    // folder that does not exist. Exit 2 is for bad arguments: page 0, page 256 or a page that is
    // not a number, a zoom of 150 or with no value, an unknown option.
    const Case cases[] = {
        {{"render", project, "2", png}, 1, project + QStringLiteral(": page 2 does not exist")},
        {{"render", project, "0", png}, 2, QStringLiteral("page number")},
        {{"render", project, "256", png}, 2, QStringLiteral("page number")},
        {{"render", project, "one", png}, 2, QStringLiteral("page number")},
        {{"render", project, "1", png, "--zoom", "150"}, 2, QStringLiteral("--zoom")},
        {{"render", project, "1", png, "--zoom"}, 2, QStringLiteral("--zoom")},
        {{"render", project, "1", png, "--sharp"}, 2, QStringLiteral("--sharp")},
        {{"render", dir.filePath(QStringLiteral("missing.evz")), "1", png}, 1, QStringLiteral("missing.evz")},
        {{"render", project, "1", dir.filePath(QStringLiteral("no/folder/x.png"))}, 1, QStringLiteral("no/folder/x.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(c.inMessage)) << r.err.toStdString();
    }
    // No case, the usage ones included, leaves the image behind.
    EXPECT_FALSE(QFile::exists(png));
}

TEST(Cli, ScriptWritesTheFileExport) {
    QTemporaryDir dir;
    // Model codes 0, 2 and 4 each have a project and its expected script in the test data.
    for (int model : {0, 2, 4}) {
        SCOPED_TRACE(model);
        const QString out = dir.filePath(QStringLiteral("s%1.txt").arg(model));
        const QString in = QStringLiteral(VIZMO_TEST_DATA "/script_m%1.evz").arg(model);
        const CliRun r = cli({"script", in, out});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(fileBytes(out), fileBytes(QStringLiteral(VIZMO_TEST_DATA "/script_m%1.txt").arg(model)));
    }
    // Macro messages go to stderr and the script is still written.
    const QString macro = dir.filePath(QStringLiteral("macro.evz"));
    QByteArray project = fileBytes(QStringLiteral(VIZMO_TEST_DATA "/script_m3.evz"));
    // The changed macro text makes a value out of range: the message goes to stderr, but the run
    // still exits 0.
    project.replace("LDV 5 1000:", "LDV 500 1:");
    writeFile(macro, project);
    const CliRun r = cli({"script", macro, dir.filePath(QStringLiteral("m.txt"))});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ERROR value範囲オーバー"))) << r.err.toStdString();
}

// The graphs, the meter, the clock and the KSV730 switch pass through resave, script and
// render: a KSV850 project writes the graph and meter commands and nothing for the clock,
// a KSV740 one the meter and the clock line, a KSV730 one the switch's touch key.
TEST(Cli, GraphsMeterClockAndTheKsv730SwitchPassThrough) {
    QTemporaryDir dir;
    // The literals are split after each \x15 so that a following digit is not read as part of the
    // hex escape. BARGRAF and SW730 use commas; BAR_METER and CLOCK_CALENDAR use 0x15 separators.
    const QByteArray objects =
        "BARGRAF\r\n10,20,4,20,15,50,5,64512,-1,G1,False,\r\n"
        "BAR_METER\r\n100\x15" "150\x15" "100\x15" "20\x15" "0\x15" "5635180\x15" "5598460\x15" "2\x15"
        "False\x15M1\x15" "False\x15-1\x15-1\x15" "0\x15" "500\x15-100\x15" "0\x15\r\n"
        "CLOCK_CALENDAR\r\n12\x15" "34\x15" "252\x15-1\x15" "0\x15" "0\x15" "1\x15" "3\x15" "0\x15" "False\x15\r\n"
        "SW730\r\n5,5,20,10,\r\n"
        "PAGE\r\n1,16776444,x,False\r\nDATAEND\r\n";
    struct Case {
        int model;
        std::vector<QByteArray> present, absent;
    };
    // Per model: lines that must appear in the script and lines that must not.
    const Case cases[] = {
        {4, {"\r\nGY\r\nGL,10,20,70,69\r\nGD,4\r\nGW,15\r\n", "\r\nGM,MG5\r\nGE\r\n",
             "\r\nES\r\nEL,101,151,198,168\r\nEM,MS002,-100,500\r\nET,0\r\n"},
         {"\r\nJT,", "\r\nT000,"}},
        {2, {"\r\nEM,MS002,-100,500\r\n", "\r\nJT,4,0,"}, {"\r\nGY\r\n", "\r\nT000,"}},
        {0, {"\r\nT000,5,5,24,14,1\r\n"}, {"\r\nGY\r\n", "\r\nES\r\n", "\r\nJT,"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const QString in = dir.filePath(QStringLiteral("m%1.evz").arg(c.model));
        // The model goes in a KSV_TYPE header ahead of the objects.
        writeFile(in, "KSV_TYPE\r\n " + QByteArray::number(c.model) + " \r\n" + objects);
        const QString once = dir.filePath(QStringLiteral("once%1.evz").arg(c.model));
        const QString twice = dir.filePath(QStringLiteral("twice%1.evz").arg(c.model));
        // Resaving the resaved file must give the same bytes: the first resave settles the form
        // and later ones keep it.
        ASSERT_EQ(cli({"resave", in, once}).exitCode, 0);
        const CliRun again = cli({"resave", once, twice});
        ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_EQ(fileBytes(twice), fileBytes(once));

        const QString txt = dir.filePath(QStringLiteral("m%1.txt").arg(c.model));
        const CliRun script = cli({"script", once, txt});
        ASSERT_EQ(script.exitCode, 0) << script.err.toStdString();
        const QByteArray bytes = fileBytes(txt);
        // The searched bytes include the CR LF around a line, so partial matches do not count.
        for (const QByteArray& line : c.present) EXPECT_TRUE(bytes.contains(line)) << line.toStdString() << bytes.toStdString();
        for (const QByteArray& line : c.absent) EXPECT_FALSE(bytes.contains(line)) << line.toStdString();
    }

    // The meter is drawn 70 % full from the left: bar colour at its left, the empty part's
    // colour at its right, both inside the black frame.
    const QString png = dir.filePath(QStringLiteral("page.png"));
    // Rendered from the model 4 resave, which holds the meter.
    const CliRun render = cli({"render", dir.filePath(QStringLiteral("once4.evz")), "1", png});
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    const QImage image(png);
    // x = 100 is the meter's left edge, its black frame.
    EXPECT_EQ(image.pixel(100, 160), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(110, 160), image.pixel(190, 160));
    // Two dots in the filled part match each other; (185, 155) and (190, 160) both lie in the
    // empty part.
    EXPECT_EQ(image.pixel(110, 160), image.pixel(160, 160));
    EXPECT_EQ(image.pixel(190, 160), image.pixel(185, 155));
}

// The bitmap blocks go ahead of the frame with --bitmaps and are left out without it.
TEST(Cli, ScriptCarriesThePicturesWhenAsked) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("pictures.txt"));
    const QByteArray expected = fileBytes(QStringLiteral(VIZMO_TEST_DATA "/pictures_m4.txt"));
    ASSERT_FALSE(expected.isEmpty());
    CliRun r = cli({"script", dataPath("pictures_project.evz"), out, "--bitmaps"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(fileBytes(out), expected);
    r = cli({"script", dataPath("pictures_project.evz"), out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Without --bitmaps the script is the expected file from the first P0,{ line on, so everything
    // before that line is the bitmap blocks.
    EXPECT_EQ(fileBytes(out), expected.mid(expected.indexOf("P0,{\r\n")));
}

TEST(Cli, ScriptFailures) {
    QTemporaryDir dir;
    // A missing output path and a missing input path are usage errors, exit 2.
    EXPECT_EQ(cli({"script", dataPath("boxes_project.evz")}).exitCode, 2);
    EXPECT_EQ(cli({"script", "--bitmaps"}).exitCode, 2);
    // A missing input or an output folder that does not exist exits 1.
    const CliRun missing = cli({"script", dir.filePath(QStringLiteral("none.evz")), dir.filePath(QStringLiteral("o.txt"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("none.evz"))) << missing.err.toStdString();
    const CliRun badOut = cli({"script", dataPath("boxes_project.evz"), dir.filePath(QStringLiteral("x/y/o.txt"))});
    EXPECT_EQ(badOut.exitCode, 1);
}
