// flow/transitions.cpp — the modes between the levels, scenes and castles: the between-scenes
// mode, the fade to black that makes the level background, the scene fade-in, the story fade-out
// that starts the next castle, the fade to the wanted mode, the intro-scene and decoration-scene
// loops, the fade to the fake background, and the level background picture.
#include "flow/flow.h"

#include <algorithm>
#include <string>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"

namespace {
inline constexpr float RATE_SCENE_FADEIN   = 0.5f;   // alpha a second
inline constexpr float RATE_STORY_FADEOUT  = 0.5f;
inline constexpr float RATE_FADE_TO_WANTED = 0.5f;
inline constexpr float RATE_FADE_TO_BLACK  = 1.0f;
inline constexpr float RATE_BGFAKE         = 0.9f;
inline constexpr float RATE_SCENE_IN       = 0.6f;   // intro and decoration scenes appear
inline constexpr float RATE_SCENE_OUT      = 0.7f;   // an intro scene goes
inline constexpr int   FADE_GRAB_MS        = 100;    // the fade to black makes the background then
inline constexpr float NEUTRAL_CANVAS      = 0.43f;
inline constexpr float STORY_FADE_SKIPPED  = 1.1f;   // a right click ends the story fade-out
inline constexpr int   CONTINUE_FLAG       = 2;
inline constexpr int   LEVEL_BACKGROUNDS   = 3;

void BlackScreen(float alpha)
{
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(0, 0, 0);
    PlatDraw_SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
    PlatDraw_Rect(0, 0, (float)screen_dx, (float)screen_dy);
    PlatDraw_ResetState();
}

// The level background over the screen at alpha; false when there is no picture.
bool LevelBackground(float alpha)
{
    if (!Level_BgImage || !Level_BgReady)
        return false;
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
    Level_DrawBackground();
    PlatDraw_ResetState();
    return true;
}

// The neutral canvas over the layout area, scaled to the screen's layout.
void NeutralCanvas(int canvas_at_origin)
{
    if (!img_neutral_canvas) return;
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(NEUTRAL_CANVAS);
    PlatDraw_SetScale(X_downscale, Y_downscale);
    const float x = canvas_at_origin ? 0.0f : (float)Layout_Offset_X;
    const float y = canvas_at_origin ? 0.0f : (float)Layout_Offset_Y;
    PlatDraw_Image(img_neutral_canvas, x, y, 0);
    PlatDraw_ResetState();
}

// The three level pictures, loaded once; the grabs go to the work image, never into a picture.
PlatImage* Bg_Pictures[LEVEL_BACKGROUNDS] = {};
PlatImage* Bg_WorkImage = nullptr;
bool IsPicture(const PlatImage* img)
{
    return img && std::find(std::begin(Bg_Pictures), std::end(Bg_Pictures), img) != std::end(Bg_Pictures);
}

// The screen area of the layout into Level_BgImage; the background is then ready.
void GrabLevelBackground()
{
    if (PlatDraw_ScreenWidth() <= 0 || PlatDraw_ScreenHeight() <= 0)
        return;
    if (IsPicture(Level_BgImage))
        Level_BgImage = Bg_WorkImage;
    if (!Level_BgImage)
        Level_BgImage = PlatDraw_CreateImage(WorkImage_W, WorkImage_H, 1, 0);
    if (Level_BgImage && PlatDraw_GrabScreen(Level_BgImage, 0, Layout_Offset_X, Layout_Offset_Y)) {
        Level_BgReady = 1;
        Gfx_ApplyScale();
        PlatDraw_SetScale(1.0f, 1.0f);
    }
}

void ClearContinueFlag()
{
    if (hog_btns[HOGBTN_CONTINUE]) hog_btns[HOGBTN_CONTINUE]->states2 &= ~CONTINUE_FLAG;
}
} // namespace

// ---- between scenes -----------------------------------------------------------------------------

void Between_OnEnter()
{
    Config_WriteKey("STORY_STEP", std::to_string(Story_Step));
}

void Between_Update()
{
    Hog_DrawScene(0);
    if (PlatInput_KeyDown(VK_ESCAPE))
        Between_Leave();
}

void Between_Leave()
{
    Match_SaveCurrent(LevelCrt, 0);
    Hog_Exit(1, 1);
    Allow_Castle_Folders = -1;
    CastleInv_SetHidden(1);
    Game_SetMode(GAME_MODE_MAINMENU);
}

// ---- fade to black: the castle's scene becomes the level background, then the level ------------

void Loop_for_bgfake_start()
{
    Fade_Alpha = 0.0f;
    HogBtns_SetMask(0);
    level_is_running = 1;
    Gfx_ReleaseAll();
    Fade_Clock = 0;
    Allow_Castle_Folders = -1;
    CastleInv_SetHidden(1);
}

void BgFadeBlack_Update()
{
    if (Conv_IsOnTop()) {
        Hog_DrawScene(0);
        return;
    }
    const int before = Fade_Clock;
    Fade_Clock += (int)Frame_ms;
    if (Fade_Clock <= FADE_GRAB_MS) {
        Hog_DrawScene(0);
        return;
    }
    if (before <= FADE_GRAB_MS) {
        if (!Level_BgReady) {
            if (img_screen_copy) PlatDraw_GrabScreen(img_screen_copy, 0, 0, 0);
            Hog_DrawScene(0);
        }
        NeutralCanvas(0);
        GrabLevelBackground();
        Hog_DrawScene(0);
        return;
    }
    Fade_Alpha += RATE_FADE_TO_BLACK * Frame_dt_s;
    Hog_DrawScene(0);
    if (!LevelBackground(Fade_Alpha) && img_screen_copy && Level_BgImage) {
        PlatDraw_ResetState();
        PlatDraw_Image(img_screen_copy, 0, 0, 0);
    }
    if (Fade_Alpha < 1.0f)
        return;
    ClearContinueFlag();
    if (hog_crt >= 0 && hog_completed >= 0) {
        hog_completed = -1;
        Allow_Castle_Folders = -1;
        CastleInv_SetHidden(1);
        Hog_Exit(1, 1);
    }
    Match_Start(LevelCrt, Relaxed_Mode, 0);
    Fade_Alpha = 0.0f;
}

// ---- scene fade-in ------------------------------------------------------------------------------

void SceneFadeIn_OnEnter() { Fade_Alpha = 1.0f; }

void SceneFadeIn_Update()
{
    Hog_DrawScene(0);
    BlackScreen(Fade_Alpha);
    Fade_Alpha -= RATE_SCENE_FADEIN * Frame_dt_s;
    if (Fade_Alpha > 0.0f)
        return;
    Game_SetMode(Wanted_Game_Mode);
    if (SceneBox_Pending) {
        SceneCompleted_Open();
        SceneBox_Pending = 0;
    }
    Fade_Alpha = 0.0f;
}

// ---- story fade-out: the next castle, or the wanted mode ----------------------------------------

void Story_FadeOutStart()
{
    Fade_Alpha = 0.0f;
    Hog_Alpha = 1.0f;
    if (Dlg_AnyOpen() && !Dlg_IsTop(UnlockWallpaper_UI))
        Dlg_Close();
}

void Castle_StartNew()
{
    Hog_DrawScene(0);
    Gfx_DrawLayerM1();
    Story_FadeDelay -= (int)Frame_ms;
    if (Story_FadeDelay > 0)
        return;
    BlackScreen(Fade_Alpha);
    Fade_Alpha += RATE_STORY_FADEOUT * Frame_dt_s;
    if (mouse_right_pushed) {
        mouse_right_pushed = 0;
        Fade_Alpha = STORY_FADE_SKIPPED;
    }
    if (Fade_Alpha <= 1.0f)
        return;
    Fade_Alpha = 1.0f;
    if (Story_NextCastle < 1) {
        if (Wanted_Game_Mode > 0) {
            Game_SetMode(Wanted_Game_Mode);
        } else {
            Castle_Start(Current_Castle);
            Game_SetMode(GAME_MODE_CASTLE);
        }
        return;
    }
    Level_BgReady = 0;
    if (Story_NextCastle <= CASTLES) {
        Hog_Exit(1, 1);
        Current_Castle = Story_NextCastle;
        Allow_Castle_Folders = 1;
        Castle_Start(Current_Castle);
        Wanted_Game_Mode = GAME_MODE_CASTLE;
        Game_SetMode(GAME_MODE_SCENE_FADEIN);
        Story_NextCastle = 0;
        return;
    }
    CastleInv_SetHidden(1);
    if (!Hog_Start(Story_NextCastle, 0))
        Log_Print("story: scene " + std::to_string(Story_NextCastle) + " did not start (no script); it counts as done");
    Story_NextCastle = 0;
    Game_SetMode(Wanted_Game_Mode);
}

// ---- fade to the wanted mode, and the scene loops -----------------------------------------------

void FadeToWanted_Update()
{
    Hog_DrawScene(0);
    Fade_Alpha -= RATE_FADE_TO_WANTED * Frame_dt_s;
    if (Fade_Alpha <= 0.0f)
        Game_SetMode(Wanted_Game_Mode);
}

void IntroScene_Exit()
{
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    Level_DrawBackground();
    PlatDraw_ResetState();
    if (PlatInput_KeyDown(VK_ESCAPE))
        hog_completed = 1;
    if (hog_completed <= 0) {
        Hog_Alpha = std::min(Hog_Alpha + RATE_SCENE_IN * Frame_dt_s, 1.0f);
        Hog_DrawScene(0);
        Hog_CheckCompletion();
        if (hog_completed > 0 && level_is_running > 0) {
            Hog_Alpha = 1.0f;
            Level_IntroScene = -1;
            Hog_Exit(1, 1);
            Level_InitMovesFromSkill(0);
            Game_SetMode(GAME_MODE_INGAME);
        }
        return;
    }
    Hog_DrawScene(0);
    Hog_Alpha -= RATE_SCENE_OUT * Frame_dt_s;
    if (Hog_Alpha > 0.0f)
        return;
    Level_IntroScene = -1;
    Hog_Exit(1, 1);
    IntroReveal_ResetForLevel();
    Level_InitMovesFromSkill(0);
    level_is_running = 1;
    if (!Level_BgReady)
        Ingame_LoadBackground(1);
    Game_SetMode(GAME_MODE_INGAME);
    Hog_Alpha = 1.0f;
}

void DecoSceneLoop_Update()
{
    if (PlatInput_KeyDown(VK_ESCAPE))
        hog_completed = 1;
    if (hog_completed > 0) {
        Game_SetMode(GAME_MODE_BETWEEN);
        Hog_Alpha = 1.0f;
        return;
    }
    Hog_Alpha = std::min(Hog_Alpha + RATE_SCENE_IN * Frame_dt_s, 1.0f);
    Hog_DrawScene(0);
    Hog_CheckCompletion();
}

// ---- fade to the fake background: level 1 of a new game ----------------------------------------

void BgFakeFade_Update()
{
    Hog_DrawScene(0);
    if (Conv_IsOnTop())
        return;
    if (!LevelBackground(Fade_Alpha))
        BlackScreen(Fade_Alpha);
    Fade_Alpha += RATE_BGFAKE * Frame_dt_s;
    if (Fade_Alpha < 1.0f)
        return;
    ClearContinueFlag();
    if (hog_crt >= 0 && hog_completed >= 0) {
        hog_completed = -1;
        Hog_Exit(0, 1);
    }
    Match_Start(LevelCrt, Relaxed_Mode, 0);
    Fade_Alpha = 0.0f;
}

// ---- the level background -------------------------------------------------------------------------

void Ingame_LoadBackground(int random)
{
    if (Level_BgReady)
        return;
    // random 1 chooses among the first picture only, as every level past the third does
    const int n = (random == 0 && LevelCrt >= 1 && LevelCrt <= LEVEL_BACKGROUNDS) ? LevelCrt : 1;
    PlatImage*& picture = Bg_Pictures[n - 1];
    if (!picture)
        picture = Img_Load("./images/gui/ingame/level_background" + std::to_string(n) + ".jpg", 0);
    if (!picture)
        return;
    if (!IsPicture(Level_BgImage))
        Bg_WorkImage = Level_BgImage;
    Level_BgImage = picture;
    Gfx_ApplyScale();
    PlatDraw_SetScale(1.0f, 1.0f);
    Level_BgReady = 1;
}

void Ingame_RenderBackground(int force, int canvas)
{
    if (force == 1)
        Level_BgReady = 0;
    if (Level_BgReady)
        return;
    if (canvas == 1)
        NeutralCanvas(1);
    GrabLevelBackground();
}
