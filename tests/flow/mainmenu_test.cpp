// tests/flow/mainmenu_test.cpp — the main menu: the style cycle and the style button, the Play
// decision, the options hint, the layout at three screen sizes, the hidden promotion button, what
// is drawn under a dialog, and saves from the menu that keep the stored match.
#include "flow/crosspromo.h"
#include "tests/flow/frontend_fixture.h"

#include "flow/frontend.h"
#include "fx/fx.h"
#include "spells/tut_local.h"

#include <string>
#include <vector>

namespace {

int Sparkles()
{
    int n = 0;
    for (const GfxRef& r : Gfx_Pool)
        if (r && r->name == 84) ++n;
    return n;
}

class MainMenuTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Load();
        ConfigBin_New = 0;
        MakeMenuScreens();
        MainMenu_Layout();
        Relaxed_Mode = -1;
        Story_Step = 0;
        Game_Mode_Just_Choosen = 0;
        First_Run = 0;
        tut_arrow_on = 0;
        MainMenu_OptionsHint = 0;
        Dialog_Seen[631] = 0;
        CrossPromo_Count = 0;
    }
    void TearDown() override
    {
        Relaxed_Mode = RELAXED_TIMED;
        Story_Step = 0;
        tut_arrow_on = 0;
        Game_Mode = GAME_MODE_MAINMENU;
        FrontEndTest::TearDown();
    }
    static GUIBtn* Btn(int i) { return MainMenu_Btns[i]; }
    static void Press(int i) { Btn(i)->On_MouseLeftUp(Btn(i)); }
    // One frame as the main loop runs it in the menu.
    void MenuFrame()
    {
        PlatInput_BeginFrame();
        Input_Update();
        Dlg_HandleUI();
        MainMenu_Frame();
    }
};

TEST_F(MainMenuTest, TheStyleCyclesTimedMovesRelaxedAndLeavesOtherValues)
{
    const int cases[][2] = {{-1, 8}, {0, 8}, {8, 1}, {1, 0}, {9, 1}, {2, 2}, {4, 4}};
    for (const auto& c : cases) EXPECT_EQ(MainMenu_NextStyle(c[0]), c[1]) << c[0];

    // three presses from a fresh profile, each saved twice so both copies hold it
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        Press(MM_BTN_STYLE);
        seen.push_back(Relaxed_Mode);
        EXPECT_EQ(Game_Mode_Just_Choosen, i == 0 ? 1 : 2);
        EXPECT_EQ(Flow_ReadFile(Player("match.mtc")), Flow_ReadFile(Player("match2.mtc")));
    }
    EXPECT_EQ(seen, (std::vector<int>{8, 1, 0}));
}

TEST_F(MainMenuTest, TheStyleButtonShowsTheStyleAndItsTooltip)
{
    struct Case { int style; const char* caption; PlatImage* face; int tooltip; };
    const Case cases[] = {
        {0, "Timed", img_mm_btn_play_relax_timed, 241},
        {8, "Moves", img_mm_btn_play_relax_moves, 242},
        {9, "Moves", img_mm_btn_play_relax_moves, 242},
        {1, "Relaxed", img_mm_btn_play_relax_relax, 243},
        {-1, "Game style", img_mm_btn_play_relax_relax, 244},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Relaxed_Mode = c.style;
        MainMenu_UpdateStyleButton();
        EXPECT_EQ(Btn(MM_BTN_STYLE)->caption, c.caption);
        EXPECT_EQ(Btn(MM_BTN_STYLE)->img_default, c.face);
        EXPECT_EQ(Btn(MM_BTN_STYLE)->tooltip_ID, c.tooltip);
        ASSERT_NE(c.face, nullptr);
    }
    // the styles of saved match-3-only games and other values leave the button as it was
    for (int style : {2, 4, -3}) {
        Relaxed_Mode = style;
        MainMenu_UpdateStyleButton();
        EXPECT_EQ(Btn(MM_BTN_STYLE)->tooltip_ID, 244) << style;
    }
    std::string text;
    ASSERT_TRUE(Conv_TooltipText(241, text));
    EXPECT_NE(text.find("Timed"), std::string::npos) << text;
}

TEST_F(MainMenuTest, PlayChoosesBetweenTheStyleHintANewGameAndTheResumeBox)
{
    enum Outcome { HINT, NEW_GAME, RESUME };
    struct Case { const char* what; int story, chosen, first_run; bool saved; int style; Outcome out; };
    const Case cases[] = {
        {"fresh profile, no style yet", 0, 0, 0, false, -1, HINT},
        {"fresh profile with a saved style", 0, 0, 1, true, 8, HINT},
        {"first run after a style click", 0, 1, 1, true, 1, NEW_GAME},
        {"no saved match", 0, 1, 0, false, 0, NEW_GAME},
        {"a saved started story", 20, 1, 0, true, 8, RESUME},
        {"a saved story in the first run still resumes", 20, 0, 0, true, 1, RESUME},
        {"a saved match whose style is unset", 20, 1, 0, true, -1, NEW_GAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(Player("match.mtc"));
        fs::remove(Player("match2.mtc"));
        Game_Mode = GAME_MODE_MAINMENU;
        Relaxed_Mode = c.style;
        Story_Step = c.story;
        if (c.saved) {
            ASSERT_EQ(Match_SaveCurrent(1, 0), 1);
        }
        Game_Mode_Just_Choosen = c.chosen;
        First_Run = c.first_run;
        conv_dlg_crt_id = 0;
        tut_arrow_on = 0;
        Press(MM_BTN_PLAY);
        EXPECT_EQ(conv_dlg_crt_id == 632 && tut_arrow_on != 0, c.out == HINT);
        EXPECT_EQ(Game_Mode == GAME_MODE_BETWEEN && Story_Step == 5, c.out == NEW_GAME);
        EXPECT_EQ(Dlg_NameList() == "Dlg_ResumeMatch", c.out == RESUME);
        if (c.out == HINT) {
            EXPECT_EQ((int)Tut_Arrow_X, (int)Btn(MM_BTN_STYLE)->x - 60);
            EXPECT_EQ((int)Tut_Arrow_Y, (int)Btn(MM_BTN_STYLE)->y + 16);
        }
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    // the unset style starts the moves style
    Relaxed_Mode = -1;
    MainMenu_StartNewGame();
    EXPECT_EQ(Relaxed_Mode, RELAXED_MOVES);
}

TEST_F(MainMenuTest, TheOptionsHintIsGivenOnceUnderItsConditions)
{
    struct Case { const char* what; int pattern, seen, story, hint, small, player; bool due; };
    const Case cases[] = {
        {"all met", 2, 0, 6, 0, 1, 1, true},
        {"no reveal pattern yet", 0, 0, 6, 0, 1, 1, false},
        {"already seen", 2, 2, 6, 0, 1, 1, false},
        {"the story not begun", 2, 0, 1, 0, 1, 1, false},
        {"given in this run", 2, 0, 6, 1, 1, 1, false},
        {"large gems", 2, 0, 6, 0, 0, 1, false},
        {"a third player", 2, 0, 6, 0, 1, 2, false},
    };
    for (const Case& c : cases) {
        IntroReveal_Pattern = c.pattern;
        Dialog_Seen[631] = c.seen;
        Story_Step = c.story;
        MainMenu_OptionsHint = c.hint;
        SMALLGEMS_MODE = c.small;
        PLAYER_CRT = c.player;
        EXPECT_EQ(MainMenu_OptionsHintDue() == 1, c.due) << c.what;
    }
    PLAYER_CRT = 0;
    MainMenu_OptionsHint = 0;
    Dialog_Seen[631] = 0;

    // the talk starts on entering; once it is over the arrow points at the options and the seen
    // state becomes 3, saved with the match
    IntroReveal_Pattern = 2;
    Story_Step = 6;
    Relaxed_Mode = RELAXED_TIMED;
    ASSERT_EQ(Match_SaveCurrent(1, 0), 1);
    MainMenu_Enter();
    EXPECT_EQ(MainMenu_OptionsHint, 1);
    EXPECT_EQ(conv_dlg_crt_id, 631);
    MenuFrame();
    EXPECT_EQ(MainMenu_OptionsHint, 1);     // not while the talk is open
    while (Dlg_AnyOpen()) Dlg_Close();
    Dialog_Seen[631] = 2;
    MenuFrame();
    EXPECT_EQ(MainMenu_OptionsHint, 2);
    EXPECT_EQ(Dialog_Seen[631], 3);
    EXPECT_EQ((int)Tut_Arrow_X, (int)Btn(MM_BTN_OPTIONS)->x - 60);
    Dialog_Seen[631] = 0;
    ASSERT_EQ(Match_Load(1), 1);            // the seen state survives the loader's choice of copy
    EXPECT_EQ(Dialog_Seen[631], 3);
    MainMenu_FreeBackground();
}

TEST_F(MainMenuTest, TheLayoutAtThreeScreenSizes)
{
    struct Case { int w, h, lowres; int play_x, play_y, style_y, options_x, user_x, wall_x, quit_x, row_y; };
    // Play 180 x 100, side buttons 170 x 60, the panel 280 high
    const Case cases[] = {
        {1024, 768, 1, 422, 658, 493, 78, 250, 604, 776, 708},
        {1680, 1050, 0, 750, 940, 775, 282, 516, 994, 1228, 990},
        {1920, 1080, 0, 870, 911, 805, 402, 636, 1114, 1348, 961},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        LOWRESOLUTION_MODE = c.lowres;
        Screen(c.w, c.h);
        EXPECT_EQ((int)Btn(MM_BTN_PLAY)->x, c.play_x);
        EXPECT_EQ((int)Btn(MM_BTN_PLAY)->y, c.play_y);
        EXPECT_EQ((int)Btn(MM_BTN_STYLE)->y, c.style_y);
        EXPECT_EQ((int)Btn(MM_BTN_OPTIONS)->x, c.options_x);
        EXPECT_EQ((int)Btn(MM_BTN_USER)->x, c.user_x);
        EXPECT_EQ((int)Btn(MM_BTN_WALLPAPERS)->x, c.wall_x);
        EXPECT_EQ((int)Btn(MM_BTN_QUIT)->x, c.quit_x);
        for (int i : {MM_BTN_USER, MM_BTN_OPTIONS, MM_BTN_WALLPAPERS, MM_BTN_QUIT})
            EXPECT_EQ((int)Btn(i)->y, c.row_y) << i;
        EXPECT_EQ(Btn(MM_BTN_STYLE)->tooltip_offsetx, c.w / 2 + 150);
        // the buttons lie inside the screen and do not overlap
        for (int i : {MM_BTN_PLAY, MM_BTN_STYLE, MM_BTN_USER, MM_BTN_OPTIONS, MM_BTN_WALLPAPERS, MM_BTN_QUIT}) {
            EXPECT_GE(Btn(i)->hit_x_left, 0) << i;
            EXPECT_LE(Btn(i)->hit_x_right, c.w) << i;
            EXPECT_LE(Btn(i)->hit_y_bottom, c.h) << i;
        }
        EXPECT_LE(Btn(MM_BTN_STYLE)->hit_y_bottom, Btn(MM_BTN_PLAY)->hit_y_top);
    }
    LOWRESOLUTION_MODE = 0;
}

// What a level, a spell or the story's fade-out left running is cleared when the menu is entered.
TEST_F(MainMenuTest, EnteringTheMenuClearsWhatTheGameLeft)
{
    Snow_density = 1.0f;
    Spellsticked = 2;
    Game_Reset_Reason = 1;
    Ingame_FadeLevel = 5;
    tut_arrow_on = 1;
    conv_dlg_last_finished = 17;
    Gfx_FadeAll = 1;
    Story_NextCastle = 3;
    Exit_OpenBox();
    MainMenu_Enter();
    EXPECT_FLOAT_EQ(Snow_density, 0.25f);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(Game_Reset_Reason, GAME_RESET_NEW);
    EXPECT_EQ(Ingame_FadeLevel, 0);
    EXPECT_EQ(tut_arrow_on, 0);
    EXPECT_EQ(conv_dlg_last_finished, 0);
    EXPECT_EQ(Gfx_FadeAll, 0);
    EXPECT_EQ(Story_NextCastle, 0) << "no castle is left pending for a later fade-out";
    EXPECT_FALSE(Dlg_AnyOpen());
    EXPECT_NE(MainMenu_BgImg, nullptr);
    MainMenu_FreeBackground();
    EXPECT_EQ(MainMenu_BgImg, nullptr);

    // a stored style counts as chosen only while the story has not begun
    struct Case { int story, style, chosen_before, chosen_after; };
    const Case cases[] = { {0, 8, 0, 1}, {0, 0, 0, 1}, {0, -1, 0, 0}, {20, 8, 0, 0}, {0, 1, 2, 2} };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.story) + " " + std::to_string(c.style));
        Story_Step = c.story;
        Relaxed_Mode = c.style;
        ASSERT_EQ(Match_SaveCurrent(1, 0), 1);
        ASSERT_EQ(Match_SaveCurrent(1, 0), 1);      // both copies, as the loader may pick either
        Game_Mode_Just_Choosen = c.chosen_before;
        MainMenu_Enter();
        EXPECT_EQ(Game_Mode_Just_Choosen, c.chosen_after);
        MainMenu_FreeBackground();
    }
}

TEST_F(MainMenuTest, WithoutCrossPromotionThePromoButtonIsHiddenAndNothingSparkles)
{
    MainMenu_Enter();
    EXPECT_EQ(Btn(MM_BTN_PROMO)->states, BTN_ST_HIDDEN | BTN_ST_DISABLED);
    for (int i = 0; i < 200; ++i) MenuFrame();
    EXPECT_EQ(Sparkles(), 0);
    // the mini-games and upload buttons stay hidden whatever set them
    Btn(MM_BTN_MINIGAMES)->states = 0;
    Btn(MM_BTN_UPLOAD)->states = 0;
    MenuFrame();
    EXPECT_TRUE(Btn(MM_BTN_MINIGAMES)->states & BTN_ST_HIDDEN);
    EXPECT_EQ(Btn(MM_BTN_UPLOAD)->states & (BTN_ST_HIDDEN | BTN_ST_DISABLED), BTN_ST_HIDDEN | BTN_ST_DISABLED);

    CrossPromo_Count = 3;
    MainMenu_Enter();
    EXPECT_EQ(Btn(MM_BTN_PROMO)->states, 0);
    for (int i = 0; i < 200; ++i) MenuFrame();
    EXPECT_GT(Sparkles(), 0);
    MainMenu_FreeBackground();
}

TEST_F(MainMenuTest, UnderADialogThePanelAndButtonsAreNotDrawnUnlessTheArrowIsOn)
{
    std::vector<PlatDrawCall> calls;
    auto panel_drawn = [&] {
        calls.clear();
        PlatDraw_Record = &calls;
        MenuFrame();
        PlatDraw_Record = nullptr;
        for (const PlatDrawCall& c : calls)
            if (c.img == MainMenu_PanelImg) return true;
        return false;
    };
    ASSERT_NE(MainMenu_PanelImg, nullptr);
    EXPECT_TRUE(panel_drawn());
    Exit_OpenBox();
    EXPECT_FALSE(panel_drawn());
    tut_arrow_on = 1;
    EXPECT_TRUE(panel_drawn());
}

// A match left in a scene keeps its mode and scene buttons when the style is changed in the menu.
TEST_F(MainMenuTest, SavesFromTheMenuKeepTheStoredModeAndSceneButtons)
{
    Relaxed_Mode = RELAXED_TIMED;
    Story_Step = 20;
    Game_Mode = GAME_MODE_HOG;
    Hog_Buttons_states = 0x15;
    ASSERT_EQ(Match_SaveCurrent(3, 0), 1);
    Game_Mode = GAME_MODE_MAINMENU;
    MainMenu_Enter();
    EXPECT_EQ(Hog_Buttons_states, 0);       // the menu shows no scene button
    Press(MM_BTN_STYLE);
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
    ASSERT_EQ(Match_Load(1), 1);
    EXPECT_EQ(Relaxed_Mode, RELAXED_MOVES);
    EXPECT_EQ(Match_GameMode, GAME_MODE_HOG);
    EXPECT_EQ(Hog_Buttons_states, 0x15);
    MainMenu_FreeBackground();
}

} // namespace
