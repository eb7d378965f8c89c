// minigames/mg_menus.cpp — the two mini-game menus (the castle's, on folders 103 and 105, and the
// main menu's, opened with left Ctrl + M), the launcher of their entries, the skip box
// the mini-games ask with, and the screen fade they draw last.
#include "minigames/minigames.h"

#include <algorithm>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "flow/msgbox.h"
#include "fx/fx.h"
#include "minigames/sudoku.h"
#include "platform/plat.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

GUIBtn*    MiniGames_BackBtn = nullptr;
GUIBtn*    WinMGames_BackBtn = nullptr;
int        ScreenFade_State = 0;
PlatImage* ScreenFade_Image = nullptr;
float      ScreenFade_Alpha = 0;

namespace {
inline constexpr int MENU_FOLDERS[2] = { MINIGAMES_FOLDER, MINIGAMES_PUZZLE_FOLDER };
inline constexpr int MENU_BG_W = 1680, MENU_BG_H = 1050;
inline constexpr int MENU_FONT_BACK = 31, MENU_FONT_TREASURE = 34;
inline constexpr int MENU_BACK_CREATE_DY = 30, MENU_BACK_DY = 40;
inline constexpr int MENU_DEBUG_GOLD = 1000;
inline constexpr int HOG_BTN_STATE2_NEW = 2;    // the scene mini-games button's "new entry" mark
inline constexpr float SCREEN_FADE_SPEED = 2.5f;
inline constexpr int SKIP_BODY_SLOT = 25;       // message-box text slot of the skip box's body
inline constexpr int SKIP_TEXT_W = 261, SKIP_TEXT_H = 120, SKIP_WRAP_W = 294, SKIP_FRAME_H = 164;

void InitFolders(int mode, int unhide)
{
    for (int id : MENU_FOLDERS) {
        InvFolder* f = InvFolder::FindById(id);
        if (!f) {
            // a new menu folder keeps its entries hidden: each shows when its event makes it
            // available; it is shown in this menu's mode whatever mode its file names
            f = InvFolder::Create(id, mode, 0, 0, 0, 0, 1);
            if (!f) continue;
            f->gmode = mode;
            if (unhide == 1) InvFolder_Layout(f, 1, 0, 0);
            continue;
        }
        f->Inv_state &= ~INV_FOLDER_HIDDEN;
        f->gmode = mode;
        InvFolder_Layout(f, 1, 0, 0);
    }
}

// The back button's left edge: the scene hint gauge's width in from the right, and never so far
// right that the button's own picture leaves the screen.
int BackBtnX()
{
    const int w = std::max(PlatDraw_ImageWidth(img_hog_hint_fill), PlatDraw_ImageWidth(img_btn6_default));
    return screen_dx - w - 4;
}

GUIBtn* CreateBackBtn(int y, GUIBtnFn action)
{
    return GUIBtn::Std1_Create(0, BackBtnX(), y, action, img_btn6_default, img_btn6_hovered, img_btn6_pressed,
                               SM_CAPTION_Texts[0], MENU_FONT_BACK);
}

void PlaceBackBtn(GUIBtn* b)
{
    if (b) b->SetPos(float(BackBtnX()), float(int(screen_dy - MENU_BACK_DY * Screen_Ratio_Y)));
}

// The frame both menus share; exit is the menu's own way out.
void MenuFrame(PlatImage* bg, GUIBtn* back, void (*exit)())
{
    Gfx_UpdateAll();
    PlatDraw_SetAlpha(1);
    PlatDraw_SetColor(255, 255, 255);
    if (bg) {
        const bool exact = screen_dx == MENU_BG_W && screen_dy == MENU_BG_H;
        PlatDraw_SetScale(exact ? 1.0f : screen_dx / float(MENU_BG_W), exact ? 1.0f : screen_dy / float(MENU_BG_H));
        PlatDraw_Image(bg, 0, 0);
        PlatDraw_SetScale(1, 1);
    }
    PlatDraw_SetColor(231, 231, 253);
    Font_Select(MENU_FONT_TREASURE);
    Castle_DrawTreasure();
    Gfx_DrawLayerM1();
    PlatDraw_SetColor(255, 255, 255);
    const int esc = PlatInput_KeyHit(VK_ESCAPE);
    if (Debug_Mode) {
        if (PlatInput_KeyHit('G') > 0) Money_Add(MENU_DEBUG_GOLD, 0);
        if (PlatInput_KeyDown(VK_LCONTROL) && esc > 0) {
            Game_SetMode(GAME_MODE_MAINMENU);
            return;
        }
    }
    if (esc > 0) {
        exit();
        return;
    }
    if (!back) return;
    if (Tutorial_crt == -1) back->states &= ~BTN_ST_DISABLED;
    back->Update();
    back->Draw();
}

int SkipOnYes(GUIBtn*)
{
    if (Game_Mode == GAME_MODE_HOG) {
        hog_completed = -1;
        Hog_Exit(1, 0);
    } else if (Game_Mode == GAME_MODE_JIGSAW) {  // the jigsaw is left to whoever started it
        Dlg_Close();
        Jigsaw_End();
    }
    return 0;
}

int SkipOnNo(GUIBtn*)
{
    Dlg_Close();
    return 0;
}
} // namespace

void MiniGames_InitFolders(int unhide) { InitFolders(GAME_MODE_MINIGAMES_MENU, unhide); }
void WinMGames_InitFolders(int unhide) { InitFolders(GAME_MODE_WINM_MINIGAMES_MENU, unhide); }

int MiniGames_CreateBackBtn()
{
    delete MiniGames_BackBtn;
    MiniGames_BackBtn = CreateBackBtn(int(screen_dy - MENU_BACK_DY * Screen_Ratio_Y), [](GUIBtn*) {
        MiniGames_Exit();
        return 0;
    });
    return 0;
}

int WinMGames_CreateBackBtn()
{
    delete WinMGames_BackBtn;
    WinMGames_BackBtn = CreateBackBtn(screen_dy - MENU_BACK_CREATE_DY, [](GUIBtn*) {
        WinMGames_Exit();
        return 0;
    });
    return 0;
}

int MiniGames_PlaceBackBtn()
{
    PlaceBackBtn(MiniGames_BackBtn);
    return 0;
}

int WinMGames_PlaceBackBtn()
{
    PlaceBackBtn(WinMGames_BackBtn);
    return 0;
}

void MiniGames_Enter()
{
    if (!img_minigame_bg1) Img_LoadMiniGamesMenuBg();
    MiniGames_InitFolders(1);
    if (GUIBtn* b = hog_btns[HOGBTN_MINIGAME]) b->states2 &= ~HOG_BTN_STATE2_NEW;
}

void WinMGames_Enter()
{
    if (!img_minigame_bg2) Img_LoadWinMGamesMenuBg();
    WinMGames_InitFolders(1);
}

void MiniGames_Frame() { MenuFrame(img_minigame_bg1, MiniGames_BackBtn, MiniGames_Exit); }
void WinMGames_Frame() { MenuFrame(img_minigame_bg2, WinMGames_BackBtn, WinMGames_Exit); }

// Back to the castle: its scene comes first when another one runs.
void MiniGames_Exit()
{
    const int castle_scene = Castle_SceneOrder[std::clamp(Current_Castle, 1, CASTLE_ORDER_SIZE - 1)];
    if (hog_crt != castle_scene) {
        if (hog_crt > 0) Hog_Exit(1, 1);
        Castle_Start(Current_Castle);
    }
    HogBtns_SetMask(Hog_Buttons_states);
    if (Game_Mode != GAME_MODE_CASTLE) Game_SetMode(GAME_MODE_CASTLE);
}

void WinMGames_Exit()
{
    Match_SaveCurrent(LevelCrt, 0);
    Game_SetMode(GAME_MODE_MAINMENU);
}

// A menu entry starts its game. Mahjong (use 800): the entry's layout (result_object), its aim
// (result_use; 0 the whole layout) and its gold per pair (bonus_points). A sudoku (801) of the
// entry's difficulty, a jigsaw (802) of its kind (both result_object), bonus_points their gold
// bonus. The click has paid the price already: it goes back when the jigsaw cannot start.
void MiniGames_Launch(const InvObj* o)
{
    if (!o) return;
    MiniGame_ObjId = o->id;
    MiniGame_BonusPoints = o->bonus_points;
    switch (o->use) {
    case INV_USE_MINIGAME:
        Mj_LayoutNo = o->result_obj;
        Mj_Aim = o->result_use;
        Game_SetMode(GAME_MODE_MAHJONG);
        break;
    case INV_USE_SUDOKU:
        Sdk_Difficulty = std::clamp(o->result_obj, 0, SDK_REVEAL_LEVELS - 1);
        Game_SetMode(GAME_MODE_SUDOKU);
        break;
    case INV_USE_JIGSAW:
        if (!Jigsaw_StartRandom(o->result_obj)) Money_Add(o->price, 0);
        break;
    default: return;
    }
    Input_ResetClicks();                        // the click that opened the game acts no further
}

// ---- the skip box -------------------------------------------------------------------------------

void Jigsaw_AskSkip()
{
    Dlg_Open(Dlg_SkipMiniGame_Setup, Dlg_SkipMiniGame_UI, Dlg_SkipMiniGame_Draw, 1, 1, 1, "SkipMiniGame");
}

int Dlg_SkipMiniGame_Setup()
{
    MsgBox_Begin(Dlg2BtnBig_X, Dlg2BtnBig_Y);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 2, SkipOnYes, MSGBOX_BTN_FONT));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_NO, 3, SkipOnNo, MSGBOX_BTN_FONT));
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[SKIP_BODY_SLOT], 31, SKIP_TEXT_W, SKIP_TEXT_H);
    return 0;
}

// Esc answers No and Enter Yes; both may come in one frame, No first.
int Dlg_SkipMiniGame_UI()
{
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) Dlg_SkipMiniGame_OnNo();
    if (PlatInput_KeyHit(VK_RETURN) > 0) Dlg_SkipMiniGame_OnYes();
    MsgBox_UpdateButtons();
    return 0;
}

int Dlg_SkipMiniGame_Draw()
{
    PlatDraw_SetScale(1, 1);
    MsgBox_DrawFrame(img_dlg_2btnbig);
    Font_Select(MsgBox_Font);
    const std::string& body = MBTXT_Texts[SKIP_BODY_SLOT];
    const int h = Txt_DrawWrapped(body, 0, 0, SKIP_WRAP_W, 1, 1);
    PlatDraw_SetColor(MSGBOX_BODY_R, MSGBOX_BODY_G, MSGBOX_BODY_B);
    Txt_DrawWrapped(body, MsgBox_X + 52, MsgBox_Y + 43 + std::max(0, (SKIP_FRAME_H - h) / 2), SKIP_WRAP_W, 0, 1);
    PlatDraw_SetColor(255, 255, 255);
    MsgBox_DrawButtons();
    return 0;
}

int Dlg_SkipMiniGame_OnYes() { return SkipOnYes(nullptr); }
int Dlg_SkipMiniGame_OnNo() { return SkipOnNo(nullptr); }

// ---- the screen fade ----------------------------------------------------------------------------

void ScreenFade_Start()
{
    if (!ScreenFade_Image) ScreenFade_Image = PlatDraw_CreateImage(screen_dx, screen_dy, 1, PLAT_IMG_FILTERED);
    if (ScreenFade_Image) PlatDraw_GrabScreen(ScreenFade_Image, 0, 0, 0);
    ScreenFade_State = 1;
    ScreenFade_Alpha = 0;
}

void ScreenFade_Draw()
{
    if (ScreenFade_State == 1) {
        PlatDraw_SetAlpha(1);
        PlatDraw_Image(ScreenFade_Image, 0, 0);
        PlatDraw_SetColor(0, 0, 0);
        PlatDraw_SetAlpha(ScreenFade_Alpha);
        PlatDraw_Rect(0, 0, float(screen_dx), float(screen_dy));
        PlatDraw_SetColor(255, 255, 255);
        ScreenFade_Alpha += SCREEN_FADE_SPEED * Frame_dt_s;
        if (ScreenFade_Alpha >= 1) {
            ScreenFade_Alpha = 1;
            ScreenFade_State = 2;
        }
    } else if (ScreenFade_State == 2) {
        PlatDraw_SetColor(0, 0, 0);
        PlatDraw_SetAlpha(ScreenFade_Alpha);
        PlatDraw_Rect(0, 0, float(screen_dx), float(screen_dy));
        PlatDraw_SetColor(255, 255, 255);
        ScreenFade_Alpha -= SCREEN_FADE_SPEED * Frame_dt_s;
        if (ScreenFade_Alpha <= 0) ScreenFade_State = 0;
    }
}
