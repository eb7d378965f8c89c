// scenes/scenes_standin.cpp — stand-ins for the hidden-object scenes, castles and inventory
// folders (the conversations are real): just enough for start-up, the mode table, the main loop
// and the exit sequence. Each function says what it still lacks.
#include "scenes/scenes.h"

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat_draw.h"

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
// Stand-in: lacks the castle scenes; draws nothing.
void Castle_Frame() {}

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

// Stand-in: lacks the scene engine; records the start, and no scene starts.
int Hog_Start(int scene, int resume)
{
    Called("Hog_Start(" + std::to_string(scene) + "," + std::to_string(resume) + ")");
    return 0;
}
// Stand-in: lacks the castle screens; records the start.
int Castle_Start(int castle)
{
    Called("Castle_Start(" + std::to_string(castle) + ")");
    return 0;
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

int hog_completed = 0;
int Mandatory_price = 0;
int Castle_Item_Mandatory_id = 0;
int Current_Castle_Folder = 0;

namespace {
std::vector<int> Folders_Made;              // ids the stand-in was asked to create
}  // namespace

// Stand-ins of the inventory folders: they lack the folders; they remember which ids were
// created and record each call.
int InvFolder_Exists(int id)
{
    for (const int f : Folders_Made)
        if (f == id)
            return 1;
    return 0;
}
int InvFolder_Create(int id, int mode)
{
    Called("InvFolder_Create(" + std::to_string(id) + "," + std::to_string(mode) + ")");
    if (!InvFolder_Exists(id))
        Folders_Made.push_back(id);
    return 1;
}
void InvFolder_Reset(int id, int flag)
{
    Called("InvFolder_Reset(" + std::to_string(id) + "," + std::to_string(flag) + ")");
}
void InvFolder_UnhideAll(int id) { Called("InvFolder_UnhideAll(" + std::to_string(id) + ")"); }
void InvFolder_Layout(int id, int again)
{
    Called("InvFolder_Layout(" + std::to_string(id) + "," + std::to_string(again) + ")");
}
void InvFolder_ClearStateBits(int id, int bits)
{
    Called("InvFolder_ClearStateBits(" + std::to_string(id) + "," + std::to_string(bits) + ")");
}
void InvFolder_SetGmode(int id, int gmode)
{
    Called("InvFolder_SetGmode(" + std::to_string(id) + "," + std::to_string(gmode) + ")");
}
