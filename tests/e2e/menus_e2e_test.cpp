// The real program, headless: Esc in a level opens the in-game menu, whose main-menu button shows
// conversation 382 the first time and leaves when it ends; the level resumes with the same board
// and a later press leaves at once; every option changed comes back after a restart; a won level
// leaves its log and its backup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

using e2e::Dump;
using e2e::ReadFile;
using e2e::WriteFile;

class MenusRun : public e2e::RunFixture {
protected:
    int Play(const std::string& script, const std::string& env)
    {
        return RunGame(script, (tmp / "data").string(), env, 600);
    }
};

// On the 1680 x 1050 screen the menu's frame is centred on the board zone; its main-menu button,
// the fourth row, is centred at (745, 623) once the panel has slid in.
TEST_F(MenusRun, TheMenuLeavesThroughConversation382OnceAndTheLevelComesBack)
{
    const std::string first =
        "95 key VK_RETURN down\n96 key VK_RETURN up\n"   // OK in the level-start box
        "100 dump " + P("before.txt") + "\n"
        "120 key VK_ESCAPE down\n"
        "121 key VK_ESCAPE up\n"
        "180 dump " + P("menu.txt") + "\n"
        "180 shot " + P("menu.png") + "\n"
        "181 mouse 745 623\n"
        "182 press left\n"
        "183 release left\n"
        "240 dump " + P("conv.txt") + "\n"
        "240 shot " + P("conv.png") + "\n"
        "241 press left\n"
        "242 release left\n"
        "400 dump " + P("left.txt") + "\n"
        "401 quit\n";
    ASSERT_EQ(Play(first, "GLINTROW_LEVEL=1 GLINTROW_TUTORIALS=off"), 0) << ReadFile(tmp / "err.txt");
    auto before = Dump(tmp / "before.txt"), menu = Dump(tmp / "menu.txt"), conv = Dump(tmp / "conv.txt"),
         left = Dump(tmp / "left.txt");
    EXPECT_EQ(before["mode"], "GAME_MODE_INGAME");
    EXPECT_EQ(menu["dialogs"], "Dlg_IgMenu");
    EXPECT_EQ(menu["paused"], "1");
    EXPECT_EQ(conv["dialogs"], "Dlg_IgMenu,ConvDlg");
    EXPECT_EQ(conv["conversation"], "382");
    EXPECT_EQ(left["mode"], "GAME_MODE_MAINMENU");
    EXPECT_EQ(left["dialogs"], "Dlg_UserName");    // the first start's welcome
    EXPECT_EQ(left["conv_last_finished"], "0");    // the menu starts its talks afresh

    // The level comes back as it was left; a second way out needs no conversation.
    const std::string second =
        "95 key VK_RETURN down\n96 key VK_RETURN up\n"   // OK in the level-start box
        "100 dump " + P("resumed.txt") + "\n"
        "120 key VK_ESCAPE down\n"
        "121 key VK_ESCAPE up\n"
        "181 mouse 745 623\n"
        "182 press left\n"
        "183 release left\n"
        "184 dump " + P("again.txt") + "\n"
        "300 dump " + P("left2.txt") + "\n"
        "301 quit\n";
    ASSERT_EQ(Play(second, "GLINTROW_RESUME=1"), 0) << ReadFile(tmp / "err.txt");
    auto resumed = Dump(tmp / "resumed.txt"), again = Dump(tmp / "again.txt"), left2 = Dump(tmp / "left2.txt");
    EXPECT_EQ(resumed["mode"], "GAME_MODE_INGAME");
    EXPECT_EQ(resumed["level"], before["level"]);
    EXPECT_EQ(resumed["tiles_left"], before["tiles_left"]);
    EXPECT_EQ(resumed["score"], before["score"]);
    EXPECT_EQ(again["dialogs"], "Dlg_IgMenu");
    EXPECT_EQ(left2["mode"], "GAME_MODE_MAINMENU");
}

double Value(const std::string& list, int index)
{
    size_t pos = 0;
    for (int i = 0; i < index && pos != std::string::npos; ++i) pos = list.find(',', pos) + 1;
    return std::atof(list.c_str() + pos);
}

// On the 1680 x 1050 screen the options frame stands at (550, 165): the knobs' rows are centred at
// y 281, 337, 393 and 449, a knob at value v at x 598 + 400 v; the check boxes are centred at
// (752, 543) tutorials, (1018, 543) full screen, (752, 613) low resolution, (1018, 613) slow
// computer and (752, 683) video driver.
TEST_F(MenusRun, EveryOptionComesBackAfterARestart)
{
    auto drag = [](int frame, int x, int y, int dx) {
        return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
               std::to_string(frame + 1) + " press left\n" + std::to_string(frame + 2) + " mouse " +
               std::to_string(x + dx) + " " + std::to_string(y) + "\n" + std::to_string(frame + 3) + " release left\n";
    };
    auto click = [](int frame, int x, int y) {
        return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
               std::to_string(frame + 1) + " press left\n" + std::to_string(frame + 2) + " release left\n";
    };
    const std::string a = "95 key VK_RETURN down\n96 key VK_RETURN up\n"   // OK in the level-start box
                          "97 open options\n"
                          "100 shot " + P("options_1680.png") + "\n" +
                          drag(101, 658, 281, 100) +      // music 0.15 -> 0.4
                          drag(110, 678, 337, 200) +      // effects 0.2 -> 0.7
                          drag(120, 630, 393, 40) +       // ambience 0.08 -> 0.18
                          drag(130, 698, 449, 100) +      // scroll speed 0.25 -> 0.5
                          click(140, 752, 543) + click(150, 1018, 613) + click(160, 752, 683) +
                          click(170, 1018, 543) + click(180, 752, 613) +
                          "200 dump " + P("a0.txt") + "\n" +
                          "210 press left\n211 release left\n"
                          "260 open highscores\n"
                          "300 shot " + P("highscores_1680.png") + "\n"
                          "301 dump " + P("a1.txt") + "\n"
                          "302 quit\n";
    ASSERT_EQ(Play(a, "GLINTROW_LEVEL=1"), 0) << ReadFile(tmp / "err.txt");
    auto a0 = Dump(tmp / "a0.txt"), a1 = Dump(tmp / "a1.txt");
    EXPECT_EQ(a0["conversation"], "623");          // the view size is not changed in a level
    EXPECT_EQ(a1["dialogs"], "Dlg_HighScores");

    ASSERT_EQ(Play("60 dump " + P("b0.txt") + "\n61 quit\n", "GLINTROW_RESUME=1"), 0) << ReadFile(tmp / "err.txt");
    auto b0 = Dump(tmp / "b0.txt");
    EXPECT_NEAR(Value(b0["volumes"], 0), 0.7, 1e-3) << b0["volumes"];
    EXPECT_NEAR(Value(b0["volumes"], 1), 0.4, 1e-3) << b0["volumes"];
    EXPECT_NEAR(Value(b0["volumes"], 2), 0.18, 1e-3) << b0["volumes"];
    EXPECT_NEAR(std::atof(b0["scroll_speed"].c_str()), 0.5, 1e-3);
    EXPECT_EQ(b0["tutorials_off"], "1");
    EXPECT_EQ(b0["screen"], "1680x1050,1,0");      // a window now, the large view kept
    EXPECT_EQ(b0["slow_pc"], "1");
    EXPECT_EQ(b0["video_driver"], "1");

    // From the main menu the small view is taken, and kept for the next start.
    const std::string c = "30 open options\n" + click(60, 752, 613) +
                          "100 shot " + P("options_1024.png") + "\n"
                          "101 dump " + P("c0.txt") + "\n"
                          "110 open highscores\n"
                          "150 shot " + P("highscores_1024.png") + "\n"
                          "151 quit\n";
    ASSERT_EQ(Play(c, ""), 0) << ReadFile(tmp / "err.txt");
    EXPECT_EQ(Dump(tmp / "c0.txt")["screen"], "1024x768,1,1");
    ASSERT_EQ(Play("30 dump " + P("d0.txt") + "\n31 quit\n", ""), 0);
    EXPECT_EQ(Dump(tmp / "d0.txt")["screen"], "1024x768,1,1");
    for (const char* shot : { "options_1680.png", "highscores_1680.png", "options_1024.png", "highscores_1024.png" })
        EXPECT_TRUE(fs::exists(tmp / shot)) << shot;
}

TEST_F(MenusRun, AWonLevelLeavesItsLogAndItsBackup)
{
    const std::string script = "2400 dump " + P("won.txt") + "\n2401 quit\n";
    ASSERT_EQ(Play(script, "GLINTROW_LEVEL=1 GLINTROW_STYLE=relaxed GLINTROW_AUTOPLAY=1"), 0)
        << ReadFile(tmp / "err.txt");
    EXPECT_GE(std::atoi(Dump(tmp / "won.txt")["level"].c_str()), 2) << "level 1 won";
    const std::string log = ReadFile(tmp / "data" / "player0" / "level_001.log");
    EXPECT_EQ(log.rfind(std::string(134, '-') + "\r\nPlayer: ", 0), 0u) << log.substr(0, 200);
    EXPECT_NE(log.find("TIME played:"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(tmp / "data" / "player0_lvl_1" / "player0"));
    EXPECT_TRUE(fs::exists(tmp / "data" / "player0_lvl_1" / "config.txt"));
    EXPECT_TRUE(fs::exists(tmp / "data" / "player0_lvl_1" / "config.bin"));
}

} // namespace
