// bench/minigames_bench.cpp — the sudoku's generator over the 200 seeds the tests use (each seed
// timed alone: the slowest and the mean are reported as counters), and one drawn frame of the
// jigsaw (kind 4, 18 slices, all loose) and of the sudoku grid on a 1680x1050 frame of the
// software driver. A frame has 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "core/core.h"
#include "core/gfx.h"
#include "fx/fx.h"
#include "minigames/jigsaw.h"
#include "minigames/minigames.h"
#include "minigames/sudoku.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_random.h"
#include "platform/plat_time.h"

namespace {

constexpr int SCREEN_W = 1680, SCREEN_H = 1050;
constexpr int SEEDS = 200;

void Setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    PlatTime_SetVirtual(true);
    PlatPack_RegisterBuiltin();
    Incbin_Prefix = PLAT_INCBIN_PREFIX;
    Incbin_AskOff = 1;
    Img_LoadGameImages();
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
    Sdk_CreateCells();
    Jigsaw_InitGui();
}

void BM_SudokuGenerate200Seeds(benchmark::State& state)
{
    Setup();
    double slowest = 0, total = 0;
    int passes = 0;
    for (auto _ : state) {
        for (uint32_t seed = 1; seed <= SEEDS; ++seed) {
            PlatRand_Seed(seed);
            const auto t0 = std::chrono::steady_clock::now();
            Sdk_Generate();
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            slowest = std::max(slowest, us);
            total += us;
            passes = std::max(passes, Sdk_GeneratePasses);
        }
        benchmark::DoNotOptimize(Sdk_K);
    }
    state.counters["slowest_us"] = slowest;
    state.counters["mean_us"] = total / ((double)state.iterations() * SEEDS);
    state.counters["most_passes"] = passes;
}
BENCHMARK(BM_SudokuGenerate200Seeds)->Unit(benchmark::kMillisecond);

void BM_JigsawFrameKind4(benchmark::State& state)
{
    Setup();
    Game_Mode = GAME_MODE_CASTLE;
    int c, r;
    Jigsaw_KindGrid(4, &c, &r);
    if (!Jigsaw_Start(Jigsaw_PicturePath(3), c, r)) {
        state.SkipWithError("no jigsaw picture");
        return;
    }
    Jsp_Selected = Jsp_Slices[1][2].get();
    for (auto _ : state) {
        PlatDraw_Cls();
        Jigsaw_DrawBackdrop();
        PlatDraw_Flip(false);
    }
}
BENCHMARK(BM_JigsawFrameKind4)->Unit(benchmark::kMillisecond);

void BM_SudokuGridFrame(benchmark::State& state)
{
    Setup();
    Sdk_Size = 9;
    PlatRand_Seed(7);
    Sdk_Generate();
    Sdk_RevealCells();
    Sdk_Layout();
    Sdk_HoverX = Sdk_HoverY = 4;
    Sdk_ShowSolution = 1;
    for (auto _ : state) {
        PlatDraw_Cls();
        Sdk_DrawGrid();
        PlatDraw_Flip(false);
    }
}
BENCHMARK(BM_SudokuGridFrame)->Unit(benchmark::kMillisecond);

} // namespace
