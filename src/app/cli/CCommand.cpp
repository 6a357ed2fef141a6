// vizmo-cli c: the C source of a project, as the editor's C export writes it.
#include "app/cli/CliCommands.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"

namespace CliCommands {

int CSource(const QStringList& args) {
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--"))) {
        PrintErr(QStringLiteral("vizmo-cli: c takes a project file and an output file"));
        PrintErr(UsageText());
        return Usage;
    }
    CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    if (!LoadProject(doc, args[0])) return Failed;
    try {
        doc.ExportCFiles(args[1]);
    } catch (const EvzError& e) {
        PrintErr(e.message());  // names the file that failed
        return Failed;
    }
    return Ok;
}

} // namespace CliCommands
