// flow/flow_standin.cpp — stand-ins for the parts of the game flow not built yet: the story
// machine and its modes, the level-won panel, the boxes, the level logs, the high scores, the
// main menu and the front-end screens. Each function says what it lacks.
#include "flow/flow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/frontend.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "scenes/scenes.h"
#include "platform/plat_random.h"
#include "platform/plat_window.h"
#include "spells/spells.h"

int   LevelCrt                = 0;
int   Match_MinigameFromLevel = 0;
int   Wanted_Game_Mode        = 0;
float Fade_Alpha              = 0.0f;

// Stand-in: lacks the story machine.
void Story_Update() {}

// Stand-ins of the flow's modes: each lacks its screen and draws nothing.
void Postgame_FadeOut() {}
void Intro_Update() {}
void Intro_Start() {}
// Stand-in: lacks the scenes and castles between levels; the current level starts at once.
void Between_Update() { Match_Start(LevelCrt, Relaxed_Mode, 0); }
void Between_OnEnter() {}
// Stand-in: lacks the final scene; the finished game returns to the main menu.
void Story_FinalScene()
{
    Story_Step = STORY_STEP_FINAL;
    Game_SetMode(GAME_MODE_MAINMENU);
}
void BgFadeBlack_Update() {}
void Loop_for_bgfake_start() {}
void SceneFadeIn_Update() {}
void SceneFadeIn_OnEnter() {}
void Castle_StartNew() {}
void Story_FadeOutStart() {}
void FadeToWanted_Update() {}
void DecoSceneLoop_Update() {}
void BgFakeFade_Update() {}

// Stand-in: lacks the main menu's images.
int MainMenu_LoadImages() { return 0; }
// Stand-in: lacks the main menu's buttons.
int MainMenu_CreateButtons() { return 0; }
// Stand-in: lacks the main menu's layout.
int MainMenu_Layout() { return 0; }
// Stand-in: the menu's thin snow, no particles and no effects left from before; lacks the
// background image, the saved match, the menu scene, the music and the first-start name box.
void MainMenu_Enter()
{
    Snow_density = 0.25f;
    Particles_KillAll();
    Gfx_ClearAll();
}
// Stand-in: lacks the menu background image.
void MainMenu_FreeBackground() {}

// Stand-in: a winter sky over snow with the game's title, the snowfall and the effect layers;
// lacks the menu scene, the buttons and their actions, the style button, the sparkles and the
// developer keys of the menu.
void MainMenu_Frame()
{
    const int w = PlatDraw_ScreenWidth() > 0 ? PlatDraw_ScreenWidth() : screen_dx;
    const int h = PlatDraw_ScreenHeight() > 0 ? PlatDraw_ScreenHeight() : screen_dy;
    if (w <= 0 || h <= 0)
        return;
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    // night blue at the top to pale ice at the horizon, in 4-pixel bands
    const int horizon = h * 3 / 4;
    for (int y = 0; y < horizon; y += 4) {
        const float t = (float)y / (float)horizon;
        PlatDraw_SetColor((int)(18 + t * 150), (int)(34 + t * 170), (int)(82 + t * 160));
        PlatDraw_Rect(0, (float)y, (float)w, 4.0f);
    }
    // snowfield, lighter toward the viewer
    for (int y = horizon; y < h; y += 4) {
        const float t = (float)(y - horizon) / (float)(h - horizon);
        PlatDraw_SetColor((int)(200 + t * 50), (int)(214 + t * 38), (int)(236 + t * 19));
        PlatDraw_Rect(0, (float)y, (float)w, 4.0f);
    }
    // a far mountain ridge, in 4-pixel columns
    for (int x = 0; x < w; x += 4) {
        const float ridge = (float)h * (0.10f + 0.06f * std::sin(x * 0.0043f) +
                                        0.035f * std::sin(x * 0.0131f + 1.3f));
        PlatDraw_SetColor(150, 172, 205);
        PlatDraw_Rect((float)x, (float)horizon - ridge, 4.0f, ridge);
        PlatDraw_SetColor(236, 243, 252);   // snow caps
        PlatDraw_Rect((float)x, (float)horizon - ridge, 4.0f, ridge * 0.18f);
    }
    // the snowfall in its six depth layers, blown by the wind
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1.0f);
    Snow_Update();
    Particles_UpdateDraw();
    PlatDraw_ResetState();
    // the title, in the largest loaded face up to 72 pixels
    int best = -1;
    for (int i = 0; i < FONT_COUNT; ++i)
        if (Fonts[i].img && Fonts[i].size <= 72 && (best < 0 || Fonts[i].size > Fonts[best].size))
            best = i;
    if (best >= 0) {
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        Font_Select(best);
        PlatDraw_SetColor(20, 40, 90);
        Txt_DrawCentered(Game_Title, w / 2 + 3, h / 3 + 3);
        PlatDraw_SetColor(255, 255, 255);
        Txt_DrawCentered(Game_Title, w / 2, h / 3);
    }
    PlatDraw_ResetState();
    Gfx_DrawLayerM10();
    Gfx_DrawLayerM5();
    PlatDraw_ResetState();
}

// Stand-ins of the front-end screens: each lacks its images, controls and dialogs.
int Players_Init() { return 0; }
int Help_Init() { return 0; }
int Wallpapers_Init() { return 0; }
int Dlg_WinLevel_Init() { return 0; }
int Help_Layout() { return 0; }
int Wallpapers_Layout() { return 0; }
int Players_Layout() { return 0; }


// ---- what the match lifecycle calls -------------------------------------------------------------
int Allow_Castle_Folders = 0;
std::vector<std::string> Flow_StandinCalls;


namespace {
inline constexpr int LEVELWON_CLICK_MS = 1500;   // the result shows this long before a click counts
inline constexpr int LEVELWON_GAME_LOST = 3;     // LevelWon_Flag of the stand-in lose-game screen
inline constexpr size_t STANDIN_CALLS_MAX = 4096;   // the record keeps the first calls only
void Called(const std::string& call)
{
    if (Flow_StandinCalls.size() < STANDIN_CALLS_MAX) Flow_StandinCalls.push_back(call);
}
} // namespace

// Stand-in: lacks the maniac styles' level pictures; the castle scene's picture stays.
void Ingame_LoadBackground(int mode) { Called("Ingame_LoadBackground(" + std::to_string(mode) + ")"); }
// Stand-in: lacks the question before the high scores are cleared; the screen stays as it is.
void HsConfirm_OpenBox() { Called("HsConfirm_OpenBox()"); }
// Stand-in: lacks the help screen.
void Help_Open() { Called("Help_Open()"); }
// Stand-in: lacks the scene buttons.
void HogBtns_SetMask(int mask) { Called("HogBtns_SetMask(" + std::to_string(mask) + ")"); }
// Stand-in: lacks the main menu's logo; its point is the menu's upper middle.
int MainMenu_LogoX = 0, MainMenu_LogoY = 0;

// Stand-in: the wind starts again with each level; lacks the board's music and the level-start
// statistics of the story; counts the entry in the progress tables.
void Ingame_OnEnter()
{
    Ambient_Start();
    if (Previous_Game_Mode != GAME_MODE_INGAME)
        Progress_BoardEntry(PLAYER_CRT, LevelCrt);
}

// The effects of the stand-in result screen: fireworks and halos over a won level with its words
// sparkling, sparks over the lost words of a lost one.
namespace {
int LevelWon_FireworkTimer = 0;             // ms to the next firework
int LevelWon_SparkleTimer = 0;              // ms to the next sparkle over the won or lost words
inline constexpr int LEVELWON_FIRST_FIREWORK_MS = 300;
inline constexpr int LEVELWON_SPARKLE_MS = 5000;
inline constexpr int LEVELLOST_SPARKLE_MS = 22000;

void LevelWon_Effects(bool won)
{
    Gfx_UpdateAll();
    MapEffect_UpdateAll();
    LevelWon_SparkleTimer -= (int)Frame_ms;
    if (won) {
        Gfx_WinHalos();
        Gfx_WinHalos();
        LevelWon_FireworkTimer -= (int)Frame_ms;
        if (LevelWon_FireworkTimer <= 0) {
            LevelWon_FireworkTimer = PlatRand_Int(2000, 4000);
            Gfx_Firework3D();
            Gfx_ColorBurst(PlatRand_Float(0, (float)screen_dx), PlatRand_Float(0, (float)screen_dy), 0.12f, -5);
        }
        if (LevelWon_SparkleTimer <= 0) {
            LevelWon_SparkleTimer = LEVELWON_SPARKLE_MS;
            Gfx_MapSparkle();
        }
    } else if (LevelWon_SparkleTimer <= 0) {
        LevelWon_SparkleTimer = LEVELLOST_SPARKLE_MS;
        Gfx_MapSparkFrame();
    }
    Gfx_DrawLayerM10();
    Gfx_DrawLayerM5();
    Gfx_DrawLayerM1();
    PlatDraw_ResetState();
}
} // namespace

// Stand-in: records the result in the progress tables, and a won level locks the wind's restart
// for the rest of the run; a lost level's words start sparkling.
void LevelWon_UpdateStats()
{
    if (LevelWon_Flag == 1) Ambient_Lock = 3;
    if (LevelWon_Flag == 1 || LevelWon_Flag == 2)
        Progress_LevelEnded(PLAYER_CRT, LevelCrt, LevelWon_Flag == 1);
    LevelWon_FireworkTimer = LEVELWON_FIRST_FIREWORK_MS;
    LevelWon_SparkleTimer = 0;
}

// Stand-in: lacks the end-of-level score and the level-won panel; shows the result.
void LevelWon_Start(int timer_ms)
{
    LevelWon_Flag = 1;
    LevelWon_Timer = timer_ms;
    Game_SetMode(GAME_MODE_LEVELWON);
}

// Stand-in: lacks the intro scenes; the level starts at once.
void IntroScene_Exit()
{
    Level_InitMovesFromSkill(0);
    Game_SetMode(GAME_MODE_INGAME);
    Match_SaveCurrent(LevelCrt, 1);
}


// Stand-in of the level-won mode: lacks the completion sequence, the level-won panel, the
// lost-life and end-of-game boxes and the story. It shows the board with the result; a click
// after a moment goes on as the game does: a win advances to the next level, a lost life replays
// the level, a lost game starts again from this level.
void Ingame_LevelWonSequence()
{
    LevelWon_Timer += (int)Frame_ms;
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    PlatDraw_SetAlpha(1.0f);
    Level_DrawBackground();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    Board_DrawCells();
    Pieces_DrawAll(0);
    Board_DrawBoxes();
    Pieces_DrawAll(1);
    Board_DrawFog();
    const bool won = LevelWon_Flag == 1;
    const bool game_lost = LevelWon_Flag == LEVELWON_GAME_LOST;
    LevelWon_Effects(won);
    Gfx_DrawShadowBox(Screen_Center_X - 300, Screen_Center_Y - 80, 600, 160, 0.7f);
    Font_Select(34);
    PlatDraw_SetColor(255, 240, 190);
    Txt_DrawCentered(won ? COMPLETED_LEVEL_FX_TITLE
                         : std::string(game_lost ? "The game is lost" : "The level is lost"),
                     Screen_Center_X, Screen_Center_Y - 30);
    Font_Select(27);
    PlatDraw_SetColor(220, 235, 255);
    Txt_DrawCentered(won ? "Click to play the next level" : "Click to try again", Screen_Center_X,
                     Screen_Center_Y + 35);
    PlatDraw_SetColor(255, 255, 255);
    if (LevelWon_Flag == 2) {               // a life lost: its box says so, and its OK retries
        if (!Dlg_AnyOpen()) LoseLife_OpenBox();
        return;
    }
    if (LevelWon_Timer < LEVELWON_CLICK_MS || !Mouse_L_released)
        return;
    Mouse_L_released = 0;
    if (won) {
        LevelWon_DumpInfo(LevelCrt);
        LevelWon_BackupAndAdvance();
        Match_Start(LevelCrt, Relaxed_Mode, 0);
    } else if (game_lost) {
        Match_ResetForRetry();
        Match_Start(LevelCrt, Relaxed_Mode, 0);
    } else {
        level_is_running = 0;
        Level_Restart();
    }
}


// ---- the scene boxes: stand-ins that lack their frames and texts --------------------------------
// The gold-bonus box pays at once on its first frame and closes; the time-bonus box goes on to the
// gold-bonus box; the skip boxes close. Each draws nothing.
int Dlg_HogGoldBonus_Setup() { return 0; }
int Dlg_HogGoldBonus_UI()
{
    Dlg_Close();
    Hog_PayMoneyBonus();
    return 0;
}
int Dlg_HogGoldBonus_Draw() { return 0; }
int Dlg_HogTimeBonus_Setup() { return 0; }
int Dlg_HogTimeBonus_UI()
{
    Hog_HintUsed = 0;
    Dlg_Open(Dlg_HogGoldBonus_Setup, Dlg_HogGoldBonus_UI, Dlg_HogGoldBonus_Draw, 0, 1, 1, "Dlg_HogGoldBonus");
    return 0;
}
int Dlg_HogTimeBonus_Draw() { return 0; }
int Dlg_SkipHog_Setup() { return 0; }
int Dlg_SkipHog_UI()
{
    Dlg_Close();
    return 0;
}
int Dlg_SkipHog_Draw() { return 0; }
int Dlg_SkipRiddle_Setup() { return 0; }
int Dlg_SkipRiddle_UI()
{
    Dlg_Close();
    return 0;
}
int Dlg_SkipRiddle_Draw() { return 0; }
// Stand-in: lacks the corner images of the wide layout.
void Screen_DrawCorners() {}

// Stand-in: lacks the mini-game and money events; records the event.
void Minigame_StartOrMoneyDialog(int event, int price, int x, int y)
{
    Called("Minigame_StartOrMoneyDialog(" + std::to_string(event) + "," + std::to_string(price) + "," +
           std::to_string(x) + "," + std::to_string(y) + ")");
}

// Stand-ins asked for by the developer keys: each records its call and lacks its work.
int Intro_Step = 0;
// Stand-in: lacks the story machine's continuation.
void Story_ContinueAfterLevel() { Called("Story_ContinueAfterLevel()"); }
// Stand-in: lacks the unlock-wallpaper box.
void Castle_OpenUnlockWallpaperBox() { Called("Castle_OpenUnlockWallpaperBox()"); }
// Stand-in: lacks the upload question.
void UploadConsent_Open() { Called("UploadConsent_Open()"); }
