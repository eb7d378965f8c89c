// platform/plat_window.h — the one game window, its states, message boxes and the desktop.
// Headless runs have no window: the states answer "active, visible", message boxes go to stderr.
#pragma once

#include <functional>
#include <string>

struct PlatPixmap;

void PlatWindow_SetTitle(const std::string& title);     // kept and applied when the window opens
void PlatWindow_SetIcon(const PlatPixmap& icon);
void PlatWindow_PumpEvents();                           // once a frame; also inside waits
bool PlatWindow_Suspended();                            // the window lost the focus
bool PlatWindow_Minimised();
bool PlatWindow_Visible();
bool PlatWindow_Maximised();
bool PlatWindow_Fullscreen();
bool PlatWindow_QuitAsked();                            // close button, SIGTERM or a script quit
void PlatWindow_AskQuit();
void PlatWindow_ClearQuit();
void PlatWindow_Restore();                              // un-maximise after going full screen
void PlatWindow_ShowPointer(bool show);

// The window manager's changes of the window, as the event pump applies them; scripts and tests
// inject them too (a headless run has no window manager).
enum PlatWindowEvent : int {
    PLAT_WIN_FOCUS_LOST, PLAT_WIN_FOCUS_GAINED, PLAT_WIN_MINIMISED, PLAT_WIN_MAXIMISED,
    PLAT_WIN_RESTORED, PLAT_WIN_SHOWN, PLAT_WIN_HIDDEN,
};
void PlatWindow_Inject(PlatWindowEvent e);
void PlatWindow_DesktopSize(int* w, int* h);            // GLINTROW_DESKTOP, headless 1920x1080, or the display

enum PlatMsgKind : int { PLAT_MSG_OK = 0, PLAT_MSG_YESNO = 1 };
// Returns 1 for OK or Yes, 0 for No. Headless: prints to stderr and answers the default.
int  PlatWindow_MessageBox(const std::string& title, const std::string& text,
                           PlatMsgKind kind = PLAT_MSG_OK, int headless_answer = 1);

// Touch: finger events in window pixels. Flags as the game's touch code expects them:
// 0x1 move, 0x2 down, 0x4 up, 0x8 in range, 0x10 primary.
bool PlatWindow_TouchAvailable();
using PlatTouchHook = std::function<void(int x, int y, int flags)>;
void PlatWindow_SetTouchHook(PlatTouchHook hook);       // called from PumpEvents, same thread
void PlatWindow_InjectTouch(int x, int y, int flags);   // scripts and tests
