/*
 * Drives the switch and lamp property dialogs the way a user does, with QTest clicks, typed text
 * and ticks, against objects whose document reports to a ScriptedUi that records each message.
 * Each test builds a switch or lamp through the fixture, loads it into frmSwicthProperty or
 * frmLamp with setEditObj, edits fields or palettes, then clicks OK or Cancel. It then checks the
 * object's fields, the recorded messages and the dialog's result. The tests cover name and
 * comparison-value checks, bitmap looks, full write-back on OK, no write-back on Cancel, label
 * placement, the document's model deciding which action lists appear (SetKsvType), and the tab the
 * document remembers.
 */
#include "UiTestSupport.h"

#include "core/CVzDoc.h"
#include "memory/CVzMemAction.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmLamp.h"
#include "ui/dialogs/frmSwicthProperty.h"
#include "ui/dialogs/ucFramePalet.h"
#include "ui/dialogs/ucLabelGroup.h"
#include "ui/dialogs/ucLampPalet.h"
#include "ui/memory/ucMemActionList.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzSW.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <gtest/gtest.h>

namespace {

// Packs a colour with red in the lowest byte, as the colour swatches and labels store it: rgb(252,
// 0, 0) is 252 and rgb(0, 0, 255) is 255 x 65536 = 16711680.
constexpr qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// A switch that refuses labels of more than four characters, as a widget with too
// small a box would.
class PickySwitch : public CVzSW {
public:
    using CVzSW::SetLabel;
    // Returns false for more than four UTF-16 units before the base runs, so a refused label
    // leaves the switch's label as it was. "ABCDEFG" (7) is refused and "ABC" (3) goes through.
    // The using declaration above keeps the base's other SetLabel overloads visible.
    bool SetLabel(const QString& text, qint32 colour, qint32 pitch, qint32 size, int labelNo) override {
        if (text.size() > 4) return false;
        return CVzSW::SetLabel(text, colour, pitch, size, labelNo);
    }
    // Copies made through CopyObj stay PickySwitch, so they keep the four-character limit.
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<PickySwitch>(*this); }
};

// Clicks a check box or option button on its box (the middle of a wide one is no button).
void tick(QAbstractButton* button) {
    // Clicks 6 pixels in from the left edge at half height, where the indicator of a check box or
    // radio button is drawn.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Sets the position first, then the size, straight on the object.
void placeBox(CVzObject& obj, double l, double t, double w, double h) {
    obj.setLeft(l);
    obj.setTop(t);
    obj.setWidth(w);
    obj.setHeight(h);
}

// An action that sends the constant "2" to the page destination. The caller takes ownership
// through the unique_ptr, which the action lists' Add accepts.
std::unique_ptr<CVzMemAction> pageJump() {
    auto a = std::make_unique<CVzMemAction>();
    a->DestType = CVzMemAction::DestPage;
    a->SrcType = CVzMemAction::SrcConstant;
    a->Value = QStringLiteral("2");
    return a;
}

// Each test gets a fresh document that reports to ui. Model 4 is one of the models (2, 4, 5) that
// show separate press and release action lists.
struct SwLampDialogs : ::testing::Test {
    CVzDoc doc;
    ScriptedUi ui;
    void SetUp() override {
        doc.SetUi(&ui);
        doc.SetKsvType(4);
    }
    // A switch of the document at (10, 20), 80 x 40, named SW1, label "AB".
    template <class T = CVzSW> std::unique_ptr<T> makeSwitch() {
        // T defaults to CVzSW; makeSwitch<PickySwitch>() builds the same switch with the label
        // limit. The label "AB" is set as label 1 with colour, pitch and size 0.
        auto sw = std::make_unique<T>();
        sw->setParent(&doc);
        sw->setCaption(QStringLiteral("SW1"));
        placeBox(*sw, 10, 20, 80, 40);
        sw->SetLabel(QStringLiteral("AB"), 0, 0, 0, 1);
        return sw;
    }
    // cmpValue 12 is the value the tests expect back when OK refuses a comparison value or the
    // field reverts.
    std::unique_ptr<CVzLamp> makeLamp() {
        auto lamp = std::make_unique<CVzLamp>();
        lamp->setParent(&doc);
        lamp->setCaption(QStringLiteral("ランプ1"));
        placeBox(*lamp, 0, 0, 40, 40);
        lamp->cmpValue = 12;
        return lamp;
    }
};

} // namespace

TEST_F(SwLampDialogs, NameWithCommaIsRefusedWhenLeftAndRevertsToTheObjectsName) {
    auto sw = makeSwitch();
    frmSwicthProperty swDlg;
    swDlg.setEditObj(*sw);
    swDlg.show();
    // The typed name with a comma is refused when the field is left. The message is shown and the
    // field gets the object's caption back, not the text typed before.
    uitest::typeText(swDlg.txtName(), QStringLiteral("A,B"));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("スイッチ名称にｶﾝﾏを含めることは出来ません")});
    EXPECT_EQ(swDlg.txtName()->text(), QStringLiteral("SW1"));

    // Cleared so the lamp's check sees only its own message.
    ui.messages.clear();
    auto lamp = makeLamp();
    frmLamp lampDlg;
    lampDlg.setEditObj(*lamp);
    lampDlg.show();
    uitest::typeText(lampDlg.txtName(), QStringLiteral("L,1"));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("ﾗﾝﾌﾟ名称にｶﾝﾏを含めることは出来ません")});
    EXPECT_EQ(lampDlg.txtName()->text(), QStringLiteral("ランプ1"));
    // A name without a comma stays as typed and is stored.
    uitest::typeText(lampDlg.txtName(), QStringLiteral("L1"));
    QTest::mouseClick(lampDlg.okButton(), Qt::LeftButton);
    // The comma-free name is written by OK, and no further message is added, so the count stays at
    // the switch's one.
    EXPECT_EQ(lamp->Caption(), QStringLiteral("L1"));
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(SwLampDialogs, LampComparisonValueIsCheckedOnOkAndRevertsWhenNotANumber) {
    const QString range = QStringLiteral("範囲を超えた値が設定されているか、設定できない値が設定されています");
    const QString memory = QStringLiteral("比較値がﾒﾓﾘで指定可能な範囲を超えています");
    struct Case {
        const char* text;
        QString message;  // empty: accepted
    };
    // Accepted only from -32768 to 32767. Other integers up to 999999998 either way get the range
    // message. 999999999 and -1000000000 get the memory message. "1.5" and "x" get the range
    // message.
    const Case cases[] = {{"32767", {}},        {"-32768", {}},           {"32768", range},
                          {"-32769", range},    {"999999998", range},     {"-999999998", range},
                          {"999999999", memory}, {"-1000000000", memory}, {"1.5", range},
                          {"x", range}};
    for (const Case& k : cases) {
        ui.messages.clear();
        auto lamp = makeLamp();
        frmLamp dlg;
        dlg.setEditObj(*lamp);
        // setText skips typing and leaving the field, so only OK's check judges the value.
        dlg.txtValue()->setText(QString::fromLatin1(k.text));  // as pasted
        QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        if (k.message.isEmpty()) {
            EXPECT_TRUE(ui.messages.isEmpty()) << k.text;
            // An accepted text is stored as its integer, e.g. "-32768" gives -32768.
            EXPECT_EQ(lamp->cmpValue, QByteArray(k.text).toInt()) << k.text;
            EXPECT_EQ(dlg.result(), QDialog::Accepted) << k.text;
        } else {
            EXPECT_EQ(ui.messages, QStringList{k.message}) << k.text;
            // A refused value leaves the lamp at 12 and the dialog not accepted.
            EXPECT_EQ(lamp->cmpValue, 12) << k.text;
            EXPECT_NE(dlg.result(), QDialog::Accepted) << k.text;
        }
    }

    // Leaving the field: a number stays (OK judges it), anything else is the lamp's value.
    ui.messages.clear();
    auto lamp = makeLamp();
    frmLamp dlg;
    dlg.setEditObj(*lamp);
    dlg.show();
    // 40000 is a number, so it stays in the field after leaving, although OK would refuse it. "4a"
    // is not a number, so the field falls back to the lamp's 12, with no message.
    uitest::typeText(dlg.txtValue(), QStringLiteral("40000"));
    EXPECT_EQ(dlg.txtValue()->text(), QStringLiteral("40000"));
    uitest::typeText(dlg.txtValue(), QStringLiteral("4a"));
    EXPECT_EQ(dlg.txtValue()->text(), QStringLiteral("12"));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SwLampDialogs, BitmapLookWithoutAnyPictureIsRefused) {
    const QStringList refused{QStringLiteral("ビットマップを選択してください")};
    auto sw = makeSwitch();
    sw->FrameType = CVzSW::FrameBitmap;
    frmSwicthProperty swDlg;
    swDlg.setEditObj(*sw);
    QTest::mouseClick(swDlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(ui.messages, refused);
    EXPECT_NE(swDlg.result(), QDialog::Accepted);
    // Setting the palette's pressed bitmap alone lets OK pass. The released bitmap is written as
    // -1.
    swDlg.framePalet()->OnBitmap = 3;  // the pressed look alone is enough
    QTest::mouseClick(swDlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(swDlg.result(), QDialog::Accepted);
    EXPECT_EQ(sw->OnBitmap, 3);
    EXPECT_EQ(sw->OffBitmap, -1);

    ui.messages.clear();
    auto lamp = makeLamp();
    lamp->LampType = CVzLamp::ShapeBitmap;
    frmLamp lampDlg;
    lampDlg.setEditObj(*lamp);
    QTest::mouseClick(lampDlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(ui.messages, refused);
    EXPECT_NE(lampDlg.result(), QDialog::Accepted);
    // For a bitmap lamp, the false bitmap alone is enough.
    lampDlg.lampPalet()->FalseBitmap = 1;
    QTest::mouseClick(lampDlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(lampDlg.result(), QDialog::Accepted);
    EXPECT_EQ(lamp->FalseBitmap, 1);
}

TEST_F(SwLampDialogs, SwitchOkWritesBackEveryFieldTheLabelsAndTheActions) {
    auto sw = makeSwitch();
    frmSwicthProperty dlg;
    dlg.setEditObj(*sw);
    dlg.show();
    uitest::typeText(dlg.txtName(), QStringLiteral("START"));
    uitest::typeText(dlg.txtDelay()->field(), QStringLiteral("12"));
    uitest::typeText(dlg.txtLineWidth()->field(), QStringLiteral("5"));
    // The combo index is stored as it stands: index 2 gives IsBuzzer 2.
    dlg.cmbBuzzer()->setCurrentIndex(2);
    tick(dlg.opAlternate());
    // "ms7" is stored as the number 7 in AlternateFlag and shown again as "MS007" when the dialog
    // reopens.
    uitest::typeText(dlg.alternateMem()->field(), QStringLiteral("ms7"));

    ucLabelGroup* labels = dlg.labelGroup();
    // The label box starts with "AB", so it is cleared first. Return adds a line break, which is
    // stored as "\r\n".
    labels->txtLabel()->clear();
    QTest::keyClicks(labels->txtLabel(), QStringLiteral("ON"));
    QTest::keyClick(labels->txtLabel(), Qt::Key_Return);
    QTest::keyClicks(labels->txtLabel(), QStringLiteral("SW"));
    uitest::typeText(labels->txtPitch()->field(), QStringLiteral("2"));
    tick(labels->opSize(1));
    labels->picColor()->setColor(rgb(252, 0, 0));
    // The second label's box stays hidden until chkLabel2 is ticked. Ticking it makes OK store
    // IsSameLabel false.
    EXPECT_FALSE(labels->txtLabel2()->isVisibleTo(&dlg));
    tick(labels->chkLabel2());
    EXPECT_TRUE(labels->txtLabel2()->isVisibleTo(&dlg));
    QTest::keyClicks(labels->txtLabel2(), QStringLiteral("OFF"));
    labels->picColor2()->setColor(rgb(0, 0, 255));

    // Leaving tab 1 open when OK is clicked stores 1 in the document's SwFormTab.
    dlg.tabs()->setCurrentIndex(1);
    tick(dlg.chkRepeat());
    // The action goes straight into the press list's model, and Refresh redraws the list. OK
    // copies the list into PressMA and leaves ReleaseMA empty.
    dlg.pressActions()->GetMemActions()->Add(pageJump());
    dlg.pressActions()->Refresh();
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);

    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(sw->Caption(), QStringLiteral("START"));
    EXPECT_EQ(sw->Delay, 12);
    EXPECT_EQ(sw->LineWidth, 5);
    EXPECT_EQ(sw->IsBuzzer, 2);
    EXPECT_EQ(sw->IsUseRepeat, 1);
    EXPECT_EQ(sw->AlternateFlag, 7);
    EXPECT_EQ(sw->m_Label.TEXT(), QStringLiteral("ON\r\nSW"));
    EXPECT_EQ(sw->m_Label.pitch(), 2);
    EXPECT_EQ(sw->m_Label.size(), 1);
    EXPECT_EQ(sw->m_Label.ForeColor(), rgb(252, 0, 0));
    EXPECT_FALSE(sw->IsSameLabel);
    EXPECT_EQ(sw->m_label2.TEXT(), QStringLiteral("OFF"));
    EXPECT_EQ(sw->m_label2.size(), 1);
    EXPECT_EQ(sw->m_label2.ForeColor(), rgb(0, 0, 255));
    EXPECT_EQ(sw->PressMA.Count(), 1);
    EXPECT_EQ(sw->ReleaseMA.Count(), 0);
    EXPECT_EQ(doc.SwFormTab, 1);  // the tab open at the end

    // Momentary stores no state memory.
    frmSwicthProperty again;
    again.setEditObj(*sw);
    EXPECT_TRUE(again.opAlternate()->isChecked());
    EXPECT_EQ(again.alternateMem()->field()->text(), QStringLiteral("MS007"));
    // Switching to momentary makes OK write -1 to AlternateFlag, dropping the 7 stored above.
    tick(again.opMomentary());
    QTest::mouseClick(again.okButton(), Qt::LeftButton);
    EXPECT_EQ(sw->AlternateFlag, -1);
}

TEST_F(SwLampDialogs, LampOkWritesBackEveryFieldAndTheTrueLabel) {
    auto lamp = makeLamp();
    frmLamp dlg;
    dlg.setEditObj(*lamp);
    dlg.show();
    // "ms5" gives memIndex 5 with IsRef false.
    uitest::typeText(dlg.memField()->field(), QStringLiteral("ms5"));
    dlg.cmbCompare()->setCurrentIndex(3);
    uitest::typeText(dlg.txtValue(), QStringLiteral("-7"));
    // The lamp shape is set on the palette directly, and OK copies it to the lamp.
    dlg.lampPalet()->LampType = CVzLamp::ShapeEllipse;
    tick(dlg.chkViewValue());
    QTest::keyClicks(dlg.labelGroup()->txtLabel(), QStringLiteral("OFF"));
    // A new lamp shows its own label when lit.
    EXPECT_TRUE(dlg.labelGroup()->chkLabel2()->isChecked());
    QTest::keyClicks(dlg.labelGroup()->txtLabel2(), QStringLiteral("ON"));
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);

    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(lamp->memIndex, 5);
    EXPECT_FALSE(lamp->IsRef);
    EXPECT_EQ(lamp->CMPCODE, 3);
    EXPECT_EQ(lamp->cmpValue, -7);
    EXPECT_EQ(lamp->LampType, CVzLamp::ShapeEllipse);
    EXPECT_EQ(lamp->ViewValue, 1);
    EXPECT_FALSE(lamp->IsSameLabel);
    EXPECT_EQ(lamp->m_Label.TEXT(), QStringLiteral("OFF"));
    EXPECT_EQ(lamp->m_label2.TEXT(), QStringLiteral("ON"));
}

TEST_F(SwLampDialogs, CancelLeavesTheObjectsAsTheyWere) {
    auto sw = makeSwitch();
    frmSwicthProperty swDlg;
    swDlg.setEditObj(*sw);
    swDlg.show();
    uitest::typeText(swDlg.txtName(), QStringLiteral("X"));
    uitest::typeText(swDlg.txtDelay()->field(), QStringLiteral("9"));
    tick(swDlg.opAlternate());
    // Changes reach the label box, the frame palette and the press action list. Cancel must drop
    // all of them, along with the typed fields.
    swDlg.labelGroup()->txtLabel()->setPlainText(QStringLiteral("CD"));
    swDlg.framePalet()->FrameType = CVzSW::FrameRound;
    swDlg.pressActions()->GetMemActions()->Add(pageJump());
    QTest::mouseClick(swDlg.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(swDlg.result(), QDialog::Rejected);
    EXPECT_EQ(sw->Caption(), QStringLiteral("SW1"));
    EXPECT_EQ(sw->Delay, 0);
    EXPECT_EQ(sw->AlternateFlag, -1);
    EXPECT_EQ(sw->m_Label.TEXT(), QStringLiteral("AB"));
    // Frame3D is the frame the switch had, since makeSwitch sets none.
    EXPECT_EQ(sw->FrameType, CVzSW::Frame3D);
    EXPECT_TRUE(sw->PressMA.isEmpty());

    auto lamp = makeLamp();
    frmLamp lampDlg;
    lampDlg.setEditObj(*lamp);
    lampDlg.show();
    uitest::typeText(lampDlg.memField()->field(), QStringLiteral("ms9"));
    uitest::typeText(lampDlg.txtValue(), QStringLiteral("3"));
    lampDlg.labelGroup()->txtLabel()->setPlainText(QStringLiteral("CD"));
    QTest::mouseClick(lampDlg.cancelButton(), Qt::LeftButton);
    // A new lamp has no memory, -1. Its label is empty because makeLamp sets none.
    EXPECT_EQ(lamp->memIndex, -1);
    EXPECT_EQ(lamp->cmpValue, 12);
    EXPECT_TRUE(lamp->m_Label.IsEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(SwLampDialogs, RefusedLabelShowsTheMessageAndKeepsTheDialogAndTheSwitch) {
    auto sw = makeSwitch<PickySwitch>();
    frmSwicthProperty dlg;
    dlg.setEditObj(*sw);
    dlg.show();
    uitest::typeText(dlg.txtName(), QStringLiteral("BIG"));
    dlg.labelGroup()->txtLabel()->setPlainText(QStringLiteral("ABCDEFG"));
    // PickySwitch refuses the seven-character label. OK then shows the label message and keeps the
    // dialog open, and writes nothing, not even the new name.
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("ラベル文字が多すぎます")});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(sw->Caption(), QStringLiteral("SW1"));
    EXPECT_EQ(sw->m_Label.TEXT(), QStringLiteral("AB"));

    // A three-character label passes, so both the name and the label are written, with no second
    // message.
    dlg.labelGroup()->txtLabel()->setPlainText(QStringLiteral("ABC"));
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(sw->Caption(), QStringLiteral("BIG"));
    EXPECT_EQ(sw->m_Label.TEXT(), QStringLiteral("ABC"));
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(SwLampDialogs, LabelKeepsItsPlaceUntilTextSizeOrCentringChange) {
    auto sw = makeSwitch();
    // With centring off, the label sits at (15, 25) inside the switch's 80 x 40 box at (10, 20).
    sw->setIsCentering(0);
    sw->m_Label.setLeft(15);  // dragged off centre, still inside the switch
    sw->m_Label.setTop(25);

    // A new colour alone keeps the place.
    frmSwicthProperty colourOnly;
    colourOnly.setEditObj(*sw);
    EXPECT_FALSE(colourOnly.labelGroup()->chkCentering()->isChecked());
    colourOnly.labelGroup()->picColor()->setColor(rgb(252, 0, 0));
    QTest::mouseClick(colourOnly.okButton(), Qt::LeftButton);
    EXPECT_EQ(sw->m_Label.ForeColor(), rgb(252, 0, 0));
    EXPECT_EQ(sw->m_Label.left(), 15);
    EXPECT_EQ(sw->m_Label.top(), 25);

    // Ticking the centring forgets it: "AB" (16 x 16) centred on 80 x 40 at (10, 20).
    frmSwicthProperty centre;
    centre.setEditObj(*sw);
    centre.show();
    tick(centre.labelGroup()->chkCentering());
    QTest::mouseClick(centre.okButton(), Qt::LeftButton);
    EXPECT_EQ(sw->IsCentering(), 1);
    // Centring gives left 10 + (80 - 16) / 2 = 42 and top 20 + (40 - 16) / 2 = 32. The colour from
    // the first dialog is kept.
    EXPECT_EQ(sw->m_Label.left(), 42);
    EXPECT_EQ(sw->m_Label.top(), 32);
    EXPECT_EQ(sw->m_Label.ForeColor(), rgb(252, 0, 0));
}

TEST_F(SwLampDialogs, ActionTabReopensFromTheDocumentAndIsRememberedOnClose) {
    auto sw = makeSwitch();
    // SwFormTab 1 opens the dialog on the tab named ACTION. Cancel still stores the tab that was
    // open at closing, 0.
    doc.SwFormTab = 1;
    frmSwicthProperty first;
    first.setEditObj(*sw);
    EXPECT_EQ(first.tabs()->currentWidget()->objectName(), QStringLiteral("ACTION"));
    first.tabs()->setCurrentIndex(0);
    QTest::mouseClick(first.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(doc.SwFormTab, 0);

    frmSwicthProperty second;
    second.setEditObj(*sw);
    // The second dialog reads 0 from the document and opens on STYLE.
    EXPECT_EQ(second.tabs()->currentWidget()->objectName(), QStringLiteral("STYLE"));
}

TEST_F(SwLampDialogs, ActionListsFollowTheModel) {
    // Models 2, 4 and 5 show the press and release lists and the auto-actions box. The others show
    // only the basic list. The macro button is shown only for model 3 and is disabled for every
    // model.
    for (short model = 0; model <= 5; ++model) {
        doc.SetKsvType(model);
        const bool twoLists = model == 2 || model == 4 || model == 5;
        auto sw = makeSwitch();
        frmSwicthProperty dlg;
        dlg.setEditObj(*sw);
        EXPECT_EQ(dlg.pressGroup()->isHidden(), !twoLists) << model;
        EXPECT_EQ(dlg.releaseGroup()->isHidden(), !twoLists) << model;
        EXPECT_EQ(dlg.basicGroup()->isHidden(), twoLists) << model;
        EXPECT_EQ(dlg.chkAutoActions()->isHidden(), !twoLists) << model;
        EXPECT_EQ(dlg.cmdMacro()->isHidden(), model != 3) << model;
        EXPECT_FALSE(dlg.cmdMacro()->isEnabled()) << model;
        if (twoLists) {
            // The basic list (actions converted from an older model) behind its check box.
            dlg.show();
            dlg.tabs()->setCurrentIndex(1);
            // Ticking the box swaps the press group for the basic group on the actions tab.
            tick(dlg.chkAutoActions());
            EXPECT_FALSE(dlg.basicGroup()->isHidden()) << model;
            EXPECT_TRUE(dlg.pressGroup()->isHidden()) << model;
        }
    }
    frmSwicthProperty dlg;
    // Without a loaded object, the press and release lists allow 10 actions each and the basic
    // list 8.
    EXPECT_EQ(dlg.pressActions()->Limit(), 10);
    EXPECT_EQ(dlg.releaseActions()->Limit(), 10);
    EXPECT_EQ(dlg.basicActions()->Limit(), 8);

    // The basic list's timing is stored with it.
    doc.SetKsvType(1);
    auto sw = makeSwitch();
    frmSwicthProperty basic;
    basic.setEditObj(*sw);
    basic.show();
    basic.tabs()->setCurrentIndex(1);
    // In model 1 the basic list is the one used. "On release" stores EventTriga 1, and the basic
    // list's action goes to MemActions.
    tick(basic.opOnRelease());
    basic.basicActions()->GetMemActions()->Add(pageJump());
    QTest::mouseClick(basic.okButton(), Qt::LeftButton);
    EXPECT_EQ(sw->EventTriga, 1);
    EXPECT_EQ(sw->MemActions.Count(), 1);
}

TEST_F(SwLampDialogs, PropertiesOpenTheDialogsByType) {
    auto sw = makeSwitch();
    // whenModal runs the lambda on the dialog once it opens modally. EditObjectProperties picks
    // frmSwicthProperty for a switch and frmLamp for a lamp, returning true after OK and false
    // after Cancel.
    uitest::whenModal<frmSwicthProperty>([](frmSwicthProperty& d) {
        uitest::typeText(d.txtName(), QStringLiteral("GO"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(EditObjectProperties(nullptr, *sw));
    EXPECT_EQ(sw->Caption(), QStringLiteral("GO"));

    auto lamp = makeLamp();
    uitest::whenModal<frmLamp>([](frmLamp& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); });
    EXPECT_FALSE(EditObjectProperties(nullptr, *lamp));
}

// Labels and names of switches and lamps refuse characters the project file cannot hold
// and name them; the field keeps its text.
TEST_F(SwLampDialogs, LabelsAndNamesRefuseCharactersOutsideTheCodePage) {
    auto sw = makeSwitch();
    frmSwicthProperty swDlg;
    swDlg.setEditObj(*sw);
    auto lamp = makeLamp();
    frmLamp lampDlg;
    lampDlg.setEditObj(*lamp);
    // Both dialogs hold a label box found by the object name txtLabel. The refused character is
    // named in the message and leaves the text as it was, while the next character is inserted.
    for (QDialog* dlg : std::initializer_list<QDialog*>{&swDlg, &lampDlg}) {
        SCOPED_TRACE(dlg->objectName().toStdString());
        auto* label = dlg->findChild<QPlainTextEdit*>(QStringLiteral("txtLabel"));
        ASSERT_TRUE(label);
        const QString before = label->toPlainText();
        ui.messages.clear();
        label->moveCursor(QTextCursor::End);
        label->insertPlainText(QStringLiteral("✓"));
        EXPECT_EQ(ui.messages, QStringList{QStringLiteral("「✓」は端末で表示できない文字のため入力できません")});
        EXPECT_EQ(label->toPlainText(), before);
        label->insertPlainText(QStringLiteral("表"));
        EXPECT_EQ(label->toPlainText(), before + QStringLiteral("表"));
    }
    ui.messages.clear();
    // The name field refuses in the same way: the message names the character and the field keeps
    // its caption.
    swDlg.txtName()->insert(QStringLiteral("€"));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("「€」は端末で表示できない文字のため入力できません")});
    EXPECT_EQ(swDlg.txtName()->text(), QStringLiteral("SW1"));
}
