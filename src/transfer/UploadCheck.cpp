#include "transfer/UploadCheck.h"

#include "core/CVzDoc.h"
#include "core/ScriptOut.h"
#include "export/ScriptExport.h"
#include "sim/SimScript.h"
#include "sim/SimTerminal.h"
#include "transfer/ScriptChecksum.h"

#include <QRegularExpression>

namespace UploadCheck {
namespace {

// The models whose scripts the simulator reads (the demonstration unit's is a byte listing).
bool simulated(int model) { return model == 0 || model == 1 || model == 2 || model == 4 || model == 5; }

// The page whose frame holds script line `line`; 0 ahead of the pages and in the settings.
int pageOfLine(const SimScript& script, int line) {
    int page = 0;
    for (const auto& [slot, p] : script.pages) {
        if (p.line > line) continue;
        if (!p.body.empty() && p.body.back().no + 1 < line) continue;
        page = slot;
    }
    return page;
}

} // namespace

std::vector<CheckFinding> Run(CVzDoc& doc) {
    std::vector<CheckFinding> out = ProjectCheck::Run(doc);

    // The script as an upload with bitmaps sends it.
    const bool bitmaps = doc.IsExportBitmap;
    doc.IsExportBitmap = true;
    BufferScriptOut script;
    ProgressSink progress;
    QString failure;
    try {
        ScriptExport::Write(doc, ScriptExport::KindForModel(doc.KSVTYPE), script, progress);
    } catch (const EvzError& e) {
        failure = e.message();
    }
    doc.IsExportBitmap = bitmaps;

    CheckFinding f;
    f.name = QStringLiteral("ダウンロードスクリプト");
    f.kind = QStringLiteral("スクリプト");
    f.error = true;
    if (!failure.isEmpty()) {
        f.message = QStringLiteral("スクリプトを書き出せません: ") + failure;
        out.push_back(f);
        ProjectCheck::Sort(out);
        return out;
    }

    // The terminal's page and bitmap areas (the KSV730 and the demonstration unit keep no sums).
    if (doc.KSVTYPE != 0 && doc.KSVTYPE != 3) {
        ScriptChecksum::Calculator sums;
        sums.Add(script.bytes());
        const ScriptChecksum::Sums s = sums.Finish();
        if (s.pageSize > PageDataLimit) {
            f.message = QStringLiteral("ページデータが%1バイトで、端末の上限%2バイトを超えています").arg(s.pageSize).arg(PageDataLimit);
            out.push_back(f);
        }
        if (s.bitmapSize > BitmapDataLimit) {
            f.message = QStringLiteral("ビットマップデータが%1バイトで、端末の上限%2バイトを超えています")
                            .arg(s.bitmapSize)
                            .arg(BitmapDataLimit);
            out.push_back(f);
        }
    }

    // Every line the terminal could not read, placed on its page.
    if (simulated(doc.KSVTYPE)) {
        SimTerminal terminal(doc.KSVTYPE, QSize(doc.DocWidth(), doc.DocHeight()));
        terminal.Load(script.bytes());
        if (!terminal.Errors().isEmpty()) {
            const SimScript parsed = SimScript::Parse(script.bytes());
            static const QRegularExpression lineNo(QStringLiteral("^line (\\d+): "));
            for (const QString& e : terminal.Errors()) {
                const QRegularExpressionMatch m = lineNo.match(e);
                f.page = m.hasMatch() ? pageOfLine(parsed, m.captured(1).toInt()) : 0;
                f.message = QStringLiteral("端末が読めない行があります: ") + e;
                out.push_back(f);
            }
        }
    }
    ProjectCheck::Sort(out);
    return out;
}

} // namespace UploadCheck
