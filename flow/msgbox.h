// flow/msgbox.h — the message boxes' shared frame: one button list, the frame corner, the body
// font, the key rules and the drawing of frame, body and buttons. Every question, notice, trade
// and bonus box of the game is built on it. Not for screens with their own layout (options,
// players, help): those use the dialog stack and buttons of core/gui.h directly.
//
// How a screen opens a box (all three functions return 0; the dialog's name is what "dialogs="
// of the state dump shows):
//
//   int Foo_OnYes(GUIBtn*) { Dlg_Close(); ...act, or open the next box...; return 0; }
//   int Dlg_Foo_Setup() {
//       MsgBox_Begin(Dlg2Btn_X, Dlg2Btn_Y);                  // empties the list, sets the corner
//       MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 0, Foo_OnYes, 28));   // first = Enter
//       MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_NO, 1, Foo_OnNo, 28));     // second = Esc
//       Game_paused = 1;                                     // when the box stops play
//       MsgBox_Font = Font_FitWrapped(MBTXT_Texts[n], 31, 261, 120);
//       return 0;
//   }
//   int Dlg_Foo_UI()   { if (!MsgBox_KeysEscEnter()) MsgBox_UpdateButtons(); return 0; }
//                      // one-button "any key" boxes: if (!MsgBox_KeyAny()) MsgBox_UpdateButtons();
//   int Dlg_Foo_Draw() {
//       MsgBox_DrawFrame(img_dlg_2btn);
//       MsgBox_DrawBody(MBTXT_Texts[n], MsgBox_X + 60, MsgBox_Y + 46, 261, 120, 0);
//       MsgBox_DrawButtons();
//       return 0;
//   }
//   MsgBox_Open(Dlg_Foo_Setup, Dlg_Foo_UI, Dlg_Foo_Draw, "Dlg_Foo");   // modal, clears the stack
//
// The frame corners Dlg1Btn_X/Y, Dlg2Btn_X/Y and Dlg2BtnBig_X/Y (core/gui.h) centre each frame
// picture on the screen; the in-game interface's layout recomputes them after a resolution change.
#pragma once

#include <string>
#include <vector>

#include "core/gui.h"

struct PlatImage;

// Button ids: the index of the caption in MB_BTN_Texts, passed to the message-box factories.
enum : int {
    MB_ID_YES = 0, MB_ID_NO = 1, MB_ID_RETRY = 2, MB_ID_MENU = 3, MB_ID_CONTINUE = 4,
    MB_ID_NEW_GAME = 5, MB_ID_TRADE = 6, MB_ID_RISK = 7, MB_ID_READY = 8, MB_ID_OK = 9,
    MB_ID_DISABLE = 10, MB_ID_BACK = 11, MB_ID_PREV = 12, MB_ID_NEXT = 13, MB_ID_RESET = 14,
    MB_ID_BUY = 15, MB_ID_WEB = 16, MB_ID_PLAY = 17, MB_ID_EXIT = 18, MB_ID_CANCEL = 19,
    MB_ID_DELETE = 20, MB_ID_ADD = 21, MB_ID_RENAME = 22, MB_ID_TIMED = 24, MB_ID_STRATEGY = 25,
    MB_ID_RELAXED = 26, MB_ID_MATCH3MANIAC = 27, MB_ID_MATCH3MANIAC_MOVES = 28,
    MB_ID_TRADELIVE = 30, MB_ID_TRADEGOLD = 31, MB_ID_RISKIT2 = 32,
};

inline constexpr int MSGBOX_BODY_R = 236, MSGBOX_BODY_G = 248, MSGBOX_BODY_B = 210;   // body colour
inline constexpr int MSGBOX_BTN_FONT = 28;          // caption font of the boxes' buttons

extern std::vector<GUIBtn*> MsgBox_Buttons; // the buttons of the box set up last, first = slot 0
extern int      MsgBox_Font;                // font-table index fitted to the current body text
extern int      MsgBox_TitleFont;           // the name box's title; unlock, scene and end bodies
extern int      MsgBox_FontIndex;           // the body font the three scene-bonus boxes fitted

int     MsgBox_Init();                      // start-up: the dialog pictures, an empty list

// Setup helpers: empty the list (the old buttons are freed after this frame) and set the corner;
// append a button at the end of the list.
void    MsgBox_Begin(int x, int y);
GUIBtn* MsgBox_Add(GUIBtn* btn);
// Opens a box modal, clearing the stack and hiding what lies under it; runs its Setup at once.
GUIDlg* MsgBox_Open(GUIDlgFn setup, GUIDlgFn ui, GUIDlgFn draw, const char* name);
// The two scene-bonus boxes open non-modal (still clearing the stack, hiding the dialogs below).
GUIDlg* MsgBox_OpenNonModal(GUIDlgFn setup, GUIDlgFn ui, GUIDlgFn draw, const char* name);

// UI helpers; each returns 1 when it ran a button, and the box then does nothing else this frame.
// "Any key": one character waiting in the keyboard queue is taken and runs the first button.
int     MsgBox_KeyAny();
// Two buttons: a hit of Esc runs the second button, else a hit of Enter the first.
int     MsgBox_KeysEscEnter();
int     MsgBox_KeyEsc();                    // Esc alone runs the second button (exit box)
int     MsgBox_RunButton(int index);        // the callback of list entry index; 0 when none
void    MsgBox_UpdateButtons();             // every button in list order

// Draw helpers. The frame at (MsgBox_X, MsgBox_Y) with alpha 1 and alpha blending.
void    MsgBox_DrawFrame(PlatImage* frame);
// The body in font MsgBox_Font and the body colour, wrapped in width and centred line by line at
// (x, y); with area_h > 0 it is centred vertically in area_h, moved down by
// max(min_dy, (area_h - TxtWrap_Height) / 2), TxtWrap_Height being the last layout's height.
void    MsgBox_DrawBody(const std::string& text, int x, int y, int width, int area_h, int min_dy);
// The same in a given font.
void    MsgBox_DrawBodyFont(int font, const std::string& text, int x, int y, int width, int area_h,
                            int min_dy);
void    MsgBox_DrawTitle(int font, const std::string& text, int y);   // centred on the frame
void    MsgBox_DrawButtons();               // white, then every button in list order
int     MsgBox_FrameWidth(PlatImage* frame);   // 0 without the picture

// The one-button notice that a save could not be written; opens over whatever is open.
void    MsgBox_OpenSaveFailed();
// A one-button notice of a text, modal over whatever is open; any key or OK closes it. name must
// live as long as the game (a literal): the state dump shows it.
void    MsgBox_OpenNotice(const std::string& text, const char* name);
