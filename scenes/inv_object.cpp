// scenes/inv_object.cpp — one inventory object: its creation with its image, whether it shows in
// the current screen, its slide to its slot, its fades, its drawing by state with the price, gem
// and amulet texts, and its tooltip from line 0 of a conversation.
#include "scenes/inv.h"
#include "scenes/inv_local.h"

#include <algorithm>
#include <cmath>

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
#include "spells/spells.h"


namespace {
// The timer value at which a slide has arrived. The timer runs at a changing rate, so this is not
// a duration in seconds.
constexpr float SLIDE_END = 3.0f;
// The rate loses 12 per second but never falls below 0.8, so a slide slows down towards its slot
// and still arrives.
constexpr float SLIDE_MIN_RATE = 0.8f, SLIDE_BRAKE = 12.0f;
// Alpha per second: from 0 to 1 a fade-in takes about 0.9 s, a temporary appearance 2 s, its
// disappearance 2.5 s and a fade-out 0.4 s.
constexpr float FADE_IN_RATE = 1.1f, TEMP_IN_RATE = 0.5f, TEMP_OUT_RATE = 0.4f, FADE_OUT_RATE = 2.5f;
constexpr int   GLOW_PERIOD_MS = 400;
constexpr int   FONT_PRICE = 28, FONT_LOCKED = 23, FONT_AMULET = 29, FONT_USES = 25;
constexpr int   TT_FONT = 6, TT_FONT_SMALL = 4;
constexpr float TT_FADE_IN = 3.0f, TT_FADE_OUT = 10.0f;
// Indices into Tut_Steps, whose positions InvObj_Draw moves to the objects on the screen.
enum { ANCHOR_OBJ_A = 5, ANCHOR_OBJ_B = 6, ANCHOR_GEMS = 51, ANCHOR_CASTLE = 31, ANCHOR_MANA = 23 };

bool InLevel() { return Game_Mode == GAME_MODE_INGAME; }
bool InScene() { return Game_Mode == GAME_MODE_HOG; }

// The grey of a dimmed object by how many objects the last layout placed.
int DimGrey(int count)
{
    // The more objects share the layout, the darker the grey: 3 or 4 give 180, 6 or more give 96.
    if (count <= 1) return 255;
    if (count <= 2) return 200;
    if (count <= 4) return 180;
    if (count <= 5) return 128;
    return 96;
}

void Anchor(int step, int x, int y)
{
    // A step outside the table is ignored, so a caller need not check its index.
    if (step < 0 || step >= TUT_STEPS) return;
    Tut_Steps[step].x = x;
    Tut_Steps[step].y = y;
}

// The current castle's scene was completed.
bool CastleCompleted()
{
    // Both the castle number and the scene number read from the table are range-checked before
    // they serve as an index.
    if (Current_Castle < 0 || Current_Castle >= CASTLE_ORDER_SIZE) return false;
    const int scene = Castle_SceneOrder[Current_Castle];
    return scene >= 0 && scene < HOG_SCENES && (Hog_state[scene] & 2) != 0;
}

// Only the font is set here; colour and alpha are whatever the caller has left in force.
void DrawText(int font, const std::string& text, float x, float y)
{
    Font_Select(font);
    Txt_DrawCentered(text, (int)x, (int)y);
}

// A castle part's price stands on the scene itself, snow as often as not: a dark outline around
// the figures keeps it readable on any ground.
constexpr int   PRICE_OUTLINE_PX = 2;
constexpr float PRICE_OUTLINE_ALPHA = 0.8f;
void DrawPrice(int font, const std::string& text, float x, float y, bool outlined, float alpha)
{
    if (outlined) {
        Font_Select(font);
        PlatDraw_SetColor(16, 24, 52);
        PlatDraw_SetAlpha(alpha * PRICE_OUTLINE_ALPHA);
        // Steps of 2 from -2 to 2 give nine positions; with the centre left out, eight dark copies
        // surround the figures.
        for (int dy = -PRICE_OUTLINE_PX; dy <= PRICE_OUTLINE_PX; dy += PRICE_OUTLINE_PX)
            for (int dx = -PRICE_OUTLINE_PX; dx <= PRICE_OUTLINE_PX; dx += PRICE_OUTLINE_PX)
                if (dx != 0 || dy != 0) Txt_DrawCentered(text, (int)x + dx, (int)y + dy);
        // White and the full alpha must be back before the figures themselves are drawn over the
        // outline.
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_SetAlpha(alpha);
    }
    DrawText(font, text, x, y);
}
} // namespace

InvObj::~InvObj()
{
    // The fallback image is shared by other objects and is not marked as owned, so it must not be
    // freed here.
    if (img_owned && img) PlatDraw_FreeImage(img);
}

InvFolder* InvObj::Folder() const
{
    // Null for an index outside the table, and callers test for it before they use the folder.
    return folder_idx >= 0 && folder_idx < INV_FOLDERS_MAX ? InvFolders[folder_idx] : nullptr;
}

// The new object is returned to the caller, who has to delete it; it is not entered in its folder
// here. Without a usable image file it still gets the shared golden picture, so creation itself
// does not report a failed load.
InvObj* InvObj::Create(int folder_idx, int id, int invobj_category, int layer, const std::string& img,
                       int frames, int anim_speed, int anim_type, int img_dx, int img_dy, float scale, int use,
                       int target_obj, int target_particle, int target_folder, int result_obj, int result_use,
                       int initial_state, int bonus_points, int target_dist_tolerance, int group, int price,
                       int condition_target, int dialog_help, int dialog_warning, int BDP_id, int function_obj,
                       int action_obj, int number_of_uses, int img_handle_x, int img_handle_y)
{
    InvObj* o = new InvObj;
    o->folder_idx = folder_idx;
    o->id = id;
    o->invobj_category = invobj_category;
    o->layer = layer;
    o->img_filename = img;
    o->frames_nbr = frames;
    o->anim_speed = anim_speed;
    o->anim_type = anim_type;
    o->img_dx = img_dx;
    o->img_dy = img_dy;
    o->scale = scale;
    o->use = use;
    o->target_obj = target_obj;
    o->target_particle = target_particle;
    o->target_folder = target_folder;
    o->result_obj = result_obj;
    o->result_use = result_use;
    o->obj_state = initial_state;
    o->bonus_points = bonus_points;
    o->target_dist_tolerance = target_dist_tolerance;
    o->group = group;
    o->price = price;
    o->condition_target = condition_target;
    o->dialog_help = dialog_help;
    o->dialog_warning = dialog_warning;
    o->BDP_id = BDP_id;
    o->function_obj = function_obj;
    o->action_obj = action_obj;
    o->number_of_uses = number_of_uses;
    o->img_handle_x = img_handle_x;
    o->img_handle_y = img_handle_y;
    // object images come from the disk only; a strip needs a cell size
    if (!img.empty() && Hog_SafeName(img)) {
        // A strip without a cell size loads nothing and ends up with the fallback image.
        if (frames > 1 && img_dx > 0 && img_dy > 0)
            o->img = Img_LoadAnim("./images/" + img, img_dx, img_dy, frames, PLAT_IMG_FILTERED, 1, 0);
        else if (frames <= 1)
            o->img = Img_Load("./images/" + img, PLAT_IMG_FILTERED, 1, 0);
    }
    // Ownership is settled before the fallback is put in, otherwise the destructor would free a
    // shared image.
    o->img_owned = o->img != nullptr;
    if (!o->img) o->img = img_golden1;
    // A single image overrides the size passed in with its real one; a strip keeps the given cell
    // size.
    if (o->img && frames <= 1) {
        o->img_dx = PlatDraw_ImageWidth(o->img);
        o->img_dy = PlatDraw_ImageHeight(o->img);
    }
    // The handle belongs to the image, so it is changed only on an owned one; on the shared
    // fallback it would shift other objects too. 0, 0 asks for the middle.
    if (o->img_owned) {
        if (img_handle_x == 0 && img_handle_y == 0) PlatDraw_MidHandle(o->img);
        else PlatDraw_SetHandle(o->img, (float)img_handle_x, (float)img_handle_y);
    }
    return o;
}

// The rules are tried in order and the first that matches decides, so their order matters. Values
// of enabled_in_hognbr above 0 name one scene, while certain negative ones are special cases.
int InvObj::Can_Invobj_Be_Displayed()
{
    const int scene = hog_crt > 0 ? hog_crt : 0;
    if ((invObj_gmode & 0x10) && enabled_in_hognbr == -1) return 1;
    // An object that appears for a moment shows on any screen until its temporary flags are
    // cleared.
    if (Has(INV_ST_TEMP_IN | INV_ST_TEMP_OUT)) return 1;
    if (enabled_in_hognbr > 0) {
        // With a current scene the numbers must be equal: an object bound to scene 7 shows while
        // hog_crt is 7 and not while it is 8. With none, only a level allowed by invObj_gmode
        // shows it.
        if (scene > 0) return enabled_in_hognbr == scene ? 1 : 0;
        if ((invObj_gmode & Game_Mode) == 0) return 0;
        return (invObj_gmode & Game_Mode & GAME_MODE_INGAME) ? 1 : 0;
    }
    if (enabled_in_hognbr == -1000 && scene > 0 && target_folder == scene) return 0;
    // -99 restricts the object to levels, and only when its own mode mask includes them.
    if (enabled_in_hognbr == -99) return (invObj_gmode & Game_Mode & GAME_MODE_INGAME) ? 1 : 0;
    // In scene mode, what is left shows only in the scene that target_folder names.
    if (InScene() && target_folder != scene) return 0;
    return 1;
}

// A nonzero argument skips the screen rules but not the hidden flag.
int InvObj::IsDrawn(int skip_display_test)
{
    if (skip_display_test == 0 && !Can_Invobj_Be_Displayed()) return 0;
    // In a scene the question mark shows even when the hidden flag is set as well; on other
    // screens the same flag keeps the object from being drawn.
    if (InScene() && Has(INV_ST_QMARK)) return 1;
    if (Has(INV_ST_HIDDEN | INV_ST_QMARK)) return 0;
    return 1;
}

// Each axis slides on its own timer and rate. The position is linear in the timer: at 1.5 of 3 the
// object is halfway between its origin and its slot.
int InvObj::Update_DrawParams()
{
    auto axis = [](float& timer, float& rate, int origin, float dist, float& pos) {
        if (timer < SLIDE_END) {
            // The position is taken before the timer moves on, so it cannot overshoot; once the
            // timer has passed the end, the other branch sets the exact slot position.
            pos = (float)origin + dist * timer / SLIDE_END;
            timer += rate * Frame_dt_s;
            // With a rate of 8 and a frame of 0.05 s the next rate is 7.4.
            rate = std::max(SLIDE_MIN_RATE, rate - SLIDE_BRAKE * Frame_dt_s);
        } else {
            pos = (float)origin + dist;
        }
    };
    axis(timer_x_shift, Accel_X, x_origin, x_shift_from_target, x_draw);
    axis(timer_y_shift, Accel_Y, y_origin, y_shift_from_target, y_draw);
    return 0;
}

// Besides drawing, this advances the fades, the animation and the glow timer, so it belongs once
// in a frame. An object that is not drawn stands still in all of them. Returns 1 when it was
// drawn.
int InvObj::InvObj_Draw()
{
    if (!IsDrawn(0)) return 0;
    InvFolder* f = Folder();
    if (!f) return 0;
    float sx = 0, sy = 0;
    Inv_SlotToScreen(f, x_draw, y_draw, sx, sy);
    // 2. castle parts wait for the story's permission
    if (invobj_category == INV_CAT_CASTLE) {
        // The lock of a castle part is set anew at each draw, so a value given to it elsewhere
        // does not last.
        if (Allow_Castle_Folders <= 0) obj_state |= INV_ST_LOCKED;
        else obj_state &= ~INV_ST_LOCKED;
    }
    // 4. fades
    float alpha = 1.0f;
    if (Has(INV_ST_FADE_IN)) {
        current_frame_alpha += FADE_IN_RATE * Frame_dt_s;
        if (current_frame_alpha > frame_alpha) {
            obj_state &= ~INV_ST_FADE_IN;
            current_frame_alpha = frame_alpha;
        }
    }
    if (Has(INV_ST_TEMP_IN)) {
        current_frame_alpha += TEMP_IN_RATE * Frame_dt_s;
        // In a level a temporary appearance ends at once and the object simply stays at its full
        // alpha.
        if (InLevel()) {
            current_frame_alpha = frame_alpha;
            obj_state &= ~INV_ST_TEMP_IN;
        } else if (current_frame_alpha > frame_alpha && !Conv_IsOnTop()) {
            // The disappearance waits until no conversation is on top. The new flag is picked up
            // by the next block in this same frame.
            obj_state = (obj_state & ~INV_ST_TEMP_IN) | INV_ST_TEMP_OUT;
            current_frame_alpha = frame_alpha;
        }
    }
    if (Has(INV_ST_TEMP_OUT)) {
        current_frame_alpha -= TEMP_OUT_RATE * Frame_dt_s;
        if (InLevel()) {
            current_frame_alpha = frame_alpha;
            obj_state &= ~INV_ST_TEMP_OUT;
        } else if (current_frame_alpha <= 0) {
            obj_state &= ~INV_ST_TEMP_OUT;
            current_frame_alpha = 0;
            // With the flag gone the object is subject to the screen rules again, so the folder is
            // laid out anew.
            InvFolder_Layout(f, 0, 0, 0);
        }
    }
    if (Has(INV_ST_FADE_OUT)) {
        current_frame_alpha -= FADE_OUT_RATE * Frame_dt_s;
        if (current_frame_alpha <= 0) {
            obj_state = (obj_state & ~INV_ST_FADE_OUT) | INV_ST_HIDDEN;
            // An object with no use of its own also counts as completed once it has faded out.
            if (use == 0) obj_state |= INV_ST_COMPLETED;
            current_frame_alpha = 0;
            InvFolder_Layout(f, 0, 0, 0);
        }
    }
    // A waiting temporary object lets its alpha climb past 1, so the value used for drawing is
    // limited here.
    alpha = std::clamp(current_frame_alpha, 0.0f, 1.0f);
    // 3. tutorial anchors, once the object has arrived and shows fully
    if (SlideDone() && current_frame_alpha >= frame_alpha) {
        // Each object that has arrived writes the same two anchors, so the last one drawn holds
        // them.
        Anchor(ANCHOR_OBJ_A, (int)sx, (int)sy);
        Anchor(ANCHOR_OBJ_B, (int)sx, (int)sy);
        if (GemCost < Match_ColorResSum) Anchor(ANCHOR_GEMS, (int)sx, (int)sy);
        // A castle part takes its anchor only when both gems and amulets cover its cost; an exact
        // match is enough.
        if (invobj_category == INV_CAT_CASTLE && GemCost <= Match_ColorResSum && AmuletCost <= Match_AmuletsNbr)
            Anchor(ANCHOR_CASTLE, (int)sx, (int)sy);
        if (invobj_category == INV_CAT_MANA) Anchor(ANCHOR_MANA, (int)sx, (int)sy);
    }
    const bool locked = Has(INV_ST_LOCKED);
    // 5. slot frame
    PlatDraw_ResetState();
    if (f->background_frame) {
        if (locked) PlatDraw_SetColor(255, 245, 245);
        PlatDraw_SetAlpha(alpha);
        PlatDraw_Image(f->background_frame, sx, sy, 0);
        PlatDraw_ResetState();
    }
    Inv_HintNote(f, this, sx, sy);
    // The frame is read before the animation advances, so the ghost, the object at the pointer and
    // the highlight all show the same image. Single images stay at frame 0.
    const int frame = frames_nbr > 1 ? std::max(0, (int)current_frame) : 0;
    if (frames_nbr > 1 && anim_speed > 0) current_frame = Anim_Advance(current_frame, frames_nbr, anim_speed, 1);
    if (Has(INV_ST_HELD)) {
        // 7. a ghost at the slot, the object at the pointer
        PlatDraw_SetAlpha(0.5f * alpha);
        PlatDraw_SetScale(scale, scale);
        PlatDraw_Image(img, sx, sy, frame);
        // The object at the pointer pulses: a Pulse_Cos of 1 gives a scale of 0.9, and -1 gives
        // 1.1.
        float s = 1.0f - 0.1f * Pulse_Cos, a = alpha;
        // An aimed object does not pulse. It grows to full size and turns green while the nearest
        // particle is within the same distance limit that Aim_Click_On_Particle uses.
        if (function_obj & INV_FN_AIM) {
            s = 0.9f;
            a = 0.9f;
            if (Gfx_Nearest && Gfx_NearestDist <= target_dist_tolerance) {
                s = 1.0f;
                PlatDraw_SetColor(100, 255, 150);
            }
        }
        PlatDraw_SetAlpha(a);
        PlatDraw_SetScale(s, s);
        PlatDraw_Image(img, (float)Mouse_X, (float)Mouse_Y, frame);
        PlatDraw_ResetState();
        if (use == INV_USE_COMBINE && img_void_invobj) {
            // Half of each width plus a gap of 4 puts the extra image beside the object: 80 at
            // scale 1 and 40 give 40 + 20 + 4 = 64.
            const float off = img_dx * 0.5f * scale + PlatDraw_ImageWidth(img_void_invobj) * 0.5f + 4;
            PlatDraw_Image(img_void_invobj, Mouse_X + off, (float)Mouse_Y, 0);
        }
    } else {
        // 8. by state
        PlatDraw_SetScale(scale, scale);
        // The first matching state decides the look, so a locked object looks locked even when it
        // is also disabled or dimmed.
        if (locked) {
            PlatDraw_SetAlpha(alpha * 0.35f);
            PlatDraw_SetColor(255, 200, 190);
            PlatDraw_Image(img, sx, sy, frame);
        } else if (Has(INV_ST_DISABLED)) {
            PlatDraw_SetAlpha(alpha * 0.25f);
            PlatDraw_Image(img, sx, sy, frame);
        } else if (Has(INV_ST_DIMMED)) {
            const int g = DimGrey(InvFolder_LaidOutCount);
            PlatDraw_SetAlpha(alpha * 0.9f);
            PlatDraw_SetColor(g, g, g);
            PlatDraw_Image(img, sx, sy, frame);
        } else if (Has(INV_ST_QMARK)) {
            PlatDraw_SetAlpha(alpha);
            // The question mark is drawn at its own size, whatever the scale of the object it
            // stands for.
            PlatDraw_SetScale(1, 1);
            PlatDraw_Image(img_q_mark, sx, sy, 0);
        } else {
            if (Has(INV_ST_OUT_IN_SCENE)) {
                PlatDraw_SetColor(255, 150, 48);
                PlatDraw_SetAlpha(alpha * 0.85f);
            } else {
                PlatDraw_SetAlpha(alpha);
            }
            PlatDraw_Image(img, sx, sy, frame);
            // The highlight waits for the full alpha and for the end of all fades; its own alpha
            // is fixed and would otherwise outshine a half-faded object.
            if (Has(INV_ST_HOVERED) && current_frame_alpha >= frame_alpha &&
                !Has(INV_ST_FADE_IN | INV_ST_FADE_OUT | INV_ST_TEMP_IN | INV_ST_TEMP_OUT)) {
                PlatDraw_ResetState();
                PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
                PlatDraw_SetAlpha(0.75f);
                if (f->background_frame) PlatDraw_Image(f->background_frame, sx, sy, 0);
                // The scale is set only now because the slot frame before it is drawn at its
                // natural size.
                PlatDraw_SetScale(scale, scale);
                PlatDraw_Image(img, sx, sy, frame);
            }
        }
        PlatDraw_ResetState();
    }
    // 9. foreground frame
    if (f->foreground_frame) {
        PlatDraw_SetAlpha(alpha);
        PlatDraw_Image(f->foreground_frame, sx, sy, 0);
        PlatDraw_ResetState();
    }
    // 10. texts
    const float tx = sx + text_offset_X, ty = sy + text_offset_Y;
    PlatDraw_SetAlpha(alpha);
    // A lock replaces all prices, so neither cost nor missing funds are shown for a locked object.
    if (locked) {
        DrawText(FONT_LOCKED, INVOBJ_LOCKED, tx, ty);
        if (img_denied_lock) PlatDraw_Image(img_denied_lock, tx, ty, 0);
    } else {
        if (price != 0) {
            DrawText(FONT_PRICE, std::to_string(price), tx, ty);
            if (Mandatory_price > 0 && mandatory <= 0 && img_denied_lock)
                PlatDraw_Image(img_denied_lock, tx + 8, ty - 8, 0);
            // A completed object no longer gets the mark for too little money.
            if (price > Match_money && !Has(INV_ST_COMPLETED) && img_denied_gold)
                PlatDraw_Image(img_denied_gold, tx, ty, 0);
        }
        const bool outlined = invobj_category == INV_CAT_CASTLE;
        if (GemCost != 0) {
            DrawPrice(FONT_PRICE, std::to_string(GemCost), tx, ty, outlined, alpha);
            if (GemCost > Match_ColorResSum && img_denied_gold) PlatDraw_Image(img_denied_gold, tx + 32, ty, 0);
        }
        // A castle part shows its amulet figure even at 0; other objects only when they cost some.
        // It stands 40 below the gem figure, so the two do not overlap.
        if (AmuletCost != 0 || invobj_category == INV_CAT_CASTLE) {
            DrawPrice(FONT_AMULET, std::to_string(AmuletCost), tx, ty + 40, outlined, alpha);
            if (AmuletCost > Match_AmuletsNbr && img_denied_gold) PlatDraw_Image(img_denied_gold, tx + 32, ty + 40, 0);
        }
    }
    PlatDraw_ResetState();
    // 11. the glow of a new object
    if (New_Object > 0 && !Has(INV_ST_DISABLED | INV_ST_LOCKED) && use > 0) {
        // New_Object counts down in milliseconds, and the glow lasts while it is positive. A
        // locked or disabled object does not use up this time.
        New_Object -= (int)Frame_ms;
        // While this bit is set, the countdown starts over from part_data1 instead of ending.
        if (New_Object <= 0 && (Never_saw & 4)) New_Object = part_data1;
        Timer_Gfx -= (int)Frame_ms;
        // The timer keeps falling during the slide, so the first ring can appear as soon as the
        // object has arrived.
        if (Timer_Gfx <= 0 && SlideDone()) {
            Timer_Gfx = GLOW_PERIOD_MS;
            // The radius follows the size shown: an 80 by 80 image at scale 1 gives 160 * 0.0059 +
            // 0.1 = 1.044. A slot frame, when there is one, sets it instead: 100 by 100 gives 1.3.
            float r = (img_dx + img_dy) * 0.0059f * scale + 0.1f;
            if (f->background_frame)
                r = (PlatDraw_ImageWidth(f->background_frame) + PlatDraw_ImageHeight(f->background_frame)) * 0.006f + 0.1f;
            const bool level_done = InLevel() && LevelWinPhase >= 1;
            if (level_done) Gfx_EmitCircle(1, (int)sx, (int)sy, -30, r, 255, 255, 255, img_invobj_hint_fx2, 100, 200);
            else Gfx_EmitCircle(4, (int)sx, (int)sy, -30, r, 255, 255, 255, img_invobj_hint_fx, 100, 200);
        }
    }
    // 12. uses left
    if (number_of_uses > 1 && !Has(INV_ST_QMARK)) {
        if (img_nbr_of_uses_frame) PlatDraw_Image(img_nbr_of_uses_frame, sx - 32, sy, 0);
        DrawText(FONT_USES, std::to_string(number_of_uses), sx - 24, sy + 8);
    }
    // 13. the special-event badge while the castle is still to finish
    if (special_event_when_clicked >= 3000 && special_event_when_clicked <= 6000 && img_void_invobj2 &&
        !CastleCompleted())
        PlatDraw_Image(img_void_invobj2, sx - 64, sy - 28, 0);
    // 14. the gear cursor over a target
    if (Gear_Cursor_Enabled && img_void_hog) PlatDraw_Image(img_void_hog, (float)Mouse_X, (float)Mouse_Y, (int)Anim_Phase20);
    // 15. the gold bonus of a shop item
    if (invobj_category == INV_CAT_SHOP && bonus_points > 1 && !locked && img_bonus_gold)
        PlatDraw_Image(img_bonus_gold, sx, sy, 0);
    PlatDraw_ResetState();
    // The last drawn position is kept for other methods: Release_invobj_holded flies the object
    // back to it, and BdpDraw puts its number there.
    realxdraw = (int)sx;
    realydraw = (int)sy;
    return 1;
}

// The number goes over the finished object after the draw state was reset, so it does not take
// part in the object's fades.
int InvObj::BdpDraw()
{
    if (!InvObj_Draw()) return 0;
    if (bonus_points > 1) DrawText(FONT_PRICE, std::to_string(bonus_points), (float)realxdraw, (float)realydraw);
    return 1;
}

int InvObj::Invobj_Tooltip_draw()
{
    if (Tooltip_id == 0) return 0;
    const bool rest = Mouse_Idle_Count >= 1;
    // The tooltip needs a resting pointer over the object and no conversation on top. It comes in
    // within about 0.33 s and goes within 0.1 s; while it goes it is still drawn.
    if (Has(INV_ST_HOVERED) && !Conv_IsOnTop() && rest) Tooltip_alpha = std::min(1.0f, Tooltip_alpha + TT_FADE_IN * Frame_dt_s);
    else Tooltip_alpha = std::max(0.0f, Tooltip_alpha - TT_FADE_OUT * Frame_dt_s);
    if (Tooltip_alpha <= 0) return 0;
    std::string text;
    if (!Conv_TooltipText(Tooltip_id, text) || text.empty()) return 0;
    int font = TT_FONT, w = 300, h = 300;
    // The first matching mode flag decides. Without one the text gets the larger font in a box of
    // 300 by 300.
    if (Tooltip_mode & INV_TT_SMALL_300x150) { font = TT_FONT_SMALL; h = 150; }
    else if (Tooltip_mode & INV_TT_SMALL_300x300) { font = TT_FONT_SMALL; }
    else if (Tooltip_mode & INV_TT_SMALL_150) { font = TT_FONT_SMALL; w = 150; }
    // The fitted font can differ from the one asked for, so it must be selected before the text is
    // measured.
    font = Font_FitWrapped(text, font, w, h);
    Font_Select(font);
    int x = Tooltip_OffsetX, y = Tooltip_OffsetY;
    // In absolute mode the offsets are the screen position itself; otherwise they are counted from
    // the pointer.
    if (!(Tooltip_mode & INV_TT_ABSOLUTE)) {
        x += Mouse_X;
        y += Mouse_Y;
    }
    // This first pass gives the height and leaves the width in TxtWrap_MaxWidth, both needed for
    // the box. The box has to be drawn before the second pass puts the text over it.
    const int th = Txt_DrawWrapped(text, x, y, w, 1, 0);
    const int tw = TxtWrap_MaxWidth;
    PlatDraw_ResetState();
    // Only the shade follows the fade, at a fifth of its value: a Tooltip_alpha of 0.5 gives 0.1.
    // The text is drawn at full strength.
    Gfx_DrawShadowBox(x + tw / 2 - tw / 2, y, tw, th, 0.2f * Tooltip_alpha);
    PlatDraw_SetColor(255, 235, 200);
    PlatDraw_SetAlpha(1.0f);
    Txt_DrawWrapped(text, x, y, w, 0, 0);
    PlatDraw_ResetState();
    return 1;
}
