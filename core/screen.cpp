// core/screen.cpp — the screen mode, window mode and the screen geometry everyone reads.
// The artwork comes in two layouts, 1680x1050 and 1024x768; the scale factors here map them onto
// whatever screen opened. Runs on the main thread only: at start-up, when a full-screen game comes
// back from idle, from the options screen and from the developer keys.
#include "core/gfx.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat.h"


int      screen_dx = 0, screen_dy = 0;
int      GameZone_TileW = 64, GameZone_TileH = 64;
int      GameZone_PanelW = 0;
int      Auto_Hide = 0;
float    User_ScrollSpeed = 0.25f;      // as every screen mode set leaves it
void   (*Gfx_ScrollSpeedChanged)(float speed) = nullptr;
int      Screen_Center_X = 0, Screen_Center_Y = 0;
int      Screen_Wanted_W = SCREEN_LAYOUT_W, Screen_Wanted_H = SCREEN_LAYOUT_H;
float    X_upscale = 1, Y_upscale = 1;
float    Screen_Ratio_X = 1, Screen_Ratio_Y = 1;
float    X_downscale = 1, Y_downscale = 1;
float    Scale_Wanted_X = 1, Scale_Wanted_Y = 1;
int      Layout_Offset_X = 0, Layout_Offset_Y = 0;
int      WorkImage_W = 0, WorkImage_H = 0;
int      GameZone_X = 0, GameZone_Y = 0;
int      gamezone_dx = 0, gamezone_dy = 0;
int      GameZone_Inner_X1 = 0, GameZone_Inner_Y1 = 0, GameZone_Inner_X2 = 0, GameZone_Inner_Y2 = 0;
float    BgScale_X = 1, BgScale_Y = 1;
int      OS_Horiz_Res = 0, OS_Vert_Res = 0;
int      Closest_Screen_X = 0, Closest_Screen_Y = 0;
int      Gfx_Depth = 0, Gfx_Hz = 60;
int      Video_Driver = 0;
PlatDriver Gfx_Driver = PLAT_DRIVER_OPENGL;

std::function<std::vector<PlatDisplayMode>()>          Gfx_ModesHook;
std::function<bool(PlatDriver, int, int, bool)>       Gfx_OpenHook;
std::function<void(int code, const std::string& why)> Gfx_ExitHook;

namespace {

constexpr int   SIDE_PANEL_DEFAULT_W   = 170;    // panel width when its frame image is missing
constexpr int   GAMEZONE_BLEED         = 6;      // panel shown: the zone bleeds under the edges
constexpr int   FALLBACK_FULL_W        = 1280;   // second try of a full screen
constexpr int   FALLBACK_FULL_H        = 960;
constexpr int   LOWRES_SHORT_DESKTOP_H = 600;    // netbook desktops get a 1024x600 layout
constexpr int   LOWRES_SHORT_H         = 600;
constexpr float WIDE_UPSCALE_X = 1680.0f / 1024.0f;   // 1.640625
constexpr float WIDE_UPSCALE_Y = 1050.0f / 768.0f;    // 1.3671875
constexpr int   ICON_SIZE = 32;
constexpr int   SHORT_SCREEN_H = 800;
constexpr float STANDARD_SCROLL_SPEED = 0.25f;

std::vector<PlatDisplayMode> DisplayModes()
{
    return Gfx_ModesHook ? Gfx_ModesHook() : PlatDraw_DisplayModes();
}

bool OpenScreen(int w, int h, bool fullscreen)
{
    if (Gfx_OpenHook) return Gfx_OpenHook(Gfx_Driver, w, h, fullscreen);
    return PlatDraw_OpenScreen(Gfx_Driver, w, h, fullscreen);
}

// Every fallback failed: tell the player where they can see it and stop with an error code.
void EndProgram(const std::string& why)
{
    Log_Print(why);
    if (Gfx_ExitHook) {
        Gfx_ExitHook(1, why);
        return;
    }
    Core_Fatal(why, 1);         // stderr and a box, then the exit code
}

bool HasMode(const std::vector<PlatDisplayMode>& modes, int w, int h)
{
    return std::any_of(modes.begin(), modes.end(),
                       [&](const PlatDisplayMode& m) { return m.w == w && m.h == h; });
}

// The window icon: a six-armed ice crystal on a frosted round, drawn here so the program needs
// no separate icon file.
PlatPixmap MakeIcon()
{
    PlatPixmap pm;
    pm.w = pm.h = ICON_SIZE;
    pm.px.assign(ICON_SIZE * ICON_SIZE, 0);
    const float c = (ICON_SIZE - 1) * 0.5f;
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            float dx = x - c, dy = y - c;
            float r = std::sqrt(dx * dx + dy * dy);
            if (r > c + 0.5f) continue;
            // round: deep winter blue, lighter towards the top
            int br = 30 + int(40 * (1 - y / float(ICON_SIZE)));
            uint32_t col = 0xFF000000u | uint32_t(br) << 16 | uint32_t(br + 50) << 8 | uint32_t(150 + br);
            // crystal arms: distance to the nearest of three lines through the centre
            float best = 1e9f;
            for (int k = 0; k < 3; ++k) {
                float a = k * 3.14159265f / 3.0f;
                best = std::min(best, std::fabs(dx * std::sin(a) - dy * std::cos(a)));
            }
            if (r < c - 2 && best < 1.3f) col = 0xFFF0F8FFu;
            else if (r < c - 2 && best < 2.2f) col = 0xFFA8D8F0u;
            if (r > c - 1) col = 0xFFD0E8F8u;    // frosted rim
            pm.px[y * ICON_SIZE + x] = col;
        }
    }
    return pm;
}

} // namespace

// ---- command line and desktop ----------------------------------------------------------------

void Args_ParseVideoFrom(int argc, const char* const* argv)
{
    static const std::string key = "video=";
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        std::string arg = argv[i];
        size_t p = arg.find(key);
        if (p == std::string::npos) continue;
        std::string value = arg.substr(p + key.size());
        // There is no Direct3D here: "DX" names the default driver, which is OpenGL.
        if (value.find("DX") != std::string::npos) Video_Driver = 0;
        else if (value.find("OGL") != std::string::npos) Video_Driver = 1;
    }
}

void Args_ParseVideo()
{
    Args_ParseVideoFrom(Program_ArgCount(), Program_Args());
}

void Desktop_GetSize()
{
    int w = 0, h = 0;
    PlatWindow_DesktopSize(&w, &h);
    OS_Horiz_Res = w;
    OS_Vert_Res = h;
}

// ---- driver and modes ------------------------------------------------------------------------

void Gfx_SelectDriver()
{
    // Headless runs draw in memory; otherwise both "video=" choices end on OpenGL, the one GPU
    // driver of this build (the default driver's fallback chain ends there too).
    Gfx_Driver = PlatSys_Settings().headless ? PLAT_DRIVER_SOFTWARE : PLAT_DRIVER_OPENGL;
    Gfx_FindClosestMode();
}

void Gfx_FindClosestMode()
{
    Closest_Screen_X = 0;
    Closest_Screen_Y = 0;
    int best_w = 0, best_h = 0;
    for (const PlatDisplayMode& m : DisplayModes()) {
        if (m.w == Screen_Wanted_W && m.h == Screen_Wanted_H) {
            Closest_Screen_X = m.w;
            Closest_Screen_Y = m.h;
            return;
        }
        // width and height are chosen on their own, so they may come from different modes
        if (m.w < Screen_Wanted_W && m.w > best_w) best_w = m.w;
        if (m.h < Screen_Wanted_H && m.h > best_h) best_h = m.h;
    }
    Closest_Screen_X = best_w;
    Closest_Screen_Y = best_h;
}

int Gfx_Setup(int lowres, int widescreen)
{
    const int desk_w = OS_Horiz_Res, desk_h = OS_Vert_Res;
    WIDESCREEN_MODE = widescreen;
    int w = SCREEN_LAYOUT_W, h = SCREEN_LAYOUT_H;
    if (LOWRESOLUTION_MODE == 1) {
        w = SCREEN_LOWEST_X;
        h = SCREEN_LOWEST_Y;
    }

    if (WINDOWED_MODE == 1) {
        if (desk_w > SCREEN_LAYOUT_W && desk_h > SCREEN_LAYOUT_H) {
            w = SCREEN_LAYOUT_W;
            h = SCREEN_LAYOUT_H;
            WIDESCREEN_MODE = 0;
        } else if (Closest_Screen_X + Closest_Screen_Y > 0) {
            if (Closest_Screen_X < w) w = Closest_Screen_X > SCREEN_LOWEST_X ? SCREEN_LOWEST_X : Closest_Screen_X;
            if (Closest_Screen_Y < h) h = Closest_Screen_Y > SCREEN_LOWEST_Y ? SCREEN_LOWEST_Y : Closest_Screen_Y;
            // the window would fill the whole display: play full screen instead
            if (w == Closest_Screen_X && h == Closest_Screen_Y) WINDOWED_MODE = 0;
        }
        Screen_Wanted_W = w;
        Screen_Wanted_H = h;
        if (desk_w <= SCREEN_LAYOUT_W) Screen_Wanted_W = std::max(desk_w, SCREEN_LOWEST_X);
        if (desk_h <= SCREEN_LAYOUT_H) Screen_Wanted_H = std::max(desk_h, SCREEN_LOWEST_Y);
    } else {
        Screen_Wanted_W = SCREEN_LAYOUT_W;
        Screen_Wanted_H = SCREEN_LAYOUT_H;
        if (Closest_Screen_X + Closest_Screen_Y > 0) {
            if (Closest_Screen_X < SCREEN_LAYOUT_W) Screen_Wanted_W = Closest_Screen_X;
            if (Closest_Screen_Y < SCREEN_LAYOUT_H) Screen_Wanted_H = Closest_Screen_Y;
        }
    }

    if (lowres == 1) {
        Screen_Wanted_W = SCREEN_LOWEST_X;
        Screen_Wanted_H = desk_h <= LOWRES_SHORT_DESKTOP_H ? LOWRES_SHORT_H : SCREEN_LOWEST_Y;
    }
    if (Screen_Wanted_W < SCREEN_LAYOUT_W || Screen_Wanted_H < SCREEN_LAYOUT_H) WIDESCREEN_MODE = 0;

    int ok = Gfx_SetMode(Screen_Wanted_W, Screen_Wanted_H);
    if (!ok) {
        if (WINDOWED_MODE == 0) {
            WIDESCREEN_MODE = 0;
            ok = Gfx_SetMode(FALLBACK_FULL_W, FALLBACK_FULL_H);
        } else {
            ok = Gfx_SetMode(SCREEN_LOWEST_X, SCREEN_LOWEST_Y);
            if (!ok) {
                WINDOWED_MODE = 0;
                ok = Gfx_SetMode(std::max(desk_w, SCREEN_LOWEST_X), std::max(desk_h, SCREEN_LOWEST_Y));
            }
        }
    }
    if (!ok && (desk_w < SCREEN_LAYOUT_W || desk_h < SCREEN_LAYOUT_H)) {
        ok = Gfx_SetMode(desk_w, desk_h);
        if (!ok) {
            Screen_Wanted_W = SCREEN_LOWEST_X;
            Screen_Wanted_H = SCREEN_LOWEST_Y;
            ok = Gfx_SetMode(SCREEN_LOWEST_X, SCREEN_LOWEST_Y);
        }
        if (!ok) ok = Gfx_SetMode(desk_w, desk_h);
        if (!ok) {
            EndProgram("Sorry, tried 5 different screen settings, all failed. Check your video card, "
                       "its driver or your desktop configuration.");
            return 0;
        }
    }
    if (!ok) {
        ok = Gfx_SetMode(SCREEN_LOWEST_X, SCREEN_LOWEST_Y);
        if (!ok) {
            EndProgram("Sorry, tried 4 different screen settings, all failed, even " +
                       std::to_string(SCREEN_LOWEST_X) + "x" + std::to_string(SCREEN_LOWEST_Y) +
                       ". Check your video card, its driver or your desktop configuration. Desk X " +
                       std::to_string(desk_w) + " Desk Y " + std::to_string(desk_h));
            return 0;
        }
    }

    if (screen_dx < SCREEN_LAYOUT_W || screen_dy < SCREEN_LAYOUT_H) WIDESCREEN_MODE = 0;
    if (screen_dx <= SCREEN_LOWEST_X && screen_dy <= SCREEN_LOWEST_Y) LOWRESOLUTION_MODE = 1;
    GameZone_Compute();
    Gfx_ApplyScale();
    return 0;
}

int Gfx_SetMode(int width, int height)
{
    const bool wide_full = WIDESCREEN_MODE == 1 && WINDOWED_MODE == 0;
    Screen_Ratio_X = width / 1024.0f;
    Screen_Ratio_Y = height / 768.0f;
    if (wide_full) {
        X_upscale = WIDE_UPSCALE_X;
        Y_upscale = WIDE_UPSCALE_Y;
        Scale_Wanted_X = Screen_Wanted_W / 1680.0f;
        Scale_Wanted_Y = Screen_Wanted_H / 1050.0f;
        X_downscale = Y_downscale = 1;
        Layout_Offset_X = int((Screen_Wanted_W - SCREEN_LAYOUT_W) * 0.5f);
        Layout_Offset_Y = int((Screen_Wanted_H - SCREEN_LAYOUT_H) * 0.5f);
    } else {
        X_upscale = Screen_Ratio_X;
        Y_upscale = Screen_Ratio_Y;
        Scale_Wanted_X = Scale_Wanted_Y = 1;
        X_downscale = width / 1680.0f;
        Y_downscale = height / 1050.0f;
        Layout_Offset_X = Layout_Offset_Y = 0;
    }

    // A new mode keeps the player's scroll speed; only a switched-off autoscroll on a short screen
    // (800 pixels or less) comes back at the standard 0.25, as after a match load.
    if (height <= SHORT_SCREEN_H && User_ScrollSpeed == 0) User_ScrollSpeed = STANDARD_SCROLL_SPEED;
    if (Gfx_ScrollSpeedChanged) Gfx_ScrollSpeedChanged(User_ScrollSpeed);

    screen_dx = width;
    screen_dy = height;
    Gfx_Depth = WINDOWED_MODE == 1 ? 0 : 32;
    Gfx_Hz = 60;

    // A window of any size is fine. A full screen needs a display mode of that size, or a size
    // that fits the desktop: the drawing layer then shows it scaled on the desktop's own mode
    // (X servers often list only the desktop's mode, so the list alone would refuse them all).
    const bool fullscreen = Gfx_Depth != 0;
    const bool fits_desktop = width <= OS_Horiz_Res && height <= OS_Vert_Res;
    if (fullscreen && !fits_desktop && !HasMode(DisplayModes(), width, height)) {
        Log_Debug("Can't set that graphic mode : " + std::to_string(width) + " " +
                  std::to_string(height) + " " + std::to_string(Gfx_Depth) + " " + std::to_string(Gfx_Hz));
        return 0;
    }
    if (!OpenScreen(width, height, fullscreen) && !OpenScreen(width, height, false)) {
        Log_Debug("Can't set that graphic mode : " + std::to_string(width) + " " +
                  std::to_string(height) + " " + std::to_string(Gfx_Depth) + " " + std::to_string(Gfx_Hz));
        return 0;
    }

    Touch_Init();
    if (screen_dx <= SCREEN_LAYOUT_W || screen_dy <= SCREEN_LAYOUT_H) {
        WorkImage_W = screen_dx;
        WorkImage_H = screen_dy;
    } else {
        WorkImage_W = SCREEN_LAYOUT_W;
        WorkImage_H = SCREEN_LAYOUT_H;
    }
    Screen_Center_X = int(screen_dx * 0.5f);
    Screen_Center_Y = int(screen_dy * 0.5f);

    if (WINDOWED_MODE == 1) PlatWindow_SetIcon(MakeIcon());
    return 1;
}

// ---- board zone and background scale ---------------------------------------------------------

void GameZone_Compute()
{
    const int panel = GameZone_PanelW > 0 ? GameZone_PanelW : SIDE_PANEL_DEFAULT_W;
    if (Auto_Hide == 0) {
        GameZone_X = GameZone_Y = -GAMEZONE_BLEED;
        gamezone_dx = screen_dx + GAMEZONE_BLEED - panel;
        gamezone_dy = screen_dy + GAMEZONE_BLEED;
    } else if (Auto_Hide == 1) {
        GameZone_X = GameZone_Y = 0;
        gamezone_dx = screen_dx;
        gamezone_dy = screen_dy;
    } else {
        GameZone_X = GameZone_Y = 0;
        gamezone_dx = screen_dx - panel;
        gamezone_dy = screen_dy;
    }
    GameZone_Inner_X1 = GameZone_X + GameZone_TileW;
    GameZone_Inner_Y1 = GameZone_Y + GameZone_TileH;
    GameZone_Inner_X2 = gamezone_dx - GameZone_TileW;
    GameZone_Inner_Y2 = gamezone_dy - GameZone_TileH;
}

void Gfx_ApplyScale()
{
    if (Level_BgImage == nullptr) return;
    if (WIDESCREEN_MODE == 1) {
        BgScale_X = Scale_Wanted_X;
        BgScale_Y = Scale_Wanted_Y;
    } else if (screen_dx == SCREEN_LAYOUT_W && screen_dy == SCREEN_LAYOUT_H) {
        BgScale_X = BgScale_Y = 1;
    } else {
        BgScale_X = screen_dx > SCREEN_LAYOUT_W ? X_downscale : 1;
        BgScale_Y = screen_dy > SCREEN_LAYOUT_H ? Y_downscale : 1;
    }
    if (PlatDraw_ImageWidth(Level_BgImage) == screen_dx) BgScale_X = 1;
    if (PlatDraw_ImageHeight(Level_BgImage) == screen_dy) BgScale_Y = 1;
    PlatDraw_SetScale(BgScale_X, BgScale_Y);
}

// ---- run-time switches -----------------------------------------------------------------------

void Windowed_Toggle()
{
    WINDOWED_MODE = WINDOWED_MODE == 1 ? 0 : 1;
    if (WINDOWED_MODE == 1) Auto_Hide = 0;
    Gfx_Setup(LOWRESOLUTION_MODE, 0);
    GUI_RelayoutAll();
    if (img_screen_copy) PlatDraw_FreeImage(img_screen_copy);
    img_screen_copy = PlatDraw_CreateImage(screen_dx, screen_dy, 1, PLAT_IMG_DYNAMIC);
}

void Touch_Init()
{
    TMultiTouch::Init(1, 1, 0);
    if (TMultiTouch::IsTouchReady()) Touch_screen_ready = 1;
    Touch_TapPending = 0;
    Touch_Flags = 0;
    Previous_Touch_Flags = 0;
    New_Touch_event = 0;
    PrevTouch_X = 0;
    PrevTouch_Y = 0;
}
