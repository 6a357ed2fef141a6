/*
 * Tests CVzIoAction and its list. Eight per-bit states map to a pattern and a mask, and the state
 * text shows the bits from 7 down with the pattern and the inverted mask. The list writes script
 * blocks with the actions' memory actions and reads and writes the IOACTIONS section in a long and
 * a short record form. It also copes with short records and builds CSV rows and spec text. The
 * load helper hands the memory lists over before reading and requires the whole input to be
 * consumed; the shared Section text feeds both the round-trip test and the lists test.
 */
#include "MemTestUtil.h"

#include "core/EvzError.h"
#include "memory/CVzIoActionList.h"
#include "memory/CVzMemoryLists.h"

#include <gtest/gtest.h>

using namespace memtest;
using Bits = CVzIoAction::BitStates;

namespace {

// Short names for the three bit states, so the state arrays fit on one line.
constexpr auto N = CVzIoAction::NotExamined;
constexpr auto H = CVzIoAction::High;
constexpr auto L = CVzIoAction::Low;

// Builds a memory action field by field. An index of -1 marks a slot that is not used.
std::unique_ptr<CVzMemAction> Action(short memType, short destType, short opcode, short srcType, short dest, short src,
                                     const char* value) {
    auto a = std::make_unique<CVzMemAction>();
    a->memType = memType;
    a->DestType = destType;
    a->OPCODE = opcode;
    a->SrcType = srcType;
    a->DestMemIndex = dest;
    a->SrcMemIndex = src;
    a->Value = QString::fromUtf8(value);
    return a;
}

TEST(IoAction, StatesPatternMaskAndStateText) {
    const struct {
        Bits bits;  // bit 0 first
        short pattern, mask;
        const char* text;
    } cases[] = {
        {{N, N, N, N, N, N, L, H}, 128, 192, "HL------   80  3F"},
        {{N, N, N, N, N, N, N, N}, 0, 0, "--------   00  FF"},
        {{H, H, H, H, H, H, H, H}, 255, 255, "HHHHHHHH   FF  00"},
        {{L, L, L, L, L, L, L, L}, 0, 255, "LLLLLLLL   00  00"},
        {{H, L, N, H, N, N, N, N}, 9, 11, "----H-LH   09  F4"},
    };
    for (const auto& c : cases) {
        CVzIoAction a;
        a.SetState(c.bits);
        EXPECT_EQ(a.Pattern(), c.pattern) << c.text;
        EXPECT_EQ(a.Mask(), c.mask) << c.text;
        EXPECT_EQ(a.GetStateString(), QString::fromLatin1(c.text));
        Bits back{};
        a.GetState(back);
        EXPECT_EQ(back, c.bits) << c.text;
    }
    // A pattern bit reads as high whatever the mask says; only the low byte is shown.
    CVzIoAction a;
    // The mask has no bit in the low byte, yet bit 0 reads high from the pattern alone. Bit 8 of
    // the pattern is set but is not shown.
    a.setPattern(0x101);
    a.setMask(0x300);
    Bits back{};
    a.GetState(back);
    EXPECT_EQ(back[0], H);
    EXPECT_EQ(a.GetStateString(), QStringLiteral("-------H   01  FF"));
}

TEST(IoAction, ScriptBlocks) {
    CVzIoActionList list;
    auto a = std::make_unique<CVzIoAction>();
    a->SetState({N, N, N, N, N, N, L, H});
    a->IsBuzzer = 1;
    a->Delay = 5;
    a->MemActions.Add(Action(1, 1, 0, 5, 3, -1, "10"));
    a->MemActions.Add(Action(0, 2, 1, 0, -1, -1, ""));
    list.Add(std::move(a));
    list.Add(std::make_unique<CVzIoAction>());  // no memory actions: nothing between IT and IE
    BufferScriptOut out;
    ProgressSink progress;
    list.ExportKsv850(out, progress, 4);
    // Each block carries IL with the pattern and the inverted mask, IR with IsBuzzer, IT with
    // Delay, then one MA line per memory action and IE.
    EXPECT_EQ(out.bytes(), QByteArray("IO\r\nIL,80,3F\r\nIR,1\r\nIT,5\r\nMA,MS003,=,10\r\nMA,Page,=,5\r\nIE\r\n"
                                      "IO\r\nIL,00,FF\r\nIR,0\r\nIT,0\r\nIE\r\n"));
    EXPECT_EQ(progress.Value(), 10);
    // The expected size is 8 for the action with two memory actions, 6 for the one with none, and
    // 0 for an empty list.
    EXPECT_EQ(list.ExportSizeKsv850(), (2 + 1 + 5) + (0 + 1 + 5));
    EXPECT_EQ(CVzIoActionList().ExportSizeKsv850(), 0);
}

// The values line holds pattern, mask, IsBuzzer and Delay, each followed by a comma. The memory
// action is in the long form that SaveEvz writes by default.
const QByteArray Section = Lines({QStringLiteral("IOACTIONS"), QStringLiteral("IO"), QStringLiteral("128,192,1,5,"),
                                  QStringLiteral("<MEM_ACTION>"),
                                  Rec({"1", "1", "3", "False", "0", "5", "-1", "False", "10", "", "-1", "-1", "-1",
                                       "-1", "0"}),
                                  QStringLiteral("<END MEM ACTION>"), QStringLiteral("IO"), QStringLiteral("0,0,0,0,"),
                                  QStringLiteral("<MEM_ACTION>"), QStringLiteral("<END MEM ACTION>"),
                                  QStringLiteral("END_IOACTIONS")});

CVzIoActionList load(const QByteArray& bytes, const CVzMemoryLists* lists = nullptr) {
    EvzReader r(bytes);
    EXPECT_EQ(r.readLine(), QStringLiteral("IOACTIONS"));
    CVzIoActionList list;
    // The lists are set before Loadevz so that the actions read can receive them. The atEnd check
    // requires END_IOACTIONS to be the last line read.
    list.SetMemLists(lists);
    list.Loadevz(r);
    EXPECT_TRUE(r.atEnd());
    return list;
}

TEST(IoActionRecord, RoundTripsByteForByteInBothForms) {
    const CVzIoActionList list = load(Section);
    ASSERT_EQ(list.Count(), 2);
    const CVzIoAction& a = *list.IoActions[0];
    EXPECT_EQ(a.Pattern(), 128);
    EXPECT_EQ(a.Mask(), 192);
    EXPECT_EQ(a.IsBuzzer, 1);
    EXPECT_EQ(a.Delay, 5);
    EXPECT_EQ(a.MemActions.Count(), 1);
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w); }), Section);
    EXPECT_EQ(Written([&](EvzWriter& w) { list.SaveEvz(w, false); }),
              Lines({QStringLiteral("IOACTIONS"), QStringLiteral("IO"), QStringLiteral("128,192,1,5,"),
                     QStringLiteral("<MEM_ACTION>"), QStringLiteral("1,1,3,False,0,5,-1,False,10,,"),
                     QStringLiteral("<END MEM ACTION>"), QStringLiteral("IO"), QStringLiteral("0,0,0,0,"),
                     QStringLiteral("<MEM_ACTION>"), QStringLiteral("<END MEM ACTION>"),
                     QStringLiteral("END_IOACTIONS")}));
    EXPECT_EQ(Written([&](EvzWriter& w) { CVzIoActionList().SaveEvz(w); }),
              QByteArray("IOACTIONS\r\nEND_IOACTIONS\r\n"));
}

TEST(IoActionRecord, ShortAndOddRecords) {
    const CVzIoActionList list = load(Lines({
        QStringLiteral("IOACTIONS"),
        QStringLiteral("IO"), QStringLiteral("5,"),            // fewer than four values
        QStringLiteral("IO"), QStringLiteral("3,4,1,7"),       // last value without its comma, no action list
        QStringLiteral("junk between records"),
        QStringLiteral("IO"), QStringLiteral("a,b,99999,2.9,9,9,"),
        QStringLiteral("IO"), QString(),
        QStringLiteral("END_IOACTIONS"),
    }));
    ASSERT_EQ(list.Count(), 4);
    // Missing values read as 0, and lines between records are skipped.
    EXPECT_EQ(list.IoActions[0]->Pattern(), 5);
    EXPECT_EQ(list.IoActions[0]->Mask(), 0);
    EXPECT_EQ(list.IoActions[0]->Delay, 0);
    EXPECT_EQ(list.IoActions[1]->Mask(), 4);
    EXPECT_EQ(list.IoActions[1]->Delay, 7);
    EXPECT_TRUE(list.IoActions[1]->MemActions.isEmpty());
    // Non-numbers read as 0, 99999 is clamped to 32767 for a short, and values after the fourth
    // are ignored. An empty values line gives an action that is all zeros.
    EXPECT_EQ(list.IoActions[2]->Pattern(), 0);
    EXPECT_EQ(list.IoActions[2]->IsBuzzer, 32767);
    EXPECT_EQ(list.IoActions[2]->Delay, 2);  // rounded down
    EXPECT_EQ(list.IoActions[3]->Pattern(), 0);

    // Input that ends before END_IOACTIONS throws EvzError, whether the values line is there or
    // not.
    EvzReader cut(Lines({QStringLiteral("IOACTIONS"), QStringLiteral("IO"), QStringLiteral("1,1,0,0,")}));
    cut.readLine();
    CVzIoActionList l;
    EXPECT_THROW(l.Loadevz(cut), EvzError);
    EvzReader cut2(Lines({QStringLiteral("IOACTIONS"), QStringLiteral("IO")}));
    cut2.readLine();
    EXPECT_THROW(l.Loadevz(cut2), EvzError);
}

TEST(IoActionList, CsvRowsProjectDocumentAndCopies) {
    CVzMemoryLists lists;
    lists.vzCounterMEM.GetItem(4)->setName(QStringLiteral("湿度"));
    CVzIoActionList list;
    auto a = std::make_unique<CVzIoAction>();
    a->SetState({N, N, N, N, N, N, L, H});
    a->MemActions.Add(Action(1, 1, 0, 1, 3, 4, ""));
    a->MemActions.Add(Action(0, 2, 1, 0, -1, -1, ""));
    list.Add(std::move(a));
    // Setting the lists after Add still reaches the action already in the list, so the CSV rows
    // can show the counter's name.
    list.SetMemLists(&lists);  // handed on to the actions already in the list
    EXPECT_EQ(list.CreateReadTableCSV(2), QStringLiteral("MS004,2,IO：トリガHL------,IO:メモリアクション参照先\r\n"));
    EXPECT_EQ(list.CreateWriteTableCSV(2),
              QStringLiteral("MS003,2,IO：トリガHL------,IO:メモリアクション操作先,MS003[-]へMS004[湿度]の値をｺﾋﾟｰ\r\n"
                             "PAGE,2,IO：トリガHL------,IO:メモリアクション操作先,次ﾍﾟｰｼﾞへ移動\r\n"));
    EXPECT_EQ(list.CreateSpec(), QStringLiteral("IO：トリガHL------<P>\r\n"
                                                "ｶｳﾝﾀﾒﾓﾘを変更\tMS003[-]へMS004[湿度]の値をｺﾋﾟｰ<BR>\r\n"
                                                "ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ\t次ﾍﾟｰｼﾞへ移動<BR>\r\n"));

    // The copy is deep: changing Delay on the original and clearing its memory actions leaves the
    // copy at 0 and 2. The copy still points at the same memory lists.
    const auto copy = list.CopyObj();
    list.IoActions[0]->Delay = 9;
    list.IoActions[0]->MemActions.Claer();
    EXPECT_EQ(copy->IoActions[0]->Delay, 0);
    EXPECT_EQ(copy->IoActions[0]->MemActions.Count(), 2);
    EXPECT_EQ(copy->IoActions[0]->MemLists(), &lists);

    // Actions read from a file get the lists too.
    const CVzIoActionList loaded = load(Section, &lists);
    EXPECT_EQ(loaded.IoActions[1]->MemLists(), &lists);
}

} // namespace
