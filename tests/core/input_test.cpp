// The per-frame pointer state, driven through the platform's event entry points as the window
// and the scripts drive it, on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "core/core.h"
#include "core/input.h"
#include "platform/plat_input.h"
#include "platform/plat_time.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatTime_SetVirtual(true);
        PlatTime_Advance(1000000);          // the clock is well past 0
        for (int b = 1; b <= 3; ++b)
            PlatInput_OnMouseButton(b, false);
        PlatInput_OnMouseMove(0, 0);        // where the reset state has the pointer
        PlatInput_BeginFrame();
        Input_ResetAll();
        Frame_ms = 16.0f;
        Frame_Counter = 1;                  // not a multiple of 16: the movement sum is kept
    }
    void TearDown() override
    {
        for (int b = 1; b <= 3; ++b)
            PlatInput_OnMouseButton(b, false);
        PlatInput_BeginFrame();
        Input_ResetAll();
    }
    // One frame: the state is read, then the platform starts the next frame's latches. A button
    // held when a frame starts counts as down for that frame, so a release shows one frame later.
    void Frame() { Input_Update(); PlatInput_BeginFrame(); }
    void Release(int button) { PlatInput_OnMouseButton(button, false); Frame(); }
    void AdvanceMs(int ms) { PlatTime_Advance((uint64_t)ms * 1000); }
};

TEST_F(InputTest, PressAndReleaseInsideOneFrameStillGiveBothEdges)
{
    PlatInput_OnMouseButton(1, true);
    PlatInput_OnMouseButton(1, false);
    Frame();
    EXPECT_EQ(mouse_left_pushed, 1);
    EXPECT_EQ(Mouse_L_released, 0);
    Frame();
    EXPECT_EQ(mouse_left_pushed, 0);
    EXPECT_EQ(Mouse_L_released, 1);
    Frame();
    EXPECT_EQ(Mouse_L_released, 0);
}

TEST_F(InputTest, DragStartsAfterMoreThanFourPixelsSinceThePress)
{
    struct Case { std::vector<int> steps; bool drags; };   // x of the pointer, frame by frame
    const Case cases[] = {
        { { 4 }, false },
        { { 5 }, true },
        { { 2, 4, 3 }, true },              // 2 + 2 + 1: the sum since the press counts
        { { 2, 0 }, false },                // there and back: 4 pixels in all
    };
    for (const Case& c : cases) {
        SetUp();
        PlatInput_OnMouseButton(1, true);
        Frame();
        ASSERT_EQ(mouse_dragging, -1);
        for (int x : c.steps) {
            PlatInput_OnMouseMove(x, 0);
            Frame();
        }
        if (c.drags)
            EXPECT_GE(mouse_dragging, 1) << c.steps.size();
        else
            EXPECT_EQ(mouse_dragging, -1) << c.steps.size();
        Release(1);
        Frame();
        EXPECT_EQ(mouse_dragging, 0);
        TearDown();
    }
}

TEST_F(InputTest, DoubleClickNeedsLessThan300MsBetweenReleases)
{
    struct Case { int gap_ms; int double_click; };
    for (const Case c : { Case{ 299, 1 }, Case{ 300, 0 } }) {
        SetUp();
        PlatInput_OnMouseButton(1, true);
        Frame();
        Release(1);
        Frame();                            // first release
        EXPECT_EQ(Mouse_L_released, 1);
        EXPECT_EQ(Mouse_L_DoubleClick, 0);
        AdvanceMs(c.gap_ms / 2);
        PlatInput_OnMouseButton(1, true);
        Frame();
        Release(1);
        AdvanceMs(c.gap_ms - c.gap_ms / 2);
        Frame();
        EXPECT_EQ(Mouse_L_DoubleClick, c.double_click) << c.gap_ms;
        Frame();                            // the flag keeps its value until the next release
        EXPECT_EQ(Mouse_L_DoubleClick, c.double_click);
        TearDown();
    }
}

TEST_F(InputTest, ShortRightClick)
{
    struct Case { int held_ms; int moved; int before; int after; };
    const Case cases[] = {
        { 250, 3, 0, 1 },                   // quick and still: a short click
        { 300, 3, 1, 0 },                   // too long: cleared
        { 250, 6, 0, 0 },                   // moved too much: keeps its value
        { 250, 6, 1, 1 },
    };
    for (const Case& c : cases) {
        SetUp();
        Mouse_R_ShortClick = c.before;
        PlatInput_OnMouseButton(2, true);
        Frame();
        EXPECT_EQ(mouse_right_pushed, 1);
        PlatInput_OnMouseMove(c.moved, 0);
        AdvanceMs(c.held_ms);
        Release(2);
        Frame();
        EXPECT_EQ(Mouse_R_released, 1);
        EXPECT_EQ(Mouse_R_ShortClick, c.after) << c.held_ms << " ms, " << c.moved << " px";
        TearDown();
    }
}

TEST_F(InputTest, WheelReplacesTheMovementAndGoesSidewaysWithTheMiddleButton)
{
    PlatInput_OnMouseMove(3, 7);
    PlatInput_OnWheel(-2);
    Frame();
    EXPECT_EQ(Mouse_Wheel_Delta, -2);
    EXPECT_EQ(moved_X, 3);
    EXPECT_EQ(moved_Y, -8);

    PlatInput_OnMouseButton(3, true);
    Frame();
    EXPECT_EQ(Mouse_M_pushed, 1);
    PlatInput_OnMouseMove(10, 20);
    PlatInput_OnWheel(1);
    Frame();
    EXPECT_EQ(moved_X, 4);
    EXPECT_EQ(moved_Y, 13);
    Frame();
    EXPECT_EQ(Mouse_Wheel_Delta, 0);
}

TEST_F(InputTest, ResetClicksWhileHeldGivesAFreshPress)
{
    PlatInput_OnMouseButton(1, true);
    Frame();
    Frame();
    EXPECT_EQ(mouse_left_pushed, 0);
    Input_ResetClicks();
    EXPECT_EQ(mouse_L_state, 0);
    Frame();
    EXPECT_EQ(mouse_left_pushed, 1);
}

TEST_F(InputTest, IdleAndHoldTimersCountWholePeriods)
{
    // 16 ms frames: the idle period (300) completes on the 19th still frame, the hold period
    // (350) on the 22nd held frame
    for (int i = 1; i <= 18; ++i)
        Frame();
    EXPECT_EQ(Mouse_Idle_Count, 0);
    Frame();
    EXPECT_EQ(Mouse_Idle_Count, 1);
    EXPECT_EQ(Mouse_Idle_Ms, 0);

    PlatInput_OnMouseButton(1, true);
    for (int i = 1; i <= 21; ++i)
        Frame();
    EXPECT_EQ(Mouse_L_Hold_Count, 0);
    Frame();
    EXPECT_EQ(Mouse_L_Hold_Count, 1);
    Release(1);
    Frame();
    EXPECT_EQ(Mouse_L_Hold_Count, 0);
    EXPECT_EQ(Mouse_L_Hold_Ms, 0);

    PlatInput_OnMouseMove(40, 0);
    Frame();
    EXPECT_EQ(Mouse_Idle_Count, 0);
}

} // namespace
