// Trades of a life or gold for time or moves: each trade's bonus and clamp, the price, the alarm
// made ready again, the match-3-only recount, and the three boxes' keys.
#include "tests/flow/frontend_fixture.h"

namespace {

// Checks what the player gets and pays when a life or gold is traded for more time or moves. Each
// test starts in a running level 2 that is paused with its alarm triggered, with 20 of 300 seconds
// left, 3 lives and 1000 gold, so that every effect of a trade shows as a change from these
// numbers. The bonus is tested first through Trade_ApplyBonus alone, then through the trades that
// take the price, and last through the boxes whose keys start those trades. Times are whole
// numbers in units of MICROS.
class TradeTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Load();
        Board_TestWindow(1680, 1050);
        Board_TestFrames(16.0f);
        Relaxed_Mode = RELAXED_TIMED;
        Match_Start(2, RELAXED_TIMED, 0);
        Game_SetMode(GAME_MODE_INGAME);
        while (Dlg_AnyOpen()) Dlg_Close();
        // The values are written after the match has started and the mode is entered, so that
        // neither of these replaces them.
        Level_Time = 300 * MICROS;
        Match_Time_Left = 20 * MICROS;
        Match_Time_Bought = 0;
        Trade_TimeBonus = 240 * MICROS;
        Trade_GoldSpent = 0;
        Match_Lives = 3;
        Match_money = 1000;
        Moves_Bought = 0;
        AlarmTriggered = 1;
        Game_paused = 1;
    }
    void TearDown() override
    {
        while (Dlg_AnyOpen()) Dlg_Close();
        // Some tests switch to the moves or match-3 style, and the style is a global that would
        // carry over into other tests.
        Relaxed_Mode = RELAXED_TIMED;
        FrontEndTest::TearDown();
    }
};

// The time bought is what was really added, not the bonus offered: with 100 s left of 300, a bonus
// of 240 adds only 200. The alarm is made ready again even when nothing was added.
TEST_F(TradeTest, TimeBonusNeverRaisesTheTimeAboveTheLevels)
{
    const struct { int64_t left, bonus, expected_left, bought; } cases[] = {
        { 20, 240, 260, 240 },
        { 100, 240, 300, 200 },     // clamped to the level's time
        { 300, 240, 300, 0 },       // the whole time left: nothing
        { 310, 240, 310, 0 },       // more than the level's time (bonuses): never taken away
    };
    for (const auto& c : cases) {
        Match_Time_Left = c.left * MICROS;
        Match_Time_Bought = 0;
        Trade_TimeBonus = c.bonus * MICROS;
        AlarmTriggered = 1;
        Trade_ApplyBonus();
        EXPECT_EQ(Match_Time_Left, c.expected_left * MICROS) << c.left;
        EXPECT_EQ(Match_Time_Bought, c.bought * MICROS) << c.left;
        EXPECT_EQ(AlarmTriggered, 0) << c.left;
    }
}

TEST_F(TradeTest, BoughtTimeStaysWhole)
{
    // A level time this large keeps the clamp out of the way, so the full 240 s is added to the
    // 2100 s already bought. The sum of 2340 million microseconds is above the 2147 million that a
    // signed 32-bit number can hold.
    Level_Time = 100000LL * MICROS;
    Match_Time_Bought = 2100LL * MICROS;    // more trades than 32 bits of microseconds hold
    Match_Time_Left = 0;
    Trade_ApplyBonus();
    EXPECT_EQ(Match_Time_Bought, 2340LL * MICROS);
}

// Small results are raised to 12, as with 100 and 10, while 100 and 20 give 14. The bonus is added
// to both counters: 2 moves left become 16, and 5 moves bought become 19.
TEST_F(TradeTest, MovesBonusIsAtLeastTwelve)
{
    Relaxed_Mode = RELAXED_MOVES;
    const struct { int moves_proc, tiles, bonus; } cases[] = {
        { 0, 0, 12 }, { 40, 20, 12 }, { 100, 10, 12 }, { 100, 20, 14 }, { 200, 33, 26 },
    };
    for (const auto& c : cases) {
        Level_MovesProc = c.moves_proc;
        Tiles_left = c.tiles;
        Match_MovesLeft = 2;
        Moves_Bought = 5;
        EXPECT_EQ(Trade_MovesBonus(), c.bonus) << c.moves_proc << " " << c.tiles;
        Trade_ApplyBonus();
        EXPECT_EQ(Match_MovesLeft, 2 + c.bonus);
        EXPECT_EQ(Moves_Bought, 5 + c.bonus);
    }
    EXPECT_EQ(Match_Time_Left, 20 * MICROS);   // a moves trade gives no time
}

TEST_F(TradeTest, LifeTradePaysALifeAndGoldTradePaysThePrice)
{
    Trade_Life();
    EXPECT_EQ(Match_Lives, 2);
    EXPECT_EQ(Match_money, 1000);
    EXPECT_EQ(Match_Time_Left, 260 * MICROS);
    EXPECT_EQ(Game_paused, 0);

    Game_paused = 1;
    // The life trade has raised the time to 260 s. Without going back to 20, the gold trade would
    // be clamped at 300 and not show its full bonus.
    Match_Time_Left = 20 * MICROS;
    Trade_Gold();
    EXPECT_EQ(Match_Lives, 2);
    EXPECT_EQ(Match_money, 700);
    EXPECT_EQ(Trade_GoldSpent, 300);
    EXPECT_EQ(Match_Time_Left, 260 * MICROS);
    EXPECT_EQ(Game_paused, 0);

    Game_paused = 1;
    // The risk choice costs nothing and only lets the game go on.
    Trade_Risk();
    EXPECT_EQ(Match_money, 700);
    EXPECT_EQ(Game_paused, 0);
}

TEST_F(TradeTest, MatchThreeOnlyLifeTradeRecountsTheTilesForItsTime)
{
    Relaxed_Mode = RELAXED_MATCH3_ONLY;
    Level_Time = 400 * MICROS;
    Match_Time_Left = 0;
    Hammer_PointsFactor = 1.0f;
    Match_Lives = 3;
    // Counts the tiles on its own, for comparison with the trade's recount: a cell counts when it
    // is not void, the low byte of its door data is 0 and its background is above 0.
    const int tiles = [] {
        int n = 0;
        for (int x = 0; x < Table_DX; ++x)
            for (int y = 0; y < Table_DY; ++y) {
                const Table_cell* c = Table[x][y];
                if (c->void_ == 0 && (c->door_data & 0xFF) == 0 && c->background > 0) ++n;
            }
        return n;
    }();
    ASSERT_GT(tiles, 4);
    const struct { int at_load; int64_t bonus; } cases[] = {
        { tiles, 300 * MICROS },                                    // no tile gone: 240 + 60 s
        { tiles * 4, 240 * MICROS + (int64_t)(0.25f * (float)(400 * MICROS)) },   // a quarter left
        { tiles * 2, 240 * MICROS + 200 * MICROS },                 // half of 400 s
    };
    for (const auto& c : cases) {
        Tiles_AtLoad = c.at_load;
        // Starts at 0, so the right number afterwards proves that the trade counted the table
        // again.
        Tiles_left = 0;
        Match_Time_Left = 0;
        Match_Lives = 3;
        Trade_Life();
        EXPECT_EQ(Tiles_left, tiles);
        // The bonus itself is compared and not the time left, because 240 + 200 s is more than the
        // level's 400 s and would be hidden by the clamp.
        EXPECT_EQ(Trade_TimeBonus, c.bonus) << c.at_load;
    }
    // The factor is not reset between the rows, so this is the result of three life trades,
    // starting from 1.0.
    EXPECT_FLOAT_EQ(Hammer_PointsFactor, 1.6f);
}

TEST_F(TradeTest, EachBoxAnswersItsKeys)
{
    const struct { int box; const char* name; int key; int lives, money; bool bonus; } cases[] = {
        { TRADE_BOX_ALARM, "Dlg_Alarm", VK_ESCAPE, 3, 1000, false },
        { TRADE_BOX_ALARM, "Dlg_Alarm", VK_RETURN, 2, 1000, true },
        { TRADE_BOX_LIFEGOLD, "Dlg_TradeLifeGold", VK_ESCAPE, 2, 1000, true },   // Esc trades a life
        { TRADE_BOX_LIFEGOLD, "Dlg_TradeLifeGold", VK_RETURN, 3, 700, true },
        { TRADE_BOX_LASTLIFE, "Dlg_LastLifeTrade", VK_ESCAPE, 3, 1000, false },
        { TRADE_BOX_LASTLIFE, "Dlg_LastLifeTrade", VK_RETURN, 3, 700, true },
    };
    for (const auto& c : cases) {
        Match_Lives = 3;
        Match_money = 1000;
        Match_Time_Left = 20 * MICROS;
        Game_paused = 0;
        Trade_OpenBox(c.box);
        // An assertion, because keys sent to a wrong box would make the checks below meaningless.
        ASSERT_EQ(Dlg_NameList(), c.name);
        EXPECT_EQ(Game_paused, 1) << c.name;
        Press(c.key);
        const std::string what = std::string(c.name) + (c.key == VK_ESCAPE ? " Esc" : " Enter");
        EXPECT_FALSE(Dlg_AnyOpen()) << what;
        EXPECT_EQ(Game_paused, 0) << what;
        EXPECT_EQ(Match_Lives, c.lives) << what;
        EXPECT_EQ(Match_money, c.money) << what;
        // With the bonus the 20 s become 260; without it they stay at 20, whichever way the box
        // was closed.
        EXPECT_EQ(Match_Time_Left, (c.bonus ? 260 : 20) * MICROS) << what;
    }
}

// The alarm offers a life and needs at least 1, while the last-life box still stays open at 0 and
// closes only below that. Each pair of rows lies on both sides of its limit.
TEST_F(TradeTest, BoxesWithoutTheLivesTheyOfferCloseAtOnce)
{
    const struct { int box; int lives; bool stays; } cases[] = {
        { TRADE_BOX_ALARM, 0, false }, { TRADE_BOX_ALARM, 1, true },
        { TRADE_BOX_LASTLIFE, -1, false }, { TRADE_BOX_LASTLIFE, 0, true },
    };
    for (const auto& c : cases) {
        Match_Lives = c.lives;
        Trade_OpenBox(c.box);
        EXPECT_EQ(Dlg_AnyOpen() != 0, c.stays) << c.box << " with " << c.lives;
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

} // namespace
