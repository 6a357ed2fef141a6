// The upload of the drawing data against a scripted terminal on a pseudo-terminal: the
// exact bytes on the wire for each model group, the answers read at the script's
// ReqPespons points, the checksum comparison and the maintenance line.

#include "transfer/TransferFixture.h"

#include "core/Cp932.h"
#include "core/EvzError.h"
#include "media/GAIJI.h"
#include "core/CVzMaintenance.h"
#include "transfer/TransferText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vizmo_test;
using Step = ScriptedTerminal::Step;

namespace {

class UploadTest : public TransferTest {};

// RS422, 9600, flow control, 30 minutes, no SRAM clearing, start-up confirmation.
void EnableMaintenance(CVzDoc& doc) {
    doc.Maintenance.Port = 2;
    doc.Maintenance.Baudrate = 1;
    doc.Maintenance.FlowCtrl = 1;
    doc.Maintenance.BackLight = 3;
    doc.Maintenance.SRAM = 1;
    doc.Maintenance.Wakeup = 1;
    doc.Maintenance.Enable = true;
}

} // namespace

// Model codes 1, 4 and 5 (and 2, with its own script) go through the whole handshake;
// the terminal receives exactly the framed "Ud", the step commands, the script and "Uc".
TEST_F(UploadTest, HandshakeModelsSendExactlyTheHandshakeAndTheScript) {
    for (short type : {short(4), short(1), short(5), short(2)}) {
        SCOPED_TRACE(type);
        ScriptedTerminal t;
        ASSERT_TRUE(t.ok());
        doc.PortNo = QString::fromStdString(t.DevicePath());
        doc.KSVTYPE = type;
        ScriptExport::Kind seen = ScriptExport::Kind::Ksv730;
        engine->SetScriptWriter([&](CVzDoc& d, ScriptExport::Kind kind, ScriptOut& out, ProgressSink& p) {
            seen = kind;
            WriteSampleScript(d, out, p, 2);
        });
        engine->ClosePort();
        ui.shown.clear();
        log.entries.clear();

        Stopwatch clock;
        clock.start();
        const TransferResult r = engine->Upload(false);
        const qint64 took = clock.elapsed();
        t.Settle();

        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.message, TransferText::UploadFinished());
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].caption, TransferText::InformationCaption());
        EXPECT_EQ(seen, type == 2 ? ScriptExport::Kind::Ksv740 : ScriptExport::Kind::Ksv850);
        // Three seconds for the terminal to enter upload mode, then answers at once.
        EXPECT_GE(took, 3000);
        EXPECT_LT(MsBetween(t.CommandAt("Ud"), t.CommandAt("FS")), 3000 + Slack);
        EXPECT_LT(LastMessageAfter(t.CommandAt("FS")), Slack);

        const QByteArray script = SampleScriptBytes(doc, 2);
        const QByteArray expected =
            Framed("Ud") + "\r\n" + "FS\r\n" + "Fpageerase\r\n" + script + "Fs\r\n" + "Uc\r\n";
        EXPECT_EQ(t.Received(), expected);
        EXPECT_EQ(t.ScriptData(), script);
        EXPECT_EQ(t.BadFrames(), 0);
        // The log: the markers, the terminal's answers (three ReqPespons points: P0 and
        // two pages) and the save lines, oldest first.
        const QStringList want = {">FS", "Data Load Start", ">Fpageerase", "Page Erase Start", "Page Erase End",
                                  "OK", "OK", "OK", ">Fs", "Data Saving", "Data Save End"};
        EXPECT_EQ(log.entries, want);
    }
}

// The KSV730 and the demonstration unit get the bare script, nothing else, and no notice
// (their scripts raise no ReqPespons).
TEST_F(UploadTest, ScriptOnlyModelsGetTheBareScript) {
    engine->SetScriptWriter([](CVzDoc& d, ScriptExport::Kind, ScriptOut& out, ProgressSink& p) {
        WriteSampleScript(d, out, p, 2, 0, false);
    });
    for (short type : {short(0), short(3)}) {
        SCOPED_TRACE(type);
        ScriptedTerminal t;
        ASSERT_TRUE(t.ok());
        doc.PortNo = QString::fromStdString(t.DevicePath());
        doc.KSVTYPE = type;
        engine->ClosePort();
        ui.shown.clear();
        Stopwatch clock;
        clock.start();
        const TransferResult r = engine->Upload(true);
        // No wait for an upload mode.
        EXPECT_LT(clock.elapsed(), 3000);
        t.Settle();
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(t.Received(), SampleScriptBytes(doc, 2));
    }
}

// The terminal receives, byte for byte, what a file export of the same project holds
// (through the document's own exporter).
TEST_F(UploadTest, TerminalReceivesWhatTheFileExportWrites) {
    engine->SetScriptWriter(nullptr);  // the document's exporter
    doc.KSVTYPE = 4;
    const TransferResult r = engine->Upload(false);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    term.Settle();

    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("upload.txt"));
    ASSERT_TRUE(engine->ExportScriptFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(term.ScriptData(), file.readAll());

    BufferScriptOut direct;
    ProgressSink progress;
    ScriptExport::Write(doc, ScriptExport::Kind::Ksv850, direct, progress);
    EXPECT_EQ(term.ScriptData(), direct.bytes());
}

// With the bitmaps the bitmap area is erased too (two answers), the font block's "C0,"
// waits for its answer, and the script carries the picture and font blocks.
TEST_F(UploadTest, BitmapsAddTheBitmapEraseStep) {
    doc.IsExportBitmap = true;
    const TransferResult r = engine->Upload(false);
    term.Settle();
    ASSERT_TRUE(r.ok);
    const QByteArray script = SampleScriptBytes(doc, 2);
    EXPECT_TRUE(script.startsWith("B1\r\n"));
    EXPECT_EQ(term.Received(), Framed("Ud") + "\r\nFS\r\nFpageerase\r\nFbiterase\r\n" + script + "Fs\r\nUc\r\n");
    EXPECT_TRUE(log.entries.contains(QStringLiteral(">Fbiterase")));
    EXPECT_TRUE(log.entries.contains(QStringLiteral("Bitmap Erase End")));
    // Four answers in the script: the font block, P0 and two pages.
    EXPECT_EQ(log.entries.count(QStringLiteral("OK")), 4);
}

// A script that cannot be made whole is found while the terminal enters upload mode:
// nothing is erased and nothing of the script goes; "Uc" ends upload mode again.
TEST_F(UploadTest, AScriptThatFailsIsFoundBeforeAnythingIsErased) {
    engine->SetScriptWriter([](CVzDoc& d, ScriptExport::Kind, ScriptOut& out, ProgressSink& p) {
        WriteSampleScript(d, out, p, 1);
        throw EvzError(0, QStringLiteral("broken object"));
    });
    for (short type : {short(4), short(2), short(0), short(3)}) {
        SCOPED_TRACE(type);
        ScriptedTerminal t;
        ASSERT_TRUE(t.ok());
        doc.PortNo = QString::fromStdString(t.DevicePath());
        doc.KSVTYPE = type;
        doc.IsExportBitmap = true;
        engine->ClosePort();
        ui.shown.clear();
        log.entries.clear();
        const TransferResult r = engine->Upload(true);
        t.Settle();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(ui.texts(), QStringList{TransferText::ExportError()});
        EXPECT_EQ(r.detail, QStringLiteral("broken object"));
        EXPECT_TRUE(log.entries.contains(QStringLiteral("!! broken object")));
        const bool handshake = type != 0 && type != 3;
        EXPECT_EQ(t.Received(), handshake ? Framed("Ud") + "\r\nUc\r\n" : QByteArray());
        EXPECT_TRUE(t.ScriptData().isEmpty());
    }
}

// "一括転送後ｻﾑﾁｪｯｸ": the gaiji upload follows, then the page information, "Fb" and
// "Fc"; equal answers give the success line. The maintenance line goes when enabled.
TEST_F(UploadTest, VerifyComparesChecksumsAndSendsTheMaintenanceLine) {
    EnableMaintenance(doc);
    // Real glyphs, so that the gaiji checksum is not just 00H.
    GAIJI::SetFontPath(QStringLiteral(VIZMO_TEST_DATA "/../transfer/gaiji_glyphs.bdf"));
    const TransferResult r = engine->Upload(true);
    term.Settle();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.checksums, TransferResult::Checksums::Match);
    EXPECT_TRUE(log.entries.contains(TransferText::ChecksumsMatch()));
    EXPECT_FALSE(log.entries.contains(TransferText::ChecksumsDiffer()));
    EXPECT_EQ(term.GaijiRecords(), 188);

    // The order of the commands after the save.
    QList<QByteArray> cmds = term.Commands();
    const qsizetype fs = cmds.indexOf("Fs");
    ASSERT_GE(fs, 0);
    const QList<QByteArray> tail = cmds.mid(fs + 1);
    const QList<QByteArray> want = {"FG", "Fgaijierase", "Fg", "Fb", "Fc", "FI,2,1,2,030,1,1", "Uc"};
    EXPECT_EQ(tail, want);
    // Two empty lines before "FG", one after the gaiji.
    const QByteArray rx = term.Received();
    EXPECT_NE(rx.indexOf("Fs\r\n\r\n\r\nFG\r\n"), -1);
    EXPECT_NE(rx.indexOf("Fg\r\n\r\nFb\r\nFc\r\n"), -1);

    const qsizetype marker = log.entries.indexOf(TransferText::GaijiWritten());
    const qsizetype info = log.entries.indexOf(TransferText::PageInfoMarker());
    ASSERT_GE(marker, 0);
    EXPECT_GT(info, marker);
    // The checksum answers in the log are the terminal's, equal to the page information.
    EXPECT_EQ(log.entries.at(info + 1), QString::fromLatin1(term.PageChecksumText()));
    EXPECT_EQ(log.entries.at(info + 2), QStringLiteral("81H"));
    GAIJI::SetFontPath(QString());
}

// Different checksums only write the failure line: the upload still ends normally.
TEST_F(UploadTest, DifferentChecksumsAreLoggedAndTheUploadEnds) {
    term.SetAnswer(Step::Fb, "00H\r");
    term.SetAnswer(Step::Fc, "ffH\r");  // a blank gaiji area answers 00H
    const TransferResult r = engine->Upload(true);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.checksums, TransferResult::Checksums::Differ);
    EXPECT_TRUE(log.entries.contains(TransferText::ChecksumsDiffer()));
    EXPECT_EQ(ui.texts(), QStringList{TransferText::UploadFinished()});
}

// The answer after the ReqPespons points may take its time (here 2 s of the 3 s; the
// delay counts from when the terminal took the line, which a loaded machine may make late).
TEST_F(UploadTest, LateAnswersInsideTheScriptAreStillRead) {
    term.SetDelay(Step::Reply, 2000, 2);
    const TransferResult r = engine->Upload(false);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(log.entries.count(QStringLiteral("OK")), 3);
    term.Settle();
    EXPECT_TRUE(term.Received().endsWith("Fs\r\nUc\r\n"));
}

// The progress goes from 0 to the size function's maximum as the bytes leave.
TEST_F(UploadTest, ProgressFollowsTheScript) {
    struct Bar : TransferProgress {
        void Start(long m) override { max = m; }
        void Advance(long v) override { values.push_back(v); }
        void Finish() override { ++finished; }
        long max = -1;
        std::vector<long> values;
        int finished = 0;
    } bar;
    engine->SetProgress(&bar);
    ASSERT_TRUE(engine->Upload(false).ok);
    EXPECT_EQ(bar.max, ScriptExport::Size(doc, ScriptExport::Kind::Ksv850));
    EXPECT_EQ(bar.finished, 1);
    ASSERT_FALSE(bar.values.empty());
    EXPECT_TRUE(std::is_sorted(bar.values.begin(), bar.values.end()));
    // The sample adds one per line: 4 lines of P0 plus 6 per page.
    EXPECT_EQ(bar.values.back(), 4 + 2 * 6);
}
