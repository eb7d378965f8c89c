// flow/crosspromo.cpp — the page that presents other games of the family: a small list beside the
// program ("./resources/cp.cpi") names up to four games and their web pages; the page shows one
// page scene per game (270 + its number) with back, previous, next and a button that opens the
// game's page in the browser.
// Application code: it reaches the scenes and the game modes through their public headers.
#include "core/core.h"

#include <string>

#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/crosspromo.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_input.h"
#include "platform/plat_shell.h"
#include "scenes/scenes.h"

int         CrossPromo_Count = 0;
// Parse fills pages from 1 upward without gaps, so after a load the pages with an entry are
// exactly 1 to CrossPromo_Count; ids and addresses share the page as index.
int         CrossPromo_GameId[CROSSPROMO_SLOTS] = {};
std::string CrossPromo_Url[CROSSPROMO_SLOTS];
// 0 stands before the first page, so that a step of +1 lands on page 1.
int         dlg_CrossPromo_page_crt = 0;
// Four of the five slots get a button; the last stays null, so the loops over the array test each
// pointer.
GUIBtn*     CrossPromo_Btns[CROSSPROMO_BTN_SLOTS] = {};
int         CrossPromo_BtnX = 50;
int         CrossPromo_BtnY = 0;
std::string CrossPromo_Path = "./resources/cp.cpi";

namespace {

// Skipped lines count too: ten markers are looked at even when fewer than four games are kept.
constexpr int CROSSPROMO_MARKERS_MAX = 10;  // markers examined at most
constexpr int CROSSPROMO_SCENE_BASE = 270;  // the page scene of game n is 270 + n
// Serves both as the highest game number and as the last page Move and Refresh try; HasEntry ends
// at page 4, so page 5 is tried but not entered.
constexpr int CROSSPROMO_GAME_MAX = 5;
constexpr int64_t CROSSPROMO_FILE_MAX = 64 * 1024;   // a list of four lines is far smaller

int OnBack(GUIBtn*) { CrossPromo_Close(); return 0; }
int OnNext(GUIBtn*) { CrossPromo_Next(); return 0; }
int OnPrev(GUIBtn*) { CrossPromo_Prev(); return 0; }
int OnBuy(GUIBtn*) { CrossPromo_Buy(); return 0; }

void SetBits(GUIBtn* b, int bits, bool on)
{
    if (!b) return;
    if (on) b->states |= bits;
    else b->states &= ~bits;
}

// The range is tested before the array is read, so page 0 and numbers outside the table are simply
// pages without an entry.
bool HasEntry(int page) { return page >= 1 && page <= CROSSPROMO_PAGES && CrossPromo_GameId[page] != 0; }

// Moves from the current page toward dir (+1 or -1) to the next page with an entry, staying in
// pages 1..5; on success the page's scene replaces the one shown.
int Move(int dir)
{
    const int kept = dlg_CrossPromo_page_crt;
    int page = kept;
    bool found = false;
    for (int step = 0; step < CROSSPROMO_GAME_MAX; ++step) {
        page += dir;
        // There is no wrap-around: past either end the search stops, and the page, its scene and
        // the buttons stay as they were.
        if (page < 1 || page > CROSSPROMO_GAME_MAX) break;
        if (HasEntry(page)) {
            found = true;
            break;
        }
    }
    if (!found) {
        dlg_CrossPromo_page_crt = kept;
        return 0;
    }
    dlg_CrossPromo_page_crt = page;
    Hog_ExitHelpPage();
    // The scene follows the game's number, not the page: if page 1 holds game 3, scene 273 starts.
    Scene_Start(CROSSPROMO_SCENE_BASE + CrossPromo_GameId[page], 0);
    CrossPromo_Refresh();
    return 1;
}

} // namespace

// Replaces the whole list. Each entry is GR, one digit, one separator character and the address up
// to a CR: "GR3=abc" with CR LF gives game 3 and address "abc". The old entries are cleared first,
// so an empty text leaves no games.
int CrossPromo_Parse(const std::string& text)
{
    for (int i = 0; i < CROSSPROMO_SLOTS; ++i) {
        CrossPromo_GameId[i] = 0;
        CrossPromo_Url[i].clear();
    }
    CrossPromo_Count = 0;
    size_t pos = 0;
    for (int markers = 0; markers < CROSSPROMO_MARKERS_MAX && CrossPromo_Count < CROSSPROMO_PAGES; ++markers) {
        const size_t m = text.find("GR", pos);
        if (m == std::string::npos) break;
        const size_t num_at = m + 2, url_at = m + 4;   // the number, a separator, the address
        if (url_at > text.size()) break;              // a marker at the very end
        const char c = text[num_at];
        int game = c >= '0' && c <= '9' ? c - '0' : 0;
        // Out-of-range numbers are clamped, not refused: 0 or a character that is no digit becomes
        // 1, and 6 to 9 become 5.
        game = game < 1 ? 1 : game > CROSSPROMO_GAME_MAX ? CROSSPROMO_GAME_MAX : game;
        const size_t cr = text.find('\r', url_at), lf = text.find('\n', url_at);
        // The CR must come before the next LF; otherwise the address would run on into the
        // following line.
        if (cr != std::string::npos && (lf == std::string::npos || cr < lf)) {
            ++CrossPromo_Count;
            CrossPromo_GameId[CrossPromo_Count] = game;
            CrossPromo_Url[CrossPromo_Count] = text.substr(url_at, cr - url_at);
            // The search resumes behind the line, so the letters GR inside an address don't start
            // another entry.
            pos = cr + 1;
        } else if (lf != std::string::npos) {
            pos = lf + 1;                               // a line without its CR: skipped
        } else {
            // Neither CR nor LF follows, so the last line is not kept unless its ending is there.
            break;
        }
    }
    return CrossPromo_Count;
}

int CrossPromo_Load()
{
    std::string text;
    const int64_t size = PlatFile_Size(CrossPromo_Path);
    // The size is tested before reading, so an oversized file is not loaded into memory.
    if (size > CROSSPROMO_FILE_MAX) {
        Log_Print(CrossPromo_Path + " is larger than " + std::to_string(CROSSPROMO_FILE_MAX) + " bytes; no games listed");
    } else if (size >= 0 && PlatFile_ReadAll(CrossPromo_Path, text)) {
        return CrossPromo_Parse(text);
    }
    // A negative size, a failed read or an oversized file still goes through Parse, which empties
    // any earlier list.
    return CrossPromo_Parse("");
}

int CrossPromo_Init()
{
    // Init may run again: the old buttons are handed over for later freeing before new ones take
    // their slots.
    for (GUIBtn*& b : CrossPromo_Btns) {
        GUIBtn_FreeLater(b);
        b = nullptr;
    }
    const std::string btn2 = "./images/gui/dlgs/btn2";
    CrossPromo_Btns[CROSSPROMO_BTN_BACK] = GUIBtn::Std2_Create(11, 0, 0, OnBack, btn2, MB_BTN_Texts[11], 27);
    CrossPromo_Btns[CROSSPROMO_BTN_PREV] = GUIBtn::Std2_Create(2, 0, 0, OnPrev, btn2, HELP_CAPTION_Texts[2], 27);
    CrossPromo_Btns[CROSSPROMO_BTN_NEXT] = GUIBtn::Std2_Create(1, 0, 0, OnNext, btn2, HELP_CAPTION_Texts[1], 27);
    CrossPromo_Btns[CROSSPROMO_BTN_BUY] = GUIBtn::Std2_Create(3, 0, 0, OnBuy, "./images/gui/dlgs/btn4",
                                                             CROSSPROMO_CAPTION_Texts[3], 31);
    dlg_CrossPromo_page_crt = 0;
    CrossPromo_Load();
    return CrossPromo_Layout();
}

// Places the buttons from the current screen size alone, so it can be repeated after a change. On
// a 1024 x 768 screen the lower row is at y 714 and the next button at x 876.
int CrossPromo_Layout()
{
    CrossPromo_BtnX = 50;
    CrossPromo_BtnY = screen_dy - 54;
    if (GUIBtn* b = CrossPromo_Btns[CROSSPROMO_BTN_BACK]) b->SetPos(50, (float)CrossPromo_BtnY);
    if (GUIBtn* b = CrossPromo_Btns[CROSSPROMO_BTN_PREV]) b->SetPos((float)(50 + 140 * X_upscale), (float)CrossPromo_BtnY);
    if (GUIBtn* b = CrossPromo_Btns[CROSSPROMO_BTN_NEXT]) b->SetPos((float)(screen_dx - 148), (float)CrossPromo_BtnY);
    if (GUIBtn* b = CrossPromo_Btns[CROSSPROMO_BTN_BUY]) b->SetPos((float)(Screen_Center_X - 90), (float)(screen_dy - 70));
    return 0;
}

void CrossPromo_Open()
{
    dlg_CrossPromo_page_crt = 0;
    // From page 0 this starts the scene of page 1. With an empty list nothing starts, yet the
    // dialog still opens, with previous, next and buy disabled.
    CrossPromo_Next();
    Dlg_Open(CrossPromo_Start, CrossPromo_Update, CrossPromo_Draw, 1, 1, 1, "Dlg_CrossPromo");
}

int CrossPromo_Start()
{
    dlg_CrossPromo_page_crt = 1;
    CrossPromo_Refresh();
    return 0;
}

int CrossPromo_Update()
{
    for (GUIBtn* b : CrossPromo_Btns) {
        if (b) b->Update();
        // A button's action may close the dialog. Going on would update the buttons of a closed
        // page, and Esc or Enter could then call Close a second time.
        if (!Dlg_IsTop(CrossPromo_Update)) return 0;   // a button left the page
    }
    if (PlatInput_KeyHit(VK_ESCAPE) > 0 || PlatInput_KeyHit(VK_RETURN) > 0) CrossPromo_Close();
    return 0;
}

int CrossPromo_Draw()
{
    PlatDraw_ResetState();
    Hog_DrawScene(0);
    PlatDraw_ResetState();
    for (GUIBtn* b : CrossPromo_Btns)
        if (b) b->Draw();
    return 0;
}

// Matches the arrows to the current page; Move calls it after each page change. With two games,
// page 1 disables previous and page 2 disables next.
void CrossPromo_Refresh()
{
    GUIBtn* prev = CrossPromo_Btns[CROSSPROMO_BTN_PREV];
    GUIBtn* next = CrossPromo_Btns[CROSSPROMO_BTN_NEXT];
    if (CrossPromo_Count == 0) {
        SetBits(prev, BTN_ST_DISABLED, true);
        SetBits(next, BTN_ST_DISABLED, true);
        SetBits(CrossPromo_Btns[CROSSPROMO_BTN_BUY], BTN_ST_DISABLED, true);
        return;
    }
    if (CrossPromo_Count == 1) {
        // With a single game the arrows are hidden as well. The branches below change only the
        // disabled bit, so hidden arrows come back through Init, which makes new buttons.
        SetBits(prev, BTN_ST_DISABLED | BTN_ST_HIDDEN, true);
        SetBits(next, BTN_ST_DISABLED | BTN_ST_HIDDEN, true);
        return;
    }
    if (dlg_CrossPromo_page_crt <= 1) {
        SetBits(prev, BTN_ST_DISABLED, true);
        dlg_CrossPromo_page_crt = 1;
    } else {
        bool lower = false;
        for (int p = 1; p < dlg_CrossPromo_page_crt; ++p) lower = lower || HasEntry(p);
        SetBits(prev, BTN_ST_DISABLED, !lower);
    }
    if (dlg_CrossPromo_page_crt >= CROSSPROMO_GAME_MAX) {
        SetBits(next, BTN_ST_DISABLED, true);
        dlg_CrossPromo_page_crt = CROSSPROMO_GAME_MAX;
    } else {
        bool higher = false;
        for (int p = dlg_CrossPromo_page_crt + 1; p <= CROSSPROMO_GAME_MAX; ++p) higher = higher || HasEntry(p);
        SetBits(next, BTN_ST_DISABLED, !higher);
    }
}

int CrossPromo_Next() { return Move(+1); }
int CrossPromo_Prev() { return Move(-1); }

void CrossPromo_Buy()
{
    if (HasEntry(dlg_CrossPromo_page_crt)) PlatShell_OpenUrl(CrossPromo_Url[dlg_CrossPromo_page_crt]);
}

// The shared way out for the back button, Esc and Enter.
void CrossPromo_Close()
{
    Dlg_Close();
    Game_SetMode(GAME_MODE_MAINMENU);
}
