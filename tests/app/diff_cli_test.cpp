// vizmo-cli diff and dump as separate processes: exit codes, the report as text and as
// JSON, the marked pages, and dump as a textconv driver.
#include "CliRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using clitest::cli;
using clitest::CliRun;
using clitest::dataPath;

// Fixture for every test below: `base` is the shared boxes project, and `moved` is a copy of it
// written into the temporary directory, so each test compares two projects whose only difference
// is one box's position.
class DiffCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The boxes fixture with its first box moved from (10,20) to (40,30).
        QFile f(dataPath("boxes_project.evz"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        // The pattern must occur exactly once, so that the replacement below moves one box and no
        // other object; with no match, `moved` would equal `base`.
        ASSERT_EQ(bytes.count("RECT\r\n10,20,100,50,"), 1);
        bytes.replace("RECT\r\n10,20,100,50,", "RECT\r\n40,30,100,50,");
        moved = dir.filePath(QStringLiteral("moved.evz"));
        QFile out(moved);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // Owns `moved`, the resaved file and the PNG folder; all are deleted when the fixture ends.
    QTemporaryDir dir;
    QString moved;
    const QString base = dataPath("boxes_project.evz");
};

} // namespace

TEST_F(DiffCli, ExitCodesAndReport) {
    // A project diffed against itself exits 0 and prints nothing on either stream.
    CliRun r = cli({"diff", base, base});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    // Saved again by the program, the project is still the same.
    const QString resaved = dir.filePath(QStringLiteral("resaved.evz"));
    // A round trip through `resave` must keep the project equal, so `diff` of the original against
    // the resaved copy also exits 0.
    ASSERT_EQ(cli({"resave", dataPath("widgets_project.evz"), resaved}).exitCode, 0);
    EXPECT_EQ(cli({"diff", dataPath("widgets_project.evz"), resaved}).exitCode, 0);

    // A real change exits 1, and the report names the page, the object kind, its old position and
    // the changed field.
    r = cli({"diff", base, moved});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("page 1: RECT (10,20) moved: position (10,20) → (40,30)\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    // Usage and input errors exit 2 with a message: a missing second file argument, an unknown
    // option, and a path that does not exist.
    for (const QStringList& args : {QStringList{"diff", base}, QStringList{"diff", base, moved, "--frob"},
                                    QStringList{"diff", base, dir.filePath(QStringLiteral("missing.evz"))}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        r = cli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_FALSE(r.err.isEmpty());
    }
}

TEST_F(DiffCli, JsonAndMarkedPages) {
    const QString pngs = dir.filePath(QStringLiteral("pages"));
    const CliRun r = cli({"diff", base, moved, "--json", "--png", pngs});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    // The default of true makes a missing "same" key fail this check as well.
    EXPECT_FALSE(o.value(QStringLiteral("same")).toBool(true));
    const QJsonArray changes = o.value(QStringLiteral("changes")).toArray();
    ASSERT_EQ(changes.size(), 1);
    const QJsonObject c = changes[0].toObject();
    EXPECT_EQ(c.value(QStringLiteral("scope")).toString(), QStringLiteral("object"));
    EXPECT_EQ(c.value(QStringLiteral("change")).toString(), QStringLiteral("moved"));
    EXPECT_EQ(c.value(QStringLiteral("page")).toInt(), 1);
    EXPECT_EQ(c.value(QStringLiteral("kind")).toString(), QStringLiteral("RECT"));
    // The before and after arrays keep width and height (100, 50) and change only left and top.
    EXPECT_EQ(c.value(QStringLiteral("before")).toArray(), QJsonArray({10, 20, 100, 50}));
    EXPECT_EQ(c.value(QStringLiteral("after")).toArray(), QJsonArray({40, 30, 100, 50}));
    const QJsonObject field = c.value(QStringLiteral("fields")).toArray().at(0).toObject();
    EXPECT_EQ(field.value(QStringLiteral("field")).toString(), QStringLiteral("position"));
    EXPECT_EQ(field.value(QStringLiteral("old")).toString(), QStringLiteral("(10,20)"));
    EXPECT_EQ(field.value(QStringLiteral("new")).toString(), QStringLiteral("(40,30)"));

    // One picture, of the changed page, with both outlines.
    EXPECT_EQ(QDir(pngs).entryList(QDir::Files), QStringList{QStringLiteral("page1.png")});
    const QImage page(QDir(pngs).filePath(QStringLiteral("page1.png")));
    ASSERT_EQ(page.size(), QSize(320, 240));
    // Rows 40 and 60 fall inside both boxes' spans (20 to 70 before, 30 to 80 after); column 9
    // sits just left of the old left edge 10 and shows red, and column 39 sits just left of the
    // new edge 40 and shows green.
    EXPECT_EQ(page.pixel(9, 40), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(39, 60), qRgb(0, 200, 0));
}

// dump as git's textconv: the two outlines differ in the moved box's lines only.
TEST_F(DiffCli, DumpDiffsToTheChangedObject) {
    const CliRun a = cli({"dump", base}), b = cli({"dump", moved});
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    EXPECT_TRUE(a.err.isEmpty()) << a.err.toStdString();
    // A second dump of the same file must match byte for byte; otherwise git would show
    // differences where nothing changed.
    EXPECT_EQ(cli({"dump", base}).out, a.out) << "the outline is stable";
    const QList<QByteArray> la = a.out.split('\n'), lb = b.out.split('\n');
    // Moving an object adds and removes no lines, so the two outlines must align line by line for
    // the comparison below.
    ASSERT_EQ(la.size(), lb.size());
    QList<QByteArray> changed;
    for (qsizetype i = 0; i < la.size(); ++i)
        if (la[i] != lb[i]) changed << lb[i];
    EXPECT_EQ(changed, QList<QByteArray>({"  RECT (40,30) (40,30 100x50) fore #000000 back #fcfcff",
                                          "    40,30,100,50,0,16776444,False,"}));
    EXPECT_TRUE(QString::fromUtf8(a.out).contains(QStringLiteral("page 1 \"メイン画面\"")));
}
