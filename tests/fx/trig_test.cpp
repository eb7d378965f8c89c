// tests/fx/trig_test.cpp — the whole-degree tables and the one way every angle reaches them.
#include "fx/fx.h"

#include <gtest/gtest.h>

namespace {

// Checks that the sine and cosine tables can be read from 0 through 360, and that Trig_Index
// brings other angles into that range, which Trig_Sin and Trig_Cos rely on.
TEST(Trig, TablesCoverZeroTo360Inclusive)
{
    Trig_InitTables();
    EXPECT_NEAR(Sin_Table[360], 0.0f, 1e-6);
    EXPECT_NEAR(Cos_Table[360], 1.0f, 1e-6);
    EXPECT_NEAR(Sin_Table[90], 1.0f, 1e-6);
    EXPECT_NEAR(Cos_Table[180], -1.0f, 1e-6);
    EXPECT_NEAR(Sin_Table[270], -1.0f, 1e-6);
}

TEST(Trig, EveryAngleIsBroughtIntoTheTables)
{
    struct Case { int in, want; };
    // In -725 % 360 the remainder is -5, and adding 360 gives 355. A remainder of 0 stays 0, while
    // 360 itself is kept.
    const Case cases[] = {
        {0, 0}, {45, 45}, {359, 359}, {360, 360},          // in range: read as they are
        {361, 1}, {728, 8}, {720, 0}, {-1, 359}, {-90, 270}, {-360, 0}, {-725, 355},
        {2147483647, 2147483647 % 360}, {-2147483647 - 1, 360 + (-2147483647 - 1) % 360},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trig_Index(c.in), c.want) << c.in;
        EXPECT_GE(Trig_Index(c.in), 0);
        EXPECT_LE(Trig_Index(c.in), 360);
    }
    Trig_InitTables();
    EXPECT_FLOAT_EQ(Trig_Sin(-90), -1.0f);
    EXPECT_FLOAT_EQ(Trig_Cos(720 + 180), -1.0f);
}

} // namespace
