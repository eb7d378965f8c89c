// Hidden-object scenes in the real program: the fixture scene started with GLINTROW_SCENE, headless,
// played to its end by a script (every treasure clicked, the amulet dragged home, a hint bought,
// two clicks on the snow), skipped with Esc in another run, and clicked by xdotool in a real
// window under Xvfb.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

// Where the fixture scene's treasures lie (their centres, in pixels of the 1680x1050 screen), and
// the amulet with the ring it belongs in.
struct Point { int x, y; };
constexpr Point TREASURES[] = {
    {300, 700}, {520, 860}, {760, 640}, {980, 900}, {1210, 720},
    {1420, 880}, {200, 930}, {640, 470}, {1100, 520}, {1530, 560},
};
constexpr Point AMULET = {1380, 300}, RING = {840, 250};
constexpr Point HINT = {1557, 920};         // the hint button, above the skip button at the bottom right
constexpr int FIXTURE_OBJECTS = 11;         // the treasures and the amulet: what completion waits for
constexpr int FIXTURE_GOLD = 120;           // the scene's money bonus
constexpr Point GOLD_OK = {840, 628};       // the gold box's OK: the one-button frame centred on the screen

// A working folder as a player's install has it (the game's resources and sounds) plus the fixture
// scene's pictures and script below ./images/hog/.
fs::path WorkFolder(const char* what) { return e2e::FixtureSceneFolder(what, {"hog"}); }

// Runs the game headless in the folder with the script; true when it ended by itself.
bool RunGame(const fs::path& dir, const std::string& script, int scene = 201)
{
    e2e::WriteFile(dir / "script.txt", script);
    const std::string cmd = "cd '" + dir.string() + "' && GLINTROW_HEADLESS=1 GLINTROW_SEED=7 GLINTROW_SCENE=" +
                            std::to_string(scene) + " GLINTROW_DESKTOP=1680x1050 GLINTROW_DATA_DIR='" + (dir / "data").string() +
                            "' GLINTROW_SCRIPT='" + (dir / "script.txt").string() + "' timeout 120 '" +
                            GLINTROW_GAME_BIN "' >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A click at (x, y) from frame f: the pointer there, pressed, released.
std::string Click(int f, Point p)
{
    const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
    return std::to_string(f) + " mouse " + at + "\n" + std::to_string(f + 1) + " press left\n" +
           std::to_string(f + 2) + " release left\n";
}

int Int(std::map<std::string, std::string>& kv, const char* key) { return std::atoi(kv[key].c_str()); }

} // namespace

TEST(SceneRun, EveryTreasureFoundTheAmuletHomeAndTheSceneLeft)
{
    const fs::path dir = WorkFolder("scene_e2e");
    const auto at = [&](const std::string& f) { return (dir / f).string(); };
    std::string s = "60 dump " + at("start.txt") + "\n60 shot " + at("start.png") + "\n";
    int f = 70;
    // two clicks on the snow between the treasures: wrong clicks, nothing found
    s += Click(f, {80, 300});
    s += Click(f + 40, {1600, 120});
    f += 80;
    s += std::to_string(f) + " dump " + at("snow.txt") + "\n";
    f += 10;
    // a hint from the hint button above the skip button, bottom right
    s += Click(f, HINT);
    s += std::to_string(f + 20) + " shot " + at("hint.png") + "\n";
    s += std::to_string(f + 20) + " dump " + at("hint.txt") + "\n";
    f += 40;
    int n = 0;
    for (const Point& p : TREASURES) {
        s += Click(f, p);
        f += 40;                            // the found treasure fades out in 0.4 s
        s += std::to_string(f) + " dump " + at("found" + std::to_string(++n) + ".txt") + "\n";
    }
    // the amulet dragged into its ring over ten frames
    s += std::to_string(f) + " mouse " + std::to_string(AMULET.x) + " " + std::to_string(AMULET.y) + "\n";
    s += std::to_string(f + 1) + " press left\n";
    for (int k = 1; k <= 10; ++k)
        s += std::to_string(f + 1 + k) + " mouse " + std::to_string(AMULET.x + (RING.x - AMULET.x) * k / 10) + " " +
             std::to_string(AMULET.y + (RING.y - AMULET.y) * k / 10) + "\n";
    s += std::to_string(f + 6) + " dump " + at("held.txt") + "\n";
    s += std::to_string(f + 13) + " release left\n";
    s += std::to_string(f + 15) + " dump " + at("placed.txt") + "\n";   // a release is seen a frame later
    for (int k = 16; k < 30; ++k) s += std::to_string(f + k) + " dump " + at("after" + std::to_string(k) + ".txt") + "\n";
    // the scene's gold waits in its box until its OK
    s += std::to_string(f + 40) + " dump " + at("gold_box.txt") + "\n";
    s += std::to_string(f + 40) + " shot " + at("gold_box.png") + "\n";
    s += Click(f + 42, GOLD_OK);
    f += 80;
    s += std::to_string(f) + " dump " + at("end.txt") + "\n";
    s += std::to_string(f) + " shot " + at("end.png") + "\n";
    s += std::to_string(f + 1) + " quit\n";
    ASSERT_TRUE(RunGame(dir, s)) << e2e::ReadFile(dir / "err.txt");

    auto start = Dump(dir / "start.txt");
    EXPECT_EQ(start["scene"], "201");
    EXPECT_EQ(start["mode"], "GAME_MODE_HOG");
    EXPECT_EQ(Int(start, "scene_left"), FIXTURE_OBJECTS);
    EXPECT_EQ(start["scene_completed"], "0");
    auto snow = Dump(dir / "snow.txt");
    EXPECT_EQ(Int(snow, "scene_left"), FIXTURE_OBJECTS) << "the snow hides nothing";
    for (int i = 1; i <= n; ++i) {
        auto d = Dump(dir / ("found" + std::to_string(i) + ".txt"));
        EXPECT_EQ(Int(d, "scene_left"), FIXTURE_OBJECTS - i) << "after treasure " << i;
    }
    auto held = Dump(dir / "held.txt");
    EXPECT_EQ(held["held"], "11") << "the amulet follows the pointer";
    auto placed = Dump(dir / "placed.txt");
    EXPECT_EQ(placed["held"], "-1");
    EXPECT_EQ(placed["scene_left"], "0") << "home in its ring";
    bool handled = false;
    for (int k = 16; k < 30; ++k) handled = handled || Dump(dir / ("after" + std::to_string(k) + ".txt"))["scene_completed"] == "2";
    EXPECT_TRUE(handled) << "the completion was handled";
    auto gold_box = Dump(dir / "gold_box.txt");
    EXPECT_EQ(gold_box["dialogs"], "Dlg_HogGoldBonus");
    EXPECT_EQ(Int(gold_box, "money"), 0) << "paid by the box's OK";
    auto end = Dump(dir / "end.txt");
    EXPECT_EQ(end["scene"], "-1") << "the completed scene is left";
    EXPECT_EQ(end["mode"], start["previous_mode"]) << "back where it was started from";
    // a new player has no gold: the hint is given free, and the scene's gold is paid at its end
    EXPECT_EQ(Int(start, "money"), 0);
    EXPECT_EQ(Int(end, "money"), FIXTURE_GOLD);

    // the shots: the winter scene with its buttons, the hint's star ring round a treasure
    PlatPixmap first, hint;
    ASSERT_TRUE(PlatDraw_LoadPixmap(at("start.png"), first));
    ASSERT_TRUE(PlatDraw_LoadPixmap(at("hint.png"), hint));
    ASSERT_EQ(first.w, 1680);
    ASSERT_EQ(first.h, 1050);
    EXPECT_GT(e2e::Blue(first.Get(800, 100)), e2e::Red(first.Get(800, 100)) + 40) << "a blue winter sky";
    int changed = 0;
    for (int y = 0; y < 800; y += 2)
        for (int x = 0; x < 1400; x += 2) changed += (first.Get(x, y) & 0xF0F0F0) != (hint.Get(x, y) & 0xF0F0F0);
    EXPECT_GT(changed, 200) << "the hint shows on the scene";
    if (!HasFailure()) fs::remove_all(dir);
}

TEST(SceneRun, EscSkipsAndTheSceneFinishesOneObjectEveryQuarterSecond)
{
    // the fixture scene without its gold: a scene with gold asks before it is skipped
    const fs::path dir = WorkFolder("scene_skip");
    std::string text = e2e::ReadFile(dir / "images" / "hog" / "hog_201.txt");
    const size_t gold = text.find("money_bonus=");
    ASSERT_NE(gold, std::string::npos);
    text.erase(gold, text.find(';', gold) + 1 - gold);
    // a script of its own beside the links to the fixture's: written through a link it would
    // change the fixture every other run reads
    const fs::path copy = dir / "images" / "hog" / "hog_203.txt";
    fs::remove(copy);
    e2e::WriteFile(copy, text);
    std::string s = "60 key VK_ESCAPE down\n61 key VK_ESCAPE up\n";
    for (int f = 62; f < 320; ++f) s += std::to_string(f) + " dump " + (dir / ("d" + std::to_string(f) + ".txt")).string() + "\n";
    s += "320 quit\n";
    ASSERT_TRUE(RunGame(dir, s, 203)) << e2e::ReadFile(dir / "err.txt");
    int last = FIXTURE_OBJECTS, last_change = -1, ended = -1;
    for (int f = 62; f < 320; ++f) {
        auto d = Dump(dir / ("d" + std::to_string(f) + ".txt"));
        if (d["scene"] == "-1") {
            ended = f;
            EXPECT_EQ(d["scene_completed"], "2");
            EXPECT_EQ(d["mode"], "GAME_MODE_MAINMENU") << "back where it was started from";
            break;
        }
        const int left = Int(d, "scene_left");
        if (left == last) continue;
        EXPECT_EQ(left, last - 1) << "one object at a time, frame " << f;
        if (last_change >= 0) {
            EXPECT_NEAR(f - last_change, 16, 1) << "250 ms of 16 ms frames, frame " << f;
        }
        last = left;
        last_change = f;
    }
    EXPECT_LE(last, 1) << "the last one finishes as the scene ends";
    EXPECT_GT(ended, 0) << "the skipped scene is left once every object is finished";
    EXPECT_NEAR(ended - last_change, 16, 3) << "the last one a quarter second after the one before";
    if (!HasFailure()) fs::remove_all(dir);
}

// ---- a real window ------------------------------------------------------------------------------

using e2e::Have;
using e2e::Spawn;
using e2e::Stop;
using e2e::WaitFor;

TEST(SceneWindow, ClicksInTheRealWindowFindTwoTreasures)
{
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    const fs::path dir = WorkFolder("scene_xvfb");
    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1680x1050", disp);

    e2e::WriteDumpEveryFrame(dir / "script.txt", dir / "d.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const pid_t game = Spawn("sh -c \"cd '" + dir.string() + "' && exec env DISPLAY=" + disp +
                             " GLINTROW_SCENE=201 GLINTROW_SEED=7 GLINTROW_DATA_DIR='" + (dir / "data").string() +
                             "' GLINTROW_SCRIPT='" + (dir / "script.txt").string() + "' '" GLINTROW_GAME_BIN
                             "' >out.txt 2>err.txt\"");
    const fs::path dump = dir / "d.txt";
    // The pointer is moved first and pressed a moment later, as a hand does; on a busy machine a
    // click the game missed (its window still settling) is given again, at most four times, but
    // only once the dump has shown for three seconds that the treasure is still there.
    const auto xdo = [&](const std::string& what) {
        const std::string cmd = "DISPLAY=" + disp + " xdotool search --name 'Glintrow Frostdale' " + what +
                                " >/dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    };
    const auto click = [&](Point p, int left_after) {
        for (int i = 0; i < 4; ++i) {
            if (!xdo("mousemove --window %1 " + std::to_string(p.x) + " " + std::to_string(p.y))) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (!xdo("click --window %1 1")) return false;
            if (WaitFor(dump, 3, [&](auto& kv) { return kv["scene_left"] == std::to_string(left_after); }))
                return true;
        }
        return true;
    };
    const bool shown = WaitFor(dump, 60, [](auto& kv) { return kv["scene"] == "201"; });
    std::string screen, left_after_two;
    bool clicked = false;
    if (shown) {
        screen = Dump(dump)["screen"];
        clicked = click(TREASURES[0], FIXTURE_OBJECTS - 1);
        clicked = click(TREASURES[2], FIXTURE_OBJECTS - 2) && clicked;
        left_after_two = Dump(dump)["scene_left"];
    }
    Stop(game);
    Stop(xvfb);
    EXPECT_TRUE(shown) << e2e::ReadFile(dir / "err.txt");
    EXPECT_TRUE(clicked) << "xdotool found the game's window";
    EXPECT_EQ(screen.rfind("1680x1050", 0), 0u) << screen;
    EXPECT_EQ(left_after_two, std::to_string(FIXTURE_OBJECTS - 2));
    if (!HasFailure()) fs::remove_all(dir);
}
