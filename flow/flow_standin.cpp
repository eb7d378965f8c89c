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
#include "platform/plat_input.h"
#include "scenes/scenes.h"
#include "platform/plat_random.h"
#include "platform/plat_window.h"
#include "spells/spells.h"

int   LevelCrt                = 0;
int   Match_MinigameFromLevel = 0;
int   Wanted_Game_Mode        = 0;
float Fade_Alpha              = 0.0f;

// Stand-ins of the flow's modes: each lacks its screen and draws nothing.
void Intro_Update() {}
void Intro_Start() {}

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
int Players_Layout() { return 0; }


// ---- what the match lifecycle calls -------------------------------------------------------------
int Allow_Castle_Folders = 0;
std::vector<std::string> Flow_StandinCalls;


// Stand-in: lacks the main menu's logo; its point is the menu's upper middle.
int MainMenu_LogoX = 0, MainMenu_LogoY = 0;

// Stand-in: lacks the corner images of the wide layout.
void Screen_DrawCorners() {}

// Stand-in: the intro is not built; its step stays 0.
int Intro_Step = 0;

