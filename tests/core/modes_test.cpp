// The mode switch and the dispatch, with every handler of the mode table replaced by a recorder.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "platform/plat_input.h"

namespace {

// The part before the '@' names the table slot whose handler ran; the part after it is the mode
// stored at that moment.
std::vector<std::string> Calls;             // "enter GAME_MODE_SHOP @GAME_MODE_SHOP", ...

// Game_Mode is read during the call, which is how the tests can tell whether a handler ran before
// or after the new mode was stored.
void Record(const char* what, int slot)
{
    Calls.push_back(std::string(what) + " " + Game_Modes[slot].name + " @" +
                    Game_ModeName(Game_Mode));
}

// The handlers take no argument, so the slot number is a template parameter and each slot gets
// functions of its own.
template <int I> void RecFrame() { Record("frame", I); }
template <int I> void RecEnter() { Record("enter", I); }
template <int I> void RecExit() { Record("exit", I); }

// The fold expression repeats the three assignments for every index in the sequence. Only the
// handlers change; the mode values and names in the table stay as they were.
template <int... I>
void InstallRecorders(std::integer_sequence<int, I...>)
{
    ((Game_Modes[I].frame = RecFrame<I>, Game_Modes[I].enter = RecEnter<I>,
      Game_Modes[I].exit = RecExit<I>), ...);
}

// Gives -1 for a mode that is not in the table, so a caller that indexes with the result must pass
// a listed mode.
int SlotOf(int mode)
{
    for (int i = 0; i < GAME_MODE_COUNT; ++i)
        if (Game_Modes[i].mode == mode)
            return i;
    return -1;
}

class ModesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to be made before the recorders go in, or TearDown would put recorders
        // back. Tests also read the mode values and names from it.
        for (int i = 0; i < GAME_MODE_COUNT; ++i)
            Saved[i] = Game_Modes[i];
        InstallRecorders(std::make_integer_sequence<int, GAME_MODE_COUNT>{});
        SavedMode = Game_Mode;
        SavedPrevious = Previous_Game_Mode;
        Calls.clear();
    }
    void TearDown() override
    {
        for (int i = 0; i < GAME_MODE_COUNT; ++i)
            Game_Modes[i] = Saved[i];
        Game_Mode = SavedMode;
        Previous_Game_Mode = SavedPrevious;
        // The flush test leaves a mouse button down on purpose, so the input state is reset here
        // along with the table.
        PlatInput_FlushKeys();
        PlatInput_OnMouseButton(1, false);
        PlatInput_BeginFrame();
    }
    GameModeEntry Saved[GAME_MODE_COUNT];
    int SavedMode = -1, SavedPrevious = -1;
};

TEST_F(ModesTest, SwitchRunsExitOfTheOldModeThenStoresThenEntersTheNew)
{
    // Assigning the variable directly sets the starting mode without running any handler.
    Game_Mode = GAME_MODE_MAINMENU;
    Game_SetMode(GAME_MODE_SHOP);
    const std::vector<std::string> want = {
        "exit GAME_MODE_MAINMENU @GAME_MODE_MAINMENU",
        "enter GAME_MODE_SHOP @GAME_MODE_SHOP",
    };
    EXPECT_EQ(Calls, want);
    EXPECT_EQ(Game_Mode, GAME_MODE_SHOP);
    EXPECT_EQ(Previous_Game_Mode, GAME_MODE_MAINMENU);
}

TEST_F(ModesTest, FromNoModeOnlyTheEnterRuns)
{
    // No table row has the value -1, so there is no exit to run, yet it is still stored as the
    // previous mode.
    Game_Mode = -1;
    Game_SetMode(GAME_MODE_MAINMENU);
    const std::vector<std::string> want = { "enter GAME_MODE_MAINMENU @GAME_MODE_MAINMENU" };
    EXPECT_EQ(Calls, want);
    EXPECT_EQ(Previous_Game_Mode, -1);
}

TEST_F(ModesTest, SwitchingToTheCurrentModeRunsItsExitAndEnter)
{
    Game_Mode = GAME_MODE_MAINMENU;
    Game_SetMode(GAME_MODE_MAINMENU);
    const std::vector<std::string> want = {
        "exit GAME_MODE_MAINMENU @GAME_MODE_MAINMENU",
        "enter GAME_MODE_MAINMENU @GAME_MODE_MAINMENU",
    };
    EXPECT_EQ(Calls, want);
    EXPECT_EQ(Previous_Game_Mode, GAME_MODE_MAINMENU);
}

// Takes the place of the recorder, so "nested" appears in the list where the enter record would
// have been.
void EnterThatSwitchesOn() { Calls.push_back("nested"); Game_SetMode(GAME_MODE_CASTLE); }

// BETWEEN is already stored when its enter action runs, so the inner switch exits BETWEEN and
// enters CASTLE. The outer switch must not write the mode again after that action returns, or
// CASTLE would be lost.
TEST_F(ModesTest, ANestedSwitchInsideAnEnterActionWins)
{
    Game_Modes[SlotOf(GAME_MODE_BETWEEN)].enter = EnterThatSwitchesOn;
    Game_Mode = GAME_MODE_INGAME;
    Game_SetMode(GAME_MODE_BETWEEN);
    EXPECT_EQ(Game_Mode, GAME_MODE_CASTLE);
    EXPECT_EQ(Previous_Game_Mode, GAME_MODE_BETWEEN);
    const std::vector<std::string> want = {
        "exit GAME_MODE_INGAME @GAME_MODE_INGAME",
        "nested",
        "exit GAME_MODE_BETWEEN @GAME_MODE_BETWEEN",
        "enter GAME_MODE_CASTLE @GAME_MODE_CASTLE",
    };
    EXPECT_EQ(Calls, want);
}

TEST_F(ModesTest, SwitchFlushesTheKeyboardButNotTheMouse)
{
    Game_Mode = GAME_MODE_INGAME;
    // A held key, a key hit and a typed character are read through three different calls, so each
    // one is checked for leftovers.
    PlatInput_OnKey(VK_LCONTROL, true);
    PlatInput_OnKey('S', true);
    PlatInput_OnText("q");
    PlatInput_OnMouseButton(1, true);
    Game_SetMode(GAME_MODE_SHOP);
    EXPECT_FALSE(PlatInput_KeyDown(VK_LCONTROL));
    EXPECT_EQ(PlatInput_KeyHit('S'), 0);
    EXPECT_EQ(PlatInput_GetChar(), 0);
    EXPECT_TRUE(PlatInput_MouseDown(1));
}

TEST_F(ModesTest, ValuesOutsideTheTableRunNothing)
{
    // None of these is a mode in the table, though 0x800 and 0x2000000 are single bits as the real
    // values are.
    for (int mode : { 0, 0x800, 0x2000000, 12345 }) {
        Calls.clear();
        Game_Mode = GAME_MODE_INGAME;
        Game_SetMode(mode);
        EXPECT_EQ(Game_Mode, mode);
        ASSERT_EQ(Calls.size(), 1u);        // only the exit of the match-3 mode
        Calls.clear();
        // The list was just cleared, so the single enter record expected below shows that neither
        // this dispatch nor the exit of the unknown mode ran a handler.
        Game_DispatchFrame();
        Game_SetMode(GAME_MODE_INGAME);     // no exit runs for the unknown value
        EXPECT_EQ(Calls, std::vector<std::string>{ "enter GAME_MODE_INGAME @GAME_MODE_INGAME" })
            << mode;
        EXPECT_STREQ(Game_ModeName(mode), "");
    }
}

TEST_F(ModesTest, DispatchCallsTheFrameOfEachModeButTheMainMenus)
{
    for (int i = 0; i < GAME_MODE_COUNT; ++i) {
        // Game_Mode is set without a switch, so a frame record is the only one that can appear.
        const int mode = Saved[i].mode;
        Calls.clear();
        Game_Mode = mode;
        Game_DispatchFrame();
        if (mode == GAME_MODE_MAINMENU) {
            EXPECT_TRUE(Calls.empty()) << "the main loop runs the menu after the dispatch";
        } else {
            ASSERT_EQ(Calls.size(), 1u) << Saved[i].name;
            EXPECT_EQ(Calls[0], std::string("frame ") + Saved[i].name + " @" + Saved[i].name);
        }
    }
}

TEST_F(ModesTest, ModeValuesAndNamesAreTheSavedOnes)
{
    // match files store these integers: they must never change
    const std::pair<int, const char*> want[] = {
        { 0x1, "GAME_MODE_INGAME" }, { 0x8, "GAME_MODE_MAINMENU" }, { 0x40, "GAME_MODE_IDLE" },
        { 0x100, "GAME_MODE_HOG" }, { 0x2000, "GAME_MODE_CASTLE" }, { 0x8000, "GAME_MODE_BETWEEN" },
        { 0x800000, "GAME_MODE_FADE_TO_BGFAKE" }, { 0x4000000, "GAME_MODE_WINM_MINIGAMES_MENU" },
    };
    for (const auto& [value, name] : want)
        EXPECT_STREQ(Game_ModeName(value), name);
    // Lookups go by value, so two slots with the same value could not be told apart. Starting j at
    // i + 1 compares each pair once.
    for (int i = 0; i < GAME_MODE_COUNT; ++i)
        for (int j = i + 1; j < GAME_MODE_COUNT; ++j)
            EXPECT_NE(Saved[i].mode, Saved[j].mode);
}

} // namespace
