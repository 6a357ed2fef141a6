// vizmo-cli's conventions: help and version on stdout, models by name or code, nothing on
// stderr from a successful run wherever it runs, and the served terminal naming the
// model a script was written for.
#include "CliRun.h"

#include "core/KsvModels.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using clitest::cli;
using clitest::CliRun;
using clitest::dataPath;

} // namespace

TEST(CliConventions, HelpAndVersionGoToStdout) {
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const CliRun r = cli({QLatin1String(flag)});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        const QString out = QString::fromUtf8(r.out);
        EXPECT_TRUE(out.startsWith(QStringLiteral("usage: vizmo-cli"))) << out.toStdString();
        // The model names with their codes.
        for (const char* line : {"KSV850  4", "KSV650  4", "KSV640  5", "KSV740  2", "KSV730  0", "DEMO    3"})
            EXPECT_TRUE(out.contains(QLatin1String(line))) << line;
    }
    const CliRun v = cli({QStringLiteral("--version")});
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_TRUE(v.err.isEmpty()) << v.err.toStdString();
    EXPECT_EQ(v.out, QByteArray("vizmo-cli " VIZMO_VERSION "\n"));
}

TEST(CliConventions, ModelNamesAndCodes) {
    struct Case {
        const char* text;
        std::optional<short> code;
    };
    for (const Case& c : {Case{"KSV850", 4}, Case{"ksv650", 4}, Case{"Ksv640", 5}, Case{"KSV740", 2},
                          Case{"ksv730", 0}, Case{"demo", 3}, Case{"1", 1}, Case{" 4 ", 4}, Case{"6", {}},
                          Case{"KSV860", {}}, Case{"", {}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KsvModels::Parse(QLatin1String(c.text)), c.code);
    }
    EXPECT_EQ(KsvModels::Name(1), QStringLiteral("KSV850"));
    EXPECT_EQ(KsvModels::Name(5), QStringLiteral("KSV640"));

    // A name draws the same screen as its code; DEMO and unknown names are usage errors.
    QTemporaryDir dir;
    const QString byName = dir.filePath(QStringLiteral("name.png")), byCode = dir.filePath(QStringLiteral("code.png"));
    EXPECT_EQ(cli({"simulate", dataPath("script_m5.txt"), "1", byName, "--model", "ksv640"}).exitCode, 0);
    EXPECT_EQ(cli({"simulate", dataPath("script_m5.txt"), "1", byCode, "--model", "5"}).exitCode, 0);
    EXPECT_EQ(QImage(byName), QImage(byCode));
    for (const char* bad : {"DEMO", "KSV999"}) {
        const CliRun r = cli({"simulate", dataPath("script_m5.txt"), "1", byName, "--model", bad});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String(bad))) << r.err.toStdString();
    }
}

// Qt's notices (the runtime folder missing) stay off stderr when the command succeeds.
TEST(CliConventions, NothingOnStderrWithoutARuntimeFolder) {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const QString project = dataPath("boxes_project.evz");
    for (const QStringList& args :
         {QStringList{"render", project, "1", dir.filePath(QStringLiteral("p.png"))},
          QStringList{"html", project, dir.filePath(QStringLiteral("doc.html"))},
          QStringList{"info", project}, QStringList{"diff", project, project, "--png", dir.filePath(QStringLiteral("d"))}}) {
        SCOPED_TRACE(args.first().toStdString());
        const CliRun r = cli(args, env);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

// A KSV850 script uploaded to a served KSV640: the terminal counts the lines it could
// not read and names the model that reads them all.
TEST(CliConventions, ServedTerminalNamesTheModelThatReadsTheScript) {
    QProcess server;
    server.start(QStringLiteral(VIZMO_CLI), {QStringLiteral("simulate"), QStringLiteral("--serve"), QStringLiteral("--once"),
                                             QStringLiteral("--model"), QStringLiteral("KSV640")});
    ASSERT_TRUE(server.waitForStarted(10000));
    QByteArray path;
    while (!path.contains('\n') && server.waitForReadyRead(20000)) path += server.readAllStandardOutput();
    path = path.trimmed();
    ASSERT_TRUE(path.startsWith("/dev/")) << path.toStdString();
    // The fixture's page action jumps to a page it lacks: sent anyway.
    const CliRun upload = cli({QStringLiteral("upload"), dataPath("script_m4.evz"), QStringLiteral("--force"),
                               QStringLiteral("--port"), QString::fromLatin1(path)});
    EXPECT_EQ(upload.exitCode, 0) << upload.err.toStdString();
    ASSERT_TRUE(server.waitForFinished(20000));
    const QString err = QString::fromUtf8(server.readAllStandardError());
    EXPECT_TRUE(err.contains(QRegularExpression(QStringLiteral("upload 1: [1-9][0-9]* lines could not be read"))))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("upload 1: the script reads without errors as a KSV850 (--model KSV850)")))
        << err.toStdString();
}
