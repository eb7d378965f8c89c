// minigames/minigames_standin.cpp — stand-ins for the mini-games subsystem: just enough for
// start-up, the mode table and the exit sequence. Each function says what it still lacks.
#include "minigames/minigames.h"

#include "core/core.h"

int MiniGame_ReturnMode = GAME_MODE_MAINMENU;
// Stand-ins of the mahjong mode's shared state, until it comes: the sudoku reads and sets them.
int MiniGame_BonusPoints = 0;
int MiniGame_ObjId = 0;
int MiniGame_Won = 0;
int MiniGame_ReturnScene = -1;

// Stand-in: lacks the mahjong buttons, texts, pair-hint colours and layout prefix.
int Mj_Init() { return 0; }
// Stand-in: lacks the scene mini-game menu's back button.
int MiniGames_CreateBackBtn() { return 0; }
// Stand-in: lacks the main menu's mini-game menu's back button.
int WinMGames_CreateBackBtn() { return 0; }
// Stand-in: lacks the back button.
int MiniGames_PlaceBackBtn() { return 0; }
// Stand-in: lacks the back button.
int WinMGames_PlaceBackBtn() { return 0; }

// Stand-in: lacks the skip box; leaves the jigsaw at once, as the box's Yes does.
void Jigsaw_AskSkip() { Jigsaw_End(); }

// Stand-in: takes the return mode as the real one does; lacks the layout and the table.
void Mj_Enter()
{
    MiniGame_ReturnMode = Previous_Game_Mode == GAME_MODE_MAHJONG ? GAME_MODE_MAINMENU
                                                                  : Previous_Game_Mode;
}
// Stand-in: lacks mahjong; draws nothing.
void Mj_Frame() {}
// Stand-in: lacks the menu background and folders.
void MiniGames_Enter() {}
// Stand-in: lacks the menu; draws nothing.
void MiniGames_Frame() {}
// Stand-in: lacks the menu background and folders.
void WinMGames_Enter() {}
// Stand-in: lacks the menu; draws nothing.
void WinMGames_Frame() {}

// Stand-in: lacks the screen fade; draws nothing.
void ScreenFade_Draw() {}
