// scenes/hog_fx.cpp — the sparkle of scene objects: the generator an object runs while it is
// drawn (chosen by fx_type), the one-off bursts other objects trigger, the dissolve of an object's
// own pixels when it is taken or used, the nine scene sounds, the ring of stars at the button bar
// after a wrong click, and leaving a scene with saving. The effects themselves are made by the
// scene creators of fx/; this file decides when, where and with which values.
// The particle fields of an object are general-purpose slots: each generator passes them to the
// argument named beside it, whatever the field's name says.
#include "scenes/hog.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"
#include "scenes/scenes.h"

namespace {

// Turns the general-purpose fields of a scene object into effects, and plays the scene sounds.
// HogFx_Generate picks a generator by fx_type, and the timed ones count down in fields of the
// object itself, so their pace follows elapsed time and not the number of frames. HogFx_Burst
// fires one effect at once, and HogFx_TriggerFx uses it on the objects another one names. Both
// routes can end in HogFx_FromPixels, which samples the object's picture, places each chosen pixel
// with PixelPoint and hands it to PixelEffect. The public functions return 0 in every case, so the
// result tells a caller nothing.
constexpr int   FX_KIND_FALLBACK    = 4;        // a dissolve of an unknown kind
constexpr int   FX_KINDS            = 11;
constexpr int   FX_EMIT_THRESHOLD   = 10000;    // a pixel emits when rnd(chance) exceeds this
constexpr int   FX_BIG_SIDE         = 200;      // the step doubles on a longer side
constexpr int   FX_DARK             = 100;      // a pixel darker than this (R + G + B) gets a grey
constexpr int   FX_RING_COUNT       = 40;
constexpr int   FX_RING_MARGIN      = 16;
constexpr int   CLICK_RING_SPRITES  = 80;
constexpr int   CLICK_RING_RADIUS   = 40;
constexpr int   CLICK_RING_STEP     = 9;        // degrees: 80 sprites cover the circle twice
constexpr int   EFFECT_TYPE_SPRITE  = 46;
constexpr int   EFFECT_TYPE_BEZIER  = 63;
constexpr int   EFFECT_TYPE_TOWARD  = 72;
constexpr int   EFFECT_TYPE_TOWARD9 = 81;
constexpr float HAPPY_RATE          = 0.7f;

// Orders the bounds first, so ranges computed from negative or swapped values still work.
int RandBetween(int a, int b) { return PlatRand_Int(std::min(a, b), std::max(a, b)); }
// Spreads evenly to both sides of 0: 12.7 gives a whole number between -12 and 12. A negative v
// gives the same range, since RandBetween orders the ends.
int Within(float v) { const int n = Hog_Trunc(v); return RandBetween(-n, n); }
float RandF(float a, float b) { return a == b ? a : PlatRand_Float(std::min(a, b), std::max(a, b)); }
// The caller's field is the timer: it loses the frame's whole milliseconds, and the caller acts
// once it is 0 or less and must then set it again. From 40 with frames of 16 ms it goes 24, 8, -8,
// so the third frame acts.
int Countdown(int& t) { t -= Hog_Trunc(Frame_ms); return t; }

// The screen point of a design point, with the object's upscaling.
void ScreenPoint(const HOGObj* o, float a, float b, int& x, int& y)
{
    x = Hog_Trunc(a);
    y = Hog_Trunc(b);
    Hog_DesignToScreen(x, y, o->upscaling);
}

void HomePoint(const HOGObj* o, int& x, int& y) { ScreenPoint(o, (float)o->x_orig, (float)o->y_orig, x, y); }

// ---- particle showers (generator 7 and burst 7) -------------------------------------------------

void Particles(HOGObj* o, int bx, int by)
{
    // A home whose coordinates add up to 0 counts as unset, and the point passed in stays the
    // base.
    if (o->x_orig + o->y_orig != 0) HomePoint(o, bx, by);
    // The bound is inclusive, so fx_part_nbr of 0 still makes one particle and 5 makes six.
    for (int i = 0; i <= o->fx_part_nbr; ++i) {
        int x = bx, y = by;
        // rnd_dx is the full width of the area: 100 at a scale of 1 moves the particle by up to 50
        // to either side.
        if (o->rnd_dx != 0) x += Within(o->rnd_dx * 0.5f * HogObj_ScaleX(o));
        if (o->rnd_dy != 0) y += Within(o->rnd_dy * 0.5f * HogObj_ScaleY(o));
        // random_speed is a factor on the duration: 1000 with 1.5 picks a value between 1000 and
        // 1500. RandF orders the ends, so a factor below 1 works too.
        const int speed = Hog_Trunc(RandF((float)o->motion_duration, o->motion_duration * o->random_speed));
        Gfx_Obj* fx = Gfx_CreateHogParticle(
            o->img, o->img_no, o->part_fade_cycle_nbr, o->r, o->g, o->b, o->anim_duration, speed, o->alpha, x, y,
            Hog_Trunc(o->angle), o->angle2, o->part_direction, o->part_rotation_speed, o->z, o->scale_orig,
            o->part_scale_speed, o->part_fadein_speed, o->part_motion_acceleration, o->part_scale_max, o->scale2,
            o->img_blend_mode, (float)o->x_interf, (float)o->y_interf, Hog_Rnd(o->delay_before_fade),
            o->img_working_fade_frame_delay, o->img_random_fade);
        // The object remembers the last effect made; a null result leaves the earlier pointer in
        // place.
        if (fx) o->fx_object = fx;
    }
}

// ---- generators --------------------------------------------------------------------------------

void StarShines(HOGObj* o)
{
    if (Countdown(o->part_Current_delay) > 0) return;
    // The timer is set again before the star is made, with a random part on top so that the stars
    // do not come at a regular beat.
    o->part_Current_delay = o->part_fade_cycle_speed + Hog_Rnd(o->part_fade_cycle_bound);
    int x, y;
    ScreenPoint(o, o->x, o->y, x, y);
    if (o->fx_rx + o->fx_ry == 0) {
        const float jx = RandF(-8, 8), jy = RandF(-8, 8);
        // In handle mode 0 the object's point is the centre of its picture already; otherwise half
        // the picture's size is added. The jitter reaches 8 pixels to each side.
        if (o->img_handle_mode == 0) {
            x += Hog_Trunc(jx);
            y += Hog_Trunc(jy);
        } else {
            x += Hog_Trunc(o->img_dx * 0.5f + jx);
            y += Hog_Trunc(o->img_dy * 0.5f + jy);
        }
    } else {
        x += Within(o->rnd_dx * 0.5f * HogObj_ScaleX(o));
        y += Within(o->rnd_dy * 0.5f * HogObj_ScaleY(o));
    }
    Gfx_Obj* fx = Gfx_HogStarShine(x, y, o->z, (int)o->part_fadein_speed, o->part_fade_cycle_nbr,
                                   (int)o->part_scale_speed, (int)o->part_scale_max, o->part_direction,
                                   o->part_vector_sensitivity, o->part_rotation_speed, o->r, o->g, o->b);
    if (fx) o->fx_object = fx;
}

void Toward(HOGObj* o)
{
    // img_current_fade_state serves as this generator's timer in milliseconds, so an object
    // running it cannot use the field for anything else at the same time.
    if (Countdown(o->img_current_fade_state) > 0) return;
    o->img_current_fade_state = o->img_working_fade_frame_delay + Hog_Rnd(o->random_delay_start);
    int hx, hy;
    HomePoint(o, hx, hy);
    // Type 9 differs from type 2 in two ways: its jitter range grows with the object's scale, and
    // its effects carry another effect type.
    const bool nine = o->fx_type == 9;
    const int jx = nine ? Hog_Trunc(o->rnd_dx * HogObj_ScaleX(o)) : o->rnd_dx;
    const int jy = nine ? Hog_Trunc(o->rnd_dy * HogObj_ScaleY(o)) : o->rnd_dy;
    Gfx_HogFxToward(o->img, o->img_no, o->alpha, hx, hy, jx, jy, Hog_Trunc(o->x2), Hog_Trunc(o->y2), o->fx_rx,
                    o->fx_ry, o->z, o->current_motion_duration, (float)o->anim_duration, o->part_fade_cycle_nbr,
                    o->part_fade_cycle_bound, nine ? EFFECT_TYPE_TOWARD9 : EFFECT_TYPE_TOWARD);
}

// Showers of parameterised effects. The base point is the home point, or the point the object
// is drawn at when its home is (0, 0); every effect of a shower starts from that same base.
void Showers(HOGObj* o, int gx, int gy)
{
    if (Countdown(o->img_current_fade_state) > 0) return;
    o->img_current_fade_state = o->delay_before_fade + Hog_Rnd(o->img_working_fade_frame_delay);
    // With random_delay_stop above 0 the count is drawn between fx_part_nbr and that value;
    // otherwise it is fixed. The loop below includes n, so one more effect than n is made.
    const int n = o->random_delay_stop > 0 ? RandBetween(o->fx_part_nbr, o->random_delay_stop) : o->fx_part_nbr;
    int bx = gx, by = gy;
    if (o->x_orig + o->y_orig != 0) HomePoint(o, bx, by);
    int hx = Hog_Trunc(o->rnd_dx * 0.5f), hy = Hog_Trunc(o->rnd_dy * 0.5f);
    Hog_DesignToScreen(hx, hy, o->upscaling);
    // Hog_DesignToScreen converts points and so brings in the layout offset. hx and hy are
    // lengths, so the offset is taken off again.
    hx -= Layout_Offset_X;
    hy -= Layout_Offset_Y;
    for (int i = 0; i <= n; ++i) {
        int x = bx, y = by;
        if (o->rnd_dx != 0) x = RandBetween(x - Hog_Trunc(hx * 0.5f), x + hx);
        if (o->rnd_dy != 0) y = RandBetween(y - hy, y + hy);
        // A random_speed of 0 means no variation. Without this test a factor of 0 would open the
        // range down to a duration of 0.
        o->current_motion_duration = o->random_speed != 0
            ? Hog_Trunc(RandF((float)o->motion_duration, o->motion_duration * o->random_speed))
            : o->motion_duration;
        int frame = 0;
        // Applies to a picture with several frames that is not animated: each effect shows one
        // still frame. The limit of ten draws ends the search for a different frame even when
        // chance keeps returning the last one.
        if (o->img_no > 1 && o->anim_duration == 0) {
            for (int k = 0; k < 10 && frame == o->img_id_last_frame; ++k) frame = PlatRand_Int(0, o->img_no - 1);
            o->img_id_last_frame = frame;
        }
        Gfx_Obj* fx = Gfx_CreateHogFx(
            o->img, o->img_no, frame, o->r, o->g, o->b, o->anim_duration, o->current_motion_duration, o->alpha,
            o->part_vector_sensitivity, x, y, Hog_Trunc(o->angle), o->angle2, o->z, o->scale, o->part_scale_speed,
            o->scale2, o->part_fadein_speed, o->part_fade_cycle_speed, o->part_fade_cycle_nbr,
            o->part_fade_cycle_bound, o->part_motion_acceleration, o->part_rotation_speed, o->part_direction,
            o->part_scale_max, o->img_blend_mode, (float)o->x_interf, (float)o->y_interf, o->anim_type);
        if (fx) o->fx_object = fx;
    }
}

void DriftingStars(HOGObj* o, int gx, int gy)
{
    // Tested before the countdown, so the timer stands still while the object is invisible.
    if (o->Invisible()) return;
    if (Countdown(o->part_Current_delay) > 0) return;
    o->part_Current_delay = o->part_fade_cycle_speed;
    Gfx_CreateSprite(img_fx_star_shine, EFFECT_TYPE_SPRITE, gx, gy, o->z, RandF((float)-o->fx_rx, (float)o->fx_rx),
                     RandF((float)-o->fx_ry, (float)o->fx_ry), Hog_Rnd(500), 0.8f, 0.25f, RandF(0.6f, 1.0f), 40,
                     30, o->r, o->g, o->b, 1, 0, 200, 0);
}

void SparkRockets(HOGObj* o)
{
    if (Countdown(o->part_Current_delay) > 0) return;
    o->part_Current_delay = o->part_fade_cycle_speed;
    int hx, hy;
    // The sparks start from the home point, so moving the object away from its home does not move
    // them.
    HomePoint(o, hx, hy);
    Gfx_HogSpark18(hx, hy, o->rnd_dx, o->rnd_dy, o->img_working_fade_frame_delay, o->fx_part_nbr, o->z);
}

// ---- the pixel dissolve --------------------------------------------------------------------------

// The layout factor of the fallback ring's radius on one axis.
int RingFactor(const HOGObj* o, float up, float down)
{
    if (o->upscaling == 0) return (int)up;
    return WIDESCREEN_MODE == 0 ? (int)down : 1;
}

// Where pixel (i, j) of the object's picture is on the screen.
void PixelPoint(const HOGObj* o, int i, int j, int& px, int& py)
{
    // The handle mode says where the object's point lies in the picture: at the centre in mode 0,
    // at the top left corner in mode 1, at the anchor in mode 2. That decides what is subtracted
    // to reach pixel (0, 0).
    const float hx = o->img_dx * 0.5f, hy = o->img_dy * 0.5f;
    const int ax = o->anchor_X, ay = o->anchor_Y;
    int ox, oy;
    // Here the pixel offset is added in design units and converted with the point, so the pixel
    // grid stretches with the layout. In mode 0, x 100 with a picture 40 wide puts column 10 at
    // 100 + 10 - 20 = 90 before conversion.
    if (o->upscaling == 0) {
        float x = o->x + i, y = o->y + j;
        if (o->img_handle_mode == 0) { x -= hx; y -= hy; }
        else if (o->img_handle_mode == 2) { x -= ax; y -= ay; }
        ScreenPoint(o, x, y, px, py);
        return;
    }
    if (o->upscaling == 3) {
        if (o->img_handle_mode == 0) {
            ScreenPoint(o, o->x - hx, o->y - hy, ox, oy);
            px = Hog_Trunc(ox - hx + i);
            py = Hog_Trunc(oy - hy + j);
            return;
        }
        // Only the object's point is converted here; the pixel offset is added afterwards in
        // screen pixels. In mode 1 a point that lands at 300 puts column 10 at 310.
        ScreenPoint(o, o->x, o->y, ox, oy);
        px = ox + i - (o->img_handle_mode == 2 ? ax : 0);
        py = oy + j - (o->img_handle_mode == 2 ? ay : 0);
        return;
    }
    // upscaling 1 and 2: pixel steps are design pixels, scaled down outside the wide layout
    const int dx = WIDESCREEN_MODE == 0 ? Hog_Trunc(i * X_downscale) : i;
    // With a Y_downscale of 0.75, row 20 lies 15 screen pixels below the first row; in the wide
    // layout it lies 20 below.
    const int dy = WIDESCREEN_MODE == 0 ? Hog_Trunc(j * Y_downscale) : j;
    ScreenPoint(o, o->x, o->y, ox, oy);
    if (o->img_handle_mode == 0) {
        px = Hog_Trunc(ox - hx + dx);
        py = Hog_Trunc(oy - hy + dy);
    } else if (o->img_handle_mode == 1) {
        px = ox + dx;
        py = oy + dy;
    } else {
        px = ox - ax + dx - ax;
        py = oy - ay + dy - ay;
    }
}

// Needs a kind from 1 to 11, because the default branch uses kind - 8 as a table index;
// HogFx_FromPixels replaces other kinds before the call. The colour comes by value, so a branch
// can change it without touching the walk.
void PixelEffect(HOGObj* o, int kind, int i, int j, int px, int py, int R, int G, int B, int count)
{
    switch (kind) {
    case 1: {
        // The path leads from near the mouse to the pixel's own place. Its middle points lie
        // around the centre of the screen and shift by 2 for each pixel step, so sprites of
        // neighbouring pixels spread out on the way.
        const int c = Hog_Trunc(screen_dx * 0.5f - Hog_Rnd(200) + 2 * i);
        const int e = Hog_Trunc(screen_dy * 0.5f - Hog_Rnd(200) + 2 * j);
        Gfx_CreateOnBezier(img_spark9, EFFECT_TYPE_BEZIER, Mouse_X + Hog_Rnd(140), Mouse_Y + Hog_Rnd(100), c, e,
                           c + 100, e - 100, px, py, -30, 0.9f, Hog_Rnd(1500), 1.0f, 1, 0.4f, 1.0f, -0.3f, 0, 16,
                           R, G, B, 1, 0, 150, 0);
        break;
    }
    case 2: Gfx_Spark18Sprite(px, py, -5, o->img_working_fade_frame_delay, o->Pxmap_dx * o->Pxmap_dy); break;
    case 3: Gfx_LeafSprite(px, py, -5, o->img_working_fade_frame_delay, R, G, B); break;
    case 4:
    case 5: {
        int deg;
        // Kind 4 sends the puff away from the object's point and varies each colour channel by up
        // to 30; kind 5 takes a random direction and keeps the pixel's colour.
        if (kind == 4) {
            R += Within(30);
            G += Within(30);
            B += Within(30);
            int cx, cy;
            ScreenPoint(o, o->x, o->y, cx, cy);
            // The y axis points down and atan2 gives negative angles above the point: a pixel
            // straight above has -90, which becomes 270 below.
            deg = (int)(std::atan2((float)(py - cy), (float)(px - cx)) * 180.0f / (float)M_PI);
            if (deg < 0) deg += 360;
        } else {
            deg = Hog_Rnd(360);
        }
        // The puff's end point lies at least 70 pixels away, with up to about 100 more at random;
        // at 0 degrees and d 100 it is px + 100, py.
        const float d = 70.0f + Hog_Rnd(100);
        Gfx_HogPuff((float)px, (float)py, Hog_Trunc(px + d * Trig_Cos(deg)), Hog_Trunc(py + d * Trig_Sin(deg)), R, G,
                    B, 1, 40, -5);
        break;
    }
    case 6:
        // Each pixel gives four stars in random directions. s is the length of the movement, 0.04
        // to 0.19, split over the axes by cosine and sine, and the floor of 150 on each channel
        // keeps stars from dark pixels bright.
        for (int k = 0; k < 4; ++k) {
            const int a = Hog_Rnd(359);
            const float s = RandF(0, 0.15f) + 0.04f;
            Gfx_CreateSprite(img_fx_star_shine, EFFECT_TYPE_SPRITE, Hog_Trunc(px + RandF(-4, 4)),
                             Hog_Trunc(py + RandF(-4, 4)), -5, s * Trig_Cos(a), s * Trig_Sin(a), Hog_Rnd(250), 1.0f,
                             0.5f, RandF(0.55f, 0.75f), 40, 30, std::max(R + Hog_Rnd(50), 150),
                             std::max(G + Hog_Rnd(50), 150), std::max(B + Hog_Rnd(50), 150), 1, 0, 200, 0);
        }
        break;
    case 7: Gfx_LeafSprite(px, py, -5, Hog_Trunc(o->img_working_fade_frame_delay * 0.5f), R, G, B); break;
    default: {                              // 8 to 11: every n-th emitting pixel shines
        // With fx_part_nbr 5 the 5th, 10th and 15th emitting pixels shine. The floor of 1 avoids a
        // remainder by zero and lets each emitting pixel shine.
        if (count % std::max(o->fx_part_nbr, 1) != 0) break;
        // An object colour, when set, leads and the pixel only tints it: r 200 with R 100 gives
        // 210. With all three at 0 the pixel's colour is used unchanged.
        if (o->r + o->g + o->b != 0) {
            R = Hog_Trunc(o->r + R * 0.1f);
            G = Hog_Trunc(o->g + G * 0.1f);
            B = Hog_Trunc(o->b + B * 0.1f);
        }
        // The table is filled only once, so it holds the addresses of the image variables; each
        // use then reads the image they hold at that moment. FRAMES runs parallel to it, and both
        // need an entry for each kind from 8 to 11.
        static PlatImage* const* const IMAGES[] = { &img_fx_star_shine, &img_leafeffect1, &img_spark18, &img_spark6 };
        static const int FRAMES[] = { 40, 32, 24, 32 };
        Gfx_HogStarShineEx(*IMAGES[kind - 8], FRAMES[kind - 8], px, py, o->z, o->part_fadein_speed,
                           o->part_fade_cycle_nbr, o->part_scale_speed, o->part_scale_max, o->img_blend_mode,
                           o->part_alpha_target, o->part_rotation_speed, R, G, B, o->part_direction,
                           o->part_motion_acceleration, o->part_fade_cycle_speed, o->part_vector_sensitivity);
        break;
    }
    }
}

} // namespace

// Only types 5 and 6 use the x and y passed in; the other generators work out their point from the
// object. An object without HOG_ST_ENABLED emits nothing, and its timers do not run.
int HogFx_Generate(HOGObj* obj, int x, int y)
{
    if (!obj || !(obj->states & HOG_ST_ENABLED)) return 0;
    switch (obj->fx_type) {
    case 1: StarShines(obj); break;
    case 2:
    case 9: Toward(obj); break;
    case 5: Showers(obj, x, y); break;
    case 6: DriftingStars(obj, x, y); break;
    case 7: {
        int px, py;
        ScreenPoint(obj, obj->x, obj->y, px, py);
        Particles(obj, px, py);
        break;
    }
    case 8: SparkRockets(obj); break;
    case 13: case 14: case 15: case 16: case 17: {
        // Both tables are indexed by fx_type - 13: type 15 takes chance 10200 and kind 9. A chance
        // of 10200 lets only about 2 in 100 sampled pixels emit, which suits a generator that runs
        // again and again while the object is drawn.
        static const int CHANCE[] = { 15000, 10200, 10200, 10200, 10200 };
        static const int KIND[] = { 8, 8, 9, 10, 11 };
        int hx, hy;
        HomePoint(obj, hx, hy);
        HogFx_FromPixels(obj, hx, hy, 4, 4, CHANCE[obj->fx_type - 13], KIND[obj->fx_type - 13]);
        break;
    }
    default: break;
    }
    return 0;
}

// The numbers here are a list of their own, neither fx_type nor the kinds of HogFx_FromPixels:
// burst 10, for example, asks for pixel kind 4. Unlisted numbers do nothing.
int HogFx_Burst(HOGObj* obj, int kind, int x, int y)
{
    if (!obj) return 0;
    switch (kind) {
    case 7: Particles(obj, x, y); break;
    case 3: HogFx_FromPixels(obj, x, y, 4, 4, 15000, 2); break;
    case 4: HogFx_FromPixels(obj, x, y, 2, 2, 25000, 3); break;
    case 10: HogFx_FromPixels(obj, x, y, 2, 2, 25000, 4); break;
    case 11: HogFx_FromPixels(obj, x, y, 4, 4, 25000, 5); break;
    case 12: HogFx_FromPixels(obj, x, y, 8, 8, 15000, 7); break;
    case 13: HogFx_FromPixels(obj, x, y, 4, 4, 15000, 8); break;
    case 14: case 15: case 16: case 17:
        // kind - 6 maps 14 to 17 onto the pixel kinds 8 to 11, and a chance of 20000 lets about
        // half of the sampled pixels emit.
        HogFx_FromPixels(obj, obj->x_orig, obj->y_orig, 4, 4, 20000, kind - 6);
        break;
    case 18: HogFx_FromPixels(obj, obj->x_orig, obj->y_orig, 2, 2, 20000, 9); break;
    default: break;
    }
    return 0;
}

int HogFx_TriggerFx(HOGObj* obj)
{
    if (!obj) return 0;
    // Either id may be 0 for no target, and an id that finds no object is skipped, so one missing
    // target does not stop the other.
    const int ids[2] = { obj->trigger_fx, obj->trigger_fx_z };
    for (int k = 0; k < 2; ++k) {
        if (ids[k] == 0) continue;
        HOGObj* t = Hog_FindById(ids[k]);
        if (!t) continue;
        float px = t->x, py = t->y;
        // Mode 1 keeps the point at the corner, so half the picture is added to burst from its
        // centre.
        if (t->img_handle_mode == 1) {
            px += t->img_dx * 0.5f;
            py += t->img_dy * 0.5f;
        }
        int x, y;
        ScreenPoint(t, px, py, x, y);
        // The new state replaces all the old bits. It is set before the burst and before the
        // Finished test below, so both see the new state.
        if (t->new_state_when_finished != 0) t->states = t->new_state_when_finished;
        HogFx_Burst(t, t->fx_type_finished, x, y);
        // a finished target that does not come back bursts once only
        if (k == 0 && t->Finished() && t->auto_reset == 0) t->fx_type_finished = -1;
    }
    return 0;
}

// Walks the picture on a grid and lets chance decide which of its visible pixels emit. x and y
// matter only for the ring drawn when there are no pixels to read; the emitted effects get their
// places from PixelPoint.
int HogFx_FromPixels(HOGObj* obj, int x, int y, int step_x, int step_y, int chance, int kind)
{
    if (!obj) return 0;
    bool fallback = false;
    // An unknown kind still dissolves the picture, as kind 4, but it gets no ring when the pixels
    // are missing.
    if (kind < 1 || kind > FX_KINDS) {
        kind = FX_KIND_FALLBACK;
        fallback = true;
    }
    // Declared at function level because src may point to it until the walk ends.
    PlatPixmap locked;
    const PlatPixmap* src = obj->Pxmap;
    // The object's own pixmap comes first. The picture is read into locked only when the object
    // allows it and has an image other than img_hog_void.
    if (!src && obj->pixmap_enabled == 1 && obj->img && obj->img != img_hog_void &&
        PlatDraw_ImageToPixmap(obj->img, 0, locked))
        src = &locked;
    if (!src) {
        Log_Debug(" NO PIXMAP for Fx !");
        if (fallback) return 0;
        const float fx = (float)RingFactor(obj, X_upscale, X_downscale);
        const float fy = (float)RingFactor(obj, Y_upscale, Y_downscale);
        const int radius = Hog_Trunc(std::max(obj->img_dx * obj->scale * fx, obj->img_dy * obj->scale * fy) + FX_RING_MARGIN);
        Gfx_StarRingOrange(x, y, 0, FX_RING_COUNT, radius);
        return 0;
    }
    // Each axis is judged by itself: a 300 by 100 picture with steps of 4 is sampled at every 8th
    // column and every 4th row, which limits the number of effects.
    if (obj->Pxmap_dx > FX_BIG_SIDE) step_x *= 2;
    if (obj->Pxmap_dy > FX_BIG_SIDE) step_y *= 2;
    // A step of 0 would keep the loops below from ending.
    step_x = std::max(step_x, 1);
    step_y = std::max(step_y, 1);
    // the walk stays inside the pixels the source really has
    const int w = src->w, h = src->h;
    int count = 0;
    for (int j = 0; j < h; j += step_y) {
        for (int i = 0; i < w; i += step_x) {
            // Chance 15000 lets about a third of the sampled pixels through, 25000 about 60 in
            // 100, and 10000 or less none.
            if (PlatRand_Int(1, std::max(chance, 1)) <= FX_EMIT_THRESHOLD) continue;
            const uint32_t argb = src->Get(i, j);
            // Fully transparent pixels belong to no visible part of the picture, so they emit
            // nothing.
            if ((argb >> 24) == 0) continue;
            int R = (int)((argb >> 16) & 0xFF), G = (int)((argb >> 8) & 0xFF), B = (int)(argb & 0xFF);
            // Colour (20, 30, 40) adds up to 90 and is replaced, each channel by 50 plus its own
            // random part, so that the effect can be seen.
            if (R + G + B < FX_DARK) {
                R = 50 + Hog_Rnd(50);
                G = 50 + Hog_Rnd(50);
                B = 50 + Hog_Rnd(50);
            }
            // Counted after all the skips, so the thinning in PixelEffect works on emitting pixels
            // and not on grid points.
            ++count;
            int px, py;
            PixelPoint(obj, i, j, px, py);
            PixelEffect(obj, kind, i, j, px, py, R, G, B, count);
        }
    }
    return 0;
}

int Hog_PlaySoundKind(int kind, int x, int y)
{
    // Coordinates that add up to 0 mean no place was given, and the mouse stands in. Only x
    // reaches Snd_Play.
    if (x + y == 0) {
        x = Mouse_X;
        y = Mouse_Y;
    }
    Sound snd = nullptr;
    float rate = 1.0f;
    switch (kind) {
    case 1: snd = Snd_CollectMana; break;
    case 2: snd = Snd_Hammer2; break;
    case 3: snd = Event_Sounds[17]; break;
    case 4: snd = Snd_SpellBouldersDestroy; break;
    case 5: snd = Snd_PieceSwap; break;
    case 6: snd = Snd_CoinAppears1; break;
    case 7: snd = Snd_HogCollectItem; break;
    case 8: snd = Snd_Happy; rate = HAPPY_RATE; break;
    case 9: snd = Event_Sounds[6]; break;
    default: return 0;
    }
    // PLAYER_CRT is checked before it is used as an index; outside the range the sound is still
    // started, at volume 0.
    const float vol = PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? FX_VOL[PLAYER_CRT] : 0.0f;
    Snd_Play(snd, vol, rate, x);
    return 0;
}

int HogFx_ClickRing()
{
    Scenes_RecordCall("HogFx_ClickRing()");
    // A random start angle keeps two rings from looking the same.
    int a = Hog_Rnd(359);
    for (int i = 0; i < CLICK_RING_SPRITES; ++i) {
        a = (a + CLICK_RING_STEP) % 360;
        const float c = Trig_Cos(a), s = Trig_Sin(a);
        // The movement is the outward direction times -0.5, so the stars start on the circle and
        // drift in towards the button bar's point.
        Gfx_CreateSprite(img_fx_star_shine, EFFECT_TYPE_SPRITE, Hog_Trunc(HogBtns_X + CLICK_RING_RADIUS * c),
                         Hog_Trunc(HogBtns_Y + CLICK_RING_RADIUS * s), -1, -0.5f * c, -0.5f * s, 0, 0.75f, 0.55f,
                         0.95f, 40, 50, 225, 110, 45, 1, 0, 180, 0);
    }
    return 0;
}

int Hog_ExitAndSave()
{
    // Does no saving of its own: whatever is stored on the way out happens inside Hog_Exit, which
    // gets the same arguments as in the editor's reload command.
    Hog_Exit(1, 0);
    return 0;
}
