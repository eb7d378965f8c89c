// minigames/sudoku.h — the sudoku: its grid of cells with the generator, the clues, the solved
// test and the solver (sdk_grid.cpp), and the sudoku mode around it (sdk_mode.cpp, sdk_draw.cpp).
// For the mini-games folder and its tests; the rest of the game enters the mode through
// Game_SetMode(GAME_MODE_SUDOKU) and calls only what minigames/minigames.h declares.
#pragma once

#include <vector>

#include "minigames/minigames.h"

class GUIBtn;

// ---- the grid -----------------------------------------------------------------------------------
inline constexpr int SDK_GRID_MAX      = 26;        // the grid array's side
inline constexpr int SDK_CELLS_MADE    = 25;        // cells 0..24 x 0..24 exist (boxes up to 5)
inline constexpr int SDK_REVEAL_LEVELS = 7;         // difficulties 0..6
inline constexpr int SDK_GENERATE_STEPS = 10001;    // steps of one generator pass
inline constexpr int SDK_CELL_PX       = 64;        // a cell's side on screen

enum : int {                                        // SdkCell::flags
    SDK_FL_VALUE   = 0x1,                           // val counts in the acceptability tests
    SDK_FL_SETTLED = 0x2,                           // shown: a clue or the player's entry
    SDK_FL_GIVEN   = 0x4,                           // a clue of the puzzle
    SDK_FL_PENCIL  = 0x8,                           // a pencilled guess in val_try
    SDK_FL_WINFX   = 0x20,                          // the win animation runs
};

class SdkCell {
public:
    int         x = 0, y = 0;                       // column and row, 0..N - 1
    int         flags = 0;                          // SDK_FL_*
    int         val = 0;                            // the value; an open cell holds its solution
    int         val_solution = 0;                   // what the generator chose
    int         val_try = 0;                        // the pencilled guess
    std::vector<int> available_vals;                // 1 still a candidate, 0 excluded
    int         timer_duplicate = 0;                // ms to the next conflict flash or star ring
    float       alpha = 0;                          // drawing opacity, 0..1
    float       fade_speed = 0;                     // opacity gained per second

    SdkCell(int cx, int cy) : x(cx), y(cy), available_vals(SDK_CELLS_MADE, 0) {}

    void        Reset();
    void        ClearAvailableVals();
    int         GetAvailableVal();                  // a random candidate; -1 when none
    // 1 acceptable; -1 a row peer, -2 a column peer, -3 a box peer holds it (Sdk_ConflictX/Y name it)
    int         CheckAcceptableVal(int value, int settled_only, int given_only, int ignore) const;
    void        SetVal(int value, int drop_candidate, int given, int set_solution);
    void        SetRevealed(int on);
    void        ClearVal();                         // hidden again; val back to the solution
    void        UserSetValTry(int value);
    void        UserSetVal(int value, int force);   // the player's entry; may win the game
    static void Gfx1(int cx, int cy);               // the conflict flash on a cell
    void        SetAvailable(int value, int state);
    void        Update();                           // once a frame: timers, star ring, conflicts
    void        CheckDuplicate();
    static void UpdateAll();
};

extern int      Sdk_Dim;                            // box side, 3
extern int      Sdk_Size;                           // N = Dim squared, set when the mode is entered
extern SdkCell* Sdk_Grid[SDK_GRID_MAX][SDK_GRID_MAX];   // [x][y]; nullptr where no cell was made
extern int      Sdk_K;                              // cursor of the generator and the solver
extern int      Sdk_Difficulty;                     // 0..6, the clues per box by Sdk_RevealTable
extern const int Sdk_RevealTable[SDK_REVEAL_LEVELS];
extern int      Sdk_OriginX, Sdk_OriginY;           // the grid's top-left corner, screen pixels
extern int      Sdk_ConflictX, Sdk_ConflictY;       // the peer named by the last failed test
extern int      Sdk_GeneratePasses;                 // passes the last Sdk_Generate needed

void    Sdk_CreateCells();                          // start-up: the 25 x 25 cells
void    Sdk_ResetAll();
void    Sdk_Generate();                             // a complete valid grid, no cell settled
void    Sdk_RevealCells();                          // Sdk_RevealTable[difficulty] clues per box
int     Sdk_IsSolved();                             // every cell settled and free of conflicts
int     Sdk_StartWinFx();
void    Sdk_MarkAllSettled();
void    Sdk_Solve();                                // fills val of the open cells; settles nothing
void    Sdk_PrevOpenCell();
void    Sdk_NextOpenCell();
inline SdkCell* Sdk_Cell(int x, int y) { return Sdk_Grid[x][y]; }

// ---- the mode -----------------------------------------------------------------------------------
inline constexpr int SDK_BUTTONS     = 4;           // hint, quit, restart, help
inline constexpr int SDK_HINT_BLINKS = 7;           // half cycles of a hint
inline constexpr int SDK_HINT_COST   = 50;          // taken from the gold-bonus counter
inline constexpr int SDK_DRAIN_STEP  = 10;          // the counter's run-down after a win ...
inline constexpr int SDK_DRAIN_MS    = 100;         // ... every 100 ms
inline constexpr int SDK_BACKDROP_SCENE = 5;
inline constexpr int SDK_FOLDER      = MINIGAMES_PUZZLE_FOLDER;   // the menu folder of the entries

extern int      Sdk_Seed;                           // the current puzzle's seed; restart reuses it
extern int      Sdk_HoverX, Sdk_HoverY;             // the cell under the pointer
extern int      Sdk_SelX, Sdk_SelY;                 // -1: none
extern int      Sdk_ShowSolution;                   // 1 while Space is held
extern int      Sdk_TileView;                       // 0 digits, 1 gems; M toggles
extern int      Sdk_HintX, Sdk_HintY;
extern float    Sdk_HintAlpha;
extern int      Sdk_HintBlinks;                     // 0: no hint blinks
extern int      SDK_AVAIL_DX, SDK_AVAIL_DY;         // a pencil-pad box, 64 div N
extern GUIBtn*  Sdk_Buttons[SDK_BUTTONS];
extern int      GoldBonus_DrainTimer;               // ms to the next step of the run-down

void    Sdk_Start();
void    Sdk_Layout();
void    Sdk_Exit();
void    Sdk_Win();
int     Sdk_OnQuitBtn(GUIBtn* btn);
int     Sdk_OnRestartBtn(GUIBtn* btn);
int     Sdk_OnHelpBtn(GUIBtn* btn);
int     Sdk_OnHintBtn(GUIBtn* btn);
void    Sdk_SetHint(int x, int y);
void    Sdk_UpdateHintBlink();
void    Sdk_HandleMouse();
void    Sdk_HandleKeys();
void    Sdk_DrawGrid();
int     Sdk_OpenCount();                            // cells not settled (the dump's sudoku_open=)

// The candidate pad of a cell: the values no clue among its peers holds, each in its box of
// side h, left to right from the cell's corner, a new line when the next would pass 64 px.
struct SdkPadBox { int value = 0, x = 0, y = 0; };  // x, y: offset from the cell's corner
int     Sdk_PadBoxSide();                           // h: height of "9" in font 4, minus 2
std::vector<SdkPadBox> Sdk_CandidatePad(const SdkCell& cell, int h);
// The pencil pad's value under an offset inside the cell: r x Dim + c; -1 beyond the pad.
int     Sdk_PencilValueAt(int dx, int dy);
