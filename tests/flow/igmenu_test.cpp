// The in-game menu: the slide in and out at a fixed frame time and the action that runs once the
// panel has left, Esc, restart, and the first way to the main menu through conversation 382, read
// from the shipped conversation file by the game's own reader.
#include "tests/flow/frontend_fixture.h"

namespace {

class IgMenuTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Load();
        Board_TestWindow(1680, 1050);
        Board_TestFrames(16.0f);
        Relaxed_Mode = RELAXED_TIMED;
        Resource_Folder = "./resources/default/";
        testing::internal::CaptureStdout();
        Conv_LoadAll();
        testing::internal::GetCapturedStdout();
        for (int& s : Dialog_Seen) s = 0;
        Dialog_Seen[CONV_FIRST_MEETING] = 2;   // the first scene's lesson seen: the level opens on its board
        conv_dlg_last_finished = -1;
        PlatInput_FlushMouse();
        IgMenu_Init();
        if (PlatDraw_ImageHeight(IgMenu_FrameImg) != FRAME_H) {
            PlatDraw_FreeImage(IgMenu_FrameImg);
            frame = PlatDraw_CreateImage(320, FRAME_H, 1, PLAT_IMG_DYNAMIC);
            IgMenu_FrameImg = frame;
        }
        Match_Start(2, RELAXED_TIMED, 0);
        Game_SetMode(GAME_MODE_INGAME);
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    void TearDown() override
    {
        while (Dlg_AnyOpen()) Dlg_Close();
        if (frame) {                        // the next set-up loads the game's own frame again
            PlatDraw_FreeImage(frame);
            IgMenu_FrameImg = nullptr;
        }
        FrontEndTest::TearDown();
    }
    void ClickHere()
    {
        PlatInput_OnMouseButton(1, true);
        Frame();
        PlatInput_OnMouseButton(1, false);
        Frame();
    }
    bool MenuOpen() const { return Dlg_NameList().find("Dlg_IgMenu") != std::string::npos; }

    static constexpr int FRAME_H = 300;     // the slide starts at -600
    PlatImage* frame = nullptr;
};

TEST_F(IgMenuTest, SlidesInAtAThousandPixelsASecondAndOutAtHalfAsFastAgain)
{
    Game_paused = 0;
    IgMenu_Open();
    EXPECT_EQ(Game_paused, 1);
    EXPECT_EQ(IgMenu_Anim, -600);
    int frames = 0;
    while (IgMenu_State == IGMENU_IN && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 38);                  // 16 pixels a frame: 37 frames reach -8, the 38th passes 0
    EXPECT_EQ(IgMenu_Anim, 0);

    IgMenu_OnResume();
    for (int i = 0; i < 25; ++i) Frame();   // 24 pixels a frame: -600 is reached, not passed
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(IgMenu_Anim, -600);
    EXPECT_EQ(Game_paused, 1);
    Frame();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Game_paused, 0);
    EXPECT_EQ(IgMenu_Anim, -600);
}

TEST_F(IgMenuTest, EscDuringTheSlideInResumesOnceThePanelHasLeft)
{
    IgMenu_Open();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(IgMenu_Anim, -600 + 5 * 16);
    Press(VK_ESCAPE);
    EXPECT_EQ(IgMenu_State, IGMENU_OUT);
    int frames = 0;
    while (MenuOpen() && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 5);                   // -504 after the key's frame; 24 a frame: -624 passes -600
    EXPECT_EQ(Game_paused, 0);
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
}

TEST_F(IgMenuTest, RestartStartsTheLevelOverWhenThePanelHasLeft)
{
    Match_Score = 1234;
    IgMenu_Open();
    IgMenu_OnRestart();
    EXPECT_EQ(Match_Score, 1234);           // nothing happens while the panel slides
    for (int i = 0; i < 40 && MenuOpen(); ++i) Frame();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Match_Score, Match_ScoreStartOfLevel);
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
}

TEST_F(IgMenuTest, FirstMainMenuPressShowsConversation382AndItsEndLeaves)
{
    const struct { const char* how; bool esc; } ends[] = { { "a click", false }, { "Esc", true } };
    for (const auto& e : ends) {
        Dialog_Seen[382] = 0;
        Game_SetMode(GAME_MODE_INGAME);
        fs::remove(Player("match.lev"));
        Match_PlayedTime += 1;              // a moment of play: the menu reads back this newest save
        IgMenu_Open();
        IgMenu_OnMainMenu();
        EXPECT_EQ(Dialog_Seen[382], 1) << e.how;
        EXPECT_EQ(Dlg_NameList(), "Dlg_IgMenu,ConvDlg") << e.how;
        Frame();
        EXPECT_EQ(IgMenu_State, IGMENU_IN) << e.how;   // the panel waits under the conversation
        if (e.esc) Press(VK_ESCAPE);
        else ClickHere();
        for (int i = 0; i < 100 && MenuOpen(); ++i) Frame();   // the line fades out, then the panel
        EXPECT_EQ(Dialog_Seen[382], 2) << e.how;
        EXPECT_FALSE(Dlg_AnyOpen()) << e.how;
        EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU) << e.how;
        EXPECT_TRUE(fs::exists(Player("match.lev"))) << e.how;   // the level is kept with its board
    }
}

TEST_F(IgMenuTest, LaterMainMenuPressLeavesAtOnce)
{
    Dialog_Seen[382] = 2;
    IgMenu_Open();
    IgMenu_OnMainMenu();
    EXPECT_EQ(Dlg_NameList(), "Dlg_IgMenu");
    EXPECT_EQ(IgMenu_State, IGMENU_OUT);
    for (int i = 0; i < 100 && MenuOpen(); ++i) Frame();
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
}

TEST_F(IgMenuTest, ResetQuestionNoLeavesThePlayUnpausedWithoutThePanel)
{
    Match_Score = 4321;
    IgMenu_Open();
    IgMenu_OnResetGame();
    EXPECT_EQ(Dlg_NameList(), "Dlg_ConfirmResetGame");   // the panel is replaced at once
    Press(VK_ESCAPE);
    EXPECT_FALSE(Dlg_AnyOpen());
    EXPECT_EQ(Game_paused, 0);
    EXPECT_EQ(Match_Score, 4321);

    IgMenu_Open();
    IgMenu_OnResetGame();
    Press(VK_RETURN);                          // yes: the game from this level with a fresh score
    EXPECT_FALSE(Dlg_AnyOpen());
    EXPECT_EQ(Match_Score, 0);
    EXPECT_EQ(Match_Lives, Lives_Max);
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
}

TEST_F(IgMenuTest, AnOldEndOfConversation382DoesNotTakeALaterMenuAway)
{
    Dialog_Seen[382] = 2;
    conv_dlg_last_finished = 382;          // as the first way out left it
    IgMenu_Open();
    for (int i = 0; i < 80; ++i) Frame();
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(IgMenu_State, IGMENU_REST);
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
}

} // namespace
