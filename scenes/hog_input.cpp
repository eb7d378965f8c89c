// scenes/hog_input.cpp — the pointer on a scene: which objects lie under it (pixel-exact, with a
// small ring of probes), which one is in front, pressing and dragging, snapping to a target,
// dropping, clicking, answering a wrong click, finishing objects after a skip, and the delayed
// saves of the scene's running copy.
#include "scenes/hog.h"

#include <cmath>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat.h"
#include "scenes/scenes.h"

// Turns the pointer's state in a frame into hovering, dragging, dropping and clicking on the
// objects in HOG_Pool. Hog_UpdateObjects drives it: a first pass marks what lies under the pointer
// and gathers the smallest z, the front, in Hog_HoverZ, and a second pass lets Update_Holded
// compare an object with it, so the passes cannot be merged. A held object has HOG_ST_HELD set,
// Hog_HeldObj pointing at it and x and y in screen instead of design pixels. Hog_ClickState
// follows a release through the pass: 0 none, 1 open, 2 taken, -1 wrong.
HOGObj* Hog_HeldObj = nullptr;
// Hog_HeldDX and Hog_HeldDY hold the pointer's offset from the object's screen position at
// pick-up. For an image anchored at its top left, a sum of zero is read as no grab offset, and the
// image then hangs centred on the pointer.
int Hog_HeldDX = 0, Hog_HeldDY = 0, Hog_HoverZ = 0, Hog_HoverCount = 0, Hog_ClickState = 0;
int Hog_WrongClicks = 0, Hog_CursorHint = 0, Hog_CursorGear = 0, Hog_ForceFinish = 0;
// Milliseconds until the next forced finish. The objects share it, so a skip finishes them one
// after another and not in one frame.
int Hog_ForceFinishTimer = 0;

namespace {
constexpr int   PROBES = 10;
// In screen pixels around the pointer; the wider ring makes up for the coarser aim of a finger.
constexpr int   PROBE_RADIUS = 4, PROBE_RADIUS_TOUCH = 12;
// On the scale 0 to 255, so nearly transparent edge pixels do not catch the pointer.
constexpr int   ALPHA_HIT = 10;
constexpr int   SNAP_ANGLE = 13;            // an angle difference below this snaps
// Below this count a release merely clears HOG_ST_PRESSED and the object stays on the pointer;
// from it on, the release drops the object. Click to pick up and press to drag both work because
// of this.
constexpr int   DRAG_FRAMES_UNPRESS = 4;
// From full alpha the fade lasts 1 / 2.5 = 0.4 seconds.
constexpr float FOUND_FADE_PER_S = 2.5f;
constexpr int   FORCE_FINISH_MS = 250;
constexpr int   WRONG_CLICK_TALKS = 2;      // conversation 111 for the first wrong clicks of a run

// Called for objects that can take a click, so that Hog_HoverZ ends as the z of the front one
// under the pointer.
void Count(const HOGObj* o)
{
    Hog_HoverZ = std::min(Hog_HoverZ, (int)o->z);
    ++Hog_HoverCount;
}

bool Draggable(const HOGObj* o)
{
    return (o->states & HOG_ST_MOVABLE) || (o->HasTarget() && o->motion_type_orig == 0);
}

void SaveCopy() { Hog_SaveFile(1, 0, 0); }

// Frame 0's alpha, copied once into the object's hover cache (and again only when the object's
// image is another one).
void CacheAlpha(HOGObj* o)
{
    // The cache is emptied and tied to the image before the read. If the read fails, the sizes
    // stay 0, AlphaAt answers 0, and the same image is not read again on later tests.
    o->hover_alpha.clear();
    o->hover_alpha_w = o->hover_alpha_h = 0;
    o->hover_alpha_img = o->img;
    PlatFramePixels px;
    if (!PlatDraw_ReadFramePixels(o->img, 0, px) || px.w <= 0 || px.h <= 0) return;
    o->hover_alpha_w = px.w;
    o->hover_alpha_h = px.h;
    o->hover_alpha.assign((size_t)px.w * px.h, 255);
    if (px.format == PLAT_PIXFMT_RGB888) return;   // no alpha: opaque everywhere
    // Rows are stepped by pitch, which may be wider than w * 4 bytes; alpha is the fourth byte of
    // a pixel.
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x)
            o->hover_alpha[(size_t)y * px.w + x] = px.bytes[(size_t)y * px.pitch + (size_t)x * 4 + 3];
}

// The alpha of the object's image, frame 0, at (ix, iy) in image pixels from its top-left corner.
int AlphaAt(HOGObj* o, int ix, int iy)
{
    if (!o->img || o->img == img_hog_void || ix < 0 || iy < 0 || ix >= o->img_dx || iy >= o->img_dy) return 0;
    if (o->hover_alpha_img != o->img) CacheAlpha(o);
    // The frame that was read can be smaller than img_dx by img_dy, so the index is checked
    // against the cached size too.
    if (ix >= o->hover_alpha_w || iy >= o->hover_alpha_h) return 0;
    return o->hover_alpha[(size_t)iy * o->hover_alpha_w + ix];
}

// The rotated outline test: the point, turned back into the image's own frame.
bool OutlineHit(HOGObj* o, int px, int py, int sx, int sy, float fx, float fy)
{
    if (!o->img || o->img == img_hog_void) return false;
    const float sxs = o->scale * fx, sys = o->scale * fy;
    // A zero scale has no area to hit and would divide by zero below.
    if (sxs == 0 || sys == 0) return false;
    // The angle is negated to undo the object's rotation. At 90 degrees and scale 1, a point 10
    // pixels right of the handle gives dx = 10, dy = 0, and so lx = 0 and ly = -10 before the
    // handle is added.
    const float a = -o->angle * 3.14159265f / 180.0f;
    const float dx = (float)(px - sx), dy = (float)(py - sy);
    const float lx = (dx * std::cos(a) - dy * std::sin(a)) / sxs + PlatDraw_HandleX(o->img);
    const float ly = (dx * std::sin(a) + dy * std::cos(a)) / sys + PlatDraw_HandleY(o->img);
    // Tested before the cast, because (int) turns -0.5 into 0 and would let a point outside hit
    // the first row or column.
    if (lx < 0 || ly < 0) return false;
    // Any alpha above 0 is enough here, a lower bar than ALPHA_HIT in the unrotated test.
    return AlphaAt(o, (int)lx, (int)ly) > 0;
}

void ClickConsumed() { Input_ResetClicks(); }

} // namespace

// The answer is left in HOG_ST_HOVERED, Hog_HoverZ and Hog_HoverCount; the return value is 0 on
// each path. The flag is cleared before testing, so when several points are tried in a row, the
// caller must stop at the first hit or the next miss wipes it out.
int HOGObj::Update_Hovered(int px, int py)
{
    if (hog_completed != 0 && !Hog_EditorOn) return 0;
    // A held object is hovered without a test and is not counted, so it does not hide what lies
    // beneath it from the z comparison.
    if (Held()) {
        states |= HOG_ST_HOVERED;
        return 0;
    }
    states &= ~HOG_ST_HOVERED;
    if (!Hog_EditorOn && (!(states & HOG_ST_ENABLED) || Invisible())) return 0;
    int sx = Hog_Trunc(x), sy = Hog_Trunc(y);
    Hog_DesignToScreen(sx, sy, upscaling);
    // A plain rectangle with its edges included; the image's alpha is not consulted.
    if (Rectangle_only != 0) {
        const float fx = HogObj_ScaleX(this), fy = HogObj_ScaleY(this);
        float x1, x2, y1, y2;
        // In handle mode 1 the position is the image's top-left corner, otherwise its centre.
        if (img_handle_mode == 1) {
            x1 = (float)sx; x2 = sx + img_dx * fx; y1 = (float)sy; y2 = sy + img_dy * fy;
        } else {
            x1 = sx - img_dx * 0.5f * fx; x2 = sx + img_dx * 0.5f * fx;
            y1 = sy - img_dy * 0.5f * fy; y2 = sy + img_dy * 0.5f * fy;
        }
        if (px < x1 || px > x2 || py < y1 || py > y2) return 0;
        // Marked as hovered but not counted: such an object can answer the pointer without
        // blocking clickable ones behind it.
        if (states & HOG_ST_UNCLICKABLE) {
            if (Hog_EditorOn) return 0;
            states |= HOG_ST_HOVERED;
            return 0;
        }
        states |= HOG_ST_HOVERED;
        Count(this);
        return 0;
    }
    if (Hog_EditorOn && id == HOG_BACKGROUND_ID) return 0;
    if (Hog_HeldObj == this) {
        Hog_HoverZ = std::min(Hog_HoverZ, (int)z);
        return 0;
    }
    // Outside jigsaw scenes a picture over 1000 pixels in either direction is taken as scenery and
    // cannot be hit by its pixels.
    if (!Hog_Jigsaw_On && (img_dx > 1000 || img_dy > 1000)) return 0;
    const float fx = upscaling < 1 ? HogObj_ScaleX(this) : X_downscale;
    const float fy = upscaling < 1 ? HogObj_ScaleY(this) : Y_downscale;
    // From here dx and dy are measured from the image's centre in both handle modes. The box is
    // half open: with hw = 20, dx may run from -20 to 19.
    const int hw = Hog_Trunc(img_dx * 0.5 * fx), hh = Hog_Trunc(img_dy * 0.5 * fy);
    int dx, dy;
    if (img_handle_mode == 1) { dx = px - sx - hw; dy = py - sy - hh; }
    else { dx = px - sx; dy = py - sy; }
    if (dx < -hw || dy < -hh || dx >= hw || dy >= hh) return 0;
    bool inside;
    if ((states & HOG_ST_HOVER_OUTLINE) || angle != 0) {
        inside = OutlineHit(this, px, py, sx, sy, fx, fy);
    } else {
        if (fx == 0 || fy == 0) return 0;
        // Screen offset back to image pixels: an image 100 wide at fx 0.5 has hw = 25, so dx = -25
        // reads column 0 and dx = 24 reads column 49 / 0.5 = 98.
        inside = AlphaAt(this, Hog_Trunc((dx + hw) / fx), Hog_Trunc((dy + hh) / fy)) >= ALPHA_HIT;
    }
    if (!inside) return 0;
    states |= HOG_ST_HOVERED;
    if (!(states & HOG_ST_UNCLICKABLE)) Count(this);
    return 0;
}

int HOGObj::Update_Hovered_Groups()
{
    // A hovered member passes its hover on to the masters of its group. This runs after the
    // objects have handled the click, so the borrowed hover lights the master up without letting
    // it take the release; the next hover pass works it out afresh.
    if (group_id == -1 || !(states & HOG_ST_HOVERED)) return 0;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        HOGObj* o = HOG_Pool[i];
        if (o && o->group_id == group_id && o->Group_master > 0) o->states |= HOG_ST_HOVERED;
    }
    return 0;
}

// Takes one object through press, pick-up and release. The pick-up is shared; after it jigsaw and
// classic scenes part, because a classic scene also judges wrong clicks through Hog_ClickState.
int HOGObj::Update_Holded()
{
    const bool hovered = (states & HOG_ST_HOVERED) != 0;
    if (hovered && mouse_left_pushed && !Held() && !Hog_HeldObj) states |= HOG_ST_PRESSED;
    if (Draggable(this)) {
        // The z test lets the front object be picked up. If two share that z, the earlier in the
        // pool wins, since Hog_HeldObj is then no longer null for the other.
        if ((states & HOG_ST_PRESSED) && !Hog_HeldObj && !Held() &&
            !(states & (HOG_ST_UNCLICKABLE | HOG_ST_FINISHED | HOG_ST_UNHOVERABLE)) && z <= Hog_HoverZ) {
            Hog_HeldObj = this;
            int sx = Hog_Trunc(x), sy = Hog_Trunc(y);
            Hog_DesignToScreen(sx, sy, upscaling);
            // Keeps the object from jumping: grabbed at pointer 320 with its position at 300, the
            // offset is 20, and a pointer at 400 later puts it at 380.
            Hog_HeldDX = Mouse_X - sx;
            Hog_HeldDY = Mouse_Y - sy;
            x = (float)sx;                  // positions are screen pixels while held
            y = (float)sy;
            states |= HOG_ST_HELD;
            alpha = alpha_orig;
            // The object is taken out under its old z, changed, and entered again under the new
            // one. Changing z without this pair would leave the z order's bookkeeping on the old
            // value.
            Add_Or_Subtract_From_Z(0);
            z = std::max(Hog_MinZ - 1, 1);
            Add_Or_Subtract_From_Z(1);
            // Other presses are dropped so one press cannot lead to two drags. The object's own
            // press stays, because the release test needs it to tell a click from a drag.
            for (int i = 0; i < HOG_Pool_Count; ++i)
                if (HOG_Pool[i] && HOG_Pool[i]->id != id) HOG_Pool[i]->states &= ~HOG_ST_PRESSED;
            ClickConsumed();
        }
    } else if (Mouse_L_released) {
        states &= ~HOG_ST_PRESSED;
    }
    if (mouse_dragging >= DRAG_FRAMES_UNPRESS) states &= ~HOG_ST_PRESSED;

    const bool released = Mouse_L_released != 0;
    if (Hog_Jigsaw_On) {
        if (Held()) Mouse_Holding_Obj();
        int wrong = (!Hog_EditorOn && (states & (HOG_ST_UNCLICKABLE | HOG_ST_INVISIBLE))) ? 1 : 0;
        if (Held()) wrong = 0;
        const bool dev = Debug_Mode && PlatInput_KeyDown(VK_LCONTROL) && PlatInput_KeyDown(VK_LMENU);
        if (dev) wrong = 0;
        // The hint talk replaces the click: outside the editor the method returns before OnClick
        // can be reached.
        if (released && !dev && dialog_if_hint > 0 && hint_if_hovered != 0 && !Hog_HeldObj && hovered &&
            !Finished() && !Inv_HeldObjDragged()) {
            if (!Conv_IsOnTop() && !Hog_EditorOn) ConvDlg::Start(dialog_if_hint, 0);
            if (!Hog_EditorOn) return 0;
        }
        if (released && wrong <= 0 && hovered) {
            if (Held()) {
                if (states & HOG_ST_PRESSED) states &= ~HOG_ST_PRESSED;
                else HoldedObj_On_Left_Button_release();
            } else if (Hog_HoverCount == 0 || z <= Hog_HoverZ) {
                OnClick();
            }
        }
        if (released && wrong > 0 && hovered && dialog_if_wrong > 0 && !Hog_EditorOn) {
            if (Held()) Hog_ReturnToInventory(this);
            // With a conversation already on top, the release closes the open dialogs instead of
            // stacking another talk on them.
            if (Conv_IsOnTop()) { while (Dlg_AnyOpen()) Dlg_Close(); }
            else { ConvDlg::Start(dialog_if_wrong, 0); HogFx_ClickRing(); }
        }
        return 0;
    }

    // classic scenes. A held object follows the pointer and is put down on the release, as in a
    // jigsaw scene: a drag that began here must be able to end here.
    if (Held()) {
        // Moving comes before the release test, so an object that snaps in the very frame of the
        // release still counts as placed.
        Mouse_Holding_Obj();
        if (released && hovered) {
            if (states & HOG_ST_PRESSED) states &= ~HOG_ST_PRESSED;
            else HoldedObj_On_Left_Button_release();
        }
        return 0;
    }
    if (released && dialog_if_hint > 0 && hint_if_hovered != 0 && !Hog_HeldObj && hovered && !Finished() &&
        !Inv_HeldObjDragged()) {
        if (!Conv_IsOnTop() && !Hog_EditorOn) ConvDlg::Start(dialog_if_hint, 0);
        return 0;
    }
    int wrong = HOGObj_IsClickable() == 0 ? 1 : 0;
    // a release over an object that cannot be clicked is a wrong click, unless a later object of
    // this pass takes the click; a release an earlier object took (a drop on its target over
    // this one) is no click at all
    if (wrong > 0 && hovered && Hog_ClickState == 1 && Mouse_L_released) Hog_ClickState = -1;
    // The numbers 6 and 3 have the same effect, as below only wrong <= 0 is tested. An object with
    // dialog_if_wrong thus answers a hit with its talk instead of OnClick.
    if (!hovered) wrong = 6;
    else if (dialog_if_wrong > 0 && !Hog_EditorOn) wrong = 3;
    if (Mouse_L_released && !Conv_IsOnTop()) {
        if (wrong <= 0) {
            OnClick();
            ClickConsumed();
        } else if (hovered && dialog_if_wrong > 0 && !Hog_EditorOn) {
            ConvDlg::Start(dialog_if_wrong, 0);
            HogFx_ClickRing();
        }
    }
    return 0;
}

int HOGObj::Mouse_Holding_Obj()
{
    if (Hog_HeldObj != this) return 0;
    // The position before the move, kept so that it can be restored at the screen's border.
    const int px = Hog_Trunc(x), py = Hog_Trunc(y);
    Hog_EditorSelIdx = idx;
    Hog_EditorSelId = id;
    // The right button gives up the drag. HOG_ST_HELD is still set after Hog_CancelDrag;
    // Hog_ReturnToInventory clears it and deals with the inventory.
    if (mouse_R_state) {
        Hog_CancelDrag(this);
        Hog_ReturnToInventory(this);
        return 0;
    }
    if (img_handle_mode == 1 && Hog_HeldDX + Hog_HeldDY == 0) {
        x = (float)(Mouse_X - Hog_Trunc(img_dx * 0.5 * HogObj_ScaleX(this)));
        y = (float)(Mouse_Y - Hog_Trunc(img_dy * 0.5 * HogObj_ScaleY(this)));
    } else {
        x = (float)(Mouse_X - Hog_HeldDX);
        y = (float)(Mouse_Y - Hog_HeldDY);
    }
    flags &= ~HOG_FL_SNAPPED;
    if (!Hog_EditorOn) {
        // The target is stored in design pixels and must be converted, since the held object is in
        // screen pixels.
        int tx = Hog_Trunc(x2), ty = Hog_Trunc(y2);
        Hog_DesignToScreen(tx, ty, upscaling);
        const double ddx = x - tx, ddy = y - ty;
        const int d2 = Hog_Trunc(ddx * ddx + ddy * ddy);
        const int tol = Inv_HeldObjDragged() ? Inv_HeldTolerance() : 0;
        // Both limits are compared with a squared distance. With snap_dist 30 the limit is 900: an
        // offset of 20 by 20 gives 800 and snaps, 25 by 20 gives 1025 and does not.
        const int limit = tol > 0 ? tol : snap_dist * snap_dist;
        int da = Hog_Trunc(std::fabs(angle - (float)angle2));
        // The shorter way round the circle: 350 against 0 degrees differs by 10, which is below
        // SNAP_ANGLE.
        if (da > 180) da = 360 - da;
        if (d2 < limit && da < SNAP_ANGLE) {
            // The exact target values are written, because the release recognises a placed object
            // by equality.
            x = (float)tx;
            y = (float)ty;
            angle = (float)angle2;
            flags |= HOG_FL_SNAPPED;
        }
    }
    const int mx = x_interf, my = y_interf;
    // Within the margin at the screen's border the axis concerned keeps its old value, even over a
    // snap. The axes are handled apart, so the object can still slide along the border.
    if (Mouse_X < mx || Mouse_X > screen_dx - mx) x = (float)px;
    if (Mouse_Y < my || Mouse_Y > screen_dy - my) y = (float)py;
    return 0;
}

int HOGObj::HoldedObj_On_Left_Button_release()
{
    int tx = Hog_Trunc(x2), ty = Hog_Trunc(y2);
    Hog_DesignToScreen(tx, ty, upscaling);
    // Exact float comparison works here because the snap assigned these same converted values; no
    // distance is measured again.
    const bool placed = x == (float)tx && y == (float)ty && angle == (float)angle2;
    // snap_target names an object that must be finished first. An object naming itself is ignored,
    // as it could otherwise never be placed.
    HOGObj* prereq = snap_target != 0 ? Hog_FindById(snap_target) : nullptr;
    if (prereq == this) prereq = nullptr;
    const bool refused = prereq && !prereq->Finished();
    if (placed) {
        if (refused) {
            if (Held()) Hog_ReturnToInventory(this);
            if (dialog_if_wrong > 0) ConvDlg::Start(dialog_if_wrong, 0);
            return 0;
        }
        if (Held() && Hog_HeldObj == this) {
            // Back to the target in design pixels, which ends the screen-pixel state together with
            // Hog_HeldObj and, further down, HOG_ST_HELD.
            x = x2;
            y = y2;
            Hog_HeldObj = nullptr;
            Hog_HeldDX = Hog_HeldDY = 0;
            ClickConsumed();
        }
        // Fading type 4 moves on one frame with each placement. With img_no 3, a placement at
        // frame 1 leads to frame 2; the next reaches 3, is set back to 2, the last frame, and ends
        // the fading.
        if (img_no > 1 && fading_type == 4) {
            img_next_frame = img_current_frame;
            img_current_frame += 1;
            // The min and max keep the random range in order when img_random_fade is zero or
            // negative.
            img_working_fade_frame_delay = img_fade_frame_delay + PlatRand_Int(std::min(img_random_fade, 1), std::max(img_random_fade, 1));
            img_current_fade_state = img_working_fade_frame_delay;
            if (img_current_frame >= img_no) {
                img_current_frame = (float)(img_no - 1);
                fading_type = 0;
            }
        }
        Add_Or_Subtract_From_Z(0);
        z = z_orig;
        Add_Or_Subtract_From_Z(1);
        states &= ~HOG_ST_INVISIBLE;
        if (fading_type != 0) {
            img_working_fade_frame_delay = img_fade_frame_delay + PlatRand_Int(std::min(img_random_fade, 1), std::max(img_random_fade, 1));
            // The fade begins with a quarter of its delay left, replacing the full count that type
            // 4 may have set above.
            img_current_fade_state = Hog_Trunc(img_working_fade_frame_delay * 0.25);
        }
        if (alpha != alpha2) alpha = alpha2;
        states &= ~HOG_ST_HELD;
        if (fx_type == 3) HogFx_FromPixels(this, Mouse_X, Mouse_Y, 4, 4, 15000, 2);
        if (fx_type == 4) HogFx_FromPixels(this, Mouse_X, Mouse_Y, 3, 3, 20000, 3);
        Hog_SetInvLink(this, 0);
        HogObj_ApplyTrigger(this, 0);
        Inv_DropHeldObj();
        ClickConsumed();
        return 0;
    }
    // A movable object may lie anywhere in the scene, so missing the target is no failure for it.
    if (states & HOG_ST_MOVABLE) {
        if (refused && dialog_if_wrong > 0) ConvDlg::Start(dialog_if_wrong, 0);
        // Nothing has been released yet, so a refused object simply stays on the pointer.
        if (refused) return 0;
        // This must come before the overlap search, which converts the position from design to
        // screen pixels and would be wrong for a position still in screen pixels.
        if (Held()) Hog_PlaceHeldAtPointer(this);
        alpha = 1;
        states &= ~(HOG_ST_HELD | HOG_ST_PRESSED | HOG_ST_UNCLICKABLE | HOG_ST_INVISIBLE);
        Add_Or_Subtract_From_Z(0);
        Hog_FrontZOfOverlaps(this);
        const bool outside = WIDESCREEN_MODE == 1 &&
                             (Mouse_X >= Layout_Offset_X + SCREEN_LAYOUT_W || Mouse_X <= Layout_Offset_X ||
                              Mouse_Y >= Layout_Offset_Y + SCREEN_LAYOUT_H || Mouse_Y < Layout_Offset_Y);
        // Dropped in the border beside the layout or over a cancelling area, the object goes home
        // with a burst of particles at its home position.
        if (outside || Hog_OverCancellingArea(Mouse_X, Mouse_Y)) {
            x = (float)x_orig;
            y = (float)y_orig;
            int sx = Hog_Trunc(x), sy = Hog_Trunc(y);
            Hog_DesignToScreen(sx, sy, upscaling);
            if (img_handle_mode == 1) {
                sx += Hog_Trunc(img_dx * 0.5 * HogObj_ScaleX(this)) - Layout_Offset_X;
                sy += Hog_Trunc(img_dy * 0.5 * HogObj_ScaleY(this)) - Layout_Offset_Y;
            }
            HogFx_FromPixels(this, sx, sy, 3, 3, 20000, 3);
            Hog_ReturnToInventory(this);
            return 0;
        }
        // One step in front of the frontmost object it covers, but not past Hog_MinZ: with
        // Hog_HoverZ 40 and Hog_MinZ 10 it gets 39.
        z = std::max(Hog_HoverZ - 1, Hog_MinZ);
        Add_Or_Subtract_From_Z(1);
        Inv_DropHeldObj();
        Hog_SetInvLink(this, -2);
        return 0;
    }
    Inv_DropHeldObj();
    states &= ~(HOG_ST_HELD | HOG_ST_PRESSED);
    states |= HOG_ST_INVISIBLE;
    // not put down anywhere: back home in design pixels, then back to the inventory
    x = (float)x_orig;
    y = (float)y_orig;
    Hog_SetInvLink(this, 2);
    Hog_SetInvLink(this, 1);
    Hog_HeldObj = nullptr;
    ClickConsumed();
    return 0;
}

int HOGObj::OnClick()
{
    if (Hog_EditorOn) {
        Hog_EditorSelIdx = idx;
        Hog_EditorSelId = id;
        return 0;
    }
    if (Hog_Jigsaw_On) {
        if ((states & HOG_ST_HOVERED) && !Finished()) {
            if (sound_on_click != 0) Hog_PlaySoundKind(sound_on_click, 0, 0);
            // Bit 0x1 fires the trigger and locks the object against a second click; bit 0x2 sets
            // its stored motion going. Both may be set.
            if (action_when_clicked & 0x1) {
                states |= HOG_ST_UNCLICKABLE;
                HogObj_ApplyTrigger(this, 0);
            }
            if (action_when_clicked & 0x2) motion_type = motion_type_orig;
        } else if (Hog_HeldObj == this) {
            HogObj_ApplyTrigger(this, 0);
        }
        return 0;
    }
    // An object already fading out has been found, so a second click must not trigger it again.
    if (Fading_Slot > 0) return 0;
    states |= HOG_ST_CLICKED;
    // Overrides a -1 left by an object earlier in the pass, so a click that finds something behind
    // an unclickable object is not punished.
    Hog_ClickState = 2;
    if (action_when_clicked != 0) {
        if (action_when_clicked & 0x1) HogObj_ApplyTrigger(this, 0);
        if (action_when_clicked & 0x2) motion_type = motion_type_orig;
    } else {
        // Without an action the object fades away from its present alpha, or from 1 if that is not
        // above zero, since a zero here means no fade.
        Fading_Slot = alpha > 0 ? alpha : 1.0f;
        HogObj_ApplyTrigger(this, 0);
    }
    ClickConsumed();
    const int p = PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? PLAYER_CRT : 0;
    Snd_Play(Snd_HogCollectItem, FX_VOL[p] * 0.8f, 1.0f, Mouse_X);
    HogFx_FromPixels(this, Mouse_X, Mouse_Y, 2, 2, 15000, fx_type);
    return 0;
}

int HOGObj::HOG_obj_Update()
{
    if (Fading_Slot == 0) return 0;
    const float old = Fading_Slot;
    // Tied to time, not to frames: a frame of 16 ms takes 0.04 off.
    const float now = old - FOUND_FADE_PER_S * Frame_dt_s;
    Fading_Slot = now;
    if (now <= 0 && old > 0) {
        Fading_Slot = 0;
        // The object leaves the z order for good, so it is not entered again; only now does it
        // count as finished.
        Add_Or_Subtract_From_Z(0);
        states |= HOG_ST_INVISIBLE | HOG_ST_FINISHED;
    } else {
        alpha = now;
    }
    return 0;
}

int HOGObj::Try_Force_Finish_HOG_Obj()
{
    if (!Hog_EditorOn && (!(states & HOG_ST_ENABLED) || Invisible())) return 0;
    if (states & (HOG_ST_INVISIBLE | HOG_ST_FINISHED | HOG_ST_UNCLICKABLE | HOG_ST_NON_MANDATORY | HOG_ST_EXCLUDED))
        return 0;
    // In scenes with slots, an object that leads to no inventory item is left out of the forced
    // finish.
    if (!Hog_Without_Slots && (folder_if_complete == 0 || invobj_if_complete == 0)) return 0;
    if (Hog_ForceFinishTimer > 0) return 0;
    // The timer is set again before the trigger, so other objects in this pass wait; Hog_Frame
    // counts it down while Hog_ForceFinish is on.
    Hog_ForceFinishTimer = FORCE_FINISH_MS;
    HogObj_ApplyTrigger(this, 0);
    return 0;
}

int Hog_UpdateObjects()
{
    // Kept in a local, because an object that takes the click resets the input while the pass is
    // still running.
    const bool released = Mouse_L_released != 0;
    Hog_ClickState = released ? 1 : 0;
    Hog_CursorHint = 0;
    Hog_HoverZ = Hog_MaxZ;
    Hog_HoverCount = 0;
    const int radius = (Touch_screen_ready && Touch_Flags != 0) ? PROBE_RADIUS_TOUCH : PROBE_RADIUS;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        HOGObj* o = HOG_Pool[i];
        if (!o) continue;
        o->Update_Hovered(Mouse_X, Mouse_Y);
        // The ring is tried only if the pointer itself misses, and stops at the first hit, which
        // also keeps an object from being counted twice. The probes stand 36 degrees apart: k = 0
        // is to the right, k = 5 to the left.
        for (int k = 0; k < PROBES && !(o->states & HOG_ST_HOVERED); ++k) {
            const double a = k * 36 * 3.14159265358979 / 180.0;
            o->Update_Hovered(Hog_Trunc(Mouse_X + radius * std::cos(a)), Hog_Trunc(Mouse_Y + radius * std::sin(a)));
        }
        if (Hog_ForceFinish > 0) o->Try_Force_Finish_HOG_Obj();
    }
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        HOGObj* o = HOG_Pool[i];
        if (!o) continue;
        if (!Hog_Jigsaw_On) o->HOG_obj_Update();
        if (!Inv_HeldObjDragged() && !Hog_EditorOn && !o->Held()) {
            const bool hovered = (o->states & HOG_ST_HOVERED) != 0;
            // If several hovered objects have a hint, the last in pool order decides.
            if (hovered && o->hint_if_hovered != 0 && !o->Finished()) Hog_CursorHint = o->hint_if_hovered;
            if (hovered && o->states == o->gear_mode) Hog_CursorGear = 1;
        }
        o->Update_Holded();
        if (!o->Invisible()) {
            if ((o->states & HOG_ST_MOVABLE) && !o->Finished() && (o->states & HOG_ST_HOVERED) &&
                (mouse_right_pushed || (Mouse_L_released && Mouse_L_DoubleClick))) {
                Hog_CancelDrag(o);
                Hog_ReturnToInventory(o);
            }
            if (o->sndobj) HogObj_UpdateSound(o);
            // Starts the objects whose ids lie in the range, both ends included: 40 to 43 covers
            // four ids. Clearing trigger_start makes it happen once, and with a delayed_save the
            // saving is left to the countdown below.
            if (o->trigger_start > 0) {
                const int from = o->trigger_start, to = o->trigger_start_range;
                for (int j = 0; j < HOG_Pool_Count; ++j)
                    if (HOG_Pool[j] && HOG_Pool[j]->id >= from && HOG_Pool[j]->id <= to) HogObj_StartObject(HOG_Pool[j]);
                o->trigger_start = 0;
                if (o->delayed_save == 0) SaveCopy();
            }
        }
        if (o->Finished() && o->delayed_save > 0) {
            o->delayed_save = Hog_Trunc(o->delayed_save - Frame_ms);
            // Reached once per delay, since a value at or below zero fails the test above on the
            // next frame.
            if (o->delayed_save <= 0) SaveCopy();
        }
    }
    if (!Hog_EditorOn)
        for (int i = 0; i < HOG_Pool_Count; ++i)
            if (HOG_Pool[i]) HOG_Pool[i]->Update_Hovered_Groups();
    // Done after the whole pass, so the objects could still see their press when the release was
    // handled.
    if (released)
        for (int i = 0; i < HOG_Pool_Count; ++i)
            if (HOG_Pool[i]) HOG_Pool[i]->states &= ~HOG_ST_PRESSED;
    // Still -1 after the last object means that nothing took the release. The talk is limited to
    // the first clicks; the sound and the ring come each time.
    if (!Hog_Jigsaw_On && Hog_ClickState <= -1) {
        if (Hog_WrongClicks < WRONG_CLICK_TALKS) ConvDlg::Start(CONV_WRONG_CLICK, 0);
        Hog_WrongClicks += 1;
        const int p = PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? PLAYER_CRT : 0;
        Snd_Play(Snd_HogBadClick, FX_VOL[p], 1.0f, Mouse_X);
        HogFx_ClickRing();
    }
    return 0;
}

int Hog_OverCancellingArea(int x, int y)
{
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        const HOGObj* o = HOG_Pool[i];
        if (!o || o->cancelling_area == 0) continue;
        int sx = Hog_Trunc(o->x), sy = Hog_Trunc(o->y);
        Hog_DesignToScreen(sx, sy, o->upscaling);
        // The edges count as inside.
        if (sx <= x && x <= sx + o->img_dx * HogObj_ScaleX(o) && sy <= y && y <= sy + o->img_dy * HogObj_ScaleY(o))
            return 1;
    }
    return 0;
}

namespace {
void ScreenRect(const HOGObj* o, int& x1, int& y1, int& x2, int& y2)
{
    // Expects design pixels, so it must not be given an object that is still held.
    int sx = Hog_Trunc(o->x), sy = Hog_Trunc(o->y);
    Hog_DesignToScreen(sx, sy, o->upscaling);
    const double fx = HogObj_ScaleX(o), fy = HogObj_ScaleY(o);
    if (o->img_handle_mode == 1) {
        x1 = sx; y1 = sy; x2 = Hog_Trunc(sx + o->img_dx * fx); y2 = Hog_Trunc(sy + o->img_dy * fy);
    } else {
        x1 = Hog_Trunc(sx - o->img_dx * 0.5 * fx); x2 = Hog_Trunc(sx + o->img_dx * 0.5 * fx);
        y1 = Hog_Trunc(sy - o->img_dy * 0.5 * fy); y2 = Hog_Trunc(sy + o->img_dy * 0.5 * fy);
    }
}
} // namespace

int Hog_FrontZOfOverlaps(HOGObj* obj)
{
    int ax1, ay1, ax2, ay2;
    ScreenRect(obj, ax1, ay1, ax2, ay2);
    // The result is returned in Hog_HoverZ, overwriting the hover pass's value; it stays at
    // Hog_MaxZ if nothing is overlapped.
    Hog_HoverZ = Hog_MaxZ;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        const HOGObj* o = HOG_Pool[i];
        if (!o || o == obj || !(o->states & HOG_ST_ENABLED) || !(o->states & HOG_ST_MOVABLE) || o->Invisible()) continue;
        int bx1, by1, bx2, by2;
        ScreenRect(o, bx1, by1, bx2, by2);
        if (Rect_Overlap(ax1, ay1, ax2, ay2, bx1, by1, bx2, by2)) Hog_HoverZ = std::min(Hog_HoverZ, (int)o->z);
    }
    return 0;
}

int Hog_PlaceHeldAtPointer(HOGObj* obj)
{
    const bool was_held = Hog_HeldObj == obj;
    if (was_held) Hog_HeldObj = nullptr;
    float cx = X_upscale, cy = Y_upscale;
    if (obj->upscaling == 3) {
        if (Hog_ExactDesignScreen()) cx = cy = 1;
        else { cx = X_downscale; cy = Y_downscale; }
    }
    if (cx == 0 || cy == 0) cx = cy = 1;
    if (obj->img_handle_mode == 1 && Hog_HeldDX + Hog_HeldDY == 0) {
        obj->x = (Mouse_X - Hog_Trunc(obj->img_dx * 0.5 * HogObj_ScaleX(obj)) - Layout_Offset_X) / cx;
        obj->y = (Mouse_Y - Hog_Trunc(obj->img_dy * 0.5 * HogObj_ScaleY(obj)) - Layout_Offset_Y) / cy;
    } else {
        // The reverse of the design-to-screen step: pointer 500, grab offset 20, layout offset 80
        // and scale 2 give (500 - 20 - 80) / 2 = 200.
        obj->x = (Mouse_X - Hog_HeldDX - Layout_Offset_X) / cx;
        obj->y = (Mouse_Y - Hog_HeldDY - Layout_Offset_Y) / cy;
    }
    // Cleared after use, as the position above still needs the grab offset.
    Hog_HeldDX = Hog_HeldDY = 0;
    if (was_held) ClickConsumed();
    return 0;
}

int Hog_CancelDrag(HOGObj* obj)
{
    // Without a drag in progress the object is left where it is. HOG_ST_HELD is not cleared here,
    // so callers follow with Hog_ReturnToInventory.
    if (!Hog_HeldObj) return 0;
    if (obj == Hog_HeldObj) Hog_HeldObj = nullptr;
    obj->x = (float)obj->x_orig;
    obj->y = (float)obj->y_orig;
    return 0;
}

int Hog_ReturnToInventory(HOGObj* obj)
{
    if (Hog_HeldObj == obj) Hog_HeldObj = nullptr;
    // the object was in screen pixels while held: home again in design pixels
    if (obj->Held()) {
        obj->x = (float)obj->x_orig;
        obj->y = (float)obj->y_orig;
    }
    obj->states &= ~(HOG_ST_HELD | HOG_ST_PRESSED);
    // An object without an inventory folder, or already finished, is not hidden: it stays in the
    // scene.
    if (obj->invfolder_id >= 1 && !obj->Finished()) {
        obj->states |= HOG_ST_INVISIBLE;
        Hog_SetInvLink(obj, 1);
        Hog_SetInvLink(obj, 2);
        Inv_FlyBack(obj, Mouse_X, Mouse_Y);
    }
    obj->Add_Or_Subtract_From_Z(0);
    obj->z = obj->z_orig;
    obj->Add_Or_Subtract_From_Z(1);
    if (Inv_HeldObjDragged()) Inv_DropHeldObj();
    return 0;
}
