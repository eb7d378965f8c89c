// tests/board/board_fixture.h — a clean board for every test, and a level file built in memory.
#pragma once

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat_file.h"
#include "platform/plat_random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// Resets the board's globals to what start-up and an empty level leave.
inline void Board_TestReset()
{
    static const bool registered = (PlatPack_RegisterBuiltin(), true);   // the embedded files
    (void)registered;
    if (!Table[0][0]) Table_Init();
    Pieces_Clear(0);
    Room::Init();
    ProbSet::Init();
    Table_DX = Table_DY = 0;
    Table_ResetAll();
    Tile_DX = Tile_DY = Cell_DX = Cell_DY = 64;
    Tile_HalfDX = Tile_HalfDY = Cell_HalfDX = Cell_HalfDY = 32;
    Tilesets_Count = 1;
    Tilesets_Crt = 0;
    Tilesets[0].tiles_count = 14;
    for (int i = 0; i < 14; ++i) {
        Tilesets[0].tiles[i] = Tile{};
        Tilesets[0].tiles[i].img_dx = Tilesets[0].tiles[i].img_dy = 52;
        Tilesets[0].tiles[i].img_count = 32;
        Tilesets[0].tiles[i].anim_period = 50;
    }
    Level_WinCounter = 0;
    Level_BombPercent = 0;
    Game_paused = 0;
    Incbin_AskOff = 1;
    PlatRand_Seed(1234);
}

// Fixed frames of `ms`, as a headless run steps them.
inline void Board_TestFrames(float ms)
{
    Frame_ms = ms;
    Frame_dt_s = ms / 1000.0f;
    Frame_us = ms * 1000.0;
}

// A window of dx x dy with the game zone its layout gives.
inline void Board_TestWindow(int dx, int dy)
{
    screen_dx = dx;
    screen_dy = dy;
    Screen_Center_X = dx / 2;
    Screen_Center_Y = dy / 2;
    GameZone_Compute();
}

// The steady state the rule tests run in: 16 ms frames shown at 30 a second, level 1 without a
// loss, player 0 at half volume, a 1024 x 768 screen that is all game zone.
inline void Board_TestRules(int frame_counter)
{
    Board_TestFrames(16.0f);
    Frame_Counter = frame_counter;
    Avg_FPS = 30;
    LevelCrt = 1;
    Level_WinCounter = 0;
    PLAYER_CRT = 0;
    FX_VOL[0] = 0.5f;
    screen_dx = 1024;
    screen_dy = 768;
    GameZone_X = GameZone_Y = 0;
    gamezone_dx = 1024;
    gamezone_dy = 768;
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { Board_TestReset(); }
};

// A level as plain data: one room of w x h cells with a void ring, snow inside, gems 1..4 in a
// pattern without lines, set 0 of four gems, spawns on the room's top field row.
inline LevelFileData Test_Level(int w, int h, int sets = 1)
{
    LevelFileData d;
    std::memset(&d.header, 0, sizeof d.header);
    d.header.bytesize = LEVEL_HEADER_BYTES;
    d.header.cell_bytesize = LEVEL_CELL_BYTES;
    d.header.version = LevelFile_VersionField(0, 98);
    d.header.table_dx = w;
    d.header.table_dy = h;
    d.header.time = 180000;
    d.header.MovesProc = 30;
    d.header.ProbSetCount = sets;
    d.header.RoomCount = 1;
    for (int s = 0; s < sets; ++s) {
        std::vector<int32_t> wt(PROBSET_KINDS, 0);
        for (int k = 1; k <= 4; ++k) wt[k] = 10;
        d.weights.push_back(wt);
    }
    std::vector<int32_t> r(24, 0);
    r[0] = 0; r[1] = -1; r[2] = -1; r[3] = 0; r[4] = 0; r[5] = w; r[6] = h; r[7] = w; r[8] = h;
    r[9] = r[10] = 64; r[13] = w * 64; r[14] = h * 64; r[15] = w * 64; r[16] = h * 64;
    r[18] = 1; r[19] = r[20] = -1;
    d.rooms.push_back(r);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            LevelDataCell c;
            std::memset(&c, 0, sizeof c);
            bool ring = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            c.void_ = ring;
            c.background = c.bg_initial = ring ? 0 : 1;
            c.color = ring ? 0 : 1 + (x + 2 * y) % 4;
            c.autospawn = !ring && y == 1 ? 0 : -1;
            c.room_id = 0;
            d.cells.push_back(c);
        }
    return d;
}

inline LevelDataCell& Test_Cell(LevelFileData& d, int x, int y) { return d.cells[(size_t)y * d.header.table_dx + x]; }

// little-endian int32 at a byte offset of a file image
inline void Test_Put32(std::string& b, size_t off, int32_t v)
{
    for (int i = 0; i < 4; ++i) b[off + i] = (char)(uint8_t)((uint32_t)v >> (8 * i));
}
inline int32_t Test_Get32(const std::string& b, size_t off)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= (uint32_t)(uint8_t)b[off + i] << (8 * i);
    return (int32_t)v;
}
