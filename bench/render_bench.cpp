// Page rendering figures: a full repaint of a crowded page stretched to 400 %, and the
// terminal text renderer at its largest size.
#include "core/CVzDoc.h"
#include "render/DrawSub.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzEllipse.h"
#include "shapes/CVzEmbossRect.h"
#include "shapes/CVzRect.h"
#include "shapes/CVzRoundRect.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A 320 x 240 page holding `count` boxes of the five kinds at repeatable places.
void fillPage(CVzDoc& doc, int count) {
    // Advances a linear congruential sequence kept in seed and returns the bits above the lowest
    // eight modulo n, so a result lies in 0 to n-1. The fixed seed gives every run the same page.
    quint32 seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<quint32>(n));
    };
    ObjectList& page = doc.GetCurrentPageCol();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CVzRect> box;
        // The five kinds take turns by i % 5, so 500 boxes give 100 of each.
        switch (i % 5) {
        case 0: box = std::make_unique<CVzRect>(); break;
        case 1: box = std::make_unique<CVzRoundRect>(); break;
        case 2: box = std::make_unique<CVzEllipse>(); break;
        case 3: box = std::make_unique<CVz3DRect>(); break;
        default: box = std::make_unique<CVzEmbossRect>(); break;
        }
        box->setParent(&doc);
        // Width is 12 to 81 and height 12 to 61, and the place is drawn from 0 to 320 - w - 1 and
        // 0 to 240 - h - 1, so each box ends inside the page; for w = 81, left is at most 238.
        const int w = 12 + next(70), h = 12 + next(50);
        box->setLeft(next(320 - w));
        box->setTop(next(240 - h));
        box->setWidth(w);
        box->setHeight(h);
        box->setForeColor(next(0x1000000));
        // Every seventh box gets back colour -1 instead of a random one; colours are drawn from 0
        // to 0xFFFFFF.
        box->setBackColor(i % 7 == 0 ? -1 : next(0x1000000));
        page.push_back(std::move(box));
    }
}

void BM_ReDraw(benchmark::State& state) {
    CVzDoc doc;
    doc.setIsViewGride(true);
    fillPage(doc, 500);
    // An argument of 400 gives a Ratio of 4.0.
    doc.Ratio = static_cast<float>(state.range(0)) / 100.0f;
    QImage canvas(doc.CanvasSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        // A new painter for each pass, whose destructor ends painting, so each pass begins and
        // ends painting on the canvas.
        QPainter p(&canvas);
        doc.ReDraw(p);
    }
    benchmark::DoNotOptimize(canvas.constBits());
    state.SetLabel("500 boxes, zoom " + std::to_string(state.range(0)) + " %");
}
BENCHMARK(BM_ReDraw)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_QRedraw(benchmark::State& state) {
    CVzDoc doc;
    fillPage(doc, 500);
    doc.Ratio = static_cast<float>(state.range(0)) / 100.0f;
    QImage canvas(doc.CanvasSize(), QImage::Format_RGB32);
    {
        QPainter p(&canvas);
        doc.ReDraw(p);
    }
    for (auto _ : state) {
        QPainter p(&canvas);
        doc.QRedraw(p);
    }
    state.SetLabel("stretch only, zoom " + std::to_string(state.range(0)) + " %");
}
BENCHMARK(BM_QRedraw)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_TerminalText(benchmark::State& state) {
    const bool fullWidth = state.range(0) != 0;
    // range(0) picks full-width text and range(1) a back colour of -1; the three argument pairs
    // give half-width opaque, full-width opaque and half-width transparent.
    const qint32 back = state.range(1) != 0 ? -1 : 0xFFFF;
    QString text;
    const QString half = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcd");
    const QString full = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり");
    text = (fullWidth ? full : half).left(40);
    QImage target(2000, 50, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    DrawSub::DrawTerminalText(p, 0, 0, text, 3, 0, 0, 0xFF, back, 0);  // loads the glyphs once
    for (auto _ : state) DrawSub::DrawTerminalText(p, 0, 0, text, 3, 0, 0, 0xFF, back, 0);
    state.SetLabel(std::string("40 ") + (fullWidth ? "full" : "half") + "-width characters, size 3, " +
                   (back < 0 ? "transparent back" : "opaque"));
}
BENCHMARK(BM_TerminalText)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Set before QGuiApplication is built, as Qt picks its platform plugin there; offscreen lets
    // the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
