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

// ---- what the match lifecycle calls -------------------------------------------------------------
int Allow_Castle_Folders = 0;
std::vector<std::string> Flow_StandinCalls;


namespace {
inline constexpr size_t STANDIN_CALLS_MAX = 4096;   // the record keeps the first calls only
void Called(const std::string& call)
{
    if (Flow_StandinCalls.size() < STANDIN_CALLS_MAX) Flow_StandinCalls.push_back(call);
}
} // namespace

// Stand-in: lacks the question before the high scores are cleared; the screen stays as it is.
void HsConfirm_OpenBox() { Called("HsConfirm_OpenBox()"); }


namespace {
// A box of the story stand-in: named on the dialog stack, answered with its OK on the next frame.
void (*Standin_BoxOk)() = nullptr;
int StandinBox_UI()
{
    void (*ok)() = Standin_BoxOk;
    Standin_BoxOk = nullptr;
    Dlg_Close();
    if (ok) ok();
    return 0;
}
void OpenStandinBox(const char* name, void (*ok)())
{
    Called(std::string(name) + "()");
    Standin_BoxOk = ok;
    Dlg_Open(nullptr, StandinBox_UI, nullptr, 1, 0, 0, name);
}
void SceneCompletedOk() {}
} // namespace

// Stand-ins: lack the boxes' frames and texts; each answers OK on the next frame.
void UnlockWallpaper_Open() { OpenStandinBox("Dlg_UnlockWallpaper", Castle_CompletedReward); }
int UnlockWallpaper_UI() { return StandinBox_UI(); }
void SceneCompleted_Open() { OpenStandinBox("Dlg_SceneCompleted", SceneCompletedOk); }
void EndGame_Open() { OpenStandinBox("Dlg_EndGame", Story_StartFinalScene); }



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

// ---- what the main menu opens -------------------------------------------------------------------


// Stand-ins asked for by the developer keys: each records its call and lacks its work.
// Stand-in: lacks the upload question.
void UploadConsent_Open() { Called("UploadConsent_Open()"); }

// Stand-in of the set-wallpaper question: lacks its frame and text; it shows the wallpaper and
// takes Enter as yes (export, then the screen again) and Esc as no (the screen again).
int Dlg_WallConfirm_Setup() { return 0; }
int Dlg_WallConfirm_UI()
{
    const int yes = PlatInput_KeyHit(VK_RETURN) > 0;
    if (!yes && PlatInput_KeyHit(VK_ESCAPE) <= 0) return 0;
    Called(yes ? "WallConfirm_OnYes()" : "WallConfirm_OnNo()");
    if (yes) Wallpaper_Export();
    Dlg_Close();
    Wallpapers_Open(Wallpapers_Mode, Wallpaper_Crt);
    return 0;
}
int Dlg_WallConfirm_Draw()
{
    Wallpapers_DrawPreview();
    return 0;
}
