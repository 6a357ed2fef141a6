// Load plus script figures: the large project at 498 boxes a page (126,990 objects, about
// 6 MB) read from its file and turned into its KSV850 download script in a file, as
// `vizmo-cli script` does, in bytes of project file per second. The two halves are timed
// on their own too, and the real command runs on the same file (process start included).
// All forms are timed by the wall clock: they wait for the disk.
#include "BenchProject.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "export/ScriptExport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>

namespace {

struct Project {
    QTemporaryDir dir;
    QString path;
    QString scriptPath;
    qint64 size = 0;
    Project() {
        path = dir.filePath(QStringLiteral("large.evz"));
        scriptPath = dir.filePath(QStringLiteral("large.txt"));
        size = BenchProject::Write(path, BenchProject::LargeBoxesPerPage);
    }
};

const Project& project() {
    static const Project p;
    return p;
}

// bytes_per_second counts in units of 2^20; evz_rate is the same rate in decimal
// megabytes per second, the unit the project size is quoted in.
void report(benchmark::State& state, qint64 bytes) {
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["evz_rate"] = benchmark::Counter(double(bytes), benchmark::Counter::kIsIterationInvariantRate,
                                                    benchmark::Counter::OneK::kIs1000);
    state.counters["evz_bytes"] = double(bytes);
    state.counters["objects"] = BenchProject::Pages * BenchProject::LargeBoxesPerPage;
}

// What the command does between its start and its exit: load, script, release.
void BM_LoadThenScript(benchmark::State& state) {
    const Project& p = project();
    for (auto _ : state) {
        auto doc = std::make_unique<CVzDoc>();
        doc->LoadevzFile(p.path);
        ScriptExport::WriteScriptFile(*doc, p.scriptPath);
        doc.reset();
    }
    report(state, p.size);
    state.counters["script_bytes"] = double(QFile(p.scriptPath).size());
}
BENCHMARK(BM_LoadThenScript)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadOnly(benchmark::State& state) {
    const Project& p = project();
    for (auto _ : state) {
        // The previous document is released outside the timing, and with it the
        // allocator's tidying that the next large allocation would do.
        state.PauseTiming();
        auto doc = std::make_unique<CVzDoc>();
        state.ResumeTiming();
        doc->LoadevzFile(p.path);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    report(state, p.size);
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScriptOnly(benchmark::State& state) {
    const Project& p = project();
    CVzDoc doc;
    doc.LoadevzFile(p.path);
    for (auto _ : state) ScriptExport::WriteScriptFile(doc, p.scriptPath);
    report(state, p.size);
    state.counters["script_bytes"] = double(QFile(p.scriptPath).size());
}
BENCHMARK(BM_ScriptOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef VIZMO_CLI
// Processor time of the finished child processes, user and system.
double childCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The real command, process start and exit included.
void BM_CliScript(benchmark::State& state) {
    const Project& p = project();
    const QString program = QStringLiteral(VIZMO_CLI);
    const QStringList args = {QStringLiteral("script"), p.path, p.scriptPath};
    const double cpuBefore = childCpuSeconds();
    for (auto _ : state) {
        QProcess cli;
        cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cli.start(program, args);
        if (!cli.waitForFinished(-1) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
            state.SkipWithError("vizmo-cli script failed");
            break;
        }
    }
    report(state, p.size);
    // The command's own processor time, which a busy machine does not inflate.
    const double cpu = (childCpuSeconds() - cpuBefore) / double(std::max<qint64>(1, state.iterations()));
    state.counters["cli_cpu_ms"] = cpu * 1e3;
    if (cpu > 0) state.counters["cli_cpu_MB_per_s"] = double(p.size) / cpu / 1e6;
}
BENCHMARK(BM_CliScript)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QCoreApplication app(argc, argv);  // QProcess wants an application object
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
