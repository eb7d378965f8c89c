// minigames/minigames.h — the jigsaw, mahjong, sudoku and the two mini-game menus as the rest of
// the game calls them: start-up, relayout, and the modes' enter actions and frame handlers.
// The bodies are stand-ins for now (minigames/minigames_standin.cpp).
#pragma once

int     Mj_Init();
int     Sdk_Init();
int     MiniGames_CreateBackBtn();
int     WinMGames_CreateBackBtn();
int     MiniGames_PlaceBackBtn();
int     WinMGames_PlaceBackBtn();

void    Jigsaw_Enter();                     // GAME_MODE_JIGSAW
void    Jigsaw_Frame();
int     Jigsaw_End();                       // ends the jigsaw; may resume the saved match
void    Mj_Enter();                         // GAME_MODE_MAHJONG
void    Mj_Frame();
void    Sdk_Enter();                        // GAME_MODE_SUDOKU
void    Sdk_Frame();

// ---- the jigsaw and the sudoku (minigames/jigsaw*.cpp, minigames/sdk_*.cpp) -------------------
void    Jigsaw_InitGui();                   // start-up, with the GUI: the frame image and the skip button
int     Jigsaw_StartRandom(int kind);       // kind 1..4 on a random picture; 0 when it could not start
void    Jigsaw_AskSkip();                   // Esc or the skip button in the jigsaw: the skip box
extern int      Sdk_Difficulty;             // 0..6: the clues per box of the next sudoku
extern int      MiniGame_BonusPoints;       // the sudoku's gold bonus; the mahjong's gold per pair
extern int      MiniGame_ObjId;             // the menu object that started the game
extern int      MiniGame_Won;               // 0 playing, 1 won
extern int      MiniGame_ReturnScene;       // the scene to restart on leaving; -1 none
int     Sdk_OpenCount();                    // cells of the sudoku still open
int     Jigsaw_FixedCount();                // slices on their own cell, upright
int     Jigsaw_SliceCount();
void    MiniGames_Enter();                  // GAME_MODE_MINIGAMES_MENU
void    MiniGames_Frame();
void    WinMGames_Enter();                  // GAME_MODE_WINM_MINIGAMES_MENU
void    WinMGames_Frame();

extern int      MiniGame_ReturnMode;        // where mahjong and sudoku return to

void    ScreenFade_Draw();                  // the mini-games' screen fade over a scene (stand-in)
