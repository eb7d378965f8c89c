// scenes/hog_motion.cpp — how a scene object moves once a frame: its rotation, its pulse in
// scale, its motion between home and target (one-way, back and forth, looping), its free flight
// with a decaying velocity, its cycle across the screen with re-entry from the other side, the
// push of the scene's motion vectors, the copy of its position onto another object, and the line
// of text it shows. Draw calls the three handlers in that order once the object's random start
// delay is over, and the text after the object's picture. Times are milliseconds.
#include "scenes/hog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"
#include "scenes/scenes.h"

namespace {

constexpr int   MOTION_ONE_WAY      = 0x2;
constexpr int   MOTION_BACK_FORTH   = 0x4;
constexpr int   MOTION_LOOP         = 0x8;
constexpr int   MOTION_NO_TRIGGER   = 0x40;
constexpr int   MOTION_CYCLE        = 0x80;
constexpr int   MOTION_FACE_TRAVEL  = 0x100;
constexpr int   MOTION_PARTICLES    = 0x400;
constexpr int   MOTION_FREE_FLIGHT  = 0x800;
constexpr int   MOTION_STEPPED      = MOTION_ONE_WAY | MOTION_BACK_FORTH | MOTION_LOOP | MOTION_FREE_FLIGHT;

constexpr float SWING_TOP           = 270;      // phase of a swing at angle_orig (sine -1)
constexpr float SWING_BOTTOM        = 90;       // phase at angle2 (sine +1)
constexpr float EASE_IN_PER_S       = 0.2f;     // scale kind 5: the ease grows by this per second
constexpr float EASE_IN_START       = 0.1f;
constexpr float REENTRY_STEP        = 4;        // design pixels per back-step out of the screen
constexpr int   REENTRY_STEPS_MAX   = 1000;
constexpr int   TXT_FIT_FONT        = 35;       // handle mode 2 steps down from this font
constexpr int   TXT_TAGGED_LEFT     = -1;       // string1: the number of tagged objects left
constexpr int   TXT_STATES          = -999;     // string1: the object's state bits in decimal

// A random duration between d and d × spread, never below 1 ms, so that no handler divides by 0.
int RandomDuration(int d, float spread)
{
    if (spread == 0) return d;
    const float lo = std::min((float)d, d * spread), hi = std::max((float)d, d * spread);
    return std::max(1, Hog_Trunc(lo == hi ? lo : PlatRand_Float(lo, hi)));
}

// Progress of a timed change; a duration of 0 or less counts as done.
float Ratio(float time, int duration)
{
    return duration > 0 ? time / (float)duration : 1.0f;
}

// (1 + sine of the whole phase) / 2: 0 at phase 270, 1 at phase 90.
float Swing(float phase)
{
    return (1.0f + Trig_Sin(Hog_Trunc(phase))) * 0.5f;
}

int RandBetween(int a, int b)
{
    return PlatRand_Int(std::min(a, b), std::max(a, b));
}

void RestAfterMotion(HOGObj* o)
{
    if (o->random_delay_stop > 0) o->current_random_delay_start = PlatRand_Int(1, o->random_delay_stop);
}

// The object's rectangle in design pixels, tested against the screen.
bool OnScreen(const HOGObj* o)
{
    float x1, y1, x2, y2;
    if (o->img_handle_mode == 1) {
        x1 = o->x;
        y1 = o->y;
        x2 = o->x + o->img_dx * o->scale;
        y2 = o->y + o->img_dy * o->scale;
    } else {
        const float hw = o->img_dx * 0.5f * o->scale, hh = o->img_dy * 0.5f * o->scale;
        x1 = o->x - hw;
        y1 = o->y - hh;
        x2 = o->x + hw;
        y2 = o->y + hh;
    }
    return Rect_Overlap(Hog_Trunc(x1), Hog_Trunc(y1), Hog_Trunc(x2), Hog_Trunc(y2),
                        0, 0, Screen_Wanted_W, Screen_Wanted_H) != 0;
}

float Sign(float v)
{
    return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}

// A velocity component moved toward 0 by step, stopping at 0.
float Decay(float v, float step)
{
    if (v > 0) {
        v -= step;
        return v > 0 ? v : 0;
    }
    v += step;
    return v < 0 ? v : 0;
}

} // namespace

int Hogobj_set_random_rotation_duration(HOGObj* obj)
{
    obj->current_rotation_duration = RandomDuration(obj->rotation_duration, obj->random_speed);
    return 0;
}

int Hogobj_set_random_scale_duration(HOGObj* obj)
{
    obj->current_scale_duration = RandomDuration(obj->scale_duration, obj->random_speed);
    return 0;
}

int Hogobj_set_random_motion_duration(HOGObj* obj)
{
    obj->current_motion_duration = RandomDuration(obj->motion_duration, obj->random_speed);
    return 0;
}

// ---- rotation -----------------------------------------------------------------------------------

int Hogobj_handle_rotations(HOGObj* o)
{
    const float ms = Frame_ms, d_orig = (float)o->angle_orig, d_span = (float)(o->angle2 - o->angle_orig);
    const float r = Ratio(o->rotation_current_time, o->current_rotation_duration);
    switch (o->rotation_type) {
    case 1:
    case 5: {
        // These two turn away from angle2, by the same amount as the other kinds turn toward it.
        const bool was_running = o->rotation_current_time < o->current_rotation_duration;
        o->rotation_current_time += ms;
        o->angle = d_orig - d_span * r;
        if (o->rotation_current_time >= o->current_rotation_duration) {
            o->rotation_current_time = (float)o->current_rotation_duration;
            if (o->rotation_type == 1 && was_running) HogObj_ApplyTrigger(o, 0);
        }
        break;
    }
    case 2:
        o->rotation_current_time += ms;
        if (o->rotation_current_time >= o->current_rotation_duration) {
            o->rotation_current_time = 0;
            Hogobj_set_random_rotation_duration(o);
        }
        o->angle = d_orig + d_span * r;
        break;
    case 3:
        if (o->rotation_direction == 0) {
            o->rotation_current_time += ms;
            if (o->rotation_current_time >= o->current_rotation_duration) {
                Hogobj_set_random_rotation_duration(o);
                o->rotation_current_time = (float)o->current_rotation_duration;
                o->rotation_direction = 1;
            }
        } else {
            o->rotation_current_time -= ms;
            if (o->rotation_current_time <= 0) {
                Hogobj_set_random_rotation_duration(o);
                o->rotation_current_time = 0;
                o->rotation_direction = 0;
            }
        }
        o->angle = d_orig + d_span * r;
        break;
    case 4: {
        // the time is a phase in degrees and the duration a phase speed in degrees per second
        const float s = Swing(o->rotation_current_time);
        const float step = Frame_dt_s * o->current_rotation_duration;
        if (o->rotation_direction == 0) {
            o->rotation_current_time += step;
            if (o->rotation_current_time >= SWING_TOP) {
                Hogobj_set_random_rotation_duration(o);
                o->rotation_current_time = SWING_TOP;
                o->rotation_direction = 1;
            }
        } else {
            o->rotation_current_time -= step;
            if (o->rotation_current_time <= SWING_BOTTOM) {
                Hogobj_set_random_rotation_duration(o);
                o->rotation_current_time = SWING_BOTTOM;
                o->rotation_direction = 0;
            }
        }
        o->angle = d_orig + d_span * s;
        break;
    }
    default:
        break;
    }
    return 0;
}

// ---- scaling (an integer time, every step truncated) --------------------------------------------

int Hogobj_handle_scales(HOGObj* o)
{
    const int ms = Hog_Trunc(Frame_ms);
    const float span = o->scale2 - o->scale_orig;
    const float r = Ratio((float)o->scale_current_time, o->current_scale_duration);
    switch (o->scale_type) {
    case 1:
        o->scale_current_time = std::min(o->scale_current_time + ms, o->current_scale_duration);
        o->scale = o->scale_orig + span * r;
        break;
    case 5:
        if (o->scale_current_time >= o->current_scale_duration) {
            o->scale = o->scale2;
            break;
        }
        o->scale_current_time += Hog_Trunc(Frame_ms * o->scale_easein);
        o->scale_easein = std::min(1.0f, o->scale_easein + Frame_dt_s * EASE_IN_PER_S);
        if (o->scale_current_time >= o->current_scale_duration) {
            o->scale_current_time = o->current_scale_duration;
            o->scale_easein = EASE_IN_START;
        }
        o->scale = o->scale_orig + span * r;
        break;
    case 2:
        o->scale_current_time += ms;
        if (o->scale_current_time >= o->current_scale_duration) {
            o->scale_current_time = 0;
            Hogobj_set_random_scale_duration(o);
        }
        o->scale = o->scale_orig + span * r;
        break;
    case 3:
        if (o->scale_direction == 0) {
            o->scale_current_time += ms;
            if (o->scale_current_time >= o->current_scale_duration) {
                Hogobj_set_random_scale_duration(o);
                o->scale_current_time = o->current_scale_duration;
                o->scale_direction = 1;
            }
        } else {
            o->scale_current_time -= ms;
            if (o->scale_current_time <= 0) {
                Hogobj_set_random_scale_duration(o);
                o->scale_current_time = 0;
                o->scale_direction = 0;
            }
        }
        o->scale = o->scale_orig + span * r;
        break;
    case 4: {
        const float s = Swing((float)o->scale_current_time);
        const int step = Hog_Trunc(Frame_dt_s * o->current_scale_duration);
        if (o->scale_direction == 0) {
            o->scale_current_time += step;
            if (o->scale_current_time >= (int)SWING_TOP) {
                Hogobj_set_random_scale_duration(o);
                o->scale_current_time = (int)SWING_TOP;
                o->scale_direction = 1;
            }
        } else {
            o->scale_current_time -= step;
            if (o->scale_current_time <= (int)SWING_BOTTOM) {
                Hogobj_set_random_scale_duration(o);
                o->scale_current_time = (int)SWING_BOTTOM;
                o->scale_direction = 0;
            }
        }
        o->scale = o->scale_orig + span * s;
        break;
    }
    default:
        break;
    }
    return 0;
}

// ---- motion -------------------------------------------------------------------------------------

namespace {

// The end of a loop or a swap: a fresh duration, a fresh random offset from home, a rest.
void NewRound(HOGObj* o)
{
    Hogobj_set_random_motion_duration(o);
    if (o->rnd_dx != 0) {
        const int v = Hog_Trunc(o->rnd_dx * 0.5f * HogObj_ScaleX(o));
        o->current_rnd_dx = RandBetween(-v, v);
        o->x = (float)(o->x_orig + o->current_rnd_dx);
    }
    if (o->rnd_dy != 0) {
        const int v = Hog_Trunc(o->rnd_dy * 0.5f * HogObj_ScaleY(o));
        o->current_rnd_dy = RandBetween(-v, v);
        o->y = (float)(o->y_orig + o->current_rnd_dy);
    }
    RestAfterMotion(o);
}

void Stepped(HOGObj* o, int mt)
{
    const float r = Ratio((float)o->motion_current_time, o->current_motion_duration);
    const bool finished = o->Finished();
    if (mt & MOTION_FREE_FLIGHT) {
        // x2, y2 are a velocity in design pixels per second, x_interf, y_interf a steady drift
        o->x += o->x2 * Frame_dt_s + o->x_interf * Frame_dt_s;
        o->y += o->y2 * Frame_dt_s + o->y_interf * Frame_dt_s;
        if ((mt & MOTION_PARTICLES) && o->fx_type != 0 && !finished &&
            (Hog_Trunc(o->x) != o->old_x || Hog_Trunc(o->y) != o->old_y)) {
            int sx = Hog_Trunc(o->x), sy = Hog_Trunc(o->y);
            Hog_DesignToScreen(sx, sy, o->upscaling);
            HogFx_Generate(o, sx, sy);
        }
        const float slow = o->motion_slowdown * Frame_dt_s;
        o->x2 = Decay(o->x2, slow);
        o->y2 = Decay(o->y2, slow);
    } else {
        const float sx = (float)(o->x_orig + o->current_rnd_dx), sy = (float)(o->y_orig + o->current_rnd_dy);
        o->x = sx + (o->x2 - sx) * r;
        o->y = sy + (o->y2 - sy) * r;
    }
    if (o->scale_type == 0) o->scale = o->scale_orig + (o->scale2 - o->scale_orig) * r;
    if (mt & MOTION_FACE_TRAVEL) {
        float a = std::atan2(o->y2 - o->y, o->x2 - o->x) * 180.0f / (float)M_PI;
        if (a < 0) a += 360;
        PlatDraw_SetRotation(a);
    }

    o->motion_current_time += Hog_Trunc(Frame_ms);
    if (o->motion_current_time < o->current_motion_duration) return;
    if ((mt & MOTION_LOOP) && !finished) {
        o->x = (float)o->x_orig;
        o->y = (float)o->y_orig;
        o->motion_current_time = 0;
        if (mt & MOTION_PARTICLES) HogFx_TriggerFx(o);
        o->scale = o->scale_orig;
        NewRound(o);
        if (!(mt & MOTION_NO_TRIGGER)) HogObj_ApplyTrigger(o, 0);
    } else if ((mt & MOTION_BACK_FORTH) && !finished) {
        o->motion_current_time = 0;
        if (mt & MOTION_PARTICLES) HogFx_TriggerFx(o);
        NewRound(o);
        o->x = o->x2;
        o->y = o->y2;
        const int hx = o->x_orig, hy = o->y_orig;
        o->x_orig = Hog_Trunc(o->x2);
        o->y_orig = Hog_Trunc(o->y2);
        o->x2 = (float)hx;
        o->y2 = (float)hy;
    } else {
        // a one-way motion, or any motion of a finished object: it stays where the last step put it
        o->motion_current_time = 0;
        Hogobj_set_random_motion_duration(o);
        o->motion_type = 0;
        if (!(mt & MOTION_NO_TRIGGER)) HogObj_ApplyTrigger(o, 0);
    }
}

} // namespace

int Hogobj_motion_cycle(HOGObj* o)
{
    // x2, y2 are a direction and the duration a speed factor
    o->x += o->x2 * Frame_dt_s * o->current_motion_duration;
    o->y += o->y2 * Frame_dt_s * o->current_motion_duration;
    if (OnScreen(o)) {
        o->inside_screen = 1;
        return 0;
    }
    if (o->inside_screen != 1) return 0;

    // just left: back out of the screen on the side the object comes in from, along its direction
    o->inside_screen = 0;
    float dx = 0, dy = 0;
    if (o->x2 != 0) {
        dx = -REENTRY_STEP * Sign(o->x2);
        dy = -REENTRY_STEP * Sign(o->x2) * o->y2 / o->x2;
    } else if (o->y2 != 0) {
        dy = -REENTRY_STEP * Sign(o->y2);
        dx = -REENTRY_STEP * Sign(o->y2) * o->x2 / o->y2;
    }
    o->x = (float)o->x_orig;
    o->y = (float)o->y_orig;
    if (o->rnd_dx != 0) {
        const int v = Hog_Trunc(o->rnd_dx * 0.5f);
        o->current_rnd_dx = RandBetween(-v, v);
        o->x = (float)(o->x_orig + o->current_rnd_dx);
    }
    if (o->rnd_dy != 0) {
        const int v = Hog_Trunc(o->rnd_dy * 0.5f);
        o->current_rnd_dy = RandBetween(-v, v);
        o->y = (float)(o->y_orig + o->current_rnd_dy);
    }
    for (int i = 0; i < REENTRY_STEPS_MAX && OnScreen(o); ++i) {
        o->x += dx;
        o->y += dy;
    }
    if (o->random_speed != 0) Hogobj_set_random_motion_duration(o);
    RestAfterMotion(o);
    if (o->scale2 == o->scale_orig) {
        o->scale = o->scale_orig;
        o->scale_current_time = 0;
    }
    if (o->angle == (float)o->angle2) {
        o->angle = (float)o->angle_orig;
        o->rotation_current_time = 0;
    }
    if (o->motion_type & MOTION_PARTICLES) HogFx_TriggerFx(o);
    return 0;
}

int Hogobj_handle_motions(HOGObj* o)
{
    const int mt = o->motion_type;
    if (mt == 0) return 0;
    o->old_x = Hog_Trunc(o->x);
    o->old_y = Hog_Trunc(o->y);
    if (mt & MOTION_STEPPED) Stepped(o, mt);
    else if (mt & MOTION_CYCLE) Hogobj_motion_cycle(o);

    // the scene's motion vectors: the whole part picks vectors 1 and 2, the fraction is the strength
    if (o->part_vector_sensitivity != 0) {
        const float whole = std::trunc(o->part_vector_sensitivity);
        Vector_ForceX = Vector_ForceY = 0;
        HogVector_Force((int)whole, Hog_Trunc(o->x), Hog_Trunc(o->y));
        const float k = o->part_vector_sensitivity - whole;
        o->x += Vector_ForceX * k * Frame_dt_s;
        o->y += Vector_ForceY * k * Frame_dt_s;
    }

    if (o->copy_pos != 0) {
        for (int i = 0; i < HOG_Pool_Count; ++i) {
            HOGObj* p = HOG_Pool[i];
            if (!p || p == o || p->id == o->id || p->id != o->copy_pos) continue;
            p->x = o->x;
            p->y = o->y;
            break;
        }
    }
    return 0;
}

// ---- the text line --------------------------------------------------------------------------------

int Hogobj_TextFont(const HOGObj* o)
{
    if (o->scale <= 0) return 0;
    // a font past the table's end takes its last font
    return std::min(Hog_Trunc(o->scale), FONT_COUNT - 1);
}

int hogobj_handle_txt(HOGObj* o, float, float)
{
    if (o->string1 == 0) return 0;
    std::string text = o->txt_string1;
    if (o->string1 == TXT_TAGGED_LEFT) text = std::to_string(Hog_TaggedLeft);
    else if (o->string1 == TXT_STATES) text = std::to_string(o->states);

    if (o->img_handle_mode == 2) Font_Select(Font_FitWrapped(o->txt_string1, TXT_FIT_FONT, o->img_dx, o->img_dy));
    else Font_Select(Hogobj_TextFont(o));

    const float k = o->upscaling == 3 ? o->scale2 * X_downscale : o->scale2;
    float kx = 1, ky = 1, rot = 0;
    PlatDraw_GetScale(&kx, &ky);
    rot = PlatDraw_GetRotation();
    PlatDraw_SetScale(k, k);
    PlatDraw_SetRotation(0);
    const int px = Hog_Trunc(o->x * X_upscale + Layout_Offset_X);
    const int py = Hog_Trunc(o->y * Y_upscale + Layout_Offset_Y);
    switch (o->img_handle_mode) {
    case 1: Txt_DrawCentered(text, px, py); break;
    case 2: Txt_DrawWrapped(text, px, py, o->img_dx, 0, 0); break;
    case 3: Txt_DrawCenteredX(text, px, py); break;
    default: PlatDraw_Text((float)px, (float)py, text); break;
    }
    PlatDraw_SetScale(kx, ky);
    PlatDraw_SetRotation(rot);
    return 0;
}
