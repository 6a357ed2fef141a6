#include "core/CVzColor.h"
#include "core/VzGlobals.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

class ColorTest : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
    static CVzColor make(qint32 c) {
        CVzColor col;
        col.setRGBColor(c);
        return col;
    }
};

TEST_F(ColorTest, ScreenValueIsReducedToTheModelsPalette) {
    struct Case { short model; bool mono4; qint32 in; qint32 out; } cases[] = {
        {4, false, rgb(200, 100, 50), rgb(216, 108, 0)},
        {1, false, rgb(200, 100, 50), rgb(216, 108, 0)},
        {0, false, rgb(200, 100, 50), rgb(255, 85, 0)},
        {5, false, rgb(200, 100, 50), rgb(119, 119, 119)},
        {5, true, rgb(200, 100, 50), rgb(80, 80, 80)},
        {5, true, rgb(240, 240, 240), rgb(240, 240, 240)},  // four-level greys are their own screen value
        {5, false, rgb(252, 252, 255), rgb(255, 255, 255)},  // level 15 (Y 252) shows as white
        {5, false, rgb(240, 240, 240), rgb(255, 255, 255)},
        {4, false, rgb(255, 255, 255), rgb(252, 252, 255)},
        {4, false, -1, -1},
    };
    for (const auto& c : cases) {
        CurrentKsvType = c.model;
        Mono4Mode = c.mono4;
        EXPECT_EQ(make(c.in).RGBColor(), c.out) << "model " << c.model << " in " << c.in;
    }
}

TEST_F(ColorTest, TerminalCodeTexts) {
    CurrentKsvType = 4;
    EXPECT_EQ(make(rgb(255, 255, 255)).GetVz256Color(), "ff");
    EXPECT_EQ(make(-1).GetVz256Color(), "P");
    EXPECT_EQ(make(rgb(200, 100, 50)).GetVz256Color(), "cc");  // 32*6 + 4*3 + 0
    EXPECT_EQ(make(rgb(255, 255, 255)).GetVzC256Color(), "0xff");
    EXPECT_EQ(make(-1).GetVzC256Color(), "VZCOLOR_TARNSPARENT");
    EXPECT_EQ(make(rgb(255, 0, 128)).GetVz64Color(), "32");    // 16*3 + 0 + 2
    EXPECT_EQ(make(-1).GetVz64Color(), "P");
    EXPECT_EQ(make(rgb(255, 255, 255)).VzColor(), ",3,3,3,0");
    CVzColor transparentBlack;
    transparentBlack.setRGBColor(-1);
    EXPECT_EQ(transparentBlack.VzColor(), ",0,0,0,1");
    // Bitmap colour takes the stored levels unreduced and keeps only the last two digits.
    EXPECT_EQ(make(rgb(1, 2, 3)).GetVzBitmapColor(), "1b");
    EXPECT_EQ(make(rgb(255, 255, 255)).GetVzBitmapColor(), "eb");  // 0x14EB -> "eb"

    CurrentKsvType = 5;
    Mono4Mode = false;
    EXPECT_EQ(make(rgb(255, 255, 255)).GetVz256Color(), "0f");
    EXPECT_EQ(make(-1).GetVz256Color(), "P");
    EXPECT_EQ(make(rgb(255, 255, 255)).GetVzC256Color(), "0xff");  // C code ignores the model
    EXPECT_EQ(make(rgb(200, 100, 50)).GetVzM16Color(), "8");         // round(124 / 16)
    Mono4Mode = true;
    EXPECT_EQ(make(rgb(240, 240, 240)).GetVz256Color(), "0f");       // 240 stays 240 -> 15
    EXPECT_EQ(make(rgb(100, 100, 100)).GetVz256Color(), "05");       // 80 -> 5
}

TEST_F(ColorTest, BlueTintRoundTrips) {
    CurrentKsvType = 5;
    Mono4Mode = false;
    BlueMode = true;
    // A tinted grey is stored as the grey itself, not as the levels the inverse formula
    // gives (119, 119, 118), and reads back as the same tint.
    CVzColor c = make(rgb(119, 101, 159));
    EXPECT_EQ(c.red(), 119);
    EXPECT_EQ(c.green(), 119);
    EXPECT_EQ(c.blue(), 119);
    EXPECT_EQ(c.RGBColor(), rgb(119, 101, 159));
    const qint32 tint17 = CVzColor::MonoToBule(rgb(17, 17, 17));
    EXPECT_EQ(make(tint17).RGBColor(), tint17);
    // A colour that is not a tinted grey is undone by formula.
    CVzColor other = make(rgb(100, 100, 200));
    EXPECT_EQ(other.green(), 118);
    EXPECT_EQ(other.blue(), 215);
    EXPECT_EQ(CVzColor::MonoToBule(0), rgb(0, 0, 109));
    EXPECT_EQ(CVzColor::MonoToBule(rgb(255, 255, 255)), rgb(255, 217, 217));
    EXPECT_EQ(CVzColor::BuleToMono(rgb(255, 217, 217)), rgb(255, 255, 255));
    // Not a tinted colour: tinted first, then undone.
    EXPECT_EQ(CVzColor::BuleToMono(rgb(10, 10, 10)), rgb(10, 9, 10));  // rounding loses a level
}

// Saving writes the screen value and loading reads it back: the screen value of every
// model and mode must be a fixed point, with the same terminal code as the first colour.
TEST_F(ColorTest, ScreenValueIsAFixedPointOfEveryModelAndMode) {
    std::vector<qint32> inputs;
    for (int v = 0; v < 256; ++v) inputs.push_back(rgb(v, v, v));
    quint32 seed = 12345;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1664525u + 1013904223u;
        inputs.push_back(static_cast<qint32>(seed >> 8));
    }
    for (short model = 0; model <= 5; ++model)
        for (bool mono4 : {false, true})
            for (bool blue : {false, true}) {
                CurrentKsvType = model;
                Mono4Mode = mono4;
                BlueMode = blue;
                for (qint32 in : inputs) {
                    const CVzColor first = make(in);
                    const qint32 shown = first.RGBColor();
                    const CVzColor again = make(shown);
                    ASSERT_EQ(again.RGBColor(), shown) << "model " << model << " mono4 " << mono4 << " blue " << blue
                                                       << " in " << in;
                    // The script's colour text (KSV730: levels; the others: the code).
                    auto code = [model](const CVzColor& c) { return model == 0 ? c.VzColor() : c.GetVz256Color(); };
                    ASSERT_EQ(code(again), code(first)) << "model " << model << " mono4 " << mono4 << " in " << in;
                }
            }
}

TEST_F(ColorTest, LevelsAndTransparency) {
    CVzColor c;
    EXPECT_EQ(c.RGBColor(), 0);  // new colours are black
    c.SetVzColor(3, 3, 3);
    EXPECT_EQ(c.RGBColor(), rgb(252, 252, 255));  // white reduced to the 256-colour palette
    CurrentKsvType = 0;
    EXPECT_EQ(c.RGBColor(), rgb(255, 255, 255));
    c.SetVzColor(1, 1, 1);
    EXPECT_EQ(c.RGBColor(), rgb(85, 85, 85));
    c.setRGBColor(-1);
    EXPECT_TRUE(c.isTransparent());
    c.SetVzColor(2, 2, 2);  // leaves the flag
    EXPECT_EQ(c.RGBColor(), -1);
    // A level the composition refuses (negative after the blue-mode inverse) gives black.
    CurrentKsvType = 5;
    BlueMode = true;
    Mono4Mode = false;
    CVzColor odd;
    odd.setRGBColor(rgb(0, 0, 0));  // blue level becomes -256
    BlueMode = false;
    EXPECT_EQ(odd.RGBColor(), 0);
}

} // namespace
