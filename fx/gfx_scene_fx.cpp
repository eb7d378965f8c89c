// fx/gfx_scene_fx.cpp — the effects scenes ask for by their scripts: star shines, homing puffs,
// scene effects and particles with all their settings, effects sent toward a point, drifting
// sprites and leaves, emitter rings; and the small creators kept ready for screens to come.
#include "fx/fx.h"

#include "fx/fx_local.h"

#include <cmath>
#include <cstdio>

#include "core/core.h"
#include "core/gfx.h"

namespace {

// Turns requests from scripts and screens into effect objects. A typical creator takes a slot from
// Gfx_Alloc, gives up if none comes back, lets Fx_Begin set type, place, image, depth, alpha and
// zoom, and then fills in the fields its type needs. The same field can carry different things for
// different types: spd_x is a drift in one and a target coordinate in another. Other creators hand
// their values on to Gfx_CreateSprite, Gfx_CreateMoving or Gfx_Emit. Randomness comes from Fx_Rand
// and Fx_Rnd, so adding, removing or moving a draw changes what a seeded scene shows.
constexpr float RAD_TO_DEG = 57.29577951308232f;

// What both star shines set.
Gfx_Obj* StarShine(PlatImage* image, int frames, float x, float y, int z, float Fadein, int anim_rate, float scale,
                   float scale_max, int blend, float Fadeout, int rotate_speed, int r, int g, int b)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return nullptr;
    // Starts at alpha 0. Gfx_HogStarShineEx raises it to 1 after this returns, while
    // Gfx_HogStarShine leaves it as it is.
    Fx_Begin(fx, GFX_STAR_SHINE, x, y, image, z, 0, 1);
    fx->blend_mode = blend;
    fx->state = 1;
    // The plain star shine stays where it was put. Gfx_HogStarShineEx overwrites both steps
    // afterwards.
    fx->step_x = fx->step_y = 0;
    fx->Fadeout = Fadeout;
    fx->Fadein = Fadein;
    fx->scale = scale;
    fx->scale_max = scale_max;
    fx->zoom_x = 0.05f;
    fx->zoom_y = 1;
    fx->delay_start = 0;
    fx->img_count = frames;
    fx->img_id = 0;
    fx->anim_timer = anim_rate;
    fx->anim_type = 3;
    Fx_SetTintRGB(fx, (float)r, (float)g, (float)b);
    // A random starting angle keeps stars created together from looking like copies of one
    // another.
    fx->rotate_angle = (float)Fx_Rand(1, 360);
    fx->rotate_speed = (float)rotate_speed;
    fx->rotate_accel = 3;
    return fx;
}

// A heading in whole degrees: 0 picks one at random, a negative one is turned once round.
int Heading(int d)
{
    // Because 0 is taken as the request for a random heading, a caller that wants to go along
    // angle 0 has to pass 360.
    if (d == 0) d = Fx_Rand(1, 360);
    // One turn is added at most: -90 becomes 270, but -400 becomes -40 and stays negative.
    if (d < 0) d += 360;
    return d;
}

} // namespace

// ---- star shines, puffs ----------------------------------------------------------------------------

Gfx_Obj* Gfx_HogStarShine(int x, int y, int z, int Fadein, int anim_rate, int scale, int scale_max, int blend,
                          float Fadeout, int rotate_speed, int r, int g, int b)
{
    // The strip and its 40 frames are fixed here, so the two must be changed together.
    return StarShine(img_fx_star_shine, 40, (float)x, (float)y, z, (float)Fadein, anim_rate, (float)scale,
                     (float)scale_max, blend, Fadeout, rotate_speed, r, g, b);
}

// A star shine with its own image that also moves. It lets StarShine fill the common fields and
// then overrides alpha, delay and steps, so these lines have to come after that call.
void Gfx_HogStarShineEx(PlatImage* image, int frames, int x, int y, int z, float Fadein, int anim_rate, float scale,
                        float scale_max, int blend, float Fadeout, int rotate_speed, int r, int g, int b, int direction,
                        int speed, int delay_max, float vector_sensitivity)
{
    Gfx_Obj* fx = StarShine(image, frames, (float)x, (float)y, z, Fadein, anim_rate, scale, scale_max, blend, Fadeout,
                            rotate_speed, r, g, b);
    if (!fx) return;
    fx->vector_sensitivity = vector_sensitivity;
    fx->alpha = 1;
    // Each star waits its own random time up to delay_max, so a group made in one go does not
    // light up all at once.
    fx->delay_start = Fx_Rand(1, delay_max);
    fx->Remove_when_scroll = 0;
    // Speed arrives in thousandths: 250 gives a step of 0.25.
    const float u = (float)speed * 0.001f;
    if (direction != 0) {
        fx->step_x = u * Trig_Cos(direction);
        fx->step_y = u * Trig_Sin(direction);
    } else {
        // With no direction given, each axis is drawn by itself between -u and u. The star can
        // therefore be slower than u or, on a diagonal, up to about 1.4 times faster, whereas a
        // given direction always moves at u.
        fx->step_x = Fx_Rnd(-u, u);
        fx->step_y = Fx_Rnd(-u, u);
    }
}

// A puff that drifts off, then homes in on the target; a target with y = -x homes from the start.
void Gfx_HogPuff(float x, float y, int target_x, int target_y, int r, int g, int b, int Fadeout, int homing_speed,
                 int z)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    // The casts drop the fraction, so the puff starts on a whole pixel: 120.8 becomes 120. Its
    // zoom lies between 0.5 and 0.75.
    Fx_Begin(fx, GFX_HOG_PUFF, (float)(int)x, (float)(int)y, img_puffball, z, 1, 0.5f + Fx_Rnd(0, 0.25f));
    fx->move_speed = (float)(Fx_Rand(1, 8) + 2);
    fx->state = 2;
    fx->move_accel = 1;
    fx->Fadeout = (float)Fadeout;
    fx->delay_start = Fx_Rand(1, 100);
    const int a = Fx_Rand(1, 360);
    fx->move_angle = (float)a;
    // The steps are scaled by the frame time at the moment of creation and stored, so the puff
    // keeps the value of the frame it was born in.
    fx->step_x = fx->move_speed * Trig_Cos(a) * Frame_dt_s;
    fx->step_y = fx->move_speed * Trig_Sin(a) * Frame_dt_s;
    // For this type the two speed fields hold the target point, not a speed.
    fx->spd_x = (float)target_x;
    fx->spd_y = (float)target_y;
    // Targets such as (0, 0) or (100, -100) take this branch. The drift steps are then replaced by
    // homing_speed along the same random angle, without the frame time, and move_accel goes from 1
    // to -1000.
    if (target_y == -target_x) {
        fx->move_accel = -1000;
        fx->step_x = (float)homing_speed * Trig_Cos(a);
        fx->step_y = (float)homing_speed * Trig_Sin(a);
    }
    // width_part carries the homing speed for this type; Gfx_CreateHogParticle uses the same field
    // for an alpha.
    fx->width_part = (float)homing_speed;
    fx->img_count = 32;
    fx->img_id = 0;
    fx->anim_timer = 20;
    Fx_SetTintRGB(fx, (float)r, (float)g, (float)b);
}

// ---- scene effects and particles -----------------------------------------------------------------------

Gfx_Obj* Gfx_CreateHogFx(PlatImage* image, int frames, int first_frame, int r, int g, int b, int anim_rate, int speed,
                         float alpha, float vector_sensitivity, int x, int y, int angle, int angle_spread, int z,
                         float zoom_x, float scale, float zoom_y, float Fadein, int life, int state, int bound,
                         int accel, int rotate_speed, int direction, float scale_max, int blend, float drift_x,
                         float drift_y, int anim_type)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return nullptr;
    Fx_Begin(fx, GFX_HOG_FX, (float)x, (float)y, image, z, alpha, 1);
    fx->vector_sensitivity = vector_sensitivity;
    fx->blend_mode = blend;
    // Here Fadeout keeps the wanted alpha. That matters when a fade-in is asked for, because the
    // next lines clear fx->alpha and this is then the only copy left in the object.
    fx->Fadeout = alpha;
    fx->Fadein = Fadein;
    if (Fadein > 0) fx->alpha = 0;
    // Life is stretched by up to a quarter so that effects started together do not end together:
    // 1000 gives something from 1000 to 1250.
    fx->data1 = (int)((float)life + Fx_Rnd(0, (float)life * 0.25f));
    // data2 keeps the state as the script gave it, including 0, while fx->state replaces 0 by 1.
    // The two differ only in that case.
    fx->data2 = state;
    fx->state = state != 0 ? state : 1;
    fx->data3 = std::clamp(bound, 0, 89);
    fx->bz_t = 0;
    fx->zoom_x = zoom_x;
    fx->zoom_y = zoom_y;
    fx->scale = scale;
    fx->scale_max = scale_max;
    // Acceleration comes in hundredths: 150 is stored as 1.5.
    fx->move_accel = (float)accel * 0.01f;
    // A spread above 360 does double duty: it is copied into rotate_accel and still widens the
    // random angle below. A spread of 360 or less leaves rotate_accel at 0.
    fx->rotate_accel = angle_spread > 360 ? (float)angle_spread : 0.0f;
    fx->rotate_angle = (float)angle;
    // The spread counts to both sides: an angle of 90 with a spread of 30 starts between 60 and
    // 120.
    if (angle_spread > 0) fx->rotate_angle += Fx_Rnd(-(float)angle_spread, (float)angle_spread);
    fx->rotate_speed = (float)rotate_speed;
    const int d = Heading(direction);
    fx->step_x = (float)speed * Trig_Cos(d);
    fx->step_y = (float)speed * Trig_Sin(d);
    // Steps below a millionth are set to exactly 0, so an effect sent along one axis has no tiny
    // leftover movement on the other.
    if (std::fabs(fx->step_x) < 0.000001f) fx->step_x = 0;
    if (std::fabs(fx->step_y) < 0.000001f) fx->step_y = 0;
    // Drift is in thousandths here but in hundredths in Gfx_CreateHogParticle, so the same script
    // number drifts ten times faster there.
    fx->spd_x = drift_x * 0.001f;
    fx->spd_y = drift_y * 0.001f;
    fx->delay_start = 0;
    fx->img_id = (float)first_frame;
    fx->anim_type = anim_type;
    fx->img_count = frames;
    fx->anim_timer = anim_rate;
    Fx_SetTintRGB(fx, (float)r, (float)g, (float)b);   // given by the script: an old slot's tint would show
    // A single image has nothing to animate. This has to follow the assignments above, because it
    // replaces both the frame count and first_frame.
    if (frames <= 1) {
        fx->img_count = 0;
        fx->img_id = 0;
    }
    fx->Remove_when_scroll = 0;
    return fx;
}

// Builds one particle of a scene emitter, with random spread on fade, zoom, heading and animation
// rate so that neighbours differ. The plain arguments are the middle or the limit of those
// spreads.
Gfx_Obj* Gfx_CreateHogParticle(PlatImage* image, int frames, int state, int r, int g, int b, int anim_rate, int speed,
                               float alpha, int x, int y, int rotate_angle, int dir_spread, int dir_centre,
                               int rotate_speed, int z, float zoom, float zoom_growth, float Fadein, int accel,
                               float scale_max, float zoom_spread, int data1, float drift_x, float drift_y, int delay,
                               int fade, int fade_spread)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return nullptr;
    Fx_Begin(fx, GFX_HOG_PARTICLE, (float)x, (float)y, image, z, alpha, 1);
    fx->state = state != 0 ? state : 1;
    // A random part of fade_spread is taken off, both in hundredths: fade 50 and spread 20 give
    // about 0.30 to 0.49. The floor of 0.001 keeps the value above zero when the spread is larger
    // than the fade.
    fx->Fadeout = std::max((float)fade * 0.01f - (float)Fx_Rand(1, fade_spread) * 0.01f, 0.001f);
    // The wanted alpha is saved here because a fade-in sets fx->alpha to 0 just below.
    // Gfx_CreateHogFx saves it in Fadeout instead.
    fx->width_part = alpha;
    fx->Fadein = Fadein;
    if (Fadein > 0) fx->alpha = 0;
    fx->data1 = data1;
    // The starting point is kept beside the moving position, in whole pixels.
    fx->Nframe_oldx = x;
    fx->Nframe_oldy = y;
    fx->zoom_y = zoom;
    // The starting zoom lies between zoom and zoom * zoom_spread, plus one frame of growth: 0.5
    // with a spread of 2 starts between 0.5 and 1. The result is held at 0 or above, then cut to
    // scale_max, so the maximum has the last word.
    fx->zoom_x = std::min(std::max(Fx_Rnd(zoom, zoom * zoom_spread) + zoom_growth * Frame_dt_s, 0.0f), scale_max);
    fx->scale = zoom_growth;
    fx->scale_max = scale_max;
    fx->move_accel = (float)accel * 0.01f;
    fx->rotate_angle = (float)rotate_angle;
    fx->rotate_speed = (float)rotate_speed;
    // A centre of 0 means any direction. Otherwise half the spread lies on each side: centre 90
    // with spread 40 gives 70 to 110.
    int d = dir_centre != 0 ? Fx_Rand((int)((float)dir_centre - (float)dir_spread * 0.5f),
                                      (int)((float)dir_centre + (float)dir_spread * 0.5f))
                            : Fx_Rand(1, 360);
    // A narrow centre can draw below zero: centre 10 with spread 40 may give -10, which becomes
    // 350.
    if (d < 0) d += 360;
    // The values 999 and 888 are markers as well as speeds. They replace the requested
    // rotate_angle by the heading, and they also stay in rotate_speed unchanged.
    if (rotate_speed == 999 || rotate_speed == 888) fx->rotate_angle = (float)d;   // faces its way
    fx->step_x = (float)speed * Trig_Cos(d);
    fx->step_y = (float)speed * Trig_Sin(d);
    fx->spd_x = drift_x * 0.01f;
    fx->spd_y = drift_y * 0.01f;
    fx->delay_start = delay;
    fx->img_count = frames;
    // The rate varies by a fifth either way, so 50 becomes 40 to 60 and the particles do not
    // change frames in step. The cast drops fractions, so rates below 5 get no variation.
    fx->anim_timer = anim_rate + Fx_Rand((int)((float)-anim_rate * 0.2f), (int)((float)anim_rate * 0.2f));
    if (frames > 0) {
        fx->img_id = (float)Fx_Rand(1, frames - 1);
        // With a rate of 0 the strip is not played, but the random frame drawn above stays in
        // img_id. A script can use this to scatter still pictures taken from one strip.
        if (fx->anim_timer == 0) fx->img_count = 0;
    }
    // Comes after the random choice so that a single image always ends on frame 0, whatever was
    // drawn.
    if (frames <= 1) {
        fx->img_count = 0;
        fx->img_id = 0;
    }
    Fx_SetTintRGB(fx, (float)r, (float)g, (float)b);
    fx->bz_t = 0;
    fx->Remove_when_scroll = 0;
    return fx;
}

// The direct way in: steps, delay, state and rotation are stored as given, with no hundredths, no
// random heading and no replacement of state 0. Callers do their own scaling, as Gfx_HogFxToward
// does.
Gfx_Obj* Gfx_CreateHogFxRaw(PlatImage* image, int type, int x, int y, int z, float step_x, float step_y,
                            int rotate_angle, int delay, float alpha, float Fadeout, float zoom, int frames,
                            int anim_rate, int state, float rotate_speed, int data1, int data2)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return nullptr;
    Fx_Begin(fx, type, (float)x, (float)y, image, z, alpha, zoom);
    fx->state = state;
    fx->Fadeout = Fadeout;
    fx->data1 = data1;
    fx->data2 = data2;
    fx->scale = 1;
    fx->step_x = step_x;
    fx->step_y = step_y;
    fx->delay_start = delay;
    fx->rotate_angle = (float)rotate_angle;
    // The strip starts at a random frame, and frame 0 can be among them, unlike in
    // Gfx_CreateHogParticle.
    fx->img_id = (float)Fx_Rand(0, frames - 1);
    fx->img_count = frames;
    fx->anim_timer = anim_rate;
    Fx_SetTintRGB(fx, 255, 255, 255);
    fx->rotate_speed = rotate_speed;
    fx->width_part = 0;
    fx->Remove_when_scroll = 0;
    return fx;
}

// An effect from near (x, y) heading for near the target. Its first random number is drawn and
// not used, so a seeded scene repeats the same picture.
void Gfx_HogFxToward(PlatImage* image, int frames, float Fadeout, int x, int y, int jitter_x, int jitter_y,
                     int target_x, int target_y, int target_jitter_x, int target_jitter_y, int z, int speed,
                     float anim_rate, int state, int state_spread, int type)
{
    (void)Fx_Rand(1, 100);
    // Start and target are moved off in whole pixels, each axis by its own draw. The angle is
    // worked out from these shifted points, not from the ones passed in, so every effect of a
    // stream takes a slightly different line.
    const int sx = x + Fx_Rand(-jitter_x, jitter_x), sy = y + Fx_Rand(-jitter_y, jitter_y);
    const int tx = target_x + Fx_Rand(-target_jitter_x, target_jitter_x);
    const int ty = target_y + Fx_Rand(-target_jitter_y, target_jitter_y);
    // From (100, 100) to (200, 200) this gives 45. When both points fall together atan2 gives 0,
    // and the effect leaves along angle 0 rather than in a random direction.
    const float angle = std::atan2((float)(ty - sy), (float)(tx - sx)) * RAD_TO_DEG;
    // The fraction is dropped toward zero, so 45.7 and 45.2 both fly at 45. The angle runs from
    // -180 to 180 and serves as both the heading and the picture's rotation.
    const int a = (int)angle;
    // The effect starts with alpha 0 and no delay. State and spread are also split into the data
    // fields: state 500 with a spread of 100 stores 400 in data1 and 100 in data2.
    Gfx_CreateHogFxRaw(image, type, sx, sy, z, (float)speed * Trig_Cos(a), (float)speed * Trig_Sin(a), a, 0, 0,
                       Fadeout, Fx_Rnd(0.75f, 1), frames, (int)anim_rate, state, 2, state - state_spread,
                       state_spread);
}

// ---- drifting sprites, emitter rings ---------------------------------------------------------------------

void Gfx_Spark18Sprite(int x, int y, int z, int delay_max, int size)
{
    // The quotient is a whole number before it becomes a float: size 90000 with a draw of 40000
    // gives 2. The limits keep the zoom between 0.5 and 8, so small sizes all end at 0.5.
    const float zoom = std::min(std::max(0.5f, (float)(size / Fx_Rand(20000, 50000))), 8.0f);
    const float sx = Fx_Rnd(-0.4f, 0.4f), sy = Fx_Rnd(-0.4f, 0.4f);
    const int delay = Fx_Rand(1, delay_max);
    Gfx_CreateSprite(img_spark18, GFX_DRIFT_SPRITE, x, y, z, sx, sy, delay, Fx_Rnd(0.1f, 0.4f), 0.0005f, zoom, 24, 40,
                     255, 255, 255, 8, 0, 30, 0);
}

// A leaf drifts more slowly than the sparks of Gfx_Spark18Sprite, at most 0.15 per axis against
// 0.4, and is more solid, with an alpha of 0.5 to 0.7. The caller chooses its tint.
void Gfx_LeafSprite(int x, int y, int z, int delay_max, int r, int g, int b)
{
    const float sx = Fx_Rnd(-0.15f, 0.15f), sy = Fx_Rnd(-0.15f, 0.15f);
    const int delay = Fx_Rand(1, delay_max);
    const float alpha = Fx_Rnd(0.5f, 0.7f);
    Gfx_CreateSprite(img_leafeffect1, GFX_DRIFT_SPRITE, x, y, z, sx, sy, delay, alpha, 0.01f, Fx_Rnd(0.8f, 1.5f), 32,
                     20, r, g, b, 5, 0, 10, 0);
}

// count sprites opening round (x, y) one after the other. A count below 1 makes none.
void Gfx_EmitHog(int count, int x, int y, int z, float zoom, int r, int g, int b, PlatImage* image, int rotate_speed,
                 float Fadeout, int delay_step, int follow, float Fadein, int rotate_accel)
{
    if (count < 1) return;
    // Multiplying before dividing keeps rounding from adding up around the ring: 7 sprites stand
    // at 0, 51, 102, 154, 205, 257 and 308 degrees. Sprite i waits i * delay_step, so the first
    // one has no delay.
    for (int i = 0; i < count; ++i)
        Gfx_Emit(GFX_EMIT_SPRITE, image, nullptr, 0, x, y, 0.01f, zoom, i * delay_step, 0, (i * 360 / count) % 360, 0,
                 (float)rotate_accel, (float)rotate_speed, Fadeout, 20, r, g, b, z, 1, follow, Fadein);
}

// The ring of Gfx_EmitHog with more left to the caller: first angle and delay, alpha, strip, rate
// and state. A count below 1 makes nothing, which also keeps the division by count valid.
void Gfx_EmitHammer(int count, int x, int y, int z, float zoom, int r, int g, int b, PlatImage* image,
                    int rotate_speed, float Fadeout, int delay_step, int follow, float Fadein, int rotate_accel,
                    float alpha, int first_delay, int first_angle, int anim_rate, int frames, int state)
{
    if (count < 1) return;
    int a = first_angle;
    for (int i = 0; i < count; ++i) {
        Gfx_Emit(GFX_EMIT_SPRITE, image, nullptr, 0, x, y, alpha, zoom, first_delay + i * delay_step, frames, a, 0,
                 (float)rotate_accel, (float)rotate_speed, Fadeout, anim_rate, r, g, b, z, state, follow, Fadein);
        // The step is rounded down once and then repeated, so 7 sprites are 51 degrees apart and
        // the last gap is 54. Wrapping here keeps the next angle within one turn.
        a = Trig_Index(a + 360 / count) % 360;
    }
}

// ---- creators kept ready for screens to come --------------------------------------------------------------

void Gfx_Spark18Float()
{
    Gfx_Obj* fx = Gfx_Alloc(1);
    if (!fx) return;
    Fx_Begin(fx, GFX_DRIFT_SPRITE, (float)MapFx_SpawnX, (float)MapFx_SpawnY, img_spark18, -5, 0, 1);
    fx->spd_x = Fx_Rnd(-0.005f, 0.005f);
    // About nine in ten are slow sparks that start invisible. The rest drift up to twenty times
    // faster and start visible, as strongly as the scan's current level allows.
    if (Fx_Rand(1, 100) < 91) {
        fx->spd_y = Fx_Rnd(-0.005f, 0.005f);
        fx->anim_timer = 40;
        fx->Fadeout = 0.0007f;
    } else {
        // Replaces the slow value drawn before the test. That earlier draw is made in both cases,
        // so it still counts in a seeded sequence.
        fx->spd_x = Fx_Rnd(-0.1f, 0.1f);
        fx->spd_y = Fx_Rnd(-0.1f, 0.1f);
        fx->anim_timer = 20;
        fx->Fadeout = 0.0005f;
        fx->alpha = 0.25f * MapFx_SpawnLevel;
    }
    fx->state = 6;
    fx->move_accel = 3;
    fx->step_x = fx->step_y = 0;
    fx->delay_start = 0;
    Fx_SetTintRGB(fx, (float)Fx_Rand(1, 100), (float)(Fx_Rand(1, 50) + 200), (float)Fx_Rand(1, 150));
    fx->img_count = 24;
    fx->img_id = Fx_Rnd(0, 23);
}

void Gfx_Spark11Move(int x, int y)
{
    Gfx_CreateMoving(img_spark11, GFX_STILL_SPARK, x, y, 0, 0, 0, Fx_Rnd(0.2f, 0.35f), Fx_Rnd(0.2f, 0.4f), -5, 1);
}

void Gfx_Spark11Shine(float x, float y)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, GFX_SHINE, x, y, img_spark11, -5, Fx_Rnd(0.65f, 0.8f), 0.4f);
    Fx_SetTintRGB(fx, (float)(Fx_Rand(1, 50) + 20), (float)(Fx_Rand(1, 50) + 150), (float)(Fx_Rand(1, 50) + 50));
    fx->step_x = Fx_Rnd(-20, 20) * Frame_dt_s;
    fx->step_y = Fx_Rnd(-10, 10) * Frame_dt_s;
    // The pull is 0.3 percent of the way to a fixed point, 78 in from the right edge and 228 down.
    // With a screen 1024 wide, a spark at x 446 gets 500 * 0.003 = 1.5.
    fx->spd_x = ((float)screen_dx - 78 - x) * 0.003f;
    fx->spd_y = (228 - y) * 0.003f;
    fx->rotate_speed = (float)(Fx_Rand(1, 50) + 50);
    fx->rotate_accel = 150;
    fx->state = 0;
    fx->delay_start = Fx_Rand(1, 50);
}

// 180 sparks on a small circle drifting outward, appearing over a second.
void Gfx_Spark6Trail(int x, int y)
{
    for (int a = 0; a < 360; a += 2) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        // A missing slot ends the whole ring, so a crowded screen shows only its first part.
        if (!fx) return;
        const float c = Trig_Cos(a), s = Trig_Sin(a);
        // The spark starts 11 from the centre, and its steps use the same cosine and sine, which
        // is what sends it straight outward.
        Fx_Begin(fx, GFX_SPARK6_TRAIL, (float)x + 11 * c, (float)y + 11 * s, img_spark6, -1, Fx_Rnd(0, 0.2f) + 0.8f,
                 Fx_Rnd(0.5f, 0.6f));
        fx->delay_start = Fx_Rand(1, 1200);
        const float v = 0.15f + Fx_Rnd(0, 0.05f);
        fx->step_x = v * c;
        fx->step_y = v * s;
        fx->move_accel = 0.05f + Fx_Rnd(0, 0.05f);
        Fx_SetTintRGB(fx, (float)(Fx_Rand(1, 50) + 50), (float)(Fx_Rand(1, 55) + 200), (float)(Fx_Rand(1, 50) + 100));
        // The picture is turned at right angles to its way out: the spark at 300 degrees is drawn
        // at 30.
        fx->rotate_angle = (float)((a + 90) % 360);
        fx->state = 7;
        fx->Fadeout = 0.5f;
    }
}

// 30 red sparks opening round a small circle one after the other.
void Gfx_Spark10Spin(int x, int y)
{
    for (int a = 0; a < 360; a += 12) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        const float c = Trig_Cos(a), s = Trig_Sin(a);
        Fx_Begin(fx, GFX_SPIN_SPARK, (float)x + 7 * c, (float)y + 7 * s, img_spark10, -1, Fx_Rnd(0, 0.2f) + 0.8f, 0.5f);
        // The delay follows the angle, so the circle opens in order: neighbours 12 degrees apart
        // start 60 apart, and the last one, at 348, waits 1740.
        fx->delay_start = 5 * a;
        fx->step_x = 0.4f * c;
        fx->step_y = 0.4f * s;
        Fx_SetTintRGB(fx, 200, 18, 25);
        fx->rotate_angle = (float)((a + 90) % 360);
        fx->state = 3;
        fx->Fadeout = 0.6f;
    }
}

void Gfx_PuffRise(float x, float y, float /*ignored*/, int z, float size, float scale, int delay, float rise)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    // The floor of 0.4 keeps small puffs visible: size 1 at scale 1 gives 0.6, while size 0.5
    // would give 0.3 and is raised to 0.4.
    const float zoom = std::max(0.6f * size * scale, 0.4f);
    Fx_Begin(fx, GFX_PUFF_RISE, x, y, img_puffball, z, 0, zoom);
    Fx_SetTintRGB(fx, 180, 220, 100);
    fx->step_x = Fx_Rnd(-6, 6) * Frame_dt_s;
    // The random part is zero or negative, and rise shifts the whole range, so a negative rise
    // strengthens the upward movement.
    fx->step_y = (Fx_Rnd(-3, 0) + rise) * Frame_dt_s;
    // The pull is toward the middle of the screen across and toward y 100, three times weaker in
    // height: a puff at y 400 gets -0.3.
    fx->spd_x = (0.5f * (float)screen_dx - x) * 0.003f;
    fx->spd_y = (100 - y) * 0.001f;
    fx->state = 3;
    fx->move_accel = 2;
    fx->img_count = 32;
    fx->anim_timer = 25;
    fx->img_id = (float)Fx_Rand(1, 31);
    // Sizes below 0.5 are halved, so 0.4 gives 0.2 while 0.5 stays 0.5.
    fx->Fadeout = size < 0.5f ? size * 0.5f : size;
    fx->delay_start = delay;
}

// Its strip is loaded by no screen: the frame draws nothing until one is given.
void Gfx_FrameFade(int x, int y, int z, float size, float scale, int delay)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, GFX_FRAME_FADE, (float)x, (float)y, nullptr, z, 0, Fx_Rnd(0.5f, 1) * scale);
    Fx_SetTintRGB(fx, 255, 255, 255);
    fx->step_x = Fx_Rnd(-3, 3) * Frame_dt_s;
    fx->step_y = Fx_Rnd(-3, 3) * Frame_dt_s;
    fx->rotate_angle = (float)Fx_Rand(1, 360);
    fx->state = 1;
    fx->move_accel = 48;
    fx->img_count = 60;
    fx->anim_timer = 20;
    // Sizes up to 0.75 all give 0.75; a size of 0.9 stays 0.9.
    fx->Fadeout = std::max(size < 0.5f ? size * 1.15f : size, 0.75f);
    fx->delay_start = delay;
}

// A drop that moves straight down from a fixed starting step, with no sideways draw. Its zoom is
// held between 0.7 and 1, so a size of 0.5 at scale 1, which works out at 0.6, is shown at 0.7.
void Gfx_DropFade(int x, int y, int z, float size, float scale)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, GFX_DROP_FADE, (float)x, (float)y, img_fx_drop, z, 0.25f,
             std::max(std::min(1.2f * size * scale, 1.0f), 0.7f));
    Fx_SetTintRGB(fx, 255, 255, 255);
    fx->step_x = 0;
    fx->step_y = 4 * Frame_dt_s;
    fx->spd_y = 0.5f;
    fx->delay_start = Fx_Rand(1, 150);
    fx->state = 500;
    fx->move_accel = 200;
    fx->img_count = 0;
    fx->Fadeout = std::min(1.75f * size, 1.0f);
}

void Gfx_JokerPreview2(int x, int y, int width)
{
    std::printf("%d\n", width);
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    const int w = PlatDraw_ImageWidth(img_fx_preview_joy);
    // The zoom fits the picture to the requested width: 150 over an image 300 wide gives 0.5. An
    // image without a width falls back to 1 instead of dividing by zero.
    const float zoom = w > 0 ? (float)width / (float)w : 1.0f;
    Fx_Begin(fx, GFX_JOKER_PREVIEW2, (float)x, (float)y, img_fx_preview_joy, -1, 1, zoom);
    // zoom_y holds ten times the fitted zoom, so it follows the requested width too: 0.5 gives 5.
    fx->zoom_y = zoom / 0.1f;
    Fx_SetTintRGB(fx, 50, 255, 180);
    fx->Fadeout = 0.2f;
    fx->state = 1;
}

// 144 star puffs on a circle, four turns of it, one after the other.
void Gfx_StarPuff(int x, int y, int z, int delay)
{
    for (int k = 0; k <= 1430; k += 10) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        // k runs on through all four turns because the delay is built from it; only the angle is
        // brought back into one turn.
        const int a = k % 360;
        const float c = Trig_Cos(a), s = Trig_Sin(a);
        Fx_Begin(fx, GFX_PUFF, (float)x + 16 * c, (float)y + 16 * s, img_fx_star_shine, z, 1, 2);
        fx->img_count = 40;
        fx->img_id = (float)Fx_Rand(1, 31);
        fx->anim_period = 16;
        // Each puff starts 60 after the one before. A turn of 36 puffs therefore takes 2160, and
        // the last puff waits delay + 8580.
        fx->delay_start = delay + 6 * k;
        fx->spd_x = 5 * c;
        fx->spd_y = 5 * s;
        fx->move_speed = 5;
        Fx_SetTintRGB(fx, (float)Fx_Rand(1, 255), (float)Fx_Rand(1, 255), (float)Fx_Rand(1, 255));
        fx->rotate_angle = (float)((k + 90) % 360);
        fx->state = 3;
        fx->Fadeout = 0.00015f;
    }
}

void Gfx_SpinAnim(float x, float y, PlatImage* image, int frames, int z)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) {
        std::printf("no more room for crystal fx\n");
        return;
    }
    Fx_Begin(fx, GFX_SPIN_ANIM, x, y, image, z, 1, 1 + Fx_Rnd(0, 1));
    fx->step_x = Fx_Rnd(-130, 130) * Frame_dt_s;
    // The range leans toward negative y, so more of the sprites set off upward than downward.
    fx->step_y = Fx_Rnd(-100, 50) * Frame_dt_s;
    fx->move_accel = 1.5f;
    fx->state = 6;
    fx->delay_start = Fx_Rand(1, 100);
    fx->rotate_speed = (float)(Fx_Rand(1, 50) + 100);
    fx->rotate_angle = (float)Fx_Rand(1, 360);
    fx->anim_timer = Fx_Rand(1, 50) + 70;
    fx->img_count = frames;
    // A random starting frame keeps several sprites of the same strip from turning in step.
    fx->img_id = Fx_Rnd(0, (float)(frames - 1));
}

// count + 1 flames round a circle, drawn by the inventory screens. A count below 1 makes one.
void Gfx_Flame(int x, int y, int delay, int count, int radius, float alpha)
{
    int a = Fx_Rand(1, 359);
    const int step = count >= 1 ? 360 / count : 0;
    // The extra flame closes the circle: with a count of 8 the step is 45, and the ninth flame
    // stands a full turn after the first, on the same spot. A count below 1 has no step and leaves
    // one flame at the random angle.
    const int n = count >= 1 ? count + 1 : 1;
    for (int i = 0; i < n; ++i, a += step) {
        const float c = Trig_Cos(a), s = Trig_Sin(a);
        // The place is rounded to whole pixels, and the steps have the opposite sign to the
        // flame's offset from the centre.
        Gfx_CreateSprite(img_flame2, GFX_FLAME, (int)((float)x + (float)radius * c), (int)((float)y + (float)radius * s),
                         -30, -2.5f * c, -2.5f * s, delay, alpha, 2, 0.5f, 1, 100, 28, 210, 45, 250, 0, 380, 0);
    }
}

void Gfx_StarShineSprite(int x, int y, int z, int delay_max)
{
    const float sx = Fx_Rnd(-0.1f, 0.1f), sy = Fx_Rnd(-0.1f, 0.1f);
    const int delay = Fx_Rand(1, delay_max);
    const float alpha = Fx_Rnd(0.5f, 1), zoom = Fx_Rnd(0.5f, 0.75f);
    // Red is kept above 200 while green and blue range widely, so the stars vary in colour but red
    // stays strong.
    const int r = Fx_Rand(1, 55) + 200, g = Fx_Rand(1, 200) + 10, b = Fx_Rand(1, 200) + 20;
    Gfx_CreateSprite(img_fx_star_shine, GFX_SPRITE, x, y, z, sx, sy, delay, alpha, 0.5f, zoom, 32, 50, r, g, b, 2, 0, 30,
                     0);
}

// Draws at once: a turning spark at the image scan's spawn point.
void Gfx_SpinningSpark17Draw()
{
    // The angle is kept between calls and shared by all of them, so two calls in one frame turn
    // the spark twice as far.
    static int angle = 0;
    angle = (int)((float)angle + 100 * Frame_dt_s);
    if (angle > 360) angle = 0;
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    // Alpha flickers by up to 0.2 from call to call, over a base that follows the scan's level;
    // the size follows that level as well.
    Fx_SetAlpha(Fx_Rnd(0, 0.2f) + 0.2f * MapFx_SpawnLevel);
    PlatDraw_SetScale(0.8f * MapFx_SpawnLevel, 0.8f * MapFx_SpawnLevel);
    PlatDraw_SetRotation((float)angle);
    PlatDraw_Image(img_spark17, (float)MapFx_SpawnX, (float)MapFx_SpawnY, 0);
    // Rotation and scale belong to the drawing state, not to this image, so they are put back
    // before anything else is drawn.
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1, 1);
}
