// The match counters and the match points of the hammers, the combo and the purse, as the match
// rules call them.
#include "tests/board/board_fixture.h"

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "flow/flow.h"
#include "spells/spells.h"
#include "fx/fx.h"

namespace {

// The counters are globals that the rules read and write directly, so the fixture gives them known
// values before each test. A HAMMER_STATE of 0 means that the three hammers are owned, without
// which the meter would be capped or stand still.
class Counters : public BoardTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that the values set below are the ones a test starts with.
        BoardTest::SetUp();
        Relaxed_Mode = RELAXED_MOVES;
        NewLife_Score = 25000;
        Match_Score = Match_money = 0;
        Match_Lives = 3;
        HAMMER_STATE = 0;
        Hammer_Points = 0;
        Hammer_PointsFactor = 1.0f;
        ScoreMult_Reset();
        Spellsticked = 0;
    }
};

} // namespace

// Reaching a step counts as passing it: 24990 + 10 = 25000 gives a life, 24999 does not. 0 + 60000
// passes both 25000 and 50000 and still gives one. The relaxed style gives none.
TEST_F(Counters, AScoreStepGivesOneLifeHoweverManyStepsOneAdditionPasses)
{
    struct Case { int style, start, add, lives_gained; };
    const Case cases[] = {
        {RELAXED_MOVES, 0, 60000, 1}, {RELAXED_MOVES, 24990, 10, 1}, {RELAXED_MOVES, 24990, 9, 0},
        {RELAXED_TIMED, 0, 60000, 1}, {RELAXED_RELAXED, 0, 60000, 0},
    };
    for (const Case& c : cases) {
        Relaxed_Mode = c.style;
        Match_Score = c.start;
        Match_Lives = 3;
        Score_Add(c.add);
        EXPECT_EQ(Match_Lives - 3, c.lives_gained) << c.style << ": " << c.start << " + " << c.add;
        EXPECT_EQ(Match_Score, c.start + c.add);
    }
    NewLife_Score = 0;                           // no step: no life, and no division by zero
    Score_Add(100000);
    EXPECT_EQ(Match_Lives, 3);
}

// The coins follow the amount asked for, not what the purse could pay: 50 - 100 stops at 0 but
// tosses five, as 500 - 100 does. A gain tosses none, and neither does spending with fly at 0.
TEST_F(Counters, MoneyNeverGoesBelowZeroAndSpendingTossesCoins)
{
    struct Case { int start, amount, fly, money, coins; };
    const Case cases[] = {{500, -100, 1, 400, 5}, {500, -10, 1, 490, 1}, {50, -100, 1, 0, 5},
                          {50, -100, 0, 0, 0},   {0, 7, 1, 7, 0}};
    for (const Case& c : cases) {
        Match_money = c.start;
        // Money_CoinsTossed is a running total, so the cases compare differences.
        const int tossed = Money_CoinsTossed;
        Money_Add(c.amount, c.fly);
        EXPECT_EQ(Match_money, c.money) << c.start << " + " << c.amount;
        EXPECT_EQ(Money_CoinsTossed - tossed, c.coins) << c.start << " + " << c.amount;
    }
}

// A single move may take the counter from 0 to -1, where it stays. A larger loss is a penalty and
// leaves at least one move: 2 - 3 gives 1, while 5 - 3 gives the plain 2.
TEST_F(Counters, MovesStopAtMinusOneAndAPenaltyNeverEndsTheLevel)
{
    struct Case { int start, delta, left; };
    for (const Case& c : {Case{0, -1, -1}, Case{-1, -1, -1}, Case{2, -3, 1}, Case{5, -3, 2}, Case{0, 12, 12}}) {
        Match_MovesLeft = c.start;
        Moves_Add(c.delta);
        EXPECT_EQ(Match_MovesLeft, c.left) << c.start << " + " << c.delta;
        EXPECT_EQ(Match_MovesLeftPrev, c.start);
    }
}

// Meter points of a match by its size, a cascade's share and the moves style's quarter more.
TEST_F(Counters, MatchesFillTheMeterBySizeAndSetTheCombo)
{
    // A cascade earns less than the player's own match, and how much less depends on the meter: a
    // match of four is worth 4 by the player, 3 in a cascade at 10 points and 2 at 130. The moves
    // style adds a quarter, 8 + 2 = 10 for five gems. The multiplier ignores both.
    struct Case { int size, by_player, style, meter, points, mult; };
    const Case cases[] = {
        {3, 1, RELAXED_TIMED, 0, 1, 1},  {4, 1, RELAXED_TIMED, 0, 4, 4},   {5, 1, RELAXED_TIMED, 0, 8, 8},
        {7, 1, RELAXED_TIMED, 0, 16, 16}, {4, 0, RELAXED_TIMED, 130, 2, 4}, {4, 0, RELAXED_TIMED, 10, 3, 4},
        {5, 1, RELAXED_MOVES, 0, 10, 8},
    };
    for (const Case& c : cases) {
        Relaxed_Mode = c.style;
        Hammer_Points = c.meter;
        // Back to 1, as a match of three leaves the multiplier alone and would otherwise show the
        // value of an earlier case.
        Score_Multiplier = 1;
        Match_Count = c.size;
        Hammers_OnMatch(c.by_player);
        EXPECT_EQ(Hammer_Points - c.meter, c.points) << c.size << (c.by_player ? " by the player" : " cascade");
        EXPECT_EQ(Score_Multiplier, c.mult) << c.size;
    }
    HAMMER_STATE = 3;
    Hammer_Points = 0;
    Match_Count = 6;
    Hammers_OnMatch(1);
    EXPECT_EQ(Hammer_Points, 0) << "no hammer owned: no meter";
}

// The order of the two calls is the rule: the score is added before Hammers_OnMatch raises the
// multiplier. Swapped, the match of four would multiply itself and score 160.
TEST_F(Counters, AFourMatchMultipliesTheNextMatchWithinThreeSeconds)
{
    Frame_ms = 16.0f;
    Score_AddMatch(40);                          // the 4-match itself scores plain ...
    Match_Count = 4;
    Hammers_OnMatch(1);                          // ... and sets x4 for what follows
    EXPECT_EQ(Match_Score, 40);
    Score_AddMatch(30);
    EXPECT_EQ(Match_Score, 40 + 120);
    // 3000 / 16 is 187 in whole numbers, and two more frames make 189 x 16 = 3024 ms, just past
    // the limit.
    for (int i = 0; i < 3000 / 16 + 2; ++i) Combo_Update();
    Score_AddMatch(30);
    EXPECT_EQ(Match_Score, 40 + 120 + 30) << "three seconds without a scored match end the combo";
}

// The capacity of 3000 is held against the sum over the kinds, so kind 3 is refused because kind 2
// has filled the purse.
TEST_F(Counters, AFullPurseRefusesGemsUnlessSilentAndEmptyKindsCannotPay)
{
    GemPurse_Reset();
    Match_ColorResSum = 0;
    Treasure_Chest_Size = 0;
    EXPECT_EQ(GemPurse_Add(2, 2990, 0), 1);
    EXPECT_EQ(GemPurse_Add(2, 10, 0), 1);        // this one fills it
    EXPECT_EQ(Match_ColorResSum, 3000);
    EXPECT_EQ(GemPurse_Add(3, 10, 0), 0) << "full";
    EXPECT_EQ(GemPurse_Gathered[3], 10) << "gathered counts even what the purse refuses";
    EXPECT_EQ(GemPurse_Add(3, 10, 1), 1) << "a silent addition knows no capacity";
    EXPECT_EQ(GemPurse_Add(5, -1, 0), 0) << "nothing of kind 5 to pay with";
    // Paying is not held up by a full purse: kind 2 goes from 3000 to 2500.
    EXPECT_EQ(GemPurse_Add(2, -500, 0), 1);
    EXPECT_EQ(GemPurse_Counts[2], 2500);
    // The additions are silent, so a refusal cannot come from the capacity.
    for (int kind : {-1, 14, 99}) EXPECT_EQ(GemPurse_Add(kind, 1, 1), 0) << "no entry for kind " << kind;
    Relaxed_Mode = RELAXED_MATCH3_ONLY;
    EXPECT_EQ(GemPurse_Add(1, 1, 1), 0) << "the clock-running variant keeps no purse";
}

