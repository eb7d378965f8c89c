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
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

using e2e::Dump;
using e2e::ReadFile;
using e2e::WriteFile;

int Num(std::map<std::string, std::string>& kv, const char* key) { return std::atoi(kv[key].c_str()); }

bool Bluish(uint32_t argb) { return (argb & 0xFF) > ((argb >> 16) & 0xFF); }
int  Light(uint32_t argb) { return (int)(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF)) / 3; }

class LevelRun : public e2e::RunFixture {
protected:
    // A level played to its end under the sanitizers on a busy machine takes minutes.
    int Play(const std::string& script, const std::string& env)
    {
        return RunGame(script, (tmp / "data").string(), env, 600);
    }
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
        "100 key VK_RETURN down\n"          // OK in the level-start box
        "101 key VK_RETURN up\n"
        "220 dump " + before.string() + "\n"
        "220 shot " + shot0.string() + "\n"
        "221 mouse 911 361\n"
        "222 press left\n"
        "223 release left\n"
        "224 mouse 911 425\n"
        "225 press left\n"
        "226 release left\n"
        "330 dump " + after.string() + "\n"
        "330 shot " + shot1.string() + "\n"
        "331 quit\n";
    ASSERT_EQ(Play(script, "GLINTROW_LEVEL=1 GLINTROW_STYLE=moves GLINTROW_TUTORIALS=off"), 0) << ReadFile(tmp / "err.txt");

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
    // the side panel with the counters is dark blue below the gold plate, the snow of a tile light,
    // the frame around the field (the void ring) lighter than the night sky beside it
    EXPECT_TRUE(Bluish(p0.Get(1600, 880))) << std::hex << p0.Get(1600, 880);
    EXPECT_LT(Light(p0.Get(1600, 880)), 90);
    EXPECT_GT(Light(p0.Get(527 + 64 - 28, 297 + 64 - 28)), 170) << "snow in the corner of cell (1, 1)";
    EXPECT_GT(Light(p0.Get(527 + 64 * 4, 297 + 25)), Light(p0.Get(527 + 64 * 4, 297 - 97)) + 60)
        << "the frame above the field, against the night sky";
    // the swapped cells changed; the snow of a cell far from them did not
    EXPECT_NE(p0.Get(911, 361), p1.Get(911, 361));
    EXPECT_EQ(p0.Get(527 + 64 - 28, 297 + 64 * 7 - 28), p1.Get(527 + 64 - 28, 297 + 64 * 7 - 28));
}

TEST_F(LevelRun, TheLevelSeamTakesItsStyleAndRefusesMalformedValues)
{
    const fs::path d = tmp / "d.txt";
    ASSERT_EQ(Play("100 dump " + d.string() + "\n101 quit\n", "GLINTROW_LEVEL=3 GLINTROW_STYLE=relaxed"), 0);
    auto relaxed = Dump(d);
    EXPECT_EQ(relaxed["level"], "3");
    EXPECT_EQ(relaxed["mode"], "GAME_MODE_INGAME");
    // a value that is not wholly right starts no level and is named on the error output
    const struct { const char* env; const char* named; } refused[] = {
        { "GLINTROW_LEVEL=0", "GLINTROW_LEVEL=0:" },
        { "GLINTROW_LEVEL=5x", "GLINTROW_LEVEL=5x:" },
        { "GLINTROW_LEVEL=-3", "GLINTROW_LEVEL=-3:" },
        { "GLINTROW_LEVEL=3 GLINTROW_STYLE=Moves", "GLINTROW_STYLE=Moves:" },
    };
    for (const auto& c : refused) {
        ASSERT_EQ(Play("100 dump " + d.string() + "\n101 quit\n", c.env), 0) << c.env;
        EXPECT_EQ(Dump(d)["mode"], "GAME_MODE_MAINMENU") << c.env;
        EXPECT_NE(ReadFile(tmp / "err.txt").find(c.named), std::string::npos) << c.env;
    }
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
        // the won screen lasts about 150 frames, so a sample may fall after it: the next level
        // having started counts as well
        won = kv["mode"] == "GAME_MODE_LEVELWON" || (!kv["level"].empty() && kv["level"] != "1");
        if (kv["mode"] == "GAME_MODE_LEVELWON") {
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
    // sparkle on their own, so no shot matches it exactly); the whole board is compared, since the
    // reveal may start from the centre or from the corners
    PlatPixmap shots[4];
    const int frames[4] = {25, 45, 65, 300};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(PlatDraw_LoadPixmap((tmp / ("s" + std::to_string(frames[i]) + ".png")).string(), shots[i]));
    auto distance = [&](const PlatPixmap& a) {
        long sum = 0;
        for (int y = 0; y < a.h; y += 4)
            for (int x = 0; x < a.w; x += 4) sum += std::abs(Light(a.Get(x, y)) - Light(shots[3].Get(x, y)));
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

// Minimised, then restored while another window keeps the focus: the level is drawn again at once,
// paused under its notice, and plays on when the focus comes back; both in a window and in full
// screen.
TEST_F(LevelRun, ARestoredWindowShowsThePausedLevelBeforeTheFocusReturns)
{
    for (const char* windowed : { "1", "0" }) {
        SCOPED_TRACE(std::string("WINDOWED_MODE=") + windowed);
        fs::create_directories(tmp / "data");
        WriteFile(tmp / "data" / "config.txt", std::string("WINDOWED_MODE=") + windowed + "\r\n");
        const fs::path d = tmp / "d.txt", shot = tmp / "restored.png";
        ASSERT_EQ(Play("95 key VK_RETURN down\n96 key VK_RETURN up\n"   // OK in the level-start box
                       "100 window blur\n100 window minimise\n130 dump " + d.string() + ".min\n" +
                       "140 window restore\n160 dump " + d.string() + ".restored\n160 shot " + shot.string() + "\n" +
                       "180 window focus\n200 dump " + d.string() + ".back\n201 quit\n",
                       "GLINTROW_LEVEL=1 GLINTROW_TUTORIALS=off"), 0)
            << ReadFile(tmp / "err.txt");
        EXPECT_EQ(Dump(d.string() + ".min")["mode"], "GAME_MODE_IDLE");
        auto restored = Dump(d.string() + ".restored");
        EXPECT_EQ(restored["mode"], "GAME_MODE_INGAME");
        EXPECT_EQ(restored["paused"], "1");
        auto back = Dump(d.string() + ".back");
        EXPECT_EQ(back["mode"], "GAME_MODE_INGAME");
        EXPECT_EQ(back["paused"], "0");

        // the board under the pause veil, not a black screen
        PlatPixmap pm;
        ASSERT_TRUE(PlatDraw_LoadPixmap(shot.string(), pm));
        int lit = 0;
        for (int y = 0; y < pm.h; y += 16)
            for (int x = 0; x < pm.w; x += 16) lit += Light(pm.Get(x, y)) > 24;
        EXPECT_GT(lit, (pm.w / 16) * (pm.h / 16) / 4) << "the restored screen is mostly black";
        fs::remove_all(tmp / "data");
    }
}

namespace {

TEST_F(LevelRun, ALevelSnowsBehindTheBoardAndItsEffectsLive)
{
    // Snow builds up over a level's first second or two, and a new level starts with none: the
    // run is sampled along its 2,000 frames rather than at one moment that may fall on a start.
    std::string script;
    for (int f = 500; f <= 2000; f += 500)
        script += std::to_string(f) + " dump " + (tmp / ("d" + std::to_string(f))).string() + "\n";
    ASSERT_EQ(Play(script + "2001 quit\n", "GLINTROW_LEVEL=1 GLINTROW_STYLE=relaxed GLINTROW_AUTOPLAY=1"), 0)
        << ReadFile(tmp / "err.txt");
    int most = 0;
    for (int f = 500; f <= 2000; f += 500) {
        auto kv = Dump(tmp / ("d" + std::to_string(f)));
        EXPECT_LE(Num(kv, "particles"), 3000);
        EXPECT_GE(Num(kv, "gfx_live"), 0);
        EXPECT_LE(Num(kv, "gfx_live"), 2001);
        if (kv["mode"] == "GAME_MODE_INGAME") most = std::max(most, Num(kv, "particles"));
    }
    EXPECT_GT(most, 0) << "snow falls in a level";
}

} // namespace
