// fx/gfx_board_fx.cpp — the effects the board and the level flow make: match bursts, falling
// sparks, the won level's fireworks and halos, the hammer meter's streams, cell pulses, crystals,
// shards and chain links, the gem tints, and the sparks image scans spawn over the won-level words.
#include "fx/fx.h"

#include "fx/fx_local.h"

#include <cmath>
#include <cstdio>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"

// Makes the effects of matches, broken pieces, chains and won levels by claiming pool slots and
// filling in their fields. Gfx_Alloc gives a slot or null, Fx_Start or Fx_Begin sets type and
// place, and the rest follows, so a full pool means fewer sparks rather than a failure. Many
// creators log the call first, so it counts even when no slot is free. Gfx_Red, Gfx_Green and
// Gfx_Blue are a shared tint that must be set before a creator reads it. Image scans hand their
// point and level to the spawn callbacks, which take no arguments, through the MapFx_Spawn
// variables.
int   MapFx_SpawnX = 0, MapFx_SpawnY = 0;
// The scan's strength at that point; the callbacks use it to scale what they make or draw.
float MapFx_SpawnLevel = 0;
// Raised by one for each spark that Gfx_MapSpark18Spawn really got a slot for.
float MapSparkle_Spawned = 0;

namespace {

// std::atan2 gives radians, while the Trig_ functions and the angle fields here work in degrees.
constexpr float RAD_TO_DEG = 57.29577951308232f;

// trunc(max(amount x inst_FPS, least)): a burst grows with the frame rate.
int BurstCount(float amount, float least) { return (int)std::max(amount * (float)inst_FPS, least); }

// Board bursts lie under the pieces three times in ten.
int BurstLayer() { return Fx_Rnd(0, 10) >= 7 ? -10 : -5; }

// The zoomed half cell is truncated before it is added, so the centre lies on a whole pixel: a
// half cell of 24 at zoom 1.5 adds 36.
int CellCentreX(int x) { return x + (int)((float)Cell_HalfDX * Screen_ZoomX); }
int CellCentreY(int y) { return y + (int)((float)Cell_HalfDY * Screen_ZoomY); }

// Reads the shared tint as it stands at this moment, so the colour has to be chosen before this
// call.
void TintCurrent(Gfx_Obj* fx) { Fx_SetTintRGB(fx, (float)Gfx_Red, (float)Gfx_Green, (float)Gfx_Blue); }

struct Tint3 { int r, g, b; };

// Gem codes count from 1, so code 1 is entry 0. A new colour goes at the end, or the existing
// codes shift.
constexpr Tint3 GEM_TINTS[] = {
    {235, 25, 25},  {188, 200, 5}, {20, 250, 150}, {25, 55, 205},  {200, 203, 204}, {205, 55, 255},
    {210, 145, 10}, {80, 245, 50}, {250, 15, 230}, {230, 220, 13}, {13, 23, 200},   {25, 205, 12},
    {160, 10, 200}, {222, 14, 20},
};
// Match_GroupColor also counts from 1 here; the white first entry doubles as the fallback for a
// value out of range.
constexpr Tint3 GROUP_TINTS[] = {
    {255, 255, 255}, {255, 60, 60}, {220, 150, 50}, {220, 220, 50}, {50, 250, 70}, {22, 80, 250}, {250, 50, 250},
};
// Unlike the two tables above, this one is indexed from 0.
constexpr Tint3 PRESET_TINTS[] = {
    {54, 187, 230}, {70, 170, 210}, {40, 184, 222}, {125, 250, 255}, {111, 115, 250}, {203, 76, 87},
};

void SetCurrentTint(const Tint3& c)
{
    Gfx_Red = c.r;
    Gfx_Green = c.g;
    Gfx_Blue = c.b;
}

void SetRandomTint()
{
    Gfx_Red = Fx_Rand(1, 200);
    Gfx_Green = Fx_Rand(1, 200);
    Gfx_Blue = Fx_Rand(1, 200);
}

// One chain link flying off: its heading comes from two random angles within the given one.
void ChainLink(Gfx_Obj* fx, PlatImage* image, int x, int y, int angle, float speed, float accel)
{
    // Fills only what both kinds of link share; image count, frame, zoom, alpha and delay are left
    // to the two callers.
    Fx_Start(fx, GFX_SHARD, (float)x, (float)y);
    fx->image = image;
    fx->zr = 0;
    fx->z_order = -5;
    fx->move_speed = speed;
    fx->move_angle = (float)angle;
    fx->move_accel = accel;
    // m is the tilt out of the screen and o the heading within it. Together they give a direction
    // of length 1: m = 0 and o = 90 give (0, 1, 0). A small angle keeps both small, so the link
    // flies mostly along x.
    const int m = Trig_Index((int)Fx_Rnd(0, (float)angle) % 360);
    const int o = Trig_Index((int)Fx_Rnd(0, (float)angle) % 360);
    fx->step_x = Trig_Cos(m) * Trig_Cos(o);
    fx->step_y = Trig_Cos(m) * Trig_Sin(o);
    fx->step_z = Trig_Sin(m);
    fx->spd_y = 0;
    fx->rotate_angle = (float)Fx_Rand(1, 359);
    fx->anim_period = 30;
    fx->anim_timer = 0;
}

} // namespace

// ---- tints -------------------------------------------------------------------------------------

void Gfx_SetGemColor(int code)
{
    // Gfx_BrokenCrystal, Gfx_JokerPreview and Gfx_Spark9Puff come through here too, so a count of
    // this name includes their calls.
    Fx_RecordEffect("Gfx_SetGemColor", 0, 0, (float)code);
    // Codes 1 to 14 take their entry, so 3 gives {20, 250, 150}; 0, a negative code or 15 and up
    // gives a random tint.
    if (code >= 1 && code <= (int)std::size(GEM_TINTS)) SetCurrentTint(GEM_TINTS[code - 1]);
    else SetRandomTint();
}

void Gfx_SetPresetColor(int kind)
{
    // Kinds 0 to 5 are valid here, since 0 is the first entry; anything else gets a random tint.
    if (kind >= 0 && kind < (int)std::size(PRESET_TINTS)) SetCurrentTint(PRESET_TINTS[kind]);
    else SetRandomTint();
}

// ---- match bursts and falling sparks --------------------------------------------------------------

void Gfx_SparkBurst(int x, int y, float amount, float speed)
{
    Fx_RecordEffect("Gfx_SparkBurst", x, y, amount, speed);
    // At 60 frames a second an amount of 0.25 makes 15 sparks; however small the amount, one is
    // tried.
    const int n = BurstCount(amount, 1);
    for (int i = 0; i < n; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        // With no slot left the burst just ends early; the sparks already made stay.
        if (!fx) return;
        Fx_Start(fx, GFX_SPARK_BURST, (float)CellCentreX(x) + Fx_Rnd(-8, 8), (float)CellCentreY(y) + Fx_Rnd(-8, 8));
        fx->image = img_spark8;
        fx->img_count = 15;
        fx->img_id = 0;
        fx->alpha = 1;
        // The speed per second becomes a distance per frame once, at birth, with the length of the
        // current frame.
        fx->step_x = Fx_Rnd(-speed, speed) * Frame_dt_s;
        fx->step_y = Fx_Rnd(-speed, speed) * Frame_dt_s;
        fx->move_accel = 0.6f + (float)Fx_Rand(1, 100) * 0.002f;
        fx->zoom_x = 0.85f + Fx_Rnd(0, 0.15f);
        fx->zoom_y = 0.85f + Fx_Rnd(0, 0.15f);
        // A random wait for each spark keeps the burst from appearing all at once.
        fx->delay_start = (int)Fx_Rnd(0, 50);
        // Chosen for each spark, so one burst can lie partly in either layer.
        fx->z_order = BurstLayer();
    }
}

// Works like Gfx_SparkBurst, with a narrower scatter and a fixed speed range, but leaves no entry
// in the record.
void Gfx_Spark1Fall(int x, int y, float amount)
{
    const int n = BurstCount(amount, 1);
    for (int i = 0; i < n; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        Fx_Begin(fx, GFX_SPARK1_FALL, (float)CellCentreX(x) + Fx_Rnd(-2, 2), (float)CellCentreY(y) + Fx_Rnd(-2, 2),
                 img_spark1, -5, 0.5f, 1.5f);
        fx->step_x = Fx_Rnd(-30, 30) * Frame_dt_s;
        fx->step_y = Fx_Rnd(-30, 30) * Frame_dt_s;
        fx->move_accel = 0;
        fx->delay_start = (int)Fx_Rnd(0, 20);
    }
}

// A dotted line of sparks from (x, y) along (dx, dy), one every three pixels of a cell's width.
void Gfx_Spark5Fade(int x, int y, int dx, int dy)
{
    // Both ends are included: a cell width of 48 gives 17 sparks, at 0, 3 and so on to 48. dx and
    // dy multiply the distance, so values beyond 1 or -1 stretch the line.
    for (int d = 0; d <= Cell_DX; d += 3)
        Gfx_CreateFading(img_spark5, GFX_SPARK5_FADE, x + dx * d, y + dy * d, 0, 0, (int)Fx_Rnd(0, 1000), 1.0f,
                         32.0f, 0.75f);
}

void Gfx_GemExplode(int x, int y, float amount)
{
    Fx_RecordEffect("Gfx_GemExplode", x, y, amount);
    const int n = BurstCount(amount, 1);
    for (int i = 0; i < n; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        // Uses the plain half cell, not the zoomed one of CellCentreX, and truncates the scattered
        // point to whole pixels.
        Fx_Start(fx, GFX_GEM_EXPLODE, (float)(int)((float)(x + Cell_HalfDX) + Fx_Rnd(-8, 8)),
                 (float)(int)((float)(y + Cell_HalfDY) + Fx_Rnd(-8, 8)));
        fx->image = img_gem_explode_8x8;
        Fx_Follow(fx, 1);
        fx->step_x = Fx_Rnd(-140, 140) * Frame_dt_s;
        fx->step_y = Fx_Rnd(-140, 140) * Frame_dt_s;
        fx->move_accel = Fx_Rnd(0, 100) * 0.002f + 0.6f;
        fx->zoom_x = Fx_Rnd(1, 1.5f);
        fx->zoom_y = Fx_Rnd(1, 1.5f);
        fx->delay_start = (int)Fx_Rnd(0, 20);
        fx->z_order = BurstLayer();
        // Speed, acceleration and starting angle are each random, so the fragments do not turn in
        // step.
        fx->rotate_speed = (float)Fx_Rand(50, 100);
        fx->rotate_accel = Fx_Rnd(100, 250);
        fx->rotate_angle = (float)Fx_Rand(1, 360);
        fx->alpha = 0.5f + Fx_Rnd(0, 0.5f);
        fx->img_id = 0;
    }
}

void Gfx_HaloStar(int x, int y, float amount, int zoom, float alpha, int follow)
{
    Fx_RecordEffect("Gfx_HaloStar", x, y, amount, (float)zoom);
    const int n = BurstCount(amount, 1);
    for (int i = 1; i <= n; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        Fx_Begin(fx, GFX_HALO_STAR, (float)(x + Cell_HalfDX), (float)(y + Cell_HalfDY), img_fx_halostar, -5, alpha,
                 (float)zoom);
        Fx_Follow(fx, follow);
        // i starts at 1, so even the first star waits: three stars get 150, 300 and 450.
        fx->delay_start = 150 * i;
        fx->rotate_speed = 15;
        fx->rotate_accel = 15;
        fx->rotate_angle = (float)Fx_Rand(1, 360);
        // Each star gets its own small brightening of the shared tint, so the gem colour must have
        // been set before the call.
        Fx_SetTintRGB(fx, (float)(Gfx_Red + Fx_Rand(1, 50)), (float)(Gfx_Green + Fx_Rand(1, 50)),
                      (float)(Gfx_Blue + Fx_Rand(1, 50)));
        fx->img_count = 40;
        fx->img_id = 0;
    }
}

// ---- fireworks and halos of a won level ----------------------------------------------------------

namespace {

// A spark in perspective space: drawn at the screen centre plus (x, y) / z x 500.
Gfx_Obj* Perspective(PlatImage* image, int type, float x, float y, float z, float step_x, float step_y,
                     float step_z, int delay, float alpha)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return nullptr;
    // z must not be 0, as it divides. A point with x = 40 at depth 200 lands 100 pixels right of
    // the screen centre.
    Fx_Start(fx, type, (float)Screen_Center_X + x / z * 500, (float)Screen_Center_Y + y / z * 500);
    // The position in space is kept beside the projected one, which alone could not give back the
    // depth.
    fx->xr = x;
    fx->yr = y;
    fx->zr = z;
    fx->image = image;
    fx->state = 1;
    fx->zoom_x = fx->zoom_y = 0;
    fx->step_x = step_x;
    fx->step_y = step_y;
    fx->step_z = step_z;
    fx->delay_start = delay;
    fx->z_order = -10;
    fx->alpha = alpha;
    fx->img_id = 0;
    return fx;
}

} // namespace

// Drops the slot that Perspective returns, so the caller cannot tell whether the pool was full.
void Gfx_CreatePerspective(PlatImage* image, int type, float x, float y, float z, float step_x, float step_y,
                           float step_z, int delay, float alpha)
{
    Perspective(image, type, x, y, z, step_x, step_y, step_z, delay, alpha);
}

void Gfx_CreatePerspectiveAnim(PlatImage* image, int frames, int period, int type, float x, float y, float z,
                               float step_x, float step_y, float step_z, int delay, float alpha)
{
    Gfx_Obj* fx = Perspective(image, type, x, y, z, step_x, step_y, step_z, delay, alpha);
    if (!fx) return;
    // An even choice between the two signs, so about half of them get the opposite value.
    fx->rotate_accel = Fx_Rand(1, 2) == 1 ? 0.01f : -0.01f;
    fx->img_count = frames;
    fx->anim_period = period;
    fx->anim_timer = 0;
    Fx_SetTintRGB(fx, (float)(205 + Fx_Rand(1, 50)), (float)Fx_Rand(1, 50), (float)(105 + Fx_Rand(1, 150)));
}

// Sparks flying out on a sphere from a random point at depth 200.
void Gfx_Firework3D()
{
    // Picked once, before the loop, so all the sparks share one origin. At depth 200, an offset of
    // 100 is 250 pixels from the screen centre.
    const float cx = (float)(int)Fx_Rnd(-100, 100), cy = (float)(int)Fx_Rnd(-100, 100);
    // 60 frames a second give 31 sparks; the added 1 keeps at least one at very low rates.
    const int n = (int)((float)inst_FPS * 0.5f) + 1;
    for (int i = 0; i < n; ++i) {
        const int g = (int)Fx_Rnd(0, 360), h = (int)Fx_Rnd(0, 360);
        // g and h act as latitude and longitude on a sphere. The depth step is up to 0.1 against
        // 0.05 sideways, so the sphere is stretched toward and away from the viewer.
        Gfx_CreatePerspective(img_spark4, GFX_FIREWORK_3D, cx, cy, 200, Trig_Cos(h) * Trig_Cos(g) * 0.05f,
                              Trig_Sin(h) * Trig_Cos(g) * 0.05f, Trig_Sin(g) * 0.1f, (int)Fx_Rnd(0, 10),
                              0.75f + Fx_Rnd(0, 0.25f));
    }
}

void Gfx_WinHalos()
{
    // One halo below 15 frames a second, two from 15 to 28, three from 29 on.
    const int n = (int)std::min((float)inst_FPS * 0.07f, 2.0f) + 1;
    for (int i = 0; i < n; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        // Keeps 200 pixels clear at each edge, which needs a screen more than 400 pixels wide and
        // high.
        const float px = Fx_Rnd(200, (float)(screen_dx - 200)), py = Fx_Rnd(200, (float)(screen_dy - 200));
        Fx_Start(fx, GFX_HALO_FLIGHT, px, py);
        fx->image = img_halo1;
        Fx_SetTintRGB(fx, Fx_Rnd(0, 155) + 50, Fx_Rnd(0, 155) + 50, Fx_Rnd(0, 255));
        fx->state = 0;
        fx->move_accel = 9;
        fx->Fadeout = 0.001f;
        fx->zoom_x = 0.1f;
        // The direction from the screen centre through the halo, so its step points outward. The
        // angle stays in radians because the std functions are used here, not the degree-based
        // ones.
        const float a = std::atan2(py - (float)Screen_Center_Y, px - (float)Screen_Center_X);
        fx->step_x = std::cos(a);
        fx->step_y = std::sin(a);
        fx->delay_start = (int)Fx_Rnd(0, 1500);
        fx->z_order = -10;
        fx->alpha = 0;
        fx->img_id = 0;
    }
}

// Every tile in view flies off the board, away from its centre, one after the other.
void Gfx_TileFlyOff()
{
    // With no board there are no cells to walk and no centre to fly from.
    if (!Table_DX || !Table_DY) return;
    // At least 1, so that the upper bound of the random frame below cannot become -1.
    const int frames = std::max(PlatDraw_ImageFrames(img_tile_completed), 1);
    const float bx = (float)(Table_X0 + Table_DX * Cell_DX / 2), by = (float)(Table_Y0 + Table_DY * Cell_DY / 2);
    for (int cx = 0; cx < Table_DX; ++cx) {
        for (int cy = 0; cy < Table_DY; ++cy) {
            // An empty cell or one without a background has no tile to throw off.
            if (!Table[cx][cy] || Table[cx][cy]->background <= 0) continue;
            // Screen_X and Screen_Y turn the board position into a screen position, used for the
            // visibility test and the start point. The heading below leaves them out, because the
            // board centre does too.
            const int sx = Table_X0 + cx * Cell_DX - Screen_X, sy = Table_Y0 + cy * Cell_DY - Screen_Y;
            // Tiles wholly outside the view are skipped and take no slot; a partly visible one
            // still flies.
            if (sx + Cell_DX < 0 || sy + Cell_DY < 0 || sx > screen_dx || sy > screen_dy) continue;
            Gfx_Obj* fx = Gfx_Alloc(1);
            // Goes on to the next tile instead of giving up, unlike the bursts above.
            if (!fx) continue;
            Fx_Begin(fx, GFX_TILE_FLYOFF, (float)sx, (float)sy, img_tile_completed, -10, 0.01f, Screen_ZoomX);
            fx->zoom_y = Screen_ZoomY;
            fx->img_count = frames;
            fx->img_id = (float)Fx_Rand(0, frames - 1);
            const float dx = (float)(Table_X0 + cx * Cell_DX) - bx, dy = (float)(Table_Y0 + cy * Cell_DY) - by;
            // Distance from the centre sets the flight: a tile 100 right of it and 100 above gets
            // an angle of -45, a speed of 10 and a timer of 1300. Farther tiles are faster and
            // have a shorter timer.
            fx->move_angle = std::atan2(dy, dx) * RAD_TO_DEG;
            fx->move_speed = 0.05f * (std::fabs(dx) + std::fabs(dy));
            fx->anim_timer = (int)(1500 - (std::fabs(dx) + std::fabs(dy)));
            fx->delay_start = Fx_Rand(1, 2000);
            fx->state = 800;
            fx->move_accel = 600;
        }
    }
}

// ---- the hammer meter's streams, cell pulses --------------------------------------------------------

void Gfx_Spark9Burst(float size, int per_cell)
{
    // Logged before the early returns, so the call counts even with no match or no hammer
    // position.
    Fx_RecordEffect("Gfx_Spark9Burst", 0, 0, size, (float)per_cell);
    if (Match_Count <= 0) return;
    int hx = 0, hy = 0;
    if (!Fx_HammerPos(&hx, &hy)) return;      // no hammer icon to fly to
    // Group colours 1 to 7 pick their own entry, so 2 gives {255, 60, 60}; any other value gives
    // white.
    const Tint3 tint = Match_GroupColor >= 1 && Match_GroupColor <= (int)std::size(GROUP_TINTS)
                         ? GROUP_TINTS[Match_GroupColor - 1] : GROUP_TINTS[0];
    // The second bound keeps the index within MATCH_CELLS even when Match_Count is larger.
    for (int m = 0; m < Match_Count && m < MATCH_CELLS; ++m) {
        const float cx = (float)(Match_List[m].x * Cell_DX + Table_X0 + Cell_HalfDX);
        const float cy = (float)(Match_List[m].y * Cell_DY + Table_Y0 + Cell_HalfDY);
        // Runs from 0 through per_cell, so a value of 2 makes three sparks for each cell.
        for (int k = 0; k <= per_cell; ++k) {
            Gfx_Obj* fx = Gfx_Alloc(0);
            if (!fx) return;
            // Aims from the cell's centre at a point 33 right of and 45 below the hammer position,
            // give or take a degree. The scatter below is not taken into account, so the sparks of
            // one cell fly nearly parallel.
            const int u = (int)(std::atan2((float)(hy + 45) - cy, (float)(hx + 33) - cx) * RAD_TO_DEG) + Fx_Rand(-1, 1);
            // The first factor can be 0, so a spark either keeps the centre on this axis or lands
            // at least 17 pixels from it.
            const float sx = cx + (float)(Fx_Rand(-1, 1) * (Fx_Rand(1, 16) + 16));
            const float sy = cy + (float)(Fx_Rand(-1, 1) * (Fx_Rand(1, 16) + 16));
            Fx_Begin(fx, GFX_SPARK9_BURST, sx, sy, img_spark9, -1, 0.5f + (float)Fx_Rand(1, 50) * 0.01f, 1);
            fx->img_count = 32;
            fx->img_id = (float)Fx_Rand(0, 31);
            fx->anim_timer = 0;
            fx->anim_period = 5;
            Fx_SetTintRGB(fx, (float)(tint.r + Fx_Rand(-50, 50)), (float)(tint.g + Fx_Rand(-50, 50)),
                          (float)(tint.b + Fx_Rand(-50, 50)));
            fx->delay_start = (int)(Fx_Rnd(0, 500) + 1000);
            fx->move_angle = (float)u;
            // A direction of length 1; the speed is kept apart in move_speed.
            fx->spd_x = Trig_Cos(u);
            fx->spd_y = Trig_Sin(u);
            fx->move_speed = Fx_Rnd(300, 400);
            fx->step_x = 0.004f * (float)Fx_Rand(-100, 100);
            fx->step_y = 0.004f * (float)Fx_Rand(-100, 100);
            // The division is between whole numbers, so the size drops in whole steps: a size of 3
            // gives 3, 2 or 1.
            fx->scale = size - (float)(Fx_Rand(1, (int)(size * 5)) / 7);
        }
    }
}

// Pulses on a cell that still holds a tile, each later, slower and paler than the one before.
void Gfx_RemainTilesHint(int x, int y, int count, float alpha, int r, int g, int b)
{
    Fx_RecordEffect("Gfx_RemainTilesHint", x, y, (float)count, alpha);
    // Makes count + 1 pulses, so a count of 0 still shows one.
    for (int i = 0; i <= count; ++i) {
        Gfx_Emit(GFX_SPRITE, img_fx_remaintiles, nullptr, 0, x, y, alpha, 1.4545f, 350 * i, 32, 0, 0, 0, 0, 0.8f,
                 (int)(60 + 0.5f * (float)i), r, g, b, -10, 1, 1, 0);
        // Changed after the emit, so the first pulse has exactly the values passed in. From 1 the
        // alpha reaches its floor of 0.5 after 17 steps. The floors also lift: an alpha passed in
        // below 0.5 is raised to 0.5 from the second pulse on.
        alpha = std::max(alpha - 0.03f, 0.5f);
        r = std::max(r - 10, 150);
        g = std::max(g - 10, 50);
        b = std::max(b - 20, 15);
    }
}

void Gfx_SquareHighlight(int x, int y, int count)
{
    Fx_RecordEffect("Gfx_SquareHighlight", x, y, (float)count);
    float alpha = 1;
    int r = 255, g = 200, b = 155;
    for (int i = 0; i <= count; ++i) {
        // 3 * Cell_DX / 48 is a whole-number division: a cell of 48 starts at zoom 3.1, one of 40
        // at 2.1. Each later pulse is 0.01 larger.
        const float zoom = (float)(3 * Cell_DX / 48) + 0.1f + 0.01f * (float)i;
        Gfx_Emit(GFX_SPRITE, img_fx_squarehighlight, nullptr, 0, x, y, alpha, zoom, 250 * i, 32, 0, 0, 0, 0, 1.0f, 70,
                 r, g, b, -5, 1, 1, 0);
        // From 1 the floor is reached after 10 steps. Green and blue fall faster than red, so the
        // pulses turn from pale yellow toward red.
        alpha = std::max(alpha - 0.05f, 0.5f);
        r = std::max(r - 10, 150);
        g = std::max(g - 30, 50);
        b = std::max(b - 50, 15);
    }
}

// ---- pieces: crystals, previews, shards ---------------------------------------------------------------

void Gfx_BrokenCrystal(int x, int y, int colour, int delay)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    // Scatters the start within 0.6 of half a cell: a half cell of 24 gives up to 14 pixels either
    // way.
    const int r = (int)((float)Cell_HalfDX * 0.6f);
    const int px = x + Fx_Rand(-r, r), py = y + Fx_Rand(-r, r);
    Fx_Start(fx, GFX_BROKEN_CRYSTAL, (float)px, (float)py);
    fx->image = img_brokencrystal1;
    fx->img_count = 32;
    fx->img_id = (float)Fx_Rand(1, 31);
    // Drifts away from the middle: to the right if it started right of x, otherwise to the left.
    fx->step_x = Fx_Rnd(0, px > x ? 1.0f : -1.0f);
    fx->step_y = Fx_Rnd(0, 2) + 1;
    // Tied to the vertical step, so a faster crystal gets a longer timer: a step of 2 gives 25.
    fx->anim_timer = (int)(15 + fx->step_y * 5);
    fx->alpha = 1;
    fx->Fadeout = 2;
    fx->zoom_x = fx->zoom_y = Fx_Rnd(0.6f, 1);
    fx->move_speed = -0.3f - Fx_Rnd(0, 0.5f);
    Fx_Follow(fx, 1);
    // Replaces the shared tint, so a caller with a colour of its own must set it again afterwards.
    Gfx_SetGemColor(colour);
    TintCurrent(fx);
    fx->state = 2;
    fx->move_accel = 1;
    fx->rotate_speed = 100 + std::fabs(fx->step_x * 10);
    fx->rotate_accel = (float)Fx_Rand(-200, 200);
    fx->rotate_angle = (float)Fx_Rand(1, 360);
    fx->delay_start = delay;
    fx->z_order = -10;
}

void Gfx_JokerPreview(int x, int y, int colour, int delay)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, GFX_JOKER_PREVIEW, (float)x, (float)y, img_fx_preview_joy, -5, 0.5f, 1);
    fx->Fadeout = 0.0008f;
    Fx_Follow(fx, 1);
    Gfx_SetGemColor(colour);
    // Must follow Gfx_SetGemColor, or the preview would take the colour of whatever effect ran
    // before it.
    TintCurrent(fx);
    fx->rotate_speed = fx->rotate_accel = 0;
    fx->delay_start = delay;
    fx->img_id = 0;
}

void Gfx_Spark9Puff(int x, int y, int angle, float speed, float accel, int colour, float alpha, float fadeout,
                    float zoom, int z, int kind)
{
    // kind goes straight to Gfx_Alloc, so here the caller decides how the slot is claimed.
    Gfx_Obj* fx = Gfx_Alloc(kind);
    if (!fx) return;
    Fx_Begin(fx, GFX_PUFF, (float)x, (float)y, img_spark9, z, alpha, zoom);
    // Normalised once, so that the stored angle and the direction made from it agree.
    const int a = Trig_Index(angle) % 360;
    fx->move_angle = (float)a;
    fx->spd_x = Trig_Cos(a);
    fx->spd_y = Trig_Sin(a);
    fx->move_speed = speed;
    fx->move_accel = accel;
    fx->Fadeout = fadeout;
    fx->img_count = 32;
    fx->img_id = (float)Fx_Rand(1, 31);
    fx->anim_period = 32;
    Gfx_SetGemColor(colour);
    TintCurrent(fx);
}

// Shards thrown upward that fall back with depth; state, Fadeout and img_count stay as the slot
// holds them.
void Gfx_ShardBurst(int x, int y, PlatImage* image, float zoom, int frames, int period, float speed, float amount)
{
    Fx_RecordEffect("Gfx_ShardBurst", x, y, zoom, amount);
    // At least 20 shards however low the amount or the frame rate.
    const int n = BurstCount(amount, 20);
    for (int i = 0; i < n; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        Fx_Start(fx, GFX_SHARD, (float)x, (float)y);
        fx->image = image;
        fx->zr = 0;
        fx->zoom_x = zoom;
        fx->z_order = -5;
        fx->move_speed = speed;
        // Between 180 and 269 degrees; with y growing downward on the screen, that is up and to
        // the left.
        const int h = 270 - Fx_Rand(1, 90);
        fx->move_angle = (float)h;
        fx->move_accel = -Fx_Rnd(30, 50);
        // Both angles are drawn from 0 up to h, not around it, so the shards spread widely. The
        // three steps made from them form a direction of length 1.
        const int m = (int)Fx_Rnd(0, (float)h), o = (int)Fx_Rnd(0, (float)h);
        fx->step_x = Trig_Cos(o) * Trig_Cos(m);
        fx->step_y = Trig_Sin(o) * Trig_Cos(m);
        fx->step_z = Trig_Sin(m);
        fx->spd_y = -10;
        fx->alpha = 3;
        // The inner bound keeps the range valid when frames is 0.
        fx->img_id = (float)Fx_Rand(0, std::max(frames - 1, 0));
        fx->rotate_angle = (float)Fx_Rand(1, 359);
        fx->anim_period = period;
        fx->anim_timer = 0;
    }
}

// ---- chains ------------------------------------------------------------------------------------

// A ring of 61 blue flashes round the cell, in forced slots.
void Gfx_ChainFlash(int x, int y)
{
    // Counts 0 and 360 both, so the last flash falls about where the first one did.
    for (int d = 0; d <= 360; d += 6) {
        Gfx_Obj* fx = Gfx_Alloc(1);
        if (!fx) {
            std::printf("prob creating flash fx in Gfx_ChainFlash for part : %d\n", Gfx_NextSlot);
            // Ends the ring where it stands; flashes already made stay, and the links that follow
            // are still tried.
            return;
        }
        // Shifts each flash by up to 3 degrees. At d = 0 the shift could go below 0, which max
        // prevents, and 363 wraps to 3.
        const int g = std::max(d + Fx_Rand(-3, 3), 0) % 360;
        Fx_Start(fx, GFX_FLASH_BLAST, (float)x + 1.25f * (float)Cell_HalfDX * Trig_Cos(g),
                 (float)y + 1.25f * (float)Cell_HalfDY * Trig_Sin(g));
        fx->image = img_blast_blue;
        fx->img_count = 32;
        fx->img_id = 0;
        fx->data1 = 12;
        fx->Fadein = 40;
        fx->anim_timer = 7;
        fx->Fadeout = 0.5f;
        fx->alpha = 1;
        Fx_SetTintRGB(fx, 255, 255, 55);
        fx->zoom_x = fx->zoom_y = Fx_Rnd(0.5f, 1);
        fx->step_x = fx->step_y = 0;
        fx->move_accel = 0;
        Fx_Follow(fx, 1);
        fx->delay_start = 0;
        fx->z_order = -5;
        // Turned at right angles to its spoke; taken from d without the shift, so the turning
        // stays even.
        fx->rotate_angle = (float)((d + 90) % 360);
        fx->rotate_speed = 0;
    }
}

void Gfx_ChainLinkPiece(int x, int y, int angle, float speed, float accel, int frame)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    ChainLink(fx, img_maillon_28x20_15, x, y, angle, speed, accel);
    fx->img_count = 15;
    // A frame of 0 means a random one, so a caller cannot ask for frame 0 itself.
    fx->img_id = (float)(frame != 0 ? frame : Fx_Rand(0, 15));
    fx->zoom_x = 0.5f;
    fx->alpha = 1;
    fx->state = 0;
    fx->Fadeout = 200;
    fx->delay_start = 0;
}

// Takes no frame, unlike Gfx_ChainLinkPiece: each small link picks its own at random and starts
// after a short random wait.
void Gfx_ChainLinkPieceSmall(int x, int y, int angle, float speed, float accel)
{
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    ChainLink(fx, img_maillon2_16x12_15, x, y, angle, speed, accel);
    fx->img_count = 14;
    fx->img_id = (float)Fx_Rand(0, 14);
    fx->zoom_x = 0.8f;
    fx->alpha = 2;
    fx->delay_start = Fx_Rand(1, 50);
}

void Gfx_ChainLinks(int x, int y)
{
    Fx_RecordEffect("Gfx_ChainLinks", x, y);
    Gfx_ChainFlash(x, y);
    // Ten links along the cell's diagonal: with a half cell of 30 they start from -24 to 30 around
    // the point. Odd links get a random frame, since 0 asks for one, and even links frame 7.
    for (int i = 1; i <= 10; ++i)
        Gfx_ChainLinkPiece(x + 6 * i - Cell_HalfDX, y + 6 * i - Cell_HalfDY, Fx_Rand(1, 360), Fx_Rnd(50, 80),
                           -Fx_Rnd(5, 10), i % 2 == 1 ? 0 : 7);
}

void Gfx_ChainLinksSmall(int x, int y)
{
    Fx_RecordEffect("Gfx_ChainLinksSmall", x, y);
    Gfx_ChainFlash(x, y);
    // 60 frames a second give 18 links; below 50 it is the least number, 14.
    const int n = BurstCount(0.3f, 14);
    for (int i = 0; i < n; ++i)
        Gfx_ChainLinkPieceSmall(x + Fx_Rand(-30, 30), y + Fx_Rand(-30, 30), 270 - Fx_Rand(1, 90), Fx_Rnd(60, 150),
                                -Fx_Rnd(30, 50));
}

// ---- rings and fog -------------------------------------------------------------------------------

// Sparks round a piece the chroma spell turned; each holds its piece until it is freed.
void Gfx_Spark19(int x, int y, Piece* piece)
{
    int a = 0;
    bool first = true;
    while (a < 360) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        Fx_Begin(fx, GFX_CHROMA_SPARK, (float)x, (float)y, img_spark19, -5, 1, 0.8f);
        // Stores the pointer itself, so the piece must outlive the spark or be let go before it is
        // freed.
        fx->Mother_pc = piece;
        fx->spd_x = 3 * Trig_Cos(a);
        fx->spd_y = 3 * Trig_Sin(a);
        Fx_SetTintRGB(fx, (float)Fx_Rand(1, 255), (float)Fx_Rand(1, 255), (float)Fx_Rand(1, 255));
        fx->delay_start = Fx_Rand(1, 50);
        fx->img_id = 0;
        fx->rotate_angle = (float)((a + 90) % 360);
        fx->state = 1;
        fx->Fadeout = 1;
        Fx_Follow(fx, 1);
        // Each step is more than 30 degrees, with a random part so that no two rings look alike; a
        // ring comes to between 8 and 12 sparks.
        a += 30 + Fx_Rand(1, first ? 15 : 20);
        first = false;
    }
}

// A ring of spark6 sparks opening one after the other. A step below 1 is taken as 1, or the ring
// would never close.
void Gfx_Spark6(int x, int y, int step, float zoom, float speed, float fadeout)
{
    // Logs the step as it was passed, before it is raised to 1.
    Fx_RecordEffect("Gfx_Spark6", x, y, (float)step, zoom);
    step = std::max(step, 1);
    // The gap lies between step + 1 and twice the step: a step of 20 gives gaps of 21 to 40 and so
    // 9 to 18 sparks.
    for (int s = 0; s < 360; s += step + Fx_Rand(1, step)) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) return;
        Fx_Begin(fx, GFX_SPRITE, (float)x, (float)y, img_spark6, -5, 1, zoom);
        fx->img_count = 32;
        fx->img_id = (float)Fx_Rand(1, 31);
        // The angle serves as the delay too, which makes the ring open in order round the circle.
        fx->delay_start = s;
        fx->rotate_speed = (float)(Fx_Rand(1, 30) + 20);
        fx->rotate_accel = (float)(Fx_Rand(1, 150) + 100);
        // speed scales the outward direction, so at 0 the sparks get no step and stay in a ring of
        // no width.
        fx->step_x = speed * Trig_Cos(s);
        fx->step_y = speed * Trig_Sin(s);
        fx->move_accel = speed + Fx_Rnd(0, 0.2f);
        fx->rotate_angle = (float)((s + 90) % 360);
        fx->state = 1;
        fx->Fadeout = fadeout;
        Fx_SetTintRGB(fx, 255, 255, 255);
    }
}

void Gfx_FowTile(float alpha, int frame, int x, int y, float zoom_x, float zoom_y, int rotation, int follow)
{
    Fx_RecordEffect("Gfx_FowTile", x, y, alpha, (float)frame);
    Gfx_Obj* fx = Gfx_Alloc(0);
    if (!fx) return;
    Fx_Begin(fx, GFX_FOG_TILE, (float)x, (float)y, img_tile_fow, -5, alpha, 1);
    Fx_Follow(fx, follow);
    fx->rotate_speed = (float)(Fx_Rand(1, 50) + 50);
    fx->rotate_accel = (float)(Fx_Rand(1, 10) + 100);
    fx->rotate_angle = (float)rotation;
    // The sideways range is wider than the vertical one, so the fog drifts mostly left or right.
    fx->step_x = Fx_Rnd(-5, 5);
    fx->step_y = Fx_Rnd(-2, 2);
    fx->move_accel = 1;
    // Replaces the zoom of 1 given to Fx_Begin, because the two axes may differ here.
    fx->zoom_x = zoom_x;
    fx->zoom_y = zoom_y;
    fx->delay_start = 0;
    fx->state = 0;
    fx->Fadeout = Fx_Rnd(0.15f, 0.35f);
    fx->img_id = (float)frame;
}

// ---- spawn callbacks of image scans -----------------------------------------------------------------

void Gfx_MapSpark18Spawn()
{
    Gfx_Obj* fx = Gfx_Alloc(2);
    if (!fx) return;
    Fx_Begin(fx, GFX_HALO_FLIGHT, (float)MapFx_SpawnX, (float)MapFx_SpawnY, img_spark18, -5, 0,
             0.4f + Fx_Rnd(0, 0.25f));
    fx->spd_x = Fx_Rnd(-0.075f, 0.075f);
    fx->spd_y = Fx_Rnd(-0.075f, 0.075f);
    fx->move_accel = 19;
    fx->step_x = fx->step_y = 0;
    fx->delay_start = 1000 + Fx_Rand(1, 1000);
    fx->state = 5;
    fx->Fadeout = 0.0001f;
    fx->rotate_angle = (float)Fx_Rand(1, 360);
    fx->rotate_speed = 5;
    fx->rotate_accel = (float)(10 + Fx_Rand(1, 10));
    fx->img_count = 24;
    fx->img_id = (float)Fx_Rand(0, 23);
    fx->anim_timer = 15 + Fx_Rand(1, 50);
    // Takes the tint that is current when the scan calls, not one stored with the scan.
    TintCurrent(fx);
    // Reached only with a slot in hand, so failed attempts are not counted.
    MapSparkle_Spawned += 1;
}

void Gfx_MapSpark17Spawn()
{
    // The scan's level is passed on at three quarters: 0.8 becomes 0.6.
    Gfx_CreateMoving(img_spark17, GFX_STILL_SPARK, MapFx_SpawnX, MapFx_SpawnY, 0, 0, Fx_Rand(1, 2000),
                     MapFx_SpawnLevel * 0.75f, 0.5f + Fx_Rnd(0, 0.3f), -5, 1);
}

void Gfx_MapDustSpawn()
{
    Gfx_CreateSprite(img_fx_dust, GFX_SPRITE, MapFx_SpawnX, MapFx_SpawnY, -5, 0, 0, 0, MapFx_SpawnLevel, 0.65f,
                     Fx_Rnd(0.9f, 1.2f), 32, 50, 100, 110 + Fx_Rand(1, 100), 100 + Fx_Rand(1, 145), 1, 1, 180, 0);
}

// Sparks rising over one of the won-level words, left and right of the screen, six times its size.
void Gfx_MapSparkle()
{
    // One draw picks both the word and its range of colours, so the two sides always match.
    const int i = Fx_Rand(0, 2);
    PlatImage* img = img_fx_txt_win_set[i];
    // Changes the shared tint before the scans are created, and it stays changed after this
    // returns.
    if (i == 0) SetCurrentTint({155 + Fx_Rand(1, 100), 200 + Fx_Rand(1, 50), Fx_Rand(1, 150)});
    else if (i == 1) SetCurrentTint({200, 100 + Fx_Rand(1, 50), Fx_Rand(1, 20)});
    else SetCurrentTint({225, 30 + Fx_Rand(1, 50), 50 + Fx_Rand(1, 150)});
    const int w = PlatDraw_ImageWidth(img), h = PlatDraw_ImageHeight(img);
    // Centres the word at its enlarged height: an image 40 high covers 240 pixels and starts 120
    // above the middle.
    const int y = (int)((float)Screen_Center_Y - 6.0f * (float)h * 0.5f);
    // Both margins are 80 scaled pixels. On a screen 1280 wide at scale 1, an image 50 wide covers
    // 300 and starts at 900 on the right.
    const int xs[2] = {(int)(80 * X_upscale + (float)Layout_Offset_X), (int)((float)(screen_dx - 6 * w) - 80 * X_upscale)};
    for (int x : xs)
        MapEffect_Create(img, 245, 254, 255, Gfx_MapSpark18Spawn, MapEffect_NoCallback, MapEffect_NoCallback,
                         MapEffect_NoCallback, 1, x, y, 0, 0, 6, 0, 3, 40, 1, 0, 0, 0, -1);
}

// ---- routines that draw --------------------------------------------------------------------------

// Frames of an image laid end to end round a rectangle, clockwise from the top-left corner.
void Gfx_DrawAnimatedFrame(int x, int y, int w, int h, PlatImage* image, int frame, int frames, int step,
                           float alpha)
{
    Fx_RecordEffect("Gfx_DrawAnimatedFrame", x, y, (float)(w * 10000 + h), alpha);
    // A step below 1 would never reach the end of a side, and frames of 0 would divide by zero in
    // put.
    if (step < 1 || frames < 1) return;
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    Fx_SetAlpha(alpha);
    int f = frame;
    // f runs on across all four sides, so the pattern does not restart at a corner. The double
    // modulo allows a negative start: -1 of 8 frames gives 7.
    auto put = [&](int px, int py) {
        PlatDraw_Image(image, (float)px, (float)py, ((f % frames) + frames) % frames);
        ++f;
    };
    PlatDraw_SetRotation(0);
    // Each side includes its first corner and stops short of the next, so no corner is drawn
    // twice. A width of 100 with a step of 30 puts frames at 0, 30, 60 and 90.
    for (int px = x; px < x + w; px += step) put(px, y);
    PlatDraw_SetRotation(90);
    for (int py = y; py < y + h; py += step) put(x + w, py);
    PlatDraw_SetRotation(180);
    for (int px = x + w; px > x; px -= step) put(px, y + h);
    PlatDraw_SetRotation(270);
    for (int py = y + h; py > y; py -= step) put(x, py);
    // Rotation is shared drawing state, so it is put back; the blend mode and alpha stay as set
    // here.
    PlatDraw_SetRotation(0);
}

// Draws at once instead of claiming a slot, so it has to be called during drawing, on every frame
// it should show.
void Gfx_MapSpark16Dot()
{
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    // Even at level 1 a dot has an alpha of only 0.1; brightness builds up where dots overlap.
    Fx_SetAlpha(MapFx_SpawnLevel * 0.1f);
    PlatDraw_Image(img_spark16, (float)MapFx_SpawnX, (float)MapFx_SpawnY, 0);
}
