// tests/flow/devkeys_test.cpp — the developer mode: F2's auto-repeat, the number keys, the keys'
// conditions, Q's chapters, the castle key, the name box that silences the keys, and the panels.
#include "tests/flow/frontend_fixture.h"

#include "board/board_ingame.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_input.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives the developer keys one simulated frame at a time and checks the globals, dialogs and
// scene calls that result. DevFrame feeds key events to the input layer, copies some of them into
// the game's own key flags and runs Debug_OverlayAndKeys once; a few tests call the repeat and
// number helpers directly. Nearly all the state is global, so SetUp gives it known values, and the
// numbers 17, 74 and 28 set there return in the expected results. Scenes are stood in for by a
// list of call strings.
int NameBox_UI() { return 0; }

int Count(const std::vector<std::string>& calls, const std::string& call)
{
    return (int)std::count(calls.begin(), calls.end(), call);
}

class DevKeysTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Cheat_Mode = 0;
        Chapter = 0;
        Edited_Folder = 17;
        Dev_SceneNbr = 74;
        Dev_CastleSceneNbr = 28;
        Dev_LastFolder = 0;
        DisplayFpsmode = 0;
        Show_FPS = 0;
        KeyHit_E = Key_R_Hit = KeyHit_O = 0;
        Key_LCtrl_Down = Key_LShift_Down = 0;
        Debug_NameDialogs[0] = Debug_NameDialogs[1] = nullptr;
        // A step with the key up resets the repeat timer, so a hold from an earlier test can't
        // shorten the first wait.
        DevKey_F2Step(0, 0, 16);
        Frame_ms = 16;
    }
    void TearDown() override
    {
        // Every key is released, as one left down would act in the next test.
        for (int vk = 0; vk < PLAT_VK_COUNT; ++vk)
            PlatInput_OnKey(vk, false);
        Cheat_Mode = 0;
        DisplayFpsmode = 0;
        Debug_NameDialogs[0] = nullptr;
        FrontEndTest::TearDown();
    }
    // One developer frame with the given keys pressed (and let go) and `held` kept down.
    void DevFrame(const std::vector<int>& pressed, const std::vector<int>& held = {})
    {
        PlatInput_BeginFrame();
        for (int vk : held)
            PlatInput_OnKey(vk, true);
        for (int vk : pressed) {
            PlatInput_OnKey(vk, true);
            // A key in both lists gives a hit but stays down, so the handler sees it as held; it
            // is let go only after the frame.
            if (std::find(held.begin(), held.end(), vk) == held.end())
                PlatInput_OnKey(vk, false);
        }
        // Debug_OverlayAndKeys takes these keys from the game's flags, so they are copied from the
        // input layer after the events and before the call. A test for another such key needs its
        // flag copied here too.
        Key_LCtrl_Down = PlatInput_KeyDown(VK_LCONTROL) ? 1 : 0;
        Key_LShift_Down = PlatInput_KeyDown(VK_LSHIFT) ? 1 : 0;
        KeyHit_E = PlatInput_KeyHit('E');
        Key_R_Hit = PlatInput_KeyHit('R');
        KeyHit_O = PlatInput_KeyHit('O');
        Debug_OverlayAndKeys();
        for (int vk : held)
            PlatInput_OnKey(vk, false);
    }
};

// F2 alone adds gems; only with P held as well does the drawing turn into a 1024 x 768 screen.
TEST_F(DevKeysTest, F2WithPHeldDrawsAsA1024By768Screen)
{
    int w = 0, h = 0;
    DevFrame({ VK_F2 });
    DevFrame({ 'P' });
    PlatDraw_VirtualResolution(&w, &h);
    EXPECT_EQ(w, PlatDraw_ScreenWidth());
    EXPECT_EQ(h, PlatDraw_ScreenHeight());
    DevFrame({}, { VK_F2, 'P' });
    PlatDraw_VirtualResolution(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    PlatDraw_SetVirtualResolution(0, 0);
}

// Holding F2 for two seconds at 16 ms a frame: a step at the press, three repeats 350 ms apart,
// three 75 ms apart, then every 40 ms (each waits for the whole frame that passes the interval;
// the press frame's time counts toward the first).
TEST_F(DevKeysTest, F2RepeatSpeedsUpAfterTheThirdAndSixthRepeat)
{
    std::vector<int> steps_ms;
    for (int t = 0; t <= 2000; t += 16)
        if (DevKey_F2Step(t == 0 ? 1 : 0, 1, 16.0f))
            steps_ms.push_back(t);
    ASSERT_GE(steps_ms.size(), 10u);
    EXPECT_EQ(steps_ms[0], 0);
    // A step falls on the first whole frame at or past the interval: 22 frames of 16 ms make 352
    // for 350, 5 make 80 for 75, and 3 make 48 for 40. The first gap is only 336 because the press
    // frame already counts as one of the 22.
    const std::vector<int> gaps_expected = { 336, 352, 352, 80, 80, 80, 48, 48 };
    for (size_t i = 0; i < gaps_expected.size(); ++i)
        EXPECT_EQ(steps_ms[i + 1] - steps_ms[i], gaps_expected[i]) << "gap " << i;
    // letting go starts over: the next hold waits 350 ms again
    EXPECT_EQ(DevKey_F2Step(0, 0, 16), 0);
    EXPECT_EQ(DevKey_RepeatInterval, 350);
    EXPECT_EQ(DevKey_F2Step(1, 1, 16), 1);
    // Up to 320 ms, 21 frames have been counted with the press, or 336 ms, which is still short of
    // 350.
    for (int t = 16; t <= 320; t += 16)
        EXPECT_EQ(DevKey_F2Step(0, 1, 16), 0) << t;
}

TEST_F(DevKeysTest, F2AddsGemsOrAnAmuletAndF3NeverGoesBelowZero)
{
    Match_ColorResSum = 150;
    Match_AmuletsNbr = 0;
    DevFrame({ VK_F2 });
    EXPECT_EQ(Match_ColorResSum, 250);
    // F3 takes 200 where F2 adds 100, so 250 becomes 50, and the next press stops at 0 instead of
    // -150.
    DevFrame({ VK_F3 });
    EXPECT_EQ(Match_ColorResSum, 50);
    DevFrame({ VK_F3 });
    EXPECT_EQ(Match_ColorResSum, 0);
    DevFrame({ VK_F2 }, { VK_LSHIFT });
    EXPECT_EQ(Match_AmuletsNbr, 1);
    DevFrame({ VK_F3 }, { VK_LSHIFT });
    DevFrame({ VK_F3 }, { VK_LSHIFT });
    EXPECT_EQ(Match_AmuletsNbr, 0);
    EXPECT_EQ(Match_ColorResSum, 0);
}

TEST_F(DevKeysTest, NumberKeysStepAndClamp)
{
    struct Case { int vk, from, to; };
    // Page Up and Page Down move by ten, plus and minus by one. The floors differ: minus can reach
    // 0, while Page Down stops at 1, so 5 and 11 both end there.
    const Case cases[] = {
        { VK_ADD, 0, 1 },       { VK_SUBTRACT, 5, 4 }, { VK_SUBTRACT, 0, 0 },
        { VK_PRIOR, 5, 15 },    { VK_NEXT, 5, 1 },     { VK_NEXT, 20, 10 }, { VK_NEXT, 11, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DevKey_Adjust(c.from, c.vk), c.to) << c.vk << " from " << c.from;
}

TEST_F(DevKeysTest, NumberKeysActOnTheNumberTheModifiersChoose)
{
    // Left Ctrl with left Shift chooses the folder, left Ctrl alone the castle scene, and no
    // modifier the scene. The pair has to be tested before Ctrl alone, or this press would change
    // the castle scene's 28.
    DevFrame({ VK_ADD }, { VK_LSHIFT, VK_LCONTROL });
    EXPECT_EQ(Edited_Folder, 18);
    EXPECT_EQ(Dev_CastleSceneNbr, 28);
    DevFrame({ VK_ADD }, { VK_LCONTROL });
    EXPECT_EQ(Dev_CastleSceneNbr, 29);
    EXPECT_EQ(Dev_SceneNbr, 74);
    DevFrame({ VK_NEXT });
    EXPECT_EQ(Dev_SceneNbr, 64);
    EXPECT_EQ(Edited_Folder, 18);
}

TEST_F(DevKeysTest, QStepsThroughTheChaptersOnlyInCheatMode)
{
    // The starting values differ from those the chapters set, so a press that does nothing can't
    // pass for one that works.
    Story_Step = 333;
    LevelCrt = 3;
    Current_Castle = 2;
    DevFrame({ 'Q' });
    EXPECT_EQ(Chapter, 0);
    Cheat_Mode = 1;
    DevFrame({ 'Q' });
    EXPECT_EQ(Chapter, 1);
    EXPECT_EQ(Story_Step, 160);
    EXPECT_EQ(LevelCrt, 6);
    EXPECT_EQ(Current_Castle, 9);
    DevFrame({ 'Q' });
    EXPECT_EQ(Chapter, 2);
    EXPECT_EQ(Story_Step, 0);
    EXPECT_EQ(LevelCrt, 8);
    // Going back to chapter 0 changes only the chapter number here; the story step and level keep
    // the values chapter 2 gave them.
    DevFrame({ 'Q' });
    EXPECT_EQ(Chapter, 0);
    EXPECT_EQ(Story_Step, 0);
    EXPECT_EQ(LevelCrt, 8);
}

TEST_F(DevKeysTest, RightCtrlVWrapsFromCastleNineToOne)
{
    // Each slot gets its own number, so the results name the slot that was read: 31 and 51 come
    // from slot 1. A wrap to 0 would give 30 and 50.
    for (int c = 0; c < CASTLE_ORDER_SIZE; ++c) {
        Castle_SceneOrder[c] = 30 + c;
        Castle_FolderOrder[c] = 50 + c;
    }
    Current_Castle = 9;
    DevFrame({ 'V' });
    EXPECT_EQ(Current_Castle, 9);
    DevFrame({ 'V' }, { VK_RCONTROL });
    EXPECT_EQ(Current_Castle, 1);
    EXPECT_EQ(Dev_CastleSceneNbr, 31);
    EXPECT_EQ(Dev_SceneNbr, 31);
    EXPECT_EQ(hog_crt, 31);
    EXPECT_EQ(Edited_Folder, 51);
    Castles_ResetOrder();
}

// Each row: the keys, the held keys, cheat mode, the game mode, the dialogs open afterwards and
// the scenes' call expected (or "" when the key must do nothing).
TEST_F(DevKeysTest, KeysActOnlyUnderTheirConditions)
{
    struct Case {
        const char* what;
        std::vector<int> pressed, held;
        int cheat, mode;
        const char* dialogs;
        const char* scenes_call;
        int folder17 = -1;                   // the edited folder afterwards: 1 made, 0 gone, -1 either
    };
    // Row order matters for the folder: X creates folder 17, the number SetUp chose, and the later
    // Ctrl+R row expects it gone. Taken alone, that row would pass without any deletion.
    const Case cases[] = {
        { "W needs cheat mode", { 'W' }, {}, 0, GAME_MODE_MAINMENU, "", "" },
        { "W not in a level", { 'W' }, {}, 1, GAME_MODE_INGAME, "", "" },
        { "Y needs left Ctrl", { 'Y' }, {}, 0, GAME_MODE_MAINMENU, "", "" },
        { "U needs R held", { 'U' }, {}, 0, GAME_MODE_MAINMENU, "", "" },
        { "U with R", { 'U' }, { 'R' }, 0, GAME_MODE_MAINMENU, "Dlg_UploadConsent", "" },
        { "X needs cheat mode", { 'X' }, {}, 0, GAME_MODE_MAINMENU, "", "" },
        { "X in cheat mode", { 'X' }, {}, 1, GAME_MODE_MAINMENU, "", "", 1 },
        { "H in cheat mode", { 'H' }, {}, 1, GAME_MODE_MAINMENU, "", "Hog_Start(74,0)" },
        { "H needs cheat mode", { 'H' }, {}, 0, GAME_MODE_MAINMENU, "", "" },
        { "C starts the castle", { 'C' }, {}, 0, GAME_MODE_MAINMENU, "", "Castle_Start(28)" },
        { "Ctrl+R outside the menu", { 'R' }, { VK_LCONTROL }, 0, GAME_MODE_INGAME, "", "", 0 },
        { "R alone", { 'R' }, {}, 0, GAME_MODE_INGAME, "", "" },
    };
    for (const Case& c : cases) {
        Scenes_StandinCalls.clear();
        Cheat_Mode = c.cheat;
        Game_Mode = c.mode;
        DevFrame(c.pressed, c.held);
        EXPECT_EQ(Dlg_NameList(), c.dialogs) << c.what;
        while (Dlg_AnyOpen()) Dlg_Close();
        // An empty expectation is strict: no scene call of any kind may have been made, not just a
        // particular one.
        if (*c.scenes_call)
            EXPECT_EQ(Count(Scenes_StandinCalls, c.scenes_call), 1) << c.what;
        else
            EXPECT_TRUE(Scenes_StandinCalls.empty()) << c.what << ": " << Scenes_StandinCalls.front();
        if (c.folder17 >= 0) {
            EXPECT_EQ(InvFolder::FindById(17) != nullptr, c.folder17 == 1) << c.what;
        }
    }
    Game_Mode = GAME_MODE_MAINMENU;
    Inv_FreeAll();
}

// W in cheat mode goes on with the story as after a won level; left Ctrl + Y finishes the castle
// with its unlock-wallpaper box.
TEST_F(DevKeysTest, WContinuesTheStoryAndCtrlYOpensTheWallpaperBox)
{
    Cheat_Mode = 1;
    Game_Mode = GAME_MODE_MAINMENU;
    Story_Step = 101;
    DevFrame({ 'W' });
    EXPECT_EQ(Story_Step, 102);
    EXPECT_EQ(Game_Mode, GAME_MODE_SCENE_FADEIN);
    Cheat_Mode = 0;
    Game_Mode = GAME_MODE_MAINMENU;
    // Cheat mode is off by now, so this also shows that left Ctrl + Y doesn't depend on it.
    DevFrame({ 'Y' }, { VK_LCONTROL });
    EXPECT_EQ(Dlg_NameList(), "Dlg_UnlockWallpaper");
    while (Dlg_AnyOpen()) Dlg_Close();
    Hog_Exit(0, 1);
    Game_Mode = GAME_MODE_MAINMENU;
}

TEST_F(DevKeysTest, HWithSceneZeroDoesNothingAndEToggleCheatOnlyInTheMenu)
{
    Cheat_Mode = 1;
    Dev_SceneNbr = 0;
    DevFrame({ 'H' });
    EXPECT_TRUE(Scenes_StandinCalls.empty());
    Cheat_Mode = 0;
    Game_Mode = GAME_MODE_INGAME;
    DevFrame({ 'E' });
    EXPECT_EQ(Cheat_Mode, 0);
    Game_Mode = GAME_MODE_MAINMENU;
    DevFrame({ 'E' }, { VK_LSHIFT });
    EXPECT_EQ(Cheat_Mode, 0);
    DevFrame({ 'E' });
    EXPECT_EQ(Cheat_Mode, 1);
    DevFrame({ 'E' });
    EXPECT_EQ(Cheat_Mode, 0);
}

TEST_F(DevKeysTest, CtrlThreeAsksOnceForAHeldPress)
{
    DevFrame({}, { '3', VK_LCONTROL });
    EXPECT_EQ(Dlg_NameList(), "Dlg_UploadConsent");
    while (Dlg_AnyOpen()) Dlg_Close();
    for (int i = 0; i < 4; ++i)
        DevFrame({}, { '3', VK_LCONTROL });
    EXPECT_EQ(Dlg_NameList(), "");
    // DevFrame lets its held keys go only after the handler has run, so the repeated frames above
    // look like one long press. This idle frame is the first in which the handler sees the keys
    // up, and that allows the dialog to open again.
    DevFrame({});
    DevFrame({}, { '3', VK_LCONTROL });
    EXPECT_EQ(Dlg_NameList(), "Dlg_UploadConsent");
    while (Dlg_AnyOpen()) Dlg_Close();
}

TEST_F(DevKeysTest, NoKeyActsWhileANameIsTyped)
{
    // The keys fall silent because the open dialog's function is one of those registered in
    // Debug_NameDialogs; opening it without this line wouldn't do.
    Debug_NameDialogs[1] = NameBox_UI;
    Dlg_Open(nullptr, NameBox_UI, nullptr, 1, 0, 0, "Dlg_Name");
    DevFrame({ 'F', VK_F2 });
    EXPECT_EQ(DisplayFpsmode, 0);
    EXPECT_EQ(Match_ColorResSum, 0);
    Dlg_Close();
    DevFrame({ 'F' });
    EXPECT_EQ(DisplayFpsmode, 1);
    // F runs through three modes, so two more presses are needed to come from 1 back to 0.
    DevFrame({ 'F' });
    DevFrame({ 'F' });
    EXPECT_EQ(DisplayFpsmode, 0);
}

// Counts the lit pixels of a rectangle of the screen as last drawn.
int LitPixels(int x0, int y0, int x1, int y1)
{
    PlatPixmap pm;
    if (!PlatDraw_ReadScreen(pm))
        return -1;
    // The mask ignores the top byte, so a black pixel doesn't count as lit whatever that byte
    // holds. The right and lower edges are not included.
    int lit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((pm.Get(x, y) & 0xFFFFFFu) != 0) ++lit;
    return lit;
}

TEST_F(DevKeysTest, PanelsAreDrawnOnlyWhenTheirSwitchesAreOn)
{
    struct Case { int fps_mode, show_fps; bool watches, fps; };
    const Case cases[] = { { 0, 0, false, false }, { 1, 0, true, false }, { 0, 1, false, true } };
    for (const Case& c : cases) {
        PlatDraw_ResetViewport();
        PlatDraw_SetClsColor(0, 0, 0);
        PlatDraw_Cls();
        PlatDraw_Flip(false);
        // The panels are judged by how many lit pixels they add to this count, so anything already
        // on the cleared screen doesn't matter.
        const int watches_before = LitPixels(0, 405, 400, 768), fps_before = LitPixels(0, 0, 200, 30);
        PlatDraw_Cls();
        DebugDraw_ClearStatuses();
        // Debug mode is on only while the watches are queued, so what gets drawn afterwards
        // depends on the two switches of the case.
        Debug_Mode = 1;
        Debug_QueueWatches();
        Debug_Mode = 0;
        DisplayFpsmode = c.fps_mode;
        Show_FPS = c.show_fps;
        Debug_DrawPanels();
        PlatDraw_Flip(false);
        if (!c.fps) {                       // the frame-rate column runs down over the watches
            EXPECT_EQ(LitPixels(0, 405, 400, 768) > watches_before, c.watches) << c.fps_mode;
        }
        EXPECT_EQ(LitPixels(0, 0, 200, 30) > fps_before, c.fps) << c.show_fps;
    }
    Show_FPS = 0;
}

}  // namespace
