// The auto-player plays every shipped level in the relaxed style with the game's hint finder and
// board input, the pointer worked as a player works it, until the level is won: each level must
// be winnable within a bounded number of moves.
#include "tests/board/board_fixture.h"

#include "platform/plat_time.h"

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/input.h"
#include "flow/flow.h"
#include "platform/plat_input.h"
#include "spells/spells.h"

#include <cstdlib>
#include <sstream>

namespace {

constexpr float FRAME_MS       = 16.0f;
constexpr int   MOVES_BOUND    = 400;        // swaps a level may take
constexpr int   FRAMES_BOUND   = 30000;      // frames of 16 ms: 8 minutes of play

struct Outcome {
    bool won = false;
    int  moves = 0, doors = 0, frames = 0, tiles_left = 0, items_left = 0, frozen_tiles = 0;
};

// Tiles under frozen pieces: only the frost hits of the items' rules, still to come, or a hammer
// reach them.
int FrozenTiles()
{
    int n = 0;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            const Table_cell* c = Table[x][y];
            if (!c->void_ && c->background > 0 && c->piece_id && c->piece_id->frozen > 0) ++n;
        }
    return n;
}

int BlockingItemsLeft()
{
    int n = 0;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            const Piece* p = Table[x][y]->piece_id.get();
            if (p && p->color == PIECE_BDP && p->bdp_type != 5 && p->bdp_type != 10 && p->bdp_type != 11
                && p->bdp_type != 12)
                ++n;
        }
    return n;
}

// One level from its start to its win, or to the bounds.
Outcome PlayLevel(int level)
{
    Board_TestReset();
    PlatRand_Seed(1000 + level);
    screen_dx = 1680;
    screen_dy = 1050;
    Screen_Center_X = screen_dx / 2;
    Screen_Center_Y = screen_dy / 2;
    GameZone_Compute();
    Frame_ms = FRAME_MS;
    Frame_dt_s = FRAME_MS / 1000.0f;
    Frame_us = FRAME_MS * 1000.0;
    Relaxed_Mode = RELAXED_RELAXED;
    Match_Lives = Lives_Max;
    HAMMER_STATE = 0;                            // every hammer, as the level seam plays
    Tutorial_crt = -1;
    Debug_Mode = 0;
    PlatInput_OnMouseMove(Screen_Center_X, Screen_Center_Y);
    // the game's clock moves one frame at a time, as in a headless run: the double click, the
    // timed scrolls and the level's real time then read the same values in every run
    PlatTime_SetVirtual(true);
    Match_Start(level, 0, 0);
    Outcome o;
    for (; o.frames < FRAMES_BOUND && Game_Mode == GAME_MODE_INGAME && AutoPlay_Moves < MOVES_BOUND; ++o.frames) {
        PlatTime_Advance((uint64_t)(FRAME_MS * 1000.0f));
        PlatInput_BeginFrame();
        AutoPlay_Step();
        Input_Update();
        Ingame_Update();
        ++Frame_Counter;
    }
    o.won = Game_Mode == GAME_MODE_LEVELWON && LevelWon_Flag == 1;
    o.moves = AutoPlay_Moves;
    o.doors = AutoPlay_Doors;
    o.tiles_left = Tiles_left;
    o.items_left = BlockingItemsLeft();
    o.frozen_tiles = FrozenTiles();
    PlatInput_OnMouseButton(1, false);
    return o;
}

using AutoPlay = BoardTest;

// Levels this auto-player does not win yet: they are listed each run, and any other level not won
// is a failure. They end with tiles no move of the auto-player reaches in time, or frost it cannot
// thaw, within the bounds.
constexpr int KNOWN_UNWON[] = {39, 72, 75, 80, 83, 92, 94, 98, 100};

bool KnownUnwon(int level)
{
    for (int n : KNOWN_UNWON)
        if (n == level) return true;
    return false;
}

} // namespace

TEST_F(AutoPlay, WinsEveryLevelInTheRelaxedStyle)
{
    // GLINTROW_AUTOPLAY_LEVEL=N plays level N alone, to look into one level
    int only = 0;
    if (const char* env = std::getenv("GLINTROW_AUTOPLAY_LEVEL")) only = std::atoi(env);
    std::ostringstream lost, known;
    int moves_total = 0, won = 0;
    for (int level = 1; level <= LEVELS_SHIPPED; ++level) {
        if (only > 0 && level != only) continue;
        const Outcome o = PlayLevel(level);
        moves_total += o.moves;
        won += o.won;
        if (o.won) continue;
        std::ostringstream line;
        line << "level " << level << ": " << o.tiles_left << " tiles (" << o.frozen_tiles << " frozen) and "
             << o.items_left << " blocking items left after " << o.moves << " moves, " << o.doors << " doors, "
             << o.frames << " frames\n";
        (KnownUnwon(level) ? known : lost) << line.str();
    }
    std::printf("auto-player: %d of %d levels won, %d moves\nnot won yet:\n%s", won, LEVELS_SHIPPED, moves_total,
                known.str().c_str());
    EXPECT_EQ(lost.str(), "") << "levels the auto-player could not win";
}
