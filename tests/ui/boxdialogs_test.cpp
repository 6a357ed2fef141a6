#include "UiTestSupport.h"

#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "ui/dialogs/frmCounterBoxProperty.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frmSelectBmpFontSet.h"
#include "ui/dialogs/frmSw730Property.h"
#include "ui/dialogs/frmTextBoxProperty.h"
#include "ui/memory/frmTextMemory.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ucNumberCounter.h"
#include "core/CVzPageCollection.h"
#include "widgets/CVzCounterBox.h"
#include "widgets/CVzSW730.h"
#include "widgets/CVzTextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using uitest::typeText;
using uitest::whenModal;

namespace {

struct GlobalsGuard {
    ~GlobalsGuard() { ResetVzGlobals(); }
};

// A document of the given model and page size with a scripted ui.
struct DocFixture {
    GlobalsGuard guard;
    CVzDoc doc;
    ScriptedUi ui;
    DocFixture(short model, int width = 320, int height = 240) {
        doc.SetUi(&ui);
        doc.SetKsvType(model);
        doc.SetDocSize(width, height);
    }
};

void typeCount(ucNumberCounter* counter, int value) { typeText(counter->field(), QString::number(value)); }

// Clicks an option button on its indicator (a stretched button ignores clicks beyond
// its text).
void clickOption(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

} // namespace

// The decimals never reach the digits: 5 digits allow 4 decimals, and lowering the
// digits to 3 lowers the decimals to 2.
TEST(BoxDialogsCounter, DecimalsFollowDigits) {
    DocFixture f(4);
    CVzCounterBox box;
    box.setParent(&f.doc);
    frmCounterBoxProperty dlg;
    dlg.Load(box);
    EXPECT_EQ(dlg.txtColum()->Count(), 5);
    typeCount(dlg.txtFloatColum(), 5);
    EXPECT_EQ(dlg.txtFloatColum()->Count(), 4);
    typeCount(dlg.txtColum(), 3);
    EXPECT_EQ(dlg.txtFloatColum()->Max(), 2);
    EXPECT_EQ(dlg.txtFloatColum()->Count(), 2);
    QTest::mouseClick(dlg.txtColum()->increaseButton(), Qt::LeftButton);  // limit rises, value stays
    EXPECT_EQ(dlg.txtFloatColum()->Max(), 3);
    EXPECT_EQ(dlg.txtFloatColum()->Count(), 2);
    ASSERT_TRUE(dlg.cmdOK_Click());
    EXPECT_EQ(box.Colum, 4);
    EXPECT_EQ(box.FloatColum, 2);

    // A box read with more decimals than its digits allow shows them lowered.
    box.Colum = 3;
    box.FloatColum = 6;
    dlg.Load(box);
    EXPECT_EQ(dlg.txtFloatColum()->Count(), 2);
}

TEST(BoxDialogsCounter, ModelRangesAndChoices) {
    struct Row {
        short model;
        int maxDigits, maxDecimals;
        bool extended;
    };
    for (const Row& r : {Row{4, 9, 8, true}, Row{5, 9, 8, true}, Row{1, 5, 4, false}, Row{2, 5, 4, false}}) {
        SCOPED_TRACE(r.model);
        DocFixture f(r.model);
        CVzCounterBox box;
        box.setParent(&f.doc);
        frmCounterBoxProperty dlg;
        dlg.Load(box);
        typeCount(dlg.txtColum(), 12);
        EXPECT_EQ(dlg.txtColum()->Count(), r.maxDigits);
        typeCount(dlg.txtFloatColum(), 12);
        EXPECT_EQ(dlg.txtFloatColum()->Count(), r.maxDecimals);
        EXPECT_EQ(!dlg.grpSign()->isHidden(), r.extended);
        EXPECT_EQ(!dlg.opFont(2)->isHidden(), r.extended);
        EXPECT_FALSE(dlg.opFont(1)->isHidden());
    }
}

// Choosing the bitmap font with no set opens the font-set chooser at once; leaving it
// without a set makes OK refuse.
TEST(BoxDialogsCounter, BitmapFontWithoutSetRefused) {
    DocFixture f(4);
    CVzCounterBox box;
    box.setParent(&f.doc);
    frmCounterBoxProperty dlg;
    dlg.Load(box);
    EXPECT_FALSE(dlg.cmdFontChange()->isEnabled());
    bool opened = false;
    whenModal<frmSelectBmpFontSet>([&](frmSelectBmpFontSet& chooser) {
        opened = true;
        QTest::mouseClick(chooser.cancelButton(), Qt::LeftButton);
    });
    clickOption(dlg.opFont(2));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(dlg.cmdFontChange()->isEnabled());
    EXPECT_EQ(dlg.lblFontNo()->text(), QStringLiteral("ﾌｫﾝﾄ番号 "));
    EXPECT_FALSE(dlg.cmdOK_Click());
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("ビットマップフォントが選択されていません")});
    EXPECT_EQ(box.IsWideFont, 0);

    // A box that has a set shows its number and keeps it through OK.
    box.IsWideFont = 2;
    box.BmpFontNo = 1;
    dlg.Load(box);
    EXPECT_EQ(dlg.lblFontNo()->text(), QStringLiteral("ﾌｫﾝﾄ番号 2"));
    EXPECT_TRUE(dlg.cmdOK_Click());
    EXPECT_EQ(box.BmpFontNo, 1);
    EXPECT_EQ(box.IsWideFont, 2);
}

TEST(BoxDialogsCounter, OkWritesBackInsidePageAndCancelKeepsAll) {
    DocFixture f(4);
    CVzCounterBox box;
    box.setParent(&f.doc);
    box.setCaption(QStringLiteral("カウンター0"));
    box.setLeft(300);
    box.setTop(10);

    {  // cancel: nothing changes
        frmCounterBoxProperty dlg;
        whenModal<frmCounterBoxProperty>([](frmCounterBoxProperty& d) {
            typeText(d.txtName(), QStringLiteral("X"));
            typeCount(d.txtColum(), 2);
            clickOption(d.opSign(2));
            QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
        });
        EXPECT_FALSE(dlg.showform(box));
        EXPECT_EQ(box.Caption(), QStringLiteral("カウンター0"));
        EXPECT_EQ(box.Colum, 5);
        EXPECT_EQ(box.signType, 0);
        EXPECT_EQ(box.left(), 300);
    }

    frmCounterBoxProperty dlg;
    whenModal<frmCounterBoxProperty>([](frmCounterBoxProperty& d) {
        typeText(d.txtName(), QStringLiteral("COUNT"));
        typeCount(d.txtColum(), 7);
        typeCount(d.txtFloatColum(), 3);
        typeCount(d.txtPitch(), 2);
        clickOption(d.opSize(2));
        QTest::mouseClick(d.chk0Saples(), Qt::LeftButton);
        clickOption(d.opSign(1));
        clickOption(d.opFont(1));
        typeText(d.memField()->field(), QStringLiteral("MS012"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(dlg.showform(box));
    EXPECT_EQ(box.Caption(), QStringLiteral("COUNT"));
    EXPECT_EQ(box.Colum, 7);
    EXPECT_EQ(box.FloatColum, 3);
    EXPECT_EQ(box.pitch, 2);
    EXPECT_EQ(box.size, 2);
    EXPECT_EQ(box.Is0Saples, 1);
    EXPECT_EQ(box.signType, 1);
    EXPECT_EQ(box.IsWideFont, 1);
    EXPECT_EQ(box.memIndex, 12);
    EXPECT_FALSE(box.IsRef);
    EXPECT_TRUE(f.ui.messages.isEmpty());
    // Pulled left so that the right edge is the page's.
    EXPECT_GT(box.width(), 20);
    EXPECT_EQ(box.left() + box.width(), 320);
    EXPECT_EQ(box.top(), 10);
}

TEST(BoxDialogsText, OkWritesBackInsidePageAndCancelKeepsAll) {
    struct Row {
        int pageWidth, pageHeight, maxLength;
    };
    for (const Row& r : {Row{320, 240, 40}, Row{240, 320, 30}}) {
        SCOPED_TRACE(r.pageWidth);
        DocFixture f(4, r.pageWidth, r.pageHeight);
        CVzTextBox box;
        box.setParent(&f.doc);
        box.setCaption(QStringLiteral("TEXTBOX0"));
        box.setLeft(100);

        frmTextBoxProperty cancelled;
        whenModal<frmTextBoxProperty>([](frmTextBoxProperty& d) {
            typeCount(d.txtLength(), 3);
            clickOption(d.opAlign(2));
            QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
        });
        EXPECT_FALSE(cancelled.showform(box));
        EXPECT_EQ(box.Length, 20);
        EXPECT_EQ(box.Alignment, 0);

        frmTextBoxProperty dlg;
        whenModal<frmTextBoxProperty>([](frmTextBoxProperty& d) {
            typeText(d.txtName(), QStringLiteral("MSG"));
            typeCount(d.txtLength(), 50);
            typeCount(d.txtPitch(), 3);
            clickOption(d.opSize(3));
            clickOption(d.opAlign(1));
            typeText(d.memField()->field(), QStringLiteral("MT(MS010+4)"));
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        });
        ASSERT_TRUE(dlg.showform(box));
        EXPECT_EQ(box.Caption(), QStringLiteral("MSG"));
        EXPECT_EQ(box.Length, r.maxLength);
        EXPECT_EQ(box.pitch, 3);
        EXPECT_EQ(box.size, 3);
        EXPECT_EQ(box.Alignment, 1);
        EXPECT_TRUE(box.IsRef);
        EXPECT_EQ(box.RefIndex, 10);
        EXPECT_EQ(box.RefOffset, 4);
        EXPECT_EQ(box.left(), 0);  // the widest box fills the page width
    }
}

// "ﾒﾓﾘの設定" edits a directly linked text memory and refuses otherwise.
TEST(BoxDialogsText, MemorySettingNeedsADirectMemory) {
    DocFixture f(4);
    CVzTextBox box;
    box.setParent(&f.doc);
    frmTextBoxProperty dlg;
    dlg.Load(box);
    const QString refusal = QStringLiteral("ﾒﾓﾘが未設定または間接指定の場合は設定できません");
    QTest::mouseClick(dlg.cmdMemSetting(), Qt::LeftButton);
    EXPECT_EQ(f.ui.messages, QStringList{refusal});

    typeText(dlg.memField()->field(), QStringLiteral("MT(MS010+4)"));
    QTest::mouseClick(dlg.cmdMemSetting(), Qt::LeftButton);
    EXPECT_EQ(f.ui.messages, (QStringList{refusal, refusal}));

    typeText(dlg.memField()->field(), QStringLiteral("MT003"));
    QString opened;
    whenModal<frmTextMemory>([&](frmTextMemory& m) {
        opened = m.txtNo()->text();
        QTest::mouseClick(m.cmdCancel(), Qt::LeftButton);
    });
    QTest::mouseClick(dlg.cmdMemSetting(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("MT003"));
    EXPECT_EQ(f.ui.messages.size(), 2);
}

// Names go into the CSV lists: a comma is refused when the field is left, and the
// field returns to the object's name, as in the switch and lamp dialogs.
TEST(BoxDialogsNames, ACommaInTheNameIsRefused) {
    DocFixture f(4);
    CVzCounterBox counter;
    counter.setParent(&f.doc);
    counter.setCaption(QStringLiteral("カウンター0"));
    frmCounterBoxProperty counterDlg;
    counterDlg.Load(counter);
    counterDlg.show();
    typeText(counterDlg.txtName(), QStringLiteral("A,B"));
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("カウンター名称にｶﾝﾏを含めることは出来ません")});
    EXPECT_EQ(counterDlg.txtName()->text(), QStringLiteral("カウンター0"));
    // OK refuses it too, should the field still hold one.
    counterDlg.txtName()->setText(QStringLiteral("C,1"));
    EXPECT_FALSE(counterDlg.cmdOK_Click());
    EXPECT_EQ(counter.Caption(), QStringLiteral("カウンター0"));

    f.ui.messages.clear();
    CVzTextBox text;
    text.setParent(&f.doc);
    text.setCaption(QStringLiteral("TEXTBOX0"));
    frmTextBoxProperty textDlg;
    textDlg.Load(text);
    textDlg.show();
    typeText(textDlg.txtName(), QStringLiteral("T,1"));
    EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("テキストボックス名称にｶﾝﾏを含めることは出来ません")});
    EXPECT_EQ(textDlg.txtName()->text(), QStringLiteral("TEXTBOX0"));
    typeText(textDlg.txtName(), QStringLiteral("T1"));
    EXPECT_TRUE(textDlg.cmdOK_Click());
    EXPECT_EQ(text.Caption(), QStringLiteral("T1"));
}

// A character the project file cannot hold is refused where it is typed, named in the
// message, and the field keeps what it had; the code page's own characters pass.
TEST(BoxDialogsNames, CharactersTheProjectFileCannotHoldAreRefused) {
    DocFixture f(4);
    CVzCounterBox counter;
    counter.setParent(&f.doc);
    counter.setCaption(QStringLiteral("C0"));
    frmCounterBoxProperty counterDlg;
    counterDlg.Load(counter);
    CVzTextBox text;
    text.setParent(&f.doc);
    text.setCaption(QStringLiteral("T0"));
    frmTextBoxProperty textDlg;
    textDlg.Load(text);
    frmTextMemory memory(f.doc, 3);
    const std::vector<std::pair<QLineEdit*, QString>> fields = {
        {counterDlg.txtName(), QStringLiteral("C0")}, {textDlg.txtName(), QStringLiteral("T0")},
        {memory.txtName(), memory.txtName()->text()}, {memory.txtValue(), memory.txtValue()->text()}};
    for (const auto& [field, before] : fields) {
        SCOPED_TRACE(field->window()->objectName().toStdString());
        f.ui.messages.clear();
        field->setFocus();
        field->end(false);
        field->insert(QStringLiteral("済✓€"));
        EXPECT_EQ(f.ui.messages, QStringList{QStringLiteral("「✓€」は端末で表示できない文字のため入力できません")});
        EXPECT_EQ(field->text(), before);
        field->insert(QStringLiteral("済ｱ①"));
        EXPECT_EQ(field->text(), before + QStringLiteral("済ｱ①"));
        EXPECT_EQ(f.ui.messages.size(), 1);
    }
    EXPECT_TRUE(counterDlg.cmdOK_Click());
    EXPECT_EQ(counter.Caption(), QStringLiteral("C0済ｱ①"));
}

// The KSV730 switch's dialog shows its key number and what a touch sends, and refuses
// a number another switch of the page has.
TEST(BoxDialogsSw730, KeyNumberShownEditedAndUniqueOnThePage) {
    DocFixture f(0);
    for (qint32 key : {0, 4}) {
        auto sw = std::make_unique<CVzSW730>();
        sw->setParent(&f.doc);
        sw->SetSW(key, 0);
        f.doc.GetPage(1)->PageDATA.push_back(std::move(sw));
    }
    auto& edited = dynamic_cast<CVzSW730&>(*f.doc.GetPage(1)->PageDATA[1]);
    frmSw730Property dlg;
    QString refused;
    whenModal<frmSw730Property>([&](frmSw730Property& d) {
        EXPECT_EQ(d.txtKeyNo()->value(), 4);
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblReport"))->text(), u"タッチで送信: T004");
        whenModal<QMessageBox>([&](QMessageBox& box) {
            refused = box.text();
            box.accept();
            whenModal<frmSw730Property>([&](frmSw730Property& again) {
                again.txtKeyNo()->setValue(12);
                EXPECT_EQ(again.findChild<QLabel*>(QStringLiteral("lblReport"))->text(), u"タッチで送信: T012");
                QTest::mouseClick(again.okButton(), Qt::LeftButton);
            });
        });
        d.txtKeyNo()->setValue(0);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(dlg.showform(edited));
    EXPECT_EQ(refused, u"キー番号 0 は同じページの別のスイッチが使っています");
    EXPECT_EQ(edited.SwitchNo(), 12);
}

// The properties command edits a copy of the switch: the copy is not refused its own
// number (the original still on the page has it), and OK puts the new number on the page.
TEST(BoxDialogsSw730, ThePropertiesCommandEditsTheSwitchOnThePage) {
    struct PropertiesUi : ScriptedUi {
        bool EditProperties(CVzObject& o) override { return EditObjectProperties(nullptr, o); }
    } ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    doc.SetKsvType(0);
    auto sw = std::make_unique<CVzSW730>();
    sw->setParent(&doc);
    sw->SetSW(3, 0);
    doc.SelectObject(sw.get());
    doc.GetPage(1)->PageDATA.push_back(std::move(sw));
    for (int key : {3, 9}) {
        bool refused = false;
        whenModal<frmSw730Property>([&](frmSw730Property& d) {
            d.txtKeyNo()->setValue(key);
            QTimer::singleShot(200, &d, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    refused = true;
                    box->accept();
                    d.reject();
                }
            });
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        });
        // Its own number again changes nothing, which is no edit.
        EXPECT_EQ(doc.SetProperty(), key != 3) << key;
        EXPECT_FALSE(refused) << key;
        ASSERT_EQ(doc.GetPage(1)->PageDATA.size(), 1u);
        EXPECT_EQ(dynamic_cast<CVzSW730&>(*doc.GetPage(1)->PageDATA[0]).SwitchNo(), key);
    }
}
