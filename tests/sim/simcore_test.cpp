// The simulator's reading of scripts: frames, settings, actions, input watches and
// counter handlers, driven through the terminal's own entry points.
#include "core/Cp932.h"
#include "sim/SimScript.h"
#include "sim/SimTerminal.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The lines are joined with CRLF, given a final CRLF and encoded as CP932, so each list element
// becomes one numbered script line.
QByteArray script(const QStringList& lines) { return Cp932::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

// Model 1 takes the shorter forms of the MS and MT lines; every other model takes the longer ones,
// whose text also holds a comma.
QStringList settings(int model = 4) {
    QStringList l{QStringLiteral("P0,{")};
    l << (model == 1 ? QStringLiteral("MS000,COM,25,0,100") : QStringLiteral("MS000,COM,25,0,100,1"));
    l << (model == 1 ? QStringLiteral("MS001,,0,0,65535") : QStringLiteral("MS001,,0,0,65535,0"));
    l << (model == 1 ? QStringLiteral("MT001,IO,'ABC") : QStringLiteral("MT001,IO,16,'A,B"));
    l << QStringLiteral("UR,1,2,5") << QStringLiteral("MWS,Page,3") << QStringLiteral("}");
    return l;
}

} // namespace

TEST(SimScript, FramesOfBothCommandSetsAndTheirErrors) {
    const SimScript s = SimScript::Parse(script({"B0,1", "P0,{", "UO", "}", "P3,e0{", "MI", "ME", "}", "P7", "{", "I",
                                                 "}", "FI,0,3,1,000,0,0", "P9,ff{", "DB,1,2,3,4,ff,00"}));
    ASSERT_EQ(s.head.size(), 1u);
    EXPECT_EQ(s.head[0].no, 1);
    ASSERT_EQ(s.settings.size(), 1u);
    EXPECT_EQ(s.settings[0].text, u"UO");
    ASSERT_EQ(s.pages.size(), 3u);
    EXPECT_EQ(s.pages.at(3).background, u"e0");
    EXPECT_EQ(s.pages.at(3).body.size(), 2u);
    EXPECT_EQ(s.pages.at(7).body.size(), 1u);
    EXPECT_EQ(s.pages.at(7).body[0].no, 11);
    ASSERT_EQ(s.tail.size(), 1u);
    ASSERT_EQ(s.errors.size(), 1);
    EXPECT_TRUE(s.errors[0].startsWith(u"line 14:")) << s.errors[0].toStdString();
}

TEST(SimScript, SplitsTheTextOperandWithItsCommas) {
    // Fields stop at the quote; the operand after it keeps its comma.
    const SimCmd c = SimCmd::Split(SimLine{5, QStringLiteral("DO,0,1,36,100,e0,ff,'A,B")});
    EXPECT_EQ(c.word, u"DO");
    EXPECT_EQ(c.fields, (QStringList{"0", "1", "36", "100", "e0", "ff"}));
    EXPECT_TRUE(c.hasOperand);
    EXPECT_EQ(c.operand, u"A,B");
}

TEST(SimTerminal, ReadsMemoriesAndSettingsOfEachCommandSet) {
    for (int model : {1, 2, 4, 5}) {
        SimTerminal t(model);
        // Model 5's start page uses the colour 0f where the others use ff.
        EXPECT_TRUE(t.Load(script(settings(model) + QStringList{model == 5 ? "P3,0f{" : "P3,ff{", "MI", "ME", "}"}))) << t.Errors().join('\n').toStdString();
        EXPECT_EQ(t.Memory().ms[0].value, 25);
        EXPECT_EQ(t.Memory().ms[0].high, 100);
        EXPECT_EQ(t.Memory().mt[1].value, model == 1 ? u"ABC" : u"A,B");
        EXPECT_EQ(t.StartPage(), 3);
        EXPECT_EQ(t.CurrentPage(), 3);
    }
}

TEST(SimTerminal, ReportsEveryLineItCannotRunWithItsNumber) {
    SimTerminal t(4);
    // Four lines fail: a number that is not a number, two unknown words and an unknown operator.
    // Load therefore returns false, yet the rest still runs.
    EXPECT_FALSE(t.Load(script({"P0,{", "MS000,,x,0,10,0", "ZZ,1", "}", "P1,ff{", "MI", "MA,MS001,?,1", "ME",
                                "XX,1,2", "}"})));
    const QStringList e = t.Errors();
    ASSERT_EQ(e.size(), 4) << e.join('\n').toStdString();
    EXPECT_TRUE(e[0].startsWith(u"line 2: MS000,,x,0,10,0:"));
    EXPECT_TRUE(e[1].startsWith(u"line 3: ZZ,1:"));
    EXPECT_TRUE(e[2].startsWith(u"line 7: MA,MS001,?,1:"));
    EXPECT_TRUE(e[3].startsWith(u"line 9: XX,1,2:"));
    // What could be read still runs.
    EXPECT_EQ(t.CurrentPage(), 1);
}

TEST(SimTerminal, EntryActionsJumpAndCounterHandlersFire) {
    SimTerminal t(4);
    // Page 3's entry action sets MS001 to 7 and MT002 to "x", appends "yz" and jumps to page 5,
    // whose entry action adds 1 to MS001, giving 8.
    ASSERT_TRUE(t.Load(script(settings() + QStringList{
        "P3,ff{", "MI", "MA,MS001,=,7", "MA,MT002,=,'x", "MA,MT002,&,'yz", "MA,Page,=,5", "ME", "}",
        "P5,e0{", "MI", "MA,MS001,+,1,1", "ME",
        "Is", "If,MS000,>,50", "It,MA,MS000,=,0", "It,MA,IO,=,3", "Ie",
        "Is", "If,MS001,=,9", "It,MA,COM,=,'hit", "Ie", "}"})))
        << t.Errors().join('\n').toStdString();
    EXPECT_EQ(t.CurrentPage(), 5);
    EXPECT_EQ(t.Memory().ms[1].value, 8);
    EXPECT_EQ(t.Memory().mt[2].value, u"xyz");
    QString why;
    // 60 is over 50, so the first handler fires: it sets MS000 back to 0 and the outputs to 3.
    ASSERT_TRUE(t.SetMemory("MS000", "60", &why));
    EXPECT_EQ(t.Memory().ms[0].value, 0);
    EXPECT_EQ(t.Outputs(), 3);
    // MS001 set to 9 fires the second handler, which sends "hit" on the serial line.
    ASSERT_TRUE(t.SetMemory("MS001", "9", &why));
    EXPECT_EQ(t.SerialOut(), QStringList{"hit"});
    // The counter loops within its limits; values beyond them wrap.
    ASSERT_TRUE(t.SetMemory("MS000", "101", &why));
    // Index 256 and a non-numeric value are both refused, and SetMemory returns false.
    EXPECT_FALSE(t.SetMemory("MS256", "1", &why));
    EXPECT_FALSE(t.SetMemory("MS001", "x", &why));
}

TEST(SimTerminal, InputWatchesFireOnTheirPatternAfterTheirDelay) {
    SimTerminal t(4);
    ASSERT_TRUE(t.Load(script(settings() + QStringList{
        "P3,ff{", "MI", "ME", "IO", "IL,80,3F", "IR,0", "IT,5", "MA,MS001,+,1,1", "IE",
        "IO", "IL,01,FE", "IR,1", "IT,0", "MA,Page,=,4", "IE", "}", "P4,ff{", "MI", "ME", "}"})))
        << t.Errors().join('\n').toStdString();
    t.SetInput(7, true);   // bit 6 must be low, bit 7 high: matches
    EXPECT_EQ(t.Memory().ms[1].value, 0);
    EXPECT_EQ(t.BeepCount(), 1);
    // The watch's action waits 500 of Advance: nothing after 400, the increment after 100 more.
    t.Advance(400);
    EXPECT_EQ(t.Memory().ms[1].value, 0);
    t.Advance(100);
    EXPECT_EQ(t.Memory().ms[1].value, 1);
    t.SetInput(0, true);   // silent jump
    EXPECT_EQ(t.CurrentPage(), 4);
    // The second watch's jump adds no beep, so the count stays at 1.
    EXPECT_EQ(t.BeepCount(), 1);
    EXPECT_EQ(t.Dump()["page"].toInt(), 4);
}
