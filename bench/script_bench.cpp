// Download-script figures: the KSV850 and KSV730 scripts of the large project (255
// pages, 51,000 boxes) with every memory in use, written to a file as the file export
// does, in bytes of script per second.
#include "BenchProject.h"

#include "core/CVzDoc.h"
#include "core/ScriptOut.h"
#include "export/ScriptExport.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

CVzDoc& project() {
    // Built by the lambda on the first call and kept for the process, so the large fill is paid
    // once and never inside a timing loop.
    static CVzDoc* doc = [] {
        auto* d = new CVzDoc;
        BenchProject::Fill(*d);
        // Max() is taken as the last index, hence <=. Memory i gets the value i * 7 (memory 3
        // holds 21), and odd memories get the port text COM while even ones get an empty one.
        for (int i = 0; i <= d->vzCounterMEM.Max(); ++i) {
            CVzCounterMemory* m = d->vzCounterMEM.GetItem(i);
            m->setName(QStringLiteral("カウンター%1").arg(i));
            m->setValue(i * 7);
            m->setUpperLimit(9999);
            m->setSendToPort(i % 2 ? QStringLiteral("COM") : QString());
        }
        for (int i = 0; i <= d->vzTextMEM.Max(); ++i) {
            CVzTextMemory* m = d->vzTextMEM.GetItem(i);
            m->setName(QStringLiteral("テキスト%1").arg(i));
            m->setValue(QStringLiteral("初期値テキスト%1").arg(i));
        }
        return d;
    }();
    return *doc;
}

void exportToFile(benchmark::State& state, ScriptExport::Kind kind) {
    CVzDoc& doc = project();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("script.txt"));
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile file(path);
        // Truncate makes the file hold one script per pass, and the flush before size() counts all
        // buffered bytes, so bytes is the size of a single script.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        DeviceScriptOut out(&file);
        ProgressSink progress;
        ScriptExport::Write(doc, kind, out, progress);
        out.flush();
        bytes = file.size();
    }
    // Counts every pass as writing as many bytes as the last one.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["script_bytes"] = double(bytes);
}

void BM_ScriptKsv850ToFile(benchmark::State& state) { exportToFile(state, ScriptExport::Kind::Ksv850); }
void BM_ScriptKsv730ToFile(benchmark::State& state) { exportToFile(state, ScriptExport::Kind::Ksv730); }
BENCHMARK(BM_ScriptKsv850ToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptKsv730ToFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
