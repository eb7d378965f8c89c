// bench/bench_frame.h — what the benches of the play screen's frame start from: the game's files,
// the software driver on a 1680 x 1050 screen, a steady 16 ms frame clock, and the counter that
// tells a frame's time as a share of a 60 Hz frame.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat.h"
#include "spells/spells.h"

inline constexpr float  FRAME_MS        = 16.0f;
inline constexpr double FRAME_MS_BUDGET = 0.0167;   // seconds of a 60 Hz frame

// The game's embedded files and the software screen, 1680 x 1050 with its centre; the frame clock
// steps 16 ms.
inline void Bench_OpenScreen()
{
    PlatPack_RegisterBuiltin();
    Incbin_AskOff = 1;
    PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 1680, 1050, false);
    screen_dx = 1680;
    screen_dy = 1050;
    Screen_Center_X = screen_dx / 2;
    Screen_Center_Y = screen_dy / 2;
    Frame_ms = FRAME_MS;
    Frame_dt_s = FRAME_MS / 1000.0f;
    Frame_us = FRAME_MS * 1000.0;
}

// A board of rooms filling the whole screen, for benches that lay out their own pieces.
inline void Bench_WholeScreenZone()
{
    GameZone_X = GameZone_Y = 0;
    gamezone_dx = 1680;
    gamezone_dy = 1050;
}

// Plain gems in diagonal stripes over the whole 150 x 150 table, as Board_FromText reads them:
// no three alike in a row or a column.
inline std::string Bench_StripedPieces()
{
    std::string pieces;
    for (int y = 0; y < TABLE_SIZE; ++y) {
        for (int x = 0; x < TABLE_SIZE; ++x) pieces += (char)('1' + (x + 2 * y) % 5);
        pieces += '\n';
    }
    return pieces;
}

// What the level screen holds before a match starts: the fonts and pictures, the board's cells,
// tile sets, pieces and borders, the interface's panels, the play zone, the table and its rooms.
inline void Bench_LoadLevelScreen()
{
    Fonts_Load();
    Img_LoadGameImages();
    SMALLGEMS_MODE = 0;
    Board_SetCellSize();
    Tilesets_Init();
    Pieces_Init();
    Board_InitBorders();
    Igi_Load();
    WizardsHall_Init();
    GameZone_Compute();
    Table_Init();
    Border_Init();
    Room::Init();
    ProbSet::Init();
}

// The bench's time as a share of a 16.7 ms frame, as the "frame_share" counter.
inline void Bench_CountFrameShare(benchmark::State& state)
{
    state.counters["frame_share"] = benchmark::Counter(
        FRAME_MS_BUDGET, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
