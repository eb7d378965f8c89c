// tests/flow/flow_fixture.h — a fresh data folder for every test, read by the game's own start-up
// reader, and a clean board to load levels into.
#pragma once

#include "tests/board/board_fixture.h"

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "flow/flow_local.h"
#include "platform/plat_file.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

// Gives a test its own data folder and a known starting state. SetUp empties and recreates the
// folder, points GLINTROW_DATA_DIR at it, and zeroes the player, match and call-log globals that
// tests share. Load then runs the start-up read, so a test that needs settings passes config.txt's
// text there. TearDown clears the stored paths, so none into this folder reaches the next test.
inline std::string Flow_ReadFile(const fs::path& p)
{
    std::string s;
    PlatFile_ReadAll(p.string(), s);
    return s;
}

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Board_TestReset();
        dir = fs::temp_directory_path() / ("glintrow_flow_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name comes from the process id and test name, so an earlier run can have left
        // one of the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::setenv("GLINTROW_DATA_DIR", dir.string().c_str(), 1);
        PLAYER_CRT = 0;
        std::memset(Player_SkillAvg, 0, sizeof Player_SkillAvg);
        std::memset(Player_Skill_target, 0, sizeof Player_Skill_target);
        Flow_WriteFailures = 0;
        Match_ModeRequested = 0;
        Match_Chosen = 0;
        Game_Mode = GAME_MODE_MAINMENU;
        Scenes_StandinCalls.clear();
        Spells_StandinCalls.clear();
        Flow_StandinCalls.clear();
    }
    void TearDown() override
    {
        ::unsetenv("GLINTROW_DATA_DIR");
        Config_Path.clear();
        ConfigBin_Path.clear();
        Match_Path.clear();
        Match2_Path.clear();
        // A failed test keeps its folder, so the files it wrote can be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }
    // The start-up read of the folder, with config.txt's text when one is given.
    void Load(const std::string* config_txt = nullptr)
    {
        if (config_txt) {
            ASSERT_TRUE(PlatFile_WriteAll((dir / "config.txt").string(), *config_txt));
        }
        Config_Load();
    }
    fs::path Player(const char* file) const { return dir / "player0" / file; }

    fs::path dir;
};
