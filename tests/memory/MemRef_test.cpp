/*
 * Checks the helpers that turn memory references into text and back. MemRefText formats a direct,
 * indirect or unset reference, and MemNameText adds the bracketed name from CVzMemoryLists or a
 * fixed buffer name. ParseMemRef reads the text forms back into out-parameters, filtered by the
 * kind asked for and by whether buffers are allowed, and leaves them untouched when it rejects.
 * ConstantNumber turns a typed constant into a half-width integer string. The round-trip test ties
 * the parser and the formatter together.
 */
#include "memory/CVzMemoryLists.h"
#include "memory/MemRef.h"

#include <gtest/gtest.h>

using namespace Vizmo_Define;

namespace {

struct RefCase {
    int memType, memIndex;
    bool isRef;
    int refIndex, refOffset;
    const char* text;
};

// Counter indices 0 to 255 print as MS with three digits, and buffers as MB0 to MB3. Start
// positions print as MBnS (402 gives MB2S) and current positions as MBnC (503 gives MB3C), under
// memType 1 or 4 alike. Indices 304, 350 and 504 give empty text. An indirect reference pads its
// counter to three digits, but a reference counter of -1 falls back to the direct form.
TEST(MemRefText, DirectIndirectAndUnsetForms) {
    const RefCase cases[] = {
        {1, 5, false, 0, 0, "MS005"},
        {1, 255, false, 0, 0, "MS255"},
        {1, 300, false, 0, 0, "MB0"},
        {1, 303, false, 0, 0, "MB3"},
        {1, 402, false, 0, 0, "MB2S"},
        {1, 503, false, 0, 0, "MB3C"},
        {4, 401, false, 0, 0, "MB1S"},
        {4, 12, false, 0, 0, "MS012"},
        {1, 350, false, 0, 0, ""},
        {1, 304, false, 0, 0, ""},
        {1, 504, false, 0, 0, ""},
        {1, -1, false, -1, 0, "未設定"},
        {1, -1, false, 0, 0, "未設定"},  // an unset index is unset whatever the counter says
        {2, 3, false, 0, 0, "MT003"},
        {2, -1, false, -1, 0, "未設定"},
        {3, 4, false, 0, 0, ""},  // graph memories have their own dialogs
        {0, 4, false, 0, 0, ""},
        {1, 0, true, 5, 3, "MS(MS005+3)"},
        {2, 0, true, 10, 4, "MT(MS010+4)"},
        {1, 7, true, -1, 3, "MS007"},  // no index counter: the direct form
        {4, 0, true, 5, 3, ""},
        {3, 0, true, 5, 3, ""},
    };
    for (const RefCase& c : cases)
        EXPECT_EQ(MemRefText(c.memType, c.memIndex, c.isRef, c.refIndex, c.refOffset), QString::fromUtf8(c.text))
            << c.memType << " " << c.memIndex << " " << c.isRef << " " << c.refIndex;
}

// An unnamed counter shows "[-]", a negative index "[未設定]", and an index outside every range "[]".
// Buffer names are fixed strings rather than list entries. Graph 19 is the last named slot and 20
// is out of range. Indirect references and unknown kinds give no name.
TEST(MemNameText, NamesFromTheListsAndFixedBufferNames) {
    CVzMemoryLists lists;
    lists.vzCounterMEM.GetItem(5)->setName(QStringLiteral("温度"));
    lists.vzTextMEM.GetItem(2)->setName(QStringLiteral("品名"));
    lists.vzGrafMEM.GetItem(19)->setName(QStringLiteral("圧力"));
    struct Case {
        int memType, memIndex;
        bool isRef;
        const char* text;
    } cases[] = {
        {1, 5, false, "[温度]"},
        {1, 6, false, "[-]"},
        {1, -1, false, "[未設定]"},
        {1, 280, false, "[]"},  // no memory between the counters and the buffers
        {4, 301, false, "[ﾊﾞｯﾌｧ1]"},
        {1, 402, false, "[ﾊﾞｯﾌｧ2ｽﾀｰﾄ位置]"},
        {1, 500, false, "[ﾊﾞｯﾌｧ0ｶﾚﾝﾄ位置]"},
        {1, 350, false, "[]"},
        {2, 2, false, "[品名]"},
        {2, -3, false, "[未設定]"},
        {2, 256, false, "[]"},
        {3, 19, false, "[圧力]"},
        {3, 20, false, "[]"},
        {3, -1, false, "[未設定]"},
        {1, 5, true, ""},
        {7, 5, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemNameText(lists, c.memType, c.memIndex, c.isRef), QString::fromUtf8(c.text))
            << c.memType << " " << c.memIndex;
}

// askType is the kind passed in, which the call may overwrite. It filters the accepted text: 0
// takes any kind, otherwise a different kind is refused.
struct ParseCase {
    const char* text;
    int askType;
    bool allowBuffer;
    bool ok;
    int memType, memIndex, refIndex, refOffset;
    bool isRef;
};

// Parsing ignores case, leading zeros ("MS0012" gives 12), full-width characters and surrounding
// blanks. Buffers map to 300 + n, with S adding 100 more and C adding 200. An indirect reference
// sets memIndex to 0 and stores the counter and an offset of up to 256.
TEST(ParseMemRef, AcceptsTheTextForms) {
    const ParseCase cases[] = {
        {"ms12", 0, false, true, 1, 12, 0, 0, false},
        {"MS255", 1, false, true, 1, 255, 0, 0, false},
        {"MS0012", 1, false, true, 1, 12, 0, 0, false},
        {"mt003", 2, false, true, 2, 3, 0, 0, false},
        {"MG19", 3, false, true, 3, 19, 0, 0, false},
        {"MB1", 0, true, true, 4, 301, 0, 0, false},
        {"MB1s", 0, true, true, 4, 401, 0, 0, false},
        {"mb3C", 4, true, true, 4, 503, 0, 0, false},
        {"MB2X", 0, true, true, 4, 302, 0, 0, false},  // any other fourth character: the buffer itself
        {"MT(MS010+4)", 0, false, true, 2, 0, 10, 4, true},
        {"ms(ms255+256)", 1, false, true, 1, 0, 255, 256, true},
        {"MS(MS000+0)", 1, false, true, 1, 0, 0, 0, true},
        {"  ＭＳ５ ", 1, false, true, 1, 5, 0, 0, false},  // full-width, blanks around
    };
    for (const ParseCase& c : cases) {
        // Seeding every out-parameter with -9, and isRef with the opposite of the expected value,
        // proves the parser writes each one.
        int memType = c.askType, memIndex = -9, refIndex = -9, refOffset = -9;
        bool isRef = !c.isRef;
        ASSERT_TRUE(ParseMemRef(QString::fromUtf8(c.text), memType, memIndex, refIndex, refOffset, isRef,
                                c.allowBuffer))
            << c.text;
        EXPECT_EQ(memType, c.memType) << c.text;
        EXPECT_EQ(memIndex, c.memIndex) << c.text;
        EXPECT_EQ(refIndex, c.refIndex) << c.text;
        EXPECT_EQ(refOffset, c.refOffset) << c.text;
        EXPECT_EQ(isRef, c.isRef) << c.text;
    }
}

// Rejections cover indices past 255 or graph 19, reference counters past 255 or not written as
// three-digit MS, and offsets that are negative, above 256 or missing. They also cover a missing
// or wrong closing bracket, indirect graphs and buffers, disallowed or nonexistent buffers, kind
// mismatches, inner blanks, overflow and empty text.
TEST(ParseMemRef, RejectsAndLeavesTheOutParametersAlone) {
    const ParseCase cases[] = {
        {"MS256", 0, false, false, 0, 0, 0, 0, false},
        {"MG20", 0, false, false, 0, 0, 0, 0, false},
        {"MS(MS300+1)", 0, false, false, 0, 0, 0, 0, false},
        {"MS(MS256+1)", 0, false, false, 0, 0, 0, 0, false},
        {"MS(MS007-1)", 0, false, false, 0, 0, 0, 0, false},
        {"MS(MS007+-1)", 0, false, false, 0, 0, 0, 0, false},  // negative offsets are refused
        {"MS(MS007+257)", 0, false, false, 0, 0, 0, 0, false},
        {"MS(MS007+1", 0, false, false, 0, 0, 0, 0, false},    // no closing bracket
        {"MS(MS007+1]", 0, false, false, 0, 0, 0, 0, false},
        {"MS(MS07+1)", 0, false, false, 0, 0, 0, 0, false},
        {"MS(MT007+1)", 0, false, false, 0, 0, 0, 0, false},
        {"MS(MS007+)", 0, false, false, 0, 0, 0, 0, false},
        {"MG(MS007+1)", 3, false, false, 0, 0, 0, 0, false},
        {"MG(MS007+1)", 0, false, false, 0, 0, 0, 0, false},   // graphs have no indirect form
        {"MB(MS007+1)", 0, true, false, 0, 0, 0, 0, false},
        {"MB1", 0, false, false, 0, 0, 0, 0, false},           // buffers not allowed
        {"MB4", 0, true, false, 0, 0, 0, 0, false},            // there are four buffers
        {"MBX", 0, true, false, 0, 0, 0, 0, false},
        {"MT005", 1, false, false, 0, 0, 0, 0, false},         // another kind was asked for
        {"MS5", 2, false, false, 0, 0, 0, 0, false},
        {"MX5", 0, false, false, 0, 0, 0, 0, false},
        {"MS", 0, false, false, 0, 0, 0, 0, false},
        {"MS-1", 0, false, false, 0, 0, 0, 0, false},
        {"MS1.5", 0, false, false, 0, 0, 0, 0, false},
        {"MS 5", 0, false, false, 0, 0, 0, 0, false},
        {"MS99999999999999999999999", 0, false, false, 0, 0, 0, 0, false},
        {"", 0, false, false, 0, 0, 0, 0, false},
    };
    for (const ParseCase& c : cases) {
        // Distinct sentinel values show that a rejected text writes none of the out-parameters.
        int memType = c.askType, memIndex = 11, refIndex = 22, refOffset = 33;
        bool isRef = true;
        EXPECT_FALSE(ParseMemRef(QString::fromUtf8(c.text), memType, memIndex, refIndex, refOffset, isRef,
                                 c.allowBuffer))
            << c.text;
        EXPECT_EQ(memType, c.askType);
        EXPECT_EQ(memIndex, 11);
        EXPECT_EQ(refIndex, 22);
        EXPECT_EQ(refOffset, 33);
        EXPECT_TRUE(isRef);
    }
}

TEST(ParseMemRef, TextOfAParsedReferenceParsesToTheSame) {
    const char* texts[] = {"MS000", "MS255", "MT128", "MB0", "MB3S", "MB2C", "MS(MS005+3)", "MT(MS255+256)"};
    for (const char* t : texts) {
        int memType = 0, memIndex = 0, refIndex = 0, refOffset = 0;
        bool isRef = false;
        ASSERT_TRUE(ParseMemRef(QString::fromLatin1(t), memType, memIndex, refIndex, refOffset, isRef, true)) << t;
        // Buffers are shown through the counter type's ranges.
        EXPECT_EQ(MemRefText(memType, memIndex, isRef, refIndex, refOffset), QString::fromLatin1(t));
    }
}

// Full-width digits and signs become half-width, and fractions round down (-3.7 gives -4). Empty
// or non-numeric text gives 0, while leading digits are kept ("12abc" gives 12). &h and &o read
// hex and octal: &hFFFF gives -1 but &H10000 gives 65536. Values beyond int range clamp to
// 2147483647.
TEST(ConstantNumber, HalfWidthWholeNumbersOfTypedConstants) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"10", "10"},       {"３７", "37"},        {"3.7", "3"},        {"-3.7", "-4"},  {"", "0"},
        {"abc", "0"},       {"12abc", "12"},      {" 5", "5"},         {"－５", "-5"},  {"&h3F", "63"},
        {"&HFF", "255"},    {"&hFFFF", "-1"},     {"&H10000", "65536"}, {"&o17", "15"}, {"1e999", "2147483647"},
        {"99999999999", "2147483647"},
    };
    for (const auto& c : cases) EXPECT_EQ(ConstantNumber(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

} // namespace
