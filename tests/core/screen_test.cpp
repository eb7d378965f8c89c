// Screen and window modes: from a desktop and the screen settings to the mode that opens (or the
// notice that ends the program), the scale factors of both artwork layouts, the board zone, the
// background scale, the "video=" switch and the windowed toggle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "platform/plat.h"
#include "spells/spells.h"

namespace {

// What the exit hook was given, kept so that a test can look at it after the call.
struct ScreenExit {
    int code;
    std::string why;
};

void Headless()
{
    // Set before PlatSys_Init so that it is in place when the platform starts; the last argument
    // overwrites any value already in the environment.
    setenv("GLINTROW_HEADLESS", "1", 1);
    PlatSys_Init();
}

// Runs the real mode logic against a made-up display: the hooks supply the list of modes, decide
// which sizes open and note a program exit. A test fills in modes and refused, then reads attempts
// and exits.
class Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Headless();
        // The settings are globals that earlier tests change, so each test starts from full
        // screen, the normal layout and the panel shown.
        WINDOWED_MODE = 0;
        WIDESCREEN_MODE = 0;
        LOWRESOLUTION_MODE = 0;
        Widescreen_Locked = 0;
        Screen_Wanted_W = SCREEN_LAYOUT_W;
        Screen_Wanted_H = SCREEN_LAYOUT_H;
        Auto_Hide = 0;
        GameZone_PanelW = 0;
        Tile_DX = Tile_DY = 64;
        attempts.clear();
        refused.clear();
        exits.clear();
        // The list is read at each call, so a test can add a mode between two attempts.
        Gfx_ModesHook = [this] { return modes; };
        Gfx_OpenHook = [this](PlatDriver, int w, int h, bool full) {
            // The attempt is noted before the answer is worked out, so refused sizes appear in the
            // list as well. A size in refused is turned down both full screen and as a window.
            attempts.push_back({w, h, full});
            return refused.count({w, h}) == 0;
        };
        // The hook returns instead of ending the process, so control comes back to the test after
        // an exit.
        Gfx_ExitHook = [this](int code, const std::string& why) { exits.push_back({code, why}); };
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture, so they must be gone before it is destroyed.
        Gfx_ModesHook = nullptr;
        Gfx_OpenHook = nullptr;
        Gfx_ExitHook = nullptr;
        GameZone_PanelW = 0;
    }

    struct Attempt { int w, h; bool full; };
    std::vector<PlatDisplayMode> modes;
    std::set<std::pair<int, int>> refused;
    std::vector<Attempt> attempts;
    std::vector<ScreenExit> exits;
};

// What start-up does from the desktop checks to the open screen. Returns the start-up notice
// when the desktop checks end the program, else "".
std::string StartScreen(int desk_w, int desk_h)
{
    // The desktop size is stored first because Gfx_SetMode also depends on it, as the tests that
    // call it directly show.
    OS_Horiz_Res = desk_w;
    OS_Vert_Res = desk_h;
    DesktopCheck c = Startup_DesktopCheck(desk_w, desk_h, WINDOWED_MODE, LOWRESOLUTION_MODE, WIDESCREEN_MODE);
    // No driver is chosen and no screen is tried after a notice, so attempts and exits stay empty.
    if (c.action != DESKTOP_OK) return c.notice;
    LOWRESOLUTION_MODE = c.lowres;
    WIDESCREEN_MODE = c.widescreen;
    // A width of 0 means the check has no size to propose, and the wanted size set earlier stays.
    if (c.wanted_w > 0) {
        Screen_Wanted_W = c.wanted_w;
        Screen_Wanted_H = c.wanted_h;
    }
    Gfx_SelectDriver();
    Gfx_Setup(LOWRESOLUTION_MODE, WIDESCREEN_MODE);
    return "";
}

const std::vector<PlatDisplayMode> COMMON_MODES = {
    {800, 600}, {1024, 768}, {1280, 720}, {1280, 960}, {1280, 1024}, {1440, 900},
    {1600, 900}, {1680, 1050}, {1920, 1080}, {1920, 1200}};

// One row of the table: the desktop, the settings and the display's answers, then the expected
// outcome. The three out_ values are read only when a screen opens, so they don't matter in rows
// with w 0.
struct ModeCase {
    const char* name;
    int desk_w, desk_h;
    int windowed, lowres, widescreen;                 // settings before start-up
    std::vector<PlatDisplayMode> modes;
    std::set<std::pair<int, int>> refused;            // sizes the drawing layer will not open
    // expected
    const char* notice;                               // start-up notice, or "" / the exit's start
    int w, h;                                         // the screen that opened (0: none)
    int out_windowed, out_widescreen, out_lowres;
};

// In FullScreenSplitClosestMode the expected 1440x900 is not a listed mode: the width comes from
// 1440x800 and the height from 1280x900. In WindowFallsBackTo1024x768 the layout size 1680x1050 is
// refused, the next window opens at 1024x768, and the low resolution setting is switched on with
// it.
const ModeCase MODE_CASES[] = {
    {"WindowOnBigDesktop", 1920, 1200, 1, 0, 1, COMMON_MODES, {}, "", 1680, 1050, 1, 0, 0},
    {"WindowOnExactDesktopGoesFullScreen", 1680, 1050, 1, 0, 0, COMMON_MODES, {}, "", 1680, 1050, 0, 0, 0},
    {"WindowOn1600x900", 1600, 900, 1, 0, 0, {{1024, 768}, {1600, 900}}, {}, "", 1600, 900, 1, 0, 0},
    {"FullScreenSplitClosestMode", 1920, 1080, 0, 0, 0, {{1440, 800}, {1280, 900}, {1920, 1080}}, {}, "",
     1440, 900, 0, 0, 0},
    // below the smallest layout the board and the hammers would be cut off: the notice, no screen
    {"ShortDesktopGetsTheNotice", 1024, 600, 0, 0, 0, {{1024, 600}}, {},
     "Sorry, cant run in a resolution less than 1024x768, curently at 1024x600", 0, 0, 0, 0, 0},
    {"Xvfb1024FullScreen", 1024, 768, 0, 0, 1, {{1024, 768}}, {}, "", 1024, 768, 0, 0, 1},
    {"Xvfb1024WindowedEndsWithNotice", 1024, 768, 1, 0, 0, {{1024, 768}}, {},
     "Sorry, cant run windowed in a resolution less than 1024x768, curently at 1024x768", 0, 0, 1, 0, 0},
    {"Xvfb1280x1024Windowed", 1280, 1024, 1, 0, 1, {{1280, 1024}}, {}, "", 1280, 1024, 1, 0, 0},
    // an X server that lists only its own mode still gets the wide layout, scaled on the desktop
    {"XvfbWideFullScreenOnlyDesktopMode", 1920, 1080, 0, 0, 1, {{1920, 1080}}, {}, "", 1680, 1050, 0, 1, 0},
    {"WideSwitchedOffOnSmallerDesktop", 1280, 1024, 0, 0, 1, COMMON_MODES, {}, "", 1280, 1024, 0, 0, 0},
    {"FullScreenFallsBackTo1280x960", 1920, 1080, 0, 0, 0, COMMON_MODES, {{1680, 1050}}, "", 1280, 960, 0, 0, 0},
    {"WindowFallsBackTo1024x768", 1920, 1200, 1, 0, 0, COMMON_MODES, {{1680, 1050}}, "", 1024, 768, 1, 0, 1},
    {"WindowThenFullScreenDesktop", 1920, 1200, 1, 0, 0, COMMON_MODES, {{1680, 1050}, {1024, 768}}, "",
     1920, 1200, 0, 0, 0},
    {"SmallDesktopAllRefusedTriesFive", 1280, 1024, 0, 0, 0, COMMON_MODES,
     {{1280, 1024}, {1280, 960}, {1024, 768}}, "Sorry, tried 5 different screen settings", 0, 0, 0, 0, 0},
    {"BigDesktopAllRefusedTriesFour", 1920, 1080, 0, 0, 0, COMMON_MODES,
     {{1680, 1050}, {1280, 960}, {1024, 768}}, "Sorry, tried 4 different screen settings", 0, 0, 0, 0, 0},
    {"InvalidDesktopEnds", 0, 0, 0, 0, 0, COMMON_MODES, {},
     "Sorry, problem initiating your screen device : 0x0", 0, 0, 0, 0, 0},
};

class ScreenModes : public Screen, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ScreenModes, DesktopAndSettingsGiveTheMode)
{
    const ModeCase& c = GetParam();
    WINDOWED_MODE = c.windowed;
    LOWRESOLUTION_MODE = c.lowres;
    WIDESCREEN_MODE = c.widescreen;
    modes = c.modes;
    refused = c.refused;
    // The settings must be in place before this call, because the desktop check takes them as
    // input and may replace them.
    const std::string notice = StartScreen(c.desk_w, c.desk_h);

    const std::string expected = c.notice;
    if (c.w == 0) {
        // the program ends: either the start-up notice or the screen's own exit, with an error code
        std::string got = notice;
        if (got.empty()) {
            // An empty notice means start-up got as far as opening screens, so the reason must
            // have come through the exit hook, once.
            ASSERT_EQ(exits.size(), 1u);
            EXPECT_NE(exits[0].code, 0);
            got = exits[0].why;
        }
        // Only the beginning is compared, so the message may go on with further text.
        EXPECT_EQ(got.rfind(expected, 0), 0u) << got;
        return;
    }
    EXPECT_EQ(notice, "");
    EXPECT_TRUE(exits.empty());
    ASSERT_FALSE(attempts.empty());
    EXPECT_EQ(screen_dx, c.w);
    EXPECT_EQ(screen_dy, c.h);
    // Trying stops at the first size that opens, so the last attempt is the one in use.
    EXPECT_EQ(attempts.back().w, c.w);
    EXPECT_EQ(attempts.back().h, c.h);
    EXPECT_EQ(WINDOWED_MODE, c.out_windowed);
    EXPECT_EQ(attempts.back().full, c.out_windowed == 0);
    EXPECT_EQ(WIDESCREEN_MODE, c.out_widescreen);
    EXPECT_EQ(LOWRESOLUTION_MODE, c.out_lowres);
    // Whatever the settings asked for, the wide layout and a window never end up switched on
    // together.
    EXPECT_FALSE(WIDESCREEN_MODE == 1 && WINDOWED_MODE == 1);
}

// The row name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, ScreenModes, ::testing::ValuesIn(MODE_CASES),
                         [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

TEST_F(Screen, FallbackOrderOnASmallDesktop)
{
    modes = COMMON_MODES;
    // Every size the fallback knows on this desktop is refused, so the whole order is walked. It
    // has five steps with two attempts each, ten in all; the desktop size 1280x1024 comes up three
    // times among them.
    refused = {{1280, 1024}, {1280, 960}, {1024, 768}};
    StartScreen(1280, 1024);
    std::vector<std::pair<int, int>> tried;
    for (const Attempt& a : attempts) tried.push_back({a.w, a.h});
    // each size is asked full screen, then once more as a window, before the next size
    const std::vector<std::pair<int, int>> expected = {
        {1280, 1024}, {1280, 1024}, {1280, 960}, {1280, 960}, {1280, 1024}, {1280, 1024},
        {1024, 768},  {1024, 768},  {1280, 1024}, {1280, 1024}};
    EXPECT_EQ(tried, expected);
}

TEST_F(Screen, FullScreenBiggerThanDesktopNeedsADisplayMode)
{
    OS_Horiz_Res = 1280;
    OS_Vert_Res = 1024;
    modes = {{1280, 1024}};
    WINDOWED_MODE = 0;
    // The size is larger than the desktop and not listed, so the call fails before the open hook
    // is reached.
    EXPECT_EQ(Gfx_SetMode(1680, 1050), 0);
    EXPECT_TRUE(attempts.empty());
    modes.push_back({1680, 1050});
    // The same call succeeds once the size is in the list, which shows that the desktop size alone
    // is no limit.
    EXPECT_EQ(Gfx_SetMode(1680, 1050), 1);
}

TEST_F(Screen, WindowNeedsNoDisplayMode)
{
    OS_Horiz_Res = 1920;
    OS_Vert_Res = 1080;
    modes = {{1920, 1080}};
    WINDOWED_MODE = 1;
    EXPECT_EQ(Gfx_SetMode(1680, 1050), 1);
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_FALSE(attempts[0].full);
    // A window uses the desktop's own colour depth, which is stored as 0.
    EXPECT_EQ(Gfx_Depth, 0);
}

TEST_F(Screen, RefusedFullScreenRetriedAsWindow)
{
    OS_Horiz_Res = 1920;
    OS_Vert_Res = 1080;
    // Replaces the fixture's hook so that the answer depends on full screen or window and not on
    // the size.
    Gfx_OpenHook = [this](PlatDriver, int w, int h, bool full) {
        attempts.push_back({w, h, full});
        return !full;
    };
    EXPECT_EQ(Gfx_SetMode(1600, 900), 1);
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_TRUE(attempts[0].full);
    EXPECT_FALSE(attempts[1].full);
    // The window is only a second try of a full-screen request, so the depth is 32 here and not
    // the 0 of a window asked for directly.
    EXPECT_EQ(Gfx_Depth, 32);     // depth and rate stay as asked
}

// up, down and ratio are scale factors, want is the scale from the layout to the wanted size, and
// off is the margin around the layout.
struct ScaleCase {
    const char* name;
    int windowed, widescreen, wanted_w, wanted_h, w, h;
    float up_x, up_y, down_x, down_y, ratio_x, ratio_y, want_x, want_y;
    int off_x, off_y, work_w, work_h, centre_x, centre_y;
};

// WideOnBiggerWantedSize worked out: up is 1680 / 1024 = 1.640625 and 1050 / 768 = 1.3671875,
// ratio is 1920 / 1024 = 1.875 and 1200 / 768 = 1.5625. The offsets are half of what is left over,
// (1920 - 1680) / 2 = 120 and (1200 - 1050) / 2 = 75. In a window the same size gets no offset,
// and up equals ratio.
const ScaleCase SCALE_CASES[] = {
    {"Plain1280x960", 0, 0, 1280, 960, 1280, 960, 1.25f, 1.25f, 1280 / 1680.0f, 960 / 1050.0f, 1.25f, 1.25f,
     1, 1, 0, 0, 1280, 960, 640, 480},
    {"SmallLayout", 1, 0, 1024, 768, 1024, 768, 1, 1, 1024 / 1680.0f, 768 / 1050.0f, 1, 1, 1, 1, 0, 0, 1024, 768,
     512, 384},
    {"WideLayout", 0, 1, 1680, 1050, 1680, 1050, 1.640625f, 1.3671875f, 1, 1, 1680 / 1024.0f, 1050 / 768.0f, 1, 1,
     0, 0, 1680, 1050, 840, 525},
    {"WideOnBiggerWantedSize", 0, 1, 1920, 1200, 1920, 1200, 1.640625f, 1.3671875f, 1, 1, 1.875f, 1.5625f,
     1920 / 1680.0f, 1200 / 1050.0f, 120, 75, 1680, 1050, 960, 600},
    {"WideIgnoredInAWindow", 1, 1, 1920, 1200, 1920, 1200, 1.875f, 1.5625f, 1920 / 1680.0f, 1200 / 1050.0f, 1.875f,
     1.5625f, 1, 1, 0, 0, 1680, 1050, 960, 600},
    {"OddSizeTruncatesCentre", 1, 0, 1365, 767, 1365, 767, 1365 / 1024.0f, 767 / 768.0f, 1365 / 1680.0f,
     767 / 1050.0f, 1365 / 1024.0f, 767 / 768.0f, 1, 1, 0, 0, 1365, 767, 682, 383},
};

class ScreenScale : public Screen, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScreenScale, FactorsOfBothLayouts)
{
    const ScaleCase& c = GetParam();
    // The desktop is larger than every size in the table, so the full-screen rows open although no
    // display mode is listed.
    OS_Horiz_Res = 2560;
    OS_Vert_Res = 1600;
    WINDOWED_MODE = c.windowed;
    WIDESCREEN_MODE = c.widescreen;
    Screen_Wanted_W = c.wanted_w;
    Screen_Wanted_H = c.wanted_h;
    ASSERT_EQ(Gfx_SetMode(c.w, c.h), 1);
    // The float comparison allows for the last bits of rounding in the divisions.
    EXPECT_FLOAT_EQ(X_upscale, c.up_x);
    EXPECT_FLOAT_EQ(Y_upscale, c.up_y);
    EXPECT_FLOAT_EQ(X_downscale, c.down_x);
    EXPECT_FLOAT_EQ(Y_downscale, c.down_y);
    EXPECT_FLOAT_EQ(Screen_Ratio_X, c.ratio_x);
    EXPECT_FLOAT_EQ(Screen_Ratio_Y, c.ratio_y);
    EXPECT_FLOAT_EQ(Scale_Wanted_X, c.want_x);
    EXPECT_FLOAT_EQ(Scale_Wanted_Y, c.want_y);
    EXPECT_EQ(Layout_Offset_X, c.off_x);
    EXPECT_EQ(Layout_Offset_Y, c.off_y);
    EXPECT_EQ(WorkImage_W, c.work_w);
    EXPECT_EQ(WorkImage_H, c.work_h);
    // The centre is a whole number, so 1365 / 2 gives 682 and 767 / 2 gives 383.
    EXPECT_EQ(Screen_Center_X, c.centre_x);
    EXPECT_EQ(Screen_Center_Y, c.centre_y);
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenScale, ::testing::ValuesIn(SCALE_CASES),
                         [](const ::testing::TestParamInfo<ScaleCase>& i) { return std::string(i.param.name); });

TEST_F(Screen, FailedAttemptKeepsItsFactorsUntilTheNext)
{
    OS_Horiz_Res = 1920;
    OS_Vert_Res = 1080;
    refused = {{1280, 960}};
    WINDOWED_MODE = 1;
    EXPECT_EQ(Gfx_SetMode(1280, 960), 0);
    // The factors are worked out before the screen is opened and are not put back when it is
    // refused: 1280 / 1024 = 1.25 remains. Code that reads them after a failed call sees the
    // refused size.
    EXPECT_FLOAT_EQ(X_upscale, 1.25f);
    EXPECT_EQ(screen_dx, 1280);
}

// dx and dy are the right and bottom edges of the zone as coordinates, not its width and height.
struct ZoneCase {
    const char* name;
    int auto_hide, frame_w;                           // frame_w 0: no side-panel frame image
    int x, y, dx, dy;
};

// With the panel shown and no frame image the right edge is 1680 + 6 - 170 = 1516, so 170 is the
// panel width used when none is known. A 237 wide frame gives 237 - 37 = 200 instead. Only the
// value 1 gives the board the full width; with 3 or 7 the panel's width is still taken off, but
// the zone starts at 0.
const ZoneCase ZONE_CASES[] = {
    {"PanelShownDefaultWidth", 0, 0, -6, -6, 1680 + 6 - 170, 1050 + 6},
    {"PanelShownFromFrame", 0, 237, -6, -6, 1680 + 6 - 200, 1050 + 6},
    {"FullBoard", 1, 237, 0, 0, 1680, 1050},
    {"PanelHidden", 3, 237, 0, 0, 1680 - 200, 1050},
    {"OtherValueActsHidden", 7, 0, 0, 0, 1680 - 170, 1050},
};

class ScreenZone : public Screen, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ScreenZone, BoardZoneBesideTheSidePanel)
{
    const ZoneCase& c = GetParam();
    // The screen size is set directly, since the zone is computed from it and no screen has to be
    // opened.
    screen_dx = 1680;
    screen_dy = 1050;
    Auto_Hide = c.auto_hide;
    GameZone_PanelW = c.frame_w ? c.frame_w - 37 : 0;   // the HUD's frame less its shadow
    GameZone_Compute();
    EXPECT_EQ(GameZone_X, c.x);
    EXPECT_EQ(GameZone_Y, c.y);
    EXPECT_EQ(gamezone_dx, c.dx);
    EXPECT_EQ(gamezone_dy, c.dy);
    // The inner zone lies 64 inside each edge: for the first row it runs from -6 + 64 = 58 to 1516
    // - 64 = 1452 across.
    EXPECT_EQ(GameZone_Inner_X1, c.x + 64);
    EXPECT_EQ(GameZone_Inner_Y1, c.y + 64);
    EXPECT_EQ(GameZone_Inner_X2, c.dx - 64);
    EXPECT_EQ(GameZone_Inner_Y2, c.dy - 64);
    GameZone_PanelW = 0;
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenZone, ::testing::ValuesIn(ZONE_CASES),
                         [](const ::testing::TestParamInfo<ZoneCase>& i) { return std::string(i.param.name); });

TEST_F(Screen, BackgroundScale)
{
    PlatImage* saved = Level_BgImage;
    struct Row { int wide, sw, sh, iw, ih; float sx, sy; };
    // Each axis is scaled on its own: a 1920x1050 image on a 1920x1200 screen keeps 1 across and
    // gets 1200 / 1050 down.
    const Row rows[] = {
        {0, 1680, 1050, 1680, 1050, 1, 1},
        {0, 1920, 1200, 1680, 1050, 1920 / 1680.0f, 1200 / 1050.0f},
        {0, 1920, 1200, 1920, 1050, 1, 1200 / 1050.0f},     // exact width keeps 1
        {0, 1280, 1024, 1280, 1024, 1, 1},                  // smaller screens never shrink it
        {1, 1680, 1050, 1024, 768, 1920 / 1680.0f, 1200 / 1050.0f},   // wide: the wanted size's scale
        {1, 1680, 1050, 1680, 1050, 1, 1},
    };
    for (const Row& r : rows) {
        WIDESCREEN_MODE = r.wide;
        WINDOWED_MODE = 0;
        // The wanted size is the same for every row, but only the wide row with the 1024x768 image
        // takes its scale from it.
        Screen_Wanted_W = 1920;
        Screen_Wanted_H = 1200;
        OS_Horiz_Res = 2560;
        OS_Vert_Res = 1600;
        ASSERT_EQ(Gfx_SetMode(r.sw, r.sh), 1);
        Level_BgImage = PlatDraw_CreateImage(r.iw, r.ih, 1, 0);
        // A value no row expects, so a factor that was never written shows up as a failure.
        BgScale_X = BgScale_Y = -5;
        Gfx_ApplyScale();
        EXPECT_FLOAT_EQ(BgScale_X, r.sx) << r.sw << "x" << r.sh << " image " << r.iw;
        EXPECT_FLOAT_EQ(BgScale_Y, r.sy) << r.sw << "x" << r.sh << " image " << r.ih;
        float gx = 0, gy = 0;
        // The factor must also reach the drawing layer, not just the two globals.
        PlatDraw_GetScale(&gx, &gy);
        EXPECT_FLOAT_EQ(gx, r.sx);
        PlatDraw_FreeImage(Level_BgImage);
    }
    // With no image the call must leave the factors alone, so the 7 set next has to survive.
    Level_BgImage = nullptr;
    BgScale_X = BgScale_Y = 7;
    Gfx_ApplyScale();
    EXPECT_EQ(BgScale_X, 7);            // nothing happens without a background
    Level_BgImage = saved;
    // The drawing scale is shared by all tests, so it goes back to 1.
    PlatDraw_SetScale(1, 1);
}

TEST(ScreenArgs, VideoSwitch)
{
    struct Row { std::vector<const char*> args; int start, driver; };
    // The results show that 1 stands for OGL and 0 for DX. The first two rows start from the
    // opposite value, so a switch that did nothing would fail them.
    const Row rows[] = {
        {{"glintrow", "video=OGL"}, 0, 1},
        {{"glintrow", "video=DX"}, 1, 0},
        {{"glintrow", "video=dx"}, 1, 1},             // case-sensitive: lower case changes nothing
        {{"glintrow", "video=ogl"}, 0, 0},
        {{"glintrow", "video=OGL", "video=DX"}, 0, 0},   // the last one decides
        {{"glintrow", "--video=OGL"}, 0, 1},          // found anywhere in the argument
        {{"glintrow", "VIDEO=OGL"}, 0, 0},
        {{"video=OGL"}, 0, 0},                        // the program name is not an argument
        {{"glintrow", "video="}, 1, 1},
    };
    for (const Row& r : rows) {
        Video_Driver = r.start;
        Args_ParseVideoFrom(int(r.args.size()), r.args.data());
        EXPECT_EQ(Video_Driver, r.driver) << r.args.back();
    }
    Video_Driver = 0;
}

TEST_F(Screen, HeadlessDrawsInMemory)
{
    Gfx_SelectDriver();
    EXPECT_EQ(Gfx_Driver, PLAT_DRIVER_SOFTWARE);
}

TEST_F(Screen, WindowedToggleGoesBothWays)
{
    OS_Horiz_Res = 1920;
    OS_Vert_Res = 1200;
    modes = COMMON_MODES;
    WINDOWED_MODE = 0;
    // Starting in the wide layout with the panel hidden lets one toggle show that both are undone
    // in a window.
    WIDESCREEN_MODE = 1;
    Auto_Hide = 3;
    Gfx_SelectDriver();
    Windowed_Toggle();
    EXPECT_EQ(WINDOWED_MODE, 1);
    EXPECT_EQ(Auto_Hide, 0);
    EXPECT_EQ(WIDESCREEN_MODE, 0);
    EXPECT_EQ(screen_dx, 1680);
    // Stops the test on a null copy, since the next lines read its size. The copy has to match the
    // new screen size.
    ASSERT_NE(img_screen_copy, nullptr);
    EXPECT_EQ(PlatDraw_ImageWidth(img_screen_copy), 1680);
    EXPECT_EQ(PlatDraw_ImageHeight(img_screen_copy), 1050);

    // The first toggle set this to 0, so it needs a different value again to show that the way
    // back leaves it alone.
    Auto_Hide = 3;
    Windowed_Toggle();
    EXPECT_EQ(WINDOWED_MODE, 0);
    EXPECT_EQ(Auto_Hide, 3);            // only going windowed shows the panel
    EXPECT_TRUE(attempts.back().full);
}

TEST_F(Screen, NewModeKeepsTheTouchStateClean)
{
    OS_Horiz_Res = 1920;
    OS_Vert_Res = 1080;
    WINDOWED_MODE = 1;
    // Values other than zero, so the checks below can only pass if the mode change cleared them.
    Touch_Flags = 0x19;
    Touch_TapPending = 1;
    PrevTouch_X = 5;
    ASSERT_EQ(Gfx_SetMode(1024, 768), 1);
    EXPECT_EQ(Touch_Flags, 0);
    EXPECT_EQ(Touch_TapPending, 0);
    EXPECT_EQ(PrevTouch_X, 0);
}

} // namespace

// Declared outside the unnamed namespace; inside it the name would mean a separate variable of
// this file and would not link to the program's.
extern float User_ScrollSpeed;

namespace {

TEST_F(Screen, NewModeKeepsThePlayersScrollSpeed)
{
    const float saved = User_ScrollSpeed;
    OS_Horiz_Res = 1920;
    OS_Vert_Res = 1200;
    WINDOWED_MODE = 1;
    struct Row { float before; int h; float after; };
    // Only a speed of 0 at height 768 is replaced, by 0.25. The same 0 at height 1050 stays, and a
    // speed the player has set stays at either height.
    const Row rows[] = {{0.7f, 768, 0.7f}, {0.0f, 768, 0.25f}, {0.0f, 1050, 0.0f}, {1.0f, 1050, 1.0f}};
    for (const Row& r : rows) {
        User_ScrollSpeed = r.before;
        ASSERT_EQ(Gfx_SetMode(r.h == 768 ? 1024 : 1680, r.h), 1);
        EXPECT_FLOAT_EQ(User_ScrollSpeed, r.after) << r.before << " at height " << r.h;
    }
    // SetUp doesn't reset the scroll speed, so the test puts it back itself.
    User_ScrollSpeed = saved;
}

} // namespace
