// The trend graph and meter dialogs driven as a user drives them: typed fields, option
// clicks, the buffer's overflow setting that works at once, the value limits that follow
// each other, the comma refusal, and what OK and cancel leave behind.
#include "UiTestSupport.h"

#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "memory/CVzBufferList.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmBarMeter.h"
#include "ui/dialogs/frmTrend.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzMeter.h"
#include "widgets/CVzTrend.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using uitest::typeText;
using uitest::whenModal;

namespace {

// Resets the shared globals in its destructor, so whatever a dialog changed there does not reach
// the next test. Declared first in DocFixture, it is destroyed last, after the document and the
// ui.
struct GlobalsGuard {
    ~GlobalsGuard() { ResetVzGlobals(); }
};

struct DocFixture {
    GlobalsGuard guard;
    CVzDoc doc;
    ScriptedUi ui;
    DocFixture() {
        // The comma and memory-text refusals are checked through f.ui.messages, which fills only
        // because the document is given this ui.
        doc.SetUi(&ui);
        doc.SetKsvType(1);
    }
};

// Types the decimal text into the counter's field as a user would, so the counter's own limits
// apply. For example, 70000 typed into the trend maximum leaves Count() at 65535.
void typeCount(ucNumberCounter* counter, int value) { typeText(counter->field(), QString::number(value)); }

} // namespace

TEST(TrendDialog, EditsEveryFieldThroughTheDialog) {
    DocFixture f;
    CVzTrend trend;
    trend.setParent(&f.doc);
    // ReName gives the default caption with the first free number, checked below as トレンドグラフ0.
    trend.ReName();
    bool shown = false;
    // The handler runs only once EditObjectProperties opens the modal frmTrend, so every check
    // inside sees the live dialog. The shown flag proves it ran.
    whenModal<frmTrend>([&](frmTrend& dlg) {
        shown = true;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("トレンドグラフの設定"));
        EXPECT_EQ(dlg.txtName()->text(), QStringLiteral("トレンドグラフ0"));
        EXPECT_TRUE(dlg.opShape(0)->isChecked());
        EXPECT_TRUE(dlg.opDirection(0)->isChecked());
        // With no buffer chosen the combo text is empty and the overflow box is disabled, because
        // there is no buffer flag for it to show.
        EXPECT_EQ(dlg.cmbBuffer()->currentText(), QString());
        EXPECT_FALSE(dlg.chkOverFlow()->isEnabled());
        EXPECT_EQ(dlg.memStart()->field()->text(), QString());
        EXPECT_EQ(dlg.memStart()->field()->placeholderText(), QStringLiteral("未設定"));
        typeText(dlg.txtName(), QStringLiteral("温度"));
        dlg.opShape(3)->click();
        dlg.opDirection(1)->click();
        // Index 0 of the combo is the empty entry, so buffer n sits at index n + 1. Here index 3
        // is buffer 2, and in the next test 2 is buffer 1 and 4 is buffer 3.
        dlg.cmbBuffer()->setCurrentIndex(3); // buffer 2
        // Lower-case "ms12" is kept normalised as MS012, as the check on StartText shows.
        typeText(dlg.memStart()->field(), QStringLiteral("ms12"));
        typeText(dlg.memEnd()->field(), QStringLiteral("MS(MS003+1)"));
        typeCount(dlg.txtMin(), 100);
        // The maximum follows the minimum: with a minimum of 100, typing 50 gives 100 + 1 = 101.
        typeCount(dlg.txtMax(), 50); // cannot go below the minimum + 1
        EXPECT_EQ(dlg.txtMax()->Count(), 101);
        typeCount(dlg.txtMax(), 70000);
        EXPECT_EQ(dlg.txtMax()->Count(), 65535);
        QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    });
    // true means the dialog was closed with OK and its values were written to the trend.
    ASSERT_TRUE(EditObjectProperties(nullptr, trend));
    ASSERT_TRUE(shown);
    EXPECT_EQ(trend.Caption(), QStringLiteral("温度"));
    EXPECT_EQ(trend.DrawType, CVzTrend::ShapeLines);
    EXPECT_EQ(trend.Direction, 1);
    EXPECT_EQ(trend.memIndexBF, 2);
    EXPECT_EQ(trend.StartText(), QStringLiteral("MS012"));
    EXPECT_EQ(trend.EndText(), QStringLiteral("MS(MS003+1)"));
    EXPECT_EQ(trend.MinPos, 100);
    EXPECT_EQ(trend.MaxPos, 65535);
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('|')).toStdString();
}

// The check box shows the chosen buffer's flag as edited in the dialog; the project's
// flags change only with OK, and cancel leaves them as they were.
TEST(TrendDialog, OverflowFlagsAreWrittenWithOkAndCancelKeepsThem) {
    // Each pass builds a new fixture, so the cancel pass cannot leave flags that the OK pass would
    // read.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "cancel");
        DocFixture f;
        // Only buffer 3's flag is cleared; buffers 0 and 1 keep the default 1 checked below.
        f.doc.vzBufferMEM.setIsOverFlow(3, 0);
        CVzTrend trend;
        trend.setParent(&f.doc);
        trend.memIndexBF = 1;
        bool shown = false;
        whenModal<frmTrend>([&](frmTrend& dlg) {
            shown = true;
            EXPECT_TRUE(dlg.chkOverFlow()->isChecked()); // buffer 1: the default flag 1
            // This unchecks buffer 1 in the dialog's own copy only; the project flag is still 1
            // until OK.
            dlg.chkOverFlow()->click();
            dlg.cmbBuffer()->setCurrentIndex(4); // buffer 3, flag 0
            EXPECT_FALSE(dlg.chkOverFlow()->isChecked());
            dlg.chkOverFlow()->click();
            // Returning to buffer 1 shows the edited state (unchecked), not the project's 1, so
            // the dialog keeps one pending flag per buffer.
            dlg.cmbBuffer()->setCurrentIndex(2); // back to buffer 1: as edited
            EXPECT_FALSE(dlg.chkOverFlow()->isChecked());
            EXPECT_EQ(f.doc.vzBufferMEM.IsOverFlow(1), 1) << "nothing written before OK";
            EXPECT_EQ(f.doc.vzBufferMEM.IsOverFlow(3), 0);
            dlg.cmbBuffer()->setCurrentIndex(0); // no buffer: nothing to set
            EXPECT_FALSE(dlg.chkOverFlow()->isEnabled());
            QTest::mouseClick(confirm ? dlg.okButton() : dlg.cancelButton(), Qt::LeftButton);
        });
        EXPECT_EQ(EditObjectProperties(nullptr, trend), confirm);
        ASSERT_TRUE(shown);
        // After OK the two edits are written (buffer 1 becomes 0, buffer 3 becomes 1). After
        // cancel both keep their earlier values, and buffer 0 stays 1 either way.
        EXPECT_EQ(f.doc.vzBufferMEM.IsOverFlow(1), confirm ? 0 : 1);
        EXPECT_EQ(f.doc.vzBufferMEM.IsOverFlow(3), confirm ? 1 : 0);
        EXPECT_EQ(f.doc.vzBufferMEM.IsOverFlow(0), 1);
    }
}

TEST(TrendDialog, NameWithCommaIsRefused) {
    DocFixture f;
    CVzTrend trend;
    trend.setParent(&f.doc);
    trend.setCaption(QStringLiteral("グラフA"));
    frmTrend dlg;
    dlg.Load(trend);
    // The refusal happens as the text is typed: the message appears at once and the field goes
    // back to its earlier text.
    typeText(dlg.txtName(), QStringLiteral("a,b"));
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("ｸﾞﾗﾌ名称にｶﾝﾏを含めることは出来ません")});
    EXPECT_EQ(dlg.txtName()->text(), QStringLiteral("グラフA"));
    // A comma still in the field when OK is pressed is refused the same way.
    dlg.txtName()->setText(QStringLiteral("x,y"));
    // cmdOK_Click returns false and leaves the caption untouched.
    EXPECT_FALSE(dlg.cmdOK_Click());
    EXPECT_EQ(trend.Caption(), QStringLiteral("グラフA"));
    // The refused OK set the field back to グラフA, so this second OK succeeds and writes that same
    // caption.
    ASSERT_TRUE(dlg.cmdOK_Click());
    EXPECT_EQ(trend.Caption(), QStringLiteral("グラフA"));
}

TEST(MeterDialog, EditsEveryFieldThroughTheDialog) {
    DocFixture f;
    CVzMeter meter;
    meter.setParent(&f.doc);
    meter.ReName();
    bool shown = false;
    whenModal<frmBarMeter>([&](frmBarMeter& dlg) {
        shown = true;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("メーター設定"));
        EXPECT_EQ(dlg.txtName()->text(), QStringLiteral("メーター0"));
        EXPECT_EQ(dlg.picBack()->color(), meter.BgColor.RGBColor());
        EXPECT_EQ(dlg.picBar()->color(), meter.MeterColor.RGBColor());
        EXPECT_TRUE(dlg.opDirection(0)->isChecked());
        typeText(dlg.txtName(), QStringLiteral("圧力,1")); // the 0x15 record keeps a comma
        typeText(dlg.memField()->field(), QStringLiteral("MS(MS010+4)"));
        // The meter minimum is held at -999999999, not at the integer range.
        typeCount(dlg.txtMin(), -2000000000);
        EXPECT_EQ(dlg.txtMin()->Count(), -999999999);
        typeCount(dlg.txtMin(), -50);
        typeCount(dlg.txtMax(), 1200);
        // Direction button 3 is stored as CVzMeter::FromTop.
        dlg.opDirection(3)->click();
        QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(EditObjectProperties(nullptr, meter));
    ASSERT_TRUE(shown);
    EXPECT_EQ(meter.Caption(), QStringLiteral("圧力,1"));
    EXPECT_EQ(meter.MemText(), QStringLiteral("MS(MS010+4)"));
    EXPECT_EQ(meter.MinPos, -50);
    EXPECT_EQ(meter.MaxPos, 1200);
    EXPECT_EQ(meter.Direction, CVzMeter::FromTop);
    EXPECT_TRUE(f.ui.messages.isEmpty()) << f.ui.messages.join(QLatin1Char('|')).toStdString();
}

// The minimum stays below the maximum from either side, and the limits move back when
// the other value moves away.
TEST(MeterDialog, LimitsFollowEachOther) {
    DocFixture f;
    CVzMeter meter;
    meter.setParent(&f.doc);
    frmBarMeter dlg;
    dlg.Load(meter);
    // Setting the maximum to 10 caps the minimum's range at 10 - 1 = 9.
    typeCount(dlg.txtMax(), 10);
    EXPECT_EQ(dlg.txtMin()->Max(), 9);
    // The typed 20 is clamped to 9, and the maximum's lower bound becomes 9 + 1 = 10.
    typeCount(dlg.txtMin(), 20);
    EXPECT_EQ(dlg.txtMin()->Count(), 9);
    EXPECT_EQ(dlg.txtMax()->Min(), 10);
    // The typed 3 is below that bound, so it is clamped to 10.
    typeCount(dlg.txtMax(), 3);
    EXPECT_EQ(dlg.txtMax()->Count(), 10);
    typeCount(dlg.txtMin(), -7);
    // The minimum of -7 would allow a maximum of -6, but the maximum is never below 1.
    typeCount(dlg.txtMax(), 0);
    EXPECT_EQ(dlg.txtMax()->Count(), 1); // never below 1
    typeCount(dlg.txtMax(), 2000000000);
    EXPECT_EQ(dlg.txtMax()->Count(), 999999999);

    // Unparsable memory text is refused and clears the field.
    typeText(dlg.memField()->field(), QStringLiteral("MT001"));
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("入力に誤りがあります")});
    // OK still succeeds after the memory text was refused. The cleared field leaves the meter
    // unbound, while both limits are written.
    ASSERT_TRUE(dlg.cmdOK_Click());
    EXPECT_EQ(meter.MinPos, -7);
    EXPECT_EQ(meter.MaxPos, 999999999);
    EXPECT_TRUE(meter.IsUnbound());
}

// Cancel leaves the meter as it was.
TEST(MeterDialog, CancelKeepsTheMeter) {
    DocFixture f;
    CVzMeter meter;
    meter.setParent(&f.doc);
    // This memory is set before the dialog opens, so the checks below can show that cancel leaves
    // it unchanged.
    meter.memIndex = 4;
    whenModal<frmBarMeter>([&](frmBarMeter& dlg) {
        typeCount(dlg.txtMax(), 5);
        dlg.opDirection(2)->click();
        QTest::mouseClick(dlg.cancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(EditObjectProperties(nullptr, meter));
    // 65535 and direction 0 are the meter's values before the dialog; the 5 typed and direction 2
    // chosen were thrown away.
    EXPECT_EQ(meter.MaxPos, 65535);
    EXPECT_EQ(meter.Direction, 0);
    EXPECT_EQ(meter.memIndex, 4);
}
