// The story machine: the castle rules by level and state, the steps of a new game with and
// without the scroll hint, the way on after a won level, the fades' lengths, the level-won mode's
// timers, the level entry's factors, the castle reward and the mini-game events.
#include "tests/flow/flow_fixture.h"

#include "core/gui.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_input.h"

#include <algorithm>

namespace {

// Drives the story through its global variables: a test sets the step, level, castle and mode,
// calls one rule or runs frames of a fixed 16 ms, then reads the same globals back. Nothing resets
// those globals by itself, so the fixture puts the ones the story depends on into a known state
// before a test and cleans up dialogs, scene states and the mode after it. Calls into the scene
// code are checked as text in Scenes_StandinCalls, matched by their beginning. Durations are
// checked as frame counts, which is why the frame length has to be fixed before anything is timed.
class StoryTest : public FlowTest {
protected:
    void SetUp() override
    {
        // The base set-up and Load come first, so that the values written below are the ones the
        // test starts with and are not replaced by loaded ones.
        FlowTest::SetUp();
        Load();
        Board_TestWindow(1680, 1050);
        Board_TestFrames(16.0f);
        Relaxed_Mode = RELAXED_TIMED;
        LevelCrt = Match_displayedlevel = 1;
        level_is_running = 0;
        // A scroll speed of 0 means a new game shows no scroll hint; NewGameSteps sets 0.25 to get
        // it.
        User_ScrollSpeed = 0.0f;
        // With no delay a story fade-out starts to darken at once, so the tests that count its
        // frames see only the fade itself.
        Story_FadeDelay = 0;
        Story_NextCastle = 0;
        Castle_Completed = 0;
        Match_WinStates = 0;
        Current_Castle = 1;
        Castles_ResetOrder();
        Current_Castle_Folder = 0;
        Allow_Castle_Folders = -1;
        hog_crt = -1;
        // Bit 2 of a scene's state marks it as completed. A bit left over from another test would
        // make Castle_Check treat a castle as complete.
        std::fill(Hog_state, Hog_state + HOG_SCENES, 0);
        CloseDialogs();
    }
    void TearDown() override
    {
        // Dialogs are closed before the base class tears down, and the scene states and the mode
        // are put back by hand because they are globals that outlive the test.
        CloseDialogs();
        std::fill(Hog_state, Hog_state + HOG_SCENES, 0);
        hog_crt = -1;
        Game_Mode = GAME_MODE_MAINMENU;
        FlowTest::TearDown();
    }
    // Dialogs can lie on top of each other and one Dlg_Close need not leave none open, so closing
    // repeats until no dialog is left.
    static void CloseDialogs()
    {
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    static bool Recorded(const std::vector<std::string>& calls, const std::string& prefix)
    {
        // Searching backwards from position 0 can match only at the start of the string, so this
        // is a test for a prefix. A caller can give the first arguments of a call and leave the
        // rest open, as with "Hog_Start(124".
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
    // Frames of the current mode until it changes; -1 when it runs past the limit.
    static int FramesInMode(int limit = 2000)
    {
        // The mode is read when the count starts, so the mode to be measured must already be set.
        // The frame in which the mode changes is counted too: a change in the first frame gives 1.
        const int mode = Game_Mode;
        for (int n = 1; n <= limit; ++n) {
            Game_DispatchFrame();
            if (Game_Mode != mode) return n;
        }
        return -1;
    }
};

// The castle folder's answer as the stand-in gives it: 0 while being made, -1 none, -2 nothing left.
void SetAffordable(int result)
{
    // The answer comes from two globals together. For -2 the folder is 1 and the allowance -1, for
    // 0 the folder is 0 and the allowance 100, and for -1 the folder is 0 and the allowance -1.
    Current_Castle_Folder = result == -2 ? 1 : 0;
    Allow_Castle_Folders = result == 0 ? 100 : -1;
}

// Each row sets up one castle, level and scene state, runs Castle_Check once and compares the
// button mask, the level asked for and the step. A castle that finishes moves from its own hundred
// to the next: castle 3 goes from step 301 to 400.
TEST_F(StoryTest, CastleRulesTurnLevelAndStateIntoMaskAndFinish)
{
    // A mask the rows never expect as a result of the rules. When it is still there afterwards, as
    // at level 14 of castle 1, Castle_Check left the mask alone.
    const int UNSET = 0x4000;
    const struct { int castle, level, complete, affordable, mask, req, step_after; } cases[] = {
        // castle 1: the waiting mask from level 15, finished from level 20
        { 1, 14, 0, 0, UNSET, 0, 101 },
        { 1, 15, 0, 0, 0x122, 0, 101 },
        { 1, 19, 0, -2, 0x22, 0, 101 },      // nothing to buy, not yet past B2
        { 1, 20, 0, -2, 0x2, 0, 200 },       // nothing to buy past B2: finished
        { 1, 20, 0, -1, 0x2, 0, 200 },       // no folder counts as nothing to buy
        { 1, 19, 1, 0, 0x22, 20, 101 },      // complete, level shown as needed
        { 1, 20, 1, 0, 0x2, 0, 200 },        // complete past B1
        // castle 3: B1 64 but B2 49
        { 3, 50, 1, 0, 0x22, 50, 301 },
        { 3, 50, 0, -2, 0x2, 0, 400 },
        { 3, 45, 0, 0, 0x122, 0, 301 },
        // castle 5 finishes into castle 6
        { 5, 90, 1, 0, 0x2, 0, 600 },
        // castle 8 asks for level 10000 below level 1000
        { 8, 500, 1, 0, 0x22, 10000, 801 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("castle " + std::to_string(c.castle) + " level " + std::to_string(c.level));
        // A finished castle leaves its wallpaper dialog open, which would spoil the dialog check
        // of the next row.
        CloseDialogs();
        Current_Castle = c.castle;
        Story_Step = c.castle * 100 + 1;
        LevelCrt = c.level;
        std::fill(Hog_state, Hog_state + HOG_SCENES, 0);
        // The state is looked up through the scene order, not by the castle's own number, so
        // completion has to be set on the scene which that order gives the castle.
        if (c.complete) Hog_state[Castle_SceneOrder[c.castle]] |= 2;
        SetAffordable(c.affordable);
        Hog_Buttons_states = UNSET;
        Castle_NextLevelReq = 0;
        Game_Mode = GAME_MODE_CASTLE;
        Castle_Check(c.castle);
        EXPECT_EQ(Hog_Buttons_states, c.mask);
        EXPECT_EQ(Castle_NextLevelReq, c.req);
        EXPECT_EQ(Story_Step, c.step_after);
        // Finishing is read from the expected step: 200, 400 and 600 are whole hundreds, while
        // 101, 301 and 801 mean the castle goes on.
        const bool finished = c.step_after % 100 == 0;
        EXPECT_EQ(Castle_Completed, finished ? 1 : 0);
        EXPECT_EQ(Dlg_NameList(), finished ? "Dlg_UnlockWallpaper" : "");
        if (finished) {
            // Finishing only names the next castle here. The switch to it happens at the end of
            // the story fade-out, as the test of that fade shows.
            EXPECT_EQ(Story_NextCastle, c.castle + 1);
            EXPECT_EQ(Allow_Castle_Folders, CASTLE_FOLDERS_LOCKED);
            EXPECT_TRUE(Hog_state[Castle_Rules[c.castle].scene_done] & 2);
        }
        // Castle_Completed stays 1 after a finished castle, and a following row that does not
        // finish expects 0.
        Castle_Completed = 0;
        Story_NextCastle = 0;
    }
}

// The last castle follows the same waiting mask at level 95, but past level 100 with nothing left
// to buy it goes to the closing step instead of step 700, clears the mask to 0 and opens the end
// dialog.
TEST_F(StoryTest, SixthCastleEndsTheStoryPastLevel100)
{
    Current_Castle = 6;
    Story_Step = 601;
    Game_Mode = GAME_MODE_CASTLE;
    LevelCrt = 95;
    SetAffordable(0);
    Castle_Check(6);
    EXPECT_EQ(Hog_Buttons_states, 0x122);
    EXPECT_EQ(Story_Step, 601);

    LevelCrt = 101;
    SetAffordable(-2);
    Castle_Check(6);
    EXPECT_EQ(Story_Step, STORY_STEP_OVER);
    EXPECT_EQ(Dlg_NameList(), "Dlg_EndGame");
    EXPECT_EQ(Hog_Buttons_states, 0);
}

// With the same step, level and purchases, the open box alone decides: the first Castle_Check
// leaves the mode as it is, and the second, after the box is closed, starts the fade and marks the
// level as running.
TEST_F(StoryTest, BetweenScenesFadesToTheNextLevelUnlessABoxWaits)
{
    Story_Step = 101;
    LevelCrt = 2;
    SetAffordable(-2);
    Game_Mode = GAME_MODE_BETWEEN;
    Dlg_Open(nullptr, nullptr, nullptr, 1, 0, 0, "Dlg_Waiting");
    Castle_Check(1);
    EXPECT_EQ(Game_Mode, GAME_MODE_BETWEEN);
    CloseDialogs();
    Castle_Check(1);
    EXPECT_EQ(Game_Mode, GAME_MODE_FADE_TO_BLACK);
    EXPECT_EQ(level_is_running, 1);
}

// A single Story_Update must get from the new-game step to level 1's fade. No frame is dispatched
// in between, so a step that waited for a frame would fail here.
TEST_F(StoryTest, NewGameWithoutScrollHintStartsLevelOneInTheSameFrame)
{
    User_ScrollSpeed = 0.0f;
    Screen_Wanted_H = 1050;
    Story_Step = STORY_STEP_NEW_GAME;
    Game_Mode = GAME_MODE_BETWEEN;
    Story_Update();
    EXPECT_EQ(Story_Step, STORY_STEP_FIRST_LEVEL);
    EXPECT_EQ(Game_Mode, GAME_MODE_FADE_TO_BGFAKE);
    EXPECT_EQ(LevelCrt, 1);
    EXPECT_FALSE(Recorded(Scenes_StandinCalls, "Hog_Start(124"));
}

// The steps a new game goes through with the scroll hint, until level 1's fade starts.
std::vector<int> NewGameSteps()
{
    User_ScrollSpeed = 0.25f;
    Story_Step = STORY_STEP_NEW_GAME;
    Game_Mode = GAME_MODE_BETWEEN;
    std::vector<int> steps;
    // The limit of 2000 frames ends the loop when the story gets stuck, and the returned steps
    // then show where it stopped.
    for (int frame = 0; frame < 2000 && Story_Step != STORY_STEP_FIRST_LEVEL; ++frame) {
        Story_Update();
        // A step is stored only when it differs from the last one, so a step that lasts many
        // frames appears once.
        if (steps.empty() || steps.back() != Story_Step) steps.push_back(Story_Step);
        // Nobody plays the hint scene in the test, so it is declared completed as soon as it runs;
        // otherwise the story would wait in this step.
        if (Story_Step == STORY_STEP_HINT_SCENE && Game_Mode == GAME_MODE_HOG) hog_completed = 1;
        // The frame is skipped once the first level's step is reached, so the caller finds the
        // mode just as Story_Update left it.
        if (Story_Step != STORY_STEP_FIRST_LEVEL) Game_DispatchFrame();
    }
    return steps;
}

TEST_F(StoryTest, NewGameWithScrollHintPlaysSceneOneTwoFourFirst)
{
    // the scene's script, read by the scene engine from the working folder
    const fs::path cwd = fs::current_path();
    fs::create_directories(dir / "images" / "hog");
    // The assertion stands before the change of working folder, so a failed write ends the test
    // without leaving the process in the test's folder.
    ASSERT_TRUE(PlatFile_WriteAll((dir / "images" / "hog" / "hog_124.txt").string(),
                                  "obj_start\nid=1; states=0;\nobj_end\n"));
    fs::current_path(dir);
    const std::vector<int> steps = NewGameSteps();
    // The old working folder is restored before the results are checked, because the folder
    // belongs to the whole process and later tests use it as well.
    fs::current_path(cwd);
    EXPECT_EQ(steps, (std::vector<int>{ 7, 8, 100 }));
    EXPECT_TRUE(Recorded(Scenes_StandinCalls, "Hog_Start(124,0)"));
    EXPECT_EQ(Game_Mode, GAME_MODE_FADE_TO_BGFAKE);
    Hog_Exit(0, 1);
}

// No script is written here, so the start of the scene is still recorded but step 8 is skipped:
// the story goes from 7 straight to 100, with the scene marked as completed.
TEST_F(StoryTest, AScrollHintSceneWithoutScriptCountsAsDone)
{
    const std::vector<int> steps = NewGameSteps();
    EXPECT_EQ(steps, (std::vector<int>{ 7, 100 }));
    EXPECT_TRUE(Recorded(Scenes_StandinCalls, "Hog_Start(124,0)"));
    EXPECT_TRUE(Hog_state[SCENE_SCROLL_HINT] & 2);
    EXPECT_EQ(Game_Mode, GAME_MODE_FADE_TO_BGFAKE);
}

// Steps 10 and 100 lead to 100 and 101, and an ordinary step goes up by one, as 250 does to 251,
// while 1230 stays. The move from 100 also sets the hammer state to 2, and the move from 101 gives
// the first spell. In the between mode no castle is started and the mode stays.
TEST_F(StoryTest, ContinueAfterLevelMovesTheStoryByStep)
{
    const struct { int step, level, mode, step_after, mode_after, hammer_state; bool first_spell; } cases[] = {
        { 10, 2, GAME_MODE_POSTGAME_FADEOUT, 100, GAME_MODE_SCENE_FADEIN, 0, false },
        { 100, 2, GAME_MODE_POSTGAME_FADEOUT, 101, GAME_MODE_SCENE_FADEIN, 2, false },
        { 101, 3, GAME_MODE_POSTGAME_FADEOUT, 102, GAME_MODE_SCENE_FADEIN, 0, true },
        { 250, 30, GAME_MODE_POSTGAME_FADEOUT, 251, GAME_MODE_SCENE_FADEIN, 0, false },
        { 1230, 101, GAME_MODE_POSTGAME_FADEOUT, 1230, GAME_MODE_SCENE_FADEIN, 0, false },
        { 1230, 101, GAME_MODE_BETWEEN, 1230, GAME_MODE_BETWEEN, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        // Recorded looks through the whole list, so the spell given at step 101 would otherwise
        // still be found when step 250 is checked.
        Scenes_StandinCalls.clear();
        Story_Step = c.step;
        LevelCrt = c.level;
        HAMMER_STATE = 0;
        Game_Mode = c.mode;
        level_is_running = 1;
        Story_ContinueAfterLevel();
        EXPECT_EQ(Story_Step, c.step_after);
        EXPECT_EQ(Game_Mode, c.mode_after);
        EXPECT_EQ(HAMMER_STATE, c.hammer_state);
        EXPECT_EQ(level_is_running, 0);
        EXPECT_EQ(Recorded(Scenes_StandinCalls, "init_inventory_object(101,0,0,-2,40,"), c.first_spell);
        if (c.mode_after == GAME_MODE_SCENE_FADEIN) {
            EXPECT_TRUE(Recorded(Scenes_StandinCalls, "Castle_Start(1)"));
            EXPECT_EQ(Wanted_Game_Mode, GAME_MODE_CASTLE);
        }
    }
}

// At 0.016 s a frame, a rate of 0.5 adds 0.008, and 1 / 0.008 is 125 frames. A rate of 2.0 adds
// 0.032, and 1 / 0.032 is 31.25, so the 32nd frame is the one that ends the fade.
TEST_F(StoryTest, FadesLastTheirRateAtAFixedFrame)
{
    // 16 ms frames: 0.5 a second takes 125 frames, 2.0 takes 32
    Story_Step = 101;
    LevelCrt = 2;
    Castle_Start(1);
    Frame_ms = 16;                          // the castle's start pre-ran its effects at 160 ms a frame,
    Frame_dt_s = 0.016f;                    // which lasts until the next frame

    Game_SetMode(GAME_MODE_SCENE_FADEIN);
    Wanted_Game_Mode = GAME_MODE_CASTLE;
    EXPECT_EQ(FramesInMode(), 125);
    EXPECT_EQ(Game_Mode, GAME_MODE_CASTLE);

    Wanted_Game_Mode = GAME_MODE_BETWEEN;
    Game_SetMode(GAME_MODE_STORY_FADEOUT);
    EXPECT_EQ(FramesInMode(), 125);
    EXPECT_EQ(Game_Mode, GAME_MODE_BETWEEN);

    Game_SetMode(GAME_MODE_FADE_TO_WANTED);
    // This fade is started from 1.0, unlike the one after a level, which starts from 0. The value
    // is written after Game_SetMode so that entering the mode cannot replace it.
    Fade_Alpha = 1.0f;
    Wanted_Game_Mode = GAME_MODE_CASTLE;
    EXPECT_EQ(FramesInMode(), 125);

    Game_SetMode(GAME_MODE_POSTGAME_FADEOUT);
    Fade_Alpha = 0.0f;
    Story_Step = 101;
    EXPECT_EQ(FramesInMode(), 32);
    // The end of this fade also moves the story on, from 101 to 102, the same change that
    // Story_ContinueAfterLevel makes from that step.
    EXPECT_EQ(Story_Step, 102);
}

TEST_F(StoryTest, StoryFadeOutWaitsItsDelayAndARightClickEndsIt)
{
    Wanted_Game_Mode = GAME_MODE_BETWEEN;
    Game_SetMode(GAME_MODE_STORY_FADEOUT);
    // Set after the mode change, so that the delay that counts is this one. The 249 frames below
    // stop 16 ms short of it, and the 250th reaches 4000 ms and starts the fade.
    Story_FadeDelay = 4000;
    for (int i = 0; i < 249; ++i) Game_DispatchFrame();   // 3984 ms
    EXPECT_EQ(Fade_Alpha, 0.0f);
    Game_DispatchFrame();
    EXPECT_GT(Fade_Alpha, 0.0f);
    // One frame after the click the mode has changed, although the fade had only just begun and
    // would need about 125 frames to end by itself.
    mouse_right_pushed = 1;
    Game_DispatchFrame();
    EXPECT_EQ(Game_Mode, GAME_MODE_BETWEEN);
}

// Two fades follow each other. The end of the fade-out makes castle 2 the current one and clears
// Story_NextCastle, then the fade-in leads to the castle mode, where the pending box opens and its
// flag is cleared.
TEST_F(StoryTest, StoryFadeOutStartsTheNextCastleWithItsBox)
{
    Current_Castle = 1;
    Story_NextCastle = 2;
    SceneBox_Pending = 1;
    Game_SetMode(GAME_MODE_STORY_FADEOUT);
    EXPECT_EQ(FramesInMode(), 125);
    EXPECT_EQ(Current_Castle, 2);
    EXPECT_EQ(Story_NextCastle, 0);
    EXPECT_EQ(Game_Mode, GAME_MODE_SCENE_FADEIN);
    Frame_ms = 16;                          // the castle's start pre-ran its effects at 160 ms a frame,
    Frame_dt_s = 0.016f;                    // which lasts until the next frame
    EXPECT_EQ(FramesInMode(), 125);
    EXPECT_EQ(Game_Mode, GAME_MODE_CASTLE);
    EXPECT_EQ(Dlg_NameList(), "Dlg_SceneCompleted");
    EXPECT_EQ(SceneBox_Pending, 0);
}

TEST_F(StoryTest, FadeToBlackGrabsAtOneHundredMsThenStartsTheLevel)
{
    Story_Step = 101;
    LevelCrt = 2;
    Castle_Start(1);
    Frame_ms = 16;                          // the castle's start pre-ran its effects at 160 ms a frame,
    Frame_dt_s = 0.016f;                    // which lasts until the next frame
    Game_SetMode(GAME_MODE_FADE_TO_BLACK);
    EXPECT_EQ(level_is_running, 1);
    int frames = 0;
    // The limit of 500 frames keeps a fade that never ends from hanging the test; the count of 70
    // would then fail.
    while (Game_Mode == GAME_MODE_FADE_TO_BLACK && frames < 500) {
        Game_DispatchFrame();
        ++frames;
        if (frames == 6) {
            EXPECT_EQ(Fade_Alpha, 0.0f);   // 96 ms: the scene alone
        }
    }
    // 7 frames pass 100 ms, then 63 frames of 1.0 a second
    EXPECT_EQ(frames, 70);
    EXPECT_EQ(hog_crt, -1);
    EXPECT_EQ(LevelCrt, 2);
}

// The fade for level 1 has the same length as the one for later levels: 7 frames until 100 ms have
// passed and 63 frames of fading.
TEST_F(StoryTest, FadeToTheFakeBackgroundStartsLevelOne)
{
    Story_Step = STORY_STEP_LEVEL_1;
    Game_Mode = GAME_MODE_BETWEEN;
    Story_Update();
    EXPECT_EQ(Game_Mode, GAME_MODE_FADE_TO_BGFAKE);
    EXPECT_EQ(FramesInMode(), 70);
    EXPECT_EQ(LevelCrt, 1);
}

// The flag selects the outcome, 1 for the win panel and 2 for the lost life. At 16 ms a frame the
// win takes 63 frames of delay and 125 more, 188 together, and the loss takes the 125 alone.
TEST_F(StoryTest, LevelWonModeOpensThePanelAfterThreeSecondsAndTheLostBoxAfterTwo)
{
    const struct { int flag; const char* box; int frames; } cases[] = {
        { 1, "Dlg_WinLevel", 188 },      // 1008 ms of delay, then 2000 ms
        { 2, "Dlg_LoseLife", 125 },      // 2000 ms
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        CloseDialogs();
        LevelCrt = 2;
        LevelWon_Flag = c.flag;
        Game_SetMode(GAME_MODE_LEVELWON);
        int frames = 0;
        while (Dlg_NameList() != c.box && frames < 1000) {
            Game_DispatchFrame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(LevelWon_LevelCrt, 2);
        EXPECT_EQ(Ambient_Lock, 3);
        // The mode leaves the ambient lock at 3. It is cleared by hand so that the next row shows
        // the lock being set again.
        Ambient_Lock = 0;
        Game_Mode = GAME_MODE_MAINMENU;
    }
}

// The timed rows sit on both sides of each change: the gain drops between 4 and 5 lives, 7 and 8,
// and 10 and 11. The clock factor stops at 0.75, equal for 9 and 40 losses. A percentage above 0
// does not fall below 1 here: 20 after 7 losses gives 1, and 0 stays 0.
TEST_F(StoryTest, LevelEntryFactorsFollowStyleLivesAndLosses)
{
    const struct { int style, lives; float gain; } gains[] = {
        { RELAXED_TIMED, 4, 1.0f }, { RELAXED_TIMED, 5, 0.9f }, { RELAXED_TIMED, 7, 0.9f },
        { RELAXED_TIMED, 8, 0.8f }, { RELAXED_TIMED, 10, 0.8f }, { RELAXED_TIMED, 11, 0.75f },
        { RELAXED_MOVES, 6, 1.0f }, { RELAXED_RELAXED, 6, 0.8f }, { 2, 6, 0.7f }, { 4, 6, 0.75f },
    };
    for (const auto& c : gains)
        EXPECT_FLOAT_EQ(Ingame_GainFactorFor(c.style, c.lives), c.gain) << c.style << " " << c.lives;

    const struct { int losses; float factor; } clocks[] = {
        { 0, 1.0f }, { 1, 0.98f }, { 2, 0.94f }, { 5, 0.85f }, { 9, 0.75f }, { 40, 0.75f },
    };
    for (const auto& c : clocks)
        EXPECT_FLOAT_EQ(LevelCheck_FactorFor(c.losses), c.factor) << c.losses;

    const struct { int percent, losses, after; } percents[] = {
        { 20, 0, 20 }, { 20, 1, 17 }, { 20, 7, 1 }, { 0, 3, 0 }, { 3, 1, 2 },
    };
    for (const auto& c : percents)
        EXPECT_EQ(Level_PercentAfterLosses(c.percent, c.losses), c.after) << c.percent << " " << c.losses;
}

TEST_F(StoryTest, CastleRewardIsHalfTheCappedGemsAndTheAmulets)
{
    const struct { int gems, amulets, reward; } cases[] = {
        { 300, 3, 300 },     // (300 + 300) / 2
        { 5000, 0, 1500 },   // the chest holds 3000
        { 7, 1, 53 },        // 53.5 truncated
        { 0, 0, 0 },
    };
    Treasure_Chest_Size = 0;
    // A chest size of 0 uses the first capacity, which is fixed at 3000 so that the cap does not
    // depend on loaded data. With 5000 gems only 3000 count, and half of that is 1500.
    GemPurse_Capacity[0] = 3000;
    for (const auto& c : cases) {
        Match_ColorResSum = c.gems;
        Match_AmuletsNbr = c.amulets;
        EXPECT_EQ(Castle_Reward(), c.reward) << c.gems << " " << c.amulets;
    }
}

// The reward is (400 + 2 * 100) / 2 = 300. Gems and amulets are used up by it, so a second call
// could not pay for them again, and the text carries the number of the castle that is still
// current.
TEST_F(StoryTest, CompletedRewardPaysAndNamesTheCastleJustFinished)
{
    Treasure_Chest_Size = 0;
    GemPurse_Capacity[0] = 3000;
    Match_money = 100;
    Match_ColorResSum = 400;
    Match_AmuletsNbr = 2;
    Current_Castle = 2;
    Castle_CompletedReward();
    EXPECT_EQ(Match_money, 100 + 300);
    EXPECT_EQ(Match_ColorResSum, 0);
    EXPECT_EQ(Match_AmuletsNbr, 0);
    EXPECT_EQ(SceneCompleted_Text, Txt_Get("MSGBOX_SCENE_COMPLETED1") + "2" +
                                   Txt_Get("MSGBOX_SCENE_COMPLETED2") + "300" +
                                   Txt_Get("MSGBOX_SCENE_COMPLETED3"));
    EXPECT_EQ(Game_Mode, GAME_MODE_STORY_FADEOUT);
    EXPECT_EQ(Wanted_Game_Mode, GAME_MODE_CASTLE);
    // The delay holds the fade-out back for 4000 ms, and the pending flag makes the box open only
    // after the next castle has faded in.
    EXPECT_EQ(Story_FadeDelay, 4000);
    EXPECT_EQ(SceneBox_Pending, 1);
}

TEST_F(StoryTest, MinigameEventsMakeTheirObjectAvailable)
{
    const struct { int id, folder, object; } cases[] = {
        { 3417, 103, 1 }, { 3498, 105, 100 }, { 3614, 103, 100 }, { 3698, 105, 128 },
    };
    for (const auto& c : cases) {
        Scenes_StandinCalls.clear();
        Minigame_StartOrMoneyDialog(c.id, 50, 100, 100);
        EXPECT_TRUE(Recorded(Scenes_StandinCalls, "init_inventory_object(" + std::to_string(c.folder) + "," +
                                                      std::to_string(c.object) + ",0,0,"))
            << c.id;
        EXPECT_TRUE(Match_WinStates & 4);
    }
    // Numbers that are no such event, among them 3418 right after a valid one, must neither create
    // an object nor touch the win states.
    for (int id : { 1, 2, 3, 3418 }) {
        Scenes_StandinCalls.clear();
        Match_WinStates = 0;
        Minigame_StartOrMoneyDialog(id, 50, 100, 100);
        EXPECT_TRUE(Scenes_StandinCalls.empty()) << id;
        EXPECT_EQ(Match_WinStates, 0) << id;
    }
    // The tutorial entry is cleared first, so the condition found afterwards can only come from
    // the call at level 22.
    Tut_Steps[43] = tut_coordinate{};
    LevelCrt = 22;
    Minigame_StartOrMoneyDialog(3417, 0, 0, 0);
    EXPECT_EQ(Tut_Steps[43].condition, 0x2001);
}

// In the developer's cheat mode the first chapter's events only name themselves; a later chapter
// gives the object as play does.
TEST_F(StoryTest, CheatModeInTheFirstChapterOnlyNamesTheEvent)
{
    // The title is a global that the cheat mode overwrites with its message, so it is kept and put
    // back at the end.
    const std::string room_title = COMPLETED_ROOM_FX_TITLE;
    Cheat_Mode = 1;
    Chapter = 0;
    Scenes_StandinCalls.clear();
    Minigame_StartOrMoneyDialog(3461, 75, 100, 100);
    EXPECT_TRUE(Scenes_StandinCalls.empty());
    EXPECT_EQ(COMPLETED_ROOM_FX_TITLE, "Special  Event (disabled) 3461 for price 75");
    // The same event and price are used again, so the chapter alone makes the difference between a
    // message and a real object.
    Chapter = 1;
    Minigame_StartOrMoneyDialog(3461, 75, 100, 100);
    EXPECT_TRUE(Recorded(Scenes_StandinCalls, "init_inventory_object(103,10,0,0,"));
    Cheat_Mode = 0;
    Chapter = 0;
    COMPLETED_ROOM_FX_TITLE = room_title;
}

// A won or lost level flags the doors, so their effects fade and none opens; entering a level
// ends the developer's cheat mode.
TEST_F(StoryTest, ALevelsEndFlagsTheDoorsAndItsEntryEndsTheCheatMode)
{
    LevelCrt = 2;
    Door_clicked = 0;
    LevelWon_Start();
    EXPECT_EQ(Door_clicked, 1);
    // The flag is cleared between the calls so that the win and the loss each have to set it
    // themselves.
    Door_clicked = 0;
    Match_Lives = 2;
    Level_OnLost();
    EXPECT_EQ(Door_clicked, 1);
    Door_clicked = 0;
    Cheat_Mode = 1;
    // The mode is set to the main menu first, so that Game_SetMode has a real change into the
    // level to carry out.
    Game_Mode = GAME_MODE_MAINMENU;
    Game_SetMode(GAME_MODE_INGAME);
    EXPECT_EQ(Cheat_Mode, 0);
    Game_Mode = GAME_MODE_MAINMENU;
}

TEST_F(StoryTest, EscapeBetweenScenesSavesAndGoesToTheMainMenu)
{
    Story_Step = 101;
    LevelCrt = 2;
    Castle_Start(1);
    Frame_ms = 16;                          // the castle's start pre-ran its effects at 160 ms a frame,
    Frame_dt_s = 0.016f;                    // which lasts until the next frame
    Game_Mode = GAME_MODE_BETWEEN;
    PlatInput_OnKey(VK_ESCAPE, true);
    Between_Update();
    // The key is released right after the update, because a key left down would still count as
    // pressed in the tests that follow.
    PlatInput_OnKey(VK_ESCAPE, false);
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
    EXPECT_EQ(hog_crt, -1);
    EXPECT_TRUE(fs::exists(Player("match.mtc")));
}

} // namespace
