// Lines: the record, the script and C lines of every model, the hit test and marks,
// moving and resizing, the dots on the page surface and the rubber bands, and drawing
// each kind of line through the document as the line tools do.
#include "core/CVzDoc.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "shapes/CVzLines.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include "ShapeScript.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

constexpr qint32 kRed = 252;  // the screen value of red on the 256-colour models
using Dots = std::set<std::pair<int, int>>;

// Each test starts and ends with the globals reset, so settings changed in one test cannot reach
// the next.
class Lines : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }

    // A line read from its record line (after the keyword), for doc when given.
    static std::unique_ptr<CVzLines> load(const QByteArray& record, CVzDoc* doc = nullptr) {
        auto line = std::make_unique<CVzLines>();
        line->setParent(doc);
        // Two line ends are added after the record. Loadevz must use both, because the empty line
        // is the end of the record, and atEnd checks that nothing was left over.
        EvzReader r(record + "\r\n\r\n");
        line->Loadevz(r);
        EXPECT_TRUE(r.atEnd()) << "the empty line after the record is part of it";
        return line;
    }
    // Writes one object's record to memory through EvzWriter. The flush makes sure every byte has
    // reached the buffer before it is returned.
    static QByteArray saved(const CVzObject& o) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        EvzWriter w(&buf);
        o.SaveEvz(w);
        w.flush();
        return bytes;
    }
    static std::vector<std::pair<double, double>> points(const CVzLines& l) {
        std::vector<std::pair<double, double>> out;
        for (const CVzPOINT& p : l.Points()) out.emplace_back(p.X, p.Y);
        return out;
    }
    // The order is left, top, width, height, the same order as the box vectors in the cases.
    static std::vector<double> box(const CVzObject& o) { return {o.left(), o.top(), o.width(), o.height()}; }
    // The non-white dots of an image.
    static Dots dotsOf(const QImage& img) {
        Dots d;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) d.insert({x, y});
        return d;
    }
    static QImage white(int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        return img;
    }
};

// ------------------------------------------------------------------ record

TEST_F(Lines, RecordsReadAndWriteBackByteForByte) {
    const struct {
        const char* record;
        std::vector<double> box;  // left, top, width, height
        int count;
        qint32 mode;
        bool lock;
    } cases[] = {
        {"0,0,10,20,110,20,M,1,False,", {10, 20, 101, 1}, 2, 1, false},
        {"252,-1,50,10,10,40,M,1,True,", {10, 10, 41, 31}, 2, 1, true},
        {"16711680,252,1.5,3,20.25,7.75,4,30,M,2,False,", {1.5, 3, 19.75, 28}, 3, 2, false},
        {"-1,0,5,5,5,5,6,5,M,3,False,", {5, 5, 2, 1}, 3, 3, false},
        {"0,0,M,2,False,", {0, 0, 0, 0}, 0, 2, false},  // no points at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        CVzDoc doc;
        const auto line = load(c.record, &doc);
        EXPECT_EQ(line->Count(), c.count);
        EXPECT_EQ(box(*line), c.box);
        EXPECT_EQ(line->LineMode, c.mode);
        EXPECT_EQ(line->IsMoveLock, c.lock);
        // Both the line and its copy must write back exactly the text that was read, including
        // fractions and the empty line that ends the record.
        const QByteArray want = QByteArray("LINE\r\n") + c.record + "\r\n\r\n";
        EXPECT_EQ(saved(*line), want);
        EXPECT_EQ(saved(*line->CopyObj()), want);
    }
}

TEST_F(Lines, PointsAreKeptOnThePageWhenRead) {
    CVzDoc doc;  // 320 x 240
    // -5 becomes 0, and 400, 250 become 319, 239, the last dot of the 320 x 240 page.
    const auto line = load("0,0,-5,10,400,250,M,1,False,", &doc);
    EXPECT_EQ(points(*line), (std::vector<std::pair<double, double>>{{0, 10}, {319, 239}}));
}

TEST_F(Lines, ABrokenPointListStopsTheLoadAtItsLine) {
    const struct {
        const char* name;
        const char* record;
        const char* message;  // a part of the error text, or null
    } cases[] = {
        {"an X without its Y", "0,0,10,20,110,M,1,False,", "LINE record with an X and no Y"},
        {"no M field", "0,0,10,20,110,20,", "LINE record without"},
        {"a coordinate too large for a number", "0,0,10,1e999,110,20,M,1,False,", nullptr},
        {"a lock that is not a Boolean", "0,0,10,20,110,20,M,1,Maybe,", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc doc;
        // The line record is the fourth line of the file.
        EvzReader r(QByteArray("RECT\r\n1,1,5,5,0,0,False,\r\nLINE\r\n") + c.record +
                    "\r\n\r\nPAGE\r\n1,16777215,x,False\r\nDATAEND\r\n");
        try {
            doc.Loadevz(r);
            ADD_FAILURE() << "the load went through";
        } catch (const EvzError& e) {
            // Every broken record is reported at the line of its point list, not at the LINE
            // keyword one line above.
            EXPECT_EQ(e.line(), 4);
            // Only the first two cases have a fixed text to look for. The other two check only the
            // line number.
            if (c.message) {
                EXPECT_TRUE(e.message().contains(QLatin1String(c.message))) << e.message().toStdString();
            }
        }
    }
}

TEST_F(Lines, AProjectWithLinesSavesAndLoadsUnchanged) {
    CVzDoc doc;
    for (const char* rec : {"0,0,10,20,110,20,M,1,False,", "252,-1,1,2,3,4,5,6,7,8,M,2,True,"}) {
        auto l = load(rec, &doc);
        // Both lines go into the current page's list. They are loaded in order, so the second
        // record ends up at index 1 after the reload.
        doc.GetCurrentPageCol().push_back(std::move(l));
    }
    auto save = [](CVzDoc& d) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        EvzWriter w(&buf);
        d.SaveEvz(w);
        w.flush();
        return bytes;
    };
    const QByteArray first = save(doc);
    CVzDoc again;
    EvzReader r(first);
    again.Loadevz(r);
    ASSERT_EQ(again.GetPage(1)->PageDATA.size(), 2u);
    EXPECT_EQ(again.GetPage(1)->PageDATA[1]->VzType(), QStringLiteral("LINE"));
    // Saving the reloaded project must give the same bytes as the first save, fractions and the
    // lock flag included.
    EXPECT_EQ(save(again), first);
}

// ------------------------------------------------------------------ script and C

TEST_F(Lines, ScriptAndCLinesOfEveryModel) {
    // Starts rounded on the KSV730 (halves to even), ends cut; everything cut on the
    // KSV850/KSV740 and in C; the demonstration unit rounds.
    const QByteArray polyline = "252,0,11.5,20.5,100.5,20,99.6,60.7,M,2,False,";
    // The same points with fore colour -1 give the transparent case.
    const QByteArray clear = "-1,0,11.5,20.5,100.5,20,99.6,60.7,M,2,False,";
    using Model = ShapeScript::Model;
    using enum ShapeScript::Model;
    const struct {
        const QByteArray* record;
        Model model;
        const char* text;
        // size comes from the model's ExportSize function and added from the steps Export counts.
        // For the transparent line on the KSV730 these differ: 3 against 0.
        long size, added;
    } cases[] = {
        {&polyline, Ksv850, "DL,11,20,100,20,e0\r\nDL,100,20,99,60,e0\r\n", 2, 2},
        {&polyline, Ksv740, "DL,11,20,100,20,e0\r\nDL,100,20,99,60,e0\r\n", 2, 2},
        {&polyline, Ksv730, "cf,0,0,3,0\r\nL12,20,100,20\r\nL100,20,99,60\r\n", 3, 3},
        {&polyline, Demo,
         ";line\r\n12,00,e0,00\r\n00,0c,00,14\r\n00,64,00,14\r\n"
         ";line\r\n12,00,e0,00\r\n00,64,00,14\r\n00,64,00,3d\r\n", 9, 9},
        {&polyline, C, "\tdrawLine(11,20,100,20,0xe0);\r\n\tdrawLine(100,20,99,60,0xe0);\r\n", 0, 0},
        // A transparent line writes nothing for the terminals, but still its
        // demonstration and C lines.
        {&clear, Ksv850, "", 0, 0},
        {&clear, Ksv730, "", 3, 0},
        {&clear, Demo,
         ";line\r\n12,00,p,00\r\n00,0c,00,14\r\n00,64,00,14\r\n"
         ";line\r\n12,00,p,00\r\n00,64,00,14\r\n00,64,00,3d\r\n", 9, 9},
        {&clear, C,
         "\tdrawLine(11,20,100,20,VZCOLOR_TARNSPARENT);\r\n\tdrawLine(100,20,99,60,VZCOLOR_TARNSPARENT);\r\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.record->constData() << " model " << c.model);
        CVzDoc doc;
        const auto line = load(*c.record, &doc);
        long added = 0;
        const BufferScriptOut out = ShapeScript::Export(*line, c.model, &added);
        // Model C has no size function, so its size is taken as 0, the same as its expected size.
        const long size = c.model == Ksv850   ? line->ExportSizeKsv850()
                          : c.model == Ksv740 ? line->ExportSizeKsv740()
                          : c.model == Ksv730 ? line->ExportSizeKsv730()
                          : c.model == Demo   ? line->ExportSizeKsv850DEMO()
                                              : 0;
        // Comparing as std::string makes a failure print both texts, CR LF included.
        EXPECT_EQ(out.bytes().toStdString(), std::string(c.text));
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(added, c.added);
    }
}

// ------------------------------------------------------------------ hit test and marks

TEST_F(Lines, HitTestOnAndOffTheSegments) {
    const struct {
        const char* record;
        double x, y;
        int segment;  // 0: no hit
    } cases[] = {
        // A horizontal line is hit on its own row only, anywhere in its x range.
        {"0,0,10,20,110,20,M,1,False,", 10, 20, 1},
        {"0,0,10,20,110,20,M,1,False,", 110, 20, 1},
        {"0,0,10,20,110,20,M,1,False,", 60, 21, 0},
        {"0,0,10,20,110,20,M,1,False,", 9, 20, 0},
        // A diagonal within 2 dots of the line, measured across or along.
        {"0,0,0,0,100,50,M,1,False,", 50, 25, 1},
        {"0,0,0,0,100,50,M,1,False,", 50, 27, 1},
        {"0,0,0,0,100,50,M,1,False,", 54, 25, 1},
        {"0,0,0,0,100,50,M,1,False,", 50, 28, 0},
        {"0,0,0,0,100,50,M,1,False,", 101, 50, 0},
        // The first segment hit gives its number.
        {"0,0,0,0,40,0,40,40,0,40,M,2,False,", 40, 20, 2},
        {"0,0,0,0,40,0,40,40,0,40,M,2,False,", 20, 40, 3},
        {"0,0,0,0,40,0,40,40,0,40,M,2,False,", 20, 20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.record << " at " << c.x << "," << c.y);
        const auto line = load(c.record);
        // segment starts at 0 and stays 0 on a miss. On a hit it becomes the number of the first
        // segment hit, counting from 1.
        int segment = 0;
        EXPECT_EQ(line->IsExistPoint(c.x, c.y, segment), c.segment != 0);
        EXPECT_EQ(segment, c.segment);
        // Called through the base class with two arguments, the hit test must give the same yes or
        // no answer.
        EXPECT_EQ(static_cast<const CVzObject&>(*line).IsExistPoint(c.x, c.y), c.segment != 0);
    }
}

TEST_F(Lines, StraightLineMarksAreItsEndsOtherLinesTheBoxCorners) {
    // (50,10) to (10,40) gives a box from 10,10 with width 50 - 10 + 1 = 41 and height 31.
    const auto straight = load("0,0,50,10,10,40,M,1,False,");
    EXPECT_EQ(box(*straight), (std::vector<double>{10, 10, 41, 31}));
    // A straight line's end gets the number of the box corner it sits on. (50, 10) is the
    // top-right corner, 3, and (10, 40) is the bottom-left, 2.
    EXPECT_EQ(straight->IsExistMaker(50, 10, 3), 3);  // right of and above the other end
    EXPECT_EQ(straight->IsExistMaker(10, 40, 3), 2);
    // (47, 13) is 3 dots from the end (50, 10) on both axes, so it still hits with a tolerance of
    // 3.
    EXPECT_EQ(straight->IsExistMaker(47, 13, 3), 3);
    EXPECT_EQ(straight->IsExistMaker(10, 10, 3), 0) << "a box corner that no end occupies";
    const auto level = load("0,0,10,20,30,20,M,1,False,");
    // This line is one dot high, so each end is on two corners. The left end reports 1 and the
    // right end reports 4.
    EXPECT_EQ(level->IsExistMaker(10, 20, 0), 1);
    EXPECT_EQ(level->IsExistMaker(30, 20, 0), 4);

    const auto poly = load("0,0,50,10,10,40,30,30,M,2,False,");
    // For the other modes the marks are at left + width and top + height. So bottom-right is (51,
    // 41), and (50, 10) misses mark 3 at (51, 10) when the tolerance is 0.
    EXPECT_EQ(poly->IsExistMaker(10, 10, 0), 1);
    EXPECT_EQ(poly->IsExistMaker(51, 41, 0), 4);
    EXPECT_EQ(poly->IsExistMaker(50, 10, 0), 0);

    // Area selection takes the box one dot beyond its right and bottom ends.
    EXPECT_TRUE(straight->IsExistRect(10, 10, 51, 41));
    EXPECT_TRUE(straight->IsExistRect(51, 41, 10, 10));
    EXPECT_FALSE(straight->IsExistRect(10, 10, 50, 41));
}

// ------------------------------------------------------------------ moving and resizing

TEST_F(Lines, MovingShiftsEveryPoint) {
    CVzDoc doc;
    auto line = load("0,0,10,20,30,5,20,40,M,2,False,", &doc);
    // (10,20), (30,5) and (20,40) shift by 5 and -3. The box moves with them and keeps its width
    // 21 and height 36.
    line->MoveSet(5, -3);
    EXPECT_EQ(points(*line), (std::vector<std::pair<double, double>>{{15, 17}, {35, 2}, {25, 37}}));
    EXPECT_EQ(box(*line), (std::vector<double>{15, 2, 21, 36}));
    // setLeft and setTop move every point by the difference, here -15 and -2, and do not change
    // the size.
    line->setLeft(0);
    line->setTop(0);
    EXPECT_EQ(points(*line), (std::vector<std::pair<double, double>>{{0, 15}, {20, 0}, {10, 35}}));
    EXPECT_EQ(box(*line), (std::vector<double>{0, 0, 21, 36}));
}

TEST_F(Lines, ResizingByTheBoxScalesThePointsAsTheBandShowed) {
    const struct {
        const char* name;
        int mark;
        double dx, dy;
        std::vector<std::pair<double, double>> points;
        std::vector<double> box;
    } cases[] = {
        {"width 21 to 11 halves the offsets", 4, -10, 0, {{10, 0}, {20, 5}, {15, 10}}, {10, 0, 11, 11}},
        {"the top edge down by 5", 1, 0, 5, {{10, 5}, {30, 7.5}, {20, 10}}, {10, 5, 21, 6}},
        {"past the left edge mirrors", 4, -30, 0, {{10, 0}, {0, 5}, {5, 10}}, {0, 0, 11, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc doc;
        doc.Ratio = 2;
        auto line = load("0,0,10,0,30,5,20,10,M,2,False,", &doc);
        // A hit test far from any mark leaves no end grabbed, so ReSizeDraw and ReSizeSet scale by
        // the box.
        ASSERT_EQ(line->IsExistMaker(-50, -50, 3), 0);  // no end grabbed
        // The band drawn for the drag shows the line as the resize leaves it.
        QImage band = white(100, 40);
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        {
            QPainter p(&band);
            // The band's box comes back through x1 to y2 as inclusive corners, so the width is x2
            // - x1 + 1.
            line->ReSizeDraw(c.mark, c.dx, c.dy, p, 0, x1, y1, x2, y2);
        }
        line->ReSizeSet(c.mark, c.dx, c.dy);
        EXPECT_EQ(points(*line), c.points);
        EXPECT_EQ(box(*line), c.box);
        EXPECT_EQ((std::vector<double>{x1, y1, x2 - x1 + 1, y2 - y1 + 1}), c.box);
        QImage after = white(100, 40);
        {
            QPainter p(&after);
            line->MoveDraw(0, 0, p, 0);
        }
        EXPECT_FALSE(dotsOf(band).empty());
        // The band drawn during the drag must have the same dots as the resized line drawn at zero
        // offset.
        EXPECT_EQ(dotsOf(band), dotsOf(after));
    }
}

TEST_F(Lines, AStraightLineIsResizedByItsGrabbedEnd) {
    CVzDoc doc;
    auto line = load("0,0,50,10,10,40,M,1,False,", &doc);
    ASSERT_EQ(line->IsExistMaker(50, 10, 3), 3);
    QImage band = white(100, 60);
    {
        QPainter p(&band);
        double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
        // The end moves to (70, -10), which is kept on the page at (70, 0). With an end grabbed,
        // ReSizeDraw does not write the box values, so all four stay -1.
        line->ReSizeDraw(3, 20, -20, p, 0, x1, y1, x2, y2);
        EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{-1, -1, -1, -1}));
    }
    // The band joins the moved end, kept on the page, to the other end.
    QImage want = white(100, 60);
    {
        QPainter p(&want);
        CVzLines expected;
        expected.addPOINT(70, 0);
        expected.addPOINT(10, 40);
        expected.MoveDraw(0, 0, p, 0);
    }
    EXPECT_EQ(dotsOf(band), dotsOf(want));
    line->ReSizeSet(3, 20, -20);
    EXPECT_EQ(points(*line), (std::vector<std::pair<double, double>>{{70, 0}, {10, 40}}));
    // The ends are now (70, 0) and (10, 40), so the box is 61 wide, 70 - 10 + 1, and 41 high.
    EXPECT_EQ(box(*line), (std::vector<double>{10, 0, 61, 41}));

    // Without a grabbed end (another selected object's mark was taken) it follows the
    // box: dragging the right edge moves the end with the larger X.
    ASSERT_EQ(line->IsExistMaker(200, 200, 3), 0);
    line->ReSizeSet(4, 10, 0);
    // The right edge moves by 10, so only the end with the larger X moves, from 70 to 80.
    EXPECT_EQ(points(*line), (std::vector<std::pair<double, double>>{{80, 0}, {10, 40}}));
}

// ------------------------------------------------------------------ page surface

TEST_F(Lines, DotsOnThePageSurface) {
    const struct {
        const char* name;
        const char* record;
        Dots dots;
    } cases[] = {
        {"horizontal, both ends included", "0,0,2,3,8,3,M,1,False,",
         {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}}},
        {"diagonal", "0,0,0,0,4,2,M,1,False,", {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {"cut to whole dots", "0,0,1.9,0.5,3.7,0.2,M,1,False,", {{1, 0}, {2, 0}, {3, 0}}},
        // A freehand stroke holds each position twice; a segment of no length draws nothing.
        {"freehand stroke", "0,0,1,1,2,1,2,1,2,3,2,3,5,3,M,3,False,",
         {{1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {"a single point", "0,0,6,6,M,3,False,", {{6, 6}}},
        {"transparent", "-1,0,0,0,9,9,M,1,False,", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto line = load(c.record);
        QImage img = white(12, 10);
        {
            QPainter p(&img);
            line->ReDraw(p);
        }
        EXPECT_EQ(dotsOf(img), c.dots);
        // Fore colour 0 draws black, so every dot must be pure black and not just non-white.
        for (const auto& [x, y] : c.dots) EXPECT_EQ(img.pixel(x, y), qRgb(0, 0, 0));
    }
}

TEST_F(Lines, ThePageImageShowsALineInItsColour) {
    CVzDoc doc;
    doc.GetCurrentPageCol().push_back(load("16711680,0,300,230,319,239,M,1,False,", &doc));
    doc.changepage(1);
    const QImage page = doc.PageImage(1);
    // The line starts at 300, 230, so the dot at (0, 0) shows the page background.
    const QRgb bg = page.pixel(0, 0);
    Dots blue, other;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixel(x, y) == qRgb(0, 0, 255)) blue.insert({x, y});
            else if (page.pixel(x, y) != bg) other.insert({x, y});
        }
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(blue.size(), 20u);  // 19 steps along x and the end dot
    // Both ends are drawn, so the last dot of the page, (319, 239), is included.
    EXPECT_TRUE(blue.count({300, 230}) && blue.count({319, 239}));
}

// ------------------------------------------------------------------ creation through the document

TEST_F(Lines, TheThreeLineToolsThroughTheDocument) {
    struct Step {
        // Draw is a drag through the document, Point a release, and End the double click that ends
        // a polyline.
        enum Kind { Draw, Point, End } kind;
        double x = 0, y = 0;
    };
    const struct {
        const char* name;
        qint32 mode;
        double startX, startY;
        std::vector<Step> steps;
        std::vector<std::pair<double, double>> points;
        std::vector<double> box;
    } cases[] = {
        {"straight line: press, drag, release",
         1, 10, 10,
         {{Step::Draw, 30, 15}, {Step::Draw, 50, 20}, {Step::Point, 50, 20}},
         {{10, 10}, {50, 20}},
         {10, 10, 41, 11}},
        {"polyline: a point at every release, ended by a double click",
         2, 0, 0,
         {{Step::Draw, 10, 10}, {Step::Point, 10, 10}, {Step::Draw, 20, 0}, {Step::Point, 20, 0},
          {Step::Draw, 25, 5}, {Step::End}},
         {{0, 0}, {10, 10}, {20, 0}},
         {0, 0, 21, 11}},
        {"freehand stroke: each intermediate position twice, kept on the page",
         3, 5, 5,
         {{Step::Draw, 6, 6}, {Step::Draw, 7, 8}, {Step::Draw, 400, 300}},
         {{5, 5}, {6, 6}, {6, 6}, {7, 8}, {7, 8}, {319, 239}},
         {5, 5, 315, 235}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc doc;
        doc.Ratio = 2;
        doc.setCurrentForeColor(kRed);
        QSignalSpy changed(&doc, &CVzDoc::ObjectChanged);
        auto made = std::make_unique<CVzLines>();
        made->LineMode = c.mode;
        CVzLines* line = made.get();
        doc.SetAddobj(std::move(made));
        // The press at x -1 is off the page and is refused, so the real start below begins with no
        // point yet.
        EXPECT_FALSE(doc.addStart(-1, 5)) << "a press outside the page starts nothing";
        ASSERT_TRUE(doc.addStart(c.startX, c.startY));

        // The rubber bands are inverted into the canvas: after every drag the canvas
        // holds exactly the latest band, which the line as it stands redraws.
        QImage canvas = white(700, 500);
        double lastX = 0, lastY = 0;
        for (const Step& s : c.steps) {
            QPainter p(&canvas);
            switch (s.kind) {
            case Step::Draw:
                doc.AddDraw(s.x, s.y, p);
                lastX = s.x;
                lastY = s.y;
                break;
            // A release adds a point at the spot given. For the straight line, this release at
            // (50, 20) becomes the second end.
            case Step::Point: doc.addPOINT(s.x, s.y); break;
            case Step::End:
                // The last band still runs to the free end: the next drag's erase call
                // takes it away, and the double click ends the line.
                line->AddDraw(p, 0, lastX, lastY);
                doc.addEnd();
                break;
            }
        }
        // When the steps do not end with End, the last band is still on the canvas. Drawing the
        // line once more inverts it away.
        if (c.steps.back().kind != Step::End) {
            QPainter p(&canvas);
            line->MoveDraw(0, 0, p, 0);
        }
        // Every band was inverted twice, so the canvas must be back to all white.
        EXPECT_EQ(dotsOf(canvas), Dots{}) << "a band was left behind";

        // AddSet moves the line onto the page, empties Addobj, selects the line, marks the
        // document changed and sends exactly one ObjectChanged.
        doc.AddSet();
        ASSERT_EQ(doc.GetCurrentPageCol().size(), 1u);
        EXPECT_EQ(doc.GetCurrentPageCol().front().get(), line);
        EXPECT_EQ(doc.Addobj(), nullptr);
        EXPECT_EQ(doc.Selection(), std::vector<CVzObject*>{line});
        EXPECT_TRUE(doc.IsChanged());
        EXPECT_EQ(changed.count(), 1);
        // For the polyline, the last drag to (25, 5) had no release, so it is not among the
        // points.
        EXPECT_EQ(points(*line), c.points);
        EXPECT_EQ(box(*line), c.box);
        // The line takes the document's current fore colour, set before it was made.
        EXPECT_EQ(line->ForeColor(), kRed);
    }
}

TEST_F(Lines, TheFreeEndWidensTheBoxUntilThePolylineEnds) {
    CVzDoc doc;
    auto made = std::make_unique<CVzLines>();
    made->LineMode = 2;
    CVzLines* line = made.get();
    doc.SetAddobj(std::move(made));
    ASSERT_TRUE(doc.addStart(20, 20));
    doc.addPOINT(30, 25);
    QImage canvas = white(400, 300);
    QPainter p(&canvas);
    doc.AddDraw(5, 40, p);
    // While the free end is at (5, 40), the box covers it: x 5 to 30 gives a width of 26, and y 20
    // to 40 gives a height of 21.
    EXPECT_EQ(box(*line), (std::vector<double>{5, 20, 26, 21}));
    doc.addEnd();
    EXPECT_FALSE(line->CurrentPoint().has_value());
    // Ending the polyline drops the free end, and the box shrinks to the two points that were
    // placed: 11 x 6.
    EXPECT_EQ(box(*line), (std::vector<double>{20, 20, 11, 6}));
    // The document's point and end members leave other kinds alone.
    CVzDoc other;
    // This document has no object being added, so addPOINT and addEnd must do nothing, and Addobj
    // stays null.
    other.addPOINT(1, 1);
    other.addEnd();
    EXPECT_EQ(other.Addobj(), nullptr);
}

} // namespace
