// scenes/scenes_standin.cpp — stand-ins for the hidden-object scenes, castles and inventory
// folders (the conversations are real): just enough for start-up, the mode table, the main loop
// and the exit sequence. Each function says what it still lacks.
#include "scenes/scenes.h"

#include <algorithm>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"

GUIBtn* hog_btns[HOG_BTN_COUNT] = {};
int     hog_crt                     = -1;
int     Game_Mode_When_Entering_HOG = 0;
int     Mouse_Over_Inventory        = 0;

// Stand-in: lacks the nine scene buttons (hog_btns stay nullptr).
int Hog_CreateButtons() { return 0; }
// Stand-in: lacks the scene buttons.
int Hog_LayoutButtons() { return 0; }
// Stand-in: lacks the scene engine; draws nothing.
void Hog_Frame() {}
// Stand-in: lacks the scene music chosen when a scene is entered from the board.
void Hog_OnEnter() {}
// Complete: the scene mode's exit action does nothing.
void Hog_OnExit() {}
// Stand-in: no scene ever runs yet, so there is nothing to leave or save; lacks the real exit.
int Hog_Exit(int /*save*/, int /*keep_mode*/)
{
    hog_crt = -1;
    return 0;
}
// Stand-in: lacks the scene writer.
int Hog_SaveFile(int /*mode*/, int /*copy*/, int /*sorted*/) { return 0; }

// Stand-in: lacks the inventory folders.
void InvFolder::HandleUIAll() {}
// Stand-in: lacks the inventory folders.
void InvFolder::DrawAll() {}
// Stand-in: lacks the inventory folders and their files.
void InvFolder::SaveFileAll() {}

// Stand-in: lacks the level's inventory folder; no object is waiting.
int Inv_PickRandomVisibleObj(int /*mode*/) { return 0; }

// ---- what the match save and the match lifecycle use ------------------------------------------
int Hog_state[HOG_SCENES];
int Hog_Buttons_states = 0;
std::vector<std::string> Scenes_StandinCalls;

namespace {
inline constexpr size_t STANDIN_CALLS_MAX = 4096;   // the record keeps the first calls only
void Called(const std::string& call)
{
    if (Scenes_StandinCalls.size() < STANDIN_CALLS_MAX) Scenes_StandinCalls.push_back(call);
}
} // namespace

// Stand-in: lacks the scene engine; records the start, and a plain scene is complete at once, so
// the story passes through it. A level's intro scene is over before it starts: the level plays.
int Hog_Start(int scene, int resume)
{
    Called("Hog_Start(" + std::to_string(scene) + "," + std::to_string(resume) + ")");
    if (scene < 0 || scene >= HOG_SCENES)
        return 0;
    if (scene == Level_IntroScene) {
        Hog_state[scene] |= 1 | 2;
        return 0;
    }
    hog_crt = scene;
    hog_completed = 1;
    Hog_state[scene] |= 1 | 2;
    return 1;
}

namespace {
// the castles' scenes, by castle (entry 0 unused), as the castle order puts them
inline constexpr int CASTLE_SCENE_OF[CASTLES + 1] = { 0, 1, 6, 3, 4, 2, 5, 7, 8, 9 };
inline constexpr int CASTLE_STANDIN_MS = 1500;   // the stand-in castle shows this long
int Castle_Shown = 0;                       // the castle whose scene is current; 0 none
int Castle_ShownMs = 0;
// The castle whose scene `scene` is; 0 for a plain scene.
int CastleOfScene(int scene)
{
    for (int k = 1; k <= CASTLES; ++k)
        if (CASTLE_SCENE_OF[k] == scene) return k;
    return 0;
}
} // namespace

// Stand-in: lacks the castle screens; castle k's scene becomes current, never complete.
int Castle_Start(int castle)
{
    Called("Castle_Start(" + std::to_string(castle) + ")");
    const int k = std::clamp(castle, 1, CASTLES);
    hog_crt = CASTLE_SCENE_OF[k];
    hog_completed = 0;
    Hog_state[hog_crt] |= 1 | 4;
    Castle_Shown = k;
    Castle_ShownMs = 0;
    return 1;
}

// Stand-in: lacks the castle screen; shows the castle's landscape for a moment or until a click,
// then leaves it as the exit-castle button does; Esc leaves for the main menu.
void Castle_Frame()
{
    Hog_DrawScene(0);
    if (PlatInput_KeyDown(VK_ESCAPE)) {
        Between_Leave();
        return;
    }
    Castle_ShownMs += (int)Frame_ms;
    if (Castle_ShownMs >= CASTLE_STANDIN_MS || Mouse_L_released) {
        Mouse_L_released = 0;
        Castle_ShownMs = 0;
        Game_SetMode(GAME_MODE_BETWEEN);
    }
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
// Stand-in: lacks the inventory objects; none has a state.
int Inv_ObjectState(int /*folder*/, int /*object*/) { return 0; }
namespace {
inline constexpr int LANDSCAPES = 3;
PlatImage* Landscapes[LANDSCAPES] = {};

inline constexpr int CASTLE_WALLPAPERS = 7;   // wallpaper_0..6: castle k shows wallpaper k
PlatImage* Wallpapers[CASTLE_WALLPAPERS] = {};

// The picture that stands for a scene: castle k's scene shows wallpaper k's landscape, any other
// scene one of the level landscapes.
PlatImage* SceneLandscape(int scene)
{
    const int castle = CastleOfScene(scene);
    if (castle > 0 && castle < CASTLE_WALLPAPERS) {
        if (!Wallpapers[castle])
            Wallpapers[castle] = Img_Load("./images/wallpapers/wallpaper_" + std::to_string(castle) + ".jpg", 0);
        return Wallpapers[castle];
    }
    const int n = ((scene > 0 ? scene : 1) - 1) % LANDSCAPES;
    if (!Landscapes[n])
        Landscapes[n] = Img_Load("./images/gui/ingame/level_background" + std::to_string(n + 1) + ".jpg", 0);
    return Landscapes[n];
}

// The scene's picture over the work area, at the scene's alpha.
int DrawLandscape(int scene, float alpha)
{
    PlatImage* img = SceneLandscape(scene);
    if (!img)
        return 0;
    PlatDraw_ResetState();
    PlatDraw_SetBlend(alpha >= 1.0f ? PLAT_BLEND_SOLID : PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
    const int w = PlatDraw_ImageWidth(img), h = PlatDraw_ImageHeight(img);
    if (w > 0 && h > 0)
        PlatDraw_SetScale((float)WorkImage_W / (float)w, (float)WorkImage_H / (float)h);
    PlatDraw_Image(img, (float)Layout_Offset_X, (float)Layout_Offset_Y, 0);
    PlatDraw_ResetState();
    return 1;
}
} // namespace

// Stand-in: lacks the scene scripts; draws the winter landscape that stands for the scene, over
// the whole work area.
int Hog_RenderOnce(int scene)
{
    Called("Hog_RenderOnce(" + std::to_string(scene) + ")");
    return DrawLandscape(scene, 1.0f);
}

std::vector<int> Inv_Record;

// Stand-in: lacks the inventory folders; records the use id, and the whole call.
int init_inventory_object(int folder_id, int obj_id, int bdp_id, int mode, int use_id, int target, int fade)
{
    Inv_Record.push_back(use_id);
    Called("init_inventory_object(" + std::to_string(folder_id) + "," + std::to_string(obj_id) +
                                  "," + std::to_string(bdp_id) + "," + std::to_string(mode) + "," +
                                  std::to_string(use_id) + "," + std::to_string(target) + "," +
                                  std::to_string(fade) + ")");
    return 0;
}
// Stand-in: lacks the scene engine; the states the match keeps say which scenes were finished.
int Scene_IsCompleted(int scene) { return scene >= 0 && scene < HOG_SCENES && (Hog_state[scene] & 2) != 0; }

// ---- what the story, its fades and its boxes use ----------------------------------------------
int   hog_completed         = 0;
float Hog_Alpha             = 1.0f;
int   Current_Castle_Folder = 0;
int   Hog_ForceFinish       = 0;
int   hog_skipped_mode      = 0;
int   Hog_HintUsed          = 0;
int   Match_HOG_Money_Bonus = 0;
int   HogGoldBonus_Amount   = 0;

// Stand-in: lacks the scene engine; draws the landscape that stands for the current scene.
void Hog_DrawScene(int /*mode*/)
{
    if (hog_crt >= 0)
        DrawLandscape(hog_crt, Hog_Alpha);
}
// Stand-in: lacks the scene engine; plain scenes are complete from their start, castles never.
int Hog_CheckCompletion()
{
    if (hog_crt < 0)
        return 0;
    if (CastleOfScene(hog_crt) == 0 && hog_completed == 0)
        hog_completed = 1;
    return hog_completed;
}
// Stand-in: lacks the inventory folders; the castle folder counts as shown.
void Castle_CreateFolder()
{
    Called("Castle_CreateFolder()");
    Current_Castle_Folder = 1;
}
// Stand-in: lacks the castle parts; a castle folder has nothing left to buy.
int CastleInv_FindAffordableObj(int /*mandatory_only*/)
{
    if (Allow_Castle_Folders >= 1 && Allow_Castle_Folders <= 800)
        return 0;
    return Current_Castle_Folder ? -2 : -1;
}
// Stand-in: lacks the inventory folders; keeps whether the castle folder is shown.
void CastleInv_SetHidden(int hide)
{
    Current_Castle_Folder = hide > 0 ? 0 : 1;
}
// Stand-in: lacks the inventory folders; records the reset.
void InvFolder_Reset(int folder, int flag)
{
    Called("InvFolder_Reset(" + std::to_string(folder) + "," + std::to_string(flag) + ")");
}
// Stand-in: lacks the scene's coins; the bonus goes into the gold.
void Hog_PayMoneyBonus()
{
    Called("Hog_PayMoneyBonus()");
    Money_Add(Match_HOG_Money_Bonus, 1);
    Match_MatchTotalPuzzleMoneyBonus += Match_HOG_Money_Bonus;
    Match_HOG_Money_Bonus = 0;
}
