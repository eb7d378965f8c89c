// scenes/inv_folder.cpp — the folders' per-frame passes: the input pass that finds the top-most
// object under the pointer and lets every drawn object take its input, the drawing of every folder
// with the arrow hint of top-row folders and the tooltips, and the mandatory-purchase recheck.
#include "scenes/inv.h"
#include "scenes/inv_local.h"

#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat.h"
#include "scenes/hog.h"
#include "scenes/scenes.h"

// Runs the folders' per-frame passes over the InvFolders table. The input pass first does any
// layout that had to wait for a conversation, then hit-tests each folder's drawn objects in array
// order, so the last one hit counts as the top-most and keeps the hover. The drawing pass clears
// Hint for a folder, lets its objects report themselves through Inv_HintNote while they are drawn,
// and places the arrows from what was gathered. Tooltips get a loop of their own after it, so that
// no folder drawn later covers them.
InvObj* Inv_HeldObj = nullptr;
int     Castle_Item_Mandatory_id = 0;   // Shop_Item_Mandatory_id and Mandatory_price live with the
                                        // match (flow/match.cpp, flow/match_boxes.cpp)
int     Mouse_Over_Inventory = 0;

namespace {
constexpr float HIT_FRAME_SHARE  = 0.45f;   // of the slot frame's size: the hit box's half size
constexpr int   CASTLE_HIT_HALF_H = 50;
constexpr int   ARROW_DX = 36;
constexpr int   ARROW_NO_FRAME_W = 128;
constexpr int   HINT_NO_FRAME_HALF = 16;

// Arrow-hint state, reset for each folder drawn.
struct ArrowHint {
    int   drawn = 0;
    int   found = 0;
    // The start far to the left lets the first object reported win the comparison in Inv_HintNote.
    float x = -1000, y = 0;                 // just right of the right-most drawn object
    float alpha = 0;                        // that object's alpha now
};
ArrowHint Hint;
// Kept outside ArrowHint, so the reset for each folder leaves it alone and the arrow's alpha can
// ease over many frames.
float     Hint_Smoothed = 0;

// A castle folder belongs to the castle of the loaded scene script.
bool OtherCastle(const InvFolder* f) { return f->folder_type == INV_FOLDER_CASTLE && f->castle_id != Hog_Castle_Id; }

bool Shown(const InvFolder* f) { return f && f->IsActive() && !f->Hidden(); }
} // namespace

void Inv_SlotToScreen(const InvFolder* f, float xd, float yd, float& sx, float& sy)
{
    int ox = 0, oy = 0;
    InvFolder_ScreenOffset(f->slot_type, ox, oy);
    sx = xd * X_downscale + (float)ox;
    // A castle row is laid out from screen_dy, so its y is not scaled: with Y_downscale 0.5 and oy
    // 10, yd 100 gives 110 for a castle and 60 for other folders.
    sy = f->folder_type == INV_FOLDER_CASTLE ? yd + (float)oy : yd * Y_downscale + (float)oy;
}

// Called by InvObj_Draw for every object it draws (the arrow hint's bookkeeping).
void Inv_HintNote(const InvFolder* f, const InvObj* o, float sx, float sy)
{
    ++Hint.drawn;
    // Hint.x already includes half a frame: with a 100 wide frame an object at 200 leaves 250, and
    // the next one must lie beyond 249 to replace it.
    if (!(f->slot_type & INV_SLOT_TOP) || sx <= Hint.x - 1) return;
    const float half = f->background_frame ? PlatDraw_ImageWidth(f->background_frame) * 0.5f : HINT_NO_FRAME_HALF;
    Hint.found = 1;
    Hint.x = sx + half;
    Hint.y = sy;
    Hint.alpha = o->current_frame_alpha;
}

void InvFolder::HandleUIAll()
{
    // Handle_Folder_UI adds up the prices, so the sum has to start over in each pass; while
    // Hog_HeldObj is set nothing is added and it stays 0.
    Mandatory_price = 0;
    for (InvFolder* f : InvFolders) {
        if (!Shown(f)) continue;
        // Stands before the castle test, so folders of other castles get their postponed layout
        // too.
        if ((f->Inv_state & INV_FOLDER_RELAYOUT) && !Conv_IsOnTop()) {
            InvFolder_Layout(f, 0, 0, 0);
            f->Inv_state &= ~INV_FOLDER_RELAYOUT;
        }
        if (OtherCastle(f)) continue;
        f->Handle_Folder_UI();
    }
}

void InvFolder::Handle_Folder_UI()
{
    // The top-most hit is known only after all objects were tested, hence two loops. With hits on
    // current_Z 1 and 3, top is 3 and the first object loses its hover in the second loop.
    int top = -1;
    if (!Hog_HeldObj) {
        int z = 0;
        for (int i = 0; i < objs_count; ++i) {
            InvObj* o = objs[i];
            if (!o) continue;
            o->current_Z = -1;
            if (!InLayer(o) || !o->IsDrawn(0)) continue;
            o->obj_state &= ~INV_ST_HOVERED;
            if (o->mandatory > 0) Mandatory_price += o->price;
            o->current_Z = ++z;
            float hw = o->img_dx * 0.5f * o->scale, hh = o->img_dy * 0.5f * o->scale;
            if (background_frame) {
                // The half size is measured from the centre: a 100 wide frame gives 45 to each
                // side, which leaves a thin gap between neighbouring slots.
                hw = HIT_FRAME_SHARE * PlatDraw_ImageWidth(background_frame);
                hh = HIT_FRAME_SHARE * PlatDraw_ImageHeight(background_frame);
            }
            float cx = 0, cy = 0;
            Inv_SlotToScreen(this, o->x_draw, o->y_draw, cx, cy);
            if (folder_type == INV_FOLDER_CASTLE) hh = CASTLE_HIT_HALF_H;
            const bool in = Mouse_X >= cx - hw && Mouse_X < cx + hw && Mouse_Y >= cy - hh && Mouse_Y < cy + hh;
            if (!in) continue;
            o->obj_state |= INV_ST_HOVERED;
            if (Game_Mode == GAME_MODE_INGAME && !Gripping) Mouse_Over_Inventory = 1;
            // The latch makes one press count once: as long as it is set, a button that stays down
            // does not set PRESSED again.
            if (mouse_left_pushed && !(o->obj_state & INV_ST_PRESS_LATCH))
                o->obj_state |= INV_ST_PRESSED | INV_ST_PRESS_LATCH;
            Mouse_in_Table = 0;
            if (o->current_Z > top) top = o->current_Z;
        }
    }
    // Copied up front, because HandleUI may delete this folder and idx could not be read from it
    // afterwards.
    const int self = idx;
    for (int i = 0; i < objs_count; ++i) {
        InvObj* o = objs[i];
        if (!o || !InLayer(o) || !o->IsDrawn(0)) continue;
        if (o->current_Z < top) o->obj_state &= ~INV_ST_HOVERED;
        o->HandleUI();
        // a click may have reset the folder: nothing of it may be touched any more
        if (InvFolders[self] != this) return;
    }
}

void InvFolder::Check_Mandatories_ID()
{
    for (int i = 0; i < objs_count; ++i) {
        const InvObj* o = objs[i];
        if (!o || o->mandatory <= 0 || o->Has(INV_ST_HIDDEN | INV_ST_COMPLETED)) continue;
        // A later match overwrites an earlier one, so the last mandatory object found counts.
        // Castle objects are taken from the current layer only.
        if (o->invobj_category == INV_CAT_SHOP) Shop_Item_Mandatory_id = o->id;
        else if (o->invobj_category == INV_CAT_CASTLE && current_layer > 0 && o->layer == current_layer)
            Castle_Item_Mandatory_id = o->id;
    }
}

void InvFolder::DrawAll()
{
    for (InvFolder* f : InvFolders) {
        if (!Shown(f) || OtherCastle(f)) continue;
        Hint = ArrowHint{};
        f->Draw_Folder();
        if (Hint.drawn < 1 || !Hint.found || Game_Mode != GAME_MODE_HOG || !(f->slot_type & INV_SLOT_TOP) ||
            !img_arrow_invobj)
            continue;
        // Counts hidden objects and other layers as well, so a single drawn object still gets its
        // arrows while more are to come.
        int left = 0;
        for (int i = 0; i < f->objs_count; ++i)
            if (f->objs[i] && !f->objs[i]->Has(INV_ST_COMPLETED)) ++left;
        PlatDraw_ResetState();
        if (Hint.drawn > 1) {
            // Moves by a share of the remaining gap: at Frame_dt_s 0.02 that is 1.5 percent per
            // frame.
            Hint_Smoothed += (Hint.alpha - Hint_Smoothed) * 0.75f * Frame_dt_s;
            PlatDraw_SetAlpha(0.7f * Hint_Smoothed);
            PlatDraw_SetColor(250, 250, 250);
            PlatDraw_Image(img_arrow_invobj, Hint.x + ARROW_DX, Hint.y, 0);
        } else if (left > 1) {
            Hint_Smoothed += (Hint.alpha - Hint_Smoothed) * 0.95f * Frame_dt_s;
            const int w = f->background_frame ? PlatDraw_ImageWidth(f->background_frame) : ARROW_NO_FRAME_W;
            PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
            PlatDraw_SetAlpha(0.9f * Hint_Smoothed);
            PlatDraw_SetColor(250, 200, 40);
            PlatDraw_SetScale(-1, 1);
            PlatDraw_Image(img_arrow_invobj, Hint.x + ARROW_DX, Hint.y, 0);
            PlatDraw_SetScale(1, 1);
            // Mirrors the right arrow around the object: at sx 200 with a 100 wide frame Hint.x is
            // 250, so the arrows stand at 286 and 114, each 86 away.
            PlatDraw_Image(img_arrow_invobj, Hint.x - ARROW_DX - (float)w, Hint.y, 0);
        }
        PlatDraw_ResetState();
    }
    if (!Dlg_TopIsModal())
        for (InvFolder* f : InvFolders)
            if (Shown(f)) f->Draw_Folder_Tooltips();
    Gfx_DrawLayerM30();
}

void InvFolder::Draw_Folder()
{
    for (int i = 0; i < objs_count; ++i) {
        InvObj* o = objs[i];
        if (!o || o->layer != current_layer) continue;
        if (o->use == INV_USE_ITEM && Game_Mode == GAME_MODE_INGAME) o->BdpDraw();
        else o->InvObj_Draw();
        if (Show_FPS && Debug_Mode) {
            float sx = 0, sy = 0;
            Inv_SlotToScreen(this, o->x_draw, o->y_draw, sx, sy);
            const int shift = o->Has(INV_ST_HIDDEN) ? 10 : 0;
            PlatDraw_ResetState();
            Font_Select(16);
            PlatDraw_Text(sx - 40 + shift, sy - 30 + shift,
                          std::to_string(o->id) + " st " + std::to_string(o->obj_state));
            PlatDraw_Text(sx - 40 + shift, sy + 30 + shift, "yshift " + std::to_string(o->timer_y_shift));
        }
    }
    // Comes after the loop so that the dragged object lies over the objects of this folder.
    if (Inv_HeldObj) Inv_HeldObj->InvObj_Draw();
}

void InvFolder::Draw_Folder_Tooltips()
{
    for (int i = 0; i < objs_count; ++i) {
        InvObj* o = objs[i];
        if (!o || o->layer != current_layer) continue;
        // Zeroed and not just skipped, so the tooltip starts from invisible when the object comes
        // back.
        if (o->Has(INV_ST_TEMP_OUT | INV_ST_FADE_OUT | INV_ST_HIDDEN)) o->Tooltip_alpha = 0;
        else o->Invobj_Tooltip_draw();
    }
}
