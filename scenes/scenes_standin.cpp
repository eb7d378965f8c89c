// scenes/scenes_standin.cpp — stand-ins for what the scenes still lack: castles, the folders the game
// flow sets up, and the scene editor. Just enough for scenes to play; each says what it lacks and records its call.
#include "scenes/scenes.h"
#include "scenes/hog.h"

#include <algorithm>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"

namespace {
void Called(const std::string& call);
}

// ---- what the match save and the match lifecycle use ------------------------------------------
int Hog_Buttons_states = 0;
std::vector<std::string> Scenes_StandinCalls;

namespace {
inline constexpr size_t STANDIN_CALLS_MAX = 4096;   // the record keeps the first calls only
void Called(const std::string& call)
{
    if (Scenes_StandinCalls.size() < STANDIN_CALLS_MAX) Scenes_StandinCalls.push_back(call);
}
} // namespace

// ---- castles ------------------------------------------------------------------------------------

namespace {
inline constexpr int CASTLE_STANDIN_MS = 1500;      // the stand-in castle shows this long
inline constexpr int CASTLE_WALLPAPERS = 7;         // wallpaper_0..6: castle k shows wallpaper k
inline constexpr int CASTLE_FOLDER_MAKING_MS = 800; // the castle folder clock makes it then
int        Castle_ShownMs = 0;
PlatImage* Castle_Wallpapers[CASTLE_WALLPAPERS] = {};

// The castle's scene as one object: its wallpaper's landscape over the design screen, never found,
// so the scene never completes.
void BuildCastleScene(int castle, int scene)
{
    const int w = std::clamp(castle, 0, CASTLE_WALLPAPERS - 1);
    if (!Castle_Wallpapers[w])
        Castle_Wallpapers[w] = Img_Load("./images/wallpapers/wallpaper_" + std::to_string(w) + ".jpg", 0);
    Hog_FreeObjects();
    HOG_Pool_Count = 0;
    if (!Castle_Wallpapers[w]) return;
    HOGObj* o = new HOGObj;
    delete HOG_Pool[0];
    HOG_Pool[0] = o;
    HOG_Pool_Count = 1;
    o->id = HOG_BACKGROUND_ID;
    o->hog_id = scene;
    o->name = "castle " + std::to_string(castle);
    o->img = Castle_Wallpapers[w];
    o->img_dx = PlatDraw_ImageWidth(o->img);
    o->img_dy = PlatDraw_ImageHeight(o->img);
    o->upscaling = 1;                       // drawn at the screen's share of the design size
    o->scale = o->scale_orig = 1;
    o->alpha = o->alpha_orig = 1;
    o->r = o->g = o->b = 255;
    o->states = HOG_ST_ENABLED | HOG_ST_UNHOVERABLE | HOG_ST_UNCLICKABLE;
    o->z = o->z_orig = ZLIST_LEVELS - 1;    // behind everything
    o->Insert_ZList_Last();
}
} // namespace

// Stand-in: lacks the castle screens; castle k's scene becomes current, its landscape the one of
// wallpaper k, and it never completes.
int Castle_Start(int castle)
{
    Called("Castle_Start(" + std::to_string(castle) + ")");
    const int k = std::clamp(castle, 1, CASTLES);
    const int scene = Castle_SceneOrder[k];
    if (hog_crt > 0 && hog_crt != scene) Hog_Exit(1, 1);
    BuildCastleScene(k, scene);
    hog_crt = scene;
    hog_completed = 0;
    Hog_state[scene] |= 1 | 4;
    Game_Mode_When_Entering_HOG = GAME_MODE_BETWEEN;
    Castle_ShownMs = 0;
    return 1;
}

// Stand-in: lacks the castle screen; shows the castle a moment or until a click, then leaves it as
// the exit-castle button does; Esc leaves for the main menu.
void Castle_Frame()
{
    Hog_DrawScene(0);
    if (PlatInput_KeyHit(VK_ESCAPE)) {
        Between_Leave();
        return;
    }
    Castle_ShownMs += (int)Frame_ms;
    if (Castle_ShownMs >= CASTLE_STANDIN_MS || Mouse_L_released) {
        Mouse_L_released = 0;
        Castle_ShownMs = 0;
        HogBtn_ExitCastle(hog_btns[HOG_BTN_EXIT_CASTLE]);
    }
}

// Stand-in: lacks the inventory folders; the castle folder counts as shown.
void Castle_CreateFolder()
{
    Called("Castle_CreateFolder()");
    Current_Castle_Folder = 1;
}
// Stand-in: lacks the scene buttons; keeps the mask.
void Hog_ApplyButtons(int mask)
{
    Hog_Buttons_states = mask;
    Called("Hog_ApplyButtons(" + std::to_string(mask) + ")");
}
// Stand-in: lacks the inventory folders and their files.
void Inv_ResetForNewMatch() { Called("Inv_ResetForNewMatch()"); }
// Stand-in: lacks the inventory folders.
void Inv_SetupFolders() { Called("Inv_SetupFolders()"); }
// Stand-in: lacks the inventory folders; records the level's folder.
void Inv_SetupLevelFolder(int folder, int level_running)
{
    Called("Inv_SetupLevelFolder(" + std::to_string(folder) + "," +
                                  std::to_string(level_running) + ")");
}
namespace {
inline constexpr int LANDSCAPES = 3;
PlatImage* Landscapes[LANDSCAPES] = {};
} // namespace

// Stand-in: lacks the scene scripts; draws one of the winter landscapes for the scene, over the
// whole screen.
int Hog_RenderOnce(int scene)
{
    Called("Hog_RenderOnce(" + std::to_string(scene) + ")");
    const int n = ((scene > 0 ? scene : 1) - 1) % LANDSCAPES;
    if (!Landscapes[n])
        Landscapes[n] = Img_Load("./images/gui/ingame/level_background" + std::to_string(n + 1) + ".jpg", 0);
    if (!Landscapes[n])
        return 0;
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    const int w = PlatDraw_ImageWidth(Landscapes[n]), h = PlatDraw_ImageHeight(Landscapes[n]);
    if (w > 0 && h > 0)
        PlatDraw_SetScale((float)WorkImage_W / (float)w, (float)WorkImage_H / (float)h);
    PlatDraw_Image(Landscapes[n], (float)Layout_Offset_X, (float)Layout_Offset_Y, 0);
    PlatDraw_ResetState();
    return 1;
}

// Stand-in: lacks the scene engine; the states the match keeps say which scenes were finished.
int Scene_IsCompleted(int scene) { return scene >= 0 && scene < HOG_SCENES && (Hog_state[scene] & 2) != 0; }

void Scenes_RecordCall(const std::string& call) { Called(call); }

// ---- the developer's scene editor -------------------------------------------------------------
// Stand-ins: lack the editor's panels and keys (the editor switch itself works).
void Hog_EditorDrawInfo(HOGObj*) {}
void Hog_EditorDrawList() {}
void Hog_EditorKeys() {}
void Hog_EditorDrawBanner() {}

