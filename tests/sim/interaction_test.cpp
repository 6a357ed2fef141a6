// The terminal's widgets driven as an operator and a host would: touches, held
// switches, memories set from outside, and what the screen then shows.
#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"
#include "core/Cp932.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "export/ScriptExport.h"
#include "render/DrawSub.h"
#include "shapes/CVzGroup.h"
#include "sim/SimTerminal.h"
#include "media/CVzFontSet.h"
#include "media/CVzFontSets.h"
#include "widgets/CVzKeypad.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

QByteArray script(const QStringList& lines) { return Cp932::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

// Colours of the 256-colour codes used below.
constexpr QRgb kRed = 0xFFFC0000;    // e0
constexpr QRgb kGreen = 0xFF00FC00;  // 1c
constexpr QRgb kBlue = 0xFF0000FF;   // 03
constexpr QRgb kWhite = 0xFFFCFCFF;  // ff

// A momentary switch over (10,20)-(89,59) with the given lines between SA and SU.
QStringList momentary(const QStringList& actions, const QString& repeat = QStringLiteral("SA,0"),
                      const QString& buzzer = QStringLiteral("SR,0")) {
    QStringList l{"SW", "SL,13,23,87,57", buzzer, "SI,0", "ST,0", repeat};
    l << actions;
    l << "SU,DB,10,20,89,59,e0,00" << "SP,DB,10,20,89,59,1c,00" << "SE";
    return l;
}

QStringList page(int slot, const QStringList& body) {
    return QStringList{QStringLiteral("P%1,ff{").arg(slot), "MI", "ME"} + body + QStringList{"}"};
}

QRgb dot(const SimTerminal& t, int x, int y) { return t.Screen().pixel(x, y); }

} // namespace

TEST(SimInteraction, SwitchShowsItsPressedLookAndJumpsOnRelease) {
    SimTerminal t(4);
    ASSERT_TRUE(t.Load(script(page(1, momentary({"SC,MA,MS001,+,1", "SO,MA,Page,=,2"})) +
                              page(2, {"DB,0,0,9,9,03,03"}))))
        << t.Errors().join('\n').toStdString();
    EXPECT_EQ(dot(t, 50, 40), kRed);
    t.Press(QPoint(12, 22));  // inside the frame but outside the touch area
    EXPECT_FALSE(t.Pressed());
    t.Press(QPoint(50, 40));
    EXPECT_EQ(t.CurrentPage(), 1);
    EXPECT_EQ(t.Memory().ms[1].value, 1);
    EXPECT_EQ(dot(t, 50, 40), kGreen);
    EXPECT_EQ(t.BeepCount(), 1);
    t.Release();
    EXPECT_EQ(t.CurrentPage(), 2);
    EXPECT_EQ(dot(t, 5, 5), kBlue);
    // Back on the first page the switch shows its normal look again.
    ASSERT_TRUE(t.ShowPage(1));
    EXPECT_EQ(dot(t, 50, 40), kRed);
}

TEST(SimInteraction, BasicActionsRunOnTheirTrigger) {
    // The plain KSV850 set has the basic list only; SI says whether it runs on the press
    // (0) or the release (1).
    for (int trigger : {0, 1}) {
        QStringList sw = momentary({"MA,MS001,+,1"});
        sw[3] = QStringLiteral("SI,%1").arg(trigger);
        SimTerminal t(1);
        ASSERT_TRUE(t.Load(script(page(1, sw)))) << t.Errors().join('\n').toStdString();
        t.Press(QPoint(50, 40));
        EXPECT_EQ(t.Memory().ms[1].value, trigger == 0 ? 1 : 0);
        t.Release();
        EXPECT_EQ(t.Memory().ms[1].value, 1);
    }
    SimTerminal t(1);
    EXPECT_FALSE(t.Load(script(page(1, momentary({"SC,MA,MS001,+,1"})))));
}

TEST(SimInteraction, AlternateSwitchTogglesItsMemoryAndALampFollows) {
    // As an alternate switch is written: the toggle, an invisible switch, then the lamp
    // that shows its looks, and a second lamp on the same memory.
    const QStringList body{"SW", "SL,13,23,87,57", "SR,0", "SI,0", "ST,0", "SA,0", "MA,MS002,X,1", "SE",
                           "LP", "LM,MS002,=,0", "LT,DB,10,20,89,59,e0,00", "LF,DB,10,20,89,59,1c,00", "LE",
                           "LP", "LM,MS002,!,0", "LT,DB,100,100,119,119,03,00", "LF,DB,100,100,119,119,ff,00", "LE"};
    SimTerminal t(2);
    ASSERT_TRUE(t.Load(script(page(1, body)))) << t.Errors().join('\n').toStdString();
    const std::pair<int, std::pair<QRgb, QRgb>> expected[] = {{1, {kGreen, kBlue}}, {0, {kRed, kWhite}}, {1, {kGreen, kBlue}}};
    EXPECT_EQ(dot(t, 50, 40), kRed);
    EXPECT_EQ(dot(t, 110, 110), kWhite);
    for (const auto& [state, looks] : expected) {
        t.Press(QPoint(50, 40));
        t.Release();
        EXPECT_EQ(t.Memory().ms[2].value, state);
        EXPECT_EQ(dot(t, 50, 40), looks.first);
        EXPECT_EQ(dot(t, 110, 110), looks.second);
        EXPECT_EQ(dot(t, 100, 100), 0xFF000000u);  // the lamp's outline
    }
}

TEST(SimInteraction, CounterHandlerFiresWhenItsConditionHolds) {
    const QStringList handler{"Is", "If,MS001,>,2", "It,MA,Page,=,2", "Ie"};
    SimTerminal t(4);
    ASSERT_TRUE(t.Load(script(page(1, handler + momentary({"SC,MA,MS001,+,1"})) + page(2, {}))))
        << t.Errors().join('\n').toStdString();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(t.CurrentPage(), 1) << "before touch " << i;
        t.Press(QPoint(50, 40));
        t.Release();
    }
    EXPECT_EQ(t.Memory().ms[1].value, 3);
    EXPECT_EQ(t.CurrentPage(), 2);
}

TEST(SimInteraction, AutoRepeatUsesTheSecondIncrementAfterTheChangeTime) {
    // Repeat after 2 s every 100 ms; the second increment from 5 s on. The buzzer sounds
    // on the press and when repeating starts (mode 3). The digit shift runs once.
    SimTerminal t(4);
    ASSERT_TRUE(t.Load(script(QStringList{"P0,{", "UR,1,2,5", "}"} +
                              page(1, momentary({"SC,MA,MS001,+,1,10", "SC,MA,MS002,&,1"}, "SA,1", "SR,3")))))
        << t.Errors().join('\n').toStdString();
    t.Press(QPoint(50, 40));
    EXPECT_EQ(t.Memory().ms[1].value, 1);
    t.Advance(1900);
    EXPECT_EQ(t.Memory().ms[1].value, 1);
    t.Advance(100);
    EXPECT_EQ(t.Memory().ms[1].value, 2);
    EXPECT_EQ(t.BeepCount(), 2);
    t.Advance(2900);  // held 4.9 s: 29 more repeats of +1
    EXPECT_EQ(t.Memory().ms[1].value, 31);
    t.Advance(100);
    EXPECT_EQ(t.Memory().ms[1].value, 41);
    EXPECT_EQ(t.Memory().ms[2].value, 1);  // only increments and decrements repeat
    EXPECT_EQ(t.BeepCount(), 2);
    t.Release();
    t.Advance(1000);
    EXPECT_EQ(t.Memory().ms[1].value, 41);
}

TEST(SimInteraction, ResponseDelayNeedsTheSwitchHeld) {
    QStringList sw = momentary({"SC,MA,MS001,+,1"});
    sw[4] = "ST,3";
    SimTerminal t(4);
    ASSERT_TRUE(t.Load(script(page(1, sw)))) << t.Errors().join('\n').toStdString();
    t.Press(QPoint(50, 40));
    t.Advance(200);
    t.Release();
    EXPECT_EQ(t.Memory().ms[1].value, 0);
    t.Press(QPoint(50, 40));
    t.Advance(300);
    EXPECT_EQ(t.Memory().ms[1].value, 1);
}

TEST(SimInteraction, CounterBoxShowsTheMemoryAsTheEditorWritesDigits) {
    struct Case {
        QStringList format;  // CF, CS, CD lines
        QString value;
        QString shown;       // what the editor's text renderer must draw for it
        bool point;
    };
    const Case cases[] = {
        {{"CF,0", "CS,0", "CD,0"}, "5", "005", false},
        {{"CF,0", "CS,1", "CD,0"}, "5", "  5", false},
        {{"CF,0", "CS,1", "CD,1"}, "-7", "-  7", false},
        {{"CF,0", "CS,0", "CD,2"}, "42", "+042", false},
        {{"CF,0", "CS,0", "CD,0"}, "12345", "345", false},
        {{"CF,1", "CS,1", "CD,0"}, "5", " 05", true},
    };
    for (const Case& k : cases) {
        SimTerminal t(4);
        const QStringList box = QStringList{"CT", "CL,10,10", "CH,0,3", "CO,0,1,00,ff"} + k.format + QStringList{"CM,MS001", "CE"};
        ASSERT_TRUE(t.Load(script(QStringList{"P0,{", "MS001,,0,-99999,99999,0", "}"} + page(1, box))))
            << t.Errors().join('\n').toStdString();
        QString why;
        ASSERT_TRUE(t.SetMemory("MS001", k.value, &why)) << why.toStdString();

        QImage want(t.Screen().size(), QImage::Format_RGB32);
        want.fill(kWhite);
        {
            QPainter p(&want);
            DrawSub::DrawTerminalText(p, 10, 10, k.shown, 0, 1, 0, 0x000000, 0xFFFFFF, 0);
            if (k.point) p.fillRect(10 + 2 * 9 - 1, 10 + 14, 1, 2, Qt::black);
        }
        // Both are compared on the box (4 cells at most, each 8 dots and a pitch).
        for (int y = 10; y < 26; ++y)
            for (int x = 10; x < 10 + 8 * int(k.shown.size()) + int(k.shown.size()) - 1; ++x) {
                const QRgb w = want.pixel(x, y) == 0xFF000000u ? 0xFF000000u : kWhite;
                ASSERT_EQ(dot(t, x, y), w) << k.shown.toStdString() << " at " << x << "," << y;
            }
    }
}

TEST(SimInteraction, MeterAndGraphsFollowTheirMemories) {
    SimTerminal t(4);
    ASSERT_TRUE(t.Load(script(page(1, {"ES", "EL,0,0,99,9", "EM,MS003,0,200", "ET,0", "EC,ff,03", "EE",
                                       "GY", "GL,0,50,20,149", "GD,3", "GW,5", "GF,e0", "GM,MG4", "GE"}))))
        << t.Errors().join('\n').toStdString();
    QString why;
    ASSERT_TRUE(t.SetMemory("MS003", "50", &why));
    EXPECT_EQ(dot(t, 24, 5), kBlue);
    EXPECT_EQ(dot(t, 25, 5), kWhite);
    ASSERT_TRUE(t.SetMemory("MG5", "30", &why));  // the second bar: 30 % of 100 dots
    EXPECT_EQ(dot(t, 10, 149), kRed);
    EXPECT_EQ(dot(t, 14, 120), kRed);
    EXPECT_EQ(dot(t, 14, 119), kWhite);
    EXPECT_EQ(dot(t, 15, 149), kWhite);
    EXPECT_EQ(dot(t, 0, 149), kWhite);  // MG4 is still 0
}

TEST(SimInteraction, BrokenWidgetLinesAreReportedWithTheirNumbers) {
    struct Case {
        QStringList body;
        int line;  // script line the error names (the page opens on line 1)
    };
    const Case cases[] = {
        {{"SW", "SL,1,2,3"}, 5},
        {{"SW", "SL,1,2,3,4", "SR,9"}, 6},
        {{"SW", "SL,1,2,3,4", "SR,0", "SI,0", "ST,0", "SA,0", "SU,XX,1"}, 10},
        {{"SW", "SL,1,2,3,4", "SR,0", "SI,0", "ST,0", "SA,0", "SU,SW"}, 10},
        {{"LP", "LM,MS001,?,1"}, 5},
        {{"CT", "CL,0,0", "CH,0,12"}, 6},
        {{"TB", "TL,0,0,9,9", "TO,5,0,00,ff"}, 6},
        {{"GY", "GL,0,0,9,9", "GD,0"}, 6},
        {{"ES", "EL,0,0,9,9", "EM,MT001,0,10"}, 6},
        {{"JT,1,0,00,ff,0,0"}, 4},  // no clock on this terminal
    };
    for (const Case& k : cases) {
        SimTerminal t(4);
        EXPECT_FALSE(t.Load(script(page(1, k.body))));
        const QString want = QStringLiteral("line %1:").arg(k.line);
        bool found = false;
        for (const QString& e : t.Errors()) found = found || e.startsWith(want);
        EXPECT_TRUE(found) << k.body.join('|').toStdString() << "\n" << t.Errors().join('\n').toStdString();
    }
}

TEST(SimInteraction, WidgetsWithoutMemoryLoadAndShowNothingOfOne) {
    // The forms the editor writes for widgets whose memory is not set.
    SimTerminal t(4);
    EXPECT_TRUE(t.Load(script(page(1, {"LP", "LM,未設定,=,0", "LT,DB,0,0,9,9,e0,00", "LF,DB,0,0,9,9,1c,00", "LE",
                                       "TB", "TL,0,20,39,35", "TO,0,0,00,ff", "TA,0", "TM,未設定", "TE",
                                       "CT", "CL,0,40", "CH,0,3", "CO,0,0,00,ff", "CF,0", "CS,0", "CD,0", "CM,未設定", "CE",
                                       "GY", "GL,50,0,50,49", "GD,1", "GW,5", "GF,e0", "GM,MG-1", "GE",
                                       "TS", "Tr,60,0,99,49,0", "TR,0,65535", "Tm,MB-1,未設定,未設定,", "TT,0,00,ff", "Te",
                                       "ES", "EL,0,60,99,69", "EM,未設定,0,100", "ET,0", "EC,ff,03", "EE"}))))
        << t.Errors().join('\n').toStdString();
    EXPECT_EQ(dot(t, 5, 5), kGreen);  // no memory: the condition does not hold
    EXPECT_EQ(dot(t, 52, 49), kWhite);
    EXPECT_EQ(dot(t, 0, 65), kWhite);
}

TEST(SimInteraction, ClockFollowsTheTerminalsTime) {
    SimTerminal t(2);
    ASSERT_TRUE(t.Load(script(page(1, {"JT,2,0,00,ff,0,0"})))) << t.Errors().join('\n').toStdString();
    t.SetClock(QDateTime(QDate(2024, 3, 1), QTime(9, 5, 59, 950)));
    const QImage before = t.Screen();
    t.Advance(100);
    EXPECT_NE(t.Screen(), before);

    QImage want(t.Screen().size(), QImage::Format_RGB32);
    want.fill(kWhite);
    {
        QPainter p(&want);
        DrawSub::DrawTerminalText(p, 0, 0, QStringLiteral("09:06:00"), 0, 0, 0, 0x000000, 0xFFFFFF, 0);
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(dot(t, x, y), want.pixel(x, y) == 0xFF000000u ? 0xFF000000u : kWhite) << x << "," << y;
}

namespace {

// A project of one page holding the keypad, exported for the model as the editor does.
QByteArray keypadScript(CVzKeypad::Kind kind, short memType, short dest, int model = 4) {
    ResetVzGlobals();
    CVzDoc doc;
    doc.SetKsvType(short(model));
    doc.SetPage(1, std::make_unique<CVzPageCollection>());
    doc.GetPage(1)->BackColor.setRGBColor(0xFFFFFF);
    std::unique_ptr<CVzGroup> pad = CVzKeypad::MakeSkeleton(kind, &doc);
    CVzKeypad::Settings s = CVzKeypad::Defaults(kind, &doc);
    s.memType = memType;
    s.destIndex = dest;
    CVzKeypad::Build(*pad, s);
    doc.GetPage(1)->PageDATA.push_back(std::move(pad));
    BufferScriptOut out;
    ProgressSink sink;
    ScriptExport::Write(doc, ScriptExport::KindForModel(short(model)), out, sink);
    ResetVzGlobals();
    return out.bytes();
}

void touch(SimTerminal& t, QPoint p) {
    t.Press(p);
    t.Release();
}

} // namespace

TEST(SimInteraction, KeypadsTypeIntoTheirMemory) {
    // Numeric keypad on counter MS010, 48 x 32 keys from the top-left corner:
    // 7 8 9 / 4 5 6 / 1 2 3 / 0 BS C. The KSV850 has no press lists: its keys act
    // through their basic lists.
    for (int model : {1, 2, 4}) {
        SCOPED_TRACE(model);
        SimTerminal t(model);
        ASSERT_TRUE(t.Load(keypadScript(CVzKeypad::Numeric, 1, 10, model))) << t.Errors().join('\n').toStdString();
        const QPoint one(24, 80), two(72, 80), three(120, 80), bs(72, 112), clear(120, 112), nine(120, 16);
        for (const QPoint& p : {one, two, nine}) touch(t, p);
        EXPECT_EQ(t.Memory().ms[10].value, 129);
        touch(t, bs);
        touch(t, three);
        EXPECT_EQ(t.Memory().ms[10].value, 123);
        touch(t, clear);
        EXPECT_EQ(t.Memory().ms[10].value, 0);
        EXPECT_EQ(t.BeepCount(), 6);
    }
    // Alphabet keypad on text MT012, 44 x 32 keys, six a row; BS, SP and CL in the
    // seventh column.
    SimTerminal t(4);
    ASSERT_TRUE(t.Load(keypadScript(CVzKeypad::Alphabet, 2, 12))) << t.Errors().join('\n').toStdString();
    const auto key = [](int k) { return QPoint(k % 6 * 44 + 22, k / 6 * 32 + 16); };
    const QPoint bs(6 * 44 + 22, 16), space(6 * 44 + 22, 48), clear(6 * 44 + 22, 80);
    for (const QPoint& p : {key(7), key(8), space, key(0), key(27)}) touch(t, p);  // h i _ a .
    EXPECT_EQ(t.Memory().mt[12].value, u"hi a.");
    touch(t, bs);
    EXPECT_EQ(t.Memory().mt[12].value, u"hi a");
    touch(t, clear);
    EXPECT_EQ(t.Memory().mt[12].value, u"");

    // Kana keypad on MT013: 42 x 32 keys, five a column; half-width katakana arrive as
    // single CP932 bytes.
    SimTerminal k(4);
    ASSERT_TRUE(k.Load(keypadScript(CVzKeypad::Kana, 2, 13))) << k.Errors().join('\n').toStdString();
    touch(k, QPoint(21, 16));
    touch(k, QPoint(21, 48));
    EXPECT_EQ(k.Memory().mt[13].value, u"ｱｲ");
}

TEST(SimInteraction, TextBoxKeepsItsTextInsideItsBox) {
    // A 40-dot box with a right-aligned text too long for it: the text's end shows, and
    // nothing outside the box changes.
    SimTerminal t(4);
    ASSERT_TRUE(t.Load(script(page(1, {"DB,0,0,99,39,03,03", "TB", "TL,20,10,59,25", "TO,0,0,00,ff", "TA,1", "TM,MT005", "TE"}))))
        << t.Errors().join('\n').toStdString();
    QString why;
    ASSERT_TRUE(t.SetMemory("MT005", "ABCDEFGH", &why));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            if (!QRect(20, 10, 40, 16).contains(x, y)) {
                ASSERT_EQ(dot(t, x, y), kBlue) << x << "," << y;
            }

    QImage want(100, 40, QImage::Format_RGB32);
    want.fill(Qt::white);
    {
        QPainter p(&want);
        DrawSub::DrawTerminalText(p, 20, 10, QStringLiteral("DEFGH"), 0, 0, 0, 0x000000, 0xFFFFFF, 0);
    }
    for (int y = 10; y < 26; ++y)
        for (int x = 20; x < 60; ++x) ASSERT_EQ(dot(t, x, y), want.pixel(x, y) == 0xFF000000u ? 0xFF000000u : kWhite) << x << "," << y;
}

TEST(SimInteraction, BitmapFontCounterShowsTheValueInTheSetsGlyphs) {
    // The fixture's counter at (150, 120): font set 1 (10 x 14 glyphs), 5 digits, 2
    // decimals, sign always, pitch 1, on counter MS022.
    ResetVzGlobals();
    CVzDoc doc;
    doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/widgets_project.evz"));
    doc.IsExportBitmap = true;
    BufferScriptOut out;
    ProgressSink sink;
    ScriptExport::Write(doc, ScriptExport::Kind::Ksv850, out, sink);
    SimTerminal t(4);
    ASSERT_TRUE(t.Load(out.bytes())) << t.Errors().join('\n').toStdString();
    ASSERT_TRUE(t.ShowPage(4));
    QString why;
    ASSERT_TRUE(t.SetMemory("MS022", "2345", &why)) << why.toStdString();

    // Ink where the set's own painter puts it for "+023.45", cell after cell.
    QImage want(t.Screen().size(), QImage::Format_RGB32);
    want.fill(Qt::white);
    {
        QPainter p(&want);
        const QString cells = QStringLiteral("+023.45");
        for (int i = 0; i < cells.size(); ++i)
            doc.vzBmpFont.Set(1).PaintPicture(CVzFontSet::GlyphOf(cells[i]), p, 150 + i * 11, 120, 0x000000, 0);
    }
    const QRgb ink = t.Screen().pixel(150, 120);  // every glyph inks its top-left dot
    ASSERT_NE(ink, kWhite);
    for (int y = 120; y < 134; ++y)
        for (int x = 150; x < 150 + 7 * 11 - 1; ++x)
            ASSERT_EQ(dot(t, x, y), want.pixel(x, y) == 0xFF000000u ? ink : kWhite) << x << "," << y;
    ResetVzGlobals();
}
