// fx/gfx_update.cpp — one movement step of every live effect: delays, the movement families, trail
// children, Bezier flights, the perspective, shard, puff, scene and pop-up types, and the cull of
// effects that left the screen. Fading and most ends of life happen while drawing (gfx_draw.cpp).
#include "fx/fx.h"

#include "fx/fx_local.h"

#include <cmath>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"

namespace {

constexpr int   CULL_MARGIN = 16;           // pixels outside the screen before an effect is freed
// Turns the radians of atan2 into the degrees used for headings and rotation.
constexpr float RAD_TO_DEG  = 57.29577951308232f;

// The exact position lives in xr and yr; x and y are its whole part, cut toward zero. Steps under
// a pixel still add up, but tests on x and y see them once a pixel border is crossed.
void Fx_Sync(Gfx_Obj* fx)
{
    fx->x = (int)fx->xr;
    fx->y = (int)fx->yr;
}

// The step is in pixels per frame and is added whole, while move_accel is scaled by the frame
// time. The position moves before the speed changes, so the first frame uses the starting step
// untouched.
void Move_Falling(Gfx_Obj* fx)
{
    fx->xr += fx->step_x;
    fx->yr += fx->step_y;
    fx->step_y += fx->move_accel * Frame_dt_s;
    Fx_Sync(fx);
}

void Move_Linear(Gfx_Obj* fx)
{
    fx->xr += fx->step_x;
    fx->yr += fx->step_y;
    Fx_Sync(fx);
}

void Move_Accelerated(Gfx_Obj* fx)
{
    fx->xr += fx->step_x;
    fx->yr += fx->step_y;
    // State acts as a phase: while it is above move_accel the effect keeps its step, and
    // afterwards spd_x and spd_y bend the path.
    if (!((float)fx->state > fx->move_accel)) {
        fx->step_x += fx->spd_x * Frame_dt_s;
        fx->step_y += fx->spd_y * Frame_dt_s;
    }
    Fx_Sync(fx);
}

// Here spd_x and spd_y are the target point and move_accel the share of the way covered in a
// frame. With 0.1 and 100 pixels to go the steps are 10, then 9, then 8.1. The first frame still
// uses the step given at creation.
void Move_Gliding(Gfx_Obj* fx)
{
    fx->xr += fx->step_x;
    fx->yr += fx->step_y;
    fx->step_x = fx->move_accel * (fx->spd_x - fx->xr);
    fx->step_y = fx->move_accel * (fx->spd_y - fx->yr);
    Fx_Sync(fx);
}

// The push of the scene's vector sources: the whole part of the sensitivity picks the sources,
// the fraction scales them.
void Fx_ApplyForces(Gfx_Obj* fx)
{
    // HogVector_Force adds to these shared sums, so they must start at zero, or the push on the
    // effect before would carry over. They are cleared even without sensitivity, because
    // Move_Forced reads them regardless.
    Vector_ForceX = Vector_ForceY = 0;
    if (fx->vector_sensitivity != 0) {
        const int m = (int)fx->vector_sensitivity;
        HogVector_Force(m, fx->x, fx->y);
        // A sensitivity of 3.5 asks for sources 1 and 2 at half strength. A whole number such as
        // 1.0 leaves a fraction of 0 and so gives no push.
        const float k = fx->vector_sensitivity - (float)m;
        Vector_ForceX *= k;
        Vector_ForceY *= k;
    }
}

// Unlike in Move_Falling, the step here is in pixels per second, and so is the force added to it.
void Move_Forced(Gfx_Obj* fx)
{
    Fx_ApplyForces(fx);
    fx->xr += (fx->step_x + Vector_ForceX) * Frame_dt_s;
    fx->yr += (fx->step_y + Vector_ForceY) * Frame_dt_s;
    Fx_Sync(fx);
}

// zoom_x grows by scale per second, between 0 and scale_max.
void Fx_ZoomGrow(Gfx_Obj* fx)
{
    fx->zoom_x = std::min(std::max(fx->zoom_x + fx->scale * Frame_dt_s, 0.0f), fx->scale_max);
}

// Rotation speed is in degrees per second and its acceleration in degrees per second squared. The
// fmod limits the turn of one frame, not the angle itself, which keeps adding up.
void Fx_SpinMs(Gfx_Obj* fx)
{
    fx->rotate_speed += fx->rotate_accel * Frame_ms / 1000.0f;
    fx->rotate_angle += std::fmod(fx->rotate_speed * Frame_ms / 1000.0f, 360.0f);
}

// Frames of the scene types: past the last frame it holds there (anim_type 1) or wraps.
void Fx_SceneFrames(Gfx_Obj* fx)
{
    if (fx->img_count >= 1 && fx->anim_timer > 0) {
        // Anim_timer is a rate here, in tenths of a frame per second: 100 shows 10 frames a
        // second. A timer of 0 or less freezes the picture.
        fx->img_id += 0.1f * Frame_dt_s * (float)fx->anim_timer;
        if (fx->img_id >= (float)fx->img_count)
            fx->img_id = fx->anim_type == 1 ? (float)(fx->img_count - 1) : 0.0f;
    }
}

// Keeps the effect closest to the mouse. The shared distance can only shrink here, so a new search
// needs it set to a large value beforehand; at equal distance the earlier effect stays.
void Fx_NearestCheck(Gfx_Obj* fx)
{
    const float dx = (float)(fx->x - Mouse_X), dy = (float)(fx->y - Mouse_Y);
    const int d2 = (int)(dx * dx + dy * dy);
    // Squares are compared so that the root is taken only for a new nearest effect, and the 64-bit
    // product lets a large starting distance be squared without overflow.
    if ((long long)d2 < (long long)Gfx_NearestDist * Gfx_NearestDist) {
        Gfx_Nearest = fx;
        Gfx_NearestDist = (int)std::sqrt((double)d2);
    }
}

// Types 38, 40 and 41 leave by these bounds of their own.
bool Rocket_Out(const Gfx_Obj* fx)
{
    // Effects get 20 pixels of room on the left and 50 above, but none on the right or below.
    return fx->x < -20 || fx->x > screen_dx || fx->y < -50 || fx->y > screen_dy;
}

// Scene effects sent toward a point (72, and 81 with gentler numbers). True when freed.
bool Update_HogToward(Gfx_Obj* fx, bool second)
{
    // State counts the animation loops still to run, and its value against data1 and data2 decides
    // whether the effect brightens or fades.
    Move_Forced(fx);
    if (fx->img_count > 0) {
        fx->img_id += Frame_dt_s * (float)fx->anim_timer;
        if (fx->img_id >= (float)fx->img_count) {
            fx->img_id = 0;
            fx->state -= 1;
        }
    }
    // Here Fadeout is the highest opacity, not a rate. If state lies above data1 and below data2,
    // this and the fade below both act, and the first kind still gains 0.85 - 0.6 = 0.25 a second.
    if (fx->data1 < fx->state && fx->alpha < fx->Fadeout)
        fx->alpha += (second ? 0.75f : 0.85f) * Frame_dt_s;
    if (fx->state < fx->data2) {
        if (!second) {
            fx->alpha -= 0.6f * Frame_dt_s;
            // The tint loses fixed amounts a frame, so this darkening follows the frame rate,
            // while opacity and zoom follow time.
            fx->Red = std::max(fx->Red - 8, 30.0f);
            fx->Green = std::max(fx->Green - 6, 50.0f);
            fx->Blue = std::max(fx->Blue - 4, 100.0f);
            fx->zoom_x = std::max(fx->zoom_x - 0.9f * Frame_dt_s, 0.35f);
            fx->step_y += 4 * Frame_dt_s;
        } else {
            fx->alpha -= 0.35f * Frame_dt_s;
            fx->zoom_x = std::max(fx->zoom_x - 0.95f * Frame_dt_s, 0.3f);
        }
    }
    if (fx->state < 1) fx->alpha -= 3 * Frame_dt_s;
    // Opacity alone does not end it: state must also be below 0, so an effect already faded out at
    // state 0 waits for one more animation loop.
    if (fx->alpha <= (second ? 0.01f : 0.05f) && fx->state < 0) {
        fx->state = -1;
        Fx_Free(fx);
        return true;
    }
    // Comes after the freeing above, so an effect that has just ended is not put forward as the
    // nearest.
    Fx_NearestCheck(fx);
    return false;
}

// The parameterised scene effect: fade in, shrinking pulses, fade out. True when freed.
bool Update_HogFx(Gfx_Obj* fx)
{
    Move_Forced(fx);
    Fx_ZoomGrow(fx);
    if (fx->move_accel != 0) {
        // A negative move_accel slows both directions and stops at 0 without turning back: with
        // -20 and a frame of 0.1 seconds, a step of 10 becomes 8 and one of -10 becomes -8.
        const float d = fx->move_accel * Frame_dt_s;
        fx->step_x = fx->step_x > 0 ? std::max(fx->step_x + d, 0.0f) : std::min(fx->step_x - d, 0.0f);
        fx->step_y = fx->step_y > 0 ? std::max(fx->step_y + d, 0.0f) : std::min(fx->step_y - d, 0.0f);
    }
    fx->step_x += fx->spd_x;
    fx->step_y += fx->spd_y;
    Fx_SpinMs(fx);
    Fx_SceneFrames(fx);
    // The first phase holds while state still equals its starting count in data2. Opacity climbs
    // to Fadeout, which is the peak here, and the pulses then begin at 90 degrees, the crest of
    // the sine.
    if (fx->state == fx->data2 && fx->Fadein != 0) {
        if (fx->alpha < fx->Fadeout) fx->alpha += fx->Fadein * Frame_dt_s;
        if (fx->alpha >= fx->Fadeout) {
            fx->alpha = fx->Fadeout;
            fx->state -= 1;
            fx->bz_t = 90;
        }
    } else if (fx->state > 0) {
        // Bz_t is an angle in degrees here, and data1 its speed in degrees a second.
        fx->bz_t += (float)fx->data1 * Frame_dt_s;
        // A pulse runs from data3 to 179 - data3, so a higher data3 keeps it further from dark.
        // With data3 at 30 it goes from 30 to 149 and starts again at 30, using up one count of
        // state.
        if (fx->bz_t >= (float)(179 - fx->data3)) {
            fx->bz_t = (float)fx->data3;
            fx->state -= 1;
            if (fx->state <= 0) {
                fx->alpha = Trig_Sin((int)fx->bz_t) * fx->Fadeout;
            } else {
                // The opacity the new pulse would have started with, taken before data3 and
                // Fadeout shrink, because the steps below need it for comparison.
                const float p = Trig_Sin((int)fx->bz_t) * fx->Fadeout;
                const float s = Trig_Sin(fx->data3);
                // The share of pulses left, from the count already lowered: 2 left of 4 gives 0.5,
                // which halves a data3 of 30 to 15.
                const float k = fx->data2 != 0 ? (float)std::max(fx->state, 0) / (float)fx->data2 : 0.0f;
                fx->data3 = (int)std::max((float)fx->data3 * k, 0.0f);
                fx->Fadeout = std::max(fx->alpha * k, s);
                // A lower peak would make the new pulse start dimmer than the old one did. The
                // angle is moved on in steps of 3 degrees until it is brighter again, and if even
                // 90 degrees falls short, the old value becomes the peak.
                if (Trig_Sin((int)fx->bz_t) * fx->Fadeout < p) {
                    for (int i = 0; i < 30 && fx->bz_t < 90; ++i) {
                        fx->bz_t += 3;
                        if (Trig_Sin((int)fx->bz_t) * fx->Fadeout > p) break;
                    }
                    if (fx->bz_t >= 90) fx->Fadeout = p;
                }
            }
        }
    }
    // With no Fadein the peak falls by 0.1 a second, since a rate of 0 would leave the effect
    // standing for good. From 0.5 that takes about 5 seconds.
    if (fx->state <= 0) fx->Fadeout -= (fx->Fadein != 0 ? fx->Fadein : 0.1f) * Frame_dt_s;
    if (fx->Fadeout < 0.001f && fx->state <= 0) {
        fx->state = -1;
        Fx_Free(fx);
        return true;
    }
    return false;
}

// The scene particle. True when freed.
bool Update_HogParticle(Gfx_Obj* fx)
{
    fx->xr += fx->step_x * Frame_dt_s;
    fx->yr += fx->step_y * Frame_dt_s;
    Fx_Sync(fx);
    Fx_ZoomGrow(fx);
    if (fx->move_accel != 0) {
        const float d = fx->move_accel * Frame_dt_s;
        // Braking stops at a speed of 0.2 in the direction of travel, not at 0, so a slowed
        // particle keeps creeping.
        fx->step_x = fx->step_x > 0 ? std::max(fx->step_x + d, 0.2f) : std::min(fx->step_x - d, -0.2f);
        fx->step_y = fx->step_y > 0 ? std::max(fx->step_y + d, 0.2f) : std::min(fx->step_y - d, -0.2f);
    }
    fx->step_x += fx->spd_x;
    fx->step_y += fx->spd_y;
    // Remembered before Fadein can be cleared below, so in the frame that reaches full opacity a
    // particle without frames does not begin to fade as well.
    const bool fading_in = fx->Fadein > 0;
    if (fading_in) {
        fx->alpha += fx->Fadein * Frame_dt_s;
        // Width_part holds the highest opacity for this type.
        if (fx->alpha > fx->width_part) {
            fx->alpha = fx->width_part;
            fx->Fadein = 0;
        }
    }
    // With frames, state counts the loops and the fade waits until it drops below 1. Without
    // frames the fade starts as soon as the fade-in is over.
    if (fx->img_count > 0) {
        fx->img_id += 0.1f * Frame_dt_s * (float)fx->anim_timer;
        if (fx->img_id >= (float)fx->img_count) {
            fx->img_id = 0;
            fx->state -= 1;
        }
    } else if (!fading_in) {
        fx->alpha -= fx->Fadeout * Frame_dt_s;
    }
    // A rotation speed of 999 is a marker, not a speed: such a particle turns to face the way it
    // is travelling.
    if (fx->rotate_speed != 999) {
        Fx_SpinMs(fx);
    } else {
        // The heading is measured across several frames, 16 or 4, because whole-pixel positions of
        // neighbouring frames give a coarse angle. A particle that has not moved in between gets
        // angle 0.
        const int every = Avg_FPS < 56 ? 16 : 4;
        if (Frame_Counter % every == 0) {
            float a = std::atan2((float)(fx->y - fx->Nframe_oldy), (float)(fx->x - fx->Nframe_oldx)) * RAD_TO_DEG;
            if (a < 0) a += 360;
            fx->rotate_angle = a;
            fx->Nframe_oldx = fx->x;
            fx->Nframe_oldy = fx->y;
        }
    }
    if (fx->state < 1 && fx->img_count > 0) fx->alpha -= fx->Fadeout * Frame_dt_s;
    // Tested after the fade-in step, so a particle starting at opacity 0 lives on if its first
    // step brings it above 0.001.
    if (fx->alpha <= 0.001f) {
        fx->state = -1;
        Fx_Free(fx);
        return true;
    }
    return false;
}

// The homing scene puff: steers toward (spd_x, spd_y) while far, closes in while near.
void Update_HogPuff(Gfx_Obj* fx, int old_x, int old_y)
{
    // Until state comes down to move_accel the puff stays where it is.
    if ((float)fx->state > fx->move_accel) return;
    // The distance is the sum of the horizontal and vertical gaps, so 150 across and 150 down
    // already counts as far.
    if (std::fabs(fx->spd_x - (float)fx->x) + std::fabs(fx->spd_y - (float)fx->y) >= 300) {
        fx->move_speed = (float)(200 + Fx_Rand(1, 50));
        // On three frames out of four the wanted heading is the present one and nothing turns. On
        // the fourth the puff turns a quarter of the difference: from 0 toward a steady 80 it goes
        // to 20, then 35.
        float wanted = fx->move_angle;
        if (Frame_Counter % 4 == 0) {
            wanted = std::atan2(fx->spd_y - (float)fx->y, fx->spd_x - (float)fx->x) * RAD_TO_DEG;
            if (wanted < 0) wanted += 360;
        }
        fx->move_angle += (wanted - fx->move_angle) * 0.25f;
        fx->move_angle = std::fmod(fx->move_angle, 360.0f);
        const int a = (int)fx->move_angle;
        fx->step_x = Trig_Cos(a) * fx->move_speed * Frame_dt_s;
        fx->step_y = Trig_Sin(a) * fx->move_speed * Frame_dt_s;
        fx->xr += fx->step_x;
        fx->yr += fx->step_y;
        Fx_Sync(fx);
        return;
    }
    // Close by: 12% of the way left each frame, darkening while it still moves.
    fx->step_x = (fx->spd_x - (float)fx->x) * 0.12f;
    fx->step_y = (fx->spd_y - (float)fx->y) * 0.12f;
    fx->xr += fx->step_x;
    fx->yr += fx->step_y;
    Fx_Sync(fx);
    // Once the glide is too small to change a whole pixel the darkening stops too, so a resting
    // puff keeps its tint.
    if (fx->x != old_x || fx->y != old_y) {
        fx->Red = std::max(fx->Red - 1, 20.0f);
        fx->Green = std::max(fx->Green - 1, 20.0f);
        fx->Blue = std::max(fx->Blue - 1, 20.0f);
    }
}

// The rule of one effect's type. Returns true when the effect must not be culled (freed by its
// rule, or a type that stays wherever it is).
bool Update_Type(Gfx_Obj* fx, int old_x, int old_y)
{
    // Looks at x and y when it is called, so it has to come after the mover; before it, the answer
    // would be no.
    auto moved = [&] { return fx->x != old_x || fx->y != old_y; };
    const float dt = Frame_dt_s;
    switch (fx->name) {
    case 7: case 9: case 10: case 21: case 23: case 30: case 32: case 46: case 48: case 66: case 75:
    case 78: case 84:
        Move_Falling(fx);
        return false;
    // Returning true exempts these two from the cull, so they may travel outside the screen.
    case GFX_RING_SPRITE: case GFX_EMIT_SPRITE:
        Move_Falling(fx);
        return true;
    case GFX_SPARK_BURST:
        Move_Falling(fx);
        // The trail test asks for an x and y of different parity whose sum is even, which no
        // position has: type-5 sparks leave no trail.
        if (moved() && inst_FPS > 40 && Gfx_MovedCount < 1000 && ((fx->x ^ fx->y) & 1) != 0 &&
            ((fx->x + fx->y) & 1) == 0)
            Gfx_CreateTinted(img_spark2, GFX_SPIN_SPARK, fx->x, fx->y, 200 + Fx_Rand(1, 30),
                             200 - Fx_Rand(1, 30), Fx_Rand(1, 50), fx->alpha * 0.75f,
                             fx->zoom_x * 0.75f, 0, 0, -5, 0);
        return false;
    case GFX_TOSS:
        Move_Falling(fx);
        // Trails depend on the frame rate throughout this switch: when the game runs slowly the
        // extra sprites are left out, while the effect itself moves on.
        if (moved() && fx->data1 == 1 && inst_FPS > 25)
            Gfx_CreateSpinning(img_spark10, GFX_SPIN_SPARK, fx->x, fx->y, Fx_Rnd(0.15f, 0.3f), 0.3f,
                               100, 100, fx->z_order);
        return false;
    case GFX_DROP:
        Move_Falling(fx);
        // The trail piece takes the drop's current opacity and 0.6 to 0.76 of its size, so it
        // fades along with the drop.
        if (moved() && inst_FPS > 30)
            Gfx_CreateMoving(fx->image, GFX_DROP_TRAIL, fx->x, fx->y, 0, 0, 0, fx->alpha,
                             Fx_Rnd(0.6f, 0.76f) * fx->zoom_x, -5, 1);
        return false;
    case GFX_SPARK6_TRAIL:
        Move_Falling(fx);
        // One moving frame in ten leaves a piece of trail.
        if (moved() && inst_FPS > 25 && Fx_Rand(1, 100) > 90)
            Gfx_CreateMoving(img_spark8, GFX_SPARK8_TRAIL, fx->x, fx->y, 0, 0, 0, Fx_Rnd(0.5f, 0.7f),
                             Fx_Rnd(0.6f, 0.76f), -1, 1);
        return false;
    case GFX_SPARK_ROCKET:
        Move_Falling(fx);
        // Tested before the trail is made, so a rocket that has left adds no more pieces. True
        // tells the caller that the effect is gone.
        if (Rocket_Out(fx)) { Fx_Free(fx); return true; }
        if (moved())
            Gfx_RocketTrail(img_spark8, GFX_ROCKET_TRAIL, fx->x, fx->y, fx->z_order, 0.4f, 32, 50,
                            Fx_Rnd(0.85f, 1.0f), 0, 4, 0.5f);
        return false;
    case GFX_COLOR_ROCKET:
        Move_Falling(fx);
        if (Rocket_Out(fx)) { Fx_Free(fx); return true; }
        // Three moving frames in four leave a trail. In state 2 its brightness follows the
        // rocket's own but stays at 0.25 or above; otherwise it is full.
        if (moved() && Fx_Rand(1, 100) > 25)
            Gfx_RocketTrail(img_spark7, GFX_ROCKET_TRAIL, fx->x, fx->y, fx->z_order, 0.15f, 32, 40,
                            Fx_Rnd(0.85f, 1.0f), 0, 2,
                            fx->state == 2 ? std::max(fx->alpha, 0.25f) : 1.0f);
        return false;
    case GFX_ROCKET_TRAIL:
        Move_Falling(fx);
        if (Rocket_Out(fx)) { Fx_Free(fx); return true; }
        return false;
    // Xr and yr stay in scene coordinates and the scroll is taken off for x and y, so the sprite
    // moves with the scene and the cull still sees a screen position. Fx_Sync would lose the
    // scroll.
    case GFX_SCROLL_FALL:
        fx->xr += fx->step_x;
        fx->yr += fx->step_y;
        fx->step_y += fx->move_accel * dt;
        fx->x = (int)(fx->xr - (float)Fx_ScrollX());
        fx->y = (int)(fx->yr - (float)Fx_ScrollY());
        return false;
    case 6: case 8: case 29: case 34: case 85:
        Move_Linear(fx);
        return false;
    case GFX_BROKEN_CRYSTAL:
        // The piece keeps its place until state has dropped below 1.
        if (fx->state < 1) Move_Linear(fx);
        return false;
    case GFX_STILL_SPRITE:
        Fx_Sync(fx);
        return false;
    case 15: case 51: case 68:
        Move_Accelerated(fx);
        return false;
    case GFX_COLLECT_SPARK:
        Move_Accelerated(fx);
        // Half of the moving frames leave a smaller, fainter copy, each colour 1 to 30 darker than
        // the spark's own.
        if (moved() && inst_FPS > 25 && Fx_Rand(1, 100) > 50)
            Gfx_CreateTinted(fx->image, GFX_TINT_SPARK, fx->x, fx->y, (int)(fx->Red - (float)Fx_Rand(1, 30)),
                             (int)(fx->Green - (float)Fx_Rand(1, 30)), (int)(fx->Blue - (float)Fx_Rand(1, 30)),
                             fx->alpha * 0.75f, fx->zoom_x * 0.75f, 50, 1000, -5, 0);
        return false;
    case GFX_SHINE:
        fx->xr += fx->step_x;
        fx->yr += fx->step_y;
        fx->step_x += fx->spd_x * dt;
        fx->step_y += fx->spd_y * dt;
        Fx_Sync(fx);
        if (moved() && Fx_Rand(1, 100) > 80 && inst_FPS > 25)
            Gfx_CreateSpinning(img_spark12, GFX_SPIN_SPARK, fx->x, fx->y, Fx_Rnd(0.4f, 1.0f), 0.75f, 10,
                               500, -5);
        return false;
    case GFX_CHROMA_SPARK:
        fx->xr += fx->spd_x;
        fx->yr += fx->spd_y;
        // Friction of 2% a frame halves the speed in about 35 frames. A start of 4 pixels a frame
        // carries the spark about 200 pixels in all.
        fx->spd_x *= 0.98f;
        fx->spd_y *= 0.98f;
        Fx_Sync(fx);
        if (moved() && inst_FPS > 40 && Fx_Rand(1, 100) > 50)
            Gfx_CreateTinted(img_spark19, GFX_TINT_SPARK, fx->x, fx->y, (int)fx->Red, (int)fx->Green,
                             (int)fx->Blue, Fx_Rnd(0.5f, 1.0f), Fx_Rnd(0.85f, 1.0f), 50, 1000, -5, 1);
        return false;
    case GFX_FRICTION_SPARK:
        fx->xr += fx->spd_x;
        fx->yr += fx->spd_y;
        fx->step_y += fx->move_accel * dt;
        fx->spd_x *= 0.98f;
        fx->spd_y *= 0.98f;
        Fx_Sync(fx);
        return false;
    case GFX_TEXT_POPUP2: case GFX_TEXT_POPUP3:
        Move_Gliding(fx);
        return false;
    // Both stay where they were made and are spared the cull. The whirls can be removed with their
    // piece through Gfx_FreeOwned.
    case GFX_BDP_WHIRL: case GFX_MOVE_HINT:
        return true;

    case GFX_BEZIER_TRACE: {
        float px = fx->xr, py = fx->yr;
        // Eleven small steps of 0.0008 advance the curve by 0.0088 a frame whatever the frame
        // time, so a trace starting at 0 ends after 114 frames.
        for (int i = 0; i < 11; ++i) {
            fx->bz_t += 0.8f * 0.001f;
            Fx_BezierPoint(fx, fx->bz_t, &px, &py);
            fx->xr = px;
            fx->yr = py;
        }
        Fx_Sync(fx);
        if (fx->bz_t > 1) { Fx_Free(fx); return true; }
        return false;
    }
    case GFX_OBJECT_FLIGHT: {
        float px = 0, py = 0;
        // Checked before the advance, so the end is handled one frame after bz_t passes 1. The
        // position is first put exactly on the end of the curve, and the sparks burst from there.
        if (fx->bz_t >= 1) {
            Fx_BezierPoint(fx, 1.0f, &px, &py);
            fx->xr = px;
            fx->yr = py;
            Fx_Sync(fx);
            const int sx = fx->x, sy = fx->y, z = fx->z_order, slot = fx->Part_number;
            for (int i = 0; i < 17; ++i)
                Gfx_CreateMoving(img_spark2, GFX_DRIFT_SPARK, sx, sy, Fx_Rnd(-2, 2), Fx_Rnd(-2, 2), 0,
                                 0.0f, 1.0f, z, 1);
            Gfx_Free(slot);                 // the sparks took free slots only, never this one
            return true;
        }
        // Move_speed is the share of the curve flown in a second: 0.5 takes two seconds.
        fx->bz_t += fx->move_speed * dt;
        Fx_BezierPoint(fx, fx->bz_t, &px, &py);
        fx->xr = px;
        fx->yr = py;
        Fx_Sync(fx);
        return false;
    }
    case GFX_COIN_FLIGHT: case GFX_BEZIER_SCATTER: {
        // After arrival the effect drifts on with the small step picked at landing. State 0 marks
        // the arrival, and true keeps it from being culled.
        if (fx->bz_t >= 1) {
            fx->state = 0;
            Move_Linear(fx);
            return true;
        }
        float px = 0, py = 0;
        fx->bz_t += fx->move_speed * dt;
        if (fx->bz_t >= 1) {
            // Uses exactly 1 and not the overshot bz_t, so the landing point does not depend on
            // the frame time.
            Fx_BezierPoint(fx, 1.0f, &px, &py);
            fx->step_x = Fx_Rnd(-fx->move_speed, fx->move_speed) * 0.25f;
            fx->step_y = Fx_Rnd(-fx->move_speed, fx->move_speed) * 0.25f;
        } else {
            Fx_BezierPoint(fx, fx->bz_t, &px, &py);
        }
        fx->xr = px;
        fx->yr = py;
        Fx_Sync(fx);
        return false;
    }

    case GFX_FIREWORK_3D: case GFX_FIREWORK_3D_ANIM: {
        // Units moved per frame; the animated kind flies at half the pace.
        const float k = fx->name == GFX_FIREWORK_3D ? 10.0f : 5.0f;
        fx->xr += k * fx->step_x;
        fx->yr += k * fx->step_y;
        fx->zr += k * fx->step_z;
        // The perspective divides by depth: xr of 100 at zr 1000 shows 50 pixels from the centre,
        // and at 500 shows 100. The division needs a zr other than 0.
        fx->x = (int)((float)Screen_Center_X + fx->xr / fx->zr * 500);
        fx->y = (int)((float)Screen_Center_Y + fx->yr / fx->zr * 500);
        if (fx->name == GFX_FIREWORK_3D_ANIM) {
            fx->anim_timer = (int)((float)fx->anim_timer - Frame_ms);
            if (fx->anim_timer < 0) {
                fx->img_id += 1;
                if (fx->img_id >= (float)fx->img_count) fx->img_id = 0;
                fx->anim_timer = fx->anim_period;
            }
        }
        return false;
    }
    case GFX_TILE_FLYOFF:
        fx->anim_timer = (int)((float)fx->anim_timer - Frame_ms);
        // Anim_timer is a wait here. Once it is below 0 it stays there, so the tile accelerates
        // from then on and grows by 0.6 a second, up to a zoom of 2.
        if (fx->anim_timer < 0) {
            fx->move_speed += fx->move_accel * Frame_ms / 1000;
            const float d = fx->move_speed * Frame_ms / 1000;
            fx->xr += Trig_Cos((int)fx->move_angle) * d;
            fx->yr += Trig_Sin((int)fx->move_angle) * d;
            fx->zoom_x = fx->zoom_y = std::min(fx->zoom_x + 0.0006f * Frame_ms, 2.0f);
        }
        Fx_Sync(fx);
        return false;
    case GFX_WIDENING_PART:
        // Fading starts once the width passes 8, which takes about half a second from 0 at 15 a
        // second. Full opacity then lasts 2.5 seconds.
        if (fx->width_part > 8) {
            fx->alpha -= 0.4f * Frame_ms / 1000;
            if (fx->alpha < 0) { Fx_Free(fx); return true; }
        }
        fx->width_part = std::min(fx->width_part + 15 * Frame_ms / 1000, 16.0f);
        return false;

    case GFX_TILE_PART: case GFX_TILE_PART2:
        // Fadein is the remaining wait in milliseconds for these types, not an opacity rate.
        fx->Fadein -= Frame_ms;
        if (fx->Fadein > 0) {
            fx->xr += Fx_Rnd(-4, 4) * dt;
            fx->yr += Fx_Rnd(-4, 4) * dt;
            // While trembling a shard fades at a quarter of its flying rate: with Fadeout 0.5 a
            // wait of 400 milliseconds costs 0.1 of its opacity.
            fx->alpha -= 0.5f * fx->Fadeout * dt;
        } else {
            // The floor of 1 stops a braking shard from halting or turning back. A snow shard
            // starting at 2 with a pull of -10 reaches it after 0.1 seconds.
            fx->move_speed = std::max(fx->move_speed + fx->move_accel * dt, 1.0f);
            const float d = fx->move_speed * dt;
            fx->xr += fx->spd_x * d;
            fx->yr += fx->spd_y * d + fx->step_y * dt;
            // Gravity builds up in step_y, apart from the outward flight, so the floor on
            // move_speed does not affect the fall.
            fx->step_y += 40 * dt;
            fx->rotate_angle += fx->rotate_accel * dt;
            fx->rotate_accel = std::min(fx->rotate_accel * 1.1f, 50.0f);
            fx->alpha -= 2 * fx->Fadeout * dt;
        }
        Fx_Sync(fx);
        return false;
    case GFX_PUFF: {
        // Puffs share the floor of 1, so a braked puff still drifts outward.
        fx->move_speed = std::max(fx->move_speed + fx->move_accel * dt, 1.0f);
        const float d = fx->move_speed * dt;
        fx->xr += fx->spd_x * d;
        fx->yr += fx->spd_y * d;
        Fx_Sync(fx);
        return false;
    }
    case GFX_SPARK9_BURST: {
        const float d = fx->move_speed * dt;
        fx->xr += fx->spd_x * d;
        fx->yr += fx->spd_y * d;
        Fx_Sync(fx);
        if (Fx_OutOfScreen(fx)) { Fx_Free(fx); return true; }
        int hx = 0, hy = 0;
        // Sparks near the hammer are faint: opacity is 0.0005 for each pixel of horizontal plus
        // vertical distance, so 400 pixels give 0.2 and 2000 or more give 1. Without a hammer
        // position the opacity stays as it is.
        if (Fx_HammerPos(&hx, &hy))
            fx->alpha = std::min(0.0005f * (float)(std::abs(hx + 33 - fx->x) + std::abs(hy + 45 - fx->y)), 1.0f);
        return false;
    }
    case GFX_SHARD:
        // State counts the milliseconds lived, and Fadeout is the wait before the shard flies.
        fx->state = (int)((float)fx->state + Frame_ms);
        if ((float)fx->state > fx->Fadeout) {
            fx->move_speed = std::max(fx->move_speed + fx->move_accel * dt, 0.0f);
            const float d = fx->move_speed * dt;
            fx->xr += fx->step_x * d;
            fx->yr += fx->step_y * d + fx->spd_y * dt;
            fx->zr += 0.75f * fx->step_z * d;
            fx->spd_y += 10 * dt;
        }
        // The fade runs during the wait too, so full opacity lasts about 1.7 seconds in total and
        // a longer wait shortens the flight.
        fx->alpha -= 0.6f * dt;
        fx->img_id += 20 * dt;
        if (fx->img_id > (float)fx->img_count) fx->img_id = 0;
        // The turning speed follows the depth reached, with a minimum of 20 * 3 = 60 degrees a
        // second.
        fx->rotate_angle += std::max(std::fabs(fx->zr), 20.0f) * 3 * dt;
        Fx_Sync(fx);
        if (fx->alpha <= 0 || Fx_OutOfScreen(fx)) { Fx_Free(fx); return true; }
        return false;
    case GFX_TILE_PART_ALT:
        fx->spd_y += fx->move_accel * dt;
        fx->xr += fx->spd_x * dt;
        fx->yr += fx->spd_y * dt;
        fx->alpha -= 0.5f * dt;
        Fx_Sync(fx);
        if (fx->alpha <= 0 || Fx_OutOfScreen(fx)) { Fx_Free(fx); return true; }
        if (fx->anim_period > 0) {
            // The timer runs at double pace, so a period of 50 lasts about 25 milliseconds. The
            // period loses 5 with each frame shown, down to 5, and the animation speeds up as the
            // shard falls.
            fx->anim_timer = (int)((float)fx->anim_timer - 2 * Frame_ms);
            if (fx->anim_timer < 0) {
                fx->img_id += 1;
                if (fx->img_id >= (float)fx->img_count) fx->img_id = 0;
                fx->anim_timer = fx->anim_period;
                fx->anim_period = std::max(fx->anim_period - 5, 5);
            }
        }
        return false;
    case GFX_HOG_PUFF:
        Update_HogPuff(fx, old_x, old_y);
        return false;
    case GFX_HOG_FX_TOWARD:
        return Update_HogToward(fx, false);
    case GFX_HOG_FX_TOWARD2:
        return Update_HogToward(fx, true);
    case GFX_HOG_FX:
        // The result is dropped and true returned either way, so this effect is not culled and
        // ends by its own fade.
        Update_HogFx(fx);
        return true;
    case GFX_HOG_PARTICLE:
        return Update_HogParticle(fx);
    case GFX_STAR_SHINE:
        Move_Forced(fx);
        Fx_ZoomGrow(fx);
        Fx_SpinMs(fx);
        Fx_SceneFrames(fx);
        if (fx->state > 0) {
            if (fx->alpha < fx->Fadeout) fx->alpha += 2 * fx->Fadein * dt;
            // Once at the peak this holds in every later frame as well, so state is the number of
            // frames spent there. After that the peak itself is lowered, half as fast as the
            // opacity rose.
            if (fx->alpha >= fx->Fadeout) {
                fx->alpha = fx->Fadeout;
                fx->state -= 1;
            }
        }
        if (fx->state < 1) {
            fx->Fadeout -= fx->Fadein * dt;
            fx->alpha = fx->Fadeout;
            if (fx->Fadeout < 0.01f) {
                fx->state = -1;
                Fx_Free(fx);
                return true;
            }
        }
        return false;

    case GFX_PUFF_RISE: {
        Move_Linear(fx);
        const float half = (float)(screen_dx / 2);
        fx->spd_x = (half - fx->xr) * 0.003f;
        // In the top 200 pixels the puff is drawn to the middle of the screen, covering 0.8% of
        // the remaining way a frame.
        if (old_y < 201) {
            fx->spd_x = (half - fx->xr) * 0.002f;
            fx->spd_y = (20 - fx->yr) * 0.0003f;
            fx->step_x = (half - fx->xr) * 0.008f;
        } else {
            // Lower down it sways by up to 0.3 pixels a frame, with an angle that changes as it
            // rises: y 400 in state 3 gives 1200, which wraps to 120 degrees and a step of -0.15.
            fx->step_x = Trig_Cos(std::max((fx->y * fx->state) % 360, 0)) * 0.3f;
        }
        fx->rotate_speed += fx->rotate_accel * dt;
        fx->img_id += dt * (float)fx->anim_timer;
        if (fx->img_count > 0 && fx->img_id >= (float)fx->img_count) {
            fx->img_id = 0;
            fx->state -= 1;
        }
        if ((float)fx->state > fx->move_accel && fx->alpha < fx->Fadeout) fx->alpha += 0.75f * dt;
        if (!((float)fx->state > fx->move_accel)) {
            fx->step_x += fx->spd_x * dt;
            fx->step_y += fx->spd_y * dt;
        }
        if (fx->state < 1 || fx->y < 101) {
            fx->alpha -= 0.3f * dt;
            if (fx->alpha <= 0) { Fx_Free(fx); return true; }
        }
        // A last limit near the top edge, which frees the puff however visible it still is.
        if (fx->y <= 20) { Fx_Free(fx); return true; }
        return false;
    }
    case GFX_FRAME_FADE:
        if (fx->img_count > 0) {
            fx->img_id += dt * (float)fx->anim_timer;
            // Move_accel is the frame number at which the fade begins, not an acceleration.
            if (fx->img_id >= fx->move_accel) fx->state = 0;
            fx->img_id = std::min(fx->img_id, (float)fx->img_count);
        }
        if (fx->state >= 1 && fx->alpha < fx->Fadeout) fx->alpha = std::min(fx->alpha + 0.6f * dt, 1.0f);
        if (fx->state < 1) {
            fx->alpha -= 0.8f * dt;
            if (fx->alpha <= 0) { Fx_Free(fx); return true; }
        }
        return false;
    case GFX_DROP_FADE:
        Move_Linear(fx);
        // The test allows equality so that the opacity can step past Fadeout and meet the next
        // condition, which starts the countdown.
        if ((float)fx->state > fx->move_accel && fx->alpha <= fx->Fadeout)
            fx->alpha = std::min(fx->alpha + 1.05f * dt, 1.0f);
        // State is a time in milliseconds that runs only at full opacity, so the fade-in does not
        // use it up. When it reaches move_accel the drop starts to accelerate, and below 1 it
        // fades.
        if (fx->alpha >= fx->Fadeout) fx->state = (int)((float)fx->state - Frame_ms);
        if (!((float)fx->state > fx->move_accel)) {
            fx->step_x += fx->spd_x * dt;
            fx->step_y += fx->spd_y * dt;
        }
        if (fx->state < 1) {
            fx->alpha -= 0.75f * dt;
            if (fx->alpha <= 0) { Fx_Free(fx); return true; }
        }
        return false;
    default:
        return false;                       // no rule: culled on its unchanged position
    }
}

} // namespace

// Sources 1 and 2 push linearly less toward the edge of their range.
void HogVector_Force(int mask, int x, int y)
{
    for (int k = 1; k <= 2; ++k) {
        // Source k answers to bit k - 1: mask 1 means source 1, mask 2 source 2, and mask 3 both.
        if (!(mask & (1 << (k - 1)))) continue;
        const HOGObj_Vector* v = Hog_Vectors[k].get();
        // A range of 0 or less is skipped because it is the divisor below.
        if (!v || v->Intensity == 0 || v->range <= 0) continue;
        const float dx = (float)(x - v->X), dy = (float)(y - v->Y);
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < (float)v->range) {
            // At 50 pixels from a source with range 200 the factor is 0.75, so a speed of 40 at
            // intensity 1 adds 30. Both sources add to the same sums, which the caller has to
            // clear first.
            const float f = 1 - d / (float)v->range;
            Vector_ForceX += v->speed_X * v->Intensity * f;
            Vector_ForceY += v->speed_Y * v->Intensity * f;
        }
    }
}

void Gfx_UpdateAll()
{
    Gfx_LiveCount = 0;
    // The pool is walked in slot order, so an effect created during the pass is still updated in
    // it if its slot lies ahead, and otherwise waits for the next pass.
    for (int i = 0; i < GFX_POOL_SIZE; ++i) {
        Gfx_Obj* fx = Gfx_Pool[i].get();
        if (!fx || fx->name == -1) continue;
        // Waiting effects are counted too, since they occupy a slot. Gfx_CreateTilePart uses this
        // count to shorten its shards' life.
        ++Gfx_LiveCount;
        if (fx->delay_start > 0) {
            // The frame that uses up the delay also moves the effect. With frames of 16
            // milliseconds a delay of 30 goes to 14, then -2, and the second frame already moves.
            fx->delay_start = (int)((float)fx->delay_start - Frame_ms);
            if (fx->delay_start > 0) continue;
        }
        // Taken before the rule runs, because the trails compare against it to see whether the
        // effect moved.
        const int old_x = fx->x, old_y = fx->y;
        ++Gfx_MovedCount;
        // An effect with its own mover skips both the type rule and the cull, so that function is
        // responsible for ending it.
        if (fx->move_fn) {
            fx->move_fn(fx);
            continue;
        }
        const int type = fx->name;
        if (Update_Type(fx, old_x, old_y)) continue;
        if (fx->name != type || Gfx_Pool[i].get() != fx) continue;   // freed or reused by its rule
        // Tests whole-pixel positions: an x of -16 stays and -17 is freed. Types without a rule
        // come here as well, on the position they were given.
        if (fx->x > screen_dx + CULL_MARGIN || fx->y > screen_dy + CULL_MARGIN ||
            fx->x < -CULL_MARGIN || fx->y < -CULL_MARGIN)
            Fx_Free(fx);
    }
}
