// Picture figures: the colour reduction of a 320 x 240 picture with dithering, the
// project section of a full list of 1024 such pictures saved and loaded through the
// real writer and reader (bytes of project file per second), and the 256-colour script
// blocks of that list (bytes of script per second).
#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "media/CVzPicture.h"
#include "media/CVzPictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int W = 320;
constexpr int H = 240;

// A picture with every colour changing from dot to dot, so no stretch of the data
// lines or of the record repeats.
QImage sample(int seed) {
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < W; ++x) line[x] = qRgb((x * 7 + seed) & 255, (y * 5 + x) & 255, (x * y + seed * 3) & 255);
    }
    return img;
}

const CVzPictures& fullList() {
    static CVzPictures* list = [] {
        auto* l = new CVzPictures;
        for (int i = 0; i <= CVzPictures::Max; ++i) {
            auto p = std::make_unique<CVzPicture>();
            p->setColormode(CVzPicture::Colors256);
            p->SetImage(sample(i), 0, 0, 1);
            l->SetPicture(i, std::move(p));
        }
        return l;
    }();
    return *list;
}

QByteArray savedSection() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EvzWriter w(&buffer);
    fullList().SaveEvz(w);
    w.flush();
    return buffer.data();
}

void BM_ConvertDithered320x240(benchmark::State& state) {
    CVzPicture p;
    p.SetImage(sample(1), 0, 0, 1);
    short mode = CVzPicture::Colors256;
    for (auto _ : state) {
        // Each change of mode runs the whole reduction again.
        p.setColormode(mode);
        mode = mode == CVzPicture::Colors256 ? CVzPicture::Colors64 : CVzPicture::Colors256;
        benchmark::DoNotOptimize(p.displayPixels().data());
    }
    state.SetItemsProcessed(state.iterations() * W * H);
}
BENCHMARK(BM_ConvertDithered320x240)->Unit(benchmark::kMicrosecond);

void BM_SaveSection1024(benchmark::State& state) {
    const CVzPictures& list = fullList();
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EvzWriter w(&buffer);
        list.SaveEvz(w);
        w.flush();
        size = buffer.size();
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["section_bytes"] = double(size);
}
BENCHMARK(BM_SaveSection1024)->Unit(benchmark::kMillisecond);

void BM_LoadSection1024(benchmark::State& state) {
    const QByteArray bytes = savedSection();
    CVzNullUi ui;
    for (auto _ : state) {
        auto list = std::make_unique<CVzPictures>();
        EvzReader r(bytes);
        r.readLine();  // "PICTURES"
        list->Loadevz(r, ui);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LoadSection1024)->Unit(benchmark::kMillisecond);

// A whole project holding the 1024 pictures, saved to and loaded from a real file by the
// document (bytes of project file per second).
CVzDoc& fullProject() {
    static CVzDoc* doc = [] {
        auto* d = new CVzDoc;
        d->SetKsvType(4);
        for (int i = 0; i <= CVzPictures::Max; ++i) {
            auto p = std::make_unique<CVzPicture>();
            p->setColormode(CVzPicture::Colors256);
            p->SetImage(sample(i), 0, 0, 1);
            d->vzImageList.SetPicture(i, std::move(p));
        }
        return d;
    }();
    return *doc;
}

void BM_SaveProject1024(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pictures.evz"));
    for (auto _ : state) fullProject().SaveEvzFile(path);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_SaveProject1024)->Unit(benchmark::kMillisecond);

void BM_LoadProject1024(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pictures.evz"));
    fullProject().SaveEvzFile(path);
    for (auto _ : state) {
        auto doc = std::make_unique<CVzDoc>();
        doc->LoadevzFile(path);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_LoadProject1024)->Unit(benchmark::kMillisecond);

// Counts the bytes and drops them, so the figure is the block writer's own.
class CountingOut : public ScriptOut {
public:
    qint64 bytes = 0;
    void WriteBytes(const QByteArray& b) override { bytes += b.size(); }
    void WriteRaw(const char*, qsizetype size) override { bytes += size; }
};

void BM_ExportBlocks256(benchmark::State& state) {
    const CVzPictures& list = fullList();
    qint64 size = 0;
    for (auto _ : state) {
        CountingOut out;
        ProgressSink progress;
        list.ExportKsv850(out, progress);
        size = out.bytes;
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["script_bytes"] = double(size);
}
BENCHMARK(BM_ExportBlocks256)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
