// The terminal preview window: the project's script run by the simulated terminal,
// driven through the window's own controls.
#include "UiTestSupport.h"

// The benchmarks' repeatable large project.
#include "BenchProject.h"

#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"
#include "memory/CVzIoAction.h"
#include "memory/CVzMemAction.h"
#include "shapes/CVzRect.h"
#include "sim/SimTerminal.h"
#include "ui/main/frmVizmo.h"
#include "ui/sim/frmSimPreview.h"
#include "widgets/CVzSW730.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CVzMemAction> action(short dest, short memIndex, const QString& value) {
    auto a = std::make_unique<CVzMemAction>();
    a->DestType = dest;
    if (dest == CVzMemAction::DestMemory) a->memType = 1;  // a counter
    a->DestMemIndex = memIndex;
    a->OPCODE = 0;
    a->SrcType = CVzMemAction::SrcConstant;
    a->Value = value;
    return a;
}

// Page 1 (red) jumps to page 2 when input 0 goes high; page 2 (blue) sets MS001 to 7
// when it opens and holds `boxes` boxes.
void buildProject(CVzDoc& doc, int boxes = 0) {
    CVzPageCollection* one = doc.GetPage(1);
    one->BackColor.SetVzColor(3, 0, 0);
    auto io = std::make_unique<CVzIoAction>();
    io->setPattern(1);
    io->setMask(1);
    io->MemActions.Add(action(CVzMemAction::DestPage, -1, QStringLiteral("2")));
    one->IoActions.Add(std::move(io));
    doc.SetPage(2, std::make_unique<CVzPageCollection>());
    CVzPageCollection* two = doc.GetPage(2);
    two->BackColor.SetVzColor(0, 0, 3);
    two->MemActions.Add(action(CVzMemAction::DestMemory, 1, QStringLiteral("7")));
    for (int i = 0; i < boxes; ++i) {
        auto box = std::make_unique<CVzRect>();
        box->setParent(&doc);
        box->setLeft(5 + (i % 10) * 30);
        box->setTop(5 + (i / 10) * 40);
        box->setWidth(25);
        box->setHeight(30);
        two->PageDATA.push_back(std::move(box));
    }
    doc.SetIsChanged(false);
}

class SimPreview : public ::testing::Test {
protected:
    void SetUp() override {
        buildProject(doc);
        open();
    }
    void open() {
        w = new frmSimPreview;
        w->SetDoc(&doc);
        // Time stands still unless a test lets it pass: no test depends on the clock.
        w->findChild<QTimer*>(QStringLiteral("tmrClock"))->stop();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    void TearDown() override { delete w.data(); }

    template <class T> T* child(const char* name) const {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QRgb dot(int x, int y) const { return w->Terminal()->Screen().pixel(x, y); }

    CVzDoc doc;
    QPointer<frmSimPreview> w;
};

} // namespace

TEST_F(SimPreview, OpensTheStartPageWithItsPagesAndNoErrors) {
    EXPECT_EQ(w->windowTitle(), u"端末プレビュー");
    EXPECT_EQ(w->Terminal()->CurrentPage(), 1);
    EXPECT_EQ(child<QLabel>("lblPage")->text(), u"1");
    auto* pages = child<QComboBox>("cboPage");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->itemText(0), u"1");
    EXPECT_EQ(pages->itemText(1), u"2");
    EXPECT_EQ(child<QListWidget>("lstErrors")->count(), 0) << w->Terminal()->Errors().join('\n').toStdString();
    // The screen is the terminal's display memory, twice enlarged dot for dot.
    const QImage screen = w->Terminal()->Screen();
    EXPECT_EQ(screen.size(), QSize(doc.DocWidth(), doc.DocHeight()));
    const QImage shown = w->ScreenView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, screen.scaled(screen.size() * 2).convertToFormat(QImage::Format_RGB32));
    child<QComboBox>("cboZoom")->setCurrentIndex(2);
    EXPECT_EQ(w->ScreenView()->size(), screen.size() * 3);
    EXPECT_EQ(w->ScreenView()->DotAt(QPoint(32, 7)), QPoint(10, 2));
}

TEST_F(SimPreview, AnInputJumpsToThePageItWatchesForAndTheBuzzerFlashes) {
    const QRgb red = dot(0, 0);
    QTest::mouseClick(child<QCheckBox>("chkIn0"), Qt::LeftButton);
    EXPECT_EQ(w->Terminal()->Inputs(), 1);
    EXPECT_EQ(w->Terminal()->CurrentPage(), 2);
    EXPECT_EQ(w->Terminal()->BeepCount(), 1);
    EXPECT_NE(dot(0, 0), red);
    EXPECT_EQ(w->Terminal()->Memory().ms[1].value, 7);
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QLabel>("lblPage")->text() == u"2"; }, 3000));
    EXPECT_EQ(child<QComboBox>("cboPage")->currentText(), u"2");
    EXPECT_FALSE(child<QLabel>("lblBuzzer")->styleSheet().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QLabel>("lblBuzzer")->styleSheet().isEmpty(); }, 3000));
    EXPECT_EQ(child<QTableWidget>("tblMemory")->item(1, 1)->text(), u"7");

    // The page selector opens a page as a jump does.
    auto* pages = child<QComboBox>("cboPage");
    pages->setCurrentIndex(0);
    Q_EMIT pages->activated(0);
    EXPECT_EQ(w->Terminal()->CurrentPage(), 1);
    EXPECT_EQ(dot(0, 0), red);
}

TEST_F(SimPreview, APressOnTheScreenReachesTheTerminalInScreenDotsAndHoldingRunsTime) {
    QSignalSpy pressed(w->ScreenView(), &ucSimScreen::Pressed);
    auto* hold = child<QTimer>("tmrHold");
    auto* clock = child<QTimer>("tmrClock");
    QTest::mousePress(w->ScreenView(), Qt::LeftButton, {}, QPoint(21, 11));
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0][0].toPoint(), QPoint(10, 5));
    EXPECT_TRUE(hold->isActive());
    EXPECT_FALSE(clock->isActive());
    const QDateTime before = w->Terminal()->Clock();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->Terminal()->Clock() > before; }, 3000));
    QTest::mouseRelease(w->ScreenView(), Qt::LeftButton, {}, QPoint(21, 11));
    EXPECT_FALSE(hold->isActive());
    EXPECT_TRUE(clock->isActive());
}

TEST_F(SimPreview, EditedMemoriesReachTheTerminalAndRefusedOnesGoBack) {
    auto* table = child<QTableWidget>("tblMemory");
    ASSERT_EQ(table->rowCount(), 512);
    EXPECT_EQ(table->item(255, 0)->text(), u"MS255");
    EXPECT_EQ(table->item(256 + 3, 0)->text(), u"MT003");
    table->item(2, 1)->setText(QStringLiteral("42"));
    EXPECT_EQ(w->Terminal()->Memory().ms[2].value, 42);
    table->item(256 + 3, 1)->setText(QStringLiteral("ｱｲｳ"));
    EXPECT_EQ(w->Terminal()->Memory().mt[3].value, u"ｱｲｳ");

    QString shown;
    uitest::whenModal<QMessageBox>([&](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    table->item(2, 1)->setText(QStringLiteral("abc"));
    EXPECT_TRUE(shown.contains(u"abc")) << shown.toStdString();
    EXPECT_EQ(w->Terminal()->Memory().ms[2].value, 42);
    EXPECT_EQ(table->item(2, 1)->text(), u"42");

    // A value set by the terminal itself shows in the table.
    QTest::mouseClick(child<QCheckBox>("chkIn0"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return table->item(1, 1)->text() == u"7"; }, 3000));
}

TEST_F(SimPreview, AChangedProjectIsReadAgainOnceKeepingThePageShown) {
    w->Terminal()->ShowPage(2);
    const int loads = w->LoadCount();
    doc.GetPage(2)->BackColor.SetVzColor(0, 3, 0);
    for (int i = 0; i < 5; ++i) Q_EMIT doc.ObjectChanged();
    EXPECT_EQ(w->LoadCount(), loads);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->LoadCount() == loads + 1; }, 3000));
    // Whatever the reload itself queued is handled; no reload is pending (checked below),
    // so none can follow.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->LoadCount(), loads + 1);
    EXPECT_EQ(w->Terminal()->CurrentPage(), 2);
    EXPECT_EQ(qRed(dot(0, 0)), 0);
    EXPECT_GT(qGreen(dot(0, 0)), 200);
    // The export's own pass over the pages does not count as a change.
    EXPECT_FALSE(child<QTimer>("tmrReload")->isActive());
}

TEST_F(SimPreview, AModelThatIsNotSimulatedSaysSoInTheErrorList) {
    doc.SetKsvType(3);
    w->Reload();
    auto* errors = child<QListWidget>("lstErrors");
    ASSERT_EQ(errors->count(), 1);
    EXPECT_TRUE(errors->item(0)->text().contains(u"model 3")) << errors->item(0)->text().toStdString();
}

// How long a touch takes to show its page on the large project (255 pages of 200 boxes):
// the input that jumps from page 1 to page 2, from the click to the screen widget's
// next paint.
TEST(SimPreviewTiming, ATouchToTheRedrawnPageOfTheLargeProject) {
    CVzDoc doc;
    BenchProject::Fill(doc);
    auto io = std::make_unique<CVzIoAction>();
    io->setPattern(1);
    io->setMask(1);
    io->MemActions.Add(action(CVzMemAction::DestPage, -1, QStringLiteral("2")));
    doc.GetPage(1)->IoActions.Add(std::move(io));
    QElapsedTimer load;
    load.start();
    frmSimPreview w;
    w.SetDoc(&doc);
    const double loadMs = load.nsecsElapsed() / 1e6;
    w.findChild<QTimer*>(QStringLiteral("tmrClock"))->stop();
    // The terminal reads every line the exporters wrote for the large project.
    EXPECT_TRUE(w.Terminal()->Errors().isEmpty()) << w.Terminal()->Errors().mid(0, 5).join(u'\n').toStdString();
    ASSERT_TRUE(w.Terminal()->ShowPage(1));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(50);
    QElapsedTimer t;
    double ms = -1;
    QObject::connect(w.ScreenView(), &ucSimScreen::Painted, &w, [&] {
        if (ms < 0) ms = t.nsecsElapsed() / 1e6;
    });
    t.start();
    QTest::mouseClick(w.findChild<QCheckBox*>(QStringLiteral("chkIn0")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ms >= 0; }, 2000));
    ASSERT_EQ(w.Terminal()->CurrentPage(), 2);
    std::printf("[ timing ] script written and read: %.0f ms; touch to redrawn page: %.2f ms\n", loadMs, ms);
    EXPECT_LT(ms, 200.0);
}

// The main window opens the preview with F5 from its view menu, raises the same window
// the next time, and the preview follows the window's document when it is replaced.
TEST(SimPreviewMenu, F5OpensOneWindowThatFollowsTheProject) {
    ScriptedUi ui;
    frmVizmo main(&ui);
    main.newDocumentSettings = [](CVzDoc*) {};
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ASSERT_TRUE(main.OpenProject(QStringLiteral(VIZMO_TEST_DATA "/script_m4.evz")));
    QAction* open = main.action(QStringLiteral("mnuSimPreview"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), u"端末プレビュー");
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(main.findChild<QMenu*>(QStringLiteral("mnuView"))->actions().contains(open));

    open->trigger();
    const QList<frmSimPreview*> shown = main.findChildren<frmSimPreview*>();
    ASSERT_EQ(shown.size(), 1);
    frmSimPreview* preview = shown[0];
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->Terminal()->CurrentPage(), main.GetVzDoc()->StartPage);
    EXPECT_FALSE(preview->Terminal()->Pages().empty());
    open->trigger();
    EXPECT_EQ(main.findChildren<frmSimPreview*>().size(), 1);

    const int loads = preview->LoadCount();
    ASSERT_TRUE(main.FileNew());
    EXPECT_GT(preview->LoadCount(), loads);
    EXPECT_TRUE(preview->Terminal()->Pages().empty());
}

// A value outside a counter's limits is refused with the limits, not held to one.
TEST_F(SimPreview, ACounterValueOutsideItsLimitsIsRefusedWithThem) {
    auto* table = child<QTableWidget>("tblMemory");
    table->item(2, 1)->setText(QStringLiteral("42"));
    QString shown;
    for (const char* value : {"-5", "65536"}) {
        shown.clear();
        uitest::whenModal<QMessageBox>([&](QMessageBox& box) {
            shown = box.text();
            box.accept();
        });
        table->item(2, 1)->setText(QString::fromLatin1(value));
        EXPECT_EQ(shown, u"MS002 に設定できる値は 0 ～ 65535 です") << value;
        EXPECT_EQ(w->Terminal()->Memory().ms[2].value, 42) << value;
        EXPECT_EQ(table->item(2, 1)->text(), u"42") << value;
    }
    table->item(2, 1)->setText(QStringLiteral("65535"));
    EXPECT_EQ(w->Terminal()->Memory().ms[2].value, 65535);
}

// A touch on a KSV730 switch logs the key it sends to the host.
TEST_F(SimPreview, AKsv730TouchKeyShowsWhatItSendsToTheHost) {
    doc.SetKsvType(0);
    for (auto [left, key] : {std::pair{10, 7}, std::pair{60, 12}}) {
        auto sw = std::make_unique<CVzSW730>();
        sw->setParent(&doc);
        sw->setLeft(left);
        sw->setTop(10);
        sw->setWidth(40);
        sw->setHeight(30);
        sw->SetSW(key, 0);
        doc.GetPage(1)->PageDATA.push_back(std::move(sw));
    }
    w->Reload();
    auto* sent = child<QListWidget>("lstSent");
    EXPECT_EQ(sent->count(), 0);
    for (QPoint dot : {QPoint(20, 20), QPoint(70, 20), QPoint(20, 20)}) {
        QTest::mousePress(w->ScreenView(), Qt::LeftButton, {}, dot * 2);
        QTest::mouseRelease(w->ScreenView(), Qt::LeftButton, {}, dot * 2);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent->count() == 3; }, 3000));
    QStringList lines;
    for (int i = 0; i < sent->count(); ++i) lines << sent->item(i)->text();
    EXPECT_EQ(lines, (QStringList{"T007", "T012", "T007"}));
    w->Reload();
    EXPECT_EQ(sent->count(), 0);
}
