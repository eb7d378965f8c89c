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
void    MiniGames_Enter();                  // GAME_MODE_MINIGAMES_MENU
void    MiniGames_Frame();
void    WinMGames_Enter();                  // GAME_MODE_WINM_MINIGAMES_MENU
void    WinMGames_Frame();

extern int      MiniGame_ReturnMode;        // where mahjong and sudoku return to

void    ScreenFade_Draw();                  // the mini-games' screen fade over a scene (stand-in)
