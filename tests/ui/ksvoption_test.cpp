// The terminal settings dialog and the maintenance dialog, driven through their real
// controls: what they store in the document, what the script then carries, and what
// cancelling leaves alone.
#include "core/CVzDoc.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "export/ScriptExport.h"
#include "ui/memory/ucIoList.h"
#include "ui/panels/ucNumberCounter.h"
#include "ui/transfer/frmKsvOption.h"
#include "ui/transfer/frmMaintenance.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

void typeInto(ucNumberCounter* counter, const QString& text) {
    // The text is replaced by select-all, Backspace and typing. Return then commits it, so the
    // Count checks that follow see the typed value, clamped to the counter's range.
    counter->field()->selectAll();
    QTest::keyClick(counter->field(), Qt::Key_Backspace);
    QTest::keyClicks(counter->field(), text);
    QTest::keyClick(counter->field(), Qt::Key_Return);
}

// Clicks a button; check and option boxes are clicked on their mark, since a layout may
// make them wider than their text.
void click(QAbstractButton* b) {
    // ASSERT_NE returns only from this helper, so the calling test goes on after a failure here.
    ASSERT_NE(b, nullptr);
    const bool mark = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    // Buttons that are neither check nor option boxes are clicked at their centre.
    QTest::mouseClick(b, Qt::LeftButton, {}, mark ? QPoint(6, b->height() / 2) : b->rect().center());
}

// The settings block of the document's script, split into lines.
QStringList scriptLines(CVzDoc& doc) {
    BufferScriptOut out;
    ProgressSink sink;
    // The whole script for the document's model is written into a memory buffer and split on CRLF.
    // Tests can then look for whole lines with contains or filter.
    ScriptExport::Write(doc, ScriptExport::KindForModel(doc.KSVTYPE), out, sink);
    return out.text().split(QStringLiteral("\r\n"));
}

QByteArray savedBytes(CVzDoc& doc, const QTemporaryDir& dir) {
    // Both calls in a test use the same path, so the second save overwrites the first. If the file
    // cannot be opened, an empty array is returned, so the comparison fails.
    const QString path = dir.filePath(QStringLiteral("p.evz"));
    doc.SaveEvzFile(path);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class KsvOption : public ::testing::Test {
protected:
    // The globals are reset both before and after each test, so state one test leaves behind
    // cannot reach the next.
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
};

TEST_F(KsvOption, CloseStoresTheValuesAndTheScriptCarriesThem) {
    CVzDoc doc;
    ASSERT_EQ(doc.KSVTYPE, 4);
    {
        // The dialog lives in its own block and is destroyed before the document is checked, so
        // the checks see only what Close stored.
        frmKsvOption dlg(doc);
        dlg.LoadStartPage();
        dlg.show();
        // These are the values of a fresh document: start page 1, auto-repeat start 2, cycle 1 and
        // change 5.
        EXPECT_TRUE(dlg.chkAutoStart()->isChecked());  // StartPage 1
        EXPECT_EQ(dlg.txtStartPage()->Count(), 1);
        EXPECT_EQ(dlg.txtARStart()->Count(), 2);
        EXPECT_EQ(dlg.txtARCycle()->Count(), 1);
        EXPECT_EQ(dlg.txtARChange()->Count(), 5);
        // The I/O panel edits the document's common list in place.
        EXPECT_EQ(dlg.ioList()->objectName(), QStringLiteral("ucIoList"));
        EXPECT_EQ(dlg.ioList()->doc(), &doc);
        EXPECT_EQ(dlg.ioList()->IoActionList(), &doc.CommonIoActions);

        typeInto(dlg.txtStartPage(), QStringLiteral("300"));  // above the range: 255
        EXPECT_EQ(dlg.txtStartPage()->Count(), 255);
        typeInto(dlg.txtStartPage(), QStringLiteral("12"));
        // Twelve clicks from 2 end at 10, so 10 is the upper bound of the start counter.
        for (int i = 0; i < 12; ++i) click(dlg.txtARStart()->increaseButton());  // stops at 10
        click(dlg.txtARCycle()->decreaseButton());
        click(dlg.txtARCycle()->decreaseButton());  // stops at 0
        // Typed without leaving the field: "閉じる" still takes it.
        dlg.txtARChange()->field()->selectAll();
        QTest::keyClicks(dlg.txtARChange()->field(), QStringLiteral("7"));
        // For model 4, index 3 is the CONTRAST tab, as shown by the key order checked in
        // TabsPerModelAndTabKeys.
        dlg.tabs()->setCurrentIndex(3);
        click(dlg.chkWideContrast());
        click(dlg.cmdClose());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(doc.StartPage, 12);
    EXPECT_EQ(doc.AR_START, 10);
    EXPECT_EQ(doc.AR_CYCLE, 0);
    EXPECT_EQ(doc.AR_CHANGE, 7);
    EXPECT_TRUE(doc.IsUseWideContrast);
    EXPECT_TRUE(doc.IsChanged());
    QStringList lines = scriptLines(doc);
    EXPECT_TRUE(lines.contains(QStringLiteral("UO")));
    // Traced: the UR line carries cycle, start and change in that order, here 0, 10 and 7. The MWS
    // line carries start page 12.
    EXPECT_TRUE(lines.contains(QStringLiteral("UR,0,10,7")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MWS,Page,12")));

    // Unchecking "自動起動する" hides the page counter and stores 0: no start-page line.
    doc.SetIsChanged(false);
    {
        frmKsvOption dlg(doc);
        dlg.LoadStartPage();
        dlg.show();
        EXPECT_EQ(dlg.txtStartPage()->Count(), 12);
        EXPECT_TRUE(dlg.chkWideContrast()->isChecked());
        click(dlg.chkAutoStart());
        EXPECT_FALSE(dlg.txtStartPage()->isVisible());
        EXPECT_FALSE(dlg.lblStartPage()->isVisible());
        click(dlg.cmdClose());
    }
    EXPECT_EQ(doc.StartPage, 0);
    EXPECT_TRUE(doc.IsChanged());
    lines = scriptLines(doc);
    EXPECT_TRUE(lines.contains(QStringLiteral("UR,0,10,7")));
    EXPECT_TRUE(lines.filter(QStringLiteral("MWS,Page,")).isEmpty()) << lines.join('|').toStdString();

    // Reopened without a start page: the box is clear and checking it shows page 1.
    doc.SetIsChanged(false);
    {
        frmKsvOption dlg(doc);
        dlg.LoadStartPage();
        dlg.show();
        EXPECT_FALSE(dlg.chkAutoStart()->isChecked());
        EXPECT_FALSE(dlg.txtStartPage()->isVisible());
        click(dlg.chkAutoStart());
        EXPECT_TRUE(dlg.txtStartPage()->isVisible());
        EXPECT_TRUE(dlg.lblStartPage()->isVisible());
        EXPECT_EQ(dlg.txtStartPage()->Count(), 1);
        // Unchecking the box again brings back StartPage 0, which is the value the document
        // already holds, so Close finds nothing to store.
        click(dlg.chkAutoStart());
        click(dlg.cmdClose());  // nothing differs from the document
    }
    EXPECT_FALSE(doc.IsChanged());
}

TEST_F(KsvOption, CancelLeavesTheProjectAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CVzDoc doc;
    // A non-default start page is saved into the baseline. The dialog then changes the auto-start
    // box, the repeat start, the change value and wide contrast before Cancel.
    doc.StartPage = 3;
    const QByteArray before = savedBytes(doc, dir);
    doc.SetIsChanged(false);

    frmKsvOption dlg(doc);
    dlg.LoadStartPage();
    dlg.show();
    click(dlg.chkAutoStart());
    click(dlg.txtARStart()->increaseButton());
    typeInto(dlg.txtARChange(), QStringLiteral("9"));
    dlg.tabs()->setCurrentIndex(3);
    click(dlg.chkWideContrast());
    click(dlg.cmdCancel());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);

    EXPECT_FALSE(doc.IsChanged());
    // The project bytes must match the baseline exactly, and the change flag must stay clear.
    EXPECT_EQ(savedBytes(doc, dir), before);
}

TEST_F(KsvOption, TabsPerModelAndTabKeys) {
    // Each model lists its tab objectNames in the expected order. Both models share the same
    // window title.
    const struct {
        short model;
        QStringList keys;
    } models[] = {
        {4, {"START", "AUTOREPEAT", "IO", "CONTRAST"}},
        {2, {"START", "AUTOREPEAT", "CONTRAST"}},  // the KSV740 has no common I/O
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.model);
        CVzDoc doc;
        doc.SetKsvType(m.model);
        frmKsvOption dlg(doc);
        QStringList keys;
        for (int i = 0; i < dlg.tabs()->count(); ++i) keys << dlg.tabs()->widget(i)->objectName();
        EXPECT_EQ(keys, m.keys);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("KSV850機体設定"));
        for (const QString& key : m.keys) {
            dlg.SelectTab(key);
            EXPECT_EQ(dlg.CurrentTabKey(), key);
        }
        // An empty or missing key shows the first tab.
        for (const QString& key : {QString(), QStringLiteral("NOSUCH")}) {
            // CONTRAST is selected first each time, so falling back to START is a real change of
            // tab and not a tab that was never left.
            dlg.SelectTab(QStringLiteral("CONTRAST"));
            dlg.SelectTab(key);
            EXPECT_EQ(dlg.CurrentTabKey(), QStringLiteral("START"));
        }
    }
}

TEST_F(KsvOption, SetFormOpensOnTheTabAndReportsClose) {
    CVzDoc doc;
    // StartPage 0 must show as an unchecked auto-start box, and wide contrast must show as
    // checked, in both runs.
    doc.StartPage = 0;
    doc.IsUseWideContrast = true;
    doc.SetIsChanged(false);  // the settings as set up are the saved project
    const struct {
        const char* button;
        bool result;
    } runs[] = {{"cmdCancel", false}, {"cmdClose", true}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.button);
        QString tab;
        bool autoStart = true, wide = false;
        // The zero-delay timer fires only once SetForm's modal loop is running, so the lambda
        // finds the dialog as the active modal widget. The locals it captures by reference live
        // until SetForm returns. An ASSERT inside the lambda leaves only the lambda, so tab stays
        // empty and the outer check fails.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<frmKsvOption*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            tab = dlg->CurrentTabKey();
            autoStart = dlg->chkAutoStart()->isChecked();
            wide = dlg->chkWideContrast()->isChecked();
            click(dlg->findChild<QPushButton*>(QString::fromLatin1(r.button)));
        });
        // SetForm opens on the requested tab and returns false for Cancel and true for Close.
        EXPECT_EQ(frmKsvOption::SetForm(doc, QStringLiteral("CONTRAST")), r.result);
        EXPECT_EQ(tab, QStringLiteral("CONTRAST"));
        EXPECT_FALSE(autoStart);
        EXPECT_TRUE(wide);
    }
    EXPECT_FALSE(doc.IsChanged());  // closed without a change
}

// --- maintenance ---

class Maintenance : public ::testing::Test {
protected:
    // Picks an entry of the backlight list with the keyboard.
    static void chooseBackLight(frmMaintenance& dlg, const QString& text) {
        // The entry is reached with Home and then Down presses, so the selection changes the way a
        // keyboard user would change it. Both asserts stop the helper if the text is missing or
        // the index is not reached.
        QComboBox* cmb = dlg.cmbBackLight();
        const int index = cmb->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        QTest::keyClick(cmb, Qt::Key_Home);
        for (int i = 0; i < index; ++i) QTest::keyClick(cmb, Qt::Key_Down);
        ASSERT_EQ(cmb->currentIndex(), index);
    }
};

TEST_F(Maintenance, BackLightListGivesTheThreeDigitField) {
    const struct {
        const char* entry;
        const char* line;
    } cases[] = {
        {"120分", "FI,0,3,1,120,0,0"},
        {"10分", "FI,0,3,1,010,0,0"},
        {"設定無し", "FI,0,3,1,000,0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        CVzMaintenance m;
        // With BackLight 5 the list shows "50分" among its 13 entries. Each case then picks a new
        // entry and checks the line written back into m.
        m.BackLight = 5;
        frmMaintenance dlg;
        dlg.LoadFrom(m);
        dlg.show();
        EXPECT_EQ(dlg.cmbBackLight()->count(), 13);
        EXPECT_EQ(dlg.cmbBackLight()->currentText(), QStringLiteral("50分"));
        chooseBackLight(dlg, QString::fromUtf8(c.entry));
        click(dlg.cmdOK());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // The backlight field is always three digits with leading zeros: 120 gives "120", 10 gives
        // "010", and "設定無し" gives "000".
        EXPECT_EQ(m.getExport(), QLatin1String(c.line));
    }
}

TEST_F(Maintenance, OkCopiesTheOptionsButNeverEnable) {
    for (const bool enable : {false, true}) {
        SCOPED_TRACE(enable);
        CVzMaintenance m;
        // Enable is loaded and then flipped in the object after LoadFrom. After OK the flag must
        // still hold the flipped value.
        m.Enable = enable;
        frmMaintenance dlg;
        dlg.LoadFrom(m);
        dlg.show();
        // The upload box of the transfer window may flip the flag while the dialog is open.
        m.Enable = !enable;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("KSVメンテナンスメニュー値の設定"));
        // The defaults are shown.
        EXPECT_EQ(dlg.grpPort()->checkedId(), 0);
        EXPECT_EQ(dlg.grpBaudrate()->checkedId(), 3);
        EXPECT_EQ(dlg.grpFlowCtrl()->checkedId(), 0);
        EXPECT_EQ(dlg.grpSRAM()->checkedId(), 0);
        EXPECT_EQ(dlg.grpWakeup()->checkedId(), 0);

        // RS422, 9600, flow control on, 30 minutes, no SRAM clearing, start-up confirmation.
        click(dlg.grpPort()->button(2));
        click(dlg.grpBaudrate()->button(1));
        click(dlg.grpFlowCtrl()->button(1));
        chooseBackLight(dlg, QStringLiteral("30分"));
        click(dlg.grpSRAM()->button(1));
        click(dlg.grpWakeup()->button(1));
        // The line is unchanged before OK, which shows the dialog edits a copy and not m itself.
        EXPECT_EQ(m.getExport(), QStringLiteral("FI,0,3,1,000,0,0"));  // only the copy so far
        click(dlg.cmdOK());

        // Traced against the defaults line "FI,0,3,1,000,0,0": port 2, baudrate 1 and flow control
        // 1 are written as 2, 1 and 2. The third field is one more than FlowCtrl, just as the
        // default 0 is written as 1. Backlight 3 is written as 030.
        EXPECT_EQ(m.getExport(), QStringLiteral("FI,2,1,2,030,1,1"));
        EXPECT_EQ(m.Port, 2);
        EXPECT_EQ(m.Baudrate, 1);
        EXPECT_EQ(m.FlowCtrl, 1);
        EXPECT_EQ(m.BackLight, 3);
        EXPECT_EQ(m.SRAM, 1);
        EXPECT_EQ(m.Wakeup, 1);
        EXPECT_EQ(m.Enable, !enable);
    }
}

TEST_F(Maintenance, ShowsTheObjectAndCancelDropsTheChanges) {
    CVzMaintenance m;
    m.Port = 2;
    m.Baudrate = 1;
    m.FlowCtrl = 1;
    m.BackLight = 3;
    m.SRAM = 1;
    m.Wakeup = 1;
    m.Enable = true;

    frmMaintenance dlg;
    dlg.LoadFrom(m);
    dlg.show();
    // Each loaded value must check its radio button, found by objectName, and backlight 3 must
    // show as "30分".
    EXPECT_TRUE(dlg.findChild<QRadioButton*>(QStringLiteral("opPort2"))->isChecked());
    EXPECT_TRUE(dlg.findChild<QRadioButton*>(QStringLiteral("opBaudrate1"))->isChecked());
    EXPECT_TRUE(dlg.findChild<QRadioButton*>(QStringLiteral("opFlowCtrl1"))->isChecked());
    EXPECT_EQ(dlg.cmbBackLight()->currentText(), QStringLiteral("30分"));
    EXPECT_TRUE(dlg.findChild<QRadioButton*>(QStringLiteral("opSRAM1"))->isChecked());
    EXPECT_TRUE(dlg.findChild<QRadioButton*>(QStringLiteral("opWakeup1"))->isChecked());

    click(dlg.grpPort()->button(0));
    click(dlg.grpBaudrate()->button(3));
    click(dlg.grpFlowCtrl()->button(0));
    chooseBackLight(dlg, QStringLiteral("120分"));
    click(dlg.grpSRAM()->button(0));
    click(dlg.grpWakeup()->button(0));
    // EditCopy already carries every edit, yet Cancel leaves both the line and the Enable flag of
    // m as they were loaded.
    EXPECT_EQ(dlg.EditCopy().getExport(), QStringLiteral("FI,0,3,1,120,0,0"));
    click(dlg.cmdCancel());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(m.getExport(), QStringLiteral("FI,2,1,2,030,1,1"));
    EXPECT_TRUE(m.Enable);
}

TEST_F(Maintenance, ShowformReportsOkAndCancel) {
    const struct {
        const char* button;
        bool result;
        const char* line;
    } runs[] = {{"cmdCancel", false, "FI,0,3,1,000,0,0"}, {"cmdOK", true, "FI,1,3,1,000,0,0"}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.button);
        CVzMaintenance m;
        // The timer fires inside showform's modal loop. It picks port 1 and then presses the named
        // button, so only OK stores port 1 into the line.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<frmMaintenance*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            click(dlg->grpPort()->button(1));
            click(dlg->findChild<QPushButton*>(QString::fromLatin1(r.button)));
        });
        EXPECT_EQ(frmMaintenance::showform(m), r.result);
        EXPECT_EQ(m.getExport(), QLatin1String(r.line));
    }
}

} // namespace
