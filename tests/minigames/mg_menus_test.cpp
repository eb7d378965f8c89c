// The mini-game menus, their ways out, the skip box's keys and the screen fade.
#include "tests/minigames/mj_fixture.h"

#include "board/board_ingame.h"
#include "flow/flow.h"
#include "scenes/inv.h"

namespace {

class MenuTest : public MjTest {
protected:
    void SetUp() override
    {
        MjTest::SetUp();
        Inv_FreeAll();
        Debug_Mode = 0;
        Img_LoadDialogImages();                 // the buttons take their size from their pictures
        Current_Castle = 1;
        MiniGames_CreateBackBtn();
        WinMGames_CreateBackBtn();
    }
    void TearDown() override
    {
        PlatDraw_Record = nullptr;
        Game_Mode = GAME_MODE_MAINMENU;
        Inv_FreeAll();
        MjTest::TearDown();
    }
    static void Key(int vk)
    {
        PlatInput_OnKey(vk, true);
        PlatInput_OnKey(vk, false);
    }
};

TEST_F(MenuTest, EnteringAMenuShowsItsFoldersInItsMode)
{
    struct Case { int mode; } cases[] = { { GAME_MODE_MINIGAMES_MENU }, { GAME_MODE_WINM_MINIGAMES_MENU } };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        Game_SetMode(c.mode);
        testing::internal::GetCapturedStdout();
        for (int id : { 103, 105 }) {
            InvFolder* f = InvFolder::FindById(id);
            ASSERT_NE(nullptr, f) << id;
            f->Inv_state |= INV_FOLDER_HIDDEN;
            f->gmode = 0;
        }
        Game_SetMode(c.mode);                   // existing folders are re-targeted and shown
        for (int id : { 103, 105 }) {
            EXPECT_EQ(c.mode, InvFolder::FindById(id)->gmode);
            EXPECT_FALSE(InvFolder::FindById(id)->Hidden());
        }
    }
}

// Esc or the back button of the main menu's mini-game menu saves the match and goes back.
TEST_F(MenuTest, TheMainMenusMiniGameMenuLeavesToTheMainMenu)
{
    Game_Mode = GAME_MODE_WINM_MINIGAMES_MENU;
    Key(VK_ESCAPE);
    Pointer(0, 0);
    WinMGames_Frame();
    EXPECT_EQ(GAME_MODE_MAINMENU, Game_Mode);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "player0")) << "the save's folder";

    Game_Mode = GAME_MODE_WINM_MINIGAMES_MENU;
    WinMGames_BackBtn->SetPos(600, 600);
    float bx = WinMGames_BackBtn->x + 10, by = WinMGames_BackBtn->y + 10;
    for (int step = 0; step < 3; ++step) {
        Pointer(int(bx), int(by), step == 1, step == 2);
        WinMGames_Frame();
    }
    EXPECT_EQ(GAME_MODE_MAINMENU, Game_Mode);
}

// Leaving the castle's menu while another scene runs starts the castle's scene before the castle
// mode is set; with the castle's scene running it is kept.
TEST_F(MenuTest, LeavingTheCastleMenuStartsTheCastleSceneFirst)
{
    Game_Mode = GAME_MODE_MINIGAMES_MENU;
    hog_crt = -1;
    Scenes_StandinCalls.clear();
    MiniGames_Exit();
    EXPECT_EQ(GAME_MODE_CASTLE, Game_Mode);
    EXPECT_EQ(Castle_SceneOrder[1], hog_crt);
    ASSERT_FALSE(Scenes_StandinCalls.empty());
    EXPECT_EQ("Castle_Start(1)", Scenes_StandinCalls.front());

    Game_Mode = GAME_MODE_MINIGAMES_MENU;
    Scenes_StandinCalls.clear();
    MiniGames_Exit();
    EXPECT_EQ(GAME_MODE_CASTLE, Game_Mode);
    for (const std::string& call : Scenes_StandinCalls) EXPECT_NE("Castle_Start(1)", call);
}

TEST_F(MenuTest, DebugCtrlEscGoesStraightToTheMainMenuAndGAddsGold)
{
    Debug_Mode = 1;
    Match_money = 0;
    Game_Mode = GAME_MODE_MINIGAMES_MENU;
    Key('G');
    Pointer(0, 0);
    MiniGames_Frame();
    EXPECT_EQ(1000, Match_money);
    PlatInput_OnKey(VK_LCONTROL, true);
    Key(VK_ESCAPE);
    Pointer(0, 0);
    MiniGames_Frame();
    PlatInput_OnKey(VK_LCONTROL, false);
    EXPECT_EQ(GAME_MODE_MAINMENU, Game_Mode);
    Debug_Mode = 0;
}

// The background is drawn at the screen's share of 1680 x 1050, and unscaled at exactly that size.
TEST_F(MenuTest, TheBackgroundScalesFromTheWideLayout)
{
    struct Case { int w, h; float sx, sy; } cases[] = {
        { 1024, 768, 1024 / 1680.0f, 768 / 1050.0f }, { 1680, 1050, 1, 1 }, { 1280, 1024, 1280 / 1680.0f, 1024 / 1050.0f },
    };
    for (const Case& c : cases) {
        Screen(c.w, c.h, 0);
        Game_Mode = GAME_MODE_WINM_MINIGAMES_MENU;
        WinMGames_Enter();
        ASSERT_NE(nullptr, img_minigame_bg2);
        std::vector<PlatDrawCall> calls;
        PlatDraw_Record = &calls;
        Pointer(0, 0);
        WinMGames_Frame();
        PlatDraw_Record = nullptr;
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(img_minigame_bg2, calls.front().img);
        EXPECT_FLOAT_EQ(c.sx, calls.front().sx) << c.w;
        EXPECT_FLOAT_EQ(c.sy, calls.front().sy) << c.w;
    }
    EXPECT_NEAR(0.6095f, 1024 / 1680.0f, 1e-4f);
    EXPECT_NEAR(0.7314f, 768 / 1050.0f, 1e-4f);
}

// Esc answers No and closes the box; Enter answers Yes, which leaves a scene and the jigsaw.
TEST_F(MenuTest, TheSkipBoxKeys)
{
    // open_after -1: the scene's exit closes the box, and no scene runs here
    struct Case { int mode; int key; int open_after; int completed; } cases[] = {
        { GAME_MODE_JIGSAW, VK_ESCAPE, 0, 0 },
        { GAME_MODE_HOG, VK_ESCAPE, 0, 0 },
        { GAME_MODE_HOG, VK_RETURN, -1, -1 },
        { GAME_MODE_JIGSAW, VK_RETURN, 0, 0 },
    };
    for (const Case& c : cases) {
        Game_Mode = c.mode;
        hog_completed = 0;
        Jigsaw_AskSkip();
        ASSERT_EQ("SkipMiniGame", Dlg_NameList());
        Key(c.key);
        Dlg_SkipMiniGame_UI();
        if (c.open_after >= 0) {
            EXPECT_EQ(c.open_after, Dlg_AnyOpen()) << c.mode << " " << c.key;
        }
        EXPECT_EQ(c.completed, hog_completed) << c.mode << " " << c.key;
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

// 2.5 a second: 0.4 s to black and 0.4 s back, at 16 ms a frame.
TEST_F(MenuTest, TheScreenFadeDarkensThenClears)
{
    ScreenFade_Start();
    EXPECT_EQ(1, ScreenFade_State);
    EXPECT_EQ(0.0f, ScreenFade_Alpha);
    int frames = 0;
    while (ScreenFade_State == 1 && frames < 100) {
        ScreenFade_Draw();
        ++frames;
    }
    EXPECT_EQ(25, frames);
    EXPECT_EQ(1.0f, ScreenFade_Alpha);
    while (ScreenFade_State == 2 && frames < 200) {
        ScreenFade_Draw();
        ++frames;
    }
    EXPECT_EQ(50, frames);
    EXPECT_EQ(0, ScreenFade_State);
    ScreenFade_Draw();                          // idle: draws nothing
    EXPECT_EQ(0, ScreenFade_State);
}

} // namespace
