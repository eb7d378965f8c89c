// Mahjong in the real program. Headless: a player whose running copy of the castle menu's folder
// has its first entry available opens the main menu's mini-game menu with left Ctrl + M, starts the
// entry, removes a few pairs, skips with Esc (the price comes back), and Esc saves and returns to the main
// menu. Under Xvfb: a pair clicked with xdotool in the real window leaves the table.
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

class MahjongRun : public e2e::RunFixture {
protected:
    // The first run names the player; the running copy of folder 103 is then put in place.
    void NewPlayerWithEntry()
    {
        ASSERT_EQ(RunGame(NAMED + "120 quit\n", (tmp / "data").string(), "", 300), 0) << ReadFile(tmp / "err.txt");
        ASSERT_TRUE(fs::exists(tmp / "data" / "player0"));
        WriteFile(tmp / "data" / "player0" / "temp_folder103.txt", MenuCopy());
        fs::copy(tmp / "data", tmp / "data_start", fs::copy_options::recursive);
    }
    int Play(const std::string& script)
    {
        fs::remove_all(tmp / "data");
        fs::copy(tmp / "data_start", tmp / "data", fs::copy_options::recursive);
        return RunGame(script, (tmp / "data").string(), "", 300);
    }
};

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

using e2e::Have;
using e2e::Spawn;
using e2e::Stop;
using e2e::WaitFor;

TEST_F(MahjongRun, APairClickedInTheRealWindowLeavesTheTable)
{
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    NewPlayerWithEntry();
    fs::remove_all(tmp / "data");
    fs::copy(tmp / "data_start", tmp / "data", fs::copy_options::recursive);
    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1680x1050", disp);
    std::string script = ToTheTable(tmp);
    for (int f = 202; f < 6000; ++f) script += std::to_string(f) + " dump " + (tmp / "d.txt").string() + "\n";
    script += "6000 quit\n";
    WriteFile(tmp / "script.txt", script);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const fs::path game_dir = fs::path(GLINTROW_GAME_BIN).parent_path();
    const pid_t game = Spawn("sh -c \"cd '" + game_dir.string() + "' && exec env DISPLAY=" + disp +
                             " GLINTROW_SEED=7 GLINTROW_DATA_DIR='" + (tmp / "data").string() + "' GLINTROW_SCRIPT='" +
                             (tmp / "script.txt").string() + "' '" GLINTROW_GAME_BIN "' >'" + (tmp / "out.txt").string() +
                             "' 2>'" + (tmp / "err.txt").string() + "'\"");
    const fs::path dump = tmp / "d.txt";
    const auto xdo = [&](const std::string& what) {
        return std::system(("DISPLAY=" + disp + " xdotool search --name 'Glintrow Frostdale' " + what +
                            " >/dev/null 2>&1").c_str()) == 0;
    };
    const bool shown = WaitFor(dump, 90, [](auto& kv) { return kv["mode"] == "GAME_MODE_MAHJONG"; });
    std::string before, after;
    bool clicked = false;
    if (shown) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        auto kv = Dump(dump);
        before = kv["mahjong_tiles"];
        const std::vector<int> p = Numbers(kv["mahjong_pairs"]);
        if (p.size() >= 4) {
            clicked = true;
            for (int tile = 0; tile < 2; ++tile) {
                clicked = xdo("mousemove --window %1 " + std::to_string(p[2 * tile]) + " " + std::to_string(p[2 * tile + 1])) && clicked;
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                clicked = xdo("click --window %1 1") && clicked;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            WaitFor(dump, 10, [&](auto& d) { return d["mahjong_tiles"] != before; });
            after = Dump(dump)["mahjong_tiles"];
        }
    }
    Stop(game);
    Stop(xvfb);
    ASSERT_TRUE(shown) << ReadFile(tmp / "err.txt");
    EXPECT_TRUE(clicked) << "xdotool found the game's window and a pair";
    EXPECT_EQ(before, "144");
    EXPECT_EQ(after, "142");
}

} // namespace
