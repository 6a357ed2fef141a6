// Trend graph and meter: records in both directions against hand-written lines, the
// parts-file form, script lines, the drawing dot by dot, damaged records and the meter's
// keyword-only record of older files.
#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "widgets/CVzMeter.h"
#include "widgets/CVzTrend.h"

#include "../core/EvzTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Colours as the 256-colour models show them: red and green in steps of 36, blue in
// steps of 85.
constexpr qint32 kWhite = 0xFFFFFF; // the image before drawing
constexpr qint32 kRed = 255; // the warning mark
constexpr qint32 kRed252 = 252; // red as a colour of the model
constexpr qint32 kWhite252 = 252 + 256 * 252 + 65536 * 255;
constexpr qint32 kGreen = 108 + 256 * 252 + 65536 * 85; // meter background default RGB(100, 255, 100)
constexpr qint32 kPink = 252 + 256 * 108 + 65536 * 85; // meter bar default RGB(255, 100, 100)

// Lines as the file holds them: CP932, each ended by CR LF. "␕" stands for 0x15.
QByteArray Lines(const QStringList& lines) {
    QByteArray b;
    for (QString l : lines) b += Cp932::Encode(l.replace(QStringLiteral("␕"), QString(QChar(0x15)))) + "\r\n";
    return b;
}

QByteArray Saved(const CVzObject& obj, bool parts = false) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    {
        EvzWriter w(&buf);
        if (parts)
            obj.SavePvz(w);
        else
            obj.SaveEvz(w);
        w.flush();
    }
    return buf.data();
}

template <class T>
std::unique_ptr<T> Loaded(CVzDoc& doc, const QByteArray& bytes, const char* keyword, bool parts = false) {
    auto obj = std::make_unique<T>();
    obj->setParent(&doc);
    EvzReader r(bytes);
    EXPECT_EQ(r.readLine(), QLatin1String(keyword));
    if (parts)
        obj->LoadPvz(r);
    else
        obj->Loadevz(r);
    EXPECT_TRUE(r.atEnd());
    return obj;
}

QStringList Script(const CVzObject& obj, bool ksv740 = false, long* progress = nullptr) {
    BufferScriptOut out;
    ProgressSink p;
    if (ksv740)
        obj.ExportKsv740(out, p);
    else
        obj.ExportKsv850(out, p);
    if (progress) *progress = p.Value();
    QStringList lines = out.text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString()); // every line ends with CR LF
    return lines;
}

QImage Drawn(const CVzObject& obj, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    obj.ReDraw(p);
    p.end();
    return img;
}

qint32 At(const QImage& img, int x, int y) {
    const QRgb c = img.pixel(x, y);
    return qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c);
}

// Every dot of img against the colour that expected gives it.
void ExpectImage(const QImage& img, const std::function<qint32(int, int)>& expected, const char* what) {
    int wrong = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (At(img, x, y) != expected(x, y) && ++wrong <= 5)
                ADD_FAILURE() << what << ": dot (" << x << "," << y << ") is " << At(img, x, y) << ", expected "
                              << expected(x, y);
    EXPECT_EQ(wrong, 0) << what;
}

// A trend graph at (10, 20), 100 x 50, red curve on white, start MS005, end indirect
// MS(MS007+2) with its direct part 6, buffer 1, range 10..1000, plot points.
const QString kTrendLine =
    QStringLiteral("10,20,100,50,252,16776444,False,5,False,-1,0,6,True,7,2,1,0,1000,10,2,トレンドグラフ1,");
// A meter at (10, 20), 100 x 30, black frame, default colours, MS005, bottom to top,
// -100..500.
const QString kMeterLine = QStringLiteral("10␕20␕100␕30␕0␕5635180␕5598460␕5␕False␕メーター1␕False␕-1␕-1␕2␕500␕-100␕0␕");

class TrendMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVzGlobals();
        doc.SetKsvType(1);
        doc.IsDrawGuide = false;
    }
    void TearDown() override { ResetVzGlobals(); }

    CVzDoc doc;
};

} // namespace

// --- records ---

TEST_F(TrendMeterTest, RecordsReadAndWriteBackByteForByte) {
    const QByteArray trendBytes = Lines({"TREND", kTrendLine});
    auto trend = Loaded<CVzTrend>(doc, trendBytes, "TREND");
    EXPECT_EQ(trend->memIndexEN, 6);
    EXPECT_TRUE(trend->IsRefEN);
    EXPECT_EQ(trend->RefIndexEN, 7);
    EXPECT_EQ(trend->MaxPos, 1000);
    EXPECT_EQ(trend->DrawType, CVzTrend::ShapePoints);
    EXPECT_EQ(trend->ForeColor(), kRed252);
    EXPECT_EQ(Saved(*trend), trendBytes);
    EXPECT_EQ(Saved(*trend->CopyObj()), trendBytes);

    const QByteArray meterBytes = Lines({"BAR_METER", kMeterLine});
    auto meter = Loaded<CVzMeter>(doc, meterBytes, "BAR_METER");
    EXPECT_EQ(meter->VzType(), QStringLiteral("METER"));
    EXPECT_EQ(meter->MinPos, -100);
    EXPECT_EQ(meter->Direction, CVzMeter::FromBottom);
    EXPECT_EQ(meter->BackColor(), -2);
    EXPECT_EQ(Saved(*meter), meterBytes);
    EXPECT_EQ(Saved(*meter->CopyObj()), meterBytes);
    // The older file version holds the same full record.
    doc.SaveVer = false;
    EXPECT_EQ(Saved(*meter), meterBytes);
}

TEST_F(TrendMeterTest, ShortRecordsKeepDefaultsAndNewWidgetsWriteThem) {
    auto trend = Loaded<CVzTrend>(doc, Lines({"TREND", "1,2,3,4,"}), "TREND");
    EXPECT_EQ(Saved(*trend), Lines({"TREND", "1,2,3,4,0,0,False,-1,False,-1,0,-1,False,-1,0,-1,0,65535,0,0,,"}));
    auto meter = Loaded<CVzMeter>(doc, Lines({"BAR_METER", "1␕2␕3␕4␕"}), "BAR_METER");
    EXPECT_EQ(Saved(*meter), Lines({"BAR_METER", "1␕2␕3␕4␕0␕5635180␕5598460␕-1␕False␕␕False␕-1␕-1␕0␕65535␕0␕0␕"}));
}

TEST_F(TrendMeterTest, PartsFileDropsMemoriesUnlessAsked) {
    auto trend = Loaded<CVzTrend>(doc, Lines({"TREND", kTrendLine}), "TREND");
    EXPECT_EQ(Saved(*trend, true),
              Lines({"TREND",
                     "10,20,100,50,252,16776444,False,-1,False,-1,-1,-1,False,-1,-1,-1,0,1000,10,2,"
                     "トレンドグラフ1,"}));
    EXPECT_EQ(trend->memIndexST, 5); // the graph itself keeps them
    auto meter = Loaded<CVzMeter>(doc, Lines({"BAR_METER", kMeterLine}), "BAR_METER");
    EXPECT_EQ(Saved(*meter, true),
              Lines({"BAR_METER", "10␕20␕100␕30␕0␕5635180␕5598460␕-1␕False␕メーター1␕False␕-1␕-1␕2␕500␕-100␕0␕"}));
    doc.PartsWithMeminfo = true;
    EXPECT_EQ(Saved(*trend, true), Lines({"TREND", kTrendLine}));
    EXPECT_EQ(Saved(*meter, true), Lines({"BAR_METER", kMeterLine}));

    // Reading parts: the meter takes a new name, the trend graph keeps its own.
    auto t2 = Loaded<CVzTrend>(doc, Lines({"TREND", kTrendLine}), "TREND", true);
    EXPECT_EQ(t2->Caption(), QStringLiteral("トレンドグラフ1"));
    auto m2 = Loaded<CVzMeter>(doc, Lines({"BAR_METER", kMeterLine}), "BAR_METER", true);
    auto m3 = Loaded<CVzMeter>(doc, Lines({"BAR_METER", kMeterLine}), "BAR_METER", true);
    EXPECT_EQ(m2->Caption(), QStringLiteral("メーター0"));
    EXPECT_EQ(m3->Caption(), QStringLiteral("メーター1"));
}

TEST_F(TrendMeterTest, DamagedSettingsLoadWithinRange) {
    auto trend = Loaded<CVzTrend>(
        doc, Lines({"TREND", "0,0,-30,20,0,16777215,False,1,False,-1,0,2,False,-1,0,12,9,5,5,7,x,"}), "TREND");
    EXPECT_EQ(trend->Direction, 1);
    EXPECT_EQ(trend->DrawType, CVzTrend::ShapeLines);
    EXPECT_EQ(trend->memIndexBF, -1);
    EXPECT_EQ(trend->MinPos, 5);
    EXPECT_EQ(trend->MaxPos, 6);
    EXPECT_EQ(trend->width(), 30);
    EXPECT_EQ(Script(*trend)[2], QStringLiteral("TR,5,6"));

    struct Case {
        const char* line;
        short direction;
        qint32 minPos, maxPos;
    };
    const Case cases[] = {
        {"0␕0␕10␕10␕0␕0␕0␕1␕False␕m␕False␕-1␕-1␕9␕0␕0␕0␕", 3, 0, 1},
        {"0␕0␕10␕10␕0␕0␕0␕1␕False␕m␕False␕-1␕-1␕-4␕5␕7␕0␕", 0, 4, 5},
        {"0␕0␕10␕10␕0␕0␕0␕1␕False␕m␕False␕-1␕-1␕1␕2000000000␕-2000000000␕0␕", 1, -999999999, 999999999},
    };
    for (const Case& c : cases) {
        auto meter = Loaded<CVzMeter>(doc, Lines({"BAR_METER", QString::fromUtf8(c.line)}), "BAR_METER");
        EXPECT_EQ(meter->Direction, c.direction) << c.line;
        EXPECT_EQ(meter->MinPos, c.minPos) << c.line;
        EXPECT_EQ(meter->MaxPos, c.maxPos) << c.line;
        EXPECT_LT(meter->MinPos, meter->MaxPos);
        (void)Drawn(*meter, 12, 12);
    }
    // A huge box draws and exports without trouble.
    for (const char* box : {"-2000000000,0,2000000000,3000000000,", "2000000000,2000000000,2000000000,2000000000,"}) {
        for (short type = 0; type < 4; ++type) {
            auto big = Loaded<CVzTrend>(doc, Lines({"TREND", QLatin1String(box) + "0,0,False,"}), "TREND");
            big->DrawType = type;
            (void)Drawn(*big, 8, 8);
            EXPECT_EQ(Script(*big).size(), 6);
        }
        for (short dir = 0; dir < 4; ++dir) {
            auto meter = Loaded<CVzMeter>(
                doc, Lines({"BAR_METER", QString(QLatin1String(box)).replace(',', QChar(0x15))}), "BAR_METER");
            meter->Direction = dir;
            (void)Drawn(*meter, 8, 8);
            EXPECT_EQ(Script(*meter).size(), 7);
        }
    }
}

TEST_F(TrendMeterTest, KeywordOnlyMeterOfOlderFilesLeavesTheNextRecord) {
    using namespace evztest;
    const QStringList pageEnd{"<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END"};
    loadEvz(doc, crlf(QStringList{"BAR_METER", "RECT", "7,7,7,7,0,0,False,", "BAR_METER", "3DRECT",
                                  "1,1,9,9,0,0,0,0,1,False,", "BAR_METER", "BAR_METER",
                                  QString(kMeterLine).replace(QStringLiteral("␕"), QString(QChar(0x15))), "PAGE",
                                  "1,16777215,P1,False"} +
                      pageEnd + QStringList{"DATAEND"}));
    QStringList types;
    for (const auto& o : doc.GetPage(1)->PageDATA) types << o->VzType();
    EXPECT_EQ(types, (QStringList{"METER", "RECT", "METER", "3DRECT", "METER", "METER"}));
    const auto* first = dynamic_cast<const CVzMeter*>(doc.GetPage(1)->PageDATA.front().get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->MaxPos, 65535);
    EXPECT_EQ(first->width(), 0);
    const auto* last = dynamic_cast<const CVzMeter*>(doc.GetPage(1)->PageDATA.back().get());
    EXPECT_EQ(last->MinPos, -100);
}

// --- script ---

TEST_F(TrendMeterTest, TrendScript) {
    auto trend = Loaded<CVzTrend>(doc, Lines({"TREND", kTrendLine}), "TREND");
    long progress = 0;
    const QStringList expected{"TS", "Tr,10,20,109,69,0", "TR,10,1000", "Tm,MB1,MS005,MS(MS007+2),", "TT,2,e0,ff",
                               "Te"};
    EXPECT_EQ(Script(*trend, false, &progress), expected);
    EXPECT_EQ(progress, 6);
    EXPECT_EQ(Script(*trend, true), expected);
    EXPECT_EQ(trend->ExportSizeKsv850(), 6);
    EXPECT_EQ(trend->ExportSizeKsv740(), 6);

    // An unset start memory still writes every command.
    trend->memIndexST = -1;
    trend->RefIndexST = -1;
    EXPECT_EQ(Script(*trend)[3], QStringLiteral("Tm,MB1,未設定,MS(MS007+2),"));
    BufferScriptOut c;
    trend->ExportC(c);
    EXPECT_TRUE(c.bytes().isEmpty());
}

TEST_F(TrendMeterTest, MeterScriptWithAndWithoutFrame) {
    auto meter = Loaded<CVzMeter>(doc, Lines({"BAR_METER", kMeterLine}), "BAR_METER");
    long progress = 0;
    EXPECT_EQ(Script(*meter, false, &progress), (QStringList{"DB,10,20,109,49,P,00", "ES", "EL,11,21,108,48",
                                                             "EM,MS005,-100,500", "ET,2", "EC,7d,ed", "EE"}));
    EXPECT_EQ(progress, 10);
    meter->setForeColor(-1);
    meter->IsRef = true;
    meter->RefIndex = 3;
    meter->RefOffset = 4;
    EXPECT_EQ(Script(*meter, true, &progress),
              (QStringList{"ES", "EL,10,20,109,49", "EM,MS(MS003+4),-100,500", "ET,2", "EC,7d,ed", "EE"}));
    EXPECT_EQ(progress, 10);
    EXPECT_EQ(meter->ExportSizeKsv740(), 10);
    BufferScriptOut c;
    meter->ExportC(c);
    EXPECT_EQ(c.bytes(), Cp932::Encode(QStringLiteral("\t/*ここにメーター*/")) + "\r\n");
}

// --- lists and names ---

TEST_F(TrendMeterTest, ListRowsNamesAndDocumentTable) {
    auto trend = Loaded<CVzTrend>(doc, Lines({"TREND", kTrendLine}), "TREND");
    EXPECT_EQ(trend->CreateReadTableCSV(3),
              QStringLiteral("MS005,3,トレンドグラフ1,トレンドST\r\nMS006,3,トレンドグラフ1,トレンドEN\r\n"
                             "MB1,3,トレンドグラフ1,トレンドBF\r\n"));
    EXPECT_EQ(trend->CreateWriteTableCSV(3), QString());
    EXPECT_EQ(trend->CreateSpec(3), QString());
    auto meter = Loaded<CVzMeter>(doc, Lines({"BAR_METER", kMeterLine}), "BAR_METER");
    EXPECT_EQ(meter->CreateReadTableCSV(2), QStringLiteral("MS005,2,メーター1,メーター\r\n"));
    doc.vzCounterMEM.GetItem(5)->setName(QStringLiteral("速度"));
    const QString table = meter->CreateSpec(2);
    EXPECT_TRUE(
        table.contains(QStringLiteral("<tr><td width='25%'>メーター名</td><td width='75%'>メーター1</td></tr>")));
    EXPECT_TRUE(
        table.contains(QStringLiteral("<tr><td width='25%'>リンクメモリ</td><td width='75%'>MS005[速度]</td></tr>")));

    CVzTrend t;
    CVzMeter m;
    t.setParent(&doc);
    m.setParent(&doc);
    t.ReName();
    m.ReName();
    t.ReName();
    EXPECT_EQ(t.Caption(), QStringLiteral("トレンドグラフ1")); // the counter starts at 0
    EXPECT_EQ(m.Caption(), QStringLiteral("メーター0"));
}

TEST_F(TrendMeterTest, HitTestsCoverTheBoxLessItsFarEdges) {
    CVzTrend trend;
    CVzMeter meter;
    for (CVzObject* o : std::initializer_list<CVzObject*>{&trend, &meter}) {
        o->setLeft(10);
        o->setTop(20);
        o->setWidth(100);
        o->setHeight(50);
        EXPECT_TRUE(o->IsExistPoint(10, 20));
        EXPECT_TRUE(o->IsExistPoint(109, 69));
        EXPECT_FALSE(o->IsExistPoint(110, 40));
        EXPECT_FALSE(o->IsExistPoint(50, 70));
        EXPECT_TRUE(o->IsResizeble());
    }
}

// --- drawing ---

TEST_F(TrendMeterTest, MeterFillsSeventyPercentFromItsStartSide) {
    // Box at (2, 3), 20 x 10: the bar is 14 dots wide or 7 dots high.
    for (short dir = 0; dir < 4; ++dir) {
        CVzMeter meter;
        meter.setParent(&doc);
        meter.setLeft(2);
        meter.setTop(3);
        meter.setWidth(20);
        meter.setHeight(10);
        meter.memIndex = 1;
        meter.Direction = dir;
        const QImage img = Drawn(meter, 26, 16);
        ExpectImage(
            img,
            [dir](int x, int y) -> qint32 {
                if (x < 2 || x > 21 || y < 3 || y > 12) return kWhite;
                if (x == 2 || x == 21 || y == 3 || y == 12) return 0; // frame
                bool bar = false;
                switch (dir) {
                case 0: bar = x <= 15; break;
                case 1: bar = x >= 8; break;
                case 2: bar = y >= 6; break;
                case 3: bar = y <= 9; break;
                }
                return bar ? kPink : kGreen;
            },
            "meter");
    }
    // Without a frame colour and without a memory: no frame, and the warning mark.
    CVzMeter meter;
    meter.setParent(&doc);
    meter.setWidth(20);
    meter.setHeight(20);
    meter.setForeColor(-1);
    const QImage img = Drawn(meter, 22, 22);
    EXPECT_EQ(At(img, 0, 19), kPink);
    EXPECT_EQ(At(img, 19, 19), kGreen);
    EXPECT_EQ(At(img, 5, 4), kRed); // the mark's bar
    EXPECT_EQ(At(img, 4, 3), kWhite); // its plate
}

namespace {

// A trend graph whose box makes one dot per time step and per percent: 41 x 101 from
// left to right (value upwards) or 101 x 41 from top to bottom (value rightwards).
CVzTrend SampleTrend(CVzDoc& doc, short direction, short type) {
    CVzTrend t;
    t.setParent(&doc);
    t.setWidth(direction == 0 ? 41 : 101);
    t.setHeight(direction == 0 ? 101 : 41);
    t.setForeColor(0);
    t.setBackColor(kWhite);
    t.Direction = direction;
    t.DrawType = type;
    t.memIndexST = 1;
    t.memIndexEN = 2;
    t.memIndexBF = 0;
    return t;
}

using Dots = std::set<std::pair<int, int>>;

void ExpectCurve(const CVzTrend& t, const Dots& dots, const char* what) {
    const QImage img = Drawn(t, 105, 105);
    const int right = t.width() - 1, bottom = t.height() - 1;
    ExpectImage(
        img,
        [&](int x, int y) {
            if (dots.count({x, y})) return 0;
            return x <= right && y <= bottom ? kWhite252 : kWhite;
        },
        what);
}

} // namespace

TEST_F(TrendMeterTest, TrendSampleCurveInThreeDrawTypes) {
    const short* s = CVzTrend::Samples;
    // Plot points: sample k - 1 as a run from step k - 1 to step k.
    Dots points;
    for (int k = 1; k <= 40; ++k) {
        points.insert({k - 1, 100 - s[k - 1]});
        points.insert({k, 100 - s[k - 1]});
    }
    ExpectCurve(SampleTrend(doc, 0, CVzTrend::ShapePoints), points, "plot points");

    // Outline: up or down at step k - 1 from the previous sample, then along to step k.
    Dots outline;
    for (int k = 1; k <= 40; ++k) {
        const int prev = 100 - s[k >= 2 ? k - 2 : 0], cur = 100 - s[k - 1];
        for (int y = std::min(prev, cur); y <= std::max(prev, cur); ++y) outline.insert({k - 1, y});
        outline.insert({k, cur});
    }
    ExpectCurve(SampleTrend(doc, 0, CVzTrend::ShapeOutline), outline, "outline");

    // Bars, both directions: one step long, from the zero edge to the value.
    Dots up, across;
    for (int k = 1; k <= 40; ++k)
        for (int v = 0; v <= s[k - 1]; ++v) {
            up.insert({k - 1, 100 - v});
            across.insert({v, k - 1});
        }
    ExpectCurve(SampleTrend(doc, 0, CVzTrend::ShapeBars), up, "bars upwards");
    ExpectCurve(SampleTrend(doc, 1, CVzTrend::ShapeBars), across, "bars rightwards");
}

TEST_F(TrendMeterTest, TrendLinesStayInsideAndMarksShowWhenUnbound) {
    CVzTrend t = SampleTrend(doc, 1, CVzTrend::ShapeLines);
    t.setLeft(2);
    t.setTop(2);
    const QImage img = Drawn(t, 106, 46);
    // The first line starts at sample 0 (65 %) on the top edge, the last ends at the
    // 40th sample (51 %) on the bottom edge; nothing leaves the box.
    EXPECT_EQ(At(img, 2 + 65, 2), 0);
    EXPECT_EQ(At(img, 2 + 51, 42), 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (x < 2 || x > 102 || y < 2 || y > 42) {
                ASSERT_EQ(At(img, x, y), kWhite) << x << "," << y;
            }

    // Unset buffer: the red mark; with guides: the grey outline drawn last.
    t.memIndexBF = -1;
    doc.IsDrawGuide = true;
    const QImage marked = Drawn(t, 106, 46);
    EXPECT_EQ(At(marked, 2 + 5, 2 + 4), kRed);
    EXPECT_EQ(At(marked, 2 + 100, 30), 170 + 256 * 170 + 65536 * 170);
    EXPECT_EQ(At(marked, 2 + 65, 2), 170 + 256 * 170 + 65536 * 170);
}
