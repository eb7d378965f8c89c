// core/touch.cpp — the touch layer: each finger record of the platform's touch hook becomes the
// last touch position and flags of core/input.h, and a lifted non-primary contact that was moving
// in range (flags 0x9 then 0x4) leaves a pending tap. Input_Update reads these once a frame.
// The records arrive in window pixels, the pointer's pixels whenever the window shows the screen
// unscaled; the platform keeps its own mouse emulation of touches off, so a finger is never seen
// twice.
// Two things the finger events need that a stream of system touch messages did not: a finger that
// comes down and stays still sends no move record, so a down record already counts as a contact
// moving in range (0x19 primary, 0x9 not); and a finger lifted before any frame read its contact
// keeps that contact until one frame has read it (FrameRead), so even the quickest tap is a press
// and then a release.
#include "core/gui.h"

#include <cstdio>

#include "core/core.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "platform/plat_window.h"

namespace {

constexpr int TOUCH_FLAGS_MOVING = 0x9;     // move + in range, not primary
constexpr int TOUCH_FLAGS_UP     = 0x4;
constexpr int TOUCH_FL_MOVE      = 0x1;
constexpr int TOUCH_FL_DOWN      = 0x2;
constexpr int TOUCH_FL_INRANGE   = 0x8;

// 0 not started or no window; 1 running without touch support; 2 hooked to the window.
int Touch_State = 0;

// The contact set by the last down or move record has been seen by Input_Update.
bool Touch_ContactRead = true;
// An up record held back until the contact before it has been read.
bool Touch_UpPending = false;
int  Touch_UpX = 0, Touch_UpY = 0, Touch_UpFlags = 0;

void Touch_Apply(int x, int y, int flags)
{
    // The pointer goes where the finger is, as the system pointer follows a touch: the release
    // of a lifted finger then happens where the finger was, not where the mouse last stood.
    PlatInput_OnMouseMove(x, y);
    Previous_Touch_Flags = Touch_Flags;
    Touch_X = x;
    Touch_Y = y;
    Touch_Flags = flags;
    if (Touch_Flags != Previous_Touch_Flags && Previous_Touch_Flags == TOUCH_FLAGS_MOVING &&
        Touch_Flags == TOUCH_FLAGS_UP)
        Touch_TapPending = 1;
}

} // namespace

int TMultiTouch::Init(int /*record_hits*/, int /*record_mouse*/, int /*reg_flags*/)
{
    // Tablet hit points and mouse events as contacts fed a contact list that nothing in the game
    // reads; the platform hands over finger records only, so both switches have nothing to do.
    // a start-up trace for the game's log only: the terminal gets warnings and errors
    Log_Debug("Should Init MT ........t");
    Deinit();
    if (_MTReady()) {
        if (!PlatDraw_ScreenOpen()) {
            Touch_State = 0;
            return 0;
        }
        PlatWindow_SetTouchHook(&TMultiTouch::OnFinger);
        Touch_State = 2;
        return 2;
    }
    PlatWindow_SetTouchHook(&TMultiTouch::OnFinger);
    Touch_State = 1;
    return 1;
}

int TMultiTouch::Deinit()
{
    PlatWindow_SetTouchHook(nullptr);
    Touch_State = 0;
    Touch_ContactRead = true;
    Touch_UpPending = false;
    return 1;
}

int TMultiTouch::_MTReady()
{
    return 1;                               // finger events exist on every platform we run on
}

int TMultiTouch::IsTouchReady()
{
    return PlatWindow_TouchAvailable() ? 1 : 0;
}

void TMultiTouch::OnFinger(int x, int y, int flags)
{
    if (Touch_State != 2) return;           // records count only for a hooked window
    if (flags & TOUCH_FLAGS_UP) {
        if (!Touch_ContactRead) {
            Touch_UpPending = true;         // the newest up wins; applied after the next read
            Touch_UpX = x;
            Touch_UpY = y;
            Touch_UpFlags = flags;
            return;
        }
        Touch_Apply(x, y, flags);
        return;
    }
    if (flags & TOUCH_FL_DOWN) flags = (flags & ~TOUCH_FL_DOWN) | TOUCH_FL_MOVE | TOUCH_FL_INRANGE;
    Touch_UpPending = false;                // a finger in contact again: the held-back lift is old
    Touch_ContactRead = false;
    Touch_Apply(x, y, flags);
}

void TMultiTouch::FrameRead()
{
    Touch_ContactRead = true;
    if (!Touch_UpPending) return;
    Touch_UpPending = false;
    Touch_Apply(Touch_UpX, Touch_UpY, Touch_UpFlags);
}
