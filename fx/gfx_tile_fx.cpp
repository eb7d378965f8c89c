// fx/gfx_tile_fx.cpp — the board's own pictures: whirls round the items to bring down, the hint
// arrow, tossed coins, the full-mana ring, puffs, splashes, shines, lightning flashes, the blue blast
// of a bomb, rockets and star rings, the score's sparks, and the shards of broken snow, ice and boxes.
#include "fx/fx.h"

#include "fx/fx_local.h"

#include <cmath>

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"

namespace {

// The tint of the whirls darkens from one whirl to the next.
void DarkenCurrentTint()
{
    // Red and green each lose 31 to 80 a call, while blue changes by anything from +29 to -20, so
    // the tint turns bluer as it darkens. The result stays in the shared Gfx_Red, Gfx_Green and
    // Gfx_Blue, which the next call starts from.
    Gfx_Red = std::max(Gfx_Red - (30 + Fx_Rand(1, 50)), 0);
    Gfx_Green = std::max(Gfx_Green - (30 + Fx_Rand(1, 50)), 0);
    Gfx_Blue = std::max(Gfx_Blue + 30 - Fx_Rand(1, 50), 0);
}

// The tint of an item's whirls by its kind; other kinds keep the random gem tint.
void WhirlTint(int kind)
{
    // Bounds are inclusive and the bands do not overlap, so their order has no effect. Kind 27
    // gives grey 180, 180, 180, while kind 28 fits no band and leaves the tint as it was.
    struct Band { int lo, hi, r, g, b; };
    static constexpr Band BANDS[] = {{31, 90, 180, 250, 250}, {20, 27, 180, 180, 180}, {10, 10, 0, 200, 0},
                                     {11, 11, 180, 150, 0},   {12, 12, 230, 200, 50},  {5, 5, 255, 0, 255}};
    for (const Band& b : BANDS) {
        if (kind >= b.lo && kind <= b.hi) {
            Gfx_Red = b.r;
            Gfx_Green = b.g;
            Gfx_Blue = b.b;
            return;
        }
    }
}

// A star ring: count + 1 sprites round (x, y), the angle advancing a whole share of a turn before
// each. A count below 1 makes one sprite at the first angle.
template <class Make>
void StarRing(int x, int y, int count, int radius, Make make)
{
    // The random start turns the whole ring, so two rings with the same count need not line up.
    int a = Fx_Rand(1, 359);
    // The share is a whole number of degrees, and the test on count also avoids a division by
    // zero. Count 8 gives 45 degrees and a ninth sprite on top of the first; count 7 gives 51, and
    // the eighth sprite lands 357 degrees after the first.
    const int step = count >= 1 ? 360 / count : 0;
    const int n = count >= 1 ? count + 1 : 1;
    for (int i = 0; i < n; ++i) {
        a += step;
        const float c = Trig_Cos(a), s = Trig_Sin(a);
        // The cosine and sine are handed on as well, so a caller can aim the sprite along the
        // radius or across it without working out the angle again.
        make((int)((float)x + (float)radius * c), (int)((float)y + (float)radius * s), c, s);
    }
}

} // namespace

// ---- items to bring down, the hint arrow -------------------------------------------------------------

void Gfx_CreateBdp(Piece* piece)
{
    // Recorded ahead of the null test, so a call without a piece still shows up in the record, at
    // 0, 0.
    Fx_RecordEffect("Gfx_CreateBdp", piece ? piece->x : 0, piece ? piece->y : 0);
    if (!piece) {
        Log_Print("item whirl: no piece given");
        Log_Print("item whirl: the item stays without its whirls");
        Log_Print("item whirl: nothing made");
        return;
    }
    // The random gem tint has to come first: WhirlTint overwrites it for the kinds it knows and
    // leaves it standing for the rest.
    Gfx_SetGemColor(Fx_Rand(1, 7));
    WhirlTint(piece->bdp_type);
    // Type 5 gets two whirls, at 180 and 300 degrees. Other types get three, at 0, 120 and 240,
    // and the one at 0 becomes the dark one, so type 5 has no dark whirl.
    const int first = piece->bdp_type == 5 ? 180 : 0;
    int spin = 20;
    for (int a = first; a < 360; a += 120, spin = -spin) {
        // The tint is copied before it is darkened, and the darkening happens even when no slot is
        // free. A refused whirl therefore does not change the range of tints the later ones get.
        const int r = Gfx_Red, g = Gfx_Green, b = Gfx_Blue;
        DarkenCurrentTint();
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) continue;                  // that whirl is missing, the others are made
        Fx_Begin(fx, GFX_BDP_WHIRL, (float)piece->x, (float)piece->y, img_fx_whirl, -10, Fx_Rnd(0.001f, 0.005f), 1);
        fx->delay_start = 0;
        Fx_SetTintRGB(fx, (float)r, (float)g, (float)b);
        fx->Fadeout = Fx_Rnd(0.3f, 0.5f);
        fx->state = Fx_Rand(-1, 1);
        fx->blend_mode = 1;
        // This replaces the tint set above, so the first coloured whirl, at 120 degrees, wears the
        // tint after one darkening.
        if (a == 0) {                       // the dark whirl under the others
            fx->blend_mode = 0;
            Fx_SetTintRGB(fx, 16, 16, 16);
            fx->alpha = 0.75f;
            fx->Fadeout = 0;
        }
        fx->img_count = 1;
        fx->img_id = (float)Fx_Rand(0, 1);
        fx->rotate_angle = (float)a;
        fx->rotate_speed = (float)spin;
        // This link to the piece is what Gfx_FreeOwned searches for when the whirls have to go.
        fx->Mother_pc = piece;
    }
}

// Frees the effects tied to one piece by walking the whole pool and comparing their Mother_pc with
// the owner's address. The owner is compared but not read.
void Gfx_FreeOwned(const Piece* owner)
{
    Fx_RecordEffect("Gfx_FreeOwned", 0, 0);
    // Without this return a null owner would match the effects that have no mother piece, and they
    // would be freed too.
    if (!owner) return;
    for (GfxRef& slot : Gfx_Pool)
        if (slot && slot->Mother_pc.get() == owner) Gfx_Free(slot->Part_number);
}

// Places the hint arrow. Its rule in Update_Type neither moves nor culls it, so the movement step
// does not end it.
void Gfx_AvailMoveHint(int x, int y, int vertical)
{
    Fx_RecordEffect("Gfx_AvailMoveHint", x, y, (float)vertical);
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    PlatDraw_MidHandle(Img_AvailMoveH);
    Fx_Begin(fx, GFX_MOVE_HINT, (float)x, (float)y, Img_AvailMoveH, -5, 1, 1);
    fx->zr = 0;
    fx->Remove_when_scroll = 1;
    fx->state = 2;
    // Just the value 1 turns the arrow to 270 degrees; any other value leaves it lying flat.
    fx->rotate_angle = vertical == 1 ? 270.0f : 0.0f;
    fx->img_id = 0;
    fx->anim_period = 300;
    fx->anim_timer = 0;
}

// ---- coins, the mana ring, sparks, puffs --------------------------------------------------------------

void Gfx_TossSprite(float x, float y, PlatImage* image, int frames, int z, int data1, float gravity, int delay,
                    int state)
{
    // Frames and depth share one recorded number: 32 frames at z -5 are recorded as 31995.
    Fx_RecordEffect("Gfx_TossSprite", (int)x, (int)y, (float)delay, (float)(frames * 1000 + z));
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, GFX_TOSS, (float)(int)x, (float)(int)y, image, z, 1, Fx_Rnd(0.15f, 0.3f));
    // A data1 of 1 makes Update_Type leave a trail of spinning sparks behind the sprite while the
    // frame rate is above 25.
    fx->data1 = data1;
    fx->state = state;
    // Move_Falling adds the step whole once a frame, so a speed in pixels per second is turned
    // into pixels per frame here. With a frame of 0.02 seconds, 50 pixels a second becomes a step
    // of 1.
    fx->step_x = Fx_Rnd(-50, 50) * Frame_dt_s;
    // 30 to 60 pixels a second upward; gravity then adds to step_y until the sprite falls.
    fx->step_y = (Fx_Rnd(-30, 0) - 30) * Frame_dt_s;
    fx->move_accel = gravity;
    fx->rotate_speed = (float)Fx_Rand(0, 800);
    // A delay of 0 does not mean at once: it is replaced by 1 to 100 milliseconds, which staggers
    // sprites tossed together.
    fx->delay_start = delay != 0 ? delay : Fx_Rand(1, 100);
    // Starts on a random point of the animation, up to the last frame. A single frame gives 0.
    fx->img_id = Fx_Rnd(0, (float)(frames - 1));
    fx->img_count = frames;
}

// 240 sparks closing in on (x, y) from an ellipse, a quarter of them at each of four delays.
void Gfx_Spark10Colored(int x, int y, int color, int radius_x, int radius_y)
{
    Fx_RecordEffect("Gfx_Spark10Colored", x, y, (float)color);
    // Sets the shared tint that the sparks below read, and leaves it set after the call.
    Gfx_SetGemColor(color);
    int made = 0;
    // Two laps of 120 angles, 3 degrees apart. Since 120 divides by 4, a spark of the second lap
    // gets the same angle and delay as its partner in the first, and the two differ in their
    // random values.
    for (int k = 0; k < 720; k += 3) {
        const int a = k % 360;
        Gfx_Obj* fx = Gfx_Alloc(0);
        // A full pool ends the whole effect, and the sparks made so far stay.
        if (!fx) return;
        const float c = Trig_Cos(a), s = Trig_Sin(a);
        Fx_Begin(fx, GFX_SPIN_SPARK, (float)x + c * (float)radius_x, (float)y + s * (float)radius_y, img_spark10, -1,
                 Fx_Rnd(0, 0.25f) + 0.75f, Fx_Rnd(0.5f, 0.75f));
        // Neighbouring sparks wait 0, 200, 400 and 600 milliseconds, so the ring closes in as four
        // interleaved waves.
        fx->delay_start = (made % 4) * 200;
        // The negative factor turns the outward direction round, so the spark heads for the centre
        // at 0.2 to 0.3 of the cosine and sine per step.
        const float h = -0.2f - Fx_Rnd(0, 0.1f);
        fx->step_x = h * c;
        fx->step_y = h * s;
        fx->move_accel = 0;
        Fx_SetTintRGB(fx, (float)Gfx_Red, (float)Gfx_Green, (float)Gfx_Blue);
        fx->img_id = 0;
        fx->rotate_angle = (float)((a + 90) % 360);
        fx->state = 1;
        fx->Fadeout = 0.2f;
        ++made;
    }
}

void Gfx_CollectSpark(float x, float y, int delay)
{
    Fx_RecordEffect("Gfx_CollectSpark", (int)x, (int)y, (float)delay);
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, GFX_COLLECT_SPARK, x, y, img_spark9, -5, Fx_Rnd(0.2f, 0.5f), 1);
    Fx_SetTintRGB(fx, (float)(Fx_Rand(-60, 30) + 160), (float)(Fx_Rand(-60, 30) + 160), (float)(Fx_Rand(-60, 30) + 160));
    fx->step_x = Fx_Rnd(-30, 30) * Frame_dt_s;
    // Rises at 60 to 90 pixels a second at first, converted to pixels per frame as in
    // Gfx_TossSprite.
    fx->step_y = (-60 - Fx_Rnd(0, 30)) * Frame_dt_s;
    fx->spd_x = Fx_Rnd(-0.01f, 0.01f);
    fx->spd_y = 0.75f + Fx_Rnd(0, 1);
    fx->delay_start = delay;
    // Move_Accelerated applies spd_x and spd_y once state is no longer above move_accel. With 4
    // against 2 the spark begins in a straight line, and the downward pull waits until state has
    // come down to 2.
    fx->state = 4;
    fx->move_accel = 2;
    fx->img_count = 32;
    fx->anim_timer = 40;
    fx->img_id = (float)Fx_Rand(1, 31);
}

// 36 puffs on a circle, flying outward.
void Gfx_Puff(int x, int y, int z, int radius, float speed, float alpha, int r, int g, int b)
{
    Fx_RecordEffect("Gfx_Puff", x, y, (float)r, alpha);
    for (int a = 0; a < 360; a += 10) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        const float c = Trig_Cos(a), s = Trig_Sin(a);
        Fx_Begin(fx, GFX_PUFF, (float)x + c * (float)radius, (float)y + s * (float)radius, img_puffball, z, alpha, 4);
        fx->delay_start = 0;
        // The update multiplies this by move_speed, so the distance covered goes with the square
        // of speed: a speed of 10 moves a puff 100 pixels a second. Move_speed is held at 1 or
        // more there, so a speed of 0.5 gives 0.5 pixels a second.
        fx->spd_x = speed * c;
        fx->spd_y = speed * s;
        fx->move_speed = speed;
        fx->move_accel = 0;
        // Red goes up and blue goes down by separate random amounts, clamped to 255 and 0, so the
        // puffs vary toward a warmer shade of the given colour.
        Fx_SetTintRGB(fx, (float)std::min(r + Fx_Rand(1, 50), 255), (float)g, (float)std::max(b - Fx_Rand(1, 50), 0));
        fx->rotate_angle = (float)((a + 90) % 360);
        fx->state = 2;
        fx->Fadeout = 0.0003f;
        fx->img_count = 32;
        fx->img_id = (float)Fx_Rand(1, 31);
        fx->anim_period = 10;
        fx->anim_timer = 0;
    }
}

// 17 waves of drops thrown upward; the splash ends at the first slot refused.
void Gfx_SplashDrop(int x, int y, float spread, float gravity, int kind)
{
    // The fraction of the spread is dropped because the random offsets are whole pixels: 7.9
    // scatters by up to 7.
    const int sp = (int)spread;
    int wave_delay = 0;
    for (int w = 0; w < 17; ++w) {
        // Delays add up from wave to wave, 81 to 150 milliseconds apart, so the last of the 17
        // waves starts 1296 to 2400 milliseconds after the first.
        if (w > 0) wave_delay += Fx_Rand(1, 70) + 80;
        // Angles run from 60 or more to below 100 in steps of 5 to 8, which makes 4 to 8 drops a
        // wave. A whole splash can take up to 136 slots.
        for (int a = Fx_Rand(60, 70); a < 100; a += 4 + Fx_Rand(1, 4)) {
            // The kind goes to the allocator alone and changes nothing in the look of the drop.
            Gfx_Obj* fx = Gfx_Alloc(kind);
            if (!fx) return;
            const float c = Trig_Cos(a), s = Trig_Sin(a);
            const float px = (float)(x + Fx_Rand(-sp, sp)) + c * (float)(Fx_Rand(1, 10) + 6);
            const float py = (float)(y + Fx_Rand(-sp, sp)) + s * (float)(Fx_Rand(1, 10) + 6);
            Fx_Begin(fx, GFX_DROP, px, py, img_fx_splash_drop, -5, Fx_Rnd(0, 0.1f) + 0.3f, Fx_Rnd(0.5f, 0.75f));
            const float v = Fx_Rnd(0, 0.5f) + 2.5f;
            fx->step_x = v * c;
            // Screen y grows downward, so the minus sign throws the drop up. It starts 7 to 16
            // pixels from its scattered point, on the lower side, and rises past it.
            fx->step_y = -v * s;
            fx->move_accel = gravity;
            fx->delay_start = Fx_Rand(1, 200) + wave_delay;
            Fx_SetTintRGB(fx, (float)(Fx_Rand(1, 150) + 70), (float)(Fx_Rand(1, 35) + 120), (float)(Fx_Rand(1, 55) + 180));
            fx->Fadeout = 0.25f;
            fx->state = 1000000;
            fx->img_id = 0;
            fx->rotate_angle = (float)(a + 90);
            fx->rotate_speed = 100;
            fx->rotate_accel = 200;
        }
    }
}

void Gfx_Shine(int count, int x, int y, float zoom, float alpha, int z, int angle_step, int rotate_speed)
{
    int a = Fx_Rand(1, 360);
    for (int i = 0; i < count; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        // Opacity lies between alpha and twice alpha, picked anew for each shine.
        Fx_Begin(fx, GFX_SHINE, (float)x, (float)y, img_shine1, z, alpha + Fx_Rnd(0, alpha), zoom);
        // With no step the shine stays put, and the trail in its update rule, which needs
        // movement, does not appear.
        fx->step_x = fx->step_y = fx->spd_x = fx->spd_y = 0;
        fx->delay_start = 0;
        Fx_SetTintRGB(fx, 255, 255, 255);
        fx->state = 1000000;
        fx->img_id = 0;
        fx->rotate_angle = (float)a;
        a = Trig_Index(a + angle_step) % 360;
        fx->rotate_speed = (float)rotate_speed;
        // Later shines are larger and turn faster: a zoom of 1 and a speed of 10 give 1, 1.3, 1.6
        // and 10, 12, 14 for three of them.
        rotate_speed += 2;
        zoom += 0.3f;
    }
}

// ---- lightning, the blue blast, rockets -------------------------------------------------------------

void Gfx_FlashAt(float scale, int angle, PlatImage* image, int x, int y, float step_x, float step_y,
                 float move_speed, int frame)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, GFX_FLASH, (float)x, (float)y, image, -1, Fx_Rnd(0.8f, 1), 0.01f);
    fx->scale = scale;
    fx->delay_start = 0;
    fx->step_x = step_x;
    fx->step_y = step_y;
    fx->state = 0;
    fx->rotate_angle = (float)angle;
    fx->rotate_speed = fx->rotate_accel = 0;
    fx->move_speed = move_speed;
    fx->anim_timer = Fx_Rand(200, 500);
    fx->img_id = (float)frame;
}

// 11 to 17 flashes of lightning at (x, y), each turned further round.
void Gfx_Flashes(float scale, int angle, int x, int y)
{
    Fx_RecordEffect("Gfx_Flashes", x, y, scale, (float)angle);
    // The row number also serves as the image frame, so rows and frames have to stay in step, and
    // the random index below must keep to the four rows.
    static constexpr float STEPS[4][2] = {{9, 28}, {7, 29}, {11, 29}, {10, 19}};
    const int count = Fx_Rand(10, 16);
    float s = scale, speed = 0.01f;
    int a = angle;
    for (int i = 0; i <= count; ++i) {
        const int f = Fx_Rand(0, 3);
        // The first flash keeps the caller's scale and angle and a speed of 0.01. The later ones
        // take a random small scale, speed 1 and an angle 30 to 90 degrees past the one before.
        if (i > 0) {
            s = Fx_Rnd(0.1f, 0.22f);
            speed = 1;
            a = Trig_Index(a + Fx_Rand(30, 90)) % 360;
        }
        Gfx_FlashAt(s, a, img_fx_flashes, x, y, STEPS[f][0], STEPS[f][1], speed, f);
    }
}

// 61 flashes: every other one flies out from the centre in the current tint, the rest ring the cell.
void Gfx_BlastBlue(float x, float y, float k)
{
    Fx_RecordEffect("Gfx_BlastBlue", (int)x, (int)y, k);
    int n = 0;
    // The odd n are the 30 that fly out and the even n the 31 on the ring; the ring has both 0 and
    // 360 degrees, hence the extra one.
    for (int i = 0; i <= 360; i += 6, ++n) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        float px = x, py = y, zoom = 0;
        if (n % 2 == 1) {
            zoom = Fx_Rnd(0.5f, 1);
            Fx_Start(fx, GFX_FLASH_BLAST, px, py);
            fx->step_x = 50 * Trig_Cos(i) * Frame_dt_s;
            fx->step_y = 50 * Trig_Sin(i) * Frame_dt_s;
            fx->Fadein = 50;
            fx->anim_timer = 20;
            // Reads the tint left by the last Gfx_SetGemColor or similar call, so the caller has
            // to set it before the blast.
            Fx_SetTintRGB(fx, (float)Gfx_Red, (float)Gfx_Green, (float)Gfx_Blue);
        } else {
            zoom = Fx_Rnd(1, 2);
            // The jitter can push 0 below zero, where the remainder would stay negative, so it is
            // raised to 0 first. At the other end 363 wraps to 3.
            const int j = std::max(i + Fx_Rand(-3, 3), 0) % 360;
            px = x + Trig_Cos(j) * (float)Cell_HalfDX * 1.25f;
            py = y + Trig_Sin(j) * (float)Cell_HalfDY * 1.25f;
            Fx_Start(fx, GFX_FLASH_BLAST, px, py);
            fx->step_x = fx->step_y = 0;
            fx->Fadein = 40;
            fx->anim_timer = 7;
            Fx_SetTintRGB(fx, 255, 255, 255);
        }
        fx->zoom_x = fx->zoom_y = zoom;
        Fx_Follow(fx, 1);
        fx->move_accel = 0;
        fx->z_order = -5;
        fx->rotate_angle = (float)((i + 90) % 360);
        fx->rotate_speed = fx->rotate_accel = 0;
        fx->image = img_blast_blue;
        fx->img_count = 32;
        fx->img_id = 0;
        fx->alpha = 1;
        fx->data1 = 12;
        fx->Fadeout = 0.5f;
        fx->delay_start = 0;
    }
}

// Rockets rising from random points of a rectangle.
void Gfx_HogSpark18(int x, int y, int width, int height, int delay_max, int count, int z)
{
    for (int i = 0; i < count; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        Fx_Begin(fx, GFX_SPARK_ROCKET, (float)(x + Fx_Rand(1, width)), (float)(y + Fx_Rand(1, height)), img_spark18, z,
                 Fx_Rnd(0, 0.2f) + 0.8f, Fx_Rnd(1, 2));
        fx->delay_start = Fx_Rand(1, delay_max);
        // 251 to 295 degrees points up on the screen, 270 being straight up.
        const int a = Fx_Rand(1, 45) + 250;
        const float v = 2 + Fx_Rnd(0, 3);
        fx->step_x = v * Trig_Cos(a);
        fx->step_y = v * Trig_Sin(a);
        // Pulls the rocket back by 0.7 to 1 a second: an upward step of 4 at a pull of 1 reaches
        // its top after 4 seconds. The update frees the rocket once it leaves the bounds of
        // Rocket_Out.
        fx->move_accel = 0.7f + Fx_Rnd(0, 0.3f);
        Fx_SetTintRGB(fx, (float)(Fx_Rand(1, 100) + 150), (float)(Fx_Rand(1, 100) + 50), (float)(Fx_Rand(1, 50) + 10));
        fx->img_id = 0;
        fx->img_count = 24;
        fx->anim_timer = 50;
        // Each rocket starts 8 degrees further round, so a group does not turn in unison.
        fx->rotate_angle = (float)(90 + 8 * i);
        fx->rotate_speed = 100;
        fx->state = 8;
        fx->Fadeout = 0.5f;
    }
}

// ---- star rings and the score's sparks ------------------------------------------------------------------

void Gfx_StarRingOrange(int x, int y, int delay, int count, int radius)
{
    // The factor -0.5 on the cosine and sine points the sprites back toward the centre of the
    // ring.
    StarRing(x, y, count, radius, [&](int px, int py, float c, float s) {
        Gfx_CreateSprite(img_fx_star_shine, GFX_SPRITE, px, py, -1, -0.5f * c, -0.5f * s, delay, 0.75f, 0.55f, 0.95f,
                         40, 50, 225, 110, 45, 1, 0, 180, 0);
    });
}

void Gfx_StarRingPeach(int x, int y, int delay, int count, int radius)
{
    StarRing(x, y, count, radius, [&](int px, int py, float c, float s) {
        Gfx_CreateSprite(img_fx_star_shine, GFX_SPRITE, px, py, -1, -0.5f * c, -0.5f * s, delay, 0.75f, 0.35f, 1.0f,
                         40, 40, 250, 150, 100, 1, 0, 280, 0);
    });
}

// Sprites circling the centre in one random warm tint.
void Gfx_StarRingRandom(int x, int y, int delay, int count, int radius, int type)
{
    Fx_RecordEffect("Gfx_StarRingRandom", x, y, (float)count, (float)delay);
    // The tint is drawn once, outside the lambda, so the ring shares it; the random number inside
    // the lambda differs from sprite to sprite.
    int r = Fx_Rand(1, 150) + 100, g = Fx_Rand(1, 200), b = 0;
    if (r <= 150) {
        b = Fx_Rand(1, 50);
        g += 50;
    }
    // Runs after green was raised, and may replace the blue chosen above. Red 120 with green 30
    // becomes green 80, so blue is drawn again from 1 to 250; with green 60 it becomes 110 and
    // blue stays at 50 or less.
    if (g < 100) b = Fx_Rand(1, 250);
    StarRing(x, y, count, radius, [&](int px, int py, float c, float s) {
        // Swapping sine and cosine and turning one sign gives a direction at right angles to the
        // radius.
        Gfx_CreateSprite(img_fx_star_shine, type, px, py, -1, 3 * s, -3 * c, delay, 1.0f, 0.15f, Fx_Rnd(1, 2), 20, 40,
                         r, g, b, 1, 0, 180, 0);
    });
}

// Moves the spark by its own function, which Gfx_UpdateAll calls in place of the type rule and the
// cull, so the spark has to free itself here.
void Gfx_NourishSpark_Move(Gfx_Obj* fx)
{
    fx->move_speed -= 1.75f * Frame_dt_s;
    fx->alpha -= 1.5f * Frame_dt_s;
    // Opacity runs out first: from 1 it lasts two thirds of a second, in which the speed drops
    // from 100 to about 99 and the spark covers some 66 pixels.
    if (fx->move_speed < 0 || fx->alpha < 0) {
        Fx_Free(fx);
        return;
    }
    // Here step_x and step_y are a unit direction, and the frame time is applied on the spot,
    // unlike the per-frame steps of Move_Falling.
    fx->xr += fx->move_speed * Frame_dt_s * fx->step_x;
    fx->yr += fx->move_speed * Frame_dt_s * fx->step_y;
    fx->x = (int)fx->xr;
    fx->y = (int)fx->yr;
}

void Gfx_NourishSpark_Draw(Gfx_Obj* fx)
{
    Fx_SetAlpha(fx->alpha);
    PlatDraw_SetScale(0.5f, 0.5f);
    PlatDraw_Image(fx->image, (float)fx->x, (float)fx->y, 0);
}

void Gfx_NourishSpark(int x, int y, int angle, int z)
{
    Gfx_Obj* fx = Gfx_CreateBezier(GFX_BEZIER_SHAPE, x, y, 0, z);
    if (!fx) return;
    fx->move_speed = 100;
    fx->move_angle = (float)angle;
    fx->step_x = Trig_Cos(angle);
    fx->step_y = Trig_Sin(angle);
    fx->image = Img_NourishSpark;
    fx->alpha = 1;
    // With its own functions set, the spark flies straight along step_x and step_y, although it
    // was created as a Bezier effect.
    fx->move_fn = Gfx_NourishSpark_Move;
    fx->draw_fn = Gfx_NourishSpark_Draw;
}

// 46 sparks bursting from (x, y) as the score grows.
void Gfx_NourishSparks(int x, int y, int z)
{
    // 0 and 360 are both included, so two sparks share the direction to the right. A refused spark
    // is skipped and the others are still tried.
    for (int a = 0; a <= 360; a += 8) Gfx_NourishSpark(x, y, a, z);
}

// ---- shards of snow, ice and boxes ------------------------------------------------------------------------

// One shard of a broken tile: it trembles while its wait (Fadein) runs, then flies and spins off.
// With 500 live effects or more it fades faster (and a snow shard waits half as long).
void Gfx_CreateTilePart(int x, int y, int /*ignored*/, float speed, float spread_x, float spread_y, float accel,
                        int frame, PlatImage* image, int delay, int step_y, int type)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, type, (float)x, (float)y, image, -10, 1, 1);
    // The wait goes into Fadein below and not here, because an effect with delay_start left is not
    // updated at all and could not tremble.
    fx->delay_start = 0;
    fx->spd_x = spread_x;
    fx->spd_y = spread_y;
    fx->step_y = (float)step_y;
    fx->move_speed = speed;
    fx->move_accel = accel;
    // Either direction is equally likely, and the gap between -4 and 4 keeps a shard from flying
    // off with hardly any spin.
    fx->rotate_accel = Fx_Rand(1, 1000) <= 500 ? Fx_Rnd(4, 6) : Fx_Rnd(-6, -4);
    fx->rotate_angle = 0;
    fx->scale = 1;
    fx->img_id = (float)frame;
    fx->anim_period = Fx_Rand(1, 50) + 10;
    fx->anim_timer = 0;
    Fx_Follow(fx, 1);
    const bool busy = Gfx_LiveCount >= 500;
    if (type == GFX_TILE_PART) {
        // A flying shard loses twice this value a second: 0.5 lasts about one second, and 1 about
        // half of that.
        fx->Fadeout = busy ? Fx_Rnd(1, 1.5f) : Fx_Rnd(0.4f, 0.75f);
        fx->Fadein = busy ? (float)delay * 0.5f : (float)delay;
    } else {
        fx->Fadeout = busy ? Fx_Rnd(0.5f, 0.75f) : Fx_Rnd(0.2f, 0.4f);
        fx->Fadein = (float)delay;
    }
}

namespace {

enum class Break { Snow, Ice, HardIce };

// A 64-pixel tile cut in 4 x 4 shards of 16: shard 4j + k of the strip is row j, column k.
void TileBreak(int x, int y, int delay, Break kind)
{
    // Snow may break after 20 milliseconds, ice no sooner than 250, and nothing is put off beyond
    // 1500 before the per-shard wait is added.
    const int d = std::clamp(delay, kind == Break::Snow ? 20 : 250, 1500);
    for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 4; ++k) {
            float m = 0, h = 0;
            int wait = d;
            if (kind == Break::Snow) {
                m = Fx_Rnd(2, 3);
                h = Fx_Rnd(5, 10);
                wait += Fx_Rand(1, 300);
            } else if (kind == Break::Ice) {
                m = Fx_Rnd(2, 3);
                h = Fx_Rnd(2, 3);
                // The break runs diagonally from the top left shard to the bottom right one, which
                // waits 450 + 450 = 900 milliseconds longer.
                wait += 150 * k + 150 * j;
            } else {
                m = Fx_Rnd(3, 4);
                h = Fx_Rnd(1, 2);
                wait += Fx_Rand(1, 100);
            }
            const bool snow = kind == Break::Snow;
            // The point (x, y) is the tile's top left corner, and the 8 moves to a shard's centre.
            // The spread is that centre's offset from the middle of the cell, times m. In a
            // 64-pixel cell column 0 has offset -24 and column 3 has +24, so the shards fly apart
            // from the middle, the outer ones fastest.
            Gfx_CreateTilePart(x + 16 * k + 8, y + 16 * j + 8, 0, m, (float)(16 * k - Cell_DX / 2 + 8) * m,
                               (float)(16 * j - Cell_DY / 2 + 8) * m, -h, 4 * j + k, snow ? Img_TilePart1 : Img_TilePart2,
                               wait, snow ? 70 : 10, snow ? GFX_TILE_PART : GFX_TILE_PART2);
        }
    }
}

} // namespace

void Gfx_TileBreak1(int x, int y, int delay)
{
    Fx_RecordEffect("Gfx_TileBreak1", x, y, (float)delay);
    TileBreak(x, y, delay, Break::Snow);
}

void Gfx_TileBreak2(int x, int y, int delay)
{
    Fx_RecordEffect("Gfx_TileBreak2", x, y, (float)delay);
    TileBreak(x, y, delay, Break::Ice);
}

void Gfx_TileBreak2b(int x, int y, int delay)
{
    Fx_RecordEffect("Gfx_TileBreak2b", x, y, (float)delay);
    TileBreak(x, y, delay, Break::HardIce);
}

// Makes one shard that moves by a fixed step a frame and falls with gravity. It keeps no record of
// its own; Gfx_ProxyTileBreak records the break once.
void Gfx_ProxyPart(int x, int y, int angle, float speed, float gravity, int delay)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    // Brings the angle into one turn before the cosine and sine are looked up.
    const int a = Trig_Index(angle) % 360;
    Fx_Begin(fx, GFX_PROXY_PART, (float)x, (float)y, Img_TilePartProxy, -5, Fx_Rnd(0.75f, 1), 0.5f + Fx_Rnd(0, 0.5f));
    fx->delay_start = delay;
    fx->step_x = speed * Trig_Cos(a);
    fx->step_y = speed * Trig_Sin(a);
    fx->move_accel = gravity;
    fx->rotate_angle = (float)Fx_Rand(1, 359);
    fx->rotate_speed = (float)Fx_Rand(5, 10);
    fx->rotate_accel = (float)Fx_Rand(100, 200);
    fx->Fadeout = Fx_Rnd(0.3f, 0.45f);
    Fx_SetTintRGB(fx, 255, 255, 255);
    fx->img_count = 32;
    fx->img_id = (float)Fx_Rand(1, 31);
    fx->anim_timer = Fx_Rand(1, 10) + 10;
}

// The shards of a box that lost a level, as many as 0.4 a frame a second.
void Gfx_ProxyTileBreak(int x, int y, int delay)
{
    Fx_RecordEffect("Gfx_ProxyTileBreak", x, y, (float)delay);
    // A slower game gets fewer shards: 24 at 60 frames a second, 12 at 30.
    const int n = (int)((float)inst_FPS * 0.4f);
    for (int i = 0; i < n; ++i)
        Gfx_ProxyPart(x + Fx_Rand(-20, 20), y + Fx_Rand(-20, 20), Fx_Rand(1, 360) - 1, 0.8f, Fx_Rnd(1, 2), delay);
}
