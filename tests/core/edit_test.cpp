// Editing the objects of a page as the editor's window drives it: selecting, hit tests at
// each zoom, moving, resizing and label drags with their rubber bands, area selection,
// alignment, stacking order and the property dialog.
#include "EditTestSupport.h"

#include "render/DrawSub.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzGroup.h"
#include "widgets/CVzIf.h"

#include <QSignalSpy>

using namespace edittest;

namespace {

using Objects = std::vector<CVzObject*>;

// A box carrying a label that can be dragged on its own, as switches and lamps do.
class LabelledBox : public CVzRect {
public:
    // The copy constructor copies the label and the centering flag too, so the copies that CopyObj
    // makes for the property dialog and the clipboard keep the label where it was.
    LabelledBox() = default;
    LabelledBox(const LabelledBox& o) : CVzRect(o), label(o.label), centering(o.centering) {}
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<LabelledBox>(*this); }
    // The label gets the same document as the box, so it can draw and be moved against that page.
    void setParent(CVzDoc* doc) override {
        CVzRect::setParent(doc);
        label.setParent(doc);
    }
    bool HaveChild() const override { return true; }
    // The document asks for a child at the press point to start a label drag; the label is
    // returned only when the point lies inside it.
    CVzObject* GetChildObject(double x, double y) override {
        return label.IsExistPoint(x, y) ? &label : nullptr;
    }
    // The label drag test expects a drag to reset this to 0, and a value of 1 makes a press take
    // the whole widget instead of the label.
    short IsCentering() const override { return centering; }
    void setIsCentering(short v) override { centering = v; }

    CVzRect label;
    short centering = 0;
};

} // namespace

// Uses the shared fixture's doc, window, ui and box helper.
class Edit : public EditTest {};

TEST_F(Edit, SelectionKeepsStackingOrder) {
    CVzRect* a = box(10, 10, 30, 20);
    CVzRect* b = box(50, 10, 30, 20);
    CVzRect* c = box(90, 10, 30, 20);
    CVzRect* d = box(130, 10, 30, 20);
    QSignalSpy selected(&doc, &CVzDoc::ObjectSelected);

    // The boxes are added out of order, but the selection lists them in page stacking order (a, b,
    // c, d), and each new addition raises ObjectSelected once.
    doc.AddSelect(c);
    doc.AddSelect(a);
    doc.AddSelect(d);
    doc.AddSelect(b);
    EXPECT_EQ(doc.GetSelectObj(), (Objects{a, b, c, d}));
    EXPECT_EQ(selected.count(), 4);

    CVzRect elsewhere;
    // An object that is already selected, or is not on the current page, is ignored and raises no
    // signal; ClearSelect raises one more, and selecting never marks the document changed.
    doc.AddSelect(a);
    doc.AddSelect(&elsewhere);
    EXPECT_EQ(doc.GetSelectObj(), (Objects{a, b, c, d})) << "twice, or not on the page: ignored";
    EXPECT_EQ(selected.count(), 4);

    doc.RemoveSelect(b);
    EXPECT_EQ(doc.GetSelectObj(), (Objects{a, c, d}));
    EXPECT_EQ(selected.count(), 4) << "removing raises nothing";
    doc.ClearSelect();
    EXPECT_FALSE(doc.IsSelect());
    EXPECT_EQ(selected.count(), 5);
    EXPECT_FALSE(doc.IsChanged());
}

// Tab walks down the stack and round to the front; the arrow keys then move the object
// Tab selected, even when the one selected before stood at the page's edge.
TEST_F(Edit, TabWalksDownTheStackAndArrowsMoveWhatItSelected) {
    CVzRect* a = box(10, 10, 30, 20);
    CVzRect* b = box(50, 10, 30, 20);
    // c spans 290..320, so its right edge is on the page's right edge.
    CVzRect* c = box(290, 10, 30, 20);  // right edge on the page's edge
    window.tab();
    EXPECT_EQ(doc.GetSelectObj(), Objects{c}) << "nothing selected: the front-most";

    std::vector<CVzObject*> walked;
    for (int i = 0; i < 3; ++i) {
        window.tab();
        walked.push_back(doc.GetSelectObj().front());
    }
    // From c, Tab steps back through the stack to b and a, then wraps round to the front-most c;
    // one more Tab lands on b.
    EXPECT_EQ(walked, (Objects{b, a, c}));

    window.tab();  // b
    // Each arrow moves the selection by one dot: b goes from (50, 10) to (51, 9). A large step up
    // stops at top 0.
    window.arrow(1, 0);
    window.arrow(0, -1);
    EXPECT_EQ(b->left(), 51);
    EXPECT_EQ(b->top(), 9);
    EXPECT_TRUE(doc.IsChanged());
    window.arrow(0, -100);
    EXPECT_EQ(b->top(), 0) << "kept on the page";
}

TEST_F(Edit, SelectionBoxAndColours) {
    // With nothing selected, the selection box reports left 320 and top 240 with zero size, and no
    // object is the most westerly.
    EXPECT_EQ(doc.SelectLeft(), 320);
    EXPECT_EQ(doc.SelectTop(), 240);
    EXPECT_EQ(doc.SelectWidth(), 0);
    EXPECT_EQ(doc.SelectHeight(), 0);
    EXPECT_EQ(doc.SelectItemForeColor(), 0);
    EXPECT_EQ(doc.SelectMostW(), nullptr);

    CVzRect* a = box(10, 20, 30, 40);
    CVzRect* b = box(5, 50, 10, 10);
    doc.AddSelect(a);
    doc.AddSelect(b);
    // a spans 10..40 by 20..60 and b spans 5..15 by 50..60, so the union is left 5, top 20, width
    // 35, height 40.
    EXPECT_EQ(doc.SelectLeft(), 5);
    EXPECT_EQ(doc.SelectTop(), 20);
    EXPECT_EQ(doc.SelectWidth(), 35);
    EXPECT_EQ(doc.SelectHeight(), 40);
    EXPECT_EQ(doc.SelectMostW(), b);
    EXPECT_EQ(doc.SelectMostE(), a);
    EXPECT_EQ(doc.SelectMostN(), a);
    EXPECT_EQ(doc.SelectMostS(), b);

    // Both boxes share the back colour 0xFC; once they differ the common colour reads as -2.
    EXPECT_EQ(doc.SelectItemBackColor(), 0xFC);
    b->setBackColor(0xFC00);
    EXPECT_EQ(doc.SelectItemBackColor(), -2) << "they differ";
    QSignalSpy changed(&doc, &CVzDoc::ObjectChanged);
    // Each colour setter applies to every selected object and raises ObjectChanged once, giving
    // two signals for the two calls.
    doc.setSelectItemBackColor(0xFF0000);
    doc.setSelectItemForeColor(0xFC);
    EXPECT_EQ(a->BackColor(), 0xFF0000);
    EXPECT_EQ(b->BackColor(), 0xFF0000);
    EXPECT_EQ(doc.SelectItemForeColor(), 0xFC);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(doc.IsChanged());

    a->setLeft(0);
    b->setLeft(0);
    EXPECT_EQ(doc.SelectMostE(), nullptr) << "the right-most search only takes lefts above 0";
}

// The mark tolerance shrinks as the zoom grows; marks of the selection come first, then
// the page's objects from the front.
TEST_F(Edit, HitTestsFollowTheZoom) {
    struct Case {
        float ratio;
        int area;
    };
    // Mark tolerance in page dots for each zoom: 0 at 50 %, 3 at 100 %, 2 at 200 %, and 1 from 300
    // % up.
    const Case cases[] = {{0.5f, 0}, {1, 3}, {2, 2}, {3, 1}, {4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        CVzDoc d;
        d.Ratio = c.ratio;
        auto* back = new CVzRect;
        back->setLeft(100); back->setTop(100); back->setWidth(40); back->setHeight(20);
        back->setBackColor(0xFC);
        d.GetCurrentPageCol().emplace_back(back);
        auto* front = new CVzRect;  // covers the back box's top-left corner
        front->setLeft(90); front->setTop(90); front->setWidth(20); front->setHeight(20);
        front->setBackColor(0xFC);
        d.GetCurrentPageCol().emplace_back(front);
        d.AddSelect(back);
        EXPECT_EQ(d.MakerArea(), c.area);

        CVzObject* hit = nullptr;
        // A point within the tolerance of the selected back box's top-left mark returns mark 1 and
        // that box, even though the front box covers the spot.
        EXPECT_EQ(d.IsExistPoint(100 + c.area, 100 - c.area, hit), 1);
        EXPECT_EQ(hit, back) << "the selected box's mark, under the front box";
        EXPECT_EQ(d.IsExistMaker(140 + c.area, 120 + c.area), 4);
        hit = nullptr;
        // One dot past the tolerance the point is inside the front box (90..110), so no mark is
        // hit and the front box is returned.
        EXPECT_EQ(d.IsExistPoint(100 + c.area + 1, 100 + c.area + 1, hit), 0);
        EXPECT_EQ(hit, front) << "past the tolerance: the front box itself";
        EXPECT_EQ(d.IsExistMaker(140 + c.area + 1, 120), 0);

        CVzObject* untouched = back;
        // Here nothing is hit, so the out-parameter keeps its old value.
        EXPECT_EQ(d.IsExistPoint(300, 200, untouched), 0);
        EXPECT_EQ(untouched, back) << "nothing hit leaves the out-value alone";
        EXPECT_FALSE(d.IsExistObjct(300, 200));
        EXPECT_TRUE(d.IsExistObjct(120, 110));
    }
}

TEST_F(Edit, ChooserOffersTheObjectsUnderThePointFrontFirst) {
    CVzRect* a = box(10, 10, 100, 100);
    CVzRect* b = box(20, 20, 100, 100);
    CVzRect* c = box(30, 30, 100, 100);
    box(200, 10, 20, 20);
    // The chooser is shown every object under the point from the front, c, b then a, and the test
    // picks the second one, b.
    ui.choose = [](const Objects& offered) { return offered[1]; };
    EXPECT_EQ(doc.IsExistAllObjOnPoint(50, 50), b);
    EXPECT_EQ(ui.offered, (Objects{c, b, a}));

    ui.offered.clear();
    EXPECT_EQ(doc.IsExistAllObjOnPoint(210, 20), nullptr) << "one object: no chooser";
    EXPECT_TRUE(ui.offered.empty());

    CVzRect stranger;
    ui.choose = [&](const Objects&) { return &stranger; };
    // An answer that was not among the offered objects counts as no choice.
    EXPECT_EQ(doc.IsExistAllObjOnPoint(50, 50), nullptr) << "only an offered object is an answer";

    CVzDoc headless;  // no user interface: nothing is chosen
    headless.GetCurrentPageCol().push_back(std::make_unique<CVzRect>(*a));
    headless.GetCurrentPageCol().push_back(std::make_unique<CVzRect>(*b));
    EXPECT_EQ(headless.IsExistAllObjOnPoint(50, 50), nullptr);
}

// Press on a box, drag, release: the box moves by the drag in page dots, kept on the
// page, and while the mouse moves the canvas shows one band at the latest place only.
TEST_F(Edit, DraggingMovesTheSelectionAndKeepsItOnThePage) {
    struct Case {
        const char* name;
        float ratio;
        double l, t, w, h;           // the box
        double px, py, rx, ry;       // press and release on the canvas
        double el, et;               // where the box ends
    };
    // Worked example of the first case: a drag of 50 would put the 100-wide box's right edge at
    // 350, so its left stops at 220, making the right edge 320. At 200 % the canvas move of 40, 20
    // becomes 20, 10 dots; at 50 % the move of 10, 5 becomes 20, 10.
    const Case cases[] = {
        {"stops at the right edge", 1, 200, 50, 100, 40, 250, 70, 300, 70, 220, 50},
        {"stops at the top", 1, 20, 10, 30, 30, 30, 20, 30, 0, 20, 0},
        {"stops at the left", 1, 20, 100, 30, 30, 30, 110, 0, 110, 0, 100},
        {"at 200 % canvas moves halve", 2, 20, 20, 30, 30, 60, 60, 100, 80, 40, 30},
        {"at 50 % canvas moves double", 0.5f, 20, 20, 30, 30, 15, 15, 25, 20, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc d;
        d.Ratio = c.ratio;
        Window w(d);
        auto* b = new CVzRect;
        b->setParent(&d);
        b->setLeft(c.l); b->setTop(c.t); b->setWidth(c.w); b->setHeight(c.h);
        b->setBackColor(0xFC);
        d.GetCurrentPageCol().emplace_back(b);
        d.ReDraw();
        const QImage clean = d.Canvas().copy();
        QSignalSpy moved(&d, &CVzDoc::ObjectMove);
        QSignalSpy selected(&d, &CVzDoc::ObjectSelected);

        w.press(c.px, c.py);
        EXPECT_EQ(d.GetSelectObj(), Objects{b});
        w.move((c.px + c.rx) / 2, (c.py + c.ry) / 2);
        w.move(c.rx, c.ry);
        const double dx = c.el - c.l, dy = c.et - c.t;
        // After two moves the canvas minus the band at the final offset equals the clean page, so
        // the band from the first move is gone; each move raised ObjectMove with the clamped
        // position.
        EXPECT_GT(differing(d.Canvas(), clean), 0);
        EXPECT_EQ(differing(withBandTakenAway(d, [&](QPainter& p) { b->MoveDraw(dx, dy, p, 0); }), clean), 0)
            << "the earlier band was taken away";
        ASSERT_EQ(moved.count(), 2);
        EXPECT_EQ(moved.last().at(0).value<short>(), short(c.el));
        EXPECT_EQ(moved.last().at(1).value<short>(), short(c.et));
        EXPECT_EQ(b->left(), c.l) << "nothing moves before the release";

        const int selectedBefore = selected.count();
        // The box moves only on release, and the release raises one more ObjectSelected.
        w.release(c.rx, c.ry);
        EXPECT_EQ(b->left(), c.el);
        EXPECT_EQ(b->top(), c.et);
        EXPECT_EQ(selected.count(), selectedBefore + 1);
        EXPECT_TRUE(d.IsChanged());
    }
}

// A band drawn at the press point itself is taken away like any other.
TEST_F(Edit, BandAtThePressPointIsTakenAwayToo) {
    CVzRect* b = box(50, 50, 40, 30);
    doc.ReDraw();
    const QImage clean = doc.Canvas().copy();
    // The first move is to the press point itself, a zero-offset band, which the next move must
    // also remove.
    window.press(60, 60);
    window.move(60, 60);
    window.move(70, 65);
    EXPECT_EQ(differing(withBandTakenAway(doc, [&](QPainter& p) { b->MoveDraw(10, 5, p, 0); }), clean), 0);
}

TEST_F(Edit, LockedObjectsDoNotMoveOrResize) {
    CVzRect* a = box(50, 50, 40, 30);
    CVzRect* b = box(150, 50, 40, 30);
    // One locked object in the selection stops the whole move, resize and arrow step for every
    // selected object: no band, no ObjectMove, and no change.
    b->IsMoveLock = true;
    doc.SetIsChanged(false);
    doc.AddSelect(a);
    doc.AddSelect(b);
    doc.ReDraw();
    const QImage clean = doc.Canvas().copy();
    QSignalSpy moved(&doc, &CVzDoc::ObjectMove);

    window.press(60, 60);
    window.move(80, 80);
    EXPECT_EQ(differing(doc.Canvas(), clean), 0) << "no band";
    window.release(80, 80);
    // a spans 50..90 by 50..80, so (90, 80) is its bottom-right mark; move returns false because
    // the resize is refused.
    window.press(90, 80);  // a's bottom-right mark
    EXPECT_FALSE(window.move(100, 90));
    window.release(100, 90);
    window.arrow(1, 0);

    EXPECT_EQ(a->left(), 50);
    EXPECT_EQ(a->width(), 40);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_FALSE(doc.IsChanged());
}

// Resizing by a mark: the grabbed object's edge follows the mouse, the others scale by
// the same factor, every moving edge stays on the page, Shift keeps the aspect ratio.
TEST_F(Edit, ResizingByTheMarks) {
    struct Case {
        const char* name;
        int mark;
        double px, py, rx, ry;
        bool shift;
        double l, t, w, h;
    };
    // The box is (100, 100) 40 x 20; its marks lie at (100, 100), (100, 120), (140, 100),
    // (140, 120).
    const Case cases[] = {
        {"bottom-right out", 4, 140, 120, 150, 125, false, 100, 100, 50, 25},
        {"top-left out", 1, 100, 100, 90, 90, false, 90, 90, 50, 30},
        {"bottom-left in", 2, 100, 120, 110, 115, false, 110, 100, 30, 15},
        {"top-right up", 3, 140, 100, 140, 95, false, 100, 95, 40, 25},
        {"Shift keeps the ratio", 4, 140, 120, 160, 122, true, 100, 100, 60, 30},
        {"right edge stops at the page", 4, 140, 120, 440, 120, false, 100, 100, 220, 20},
        {"left edge stops at 0", 1, 100, 100, -100, 100, false, 0, 100, 140, 20},
        {"Shift until the page stops one side", 4, 140, 120, 440, 120, true, 100, 100, 220, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc d;
        Window w(d);
        d.ReDraw();
        auto* b = new CVzRect;
        b->setParent(&d);
        b->setLeft(100); b->setTop(100); b->setWidth(40); b->setHeight(20);
        b->setBackColor(0xFC);
        d.GetCurrentPageCol().emplace_back(b);
        d.AddSelect(b);
        d.ReDraw();
        const QImage clean = d.Canvas().copy();
        QSignalSpy moved(&d, &CVzDoc::ObjectMove);
        QSignalSpy sized(&d, &CVzDoc::ObjectReSize);

        w.press(c.px, c.py, c.shift);
        EXPECT_TRUE(w.move((c.px + c.rx) / 2, (c.py + c.ry) / 2, c.shift));
        EXPECT_TRUE(w.move(c.rx, c.ry, c.shift));
        EXPECT_EQ(moved.count(), 2);
        EXPECT_EQ(sized.count(), 2);
        EXPECT_EQ(moved.last().at(0).value<short>(), short(c.l));
        EXPECT_EQ(moved.last().at(1).value<short>(), short(c.t));
        // The band of the final size and nothing else is on the canvas.
        const bool left = c.mark <= 2, top = c.mark == 1 || c.mark == 3;
        const double dw = left ? c.l - 100 : c.w - 40, dh = top ? c.t - 100 : c.h - 20;
        EXPECT_EQ(differing(withBandTakenAway(d,
                                              [&](QPainter& p) {
                                                  double x1, y1, x2, y2;
                                                  b->ReSizeDraw(c.mark, dw, dh, p, 0, x1, y1, x2, y2);
                                              }),
                            clean),
                  0);
        w.release(c.rx, c.ry, c.shift);
        EXPECT_EQ(b->left(), c.l);
        EXPECT_EQ(b->top(), c.t);
        EXPECT_EQ(b->width(), c.w);
        EXPECT_EQ(b->height(), c.h);
        EXPECT_TRUE(d.IsChanged());
    }
}

TEST_F(Edit, ResizingSeveralObjectsScalesThemAlike) {
    CVzRect* a = box(100, 100, 40, 20);
    CVzRect* b = box(20, 150, 20, 20);
    doc.AddSelect(a);
    doc.AddSelect(b);
    // a grows from 40 by 20 to 60 by 30, a factor of 1.5 each way, so b grows from 20 by 20 to 30
    // by 30 while its left edge stays at 20.
    window.drag(140, 120, 160, 130);
    EXPECT_EQ(a->width(), 60);
    EXPECT_EQ(a->height(), 30);
    EXPECT_EQ(b->width(), 30) << "half as wide again, as the grabbed box";
    EXPECT_EQ(b->height(), 30);
    EXPECT_EQ(b->left(), 20);

    // An object that cannot be resized in the selection refuses the whole resize.
    auto handler = std::make_unique<CVzIf>();
    handler->setParent(&doc);
    CVzIf* fixed = handler.get();
    doc.GetCurrentPageCol().push_back(std::move(handler));
    doc.AddSelect(fixed);
    window.press(160, 130);
    EXPECT_FALSE(window.move(170, 140));
    window.release(170, 140);
    EXPECT_EQ(a->width(), 60);
}

// A widget's label is dragged alone inside the widget, and stays where it was put.
TEST_F(Edit, DraggingALabelAlone) {
    auto widget = std::make_unique<LabelledBox>();
    LabelledBox* wgt = widget.get();
    wgt->setLeft(50); wgt->setTop(50); wgt->setWidth(100); wgt->setHeight(60);
    wgt->setBackColor(0xFC);
    wgt->label.setLeft(60); wgt->label.setTop(60); wgt->label.setWidth(30); wgt->label.setHeight(16);
    wgt->label.setBackColor(0xFC00);
    wgt->centering = 2;
    wgt->setParent(&doc);
    doc.GetCurrentPageCol().push_back(std::move(widget));
    // The drag puts the page back around the widget, marks included: compare with the
    // page as drawn before it was selected.
    doc.ReDraw();
    const QImage clean = doc.Canvas().copy();
    doc.AddSelect(wgt);
    QSignalSpy changed(&doc, &CVzDoc::ObjectChanged);

    // The press lands inside the label, so the label alone becomes the dragged child.
    window.press(70, 65);
    EXPECT_EQ(doc.DraggedChild(), &wgt->label);
    EXPECT_TRUE(window.move(80, 68));
    EXPECT_TRUE(window.move(300, 70));
    EXPECT_EQ(differing(withBandTakenAway(doc, [&](QPainter& p) { wgt->label.MoveDraw(60, 5, p, 0); }), clean), 0)
        << "the page put back under the earlier band";
    window.release(300, 70);
    // The label is 30 wide inside a widget that ends at 150, so the 230-dot drag stops at left
    // 120; the vertical move of 5 takes it to top 65. The release raises ObjectChanged once,
    // clears the centering and ends the child drag.
    EXPECT_EQ(wgt->label.left(), 120) << "kept inside the widget";
    EXPECT_EQ(wgt->label.top(), 65);
    EXPECT_EQ(wgt->left(), 50);
    EXPECT_EQ(wgt->centering, 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(doc.IsChanged());
    EXPECT_EQ(doc.DraggedChild(), nullptr);

    // A centred label cannot be taken alone: the press takes the widget.
    wgt->centering = 1;
    // The press at (125, 70) is on the label's new place, but with centering 1 the widget itself
    // moves 10 to the right.
    window.drag(125, 70, 135, 75);
    EXPECT_EQ(wgt->left(), 60);
}

TEST_F(Edit, AreaSelection) {
    CVzRect* a = box(10, 10, 20, 20);
    CVzRect* b = box(40, 10, 20, 20);
    CVzRect* c = box(100, 100, 20, 20);
    doc.ReDraw();
    const QImage clean = doc.Canvas().copy();

    // Pressing on empty ground starts an area selection; the 5..70 by 5..40 rectangle fully holds
    // a and b but not c.
    window.press(5, 5);
    window.move(40, 40);
    window.move(70, 40);
    EXPECT_EQ(differing(withBandTakenAway(doc, [](QPainter& p) { DrawSub::InvertBox(p, 5, 5, 70, 40); }), clean), 0);
    window.release(70, 40);
    EXPECT_EQ(doc.GetSelectObj(), (Objects{a, b}));

    // (70, 40) misses every box, so a right-to-left drag also selects by area and gives the same
    // pair.
    window.drag(70, 40, 5, 5);  // right to left: starts on nothing, selects the same
    EXPECT_EQ(doc.GetSelectObj(), (Objects{a, b}));

    doc.ClearSelect();
    window.drag(500, 300, 90, 90);  // from beyond the page
    EXPECT_EQ(doc.GetSelectObj(), Objects{c});

    // A rectangle strictly inside the selection's box keeps the selection.
    doc.AddSelect(a);
    // a, already selected, stays selected and c is added; a rectangle that covers nothing clears
    // the selection, and neither call marks the document changed.
    doc.AreaSelectSet(15, 15, 110, 110);
    EXPECT_EQ(doc.GetSelectObj(), (Objects{a, c}));
    doc.AreaSelectSet(0, 0, 8, 8);
    EXPECT_TRUE(doc.GetSelectObj().empty());
    EXPECT_FALSE(doc.IsChanged());
}

TEST_F(Edit, Alignment) {
    struct Case {
        const char* name;
        void (CVzDoc::*command)();
        std::vector<double> lefts, tops;
    };
    // The boxes are (10,10,20,20), (30,40,40,10) and (50,5,10,30). Left aligns to 10 and top to 5.
    // Right aligns to the largest right edge, 70, giving lefts 50, 30 and 60. Bottom aligns to the
    // largest bottom edge, 50, giving tops 30, 40 and 20.
    const Case cases[] = {
        {"left", &CVzDoc::setLeft, {10, 10, 10}, {10, 40, 5}},
        {"top", &CVzDoc::setTop, {10, 30, 50}, {5, 5, 5}},
        {"right", &CVzDoc::setRight, {50, 30, 60}, {10, 40, 5}},
        {"bottom", &CVzDoc::setBottom, {10, 30, 50}, {30, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc d;
        QSignalSpy changed(&d, &CVzDoc::ObjectChanged);
        (d.*c.command)();
        EXPECT_EQ(d.BufferCount(), 0) << "nothing selected: nothing done";
        const double geo[3][4] = {{10, 10, 20, 20}, {30, 40, 40, 10}, {50, 5, 10, 30}};
        for (const auto& g : geo) {
            auto b = std::make_unique<CVzRect>();
            b->setLeft(g[0]); b->setTop(g[1]); b->setWidth(g[2]); b->setHeight(g[3]);
            d.GetCurrentPageCol().push_back(std::move(b));
        }
        for (const auto& o : d.GetCurrentPageCol()) d.AddSelect(o.get());
        (d.*c.command)();
        std::vector<double> lefts, tops;
        for (const auto& o : d.GetCurrentPageCol()) {
            lefts.push_back(o->left());
            tops.push_back(o->top());
        }
        EXPECT_EQ(lefts, c.lefts);
        EXPECT_EQ(tops, c.tops);
        // One alignment pushes exactly one undo buffer, and popping it puts the third box back at
        // left 50.
        EXPECT_EQ(d.BufferCount(), 1);
        EXPECT_TRUE(d.IsChanged());
        EXPECT_EQ(changed.count(), 1);
        ASSERT_TRUE(d.PopBuffer());
        EXPECT_EQ(d.GetCurrentPageCol()[2]->left(), 50) << "undone";
    }
}

// The four stacking commands move the selected objects themselves and leave both
// clipboards alone.
TEST_F(Edit, StackingOrder) {
    struct Case {
        const char* name;
        void (CVzDoc::*command)();
        std::vector<int> selected;  // of A, B, C
        std::vector<int> after;     // the page, back to front
    };
    // ZUp and ZDown move each selected object one place toward the front or the back, never past
    // the end: with A and C selected, A swaps with B while C stays at the front.
    const Case cases[] = {
        {"B up", &CVzDoc::ZUp, {1}, {0, 2, 1}},
        {"B down", &CVzDoc::ZDown, {1}, {1, 0, 2}},
        {"A to the front", &CVzDoc::ZTop, {0}, {1, 2, 0}},
        {"C to the back", &CVzDoc::ZBottom, {2}, {2, 0, 1}},
        {"A and C up", &CVzDoc::ZUp, {0, 2}, {1, 0, 2}},
        {"B and C down", &CVzDoc::ZDown, {1, 2}, {1, 2, 0}},
        {"C up stays in front", &CVzDoc::ZUp, {2}, {0, 1, 2}},
        {"A down stays at the back", &CVzDoc::ZDown, {0}, {0, 1, 2}},
        {"nothing selected", &CVzDoc::ZTop, {}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc d;
        EditUi clipboardUi;
        d.SetUi(&clipboardUi);
        std::vector<CVzObject*> abc;
        for (int i = 0; i < 3; ++i) {
            d.GetCurrentPageCol().push_back(std::make_unique<CVzRect>());
            d.GetCurrentPageCol().back()->setLeft(10 * i);  // three boxes told apart
            abc.push_back(d.GetCurrentPageCol().back().get());
        }
        d.SetIsChanged(false);
        for (int i : c.selected) d.AddSelect(abc[i]);
        QSignalSpy changed(&d, &CVzDoc::ObjectChanged);
        (d.*c.command)();
        Objects expected;
        for (int i : c.after) expected.push_back(abc[i]);
        Objects now;
        for (const auto& o : d.GetCurrentPageCol()) now.push_back(o.get());
        EXPECT_EQ(now, expected);
        Objects selected;
        for (CVzObject* o : expected)
            for (int i : c.selected)
                if (o == abc[i]) selected.push_back(o);
        EXPECT_EQ(d.GetSelectObj(), selected) << "the same objects, still selected";
        EXPECT_EQ(changed.count(), c.selected.empty() ? 0 : 1);
        // Unsaved work is what differs from the saved project: an order that stayed is none.
        EXPECT_EQ(d.IsChanged(), (c.after != std::vector<int>{0, 1, 2}));
        // Reordering never touches the internal clip list or the user interface clipboard.
        EXPECT_TRUE(d.ClipObjects().empty());
        EXPECT_EQ(clipboardUi.clipboardCalls, 0);
    }
}

TEST_F(Edit, InsertClipAtAStackingPosition) {
    struct Case {
        int position;
        std::vector<double> lefts;  // the page's objects by left edge, back to front
    };
    // Positions count from the back and are clamped: 0 or less puts the object at the back, and 3
    // or more puts it at the front of the three boxes.
    const Case cases[] = {
        {0, {9, 1, 2, 3}}, {-4, {9, 1, 2, 3}}, {1, {1, 9, 2, 3}}, {2, {1, 2, 9, 3}}, {3, {1, 2, 3, 9}},
        {40, {1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        CVzDoc d;
        auto x = std::make_unique<CVzRect>();
        x->setLeft(9);
        d.GetCurrentPageCol().push_back(std::move(x));
        d.AddSelect(d.GetCurrentPageCol()[0].get());
        // Cutting moves the box at left 9 off the page into the clip list before the three other
        // boxes are added.
        d.CutObj();
        for (double l : {1, 2, 3}) {
            d.GetCurrentPageCol().push_back(std::make_unique<CVzRect>());
            d.GetCurrentPageCol().back()->setLeft(l);
        }
        d.InsertClipAt(c.position);
        std::vector<double> lefts;
        for (const auto& o : d.GetCurrentPageCol()) lefts.push_back(o->left());
        EXPECT_EQ(lefts, c.lefts);
        ASSERT_EQ(d.GetSelectObj().size(), 1u);
        EXPECT_EQ(d.GetSelectObj().front()->left(), 9);
        EXPECT_NE(d.GetSelectObj().front(), d.ClipObjects().front().get()) << "a copy goes in";
    }
}

TEST_F(Edit, PropertyDialogEditsACopy) {
    auto frame = std::make_unique<CVz3DRect>();
    frame->setParent(&doc);
    doc.GetCurrentPageCol().push_back(std::move(frame));
    CVzRect* front = box(10, 10, 20, 20);
    CVzObject* original = doc.GetCurrentPageCol()[0].get();
    doc.AddSelect(original);
    QSignalSpy changed(&doc, &CVzDoc::ObjectChanged);

    // The dialog edits a copy: a cancelled edit leaves the original object in place, unchanged,
    // with no signal and no change.
    ui.edit = [](CVzObject& o) {
        o.setBackColor(0xFC00);
        return false;  // cancelled
    };
    EXPECT_FALSE(doc.SetProperty());
    EXPECT_EQ(doc.GetCurrentPageCol()[0].get(), original);
    EXPECT_NE(original->BackColor(), 0xFC00) << "the dialog had a copy";
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(doc.IsChanged());

    ui.edit = [](CVzObject& o) {
        o.setBackColor(0xFC00);
        return true;
    };
    // An accepted edit replaces the object with the edited copy at the same stack index, keeps its
    // type, selects it and raises ObjectChanged once.
    EXPECT_TRUE(doc.SetProperty());
    CVzObject* edited = doc.GetCurrentPageCol()[0].get();
    EXPECT_EQ(edited->VzType(), QStringLiteral("3DRECT"));
    EXPECT_EQ(edited->BackColor(), 0xFC00);
    EXPECT_EQ(doc.GetCurrentPageCol()[1].get(), front) << "in the same place of the stack";
    EXPECT_EQ(doc.GetSelectObj(), Objects{edited});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(doc.IsChanged());

    doc.AddSelect(front);
    EXPECT_FALSE(doc.SetProperty()) << "only one object at a time";
}

// Grouping moves the selected objects into one group at the front, and taking groups
// apart puts their members where the front-most group stood; the clipboards keep what
// they held.
TEST(EditGrouping, GroupAndTakeApart) {
    CVzDoc d;
    EditUi clipboardUi;
    d.SetUi(&clipboardUi);
    std::vector<CVzObject*> abcd;
    // The four boxes are 5 wide, at lefts 0, 10, 20 and 30.
    for (int i = 0; i < 4; ++i) {
        auto box = std::make_unique<CVzRect>();
        box->setParent(&d);
        box->setLeft(10 * i);
        box->setWidth(5);
        box->setHeight(5);
        abcd.push_back(box.get());
        d.GetCurrentPageCol().push_back(std::move(box));
    }
    d.SetIsChanged(false);
    auto page = [&d] {
        Objects now;
        for (const auto& o : d.GetCurrentPageCol()) now.push_back(o.get());
        return now;
    };
    EXPECT_FALSE(d.SelectToGroup()) << "nothing selected";
    EXPECT_FALSE(d.IsChanged());

    // B and D (selected in the other order) become one group in front of A and C.
    d.AddSelect(abcd[3]);
    d.AddSelect(abcd[1]);
    QSignalSpy changed(&d, &CVzDoc::ObjectChanged);
    // The group holds its members in stacking order (B before D) whatever the selection order, and
    // it is placed at the front. Its box spans B's left 10 to D's right 35, a width of 25.
    ASSERT_TRUE(d.SelectToGroup());
    ASSERT_EQ(d.GetCurrentPageCol().size(), 3u);
    CVzObject* group = d.GetCurrentPageCol()[2].get();
    ASSERT_TRUE(group->IsGroup());
    EXPECT_EQ(static_cast<CVzGroup*>(group)->GetCol()[0].get(), abcd[1]);
    EXPECT_EQ(static_cast<CVzGroup*>(group)->GetCol()[1].get(), abcd[3]);
    EXPECT_EQ(group->Parent(), &d);
    EXPECT_EQ(group->left(), 10);
    EXPECT_EQ(group->width(), 25);
    EXPECT_EQ(d.GetSelectObj(), Objects{group});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(d.IsChanged());

    // Send the group back between A and C, select it with C: taking it apart puts B and
    // D where it stood and selects them; C is no longer selected.
    d.ZDown();
    EXPECT_EQ(page(), (Objects{abcd[0], group, abcd[2]}));
    d.AddSelect(abcd[2]);
    // Only the group is taken apart, its members taking its place between A and C; the selection
    // becomes just those members, and each box's parent stays the document.
    ASSERT_TRUE(d.GropuToSelect());
    EXPECT_EQ(page(), (Objects{abcd[0], abcd[1], abcd[3], abcd[2]}));
    EXPECT_EQ(d.GetSelectObj(), (Objects{abcd[1], abcd[3]}));
    for (CVzObject* o : abcd) EXPECT_EQ(o->Parent(), &d);
    EXPECT_FALSE(d.GropuToSelect()) << "no group selected";
    EXPECT_TRUE(d.ClipObjects().empty());
    EXPECT_EQ(clipboardUi.clipboardCalls, 0);
}
