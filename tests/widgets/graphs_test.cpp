// Bar and line graphs: the project record (hand-written lines, byte for byte), the
// parts form, damaged records pulled into range, the KSV850 commands against lines
// written from the command rules, the samples drawn dot by dot, the hit test and names.
#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "render/DrawSub.h"
#include "widgets/CVzBarGraf.h"
#include "widgets/CVzChartGraf.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPoint>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr qint32 kGreen = 252 * 256;       // RGB(0, 252, 0): the default bar colour as the terminal shows it
constexpr qint32 kRed = 252;               // RGB(252, 0, 0)
constexpr qint32 kGrey = 170 + 170 * 256 + 170 * 65536;

QByteArray Lines(const QStringList& lines) {
    QByteArray b;
    for (const QString& l : lines) b += Cp932::Encode(l) + "\r\n";
    return b;
}

QByteArray Saved(const CVzObject& o, bool parts = false) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    {
        EvzWriter w(&buf);
        if (parts) o.SavePvz(w);
        else o.SaveEvz(w);
        w.flush();
    }
    return buf.data();
}

template <class T> std::unique_ptr<T> Loaded(CVzDoc& doc, const QByteArray& bytes, bool parts = false) {
    auto o = std::make_unique<T>();
    o->setParent(&doc);
    EvzReader r(bytes);
    EXPECT_EQ(r.readLine(), o->VzType());
    if (parts) o->LoadPvz(r);
    else o->Loadevz(r);
    EXPECT_TRUE(r.atEnd());
    return o;
}

QByteArray Script(const CVzObject& o, long& progress, bool ksv740 = false) {
    BufferScriptOut out;
    ProgressSink p;
    if (ksv740) o.ExportKsv740(out, p);
    else o.ExportKsv850(out, p);
    progress = p.Value();
    return out.bytes();
}

// Draws o on a white w × h image.
QImage Drawn(const CVzObject& o, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(0xFFFFFFFF);
    QPainter p(&img);
    o.ReDraw(p);
    return img;
}

// An image whose every dot has the colour expected(x, y) gives (RGB value).
QImage Expected(int w, int h, const std::function<qint32(int, int)>& expected) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, DrawSub::ToQRgb(expected(x, y)));
    return img;
}

// The first dot where the images differ, for the failure message.
std::string FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "(" + std::to_string(x) + "," + std::to_string(y) + ") " + std::to_string(a.pixel(x, y) & 0xFFFFFF) +
                       " vs " + std::to_string(b.pixel(x, y) & 0xFFFFFF);
    return "none";
}

bool Inside(int x, int y, int x1, int y1, int x2, int y2) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVzGlobals();
        doc.SetKsvType(4);
    }
    void TearDown() override { ResetVzGlobals(); }
    CVzDoc doc;
};

} // namespace

// --- project and parts records ---

TEST_F(GraphTest, RecordsReadAndWriteBackByteForByte) {
    // Bar graph: left, top, elements, pitch, bar width, height, memory, colour,
    // background, name, lock. Line graph: the same without the bar width.
    const QByteArray bar = Lines({"BARGRAF", "10,20,10,20,15,100,5,64512,0,グラフ1,False,"});
    auto b = Loaded<CVzBarGraf>(doc, bar);
    EXPECT_EQ(b->left(), 10);
    EXPECT_EQ(b->top(), 20);
    EXPECT_EQ(b->Colum, 10);
    EXPECT_EQ(b->columwidth, 20);
    EXPECT_EQ(b->BarWidth, 15);
    EXPECT_EQ(b->height(), 100);
    EXPECT_EQ(b->width(), 200);
    EXPECT_EQ(b->memIndex, 5);
    EXPECT_EQ(b->Color.RGBColor(), kGreen);
    EXPECT_EQ(b->BackColor(), 0);
    EXPECT_EQ(b->Caption(), QStringLiteral("グラフ1"));
    EXPECT_FALSE(b->IsMoveLock);
    EXPECT_EQ(Saved(*b), bar);
    EXPECT_EQ(Saved(*b->CopyObj()), bar);

    const QByteArray line = Lines({"CHARTGRAF", "3,4,10,20,50,-1,252,-1,折れ線,True,"});
    auto c = Loaded<CVzChartGraf>(doc, line);
    EXPECT_EQ(c->Colum, 10);
    EXPECT_EQ(c->columwidth, 20);
    EXPECT_EQ(c->width(), 180);
    EXPECT_EQ(c->height(), 50);
    EXPECT_EQ(c->memIndex, -1);
    EXPECT_EQ(c->BackColor(), -1);
    EXPECT_TRUE(c->IsMoveLock);
    EXPECT_EQ(Saved(*c), line);
    EXPECT_EQ(Saved(*c->CopyObj()), line);

    // A new graph: ten elements 20 apart, bars 15 wide, 100 high, green on black.
    CVzBarGraf fresh;
    fresh.setCaption(QStringLiteral("G"));
    EXPECT_EQ(Saved(fresh), Lines({"BARGRAF", "0,0,10,20,15,100,-1,64512,0,G,False,"}));
    CVzChartGraf freshLine;
    EXPECT_EQ(Saved(freshLine), Lines({"CHARTGRAF", "0,0,10,20,100,-1,64512,0,,False,"}));
}

TEST_F(GraphTest, PartsLeaveTheMemoryOutAndTakeANewName) {
    CVzBarGraf b;
    b.setParent(&doc);
    b.memIndex = 7;
    b.setCaption(QStringLiteral("グラフ9"));
    EXPECT_EQ(Saved(b, true), Lines({"BARGRAF", "0,0,10,20,15,100,-1,64512,0,グラフ9,False,"}));
    EXPECT_EQ(b.memIndex, 7);
    doc.PartsWithMeminfo = true;
    EXPECT_EQ(Saved(b, true), Lines({"BARGRAF", "0,0,10,20,15,100,7,64512,0,グラフ9,False,"}));

    // One counter numbers both kinds; a part read back takes the next number.
    CVzChartGraf c;
    c.setParent(&doc);
    c.ReName();
    EXPECT_EQ(c.Caption(), QStringLiteral("グラフ0"));
    auto part = Loaded<CVzChartGraf>(doc, Lines({"CHARTGRAF", "1,2,3,4,5,6,0,0,グラフ9,False,"}), true);
    EXPECT_EQ(part->Caption(), QStringLiteral("グラフ1"));
    EXPECT_EQ(part->memIndex, 6);
}

TEST_F(GraphTest, DamagedRecordsComeInsideTheDialogRanges) {
    struct Case {
        const char* name;
        QString line;
        bool bar;
        short colum, pitch, barWidth;
        double height;
        short mem;
    };
    const Case cases[] = {
        {"bar: too many, too wide, too high", "0,0,500,90,40,10000,77,0,0,G,False,", true, 20, 30, 20, 239, -1},
        {"bar: nothing, negative", "0,0,0,-3,0,0,-5,0,0,G,False,", true, 1, 1, 1, 1, -1},
        {"bar: pitch below the bar width", "0,0,4,5,12,50,19,0,0,G,False,", true, 4, 12, 12, 50, 19},
        {"line: too many, too high", "0,0,500,1000,10000,3,0,0,G,False,", false, 20, 320, 15, 239, 3},
        {"line: nothing", "0,0,0,0,0,20,0,0,G,False,", false, 1, 1, 15, 1, -1},
        {"bar: short record keeps the defaults", "5,6,", true, 10, 20, 15, 100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CVzGraf> g;
        if (c.bar) g = Loaded<CVzBarGraf>(doc, Lines({"BARGRAF", c.line}));
        else g = Loaded<CVzChartGraf>(doc, Lines({"CHARTGRAF", c.line}));
        EXPECT_EQ(g->Colum, c.colum);
        EXPECT_EQ(g->columwidth, c.pitch);
        EXPECT_EQ(g->BarWidth, c.barWidth);
        EXPECT_EQ(g->height(), c.height);
        EXPECT_EQ(g->memIndex, c.mem);
        // Drawing and export stay within the graph's few elements.
        long progress = 0;
        EXPECT_LE(Script(*g, progress).count('\n'), 9);
        Drawn(*g, 400, 300);
    }
    // A Boolean that is none stops the load at its line.
    CVzBarGraf b;
    EvzReader r(Lines({"1,2,3,4,5,6,7,8,9,G,maybe,"}));
    EXPECT_THROW(b.Loadevz(r), EvzError);
}

// --- download script ---

TEST_F(GraphTest, BarGraphCommands) {
    // Ten bars 15 wide with a gap of 5: 200 wide, the last bar's left edge at left + 180.
    auto b = Loaded<CVzBarGraf>(doc, Lines({"BARGRAF", "10,20,10,20,15,100,5,64512,0,グラフ1,False,"}));
    long progress = 0;
    EXPECT_EQ(Script(*b, progress),
              Lines({"DB,10,20,209,119,00,00", "GY", "GL,10,20,190,119", "GD,10", "GW,15", "GF,1c", "GM,MG5", "GE"}));
    EXPECT_EQ(progress, 8);
    EXPECT_EQ(b->ExportSizeKsv850(), 8);

    // No background: no box; the progress is the same.
    b->setBackColor(-1);
    b->Color.setRGBColor(16777215);
    b->memIndex = 12;
    EXPECT_EQ(Script(*b, progress),
              Lines({"GY", "GL,10,20,190,119", "GD,10", "GW,15", "GF,ff", "GM,MG12", "GE"}));
    EXPECT_EQ(progress, 8);

    // Nothing for the KSV740, the KSV730 or the demonstration unit.
    EXPECT_TRUE(Script(*b, progress, true).isEmpty());
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(b->ExportSizeKsv740() + b->ExportSizeKsv730() + b->ExportSizeKsv850DEMO(), 0);
    BufferScriptOut none;
    ProgressSink p;
    b->ExportKsv730(none, p);
    b->ExportKsv850DEMO(none, p);
    b->ExportC(none);
    EXPECT_TRUE(none.bytes().isEmpty());
}

TEST_F(GraphTest, LineGraphCommands) {
    // Ten points 20 apart: 180 wide.
    auto c = Loaded<CVzChartGraf>(doc, Lines({"CHARTGRAF", "0,0,10,20,50,0,252,-1,L,False,"}));
    long progress = 0;
    EXPECT_EQ(Script(*c, progress), Lines({"GX", "GL,0,0,179,49", "GD,10", "GF,e0", "GM,MG0", "GE"}));
    EXPECT_EQ(progress, 7);
    EXPECT_EQ(c->ExportSizeKsv850(), 7);

    c->setBackColor(16711680);
    c->setLeft(100);
    EXPECT_EQ(Script(*c, progress),
              Lines({"DB,100,0,279,49,03,03", "GX", "GL,100,0,279,49", "GD,10", "GF,e0", "GM,MG0", "GE"}));
    EXPECT_TRUE(Script(*c, progress, true).isEmpty());
    EXPECT_EQ(c->ExportSizeKsv740(), 0);
}

TEST_F(GraphTest, ReadTableRowsWriteTheMemoryInTwoDigits) {
    // MG5 in the script, MG05 in the list.
    CVzBarGraf b;
    b.memIndex = 5;
    b.setCaption(QStringLiteral("グラフ1"));
    EXPECT_EQ(b.CreateReadTableCSV(3), QStringLiteral("MG05,3,グラフ1,棒グラフ\r\n"));
    CVzChartGraf c;
    c.memIndex = 12;
    c.setCaption(QStringLiteral("グラフ2"));
    EXPECT_EQ(c.CreateReadTableCSV(1), QStringLiteral("MG12,1,グラフ2,折れ線グラフ\r\n"));
    EXPECT_TRUE(c.CreateWriteTableCSV(1).isEmpty());
    EXPECT_TRUE(c.CreateSpec(1).isEmpty());
}

// --- geometry ---

TEST_F(GraphTest, SizeHitTestAndColours) {
    CVzBarGraf b;
    b.setLeft(10);
    b.setTop(20);
    b.setWidth(999);
    EXPECT_EQ(b.width(), 200);
    b.setHeight(12.6);
    EXPECT_EQ(b.height(), 13);
    EXPECT_FALSE(b.IsResizeble());
    // Both far edges belong to the graph.
    EXPECT_TRUE(b.IsExistPoint(10, 20));
    EXPECT_TRUE(b.IsExistPoint(210, 33));
    EXPECT_FALSE(b.IsExistPoint(210.5, 33));
    EXPECT_FALSE(b.IsExistPoint(9.5, 25));
    EXPECT_FALSE(b.IsExistPoint(50, 33.5));
    b.setForeColor(255);
    EXPECT_EQ(b.ForeColor(), -2);
    b.setBackColor(-1);
    EXPECT_EQ(b.BackColor(), -1);

    CVzChartGraf one;
    one.Colum = 1;
    EXPECT_EQ(one.width(), 0);
}

// --- drawing ---

TEST_F(GraphTest, BarGraphSampleDotByDot) {
    // Two bars 2 wide, 3 apart, 10 high at (1, 1): step Int(50 / 2 × 10 / 100) = 2, start
    // row 1 + 5 = 6; bar 0 rows 6..10, bar 1 rows 4..10.
    CVzBarGraf b;
    b.setParent(&doc);
    doc.IsDrawGuide = false;
    b.setLeft(1);
    b.setTop(1);
    b.Colum = 2;
    b.BarWidth = 2;
    b.columwidth = 3;
    b.setHeight(10);
    b.memIndex = 0;
    b.setBackColor(-1);
    auto bars = [](int x, int y) -> qint32 {
        if (Inside(x, y, 1, 6, 2, 10) || Inside(x, y, 4, 4, 5, 10)) return kGreen;
        return -1;
    };
    QImage got = Drawn(b, 9, 13);
    QImage want = Expected(9, 13, [&](int x, int y) { return bars(x, y) == -1 ? 16777215 : bars(x, y); });
    EXPECT_EQ(got, want) << FirstDifference(got, want);

    // The guide outline (1..6 by 1..10) when the document draws guides.
    doc.IsDrawGuide = true;
    got = Drawn(b, 9, 13);
    want = Expected(9, 13, [&](int x, int y) -> qint32 {
        if (bars(x, y) != -1) return bars(x, y);
        const bool edge = Inside(x, y, 1, 1, 6, 10) && (x == 1 || x == 6 || y == 1 || y == 10);
        return edge ? kGrey : 16777215;
    });
    EXPECT_EQ(got, want) << FirstDifference(got, want);

    // A background fills the box instead; no guide.
    b.setBackColor(255 * 65536);
    got = Drawn(b, 9, 13);
    want = Expected(9, 13, [&](int x, int y) -> qint32 {
        if (bars(x, y) != -1) return bars(x, y);
        return Inside(x, y, 1, 1, 6, 10) ? 255 * 65536 : 16777215;
    });
    EXPECT_EQ(got, want) << FirstDifference(got, want);

    // Unbound: the red mark at the top-left corner.
    b.memIndex = -1;
    got = Drawn(b, 20, 20);
    EXPECT_EQ(got.pixel(1 + 5, 1 + 4), DrawSub::ToQRgb(255));
    EXPECT_EQ(got.pixel(1 + 4, 1 + 4), DrawSub::ToQRgb(16777215));
}

TEST_F(GraphTest, LineGraphSampleDotByDot) {
    // Four points 3 apart, 20 high at (2, 2): step Int(50 / 3 × 20 / 100) = 3, start row
    // 2 + 10 = 12; up 6 after point 1, down 3 after point 2, up 6 after point 3.
    CVzChartGraf c;
    c.setParent(&doc);
    doc.IsDrawGuide = false;
    c.setLeft(2);
    c.setTop(2);
    c.Colum = 4;
    c.columwidth = 3;
    c.setHeight(20);
    c.memIndex = 0;
    c.setBackColor(-1);
    c.Color.setRGBColor(kRed);
    const QPoint pts[] = {{2, 12}, {5, 6}, {8, 9}, {11, 3}};
    QImage want(16, 24, QImage::Format_RGB32);
    want.fill(0xFFFFFFFF);
    {
        QPainter p(&want);
        DrawSub::DrawPolyline(p, pts, 4, kRed);
    }
    QImage got = Drawn(c, 16, 24);
    EXPECT_EQ(got, want) << FirstDifference(got, want);

    // Five points: step Int(50 / 4 × 20 / 100) = 2, rows 12, 8, 10, 6, 8.
    c.Colum = 5;
    const QPoint fiveSteps[] = {{2, 12}, {5, 8}, {8, 10}, {11, 6}, {14, 8}};
    want.fill(0xFFFFFFFF);
    {
        QPainter p(&want);
        DrawSub::DrawPolyline(p, fiveSteps, 5, kRed);
    }
    got = Drawn(c, 16, 24);
    EXPECT_EQ(got, want) << FirstDifference(got, want);

    // One point has no width and no step: its dot alone at half height.
    c.Colum = 1;
    got = Drawn(c, 16, 24);
    want = Expected(16, 24, [](int x, int y) { return x == 2 && y == 12 ? kRed : 16777215; });
    EXPECT_EQ(got, want) << FirstDifference(got, want);
}

TEST_F(GraphTest, PlacedByAClickInsideThePage) {
    // The outline's top-left corner follows the mouse and is pulled back from the page's
    // right and bottom edges (320 × 240).
    CVzBarGraf b;
    b.setParent(&doc);
    QImage canvas(400, 300, QImage::Format_RGB32);
    canvas.fill(0xFFFFFFFF);
    QPainter p(&canvas);
    b.addStart(30, 40);
    b.AddDraw(p, 0, 30, 40);
    EXPECT_EQ(b.left(), 30);
    EXPECT_EQ(b.top(), 40);
    b.AddDraw(p, 0, 250, 200);
    EXPECT_EQ(b.left(), 120);
    EXPECT_EQ(b.top(), 140);
    // A line graph of one point is placed at the mouse too.
    CVzChartGraf c;
    c.setParent(&doc);
    c.Colum = 1;
    c.AddDraw(p, 0, 320, 100);
    EXPECT_EQ(c.left(), 320);
    EXPECT_EQ(c.top(), 100);
}
