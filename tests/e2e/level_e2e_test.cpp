// The real program, headless, started straight into a level (GLINTROW_LEVEL): the board, its frame
// and the counters are drawn, mouse swaps move the pieces and run the counters, and the
// auto-player plays the first level to its win.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/plat_draw.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// The key=value lines of a dump.
std::map<std::string, std::string> Dump(const fs::path& p)
{
    std::map<std::string, std::string> kv;
    std::istringstream in(ReadFile(p));
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) kv[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return kv;
}

int Num(std::map<std::string, std::string>& kv, const char* key) { return std::atoi(kv[key].c_str()); }

bool Bluish(uint32_t argb) { return (argb & 0xFF) > ((argb >> 16) & 0xFF); }
int  Light(uint32_t argb) { return (int)(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF)) / 3; }

class LevelRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp = fs::temp_directory_path() / ("glintrow_level_e2e_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(tmp);
        fs::create_directories(tmp);
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(tmp);
    }

    // Runs the game on the script; a sanitizer build on a busy machine needs minutes for a level.
    int Play(const std::string& script, const std::string& env)
    {
        WriteFile(tmp / "script.txt", script);
        const std::string cmd = "GLINTROW_HEADLESS=1 GLINTROW_SEED=7 GLINTROW_DATA_DIR='" + (tmp / "data").string() +
                                "' GLINTROW_SCRIPT='" + (tmp / "script.txt").string() + "' " + env +
                                " timeout 300 '" GLINTROW_GAME_BIN "' >'" + (tmp / "out.txt").string() + "' 2>'" +
                                (tmp / "err.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path tmp;
};

// Level 1 is the same board whatever the seed: two stars wait on the top row, x = 4 and 5, for
// the star under cell (6, 1). Once the view has come to rest, cell (x, y) of the board has its
// centre at (527 + 64 x, 297 + 64 y) on the 1680 x 1050 screen.
TEST_F(LevelRun, MouseSwapsMoveThePiecesAndRunTheCounters)
{
    const fs::path before = tmp / "before.txt", after = tmp / "after.txt";
    const fs::path shot0 = tmp / "board.png", shot1 = tmp / "swapped.png";
    const std::string script =
        "1 mouse 880 600\n"
        "150 dump " + before.string() + "\n"
        "150 shot " + shot0.string() + "\n"
        "151 mouse 911 361\n"
        "152 press left\n"
        "153 release left\n"
        "154 mouse 911 425\n"
        "155 press left\n"
        "156 release left\n"
        "260 dump " + after.string() + "\n"
        "260 shot " + shot1.string() + "\n"
        "261 quit\n";
    ASSERT_EQ(Play(script, "GLINTROW_LEVEL=1 GLINTROW_STYLE=moves"), 0) << ReadFile(tmp / "err.txt");

    auto b = Dump(before), a = Dump(after);
    EXPECT_EQ(b["mode"], "GAME_MODE_INGAME");
    EXPECT_EQ(b["level"], "1");
    EXPECT_EQ(Num(b, "score"), 0);
    EXPECT_EQ(Num(b, "money"), 0);
    EXPECT_EQ(Num(b, "moves"), 29);
    EXPECT_EQ(Num(b, "lives"), 6);
    EXPECT_EQ(Num(b, "tiles_left"), 49);
    EXPECT_EQ(a["mode"], "GAME_MODE_INGAME");
    EXPECT_GE(Num(a, "score"), 30) << "three stars at 10 points each";
    EXPECT_GE(Num(a, "money"), 3) << "a snow tile pays 1";
    EXPECT_EQ(Num(a, "moves"), 28);
    EXPECT_LE(Num(a, "tiles_left"), 46);

    PlatPixmap p0, p1;
    ASSERT_TRUE(PlatDraw_LoadPixmap(shot0.string(), p0));
    ASSERT_TRUE(PlatDraw_LoadPixmap(shot1.string(), p1));
    ASSERT_EQ(p0.w, 1680);
    // the side panel with the counters is dark blue, the snow of a tile light, the frame around
    // the field (the void ring) lighter than the night sky beside it
    EXPECT_TRUE(Bluish(p0.Get(1600, 1000))) << std::hex << p0.Get(1600, 1000);
    EXPECT_LT(Light(p0.Get(1600, 1000)), 90);
    EXPECT_GT(Light(p0.Get(527 + 64 - 28, 297 + 64 - 28)), 170) << "snow in the corner of cell (1, 1)";
    EXPECT_GT(Light(p0.Get(527 + 64 * 4, 297 + 25)), Light(p0.Get(527 + 64 * 4, 297 - 97)) + 60)
        << "the frame above the field, against the night sky";
    // the swapped cells changed; the snow of a cell far from them did not
    EXPECT_NE(p0.Get(911, 361), p1.Get(911, 361));
    EXPECT_EQ(p0.Get(527 + 64 - 28, 297 + 64 * 7 - 28), p1.Get(527 + 64 - 28, 297 + 64 * 7 - 28));
}

TEST_F(LevelRun, TheLevelSeamTakesItsStyleAndRefusesALevelThatDoesNotExist)
{
    const fs::path d = tmp / "d.txt";
    ASSERT_EQ(Play("100 dump " + d.string() + "\n101 quit\n", "GLINTROW_LEVEL=3 GLINTROW_STYLE=relaxed"), 0);
    auto relaxed = Dump(d);
    EXPECT_EQ(relaxed["level"], "3");
    EXPECT_EQ(relaxed["mode"], "GAME_MODE_INGAME");
    ASSERT_EQ(Play("100 dump " + d.string() + "\n101 quit\n", "GLINTROW_LEVEL=0"), 0);
    EXPECT_EQ(Dump(d)["mode"], "GAME_MODE_MAINMENU") << "no level 0: the menu";
    EXPECT_NE(ReadFile(tmp / "err.txt").find("GLINTROW_LEVEL=0"), std::string::npos);
}

TEST_F(LevelRun, TheAutoPlayerWinsTheFirstLevelWithTheMouse)
{
    const fs::path d = tmp / "d.txt";
    std::string script;
    // the won panel shows for less than a second: look often enough not to miss it
    for (int f = 50; f <= 4000; f += 50) script += std::to_string(f) + " dump " + d.string() + "." + std::to_string(f) + "\n";
    script += "4001 quit\n";
    ASSERT_EQ(Play(script, "GLINTROW_LEVEL=1 GLINTROW_STYLE=relaxed GLINTROW_AUTOPLAY=1"), 0);
    bool won = false;
    for (int f = 50; f <= 4000 && !won; f += 50) {
        auto kv = Dump(d.string() + "." + std::to_string(f));
        won = kv["mode"] == "GAME_MODE_LEVELWON";
        if (won) {
            EXPECT_EQ(Num(kv, "tiles_left"), 0);
        }
    }
    EXPECT_TRUE(won) << "level 1 not won in 4000 frames";
}

// Level 1 left alone: the board fades in over about a second, then asks for the level-start box;
// a button held from the start skips the fade and the box.
TEST_F(LevelRun, TheBoardFadesInAndThenAsksForTheLevelStartBox)
{
    const fs::path d = tmp / "d.txt";
    std::string script = "10 dump " + d.string() + ".10\n300 dump " + d.string() + ".300\n";
    for (int f : {25, 45, 65, 300}) script += std::to_string(f) + " shot " + (tmp / ("s" + std::to_string(f) + ".png")).string() + "\n";
    script += "301 quit\n";
    ASSERT_EQ(Play(script, "GLINTROW_LEVEL=1 GLINTROW_STYLE=relaxed"), 0);
    auto early = Dump(d.string() + ".10"), late = Dump(d.string() + ".300");
    EXPECT_EQ(early["intro"], "1");
    EXPECT_EQ(early["level_start_boxes"], "0");
    EXPECT_EQ(late["intro"], "0");
    EXPECT_EQ(late["level_start_boxes"], "1");
    EXPECT_GE(Num(late, "music"), 1);
    EXPECT_LE(Num(late, "music"), 8);

    // over the board, each shot is closer to the revealed board than the one before (the gems
    // sparkle on their own, so no shot matches it exactly)
    PlatPixmap shots[4];
    const int frames[4] = {25, 45, 65, 300};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(PlatDraw_LoadPixmap((tmp / ("s" + std::to_string(frames[i]) + ".png")).string(), shots[i]));
    auto distance = [&](const PlatPixmap& a) {
        long sum = 0;
        for (int y = 320; y < 760; y += 4)
            for (int x = 560; x < 1000; x += 4) sum += std::abs(Light(a.Get(x, y)) - Light(shots[3].Get(x, y)));
        return sum;
    };
    const long d25 = distance(shots[0]), d45 = distance(shots[1]), d65 = distance(shots[2]);
    EXPECT_GT(d25, d45);
    EXPECT_GT(d45, d65);

    // the left button held from the first frame of the level: no fade, no box
    ASSERT_EQ(Play("1 mouse 100 100\n1 press left\n20 dump " + d.string() + ".held\n21 quit\n", "GLINTROW_LEVEL=1 GLINTROW_STYLE=relaxed"), 0);
    auto held = Dump(d.string() + ".held");
    EXPECT_EQ(held["intro"], "0");
    EXPECT_EQ(held["level_start_boxes"], "0");
}

} // namespace
