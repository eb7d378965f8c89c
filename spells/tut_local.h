// spells/tut_local.h — the tutorial's own pieces: the trigger test, the box placement, the two
// boxes, the step handlers and their searches (tests read them). Not for other folders: they arm
// steps through Tut_Steps and call the few names of spells/spells.h.
#pragma once

#include "board/board.h"
#include "spells/spells.h"

class GUIBtn;

// Codes of the trigger test.
enum : int {
    TUT_TRIGGER_OK       = 1,
    TUT_TRIGGER_CONV     = -1,              // a conversation is the top dialog
    TUT_TRIGGER_SMALLBOX = -2,              // the small box is the top dialog
    TUT_TRIGGER_TIMER    = -3,              // its delay still runs
    TUT_TRIGGER_SHOWN    = -4,
    TUT_TRIGGER_UNARMED  = -5,
    TUT_TRIGGER_FINISHED = -6,
    TUT_TRIGGER_MODE     = -7,              // not armed for the current game mode
};
inline constexpr int TUT_SHOWN    = 1;      // bits of Tut_Done
inline constexpr int TUT_FINISHED = 4;
inline constexpr int TUT_FIRST_STAGE = 100; // chapter 1

// How the shown box closes besides its own controls (tut_closing_type).
enum : int {
    TUT_CLOSE_OWN = 0, TUT_CLOSE_RELEASE = 1, TUT_CLOSE_NEAR = 2, TUT_CLOSE_MATCH = 3,
    TUT_CLOSE_MATCH2 = 4, TUT_CLOSE_HAMMER = 5,
};
inline constexpr int TUT_NEAR_PX = 80;      // a click nearer than this (Manhattan) to the arrow

enum : int { TUT_BOX_SMALL = 0, TUT_BOX_LARGE = 1 };
inline constexpr int TUT_TEXT_FONT = 31;    // the fitting starts from this font
inline constexpr int TUT_TEXT_W    = 280;
inline constexpr int TUT_TEXT_H    = 180;
inline constexpr int TUT_TEXT_DX   = 46;    // the text's left edge in the frame
inline constexpr int TUT_SMALL_TEXT_DY = 30, TUT_LARGE_TEXT_DY = 26;

extern int      tut_closing_type;           // TUT_CLOSE_*
extern float    Tut_Arrow_X, Tut_Arrow_Y;   // the arrow picture's point (board or screen pixels)
extern int      Tut_Arrow_Flip;             // 1: drawn turned by 180 degrees
extern float    Tut_Arrow_Phase;            // degrees of the bob
extern int      Tut_Arrow_BobX, Tut_Arrow_BobY;   // BobY stays 0
extern PieceRef Tut_Arrow_Piece;            // the piece the arrow follows; none
extern float    Tut_Arrow_PieceX, Tut_Arrow_PieceY;   // its drawing offsets seen last frame
extern int      Tut_Box_X, Tut_Box_Y;       // top left of the shown box; -1, -1 centres it
extern int      Tut_Box_Font;               // font fitted to the shown text
extern GUIBtn*  Tut_OkBtn;
extern GUIBtn*  Tut_CheckBtn;               // "disable tutorials", while tutorials are on

int     Tut_CanTrigger(int step);           // TUT_TRIGGER_*
int     Tut_ClickNearTarget();              // 1: the left button went down near the arrow
void    Tut_PlaceBox(int x, int y, int arrow, int flip, int large, int centred, int onBoard);
void    Tut_AttachArrow(const PieceRef& piece);
int     Tut_FindPieceNearCentre(int* x, int* y);   // 1 and the cell of a piece; 0 none
// The ring search: squares growing from the corner (cx, cy) by two cells a side, the corner one
// up and left each time, while it stays at or right/below (min_x, min_y); 1 and the cell found.
int     Tut_RingSearch(int cx, int cy, int min_x, int min_y, int* x, int* y);
void    Tut_Arm(int step, int timer);       // condition 1 and the delay
void    Tut_ArmKeep(int step);              // condition 1, the delay as it is

// The boxes on the dialog stack; their dialog names are "Dlg_TutSmall" and "Dlg_TutBig".
int     TutSmall_Setup();
int     TutSmall_UI();
int     TutSmall_Draw();
int     TutBig_Setup();
int     TutBig_UI();
int     TutBig_Draw();
int     TutBig_OnOk(GUIBtn* btn);
int     TutBig_OnCheck(GUIBtn* btn);
void    Tut_OpenBox(int box);               // TUT_BOX_*: the box of Tutorial_crt
int     Tut_BoxIsOpen();                    // 1 while the tutorial's own box is on the stack
const std::string& Tut_Text(int step);      // "" outside the table
void    Tut_InitButtons();                  // the OK button and the check box (start-up)
void    Tut_CloseBox();                     // the tutorial's own box off the stack, found by identity

// Showing a step: Tutorial_crt, the box and the arrow for a target. `placed` is the box size the
// placement uses (TUT_BOX_*), `box` the box that opens.
void    Tut_Show(int step, int box, int placed, int x, int y, int arrow, int flip, int onBoard);
void    Tut_ShowCentred(int step, int box); // no target and no arrow: the box centres itself

// ---- the step handlers (tut_steps.cpp) -----------------------------------------------------
using TutHandler = void (*)();
TutHandler Tut_HandlerOf(int step);         // the dispatched handler of a step; nullptr none
void    TutStep_EndOfScrollHint();          // end test of steps 63 and 64
void    TutStep_53();                       // end test of step 3
void    TutStep_16();
void    TutStep_63();
// Handlers nothing dispatches (offered).
void    TutStep_6();
void    TutStep_11();
void    TutStep_51();
void    TutStep_42();
void    TutStep_48();
void    TutStep_13Layers();
void    TutStep_14();
void    TutStep_Numbered(int step, int arg);   // 18, 19 or 20 with a number argument
void    TutStep_30();
int     Tut_Guard();                        // G: no reveal, not paused, the match-3 mode
