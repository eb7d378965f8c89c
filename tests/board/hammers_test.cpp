// Hammers, the combo multiplier and the gem purse: the meter and its caps, which hammer the meter
// gives, the three strikes and their refusals, the third hammer's queue, the combo's three
// seconds and the purse's capacity.
#include "tests/board/board_fixture.h"

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/spells.h"

namespace {

// With a fixed frame, times turn into frame counts: three seconds are 187.5 frames.
constexpr float FRAME_MS = 16.0f;

// A board in the match-3 mode with the pointer over its middle; hammer `index` in hand.
void Hammer_TestStart(const char* pieces, const char* marks, int index)
{
    Board_FromText(pieces, marks);
    screen_dx = 1680;
    screen_dy = 1050;
    // The zone is computed from the screen size, so the size must be set before it, and the
    // pointer position below relies on the result.
    GameZone_Compute();
    Frame_ms = FRAME_MS;
    // The same frame length in seconds; the two must agree, since code may read either.
    Frame_dt_s = FRAME_MS / 1000.0f;
    Relaxed_Mode = RELAXED_TIMED;
    Game_Mode = GAME_MODE_INGAME;
    HAMMER_STATE = 0;
    Hammers_Reset();
    // The hammer is put in hand after Hammers_Reset, which would otherwise undo it. A status of 2
    // means in hand, and 200 points reach the highest threshold, so whichever hammer the test
    // names is paid for.
    Hammer_Selected = index;
    Hammer_Status = 2;
    Hammer_Points = 200;
    Mouse_X = Mouse_Y = 100;                    // inside the game zone
}

using Hammers_ = BoardTest;

} // namespace

// The cap is looked at before the points are added, not after. With one hammer, 68 is below 70, so
// 8 more make 76; the next call finds 76 and sets 70 without adding. HAMMER_STATE counts down: 0
// is three hammers, 2 is one and 3 is none.
TEST_F(Hammers_, TheMeterIsCappedByTheHammersOwnedOneAdditionLate)
{
    struct Case { int state, start, add, after, after_next; };
    const Case cases[] = {
        {2, 68, 8, 76, 70},      // one hammer: the next addition brings it back to 70
        {1, 118, 4, 122, 120},
        {0, 400, 16, 416, 432},  // all three: no cap
        {3, 10, 8, 10, 10},      // none: the meter does not move
    };
    for (const Case& c : cases) {
        HAMMER_STATE = c.state;
        Hammer_Points = c.start;
        Hammers_AddPoints(c.add, 0);
        EXPECT_EQ(Hammer_Points, c.after) << "state " << c.state;
        Hammers_AddPoints(c.add, 0);
        EXPECT_EQ(Hammer_Points, c.after_next) << "state " << c.state;
    }
}

// An effect belongs to a threshold that lies between the old and the new value, so one addition
// can play several: 60 + 150 = 210 passes three.
TEST_F(Hammers_, CrossingAThresholdPlaysItsEffectsUnlessSilent)
{
    HAMMER_STATE = 0;
    Hammer_Points = 60;
    int before = Hammer_ThresholdEffects;
    Hammers_AddPoints(150, 0);                   // past 70, 120 and 200 at once
    EXPECT_EQ(Hammer_ThresholdEffects - before, 3);
    // Back to 60, so that the silent addition passes the same three thresholds and the flag alone
    // makes the difference.
    Hammer_Points = 60;
    before = Hammer_ThresholdEffects;
    Hammers_AddPoints(150, 1);
    EXPECT_EQ(Hammer_ThresholdEffects, before);
    Hammers_AddPoints(5, 0);                     // already past: nothing crossed
    EXPECT_EQ(Hammer_ThresholdEffects, before);
}

// The thresholds are inclusive: 70 points already offer the first hammer, 120 the second and 200
// the third. HAMMER_STATE limits the choice, so 250 points give index 1 in state 1 and index 0 in
// state 2. Below the first threshold the status is 0.
TEST_F(Hammers_, TheMeterChoosesTheBestHammerTheStateAllows)
{
    struct Case { int state, points, status, selected; };
    const Case cases[] = {
        {0, 69, 0, 0}, {0, 70, 1, 0}, {0, 120, 1, 1}, {0, 250, 1, 2},
        {1, 250, 1, 1}, {2, 250, 1, 0}, {2, 50, 0, 0},
    };
    for (const Case& c : cases) {
        HAMMER_STATE = c.state;
        Hammer_Points = c.points;
        Hammer_Status = 0;
        Hammers_UpdateSelection();
        EXPECT_EQ(Hammer_Status, c.status) << c.state << "/" << c.points;
        EXPECT_EQ(Hammer_Selected, c.selected) << c.state << "/" << c.points;
        // Full means the threshold of the best hammer owned, not a fixed number: 120 points leave
        // the meter unfilled in state 0, though a hammer is already offered.
        EXPECT_EQ(Hammers_MeterNotFull(), c.points < (c.state == 2 ? 70 : c.state == 1 ? 120 : 200) ? 1 : 0);
    }
    HAMMER_STATE = 0;
    Hammer_Points = 250;
    Hammer_Status = 2;
    Hammers_UpdateSelection();
    EXPECT_EQ(Hammer_Status, 2) << "a hammer in hand stays there";
}

// A strike that lands has several effects together: the gem and one tile layer go, the meter drops
// from 200 to 0, the hammer leaves the hand and a move is spent.
TEST_F(Hammers_, TheFirstHammerBreaksOnePieceAndItsTile)
{
    Hammer_TestStart("123\n231\n312", "   \n s \n   ", 0);
    // Set after the start helper, which chooses the timed style, where no move would be counted.
    Relaxed_Mode = RELAXED_MOVES;
    Match_MovesLeft = 10;
    EXPECT_EQ(Hammer1_Use(1, 1), 1);
    EXPECT_EQ(Table[1][1]->piece_id, nullptr);
    EXPECT_EQ(Table[1][1]->background, 0);
    EXPECT_EQ(Hammer_Points, 0);
    EXPECT_EQ(Hammer_Status, 1);
    EXPECT_EQ(Match_MovesLeft, 9) << "a strike spends a move in the moves style";
    EXPECT_EQ(Table[0][0]->piece_id->color, 1) << "nothing else is struck";
}

// A refusal must cost nothing, so the player can aim again: the piece, the points and the hammer
// in hand stay, while the refusal is counted and sound event 7 plays once.
TEST_F(Hammers_, TheFirstHammerRefusesFrostAndItemsAndStaysInHand)
{
    struct Case { const char* pieces; const char* marks; const char* what; };
    for (const Case& c : {Case{"123", " f ", "frozen"}, Case{"1I3", nullptr, "an item"}}) {
        Hammer_TestStart(c.pieces, c.marks, 0);
        // 100 differs both from the 0 a strike leaves and from the 200 of the start, so a meter
        // that was emptied or refilled would show.
        Hammer_Points = 100;
        const int refusals = Hammer_Refusals, sevens = Snd_EventPlays[7];
        EXPECT_EQ(Hammer1_Use(1, 0), 0) << c.what;
        EXPECT_NE(Table[1][0]->piece_id, nullptr) << c.what;
        EXPECT_EQ(Hammer_Status, 2) << c.what << ": still in hand";
        EXPECT_EQ(Hammer_Points, 100) << c.what;
        EXPECT_EQ(Hammer_Refusals - refusals, 1) << c.what;
        EXPECT_EQ(Snd_EventPlays[7] - sevens, 1) << c.what;
    }
}

// The cross is the struck cell and its four direct neighbours, here (2,1) with (1,1), (3,1), (2,0)
// and (2,2). Frost takes the blow for its piece, so the frozen neighbour loses the frost and
// stays.
TEST_F(Hammers_, TheSecondHammerStrikesACrossWhateverTheNeighboursAre)
{
    Hammer_TestStart("12345\n23451\n34512", "     \n  i b\n     ", 1);
    Table[2][0]->piece_id->frozen = 1;           // the neighbour above: thawed, not broken
    EXPECT_EQ(Hammer2_Use(2, 1), 1);
    EXPECT_EQ(Table[2][1]->piece_id, nullptr);
    EXPECT_EQ(Table[2][1]->background, 0) << "up to three layers break";
    EXPECT_EQ(Table[1][1]->piece_id, nullptr);
    EXPECT_EQ(Table[3][1]->piece_id, nullptr);
    EXPECT_EQ(Table[2][2]->piece_id, nullptr);
    // The test stops here if the piece is gone, because the next line reads through it.
    ASSERT_NE(Table[2][0]->piece_id, nullptr);
    EXPECT_EQ(Table[2][0]->piece_id->frozen, 0);
    EXPECT_EQ(Table[4][1]->proxy, 1) << "two cells away: untouched";
    EXPECT_NE(Table[0][1]->piece_id, nullptr);
}

// What stands in an arm of the cross does not decide whether the strike counts: it returns 1 and
// breaks the rest, while the item is passed over.
TEST_F(Hammers_, TheSecondHammerLeavesAnItemBesideItsCrossWhole)
{
    Hammer_TestStart("123\n2I1\n312", "   \n s \n   ", 1);
    // The reference is kept to compare identity afterwards, so another piece in the same cell
    // would not pass for the item.
    const PieceRef item = Table[1][1]->piece_id;
    ASSERT_TRUE(item && item->color == PIECE_BDP);
    EXPECT_EQ(Hammer2_Use(1, 0), 1);
    EXPECT_EQ(Table[1][1]->piece_id, item) << "the item below the struck cell is still on the board";
    EXPECT_EQ(item->state2, ITEM_ON_BOARD);
    EXPECT_EQ(Table[1][1]->background, 1) << "and the tile under it waits for it to leave";
    EXPECT_EQ(Table[0][0]->piece_id, nullptr) << "the rest of the cross is struck";
}

// Unlike the first hammer, which stays in hand after a refusal, this one drops from status 2 to 1,
// so it has to be picked up again.
TEST_F(Hammers_, ARefusedCrossGoesBack)
{
    Hammer_TestStart("123\n231", "   \n   ", 1);
    Table[1][0]->busy_delay = 50;                // the cell still waits after a match
    EXPECT_EQ(Hammer2_Use(1, 0), 0);
    EXPECT_EQ(Hammer_Status, 1);
}

TEST_F(Hammers_, TheThirdHammerQueuesItsKindAndBreaksOneEvery25Ms)
{
    // twelve gems of kind 4 in the room, one struck
    Hammer_TestStart("4141414\n1414141\n4141414\n4313131", nullptr, 2);
    // The board is full at this point, so the pieces can be read without a null check; the count
    // after the strike needs one.
    int fours = 0;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) fours += Table[x][y]->piece_id->color == 4;
    ASSERT_EQ(fours, 12);
    // Both neighbours of the corner are of kind 1, so the cross takes a single 4 and 12 - 1 = 11
    // are left for the queue.
    EXPECT_EQ(Hammer3_Use(0, 0), 1);
    EXPECT_EQ(Hammer3_QueueCount, 11) << "the struck gem went with the cross; the other eleven wait";
    int steps = 0;
    // The limit of 100 steps ends the loop if the queue should stop shrinking, so the test fails
    // instead of hanging.
    while (Hammer3_QueueCount > 0 && steps < 100) {
        Hammer3_Step();
        ++steps;
    }
    // 16 ms frames, one piece every 25 ms
    EXPECT_NEAR(steps, 11 * 25 / 16, 2);
    int left = 0;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) left += Table[x][y]->piece_id && Table[x][y]->piece_id->color == 4;
    EXPECT_EQ(left, 0);
    EXPECT_NE(Table[6][3]->piece_id, nullptr) << "other kinds stay";
}

// 187 frames are 2992 ms and the multiplier still holds; two more make 3024 ms and it falls
// straight back to 1, with no steps between.
TEST_F(Hammers_, TheComboHoldsThreeSecondsAfterTheLastScoredMatch)
{
    Frame_ms = FRAME_MS;
    ScoreMult_Reset();
    EXPECT_EQ(Score_ApplyMult(30), 30);
    // Set by hand, which leaves the start of the three seconds to the scored match on the next
    // line.
    Score_Multiplier = 4;                        // as a 4-match leaves it
    EXPECT_EQ(Score_ApplyMult(30), 120);
    for (int i = 0; i < 3000 / 16; ++i) Combo_Update();
    EXPECT_EQ(Score_Multiplier, 4);
    for (int i = 0; i < 2; ++i) Combo_Update();
    EXPECT_EQ(Score_Multiplier, 1);
}

// The capacities are a writable table, not constants, so a reset has to put them back as well as
// clear the counts. The index of a capacity is not a gem kind: entry 3 is a larger purse,
// unrelated to the 40 gems of kind 3.
TEST_F(Hammers_, APurseResetEmptiesItsCountsAndRestoresTheCapacities)
{
    GemPurse_Counts[3] = 40;
    GemPurse_Gathered[3] = 40;
    GemPurse_Capacity[0] = 1;
    GemPurse_Reset();
    EXPECT_EQ(GemPurse_Counts[3], 0);
    EXPECT_EQ(GemPurse_Gathered[3], 0);
    EXPECT_EQ(GemPurse_Capacity[0], 3000);
    EXPECT_EQ(GemPurse_Capacity[3], 7000);
}
