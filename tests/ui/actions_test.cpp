/*
 * Drives the memory-action dialogs with simulated keys and clicks, then checks the CVzMemAction
 * each one registers and the script line it produces. Project builds a CVzDoc whose ScriptedUi
 * records every message, so each test can compare the exact messages raised. typeInto,
 * chooseOperation and clickRegister stand in for the user. The table and round-trip tests run once
 * for model type 4 and once for type 2. The choice tests queue whenModal handlers before calling
 * NewAction or EditAction, because each modal dialog blocks until one of those handlers closes it.
 */
#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"
#include "memory/CVzMemAction.h"
#include "ui/memory/frmActionBase.h"
#include "ui/memory/frmCounterAction.h"
#include "ui/memory/frmIOAction.h"
#include "ui/memory/frmPageAction.h"
#include "ui/memory/frmSelectAction.h"
#include "ui/memory/frmTextAction.h"
#include "ui/memory/ucMemRefField.h"

#include "UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

using Kind = frmSelectAction::ActionKind;

// A document of the model with pages 1 to lastPage and a scripted ui.
struct Project {
    CVzDoc doc;
    ScriptedUi ui;
    explicit Project(int ksvType, int lastPage = 3) {
        // The ui is attached first so that every message or question raised by a dialog built on
        // this document is recorded in ui.messages for the test to compare.
        doc.SetUi(&ui);
        doc.SetKsvType(short(ksvType));
        // Pages are set starting at 2. With the default lastPage of 3 that sets pages 2 and 3, and
        // with lastPage 1 the loop sets none.
        for (int n = 2; n <= lastPage; ++n) doc.SetPage(n, std::make_unique<CVzPageCollection>());
    }
};

// Types into a line edit as the user does (full-width text arrives as an input method
// puts it) and leaves it with Enter.
void typeInto(QLineEdit* field, const QString& text) {
    // Select-all followed by Backspace empties the field, so the new text replaces the old value
    // instead of being appended to it.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // Any character at or above 0x80 makes the whole text go through insert() as a single commit.
    // Pure ASCII text is sent key by key instead.
    bool ascii = true;
    for (QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
    // Return ends the edit, which is what makes the dialog check and reformat the field. For
    // example, "ms5" is shown as "MS005" afterwards.
    QTest::keyClick(field, Qt::Key_Return);
}

// Chooses the operation in the list with the keyboard.
void chooseOperation(frmActionBase& d, const QString& name) {
    // indexOf gives -1 for an unknown name. The ASSERT then ends only this helper, not the calling
    // test, though the failure is still recorded.
    const int index = int(d.OperationNames().indexOf(name));
    ASSERT_GE(index, 0) << name.toStdString();
    // Home then Down index times lands on the entry only if the combo lists its items in the same
    // order as OperationNames. The check that follows fails otherwise.
    QTest::keyClick(d.cmbAction(), Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(d.cmbAction(), Qt::Key_Down);
    ASSERT_EQ(d.cmbAction()->currentText(), name);
}

// Pressing OK is what validates the operands. The dialog is accepted only when every check passes.
void clickRegister(frmActionBase& d) { QTest::mouseClick(d.cmdOK(), Qt::LeftButton); }

using uitest::whenModal;

struct Built {
    bool onlyKsv850;  // the kind is not offered on the KSV740
    Kind kind;
    const char* operation;
    const char* dest;     // typed destination ("" for none)
    const char* value;    // typed constant
    const char* value2;
    const char* src;      // typed source memory
    // Bit n set means chkBit(n) is toggled once with Space. For example, 0x81 toggles boxes 0 and
    // 7.
    int bits;             // checked bit boxes
    // expected
    int memType, destType, destIndex, opcode, srcType;
    const char* storedValue;
    const char* storedValue2;
    int srcIndex;
    const char* script;  // ScriptLine(3)
};

} // namespace

// Every kind of action built through its dialog, for both model families: the fields of
// the action and the line it gives the script.
TEST(ActionDialogs, EachKindBuildsTheActionItsOperationDescribes) {
    // Example with the first row: "ms3" and the full-width "１２" are stored as DestMemIndex 3 and
    // Value "12", giving "MA,MS003,+,12,12". In the IO bit rows, checking 0x81 to clear bits
    // stores "&h7E" and writes 126, while checking 0x06 to set bits stores "&h06" and writes 6.
    // ScriptLine(3) makes "current page" write 3 and "next page" write 4.
    const Built cases[] = {
        {false, Kind::KindCounter, "数値をﾒﾓﾘに加算", "ms3", "１２", "", "", 0, 1, 1, 3, 1, 5, "12", "", -1,
         "MA,MS003,+,12,12"},
        {false, Kind::KindCounter, "ﾒﾓﾘに数値減算。時間により減算値変動", "MS255", "1", "5", "", 0, 1, 1, 255, 6, 5, "1", "5",
         -1, "MA,MS255,-,1,5"},
        {false, Kind::KindCounter, "ﾒﾓﾘ値を別のﾒﾓﾘにｺﾋﾟｰ", "ms(ms007+2)", "", "", "ms10", 0, 1, 1, 0, 0, 1, "", "", 10,
         "MA,MS(MS007+2),=,MS010"},
        {false, Kind::KindCounter, "ﾒﾓﾘ値の桁下", "ms0", "", "", "", 0, 1, 1, 0, 4, 0, "", "", -1, "MA,MS000,#,"},
        {false, Kind::KindCounter, "現在のﾍﾟｰｼﾞ番号をメモリに代入", "ms1", "", "", "", 0, 1, 1, 1, 0, 2, "", "", -1,
         "MA,MS001,=,3"},
        {false, Kind::KindCounter, "ﾒﾓﾘ値と数値の掛算", "ms2", "3", "", "", 0, 1, 1, 2, 10, 5, "3", "", -1, "MA,MS002,*,3"},
        {false, Kind::KindText, "文字列をﾒﾓﾘに追加", "mt4", "ABC", "", "", 0, 2, 1, 4, 3, 5, "ABC", "", -1,
         "MA,MT004,&,'ABC"},
        {false, Kind::KindText, "ﾒﾓﾘの値を別のﾒﾓﾘにｺﾋﾟｰ", "mt1", "", "", "mt(ms003+1)", 0, 2, 1, 1, 0, 1, "", "", 0,
         "MA,MT001,=,MT(MS003+1)"},
        {false, Kind::KindBuffer, "数値をﾒﾓﾘに代入", "mb1s", "7", "", "", 0, 4, 1, 401, 0, 5, "7", "", -1, "MA,MB1S,=,'7"},
        {false, Kind::KindBuffer, "ﾒﾓﾘ値を別のﾒﾓﾘにｺﾋﾟｰ", "mb0", "", "", "ms5", 0, 4, 1, 300, 0, 1, "", "", 5,
         "MA,MB0,=,MS005"},
        {false, Kind::KindPage, "指定のﾍﾟｰｼﾞへｼﾞｬﾝﾌﾟ", "", "３", "", "", 0, 1, 2, -1, 0, 5, "3", "", -1, "MA,Page,=,3"},
        {false, Kind::KindPage, "次のﾍﾟｰｼﾞへ移動", "", "", "", "", 0, 1, 2, -1, 1, 5, "1", "", -1, "MA,Page,=,4"},
        {false, Kind::KindPage, "ﾒﾓﾘの値のﾍﾟｰｼﾞへｼﾞｬﾝﾌﾟ", "", "", "", "ms9", 0, 1, 2, -1, 0, 1, "", "", 9,
         "MA,Page,=,MS009"},
        {true, Kind::KindCom, "文字列を通信ﾎﾟｰﾄへ出力", "", "HELLO", "", "", 0, 2, 4, -1, 0, 5, "HELLO", "", -1,
         "MA,COM,=,'HELLO"},
        {true, Kind::KindCom, "ｶｳﾝﾀﾒﾓﾘの値を通信ﾎﾟｰﾄへ出力", "", "", "", "ms2", 0, 1, 4, -1, 0, 1, "", "", 2,
         "MA,COM,=,MS002"},
        {true, Kind::KindIo, "数値をIOに出力", "", "&hF0", "", "", 0, 1, 3, -1, 0, 5, "&hF0", "", -1, "MA,IO,=,240"},
        {true, Kind::KindIo, "IOの状態とｶｳﾝﾀﾒﾓﾘの排他的論理和出力", "", "", "", "ms8", 0, 1, 3, -1, 9, 1, "", "", 8,
         "MA,IO,X,MS008"},
        {true, Kind::KindIo, "任意のﾋﾞｯﾄを0(Low)にする", "", "", "", "", 0x81, 1, 3, -1, 7, 5, "&h7E", "BIT", -1,
         "MA,IO,A,126"},
        {true, Kind::KindIo, "任意のﾋﾞｯﾄを1(Hight)にする", "", "", "", "", 0x06, 1, 3, -1, 8, 5, "&h06", "BIT", -1,
         "MA,IO,O,6"},
    };
    // Rows flagged onlyKsv850 are skipped for type 2, because that model does not offer those
    // kinds.
    for (int ksv : {4, 2}) {
        for (const Built& c : cases) {
            if (c.onlyKsv850 && ksv == 2) continue;
            SCOPED_TRACE(std::to_string(ksv) + " " + c.operation);
            // A fresh Project per row keeps messages from one row out of the next row's check.
            Project p(ksv);
            auto d = frmSelectAction::CreateDialog(c.kind, p.doc);
            // An empty action with mode 0 opens the dialog as if for a new action.
            d->LoadFrom(CVzMemAction{}, 0);
            // The dialog is shown because Qt reports children of a hidden window as not visible,
            // and later tests rely on field visibility.
            d->show();
            chooseOperation(*d, QString::fromUtf8(c.operation));
            // An empty expected string skips the field. Only the first character is tested.
            if (*c.dest) typeInto(d->ucDest()->field(), QString::fromUtf8(c.dest));
            if (*c.value) typeInto(d->txtValue(), QString::fromUtf8(c.value));
            if (*c.value2) typeInto(d->txtValue2(), QString::fromUtf8(c.value2));
            if (*c.src) typeInto(d->ucSrc()->field(), QString::fromUtf8(c.src));
            for (int bit = 0; bit < 8; ++bit)
                if (c.bits >> bit & 1) QTest::keyClick(d->chkBit(bit), Qt::Key_Space);
            clickRegister(*d);
            // No message is allowed even on success, so an accepted dialog that still complained
            // fails here.
            EXPECT_EQ(p.ui.messages, QStringList());
            // ASSERT stops the row here, so Result() is never read from a refused dialog.
            ASSERT_EQ(d->result(), QDialog::Accepted);
            const CVzMemAction& a = d->Result();
            EXPECT_EQ(a.memType, c.memType);
            EXPECT_EQ(a.DestType, c.destType);
            EXPECT_EQ(a.DestMemIndex, c.destIndex);
            EXPECT_EQ(a.OPCODE, c.opcode);
            EXPECT_EQ(a.SrcType, c.srcType);
            EXPECT_EQ(a.Value, QString::fromUtf8(c.storedValue));
            EXPECT_EQ(a.Value2, QString::fromUtf8(c.storedValue2));
            EXPECT_EQ(a.SrcMemIndex, c.srcIndex);
            EXPECT_EQ(a.ScriptLine(3), QString::fromUtf8(c.script));
        }
    }
    // Typed references are shown in their written form.
    Project p(4);
    // Typed references are shown in their normalized form: "ms5" becomes "MS005" with index 5.
    frmCounterAction d(p.doc);
    d.LoadFrom(CVzMemAction{}, 0);
    typeInto(d.ucDest()->field(), QStringLiteral("ms5"));
    EXPECT_EQ(d.ucDest()->field()->text(), QStringLiteral("MS005"));
    EXPECT_EQ(d.ucDest()->memIndex(), 5);
}

// Every operation of every dialog, with valid input, registers an action the terminal
// has a command for, and reopening that action (mode 1) shows the same operation and
// registers the same action again.
TEST(ActionDialogs, EveryOperationRegistersAScriptableActionAndReopensAsItWas) {
    for (int ksv : {4, 2}) {
        // One Project serves every kind of a model, so all messages pile up and are checked only
        // once, after the loop.
        Project p(ksv);
        for (Kind kind : frmSelectAction::KindsFor(ksv)) {
            auto d = frmSelectAction::CreateDialog(kind, p.doc);
            const QStringList names = d->OperationNames();
            for (int i = 0; i < names.size(); ++i) {
                SCOPED_TRACE(std::to_string(ksv) + " " + names[i].toStdString());
                // Reloading with an empty action resets the dialog before each operation is tried.
                d->LoadFrom(CVzMemAction{}, 0);
                d->show();
                chooseOperation(*d, names[i]);
                // Only the operands the chosen operation shows are filled. The destination text
                // matches the kind: "mt7" for text, "mb2c" for buffer and "ms7" otherwise.
                if (d->ucDest()->isVisible())
                    typeInto(d->ucDest()->field(), kind == Kind::KindText     ? QStringLiteral("mt7")
                                                   : kind == Kind::KindBuffer ? QStringLiteral("mb2c")
                                                                              : QStringLiteral("ms7"));
                if (d->txtValue()->isVisible())
                    typeInto(d->txtValue(), kind == Kind::KindText || kind == Kind::KindCom ? QStringLiteral("Ab")
                                                                                           : QStringLiteral("2"));
                if (d->txtValue2()->isVisible()) typeInto(d->txtValue2(), QStringLiteral("9"));
                if (d->ucSrc()->isVisible()) {
                    // A read-only source field cannot be typed into, so the reference is set
                    // directly instead.
                    if (d->ucSrc()->field()->isReadOnly()) {
                        // Chosen, not typed: as "選択" would store it.
                        d->ucSrc()->setReference(1, 4);
                    } else {
                        // The source memory typed matches what the field accepts: "mt4" when
                        // acceptedType() is 2, "ms4" otherwise.
                        typeInto(d->ucSrc()->field(), d->ucSrc()->acceptedType() == 2 ? QStringLiteral("mt4")
                                                                                      : QStringLiteral("ms4"));
                    }
                }
                if (d->fraBits()->isVisible()) QTest::keyClick(d->chkBit(3), Qt::Key_Space);
                clickRegister(*d);
                ASSERT_EQ(d->result(), QDialog::Accepted);
                const CVzMemAction built = d->Result();
                // A non-empty ScriptLine(2) means the terminal has a command for this action.
                EXPECT_FALSE(built.ScriptLine(2).isEmpty());

                // The copy gets MemSelectMode 3 before reopening. The equality check at the end
                // then shows that re-registering keeps this field too.
                CVzMemAction reopened = built;
                reopened.MemSelectMode = 3;
                auto again = frmSelectAction::CreateDialog(kind, p.doc);
                // Mode 1 reopens the dialog for editing. OperationIndex must come back as the
                // index the action was built with.
                again->LoadFrom(reopened, 1);
                EXPECT_EQ(again->OperationIndex(), i);
                again->show();
                clickRegister(*again);
                ASSERT_EQ(again->result(), QDialog::Accepted);
                // The whole action is compared, so any field the dialog drops or changes on a
                // reload fails here.
                EXPECT_EQ(again->Result(), reopened);
            }
        }
        EXPECT_EQ(p.ui.messages, QStringList());
    }
}

TEST(ActionDialogs, ModelsOfferTheirActionTypesAndCounterOperations) {
    // The kind list is compared in order. Types 0, 1 and 3 show exactly these entries, and types 4
    // and 5 add the buffer entry.
    const QStringList full{QStringLiteral("カウンタメモリを変更"), QStringLiteral("テキストメモリを変更"),
                           QStringLiteral("ページジャンプ"), QStringLiteral("通信ポートへ値を出力"),
                           QStringLiteral("IOポートへ値を出力")};
    // Type 2 has the buffer entry but no communication or IO entries, matching the rows skipped in
    // the table test.
    const QStringList ksv740{QStringLiteral("カウンタメモリを変更"), QStringLiteral("テキストメモリを変更"),
                             QStringLiteral("ページジャンプ"), QStringLiteral("バッファメモリを操作")};
    const QStringList arithmetic{QStringLiteral("ﾒﾓﾘ値と数値の掛算"), QStringLiteral("ﾒﾓﾘ値と別のﾒﾓﾘ値の掛算"),
                                 QStringLiteral("ﾒﾓﾘ値を数値で割算"), QStringLiteral("ﾒﾓﾘ値を別のﾒﾓﾘ値で割算")};
    struct {
        int ksv;
        QStringList types;
        bool multiply;
    } const cases[] = {
        {0, full, false},
        {1, full, false},
        {2, ksv740, true},
        {3, full, false},
        {4, full + QStringList{QStringLiteral("バッファメモリを操作")}, true},
        {5, full + QStringList{QStringLiteral("バッファメモリを操作")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ksv);
        Project p(c.ksv);
        frmSelectAction choice(p.doc);
        QStringList shown;
        for (int i = 0; i < choice.lstActionType()->count(); ++i) shown << choice.lstActionType()->item(i)->text();
        EXPECT_EQ(shown, c.types);
        frmCounterAction counter(p.doc);
        const QStringList ops = counter.OperationNames();
        // Types 2, 4 and 5 offer 21 counter operations instead of 17. The four extra ones are
        // exactly the arithmetic list, checked one by one below.
        EXPECT_EQ(ops.size(), c.multiply ? 21 : 17);
        for (const QString& name : arithmetic) EXPECT_EQ(ops.contains(name), c.multiply) << name.toStdString();
    }
}

// Operand labels follow the operation; the I/O label shows one ampersand.
TEST(ActionDialogs, LabelsFollowTheOperation) {
    Project p(4);
    frmCounterAction counter(p.doc);
    counter.show();
    // Before any choice, the combo and the destination field show only placeholders.
    EXPECT_EQ(counter.cmbAction()->placeholderText(), QStringLiteral("操作内容を選択してください"));
    EXPECT_EQ(counter.ucDest()->field()->placeholderText(), QStringLiteral("操作ﾒﾓﾘ"));
    chooseOperation(counter, QStringLiteral("ﾒﾓﾘに数値加算。時間により加算値変動"));
    EXPECT_EQ(counter.lblValue()->text(), QStringLiteral("初期加算値"));
    EXPECT_EQ(counter.lblValue2()->text(), QStringLiteral("n秒経過後加算値"));
    EXPECT_FALSE(counter.ucSrc()->isVisible());
    chooseOperation(counter, QStringLiteral("ﾒﾓﾘとﾒﾓﾘの論理和"));
    EXPECT_EQ(counter.lblSrc()->text(), QStringLiteral("参照先ﾒﾓﾘ"));
    EXPECT_FALSE(counter.txtValue()->isVisible());
    EXPECT_EQ(counter.ucSrc()->client(), QStringLiteral("BUFF+COUNTER"));

    frmIOAction io(p.doc);
    io.show();
    chooseOperation(io, QStringLiteral("数値をIOに出力"));
    // QLabel shows "&&" as a single "&", so this checks that the label text was escaped.
    EXPECT_TRUE(io.lblValue()->text().contains(QStringLiteral("&&h")));
    chooseOperation(io, QStringLiteral("任意のﾋﾞｯﾄを0(Low)にする"));
    EXPECT_EQ(io.fraBits()->title(), QStringLiteral("0にするﾋﾞｯﾄを指定"));
    EXPECT_FALSE(io.txtValue()->isVisible());
}

// Invalid operands: what the field shows, what is said, and that nothing registers.
TEST(ActionDialogs, InvalidOperandsAreRefused) {
    const QString inputError = QStringLiteral("入力ｴﾗｰ");
    struct {
        Kind kind;
        int lastPage;
        const char* operation;
        const char* dest;
        const char* value;
        const char* shown;  // the value field after leaving it
        QStringList messages;
    } const cases[] = {
        {Kind::KindCounter, 3, "数値をﾒﾓﾘに代入", "ms1", "abc", "ｴﾗｰ!!", {inputError}},
        {Kind::KindCounter, 3, "数値をﾒﾓﾘに代入", "ms1", "1234567890", "ｴﾗｰ!!", {inputError}},
        {Kind::KindCounter, 3, "数値をﾒﾓﾘに代入", "ms1", "", "", {inputError}},
        {Kind::KindCounter, 3, "数値をﾒﾓﾘに代入", "", "5", "5", {inputError}},
        {Kind::KindCounter, 3, "数値をﾒﾓﾘに代入", "mt1", "5", "5", {QStringLiteral("入力に誤りがあります"), inputError}},
        {Kind::KindPage, 3, "指定のﾍﾟｰｼﾞへｼﾞｬﾝﾌﾟ", "", "256", "ｴﾗｰ!!", {QStringLiteral("ページは1～255までです"), inputError}},
        {Kind::KindPage, 3, "指定のﾍﾟｰｼﾞへｼﾞｬﾝﾌﾟ", "", "0", "ｴﾗｰ!!", {QStringLiteral("ページは1～255までです"), inputError}},
        {Kind::KindIo, 3, "数値をIOに出力", "", "256", "ｴﾗｰ!!", {QStringLiteral("0～255範囲で指定してください"), inputError}},
        {Kind::KindIo, 3, "IOの状態と値の論理和出力", "", "&h100", "ｴﾗｰ!!",
         {QStringLiteral("0～255範囲で指定してください"), inputError}},
        {Kind::KindText, 3, "文字列をﾒﾓﾘに代入", "mt1", "ああああああああああああああああああああア", "",
         {QStringLiteral("文字数は半角40文字以下としてください")}},
        {Kind::KindCom, 3, "文字列を通信ﾎﾟｰﾄへ出力", "", "0123456789012345678901234567890123456789X", "",
         {QStringLiteral("文字数は半角40文字以下としてください")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.value);
        Project p(4, c.lastPage);
        if (c.lastPage == 1) p.doc.SetPage(1, nullptr);  // no page at all: the range is still 1 to 1
        auto d = frmSelectAction::CreateDialog(c.kind, p.doc);
        d->LoadFrom(CVzMemAction{}, 0);
        d->show();
        chooseOperation(*d, QString::fromUtf8(c.operation));
        if (*c.dest) typeInto(d->ucDest()->field(), QString::fromUtf8(c.dest));
        if (*c.value) typeInto(d->txtValue(), QString::fromUtf8(c.value));
        // The field is checked only for rows that give an expected shown value.
        if (*c.shown) {
            EXPECT_EQ(d->txtValue()->text(), QString::fromUtf8(c.shown));
        }
        clickRegister(*d);
        // The messages must match exactly, in order.
        EXPECT_EQ(p.ui.messages, c.messages);
        // A refused dialog stays open, so the user can correct the input.
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_TRUE(d->isVisible());
    }
    // Every page the terminal can show is a target, also one no one has visited yet.
    for (const char* page : {"2", "255"}) {
        // With lastPage 1, no page beyond 1 is set, and page 1 is then cleared as well. Pages 2
        // and 255 must still be accepted.
        Project p(4, 1);
        p.doc.SetPage(1, nullptr);
        frmPageAction jump(p.doc);
        jump.LoadFrom(CVzMemAction{}, 0);
        jump.show();
        chooseOperation(jump, QStringLiteral("指定のﾍﾟｰｼﾞへｼﾞｬﾝﾌﾟ"));
        typeInto(jump.txtValue(), QString::fromLatin1(page));
        clickRegister(jump);
        EXPECT_TRUE(p.ui.messages.isEmpty()) << page;
        EXPECT_EQ(jump.result(), QDialog::Accepted) << page;
        EXPECT_EQ(jump.Result().Value, QString::fromLatin1(page));
    }
    // No operation chosen; then a text of exactly 40 bytes is fine.
    Project p(4);
    frmTextAction text(p.doc);
    text.LoadFrom(CVzMemAction{}, 0);
    text.show();
    // Registering with no operation chosen gives only the generic input error.
    clickRegister(text);
    EXPECT_EQ(p.ui.messages, QStringList{inputError});
    chooseOperation(text, QStringLiteral("文字列をﾒﾓﾘに代入"));
    typeInto(text.ucDest()->field(), QStringLiteral("mt2"));
    // The text is set directly, without Return, and is left to be checked at registration.
    text.txtValue()->setText(QStringLiteral("ああああああああああああああああああああ"));
    clickRegister(text);
    EXPECT_EQ(text.result(), QDialog::Accepted);
    // 20 full-width characters are 20 QChars but 40 half-width, exactly at the limit.
    EXPECT_EQ(text.Result().Value.size(), 20);
}

// The choice window leads to the dialog of the chosen kind; "戻る" comes back to it.
TEST(ActionChoice, NewActionGoesThroughTheChosenDialogAndBack) {
    Project p(4);
    // Each whenModal handler is queued before the click that opens its dialog, because the modal
    // loop blocks the code after that click.
    whenModal<frmSelectAction>([](frmSelectAction& choice) {
        EXPECT_FALSE(choice.cmdNext()->isEnabled());
        QListWidget* list = choice.lstActionType();
        // For type 4, entry 2 is the page jump, which opens frmPageAction. Next stays disabled
        // until an entry is chosen.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        EXPECT_TRUE(choice.cmdNext()->isEnabled());
        // In the page dialog, Back returns to the choice window. There entry 0 leads to the
        // counter dialog, whose registration ends the whole chain.
        whenModal<frmPageAction>([](frmPageAction& page) {
            whenModal<frmSelectAction>([](frmSelectAction& again) {
                whenModal<frmCounterAction>([](frmCounterAction& counter) {
                    chooseOperation(counter, QStringLiteral("数値をﾒﾓﾘに代入"));
                    typeInto(counter.ucDest()->field(), QStringLiteral("ms12"));
                    typeInto(counter.txtValue(), QStringLiteral("100"));
                    clickRegister(counter);
                });
                QListWidget* list = again.lstActionType();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
                QTest::mouseClick(again.cmdNext(), Qt::LeftButton);
            });
            QTest::mouseClick(page.cmdBack(), Qt::LeftButton);
        });
        QTest::mouseClick(choice.cmdNext(), Qt::LeftButton);
    });
    // NewAction gives the registered action, or null when the choice window is cancelled.
    const std::unique_ptr<CVzMemAction> action = frmSelectAction::NewAction(p.doc);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->ScriptLine(1), QStringLiteral("MA,MS012,=,100"));

    whenModal<frmSelectAction>([](frmSelectAction& choice) { QTest::mouseClick(choice.cmdCancel(), Qt::LeftButton); });
    EXPECT_FALSE(frmSelectAction::NewAction(p.doc));
}

// Editing opens the action's own dialog on a copy; cancelling leaves the action as it was.
TEST(ActionChoice, EditActionWorksOnACopy) {
    Project p(4);
    CVzMemAction original;
    // memType 2 with OPCODE 3 is the text-append operation in the table above, and DestMemIndex 6
    // is shown as "MT006".
    original.memType = 2;
    original.DestType = 1;
    original.DestMemIndex = 6;
    original.OPCODE = 3;
    original.SrcType = 5;
    original.Value = QStringLiteral("xy");
    const CVzMemAction kept = original;

    // "戻る" then closing the choice (which offers the action's kind first).
    whenModal<frmTextAction>([](frmTextAction& text) {
        EXPECT_EQ(text.cmbAction()->currentText(), QStringLiteral("文字列をﾒﾓﾘに追加"));
        EXPECT_EQ(text.ucDest()->field()->text(), QStringLiteral("MT006"));
        EXPECT_EQ(text.txtValue()->text(), QStringLiteral("xy"));
        typeInto(text.txtValue(), QStringLiteral("changed"));
        whenModal<frmSelectAction>([](frmSelectAction& choice) {
            // The choice window opens with the edited action's kind already chosen.
            EXPECT_EQ(choice.ChosenKind(), int(Kind::KindText));
            QTest::mouseClick(choice.cmdCancel(), Qt::LeftButton);
        });
        QTest::mouseClick(text.cmdBack(), Qt::LeftButton);
    });
    EXPECT_FALSE(frmSelectAction::EditAction(p.doc, original, 0));
    // The original is unchanged even though "changed" was typed, because the dialog works on a
    // copy.
    EXPECT_EQ(original, kept);

    // Registering gives the edited copy.
    whenModal<frmTextAction>([](frmTextAction& text) {
        typeInto(text.txtValue(), QStringLiteral("z"));
        clickRegister(text);
    });
    // Registering gives the copy with the new value, and the original is still untouched.
    const std::unique_ptr<CVzMemAction> edited = frmSelectAction::EditAction(p.doc, original, 0);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->ScriptLine(1), QStringLiteral("MA,MT006,&,'z"));
    EXPECT_EQ(original, kept);
}
