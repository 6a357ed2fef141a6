// Widget figures: a page of 200 labelled switches redrawn, and the download script of
// a project of 255 pages of 200 widgets (switches, lamps, text boxes, counter boxes)
// written to a file, in bytes of script per second.
#include "core/CVzDoc.h"
#include "core/ScriptOut.h"
#include "export/ScriptExport.h"
#include "memory/CVzMemAction.h"
#include "widgets/CVzCounterBox.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzTextBox.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A counter action "MSn = MSn + 1".
std::unique_ptr<CVzMemAction> increment(int memory) {
    auto a = std::make_unique<CVzMemAction>();
    a->memType = 1;
    a->DestType = CVzMemAction::DestMemory;
    a->DestMemIndex = short(memory);
    a->OPCODE = 1;
    a->SrcType = CVzMemAction::SrcConstant;
    a->Value = QStringLiteral("1");
    return a;
}

// Switch i of a page: a 40 x 24 cell of a grid, frames taking turns, a two-line label,
// a press and a release action.
std::unique_ptr<CVzObject> makeSwitch(CVzDoc& doc, int i) {
    auto sw = std::make_unique<CVzSW>();
    sw->setParent(&doc);
    sw->setCaption(QStringLiteral("SW%1").arg(i));
    // Frame types take turns by i % 4: 0, 1 and 3 are used as they stand and 2 becomes
    // CVzSW::FrameBox.
    sw->FrameType = short((i % 4 == 2) ? CVzSW::FrameBox : i % 4);
    // The grid has 8 columns of 40 and 10 rows of 24, 80 cells in all; switch 13 sits at 200, 24,
    // and switch 93 lands in the same cell.
    sw->setLeft((i % 8) * 40);
    sw->setTop((i / 8 % 10) * 24);
    // 38 x 22 leaves two pixels between neighbouring cells.
    sw->setWidth(38);
    sw->setHeight(22);
    // Every third switch gets i % 256 (switch 300 gets 44), the others -1.
    sw->AlternateFlag = short(i % 3 == 0 ? i % 256 : -1);
    sw->SetLabel(QStringLiteral("運転\r\nSW%1").arg(i), 0xFFFFFF, 0, 0, 1);
    // Memory indexes wrap at 256, so the release action of switch 255 increments memory 0.
    sw->PressMA.Add(increment(i % 256));
    sw->ReleaseMA.Add(increment((i + 1) % 256));
    sw->MemActions.Add(increment(i % 256));
    return sw;
}

// The kind is chosen by i % 4, so a page of 200 widgets holds 50 switches, 50 lamps, 50 text boxes
// and 50 counter boxes.
std::unique_ptr<CVzObject> makeWidget(CVzDoc& doc, int i) {
    switch (i % 4) {
    case 0: return makeSwitch(doc, i);
    case 1: {
        auto lamp = std::make_unique<CVzLamp>();
        lamp->setParent(&doc);
        lamp->setCaption(QStringLiteral("ランプ%1").arg(i));
        // Lamp shapes take turns by i % 5, with 3 replaced by CVzLamp::ShapeBox.
        lamp->LampType = i % 5 == 3 ? CVzLamp::ShapeBox : i % 5;
        lamp->setLeft((i % 8) * 40);
        lamp->setTop((i / 8 % 10) * 24);
        lamp->setWidth(30);
        lamp->setHeight(20);
        lamp->memIndex = short(i % 256);
        lamp->cmpValue = short(i);
        lamp->SetLabel(QStringLiteral("異常"), 0, 0, 0, 1);
        lamp->SetLabel(QStringLiteral("正常"), 0, 0, 0, 2);
        return lamp;
    }
    case 2: {
        auto box = std::make_unique<CVzTextBox>();
        box->setParent(&doc);
        box->setCaption(QStringLiteral("TEXTBOX%1").arg(i));
        box->Length = 10;
        box->setLeft((i % 2) * 160);
        box->setTop((i / 8 % 10) * 24);
        box->memIndex = short(i % 256);
        return box;
    }
    default: {
        auto box = std::make_unique<CVzCounterBox>();
        box->setParent(&doc);
        box->setCaption(QStringLiteral("カウンタ%1").arg(i));
        box->setLeft((i % 8) * 40);
        box->setTop((i / 8 % 10) * 24);
        box->memIndex = short(i % 256);
        box->FloatColum = 1;
        return box;
    }
    }
}

void BM_RedrawPageOf200Switches(benchmark::State& state) {
    CVzDoc doc;
    ObjectList& page = doc.GetCurrentPageCol();
    // 200 switches on 80 cells overlap: cells 0 to 39 take three switches each (i, i + 80, i +
    // 160) and cells 40 to 79 take two.
    for (int i = 0; i < 200; ++i) page.push_back(makeSwitch(doc, i));
    QImage canvas(doc.CanvasSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&canvas);
        doc.ReDraw(p);
    }
    benchmark::DoNotOptimize(canvas.constBits());
    state.SetLabel("200 switches with two-line labels, zoom 100 %");
}
BENCHMARK(BM_RedrawPageOf200Switches)->Unit(benchmark::kMillisecond);

CVzDoc& widgetProject() {
    // Built once on the first call. Each changepage comes before GetCurrentPageCol so the widgets
    // land on page n, giving 200 widgets on each of the MaxPage pages.
    static CVzDoc* doc = [] {
        auto* d = new CVzDoc;
        for (int n = 1; n <= CVzDoc::MaxPage; ++n) {
            d->changepage(n);
            ObjectList& page = d->GetCurrentPageCol();
            for (int i = 0; i < 200; ++i) page.push_back(makeWidget(*d, i));
        }
        // Page 1 is made current again before the document is handed out.
        d->changepage(1);
        return d;
    }();
    return *doc;
}

void BM_WidgetScriptToFile(benchmark::State& state) {
    CVzDoc& doc = widgetProject();
    // Both runs share the static project, so each run sets its own model, and the kind is read
    // from KSVTYPE only after SetKsvType.
    doc.SetKsvType(short(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("script.txt"));
    const ScriptExport::Kind kind = ScriptExport::KindForModel(doc.KSVTYPE);
    qint64 bytes = 0;
    for (auto _ : state) {
        QFile file(path);
        // Truncate and the flush keep bytes at the size of one script, which SetBytesProcessed
        // multiplies by the pass count.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        DeviceScriptOut out(&file);
        ProgressSink progress;
        ScriptExport::Write(doc, kind, out, progress);
        out.flush();
        bytes = file.size();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["script_bytes"] = double(bytes);
    state.SetLabel("255 pages x 200 widgets, model " + std::to_string(state.range(0)));
}
BENCHMARK(BM_WidgetScriptToFile)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The terminal text renderer needs the Gui application for its fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Arguments left over after the benchmark library has taken its own end the run with exit code
    // 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
