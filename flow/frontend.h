// flow/frontend.h — the front end as other screens call it: the main menu's actions and style
// button, the boxes that steer a match, the player profiles and the players screen. Not for the
// message boxes' shared frame (flow/msgbox.h) nor for the match's own rules (flow/flow.h).
#pragma once

#include <string>
#include <vector>

#include "core/gui.h"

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

// ---- the main menu (mainmenu.cpp) ----------------------------------------------------------------
// Button ids: the index in MainMenu_Btns and of the caption in MM_CAPTION_Texts.
enum : int {
    MM_BTN_PLAY = 0, MM_BTN_STYLE = 1, MM_BTN_USER = 2, MM_BTN_WALLPAPERS = 3, MM_BTN_OPTIONS = 4,
    MM_BTN_QUIT = 5, MM_BTN_MINIGAMES = 6, MM_BTN_PROMO = 7, MM_BTN_UPLOAD = 8, MAINMENU_BTNS = 9,
};
extern GUIBtn*    MainMenu_Btns[MAINMENU_BTNS];   // made once at start-up; 6 and 8 hidden every frame
extern PlatImage* MainMenu_PanelImg;        // the button panel, drawn over the buttons
extern int        MainMenu_PanelX;          // its centre x
extern PlatImage* MainMenu_LogoImg;         // the logo (centre handle); its height places the logo point
extern PlatImage* MainMenu_PubLogo1, *MainMenu_PubLogo2;   // "./resources/" publisher logos; nullptr none
extern PlatImage* MainMenu_BgImg;           // the backdrop picture, loaded while the menu shows
extern int        MainMenu_OptionsHint;     // 0 not given this run, 1 its talk started, 2 its arrow shown
extern float      MainMenu_SparkTimer;      // ms to the next sparkle on the promotion button
// The saved match's game mode and scene buttons as the menu loaded them (-1: none loaded); the
// menu's own saves write these back in place of the menu's.
extern int        MainMenu_StoredMode, MainMenu_StoredMask;

GUIBtn* MainMenu_AddButton(int index, const std::string& image, int x, int y, int cap_w, int cap_h,
                           GUIBtnFn callback);
void    MainMenu_OnPlay();                  // arrow and talk 632, a new game, or the resume box
void    MainMenu_OnStyle();                 // the next style, saved twice
int     MainMenu_NextStyle(int style);      // -1 and 0 -> 8 -> 1 -> 0; other values stay
// What the style button shows for a style: caption, face, tooltip talk; nullptr: leave it as it is.
struct StyleLook {
    std::string caption;
    PlatImage*  face;
    int         tooltip;
};
const StyleLook* MainMenu_StyleLook(int style);
void    MainMenu_UpdateStyleButton();       // caption, face and tooltip from Relaxed_Mode
void    MainMenu_SetUserCaption();          // "Player: " + the current player's name
int     MainMenu_OptionsHintDue();          // 1 when entering the menu starts the options hint
void    Screen_DrawCornersAlpha(float alpha);
// The valley the menu draws while its scene is missing: sky, ridge, snowfield and logo under the
// picture, then its left and top edges blended into that sky (mainmenu_valley.cpp).
void    MainMenu_DrawValley();
void    MainMenu_DrawValleyEdges();

// ---- player profiles: the text entry, the name box and the profile boxes (profiles.cpp) --------
enum : int { USERNAME_WELCOME = 0, USERNAME_RENAME = 1, USERNAME_ADD = 2 };   // UserNameBox_Mode
extern int         UserNameBox_Mode;        // also the title's entry in MB_USERNAME_TITLE_Texts
extern std::string UserName_Text;           // the name typed, one byte per character (8-bit text)
extern int         UserName_TextX, UserName_TextY;   // centre of the typed name
extern int         UserName_Cursor;         // insertion point, 0..length
extern int         UserName_BlinkTimer, UserName_BlinkOn;     // ms to the next blink; cursor shown
extern int         UserName_RepeatOn, UserName_RepeatTimer;   // editing keys act every 200 ms when held
extern int         Delete_NextSlot;         // the profile chosen after the current one is deleted

using TextEntryFn = int (*)();              // nullptr: nothing
// One frame of a one-line entry of at most 9 characters: the editing keys (Backspace, Delete,
// arrows, Home, End, Tab) act at once and then every 200 ms while held; Enter with some text runs
// on_enter; Esc runs on_escape and ends the frame; typed characters are inserted at the cursor,
// the rest of the frame's characters dropped; the cursor blinks every 500 ms.
void    TextEntry_Update(std::string& text, TextEntryFn on_enter, TextEntryFn on_escape,
                         TextEntryFn on_frame, int& cursor, int& blink_timer, int& blink_on,
                         int& repeat_on, int& repeat_timer);
bool    TextEntry_Accepts(int code);        // codes 32..255 but '~', '=', '/', '\' and 127
void    TextEntry_DrawCursor(const std::string& text, int font, int left_x, int top_y, int cursor,
                             int blink_on);
void    UserName_OpenBox();                 // Dlg_UserName in UserNameBox_Mode
std::string UserName_InitialText();         // the name the box starts with (8-bit text)
void    UserName_OnEnterKey();
void    UserName_OnContinue();              // welcome: names the current profile
void    UserName_OnOk();                    // add or rename: refuses another profile's name
void    UserName_OnCancel();
int     Player_FindName(const std::string& name);   // first created profile of that name; -1 none
void    LastUser_OpenBox();                 // Dlg_LastUser
void    ConfirmUserDelete_OpenBox();        // Dlg_ConfirmUserDelete
void    User_Delete(int slot, int next_slot);
// The slot's match, player folder and level backups go; its name becomes "New Player" + (slot + 1).
void    User_ClearSlot(int slot);

// ---- the players screen (players.cpp) --------------------------------------------------------
inline constexpr int PLAYERS_BTNS = 4;      // add, delete, rename, back
extern PlatImage*  PlayersBg_Img, *PlayersLb_HoveredImg, *PlayersLb_SelectedImg;
extern int         PlayersBg_X, PlayersBg_Y;   // the background's corner, centring it
extern GUIBtn*     Players_Btns[PLAYERS_BTNS];
extern GUIListbox* Players_List;            // one slot per created profile, data = its slot
GUIBtn* PlayersBtn_Create(int id, int x, int y, GUIBtnFn callback, const std::string& caption);
void    Players_Open();                     // Dlg_Players, modal, clearing the stack
void    Players_OnAdd();
void    Players_OnRename();
void    Players_OnDelete();
void    Players_OnBack();
// Makes slot the current profile; 0 when refused (a new profile's folder cannot be made; the
// current profile stays and the player is told).
int     User_Select(int slot);
