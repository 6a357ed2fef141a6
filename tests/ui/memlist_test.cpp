// The memory list window and the memory dialogs, driven through their real widgets:
// choosing a memory per client keyword, picking an index, editing memories from the
// list, the leave rules of the counter fields, the LON definition file, the indirect
// reference dialog and the memory reference field's two buttons.
#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/EvzWriter.h"
#include "core/VzGlobals.h"
#include "ui/memory/frmCounterMemory.h"
#include "ui/memory/frmGetBlock.h"
#include "ui/memory/frmGrafMemory.h"
#include "ui/memory/frmMemList.h"
#include "ui/memory/frmTextMemory.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ucNumberCounter.h"

#include "UiTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Resets the shared Vz globals when it is destroyed. Because Fixture declares it first, it is
// destroyed last, after the document and the scripted ui, so nothing one case sets there reaches
// the next case.
struct GlobalsGuard {
    ~GlobalsGuard() { ResetVzGlobals(); }
};

// A document with a scripted ui and the given model code.
struct Fixture {
    GlobalsGuard guard;
    CVzDoc doc;
    ScriptedUi ui;
    // Model 4 is the default. The tests also pass 0, 1, 2 and 5 to check behaviour that depends on
    // the model code. The document's messages go to the scripted ui, and the tests compare its
    // messages list against the exact texts they expect.
    explicit Fixture(short model = 4) {
        doc.SetUi(&ui);
        doc.SetKsvType(model);
    }
};

// Drives the next modal dialog once the caller's exec() is running.
void whenModal(std::function<void(QWidget*)> drive) {
    // A zero-delay single shot only runs once an event loop is spinning, which here is the
    // caller's modal exec(). So whenModal must be queued before the call that opens the dialog. A
    // dialog opened from inside a drive callback is handled the same way, by calling whenModal
    // before the click that opens it. The ASSERT only returns from this lambda.
    QTimer::singleShot(0, [drive] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        drive(w);
    });
}

// Looks a widget up by its object name. It uses EXPECT rather than ASSERT so that a missing name
// is reported and null is returned to the caller.
template <typename T> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// All list clicks land at x 60, inside the painted rows, so only the y coordinate decides which
// row is hit.
void clickListAt(frmMemList& list, int y) { QTest::mouseClick(list.listWidget(), Qt::LeftButton, {}, QPoint(60, y)); }
// Rows are 20 pixels tall and this clicks the middle of one. For example, row 7 is clicked at y
// 150.
void clickRow(frmMemList& list, int row) { clickListAt(list, row * 20 + 10); }

using uitest::projectBytes;
// A short alias used by every test that types into a field and then leaves it.
const auto retype = uitest::typeText;

// Grabs the 560 by 20 pixel strip that one row is painted in. For example, row 44 covers y 880 to
// 899.
QImage rowImage(frmMemList& list, int row) { return list.listWidget()->grab(QRect(0, row * 20, 560, 20)).toImage(); }

} // namespace

// ------------------------------------------------------------------ memory list window

TEST(MemList, ClientKeywordsChooseTheKindsAndTheStart) {
    // Each case gives a client keyword, the memory type and index passed in, which of the kind
    // buttons 1 to 4 (counter, text, graph, buffer) should be enabled, and the kind and index the
    // dialog should start on. "BUFF+COUNTER" with index 501 moves to the buffer kind, while index
    // -1 stays on counters with nothing selected. "COUNTER" given type 2 falls back to kind 1 with
    // no selection.
    const struct {
        const char* client;
        int memType, memIndex;
        bool counter, text, graf, buffer;  // kinds enabled
        int kind, selected;
    } cases[] = {
        {"COUNTER", 1, 12, true, false, false, false, 1, 12},
        {"TEXT", 2, 7, false, true, false, false, 2, 7},
        {"GRAF", 3, 19, false, false, true, false, 3, 19},
        {"BUFF", 4, 402, false, false, false, true, 4, 402},
        {"BUFF+COUNTER", 1, 501, true, false, false, true, 4, 501},
        {"BUFF+COUNTER", 1, -1, true, false, false, true, 1, -1},
        {"SW", 2, 3, true, true, false, false, 2, 3},
        {"SW", 1, 255, true, true, false, false, 1, 255},
        {"COUNTER", 2, 3, true, false, false, false, 1, -1},  // a kind it cannot take
    };
    // A fresh document and dialog for each case, so one keyword's setup cannot affect the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + std::to_string(c.memIndex));
        Fixture f;
        frmMemList dlg(f.doc, frmMemList::ChoiceMode);
        dlg.Prepare(QString::fromUtf8(c.client), c.memType, c.memIndex);
        EXPECT_EQ(dlg.kindButton(1)->isEnabled(), c.counter);
        EXPECT_EQ(dlg.kindButton(2)->isEnabled(), c.text);
        EXPECT_EQ(dlg.kindButton(3)->isEnabled(), c.graf);
        EXPECT_EQ(dlg.kindButton(4)->isEnabled(), c.buffer);
        EXPECT_EQ(dlg.kind(), c.kind);
        EXPECT_TRUE(dlg.kindButton(c.kind)->isChecked());
        EXPECT_EQ(dlg.selectedIndex(), c.selected);
        // A buffer position is shown by its checked code button, so it is only checked when the
        // buffer kind starts with a real index.
        if (c.kind == 4 && c.selected > 0) {
            EXPECT_TRUE(dlg.bufferButton(c.selected)->isChecked());
        }
    }
}

TEST(MemList, ChoosingReturnsADirectReferenceOfTheKindShown) {
    Fixture f;
    // A text memory picked from the list, after switching kinds.
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmMemList*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("メモリ管理"));
        EXPECT_TRUE(dlg->cmdSelect()->isVisible());
        click(dlg->kindButton(2));
        clickRow(*dlg, 7);
        click(dlg->cmdSelect());
    });
    // The in-out values start away from what the dialog returns, so the test can see them
    // overwritten. For example, isRef starts true and must come back false for a direct reference.
    int type = 1, index = 4, refIndex = 9, refOffset = 9;
    bool isRef = true;
    ASSERT_TRUE(frmMemList::showform(f.doc, QStringLiteral("SW"), type, index, isRef, refIndex, refOffset));
    EXPECT_EQ(type, 2);
    EXPECT_EQ(index, 7);
    EXPECT_FALSE(isRef);

    // A buffer position among the twelve codes.
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmMemList*>(w);
        ASSERT_NE(dlg, nullptr);
        click(dlg->kindButton(4));
        dlg->bufferButton(402)->click();
        click(dlg->cmdSelect());
    });
    // Starts from a counter at index 3. Picking buffer code 402 must change the type to 4 as well
    // as the index.
    type = 1;
    index = 3;
    ASSERT_TRUE(frmMemList::showform(f.doc, QStringLiteral("BUFF+COUNTER"), type, index, isRef, refIndex, refOffset));
    EXPECT_EQ(type, 4);
    EXPECT_EQ(index, 402);

    // Closing returns nothing and leaves the parts alone.
    whenModal([](QWidget* w) { click(qobject_cast<frmMemList*>(w)->cmdClose()); });
    // Closing returns false, and type and index keep 4 and 402 from the previous choice.
    EXPECT_FALSE(frmMemList::showform(f.doc, QStringLiteral("COUNTER"), type, index, isRef, refIndex, refOffset));
    EXPECT_EQ(type, 4);
    EXPECT_EQ(index, 402);
}

// In list mode the buffer kind and the Select button are hidden. Row n is hit from y 20n-2 to y
// 20n+17, so y 17 is still row 0 and y 18 is already row 1. The last case lands on row 255.
TEST(MemList, ClicksHitRowsFromTwoPixelsAboveAndKeysMoveTheSelection) {
    Fixture f;
    frmMemList dlg(f.doc, frmMemList::ListMode);
    dlg.show();
    EXPECT_FALSE(dlg.kindButton(4)->isVisible());
    EXPECT_FALSE(dlg.cmdSelect()->isVisible());
    const struct {
        int y, row;
    } clicks[] = {{0, 0}, {17, 0}, {18, 1}, {37, 1}, {38, 2}, {255 * 20 + 17, 255}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.y);
        clickListAt(dlg, c.y);
        EXPECT_EQ(dlg.selectedIndex(), c.row);
    }
    // From row 3, two Downs and one Up leave row 4. Forty more Downs reach row 44, which is far
    // below the first visible page.
    clickRow(dlg, 3);
    QTest::keyClick(dlg.listWidget(), Qt::Key_Down);
    QTest::keyClick(dlg.listWidget(), Qt::Key_Down);
    QTest::keyClick(dlg.listWidget(), Qt::Key_Up);
    EXPECT_EQ(dlg.selectedIndex(), 4);
    // Rows beyond the window scroll into view.
    for (int i = 0; i < 40; ++i) QTest::keyClick(dlg.listWidget(), Qt::Key_Down);
    EXPECT_EQ(dlg.selectedIndex(), 44);
    // The scroll position must keep row 44, which covers y 880 to 899, entirely inside the
    // viewport.
    const int top = dlg.scrollArea()->verticalScrollBar()->value();
    EXPECT_LE(top, 44 * 20);
    EXPECT_GE(top + dlg.scrollArea()->viewport()->height(), 45 * 20);
    // The selected row is painted black.
    EXPECT_EQ(rowImage(dlg, 44).pixel(1, 10), qRgb(0, 0, 0));
    EXPECT_EQ(rowImage(dlg, 43).pixel(1, 10), qRgb(255, 255, 255));

    // Graph memories end at MG19.
    click(dlg.kindButton(3));
    clickRow(dlg, 19);
    QTest::keyClick(dlg.listWidget(), Qt::Key_Down);
    EXPECT_EQ(dlg.selectedIndex(), 19);
}

// GetIndex locks the kind to the one it is given, so all four kind buttons are disabled and the
// list shows kind 2.
TEST(MemList, GetIndexPicksANumberOfOneKind) {
    Fixture f;
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmMemList*>(w);
        ASSERT_NE(dlg, nullptr);
        for (int k = 1; k <= 4; ++k) EXPECT_FALSE(dlg->kindButton(k)->isEnabled());
        EXPECT_EQ(dlg->kind(), 2);
        clickRow(*dlg, 12);
        click(dlg->cmdSelect());
    });
    // Select returns the clicked row (12) and Close returns -1, whatever kind was asked for.
    EXPECT_EQ(frmMemList::GetIndex(f.doc, 2), 12);
    whenModal([](QWidget* w) { click(qobject_cast<frmMemList*>(w)->cmdClose()); });
    EXPECT_EQ(frmMemList::GetIndex(f.doc, 1), -1);
}

// Row 5 is captured while unselected, so the later comparison is between two unselected paintings
// and only the edited name can make them differ.
TEST(MemList, EditingACounterRepaintsTheRowAndMarksTheDocument) {
    Fixture f;
    frmMemList dlg(f.doc, frmMemList::ListMode);
    dlg.show();
    clickRow(dlg, 5);
    clickRow(dlg, 6);  // row 5 unselected: it is compared as painted black on white
    const QImage before = rowImage(dlg, 5);
    QSignalSpy changed(&f.doc, &CVzDoc::ObjectChanged);

    // The dialog opened for row 5 shows the number zero-padded as MS005. Option index 1 is stored
    // as isloop 1.
    whenModal([](QWidget* w) {
        auto* form = qobject_cast<frmCounterMemory*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->txtNo()->text(), QStringLiteral("MS005"));
        retype(form->txtName(), QStringLiteral("温度"));
        retype(form->txtUpper(), QStringLiteral("500"));
        form->cmbOption()->setCurrentIndex(1);
        click(form->cmdOK());
    });
    // Return on the selected row opens the same editor as the Edit button.
    clickRow(dlg, 5);
    QTest::keyClick(dlg.listWidget(), Qt::Key_Return);
    const CVzCounterMemory& m = *f.doc.vzCounterMEM.GetItem(5);
    EXPECT_EQ(m.Name(), QStringLiteral("温度"));
    EXPECT_EQ(m.UpperLimit(), 500);
    EXPECT_EQ(m.isloop(), 1);
    // A single OK that changes the memory emits ObjectChanged exactly once and sets the document's
    // changed flag.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(f.doc.IsChanged());
    clickRow(dlg, 6);
    EXPECT_NE(rowImage(dlg, 5), before);

    // OK without a change tells nobody.
    f.doc.SetIsChanged(false);
    whenModal([](QWidget* w) { click(qobject_cast<frmCounterMemory*>(w)->cmdOK()); });
    click(dlg.cmdEdit());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(f.doc.IsChanged());
}

// Starts from a document whose changed flag is false, then keeps a serialized copy so any change
// made by a cancelled dialog shows up as a byte difference.
TEST(MemList, CancelAndEscapeChangeNothingInAnyMemoryDialog) {
    Fixture f;
    f.doc.vzCounterMEM.GetItem(2)->setName(QStringLiteral("既存"));
    f.doc.SetIsChanged(false);
    const QByteArray original = projectBytes(f.doc);
    frmMemList dlg(f.doc, frmMemList::ListMode);
    dlg.show();
    QSignalSpy changed(&f.doc, &CVzDoc::ObjectChanged);
    // Counter, text and graph editors are each dismissed once with Cancel and once with Escape.
    // The trace value shows which, for example 21 means text with Escape.
    for (int kind : {1, 2, 3}) {
        for (bool escape : {false, true}) {
            SCOPED_TRACE(kind * 10 + escape);
            click(dlg.kindButton(kind));
            whenModal([escape](QWidget* w) {
                auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtName"));
                ASSERT_NE(name, nullptr);
                retype(name, QStringLiteral("変更"));
                // The value field is typed into only when the dialog has one.
                if (auto* value = w->findChild<QLineEdit*>(QStringLiteral("txtValue")))
                    retype(value, QStringLiteral("12"));
                if (escape)
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    click(w->findChild<QPushButton*>(QStringLiteral("cmdCancel")));
            });
            // A double click on row 2 (y 50) opens the editor for memory 2 of the current kind.
            QTest::mouseDClick(dlg.listWidget(), Qt::LeftButton, {}, QPoint(60, 2 * 20 + 10));
        }
    }
    EXPECT_EQ(projectBytes(f.doc), original);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(f.doc.IsChanged());
}

// ------------------------------------------------------------------ memory dialogs

TEST(CounterMemoryDialog, LeavingAFieldPutsItBackInsideTheModelsRange) {
    // Each case types into one field of memory 0's dialog and checks what is shown after leaving
    // it. Model 4 keeps values between -999999999 and 999999999, and model 1 keeps them between 0
    // and 65535. Text that is empty or not a number becomes the bound of that field, or 0 for the
    // value. 12.6 rounds to 13, and full-width digits are read as digits.
    const struct {
        short model;
        const char* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {4, "txtLower", "abc", "-999999999"},   {4, "txtLower", "-999999999", "-999999999"},
        {4, "txtLower", "-5", "-5"},            {4, "txtUpper", "1000000000", "999999999"},
        {4, "txtUpper", "", "999999999"},       {4, "txtUpper", "-12", "-12"},
        {4, "txtValue", "", "0"},               {4, "txtValue", "-1000000000", "-999999999"},
        {4, "txtValue", "12.6", "13"},          {2, "txtValue", "２０", "20"},
        {1, "txtLower", "-5", "0"},             {1, "txtLower", "7", "7"},
        {1, "txtUpper", "65535", "65535"},      {1, "txtUpper", "70000", "65535"},
        {1, "txtValue", "70000", "65535"},      {1, "txtValue", "-3", "0"},
        {1, "txtValue", "x", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed + " model " + std::to_string(c.model));
        Fixture f(c.model);
        // Memory 0, outside the LON mode.
        frmCounterMemory form(f.doc, 0, false);
        auto* field = child<QLineEdit>(&form, c.field);
        retype(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    }
}

TEST(CounterMemoryDialog, OutputAndOptionChoicesFollowTheModel) {
    // Each case gives the model and the LON flag, then whether the output port and option combo
    // boxes are enabled and how many entries each holds. Model 2 has three options, and its ports
    // are disabled with one entry unless in the LON mode, which offers 257. Model 0 disables both.
    const struct {
        short model;
        bool lon;
        bool portEnabled;
        int ports;
        bool optionEnabled;
        int options;
    } cases[] = {
        {1, false, true, 3, false, 2}, {4, false, true, 3, true, 2}, {5, true, true, 3, true, 2},
        {2, false, false, 1, true, 3}, {2, true, true, 257, true, 3}, {0, false, false, 1, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model * 10 + c.lon);
        Fixture f(c.model);
        frmCounterMemory form(f.doc, 0, c.lon);
        EXPECT_EQ(form.cmbPort()->isEnabled(), c.portEnabled);
        EXPECT_EQ(form.cmbPort()->count(), c.ports);
        EXPECT_EQ(form.cmbOption()->isEnabled(), c.optionEnabled);
        EXPECT_EQ(form.cmbOption()->count(), c.options);
    }
    // A LON network number is stored as the port.
    Fixture f(2);
    frmCounterMemory form(f.doc, 9, true);
    form.cmbPort()->setCurrentText(QStringLiteral("12"));
    ASSERT_TRUE(form.Store());
    EXPECT_EQ(f.doc.vzCounterMEM.GetItem(9)->SendToPort(), QStringLiteral("12"));
}

// Memory 1 already has a name, so the test can see which name a refused Store leaves in the field.
TEST(MemoryDialogs, NamesLoseLineEndsRefuseCommasAndFallBackToTheDefault) {
    Fixture f;
    f.doc.vzCounterMEM.GetItem(1)->setName(QStringLiteral("旧"));
    {
        frmCounterMemory form(f.doc, 1, false);
        // A comma makes Store fail. It restores the stored name in the field and shows exactly one
        // message.
        form.txtName()->setText(QStringLiteral("a,b"));
        EXPECT_FALSE(form.Store());
        EXPECT_EQ(form.txtName()->text(), QStringLiteral("旧"));
        EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("名称にｶﾝﾏを含めることは出来ません")});
        // An empty counter name is stored as "-".
        form.txtName()->clear();
        ASSERT_TRUE(form.Store());
        EXPECT_EQ(f.doc.vzCounterMEM.GetItem(1)->Name(), QStringLiteral("-"));
    }
    {
        frmTextMemory form(f.doc, 1);
        // Line breaks are dropped from a text memory's name, and an empty text memory name stays
        // empty.
        form.txtName()->setText(QStringLiteral("行1\n行2"));
        ASSERT_TRUE(form.Store());
        EXPECT_EQ(f.doc.vzTextMEM.GetItem(1)->Name(), QStringLiteral("行1行2"));
        form.txtName()->clear();
        ASSERT_TRUE(form.Store());
        EXPECT_EQ(f.doc.vzTextMEM.GetItem(1)->Name(), QString());
    }
    {
        f.ui.messages.clear();
        // The graph dialog's title is the counter dialog's text, and its number has two digits,
        // unlike the three-digit MS numbers.
        frmGrafMemory form(f.doc, 19);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("カウンターメモリの設定"));
        EXPECT_EQ(form.txtNo()->text(), QStringLiteral("MG19"));
        // The graph dialog rejects the comma when the field is left, clearing it and showing one
        // message.
        retype(form.txtName(), QStringLiteral("x,y"));
        EXPECT_EQ(form.txtName()->text(), QString());
        EXPECT_EQ(f.ui.messages.size(), 1);
    }
}

TEST(TextMemoryDialog, InitialTextMustFitItsLengthAndFortyBytes) {
    const QString wide20(20, QChar(0x3042));  // 40 bytes in CP932
    // Each case gives the model, the length set in the length field, the initial value and whether
    // Store accepts it. The value must fit both the length and 40 CP932 bytes, so twenty wide
    // characters pass at length 40 but one more ASCII letter fails. In model 1 forty-one ASCII
    // letters are refused.
    const struct {
        short model;
        int length;
        QString value;
        bool ok;
    } cases[] = {
        {4, 5, QStringLiteral("abcde"), true}, {4, 5, QStringLiteral("abcdef"), false},
        {4, 40, wide20, true},                 {4, 40, wide20 + QStringLiteral("a"), false},
        {1, 40, QString(41, QLatin1Char('a')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        Fixture f(c.model);
        frmTextMemory form(f.doc, 3);
        // The length field exists on every form but is shown only for model 4.
        EXPECT_EQ(form.txtLength()->isVisibleTo(&form), c.model == 4);
        form.txtLength()->setCount(c.length);
        form.txtValue()->setText(c.value);
        EXPECT_EQ(form.Store(), c.ok);
        // A refused Store leaves the memory's value empty and shows exactly one message.
        EXPECT_EQ(f.doc.vzTextMEM.GetItem(3)->Value(), c.ok ? c.value : QString());
        EXPECT_EQ(f.ui.messages,
                  c.ok ? QStringList() : QStringList{QStringLiteral("文字数は半角40文字以下としてください")});
    }
}

// ------------------------------------------------------------------ LON setting mode

TEST(MemListLon, DefinitionFileLocksMemoriesAndIsWrittenBack) {
    // Model 2. The definition file holds one good CRLF line in CP932 (index, quoted port, quoted
    // name, then numbers) and one line that cannot be read.
    Fixture f(2);
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("lon.CSV"));
    {
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Cp932::Encode(QStringLiteral("5,\"12\",\"温度\",1000,0\r\nこわれた行\r\n")));
    }
    // The LON mode shows the menu bar and hides Select and every kind button.
    frmMemList dlg(f.doc, frmMemList::LonMode);
    dlg.show();
    EXPECT_TRUE(dlg.menuBar()->isVisible());
    EXPECT_FALSE(dlg.cmdSelect()->isVisible());
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(dlg.kindButton(k)->isVisible());

    // Read through the menu and its file dialog.
    whenModal([in](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr);
        EXPECT_TRUE(fd->nameFilters().contains(QStringLiteral("データファイル (*.CSV)")));
        fd->selectFile(in);
        static_cast<QDialog*>(fd)->accept();
    });
    dlg.mnuLoad()->trigger();
    // Loading sets memory 5's status to 1, takes its name from the file and marks the document
    // changed.
    EXPECT_EQ(f.doc.vzCounterMEM.Status(5), 1);
    EXPECT_EQ(f.doc.vzCounterMEM.GetItem(5)->Name(), QStringLiteral("温度"));
    EXPECT_TRUE(f.doc.IsChanged());
    // The bad line is skipped with one message that names the file.
    ASSERT_EQ(f.ui.messages.size(), 1);  // the skipped line
    EXPECT_TRUE(f.ui.messages[0].contains(QStringLiteral("lon.CSV")));

    // Outside the LON mode the shared memory is locked.
    {
        // The same memory opened outside the LON mode shows the lock label and disables its
        // fields, while a LON-mode form leaves them editable.
        frmCounterMemory form(f.doc, 5, false);
        EXPECT_TRUE(form.lblLock()->isVisibleTo(&form));
        EXPECT_EQ(form.lblLock()->text(), QStringLiteral("このメモリはLon共有メモリです。設定を変更することは出来ません"));
        EXPECT_FALSE(form.txtName()->isEnabled());
        EXPECT_FALSE(form.txtUpper()->isEnabled());
        frmCounterMemory lonForm(f.doc, 5, true);
        EXPECT_FALSE(lonForm.lblLock()->isVisibleTo(&lonForm));
        EXPECT_TRUE(lonForm.txtName()->isEnabled());
    }

    // A memory visited in the LON mode becomes shared, even when cancelled.
    whenModal([](QWidget* w) { click(qobject_cast<frmCounterMemory*>(w)->cmdCancel()); });
    clickRow(dlg, 7);
    click(dlg.cmdEdit());
    EXPECT_EQ(f.doc.vzCounterMEM.Status(7), 1);

    // The saved file lists memories 5 and 7 in index order. Memory 7 is written with its stored
    // values: an empty port, the name "-" and 65535.
    const QString out = dir.filePath(QStringLiteral("out.CSV"));
    ASSERT_TRUE(dlg.SaveLonFile(out));
    QFile saved(out);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(),
              Cp932::Encode(QStringLiteral("5,\"12\",\"温度\",1000,0\r\n7,\"\",\"-\",65535,0\r\n")));

    // A missing file returns false with one message that names it.
    f.ui.messages.clear();
    EXPECT_FALSE(dlg.LoadLonFile(dir.filePath(QStringLiteral("none.CSV"))));
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_TRUE(f.ui.messages[0].contains(QStringLiteral("none.CSV")));
}

// ------------------------------------------------------------------ indirect reference

TEST(GetBlock, RefusesAMissingIndexOrOffsetAndOffsetsAbove256) {
    // Memory kind 1. Prepare with index -1 leaves the offset field empty, and Check refuses the
    // missing index. After Prepare(4, 0) the index shows as MS004.
    Fixture f;
    frmGetBlock form(f.doc, 1);
    form.Prepare(-1, 0);
    EXPECT_EQ(form.txtOffset()->text(), QString());
    EXPECT_FALSE(form.Check());
    form.Prepare(4, 0);
    EXPECT_EQ(form.txtIndex()->text(), QStringLiteral("MS004"));
    // Text that is not a number is cleared when the field is left, so Check asks for an offset.
    // 257 is refused as an input error and 256 is accepted. The three messages must arrive in that
    // order.
    retype(form.txtOffset(), QStringLiteral("abc"));
    EXPECT_EQ(form.txtOffset()->text(), QString());
    EXPECT_FALSE(form.Check());
    retype(form.txtOffset(), QStringLiteral("257"));
    EXPECT_FALSE(form.Check());
    retype(form.txtOffset(), QStringLiteral("256"));
    EXPECT_TRUE(form.Check());
    EXPECT_EQ(f.ui.messages, (QStringList{QStringLiteral("ｲﾝﾃﾞｯｸｽを指定してください"),
                                          QStringLiteral("ｵﾌｾｯﾄを指定してください"),
                                          QStringLiteral("入力に誤りがあります")}));
}

TEST(GetBlock, IndexAndOffsetAreChosenFromTheListsAndCancelKeepsTheValues) {
    Fixture f;
    // The index button opens the memory list on counters. The offset button opens it on kind 2,
    // which is the kind passed to OpenForm, and the clicked row number becomes the offset. Each
    // inner whenModal is queued before the click whose exec() it drives.
    whenModal([](QWidget* w) {
        auto* form = qobject_cast<frmGetBlock*>(w);
        ASSERT_NE(form, nullptr);
        whenModal([](QWidget* list) {
            auto* dlg = qobject_cast<frmMemList*>(list);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->kind(), 1);
            clickRow(*dlg, 9);
            click(dlg->cmdSelect());
        });
        click(form->cmdIndex());
        EXPECT_EQ(form->txtIndex()->text(), QStringLiteral("MS009"));
        whenModal([](QWidget* list) {
            auto* dlg = qobject_cast<frmMemList*>(list);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->kind(), 2);  // the offset counts memories of the reference's kind
            clickRow(*dlg, 4);
            click(dlg->cmdSelect());
        });
        click(form->cmdOffset());
        EXPECT_EQ(form->txtOffset()->text(), QStringLiteral("4"));
        click(form->cmdOK());
    });
    // OK writes the chosen index and offset back through the references.
    int refIndex = -1, offset = 0;
    ASSERT_TRUE(frmGetBlock::OpenForm(f.doc, 2, refIndex, offset));
    EXPECT_EQ(refIndex, 9);
    EXPECT_EQ(offset, 4);

    // The second opening starts from the stored MS009. Cancel returns false and leaves 9 and 4 in
    // place even though 77 was typed.
    whenModal([](QWidget* w) {
        auto* form = qobject_cast<frmGetBlock*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->txtIndex()->text(), QStringLiteral("MS009"));
        retype(form->txtOffset(), QStringLiteral("77"));
        click(form->cmdCancel());
    });
    EXPECT_FALSE(frmGetBlock::OpenForm(f.doc, 2, refIndex, offset));
    EXPECT_EQ(refIndex, 9);
    EXPECT_EQ(offset, 4);
}

// ------------------------------------------------------------------ the reference field

TEST(MemRefFieldButtons, SelectChoosesFromTheMemoryList) {
    // A counter field set by setReference(1, 2) opens the list already selected on index 2.
    Fixture f;
    ucMemRefField field;
    field.setDoc(&f.doc);
    field.setMemType(1);
    field.setReference(1, 2);
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmMemList*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->selectedIndex(), 2);
        clickRow(*dlg, 6);
        click(dlg->cmdSelect());
    });
    // Choosing row 6 gives the field the direct text MS006, index 6, and clears the indirect flag.
    click(field.selectButton());
    EXPECT_EQ(field.field()->text(), QStringLiteral("MS006"));
    EXPECT_EQ(field.memIndex(), 6);
    EXPECT_FALSE(field.isRef());
}

// Indirect on a text memory field takes the counter index from the list (row 10) and the typed
// offset (3). The field then shows MT(MS010+3) and becomes a reference.
TEST(MemRefFieldButtons, IndirectBuildsTheReferenceFromTheIndirectDialog) {
    Fixture f;
    ucMemRefField field;
    field.setDoc(&f.doc);
    field.setMemType(2);
    whenModal([](QWidget* w) {
        auto* form = qobject_cast<frmGetBlock*>(w);
        ASSERT_NE(form, nullptr);
        whenModal([](QWidget* list) {
            auto* dlg = qobject_cast<frmMemList*>(list);
            ASSERT_NE(dlg, nullptr);
            clickRow(*dlg, 10);
            click(dlg->cmdSelect());
        });
        click(form->cmdIndex());
        retype(form->txtOffset(), QStringLiteral("3"));
        click(form->cmdOK());
    });
    click(field.indirectButton());
    EXPECT_EQ(field.field()->text(), QStringLiteral("MT(MS010+3)"));
    EXPECT_TRUE(field.isRef());
}
