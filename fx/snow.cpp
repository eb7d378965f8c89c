// fx/snow.cpp — the snowfall behind the board, the main menu and the castles: periods of 20 to
// 40 s, rows of flakes in six depth layers, and the wind that blows them and turns after a swap.
#include "fx/fx.h"

#include "fx/fx_local.h"

#include <cmath>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"

// Snow_Update is to run once per frame, since it takes Frame_ms off its timers. Outside a pause it
// counts a period down, and the time left sets how many depth layers Snow_SpawnRows seeds.
// Snow_SpawnFlake places flakes in the shared particle pool with Snow_UpdateFlake as their rule,
// which moves, fades and draws them until it sets their state to 0. Wind_Update eases an angle and
// a strength towards random targets and leaves the result in Wind_X and Wind_Y, which the flakes
// read.
float    Snow_density     = 1.0f;
int      Snow_PeriodTimer = 0;
float    Snow_Intensity   = 0;
int      Snow_PauseTimer  = 0;
int      Snow_RowTimer    = 0;
int      Snow_RowPeriod   = 5000;
int      Snow_AngleCycle  = 0;
int      Snow_LayerAngles[SNOW_LAYERS] = {90, 90, 90, 90, 90, 90};
int      Wind_Timer = 0;
int      Wind_Strength = 0;
float    Wind_StrengthNow = 0, Wind_StrengthRate = 0;
int      Wind_TargetX = 0, Wind_TargetY = 0;
float    Wind_TargetAngle = 0, Wind_Angle = 0, Wind_TurnSpeed = 0;
float    Wind_X = 0, Wind_Y = 0;

namespace {

constexpr float DEG_TO_RAD = 0.017453292519943295f;
constexpr float RAD_TO_DEG = 57.29577951308232f;

// Per layer, far to near: fall speed (px/s) and scale factor.
constexpr float LAYER_SPEED[SNOW_LAYERS] = {9, 10, 12, 15, 20, 24};
constexpr float LAYER_SCALE[SNOW_LAYERS] = {0.4f, 0.5f, 0.6f, 0.8f, 0.9f, 1.0f};

void Snow_NewPeriod() { Snow_PeriodTimer = Fx_Rand(1, 20000) + 20000; }

void Snow_PenReset()
{
    PlatDraw_SetFont(nullptr);
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetColor(255, 255, 255);
}

} // namespace

void Snow_Update()
{
    Snow_PenReset();
    if (Snow_PauseTimer < 1) {
        if (Snow_PeriodTimer < 1) {
            Snow_NewPeriod();
        } else {
            Snow_SpawnRows();
            Snow_PeriodTimer -= (int)Frame_ms;
            // Stays at 5, all six layers, until less than 16.7 s remain. With 10 s left it is 3.0,
            // so layers 0 to 3 get flakes: the nearest layers stop first.
            Snow_Intensity = std::min((float)Snow_PeriodTimer / 20000.0f * 6.0f, 5.0f);
        }
    }
    // Zeroing the period during a pause means snow returns with a full new period, not the rest of
    // an old one.
    if (Snow_PauseTimer > 0) {
        Snow_PeriodTimer = 0;
        Snow_PauseTimer -= (int)Frame_ms;
        if (Snow_PauseTimer < 1) Snow_NewPeriod();
    }
    Wind_Update();
}

// Far layers small, slow and dense; near layers large, fast and sparse.
void Snow_SpawnRows()
{
    if (Snow_PauseTimer > 0 || SLOW_PC) return;
    Snow_RowTimer -= (int)Frame_ms;
    if (Snow_RowTimer > 0) return;
    Snow_RowTimer = Snow_RowPeriod + Fx_Rand(1, (int)((float)Snow_RowPeriod * 0.5f));
    if (--Snow_AngleCycle < 0) {
        Snow_AngleCycle = Fx_Rand(1, 10) + 10;
        for (int& a : Snow_LayerAngles) a = Fx_Rand(60, 120);
    }
    const int w = screen_dx, h = screen_dy;
    for (int i = 0; i <= (int)Snow_Intensity && i < SNOW_LAYERS; ++i) {
        const float s = Fx_Rnd(0.75f, 1.0f);
        const float speed = LAYER_SPEED[i];
        const float scale = LAYER_SCALE[i] * s;
        for (int x = Fx_Rand(-200, 1); x < w + 200;) {
            // Flakes well off either side can start lower without popping into view; the others
            // start around or above the top edge.
            const int y = (x < -100 || x > w + 100) ? Fx_Rand(1, (int)((float)h * 0.25f)) : Fx_Rand(-200, 1);
            Snow_SpawnFlake((float)x, (float)y, 1.0f, scale, Snow_LayerAngles[i] + Fx_Rand(-2, 2), speed,
                            i, h - Fx_Rand(1, 200));
            // At density 1 the gap is 21 to 50 px in layer 0 and 121 to 300 px in layer 5, so a
            // larger Snow_density means fewer flakes. The floor of 1 px keeps x advancing.
            const float step = (float)Fx_Rand(1, (int)((float)(i + 1) * 30 * Snow_density)) +
                               (float)(i + 1) * 20 * Snow_density;
            x = (int)((float)x + std::max(step, 1.0f));
        }
    }
}

// A full pool is compacted instead, and the flake is not made.
Particle* Snow_SpawnFlake(float x, float y, float alpha, float scale, int angle, float speed,
                          int layer, int fade_level)
{
    if (Particle_Count >= PARTICLE_POOL_SIZE) {
        Particles_Compact();
        return nullptr;
    }
    ParticleRef& slot = Particle_Pool[Particle_Count];
    // A particle already in the slot is reused, so what a flake depends on has to be set again
    // below.
    if (!slot) slot = new Particle();
    Particle* p = slot.get();
    p->Zorder = layer;
    p->x = x;
    p->y = y;
    p->FadeOutLevel = fade_level;
    p->state = 3;
    p->alpha = alpha;
    p->alpha_inc_speed = Fx_Rnd(3, 5);
    p->speed = speed + (float)Fx_Rand(-10, 40);
    int a = angle + Fx_Rand(-30, 30);
    if (a >= 360 || a <= -360) a %= 360;
    if (a < 0) a += 360;
    p->angle = (float)a;
    const int pick = Fx_Rand(1, 3);
    p->img = pick == 1 ? img_snow_flake1 : pick == 2 ? img_snow_flake2 : img_snow_flake3;
    p->img_frame = 0;
    p->scale = scale + (float)Fx_Rand(-10, 10) * 0.007f;
    p->Update_fn = Snow_UpdateFlake;
    ++Particle_Count;
    return p;
}

void Snow_UpdateFlake(Particle* p)
{
    if (p->state != 3) return;
    const float dt = Frame_dt_s;
    const int a = (int)p->angle;
    p->x += p->speed * Trig_Cos(a) * dt;
    p->y += p->speed * Trig_Sin(a) * dt;
    const float dx = p->x - (float)Mouse_X, dy = p->y - (float)Mouse_Y;
    // The pointer only amplifies the wind: the factor is about 10 at 20 px and 0.4 at 100 px, and
    // in still air it moves nothing.
    const float push = 4000.0f / (dx * dx + dy * dy + 1);
    const float depth = (float)(p->Zorder + 1) * 0.5f;
    p->x += Wind_X * dt * depth;
    p->y += Wind_Y * dt * depth;
    p->x += Wind_X * push * dt;
    p->y += Wind_Y * push * dt;
    if (p->y > (float)screen_dy) {
        p->state = 0;
        return;
    }
    p->alpha -= p->alpha_inc_speed * dt * 0.01f;
    // These losses add to the slow one above. Below its fade level a flake loses 3 to 5 a second,
    // so full alpha is gone within a third of a second.
    if (p->y > (float)p->FadeOutLevel || SLOW_PC) p->alpha -= p->alpha_inc_speed * dt;
    if (Snow_PauseTimer > 0) p->alpha -= p->alpha_inc_speed * 0.007f * dt;
    if (Game_Mode == GAME_MODE_LEVELWON || Avg_FPS < 30) p->alpha -= p->alpha_inc_speed * 0.1f * dt;
    if (p->alpha <= 0.001f || p->x < -200 || p->x > (float)(screen_dx + 200)) {
        p->state = 0;
        return;
    }
    PlatDraw_SetScale(p->scale, p->scale);
    Fx_SetAlpha(p->alpha);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    PlatDraw_Image(p->img, (float)(int)p->x, (float)(int)p->y, 0);
}

void Wind_Update()
{
    const float dt = Frame_dt_s;
    const int w = screen_dx, h = screen_dy;
    Wind_Timer -= (int)Frame_ms;
    if (Wind_Timer <= 0) {
        Wind_Timer = Fx_Rand(1, 4000) + 4000;
        Wind_TargetX = Fx_Rand(1, 100) > 50 ? Fx_Rand(-300, -100) : Fx_Rand(w + 100, w + 300);
        Wind_TargetY = Fx_Rand((int)((float)h * 0.5f), h + 500);
        // The target lies at or below mid-height, so the angle is within 0..180 and never points
        // upwards. On a 1000x800 screen, target (1200, 800) gives atan2(400, 700), about 30
        // degrees.
        Wind_TargetAngle = std::atan2((float)(Wind_TargetY - h / 2), (float)(Wind_TargetX - w / 2)) * RAD_TO_DEG;
        Wind_Strength = Fx_Rand(10, 20);
        // Set before the gust draws, so a gust builds up slowly: from 12 with 18 drawn the rate is
        // 6 a second, and a gust of 48 then takes 6 s.
        Wind_StrengthRate = std::fabs((float)Wind_Strength - Wind_StrengthNow);
        if (Fx_Rand(1, 100) > 90) Wind_Strength = Fx_Rand(30, 60);
        if (Fx_Rand(1, 100) > 97) Wind_Strength = Fx_Rand(60, 150);
        // Stronger wind turns more slowly: the whole-number quotient is 40 degrees a second at
        // strength 10 and 2 at 150.
        if (Wind_TargetAngle > Wind_Angle) Wind_TurnSpeed = Fx_Rnd(0, 10) + (float)(400 / Wind_Strength);
        else Wind_TurnSpeed = Fx_Rnd(-10, 0) - (float)(400 / Wind_Strength);
    }
    if (Wind_TurnSpeed > 0) {
        Wind_Angle += Wind_TurnSpeed * dt;
        if (Wind_Angle > Wind_TargetAngle) Wind_TurnSpeed = 0;
    } else if (Wind_TurnSpeed < 0) {
        Wind_Angle += Wind_TurnSpeed * dt;
        if (Wind_Angle < Wind_TargetAngle) Wind_TurnSpeed = 0;
    }
    if (Wind_StrengthNow < (float)Wind_Strength)
        Wind_StrengthNow = std::min(Wind_StrengthNow + Wind_StrengthRate * dt, (float)Wind_Strength);
    else if (Wind_StrengthNow > (float)Wind_Strength)
        Wind_StrengthNow = std::max(Wind_StrengthNow - Wind_StrengthRate * dt, (float)Wind_Strength);
    Wind_X = std::cos(Wind_Angle * DEG_TO_RAD) * Wind_StrengthNow;
    Wind_Y = std::sin(Wind_Angle * DEG_TO_RAD) * Wind_StrengthNow;
    Snow_PenReset();
}
