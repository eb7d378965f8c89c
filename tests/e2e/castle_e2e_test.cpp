// Scenes and castles that remember, in the real program: the fixture scene left half-done (two
// treasures found, the amulet in the hand) and found as it was in the next run; the fixture castle
// (scene 240, castle 9 with folder 9) started with GLINTROW_SCENE, headless, its parts bought by
// clicks in one run after another, each fading in (a shot per step) and still built in the next
// run; and a part bought with xdotool in a real window under Xvfb.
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
fs::path WorkFolder(const char* what) { return e2e::FixtureSceneFolder(what, {"hog", "inventory"}); }

bool RunGame(const fs::path& dir, const std::string& script, int scene = CASTLE_SCENE)
{
    e2e::WriteFile(dir / "script.txt", script);
    const std::string cmd = "cd '" + dir.string() + "' && GLINTROW_HEADLESS=1 GLINTROW_SEED=7 GLINTROW_SCENE=" +
                            std::to_string(scene) + " GLINTROW_DESKTOP=1680x1050 GLINTROW_DATA_DIR='" +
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

// The mean brightness (0..255) of a 80 x 40 box of a shot centred on p: a snowflake drifting by
// changes it little, a wall standing there a lot.
int Light(const fs::path& png, Point p)
{
    PlatPixmap pm;
    if (!PlatDraw_LoadPixmap(png.string(), pm)) return -1;
    long sum = 0, n = 0;
    for (int y = p.y - 20; y < p.y + 20; ++y)
        for (int x = p.x - 40; x < p.x + 40; ++x, ++n) {
            const uint32_t c = pm.Get(x, y);
            sum += (long)(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
        }
    return (int)(sum / n);
}

} // namespace

TEST(SceneResume, TheSceneComesBackHalfDoneAndTheAmuletHeldAtTheEndCanStillBeDragged)
{
    const fs::path dir = WorkFolder("scene_resume");
    const auto at = [&](const std::string& f) { return (dir / f).string(); };
    constexpr Point FIRST = {300, 700}, SECOND = {520, 860}, AMULET = {1380, 300};
    constexpr int LEFT = 11;                // the fixture scene's treasures and amulet
    // run 1: two treasures found, then the amulet taken and carried, and the game left with it held
    std::string s = Click(60, FIRST) + Click(100, SECOND);
    s += "150 mouse " + std::to_string(AMULET.x) + " " + std::to_string(AMULET.y) + "\n151 press left\n";
    for (int k = 1; k <= 5; ++k) s += std::to_string(151 + k) + " mouse " + std::to_string(AMULET.x - 60 * k) + " " +
                                      std::to_string(AMULET.y + 40 * k) + "\n";
    s += "158 dump " + at("held.txt") + "\n160 quit\n";
    ASSERT_TRUE(RunGame(dir, s, 201)) << e2e::ReadFile(dir / "err.txt");
    auto held = Dump(dir / "held.txt");
    EXPECT_EQ(held["held"], "11");
    EXPECT_EQ(held["scene_left"], std::to_string(LEFT - 2));
    // run 2: the same two found, the amulet at home and free to be taken again
    s = "60 dump " + at("again.txt") + "\n70 mouse " + std::to_string(AMULET.x) + " " + std::to_string(AMULET.y) +
        "\n71 press left\n72 mouse 1300 360\n73 mouse 1250 400\n76 dump " + at("taken.txt") + "\n80 quit\n";
    ASSERT_TRUE(RunGame(dir, s, 201)) << e2e::ReadFile(dir / "err.txt");
    auto again = Dump(dir / "again.txt");
    EXPECT_EQ(again["scene"], "201");
    EXPECT_EQ(again["scene_left"], std::to_string(LEFT - 2)) << "the treasures found stay found";
    EXPECT_EQ(again["held"], "-1");
    EXPECT_EQ(Dump(dir / "taken.txt")["held"], "11") << "the amulet left in the hand can be dragged again";
    if (!HasFailure()) fs::remove_all(dir);
}

TEST(CastleRun, PartsBoughtByClicksFadeInAndStayBuiltInTheNextRun)
{
    const fs::path dir = WorkFolder("castle_e2e");
    const auto at = [&](const std::string& f) { return (dir / f).string(); };
    // the folder's parts slide onto their slots in the first two seconds; they are read after that
    const std::string settled = "180";
    // run 1: the castle as shipped, nothing built; left with Esc (the match and the copy are saved)
    ASSERT_TRUE(RunGame(dir, settled + " dump " + at("r1.txt") + "\n" + settled + " shot " + at("r1.png") +
                              "\n190 key VK_ESCAPE down\n191 key VK_ESCAPE up\n210 quit\n"))
        << e2e::ReadFile(dir / "err.txt");
    auto r1 = Dump(dir / "r1.txt");
    EXPECT_EQ(r1["mode"], "GAME_MODE_CASTLE");
    EXPECT_EQ(r1["castle"], "9");
    EXPECT_EQ(r1["castle_parts"], "0/" + std::to_string(CASTLE_PARTS));
    // runs 2 and 3: each buys the first part offered; the part fades in, shot by shot
    for (int run = 2; run <= 3; ++run) {
        auto last = Dump(dir / ("r" + std::to_string(run - 1) + ".txt"));
        const Point slot = FirstSlot(last);
        ASSERT_GE(slot.x, 0) << last["castle_slots"];
        const std::string r = "r" + std::to_string(run);
        std::string s = settled + " dump " + at(r + "_start.txt") + "\n" + Click(200, slot);
        for (int f : {204, 262, 320}) s += std::to_string(f) + " shot " + at(r + "_" + std::to_string(f) + ".png") + "\n";
        s += "321 dump " + at(r + ".txt") + "\n330 key VK_ESCAPE down\n331 key VK_ESCAPE up\n350 quit\n";
        ASSERT_TRUE(RunGame(dir, s)) << e2e::ReadFile(dir / "err.txt");
        auto start = Dump(dir / (r + "_start.txt"));
        EXPECT_EQ(start["castle_parts"], std::to_string(run - 2) + "/" + std::to_string(CASTLE_PARTS))
            << "the parts bought before are still built";
        auto end = Dump(dir / (r + ".txt"));
        EXPECT_EQ(end["castle_parts"], std::to_string(run - 1) + "/" + std::to_string(CASTLE_PARTS));
        EXPECT_NE(end["castle_slots"], start["castle_slots"]);
    }
    // the last run starts with both parts built
    ASSERT_TRUE(RunGame(dir, settled + " dump " + at("r4.txt") + "\n" + settled + " shot " + at("r4.png") + "\n200 quit\n"));
    EXPECT_EQ(Dump(dir / "r4.txt")["castle_parts"], "2/" + std::to_string(CASTLE_PARTS));
    // the west wall, the first part offered: snow before, the wall after, fading in between
    const Point wall = {600, 730};
    const int snow = Light(dir / "r1.png", wall), built = Light(dir / "r4.png", wall);
    EXPECT_GT(snow - built, 40) << "the wall stands in the last run";
    EXPECT_NEAR(Light(dir / "r2_204.png", wall), snow, 15) << "not yet: the sparks gather first";
    const int mid = Light(dir / "r2_262.png", wall);
    EXPECT_LT(mid, snow - 10) << "fading in";
    EXPECT_GT(mid, built + 10) << "fading in";
    EXPECT_NEAR(Light(dir / "r2_320.png", wall), built, 15);
    if (!HasFailure()) fs::remove_all(dir);
}

TEST(CastleWindow, APartBoughtWithXdotoolIsBuilt)
{
    if (!e2e::Have("Xvfb") || !e2e::Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    const fs::path dir = WorkFolder("castle_xvfb");
    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1680x1050", disp);
    e2e::WriteDumpEveryFrame(dir / "script.txt", dir / "d.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const pid_t game = e2e::Spawn("sh -c \"cd '" + dir.string() + "' && exec env DISPLAY=" + disp + " GLINTROW_SCENE=" +
                                  std::to_string(CASTLE_SCENE) + " GLINTROW_SEED=7 GLINTROW_DATA_DIR='" +
                                  (dir / "data").string() + "' GLINTROW_SCRIPT='" + (dir / "script.txt").string() +
                                  "' '" GLINTROW_GAME_BIN "' >out.txt 2>err.txt\"");
    const fs::path dump = dir / "d.txt";
    const auto xdo = [&](const std::string& what) {
        const std::string cmd = "DISPLAY=" + disp + " xdotool search --name 'Glintrow Frostdale' " + what + " >/dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    };
    // the folder's parts slide onto their slots first: they are clicked once settled
    const bool shown = e2e::WaitFor(dump, 60, [](auto& kv) {
        return kv["castle"] == "9" && !kv["castle_slots"].empty() && std::atoi(kv["frame"].c_str()) >= 200;
    });
    std::string screen, parts;
    bool built = false;
    if (shown) {
        auto kv = Dump(dump);
        screen = kv["screen"];
        const Point slot = FirstSlot(kv);
        // the pointer first, the press a moment later, as a hand does; a missed click is given again
        for (int i = 0; i < 4 && !built; ++i) {
            if (!xdo("mousemove --window %1 " + std::to_string(slot.x) + " " + std::to_string(slot.y))) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (!xdo("click --window %1 1")) break;
            built = e2e::WaitFor(dump, 3, [](auto& d) { return d["castle_parts"] == "1/" + std::to_string(CASTLE_PARTS); });
        }
        parts = Dump(dump)["castle_parts"];
    }
    e2e::Stop(game);
    e2e::Stop(xvfb);
    EXPECT_TRUE(shown) << e2e::ReadFile(dir / "err.txt");
    EXPECT_EQ(screen.rfind("1680x1050", 0), 0u) << screen;
    EXPECT_TRUE(built) << parts;
    if (!HasFailure()) fs::remove_all(dir);
}
