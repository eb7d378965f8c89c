// fx/particles.cpp — the pool of 3000 background particles: clear, kill, compaction, the per-frame
// pass that moves and draws them, and the image emitter that places particles on the lit pixels
// of a 24-bit RGB picture.
#include "fx/fx.h"

#include "fx/fx_local.h"

#include <cmath>

#include "core/core.h"
#include "core/gfx.h"

ParticleRef Particle_Pool[PARTICLE_POOL_SIZE];
ParticleRef Particle_Buffer[PARTICLE_POOL_SIZE];
int      Particle_Count = 0;

void Particles_Clear() { Particle_Count = 0; }

void Particles_KillAll()
{
    for (ParticleRef& p : Particle_Pool)
        if (p) p->state = 0;
}

int Particles_CountLive()
{
    int n = 0;
    for (int i = 0; i < Particle_Count; ++i)
        if (Particle_Pool[i] && Particle_Pool[i]->state != 0) ++n;
    return n;
}

// The count shrinks by one a frame at most, from the tail; nothing alive empties the pool.
void Particles_UpdateDraw()
{
    if (Particle_Count == 0) return;
    const float alpha = PlatDraw_GetAlpha();
    float sx = 1, sy = 1;
    PlatDraw_GetScale(&sx, &sy);
    const PlatBlend blend = PlatDraw_GetBlend();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    bool any_live = false;
    const int count = Particle_Count;
    for (int i = 0; i < count; ++i) {
        Particle* p = Particle_Pool[i].get();
        if (!p || p->state == 0) continue;
        any_live = true;
        if (p->Update_fn) p->Update_fn(p);
    }
    const Particle* last = Particle_Pool[count - 1].get();
    if (!last || last->state == 0) Particle_Count = count - 1;
    if (!any_live) Particles_Clear();
    PlatDraw_SetAlpha(alpha);
    PlatDraw_SetScale(sx, sy);
    PlatDraw_SetBlend(blend);
}

// Live particles move to the front in their order; dead ones are dropped. A pool that was all
// live is abandoned: the count restarts at 0. Either way the snow pauses for 20 s.
void Particles_Compact()
{
    int live = 0;
    for (ParticleRef& slot : Particle_Pool) {
        if (slot && slot->state != 0) Particle_Buffer[live++] = slot;
        slot = nullptr;
    }
    for (int i = 0; i < live; ++i) {
        Particle_Pool[i] = Particle_Buffer[i];
        Particle_Buffer[i] = nullptr;
    }
    Particle_Count = live == PARTICLE_POOL_SIZE ? 0 : live;
    for (int i = Particle_Count; i < PARTICLE_POOL_SIZE; ++i) Particle_Pool[i] = nullptr;
    Snow_PauseTimer = 20000;
}

// ---- the image emitter ------------------------------------------------------------------------------

namespace {

constexpr float RAD_TO_DEG = 57.29577951308232f;
constexpr float DEG_TO_RAD = 0.017453292519943295f;

struct EmitState {
    PlatImage*  image = nullptr;
    Particle_Fn update = nullptr;
    float       x0 = 0, y0 = 0, scale = 1;
    PlatImage*  particle_img = nullptr;
    int         particle_frames = 1;
    float       particle_scale = 1;
    int         frame_ms = 0;
    int         flip = 0;                   // 1: headings turn by 180 degrees
};
EmitState Emit;

// The next pool slot, placed on the pixel; nullptr when 3000 are in use.
Particle* Emit_Take(int column, int row)
{
    if (Particle_Count >= PARTICLE_POOL_SIZE) return nullptr;
    ParticleRef& slot = Particle_Pool[Particle_Count];
    if (!slot) slot = new Particle();
    Particle* p = slot.get();
    ++Particle_Count;
    const int handles = p->ref_count;       // the reset below must not touch the count
    *p = Particle();
    p->ref_count = handles;
    p->x = Emit.x0 + (float)column * Emit.scale;
    p->y = Emit.y0 + (float)row * Emit.scale;
    p->img = Emit.particle_img;
    p->img_max = std::max(Emit.particle_frames, 1);
    p->img_frame = Fx_Rand(0, p->img_max - 1);
    p->img_dx = PlatDraw_ImageWidth(p->img);
    p->img_dy = PlatDraw_ImageHeight(p->img);
    p->scale = Emit.particle_scale;
    p->anim_period = Emit.frame_ms;
    p->anim_timer = Emit.frame_ms;
    p->Update_fn = Emit.update;
    p->state = 1;
    return p;
}

void Emit_Move(Particle* p, float dt)
{
    p->x += std::cos(p->angle * DEG_TO_RAD) * p->speed * dt;
    p->y += std::sin(p->angle * DEG_TO_RAD) * p->speed * dt + p->Gravity * dt;
}

bool Emit_OffScreen(const Particle* p)
{
    return p->x < (float)-p->img_dx || p->y < (float)-p->img_dy ||
           p->x > (float)(screen_dx + p->img_dx) || p->y > (float)(screen_dy + p->img_dy);
}

// Lit particles: light blending, frames every anim_period ms.
void Emit_Draw(Particle* p)
{
    if (p->anim_period > 0 && p->img_max > 1) {
        p->anim_timer -= (int)Frame_ms;
        if (p->anim_timer <= 0) {
            p->img_frame = (p->img_frame + 1) % p->img_max;
            p->anim_timer = p->anim_period;
        }
    }
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetScale(p->scale, p->scale);
    Fx_SetAlpha(p->alpha);
    PlatDraw_Image(p->img, (float)(int)p->x, (float)(int)p->y, p->img_frame);
}

} // namespace

void Particles_EmitFlipOn() { Emit.flip = 1; }
void Particles_EmitFlipOff() { Emit.flip = 0; }

// Reads frame 0 of the image. Only a 24-bit RGB picture emits: a pixel whose first byte is not 0
// spawns with a chance of 1 in `chance`. Other formats are refused with a log line.
void Particles_EmitFromImage(PlatImage* image, Emit_SetupFn setup, Emit_SpawnFn spawn,
                             Particle_Fn update, int chance, float x0, float y0, float scale,
                             PlatImage* particle_img, int particle_frames, float particle_scale,
                             int frame_ms)
{
    Emit.image = image;
    Emit.update = update;
    Emit.x0 = x0;
    Emit.y0 = y0;
    Emit.scale = scale;
    Emit.particle_img = particle_img;
    Emit.particle_frames = particle_frames;
    Emit.particle_scale = particle_scale;
    Emit.frame_ms = frame_ms;
    if (setup) setup();
    PlatFramePixels px;
    if (!PlatDraw_ReadFramePixels(image, 0, px)) {
        Log_Print("particles: no pixels to emit from");
        return;
    }
    if (px.format != PLAT_PIXFMT_RGB888) {
        Log_Print("particles: the emitter image is not 24-bit RGB; nothing emitted");
        return;
    }
    if (!spawn) return;
    for (int row = 0; row < px.h; ++row)
        for (int col = 0; col < px.w; ++col)
            if (px.bytes[(size_t)row * px.pitch + (size_t)col * 3] != 0 && Fx_Rand(1, std::max(chance, 1)) == 1)
                spawn(col, row);
}

// Away from the image centre after a wait and a hold that end 3 s after the emission.
void Emit_SpawnBurst(int column, int row)
{
    Particle* p = Emit_Take(column, row);
    if (!p) return;
    const float cx = (float)PlatDraw_ImageWidth(Emit.image) * 0.5f;
    const float cy = (float)PlatDraw_ImageHeight(Emit.image) * 0.5f;
    p->angle = std::atan2((float)row - cy, (float)column - cx) * RAD_TO_DEG + (Emit.flip ? 180.0f : 0.0f);
    p->accel = (float)Fx_Rand(150, 500);
    p->delay1 = Fx_Rand(1, 2350);
    p->delay2 = 3000 - p->delay1;
    p->alpha_inc_speed = 2;
}

// From Rand(w, w + 100) pixels away on a random heading, slowing as it arrives.
void Emit_SpawnFlyIn(int column, int row)
{
    Particle* p = Emit_Take(column, row);
    if (!p) return;
    p->dist = p->dist_max = (float)Fx_Rand(screen_dx, screen_dx + 100);
    p->angle = (float)Fx_Rand(0, 359);
    p->speed = 350;
    p->Gravity_accel = 0;
    p->accel = p->x;                        // the pixel's place, where the flight ends
    p->Gravity = p->y;
    p->x = p->accel + std::cos(p->angle * DEG_TO_RAD) * p->dist;
    p->y = p->Gravity + std::sin(p->angle * DEG_TO_RAD) * p->dist;
    p->delay1 = 1500;
    p->alpha = 1;
}

void Emit_SpawnDrift(int column, int row)
{
    Particle* p = Emit_Take(column, row);
    if (!p) return;
    p->angle = 200 + (Emit.flip ? 180.0f : 0.0f);
    p->speed = 100;
    p->accel = (float)Fx_Rand(4, 8);
    p->alpha_inc_speed = Fx_Rnd(7, 20);
    p->delay1 = Fx_Rand(1, 100) + 100;
    p->delay2 = 200 - p->delay1;
}

void Emit_SpawnSpray(int column, int row)
{
    Particle* p = Emit_Take(column, row);
    if (!p) return;
    const float ox = (float)PlatDraw_ImageWidth(Emit.image);
    const float oy = 0.7f * (float)PlatDraw_ImageHeight(Emit.image);
    p->angle = std::atan2((float)row - oy, (float)column - ox) * RAD_TO_DEG + (Emit.flip ? 180.0f : 0.0f);
    p->speed = (float)Fx_Rand(2, 170);
    p->accel = (float)Fx_Rand(10, 20);
    p->Gravity_accel = 4;
    p->alpha_inc_speed = Fx_Rnd(15, 20);
    p->delay1 = Fx_Rand(1, 150) + 100;
    p->delay2 = Fx_Rand(1, 100) + 400;
}

// state 1 fading in while it waits, 2 holding, 3 flying off.
void Emit_UpdateBurst(Particle* p)
{
    const float dt = Frame_dt_s;
    if (p->state == 1) {
        p->alpha = std::min(p->alpha + p->alpha_inc_speed * dt, 1.0f);
        p->delay1 -= (int)Frame_ms;
        if (p->delay1 <= 0) p->state = 2;
    } else if (p->state == 2) {
        p->delay2 -= (int)Frame_ms;
        if (p->delay2 <= 0) p->state = 3;
    } else {
        p->speed += p->accel * dt;
        Emit_Move(p, dt);
        if (Emit_OffScreen(p)) {
            p->state = 0;
            return;
        }
    }
    Emit_Draw(p);
}

// state 1 flying in, 2 holding, 3 fading out.
void Emit_UpdateFlyIn(Particle* p)
{
    const float dt = Frame_dt_s;
    if (p->state == 1) {
        p->speed = 60 + 950 * (p->dist_max > 0 ? p->dist / p->dist_max : 0);
        p->dist = std::max(p->dist - p->speed * dt, 0.0f);
        p->x = p->accel + std::cos(p->angle * DEG_TO_RAD) * p->dist;
        p->y = p->Gravity + std::sin(p->angle * DEG_TO_RAD) * p->dist;
        if (p->dist <= 0) p->state = 2;
    } else if (p->state == 2) {
        p->delay1 -= (int)Frame_ms;
        if (p->delay1 <= 0) p->state = 3;
    } else {
        p->alpha -= 1.7f * dt;
        if (p->alpha <= 0) {
            p->state = 0;
            return;
        }
    }
    Emit_Draw(p);
}

// state 1 waiting (not drawn), 2 fading in, 3 holding, 4 flying, 5 flying after the turn.
void Emit_UpdateDrift(Particle* p)
{
    const float dt = Frame_dt_s;
    switch (p->state) {
    case 1:
        p->delay1 -= (int)Frame_ms;
        if (p->delay1 <= 0) p->state = 2;
        return;
    case 2:
        p->alpha += p->alpha_inc_speed * dt;
        p->scale = std::min(p->scale + 0.4f * dt, 2.0f);
        if (p->alpha >= 1) {
            p->alpha = 1;
            p->state = 3;
        }
        break;
    case 3:
        p->delay2 -= (int)Frame_ms;
        if (p->delay2 <= 0) p->state = 4;
        break;
    default:
        p->speed += p->accel * dt;
        Emit_Move(p, dt);
        p->Gravity += p->Gravity_accel * dt;
        if (p->state == 4) {
            p->alpha -= 0.02f * p->alpha_inc_speed * dt;
            p->scale = std::min(p->scale + 0.25f * dt, 2.0f);
            if (p->alpha < 0.7f) {
                p->angle += (float)Fx_Rand(-30, 30);
                p->Gravity = 0;
                p->Gravity_accel = 150;
                p->speed = (float)(Fx_Rand(1, 100) + 50);
                p->accel = (float)-Fx_Rand(10, 50);
                p->state = 5;
            }
        } else {
            p->alpha -= 0.025f * p->alpha_inc_speed * dt;
            p->scale = std::max(p->scale - 0.3f * dt, 0.1f);
        }
        if (inst_FPS < 30) p->alpha -= 0.1f * p->alpha_inc_speed * dt;
        if (p->alpha <= 0 || Emit_OffScreen(p)) {
            p->state = 0;
            return;
        }
        break;
    }
    Emit_Draw(p);
}
