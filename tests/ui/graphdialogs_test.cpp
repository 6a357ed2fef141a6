// The bar and line graph dialogs driven as a user does: the limits that follow the page
// width, the two refusals with the dialog staying open, the name without commas, OK
// writing back inside the page and cancel leaving the graph alone.
#include "UiTestSupport.h"

#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmBarGraf.h"
#include "ui/dialogs/frmChartGraf.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzBarGraf.h"
#include "widgets/CVzChartGraf.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using uitest::typeText;
using uitest::whenModal;

namespace {

const QString kTooWide = QStringLiteral("表示される領域が大きくなりすぎます。要素の幅を少なくしてください");

struct GraphDialogs : ::testing::Test {
    void SetUp() override {
        ResetVzGlobals();
        doc.SetUi(&ui);
        doc.SetKsvType(4);
        doc.SetDocSize(320, 240);
        bar.setParent(&doc);
        bar.setCaption(QStringLiteral("グラフ0"));
        bar.setLeft(10);
        bar.setTop(20);
        line.setParent(&doc);
        line.setCaption(QStringLiteral("グラフ1"));
    }
    void TearDown() override { ResetVzGlobals(); }

    CVzDoc doc;
    ScriptedUi ui;
    CVzBarGraf bar;
    CVzChartGraf line;
};

void typeCount(ucNumberCounter* counter, int value) { typeText(counter->field(), QString::number(value)); }

} // namespace

TEST_F(GraphDialogs, BarLimitsFollowThePageWidth) {
    frmBarGraf dlg;
    dlg.Load(bar);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("棒グラフの設定"));
    EXPECT_EQ(dlg.txtBarWidth()->Count(), 15);
    EXPECT_EQ(dlg.txtGap()->Count(), 5);
    // 16 elements share 320 dots: 20 each, so bar + gap stay within 20.
    typeCount(dlg.txtColum(), 16);
    typeCount(dlg.txtBarWidth(), 19);
    EXPECT_EQ(dlg.txtBarWidth()->Count(), 15);
    typeCount(dlg.txtGap(), 1);
    typeCount(dlg.txtBarWidth(), 30);
    EXPECT_EQ(dlg.txtBarWidth()->Count(), 19);
    typeCount(dlg.txtGap(), 9);
    EXPECT_EQ(dlg.txtGap()->Count(), 1);
    // The dialog's own ranges hold on a page that would allow more.
    typeCount(dlg.txtColum(), 1);
    typeCount(dlg.txtBarWidth(), 25);
    typeCount(dlg.txtGap(), 25);
    typeCount(dlg.txtHeight(), 240);
    typeCount(dlg.txtColum(), 21);
    EXPECT_EQ(dlg.txtBarWidth()->Count(), 20);
    EXPECT_EQ(dlg.txtGap()->Count(), 10);
    EXPECT_EQ(dlg.txtHeight()->Count(), 239);
    EXPECT_EQ(dlg.txtColum()->Count(), 20);
}

TEST_F(GraphDialogs, BarTooWideIsRefusedAndCancelKeepsTheGraph) {
    frmBarGraf dlg;
    bool stayedOpen = false;
    whenModal<frmBarGraf>([&](frmBarGraf& d) {
        // 20 × 30 wide bars set before the count rises: 600 dots on a 320 page.
        typeCount(d.txtBarWidth(), 20);
        typeCount(d.txtGap(), 10);
        typeCount(d.txtColum(), 20);
        typeText(d.memField()->field(), QStringLiteral("MG03"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        stayedOpen = d.isVisible();
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(dlg.showform(bar));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(ui.messages, QStringList{kTooWide});
    EXPECT_EQ(bar.Colum, 10);
    EXPECT_EQ(bar.BarWidth, 15);
    EXPECT_EQ(bar.columwidth, 20);
    EXPECT_EQ(bar.memIndex, -1);
}

TEST_F(GraphDialogs, BarOkStoresAndKeepsTheGraphOnThePage) {
    bar.setLeft(300);
    bar.setTop(200);
    frmBarGraf dlg;
    whenModal<frmBarGraf>([](frmBarGraf& d) {
        typeText(d.txtName(), QStringLiteral("液面"));
        typeCount(d.txtColum(), 8);
        typeCount(d.txtBarWidth(), 12);
        typeCount(d.txtGap(), 3);
        typeCount(d.txtHeight(), 80);
        typeText(d.memField()->field(), QStringLiteral("MG05"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(dlg.showform(bar));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(bar.Caption(), QStringLiteral("液面"));
    EXPECT_EQ(bar.Colum, 8);
    EXPECT_EQ(bar.BarWidth, 12);
    EXPECT_EQ(bar.columwidth, 15);
    EXPECT_EQ(bar.height(), 80);
    EXPECT_EQ(bar.memIndex, 5);
    // 120 wide and 80 high: pulled to the page's right and bottom edges.
    EXPECT_EQ(bar.left(), 200);
    EXPECT_EQ(bar.top(), 160);

    // The memory shows in two digits when the dialog opens again.
    frmBarGraf again;
    again.Load(bar);
    EXPECT_EQ(again.memField()->field()->text(), QStringLiteral("MG05"));
}

TEST_F(GraphDialogs, NameWithACommaIsRefused) {
    frmChartGraf dlg;
    dlg.Load(line);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("折れ線グラフの設定"));
    typeText(dlg.txtName(), QStringLiteral("A,B"));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("ｸﾞﾗﾌ名称にｶﾝﾏを含めることは出来ません")});
    EXPECT_EQ(dlg.txtName()->text(), QStringLiteral("グラフ1"));
    // A comma put back without leaving the field is caught by OK.
    dlg.txtName()->setText(QStringLiteral("C,D"));
    EXPECT_FALSE(dlg.cmdOK_Click());
    EXPECT_EQ(line.Caption(), QStringLiteral("グラフ1"));
}

TEST_F(GraphDialogs, LineWidthIsCheckedOnItsGaps) {
    frmChartGraf dlg;
    dlg.Load(line);
    // Points share the page: 20 points allow a distance of 16 at most.
    typeCount(dlg.txtPitch(), 10);
    typeCount(dlg.txtColum(), 20);
    typeCount(dlg.txtPitch(), 30);
    EXPECT_EQ(dlg.txtPitch()->Count(), 16);
    EXPECT_TRUE(dlg.cmdOK_Click());
    EXPECT_EQ(line.width(), 16 * 19);

    // 17 apart set for 10 points; 20 points of it span 323 dots: refused, nothing stored.
    typeCount(dlg.txtColum(), 10);
    typeCount(dlg.txtPitch(), 17);
    typeCount(dlg.txtColum(), 20);
    EXPECT_FALSE(dlg.cmdOK_Click());
    EXPECT_EQ(ui.messages, QStringList{kTooWide});
    EXPECT_EQ(line.columwidth, 16);
    // 19 points of 17 span 306 dots and fit.
    typeCount(dlg.txtColum(), 19);
    EXPECT_TRUE(dlg.cmdOK_Click());
    EXPECT_EQ(line.Colum, 19);
    EXPECT_EQ(line.columwidth, 17);

    // A single point is allowed.
    typeCount(dlg.txtColum(), 1);
    EXPECT_TRUE(dlg.cmdOK_Click());
    EXPECT_EQ(line.width(), 0);
}

TEST_F(GraphDialogs, PropertiesOpenTheGraphDialogs) {
    bool barOpened = false, lineOpened = false;
    whenModal<frmBarGraf>([&](frmBarGraf& d) {
        barOpened = true;
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(EditObjectProperties(nullptr, bar, {}));
    whenModal<frmChartGraf>([&](frmChartGraf& d) {
        lineOpened = true;
        typeCount(d.txtHeight(), 40);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(EditObjectProperties(nullptr, line, {}));
    EXPECT_TRUE(barOpened);
    EXPECT_TRUE(lineOpened);
    EXPECT_EQ(line.height(), 40);
}
