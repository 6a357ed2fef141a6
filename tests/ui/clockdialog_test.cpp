// The clock and calendar dialog as a user drives it: captions by kind, the week-day box
// for the calendar only, "了解" storing format, size and week day, cancel storing
// nothing; and the property dispatch for the clock and the KSV730 switch.
#include "UiTestSupport.h"

#include "core/VzGlobals.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmClock_Calendar.h"
#include "ui/dialogs/frmSw730Property.h"
#include "widgets/CVzClock_Calendar.h"
#include "widgets/CVzSW730.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using uitest::whenModal;

namespace {

struct GlobalsGuard {
    ~GlobalsGuard() { ResetVzGlobals(); }
};

QStringList formatTexts(const frmClock_Calendar& d) {
    QStringList t;
    for (int i = 0; i < 4; ++i) t << d.opFormat(i)->text();
    return t;
}

} // namespace

TEST(ClockDialog, CalendarStoresFormatWeekAndSize) {
    GlobalsGuard guard;
    CVzDoc doc;
    CVzClock_Calendar cal(CVzClock_Calendar::Calendar);
    cal.setParent(&doc);
    bool shown = false;
    whenModal<frmClock_Calendar>([&](frmClock_Calendar& d) {
        shown = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("カレンダーの設定"));
        EXPECT_EQ(d.grpFormat()->title(), QStringLiteral("カレンダー書式の設定"));
        EXPECT_EQ(formatTexts(d), (QStringList{"年月日", "Day/Month/Year", "月日", "Day/Month"}));
        EXPECT_EQ(d.okButton()->text(), QStringLiteral("了解"));
        EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("キャンセル"));
        EXPECT_TRUE(d.opFormat(0)->isChecked());
        EXPECT_TRUE(d.opSize(0)->isChecked());
        EXPECT_TRUE(d.chkWeek()->isVisible());
        EXPECT_EQ(d.chkWeek()->text(), QStringLiteral("曜日を表示する"));
        EXPECT_FALSE(d.chkWeek()->isChecked());
        d.opFormat(1)->click();
        d.opSize(2)->click();
        // On its indicator: a stretched box ignores clicks beyond its text.
        QTest::mouseClick(d.chkWeek(), Qt::LeftButton, {}, QPoint(6, d.chkWeek()->height() / 2));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    frmClock_Calendar dlg;
    EXPECT_TRUE(dlg.showform(cal));
    EXPECT_TRUE(shown);
    EXPECT_EQ(cal.vzFormat, 1);
    EXPECT_EQ(cal.size, 2);
    EXPECT_EQ(cal.withWeek, 1);
    EXPECT_EQ(cal.SampleText(), QStringLiteral("DD(WEK)/Mon/YYYY"));
}

TEST(ClockDialog, ClockShowsItsOwnFormatsAndCancelKeepsTheField) {
    GlobalsGuard guard;
    CVzDoc doc;
    CVzClock_Calendar clock(CVzClock_Calendar::Clock);
    clock.setParent(&doc);
    clock.vzFormat = 2;
    clock.size = 3;
    whenModal<frmClock_Calendar>([](frmClock_Calendar& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("時計の設定"));
        EXPECT_EQ(d.grpFormat()->title(), QStringLiteral("時計書式の設定"));
        EXPECT_EQ(formatTexts(d), (QStringList{"時分秒", "H:M:S", "時分", "H:M"}));
        EXPECT_FALSE(d.chkWeek()->isVisible());
        EXPECT_TRUE(d.opFormat(2)->isChecked());
        EXPECT_TRUE(d.opSize(3)->isChecked());
        d.opFormat(0)->click();
        d.opSize(1)->click();
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    frmClock_Calendar dlg;
    EXPECT_FALSE(dlg.showform(clock));
    EXPECT_EQ(clock.vzFormat, 2);
    EXPECT_EQ(clock.size, 3);

    // The same dialog through the editor's property dispatch, confirmed this time.
    whenModal<frmClock_Calendar>([](frmClock_Calendar& d) {
        d.opFormat(3)->click();
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(EditObjectProperties(nullptr, clock, {}));
    EXPECT_EQ(clock.vzFormat, 3);
    EXPECT_EQ(clock.size, 3);
    EXPECT_EQ(clock.withWeek, 0);
}

// The KSV730 switch, a box to the dispatch, gets its own key number dialog; cancelling
// it changes nothing.
TEST(ClockDialog, Sw730OpensItsKeyNumberDialog) {
    CVzSW730 sw;
    sw.SetSW(4, 0);
    bool opened = false;
    whenModal<frmSw730Property>([&](frmSw730Property& d) {
        opened = true;
        d.reject();
    });
    EXPECT_FALSE(EditObjectProperties(nullptr, sw, {}));
    EXPECT_TRUE(opened);
    EXPECT_EQ(sw.SwitchNo(), 4);
}
