// scenes/scenes_standin.cpp — stand-ins for the hidden-object scenes subsystem: just enough for
// start-up, the mode table, the main loop and the exit sequence. Each function says what it
// still lacks.
#include "scenes/scenes.h"

GUIBtn* hog_btns[HOG_BTN_COUNT] = {};
int     hog_crt                     = -1;
int     Game_Mode_When_Entering_HOG = 0;
int     Mouse_Over_Inventory        = 0;

// Stand-in: lacks the conversation file, its characters and dialogs.
int Conv_LoadAll() { return 0; }
// Stand-in: lacks the conversation box; no box ever has this UI function, so none is on top.
int ConvDlg_UI() { return 0; }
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

std::vector<int> Inv_Record;

// Stand-in: lacks the inventory folders; records the use id.
int init_inventory_object(int, int, int, int, int use_id, int, int)
{
    Inv_Record.push_back(use_id);
    return 0;
}
// Stand-in: lacks the scene states; no scene is finished.
int Scene_IsCompleted(int) { return 0; }
