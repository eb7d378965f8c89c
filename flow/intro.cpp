// flow/intro.cpp — the intro screen, game mode GAME_MODE_INTRO: three story scenes (123, 122, 121)
// with fades through black between them and a skip button, then the main menu. Nothing in the
// game opens it; it is here so that every mode of the mode table has its screen.
#include "flow/flow.h"

#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"

int     Intro_SceneIndex   = 1;
int     Intro_FadeState    = INTRO_SHOWING;
int     Intro_SceneRunning = 0;
GUIBtn* Intro_SkipBtn      = nullptr;
std::string Intro_SkipCaption;

namespace {

constexpr int INTRO_SCENES[INTRO_SCENE_COUNT + 1] = { 0, 123, 122, 121 };   // by Intro_SceneIndex

int OnSkip(GUIBtn*) { Intro_OnSkip(); return 0; }

// A scene whose script is missing counts as finished at once, so the intro still reaches the menu.
void StartScene(int index)
{
    const int id = INTRO_SCENES[index];
    Intro_SceneRunning = Scene_Start(id, 0);
    if (!Intro_SceneRunning)
        Log_Print("intro: scene " + std::to_string(id) + " is missing; going on without it");
    HogBtns_SetMask(0);
}

void DrawBlack()
{
    PlatDraw_ResetState();
    PlatDraw_SetColor(0, 0, 0);
    PlatDraw_SetAlpha(Fade_Alpha);
    PlatDraw_Rect(0, 0, (float)screen_dx, (float)screen_dy);
    PlatDraw_ResetState();
}

} // namespace

void Intro_Open()
{
    Intro_SceneIndex = 1;
    Match_HOG_Money_Bonus = 0;
    Fade_Alpha = 0;
    Intro_SkipCaption = HOG_BTN_Texts[0];
    const int font = Font_FitWrapped(Intro_SkipCaption, 36, 87, 16);
    GUIBtn_FreeLater(Intro_SkipBtn);
    const int x = screen_dx - PlatDraw_ImageWidth(img_btn5_default) - 16;
    Intro_SkipBtn = GUIBtn::Std1_Create(0, x, HogBtns_Y - 37, OnSkip, img_btn5_default, img_btn5_hovered,
                                        img_btn5_pressed, Intro_SkipCaption, font);
    PlatDraw_SetClsColor(50, 50, 50);
    Game_SetMode(GAME_MODE_INTRO);
}

void Intro_Start()
{
    PlatDraw_SetClsColor(0, 0, 0);
    StartScene(1);
}

void Intro_Update()
{
    if (PlatInput_KeyHit(VK_ESCAPE) > 0 || PlatInput_KeyHit(VK_RETURN) > 0) {
        Intro_OnSkip();
        return;
    }
    if (Intro_SkipBtn) Intro_SkipBtn->Update();
    if (Game_Mode != GAME_MODE_INTRO) return;   // the button skipped
    if (Intro_SceneRunning) {
        Hog_DrawScene(0);
        Hog_CheckCompletion();
    }
    const float step = 0.8f * Frame_ms / 1000.0f;
    if (Intro_FadeState == INTRO_FADING_OUT) {
        DrawBlack();
        Fade_Alpha += step;
        if (Fade_Alpha > 1) {
            Fade_Alpha = 1;
            if (Intro_SceneIndex >= INTRO_SCENE_COUNT) {
                Intro_GoMainMenu();
                return;
            }
            Intro_SceneIndex += 1;
            StartScene(Intro_SceneIndex);
            hog_completed = 0;
            Intro_FadeState = INTRO_FADING_IN;
        }
    } else if (Intro_FadeState == INTRO_FADING_IN) {
        DrawBlack();
        Fade_Alpha -= step;
        if (Fade_Alpha <= 0) {
            Fade_Alpha = 0;
            Intro_FadeState = INTRO_SHOWING;
        }
    } else if (!Intro_SceneRunning || hog_completed != 0) {
        Fade_Alpha = 0;
        Intro_FadeState = INTRO_FADING_OUT;
    }
    PlatDraw_ResetState();
    if (Intro_SkipBtn) Intro_SkipBtn->Draw();
    if (Debug_Mode) {
        if (PlatInput_KeyDown('T')) {
            Fade_Alpha = 0;
            Intro_FadeState = INTRO_FADING_OUT;
        }
        if (PlatInput_KeyDown('J')) Hog_DrawDebugInfo();
    }
}

void Intro_OnSkip()
{
    Dlg_Close();
    Intro_GoMainMenu();
}

void Intro_GoMainMenu()
{
    Game_SetMode(GAME_MODE_MAINMENU);
}
