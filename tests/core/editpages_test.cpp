// The object clipboard, undo and the page clipboard, driven as the editor's commands and
// mouse drive them.
#include "EditTestSupport.h"

#include "widgets/CVzIf.h"

#include <QSignalSpy>

using namespace edittest;

namespace {

using Objects = std::vector<CVzObject*>;

// Fixture for page and clipboard tests, adding helpers that fill a numbered page with one box and
// read back which slot holds which box.
class EditPages : public EditTest {
protected:
    // A page filled with one box whose left edge names it, and a title and macro.
    void makePage(int n, double left, const QString& title) {
        // Switching first makes box() add to page n, so the GetPage(n) calls below find the page
        // it created.
        doc.changepage(n);
        box(left, 10, 20, 20);
        doc.GetPage(n)->title = title;
        doc.GetPage(n)->str_macro = title + QStringLiteral(" macro");
    }
    // Left edge of the first object of each page slot 1..count, -1 for an empty page and
    // -2 for an empty slot.
    std::vector<double> slots(int count) const {
        std::vector<double> v;
        for (int i = 1; i <= count; ++i) {
            const CVzPageCollection* p = doc.GetPage(i);
            v.push_back(!p ? -2 : p->PageDATA.empty() ? -1 : p->PageDATA.front()->left());
        }
        return v;
    }
};

} // namespace

// Each paste on the copied page steps five dots right and down, and the clipboard keeps the last
// pasted place, so page 2's first paste lands at 20 rather than 10.
TEST_F(EditPages, PastingOnTheSamePageStepsFiveDots) {
    CVzRect* original = box(10, 20, 30, 40);
    original->setForeColor(0xFF0000);
    // Cleared so the check after CopyObj shows that copying alone leaves the change flag off.
    doc.SetIsChanged(false);
    doc.AddSelect(original);
    doc.CopyObj();
    EXPECT_EQ(ui.clipboardCalls, 1);
    ASSERT_EQ(ui.clipboard.size(), QSize(30, 40)) << "the selection's box";
    EXPECT_EQ(ui.clipboard.pixel(0, 0), 0xFF0000FFu) << "the box's corner on the first dot";
    EXPECT_EQ(doc.ClipPage(), 1);
    EXPECT_FALSE(doc.IsChanged()) << "copying changes nothing";

    // The spy shows each paste emits ObjectChanged once.
    QSignalSpy changed(&doc, &CVzDoc::ObjectChanged);
    doc.PastObj();
    doc.PastObj();
    EXPECT_EQ(lefts(), (std::vector<double>{10, 15, 20}));
    EXPECT_EQ(doc.GetCurrentPageCol()[2]->top(), 30);
    EXPECT_EQ(doc.GetSelectObj(), Objects{doc.GetCurrentPageCol()[2].get()});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(doc.IsChanged());

    doc.changepage(2);
    doc.PastObj();
    doc.PastObj();
    EXPECT_EQ(lefts(), (std::vector<double>{20, 25})) << "another page keeps the place, then steps";
}

// After the five-dot step, an axis whose far edge would pass the 320 by 240 page goes to 0: the
// top of 216 becomes 221, and 221 + 20 = 241 > 240 gives top 0, while 296 + 5 + 20 = 321 > 320
// gives left 0; the width is never changed.
TEST_F(EditPages, PastedObjectsOverTheEdgeGoToIt) {
    struct Case {
        const char* name;
        double l, t, w, h;
        double el, et;
    };
    const Case cases[] = {
        {"fits after the step", 10, 10, 20, 20, 15, 15},
        {"over the bottom", 10, 216, 20, 20, 15, 0},
        {"over the right", 296, 10, 20, 20, 0, 15},
        {"over both", 300, 220, 20, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc d;  // no user interface: the system clipboard is left out, objects still go
        auto b = std::make_unique<CVzRect>();
        b->setLeft(c.l); b->setTop(c.t); b->setWidth(c.w); b->setHeight(c.h);
        d.GetCurrentPageCol().push_back(std::move(b));
        d.AddSelect(d.GetCurrentPageCol()[0].get());
        d.CopyObj();
        d.PastObj();
        ASSERT_EQ(d.GetCurrentPageCol().size(), 2u);
        EXPECT_EQ(d.GetCurrentPageCol()[1]->left(), c.el);
        EXPECT_EQ(d.GetCurrentPageCol()[1]->top(), c.et);
        EXPECT_EQ(d.GetCurrentPageCol()[1]->width(), c.w);
    }
}

// With nothing selected, cut neither emits a signal nor touches the system clipboard.
TEST_F(EditPages, CutDeleteAndPaste) {
    CVzRect* a = box(10, 10, 20, 20);
    CVzRect* b = box(40, 10, 20, 20);
    CVzRect* c = box(70, 10, 20, 20);
    QSignalSpy changed(&doc, &CVzDoc::ObjectChanged);
    doc.CutObj();
    EXPECT_EQ(changed.count(), 0) << "nothing selected: nothing cut";
    EXPECT_EQ(ui.clipboardCalls, 0);

    // Selecting c before a still fills the clipboard back to front, a then c.
    doc.AddSelect(c);
    doc.AddSelect(a);
    doc.CutObj();
    EXPECT_EQ(page(), Objects{b});
    EXPECT_FALSE(doc.IsSelect());
    ASSERT_EQ(doc.ClipObjects().size(), 2u);
    // Pointer equality shows the cut moves the objects themselves onto the clipboard rather than
    // copies of them.
    EXPECT_EQ(doc.ClipObjects()[0].get(), a) << "the objects themselves, in stacking order";
    EXPECT_EQ(doc.ClipObjects()[1].get(), c);
    // The image spans the selection: from a's left at 10 to c's right at 70 + 20 = 90, which is 80
    // wide.
    EXPECT_EQ(ui.clipboard.size(), QSize(80, 20));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(doc.IsChanged());

    doc.AddSelect(b);
    doc.DeleteObj();
    EXPECT_TRUE(page().empty());
    EXPECT_EQ(doc.ClipObjects().size(), 2u) << "deleting leaves the clipboard";
    EXPECT_EQ(changed.count(), 2);

    doc.PastObj();
    // Same-page paste steps five dots: a's 10 becomes 15 and c's 70 becomes 75, and both pasted
    // objects end up selected.
    EXPECT_EQ(lefts(), (std::vector<double>{15, 75}));
    EXPECT_EQ(doc.GetSelectObj().size(), 2u);
    doc.ClipClear();
    doc.PastObj();
    EXPECT_EQ(page().size(), 2u) << "an empty clipboard pastes nothing";
}

// Without a selection, copying puts the page as shown on the system clipboard.
TEST_F(EditPages, CopyingWithoutASelectionTakesThePageImage) {
    // With no selection, the clipboard image is the whole 320 by 240 page, and no objects are put
    // on the object clipboard.
    box(10, 10, 20, 20);
    doc.ReDraw();
    doc.CopyObj();
    EXPECT_EQ(ui.clipboard.size(), QSize(320, 240));
    EXPECT_TRUE(doc.ClipObjects().empty());
}

// The original handler keeps the number 7 in its caption, while the two pasted copies take 0 and
// then 1.
TEST_F(EditPages, PastedWidgetsTakeNewNumbers) {
    auto handler = std::make_unique<CVzIf>();
    handler->setParent(&doc);
    handler->setCaption(QStringLiteral("カウンタハンドラ7"));
    doc.GetCurrentPageCol().push_back(std::move(handler));
    doc.AddSelect(doc.GetCurrentPageCol()[0].get());
    doc.CopyObj();
    doc.PastObj();
    doc.PastObj();
    QStringList captions;
    for (CVzObject* o : page()) captions << o->Caption();
    EXPECT_EQ(captions, (QStringList{"カウンタハンドラ7", "カウンタハンドラ0", "カウンタハンドラ1"}));
}

// Every press takes a snapshot; at most ten are kept, and undo never crosses a page change.
TEST_F(EditPages, UndoKeepsTenSnapshots) {
    // Each drag presses five dots inside the box and moves it ten right, so eleven drags give 10 +
    // 11 × 10 = 120, but only ten snapshots remain.
    CVzRect* b = box(10, 100, 20, 20);
    doc.AddSelect(b);
    for (int i = 0; i < 11; ++i) {
        // Re-read each time so that the press always lands inside the box where it now sits.
        const double x = doc.GetCurrentPageCol()[0]->left() + 5;
        window.drag(x, 105, x + 10, 105);
    }
    EXPECT_EQ(doc.GetCurrentPageCol()[0]->left(), 120);
    EXPECT_EQ(doc.BufferCount(), 10);
    // Changed after the snapshots so that undo can be shown to leave it alone.
    doc.GetPage(1)->BackColor.setRGBColor(0);

    QSignalSpy changed(&doc, &CVzDoc::ObjectChanged);
    int undone = 0;
    // Popping eleven times succeeds ten times; the oldest kept snapshot is from before the second
    // drag, when the box sat at 20.
    for (int i = 0; i < 11; ++i) undone += doc.PopBuffer() ? 1 : 0;
    EXPECT_EQ(undone, 10);
    EXPECT_EQ(doc.GetCurrentPageCol()[0]->left(), 20) << "the state before the second drag";
    EXPECT_FALSE(doc.IsSelect());
    EXPECT_EQ(changed.count(), 10);
    EXPECT_EQ(doc.GetPage(1)->BackColor.RGBColor(), 0) << "page settings are not part of a snapshot";

    // One press gives one snapshot, and changing page, even to the current one, empties the
    // buffer.
    window.press(25, 105);
    EXPECT_EQ(doc.BufferCount(), 1);
    doc.changepage(1);
    EXPECT_EQ(doc.BufferCount(), 0);
    EXPECT_FALSE(doc.PopBuffer());
}

// The copy takes page 1's box, handler and macro; pasting over pages 3 and 4 replaces their own
// box, gives a default title, renumbers the handler 0 then 1 and leaves page 1 untouched.
TEST_F(EditPages, CopyAndPastePages) {
    makePage(1, 11, QStringLiteral("表紙"));
    auto handler = std::make_unique<CVzIf>();
    handler->setParent(&doc);
    handler->setCaption(QStringLiteral("カウンタハンドラ5"));
    doc.GetCurrentPageCol().push_back(std::move(handler));
    doc.SetIsChanged(false);
    doc.CopyPage(1);
    EXPECT_FALSE(doc.IsChanged());

    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        doc.changepage(n);
        box(50, 50, 10, 10);
        doc.AddSelect(doc.GetCurrentPageCol()[0].get());
        // Pushed so the later zero count shows that pasting a page drops every snapshot.
        doc.PushBuffer();
        QSignalSpy pages(&doc, &CVzDoc::PageChanged);
        doc.PastPage(n);
        const CVzPageCollection* p = doc.GetPage(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->title, QStringLiteral("ページ%1").arg(n));
        EXPECT_EQ(p->str_macro, QStringLiteral("表紙 macro")) << "every paste keeps the macro";
        ASSERT_EQ(p->PageDATA.size(), 2u);
        EXPECT_EQ(p->PageDATA[0]->left(), 11);
        EXPECT_EQ(p->PageDATA[0]->Parent(), &doc);
        EXPECT_EQ(p->PageDATA[1]->Caption(), QStringLiteral("カウンタハンドラ%1").arg(n - 3)) << "renumbered";
        EXPECT_FALSE(doc.IsSelect());
        EXPECT_EQ(doc.BufferCount(), 0);
        EXPECT_EQ(doc.GetCurrentPage(), n);
        EXPECT_EQ(pages.count(), 1);
        EXPECT_TRUE(doc.IsChanged());
    }
    EXPECT_EQ(doc.GetPage(1)->PageDATA[1]->Caption(), QStringLiteral("カウンタハンドラ5"));
    EXPECT_EQ(doc.GetPage(1)->title, QStringLiteral("表紙"));
}

// Pages 1, 2, 3 and 6 are filled; the cut leaves an empty page with a default title in slot 2
// rather than removing the slot.
TEST_F(EditPages, CutInsertAndDeletePages) {
    makePage(1, 1, QStringLiteral("P1"));
    makePage(2, 2, QStringLiteral("P2"));
    makePage(3, 3, QStringLiteral("P3"));
    makePage(6, 6, QStringLiteral("P6"));
    CVzPageCollection* second = doc.GetPage(2);

    doc.changepage(2);
    doc.AddSelect(doc.GetCurrentPageCol()[0].get());
    doc.CutPage(2);
    EXPECT_EQ(doc.PageClip(), second) << "the page itself";
    EXPECT_EQ(slots(7), (std::vector<double>{1, -1, 3, -2, -2, 6, -2}));
    EXPECT_EQ(doc.GetPage(2)->title, QStringLiteral("ページ2"));
    EXPECT_FALSE(doc.IsSelect());
    EXPECT_TRUE(doc.IsChanged());

    // Inserting at 1 shifts every later slot down one, empty slots included, and the inserted page
    // takes a default title while the shifted page keeps P1.
    doc.InsertPage(1);
    EXPECT_EQ(slots(8), (std::vector<double>{2, 1, -1, 3, -2, -2, 6, -2})) << "empty slots move up too";
    EXPECT_EQ(doc.GetPage(1)->title, QStringLiteral("ページ1"));
    EXPECT_EQ(doc.GetPage(2)->title, QStringLiteral("P1"));
    EXPECT_EQ(doc.GetCurrentPage(), 1);
    EXPECT_NE(doc.PageClip(), nullptr) << "a copy stays for further inserts";

    // Deleting slot 3, the empty page, shifts later slots up, and the removed page becomes the
    // page clipboard.
    doc.Deletepage(3);
    EXPECT_EQ(slots(8), (std::vector<double>{2, 1, 3, -2, -2, 6, -2, -2}));
    EXPECT_EQ(doc.GetCurrentPage(), 3);
    ASSERT_NE(doc.PageClip(), nullptr);
    EXPECT_TRUE(doc.PageClip()->PageDATA.empty()) << "the deleted page is on the page clipboard";
}

// A copied page inserted takes new numbers for the names another page already has; a
// cut page inserted (a page moved) keeps its names.
TEST_F(EditPages, InsertedPagesNeverRepeatAName) {
    makePage(1, 1, QStringLiteral("P1"));
    auto handler = std::make_unique<CVzIf>();
    handler->setParent(&doc);
    handler->setCaption(QStringLiteral("カウンタハンドラ7"));
    doc.GetCurrentPageCol().push_back(std::move(handler));

    // The inserted copy must not repeat the handler caption that page 1 keeps; cutting that copy
    // and inserting it at 5 moves it with its caption unchanged.
    doc.CopyPage(1);
    doc.InsertPage(2);
    ASSERT_EQ(doc.GetPage(2)->PageDATA.size(), 2u);
    EXPECT_EQ(doc.GetPage(1)->PageDATA[1]->Caption(), QStringLiteral("カウンタハンドラ7"));
    EXPECT_NE(doc.GetPage(2)->PageDATA[1]->Caption(), QStringLiteral("カウンタハンドラ7"));
    const QString second = doc.GetPage(2)->PageDATA[1]->Caption();

    doc.CutPage(2);
    doc.InsertPage(5);
    ASSERT_NE(doc.GetPage(5), nullptr);
    EXPECT_EQ(doc.GetPage(5)->PageDATA[1]->Caption(), second) << "a moved page keeps its names";
}

// With nothing on the page clipboard, inserting shows no message at all.
TEST_F(EditPages, InsertingIntoAFullDocumentIsRefused) {
    doc.InsertPage(1);
    EXPECT_TRUE(ui.messages.isEmpty()) << "nothing on the page clipboard: nothing to insert";

    makePage(1, 1, QStringLiteral("P1"));
    // Filling slot 255 means an insert at 1 would push that page out, so the insert is refused
    // with one message and no slot moves.
    makePage(255, 255, QStringLiteral("last"));
    doc.CopyPage(1);
    doc.changepage(1);
    doc.InsertPage(1);
    EXPECT_EQ(ui.messages, QStringList{"ページがいっぱいです。"});
    EXPECT_EQ(doc.GetPage(1)->title, QStringLiteral("P1"));
    EXPECT_EQ(doc.GetPage(255)->title, QStringLiteral("last"));
    EXPECT_EQ(doc.GetPage(2), nullptr);
}

// Deleting the only page leaves an empty page that takes a new box at once.
TEST_F(EditPages, DeletingTheLastPageLeavesOneToDrawOn) {
    // Deleting the only page leaves a fresh empty page 1 with a default title rather than no page.
    box(10, 10, 20, 20);
    doc.Deletepage(1);
    ASSERT_NE(doc.GetPage(1), nullptr);
    EXPECT_TRUE(doc.GetCurrentPageCol().empty());
    EXPECT_EQ(doc.GetPage(1)->title, QStringLiteral("ページ1"));

    doc.SetAddobj(std::make_unique<CVzRect>());
    // Drawing back from 30 to 10 gives width 21, so both end dots are counted: 30 − 10 + 1.
    ASSERT_TRUE(doc.addStart(30, 20));
    doc.AddDraw(10, 5);
    doc.AddSet();
    ASSERT_EQ(doc.GetCurrentPageCol().size(), 1u);
    EXPECT_EQ(doc.GetCurrentPageCol()[0]->width(), 21);
}
