// The touch layer: finger records of the platform's touch hook drive the pointer and the left
// button through Input_Update, a quick tap is still a press and a release, the 0x9 -> 0x4 tap
// rule, two fingers, and records ignored while no window is hooked.
#include <gtest/gtest.h>

#include "core/gui.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "platform/plat_window.h"

namespace {

constexpr int DOWN = 0x2, MOVE = 0x1, UP = 0x4, RANGE = 0x8, PRIMARY = 0x10;

// One frame of the main loop as far as the pointer goes: the input state, then the dialogs' pass.
void Frame()
{
    Input_Update();
    Dlg_HandleUI();
}

class GuiTouch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 640, 480, false));
        Input_ResetAll();
        ASSERT_EQ(TMultiTouch::Init(1, 1, 0), 2);
        Touch_screen_ready = 1;             // no device headless: as a touch screen would say
        Frame();
    }
    void TearDown() override
    {
        TMultiTouch::Deinit();
        Input_ResetAll();
    }
};

} // namespace

TEST_F(GuiTouch, AFingerMovesThePointerAndHoldsTheLeftButton)
{
    PlatWindow_InjectTouch(200, 150, DOWN | RANGE | PRIMARY);
    Frame();
    EXPECT_EQ(Mouse_X, 200);
    EXPECT_EQ(Mouse_Y, 150);
    EXPECT_EQ(mouse_left_pushed, 1);
    EXPECT_EQ(mouse_L_state, 1);
    EXPECT_EQ(Touch_Flags, MOVE | RANGE | PRIMARY);   // a still finger counts as in contact

    PlatWindow_InjectTouch(230, 160, MOVE | RANGE | PRIMARY);
    Frame();
    EXPECT_EQ(Mouse_X, 230);
    EXPECT_EQ(moved_X, 30);
    EXPECT_EQ(mouse_left_pushed, 0);
    EXPECT_EQ(mouse_L_state, 1);

    Frame();                                // resting: still held
    EXPECT_EQ(mouse_L_state, 1);
    EXPECT_EQ(Mouse_L_released, 0);

    PlatWindow_InjectTouch(230, 160, UP);
    Frame();
    EXPECT_EQ(Mouse_L_released, 1);
    EXPECT_EQ(mouse_L_state, 0);
    EXPECT_EQ(Mouse_X, 230);
}

TEST_F(GuiTouch, ATapInsideOneFrameIsAPressThenARelease)
{
    PlatWindow_InjectTouch(300, 200, DOWN | RANGE | PRIMARY);
    PlatWindow_InjectTouch(300, 200, UP);
    Frame();
    EXPECT_EQ(mouse_left_pushed, 1);
    EXPECT_EQ(Mouse_X, 300);
    EXPECT_EQ(Mouse_Y, 200);
    Frame();
    EXPECT_EQ(Mouse_L_released, 1);
    EXPECT_EQ(mouse_L_state, 0);
    Frame();
    EXPECT_EQ(mouse_left_pushed, 0);
    EXPECT_EQ(Mouse_L_released, 0);
}

TEST_F(GuiTouch, TwoTapsInARowClickTwice)
{
    int presses = 0, releases = 0;
    for (int i = 0; i < 2; ++i) {
        PlatWindow_InjectTouch(100 + i, 100, DOWN | RANGE | PRIMARY);
        Frame();
        presses += mouse_left_pushed;
        PlatWindow_InjectTouch(100 + i, 100, UP);
        Frame();
        releases += Mouse_L_released;
    }
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);
}

TEST_F(GuiTouch, ALiftedMovingSecondFingerLeavesATapPendingAPrimaryOneDoesNot)
{
    struct Case { int moving_flags; int tap; };
    const Case cases[] = {
        { MOVE | RANGE, 1 },                // 0x9 -> 0x4
        { MOVE | RANGE | PRIMARY, 0 },      // 0x19 -> 0x4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moving_flags);
        Touch_TapPending = 0;
        PlatWindow_InjectTouch(50, 60, c.moving_flags);
        Frame();
        PlatWindow_InjectTouch(50, 60, UP);
        EXPECT_EQ(Previous_Touch_Flags, c.moving_flags);
        EXPECT_EQ(Touch_Flags, UP);
        EXPECT_EQ(Touch_TapPending, c.tap);
        Frame();
    }
}

TEST_F(GuiTouch, WithTwoFingersTheLastRecordWins)
{
    PlatWindow_InjectTouch(100, 100, DOWN | RANGE | PRIMARY);
    PlatWindow_InjectTouch(400, 300, DOWN | RANGE);
    Frame();
    EXPECT_EQ(Mouse_X, 400);
    EXPECT_EQ(Mouse_Y, 300);
    PlatWindow_InjectTouch(110, 100, MOVE | RANGE | PRIMARY);
    Frame();
    EXPECT_EQ(Mouse_X, 110);                // the pointer jumps between the fingers
    EXPECT_EQ(mouse_left_pushed, 0);
}

TEST_F(GuiTouch, RecordsAreIgnoredWhileNoWindowIsHooked)
{
    TMultiTouch::Deinit();
    PlatWindow_InjectTouch(222, 111, DOWN | RANGE | PRIMARY);
    EXPECT_EQ(Touch_Flags, 0);
    Frame();
    EXPECT_EQ(mouse_L_state, 0);

    PlatDraw_CloseScreen();
    EXPECT_EQ(TMultiTouch::Init(1, 1, 0), 0);    // no window to hook
    PlatWindow_InjectTouch(222, 111, DOWN | RANGE | PRIMARY);
    EXPECT_EQ(Touch_Flags, 0);
}

namespace {
int Taps = 0;
int OnTap(GUIBtn*) { ++Taps; return 0; }
} // namespace

// The lift is a release where the finger was, so a quick tap on a button clicks it, even when the
// mouse stands somewhere else.
TEST_F(GuiTouch, AQuickTapOnAButtonClicksIt)
{
    PlatInput_OnMouseMove(5, 5);
    GUIBtn* b = GUIBtn::Create(1, 400, 300);
    b->SetInfo_Hit(0, 0, 100, 40);
    b->flags |= BTN_FL_SILENT;
    b->On_MouseLeftUp = OnTap;
    Taps = 0;
    PlatWindow_InjectTouch(450, 320, DOWN | RANGE | PRIMARY);
    PlatWindow_InjectTouch(450, 320, UP);
    for (int i = 0; i < 3; ++i) {
        Frame();
        b->Update();
    }
    EXPECT_EQ(Taps, 1);
    delete b;
}
