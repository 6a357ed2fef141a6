// vizmo-cli: the headless tools of the editor. A QGuiApplication, so that pages are
// drawn with fonts exactly as in the editor; on the offscreen platform unless the
// environment names another. The commands that only read and write files run on a
// plain QCoreApplication: starting the GUI platform (its font configuration) would
// cost them more than reading a large project.
#include "app/cli/CliCommands.h"
#include "app/cli/TransferCommands.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool filesOnly = argc > 1 && (std::strcmp(argv[1], "script") == 0 || std::strcmp(argv[1], "resave") == 0 ||
                                        std::strcmp(argv[1], "info") == 0 ||
                                        std::strcmp(argv[1], "csv") == 0 || std::strcmp(argv[1], "c") == 0 ||
                                        std::strcmp(argv[1], "refs") == 0 || std::strcmp(argv[1], "rebind") == 0 ||
                                        std::strcmp(argv[1], "check") == 0);
    const std::unique_ptr<QCoreApplication> app = filesOnly ? std::make_unique<QCoreApplication>(argc, argv)
                                                            : std::make_unique<QGuiApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vizmo-cli"));

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(CliCommands::UsageText()));
        return CliCommands::Usage;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("resave")) return CliCommands::Resave(args);
    if (command == QLatin1String("info")) return CliCommands::Info(args);
    if (command == QLatin1String("render")) return CliCommands::Render(args);
    if (command == QLatin1String("script")) return CliCommands::Script(args);
    if (command == QLatin1String("csv")) return CliCommands::Csv(args);
    if (command == QLatin1String("html")) return CliCommands::Html(args);
    if (command == QLatin1String("c")) return CliCommands::CSource(args);
    if (command == QLatin1String("simulate")) return CliCommands::Simulate(args);
    if (command == QLatin1String("check")) return CliCommands::Check(args);
    if (command == QLatin1String("refs")) return CliCommands::Refs(args);
    if (command == QLatin1String("rebind")) return CliCommands::Rebind(args);
    if (command == QLatin1String("upload")) return RunUpload(args);
    if (command == QLatin1String("pageinfo")) return RunPageInfo(args);
    if (command == QLatin1String("gaiji")) return RunGaiji(args);
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        std::fprintf(stdout, "%s\n", qPrintable(CliCommands::UsageText()));
        return CliCommands::Ok;
    }
    std::fprintf(stderr, "vizmo-cli: unknown command \"%s\"\n%s\n", qPrintable(command),
                 qPrintable(CliCommands::UsageText()));
    return CliCommands::Usage;
}
