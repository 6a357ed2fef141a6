// The virtual terminal: its answers byte for byte, and a real upload by the transfer
// engine over a pseudo-terminal after which it shows what it received.

#include "transfer/TransferFixture.h"

#include "core/EvzError.h"
#include "media/GAIJI.h"
#include "sim/SimTerminal.h"
#include "transfer/ScriptChecksum.h"
#include "transfer/VirtualTerminal.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <thread>

using namespace vizmo_test;

namespace {

QString dataPath(const char* name) { return QStringLiteral(VIZMO_TEST_DATA "/") + QLatin1String(name); }

QImage rgb32(const QImage& i) { return i.convertToFormat(QImage::Format_RGB32); }

} // namespace

// The handshake as the upload sends it, answered line for line; a font block's head is
// answered before the rest of its line; the saved script is loaded and shown.
TEST(VirtualTerminal, AnswersTheUploadHandshakeLineForLine) {
    VirtualTerminal t(4);
    int loaded = 0;
    t.OnLoaded = [&] { ++loaded; };
    EXPECT_EQ(t.Receive(Framed("Ud") + "\r\n"), QByteArray());
    EXPECT_TRUE(t.InUploadMode());
    EXPECT_EQ(t.Receive("FS\r\n"), "Data Load Start\r");
    EXPECT_EQ(t.Receive("Fpageerase\r\n"), "Page Erase Start\rPage Erase End\r");
    EXPECT_EQ(t.Receive("Fbiterase\r\n"), "Bitmap Erase Start\rBitmap Erase End\r");
    // Bitmap area: a picture, then a font block whose head waits for its answer.
    EXPECT_EQ(t.Receive("B1\r\n3, 2\r\nff,e0,1c\r\n03,00,ff\r\nC0"), QByteArray());
    EXPECT_EQ(t.Receive(","), "OK\r");
    EXPECT_EQ(t.Receive("8,2,26\r\n3c,42\r\n"), QByteArray());
    const QByteArray pages = "P0,{\r\nUR,1,2,5\r\nMWS,Page,2\r\n}\r\nP2,1c{\r\nMI\r\nME\r\n}\r\n";
    EXPECT_EQ(t.Receive(pages), "OK\rOK\r");
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(t.Receive("Fs\r\n"), "Data Saving\rData Save End\r");
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(t.Uploads(), 1);
    EXPECT_EQ(t.Terminal().CurrentPage(), 2);

    // "Fb": the low byte of the page checksum of what it holds.
    ScriptChecksum::Calculator calc;
    calc.Add(pages);
    EXPECT_EQ(t.Receive("Fb\r\n"), ScriptChecksum::SumText(calc.Finish().checksum).toLatin1() + "\r");

    // Gaiji: one glyph, rows 0102 and 0408 and 14 blank rows: 01^02^04^08 = 0f.
    EXPECT_EQ(t.Receive("\r\n\r\nFG\r\n"), "Gaiji Load Start\r");
    EXPECT_EQ(t.Receive("Fgaijierase\r\n"), "Gaiji Erase Start\rGaiji Erase End\r");
    QByteArray record = "STARTCHAR 0x7721\r\nBITMAP\r\n0102\r\n0408\r\n";
    for (int i = 0; i < 14; ++i) record += "0000\r\n";
    EXPECT_EQ(t.Receive(record + "ENDCHAR\r\n"), "OK\r");
    EXPECT_EQ(t.Receive("Fg\r\n"), "Gaiji Save End\r");
    EXPECT_EQ(t.Receive("Fc\r\n"), "0fH\r");
    EXPECT_EQ(t.Receive("FI,1,2,0,1,3,1,1\r\n"), "OK\r");
    EXPECT_EQ(t.Maintenance(), "FI,1,2,0,1,3,1,1");

    bool ended = false;
    t.OnUploadEnd = [&] { ended = true; };
    EXPECT_EQ(t.Receive("Uc\r\n"), QByteArray());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(t.InUploadMode());

    // A second upload without "Fbiterase" keeps the bitmap area; a bad frame is dropped.
    // Among the pages, "C<n>," is no font block and gets no answer.
    t.Receive(Framed("Ud") + "\r\nFS\r\nFpageerase\r\nP0,{\r\n}\r\n");
    EXPECT_EQ(t.Receive("P1,e0{\r\nC1,"), "OK\r");
    t.Receive("2\r\n}\r\nFs\r\n");
    EXPECT_EQ(t.Uploads(), 2);
    EXPECT_TRUE(t.Script().startsWith("B1\r\n3, 2\r\n"));
    EXPECT_TRUE(t.Script().endsWith("P0,{\r\n}\r\nP1,e0{\r\nC1,2\r\n}\r\n"));
    EXPECT_EQ(t.Receive(QByteArray("\x02US\x03" "07\r\n")), QByteArray());
    EXPECT_EQ(t.BadFrames(), 1);
    // The transfer window's page selection.
    int shown = 0;
    t.OnPageShown = [&] { ++shown; };
    t.Receive(Framed("MWS,Page,1") + "\r\n");
    EXPECT_EQ(t.Terminal().CurrentPage(), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(loaded, 2);
}

// A KSV730 takes its script bare; it starts from it when the line goes quiet.
TEST(VirtualTerminal, AKsv730StartsFromItsBareScriptWhenTheLineIsQuiet) {
    QFile f(dataPath("script_m0.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray script = f.readAll();
    VirtualTerminal t(0);
    EXPECT_EQ(t.Receive(script), QByteArray());
    EXPECT_EQ(t.Uploads(), 0);
    t.Idle();
    EXPECT_EQ(t.Uploads(), 1);
    EXPECT_EQ(t.Script(), script);
    SimTerminal direct(0);
    direct.Load(script);
    EXPECT_EQ(rgb32(t.Terminal().Screen()), rgb32(direct.Screen()));
}

namespace {

// Uploads doc with checksum verification to the terminal served on a pseudo-terminal
// (setup may give the engine its own script writer) and stops the server.
TransferResult uploadServed(VirtualTerminal& terminal, CVzDoc& doc, RecordingLog& log,
                            const std::function<void(TransferEngine&)>& setup = {}) {
    VirtualTerminalPort port(terminal);
    QString why;
    if (!port.Open(&why)) {
        ADD_FAILURE() << why.toStdString();
        return {};
    }
    std::atomic<bool> stop{false};
    std::thread server([&] { port.Serve(stop); });
    doc.PortNo = QString::fromStdString(port.SlavePath());
    doc.ComSpeed = 38400;
    QtSerialLink link;
    TransferResult r;
    {
        TransferEngine engine(doc, link, log);
        if (setup) setup(engine);
        r = engine.Upload(true);
        engine.ClosePort();
    }
    stop = true;
    server.join();
    return r;
}

} // namespace

// The real upload with checksum verification against the virtual terminal on a pseudo-
// terminal: it succeeds, the checksums agree, and the terminal shows the start page as a
// terminal loading the file export of the same project does.
TEST(VirtualTerminal, RealUploadEndsWellAndTheTerminalShowsWhatItGot) {
    // Real glyphs, so that the gaiji checksum is not just 00H.
    GAIJI::SetFontPath(QStringLiteral(VIZMO_TEST_DATA "/../transfer/gaiji_glyphs.bdf"));
    struct DefaultFont {
        ~DefaultFont() { GAIJI::SetFontPath(QString()); }
    } restore;
    ASSERT_TRUE(GAIJI::FontFound());
    RecordingUi ui;
    RecordingLog log;
    CVzDoc doc;
    doc.SetUi(&ui);
    ASSERT_NO_THROW(doc.LoadevzFile(dataPath("script_m4.evz")));

    VirtualTerminal terminal(doc.KSVTYPE);
    const TransferResult r = uploadServed(terminal, doc, log);

    EXPECT_TRUE(r.ok) << log.entries.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.checksums, TransferResult::Checksums::Match);
    EXPECT_EQ(terminal.GaijiChecksumText(), "81H");
    EXPECT_EQ(terminal.Uploads(), 1);
    EXPECT_FALSE(terminal.InUploadMode());
    EXPECT_EQ(terminal.Commands().first(), "Ud");
    EXPECT_EQ(terminal.Commands().last(), "Uc");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.txt"));
    ScriptExport::WriteScriptFile(doc, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray exported = f.readAll();
    // The terminal holds what the file export writes, but for the maintenance line, which
    // went as a command of its own after the script.
    const qsizetype fi = exported.lastIndexOf("\r\nFI,");
    ASSERT_GT(fi, 0);
    EXPECT_EQ(terminal.Script(), exported.left(fi + 2));
    EXPECT_EQ(terminal.Maintenance(), exported.mid(fi + 2).trimmed());
    SimTerminal direct(doc.KSVTYPE);
    direct.Load(exported);
    EXPECT_EQ(terminal.Terminal().CurrentPage(), direct.CurrentPage());
    EXPECT_EQ(rgb32(terminal.Terminal().Screen()), rgb32(direct.Screen()));
}

// The terminal answers "Fb" from what it received: when the pre-pass sums another script
// than the one sent, the upload reports the difference.
TEST(VirtualTerminal, ChecksumOfAnotherScriptIsReportedAsDifferent) {
    RecordingUi ui;
    RecordingLog log;
    CVzDoc doc;
    doc.SetUi(&ui);
    doc.KSVTYPE = 4;
    VirtualTerminal terminal(4);
    int calls = 0;
    const TransferResult r = uploadServed(terminal, doc, log, [&](TransferEngine& engine) {
        // The upload's script has two pages, the checksum pre-pass's three.
        engine.SetScriptWriter([&](CVzDoc& d, ScriptExport::Kind, ScriptOut& out, ProgressSink& p) {
            WriteSampleScript(d, out, p, ++calls == 1 ? 2 : 3);
        });
    });
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.checksums, TransferResult::Checksums::Differ);
    EXPECT_EQ(terminal.Terminal().Pages(), (std::vector<int>{1, 2}));
}
