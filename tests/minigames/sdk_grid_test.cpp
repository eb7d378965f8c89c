// tests/minigames/sdk_grid_test.cpp — the sudoku grid: generator and clues over many seeds, the
// acceptability test, forced entries and their flashes, clearing an entry, the solved test and
// the solver on a solvable and an unsolvable grid.
#include "tests/minigames/sdk_fixture.h"

#include <map>

// Each seed's grid is checked once, then dealt again at each level of the reveal table, so the
// clue counts of all levels come from the same solution.
TEST_F(SdkGridTest, GeneratorGivesCompleteValidGridsWithTheTableOfCluesFor200Seeds)
{
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        PlatRand_Seed(seed);
        Sdk_Generate();
        // Sdk_K is the generator's cursor over cells 0 to 80, so 81 means it ran past the last
        // cell with the whole grid filled. The unsolvable case further down ends at -1 instead.
        ASSERT_EQ(Sdk_K, 81) << "seed " << seed;
        ASSERT_TRUE(GridValid()) << "seed " << seed;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                ASSERT_EQ(C(x, y)->flags, SDK_FL_VALUE) << "seed " << seed << ": nothing settled yet";
                ASSERT_EQ(C(x, y)->val, C(x, y)->val_solution);
            }
        for (int d = 0; d < SDK_REVEAL_LEVELS; ++d) {
            // Takes the previous level's settled and given flags off; left on, those clues would
            // be counted again for this difficulty.
            for (int x = 0; x < 9; ++x)
                for (int y = 0; y < 9; ++y) C(x, y)->flags = SDK_FL_VALUE;
            Sdk_Difficulty = d;
            Sdk_RevealCells();
            for (int b = 0; b < 9; ++b) {
                int clues = 0;
                for (int p = 0; p < 9; ++p) {
                    // b picks the box and p the cell inside it. With b = 5 and p = 7, x is 2 * 3 +
                    // 1 = 7 and y is 1 * 3 + 2 = 5.
                    const int f = C((b % 3) * 3 + p % 3, (b / 3) * 3 + p / 3)->flags;
                    // Both bits must be set for a clue, hence the comparison with the mask and not
                    // a plain test for non-zero.
                    clues += (f & (SDK_FL_SETTLED | SDK_FL_GIVEN)) == (SDK_FL_SETTLED | SDK_FL_GIVEN);
                }
                ASSERT_EQ(clues, Sdk_RevealTable[d]) << "seed " << seed << " difficulty " << d << " box " << b;
            }
        }
    }
    EXPECT_EQ(Sdk_RevealTable[0], 6);
    EXPECT_EQ(Sdk_RevealTable[6], 0);
}

TEST_F(SdkGridTest, TheSameSeedDealsTheSamePuzzle)
{
    Deal(42);
    std::map<std::pair<int, int>, std::pair<int, int>> first;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) first[{x, y}] = {C(x, y)->val, C(x, y)->flags};
    // The second deal starts on the grid the first one left behind, so this also fails if
    // leftovers of an earlier puzzle leak into the new one.
    Deal(42);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            EXPECT_EQ((first[{x, y}]), std::make_pair(C(x, y)->val, C(x, y)->flags)) << x << "," << y;
}

// Cell (4, 4) is tested; peers hold 7 in the row, the column or the box, each with its own flags.
TEST_F(SdkGridTest, AcceptabilityCountsOnlyThePeersTheModeAsksFor)
{
    struct Case {
        const char* what;
        int px, py, peer_flags;
        int settled_only, given_only, ignore;
        // The expected result: 1 accepts the value, -1 is a clash in the row, -2 in the column and
        // -3 in the box.
        int want;
    } cases[] = {
        {"row peer with a value", 0, 4, SDK_FL_VALUE, 0, 0, 0, -1},
        {"column peer with a value", 4, 8, SDK_FL_VALUE, 0, 0, 0, -2},
        {"box peer with a value", 3, 3, SDK_FL_VALUE, 0, 0, 0, -3},
        {"a peer without a value never counts", 0, 4, 0, 0, 0, 0, 1},
        {"an unsettled peer is not seen by settled-only", 0, 4, SDK_FL_VALUE, 1, 0, 0, 1},
        {"a settled entry is seen by settled-only", 0, 4, SDK_FL_VALUE | SDK_FL_SETTLED, 1, 0, 0, -1},
        {"an entry is not a clue", 0, 4, SDK_FL_VALUE | SDK_FL_SETTLED, 1, 1, 0, 1},
        {"a clue is seen by clues-only", 4, 0, SDK_FL_VALUE | SDK_FL_SETTLED | SDK_FL_GIVEN, 1, 1, 0, -2},
        {"given but not settled is no clue", 4, 0, SDK_FL_VALUE | SDK_FL_GIVEN, 1, 1, 0, 1},
        {"ignore accepts whatever the peers hold", 3, 3, SDK_FL_VALUE | SDK_FL_SETTLED, 0, 0, 1, 1},
        {"a cell outside row, column and box is no peer", 0, 0, SDK_FL_VALUE, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Sdk_ResetAll();
        C(c.px, c.py)->val = 7;
        C(c.px, c.py)->flags = c.peer_flags;
        // No cell lies at -9, so the position compared below must have been written by the refused
        // call.
        Sdk_ConflictX = Sdk_ConflictY = -9;
        EXPECT_EQ(C(4, 4)->CheckAcceptableVal(7, c.settled_only, c.given_only, c.ignore), c.want) << c.what;
        // No cell was given a 6, so it passes in each mode. This call runs between the refusal and
        // the check of Sdk_ConflictX and Sdk_ConflictY, so an accepted value has to leave them
        // alone.
        EXPECT_EQ(C(4, 4)->CheckAcceptableVal(6, c.settled_only, c.given_only, c.ignore), 1) << c.what;
        if (c.want != 1) {
            EXPECT_EQ(std::make_pair(Sdk_ConflictX, Sdk_ConflictY), std::make_pair(c.px, c.py)) << c.what;
        }
    }
    // the cell's own value never conflicts with itself
    Sdk_ResetAll();
    Place(4, 4, 7, true);
    EXPECT_EQ(C(4, 4)->CheckAcceptableVal(7, 1, 1, 0), 1);
}

TEST_F(SdkGridTest, ARefusedEntryFlashesThePeerAndAForcedOneIsPlacedAndFlashesUntilMended)
{
    Place(0, 0, 3, true);
    C(5, 0)->SetVal(8, 0, 0, 1);                    // an open cell holding its solution 8

    // The second argument is the force switch: with 0 the clue 3 in the same row blocks the entry,
    // with 1 below it goes in despite the clash.
    C(5, 0)->UserSetVal(3, 0);
    EXPECT_FALSE(C(5, 0)->flags & SDK_FL_SETTLED) << "refused: nothing placed";
    EXPECT_EQ(C(5, 0)->val, 8);
    EXPECT_EQ(Flashed(), (std::set<std::pair<int, int>>{{0, 0}})) << "the clue in the way flashes";

    Gfx_ClearAll();
    C(5, 0)->UserSetVal(3, 1);
    EXPECT_TRUE(C(5, 0)->flags & SDK_FL_SETTLED) << "forced: placed and settled";
    EXPECT_EQ(C(5, 0)->val, 3);
    Sdk_MarkAllSettled();
    EXPECT_EQ(Sdk_IsSolved(), 0) << "never solved while a conflict lasts";
    // Leaves only the two clashing 3s settled for the flash checks that follow.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) C(x, y)->flags &= ~SDK_FL_SETTLED;
    C(0, 0)->flags |= SDK_FL_SETTLED;
    C(5, 0)->flags |= SDK_FL_SETTLED;

    // each conflicting cell flashes once its first countdown ends, then every 5 to 15 seconds
    C(0, 0)->timer_duplicate = 30;
    // Updates take 16 ms off each timer. The 30 runs out on the second update (30, 14, -2), the
    // 100 on the seventh (4 after six, then -12), which is why five more updates follow the first
    // two.
    C(5, 0)->timer_duplicate = 100;
    C(2, 2)->timer_duplicate = 10;                  // a cell in no conflict never flashes
    SdkCell::UpdateAll();
    EXPECT_TRUE(Flashed().empty());
    SdkCell::UpdateAll();
    EXPECT_EQ(Flashed(), (std::set<std::pair<int, int>>{{0, 0}}));
    EXPECT_GE(C(0, 0)->timer_duplicate, 5000);
    EXPECT_LE(C(0, 0)->timer_duplicate, 15000);
    for (int i = 0; i < 5; ++i) SdkCell::UpdateAll();
    EXPECT_EQ(Flashed(), (std::set<std::pair<int, int>>{{0, 0}, {5, 0}}));

    // mended: the flashing stops at the next countdown
    C(5, 0)->ClearVal();
    // Flashes already in the pool would still be found by Flashed(), so they are dropped first.
    // Timers of 1 then end both countdowns in the next update instead of after up to 15 seconds.
    Gfx_ClearAll();
    C(0, 0)->timer_duplicate = C(5, 0)->timer_duplicate = 1;
    SdkCell::UpdateAll();
    EXPECT_TRUE(Flashed().empty());
}

TEST_F(SdkGridTest, ClearingAnEntryHidesItAndGivesBackTheSolution)
{
    Deal(3);
    SdkCell* open = nullptr;
    // Walks the cells row by row and stops at the first open one; i = 13 is column 4, row 1.
    for (int i = 0; i < 81 && !open; ++i)
        if (!(C(i % 9, i / 9)->flags & SDK_FL_SETTLED)) open = C(i % 9, i / 9);
    ASSERT_NE(open, nullptr);
    const int solution = open->val;
    // Gives a different value that stays within 0 to 8, with 8 wrapping to 0. It is forced because
    // a wrong value can clash with a peer and be refused.
    open->UserSetVal((solution + 1) % 9, 1);
    ASSERT_NE(open->val, solution);
    open->ClearVal();
    EXPECT_FALSE(open->flags & SDK_FL_SETTLED);
    EXPECT_EQ(open->val, solution);
    EXPECT_EQ(open->val_solution, solution);
}

TEST_F(SdkGridTest, CandidatesRunOutAndEachIsDrawnFromTheOnesLeft)
{
    SdkCell* c = C(0, 0);
    std::set<int> drawn;
    for (int i = 0; i < 9; ++i) {
        const int v = c->GetAvailableVal();
        ASSERT_GE(v, 0);
        EXPECT_TRUE(drawn.insert(v).second) << "an excluded value came back";
        // GetAvailableVal does not use up what it returns; the caller has to exclude the value.
        // After nine exclusions nothing is left and -1 comes back.
        c->SetAvailable(v, 0);
    }
    EXPECT_EQ(c->GetAvailableVal(), -1);
    c->Reset();
    EXPECT_NE(c->GetAvailableVal(), -1);
}

TEST_F(SdkGridTest, AnyValidCompletionIsSolvedAndTheLastEntryStartsTheStarRings)
{
    Deal(11);
    // the player's grid: the generated one with the values 0 and 1 exchanged everywhere
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            SdkCell* c = C(x, y);
            c->flags &= ~(SDK_FL_SETTLED | SDK_FL_GIVEN);
            // Exchanging two values everywhere keeps the rows, columns and boxes valid, yet 18
            // cells now differ from val_solution. The solved test must therefore judge by the
            // rules and not by comparing with the generated solution.
            c->val = c->val == 0 ? 1 : c->val == 1 ? 0 : c->val;
        }
    SdkCell* last = C(8, 8);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (C(x, y) != last) C(x, y)->flags |= SDK_FL_SETTLED;
    EXPECT_EQ(Sdk_IsSolved(), 0) << "one cell still open";
    // The cell already holds the right value but is not settled; entering it unforced settles it
    // and completes the grid.
    last->UserSetVal(last->val, 0);
    EXPECT_EQ(Sdk_IsSolved(), 1);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            EXPECT_TRUE(C(x, y)->flags & SDK_FL_WINFX);
            EXPECT_EQ(C(x, y)->alpha, 0.0f);
            EXPECT_GE(C(x, y)->timer_duplicate, 501);
            EXPECT_LE(C(x, y)->timer_duplicate, 3500);
        }
    // each cell bursts into its ring when its timer runs out
    Gfx_ClearAll();
    // Only this one cell is updated, so the 40 or more live effects all belong to its ring.
    last->timer_duplicate = 1;
    last->Update();
    EXPECT_GE(Gfx_CountLive(), 40);
}

TEST_F(SdkGridTest, TheSolverFillsTheOpenCellsWithoutSettlingThem)
{
    Deal(5);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (!(C(x, y)->flags & SDK_FL_SETTLED)) C(x, y)->val = 0;   // forget the solution
    Sdk_Solve();
    EXPECT_EQ(Sdk_K, 81);
    EXPECT_TRUE(GridValid());
    int settled = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            EXPECT_TRUE(C(x, y)->flags & SDK_FL_VALUE);
            settled += (C(x, y)->flags & SDK_FL_SETTLED) != 0;
        }
    // Six clues in each of nine boxes make 54. The solver gives the other 27 cells a value but
    // must not settle them.
    EXPECT_EQ(settled, 54) << "the board shows no change";
}

TEST_F(SdkGridTest, AnUnsolvableGridEndsWithTheCursorBeforeTheFirstCellAndTheOpenCellsCleared)
{
    // row 0 holds 1..8 as clues in columns 1..8, and column 0 holds a clue 0 lower down: the
    // corner can take no value
    for (int x = 1; x < 9; ++x) Place(x, 0, x, true);
    Place(0, 5, 0, true);
    Sdk_Solve();
    EXPECT_EQ(Sdk_K, -1);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (!(C(x, y)->flags & SDK_FL_GIVEN)) {
                // Backing out also has to take the value flag off, or a failed search would leave
                // half-tried values behind for the peers' checks.
                EXPECT_EQ(C(x, y)->flags, 0) << x << "," << y;
            }
}

TEST_F(SdkGridTest, CursorMovesSkipSettledCells)
{
    // The cursor counts along row 0 first, so these are cells 1 and 2. A clue and a player's entry
    // are skipped alike, since both are settled, and the next open cell after 0 is 3.
    Place(1, 0, 0, true);
    Place(2, 0, 1, false);
    Sdk_K = 0;
    Sdk_NextOpenCell();
    EXPECT_EQ(Sdk_K, 3);
    Sdk_PrevOpenCell();
    EXPECT_EQ(Sdk_K, 0);
    Sdk_PrevOpenCell();
    // With no open cell left the cursor stops just outside the grid, at -1 or 81, the same values
    // that tell a failed search from a finished one.
    EXPECT_EQ(Sdk_K, -1);
    Sdk_K = 80;
    Sdk_NextOpenCell();
    EXPECT_EQ(Sdk_K, 81);
}
