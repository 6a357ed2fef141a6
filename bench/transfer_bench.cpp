// Upload figures: the large project's script (255 pages, 51,000 boxes) sent to a
// terminal on a pseudo-terminal that answers every step at once, against copying the
// same bytes into the same line as `cat` would. The upload includes the terminal's fixed
// three seconds after "Ud"; the aim is upload <= 3 s + 110 % of the copy.
#include "BenchProject.h"
#include "TransferBench.h"

#include "core/CVzDoc.h"
#include "core/ScriptOut.h"
#include "export/ScriptExport.h"
#include "../tests/tools/ScriptedTerminal.h"
#include "transfer/QtSerialLink.h"
#include "transfer/TransferEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using TransferBench::NoLog;

CVzNullUi quietUi(CVzUi::Answer::No);

CVzDoc& project() { return TransferBench::Project(); }

QByteArray makeScript(short type) {
    const short saved = project().KSVTYPE;
    project().KSVTYPE = type;
    BufferScriptOut out;
    ProgressSink progress;
    ScriptExport::Write(project(), ScriptExport::KindForModel(type), out, progress);
    project().KSVTYPE = saved;
    return out.bytes();
}

const QByteArray& scriptBytes(short type = 4) {
    static const QByteArray ksv850 = makeScript(4);
    static const QByteArray ksv730 = makeScript(0);
    return type == 0 ? ksv730 : ksv850;
}

// Copies the script into the line like cat: raw mode, blocking writes of large blocks,
// done when the terminal has taken every byte. Returns seconds.
double copyOnce(short type = 4) {
    vizmo_test::ScriptedTerminal term;
    const int fd = ::open(term.DevicePath().c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return -1;
    termios t{};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    // Into data mode first, as the upload is when its script goes.
    const char fs[] = "FS\r\n";
    [[maybe_unused]] ssize_t w0 = ::write(fd, fs, 4);
    term.Settle(20);
    const QByteArray& bytes = scriptBytes(type);
    QElapsedTimer clock;
    clock.start();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.constData() + done, size_t(std::min<qsizetype>(bytes.size() - done, 1 << 16)));
        if (w <= 0) break;
        done += w;
    }
    term.WaitForData(bytes.size(), 60000);
    const double s = double(clock.nsecsElapsed()) / 1e9;
    ::close(fd);
    return s;
}

// The KSV730 upload has no handshake and no answers: the script goes as it is, so this
// is the engine's own cost of sending against cat.
double upload730Once() {
    vizmo_test::ScriptedTerminal term;
    CVzDoc& doc = project();
    const short saved = doc.KSVTYPE;
    doc.KSVTYPE = 0;
    doc.PortNo = QString::fromStdString(term.DevicePath());
    NoLog log;
    QtSerialLink link;
    TransferEngine engine(doc, link, log);
    engine.SetUi(&quietUi);
    engine.OpenPort();
    engine.SendLine(QStringLiteral("FS"));  // the terminal takes what follows as data, as in the copy
    term.Settle(20);
    // Only the sending is timed, as in the copy: the script is made first.
    const QByteArray& bytes = scriptBytes(0);
    engine.SetScriptWriter([&bytes](CVzDoc&, ScriptExport::Kind, ScriptOut& o, ProgressSink&) { o.WriteBytes(bytes); });
    QElapsedTimer clock;
    clock.start();
    const TransferResult r = engine.Upload(false);
    term.WaitForData(bytes.size(), 60000);
    const double s = double(clock.nsecsElapsed()) / 1e9;
    doc.KSVTYPE = saved;
    return r.ok ? s : -1;
}

void BM_Upload730AgainstCopy(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const double s = upload730Once();
        state.SetIterationTime(s);
        total += s;
    }
    double copy = 0;
    for (int i = 0; i < 3; ++i) copy += copyOnce(0);
    copy /= 3;
    state.SetBytesProcessed(state.iterations() * scriptBytes(0).size());
    state.counters["script_bytes"] = double(scriptBytes(0).size());
    state.counters["upload_ms"] = total / double(state.iterations()) * 1000.0;
    state.counters["copy_ms"] = copy * 1000.0;
}
BENCHMARK(BM_Upload730AgainstCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyScriptIntoLine(benchmark::State& state) {
    double total = 0;
    for (auto _ : state) {
        const double s = copyOnce();
        state.SetIterationTime(s);
        total += s;
    }
    state.SetBytesProcessed(state.iterations() * scriptBytes().size());
    state.counters["script_bytes"] = double(scriptBytes().size());
    state.counters["copy_ms"] = total / double(state.iterations()) * 1000.0;
}
BENCHMARK(BM_CopyScriptIntoLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UploadLargeProject(benchmark::State& state) {
    double total = 0, exportTotal = 0;
    for (auto _ : state) {
        double exportSeconds = 0;
        const double s = TransferBench::EngineUploadOnce(&exportSeconds);
        state.SetIterationTime(s);
        total += s;
        exportTotal += exportSeconds;
    }
    double copy = 0;
    for (int i = 0; i < 3; ++i) copy += copyOnce();
    copy /= 3;
    const double upload = total / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * scriptBytes().size());
    state.counters["upload_ms"] = upload * 1000.0;
    state.counters["beyond_wait_ms"] = (upload - 3.0) * 1000.0;
    state.counters["export_ms"] = exportTotal / double(state.iterations()) * 1000.0;
    state.counters["copy_ms"] = copy * 1000.0;
    state.counters["target_ms"] = (3.0 + 1.1 * copy) * 1000.0;
    state.counters["within_target"] = upload <= 3.0 + 1.1 * copy ? 1 : 0;
}
BENCHMARK(BM_UploadLargeProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
