// The inventory in the real program: the fixture scene 202 opens its satchel (folder 50). A potion
// dragged from the satchel onto a treasure frees it, the amulet and the ring make a charm, a
// locked keepsake and a lantern too dear answer with the fixture's own conversations, at two
// screen sizes; Esc+E leaves the satchel's running copy as the player left it, and a new start
// shows the same satchel.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/plat_draw.h"
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;
using e2e::Dump;

namespace {

struct Size { int w, h; };
void PrintTo(const Size& s, std::ostream* os) { *os << s.w << "x" << s.h; }

// A working folder for the satchel runs: the game's own resources and sounds, the fixture's
// pictures, satchel and conversations, and a link to the program (the game reads its resources
// beside its program, so the link makes it read the fixture's conversations).
void SatchelFolder(const fs::path& tmp)
{
    const fs::path game = fs::path(GLINTROW_GAME_BIN).parent_path();
    const fs::path fixture = GLINTROW_HOG_FIXTURE;
    fs::create_directories(tmp / "resources" / "default");
    for (const auto& e : fs::directory_iterator(game / "resources"))
        if (e.path().filename() != "default") fs::create_symlink(e.path(), tmp / "resources" / e.path().filename());
    for (const auto& e : fs::directory_iterator(game / "resources" / "default"))
        if (e.path().filename() != "conversations.txt")
            fs::create_symlink(e.path(), tmp / "resources" / "default" / e.path().filename());
    fs::create_symlink(fixture / "resources" / "default" / "conversations.txt",
                       tmp / "resources" / "default" / "conversations.txt");
    fs::create_directory_symlink(game / "sounds", tmp / "sounds");
    fs::create_hard_link(GLINTROW_GAME_BIN, tmp / "glintrow");
    fs::create_directories(tmp / "images");
    fs::create_directory_symlink(fixture / "images" / "hog", tmp / "images" / "hog");
    fs::create_directory_symlink(fixture / "images" / "inventory", tmp / "images" / "inventory");
}

class InvShots : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        tmp = fs::temp_directory_path() / ("glintrow_inv_e2e_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(GetParam().w));
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        SatchelFolder(tmp);
    }
    void TearDown() override
    {
        if (!HasFailure()) fs::remove_all(tmp);
    }
    std::string At(const char* f) const { return (tmp / f).string(); }

    // Runs the game on the fixture scene with the script; true when it ended well.
    ::testing::AssertionResult Run(const std::string& script)
    {
        e2e::WriteFile(tmp / "script.txt", script);
        const Size s = GetParam();
        const std::string cmd = "cd '" + tmp.string() + "' && GLINTROW_HEADLESS=1 GLINTROW_SEED=7 GLINTROW_SCENE=202 "
                                "GLINTROW_DESKTOP=" + std::to_string(s.w) + "x" + std::to_string(s.h) +
                                " GLINTROW_DATA_DIR='" + At("data") + "' GLINTROW_SCRIPT='" + At("script.txt") +
                                "' timeout 120 '" + At("glintrow") + "' >'" + At("out.txt") + "' 2>'" + At("err.txt") + "'";
        const int status = std::system(cmd.c_str());
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << e2e::ReadFile(tmp / "err.txt");
    }

    // A design point of the 1680 x 1050 layout on this screen (the fixture's scene and its top-row
    // folder both scale with the screen).
    std::string Point(int x, int y) const
    {
        const Size s = GetParam();
        return std::to_string(x * s.w / 1680) + " " + std::to_string(y * s.h / 1050);
    }

    fs::path tmp;
};

// The objects of folder 50 in a dump, by id, with their states.
std::map<int, int> Folder50(std::map<std::string, std::string>& d)
{
    std::map<int, int> objs;
    const std::string all = d["folders"];
    const size_t at = all.find("50:");
    if (at == std::string::npos) return objs;
    std::istringstream in(all.substr(at + 3, all.find(';', at) - at - 3));
    std::string item;
    while (std::getline(in, item, ',')) {
        const size_t slash = item.find('/');
        if (slash != std::string::npos) objs[std::stoi(item.substr(0, slash))] = std::stoi(item.substr(slash + 1));
    }
    return objs;
}

// What the satchel shows: the objects neither hidden nor used up.
std::set<int> Shown(const std::map<int, int>& objs)
{
    std::set<int> ids;
    for (const auto& [id, state] : objs)
        if (!(state & (0x4 | 0x8))) ids.insert(id);
    return ids;
}

// The slot of the n-th of count shown objects, in design pixels: 104-pixel frames 109 apart,
// centred in the 1600-pixel row from x 40, at y 56.
constexpr int SLOT_Y = 56;
int SlotX(int n, int count) { return 40 + (1600 - count * 109) / 2 + 109 * n; }

} // namespace

TEST_P(InvShots, TheSatchelAnswersDragsCombinesAndRefusesAndKeepsItsCopy)
{
    // the potion (first of five) dragged onto the treasure stuck in the ice at (200, 930)
    std::string script = "150 dump " + At("d0.txt") + "\n150 shot " + At("start.png") + "\n" +
                         "151 mouse " + Point(SlotX(0, 5), SLOT_Y) + "\n152 press left\n";
    for (int i = 1; i <= 10; ++i)
        script += std::to_string(152 + i) + " mouse " +
                  Point(SlotX(0, 5) + (200 - SlotX(0, 5)) * i / 10, SLOT_Y + (930 - SLOT_Y) * i / 10) + "\n";
    script += "170 dump " + At("d1.txt") + "\n175 release left\n180 dump " + At("d2.txt") + "\n";
    // the satchel settles: amulet, ring, keepsake, lantern, the freed treasure; amulet then ring
    script += "260 mouse " + Point(SlotX(0, 5), SLOT_Y) + "\n261 press left\n262 release left\n";
    script += "270 mouse " + Point(SlotX(1, 5), SLOT_Y) + "\n271 press left\n272 release left\n";
    // settled again: charm, keepsake, lantern, treasure; the locked keepsake answers
    script += "360 dump " + At("d3.txt") + "\n360 shot " + At("charm.png") + "\n";
    script += "370 mouse " + Point(SlotX(1, 4), SLOT_Y) + "\n371 press left\n372 release left\n";
    script += "400 dump " + At("d4.txt") + "\n400 shot " + At("locked.png") + "\n";
    script += "410 press left\n411 release left\n430 dump " + At("d5.txt") + "\n";
    // the lantern, too dear for an empty purse
    script += "440 mouse " + Point(SlotX(2, 4), SLOT_Y) + "\n441 press left\n442 release left\n";
    script += "470 dump " + At("d6.txt") + "\n470 shot " + At("disabled.png") + "\n";
    script += "480 key VK_ESCAPE down\n480 key E down\n";
    ASSERT_TRUE(Run(script));

    auto d0 = Dump(tmp / "d0.txt"), d1 = Dump(tmp / "d1.txt"), d2 = Dump(tmp / "d2.txt");
    auto d3 = Dump(tmp / "d3.txt"), d4 = Dump(tmp / "d4.txt"), d5 = Dump(tmp / "d5.txt"), d6 = Dump(tmp / "d6.txt");
    EXPECT_EQ(d0["scene"], "202");
    EXPECT_EQ(Shown(Folder50(d0)), (std::set<int>{20, 21, 22, 24, 25})) << d0["folders"];
    EXPECT_EQ(d1["held_item"], "50:20") << "the potion is in hand";
    EXPECT_EQ(d2["held_item"], "-1");
    EXPECT_EQ(Shown(Folder50(d3)), (std::set<int>{7, 23, 24, 25})) << d3["folders"]
        << ": the freed treasure came into the satchel, the potion is used, the charm replaced its parts";
    EXPECT_EQ(d4["conversation"], "38") << "locked";
    EXPECT_NE(d5["conversation"], "38") << "a click closes the answer";
    EXPECT_EQ(d6["conversation"], "9") << "too dear";

    // quitting writes the satchel's running copy as the player left it
    const std::string copy = e2e::ReadFile(tmp / "data" / "player0" / "temp_folder50.txt");
    for (const char* kept : {"id=7; ", "id=23; ", "id=21; "}) {
        const size_t at = copy.find(kept);
        ASSERT_NE(at, std::string::npos) << kept;
        const size_t state = copy.find("initial_state=", at);
        ASSERT_NE(state, std::string::npos);
        const int bits = std::stoi(copy.substr(state + 14));
        EXPECT_EQ((bits & 0x4) != 0, std::string(kept) == "id=21; ") << kept << " state " << bits;
    }

    PlatPixmap shot;
    ASSERT_TRUE(PlatDraw_LoadPixmap(At("locked.png"), shot));
    EXPECT_EQ(shot.w, GetParam().w);
    EXPECT_EQ(shot.h, GetParam().h);

    // a new start of the program shows the satchel as the player left it
    ASSERT_TRUE(Run("150 dump " + At("r0.txt") + "\n150 shot " + At("restart.png") + "\n151 quit\n"));
    auto r0 = Dump(tmp / "r0.txt");
    EXPECT_EQ(r0["scene"], "202");
    EXPECT_EQ(Shown(Folder50(r0)), Shown(Folder50(d6))) << r0["folders"];
    EXPECT_EQ(r0["held_item"], "-1");
}

INSTANTIATE_TEST_SUITE_P(Sizes, InvShots, ::testing::Values(Size{1680, 1050}, Size{1024, 768}));

// ---- a real window ------------------------------------------------------------------------------

TEST(InvWindow, APotionDraggedInTheRealWindowThawsTheTreasure)
{
    if (!e2e::Have("Xvfb") || !e2e::Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    const fs::path dir = fs::temp_directory_path() / ("glintrow_inv_xvfb_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    SatchelFolder(dir);
    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1680x1050", disp);

    e2e::WriteDumpEveryFrame(dir / "script.txt", dir / "d.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const pid_t game = e2e::Spawn("sh -c \"cd '" + dir.string() + "' && exec env DISPLAY=" + disp +
                                  " GLINTROW_SCENE=202 GLINTROW_SEED=7 GLINTROW_DATA_DIR='" + (dir / "data").string() +
                                  "' GLINTROW_SCRIPT='" + (dir / "script.txt").string() + "' '" +
                                  (dir / "glintrow").string() + "' >out.txt 2>err.txt\"");
    const fs::path dump = dir / "d.txt";
    // pointer and button through the X test extension, as a hand on the screen (the window fills it)
    const auto xt = [&](const std::string& what) {
        return std::system(("DISPLAY=" + disp + " xdotool " + what + " >/dev/null 2>&1").c_str()) == 0;
    };
    const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    // the treasure thawed came into the satchel and the potion, used up, faded out of it
    const auto thawed = [](auto& kv) {
        const std::set<int> shown = Shown(Folder50(kv));
        return shown.count(7) == 1 && shown.count(20) == 0;
    };
    // waits until the game has drawn n more frames (the window runs as fast as the machine lets it)
    const auto frames = [&](int n) {
        const int from = std::atoi(Dump(dump)["frame"].c_str());
        return e2e::WaitFor(dump, 10, [&](auto& kv) { return std::atoi(kv["frame"].c_str()) >= from + n; });
    };
    // the satchel has slid in once the scene has run a few seconds
    const bool shown = e2e::WaitFor(dump, 60, [](auto& kv) {
        return kv["scene"] == "202" && std::atoi(kv["frame"].c_str()) > 200;
    });
    bool dragged = false, done = false;
    std::string held;
    if (shown) {
        // the potion, first of five, is pressed, carried in steps like a hand does and let go over
        // the frozen treasure; on a busy machine a drag the game missed is given again
        for (int attempt = 0; attempt < 3 && !done; ++attempt) {
            dragged = xt("mousemove " + at(SlotX(0, 5), SLOT_Y)) && frames(3);
            dragged = dragged && xt("mousedown 1") && frames(3);
            for (int i = 1; i <= 10 && dragged; ++i) {
                dragged = xt("mousemove " +
                              at(SlotX(0, 5) + (200 - SlotX(0, 5)) * i / 10, SLOT_Y + (930 - SLOT_Y) * i / 10)) &&
                          frames(2);
                if (i == 5) held = Dump(dump)["held_item"];
            }
            // the treasure under the pointer is hovered a frame after the pointer came
            dragged = dragged && frames(5) && xt("mouseup 1");
            done = dragged && e2e::WaitFor(dump, 5, thawed);
        }
    }
    auto last = Dump(dump);
    e2e::Stop(game);
    e2e::Stop(xvfb);
    EXPECT_TRUE(shown) << e2e::ReadFile(dir / "err.txt");
    EXPECT_TRUE(dragged) << "xdotool moved the pointer and the game drew on";
    EXPECT_EQ(held, "50:20") << "the potion is in hand half way";
    EXPECT_TRUE(done) << last["folders"];
    if (!HasFailure()) fs::remove_all(dir);
}
