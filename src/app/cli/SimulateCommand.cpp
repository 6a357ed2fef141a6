// vizmo-cli simulate: a terminal of the project's model running a download script, either
// read from a file (one page drawn to a PNG, after memories and touches) or received over
// a pseudo-terminal from the transfer window (--serve).
#include "app/cli/CliCommands.h"

#include "core/KsvModels.h"
#include "sim/SimTerminal.h"
#include "transfer/VirtualTerminal.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QPoint>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace CliCommands {
namespace {

// The codes the simulator accepts are 0, 1, 2, 4 and 5, with 3 excluded; this is the same set the
// --model message lists.
bool simulatedModel(int model) { return model == 0 || model == 1 || model == 2 || model == 4 || model == 5; }

// The screen size is fixed; portrait only swaps the sides.
QSize screenOf(bool portrait) { return portrait ? QSize(240, 320) : QSize(320, 240); }

// Stored only by the signal handler and read by the serving loop; being atomic makes the handler's
// store visible there.
std::atomic<bool> g_stop{false};
// C linkage so the function can be installed with std::signal. It does nothing but set the flag.
extern "C" void onSignal(int) { g_stop = true; }

bool writePng(const QImage& image, const QString& path) {
    if (image.save(path, "PNG")) return true;
    PrintErr(QStringLiteral("%1: cannot write the image").arg(path));
    return false;
}

// After an upload: how many lines the served model could not read and, when some could
// not, the first other model that reads the whole script, so that a wrong --model shows
// at once. The KSV850 codes 1 and 4 read the same commands, so only models of another
// command set are named.
void reportFit(int model, QSize screen, const QByteArray& script, int upload, int unread) {
    // Printed after every upload, "0 lines" included.
    PrintErr(QStringLiteral("upload %1: %2 lines could not be read").arg(upload).arg(unread));
    if (unread == 0) return;
    // Candidates are tried in this fixed order; the first that loads without errors is named, and
    // the search stops there. When none fits, nothing more is printed.
    for (const int other : {4, 5, 2, 0}) {
        // Skips the served model, and skips 4 when serving 1 because both read the same commands;
        // serving 4 skips only itself, and 1 is never in the list.
        if (other == model || (other == 4 && model == 1)) continue;
        // Each probe is a fresh SimTerminal that loads the whole script.
        SimTerminal probe(other, screen);
        if (!probe.Load(script)) continue;
        PrintErr(QStringLiteral("upload %1: the script reads without errors as a %2 (--model %2)")
                     .arg(upload)
                     .arg(KsvModels::Name(short(other))));
        return;
    }
}

// --serve: answers uploads on a pseudo-terminal until interrupted (or after one upload).
int serve(int model, bool portrait, const QString& png, bool once) {
    VirtualTerminal terminal(model, screenOf(portrait));
    // port is built on terminal and declared after it, so it is destroyed first.
    VirtualTerminalPort port(terminal);
    QString why;
    if (!port.Open(&why)) {
        PrintErr(QStringLiteral("vizmo-cli: cannot open a pseudo-terminal: %1").arg(why));
        return Failed;
    }
    bool imageFailed = false;
    // The callbacks capture locals by reference. They stay valid because they only run inside
    // port.Serve, while serve is still on the stack.
    terminal.OnLoaded = [&] {
        for (const QString& e : terminal.Terminal().Errors())
            PrintErr(QStringLiteral("upload %1: %2").arg(terminal.Uploads()).arg(e));
        PrintErr(QStringLiteral("upload %1: %2 bytes, page %3 shown")
                     .arg(terminal.Uploads())
                     .arg(terminal.Script().size())
                     .arg(terminal.Terminal().CurrentPage()));
        reportFit(model, screenOf(portrait), terminal.Script(), terminal.Uploads(),
                  int(terminal.Terminal().Errors().size()));
        // A failed write marks the run as failed but does not stop serving; every later upload or
        // page overwrites the same PNG.
        if (!png.isEmpty() && !writePng(terminal.Terminal().Screen(), png)) imageFailed = true;
    };
    terminal.OnPageShown = [&] {
        PrintErr(QStringLiteral("page %1 shown").arg(terminal.Terminal().CurrentPage()));
        if (!png.isEmpty() && !writePng(terminal.Terminal().Screen(), png)) imageFailed = true;
    };
    bool ended = false;
    // ended turns true only at an upload end that comes after at least one loaded upload.
    terminal.OnUploadEnd = [&] { ended = terminal.Uploads() > 0; };
    // The slave path alone goes to stdout, so a caller can read it; everything else serve prints
    // goes to stderr.
    PrintOut(QString::fromStdString(port.SlavePath()));

    // Reset before the handlers are installed, so an interrupt from an earlier serve does not end
    // this one at once.
    g_stop = false;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // A KSV730 takes its script without a handshake: it counts as received after a quiet
    // second.
    port.Serve(g_stop, [&] { return once && (ended || (model == 0 && terminal.Uploads() > 0)); });
    // Default handling is restored whatever ended the serving.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // Only a PNG that could not be written makes this Failed; unread lines do not, unlike in file
    // mode.
    return imageFailed ? Failed : Ok;
}

} // namespace

int Simulate(const QStringList& args) {
    QStringList positional;
    // Code 4 by default.
    int model = 4;
    bool portrait = false, dump = false, serveMode = false, once = false;
    QString png;
    QList<QPoint> touches;
    QList<QPair<QString, QString>> memories;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // value consumes the next argument by advancing i, so the loop skips it; it returns false
        // when the option comes last.
        auto value = [&](QString* out) {
            if (i + 1 >= args.size()) return false;
            *out = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--portrait")) {
            portrait = true;
        } else if (a == QLatin1String("--dump")) {
            dump = true;
        } else if (a == QLatin1String("--serve")) {
            serveMode = true;
        } else if (a == QLatin1String("--once")) {
            once = true;
        } else if (a == QLatin1String("--model")) {
            if (!value(&v)) return UsageError(QStringLiteral("--model needs a model name or code"));
            const std::optional<short> code = KsvModels::Parse(v);
            if (!code || !simulatedModel(*code))
                return UsageError(
                    QStringLiteral("--model takes KSV850, KSV650, KSV640, KSV740, KSV730 or a code 0, 1, 2, 4 or 5, "
                                   "not \"%1\"")
                        .arg(v));
            model = *code;
        } else if (a == QLatin1String("--png")) {
            if (!value(&png)) return UsageError(QStringLiteral("--png needs a file"));
        } else if (a == QLatin1String("--touch")) {
            if (!value(&v)) return UsageError(QStringLiteral("--touch needs X,Y"));
            const QStringList xy = v.split(QLatin1Char(','));
            bool okX = false, okY = false;
            // Exactly one comma is needed, or okX and okY stay false: "10, 20" gives (10,20), but
            // "10" or "1,2,3" is refused.
            const int x = xy.size() == 2 ? xy[0].trimmed().toInt(&okX) : 0;
            const int y = xy.size() == 2 ? xy[1].trimmed().toInt(&okY) : 0;
            if (!okX || !okY) return UsageError(QStringLiteral("--touch takes X,Y, not \"%1\"").arg(v));
            touches << QPoint(x, y);
        } else if (a == QLatin1String("--memory")) {
            if (!value(&v)) return UsageError(QStringLiteral("--memory needs NAME=VALUE"));
            const qsizetype eq = v.indexOf(QLatin1Char('='));
            // eq <= 0 rejects both a missing '=' (-1) and an empty name ("=5"). The value may be
            // empty or hold more '=' signs: "MS1=a=b" sets MS1 to "a=b".
            if (eq <= 0) return UsageError(QStringLiteral("--memory takes NAME=VALUE, not \"%1\"").arg(v));
            memories.append({v.left(eq), v.mid(eq + 1)});
        } else if (a.startsWith(QLatin1String("--"))) {
            return UsageError(QStringLiteral("unknown option %1").arg(a));
        } else {
            positional << a;
        }
    }

    if (serveMode) {
        // Each mode refuses the other's options: --serve takes no script, touches, memories or
        // --dump, and file mode takes no --png or --once.
        if (!positional.isEmpty() || !touches.isEmpty() || !memories.isEmpty() || dump)
            return UsageError(QStringLiteral("simulate --serve takes only --model, --portrait, --png and --once"));
        return serve(model, portrait, png, once);
    }
    if (once || !png.isEmpty()) return UsageError(QStringLiteral("--png and --once go with --serve"));
    if (positional.size() != 3)
        return UsageError(QStringLiteral("simulate takes a script file, a page number and a PNG file"));
    bool ok = false;
    const int pageNo = positional[1].toInt(&ok);
    // The page range is the literal 1 to 255 here.
    if (!ok || pageNo < 1 || pageNo > 255)
        return UsageError(QStringLiteral("the page number must be 1 to 255, not \"%1\"").arg(positional[1]));
    const QString& in = positional[0];
    const QString& out = positional[2];

    QFile file(in);
    if (!file.open(QIODevice::ReadOnly)) {
        PrintErr(QStringLiteral("%1: %2").arg(in, file.errorString()));
        return Failed;
    }
    const QByteArray script = file.readAll();
    file.close();

    SimTerminal terminal(model, screenOf(portrait));
    // Every line that could not be read is named; the rest still runs and is drawn.
    const bool clean = terminal.Load(script);
    for (const QString& e : terminal.Errors()) PrintErr(QStringLiteral("%1: %2").arg(in, e));

    // Memories are set in command-line order before the page is shown, so the page is drawn with
    // them. The first rejected value stops the run before any PNG is written.
    for (const auto& [name, text] : memories) {
        QString why;
        if (!terminal.SetMemory(name, text, &why)) {
            PrintErr(QStringLiteral("%1=%2: %3").arg(name, text, why));
            return Failed;
        }
    }
    if (!terminal.ShowPage(pageNo)) {
        PrintErr(QStringLiteral("%1: the script holds no page %2").arg(in).arg(pageNo));
        return Failed;
    }
    // Each touch is a press, Advance(100), then a release, in the order given, so a later touch
    // sees what earlier ones changed.
    for (const QPoint& p : touches) {
        terminal.Press(p);
        terminal.Advance(100);
        terminal.Release();
    }
    if (!writePng(terminal.Screen(), out)) return Failed;
    // The dump shows the state after all touches, once the image has been written.
    if (dump) {
        const QByteArray json = QJsonDocument(terminal.Dump()).toJson(QJsonDocument::Indented);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fflush(stdout);
    }
    return clean ? Ok : Failed;
}

} // namespace CliCommands
