// Start-up's desktop checks and the exit sequence.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core.h"
#include "flow/flow.h"
#include "platform/plat_file.h"

namespace {

// Checks what the game decides about the desktop at start-up and what it saves when it leaves. The
// first tests feed Startup_DesktopCheck, Exit_SaveMode and Exit_BoardFlag from small tables of
// inputs and wanted results. The later ones run Main_ExitSequence itself, with the config paths
// pointed at a temporary folder and the mode table's actions replaced by a counter. Those work on
// the game's own globals, so their fixture prepares them before each test and puts values back
// afterwards.
TEST(DesktopCheck, Table)
{
    struct Case {
        int w, h, windowed, lowres, widescreen;
        DesktopAction action;
        int want_lowres, want_widescreen, locked, wanted_w, wanted_h;
    };
    const Case cases[] = {
        { 1920, 1080, 0, 0, 1, DESKTOP_OK, 0, 1, 0, 0, 0 },        // nothing changes
        { 1920, 1080, 1, 0, 1, DESKTOP_OK, 0, 1, 0, 0, 0 },
        { 1024, 768, 0, 0, 1, DESKTOP_OK, 1, 1, 0, 1024, 768 },   // low resolution, wide kept
        { 1280, 1024, 0, 0, 1, DESKTOP_OK, 0, 0, 1, 1280, 1024 },
        { 1680, 1050, 0, 0, 1, DESKTOP_OK, 0, 0, 1, 1680, 1050 }, // both limits inclusive
        { 1920, 1050, 0, 0, 1, DESKTOP_OK, 0, 0, 1, 1920, 1050 },
        { 1024, 1280, 0, 0, 1, DESKTOP_OK, 0, 0, 1, 1024, 1280 }, // portrait: not low-res
        { 1024, 768, 1, 0, 0, DESKTOP_NO_WINDOW, 0, 0, 0, 0, 0 },
        { 800, 2000, 1, 0, 0, DESKTOP_NO_WINDOW, 0, 0, 0, 0, 0 },
        { 0, 0, 0, 0, 0, DESKTOP_INVALID, 0, 0, 0, 0, 0 },
        { 0, 0, 1, 0, 0, DESKTOP_INVALID, 0, 0, 0, 0, 0 },         // not blamed on the window
        { -1, 768, 0, 0, 0, DESKTOP_INVALID, 0, 0, 0, 0, 0 },
        { 1920, 0, 0, 0, 0, DESKTOP_INVALID, 0, 0, 0, 0, 0 },
        // below the smallest layout: the board would be cut off
        { 1, 1, 0, 0, 0, DESKTOP_TOO_SMALL, 0, 0, 0, 0, 0 },
        { 800, 600, 0, 0, 0, DESKTOP_TOO_SMALL, 0, 0, 0, 0, 0 },
        { 1024, 600, 0, 0, 0, DESKTOP_TOO_SMALL, 0, 0, 0, 0, 0 },
        { 1023, 768, 0, 0, 0, DESKTOP_TOO_SMALL, 0, 0, 0, 0, 0 },
        { 1920, 767, 0, 0, 0, DESKTOP_TOO_SMALL, 0, 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        const DesktopCheck r = Startup_DesktopCheck(c.w, c.h, c.windowed, c.lowres, c.widescreen);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(r.action, c.action) << at;
        // A refusal is judged by its action alone; the zeros in the remaining columns of such rows
        // are fillers that nothing compares.
        if (c.action != DESKTOP_OK)
            continue;
        EXPECT_EQ(r.lowres, c.want_lowres) << at;
        EXPECT_EQ(r.widescreen, c.want_widescreen) << at;
        EXPECT_EQ(r.widescreen_locked, c.locked) << at;
        EXPECT_EQ(r.wanted_w, c.wanted_w) << at;
        EXPECT_EQ(r.wanted_h, c.wanted_h) << at;
    }
}

TEST(DesktopCheck, Notices)
{
    // 1024x768 passes full screen in the table above but is refused in a window, so the notice
    // shows the same size twice. The text is compared letter for letter.
    EXPECT_EQ(Startup_DesktopCheck(1024, 768, 1, 0, 0).notice,
              "Sorry, cant run windowed in a resolution less than 1024x768, curently at 1024x768");
    // An unusable size is judged before the window is: windowed is 1 here, yet the screen notice
    // is the one given.
    EXPECT_EQ(Startup_DesktopCheck(0, 0, 1, 0, 0).notice,
              "Sorry, problem initiating your screen device : 0x0");
    EXPECT_EQ(Startup_DesktopCheck(1024, 600, 0, 0, 0).notice,
              "Sorry, cant run in a resolution less than 1024x768, curently at 1024x600");
}

TEST(ExitSave, JudgesByTheModeThePlayerWasIn)
{
    // The mode before is the answer only for the rows with the idle mode and idle_state 1. The
    // third row has another mode before and idle_state 2, and the current mode is still wanted.
    struct Case { int mode, idle_state, before, want; };
    const Case cases[] = {
        { GAME_MODE_IDLE, 1, GAME_MODE_INGAME, GAME_MODE_INGAME },   // minimised during a level
        { GAME_MODE_IDLE, 1, GAME_MODE_HOG, GAME_MODE_HOG },
        { GAME_MODE_INGAME, 2, GAME_MODE_SHOP, GAME_MODE_INGAME },   // unfocused: the mode stays
        { GAME_MODE_SHOP, 0, GAME_MODE_INGAME, GAME_MODE_SHOP },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Exit_SaveMode(c.mode, c.idle_state, c.before), c.want) << c.mode;
}

TEST(ExitSave, BoardFlagByMode)
{
    // from_level makes a difference only for the scene and the jigsaw: a level gives 1 even with
    // 0, the shop gives 0 even with 1.
    struct Case { int mode, from_level, want; };
    const Case cases[] = {
        { GAME_MODE_INGAME, 0, 1 },
        { GAME_MODE_SHOP, 1, 0 },
        { GAME_MODE_MAINMENU, 0, 0 },
        { GAME_MODE_HOG, 1, 1 },            // a scene entered from a level keeps its board
        { GAME_MODE_HOG, 0, 0 },
        { GAME_MODE_JIGSAW, 1, 1 },
        { GAME_MODE_JIGSAW, 0, 0 },
        { GAME_MODE_IDLE, 1, 0 },           // never asked: the idle mode is judged by the mode before
    };
    for (const Case& c : cases)
        EXPECT_EQ(Exit_BoardFlag(c.mode, c.from_level), c.want) << c.mode << "/" << c.from_level;
}

} // namespace

// The whole exit sequence on a temporary data folder, with every enter and exit action of the mode
// table replaced: leaving must switch no mode (an enter action could count a board entry or reload
// the saved match right before the save).
namespace {

int Switches = 0;
// Put in both action slots of every mode, so one count shows any switch made through the table.
void CountSwitch() { ++Switches; }

class ExitSequenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("glintrow_exit_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left its folder behind; old config files in it would
        // falsify the checks.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The paths must be copied before the next two lines replace them.
        saved = { Config_Path, ConfigBin_Path };
        Config_Path = (dir / "config.txt").string();
        ConfigBin_Path = (dir / "config.bin").string();
        // Whole entries are kept, so TearDown can put back enter and exit with one assignment per
        // mode.
        for (int i = 0; i < GAME_MODE_COUNT; ++i) {
            modes[i] = Game_Modes[i];
            Game_Modes[i].enter = CountSwitch;
            Game_Modes[i].exit = CountSwitch;
        }
        Switches = 0;
        mode = Game_Mode;
        // TearDown reads these back by index, so the order here and there must stay the same.
        values = { WIDESCREEN_MODE, LOWRESOLUTION_MODE, WINDOWED_MODE, Story_Step };
    }
    void TearDown() override
    {
        for (int i = 0; i < GAME_MODE_COUNT; ++i)
            Game_Modes[i] = modes[i];
        Config_Path = saved[0];
        ConfigBin_Path = saved[1];
        Game_Mode = mode;
        // These two go back to 0, not to a saved value.
        Idle_State = 0;
        Match_MinigameFromLevel = 0;
        WIDESCREEN_MODE = values[0];
        LOWRESOLUTION_MODE = values[1];
        WINDOWED_MODE = values[2];
        Story_Step = values[3];
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::vector<std::string> saved;
    GameModeEntry modes[GAME_MODE_COUNT];
    int mode = -1;
    std::vector<int> values;
};

TEST_F(ExitSequenceTest, WritesTheScreenKeysAndLeavesWithoutSwitchingModes)
{
    // The keys must already stand in the file, since a key write changes existing lines only.
    ASSERT_TRUE(PlatFile_WriteAll(Config_Path, Config_DefaultText()));
    // The scene and the jigsaw come with the from-level flag set, so the exit also runs for modes
    // that keep a level's board.
    for (int m : { GAME_MODE_HOG, GAME_MODE_JIGSAW, GAME_MODE_INGAME }) {
        Game_Mode = m;
        Match_MinigameFromLevel = 1;
        WIDESCREEN_MODE = 1;
        LOWRESOLUTION_MODE = 0;
        WINDOWED_MODE = 1;
        Story_Step = 120;
        Main_ExitSequence();
        EXPECT_EQ(Switches, 0) << Game_ModeName(m);
        EXPECT_EQ(Game_Mode, m);
    }
    std::string text;
    ASSERT_TRUE(PlatFile_ReadAll(Config_Path, text));
    // The leading line end ties each key to the start of a line, so a longer key with the same
    // ending cannot match.
    EXPECT_NE(text.find("\r\nWIDESCREEN_MODE=1\r\nLOWRESOLUTION_MODE=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nWINDOWED_MODE=1\r\n"), std::string::npos);
    EXPECT_EQ(text.find("STORY_STEP"), std::string::npos);   // a key write never adds a key
    EXPECT_EQ(PlatFile_Size(ConfigBin_Path), CONFIG_BIN_BYTES);
}

TEST_F(ExitSequenceTest, WhileMinimisedTheModeBeforeIdleIsSaved)
{
    Game_Mode_Before_Idle = GAME_MODE_INGAME;
    Game_Mode = GAME_MODE_IDLE;
    Idle_State = 1;
    Main_ExitSequence();
    // Game_Mode itself has become the mode before idle while the count stays 0: the exit sets it
    // without calling the table's actions.
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
    EXPECT_EQ(Switches, 0);
}

} // namespace
