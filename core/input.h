// core/input.h — the pointer state of the frame: positions, button edges, drag, double click,
// short right click, wheel, idle and hold timers. Filled once a frame by Input_Update; every
// consumer reads these globals and clears the edge it used, so a click is handled once.
// Not for the keyboard: keys are read through PlatInput_KeyHit / PlatInput_KeyDown.
#pragma once

extern int Mouse_X, Mouse_Y;                // pointer, screen pixels, this frame
extern int Mouse_PrevX, Mouse_PrevY;        // pointer of the previous frame
extern int moved_X, moved_Y;                // movement since the previous frame; the wheel overrides
extern int mouse_moved;                     // |dx| + |dy| summed since the last left press
extern int mouse_left_pushed;               // 1 in the frame the left button went down
extern int Mouse_L_released;                // 1 in the frame the left button went up
extern int mouse_L_state, mouse_L_prev;     // left held this frame / the previous frame
extern int mouse_right_pushed, Mouse_R_released, mouse_R_state, mouse_R_prev;
extern int Mouse_M_pushed, Mouse_M_released, mouse_M_state, mouse_M_prev;
extern int mouse_dragging;                  // 0 no button; -1 held, no drag yet; >= 1 dragging frames
extern int Mouse_L_DoubleClick;             // the last left release came < 300 ms after the one before
extern int Mouse_L_ReleaseTime;             // ms clock at the last left release
extern int Mouse_R_ShortClick;              // right release < 300 ms after its press, moved <= 4 px
extern int Mouse_R_PushTime;                // ms clock at the last right press
extern int Mouse_Wheel_Delta;               // wheel steps this frame
extern int Mouse_Idle_Count, Mouse_Idle_Ms; // whole 300 ms periods without movement, and the rest
extern int Mouse_L_Hold_Count, Mouse_L_Hold_Ms;   // whole 350 ms periods of the left button held
extern int Conv_ClickLatch;                 // conversations: -2 armed, -1 pressed, 1 released
extern int New_Touch_event;                 // 1 in the frame a touch began
extern int PrevTouch_X, PrevTouch_Y;        // where the current touch began; 0 when none

// Touch, written by the touch layer between frames and read by Input_Update.
extern int Touch_screen_ready;              // 1 when a touch device was found
extern int Touch_X, Touch_Y;                // last touch record, window pixels
extern int Touch_Flags, Previous_Touch_Flags;   // 0x1 move, 0x2 down, 0x4 up, 0x8 in range, 0x10 primary
extern int Touch_TapPending;                // the flags went from 0x9 to 0x4

inline constexpr int INPUT_DRAG_PIXELS      = 4;    // a drag needs more than this much movement
inline constexpr int INPUT_DOUBLE_CLICK_MS  = 300;
inline constexpr int INPUT_SHORT_CLICK_MS   = 300;
inline constexpr int INPUT_IDLE_PERIOD_MS   = 300;
inline constexpr int INPUT_HOLD_PERIOD_MS   = 350;

void Input_Update();                        // once a frame, before the dialogs and the mode
void Input_ResetClicks();                   // wipe edges and held states; the next press is fresh
void Input_ResetAll();                      // every value back to 0 (tests)
