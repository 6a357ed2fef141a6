// Clock and calendar fields and the KSV730 switch: the field's size from its sample
// text, its records and its one KSV740 line, one of each kind per page; the switch's
// record (old keyword-only files included), its touch key and its guide drawing.
#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/EvzReader.h"
#include "core/EvzTestSupport.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"
#include "shapes/CVzGroup.h"
#include "widgets/CVzClock_Calendar.h"
#include "widgets/CVzSW730.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using evztest::crlf;

namespace {

const QString S = QString(QChar(0x15));
constexpr qint32 kRed = 252, kWhite = 0xFFFFFF, kBlue = 0xFF0000;

QByteArray Written(const CVzObject& o) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EvzWriter w(&buf);
    o.SaveEvz(w);
    w.flush();
    return buf.data();
}

QByteArray Script(const std::function<void(ScriptOut&, ProgressSink&)>& write, long* progress) {
    BufferScriptOut out;
    ProgressSink p;
    write(out, p);
    *progress = p.Value();
    return Cp932::Encode(out.text());
}

std::unique_ptr<CVzClock_Calendar> Field(short kind, short format, short week, qint32 size, qint32 pitch = 0) {
    auto f = std::make_unique<CVzClock_Calendar>(kind);
    f->vzFormat = format;
    f->withWeek = week;
    f->size = size;
    f->pitch = pitch;
    return f;
}

class ClockSw730 : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
    CVzDoc doc;
};

// The bounding box of the dots that differ from white.
QRect Inked(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
    return box;
}

QImage WhiteSurface(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

} // namespace

// One byte a character is 8 dots, two bytes 16, doubled at size 2, tripled at size 3,
// the pitch between characters only; height by size.
TEST_F(ClockSw730, SizeFollowsTheSampleText) {
    using K = CVzClock_Calendar;
    struct Case {
        short kind, format, week;
        qint32 size, pitch;
        const char* sample;
        double width, height;
    };
    const Case cases[] = {
        {K::Calendar, 0, 1, 0, 0, "YYYY年MM月DD日(Ｗ)", 8 * 10 + 16 * 4, 16},
        {K::Calendar, 0, 0, 0, 0, "YYYY年MM月DD日", 8 * 8 + 16 * 3, 16},
        {K::Calendar, 1, 1, 1, 2, "DD(WEK)/Mon/YYYY", 8 * 16 + 2 * 15, 32},
        {K::Calendar, 2, 1, 2, 0, "MM月DD日(Ｗ)", (8 * 6 + 16 * 3) * 2, 32},
        {K::Calendar, 3, 0, 0, 1, "DD/Mon______", 8 * 12 + 11, 16},
        {K::Clock, 0, 1, 2, 0, "HH時MM分SS秒", (8 * 6 + 16 * 3) * 2, 32},  // no week day on a clock
        {K::Clock, 1, 0, 0, 0, "HH:MM:SS", 64, 16},
        {K::Clock, 3, 0, 3, 0, "HH:MM", 5 * 24, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        auto f = Field(c.kind, c.format, c.week, c.size, c.pitch);
        EXPECT_EQ(f->SampleText(), QString::fromUtf8(c.sample));
        EXPECT_EQ(f->width(), c.width);
        EXPECT_EQ(f->height(), c.height);
        f->setWidth(1);
        f->setHeight(1);
        EXPECT_EQ(f->width(), c.width);
        EXPECT_FALSE(f->IsResizeble());
    }

    // Only the width is checked against the page.
    auto wide = Field(K::Clock, 0, 0, 3);  // 288 dots
    wide->setParent(&doc);
    doc.SetDocSize(320, 240);
    EXPECT_TRUE(wide->IsSize());
    doc.SetDocSize(240, 320);
    EXPECT_FALSE(wide->IsSize());
}

// JD and JT on the KSV740 with rounded coordinates and 256-colour codes; nothing on the
// other models; one comment line in C.
TEST_F(ClockSw730, ScriptLinesOnlyForTheKsv740) {
    auto cal = Field(CVzClock_Calendar::Calendar, 1, 0, 0);
    cal->setLeft(10);
    cal->setTop(20);
    cal->setForeColor(kRed);
    cal->setBackColor(kWhite);
    auto clock = Field(CVzClock_Calendar::Clock, 3, 1, 2);
    clock->setLeft(5.6);
    clock->setTop(7.4);
    clock->setForeColor(0);
    clock->setBackColor(-1);

    long progress = -1;
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { cal->ExportKsv740(o, p); }, &progress),
              QByteArray("JD,2,0,0,e0,ff,10,20\r\n"));
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { clock->ExportKsv740(o, p); }, &progress),
              QByteArray("JT,4,2,00,P,6,7\r\n"));
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(cal->ExportSizeKsv740(), 1);

    for (const CVzClock_Calendar* f : {cal.get(), clock.get()}) {
        for (auto write : {&CVzObject::ExportKsv850, &CVzObject::ExportKsv730, &CVzObject::ExportKsv850DEMO}) {
            EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { (f->*write)(o, p); }, &progress), QByteArray());
            EXPECT_EQ(progress, 0);
        }
        EXPECT_EQ(f->ExportSizeKsv850() + f->ExportSizeKsv730() + f->ExportSizeKsv850DEMO(), 0);
    }

    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink&) { cal->ExportC(o); }, &progress),
              Cp932::Encode(QStringLiteral("\t/*ここにカレンダーを描画します*/\r\n")));
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink&) { clock->ExportC(o); }, &progress),
              Cp932::Encode(QStringLiteral("\t/*ここに時計を描画します*/\r\n")));
}

// The record reads and writes back byte for byte; a short record keeps the defaults;
// values no dialog gives are brought into range.
TEST_F(ClockSw730, RecordRoundTrip) {
    struct Case {
        const char* name;
        QString line, written;
    };
    const Case cases[] = {
        {"full", "12" + S + "34" + S + "252" + S + "-1" + S + "3" + S + "2" + S + "1" + S + "3" + S + "0" + S +
                     "True" + S,
         {}},
        {"short, cut to whole dots", "7.9" + S + "8.2" + S,
         "7" + S + "8" + S + "0" + S + "0" + S + "0" + S + "0" + S + "0" + S + "0" + S + "0" + S + "False" + S},
        {"out of range", "0" + S + "0" + S + "0" + S + "0" + S + "99999" + S + "-7" + S + "0" + S + "42" + S +
                             "5" + S + "False" + S,
         "0" + S + "0" + S + "0" + S + "0" + S + "10" + S + "0" + S + "0" + S + "3" + S + "1" + S + "False" + S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzClock_Calendar f;
        EvzReader r(crlf({c.line}));
        f.Loadevz(r);
        EXPECT_TRUE(r.atEnd());
        const QByteArray expected = crlf({QStringLiteral("CLOCK_CALENDAR"), c.written.isEmpty() ? c.line : c.written});
        EXPECT_EQ(Written(f), expected);
        EXPECT_EQ(Written(*f.CopyObj()), expected);
    }

    CVzClock_Calendar f;
    EvzReader r(crlf({cases[0].line}));
    f.Loadevz(r);
    EXPECT_EQ(f.OBJTYPE, CVzClock_Calendar::Clock);
    EXPECT_EQ(f.vzFormat, 3);
    EXPECT_EQ(f.size, 2);
    EXPECT_EQ(f.pitch, 3);
    EXPECT_EQ(f.ForeColor(), kRed);
    EXPECT_EQ(f.BackColor(), -1);
    EXPECT_TRUE(f.IsMoveLock);
    EXPECT_EQ(f.left(), 12);
    EXPECT_EQ(f.width(), 5 * 16 + 4 * 3);
}

// The field paints its sample at its place (rounded), the background over exactly its
// box; the placement follows the mouse and stays inside the page.
TEST_F(ClockSw730, DrawingAndPlacement) {
    auto f = Field(CVzClock_Calendar::Clock, 1, 0, 1);  // "HH:MM:SS", 8 x 8 = 64 by 32
    f->setParent(&doc);
    doc.SetDocSize(320, 240);
    f->setLeft(10.4);
    f->setTop(5);
    f->setForeColor(0);
    f->setBackColor(kBlue);
    QImage img = WhiteSurface(120, 60);
    {
        QPainter p(&img);
        f->ReDraw(p);
    }
    EXPECT_EQ(Inked(img), QRect(10, 5, 64, 32));
    int black = 0;
    for (int y = 5; y < 37; ++y)
        for (int x = 10; x < 74; ++x) {
            const QRgb c = img.pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(c == 0 || c == 0x0000FF) << x << "," << y;
            black += c == 0;
        }
    EXPECT_GT(black, 0);

    QImage canvas = WhiteSurface(400, 300);
    QPainter p(&canvas);
    f->addStart(300, 230);
    f->AddDraw(p, 0, 300, 230);
    EXPECT_EQ(f->left(), 320 - 64);
    EXPECT_EQ(f->top(), 240 - 32);
    f->AddDraw(p, 0, 20, 30);
    EXPECT_EQ(f->left(), 20);
    EXPECT_EQ(f->top(), 30);
    EXPECT_TRUE(f->IsExistPoint(20 + 64, 30 + 32));
    EXPECT_FALSE(f->IsExistPoint(20 + 65, 30));
}

// Only the current page's own objects of the asked kind count: not a group's members,
// not the other kind, not another page.
TEST_F(ClockSw730, OnePerPageCountsTheCurrentPageOnly) {
    ObjectList& page = doc.GetCurrentPageCol();
    page.push_back(Field(CVzClock_Calendar::Clock, 0, 0, 0));
    EXPECT_EQ(doc.IsUsedClock_Calendar(CVzClock_Calendar::Clock), 1);
    EXPECT_EQ(doc.IsUsedClock_Calendar(CVzClock_Calendar::Calendar), 0);  // a calendar may still come

    auto group = std::make_unique<CVzGroup>();
    group->add(Field(CVzClock_Calendar::Calendar, 0, 0, 0));
    page.push_back(std::move(group));
    EXPECT_EQ(doc.IsUsedClock_Calendar(CVzClock_Calendar::Calendar), 0);

    page.push_back(Field(CVzClock_Calendar::Clock, 2, 0, 0));  // pasted: the rule is not applied
    EXPECT_EQ(doc.IsUsedClock_Calendar(CVzClock_Calendar::Clock), 2);

    doc.InsertPage(2);
    doc.changepage(2);
    EXPECT_EQ(doc.IsUsedClock_Calendar(CVzClock_Calendar::Clock), 0);
}

// The switch's record: "left,top,width,height,". A file of the older program holds the
// keyword line alone; the next record then reads as its own.
TEST_F(ClockSw730, Sw730RecordsOldAndNew) {
    const QStringList pageEnd{"PAGE", "1,16777215,P1,False", "<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS",
                              "END_IOACTIONS", "IFS", "IFS_END", "DATAEND"};
    const QString clockLine = "3" + S + "4" + S + "0" + S + "-1" + S + "0" + S + "1" + S + "1" + S + "2" + S + "0" +
                              S + "False" + S;
    evztest::loadEvz(doc, crlf(QStringList{"RECT", "1,2,3,4,0,0,False,",
                                           "SW730",
                                           "TEXT", "5,6,0,-1,0,0,7" + S + "False" + S + "0" + S,
                                           "SW730", "10,20,30.7,40,",
                                           "CLOCK_CALENDAR", clockLine,
                                           "SW730"} +
                               pageEnd));
    const CVzPageCollection* p1 = doc.GetPage(1);
    ASSERT_TRUE(p1);
    ASSERT_EQ(p1->PageDATA.size(), 6u);
    const auto* old = dynamic_cast<const CVzSW730*>(p1->PageDATA[1].get());
    ASSERT_TRUE(old);
    EXPECT_EQ(QRectF(old->left(), old->top(), old->width(), old->height()), QRectF(0, 0, 0, 0));
    EXPECT_EQ(p1->PageDATA[2]->VzType(), QStringLiteral("TEXT"));
    EXPECT_EQ(p1->PageDATA[2]->left(), 5);
    const auto* sw = dynamic_cast<const CVzSW730*>(p1->PageDATA[3].get());
    ASSERT_TRUE(sw);
    EXPECT_EQ(QRectF(sw->left(), sw->top(), sw->width(), sw->height()), QRectF(10, 20, 30, 40));
    EXPECT_TRUE(dynamic_cast<const CVzClock_Calendar*>(p1->PageDATA[4].get()));
    EXPECT_TRUE(dynamic_cast<const CVzSW730*>(p1->PageDATA[5].get()));  // the last one, before the page line

    // Saved again, the keyword-only switch gets its box line; the rest reads as it was.
    const QByteArray saved = evztest::saveEvz(doc);
    EXPECT_TRUE(saved.contains(crlf(QStringList{"RECT", "1,2,3,4,0,0,False,", "SW730", "0,0,0,0,", "TEXT"})));
    EXPECT_TRUE(saved.contains(crlf(QStringList{"SW730", "10,20,30,40,", "CLOCK_CALENDAR", clockLine, "SW730",
                                                "0,0,0,0,", "PAGE"})));

    EXPECT_EQ(Written(*sw), QByteArray("SW730\r\n10,20,30,40,\r\n"));
    auto copy = sw->CopyObj();
    EXPECT_EQ(Written(*copy), QByteArray("SW730\r\n10,20,30,40,\r\n"));
    EXPECT_EQ(copy->VzType(), QStringLiteral("RECT"));
    EXPECT_TRUE(copy->SetProperty());
    EXPECT_EQ(copy->ForeColor(), -1);
    copy->setBackColor(kRed);
    EXPECT_EQ(copy->BackColor(), -1);
}

// The touch key on the KSV730, as the ordinary switch writes it; nothing elsewhere.
// A copy keeps the key number (a paste then makes it unique on its page), not the flag.
TEST_F(ClockSw730, Sw730TouchKeyAndCopy) {
    CVzSW730 sw;
    sw.setLeft(10);
    sw.setTop(20);
    sw.setWidth(30);
    sw.setHeight(40);
    long progress = -1;
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { sw.ExportKsv730(o, p); }, &progress),
              QByteArray("T000,10,20,39,59,1\r\n"));
    EXPECT_EQ(progress, 4);
    EXPECT_EQ(sw.ExportSizeKsv730(), 4);
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { sw.ExportKsv850(o, p); }, &progress), QByteArray());
    EXPECT_EQ(progress, 0);

    EXPECT_TRUE(sw.IsExistPoint(39, 59));
    EXPECT_FALSE(sw.IsExistPoint(40, 59));
    EXPECT_FALSE(sw.IsExistPoint(39, 60));

    sw.SetSW(7, 0);
    EXPECT_EQ(sw.SwitchNo(), 7);
    EXPECT_FALSE(sw.Buzzer());
    sw.SetSW(8, -1);
    EXPECT_TRUE(sw.Buzzer());
    auto copy = sw.CopyObj();
    const auto& c = dynamic_cast<const CVzSW730&>(*copy);
    EXPECT_EQ(c.SwitchNo(), 8);
    EXPECT_FALSE(c.Buzzer());
    EXPECT_EQ(c.width(), 30);
}

// On the page the switch is only the guide box, and only while guides are shown.
TEST_F(ClockSw730, Sw730DrawsTheGuideBoxOnly) {
    CVzSW730 sw;
    sw.setParent(&doc);
    sw.setLeft(4);
    sw.setTop(3);
    sw.setWidth(20);
    sw.setHeight(12);
    QImage drawn = WhiteSurface(40, 30), guide = WhiteSurface(40, 30);
    {
        QPainter p(&drawn);
        sw.ReDraw(p);
        QPainter g(&guide);
        DrawSub::DrawGuideBox(g, 4, 3, 20, 12);
    }
    EXPECT_EQ(drawn, guide);
    EXPECT_EQ(Inked(drawn), QRect(4, 3, 20, 12));
    EXPECT_EQ(drawn.pixel(4, 3) & 0xFFFFFF, 0xAAAAAAu);
    EXPECT_EQ(drawn.pixel(23, 14) & 0xFFFFFF, 0xAAAAAAu);

    doc.IsDrawGuide = false;
    QImage off = WhiteSurface(40, 30);
    {
        QPainter p(&off);
        sw.ReDraw(p);
    }
    EXPECT_TRUE(Inked(off).isEmpty());
}

// A switch read from a keyword line alone has no box: it shows a marked 16 x 16 guide box
// whether or not guides are shown, can be hit there, and writes no touch key.
TEST_F(ClockSw730, Sw730WithoutABoxIsMarkedAndWritesNothing) {
    CVzSW730 sw;
    sw.setParent(&doc);
    sw.setLeft(4);
    sw.setTop(3);
    for (bool guides : {true, false}) {
        doc.IsDrawGuide = guides;
        QImage drawn = WhiteSurface(40, 30), want = WhiteSurface(40, 30);
        {
            QPainter p(&drawn);
            sw.ReDraw(p);
            QPainter w(&want);
            DrawSub::DrawGuideBox(w, 4, 3, 16, 16);
            DrawSub::DrawWarningMark(w, 4, 3);
        }
        EXPECT_EQ(drawn, want) << guides;
        EXPECT_EQ(Inked(drawn), QRect(4, 3, 16, 16));
    }
    EXPECT_TRUE(sw.IsExistPoint(4, 3));
    EXPECT_TRUE(sw.IsExistPoint(19, 18));
    EXPECT_FALSE(sw.IsExistPoint(20, 18));

    long progress = -1;
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { sw.ExportKsv730(o, p); }, &progress), QByteArray());
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(sw.ExportSizeKsv730(), 0);
    sw.setWidth(1);
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { sw.ExportKsv730(o, p); }, &progress), QByteArray());
    sw.setHeight(1);
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { sw.ExportKsv730(o, p); }, &progress),
              QByteArray("T000,4,3,4,3,1\r\n"));
    EXPECT_EQ(sw.ExportSizeKsv730(), 4);
}

namespace {
CVzSW730* placeSw730(CVzDoc& doc, int page, int left, qint32 key) {
    auto sw = std::make_unique<CVzSW730>();
    sw->setParent(&doc);
    sw->setLeft(left);
    sw->setTop(5);
    sw->setWidth(20);
    sw->setHeight(10);
    sw->SetSW(key, 0);
    CVzSW730* raw = sw.get();
    doc.GetPage(page)->PageDATA.push_back(std::move(sw));
    return raw;
}
} // namespace

// The key number rides on the box line only when it is not 0, so files without it read
// and write as before; out-of-range numbers read as the nearest one; the script sends it.
TEST_F(ClockSw730, Sw730KeyNumberInTheRecordAndTheScript) {
    const struct { const char* line; qint32 key; const char* written; const char* touch; } cases[] = {
        {"10,20,30,40,", 0, "10,20,30,40,", "T000,10,20,39,59,1"},
        {"10,20,30,40,7,", 7, "10,20,30,40,7,", "T007,10,20,39,59,1"},
        {"10,20,30,40,123,", 123, "10,20,30,40,123,", "T123,10,20,39,59,1"},
        {"10,20,30,40,5000,", 999, "10,20,30,40,999,", "T999,10,20,39,59,1"},
        {"10,20,30,40,-3,", 0, "10,20,30,40,", "T000,10,20,39,59,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CVzSW730 sw;
        EvzReader r(crlf({c.line}));
        sw.Loadevz(r);
        EXPECT_EQ(sw.SwitchNo(), c.key);
        EXPECT_EQ(Written(sw), QByteArray("SW730\r\n") + c.written + "\r\n");
        long progress = 0;
        EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { sw.ExportKsv730(o, p); }, &progress),
                  QByteArray(c.touch) + "\r\n");
    }
}

// One key number a switch on a page: a new switch, a pasted one and a pasted page take
// the smallest free number where theirs is taken, and keep theirs where it is free.
TEST_F(ClockSw730, Sw730KeyNumbersStayUniqueOnTheirPage) {
    CVzSW730* a = placeSw730(doc, 1, 0, 0);
    placeSw730(doc, 1, 30, 1);
    CVzSW730* c = placeSw730(doc, 1, 60, 3);

    // A switch being drawn on the current page.
    CVzSW730 drawn;
    drawn.setParent(&doc);
    drawn.ReName();
    EXPECT_EQ(drawn.SwitchNo(), 2);
    EXPECT_TRUE(c->IsKeyNoTaken(0));
    EXPECT_FALSE(c->IsKeyNoTaken(2));
    EXPECT_FALSE(c->IsKeyNoTaken(3));  // its own

    // A copy pasted on its own page gets the smallest free number.
    doc.SelectObject(a);
    doc.CopyObj();
    doc.PastObj();
    auto& page1 = doc.GetPage(1)->PageDATA;
    ASSERT_EQ(page1.size(), 4u);
    EXPECT_EQ(dynamic_cast<CVzSW730&>(*page1[3]).SwitchNo(), 2);

    // On another page the copy keeps its number.
    doc.SetPage(2, std::make_unique<CVzPageCollection>());
    placeSw730(doc, 2, 0, 5);
    doc.changepage(2);
    doc.PastObj();
    auto& page2 = doc.GetPage(2)->PageDATA;
    ASSERT_EQ(page2.size(), 2u);
    EXPECT_EQ(dynamic_cast<CVzSW730&>(*page2[1]).SwitchNo(), 2);  // the clipboard holds the last paste

    // A whole page pasted over another keeps the numbers it brings.
    doc.CopyPage(1);
    doc.PastPage(2);
    std::vector<qint32> keys;
    for (const auto& o : doc.GetPage(2)->PageDATA) keys.push_back(dynamic_cast<CVzSW730&>(*o).SwitchNo());
    EXPECT_EQ(keys, (std::vector<qint32>{0, 1, 3, 2}));
}
