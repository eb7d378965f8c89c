// The tutorial as a new player meets it, from an empty data folder: the first hint over level 1
// with its arrow, closed by a matching swap; the large box over the paused board after the third
// match; the moves step of the moves style; and, in a real window, the large box's OK button and
// its "disable tutorials" check box, whose choice a restarted game keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

using e2e::Dump;
using e2e::ReadFile;

bool Has(const std::string& list, const std::string& step)
{
    return ("," + list + ",").find("," + step + ",") != std::string::npos;
}

class TutorialRun : public e2e::RunFixture {
protected:
    int Play(const std::string& script, const std::string& env)
    {
        return RunGame(script, (tmp / "data").string(), env, 600);
    }
    // A dump every `step` frames from `from` to `to`, each in a file of its own (frame number).
    std::string Dumps(int from, int to, int step)
    {
        std::string s;
        for (int f = from; f <= to; f += step) s += std::to_string(f) + " dump " + P("d") + std::to_string(f) + "\n";
        return s;
    }
    std::map<std::string, std::string> At(int frame) { return Dump(P("d") + std::to_string(frame)); }
};

// Level 1 is the same board whatever the seed; once the view rests, cell (x, y) has its centre at
// (527 + 64 x, 297 + 64 y) on the 1680 x 1050 screen, and swapping (6, 1) with (6, 2) matches.
TEST_F(TutorialRun, TheFirstHintPointsAtAMoveAndAMatchingSwapClosesIt)
{
    const std::string script = "1 mouse 880 600\n"
                               "100 key VK_RETURN down\n101 key VK_RETURN up\n"   // the level-start box
                               "200 shot " + P("hint.png") + "\n200 dump " + P("hint.txt") + "\n"
                               "221 mouse 911 361\n222 press left\n223 release left\n"
                               "224 mouse 911 425\n225 press left\n226 release left\n"
                               "330 dump " + P("swapped.txt") + "\n331 quit\n";
    ASSERT_EQ(Play(script, "GLINTROW_LEVEL=1"), 0) << ReadFile(tmp / "err.txt");
    auto hint = Dump(tmp / "hint.txt"), swapped = Dump(tmp / "swapped.txt");
    EXPECT_EQ(hint["tutorial_crt"], "0");
    EXPECT_EQ(hint["dialogs"], "Dlg_TutSmall");
    EXPECT_EQ(hint["paused"], "0") << "the small box leaves the board playing";
    EXPECT_EQ(hint["tutorial_step"], "100");
    EXPECT_EQ(swapped["tutorial_crt"], "-1");
    EXPECT_EQ(swapped["dialogs"], "");
    EXPECT_TRUE(Has(swapped["tut_shown"], "0"));
}

// The auto-player plays level 1: after its third match the large box stops the board until OK.
TEST_F(TutorialRun, TheThirdMatchBringsTheLargeBoxOverThePausedBoard)
{
    ASSERT_EQ(Play(Dumps(100, 2400, 2) + "2401 quit\n", "GLINTROW_LEVEL=1 GLINTROW_AUTOPLAY=1"), 0)
        << ReadFile(tmp / "err.txt");
    int shown = -1, closed = -1;
    for (int f = 100; f <= 2400; f += 2) {
        auto kv = At(f);
        if (shown < 0 && kv["tutorial_crt"] == "1") {
            shown = f;
            EXPECT_EQ(kv["dialogs"], "Dlg_TutBig") << f;
            EXPECT_EQ(kv["paused"], "1") << f;
            EXPECT_TRUE(Has(kv["tut_shown"], "0")) << "the first hint was closed first";
        }
        if (shown > 0 && closed < 0 && kv["tutorial_crt"] == "-1") {
            closed = f;
            EXPECT_EQ(kv["paused"], "0") << f;
        }
    }
    EXPECT_GT(shown, 0) << "step 1 came";
    EXPECT_GT(closed, shown) << "OK closed it";
}

TEST_F(TutorialRun, TheMovesStyleShowsTheMovesStepOnLevelOne)
{
    ASSERT_EQ(Play(Dumps(2, 1200, 2) + "1201 quit\n", "GLINTROW_LEVEL=1 GLINTROW_STYLE=moves GLINTROW_AUTOPLAY=1"), 0)
        << ReadFile(tmp / "err.txt");
    bool seen = false;
    for (int f = 2; f <= 1200 && !seen; f += 2) {
        auto kv = At(f);
        if (kv["tutorial_crt"] != "54") continue;
        seen = true;
        EXPECT_EQ(kv["dialogs"], "Dlg_TutBig");
    }
    EXPECT_TRUE(seen);
}

// A new game played by the auto-player (the seed of the runs and an empty data folder: the same
// game each time): every frame of level 2 dumped and the frames of each step's box found, then the
// same game again with a shot of each box that stays up a few frames (the auto-player answers a
// large box at once), kept in the build's game/shots. The timed style shows the candle's, the
// hammer's, the chain's, the amulet's and the door's steps; the hammer fills far enough for "ready"
// (8) and "strike" (9) in the slower relaxed game (of the seed below), where 9 waits for the
// strike that empties the meter.
class TutorialGameRun : public TutorialRun {
protected:
    struct Shown { int first = -1, last = -1; };
    std::map<int, Shown> FramesOf(const std::string& env, int from, int to, const std::vector<int>& steps)
    {
        EXPECT_EQ(Play(Dumps(from, to, 1) + std::to_string(to + 1) + " quit\n", env), 0) << ReadFile(tmp / "err.txt");
        std::map<int, Shown> shown;
        for (int step : steps) shown[step] = Shown{};
        for (int f = from; f <= to; ++f) {
            const int crt = std::atoi(At(f)["tutorial_crt"].c_str());
            if (!shown.count(crt)) continue;
            Shown& s = shown[crt];
            if (s.first < 0) s.first = f;
            if (s.last < 0 || s.last == f - 1) s.last = f;
        }
        return shown;
    }
    void Shots(const std::string& env, const std::map<int, Shown>& shown, const char* style)
    {
        std::string script;
        int last = 0;
        for (auto [step, s] : shown) {
            if (s.last - s.first < 2) continue;
            script += std::to_string(s.first + 2) + " shot " + P(("s" + std::to_string(step) + ".png").c_str()) + "\n";
            last = std::max(last, s.first + 2);
        }
        if (script.empty()) return;
        fs::remove_all(tmp / "data");          // the same new player again, so the same game
        ASSERT_EQ(Play(script + std::to_string(last + 1) + " quit\n", env), 0) << ReadFile(tmp / "err.txt");
        const fs::path keep = fs::path(GLINTROW_GAME_BIN).parent_path() / "shots";
        fs::create_directories(keep);
        for (auto [step, s] : shown) {
            if (s.last - s.first < 2) continue;
            const fs::path shot = tmp / ("s" + std::to_string(step) + ".png");
            EXPECT_TRUE(fs::exists(shot)) << step;
            std::error_code ec;
            fs::copy_file(shot, keep / ("tutorial_" + std::string(style) + "_step" + std::to_string(step) + ".png"),
                          fs::copy_options::overwrite_existing, ec);
        }
    }
};

TEST_F(TutorialGameRun, LevelTwoShowsTheCandleHammerChainAmuletAndDoorSteps)
{
    const std::string env = "GLINTROW_LEVEL=1 GLINTROW_AUTOPLAY=1 GLINTROW_DESKTOP=1680x1050";
    const auto shown = FramesOf(env, 2000, 8000, {4, 12, 13, 49, 52});
    for (auto [step, s] : shown) {
        ASSERT_GT(s.first, 0) << "step " << step << " shows in level 2";
        auto kv = At(s.first);
        EXPECT_EQ(kv["level"], "2") << step;
        EXPECT_EQ(kv["dialogs"], step == 52 ? "Dlg_TutSmall" : "Dlg_TutBig") << step;
    }
    EXPECT_LT(shown.at(4).first, shown.at(52).first) << "the door's step comes once the first room is done";
    EXPECT_GE(shown.at(52).last - shown.at(52).first, 2) << "the door's hint waits for the door's click";
    Shots(env, shown, "timed");
}

TEST_F(TutorialGameRun, TheReadyHammerIsTakenUpAndItsStrikeClosesTheLastStep)
{
    const std::string env =
        "GLINTROW_LEVEL=1 GLINTROW_STYLE=relaxed GLINTROW_AUTOPLAY=1 GLINTROW_DESKTOP=1680x1050 GLINTROW_SEED=2";
    const auto shown = FramesOf(env, 2800, 3900, {8, 9});
    ASSERT_GT(shown.at(8).first, 0) << "step 8 shows when the hammer is ready";
    ASSERT_GT(shown.at(9).first, shown.at(8).last) << "step 9 follows once the hammer is taken up";
    auto ready = At(shown.at(8).first), strike = At(shown.at(9).first);
    EXPECT_EQ(ready["level"], "2");
    EXPECT_EQ(ready["paused"], "2") << "the board waits for the hammer";
    EXPECT_EQ(ready["dialogs"], "Dlg_TutSmall");
    EXPECT_EQ(strike["dialogs"], "Dlg_TutSmall");
    ASSERT_LT(shown.at(9).last, 3900) << "the strike closed step 9";
    EXPECT_TRUE(Has(At(shown.at(9).last + 1)["tut_shown"], "9"));
    Shots(env, shown, "relaxed");
}

// In a real window on Xvfb: level 2's first large box (the amulet's: the level shows one at once);
// xdotool clicks its OK button in one game and its check box in another, whose saved match then
// starts without any box.
TEST_F(TutorialRun, OkAndTheCheckBoxWorkInARealWindow)
{
    if (!e2e::Have("Xvfb") || !e2e::Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1280x1024", disp);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const fs::path dump = tmp / "x.txt";
    std::string script = "120 key VK_RETURN down\n121 key VK_RETURN up\n";
    for (int f = 122; f < 1200; ++f) script += std::to_string(f) + " dump " + dump.string() + "\n";
    script += "1200 quit\n";
    e2e::WriteFile(tmp / "xscript.txt", script);

    auto run = [&](const std::string& data, int which) {
        fs::remove(dump);
        const pid_t game = e2e::Spawn("env DISPLAY=" + disp + " GLINTROW_LEVEL=2 GLINTROW_SEED=7 GLINTROW_DATA_DIR='" +
                                      data + "' GLINTROW_SCRIPT='" + (tmp / "xscript.txt").string() + "' '" +
                                      GLINTROW_GAME_BIN "' >'" + P("xout.txt") + "' 2>'" + P("xerr.txt") + "'");
        const bool shown =
            e2e::WaitFor(dump, 90, [](auto& kv) { return kv["tutorial_crt"] == "49" && kv["dialogs"] == "Dlg_TutBig"; });
        bool clicked = false, closed = false;
        std::string off;
        if (shown) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            auto kv = Dump(dump);
            const std::string b = kv["tut_buttons"];   // OKX,OKY,CHECKX,CHECKY
            int v[4] = {0, 0, 0, 0};
            std::sscanf(b.c_str(), "%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3]);
            const std::string click = "DISPLAY=" + disp + " xdotool search --name 'Glintrow Frostdale' mousemove --window %1 " +
                                      std::to_string(v[2 * which]) + " " + std::to_string(v[2 * which + 1]) +
                                      " sleep 0.5 click 1 >/dev/null 2>&1";   // hovered first, as a hand does
            clicked = std::system(click.c_str()) == 0;
            // the clicked box goes (after OK the level's next tip may follow at once)
            closed = e2e::WaitFor(dump, 20, [](auto& kv) { return kv["tutorial_crt"] != "49"; });
            off = Dump(dump)["tutorials_off"];
        }
        // the script quits by itself: the exit saves the match
        for (int i = 0; i < 900 && ::waitpid(game, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        e2e::Stop(game);
        EXPECT_TRUE(shown) << ReadFile(P("xerr.txt"));
        EXPECT_TRUE(clicked) << "xdotool found the game's window";
        EXPECT_TRUE(closed);
        return off;
    };
    EXPECT_EQ(run((tmp / "ok").string(), 0), "0") << "OK closes the box, the tutorials stay on";
    EXPECT_EQ(run((tmp / "off").string(), 1), "1") << "the check box turns them off";
    e2e::Stop(xvfb);

    // the saved match, resumed: tutorials off, no box
    ASSERT_EQ(RunGame("400 dump " + P("resumed.txt") + "\n401 quit\n", (tmp / "off").string(), "GLINTROW_RESUME=1", 300), 0)
        << ReadFile(tmp / "err.txt");
    auto r = Dump(tmp / "resumed.txt");
    EXPECT_EQ(r["tutorials_off"], "1");
    EXPECT_EQ(r["tutorial_crt"], "-1");
    EXPECT_EQ(r["dialogs"].find("Tut"), std::string::npos);
}

} // namespace
