// core/input.cpp — the once-a-frame pointer state. The platform latches presses per frame, so a
// press and a release that both arrive between two frames still read as held for one frame and
// give their edges (a touchpad tap sends both together).
#include "core/input.h"

#include <cstdlib>

#include "core/core.h"
#include "platform/plat_input.h"
#include "platform/plat_time.h"

// Turns the platform's pointer readings into the shared globals that the rest of the game reads.
// Input_Update samples the mouse, lets LeftButtonOrTouch replace position and left state with an
// active touch, then derives movement, drag, button edges, click timing, wheel scroll and the idle
// and hold counters. Edges come from comparing a state with the previous frame's, so each old
// state is copied before the new one is read. The left button is handled before the drag tests and
// the right one after them. The two reset functions drop this memory between frames.
int Mouse_X = 0, Mouse_Y = 0;
int Mouse_PrevX = 0, Mouse_PrevY = 0;
int moved_X = 0, moved_Y = 0;
int mouse_moved = 0;
int mouse_left_pushed = 0;
int Mouse_L_released = 0;
int mouse_L_state = 0, mouse_L_prev = 0;
int mouse_right_pushed = 0, Mouse_R_released = 0, mouse_R_state = 0, mouse_R_prev = 0;
int Mouse_M_pushed = 0, Mouse_M_released = 0, mouse_M_state = 0, mouse_M_prev = 0;
int mouse_dragging = 0;
int Mouse_L_DoubleClick = 0;
int Mouse_L_ReleaseTime = 0;
int Mouse_R_ShortClick = 0;
int Mouse_R_PushTime = 0;
int Mouse_Wheel_Delta = 0;
int Mouse_Idle_Count = 0, Mouse_Idle_Ms = 0;
int Mouse_L_Hold_Count = 0, Mouse_L_Hold_Ms = 0;
int Conv_ClickLatch = 0;
int New_Touch_event = 0;
int PrevTouch_X = 0, PrevTouch_Y = 0;

int Touch_screen_ready = 0;
int Touch_X = 0, Touch_Y = 0;
int Touch_Flags = 0, Previous_Touch_Flags = 0;
int Touch_TapPending = 0;

namespace {

enum : int { MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 3 };
enum : int { TOUCH_UP = 0x4, TOUCH_MOVING = 0x9, TOUCH_MOVING_PRIMARY = 0x19 };

// The ms clock as the game's int; differences are taken in unsigned so the wrap does no harm.
int ClockMs() { return (int)PlatTime_Ms(); }
// Example: from 0xFFFFFFF0 to 0x10 the unsigned difference is 32 ms, although the clock wrapped in
// between.
int MsSince(int then) { return (int)((uint32_t)ClockMs() - (uint32_t)then); }

// Expects Input_Update to have stored the mouse position and mouse_L_prev already: a touch
// overwrites them, and without one they stand.
void LeftButtonOrTouch()
{
    // The flags are compared as whole values, not bit by bit, so only 0x9 and 0x19 count as a
    // touch; any other value falls back to the mouse button.
    const bool touching = Touch_screen_ready == 1 &&
                          (Touch_Flags == TOUCH_MOVING_PRIMARY || Touch_Flags == TOUCH_MOVING);
    if (touching) {
        if (PrevTouch_X == 0 || PrevTouch_Y == 0) {
            PrevTouch_X = Touch_X;
            PrevTouch_Y = Touch_Y;
        }
        if (Touch_TapPending) {
            // a tap: a fresh press at the touch point, with no movement
            Touch_TapPending = 0;
            Previous_Touch_Flags = TOUCH_UP;
            Mouse_X = Touch_X;
            Mouse_Y = Touch_Y;
            New_Touch_event = 1;
            // Forcing the previous state to 0 gives a press edge even when the left button was
            // already held in the last frame.
            mouse_L_prev = 0;
            mouse_L_state = 1;
            Mouse_PrevX = Mouse_X;
            Mouse_PrevY = Mouse_Y;
        } else {
            Mouse_X = Touch_X;
            Mouse_Y = Touch_Y;
            // Input_Update keeps this flag only in a frame with a left press edge, so a continuing
            // touch does not raise it again.
            if (mouse_L_state == 0)
                New_Touch_event = 1;
            mouse_L_state = 1;
        }
    } else if (Touch_screen_ready == 1) {
        New_Touch_event = 0;
        mouse_L_state = PlatInput_MouseDown(MOUSE_LEFT) ? 1 : 0;
        PrevTouch_X = 0;
        PrevTouch_Y = 0;
    } else {
        mouse_L_state = PlatInput_MouseDown(MOUSE_LEFT) ? 1 : 0;
    }
}

// Adds the frame's whole milliseconds to a period counter; a period is done when the rest
// exceeds its length.
void CountPeriods(int* count, int* ms, int period)
{
    *ms += (int)Frame_ms;
    // The limit is strict and the excess is dropped: with a period of 300, a rest of 290 plus a 16
    // ms frame gives 306, which adds one and restarts at 0. A very long frame still adds just one
    // period.
    if (*ms > period) {
        *count += 1;
        *ms = 0;
    }
}

} // namespace

// Call once per frame: a second call would copy the new states over the old ones and wipe the
// edges before anyone read them. Main_Frame calls PlatInput_BeginFrame afterwards, because that
// drops the latched clicks read here.
void Input_Update()
{
    Mouse_PrevX = Mouse_X;
    Mouse_PrevY = Mouse_Y;
    Mouse_X = PlatInput_MouseX();
    Mouse_Y = PlatInput_MouseY();
    mouse_L_prev = mouse_L_state;

    LeftButtonOrTouch();

    moved_X = Mouse_X - Mouse_PrevX;
    moved_Y = Mouse_Y - Mouse_PrevY;
    // This sums the path, not the distance from the start: 3 pixels right and 3 back make 6,
    // enough for a drag. A still pointer clears the sum only on frames divisible by 16, so a short
    // rest does not break off a slow movement.
    if (moved_X != 0 || moved_Y != 0)
        mouse_moved += std::abs(moved_X) + std::abs(moved_Y);
    else if (Frame_Counter % 16 == 0)
        mouse_moved = 0;

    // drag: more than INPUT_DRAG_PIXELS since the last left press
    if (mouse_moved > INPUT_DRAG_PIXELS && mouse_dragging == -1)
        mouse_dragging = 1;
    // The frame that starts a drag passes this test too, so mouse_dragging goes from -1 through 1
    // to 2 within it.
    if (mouse_moved > 0 && mouse_dragging >= 1)
        mouse_dragging += 1;
    if (mouse_L_state && mouse_dragging == 0)
        mouse_dragging = -1;
    if (!mouse_L_state && !mouse_R_state)          // mouse_R_state still holds last frame's value
        mouse_dragging = 0;

    if (mouse_L_state && !mouse_L_prev) {
        mouse_left_pushed = 1;
        // Movement before the press, including the jump to a new touch point, must not count
        // towards this press's drag.
        mouse_moved = 0;
        if (Conv_ClickLatch == -2)
            Conv_ClickLatch = -1;
    } else {
        mouse_left_pushed = 0;
        New_Touch_event = 0;
    }

    // The latch moves on only from -1, so releasing a press made before it was armed does not
    // count as a conversation click.
    if (!mouse_L_state && mouse_L_prev) {
        if (Conv_ClickLatch == -1)
            Conv_ClickLatch = 1;
        Mouse_L_released = 1;
        mouse_dragging = 0;
        // a release time of 0 means none (start, or after Input_ResetClicks)
        Mouse_L_DoubleClick =
            (Mouse_L_ReleaseTime != 0 && MsSince(Mouse_L_ReleaseTime) < INPUT_DOUBLE_CLICK_MS) ? 1 : 0;
        // Stored after the test, which needs the earlier release. Releases at 1000 and 1250 ms
        // make a double click, at 1000 and 1300 they do not; a third quick release counts as
        // another one.
        Mouse_L_ReleaseTime = ClockMs();
    } else {
        Mouse_L_released = 0;
    }

    mouse_R_prev = mouse_R_state;
    mouse_R_state = PlatInput_MouseDown(MOUSE_RIGHT) ? 1 : 0;
    if (mouse_R_state && !mouse_R_prev) {
        mouse_right_pushed = 1;
        Mouse_R_PushTime = ClockMs();
    } else {
        mouse_right_pushed = 0;
    }
    if (!mouse_R_state && mouse_R_prev) {
        Mouse_R_released = 1;
        // Unlike Mouse_R_released, a short click set here outlasts its frame, until a reader, a
        // long right click or a reset clears it.
        if (MsSince(Mouse_R_PushTime) < INPUT_SHORT_CLICK_MS) {
            if (mouse_moved <= INPUT_DRAG_PIXELS)
                Mouse_R_ShortClick = 1;
        } else {
            Mouse_R_ShortClick = 0;
        }
    } else {
        Mouse_R_released = 0;
    }
    if (mouse_R_state && mouse_dragging == 0)
        mouse_dragging = -1;
    if (!mouse_R_state && !mouse_L_state)
        mouse_dragging = 0;

    mouse_M_prev = mouse_M_state;
    mouse_M_state = PlatInput_MouseDown(MOUSE_MIDDLE) ? 1 : 0;
    Mouse_M_pushed = (mouse_M_state && !mouse_M_prev) ? 1 : 0;
    Mouse_M_released = (!mouse_M_state && mouse_M_prev) ? 1 : 0;

    Mouse_Wheel_Delta = PlatInput_MouseZSpeed();
    // Done after mouse_moved was summed, so scrolling neither starts a drag nor ends the idle
    // time. With the middle button held the wheel scrolls sideways.
    if (Mouse_Wheel_Delta != 0) {
        if (mouse_M_state)
            moved_X = Mouse_Wheel_Delta * 4;
        else
            moved_Y = Mouse_Wheel_Delta * 4;
    }

    // Tests the sum, not this frame's movement, so idle time starts only once the sum has been
    // cleared.
    if (mouse_moved == 0) {
        CountPeriods(&Mouse_Idle_Count, &Mouse_Idle_Ms, INPUT_IDLE_PERIOD_MS);
    } else {
        Mouse_Idle_Count = 0;
        Mouse_Idle_Ms = 0;
    }

    if (mouse_L_state) {
        CountPeriods(&Mouse_L_Hold_Count, &Mouse_L_Hold_Ms, INPUT_HOLD_PERIOD_MS);
    } else {
        Mouse_L_Hold_Count = 0;
        Mouse_L_Hold_Ms = 0;
    }
}

// State and previous state are both cleared, so a button still held down gives a new press edge at
// the next Input_Update. Position, movement sum and timers stay.
void Input_ResetClicks()
{
    mouse_dragging = 0;
    mouse_L_state = mouse_L_prev = 0;
    mouse_R_state = mouse_R_prev = 0;
    mouse_M_state = mouse_M_prev = 0;
    mouse_left_pushed = Mouse_L_released = 0;
    mouse_right_pushed = Mouse_R_released = 0;
    Mouse_M_pushed = Mouse_M_released = 0;
    New_Touch_event = 0;
    Mouse_L_DoubleClick = 0;
    Mouse_L_ReleaseTime = 0;
    Mouse_R_ShortClick = 0;
    Mouse_R_PushTime = 0;
}

void Input_ResetAll()
{
    Input_ResetClicks();
    Mouse_X = Mouse_Y = Mouse_PrevX = Mouse_PrevY = 0;
    moved_X = moved_Y = mouse_moved = 0;
    Mouse_Wheel_Delta = 0;
    Mouse_Idle_Count = Mouse_Idle_Ms = 0;
    Mouse_L_Hold_Count = Mouse_L_Hold_Ms = 0;
    Conv_ClickLatch = 0;
    PrevTouch_X = PrevTouch_Y = 0;
    // With Touch_screen_ready at 0, the left button follows the mouse alone until the touch layer
    // sets it again.
    Touch_screen_ready = Touch_X = Touch_Y = 0;
    Touch_Flags = Previous_Touch_Flags = Touch_TapPending = 0;
}
