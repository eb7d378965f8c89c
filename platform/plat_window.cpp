// platform/plat_window.cpp — the game window's states, the SDL event pump (keyboard, mouse, touch,
// window events), message boxes and the desktop. Headless runs have no window: the states answer
// "active, visible", message boxes go to stderr, and SIGTERM/SIGINT ask the game to quit.
#include "platform/plat_window.h"

#include <csignal>
#include <cstdio>
#include <vector>

#include <SDL.h>

#include "platform/plat_draw.h"
#include "platform/plat_draw_local.h"
#include "platform/plat_input.h"
#include "platform/plat_local.h"

// plat_input.cpp
int  Input_VKFromScancode(int scancode);
void Input_OnKeyRepeat(int vk);

// Bits that OnFinger combines with OR into the flags for the touch hook; the values must stay in
// step with the list in plat_window.h.
static constexpr int WINDOW_TOUCH_MOVE = 0x1, WINDOW_TOUCH_DOWN = 0x2, WINDOW_TOUCH_UP = 0x4;
static constexpr int WINDOW_TOUCH_RANGE = 0x8, WINDOW_TOUCH_PRIMARY = 0x10;

namespace {
// Title, icon and pointer choice are kept here even while no window exists, so Window_Created can
// apply them later. The other fields are what the event pump or PlatWindow_Inject last reported.
struct WindowState {
    std::string   title = "Glintrow Frostdale";
    PlatPixmap    icon;                    // w == 0: none
    bool          suspended = false;
    bool          minimised = false;
    bool          visible   = true;
    bool          maximised = false;
    bool          pointer   = true;
    bool          primary_down = false;    // a first finger is on the glass
    // Meaningful only while primary_down is true; the old id stays behind after that finger lifts.
    SDL_FingerID  primary_id   = 0;
    int           fingers      = 0;
    PlatTouchHook touch_hook;
};
WindowState Win;
// A volatile sig_atomic_t because OnSignal may write it in the middle of any other code. It stays
// set until PlatWindow_ClearQuit or the next Window_Start.
volatile sig_atomic_t win_quit = 0;        // set by the close button, SDL_QUIT or a signal
}  // namespace

// Only stores a flag: printing, allocating or calling SDL is not allowed inside a signal handler.
static void OnSignal(int) { win_quit = 1; }

void Window_Start() {
    win_quit = 0;
    // SDL is not started in a headless run, so nothing else would turn these signals into a quit
    // request.
    if (Plat.settings.headless) {
        std::signal(SIGTERM, OnSignal);
        std::signal(SIGINT, OnSignal);
    }
}

// Puts the window states back to their defaults for a later start; title, icon, pointer choice and
// touch hook are kept.
void Window_Stop() {
    if (Plat.settings.headless) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }
    Win.suspended = Win.minimised = Win.maximised = false;
    Win.visible = true;
}

static void ApplyIcon(SDL_Window* w) {
    if (!w || Win.icon.w <= 0) return;
    // The surface borrows the pixels of Win.icon instead of copying them, so SDL_FreeSurface
    // leaves them alone. The pitch is in bytes: an icon 32 wide has rows of 128.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(Win.icon.px.data(), Win.icon.w, Win.icon.h, 32,
                                                        Win.icon.w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(w, s);
    SDL_FreeSurface(s);
}

// The OpenGL driver calls this once its window exists.
void Window_Created(SDL_Window* w) {
    SDL_SetWindowTitle(w, Win.title.c_str());
    ApplyIcon(w);
    SDL_ShowCursor(Win.pointer ? SDL_ENABLE : SDL_DISABLE);
    // Makes SDL send the SDL_TEXTINPUT events that PlatWindow_PumpEvents hands to
    // PlatInput_OnText.
    SDL_StartTextInput();
    Win.visible = true;
    Win.minimised = false;
}

void PlatWindow_SetTitle(const std::string& title) {
    Win.title = title;
    if (Plat.window) SDL_SetWindowTitle(Plat.window, title.c_str());
}

void PlatWindow_SetIcon(const PlatPixmap& icon) {
    // ApplyIcon gives SDL a bare pointer, so the pixel count must match the sides: 32x32 needs
    // exactly 1024, or SDL would read past the end. A refused icon leaves the earlier one in
    // place.
    if (icon.w <= 0 || icon.h <= 0 || icon.px.size() != (size_t)icon.w * icon.h) return;
    Win.icon = icon;
    ApplyIcon(Plat.window);
}

bool PlatWindow_Suspended()  { return Win.suspended; }
bool PlatWindow_Minimised()  { return Win.minimised; }
bool PlatWindow_Visible()    { return Win.visible; }
bool PlatWindow_Maximised()  { return Win.maximised; }
bool PlatWindow_Fullscreen() { return DrawScr.open && DrawScr.fullscreen; }
bool PlatWindow_QuitAsked()  { return win_quit != 0; }
void PlatWindow_AskQuit()    { win_quit = 1; }
void PlatWindow_ClearQuit()  { win_quit = 0; }

void PlatWindow_Restore() {
    // Cleared at once, without waiting for the window manager's restored event, which a headless
    // run never gets.
    Win.maximised = false;
    if (Plat.window) SDL_RestoreWindow(Plat.window);
}

void PlatWindow_ShowPointer(bool show) {
    Win.pointer = show;
    if (Plat.sdl_started) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void PlatWindow_DesktopSize(int* w, int* h) {
    int dw = Plat.settings.desktop_w, dh = Plat.settings.desktop_h;
    // Both sides must be set for the setting to count; otherwise the first display's mode is used,
    // and 1920x1080 when that cannot be read.
    if (dw <= 0 || dh <= 0) {
        SDL_DisplayMode mode;
        if (Plat.sdl_started && SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            dw = mode.w;
            dh = mode.h;
        } else {
            dw = 1920;
            dh = 1080;
        }
    }
    if (w) *w = dw;
    if (h) *h = dh;
}

int PlatWindow_MessageBox(const std::string& title, const std::string& text, PlatMsgKind kind,
                          int headless_answer) {
    if (!Plat.settings.headless && Plat.sdl_started) {
        SDL_MessageBoxButtonData yesno[2] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        };
        SDL_MessageBoxButtonData ok[1] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"},
        };
        SDL_MessageBoxData box{};
        box.flags      = kind == PLAT_MSG_YESNO ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
        box.window     = Plat.window;
        box.title      = title.c_str();
        box.message    = text.c_str();
        box.numbuttons = kind == PLAT_MSG_YESNO ? 2 : 1;
        box.buttons    = kind == PLAT_MSG_YESNO ? yesno : ok;
        // Stays -1 when the box is closed without a button. In the line below that counts as No
        // for a question and as 1 for a plain OK box.
        int pressed = -1;
        if (SDL_ShowMessageBox(&box, &pressed) == 0) return pressed == 1 ? 1 : kind == PLAT_MSG_YESNO ? 0 : 1;
        // no window system after all: fall through to the console
    }
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    if (kind == PLAT_MSG_YESNO) std::fprintf(stderr, "  (answered %s)\n", headless_answer ? "yes" : "no");
    // Also reached when SDL could not show its box, so headless_answer then decides a question in
    // a run with a display too.
    return kind == PLAT_MSG_YESNO ? (headless_answer ? 1 : 0) : 1;
}

// ---- touch ---------------------------------------------------------------------------------

bool PlatWindow_TouchAvailable() {
    return !Plat.settings.headless && Plat.sdl_started && SDL_GetNumTouchDevices() > 0;
}

void PlatWindow_SetTouchHook(PlatTouchHook hook) { Win.touch_hook = std::move(hook); }

// Real fingers pass through here as well, so x and y are screen pixels, already mapped by
// OnFinger. Without a hook the touch is dropped.
void PlatWindow_InjectTouch(int x, int y, int flags) {
    if (Win.touch_hook) Win.touch_hook(x, y, flags);
}

static void OnFinger(const SDL_TouchFingerEvent& f) {
    // SDL gives finger positions as fractions of the window, so its size is needed: 0.5 across a
    // window 1280 wide is pixel 640.
    int ww = 0, wh = 0;
    if (Plat.window) SDL_GetWindowSize(Plat.window, &ww, &wh);
    else ww = DrawScr.w, wh = DrawScr.h;
    // finger positions arrive in window pixels; like the mouse they are mapped to screen pixels,
    // so a letterboxed or stretched window still touches what it shows
    int x = (int)(f.x * ww), y = (int)(f.y * wh);
    Gl_WindowToScreen(x, y, &x, &y);
    // Worked out before the state changes below, so a lifting first finger is still recognised as
    // the primary one.
    bool primary = Win.primary_down && f.fingerId == Win.primary_id;
    int flags = 0;
    if (f.type == SDL_FINGERDOWN) {
        // Only a finger landing on empty glass becomes primary. If A and B are down and A lifts, a
        // new finger C finds the count at 1 and is not primary; all must lift first.
        if (Win.fingers == 0) {
            Win.primary_down = true;
            Win.primary_id = f.fingerId;
            primary = true;
        }
        ++Win.fingers;
        // The first finger gives 0x2 + 0x8 + 0x10 = 0x1a, a second one 0xa.
        flags = WINDOW_TOUCH_DOWN | WINDOW_TOUCH_RANGE | (primary ? WINDOW_TOUCH_PRIMARY : 0);
    } else if (f.type == SDL_FINGERMOTION) {
        flags = WINDOW_TOUCH_MOVE | WINDOW_TOUCH_RANGE | (primary ? WINDOW_TOUCH_PRIMARY : 0);
    } else {
        // A lift whose press was not counted must not take the count below 0, or the next finger
        // would find it non-zero and not become primary.
        if (Win.fingers > 0) --Win.fingers;
        if (primary) Win.primary_down = false;
        flags = WINDOW_TOUCH_UP;
    }
    PlatWindow_InjectTouch(x, y, flags);
}

// ---- the event pump ------------------------------------------------------------------------

static void MouseAt(int wx, int wy) {
    int sx = wx, sy = wy;
    Gl_WindowToScreen(wx, wy, &sx, &sy);
    PlatInput_OnMouseMove(sx, sy);
}

// Changes only the recorded states and never touches the real window. Minimising keeps the
// maximised flag; a restore clears both.
void PlatWindow_Inject(PlatWindowEvent e) {
    switch (e) {
    case PLAT_WIN_FOCUS_LOST:   Win.suspended = true; break;
    case PLAT_WIN_FOCUS_GAINED: Win.suspended = false; break;
    case PLAT_WIN_MINIMISED:    Win.minimised = true; break;
    case PLAT_WIN_MAXIMISED:    Win.maximised = true; Win.minimised = false; break;
    case PLAT_WIN_RESTORED:     Win.minimised = false; Win.maximised = false; break;
    case PLAT_WIN_SHOWN:        Win.visible = true; break;
    case PLAT_WIN_HIDDEN:       Win.visible = false; break;
    }
}

static void OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:   PlatWindow_Inject(PLAT_WIN_FOCUS_LOST); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: PlatWindow_Inject(PLAT_WIN_FOCUS_GAINED); break;
    case SDL_WINDOWEVENT_MINIMIZED:    PlatWindow_Inject(PLAT_WIN_MINIMISED); break;
    case SDL_WINDOWEVENT_MAXIMIZED:    PlatWindow_Inject(PLAT_WIN_MAXIMISED); break;
    case SDL_WINDOWEVENT_RESTORED:     PlatWindow_Inject(PLAT_WIN_RESTORED); break;
    case SDL_WINDOWEVENT_SHOWN:        PlatWindow_Inject(PLAT_WIN_SHOWN); break;
    case SDL_WINDOWEVENT_HIDDEN:       PlatWindow_Inject(PLAT_WIN_HIDDEN); break;
    // Closing has no PlatWindowEvent of its own; it only asks for a quit, and the game decides
    // when to end.
    case SDL_WINDOWEVENT_CLOSE:        win_quit = 1; break;
    default: break;
    }
}

// A button let go outside the window may never send its release: a drag would then go on holding
// the view with the pointer long after the player let go. A button the pointer no longer holds is
// released here.
static void ReleaseButtonsNoLongerHeld() {
    if (!Plat.window) return;
    const Uint32 held = SDL_GetGlobalMouseState(nullptr, nullptr);
    // Indexed by the game's button numbers, 1 left, 2 right, 3 middle. SDL numbers middle as 2 and
    // right as 3, so the order here matters.
    const Uint32 masks[] = {0, SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
    for (int b = 1; b <= 3; ++b)
        if (PlatInput_MouseHeld(b) && !(held & masks[b])) PlatInput_OnMouseButton(b, false);
}

void PlatWindow_PumpEvents() {
    if (!Plat.sdl_started) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT: win_quit = 1; break;
        case SDL_WINDOWEVENT: OnWindowEvent(ev.window); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int vk = Input_VKFromScancode(ev.key.keysym.scancode);
            if (!vk) break;
            // Repeats take their own path, so PlatInput_OnKey gets only real presses and releases.
            if (ev.type == SDL_KEYDOWN && ev.key.repeat) Input_OnKeyRepeat(vk);
            else PlatInput_OnKey(vk, ev.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: PlatInput_OnText(ev.text.text); break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes from touches are skipped, since the finger already
            // arrives through OnFinger.
            if (ev.motion.which != SDL_TOUCH_MOUSEID) MouseAt(ev.motion.x, ev.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            int b = ev.button.button == SDL_BUTTON_LEFT ? 1 : ev.button.button == SDL_BUTTON_RIGHT ? 2
                  : ev.button.button == SDL_BUTTON_MIDDLE ? 3 : 0;
            // The pointer is moved first, so the press counts at the place of the click. Other
            // buttons give b = 0 and only move it.
            MouseAt(ev.button.x, ev.button.y);
            if (b) PlatInput_OnMouseButton(b, ev.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int y = ev.wheel.y;
            // A flipped wheel reports the opposite sign, so -1 becomes 1 here.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y) PlatInput_OnWheel(y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(ev.tfinger); break;
        default: break;
        }
    }
    // Must follow the loop: a release still waiting in the queue would otherwise be made up here
    // and then delivered a second time.
    ReleaseButtonsNoLongerHeld();
}
