// Conversations in the real program: started by the script over level 1, headless at two screen
// sizes (the portraits and the box where they belong, a click moving on, the board back after the
// last line), and in a real window under Xvfb, moved on by clicks of xdotool.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/plat_draw.h"
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;
using e2e::Dump;

namespace {

fs::path TempDir(const char* what)
{
    const fs::path d = fs::temp_directory_path() /
                       (std::string("glintrow_") + what + "_" + std::to_string(::getpid()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

struct Size { int w, h; };
void PrintTo(const Size& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class ConvShots : public ::testing::TestWithParam<Size> {};

// Where a cheek of the speaker at each side is on the screen: portraits of 220 x 280 stand 16
// pixels from the side, on the bottom edge.
int LeftCheekX() { return 16 + 85; }
int RightCheekX(int w) { return w - 16 - 220 + 85; }
int CheekY(int h) { return h - 280 + 130; }

bool Warm(uint32_t argb) { return e2e::Red(argb) > e2e::Blue(argb) + 20; }

} // namespace

TEST_P(ConvShots, TwoPeopleTalkOverTheBoardAndAClickMovesOn)
{
    const Size s = GetParam();
    const fs::path tmp = TempDir("conv_e2e");
    const auto at = [&](const char* f) { return (tmp / f).string(); };
    e2e::WriteFile(tmp / "script.txt",
                   "80 key VK_RETURN down\n"       // OK in the level-start box first
                   "81 key VK_RETURN up\n"
                   "120 conversation 501 0\n"
                   "121 dump " + at("d0.txt") + "\n"
                   "124 shot " + at("fadein.png") + "\n"
                   "150 shot " + at("line0.png") + "\n"
                   "155 mouse 8 300\n"               // beside the board: the click is the box's only
                   "155 press left\n"
                   "156 release left\n"
                   "158 dump " + at("d1.txt") + "\n"
                   "180 shot " + at("line1.png") + "\n"
                   "181 press left\n"
                   "182 release left\n"
                   "220 dump " + at("d2.txt") + "\n"
                   "220 shot " + at("board.png") + "\n"
                   "221 quit\n");
    const std::string cmd = "GLINTROW_HEADLESS=1 GLINTROW_SEED=7 GLINTROW_LEVEL=1 GLINTROW_TUTORIALS=off GLINTROW_DESKTOP=" +
                            std::to_string(s.w) + "x" + std::to_string(s.h) + " GLINTROW_DATA_DIR='" +
                            at("data") + "' GLINTROW_SCRIPT='" + at("script.txt") + "' timeout 120 '" +
                            GLINTROW_GAME_BIN "' >'" + at("out.txt") + "' 2>'" + at("err.txt") + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << e2e::ReadFile(tmp / "err.txt");

    auto d0 = Dump(tmp / "d0.txt"), d1 = Dump(tmp / "d1.txt"), d2 = Dump(tmp / "d2.txt");
    EXPECT_EQ(d0["conversation"], "501");
    EXPECT_EQ(d0["conv_last_finished"], "-1");
    EXPECT_EQ(d0["dialogs"], "ConvDlg");
    EXPECT_EQ(d1["conversation"], "501") << "the second line shows";
    EXPECT_EQ(d1["dialogs"], "ConvDlg");
    EXPECT_EQ(d2["conversation"], "0");
    EXPECT_EQ(d2["conv_last_finished"], "501");
    EXPECT_EQ(d2["dialogs"], "");
    EXPECT_EQ(d2["mode"], "GAME_MODE_INGAME");

    PlatPixmap fade, line0, line1, board;
    ASSERT_TRUE(PlatDraw_LoadPixmap(at("fadein.png"), fade));
    ASSERT_TRUE(PlatDraw_LoadPixmap(at("line0.png"), line0));
    ASSERT_TRUE(PlatDraw_LoadPixmap(at("line1.png"), line1));
    ASSERT_TRUE(PlatDraw_LoadPixmap(at("board.png"), board));
    ASSERT_EQ(line0.w, s.w);
    ASSERT_EQ(line0.h, s.h);
    const int y = CheekY(s.h), lx = LeftCheekX(), rx = RightCheekX(s.w);
    // the elder speaks first from the bottom left, the builder answers from the bottom right
    EXPECT_TRUE(Warm(line0.Get(lx, y))) << std::hex << line0.Get(lx, y);
    EXPECT_FALSE(Warm(line0.Get(rx, y))) << std::hex << line0.Get(rx, y);
    EXPECT_TRUE(Warm(line1.Get(rx, y))) << std::hex << line1.Get(rx, y);
    EXPECT_FALSE(Warm(line1.Get(lx, y))) << std::hex << line1.Get(lx, y);
    // while fading in the face is only faintly there; after the last line both are gone
    EXPECT_LT(e2e::Red(fade.Get(lx, y)) - e2e::Blue(fade.Get(lx, y)),
              e2e::Red(line0.Get(lx, y)) - e2e::Blue(line0.Get(lx, y)));
    EXPECT_FALSE(Warm(board.Get(lx, y))) << std::hex << board.Get(lx, y);
    EXPECT_FALSE(Warm(board.Get(rx, y))) << std::hex << board.Get(rx, y);
    fs::remove_all(tmp);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConvShots, ::testing::Values(Size{1024, 768}, Size{1680, 1050}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// ---- a real window ------------------------------------------------------------------------------

using e2e::Have;
using e2e::Spawn;
using e2e::Stop;
using e2e::WaitFor;

TEST(ConvWindow, ClicksInTheRealWindowMoveTheConversationOn)
{
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    const fs::path tmp = TempDir("conv_xvfb");
    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1280x1024", disp);

    // the state is dumped every frame into one file; the game quits by itself much later
    // OK in the level-start box once the board has faded in, then the conversation
    std::string script = "120 key VK_RETURN down\n121 key VK_RETURN up\n150 conversation 501 0\n";
    for (int f = 151; f < 6000; ++f) script += std::to_string(f) + " dump " + (tmp / "d.txt").string() + "\n";
    script += "6000 quit\n";
    e2e::WriteFile(tmp / "script.txt", script);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const pid_t game = Spawn("env DISPLAY=" + disp + " GLINTROW_LEVEL=1 GLINTROW_TUTORIALS=off GLINTROW_SEED=7 GLINTROW_DATA_DIR='" +
                             (tmp / "data").string() + "' GLINTROW_SCRIPT='" + (tmp / "script.txt").string() +
                             "' '" GLINTROW_GAME_BIN "' >'" + (tmp / "out.txt").string() + "' 2>'" +
                             (tmp / "err.txt").string() + "'");
    const fs::path dump = tmp / "d.txt";
    const std::string click = "DISPLAY=" + disp + " xdotool search --name 'Glintrow Frostdale' "
                              "mousemove --window %1 8 300 click 1 >/dev/null 2>&1";

    const bool shown = WaitFor(dump, 60, [](auto& kv) { return kv["conversation"] == "501" && kv["dialogs"] == "ConvDlg"; });
    bool first = false, finished = false;
    if (shown) {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));     // line 0 has faded in
        first = std::system(click.c_str()) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        auto mid = Dump(dump);
        EXPECT_EQ(mid["conversation"], "501") << "two lines: the first click shows the second";
        EXPECT_EQ(mid["dialogs"], "ConvDlg");
        std::system(click.c_str());
        finished = WaitFor(dump, 20, [](auto& kv) { return kv["conv_last_finished"] == "501" && kv["dialogs"].empty(); });
    }
    Stop(game);
    Stop(xvfb);
    EXPECT_TRUE(shown) << e2e::ReadFile(tmp / "err.txt");
    EXPECT_TRUE(first) << "xdotool found the game's window";
    EXPECT_TRUE(finished);
    if (!HasFailure()) fs::remove_all(tmp);
}
