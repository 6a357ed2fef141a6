// The terminal utilities per model group, the manual terminal, and the receive monitor.

#include "transfer/TransferFixture.h"

#include "transfer/SerialFraming.h"
#include "transfer/TransferText.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <vector>

using namespace vizmo_test;
using Step = ScriptedTerminal::Step;
using Act = ScriptedTerminal::Act;

namespace {

class UtilityTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        ASSERT_TRUE(engine->OpenPort());
    }
    // Runs the action and returns the bytes the terminal received for it.
    QByteArray SentBy(const std::function<void()>& action) {
        term.Settle(50);
        const qsizetype before = term.Received().size();
        action();
        term.Settle(50);
        return term.Received().mid(before);
    }
};

} // namespace

TEST_F(UtilityTest, EachModelGroupGetsItsOwnCommands) {
    struct Case {
        short type;
        QByteArray info, calibration, up, down, save;
    };
    const QByteArray none;
    const Case cases[] = {
        {0, "V\r\nb\r\n", "Q\r\n", "J1\r\n", "J0\r\n", none},
        {1, Framed("UV") + "\r\n" + Framed("UB") + "\r\n", Framed("UQ") + "\r\n", Framed("UJ,1") + "\r\n",
         Framed("UJ,0") + "\r\n", Framed("US") + "\r\n"},
        {2, none, none, none, none, none},
        {3, none, none, none, none, none},
    };
    for (const Case& c : cases) {
        for (short type : c.type == 1 ? std::vector<short>{1, 4, 5} : std::vector<short>{c.type}) {
            SCOPED_TRACE(type);
            doc.KSVTYPE = type;
            EXPECT_EQ(SentBy([&] { engine->GetKsvInfo(); }), c.info);
            EXPECT_EQ(engine->GetMonitorMode(), TransferEngine::MonitorMode::TerminalInfo);
            engine->SetMonitorMode(TransferEngine::MonitorMode::Normal);
            EXPECT_EQ(SentBy([&] { engine->Calibration(); }), c.calibration);
            engine->SetMonitorMode(TransferEngine::MonitorMode::Normal);
            EXPECT_EQ(SentBy([&] { engine->ContrastUp(); }), c.up);
            EXPECT_EQ(SentBy([&] { engine->ContrastDown(); }), c.down);
            EXPECT_EQ(SentBy([&] { engine->UtiSave(); }), c.save);
        }
    }
    EXPECT_EQ(term.BadFrames(), 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(UtilityTest, ManualTerminalSendsAndLogs) {
    EXPECT_EQ(SentBy([&] { engine->Send(QStringLiteral("UV"), true); }), Framed("UV") + "\r\n");
    EXPECT_EQ(SentBy([&] { engine->Send(QStringLiteral("Q"), false, QStringLiteral(":")); }), "Q\r\n");
    EXPECT_EQ(SentBy([&] { engine->SendAck(); }), "\x06\r\n");
    EXPECT_EQ(SentBy([&] { engine->SendNak(); }), "\x15\r\n");
    EXPECT_EQ(SentBy([&] { engine->SendFileLines({QStringLiteral("MWS,Page,1"), QStringLiteral("頁")}, false); }),
              QByteArray("MWS,Page,1\r\n\x95\xc5\r\n"));
    EXPECT_EQ(SentBy([&] { engine->SendPageSelect(12); }), Framed("MWS,Page,12") + "\r\n");
    const QStringList want = {QStringLiteral(">") + SerialFraming::FrameCommand(QStringLiteral("UV")),
                              QStringLiteral(":Q"),
                              QStringLiteral(">\x06"),
                              QStringLiteral(">\x15"),
                              QStringLiteral("=MWS,Page,1"),
                              QStringLiteral("=頁")};
    EXPECT_EQ(log.entries, want);
}

// With the port closed nothing is sent and nothing is shown; the information query
// still sets the monitor's mode.
TEST_F(UtilityTest, NothingGoesWhileThePortIsClosed) {
    engine->ClosePort();
    const QByteArray sent = SentBy([&] {
        engine->GetKsvInfo();
        engine->Calibration();
        engine->ContrastUp();
        engine->UtiSave();
        engine->Send(QStringLiteral("X"), false);
        engine->SendAck();
        engine->SendPageSelect(2);
    });
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(engine->GetMonitorMode(), TransferEngine::MonitorMode::TerminalInfo);
}

// The monitor: normal lines to the log, the calibration's answer swallowed, the terminal
// information into its two boxes (control codes stripped).
TEST_F(UtilityTest, MonitorModes) {
    QString version, comm;
    int commCount = 0;
    QObject::connect(engine.get(), &TransferEngine::KsvVersion, [&](const QString& t) { version = t; });
    QObject::connect(engine.get(), &TransferEngine::KsvComm, [&](const QString& t) {
        comm = t;
        ++commCount;
    });
    engine->StartMonitor();

    term.Inject("hello\r\n");
    ASSERT_TRUE(WaitFor([&] { return log.entries.contains(QStringLiteral("hello")); }, 10000));

    engine->Calibration();
    ASSERT_TRUE(WaitFor([&] { return engine->GetMonitorMode() == TransferEngine::MonitorMode::Normal; }, 10000));
    term.Inject("after\r");
    ASSERT_TRUE(WaitFor([&] { return log.entries.contains(QStringLiteral("after")); }, 10000));
    EXPECT_FALSE(log.entries.contains(QStringLiteral("Calibration Start")));

    engine->GetKsvInfo();
    ASSERT_TRUE(WaitFor([&] { return commCount == 1; }, 10000));
    EXPECT_EQ(version, QLatin1String(ScriptedTerminal::VersionText));
    EXPECT_EQ(comm, QLatin1String(ScriptedTerminal::CommText));
    EXPECT_EQ(engine->GetMonitorMode(), TransferEngine::MonitorMode::Normal);
    EXPECT_EQ(log.entries, (QStringList{"hello", "after"}));
}

// No communication line within three seconds leaves that box empty.
TEST_F(UtilityTest, MissingCommunicationLineLeavesTheBoxEmpty) {
    term.Set(Step::Comm, Act::Silent);
    QString comm = QStringLiteral("unset");
    Stopwatch clock;
    qint64 at = -1;
    std::chrono::steady_clock::time_point when{};
    QObject::connect(engine.get(), &TransferEngine::KsvComm, [&](const QString& t) {
        comm = t;
        at = clock.elapsed();
        when = Stopwatch::point();
    });
    engine->StartMonitor();
    clock.start();
    engine->GetKsvInfo();
    ASSERT_TRUE(WaitFor([&] { return at >= 0; }, 3000 + 2 * Slack));
    EXPECT_TRUE(comm.isEmpty());
    EXPECT_GE(at, 3000);
    // Three seconds from the version line, which the terminal sent when it took "UV".
    EXPECT_LT(MsBetween(term.StepAt(Step::Version), when), 3000 + Slack);
}

// While a sequence owns the port the monitor takes nothing; afterwards it takes what is
// left.
TEST_F(UtilityTest, TheMonitorKeepsOffThePortDuringASequence) {
    engine->StartMonitor();
    const TransferResult r = engine->Upload(false);
    ASSERT_TRUE(r.ok);
    const QStringList want = {">FS", "Data Load Start", ">Fpageerase", "Page Erase Start", "Page Erase End",
                              "OK", "OK", "OK", ">Fs", "Data Saving", "Data Save End"};
    EXPECT_EQ(log.entries, want);
    term.Inject("stray\r");
    ASSERT_TRUE(WaitFor([&] { return log.entries.size() == want.size() + 1; }, 10000));
    EXPECT_EQ(log.entries.last(), QStringLiteral("stray"));
}

// A pseudo-terminal has no modem lines: DTR and RTS are refused, CTS reads off, the port
// goes on (opening it did not fail for the lines it could not set).
TEST_F(UtilityTest, NoModemLinesOnAPseudoTerminal) {
    EXPECT_TRUE(engine->IsPortOpen());
    EXPECT_FALSE(engine->Link().Modem().SetDtr(false));
    EXPECT_FALSE(engine->Link().Modem().SetRts(true));
    EXPECT_FALSE(engine->SetRts(true));
    EXPECT_FALSE(engine->Cts());
    EXPECT_EQ(SentBy([&] { engine->SendPageSelect(1); }), Framed("MWS,Page,1") + "\r\n");
}

namespace {

// A port with modem lines, which a pseudo-terminal lacks: it records what the engine does
// to DTR and RTS, and takes bytes without a terminal behind it.
class ModemLinesPort : public SerialLink, public ModemLines {
public:
    struct Change {
        char line;  // 'D' or 'R'
        bool on;
    };
    OpenStatus Open(const QString& name, qint32) override {
        m_name = name;
        m_open = true;
        // As the tty driver leaves them on open.
        dtr = rts = true;
        return OpenStatus::Opened;
    }
    bool SetSpeed(qint32) override { return m_open; }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    QString PortName() const override { return m_name; }
    bool Write(const QByteArray&) override { return m_open; }
    bool Flush() override { return m_open; }
    ReadStatus ReadByte(char&, qint64) override { return ReadStatus::TimedOut; }
    qint64 BytesAvailable() const override { return 0; }
    bool IsFailed() const override { return false; }
    QString FailureText() const override { return {}; }
    bool Recover() override { return m_open; }
    ModemLines& Modem() override { return *this; }
    bool SetDtr(bool on) override {
        changes.push_back({'D', on});
        dtr = on;
        return m_open;
    }
    bool SetRts(bool on) override {
        changes.push_back({'R', on});
        rts = on;
        return m_open;
    }
    int ModemStatus() override { return 0; }

    bool dtr = false, rts = false;
    std::vector<Change> changes;

private:
    QString m_name;
    bool m_open = false;
};

} // namespace

// Opening the port leaves DTR low and RTS as the RTS box says, whatever the driver did on
// open; the box drives RTS at once and at every later opening, never DTR.
TEST(ModemLinesTest, OpeningSetsDtrLowAndRtsFromItsBox) {
    CVzDoc doc;
    RecordingUi ui;
    doc.SetUi(&ui);
    doc.PortNo = QStringLiteral("/dev/ttyUSB0");
    RecordingLog log;
    ModemLinesPort port;
    TransferEngine engine(doc, port, log);

    ASSERT_TRUE(engine.OpenPort());
    EXPECT_FALSE(port.dtr);
    EXPECT_FALSE(port.rts);

    port.changes.clear();
    EXPECT_TRUE(engine.SetRts(true));
    EXPECT_TRUE(port.rts);
    EXPECT_FALSE(port.dtr);
    ASSERT_EQ(port.changes.size(), 1u);
    EXPECT_EQ(port.changes[0].line, 'R');

    // Opened again (another port named in the settings): DTR low, RTS still raised.
    doc.PortNo = QStringLiteral("/dev/ttyUSB1");
    ASSERT_TRUE(engine.OpenPort());
    EXPECT_FALSE(port.dtr);
    EXPECT_TRUE(port.rts);

    // Cleared while closed: remembered for the next opening.
    engine.ClosePort();
    EXPECT_FALSE(engine.SetRts(false));
    ASSERT_TRUE(engine.OpenPort());
    EXPECT_FALSE(port.dtr);
    EXPECT_FALSE(port.rts);
    EXPECT_TRUE(ui.shown.empty());
}
