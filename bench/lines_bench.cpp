// Line figures: a freehand stroke of 10,000 points drawn on the page surface, its
// rubber band on the canvas, and one hit test that walks every segment.
#include "core/CVzDoc.h"
#include "shapes/CVzLines.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kPoints = 10000;

// A stroke as the freehand tool records it: a wandering walk over a 320 x 240 page in
// steps of up to two dots, every position but the first and last taken twice.
CVzLines makeStroke(CVzDoc& doc) {
    CVzLines line;
    line.setParent(&doc);
    line.LineMode = 3;
    quint32 seed = 2024;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<quint32>(n));
    };
    double x = 160, y = 120;
    line.addPOINT(x, y);
    while (line.Count() < kPoints) {
        x = std::clamp(x + next(5) - 2, 0.0, 319.0);
        y = std::clamp(y + next(5) - 2, 0.0, 239.0);
        line.addPOINT(x, y);
        if (line.Count() < kPoints) line.addPOINT(x, y);
    }
    return line;
}

void BM_StrokeReDraw(benchmark::State& state) {
    CVzDoc doc;
    const CVzLines line = makeStroke(doc);
    QImage surface(320, 240, QImage::Format_RGB32);
    surface.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&surface);
        line.ReDraw(p);
    }
    benchmark::DoNotOptimize(surface.constBits());
    state.SetLabel("10,000 points on the page surface");
}
BENCHMARK(BM_StrokeReDraw)->Unit(benchmark::kMillisecond);

void BM_StrokeBand(benchmark::State& state) {
    CVzDoc doc;
    doc.Ratio = static_cast<float>(state.range(0)) / 100.0f;
    const CVzLines line = makeStroke(doc);
    QImage canvas(doc.CanvasSize(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&canvas);
        line.MoveDraw(0, 0, p, 0);
    }
    benchmark::DoNotOptimize(canvas.constBits());
    state.SetLabel("rubber band of 10,000 points, zoom " + std::to_string(state.range(0)) + " %");
}
BENCHMARK(BM_StrokeBand)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_StrokeHitTest(benchmark::State& state) {
    CVzDoc doc;
    const CVzLines line = makeStroke(doc);
    // A point off the page: every segment is tested and none is hit.
    for (auto _ : state) benchmark::DoNotOptimize(line.IsExistPoint(-10, -10));
    state.SetLabel("one miss over 9,999 segments");
}
BENCHMARK(BM_StrokeHitTest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
