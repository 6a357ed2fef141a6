// The action list, I/O list and counter handler editors and the page settings tabs,
// driven through their buttons and rows.
#include "core/CVzDoc.h"
#include "core/EvzTestSupport.h"
#include "core/VzGlobals.h"
#include "memory/CVzIoActionList.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmIf.h"
#include "ui/dialogs/frmIfs.h"
#include "ui/dialogs/frmPageProperty.h"
#include "ui/memory/frmIoSetting.h"
#include "ui/memory/ucCounterHandler.h"
#include "ui/memory/ucIoList.h"
#include "ui/memory/ucMemActionList.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzIfs.h"

#include "UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// A jump to page n: its row reads "ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ; nﾍﾟｰｼﾞへ移動".
std::unique_ptr<CVzMemAction> jump(int n) {
    // Each call makes a new owned action whose Value holds the page as decimal text; targets()
    // reads it back with toInt, so jump(7) comes back as 7.
    auto a = std::make_unique<CVzMemAction>();
    a->DestType = CVzMemAction::DestPage;
    a->OPCODE = 0;
    a->SrcType = CVzMemAction::SrcConstant;
    a->Value = QString::number(n);
    return a;
}

// Appends in the order given, so fill(list, {3, 7}) yields row 1 for page 3 and row 2 for page 7,
// as the first test expects.
void fill(CVzMemActionList& list, std::initializer_list<int> pages) {
    for (int p : pages) list.Add(jump(p));
}

// The jump targets of a list, in order.
QList<int> targets(const CVzMemActionList& list) {
    // Reads the model rather than the widget, so tests can check what a button did to the list
    // apart from how the rows are drawn.
    QList<int> out;
    for (const auto& a : list.GetMemActionlist()) out << a->Value.toInt();
    return out;
}

// Takes the text of every item from row 0 to count() - 1; an empty widget gives an empty list,
// which the delete checks compare against.
QStringList rows(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Clicks the centre of the row's visual rectangle on the viewport, which is where a QListWidget
// takes its mouse input; the control has to be shown and laid out for that rectangle to be real.
void clickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// A real double click begins with a single click, so the row is clicked first and then double
// clicked at the same point.
void doubleClickRow(QListWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Runs `drive` on the modal dialog that the code under test is about to open.
void whenModal(std::function<void(QWidget*)> drive) {
    // A zero-delay timer only fires once an event loop runs, which is the modal loop that the next
    // click opens. So this must be called before that click. It looks only once, on the first
    // pass, unlike uitest::whenModal, which keeps retrying.
    QTimer::singleShot(0, [drive] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        drive(w);
    });
}

// Where no dialog may open: one that opens anyway is closed (and the test fails), so
// that a fault cannot hang the run.
struct NoModalGuard {
    // Single-shot zero-delay timer: it fires on the first event-loop pass after construction,
    // which is the loop of any modal dialog the guarded click opens.
    QTimer timer;
    // Becomes true only if a modal widget was active when the timer fired; the tests expect it to
    // stay false.
    bool opened = false;
    NoModalGuard() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = true;
                // Closing the dialog ends its modal loop, so the click that opened it returns and
                // the test goes on to fail on opened instead of hanging.
                w->close();
            }
        });
        timer.start(0);
    }
};

// Looks the button up by objectName, for example "cmdUp" or "cmdOK", so tests can reach buttons
// that have no accessor.
QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }

// A condition comparing counter memory MS(mem) with value, run through the real dialog
// in tests that add conditions.
std::unique_ptr<CVzIf> condition(CVzDoc& doc, int mem, int value) {
    // The condition is parented to the document before it is returned. memIndex is narrowed to
    // short, so mem must fit in it. condition(doc, 5, 20) is listed as "MS005 = 20".
    auto c = std::make_unique<CVzIf>();
    c->setParent(&doc);
    c->memIndex = static_cast<short>(mem);
    c->cmpValue = value;
    return c;
}

struct ActionLists : ::testing::Test {
    // Members are destroyed in reverse order: control, then actions, then ui, then doc. The widget
    // therefore goes before the list and the document it points at.
    CVzDoc doc;
    ScriptedUi ui;
    CVzMemActionList actions;
    ucMemActionList control;
    // The UI is attached before anything can ask a question. The list is bound to the document's
    // memory lists. The control is shown at a fixed size so that row rectangles, and the clicks
    // placed on them, are real.
    void SetUp() override {
        doc.SetUi(&ui);
        actions.SetMemLists(&doc.MemLists);
        control.setDoc(&doc);
        control.resize(420, 260);
        control.show();
    }
};

} // namespace

// ---------------------------------------------------------------- memory action list

TEST_F(ActionLists, RowsShowNumberDescriptionOrFormulaAndFollowTheClickedRow) {
    fill(actions, {3, 7});
    control.SetMemAction(&actions);
    EXPECT_EQ(rows(control.list()), (QStringList{QStringLiteral("1  ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ; 3ﾍﾟｰｼﾞへ移動"),
                                                 QStringLiteral("2  ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ; 7ﾍﾟｰｼﾞへ移動")}));
    // The command check box switches the rows from descriptions to formulas, with the same
    // numbering.
    QTest::mouseClick(control.chkCommand(), Qt::LeftButton);
    EXPECT_EQ(rows(control.list()), (QStringList{QStringLiteral("1  Page = 3"), QStringLiteral("2  Page = 7")}));
    clickRow(control.list(), 1);
    EXPECT_EQ(control.selectedRow(), 1);
    // The selected row is drawn inverted (black), the other on the list's white.
    const QImage shot = control.list()->viewport()->grab().toImage();
    auto background = [&](int row) {
        const QRect r = control.list()->visualItemRect(control.list()->item(row));
        return QColor(shot.pixel(r.right() - 2, r.center().y()));
    };
    EXPECT_EQ(background(1), QColor(Qt::black));
    EXPECT_EQ(background(0), QColor(Qt::white));
}

// Each case is the row clicked, the button, the expected page order and the row that ends up
// selected.
TEST_F(ActionLists, MoveAndDeleteTheSelectedAction) {
    struct Case {
        int row;
        const char* button;
        QList<int> order;
        int selected;
    };
    // Up on the first row and Down on the last row leave the order unchanged. Deleting the middle
    // row keeps the selection at index 1, on the next item. Deleting the last row moves the
    // selection to the new last row, also index 1.
    const Case cases[] = {
        {1, "cmdUp", {2, 1, 3}, 0},   {0, "cmdUp", {1, 2, 3}, 0},   {1, "cmdDown", {1, 3, 2}, 2},
        {2, "cmdDown", {1, 2, 3}, 2}, {1, "cmdDelete", {1, 3}, 1}, {2, "cmdDelete", {1, 2}, 1},
    };
    for (const Case& k : cases) {
        // The list is emptied and refilled for each case, so every case starts from pages 1, 2, 3.
        actions.Claer();
        fill(actions, {1, 2, 3});
        control.SetMemAction(&actions);
        // The spy is made after SetMemAction, so any signal from loading is not counted; only the
        // button's change is.
        QSignalSpy changed(&control, &ucMemActionList::Changed);
        clickRow(control.list(), k.row);
        QTest::mouseClick(button(&control, k.button), Qt::LeftButton);
        EXPECT_EQ(targets(actions), k.order) << k.button << k.row;
        EXPECT_EQ(control.selectedRow(), k.selected) << k.button << k.row;
        EXPECT_EQ(control.list()->count(), actions.Count());
        // After a move or a delete, rows are renumbered from 1, whatever the first item was
        // before.
        EXPECT_EQ(control.list()->item(0)->text().left(3), QStringLiteral("1  "));
        // Changed fires once for a real change and not at all for a move at an end.
        EXPECT_EQ(changed.count(), k.order == QList<int>({1, 2, 3}) ? 0 : 1) << k.button << k.row;
    }
}

TEST_F(ActionLists, ClearAsksFirst) {
    const QString question = QStringLiteral("記述されているﾒﾓﾘｱｸｼｮﾝをすべて削除します。よろしいですか？");
    // The question is asked each time, whatever the answer; only Yes empties both the list and the
    // widget.
    for (CVzUi::Answer answer : {CVzUi::Answer::No, CVzUi::Answer::Yes}) {
        actions.Claer();
        fill(actions, {1, 2});
        control.SetMemAction(&actions);
        ui.questions.clear();
        // Exactly one answer is queued and Question takes it. A second question would get the
        // default No and show up in ui.questions.
        ui.answers = {answer};
        QTest::mouseClick(control.cmdClear(), Qt::LeftButton);
        EXPECT_EQ(ui.questions, QStringList{question});
        const int left = answer == CVzUi::Answer::Yes ? 0 : 2;
        EXPECT_EQ(actions.Count(), left);
        EXPECT_EQ(control.list()->count(), left);
    }
}

TEST_F(ActionLists, CopyAndPasteThroughTheDocumentStopAtTheLimit) {
    fill(actions, {1, 2, 3});
    control.SetMemAction(&actions);
    QTest::mouseClick(control.cmdCopy(), Qt::LeftButton);
    // Copy puts all three actions on the document's clipboard; no row has to be selected.
    ASSERT_EQ(doc.ClipMemActions.size(), 3u);
    // The clipboard holds copies: changing the list afterwards leaves it alone.
    actions.GetMemActionlist()[0]->Value = QStringLiteral("9");
    EXPECT_EQ(doc.ClipMemActions[0]->Value, QStringLiteral("1"));

    // Another list with room for one more: one is pasted before the selected row.
    CVzMemActionList other;
    other.SetMemLists(&doc.MemLists);
    fill(other, {7});
    ucMemActionList target;
    target.setDoc(&doc);
    // A limit of 2 with one action already present leaves room for one of the three clipboard
    // actions.
    target.setLimit(2);
    target.SetMemAction(&other);
    target.show();
    // With row 0 selected, the first clipboard action (page 1) goes in before page 7, giving {1,
    // 7}. The other two are refused with a single message.
    clickRow(target.list(), 0);
    QTest::mouseClick(target.cmdPaste(), Qt::LeftButton);
    EXPECT_EQ(targets(other), (QList<int>{1, 7}));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("登録可能なﾒﾓﾘｱｸｼｮﾝ数上限です")});
    EXPECT_EQ(target.list()->count(), 2);

    // Full: "ｱｸｼｮﾝ追加" is refused before any dialog opens.
    ui.messages.clear();
    // The list is now at its limit, so Add must refuse without opening the action dialog.
    NoModalGuard guard;
    QTest::mouseClick(target.cmdAdd(), Qt::LeftButton);
    EXPECT_FALSE(guard.opened);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("登録可能なﾒﾓﾘｱｸｼｮﾝ数上限です")});
    EXPECT_EQ(other.Count(), 2);

    // Without a limit and without a selection everything goes to the end, in order.
    actions.Claer();
    control.SetMemAction(&actions);
    QTest::mouseClick(control.cmdPaste(), Qt::LeftButton);
    EXPECT_EQ(targets(actions), (QList<int>{1, 2, 3}));
}

// ---------------------------------------------------------------- I/O actions

TEST(ActionListsIo, BitButtonsCycleThePatternAndOkStoresDelayAndBuzzer) {
    CVzDoc doc;
    CVzIoAction action;
    frmIoSetting dlg(doc);
    dlg.setIOAction(action);
    // The label shows bits 7 to 0, where '-' means not examined, then the pattern in hex, then the
    // mask inverted. A fresh action examines nothing, so it reads 00 and FF.
    EXPECT_EQ(dlg.lblState()->text(), QStringLiteral("--------   00  FF"));
    // bit 7 once: high; bit 6 twice: low; bit 0 three times: back to not examined.
    const std::pair<int, int> clicks[] = {{7, 1}, {6, 2}, {0, 3}};
    // Each click cycles a bit from not examined to high, to low, and back. Bit 7 becomes high
    // (mask 0x80, pattern 0x80). Bit 6 becomes low (mask 0x40, pattern bit clear). Bit 0 ends
    // where it started. Pattern is 0x80, mask is 0xC0, and the inverted mask is 0x3F.
    for (auto [bit, n] : clicks)
        for (int i = 0; i < n; ++i) QTest::mouseClick(dlg.bitButton(bit), Qt::LeftButton);
    EXPECT_EQ(action.Pattern(), 0x80);
    EXPECT_EQ(action.Mask(), 0xC0);
    EXPECT_EQ(dlg.lblState()->text(), QStringLiteral("HL------   80  3F"));
    EXPECT_EQ(dlg.bitLabel(7)->text(), QStringLiteral("HIGHレベル"));
    EXPECT_EQ(dlg.bitLabel(6)->text(), QStringLiteral("LOWレベル"));
    EXPECT_EQ(dlg.bitLabel(0)->text(), QStringLiteral("判定無し"));

    // The delay is set on the inner field without typing, and only OK stores it; 150 is above the
    // accepted range.
    dlg.txtDelay()->field()->setText(QStringLiteral("150"));
    // One click turns the buzzer check box on, which OK stores as 1.
    QTest::mouseClick(dlg.chkBuzzer(), Qt::LeftButton);
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(action.Delay, 100);  // held to 0..100
    EXPECT_EQ(action.IsBuzzer, 1);
}

TEST(ActionListsIo, TheActionListOfAnInputActionHoldsTen) {
    CVzDoc doc;
    ScriptedUi ui;
    doc.SetUi(&ui);
    CVzIoAction action;
    // Ten actions fill an input action's list, so the next Add is refused.
    for (int i = 1; i <= 10; ++i) action.MemActions.Add(jump(i));
    frmIoSetting dlg(doc);
    dlg.setIOAction(action);
    NoModalGuard guard;
    QTest::mouseClick(dlg.actionList()->cmdAdd(), Qt::LeftButton);
    EXPECT_FALSE(guard.opened);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("登録可能なﾒﾓﾘｱｸｼｮﾝ数上限です")});
}

TEST(ActionListsIo, ListAddsEditsAndDeletesThroughTheSettingDialog) {
    CVzDoc doc;
    CVzIoActionList list;
    list.SetMemLists(&doc.MemLists);
    ucIoList control;
    control.setDoc(&doc);
    control.setIoActionList(&list);
    control.resize(400, 240);
    control.show();

    // "追加": bit 0 high, OK.
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmIoSetting*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("IO入力アクションの設定"));
        // One click on bit 0 makes it high: pattern 01, mask 01, shown as "-------H   01  FE".
        QTest::mouseClick(dlg->bitButton(0), Qt::LeftButton);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(control.cmdAdd(), Qt::LeftButton);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(rows(control.list()), QStringList{QStringLiteral("-------H   01  FE")});
    EXPECT_EQ(control.list()->visualItemRect(control.list()->item(0)).height(), ucIoList::RowHeight);

    // "追加" cancelled adds nothing; an edit cancelled leaves the action as it was.
    whenModal([](QWidget* w) { QTest::mouseClick(button(w, "cmdCancel"), Qt::LeftButton); });
    QTest::mouseClick(control.cmdAdd(), Qt::LeftButton);
    EXPECT_EQ(list.Count(), 1);
    // Bit 0 is changed and then cancelled; pattern and mask must stay at 0x01.
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmIoSetting*>(w);
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->bitButton(0), Qt::LeftButton);
        QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
    });
    doubleClickRow(control.list(), 0);
    EXPECT_EQ(list.IoActions[0]->Pattern(), 0x01);
    EXPECT_EQ(list.IoActions[0]->Mask(), 0x01);

    // A double click edits: bit 0 from high to low.
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmIoSetting*>(w);
        ASSERT_NE(dlg, nullptr);
        // One more click moves bit 0 from high to low. The mask keeps it examined (0x01) while the
        // pattern bit clears (0x00).
        QTest::mouseClick(dlg->bitButton(0), Qt::LeftButton);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    doubleClickRow(control.list(), 0);
    EXPECT_EQ(list.IoActions[0]->Pattern(), 0x00);
    EXPECT_EQ(list.IoActions[0]->Mask(), 0x01);
    EXPECT_EQ(rows(control.list()), QStringList{QStringLiteral("-------L   00  FE")});

    // A row is selected before Delete so that the button has something to remove.
    clickRow(control.list(), 0);
    QTest::mouseClick(control.cmdDelete(), Qt::LeftButton);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(control.list()->count(), 0);
}

// ---------------------------------------------------------------- counter handler

TEST(ActionListsCounter, AddInsertsBeforeTheSelectionInTheTabAndAfterItInTheDialog) {
    struct Case {
        bool after;
        int selected;  // -1: none
        QList<int> order;
    };
    // In the tab (after == false), the new condition goes before the selected row, or at the end
    // when nothing is selected. In the dialog (after == true), it goes after the selected row, so
    // selecting the last row also puts it at the end.
    const Case cases[] = {{false, 1, {1, 9, 2, 3}}, {false, -1, {1, 2, 3, 9}}, {true, 1, {1, 2, 9, 3}},
                          {true, 2, {1, 2, 3, 9}}};
    for (const Case& k : cases) {
        CVzDoc doc;
        CVzIfs ifs;
        ifs.setParent(&doc);
        for (int m : {1, 2, 3}) ifs.add(condition(doc, m, 0));
        ucCounterHandler control;
        control.setDoc(&doc);
        control.setInsertAfter(k.after);
        control.setEditObj(&ifs);
        control.show();
        if (k.selected >= 0) clickRow(control.list(), k.selected);
        else control.selectRow(-1);
        whenModal([](QWidget* w) {
            auto* dlg = qobject_cast<frmIf*>(w);
            ASSERT_NE(dlg, nullptr);
            // Memory 9 is entered as "ms9" in lower case, and its memIndex comes back as 9 in the
            // order.
            dlg->memField()->field()->setText(QStringLiteral("ms9"));
            QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(control.cmdAdd(), Qt::LeftButton);
        QList<int> order;
        // Item() is 1-based here, unlike the 0-based rows of the widget.
        for (int i = 1; i <= ifs.Count(); ++i) order << ifs.Item(i)->memIndex;
        EXPECT_EQ(order, k.order) << k.after << k.selected;
    }
}

TEST(ActionListsCounter, TheListStopsAt21Conditions) {
    CVzDoc doc;
    ScriptedUi ui;
    doc.SetUi(&ui);
    CVzIfs ifs;
    ifs.setParent(&doc);
    // Twenty conditions are present; one more is still accepted, which makes 21, the maximum.
    for (int i = 0; i < 20; ++i) ifs.add(condition(doc, i, i));
    ucCounterHandler control;
    control.setDoc(&doc);
    control.setEditObj(&ifs);
    control.show();
    // No row is selected, so the new condition is appended.
    control.selectRow(-1);
    whenModal([](QWidget* w) { QTest::mouseClick(button(w, "cmdOK"), Qt::LeftButton); });
    QTest::mouseClick(control.cmdAdd(), Qt::LeftButton);
    EXPECT_EQ(ifs.Count(), 21);
    EXPECT_TRUE(ui.messages.isEmpty());

    // At 21, Add shows the over-limit message and opens no dialog.
    NoModalGuard guard;
    QTest::mouseClick(control.cmdAdd(), Qt::LeftButton);
    EXPECT_FALSE(guard.opened);
    EXPECT_EQ(ifs.Count(), 21);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("設定可能な条件数をｵｰﾊﾞｰしています")});
}

TEST(ActionListsCounter, EditReplacesTheConditionOnlyOnOk) {
    CVzDoc doc;
    CVzIfs ifs;
    ifs.setParent(&doc);
    ifs.add(condition(doc, 1, 10));
    ifs.add(condition(doc, 5, 20));
    ucCounterHandler control;
    control.setDoc(&doc);
    control.setEditObj(&ifs);
    control.show();
    // The first condition's row begins with spaces as wide as "Else ", so the IF columns line up.
    EXPECT_EQ(rows(control.list()), (QStringList{QStringLiteral("     IF MS001 = 10 Then ･････"),
                                                 QStringLiteral("Else IF MS005 = 20 Then ･････")}));
    // Cancel runs first and OK second. Both passes open row 1 with the value 20, which shows that
    // the cancelled edit stored nothing.
    for (bool ok : {false, true}) {
        whenModal([ok](QWidget* w) {
            auto* dlg = qobject_cast<frmIf*>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->txtValue()->text(), QStringLiteral("20"));
            // Compare entry 4 is shown as '*' in the row and stored as CmpAlways, as checked after
            // the loop.
            dlg->cmbCompare()->setCurrentIndex(4);
            dlg->txtValue()->setText(QStringLiteral("-7"));
            QTest::mouseClick(ok ? dlg->okButton() : dlg->cancelButton(), Qt::LeftButton);
        });
        doubleClickRow(control.list(), 1);
        EXPECT_EQ(ifs.Count(), 2);
        EXPECT_EQ(control.list()->item(1)->text(),
                  ok ? QStringLiteral("Else IF MS005 * -7 Then ･････") : QStringLiteral("Else IF MS005 = 20 Then ･････"));
    }
    EXPECT_EQ(ifs.Item(2)->CMPCODE, CVzIf::CmpAlways);
    EXPECT_EQ(ifs.Item(2)->cmpValue, -7);

    // After row 0 is deleted, MS005 becomes the first condition and its row loses the "Else "
    // prefix.
    clickRow(control.list(), 0);
    QTest::mouseClick(control.cmdDelete(), Qt::LeftButton);
    ASSERT_EQ(ifs.Count(), 1);
    EXPECT_EQ(ifs.Item(1)->memIndex, 5);
    EXPECT_EQ(rows(control.list()), QStringList{QStringLiteral("     IF MS005 * -7 Then ･････")});
}

TEST(ActionListsCounter, ConditionValueIsCheckedWhileTypingAndOnOk) {
    const QString notNumber = QStringLiteral("範囲を超えた値が設定されているか、設定できない値が設定されています");
    const QString tooLarge = QStringLiteral("数値ﾒﾓﾘで扱える範囲以外の値を指定しています");
    struct Case {
        const char* text;
        QString message;  // empty: accepted
    };
    // ±999999999 is accepted and ±1000000000 is too large. Empty text, a lone sign, a decimal and
    // trailing letters are not numbers.
    const Case cases[] = {{"999999999", {}},    {"-999999999", {}},      {"1000000000", tooLarge},
                          {"-1000000000", tooLarge}, {"", notNumber}, {"-", notNumber},
                          {"1.5", notNumber},   {"12a", notNumber}};
    for (const Case& k : cases) {
        CVzDoc doc;
        ScriptedUi ui;
        doc.SetUi(&ui);
        CVzIf item;
        item.setParent(&doc);
        item.cmpValue = 3;
        frmIf dlg;
        dlg.setEditObj(item);
        // setText goes around per-key filtering, as a paste would, so only the check on OK
        // applies.
        dlg.txtValue()->setText(QString::fromLatin1(k.text));  // as pasted
        QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
        if (k.message.isEmpty()) {
            EXPECT_TRUE(ui.messages.isEmpty()) << k.text;
            // The expected value comes from parsing the same text, so "-999999999" must be stored
            // as that number.
            EXPECT_EQ(item.cmpValue, QByteArray(k.text).toInt()) << k.text;
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(ui.messages, QStringList{k.message}) << k.text;
            // A refused value leaves the earlier 3 in place, and the dialog is not accepted.
            EXPECT_EQ(item.cmpValue, 3) << k.text;
            EXPECT_NE(dlg.result(), QDialog::Accepted);
        }
    }

    // Typed letters are refused as they are typed; digits and the sign go through.
    CVzDoc doc;
    ScriptedUi ui;
    doc.SetUi(&ui);
    CVzIf item;
    item.setParent(&doc);
    frmIf dlg;
    dlg.setEditObj(item);
    dlg.show();
    dlg.txtValue()->clear();
    // The 'x' is dropped with one message, while the sign and digits are kept, which leaves "-12".
    QTest::keyClicks(dlg.txtValue(), QStringLiteral("-1x2"));
    EXPECT_EQ(dlg.txtValue()->text(), QStringLiteral("-12"));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("数値以外は入力できません")});
}

TEST(ActionListsCounter, ObjectsOpenTheirDialogsByType) {
    CVzDoc doc;
    CVzIfs ifs;
    ifs.setParent(&doc);
    // EditObjectProperties chooses the dialog by the object's type. A condition list opens frmIfs,
    // whose handler list inserts after the selection.
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmIfs*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("ｶｳﾝﾀﾊﾝﾄﾞﾗの設定"));
        EXPECT_TRUE(dlg->handlerList()->insertAfter());
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(EditObjectProperties(nullptr, ifs));

    CVzIf item;
    item.setParent(&doc);
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmIf*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("カウンタイベントハンドラ"));
        // The compare change is discarded by Cancel. CMPCODE keeps the default-constructed item's
        // CmpEqual, and the call returns false.
        dlg->cmbCompare()->setCurrentIndex(1);
        QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
    });
    EXPECT_FALSE(EditObjectProperties(nullptr, item));
    EXPECT_EQ(item.CMPCODE, CVzIf::CmpEqual);
}

// ---------------------------------------------------------------- page settings

namespace {
// A project whose page 1 holds two page actions, one I/O action and one condition.
void buildPage(CVzDoc& doc) {
    CVzPageCollection* page = doc.GetPage(1);
    // Page 1 gets page jumps 2 and 3, an I/O action with bit 0 high (pattern 1, mask 1) and one
    // condition on memory 4.
    fill(page->MemActions, {2, 3});
    auto io = std::make_unique<CVzIoAction>();
    io->setPattern(1);
    io->setMask(1);
    page->IoActions.Add(std::move(io));
    page->Ifs.add(condition(doc, 4, 1));
    // The changed flag is cleared last, so each test starts from an unchanged project even though
    // building the page edited it.
    doc.SetIsChanged(false);
}
} // namespace

TEST(ActionListsPage, OkStoresActionsAndFlagCancelLeavesTheProjectAsItWas) {
    for (bool ok : {false, true}) {
        CVzDoc doc;
        ScriptedUi ui;
        doc.SetUi(&ui);
        buildPage(doc);
        // The saved bytes taken before the dialog opens are compared after Cancel, so any change
        // to the project fails the test.
        const QByteArray before = evztest::saveEvz(doc);
        whenModal([ok](QWidget* w) {
            auto* dlg = qobject_cast<frmPageProperty*>(w);
            ASSERT_NE(dlg, nullptr);
            ucMemActionList* actions = dlg->memActionList();
            EXPECT_EQ(actions->list()->count(), 2);
            // Row 1 (page 3) is selected and moved up, which leaves the selection on row 0. Delete
            // then removes page 3, leaving {2}.
            clickRow(actions->list(), 1);
            QTest::mouseClick(actions->cmdUp(), Qt::LeftButton);
            QTest::mouseClick(actions->cmdDelete(), Qt::LeftButton);
            // The tab is switched before the check box is clicked, so the click reaches a visible
            // control.
            dlg->tabs()->setCurrentIndex(1);
            QTest::mouseClick(dlg->chkUnUseCommonIo(), Qt::LeftButton);
            QTest::mouseClick(ok ? dlg->okButton() : dlg->cancelButton(), Qt::LeftButton);
        });
        frmPageProperty dlg;
        EXPECT_EQ(dlg.showform(doc), ok);
        const CVzPageCollection* page = doc.GetPage(1);
        if (ok) {
            EXPECT_EQ(targets(page->MemActions), QList<int>{2});
            // The stored list must stay bound to the document's memory lists after OK.
            EXPECT_EQ(page->MemActions.MemLists(), &doc.MemLists);
            EXPECT_TRUE(page->IsUnUseCommonIo);
            EXPECT_TRUE(doc.IsChanged());
        } else {
            EXPECT_EQ(evztest::saveEvz(doc), before);
            EXPECT_FALSE(doc.IsChanged());
        }
    }
}

TEST(ActionListsPage, IoAndCounterListsEditThePageAtOnce) {
    CVzDoc doc;
    ScriptedUi ui;
    doc.SetUi(&ui);
    buildPage(doc);
    QSignalSpy changed(&doc, &CVzDoc::ObjectChanged);
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmPageProperty*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->ioList()->list()->count(), 1);
        EXPECT_EQ(dlg->counterHandler()->list()->count(), 1);
        // Delete is pressed without a click on a row. Each list holds one entry, and the checks
        // below show each delete removed it.
        QTest::mouseClick(dlg->ioList()->cmdDelete(), Qt::LeftButton);
        QTest::mouseClick(dlg->counterHandler()->cmdDelete(), Qt::LeftButton);
        QTest::mouseClick(dlg->cancelButton(), Qt::LeftButton);
    });
    frmPageProperty dlg;
    // These two lists change the page at once, so Cancel keeps the deletions, emits ObjectChanged
    // once per delete and marks the project changed. The memory actions, edited through copies,
    // stay at two.
    EXPECT_FALSE(dlg.showform(doc));
    EXPECT_TRUE(doc.GetPage(1)->IoActions.isEmpty());
    EXPECT_TRUE(doc.GetPage(1)->Ifs.isEmpty());
    EXPECT_EQ(doc.GetPage(1)->MemActions.Count(), 2);
    EXPECT_TRUE(doc.IsChanged());
    EXPECT_EQ(changed.count(), 2);
}

TEST(ActionListsPage, AnEmptySlotGetsAPageWithTheListsEditedForIt) {
    CVzDoc doc;
    // Page slot 1 is emptied. LoadFrom must work without a page, and the condition added below has
    // nowhere to go until StoreTo.
    doc.SetPage(1, nullptr);
    frmPageProperty dlg;
    dlg.LoadFrom(doc);
    dlg.show();
    whenModal([](QWidget* w) { QTest::mouseClick(button(w, "cmdOK"), Qt::LeftButton); });
    QTest::mouseClick(dlg.counterHandler()->cmdAdd(), Qt::LeftButton);
    // The added condition is held by the dialog; the document stays without a page until StoreTo.
    EXPECT_EQ(doc.GetPage(1), nullptr);
    EXPECT_TRUE(dlg.StoreTo(doc));
    ASSERT_NE(doc.GetPage(1), nullptr);
    EXPECT_EQ(doc.GetPage(1)->Ifs.Count(), 1);
    // StoreTo makes the page, parents the condition to the document and points the handler at the
    // new page's list.
    EXPECT_EQ(doc.GetPage(1)->Ifs.Item(1)->Parent(), &doc);
    EXPECT_EQ(dlg.counterHandler()->EditObj(), &doc.GetPage(1)->Ifs);
}

TEST(ActionListsPage, Ksv740HasNoIoTab) {
    // ResetVzGlobals runs in the destructor, so it runs however the test body is left.
    struct GlobalsGuard {
        ~GlobalsGuard() { ResetVzGlobals(); }
    } guard;
    for (short type : {short(2), short(4)}) {
        CVzDoc doc;
        doc.SetKsvType(type);
        frmPageProperty dlg;
        dlg.LoadFrom(doc);
        QStringList keys;
        // Tabs are identified by objectName, so the check does not depend on their captions.
        for (int i = 0; i < dlg.tabs()->count(); ++i) keys << dlg.tabs()->widget(i)->objectName();
        EXPECT_EQ(keys, type == 2 ? (QStringList{"PAGE_LOAD", "COUNTER"}) : (QStringList{"PAGE_LOAD", "IO", "COUNTER"}));
    }
}
