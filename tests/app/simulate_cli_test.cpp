// vizmo-cli simulate run as a separate process: the screen it writes, memories and the
// JSON dump, page jumps, the lines it cannot read, and a terminal served on a
// pseudo-terminal that the upload command talks to.
#include "CliRun.h"

#include "sim/SimTerminal.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using clitest::dataPath;
using SimRun = clitest::CliRun;

SimRun simulate(const QStringList& args) { return clitest::cli(QStringList{QStringLiteral("simulate")} + args); }

// Lines with CR LF, as the exporters write them.
QByteArray script(std::initializer_list<const char*> lines) {
    QByteArray s;
    for (const char* l : lines) s += QByteArray(l) + "\r\n";
    return s;
}

class SimulateCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString png() const { return dir.filePath(QStringLiteral("out.png")); }
    QTemporaryDir dir;
};

// Page 1 jumps to page 2 on entry; page 2 has a green background. Counter MS001 counts
// 0 to 100.
const QByteArray kJump = script({"P0,{", "MS001,,0,0,100,0", "MT002,,8,'", "UR,1,2,5", "}", "P1,e0{", "MI",
                                 "MA,Page,=,2", "ME", "}", "P2,1c{", "MI", "ME", "}"});

} // namespace

TEST_F(SimulateCli, TheImageHasTheTerminalsScreenSize) {
    // A fixture script as the exporter wrote it: every line reads; its drawing is not
    // judged here, only the screen it is drawn on.
    for (bool portrait : {false, true}) {
        QStringList args{dataPath("script_m4.txt"), QStringLiteral("1"), png()};
        if (portrait) args << QStringLiteral("--portrait");
        const SimRun r = simulate(args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage image(png());
        EXPECT_EQ(image.size(), portrait ? QSize(240, 320) : QSize(320, 240));
        QFile::remove(png());
    }
}

TEST_F(SimulateCli, MemoriesAreSetAndDumpedAndTheEntryJumpIsFollowed) {
    const QString in = write("jump.txt", kJump);
    const SimRun r = simulate({in, QStringLiteral("1"), png(), QStringLiteral("--memory"), QStringLiteral("MS001=57"),
                            QStringLiteral("--memory"), QStringLiteral("MT002=abc"), QStringLiteral("--touch"),
                            QStringLiteral("5,5"), QStringLiteral("--dump")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject dump = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(dump[QStringLiteral("page")].toInt(), 2);
    EXPECT_EQ(dump[QStringLiteral("counters")].toObject()[QStringLiteral("MS001")].toInt(), 57);
    EXPECT_EQ(dump[QStringLiteral("texts")].toObject()[QStringLiteral("MT002")].toString(), QStringLiteral("abc"));

    // The screen is page 2's background, in the terminal's colour of code 1c.
    SimTerminal t(4);
    bool ok = false;
    const SimColor green = t.ColorOfCode(QStringLiteral("1c"), &ok);
    ASSERT_TRUE(ok);
    const QImage image(png());
    ASSERT_EQ(image.size(), QSize(320, 240));
    SimTerminal reference(4);
    ASSERT_TRUE(reference.Load(kJump));
    ASSERT_TRUE(reference.ShowPage(2));
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), reference.Screen().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(image.pixel(160, 120) | 0xFF000000u, green.rgb);
}

TEST_F(SimulateCli, RefusedMemoriesAndMissingPagesFail) {
    const QString in = write("jump.txt", kJump);
    const struct {
        QStringList extra;
        const char* page;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--memory"), QStringLiteral("MX001=1")}, "1", "MX001"},
        {{QStringLiteral("--memory"), QStringLiteral("MS001=lots")}, "1", "lots"},
        // A memory number beyond the integer range names no memory (it once wrapped to MS000).
        {{QStringLiteral("--memory"), QStringLiteral("MS4294967296=7")}, "1", "MS4294967296"},
        {{}, "9", "no page 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const SimRun r = simulate(QStringList{in, QLatin1String(c.page), png()} + c.extra);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    EXPECT_EQ(simulate({in, QStringLiteral("0"), png()}).exitCode, 2);
    EXPECT_EQ(simulate({in, QStringLiteral("1"), png(), QStringLiteral("--model"), QStringLiteral("3")}).exitCode, 2);
}

TEST_F(SimulateCli, UnreadableLinesAreAllNamedAndTheImageIsStillWritten) {
    const QString in = write("bad.txt", script({"P0,{", "UR,1,2,5", "}", "P1,e0{", "ZZ,1,2", "MI", "ME", "QQ", "}"}));
    const SimRun r = simulate({in, QStringLiteral("1"), png()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(in + QStringLiteral(": line 5: ZZ,1,2"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(in + QStringLiteral(": line 8: QQ"))) << r.err.toStdString();
    EXPECT_EQ(QImage(png()).size(), QSize(320, 240));
}

// Memory numbers beyond the integer range (they once crashed the simulator) are lines it
// cannot read, named with their numbers.
TEST_F(SimulateCli, MemoryNumbersOutOfRangeAreUnreadableLines) {
    const SimRun r = simulate({dataPath("sim_bad_numbers.txt"), QStringLiteral("1"), png()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral(": line 2: MS2147483648,,0,0,10,0"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral(": line 3: MT2147483648,,4,'AB"))) << r.err.toStdString();
    EXPECT_EQ(QImage(png()).size(), QSize(320, 240));
}

// The served terminal takes a real upload from vizmo-cli upload and shows the start page
// as a terminal loading the same script directly does.
TEST_F(SimulateCli, ServedTerminalShowsWhatWasUploaded) {
    QProcess server;
    server.start(QStringLiteral(VIZMO_CLI),
                 {QStringLiteral("simulate"), QStringLiteral("--serve"), QStringLiteral("--once"),
                  QStringLiteral("--png"), png()});
    ASSERT_TRUE(server.waitForStarted(10000));
    QByteArray path;
    while (!path.contains('\n') && server.waitForReadyRead(20000)) path += server.readAllStandardOutput();
    path = path.trimmed();
    ASSERT_TRUE(path.startsWith("/dev/")) << path.toStdString();

    QProcess upload;
    // --force: the fixture's page action jumps to a page it lacks, an error of the check
    // that otherwise keeps the project from being sent.
    upload.start(QStringLiteral(VIZMO_CLI), {QStringLiteral("upload"), dataPath("script_m4.evz"),
                                             QStringLiteral("--port"), QString::fromLatin1(path),
                                             QStringLiteral("--force")});
    ASSERT_TRUE(upload.waitForFinished(60000));
    EXPECT_EQ(upload.exitCode(), 0) << upload.readAllStandardError().toStdString();
    ASSERT_TRUE(server.waitForFinished(20000));
    EXPECT_EQ(server.exitCode(), 0) << server.readAllStandardError().toStdString();

    QFile f(dataPath("script_m4.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    SimTerminal direct(4);
    direct.Load(f.readAll());
    const QImage shown(png());
    ASSERT_EQ(shown.size(), QSize(320, 240));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), direct.Screen().convertToFormat(QImage::Format_RGB32));
}

// The widget fixture's script as vizmo-cli writes it: page 1's first switch jumps to page
// 2 when pressed; its second, alternate, toggles MS003 and the lamp over it follows.
TEST_F(SimulateCli, TouchesPressTheSwitchesOfTheExportedProject) {
    const QString txt = dir.filePath(QStringLiteral("widgets.txt"));
    QProcess p;
    p.start(QStringLiteral(VIZMO_CLI), {QStringLiteral("script"), dataPath("widgets_project.evz"), txt});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    SimRun r = simulate({txt, QStringLiteral("1"), png()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage off(png());
    r = simulate({txt, QStringLiteral("1"), png(), QStringLiteral("--touch"), QStringLiteral("130,30"),
                  QStringLiteral("--dump")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonObject dump = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(dump[QStringLiteral("page")].toInt(), 1);
    EXPECT_EQ(dump[QStringLiteral("counters")].toObject()[QStringLiteral("MS003")].toInt(), 1);
    // Only the lamps on MS003 change their looks: the alternate switch's (100, 10 to 159,
    // 49) and the box lamp below it (10, 70 to 49, 99).
    const QImage on(png());
    ASSERT_EQ(on.size(), off.size());
    int inside = 0, outside = 0;
    for (int y = 0; y < on.height(); ++y)
        for (int x = 0; x < on.width(); ++x)
            if (on.pixel(x, y) != off.pixel(x, y)) ++((x >= 100 && x <= 159 && y >= 10 && y <= 49) || (x >= 10 && x <= 49 && y >= 70 && y <= 99) ? inside
                                                                                           : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);

    r = simulate({txt, QStringLiteral("1"), png(), QStringLiteral("--touch"), QStringLiteral("130,30"),
                  QStringLiteral("--touch"), QStringLiteral("130,30"), QStringLiteral("--touch"), QStringLiteral("50,30"),
                  QStringLiteral("--dump")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    dump = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(dump[QStringLiteral("page")].toInt(), 2);
    EXPECT_FALSE(dump[QStringLiteral("counters")].toObject().contains(QStringLiteral("MS003")));
}
