// scenes/hog_buttons.cpp — the nine scene buttons (hint with its recharge gauge, skip, skip intro,
// help, shop, exit castle, continue, castle back, mini-games): where they stand, and what each does.
#include "scenes/hog.h"

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "platform/plat.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Builds the scene's buttons into one table and holds the handler each one runs when pressed.
// Hog_CreateButtons fills the table with every button hidden, and HogBtn_Show then reveals the
// ones a scene wants. The layout functions work from one shared base point, HogBtns_X and
// HogBtns_Y, and stack the rows upward from it. The handlers act on shared scene state: they set
// completion flags and the skipped mode, then leave through Hog_Exit or Game_SetMode. The hint
// button also draws itself, because its face depends on the charge.
GUIBtn* hog_btns[HOG_BTN_COUNT] = {};
float Hog_HintCharge = 0;
int   Hog_HintChargeMax = 100;
// Kept negative, since it is added to the player's money as it stands.
int   Hog_HintPrice = HOG_HINT_PRICE_FIRST;
int   HogBtns_X = 0, HogBtns_Y = 0;

namespace {
// Both are negative: the price goes down by 50 per paid hint and stops at -200, so -100 becomes
// -150, then -200, and stays there.
constexpr int HINT_PRICE_STEP = -50, HINT_PRICE_MAX = -200;
constexpr int HINT_CANDIDATES_MAX = 100;
constexpr int HINT_TIME_MS = 6000;
constexpr int HINT_GAUGE_W = 105;
constexpr int TUT_STEP_MINIGAMES = 43;
constexpr int FONT_BIG = 28, FONT_MINIGAMES = 23, FONT_OTHER = 31;

void CloseAllDialogs()
{
    while (Dlg_AnyOpen()) Dlg_Close();
}

// Left edge of a button whose right side stands 4 scaled pixels from the screen's edge; the image
// must be loaded, as its width is measured.
int BarX() { return Hog_Trunc(screen_dx - PlatDraw_ImageWidth(img_btn0_default1) - 4 * Screen_Ratio_X); }

GUIBtn* Btn6(int index, int x, int y, GUIBtnFn fn, int text)
{
    return GUIBtn::Std1_Create(index, x, y, fn, img_btn6_default, img_btn6_hovered, img_btn6_pressed,
                               HOG_BTN_Texts[text], FONT_OTHER);
}

GUIBtn* Btn0(int index, int x, int y, GUIBtnFn fn, int text, int font)
{
    return GUIBtn::Std1_Create(index, x, y, fn, img_btn0_default1, img_btn0_hovered1, img_btn0_pressed1,
                               HOG_BTN_Texts[text], font);
}

void Move(int index, int x, int y)
{
    // An empty slot is skipped, so a layout may run before the buttons exist.
    if (hog_btns[index]) hog_btns[index]->SetPos((float)x, (float)y);
}

bool InFadeMode()
{
    return Game_Mode == GAME_MODE_FADE_TO_BLACK || Game_Mode == GAME_MODE_SCENE_FADEIN ||
           Game_Mode == GAME_MODE_STORY_FADEOUT;
}

// Falls back to the first player's volume when the current player index is out of range.
float FxVol() { return FX_VOL[PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? PLAYER_CRT : 0]; }

} // namespace

// Hidden and disabled are switched together, so a button out of sight cannot stay enabled; an
// unknown index or empty slot is ignored.
void HogBtn_Show(int index, bool shown)
{
    if (index < 0 || index >= HOG_BTN_COUNT || !hog_btns[index]) return;
    if (shown) hog_btns[index]->states &= ~(BTN_ST_HIDDEN | BTN_ST_DISABLED);
    else hog_btns[index]->states |= BTN_ST_HIDDEN | BTN_ST_DISABLED;
}

bool HogBtn_Shown(int index)
{
    return index >= 0 && index < HOG_BTN_COUNT && hog_btns[index] && !(hog_btns[index]->states & BTN_ST_HIDDEN);
}

int Hog_CreateButtons()
{
    // Must come first: the positions below are computed from the width of these images.
    if (!img_btn0_default1 || !img_btn6_default) Img_LoadDialogImages();   // the boxes' button sets
    HogBtns_X = BarX();
    HogBtns_Y = Hog_Trunc(screen_dy - 40 * Screen_Ratio_Y);
    if (img_current_obj_halo) PlatDraw_MidHandle(img_current_obj_halo);
    const int X = HogBtns_X, Y = HogBtns_Y;
    const int shop_x = screen_dx - PlatDraw_ImageWidth(img_btn0_default1);
    // Skip, help and skip intro share this row, and exit castle and continue share the one below,
    // so two of a row shown together would overlap.
    hog_btns[HOG_BTN_SKIP] = Btn6(HOG_BTN_SKIP, X, Y - 44, HogBtn_Skip, 0);
    GUIBtn* hint = GUIBtn::Std2_Create(HOG_BTN_HINT, X, Y - 88, HogBtn_Hint, "./images/gui/dlgs/btn_hint",
                                       HOG_BTN_Texts[1], FONT_BIG);
    // The custom draw replaces the plain face with the gauge of HogBtn_HintDraw.
    hint->flags |= BTN_FL_CUSTOM_DRAW;
    hint->Draw_Custom = HogBtn_HintDraw;
    hog_btns[HOG_BTN_HINT] = hint;
    hog_btns[HOG_BTN_HELP] = Btn6(HOG_BTN_HELP, X, Y - 44, HogBtn_Help, 2);
    hog_btns[HOG_BTN_SHOP] = Btn0(HOG_BTN_SHOP, shop_x, Y - 44, HogBtn_Shop, 3, FONT_BIG);
    hog_btns[HOG_BTN_EXIT_CASTLE] = Btn6(HOG_BTN_EXIT_CASTLE, X, Y, HogBtn_ExitCastle, 5);
    hog_btns[HOG_BTN_CONTINUE] = Btn6(HOG_BTN_CONTINUE, X, Y, HogBtn_Continue, 5);
    hog_btns[HOG_BTN_CASTLE_BACK] = Btn6(HOG_BTN_CASTLE_BACK, 4, Y, HogBtn_CastleBack, 6);
    hog_btns[HOG_BTN_SKIP_INTRO] = Btn6(HOG_BTN_SKIP_INTRO, X, Y - 44, HogBtn_SkipIntro, 0);
    hog_btns[HOG_BTN_MINIGAMES] = Btn0(HOG_BTN_MINIGAMES, shop_x, Y - 132, HogBtn_Minigames, 8, FONT_MINIGAMES);
    for (int i = 0; i < HOG_BTN_COUNT; ++i) HogBtn_Show(i, false);
    Hog_HintChargeMax = 100;
    return 0;
}

int Hog_LayoutButtons()
{
    // The base point is worked out anew from the current screen size and stored, so a later
    // Hog_PlaceButtons uses it too. The row steps are not scaled: with a base Y of 720 the hint
    // stands at 632 and the mini-games button at 588.
    HogBtns_X = BarX();
    HogBtns_Y = Hog_Trunc(screen_dy - 48 * Screen_Ratio_Y);
    const int X = HogBtns_X, Y = HogBtns_Y;
    Move(HOG_BTN_HINT, X, Y - 88);
    for (int i : {HOG_BTN_SKIP, HOG_BTN_SKIP_INTRO, HOG_BTN_HELP, HOG_BTN_SHOP}) Move(i, X, Y - 44);
    Move(HOG_BTN_MINIGAMES, X, Y - 132);
    Move(HOG_BTN_EXIT_CASTLE, X, Y);
    Move(HOG_BTN_CONTINUE, X, Y);
    Move(HOG_BTN_CASTLE_BACK, Hog_Trunc(4 * X_upscale), Y);
    return 0;
}

// Puts four buttons back at the stored base point without measuring the screen again, so it relies
// on an earlier create or layout.
int Hog_PlaceButtons()
{
    Move(HOG_BTN_HINT, HogBtns_X, HogBtns_Y - 88);
    Move(HOG_BTN_SKIP, HogBtns_X, HogBtns_Y - 44);
    Move(HOG_BTN_HELP, HogBtns_X, HogBtns_Y - 44);
    Move(HOG_BTN_CONTINUE, HogBtns_X, HogBtns_Y);
    return 0;
}

int HogBtn_Hint(GUIBtn* btn)
{
    if (Conv_IsOnTop()) return 0;
    // Not yet recharged: a warning flash and a sound, and the charge gathered so far is kept.
    if (Hog_HintCharge < Hog_HintChargeMax) {
        const int bx = btn ? Hog_Trunc(btn->x + 61) : 0, by = btn ? Hog_Trunc(btn->y + 13) : 0;
        Gfx_EmitHog(20, bx, by, -1, 1.0f, 255, 255, 255, img_fx_treasure_box_warn, 0, 0.5f, 0, 0, 0.5f, 0);
        Snd_Play(Snd_HogBadClick, FxVol(), 1.0f, Mouse_X);
        return 0;
    }
    Snd_Play(Snd_HogHintUsed, FxVol() * 0.75f, 1.0f, Mouse_X);
    if (Inv_HeldObjDragged()) Inv_DropHeldObj();
    // Spent here, before the search, so a press that finds no candidate still empties the gauge.
    Hog_HintCharge = 0;
    HOGObj* candidates[HINT_CANDIDATES_MAX];
    int n = 0;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        HOGObj* o = HOG_Pool[i];
        if (!o) continue;
        // The old hint is cleared from every object in the pool, which is why a full candidate
        // list continues the loop instead of ending it.
        o->states &= ~HOG_ST_HINTED;
        o->Hinttime = 0;
        if (n >= HINT_CANDIDATES_MAX) continue;
        if (o->states & (HOG_ST_INVISIBLE | HOG_ST_FINISHED | HOG_ST_UNCLICKABLE | HOG_ST_EXCLUDED)) continue;
        // In a scene with slots, only things that lead to an inventory object in a folder qualify;
        // without slots, anything left to click does.
        if (Hog_Without_Slots != 0 || (o->folder_if_complete != 0 && o->invobj_if_complete != 0)) candidates[n++] = o;
    }
    if (n == 0) return 0;
    Hog_HintUsed += 1;
    HOGObj* o = candidates[PlatRand_Int(0, n - 1)];
    o->states |= HOG_ST_HINTED;
    HogFx_FromPixels(o, Mouse_X, Mouse_Y, 6, 6, 25000, 6);
    int cx = Hog_Trunc(o->x), cy = Hog_Trunc(o->y);
    // In this mode the position is not the image's middle, so half the size is added, scaled when
    // upscaling is below 1. With x 100, width 60 and X_upscale 1.5 that gives 145, otherwise 130.
    if (o->img_handle_mode == 1) {
        cx = o->upscaling >= 1 ? Hog_Trunc(o->x + o->img_dx * 0.5) : Hog_Trunc(o->x + o->img_dx * 0.5 * X_upscale);
        cy = o->upscaling >= 1 ? Hog_Trunc(o->y + o->img_dy * 0.5) : Hog_Trunc(o->y + o->img_dy * 0.5 * Y_upscale);
    }
    Hog_DesignToScreen(cx, cy, o->upscaling);
    const int side = o->img_dx > o->img_dy ? o->img_dx : o->img_dy;
    Gfx_StarRingPeach(cx, cy, 0, 40, Hog_Trunc(side * o->scale + 16));
    // A player who cannot cover the price still gets the hint, free, and the price does not rise.
    if (std::abs(Match_money) >= std::abs(Hog_HintPrice)) {
        Money_Add(Hog_HintPrice, 0);
        Hog_HintPrice = std::max(Hog_HintPrice + HINT_PRICE_STEP, HINT_PRICE_MAX);
        for (int k = 0; k < 2; ++k)
            Gfx_TossSprite((float)(Mouse_X + PlatRand_Int(-10, 10)), (float)(Mouse_Y + PlatRand_Int(-16, 16)),
                           img_coin1, 1, -1, 0, 0.5f, 0, 0);
        Gfx_PopupText = std::to_string(Hog_HintPrice) + TXT_PRICE_HINT;
        const float bx = btn ? (float)btn->x : (float)HogBtns_X, by = btn ? (float)btn->y : (float)HogBtns_Y;
        Gfx_TextPopupHog(bx, by, Hog_Trunc(bx) - 200, Hog_Trunc(by), 0, 0.5f, 2.0f, 1.0f, 1.0f, 1.0f, 255, 230, 120, 0, 1.0f);
    }
    o->Hinttime = HINT_TIME_MS;
    return 0;
}

// Paints in layers: the empty gauge, the fill cut to the charge, the button face once fully
// charged, then caption and frame on top.
int HogBtn_HintDraw(GUIBtn* btn)
{
    if (!btn || (btn->states & BTN_ST_DISABLED)) return 0;
    PlatDraw_SetRotation(0);
    const float x = (float)btn->x, y = (float)btn->y;
    PlatDraw_Image(img_hog_hint_empty, x, y, 0);
    int vx, vy, vw, vh;
    const bool had = PlatDraw_GetViewport(&vx, &vy, &vw, &vh);
    // A charge of 50 out of 100 gives 52 of the 105 pixels; a maximum of zero is replaced by 1 to
    // avoid dividing by it.
    const int fill = Hog_Trunc(Hog_HintCharge * HINT_GAUGE_W / (Hog_HintChargeMax > 0 ? Hog_HintChargeMax : 1));
    PlatDraw_SetViewport(Hog_Trunc(x + 5), Hog_Trunc(y), std::clamp(fill, 0, HINT_GAUGE_W), vh);
    PlatDraw_Image(img_hog_hint_fill, x, y, 0);
    // The clip must be undone here, or the face, caption and frame would be cut to the fill's
    // width.
    if (had) PlatDraw_SetViewport(vx, vy, vw, vh);
    else PlatDraw_ResetViewport();
    if (Hog_HintCharge >= Hog_HintChargeMax) {
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetAlpha(btn->alpha);
        PlatImage* face = nullptr;
        int frame = 0;
        // Pressed wins over hovered and hovered over default, but a state whose image flag is
        // missing falls through to the next.
        if ((btn->states & BTN_ST_PRESSED) && (btn->flags & BTN_FL_IMG_PRESSED)) { face = btn->img_pressed; frame = btn->img_pressed_crt; }
        else if ((btn->states & BTN_ST_HOVERED) && (btn->flags & BTN_FL_IMG_HOVERED)) { face = btn->img_hovered; frame = btn->img_hovered_crt; }
        else if (btn->flags & BTN_FL_IMG_DEFAULT) { face = btn->img_default; frame = btn->img_default_crt; }
        if (face) PlatDraw_Image(face, x, y, frame);
        PlatDraw_SetAlpha(1);
    }
    btn->Draw_Caption();
    PlatDraw_Image(img_hog_hint_frame, x, y, 0);
    return 0;
}

// The money bonus picks the way out: zero ends a slotless jigsaw at once and makes other scenes
// finish themselves, a negative one exits at once, and a positive one opens the skip dialog first.
int HogBtn_Skip(GUIBtn*)
{
    // hog_crt indexes Hog_state below, so no scene means nothing to skip.
    if (hog_crt < 0) return 0;
    if (Game_Mode == GAME_MODE_CASTLE && Conv_IsOnTop()) return 0;
    if (InFadeMode()) return 0;
    if (Match_HOG_Money_Bonus == 0 && Hog_Jigsaw_On == 1 && Hog_Without_Slots == 0) {
        Hog_state[hog_crt] |= 2 | 8;
        hog_completed = 2;
        hog_skipped_mode = 1;
        CloseAllDialogs();
        Hog_Exit(1, 0);
    } else if (Match_HOG_Money_Bonus == 0) {
        HogBtn_Show(HOG_BTN_HELP, false);
        HogBtn_Show(HOG_BTN_SKIP, false);
        HogBtn_Show(HOG_BTN_HINT, false);
        Hog_state[hog_crt] |= 2 | 8;
        // No Hog_Exit in this branch: the scene stays up, with its buttons hidden so that skip
        // cannot be pressed again.
        Hog_ForceFinish = 1;
        hog_skipped_mode = 2;
        CloseAllDialogs();
    } else if (Match_HOG_Money_Bonus < 0) {
        Hog_state[hog_crt] |= 2 | 8;
        hog_completed = 2;
        hog_skipped_mode = 3;
        CloseAllDialogs();
        Hog_Exit(1, 0);
    } else {
        Dlg_Open(Dlg_SkipHog_Setup, Dlg_SkipHog_UI, Dlg_SkipHog_Draw, 1, 1, 1, "Dlg_SkipHog");
    }
    return 0;
}

int HogBtn_SkipIntro(GUIBtn*)
{
    CloseAllDialogs();
    for (int i : {HOG_BTN_SKIP_INTRO, HOG_BTN_HELP, HOG_BTN_HINT, HOG_BTN_SKIP}) HogBtn_Show(i, false);
    hog_skipped_mode = 4;
    hog_completed = 2;
    // The range check guards only this write; the exit below happens either way.
    if (hog_crt >= 0 && hog_crt < HOG_SCENES) Hog_state[hog_crt] |= 2;
    Hog_ExitAndSave();
    return 0;
}

int HogBtn_Help(GUIBtn*)
{
    // With a conversation open the button closes it instead of starting another, and the clicks
    // are reset so the same press is not used again.
    if (Conv_IsOnTop()) {
        CloseAllDialogs();
        Input_ResetClicks();
        return 0;
    }
    // Each showing uses up one of the scene's allowed helps; at zero the button does nothing.
    if (Hog_Main_Hint > 0 && Hog_Main_Hint_Nbr > 0) {
        ConvDlg::Start(Hog_Main_Hint, 0);
        Hog_Main_Hint_Nbr -= 1;
    }
    return 0;
}

int HogBtn_Shop(GUIBtn*)
{
    // Stored before the mode changes, otherwise the shop would be recorded as its own return
    // point.
    Shop_Return_Mode = Game_Mode;
    Game_SetMode(GAME_MODE_SHOP);
    return 0;
}

int HogBtn_Minigames(GUIBtn*)
{
    if (Conv_IsOnTop()) return 0;
    Tut_Done[TUT_STEP_MINIGAMES] |= 4;
    Game_SetMode(GAME_MODE_MINIGAMES_MENU);
    return 0;
}

// Accepts a null button, so it can be called without a press. Unlike InFadeMode, its check does
// not refuse the fade to black.
int HogBtn_ExitCastle(GUIBtn* btn)
{
    if (Game_Mode == GAME_MODE_SCENE_FADEIN || Game_Mode == GAME_MODE_STORY_FADEOUT) return 0;
    Tut_Close(1, 0);
    if (Debug_Mode && PlatInput_KeyDown(VK_LCONTROL)) Story_Step += 1;
    Game_SetMode(GAME_MODE_BETWEEN);
    if (btn) btn->states2 &= ~2;
    return 0;
}

int HogBtn_Continue(GUIBtn*)
{
    if (InFadeMode()) return 0;
    // The gold bonus box blocks leaving only while nothing is held or dragged.
    if (Dlg_IsTop(Dlg_HogGoldBonus_UI) && !Hog_HeldObj && !Inv_HeldObjDragged()) return 0;
    Hog_Exit(1, 0);
    return 0;
}

int HogBtn_CastleBack(GUIBtn*)
{
    if (Dlg_IsTop(Dlg_HogGoldBonus_UI) || Dlg_IsTop(Dlg_SkipRiddle_UI)) return 0;
    // The match is saved before Hog_Exit ends the scene, and the switch to the main menu comes
    // last.
    Match_SaveCurrent(LevelCrt, 0);
    Hog_Exit(1, 1);
    Allow_Castle_Folders = 0;
    CastleInv_SetHidden(1);
    Game_SetMode(GAME_MODE_MAINMENU);
    return 0;
}
