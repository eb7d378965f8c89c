// The real program, headless, from an empty data folder as a first-time player meets it: the
// welcome box asks for a name and the menu greets it; Play before any style click points at the
// style button with conversation 632; three style clicks go round the styles; Play opens level 1
// with its level-start box; the auto-player wins it and level 2 starts; Esc+E. The second start
// resumes level 2 with its counters; the third answers No, then Yes to a new game and level 1
// starts anew; Quit and Yes leave with 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/plat_draw.h"
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

using e2e::Dump;
using e2e::ReadFile;
using KV = std::map<std::string, std::string>;

// Positions on the 1680 x 1050 screen of the headless desktop: the menu's buttons, the resume
// box's Yes and No, the quit box's Yes, and a point on conversation 632's box.
constexpr int PLAY_X = 839, PLAY_Y = 989, STYLE_X = 839, STYLE_Y = 822, QUIT_X = 1312, QUIT_Y = 1020;
constexpr int RESUME_YES_X = 839, RESUME_YES_Y = 495, RESUME_NO_X = 839, RESUME_NO_Y = 565;
constexpr int QUIT_YES_X = 738, QUIT_YES_Y = 622, CONV_X = 530, CONV_Y = 900;

std::string Click(int frame, int x, int y)
{
    return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 2) + " press left\n" + std::to_string(frame + 3) + " release left\n";
}

class NewGameRun : public e2e::RunFixture {
protected:
    int Play(const std::string& script, const std::string& env, int timeout_s = 900)
    {
        return RunGame(script, (tmp / "data").string(), env, timeout_s);
    }
    std::string Dumps(int from, int to, int step, const char* tag) const
    {
        std::string s;
        for (int f = from; f <= to; f += step) s += std::to_string(f) + " dump " + DumpPath(tag, f) + "\n";
        return s;
    }
    std::string DumpPath(const char* tag, int frame) const
    {
        return (tmp / (std::string(tag) + std::to_string(frame) + ".txt")).string();
    }
    // The first of the dumps from..to that `ok` accepts, with its frame; frame -1 when none.
    template <class F>
    std::pair<int, KV> First(const char* tag, int from, int to, int step, F ok) const
    {
        for (int f = from; f <= to; f += step) {
            KV d = Dump(DumpPath(tag, f));
            if (!d.empty() && ok(d)) return {f, d};
        }
        return {-1, {}};
    }
};

bool InLevel(const KV& d, const char* level)
{
    return d.at("mode") == "GAME_MODE_INGAME" && d.at("level") == level && d.at("dialogs").empty();
}

} // namespace

TEST_F(NewGameRun, AFirstGameIsNamedStyledPlayedResumedAndStartedAnew)
{
    // ---- the first start: welcome, name, style, level 1 won, level 2 begun, Esc+E ----
    const std::string first =
        "30 dump " + P("welcome.txt") + "\n30 shot " + P("welcome.png") + "\n" +
        "60 text Ann\n65 key VK_RETURN down\n66 key VK_RETURN up\n" +
        "110 dump " + P("named.txt") + "\n110 shot " + P("named.png") + "\n" +
        Click(120, PLAY_X, PLAY_Y) +
        "199 dump " + P("asks.txt") + "\n199 shot " + P("asks.png") + "\n" +
        Click(200, CONV_X, CONV_Y) + "235 dump " + P("asked.txt") + "\n" +
        Click(240, STYLE_X, STYLE_Y) + "255 dump " + P("style1.txt") + "\n" +
        Click(260, STYLE_X, STYLE_Y) + "275 dump " + P("style2.txt") + "\n" +
        Click(280, STYLE_X, STYLE_Y) + "295 dump " + P("style3.txt") + "\n295 shot " + P("tooltip.png") + "\n" +
        Click(300, PLAY_X, PLAY_Y) + Dumps(305, 700, 1, "a") + Dumps(800, 3300, 100, "b") +
        "3400 dump " + P("left.txt") + "\n3400 key VK_ESCAPE down\n3400 key E down\n";
    ASSERT_EQ(Play(first, "GLINTROW_AUTOPLAY=1"), 0) << ReadFile(tmp / "err.txt");

    KV welcome = Dump(tmp / "welcome.txt"), named = Dump(tmp / "named.txt"), asks = Dump(tmp / "asks.txt");
    EXPECT_EQ(welcome["dialogs"], "Dlg_UserName") << "a new data folder is welcomed at once";
    EXPECT_EQ(named["dialogs"], "");
    EXPECT_EQ(named["mode"], "GAME_MODE_MAINMENU");
    EXPECT_NE(ReadFile(tmp / "data" / "config.txt").find("PLAYER0=Ann\r\n"), std::string::npos);
    EXPECT_EQ(asks["conversation"], "632") << "Play before a style points at the style button";
    EXPECT_EQ(asks["mode"], "GAME_MODE_MAINMENU");
    EXPECT_EQ(Dump(tmp / "asked.txt")["conversation"], "0") << "a click ends it";
    EXPECT_EQ(Dump(tmp / "style1.txt")["style"], "8");
    EXPECT_EQ(Dump(tmp / "style2.txt")["style"], "1");
    EXPECT_EQ(Dump(tmp / "style3.txt")["style"], "0");

    auto box = First("a", 305, 700, 1, [](const KV& d) { return d.at("dialogs") == "Dlg_LevelStart"; });
    ASSERT_GT(box.first, 0) << "level 1 opens with its level-start box";
    EXPECT_EQ(box.second["level"], "1");
    const auto play1 = First("a", box.first, 700, 1, [](const KV& d) { return InLevel(d, "1"); });
    EXPECT_GT(play1.first, 0) << "the box answered, level 1 is played";
    const auto won = First("b", 800, 3300, 100, [](const KV& d) { return d.at("mode") == "GAME_MODE_LEVELWON"; });
    ASSERT_GT(won.first, 0) << "the auto-player wins level 1";
    const auto play2 = First("b", won.first, 3300, 100, [](const KV& d) { return InLevel(d, "2"); });
    ASSERT_GT(play2.first, 0) << "level 2 starts";
    KV left = Dump(tmp / "left.txt");
    ASSERT_EQ(left["level"], "2");

    // ---- the second start: Play asks to resume; Yes brings level 2 back as it was left (the
    // auto-player only answers the level-start box) ----
    const std::string second = Click(100, PLAY_X, PLAY_Y) + "150 dump " + P("resume.txt") + "\n150 shot " +
                               P("resume.png") + "\n" + Click(160, RESUME_YES_X, RESUME_YES_Y) +
                               Dumps(170, 600, 5, "r") + "601 key VK_ESCAPE down\n601 key E down\n";
    ASSERT_EQ(Play(second, "GLINTROW_AUTOPLAY=2", 300), 0) << ReadFile(tmp / "err.txt");
    EXPECT_EQ(Dump(tmp / "resume.txt")["dialogs"], "Dlg_ResumeMatch");
    const auto back = First("r", 170, 600, 5, [](const KV& d) { return d.at("mode") == "GAME_MODE_INGAME"; });
    ASSERT_GT(back.first, 0) << "Yes resumes the level";
    KV resumed = back.second;
    for (const char* key : {"level", "score", "money", "lives", "moves", "tiles_left", "style"})
        EXPECT_EQ(resumed[key], left[key]) << key;

    // ---- the third start: No, then Yes to a new game: level 1 anew ----
    const std::string third = Click(100, PLAY_X, PLAY_Y) + Click(160, RESUME_NO_X, RESUME_NO_Y) + "200 dump " +
                              P("confirm.txt") + "\n200 shot " + P("confirm.png") + "\n" +
                              "210 key VK_RETURN down\n211 key VK_RETURN up\n" + Dumps(220, 900, 10, "n") +
                              "901 quit\n";   // the first hint's box is up: it takes Esc for itself
    ASSERT_EQ(Play(third, "GLINTROW_AUTOPLAY=2", 300), 0) << ReadFile(tmp / "err.txt");
    EXPECT_EQ(Dump(tmp / "confirm.txt")["dialogs"], "Dlg_ConfirmNewGame");
    auto anew = First("n", 220, 900, 10, [](const KV& d) {
        return d.at("mode") == "GAME_MODE_INGAME" && d.at("level") == "1";
    });
    ASSERT_GT(anew.first, 0) << "the new game starts at level 1";
    EXPECT_EQ(anew.second["score"], "0");
    EXPECT_EQ(anew.second["money"], "0");

    // ---- Quit and Yes leave the game with 0, without the script asking ----
    const std::string fourth = Click(100, QUIT_X, QUIT_Y) + "150 dump " + P("quit.txt") + "\n150 shot " +
                               P("quit.png") + "\n" + Click(160, QUIT_YES_X, QUIT_YES_Y) + "400 dump " +
                               P("stayed.txt") + "\n";
    ASSERT_EQ(Play(fourth, "", 120), 0) << ReadFile(tmp / "err.txt");
    EXPECT_EQ(Dump(tmp / "quit.txt")["dialogs"], "Dlg_Exit");
    EXPECT_FALSE(fs::exists(tmp / "stayed.txt")) << "the game left at Yes";
}

// ---- a real window ------------------------------------------------------------------------------

namespace {

// The share of 40-pixel blocks whose mean colour two pictures of one size agree on, each channel
// within 24: the snow falls differently in two runs, the menu itself stands still.
double BlocksAlike(const PlatPixmap& a, const PlatPixmap& b)
{
    int alike = 0, blocks = 0;
    for (int by = 0; by + 40 <= a.h; by += 40)
        for (int bx = 0; bx + 40 <= a.w; bx += 40) {
            long sa[3] = {0, 0, 0}, sb[3] = {0, 0, 0};
            for (int y = by; y < by + 40; ++y)
                for (int x = bx; x < bx + 40; ++x)
                    for (int c = 0; c < 3; ++c) {
                        sa[c] += (a.Get(x, y) >> (8 * c)) & 0xFF;
                        sb[c] += (b.Get(x, y) >> (8 * c)) & 0xFF;
                    }
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && std::labs(sa[c] - sb[c]) <= 24 * 1600;
            alike += same;
            ++blocks;
        }
    return blocks ? (double)alike / blocks : 0.0;
}

} // namespace

TEST_F(NewGameRun, TheRealWindowShowsTheMenuAsHeadlessAndPlayStartsAGame)
{
    if (!e2e::Have("Xvfb") || !e2e::Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    // a named player with the timed style, and the menu as the software driver draws it
    const std::string named = "60 text Ann\n65 key VK_RETURN down\n66 key VK_RETURN up\n" +
                              Click(120, STYLE_X, STYLE_Y) + Click(140, STYLE_X, STYLE_Y) +
                              Click(160, STYLE_X, STYLE_Y) + "400 mouse 10 10\n" + "600 shot " +
                              P("headless.png") + "\n601 quit\n";
    ASSERT_EQ(Play(named, "GLINTROW_DESKTOP=1680x1050"), 0) << ReadFile(tmp / "err.txt");

    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1680x1050", disp);
    std::string script = "600 shot " + P("window.png") + "\n";
    for (int f = 30; f < 20000; ++f) script += std::to_string(f) + " dump " + P("d.txt") + "\n";
    e2e::WriteFile(tmp / "window.txt", script);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const pid_t game = e2e::Spawn("env DISPLAY=" + disp + " GLINTROW_SEED=7 GLINTROW_DATA_DIR='" +
                                  (tmp / "data").string() + "' GLINTROW_SCRIPT='" + P("window.txt") + "' '" +
                                  GLINTROW_GAME_BIN "' >'" + P("out.txt") + "' 2>'" + P("err.txt") + "'");
    const fs::path dump = tmp / "d.txt";
    const bool menu = e2e::WaitFor(dump, 90, [](auto& kv) {
        return kv["mode"] == "GAME_MODE_MAINMENU" && std::atoi(kv["frame"].c_str()) > 620;
    });
    bool clicked = false, started = false;
    if (menu) {
        // pointer and button through the X test extension, as a hand on the screen (the window fills it)
        clicked = std::system(("DISPLAY=" + disp + " xdotool mousemove " + std::to_string(PLAY_X) + " " +
                               std::to_string(PLAY_Y) + " sleep 0.3 click 1 >/dev/null 2>&1").c_str()) == 0;
        started = clicked && e2e::WaitFor(dump, 30, [](auto& kv) {
            return kv["mode"] != "GAME_MODE_MAINMENU" && kv["level"] == "1";
        });
    }
    const KV last = Dump(dump);
    e2e::Stop(game);
    e2e::Stop(xvfb);
    ASSERT_TRUE(menu) << ReadFile(tmp / "err.txt");
    EXPECT_TRUE(clicked) << "xdotool reached the display";
    EXPECT_TRUE(started) << "Play starts a game: " << last.at("mode");

    PlatPixmap headless, window;
    ASSERT_TRUE(PlatDraw_LoadPixmap(P("headless.png"), headless));
    ASSERT_TRUE(PlatDraw_LoadPixmap(P("window.png"), window));
    ASSERT_EQ(window.w, headless.w);
    ASSERT_EQ(window.h, headless.h);
    EXPECT_GT(BlocksAlike(headless, window), 0.9) << "the window's menu looks as the software driver draws it";
}
