// The real program, headless: a first player names herself, then on the players screen adds a
// second profile, renames it, selects the first again and deletes it, as a family sharing the game
// would. One player folder remains, and the config names the survivor. The shots of the players
// screen and of each box stay in the build's game/shots folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/plat_draw.h"
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

using e2e::Dump;
using e2e::ReadFile;

// Positions on the 1680 x 1050 screen of the headless desktop: the menu's player button, the
// players screen's four buttons and its first list slot.
constexpr int USER_X = 601, USER_Y = 1020;
constexpr int ADD_X = 699, ADD_Y = 547, DELETE_Y = 614, RENAME_Y = 682, BACK_Y = 751;
constexpr int SLOT0_X = 934, SLOT0_Y = 412;

std::string Click(int frame, int x, int y)
{
    return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 2) + " press left\n" + std::to_string(frame + 3) + " release left\n";
}

// A key held for one frame. Editing keys of a name wait 200 ms after each other.
std::string Key(int frame, const char* key)
{
    return std::to_string(frame) + " key " + key + " down\n" + std::to_string(frame + 1) + " key " + key + " up\n";
}

class ProfilesRun : public e2e::RunFixture {
protected:
    std::string Look(int frame, const char* name) const
    {
        return std::to_string(frame) + " dump " + P((std::string(name) + ".txt").c_str()) + "\n" +
               std::to_string(frame) + " shot " + P((std::string(name) + ".png").c_str()) + "\n";
    }
};

} // namespace

TEST_F(ProfilesRun, ASecondProfileIsAddedRenamedAndTheFirstDeleted)
{
    const std::string script =
        "60 text Ann\n" + Key(65, "VK_RETURN") + Click(110, USER_X, USER_Y) + Look(160, "players") +
        Click(170, ADD_X, ADD_Y) + Look(200, "add") + "220 text Bob\n" + Key(225, "VK_RETURN") + Look(270, "added") +
        Click(280, ADD_X, RENAME_Y) + Look(310, "rename") + Key(316, "VK_END") + Key(340, "VK_BACK") +
        Key(360, "VK_BACK") + Key(380, "VK_BACK") + "400 text Bea\n" + Key(405, "VK_RETURN") + Look(440, "renamed") +
        Click(450, SLOT0_X, SLOT0_Y) + Look(470, "selected") + Click(480, ADD_X, DELETE_Y) + Look(510, "confirm") +
        Key(520, "VK_RETURN") + Look(560, "deleted") + Key(570, "VK_RETURN") + Look(600, "left") +
        Click(610, ADD_X, BACK_Y) + Look(650, "menu") + "651 quit\n";
    ASSERT_EQ(RunGame(script, (tmp / "data").string(), "", 120), 0) << ReadFile(tmp / "err.txt");

    const struct { const char* shot; const char* dialogs; const char* player; } steps[] = {
        {"players", "Dlg_Players", "0"},          {"add", "Dlg_UserName", "0"},
        {"added", "Dlg_Players", "1"},            {"rename", "Dlg_UserName", "1"},
        {"renamed", "Dlg_Players", "1"},          {"selected", "Dlg_Players", "0"},
        {"confirm", "Dlg_ConfirmUserDelete", "0"}, {"deleted", "Dlg_UserDeleted", "1"},
        {"left", "Dlg_Players", "1"},             {"menu", "", "1"},
    };
    const fs::path keep = fs::path(GLINTROW_GAME_BIN).parent_path() / "shots";
    fs::create_directories(keep);
    for (const auto& s : steps) {
        auto d = Dump(tmp / (std::string(s.shot) + ".txt"));
        EXPECT_EQ(d["dialogs"], s.dialogs) << s.shot;
        EXPECT_EQ(d["player"], s.player) << s.shot;
        EXPECT_EQ(d["mode"], "GAME_MODE_MAINMENU") << s.shot;
        const fs::path shot = tmp / (std::string(s.shot) + ".png");
        PlatPixmap px;
        EXPECT_TRUE(PlatDraw_LoadPixmap(shot.string(), px)) << s.shot;
        std::error_code ec;
        fs::copy_file(shot, keep / ("profiles_" + std::string(s.shot) + ".png"), fs::copy_options::overwrite_existing, ec);
    }

    // the rename took the new name whole, the deleted slot is free again under its number's name,
    // and only the survivor's folder is left
    const std::string config = ReadFile(tmp / "data" / "config.txt");
    EXPECT_NE(config.find("PLAYER1=Bea\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("PLAYER0=New Player1\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("PLAYER_CRT=1\r\n"), std::string::npos) << config;
    int folders = 0;
    for (const auto& e : fs::directory_iterator(tmp / "data"))
        folders += e.is_directory() && e.path().filename().string().rfind("player", 0) == 0;
    EXPECT_EQ(folders, 1);
    EXPECT_TRUE(fs::is_directory(tmp / "data" / "player1"));
}
