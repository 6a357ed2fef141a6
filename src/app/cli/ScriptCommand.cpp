// vizmo-cli script: the download script of a project, as the transfer window's file
// output writes it.
#include "app/cli/CliCommands.h"

#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "core/EvzError.h"
#include "export/ScriptExport.h"

#include <cstdio>

namespace CliCommands {
namespace {

void printErr(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Macro compiler messages and other notices go to stderr; the export goes on.
class StderrUi : public CVzUi {
public:
    Answer Question(const QString& text, bool) override {
        printErr(text + QStringLiteral(" -> Yes"));
        return Answer::Yes;
    }
    void Message(const QString& text, const QString&) override { printErr(text); }
    bool EditProperties(CVzObject&) override { return false; }
    void SetClipboardImage(const QImage&) override {}
};

} // namespace

int Script(const QStringList& argsIn) {
    QStringList args = argsIn;
    const bool bitmaps = args.removeAll(QStringLiteral("--bitmaps")) > 0;
    if (args.size() != 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--"))) {
        printErr(QStringLiteral("vizmo-cli: script takes a project file, an output file and optionally --bitmaps"));
        printErr(UsageText());
        return Usage;
    }
    StderrUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    try {
        doc.LoadevzFile(args[0]);
    } catch (const EvzError& e) {
        printErr(e.describe(args[0]));
        return Failed;
    }
    if (!RefuseUnreadObjects(doc, args[0], QStringLiteral("its script"))) return Failed;
    doc.IsExportBitmap = bitmaps;
    try {
        ScriptExport::WriteScriptFile(doc, args[1]);
    } catch (const EvzError& e) {
        printErr(e.describe(args[1]));
        return Failed;
    }
    return Ok;
}

} // namespace CliCommands
