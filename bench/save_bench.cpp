// One save of the match with the largest board there is, 150 x 150 cells full of gems, into a
// temporary data folder: the whole save (backup rotation, board, record, config.bin) and its parts.
// Each file goes through a temporary file, fsync and rename, so the disk sets most of the time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat.h"

namespace {

// A level of one room over the whole board, every cell a snow tile with a gem.
LevelFileData FullBoard()
{
    LevelFileData d;
    std::memset(&d.header, 0, sizeof d.header);
    d.header.bytesize = LEVEL_HEADER_BYTES;
    d.header.cell_bytesize = LEVEL_CELL_BYTES;
    d.header.version = LevelFile_VersionField(1, 0);
    d.header.table_dx = d.header.table_dy = TABLE_SIZE;
    d.header.time = 600000;
    d.header.MovesProc = 40;
    d.header.ProbSetCount = 1;
    d.header.RoomCount = 1;
    std::vector<int32_t> w(PROBSET_KINDS, 0);
    for (int k = 1; k <= 6; ++k) w[k] = 10;
    d.weights.push_back(w);
    std::vector<int32_t> r(24, 0);
    r[1] = r[2] = -1;
    r[5] = r[6] = r[7] = r[8] = TABLE_SIZE;
    r[9] = r[10] = 64;
    r[13] = r[14] = r[15] = r[16] = TABLE_SIZE * 64;
    r[18] = 1;
    r[19] = r[20] = -1;
    d.rooms.push_back(r);
    for (int y = 0; y < TABLE_SIZE; ++y)
        for (int x = 0; x < TABLE_SIZE; ++x) {
            LevelDataCell c;
            std::memset(&c, 0, sizeof c);
            c.background = c.bg_initial = 1;
            c.color = 1 + (x + 2 * y) % 6;
            c.autospawn = y == 0 ? 0 : -1;
            d.cells.push_back(c);
        }
    return d;
}

struct SaveSetup {
    std::filesystem::path dir;
    SaveSetup()
    {
        PlatPack_RegisterBuiltin();
        Incbin_AskOff = 1;
        dir = std::filesystem::temp_directory_path() / ("glintrow_save_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ::setenv("GLINTROW_DATA_DIR", dir.c_str(), 1);
        Config_Load();
        Table_Init();
        Room::Init();
        ProbSet::Init();
        const std::string level = (dir / "full.lev").string();
        PlatFile_WriteAll(level, LevelFile_Serialize(FullBoard()));
        if (LevelLoad(level) != 0) std::abort();
        Match_BoardOwned = 1;
        Game_Mode = GAME_MODE_INGAME;
    }
    ~SaveSetup() { std::filesystem::remove_all(dir); }
};

SaveSetup& Setup()
{
    static SaveSetup s;
    return s;
}

void BM_SaveWithFullBoard(benchmark::State& state)
{
    Setup();
    for (auto _ : state) benchmark::DoNotOptimize(Match_SaveCurrent(1, 1));
    state.counters["board_bytes"] = (double)PlatFile_Size(Match_Path + Match_ExtLev);
}
BENCHMARK(BM_SaveWithFullBoard)->Unit(benchmark::kMillisecond);

void BM_BoardFileAlone(benchmark::State& state)
{
    const std::string path = (Setup().dir / "board.lev").string();
    for (auto _ : state) benchmark::DoNotOptimize(LevelSave(path));
}
BENCHMARK(BM_BoardFileAlone)->Unit(benchmark::kMillisecond);

void BM_RecordBytesAlone(benchmark::State& state)
{
    Setup();
    for (auto _ : state) benchmark::DoNotOptimize(Match_RecordBytes(1));
}
BENCHMARK(BM_RecordBytesAlone)->Unit(benchmark::kMicrosecond);

void BM_ConfigBinAlone(benchmark::State& state)
{
    Setup();
    for (auto _ : state) benchmark::DoNotOptimize(ConfigBin_Save());
}
BENCHMARK(BM_ConfigBinAlone)->Unit(benchmark::kMillisecond);

} // namespace
