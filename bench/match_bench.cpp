// The match rules on the largest board: a full cascade scan with its resolutions, and one movement
// frame in which every piece of the board falls.
#include <benchmark/benchmark.h>

#include "board/board_play.h"
#include "flow/flow.h"
#include "platform/plat_random.h"

#include <string>

namespace {

constexpr int SIDE = TABLE_SIZE;            // 150 x 150 cells

// A seeded random board of five gem kinds, as a fresh level would have it (lines included).
const std::string& RandomBoard(bool bottom_row_empty)
{
    static std::string full, open_bottom;
    std::string& t = bottom_row_empty ? open_bottom : full;
    if (t.empty()) {
        PlatRand_Seed(2024);
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x)
                t += bottom_row_empty && y == SIDE - 1 ? '.' : (char)('0' + PlatRand_Int(1, 5));
            t += '\n';
        }
    }
    return t;
}

void SetFrame()
{
    Frame_ms = 16.0f;
    Frame_dt_s = 0.016f;
    Avg_FPS = 30;
    LevelCrt = 1;
}

// Match_ScanRoom on its frame: a find from every open cell of the 150 x 150 room and the
// resolution of every group found.
void BM_CascadeScanFullBoard(benchmark::State& state)
{
    SetFrame();
    int64_t groups = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Board_FromText(RandomBoard(false).c_str());
        Frame_Counter = 0;
        state.ResumeTiming();
        Match_ScanRoom();
        state.PauseTiming();
        groups += (int64_t)TimeBonus_Record.size();
        state.ResumeTiming();
    }
    state.counters["groups/scan"] = benchmark::Counter((double)groups / (double)state.iterations());
}
BENCHMARK(BM_CascadeScanFullBoard)->Unit(benchmark::kMillisecond);

// One find from a cell of a full board, the cost the hint and the dead-board check pay per move.
void BM_FindOnFullBoard(benchmark::State& state)
{
    SetFrame();
    Board_FromText(RandomBoard(false).c_str());
    int x = 0;
    for (auto _ : state) {
        Match_FindFrom(x, 75, 0, 0);
        benchmark::DoNotOptimize(Match_Count);
        x = (x + 1) % SIDE;
    }
}
BENCHMARK(BM_FindOnFullBoard);

// Pieces_UpdateMovement with every piece of a 150 x 149 stack falling toward an empty bottom row.
void BM_MovementFrameAllFalling(benchmark::State& state)
{
    SetFrame();
    int64_t falling = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Board_FromText(RandomBoard(true).c_str());
        for (int x = 0; x < SIDE; ++x) Table[x][0]->autospawn = -1;
        Frame_Counter = 1;
        Pieces_UpdateMovement();            // every column starts to fall
        ++Frame_Counter;
        for (int x = 0; x < SIDE; ++x)
            for (int y = 0; y < SIDE; ++y)
                if (Table[x][y]->piece_id && Table[x][y]->piece_id->falling) ++falling;
        state.ResumeTiming();
        Pieces_UpdateMovement();
    }
    state.counters["falling"] = benchmark::Counter((double)falling / (double)state.iterations());
}
BENCHMARK(BM_MovementFrameAllFalling)->Unit(benchmark::kMillisecond);

} // namespace
