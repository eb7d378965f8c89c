// The real program, headless, leaves its saves in the data folder: a level played and left with
// Esc+E resumes in this process with the counters it had; and a game killed at random moments of
// play always starts again on its saved match.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/e2e_fixture.h"

#include "tests/board/board_fixture.h"

#include "board/board_ingame.h"
#include "flow/flow.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> Dump(const fs::path& p)
{
    std::map<std::string, std::string> kv;
    std::istringstream in(ReadText(p));
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return kv;
}

class SaveRun : public e2e::RunFixture {
protected:
    void TearDown() override
    {
        ::unsetenv("GLINTROW_DATA_DIR");
        RunFixture::TearDown();
    }

    // Starts the game with the script and the environment; returns its process id.
    pid_t Start(const std::string& script, const std::vector<std::string>& env, const std::string& tag)
    {
        const fs::path script_file = tmp / ("script_" + tag + ".txt");
        std::ofstream(script_file) << script;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("GLINTROW_HEADLESS", "1", 1);
            ::setenv("GLINTROW_SEED", "7", 1);
            ::setenv("GLINTROW_DATA_DIR", (tmp / "data").c_str(), 1);
            ::setenv("GLINTROW_SCRIPT", script_file.c_str(), 1);
            for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
            const int out = ::open((tmp / ("out_" + tag + ".txt")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execl(GLINTROW_GAME_BIN, GLINTROW_GAME_BIN, (char*)nullptr);
            ::_exit(127);
        }
        return pid;
    }
    int Wait(pid_t pid)
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    static bool WaitForFile(const fs::path& p, int seconds)
    {
        for (int i = 0; i < seconds * 100; ++i) {
            if (fs::exists(p)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

// Level 3 in the moves style, two swaps the game's hint finder picks (the debug key L), a dump and
// Esc+E: the folder holds the record, the board and config.bin, and resuming here gives the dump's
// counters back.
TEST_F(SaveRun, ALevelLeftWithEscEResumesWithItsCounters)
{
    const fs::path d = tmp / "dump.txt";
    const std::string script =
        "1 mouse 840 525\n"
        "90 key VK_RETURN down\n91 key VK_RETURN up\n"      // OK in the level-start box
        "100 key VK_LCONTROL down\n101 key I down\n102 key I up\n103 key VK_LCONTROL up\n"
        "110 dump " + (tmp / "start.txt").string() + "\n"
        "120 key L down\n121 key L up\n"
        "300 key L down\n301 key L up\n"
        "600 dump " + d.string() + "\n"
        "600 key VK_ESCAPE down\n600 key E down\n";
    ASSERT_EQ(Wait(Start(script, { "GLINTROW_LEVEL=3", "GLINTROW_STYLE=moves", "GLINTROW_TUTORIALS=off" }, "play")), 0)
        << ReadText(tmp / "out_play.txt");
    auto kv = Dump(d);
    ASSERT_EQ(kv["mode"], "GAME_MODE_INGAME");
    ASSERT_EQ(kv["level"], "3");
    ASSERT_LT(std::atoi(kv["moves"].c_str()), std::atoi(Dump(tmp / "start.txt")["moves"].c_str()))
        << "the swaps used moves";

    const fs::path data = tmp / "data";
    EXPECT_EQ(fs::file_size(data / "player0" / "match.mtc"), 14424u);
    EXPECT_GT(fs::file_size(data / "player0" / "match.lev"), 1000u);
    EXPECT_EQ(fs::file_size(data / "config.bin"), 51812u);

    // the start-up of this process, as far as a resume needs it
    Board_TestReset();
    Board_TestWindow(1680, 1050);
    ::setenv("GLINTROW_DATA_DIR", data.c_str(), 1);
    Config_Load();
    Game_Mode = GAME_MODE_MAINMENU;
    Match_Resume();
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
    EXPECT_EQ(std::to_string(LevelCrt), kv["level"]);
    EXPECT_EQ(std::to_string(Match_Score), kv["score"]);
    EXPECT_EQ(std::to_string(Match_money), kv["money"]);
    EXPECT_EQ(std::to_string(Match_MovesLeft), kv["moves"]);
    EXPECT_EQ(std::to_string(Match_Lives), kv["lives"]);
    EXPECT_EQ(std::to_string(Tiles_left), kv["tiles_left"]);
    EXPECT_EQ(std::to_string(Story_Step), kv["story_step"]);
    Config_Path.clear();
    ConfigBin_Path.clear();
    Match_Path.clear();
    Match2_Path.clear();
}

// The auto-player plays; the game is killed at a random moment; the next start resumes the saved
// match (GLINTROW_RESUME) and plays on, to be killed again.
TEST_F(SaveRun, AGameKilledMidPlayAlwaysStartsAgain)
{
    constexpr int TRIALS = 30;
    std::mt19937 rng(1217);
    std::uniform_int_distribution<int> delay_ms(0, 1000);
    int levels_seen = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        const std::string tag = std::to_string(trial);
        const fs::path d = tmp / ("dump_" + tag + ".txt");
        std::vector<std::string> env = { "GLINTROW_AUTOPLAY=1", "GLINTROW_STYLE=relaxed" };
        env.push_back(trial == 0 ? "GLINTROW_LEVEL=1" : "GLINTROW_RESUME=1");
        const pid_t pid = Start("2 dump " + d.string() + "\n", env, tag);
        const bool started = WaitForFile(d, 60);
        if (started) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(rng)));
        ::kill(pid, SIGKILL);
        Wait(pid);
        ASSERT_TRUE(started) << "trial " << trial << ": no frame 2\n" << ReadText(tmp / ("out_" + tag + ".txt"));
        auto kv = Dump(d);
        EXPECT_EQ(kv["mode"], "GAME_MODE_INGAME") << "trial " << trial << "\n" << ReadText(tmp / ("out_" + tag + ".txt"));
        const int level = std::atoi(kv["level"].c_str());
        EXPECT_GE(level, 1) << "trial " << trial;
        levels_seen = std::max(levels_seen, level);
        EXPECT_EQ(ReadText(tmp / ("out_" + tag + ".txt")).find("seems messed"), std::string::npos) << "trial " << trial;
        for (const auto& e : fs::directory_iterator(tmp / "data" / "player0"))
            if (e.path().filename().string().find(".tmp") != std::string::npos) fs::remove(e.path());
    }
    EXPECT_GE(levels_seen, 1);
}

} // namespace
