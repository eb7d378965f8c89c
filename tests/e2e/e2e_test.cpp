// The real program, headless, driven by input scripts in an empty temporary data folder: it must
// reach the main menu, draw it, quit on Esc + E by itself and leave its files behind; and it must
// stop with a clear message when its data folder cannot be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/plat_draw.h"
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

struct GameResult {
    int         code = -1;
    std::string err;                        // what the game said on stderr
};

using e2e::ReadFile;
using e2e::WriteFile;

class GameRun : public e2e::RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        data = tmp / "data";
    }

    // Runs the game with the script; at most 120 s.
    GameResult Play(const std::string& script, const std::string& data_dir, const std::string& extra_env = "")
    {
        GameResult r;
        r.code = RunGame(script, data_dir, extra_env, 120);
        r.err = ReadFile(tmp / "err.txt");
        return r;
    }

    fs::path data;
};

TEST_F(GameRun, ReachesTheMainMenuDrawsItAndQuitsOnEscapeAndE)
{
    const fs::path dump = tmp / "dump.txt", shot = tmp / "menu.png";
    const GameResult r = Play("# main menu: the first start's name, then Esc + E\n"
                       "150 text Anna\n"
                       "151 key VK_RETURN down\n"
                       "152 key VK_RETURN up\n"
                       "200 dump " + dump.string() + "\n"
                       "200 shot " + shot.string() + "\n"
                       "201 key VK_ESCAPE down\n"
                       "201 key E down\n",
                       data.string());
    ASSERT_EQ(r.code, 0) << r.err;          // 124 would be the time-out: no quit on Esc + E

    const std::string state = ReadFile(dump);
    EXPECT_NE(state.find("frame=200\n"), std::string::npos) << state;
    EXPECT_NE(state.find("mode=GAME_MODE_MAINMENU\n"), std::string::npos) << state;
    EXPECT_NE(state.find("previous_mode=-1\n"), std::string::npos) << state;

    // the shot is a PNG of the menu: a night-blue sky above light snow
    PlatPixmap pm;
    ASSERT_TRUE(PlatDraw_LoadPixmap(shot.string(), pm));
    ASSERT_GT(pm.w, 0);
    ASSERT_GT(pm.h, 0);
    const uint32_t sky = pm.Get(pm.w / 2, 2), snow = pm.Get(pm.w / 2, pm.h - 3);
    EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF) << std::hex << sky;        // blue over red
    EXPECT_LT((sky >> 8) & 0xFF, 0x60u) << std::hex << sky;              // dark
    EXPECT_GT((snow >> 16) & 0xFF, 0xA0u) << std::hex << snow;           // light
    EXPECT_GT((snow >> 8) & 0xFF, 0xA0u) << std::hex << snow;

    // the exit wrote the configuration files into the data folder
    const std::string config = ReadFile(data / "config.txt");
    for (const char* line : { "WINDOWED_MODE=0\r\n", "WIDESCREEN_MODE=", "LOWRESOLUTION_MODE=0\r\n",
                              "PLAYER0=Anna\r\n" })
        EXPECT_NE(config.find(line), std::string::npos) << line << " in\n" << config;
    EXPECT_EQ(fs::file_size(data / "config.bin"), 51812u);
    EXPECT_TRUE(fs::is_directory(data / "player0"));
}

// After 20 s the menu's sky is full of flakes of several sizes, and they move.
TEST_F(GameRun, TheMenuSnowsInLayers)
{
    const fs::path dump = tmp / "dump.txt", shot1 = tmp / "snow1.png", shot2 = tmp / "snow2.png";
    const GameResult r = Play("1250 dump " + dump.string() + "\n"
                              "1250 shot " + shot1.string() + "\n"
                              "1280 shot " + shot2.string() + "\n"
                              "1281 quit\n",
                              data.string(), "GLINTROW_DESKTOP=1680x1050");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string state = ReadFile(dump);
    const size_t at = state.find("particles=");
    ASSERT_NE(at, std::string::npos) << state;
    EXPECT_GT(std::stoi(state.substr(at + 10)), 300) << state;
    PlatPixmap a, b;
    ASSERT_TRUE(PlatDraw_LoadPixmap(shot1.string(), a));
    ASSERT_TRUE(PlatDraw_LoadPixmap(shot2.string(), b));
    // in the dark upper sky a flake is a pixel far brighter than the sky around it
    int bright = 0, moved = 0;
    for (int y = 0; y < a.h / 3; ++y)
        for (int x = 0; x < a.w; ++x) {
            const uint32_t p = a.Get(x, y);
            if (((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) > 180) ++bright;
            if (p != b.Get(x, y)) ++moved;
        }
    EXPECT_GT(bright, 400) << "flakes in the sky";
    EXPECT_GT(moved, 400) << "the flakes fall";
}

TEST_F(GameRun, ADataFolderThatCannotBeMadeStopsWithAMessage)
{
    WriteFile(tmp / "a_file", "x");
    const std::string blocked = (tmp / "a_file" / "saves").string();
    const bool root_config_before = fs::exists("/config.txt");
    const GameResult r = Play("5 quit\n", blocked);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("can't create save directory : " + blocked), std::string::npos) << r.err;
    if (!root_config_before) {
        EXPECT_FALSE(fs::exists("/config.txt")) << "the saves went to the filesystem root";
    }
}

TEST_F(GameRun, ABadScriptLineIsNamedAndSkipped)
{
    const GameResult r = Play("3 jump high\n4 quit\n", data.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find((tmp / "script.txt").string() + ":1: unknown action \"jump\""),
              std::string::npos) << r.err;
}

TEST_F(GameRun, AWindowOnASmallDesktopIsSwitchedOffForTheNextStart)
{
    fs::create_directories(data);
    std::string config;
    for (int i = 0; i < 10; ++i)
        config += "PLAYER" + std::to_string(i) + "=New Player\r\n";
    config += "PLAYER_CRT=0\r\nWINDOWED_MODE=1\r\nWIDESCREEN_MODE=0\r\nLOWRESOLUTION_MODE=0\r\n";
    WriteFile(data / "config.txt", config);
    const GameResult r = Play("5 quit\n", data.string(), "GLINTROW_DESKTOP=1024x768");
    EXPECT_EQ(r.code, 0) << r.err;          // not a failure: the next start runs full screen
    EXPECT_NE(r.err.find("Sorry, cant run windowed in a resolution less than 1024x768, curently at "
                         "1024x768"), std::string::npos) << r.err;
    EXPECT_NE(ReadFile(data / "config.txt").find("WINDOWED_MODE=0\r\n"), std::string::npos);
}

TEST_F(GameRun, ADesktopBelowTheSmallestLayoutGetsTheNoticeAndStops)
{
    for (const char* size : { "1x1", "800x600", "1024x600" }) {
        const GameResult r = Play("5 quit\n", data.string(), std::string("GLINTROW_DESKTOP=") + size);
        EXPECT_NE(r.code, 0) << size;
        EXPECT_NE(r.err.find(std::string("Sorry, cant run in a resolution less than 1024x768, curently at ") + size),
                  std::string::npos) << r.err;
    }
}

// Runs the game as a player starts it from a shell: no headless seam, the given environment and
// working folder; at most 60 s.
GameResult RunPlain(const fs::path& tmp, const std::string& env, const std::string& dir, const std::string& bin)
{
    const std::string cmd = "cd '" + dir + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u GLINTROW_HEADLESS " + env +
                            " timeout 60 '" + bin + "' >'" + (tmp / "out.txt").string() + "' 2>'" +
                            (tmp / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    GameResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = ReadFile(tmp / "err.txt");
    return r;
}

// Without a display SDL falls back to drivers that show nothing: the game says so and stops.
TEST_F(GameRun, NoDisplayIsRefusedWithAClearMessage)
{
    for (const char* driver : { "", "SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=dummy" }) {
        const GameResult r = RunPlain(tmp, "GLINTROW_DATA_DIR='" + data.string() + "' " + driver, tmp.string(),
                                      GLINTROW_GAME_BIN);
        EXPECT_NE(r.code, 0) << driver;
        EXPECT_NE(r.code, 124) << driver << ": still running after 60 s";
        EXPECT_NE(r.err.find("no display found: run the game on a desktop, or set GLINTROW_HEADLESS=1 for tests"),
                  std::string::npos) << driver << ": " << r.err;
    }
}

// Started from another folder, the game finds the folders beside its program: no file goes missing.
TEST_F(GameRun, StartedFromAnotherFolderItFindsItsOwnFiles)
{
    WriteFile(tmp / "script.txt", "60 quit\n");
    const std::string cmd = "cd / && GLINTROW_HEADLESS=1 GLINTROW_DATA_DIR='" + data.string() +
                            "' GLINTROW_SCRIPT='" + (tmp / "script.txt").string() + "' GLINTROW_LEVEL=1 timeout 120 '"
                            GLINTROW_GAME_BIN "' >'" + (tmp / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string said = ReadFile(tmp / "out.txt");
    EXPECT_EQ(said.find("not found"), std::string::npos) << said;
    EXPECT_EQ(said.find("can't read"), std::string::npos) << said;
}

// A start where all is well prints nothing on the terminal.
TEST_F(GameRun, AGoodStartIsQuiet)
{
    const GameResult r = Play("120 quit\n", data.string(), "GLINTROW_LEVEL=1");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFile(tmp / "out.txt"), "");
    EXPECT_EQ(r.err, "");
}

// A copy of the program whose resources folder is missing stops with one line naming it.
TEST_F(GameRun, AMissingResourcesFolderStopsWithOneLine)
{
    const fs::path game = tmp / "game";
    fs::create_directories(game);
    fs::copy_file(GLINTROW_GAME_BIN, game / "glintrow");
    fs::permissions(game / "glintrow", fs::perms::owner_all);
    fs::create_directory_symlink(fs::path(GLINTROW_GAME_BIN).parent_path() / "sounds", game / "sounds");
    const std::string cmd = "cd '" + game.string() + "' && GLINTROW_HEADLESS=1 GLINTROW_DATA_DIR='" + data.string() +
                            "' timeout 60 ./glintrow >'" + (tmp / "out.txt").string() + "' 2>'" +
                            (tmp / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    const std::string err = ReadFile(tmp / "err.txt");
    EXPECT_EQ(err, "The game's files are incomplete: the folder " + game.string() +
                       "/resources is missing. Build or install the game again.\n");
    EXPECT_EQ(ReadFile(tmp / "out.txt"), "");
}

} // namespace
