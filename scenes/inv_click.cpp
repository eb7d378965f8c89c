// scenes/inv_click.cpp — what an inventory object does with the pointer: its slide, the castle
// preview and its availability each frame, the click with its refusals (every refusal is decided
// before anything is paid), the payment, and the action of its click kind.
#include "scenes/inv.h"
#include "scenes/inv_local.h"

#include <algorithm>

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "minigames/minigames.h"
#include "platform/plat.h"
#include "scenes/hog.h"
#include "scenes/scenes.h"
#include "spells/spells.h"


namespace {
// HandleUI compares both limits with mouse_dragging. For uses other than INV_USE_ITEM, a pressed
// object still counts as clicked at 4 even if the pointer has left it, and at 16 the click comes
// without waiting for the release.
constexpr int DRAG_CLICK_FRAMES = 4, DRAG_PICK_FRAMES = 16;
constexpr int HAMMER_FULL_TWO = 120, HAMMER_FULL_ALL = 200, HAMMER_REFILL_POINTS = 160;
constexpr int TUT_MANA_USED = 21, TUT_HAMMER_USED = 41, TUT_CASTLE_A = 51, TUT_CASTLE_B = 31;

bool InLevel() { return Game_Mode == GAME_MODE_INGAME; }
bool InScene() { return Game_Mode == GAME_MODE_HOG; }

void Consume() { Input_ResetClicks(); }

bool MandatoryPending() { return Mandatory_price > 0 || Shop_Item_Mandatory_id != 0; }

void BadClick() { Snd_Play(Snd_HogBadClick, FX_VOL[PLAYER_CRT], 1.0f, Mouse_X); }

// The answer of a refused click: a conversation on top is closed instead of starting another.
void Answer(int dialog)
{
    // A negative dialog id starts nothing, so objects without a warning can pass their -1 straight
    // in.
    if (Conv_IsOnTop()) Dlg_Close();
    else if (dialog >= 0) ConvDlg::Start(dialog, 0);
}

bool GemsShort(const InvObj* o) { return o->GemCost > Match_ColorResSum; }
bool AmuletsShort(const InvObj* o) { return o->AmuletCost > Match_AmuletsNbr; }

// Runs every frame before the click is judged, because HandleUI refuses a click on the strength of
// the DISABLED bit set here. The blocks write the same bit in order, so the last one that applies
// to the object decides.
void Availability(InvObj* o)
{
    if (o->use == INV_USE_MANA && o->invobj_category == INV_CAT_MANA && o->number_of_uses != 0) {
        // One point below capacity already counts as full: with a capacity of 100, a vial is
        // disabled from 99 mana on. InvObjMana_Trigger_Mana repeats this test, so the two must
        // change together.
        const int cap = Mana_Capacity[std::clamp(Match_ManaLevel, 0, MANA_LEVELS - 1)];
        if (Match_Mana >= cap - 1) o->obj_state |= INV_ST_DISABLED;
        else o->obj_state &= ~INV_ST_DISABLED;
    }
    if (o->use == INV_USE_HAMMER && o->invobj_category == INV_CAT_HAMMER && o->number_of_uses != 0) {
        // The limit depends on HAMMER_STATE: 120 points in state 1, 200 in state 0. In other
        // states the refill stays available whatever the points.
        const bool full = (HAMMER_STATE == 1 && Hammer_Points >= HAMMER_FULL_TWO) ||
                          (HAMMER_STATE == 0 && Hammer_Points >= HAMMER_FULL_ALL);
        // LOCKED goes on together with DISABLED, and HandleUI tests the lock first, so a full
        // hammer answers with the locked conversation. The lock is lifted only when DISABLED is
        // also set; a LOCKED bit standing alone is left as it is.
        if (full) o->obj_state |= INV_ST_DISABLED | INV_ST_LOCKED;
        else if (o->Has(INV_ST_DISABLED)) o->obj_state &= ~(INV_ST_DISABLED | INV_ST_LOCKED);
    }
    if (o->price != 0) {
        if (o->price > Match_money) o->obj_state |= INV_ST_DISABLED;
        else o->obj_state &= ~INV_ST_DISABLED;
        // While a mandatory purchase is pending, priced objects that are not mandatory are
        // disabled even if the money would suffice. Cheat_Mode skips this.
        if (Mandatory_price > 0 && !Cheat_Mode) {
            if (o->mandatory > 0) {
                if (o->price > Match_money) o->obj_state |= INV_ST_DISABLED;
            } else {
                o->obj_state |= INV_ST_DISABLED;
            }
        }
    }
    if (o->GemCost != 0 || o->AmuletCost != 0) {
        if (GemsShort(o) || AmuletsShort(o)) o->obj_state |= INV_ST_DISABLED;
        else o->obj_state &= ~INV_ST_DISABLED;
    }
}

// Lights up the scene objects a castle item would bring while the pointer is over it. It waits for
// the slide to end, so items moving under a resting pointer start no preview.
void CastlePreview(InvObj* o)
{
    if (o->use != INV_USE_CASTLE || o->Has(INV_ST_COMPLETED) || !o->SlideDone()) return;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        HOGObj* h = HOG_Pool[i];
        // Matches the item's own result object or the members of its group. The default group -1
        // means no group, hence the test for >= 0 before comparing.
        if (!h || (h->id != o->result_obj && !(o->group >= 0 && h->group_id == o->group))) continue;
        if (o->Has(INV_ST_HOVERED)) {
            // The fade is started only when the glow bit is not yet set; otherwise every hovered
            // frame would put it back to its first state.
            if (!(h->states & HOG_ST_GHOST_GLOW)) {
                h->fading_direction = 1;
                h->img_current_ghost_fade_state = 1;
            }
            h->states |= HOG_ST_GHOST_GLOW;
        } else {
            h->fading_direction = 0;
        }
    }
}

// Refusals a click meets after the lock, question-mark and disabled answers, tested before any
// payment so that a refused click costs nothing.
bool RefusedBeforePayment(InvObj* o)
{
    if (MandatoryPending() && o->mandatory <= 0 && !Cheat_Mode) {
        ConvDlg::Start(INV_CONV_MANDATORY, 0);
        Consume();
        return true;
    }
    // Shop items have no scene object to look for. For a castle item the lookup happens here
    // because OnCastleInterfaceClick returns without effect when the object is missing, which
    // would be after the payment.
    if (o->invobj_category == INV_CAT_SHOP) return false;
    if (o->use == INV_USE_CASTLE && !o->GetCastleHogObj()) {
        BadClick();
        Consume();
        return true;
    }
    return false;
}

// Does not check the balance itself: it relies on Availability having disabled unaffordable
// objects earlier in the same HandleUI call. The three currencies are independent, so one object
// may charge several.
void Pay(InvObj* o)
{
    if (o->price != 0) {
        Money_Add(-o->price, 1);
        Match_MatchMoneyBoughtItems += o->price;
        // The price may exceed what the level started with, for instance when money was earned
        // since: 100 at the start and a price of 150 gives 0, not -50.
        Match_MoneyStartOfLevel = std::max(0, Match_MoneyStartOfLevel - o->price);
        Snd_Play(Snd_UseMoney, FX_VOL[PLAYER_CRT], 1.0f, Mouse_X);
    }
    if (o->GemCost != 0) {
        GemPurse_Add(0, -o->GemCost, 1);
        Snd_Play(Snd_UseMoney, FX_VOL[PLAYER_CRT], 1.0f, Mouse_X);
    }
    if (o->AmuletCost != 0) {
        Match_AmuletsNbr = std::max(0, Match_AmuletsNbr - o->AmuletCost);
        Snd_Play(Snd_UseMoney, FX_VOL[PLAYER_CRT], 1.0f, Mouse_X);
    }
}

void LeaveScene() { Hog_Exit(1, 0); }

void ClickKind(InvObj* o)
{
    InvFolder* f = o->Folder();
    switch (o->use) {
    case INV_USE_PLANT: o->OnPlantInterfaceClick(); break;
    case INV_USE_COMBINE:
        // With another object in hand the click is ignored here, so that Inv_HeldObj is not
        // overwritten.
        if (Inv_HeldObj && Inv_HeldObj != o) break;
        if (InLevel()) o->OnBdpInterfaceClick();
        else o->OnHOGInterfaceClick();
        break;
    case INV_USE_ITEM:
        // In a level the item opens its scene. In a scene it is used on the spot when
        // target_folder is the current scene; otherwise it leads to another scene, provided its
        // folder has gmode bit 0x10.
        if (InLevel()) o->OnBdpInterfaceClick();
        else if (InScene() && o->target_folder == hog_crt) o->OnHOGInterfaceClick();
        else if (InScene() && f && (f->gmode & 0x10)) o->OnIconInterfaceClick();
        break;
    case INV_USE_CASTLE: o->OnCastleInterfaceClick(); break;
    case INV_USE_KEY:
        if (InScene()) LeaveScene();
        o->InvObjKey_Trigger_Level_Portals();
        break;
    case INV_USE_MANA:
        // Inside a scene the click just leaves it, and no use of the vial is spent.
        if (InScene()) LeaveScene();
        else o->InvObjMana_Trigger_Mana();
        break;
    case INV_USE_SKIP:
        if (InScene()) LeaveScene();
        else Dlg_Open(Dlg_SkipRiddle_Setup, Dlg_SkipRiddle_UI, Dlg_SkipRiddle_Draw, 1, 0, 0, "SkipRiddle");
        break;
    case INV_USE_HAMMER: o->InvObjHammer_Trigger_Hammer(); break;
    case INV_USE_MINIGAME:
    case INV_USE_SUDOKU:
    case INV_USE_JIGSAW:
        if (f && (f->id == MINIGAMES_FOLDER || f->id == MINIGAMES_PUZZLE_FOLDER)) MiniGames_Launch(o);
        break;
    default: break;
    }
}
} // namespace

// One frame of an object: refresh its position, preview and availability, hand over to Inv_HeldUI
// if it is held, then judge the click. A click passes the refusals in order, and only then is it
// paid and carried out.
int InvObj::HandleUI()
{
    InvFolder* f = Folder();
    if (!f) return 0;
    Gear_Cursor_Enabled = 0;
    if (!(f->Inv_state & INV_FOLDER_RELAYOUT)) Update_DrawParams();
    CastlePreview(this);
    Availability(this);
    if (Has(INV_ST_HELD)) {
        Inv_HeldUI(this);
        return 0;
    }
    // Outside a level an item needs a press and then either the release or a drag of 4, so a short
    // drag picks it up. In a level, a release over the item is enough. The other kinds need the
    // press, and take the release or a drag of 16.
    const bool released = Mouse_L_released != 0;
    bool clicked = false;
    if (use == INV_USE_ITEM && !InLevel())
        clicked = Has(INV_ST_PRESSED) && (released || mouse_dragging >= DRAG_CLICK_FRAMES);
    else if (use == INV_USE_ITEM)
        clicked = Has(INV_ST_HOVERED) && released;
    else
        clicked = Has(INV_ST_PRESSED) && (Has(INV_ST_HOVERED) || mouse_dragging >= DRAG_CLICK_FRAMES) &&
                  (released || mouse_dragging >= DRAG_PICK_FRAMES);
    if (released || Mouse_R_released) obj_state &= ~INV_ST_PRESS_LATCH;
    if (Dlg_TopIsModal()) clicked = false;
    if (!clicked) return 0;
    // Cleared before anything else is decided, so a button still held past the drag limit does not
    // count as a new click next frame.
    obj_state &= ~INV_ST_PRESSED;
    // Only 0 means used up; the negative values -999 and -1 pass.
    if (number_of_uses == 0) return 0;

    if (Has(INV_ST_LOCKED) || Has(INV_ST_QMARK)) {
        BadClick();
        Answer(Has(INV_ST_LOCKED) ? INV_CONV_LOCKED : INV_CONV_QMARK);
        Consume();
        return 0;
    }
    if (Has(INV_ST_DISABLED)) {
        BadClick();
        if (Conv_IsOnTop()) {
            Dlg_Close();
            return 0;
        }
        // The reminder about the mandatory purchase comes before the object's own warning. Castle
        // items use two conversations, dialog_warning for missing gems and dialog_help for missing
        // amulets, with gems tested first.
        if (MandatoryPending() && mandatory <= 0 && !Cheat_Mode) ConvDlg::Start(INV_CONV_MANDATORY, 0);
        else if (invobj_category == INV_CAT_CASTLE) {
            if (GemsShort(this) && dialog_warning > 0) ConvDlg::Start(dialog_warning, 0);
            else if (AmuletsShort(this) && dialog_help > 0) ConvDlg::Start(dialog_help, 0);
        } else if (dialog_warning >= 0) {
            ConvDlg::Start(dialog_warning, 0);
        }
        Consume();
        return 0;
    }
    if (RefusedBeforePayment(this)) return 0;
    // Uses 11 to 19 are refused while a mandatory purchase is pending even when the object itself
    // is mandatory, a case RefusedBeforePayment lets through.
    if (invobj_category == INV_CAT_SHOP && use >= 11 && use <= 19 &&
        (Shop_Item_Mandatory_id > 0 || Mandatory_price > 0)) {
        ConvDlg::Start(INV_CONV_MANDATORY, 0);
        Consume();
        return 0;
    }
    // From here on the click is paid for, so a new refusal belongs above this line.
    Pay(this);
    if (special_event_when_clicked > 0)
        Minigame_StartOrMoneyDialog(special_event_when_clicked, price, (int)x_draw, (int)y_draw);
    if (invobj_category == INV_CAT_SHOP) OnShop_Item_Click();
    else ClickKind(this);
    return 0;
}

// Clearing mandatory stops the finished object from passing the mandatory tests. Both changes come
// before Fadeout_Invobj, which lays out and saves the folder.
int InvObj::Remove_Invobj()
{
    obj_state |= INV_ST_COMPLETED;
    mandatory = 0;
    return Fadeout_Invobj();
}

int InvObj::Fadeout_Invobj()
{
    obj_state |= INV_ST_FADE_OUT;
    // The fade starts from full opacity, whatever an unfinished fade-in had reached.
    frame_alpha = current_frame_alpha = 1.0f;
    if (InvFolder* f = Folder()) {
        InvFolder_Layout(f, 0, 0, 0);
        f->SaveFile();
    }
    return 0;
}

// The release is swallowed so that later code in the frame does not act on it too. With HELD set,
// the next HandleUI goes to Inv_HeldUI instead of looking for a click.
int InvObj::OnPlantInterfaceClick()
{
    Mouse_L_released = 0;
    obj_state |= INV_ST_FADE_OUT | INV_ST_HELD;
    if (InvFolder* f = Folder()) InvFolder_Layout(f, 0, 0, 0);
    return 0;
}

int InvObj::OnPlantLeftClick()
{
    Mouse_L_released = 0;
    return 0;
}

// Undoes OnPlantInterfaceClick: the object stops fading and being held, and the new layout gives
// it back its place in the row.
int InvObj::OnPlantRightClick()
{
    use = INV_USE_PLANT;
    obj_state &= ~(INV_ST_FADE_OUT | INV_ST_HELD);
    if (InvFolder* f = Folder()) InvFolder_Layout(f, 0, 0, 0);
    Mouse_R_released = 0;
    return 0;
}

HOGObj* InvObj::GetCastleHogObj() { return Hog_FindById(result_obj); }

int InvObj::OnCastleInterfaceClick()
{
    if (Tutorial_crt == TUT_CASTLE_A || Tutorial_crt == TUT_CASTLE_B) Tut_Close(1, 0);
    HOGObj* h = GetCastleHogObj();
    if (!h) return 0;
    h->states &= ~HOG_ST_INVISIBLE;
    HogObj_ApplyTrigger(h, 0);
    if (h->fading_type == 0) h->fading_type = 7;
    h->img_working_fade_frame_delay = h->img_fade_frame_delay + Hog_Rnd(h->img_random_fade);
    h->delay_before_fade = 800;
    int bx = Hog_Trunc(h->x), by = Hog_Trunc(h->y);
    Hog_DesignToScreen(bx, by, h->upscaling);
    HogFx_FromPixels(h, bx, by, 2, 2, 20000, 1);
    obj_state |= INV_ST_FADE_OUT | INV_ST_COMPLETED;
    // The object takes the layer number returned by the advance before Remove_Invobj lays out and
    // saves the folder, since InLayer compares that number with the folder's current layer.
    layer = InvFolder_AdvanceLayer(folder_idx);
    Remove_Invobj();
    if (hog_crt > 0) Hog_SaveFile(1, 0, 0);
    return 0;
}

int InvObj::OnIconInterfaceClick()
{
    Consume();
    if (target_folder == 0) return 0;
    // Dropped before the scene changes, so that no pointer to an object of the old scene's folders
    // stays in hand.
    Inv_HeldObj = nullptr;
    const int scene = target_folder, folder = folder_idx;
    // this object may not outlive the scene change: only what was copied is used after it
    if (hog_crt > 0) Hog_Exit(1, 1);
    Hog_Start(scene, 1);
    HogBtn_Show(HOG_BTN_CONTINUE, true);
    InvFolder_Layout(InvFolder::FindById(folder), 1, 0, 0);
    return 0;
}

int InvObj::OnBdpInterfaceClick()
{
    Consume();
    if (target_folder == 0 || target_folder == INV_NO_ID) return 0;
    Inv_HeldObj = nullptr;
    // Sets bit 1 and clears bit 4, leaving the rest: 4 becomes 1, and 6 becomes 3.
    Never_saw = (Never_saw | 1) & ~4;
    Match_MinigameFromLevel = 1;
    // The level is saved before Hog_Start, while it is still the running mode.
    Match_SaveCurrent(LevelCrt, 1);
    const int scene = target_folder, folder = folder_idx;
    Hog_Start(scene, 1);
    level_is_running = 2;
    HogBtn_Show(HOG_BTN_CONTINUE, true);
    InvFolder_Layout(InvFolder::FindById(folder), 1, 0, 0);
    return 0;
}

int InvObj::OnHOGInterfaceClick()
{
    obj_state &= ~INV_ST_PRESSED;
    // Blocks only while the condition object exists and is unfinished; if it is not found in the
    // scene, the click goes on.
    if (condition_target > 0 && dialog_warning >= 0) {
        HOGObj* c = Hog_FindById(condition_target);
        if (c && !c->Finished()) {
            Answer(dialog_warning);
            Consume();
            return 0;
        }
    }
    if (use == INV_USE_COMBINE) {
        Inv_HeldObj = this;
        obj_state |= INV_ST_HELD;
        return 0;
    }
    // With something already in hand the click counts as a bad one; if it fell on the held object
    // itself, that object is also let go.
    if (Inv_HeldObj) {
        BadClick();
        if (Inv_HeldObj == this) {
            obj_state &= ~INV_ST_HELD;
            Inv_HeldObj = nullptr;
        }
        return 0;
    }
    // Here the inventory object itself goes into the hand, as Inv_HeldObj. Further down it is the
    // scene object that is held, as Hog_HeldObj.
    if (function_obj & (INV_FN_DROP | INV_FN_AIM)) {
        Inv_HeldObj = this;
        obj_state |= INV_ST_HELD;
        return 0;
    }
    if (Hog_HeldObj) return 0;
    HOGObj* t = Hog_FindById(target_obj);
    if (!t) return 0;
    if (function_obj & INV_FN_TRIGGER) {
        Inv_HeldObj = nullptr;
        // The scene object notes the folder and id it came from, which link it back to this
        // inventory object.
        t->invfolder_id = folder_idx;
        t->invobj_id = id;
        HogObj_ApplyTrigger(t, 0);
        return 0;
    }
    // the object goes out of the folder into the scene, held at the pointer
    obj_state |= INV_ST_FADE_OUT;
    if (InvFolder* f = Folder()) InvFolder_Layout(f, 0, 0, 0);
    Hog_HeldObj = t;
    t->states |= HOG_ST_HELD | HOG_ST_PRESSED;
    t->states &= ~HOG_ST_INVISIBLE;
    if (target_dist_tolerance != 0) t->snap_dist = target_dist_tolerance;
    t->x = (float)Mouse_X;
    t->y = (float)Mouse_Y;
    // In handle mode 1 the image is centred on the pointer: 80 wide with the pointer at 400 gives
    // x = 360.
    if (t->img_handle_mode == 1) {
        t->x -= t->img_dx * 0.5f;
        t->y -= t->img_dy * 0.5f;
    }
    Hog_HeldDX = Hog_HeldDY = 0;
    t->Add_Or_Subtract_From_Z(0);
    t->z = 1;
    t->Insert_ZList_Last();
    t->alpha = t->alpha_orig;
    t->invfolder_id = folder_idx;
    t->invobj_id = id;
    t->Mouse_Holding_Obj();
    if (t->states & HOG_ST_MOVABLE) t->states &= ~HOG_ST_UNCLICKABLE;
    return 0;
}

int InvObj::InvObjKey_Trigger_Level_Portals()
{
    Consume();
    // The portal kind is BDP_id less 20, so 23 opens kind 3.
    const int kind = BDP_id - 20;
    Scroll_ToLevelPortal(kind);
    Portals_Open(PieceRef(), kind);
    obj_state |= INV_ST_HIDDEN | INV_ST_COMPLETED;
    if (InvFolder* f = Folder()) InvFolder_Layout(f, 0, 0, 0);
    return 0;
}

namespace {
// The uses of a mana vial or hammer refill after it acted: at none left it goes away.
void SpendUse(InvObj* o)
{
    // Negative counts are endless and stay untouched. A count of 2 drops to 1 and the object
    // stays; 1 drops to 0 and it is taken away.
    if (o->number_of_uses <= 0) return;
    if (--o->number_of_uses == 0) init_inventory_object(o->folder_idx, o->id, 0, 1, 0, 0, 1);
}
} // namespace

int InvObj::InvObjMana_Trigger_Mana()
{
    Consume();
    const int cap = Mana_Capacity[std::clamp(Match_ManaLevel, 0, MANA_LEVELS - 1)];
    // Returns before SpendUse, so a vial clicked at full mana keeps its use.
    if (Match_Mana >= cap - 1) return 0;
    Mana_Add(cap);
    Tut_Done[TUT_MANA_USED] |= 4;
    ++Match_manabottles_used;
    SpendUse(this);
    return 0;
}

int InvObj::InvObjHammer_Trigger_Hammer()
{
    Consume();
    Tut_Done[TUT_HAMMER_USED] |= 4;
    Hammers_AddPoints(HAMMER_REFILL_POINTS, 0);
    // The image flies from where it was last drawn to the hammer display, on a curve whose two
    // middle points lie 100 above its ends.
    if (img)
        Gfx_CreateOnBezier(img, 62, realxdraw, realydraw, realxdraw, realydraw - 100, Igi_Hammer_X,
                           Igi_Hammer_Y - 100, Igi_Hammer_X, Igi_Hammer_Y, -30, 2.0f, 0, 1.0f, 0, 0.2f,
                           1.0f, -0.3f, 0, 0, 255, 255, 255, 1, 0, 0.0f, 0);
    ++Match_HammerRefill_gathered;
    SpendUse(this);
    return 0;
}

// HandleUI has already taken the payment, so this only delivers. The skill is computed after the
// purchase so that it takes the new item into account.
int InvObj::OnShop_Item_Click()
{
    if (dialog_help > 0) ConvDlg::Start(dialog_help, 0);
    Inv_ShopPurchase(this);
    Player_ComputeSkill();
    return 0;
}
