// Movement: falls and their speed, reservations, slides and their order, swaps and swap-back, the
// specials a swap leaves by level, and a seeded refill of a whole board.
#include "tests/board/board_fixture.h"

#include <gtest/gtest.h>

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "platform/plat_random.h"
#include "fx/fx.h"
#include "spells/spells.h"

#include <map>

namespace {

// Runs the movement code on boards built from text and checks where pieces stand, which flags they
// carry and what the counters say after some frames. A test builds a board, starts a fall or a
// swap, advances it with Frames, FinishSwaps or Tick, then reads the global Table and the pieces
// it kept handles to. Frames and FinishSwaps run movement only, so cleared cells are not refilled;
// Tick runs a whole board step with spawns and the match scan. Expected speeds and distances are
// worked out for a frame of 16 ms. Board state is global, which is why it is reset after each
// test.
class Move : public ::testing::Test {
protected:
    void SetUp() override
    {
        Board_TestRules(1);
        // A fixed pointer, so the hint search in Tick, which is passed it, does not depend on
        // where an earlier test left the mouse.
        Mouse_X = Mouse_Y = -100;
        // Random picks repeat from run to run; tests that need another sequence seed again after
        // this.
        PlatRand_Seed(7);
    }
    void TearDown() override
    {
        BoardPlay_Reset();
        // Some tests raise the level to unlock specials; the next test must start from level 1
        // again.
        LevelCrt = 1;
    }

    // one board step in the order of the match-3 frame (without input and specials)
    static void Tick()
    {
        Board_UpdateHoveredCell();
        Board_FixDeadlock();
        Hint_Find(Mouse_X, Mouse_Y, Match_MinLength, 0);
        // This step also counts down the hold of matched cells, so a held cell is not released by
        // Frames alone. It comes before movement, so the pieces see the holds as they are in this
        // frame.
        Board_UpdateSpawns();
        Pieces_UpdateMovement();
        Match_ScanRoom();
        ++Frame_Counter;
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Pieces_UpdateMovement();
            // The counter has to advance with the frames: pieces outside the current room move
            // only on some of its values.
            ++Frame_Counter;
        }
    }
    // starts a swap of two cells as the input does
    static bool StartSwap(int x1, int y1, int x2, int y2)
    {
        // Swap_Start takes its two cells from these globals. The first is the leading piece, the
        // second its partner, and the order matters for which cell counts as the destination of a
        // special.
        Cell_SelectedPos = Point{x1, y1};
        Cell_Hovered = Point{x2, y2};
        Cell_Selected = 1;
        return Swap_Start() == 1;
    }
    // runs movement frames until no swap is running
    static void FinishSwaps()
    {
        for (int i = 0; i < 200; ++i) {
            bool any = false;
            // A refused swap is still running on its way back, since its state is then 2, so the
            // loop waits for the return as well.
            for (const PieceRef& p : Pieces_List) any = any || p->swap_state != 0;
            if (!any) return;
            Pieces_UpdateMovement();
            ++Frame_Counter;
        }
        // FAIL leaves only this helper; the calling test goes on with its own checks.
        FAIL() << "swap never ended";
    }
};

TEST_F(Move, StraightFallAccelerates)
{
    Board_FromText("1\n.\n.\n.\n.\n.", "n\n.\n.\n.\n.\n.");
    const PieceRef p = Table[0][0]->piece_id;
    Frames(1);
    ASSERT_EQ(p->falling, 1);
    EXPECT_FLOAT_EQ(p->speed, 0.0f);            // the first frame only starts the fall
    Frames(1);
    // The first moving frame adds two terms of 3000 * 0.016 = 48, so the speed is 96. The
    // acceleration itself grows by 2000 a second, here by 32 to 3032.
    EXPECT_NEAR(p->speed, 3000 * 0.016f + 3000 * 0.016f, 0.01f);
    EXPECT_NEAR(p->accel_grav, 3000 + 2000 * 0.016f, 0.01f);
    EXPECT_FLOAT_EQ(p->angle, 270.0f);
    float last = p->speed;
    for (int i = 0; i < 10 && p->falling; ++i) {
        Frames(1);
        // The landing frame sets the speed to 0, so the comparison holds only while the piece is
        // still falling.
        if (p->falling) {
            EXPECT_GT(p->speed, last);
            last = p->speed;
        }
    }
}

TEST_F(Move, SpeedAndAccelerationAreCapped)
{
    Board_FromText("1\n.", "n\n.");
    const PieceRef p = Table[0][0]->piece_id;
    // Both values start 10 below their caps. With a frame of 0.2 s the acceleration would gain 400
    // and the speed thousands, so each cap must act within one step.
    p->accel_grav = 49990.0f;
    p->speed = 9990.0f;
    // Piece_FallStep is called directly here, so the test sets the fall that the first movement
    // frame would have started: one cell of 64 pixels straight down to cell (0, 1).
    p->falling = 1;
    p->fall_x = 0;
    p->fall_y = 64;
    p->x_cell_dest = 0;
    p->y_cell_dest = 1;
    Frame_dt_s = 0.2f;
    Piece_FallStep(p);
    EXPECT_FLOAT_EQ(p->accel_grav, 50000.0f);
    // Only an upper bound: at this speed one step covers far more than 64 pixels, and a landing
    // would zero the speed.
    EXPECT_LE(p->speed, 10000.0f);
}

TEST_F(Move, FallReservesItsCellAndLandsWithABounce)
{
    Board_FromText("1\n.\n2", "n\n.\n.");
    const PieceRef p = Table[0][0]->piece_id;
    Frames(1);
    // During the fall two cells refer to the piece, the source through piece_id and the target
    // through busy, so the target is taken before the piece gets there.
    EXPECT_TRUE(Table[0][1]->busy == p);
    EXPECT_TRUE(Table[0][0]->piece_id == p);    // it leaves its cell only on arrival
    for (int i = 0; i < 60 && p->falling; ++i) Frames(1);
    EXPECT_EQ(p->falling, 0);
    EXPECT_TRUE(Table[0][1]->piece_id == p);
    EXPECT_FALSE(Table[0][0]->piece_id);
    EXPECT_FALSE(Table[0][1]->busy);
    EXPECT_EQ(p->y, 64);
    EXPECT_EQ(p->bounce_step, 12);
    EXPECT_FLOAT_EQ(p->bounce_dist, 14.0f);
    EXPECT_GT(p->accel_grav, 3000.0f);          // kept for the next fall
    EXPECT_FLOAT_EQ(p->speed, 0.0f);
}

TEST_F(Move, PieceWaitsForTheHoldOfAMatchedCell)
{
    Board_FromText("1\n.", "n\n.");
    Table[0][1]->busy_delay = 80;
    const PieceRef p = Table[0][0]->piece_id;
    Frames(1);
    EXPECT_EQ(p->falling, 0);
    // The held-back fall shows in bit 0 of stop_moving; the other bits are not checked.
    EXPECT_EQ(p->stop_moving & 1, 1);
    // Five updates of 16 ms use up the hold of 80 ms exactly.
    for (int i = 0; i < 5; ++i) Board_UpdateSpawns();
    EXPECT_EQ(Table[0][1]->busy_delay, 0);
    Frames(1);
    EXPECT_EQ(p->falling, 1);
}

TEST_F(Move, PiecesOutsideTheCurrentRoomMoveEveryEighthFrame)
{
    Board_FromText("1.\n..", "nn\n..");
    // The piece is made at pixel 64, which is column 1, to match the cell it is put in.
    Table[1][0]->piece_id = Piece_CreateByColor(64, 0, 2);
    Table[1][0]->piece_id->speed = 0;
    // The right bound is exclusive, so 1 leaves column 1 outside the room although the board still
    // has it.
    Rooms_Table[0]->x2_cell = 1;               // only column 0 is the current room
    Frame_Counter = 1;
    Pieces_UpdateMovement();
    EXPECT_EQ(Table[0][0]->piece_id->falling, 1);
    EXPECT_EQ(Table[1][0]->piece_id->falling, 0);
    // 8 is a multiple of eight and 1 is not, so only now does the piece in column 1 get its
    // movement step.
    Frame_Counter = 8;
    Pieces_UpdateMovement();
    EXPECT_EQ(Table[1][0]->piece_id->falling, 1);
}

TEST_F(Move, HeldPiecesDoNotFall)
{
    for (const char* mark : {"c", "f", "b"}) {
        Board_FromText("1\n.", (std::string(mark) + "\n.").c_str());
        // Each cell has one mark, and here it holds the piece instead of being the n that stops
        // spawning, so the spawn is switched off by hand.
        Table[0][0]->autospawn = -1;
        Board_UpdateSpawns();                   // refreshes the box flag
        Frames(1);
        EXPECT_EQ(Table[0][0]->piece_id->falling, 0) << mark;
        EXPECT_EQ(Piece_CanMove(Table[0][0]->piece_id), -1) << mark;
    }
    // On a board of one cell nothing lies below the piece, which gives -2 and not the -1 of a held
    // piece.
    Board_FromText("1");
    EXPECT_EQ(Piece_CanMove(Table[0][0]->piece_id), -2);
}

// A piece beside a gap under a box slides in, the lower right first.
TEST_F(Move, SlideFillsCellsClosedAboveLowerRightFirst)
{
    // Boxes close (0, 0) and (2, 0), so both (0, 1) and (2, 1) can be reached only by a slide. The
    // piece at (1, 0) cannot drop because the 2 stands under it, and has to choose a side.
    Board_FromText(".1.\n.2.", "b.b\n...");
    Frames(1);
    const PieceRef p = Table[1][0]->piece_id;
    EXPECT_EQ(p->falling, 3);
    EXPECT_TRUE(Table[2][1]->busy == p);
    for (int i = 0; i < 60 && p->falling; ++i) Frames(1);
    EXPECT_TRUE(Table[2][1]->piece_id == p);
    EXPECT_EQ(p->x, 128);
    EXPECT_EQ(p->y, 64);

    // Now the 3 fills the lower right cell, so the slide goes to the lower left; falling is 2 for
    // left and 3 for right.
    Board_FromText(".1.\n.23", "b.b\n...");
    Frames(1);
    EXPECT_EQ(Table[1][0]->piece_id->falling, 2);
}

struct SlideCase {
    // The name is also the test's name, so it may hold only letters, digits and underscores, and
    // the test body compares it to prepare some cases: renaming one can drop its setup.
    const char* name;
    const char* board;
    const char* marks;
    int result;                             // Cell_CanReceiveSlide (2, 2)
};

class SlideTarget : public Move, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTarget, Code)
{
    const SlideCase& c = GetParam();
    Board_FromText(c.board, c.marks);
    // A fall, a reservation and a hold have no character in the board text, so these cases are
    // finished by hand after the board is built.
    if (std::string(c.name) == "falling_above") {
        Table[2][1]->piece_id->falling = 1;
    }
    if (std::string(c.name) == "reserved_above") Table[2][1]->busy = Cell_ReserveMarker;
    if (std::string(c.name) == "target_held") Table[2][2]->busy_delay = 40;
    EXPECT_EQ(Cell_CanReceiveSlide(2, 2), c.result);
}

// The target is the lower right cell of a 3 x 3 board. A slide is allowed (1) when something
// closes the column above it: a box, a void, a chained or a frozen piece, even with an empty cell
// between. Codes -2 to -4 refuse because of the target itself; these cases keep a closing cell
// above, so nothing else can be the reason. Codes -5 to -7 refuse because the column can still
// deliver a piece, or is open to the top.
INSTANTIATE_TEST_SUITE_P(Codes, SlideTarget, ::testing::Values(
    SlideCase{"box_above", "...\n...\n...", "nnn\n..b\n...", 1},
    SlideCase{"void_above", "..#\n...\n...", "nnn\n...\n...", 1},
    SlideCase{"chained_above", "...\n..1\n...", "nnn\n..c\n...", 1},
    SlideCase{"frozen_above", "...\n..1\n...", "nnn\n..f\n...", 1},
    SlideCase{"spawn_above", "...\n...\n...", nullptr, -6},
    SlideCase{"open_to_the_top", "...\n...\n...", "nnn\n...\n...", -5},
    SlideCase{"reserved_above", "...\n...\n...", "nnn\n...\n...", -5},
    SlideCase{"falling_above", "...\n..1\n...", "nnn\n...\n...", -7},
    SlideCase{"target_occupied", "..#\n...\n..1", nullptr, -4},
    SlideCase{"target_held", "..#\n...\n...", nullptr, -3},
    SlideCase{"target_boxed", "..#\n...\n...", "...\n...\n..b", -2},
    SlideCase{"target_void", "..#\n...\n..#", nullptr, -2}),
    [](const ::testing::TestParamInfo<SlideCase>& i) { return std::string(i.param.name); });

TEST_F(Move, SlideTargetOffTheBoard)
{
    Board_FromText("...\n...");
    EXPECT_EQ(Cell_CanReceiveSlide(3, 1), -1);
    EXPECT_EQ(Cell_CanReceiveSlide(-1, 1), -1);
    // Row 0 is on the board, but there is no row above from which a piece could slide into it, so
    // it gets the same code as a cell off the board.
    EXPECT_EQ(Cell_CanReceiveSlide(1, 0), -1);
    EXPECT_EQ(Cell_CanReceiveSlide(1, 2), -1);
}

TEST_F(Move, SwapWithoutMatchGoesBack)
{
    Board_FromText("123\n456", "nnn\n...");
    const PieceRef a = Table[0][0]->piece_id, b = Table[1][0]->piece_id;
    Match_MovesLeft = 10;
    Relaxed_Mode = 8;
    ASSERT_TRUE(StartSwap(0, 0, 1, 0));
    EXPECT_EQ(a->swap_state, 1);
    EXPECT_EQ(b->swap_state, 3);
    bool went_back = false;
    // The frames are run here and not through FinishSwaps, because state 2, the way back, can be
    // seen only between frames.
    for (int i = 0; i < 200 && (a->swap_state || b->swap_state); ++i) {
        Pieces_UpdateMovement();
        went_back = went_back || a->swap_state == 2;
    }
    EXPECT_TRUE(went_back);
    EXPECT_TRUE(Table[0][0]->piece_id == a);
    EXPECT_TRUE(Table[1][0]->piece_id == b);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(b->x, 64);
    EXPECT_EQ(Swap_Matched, 0);
    EXPECT_EQ(Level_MovesMade, 0);
    EXPECT_EQ(Match_MovesLeft, 10);
    // the pair let go of each other: no cycle keeps the two pieces alive after the board drops them
    EXPECT_FALSE(a->swap_pair);
    EXPECT_FALSE(b->swap_pair);
}

TEST_F(Move, SwapSpeedGrowsFrom200)
{
    Board_FromText("12", "nn");
    const PieceRef a = Table[0][0]->piece_id, b = Table[1][0]->piece_id;
    ASSERT_TRUE(StartSwap(0, 0, 1, 0));
    Pieces_UpdateMovement();
    // 200 + 3000 * 0.016 = 248. The step is 248 * 0.016 = 3.968 pixels, so 60.032 remain; the
    // pixel positions are truncated, to 3 for the leading piece and 60 for its partner.
    EXPECT_FLOAT_EQ(a->speed, 200.0f + 3000.0f * 16 / 1000);
    EXPECT_NEAR(a->swap_dist, 64.0f - a->speed * 0.016f, 0.001f);
    EXPECT_EQ(a->x, (int)(a->speed * 0.016f));
    EXPECT_EQ(b->x, (int)(64.0f - a->speed * 0.016f));
}

TEST_F(Move, SwapWithMatchResolvesAndCountsAMove)
{
    // The swap turns 1211 into 2111: three in a row at columns 1 to 3, with the 2 left at column
    // 0.
    Board_FromText("1211\n3456", "nnnn\n....");
    Match_MovesLeft = 10;
    Relaxed_Mode = 8;
    const PieceRef mover = Table[0][0]->piece_id;
    ASSERT_TRUE(StartSwap(0, 0, 1, 0));
    FinishSwaps();
    EXPECT_FALSE(mover->swap_pair);
    EXPECT_EQ(Swap_Matched, 1);
    EXPECT_EQ(Level_MovesMade, 1);
    EXPECT_EQ(Match_MovesLeft, 9);
    EXPECT_FALSE(Table[1][0]->piece_id);
    EXPECT_FALSE(Table[3][0]->piece_id);
    EXPECT_EQ(Table[0][0]->piece_id->color, 2);
    EXPECT_EQ(Match_Score, 30);
}

TEST_F(Move, MatchOnBothSidesCountsTwoButTakesOneMove)
{
    // After the swap column 0 is 222 and column 1 is 111, so both pieces complete a group.
    // Level_MovesMade counts the two groups, while the player pays for one swap.
    Board_FromText("12\n21\n21", "nn\n..\n..");
    Match_MovesLeft = 10;
    Relaxed_Mode = 8;
    ASSERT_TRUE(StartSwap(0, 0, 1, 0));
    FinishSwaps();
    EXPECT_EQ(Level_MovesMade, 2);
    EXPECT_EQ(Match_MovesLeft, 9);
    EXPECT_EQ(Board_ToText(), "..\n..\n..\n");
}

// Specials a matching swap leaves in the moved piece's cell, by level, group size and colour.
struct SpecialCase {
    // The size includes the moved gem. Only colour 11 has its own character in the row; any other
    // value would be written as gem 1.
    int level, size, colour;
    int expect;                             // 0 none, 15 rainbow, 16 snowball, -1 a random special
};

class SwapSpecials : public Move, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SwapSpecials, ByLevel)
{
    const SpecialCase& c = GetParam();
    LevelCrt = c.level;
    // the leading gem moves right into a row of size - 1 gems of its colour
    const char ch = c.colour == 11 ? 'b' : '1';
    // Size 4 gives 12111, which the swap turns into 21111: the group covers columns 1 to 4, and
    // the special belongs in column 1.
    std::string row = std::string(1, ch) + "2" + std::string((size_t)(c.size - 1), ch);
    Board_FromText(row.c_str(), std::string(row.size(), 'n').c_str());
    ASSERT_TRUE(StartSwap(0, 0, 1, 0));
    FinishSwaps();
    const PieceRef made = Table[1][0]->piece_id;
    if (c.expect == 0) {
        EXPECT_FALSE(made);
        EXPECT_EQ(Swap_SpecialAtDest, 0);
        return;
    }
    ASSERT_TRUE(made);
    EXPECT_EQ(Swap_SpecialAtDest, 1);
    EXPECT_EQ(made->triggered, 0);
    if (c.expect == -1) {
        const int k = made->color;
        // PIECE_TIMED_MANA is not accepted here, as it comes up only when spells are owned.
        EXPECT_TRUE(k == PIECE_RAINBOW || k == PIECE_SNOWBALL || k == PIECE_TIMED_COIN1) << k;
    } else {
        EXPECT_EQ(made->color, c.expect);
    }
    for (int x = 2; x <= c.size; ++x) EXPECT_FALSE(Table[x][0]->piece_id) << x;
}

// Up to level 2 no group leaves a special. From level 3 four or more gems leave a rainbow, and
// three of colour 11 a random special. From level 5 a group of five leaves a snowball, which also
// takes precedence over the random special of colour 11.
INSTANTIATE_TEST_SUITE_P(Table, SwapSpecials, ::testing::Values(
    SpecialCase{1, 5, 1, 0}, SpecialCase{2, 3, 11, 0}, SpecialCase{2, 4, 1, 0}, SpecialCase{2, 5, 1, 0},
    SpecialCase{3, 3, 1, 0}, SpecialCase{3, 3, 11, -1}, SpecialCase{3, 4, 1, 15}, SpecialCase{3, 5, 1, 15},
    SpecialCase{4, 4, 1, 15}, SpecialCase{4, 6, 1, 15}, SpecialCase{4, 4, 11, -1},
    SpecialCase{5, 3, 1, 0}, SpecialCase{5, 3, 11, -1}, SpecialCase{5, 4, 1, 15}, SpecialCase{5, 4, 11, -1},
    SpecialCase{5, 5, 1, 16}, SpecialCase{5, 5, 11, 16}, SpecialCase{7, 6, 1, 16}));

TEST_F(Move, SpecialStartsInvisibleAndBreaksTheTile)
{
    LevelCrt = 3;
    Board_FromText("12111", "nsnnn");
    ASSERT_TRUE(StartSwap(0, 0, 1, 0));
    FinishSwaps();
    const PieceRef made = Table[1][0]->piece_id;
    ASSERT_TRUE(made);
    EXPECT_EQ(made->color, PIECE_RAINBOW);
    EXPECT_FLOAT_EQ(made->Fade, 0.001f);
    EXPECT_FLOAT_EQ(made->Fade_speed, 0.4f);
    // The match breaks the snow of the cell even though the new special stands in it.
    EXPECT_EQ(Table[1][0]->background, 0);
}

TEST_F(Move, RandomSpecialOfColour11FollowsItsOdds)
{
    std::map<int, int> seen[2];
    Board_FromText("b", "n");
    for (int owned = 0; owned < 2; ++owned) {
        // Both rounds see the same rolls, so a difference in the counts comes from Spells_AnyOwned
        // alone.
        PlatRand_Seed(99);
        Spells_AnyOwned = owned;
        for (int i = 0; i < 2000; ++i) {
            Table[0][0]->piece_id = Gem_Create(0, 0, 11);
            Special_CreateAtMatch(0, 0);
            ++seen[owned][Table[0][0]->piece_id->color];
            // The piece is taken off the piece list here; the cell's own reference goes when the
            // next round assigns a new gem.
            Piece_Destroy(Table[0][0]->piece_id);
        }
    }
    // 1..300 rainbow, 301..600 mana bottle (rainbow without spells), 601..900 timed coin, 901.. snowball
    EXPECT_NEAR(seen[0][PIECE_RAINBOW], 1200, 120);
    EXPECT_NEAR(seen[0][PIECE_TIMED_COIN1], 600, 90);
    EXPECT_NEAR(seen[0][PIECE_SNOWBALL], 200, 60);
    EXPECT_EQ(seen[0][PIECE_TIMED_MANA], 0);
    EXPECT_NEAR(seen[1][PIECE_RAINBOW], 600, 90);
    EXPECT_NEAR(seen[1][PIECE_TIMED_MANA], 600, 90);
}

TEST_F(Move, SnowballDirectionFromTheLines)
{
    LevelCrt = 5;
    Board_FromText("121111", "nnnnnn");       // five in a row on the leading side: across
    ASSERT_TRUE(StartSwap(0, 0, 1, 0));
    FinishSwaps();
    ASSERT_TRUE(Table[1][0]->piece_id);
    EXPECT_EQ(Table[1][0]->piece_id->launched_vertical, 0);

    Board_FromText("1\n2\n1\n1\n1\n1", "n\n.\n.\n.\n.\n.");
    ASSERT_TRUE(StartSwap(0, 0, 0, 1));
    FinishSwaps();
    ASSERT_TRUE(Table[0][1]->piece_id);
    EXPECT_EQ(Table[0][1]->piece_id->launched_vertical, 1);

    // the partner's side: the 2 at (1, 0) leads to the left, the partner 1 lands in an L of five
    Board_FromText("1211\n3134\n4156", "nnnn\n....\n....");
    // The row at columns 1 to 3 and the column at rows 0 to 2 share (1, 0): 3 + 3 - 1 = 5 gems.
    // With lines both ways launched_vertical is 2, and the special stands in the cell the leading
    // piece left.
    ASSERT_TRUE(StartSwap(1, 0, 0, 0));
    FinishSwaps();
    ASSERT_TRUE(Table[1][0]->piece_id);
    EXPECT_EQ(Table[1][0]->piece_id->color, PIECE_SNOWBALL);
    EXPECT_EQ(Table[1][0]->piece_id->launched_vertical, 2);
    EXPECT_EQ(Swap_SpecialAtSrc, 1);
    EXPECT_EQ(Swap_SpecialAtDest, 0);
}

TEST_F(Move, BezierEndsAndMiddle)
{
    const Point p0{0, 0}, p1{100, 0}, p2{100, 100}, p3{0, 100};
    // The result goes to the global Bezier_Point0, so it must be read before the next call.
    Bezier_Point(p0, p1, p2, p3, 0.0f);
    EXPECT_EQ(Bezier_Point0.x, 0);
    EXPECT_EQ(Bezier_Point0.y, 0);
    Bezier_Point(p0, p1, p2, p3, 1.0f);
    EXPECT_EQ(Bezier_Point0.x, 0);
    EXPECT_EQ(Bezier_Point0.y, 100);
    Bezier_Point(p0, p1, p2, p3, 0.5f);
    EXPECT_EQ(Bezier_Point0.x, 75);             // (0 + 300 + 300 + 0) / 8
    EXPECT_EQ(Bezier_Point0.y, 50);
    EXPECT_FLOAT_EQ(Bezier_Step, 0.001f);
}

// A seeded headless run: an empty board with spawn cells on top fills up, comes to rest and keeps
// no match on it.
void ExpectFullAndAtRest()
{
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            const Table_cell* c = Table[x][y];
            // Void and proxy cells are not expected to hold a piece.
            if (c->void_ || c->proxy) continue;
            ASSERT_TRUE(c->piece_id) << x << "," << y << "\n" << Board_ToText();
            EXPECT_EQ(c->piece_id->falling, 0) << x << "," << y;
            EXPECT_FALSE(c->busy) << x << "," << y;
            // The search leaves the size of the group in Match_Count. Starting it from each cell
            // in turn finds a leftover group wherever it lies.
            Match_FindFrom(x, y, 0, 0);
            EXPECT_LT(Match_Count, Match_MinLength) << x << "," << y << "\n" << Board_ToText();
        }
}

TEST_F(Move, SeededRefillEndsFullAtRestWithoutMatches)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        PlatRand_Seed(seed);
        Board_FromText("......\n......\n......\n......\n......\n......\n......", nullptr, 5);
        Avg_FPS = 60;
        // At 16 ms a frame this is 24 seconds of play, room for the fill and the cascades that
        // follow it.
        for (int i = 0; i < 1500; ++i) Tick();
        ExpectFullAndAtRest();
        EXPECT_FALSE(TimeBonus_Record.empty()) << "the random fill made cascades";
    }
}

TEST_F(Move, SeededRefillAroundBoxesAndVoidsUsesSlides)
{
    PlatRand_Seed(11);
    // The boxes stand at (1, 1) and (4, 1), the voids at (2, 3) and (3, 3). Nothing can fall
    // straight into the cells below them, so they fill only if slides work.
    Board_FromText("......\n......\n......\n..##..\n......",
                   "......\n.b..b.\n......\n......\n......", 4);
    Avg_FPS = 30;
    for (int i = 0; i < 2500; ++i) Tick();
    ExpectFullAndAtRest();
    EXPECT_TRUE(Table[1][2]->piece_id && Table[4][2]->piece_id) << "cells under boxes filled by slides";
    EXPECT_TRUE(Table[2][4]->piece_id && Table[3][4]->piece_id) << "cells under voids filled by slides";
}

} // namespace
