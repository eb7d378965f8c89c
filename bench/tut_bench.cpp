// The tutorial's part of a match-3 frame: Tut_Update with every step of the always-tried groups
// armed and due, on a full 150 x 150 room that holds none of their targets, so each search walks
// the whole room every frame. "frame_share" is the time as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat.h"
#include "spells/spells.h"

namespace {

constexpr float  FRAME_MS        = 16.0f;
constexpr double FRAME_MS_BUDGET = 0.0167;   // seconds of a 60 Hz frame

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
    Screen_Center_X = 840;
    Screen_Center_Y = 525;
    Img_LoadGameImages();
    Img_LoadDialogImages();
    GameZone_X = GameZone_Y = 0;
    gamezone_dx = 1680;
    gamezone_dy = 1050;
    Frame_ms = FRAME_MS;
    Frame_dt_s = FRAME_MS / 1000.0f;
    // plain gems in stripes: no coin, bottle, box, fog, frozen piece, stomper or item anywhere
    std::string pieces;
    for (int y = 0; y < TABLE_SIZE; ++y) {
        for (int x = 0; x < TABLE_SIZE; ++x) pieces += (char)('1' + (x + 2 * y) % 5);
        pieces += '\n';
    }
    Board_FromText(pieces.c_str(), nullptr, 5);
    level_is_running = 1;
    Game_Mode = GAME_MODE_INGAME;
    Game_paused = 0;
    IngameIntro_On = 0;
    Relaxed_Mode = RELAXED_TIMED;
    Match_Time_Left = 300 * MICROS;
    Alarm_TriggerTime = 10 * MICROS;
    Tut_Init();
}

void BM_TutorialAllAlwaysStepsArmed(benchmark::State& state)
{
    SetUpOnce();
    Tut_Reset();
    Match_displayedlevel = LevelCrt = 6;
    Tut_ArmForStage();                      // stage 600: safes, atoms, frozen pieces, stompers, items
    for (int step : {31, 21, 23, 22, 18, 19, 20, 24, 28, 35, 56, 57, 58, 36, 37, 43, 29, 27, 17}) {
        Tut_Steps[step].condition = GAME_MODE_INGAME;
        Tut_Steps[step].timer = 0;
    }
    for (auto _ : state) {
        Tut_Update();
    }
    state.counters["frame_share"] = benchmark::Counter(
        FRAME_MS_BUDGET, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (Tutorial_crt != -1) state.SkipWithError("a step found a target on the bare room");
}
BENCHMARK(BM_TutorialAllAlwaysStepsArmed)->Unit(benchmark::kMicrosecond);

} // namespace
