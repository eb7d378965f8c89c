// minigames/minigames.h — the jigsaw, mahjong, sudoku and the two mini-game menus as the rest of
// the game calls them: start-up, relayout, the modes' enter actions and frame handlers, the menus'
// launcher, the skip box and the screen fade.
#pragma once

#include <string>

class GUIBtn;
class InvObj;
struct PlatImage;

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

// ---- what the mini-games share ----------------------------------------------------------------
extern int      MiniGame_ReturnMode;        // where mahjong and sudoku return to
extern int      MiniGame_BonusPoints;       // mahjong: gold per removed pair, also the price of
                                            // switching hints on; sudoku: its gold bonus
extern int      MiniGame_ObjId;             // the menu object that started the game
extern int      MiniGame_Won;               // 0 playing, 1 won (mahjong: 2 ended by its completion talk)
extern int      MiniGame_ReturnScene;       // the scene to restart on leaving; -1 none

// ---- the jigsaw and the sudoku (minigames/jigsaw*.cpp, minigames/sdk_*.cpp) -------------------
void    Jigsaw_InitGui();                   // start-up, with the GUI: the frame image and the skip button
int     Jigsaw_StartRandom(int kind);       // kind 1..4 on a random picture; 0 when it could not start
void    Jigsaw_AskSkip();                   // Esc or the skip button in the jigsaw: the skip box
extern int      Sdk_Difficulty;             // 0..6: the clues per box of the next sudoku
int     Sdk_OpenCount();                    // cells of the sudoku still open
int     Jigsaw_FixedCount();                // slices on their own cell, upright
int     Jigsaw_SliceCount();
std::string Jigsaw_CellsText();             // each slice, column by column: "cell column,row,angle;..."

// ---- mahjong (minigames/mj_*.cpp) -------------------------------------------------------------
extern int      Mj_Aim;                     // tiles to remove for the win
extern int      Mj_LayoutNo;                // layout file number, from 1
extern std::string Mj_LayoutPrefix;         // "./images/mahjong/layout"
extern int      Mj_TileCount;               // tiles on the table
extern int      Mj_TilesForAim;             // tiles still to remove for the win; -1 once won
int     Mj_FreePairs();                     // matching pairs of free tiles on the table now
std::string Mj_DumpPairs();                 // this frame's hint pairs: "x1,y1,x2,y2;..." tile centres
inline constexpr int MJ_BUTTONS = 4;             // skip, hint, restart, help
inline constexpr int MJ_NO_MOVE_MS = 1500;       // no free pair this long: the no-move text
extern GUIBtn*  Mj_Buttons[MJ_BUTTONS];
extern std::string Mj_BtnCaptions[MJ_BUTTONS];
extern std::string Mj_TxtTilesToRemove1, Mj_TxtTilesToRemove2, Mj_TxtNoMove;
extern int      Mj_NoMoveTimer;             // ms left before the no-move text shows
extern int      Mj_PopupTimer;              // ms to the next no-move or completed pop-up
extern int      Mj_LayoutMissing;           // the layout could not be dealt: the next frame leaves
extern int      Mj_SavedButtons;            // the scene buttons shown when mahjong began
void    Mj_Exit();                          // back to the mode (and scene) mahjong was entered from
void    Mj_Win();                           // the aim reached: the entry's price and bonus cleared
void    Mj_OnSkipBtn();                     // button 0 and Esc: the price back while tiles remain
void    Mj_OnHintBtn();                     // hints on cost the bonus points; off is free
void    Mj_OnRestartBtn();
void    Mj_OnHelpBtn();                     // conversation 353
void    Mj_PlaceButtons();

// ---- the mini-game menus (minigames/mg_menus.cpp) ----------------------------------------------
inline constexpr int MINIGAMES_FOLDER = 103;            // the mahjong entries' inventory folder
inline constexpr int MINIGAMES_PUZZLE_FOLDER = 105;     // the jigsaw and sudoku entries' folder
inline constexpr int INV_USE_MINIGAME = 800;            // an entry's use: mahjong layout result_object
inline constexpr int INV_USE_SUDOKU = 801;              // a sudoku of difficulty result_object
inline constexpr int INV_USE_JIGSAW = 802;              // a jigsaw of kind result_object
extern GUIBtn*  MiniGames_BackBtn;          // the castle menu's back button
extern GUIBtn*  WinMGames_BackBtn;          // the main menu's mini-game menu's back button
void    MiniGames_InitFolders(int unhide);  // folders 103 and 105 shown in the castle menu's mode
void    WinMGames_InitFolders(int unhide);  // ... in the main menu's mini-game menu's mode
void    MiniGames_Exit();                   // to the castle, its scene started when another runs
void    WinMGames_Exit();                   // the match saved, the main menu
// A menu entry starts its game: mahjong (use 800, folder 103), a sudoku (801) or a jigsaw (802,
// folder 105); the click has paid its price, which goes back when the jigsaw cannot start.
void    MiniGames_Launch(const InvObj* o);
// The skip box the mini-games ask with (Jigsaw_AskSkip opens it): Yes leaves a scene (or the
// jigsaw to its caller), No closes.
int     Dlg_SkipMiniGame_Setup();
int     Dlg_SkipMiniGame_UI();              // Esc No, Enter Yes
int     Dlg_SkipMiniGame_Draw();
int     Dlg_SkipMiniGame_OnYes();
int     Dlg_SkipMiniGame_OnNo();
// The screen fade: the grabbed screen darkens to black and the black clears again, 2.5 a second.
extern int      ScreenFade_State;           // 0 idle, 1 darkening, 2 lightening
extern PlatImage* ScreenFade_Image;         // the grabbed screen; made on the first start and kept
extern float    ScreenFade_Alpha;
void    ScreenFade_Start();
void    ScreenFade_Draw();                  // the mini-games' screen fade, drawn last in their frame
