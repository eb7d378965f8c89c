// A whole mini-game round in the process, through the input layer: a castle part with event 3417
// makes entry 1 of the castle's menu available and shows the Mini-game button; the button opens
// the menu, the entry starts its mahjong table, a solver clicks the free pairs the game itself
// reports until the table is won; the gold-bonus box opens, Skip goes back to the menu, Esc to
// the castle. Shots of the menu, the dealt table, its hints and the win are kept in the build's
// test folder.
#include "tests/minigames/mj_fixture.h"

#include <sstream>

#include "board/board_ingame.h"
#include "flow/flow.h"
#include "flow/msgbox.h"
#include "scenes/inv.h"

namespace {

class MahjongRound : public MjTest {
protected:
    void SetUp() override
    {
        MjTest::SetUp();
        Screen(1680, 1050, 1);
        Inv_FreeAll();
        for (int& s : Dialog_Seen) s = 0;
        for (MjTileset*& t : Mj_Tilesets) {
            delete t;
            t = nullptr;
        }
        Img_LoadDialogImages();                 // the buttons take their size from their pictures
        Hog_CreateButtons();
        Hog_LayoutButtons();
        MiniGames_CreateBackBtn();
        MiniGames_PlaceBackBtn();
        Mj_Init();
        Current_Castle = 1;
        Match_money = 500;
        Castle_Start(1);
        Game_SetMode(GAME_MODE_CASTLE);
    }
    void TearDown() override
    {
        Game_Mode = GAME_MODE_MAINMENU;
        Inv_FreeAll();
        MjTest::TearDown();
    }
    // One frame of the game's order: the pointer, the dialogs, the folders, the mode, the drawing.
    static void Step(int x, int y, int press = 0, int release = 0, GUIBtn* button = nullptr)
    {
        Pointer(x, y, press, release);
        Dlg_HandleUI();
        InvFolder::HandleUIAll();
        if (button) button->Update();
        Game_DispatchFrame();
        InvFolder::DrawAll();
        Dlg_DrawAll();
    }
    static void Click(int x, int y, GUIBtn* button = nullptr)
    {
        Step(x, y, 0, 0, button);
        Step(x, y, 1, 0, button);
        Step(x, y, 0, 1, button);
    }
    void Shot(const std::string& name)
    {
        PlatDraw_Flip(false);
        PlatDraw_SaveScreenPNG((std::filesystem::path(GLINTROW_SHOT_DIR) / name).string());
    }
};

TEST_F(MahjongRound, ACastlePartOpensAMahjongEntryThatIsPlayedToTheWinAndLeftBackToTheCastle)
{
    Minigame_StartOrMoneyDialog(3417, 0, 400, 400);    // what buying the part does
    GUIBtn* button = hog_btns[HOGBTN_MINIGAME];
    ASSERT_NE(nullptr, button);
    ASSERT_FALSE(button->states & BTN_ST_HIDDEN);
    InvFolder* f = InvFolder::FindById(MINIGAMES_FOLDER);
    ASSERT_NE(nullptr, f);
    InvObj* entry = f->FindObjById(1);
    ASSERT_NE(nullptr, entry);
    EXPECT_FALSE(entry->Has(INV_ST_HIDDEN));
    EXPECT_TRUE(f->FindObjById(10)->Has(INV_ST_HIDDEN));

    const int buttons_before = Hog_Buttons_states;
    Click(int(button->x) + 20, int(button->y) + 12, button);
    ASSERT_EQ(GAME_MODE_MINIGAMES_MENU, Game_Mode);
    for (int i = 0; i < 40; ++i) Step(5, 5);
    Shot("minigame_menu.png");
    float ex = 0, ey = 0;
    Inv_SlotToScreen(f, entry->x_draw, entry->y_draw, ex, ey);
    Click(int(ex), int(ey));
    ASSERT_EQ(GAME_MODE_MAHJONG, Game_Mode) << "entry at " << ex << "," << ey;
    EXPECT_EQ(450, Match_money);                // the entry's price
    EXPECT_EQ(48, Mj_TilesForAim);
    for (int i = 0; i < 130; ++i) Step(5, 5);  // the tiles fade in
    Shot("mahjong_dealt.png");
    Mj_OnHintBtn();
    Step(5, 5);
    Shot("mahjong_hints.png");
    Mj_OnHintBtn();

    int pairs = 0;
    for (int round = 0; round < 200 && MiniGame_Won == 0; ++round) {
        std::istringstream all(Mj_DumpPairs());
        std::string first;
        if (!std::getline(all, first, ';') || first.empty()) {
            Step(5, 5);
            continue;
        }
        int c[4];
        char comma;
        std::istringstream p(first);
        p >> c[0] >> comma >> c[1] >> comma >> c[2] >> comma >> c[3];
        Click(c[0], c[1]);
        Click(c[2], c[3]);
        ++pairs;
    }
    ASSERT_EQ(1, MiniGame_Won) << pairs << " pairs clicked";
    EXPECT_EQ(24, pairs);
    EXPECT_EQ(96, Mj_TileCount);
    EXPECT_EQ(0, entry->price);
    EXPECT_EQ(24 * 5, Match_HOG_Money_Bonus);   // the gold of each pair, paid by the box
    EXPECT_EQ("HogGoldBonus", Dlg_NameList());
    for (int i = 0; i < 30; ++i) Step(5, 5);
    Shot("mahjong_won.png");

    ASSERT_FALSE(MsgBox_Buttons.empty());
    GUIBtn* ok = MsgBox_Buttons.front();        // the box's OK pays the pairs' gold
    Click(int(ok->x) + 20, int(ok->y) + 12);
    EXPECT_FALSE(Dlg_AnyOpen());
    GUIBtn* skip = Mj_Buttons[0];
    Click(int(skip->x) + 20, int(skip->y) + 12);
    ASSERT_EQ(GAME_MODE_MINIGAMES_MENU, Game_Mode);
    EXPECT_EQ(450 + 24 * 5, Match_money);       // the pairs' gold, and no refund after the win
    PlatInput_OnKey(VK_ESCAPE, true);
    PlatInput_OnKey(VK_ESCAPE, false);
    Step(5, 5);
    EXPECT_EQ(GAME_MODE_CASTLE, Game_Mode);
    EXPECT_EQ(Castle_SceneOrder[1], hog_crt);
    EXPECT_EQ(buttons_before, Hog_Buttons_states);
}

} // namespace
