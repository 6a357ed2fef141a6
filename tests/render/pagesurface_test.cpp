// The document's page surface: clearing and the grid, the stretch onto the canvas,
// marks, page images for the overview and the clipboard, and canvas-to-page conversion.
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "render/DrawSub.h"
#include "render_test_util.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzEllipse.h"
#include "shapes/CVzEmbossRect.h"
#include "shapes/CVzRect.h"
#include "shapes/CVzRoundRect.h"

#include <gtest/gtest.h>

#include <climits>

using namespace rt;

namespace {

// Checks how CVzDoc renders a page. ReDraw paints the page into a surface image of 330 x 250 that
// frames the 320 x 240 page with 5 dots on each side, then stretches it onto a caller's canvas by
// Ratio and draws selection marks on top. The fixture wires a clipboard-recording UI and a view
// with settable zoom text into the document, and add() puts shapes onto the current page. Tests
// then compare the surface, the canvas, page images and clipboard images dot by dot. Further cases
// cover canvas-to-page conversion and a preview that shows an edited copy in place of its object.
const QRgb kFrame = 0xFF808080, kGrid = 0xFFAAAAAA, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
// Every canvas is filled with kMarker first, so changed() shows exactly which dots ReDraw wrote.
const QRgb kMarker = 0xFF123456;  // what the canvas held before drawing

// Keeps the last image handed to the clipboard and counts the calls, so tests can check both the
// image and that a copy happened once.
class ClipUi : public CVzNullUi {
public:
    void SetClipboardImage(const QImage& image) override {
        last = image;
        ++calls;
    }
    QImage last;
    int calls = 0;
};

// Its zoom text is what CopySelectionImage sizes the page image by when nothing is selected.
class ZoomView : public CVzView {
public:
    QString ZoomText() const override { return zoom; }
    QString zoom = QStringLiteral("100");
};

class PageSurface : public ::testing::Test {
protected:
    void SetUp() override {
        // UI and view are attached before any drawing; TearDown detaches the view again.
        doc.SetUi(&ui);
        doc.SetView(&view);
        // A transparent page shows pure white (an opaque white would be reduced to the
        // model's nearest colour).
        doc.GetPage(1)->BackColor.setRGBColor(-1);
    }
    void TearDown() override { doc.SetView(nullptr); }

    // Parents the shape to the document, moves its ownership into the current page's collection
    // and returns a raw pointer, which the collection keeps alive for the test.
    template <typename T> T* add(double l, double t, double w, double h, qint32 fore, qint32 back) {
        auto obj = std::make_unique<T>();
        obj->setParent(&doc);
        obj->setLeft(l);
        obj->setTop(t);
        obj->setWidth(w);
        obj->setHeight(h);
        obj->setForeColor(fore);
        obj->setBackColor(back);
        T* raw = obj.get();
        doc.GetCurrentPageCol().push_back(std::move(obj));
        return raw;
    }

    // Without a size the canvas is exactly CanvasSize(); a given size allows checking what lies
    // past the drawn area.
    QImage canvas(QSize size = {}) {
        QImage img = blank(size.isValid() ? size.width() : doc.CanvasSize().width(),
                           size.isValid() ? size.height() : doc.CanvasSize().height(), kMarker);
        QPainter p(&img);
        doc.ReDraw(p);
        return img;
    }

    ClipUi ui;
    ZoomView view;
    CVzDoc doc;
};

} // namespace

TEST_F(PageSurface, GridDotsReachOntoTheFrame) {
    doc.GrideW = 5;
    doc.GrideH = 5;
    doc.setIsViewGride(true);
    canvas();
    const QImage& s = doc.Surface();
    ASSERT_EQ(s.size(), QSize(330, 250));
    // With a grid step of 5, columns 0, 5, ..., 320 give 65 and rows 0, 5, ..., 240 give 49, so
    // there are 65 * 49 grid dots; x 320 and y 240 lie on the frame, past page dot 319 and 239.
    EXPECT_EQ(count(s, kGrid), 65 * 49);
    EXPECT_EQ(s.pixel(5 + 320, 5 + 240), kGrid);  // last column and row on the frame
    EXPECT_EQ(s.pixel(5 + 5, 5 + 10), kGrid);
    EXPECT_EQ(s.pixel(5 + 6, 5 + 10), kWhite);
    EXPECT_EQ(s.pixel(0, 0), kFrame);
    EXPECT_EQ(s.pixel(329, 249), kFrame);
    // Every surface dot is frame, grid or white page, with nothing else.
    EXPECT_EQ(count(s, kFrame) + count(s, kGrid) + count(s, kWhite), 330 * 250);
    doc.setIsViewGride(false);
    canvas();
    EXPECT_EQ(count(doc.Surface(), kGrid), 0);
    EXPECT_EQ(count(doc.Surface(), kWhite), 320 * 240);
}

TEST_F(PageSurface, HalfZoomStretchesToMinusTwoWithSize165By125) {
    doc.Ratio = 0.5f;
    // 330 * 0.5 = 165 and 250 * 0.5 = 125.
    EXPECT_EQ(doc.CanvasSize(), QSize(165, 125));
    const QImage img = canvas(QSize(200, 150));
    // Drawn from (-2, -2): canvas dots 0..162 and 0..122 are covered, the rest is untouched.
    EXPECT_EQ(changed(img, kMarker), QRect(0, 0, 163, 123));
    EXPECT_EQ(img.pixel(0, 0), kWhite);        // page (0, 0)
    EXPECT_EQ(img.pixel(162, 60), kFrame);      // right frame
    EXPECT_EQ(img.pixel(60, 122), kFrame);      // bottom frame
    // The page shrinks to 160 x 120 dots, so 159, 119 is its last dot.
    EXPECT_EQ(img.pixel(159, 119), kWhite);     // last page dots
}

TEST_F(PageSurface, WholeZoomsRepeatEveryDot) {
    auto* box = add<CVzRect>(10, 20, 1, 1, RGB(255, 0, 0), RGB(255, 0, 0));
    const QRgb red = DrawSub::ToQRgb(box->ForeColor());
    for (int ratio : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        doc.Ratio = static_cast<float>(ratio);
        EXPECT_EQ(doc.CanvasSize(), QSize(330 * ratio, 250 * ratio));
        const QImage img = canvas();
        // The 1 x 1 box becomes a ratio x ratio block of identical dots starting at (10 * ratio,
        // 20 * ratio).
        EXPECT_EQ(count(img, red), ratio * ratio);
        EXPECT_EQ(img.pixel(10 * ratio, 20 * ratio), red);
        EXPECT_EQ(img.pixel(11 * ratio - 1, 21 * ratio - 1), red);
        EXPECT_EQ(img.pixel(11 * ratio, 20 * ratio), kWhite);
        EXPECT_EQ(img.pixel(320 * ratio, 10), kFrame);       // the frame right of the page
        EXPECT_EQ(img.pixel(320 * ratio - 1, 10), kWhite);
        EXPECT_EQ(img.pixel(10, 245 * ratio - 1), kFrame);   // 5 dots of frame, scaled, below it
        // The canvas height of 250 * ratio includes 5 frame dots above, so the surface ends at row
        // 245 * ratio and the marker shows below.
        EXPECT_EQ(img.pixel(10, 245 * ratio), kMarker);       // the surface ends there
    }
}

TEST_F(PageSurface, TransparentOrEmptyPagesAreWhite) {
    doc.GetPage(1)->BackColor.setRGBColor(-1);
    add<CVzRect>(0, 0, 2, 2, RGB(0, 0, 0), -1);
    canvas();
    EXPECT_EQ(doc.Surface().pixel(5 + 100, 5 + 100), kWhite);
    EXPECT_EQ(doc.PageImage(1).pixel(100, 100), kWhite);
    doc.SetClipBoardPageImage(1);
    // The clipboard image carries a one-dot border, so (101, 101) is page dot (100, 100).
    EXPECT_EQ(ui.last.pixel(101, 101), kWhite);

    // A coloured page, for contrast, then an empty slot.
    doc.GetPage(1)->BackColor.setRGBColor(RGB(0, 0, 255));
    canvas();
    const QRgb blue = DrawSub::ToQRgb(doc.GetPage(1)->BackColor.RGBColor());
    EXPECT_EQ(doc.Surface().pixel(5 + 100, 5 + 100), blue);
    // Emptying page slot 1 must still give a white surface and a white page image; page 200 does
    // too.
    doc.SetPage(1, nullptr);
    const QImage img = canvas();
    EXPECT_EQ(count(doc.Surface(), kWhite), 320 * 240);
    EXPECT_EQ(count(doc.PageImage(1), kWhite), 320 * 240);
    EXPECT_EQ(count(doc.PageImage(200), kWhite), 320 * 240);
    QImage overview = blank(40, 30, kMarker);
    {
        QPainter p(&overview);
        // PageDraw touches only the given 20 x 15 area; for this empty slot it returns true.
        EXPECT_TRUE(doc.PageDraw(1, p, 5, 5, 20, 15));
    }
    EXPECT_EQ(changed(overview, kMarker), QRect(5, 5, 20, 15));
    EXPECT_EQ(overview.pixel(10, 10), kWhite);
}

TEST_F(PageSurface, CanvasPositionsBecomePageDots) {
    struct Case {
        float ratio;
        int grid;
        bool snap;
        double x, y, wantX, wantY;
    };
    // RPtoOP divides by Ratio, then snaps to the grid or rounds down. At ratio 2, (25, 27) gives
    // (12.5, 13.5): snapped to grid 5 that is 2.5 → 2 → 10 and 2.7 → 3 → 15, while unsnapped it is
    // 12 and 13. Negative values also round down: -0.5 → -1 and -1.5 → -2.
    const Case cases[] = {
        {1, 5, true, 12, 13, 10, 15},
        {1, 4, true, 6, 10, 8, 8},       // 1.5 -> 2 and 2.5 -> 2 (halves to even)
        {2, 5, true, 25, 27, 10, 15},
        {2, 5, false, 25, 27, 12, 13},
        {3, 5, false, 10, 11, 3, 3},
        {0.5f, 5, false, 7, 8, 14, 16},
        {2, 5, false, -1, -3, -1, -2},   // Int rounds down
        {1, 0, true, 7, 7, 7, 7},        // no grid to snap to
    };
    for (const Case& c : cases) {
        doc.Ratio = c.ratio;
        doc.GrideW = doc.GrideH = c.grid;
        doc.setIsSnap(c.snap);
        double x = c.x, y = c.y;
        doc.RPtoOP(x, y);
        EXPECT_EQ(x, c.wantX) << "ratio " << c.ratio << " grid " << c.grid << " x " << c.x;
        EXPECT_EQ(y, c.wantY) << "ratio " << c.ratio << " grid " << c.grid << " y " << c.y;
    }
    doc.Ratio = 2;
    doc.setIsSnap(true);
    doc.GrideW = doc.GrideH = 5;
    double x = 25, y = 27;
    // RPtoOP2 gives the unsnapped 12, 13 even with snapping on.
    doc.RPtoOP2(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 13);
}

TEST_F(PageSurface, SelectionImageStartsAtTheSelectionsCorner) {
    auto* box = add<CVzRect>(10, 20, 30, 40, RGB(255, 0, 0), RGB(0, 0, 255));
    add<CVzRect>(0, 0, 100, 100, RGB(0, 255, 0), RGB(0, 255, 0));  // not selected: not in the image
    doc.SelectObject(box);
    doc.CopySelectionImage();
    ASSERT_EQ(ui.calls, 1);
    // The image is the selection's bounds, 30 x 40, and its (0, 0) is the box's top-left dot.
    ASSERT_EQ(ui.last.size(), QSize(30, 40));
    const QRgb outline = DrawSub::ToQRgb(box->ForeColor()), fill = DrawSub::ToQRgb(box->BackColor());
    EXPECT_EQ(ui.last.pixel(0, 0), outline);
    EXPECT_EQ(ui.last.pixel(29, 39), outline);
    EXPECT_EQ(ui.last.pixel(15, 20), fill);
    // Outline dots: two full rows of 30 plus two side columns of 40 - 2 = 38.
    EXPECT_EQ(count(ui.last, outline), 2 * 30 + 2 * 38);

    // Two boxes: the image spans both, white where neither is.
    auto* second = add<CVzRect>(50, 70, 10, 10, RGB(255, 0, 0), RGB(255, 0, 0));
    doc.SelectObject(second, true);
    doc.CopySelectionImage();
    // Bounds from (10, 20) to the second box's corner (59, 79) give 50 x 60; (45, 5) lies between
    // the boxes and stays white.
    ASSERT_EQ(ui.last.size(), QSize(50, 60));
    EXPECT_EQ(ui.last.pixel(45, 5), kWhite);
    EXPECT_EQ(ui.last.pixel(49, 59), DrawSub::ToQRgb(second->ForeColor()));
}

TEST_F(PageSurface, PageImageWithoutSelectionFollowsTheZoomBox) {
    add<CVzRect>(10, 10, 50, 50, RGB(255, 0, 0), RGB(0, 0, 255));
    canvas();
    struct Case { const char* zoom; QSize size; };
    // The listed zoom texts scale the 320 x 240 page by 0.5 to 4; "75" and the empty text give an
    // empty image.
    const Case cases[] = {
        {"50", {160, 120}}, {"100", {320, 240}}, {"200", {640, 480}}, {"300", {960, 720}},
        {"400", {1280, 960}}, {"75", {}}, {"", {}},
    };
    for (const Case& c : cases) {
        view.zoom = QString::fromLatin1(c.zoom);
        doc.CopySelectionImage();
        EXPECT_EQ(ui.last.size(), c.size.isValid() ? c.size : QSize(0, 0)) << c.zoom;
    }
    view.zoom = QStringLiteral("100");
    doc.CopySelectionImage();
    // At "100" the copy equals the surface's page area, which starts at (5, 5).
    EXPECT_EQ(differing(ui.last, doc.Surface().copy(5, 5, 320, 240)), 0);
}

TEST_F(PageSurface, ClipboardPageImageHasAOneDotBlackBorder) {
    add<CVzRect>(0, 0, 320, 240, RGB(255, 0, 0), RGB(0, 255, 0));
    doc.SetClipBoardPageImage(1);
    // 322 x 242 is the 320 x 240 page plus a one-dot border on each side.
    ASSERT_EQ(ui.last.size(), QSize(322, 242));
    for (int x = 0; x < 322; ++x) {
        ASSERT_EQ(ui.last.pixel(x, 0), kBlack);
        ASSERT_EQ(ui.last.pixel(x, 241), kBlack);
    }
    for (int y = 0; y < 242; ++y) {
        ASSERT_EQ(ui.last.pixel(0, y), kBlack);
        ASSERT_EQ(ui.last.pixel(321, y), kBlack);
    }
    EXPECT_EQ(differing(ui.last.copy(1, 1, 320, 240), doc.PageImage(1)), 0);
}

TEST_F(PageSurface, BoxesOnAPageDrawnBackToFront) {
    doc.GetPage(1)->BackColor.setRGBColor(RGB(0, 0, 0));
    auto* rect = add<CVzRect>(10, 10, 40, 30, RGB(255, 0, 0), RGB(0, 0, 255));
    auto* round = add<CVzRoundRect>(60, 10, 40, 30, RGB(255, 255, 0), -1);
    auto* ellipse = add<CVzEllipse>(110, 10, 41, 31, -1, RGB(0, 255, 0));
    auto* frame = add<CVz3DRect>(10, 60, 40, 30, RGB(0, 0, 0), RGB(255, 255, 255));
    auto* emboss = add<CVzEmbossRect>(60, 60, 40, 30, 0, 0);
    auto* top = add<CVzRect>(30, 25, 15, 10, -1, RGB(255, 0, 255));  // over the first box
    const QImage img = canvas();
    const QImage& s = doc.Surface();
    // Page dot (x, y) sits at surface dot (x + 5, y + 5) because of the frame.
    auto at = [&](int x, int y) { return s.pixel(x + 5, y + 5); };
    const QRgb black = kBlack;

    EXPECT_EQ(at(10, 10), DrawSub::ToQRgb(rect->ForeColor()));
    EXPECT_EQ(at(20, 20), DrawSub::ToQRgb(rect->BackColor()));
    // The magenta box was added last and covers (31, 31) of the first box, so shapes are painted
    // in collection order.
    EXPECT_EQ(at(31, 31), DrawSub::ToQRgb(top->BackColor()));   // later items lie on top
    EXPECT_EQ(at(80, 10), DrawSub::ToQRgb(round->ForeColor()));
    EXPECT_EQ(at(80, 20), black);                                 // transparent fill
    EXPECT_EQ(at(60, 10), black);                                 // rounded corner
    // The 41 x 31 ellipse is odd-sized and not widened; (110, 25) is the left end of its middle
    // row, drawn in the fill colour because the outline is transparent.
    EXPECT_EQ(at(110, 25), DrawSub::ToQRgb(ellipse->BackColor())); // outline in the fill colour
    EXPECT_EQ(at(110, 10), black);
    EXPECT_EQ(at(10, 60), DrawSub::ToQRgb(frame->LineColorUL.RGBColor()));
    // (49, 60) is the 3D frame's upper-right corner dot, which the ring leaves undrawn, so the
    // fill shows there.
    EXPECT_EQ(at(49, 60), DrawSub::ToQRgb(frame->BackColor()));   // ring corner keeps the fill
    EXPECT_EQ(at(49, 89), DrawSub::ToQRgb(frame->LineColorBR.RGBColor()));
    EXPECT_EQ(at(60, 60), DrawSub::ToQRgb(emboss->LineColorUL.RGBColor()));
    EXPECT_EQ(at(61, 61), DrawSub::ToQRgb(emboss->LineColorBR.RGBColor()));
    EXPECT_EQ(at(80, 75), black);                                  // the emboss frame has no fill

    // The page image is the surface's page area; at 100 % the canvas is the surface
    // moved by the frame.
    EXPECT_EQ(differing(doc.PageImage(1), s.copy(5, 5, 320, 240)), 0);
    // At ratio 1 the canvas is the surface drawn from (-5, -5): canvas dot (x, y) equals surface
    // dot (x + 5, y + 5).
    EXPECT_EQ(differing(img.copy(0, 0, 325, 245), s.copy(5, 5, 325, 245)), 0);
    QImage overview = blank(320, 240, kMarker);
    {
        QPainter p(&overview);
        // For this page with shapes PageDraw returns false, yet it still paints the same dots as
        // PageImage.
        EXPECT_FALSE(doc.PageDraw(1, p, 0, 0, 320, 240));
    }
    EXPECT_EQ(differing(overview, doc.PageImage(1)), 0);
}

TEST_F(PageSurface, MarksAreDrawnOnTheCanvasAtScreenScale) {
    auto* box = add<CVzRect>(10, 20, 30, 40, RGB(255, 0, 0), RGB(0, 0, 255));
    doc.Ratio = 2;
    doc.SelectObject(box);
    const QImage img = canvas();
    // At ratio 2 the box's corners (10, 20) and (40, 60) land on canvas (20, 40) and (80, 120);
    // each mark is a 7 x 7 square with a black border at ±3 and a white inside.
    for (const QPoint m : {QPoint(20, 40), QPoint(20, 120), QPoint(80, 40), QPoint(80, 120)}) {
        EXPECT_EQ(img.pixel(m), kWhite);
        EXPECT_EQ(img.pixel(m + QPoint(-3, -3)), kBlack);
        EXPECT_EQ(img.pixel(m + QPoint(3, 0)), kBlack);
        EXPECT_EQ(img.pixel(m + QPoint(2, 2)), kWhite);
    }
    // No shape or background here is black, so any black dot on the surface would be a mark.
    EXPECT_EQ(count(doc.Surface(), kBlack), 0);  // the surface holds no marks
    // A quick repaint after the selection is cleared shows the page without marks.
    doc.ClearSelection();
    QImage again = img.copy();
    {
        QPainter p(&again);
        // QRedraw works from the existing surface; with the selection cleared, the corner shows
        // the box's outline and no mark.
        doc.QRedraw(p);
    }
    EXPECT_EQ(again.pixel(20, 40), DrawSub::ToQRgb(box->ForeColor()));
    EXPECT_EQ(count(again, kBlack), 0);
}

TEST_F(PageSurface, QuickRepaintReusesTheSurface) {
    auto* box = add<CVzRect>(10, 20, 30, 40, RGB(255, 0, 0), RGB(0, 0, 255));
    const QImage first = canvas();
    box->setBackColor(RGB(0, 255, 0));
    QImage quick = blank(first.width(), first.height(), kMarker);
    {
        QPainter p(&quick);
        // The surface still holds the old fill, so the quick repaint matches the first canvas
        // although the back colour changed.
        doc.QRedraw(p);
    }
    EXPECT_EQ(differing(quick, first), 0);
    const QImage full = canvas();
    // Only a full ReDraw rebuilds the surface: page (15, 25) shows the new fill.
    EXPECT_EQ(full.pixel(20, 30), DrawSub::ToQRgb(box->BackColor()));
}

TEST_F(PageSurface, OddGeometryAndSettingsAreSafe) {
    // Huge and far-off shapes, a zero or negative grid step with the grid shown, and a zero Ratio
    // must render without hanging or crashing.
    add<CVzRect>(-2e9, -2e9, 4e9, 4e9, RGB(255, 0, 0), RGB(0, 0, 255));
    add<CVzEllipse>(1e12, -1e12, 1e15, 5, RGB(255, 0, 0), RGB(0, 0, 255));
    auto* huge = add<CVzRoundRect>(-1e9, 0, 3e9, 3e9, RGB(255, 0, 0), RGB(0, 255, 0));
    doc.GrideW = 0;
    doc.GrideH = -3;
    doc.setIsViewGride(true);
    doc.Ratio = 0;
    const QImage img = canvas(QSize(100, 100));
    // The round box's fill covers the middle of the small canvas.
    EXPECT_EQ(img.pixel(50, 50), DrawSub::ToQRgb(huge->BackColor()));
    doc.SelectObject(huge);
    doc.CopySelectionImage();
    // The clipboard image of the huge selection stays within 2048 dots each way.
    EXPECT_LE(ui.last.width(), 2048);
    EXPECT_LE(ui.last.height(), 2048);
    doc.SetDocSize(INT_MAX, -5);
    canvas(QSize(10, 10));
    // With an extreme document size the surface width stays under 8192 + 10 dots, and its height
    // is still at least 11.
    EXPECT_LE(doc.Surface().width(), 8192 + 10);
    EXPECT_GE(doc.Surface().height(), 11);
}

TEST_F(PageSurface, WidgetLikeCanvasesShowTheSameDots) {
    add<CVzEllipse>(20, 30, 61, 41, RGB(255, 0, 0), RGB(0, 0, 255));
    auto* box = add<CVzRect>(100, 50, 30, 20, RGB(0, 0, 0), RGB(0, 255, 0));
    doc.SelectObject(box);
    doc.setIsViewGride(true);
    for (float ratio : {0.5f, 1.0f, 3.0f}) {
        SCOPED_TRACE(testing::Message() << "ratio " << ratio);
        doc.Ratio = ratio;
        // A canvas scrolled by the window's origin and clipped to part of itself, as a
        // paint event gives it.
        const auto [image, pixmap] = bothPaths(300, 200, kMarker, [&](QPainter& p) {
            // The translation and clip imitate a scrolled paint event clipped to part of the
            // widget.
            p.translate(-7, -3);
            p.setClipRect(QRect(10, 5, 250, 180));
            doc.ReDraw(p);
        });
        EXPECT_EQ(differing(image, pixmap), 0);
        // (0, 0) lies outside the clip rectangle, so it keeps the marker in both renderings.
        EXPECT_EQ(image.pixel(0, 0), kMarker);  // outside the clip
        EXPECT_NE(image.pixel(150, 100), kMarker);
    }
}

// A dialog's copy shown in the place of the object it edits changes only the canvas: the
// next repaint shows the page as it is.
TEST(PagePreview, ShowsTheEditedCopyInsteadOfTheObjectAndLeavesThePageAlone) {
    // No fixture here: the document has neither UI nor view attached.
    CVzDoc doc;
    auto box = std::make_unique<CVzRect>();
    box->setParent(&doc);
    box->setLeft(10);
    box->setTop(10);
    box->setWidth(30);
    box->setHeight(20);
    box->setForeColor(0x0000FF);
    box->setBackColor(0x0000FF);
    CVzObject* original = box.get();
    doc.GetCurrentPageCol().push_back(std::move(box));
    doc.ReDraw();
    const QImage before = doc.Canvas();

    std::unique_ptr<CVzObject> copy = original->CopyObj();
    copy->setLeft(100);
    doc.PreviewOnCanvas(*copy, original);
    // Canvas dots are page dots shifted by CanvasOrigin.
    const QPoint o = doc.CanvasOrigin();
    const QRgb boxColour = before.pixel(o + QPoint(15, 15));
    // Before the preview, page (110, 15) did not show the box colour, so a match afterwards can
    // only come from the copy.
    EXPECT_NE(before.pixel(o + QPoint(110, 15)), boxColour);
    EXPECT_EQ(doc.Canvas().pixel(o + QPoint(110, 15)), boxColour);  // the copy
    EXPECT_NE(doc.Canvas().pixel(o + QPoint(15, 15)), boxColour);   // the original is not shown

    doc.ReDraw();
    // A full ReDraw paints the page again, and the preview leaves no trace.
    EXPECT_EQ(doc.Canvas(), before);
}
