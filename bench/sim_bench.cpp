// Simulator figures on the 255-page project (200 boxes a page): its download script read
// by a terminal and run to its last page, and one touch or memory change to the redrawn
// page. The script is exported once, outside the timing.
#include "BenchProject.h"

#include "core/CVzDoc.h"
#include "core/ScriptOut.h"
#include "export/ScriptExport.h"
#include "sim/SimTerminal.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

struct Script {
    QByteArray bytes;
    int model = 4;
    Script() {
        CVzDoc doc;
        BenchProject::Fill(doc);
        model = doc.KSVTYPE;
        BufferScriptOut out;
        ProgressSink progress;
        ScriptExport::Write(doc, ScriptExport::KindForModel(doc.KSVTYPE), out, progress);
        bytes = out.bytes();
    }
};

const Script& script() {
    static const Script s;
    return s;
}

void counters(benchmark::State& state, const SimTerminal& t) {
    state.counters["script_bytes"] = double(script().bytes.size());
    state.counters["pages"] = double(t.Pages().size());
    state.counters["load_errors"] = double(t.Errors().size());
}

// A terminal that has just received the script: everything read, then page 255 shown.
void BM_LoadAndShowLastPage(benchmark::State& state) {
    const Script& s = script();
    SimTerminal t(s.model);
    for (auto _ : state) {
        t.Load(s.bytes);
        benchmark::DoNotOptimize(t.ShowPage(BenchProject::Pages));
    }
    counters(state, t);
}
BENCHMARK(BM_LoadAndShowLastPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Page 255 on the screen; a touch (press, 100 ms held, release) and the page drawn again.
void BM_TouchRedraw(benchmark::State& state) {
    const Script& s = script();
    SimTerminal t(s.model);
    t.Load(s.bytes);
    t.ShowPage(BenchProject::Pages);
    for (auto _ : state) {
        t.Press(QPoint(160, 120));
        t.Advance(100);
        t.Release();
        t.Repaint();
    }
    counters(state, t);
}
BENCHMARK(BM_TouchRedraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Page 255 on the screen; the host sets a counter memory and the page reacts.
void BM_MemoryRedraw(benchmark::State& state) {
    const Script& s = script();
    SimTerminal t(s.model);
    t.Load(s.bytes);
    t.ShowPage(BenchProject::Pages);
    int n = 0;
    QString why;
    for (auto _ : state) benchmark::DoNotOptimize(t.SetMemory(QStringLiteral("MS001"), QString::number(++n & 0xFF), &why));
    counters(state, t);
}
BENCHMARK(BM_MemoryRedraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
