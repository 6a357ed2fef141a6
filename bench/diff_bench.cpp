// Comparison figures: the large project (255 pages, 51,000 boxes) against a copy with
// 1 % of its objects moved, compared in memory and by the diff command on files (wall
// clock, both files loaded).
#include "BenchProject.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "export/ProjectDiff.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Every hundredth object of the project moved by (3, 2).
void moveOnePercent(CVzDoc& doc) {
    int k = 0;
    for (int n = 1; n <= CVzDoc::MaxPage; ++n)
        if (CVzPageCollection* page = doc.GetPage(n))
            for (auto& obj : page->PageDATA)
                if (++k % 100 == 0) obj->MoveSet(3, 2);
}

struct Pair {
    CVzDoc a, b;
    QTemporaryDir dir;
    QString pathA, pathB;
    Pair() {
        BenchProject::Fill(a);
        BenchProject::Fill(b);
        moveOnePercent(b);
        pathA = dir.filePath(QStringLiteral("a.evz"));
        pathB = dir.filePath(QStringLiteral("b.evz"));
        a.SaveEvzFile(pathA);
        b.SaveEvzFile(pathB);
    }
};

Pair& pair() {
    static Pair p;
    return p;
}

void BM_CompareOnePercentMoved(benchmark::State& state) {
    Pair& p = pair();
    size_t changes = 0;
    for (auto _ : state) changes = ProjectDiff::Compare(p.a, p.b).changes.size();
    state.counters["changes"] = double(changes);
}
BENCHMARK(BM_CompareOnePercentMoved)->Unit(benchmark::kMillisecond);

#ifdef VIZMO_CLI
void BM_DiffCommandOnePercentMoved(benchmark::State& state) {
    Pair& p = pair();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QProcess diff;
        diff.start(QStringLiteral(VIZMO_CLI), {QStringLiteral("diff"), p.pathA, p.pathB});
        diff.waitForFinished(-1);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}
BENCHMARK(BM_DiffCommandOnePercentMoved)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
