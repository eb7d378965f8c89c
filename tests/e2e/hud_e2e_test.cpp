// The real program, headless, on level 12: the interface shows its buttons, and a spell taken
// from its button with the mouse is cast on the board, paying its mana.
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

int Num(std::map<std::string, std::string>& kv, const char* key) { return std::atoi(kv[key].c_str()); }
int Light(uint32_t argb) { return (int)((argb >> 16) & 0xFF) + (int)((argb >> 8) & 0xFF) + (int)(argb & 0xFF); }

class HudRun : public e2e::RunFixture {
protected:
    int Play(const std::string& script, const std::string& env)
    {
        return RunGame(script, (tmp / "data").string(), env, 600);
    }
};

// On the 1680 x 1050 screen the in-game menu's restart button lies at (745, 494); after the
// restart the spell panel stands at (1508, 580): the Fireball's button at (1623, 611), Chain
// Lightning's at (1548, 665), the Bomb's at (1548, 720); the board's middle cell is under
// (775, 555). Each spell is hovered (its tooltip shot), taken, held over the board (its preview
// shot) and cast (a shot of the blast a moment later); the shots stay in the build's game/shots.
TEST_F(HudRun, ASpellTakenFromItsButtonIsCastOnTheBoard)
{
    struct Case {
        const char* name;
        int button_x, button_y, cost;
    };
    const Case cases[] = {{"bomb", 1548, 720, 40}, {"fireball", 1623, 611, 60}, {"lightning", 1548, 665, 50}};
    const fs::path keep = fs::path(GLINTROW_GAME_BIN).parent_path() / "shots";
    fs::create_directories(keep);
    for (const Case& c : cases) {
        const auto shot = [&](const char* what) { return tmp / (std::string(c.name) + "_" + what + ".png"); };
        const std::string p = (tmp / (std::string(c.name) + ".txt")).string();
        std::string script =
            "30 key VK_LCONTROL down\n31 key I down\n33 key I up\n34 key VK_LCONTROL up\n"   // developer mode
            "40 key VK_LSHIFT down\n41 key S down\n43 key S up\n44 key VK_LSHIFT up\n"       // six spells
            "50 key VK_ESCAPE down\n52 key VK_ESCAPE up\n"                                   // the in-game menu
            "125 mouse 745 494\n126 press left\n128 release left\n"                          // restart
            "270 key VK_RETURN down\n272 key VK_RETURN up\n"                                // the level-start box
            "300 key I down\n302 key I up\n";                                                // 150 mana
        script += "310 mouse " + std::to_string(c.button_x) + " " + std::to_string(c.button_y) + "\n";
        script += "350 dump " + p + ".before\n351 shot " + shot("tooltip").string() + "\n";
        script += "360 press left\n362 release left\n370 dump " + p + ".held\n";
        script += "375 mouse 775 555\n395 shot " + shot("preview").string() + "\n400 press left\n402 release left\n";
        script += "425 shot " + shot("blast").string() + "\n";
        script += "600 dump " + p + ".after\n601 shot " + shot("after").string() + "\n602 quit\n";
        ASSERT_EQ(Play(script, "GLINTROW_LEVEL=12 GLINTROW_STYLE=timed GLINTROW_DESKTOP=1680x1050 GLINTROW_TUTORIALS=off"), 0) << c.name;

        auto before = Dump(p + ".before"), held = Dump(p + ".held"), after = Dump(p + ".after");
        EXPECT_EQ(before["spells_owned"], "1.0,2.0,3.0,4.0,5.0,6.0") << c.name;
        EXPECT_NE(before["hud_buttons"].find("12"), std::string::npos) << c.name << ": the bomb's button shows";
        EXPECT_FALSE(held["spells_held"].empty()) << c.name << ": taken from its button";
        EXPECT_EQ(Num(after, "mana"), Num(before, "mana") - c.cost) << c.name;
        EXPECT_EQ(after["spells_held"], "") << c.name;
        EXPECT_LE(Num(after, "tiles_left"), Num(before, "tiles_left")) << c.name;

        PlatPixmap tip, preview, blast;
        ASSERT_TRUE(PlatDraw_LoadPixmap(shot("tooltip").string(), tip)) << c.name;
        ASSERT_TRUE(PlatDraw_LoadPixmap(shot("preview").string(), preview)) << c.name;
        ASSERT_TRUE(PlatDraw_LoadPixmap(shot("blast").string(), blast)) << c.name;
        // the tooltip: a dark box left of the hovered button, gone once the pointer is on the board
        int darker = 0;
        for (int y = c.button_y - 110; y < c.button_y - 30; y += 2)
            for (int x = 1300; x < 1480; x += 2) darker += Light(tip.Get(x, y)) + 150 < Light(preview.Get(x, y));
        EXPECT_GT(darker, 400) << c.name << ": the tooltip's box";
        int changed = 0;
        for (int y = 455; y < 655; y += 4)
            for (int x = 675; x < 875; x += 4) changed += tip.Get(x, y) != blast.Get(x, y) ? 1 : 0;
        EXPECT_GT(changed, 200) << c.name << ": the board under the blast changed";
        for (const char* what : {"tooltip", "preview", "blast", "after"}) {
            std::error_code ec;
            fs::copy_file(shot(what), keep / ("hud_" + std::string(c.name) + "_" + what + ".png"),
                          fs::copy_options::overwrite_existing, ec);
        }
    }
}

// Level 12 at the three screen sizes the layout knows, in each style: the interface shows its
// menu, hammer and options buttons, and its right-hand column is a drawn panel, not the board's
// background. The shots stay in the build's game/shots folder for a look.
TEST_F(HudRun, TheHudShowsAtEverySizeAndStyle)
{
    const fs::path keep = fs::path(GLINTROW_GAME_BIN).parent_path() / "shots";
    fs::create_directories(keep);
    for (const char* size : {"1024x768", "1280x800", "1680x1050"})
        for (const char* style : {"timed", "moves", "relaxed"}) {
            const std::string name = std::string("hud_") + size + "_" + style;
            const fs::path shot = tmp / (name + ".png"), dump = tmp / (name + ".txt");
            const std::string script = "150 key VK_RETURN down\n152 key VK_RETURN up\n260 shot " + shot.string() +
                                       "\n261 dump " + dump.string() + "\n262 quit\n";
            fs::remove_all(tmp / "data");
            ASSERT_EQ(Play(script, std::string("GLINTROW_LEVEL=12 GLINTROW_TUTORIALS=off GLINTROW_STYLE=") + style +
                                       " GLINTROW_DESKTOP=" + size),
                      0) << name << e2e::ReadFile(tmp / "err.txt");
            auto kv = Dump(dump);
            EXPECT_EQ(kv["screen"].rfind(size, 0), 0u) << name << ": " << kv["screen"];
            for (const char* id : {"0", "1", "2"})
                EXPECT_TRUE(("," + kv["hud_buttons"] + ",").find(std::string(",") + id + ",") != std::string::npos)
                    << name << ": button " << id << " in " << kv["hud_buttons"];
            PlatPixmap pm;
            ASSERT_TRUE(PlatDraw_LoadPixmap(shot.string(), pm)) << name;
            // the column right of the board holds the panels: many different tones
            std::map<int, int> tones;
            for (int y = 0; y < pm.h; y += 5)
                for (int x = pm.w - 150; x < pm.w; x += 5) ++tones[Light(pm.Get(x, y)) / 24];
            EXPECT_GE(tones.size(), 12u) << name << ": the interface's column looks empty";
            fs::copy_file(shot, keep / (name + ".png"), fs::copy_options::overwrite_existing);
        }
}

// Level 12 in a real window under Xvfb: the interface looks as the software driver draws it, and a
// click of xdotool on the Bomb's button takes the spell.
TEST_F(HudRun, TheRealWindowShowsTheHudAndAClickTakesASpell)
{
    if (!e2e::Have("Xvfb") || !e2e::Have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1680x1050", disp);

    // developer mode, the six spells, a restart from the in-game menu (the level lays its panel
    // out for them), OK in the level-start box, 150 mana; then the state every frame, and the
    // column of the interface once in a window and once headless
    std::string setup = "30 key VK_LCONTROL down\n31 key I down\n33 key I up\n34 key VK_LCONTROL up\n"
                        "40 key VK_LSHIFT down\n41 key S down\n43 key S up\n44 key VK_LSHIFT up\n"
                        "50 key VK_ESCAPE down\n52 key VK_ESCAPE up\n"
                        "125 mouse 745 494\n126 press left\n128 release left\n"
                        "270 key VK_RETURN down\n272 key VK_RETURN up\n"
                        "300 key I down\n302 key I up\n";
    const fs::path window_shot = tmp / "window.png", headless_shot = tmp / "headless.png";
    std::string script = setup + "320 shot " + window_shot.string() + "\n";
    for (int f = 321; f < 6000; ++f) script += std::to_string(f) + " dump " + (tmp / "d.txt").string() + "\n";
    script += "6000 quit\n";
    e2e::WriteFile(tmp / "window_script.txt", script);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string env =
        " GLINTROW_LEVEL=12 GLINTROW_STYLE=timed GLINTROW_TUTORIALS=off GLINTROW_SEED=7 GLINTROW_DATA_DIR='";
    const pid_t game = e2e::Spawn("env DISPLAY=" + disp + env + (tmp / "data").string() + "' GLINTROW_SCRIPT='" +
                                  (tmp / "window_script.txt").string() + "' '" GLINTROW_GAME_BIN "' >'" +
                                  (tmp / "window_out.txt").string() + "' 2>'" + (tmp / "window_err.txt").string() + "'");
    const fs::path dump = tmp / "d.txt";
    const bool ready = e2e::WaitFor(dump, 90, [](auto& kv) {
        return kv["hud_buttons"].find("12") != std::string::npos && std::atoi(kv["mana"].c_str()) >= 40;
    });
    bool clicked = false, taken = false;
    if (ready) {
        // on the 1680 x 1050 screen the Bomb's button lies at (1548, 720)
        const std::string xdo = "DISPLAY=" + disp + " xdotool search --name 'Glintrow Frostdale' ";
        for (int i = 0; i < 4 && !taken; ++i) {
            clicked = std::system((xdo + "mousemove --window %1 1548 720 >/dev/null 2>&1").c_str()) == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            clicked = clicked && std::system((xdo + "click --window %1 1 >/dev/null 2>&1").c_str()) == 0;
            taken = e2e::WaitFor(dump, 3, [](auto& kv) { return !kv["spells_held"].empty(); });
        }
    }
    e2e::Stop(game);
    e2e::Stop(xvfb);
    EXPECT_TRUE(ready) << e2e::ReadFile(tmp / "window_err.txt");
    EXPECT_TRUE(clicked) << "xdotool found the game's window";
    EXPECT_TRUE(taken) << "the click took the Bomb";

    // the same frame headless: the interface's column matches the window's, but for the candle's
    // flame, the mana bar's flash and the snow that move on their own
    ASSERT_EQ(RunGame(setup + "320 shot " + headless_shot.string() + "\n321 quit\n", (tmp / "data2").string(),
                      "GLINTROW_LEVEL=12 GLINTROW_STYLE=timed GLINTROW_TUTORIALS=off GLINTROW_DESKTOP=1680x1050", 600),
              0);
    PlatPixmap a, b;
    ASSERT_TRUE(PlatDraw_LoadPixmap(window_shot.string(), a));
    ASSERT_TRUE(PlatDraw_LoadPixmap(headless_shot.string(), b));
    ASSERT_EQ(a.w, b.w);
    ASSERT_EQ(a.h, b.h);
    int same = 0, all = 0;
    for (int y = 0; y < a.h; y += 3)
        for (int x = a.w - 180; x < a.w; x += 3) {
            ++all;
            same += std::abs(Light(a.Get(x, y)) - Light(b.Get(x, y))) < 24 ? 1 : 0;
        }
    EXPECT_GT(same, all * 85 / 100) << same << " of " << all << " alike";
}

} // namespace
