// scenes/scenes.h — hidden-object scenes, castles, conversations and inventory folders as the
// rest of the game calls them: start-up, the scene and castle mode handlers, the per-frame folder
// passes and the saves at exit. Not for the scene engine's insides. The bodies are stand-ins for
// now (scenes/scenes_standin.cpp).
#pragma once

#include <string>
#include <vector>

class GUIBtn;

int     Conv_LoadAll();                     // "conversations.txt" of the language folder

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

// ---- what the match save carries of the scenes and conversations ---------------------------
inline constexpr int HOG_SCENES   = 256;    // scene ids
inline constexpr int CONV_DIALOGS = 700;    // conversation ids
extern int      Hog_state[HOG_SCENES];      // bits 1 started, 2 completed, 4 visited, 8 skipped
extern int      Dialog_Seen[CONV_DIALOGS];  // 0 never shown, 1 started, 2 finished
extern int      Hog_Buttons_states;         // the scene buttons shown, a mask
int     Hog_Start(int scene, int resume);   // resume 1: from the player's running copy; 1 started
int     Castle_Start(int castle);           // the castle screen of castle 1..6
void    Hog_ApplyButtons(int mask);         // 0: the castle's default buttons
void    Inv_ResetForNewMatch();             // menu and castle folders, states, objects freed
void    Inv_SetupFolders();                 // shop, scene and menu mini-game folders, hidden
// The level's inventory folder f (0 none): made and laid out, the bought refills given.
void    Inv_SetupLevelFolder(int folder, int level_running);
int     Inv_ObjectState(int folder, int object);   // the object's state bits; 0 when absent
int     Hog_RenderOnce(int scene);          // draws the scene once onto the screen

// Calls the stand-ins above received, as "Name(args)", oldest first (tests).
extern std::vector<std::string> Scenes_StandinCalls;
