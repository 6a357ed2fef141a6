// The editor's side panels driven as a user drives them: clicks and typing on the real
// widgets, bound to a real document with a few boxes.
#include "core/EditTestSupport.h"

#include "core/Vizmo_Define.h"
#include "shapes/CVzGroup.h"
#include "ui/dialogs/frmChooseObject.h"
#include "ui/panels/frmMemInfo.h"
#include "ui/panels/frmSelectObj.h"
#include "ui/panels/ucLocateSetter.h"
#include "ui/panels/ucMemView.h"
#include "ui/panels/ucPageView.h"
#include "widgets/CVzIf.h"
#include "widgets/CVzKeypad.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

using edittest::EditTest;

// Fixture over EditTest's document and box helper, adding ways to build groups and to take objects
// back off the current page.
class PanelsTest : public EditTest {
protected:
    // Replaces the text of a field as typed and presses Enter.
    static void typeInto(QLineEdit* field, const QString& text) {
        // selectAll makes the keys replace the old value; Return commits it.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    std::unique_ptr<CVzGroup> group() {
        // The group is parented to the document but owned by the caller until it is pushed onto a
        // page.
        auto g = std::make_unique<CVzGroup>();
        g->setParent(&doc);
        return g;
    }
    std::unique_ptr<CVzObject> takeFront() {
        // Moving out of back() leaves an empty pointer in the collection, so pop_back must follow.
        // The tests call this right after box() to take the box just placed.
        auto o = std::move(doc.GetCurrentPageCol().back());
        doc.GetCurrentPageCol().pop_back();
        return o;
    }
};

// ---------------------------------------------------------------- page overview

using PanelsPageView = PanelsTest;

TEST_F(PanelsPageView, ThumbnailsKeepThePageShapeInsideTheirBlackBorder) {
    struct Case { int w, h, tw, tx; };
    // Both cases imply a page area 60 pixels high (rows 20 to 79 of the cell). A 320x240 page
    // gives 80 wide; a 240x320 page gives 240*60/320 = 45 wide, set 18 in, about half of 80 - 45.
    for (const Case c : {Case{320, 240, 80, 0}, Case{240, 320, 45, 18}}) {
        SCOPED_TRACE(c.w);
        CVzDoc d;
        d.SetDocSize(c.w, c.h);
        ucPageView view;
        view.SetDoc(&d);
        EXPECT_EQ(view.ThumbWidth(), c.tw);
        EXPECT_EQ(view.ThumbOffset(), c.tx);
        // Cell of page 4: right column, second row. Border, white empty page, grey beyond.
        const QImage& s = view.Surface();
        const int x = 100, y = 100;
        // Border lines run at tx+8 and y+18 on the left and top, and at tx+tw+11 and y+81 on the
        // right and bottom. It is white just inside them and grey past them.
        EXPECT_EQ(s.pixel(x + c.tx + 8, y + 18), qRgb(0, 0, 0));
        EXPECT_EQ(s.pixel(x + c.tx + c.tw + 11, y + 81), qRgb(0, 0, 0));
        EXPECT_EQ(s.pixel(x + c.tx + 10, y + 20), qRgb(255, 255, 255));
        EXPECT_EQ(s.pixel(x + c.tx + c.tw + 9, y + 79), qRgb(255, 255, 255));
        EXPECT_EQ(s.pixel(x + c.tx + c.tw + 12, y + 50), qRgb(128, 128, 128));
        EXPECT_EQ(s.pixel(x + c.tx + 20, y + 82), qRgb(128, 128, 128));
    }
}

TEST_F(PanelsPageView, APressPicksThePageUnderItAndMarksIt) {
    ucPageView view;
    view.SetDoc(&doc);
    view.resize(view.minimumWidth(), 400);
    view.show();
    QSignalSpy chosen(&view, &ucPageView::PageChosen);

    // Right cell of the third row.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(150, 250));
    EXPECT_EQ(doc.GetCurrentPage(), 6);
    EXPECT_EQ(chosen.count(), 1);
    // The red mark is read from the widget's grab: (100, 250) is on the chosen cell's left edge,
    // (150, 200) on its top edge, and (50, 100) lies in another cell.
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(100, 250), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(150, 200), QColor(Qt::red));
    EXPECT_NE(shown.pixelColor(50, 100), QColor(Qt::red));

    // Below the last cell the document keeps to its last page.
    view.ScrollBar()->setValue(view.ScrollBar()->maximum());
    // After scrolling to the end, the widget's last row lies below the last cell, and the pick
    // stays at page 255.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(150, view.height() - 1));
    EXPECT_EQ(doc.GetCurrentPage(), 255);
}

TEST_F(PanelsPageView, LeavingAPageRedrawsItsCellWithWhatWasDrawnOnIt) {
    // Thumbnails show the page in the model's screen colours.
    auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 50 && qBlue(c) < 50; };
    auto white = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; };
    ucPageView view;
    view.SetDoc(&doc);
    // 0x0000FF comes out red here, because the model's colour order puts red in the low byte.
    box(0, 0, 320, 240)->setBackColor(0x0000FF);  // red, filling the page
    // Page 1's cell stays white while page 1 is current; it is redrawn when the page is left.
    EXPECT_TRUE(white(view.Surface().pixel(15, 40)));
    doc.changepage(2);
    EXPECT_TRUE(red(view.Surface().pixel(15, 40)));

    // Copy page 1 and paste it over page 2 through the pop-up's commands, then cut it.
    doc.changepage(1);
    view.mnuPageCopy->trigger();
    doc.changepage(2);
    view.mnuPagePaste->trigger();
    // Paste redraws page 2's cell (x 115) at once, without a page change; cut then empties it.
    EXPECT_TRUE(red(view.Surface().pixel(115, 40)));
    view.mnuPageCut->trigger();
    EXPECT_TRUE(white(view.Surface().pixel(115, 40)));
}

// ---------------------------------------------------------------- position bar

using PanelsLocate = PanelsTest;

TEST_F(PanelsLocate, TypedPositionsMoveTheSelectionWithinThePageWithoutUndo) {
    CVzRect* a = box(10, 20, 100, 40);
    ucLocateSetter bar;
    bar.setDoc(&doc);
    bar.show();
    EXPECT_FALSE(bar.txtLeft->isEnabled());
    doc.AddSelect(a);
    EXPECT_EQ(bar.txtLeft->text(), "10");
    EXPECT_EQ(bar.txtType->text(), Vizmo_Define::ObjectTypeDisplayName("RECT"));
    QSignalSpy redraw(&bar, &ucLocateSetter::RedrawRequested);

    typeInto(bar.txtLeft, "50");
    EXPECT_EQ(a->left(), 50);
    EXPECT_EQ(a->top(), 20);
    // 7.6 is rounded to 8, not cut to 7.
    typeInto(bar.txtTop, "7.6");
    EXPECT_EQ(a->top(), 8);
    // Typed positions add nothing to the undo buffer, and each commit asks for one redraw, so
    // there are two here.
    EXPECT_EQ(doc.BufferCount(), 0);
    EXPECT_EQ(redraw.count(), 2);

    // Beyond the page the move stops at the edge; the field shows where it stopped.
    typeInto(bar.txtLeft, "1000");
    // The box is 100 wide on a 320-wide page, so left stops at 320 - 100 = 220.
    EXPECT_EQ(a->left(), 220);
    EXPECT_EQ(bar.txtLeft->text(), "220");

    // Not a number: the field shows the position again and nothing moves.
    typeInto(bar.txtTop, "abc");
    EXPECT_EQ(bar.txtTop->text(), "8");
    EXPECT_EQ(a->top(), 8);
}

TEST_F(PanelsLocate, ATypedSizeIsCutAtThePageEdge) {
    CVzRect* a = box(300, 200, 10, 10);
    ucLocateSetter bar;
    bar.setDoc(&doc);
    bar.show();
    doc.AddSelect(a);
    ASSERT_TRUE(bar.txtWidth->isEnabled());
    typeInto(bar.txtWidth, "100");
    // Left 300 on a 320-wide page leaves 20 for the width. With top 200 on a page 240 high, a
    // height of 30 fits and 41 becomes 40.
    EXPECT_EQ(a->width(), 20);
    EXPECT_EQ(bar.txtWidth->text(), "20");
    typeInto(bar.txtHeight, "30");
    EXPECT_EQ(a->height(), 30);
    typeInto(bar.txtHeight, "41");
    EXPECT_EQ(a->height(), 40);
}

TEST_F(PanelsLocate, MixedLocksShowGreyAndAClickLocksThemAll) {
    CVzRect* a = box(10, 10, 20, 20);
    CVzRect* b = box(50, 10, 20, 20);
    b->IsMoveLock = true;
    ucLocateSetter bar;
    bar.setDoc(&doc);
    bar.show();
    doc.AddSelect(a);
    EXPECT_EQ(bar.chkLock->checkState(), Qt::Unchecked);
    doc.AddSelect(b);
    // One locked object and one free one give the third state; with two objects the size fields
    // are disabled and the type field counts them.
    EXPECT_EQ(bar.chkLock->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(bar.txtType->text(), QStringLiteral("2 個のｵﾌﾞｼﾞｪｸﾄ"));
    EXPECT_FALSE(bar.txtWidth->isEnabled());

    // x 6 hits the check box's indicator.
    const QPoint onBox(6, bar.chkLock->height() / 2);
    // From the mixed state one click locks every selected object, and the next unlocks them all.
    QTest::mouseClick(bar.chkLock, Qt::LeftButton, {}, onBox);
    EXPECT_EQ(bar.chkLock->checkState(), Qt::Checked);
    EXPECT_TRUE(a->IsMoveLock);
    EXPECT_TRUE(b->IsMoveLock);
    QTest::mouseClick(bar.chkLock, Qt::LeftButton, {}, onBox);
    EXPECT_FALSE(a->IsMoveLock);
    EXPECT_FALSE(b->IsMoveLock);

    // The bar's own display changes lock nothing.
    b->IsMoveLock = true;
    // Clearing the selection resets the display only; b keeps the lock that was set directly on
    // it.
    doc.ClearSelect();
    EXPECT_EQ(bar.chkLock->checkState(), Qt::Unchecked);
    EXPECT_TRUE(b->IsMoveLock);
    EXPECT_TRUE(bar.txtLeft->text().isEmpty());
}

TEST_F(PanelsLocate, KeysItDoesNotUseGoToTheMainWindow) {
    box(10, 10, 20, 20);
    ucLocateSetter bar;
    bar.setDoc(&doc);
    bar.show();
    QSignalSpy forwarded(&bar, &ucLocateSetter::KeyForward);
    QTest::keyClick(bar.txtLeft, Qt::Key_Tab);
    QTest::keyClick(bar.txtTop, Qt::Key_Down, Qt::ShiftModifier);
    // A digit is text for the field and is not forwarded. Tab and Shift+Down are forwarded, with
    // the key code as the first signal argument.
    QTest::keyClick(bar.txtTop, Qt::Key_5);
    ASSERT_EQ(forwarded.count(), 2);
    EXPECT_EQ(forwarded[0][0].toInt(), int(Qt::Key_Tab));
    EXPECT_EQ(forwarded[1][0].toInt(), int(Qt::Key_Down));
}

// ---------------------------------------------------------------- object tree

using PanelsTree = PanelsTest;

TEST_F(PanelsTree, GroupsNestTheirMembersAndObjectsWithoutCaptionShowTheirKind) {
    // Page: outer group { inner group { box, box }, box }, an unnamed counter handler, a box.
    auto inner = group();
    box(0, 0, 10, 10);
    box(20, 0, 10, 10);
    // The later box is taken first and the earlier one is added to the group first, which keeps
    // their page order inside the group.
    auto second = takeFront();
    inner->add(takeFront());
    inner->add(std::move(second));
    auto outer = group();
    outer->add(std::move(inner));
    box(40, 0, 10, 10);
    outer->add(takeFront());
    doc.GetCurrentPageCol().push_back(std::move(outer));
    auto handler = std::make_unique<CVzIf>();
    handler->setParent(&doc);
    doc.GetCurrentPageCol().push_back(std::move(handler));
    CVzRect* front = box(100, 100, 10, 10);

    QWidget main;
    auto* tree = new frmSelectObj(&main);
    QSignalSpy redraw(tree, &frmSelectObj::RedrawRequested);
    tree->showform(&doc);
    QTreeWidget* view = tree->TreeView();
    ASSERT_EQ(view->topLevelItemCount(), 3);
    QTreeWidgetItem* outerNode = view->topLevelItem(0);
    EXPECT_EQ(outerNode->text(0), "GROUP");
    ASSERT_EQ(outerNode->childCount(), 2);
    EXPECT_EQ(outerNode->child(0)->text(0), "GROUP");
    ASSERT_EQ(outerNode->child(0)->childCount(), 2);
    EXPECT_EQ(outerNode->child(0)->child(1)->text(0), "RECT");
    EXPECT_EQ(view->topLevelItem(1)->text(0), "IF");
    // Seven nodes: the outer group, the inner group, its two boxes, the outer group's box, the
    // handler and the front box.
    EXPECT_EQ(tree->NodeObjects().size(), 7u);

    // A click selects the node's object alone.
    doc.AddSelect(doc.GetCurrentPageCol().front().get());
    QTreeWidgetItem* frontNode = view->topLevelItem(2);
    // Scrolled into view first so the item rectangle is on screen for the click.
    view->scrollToItem(frontNode);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(frontNode).center());
    ASSERT_EQ(doc.GetSelectObj().size(), 1u);
    EXPECT_EQ(doc.GetSelectObj().front(), front);
    EXPECT_EQ(redraw.count(), 1);

    // The tree follows the page.
    doc.DeleteObj();
    EXPECT_EQ(view->topLevelItemCount(), 2);
    doc.changepage(2);
    EXPECT_EQ(view->topLevelItemCount(), 0);

    QSignalSpy closed(tree, &frmSelectObj::Closed);
    tree->close();
    EXPECT_EQ(closed.count(), 1);
}

// ---------------------------------------------------------------- memory panel

using PanelsMemory = PanelsTest;

TEST_F(PanelsMemory, ListsMemoriesByTypeAndShowsWhatAKeypadWrites) {
    doc.vzCounterMEM.GetItem(5)->setName(QStringLiteral("温度"));
    doc.vzGrafMEM.GetItem(2)->setName(QStringLiteral("流量"));
    ucMemView view;
    view.SetDoc(&doc);
    EXPECT_TRUE(view.opCounter->isChecked());
    ASSERT_EQ(view.lstMem->count(), 256);
    EXPECT_EQ(view.lstMem->item(5)->text(), QStringLiteral("MS005\t温度"));
    view.show();
    // x 6 hits the radio button's indicator; the list then holds graph memories 0 to Max().
    QTest::mouseClick(view.opGraf, Qt::LeftButton, {}, QPoint(6, view.opGraf->height() / 2));
    EXPECT_EQ(view.MemType(), 3);
    ASSERT_EQ(view.lstMem->count(), doc.vzGrafMEM.Max() + 1);
    EXPECT_EQ(view.lstMem->item(2)->text(), QStringLiteral("MG002\t流量"));

    // A keypad without actions, then a plain box: only the keypad has a usage.
    auto keypad = group();
    // ExType marks the group as a keypad; with no actions, its target shows as unset.
    keypad->ExType = QStringLiteral("TENKEY");
    box(0, 0, 10, 10);
    keypad->add(takeFront());
    doc.GetCurrentPageCol().push_back(std::move(keypad));
    doc.AddSelect(doc.GetCurrentPageCol().back().get());
    EXPECT_EQ(view.lblCaption->text(), QStringLiteral("テンキーの書込み先メモリ"));
    ASSERT_EQ(view.lstUse->count(), 1);
    EXPECT_EQ(view.lstUse->item(0)->text(), QStringLiteral("未設定[未設定]に書込み"));
    doc.ClearSelect();

    // Keypads built by their dialog: the keys' press actions name the memory, a counter
    // memory for a numeric keypad, a text memory for the others.
    for (const auto& [kind, memType, shown] :
         {std::tuple{CVzKeypad::Numeric, short(1), QStringLiteral("MS010")},
          std::tuple{CVzKeypad::Alphabet, short(2), QStringLiteral("MT010")}}) {
        // A skeleton and its defaults come first; the chosen kind and target 10 then overwrite the
        // defaults before Build writes them into the keys' actions.
        std::unique_ptr<CVzGroup> built = CVzKeypad::MakeSkeleton(kind, &doc);
        CVzKeypad::Settings settings = CVzKeypad::Defaults(kind, &doc);
        settings.memType = memType;
        settings.destIndex = 10;
        CVzKeypad::Build(*built, settings);
        doc.GetCurrentPageCol().push_back(std::move(built));
        doc.AddSelect(doc.GetCurrentPageCol().back().get());
        ASSERT_EQ(view.lstUse->count(), 1);
        // Only the start and end of the line are fixed; the text between them is not checked.
        EXPECT_TRUE(view.lstUse->item(0)->text().startsWith(shown)) << view.lstUse->item(0)->text().toStdString();
        EXPECT_TRUE(view.lstUse->item(0)->text().endsWith(QStringLiteral("に書込み")));
        doc.ClearSelect();
    }
    doc.AddSelect(box(50, 50, 10, 10));
    EXPECT_TRUE(view.lblCaption->text().isEmpty());
    EXPECT_EQ(view.lstUse->count(), 0);

    // A renamed memory shows once the document says its memories changed.
    doc.vzGrafMEM.GetItem(2)->setName(QStringLiteral("圧力"));
    // The list keeps the old name until MemChanged is called.
    doc.MemChanged();
    EXPECT_EQ(view.lstMem->item(2)->text(), QStringLiteral("MG002\t圧力"));
}

// A lamp shows the memory it compares and selects its row; a text box turns the list to
// text memories; a switch lists its actions, under the two headings on the models with
// press and release lists.
TEST_F(PanelsMemory, SelectedWidgetsShowTheirMemoriesAndActions) {
    doc.vzCounterMEM.GetItem(5)->setName(QStringLiteral("温度"));
    ucMemView view;
    view.SetDoc(&doc);
    // Each placed object becomes the only selected object, which is what the panel describes.
    auto place = [&](std::unique_ptr<CVzObject> o) {
        o->setParent(&doc);
        doc.GetCurrentPageCol().push_back(std::move(o));
        doc.ClearSelect();
        doc.AddSelect(doc.GetCurrentPageCol().back().get());
    };
    auto lamp = std::make_unique<CVzLamp>();
    lamp->setCaption(QStringLiteral("ランプ0"));
    lamp->memIndex = 5;
    place(std::move(lamp));
    EXPECT_EQ(view.lblCaption->text(), QStringLiteral("ランプ0の参照先メモリ"));
    ASSERT_EQ(view.lstUse->count(), 1);
    EXPECT_EQ(view.lstUse->item(0)->text(), QStringLiteral("MS005[温度]の値を表示"));
    EXPECT_TRUE(view.opCounter->isChecked());
    // A lamp's memIndex of 5 selects row 5 of the counter list.
    EXPECT_EQ(view.lstMem->currentRow(), 5);

    auto text = std::make_unique<CVzTextBox>();
    text->setCaption(QStringLiteral("TEXTBOX0"));
    text->memIndex = 7;
    place(std::move(text));
    // A text box switches the list to type 2 and selects its memIndex row.
    EXPECT_EQ(view.MemType(), 2);
    EXPECT_EQ(view.lstMem->currentRow(), 7);

    for (short model : {1, 4}) {
        SCOPED_TRACE(model);
        doc.SetKsvType(model);
        auto sw = std::make_unique<CVzSW>();
        sw->setCaption(QStringLiteral("SW0"));
        place(std::move(sw));
        EXPECT_EQ(view.lblCaption->text(), QStringLiteral("SW0のメモリアクション"));
        // Model 1 lists nothing for a switch; model 4 shows two headings.
        EXPECT_EQ(view.lstUse->count(), model == 1 ? 0 : 2);
        if (model != 1) {
            EXPECT_EQ(view.lstUse->item(0)->text(), QStringLiteral("押された時のアクション"));
            EXPECT_EQ(view.lstUse->item(1)->text(), QStringLiteral("離された時のアクション"));
        }
    }
}

TEST_F(PanelsMemory, ADragCountsOnlyWhenReleasedOutsideTheWindow) {
    ucMemView view;
    view.SetDoc(&doc);
    view.SetMemType(2);
    view.show();
    QSignalSpy dropped(&view, &ucMemView::MemDropped);
    QSignalSpy edit(&view, &ucMemView::MemoryEditRequested);
    QWidget* rows = view.lstMem->viewport();
    const QPoint row3 = view.lstMem->visualItemRect(view.lstMem->item(3)).center();

    QTest::mousePress(rows, Qt::LeftButton, {}, row3);
    // Released 20 pixels lower, still inside the list: there is no drop and no override cursor is
    // left.
    QTest::mouseRelease(rows, Qt::LeftButton, {}, row3 + QPoint(0, 20));
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A point 40 pixels right of the view, mapped into viewport coordinates, so the release falls
    // outside the window.
    const QPoint outside = rows->mapFrom(&view, QPoint(view.width() + 40, 10));
    QTest::mousePress(rows, Qt::LeftButton, {}, row3);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, outside);
    ASSERT_EQ(dropped.count(), 1);
    // MemDropped carries the global release point, then memory type 2 and index 3.
    EXPECT_EQ(dropped[0][0].toPoint(), rows->mapToGlobal(outside));
    EXPECT_EQ(dropped[0][1].toInt(), 2);
    EXPECT_EQ(dropped[0][2].toInt(), 3);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A double-click asks to edit type 2, index 3 and is not counted as a drop.
    QTest::mouseDClick(rows, Qt::LeftButton, {}, row3);
    ASSERT_EQ(edit.count(), 1);
    EXPECT_EQ(edit[0][0].toInt(), 2);
    EXPECT_EQ(edit[0][1].toInt(), 3);
    EXPECT_EQ(dropped.count(), 1);
}

TEST_F(PanelsMemory, TheWindowSitsAtTheMainWindowAndHides) {
    QWidget main;
    main.setGeometry(100, 100, 600, 300);
    auto* window = new frmMemInfo(&main);
    window->SetDoc(&doc);
    // The position is set at construction from the main window's geometry and changes again on the
    // first show.
    EXPECT_EQ(window->pos(), QPoint(400, 250));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("メモリ情報"));
    window->show();
    EXPECT_EQ(window->pos(), QPoint(500, 300));
    window->move(10, 10);
    window->hide();
    window->show();
    // Later shows keep the place the window was moved to.
    EXPECT_EQ(window->pos(), QPoint(10, 10));
    QTest::mouseClick(window->cmdHide, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

// ---------------------------------------------------------------- object chooser

using PanelsChooser = PanelsTest;

TEST_F(PanelsChooser, ListsTheObjectsAndReturnsThePickOrNothing) {
    CVzRect* back = box(10, 20, 30, 30);
    CVzRect* front = box(15, 25, 30, 30);
    const std::vector<CVzObject*> offered{front, back};

    QStringList rows;
    auto answer = [&](bool ok, int row) {
        // singleShot(0) runs when the event loop next turns, which happens inside the modal loop
        // Choose starts, so the dialog is then the active modal widget.
        QTimer::singleShot(0, [&rows, ok, row] {
            auto* d = qobject_cast<frmChooseObject*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            for (int i = 0; i < d->lstObjects->count(); ++i) rows << d->lstObjects->item(i)->text();
            d->lstObjects->setCurrentRow(row);
            QTest::mouseClick(ok ? d->cmdOK : d->cmdCancel, Qt::LeftButton);
        });
    };
    // Rows follow the order offered, front then back, so row 1 returns back.
    answer(true, 1);
    EXPECT_EQ(frmChooseObject::Choose(nullptr, offered), back);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], frmChooseObject::RowText(*front));
    EXPECT_TRUE(rows[0].startsWith(Vizmo_Define::ObjectTypeDisplayName("RECT")));
    EXPECT_TRUE(rows[0].endsWith("(15, 25)"));
    answer(false, 0);
    // Cancel returns nullptr whatever row is current.
    EXPECT_EQ(frmChooseObject::Choose(nullptr, offered), nullptr);
}

} // namespace
