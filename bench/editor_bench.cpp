// Editor figures, on the real main window (offscreen platform): each mouse move of a
// drag of 50 selected objects on a page of 500 at 400 % (rubber bands and the canvas
// repaint), opening the large 255-page project to a shown window, and switching pages.
#include "BenchProject.h"
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "shapes/CVzRect.h"
#include "ui/main/VzCanvas.h"
#include "ui/main/frmVizmo.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

CVzNullUi quietUi(CVzUi::Answer::No);

std::unique_ptr<frmVizmo> shownWindow() {
    auto w = std::make_unique<frmVizmo>(&quietUi);
    w->show();
    QApplication::processEvents();
    return w;
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// 500 boxes in a 25 x 20 grid; the first 50 are selected.
void BM_DragFiftyOfFiveHundredAt400(benchmark::State& state) {
    auto w = shownWindow();
    CVzDoc& doc = *w->GetVzDoc();
    for (int i = 0; i < 500; ++i) {
        auto box = std::make_unique<CVzRect>();
        box->setParent(&doc);
        box->setLeft((i % 25) * 12 + 2);
        box->setTop((i / 25) * 11 + 2);
        box->setWidth(9);
        box->setHeight(8);
        doc.GetCurrentPageCol().push_back(std::move(box));
    }
    for (int i = 0; i < 50; ++i) doc.AddSelect(doc.GetCurrentPageCol()[i].get());
    w->zoomBox()->setCurrentText(QStringLiteral("400"));
    w->ScrollTo(-50, -50);
    VzCanvas* canvas = w->canvas();
    // Press on the first selected box and start moving.
    sendMouse(canvas, QEvent::MouseButtonPress, w->CanvasPixel(6, 6), Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        ++step;
        const double x = 20 + (step % 40), y = 20 + (step % 30);
        sendMouse(canvas, QEvent::MouseMove, w->CanvasPixel(x, y), Qt::NoButton, Qt::LeftButton);
        canvas->repaint();  // the paint the move asks for, done now
    }
    sendMouse(canvas, QEvent::MouseButtonRelease, w->CanvasPixel(30, 30), Qt::LeftButton, Qt::NoButton);
    state.SetLabel("one mouse move: rubber bands of 50 boxes and the canvas repaint");
}
BENCHMARK(BM_DragFiftyOfFiveHundredAt400)->Unit(benchmark::kMillisecond);

QString largeProject() {
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("large.evz"));
        BenchProject::Write(path);
    }
    return path;
}

// From nothing to a shown window with the project's first page on the canvas and the
// overview drawn.
void BM_OpenLargeProjectToShownWindow(benchmark::State& state) {
    const QString path = largeProject();
    for (auto _ : state) {
        auto w = std::make_unique<frmVizmo>(&quietUi);
        w->OpenProject(path);
        w->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w->GetVzDoc()->GetPage(255));
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetLabel(BenchProject::Name().toStdString());
}
BENCHMARK(BM_OpenLargeProjectToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// The page counter moves to the next page: the document switches, the canvas and the
// overview's two cells are redrawn and painted.
void BM_SwitchPage(benchmark::State& state) {
    auto w = shownWindow();
    w->OpenProject(largeProject());
    QApplication::processEvents();
    int page = 1;
    for (auto _ : state) {
        page = page % 255 + 1;
        w->GetVzDoc()->changepage(page);
        w->repaint();
        QApplication::processEvents();
    }
    state.SetLabel("200 boxes a page, overview shown");
}
BENCHMARK(BM_SwitchPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
