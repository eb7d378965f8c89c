// minigames/mj_mode.cpp — the mahjong mode: its buttons and texts, entering, the frame, the win,
// skip, hints, restart and help, and leaving back to where the game came from.
#include "minigames/mj_local.h"
#include "minigames/minigames.h"

#include <algorithm>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat.h"
#include "scenes/scenes.h"

// Plays a game of mahjong from its menu entry to the return to where the player was. Mj_Enter puts
// the running scene and its buttons aside and deals the layout; Mj_Frame then handles input,
// updates and draws the tiles and looks for the two endings. Reaching the aim calls Mj_Win, and
// play goes on with what is left; clearing the table starts a conversation, after which the mode
// is left. Mj_TilesForAim carries the state: above 0 still playing, 0 just won, -1 win handled.
// Mj_Init has to run first, for the tilesets, pictures and buttons.
int MiniGame_ReturnMode = GAME_MODE_MAINMENU;
int MiniGame_BonusPoints = 0;
int MiniGame_ObjId = 0;
int MiniGame_Won = 0;
int MiniGame_ReturnScene = -1;
int Mj_Aim = 0;
int Mj_LayoutNo = 1;
std::string Mj_LayoutPrefix = "./images/mahjong/layout";
GUIBtn* Mj_Buttons[MJ_BUTTONS] = {};
std::string Mj_BtnCaptions[MJ_BUTTONS];
std::string Mj_TxtTilesToRemove1, Mj_TxtTilesToRemove2, Mj_TxtNoMove;
int Mj_NoMoveTimer = MJ_NO_MOVE_MS;
int Mj_PopupTimer = 0;
int Mj_LayoutMissing = 0;
int Mj_SavedButtons = 0;

namespace {
inline constexpr int MJ_BACKDROP_SCENE = 2;
inline constexpr int MJ_CONV_COMPLETED = 351, MJ_CONV_HELP = 353;
// ConvDlg::Start gets 10351 for the finished table, while Dialog_Seen is indexed by the plain 351.
inline constexpr int MJ_CONV_AS_COMPLETION = 10000;   // a conversation id + this: shown as a completion
inline constexpr int MJ_POPUP_NO_MOVE_MS = 6000, MJ_POPUP_COMPLETED_MS = 4000;
inline constexpr int MJ_POPUP_RISE = 352, MJ_WIN_POPUP_RISE = 300;
inline constexpr int MJ_FONT_LINE = 33, MJ_FONT_BUTTONS = 31;
inline constexpr int MJ_LAYOUT_MAX = 99;
inline constexpr int MJ_BUTTON_IDS[MJ_BUTTONS] = { 18, 1, 2, 3 };
inline constexpr int MJ_BUTTON_DY[MJ_BUTTONS] = { 0, -37, -74, -111 };
inline constexpr int MJ_HINT_RGB[MJ_HINT_COLORS][3] = {
    { 255, 0, 0 },   { 180, 250, 30 }, { 0, 0, 255 },   { 255, 255, 0 },  { 200, 128, 25 }, { 255, 0, 255 },
    { 255, 128, 0 }, { 255, 0, 128 },  { 128, 0, 255 }, { 128, 128, 64 }, { 128, 64, 255 }, { 64, 196, 128 },
};

// Looked up by id at each use rather than kept as a pointer; nullptr when the folder or the entry
// is not there, and the callers then skip their money step.
InvObj* GameObject()
{
    InvFolder* f = InvFolder::FindById(MINIGAMES_FOLDER);
    return f ? f->FindObjById(MiniGame_ObjId) : nullptr;
}

void Refund()
{
    if (InvObj* o = GameObject()) Money_Add(o->price, 1);
}

std::string LayoutPath(bool embedded)
{
    return (embedded ? Incbin_Prefix : std::string()) + Mj_LayoutPrefix + std::to_string(Mj_LayoutNo) + ".til";
}

// The current layout dealt anew; the aim counts every tile of it when none was given.
int DealLayout(bool embedded)
{
    // A refused file returns before the aim is touched. Otherwise an aim of 0 on a 144-tile layout
    // becomes 144 and stays in Mj_Aim, so a restart counts from the same number.
    if (!Mj_ParseTilFile(LayoutPath(embedded))) return 0;
    if (Mj_Aim <= 0) Mj_Aim = Mj_TileCount;
    Mj_TilesForAim = Mj_Aim;
    return 1;
}

void Popup(const std::string& text, int rise, int copies, float fadeout)
{
    Gfx_PopupText = text;
    Gfx_TextPopup3((float)Screen_Center_X, (float)(Screen_Center_Y - rise), Screen_Center_X, Screen_Center_Y,
                   copies, 1, fadeout, 4.0f, 1.0f, 1.5f);
}

void OpenGoldBox()
{
    Dlg_Open(Dlg_HogGoldBonus_Setup, Dlg_HogGoldBonus_UI, Dlg_HogGoldBonus_Draw, 0, 1, 1, "HogGoldBonus");
}

void DebugKeys()
{
    if (PlatInput_KeyDown(VK_RIGHT)) Mj_OriginX += 2;
    if (PlatInput_KeyDown(VK_LEFT)) Mj_OriginX -= 2;
    if (PlatInput_KeyDown(VK_UP)) Mj_OriginY += 2;
    if (PlatInput_KeyDown(VK_DOWN)) Mj_OriginY -= 2;
    const int plus = PlatInput_KeyHit(VK_ADD), minus = PlatInput_KeyHit(VK_SUBTRACT);
    if (plus > 0 || minus > 0) {
        Mj_ResetTable();
        // Layout numbers stop at 1 and 99, and plus wins when both keys are hit. This deal reads
        // the plain path, without Incbin_Prefix.
        Mj_LayoutNo = std::clamp(Mj_LayoutNo + (plus > 0 ? 1 : -1), 1, MJ_LAYOUT_MAX);
        DealLayout(false);
    } else if (PlatInput_KeyDown('K')) {
        if (Mouse_L_released && Mj_Hovered) {
            Mj_Hovered->RemoveFromTable();
            --Mj_TileCount;
            --Mj_TilesForAim;
            // The click is used up here, before MjTile::UpdateAll runs in the same frame and could
            // take it for a normal one.
            Mouse_L_released = 0;
        }
    } else if (PlatInput_KeyHit(VK_PRIOR) > 0) {
        const int other = 1 - Mj_TilesetCrt;
        Mj_ResetTable();
        Mj_TilesetCrt = other;
        DealLayout(true);
    } else if (PlatInput_KeyHit('H') > 0) {
        Mj_ShowHints = !Mj_ShowHints;
    } else if (PlatInput_KeyHit('R') > 0) {
        Mj_ResetTable();
    }
}

// The tiles-left line in its frame at the top, or the no-move text and its pop-ups.
void DrawCounterOrNoMove()
{
    // Relies on Mj_DrawTiles having run earlier in this frame: 1 and 99 both mean that a free pair
    // exists, and either refills the delay.
    if (Mj_MoveExists > 0) {
        Mj_NoMoveTimer = MJ_NO_MOVE_MS;
        if (MiniGame_Won == 0 || !GoldBonus_Active) {
            // With no bonus to play for, and after the win, GoldBonus_Active is 0 and the line
            // counts the tiles on the table instead of those missing for the aim.
            const int left = GoldBonus_Active ? Mj_TilesForAim : Mj_TileCount;
            const int fw = PlatDraw_ImageWidth(img_mahjong_top_frame), fh = PlatDraw_ImageHeight(img_mahjong_top_frame);
            const int x = screen_dx <= 1024 ? screen_dx - fw / 2 : Screen_Center_X;
            PlatDraw_SetColor(255, 255, 255);
            PlatDraw_SetAlpha(1);
            PlatDraw_Image(img_mahjong_top_frame, float(x), float(fh / 2));
            Font_Select(MJ_FONT_LINE);
            Txt_DrawCentered(Mj_TxtTilesToRemove1 + std::to_string(left) + Mj_TxtTilesToRemove2, x, 28);
        }
        return;
    }
    Mj_NoMoveTimer -= int(Frame_ms);
    if (Mj_NoMoveTimer > 0) return;
    Font_Select(MJ_FONT_BUTTONS);
    PlatDraw_SetColor(255, 255, 255);
    Txt_DrawCentered(Mj_TxtNoMove, Screen_Center_X, 14);
    if (Mj_TileCount <= 0 && Dialog_Seen[MJ_CONV_COMPLETED] == 0 && MiniGame_Won != 2) {
        ConvDlg::Start(MJ_CONV_AS_COMPLETION + MJ_CONV_COMPLETED, 0);
        Popup(COMPLETED_MAHJONGG_COMPLETED, MJ_POPUP_RISE, 10, 0.15f);
        Mj_PopupTimer = MJ_POPUP_COMPLETED_MS;
    } else if (Mj_TileCount > 0) {
        // Mj_Enter sets this timer to 0, so the first pop-up comes together with the text and the
        // next ones 6 seconds apart.
        Mj_PopupTimer -= int(Frame_ms);
        if (Mj_PopupTimer <= 0) {
            Mj_PopupTimer = MJ_POPUP_NO_MOVE_MS;
            Popup(Txt_Get("MAHJONG_NO_MOVE"), MJ_POPUP_RISE, 10, 0.15f);
        }
    } else {
        Mj_PopupTimer -= int(Frame_ms);
        if (Mj_PopupTimer <= 0) {
            Mj_PopupTimer = MJ_POPUP_COMPLETED_MS;
            Popup(COMPLETED_MAHJONGG_COMPLETED, MJ_POPUP_RISE, 10, 0.15f);
        }
    }
}
} // namespace

int Mj_Init()
{
    const char* keys[MJ_BUTTONS] = { "MAHJONG_BTN_SKIP", "MAHJONG_BTN_HINT", "MAHJONG_BTN_RESTART", "MAHJONG_BTN_HELP" };
    for (int i = 0; i < MJ_BUTTONS; ++i) Mj_BtnCaptions[i] = Txt_Get(keys[i]);
    Mj_TxtTilesToRemove1 = Txt_Get("MAHJONG_TILE_TO_REMOVE1");
    Mj_TxtTilesToRemove2 = Txt_Get("MAHJONG_TILE_TO_REMOVE2");
    Mj_TxtNoMove = Txt_Get("MAHJONG_NO_MOVE");
    Mj_LayoutPrefix = "./images/mahjong/layout";
    for (int i = 0; i < MJ_HINT_COLORS; ++i)
        for (int k = 0; k < 3; ++k) Mj_HintColors[i][k] = MJ_HINT_RGB[i][k];
    const GUIBtnFn actions[MJ_BUTTONS] = {
        [](GUIBtn*) { Mj_OnSkipBtn(); return 0; },
        [](GUIBtn*) { Mj_OnHintBtn(); return 0; },
        [](GUIBtn*) { Mj_OnRestartBtn(); return 0; },
        [](GUIBtn*) { Mj_OnHelpBtn(); return 0; },
    };
    for (int i = 0; i < MJ_BUTTONS; ++i) {
        delete Mj_Buttons[i];
        Mj_Buttons[i] = GUIBtn::Std1_Create(MJ_BUTTON_IDS[i], HogBtns_X, HogBtns_Y + MJ_BUTTON_DY[i], actions[i],
                                            img_btn6_default, img_btn6_hovered, img_btn6_pressed,
                                            Mj_BtnCaptions[i], MJ_FONT_BUTTONS);
    }
    // the game's two skins: 9 faces a suit, four of each face, one of each season and flower
    const char* skins[2] = { "frost", "pine" };
    // By these counts a skin deals 3 * 9 * 4 suit tiles, 3 * 4 dragons, 4 * 4 winds, 4 seasons and
    // 4 flowers: 144 in all, half of MJ_POOL_MAX.
    for (int i = 0; i < 2; ++i)
        if (!Mj_Tilesets[i]) Mj_Tilesets[i] = MjTileset::Create(skins[i], 9, 4, 4, 1, 1, 4);
    const struct { PlatImage** img; const char* file; } pictures[] = {
        { &img_mj_tile_shadow, "./images/mahjong/tile_shadow.png" },
        { &img_mj_hint_marker, "./images/mahjong/hint_marker.png" },
        { &img_mj_selected, "./images/mahjong/tile_selected.png" },
        { &img_mj_tile_overlay, "./images/mahjong/tile_overlay.png" },
    };
    for (const auto& p : pictures)
        if (!*p.img) *p.img = Img_Load(p.file, 2);
    return 0;
}

// The running scene is saved and its id kept before it is left, so leaving can bring it back.
void Mj_Enter()
{
    // Returning to mahjong itself would never leave it, so that mode and an unset one both become
    // the main menu.
    const int previous = Previous_Game_Mode == GAME_MODE_MAHJONG || Previous_Game_Mode <= 0
                             ? GAME_MODE_MAINMENU : Previous_Game_Mode;
    Game_Mode_When_Entering_HOG = GAME_MODE_MAHJONG;
    MiniGame_Won = 0;
    MiniGame_ReturnMode = previous;
    MiniGame_ReturnScene = hog_crt;
    if (hog_crt != -1) Hog_Exit(1, 1);
    Mj_SavedButtons = Hog_Buttons_states;       // hiding the buttons forgets them: kept for the way back
    HogBtns_HideAll();
    Mj_ResetTable();
    Mj_NoMoveTimer = MJ_NO_MOVE_MS;
    Mj_PopupTimer = 0;
    // A failed deal is only noted here; the next Mj_Frame gives the price back and leaves, once
    // entering is complete.
    Mj_LayoutMissing = !DealLayout(true);
    Scene_Start(MJ_BACKDROP_SCENE, 0);
    Match_HOG_Money_Bonus = 0;
    GoldBonus_Counter = 0;
    // Needs the deal above, which sets Mj_TilesForAim: 144 tiles at 5 points start the bonus at
    // 720.
    GoldBonus_Start = Mj_TilesForAim * MiniGame_BonusPoints;
    GoldBonus_Active = MiniGame_BonusPoints > 0 ? 1 : 0;
}

void Mj_Frame()
{
    if (Mj_LayoutMissing) {                     // no table to play: the price back, and out
        Mj_LayoutMissing = 0;
        Refund();
        Mj_Exit();
        return;
    }
    if (Debug_Mode) DebugKeys();
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) {
        Mj_OnSkipBtn();
        return;
    }
    if (Mouse_L_released) MjTile::ClearFadeInAll();
    for (GUIBtn* b : Mj_Buttons)
        if (b) b->Update();
    if (Game_Mode != GAME_MODE_MAHJONG) return; // a button left the mode
    MjTile::UpdateAll();
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1);
    if (hog_crt > 0) {
        Hog_DrawScene(0);
    } else if (img_minigame_bg1) {              // no backdrop scene: the menu's winter landscape
        PlatDraw_SetScale(screen_dx / 1680.0f, screen_dy / 1050.0f);
        PlatDraw_Image(img_minigame_bg1, 0, 0);
        PlatDraw_SetScale(1, 1);
    }
    Mj_DrawTiles();
    for (GUIBtn* b : Mj_Buttons)
        if (b) b->Draw();
    DrawCounterOrNoMove();
    // The conversation about the cleared table has reached state 2: the amount becomes 200 times
    // Coef_Gold, 300 at 1.5. Setting its entry back to 0 lets a later game start the conversation
    // again, and the return keeps the rest of the frame from running after the mode was left.
    if (MiniGame_Won != 2 && Dialog_Seen[MJ_CONV_COMPLETED] == 2) {
        HogGoldBonus_Amount = int(200 * Coef_Gold);
        Match_HOG_Money_Bonus = HogGoldBonus_Amount;
        MiniGame_Won = 2;
        Dialog_Seen[MJ_CONV_COMPLETED] = 0;
        Mj_Exit();
        OpenGoldBox();
        return;
    }
    // Mj_Win sets the count to -1, so the next frame does not call it again.
    if (Mj_TilesForAim == 0) Mj_Win();
    if (GoldBonus_Active) GoldBonus_Draw(0, 0);
    Gfx_DrawLayerM5();
    Gfx_DrawLayerM30();
}

void Mj_Win()
{
    MiniGame_Won = 1;
    Mj_TilesForAim = -1;
    GoldBonus_Active = 0;
    // With price and bonus at 0 in the saved entry, a later game from it is free and brings no
    // bonus.
    if (InvObj* o = GameObject()) {
        o->bonus_points = 0;
        o->price = 0;
        InvFolder::SaveFileAll();
    }
    // The cast drops fractions: 145 at 1.5 gives 217. Without a collected bonus no box opens, and
    // play simply goes on.
    HogGoldBonus_Amount = int(Match_HOG_Money_Bonus * Coef_Gold);
    if (Match_HOG_Money_Bonus > 0) {
        Popup(COMPLETED_MAHJONGG_TITLE, MJ_WIN_POPUP_RISE, 16, 0.1f);
        OpenGoldBox();
    }
}

// Back to the mode the game came from, with the scene that ran there; a castle starts itself.
void Mj_Exit()
{
    Game_Mode_When_Entering_HOG = 0;
    if (hog_crt > 0) Hog_Exit(0, 1);
    GoldBonus_Active = 0;
    Mj_ShowHints = 0;
    Hog_Buttons_states = Mj_SavedButtons;
    const int scene = MiniGame_ReturnScene;
    // Copied and cleared before any scene starts, so the id cannot serve a second exit.
    MiniGame_ReturnScene = -1;
    if (MiniGame_ReturnMode == GAME_MODE_CASTLE && scene > 0) {
        Castle_Start(Current_Castle);
        // Castle_Start may already have changed the mode; only when it has not does the last line
        // set the return mode.
        if (Game_Mode != GAME_MODE_MAHJONG) return;
    } else if (scene > 0) {
        Scene_Start(scene, 1);
    }
    if (Game_Mode == GAME_MODE_MAHJONG) Game_SetMode(MiniGame_ReturnMode);
}

void Mj_OnSkipBtn()
{
    // Once the aim is reached the count is -1 and the price is not given back.
    if (Mj_TilesForAim > 0) Refund();
    Mj_Exit();
}

void Mj_OnHintBtn()
{
    Mj_ShowHints = !Mj_ShowHints;
    if (Mj_ShowHints && MiniGame_Won == 0) {
        // Both forms of the bonus drop together and stop at 0: 30 at 5 points becomes 25, 3
        // becomes 0. After the win, hints are free.
        Match_HOG_Money_Bonus = std::max(0, Match_HOG_Money_Bonus - MiniGame_BonusPoints);
        GoldBonus_Counter = std::max(0.0f, GoldBonus_Counter - float(MiniGame_BonusPoints));
        GoldBonus_Draw(0, -1);
    }
}

void Mj_OnRestartBtn()
{
    Mj_ResetTable();
    // The bonus starts over with the tiles; if it were kept, each restart would let the same tiles
    // add to it again.
    GoldBonus_Counter = 0;
    Match_HOG_Money_Bonus = 0;
    DealLayout(true);
}

void Mj_OnHelpBtn() { ConvDlg::Start(MJ_CONV_HELP, 0); }

// Offered as the game's other button column; nothing places the buttons there.
void Mj_PlaceButtons()
{
    const int dy[MJ_BUTTONS] = { 0, -88, -132, -44 };
    for (int i = 0; i < MJ_BUTTONS; ++i)
        if (Mj_Buttons[i]) Mj_Buttons[i]->SetPos(float(HogBtns_X), float(HogBtns_Y + dy[i]));
}
