// bench/minigames_bench.cpp — the sudoku's generator over the 200 seeds the tests use (each seed
// timed alone: the slowest and the mean are reported as counters), and one drawn frame of the
// jigsaw (kind 4, 18 slices, all loose), of the sudoku grid and of a full mahjong table (144 tiles
// of the first layout, the pointer on a tile and the twelve hint pairs on, over the menu's winter
// landscape) on a 1680x1050 frame of the software driver, with the mahjong tiles' update alone
// (freedom, hover and the hint search). A frame has 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "minigames/jigsaw.h"
#include "minigames/minigames.h"
#include "minigames/mj_local.h"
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

// The first mahjong layout dealt with its pictures, the pointer on a tile in the middle; false
// when it cannot be.
bool DealMahjong()
{
    static int ready = -1;
    if (ready >= 0) return ready == 1;
    Setup();
    ready = 0;
    Img_LoadMiniGamesMenuBg();
    Mj_Init();
    Mj_TilesetCrt = 0;
    PlatRand_Seed(7);
    Mj_ResetTable();
    if (!Mj_ParseTilFile(Incbin_Prefix + Mj_LayoutPrefix + "1.til")) return false;
    MjTile::ClearFadeInAll();
    Mj_ShowHints = 1;
    Mouse_X = SCREEN_W / 2;
    Mouse_Y = SCREEN_H / 2;
    ready = 1;
    return true;
}

void BM_MahjongFullTableFrame(benchmark::State& state)
{
    if (!DealMahjong()) {
        state.SkipWithError("the first layout could not be dealt");
        return;
    }
    for (auto _ : state) {
        PlatDraw_Cls();
        MjTile::UpdateAll();
        PlatDraw_SetScale(SCREEN_W / 1680.0f, SCREEN_H / 1050.0f);
        PlatDraw_Image(img_minigame_bg1, 0, 0);
        PlatDraw_SetScale(1, 1);
        Mj_DrawTiles();
        PlatDraw_Flip(false);
    }
    state.counters["tiles"] = Mj_TileCount;
    state.counters["hint_pairs"] = Mj_PairsFound;
}
BENCHMARK(BM_MahjongFullTableFrame)->Unit(benchmark::kMillisecond);

void BM_MahjongTilesUpdate(benchmark::State& state)
{
    if (!DealMahjong()) {
        state.SkipWithError("the first layout could not be dealt");
        return;
    }
    for (auto _ : state) MjTile::UpdateAll();
    benchmark::DoNotOptimize(Mj_PairsFound);
}
BENCHMARK(BM_MahjongTilesUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
