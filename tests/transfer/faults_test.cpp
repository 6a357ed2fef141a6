// What the upload does when the terminal falls silent, answers wrongly, sends garbage,
// hangs up or stops reading, and when the port cannot be opened: every failure ends with
// its own message after the step's limit (not much later), never hangs, and leaves the
// port usable for the next command.

#include "transfer/TransferFixture.h"

#include "transfer/TransferText.h"

#include <QTemporaryFile>

using namespace vizmo_test;
using Step = ScriptedTerminal::Step;
using Act = ScriptedTerminal::Act;
namespace Text = TransferText;

namespace {

class FaultTest : public TransferTest {
protected:
    // Runs an upload and returns how long it took.
    qint64 TimedUpload(bool verify, TransferResult& r) {
        Stopwatch clock;
        clock.start();
        r = engine->Upload(verify);
        return clock.elapsed();
    }
    qint64 TimedGaiji(TransferResult& r) {
        Stopwatch clock;
        clock.start();
        r = engine->UploadGaiji();
        return clock.elapsed();
    }
    void ExpectOnlyMessage(const TransferResult& r, const QString& message) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, message);
        EXPECT_EQ(ui.texts(), QStringList{message});
    }
    // The next upload on the same engine and terminal goes through.
    void ExpectUsableAgain() {
        ui.shown.clear();
        const TransferResult again = engine->Upload(false);
        EXPECT_TRUE(again.ok) << again.message.toStdString();
        EXPECT_EQ(ui.texts(), QStringList{Text::UploadFinished()});
    }
};

} // namespace

// ---- silence: the message after the step's own limit ----

TEST_F(FaultTest, SilenceAfterFsEndsAfterFiveSeconds) {
    term.Set(Step::FS, Act::Silent, 1);
    TransferResult r;
    const qint64 took = TimedUpload(false, r);
    ExpectOnlyMessage(r, Text::DataModeError());
    EXPECT_GE(took, 3000 + 5000);
    EXPECT_LT(LastMessageAfter(term.StepAt(Step::FS)), 5000 + Slack);
    ExpectUsableAgain();
}

TEST_F(FaultTest, SilenceBeforeDataSaveEndEndsTwoSecondsAfterTheLastLine) {
    term.Set(Step::SaveEnd, Act::Silent, 1);
    TransferResult r;
    const qint64 took = TimedUpload(false, r);
    ExpectOnlyMessage(r, Text::DataModeEndError());
    EXPECT_GE(took, 3000 + 2000);
    EXPECT_LT(LastMessageAfter(term.StepAt(Step::SaveEnd)), 2000 + Slack);
    EXPECT_EQ(log.entries.last(), QStringLiteral("Data Saving"));
    ExpectUsableAgain();
}

// The one test of a 30-second step: the page area answers once and then nothing.
TEST_F(FaultTest, SilenceAfterTheFirstPageEraseAnswerEndsAfterThirtySeconds) {
    term.Set(Step::PageErase2, Act::Silent, 1);
    TransferResult r;
    const qint64 took = TimedUpload(false, r);
    ExpectOnlyMessage(r, Text::PageEraseError());
    EXPECT_GE(took, 3000 + 30000);
    EXPECT_LT(LastMessageAfter(term.StepAt(Step::PageErase2)), 30000 + Slack);
    EXPECT_EQ(log.entries.last(), QStringLiteral("Page Erase Start"));
}

TEST_F(FaultTest, SilenceAfterFgEndsTheGaijiUploadAfterFiveSeconds) {
    term.Set(Step::FG, Act::Silent, 1);
    TransferResult r;
    const qint64 took = TimedGaiji(r);
    ExpectOnlyMessage(r, Text::DataModeError());
    EXPECT_GE(took, 5000);
    EXPECT_LT(LastMessageAfter(term.StepAt(Step::FG)), 5000 + Slack);
}

TEST_F(FaultTest, SilenceBeforeGaijiSaveEndEndsAfterTwoSeconds) {
    term.Set(Step::GaijiEnd, Act::Silent, 1);
    TransferResult r;
    const qint64 took = TimedGaiji(r);
    ExpectOnlyMessage(r, Text::GaijiModeEndError());
    // 188 records answered at once, one second at the position of F07F, two at the end.
    EXPECT_GE(took, 1000 + 2000);
    EXPECT_LT(LastMessageAfter(term.StepAt(Step::GaijiEnd)), 2000 + Slack);
    EXPECT_EQ(term.GaijiRecords(), 188);
}

// Missing answers inside the script and after gaiji records cost their limit and are
// not errors.
TEST_F(FaultTest, SilenceInsideTheScriptOnlyCostsThreeSeconds) {
    term.Set(Step::Reply, Act::Silent, 1);
    TransferResult r;
    const qint64 took = TimedUpload(false, r);
    EXPECT_TRUE(r.ok);
    EXPECT_GE(took, 3000 + 3000);
    EXPECT_LT(LastMessageAfter(term.StepAt(Step::Reply)), 3000 + Slack);
    EXPECT_EQ(log.entries.count(QStringLiteral("OK")), 2);
}

// No answer to the maintenance line: a warning, and the upload ends normally.
TEST_F(FaultTest, SilenceAfterTheMaintenanceLineWarnsAndGoesOn) {
    doc.Maintenance.Enable = true;
    term.Set(Step::Maintenance, Act::Silent);
    TransferResult r;
    const qint64 took = TimedUpload(false, r);
    EXPECT_TRUE(r.ok);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, Text::MaintenanceError());
    EXPECT_EQ(ui.shown[0].caption, Text::WarningCaption());
    EXPECT_EQ(ui.shown[1].text, Text::UploadFinished());
    EXPECT_GE(took, 3000 + 10000);
    EXPECT_LT(MsBetween(term.StepAt(Step::Maintenance), ui.shown[0].when), 10000 + Slack);
    term.Settle();
    EXPECT_TRUE(term.Received().endsWith("FI,0,3,1,000,0,0\r\nUc\r\n"));
}

// ---- wrong answers to "Fs": only the exact line ends the save ----

struct SaveAnswer {
    const char* name;
    QByteArray bytes;
    bool accepted;
};

void PrintTo(const SaveAnswer& a, std::ostream* os) { *os << a.name; }

class SaveAnswerTest : public FaultTest, public ::testing::WithParamInterface<SaveAnswer> {};

TEST_P(SaveAnswerTest, OnlyTheExactLineEndsTheSave) {
    term.SetAnswer(Step::SaveEnd, GetParam().bytes, 1);
    TransferResult r;
    const qint64 took = TimedUpload(false, r);
    if (GetParam().accepted) {
        EXPECT_TRUE(r.ok);
        // At once, not after the two seconds of a missing line.
        EXPECT_LT(LastMessageAfter(term.StepAt(Step::SaveEnd)), Slack);
    } else {
        ExpectOnlyMessage(r, Text::DataModeEndError());
        EXPECT_GE(took, 3000 + 2000);
        EXPECT_LT(LastMessageAfter(term.StepAt(Step::SaveEnd)), 2000 + Slack);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveAnswerTest,
    ::testing::Values(SaveAnswer{"CrLf", "Data Save End\r\n", true},
                      SaveAnswer{"LfBeforeCr", "\nData Save End\r", true},
                      SaveAnswer{"TrailingBlank", "Data Save End \r", false},
                      SaveAnswer{"LowerCase", "data save end\r", false},
                      SaveAnswer{"Truncated", "Data Save E", false},
                      SaveAnswer{"NoCarriageReturn", "Data Save End\n", false},
                      SaveAnswer{"Garbage", QByteArray("\x81\xff\x00\xfe\x1b[2J\xa0" "Data Save End\r", 22), false}),
    [](const ::testing::TestParamInfo<SaveAnswer>& info) { return std::string(info.param.name); });

// Garbage and invalid CP932 from the terminal are logged as text (bad bytes as U+FFFD),
// never fatal; a flood without CR still ends at the limit.
TEST_F(FaultTest, GarbageLinesAreLoggedAndTheUploadStillEnds) {
    term.SetAnswer(Step::FS, QByteArray("\x82\xa0\x81\x00\xff\xfe\x85\x80garbage\rData Load Start\r", 26), 1);
    TransferResult r;
    TimedUpload(false, r);
    // The stray line shifts every later answer by one; the save loop still finds its line.
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_GE(log.entries.size(), 2);
    const QString first = log.entries.at(1);
    EXPECT_TRUE(first.startsWith(QStringLiteral("あ"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QChar(QChar::ReplacementCharacter)));
    EXPECT_TRUE(first.endsWith(QStringLiteral("garbage")));
}

TEST_F(FaultTest, AFloodWithoutLineEndsStillEndsAtTheLimit) {
    QByteArray flood(300000, 'x');
    for (qsizetype i = 0; i < flood.size(); i += 7) flood[i] = char(0x81 + (i % 100));
    term.SetAnswer(Step::GaijiEnd, flood, 1);
    TransferResult r;
    TimedGaiji(r);
    ExpectOnlyMessage(r, Text::GaijiModeEndError());
    EXPECT_LT(LastMessageAfter(term.StepAt(Step::GaijiEnd)), 2000 + Slack);
}

// ---- hang-up: the step's message at once, no hang, no crash ----

struct HangUpCase {
    const char* name;
    Step step;
    bool verify;
    bool bitmaps;
    QString message;
};

void PrintTo(const HangUpCase& c, std::ostream* os) { *os << c.name; }

class HangUpTest : public FaultTest, public ::testing::WithParamInterface<HangUpCase> {};

TEST_P(HangUpTest, EndsWithTheStepsMessageAtOnce) {
    const HangUpCase& c = GetParam();
    doc.IsExportBitmap = c.bitmaps;
    doc.Maintenance.Enable = true;
    term.Set(c.step, Act::HangUp);
    TransferResult r;
    TimedUpload(c.verify, r);
    ExpectOnlyMessage(r, c.message);
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_TRUE(log.entries.last().startsWith(QStringLiteral("!! ")));
    // At once after the hang-up, not after the step's limit.
    EXPECT_LT(LastMessageAfter(term.HungUpAt()), Slack);
    // The port is closed; a new terminal on a new line works with the same engine.
    EXPECT_FALSE(engine->IsPortOpen());
    ScriptedTerminal fresh;
    ASSERT_TRUE(fresh.ok());
    doc.PortNo = QString::fromStdString(fresh.DevicePath());
    ExpectUsableAgain();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HangUpTest,
    ::testing::Values(HangUpCase{"FS", Step::FS, false, false, Text::DataModeError()},
                      HangUpCase{"PageErase", Step::PageErase2, false, false, Text::PageEraseError()},
                      HangUpCase{"BitmapAreaErase", Step::BitErase1, false, true, Text::BitmapAreaEraseError()},
                      HangUpCase{"BitmapErase", Step::BitErase2, false, true, Text::BitmapEraseError()},
                      HangUpCase{"InScript", Step::Reply, false, false, Text::ExportError()},
                      HangUpCase{"Save", Step::SaveEnd, false, false, Text::DataModeEndError()},
                      HangUpCase{"GaijiMode", Step::FG, true, false, Text::DataModeError()},
                      HangUpCase{"GaijiAreaArea", Step::GaijiErase1, true, false, Text::GaijiAreaAreaEraseError()},
                      HangUpCase{"GaijiArea", Step::GaijiErase2, true, false, Text::GaijiAreaEraseError()},
                      HangUpCase{"GaijiRecords", Step::GaijiRecord, true, false, Text::GaijiModeEndError()},
                      HangUpCase{"GaijiSave", Step::GaijiEnd, true, false, Text::GaijiModeEndError()},
                      HangUpCase{"PageChecksum", Step::Fb, true, false, Text::LinkLost()},
                      HangUpCase{"Maintenance", Step::Maintenance, false, false, Text::LinkLost()}),
    [](const ::testing::TestParamInfo<HangUpCase>& info) { return std::string(info.param.name); });

// A hang-up in the middle of a large script: "エクスポートエラー" at once, with the reason.
TEST_F(FaultTest, HangUpInTheMiddleOfTheScript) {
    UseSampleScript(40, 200);  // about 250 kB
    term.HangUpAfterData(100000);
    TransferResult r;
    TimedUpload(false, r);
    ExpectOnlyMessage(r, Text::ExportError());
    EXPECT_TRUE(r.detail.contains(QStringLiteral("通信が切断されました"))) << r.detail.toStdString();
    // At once after the hang-up (the start may be later than 3 s on a slow machine: the
    // script is made during the wait after "Ud").
    EXPECT_LT(LastMessageAfter(term.HungUpAt()), Slack);
    EXPECT_FALSE(engine->IsPortOpen());
    // Nothing more is tried on the dead line.
    EXPECT_FALSE(log.entries.contains(QStringLiteral(">Fs")));
}

// The terminal stops taking bytes: the write stalls, and after the stall limit the upload
// ends with "エクスポートエラー"; once the line moves again, the same port works.
TEST_F(FaultTest, AStalledLineEndsTheUploadAndThePortRecovers) {
    UseSampleScript(1, 20000);  // one page of about 600 kB, far more than the line buffers hold
    term.SetLineRate(0);  // a line that takes every byte at once until the terminal stops
    term.StopReadingAfterData(50000);
    TransferResult r;
    TimedUpload(false, r);
    ExpectOnlyMessage(r, Text::ExportError());
    // The stall limit counts from the last byte the line took. That is a moment after
    // the terminal stopped reading while the line's buffers fill; on a loaded machine the
    // kernel may still move a last few kilobytes seconds later, which starts the limit
    // again, hence the wide upper bound.
    const qint64 after = LastMessageAfter(term.StoppedReadingAt());
    EXPECT_GE(after, SerialLink::StallLimitMs);
    EXPECT_LT(after, 2 * SerialLink::StallLimitMs + Slack);
    EXPECT_TRUE(engine->IsPortOpen());

    term.ResumeReading();
    term.Settle();
    UseSampleScript(2);
    ExpectUsableAgain();

}

// ---- ports that cannot be opened ----

TEST_F(FaultTest, PortsThatCannotBeOpened) {
    QTemporaryFile plain;
    ASSERT_TRUE(plain.open());
    for (const QString& name : {QStringLiteral("COM1"), QStringLiteral("/dev/vizmo-no-such-port"), plain.fileName(),
                                QStringLiteral("/tmp")}) {
        SCOPED_TRACE(name.toStdString());
        doc.PortNo = name;
        ui.shown.clear();
        Stopwatch clock;
        clock.start();
        ExpectOnlyMessage(engine->Upload(true), Text::PortOpenError());
        ui.shown.clear();
        ExpectOnlyMessage(engine->UploadGaiji(), Text::PortOpenError());
        // Refused at once: nothing waits on a device that is not there.
        EXPECT_LT(clock.elapsed(), Slack);
        EXPECT_FALSE(engine->IsPortOpen());
    }
    // The port that exists is opened by the next command.
    doc.PortNo = QString::fromStdString(term.DevicePath());
    ExpectUsableAgain();
}

// A port already held by another program is refused, and the program keeps its port.
TEST_F(FaultTest, APortInUseIsRefused) {
    QtSerialLink other;
    ASSERT_EQ(other.Open(doc.PortNo, 38400), SerialLink::OpenStatus::Opened);
    ExpectOnlyMessage(engine->Upload(false), Text::PortOpenError());
    EXPECT_TRUE(other.IsOpen());
    other.Close();
    ExpectUsableAgain();
}
