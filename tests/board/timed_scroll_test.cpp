// The timed scroll of the board view: out to a point, a hold, and back, on the game's clock.
#include "board/board.h"
#include "board/board_play.h"
#include "core/core.h"
#include "platform/plat_time.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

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
