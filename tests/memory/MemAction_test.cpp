/*
 * Checks how memory actions are described, scripted, stored and copied. CVzMemAction turns its
 * fields into three texts with ActionText and into one script line with ScriptLine.
 * CVzMemActionList writes those lines with a prefix and CRLF endings. It also saves and loads its
 * evz section in the current or the old record form, and builds CSV tables and a spec that name
 * memories through a shared CVzMemoryLists. Act builds the cases compactly. The fixture names a
 * few memories so that bracketed names show in the expected texts.
 */
#include "MemTestUtil.h"

#include "core/EvzError.h"
#include "memory/CVzMemActionList.h"
#include "memory/CVzMemoryLists.h"

#include <gtest/gtest.h>

using namespace memtest;

namespace {

// An action from its main fields; a source index of 1000 + k means the indirect
// source MS(MS00k+2).
CVzMemAction Act(short memType, short destType, short opcode, short srcType = 0, short dest = -1, short src = -1,
                 const char* v = "", const char* v2 = "") {
    CVzMemAction a;
    a.memType = memType;
    a.DestType = destType;
    a.OPCODE = opcode;
    a.SrcType = srcType;
    a.DestMemIndex = dest;
    // A source of 1005 becomes IsRefSrc with SrcRefIndex 5 and SrcRefOffset 2, which the texts
    // render as MS(MS005+2). SrcMemIndex is set to 0 because the reference fields carry the
    // source.
    if (src >= 1000) {
        a.IsRefSrc = true;
        a.SrcMemIndex = 0;
        a.SrcRefIndex = src - 1000;
        a.SrcRefOffset = 2;
    } else {
        a.SrcMemIndex = src;
    }
    // Both values are decoded as UTF-8, so full-width digits and half-width kana in the case
    // tables arrive intact.
    a.Value = QString::fromUtf8(v);
    a.Value2 = QString::fromUtf8(v2);
    return a;
}

// Names counters 3 and 4 and texts 4 and 5, so ActionText and the CSV tests can append them in
// brackets. Some texts still print a named memory bare, as the page-number copy and the text
// shortening cases expect.
class MemActionTest : public ::testing::Test {
protected:
    MemActionTest() {
        lists.vzCounterMEM.GetItem(3)->setName(QStringLiteral("温度"));
        lists.vzCounterMEM.GetItem(4)->setName(QStringLiteral("湿度"));
        lists.vzTextMEM.GetItem(4)->setName(QStringLiteral("品名"));
        lists.vzTextMEM.GetItem(5)->setName(QStringLiteral("型式"));
    }
    CVzMemoryLists lists;
};

// Each case gives the category (s1), the sentence (s2) and the formula (s3). Destination type 1 is
// a memory of the kind memType (1 counter MS, 2 text MT, 4 buffer MB), 2 is the page, 3 the I/O
// port and 4 the serial port. Source type 1 is a memory, 2 the current page and 5 a constant.
TEST_F(MemActionTest, DescriptionsAndFormulas) {
    const struct {
        CVzMemAction a;
        const char *s1, *s2, *s3;
    } cases[] = {
        {Act(1, 1, 0, 5, 3, -1, "10"), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]へ 10 を代入", "MS003 = 10"},
        {Act(2, 1, 0, 5, 4, -1, "ABC"), "ﾃｷｽﾄﾒﾓﾘを変更", "MT004[品名]へ'ABC'を代入", "MT004 = 'ABC'"},
        {Act(4, 1, 0, 5, 301, -1, "7"), "ﾊﾞｯﾌｧﾒﾓﾘを変更", "MB1[ﾊﾞｯﾌｧ1]へ'7'を代入", "MB1 = '7'"},
        {Act(1, 1, 0, 2, 3), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003へ現在のﾍﾟｰｼﾞ番号をｺﾋﾟｰ", "MS003 = Page"},
        {Act(1, 1, 0, 1, 3, 4), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]へMS004[湿度]の値をｺﾋﾟｰ", "MS003 = MS004"},
        {Act(2, 1, 0, 1, 4, 5), "ﾃｷｽﾄﾒﾓﾘを変更", "MT004[品名]へMT005[型式]の値をｺﾋﾟｰ", "MT004 = MT005"},
        {Act(4, 1, 0, 1, 502, 4), "ﾊﾞｯﾌｧﾒﾓﾘを変更", "MB2C[ﾊﾞｯﾌｧ2ｶﾚﾝﾄ位置]へMS004[湿度]の値をｺﾋﾟｰ", "MB2C = MS004"},
        {Act(1, 1, 1, 5, 3, -1, "1"), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値を 1 増やす", "MS003 = MS003 + 1"},
        {Act(1, 1, 1, 1, 3, 4), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値をMS004[湿度]の値分増やす", "MS003 = MS003 + MS004"},
        {Act(1, 1, 2, 1, 3, 1005), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値をMS(MS005+2)の値分減らす",
         "MS003 = MS003 - MS(MS005+2)"},
        {Act(1, 1, 3, 5, 3, -1, "5"), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値を桁上げし 5 を追加", "MS003 = MS003 * 10 + 5"},
        {Act(2, 1, 3, 5, 4, -1, "ABC"), "ﾃｷｽﾄﾒﾓﾘを変更", "MT004[品名]の末尾へ'ABC'を追加", "MT004 = MT004 + 'ABC'"},
        {Act(1, 1, 4, 0, 3), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値を桁下げ", "MS003 = MS003 / 10"},
        {Act(2, 1, 4, 0, 4), "ﾃｷｽﾄﾒﾓﾘを変更", "MT004の末尾1文字削除", "MT004 = Left(MT004 , Len(MT004) - 1 )"},
        {Act(1, 1, 5, 5, 3, -1, "1", "5"), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値を 1 増やす｡一定時後､増分幅を 5 に変更",
         "MS003 = MS003 + (if(t<T) then 1 else 5 )Tはｵﾌﾟｼｮﾝ画面で設定"},
        {Act(1, 1, 6, 5, 3, -1, "2", "8"), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値を 2 減らす｡一定時後､減分幅を 8 に変更",
         "MS003 = MS003 - (if(t<T) then 2 else 8 )Tはｵﾌﾟｼｮﾝ画面で設定"},
        {Act(1, 1, 7, 5, 3, -1, "3"), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値と 3 の論理積", "MS003 = MS003 AND 3"},
        {Act(1, 1, 8, 1, 3, 4), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値とMS004[湿度]の値の論理和", "MS003 = MS003 OR MS004"},
        {Act(1, 1, 9, 1, 3, 4), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値とMS004[湿度]の値の排他的論理和",
         "MS003 = MS003 XOR MS004"},
        {Act(1, 1, 10, 5, 3, -1, "2"), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値と 2 の掛算", "MS003 = MS003 * 2"},
        {Act(1, 1, 11, 5, 3, -1, "2"), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値を 2 で割算", "MS003 = MS003 / 2"},
        {Act(1, 1, 11, 1, 3, 4), "ｶｳﾝﾀﾒﾓﾘを変更", "MS003[温度]の値をMS004[湿度]の値で割算", "MS003 = MS003 / MS004"},
        {Act(1, 1, 0, 5, -1, -1, "1"), "ｶｳﾝﾀﾒﾓﾘを変更", "未設定[未設定]へ 1 を代入", "未設定 = 1"},
        {Act(0, 2, 1), "ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ", "次ﾍﾟｰｼﾞへ移動", "Page++"},
        {Act(0, 2, 2), "ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ", "前ﾍﾟｰｼﾞへ移動", "Page--"},
        {Act(0, 2, 3), "ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ", "前ﾍﾟｰｼﾞへ移動", "Page--"},
        {Act(0, 2, 0, 5, -1, -1, "7"), "ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ", "7ﾍﾟｰｼﾞへ移動", "Page = 7"},
        {Act(1, 2, 0, 1, -1, 4), "ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ", "MS004[湿度]の値のﾍﾟｰｼﾞへ移動", "Page = MS004"},
        {Act(1, 3, 0, 5, -1, -1, "&h0F"), "I/Oﾎﾟｰﾄへ出力", " &h0F を出力", "OutPort = &h0F"},
        {Act(1, 3, 0, 1, -1, 4), "I/Oﾎﾟｰﾄへ出力", "MS004[湿度]の値を出力", "OutPort = MS004"},
        {Act(1, 3, 7, 5, -1, -1, "&hF0"), "I/Oﾎﾟｰﾄへ出力", "Ioの値と &hF0 の論理積", "OutPort = OutPort AND &hF0"},
        {Act(1, 3, 8, 5, -1, -1, "1"), "I/Oﾎﾟｰﾄへ出力", "Ioの値と 1 の論理和", "OutPort = OutPort Or 1"},
        {Act(1, 3, 9, 1, -1, 4), "I/Oﾎﾟｰﾄへ出力", "Ioの値とMS004[湿度]の値の排他的論理和", "OutPort = OutPort Xor MS004"},
        {Act(2, 4, 0, 5, -1, -1, "HELLO"), "ｼﾘｱﾙﾎﾟｰﾄへ出力", "'HELLO'を出力", "ComOut = 'HELLO'"},
        {Act(2, 4, 0, 1, -1, 5), "ｼﾘｱﾙﾎﾟｰﾄへ出力", "MT005 の値を出力", "ComOut= MT005"},
        // Combinations without a text keep what the caller passed.
        {Act(1, 3, 4, 5, -1, -1, "1"), "I/Oﾎﾟｰﾄへ出力", "keep", "keep"},
        {Act(1, 1, 12, 5, 3, -1, "1"), "ｶｳﾝﾀﾒﾓﾘを変更", "keep", "keep"},
        {Act(4, 1, 3, 5, 300, -1, "1"), "ﾊﾞｯﾌｧﾒﾓﾘを変更", "keep", "keep"},
        {Act(1, 0, 0, 5, 3, -1, "1"), "keep", "keep", "keep"},
    };
    // Every output is pre-filled with "keep", so a combination ActionText does not handle shows up
    // as an untouched string rather than an empty one.
    for (const auto& c : cases) {
        QString s1 = QStringLiteral("keep"), s2 = s1, s3 = s1;
        c.a.ActionText(&lists, s1, s2, s3);
        // The expected sentence is streamed as the failure message because it identifies the case
        // best.
        EXPECT_EQ(s1, QString::fromUtf8(c.s1)) << c.s2;
        EXPECT_EQ(s2, QString::fromUtf8(c.s2));
        EXPECT_EQ(s3, QString::fromUtf8(c.s3)) << c.s2;
    }
    // Without memory lists the names read as a new project's.
    QString s1, s2, s3;
    // With a null list pointer the name lookup falls back to "[-]", the same as an unnamed memory
    // in fresh lists.
    Act(1, 1, 4, 0, 3).ActionText(nullptr, s1, s2, s3);
    EXPECT_EQ(s2, QStringLiteral("MS003[-]の値を桁下げ"));
}

// ScriptLine writes "MA,<destination>,<operator>,<operand>", resolving page jumps against the page
// argument: next from 4 gives 5, previous gives 3, and previous from page 1 gives 0. Opcode 7 on
// the page also yields 3. Constants become half-width integers: 3.7 gives 3, abc gives 0, &h0F
// gives 15. Text constants get a leading quote only. Increment and decrement write their step
// twice, the second being the step after the acceleration time. Opcode 4 leaves the operand empty.
// Opcodes without a command give an empty string.
TEST(MemActionScript, LinesForEveryDestination) {
    const struct {
        CVzMemAction a;
        int page;
        const char* line;
    } cases[] = {
        {Act(1, 1, 0, 5, 3, -1, "10"), 4, "MA,MS003,=,10"},
        {Act(1, 1, 0, 5, 3, -1, "３７"), 4, "MA,MS003,=,37"},  // full-width digits
        {Act(1, 1, 0, 5, 3, -1, "3.7"), 4, "MA,MS003,=,3"},
        {Act(1, 1, 0, 5, 3, -1, "abc"), 4, "MA,MS003,=,0"},
        {Act(1, 1, 1, 5, 3, -1, "1"), 4, "MA,MS003,+,1,1"},     // same step after the acceleration time
        {Act(1, 1, 2, 1, 3, 1005), 4, "MA,MS003,-,MS(MS005+2),MS(MS005+2)"},
        {Act(1, 1, 5, 5, 3, -1, "1", "5"), 4, "MA,MS003,+,1,5"},
        {Act(1, 1, 6, 5, 3, -1, "２", "１０"), 4, "MA,MS003,-,2,10"},
        {Act(1, 1, 3, 5, 3, -1, "5"), 4, "MA,MS003,&,5"},
        {Act(2, 1, 3, 5, 4, -1, "ABC"), 4, "MA,MT004,&,'ABC"},
        {Act(1, 1, 4, 5, 0, -1, "9"), 4, "MA,MS000,#,"},
        {Act(2, 1, 4, 0, 4), 4, "MA,MT004,#,"},
        {Act(1, 1, 0, 2, 3), 4, "MA,MS003,=,4"},
        {Act(1, 1, 0, 1, 3, 4), 4, "MA,MS003,=,MS004"},
        {Act(2, 1, 0, 1, 4, 5), 4, "MA,MT004,=,MT005"},
        {Act(2, 1, 0, 5, 4, -1, "ｱｲｳ"), 4, "MA,MT004,=,'ｱｲｳ"},
        {Act(4, 1, 0, 5, 401, -1, "7"), 4, "MA,MB1S,=,'7"},
        {Act(4, 1, 0, 1, 300, 3), 4, "MA,MB0,=,MS003"},
        {Act(1, 1, 7, 5, 3, -1, "&h0F"), 4, "MA,MS003,A,15"},
        {Act(1, 1, 8, 1, 3, 4), 4, "MA,MS003,O,MS004"},
        {Act(1, 1, 9, 5, 3, -1, "1"), 4, "MA,MS003,X,1"},
        {Act(1, 1, 10, 5, 3, -1, "2"), 4, "MA,MS003,*,2"},
        {Act(1, 1, 11, 1, 3, 4), 4, "MA,MS003,/,MS004"},
        {Act(1, 1, 0, 5, -1, -1, "1"), 4, "MA,未設定,=,1"},   // still written
        {Act(1, 1, 0, 1, 3, -1), 4, "MA,MS003,=,未設定"},
        {Act(0, 2, 1), 4, "MA,Page,=,5"},
        {Act(0, 2, 2), 4, "MA,Page,=,3"},
        {Act(0, 2, 2), 1, "MA,Page,=,0"},
        {Act(0, 2, 7), 4, "MA,Page,=,3"},
        {Act(0, 2, 0, 5, -1, -1, "７"), 4, "MA,Page,=,7"},
        {Act(1, 2, 0, 1, -1, 4), 4, "MA,Page,=,MS004"},
        {Act(0, 2, 0, 1, -1, 4), 4, "MA,Page,=,MS004"},        // the page source is a counter
        {Act(1, 3, 0, 5, -1, -1, "&hF0"), 4, "MA,IO,=,240"},
        {Act(1, 3, 7, 5, -1, -1, "&h0F"), 4, "MA,IO,A,15"},
        {Act(1, 3, 9, 1, -1, 4), 4, "MA,IO,X,MS004"},
        {Act(1, 3, 12, 5, -1, -1, "1"), 4, "MA,IO,=,1"},
        {Act(2, 4, 0, 5, -1, -1, "HELLO"), 4, "MA,COM,=,'HELLO"},
        {Act(1, 4, 0, 1, -1, 3), 4, "MA,COM,=,MS003"},
        {Act(2, 4, 0, 1, -1, 5), 4, "MA,COM,=,MT005"},
        {Act(1, 4, 10, 5, -1, -1, "1"), 4, "MA,COM,=,1"},
        // No command for these: nothing is written.
        {Act(1, 1, 12, 5, 3, -1, "1"), 4, ""},
        {Act(1, 1, -1, 5, 3, -1, "1"), 4, ""},
        {Act(1, 0, 0, 5, 3, -1, "1"), 4, ""},
        {Act(1, 5, 0, 5, 3, -1, "1"), 4, ""},
    };
    // The expected line doubles as the failure message to identify the case.
    for (const auto& c : cases) EXPECT_EQ(c.a.ScriptLine(c.page), QString::fromUtf8(c.line)) << c.line;
}

// ExportKsv850 writes one line per action that has a script line, each preceded by the optional
// prefix and ended by CRLF. The action with destination type 0 is skipped. ExportSizeKsv850 counts
// one more than the actions, including skipped ones: 1 when empty, 1 + 3 = 4 here.
TEST(MemActionScript, ListWritesHeadAndLineEndsAndSkipsActionsWithoutCommand) {
    CVzMemActionList list;
    BufferScriptOut empty;
    ProgressSink progress;
    // An empty list writes no bytes at all.
    list.ExportKsv850(empty, progress, 4);
    EXPECT_TRUE(empty.bytes().isEmpty());
    EXPECT_EQ(list.ExportSizeKsv850(), 1);

    list.Add(Act(1, 1, 0, 5, 3, -1, "10").CopyObj());
    list.Add(Act(1, 0, 0).CopyObj());
    list.Add(Act(0, 2, 1).CopyObj());
    BufferScriptOut out;
    list.ExportKsv850(out, progress, 4, QStringLiteral("SC,"));
    EXPECT_EQ(out.bytes(), QByteArray("SC,MA,MS003,=,10\r\nSC,MA,Page,=,5\r\n"));
    BufferScriptOut plain;
    list.ExportKsv850(plain, progress, 4);
    EXPECT_EQ(plain.bytes(), QByteArray("MA,MS003,=,10\r\nMA,Page,=,5\r\n"));
    EXPECT_EQ(progress.Value(), 0);  // counted in the maximum only
    EXPECT_EQ(list.ExportSizeKsv850(), 4);
}

// Two actions in both record forms, written by hand.
CVzMemActionList twoActions() {
    CVzMemActionList list;
    list.Add(Act(1, 1, 0, 5, 3, -1, "10").CopyObj());
    auto b = Act(2, 1, 3, 5, 0, -1, "ｱｲｳ").CopyObj();
    b->IsRefDest = true;
    b->DestRefIndex = 5;
    b->DestRefOffset = 2;
    b->MemSelectMode = 1;
    list.Add(std::move(b));
    return list;
}

// Current-form fields in order are memType, DestType, DestMemIndex, IsRefDest, OPCODE, SrcType,
// SrcMemIndex, IsRefSrc, Value and Value2. Then come DestRefIndex, DestRefOffset, SrcRefIndex,
// SrcRefOffset and MemSelectMode. The unset reference fields of the first action are written as
// -1.
const QByteArray CurrentForm = Lines({QStringLiteral("<MEM_ACTION>"),
                                      Rec({"1", "1", "3", "False", "0", "5", "-1", "False", "10", "", "-1", "-1", "-1",
                                           "-1", "0"}),
                                      Rec({"2", "1", "0", "True", "3", "5", "-1", "False", "ｱｲｳ", "", "5", "2", "-1",
                                           "-1", "1"}),
                                      QStringLiteral("<END MEM ACTION>")});

// The old form has only the first ten fields, joined by commas and followed by a trailing comma.
// The second action's reference index, offset and MemSelectMode are dropped.
const QByteArray OldForm = Lines({QStringLiteral("<MEM_ACTION>"), QStringLiteral("1,1,3,False,0,5,-1,False,10,,"),
                                  QStringLiteral("2,1,0,True,3,5,-1,False,ｱｲｳ,,"),
                                  QStringLiteral("<END MEM ACTION>")});

// Loadevz starts after the opening tag, so the helper consumes the tag itself. It then expects
// Loadevz to read through the end tag and leave nothing.
CVzMemActionList loadActions(const QByteArray& section) {
    EvzReader r(section);
    EXPECT_EQ(r.readLine(), QStringLiteral("<MEM_ACTION>"));
    CVzMemActionList list;
    list.Loadevz(r);
    EXPECT_TRUE(r.atEnd());
    return list;
}

// SaveEvz writes the current form by default and the old form when passed false. An empty list
// still writes both tags.
TEST(MemActionRecord, BothFormsAreWrittenAsGiven) {
    const CVzMemActionList list = twoActions();
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w); }), CurrentForm);
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w, false); }), OldForm);
    CVzMemActionList none;
    EXPECT_EQ(Written([&](EvzWriter& w) { none.SaveEvz(w); }),
              QByteArray("<MEM_ACTION>\r\n<END MEM ACTION>\r\n"));
}

TEST(MemActionRecord, CurrentFormRoundTrips) {
    const CVzMemActionList list = loadActions(CurrentForm);
    const CVzMemActionList expected = twoActions();
    ASSERT_EQ(list.Count(), 2);
    // operator== compares every field, so this shows that all fifteen current-form fields survive
    // the load.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(*list.GetMemActionlist()[i] == *expected.GetMemActionlist()[i]) << i;
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w); }), CurrentForm);
}

// An old-form line leaves all four reference fields at -1 and MemSelectMode at 0, even when
// IsRefDest is True, and saving it again reproduces the old form exactly.
TEST(MemActionRecord, OldFormLoadsWithReferenceFieldsUnset) {
    const CVzMemActionList list = loadActions(OldForm);
    ASSERT_EQ(list.Count(), 2);
    const CVzMemAction& b = *list.GetMemActionlist()[1];
    EXPECT_EQ(b.memType, 2);
    EXPECT_TRUE(b.IsRefDest);
    EXPECT_EQ(b.OPCODE, 3);
    EXPECT_EQ(b.Value, QStringLiteral("ｱｲｳ"));
    EXPECT_EQ(b.DestRefIndex, -1);
    EXPECT_EQ(b.DestRefOffset, -1);
    EXPECT_EQ(b.SrcRefIndex, -1);
    EXPECT_EQ(b.SrcRefOffset, -1);
    EXPECT_EQ(b.MemSelectMode, 0);
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w, false); }), OldForm);
    // Each line decides its own form: both forms in one section.
    QByteArray mixed = CurrentForm;
    // Appends an old-form, comma-separated line after the two current-form lines. Three actions
    // must load because each line is read in its own form.
    mixed.replace("<END MEM ACTION>", "1,2,-1,False,1,0,-1,False,1,,\r\n<END MEM ACTION>");
    EXPECT_EQ(loadActions(mixed).Count(), 3);
}

// The comma in Value survives the current form, whose separator is not a comma, but the old form
// turns it into a space. In the current form, Value2's separator character, CR and LF each become
// one space: "x\x15y\r\nz" reads back as "x y  z".
TEST(MemActionRecord, SeparatorsInTextsCannotBreakTheRecord) {
    CVzMemActionList list;
    list.Add(Act(2, 4, 0, 5, -1, -1, "a,b").CopyObj());
    list.GetMemActionlist()[0]->Value2 = QStringLiteral("x\x15y\r\nz");
    const CVzMemActionList current = loadActions(Written([&](EvzWriter& w) { list.SaveEvz(w); }));
    ASSERT_EQ(current.Count(), 1);
    EXPECT_EQ(current.GetMemActionlist()[0]->Value, QStringLiteral("a,b"));
    EXPECT_EQ(current.GetMemActionlist()[0]->Value2, QStringLiteral("x y  z"));
    const CVzMemActionList old = loadActions(Written([&](EvzWriter& w) { list.SaveEvz(w, false); }));
    ASSERT_EQ(old.Count(), 1);
    EXPECT_EQ(old.GetMemActionlist()[0]->Value, QStringLiteral("a b"));
    EXPECT_EQ(old.GetMemActionlist()[0]->DestRefIndex, -1);
}

TEST(MemActionRecord, BadLines) {
    const QString S(QChar(0x15));
    struct Case {
        QString line;
        int count;                                 // actions read from the line
        std::function<bool(const CVzMemAction&)> check;
    } cases[] = {
        {QString(), 0, nullptr},
        {QStringLiteral("garbage without separator"), 0, nullptr},
        {QStringLiteral("1,"), 1, [](const CVzMemAction& a) { return a.memType == 1 && a.DestMemIndex == -1; }},
        {QStringLiteral("x,y,z,"), 1, [](const CVzMemAction& a) { return a.memType == 0 && a.DestType == 0; }},
        {QStringLiteral("1") + S + "1" + S + "3.9" + S, 1, [](const CVzMemAction& a) { return a.DestMemIndex == 3; }},
        {QStringLiteral("1") + S + "1" + S + "-3.5" + S, 1, [](const CVzMemAction& a) { return a.DestMemIndex == -4; }},
        {QStringLiteral("1") + S + "1" + S + "99999" + S, 1,
         [](const CVzMemAction& a) { return a.DestMemIndex == 32767; }},
        {QStringLiteral("1") + S + "1" + S + "3" + S + "maybe" + S, 1, [](const CVzMemAction& a) { return !a.IsRefDest; }},
        {Rec({"1", "1", "3", "False", "0", "5", "-1", "False", "1", "", "2.5", "3.5", "-0.5", "1e9", "0", "extra", "x"}), 1,
         [](const CVzMemAction& a) {
             // Checks the reference fields after rounding and clamping: 2.5 gives 2, 3.5 gives 4,
             // -0.5 gives 0, and 1e9 clamps to 32767.
             return a.DestRefIndex == 2 && a.DestRefOffset == 4 && a.SrcRefIndex == 0 && a.SrcRefOffset == 32767;
         }},
        {QStringLiteral("1,1") + S + "3,", 1, [](const CVzMemAction& a) { return a.DestType == 1 && a.DestMemIndex == -1; }},
    };
    for (const Case& c : cases) {
        const CVzMemActionList list =
            loadActions(Lines({QStringLiteral("<MEM_ACTION>"), c.line, QStringLiteral("<END MEM ACTION>")}));
        ASSERT_EQ(list.Count(), c.count) << c.line.toStdString();
        if (c.check) {
            EXPECT_TRUE(c.check(*list.GetMemActionlist()[0])) << c.line.toStdString();
        }
    }

    EvzReader huge(Lines({QStringLiteral("<MEM_ACTION>"), QStringLiteral("1,1,1e999,"), QStringLiteral("<END MEM ACTION>")}));
    huge.readLine();
    CVzMemActionList list;
    try {
        list.Loadevz(huge);
        FAIL() << "a number beyond any range was taken";
    } catch (const EvzError& e) {
        EXPECT_EQ(e.line(), 2);
    }

    // A section cut off before its end tag also throws rather than returning a partial list.
    EvzReader cut(Lines({QStringLiteral("<MEM_ACTION>"), QStringLiteral("1,1,3,")}));
    cut.readLine();
    EXPECT_THROW(list.Loadevz(cut), EvzError);
}

// The read table lists each memory an action reads: MS004 from the copy and MS003 from the serial
// output. Each row adds the page number and the locate text with a fixed suffix. The write table
// lists each destination (MS003, PAGE, IO, COM) with ActionText's sentence appended. The spec
// joins category and sentence with a tab, ending each row with <BR> and CRLF.
TEST_F(MemActionTest, CsvRowsAndProjectDocumentLines) {
    CVzMemActionList list;
    list.SetMemLists(&lists);
    list.Add(Act(1, 1, 0, 1, 3, 4).CopyObj());
    list.Add(Act(0, 2, 1).CopyObj());
    list.Add(Act(1, 3, 0, 5, -1, -1, "1").CopyObj());
    list.Add(Act(1, 4, 0, 1, -1, 3).CopyObj());
    const QString locate = QStringLiteral("ページ読込み,PAGE:");
    EXPECT_EQ(list.CreateReadTableCSV(locate, 3),
              QStringLiteral("MS004,3,ページ読込み,PAGE:メモリアクション参照先\r\n"
                             "MS003,3,ページ読込み,PAGE:メモリアクション参照先\r\n"));
    EXPECT_EQ(list.CreateWriteTableCSV(locate, 3),
              QStringLiteral("MS003,3,ページ読込み,PAGE:メモリアクション操作先,MS003[温度]へMS004[湿度]の値をｺﾋﾟｰ\r\n"
                             "PAGE,3,ページ読込み,PAGE:メモリアクション操作先,次ﾍﾟｰｼﾞへ移動\r\n"
                             "IO,3,ページ読込み,PAGE:メモリアクション操作先, 1 を出力\r\n"
                             "COM,3,ページ読込み,PAGE:メモリアクション操作先,MS003 の値を出力\r\n"));
    EXPECT_EQ(list.CreateSpec(), QStringLiteral("ｶｳﾝﾀﾒﾓﾘを変更\tMS003[温度]へMS004[湿度]の値をｺﾋﾟｰ<BR>\r\n"
                                                "ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ\t次ﾍﾟｰｼﾞへ移動<BR>\r\n"
                                                "I/Oﾎﾟｰﾄへ出力\t 1 を出力<BR>\r\n"
                                                "ｼﾘｱﾙﾎﾟｰﾄへ出力\tMS003 の値を出力<BR>\r\n"));
    EXPECT_TRUE(CVzMemActionList().CreateSpec().isEmpty());
}

// CopyObj copies every action, so changing the original's Value leaves the copy at 10. The copy
// also points at the same CVzMemoryLists. Claer empties only the original, and SetMemActionlist
// takes over a moved collection.
TEST_F(MemActionTest, CopiesAreDeepAndKeepTheLists) {
    CVzMemActionList list;
    list.SetMemLists(&lists);
    list.Add(Act(1, 1, 0, 5, 3, -1, "10").CopyObj());
    const auto copy = list.CopyObj();
    list.GetMemActionlist()[0]->Value = QStringLiteral("99");
    EXPECT_EQ(copy->GetMemActionlist()[0]->Value, QStringLiteral("10"));
    EXPECT_EQ(copy->MemLists(), &lists);
    list.Claer();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(copy->Count(), 1);
    MemActionCollection taken;
    taken.push_back(Act(0, 2, 2).CopyObj());
    list.SetMemActionlist(std::move(taken));
    EXPECT_EQ(list.Count(), 1);
}

} // namespace
