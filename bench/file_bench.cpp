// Project file figures: loading and saving the large project (255 pages, 51,000
// boxes), from and to memory and through files, in bytes per second. The file forms
// are timed by the wall clock, since they wait for the disk (a save syncs its file).
#include "BenchProject.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Project {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    Project() {
        path = dir.filePath(QStringLiteral("large.evz"));
        BenchProject::Write(path);
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    }
};

const Project& project() {
    static const Project p;
    return p;
}

void BM_LoadProject(benchmark::State& state) {
    const QByteArray& bytes = project().bytes;
    for (auto _ : state) {
        auto doc = std::make_unique<CVzDoc>();
        EvzReader r(bytes);
        doc->Loadevz(r);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["objects"] = BenchProject::Pages * BenchProject::BoxesPerPage;
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

void BM_LoadProjectFile(benchmark::State& state) {
    const Project& p = project();
    for (auto _ : state) {
        auto doc = std::make_unique<CVzDoc>();
        doc->LoadevzFile(p.path);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}
BENCHMARK(BM_LoadProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveProject(benchmark::State& state) {
    CVzDoc doc;
    BenchProject::Fill(doc);
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EvzWriter w(&buffer);
        doc.SaveEvz(w);
        w.flush();
        size = buffer.size();
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_SaveProjectFile(benchmark::State& state) {
    CVzDoc doc;
    BenchProject::Fill(doc);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.evz"));
    for (auto _ : state) doc.SaveEvzFile(path);
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_SaveProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The unsaved-work check that New, Open and exit make: the project written in memory
// and its digest compared with the saved one.
void BM_UnsavedWorkCheck(benchmark::State& state) {
    CVzDoc doc;
    BenchProject::Fill(doc);
    doc.SetIsChanged(false);
    for (auto _ : state) benchmark::DoNotOptimize(doc.IsChanged());
}
BENCHMARK(BM_UnsavedWorkCheck)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
