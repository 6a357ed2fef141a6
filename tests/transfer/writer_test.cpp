// The KSV-DX27 data writer: the upload with its name, speed code, maintenance line and
// gaiji, the full answer, clearing, listing, silence, and the speed switch around each.

#include "transfer/TransferFixture.h"

#include "core/Cp932.h"
#include "core/EvzError.h"
#include "media/GAIJI.h"
#include "transfer/TransferText.h"


using namespace vizmo_test;
using Step = ScriptedTerminal::Step;
using Act = ScriptedTerminal::Act;
namespace Text = TransferText;

namespace {

class WriterTest : public TransferTest {
protected:
    WriterTest() : TransferTest(ScriptedTerminal::Role::Writer) {}
    void SetUp() override {
        TransferTest::SetUp();
        doc.ComSpeed = 9600;
    }
    // The exchange ran at 38400 bit/s (seen on the commands the engine waited on, while
    // the writer answered them), and the port is back at its own speed.
    void ExpectWriterSpeed() {
        int seen = 0;
        for (const auto& [command, speed] : term.CommandSpeeds()) {
            if (command == "S" || command == "FS" || command == "L") {
                EXPECT_EQ(speed, 38400) << command.toStdString();
                ++seen;
            }
        }
        EXPECT_GT(seen, 0);
        EXPECT_EQ(term.CurrentSpeed(), 9600);
    }
};

QByteArray GaijiRecords() {
    QByteArray all;
    for (int code : GAIJI::Codes()) all += Cp932::Encode(GAIJI::GaijiRecord(code));
    return all;
}

} // namespace

TEST_F(WriterTest, UploadSendsNameSpeedMaintenanceScriptAndGaiji) {
    doc.Maintenance.Enable = true;
    doc.KSVTYPE = 2;  // the writer always takes the KSV850 script
    ScriptExport::Kind kind = ScriptExport::Kind::Ksv730;
    bool bitmapsDuringScript = false;
    engine->SetScriptWriter([&](CVzDoc& d, ScriptExport::Kind k, ScriptOut& out, ProgressSink& p) {
        kind = k;
        bitmapsDuringScript = d.IsExportBitmap;
        WriteSampleScript(d, out, p, 2);
    });
    Dx27Options options;
    options.bitmaps = true;
    options.gaiji = true;
    options.dataName = QStringLiteral("PLANT1");
    options.speedIndex = 2;  // " 9600"

    Stopwatch clock;
    clock.start();
    const TransferResult r = engine->Dx27Write(options);
    const qint64 took = clock.elapsed();
    term.Settle();

    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(ui.texts(), QStringList{Text::UploadFinished()});
    EXPECT_EQ(kind, ScriptExport::Kind::Ksv850);
    EXPECT_TRUE(bitmapsDuringScript);
    EXPECT_FALSE(doc.IsExportBitmap);
    // A second before "!" and one before "Q".
    EXPECT_GE(took, 2000);
    EXPECT_LT(LastMessageAfter(term.CommandAt("Fg")), 2000 + Slack);

    doc.IsExportBitmap = true;
    const QByteArray script = SampleScriptBytes(doc, 2);
    const QByteArray expected = "S\r\nNAME PLANT1\r\nBAUD 2\r\nFI,0,3,1,000,0,0\r\nFS\r\n" + script + "Fs\r\nFG\r\n" +
                                GaijiRecords() + "Fg\r\n!\r\nQ\r\n\r\n";
    EXPECT_EQ(term.Received(), expected);
    EXPECT_EQ(term.GaijiRecords(), 188);
    ExpectWriterSpeed();
    EXPECT_EQ(log.entries, (QStringList{"Data Load Start", "OK", "OK", "OK", "OK", ">Fs", ">FG", ">Fg"}));
}

TEST_F(WriterTest, SpeedCodesAndNoGaiji) {
    const char* codes[] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) {
        ScriptedTerminal t(ScriptedTerminal::Role::Writer);
        ASSERT_TRUE(t.ok());
        doc.PortNo = QString::fromStdString(t.DevicePath());
        engine->ClosePort();
        Dx27Options options;
        options.speedIndex = i;
        ASSERT_TRUE(engine->Dx27Write(options).ok);
        t.Settle();
        EXPECT_EQ(t.Commands(), (QList<QByteArray>{"S", "NAME ", QByteArray("BAUD ") + codes[i], "FS", "Fs", "!", "Q"}));
    }
}

// "data2": the writer is full; "Q" goes, the two-line message shows, nothing else is sent.
TEST_F(WriterTest, AFullWriterStopsTheUpload) {
    term.SetWriterFull(true);
    const TransferResult r = engine->Dx27Write(Dx27Options{});
    term.Settle();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("ﾃﾞｰﾀがいっぱいです\n内容ｸﾘｱを実行してください")});
    EXPECT_EQ(term.Commands(), (QList<QByteArray>{"S", "Q"}));
    ExpectWriterSpeed();
}

// The number after "data" says whether the writer is full (2). Whatever the writer sends
// there, the upload either stops with the full message or goes on; nothing it sends can
// throw out of the sequence.
TEST_F(WriterTest, TheDataLineIsReadWithoutExceptions) {
    const std::pair<const char*, bool> cases[] = {
        {"data1e999", false}, {"data-1e999", false}, {"data12", false},
        {"data", false},      {"data 2", true},      {"data2.0", true},
    };
    for (const auto& [answer, full] : cases) {
        SCOPED_TRACE(answer);
        ScriptedTerminal t(ScriptedTerminal::Role::Writer);
        ASSERT_TRUE(t.ok());
        t.SetAnswer(Step::WriterData, QByteArray(answer) + "\r");
        doc.PortNo = QString::fromStdString(t.DevicePath());
        engine->ClosePort();
        ui.shown.clear();
        TransferResult r;
        EXPECT_NO_THROW(r = engine->Dx27Write(Dx27Options{}));
        t.Settle();
        EXPECT_EQ(r.ok, !full) << r.message.toStdString();
        EXPECT_EQ(ui.texts(), QStringList{full ? Text::WriterFull() : Text::UploadFinished()});
        EXPECT_EQ(t.Commands().value(1), full ? QByteArray("Q") : QByteArray("NAME "));
    }
}

// A script that cannot be made whole: the writer hears nothing at all.
TEST_F(WriterTest, AScriptThatFailsSendsNothing) {
    engine->SetScriptWriter([](CVzDoc&, ScriptExport::Kind, ScriptOut& out, ProgressSink&) {
        out.WriteBytes("P0,{\r\n");
        throw EvzError(0, QStringLiteral("broken object"));
    });
    const TransferResult r = engine->Dx27Write(Dx27Options{});
    term.Settle();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(ui.texts(), QStringList{Text::ExportError()});
    EXPECT_TRUE(term.Received().isEmpty());
    EXPECT_EQ(term.CurrentSpeed(), 9600);  // back at the port's own speed
}

TEST_F(WriterTest, SilenceAfterSEndsAfterFiveSeconds) {
    term.Set(Step::WriterData, Act::Silent);
    term.Set(Step::WriterFirm, Act::Silent);
    Stopwatch clock;
    clock.start();
    const TransferResult r = engine->Dx27Write(Dx27Options{});
    const qint64 took = clock.elapsed();
    EXPECT_EQ(r.message, Text::DataModeError());
    EXPECT_EQ(ui.texts(), QStringList{Text::DataModeError()});
    EXPECT_GE(took, 5000);
    EXPECT_LT(LastMessageAfter(term.CommandAt("S")), 5000 + Slack);
    ExpectWriterSpeed();
}

TEST_F(WriterTest, EraseWaitsForDataEraseEnd) {
    const TransferResult r = engine->Dx27Erase();
    term.Settle();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(ui.texts(), QStringList{Text::EraseFinished()});
    EXPECT_EQ(term.Commands(), (QList<QByteArray>{"S", "E", "Q"}));
    ExpectWriterSpeed();
}

TEST_F(WriterTest, ListLogsTheContentsUntilTheWriterIsQuiet) {
    Stopwatch clock;
    clock.start();
    const TransferResult r = engine->Dx27List();
    const qint64 took = clock.elapsed();
    term.Settle();
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(term.Commands(), (QList<QByteArray>{"S", "L", "Q"}));
    // The answer to "Q" is read but not logged.
    EXPECT_EQ(log.entries, (QStringList{"data1", ScriptedTerminal::FirmAnswer, "No.1 SAMPLE 12345 bytes",
                                        "No.2 PLANT 2345 bytes"}));
    // The listing ends when a second passes without a line.
    EXPECT_GE(took, 1000);
    EXPECT_LT(MsBetween(term.CommandAt("L"), term.CommandAt("Q")), 1000 + Slack);
    ExpectWriterSpeed();
}
