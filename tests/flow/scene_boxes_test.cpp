// tests/flow/scene_boxes_test.cpp — the boxes around scenes and castles: each box's buttons and
// keys and what its answers do, the scene's time-or-moves bonus (20 after one hint, 40 without)
// and its gold, the notices that lead the story on, the wallpaper question over a locked picture,
// and every body fitting its frame.
#include "tests/flow/frontend_fixture.h"

#include "board/board.h"
#include "board/board_ingame.h"
#include "flow/flow.h"
#include "scenes/scenes.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class SceneBoxTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Load();
        for (int& s : Hog_state) s = 0;
        Hog_HintUsed = 0;
        Hog_ForceFinish = 0;
        hog_skipped_mode = 0;
        Match_HOG_Money_Bonus = 0;
        HogGoldBonus_Amount = 0;
        Relaxed_Mode = RELAXED_TIMED;
        Match_money = 0;
        Match_Time_Left = 0;
        Level_Time = 0;
        Match_MovesLeft = 0;
        Wallpapers_ReleasePreview();
        Wallpaper_NoticePending = 0;
        Wallpapers_Init();
        Highscores_Init();
        HighscoreScreen_Init();
        Game_Mode = GAME_MODE_MAINMENU;
    }
    void TearDown() override
    {
        for (int& s : Hog_state) s = 0;
        Hog_ForceFinish = 0;
        hog_skipped_mode = 0;
        Match_HOG_Money_Bonus = 0;
        Relaxed_Mode = RELAXED_TIMED;
        Wallpapers_ReleasePreview();
        Game_Mode = GAME_MODE_MAINMENU;
        FrontEndTest::TearDown();
    }
    static void OpenSkipHog() { MsgBox_Open(Dlg_SkipHog_Setup, Dlg_SkipHog_UI, Dlg_SkipHog_Draw, "Dlg_SkipHog"); }
    static void OpenSkipRiddle()
    {
        MsgBox_Open(Dlg_SkipRiddle_Setup, Dlg_SkipRiddle_UI, Dlg_SkipRiddle_Draw, "Dlg_SkipRiddle");
    }
    static void OpenTimeBonus()
    {
        MsgBox_OpenNonModal(Dlg_HogTimeBonus_Setup, Dlg_HogTimeBonus_UI, Dlg_HogTimeBonus_Draw, "Dlg_HogTimeBonus");
    }
    static void OpenGoldBonus()
    {
        MsgBox_OpenNonModal(Dlg_HogGoldBonus_Setup, Dlg_HogGoldBonus_UI, Dlg_HogGoldBonus_Draw, "Dlg_HogGoldBonus");
    }
    static void OpenWallConfirm()
    {
        MsgBox_Open(Dlg_WallConfirm_Setup, Dlg_WallConfirm_UI, Dlg_WallConfirm_Draw, "Dlg_WallConfirm");
    }
    // The pixel at (x, y) of the frame drawn last.
    static uint32_t Pixel(int x, int y)
    {
        PlatPixmap pm;
        if (!PlatDraw_ReadScreen(pm)) return 0;
        return pm.px[(size_t)y * pm.w + x] & 0xFFFFFF;
    }
};

} // namespace

// Every box: its buttons, then one key and what it does. The questions take Esc as no and Enter
// as yes; the notices and the bonus boxes take no key at all.
TEST_F(SceneBoxTest, EachBoxHasItsButtonsAndItsKeys)
{
    const BoxCase cases[] = {
        {"skip scene: Esc is no", OpenSkipHog, {0, 1}, BOX_ESC, "",
         [] { return Hog_ForceFinish == 0 && hog_skipped_mode == 0 && Match_HOG_Money_Bonus == 30; }},
        {"skip scene: Enter skips and drops the gold", OpenSkipHog, {0, 1}, BOX_ENTER, "",
         [] { return Hog_ForceFinish == 1 && hog_skipped_mode == 4 && Match_HOG_Money_Bonus == 0; }},
        {"skip riddle: Esc is no", OpenSkipRiddle, {0, 1}, BOX_ESC, "",
         [] { return Game_Mode == GAME_MODE_MAINMENU; }},
        {"skip riddle: Enter wins the level", OpenSkipRiddle, {0, 1}, BOX_ENTER, "",
         [] { return Game_Mode == GAME_MODE_LEVELWON; }},
        {"clear scores: Esc shows the scores again", HsConfirm_OpenBox, {0, 1}, BOX_ESC, "Dlg_HighScores",
         [] { return HS_Slots[0].score == 777; }},
        {"clear scores: Enter clears them", HsConfirm_OpenBox, {0, 1}, BOX_ENTER, "Dlg_HighScores",
         [] { return HS_Slots[0].score == 0; }},
        {"wallpaper: Esc shows the screen again", OpenWallConfirm, {0, 1}, BOX_ESC, "Dlg_Wallpapers",
         [] { return !PlatFile_Exists(Wallpaper_Path(0)); }},
        {"wallpaper: Enter saves the picture", OpenWallConfirm, {0, 1}, BOX_ENTER, "Dlg_Wallpapers",
         [] { return PlatFile_Exists(Wallpaper_Path(0)); }},
        {"upload: Esc is no", UploadConsent_Open, {0, 1}, BOX_ESC, "",
         [] { return !PlatFile_Exists(UserLogs_ExportPath()); }},
        {"upload: Enter gathers the log and sends it", UploadConsent_Open, {0, 1}, BOX_ENTER, "Dlg_UploadNotSetUp",
         [] { return PlatFile_Exists(UserLogs_ExportPath()); }},
        {"wallpaper unlocked: no Enter", UnlockWallpaper_Open, {9}, BOX_ENTER, "Dlg_UnlockWallpaper",
         [] { return Game_Mode == GAME_MODE_MAINMENU; }},
        {"scene completed: no Esc", SceneCompleted_Open, {9}, BOX_ESC, "Dlg_SceneCompleted", [] { return true; }},
        {"end of the game: no character", EndGame_Open, {9}, BOX_CHAR, "Dlg_EndGame",
         [] { return Game_Mode == GAME_MODE_MAINMENU; }},
        {"time bonus: no Enter", OpenTimeBonus, {9}, BOX_ENTER, "Dlg_HogTimeBonus",
         [] { return Match_Time_Left == 0; }},
        {"gold bonus: no Enter", OpenGoldBonus, {9}, BOX_ENTER, "Dlg_HogGoldBonus",
         [] { return Match_money == 0; }},
        {"gold bonus: no character", OpenGoldBonus, {9}, BOX_CHAR, "Dlg_HogGoldBonus",
         [] { return Match_money == 0; }},
    };
    for (const BoxCase& c : cases) {
        Game_Mode = GAME_MODE_MAINMENU;
        Hog_ForceFinish = 0;
        hog_skipped_mode = 0;
        Match_HOG_Money_Bonus = 30;
        Match_money = 0;
        Match_Time_Left = 0;
        HS_Slots[0].score = 777;
        Wallpaper_Crt = 0;
        PlatFile_Delete(Wallpaper_Path(0));
        PlatFile_Delete(UserLogs_ExportPath());
        CheckBox(c);
    }
}

// The time-or-moves bonus: its text and what its OK adds, by hints used and style; the OK then
// clears the hints and leads to the gold box, whose OK pays the scene's gold.
TEST_F(SceneBoxTest, TimeBonusGivesTwentyAfterOneHintFortyWithout)
{
    struct Case {
        int hints, style;
        const char* text;
        int64_t time_added_us;
        int moves_added;
    };
    const Case cases[] = {
        {1, RELAXED_TIMED, "Scene complete with one hint! Bonus: 20 seconds for your next level.", 20 * MICROS, 0},
        {0, RELAXED_TIMED, "Scene complete without a hint! Bonus: 40 seconds for your next level.", 40 * MICROS, 0},
        {1, 0x1 | 0x8, "Scene complete with one hint! Bonus: 20 extra moves for your next level.", 0, 20},
        {0, 0x1 | 0x8, "Scene complete without a hint! Bonus: 40 extra moves for your next level.", 0, 40},
        {0, 0x1, "Scene complete without a hint! Bonus: 40 seconds for your next level.", 40 * MICROS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Hog_HintUsed = c.hints;
        Relaxed_Mode = c.style;
        Match_Time_Left = 10 * MICROS;
        Level_Time = 90 * MICROS;
        Match_MovesLeft = 5;
        Match_HOG_Money_Bonus = 25;
        HogGoldBonus_Amount = 25;
        Match_money = 100;
        OpenTimeBonus();
        EXPECT_EQ(HogTimeBonus_Text(), c.text);
        Click(MsgBox_Buttons[0]);
        EXPECT_EQ(Match_Time_Left, 10 * MICROS + c.time_added_us);
        EXPECT_EQ(Level_Time, 90 * MICROS + c.time_added_us);
        EXPECT_EQ(Match_MovesLeft, 5 + c.moves_added);
        EXPECT_EQ(Hog_HintUsed, 0);
        ASSERT_EQ(Dlg_NameList(), "Dlg_HogGoldBonus");
        EXPECT_EQ(Dlg_TopIsModal(), 0);       // the scene under it still takes its clicks
        EXPECT_EQ(HogGoldBonus_Text(), "Scene complete! You found 25 gold.");
        Click(MsgBox_Buttons[0]);
        EXPECT_EQ(Dlg_NameList(), "");
        EXPECT_EQ(Match_money, 125);
        EXPECT_EQ(Match_HOG_Money_Bonus, 0);
    }
}

// The unlock box's OK gives the castle's reward and fades out to the next castle, with the
// scene-completed box waiting; the end box's OK starts the final scene; the scene-completed box
// shows the text the story composed and only closes.
TEST_F(SceneBoxTest, NoticesLeadTheStoryOn)
{
    Story_Step = 200;
    Current_Castle = 1;
    SceneBox_Pending = 0;
    UnlockWallpaper_Open();
    Click(MsgBox_Buttons[0]);
    EXPECT_EQ(Game_Mode, GAME_MODE_STORY_FADEOUT);
    EXPECT_EQ(SceneBox_Pending, 1);
    EXPECT_NE(SceneCompleted_Text.find("Castle 1 "), std::string::npos) << SceneCompleted_Text;

    Game_Mode = GAME_MODE_BETWEEN;
    SceneCompleted_Open();
    Click(MsgBox_Buttons[0]);
    EXPECT_EQ(Dlg_NameList(), "");
    EXPECT_EQ(Game_Mode, GAME_MODE_BETWEEN);

    Story_Step = STORY_STEP_OVER;
    EndGame_Open();
    Click(MsgBox_Buttons[0]);
    EXPECT_EQ(Story_Step, 1250);
    Hog_Exit(0, 1);
}

// Over a locked wallpaper the question shows the locked text on the dark screen, not the picture.
TEST_F(SceneBoxTest, WallpaperQuestionOverALockedPictureShowsNoPicture)
{
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        Wallpaper_Crt = 2;
        Hog_state[6] = locked ? 0 : 2;       // castle 2's scene unlocks wallpaper 2
        Wallpapers_RefreshUnlocked();
        OpenWallConfirm();
        PlatDraw_Cls();
        Dlg_DrawAll();
        PlatDraw_Flip(false);
        // the top-left corner lies far from the frame and the locked text
        EXPECT_EQ(Pixel(4, 4) == 0, locked) << std::hex << Pixel(4, 4);
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

// Every body, the longest castle text and gold amount among them, fits the height of its area in
// the font the box chose (the wrapping keeps it to the width).
TEST_F(SceneBoxTest, EveryBodyFitsItsFrame)
{
    SceneCompleted_Text = Txt_Get("MSGBOX_SCENE_COMPLETED1") + "6" + Txt_Get("MSGBOX_SCENE_COMPLETED2") +
                          "99999" + Txt_Get("MSGBOX_SCENE_COMPLETED3");
    HogGoldBonus_Amount = 99999;
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<std::string()> body;
        const int* font;
        int width, height;
    };
    const Case cases[] = {
        {"skip scene", OpenSkipHog, [] { return MBTXT_Texts[30]; }, &MsgBox_Font, 260, 120},
        {"skip riddle", OpenSkipRiddle, [] { return MBTXT_Texts[33]; }, &MsgBox_Font, 260, 120},
        {"clear scores", HsConfirm_OpenBox, [] { return MBTXT_Texts[17]; }, &MsgBox_Font, 260, 120},
        {"wallpaper", OpenWallConfirm, [] { return MBTXT_Texts[16]; }, &MsgBox_Font, 230, 140},
        {"upload", UploadConsent_Open, [] { return std::string(UploadConsent_Text); }, &MsgBox_Font, 294, 164},
        {"time bonus", OpenTimeBonus, HogTimeBonus_Text, &MsgBox_FontIndex, 280, 160},
        {"gold bonus", OpenGoldBonus, HogGoldBonus_Text, &MsgBox_FontIndex, 280, 160},
        {"unlocked", UnlockWallpaper_Open, [] { return MSGBOX_UNLOCK_WALLPAPER; }, &MsgBox_TitleFont, 280, 180},
        {"scene completed", SceneCompleted_Open, [] { return SceneCompleted_Text; }, &MsgBox_TitleFont, 280, 180},
        {"end", EndGame_Open, [] { return MSGBOX_END_GAME; }, &MsgBox_TitleFont, 280, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        Dlg_DrawAll();                       // the notices fit their body as they draw
        ASSERT_FALSE(c.body().empty());
        Font_Select(*c.font);
        EXPECT_LE(Txt_DrawWrapped(c.body(), 0, 0, c.width, 1, 0), c.height);
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}
