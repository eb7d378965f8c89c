// fx/gfx_create.cpp — the generic effect creators every screen uses, and the creators the effect
// rules call for their children (falling sparks, colour bursts, rocket trails, drops).
#include "fx/fx.h"

#include "fx/fx_local.h"

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"


// rotate_angle is left as the slot holds it: a reused slot starts at its last effect's angle.
void Gfx_CreateSprite(PlatImage* image, int type, int x, int y, int z, float step_x, float step_y,
                      int delay, float alpha, float Fadeout, float zoom, int frames, int anim_rate,
                      int R, int G, int B, int state, int Remove_when_scroll, float rotate_speed,
                      int follow)
{
    // Gfx_Alloc may refuse a slot. The creator then makes nothing and, having no return value,
    // gives the caller no sign of it.
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, type, (float)x, (float)y, image, z, alpha, zoom);
    fx->step_x = step_x;
    fx->step_y = step_y;
    fx->delay_start = delay;
    fx->Fadeout = Fadeout;
    fx->img_count = frames;
    // A random first frame keeps sprites created together from playing in step.
    fx->img_id = (float)Fx_Rand(0, frames - 1);
    // This is a rate in frames per second for rules that use FxPen::Frames: 20 with a frame time
    // of 0.05 s moves img_id by 1. A few other rules use the same field as a countdown.
    fx->anim_timer = anim_rate;
    Fx_SetTintRGB(fx, (float)R, (float)G, (float)B);
    // For rules that play frames with FxPen::Frames, state counts loops, and each wrap takes one
    // off. GFX_SPRITE is freed below 0, so state 1 allows two wraps, while GFX_LIGHT_SPIN is freed
    // below 1 and gets one.
    fx->state = state;
    fx->Remove_when_scroll = Remove_when_scroll;
    fx->rotate_speed = rotate_speed;
    Fx_Follow(fx, follow);
}

// Makes an untinted sprite with a step, a random angle and a fixed fade. It takes no frame count
// or rate, so it suits types whose rule shows a single frame.
void Gfx_CreateMoving(PlatImage* image, int type, int x, int y, float step_x, float step_y, int delay,
                      float alpha, float zoom, int z, int state)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, type, (float)x, (float)y, image, z, alpha, zoom);
    fx->step_x = step_x;
    fx->step_y = step_y;
    fx->delay_start = delay;
    fx->state = state;
    fx->img_id = 0;
    fx->rotate_angle = (float)Fx_Rand(1, 360);
    Fx_SetTintRGB(fx, 255, 255, 255);
    // Rules that fade by Fadeout * dt lose 0.75 alpha per second, so a sprite starting at alpha 1
    // lasts about 1.3 s.
    fx->Fadeout = 0.75f;
}

// Makes a sprite that stays in place and turns from a random angle. The end of GFX_SPARK_ROCKET
// uses it for its halo, where state 1 selects the growing phase of GFX_SPIN_HALO.
void Gfx_CreateSpinning(PlatImage* image, int type, int x, int y, float alpha, float zoom,
                        int rotate_speed, int rotate_accel, int z)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, type, (float)x, (float)y, image, z, alpha, zoom);
    fx->state = 1;
    fx->step_x = fx->step_y = 0;
    fx->img_id = 0;
    fx->move_accel = 0;
    fx->rotate_speed = (float)rotate_speed;
    fx->rotate_accel = (float)rotate_accel;
    fx->rotate_angle = (float)Fx_Rand(1, 360);
    Fx_SetTintRGB(fx, 255, 255, 255);
    fx->Fadeout = 0.3f;
}

// Works like Gfx_CreateSpinning, but with the caller's colour, a follow argument and a faster
// fade. It does not write the steps or move_accel itself.
void Gfx_CreateTinted(PlatImage* image, int type, int x, int y, int R, int G, int B, float alpha,
                      float zoom, int rotate_speed, int rotate_accel, int z, int follow)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, type, (float)x, (float)y, image, z, alpha, zoom);
    fx->state = 1;
    fx->img_id = 0;
    fx->rotate_speed = (float)rotate_speed;
    fx->rotate_accel = (float)rotate_accel;
    fx->rotate_angle = (float)Fx_Rand(1, 360);
    Fx_SetTintRGB(fx, (float)R, (float)G, (float)B);
    fx->Fadeout = 0.75f;
    Fx_Follow(fx, follow);
}

// The tint is left as the slot holds it.
void Gfx_CreateFading(PlatImage* image, int type, int x, int y, float step_x, float step_y,
                      int delay, float alpha, float Fadeout, float zoom)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    // The layer is fixed at -10 here; the caller cannot choose it.
    Fx_Begin(fx, type, (float)x, (float)y, image, -10, alpha, zoom);
    fx->state = 1;
    fx->step_x = step_x;
    fx->step_y = step_y;
    fx->delay_start = delay;
    fx->Fadeout = Fadeout;
    fx->img_id = 0;
}

// speed is the Bezier parameter per second.
void Gfx_CreateOnBezier(PlatImage* image, int type, int x0, int y0, int x1, int y1, int x2, int y2,
                        int x3, int y3, int z, float speed, int delay, float alpha, int blend,
                        float Fadeout, float zoom, float width_part, int frames, int anim_rate,
                        int R, int G, int B, int state, int Remove_when_scroll, float rotate_speed,
                        int follow)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, type, (float)x0, (float)y0, image, z, alpha, zoom);
    // The effect also starts at the first point, because Fx_Begin was given x0 and y0. The curve
    // parameter must start at 0 to match.
    fx->bz_pt0 = Point{x0, y0};
    fx->bz_pt1 = Point{x1, y1};
    fx->bz_pt2 = Point{x2, y2};
    fx->bz_pt3 = Point{x3, y3};
    fx->bz_t = 0;
    fx->move_speed = speed;
    fx->delay_start = delay;
    // FxPen::ByBlendMode draws with light blending for 1 and with alpha blending for any other
    // value.
    fx->blend_mode = blend;
    fx->Fadeout = Fadeout;
    // The flight rules recompute zoom_x each frame as scale + width_part * bz_t, so the base zoom
    // must be kept apart from zoom_x. Zoom 0.5 with width_part 0.4 gives 0.7 halfway along the
    // curve.
    fx->scale = zoom;
    fx->width_part = width_part;
    // A positive frames value is a count and gives a random start frame. Zero or less goes
    // straight into img_id, and img_count is not written here.
    if (frames > 0) {
        fx->img_count = frames;
        fx->img_id = (float)Fx_Rand(0, frames - 1);
    } else {
        fx->img_id = (float)frames;
    }
    fx->anim_timer = anim_rate;
    Fx_SetTintRGB(fx, (float)R, (float)G, (float)B);
    fx->state = state;
    fx->Remove_when_scroll = Remove_when_scroll;
    fx->rotate_speed = rotate_speed;
    Fx_Follow(fx, follow);
}

// The caller fills the points and the rest.
Gfx_Obj* Gfx_CreateBezier(int type, int x, int y, int delay, int z)
{
    // The returned pointer refers to a slot of the effect pool, which Fx_Free gives back when the
    // effect ends. The caller must check for nullptr and set the image, alpha and zoom as well as
    // the points.
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return nullptr;
    Fx_Start(fx, type, (float)x, (float)y);
    fx->bz_pt0 = fx->bz_pt1 = fx->bz_pt2 = fx->bz_pt3 = Point{};
    fx->delay_start = delay;
    fx->z_order = z;
    return fx;
}

// Forced slot. A second image makes a twin on layer -1 in a free slot, when one is free; the twin
// keeps the state and Fadein its slot held.
void Gfx_Emit(int type, PlatImage* image, PlatImage* image2, int frame, int x, int y, float alpha,
              float zoom, int delay, int frames, int angle, float speed, float rotate_accel,
              float rotate_speed, float Fadeout, int anim_rate, int R, int G, int B, int z, int state,
              int follow, float Fadein)
{
    Gfx_Obj* fx = Gfx_Alloc(1);
    if (!fx) return;
    // Brings any angle from -360 upward into 0..359 before the sine and cosine are taken: -90
    // becomes 270 and 725 becomes 5.
    if (angle < 0) angle += 360;
    angle %= 360;
    Fx_Begin(fx, type, (float)x, (float)y, image, z, alpha, zoom);
    fx->delay_start = delay;
    // The step is a vector of length speed along the angle. Speed 0, as Gfx_EmitCircle passes,
    // leaves only the rotation to tell sprites apart.
    fx->step_x = Trig_Cos(angle) * speed;
    fx->step_y = Trig_Sin(angle) * speed;
    fx->rotate_angle = (float)angle;
    fx->spd_x = fx->spd_y = 0;
    fx->move_accel = 0;
    fx->Fadeout = Fadeout;
    // GFX_EMIT_SPRITE reads Fadein as its largest zoom and rotate_accel as its zoom growth per
    // second.
    fx->Fadein = Fadein;
    Fx_SetTintRGB(fx, (float)R, (float)G, (float)B);
    fx->state = state;
    fx->img_count = frames;
    fx->anim_timer = anim_rate;
    fx->img_id = (float)frame;
    fx->rotate_accel = (float)(int)rotate_accel;   // whole degrees
    fx->rotate_speed = (float)(int)rotate_speed;
    fx->Remove_when_scroll = 1;
    Fx_Follow(fx, follow);
    if (!image2) return;

    // The first effect is already complete here, so a refused twin does not affect it.
    Gfx_Obj* twin = Gfx_Alloc(0);
    if (!twin) return;
    Fx_Begin(twin, type, (float)x, (float)y, image2, -1, alpha, zoom);
    // Motion and spin are copied from the first effect, so the two layers move and turn together.
    // Fx_Follow is called only for the first.
    twin->step_x = fx->step_x;
    twin->step_y = fx->step_y;
    twin->spd_x = twin->spd_y = 0;
    twin->delay_start = delay;
    twin->Fadeout = Fadeout;
    twin->img_id = (float)frame;
    twin->img_count = frames;
    twin->anim_timer = anim_rate;
    Fx_SetTintRGB(twin, (float)R, (float)G, (float)B);
    twin->rotate_accel = fx->rotate_accel;
    twin->rotate_speed = fx->rotate_speed;
    twin->rotate_angle = (float)angle;
    twin->Remove_when_scroll = 1;
}

// A ring of count sprites of type 76 opening one after the other. A count below 1 makes nothing.
void Gfx_EmitCircle(int count, int x, int y, int z, float zoom, int R, int G, int B,
                    PlatImage* image, int rotate_speed, int delay_step)
{
    // This also guards the division below against a zero count.
    if (count < 1) return;
    // Whole degrees only: 7 sprites are 51 degrees apart and the last stands at 306, leaving a gap
    // of 54. Above 360 sprites the step is 0 and all share one angle.
    const int step = 360 / count;
    for (int i = 0; i < count; ++i)
        Gfx_Emit(GFX_RING_SPRITE, image, nullptr, 0, x, y, 0.01f, zoom, i * delay_step, 0,
                 (i * step) % 360, 0.0f, 0.0f, (float)rotate_speed, 3.0f, 20, R, G, B, z, 1, 0, 0.0f);
}

// ---- children of the effect rules ---------------------------------------------------------------

void Gfx_Spark4Fall(float x, float y)
{
    // Child of GFX_GEM_EXPLODE, created from inside that effect's drawing. State 1 starts it in
    // the growing phase of its rule.
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Start(fx, GFX_SPARK4_FALL, (float)(int)x, (float)(int)y);
    fx->image = img_spark4;
    // The frame time at creation is built into the step, so a spark born in a long frame gets a
    // larger step.
    fx->step_x = Fx_Rnd(-3, 3) * Frame_dt_s;
    fx->step_y = (Fx_Rnd(0, 2) + 1) * Frame_dt_s;
    fx->move_accel = 1 + Fx_Rnd(0, 2) * 0.5f;
    fx->zoom_x = fx->zoom_y = 0.4f;
    fx->state = 1;
    fx->delay_start = 0;
    fx->z_order = -5;
    fx->alpha = 0.7f;
    fx->img_id = 0;
}

// Child of GFX_SPARK1_FALL, created while that effect is drawn. It sets no tint because its rule
// picks a new random colour each frame through Color10.
void Gfx_Spark1Fall2(float x, float y)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Start(fx, GFX_SPARK1_FALL2, x, y);
    fx->image = img_spark1;
    fx->step_x = Fx_Rnd(-2, 2) * Frame_dt_s;
    fx->step_y = (Fx_Rnd(0, 2) + 1) * Frame_dt_s;
    fx->move_accel = 2 + Fx_Rnd(0, 2) * 0.5f;
    fx->zoom_x = fx->zoom_y = 0.4f;
    fx->state = 1;
    fx->z_order = -5;
    fx->alpha = 0.2f;
}

// k sparks per frame-per-second, at least three, in forced slots; stops at the first refusal.
void Gfx_ColorBurst(float x, float y, float k, int z)
{
    // The count follows the frame rate, so slow machines get fewer sparks: k 0.3 gives 18 at 60
    // FPS, while at 5 FPS the product is 1.5 and the minimum of 3 applies.
    const int n = (int)std::max(k * (float)inst_FPS, 3.0f);
    for (int i = 0; i < n; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(1);
        if (!fx) return;
        Fx_Start(fx, GFX_COLOR_ROCKET, x, y);
        const int a = Fx_Rand(1, 359);
        // One speed serves both axes, so the sparks leave in all directions at nearly equal speed.
        const float v = (float)(Fx_Rand(1, 10) + 55) * Frame_dt_s;
        fx->image = img_spark4;
        fx->step_x = v * Trig_Cos(a);
        fx->step_y = v * Trig_Sin(a);
        Fx_SetTintRGB(fx, (float)Fx_Rand(1, 255), (float)Fx_Rand(1, 255), (float)Fx_Rand(1, 255));
        fx->move_accel = Fx_Rnd(0, 100) * 0.002f + 0.3f;
        // GFX_COLOR_ROCKET applies this as degrees per millisecond and enlarges it by 1% per drawn
        // frame. The sign decides which way the spark turns.
        fx->rotate_accel = (float)Fx_Rand(-10, 10);
        fx->zoom_x = fx->zoom_y = Fx_Rnd(0, 0.5f) + 0.5f;
        fx->delay_start = (int)Fx_Rnd(0, 10);
        fx->z_order = z;
        // The rule first raises alpha to 1 and only then fades it by Fadeout, so at 0.3 per second
        // the fade takes about 3.3 s.
        fx->alpha = 0.75f + Fx_Rnd(0, 0.25f);
        fx->Fadeout = 0.3f;
        fx->img_id = 0;
    }
}

// Makes one piece of a trail with random size and drift. The zoom cannot be chosen by the caller,
// and spread sets both the range of the step and move_accel.
void Gfx_RocketTrail(PlatImage* image, int type, int x, int y, int z, float spread, int frames,
                     int anim_rate, float alpha, float /*ignored*/, int state, float Fadeout)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    fx->name = type;
    // Both the whole and the float position are needed: Gfx_Draw builds the draw point from xr and
    // yr, while several rules read x and y directly.
    fx->x = x;
    fx->y = y;
    fx->xr = (float)x;
    fx->yr = (float)y;
    fx->delay_start = 0;
    fx->z_order = z;
    fx->image = image;
    fx->zoom_x = fx->zoom_y = Fx_Rnd(0.2f, 0.5f);
    fx->step_x = Fx_Rnd(-spread, spread);
    fx->step_y = Fx_Rnd(-spread, spread);
    fx->alpha = alpha;
    fx->move_accel = spread * 0.01f;
    Fx_SetTintRGB(fx, 255, 255, 255);
    fx->img_id = 0;
    fx->img_count = frames;
    fx->anim_timer = anim_rate;
    fx->state = state;
    fx->Fadeout = Fadeout;
}

// Four waves of drops around (x, y); returns at the first slot refused.
void Gfx_Drop(int x, int y, float gravity, int kind)
{
    int wave_delay = 0;
    for (int w = 0; w < 4; ++w) {
        // Delays add up, so each wave starts 501 to 1000 after the one before it, and the first
        // starts at 0.
        if (w > 0) wave_delay += Fx_Rand(1, 500) + 500;
        // The angle grows by 12 to 15 degrees, which gives 24 to 30 drops per wave, or about a
        // hundred slots for the whole call.
        for (int a = Fx_Rand(1, 6); a < 360; a += 11 + Fx_Rand(1, 4)) {
            // kind is passed straight to Gfx_Alloc and does not change the look of the drops: 0
            // asks for a free slot, 1 for a forced one as in Gfx_Emit.
            Gfx_Obj* fx = Gfx_Alloc(kind);
            if (!fx) return;
            const int r1 = Fx_Rand(1, 10) + 6, r2 = Fx_Rand(1, 10) + 6;
            Fx_RingDrop(fx, img_fx_drop, x, y, a, (float)r1, (float)r2, Fx_Rnd(0, 0.3f) + 0.75f);
            fx->move_accel = gravity;
            // The spread of up to 1500 is longer than the gap between waves, so neighbouring waves
            // overlap.
            fx->delay_start = Fx_Rand(1, 1500) + wave_delay;
            fx->alpha = Fx_Rnd(0, 0.1f) + 0.3f;
            Fx_SetTintRGB(fx, (float)(Fx_Rand(1, 100) + 150), (float)(Fx_Rand(1, 55) + 200),
                          (float)(Fx_Rand(1, 55) + 200));
            fx->zoom_x = Fx_Rnd(0.4f, 0.5f);
            fx->zoom_y = 1.5f * fx->zoom_x;
            fx->Fadeout = 0.18f;
            fx->rotate_speed = 0;
            fx->rotate_accel = 0;
        }
    }
}

// A ring of spark17 drops around a box; stops at the first slot refused.
void Gfx_Spark17(int x, int y, int kind, int delay)
{
    // Steps of 5 or 6 degrees give 60 to 72 drops around the ring.
    for (int a = 0; a < 360; a += 4 + Fx_Rand(1, 2)) {
        Gfx_Obj* fx = Gfx_Alloc(kind);
        if (!fx) return;
        // The ring starts a few pixels beyond half a tile, just outside the box edge.
        const float r = (float)(Tile_HalfDX + Fx_Rand(1, 4));
        Fx_RingDrop(fx, img_spark17, x, y, a, r, r, Fx_Rnd(0, 0.5f) + 0.5f);
        // Remembers the scroll at creation. Gfx_Draw adds it and subtracts the current scroll, so
        // the drops stay with the board: made at scroll 100 and drawn at 130, they appear 30
        // further left.
        fx->Shift_X_with_Scroll = Fx_ScrollX();
        fx->Shift_Y_with_Scroll = Fx_ScrollY();
        fx->move_accel = 0.5f;
        fx->delay_start = delay + Fx_Rand(1, 500);
        fx->alpha = Fx_Rnd(0, 0.4f) + 0.5f;
        Fx_SetTintRGB(fx, (float)(Fx_Rand(1, 100) + 150), (float)(Fx_Rand(1, 155) + 100),
                      (float)(Fx_Rand(1, 55) + 100));
        fx->zoom_x = Fx_Rnd(0.25f, 0.4f);
        fx->zoom_y = 2 * fx->zoom_x;
        fx->Fadeout = 0.7f;
        fx->rotate_speed = (float)(Fx_Rand(1, 50) + 100);
    }
}
