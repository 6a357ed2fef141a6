// vizmo-cli script: the download script of a project, as the transfer window's file
// output writes it.
#include "app/cli/CliCommands.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"
#include "export/ScriptExport.h"

namespace CliCommands {

int Script(const QStringList& argsIn) {
    QStringList args = argsIn;
    const bool bitmaps = args.removeAll(QStringLiteral("--bitmaps")) > 0;
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return UsageError(QStringLiteral("script takes a project file, an output file and optionally --bitmaps"));
    return WithProject(
        args[0],
        [&](CVzDoc& doc) {
            doc.IsExportBitmap = bitmaps;
            ScriptExport::WriteScriptFile(doc, args[1]);
            return Ok;
        },
        [&](const EvzError& e) { return e.describe(args[1]); });
}

} // namespace CliCommands
