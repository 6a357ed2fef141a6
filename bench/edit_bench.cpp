// Editing figures on a crowded page (2,000 boxes of the five kinds): the hit test under
// the mouse, an area selection over the whole page, the undo snapshot taken on every
// press, and grouping and taking apart 500 objects.
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzEllipse.h"
#include "shapes/CVzEmbossRect.h"
#include "shapes/CVzRect.h"
#include "shapes/CVzRoundRect.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Objects = 2000;

// A 320 x 240 page holding `count` boxes of the five kinds at repeatable places.
void fillPage(CVzDoc& doc, int count) {
    quint32 seed = 4711;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<quint32>(n));
    };
    ObjectList& page = doc.GetCurrentPageCol();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CVzRect> box;
        switch (i % 5) {
        case 0: box = std::make_unique<CVzRect>(); break;
        case 1: box = std::make_unique<CVzRoundRect>(); break;
        case 2: box = std::make_unique<CVzEllipse>(); break;
        case 3: box = std::make_unique<CVz3DRect>(); break;
        default: box = std::make_unique<CVzEmbossRect>(); break;
        }
        box->setParent(&doc);
        const int w = 4 + next(30), h = 4 + next(24);
        box->setLeft(next(320 - w));
        box->setTop(next(240 - h));
        box->setWidth(w);
        box->setHeight(h);
        box->setForeColor(next(0x1000000));
        box->setBackColor(i % 7 == 0 ? -1 : next(0x1000000));
        page.push_back(std::move(box));
    }
}

// The hit test a press makes: range 0 a point in the middle of the page, range 1 a point
// off the page, which no object covers, so every object is asked (the worst case). One
// object is selected, as while editing, so its marks are asked first.
void BM_HitTest(benchmark::State& state) {
    CVzDoc doc;
    fillPage(doc, Objects);
    doc.AddSelect(doc.GetCurrentPageCol()[Objects / 2].get());
    const double x = state.range(0) ? -40 : 160, y = state.range(0) ? -40 : 120;
    for (auto _ : state) {
        CVzObject* hit = nullptr;
        benchmark::DoNotOptimize(doc.IsExistPoint(x, y, hit));
        benchmark::DoNotOptimize(hit);
    }
    state.SetLabel(state.range(0) ? "2000 objects, point on no object" : "2000 objects, middle of the page");
}
BENCHMARK(BM_HitTest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A rubber band over the whole page selects every object.
void BM_AreaSelectWholePage(benchmark::State& state) {
    CVzDoc doc;
    fillPage(doc, Objects);
    for (auto _ : state) {
        doc.ClearSelect();
        doc.AreaSelectSet(0, 0, 320, 240);
    }
    if (doc.Selection().size() != Objects) state.SkipWithError("the band did not select every object");
    state.SetLabel("2000 objects");
}
BENCHMARK(BM_AreaSelectWholePage)->Unit(benchmark::kMicrosecond);

// The snapshot of the page every press takes, with the stack already full (the oldest is
// dropped each time).
void BM_PushBuffer(benchmark::State& state) {
    CVzDoc doc;
    fillPage(doc, Objects);
    for (int i = 0; i < CVzDoc::UndoDepth; ++i) doc.PushBuffer();
    for (auto _ : state) doc.PushBuffer();
    state.SetLabel("2000 objects, ten snapshots kept");
}
BENCHMARK(BM_PushBuffer)->Unit(benchmark::kMillisecond);

// 500 selected objects of the 2,000 become one group, which is then taken apart again;
// its members are the selection afterwards, so the next round groups the same objects.
void BM_GroupUngroup500(benchmark::State& state) {
    CVzDoc doc;
    fillPage(doc, Objects);
    const ObjectList& page = doc.GetCurrentPageCol();
    for (int i = 0; i < Objects; i += Objects / 500) doc.SelectObject(page[i].get(), true);
    if (doc.Selection().size() != 500) state.SkipWithError("500 objects are not selected");
    for (auto _ : state) {
        doc.SelectToGroup();
        doc.GropuToSelect();
    }
    if (doc.Selection().size() != 500 || page.size() != Objects) state.SkipWithError("grouping lost objects");
    state.SetLabel("500 of 2000 objects, group and ungroup");
}
BENCHMARK(BM_GroupUngroup500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
