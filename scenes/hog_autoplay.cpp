// scenes/hog_autoplay.cpp — the auto-player in a hidden-object scene (GLINTROW_AUTOPLAY=1): it reads
// every conversation over a scene to its end and clicks each thing still to be found, as a player
// does, so a run through the story passes the scenes on its way.
#include "scenes/hog.h"

#include "core/core.h"
#include "core/gui.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"

namespace {

constexpr int AUTO_SCENE_SETTLE = 12;       // frames between two of the auto-player's actions
int  AutoScene_Wait = 0;
bool AutoScene_Down = false;
int  AutoScene_X = -1, AutoScene_Y = -1;   // where the auto-player last put the pointer

// A thing the player is asked to find: shown, clickable, counted for the scene's end.
bool ToFind(const HOGObj* o)
{
    return o && !o->Finished() && !o->Invisible() && o->id != HOG_BACKGROUND_ID &&
           (o->states & (HOG_ST_UNCLICKABLE | HOG_ST_UNHOVERABLE | HOG_ST_NON_MANDATORY)) == 0;
}

} // namespace

void Scene_AutoPlayStep()
{
    // the castle screen has its own step, and a menu's backdrop scene is the menu's
    const bool in_scene = Game_Mode == GAME_MODE_HOG || Game_Mode == GAME_MODE_INTRO_SCENE_LOOP ||
                          Game_Mode == GAME_MODE_SCENE_FADEIN || Game_Mode == GAME_MODE_FADE_TO_BLACK;
    if (hog_crt < 0 || !in_scene) {
        AutoScene_Wait = 0;
        AutoScene_X = AutoScene_Y = -1;
        return;
    }
    // a click is a press in one frame and a release in the next, as a hand makes it
    if (AutoScene_Down) {
        PlatInput_OnMouseButton(1, false);
        AutoScene_Down = false;
        AutoScene_Wait = 0;
        return;
    }
    // the pointer stays on the thing it goes for, whatever else moved it
    if (AutoScene_X >= 0) PlatInput_OnMouseMove(AutoScene_X, AutoScene_Y);
    if (++AutoScene_Wait < AUTO_SCENE_SETTLE) return;
    // a conversation over the scene, in any mode (a welcome may start while the scene fades): a
    // typed key turns its line, and never reaches the scene below
    if (Conv_IsOnTop()) {
        PlatInput_OnText(" ");
        AutoScene_Wait = 0;
        return;
    }
    if (Game_Mode != GAME_MODE_HOG && Game_Mode != GAME_MODE_INTRO_SCENE_LOOP) return;
    if (Dlg_TopIsModal()) return;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        const HOGObj* o = HOG_Pool[i];
        if (!ToFind(o)) continue;
        int x = Hog_Trunc(o->x), y = Hog_Trunc(o->y);
        if (o->img_handle_mode == 1) {
            x += o->img_dx / 2;
            y += o->img_dy / 2;
        }
        Hog_DesignToScreen(x, y, o->upscaling);
        // the pointer goes there first, so the scene sees it over the thing before the press
        if (x != AutoScene_X || y != AutoScene_Y) {
            PlatInput_OnMouseMove(x, y);
            AutoScene_X = x;
            AutoScene_Y = y;
            AutoScene_Wait = AUTO_SCENE_SETTLE - 2;
            return;
        }
        PlatInput_OnMouseButton(1, true);
        AutoScene_Down = true;
        return;
    }
}
