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
    // Blanks and a sign may come first, then $ selects hex and % binary: $1F is 1 * 16 + 15 = 31.
    // Reading stops at the first character that is no digit of the base, so %102 gives binary 10,
    // which is 2. Values beyond the int range stop at its ends.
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
    // A float far above the int range yields INT_MAX - 1, not INT_MAX.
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
    // In the first half the time is doubled, cubed and halved: 0.25 gives 0.5, then 0.125, then
    // 0.0625 of the span 20, so the result is 11.25.
    EXPECT_FLOAT_EQ(Ease_Pow(10, 30, 0.25f, 3, 1), 10 + 20 * (0.125f / 2));
    // With a last argument of 0 the plain cube covers the whole span: 8 * 0.125 = 1.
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
    // For (17, 27) the nearest covered point is (14, 23), 3 and 4 away, hence 5.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Geo_DistPointRect(c.px, c.py, 10, 20, 5, 4), c.dist) << c.px << "," << c.py;
}

TEST(GeoLineIntersect, CrossingVerticalAndParallelLines)
{
    double x = -1, y = -1;
    ASSERT_TRUE(Geo_LineIntersect(0, 0, 4, 4, 0, 4, 4, 0, &x, &y));
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 2);
    // Here y = 1 + 3 * 0.5 = 2.5. The crossing lies beyond the second pair's end at x = 2, so the
    // points define endless lines, not segments.
    ASSERT_TRUE(Geo_LineIntersect(3, -5, 3, 9, 0, 1, 2, 2, &x, &y));   // the first one vertical
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 2.5);
    ASSERT_TRUE(Geo_LineIntersect(0, 1, 2, 2, 3, -5, 3, 9, &x, &y));   // the second one vertical
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 2.5);
    // Marker values show that a failed call leaves both outputs untouched.
    x = y = 77;
    EXPECT_FALSE(Geo_LineIntersect(0, 0, 1, 1, 0, 1, 1, 2, &x, &y));   // parallel
    EXPECT_FALSE(Geo_LineIntersect(1, 0, 1, 5, 2, 0, 2, 5, &x, &y));   // both vertical
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 77);
}

} // namespace
