// vizmo-cli upload, pageinfo and gaiji, run as a user runs them against a terminal on a
// pseudo-terminal.

#include "transfer/TransferFixture.h"

#include "core/Cp932.h"
#include "media/GAIJI.h"
#include "transfer/TransferText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace vizmo_test;
using Step = ScriptedTerminal::Step;
using Act = ScriptedTerminal::Act;
namespace Text = TransferText;

namespace {

// Holds one run of vizmo-cli. exitCode stays -1 until the run is read and becomes -2 when the
// program did not exit normally. out and err are the decoded streams. end is the steady-clock
// moment the wait returned, which the hang-up test compares with the terminal's hang-up time.
struct CliRun {
    int exitCode = -1;
    QString out, err;
    qint64 ms = 0;
    std::chrono::steady_clock::time_point end;
};

// Each test runs the built binary as a separate process. SetUp skips the test when that binary is
// missing, and it points every per-user folder into a fresh temporary home so runs share no files.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFileInfo::exists(QStringLiteral(VIZMO_CLI))) GTEST_SKIP() << "vizmo-cli is not built";
        // The program's per-user folders go to a scratch home.
        env = QProcessEnvironment::systemEnvironment();
        // The later checks depend on these folders: pageinfo must leave cache/Vizmo/SUMTEMP.tmp
        // under XDG_CACHE_HOME, and the gaiji note must name a folder under config/Vizmo.
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        // The runtime folder is created first and limited to its owner, the access an XDG runtime
        // folder is expected to have, before XDG_RUNTIME_DIR points at it.
        QDir(home.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    }
    CliRun Cli(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(QStringLiteral(VIZMO_CLI), args);
        // Waits up to two minutes. Both streams are read only after the process has ended.
        p.waitForFinished(120000);
        CliRun r;
        r.ms = clock.elapsed();
        // Taken right after the wait, so it marks when the program had finished rather than when
        // its output was read.
        r.end = std::chrono::steady_clock::now();
        // A crash maps to -2, so it can never pass for the 0, 1 or 2 the tests expect.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }
    static QString Project() { return QStringLiteral(VIZMO_TEST_DATA "/boxes_project.evz"); }
    static QString Font() {
        return QStringLiteral(VIZMO_TEST_DATA "/../transfer/gaiji_glyphs.bdf");
    }
    // The script of the project as the document writes it.
    static QByteArray ProjectScript(bool bitmaps) {
        // Builds the expected bytes by loading the same project and writing its script into a
        // buffer, with the kind chosen from the project's model. Uploads are compared against
        // these bytes exactly.
        CVzDoc doc;
        doc.LoadevzFile(Project());
        doc.IsExportBitmap = bitmaps;
        BufferScriptOut out;
        ProgressSink progress;
        ScriptExport::Write(doc, ScriptExport::KindForModel(doc.KSVTYPE), out, progress);
        return out.bytes();
    }
    QTemporaryDir home;
    QProcessEnvironment env;
};

} // namespace

TEST_F(CliTest, UploadPrintsTheLogAndEndsWithTheNotice) {
    ScriptedTerminal term;
    ASSERT_TRUE(term.ok());
    const CliRun r = Cli({QStringLiteral("upload"), Project(), QStringLiteral("--port"), QString::fromStdString(term.DevicePath()),
                       QStringLiteral("--bitmaps")});
    term.Settle();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    // The log goes to stdout one line at a time. Empty lines are dropped, so first() and last()
    // are real log lines.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines.first(), QStringLiteral(">FS"));
    EXPECT_TRUE(lines.contains(QStringLiteral(">Fbiterase")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Data Save End")));
    EXPECT_EQ(lines.last(), Text::UploadFinished());
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    // Exactly the project's script, as the file export writes it.
    EXPECT_EQ(term.ScriptData(), ProjectScript(true));
    // The last line the terminal receives is "Uc" with its CR LF, sent after the script has been
    // saved.
    EXPECT_TRUE(term.Received().endsWith("Uc\r\n"));
}

// A project with pictures: the bitmap area is erased and the script carries the blocks.
TEST_F(CliTest, UploadWithPicturesSendsTheirBlocks) {
    const QString project = QStringLiteral(VIZMO_TEST_DATA "/pictures_project.evz");
    ScriptedTerminal term;
    ASSERT_TRUE(term.ok());
    const CliRun r = Cli({QStringLiteral("upload"), project, QStringLiteral("--port"),
                          QString::fromStdString(term.DevicePath()), QStringLiteral("--bitmaps")});
    term.Settle();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_TRUE(term.Commands().contains("Fbiterase"));
    // The expected script for the pictures project is kept as a file, not rebuilt in the test.
    QFile expected(QStringLiteral(VIZMO_TEST_DATA "/pictures_m4.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(term.ScriptData(), expected.readAll());
    EXPECT_TRUE(term.Received().endsWith("Uc\r\n"));
}

TEST_F(CliTest, VerifiedUploadComparesTheChecksums) {
    ScriptedTerminal term;
    ASSERT_TRUE(term.ok());
    const QStringList args = {QStringLiteral("upload"), Project(), QStringLiteral("--port"),
                              QString::fromStdString(term.DevicePath()), QStringLiteral("--verify"),
                              QStringLiteral("--font"), Font()};
    CliRun r = Cli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(Text::ChecksumsMatch())) << r.out.toStdString();
    // The gaiji checksum stands alone on its own line. It is the same value pageinfo prints for
    // this font.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\n81H\n")));

    // A terminal whose page checksum differs: the upload ends, but the command fails.
    ScriptedTerminal wrong;
    ASSERT_TRUE(wrong.ok());
    // The terminal answers "Fb" with a different page checksum. The upload still runs to its end,
    // so stdout carries the finished notice, but the exit code is 1 and stderr reports the
    // mismatch.
    wrong.SetAnswer(Step::Fb, "00H\r");
    QStringList args2 = args;
    // Index 3 is the value after "--port".
    args2[3] = QString::fromStdString(wrong.DevicePath());
    r = Cli(args2);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(Text::UploadFinished()));
    EXPECT_TRUE(r.err.contains(Text::ChecksumsDiffer()));
}

TEST_F(CliTest, FailuresExitWithTheMessage) {
    // No such port.
    CliRun r = Cli({QStringLiteral("upload"), Project(), QStringLiteral("--port"), QStringLiteral("/dev/vizmo-none")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.trimmed(), Text::PortOpenError());

    // The terminal hangs up after the first answer: the step's message at once.
    ScriptedTerminal term;
    ASSERT_TRUE(term.ok());
    // The terminal drops the line at the second answer of the page erase.
    term.Set(Step::PageErase2, Act::HangUp);
    r = Cli({QStringLiteral("upload"), Project(), QStringLiteral("--port"), QString::fromStdString(term.DevicePath())});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(Text::PageEraseError())) << r.err.toStdString() << r.out.toStdString();
    // Failure lines in the log begin with "!! ".
    EXPECT_TRUE(r.out.contains(QStringLiteral("!! "))) << r.out.toStdString();
    // It ends soon after the hang-up, not after the step's thirty seconds (the program
    // still has to exit, which the sanitizer build makes slow).
    EXPECT_LT(MsBetween(term.HungUpAt(), r.end), 3 * Slack);

    // A garbage answer reaches the console with its control codes made harmless.
    ScriptedTerminal noisy;
    ASSERT_TRUE(noisy.ok());
    // This answer carries an escape sequence, a BEL and STX/ETX bytes. The console must show them
    // as bracketed hex or names, never as the raw escape.
    noisy.SetAnswer(Step::FS, QByteArray("\x1b]0;owned\x07\x02ok\x03\r"));
    r = Cli({QStringLiteral("upload"), Project(), QStringLiteral("--port"), QString::fromStdString(noisy.DevicePath())});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QChar(0x1b)));
    EXPECT_TRUE(r.out.contains(QStringLiteral("[1b]]0;owned[07][STX]ok[ETX]")));

    // Usage errors.
    EXPECT_EQ(Cli({QStringLiteral("upload"), Project()}).exitCode, 2);
    EXPECT_EQ(Cli({QStringLiteral("upload"), Project(), QStringLiteral("--port")}).exitCode, 2);
    EXPECT_EQ(Cli({QStringLiteral("upload"), Project(), QStringLiteral("--port"), QStringLiteral("/dev/x"),
                   QStringLiteral("--speed"), QStringLiteral("fast")})
                  .exitCode,
              2);
    EXPECT_EQ(Cli({QStringLiteral("pageinfo")}).exitCode, 2);
    EXPECT_EQ(Cli({QStringLiteral("gaiji"), QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
    // A project that cannot be read.
    r = Cli({QStringLiteral("pageinfo"), home.filePath(QStringLiteral("missing.evz"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("missing.evz")));
}

TEST_F(CliTest, PageInfoPrintsTheFourBoxes) {
    const CliRun r = Cli({QStringLiteral("pageinfo"), Project(), QStringLiteral("--font"), Font()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each line is a label, a tab and a value, in a fixed order.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ﾍﾟｰｼﾞﾁｪｯｸｻﾑ\t")));
    EXPECT_TRUE(lines[0].endsWith(QLatin1Char('H')));
    // The checksum value is exactly three characters: two hex digits and "H".
    EXPECT_EQ(lines[0].size(), QStringLiteral("ﾍﾟｰｼﾞﾁｪｯｸｻﾑ\t").size() + 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ﾍﾟｰｼﾞﾃﾞｰﾀｻｲｽﾞ\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾃﾞｰﾀ　ｻｲｽﾞ\t")));
    EXPECT_EQ(lines[3], QStringLiteral("外字ﾁｪｯｸｻﾑ\t81H"));
    // The page size is that of the project's script with every picture.
    const QByteArray script = ProjectScript(true);
    // The page section starts at "P0,{" and runs to the end of the script. Its length should equal
    // the printed page size.
    const qsizetype pages = script.indexOf("P0,{");
    ASSERT_GE(pages, 0);
    EXPECT_EQ(lines[1].section(QLatin1Char('\t'), 1).toLongLong(), script.size() - pages);
    // The checksum file is left in the editor's cache folder.
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("cache/Vizmo/SUMTEMP.tmp"))));
}

TEST_F(CliTest, GaijiWritesTheRecords) {
    const QString out = home.filePath(QStringLiteral("gaiji.txt"));
    CliRun r = Cli({QStringLiteral("gaiji"), out, QStringLiteral("--font"), Font()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The expected records are built in this process with the same font. They are encoded in CP932
    // and joined in the order of GAIJI::Codes(). The font path is reset to empty afterwards so
    // later tests see no font set.
    GAIJI::SetFontPath(Font());
    QByteArray expected;
    for (int code : GAIJI::Codes()) expected += Cp932::Encode(GAIJI::GaijiRecord(code));
    GAIJI::SetFontPath(QString());
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);

    // Without a glyph file: blank glyphs, and a note that says so.
    r = Cli({QStringLiteral("gaiji"), out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("gaiji.bdf"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(home.filePath(QStringLiteral("config/Vizmo"))));
}
