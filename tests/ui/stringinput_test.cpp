// The text dialog as a user drives it: typing edits the text object live, OK keeps the
// text on the page or refuses it, characters the terminal cannot show are refused.
#include "UiTestSupport.h"

#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "shapes/CVzText.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmStringInput.h"
#include "ui/panels/ucNumberCounter.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTimer>
#include <QtTest>

#include <gtest/gtest.h>

namespace {

// Characters as an input method commits them (Japanese is typed through one; key
// clicks carry only Latin-1 text).
void commit(QWidget* w, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

const QString kTooLarge = QStringLiteral("文字の大きさが表示可能な範囲をオーバーしています\r\n調整してください");

class DialogsStringInput : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVzGlobals();
        doc.SetUi(&ui);
        text.setParent(&doc);
        text.setLeft(100);
        text.setTop(100);
        dlg.Load(text);
    }
    void TearDown() override { ResetVzGlobals(); }

    ScriptedUi ui;
    CVzDoc doc;
    CVzText text;
    frmStringInput dlg;
};

TEST_F(DialogsStringInput, TypingEditsTheTextLive) {
    QSignalSpy changed(&dlg, &frmStringInput::Changed);
    QTest::keyClicks(dlg.txtString(), QStringLiteral("AB"));
    QTest::keyClick(dlg.txtString(), Qt::Key_Return);
    commit(dlg.txtString(), QStringLiteral("漢"));
    EXPECT_EQ(text.TEXT(), QStringLiteral("AB\r\n漢"));
    EXPECT_EQ(text.LineCount(), 2);
    EXPECT_EQ(changed.count(), 4);

    QTest::mouseClick(dlg.txtPitch()->increaseButton(), Qt::LeftButton);
    QTest::mouseClick(dlg.opSize(2), Qt::LeftButton);
    EXPECT_EQ(text.pitch(), 1);
    EXPECT_EQ(text.size(), 2);
    EXPECT_EQ(text.width(), 33);  // 16 x 2 bytes + 1
    EXPECT_EQ(text.height(), 64);
    EXPECT_EQ(changed.count(), 6);

    // The alignment is stored by OK, which accepts a text that fits.
    QTest::mouseClick(dlg.opAlign(1), Qt::LeftButton);
    EXPECT_EQ(text.Alignment, 0);
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(text.Alignment, 1);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(DialogsStringInput, OkKeepsTheTextOnThePageOrRefusesIt) {
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    QTest::keyClicks(dlg.txtString(), QString(41, QLatin1Char('W')));  // 328 dots: wider than the page
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(ui.messages, QStringList{kTooLarge});
    EXPECT_EQ(text.left(), 100);
    EXPECT_EQ(text.top(), 100);

    // One character less fits: OK pulls it back onto the page and closes.
    QTest::keyClick(dlg.txtString(), Qt::Key_Backspace);
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(text.left(), 0);
    EXPECT_EQ(text.top(), 100);

    // Too high: five lines at size 3 fit (240), six do not.
    text.setTEXT(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6"));
    text.setSize(3);
    dlg.Load(text);
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(text.top(), 100);
    QTest::keyClick(dlg.txtString(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(dlg.txtString(), Qt::Key_Backspace);
    QTest::keyClick(dlg.txtString(), Qt::Key_Backspace);
    QTest::mouseClick(dlg.okButton(), Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 2);
    EXPECT_EQ(text.top(), 0);
}

TEST_F(DialogsStringInput, CharactersTheTerminalCannotShowAreRefused) {
    QTest::keyClicks(dlg.txtString(), QStringLiteral("A"));
    commit(dlg.txtString(), QStringLiteral("ｶ"));
    commit(dlg.txtString(), QStringLiteral("\u00e9"));
    EXPECT_EQ(dlg.txtString()->toPlainText(), QStringLiteral("Aｶ"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("\u00e9")));

    // A paste with one bad character is refused whole; the cursor stays where it was.
    dlg.txtString()->insertPlainText(QStringLiteral("B\U0001F600C"));
    EXPECT_EQ(dlg.txtString()->toPlainText(), QStringLiteral("Aｶ"));
    EXPECT_EQ(ui.messages.size(), 2);
    QTest::keyClicks(dlg.txtString(), QStringLiteral("D"));
    EXPECT_EQ(text.TEXT(), QStringLiteral("AｶD"));
    EXPECT_EQ(frmStringInput::UnencodableChars(QStringLiteral("漢字ｱ\n\u00e9A\U0001F600")),
              QStringLiteral("\u00e9\U0001F600"));
}

TEST_F(DialogsStringInput, OpensForTextsFromThePropertyDialogs) {
    CVzText other;
    other.setParent(&doc);
    other.setTEXT(QStringLiteral("X\r\nY"));
    other.setSize(1);
    other.Alignment = 2;
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmStringInput*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("文字列入力"));
        EXPECT_EQ(d->txtString()->toPlainText(), QStringLiteral("X\nY"));
        EXPECT_TRUE(d->opSize(1)->isChecked());
        EXPECT_TRUE(d->opAlign(2)->isChecked());
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(EditObjectProperties(nullptr, other));
}

} // namespace
