// The transfer window driven with clicks against a scripted terminal on a pseudo-
// terminal: uploads (whole, failed, stopped), the file export, the typed commands and
// the log, the progress and notice windows.

#include "UiTestSupport.h"

#include "transfer/TransferFixture.h"
#include "transfer/SerialFraming.h"
#include "transfer/TransferText.h"
#include "ui/main/VizmoIni.h"
#include "ui/main/WidgetUi.h"
#include "ui/panels/ucNumberCounter.h"
#include "ui/transfer/frmAlarm.h"
#include "ui/transfer/frmMaintenance.h"
#include "ui/transfer/frmComm.h"
#include "ui/transfer/frmIndicater.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QToolButton>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTemporaryDir>

using vizmo_test::Framed;
using vizmo_test::ScriptedTerminal;
using Step = ScriptedTerminal::Step;

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CommTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(term.ok());
        doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/script_m4.evz"));
        doc.KSVTYPE = 4;
        doc.IsExportBitmap = false;
        doc.Maintenance.Enable = false;
        doc.PortNo = QString::fromStdString(term.DevicePath());
        doc.ComSpeed = 38400;
        doc.SetUi(&ui);
        win = std::make_unique<frmComm>(doc);
        // These tests drive the sequences themselves; the check that runs before an
        // upload (this fixture's page action jumps to a page it lacks) is tested apart.
        win->CheckBeforeUpload = false;
        // The window's limits run in the terminal's virtual time.
        win->Engine().Link().SetClock(vclock);
        win->show();
    }
    void TearDown() override { win.reset(); }

    template <class T = QPushButton> T* control(const char* name) {
        T* w = win->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // A check box takes clicks on its box and caption, not on the rest of its cell.
    static void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    // The log's lines, oldest first.
    QStringList logLines() const {
        QStringList lines = win->LogText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        std::reverse(lines.begin(), lines.end());
        return lines;
    }
    // Waits for the receive monitor to log a line, no longer than the engine waits for
    // an answer.
    bool logShows(const QString& text) {
        return vclock.WaitFor([&] { return win->LogText().contains(text); }, 3000 + vizmo_test::Slack);
    }
    void typeCommand(const QString& text) {
        QLineEdit* send = control<QLineEdit>("txtSend");
        send->clear();
        QTest::keyClicks(send, text);
    }

    vizmo_test::VirtualClock vclock;  // before the terminals: they register with it
    ScriptedTerminal term;
    CVzDoc doc;
    ScriptedUi ui;
    std::unique_ptr<frmComm> win;
};

} // namespace

TEST_F(CommTest, UploadSendsExactlyWhatTheFileExportWrites) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("script.txt"));
    uitest::whenModal<QFileDialog>([&](QFileDialog& d) {
        d.selectFile(path);
        QMetaObject::invokeMethod(&d, "accept");
    });
    click("cmdFileExport");
    const QByteArray file = readFile(path);
    ASSERT_FALSE(file.isEmpty());

    long barMaximum = -1;
    QObject::connect(&win->Indicater(), &frmIndicater::Started, [&](long m) { barMaximum = m; });
    click("cmdExport");
    term.Settle();
    EXPECT_EQ(ui.messages, QStringList{TransferText::UploadFinished()});
    EXPECT_EQ(term.ScriptData(), file);
    EXPECT_GT(barMaximum, 0);
    EXPECT_EQ(win->Indicater().ProgressBar1()->value(), win->Indicater().ProgressBar1()->maximum());
    EXPECT_FALSE(win->Indicater().isVisible());
    const QStringList log = logLines();
    const QStringList first = {QStringLiteral(">FS"), QString::fromLatin1(ScriptedTerminal::FsAnswer),
                               QStringLiteral(">Fpageerase")};
    const QStringList last = {QStringLiteral(">Fs"), QString::fromLatin1(ScriptedTerminal::SaveBusyAnswer),
                              QString::fromLatin1(ScriptedTerminal::SaveEndAnswer)};
    EXPECT_EQ(log.mid(0, 3), first);
    EXPECT_EQ(log.mid(log.size() - 3), last);
}

TEST_F(CommTest, FailedUploadLeavesWindowAndPortUsable) {
    term.Set(Step::FS, ScriptedTerminal::Act::Silent, 1);
    click("cmdExport");
    EXPECT_EQ(ui.messages, QStringList{TransferText::DataModeError()});
    EXPECT_FALSE(win->Indicater().isVisible());
    EXPECT_TRUE(term.ScriptData().isEmpty());

    // The same window and port: a whole upload (the terminal, still waiting for the
    // script, starts over at "Ud"), then a typed command and its answer.
    ui.messages.clear();
    click("cmdExport");
    EXPECT_EQ(ui.messages, QStringList{TransferText::UploadFinished()});
    typeCommand(QStringLiteral("UV"));
    control<QCheckBox>("chkStx")->setChecked(true);
    click("cmdSend");
    EXPECT_TRUE(logShows(QString::fromLatin1(ScriptedTerminal::VersionText)));
}

TEST_F(CommTest, AbortedUploadThenAGoodOneOnTheSamePort) {
    // "中止" pressed as soon as the progress window is up.
    auto stop = QObject::connect(&win->Indicater(), &frmIndicater::Started, [&] {
        QTest::mouseClick(win->Indicater().cmdAbort(), Qt::LeftButton);
    });
    click("cmdExport");
    QObject::disconnect(stop);
    term.Settle();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(term.Commands().contains("Fs"));
    EXPECT_TRUE(term.ScriptData().isEmpty());
    EXPECT_TRUE(logLines().contains(TransferText::Aborted()));
    EXPECT_FALSE(win->Indicater().isVisible());

    click("cmdExport");
    term.Settle();
    EXPECT_EQ(ui.messages, QStringList{TransferText::UploadFinished()});
    EXPECT_TRUE(term.Commands().contains("Fs"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("script.txt"));
    ASSERT_TRUE(win->Engine().ExportScriptFile(path));
    EXPECT_EQ(term.ScriptData(), readFile(path));
}

TEST_F(CommTest, TypedCommandsWithAndWithoutFramingAndTheirAnswers) {
    struct Case {
        bool framed;
        bool enter;  // Enter in the command line instead of "送信"
        QByteArray wire;
        QString logged;
    };
    const Case cases[] = {
        {false, false, "UV\r\n", QStringLiteral(">UV")},
        {true, true, Framed("UV") + "\r\n", QStringLiteral(">[STX]UV[ETX]03")},
    };
    control<QCheckBox>("chkViewCTLCode")->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framed);
        const QByteArray before = term.Received();
        const int answersBefore = int(win->LogText().count(QString::fromLatin1(ScriptedTerminal::VersionText)));
        control<QCheckBox>("chkStx")->setChecked(c.framed);
        typeCommand(QStringLiteral("UV"));
        if (c.enter)
            QTest::keyClick(control<QLineEdit>("txtSend"), Qt::Key_Return);
        else
            click("cmdSend");
        EXPECT_TRUE(vclock.WaitFor(
            [&] { return int(win->LogText().count(QString::fromLatin1(ScriptedTerminal::VersionText))) > answersBefore; },
            3000 + vizmo_test::Slack));
        term.Settle();
        EXPECT_EQ(term.Received().mid(before.size()), c.wire);
        EXPECT_TRUE(logLines().contains(c.logged)) << win->LogText().toStdString();
    }
    EXPECT_TRUE(win->isVisible());  // Enter pressed no button that closes the window
    // The terminal's framed answer, shown with its control codes.
    EXPECT_TRUE(win->LogText().contains(QStringLiteral("[STX]") + QString::fromLatin1(ScriptedTerminal::VersionText)));
}

TEST_F(CommTest, AckNakAndTheBoundedLog) {
    click("cmdACK");
    click("cmdNak");
    term.Settle();
    EXPECT_EQ(term.Received(), QByteArray("\x06\r\n\x15\r\n"));
    // Many entries: the box keeps the newest entry and 3000 characters of older text.
    control<QCheckBox>("chkStx")->setChecked(false);
    for (int i = 0; i < 200; ++i) {
        typeCommand(QStringLiteral("X%1").arg(i, 3, 10, QLatin1Char('0')));
        click("cmdSend");
    }
    EXPECT_TRUE(win->LogText().startsWith(QStringLiteral(">X199")));
    EXPECT_LE(win->LogText().size(), QStringLiteral(">X199\r\n").size() + 3000);
}

TEST_F(CommTest, CheckBoxesWriteTheDocumentAtOnce) {
    auto* bitmaps = control<QCheckBox>("chkAllBitmapTrans");
    auto* verify = control<QCheckBox>("chkAllUpLoad");
    auto* maintenance = control<QCheckBox>("chkMaintenance");
    EXPECT_FALSE(bitmaps->isChecked());
    EXPECT_FALSE(verify->isChecked());
    clickBox(bitmaps);
    EXPECT_TRUE(doc.IsExportBitmap);
    clickBox(verify);
    clickBox(verify);
    EXPECT_FALSE(doc.IsExportBitmap);  // the checksum box sets it too
    EXPECT_FALSE(bitmaps->isChecked());  // and the bitmap box shows what will be sent
    clickBox(maintenance);
    EXPECT_TRUE(maintenance->isChecked());
    EXPECT_TRUE(doc.Maintenance.Enable);
}

TEST_F(CommTest, PageInformationFillsTheResultBoxes) {
    click("cmdGetPageInfo");
    const QString sum = control<QLineEdit>("txtPageSum")->text();
    EXPECT_TRUE(sum.endsWith(QLatin1Char('H')) && sum.size() == 3) << sum.toStdString();
    EXPECT_GT(control<QLineEdit>("txtPageSize")->text().toInt(), 0);
    EXPECT_EQ(control<QLineEdit>("txtBmpSize")->text(), QStringLiteral("0"));
    EXPECT_EQ(control<QLineEdit>("txtGaijiSum")->text().size(), 3);
}

TEST_F(CommTest, TypedPortIsUsedAndRemembered) {
    ScriptedTerminal other;
    ASSERT_TRUE(other.ok());
    auto* port = control<QComboBox>("cmbPort");
    const QString path = QString::fromStdString(other.DevicePath());
    port->lineEdit()->selectAll();
    QTest::keyClicks(port->lineEdit(), path);
    QTest::keyClick(port->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(doc.PortNo, path);
    click("cmdACK");
    other.Settle();
    EXPECT_EQ(other.Received(), QByteArray("\x06\r\n"));
    CVzDoc settings;
    int autoSave = 0;
    VizmoIni::Read(VizmoIni::DefaultPath(), settings, autoSave);
    EXPECT_EQ(settings.PortNo, path);
}

// The utility buttons and the page counter: what each model gets on the wire.
TEST_F(CommTest, UtilitiesSendTheModelsCommands) {
    struct Case {
        short type;
        const char* button;
        QByteArray wire;
    };
    const Case cases[] = {
        {4, "cmdContrastUP", Framed("UJ,1") + "\r\n"},
        {5, "cmdContrastDown", Framed("UJ,0") + "\r\n"},
        {1, "cmdUtiSave", Framed("US") + "\r\n"},
        {0, "cmdContrastUP", "J1\r\n"},
        {0, "cmdUtiSave", ""},
        {2, "cmdContrastDown", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SCOPED_TRACE(c.type);
        doc.KSVTYPE = c.type;
        const QByteArray before = term.Received();
        click(c.button);
        term.Settle();
        EXPECT_EQ(term.Received().mid(before.size()), c.wire);
    }
    // The page counter's up button sends the page switch.
    doc.KSVTYPE = 4;
    const QByteArray before = term.Received();
    QTest::mouseClick(control<ucNumberCounter>("ucNumberCounter1")->increaseButton(), Qt::LeftButton);
    term.Settle();
    EXPECT_EQ(term.Received().mid(before.size()), Framed("MWS,Page,2") + "\r\n");
}

TEST_F(CommTest, TerminalInformationFillsTheInfoBoxes) {
    click("cmdGetKsvInfo");
    auto* comm = control<QLineEdit>("txtKsvComm");
    EXPECT_TRUE(vclock.WaitFor([&] { return !comm->text().isEmpty(); }, 3000 + vizmo_test::Slack));
    EXPECT_EQ(control<QLineEdit>("txtKsvVer")->text(), QString::fromLatin1(ScriptedTerminal::VersionText));
    EXPECT_EQ(comm->text(), QString::fromLatin1(ScriptedTerminal::CommText));
}

TEST_F(CommTest, MaintenanceButtonEditsTheDocumentsSettings) {
    uitest::whenModal<frmMaintenance>([](frmMaintenance& d) {
        d.grpBaudrate()->button(1)->click();
        QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
    });
    click("cmdMaintenance");
    EXPECT_EQ(doc.Maintenance.Baudrate, 1);
    EXPECT_TRUE(win->isVisible());
}

TEST_F(CommTest, RepeatedSendingAndItsPeriod) {
    QTimer* timer = win->RepeatTimer();
    auto* period = control<QLineEdit>("txtRepTime");
    struct Case {
        const char* text;
        int interval;  // -1: nothing repeats
    };
    const Case cases[] = {{"0.1", 10}, {"0.5", 50}, {"655.35", 65535}, {"655.36", -1}, {"0", -1}, {"abc", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        period->setText(QString::fromLatin1(c.text));
        click("cmdRepSend");
        EXPECT_EQ(timer->isActive(), c.interval > 0);
        if (c.interval > 0) {
            EXPECT_EQ(timer->interval(), c.interval);
        }
        click("cmdRepSendStop");
        EXPECT_FALSE(timer->isActive());
    }
    // Each tick sends the command line as "送信" does and logs it with ":".
    typeCommand(QStringLiteral("UJ,1"));
    control<QCheckBox>("chkStx")->setChecked(true);
    const QByteArray before = term.Received();
    QMetaObject::invokeMethod(timer, "timeout");
    QMetaObject::invokeMethod(timer, "timeout");
    term.Settle();
    EXPECT_EQ(term.Received().mid(before.size()), (Framed("UJ,1") + "\r\n").repeated(2));
    EXPECT_EQ(logLines().count(QChar(0x3A) + SerialFraming::FrameCommand(QStringLiteral("UJ,1"))), 2);
}

TEST_F(CommTest, TextFileIsSentLineByLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("UJ,1\r\nMWS,Page,3\r\n");
    }
    uitest::whenModal<QFileDialog>([&](QFileDialog& d) {
        d.selectFile(path);
        QMetaObject::invokeMethod(&d, "accept");
    });
    click("cmdSendFile");
    term.Settle();
    EXPECT_EQ(term.Received(), QByteArray("UJ,1\r\nMWS,Page,3\r\n"));
    const QStringList want = {QStringLiteral("=UJ,1"), QStringLiteral("=MWS,Page,3")};
    EXPECT_EQ(logLines().mid(logLines().size() - 2), want);
}

TEST(NoticeWindow, WarningAndInformationKinds) {
    frmAlarm w;
    w.SetAlarm(TransferText::MaintenanceError(), true);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("警告"));
    EXPECT_FALSE(w.picWarning()->isHidden());
    EXPECT_EQ(w.lblMessage()->text(), TransferText::MaintenanceError());
    w.SetAlarm(TransferText::UploadFinished(), false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vizmoｲﾝﾌｫﾒｰｼｮﾝ"));
    EXPECT_TRUE(w.picWarning()->isHidden());
    uitest::whenModal<frmAlarm>([](frmAlarm& a) { QTest::mouseClick(a.cmdClose(), Qt::LeftButton); });
    EXPECT_TRUE(frmAlarm::ShowForCaption(QStringLiteral("x"), TransferText::WarningCaption()));
    EXPECT_FALSE(frmAlarm::ShowForCaption(QStringLiteral("x"), QStringLiteral("Vizmo")));
}

// The editor's ui shows the transfer's warnings and notices in the notice window, over
// the dialog that is open, and other messages in a plain box.
TEST(CommNotices, TheEditorShowsTransferWarningsAndNoticesInTheNoticeWindow) {
    QWidget owner;
    WidgetUi ui(&owner);
    struct Case {
        QString caption;
        bool warning;
    };
    for (const Case& c : {Case{TransferText::WarningCaption(), true}, Case{TransferText::InformationCaption(), false}}) {
        QString shownTitle, shownText;
        bool pictureShown = false;
        uitest::whenModal<frmAlarm>([&](frmAlarm& alarm) {
            shownTitle = alarm.windowTitle();
            shownText = alarm.lblMessage()->text();
            pictureShown = alarm.picWarning()->isVisible();
            QTest::mouseClick(alarm.cmdClose(), Qt::LeftButton);
        });
        ui.Message(QStringLiteral("ﾃｽﾄ"), c.caption);
        EXPECT_EQ(shownTitle, c.caption);
        EXPECT_EQ(shownText, QStringLiteral("ﾃｽﾄ"));
        EXPECT_EQ(pictureShown, c.warning);
    }
}

// The KSV-DX27 group against a data writer: upload with name and speed code, erase and
// the listing, each ending with the window's message or log.
TEST(CommWriter, TheWriterButtonsDriveTheDataWriter) {
    vizmo_test::VirtualClock vclock;
    ScriptedTerminal term(ScriptedTerminal::Role::Writer);
    ASSERT_TRUE(term.ok());
    CVzDoc doc;
    ScriptedUi ui;
    doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/script_m4.evz"));
    doc.KSVTYPE = 4;
    doc.IsExportBitmap = false;
    doc.Maintenance.Enable = false;
    doc.PortNo = QString::fromStdString(term.DevicePath());
    doc.ComSpeed = 9600;
    doc.SetUi(&ui);
    frmComm win(doc);
    win.Engine().Link().SetClock(vclock);
    win.show();
    const auto click = [&win](const char* name) {
        QTest::mouseClick(win.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    };

    auto* name = win.findChild<QLineEdit*>(QStringLiteral("txtDataName"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("PLANT1"));
    auto* speed = win.findChild<QComboBox*>(QStringLiteral("cmbBoud"));
    ASSERT_NE(speed, nullptr);
    QTest::keyClick(speed, Qt::Key_Down);
    QTest::keyClick(speed, Qt::Key_Down);  // " 9600", speed code 2
    click("cmdDX27Write");
    click("cmdDX27Erase");
    click("cmdList");
    term.Settle();

    const QList<QByteArray> expected = {"S", "NAME PLANT1", "BAUD 2", "FS", "Fs", "!", "Q",  // upload
                                        "S", "E", "Q",                                      // erase
                                        "S", "L", "Q"};                                     // listing
    const QList<QByteArray> commands = term.Commands();
    ASSERT_GE(commands.size(), expected.size());
    EXPECT_EQ(commands.mid(commands.size() - expected.size()), expected);
    EXPECT_EQ(ui.messages, (QStringList{TransferText::UploadFinished(), TransferText::EraseFinished()}));
    EXPECT_TRUE(win.LogText().contains(QStringLiteral("No.2 PLANT 2345 bytes")));
}

// ---- the port's state, its loss and its reopening ----

TEST_F(CommTest, PortStateHangUpAndReopeningOnEnter) {
    auto* state = control<QLabel>("lblPortState");
    EXPECT_EQ(state->text(), frmComm::tr("接続中"));
    // Lost while the window is idle: logged at once, and the state says why.
    term.HangUp();
    EXPECT_TRUE(logShows(QStringLiteral("通信が切断されました")));
    EXPECT_TRUE(state->text().startsWith(frmComm::tr("未接続"))) << state->text().toStdString();
    EXPECT_TRUE(state->text().contains(QStringLiteral("通信が切断されました")));
    EXPECT_TRUE(ui.messages.isEmpty());

    // The same path typed again with Enter opens it again (here a closed port on a
    // terminal that is still there).
    ScriptedTerminal other;
    ASSERT_TRUE(other.ok());
    doc.PortNo = QString::fromStdString(other.DevicePath());
    win->Engine().ClosePort();
    auto* port = control<QComboBox>("cmbPort");
    port->lineEdit()->selectAll();
    QTest::keyClicks(port->lineEdit(), doc.PortNo);
    QTest::keyClick(port->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(win->Engine().IsPortOpen());
    EXPECT_EQ(state->text(), frmComm::tr("接続中"));
    click("cmdACK");
    other.Settle();
    EXPECT_EQ(other.Received(), QByteArray("\x06\r\n"));
}

// A failed upload shows its own message once; the reopening after it only logs.
TEST_F(CommTest, OneFailureGivesOneMessage) {
    term.Set(Step::FS, ScriptedTerminal::Act::HangUp);
    click("cmdExport");
    EXPECT_EQ(ui.messages, QStringList{TransferText::DataModeError()});
    EXPECT_TRUE(win->LogText().contains(QStringLiteral("!! ") + TransferText::PortOpenError()));
    EXPECT_FALSE(win->Engine().IsPortOpen());
    // "送信" on the lost port says why nothing went.
    typeCommand(QStringLiteral("UV"));
    click("cmdSend");
    EXPECT_EQ(ui.messages, (QStringList{TransferText::DataModeError(), TransferText::PortOpenError()}));
}

// Every activation opens a closed port again; a port that cannot be opened writes the
// reason to the log.
TEST_F(CommTest, ActivationReopensAndOpenErrorsGiveTheirReason) {
    win->Engine().ClosePort();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(win.get(), &activate);
    EXPECT_TRUE(win->Engine().IsPortOpen());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("not-a-port"));
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    win.reset();
    doc.PortNo = plain;
    win = std::make_unique<frmComm>(doc);
    win->Engine().Link().SetClock(vclock);
    win->show();
    EXPECT_EQ(ui.messages, QStringList{TransferText::PortOpenError()});
    const QString first = logLines().value(0);
    EXPECT_TRUE(first.startsWith(QStringLiteral("!! ") + TransferText::PortOpenError() + QStringLiteral(" (")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(plain));
    // A later activation tries again, into the log only.
    const qsizetype before = win->LogText().count(TransferText::PortOpenError());
    QCoreApplication::sendEvent(win.get(), &activate);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(win->LogText().count(TransferText::PortOpenError()), before + 1);
}

// A saved port this machine does not have: the first port it lists is chosen, or none,
// and the log says so; no error box for a port from another machine.
TEST_F(CommTest, AMissingSavedPortGivesWayToTheFirstListedOne) {
    win.reset();
    doc.PortNo = QStringLiteral("COM1");
    win = std::make_unique<frmComm>(doc);
    win->Engine().Link().SetClock(vclock);
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    const QString first = ports.isEmpty() ? QString() : ports.constFirst().systemLocation();
    EXPECT_EQ(doc.PortNo, first);
    EXPECT_EQ(control<QComboBox>("cmbPort")->currentText(), first);
    EXPECT_TRUE(win->LogText().contains(QStringLiteral("COM1"))) << win->LogText().toStdString();
    win->show();
    if (first.isEmpty()) {
        EXPECT_TRUE(ui.messages.isEmpty());
    }
}

// After a verified upload the four result boxes hold the page information it computed.
TEST_F(CommTest, VerifiedUploadFillsTheResultBoxes) {
    clickBox(control<QCheckBox>("chkAllUpLoad"));
    click("cmdExport");
    ASSERT_EQ(ui.messages, QStringList{TransferText::UploadFinished()});
    EXPECT_EQ(control<QLineEdit>("txtPageSum")->text().size(), 3);
    EXPECT_GT(control<QLineEdit>("txtPageSize")->text().toInt(), 0);
    EXPECT_FALSE(control<QLineEdit>("txtBmpSize")->text().isEmpty());
    EXPECT_EQ(control<QLineEdit>("txtGaijiSum")->text().size(), 3);
}

// The terminal's version answer names another model: the upload asks first; No sends
// nothing, Yes goes on; the project's own model and an unknown answer do not ask.
TEST_F(CommTest, AnotherModelIsAskedAboutBeforeTheUpload) {
    click("cmdGetKsvInfo");
    ASSERT_TRUE(vclock.WaitFor([&] { return !control<QLineEdit>("txtKsvVer")->text().isEmpty(); }, 3000));
    doc.KSVTYPE = 4;  // the terminal answers "KSV850 …": the KSV850 without extended functions
    ui.answers = {CVzUi::Answer::No};
    click("cmdExport");
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_TRUE(ui.questions[0].contains(QStringLiteral("KSV850")));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(term.Commands().contains("FS"));

    ui.answers = {CVzUi::Answer::Yes};
    click("cmdExport");
    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_EQ(ui.messages, QStringList{TransferText::UploadFinished()});

    doc.KSVTYPE = 1;
    control<QLineEdit>("txtKsvVer")->setText(QStringLiteral("KSV850 Ver1.20"));
    click("cmdExport");
    control<QLineEdit>("txtKsvVer")->setText(QStringLiteral("garbage"));
    click("cmdExport");
    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_EQ(ui.messages.size(), 3);
}

TEST_F(CommTest, TheProgressWindowHasACaption) {
    EXPECT_FALSE(win->Indicater().windowTitle().isEmpty());
    EXPECT_TRUE(win->Indicater().windowFlags() & Qt::WindowTitleHint);
}
