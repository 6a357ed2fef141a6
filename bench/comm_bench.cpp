// The upload of the large 255-page project started from the transfer window's
// "描画情報アップロード", with the progress window painting while the script goes out,
// against the same upload through the transfer engine alone (the command-line path).
// Both include the terminal's fixed three seconds after "Ud"; the aim is window <= 105 %
// of the engine.
#include "TransferBench.h"

#include "ui/transfer/frmComm.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// Seconds from the click to the end of the sequence, or -1 when the terminal did not
// save the script.
double windowUploadOnce() {
    vizmo_test::ScriptedTerminal term;
    CVzDoc& doc = TransferBench::Project();
    doc.PortNo = QString::fromStdString(term.DevicePath());
    CVzNullUi quiet(CVzUi::Answer::No);
    doc.SetUi(&quiet);
    double s = -1;
    {
        frmComm w(doc);
        w.show();  // opens the port and starts the receive monitor
        QApplication::processEvents();
        auto* upload = w.findChild<QPushButton*>(QStringLiteral("cmdExport"));
        QElapsedTimer clock;
        clock.start();
        upload->click();  // returns when the sequence has ended
        s = double(clock.nsecsElapsed()) / 1e9;
        if (!w.LogText().contains(QLatin1String(vizmo_test::ScriptedTerminal::SaveEndAnswer))) s = -1;
    }
    doc.SetUi(nullptr);
    return s;
}

// Each repetition times the engine's upload and then the window's, so that both see the
// same machine load.
void BM_UploadFromWindowAgainstEngine(benchmark::State& state) {
    double engine = 0, window = 0;
    for (auto _ : state) {
        const double e = TransferBench::EngineUploadOnce();
        const double w = windowUploadOnce();
        if (e < 0 || w < 0) {
            state.SkipWithError("an upload failed");
            return;
        }
        state.SetIterationTime(w);
        engine += e;
        window += w;
    }
    const double n = double(state.iterations());
    state.counters["window_ms"] = window / n * 1000.0;
    state.counters["engine_ms"] = engine / n * 1000.0;
    state.counters["ratio"] = window / engine;
    state.counters["within_target"] = window <= 1.05 * engine ? 1 : 0;
}
BENCHMARK(BM_UploadFromWindowAgainstEngine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
