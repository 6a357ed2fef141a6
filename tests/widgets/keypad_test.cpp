// The keypads: building every key of the three kinds (sizes, captions, labels, actions,
// layout), reading the settings back from a group, rebuilding, groups of the wrong
// shape, the record round trip and the warning mark.
#include "core/CVzColor.h"
#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "memory/CVzMemAction.h"
#include "render/DrawSub.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzRect.h"
#include "widgets/CVzKeypad.h"
#include "widgets/CVzSW.h"

#include "../core/EvzTestSupport.h"
#include "../render/render_test_util.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using Kind = CVzKeypad::Kind;

// Returns switch i of the member group numbered member, both counted from 1 as the tests use them.
// It gives nullptr when that member is not a group or the item is not a switch, so callers that go
// on to use the key assert on it first.
CVzSW* Key(const CVzGroup& pad, int member, int i) {
    auto* g = dynamic_cast<CVzGroup*>(pad.Item(member));
    return g ? dynamic_cast<CVzSW*>(g->Item(i)) : nullptr;
}

// A colour as the keys hold it: reduced to the open model's palette.
qint32 Held(qint32 rgb) { return CVzColor(rgb).RGBColor(); }

// The settings as they come back from the keys.
CVzKeypad::Settings Held(CVzKeypad::Settings s) {
    // Works on a copy and reduces each of the four colour fields through the single-colour Held. A
    // Settings written by hand can then be compared with what ReadSettings returns from keys whose
    // colours were reduced to the palette.
    for (qint32* c : {&s.charText, &s.charBack, &s.opText, &s.opBack}) *c = Held(*c);
    return s;
}

// Each test starts from reset globals and a fresh document of model 4. Defaults and layout read
// this document, so any page size must be set on it before Defaults is called.
class Keypad : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVzGlobals();
        doc.SetKsvType(4);  // a model whose switches have press lists
    }
    // Makes the member groups for the kind with doc as parent, then fills them from s. Nothing
    // moves the group, so a pad made here sits at (0, 0), as the size test checks.
    std::unique_ptr<CVzGroup> Built(const CVzKeypad::Settings& s) {
        auto pad = CVzKeypad::MakeSkeleton(s.kind, &doc);
        CVzKeypad::Build(*pad, s);
        return pad;
    }
    // Depends on the document's page size, which is why the tests call SetDocSize before it.
    CVzKeypad::Settings Defaults(Kind kind) { return CVzKeypad::Defaults(kind, &doc); }

    CVzDoc doc;
};

// Numeric buttons keep 48 × 32 in both orientations. Alphabet and kana buttons swap to 32 × 44 on
// an upright 240 × 320 page. Only numeric pads default to memory type 1; the other two kinds use
// 2.
TEST_F(Keypad, DefaultsFollowTheKindAndThePageOrientation) {
    struct Case {
        Kind kind;
        int pageW, pageH, bw, bh;
    } cases[] = {
        {Kind::Numeric, 320, 240, 48, 32}, {Kind::Numeric, 240, 320, 48, 32},
        {Kind::Alphabet, 320, 240, 44, 32}, {Kind::Alphabet, 240, 320, 32, 44},
        {Kind::Kana, 320, 240, 42, 32},     {Kind::Kana, 240, 320, 32, 44},
    };
    for (const Case& c : cases) {
        // The size has to be in place before Defaults, which reads it.
        doc.SetDocSize(c.pageW, c.pageH);
        const auto s = Defaults(c.kind);
        EXPECT_EQ(s.buttonWidth, c.bw) << c.kind << " " << c.pageW;
        EXPECT_EQ(s.buttonHeight, c.bh) << c.kind << " " << c.pageW;
        EXPECT_EQ(s.memType, c.kind == Kind::Numeric ? 1 : 2);
        EXPECT_EQ(s.frameWidth, 2);
        EXPECT_EQ(s.charBack, rt::RGB(170, 170, 170));
        EXPECT_EQ(s.charText, 0);
        EXPECT_EQ(s.opText, rt::RGB(255, 255, 255));
        EXPECT_EQ(s.opBack, rt::RGB(85, 85, 85));
        EXPECT_EQ(s.destIndex, -1);
    }
}

TEST_F(Keypad, SkeletonHasTheShapeOfItsKind) {
    for (Kind kind : {Kind::Numeric, Kind::Alphabet, Kind::Kana}) {
        auto pad = CVzKeypad::MakeSkeleton(kind, &doc);
        EXPECT_EQ(pad->ExType, CVzKeypad::ExTypeOf(kind));
        EXPECT_TRUE(pad->IsKeypad());
        EXPECT_EQ(pad->Parent(), &doc);
        // A well-formed pad has exactly two members: a group of character keys, then a group of
        // operation keys.
        ASSERT_EQ(pad->Count(), 2);
        // 10 digit keys for numeric; 30 character keys for alphabet and kana.
        EXPECT_EQ(dynamic_cast<CVzGroup*>(pad->Item(1))->Count(), kind == Kind::Numeric ? 10 : 30);
        // BS and C for numeric; BS, SP and CL for the text kinds.
        EXPECT_EQ(dynamic_cast<CVzGroup*>(pad->Item(2))->Count(), kind == Kind::Numeric ? 2 : 3);
        // The keys two levels down also get the document as parent, not only the pad.
        EXPECT_EQ(Key(*pad, 1, 1)->Parent(), &doc);
        EXPECT_TRUE(CVzKeypad::IsWellFormed(*pad));
    }
    EXPECT_EQ(CVzKeypad::ExTypeOf(Kind::Numeric), "TENKEY");
    EXPECT_EQ(CVzKeypad::ExTypeOf(Kind::Alphabet), "ALPHAKEY");
    EXPECT_EQ(CVzKeypad::ExTypeOf(Kind::Kana), "KANAKEY");
}

// Button size after the page limits, the whole keypad's box, and the first and last
// keys of each member group.
TEST_F(Keypad, SizesCaptionsAndLabels) {
    // The inputs are the page, the requested button size and the two mode flags. The expectations
    // are the key size after the page limits, the pad's box, and the captions and labels of the
    // first and last keys of each member.
    struct Case {
        const char* name;
        Kind kind;
        int pageW, pageH, bw, bh;
        bool upper, second;
        int keyW, keyH, padW, padH;
        const char *firstCaption, *firstLabel, *lastCaption, *lastLabel;
        const char *op1, *opLast;
    } cases[] = {
        {"numeric keeps its size", Kind::Numeric, 320, 240, 48, 32, false, false, 48, 32, 144, 128, "KEY_NUM9", "9",
         "KEY_NUM0", "0", "KEYBS", "KEYCLR"},
        {"numeric shrinks", Kind::Numeric, 100, 100, 48, 32, false, false, 33, 25, 99, 100, "KEY_NUM9", "9",
         "KEY_NUM0", "0", "KEYBS", "KEYCLR"},
        {"alphabet small", Kind::Alphabet, 320, 240, 44, 32, false, false, 44, 32, 308, 160, "KEY_SMALL0", "a",
         "KEY_SMALL29", "-", "BS0", "CLR0"},
        {"alphabet 240 wide", Kind::Alphabet, 240, 320, 44, 44, true, false, 34, 44, 238, 220, "KEY_LARGE0", "A",
         "KEY_LARGE29", "-", "BS1", "CLR1"},
        // 5 x 40 >= 163: 163 / 5 = 32.6 rounds to 33.
        {"alphabet height rounds", Kind::Alphabet, 320, 163, 44, 40, false, false, 44, 33, 308, 165, "KEY_SMALL0",
         "a", "KEY_SMALL29", "-", "BS0", "CLR0"},
        {"kana first mode", Kind::Kana, 320, 240, 42, 32, false, false, 42, 32, 294, 160, "KEY_KANA0", "ｱ",
         "KEY_KANA29", "ﾎ", "BS0", "CLR0"},
        {"kana second mode", Kind::Kana, 320, 240, 42, 32, false, true, 42, 32, 294, 160, "KEY_KANA30", "ﾏ",
         "KEY_KANA59", "｡", "BS1", "CLR1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.SetDocSize(c.pageW, c.pageH);
        auto s = Defaults(c.kind);
        s.buttonWidth = c.bw;
        s.buttonHeight = c.bh;
        s.upperCase = c.upper;
        s.secondMode = c.second;
        auto pad = Built(s);
        // The key counts per member, as the skeleton test checks them.
        const int chars = c.kind == Kind::Numeric ? 10 : 30, ops = c.kind == Kind::Numeric ? 2 : 3;
        for (int i = 1; i <= chars; ++i) {
            EXPECT_EQ(Key(*pad, 1, i)->width(), c.keyW);
            EXPECT_EQ(Key(*pad, 1, i)->height(), c.keyH);
        }
        // Built does not move the group, so every pad here starts at the origin.
        EXPECT_EQ(pad->left(), 0);
        EXPECT_EQ(pad->top(), 0);
        EXPECT_EQ(pad->width(), c.padW);
        EXPECT_EQ(pad->height(), c.padH);
        EXPECT_EQ(Key(*pad, 1, 1)->Caption(), QString::fromUtf8(c.firstCaption));
        EXPECT_EQ(Key(*pad, 1, 1)->m_Label.TEXT(), QString::fromUtf8(c.firstLabel));
        EXPECT_EQ(Key(*pad, 1, chars)->Caption(), QString::fromUtf8(c.lastCaption));
        EXPECT_EQ(Key(*pad, 1, chars)->m_Label.TEXT(), QString::fromUtf8(c.lastLabel));
        EXPECT_EQ(Key(*pad, 2, 1)->Caption(), QString::fromUtf8(c.op1));
        EXPECT_EQ(Key(*pad, 2, ops)->Caption(), QString::fromUtf8(c.opLast));
        EXPECT_EQ(Key(*pad, 2, 1)->m_Label.TEXT(), "BS");
        EXPECT_EQ(Key(*pad, 2, ops)->m_Label.TEXT(), c.kind == Kind::Numeric ? "C" : "CL");
        // Only the text kinds have the middle SP key. Its caption ends in 1 when upper case or
        // second mode is on and 0 otherwise, the same rule the cases show for BS and CLR.
        if (ops == 3) {
            EXPECT_EQ(Key(*pad, 2, 2)->Caption(), QStringLiteral("SP") + (c.upper || c.second ? "1" : "0"));
            EXPECT_EQ(Key(*pad, 2, 2)->m_Label.TEXT(), "SP");
        }
    }
}

// Each key's one press action, written out by hand per kind.
TEST_F(Keypad, EveryKeyWritesItsCharacterIntoTheDestination) {
    struct Expect {
        short opcode;
        const char* value;
    };
    // Numeric pads in key order: digits 9 down to 0 write their digit with opcode 3, then BS uses
    // opcode 4 with no value. For a counter (type 1) C uses opcode 0 with value "0".
    const std::vector<Expect> numeric = {{3, "9"}, {3, "8"}, {3, "7"}, {3, "6"}, {3, "5"}, {3, "4"},
                                         {3, "3"}, {3, "2"}, {3, "1"}, {3, "0"}, {4, ""},  {0, "0"}};
    // For a text destination (type 2) the C key keeps opcode 0 but writes the empty value.
    std::vector<Expect> numericText = numeric;
    numericText.back().value = "";
    const char* alpha = "abcdefghijklmnopqrstuvwxyz,.'-";
    const QString kana2 = QStringLiteral("ﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝｦｧｨｩｪｫｬｭｮｯﾞﾟｰ､｡");
    // BS (4, empty), SP (3, a space) and CL (0, empty), following the 30 character keys of the
    // text kinds.
    const std::vector<Expect> textOps = {{4, ""}, {3, " "}, {0, ""}};

    struct Case {
        Kind kind;
        short memType;
        bool second;
    } cases[] = {{Kind::Numeric, 1, false}, {Kind::Numeric, 2, false}, {Kind::Alphabet, 2, false}, {Kind::Kana, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " type " << c.memType);
        auto s = Defaults(c.kind);
        s.memType = c.memType;
        s.secondMode = c.second;
        // An indirect destination whose fields every key's one action must carry unchanged.
        s.destIndex = 7;
        s.isRef = true;
        s.refIndex = 12;
        s.refOffset = 3;
        auto pad = Built(s);
        std::vector<std::pair<short, QString>> expected;
        if (c.kind == Kind::Numeric)
            for (const Expect& e : c.memType == 1 ? numeric : numericText) expected.push_back({e.opcode, e.value});
        else {
            for (int k = 0; k < 30; ++k)
                expected.push_back({3, c.kind == Kind::Alphabet ? QString(QChar(alpha[k])) : kana2.mid(k, 1)});
            for (const Expect& e : textOps) expected.push_back({e.opcode, e.value});
        }
        const int chars = c.kind == Kind::Numeric ? 10 : 30;
        for (size_t i = 0; i < expected.size(); ++i) {
            // Maps the flat index onto member and position. For numeric, i = 9 is member 1 key 10
            // (digit 0), i = 10 is member 2 key 1 (BS), and i = 11 is member 2 key 2 (C).
            const int member = int(i) < chars ? 1 : 2, n = int(i) < chars ? int(i) + 1 : int(i) - chars + 1;
            const CVzSW* key = Key(*pad, member, n);
            ASSERT_TRUE(key);
            // On model 4 the action goes only into the press list; the basic list stays empty.
            EXPECT_TRUE(key->MemActions.isEmpty());
            ASSERT_EQ(key->PressMA.Count(), 1) << i;
            const CVzMemAction& a = *key->PressMA.GetMemActionlist().front();
            EXPECT_EQ(a.DestType, 1);
            EXPECT_EQ(a.memType, c.memType) << i;
            EXPECT_EQ(a.DestMemIndex, 7);
            EXPECT_TRUE(a.IsRefDest);
            EXPECT_EQ(a.DestRefIndex, 12);
            EXPECT_EQ(a.DestRefOffset, 3);
            EXPECT_EQ(a.OPCODE, expected[i].first) << i;
            // Every key, character or operation, has source type 5.
            EXPECT_EQ(a.SrcType, 5) << i;
            EXPECT_EQ(a.Value, expected[i].second) << i;
        }
    }
}

// Switches of the KSV730, KSV850 and demonstration unit have no press list: there a
// key's action goes into its basic list, and the keypad reads back the same.
TEST_F(Keypad, KeysActThroughTheBasicListWhereTheModelHasNoPressList) {
    // Models 0 to 5. Only 2, 4 and 5 get press lists; the rest carry the action in the basic list.
    for (short model = 0; model <= 5; ++model) {
        SCOPED_TRACE(model);
        doc.SetKsvType(model);
        auto s = Defaults(Kind::Numeric);
        s.destIndex = 5;
        auto pad = Built(s);
        const bool press = model == 2 || model == 4 || model == 5;
        for (int n = 1; n <= 12; ++n) {
            const CVzSW* key = Key(*pad, n <= 10 ? 1 : 2, n <= 10 ? n : n - 10);
            ASSERT_TRUE(key);
            EXPECT_EQ(key->PressMA.Count(), press ? 1 : 0) << n;
            EXPECT_EQ(key->MemActions.Count(), press ? 0 : 1) << n;
        }
        // The destination reads back whichever list holds the action.
        EXPECT_EQ(CVzKeypad::ReadSettings(*pad).destIndex, 5);
        // A destination is set, so the warning never applies here.
        EXPECT_FALSE(CVzKeypad::NeedsWarning(*pad));
    }
}

// Numeric columns sit at 30, 50 and 70 with rows 10 apart. The first key is 9 at the top right and
// digit 7 at the top left.
TEST_F(Keypad, KeysAreLaidOutFromTheGroupsCorner) {
    // Numeric: 7 8 9 / 4 5 6 / 1 2 3 / 0 BS C, 20 x 10 buttons from (30, 40).
    {
        auto pad = CVzKeypad::MakeSkeleton(Kind::Numeric, &doc);
        auto s = Defaults(Kind::Numeric);
        s.buttonWidth = 20;
        s.buttonHeight = 10;
        // Placing the built keypad moves the group, and a rebuild lays out from there.
        CVzKeypad::Build(*pad, s);
        pad->setLeft(30);
        pad->setTop(40);
        // The second Build starts from the group's moved corner (30, 40) rather than from the
        // origin.
        CVzKeypad::Build(*pad, s);
        const int pos[10][2] = {{70, 40}, {50, 40}, {30, 40}, {70, 50}, {50, 50},
                                {30, 50}, {70, 60}, {50, 60}, {30, 60}, {30, 70}};  // digits 9..0
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(Key(*pad, 1, i + 1)->left(), pos[i][0]) << 9 - i;
            EXPECT_EQ(Key(*pad, 1, i + 1)->top(), pos[i][1]) << 9 - i;
        }
        EXPECT_EQ(Key(*pad, 2, 1)->left(), 50);
        EXPECT_EQ(Key(*pad, 2, 1)->top(), 70);
        EXPECT_EQ(Key(*pad, 2, 2)->left(), 70);
        EXPECT_EQ(Key(*pad, 2, 2)->top(), 70);
        EXPECT_EQ(pad->left(), 30);
        EXPECT_EQ(pad->top(), 40);
        // Three columns of 20 give 60 wide; four rows of 10 give 40 high.
        EXPECT_EQ(pad->width(), 60);
        EXPECT_EQ(pad->height(), 40);
        // The operation group spans BS and C in the bottom row, from 50 to 90, so it is 40 wide.
        EXPECT_EQ(pad->Item(2)->left(), 50);
        EXPECT_EQ(pad->Item(2)->width(), 40);
    }
    // Alphabet row by row, kana column by column; operation keys in the seventh column.
    for (Kind kind : {Kind::Alphabet, Kind::Kana}) {
        auto s = Defaults(kind);
        s.buttonWidth = 20;
        s.buttonHeight = 10;
        auto pad = Built(s);
        // Each probe is {key index from 0, left, top}. In the alphabet six keys fill a row: key 13
        // = 2 × 6 + 1 lands at (20, 20), and key 29 = 4 × 6 + 5 at (100, 40).
        const int probes[][3] = {{0, 0, 0}, {5, 100, 0}, {6, 0, 10}, {13, 20, 20}, {29, 100, 40}};
        // Kana fills five keys per column: key 5 opens the second column at (20, 0), and key 13 =
        // 2 × 5 + 3 is at (40, 30).
        const int kanaProbes[][3] = {{0, 0, 0}, {4, 0, 40}, {5, 20, 0}, {13, 40, 30}, {29, 100, 40}};
        for (int p = 0; p < 5; ++p) {
            const auto& e = kind == Kind::Alphabet ? probes[p] : kanaProbes[p];
            EXPECT_EQ(Key(*pad, 1, e[0] + 1)->left(), e[1]) << kind << " key " << e[0];
            EXPECT_EQ(Key(*pad, 1, e[0] + 1)->top(), e[2]) << kind << " key " << e[0];
        }
        for (int k = 0; k < 3; ++k) {
            // The operation keys stack in the seventh column, at x = 6 × 20 = 120, and take rows
            // 0, 10 and 20.
            EXPECT_EQ(Key(*pad, 2, k + 1)->left(), 120);
            EXPECT_EQ(Key(*pad, 2, k + 1)->top(), 10 * k);
        }
    }
}

// Character keys take the character colour set and colours, and operation keys take the operation
// ones. The frame width sets both LineWidth and OffSet. The label size and the buzzer flag are
// copied onto every key. Delay, repeat and trigger are zeroed, and the labels are centred.
TEST_F(Keypad, KeysCarryTheLookOfTheirSettings) {
    auto s = Defaults(Kind::Alphabet);
    s.frameWidth = 4;
    s.labelSize = 1;
    s.noBuzzer = true;
    s.charColorSet = 14;
    s.opColorSet = 3;
    s.charText = rt::RGB(255, 0, 0);
    auto pad = Built(s);
    for (int member = 1; member <= 2; ++member) {
        const int count = dynamic_cast<CVzGroup*>(pad->Item(member))->Count();
        for (int i = 1; i <= count; ++i) {
            const CVzSW* key = Key(*pad, member, i);
            const int set = member == 1 ? 14 : 3;
            EXPECT_EQ(key->LineColorUL.RGBColor(), Vizmo_Define::KeyColorLight(set));
            EXPECT_EQ(key->LineColorBR.RGBColor(), Vizmo_Define::KeyColorDark(set));
            // Compared through Held because the keys keep colours reduced to the palette. The
            // label shares the key's text colour.
            EXPECT_EQ(key->ForeColor(), Held(member == 1 ? rt::RGB(255, 0, 0) : rt::RGB(255, 255, 255)));
            EXPECT_EQ(key->m_Label.ForeColor(), key->ForeColor());
            EXPECT_EQ(key->OffColor.RGBColor(), Held(member == 1 ? rt::RGB(170, 170, 170) : rt::RGB(85, 85, 85)));
            EXPECT_EQ(key->LineWidth, 4);
            EXPECT_EQ(key->OffSet, 4);
            // With noBuzzer set, every key holds IsBuzzer 1.
            EXPECT_EQ(key->IsBuzzer, 1);
            EXPECT_EQ(key->Delay, 0);
            EXPECT_EQ(key->IsUseRepeat, 0);
            EXPECT_EQ(key->EventTriga, 0);
            EXPECT_EQ(key->IsCentering(), 1);
            EXPECT_EQ(key->m_Label.size(), 1);
            EXPECT_EQ(key->m_Label.pitch(), 0);
        }
    }
}

TEST_F(Keypad, SettingsReadBackFromTheKeys) {
    auto numericText = Defaults(Kind::Numeric);
    numericText.memType = 2;
    numericText.destIndex = 4;
    auto numericCounter = Defaults(Kind::Numeric);
    numericCounter.destIndex = 9;
    numericCounter.isRef = true;
    numericCounter.refIndex = 2;
    numericCounter.refOffset = 5;
    auto upper = Defaults(Kind::Alphabet);
    upper.upperCase = true;
    upper.destIndex = 3;
    upper.charColorSet = 14;
    upper.opColorSet = 15;
    upper.noBuzzer = true;
    upper.labelSize = 3;
    upper.frameWidth = 0;
    upper.buttonWidth = 40;
    upper.buttonHeight = 30;
    upper.charText = rt::RGB(0, 0, 255);
    upper.charBack = rt::RGB(255, 255, 255);
    upper.opText = rt::RGB(0, 255, 0);
    upper.opBack = 0;
    auto lower = upper;
    lower.upperCase = false;
    auto kana2 = Defaults(Kind::Kana);
    kana2.secondMode = true;
    kana2.destIndex = 0;
    auto kana1 = kana2;
    kana1.secondMode = false;
    // Each settings value is built and then read back. It must equal its palette-reduced form
    // field by field through operator==.
    for (const auto& s : {numericText, numericCounter, upper, lower, kana1, kana2}) {
        auto pad = Built(s);
        EXPECT_TRUE(CVzKeypad::ReadSettings(*pad) == Held(s)) << s.kind << " " << s.memType << " " << s.upperCase;
    }
    // The destination comes from the basic list when the press list is empty.
    auto pad = Built(numericCounter);
    CVzSW* first = Key(*pad, 1, 1);
    // Moves the first key's action into the basic list. The destination still reads 9, so the
    // first key's lists decide it.
    first->MemActions = first->PressMA;
    first->PressMA.Claer();
    EXPECT_EQ(CVzKeypad::ReadSettings(*pad).destIndex, 9);
    first->MemActions.Claer();
    // With both lists of the first key empty, the destination reads as none.
    EXPECT_EQ(CVzKeypad::ReadSettings(*pad).destIndex, -1);
}

TEST_F(Keypad, SavesAndReloadsByteForByte) {
    auto s = Defaults(Kind::Kana);
    s.destIndex = 5;
    s.secondMode = true;
    auto pad = Built(s);
    pad->setLeft(12);
    pad->setTop(20);
    // The page takes ownership of the pad before the document is saved.
    doc.GetCurrentPageCol().push_back(std::move(pad));
    const QByteArray file = evztest::saveEvz(doc);
    // The keypad kind is saved as an EXTYPE line followed by its type name.
    EXPECT_TRUE(file.contains("\r\nEXTYPE\r\nKANAKEY\r\n"));

    CVzDoc back;
    evztest::loadEvz(back, file);
    ASSERT_EQ(back.GetCurrentPageCol().size(), 1u);
    auto* loaded = dynamic_cast<CVzGroup*>(back.GetCurrentPageCol().front().get());
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(CVzKeypad::IsWellFormed(*loaded));
    EXPECT_EQ(loaded->left(), 12);
    EXPECT_EQ(loaded->top(), 20);
    EXPECT_TRUE(CVzKeypad::ReadSettings(*loaded) == Held(s));
    // Saving the reloaded document reproduces the first file exactly.
    EXPECT_EQ(evztest::saveEvz(back), file);
}

// Reopening a keypad, changing it and building again reuses its keys: what the keypad
// does not set (here a key's frame style) stays as the user left it.
TEST_F(Keypad, RebuildOverwritesOnlyWhatTheKeypadSets) {
    auto s = Defaults(Kind::Numeric);
    s.destIndex = 1;
    auto pad = Built(s);
    // Moves the whole pad, so key 3 (digit 7, the top-left key) is at (8, 16).
    pad->MoveSet(8, 16);
    CVzSW* seven = Key(*pad, 1, 3);
    seven->FrameType = CVzSW::FrameBox;
    seven->Delay = 9;
    seven->setCaption(QStringLiteral("MINE"));

    // Starts the rebuild from what the keys hold, then changes the memory type, destination and
    // frame width.
    auto again = CVzKeypad::ReadSettings(*pad);
    again.memType = 2;
    again.destIndex = 6;
    again.frameWidth = 1;
    CVzKeypad::Build(*pad, again);
    // The same switch object is reused. Its frame style survives, while delay, caption, position
    // and line width are set anew by the keypad.
    EXPECT_EQ(Key(*pad, 1, 3), seven);
    EXPECT_EQ(seven->FrameType, CVzSW::FrameBox);
    EXPECT_EQ(seven->Delay, 0);
    EXPECT_EQ(seven->Caption(), "KEY_NUM7");
    EXPECT_EQ(seven->left(), 8);
    EXPECT_EQ(seven->top(), 16);
    EXPECT_EQ(seven->LineWidth, 1);
    // Changing to memory type 2 makes the C key write the empty value.
    EXPECT_EQ(Key(*pad, 2, 2)->PressMA.GetMemActionlist().front()->Value, "");
    EXPECT_TRUE(CVzKeypad::ReadSettings(*pad) == Held(again));
}

// A keypad group read from a file that does not have a keypad's shape: reading back
// gives the defaults for whatever is missing and never fails; building replaces the
// members by a complete keypad at the group's position.
TEST_F(Keypad, GroupsOfTheWrongShapeRebuildWhole) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CVzGroup>()> make;
    };
    auto rect = [this](double x, double y) {
        auto r = std::make_unique<CVzRect>();
        r->setParent(&doc);
        r->setLeft(x);
        r->setTop(y);
        r->setWidth(10);
        r->setHeight(10);
        return r;
    };
    // A group with a keypad type name but none of a keypad's members.
    auto keypadGroup = [this](const char* type) {
        auto g = std::make_unique<CVzGroup>();
        g->setParent(&doc);
        g->ExType = QString::fromLatin1(type);
        return g;
    };
    const Case cases[] = {
        {"no members", [&] { return keypadGroup("TENKEY"); }},
        {"one box",
         [&] {
             auto g = keypadGroup("TENKEY");
             g->add(rect(40, 50));
             return g;
         }},
        {"switches, not groups",
         [&] {
             auto g = keypadGroup("ALPHAKEY");
             for (int i = 0; i < 2; ++i) {
                 auto sw = std::make_unique<CVzSW>();
                 sw->setParent(&doc);
                 sw->setLeft(40);
                 sw->setTop(50);
                 sw->setWidth(10);
                 sw->setHeight(10);
                 g->add(std::move(sw));
             }
             return g;
         }},
        {"numeric counts under a kana type",
         [&] {
             auto g = CVzKeypad::MakeSkeleton(Kind::Numeric, &doc);
             g->ExType = QStringLiteral("KANAKEY");
             CVzKeypad::Build(*g, CVzKeypad::Defaults(Kind::Numeric, &doc));
             // The type is set again after Build, so the group ends with a kana type over numeric
             // member counts.
             g->ExType = QStringLiteral("KANAKEY");
             g->MoveSet(40, 50);
             return g;
         }},
        {"member groups holding boxes",
         [&] {
             auto g = keypadGroup("TENKEY");
             auto inner = std::make_unique<CVzGroup>();
             inner->add(rect(40, 50));
             g->add(std::move(inner));
             g->add(rect(60, 70));
             return g;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = c.make();
        // The position is remembered so the check after the rebuild can confirm Build kept the
        // group where it was.
        const double L = g->left(), T = g->top();
        EXPECT_FALSE(CVzKeypad::IsWellFormed(*g));
        EXPECT_TRUE(CVzKeypad::NeedsWarning(*g));
        Kind kind;
        // The kind comes from the type name, whatever the members hold.
        ASSERT_TRUE(CVzKeypad::KindOf(g->ExType, kind));
        auto s = CVzKeypad::ReadSettings(*g);
        EXPECT_EQ(s.kind, kind);
        // No well-formed first key means no destination to read.
        EXPECT_EQ(s.destIndex, -1);
        s.destIndex = 2;
        s.buttonWidth = 40;  // what the keys held may not fit seven columns
        CVzKeypad::Build(*g, s);
        EXPECT_TRUE(CVzKeypad::IsWellFormed(*g));
        EXPECT_FALSE(CVzKeypad::NeedsWarning(*g));
        EXPECT_EQ(g->left(), L);
        EXPECT_EQ(g->top(), T);
        EXPECT_TRUE(CVzKeypad::ReadSettings(*g) == Held(s));
    }
    // Keys without actions read back as "no destination" and keep the rest.
    auto pad = Built(Defaults(Kind::Kana));
    // Clears the press lists of the character keys only. The mode and destination fall back, while
    // button size still reads from the keys.
    for (int i = 1; i <= 30; ++i) Key(*pad, 1, i)->PressMA.Claer();
    const auto s = CVzKeypad::ReadSettings(*pad);
    EXPECT_FALSE(s.secondMode);
    EXPECT_EQ(s.destIndex, -1);
    EXPECT_EQ(s.buttonWidth, 42);
}

// A keypad group of a file with nothing but its type loads, and its type stays.
TEST_F(Keypad, AnEmptyKeypadRecordLoads) {
    // A keypad group record holding only its type, the move lock and the end marker.
    const QByteArray file = evztest::crlf({"EXTYPE", "ALPHAKEY", "MOVELOCK", "False", "GROUP_END"});
    CVzGroup g;
    g.setParent(&doc);
    EvzReader r(file);
    g.Loadevz(r);
    EXPECT_TRUE(g.IsKeypad());
    EXPECT_EQ(g.Count(), 0);
    const auto s = CVzKeypad::ReadSettings(g);
    EXPECT_EQ(s.kind, Kind::Alphabet);
    CVzKeypad::Build(g, s);
    EXPECT_TRUE(CVzKeypad::IsWellFormed(g));
    // Drawing the rebuilt pad must not fail; the test asserts nothing about the image.
    QImage img = rt::blank(320, 240);
    QPainter p(&img);
    g.ReDraw(p);
}

// The mark goes over the keypad's corner after the keys, only while the first key
// writes nowhere.
TEST_F(Keypad, WarningMarkWhileTheFirstKeyHasNoDestination) {
    // Renders f onto a blank 320 × 240 image and ends the painter before the image is returned.
    auto draw = [](const std::function<void(QPainter&)>& f) {
        QImage img = rt::blank(320, 240);
        QPainter p(&img);
        f(p);
        p.end();
        return img;
    };
    auto s = Defaults(Kind::Numeric);
    auto pad = Built(s);
    pad->MoveSet(20, 30);
    // Draws only the keys, leaving out the group's own mark, as the reference with no warning.
    auto membersOnly = [&](QPainter& p) {
        for (const auto& m : pad->GetCol()) m->ReDraw(p);
    };
    const QImage keys = draw(membersOnly);
    const QImage warned = draw([&](QPainter& p) {
        membersOnly(p);
        DrawSub::DrawWarningMark(p, 20, 30);
    });
    // The mark changes at least one dot, so the equalities below can tell the two images apart.
    ASSERT_GT(rt::differing(keys, warned), 0);

    // The defaults have no destination, so the pad draws exactly the keys plus the mark at its
    // corner.
    EXPECT_EQ(rt::differing(draw([&](QPainter& p) { pad->ReDraw(p); }), warned), 0);
    s.destIndex = 0;  // MS000 is a destination
    // Index 0 counts as a destination, so the mark goes away.
    CVzKeypad::Build(*pad, s);
    EXPECT_EQ(rt::differing(draw([&](QPainter& p) { pad->ReDraw(p); }), keys), 0);
    // An indirect destination names its index memory only.
    s.destIndex = -1;
    s.isRef = true;
    s.refIndex = 4;
    CVzKeypad::Build(*pad, s);
    EXPECT_EQ(rt::differing(draw([&](QPainter& p) { pad->ReDraw(p); }), keys), 0);
    // A plain group with the same members shows no mark.
    pad->ExType.clear();
    s.refIndex = -1;
    s.isRef = false;
    CVzKeypad::Build(*pad, s);
    pad->ExType.clear();
    EXPECT_EQ(rt::differing(draw([&](QPainter& p) { pad->ReDraw(p); }), keys), 0);
}

} // namespace
