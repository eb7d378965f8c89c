// fx/gfx_text_fx.cpp — the words that pop up over the board and the scenes ("Completed Room!",
// "LEVEL COMPLETED!", free texts) as stacks of copies, the sparks over the lost-level words and the
// life icon, the spawn functions those and the collected items' scans use, and the debug ring.
#include "fx/fx.h"

#include "fx/fx_local.h"

#include <cmath>

#include "board/board_specials.h"
#include "core/core.h"
#include "core/gfx.h"

// Builds pop-up words as stacks of text objects, starts scans over images and supplies the
// functions those scans call. The spawn functions take no position argument: they read
// MapFx_SpawnX and MapFx_SpawnY, and several also use MapFx_SpawnLevel, so these must be set
// before each call. The two hooks let other code say where the life icon and the time panel stand;
// while one is null, its user works from default coordinates. Separately, a ring of named values
// records entries for debugging.
Fx_PlaceHook Fx_LifePlace = nullptr;
Fx_PlaceHook Fx_TimePanelPlace = nullptr;

namespace {

// What every copy of a pop-up starts with; the text's size is measured in the pop-up font.
void PopupCopy(Gfx_Obj* fx, int type, float x, float y, int z, const std::string& text)
{
    // Pop-ups have no image; the words and their measured size take its place. They start
    // invisible, so the alpha stored later in rotate_accel is what the copy fades in to.
    Fx_Start(fx, type, x, y);
    fx->z_order = z;
    fx->image = nullptr;
    fx->alpha = 0;
    fx->step_x = fx->step_y = 0;
    fx->state = 1;
    // The font must be chosen before measuring, because width and height are those of the selected
    // font. It remains selected after the call.
    Font_Select(35);
    fx->data3 = PlatDraw_TextWidth(text);
    fx->data4 = PlatDraw_TextHeight();
}

// r(0) = 1, r(i + 1) = max(max(r(i) - 0.1, 0.1) - 0.3, 0.5): the alpha each copy fades in to.
float NextTargetAlpha(float r) { return std::max(std::max(r - 0.1f, 0.1f) - 0.3f, 0.5f); }

struct Tint { int r, g, b; };

// The tint of the words: gold, orange or rose, drawn the pop-up's way.
Tint WarmTint()
{
    Tint t{Fx_Rand(1, 50) + 200, 0, 0};
    if (t.r > 220) {
        t.g = Fx_Rand(1, 100) + 100;
    } else {
        t.g = Fx_Rand(1, 100) + 150;
        t.b = Fx_Rand(1, 50);
    }
    if (t.g < 100) t.b = Fx_Rand(1, 200) + 50;
    return t;
}

// Darkens a tint by one step with a floor for each channel. The floors also lift a channel that
// starts below them: green 120 lowered by 2 becomes 150, not 118.
void Lower(Tint& t, int dr, int dg, int db)
{
    t.r = std::max(t.r - dr, 50);
    t.g = std::max(t.g - dg, 150);
    t.b = std::max(t.b - db, 105);
}

void SetTint(Gfx_Obj* fx, const Tint& t) { Fx_SetTintRGB(fx, (float)t.r, (float)t.g, (float)t.b); }

// Reads the point the running image scan has just chosen, so it is only meaningful inside a spawn
// function.
void SpawnPoint(float& x, float& y)
{
    x = (float)MapFx_SpawnX;
    y = (float)MapFx_SpawnY;
}

} // namespace

// ---- text pop-ups ----------------------------------------------------------------------------------
// copies + 1 copies of the words, each later than the one before. A copy without a slot is skipped:
// the copy number still counts it, the values that change from copy to copy do not.

void Gfx_TextPopup(float x, float y, int copies, float fadeout, float scale)
{
    Fx_RecordEffect("Gfx_TextPopup", (int)x, (int)y, (float)copies, scale);
    Tint t{255, 255, 255};
    float r = 1;
    int made = 0;
    // A negative number of copies counts as 0, so at least one copy is tried.
    for (int i = 0; i <= std::max(copies, 0); ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) continue;
        PopupCopy(fx, GFX_TEXT_POPUP, (float)(int)x, (float)(int)y, -5, COMPLETED_ROOM_FX_TITLE);
        fx->zoom_x = 1.5f;
        fx->zoom_y = 1.7f;
        // Each copy is a thousandth larger than the last, and starts 250 later.
        fx->scale = scale + 0.001f * (float)made;
        fx->move_accel = 0;
        fx->Fadeout = fadeout;
        fx->delay_start = 250 * made;
        // Only the very first try is marked with 1. If that one found no slot, no copy carries the
        // mark.
        fx->data1 = i == 0 ? 1 : 0;
        fx->rotate_accel = r;
        SetTint(fx, t);
        fx->Remove_when_scroll = 1;
        // The alphas run 1, 0.7, 0.5 and then stay at 0.5. Tint and alpha are changed after being
        // stored, so the first copy gets the full values: red goes 255, 225, 195.
        r = std::max(r - 0.3f, 0.5f);
        Lower(t, 30, 2, 10);
        ++made;
    }
}

// The level words: a stack that starts at one point and carries a target to move to. The first
// copy is black, the one before the last is white, and the others get a random warm or mixed tint.
void Gfx_TextPopup2(float x, float y, int target_x, int target_y, int copies, float fadeout, float scale, int delay)
{
    Fx_RecordEffect("Gfx_TextPopup2", (int)x, (int)y, (float)copies, scale);
    Tint t{0, 0, 0};
    float r = 1;
    int made = 0;
    for (int i = 0; i <= std::max(copies, 0); ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) continue;
        PopupCopy(fx, GFX_TEXT_POPUP2, x, y, -1, COMPLETED_LEVEL_FX_TITLE);
        // The starting x is kept in whole pixels, and the speed fields hold the target point, not
        // a speed.
        fx->data2 = (int)x;
        fx->spd_x = (float)target_x;
        fx->spd_y = (float)target_y;
        fx->zoom_x = 0.8f;
        fx->zoom_y = 1.2f;
        fx->scale = fx->scale_max = scale;
        fx->width_part = scale * 0.65f + 0.2f;
        fx->move_accel = 0.05f + 0.02f * (float)made;
        fx->Fadeout = fadeout;
        // The first copy waits just delay, the second 20 more, and each later one another 80: with
        // delay 100 the starts are 100, 120, 200 and 280.
        fx->delay_start = made == 0 ? delay : delay + 20 + 80 * (made - 1);
        if (i == 0) {
            // data1 tells the kinds of copy apart: 1 for the first, 3 for the white one, 2 for the
            // rest. With copies at 5 there are six tries, and the white one is the fifth.
            fx->data1 = 1;
            t = {0, 0, 0};
        } else if (i == copies - 1) {
            fx->data1 = 3;
            t = {255, 255, 255};
        } else {
            fx->data1 = 2;
            t.r = Fx_Rand(1, 50) + 200;
            if (t.r > 220) {
                t.g = Fx_Rand(1, 100);
            } else {
                t.g = Fx_Rand(1, 100) + 150;
                t.b = Fx_Rand(1, 50);
            }
            if (t.g < 100) t.b = Fx_Rand(1, 250);
        }
        SetTint(fx, t);
        fx->rotate_accel = r;
        fx->Remove_when_scroll = 0;
        // The stored alphas run 1, 0.6, 0.5 and then stay at 0.5.
        r = NextTargetAlpha(r);
        ++made;
    }
}

// Shows whatever Gfx_PopupText holds at the time of the call, so the text must be set first. The
// first copy and the one before the last use the random warm tint; the others are a fixed gold.
void Gfx_TextPopup3(float x, float y, int target_x, int target_y, int copies, int /*ignored*/, float fadeout,
                    float scale, float zoom_y, float scale_max)
{
    Tint warm = WarmTint();
    float r = 1;
    int made = 0;
    for (int i = 0; i <= std::max(copies, 0); ++i) {
        Gfx_Obj* fx = Gfx_Alloc(1);
        if (!fx) continue;
        PopupCopy(fx, GFX_TEXT_POPUP3, x, y, -1, Gfx_PopupText);
        fx->data2 = (int)x;
        fx->spd_x = (float)target_x;
        fx->spd_y = (float)target_y;
        fx->zoom_x = 1.3f;
        fx->zoom_y = zoom_y;
        fx->scale = scale;
        fx->scale_max = scale_max;
        fx->move_accel = 0.05f + 0.02f * (float)made;
        fx->Fadeout = fadeout;
        fx->Fadein = 2;
        fx->delay_start = 20 * made;
        fx->data1 = i == 0 ? 1 : i == copies - 1 ? 2 : 0;
        SetTint(fx, i == 0 || i == copies - 1 ? warm : Tint{250, 200, 50});
        fx->rotate_accel = r;
        fx->Remove_when_scroll = 1;
        r = NextTargetAlpha(r);
        // The warm tint darkens with every copy made, also while the gold ones are being made.
        // With copies at 5, a red of 230 has dropped to 110 when the fifth copy uses it.
        Lower(warm, 30, 2, 10);
        ++made;
    }
}

// The scene version of Gfx_TextPopup3: same object type and same text, but the caller gives the
// tint, the fade-in, the first zoom and the delay between copies.
void Gfx_TextPopupHog(float x, float y, int target_x, int target_y, int copies, float fadeout, float fadein,
                      float scale, float zoom_y, float scale_max, int red, int green, int blue, int delay_step,
                      float zoom_x)
{
    Tint t{red, green, blue};
    float r = 1;
    int made = 0;
    for (int i = 0; i <= std::max(copies, 0); ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) continue;
        PopupCopy(fx, GFX_TEXT_POPUP3, x, y, -5, Gfx_PopupText);
        fx->data2 = (int)x;
        fx->spd_x = (float)target_x;
        fx->spd_y = (float)target_y;
        fx->zoom_x = zoom_x;
        fx->zoom_y = zoom_y;
        fx->scale = scale;
        fx->scale_max = scale_max;
        fx->move_accel = 0.05f + 0.01f * (float)made;
        fx->Fadeout = fadeout;
        fx->Fadein = fadein;
        // A single copy waits delay_step itself. In a stack the first copy starts at once and the
        // others follow at 0, 1, 2 times the step.
        fx->delay_start = copies < 1 ? delay_step : delay_step * made;
        // A lone copy gets 0, so it counts as neither the first nor the closing one of a stack.
        fx->data1 = i == 0 && copies >= 1 ? 1 : i == copies - 1 && copies > 1 ? 2 : 0;
        SetTint(fx, t);
        fx->rotate_accel = r;
        fx->Remove_when_scroll = 1;
        r = NextTargetAlpha(r);
        Lower(t, 10, 10, 10);
        ++made;
    }
}

// ---- map effects over the lost words and the life icon -------------------------------------------------

void Gfx_MapSparkFrame()
{
    // The second word starts at three quarters of the screen width: 768 on a screen 1024 wide.
    const int xs[2] = {50, (int)((float)screen_dx - 0.25f * (float)screen_dx)};
    for (int i = 0; i < 2; ++i)
        MapEffect_Create(img_fx_txt_lose_set[i], 245, 254, 255, Gfx_MapSparkFrameSpawn, Gfx_MapSparkFrameSpawn,
                         Gfx_MapSparkFrameSpawn, MapEffect_NoCallback, 1, xs[i], 50, 0, 0, 4.0f, 0, 4, 40, 1, 0, 0, 0,
                         -1);
}

// Green puffs over the life icon for a life won, red ones for a life lost.
void Gfx_MapLife(int sign)
{
    Fx_RecordEffect("Gfx_MapLife", 0, 0, (float)sign);
    // The screen centre is the fallback when no hook is set. The hook also fills in a width, which
    // is not needed here.
    int x = Screen_Center_X, y = Screen_Center_Y, w = 0;
    if (Fx_LifePlace) Fx_LifePlace(&x, &y, &w);
    const MapEffect_Fn puff = sign > 0 ? Gfx_MapLifePuffGreen : Gfx_MapLifePuffRed;
    MapEffect_Create(img_map_life, 175, 200, 255, puff, puff, puff, MapEffect_NoCallback, 1, x, y, 0, 0, 2.0f, 0, 2, 32,
                     1, 0, 0, 0, -1);
}

// ---- spawn functions ------------------------------------------------------------------------------------

void Gfx_MapSparkFrameSpawn()
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    float x = 0, y = 0;
    SpawnPoint(x, y);
    // Alpha follows the scan's level at 15 percent, so one spark is faint and the glow comes from
    // many lying over each other.
    Fx_Begin(fx, GFX_DRIFT_SPRITE, x, y, img_spark_frame, -5, MapFx_SpawnLevel * 0.15f, 1);
    fx->img_count = 32;
    fx->img_id = Fx_Rnd(0, 31);
    fx->rotate_speed = 2;
    fx->rotate_accel = 10;
    fx->spd_x = Fx_Rnd(-0.05f, 0.05f);
    fx->spd_y = Fx_Rnd(-0.075f, 0.075f);
    fx->delay_start = 0;
    fx->anim_timer = 10;
    fx->Fadeout = 0.003f;
    fx->state = 9;
    fx->move_accel = 5;
    Fx_SetTintRGB(fx, (float)(Fx_Rand(1, 50) + 155), (float)(Fx_Rand(1, 50) + 100), 50);
}

namespace {

// The flight step toward the collected item's target point, off by (ox, oy), at rate k.
void TowardTarget(float x, float y, float ox, float oy, float k, float* sx, float* sy)
{
    *sx = (x - (float)BDP_FlyTargetX + ox) * k;
    *sy = (y - (float)BDP_FlyTargetY + oy) * k;
}

// A leaf or a star drifting about the item's place.
Gfx_Obj* DriftAbout(int type, PlatImage* image, float k, float oy)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return nullptr;
    float x = 0, y = 0, sx = 0, sy = 0;
    SpawnPoint(x, y);
    // The steps are place minus target, plus the offset, so their sign is opposite to the way to
    // the target. A point 300 to the right of it, with the offset of 50 and k 0.007, gets 2.45.
    TowardTarget(x, y, 50, oy, k, &sx, &sy);
    Fx_Begin(fx, type, x, y, image, -5, 1, 1);
    fx->img_count = 32;
    fx->img_id = Fx_Rnd(0, 31);
    fx->rotate_speed = 1;
    fx->rotate_accel = 50;
    fx->step_x = sx;
    fx->step_y = sy;
    // The drift is random but no larger than the step on the same axis, so items far from the
    // target spread more widely. fabs keeps the limits in order when the step is negative.
    fx->spd_x = Fx_Rnd(-std::fabs(sx), std::fabs(sx));
    fx->spd_y = Fx_Rnd(-std::fabs(sy), std::fabs(sy));
    fx->delay_start = 0;
    fx->state = 4;
    fx->move_accel = 2;
    return fx;
}

// A puff that homes in on a point, through the puff rule.
Gfx_Obj* HomingPuff(float spd_x, float spd_y, int state, float Fadeout, int period, float zoom)
{
    // The caller works out spd_x and spd_y; state, fade and period pass through unchanged. The
    // tint is not set here, so each caller must set it on the puff it gets back.
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return nullptr;
    float x = 0, y = 0;
    SpawnPoint(x, y);
    Fx_Begin(fx, GFX_PUFF, x, y, img_puffball, -1, 1, zoom);
    fx->img_count = 32;
    fx->img_id = (float)Fx_Rand(1, 31);
    fx->spd_x = spd_x;
    fx->spd_y = spd_y;
    fx->move_speed = 5;
    fx->move_accel = 0;
    fx->rotate_angle = 90;
    fx->state = state;
    fx->Fadeout = Fadeout;
    fx->anim_period = period;
    fx->anim_timer = 0;
    fx->delay_start = 0;
    return fx;
}

} // namespace

// Puffs for a collected item. Unlike DriftAbout, which draws its drift at random, this one sets
// the drift to the exact opposite of the step.
void Gfx_MapPuffSpawn()
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    float x = 0, y = 0, sx = 0, sy = 0;
    SpawnPoint(x, y);
    TowardTarget(x, y, 50, -200, 0.007f, &sx, &sy);
    Fx_Begin(fx, GFX_DRIFT_SPRITE, x, y, img_puffball, -5, MapFx_SpawnLevel, Fx_Rnd(0.8f, 1.2f));
    fx->img_count = 32;
    fx->img_id = Fx_Rnd(0, 31);
    fx->rotate_speed = 10;
    fx->rotate_accel = 50;
    fx->step_x = sx;
    fx->step_y = sy;
    fx->spd_x = -sx;
    fx->spd_y = -sy;
    fx->delay_start = 0;
    fx->anim_timer = 15;
    fx->Fadeout = 0.0075f;
    fx->state = 5;
    fx->move_accel = 2;
    Fx_SetTintRGB(fx, (float)(Fx_Rand(1, 150) + 155), (float)(Fx_Rand(1, 50) + 50), (float)(Fx_Rand(1, 200) + 50));
}

void Gfx_MapLeafSpawn()
{
    Gfx_Obj* fx = DriftAbout(GFX_LEAF, img_leafeffect1, 0.007f, -150);
    if (!fx) return;
    fx->zoom_x = fx->zoom_y = Fx_Rnd(0.6f, 1);
    // Replaces the full alpha set by DriftAbout, so the leaf follows the scan's level.
    fx->alpha = MapFx_SpawnLevel * 0.6f;
    fx->anim_timer = 30;
    fx->Fadeout = 0.002f;
    Fx_SetTintRGB(fx, 242, 255, 255);
}

// Takes its tint from Gfx_Red, Gfx_Green and Gfx_Blue, which must hold the wanted colour while the
// scan is running.
void Gfx_MapStarSpawn()
{
    Gfx_Obj* fx = DriftAbout(GFX_DRIFT_SPRITE, img_fx_star_shine, 0.006f, -150);
    if (!fx) return;
    fx->alpha = MapFx_SpawnLevel * 0.6f;
    fx->anim_timer = 20;
    fx->Fadeout = 0.0015f;
    Fx_SetTintRGB(fx, (float)Gfx_Red, (float)Gfx_Green, (float)Gfx_Blue);
}

// Red puffs that fly from the hourglass to the time panel.
void Gfx_MapHourglassPuff()
{
    // With no hook set these stay 0, and the puffs head for x 100.
    int px = 0, py = 0, bg_w = 0;
    if (Fx_TimePanelPlace) Fx_TimePanelPlace(&px, &py, &bg_w);
    const float tx = (float)px + (float)bg_w * 0.5f + 100;
    const float ty = (float)py + (float)PlatDraw_ImageHeight(img_map_hourglass2) * 0.5f;
    const float x = (float)MapFx_SpawnX, y = (float)MapFx_SpawnY;
    // Distance is turned into a speed with the current frame time: 300 away at a frame time of
    // 0.02 gives 90. The sign is again place minus target.
    Gfx_Obj* fx = HomingPuff((x - tx) * Frame_dt_s * 15, (y - ty) * Frame_dt_s * 15, 3, 0.0003f, 15, 1);
    if (fx) Fx_SetTintRGB(fx, 255, 0, 0);
}

// A life's puff: red below 1, green otherwise.
void Gfx_PuffAt(int sign)
{
    // Only the x speed depends on where the puff appears, measured from x 284; the y speed is the
    // same for all of them.
    Gfx_Obj* fx = HomingPuff(((float)MapFx_SpawnX - 284) * Frame_dt_s * 15, 40, 8, 0.0002f, 10, 2);
    if (!fx) return;
    if (sign < 1) Fx_SetTintRGB(fx, 220, 0, 0);
    else Fx_SetTintRGB(fx, 60, 180, 30);
}

// These two give Gfx_PuffAt the shape a scan can call, without arguments; Gfx_MapLife picks
// between them by the sign.
void Gfx_MapLifePuffRed() { Gfx_PuffAt(-1); }
void Gfx_MapLifePuffGreen() { Gfx_PuffAt(1); }

// ---- the developer's watch ring -------------------------------------------------------------------------

Debug_Draw_Info Debug_Draw_Ring[DEBUG_DRAW_RING_SIZE];
// The place of the next entry, always inside the ring.
int   Debug_Draw_Index = 0;

// Written in debug mode only; the 151st entry of a frame overwrites the first.
void DebugDraw_Add(const std::string& name, float value, int x, int y)
{
    if (Debug_Mode != 1) return;
    Debug_Draw_Info& d = Debug_Draw_Ring[Debug_Draw_Index];
    d.status = 1;
    d.X = x;
    d.Y = y;
    d.value = value;
    d.name = name;
    // After the last slot the index returns to 0, so writing goes on over the oldest entries.
    Debug_Draw_Index = Debug_Draw_Index + 1 > DEBUG_DRAW_RING_SIZE - 1 ? 0 : Debug_Draw_Index + 1;
}

// Marks all entries as unused but leaves their names and values. The index is not moved, so the
// next entry goes on from where the last one ended.
void DebugDraw_ClearStatuses()
{
    for (Debug_Draw_Info& d : Debug_Draw_Ring) d.status = 0;
}
