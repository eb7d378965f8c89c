// The real program, headless, on level 12: the interface shows its buttons, and a spell taken
// from its button with the mouse is cast on the board, paying its mana.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/plat_draw.h"
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

using e2e::Dump;

int Num(std::map<std::string, std::string>& kv, const char* key) { return std::atoi(kv[key].c_str()); }

class HudRun : public e2e::RunFixture {
protected:
    int Play(const std::string& script, const std::string& env)
    {
        return RunGame(script, (tmp / "data").string(), env, 600);
    }
};

// On the 1680 x 1050 screen the in-game menu's restart button lies at (745, 494); after the
// restart the spell panel stands at (1508, 580), the Bomb's button at +(16, 115) and the
// Fireball's at +(91, 6); the board's middle cell is under (775, 555).
TEST_F(HudRun, ASpellTakenFromItsButtonIsCastOnTheBoard)
{
    struct Case {
        const char* name;
        int button_x, button_y, cost;
    };
    const Case cases[] = {{"bomb", 1548, 720, 40}, {"fireball", 1623, 611, 60}};
    for (const Case& c : cases) {
        const fs::path d = tmp / (std::string(c.name) + ".txt");
        const fs::path shot_before = tmp / (std::string(c.name) + "_before.png");
        const fs::path shot_after = tmp / (std::string(c.name) + "_after.png");
        const std::string p = d.string();
        std::string script =
            "30 key VK_LCONTROL down\n31 key I down\n33 key I up\n34 key VK_LCONTROL up\n"   // developer mode
            "40 key VK_LSHIFT down\n41 key S down\n43 key S up\n44 key VK_LSHIFT up\n"       // six spells
            "50 key VK_ESCAPE down\n52 key VK_ESCAPE up\n"                                   // the in-game menu
            "125 mouse 745 494\n126 press left\n128 release left\n"                          // restart
            "270 key VK_RETURN down\n272 key VK_RETURN up\n"                                // the level-start box
            "300 key I down\n302 key I up\n";                                                // 150 mana
        script += "310 mouse " + std::to_string(c.button_x) + " " + std::to_string(c.button_y) + "\n";
        script += "320 dump " + p + ".before\n321 shot " + shot_before.string() + "\n";
        script += "330 press left\n332 release left\n340 dump " + p + ".held\n";
        script += "345 mouse 775 555\n370 press left\n372 release left\n";
        script += "600 dump " + p + ".after\n601 shot " + shot_after.string() + "\n602 quit\n";
        ASSERT_EQ(Play(script, "GLINTROW_LEVEL=12 GLINTROW_STYLE=timed GLINTROW_DESKTOP=1680x1050 GLINTROW_TUTORIALS=off"), 0) << c.name;

        auto before = Dump(p + ".before"), held = Dump(p + ".held"), after = Dump(p + ".after");
        EXPECT_EQ(before["spells_owned"], "1.0,2.0,3.0,4.0,5.0,6.0") << c.name;
        EXPECT_NE(before["hud_buttons"].find("12"), std::string::npos) << c.name << ": the bomb's button shows";
        EXPECT_FALSE(held["spells_held"].empty()) << c.name << ": taken from its button";
        EXPECT_EQ(Num(after, "mana"), Num(before, "mana") - c.cost) << c.name;
        EXPECT_EQ(after["spells_held"], "") << c.name;
        EXPECT_LE(Num(after, "tiles_left"), Num(before, "tiles_left")) << c.name;

        PlatPixmap a, b;
        ASSERT_TRUE(PlatDraw_LoadPixmap(shot_before.string(), a)) << c.name;
        ASSERT_TRUE(PlatDraw_LoadPixmap(shot_after.string(), b)) << c.name;
        int changed = 0;
        for (int y = 455; y < 655; y += 4)
            for (int x = 675; x < 875; x += 4) changed += a.Get(x, y) != b.Get(x, y) ? 1 : 0;
        EXPECT_GT(changed, 200) << c.name << ": the board under the blast changed";
    }
}

} // namespace
