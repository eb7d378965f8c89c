// The options screen: the scroll-speed tables and snapping, the sliders' writes, the check boxes,
// the full-screen and view-size decisions against a fake screen layer, and the sync.
#include "tests/flow/flow_fixture.h"

#include <cmath>
#include <cstring>

#include "core/gfx.h"
#include "core/gui.h"
#include "fx/fx.h"
#include "platform/plat.h"

namespace {

// Fixture that puts the options screen on a fake display: the Gfx hooks answer for the mode list,
// the opening of the screen and the exit. Each test starts in the main menu, windowed, with the
// large view, on a 1920x1080 desktop with a 1680x1050 board and no dialog open. Tests then either
// call the handlers directly or place a knob and call its callbacks, and compare the globals, the
// tick bits and the two config files in the test directory.
class OptionsTest : public FlowTest {
protected:
    // The order matters: the headless variable is in the environment before PlatSys_Init runs, the
    // desktop and mode globals are set before Options_Init, and the board has its size before
    // Options_Layout places the screen.
    void SetUp() override
    {
        FlowTest::SetUp();
        setenv("GLINTROW_HEADLESS", "1", 1);
        PlatSys_Init();
        Load();
        // the display lists the desktop's own mode only, as X servers often do
        Gfx_ModesHook = [] { return std::vector<PlatDisplayMode>{ { OS_Horiz_Res, OS_Vert_Res } }; };
        // Records each request and reports success, so a switch of mode never fails here. The
        // lambda holds this, so it must not outlive the fixture; TearDown takes it out.
        Gfx_OpenHook = [this](PlatDriver, int w, int h, bool full) {
            opened.push_back({ w, h, full ? 1 : 0 });
            return true;
        };
        Gfx_ExitHook = [](int, const std::string&) {};
        Desktop(1920, 1080);
        WINDOWED_MODE = 1;
        LOWRESOLUTION_MODE = 0;
        WIDESCREEN_MODE = 0;
        Game_Mode = GAME_MODE_MAINMENU;
        Options_Init();
        Board_TestWindow(1680, 1050);
        Options_Layout();
        while (Dlg_AnyOpen()) Dlg_Close();
        // Tests read a nonzero entry as "this conversation was started", so nothing may be left
        // over from the setup.
        std::memset(Dialog_Seen, 0, sizeof Dialog_Seen);
    }
    // The hooks are removed while the fixture still exists, because the open hook writes into its
    // opened list. Tut_Off is a global that one test changes, so it is put back for whichever test
    // runs next.
    void TearDown() override
    {
        while (Dlg_AnyOpen()) Dlg_Close();
        Gfx_ModesHook = nullptr;
        Gfx_OpenHook = nullptr;
        Gfx_ExitHook = nullptr;
        Tut_Off = 0;
        FlowTest::TearDown();
    }
    // The globals are written first because the modes hook reads them when it is called: the
    // search for the closest mode then finds exactly one mode, the new desktop's own.
    static void Desktop(int w, int h)
    {
        OS_Horiz_Res = w;
        OS_Vert_Res = h;
        Gfx_FindClosestMode();
    }
    static GUIBtn* Knob(int index) { return Options_Btns[index]; }
    // The knob at a share of its track, as a drag leaves it.
    static void PutKnob(GUIBtn* b, float share)
    {
        // Rounds to a whole pixel, so a share is met only as closely as the track allows. On the
        // 400-pixel track that the sync test expects, 0.25 is 100 pixels and 0.005 is 2. No
        // callback is called here; the test decides which one sees the new position.
        b->SetPos((float)(b->slider_x_min + (int)std::lround(share * (b->slider_x_max - b->slider_x_min))), (float)b->y);
    }
    static bool Ticked(int index) { return (Options_Btns[index]->states & BTN_ST_TICKED) != 0; }
    // Reads one player's volume straight from the bytes of config.bin: the section's start offset
    // plus four bytes per player, so player 1 is at start + 4. memcpy is used because the offset
    // need not be aligned for a float.
    float BinVolume(int section, int player) const
    {
        const std::string bin = Flow_ReadFile(dir / "config.bin");
        float v = -1;
        std::memcpy(&v, bin.data() + ConfigBin_Layout[section][0] + 4 * player, sizeof v);
        return v;
    }
    struct Open { int w, h, full; };
    std::vector<Open> opened;
};

TEST_F(OptionsTest, ScrollSpeedSetsTheDecelerationByItsTable)
{
    const struct { float speed, deceleration; } cases[] = {
        { 0.0f, 0.5f }, { 0.2f, 0.75f }, { 0.3f, 1.0f }, { 0.4f, 2.0f }, { 0.5f, 3.0f }, { 0.85f, 4.0f },
        { 0.95f, 7.0f }, { 1.0f, 7.0f },
    };
    for (const auto& c : cases) {
        // Set anew for each row. Without it the 0.95 row would find the 4.0 left by the 0.85 row,
        // and the two fast rows could not show that the value is left alone.
        AUTOSCROLL_DECELERATION = 7.0f;     // what a fast speed leaves alone
        ScrollSpeed_Set(c.speed);
        EXPECT_FLOAT_EQ(AUTOSCROLL_DECELERATION, c.deceleration) << c.speed;
    }
}

TEST_F(OptionsTest, ScrollSpeedCheckGivesShortScreensTheStandardSpeedAndClamps)
{
    // The standard speed 0.25 replaces a zero speed up to a height of 800; at 801 zero stays zero.
    // The last row fixes the order: -2 is first clamped to 0 and then, at height 768, becomes
    // 0.25. NAN has to come out as a real number, since a NaN would pass through plain comparisons
    // and equal nothing.
    const struct { float speed; int height; float expected; } cases[] = {
        { 0.0f, 768, 0.25f }, { 0.0f, 800, 0.25f }, { 0.0f, 801, 0.0f }, { 0.6f, 600, 0.6f },
        { 1.5f, 1050, 1.0f }, { -2.0f, 1050, 0.0f }, { NAN, 1050, 0.0f }, { -2.0f, 768, 0.25f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ScrollSpeed_Check(c.speed, c.height), c.expected) << c.speed << " at " << c.height;
}

TEST_F(OptionsTest, ScrollKnobSnapsToTheStartNearIt)
{
    GUIBtn* k = Knob(OPT_SCROLL);
    // Letting go snaps over a wider stretch than dragging. A share of 0.04 is 16 pixels along a
    // 400-pixel track: the drag keeps it, the release at the same place pulls it to the start.
    const struct { float share; bool release; float speed; bool at_start; } cases[] = {
        { 0.005f, false, 0.0f, true },      // dragged to half a percent
        { 0.03f, true, 0.0f, true },        // let go at 3 %
        { 0.04f, false, 0.04f, false },     // dragging at 4 % keeps it
        { 0.04f, true, 0.0f, true },        // until it is let go there
        { 0.5f, true, 0.5f, false },
    };
    for (const auto& c : cases) {
        PutKnob(k, c.share);
        (c.release ? k->On_MouseLeftUp : k->On_MouseMove)(k);
        EXPECT_NEAR(User_ScrollSpeed, c.speed, 1e-4) << c.share << (c.release ? " let go" : " dragged");
        // Options_X + 32 is the left end of the track. The knob itself has to move there, not just
        // the speed.
        EXPECT_EQ(k->x == Options_X + 32, c.at_start) << c.share;
        // A frame after the callback must not undo the snap, so the speed is checked a second
        // time.
        k->On_Frame(k);
        EXPECT_NEAR(User_ScrollSpeed, c.speed, 1e-4) << c.share;
    }
}

TEST_F(OptionsTest, VolumesTakeEffectEachFrameAndAreWrittenOnMoveAndRelease)
{
    const struct { int index; float* volumes; const char* key; int section; } sliders[] = {
        { OPT_FX, FX_VOL, "FX_VOL", CFGBIN_FX_VOL },
        { OPT_MUSIC, Mus_Vol, "MUSIC_VOL", CFGBIN_MUS_VOL },
        { OPT_AMBIENT, Amb_Vol, "AMBIENT_VOL", CFGBIN_AMB_VOL },
    };
    for (const auto& s : sliders) {
        GUIBtn* k = Knob(s.index);
        PutKnob(k, 0.25f);
        // The frame callback alone changes the volume in memory. The file is checked next for not
        // holding 0.25 yet, which keeps a drag's per-frame work apart from its writes.
        k->On_Frame(k);
        EXPECT_FLOAT_EQ(s.volumes[0], 0.25f) << s.key;
        EXPECT_EQ(Config_GetValue(Flow_ReadFile(dir / "config.txt"), s.key).find("0.25"), std::string::npos) << s.key;
        // The move writes the value to both files: as text under its key, and as a float in the
        // slider's own section of config.bin.
        k->On_MouseMove(k);
        EXPECT_EQ(Config_GetValue(Flow_ReadFile(dir / "config.txt"), s.key), Config_FloatText(0.25f)) << s.key;
        EXPECT_FLOAT_EQ(BinVolume(s.section, 0), 0.25f) << s.key;
        PutKnob(k, 0.75f);
        // The frame comes before the release so that 0.75 is already in memory when the release
        // writes it.
        k->On_Frame(k);
        k->On_MouseLeftUp(k);
        EXPECT_EQ(Config_GetValue(Flow_ReadFile(dir / "config.txt"), s.key), Config_FloatText(0.75f)) << s.key;
        EXPECT_FLOAT_EQ(BinVolume(s.section, 0), 0.75f) << s.key;
    }
    // These two follow the ambient and music sliders, so they end at the last value set in the
    // loop.
    EXPECT_FLOAT_EQ(Ambient_Vol, 0.75f);
    EXPECT_FLOAT_EQ(Music_FadeInVol, 0.75f);
}

TEST_F(OptionsTest, MusicAtZeroLeavesTheMuteAndAnyOtherValueLiftsIt)
{
    GUIBtn* k = Knob(OPT_MUSIC);
    Snd_Muted = 1;
    PutKnob(k, 0.0f);
    // Zero is a valid volume to store: the mute stays on, yet both files must receive 0.
    k->On_Frame(k);
    k->On_MouseMove(k);
    EXPECT_EQ(Snd_Muted, 1);
    EXPECT_EQ(Config_GetValue(Flow_ReadFile(dir / "config.txt"), "MUSIC_VOL"), Config_FloatText(0.0f));
    EXPECT_FLOAT_EQ(BinVolume(CFGBIN_MUS_VOL, 0), 0.0f);
    // One percent is 4 pixels on a 400-pixel track, enough to leave zero. The frame callback lifts
    // the mute without any move or release.
    PutKnob(k, 0.01f);
    k->On_Frame(k);
    EXPECT_EQ(Snd_Muted, 0);
}

TEST_F(OptionsTest, SyncPlacesTheKnobsFromClampedSettings)
{
    FX_VOL[0] = 0.5f;
    Mus_Vol[0] = 3.0f;      // hand-edited
    Amb_Vol[0] = -1.0f;
    User_ScrollSpeed = 0.25f;
    // Sync corrects the settings as well as the knobs. On a track of 400 pixels, 0.5 lands at 200
    // and 0.25 at 100, while 3.0 becomes 1.0 at the right end and -1.0 becomes 0 at the left.
    Options_Sync();
    EXPECT_EQ(Knob(OPT_FX)->x, Options_X + 32 + 200);
    EXPECT_EQ(Knob(OPT_MUSIC)->x, Options_X + 32 + 400);
    EXPECT_EQ(Knob(OPT_AMBIENT)->x, Options_X + 32);
    EXPECT_EQ(Knob(OPT_SCROLL)->x, Options_X + 32 + 100);
    EXPECT_FLOAT_EQ(Mus_Vol[0], 1.0f);
    EXPECT_FLOAT_EQ(Amb_Vol[0], 0.0f);
}

TEST_F(OptionsTest, TutorialsBoxFlipsTheSwitchAndWritesNothing)
{
    // The switch is stored the other way round from the box: Tut_Off at 1 means no tick. Opening
    // the screen brings the tick in line before the click.
    Tut_Off = 1;
    Options_Open();
    EXPECT_FALSE(Ticked(OPT_TUTORIALS));
    const std::string before = Flow_ReadFile(dir / "config.txt");
    Options_Btns[OPT_TUTORIALS]->On_MouseLeftDown(Options_Btns[OPT_TUTORIALS]);
    EXPECT_EQ(Tut_Off, 0);
    EXPECT_TRUE(Ticked(OPT_TUTORIALS));
    EXPECT_EQ(Flow_ReadFile(dir / "config.txt"), before);
}

TEST_F(OptionsTest, SlowComputerAndVideoDriverFlipAndWriteTheirKeys)
{
    SLOW_PC = 0;
    VIDEO_DRIVER = 1;
    Options_OnSlowPc();
    Options_OnVideoDriver();
    const std::string txt = Flow_ReadFile(dir / "config.txt");
    EXPECT_EQ(Config_GetValue(txt, "SLOW_PC"), "1");
    EXPECT_EQ(Config_GetValue(txt, "VIDEO_DRIVER"), "0");
    EXPECT_TRUE(Ticked(OPT_SLOWPC));
    EXPECT_FALSE(Ticked(OPT_VIDEODRIVER));
    EXPECT_FALSE(opened.empty());       // the screen reopened for the new driver
}

TEST_F(OptionsTest, FullScreenFollowsTheDesktopSizeTable)
{
    // conv is the conversation expected to start, 0 for none. It is separate from the error sound:
    // the 1600x1200 match row starts 625 silently and ends with both settings as they were, while
    // the refused rows have both. The pair 1024x768 and 1024x800 shows that height alone can
    // decide.
    const struct {
        int dw, dh; bool menu; int lowres, windowed;    // before
        int conv; bool error_sound; int lowres_after, windowed_after;
    } cases[] = {
        { 1024, 768, true, 1, 1, 619, true, 1, 1 },     // small desktop: refused
        { 1280, 720, true, 1, 1, 619, true, 1, 1 },     // lower than 768
        { 1024, 800, false, 0, 1, 0, false, 0, 0 },     // allowed: a large window goes full screen
        { 1680, 1050, false, 1, 0, 625, true, 1, 0 },   // medium, small view, in a match: refused
        { 1680, 1050, true, 1, 1, 0, false, 0, 0 },     // medium: full screen takes the large view
        { 1600, 1200, true, 0, 0, 0, false, 1, 1 },     // medium: a window takes the small view
        { 1600, 1200, false, 0, 0, 625, false, 0, 0 },  // medium, large view, in a match: back to full
        { 1680, 1050, false, 0, 1, 0, false, 0, 0 },    // the one switch a match allows
        { 1920, 1080, false, 0, 0, 0, false, 0, 1 },    // large desktop: only the window changes
        { 1920, 1080, true, 1, 1, 0, false, 1, 0 },
    };
    for (const auto& c : cases) {
        Desktop(c.dw, c.dh);
        Game_Mode = c.menu ? GAME_MODE_MAINMENU : GAME_MODE_INGAME;
        LOWRESOLUTION_MODE = c.lowres;
        WINDOWED_MODE = c.windowed;
        for (int id : { 619, 623, 625 }) Dialog_Seen[id] = 0;
        // The play counter keeps running across rows, so each row compares the difference.
        const int sounds = Snd_EventPlays[7];
        Options_OnFullScreen();
        const std::string what = std::to_string(c.dw) + "x" + std::to_string(c.dh) + (c.menu ? " menu" : " match") +
                                 " low " + std::to_string(c.lowres) + " win " + std::to_string(c.windowed);
        // Checks all three ids, so a wrong or additional conversation fails too; with conv at 0
        // none of them may have started.
        for (int id : { 619, 623, 625 }) EXPECT_EQ(Dialog_Seen[id] != 0, id == c.conv) << what << " conv " << id;
        EXPECT_EQ(Snd_EventPlays[7] - sounds, c.error_sound ? 1 : 0) << what;
        EXPECT_EQ(LOWRESOLUTION_MODE, c.lowres_after) << what;
        EXPECT_EQ(WINDOWED_MODE, c.windowed_after) << what;
        if (!c.error_sound) {
            EXPECT_EQ(Config_GetValue(Flow_ReadFile(dir / "config.txt"), "WINDOWED_MODE"),
                      std::to_string(c.windowed_after)) << what;
        }
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

TEST_F(OptionsTest, ViewSizeIsChangedFromTheMainMenuOnly)
{
    // The size check comes before the match check: 1024x768 with the small view gives 619 even
    // during a match, where a large desktop gives 623. Going from the large view to the small one
    // is allowed on the small desktop, as the fifth row shows.
    const struct { int dw, dh; bool menu; int lowres; int conv; int lowres_after; } cases[] = {
        { 1920, 1080, false, 0, 623, 0 },
        { 1920, 1080, false, 1, 623, 1 },
        { 1024, 768, true, 1, 619, 1 },       // the large view does not fit this desktop
        { 1024, 768, false, 1, 619, 1 },
        { 1024, 768, true, 0, 0, 1 },
        { 1920, 1080, true, 1, 0, 0 },
    };
    for (const auto& c : cases) {
        Desktop(c.dw, c.dh);
        Game_Mode = c.menu ? GAME_MODE_MAINMENU : GAME_MODE_INGAME;
        LOWRESOLUTION_MODE = c.lowres;
        for (int id : { 619, 623, 625 }) Dialog_Seen[id] = 0;
        Options_OnLowRes();
        for (int id : { 619, 623, 625 }) EXPECT_EQ(Dialog_Seen[id] != 0, id == c.conv) << c.dw << " " << c.menu << " " << id;
        EXPECT_EQ(LOWRESOLUTION_MODE, c.lowres_after) << c.dw << " " << c.menu;
        if (c.conv == 0) {
            EXPECT_EQ(Config_GetValue(Flow_ReadFile(dir / "config.txt"), "LOWRESOLUTION_MODE"),
                      std::to_string(c.lowres_after));
            EXPECT_EQ(Level_BgReady, 0);
        }
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

TEST_F(OptionsTest, TinyDesktopDisablesTheFullScreenBox)
{
    // One short side is enough to disable the box: 1920x600 and 800x1080 both do. The limit itself
    // counts as too small, so 801x601 is enabled.
    const struct { int dw, dh; bool disabled; } cases[] = {
        { 800, 600, true }, { 1920, 600, true }, { 800, 1080, true }, { 801, 601, false },
    };
    for (const auto& c : cases) {
        Desktop(c.dw, c.dh);
        WINDOWED_MODE = 0;
        // Cleared so that a disabled bit seen afterwards was set by this row's sync and not by the
        // row before.
        Options_Btns[OPT_FULLSCREEN]->states &= ~BTN_ST_DISABLED;
        Options_Sync();
        EXPECT_EQ((Options_Btns[OPT_FULLSCREEN]->states & BTN_ST_DISABLED) != 0, c.disabled) << c.dw << "x" << c.dh;
        // WINDOWED_MODE is 0 in each row, which would normally tick the box; a disabled box has to
        // lose the tick all the same.
        EXPECT_EQ(Ticked(OPT_FULLSCREEN), !c.disabled) << c.dw << "x" << c.dh;
    }
}

TEST_F(OptionsTest, LowResolutionTickFollowsTheSettingOnlyInTheMainMenu)
{
    LOWRESOLUTION_MODE = 1;
    Game_Mode = GAME_MODE_INGAME;
    Options_Sync();
    EXPECT_FALSE(Ticked(OPT_LOWRES));
    Game_Mode = GAME_MODE_MAINMENU;
    Options_Sync();
    EXPECT_TRUE(Ticked(OPT_LOWRES));
    // a small desktop in a small window keeps the tick as it was
    Desktop(1024, 768);
    // This part relies on the tick set just above. The setting is now 0, so a sync that followed
    // it would clear the box, and the tick that remains shows it was left alone.
    WINDOWED_MODE = 1;
    Board_TestWindow(1024, 768);
    LOWRESOLUTION_MODE = 0;
    Options_Sync();
    EXPECT_TRUE(Ticked(OPT_LOWRES));
}

TEST_F(OptionsTest, OpeningPausesAndRebuildsTheVersionTextAndBackUnpauses)
{
    // The string starts with a suffix that the two numbers cannot produce, so "1.4" after the draw
    // proves it was built again from them.
    Version_Major = 1;
    Version_Minor = 4;
    Version_String = "1.4 ci";
    Game_paused = 0;
    Options_Open();
    EXPECT_EQ(Dlg_NameList(), "Dlg_Options");
    EXPECT_EQ(Game_paused, 1);
    Dlg_Options_Draw();
    EXPECT_EQ(Version_String, "1.4");
    // The high scores take the place of the options instead of lying on top, and the game stays
    // paused through the change. The pause ends with the options screen's own back button.
    Options_OnHighScores();
    EXPECT_EQ(Dlg_NameList(), "Dlg_HighScores");
    EXPECT_EQ(Game_paused, 1);
    HighScores_OnBack();                 // the high scores' back comes here again
    EXPECT_EQ(Dlg_NameList(), "Dlg_Options");
    Options_OnBack();
    EXPECT_FALSE(Dlg_AnyOpen());
    EXPECT_EQ(Game_paused, 0);
}

} // namespace
