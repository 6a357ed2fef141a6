// vizmo-cli csv and html: the memory tables and the project document, as the editor's
// menu commands write them.
#include "app/cli/CliCommands.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"

#include <QFileInfo>

namespace CliCommands {

int Csv(const QStringList& args) {
    if (args.isEmpty() || args.size() > 2) {
        PrintErr(QStringLiteral("vizmo-cli: csv takes a project file and optionally an output folder"));
        PrintErr(UsageText());
        return Usage;
    }
    CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    if (!LoadProject(doc, args[0])) return Failed;
    const QString folder = args.size() == 2 ? args[1] : QFileInfo(args[0]).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        PrintErr(QStringLiteral("%1: フォルダがありません").arg(folder));
        return Failed;
    }
    try {
        for (const QString& path : doc.WriteCsvFiles(folder, CVzDoc::TableBaseName(args[0]))) PrintOut(path);
    } catch (const EvzError& e) {
        PrintErr(e.message());
        return Failed;
    }
    return Ok;
}

int Html(const QStringList& args) {
    if (args.size() != 2) {
        PrintErr(QStringLiteral("vizmo-cli: html takes a project file and an output file"));
        PrintErr(UsageText());
        return Usage;
    }
    CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    if (!LoadProject(doc, args[0])) return Failed;
    try {
        doc.WriteDocument(args[1]);
    } catch (const EvzError& e) {
        PrintErr(e.message());
        return Failed;
    }
    return Ok;
}

} // namespace CliCommands
