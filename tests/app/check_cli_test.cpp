// vizmo-cli check, refs and rebind on saved projects, and upload refusing a project
// with errors.
#include "CliRun.h"

#include "BenchProject.h"
#include "tools/CheckFixture.h"

#include <QElapsedTimer>
#include <cstdio>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using clitest::cli;
using clitest::CliRun;
using namespace checkfixture;

// Each test gets its own temporary folder; save writes a fixture document there under the given
// name and returns its path.
class CheckCli : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString save(Clean& c, const char* name) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        c.doc.SaveEvzFile(path);
        return path;
    }
};

// A project with no faults exits 0 and prints nothing on either stream.
TEST_F(CheckCli, CleanProjectPassesSilently) {
    Clean c;
    const CliRun r = cli({QStringLiteral("check"), save(c, "clean.evz")});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err) << r.out.constData();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
    EXPECT_TRUE(r.err.isEmpty()) << qPrintable(r.err);
}

TEST_F(CheckCli, ErrorsAndWarningsAsLinesAndJson) {
    Clean c;
    c.cb1->memIndex = 260;                                   // out of range: an error, and a line the terminal cannot read
    c.doc.vzCounterMEM.GetItem(1)->setLowerLimit(70000);     // a warning
    const QString path = save(c, "faults.evz");
    CliRun r = cli({QStringLiteral("check"), path});
    // Errors make check exit 1.
    EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
    // One finding per line: file, page, object with its kind, severity and message; empty lines
    // are dropped.
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("faults.evz: page 1: CB1 (カウンター): error: メモリ番号260が範囲外です (表示)")))
        << qPrintable(lines.join(QLatin1Char('\n')));
    // Counter memories are reported on page 0.
    EXPECT_TRUE(lines.contains(QStringLiteral("faults.evz: page 0: MS001 (カウンタメモリ): warning: 下限値70000が上限値65535より大きい")));
    // The simulator, reading the script on its own, stumbles on the same counter box's line on page 1.
    bool simulated = false;
    // Only the prefix is matched, since the line number after it depends on the script.
    for (const QString& l : lines)
        simulated = simulated || (l.startsWith(QStringLiteral("faults.evz: page 1: ダウンロードスクリプト (スクリプト): error: 端末が読めない行があります: line ")));
    EXPECT_TRUE(simulated) << qPrintable(lines.join(QLatin1Char('\n')));

    r = cli({QStringLiteral("check"), path, QStringLiteral("--json")});
    EXPECT_EQ(r.exitCode, 1);
    const QJsonArray a = QJsonDocument::fromJson(r.out).array();
    // The JSON form holds the same findings, one element per text line.
    ASSERT_EQ(a.size(), lines.size());
    const QJsonObject first = a.at(0).toObject();
    // An error comes first in the list.
    EXPECT_EQ(first.value(QStringLiteral("severity")).toString(), QStringLiteral("error"));
    for (const char* key : {"page", "object", "kind", "severity", "message"}) EXPECT_TRUE(first.contains(QLatin1String(key)));
}

// Usage errors and files that do not load share exit code 2, unlike the 1 for a project with
// findings.
TEST_F(CheckCli, UsageAndLoadErrorsExitTwo) {
    EXPECT_EQ(cli({QStringLiteral("check")}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("check"), dir.filePath(QStringLiteral("none.evz"))}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("check"), QStringLiteral("a.evz"), QStringLiteral("--yaml")}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("refs"), QStringLiteral("a.evz"), QStringLiteral("MX001")}).exitCode, 2);
    EXPECT_EQ(cli({QStringLiteral("rebind"), QStringLiteral("a.evz"), QStringLiteral("b.evz"), QStringLiteral("MS001")}).exitCode, 2);
}

TEST_F(CheckCli, RefsAndRebind) {
    Clean c;
    // An I/O action on page 2 that writes MS001 gives refs a reference outside page 1.
    auto io = std::make_unique<CVzIoAction>();
    io->MemActions.Add(counterAction(1, 0, "0"));
    c.page(2).IoActions.Add(std::move(io));
    const QString in = save(c, "in.evz");

    CliRun r = cli({QStringLiteral("refs"), in, QStringLiteral("MS001")});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // References come in page order, with the access (read or write) before the place in the
    // object.
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("page 1: SW1 (スイッチ): write: メモリアクション操作先 MS001\n"
                             "page 1: CB1 (カウンター): read: 表示 MS001\n"
                             "page 2: -------- (I/O監視): write: メモリアクション操作先 MS001\n"));
    // The short lower-case name ms1 finds the same three references.
    r = cli({QStringLiteral("refs"), in, QStringLiteral("ms1"), QStringLiteral("--json")});
    const QJsonArray a = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a.at(1).toObject().value(QStringLiteral("access")).toString(), QStringLiteral("read"));

    const QString out = dir.filePath(QStringLiteral("out.evz"));
    // Only page 1 is rebound, to another memory of the same kind.
    r = cli({QStringLiteral("rebind"), in, out, QStringLiteral("MS001"), QStringLiteral("MS101"), QStringLiteral("--page"),
             QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    r = cli({QStringLiteral("refs"), out, QStringLiteral("MS101")});
    // SW1 and CB1 on page 1 now point at MS101.
    EXPECT_EQ(QString::fromUtf8(r.out).count(QLatin1Char('\n')), 2) << r.out.constData();
    r = cli({QStringLiteral("refs"), out, QStringLiteral("MS001")});
    // The page 2 action keeps MS001.
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("page 2: -------- (I/O監視): write: メモリアクション操作先 MS001\n"));

    // A counter memory cannot be replaced by one of another kind: exit 1 with a message on stderr.
    r = cli({QStringLiteral("rebind"), in, out, QStringLiteral("MS001"), QStringLiteral("MT001")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("置換先のメモリの種類が違います"))) << qPrintable(r.err);
}

TEST_F(CheckCli, UploadRefusesAProjectWithErrorsUnlessForced) {
    Clean c;
    // An unbound counter box is an error, so upload stops before it sends anything.
    c.cb1->memIndex = -1;
    const QString path = save(c, "unbound.evz");
    CliRun r = cli({QStringLiteral("upload"), path, QStringLiteral("--port"), QStringLiteral("/dev/vizmo-none")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("unbound.evz: page 1: CB1 (カウンター): error: メモリが設定されていません")))
        << qPrintable(r.err);
    EXPECT_TRUE(r.out.isEmpty()) << "nothing was sent";
    // Forced, it goes on to the port (which does not exist here).
    r = cli({QStringLiteral("upload"), path, QStringLiteral("--port"), QStringLiteral("/dev/vizmo-none"),
             QStringLiteral("--force")});
    // Still exit 1, now from the missing port, and the finding is no longer reported.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.contains(QStringLiteral("メモリが設定されていません"))) << qPrintable(r.err);
}

// The figures of the 255-page benchmark project (51,000 boxes): the whole command,
// loading included. The bounds only catch a hang; the times are reported.
TEST_F(CheckCli, BenchmarkProjectFigures) {
    // The benchmark project is written fresh into the test folder, and only each cli call is
    // timed.
    const QString path = dir.filePath(QStringLiteral("bench.evz"));
    BenchProject::Write(path);
    QElapsedTimer t;
    t.start();
    CliRun r = cli({QStringLiteral("check"), path});
    const qint64 checkMs = t.elapsed();
    // Its script is far over the terminal's page area.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("error: ページデータが"))) << r.out.left(2000).constData();
    t.restart();
    r = cli({QStringLiteral("refs"), path, QStringLiteral("MS005")});
    const qint64 refsMs = t.elapsed();
    EXPECT_EQ(r.exitCode, 0);
    // The thirty-second bounds stay under cli's own one-minute wait.
    EXPECT_LT(checkMs, 30000);
    EXPECT_LT(refsMs, 30000);
    // Recorded as test properties so the times reach the test report.
    RecordProperty("check_ms", static_cast<int>(checkMs));
    RecordProperty("refs_ms", static_cast<int>(refsMs));
    // Also printed, in the style of gtest's own bracketed lines.
    std::printf("[ figures  ] check %lld ms, refs %lld ms on %s\n", static_cast<long long>(checkMs),
                static_cast<long long>(refsMs), qPrintable(BenchProject::Name()));
}

} // namespace
