// The mini-games in the real program. Headless: a player whose running copy of the castle menu's
// folder has its first entry available opens the main menu's mini-game menu with left Ctrl + M,
// starts the entry, removes a few pairs, skips with Esc (the price comes back), and Esc saves and
// returns to the main menu; a player with a sudoku available starts it, enters a value, asks a
// hint, quits with the price back and returns to the main menu. Under Xvfb: a pair clicked with
// xdotool in the real window leaves the table; a sudoku value entered and a jigsaw swap made there
// show.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

using e2e::Dump;
using e2e::ReadFile;
using e2e::WriteFile;

// The position of the menu's one available entry on the 1680 x 1050 screen of the headless desktop.
constexpr int ENTRY_X = 801, ENTRY_Y = 556;
constexpr int ENTRY_PRICE = 50;

const std::string NAMED = "60 text Ann\n65 key VK_RETURN down\n66 key VK_RETURN up\n";

std::string Click(int frame, int x, int y)
{
    return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 2) + " press left\n" + std::to_string(frame + 4) + " release left\n";
}

// The castle menu's folder as the player's running copy keeps it: entry 1 bought, entry 10 not.
std::string MenuCopy()
{
    return "game_mode=83886080; slot_x=90; slot_y=560; slot_dx=1500; slot_dy=96; slot_type=24;\n"
           "obj_start\nid=1; img=inventory/minigames/mahjong1.png; img_dx=72; img_dy=72; use=800; result_object=1; "
           "result_use=48; bonus_points=5; price=50; number_of_uses=-999; initial_state=0;\nobj_end\n"
           "obj_start\nid=10; img=inventory/minigames/mahjong2.png; img_dx=72; img_dy=72; use=800; result_object=2; "
           "result_use=56; bonus_points=5; price=75; number_of_uses=-999; initial_state=4;\nobj_end\n";
}

// Left Ctrl + M, debug mode on (its G gives gold in the menu), G, the entry: mahjong by frame 200.
std::string ToTheTable(const fs::path& tmp)
{
    return NAMED + "100 key VK_LCONTROL down\n101 key M down\n103 key M up\n104 key VK_LCONTROL up\n" +
           "110 key VK_LCONTROL down\n111 key I down\n113 key I up\n114 key VK_LCONTROL up\n" +
           "130 key G down\n131 key G up\n" + "140 dump " + (tmp / "menu.txt").string() + "\n" +
           "141 shot " + (tmp / "menu.png").string() + "\n" + Click(150, ENTRY_X, ENTRY_Y) +
           "200 dump " + (tmp / "table.txt").string() + "\n201 shot " + (tmp / "table.png").string() + "\n";
}

std::vector<int> Numbers(const std::string& text)
{
    std::vector<int> v;
    std::string t = text;
    for (char& c : t)
        if (c == ',' || c == ';') c = ' ';
    std::istringstream in(t);
    for (int n; in >> n;) v.push_back(n);
    return v;
}

// The puzzle menu's folder as the running copy keeps it: the first jigsaw and the first sudoku
// available.
std::string PuzzleCopy()
{
    return "game_mode=67108864; slot_x=90; slot_y=700; slot_dx=1500; slot_dy=96; slot_type=24;\n"
           "obj_start\nid=100; img=inventory/minigames/jigsaw1.png; img_dx=72; img_dy=72; use=802; result_object=1; "
           "bonus_points=0; price=30; number_of_uses=-999; initial_state=0;\nobj_end\n"
           "obj_start\nid=104; img=inventory/minigames/sudoku1.png; img_dx=72; img_dy=72; use=801; result_object=0; "
           "bonus_points=150; price=50; number_of_uses=-999; initial_state=0;\nobj_end\n";
}
constexpr int SUDOKU_PRICE = 50;
// The two entries on the 1680 x 1050 screen: run from another folder (the icons read from the
// disk beside the program are not found, so the entries are the smaller stand-in picture), and
// run from the program's folder (the icons shown).
constexpr int JIGSAW_X = 802, SUDOKU_X = 871, PUZZLE_Y = 726;
constexpr int JIGSAW_X_BESIDE = 765, SUDOKU_X_BESIDE = 840, PUZZLE_Y_BESIDE = 695;
// The sudoku's grid: nine cells of 64 pixels in the middle of the screen; a click in the top left
// corner of an open cell enters the first value its candidate pad offers.
constexpr int GRID_X = 1680 / 2 - 9 * 64 / 2, GRID_Y = 1050 / 2 - 9 * 64 / 2;
constexpr int HINT_X = 1580, HINT_Y = 917;
// The first jigsaw: two columns of four slices in the play area at (299, 66), 174 x 116 each.
constexpr int JSP_X = 299, JSP_Y = 66, JSP_W = 174, JSP_H = 116;

// Left Ctrl + M, debug mode on and G (gold for the price), then a click on the entry at (x, y):
// the game runs by frame 460.
std::string ToThePuzzle(int x, int y)
{
    return NAMED + "100 key VK_LCONTROL down\n101 key M down\n103 key M up\n104 key VK_LCONTROL up\n" +
           "110 key VK_LCONTROL down\n111 key I down\n113 key I up\n114 key VK_LCONTROL up\n" +
           "130 key G down\n131 key G up\n" + Click(400, x, y);
}

class MiniGameRun : public e2e::RunFixture {
protected:
    // The first run names the player; the running copy of the menu folder is then put in place.
    void NewPlayerWith(const std::string& folder_file, const std::string& copy)
    {
        ASSERT_EQ(RunGame(NAMED + "120 quit\n", (tmp / "data").string(), "", 300), 0) << ReadFile(tmp / "err.txt");
        ASSERT_TRUE(fs::exists(tmp / "data" / "player0"));
        WriteFile(tmp / "data" / "player0" / folder_file, copy);
        fs::copy(tmp / "data", tmp / "data_start", fs::copy_options::recursive);
    }
    void NewPlayerWithEntry() { NewPlayerWith("temp_folder103.txt", MenuCopy()); }
    int Play(const std::string& script)
    {
        fs::remove_all(tmp / "data");
        fs::copy(tmp / "data_start", tmp / "data", fs::copy_options::recursive);
        return RunGame(script, (tmp / "data").string(), "", 300);
    }
};
class MahjongRun : public MiniGameRun {};
class PuzzleRun : public MiniGameRun {};

TEST_F(MahjongRun, AnEntryIsPlayedSkippedWithItsPriceBackAndTheMenuLeftToTheMainMenu)
{
    NewPlayerWithEntry();
    // the deal is seeded: a first run reads the free pairs the table offers at frame 200
    ASSERT_EQ(Play(ToTheTable(tmp) + "210 quit\n"), 0) << ReadFile(tmp / "err.txt");
    auto menu = Dump(tmp / "menu.txt"), table = Dump(tmp / "table.txt");
    EXPECT_EQ(menu["mode"], "GAME_MODE_WINM_MINIGAMES_MENU");
    ASSERT_EQ(table["mode"], "GAME_MODE_MAHJONG") << "the entry was not started";
    EXPECT_EQ(table["mahjong_tiles"], "144");
    const int money = std::stoi(menu["money"]);
    EXPECT_EQ(std::stoi(table["money"]), money - ENTRY_PRICE);
    const std::vector<int> pairs = Numbers(table["mahjong_pairs"]);
    ASSERT_GE(pairs.size(), 12u) << table["mahjong_pairs"];

    // the same run again, now removing three of those pairs, then Esc (skip), then Esc in the menu
    std::string script = ToTheTable(tmp);
    int f = 210;
    for (size_t i = 0; i < 12; i += 2, f += 10) script += Click(f, pairs[i], pairs[i + 1]);
    script += std::to_string(f + 80) + " dump " + (tmp / "pairs.txt").string() + "\n" +
              std::to_string(f + 81) + " shot " + (tmp / "pairs.png").string() + "\n" +
              std::to_string(f + 90) + " key VK_ESCAPE down\n" + std::to_string(f + 91) + " key VK_ESCAPE up\n" +
              std::to_string(f + 120) + " dump " + (tmp / "skipped.txt").string() + "\n" +
              std::to_string(f + 130) + " key VK_ESCAPE down\n" + std::to_string(f + 131) + " key VK_ESCAPE up\n" +
              std::to_string(f + 160) + " dump " + (tmp / "main.txt").string() + "\n" + std::to_string(f + 161) +
              " quit\n";
    ASSERT_EQ(Play(script), 0) << ReadFile(tmp / "err.txt");
    auto after = Dump(tmp / "pairs.txt"), skipped = Dump(tmp / "skipped.txt"), main = Dump(tmp / "main.txt");
    EXPECT_EQ(after["mode"], "GAME_MODE_MAHJONG");
    EXPECT_EQ(after["mahjong_tiles"], "138");
    EXPECT_EQ(after["minigame_won"], "0");
    EXPECT_EQ(skipped["mode"], "GAME_MODE_WINM_MINIGAMES_MENU");
    EXPECT_EQ(std::stoi(skipped["money"]), money);      // the price came back once
    EXPECT_EQ(main["mode"], "GAME_MODE_MAINMENU");
    EXPECT_TRUE(fs::exists(tmp / "data" / "player0" / "temp_folder103.txt"));
}

TEST_F(PuzzleRun, ASudokuEntryIsPlayedHintedAndQuitWithItsPriceBackToTheMainMenu)
{
    NewPlayerWith("temp_folder105.txt", PuzzleCopy());
    const std::string d = tmp.string() + "/";
    std::string script = ToThePuzzle(SUDOKU_X, PUZZLE_Y) + "399 dump " + d + "menu.txt\n" +
                         "460 dump " + d + "grid.txt\n461 shot " + d + "grid.png\n";
    // the seeded deal leaves the top left cell open: a click in its corner enters a value
    script += Click(470, GRID_X + 4, GRID_Y + 4) + "570 dump " + d + "entered.txt\n" + Click(580, HINT_X, HINT_Y) + "600 dump " + d + "hint.txt\n" +
              "601 shot " + d + "hint.png\n610 key VK_ESCAPE down\n611 key VK_ESCAPE up\n640 dump " + d +
              "quit.txt\n650 key VK_ESCAPE down\n651 key VK_ESCAPE up\n680 dump " + d + "main.txt\n681 quit\n";
    ASSERT_EQ(Play(script), 0) << ReadFile(tmp / "err.txt");
    auto menu = Dump(tmp / "menu.txt"), grid = Dump(tmp / "grid.txt"), entered = Dump(tmp / "entered.txt");
    auto hint = Dump(tmp / "hint.txt"), quit = Dump(tmp / "quit.txt"), main = Dump(tmp / "main.txt");
    EXPECT_EQ(menu["mode"], "GAME_MODE_WINM_MINIGAMES_MENU");
    ASSERT_EQ(grid["mode"], "GAME_MODE_SUDOKU") << "the entry was not started";
    const int money = std::stoi(menu["money"]);
    EXPECT_EQ(std::stoi(grid["money"]), money - SUDOKU_PRICE);
    EXPECT_EQ(grid["sudoku_open"], "27") << "six clues in each box";
    EXPECT_EQ(entered["sudoku_open"], "26") << "one value entered through the pad";
    EXPECT_EQ(hint["mode"], "GAME_MODE_SUDOKU");
    EXPECT_EQ(hint["sudoku_open"], "26") << "a hint shows a value, it does not enter it";
    EXPECT_EQ(hint["money"], grid["money"]) << "the hint is paid from the bonus, not the purse";
    EXPECT_EQ(quit["mode"], "GAME_MODE_WINM_MINIGAMES_MENU");
    EXPECT_EQ(std::stoi(quit["money"]), money) << "quitting gives the price back once";
    EXPECT_EQ(quit["minigame_won"], "0");
    EXPECT_EQ(main["mode"], "GAME_MODE_MAINMENU");
}

using e2e::Have;
using e2e::Spawn;
using e2e::Stop;
using e2e::WaitFor;

// A game in a real window under Xvfb, run from the program's folder on a script that dumps the
// state every frame from frame `from`, once it has reached its game; `act` gets the xdotool runner and the dump.
template <class Act>
void RealWindow(const fs::path& tmp, std::string script, int from, Act act)
{
    for (int f = from; f < 6000; ++f) script += std::to_string(f) + " dump " + (tmp / "d.txt").string() + "\n";
    script += "6000 quit\n";
    WriteFile(tmp / "script.txt", script);
    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1680x1050", disp);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const fs::path game_dir = fs::path(GLINTROW_GAME_BIN).parent_path();
    const pid_t game = Spawn("sh -c \"cd '" + game_dir.string() + "' && exec env DISPLAY=" + disp +
                             " GLINTROW_SEED=7 GLINTROW_DATA_DIR='" + (tmp / "data").string() + "' GLINTROW_SCRIPT='" +
                             (tmp / "script.txt").string() + "' '" GLINTROW_GAME_BIN "' >'" + (tmp / "out.txt").string() +
                             "' 2>'" + (tmp / "err.txt").string() + "'\"");
    const auto xdo = [&](const std::string& what) {
        return std::system(("DISPLAY=" + disp + " xdotool search --name 'Glintrow Frostdale' " + what +
                            " >/dev/null 2>&1").c_str()) == 0;
    };
    // one click at (x, y) of the window, with the pointer there a moment first
    const auto click = [&](int x, int y) {
        bool ok = xdo("mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ok = xdo("click --window %1 1") && ok;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return ok;
    };
    act(click, tmp / "d.txt");
    Stop(game);
    Stop(xvfb);
}

TEST_F(MahjongRun, APairClickedInTheRealWindowLeavesTheTable)
{
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    NewPlayerWithEntry();
    fs::remove_all(tmp / "data");
    fs::copy(tmp / "data_start", tmp / "data", fs::copy_options::recursive);
    bool shown = false, clicked = false;
    std::string before, after;
    RealWindow(tmp, ToTheTable(tmp), 202, [&](auto click, const fs::path& dump) {
        shown = WaitFor(dump, 90, [](auto& kv) { return kv["mode"] == "GAME_MODE_MAHJONG"; });
        if (!shown) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        auto kv = Dump(dump);
        before = kv["mahjong_tiles"];
        const std::vector<int> p = Numbers(kv["mahjong_pairs"]);
        if (p.size() < 4) return;
        clicked = click(p[0], p[1]);
        clicked = click(p[2], p[3]) && clicked;
        WaitFor(dump, 10, [&](auto& d) { return d["mahjong_tiles"] != before; });
        after = Dump(dump)["mahjong_tiles"];
    });
    ASSERT_TRUE(shown) << ReadFile(tmp / "err.txt");
    EXPECT_TRUE(clicked) << "xdotool found the game's window and a pair";
    EXPECT_EQ(before, "144");
    EXPECT_EQ(after, "142");
}

TEST_F(PuzzleRun, ASudokuValueEnteredInTheRealWindowShows)
{
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    NewPlayerWith("temp_folder105.txt", PuzzleCopy());
    bool shown = false, clicked = true;
    std::string before, after;
    RealWindow(tmp, ToThePuzzle(SUDOKU_X_BESIDE, PUZZLE_Y_BESIDE), 462, [&](auto click, const fs::path& dump) {
        shown = WaitFor(dump, 90, [](auto& kv) { return kv["mode"] == "GAME_MODE_SUDOKU"; });
        if (!shown) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        before = Dump(dump)["sudoku_open"];
        // the corners of the first row's cells in turn: the clues take no value, an open cell does
        for (int c = 0; c < 9 && clicked; ++c) {
            clicked = click(GRID_X + 64 * c + 4, GRID_Y + 4);
            if (WaitFor(dump, 2, [&](auto& d) { return d["sudoku_open"] != before; })) break;
        }
        after = Dump(dump)["sudoku_open"];
    });
    ASSERT_TRUE(shown) << ReadFile(tmp / "err.txt");
    EXPECT_TRUE(clicked) << "xdotool found the game's window";
    EXPECT_EQ(before, "27");
    EXPECT_EQ(after, "26");
}

TEST_F(PuzzleRun, AJigsawSwapMadeInTheRealWindowShows)
{
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    NewPlayerWith("temp_folder105.txt", PuzzleCopy());
    bool shown = false, clicked = false;
    std::vector<int> before, after;
    RealWindow(tmp, ToThePuzzle(JIGSAW_X_BESIDE, PUZZLE_Y_BESIDE), 462, [&](auto click, const fs::path& dump) {
        shown = WaitFor(dump, 90, [](auto& kv) { return kv["mode"] == "GAME_MODE_JIGSAW"; });
        if (!shown) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        const std::string cells = Dump(dump)["jigsaw_cells"];
        before = Numbers(cells);
        // the slice on the top left cell, then the one on the top right cell: they change places
        clicked = click(JSP_X + JSP_W / 2, JSP_Y + JSP_H / 2);
        clicked = click(JSP_X + JSP_W + JSP_W / 2, JSP_Y + JSP_H / 2) && clicked;
        WaitFor(dump, 10, [&](auto& d) { return d["jigsaw_cells"] != cells; });
        after = Numbers(Dump(dump)["jigsaw_cells"]);
    });
    ASSERT_TRUE(shown) << ReadFile(tmp / "err.txt");
    EXPECT_TRUE(clicked) << "xdotool found the game's window";
    ASSERT_EQ(before.size(), 24u) << "eight slices as column, row, turn";
    ASSERT_EQ(after.size(), before.size());
    int moved = 0;
    for (size_t i = 0; i < before.size(); i += 3) {
        const bool was_00 = before[i] == 0 && before[i + 1] == 0, was_10 = before[i] == 1 && before[i + 1] == 0;
        if (!was_00 && !was_10) {
            EXPECT_EQ(after[i], before[i]);
            EXPECT_EQ(after[i + 1], before[i + 1]);
            continue;
        }
        ++moved;
        EXPECT_EQ(after[i], was_00 ? 1 : 0) << "the two slices swapped cells";
        EXPECT_EQ(after[i + 1], 0);
        EXPECT_EQ(after[i + 2], before[i + 2]) << "each keeps its turn";
    }
    EXPECT_EQ(moved, 2);
}

} // namespace
