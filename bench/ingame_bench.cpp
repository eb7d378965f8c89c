// One frame of the match-3 mode, update and software drawing, on a busy level: the last level's
// full board of rooms, the auto-player swapping so that cascades keep running. "frame_share" is
// the frame's time as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "board/board_ingame.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "platform/plat.h"
#include "spells/spells.h"

namespace {

constexpr int   BUSY_LEVEL = 100;
constexpr float FRAME_MS   = 16.0f;
constexpr double FRAME_MS_BUDGET = 0.0167;   // seconds of a 60 Hz frame

void StartBusyLevel()
{
    Relaxed_Mode = RELAXED_RELAXED;
    Match_Lives = Lives_Max;
    Shop_StandinSetOwned(SHOP_HAMMER_FOLDER, SHOP_HAMMER_ALL, 1);   // every hammer
    Match_Start(BUSY_LEVEL, 0, 0);
}

void SetUpOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    PlatPack_RegisterBuiltin();
    Incbin_AskOff = 1;
    PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 1680, 1050, false);
    screen_dx = 1680;
    screen_dy = 1050;
    Screen_Center_X = screen_dx / 2;
    Screen_Center_Y = screen_dy / 2;
    Fonts_Load();
    Img_LoadGameImages();
    SMALLGEMS_MODE = 0;
    Board_SetCellSize();
    Tilesets_Init();
    Pieces_Init();
    Board_InitBorders();
    Igi_Load();
    GameZone_Compute();
    Table_Init();
    Border_Init();
    Room::Init();
    ProbSet::Init();
    Frame_ms = FRAME_MS;
    Frame_dt_s = FRAME_MS / 1000.0f;
    Frame_us = FRAME_MS * 1000.0;
    PlatInput_OnMouseMove(Screen_Center_X, Screen_Center_Y);
    PlatRand_Seed(7);
    StartBusyLevel();
    // into the play: the board revealed and the first cascades under way
    for (int i = 0; i < 300; ++i) {
        PlatInput_BeginFrame();
        AutoPlay_Step();
        Input_Update();
        Ingame_Update();
        ++Frame_Counter;
    }
}

void BM_IngameFrame(benchmark::State& state)
{
    SetUpOnce();
    for (auto _ : state) {
        PlatInput_BeginFrame();
        AutoPlay_Step();
        Input_Update();
        PlatDraw_Cls();
        Ingame_Update();
        ++Frame_Counter;
        if (Game_Mode != GAME_MODE_INGAME) StartBusyLevel();
    }
    state.counters["frame_share"] = benchmark::Counter(
        FRAME_MS_BUDGET, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

// a fixed workload: the same 600 frames from the same seed whatever the harness would pick
BENCHMARK(BM_IngameFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
