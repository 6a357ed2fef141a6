// The KSV730 command set in the simulator: the fixture scripts, the 64-colour codes, the
// touch keys and the reports of lines the terminal cannot run.
#include "core/CVzColor.h"
#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "export/ScriptExport.h"
#include "shapes/CVzText.h"
#include "sim/SimTerminal.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzSW730.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray readData(const QString& name) {
    QFile f(QStringLiteral(VIZMO_TEST_DATA "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray script(const QStringList& lines) {
    return Cp932::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray page(const QStringList& body) { return script(QStringList{"P1", "{", "I"} + body + QStringList{"}"}); }

QRgb dot(const SimTerminal& t, int x, int y) { return t.Screen().pixel(x, y) & 0xFFFFFFu; }

constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF, kRed = 0xFF0000;

class Ksv730 : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
};

} // namespace

TEST_F(Ksv730, FixtureScriptsReadWithoutErrorsAndDrawTheirPages) {
    SimTerminal t(0);
    ASSERT_TRUE(t.Load(readData(QStringLiteral("script_m0.txt")))) << t.Errors().join('\n').toStdString();
    EXPECT_EQ(t.Pages(), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(t.CurrentPage(), 1);
    // Page 1: a white box with a black outline, a blue ring round (220, 50) of radius 20.
    EXPECT_EQ(dot(t, 10, 20), kBlack);
    EXPECT_EQ(dot(t, 109, 69), kBlack);
    EXPECT_EQ(dot(t, 50, 40), kWhite);
    EXPECT_EQ(dot(t, 200, 50), kBlue);
    EXPECT_EQ(dot(t, 240, 50), kBlue);
    EXPECT_EQ(dot(t, 220, 50), kWhite);
    // Page 3 has no background of its own: white round a black box outlined in red.
    ASSERT_TRUE(t.ShowPage(3));
    EXPECT_EQ(dot(t, 0, 0), kRed);
    EXPECT_EQ(dot(t, 29, 15), kRed);
    EXPECT_EQ(dot(t, 15, 15), kBlack);
    EXPECT_EQ(dot(t, 30, 30), kWhite);

    // Bitmaps of the head: picture 3 is 17 x 2 (two lines a row), picture 0 is 2 x 1.
    SimTerminal p(0);
    ASSERT_TRUE(p.Load(readData(QStringLiteral("pictures_m0.txt")))) << p.Errors().join('\n').toStdString();
    ASSERT_EQ(p.Media().pictures.size(), 2u);
    EXPECT_EQ(p.Media().pictures.at(3).size(), QSize(17, 2));
    EXPECT_EQ(dot(p, 300, 0), kWhite);              // 3f
    EXPECT_EQ(dot(p, 301, 0), kBlue);               // 03
    EXPECT_EQ(dot(p, 10, 20), kBlack);              // 00
    EXPECT_EQ(dot(p, 15, 20), qRgb(85, 0, 85) & 0xFFFFFFu);    // 11: red 1, green 0, blue 1
    EXPECT_EQ(dot(p, 26, 21), qRgb(255, 85, 255) & 0xFFFFFFu); // 37, the row's 17th dot on its own line
    EXPECT_EQ(dot(p, 27, 21), kWhite);
}

// A text is placed by its bottom-left dot and its lines stack upwards from there: a
// left-aligned text of two lines, in every size, lands where the editor draws it.
TEST_F(Ksv730, TextsLandWhereTheEditorDrawsThem) {
    for (int size = 0; size <= 3; ++size) {
        SCOPED_TRACE(size);
        ResetVzGlobals();
        CVzDoc doc;
        doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/script_m0.evz"));
        auto* text = dynamic_cast<CVzText*>(doc.GetPage(1)->PageDATA.back().get());
        ASSERT_TRUE(text);
        text->Alignment = 0;
        text->setSize(size);
        text->setTop(60 - 8 * size);
        BufferScriptOut out;
        ProgressSink sink;
        ScriptExport::Write(doc, ScriptExport::Kind::Ksv730, out, sink);
        SimTerminal t(0, QSize(doc.DocWidth(), doc.DocHeight()));
        ASSERT_TRUE(t.Load(out.bytes())) << t.Errors().join('\n').toStdString();
        const QImage want = doc.PageImage(1).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(t.Screen().size(), want.size());
        int differ = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) differ += (want.pixel(x, y) != t.Screen().pixel(x, y));
        EXPECT_EQ(differ, 0);
    }
}

// Every colour of the set, as the editor writes it and shows it.
TEST_F(Ksv730, TheSixtyFourColoursAreWhatTheEditorShows) {
    CurrentKsvType = 0;
    QStringList body;
    for (int i = 0; i < 64; ++i) {
        CVzColor c;
        c.SetVzColor(i >> 4, (i >> 2) & 3, i & 3);
        body << QStringLiteral("cf") + c.VzColor() << QStringLiteral("B1,%1,0,%1,0").arg(i);
    }
    SimTerminal t(0);
    ASSERT_TRUE(t.Load(page(body))) << t.Errors().join('\n').toStdString();
    for (int i = 0; i < 64; ++i) {
        CVzColor c;
        c.SetVzColor(i >> 4, (i >> 2) & 3, i & 3);
        const qint32 rgb = c.RGBColor();  // R + 256 G + 65536 B
        EXPECT_EQ(dot(t, i, 0), qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF) & 0xFFFFFFu) << i;
    }
    // A transparent colour draws nothing; the page background comes from cf and E0.
    ASSERT_TRUE(t.Load(page({"cf,0,3,0,0", "E0", "cf,3,3,3,1", "B1,0,0,9,9", "cf,1,2,3,0", "B0,20,20,22,22"})));
    EXPECT_EQ(dot(t, 5, 5), qRgb(0, 255, 0) & 0xFFFFFFu);
    EXPECT_EQ(dot(t, 20, 20), qRgb(255, 170, 85) & 0xFFFFFFu);
    EXPECT_EQ(dot(t, 21, 21), qRgb(0, 255, 0) & 0xFFFFFFu);
}

// The editor's KSV730 switch gives a touch key; touching it beeps and reports the key.
TEST_F(Ksv730, TouchKeysDoWhatTheirLinesSay) {
    CVzDoc doc;
    doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/script_m0.evz"));
    ASSERT_EQ(doc.KSVTYPE, 0);
    auto sw = std::make_unique<CVzSW730>();
    sw->setParent(&doc);
    sw->setLeft(40);
    sw->setTop(150);
    sw->setWidth(30);
    sw->setHeight(20);
    doc.GetPage(5)->PageDATA.push_back(std::move(sw));
    // An ordinary switch writes a black box, raised edges one dot beyond it and a key.
    auto plain = std::make_unique<CVzSW>();
    plain->setParent(&doc);
    plain->setLeft(100);
    plain->setTop(100);
    plain->setWidth(40);
    plain->setHeight(30);
    plain->LineWidth = 2;
    plain->LineColorUL.setRGBColor(0xFFFFFF);
    plain->LineColorBR.setRGBColor(0xFF0000);  // blue
    doc.GetPage(7)->PageDATA.push_back(std::move(plain));
    BufferScriptOut out;
    ProgressSink sink;
    ScriptExport::Write(doc, ScriptExport::Kind::Ksv730, out, sink);

    SimTerminal t(0);
    ASSERT_TRUE(t.Load(out.bytes())) << t.Errors().join('\n').toStdString();
    ASSERT_TRUE(t.ShowPage(5));
    t.Press(QPoint(39, 160));  // just outside
    t.Release();
    EXPECT_EQ(t.BeepCount(), 0);
    EXPECT_TRUE(t.SerialOut().isEmpty());
    for (QPoint p : {QPoint(40, 150), QPoint(69, 169)}) {
        t.Press(p);
        EXPECT_TRUE(t.Pressed());
        t.Release();
    }
    EXPECT_EQ(t.BeepCount(), 2);
    EXPECT_EQ(t.SerialOut(), (QStringList{"T000", "T000"}));
    t.Press(QPoint(70, 160));  // the box ends at left + width - 1
    EXPECT_FALSE(t.Pressed());

    ASSERT_TRUE(t.ShowPage(7));
    EXPECT_EQ(dot(t, 102, 110), kWhite);   // the third upper-left line
    EXPECT_EQ(dot(t, 103, 110), kBlack);
    EXPECT_EQ(dot(t, 140, 115), kBlue);    // far edge at left + width
    EXPECT_EQ(dot(t, 138, 115), kBlue);
    EXPECT_EQ(dot(t, 137, 115), kBlack);
    t.Press(QPoint(139, 129));
    t.Release();
    EXPECT_EQ(t.SerialOut().size(), 3);

    // Without the buzzer flag the key is silent; the later of two overlapping keys wins.
    ASSERT_TRUE(t.Load(page({"T001,0,0,99,99,1", "T002,50,50,99,99,0"})));
    t.Press(QPoint(60, 60));
    t.Press(QPoint(10, 10));
    t.Release();
    EXPECT_EQ(t.SerialOut(), (QStringList{"T002", "T001"}));
    EXPECT_EQ(t.BeepCount(), 1);
}

TEST_F(Ksv730, LinesItCannotRunAreReportedWithTheirNumbers) {
    SimTerminal t(0);
    const QStringList lines{
        "B2",                       // 1
        "3, 1",                     // 2
        "00,3f",                    // 3: the row ends a dot short
        "B4",                       // 4
        "5000, 5000",               // 5: too large to be a picture
        "00,00",                    // 6 (part of the refused block)
        "P1", "{", "I",             // 7-9
        "cf,0,0,3,0",               // 10
        "cf,3,3,4,0",               // 11: level 4
        "B1,10,20,30",              // 12: three corners
        "lB2,0,0",                  // 13: picture 2 was refused
        "r0,7",                     // 14
        "Zq,1",                     // 15: no such code
        "C1,10,10,-3,4",            // 16
        "T0x1,1,1,5,5,1",           // 17
        "L1,2,99999999,4",          // 18: beyond the terminal's coordinates
        "B1,0,0,9,9",               // 19: fine
        "}"};
    EXPECT_FALSE(t.Load(script(lines)));
    const QStringList e = t.Errors();
    const std::vector<int> want{3, 5, 11, 12, 13, 14, 15, 16, 17, 18};
    ASSERT_EQ(e.size(), qsizetype(want.size())) << e.join('\n').toStdString();
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(e[qsizetype(i)].startsWith(QStringLiteral("line %1:").arg(want[i]))) << e[qsizetype(i)].toStdString();
    // What could be read still draws, in the colour before the refused one.
    EXPECT_EQ(dot(t, 5, 5), kRed);
    EXPECT_TRUE(t.Media().pictures.empty());
}
