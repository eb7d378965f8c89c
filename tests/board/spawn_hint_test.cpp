// Spawn cells and reservation timers, doors under the pointer, trying moves, the dead-board repair
// and the hint.
#include "tests/board/board_fixture.h"

#include <gtest/gtest.h>

#include "board/board_play.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "platform/plat_random.h"
#include "fx/fx.h"
#include "spells/spells.h"

namespace {

class SpawnHint : public ::testing::Test {
protected:
    void SetUp() override
    {
        Board_TestRules(0);
        Mouse_X = Mouse_Y = -100;
        PlatRand_Seed(5);
    }
    void TearDown() override
    {
        Level_WinCounter = 0;
        BoardPlay_Reset();
        LevelCrt = 1;
    }

    // frames of the spawn update until cell (x, y) holds a piece; -1 when it never does
    static int FramesUntilPiece(int x, int y, int limit = 100)
    {
        for (int i = 1; i <= limit; ++i) {
            Board_UpdateSpawns();
            if (Table[x][y]->piece_id) return i;
        }
        return -1;
    }
    static bool AnyLegalMove()
    {
        Move_NeededLength = Match_MinLength;
        for (int y = 0; y < Table_DY; ++y)
            for (int x = 0; x < Table_DX; ++x) {
                const Piece* p = Table[x][y]->piece_id.get();
                if (!p || p->color >= PIECE_RAINBOW || p->frozen > 0 || p->shields_count > 0) continue;
                for (const Point m : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}})
                    if (Move_Evaluate(x, y, x + m.x, y + m.y) > 0) return true;
            }
        return false;
    }
};

TEST_F(SpawnHint, SpawnCellRefillsAfter150ms)
{
    Board_FromText(".\n1");
    EXPECT_EQ(FramesUntilPiece(0, 0), 10);      // 150 - 16 x 10 < 1
    EXPECT_EQ(Table[0][0]->autospawn_timer, 150);
    Piece_Destroy(Table[0][0]->piece_id);
    Table[0][0]->piece_id = nullptr;
    EXPECT_EQ(FramesUntilPiece(0, 0), 10);
}

TEST_F(SpawnHint, RoomNotPlayedRefillsEvery300ms)
{
    Board_FromText(".\n1");
    Rooms_Table[0]->state = 0;
    EXPECT_EQ(FramesUntilPiece(0, 0), 10);      // the running timer ends first
    EXPECT_EQ(Table[0][0]->autospawn_timer, 300);
    Piece_Destroy(Table[0][0]->piece_id);
    Table[0][0]->piece_id = nullptr;
    EXPECT_EQ(FramesUntilPiece(0, 0), 19);
}

TEST_F(SpawnHint, OccupiedOrReservedSpawnCellKeepsItsTimer)
{
    Board_FromText("1\n.");
    Table[0][0]->autospawn_timer = 70;
    Board_UpdateSpawns();
    EXPECT_EQ(Table[0][0]->autospawn_timer, 70);
    Piece_Destroy(Table[0][0]->piece_id);
    Table[0][0]->piece_id = nullptr;
    Table[0][0]->busy = Cell_ReserveMarker;
    Board_UpdateSpawns();
    EXPECT_EQ(Table[0][0]->autospawn_timer, 70);
    EXPECT_FALSE(Table[0][0]->piece_id);
}

// A matched spawn cell stays closed for the hold of the match, then refills after its own timer.
TEST_F(SpawnHint, MatchedSpawnCellWaitsForItsHoldThenItsTimer)
{
    Board_FromText("111\n234");
    Match_FindFrom(0, 0, 0, 0);
    Match_Resolve();
    ASSERT_EQ(Table[0][0]->busy_delay, 40);
    // hold: 40 -> 24 -> 8 -> dropped in frame 3; the timer of 150 runs from frame 4
    EXPECT_EQ(FramesUntilPiece(0, 0), 3 + 10);
}

TEST_F(SpawnHint, HoldRunsOutAndDropsTheReservation)
{
    Board_FromText("1\n.");
    Table[0][1]->busy = Cell_ReserveMarker;
    Table[0][1]->busy_delay = 20;
    Board_UpdateSpawns();
    EXPECT_EQ(Table[0][1]->busy_delay, 4);
    EXPECT_TRUE(Table[0][1]->busy);
    Board_UpdateSpawns();
    EXPECT_EQ(Table[0][1]->busy_delay, 0);
    EXPECT_FALSE(Table[0][1]->busy);
}

TEST_F(SpawnHint, PieceFlagsFollowTheirCell)
{
    Board_FromText("12", "nn");
    Table[0][0]->proxy = 1;
    Table[1][0]->portal_data = 0x301;
    Board_UpdateSpawns();
    EXPECT_EQ(Table[0][0]->piece_id->under_proxy, 1);
    EXPECT_EQ(Table[1][0]->piece_id->under_door, 1);
    Table[0][0]->proxy = 0;
    Table[1][0]->portal_data = 0x302;          // opening: no longer locked
    Board_UpdateSpawns();
    EXPECT_EQ(Table[0][0]->piece_id->under_proxy, 0);
    EXPECT_EQ(Table[1][0]->piece_id->under_door, 0);
}

TEST_F(SpawnHint, DoorUnderThePointer)
{
    Board_FromText("111\n1.1\n111", "nnn\n.D.\n...");
    Mouse_X = 96 + 41;                          // door centre (96, 96)
    Mouse_Y = 96;
    Board_UpdateSpawns();
    EXPECT_EQ(Door_HoverX, 1);
    EXPECT_EQ(Door_HoverY, 1);
    Mouse_X = 96 + 43;
    Board_UpdateSpawns();
    EXPECT_EQ(Door_HoverX + Door_HoverY, 0);
    Mouse_X = 96;
    Table[1][1]->Cycle_Cnt = 3;                 // opening already
    Board_UpdateSpawns();
    EXPECT_EQ(Door_HoverX + Door_HoverY, 0);
    Table[1][1]->Cycle_Cnt = 0;
    Screen_X = 200;                             // centre off screen
    Board_UpdateSpawns();
    EXPECT_EQ(Door_HoverX + Door_HoverY, 0);
    Screen_X = 0;
}

TEST_F(SpawnHint, MoveValues)
{
    Board_FromText("1211\n3456", "nnnn\n.i..");
    Move_NeededLength = 3;
    EXPECT_EQ(Move_Evaluate(0, 0, 1, 0), 1);
    EXPECT_EQ(Move_Evaluate(1, 0, 0, 0), 1);    // the same swap seen from the other cell
    EXPECT_EQ(Move_Evaluate(0, 0, 0, 1), 0);
    EXPECT_TRUE(Table[0][0]->piece_id->color == 1) << "the trial leaves the board as it was";
    // a move onto an ice tile of level 2 is worth 40
    Board_FromText("1211\n3456", "nsnn\n....");
    Table[1][0]->background = 2;
    EXPECT_EQ(Move_Evaluate(0, 0, 1, 0), 40);
    // the target may not be chained, frozen, a special or outside the room
    for (const char* marks : {"ncnn\n....", "nfnn\n...."}) {
        Board_FromText("1211\n3456", marks);
        EXPECT_EQ(Move_Evaluate(0, 0, 1, 0), 0) << marks;
    }
    Board_FromText("1*11\n3456", "nnnn\n....");
    EXPECT_EQ(Move_Evaluate(0, 0, 1, 0), 0);
    Board_FromText("1211\n3456", "nnnn\n....");
    Rooms_Table[0]->x2_cell = 1;
    EXPECT_EQ(Move_Evaluate(0, 0, 1, 0), 0);
}

TEST_F(SpawnHint, DeadBoardIsRepairedOnePieceAtATime)
{
    Board_FromText("1234\n3412\n1234\n3412", "nnnn\n....\n....\n....", 4);
    ASSERT_FALSE(AnyLegalMove());
    std::string before = Board_ToText();
    int frames = 0;
    for (; frames < 400 && !AnyLegalMove(); ++frames) {
        Match_Count = 0;
        Frame_Counter = frames % 128;           // the repair's half of the period
        Board_FixDeadlock();
        const std::string now = Board_ToText();
        int changed = 0;
        for (size_t i = 0; i < now.size(); ++i) changed += now[i] != before[i];
        EXPECT_LE(changed, 1);
        before = now;
    }
    EXPECT_TRUE(AnyLegalMove()) << Board_ToText();
    EXPECT_GT(frames, 0);
}

TEST_F(SpawnHint, RepairRestsAndWaits)
{
    Board_FromText("1234\n3412\n1234\n3412", "nnnn\n....\n....\n....", 4);
    const std::string start = Board_ToText();
    for (int i = 0; i < 200; ++i) {
        Frame_Counter = 128 + (i % 128);        // the resting half
        Board_FixDeadlock();
    }
    EXPECT_EQ(Board_ToText(), start);
    Table[3][3]->piece_id->falling = 1;         // a piece still moving: wait
    for (int i = 0; i < 200; ++i) {
        Frame_Counter = i % 128;
        Board_FixDeadlock();
    }
    EXPECT_EQ(Board_ToText(), start);
    Table[3][3]->piece_id->falling = 0;
    IngameIntro_On = 1;
    for (int i = 0; i < 200; ++i) {
        Frame_Counter = i % 128;
        Board_FixDeadlock();
    }
    EXPECT_EQ(Board_ToText(), start);
}

// A frozen gem cannot be swapped, so a move that needs one is no move: a board whose only "move" is
// a frozen gem gets repaired instead of staying stuck.
TEST_F(SpawnHint, MoveOfAFrozenGemDoesNotCountAsLegal)
{
    Board_FromText("1211", "fnnn", 3);
    int frames = 0;
    const std::string start = Board_ToText();
    for (; frames < 300 && Board_ToText() == start; ++frames) {
        Match_Count = 0;
        Frame_Counter = frames % 128;
        Board_FixDeadlock();
    }
    EXPECT_NE(Board_ToText(), start);
}

TEST_F(SpawnHint, HintWaitShortensWithLosses)
{
    struct Case { int losses, wait; };
    for (const Case c : {Case{0, 8000}, Case{1, 7000}, Case{3, 5000}, Case{4, 4000}, Case{12, 4000}}) {
        Level_WinCounter = c.losses;
        EXPECT_EQ(Hint_TimerStart(), c.wait) << c.losses;
    }
}

TEST_F(SpawnHint, HintTimerCountsDownThenSearches)
{
    Board_FromText("1211\n3456", "nnnn\n....");
    Hint_Timer = 40;
    Hint_Find(0, 0, 3, 0);
    EXPECT_EQ(Hint_Timer, 24);
    EXPECT_EQ(Hint_BestScore, -1);
    Hint_Find(0, 0, 3, 0);
    Hint_Find(0, 0, 3, 0);                      // 8 -> -8: still counting this frame
    EXPECT_EQ(Hint_BestScore, -1);
    Hint_Find(0, 0, 3, 0);
    EXPECT_EQ(Hint_Timer, 8000);
    EXPECT_NE(Hint_BestScore, -1);
}

TEST_F(SpawnHint, HintRestsInACompletedRoom)
{
    Board_FromText("1211\n3456", "nnnn\n....");
    Rooms_Completed[0] = 1;
    Hint_Timer = 0;
    Hint_Find(0, 0, 3, 1);
    EXPECT_EQ(Hint_BestScore, -1);
    EXPECT_EQ(Hint_Timer, 0);
    Rooms_Completed[0] = 0;
}

// Moves at the same distance: the later one in row order wins.
TEST_F(SpawnHint, HintTieGoesToTheLaterMove)
{
    Board_FromText("1211\n3456", "nnnn\n....");
    Hint_Find(64, 32, 3, 1);                    // halfway between (0, 0) and (1, 0)
    EXPECT_EQ(Hint_X1, 1);
    EXPECT_EQ(Hint_X2, 0);
    Hint_Find(63, 32, 3, 1);
    EXPECT_EQ(Hint_X1, 0);
    EXPECT_EQ(Hint_X2, 1);
}

// Four moves from one cell at distance 0: the last direction tried (down) wins.
TEST_F(SpawnHint, HintTieGoesToTheLaterDirection)
{
    Board_FromText("131\n415\n161", "nnn\n...\n...", 6);
    Hint_Find(96, 96, 3, 1);
    EXPECT_EQ(Hint_X1, 1);
    EXPECT_EQ(Hint_Y1, 1);
    EXPECT_EQ(Hint_X2, 1);
    EXPECT_EQ(Hint_Y2, 2);
    EXPECT_EQ(Hint_BestScore, 0);
}

TEST_F(SpawnHint, HintWeightDividesTheDistance)
{
    Board_FromText("1", "n");
    Hint_RefX = 32 + 120;
    Hint_RefY = 32;
    Hint_BestScore = -1;
    Hint_Consider(0, 0, 1, 0, 120);             // ice of level 2 (40) weighted 3
    EXPECT_EQ(Hint_BestScore, 120 * 120 / 24);
    Hint_BestScore = -1;
    Hint_Consider(0, 0, 1, 0, 2);               // small bonuses do not divide
    EXPECT_EQ(Hint_BestScore, 120 * 120);
}

// A move that breaks ice far from the pointer beats a plain one nearer to it.
TEST_F(SpawnHint, HintPrefersBreakingTiles)
{
    Board_FromText("1211.....1211\n3456.....3456", "nnnnnnnnnnnnn\n.............");
    Table[10][0]->background = 2;              // the far move's target
    Table[9][0]->background = 1;
    Hint_Find(-300, 32, 3, 1);                  // the plain move is 3.6 times nearer
    EXPECT_GE(Hint_X1, 9);
    Table[10][0]->background = 0;
    Table[9][0]->background = 0;
    Hint_Find(-300, 32, 3, 1);
    EXPECT_LE(Hint_X1, 1);
}

TEST_F(SpawnHint, HintIgnoresCellsOutsideTheGameZone)
{
    Board_FromText("1211.....1211\n3456.....3456", "nnnnnnnnnnnnn\n.............");
    gamezone_dx = 300;
    Hint_Find(1000, 32, 3, 1);
    EXPECT_LE(Hint_X1, 3);
}

TEST_F(SpawnHint, HintArrowSitsOnTheEdgeBetweenTheCells)
{
    int x = 0, y = 0, vertical = -1;
    Hint_ArrowPos(2, 4, 2, 3, &x, &y, &vertical);
    EXPECT_EQ(x, 2 * 64 + 32);
    EXPECT_EQ(y, 3 * 64 + 64);
    EXPECT_EQ(vertical, 1);
    Hint_ArrowPos(4, 1, 3, 1, &x, &y, &vertical);
    EXPECT_EQ(x, 3 * 64 + 64);
    EXPECT_EQ(y, 1 * 64 + 32);
    EXPECT_EQ(vertical, 0);
}

} // namespace
