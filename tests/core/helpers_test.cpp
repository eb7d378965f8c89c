// The small shared helpers: the text-to-integer reader, rounding, geometry, easing, the timed scroll.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "board/board.h"
#include "core/core.h"
#include "platform/plat_time.h"

namespace {

TEST(StrToInt, ReadsAsEveryKeyValueReaderDoes)
{
    struct Case { const char* text; int value; };
    const Case cases[] = {
        { "42", 42 }, { "  -17", -17 }, { "+8", 8 }, { "\t12abc", 12 }, { "3.9", 3 },
        { "$1F", 31 }, { "$ff", 255 }, { "-$10", -16 }, { "%101", 5 }, { "%102", 2 },
        { "", 0 }, { "abc", 0 }, { "-", 0 }, { "$", 0 }, { "$g", 0 }, { "1 2", 1 },
        { "99999999999999999999", INT_MAX }, { "-99999999999999999999", INT_MIN },
        { "$FFFFFFFFFFFF", INT_MAX },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str_ToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(MathRoundNearest, HalvesGoAwayFromZero)
{
    struct Case { float x; int value; };
    const Case cases[] = {
        { 2.5f, 3 }, { -2.5f, -3 }, { 0.49f, 0 }, { -0.5f, -1 }, { 0.0f, 0 }, { 1.51f, 2 },
        { -1.49f, -1 }, { 1e20f, INT_MAX - 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math_RoundNearest(c.x), c.value) << c.x;
}

TEST(EasePow, EndsAndMidpoint)
{
    EXPECT_FLOAT_EQ(Ease_Pow(10, 30, 0.0f, 3, 1), 10);
    EXPECT_FLOAT_EQ(Ease_Pow(10, 30, 1.0f, 3, 1), 30);
    EXPECT_FLOAT_EQ(Ease_Pow(10, 30, 0.5f, 3, 1), 20);
    EXPECT_FLOAT_EQ(Ease_Pow(10, 30, 0.25f, 3, 1), 10 + 20 * (0.125f / 2));
    EXPECT_FLOAT_EQ(Ease_Pow(0, 8, 0.5f, 3, 0), 1);
}

TEST(GeoDistPointRect, DistanceToTheNearestIntegerPointOfTheRectangle)
{
    struct Case { int px, py; double dist; };
    // the rectangle at (10, 20) covering 5 x 4 integer points: x 10..14, y 20..23
    const Case cases[] = {
        { 12, 21, 0.0 }, { 14, 23, 0.0 }, { 15, 23, 1.0 }, { 10, 17, 3.0 }, { 17, 27, 5.0 },
        { 6, 20, 4.0 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Geo_DistPointRect(c.px, c.py, 10, 20, 5, 4), c.dist) << c.px << "," << c.py;
}

TEST(GeoLineIntersect, CrossingVerticalAndParallelLines)
{
    double x = -1, y = -1;
    ASSERT_TRUE(Geo_LineIntersect(0, 0, 4, 4, 0, 4, 4, 0, &x, &y));
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 2);
    ASSERT_TRUE(Geo_LineIntersect(3, -5, 3, 9, 0, 1, 2, 2, &x, &y));   // the first one vertical
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 2.5);
    ASSERT_TRUE(Geo_LineIntersect(0, 1, 2, 2, 3, -5, 3, 9, &x, &y));   // the second one vertical
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 2.5);
    x = y = 77;
    EXPECT_FALSE(Geo_LineIntersect(0, 0, 1, 1, 0, 1, 1, 2, &x, &y));   // parallel
    EXPECT_FALSE(Geo_LineIntersect(1, 0, 1, 5, 2, 0, 2, 5, &x, &y));   // both vertical
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 77);
}

class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatTime_SetVirtual(true);
        Scroll_Active = 0;
        Scroll_OwnsPause = 0;
        Game_paused = 0;
        Screen_X = Screen_Y = 0;
    }
    void TearDown() override { Game_paused = 0; Scroll_Active = 0; Screen_X = Screen_Y = 0; }
    void AdvanceMs(int ms) { PlatTime_Advance((uint64_t)ms * 1000); }
};

TEST_F(ScrollTest, GoesOutHoldsAndComesBack)
{
    Scroll_StartTo(0, 0, 400, -200, 1000, 200, 1100);
    EXPECT_EQ(Game_paused, 1);
    AdvanceMs(500);
    Scroll_UpdateTo();
    EXPECT_EQ(Screen_X, 200);               // the in-out curve passes the middle at half time
    EXPECT_EQ(Screen_Y, -100);
    AdvanceMs(600);                         // 1100: holding at the target
    Scroll_UpdateTo();
    EXPECT_EQ(Screen_X, 200);
    AdvanceMs(650);                         // 1750: half-way back
    Scroll_UpdateTo();
    EXPECT_EQ(Screen_X, 200);
    EXPECT_EQ(Scroll_Active, 1);
    AdvanceMs(600);                         // 2350: done, back at the start
    Scroll_UpdateTo();
    EXPECT_EQ(Screen_X, 0);
    EXPECT_EQ(Screen_Y, 0);
    EXPECT_EQ(Scroll_Active, 0);
    EXPECT_EQ(Game_paused, 0);
}

TEST_F(ScrollTest, BackMinusOneStaysAtTheTarget)
{
    Scroll_StartTo(10, 10, 90, 50, 1000, 0, -1);
    AdvanceMs(1000);
    Scroll_UpdateTo();
    EXPECT_EQ(Scroll_Active, 0);
    EXPECT_EQ(Screen_X, 90);
    EXPECT_EQ(Screen_Y, 50);
}

TEST_F(ScrollTest, LiftsOnlyAPauseItMade)
{
    Game_paused = 1;                        // a box stopped play before the scroll
    Scroll_StartTo(0, 0, 100, 0, 100, 0, -1);
    AdvanceMs(200);
    Scroll_UpdateTo();
    EXPECT_EQ(Scroll_Active, 0);
    EXPECT_EQ(Game_paused, 1);

    Game_paused = 0;                        // a scroll replacing a running one keeps its pause
    Scroll_StartTo(0, 0, 100, 0, 100, 0, -1);
    Scroll_StartTo(0, 0, 50, 0, 100, 0, -1);
    AdvanceMs(200);
    Scroll_UpdateTo();
    EXPECT_EQ(Game_paused, 0);
}

} // namespace
