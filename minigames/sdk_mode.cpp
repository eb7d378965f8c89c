// minigames/sdk_mode.cpp — the sudoku mode: entering over its backdrop scene, a new or the same
// puzzle, the player's clicks and keys, the hint, the win with its gold bonus, leaving for the
// mode (and the scene) the game came from, and the four buttons.
#include "minigames/sudoku.h"

#include "minigames/jigsaw.h"
#include "minigames/minigames.h"

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"
#include "scenes/scenes.h"

#include <cmath>

// Runs the sudoku as a game mode, from entry to return. Sdk_Init makes the cells and buttons once;
// Sdk_Enter notes where to go back to, opens the backdrop, sets the size and the bonus, and deals
// from a new seed. Sdk_Frame then handles input, tests for the win, and updates and draws, until
// Sdk_Exit restores the noted mode and scene. The bonus is held twice, as the whole amount to pay
// in Match_HOG_Money_Bonus and as the displayed GoldBonus_Counter, and hints lower both.
int      Sdk_Seed = 0;
// Can lie outside the grid, at -1 or at N and beyond, when the pointer does. Check the range
// before indexing Sdk_Grid with it.
int      Sdk_HoverX = -1, Sdk_HoverY = -1;
int      Sdk_SelX = -1, Sdk_SelY = -1;
int      Sdk_ShowSolution = 0;
int      Sdk_TileView = 0;
int      Sdk_HintX = 0, Sdk_HintY = 0;
float    Sdk_HintAlpha = 0;
int      Sdk_HintBlinks = 0;
int      SDK_AVAIL_DX = 7, SDK_AVAIL_DY = 7;
GUIBtn*  Sdk_Buttons[SDK_BUTTONS] = {};
int      GoldBonus_DrainTimer = 0;

namespace {

// Button rows: id, height above the bar's anchor at creation and after the layout, caption key.
struct SdkButtonRow {
    int id, y_made, y_laid;
    GUIBtnFn callback;
    const char* caption;
};
// A row's place here is also its index in Sdk_Buttons, which Sdk_Layout relies on; the id is
// separate.
const SdkButtonRow SDK_BUTTON_ROWS[SDK_BUTTONS] = {
    {0, 37, 88, Sdk_OnHintBtn, "HOG_BTN_HINT"},
    {18, 0, 0, Sdk_OnQuitBtn, "MAHJONG_BTN_SKIP"},
    {2, 74, 132, Sdk_OnRestartBtn, "MAHJONG_BTN_RESTART"},
    {3, 111, 44, Sdk_OnHelpBtn, "HOG_BTN_HELP"},
};

InvObj* GameObject()
{
    InvFolder* f = InvFolder::FindById(SDK_FOLDER);
    return f ? f->FindObjById(MiniGame_ObjId) : nullptr;
}

// The player's generator draws the puzzle; the seed is kept so that restart deals it again.
void DealPuzzle()
{
    // Seeding right before generating makes the grid and the choice of clues repeat for the same
    // seed.
    PlatRand_Seed((uint32_t)Sdk_Seed);
    Sdk_Generate();
    if (Sdk_Difficulty < SDK_REVEAL_LEVELS - 1) Sdk_RevealCells();
}

}  // namespace

int Sdk_Init()
{
    Sdk_CreateCells();
    for (int i = 0; i < SDK_BUTTONS; ++i) {
        const SdkButtonRow& row = SDK_BUTTON_ROWS[i];
        Sdk_Buttons[i] = GUIBtn::Std1_Create(row.id, HogBtns_X, HogBtns_Y - row.y_made, row.callback,
                                             img_btn6_default, img_btn6_hovered, img_btn6_pressed,
                                             Txt_Get(row.caption), 31);
    }
    return 0;
}

void Sdk_Enter()
{
    Game_Mode_When_Entering_HOG = GAME_MODE_SUDOKU;
    // Entered from the sudoku itself, the way back would lead into the sudoku again, so the main
    // menu takes its place.
    const int previous = Previous_Game_Mode == GAME_MODE_SUDOKU ? GAME_MODE_MAINMENU : Previous_Game_Mode;
    MiniGame_ReturnMode = previous;
    // Must be read before the backdrop scene starts below.
    MiniGame_ReturnScene = hog_crt;
    // the running scene is saved as it is left, so nothing done in it is lost on the way back
    if (hog_crt != -1) Hog_Exit(1, 1);
    Input_ResetClicks();
    MiniGame_Won = 0;
    Scene_Start(SDK_BACKDROP_SCENE, 0);
    // Needed before Sdk_Start, which divides by the size and centres the grid with it.
    // MiniGame_Won must also be 0 by then, or the bonus isn't set.
    Sdk_Size = (int)std::pow((double)Sdk_Dim, 2.0);
    Sdk_HintBlinks = 0;                     // a hint of an earlier puzzle stops blinking
    Sdk_Start();
    // The mask clears the top bit, so the seed is never negative as an int.
    Sdk_Seed = (int)(PlatRand_Next() & 0x7FFFFFFF);
    DealPuzzle();
    Gfx_ClearAll();
    HogBtns_HideAll();
}

// The gold coefficient is applied once, here: the counter and the bonus paid start equal and
// stay equal through the hints.
void Sdk_Start()
{
    // A restart before the win gives back what the hints took; after a win the amounts stay as
    // they are. 200 points at a coefficient of 1.5 make 300 gold.
    if (MiniGame_Won == 0) {
        Match_HOG_Money_Bonus = (int)((float)MiniGame_BonusPoints * Coef_Gold);
        GoldBonus_Counter = (float)Match_HOG_Money_Bonus;
        GoldBonus_Start = Match_HOG_Money_Bonus;
    }
    GoldBonus_Active = MiniGame_BonusPoints > 0 ? 1 : 0;
    SDK_AVAIL_DX = SDK_AVAIL_DY = SDK_CELL_PX / Sdk_Size;
    Sdk_Layout();
    Sdk_SelX = Sdk_SelY = -1;
}

void Sdk_Layout()
{
    // A 9 x 9 grid is 576 px wide, so on a screen 1024 px wide it starts at 512 - 288 = 224.
    Sdk_OriginX = (int)((float)screen_dx * 0.5f - (float)(SDK_CELL_PX * Sdk_Size) * 0.5f);
    Sdk_OriginY = (int)((float)screen_dy * 0.5f - (float)(SDK_CELL_PX * Sdk_Size) * 0.5f);
    for (int i = 0; i < SDK_BUTTONS; ++i)
        if (Sdk_Buttons[i]) Sdk_Buttons[i]->SetPos((float)HogBtns_X, (float)(HogBtns_Y - SDK_BUTTON_ROWS[i].y_laid));
}

// Back to the mode the sudoku was entered from, with the scene that ran then; a castle scene
// returns as the castle. A mode switch made on the way is kept.
void Sdk_Exit()
{
    Game_Mode_When_Entering_HOG = 0;
    if (hog_crt != -1) {
        Hog_Exit(0, 1);
        if (MiniGame_ReturnScene > 0) {
            if (MiniGame_ReturnMode == GAME_MODE_CASTLE)
                Castle_Start(Current_Castle);
            else
                Scene_Start(MiniGame_ReturnScene, 1);
        }
    }
    GoldBonus_Active = 0;
    if (Game_Mode == GAME_MODE_SUDOKU) Game_SetMode(MiniGame_ReturnMode);
}

void Sdk_Win()
{
    // Keeps Sdk_Frame from declaring the same win again when UserSetVal has already done so.
    MiniGame_Won = 1;
    MiniGame_BonusPoints = 0;
    if (InvObj* obj = GameObject()) {
        // Cleared and saved before the dialog opens, so the entry no longer carries a bonus or a
        // price when it is next used.
        obj->bonus_points = 0;
        obj->price = 0;
        InvFolder::SaveFileAll();
    }
    // Taken from the amount fixed in Sdk_Start less the hints, so zeroing the points above doesn't
    // affect it.
    HogGoldBonus_Amount = Match_HOG_Money_Bonus;
    if (HogGoldBonus_Amount > 0)
        Dlg_Open(Dlg_HogGoldBonus_Setup, Dlg_HogGoldBonus_UI, Dlg_HogGoldBonus_Draw, 0, 1, 1, "Dlg_HogGoldBonus");
}

int Sdk_OnQuitBtn(GUIBtn*)
{
    // Leaving an unsolved puzzle adds the entry's price to the player's money. After a win the
    // price is 0, so nothing is added. Escape comes through here as well, with a null button.
    if (InvObj* obj = GameObject()) Money_Add(obj->price, 0);
    Sdk_Exit();
    return 0;
}

int Sdk_OnRestartBtn(GUIBtn*)
{
    Input_ResetClicks();
    Sdk_Start();
    DealPuzzle();
    return 0;
}

int Sdk_OnHelpBtn(GUIBtn*)
{
    ConvDlg::Start(CONV_SUDOKU_HELP, 0);
    return 0;
}

int Sdk_OnHintBtn(GUIBtn*)
{
    // Clicks during a running hint are ignored and cost nothing. Without an open cell the hint is
    // free too, as the charge comes last.
    if (Sdk_HintBlinks != 0) return 0;
    std::vector<SdkCell*> open;
    for (int x = 0; x < Sdk_Size; ++x)
        for (int y = 0; y < Sdk_Size; ++y)
            if (!(Sdk_Grid[x][y]->flags & SDK_FL_SETTLED)) open.push_back(Sdk_Grid[x][y]);
    if (open.empty()) return 0;
    const SdkCell* c = open[PlatRand_Int(0, (int)open.size() - 1)];
    Sdk_SetHint(c->x, c->y);
    Gfx_StarRingOrange(Sdk_OriginX + SDK_CELL_PX * c->x + SDK_CELL_PX / 2,
                       Sdk_OriginY + SDK_CELL_PX * c->y + SDK_CELL_PX / 2 - 1, 0, 40, 32);
    // From 120 the counter goes to 70, 20 and then 0. The amount to pay is copied from it so that
    // the two stay equal.
    GoldBonus_Counter = std::max(GoldBonus_Counter - (float)SDK_HINT_COST, 0.0f);
    Match_HOG_Money_Bonus = (int)GoldBonus_Counter;
    if (Match_HOG_Money_Bonus > 0) GoldBonus_Draw(0, -1);
    return 0;
}

void Sdk_SetHint(int x, int y)
{
    Sdk_HintX = x;
    Sdk_HintY = y;
    Sdk_HintAlpha = 1.0f;
    Sdk_HintBlinks = SDK_HINT_BLINKS;
}

void Sdk_UpdateHintBlink()
{
    if (Sdk_HintBlinks == 0) return;
    // Odd counts fade out and even ones fade in. Starting at 7 with full opacity, the hint ends
    // invisible at 0; at 3 per second a half cycle takes about a third of a second, the whole hint
    // a little over two.
    if (Sdk_HintBlinks % 2 == 1) {
        Sdk_HintAlpha -= 3.0f * Frame_dt_s;
        if (Sdk_HintAlpha < 0) {
            Sdk_HintAlpha = 0;
            --Sdk_HintBlinks;
        }
    } else {
        Sdk_HintAlpha += 3.0f * Frame_dt_s;
        if (Sdk_HintAlpha > 1) {
            Sdk_HintAlpha = 1;
            --Sdk_HintBlinks;
        }
    }
}

// ---- input ---------------------------------------------------------------------------------------

int Sdk_PencilValueAt(int dx, int dy)
{
    // Negative offsets are refused first because integer division rounds toward zero: -3 / 7 would
    // pass as column 0.
    if (dx < 0 || dy < 0 || SDK_AVAIL_DX <= 0 || SDK_AVAIL_DY <= 0) return -1;
    // With boxes of 7 px, offset (16, 9) is column 2, row 1, value 5. The pad fills just the
    // top-left 21 x 21 px of the cell.
    const int c = dx / SDK_AVAIL_DX, r = dy / SDK_AVAIL_DY;
    return c < Sdk_Dim && r < Sdk_Dim ? r * Sdk_Dim + c : -1;
}

void Sdk_HandleMouse()
{
    // floor is needed left of and above the grid: 10 px outside gives -1, where a plain cast would
    // give 0 and hit the first cell.
    Sdk_HoverX = (int)std::floor((float)(Mouse_X - Sdk_OriginX) / (float)SDK_CELL_PX);
    Sdk_HoverY = (int)std::floor((float)(Mouse_Y - Sdk_OriginY) / (float)SDK_CELL_PX);
    if (Sdk_HoverX < 0 || Sdk_HoverY < 0 || Sdk_HoverX >= Sdk_Size || Sdk_HoverY >= Sdk_Size) {
        if (Mouse_L_released) Sdk_SelX = Sdk_SelY = -1;
        return;
    }
    SdkCell* cell = Sdk_Grid[Sdk_HoverX][Sdk_HoverY];
    const int dx = Mouse_X - (Sdk_OriginX + SDK_CELL_PX * Sdk_HoverX);
    const int dy = Mouse_Y - (Sdk_OriginY + SDK_CELL_PX * Sdk_HoverY);
    if (Mouse_L_released) {
        // a clue stays; the player's entry or guess is taken back, keeping the cell's solution
        if (cell->flags & SDK_FL_GIVEN) return;
        // Clicking a filled cell just empties it; a further click is needed to choose a new value.
        if (cell->flags & (SDK_FL_SETTLED | SDK_FL_PENCIL)) {
            cell->ClearVal();
            cell->flags &= ~SDK_FL_PENCIL;
            return;
        }
        if (Sdk_Dim > 3) return;
        const int h = Sdk_PadBoxSide();
        for (const SdkPadBox& b : Sdk_CandidatePad(*cell, h))
            if (dx >= b.x && dx < b.x + h && dy >= b.y && dy < b.y + h) {
                // Forced, because the pad checks clues alone: an entry that clashes with another
                // entry is accepted and flashes later.
                cell->UserSetVal(b.value, 1);
                return;
            }
        return;
    }
    if (Mouse_R_released) {
        Sdk_SelX = Sdk_SelY = -1;
        if (cell->flags & SDK_FL_GIVEN) return;
        if (!(cell->flags & SDK_FL_SETTLED)) {
            if (Sdk_Dim > 3) return;
            const int v = Sdk_PencilValueAt(dx, dy);
            // Stricter than the pad: a guess must also agree with the player's settled entries.
            if (v >= 0 && cell->CheckAcceptableVal(v, 1, 0, 0) == 1) cell->UserSetValTry(v);
        } else {
            cell->ClearVal();
        }
    }
}

void Sdk_HandleKeys()
{
    if (PlatInput_KeyHit(VK_BACK) && Sdk_HoverX >= 0 && Sdk_HoverY >= 0 && Sdk_HoverX < Sdk_Size &&
        Sdk_HoverY < Sdk_Size) {
        SdkCell* cell = Sdk_Grid[Sdk_HoverX][Sdk_HoverY];
        if (!(cell->flags & SDK_FL_GIVEN)) cell->ClearVal();
    }
    // developer keys: the whole grid shown, or solved underneath
    if (!Debug_Mode || !PlatInput_KeyDown(VK_LCONTROL)) return;
    // Once everything is settled, the solved test in Sdk_Frame can declare the win in the same
    // frame. Sdk_Solve settles nothing, so it wins nothing.
    if (PlatInput_KeyHit('W'))
        Sdk_MarkAllSettled();
    else if (PlatInput_KeyHit('Z'))
        Sdk_Solve();
}

// ---- the frame -----------------------------------------------------------------------------------

void Sdk_Frame()
{
    Sdk_ShowSolution = PlatInput_KeyDown(VK_SPACE) ? 1 : 0;
    if (PlatInput_KeyHit(VK_RETURN)) {
    } else if (PlatInput_KeyHit(VK_ESCAPE)) {
        Sdk_OnQuitBtn(nullptr);
    } else if (PlatInput_KeyHit('M')) {
        Sdk_TileView ^= 1;
    }
    // Escape may just have left the mode, and the rest must not run on the restored one. The
    // buttons can do the same, hence the second test below.
    if (Game_Mode != GAME_MODE_SUDOKU) return;
    Sdk_HandleMouse();
    Sdk_HandleKeys();
    // Catches a grid completed without UserSetVal, such as by the developer key.
    if (MiniGame_Won == 0 && Sdk_IsSolved() == 1) {
        Sdk_Win();
        return;
    }
    SdkCell::UpdateAll();
    Gfx_UpdateAll();
    if (hog_crt > 0)
        Hog_DrawScene(0);
    else
        MiniGame_DrawPlainBackdrop();
    for (GUIBtn* b : Sdk_Buttons)
        if (b) b->Update();
    if (Game_Mode != GAME_MODE_SUDOKU) return;
    Sdk_UpdateHintBlink();
    Sdk_DrawGrid();
    Gfx_DrawLayerM10();
    Gfx_DrawLayerM5();
    Gfx_DrawLayerM1();
    for (GUIBtn* b : Sdk_Buttons)
        if (b) b->Draw();
    if (GoldBonus_Active == 1) {
        if (MiniGame_Won == 0) {
            GoldBonus_Draw(0, 0);
        } else if (GoldBonus_Counter > 0) {
            // After the win the displayed counter runs down by 10 every 100 ms, so 300 takes about
            // 3 seconds. The amount to pay was already copied in Sdk_Win and doesn't change.
            GoldBonus_DrainTimer -= (int)Frame_ms;
            if (GoldBonus_DrainTimer > 0) {
                GoldBonus_Draw(0, 0);
            } else {
                GoldBonus_DrainTimer = SDK_DRAIN_MS;
                GoldBonus_Counter = std::max(GoldBonus_Counter - (float)SDK_DRAIN_STEP, 0.0f);
                GoldBonus_Draw(0, -1);
            }
        }
    }
    Font_Select(34);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetRotation(0);
    Txt_DrawCentered(SUDOKU_GAMETITLE, Screen_Center_X, (int)(64.0f * Y_downscale));
}
