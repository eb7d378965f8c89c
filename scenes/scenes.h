// scenes/scenes.h — hidden-object scenes, castles, conversations and inventory folders as the
// rest of the game calls them: start-up, the scene and castle mode handlers, the per-frame folder
// passes and the saves at exit. Not for the scene engine's insides. The bodies are stand-ins for
// now (scenes/scenes_standin.cpp).
#pragma once

#include <vector>

class GUIBtn;

int     Conv_LoadAll();                     // "conversations.txt" of the language folder
int     ConvDlg_UI();                       // the conversation box's UI function (Dlg_IsTop tells it)

inline constexpr int HOG_BTN_COUNT = 9;
extern GUIBtn*  hog_btns[HOG_BTN_COUNT];    // scene buttons; nullptr until made
int     Hog_CreateButtons();
int     Hog_LayoutButtons();
void    Hog_Frame();                        // frame of GAME_MODE_HOG
void    Hog_OnEnter();                      // enter action of GAME_MODE_HOG
void    Hog_OnExit();                       // exit action of GAME_MODE_HOG (empty)
int     Hog_Exit(int save, int keep_mode);  // leave the running scene; keep_mode 1 leaves the mode
int     Hog_SaveFile(int mode, int copy, int sorted);   // (1, 0, 0): the player's running copy
void    Castle_Frame();                     // frame of GAME_MODE_CASTLE
extern int      hog_crt;                    // the current scene, -1 none
extern int      Game_Mode_When_Entering_HOG;    // where a scene returns to

class InvFolder {
public:
    static void HandleUIAll();              // once a frame: the visible folders take the pointer
    static void DrawAll();                  // once a frame, after the mode's handler
    static void SaveFileAll();              // every folder's running copy
};
extern int      Mouse_Over_Inventory;       // the pointer is over a folder in a level

// ---- what the match-3 mode asks of the inventory ----------------------------------------------
int     Inv_PickRandomVisibleObj(int mode); // an object of the level's folder still to complete; 0 none
int     init_inventory_object(int folder_id, int obj_id, int bdp_id, int mode, int use_id, int target, int fade);
int     Scene_IsCompleted(int scene);       // 1 when the scene was finished
extern std::vector<int> Inv_Record;         // use ids the stand-in was given (tests read it)
