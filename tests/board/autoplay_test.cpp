// The auto-player plays every shipped level in the relaxed style with the game's hint finder and
// board input, the pointer worked as a player works it, until the level is won: each level must
// be winnable within a bounded number of moves.
#include "tests/board/board_fixture.h"

#include "platform/plat_time.h"

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "platform/plat_input.h"
#include "spells/spells.h"
#include "fx/fx.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float FRAME_MS       = 16.0f;
// swaps and hammer strikes a level may take: about eight times the largest allowance of the
// moves style, the auto-player playing far less cleverly than a player does
constexpr int   MOVES_BOUND    = 1000;
constexpr int   FRAMES_BOUND   = 75000;      // frames of 16 ms: 20 minutes of play

struct Outcome {
    bool won = false;
    int  moves = 0, doors = 0, frames = 0, tiles_left = 0, items_left = 0, frozen_tiles = 0;
    int  strikes = 0, meter = 0;                 // hammer strikes made, and the meter left
    std::string where;                           // the first cells still holding a tile
};

// "(x,y) (x,y) ..." of the first cells still holding a tile, to find them in the level's text.
std::string TileCells()
{
    std::ostringstream out;
    int n = 0;
    for (int y = 0; y < Table_DY && n < 8; ++y)
        for (int x = 0; x < Table_DX && n < 8; ++x) {
            const Table_cell* c = Table[x][y];
            if (c->void_ || c->background <= 0 || (c->door_data & 0xFF) != 0) continue;
            out << (n++ ? " " : "") << '(' << x << ',' << y << ')';
        }
    return out.str();
}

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
// GLINTROW_AUTOPLAY_SEED=N plays the levels with other random draws, to see how sure a win is.
const uint32_t Seed_Base = [] {
    const char* env = std::getenv("GLINTROW_AUTOPLAY_SEED");
    return env ? (uint32_t)std::strtoul(env, nullptr, 10) : 1000u;
}();

// Level `level` started as the level seam starts it, in the given style, every hammer owned.
void StartLevel(int level, int style)
{
    Board_TestReset();
    static const bool hud = (Igi_Load(), true);   // the hammers and the hammer button, as at start-up
    (void)hud;
    Hammer_Strikes = 0;
    PlatRand_Seed(Seed_Base + level);
    Board_TestWindow(1680, 1050);
    Board_TestFrames(FRAME_MS);
    Relaxed_Mode = style;
    Match_Lives = Lives_Max;
    Shop_SetItemOwned(SHOP_HAMMER_FOLDER, SHOP_HAMMER_ALL, 1);   // every hammer, as the level seam plays
    Tutorial_crt = -1;
    Debug_Mode = 0;
    PlatInput_OnMouseMove(Screen_Center_X, Screen_Center_Y);
    // the game's clock moves one frame at a time, as in a headless run: the double click, the
    // timed scrolls and the level's real time then read the same values in every run
    PlatTime_SetVirtual(true);
    Match_Start(level, 0, 0);
}

// One frame of 16 ms with the auto-player at the pointer.
void PlayFrame()
{
    PlatTime_Advance((uint64_t)(FRAME_MS * 1000.0f));
    PlatInput_BeginFrame();
    AutoPlay_Step();
    Input_Update();
    Dlg_HandleUI();       // the level-start box the board's fade-in ends with is answered there
    // a trade offer over the board is risked, as the auto-player does in the game through the
    // box's own button (the boxes' buttons are made with their pictures, which these tests lack)
    if (Dlg_IsTop(Dlg_Alarm_UI) || Dlg_IsTop(Dlg_LastLifeTrade_UI) || Dlg_IsTop(Dlg_TradeLifeGold_UI))
        Trade_Risk();
    Ingame_Update();
    ++Frame_Counter;
}

Outcome PlayLevel(int level)
{
    StartLevel(level, RELAXED_RELAXED);
    Outcome o;
    for (; o.frames < FRAMES_BOUND && Game_Mode == GAME_MODE_INGAME && AutoPlay_Moves < MOVES_BOUND; ++o.frames)
        PlayFrame();
    o.won = Game_Mode == GAME_MODE_LEVELWON && LevelWon_Flag == 1;
    o.moves = AutoPlay_Moves;
    o.doors = AutoPlay_Doors;
    o.tiles_left = Tiles_left;
    o.items_left = BlockingItemsLeft();
    o.frozen_tiles = FrozenTiles();
    o.where = TileCells();
    o.strikes = Hammer_Strikes;
    o.meter = Hammer_Points;
    PlatInput_OnMouseButton(1, false);
    return o;
}

// Each level is a test of its own, so that CTest plays them side by side. The sanitizer build
// plays a spread of them: one level in nine and the last, to keep its pass short.
std::vector<int> LevelsToPlay()
{
    std::vector<int> levels;
#ifdef GLINTROW_AUTOPLAY_SAMPLE
    for (int level = 1; level <= LEVELS_SHIPPED; level += 9) levels.push_back(level);
    if (levels.back() != LEVELS_SHIPPED) levels.push_back(LEVELS_SHIPPED);
#else
    for (int level = 1; level <= LEVELS_SHIPPED; ++level) levels.push_back(level);
#endif
    return levels;
}

class AutoPlay : public BoardTest, public ::testing::WithParamInterface<int> {};

using AutoPlayRules = BoardTest;

} // namespace

// In the moves style the auto-player moves only while a move is left, as a player can.
TEST_F(AutoPlayRules, MakesNoMoveOnceTheMovesAreSpent)
{
    for (int moves_left : { 5, 0 }) {
        SCOPED_TRACE(moves_left);
        StartLevel(1, RELAXED_MOVES);
        Match_MovesLeft = moves_left;
        AutoPlay_Reset();
        int lowest = Match_MovesLeft;
        for (int f = 0; f < 600 && Game_Mode == GAME_MODE_INGAME; ++f) {
            PlayFrame();
            lowest = std::min(lowest, Match_MovesLeft);
        }
        PlatInput_OnMouseButton(1, false);
        if (moves_left > 0) {
            EXPECT_GT(AutoPlay_Moves, 0) << "the auto-player plays while moves are left";
        } else {
            EXPECT_EQ(AutoPlay_Moves, 0);
        }
        EXPECT_GE(lowest, 0);
    }
}

// The tutorial's hammer hint holds the board until the hammer is taken up: the auto-player takes
// it up, and strikes, even where no blow in view would break a tile (it used to wait for one for
// ever, and a new game stood still in its second level).
TEST_F(AutoPlayRules, TakesTheHammerUpForItsHintWhereNoBlowBreaksATile)
{
    StartLevel(2, RELAXED_RELAXED);
    for (int f = 0; f < 400 && Game_Mode == GAME_MODE_INGAME; ++f) PlayFrame();   // the board revealed
    PlatInput_OnMouseButton(1, false);
    ASSERT_EQ(Game_Mode, GAME_MODE_INGAME);
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) Table[x][y]->background = 0;   // no tile left under a piece
    AutoPlay_Reset();
    Hammer_Selected = 0;
    Hammer_Points = 70;                     // the first hammer unlocked
    Hammers_SetState(1);
    Tutorial_crt = 8;                       // "the hammer is ready": the board waits for it
    Game_paused = 2;
    int taken = -1;
    for (int f = 0; f < 200 && taken < 0; ++f) {
        PlayFrame();
        if (Hammer_Status == 2) taken = f;
        Tutorial_crt = 8;
        Game_paused = 2;
    }
    Tutorial_crt = -1;
    Game_paused = 0;
    PlatInput_OnMouseButton(1, false);
    EXPECT_GE(taken, 0) << "the hammer was taken up";
}

TEST_P(AutoPlay, WinsTheLevelInTheRelaxedStyle)
{
    const int level = GetParam();
    const Outcome o = PlayLevel(level);
    std::printf("auto-player: level %d %s in %d moves\n", level, o.won ? "won" : "lost", o.moves);
    EXPECT_TRUE(o.won) << "level " << level << ": " << o.tiles_left << " tiles (" << o.frozen_tiles
                       << " frozen) and " << o.items_left << " blocking items left after " << o.moves
                       << " moves, " << o.doors << " doors, " << o.strikes << " hammer strikes (meter " << o.meter
                       << "), " << o.frames << " frames; tiles at " << o.where;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoPlay, ::testing::ValuesIn(LevelsToPlay()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Level%03d", info.param);
                             return std::string(name);
                         });
