// bench/mahjong_bench.cpp — one frame of a full mahjong table (144 tiles of the first shipped
// layout, the frost skin, the pointer over a tile and the twelve hint pairs on) over the menu's
// winter landscape, on a 1680x1050 frame of the software driver; and the tiles' update alone
// (freedom, hover and the hint search). A frame has 16.7 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "minigames/minigames.h"
#include "minigames/mj_local.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_random.h"
#include "platform/plat_time.h"

namespace {

constexpr int SCREEN_W = 1680, SCREEN_H = 1050;

// The first layout dealt on a full screen with its pictures; false when it cannot be.
bool Setup()
{
    static int ready = -1;
    if (ready >= 0) return ready == 1;
    ready = 0;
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
    Img_LoadMiniGamesMenuBg();
    Mj_Init();
    Mj_TilesetCrt = 0;
    PlatRand_Seed(7);
    Mj_ResetTable();
    if (!Mj_ParseTilFile(Incbin_Prefix + Mj_LayoutPrefix + "1.til")) return false;
    MjTile::ClearFadeInAll();
    Mj_ShowHints = 1;
    // the pointer rests on a tile in the middle of the table
    Mouse_X = SCREEN_W / 2;
    Mouse_Y = SCREEN_H / 2;
    ready = 1;
    return true;
}

void BM_MahjongFullTableFrame(benchmark::State& state)
{
    if (!Setup()) {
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
    if (!Setup()) {
        state.SkipWithError("the first layout could not be dealt");
        return;
    }
    for (auto _ : state) MjTile::UpdateAll();
    benchmark::DoNotOptimize(Mj_PairsFound);
}
BENCHMARK(BM_MahjongTilesUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
