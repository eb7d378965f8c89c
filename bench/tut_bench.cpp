// The tutorial's part of a match-3 frame: Tut_Update with every step of the always-tried groups
// armed and due, on a full 150 x 150 room that holds none of their targets, so each search walks
// the whole room every frame. "frame_share" is the time as a share of a 16.7 ms frame.
#include "bench/bench_frame.h"
#include "board/board.h"
#include "board/board_play.h"
#include "fx/fx.h"

namespace {

void SetUpOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    Bench_OpenScreen();
    Img_LoadGameImages();
    Img_LoadDialogImages();
    Bench_WholeScreenZone();
    // plain gems: no coin, bottle, box, fog, frozen piece, stomper or item anywhere
    Board_FromText(Bench_StripedPieces().c_str(), nullptr, 5);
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
    Bench_CountFrameShare(state);
    if (Tutorial_crt != -1) state.SkipWithError("a step found a target on the bare room");
}
BENCHMARK(BM_TutorialAllAlwaysStepsArmed)->Unit(benchmark::kMicrosecond);

} // namespace
