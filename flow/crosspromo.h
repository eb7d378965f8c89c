// flow/crosspromo.h — the promotion page the main menu opens: the list of games read from
// ./resources/cp.cpi, a scene a page, and its four buttons.
#pragma once

#include <string>

inline constexpr int CROSSPROMO_PAGES = 4;  // games kept from the list, pages 1..4
inline constexpr int CROSSPROMO_SLOTS = 6;  // pages 0..5; 0 and 5 stay empty
enum : int { CROSSPROMO_BTN_BACK, CROSSPROMO_BTN_NEXT, CROSSPROMO_BTN_PREV, CROSSPROMO_BTN_BUY, CROSSPROMO_BTN_SLOTS = 5 };
class GUIBtn;
extern int      CrossPromo_Count;           // games read from the list, 0..4
extern int      CrossPromo_GameId[CROSSPROMO_SLOTS];   // game number 1..5 of pages 1..4; 0 none
extern std::string CrossPromo_Url[CROSSPROMO_SLOTS];
extern int      dlg_CrossPromo_page_crt;    // the page shown, 1..5 while open
extern GUIBtn*  CrossPromo_Btns[CROSSPROMO_BTN_SLOTS];
extern int      CrossPromo_BtnX, CrossPromo_BtnY;
extern std::string CrossPromo_Path;         // "./resources/cp.cpi"
int             CrossPromo_Init();          // the buttons and the list
int             CrossPromo_Layout();
int             CrossPromo_Parse(const std::string& text);   // the list's text; returns the games kept
int             CrossPromo_Load();          // no file: no games
void            CrossPromo_Open();          // the main menu's promotion button
int             CrossPromo_Start();
int             CrossPromo_Update();        // Esc or Enter: close
int             CrossPromo_Draw();
void            CrossPromo_Refresh();
int             CrossPromo_Next();          // 1 when it moved
int             CrossPromo_Prev();
void            CrossPromo_Buy();           // http and https addresses only, in the browser
void            CrossPromo_Close();
