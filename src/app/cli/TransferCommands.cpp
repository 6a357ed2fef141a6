/*
 * Implements the transfer subcommands upload, pageinfo and gaiji, which share one option parser, a
 * glyph-file choice and CliUi's unattended answers. Each builds a TransferEngine over a CVzDoc, a
 * QtSerialLink and a log that prints every entry to stdout with control codes shown by name.
 * upload also attaches a progress bar on stderr. upload loads the project and refuses it when the
 * upload check finds errors, unless --force is given; it then copies the port, speed and bitmap
 * choice into the document and runs the engine. pageinfo asks the engine for the page figures
 * without opening the port, and gaiji has it write the character records.
 */
#include "app/cli/TransferCommands.h"

#include "app/cli/CliCommands.h"
#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "core/EvzError.h"
#include "media/GAIJI.h"
#include "transfer/QtSerialLink.h"
#include "transfer/SerialFraming.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferText.h"
#include "transfer/UploadCheck.h"

#include <QFileInfo>

#include <QCoreApplication>

#include <cstdio>
#include <exception>

#include <csignal>

#include <unistd.h>

namespace {

// Any stream other than stdout goes to stderr.
void print(FILE* to, const QString& text) {
    if (to == stdout)
        CliCommands::PrintOut(text);
    else
        CliCommands::PrintErr(text);
}

// Text from the line or the project, made harmless for a console: control codes by
// name, never as the bytes that could drive the terminal window.
QString consoleSafe(const QString& text) { return SerialFraming::ShowControlCodes(text, true, true); }

// Unlike CliCommands::UsageError, this prints only the transfer part of the usage.
int usage(const QString& problem) {
    print(stderr, QStringLiteral("vizmo-cli: ") + problem);
    print(stderr, TransferUsageText());
    return CliCommands::Usage;
}

// The log, oldest entry first, as it happens.
class StdoutLog : public TransferLog {
public:
    // Each entry is printed as it arrives, after passing through consoleSafe.
    void AddLog(const QString& entry) override { print(stdout, consoleSafe(entry)); }
};

// A bar on stderr while a script goes out, when stderr is a terminal.
class StderrBar : public TransferProgress {
public:
    // The bar is drawn only when stderr is a terminal, so a redirected stderr gets no
    // carriage-return lines.
    StderrBar() : m_on(::isatty(STDERR_FILENO) == 1) {}
    // m_shown is reset, so a second script starts drawing from 0% again.
    void Start(long maximum) override {
        m_max = maximum;
        m_shown = -1;
        Advance(0);
    }
    void Advance(long value) override {
        if (!m_on) return;
        // The percent is capped at 100, and is 0 for a zero or negative maximum: 750 of 3000 gives
        // 25%, which fills 10 of the 40 cells.
        const int percent = m_max > 0 ? int(std::min<long>(100, value * 100 / m_max)) : 0;
        // Redrawn only when the whole percentage changes, at most 101 times per script.
        if (percent == m_shown) return;
        m_shown = percent;
        const int filled = percent * 40 / 100;
        // The \r returns to the line start, so each draw overwrites the last one.
        std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(size_t(filled), '#').c_str(),
                     std::string(size_t(40 - filled), '.').c_str(), percent);
        std::fflush(stderr);
    }
    // Ends the bar's line, so later stderr text starts on a fresh line.
    void Finish() override {
        if (!m_on) return;
        std::fputs("\n", stderr);
        std::fflush(stderr);
    }

private:
    bool m_on;
    long m_max = 0;
    int m_shown = -1;
};


// --font FILE: the glyph file to use; without it the one in the editor's folder. Says
// so when there is none (every glyph blank) or part of it could not be read.
void chooseFont(const QString& font, bool mention) {
    // The path is set even when no note is wanted; mention only controls the notes.
    if (!font.isEmpty()) GAIJI::SetFontPath(font);
    if (!mention) return;
    if (!GAIJI::FontFound())
        print(stderr, QStringLiteral("note: no glyph file %1; every user-defined character is blank").arg(GAIJI::FontPath()));
    else if (!GAIJI::FontProblem().isEmpty())
        print(stderr, QStringLiteral("note: %1").arg(GAIJI::FontProblem()));
}

// problem holds the first parse error; when it is non-empty, the other fields may be incomplete.
struct Options {
    QStringList positional;
    QString port, font;
    qint32 speed = 0;
    bool bitmaps = false, verify = false, force = false;
    QString problem;
};

// With withPort false, the upload-only options count as unknown, so pageinfo and gaiji accept only
// --font.
Options parse(const QStringList& args, bool withPort) {
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size()) {
                o.problem = a + QStringLiteral(" needs a value");
                return;
            }
            into = args[++i];
        };
        if (a == QLatin1String("--font")) {
            value(o.font);
        } else if (withPort && a == QLatin1String("--port")) {
            value(o.port);
        } else if (withPort && a == QLatin1String("--speed")) {
            QString text;
            value(text);
            bool ok = false;
            const int speed = text.toInt(&ok);
            // A missing value for --speed stops the loop here, before its own check would
            // overwrite the message.
            if (!o.problem.isEmpty()) break;
            if (!ok || speed <= 0) o.problem = QStringLiteral("--speed takes a bit rate such as 38400");
            o.speed = speed;
        } else if (withPort && a == QLatin1String("--bitmaps")) {
            o.bitmaps = true;
        } else if (withPort && a == QLatin1String("--verify")) {
            o.verify = true;
        } else if (withPort && a == QLatin1String("--force")) {
            o.force = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            o.problem = QStringLiteral("unknown option %1").arg(a);
        } else {
            o.positional << a;
        }
        // Parsing stops at the first problem, so only one is reported.
        if (!o.problem.isEmpty()) break;
    }
    return o;
}

} // namespace

QString TransferUsageText() {
    return QStringLiteral(
        "       vizmo-cli upload IN.evz --port DEVICE [--speed N] [--bitmaps] [--verify] [--force]\n"
        "                [--font FILE.bdf]\n"
        "       vizmo-cli pageinfo IN.evz [--font FILE.bdf]\n"
        "       vizmo-cli gaiji OUT.txt [--font FILE.bdf]\n"
        "  upload    sends the project to the terminal on DEVICE (such as /dev/ttyUSB0) at the project's\n"
        "            speed or N; --bitmaps sends the pictures too, --verify uploads the user-defined\n"
        "            characters and compares the checksums; the log goes to stdout as it happens. A project\n"
        "            with errors (vizmo-cli check) is refused with their list unless --force\n"
        "  pageinfo  prints the page checksum, page data size, bitmap data size and gaiji checksum\n"
        "  gaiji     writes the 188 user-defined character records; the glyphs come from FILE.bdf or\n"
        "            gaiji.bdf in the editor's settings folder");
}

int RunUpload(const QStringList& args) {
    const Options o = parse(args, true);
    if (!o.problem.isEmpty()) return usage(o.problem);
    if (o.positional.size() != 1 || o.port.isEmpty())
        return usage(QStringLiteral("upload takes a project file and --port DEVICE"));
    // Notes about the glyph file appear only with --verify, the upload option that sends the
    // user-defined characters.
    chooseFont(o.font, o.verify);
    // A reader of our output that goes away (| head) must not end the program halfway
    // through an upload and leave the terminal in upload mode.
    std::signal(SIGPIPE, SIG_IGN);

    CliCommands::CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    if (!CliCommands::LoadProject(doc, o.positional[0])) return CliCommands::Failed;
    // Only errors block the upload, and only errors are listed; warnings are not printed.
    if (!o.force) {
        const std::vector<CheckFinding> findings = UploadCheck::Run(doc);
        if (ProjectCheck::ErrorCount(findings) > 0) {
            const QString file = QFileInfo(o.positional[0]).fileName();
            for (const CheckFinding& f : findings)
                if (f.error) print(stderr, ProjectCheck::Line(file, f));
            print(stderr, QStringLiteral("vizmo-cli: the project has errors; not sent (--force sends it anyway)"));
            return CliCommands::Failed;
        }
    }
    // Set after the check. Without --speed, the project's own speed stays.
    doc.PortNo = o.port;
    if (o.speed > 0) doc.ComSpeed = o.speed;
    // "ﾋﾞｯﾄﾏｯﾌﾟを転送する": the script carries the pictures, and the bitmap area is erased.
    doc.IsExportBitmap = o.bitmaps;

    QtSerialLink link;
    StdoutLog log;
    StderrBar bar;
    TransferEngine engine(doc, link, log);
    engine.SetUi(&ui);
    engine.SetProgress(&bar);
    const TransferResult r = engine.Upload(o.verify);
    // The port is closed whatever the result, before the result is looked at.
    engine.ClosePort();
    if (!r.ok) return CliCommands::Failed;
    // With --verify, a checksum mismatch turns a finished upload into exit 1.
    if (r.checksums == TransferResult::Checksums::Differ) {
        // The upload ended, but what the terminal holds is not what was sent.
        print(stderr, TransferText::ChecksumsDiffer());
        return CliCommands::Failed;
    }
    return CliCommands::Ok;
}

int RunPageInfo(const QStringList& args) {
    const Options o = parse(args, false);
    if (!o.problem.isEmpty()) return usage(o.problem);
    if (o.positional.size() != 1) return usage(QStringLiteral("pageinfo takes a project file"));
    chooseFont(o.font, true);

    CliCommands::CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    if (!CliCommands::LoadProject(doc, o.positional[0])) return CliCommands::Failed;
    QtSerialLink link;  // never opened: the page information needs no port
    StdoutLog log;
    TransferEngine engine(doc, link, log);
    engine.SetUi(&ui);
    const PageInfo info = engine.GetPageInfo();
    print(stdout, QStringLiteral("ﾍﾟｰｼﾞﾁｪｯｸｻﾑ\t") + info.pageSumText);
    print(stdout, QStringLiteral("ﾍﾟｰｼﾞﾃﾞｰﾀｻｲｽﾞ\t") + info.pageSizeText);
    print(stdout, QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾃﾞｰﾀ　ｻｲｽﾞ\t") + info.bmpSizeText);
    print(stdout, QStringLiteral("外字ﾁｪｯｸｻﾑ\t") + info.gaijiSumText);
    // The four lines are printed even when the export failed; only the exit code reports it.
    return info.exportFailed ? CliCommands::Failed : CliCommands::Ok;
}

int RunGaiji(const QStringList& args) {
    const Options o = parse(args, false);
    if (!o.problem.isEmpty()) return usage(o.problem);
    if (o.positional.size() != 1) return usage(QStringLiteral("gaiji takes an output file"));
    chooseFont(o.font, true);

    // No project is loaded; the records come from the glyph file chosen above.
    CliCommands::CliUi ui;
    CVzDoc doc;
    QtSerialLink link;
    StdoutLog log;
    TransferEngine engine(doc, link, log);
    engine.SetUi(&ui);
    QString error;
    // The engine reports a failure through error, which is printed as given.
    if (!engine.ExportGaijiFile(o.positional[0], &error)) {
        print(stderr, error);
        return CliCommands::Failed;
    }
    return CliCommands::Ok;
}
