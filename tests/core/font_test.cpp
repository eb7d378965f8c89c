// The font table and the text helpers: word wrap, stepping a font down its family to fit a width
// or a wrapped height, the shadow box, clock texts and animation frames. Text is measured with a
// fixed-metric stand-in (8 pixels a character, 16 a line) so layouts are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/headless_pack.h"
#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat.h"

namespace {

constexpr int CHAR_W = 8, LINE_H = 16;

int Chars(const std::string& s)
{
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;     // one per UTF-8 character
    return n;
}

class Text : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("GLINTROW_HEADLESS", "1", 1);
        PlatSys_Init();
        testing::internal::CaptureStderr();    // the font files may be absent from this program
        Fonts_Load();
        testing::internal::GetCapturedStderr();
    }
    void SetUp() override
    {
        Txt_WidthHook = [](const std::string& s, int) { return CHAR_W * Chars(s); };
        Txt_HeightHook = [](int) { return LINE_H; };
    }
    void TearDown() override
    {
        Txt_WidthHook = nullptr;
        Txt_HeightHook = nullptr;
    }
};

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    int height, max_width;
};

const WrapCase WRAP_CASES[] = {
    {"Empty", "", 100, 0, 0},
    {"OneCharacter", "a", 100, 16, 8},
    {"TrailingSpaceStaysOnTheFirstLine", "ab cd", 32, 32, 24},          // "ab " / "cd"
    {"LongWordBreaksAtTheOverflow", "abcdef", 32, 32, 32},             // "abcd" / "ef"
    {"OverflowOnASpaceKeepsIt", "abc def", 32, 32, 32},                // "abc " / "def"
    {"CrLfBreaksShortLines", "a\r\nb", 100, 32, 8},
    {"LoneLfIsACharacter", "a\nb", 100, 16, 24},
    {"FinalCrLfCountsAnEmptyLine", "ab\r\n", 100, 32, 16},
    {"CrAloneKeepsTheNextCharacter", "a\rb", 100, 32, 8},
    {"CrAtTheVeryEnd", "ab\r", 100, 32, 16},
    {"WordsMoveWhole", "one two three", 72, 32, 64},                   // "one two " / "three"
    {"ZeroWidthStillEnds", "abc", 0, 64, 8},                           // a, b, c and the empty rest
    {"Utf8CharacterIsNotSplit", "\xC3\xA9t\xC3\xA9", 16, 32, 16},       // "ét" / "é"
};

class TextWrap : public Text, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrap, HeightAndWidestLine)
{
    const WrapCase& c = GetParam();
    TxtWrap_MaxWidth = 999;
    const int h = Txt_DrawWrapped(c.text, 10, 20, c.width, 1, 0);
    EXPECT_EQ(h, c.height);
    EXPECT_EQ(TxtWrap_Height, c.height);
    EXPECT_EQ(TxtWrap_MaxWidth, c.max_width);
}

INSTANTIATE_TEST_SUITE_P(Table, TextWrap, ::testing::ValuesIn(WRAP_CASES),
                         [](const ::testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.name); });

TEST_F(Text, TableFamiliesAndSizes)
{
    const int sizes[FONT_COUNT] = {8,  9,  10, 12, 14, 16, 18, 20, 22, 23, 24, 26, 28, 30, 32, 36, 40,
                                   8,  9,  9,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 28, 32,
                                   36, 48, 20, 22, 24, 26, 28, 32, 34, 48};
    for (int i = 0; i < FONT_COUNT; ++i) {
        EXPECT_EQ(Fonts[i].size, sizes[i]) << i;
        EXPECT_EQ(Fonts[i].typename_, i <= 16 ? 0 : i <= 35 ? 1 : 3) << i;
    }
}

TEST_F(Text, FitWidthStepsDownTheFamily)
{
    std::vector<int> tried;
    Txt_WidthHook = [&](const std::string& s, int size) {
        tried.push_back(Font_Current);
        return size * Chars(s);
    };
    // nothing fits: 25 (14) steps to 24, 23, 22, 21, the lowest of the three size-9 fonts, then 8
    EXPECT_EQ(Font_FitWidth("abc", 25, 1), 17);
    EXPECT_EQ(tried, (std::vector<int>{25, 24, 23, 22, 21, 18, 17}));
    EXPECT_EQ(Font_Current, 17);
    tried.clear();
    // 12 * 3 = 36 fits a width of 36: index 23 (size 12) from 31 (size 24)
    EXPECT_EQ(Font_FitWidth("abc", 31, 36), 23);
    EXPECT_EQ(tried.back(), 23);
    // a text that already fits keeps its font
    EXPECT_EQ(Font_FitWidth("abc", 5, 1000), 5);
    // the third family stops at its own smallest font, never at another family's
    EXPECT_EQ(Font_FitWidth("abc", 43, 0), 36);
    EXPECT_EQ(Font_FitWidth("abc", 0, 0), 0);
}

TEST_F(Text, FitWrappedHeight)
{
    Txt_WidthHook = [](const std::string& s, int size) { return size * Chars(s); };
    Txt_HeightHook = [](int size) { return size + 4; };
    Font_Select(3);
    EXPECT_EQ(Font_FitWrapped("", 16, 100, 10), 0);
    EXPECT_EQ(Font_Current, 3);                  // an empty text selects nothing
    // "aaaa aaaa" at width 100: size 40 -> 9 lines of 44; size 20 -> "aaaa " / "aaaa" = 2 x 24
    const int idx = Font_FitWrapped("aaaa aaaa", 16, 100, 48);
    EXPECT_EQ(Fonts[idx].size, 20);
    EXPECT_EQ(Font_Current, idx);
    EXPECT_LE(Txt_DrawWrapped("aaaa aaaa", 0, 0, 100, 1, 0), 48);
    // never fits: the family's smallest, without looping
    EXPECT_EQ(Font_FitWrapped("aaaa aaaa", 16, 100, 1), 0);
}

TEST(TextHelpers, TimeFormat)
{
    const std::pair<int, const char*> rows[] = {
        {0, "00:00"}, {59, "00:59"}, {600, "10:00"}, {3599, "59:59"}, {3600, "1:00:00"},
        {3725, "1:02:05"}, {36000, "10:00:00"}, {-5, "00:00"}};
    for (auto& [s, text] : rows) EXPECT_EQ(Time_Format(s), text) << s;
}

TEST(TextHelpers, AnimAdvance)
{
    const float saved_ms = Frame_ms, saved_dt = Frame_dt_s;
    Frame_ms = 16;
    Frame_dt_s = 0.016f;
    EXPECT_FLOAT_EQ(Anim_Advance(1.0f, 32, 25, 1), 1.4f);          // 25 frames a second
    EXPECT_NEAR(Anim_Advance(31.9f, 32, 25, 1), 0.3f, 1e-4);      // wraps at the count
    EXPECT_FLOAT_EQ(Anim_Advance(0.0f, 4, 1, 0), 0.0f);            // 16 ms at 1 a ms: 16 = 4 x 4
    EXPECT_FLOAT_EQ(Anim_Advance(0.0f, 5, 1, 0), 1.0f);
    Frame_dt_s = 1000.0f;                                          // a huge step still wraps
    EXPECT_NEAR(Anim_Advance(0.0f, 7, 1000, 1), std::fmod(1e6f, 7.0f), 1e-3);
    EXPECT_EQ(Anim_Advance(3.0f, 0, 25, 1), 0.0f);                 // no frames: no endless loop
    Frame_dt_s = 0.016f;
    const float back = Anim_Advance(0.1f, 10, -25, 1);             // backwards stays in range
    EXPECT_GE(back, 0.0f);
    EXPECT_LT(back, 10.0f);
    Frame_ms = saved_ms;
    Frame_dt_s = saved_dt;
}

class ShadowBox : public Text {
protected:
    void SetUp() override
    {
        Text::SetUp();
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 400, 400, false));
        PlatDraw_ResetState();
        PlatDraw_SetClsColor(0, 0, 0);
        PlatDraw_Cls();
        PlatDraw_SetColor(255, 255, 255);
    }
    int Lum(int x, int y)
    {
        PlatPixmap pm;
        PlatDraw_Flip(false);
        PlatDraw_ReadScreen(pm);
        return int(pm.Get(x, y) & 0xFF);
    }
};

TEST_F(ShadowBox, ZeroHeightIsASquare)
{
    Gfx_DrawShadowBox(200, 200, 100, 0, 0.1f);
    PlatPixmap pm;
    PlatDraw_Flip(false);
    PlatDraw_ReadScreen(pm);
    const int centre = pm.Get(200, 200) & 0xFF;
    EXPECT_GT(centre, 100);                                     // ten layers over the box
    EXPECT_EQ(pm.Get(200, 200 - 70) & 0xFF, pm.Get(200 + 70, 200) & 0xFF);   // as far up as right
    EXPECT_GT(pm.Get(200, 200 - 70) & 0xFF, 0u);                // the spread reaches past the box
    EXPECT_EQ(pm.Get(200, 200 - 90) & 0xFF, 0u);
}

TEST_F(ShadowBox, ZeroWidthDrawsNothing)
{
    Gfx_DrawShadowBox(200, 200, 0, 50, 0.5f);
    Gfx_DrawShadowBox(200, 200, -10, 50, 0.5f);
    EXPECT_EQ(Lum(200, 200), 0);
}

} // namespace

namespace {

// All 44 fonts of the table drawn from the program's own font files, saved for review as
// /tmp/glintrow_fonts.png; every font must draw something and grow with its size.
TEST(FontSheet, AllFortyFourFontsDraw)
{
    Test_HeadlessWithPack();
    Fonts_Load();
    ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 1680, 1050, false));
    PlatDraw_ResetState();
    PlatDraw_SetClsColor(16, 34, 68);
    PlatDraw_Cls();
    int x = 20, y = 12;
    std::vector<std::pair<int, int>> rows;            // font index, top of its line
    for (int i = 0; i < FONT_COUNT; ++i) {
        ASSERT_NE(Fonts[i].img, nullptr) << "font " << i << " did not load";
        if (i == 17) {                                   // the second family: right half
            x = 860;
            y = 12;
        } else if (i == 36) {                            // the third: under the first
            x = 20;
            y += 24;
        }
        Font_Select(i);
        const std::string line = std::to_string(i) + " (" + std::to_string(Fonts[i].size) + ")  Frosty gems 0123";
        PlatDraw_SetColor(i % 2 ? 200 : 255, i % 2 ? 230 : 255, 255);
        PlatDraw_Text(float(x), float(y), line);
        rows.push_back({i, y});
        y += PlatDraw_TextHeight() + 4;
        EXPECT_LE(y, 1050) << "the sheet overflows at font " << i;
    }
    PlatDraw_Flip(false);
    PlatPixmap pm;
    ASSERT_TRUE(PlatDraw_ReadScreen(pm));
    EXPECT_TRUE(PlatDraw_SavePNG(pm, "/tmp/glintrow_fonts.png"));
    const uint32_t bg = pm.Get(1670, 1040);
    for (auto [index, top] : rows) {
        Font_Select(index);
        const int h = PlatDraw_TextHeight();
        const int left = index >= 17 && index < 36 ? 860 : 20;
        int ink = 0;
        for (int yy = top; yy < top + h; ++yy)
            for (int xx = left; xx < left + 800; ++xx) ink += pm.Get(xx, yy) != bg;
        EXPECT_GT(ink, 40) << "font " << index << " drew nothing";
    }
    // a bigger size of a family measures wider
    Font_Select(0);
    const int small = PlatDraw_TextWidth("Frostdale");
    Font_Select(16);
    EXPECT_GT(PlatDraw_TextWidth("Frostdale"), small * 3);
    PlatDraw_SetColor(255, 255, 255);
}

} // namespace
