// flow/frontend.h — the front end as other screens call it: the main menu's actions and style
// button, the boxes that steer a match, the player profiles and the players screen. Not for the
// message boxes' shared frame (flow/msgbox.h) nor for the match's own rules (flow/flow.h).
#pragma once

#include <string>
#include <vector>

class GUIBtn;
struct PlatImage;

// ---- the boxes that steer a match (match_boxes.cpp) ------------------------------------------
// Each opens its box modal, clearing the dialog stack; "dialogs=" names it Dlg_<name>.
void    ResumeMatch_OpenBox();              // Dlg_ResumeMatch: Play with a saved, started story
void    ConfirmNewGame_OpenBox();           // Dlg_ConfirmNewGame: NO of the resume box
void    Exit_OpenBox();                     // Dlg_Exit: the menu's quit button
void    LoseLife_OpenBox();                 // Dlg_LoseLife: a lost level with lives left
// (LevelStart_OpenBox, LastLife_OpenBox and LoseGame_OpenBox are declared in flow/flow.h.)
void    Match_RestartManiac();              // the match-3-only game again from its first level
extern int      Mandatory_price;            // gold a purchase the story asks for costs; 0 none

// A line of the level-start box: its font, its y below the frame's top, its text (centred).
struct LevelStartLine {
    int         font;
    int         dy;
    std::string text;
};
std::vector<LevelStartLine> LevelStart_Lines();   // the title and the style's line, by the style
