// The keypad dialog as the user drives it: a new keypad built through it, an existing
// one reopened with its settings and rebuilt, the memory-kind question, the frame width
// and button size fields.
#include "UiTestSupport.h"

#include "core/CVzDoc.h"
#include "core/Vizmo_Define.h"
#include "memory/CVzMemAction.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzRect.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmKeypad.h"
#include "ui/memory/ucMemRefField.h"
#include "widgets/CVzKeypad.h"
#include "widgets/CVzSW.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <gtest/gtest.h>

namespace {

// The editor's answer to a property request: the real dialogs.
class DialogUi : public ScriptedUi {
public:
    // Returns whatever EditObjectProperties reports when called with no parent widget, so a
    // property request made through the document opens the real dialog, and its OK or Cancel
    // becomes the result the tests check.
    bool EditProperties(CVzObject& o) override { return EditObjectProperties(nullptr, o); }
};

// Clicks six pixels in from the left edge at half height, so the click lands on the check or
// option mark even when the layout stretches the button beyond its text.
void tick(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Looks up key i of the sub-group at position member of the keypad. Returns null when that member
// is not a group or the item found is not a switch.
CVzSW* Key(const CVzGroup& pad, int member, int i) {
    auto* g = dynamic_cast<CVzGroup*>(pad.Item(member));
    return g ? dynamic_cast<CVzSW*>(g->Item(i)) : nullptr;
}

// Neither Key's result nor the press action list is checked here, so the key must exist and carry
// at least one press action before this is called.
const CVzMemAction& Action(const CVzGroup& pad, int member, int i) {
    return *Key(pad, member, i)->PressMA.GetMemActionlist().front();
}

// Each test gets a fresh document that is wired to DialogUi and set to KSV type 4 before any
// dialog reads it.
struct KeypadDialog : ::testing::Test {
    CVzDoc doc;
    DialogUi ui;
    void SetUp() override {
        doc.SetUi(&ui);
        doc.SetKsvType(4);
    }
};

TEST_F(KeypadDialog, BuildsANewAlphabetKeypad) {
    // The handler is registered before CreateKeypad runs, so it drives the dialog once it goes
    // modal. It types MT003, ticks the upper, size 1 and no-buzzer boxes, moves the character
    // colour set down one entry and the frame width up one, and then presses OK.
    uitest::whenModal<frmKeypad>([](frmKeypad& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "英字キーパッドの設定");
        EXPECT_FALSE(dlg.optNumber()->isVisible());
        EXPECT_FALSE(dlg.optKana1()->isVisible());
        EXPECT_EQ(dlg.txtWidth()->text(), "44");
        EXPECT_EQ(dlg.cmbCharColorSet()->count(), 15);
        EXPECT_EQ(dlg.cmbCharColorSet()->currentText(), "灰");
        EXPECT_EQ(dlg.cmbOpColorSet()->itemText(14), "オレンジ");
        uitest::typeText(dlg.memField()->field(), QStringLiteral("MT003"));
        tick(dlg.chkUpper());
        tick(dlg.optSize(1));
        tick(dlg.chkNoBuzzer());
        dlg.cmbCharColorSet()->setFocus();
        QTest::keyClick(dlg.cmbCharColorSet(), Qt::Key_Down);
        QTest::keyClick(dlg.spnFrameWidth(), Qt::Key_Up);
        dlg.okButton()->click();
    });
    // Traced from the handler: the frame width goes from 2 up to 3, giving LineWidth 3. The
    // character colour set moves one entry below its start, giving light colour 2 on character
    // keys, while operation keys keep colour 1. MT003 gives memType 2 and DestMemIndex 3.
    std::unique_ptr<CVzGroup> pad = frmKeypad::CreateKeypad(nullptr, doc, QStringLiteral("ALPHAKEY"));
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->ExType, "ALPHAKEY");
    EXPECT_EQ(pad->Parent(), &doc);
    EXPECT_TRUE(CVzKeypad::IsWellFormed(*pad));
    EXPECT_EQ(pad->left(), 0);
    EXPECT_EQ(pad->top(), 0);
    EXPECT_EQ(Key(*pad, 1, 1)->Caption(), "KEY_LARGE0");
    EXPECT_EQ(Key(*pad, 1, 1)->m_Label.TEXT(), "A");
    EXPECT_EQ(Key(*pad, 1, 1)->m_Label.size(), 1);
    EXPECT_EQ(Key(*pad, 1, 1)->IsBuzzer, 1);
    EXPECT_EQ(Key(*pad, 1, 1)->LineWidth, 3);
    EXPECT_EQ(Key(*pad, 1, 1)->LineColorUL.RGBColor(), Vizmo_Define::KeyColorLight(2));
    EXPECT_EQ(Key(*pad, 2, 1)->LineColorUL.RGBColor(), Vizmo_Define::KeyColorLight(1));
    EXPECT_EQ(Key(*pad, 2, 3)->Caption(), "CLR1");
    const CVzMemAction& a = Action(*pad, 1, 1);
    EXPECT_EQ(a.memType, 2);
    EXPECT_EQ(a.DestMemIndex, 3);
    EXPECT_EQ(a.Value, "A");

    // A cancelled dialog makes CreateKeypad return null. The expected kana title includes its
    // trailing space.
    uitest::whenModal<frmKeypad>([](frmKeypad& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "ｶﾅキーパッドの設定 ");
        dlg.cancelButton()->click();
    });
    EXPECT_FALSE(frmKeypad::CreateKeypad(nullptr, doc, QStringLiteral("KANAKEY")));
}

// Double-clicking a keypad on the page: the dialog shows what its keys carry, and OK
// rebuilds the keys of the page's keypad.
TEST_F(KeypadDialog, ReopensWithTheSettingsAndRebuilds) {
    // The keypad is built from settings and not through the dialog. It is moved to (30,40), pushed
    // onto the page and selected, so doc.SetProperty edits it. The dialog must then show memType 2
    // with index 4 as the text option with MT004, frame width 1, size 2, and colour set 14.
    auto s = CVzKeypad::Defaults(CVzKeypad::Numeric, &doc);
    s.memType = 2;
    s.destIndex = 4;
    s.frameWidth = 1;
    s.labelSize = 2;
    s.opColorSet = 14;
    auto pad = CVzKeypad::MakeSkeleton(CVzKeypad::Numeric, &doc);
    CVzKeypad::Build(*pad, s);
    pad->MoveSet(30, 40);
    CVzObject* placed = pad.get();
    doc.GetCurrentPageCol().push_back(std::move(pad));
    doc.AddSelect(placed);

    uitest::whenModal<frmKeypad>([](frmKeypad& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "テンキーの設定");
        EXPECT_TRUE(dlg.optText()->isChecked());
        EXPECT_EQ(dlg.memField()->field()->text(), "MT004");
        EXPECT_EQ(dlg.spnFrameWidth()->value(), 1);
        EXPECT_TRUE(dlg.optSize(2)->isChecked());
        EXPECT_EQ(dlg.cmbOpColorSet()->currentText(), "茶");
        EXPECT_EQ(dlg.txtHeight()->text(), "32");
        uitest::typeText(dlg.txtHeight(), QStringLiteral("20"));
        dlg.okButton()->click();
    });
    ASSERT_TRUE(doc.SetProperty());
    // The keypad is read again from the front of the page, not through placed, so the check covers
    // what the page holds after the rebuild. The typed height of 20 gives 20-dot keys and an
    // 80-dot group, and the position stays at (30,40).
    auto* edited = dynamic_cast<CVzGroup*>(doc.GetCurrentPageCol().front().get());
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->left(), 30);
    EXPECT_EQ(edited->top(), 40);
    EXPECT_EQ(edited->height(), 80);
    EXPECT_EQ(Key(*edited, 1, 1)->height(), 20);
    EXPECT_EQ(Key(*edited, 1, 1)->LineWidth, 1);
    EXPECT_EQ(Action(*edited, 2, 2).Value, "");  // "C" clears a text memory
    EXPECT_EQ(Action(*edited, 1, 1).memType, 2);

    // Cancel leaves the keypad as it was.
    const QByteArray before = uitest::projectBytes(doc);
    uitest::whenModal<frmKeypad>([](frmKeypad& dlg) {
        uitest::typeText(dlg.txtHeight(), QStringLiteral("25"));
        dlg.cancelButton()->click();
    });
    // A cancelled dialog makes SetProperty return false, and the byte comparison shows that
    // nothing in the saved project changed.
    EXPECT_FALSE(doc.SetProperty());
    EXPECT_EQ(uitest::projectBytes(doc), before);
}

TEST_F(KeypadDialog, APlainGroupHasNoDialog) {
    // This group has no ExType, so neither the direct call nor SetProperty finds a dialog, and
    // both return false.
    CVzGroup plain;
    plain.setParent(&doc);
    auto r = std::make_unique<CVzRect>();
    r->setWidth(5);
    r->setHeight(5);
    plain.add(std::move(r));
    EXPECT_FALSE(EditObjectProperties(nullptr, plain));
    EXPECT_FALSE(plain.SetProperty());
}

// A keypad group that is not shaped like one opens its dialog and becomes a whole keypad.
TEST_F(KeypadDialog, AMalformedKeypadOpensAndIsRebuilt) {
    // The KANAKEY group holds only one 5x5 rectangle at (15,25). After OK the group must be a
    // well-formed keypad whose top-left stays where the rectangle put it.
    CVzGroup group;
    group.setParent(&doc);
    group.ExType = QStringLiteral("KANAKEY");
    auto r = std::make_unique<CVzRect>();
    r->setLeft(15);
    r->setTop(25);
    r->setWidth(5);
    r->setHeight(5);
    group.add(std::move(r));
    uitest::whenModal<frmKeypad>([](frmKeypad& dlg) {
        EXPECT_TRUE(dlg.optKana1()->isChecked());
        EXPECT_EQ(dlg.memField()->referenceText(), "");
        dlg.okButton()->click();
    });
    ASSERT_TRUE(group.SetProperty());
    EXPECT_TRUE(CVzKeypad::IsWellFormed(group));
    EXPECT_EQ(group.left(), 15);
    EXPECT_EQ(group.top(), 25);
}

TEST_F(KeypadDialog, ChangingTheMemoryKindAsksBeforeLosingTheDestination) {
    // The dialog is built directly instead of through whenModal. SetObject(nullptr) opens it
    // without an existing keypad, and after OK EditObj holds the keypad it built.
    frmKeypad dlg(&doc, CVzKeypad::Numeric);
    dlg.SetObject(nullptr);
    dlg.show();
    // Without a destination the kind changes without a question.
    tick(dlg.optText());
    // ScriptedUi records every question it is asked, so an empty list shows that no confirmation
    // was asked for.
    EXPECT_TRUE(ui.questions.isEmpty());
    tick(dlg.optNumber());
    uitest::typeText(dlg.memField()->field(), QStringLiteral("MS005"));
    // Index 5 confirms that MS005 was accepted while the number option was checked.
    ASSERT_EQ(dlg.memField()->memIndex(), 5);

    // Answers are consumed in order. No rejects the switch, so the option, the index and memType 1
    // all stay as they were.
    ui.answers = {CVzUi::Answer::No};
    tick(dlg.optText());
    ASSERT_EQ(ui.questions, QStringList{QStringLiteral("設定したﾒﾓﾘ情報が失われます。よろしいですか？")});
    EXPECT_TRUE(dlg.optNumber()->isChecked());
    EXPECT_EQ(dlg.memField()->memIndex(), 5);
    EXPECT_EQ(dlg.settings().memType, 1);

    ui.answers = {CVzUi::Answer::Yes};
    tick(dlg.optText());
    EXPECT_TRUE(dlg.optText()->isChecked());
    EXPECT_FALSE(dlg.memField()->isSet());
    EXPECT_EQ(dlg.settings().memType, 2);
    // The field now takes text memories.
    uitest::typeText(dlg.memField()->field(), QStringLiteral("MT002"));
    EXPECT_EQ(dlg.memField()->memIndex(), 2);
    dlg.okButton()->click();
    // Traced: MT002, typed after switching to text, gives memType 2 and DestMemIndex 2 on the
    // first key.
    EXPECT_EQ(Action(*dlg.EditObj(), 1, 1).memType, 2);
    EXPECT_EQ(Action(*dlg.EditObj(), 1, 1).DestMemIndex, 2);
}

TEST_F(KeypadDialog, FrameWidthAndButtonSizeFields) {
    frmKeypad dlg(&doc, CVzKeypad::Kana);
    dlg.SetObject(nullptr);
    dlg.show();
    QSpinBox* frame = dlg.spnFrameWidth();
    // The kana frame width starts at 2. Five Ups stop at 5 and eight Downs stop at 0, which shows
    // the spin box range is 0 to 5.
    EXPECT_EQ(frame->value(), 2);
    for (int i = 0; i < 5; ++i) QTest::keyClick(frame, Qt::Key_Up);
    EXPECT_EQ(frame->value(), 5);
    for (int i = 0; i < 8; ++i) QTest::keyClick(frame, Qt::Key_Down);
    EXPECT_EQ(frame->value(), 0);

    // The entries are typed in order, and each shown value is what the field holds afterwards.
    // "abc" leaves the starting 42, 50 is taken, and empty, negative and fractional input keep the
    // previous 50. The last entry, 36, is taken.
    struct Entry {
        const char* typed;
        const char* shown;
    } entries[] = {{"abc", "42"}, {"50", "50"}, {"", "50"}, {"-3", "50"}, {"1.5", "50"}, {"36", "36"}};
    for (const Entry& e : entries) {
        uitest::typeText(dlg.txtWidth(), QString::fromLatin1(e.typed));
        EXPECT_EQ(dlg.txtWidth()->text(), QString::fromLatin1(e.shown)) << e.typed;
    }
    uitest::typeText(dlg.txtHeight(), QStringLiteral("x"));
    EXPECT_EQ(dlg.txtHeight()->text(), "32");
    dlg.okButton()->click();
    // Traced: width 36 comes from the last accepted entry, and LineWidth 0 comes from the frame
    // spin box left at its minimum.
    EXPECT_EQ(Key(*dlg.EditObj(), 1, 1)->width(), 36);
    EXPECT_EQ(Key(*dlg.EditObj(), 1, 1)->LineWidth, 0);
    EXPECT_EQ(Key(*dlg.EditObj(), 1, 1)->OffSet, 0);
}

} // namespace
