// The real program, headless, from the main menu: the wallpapers screen (a locked picture behind
// its grid, back to the first, set it, yes: the BMP in the data folder and the notice naming it),
// help from the options (five pages on and back to the options), and the developer panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/plat_draw.h"
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

using e2e::Dump;
using e2e::ReadFile;

class FrontEndRun : public e2e::RunFixture {
protected:
    int Play(const std::string& script) { return RunGame(script, (tmp / "data").string(), "", 300); }
};

// The first run asks for a name; the main menu follows. Positions are those of the 1680 x 1050
// screen of the headless desktop.
const std::string NAMED = "60 text Ann\n65 key VK_RETURN down\n66 key VK_RETURN up\n";

std::string Click(int frame, int x, int y)
{
    return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 2) + " press left\n" + std::to_string(frame + 4) + " release left\n";
}

constexpr int MENU_OPTIONS_X = 366, MENU_OPTIONS_Y = 1020, MENU_WALLPAPERS_X = 1079, MENU_WALLPAPERS_Y = 1020;

TEST_F(FrontEndRun, AWallpaperIsSavedAsABitmapWithANotice)
{
    const std::string script = NAMED + Click(150, MENU_WALLPAPERS_X, MENU_WALLPAPERS_Y) +
                               Click(180, 1072, 1026) +          // next: the second picture, locked
                               "220 shot " + P("grid.png") + "\n" +
                               "221 dump " + P("locked.txt") + "\n" +
                               Click(230, 606, 1026) +           // previous: back to the first
                               Click(260, 839, 982) +            // set as wallpaper
                               "290 dump " + P("confirm.txt") + "\n" +
                               "300 key VK_RETURN down\n301 key VK_RETURN up\n" +   // yes
                               "340 shot " + P("notice.png") + "\n" +
                               "341 dump " + P("notice.txt") + "\n342 quit\n";
    ASSERT_EQ(Play(script), 0) << ReadFile(tmp / "err.txt");
    EXPECT_EQ(Dump(tmp / "locked.txt")["dialogs"], "Dlg_Wallpapers");
    EXPECT_EQ(Dump(tmp / "confirm.txt")["dialogs"], "Dlg_WallConfirm");
    EXPECT_EQ(Dump(tmp / "notice.txt")["dialogs"], "Dlg_Wallpapers,Dlg_WallpaperSaved");
    const std::string bmp = ReadFile(tmp / "data" / "wallpaper_0.bmp");
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_FALSE(fs::exists(tmp / "data" / "wallpaper_1.bmp")) << "the locked picture was exported";
    EXPECT_TRUE(fs::exists(tmp / "grid.png"));
    EXPECT_TRUE(fs::exists(tmp / "notice.png"));
}

TEST_F(FrontEndRun, HelpOpensFromTheOptionsAndGoesBackToThem)
{
    std::string script = NAMED + Click(150, MENU_OPTIONS_X, MENU_OPTIONS_Y) + Click(180, 670, 775);   // help
    for (int i = 0; i < 5; ++i) script += Click(210 + 10 * i, 683, 1011);                          // next
    script += "270 shot " + P("help_last.png") + "\n271 dump " + P("help.txt") + "\n" +
              Click(280, 109, 1011) +                                                              // back
              "310 dump " + P("back.txt") + "\n311 quit\n";
    ASSERT_EQ(Play(script), 0) << ReadFile(tmp / "err.txt");
    EXPECT_EQ(Dump(tmp / "help.txt")["dialogs"], "Dlg_Help");
    EXPECT_EQ(Dump(tmp / "back.txt")["dialogs"], "Dlg_Options");
    EXPECT_TRUE(fs::exists(tmp / "help_last.png"));
}

TEST_F(FrontEndRun, TheDeveloperPanelsShowInTheMenu)
{
    const std::string script = NAMED + "140 shot " + P("before.png") + "\n" +
                               "150 key VK_LCONTROL down\n151 key I down\n153 key I up\n154 key VK_LCONTROL up\n" +
                               "170 key F down\n171 key F up\n" +
                               "180 key VK_F1 down\n181 key VK_F1 up\n" +
                               "200 shot " + P("panels.png") + "\n201 dump " + P("panels.txt") + "\n202 quit\n";
    ASSERT_EQ(Play(script), 0) << ReadFile(tmp / "err.txt");
    EXPECT_EQ(Dump(tmp / "panels.txt")["mode"], "GAME_MODE_MAINMENU");
    // the watch values are written at the top left: many more bright pixels there than the stars
    PlatPixmap before, after;
    ASSERT_TRUE(PlatDraw_LoadPixmap(P("before.png"), before));
    ASSERT_TRUE(PlatDraw_LoadPixmap(P("panels.png"), after));
    auto bright = [](const PlatPixmap& m) {
        int n = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 250; ++x) {
                const uint32_t c = m.Get(x, y);
                n += ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 200 && (c & 255) > 200;
            }
        return n;
    };
    EXPECT_GT(bright(after), bright(before) + 400);
}

// U with R held asks before anything is sent; yes, with no server in the configuration, sends
// nothing and says the upload is not set up.
TEST_F(FrontEndRun, UWithRAsksFirstAndSaysWhenNoServerIsSetUp)
{
    const std::string script = NAMED + "150 key VK_LCONTROL down\n151 key I down\n153 key I up\n154 key VK_LCONTROL up\n" +
                               "170 key R down\n172 key U down\n173 key U up\n175 key R up\n" +
                               "200 dump " + P("asked.txt") + "\n201 shot " + P("asked.png") + "\n" +
                               "210 key VK_RETURN down\n211 key VK_RETURN up\n" +
                               "240 dump " + P("told.txt") + "\n241 shot " + P("told.png") + "\n242 quit\n";
    ASSERT_EQ(Play(script), 0) << ReadFile(tmp / "err.txt");
    EXPECT_EQ(Dump(tmp / "asked.txt")["dialogs"], "Dlg_UploadConsent");
    EXPECT_EQ(Dump(tmp / "told.txt")["dialogs"], "Dlg_UploadNotSetUp");
}

} // namespace
