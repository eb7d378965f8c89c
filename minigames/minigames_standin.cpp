// minigames/minigames_standin.cpp — stand-ins for the mini-games subsystem: just enough for
// start-up, the mode table and the exit sequence. Each function says what it still lacks.
#include "minigames/minigames.h"

#include "core/core.h"

int MiniGame_ReturnMode = GAME_MODE_MAINMENU;

// Stand-in: lacks the sudoku grid and its buttons.
int Sdk_Init() { return 0; }

// Stand-in: lacks the jigsaw's music and tutorial reset.
void Jigsaw_Enter() {}
// Stand-in: lacks the jigsaw; draws nothing.
void Jigsaw_Frame() {}
// Stand-in: no jigsaw runs yet; lacks the resume of the saved match.
int Jigsaw_End() { return 0; }

// Stand-in: takes the return mode as the real one does; lacks the grid.
void Sdk_Enter()
{
    MiniGame_ReturnMode = Previous_Game_Mode == GAME_MODE_SUDOKU ? GAME_MODE_MAINMENU
                                                                 : Previous_Game_Mode;
}
// Stand-in: lacks sudoku; draws nothing.
void Sdk_Frame() {}

