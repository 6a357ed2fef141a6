/*
 * Checks the five box shapes (plain, rounded, ellipse, 3D frame, emboss frame). Each is made from
 * its keyword by the type factory, read from a one-line record and saved back. It is then exported
 * for every terminal model and as C, and resized, hit-tested and created through a document. Every
 * test goes through the fixture's load, record and script helpers. Globals are reset around each
 * test because colour reduction and the KSV730 output depend on them.
 */
#include "core/CVzDoc.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzEllipse.h"
#include "shapes/CVzEmbossRect.h"
#include "shapes/CVzRect.h"
#include "shapes/CVzRoundRect.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include "ShapeScript.h"

#include <gtest/gtest.h>

namespace {

constexpr qint32 kWhite = 0xFFFFFF;

class Boxes : public ::testing::Test {
protected:
    // Resetting on both sides keeps a test that changes CurrentKsvType from leaking that model
    // into later tests.
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }

    // A box read from its record line, as the project reader does it.
    static std::unique_ptr<CVzObject> load(const char* keyword, const char* record) {
        auto o = Vizmo_Define::CreateObjectByType(QLatin1String(keyword));
        // Loadevz reads only the field line, which is given the CRLF ending that record lines
        // carry.
        EvzReader r(QByteArray(record) + "\r\n");
        o->Loadevz(r);
        return o;
    }
    static QString record(const CVzObject& o) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        EvzWriter w(&buf);
        // The writer emits the keyword line and then the field line, each ending in CRLF; flush
        // moves them into the buffer before the bytes are read.
        o.SaveEvz(w);
        w.flush();
        return QString::fromLatin1(bytes);
    }
    using Model = ShapeScript::Model;
    using enum ShapeScript::Model;
    static QString script(const CVzObject& o, Model m, long* steps = nullptr) {
        return ShapeScript::Export(o, m, steps).text();
    }
};

TEST_F(Boxes, RecordsRoundTrip) {
    struct Case { const char* keyword; const char* line; };
    // Colours as the 256-colour screen values, so they read back unchanged.
    const Case cases[] = {
        {"RECT", "10,20,100,50,0,16776444,False,"},
        {"ROUNDRECT", "1,2,30,40,-1,252,7,True,"},
        {"ELLIPSE", "0,0,11,12,36,-1,False,"},
        {"3DRECT", "5,6,70,80,0,16776444,5589064,11187380,4,False,"},
        {"EMBOSSRECT", "5,6,70,80,0,-1,5589064,11187380,True,"},
    };
    // Each line must save back unchanged and its CopyObj copy must save the same, so a field
    // dropped by either the writer or the copy shows up here.
    for (const auto& c : cases) {
        auto o = load(c.keyword, c.line);
        EXPECT_EQ(record(*o), QLatin1String(c.keyword) + "\r\n" + QLatin1String(c.line) + "\r\n") << c.keyword;
        auto copy = o->CopyObj();
        EXPECT_EQ(record(*copy), record(*o)) << c.keyword;
    }
}

TEST_F(Boxes, ReadingRules) {
    // Whole numbers for the geometry, a transparent fill, a locked box.
    auto o = load("RECT", "10.7,20,100,50,0,-1,True,");
    EXPECT_EQ(o->left(), 10);
    EXPECT_EQ(o->BackColor(), -1);
    EXPECT_TRUE(o->IsMoveLock);
    // Missing fields keep the defaults; the text after the last comma is not a field.
    auto partial = load("RECT", "3,4,5,6,255,True");
    EXPECT_EQ(partial->width(), 5);
    EXPECT_EQ(partial->BackColor(), 0);
    EXPECT_FALSE(partial->IsMoveLock);
    // Colours go through the model's reduction: white under model 4.
    auto white = load("RECT", "0,0,1,1,16777215,16777215,False,");
    // White 16777215 reduces to 16776444, which is why the round-trip records above use values
    // that are already reduced.
    EXPECT_EQ(white->ForeColor(), 16776444);
    // A Boolean that is not True/False stops the load.
    EXPECT_THROW(load("RECT", "0,0,1,1,0,0,Maybe,"), EvzError);
}

TEST_F(Boxes, DownloadScriptOfEveryModel) {
    auto box = load("RECT", "10,20,100,50,0,16777215,False,");
    long steps = 0;
    // Right is 10 + 100 - 1 = 109 and bottom is 20 + 50 - 1 = 69. KSV850 lists the fill (ff,
    // white) before the outline (00, black), while the C form puts the outline first.
    EXPECT_EQ(script(*box, Ksv850, &steps), "DB,10,20,109,69,ff,00\r\n");
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(script(*box, Ksv740), "DB,10,20,109,69,ff,00\r\n");
    // The fill (B1) is drawn first and the outline (B0) second, each after its cf colour command:
    // four commands, counted as four steps.
    EXPECT_EQ(script(*box, Ksv730, &steps), "cf,3,3,3,0\r\nB1,10,20,109,69\r\ncf,0,0,0,0\r\nB0,10,20,109,69\r\n");
    EXPECT_EQ(steps, 4);
    // The demo form splits each coordinate into high and low hex bytes: 10 is 00,0a, 20 is 00,14,
    // 109 is 00,6d and 69 is 00,45.
    EXPECT_EQ(script(*box, Demo, &steps), ";rect\r\n10,00,00,ff\r\n00,0a,00,14\r\n00,6d,00,45\r\n");
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(script(*box, C), "\trectangle(10,20,109,69,0x00,0xff);\r\n");
    EXPECT_EQ(box->ExportSizeKsv850(), 1);
    EXPECT_EQ(box->ExportSizeKsv730(), 4);
    EXPECT_EQ(box->ExportSizeKsv850DEMO(), 3);

    // Transparent outline: only the fill in the KSV730 form, and the steps stay 4.
    auto noOutline = load("RECT", "0,300,10,10,-1,255,False,");
    // Only the fill is written, yet the step count stays 4; in the KSV850 form the missing outline
    // is marked P.
    EXPECT_EQ(script(*noOutline, Ksv730, &steps), "cf,0,0,3,0\r\nB1,0,300,9,309\r\n");
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(script(*noOutline, Demo), ";rect\r\n10,00,p,e0\r\n00,00,01,2c\r\n00,09,01,35\r\n");
    EXPECT_EQ(script(*noOutline, Ksv850), "DB,0,300,9,309,e0,P\r\n");
}

TEST_F(Boxes, OtherBoxesScriptAndC) {
    auto round = load("ROUNDRECT", "10,20,100,50,0,16777215,5,False,");
    EXPECT_EQ(script(*round, Ksv850), "DN,10,20,109,69,5,ff,00\r\n");
    EXPECT_EQ(script(*round, C), "\trectangleR(10,20,109,69,5,0x00,0xff);\r\n");
    EXPECT_EQ(script(*round, Ksv730), "cf,3,3,3,0\r\nB1,10,20,109,69\r\ncf,0,0,0,0\r\nB0,10,20,109,69\r\n");
    auto tight = load("ROUNDRECT", "10,20,10,50,0,16777215,5,False,");  // 2 x 5 does not fit in 10
    // This falls back to the DC ellipse command, with centre 10 + 5 = 15, 20 + 25 = 45 and radii 5
    // and 25.
    EXPECT_EQ(script(*tight, Ksv850), "DC,15,45,5,25,ff,00\r\n");

    auto ell = load("ELLIPSE", "10,20,101,51,0,16777215,False,");
    long steps = 0;
    // A 101 x 51 box gives centre (60, 45) and radii (101 - 1) / 2 = 50 and (51 - 1) / 2 = 25.
    EXPECT_EQ(script(*ell, Ksv850), "DC,60,45,50,25,ff,00\r\n");
    EXPECT_EQ(script(*ell, Ksv730, &steps), "cf,3,3,3,0\r\nC1,60,45,50,25\r\ncf,0,0,0,0\r\nC0,60,45,50,25\r\n");
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(script(*ell, Demo), ";ellipse\r\n11,00,00,ff\r\n00,3c,00,2d\r\n00,32,00,19\r\n");
    EXPECT_EQ(script(*ell, C), "\t/*楕円を描画します*/\r\n\tellipse(60,45,50,25,0x00,0xff);\r\n");

    auto frame3d = load("3DRECT", "10,20,100,50,0,16777215,5592405,11184810,3,False,");
    EXPECT_EQ(script(*frame3d, Ksv850), "DS,10,20,109,69,3,ff,49,b6\r\n");
    EXPECT_EQ(script(*frame3d, Ksv730), "cf,3,3,3,0\r\nB1,10,20,109,69\r\ncf,0,0,0,0\r\nB0,10,20,109,69\r\n");
    EXPECT_EQ(script(*frame3d, C), "\t/*3D矩形を描画します*/\r\n\trectangle(10,20,109,69,0x00,0xff);\r\n"
                                   "\tframerect(10,20,109,69,0x49,0xb6,3);\r\n");

    auto emboss = load("EMBOSSRECT", "10,20,100,50,0,-1,5592405,11184810,False,");
    // There are two lines per side, the outer edge and one dot inside it, alternating dark 49 and
    // light b6: the top is dark outside, the bottom light outside.
    EXPECT_EQ(script(*emboss, Ksv850),
              "DL,10,20,109,20,49\r\nDL,11,21,108,21,b6\r\nDL,11,68,108,68,49\r\nDL,10,69,109,69,b6\r\n"
              "DL,10,20,10,69,49\r\nDL,11,21,11,68,b6\r\nDL,108,21,108,68,49\r\nDL,109,20,109,69,b6\r\n");
    // A transparent fill leaves only the black outline, and the frame colours do not appear.
    EXPECT_EQ(script(*emboss, Ksv730), "cf,0,0,0,0\r\nB0,10,20,109,69\r\n");
    EXPECT_EQ(script(*emboss, C),
              "\t/*ｴﾝﾎﾞｽ枠を表示します*/\r\n\tlineH(20,10,109,0x49);\r\n\tlineH(21,11,108,0xb6);\r\n"
              "\tlineH(68,11, 108,0x49);\r\n\tlineH(69,10,109,0xb6);\r\n\tlineV(10,20,69,0x49);\r\n"
              "\tlineV(11,21,68,0xb6);\r\n\tlineV(108,21,68,0x49);\r\n\tlineV(109,20,69,0xb6);\r\n");
}

TEST_F(Boxes, KSV730ColoursUseTheOldCommandSet) {
    // Under model 0 the white outline becomes cf 3,3,3, and the transparent fill writes no B1.
    CurrentKsvType = 0;
    auto box = load("RECT", "0,0,2,2,16777215,-1,False,");
    EXPECT_EQ(script(*box, Ksv730), "cf,3,3,3,0\r\nB0,0,0,1,1\r\n");
}

TEST_F(Boxes, ResizeByMarks) {
    struct Case { int mark; double dx, dy; double l, t, w, h; };
    // Box at left 10, top 10, 20 x 20 (right 29, bottom 29).
    const Case cases[] = {
        {1, 25, 0, 29, 10, 7, 20},   // top-left dragged past the right edge turns over
        {4, -19, 0, 10, 10, 2, 20},  // right edge onto the left edge leaves two dots
        {4, 5, 6, 10, 10, 25, 26},
        {2, -3, 4, 7, 10, 23, 24},
        {3, 2, -20, 10, 0, 22, 30},  // top raised to 0 at the page edge
        {1, -15, -15, 0, 0, 30, 30},
        {9, 5, 5, 10, 10, 20, 20},   // unknown mark does nothing
    };
    for (const auto& c : cases) {
        CVzRect box;
        box.setLeft(10);
        box.setTop(10);
        box.setWidth(20);
        box.setHeight(20);
        // Marks are 1 top-left, 2 bottom-left, 3 top-right and 4 bottom-right. Mark 1 with dx 25
        // moves the left edge to 35, past the fixed right edge at 29, so the box turns over to
        // left 29, width 35 - 29 + 1 = 7. Mark 3 with dy -20 would put the top at -10; it is held
        // at 0, giving height 29 - 0 + 1 = 30.
        box.ReSizeSet(c.mark, c.dx, c.dy);
        EXPECT_EQ(box.left(), c.l) << "mark " << c.mark << " dx " << c.dx;
        EXPECT_EQ(box.top(), c.t) << "mark " << c.mark;
        EXPECT_EQ(box.width(), c.w) << "mark " << c.mark;
        EXPECT_EQ(box.height(), c.h) << "mark " << c.mark;

        // The outline shown while dragging has the same corners.
        CVzRect shown;
        shown.setLeft(10);
        shown.setTop(10);
        shown.setWidth(20);
        shown.setHeight(20);
        QImage canvas(64, 64, QImage::Format_RGB32);
        QPainter p(&canvas);
        double x1, y1, x2, y2;
        shown.ReSizeDraw(c.mark, c.dx, c.dy, p, 0, x1, y1, x2, y2);
        if (c.mark != 9) {
            EXPECT_EQ(x1, c.l) << "mark " << c.mark;
            // Corners are inclusive, hence the + 1.
            EXPECT_EQ(x2 - x1 + 1, c.w) << "mark " << c.mark;
            EXPECT_EQ(y2 - y1 + 1, c.h) << "mark " << c.mark;
        }
    }
}

TEST_F(Boxes, MarksAndArea) {
    CVzRect box;
    box.setLeft(10);
    box.setTop(20);
    box.setWidth(30);
    box.setHeight(40);
    // The box spans 10..39 and 20..59. The third argument sets how far from a corner a mark is
    // still found, so (40, 60), one past the bottom-right corner, finds mark 4.
    EXPECT_EQ(box.IsExistMaker(10, 20, 3), 1);
    EXPECT_EQ(box.IsExistMaker(12, 58, 3), 2);
    EXPECT_EQ(box.IsExistMaker(40, 23, 3), 3);
    EXPECT_EQ(box.IsExistMaker(40, 60, 3), 4);
    EXPECT_EQ(box.IsExistMaker(11, 20, 0), 0);  // at 50 % only the exact corner dot
    EXPECT_EQ(box.IsExistMaker(10, 20, 0), 1);
    // The box must lie wholly inside: (39, 59)-(10, 20) encloses it exactly, while a rectangle
    // starting at column 11 misses column 10.
    EXPECT_TRUE(box.IsExistRect(39, 59, 10, 20));   // corners in any order, inclusive
    EXPECT_FALSE(box.IsExistRect(11, 20, 39, 59));
    box.MoveSet(-100, 5);  // moves are not kept on the page here
    EXPECT_EQ(box.left(), -90);
    // Negative sizes turn the box over.
    box.setLeft(10);
    box.setWidth(-5);
    // Left 10 with width -5 turns over to left 10 - 5 + 1 = 6.
    EXPECT_EQ(box.left(), 6);
    EXPECT_EQ(box.width(), 5);
}

TEST_F(Boxes, CreationThroughTheDocument) {
    CVzDoc doc;
    doc.setCurrentForeColor(255);
    doc.setCurrentBackColor(0xFF0000);
    QImage canvas(400, 300, QImage::Format_RGB32);
    QPainter p(&canvas);

    doc.SetAddobj(std::make_unique<CVzRect>());
    EXPECT_FALSE(doc.addStart(320, 10));  // outside the page starts nothing
    ASSERT_TRUE(doc.addStart(30, 20));
    // From (30, 20) to the last drag point (10, 5) the box spans 10..30 and 5..20, giving width 21
    // and height 16.
    doc.AddDraw(25, 15, p);
    doc.AddDraw(10, 5, p);
    doc.AddSet();
    ASSERT_EQ(doc.GetCurrentPageCol().size(), 1u);
    CVzObject* box = doc.GetCurrentPageCol()[0].get();
    EXPECT_EQ(box->left(), 10);
    EXPECT_EQ(box->top(), 5);
    EXPECT_EQ(box->width(), 21);
    EXPECT_EQ(box->height(), 16);
    EXPECT_EQ(box->ForeColor(), 252);        // the current colours, reduced
    EXPECT_EQ(box->BackColor(), 0xFF0000);
    EXPECT_EQ(box->Parent(), &doc);
    // The object just added becomes the selection.
    EXPECT_EQ(doc.GetSelectObjectType(), "RECT");
    EXPECT_TRUE(doc.IsChanged());

    // The emboss frame keeps its own colours.
    doc.SetAddobj(std::make_unique<CVzEmbossRect>());
    ASSERT_TRUE(doc.addStart(0, 0));
    // The far corner is held to the page, which is 320 x 240.
    doc.AddDraw(500, 500, p);  // kept on the page
    doc.AddSet();
    auto* emboss = static_cast<CVzEmbossRect*>(doc.GetCurrentPageCol()[1].get());
    EXPECT_EQ(emboss->width(), 320);
    EXPECT_EQ(emboss->height(), 240);
    EXPECT_EQ(emboss->ForeColor(), -1);
    EXPECT_EQ(emboss->outlineColor().RGBColor(), 0);
    EXPECT_TRUE(emboss->fillColor().isTransparent());
    // Selecting the rectangle as well gives a selection mixed with the emboss frame, which reads
    // as "UNKNOW".
    doc.SelectObject(doc.GetCurrentPageCol()[0].get(), true);
    EXPECT_EQ(doc.GetSelectObjectType(), "UNKNOW");
}

TEST_F(Boxes, HitTests) {
    auto filled = load("RECT", "10,10,20,20,0,0,False,");
    auto hollow = load("RECT", "10,10,20,20,0,-1,False,");
    EXPECT_TRUE(filled->IsExistPoint(20, 20));
    EXPECT_TRUE(filled->IsExistPoint(29, 29));
    EXPECT_FALSE(filled->IsExistPoint(30, 20));
    // A transparent box is hit only within a dot of its outline, as at (11, 20) and (28, 20), and
    // never at its centre.
    EXPECT_FALSE(hollow->IsExistPoint(20, 20));
    EXPECT_TRUE(hollow->IsExistPoint(11, 20));
    EXPECT_TRUE(hollow->IsExistPoint(28, 20));
    EXPECT_TRUE(hollow->IsExistPoint(20, 9));   // within a dot of the top row
    auto ell = load("ELLIPSE", "0,0,21,11,0,0,False,");
    // The 21 x 11 ellipse is hit at its centre (10, 5) but not at the corner of its bounding box.
    EXPECT_TRUE(ell->IsExistPoint(10, 5));
    EXPECT_FALSE(ell->IsExistPoint(0, 0));
    auto round = load("ROUNDRECT", "0,0,40,40,0,0,10,False,");
    EXPECT_TRUE(round->IsExistPoint(20, 0));
    // The radius 10 cuts the corner (0, 0) off the rounded box.
    EXPECT_FALSE(round->IsExistPoint(0, 0));
    auto hollowRound = load("ROUNDRECT", "0,0,40,30,0,-1,5,False,");
    EXPECT_TRUE(hollowRound->IsExistPoint(20, 0));
    EXPECT_TRUE(hollowRound->IsExistPoint(37, 28));  // on the bottom-right arc
    EXPECT_FALSE(hollowRound->IsExistPoint(29, 24)) << "inside, though 5 dots from the corner centre";
    auto emboss = load("EMBOSSRECT", "0,0,40,40,0,-1,0,0,False,");
    // With a transparent fill, the emboss frame is hit on its edge only.
    EXPECT_FALSE(emboss->IsExistPoint(20, 20));
    EXPECT_TRUE(emboss->IsExistPoint(0, 20));
}

} // namespace
