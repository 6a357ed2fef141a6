// Text figures: a full repaint of a page holding 500 texts of 20 characters, and the
// derived box of a text being retyped (what the text dialog does on every key).
#include "core/CVzDoc.h"
#include "shapes/CVzText.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// 500 texts of 20 characters (half-width, full-width or mixed) in the four sizes, half
// of them with a transparent background, at repeatable places on a 320 x 240 page.
void fillPage(CVzDoc& doc, int count) {
    quint32 seed = 4711;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<quint32>(n));
    };
    const QString texts[3] = {QStringLiteral("ABCDEFGHIJ0123456789"), QStringLiteral("あいうえおかきくけこ漢字仮名交文字列表示"),
                              QStringLiteral("ﾃｷｽﾄ表示ABC温度25℃ｶﾅ漢字")};
    ObjectList& page = doc.GetCurrentPageCol();
    for (int i = 0; i < count; ++i) {
        auto t = std::make_unique<CVzText>();
        t->setParent(&doc);
        t->setTEXT(texts[i % 3]);
        t->setSize(i % 4);
        t->setPitch(next(3));
        t->Alignment = static_cast<short>(i % 3);
        t->setLeft(next(300));
        t->setTop(next(230));
        t->setForeColor(next(0x1000000));
        t->setBackColor(i % 2 ? -1 : next(0x1000000));
        page.push_back(std::move(t));
    }
}

void BM_PageOfTexts(benchmark::State& state) {
    CVzDoc doc;
    fillPage(doc, 500);
    QImage canvas(doc.CanvasSize(), QImage::Format_RGB32);
    {
        QPainter p(&canvas);
        doc.ReDraw(p);  // loads the glyphs once
    }
    for (auto _ : state) {
        QPainter p(&canvas);
        doc.ReDraw(p);
    }
    benchmark::DoNotOptimize(canvas.constBits());
    state.SetLabel("500 texts of 20 characters, zoom 100 %");
}
BENCHMARK(BM_PageOfTexts)->Unit(benchmark::kMillisecond);

void BM_Retype(benchmark::State& state) {
    CVzText t;
    const QString text = QStringLiteral("ﾃｷｽﾄ表示ABC\r\n温度25℃ｶﾅ漢字");
    for (auto _ : state) {
        t.setTEXT(text);
        benchmark::DoNotOptimize(t.width());
    }
    state.SetLabel("two lines, 20 characters");
}
BENCHMARK(BM_Retype)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
