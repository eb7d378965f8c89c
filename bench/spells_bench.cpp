// The spells' part of a match-3 frame on a full 150 x 150 board: a size-9 Bog Blaster held on the
// pointer (its preview drawn by the software driver) while a Chain Lightning runs, and the chain
// scan over the whole board. "frame_share" is the time as a share of a 16.7 ms frame.
#include "bench/bench_frame.h"
#include "board/board.h"
#include "board/board_play.h"
#include "core/input.h"

namespace {

void SetUpOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    Bench_OpenScreen();
    Img_LoadGameImages();
    Bench_WholeScreenZone();
    // every seventh gem chained, fog and boxes here and there
    std::string marks;
    for (int y = 0; y < TABLE_SIZE; ++y) {
        for (int x = 0; x < TABLE_SIZE; ++x)
            marks += (x * 7 + y) % 7 == 0 ? 'c' : (x * 3 + y) % 11 == 0 ? 'F' : (x + y * 5) % 13 == 0 ? 'b' : '.';
        marks += '\n';
    }
    Board_FromText(Bench_StripedPieces().c_str(), marks.c_str(), 5);
    for (int x = 0; x < TABLE_SIZE; ++x)
        for (int y = 0; y < TABLE_SIZE; ++y) Table[x][y]->Fow_weight = 12.0f;
    level_is_running = 1;
    Spells_Init();
    Spells_ResetAll();
}

int Arm(int spell, int level)
{
    Spell_SetLevel(spell, level);
    const int index = Spell_GetIndex(spell);
    Spell_Datas[index].enabled = 1;
    return index;
}

void BM_HeldBogBlasterAndLightning(benchmark::State& state)
{
    SetUpOnce();
    const int cl = Arm(1, 2);
    Spell_Types[cl]->OnInterfClick(cl);
    Mouse_X = Mouse_Y = 6 * 64 + 32;
    Cell_Hovered = Point{6, 6};
    Mouse_BoardPos = Point{Mouse_X, Mouse_Y};
    Mouse_in_Table = 1;
    Spell_Types[cl]->OnTableClick(cl);                      // the lightning runs
    Spell_Datas[cl].data4 = 1 << 30;                        // and keeps running
    const int bog = Arm(16, 2);
    Spell_Types[bog]->OnInterfClick(bog);                   // a size-9 square held
    for (auto _ : state) {
        PlatDraw_Cls();
        Spells_UpdateActions();
        Spells_UpdateSticked();
    }
    Bench_CountFrameShare(state);
    Spells_ResetAll();
}
BENCHMARK(BM_HeldBogBlasterAndLightning)->Unit(benchmark::kMicrosecond);

void BM_FindChainsWholeBoard(benchmark::State& state)
{
    SetUpOnce();
    for (auto _ : state) {
        Chains_Scan_Total = 0;
        benchmark::DoNotOptimize(Board_FindChains(1, 1));
    }
    Bench_CountFrameShare(state);
}
BENCHMARK(BM_FindChainsWholeBoard)->Unit(benchmark::kMicrosecond);

} // namespace
