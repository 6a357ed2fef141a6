// The image object: its record in both file forms, its script and C lines, how it
// follows its picture, and the document's question whether a picture is in use.
#include "core/EvzTestSupport.h"

#include "core/EvzError.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "media/CVzPicture.h"
#include "media/CVzPictures.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzImage.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include "ShapeScript.h"

#include <gtest/gtest.h>

using namespace evztest;

namespace {

// A picture of w x h dots, all of one colour.
std::unique_ptr<CVzPicture> picture(int w, int h, QRgb colour = qRgb(255, 255, 255)) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    auto p = std::make_unique<CVzPicture>();
    EXPECT_TRUE(p->SetImage(image, 0, 0, 0));
    return p;
}

class Image : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }

    // An image of the document at (x, y) showing picture index, put on page `page`.
    CVzImage* place(CVzDoc& doc, double x, double y, qint32 index, int page = 1) {
        auto image = std::make_unique<CVzImage>();
        image->setParent(&doc);
        image->setLeft(x);
        image->setTop(y);
        image->Index = index;
        CVzImage* raw = image.get();
        doc.changepage(page);
        doc.GetCurrentPageCol().push_back(std::move(image));
        return raw;
    }
};

} // namespace

// Left and top are rounded down on reading, so 10.7 and 20.2 become 10 and 20, and the save writes
// those whole values back rather than the text that was read.
TEST_F(Image, RecordReadsRoundedDownAndWritesBack) {
    // A record with only two numbers still loads, and its picture number stays 0; a picture number
    // of -1 is accepted and written back unchanged.
    const struct { const char* line; double left, top; qint32 index; const char* written; } cases[] = {
        {"10,20,3,", 10, 20, 3, "10,20,3,"},
        {"10.7,20.2,1023,", 10, 20, 1023, "10,20,1023,"},
        {"5,6,", 5, 6, 0, "5,6,0,"},  // an older, shorter record keeps the default number
        {"5,6,-1,", 5, 6, -1, "5,6,-1,"},  // an image without a picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CVzDoc doc;
        // The IMAGE record comes before the PAGE record, and that order is what places the image
        // on page 1, which the size check below relies on.
        loadEvz(doc, crlf({"IMAGE", c.line, "PAGE", "1,-1,P,False", "DATAEND"}));
        ASSERT_EQ(doc.GetPage(1)->PageDATA.size(), 1u);
        const auto& image = static_cast<const CVzImage&>(*doc.GetPage(1)->PageDATA[0]);
        EXPECT_EQ(image.VzType(), QStringLiteral("IMAGE"));
        EXPECT_EQ(image.left(), c.left);
        EXPECT_EQ(image.top(), c.top);
        EXPECT_EQ(image.Index, c.index);
        // The keywords on both sides are part of the search, so the written record must match as a
        // whole line and not as the tail of some other number.
        EXPECT_TRUE(saveEvz(doc).contains(QByteArray("\r\nIMAGE\r\n") + c.written + "\r\nPAGE\r\n"));
    }
}

// The record test accepts numbers from -1 up to 1023. Here 1024, -2 and 1e12 (too large for a
// 32-bit number) must each throw.
TEST_F(Image, APictureNumberOutOfRangeStopsTheLoadAtItsLine) {
    for (const char* line : {"1,1,1024,", "1,1,-2,", "1,1,1e12,"}) {
        SCOPED_TRACE(line);
        CVzDoc doc;
        EvzReader r(crlf({"RECT", "1,1,5,5,0,0,False,", "IMAGE", line, "PAGE", "1,-1,P,False", "DATAEND"}));
        try {
            doc.Loadevz(r);
            // Reaching this line means Loadevz returned normally, and the test counts that as a
            // failure.
            ADD_FAILURE() << "no error";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), 4);
        }
    }
}

TEST_F(Image, ScriptAndCLines) {
    CVzDoc doc;
    doc.vzImageList.SetPicture(3, picture(4, 2));
    // Because place goes through the document's picture list, an image at 10.7, 20.2 shows the 4 x
    // 2 picture held in slot 3.
    CVzImage* image = place(doc, 10.7, 20.2, 3);
    using namespace ShapeScript;
    // Each model writes one line for the image, and that line counts as one step. The
    // demonstration unit writes a comment line plus three data lines and counts them as three
    // steps. The C line counts none. The KSV lines cut 10.7 to 10, while the C line writes 11.
    const struct { Model model; const char* text; long steps; } cases[] = {
        {Ksv850, "DI,10,20,3\r\n", 1},
        {Ksv740, "DI,10,20,3\r\n", 1},
        {Ksv730, "lB3,10,20\r\n", 1},
        {Demo, ";bitmap\r\n14,00,00,00\r\n00,0b,00,14\r\n00,00,00,03\r\n", 3},
        {C, "\t/*ﾋﾞｯﾄﾏｯﾌﾟの描画*/\r\n\tfnBitmapPattern(11,20,(unsigned char *)bitmapdata_B3);\r\n", 0},
    };
    // The size functions must give the same number as the steps Export counts. C has no size
    // function, so 0 goes in its place to match its step count of 0.
    const long sizes[] = {image->ExportSizeKsv850(), image->ExportSizeKsv740(), image->ExportSizeKsv730(),
                          image->ExportSizeKsv850DEMO(), 0};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        long steps = 0;
        EXPECT_EQ(Export(*image, c.model, &steps).text(), QString::fromUtf8(c.text));
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(sizes[i++], c.steps);
    }
    // A picture number far from the low byte shows in all four demonstration bytes.
    doc.vzImageList.SetPicture(0x0102, picture(1, 1));
    // The image keeps only the picture number and not the picture, so Index must change too. A
    // number that needs two bytes shows up in the last demonstration line.
    image->Index = 0x0102;
    EXPECT_TRUE(Export(*image, Demo).text().endsWith(QStringLiteral("\r\n00,00,01,02\r\n")));

    // An image whose slot is empty writes nothing and counts nothing.
    image->Index = 7;
    // Slot 7 was never filled, so every model, C included, writes no bytes and counts no steps.
    for (Model m : {Ksv850, Ksv740, Ksv730, Demo, C}) {
        long steps = 0;
        EXPECT_TRUE(Export(*image, m, &steps).bytes().isEmpty()) << m;
        EXPECT_EQ(steps, 0);
    }
    // The summed sizes must be 0 as well, so a size worked out ahead of the export agrees with the
    // empty output.
    EXPECT_EQ(image->ExportSizeKsv850() + image->ExportSizeKsv730() + image->ExportSizeKsv850DEMO(), 0);
}

TEST_F(Image, SizeComesFromThePictureAndPlacingKeepsItOnThePage) {
    // The image's width and height are read from the picture in slot 0 through its parent, so
    // setParent has to come before the first width() call.
    CVzDoc doc;  // 320 x 240
    doc.vzImageList.SetPicture(0, picture(40, 30));
    CVzImage image;
    image.setParent(&doc);
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.height(), 30);
    // Neither setWidth nor setForeColor has any effect. The size stays that of the picture, and
    // both colours keep reading -2.
    image.setWidth(5);
    image.setForeColor(0);
    EXPECT_EQ(image.width(), 40);
    EXPECT_EQ(image.ForeColor(), -2);
    EXPECT_EQ(image.BackColor(), -2);
    EXPECT_FALSE(image.IsResizeble());

    // The canvas is larger than the 320 x 240 page, so any pulling back seen below comes from the
    // image and not from the painter's limits.
    QImage canvas(400, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    const struct { double x, y, left, top; } cases[] = {
        {300, 230, 280, 210},  // right and bottom edges touch the page's
        {280, 210, 280, 210},
        {10, 5, 10, 5},
    };
    // Starting at (300, 230), the 40 x 30 picture would reach 340 and 260. It is moved back to
    // 280, 210, so 280 + 40 = 320 and 210 + 30 = 240 meet the page edges.
    for (const auto& c : cases) {
        image.addStart(c.x, c.y);
        image.AddDraw(p, 0, c.x, c.y);
        EXPECT_EQ(image.left(), c.left);
        EXPECT_EQ(image.top(), c.top);
    }
    // Edges count as inside; the marks are the corners in the usual order.
    EXPECT_TRUE(image.IsExistPoint(50, 35));
    EXPECT_FALSE(image.IsExistPoint(51, 35));
    // The rectangle is given as two corners in either order. (60, 40) to (0, 0) encloses the
    // image, but (10, 5) to (40, 30) stops short of its right and bottom edges.
    EXPECT_TRUE(image.IsExistRect(60, 40, 0, 0));
    EXPECT_FALSE(image.IsExistRect(10, 5, 40, 30));
    // Marks are hit within 3 dots. Here (11, 6) is one dot away from the top-left corner (10, 5).
    // The marks go 1 top-left, 2 bottom-left, 3 top-right, 4 bottom-right, and the centre hits
    // none.
    EXPECT_EQ(image.IsExistMaker(11, 6, 3), 1);
    EXPECT_EQ(image.IsExistMaker(10, 35, 3), 2);
    EXPECT_EQ(image.IsExistMaker(50, 5, 3), 3);
    EXPECT_EQ(image.IsExistMaker(50, 35, 3), 4);
    EXPECT_EQ(image.IsExistMaker(30, 20, 3), 0);
}

TEST_F(Image, AReplacedPictureMovesItsImagesBackOntoThePage) {
    CVzDoc doc;
    doc.vzImageList.SetPicture(3, picture(20, 10));
    doc.vzImageList.SetPicture(4, picture(20, 10));
    // With the 20-wide picture, 295 + 20 = 315 fits on the page. Once slot 3 holds a 50-wide
    // picture, 295 + 50 would pass 320, so the image must move to 270.
    CVzImage* right = place(doc, 295, 0, 3);
    // This image is on page 2, so images on pages other than the current one follow the picture
    // too. 225 + 30 = 255 passes 240, so top becomes 210 while left stays 0.
    CVzImage* bottom = place(doc, 0, 225, 3, 2);
    CVzImage* other = place(doc, 295, 0, 4);
    // The copy is not on any page, yet it still follows the replaced picture in both place and
    // width.
    const std::unique_ptr<CVzObject> copy = right->CopyObj();
    // The spy is set up before the replacement, so it counts only the signals the replacement
    // sends. The check below asks for at least one, not an exact number.
    QSignalSpy changed(&doc, &CVzDoc::ObjectChanged);

    doc.vzImageList.SetPicture(3, picture(50, 30));
    EXPECT_EQ(right->left(), 270);
    EXPECT_EQ(bottom->top(), 210);
    EXPECT_EQ(bottom->left(), 0);
    EXPECT_EQ(copy->left(), 270) << "a copy follows the picture too";
    EXPECT_EQ(copy->width(), 50);
    EXPECT_EQ(other->left(), 295) << "another picture's image stays";
    EXPECT_GE(changed.count(), 1);
}

TEST_F(Image, ACopySharesThePictureNumberAndRoundsItsPlace) {
    CVzDoc doc;
    doc.vzImageList.SetPicture(2, picture(8, 8));
    // Copying rounds to the nearest dot, so 10.6 and 20.4 become 11 and 20. Reading a record
    // rounds down instead.
    CVzImage* image = place(doc, 10.6, 20.4, 2);
    image->IsMoveLock = true;
    const std::unique_ptr<CVzObject> copy = image->CopyObj();
    const auto& c = static_cast<const CVzImage&>(*copy);
    EXPECT_EQ(c.Index, 2);
    EXPECT_EQ(c.left(), 11);
    EXPECT_EQ(c.top(), 20);
    EXPECT_TRUE(c.IsMoveLock);
    EXPECT_EQ(c.Parent(), &doc);
    // Only slot 2 holds a picture. The copy points to that same slot and adds no picture of its
    // own.
    EXPECT_EQ(doc.vzImageList.Count(), 1) << "the picture is not copied";
}

TEST_F(Image, PartsFileCarriesThePictureIntoTheFirstFreeSlot) {
    CVzDoc source;
    source.vzImageList.SetPicture(5, picture(3, 2, qRgb(255, 0, 0)));
    source.SelectObject(place(source, 7, 8, 5));
    const QByteArray part = savePvz(source);
    // The parts record leaves out the picture number and carries the picture itself after the
    // place: 3 x 2 dots and the colour FF0000.
    EXPECT_TRUE(part.startsWith("IMAGE\r\n7,8,\r\nPICTURE\r\n3,2,FF0000,")) << part.constData();

    CVzDoc target;
    // Slots 0 and 2 are taken, so slot 1 is the first free one, and the pasted picture goes there.
    target.vzImageList.SetPicture(0, picture(1, 1));
    target.vzImageList.SetPicture(2, picture(1, 1));
    ScriptedUi ui;
    target.SetUi(&ui);
    EvzReader r(part);
    target.LoadPvz(r);
    ASSERT_EQ(target.GetPage(1)->PageDATA.size(), 1u);
    const auto& image = static_cast<const CVzImage&>(*target.GetPage(1)->PageDATA[0]);
    EXPECT_EQ(image.Index, 1);
    EXPECT_EQ(image.left(), 7);
    EXPECT_EQ(image.top(), 8);
    ASSERT_NE(target.vzImageList.getPicture(1), nullptr);
    // The pixels are compared, not the pointers. The target holds its own picture with the same
    // dots as source slot 5.
    EXPECT_EQ(target.vzImageList.getPicture(1)->sourcePixels(), source.vzImageList.getPicture(5)->sourcePixels());
    EXPECT_TRUE(ui.messages.isEmpty());

    // Every slot taken: the user is told and the image shows picture 0.
    CVzDoc full;
    // Using <= fills every slot from 0 through Max, so no slot is left free for the paste.
    for (int i = 0; i <= CVzPictures::Max; ++i) full.vzImageList.SetPicture(i, picture(1, 1));
    full.SetUi(&ui);
    EvzReader again(part);
    full.LoadPvz(again);
    ASSERT_EQ(full.GetPage(1)->PageDATA.size(), 1u);
    EXPECT_EQ(static_cast<const CVzImage&>(*full.GetPage(1)->PageDATA[0]).Index, 0);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟがいっぱいです")});
    // Slot 0 still holds its 1-dot picture, so the pasted picture overwrote nothing.
    EXPECT_EQ(full.vzImageList.getPicture(0)->width(), 1);
}

TEST_F(Image, AnImageWhoseSlotIsEmptyPastesWithoutAPicture) {
    CVzDoc source;
    source.SelectObject(place(source, 7, 8, 5));  // slot 5 holds nothing
    const QByteArray part = savePvz(source);
    CVzDoc target;
    target.vzImageList.SetPicture(0, picture(1, 1));
    EvzReader r(part);
    target.LoadPvz(r);
    ASSERT_EQ(target.GetPage(1)->PageDATA.size(), 1u);
    // An empty source slot gives a parts record with no picture, and the pasted image gets -1, the
    // number of an image without a picture.
    EXPECT_EQ(static_cast<const CVzImage&>(*target.GetPage(1)->PageDATA[0]).Index, -1);
    // Slot 0 is not reported in use, so the pasted image did not fall back to picture 0 the way it
    // does when the slots are full.
    EXPECT_FALSE(target.IsUsedBitmap(0, nullptr));
}

TEST_F(Image, APictureIsInUseWhenAnotherImageOnAPageShowsIt) {
    CVzDoc doc;
    CVzImage* first = place(doc, 0, 0, 3);
    CVzImage* alone = place(doc, 0, 0, 4);
    place(doc, 0, 0, 3, 2);
    // first shares picture 3 with the image on page 2, so the picture counts as in use. alone is
    // the only image showing 4, and an image does not count against itself.
    EXPECT_TRUE(doc.IsUsedBitmap(*first));
    EXPECT_FALSE(doc.IsUsedBitmap(*alone));
    // With nullptr no image is left out of the search, so alone's own use of picture 4 counts.
    EXPECT_TRUE(doc.IsUsedBitmap(4, nullptr));
    EXPECT_FALSE(doc.IsUsedBitmap(5, nullptr));

    // A member of a group within a group shows picture 4 and picture 5 too.
    auto inner = std::make_unique<CVzGroup>();
    inner->setParent(&doc);
    for (int index : {4, 5}) {
        auto member = std::make_unique<CVzImage>();
        member->Index = index;
        inner->add(std::move(member));
    }
    auto group = std::make_unique<CVzGroup>();
    group->setParent(&doc);
    group->add(std::move(inner));
    doc.changepage(3);
    doc.GetCurrentPageCol().push_back(std::move(group));

    // The search goes down into groups inside groups on page 3, so the nested member showing 4 now
    // counts against alone.
    EXPECT_TRUE(doc.IsUsedBitmap(*alone));
    // Leaving alone out of the search still finds the grouped member, so the answer stays true.
    EXPECT_TRUE(doc.IsUsedBitmap(4, alone));
    EXPECT_TRUE(doc.IsUsedBitmap(5, nullptr));
    EXPECT_FALSE(doc.IsUsedBitmap(6, nullptr));
}

TEST_F(Image, DrawsItsPictureOrAVisiblePlaceholder) {
    CVzDoc doc;
    doc.vzImageList.SetPicture(1, picture(4, 3, qRgb(255, 0, 0)));
    CVzImage* image = place(doc, 5, 6, 1);
    QImage surface(40, 40, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        QPainter p(&surface);
        image->ReDraw(p);
    }
    // The 4 x 3 red picture at (5, 6) covers x 5 to 8 and y 6 to 8. The dots just past it, at x 9
    // or y 9, stay white.
    EXPECT_EQ(surface.pixel(5, 6), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(surface.pixel(9, 8), qRgb(255, 255, 255));
    EXPECT_EQ(surface.pixel(8, 9), qRgb(255, 255, 255));

    image->Index = 9;  // an empty slot
    surface.fill(Qt::white);
    {
        QPainter p(&surface);
        image->ReDraw(p);
    }
    // With an empty slot a placeholder is drawn. Its four corners and its centre (12, 13) are red,
    // while (12, 8) inside it stays white. The width becomes 16, which is 20 - 5 + 1.
    for (QPoint at : {QPoint(5, 6), QPoint(20, 6), QPoint(12, 13), QPoint(5, 21), QPoint(20, 21)})
        EXPECT_EQ(surface.pixel(at), qRgb(255, 0, 0)) << at.x() << "," << at.y();
    EXPECT_EQ(surface.pixel(12, 8), qRgb(255, 255, 255));
    EXPECT_EQ(image->width(), 16);
}
