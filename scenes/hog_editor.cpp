// scenes/hog_editor.cpp — the developer's scene editor (debug mode): select an object by a click or
// with Page Up and Page Down, move, scale, turn, tint, fade, hide and restack it, set its home and
// its target, save the script or a numbered copy, reload it; the info panel of the selection, the
// list of every object, the halo round the selection and the editor's banner.
#include "scenes/hog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat.h"
#include "scenes/scenes.h"

// Turns keyboard and mouse input into direct changes of the live objects in HOG_Pool, and draws
// the editor's panels over the scene. Hog_EditorKeys is the input step: a click may move the
// selection, Commands handles at most one command, and Edit then applies its keys to whatever is
// selected after that. The selection is shared as a pool index with the id beside it, and Selected
// turns the index into a pointer or null. Hog_EditorInfo, stepped through 0, 1 and 2, decides
// whether the banner adds the info panel and how much that prints. Edits stay in memory until the
// save command runs.
int Hog_EditorInfo = 0;

namespace {

constexpr float EDIT_SCALE_STEP   = 0.05f;
constexpr float EDIT_ALPHA_STEP   = 0.05f;
constexpr float EDIT_RGB_STEP     = 0.5f;
constexpr int   EDIT_COLORING_MAX = 6;
constexpr int   EDIT_ANGLE_STEP   = 5;
constexpr float EDIT_GHOST_ALPHA  = 0.25f;
// Both sides of the random range start at this size when R is held on an object whose range is
// still 0 by 0.
constexpr int   EDIT_RANDOM_START = 50;
constexpr int   EDIT_Z_TOP        = ZLIST_LEVELS - 1;   // a z of 128 would fall out of the z-list
constexpr int   PANEL_W = 350, PANEL_H = 150, LINE_H = 12, LIST_LINE_H = 13, LIST_TOP = 90;

bool Ctrl() { return PlatInput_KeyDown(VK_LCONTROL); }
bool Alt() { return PlatInput_KeyDown(VK_LMENU); }

// Looks the index up afresh on each call, so -1 or an index left from a larger pool gives null
// instead of a read out of range. A slot may hold null itself, so callers check the result even
// for a valid index.
HOGObj* Selected()
{
    if (Hog_EditorSelIdx < 0 || Hog_EditorSelIdx >= HOG_Pool_Count) return nullptr;
    return HOG_Pool[Hog_EditorSelIdx];
}

// Sets the index and the id together so that they agree. An index outside the pool is stored as it
// is, with id -1; in an empty pool Page Up stores 0 and Page Down -1.
void Select(int idx)
{
    Hog_EditorSelIdx = idx;
    HOGObj* o = Selected();
    Hog_EditorSelId = o ? o->id : -1;
}

// A hit, or every frame while left Alt is held (the arrows).
bool Step(int vk) { return Alt() ? PlatInput_KeyDown(vk) : PlatInput_KeyHit(vk) > 0; }

// The first of the commands that applies: true when one did.
bool Commands()
{
    if (PlatInput_KeyHit('S') || PlatInput_KeyHit('P')) {
        Hog_SaveFile(0, Ctrl() ? 0 : 1, 0);
        return true;
    }
    if (PlatInput_KeyHit('L')) {
        // Both values are read before Hog_Exit, so the reload gets the scene that was open and the
        // Ctrl state of this key press, whatever the exit changes.
        const int scene = hog_crt, copy = Ctrl() ? 1 : 0;
        Hog_Exit(1, 0);
        Hog_EditorReload(scene, copy);
        if (copy) PlatInput_FlushKeys();
        return true;
    }
    if (PlatInput_KeyHit(VK_PRIOR)) {
        // Wraps at the ends: with 10 objects index 9 goes on to 0, and Page Down takes 0 back to
        // 9. From -1, nothing selected, this lands on 0.
        Select(Hog_EditorSelIdx + 1 >= HOG_Pool_Count ? 0 : Hog_EditorSelIdx + 1);
        return true;
    }
    if (PlatInput_KeyHit(VK_NEXT)) {
        Select(Hog_EditorSelIdx - 1 < 0 ? HOG_Pool_Count - 1 : Hog_EditorSelIdx - 1);
        return true;
    }
    if (PlatInput_KeyHit('I')) {
        // 0 shows no panel, 1 the panel, and 2 the panel with its two colour lines.
        Hog_EditorInfo = (Hog_EditorInfo + 1) % 3;
        return true;
    }
    // Shared by the object commands below. With nothing selected they change nothing but still
    // return true.
    HOGObj* o = Selected();
    if (PlatInput_KeyHit('V')) {
        // Only Editor_alpha is switched, so the object's own alpha survives: with both at 1 the
        // key gives 0.25, and the next press 1 again.
        if (o) o->Editor_alpha = o->Editor_alpha >= o->alpha ? EDIT_GHOST_ALPHA : o->alpha;
        return true;
    }
    if (PlatInput_KeyHit('Y')) {
        if (o) o->states ^= HOG_ST_INVISIBLE;
        return true;
    }
    if (PlatInput_KeyHit('O')) {
        if (o && Ctrl()) {
            // The home is kept in whole numbers, so a fraction in x or y is lost, and the plain
            // key returns the object to the whole position.
            o->x_orig = Hog_Trunc(o->x);
            o->y_orig = Hog_Trunc(o->y);
            o->scale_orig = o->scale;
        } else if (o) {
            o->x = (float)o->x_orig;
            o->y = (float)o->y_orig;
            o->scale = o->scale_orig;
        }
        return true;
    }
    if (Hog_Jigsaw_On && PlatInput_KeyHit('K')) {
        if (o && Ctrl()) {
            o->x2 = o->x;
            o->y2 = o->y;
            o->scale2 = o->scale;
            int mx = Hog_Trunc(o->x2), my = Hog_Trunc(o->y2);
            // In handle mode 1 the object's point is the top left corner, so half the picture
            // leads to its centre; 100 by 60 adds 50 and 30. This is done in design units, before
            // the conversion to the screen.
            if (o->img_handle_mode == 1) {
                mx += o->img_dx / 2;
                my += o->img_dy / 2;
            }
            Hog_DesignToScreen(mx, my, o->upscaling);
            Gfx_CreateSpinning(img_halo1, 32, mx, my, 0.5f, 0.03f, 0, 0, -1);
        } else if (o) {
            o->x = o->x2;
            o->y = o->y2;
            o->scale = o->scale2;
        }
        return true;
    }
    return false;
}

// The turn of a field by a step, by one with left Ctrl (and the keyboard flushed then).
int Turn(int step)
{
    // With left Ctrl only the sign of the step counts: 5 becomes 1 and -5 becomes -1.
    if (!Ctrl()) return step;
    PlatInput_FlushKeys();
    return step > 0 ? 1 : -1;
}

// Needs a non-null object. Most keys are tested independently, so several edits can land in one
// frame; the arrows have one meaning at a time, as R or T held takes them away from moving.
void Edit(HOGObj* o)
{
    if (PlatInput_KeyHit('A')) o->scale += EDIT_SCALE_STEP;
    if (PlatInput_KeyHit('Z')) o->scale = std::max(0.0f, o->scale - EDIT_SCALE_STEP);
    if (PlatInput_KeyHit(VK_NUMPAD1)) o->angle += (float)Turn(EDIT_ANGLE_STEP);
    if (PlatInput_KeyHit(VK_NUMPAD2)) o->angle += (float)Turn(-EDIT_ANGLE_STEP);
    if (PlatInput_KeyHit(VK_NUMPAD4)) {
        o->part_direction += Turn(EDIT_ANGLE_STEP);
        // 358 plus 5 is 363 and becomes 3, while 360 itself stays.
        if (o->part_direction > 360) o->part_direction -= 360;
    }
    if (PlatInput_KeyHit(VK_NUMPAD5)) o->part_direction += Turn(-EDIT_ANGLE_STEP);
    // In C++ the remainder keeps the sign of the left operand, so -30 % 360 is -30; adding 360 and
    // taking the remainder again gives 330.
    if (PlatInput_KeyDown(VK_TAB)) o->angle = (float)(((Mouse_X % 360) + 360) % 360);
    // Collects the colour changes of the four keys, so Hog_AdaptColours runs once after all of
    // them and not at all in other frames.
    bool adapt = false;
    if (PlatInput_KeyHit(VK_ADD)) { o->adjust_rgb += EDIT_RGB_STEP; adapt = true; }
    if (PlatInput_KeyHit(VK_SUBTRACT)) { o->adjust_rgb = std::max(0.0f, o->adjust_rgb - EDIT_RGB_STEP); adapt = true; }
    if (PlatInput_KeyHit(VK_MULTIPLY)) { o->adjust_coloring = std::min(o->adjust_coloring + 1, EDIT_COLORING_MAX); adapt = true; }
    if (PlatInput_KeyHit(VK_DIVIDE)) { o->adjust_coloring = std::max(o->adjust_coloring - 1, 0); adapt = true; }
    if (adapt) Hog_AdaptColours();
    if (PlatInput_KeyHit(VK_INSERT)) o->alpha = std::min(1.0f, o->alpha + EDIT_ALPHA_STEP);
    if (PlatInput_KeyHit(VK_DELETE)) o->alpha = std::max(0.0f, o->alpha - EDIT_ALPHA_STEP);
    // While R stays down, a range shrunk to 0 by 0 starts again at its initial size on the next
    // frame.
    if (PlatInput_KeyDown('R')) {
        // the random placement range, not the position
        if (o->rnd_dx == 0 && o->rnd_dy == 0) o->rnd_dx = o->rnd_dy = EDIT_RANDOM_START;
        if (PlatInput_KeyHit(VK_LEFT)) o->rnd_dx = std::max(0, o->rnd_dx - 1);
        else if (PlatInput_KeyHit(VK_UP)) o->rnd_dy = std::max(0, o->rnd_dy - 1);
        else if (PlatInput_KeyHit(VK_RIGHT)) ++o->rnd_dx;
        else if (PlatInput_KeyHit(VK_DOWN)) ++o->rnd_dy;
    } else if (PlatInput_KeyDown('T')) {
        if (PlatInput_KeyHit(VK_UP)) o->scale += EDIT_SCALE_STEP;
        if (PlatInput_KeyHit(VK_DOWN)) o->scale -= EDIT_SCALE_STEP;
    } else {
        // Combines with Step: Ctrl makes the move ten units, left Alt repeats it each frame, and
        // both together move ten units a frame.
        const float d = Ctrl() ? 10.0f : 1.0f;
        if (Step(VK_UP)) o->y -= d;
        if (Step(VK_DOWN)) o->y += d;
        if (Step(VK_LEFT)) o->x -= d;
        if (Step(VK_RIGHT)) o->x += d;
    }
    // The z-list is kept by level, so the object leaves it under its old z and rejoins under the
    // new one; z must not change while the object is listed.
    if (PlatInput_KeyHit(VK_HOME) && o->z < EDIT_Z_TOP) {
        o->Remove_From_ZList();
        ++o->z;
        o->Insert_ZList_Last();
    }
    if (PlatInput_KeyHit(VK_END) && o->z > 0) {
        o->Remove_From_ZList();
        --o->z;
        o->Insert_ZList_Last();
    }
    // Comes after the arrows, so while Shift is held the mouse position replaces any move they
    // made.
    if (PlatInput_KeyDown(VK_LSHIFT) || PlatInput_KeyDown(VK_RSHIFT)) {
        o->x = (float)Mouse_X;
        o->y = (float)Mouse_Y;
        if (o->img_handle_mode != 1) {
            o->x -= o->img_dx * 0.5f;
            o->y -= o->img_dy * 0.5f;
        }
    }
}

// A click picks the hovered object in front.
void ClickSelect()
{
    if (!Mouse_L_released) return;
    int best = -1;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        const HOGObj* o = HOG_Pool[i];
        // A lower z is in front. The strict comparison lets the lower pool index win a tie: of two
        // hovered objects at z 5 in slots 3 and 8, slot 3 is taken.
        if (o && (o->states & HOG_ST_HOVERED) && (best < 0 || o->z < HOG_Pool[best]->z)) best = i;
    }
    // A click that hits no hovered object leaves the selection as it was.
    if (best >= 0) Select(best);
}

// Moves the caller's y down after each row, so optional rows can be left out without leaving a
// gap.
void Line(int x, int& y, const std::string& text)
{
    PlatDraw_Text((float)x, (float)y, text);
    y += LINE_H;
}

std::string Num(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", (double)v);
    return buf;
}

} // namespace

void Hog_EditorKeys()
{
    ClickSelect();
    // The result is not used: Edit runs in the same frame whether or not a command applied.
    Commands();
    // Selected is asked only now, because the click may have moved the selection and the reload
    // command may have replaced the objects.
    if (HOGObj* o = Selected()) Edit(o);
}

void Hog_DrawSelectionHalo(HOGObj* obj)
{
    if (!obj || !img_current_obj_halo) return;
    int x = Hog_Trunc(obj->x), y = Hog_Trunc(obj->y);
    Hog_DesignToScreen(x, y, obj->upscaling);
    // The object's scale is divided out here and multiplied back in below; the floor of 1e-6
    // avoids a division by zero at scale 0.
    const float w = obj->img_dx * HogObj_ScaleX(obj) / std::max(obj->scale, 1e-6f);
    const float h = obj->img_dy * HogObj_ScaleY(obj) / std::max(obj->scale, 1e-6f);
    if (obj->img_handle_mode == 1) {
        x += Hog_Trunc(w * obj->scale * 0.5f);
        y += Hog_Trunc(h * obj->scale * 0.5f);
    }
    // An object drawn 200 wide gets 200 / 100 * 1.4 = 2.8.
    float sx = obj->scale * w / 100 * 1.4f;
    const float sy = obj->scale * h / 100 * 1.4f;
    if (sx * obj->img_dx < 20) sx = 1;
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    PlatDraw_SetScale(sx, sy);
    PlatDraw_Image(img_current_obj_halo, (float)x, (float)y, 0);
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
}

void Hog_DrawObjectInfo(HOGObj* obj)
{
    if (!obj) return;
    int ox = Hog_Trunc(obj->x), oy = Hog_Trunc(obj->y);
    if (obj->img_handle_mode == 1) {
        ox = Hog_Trunc(obj->x + obj->img_dx * 0.5f);
        oy = Hog_Trunc(obj->y + obj->img_dy * 0.5f);
    }
    // 175 and 75 are half the panel, which centres it on the object before it is held on the
    // screen. The inner max keeps the upper bound from falling below 0, as std::clamp needs
    // ordered bounds.
    int px = std::clamp(ox - 175 + Layout_Offset_X, 0, std::max(0, screen_dx - PANEL_W));
    const int py = std::clamp(oy - 75 + Layout_Offset_Y, 0, std::max(0, screen_dy - PANEL_H));
    // With the mouse over the panel, the panel moves to the screen edge on the other side, so it
    // does not cover what is being pointed at.
    if (Mouse_X > px && Mouse_X < px + PANEL_W && Mouse_Y > py && Mouse_Y < py + PANEL_H)
        px = Mouse_X >= screen_dx * 0.5f ? 0 : screen_dx - PANEL_W;
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(32, 32, 96);
    PlatDraw_SetAlpha(0.4f);
    PlatDraw_Rect((float)px, (float)py, PANEL_W, PANEL_H);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1);
    Font_Select(9);
    const int x = px + 5;
    int y = py + 5;
    Line(x, y, obj->name);
    Line(x, y, "  id = " + std::to_string(obj->id) +
                   (obj->group_id != -1 ? " group_id = " + std::to_string(obj->group_id) : std::string()));
    Line(x, y, "coords: " + Num(obj->x) + ", " + Num(obj->y) + ", " + std::to_string(obj->z));
    if (Hog_EditorInfo == 2) {
        Line(x, y, "color: " + std::to_string(obj->r) + ", " + std::to_string(obj->g) + ", " + std::to_string(obj->b));
        Line(x, y, "color adjust: " + std::to_string(obj->adjust_coloring) + " rgb adjust: " + Num(obj->adjust_rgb));
    }
    Line(x, y, "scale(x100): " + std::to_string(Hog_Trunc(obj->scale * 100)) + " angle=" + Num(obj->angle));
    if (obj->fx_type != 0) Line(x, y, "Part Dir: " + std::to_string(obj->part_direction));
    if (Hog_Jigsaw_On && obj->x2 + obj->y2 + obj->angle2 != 0)
        Line(x, y, "X2, Y2s " + Num(obj->x2) + "," + Num(obj->y2) + " - Angle 2=" + std::to_string(obj->angle2));
    // the guides of the home area
    if (Hog_Jigsaw_On && (obj->rnd_dx != 0 || obj->rnd_dy != 0)) {
        PlatDraw_SetColor(200, 250, 50);
        PlatDraw_SetAlpha(0.4f);
        // The range is centred on the home: x_orig 400 with rnd_dx 50 spans 375 to 425.
        PlatDraw_Rect((float)(obj->x_orig - obj->rnd_dx / 2), (float)(obj->y_orig - obj->rnd_dy / 2),
                      (float)obj->rnd_dx, (float)obj->rnd_dy, false);
    }
    if (obj->Rectangle_only == 1) {
        PlatDraw_SetColor(obj->r, obj->g, obj->b);
        PlatDraw_SetAlpha(1);
        PlatDraw_Rect((float)(obj->x_orig - obj->img_dx / 2), (float)(obj->y_orig - obj->img_dy / 2),
                      (float)obj->img_dx, (float)obj->img_dy, false);
    }
    // The guides above may have changed colour and alpha, so both are set back for the last two
    // rows.
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1);
    Line(x, y, "State: " + std::to_string(obj->states));
    Line(x, y, "alpha: " + Num(obj->alpha));
}

void Hog_DrawDebugInfo()
{
    const int n = HOG_Pool_Count;
    // The list starts in the half of the screen where the mouse is not.
    int c = Mouse_X >= screen_dx * 0.5f ? 0 : Hog_Trunc(screen_dx * 0.5f);
    int w = PANEL_W, h = n * LIST_LINE_H;
    // At a screen height of 768 this holds from (768 - 90) / 13 = 52 objects on. With 130 objects
    // q is 130 / 59 = 2, so the background becomes 700 wide.
    if (n >= (screen_dy - 90) / LIST_LINE_H) {
        h = screen_dy - 95;
        const int q = screen_dy >= LIST_LINE_H ? n / (screen_dy / LIST_LINE_H) : 0;
        w = q == 0 ? PANEL_W : std::max(PANEL_W, q * PANEL_W);
    }
    // Captures by reference, so a later call draws at the c of that moment. It leaves white and
    // full alpha for the text.
    auto panel = [&] {
        PlatDraw_SetRotation(0);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetColor(2, 2, 96);
        PlatDraw_SetAlpha(0.7f);
        PlatDraw_Rect((float)c, LIST_TOP, (float)w, (float)h);
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_SetAlpha(1);
    };
    panel();
    Font_Select(9);
    int y = LIST_TOP;
    for (int i = 0; i < n; ++i) {
        const HOGObj* o = HOG_Pool[i];
        if (!o) continue;
        std::string t = (o->states & (HOG_ST_FINISHED | HOG_ST_NON_MANDATORY)) ? "F:1 * " : "F:0 / ";
        t += std::to_string(i) + "/ id = " + std::to_string(o->id) + " - ";
        if (o->Group_master != 0) t += "G:1 - " + std::to_string(o->group_id);
        if (o->group_id != 0) t += "Gid :" + std::to_string(o->group_id);
        t += " State :" + std::to_string(o->states) + " cf :" + std::to_string(o->img_current_fade_state) +
             " fd : " + std::to_string(o->fading_type);
        PlatDraw_Text((float)(c + 5), (float)y, t);
        y += LIST_LINE_H;
        // Past the bottom the list goes on one panel width to the right; the background is drawn
        // first so that the new rows lie on top of it.
        if (y > screen_dy - 5) {
            c += PANEL_W;
            panel();
            y = LIST_TOP;
        }
    }
}

void Hog_DrawEditorBanner()
{
    Font_Select(16);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1);
    Txt_DrawCentered("== EDITOR ON == " + std::to_string(hog_crt), screen_dx - 200, 12);
    Font_Select(8);
    Txt_DrawCentered("Current Object :" + std::to_string(Hog_EditorSelIdx), Screen_Center_X, 50);
    if (HOGObj* o = Selected(); o && Hog_EditorInfo != 0) Hog_DrawObjectInfo(o);
}

void Hog_DrawEditorOverlay()
{
    // The buttons are drawn whether or not the editor is on; the banner follows and so lies over
    // them.
    for (GUIBtn* b : hog_btns)
        if (b && !(b->states & BTN_ST_HIDDEN)) b->Draw();
    if (Hog_EditorOn) Hog_DrawEditorBanner();
}
