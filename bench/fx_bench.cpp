// bench/fx_bench.cpp — the effect and particle pools at their fullest on a 1680x1050 frame of the
// software driver: 2001 live effects of the board's kinds (update, then the three board layers
// drawn) and a pool filled by the snowfall's rows (moved only, then moved and drawn). A frame has 16.7 ms; each
// update must stay under 1 ms and each draw at a few ms.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/core.h"
#include "core/gfx.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_random.h"
#include "platform/plat_time.h"

namespace {

constexpr int SCREEN_W = 1680, SCREEN_H = 1050;

void Setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    PlatTime_SetVirtual(true);
    PlatPack_RegisterBuiltin();
    Incbin_AskOff = 1;
    Img_LoadGameImages();
    Img_LoadPieceImages();
    Trig_InitTables();
    Gfx_Init();
    PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, SCREEN_W, SCREEN_H, false);
    screen_dx = SCREEN_W;
    screen_dy = SCREEN_H;
    Screen_Center_X = SCREEN_W / 2;
    Screen_Center_Y = SCREEN_H / 2;
    Frame_ms = 16;
    Frame_dt_s = 0.016f;
    inst_FPS = Avg_FPS = 60;
    Game_Mode = GAME_MODE_INGAME;
}

// Every slot live: the sparks, sprites, shards, tile pieces, drops, flashes, explosions, halos and
// hammer sparks a busy board makes, spread over the screen.
void FillEffects()
{
    PlatRand_Seed(5);
    Gfx_ClearAll();
    for (int i = 0; i < GFX_POOL_SIZE; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        if (!fx) break;
        fx->xr = (float)PlatRand_Int(0, SCREEN_W - 1);
        fx->yr = (float)PlatRand_Int(0, SCREEN_H - 1);
        fx->x = (int)fx->xr;
        fx->y = (int)fx->yr;
        fx->alpha = 1;
        fx->zoom_x = fx->zoom_y = PlatRand_Float(0.6f, 1.0f);
        fx->state = 5;
        fx->Fadeout = 0.5f;
        fx->step_x = PlatRand_Float(-1, 1);
        fx->step_y = PlatRand_Float(-1, 1);
        fx->move_accel = 0.6f;
        fx->Red = fx->Green = fx->Blue = 255;
        fx->anim_timer = 40;
        fx->rotate_speed = 90;
        fx->z_order = (i % 3 == 0) ? -10 : (i % 3 == 1) ? -5 : -1;
        static const struct { int type; PlatImage** img; } kinds[] = {
            {GFX_SPARK_BURST, &img_spark8},     {GFX_SPRITE, &img_fx_star_shine},
            {GFX_SHARD, &img_maillon_28x20_15}, {GFX_TILE_PART, &Img_TilePart1},
            {GFX_DROP, &img_spark17},           {GFX_FLASH_BLAST, &img_blast_blue},
            {GFX_GEM_EXPLODE, &img_gem_explode}, {GFX_HALO_STAR, &img_fx_halostar},
            {GFX_SPARK9_BURST, &img_spark9},    {GFX_BROKEN_CRYSTAL, &img_brokencrystal1},
            {GFX_COLLECT_SPARK, &img_spark9},   {GFX_DRIFT_SPRITE, &img_spark18},
        };
        const auto& k = kinds[i % (sizeof kinds / sizeof kinds[0])];
        fx->name = k.type;
        fx->image = *k.img;
        fx->img_count = PlatDraw_ImageFrames(fx->image);
        if (k.type == GFX_SPARK_BURST) fx->img_count = 15;
        if (k.type == GFX_TILE_PART) fx->Fadein = 100000;
        if (k.type == GFX_SHARD) { fx->alpha = 3; fx->Fadeout = 0; fx->move_speed = 50; }
        if (k.type == GFX_SPARK9_BURST) { fx->move_speed = 300; fx->spd_x = 0.3f; fx->spd_y = -0.5f; fx->scale = 1; }
    }
}

// A full pool as the snowfall fills it: rows of all six layers at level density, far layers
// small and many, near layers large and few, spread down the screen as they would have fallen.
void FillFlakes()
{
    PlatRand_Seed(9);
    Particles_KillAll();
    Particle_Count = 0;
    Snow_PauseTimer = 0;
    Snow_density = 1.0f;
    Snow_Intensity = 5;
    while (Particle_Count < PARTICLE_POOL_SIZE / 2) {
        Snow_RowTimer = 0;
        Snow_SpawnRows();
    }
    // the rest copies the rows' mix (a whole row more would overflow and compact the pool)
    const int rows = Particle_Count;
    while (Particle_Count < PARTICLE_POOL_SIZE) {
        const Particle* model = Particle_Pool[PlatRand_Int(0, rows - 1)].get();
        Snow_SpawnFlake(model->x, 0, 1.0f, model->scale, (int)model->angle, model->speed, model->Zorder,
                        SCREEN_H);
    }
    for (int i = 0; i < Particle_Count; ++i) Particle_Pool[i]->y = (float)PlatRand_Int(0, SCREEN_H - 60);
    Snow_PauseTimer = 0;
}

void BM_EffectPoolUpdate(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        FillEffects();
        state.ResumeTiming();
        Gfx_UpdateAll();
        benchmark::DoNotOptimize(Gfx_LiveCount);
    }
}
BENCHMARK(BM_EffectPoolUpdate)->Unit(benchmark::kMicrosecond);

void BM_EffectPoolDraw(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        FillEffects();
        PlatDraw_ResetState();
        PlatDraw_Cls();
        state.ResumeTiming();
        Gfx_DrawLayerM10();
        Gfx_DrawLayerM5();
        Gfx_DrawLayerM1();
    }
}
BENCHMARK(BM_EffectPoolDraw)->Unit(benchmark::kMicrosecond);

// The flakes' own work without pixels (the screen closed: drawing returns at once) ...
void BM_SnowPoolUpdate(benchmark::State& state)
{
    Setup();
    PlatDraw_CloseScreen();
    for (auto _ : state) {
        state.PauseTiming();
        FillFlakes();
        state.ResumeTiming();
        Particles_UpdateDraw();
        Snow_Update();
    }
    PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, SCREEN_W, SCREEN_H, false);
}
BENCHMARK(BM_SnowPoolUpdate)->Unit(benchmark::kMicrosecond);

// ... and with them drawn.
void BM_SnowPoolUpdateDraw(benchmark::State& state)
{
    Setup();
    for (auto _ : state) {
        state.PauseTiming();
        FillFlakes();
        PlatDraw_ResetState();
        PlatDraw_Cls();
        state.ResumeTiming();
        Particles_UpdateDraw();
        Snow_Update();
    }
}
BENCHMARK(BM_SnowPoolUpdateDraw)->Unit(benchmark::kMicrosecond);

} // namespace
