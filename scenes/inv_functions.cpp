// scenes/inv_functions.cpp — the functions on whole folders and on objects by id: making an
// object available or taking it away, the slot layout with its entries from the screen's edges,
// castle layers, the resets that delete running copies (and the scene copies they lead to), the
// objects added at run time, the queries of the story, shop and castle, and what the scene engine
// asks of the folders.
#include "scenes/inv.h"
#include "scenes/inv_local.h"

#include <algorithm>

#include "board/board_ingame.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat.h"
#include "scenes/hog.h"
#include "scenes/scenes.h"

// Changes folders and objects by id for the story, shop, castle and scenes. A call that gives or
// takes an object sets its state flags first and then has InvFolder_Layout work out new places;
// whether the running copy is saved depends on the call. The layout does not jump objects to their
// slots but stores a start and a distance for a slide. When a conversation is on top,
// INV_FOLDER_RELAYOUT is left for the input pass to act on. Resets delete the live folder with its
// running copy, so folder and object pointers do not outlive them.
int InvFolder_LaidOutCount = 0;
int Current_Castle_Folder = 0;

namespace {
constexpr int GLOW_MS = 3000, GLOW_LEVEL_MS = 6000;
constexpr float SLIDE_RATE = 8.0f;
constexpr int ENTRY_SPEED = 400;
constexpr int LAYOUT_Y_LIFT = 4;

bool ConvOnTop() { return Conv_IsOnTop(); }

// An obj_id of -1 searches by bdp_id and hands the real id back through the reference, because the
// caller passes it on to the layout. Otherwise a use_id other than 0 takes precedence over obj_id.
InvObj* Select(InvFolder* f, int& obj_id, int bdp_id, int use_id)
{
    if (obj_id == -1) {
        InvObj* o = f->FindObjBy_BDP_Id(bdp_id);
        if (o) obj_id = o->id;
        return o;
    }
    if (use_id != 0) return f->FindObjByUse(use_id);
    return f->FindObjById(obj_id);
}

// Runs after a layout or a take-away: at once, and again once a conversation has gone.
void RelayoutNowOrLater(InvFolder* f)
{
    if (ConvOnTop()) f->Inv_state |= INV_FOLDER_RELAYOUT;
    else InvFolder_Layout(f, 0, 0, 0);
}

// The mode, position and height count only when the folder has to be made, and the file's header
// may still replace them.
InvFolder* FindOrCreate(int folder_id, int gmode, int x, int y, int dy)
{
    InvFolder* f = InvFolder::FindById(folder_id);
    if (f) return f;
    f = InvFolder::Create(folder_id, gmode, x, y, 0, dy, 1);
    // Set after Create, since reading the header there may overwrite slot_type.
    if (f) f->slot_type |= INV_SLOT_AUTO;
    return f;
}

void StartGlow(InvObj* o, int ms)
{
    o->part_data1 = ms;
    o->New_Object = ms;
    // Back to 0 so that an object already glowing begins its glow anew.
    o->Timer_Gfx = 0;
}
} // namespace

std::vector<int> Inv_Record;

// mode picks the road: 0 and below make the object available, 2 removes it, other positive values
// fade it out. The result is 1 as soon as the object was found, even if nothing had to change.
int init_inventory_object(int folder_id, int obj_id, int bdp_id, int mode, int use_id, int target, int fade)
{
    // Noted before the checks, so refused calls are on record as well.
    Inv_Record.push_back(use_id);
    Scenes_RecordCall("init_inventory_object(" + std::to_string(folder_id) + "," + std::to_string(obj_id) + "," +
                      std::to_string(bdp_id) + "," + std::to_string(mode) + "," + std::to_string(use_id) + "," +
                      std::to_string(target) + "," + std::to_string(fade) + ")");
    if (!Inv_ValidFolderId(folder_id, "init_inventory_object")) return 0;
    InvFolder* f = FindOrCreate(folder_id, Game_Mode, 39, 167, 537);
    if (!f) return 0;
    InvObj* o = Select(f, obj_id, bdp_id, use_id);
    if (!o) return 0;
    // COMPLETED has to go before any layout, which leaves completed objects out.
    o->obj_state &= ~(INV_ST_QMARK | INV_ST_COMPLETED);
    if (mode <= 0) {
        if (o->Has(INV_ST_HIDDEN | INV_ST_LOCKED)) {
            f->Inv_state &= ~INV_FOLDER_HIDDEN;
            if (mode != -3) {
                o->part_data1 = (o->invObj_gmode & GAME_MODE_INGAME) ? GLOW_LEVEL_MS : GLOW_MS;
                // The value 2 in Never_saw remembers that the glow has run, so an object hidden
                // and given again does not repeat it.
                if (!(o->Never_saw & 2)) {
                    StartGlow(o, o->part_data1);
                    o->Never_saw |= 2;
                }
                if (mode == -2) o->Never_saw |= 4;
            }
            // Mode -1 brings the object back with the count it had; the other modes start again at
            // one use.
            if (mode != -1) o->number_of_uses = 1;
            o->obj_state &= ~(INV_ST_HIDDEN | INV_ST_LOCKED);
            if (fade == 1) {
                // FADE_IN is for an object that can be displayed now, TEMP_IN for one that cannot.
                // Either way it starts at alpha 0.
                o->obj_state |= o->Can_Invobj_Be_Displayed() ? INV_ST_FADE_IN : INV_ST_TEMP_IN;
                o->current_frame_alpha = 0;
            }
            o->frame_alpha = 1.0f;
            // With appear 1 and an id, only that object comes in from a screen edge while the
            // others slide aside.
            InvFolder_Layout(f, 1, obj_id, 0);
            // Mode -2 does not ask for the second layout, so its object makes its entry while the
            // conversation is still on.
            if (ConvOnTop() && mode != -2) f->Inv_state |= INV_FOLDER_RELAYOUT;
            f->SaveFile();
        } else {
            const int cat = o->invobj_category;
            // The object was available already, so one more of it raises the count; shop and
            // castle objects are single and are left as they are.
            if (cat > 0 && cat != INV_CAT_SHOP && cat != INV_CAT_CASTLE) ++o->number_of_uses;
            if (mode == -2) {
                InvFolder_Layout(f, 1, obj_id, 0);
                StartGlow(o, GLOW_LEVEL_MS);
                o->Never_saw |= 2 | 4;
            }
            if (mode == -3) o->mandatory = 0;
        }
    } else if (mode == 2) {
        o->Remove_Invobj();
    } else if (!o->Has(INV_ST_HIDDEN)) {
        // A target is filled in only where the object has none; one read from the folder file is
        // kept.
        if (o->target_obj == INV_NO_ID && target != 0) o->target_obj = target;
        o->Tooltip_id = 0;
        o->obj_state |= INV_ST_FADE_OUT;
        o->current_frame_alpha = o->frame_alpha;
        // An object on its way out must not stay in the player's hand, so the drag ends here.
        if (Inv_HeldObj == o) {
            o->obj_state &= ~INV_ST_HELD;
            Inv_HeldObj = nullptr;
        }
        RelayoutNowOrLater(f);
        f->SaveFile();
    }
    return 1;
}

// Must match what InvFolder_Layout assumes for the same slot_type. With Y_downscale 0.5 a side
// folder moves down by 20 in widescreen and by 10 otherwise.
void InvFolder_ScreenOffset(int slot_type, int& dx, int& dy)
{
    if (slot_type & (INV_SLOT_TOP | INV_SLOT_BOTTOM)) {
        dx = Layout_Offset_X;
        dy = Layout_Offset_Y;
    } else if (WIDESCREEN_MODE) {
        dx = 4;
        dy = (int)(40 * Y_downscale);
    } else {
        dx = Layout_Offset_X;
        dy = (int)(20 * Y_downscale);
    }
}

// Collects the objects that take a slot, fits them into the folder's length, then gives each a
// slide from where it is to its slot. With appear 1 the slide starts at a screen edge instead, for
// the object only_id or, when that is 0, for all.
int InvFolder_Layout(InvFolder* f, int appear, int only_id, int skip_display_test)
{
    if (!f) return 0;
    const bool row = (f->slot_type & (INV_SLOT_TOP | INV_SLOT_BOTTOM)) != 0;
    const bool column = (f->slot_type & (INV_SLOT_LEFT | INV_SLOT_RIGHT)) != 0;
    const bool automatic = (f->slot_type & INV_SLOT_AUTO) != 0;
    float x0 = (float)f->x, y0 = (float)(f->y - LAYOUT_Y_LIFT);
    if ((f->slot_type & INV_SLOT_TOP) && WIDESCREEN_MODE) y0 = y0 - Layout_Offset_Y + 10;
    // A castle folder's y is measured up from the bottom: y 100 on a 768 high screen gives 668.
    if (f->folder_type == INV_FOLDER_CASTLE) y0 = (float)(screen_dy - f->y);
    int gap_x = row ? 5 : 0, gap_y = row ? 0 : 6;
    InvObj* laid[INV_OBJS_MAX];
    int count = 0, total_w = 0, total_h = 0, w = 0, h = 0;
    for (int i = 0; i < f->objs_count; ++i) {
        InvObj* o = f->objs[i];
        if (!o || !o->IsDrawn(skip_display_test) || o->Has(INV_ST_COMPLETED)) continue;
        // A current_layer of 0 or below means no layers, and all objects are laid out together.
        if (f->current_layer > 0 && o->layer != f->current_layer) continue;
        // After the loop w and h hold the size of the last object taken, and the squeeze below
        // uses it for all of them. With a background frame all sizes are the same.
        w = o->img_dx;
        h = o->img_dy;
        if (f->background_frame) {
            w = PlatDraw_ImageWidth(f->background_frame);
            h = PlatDraw_ImageHeight(f->background_frame);
        }
        if (automatic && row) total_w += w + gap_x;
        else if (automatic && column) total_h += h + gap_y;
        laid[count++] = o;
    }
    // Nothing to place: InvFolder_LaidOutCount keeps its former value.
    if (count == 0) return 0;
    InvFolder_LaidOutCount = count;
    // Centres the tiles: three of 100 with a gap of 5 make 315, so in a slot_dx of 500 they start
    // at 92.
    int start_x = (f->slot_dx - total_w) / 2, start_y = (f->slot_dy - total_h) / 2;
    if (start_x < 0) {
        start_x = 0;
        // Too many tiles overlap instead of leaving the folder's start: four of 100 in 300 give a
        // gap of -25, so each begins 75 after the one before.
        gap_x = (f->slot_dx - count * w) / count;
    }
    if (start_y < 0) {
        start_y = 0;
        gap_y = (f->slot_dy - count * h) / count;
    }
    float sx = x0 + start_x, sy = y0 + start_y;
    for (int i = 0; i < count; ++i) {
        InvObj* o = laid[i];
        int ow = o->img_dx, oh = o->img_dy;
        if (f->background_frame) {
            ow = PlatDraw_ImageWidth(f->background_frame);
            oh = PlatDraw_ImageHeight(f->background_frame);
        }
        float slot_x = o->x_draw, slot_y = o->y_draw;
        if (automatic) {
            if (row) {
                slot_x = sx;
                // Uses y0 and not sy: total_h stays 0 for a row, so start_y would push it down by
                // half of slot_dy.
                slot_y = y0;
                sx += ow + gap_x;
            } else {
                slot_x = x0;
                slot_y = sy;
                sy += oh + gap_y;
            }
        } else {
            slot_x = 44;
            // Without INV_SLOT_AUTO the place follows from the category alone: category 3 stands
            // at 3 * 45 + 16 = 151, whatever else is in the folder.
            slot_y = (float)(o->invobj_category * 45 + 16);
        }
        if (appear == 1 && (only_id == 0 || o->id == only_id)) {
            float ex = (float)(screen_dy / 2), ey = 0;
            if (f->slot_type & INV_SLOT_TOP) { ex = slot_x; ey = (float)(-200 - oh); }
            else if (f->slot_type & INV_SLOT_BOTTOM) { ex = slot_x; ey = (float)screen_dy; }
            else if (f->slot_type & INV_SLOT_LEFT) { ex = (float)(-200 - ow); ey = slot_y; }
            else if (f->slot_type & INV_SLOT_RIGHT) { ex = (float)(screen_dx + ow); ey = slot_y; }
            // These flags are tested after the folder's own side and override it; if several are
            // set, the last one tested wins.
            if (f->slot_type & INV_SLOT_FROM_RIGHT) { ex = (float)(screen_dx + ow); ey = slot_y; }
            if (f->slot_type & INV_SLOT_FROM_LEFT) { ex = (float)-ow; ey = slot_y; }
            if (f->slot_type & INV_SLOT_FROM_TOP) { ex = slot_x; ey = (float)-oh; }
            if (f->slot_type & INV_SLOT_FROM_BOTTOM) { ex = slot_x; ey = (float)screen_dy; }
            o->x_draw = ex;
            o->y_draw = ey;
            o->speed = ENTRY_SPEED;
        }
        // Has to follow the entry position, because the slide starts here. From -260 to slot 40
        // the shift is 300, and origin plus shift is the resting place that
        // CastleInv_GetPendingObjId compares with.
        o->x_origin = (int)o->x_draw;
        o->y_origin = (int)o->y_draw;
        o->x_shift_from_target = slot_x - o->x_draw;
        o->y_shift_from_target = slot_y - o->y_draw;
        o->timer_x_shift = o->timer_y_shift = 0;
        o->Accel_X = o->Accel_Y = SLIDE_RATE;
    }
    return 0;
}

// appear is 1 for all objects, so the whole content of each shown folder comes in from the edges
// again.
void InvFolder_RelayoutActive()
{
    for (InvFolder* f : InvFolders)
        if (f && f->IsActive() && !f->Hidden()) InvFolder_Layout(f, 1, 0, 0);
}

// The layer changes only when all objects of the current one are completed. The result is the
// layer now in force, and 0 for an unknown folder or one whose layers are finished.
int InvFolder_AdvanceLayer(int folder_id)
{
    InvFolder* f = InvFolder::FindById(folder_id);
    if (!f || f->current_layer <= 0) return 0;
    int left = 0, higher = 0;
    for (int i = 0; i < f->objs_count; ++i) {
        const InvObj* o = f->objs[i];
        if (!o) continue;
        if (o->layer == f->current_layer && !o->Has(INV_ST_COMPLETED)) ++left;
        if (o->layer > f->current_layer) ++higher;
    }
    if (left > 0) return f->current_layer;
    if (higher > 0) {
        ++f->current_layer;
    } else {
        Hog_CheckCompletion();
        // Only a positive result is an object id; the negative ones mean no folder or nothing
        // payable. In that case layer 0 marks the castle folder as done, and later calls return at
        // once.
        if (CastleInv_FindAffordableObj(0) > 0) {
            if (Debug_Mode) Log_Print("castle folder " + std::to_string(folder_id) + ": a part can still be paid");
        } else {
            f->current_layer = 0;
        }
    }
    InvFolder_Layout(f, 1, 0, 0);
    return f->current_layer;
}

// With clean 1 the scene copies that the folder's objects lead to go as well. The scenes are taken
// from the definition, not from the running copy that is deleted here.
void InvFolder_Reset(int folder_id, int clean)
{
    if (!Inv_ValidFolderId(folder_id, "InvFolder_Reset")) return;
    const std::string disk = InvFolder::GetOriginalFileName(folder_id);
    std::string text;
    if (clean == 1 && (PlatFile_ReadAll(Incbin_Prefix + disk, text) || PlatFile_ReadAll(disk, text)))
        InvFolder_CleanTargetHogs(text);
    const std::string copy = InvFolder::GetTempFileName(folder_id);
    if (PlatFile_Exists(copy)) PlatFile_Delete(copy);
    // The table is read only now, because the clean round above may have deleted this very folder
    // through a scene that opens it.
    if (InvFolders[folder_id]) {
        delete InvFolders[folder_id];
        InvFolders[folder_id] = nullptr;
    }
}

// Gathers the scenes named by target_folder, then for each one that has a running copy resets the
// folder it opens, sets its state to 0 and deletes the copy. A scene without a copy is left alone,
// state included.
void InvFolder_CleanTargetHogs(const std::string& text)
{
    // each scene once: a folder whose scene opens it again must not send the clean round in circles
    std::vector<int> scenes;
    size_t pos = 0;
    for (;;) {
        const size_t s = text.find("obj_start", pos);
        if (s == std::string::npos) break;
        const size_t e = text.find("obj_end", s + 9);
        if (e == std::string::npos) break;
        pos = e + 7;
        const std::string block = text.substr(s + 9, e - s - 9);
        const size_t k = block.find("target_folder=");
        if (k == std::string::npos) continue;
        const size_t semi = block.find(';', k);
        if (semi == std::string::npos) continue;
        // 14 is the length of "target_folder=", so "target_folder=12;" yields 12.
        const int scene = Str_ToInt(block.substr(k + 14, semi - k - 14));
        if (scene == INV_NO_ID || std::find(scenes.begin(), scenes.end(), scene) != scenes.end()) continue;
        scenes.push_back(scene);
    }
    for (int scene : scenes) {
        const std::string copy = HOGObj::GetTempFileName(scene);
        std::string script;
        if (!PlatFile_ReadAll(copy, script)) continue;
        // load_inventory is looked for only in the script's header, so the same words further down
        // have no effect.
        const std::string head = script.substr(0, HOG_HEADER_CHARS);
        const size_t k = head.find("load_inventory=");
        if (k != std::string::npos) {
            const size_t semi = head.find(';', k);
            if (semi != std::string::npos) {
                const int folder = Str_ToInt(head.substr(k + 15, semi - k - 15));
                // Passing 0 for clean ends the chain here: the opened folder is reset without
                // following its own targets.
                if (Inv_ValidFolderId(folder, copy + ": load_inventory")) InvFolder_Reset(folder, 0);
            }
        }
        // The number comes straight from the folder text and has had no range check, so it needs
        // one before it indexes Hog_state.
        if (scene >= 0 && scene < HOG_SCENES) Hog_state[scene] = 0;
        PlatFile_Delete(copy);
    }
}

void Inv_ResetMenuFolders()
{
    for (int id : {100, 101, 102, 103, 105, 104})
        InvFolder_Reset(id, 1);
}

// Folder 0 is reset even when it is not loaded. The others must be loaded and have a definition,
// since a folder made at run time without one could not be read again.
void Inv_ResetAll()
{
    InvFolder_Reset(0, 1);
    for (int id = 0; id < INV_FOLDERS_MAX; ++id) {
        if (!InvFolders[id]) continue;
        const std::string disk = InvFolder::GetOriginalFileName(id);
        if (PlatFile_Exists(Incbin_Prefix + disk) || PlatFile_Exists(disk)) InvFolder_Reset(id, 1);
    }
}

// Running copies stay on disk. The loop takes the entries by reference so that it can clear them
// in the table.
void Inv_FreeAll()
{
    Inv_HeldObj = nullptr;
    for (InvFolder*& f : InvFolders) {
        delete f;
        f = nullptr;
    }
}

void InvFolder_UnhideAll(InvFolder* f)
{
    if (!f) return;
    for (int i = 0; i < f->objs_count; ++i) {
        InvObj* o = f->objs[i];
        if (!o) continue;
        o->obj_state &= ~(INV_ST_HIDDEN | INV_ST_LOCKED | INV_ST_QMARK);
        // Only 0 is changed; a number already set in the file stays.
        if (o->enabled_in_hognbr == 0) o->enabled_in_hognbr = -1;
        o->invObj_gmode |= 0x10;
    }
}

// A category occurs once per folder: if it is there already, its count goes up, it is shown again,
// and the other arguments are ignored. The function neither lays out nor saves, which is left to
// the caller.
int InvFolder_AddObj(InvFolder* f, int folder_id, int cat, int layer, const std::string& img, int frames,
                     int anim_speed, int anim_type, int img_dx, int img_dy, float scale, int use, int target_obj,
                     int target_particle, int target_folder, int result_obj, int result_use, int initial_state,
                     int bonus_points, int tolerance, int group, int price, int condition_target, int dialog_help,
                     int dialog_warning, int BDP_id, int function_obj, int action_obj, int number_of_uses,
                     int hx, int hy, int enabled_in_hognbr, int special_event, int Z_obj_priority)
{
    if (!f) {
        if (!Inv_ValidFolderId(folder_id, "InvFolder_AddObj")) return 0;
        // A folder that has to be made takes the current Game_Mode; the pointer f is a copy, so
        // the caller has to look the folder up by id.
        f = InvFolder::Create(folder_id, Game_Mode, 38, 166, 0, 538, 1);
        if (!f) return 0;
        f->slot_type |= INV_SLOT_AUTO;
    }
    for (int i = 0; i < f->objs_count; ++i) {
        InvObj* o = f->objs[i];
        if (!o || o->invobj_category != cat) continue;
        ++o->number_of_uses;
        o->obj_state &= ~(INV_ST_HIDDEN | INV_ST_COMPLETED);
        f->Inv_state &= ~INV_FOLDER_HIDDEN;
        return 1;
    }
    if (f->objs_count >= INV_OBJS_MAX) {
        Log_Print("folder " + std::to_string(f->id) + " is full; no object added");
        return 0;
    }
    int id = 0;
    // The new id is one above the highest in use: 3 and 7 give 8, and an empty folder starts at 1.
    for (int i = 0; i < f->objs_count; ++i)
        if (f->objs[i]) id = std::max(id, f->objs[i]->id);
    InvObj* o = InvObj::Create(f->idx, id + 1, cat, layer, img, frames, anim_speed, anim_type, img_dx, img_dy,
                               scale, use, target_obj, target_particle, target_folder, result_obj, result_use,
                               initial_state, bonus_points, tolerance, group, price, condition_target,
                               dialog_help, dialog_warning, BDP_id, function_obj, action_obj, number_of_uses, hx,
                               hy);
    o->enabled_in_hognbr = enabled_in_hognbr;
    o->target2_obj = 0;
    o->special_event_when_clicked = special_event;
    o->Z_obj_priority = Z_obj_priority;
    o->invObj_gmode = f->gmode;
    f->objs[f->objs_count++] = o;
    StartGlow(o, (f->gmode & (GAME_MODE_INGAME | 0x20)) ? GLOW_LEVEL_MS : GLOW_MS);
    o->number_of_uses = 1;
    f->Inv_state &= ~INV_FOLDER_HIDDEN;
    return 1;
}

namespace {
// The adders' common road: find or make the folder, show it, add, lay it out.
InvFolder* AdderFolder(int folder_id, int gmode)
{
    if (!Inv_ValidFolderId(folder_id, "inventory adder")) return nullptr;
    InvFolder* f = FindOrCreate(folder_id, gmode, 38, 166, 538);
    if (f) f->Inv_state &= ~INV_FOLDER_HIDDEN;
    return f;
}

int Add(InvFolder* f, int cat, const std::string& img, int frames, int speed, int type, int dx, int dy, int use,
        int help, int warning, int bdp)
{
    // AdderFolder may return nullptr for a refused id, and the adders pass its result on
    // unchecked, so it is caught here.
    if (!f) return 0;
    const int r = InvFolder_AddObj(f, f->id, cat, 0, img, frames, speed, type, dx, dy, 1.0f, use, INV_NO_ID, 0,
                                   INV_NO_ID, 0, 0, 0, 0, 0, 0, 0, -1, help, warning, bdp, 0, 0, 1, 0, 0, 0, 0, 0);
    InvFolder_Layout(f, 0, 0, 0);
    return r;
}

// The key tile of the item tile set: frames, speed and cell of the keys' strips.
constexpr int KEY_FRAMES = 32, KEY_SPEED = 20, KEY_CELL = 48;
} // namespace

int Inv_CreateManaObj(int folder_id, int n)
{
    InvFolder* f = AdderFolder(folder_id, GAME_MODE_INGAME);
    if (!f) return 0;
    // AdderFolder applies the mode only when it makes the folder, so the bit is added for one that
    // existed before.
    f->gmode |= GAME_MODE_INGAME;
    const int r = Add(f, INV_CAT_MANA, "pieces/smallmana_bottle.png", 24, 20, 1, 36, 48, INV_USE_MANA, 9, 9, n + 10);
    // Of the adders here only this one saves; the others change the folder in memory.
    f->SaveFile();
    return r;
}

int Inv_CreateHammerObj(int folder_id, int n)
{
    return Add(AdderFolder(folder_id, GAME_MODE_INGAME), INV_CAT_HAMMER, "pieces/bdp_hammer3.png", 32, 20, 1, 60, 60,
               INV_USE_HAMMER, 603, 603, n + 5);
}

int Inv_CreateSkipButtonObj(int folder_id)
{
    return Add(AdderFolder(folder_id, GAME_MODE_INGAME), INV_CAT_SKIP, "pieces/skip_icon.png", 1, 0, 0, 0, 0,
               INV_USE_SKIP, 0, -1, -1);
}

// Kinds 1 to 6 map to consecutive categories: kind 3 gives INV_CAT_KEY_FIRST + 2, the image
// key3.png and BDP_id 23. The result is 0 whether or not a key was added.
int Create_a_key_inventory(int folder_id, int kind)
{
    if (kind < 1 || kind > 6) return 0;
    Add(AdderFolder(folder_id, Game_Mode), INV_CAT_KEY_FIRST - 1 + kind, "pieces/key" + std::to_string(kind) + ".png",
        KEY_FRAMES, KEY_SPEED, 0, KEY_CELL, KEY_CELL, INV_USE_KEY, 0, -1, kind + 20);
    return 0;
}

int Inv_PickRandomVisibleObj(int pick)
{
    int count = 0;
    for (InvFolder* f : InvFolders) {
        if (!f || !f->IsActive() || f->Hidden() || f->folder_type == INV_FOLDER_CASTLE) continue;
        InvObj* found[INV_OBJS_MAX];
        count = 0;
        for (int i = 0; i < f->objs_count; ++i) {
            InvObj* o = f->objs[i];
            if (!o || o->Has(INV_ST_HIDDEN | INV_ST_FADE_OUT)) continue;
            const int c = o->invobj_category;
            if (c == INV_CAT_MANA || c == INV_CAT_SHOP || c == INV_CAT_HAMMER || c == INV_CAT_SKIP) continue;
            found[count++] = o;
        }
        if (pick == 1 && count > 0) {
            InvObj* o = found[PlatRand_Int(0, count - 1)];
            // Objects marked 1 or 4 in Never_saw do not glow here; init_inventory_object sets the
            // 4 for mode -2.
            if (!(o->Never_saw & (1 | 4))) StartGlow(o, GLOW_LEVEL_MS);
        }
    }
    return count;
}

int InvFolder_FindAffordableObj(int folder_id)
{
    InvFolder* f = InvFolder::FindById(folder_id);
    if (!f) return 0;
    for (int i = 0; i < f->objs_count; ++i) {
        const InvObj* o = f->objs[i];
        if (!o || o->Has(INV_ST_COMPLETED | INV_ST_HIDDEN | INV_ST_LOCKED)) continue;
        // Either currency is enough. A cost of 0 means the object has no price in it, so an object
        // with both at 0 is not found.
        if ((o->price != 0 && o->price <= Match_money) || (o->GemCost != 0 && o->GemCost <= Match_ColorResSum))
            return o->id;
    }
    return 0;
}

// Matches by id or by use, whichever object comes first in the folder. 0 stands for no match as
// well as for an object without flags.
int InvFolder_GetObjState(int folder_id, int obj_id, int use)
{
    InvFolder* f = InvFolder::FindById(folder_id);
    if (!f) return 0;
    for (int i = 0; i < f->objs_count; ++i) {
        const InvObj* o = f->objs[i];
        if (o && (o->id == obj_id || o->use == use)) return o->obj_state;
    }
    return 0;
}

namespace {
InvFolder* CastleFolder()
{
    // Keeps Current_Castle inside the order table; outside it the castle functions behave as if
    // there were no folder.
    if (Current_Castle < 0 || Current_Castle >= CASTLE_ORDER_SIZE) return nullptr;
    return InvFolder::FindById(Castle_FolderOrder[Current_Castle]);
}
} // namespace

// Returns an object id, -1 without a castle folder, -2 when the layer has nothing open, and 999
// while an object is still sliding.
int CastleInv_GetPendingObjId()
{
    InvFolder* f = CastleFolder();
    if (!f) return -1;
    for (int i = 0; i < f->objs_count; ++i) {
        const InvObj* o = f->objs[i];
        if (!o) continue;
        // The comparison is exact, so it depends on the slide ending on precisely origin plus
        // shift.
        if (o->x_draw != o->x_origin + o->x_shift_from_target || o->y_draw != o->y_origin + o->y_shift_from_target)
            return 999;
    }
    for (int i = 0; i < f->objs_count; ++i) {
        const InvObj* o = f->objs[i];
        if (o && o->layer == f->current_layer && !o->Has(INV_ST_HIDDEN | INV_ST_DISABLED | INV_ST_LOCKED))
            return o->id;
    }
    return -2;
}

// A positive result is an id. 0 means castle folders are held back, -1 no folder, -3 that the
// layer still has parts to pay for, -2 that it has none.
int CastleInv_FindAffordableObj(int mandatory_only)
{
    if (Allow_Castle_Folders >= 1 && Allow_Castle_Folders <= 800) return 0;
    InvFolder* f = CastleFolder();
    if (!f) return -1;
    int sum = 0;
    for (int i = 0; i < f->objs_count; ++i) {
        const InvObj* o = f->objs[i];
        if (!o || o->layer != f->current_layer) continue;
        // Added before the state test, so hidden and locked parts count too. One open part with
        // price 200 and too high a gem cost gives -3; once all parts are completed the sum is 0
        // and the result -2.
        if (!o->Has(INV_ST_COMPLETED)) sum += o->price;
        if (o->Has(INV_ST_HIDDEN | INV_ST_COMPLETED | INV_ST_DISABLED | INV_ST_LOCKED)) continue;
        // Unlike in the shop search, both costs have to be covered at once.
        if (o->GemCost > Match_ColorResSum || o->AmuletCost > Match_AmuletsNbr) continue;
        if (mandatory_only == 1 && o->mandatory <= 0) continue;
        return o->id;
    }
    return sum > 0 ? -3 : -2;
}

// 1 hides, -1 shows, other values change nothing. Current_Castle_Folder moves along with the flag,
// so it is 0 after hiding.
int CastleInv_SetHidden(int mode)
{
    InvFolder* f = CastleFolder();
    if (!f) return 0;
    if (mode == 1) {
        f->Inv_state |= INV_FOLDER_HIDDEN;
        Current_Castle_Folder = 0;
    } else if (mode == -1) {
        f->Inv_state &= ~INV_FOLDER_HIDDEN;
        Current_Castle_Folder = f->id;
    }
    return 0;
}

// Changes flags in memory only; a layout and a save are up to the caller.
void InvFolder_ResetStates(int folder_id)
{
    InvFolder* f = InvFolder::FindById(folder_id);
    if (!f) return;
    for (int i = 0; i < f->objs_count; ++i)
        if (f->objs[i]) f->objs[i]->obj_state &= ~(INV_ST_HIDDEN | INV_ST_COMPLETED | INV_ST_LOCKED);
}

void InvFolder_FadeAllTemporary(InvFolder* f)
{
    if (!f) return;
    for (int i = 0; i < f->objs_count; ++i) {
        InvObj* o = f->objs[i];
        if (o && !o->Has(INV_ST_HIDDEN | INV_ST_COMPLETED | INV_ST_DISABLED)) o->obj_state |= INV_ST_TEMP_OUT;
    }
}

// Both ids start at 0, so 0 afterwards means no mandatory object was found. IsActive is not asked,
// so folders of other game modes count too.
void Inv_RecheckMandatories()
{
    Shop_Item_Mandatory_id = Castle_Item_Mandatory_id = 0;
    for (InvFolder* f : InvFolders)
        if (f && !f->Hidden()) f->Check_Mandatories_ID();
}

// ---- what the scene engine asks of the folders --------------------------------------------------
int Inv_FolderExists(int folder) { return InvFolder::FindById(folder) ? 1 : 0; }

// A folder already loaded is kept as it is, and use_copy matters only when one has to be created.
// In both cases the objects come in from the edges.
int Inv_OpenSceneFolder(int folder, int use_copy)
{
    if (!Inv_ValidFolderId(folder, "scene " + std::to_string(hog_crt) + ": load_inventory")) return 0;
    InvFolder* f = InvFolder::FindById(folder);
    if (f && Dev_Reloading == 1) {
        InvFolder_Reset(folder, 1);
        // The reset deleted the folder, so the pointer is cleared and the next line makes a new
        // one.
        f = nullptr;
    }
    if (!f) f = InvFolder::Create(folder, GAME_MODE_HOG, 0, 0, 0, 0, use_copy);
    if (f) InvFolder_Layout(f, 1, 0, 0);
    return f ? 1 : 0;
}

// 1 brings the object back, 0 takes it away, -2 and 2 set and clear INV_ST_OUT_IN_SCENE. The
// result is 0 in all cases and says nothing about success.
int Inv_SetLinkState(int folder, int obj, int kind)
{
    Scenes_RecordCall("Inv_SetLinkState(" + std::to_string(folder) + "," + std::to_string(obj) + "," +
                      std::to_string(kind) + ")");
    InvFolder* f = InvFolder::FindById(folder);
    InvObj* o = f ? f->FindObjById(obj) : nullptr;
    if (!o) return 0;
    switch (kind) {
    case 1:
        // The press flags go as well, so a click from before the object left cannot act on it when
        // it returns.
        o->obj_state &= ~(INV_ST_PRESSED | INV_ST_PRESS_LATCH | INV_ST_HIDDEN | INV_ST_COMPLETED | INV_ST_TEMP_OUT |
                          INV_ST_FADE_OUT);
        o->obj_state |= INV_ST_FADE_IN;
        o->current_frame_alpha = 0;
        InvFolder_Layout(f, 0, 0, 0);
        break;
    case 0:
        // The layout leaves completed objects out, so the remaining ones close the gap.
        o->obj_state |= INV_ST_HIDDEN | INV_ST_COMPLETED;
        InvFolder_Layout(f, 0, 0, 0);
        break;
    case -2: o->obj_state |= INV_ST_OUT_IN_SCENE; break;
    case 2: o->obj_state &= ~INV_ST_OUT_IN_SCENE; break;
    default: break;
    }
    return 0;
}

int  Inv_HeldObjDragged() { return Inv_HeldObj ? 1 : 0; }
// Clears HIDDEN too, so the object is visible again once the drag has ended.
void Inv_DropHeldObj()
{
    if (Inv_HeldObj) Inv_HeldObj->obj_state &= ~(INV_ST_HELD | INV_ST_HIDDEN);
    Inv_HeldObj = nullptr;
}
int  Inv_HeldTolerance() { return Inv_HeldObj ? Inv_HeldObj->target_dist_tolerance : 0; }

void Inv_FlyBack(HOGObj* obj, int x, int y)
{
    if (!obj) return;
    InvFolder* f = InvFolder::FindById(obj->invfolder_id);
    InvObj* o = f ? f->FindObjById(obj->invobj_id) : nullptr;
    // The held object takes the place of the linked one, but only if the link was found at all.
    if (o && Inv_HeldObj) o = Inv_HeldObj;
    if (!o || o->realxdraw + o->realydraw == 0 || !o->img) return;
    // Runs from x, y over two randomly shifted points to the object's realxdraw, realydraw, so
    // repeated flights take different curves.
    Gfx_CreateOnBezier(o->img, 62, x, y, x + PlatRand_Int(-50, 20), y + PlatRand_Int(-50, 50),
                       x + PlatRand_Int(-150, 1), y + PlatRand_Int(-100, 100), o->realxdraw, o->realydraw, -30,
                       2.0f, 0, 1.0f, 0, 0.2f, 1.0f, -0.7f, 0, 0, 255, 255, 255, 1, 0, 98.0f, 0);
}

int Inv_ObjectState(int folder, int object)
{
    InvFolder* f = InvFolder::FindById(folder);
    InvObj* o = f ? f->FindObjById(object) : nullptr;
    return o ? o->obj_state : 0;
}
