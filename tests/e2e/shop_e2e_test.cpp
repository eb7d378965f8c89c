// The real program and its shop: opened from the level screen's Shop button, gold added with the
// developer key G, the first gem chest and the second hammer bought with the mouse, the bigger
// chest back on the board and still bought after a restart; a spell bought in a new game's level
// once the story has offered the spells; and a ware bought by a click of xdotool in a real window
// under Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "platform/plat_draw.h"
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

using e2e::Dump;

// On the 1680 x 1050 screen the level screen's Shop button lies at (1598, 820). The wares of a row
// stand 155 pixels apart, centred in their row: with four wares in the hammers and chests row
// (the second hammer, the first chest, two locked chests) the first chest is at (434, 395); with
// three, once the chest is bought, the second hammer is at (357, 395).
constexpr const char* DEVELOPER = "30 key VK_LCONTROL down\n31 key I down\n33 key I up\n34 key VK_LCONTROL up\n";
constexpr const char* START = "200 key VK_RETURN down\n202 key VK_RETURN up\n";      // the level-start box
constexpr const char* OPEN_SHOP = "240 mouse 1598 820\n250 press left\n252 release left\n";
constexpr const char* WELCOME_READ = "290 press left\n292 release left\n320 press left\n322 release left\n";

std::string Click(int frame, int x, int y)
{
    return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 2) + " press left\n" + std::to_string(frame + 4) + " release left\n";
}

std::string Key(int frame, const char* key)
{
    return std::to_string(frame) + " key " + key + " down\n" + std::to_string(frame + 2) + " key " + key + " up\n";
}

// The state of a ware in a dumped folder list ("100:10/8192,20/0;101:..."); -1 when absent.
int WareState(const std::string& folders, int folder, int id)
{
    std::istringstream in(folders);
    std::string entry;
    while (std::getline(in, entry, ';')) {
        if (entry.rfind(std::to_string(folder) + ":", 0) != 0) continue;
        std::istringstream wares(entry.substr(entry.find(':') + 1));
        std::string ware;
        while (std::getline(wares, ware, ','))
            if (ware.rfind(std::to_string(id) + "/", 0) == 0) return std::atoi(ware.c_str() + ware.find('/') + 1);
    }
    return -1;
}

class ShopRun : public e2e::RunFixture {
protected:
    int Play(const std::string& script, const std::string& env)
    {
        return RunGame(script, (tmp / "data").string(), env + " GLINTROW_DESKTOP=1680x1050", 300);
    }
    std::string D(const char* name) const { return (tmp / name).string(); }
};

TEST_F(ShopRun, TheFirstChestAndTheSecondHammerAreBoughtAndKept)
{
    std::string script = std::string(DEVELOPER) + START + OPEN_SHOP + WELCOME_READ;
    script += Key(340, "G") + "350 dump " + D("open.txt") + "\n351 shot " + D("shop.png") + "\n";
    script += Click(400, 434, 395) + "420 dump " + D("chest.txt") + "\n";
    script += "480 press left\n482 release left\n";                 // the chest's words read
    script += Key(440, "G") + Click(600, 357, 395) + "640 dump " + D("hammer.txt") + "\n";
    script += "650 press left\n652 release left\n670 press left\n672 release left\n";   // the hammer's words
    script += Key(700, "VK_ESCAPE") + "760 dump " + D("board.txt") + "\n761 shot " + D("board.png") + "\n800 quit\n";
    ASSERT_EQ(Play(script, "GLINTROW_LEVEL=5"), 0) << e2e::ReadFile(tmp / "err.txt");

    auto open = Dump(D("open.txt")), chest = Dump(D("chest.txt")), hammer = Dump(D("hammer.txt"));
    auto board = Dump(D("board.txt"));
    EXPECT_EQ(open["mode"], "GAME_MODE_SHOP");
    EXPECT_EQ(open["money"], "1000");
    EXPECT_EQ(open["chest"], "0");
    EXPECT_EQ(WareState(open["folders"], 102, 100), 0) << open["folders"] << ": the first chest on offer";

    EXPECT_EQ(chest["chest"], "1");
    EXPECT_EQ(chest["money"], "0");
    EXPECT_NE(WareState(chest["folders"], 102, 100) & 8, 0) << chest["folders"] << ": bought";
    EXPECT_EQ(WareState(chest["folders"], 102, 200) & (4 | 0x2000), 0) << "the second chest is offered";

    EXPECT_EQ(hammer["money"], "900");
    EXPECT_EQ(hammer["hammer_state"], "1");
    EXPECT_EQ(WareState(hammer["folders"], 100, 20) & (4 | 0x2000), 0) << hammer["folders"] << ": the refill offered";

    EXPECT_EQ(board["mode"], "GAME_MODE_INGAME");
    EXPECT_EQ(board["chest"], "1");

    // the running copy of the folder keeps the chest bought
    const std::string copy = e2e::ReadFile(tmp / "data" / "player0" / "temp_folder102.txt");
    const size_t block = copy.find("id=100;");
    ASSERT_NE(block, std::string::npos);
    const size_t st = copy.find("initial_state=", block);
    ASSERT_NE(st, std::string::npos);
    EXPECT_NE(std::atoi(copy.c_str() + st + 14) & 8, 0) << copy.substr(block, 300);

    // what the shot shows: the banner's gold rim at the top, a ware's slot in the row
    PlatPixmap shot;
    ASSERT_TRUE(PlatDraw_LoadPixmap(D("shop.png"), shot));
    int gold = 0, blue = 0;
    for (int x = 600; x < 1080; x += 4) {
        bool rim = false;
        for (int y = 78; y < 92; ++y) {
            const uint32_t c = shot.Get(x, y);
            rim = rim || (e2e::Red(c) > 180 && e2e::Blue(c) < 120);
        }
        gold += rim ? 1 : 0;
        const uint32_t body = shot.Get(x, 30);
        blue += e2e::Blue(body) > e2e::Red(body) + 40 ? 1 : 0;
    }
    EXPECT_GT(gold, 60) << "the title banner's gold rim under the title";
    EXPECT_GT(blue, 60) << "the title banner's blue body";

    // a new start resumes the match: the chest is still the bigger one
    ASSERT_EQ(Play("100 dump " + D("resumed.txt") + "\n101 quit\n", "GLINTROW_RESUME=1"), 0);
    EXPECT_EQ(Dump(D("resumed.txt"))["chest"], "1");
}

// The auto-player plays a new game from level 1; after the third level the story offers the six
// first spells. In level 3 the developer keys open the shop (H held, S), G adds gold and the
// first level of Chroma Frenzy (the fourth ware of the spells row, at (590, 226)) is bought: back
// on the board its button shows, and the shop then offers its second level and the first mana
// bottle. With the seed of the runs the third level plays from frame 4500 to 5950.
TEST_F(ShopRun, ASpellBoughtInALevelsShopShowsItsButtonAndOpensItsNextLevel)
{
    std::string script = "4700 key VK_LCONTROL down\n4701 key I down\n4703 key I up\n4704 key VK_LCONTROL up\n";
    const auto shop_key = [](int f) {
        return std::to_string(f) + " key H down\n" + Key(f + 2, "S") + std::to_string(f + 6) + " key H up\n";
    };
    script += "4750 dump " + D("level.txt") + "\n" + shop_key(4800) + Key(4850, "G");
    script += "4870 press left\n4872 release left\n4900 press left\n4902 release left\n";   // the welcome
    script += Click(5050, 590, 226) + "5100 press left\n5102 release left\n";              // its words
    script += "5130 dump " + D("bought.txt") + "\n" + Key(5150, "VK_ESCAPE");
    script += "5200 dump " + D("board.txt") + "\n" + shop_key(5250) + "5300 dump " + D("again.txt") + "\n5320 quit\n";
    ASSERT_EQ(Play(script, "GLINTROW_LEVEL=1 GLINTROW_STYLE=relaxed GLINTROW_AUTOPLAY=1"), 0)
        << e2e::ReadFile(tmp / "err.txt");

    auto level = Dump(D("level.txt")), bought = Dump(D("bought.txt")), board = Dump(D("board.txt"));
    auto again = Dump(D("again.txt"));
    ASSERT_EQ(level["mode"], "GAME_MODE_INGAME");
    ASSERT_EQ(level["level"], "3");
    EXPECT_EQ(bought["mode"], "GAME_MODE_SHOP");
    EXPECT_EQ(bought["spells_owned"], "2.0");
    EXPECT_EQ(board["mode"], "GAME_MODE_INGAME");
    EXPECT_NE(("," + board["hud_buttons"] + ",").find(",9,"), std::string::npos)
        << board["hud_buttons"] << ": the Chroma Frenzy button (7 + 2)";
    EXPECT_EQ(again["mode"], "GAME_MODE_SHOP");
    EXPECT_NE(WareState(again["folders"], 101, 90) & 8, 0) << again["folders"] << ": the first level bought";
    EXPECT_EQ(WareState(again["folders"], 101, 100) & (4 | 0x2000), 0) << "the second level offered";
    EXPECT_EQ(WareState(again["folders"], 100, 10) & (4 | 0x2000), 0) << "the first mana bottle offered";
}

// ---- a real window ------------------------------------------------------------------------------

using e2e::Have;
using e2e::Spawn;
using e2e::Stop;
using e2e::WaitFor;

TEST(ShopWindow, AClickInTheRealWindowBuysAWare)
{
    if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    const fs::path tmp = fs::temp_directory_path() / ("glintrow_shop_xvfb_" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1680x1050", disp);

    // the shop opened and its welcome read by the script, then the state dumped every frame
    std::string script = std::string(DEVELOPER) + START + OPEN_SHOP + WELCOME_READ + Key(340, "G");
    for (int f = 360; f < 6000; ++f) script += std::to_string(f) + " dump " + (tmp / "d.txt").string() + "\n";
    script += "6000 quit\n";
    e2e::WriteFile(tmp / "script.txt", script);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const pid_t game = Spawn("env DISPLAY=" + disp + " GLINTROW_LEVEL=5 GLINTROW_SEED=7 GLINTROW_DESKTOP=1680x1050 "
                             "GLINTROW_DATA_DIR='" + (tmp / "data").string() + "' GLINTROW_SCRIPT='" +
                             (tmp / "script.txt").string() + "' '" GLINTROW_GAME_BIN "' >'" +
                             (tmp / "out.txt").string() + "' 2>'" + (tmp / "err.txt").string() + "'");
    const fs::path dump = tmp / "d.txt";
    const bool open = WaitFor(dump, 90, [](auto& kv) { return kv["mode"] == "GAME_MODE_SHOP" && kv["money"] == "1000"; });
    bool clicked = false, bought = false;
    if (open) {
        // the wares have slid into their rows; the window may sit anywhere, so the click is
        // relative to it: the first chest
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        const std::string click = "DISPLAY=" + disp + " xdotool search --name 'Glintrow Frostdale' "
                                  "mousemove --window %1 434 395 sleep 0.3 click 1 >/dev/null 2>&1";
        clicked = std::system(click.c_str()) == 0;
        bought = WaitFor(dump, 20, [](auto& kv) { return kv["chest"] == "1" && kv["money"] == "0"; });
    }
    Stop(game);
    Stop(xvfb);
    EXPECT_TRUE(open) << e2e::ReadFile(tmp / "err.txt");
    EXPECT_TRUE(clicked) << "xdotool found the game's window";
    EXPECT_TRUE(bought);
    if (!::testing::Test::HasFailure()) fs::remove_all(tmp);
}

} // namespace
