// minigames/minigames_standin.cpp — stand-ins for the mini-games subsystem: just enough for
// start-up, the mode table and the exit sequence. Each function says what it still lacks.
#include "minigames/minigames.h"

#include "core/core.h"
#include "minigames/sudoku.h"

int MiniGame_ReturnMode = GAME_MODE_MAINMENU;

// Stand-in: makes the grid's cells; lacks the sudoku buttons.
int Sdk_Init()
{
    Sdk_CreateCells();
    return 0;
}
// Stand-in: lacks the win (price, folders, gold-bonus box).
void Sdk_Win() {}

// Stand-in: takes the return mode as the real one does; lacks the grid.
void Sdk_Enter()
{
    MiniGame_ReturnMode = Previous_Game_Mode == GAME_MODE_SUDOKU ? GAME_MODE_MAINMENU
                                                                 : Previous_Game_Mode;
}
// Stand-in: lacks sudoku; draws nothing.
void Sdk_Frame() {}

