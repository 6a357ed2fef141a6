// vizmo-cli c: the C source of a project, as the editor's C export writes it.
#include "app/cli/CliCommands.h"

#include "core/CVzDoc.h"

namespace CliCommands {

int CSource(const QStringList& args) {
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        return UsageError(QStringLiteral("c takes a project file and an output file"));
    return WithProject(args[0], [&](CVzDoc& doc) {
        doc.ExportCFiles(args[1]);  // an error names the file that failed
        return Ok;
    });
}

} // namespace CliCommands
