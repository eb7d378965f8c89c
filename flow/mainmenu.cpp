// flow/mainmenu.cpp — the main menu (game mode 8): its nine buttons and their layout, what the menu
// does on entering and every frame, Play and the game-style button, and the new games.
#include "flow/flow.h"

#include "core/core.h"
#include "core/gui.h"
#include "flow/frontend.h"
#include "scenes/scenes.h"

namespace {

// One behaviour for the three styles.
void NewGame(int style)
{
    Dlg_Close();
    Hog_Exit(0, 0);
    Game_SetMode(GAME_MODE_BETWEEN);
    LevelCrt = 1;
    Match_displayedlevel = 1;
    Match_Init();
    Relaxed_Mode = style;
    Story_Step = 5;
    Match_SaveCurrent(1, 0);
}

} // namespace

void NewGame_Timed() { NewGame(RELAXED_TIMED); }
void NewGame_Relaxed() { NewGame(RELAXED_RELAXED); }
void NewGame_Moves() { NewGame(RELAXED_MOVES); }

void MainMenu_StartNewGame()
{
    First_Run = 0;
    Game_Mode_When_Entering_HOG = 0;
    // -1, the style not chosen, has every bit and so starts the moves style
    if (Relaxed_Mode == RELAXED_TIMED) NewGame_Timed();
    else if (Relaxed_Mode & RELAXED_MOVES) NewGame_Moves();
    else if (Relaxed_Mode & RELAXED_RELAXED) NewGame_Relaxed();
}
