// scenes/inv_held.cpp — an inventory object in the player's hand: its target in the scene (by id or
// by group), its use on a scene object, a particle or another inventory object, what a use does to
// the target, how uses are spent, and its release (back to its slot or in sparks).
#include "scenes/inv.h"
#include "scenes/inv_local.h"

#include <cmath>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat.h"
#include "scenes/hog.h"
#include "scenes/scenes.h"

namespace {
constexpr int CANDIDATES_MAX = 32;          // group targets considered at once
constexpr int SPARKS = 33;
constexpr int GFX_FLY_BACK = 62, GFX_SPARK = 6;
constexpr int PARTICLE_DROP = 72, PARTICLE_STAR = 81;

// Accepts null, so the result of FindTarget can be passed in without a check of its own.
bool Hovered(const HOGObj* h) { return h && (h->states & HOG_ST_HOVERED); }

// The scene object the held object acts on: by id, else (a dropped object) a hovered member of its
// target group, the one on the lowest level when it asks for priority.
HOGObj* FindTarget(const InvObj* o)
{
    // A match by id wins at once, hovered or not. Whether the pointer is close enough is decided
    // later, in OnHogClick.
    if (HOGObj* t = Hog_FindById(o->target_obj)) return t;
    // From here on target_obj is read as a group id, so it has to be positive.
    if (!(o->function_obj & INV_FN_DROP) || o->target_obj <= 0) return nullptr;
    HOGObj* cand[CANDIDATES_MAX];
    int n = 0;
    // The scan ends with the pool or with a full array; members further on in the pool are then
    // not considered.
    for (int i = 0; i < HOG_Pool_Count && n < CANDIDATES_MAX; ++i) {
        HOGObj* h = HOG_Pool[i];
        if (!h || h->Finished() || h->Group_master) continue;
        // With target2_obj set, the two numbers form an inclusive range: 10 and 12 accept the
        // groups 10, 11 and 12.
        const bool in = h->group_id == o->target_obj ||
                        (o->target2_obj > 0 && h->group_id >= o->target_obj && h->group_id <= o->target2_obj);
        if (in) cand[n++] = h;
    }
    HOGObj* best = nullptr;
    for (int i = 0; i < n; ++i) {
        if (!Hovered(cand[i])) continue;
        // Without priority the first hovered candidate in pool order is taken and the loop stops.
        // With priority all candidates are compared, and the strict comparison keeps the earlier
        // one on a tie: levels 5, 3, 3 give the second.
        if (!best) best = cand[i];
        else if (o->Z_obj_priority > 0 && cand[i]->z < best->z) best = cand[i];
        if (o->Z_obj_priority <= 0) break;
    }
    return best;
}

// After a use the scene object trigger_obj, when idle, becomes visible.
void ShowTriggered(int id)
{
    if (id <= 0) return;
    HOGObj* t = Hog_FindById(id);
    // All four must be zero: an object still moving, turning, scaling or changing its image keeps
    // its invisible flag.
    if (t && t->motion_type == 0 && t->rotation_type == 0 && t->scale_type == 0 && t->img_current_fade_state == 0)
        t->states &= ~HOG_ST_INVISIBLE;
}

// The global pointer is cleared only when it names this object, so letting go of one object cannot
// drop another that is held by then.
void Unhold(InvObj* o)
{
    o->obj_state &= ~INV_ST_HELD;
    if (Inv_HeldObj == o) Inv_HeldObj = nullptr;
}

// Two objects of a folder make a third: 1 when the product appeared.
int Combine(InvObj* o)
{
    InvFolder* f = o->Folder();
    if (!f) return 0;
    InvObj* other = f->FindObjById(o->target_obj);
    if (!other || other == o || !other->Has(INV_ST_HOVERED)) return 0;
    // The product is named by the object under the pointer, not by the held one. It is looked up
    // before any state changes, so a failed combination leaves both objects as they were.
    InvObj* product = f->FindObjById(other->result_obj);
    if (!product) return 0;
    Unhold(o);
    o->obj_state |= INV_ST_HIDDEN;
    other->obj_state |= INV_ST_HIDDEN;
    product->obj_state &= ~INV_ST_HIDDEN;
    InvFolder_Layout(f, 1, 0, 0);
    float sx = 0, sy = 0;
    Inv_SlotToScreen(f, o->x_draw, o->y_draw, sx, sy);
    // The ring is centred half an image away from the slot point, and its last argument is the
    // mean of width and height: an 80 by 60 image gives an offset of 40 and 30 and a size of 70.
    Gfx_StarRingOrange((int)(sx + o->img_dx * 0.5f), (int)(sy + o->img_dy * 0.5f), 0, 40,
                       (int)((o->img_dx + o->img_dy) * 0.5f));
    f->SaveFile();
    return 1;
}

// The action flags are independent and several can run for one use, in this order. Without a scene
// target nothing is done, though the use itself is still spent by the caller.
void ApplyActions(InvObj* o, HOGObj* t)
{
    if (!t) return;
    if (o->action_obj & (INV_ACT_SHOW2 | INV_ACT_SHOW1)) {
        if (!t->CheckAlreadyInList()) t->Add_Or_Subtract_From_Z(1);
        t->states &= ~HOG_ST_INVISIBLE;
    }
    if (o->action_obj & INV_ACT_TRIGGER) o->Trigger_HOG_object_after_click(t);
    if (o->action_obj & INV_ACT_TRIGGER_RELEASE) {
        o->Trigger_HOG_object_after_click(t);
        // The object leaves the hand here already, with sparks; SpendHeldUse still counts the use
        // afterwards.
        o->Release_invobj_holded(1);
    }
    if (o->action_obj & INV_ACT_ANIMATE) o->Animate_HOG_object_after_click(t);
}

// A positive count goes down and the object stays in the hand until it reaches 0, so 3 becomes 2
// and is still held. -1 stays held with its count unchanged, -999 leaves the hand with its count
// unchanged, and other values leave the hand and drop by one, so -5 becomes -6.
void SpendHeldUse(InvObj* o)
{
    if (o->number_of_uses > 0) {
        if (--o->number_of_uses == 0) {
            // The last use only starts the fade; InvObj_Draw sets the hidden flag when the alpha
            // has run out.
            o->obj_state |= INV_ST_FADE_OUT;
            if (InvFolder* f = o->Folder()) InvFolder_Layout(f, 0, 0, 0);
            Unhold(o);
        }
    } else if (o->number_of_uses == -999) {
        Unhold(o);
    } else if (o->number_of_uses != -1) {
        --o->number_of_uses;
        Unhold(o);
    }
    if (InvFolder* f = o->Folder()) f->SaveFile();
}
} // namespace

// A right release puts the object back before anything else is looked at. A left release is then
// tested in turn as a cancel over the object itself, a wrong animation frame and a use; only a
// result of 1 spends a use.
void Inv_HeldUI(InvObj* o)
{
    if (Mouse_L_released) o->obj_state &= ~(INV_ST_PRESSED | INV_ST_PRESS_LATCH);
    if (Mouse_R_released) {
        o->Release_invobj_holded(1);
        return;
    }
    HOGObj* t = FindTarget(o);
    // This only raises the flag for the cursor, which InvObj_Draw reads when it draws the object.
    if (Hovered(t) && o->function_obj != INV_FN_AIM && o->use == INV_USE_ITEM && !t->Finished())
        o->Gear_Cursor_Enabled = 1;
    if (!Mouse_L_released) return;
    // A release over the object's own place in the inventory cancels the hold, without flight,
    // sparks or fade.
    if (o->Has(INV_ST_HOVERED)) {
        o->obj_state &= ~(INV_ST_HELD | INV_ST_PRESSED | INV_ST_PRESS_LATCH);
        Inv_HeldObj = nullptr;
        return;
    }
    // An animated object works only while its whole frame number lies within hot_frame1 to
    // hot_frame2, both included: with 5 and 8, frame 4 is refused and 8.7 still works. Two zeros
    // switch the check off. A refusal spends no use but consumes the click.
    if (o->frames_nbr > 0 && o->hot_frame1 + o->hot_frame2 > 0 && !Conv_IsOnTop() &&
        ((int)o->current_frame < o->hot_frame1 || (int)o->current_frame > o->hot_frame2)) {
        if (o->dialog_warning >= 0) ConvDlg::Start(o->dialog_warning, 0);
        mouse_left_pushed = 0;
        Mouse_L_released = 0;
        return;
    }
    int result = 0;
    if (o->use == INV_USE_ITEM) {
        if (o->function_obj & INV_FN_AIM) result = o->Aim_Click_On_Particle();
        else if (t) result = o->OnHogClick(t);
    } else if (o->use == INV_USE_PLANT) {
        // The result stays 0 here, so a plant never reaches SpendHeldUse from this function and
        // can go on to the help conversation.
        o->OnPlantLeftClick();
    } else if (o->use == INV_USE_COMBINE) {
        result = Combine(o);
    }
    if (result == 1) {
        // the release was this use: the scene under the pointer must not take it as a click too
        Input_ResetClicks();
        ApplyActions(o, t);
        SpendHeldUse(o);
        return;
    }
    if (o->dialog_help > 0 && !Conv_IsOnTop() && !Hog_BonusBoxOnTop() && !Dlg_IsTop(Dlg_HogTimeBonus_UI)) {
        ConvDlg::Start(o->dialog_help, 0);
        Input_ResetClicks();
        // After a failed use such an object flies back to its slot; others stay in the hand.
        if (o->action_obj & INV_ACT_TRIGGER_RELEASE) o->Release_invobj_holded(0);
    }
}

// Mode 0 sends a copy of the image along a curve from the pointer to the place where the object
// was last drawn; other modes burst into sparks at the pointer. Either way the object in the slot
// fades in again from nothing.
int InvObj::Release_invobj_holded(int mode)
{
    obj_state &= ~(INV_ST_PRESSED | INV_ST_PRESS_LATCH);
    if (mode == 0) {
        if (img)
            Gfx_CreateOnBezier(img, GFX_FLY_BACK, Mouse_X, Mouse_Y, Mouse_X + PlatRand_Int(-50, 20),
                               Mouse_Y + PlatRand_Int(-50, 50), Mouse_X + PlatRand_Int(-150, 1),
                               Mouse_Y + PlatRand_Int(-100, 100), realxdraw, realydraw, -30, 2.0f, 0, 1.0f, 0,
                               0.2f, 1.0f, -0.3f, 0, 0, 255, 255, 255, 1, 0, 298.0f, 0);
    } else {
        for (int i = 0; i < SPARKS; ++i)
            Gfx_CreateMoving(img_spark2, GFX_SPARK, Mouse_X, Mouse_Y, (float)PlatRand_Int(-2, 2),
                             (float)PlatRand_Int(-2, 2), 0, 0.0f, 1.0f, -1, 1);
    }
    obj_state |= INV_ST_FADE_IN;
    current_frame_alpha = 0;
    Unhold(this);
    return 0;
}

int InvObj::OnHogClick(HOGObj* h)
{
    if (!h || !(function_obj & INV_FN_DROP)) return 0;
    InvFolder* f = Folder();
    if (!f) return 0;
    // A jigsaw scene keeps the positions to compare with in x2 and y2.
    const float hx = Hog_Jigsaw_On ? h->x2 : h->x, hy = Hog_Jigsaw_On ? h->y2 : h->y;
    float sx = 0, sy = 0;
    Inv_SlotToScreen(f, hx, hy, sx, sy);
    const double dx = Mouse_X - sx, dy = Mouse_Y - sy;
    const int dist = Hog_Trunc(std::sqrt(dx * dx + dy * dy));
    // Zero tolerance means the hover state decides instead of the distance. Otherwise the distance
    // must be strictly smaller: offsets of 30 and 40 make 50, a miss at tolerance 50 and a hit at
    // 51.
    if (target_dist_tolerance == 0) return Hovered(h) ? 1 : 0;
    return dist < target_dist_tolerance ? 1 : 0;
}

int InvObj::Aim_Click_On_Particle()
{
    Gfx_Obj* p = Gfx_Nearest.get();
    // Unlike in OnHogClick, a distance equal to the tolerance still counts.
    if (!p || target_dist_tolerance < Gfx_NearestDist) return 0;
    // only a particle of the kind the object catches counts as a use
    if (p->state <= 0 || p->name != target_particle) return 0;
    // State 0 marks the particle as caught; the test above then refuses it for a second use.
    p->state = 0;
    if (p->name == PARTICLE_DROP) Gfx_SplashDrop(p->x, p->y, p->zoom_x * 16, 4.2f, 0);
    if (p->name == PARTICLE_STAR) Gfx_StarRingOrange(p->x, p->y, 0, 72, (int)(p->zoom_x * 20));
    return 1;
}

int InvObj::Trigger_HOG_object_after_click(HOGObj* h)
{
    if (!h || h->Finished()) return 0;
    if (h->sound_on_click > 0) Hog_PlaySoundKind(h->sound_on_click, Mouse_X, Mouse_Y);
    HogObj_ApplyTrigger(h, 0);
    ShowTriggered(trigger_obj);
    return 0;
}

// Each use moves the scene object one image on: backwards for fading_type 5, forwards for 4. At
// the last step the trigger fires and fading_type becomes 0, so later uses no longer step it.
int InvObj::Animate_HOG_object_after_click(HOGObj* h)
{
    if (!h || h->img_no <= 1) return 0;
    if (h->sound_on_click > 0) Hog_PlaySoundKind(h->sound_on_click, Mouse_X, Mouse_Y);
    if (h->fading_type == 5) {
        if (h->img_current_frame > 0) {
            h->img_next_frame = h->img_current_frame;
            h->img_current_frame -= 1;
            h->img_current_fade_state = h->img_fade_frame_delay;
            HogFx_FromPixels(h, Mouse_X, Mouse_Y, 3, 3, 15000, 2);
        }
        // Starting from frame 2, the first use leads to 1 and the second to 0, which fires the
        // trigger.
        if (h->img_current_frame <= 0) {
            h->img_current_frame = 0;
            HogObj_ApplyTrigger(h, 0);
            h->fading_type = 0;
        }
    } else if (h->fading_type == 4) {
        if (h->img_current_frame < h->img_no) {
            h->img_next_frame = h->img_current_frame;
            h->img_current_frame += 1;
            h->img_current_fade_state = h->img_fade_frame_delay;
            h->img_working_fade_frame_delay = h->img_fade_frame_delay + Hog_Rnd(h->img_random_fade);
            HogFx_FromPixels(h, Mouse_X, Mouse_Y, h->fx_rx, h->fx_ry, h->fx_part_nbr, h->fx_type);
        }
        // With four images starting at 0, the third use reaches frame 3 and fires the trigger. The
        // fade counters are cleared too, so the last image stands without a fade.
        if (h->img_current_frame >= h->img_no - 1) {
            h->img_current_frame = (float)(h->img_no - 1);
            HogObj_ApplyTrigger(h, 0);
            h->fading_type = h->img_current_fade_state = h->img_working_fade_frame_delay = 0;
        }
    }
    ShowTriggered(trigger_obj);
    return 2;
}
