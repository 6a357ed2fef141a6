// vizmo-cli: the headless tools of the editor. A QGuiApplication, so that pages are
// drawn with fonts exactly as in the editor; on the offscreen platform unless the
// environment names another. The commands that only read and write files run on a
// plain QCoreApplication: starting the GUI platform (its font configuration) would
// cost them more than reading a large project.
#include "app/cli/CliCommands.h"
#include "app/cli/TransferCommands.h"

#include <QGuiApplication>
#include <QMutex>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Qt's own notices (a missing XDG_RUNTIME_DIR, a font the platform lacks) say nothing
// about the command's work: they are held and shown only when the command fails, so a
// successful run prints nothing on stderr whatever the environment.
QMutex g_heldLock;
QStringList g_held;

void holdMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        CliCommands::PrintErr(text);
        return;
    }
    const QMutexLocker lock(&g_heldLock);
    g_held << text;
}

// diff's exit 1 is a finding (the projects differ), not a failure.
int finish(const QString& command, int code) {
    if (code == CliCommands::Failed && command != QLatin1String("diff")) {
        const QMutexLocker lock(&g_heldLock);
        for (const QString& text : g_held) CliCommands::PrintErr(text);
    }
    return code;
}

int run(const QString& command, const QStringList& args) {
    if (command == QLatin1String("resave")) return CliCommands::Resave(args);
    if (command == QLatin1String("info")) return CliCommands::Info(args);
    if (command == QLatin1String("render")) return CliCommands::Render(args);
    if (command == QLatin1String("script")) return CliCommands::Script(args);
    if (command == QLatin1String("csv")) return CliCommands::Csv(args);
    if (command == QLatin1String("html")) return CliCommands::Html(args);
    if (command == QLatin1String("c")) return CliCommands::CSource(args);
    if (command == QLatin1String("simulate")) return CliCommands::Simulate(args);
    if (command == QLatin1String("diff")) return CliCommands::Diff(args);
    if (command == QLatin1String("dump")) return CliCommands::Dump(args);
    if (command == QLatin1String("check")) return CliCommands::Check(args);
    if (command == QLatin1String("refs")) return CliCommands::Refs(args);
    if (command == QLatin1String("rebind")) return CliCommands::Rebind(args);
    if (command == QLatin1String("upload")) return RunUpload(args);
    if (command == QLatin1String("pageinfo")) return RunPageInfo(args);
    if (command == QLatin1String("gaiji")) return RunGaiji(args);
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        CliCommands::PrintOut(CliCommands::UsageText());
        return CliCommands::Ok;
    }
    if (command == QLatin1String("--version")) {
        CliCommands::PrintOut(QStringLiteral("vizmo-cli " VIZMO_VERSION));
        return CliCommands::Ok;
    }
    return CliCommands::UsageError(QStringLiteral("unknown command \"%1\"").arg(command));
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(holdMessage);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bool filesOnly = false;
    if (argc > 1)
        for (const char* command : {"script", "resave", "info", "csv", "c", "dump", "refs", "rebind", "check",
                                    "--help", "-h", "--version"})
            filesOnly = filesOnly || std::strcmp(argv[1], command) == 0;
    // diff draws pages only for --png.
    if (argc > 1 && std::strcmp(argv[1], "diff") == 0) {
        filesOnly = true;
        for (int i = 2; i < argc; ++i) filesOnly = filesOnly && std::strcmp(argv[i], "--png") != 0;
    }
    const std::unique_ptr<QCoreApplication> app = filesOnly ? std::make_unique<QCoreApplication>(argc, argv)
                                                            : std::make_unique<QGuiApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vizmo-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIZMO_VERSION));

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) return CliCommands::UsageError(QStringLiteral("no command given"));
    const QString command = args.takeFirst();
    return finish(command, run(command, args));
}
