/*
 * Drives the editor's dialogs and panels through real Qt widgets and checks what they store.
 * Covered are the number counter, the colour palette, the box property dialogs, the colour bar,
 * page properties and view options. A modal dialog is handled by calling whenModal before the call
 * that opens it. whenModal queues a zero-delay timer, which fires inside the dialog's own event
 * loop and finds the dialog as the active modal widget. Tests that change application-wide flags
 * such as Mono4Mode or BlueMode hold a GlobalsGuard, so ResetVzGlobals runs even when an ASSERT
 * leaves early. RecordingUi takes the document's messages and questions.
 */
#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzEllipse.h"
#include "shapes/CVzEmbossRect.h"
#include "shapes/CVzRect.h"
#include "shapes/CVzRoundRect.h"
#include "ui/dialogs/PropertyDialogs.h"
#include "ui/dialogs/frm3DRect.h"
#include "ui/dialogs/frmEmbossRect.h"
#include "ui/dialogs/frmPageProperty.h"
#include "ui/dialogs/frmPalet.h"
#include "ui/dialogs/frmRoundRect.h"
#include "ui/dialogs/frmViewOption.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucColorPalet.h"
#include "ui/panels/ucNumberCounter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Packs a colour with red in the lowest byte and blue in the highest, the layout the model's
// qint32 colours and RGBColor() use. For example, rgb(255, 0, 0) is 255 and rgb(0, 0, 170) is 170
// * 65536 = 11141120.
constexpr qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Runs `drive` on the modal dialog that the code under test is about to open.
void whenModal(std::function<void(QWidget*)> drive) {
    // A zero interval fires on the next event-loop pass, which is the modal dialog's exec loop, so
    // whenModal must be called before the opening call.
    QTimer::singleShot(0, [drive] {
        QWidget* w = QApplication::activeModalWidget();
        // ASSERT_NE returns only from this lambda, not from the test that queued it.
        ASSERT_NE(w, nullptr);
        drive(w);
    });
}

// Types text into a counter's field and presses Enter.
void typeInto(ucNumberCounter* counter, const QString& text) {
    // Select-all and Backspace empty the field, so the typed text replaces the old count. Return
    // then commits it through the counter's own parsing.
    counter->field()->selectAll();
    QTest::keyClick(counter->field(), Qt::Key_Backspace);
    QTest::keyClicks(counter->field(), text);
    QTest::keyClick(counter->field(), Qt::Key_Return);
}

void clickCell(frmPalet* palet, int index) {
    // The cell rectangles are in the grid widget's coordinates, so the click is sent to grid() at
    // the cell's centre.
    QTest::mouseClick(palet->grid(), Qt::LeftButton, {}, palet->Cells()[index].rect.center());
}

int cellOf(const frmPalet& palet, qint32 value) {
    // Linear search for the first cell whose value matches. It returns -1 when none does. A value
    // of -1 finds the transparent cell.
    for (int i = 0; i < palet.Cells().size(); ++i)
        if (palet.Cells()[i].value == value) return i;
    return -1;
}

// Restores the application-wide model values a test changes.
struct GlobalsGuard {
    // Runs at scope end, including after a failed ASSERT.
    ~GlobalsGuard() { ResetVzGlobals(); }
};

// Records the messages and answers questions from a list.
class RecordingUi : public CVzNullUi {
public:
    QStringList messages;
    QStringList questions;
    QList<Answer> answers;
    // Answers are used in the order they were queued. Once the list is empty every question is
    // answered No. The bool argument is ignored.
    Answer Question(const QString& text, bool) override {
        questions << text;
        return answers.isEmpty() ? Answer::No : answers.takeFirst();
    }
    void Message(const QString& text, const QString&) override { messages << text; }
};

} // namespace

// ---------------------------------------------------------------- number counter

TEST(DialogsNumberCounter, StepsStayInLimitsAndAlwaysSignal) {
    ucNumberCounter c;
    c.setMax(1000);
    // setCount neither clamps nor signals, so the spy sees only the click.
    c.setCount(1000);
    QSignalSpy spy(&c, &ucNumberCounter::CountChanged);
    // Already at the maximum, so the step leaves 1000, yet CountChanged is still emitted with
    // 1000.
    QTest::mouseClick(c.increaseButton(), Qt::LeftButton);
    EXPECT_EQ(c.Count(), 1000);
    EXPECT_EQ(c.field()->text(), "1000");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1000);

    c.setMin(1);
    c.setCount(1);
    // Same at the minimum: the count stays 1 and the spy reaches 2 signals.
    QTest::mouseClick(c.decreaseButton(), Qt::LeftButton);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(spy.count(), 2);
}

TEST(DialogsNumberCounter, TypedTextIsLimitedRoundedOrRestored) {
    struct Case {
        const char* text;
        int count;
        bool signal;
    };
    // The cases show the parsing rules. Halves round to even (2.5 gives 2, 3.5 gives 4), spaces
    // are trimmed, 0 is raised to the default minimum 1, and 5000 is cut to the default maximum
    // 1000. Exponent form is read, so 1e2 gives 100. Unreadable or empty text restores the
    // previous 9 without a signal.
    const Case cases[] = {{"2.5", 2, true}, {"3.5", 4, true}, {" 7 ", 7, true}, {"0", 1, true},
                          {"5000", 1000, true}, {"abc", 9, false}, {"", 9, false}, {"1e2", 100, true}};
    for (const Case& k : cases) {
        // A fresh counter for each case, so no state carries over between inputs.
        ucNumberCounter c;
        c.setCount(9);
        QSignalSpy spy(&c, &ucNumberCounter::CountChanged);
        typeInto(&c, QString::fromUtf8(k.text));
        EXPECT_EQ(c.Count(), k.count) << k.text;
        EXPECT_EQ(c.field()->text(), QString::number(k.count)) << k.text;
        EXPECT_EQ(spy.count(), k.signal ? 1 : 0) << k.text;
    }
}

TEST(DialogsNumberCounter, LimitWritesOutsideTheirRangeAreIgnored) {
    ucNumberCounter c;
    // A limit of magnitude 1000000000 or more is refused and the old maximum 1000 stays; 999999999
    // is the largest accepted.
    c.setMax(1000000000);
    EXPECT_EQ(c.Max(), 1000);
    c.setMax(999999999);
    EXPECT_EQ(c.Max(), 999999999);
    c.setMin(-999999999);
    EXPECT_EQ(c.Min(), -999999999);
    c.setMin(-1000000000);
    EXPECT_EQ(c.Min(), -999999999);
    // Writing the count neither limits nor signals.
    QSignalSpy spy(&c, &ucNumberCounter::CountChanged);
    // 2000000000 lies above the maximum, which shows that setCount stores its value unchecked.
    c.setCount(2000000000);
    EXPECT_EQ(c.Count(), 2000000000);
    EXPECT_EQ(spy.count(), 0);
}

TEST(DialogsNumberCounter, EmptyUntilNextCount) {
    ucNumberCounter c;
    c.setCount(3);
    // Empty mode blanks the field and reports -1 until the next setCount clears it.
    c.setEmptyData(true);
    EXPECT_EQ(c.Count(), -1);
    EXPECT_TRUE(c.field()->text().isEmpty());
    c.setCount(2);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.field()->text(), "2");
}

TEST(DialogsNumberCounter, HeldButtonRepeatsFromItsTimer) {
    ucNumberCounter c;
    c.setCount(5);
    QSignalSpy spy(&c, &ucNumberCounter::CountChanged);
    // Pressing starts the repeat timer with a 1000 ms first delay and does not step yet.
    QTest::mousePress(c.increaseButton(), Qt::LeftButton);
    ASSERT_TRUE(c.repeatTimer()->isActive());
    EXPECT_EQ(c.repeatTimer()->interval(), 1000);
    EXPECT_EQ(c.Count(), 5);
    // Emitting timeout directly stands in for the wait. Each timeout steps once, and the first one
    // shortens the interval to 60 ms.
    QMetaObject::invokeMethod(c.repeatTimer(), "timeout");
    EXPECT_EQ(c.Count(), 6);
    EXPECT_EQ(c.repeatTimer()->interval(), 60);
    QMetaObject::invokeMethod(c.repeatTimer(), "timeout");
    QTest::mouseRelease(c.increaseButton(), Qt::LeftButton);
    // Trace: 5, then 6 and 7 from two timeouts, then 8 from the release click, giving three
    // signals. The field's text ends up selected.
    EXPECT_FALSE(c.repeatTimer()->isActive());
    // The release over the button is a click: one step more.
    EXPECT_EQ(c.Count(), 8);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(c.field()->selectedText(), "8");
}

TEST(DialogsNumberCounter, ColumnWidthPlacesTheButtons) {
    ucNumberCounter c;
    c.setColumwidth(60);
    EXPECT_EQ(c.field()->width(), 60);
    // With a 60 px field the decrease button sits 3 px after it and the increase button 11 px
    // further on.
    EXPECT_EQ(c.decreaseButton()->x(), 63);
    EXPECT_EQ(c.increaseButton()->x(), 74);
}

// ---------------------------------------------------------------- palette

TEST(DialogsPalet, CellsFollowTheModel) {
    GlobalsGuard guard;
    struct Case {
        short type;
        bool mono4;
        bool allow;
        int colours;
        bool transparent;
    };
    // Each row gives the palette type, the Mono4Mode flag, the third constructor argument, the
    // expected colour count and whether a transparent cell appears. Types 1 and 4 add
    // transparency, and type 1 only when allowed; type 3 never does. Type 5 has 16 colours, or 4
    // under Mono4Mode.
    const Case cases[] = {{0, false, true, 64, false}, {1, false, true, 264, true}, {1, false, false, 264, false},
                          {3, false, true, 264, false}, {4, false, true, 264, true}, {5, false, true, 16, true},
                          {5, true, true, 4, true}};
    for (const Case& k : cases) {
        Mono4Mode = k.mono4;
        frmPalet palet(nullptr, k.type, 0, k.allow);
        EXPECT_EQ(palet.hasTransparentCell(), k.transparent) << k.type;
        // The transparent cell is one extra cell beyond the colours, so type 1 with transparency
        // has 265.
        EXPECT_EQ(palet.Cells().size(), k.colours + (k.transparent ? 1 : 0)) << k.type;
    }
}

TEST(DialogsPalet, ClickReturnsTheCellAndHoverShowsItsCode) {
    // Type 1 with transparency allowed, so the transparent cell exists. rgb(252, 252, 255) is the
    // model's white in this palette.
    frmPalet palet(nullptr, 1, rgb(10, 10, 10), true);
    palet.show();
    const int transparent = cellOf(palet, -1);
    ASSERT_GE(transparent, 0);
    const int white = cellOf(palet, rgb(252, 252, 255));
    ASSERT_GE(white, 0);

    // A move with no buttons pressed is hover. The code label then shows the hovered cell's code,
    // not the selected colour's.
    QMouseEvent move(QEvent::MouseMove, palet.Cells()[white].rect.center(), palet.grid()->mapToGlobal(QPoint()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(palet.grid(), &move);
    EXPECT_EQ(palet.codeLabel()->text(), QStringLiteral("色=ff"));

    // A cell click accepts the dialog at once, and the transparent cell reports -1 through
    // Result().
    clickCell(&palet, transparent);
    EXPECT_EQ(palet.result(), QDialog::Accepted);
    EXPECT_EQ(palet.Result(), -1);
}

TEST(DialogsPalet, GetColorReturnsChoiceOrTheColourPassedIn) {
    whenModal([](QWidget* w) {
        auto* palet = qobject_cast<frmPalet*>(w);
        ASSERT_NE(palet, nullptr);
        EXPECT_EQ(palet->windowTitle(), QStringLiteral("カラーパレット"));
        clickCell(palet, cellOf(*palet, rgb(85, 0, 255)));
    });
    // GetColor runs the palette modally and returns the clicked cell's value.
    EXPECT_EQ(frmPalet::GetColor(nullptr, 0, 0, true), rgb(85, 0, 255));

    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // When the dialog is rejected, the colour passed in comes back unchanged.
    EXPECT_EQ(frmPalet::GetColor(nullptr, 4, rgb(36, 72, 85), true), rgb(36, 72, 85));
}

TEST(DialogsPalet, BlueModeOffersTintedGreys) {
    GlobalsGuard guard;
    Mono4Mode = true;
    BlueMode = true;
    // Type 5 under Mono4Mode gives four greys, and BlueMode maps each one through
    // CVzColor::MonoToBule.
    frmPalet palet(nullptr, 5, 0, false);
    ASSERT_EQ(palet.Cells().size(), 4);
    EXPECT_EQ(palet.Cells()[0].value, CVzColor::MonoToBule(0));
    EXPECT_EQ(palet.Cells()[3].value, CVzColor::MonoToBule(rgb(240, 240, 240)));
    // The last grey, 240, carries the code "15".
    EXPECT_EQ(palet.Cells()[3].code, "15");
}

// ---------------------------------------------------------------- box dialogs

TEST(DialogsBoxes, RoundRectWritesBackOnlyOnOk) {
    // The same edit is run twice, once ending with OK and once with Cancel.
    for (bool ok : {true, false}) {
        CVzRoundRect box;
        box.RoundR = 5;
        whenModal([ok](QWidget* w) {
            auto* dlg = qobject_cast<frmRoundRect*>(w);
            ASSERT_NE(dlg, nullptr);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("角Rの設定"));
            EXPECT_EQ(dlg->txtRoundR()->Count(), 5);
            typeInto(dlg->txtRoundR(), "20");  // above the limit: 15
            EXPECT_EQ(dlg->txtRoundR()->Count(), 15);
            QTest::mouseClick(ok ? dlg->okButton() : dlg->cancelButton(), Qt::LeftButton);
        });
        // EditObjectProperties returns whether OK was pressed, and RoundR is written only in that
        // case.
        EXPECT_EQ(EditObjectProperties(nullptr, box), ok);
        EXPECT_EQ(box.RoundR, ok ? 15 : 5);
    }
}

TEST(DialogsBoxes, FramedBoxTakesWidthAndEdgeColours) {
    GlobalsGuard guard;
    CVzDoc doc;
    // Model type 0, whose palette has 64 colours and no transparent cell; the box reaches it
    // through its parent.
    doc.SetKsvType(0);
    CVz3DRect box;
    box.setParent(&doc);
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frm3DRect*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->txtWidth()->Count(), 3);
        // End and Backspace drop the last digit of "3" and "2" is typed in. No Return is sent, so
        // the value is read from the field when OK is pressed.
        QTest::keyClick(dlg->txtWidth()->field(), Qt::Key_End);
        QTest::keyClick(dlg->txtWidth()->field(), Qt::Key_Backspace);
        QTest::keyClicks(dlg->txtWidth()->field(), "2");
        // The swatch opens the palette of the document's model (64 colours, no transparency).
        whenModal([](QWidget* p) {
            auto* palet = qobject_cast<frmPalet*>(p);
            ASSERT_NE(palet, nullptr);
            EXPECT_EQ(palet->Cells().size(), 64);
            clickCell(palet, cellOf(*palet, rgb(255, 0, 0)));
        });
        QTest::mouseClick(dlg->picUL(), Qt::LeftButton);
        EXPECT_EQ(dlg->picUL()->color(), rgb(255, 0, 0));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(EditObjectProperties(nullptr, box));
    EXPECT_EQ(box.LineWidth, 2);
    EXPECT_EQ(box.LineColorUL.RGBColor(), rgb(255, 0, 0));
    // The lower-right edge was not touched and keeps its default colour.
    EXPECT_EQ(box.LineColorBR.RGBColor(), rgb(170, 170, 170));
}

TEST(DialogsBoxes, EmbossCancelKeepsColours) {
    CVzEmbossRect box;
    const qint32 before = box.LineColorBR.RGBColor();
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmEmbossRect*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->picBR()->setColor(rgb(0, 0, 0));
        // Escape rejects the dialog, so the swatch change is dropped and the call returns false.
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    EXPECT_FALSE(EditObjectProperties(nullptr, box));
    EXPECT_EQ(box.LineColorBR.RGBColor(), before);
}

TEST(DialogsBoxes, KindsWithoutDialog) {
    CVzRect rect;
    CVzEllipse ellipse;
    // Plain boxes and ellipses open no dialog and report true at once.
    EXPECT_TRUE(EditObjectProperties(nullptr, rect));
    EXPECT_TRUE(EditObjectProperties(nullptr, ellipse));
}

// ---------------------------------------------------------------- colour bar

TEST(DialogsColorPalet, SwatchChoiceGoesToSelectionOrNewObjects) {
    CVzDoc doc;
    auto box = std::make_unique<CVzRect>();
    box->setParent(&doc);
    CVzRect* boxPtr = box.get();
    // The page collection takes ownership of the box; boxPtr stays valid while doc lives.
    doc.GetCurrentPageCol().push_back(std::move(box));

    ucColorPalet bar;
    bar.SetDoc(&doc);
    QSignalSpy redraw(&bar, &ucColorPalet::RedrawRequested);
    EXPECT_EQ(bar.foreSwatch()->toolTip(), QStringLiteral("ここをｸﾘｯｸでﾊﾟﾚｯﾄ表示"));
    // The background swatch starts at the model's white, 252, 252, 255.
    EXPECT_EQ(bar.backSwatch()->color(), rgb(252, 252, 255));  // the document's white, reduced

    // Nothing selected: the colour is the document's for new objects.
    whenModal([](QWidget* w) {
        auto* palet = qobject_cast<frmPalet*>(w);
        ASSERT_NE(palet, nullptr);
        clickCell(palet, cellOf(*palet, rgb(216, 0, 0)));
    });
    QTest::mouseClick(bar.foreSwatch(), Qt::LeftButton);
    // With no selection the choice becomes the document's colour for new objects, and one redraw
    // is requested.
    EXPECT_EQ(doc.currentForeColor(), rgb(216, 0, 0));
    EXPECT_EQ(redraw.count(), 1);

    // With a selection the swatches follow it and a choice goes to it.
    doc.SelectObject(boxPtr);
    // Selecting an object makes the swatches show that object's colours.
    EXPECT_EQ(bar.backSwatch()->color(), boxPtr->BackColor());
    whenModal([](QWidget* w) {
        auto* palet = qobject_cast<frmPalet*>(w);
        ASSERT_NE(palet, nullptr);
        clickCell(palet, cellOf(*palet, -1));
    });
    QTest::mouseClick(bar.backSwatch(), Qt::LeftButton);
    EXPECT_EQ(boxPtr->BackColor(), -1);
    EXPECT_EQ(bar.backSwatch()->color(), -1);
    // A choice made with a selection goes to the object only; the document's own background colour
    // keeps its white.
    EXPECT_EQ(doc.CurrentBackColor(), rgb(252, 252, 255));
}

TEST(DialogsColorPalet, EyedropperReadsTheHostsPixel) {
    CVzDoc doc;
    QWidget host;
    host.resize(40, 40);
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 0));
    host.setPalette(pal);
    // The host must be shown so that a pixel can be read from what it paints.
    host.show();

    ucColorPalet bar;
    bar.SetDoc(&doc);
    // Pressing the eyedropper enters picking mode and gives the host a cross cursor.
    bar.setEyedropperHost(&host);
    QTest::mouseClick(bar.backEyedropper(), Qt::LeftButton);
    ASSERT_TRUE(bar.isPicking());
    EXPECT_EQ(host.cursor().shape(), Qt::CrossCursor);
    QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(bar.isPicking());
    // The host's green 255 is reduced to the model's 252. The foreground colour stays 0 because
    // only the background eyedropper was used.
    EXPECT_EQ(doc.CurrentBackColor(), rgb(0, 252, 0));
    EXPECT_EQ(doc.currentForeColor(), 0);
}

// ---------------------------------------------------------------- page settings

TEST(DialogsPageProperty, OkStoresTitleBackgroundAndExportFlag) {
    CVzDoc doc;
    QSignalSpy changed(&doc, &CVzDoc::ObjectChanged);
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmPageProperty*>(w);
        ASSERT_NE(dlg, nullptr);
        // A new document's page 1 is titled "ページ1" and has three tabs, with the macro button
        // hidden.
        EXPECT_EQ(dlg->txtTitle()->text(), QStringLiteral("ページ1"));
        EXPECT_EQ(dlg->tabs()->count(), 3);
        EXPECT_FALSE(dlg->cmdMacro()->isVisible());
        dlg->txtTitle()->selectAll();
        QTest::keyClick(dlg->txtTitle(), Qt::Key_Backspace);
        // Japanese text arrives as a key event carrying its characters, as an input method sends it.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("メイン"));
        // Sending the event straight to the field inserts its text without any key mapping.
        QApplication::sendEvent(dlg->txtTitle(), &typed);
        whenModal([](QWidget* p) {
            auto* palet = qobject_cast<frmPalet*>(p);
            ASSERT_NE(palet, nullptr);
            clickCell(palet, cellOf(*palet, rgb(0, 0, 170)));
        });
        // Opens the queued palette and stores the chosen blue as the page background.
        QTest::mouseClick(dlg->picBackColor(), Qt::LeftButton);
        QTest::mouseClick(dlg->chkIsExport(), Qt::LeftButton);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    frmPageProperty dlg;
    // showform runs the dialog modally and returns true on OK. It then writes page 1, marks the
    // document changed and emits ObjectChanged once.
    ASSERT_TRUE(dlg.showform(doc));
    const CVzPageCollection* page = doc.GetPage(1);
    EXPECT_EQ(page->title, QStringLiteral("メイン"));
    EXPECT_EQ(page->BackColor.RGBColor(), rgb(0, 0, 170));
    EXPECT_TRUE(page->IsExport);
    EXPECT_TRUE(doc.IsChanged());
    EXPECT_EQ(changed.count(), 1);
}

TEST(DialogsPageProperty, ModelDecidesTabsAndMacroButton) {
    GlobalsGuard guard;
    struct Case {
        short type;
        int tabs;
        bool macro;
    };
    // Model 2 shows only two tabs, and only model 3 shows the macro button.
    for (const Case& k : {Case{2, 2, false}, Case{3, 3, true}, Case{4, 3, false}}) {
        CVzDoc doc;
        doc.SetKsvType(k.type);
        frmPageProperty dlg;
        dlg.LoadFrom(doc);
        EXPECT_EQ(dlg.tabs()->count(), k.tabs) << k.type;
        // isVisibleTo is used because the dialog is never shown, and plain isVisible would be
        // false throughout.
        EXPECT_EQ(dlg.cmdMacro()->isVisibleTo(&dlg), k.macro) << k.type;
        for (int i = 0; i < dlg.tabs()->count(); ++i) EXPECT_TRUE(dlg.tabs()->widget(i)->isEnabled());
    }
}

TEST(DialogsPageProperty, EmptySlotGetsAPageOnlyWhenSomethingChanged) {
    CVzDoc doc;
    // Page slot 1 is emptied.
    doc.SetPage(1, nullptr);
    frmPageProperty dlg;
    dlg.LoadFrom(doc);
    // With nothing edited StoreTo returns false: no page is created and the document is not marked
    // changed.
    EXPECT_FALSE(dlg.StoreTo(doc));
    EXPECT_EQ(doc.GetPage(1), nullptr);
    EXPECT_FALSE(doc.IsChanged());
    dlg.chkIsExport()->setChecked(true);
    // After one edit StoreTo creates the page with the default title and the edited flag.
    EXPECT_TRUE(dlg.StoreTo(doc));
    ASSERT_NE(doc.GetPage(1), nullptr);
    EXPECT_EQ(doc.GetPage(1)->title, QStringLiteral("ページ1"));
    EXPECT_TRUE(doc.GetPage(1)->IsExport);
}

// ---------------------------------------------------------------- settings

TEST(DialogsViewOption, GridPitchIsCheckedWhenLeavingTheField) {
    struct Case {
        const char* text;
        bool accepted;
        int stored;
    };
    // The pitch is accepted from 1 to 100. Fractions are accepted in the field but stored
    // truncated, so 2.5 stores 2. A refused value shows the message and restores the previous 5,
    // which OK then stores.
    const Case cases[] = {{"100", true, 100}, {"101", false, 5}, {"0", false, 5}, {"2.5", true, 2},
                          {"abc", false, 5}, {"40000", false, 5}};
    for (const Case& k : cases) {
        CVzDoc doc;
        RecordingUi ui;
        doc.SetUi(&ui);
        // Empty mode string and 0 as autosave interval: the dialog's ordinary settings mode.
        frmViewOption dlg(nullptr, &doc, QString(), 0);
        dlg.show();
        QLineEdit* field = dlg.txtGrideW();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(k.text));
        // Return leaves the field and triggers the check.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(ui.messages, k.accepted ? QStringList() : QStringList{QStringLiteral("入力された値に誤りがあります")})
            << k.text;
        EXPECT_EQ(field->text(), k.accepted ? QString::fromLatin1(k.text) : QStringLiteral("5")) << k.text;
        QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << k.text;
        EXPECT_EQ(doc.GrideW, k.stored) << k.text;
    }
}

TEST(DialogsViewOption, SettingsModeOkStoresEverything) {
    GlobalsGuard guard;
    CVzDoc doc;
    // Settings mode with an autosave interval of 5. This document's model selects the KSV850
    // option, for which the portrait and grey-only choices are disabled.
    frmViewOption dlg(nullptr, &doc, QString(), 5);
    dlg.show();
    EXPECT_FALSE(dlg.cmdKsvOK()->isVisible());
    EXPECT_FALSE(dlg.chkPortrait()->isEnabled());
    EXPECT_TRUE(dlg.opKSV850()->isChecked());
    EXPECT_FALSE(dlg.chkMono4()->isEnabled());
    EXPECT_EQ(dlg.ucAutoSave()->Count(), 5);

    QTest::mouseClick(dlg.chkViewGride(), Qt::LeftButton);
    // Switching tabs shows only the group of the chosen tab.
    dlg.tabStrip()->setCurrentIndex(1);
    EXPECT_TRUE(dlg.group(1)->isVisible());
    EXPECT_FALSE(dlg.group(0)->isVisible());
    dlg.cmbPort()->setCurrentText(QStringLiteral("COM3"));
    dlg.cmbBoud()->setCurrentText(QStringLiteral("9600"));
    dlg.tabStrip()->setCurrentIndex(2);
    typeInto(dlg.ucAutoSave(), "0");
    dlg.tabStrip()->setCurrentIndex(3);
    // Choosing KSV640 enables the grey-only choices.
    QTest::mouseClick(dlg.opKSV640(), Qt::LeftButton);
    EXPECT_TRUE(dlg.chkMono4()->isEnabled());
    QTest::mouseClick(dlg.chkBlue(), Qt::LeftButton);
    // OK writes everything back. KSV640 becomes type 5 in the document and in CurrentKsvType, and
    // the interval is read back through AutoSaveInterval.
    QTest::mouseClick(dlg.cmdOK(), Qt::LeftButton);

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(doc.IsViewGride());
    EXPECT_EQ(doc.PortNo, QStringLiteral("COM3"));
    EXPECT_EQ(doc.ComSpeed, 9600);
    EXPECT_EQ(doc.KSVTYPE, 5);
    EXPECT_EQ(CurrentKsvType, 5);
    EXPECT_TRUE(BlueMode);
    EXPECT_EQ(dlg.AutoSaveInterval(), 0);
}

TEST(DialogsViewOption, OlderModelAsksBeforeBecomingKsv850) {
    GlobalsGuard guard;
    for (CVzUi::Answer answer : {CVzUi::Answer::No, CVzUi::Answer::Yes}) {
        CVzDoc doc;
        // Model 2 matches neither option, so neither radio button starts checked.
        doc.SetKsvType(2);
        RecordingUi ui;
        ui.answers << answer;
        doc.SetUi(&ui);
        frmViewOption dlg(nullptr, &doc, QString(), 0);
        dlg.show();
        EXPECT_FALSE(dlg.opKSV850()->isChecked());
        EXPECT_FALSE(dlg.opKSV640()->isChecked());
        // Moving to KSV850 asks first. No leaves the choice at 2 and Yes makes it 4.
        QTest::mouseClick(dlg.opKSV850(), Qt::LeftButton);
        ASSERT_EQ(ui.questions.size(), 1);
        EXPECT_TRUE(ui.questions[0].startsWith(QStringLiteral("KSV740形式のﾃﾞｰﾀをKSV850/650形式にした場合\n")));
        const bool taken = answer == CVzUi::Answer::Yes;
        EXPECT_EQ(dlg.opKSV850()->isChecked(), taken);
        EXPECT_EQ(dlg.chosenKsvType(), taken ? 4 : 2);
        // Nothing reaches the document before OK.
        EXPECT_EQ(doc.KSVTYPE, 2);
    }
}

TEST(DialogsViewOption, NewDocumentModeShowsTheModelGroupAlone) {
    GlobalsGuard guard;
    CVzDoc doc;
    // The "NEW" mode shows only the model group and its own OK button.
    frmViewOption dlg(nullptr, &doc, QStringLiteral("NEW"), 0);
    dlg.show();
    EXPECT_FALSE(dlg.tabStrip()->isVisible());
    EXPECT_FALSE(dlg.cmdOK()->isVisible());
    EXPECT_TRUE(dlg.group(3)->isVisible());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(dlg.group(i)->isVisible());

    // The portrait box changes the document's size at once, swapping 320 × 240 and 240 × 320.
    QTest::mouseClick(dlg.chkPortrait(), Qt::LeftButton);
    EXPECT_EQ(doc.DocWidth(), 240);
    EXPECT_EQ(doc.DocHeight(), 320);
    QTest::mouseClick(dlg.chkPortrait(), Qt::LeftButton);
    EXPECT_EQ(doc.DocWidth(), 320);
    EXPECT_EQ(doc.DocHeight(), 240);

    QTest::mouseClick(dlg.opKSV640(), Qt::LeftButton);
    QTest::mouseClick(dlg.chkMono4(), Qt::LeftButton);  // on at start: now off
    // Escape does not close the dialog in this mode; only cmdKsvOK ends it.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    QTest::mouseClick(dlg.cmdKsvOK(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(doc.KSVTYPE, 5);
    EXPECT_FALSE(Mono4Mode);
}

TEST(DialogsViewOption, GreyOnlyChoicesAreOffAndDisabledForColourModels) {
    GlobalsGuard guard;
    // Both grey-only flags start set, so the ticks they show can be told from the flags
    // themselves.
    Mono4Mode = true;
    BlueMode = true;
    CVzDoc doc;
    frmViewOption dlg(nullptr, &doc, QStringLiteral("NEW"), 0);
    dlg.show();
    const auto shows = [&dlg](bool enabled, bool ticked) {
        for (QCheckBox* box : {dlg.chkMono4(), dlg.chkBlue()}) {
            EXPECT_EQ(box->isEnabled(), enabled) << box->text().toStdString();
            EXPECT_EQ(box->isChecked(), ticked) << box->text().toStdString();
        }
    };
    // For the colour model the boxes are shown off and disabled. Going back to KSV640 shows the
    // stored flags again.
    QTest::mouseClick(dlg.opKSV850(), Qt::LeftButton);
    shows(false, false);
    QTest::mouseClick(dlg.opKSV640(), Qt::LeftButton);
    shows(true, true);
    QTest::mouseClick(dlg.opKSV850(), Qt::LeftButton);
    shows(false, false);
    // Showing them off changes nothing that is kept.
    QTest::mouseClick(dlg.cmdKsvOK(), Qt::LeftButton);
    EXPECT_EQ(doc.KSVTYPE, 4);
    EXPECT_TRUE(Mono4Mode);
    EXPECT_TRUE(BlueMode);
}

TEST(DialogsViewOption, SetFormWritesTheInterval) {
    CVzDoc doc;
    int interval = 0;
    whenModal([](QWidget* w) {
        auto* dlg = qobject_cast<frmViewOption*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("設定"));
        typeInto(dlg->ucAutoSave(), "15");
        QTest::mouseClick(dlg->cmdOK(), Qt::LeftButton);
    });
    // SetForm runs the dialog modally and writes the autosave count back into interval by
    // reference.
    frmViewOption::SetForm(nullptr, &doc, QString(), interval);
    EXPECT_EQ(interval, 15);
}
