#pragma once
// What the upload figures share: the large project ready for upload and one upload of
// it through the transfer engine alone (the command-line path) to a scripted terminal on
// a pseudo-terminal.
#include "BenchProject.h"

#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "export/ScriptExport.h"
#include "../tests/tools/ScriptedTerminal.h"
#include "transfer/QtSerialLink.h"
#include "transfer/TransferEngine.h"

#include <QElapsedTimer>

namespace TransferBench {

class NoLog : public TransferLog {
public:
    void AddLog(const QString&) override {}
};

// The 255-page project without bitmaps, made once.
inline CVzDoc& Project() {
    static CVzDoc* doc = [] {
        auto* d = new CVzDoc;
        BenchProject::Fill(*d);
        d->IsExportBitmap = false;
        return d;
    }();
    return *doc;
}

// Uploads the project through an engine of its own; seconds, or -1 when the upload
// failed. exportSeconds, when given, receives the time the export took inside the wait
// after "Ud".
inline double EngineUploadOnce(double* exportSeconds = nullptr) {
    vizmo_test::ScriptedTerminal term;
    CVzDoc& doc = Project();
    doc.PortNo = QString::fromStdString(term.DevicePath());
    CVzNullUi ui(CVzUi::Answer::No);
    NoLog log;
    QtSerialLink link;
    TransferEngine engine(doc, link, log);
    engine.SetUi(&ui);
    if (exportSeconds) {
        engine.SetScriptWriter([exportSeconds](CVzDoc& d, ScriptExport::Kind k, ScriptOut& o, ProgressSink& p) {
            QElapsedTimer c;
            c.start();
            ScriptExport::Write(d, k, o, p);
            *exportSeconds = double(c.nsecsElapsed()) / 1e9;
        });
    }
    QElapsedTimer clock;
    clock.start();
    const TransferResult r = engine.Upload(false);
    const double s = double(clock.nsecsElapsed()) / 1e9;
    return r.ok ? s : -1;
}

} // namespace TransferBench
