// vizmo-cli csv and html: the memory tables and the project document, as the editor's
// menu commands write them.
#include "app/cli/CliCommands.h"

#include "core/CVzDoc.h"

#include <QFileInfo>

namespace CliCommands {

int Csv(const QStringList& args) {
    if (args.isEmpty() || args.size() > 2)
        return UsageError(QStringLiteral("csv takes a project file and optionally an output folder"));
    return WithProject(args[0], [&](CVzDoc& doc) {
        const QString folder = args.size() == 2 ? args[1] : QFileInfo(args[0]).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            PrintErr(QStringLiteral("%1: フォルダがありません").arg(folder));
            return int(Failed);
        }
        for (const QString& path : doc.WriteCsvFiles(folder, CVzDoc::TableBaseName(args[0]))) PrintOut(path);
        return int(Ok);
    });
}

int Html(const QStringList& args) {
    if (args.size() != 2) return UsageError(QStringLiteral("html takes a project file and an output file"));
    return WithProject(args[0], [&](CVzDoc& doc) {
        doc.WriteDocument(args[1]);
        return Ok;
    });
}

} // namespace CliCommands
