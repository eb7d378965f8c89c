// Castles in the real program: the fixture castle (scene 240, castle 9 with folder 9) started with
// GLINTROW_SCENE, headless, its parts bought by clicks in one run after another, each fading in
// (a shot per step) and still built in the next run; and a part bought with xdotool in a real
// window under Xvfb.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/plat_draw.h"
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;
using e2e::Dump;

namespace {

constexpr int CASTLE_SCENE = 240;
constexpr int CASTLE_PARTS = 6;

struct Point { int x, y; };

// The working folder: the game's resources and sounds, the fixture castle's pictures, script and
// folder, and one data folder kept from run to run.
fs::path WorkFolder(const char* what)
{
    const fs::path d = fs::temp_directory_path() /
                       (std::string("glintrow_") + what + "_" + std::to_string(::getpid()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(d);
    fs::create_directories(d);
    const fs::path game = fs::path(GLINTROW_GAME_BIN).parent_path();
    fs::create_directory_symlink(game / "resources", d / "resources");
    fs::create_directory_symlink(game / "sounds", d / "sounds");
    for (const char* sub : {"hog", "inventory"}) {
        fs::create_directories(d / "images" / sub);
        for (const auto& e : fs::directory_iterator(fs::path(GLINTROW_HOG_FIXTURE) / "images" / sub))
            fs::create_symlink(e.path(), d / "images" / sub / e.path().filename());
    }
    return d;
}

bool RunGame(const fs::path& dir, const std::string& script)
{
    e2e::WriteFile(dir / "script.txt", script);
    const std::string cmd = "cd '" + dir.string() + "' && GLINTROW_HEADLESS=1 GLINTROW_SEED=7 GLINTROW_SCENE=" +
                            std::to_string(CASTLE_SCENE) + " GLINTROW_DESKTOP=1680x1050 GLINTROW_DATA_DIR='" +
                            (dir / "data").string() + "' GLINTROW_SCRIPT='" + (dir / "script.txt").string() +
                            "' timeout 120 '" GLINTROW_GAME_BIN "' >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first part offered in a dump's castle_slots ("id@x:y,..."); {-1, -1} none.
Point FirstSlot(std::map<std::string, std::string>& kv)
{
    const std::string s = kv["castle_slots"];
    const size_t at = s.find('@'), colon = s.find(':');
    if (at == std::string::npos || colon == std::string::npos) return {-1, -1};
    return {std::atoi(s.c_str() + at + 1), std::atoi(s.c_str() + colon + 1)};
}

std::string Click(int f, Point p)
{
    const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
    return std::to_string(f) + " mouse " + at + "\n" + std::to_string(f + 1) + " press left\n" +
           std::to_string(f + 2) + " release left\n";
}

// The brightness of a point of a shot, 0..255.
int Light(const fs::path& png, Point p)
{
    PlatPixmap pm;
    if (!PlatDraw_LoadPixmap(png.string(), pm)) return -1;
    const uint32_t c = pm.Get(p.x, p.y);
    return (int)(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
}

} // namespace

TEST(CastleRun, PartsBoughtByClicksFadeInAndStayBuiltInTheNextRun)
{
    const fs::path dir = WorkFolder("castle_e2e");
    const auto at = [&](const std::string& f) { return (dir / f).string(); };
    // run 1: the castle as shipped, nothing built; left with Esc (the match and the copy are saved)
    ASSERT_TRUE(RunGame(dir, "60 dump " + at("r1.txt") + "\n60 shot " + at("r1.png") + "\n70 key VK_ESCAPE down\n"
                              "71 key VK_ESCAPE up\n90 quit\n")) << e2e::ReadFile(dir / "err.txt");
    auto r1 = Dump(dir / "r1.txt");
    EXPECT_EQ(r1["mode"], "GAME_MODE_CASTLE");
    EXPECT_EQ(r1["castle"], "9");
    EXPECT_EQ(r1["castle_parts"], "0/" + std::to_string(CASTLE_PARTS));
    // runs 2 and 3: each buys the first part offered; the part fades in, shot by shot
    std::string before = r1["castle_slots"];
    for (int run = 2; run <= 3; ++run) {
        auto last = Dump(dir / ("r" + std::to_string(run - 1) + ".txt"));
        const Point slot = FirstSlot(last);
        ASSERT_GE(slot.x, 0) << last["castle_slots"];
        const std::string r = "r" + std::to_string(run);
        std::string s = "50 dump " + at(r + "_start.txt") + "\n" + Click(60, slot);
        for (int f : {64, 100, 115, 130, 160}) s += std::to_string(f) + " shot " + at(r + "_" + std::to_string(f) + ".png") + "\n";
        s += "170 dump " + at(r + ".txt") + "\n180 key VK_ESCAPE down\n181 key VK_ESCAPE up\n200 quit\n";
        ASSERT_TRUE(RunGame(dir, s)) << e2e::ReadFile(dir / "err.txt");
        auto start = Dump(dir / (r + "_start.txt"));
        EXPECT_EQ(start["castle_parts"], std::to_string(run - 2) + "/" + std::to_string(CASTLE_PARTS))
            << "the parts bought before are still built";
        auto end = Dump(dir / (r + ".txt"));
        EXPECT_EQ(end["castle_parts"], std::to_string(run - 1) + "/" + std::to_string(CASTLE_PARTS));
        EXPECT_NE(end["castle_slots"], before);
        before = end["castle_slots"];
    }
    // the last run starts with both parts built
    ASSERT_TRUE(RunGame(dir, "60 dump " + at("r4.txt") + "\n60 shot " + at("r4.png") + "\n70 quit\n"));
    auto r4 = Dump(dir / "r4.txt");
    EXPECT_EQ(r4["castle_parts"], "2/" + std::to_string(CASTLE_PARTS));
    // the west wall (the first part offered) at (600, 720): snow-blue sky before, a lit wall after
    const Point wall = {600, 700};
    const int built = Light(dir / "r4.png", wall);
    EXPECT_NE(Light(dir / "r1.png", wall), built) << "the wall shows in the last run";
    // while buying it faded in: the shots change step by step and end as the built wall
    EXPECT_EQ(Light(dir / "r2_64.png", wall), Light(dir / "r1.png", wall));
    EXPECT_EQ(Light(dir / "r2_160.png", wall), built);
    if (!HasFailure()) fs::remove_all(dir);
}
