// The level-won panel: its setup numbers, the phases it counts through, the gold it adds, an early
// Continue that adds the whole gold before the single save, and the post-game fade to the story.
#include "tests/flow/flow_fixture.h"

#include "core/gui.h"
#include "core/input.h"

#include <algorithm>
#include <vector>

namespace {

class WinPanelTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        Load();
        Board_TestWindow(1680, 1050);
        Board_TestFrames(16.0f);
        Dlg_WinLevel_Init();
        Relaxed_Mode = RELAXED_TIMED;
        LevelCrt = 3;                       // the level won was 2: the number has moved on
        Coef_Gold = 1.0f;
        Gold_Test = 0;
        Match_money = Match_MoneyStartOfLevel = 100;
        Match_ColorResSum = Match_GemsStartOfLevel = 0;
        Match_MatchMoneyTiles = 0;
        Match_Coin1_gathered = Match_Timed_Coin1_gathered = Match_Timed_Coin2_gathered = 0;
        Match_MatchMoneyBoughtItems = 0;
        Match_Time_Left = Match_Time_Bought = 0;
        Match_MovesLeft = 0;
        Story_Step = 101;
        Current_Castle = 1;
        Castles_ResetOrder();
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    void TearDown() override
    {
        while (Dlg_AnyOpen()) Dlg_Close();
        Hog_Exit(0, 1);
        Game_Mode = GAME_MODE_MAINMENU;
        FlowTest::TearDown();
    }
    // One frame as the main loop runs it: dialogs' input, the mode, the dialogs drawn.
    static void Frame()
    {
        Dlg_HandleUI();
        Game_DispatchFrame();
        Dlg_DrawAll();
    }
    // Opens the panel over the won level and runs it until its count is done; the phases seen.
    static std::vector<int> CountThrough()
    {
        Game_Mode = GAME_MODE_LEVELWON;
        WinLevel_Open();
        std::vector<int> phases{ Dlg_Win };
        for (int n = 0; n < 20000 && Dlg_Win != WINLEVEL_DONE; ++n) {
            Frame();
            if (phases.back() != Dlg_Win) phases.push_back(Dlg_Win);
        }
        return phases;
    }
};

TEST_F(WinPanelTest, SetupTurnsClickCoinsIntoSilverAndSpacesTheGems)
{
    Match_Coin1_gathered = 12;
    Match_Timed_Coin1_gathered = 5;
    WinLevel_Open();
    EXPECT_EQ(Match_Timed_Coin1_gathered, 805);   // 12 x 200 / 3 + 5
    EXPECT_EQ(Dlg_NameList(), "Dlg_WinLevel");
    EXPECT_EQ(Game_paused, 1);
    EXPECT_EQ(Dlg_Win, WINLEVEL_TILES);

    const struct { int gems, per_burst, spacing, interval; } cases[] = {
        { 0, 1, 42, 21 },       // (1200 / 28) = 42 a gem
        { 300, 3, 96, 30 },     // 900 / 28 = 32, three a burst; the interval stops at 30
        { 2000, 5, 20, 8 },     // many gems: at least 4 ms apart, at most 8 between steps
    };
    for (const auto& c : cases) {
        const WinLevelGems g = WinLevel_GemBursts(c.gems);
        EXPECT_EQ(g.per_burst, c.per_burst) << c.gems;
        EXPECT_EQ(g.spacing, c.spacing) << c.gems;
        EXPECT_EQ(g.interval, c.interval) << c.gems;
    }
    const struct { int64_t left, bought; int seconds; } bonus[] = {
        { 37 * MICROS, 0, 30 }, { 250 * MICROS, 0, 240 }, { 9 * MICROS, 0, 0 },
        { 60 * MICROS, 25 * MICROS, 30 }, { 0, 0, 0 },
    };
    for (const auto& b : bonus)
        EXPECT_EQ(WinLevel_BonusSeconds(b.left, b.bought), b.seconds) << b.left << " " << b.bought;
}

TEST_F(WinPanelTest, PhasesAndGoldFollowWhatTheLevelGathered)
{
    const struct {
        const char* what;
        int style, tiles, silver, gold, bought, moves;
        int64_t time_left;
        std::vector<int> phases;
        int gold_counted;
    } cases[] = {
        { "tiles alone, timed, 37 s left", RELAXED_TIMED, 23, 0, 0, 0, 0, 37 * MICROS, { 12, 5, 0 }, 23 + 15 },
        { "every line", RELAXED_TIMED, 10, 4, 2, 30, 0, 250 * MICROS, { 12, 8, 9, 5, 14, 0 }, 10 + 12 + 10 + 120 },
        { "gold coins only", RELAXED_TIMED, 5, 0, 3, 0, 0, 0, { 12, 9, 5, 0 }, 5 + 15 },
        { "relaxed: no bonus", RELAXED_RELAXED, 5, 1, 0, 0, 0, 100 * MICROS, { 12, 8, 0 }, 5 + 3 },
        { "moves: a gold a move", RELAXED_MOVES, 5, 0, 0, 0, 7, 0, { 12, 5, 0 }, 5 + 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Relaxed_Mode = c.style;
        Match_MatchMoneyTiles = c.tiles;
        Match_Timed_Coin1_gathered = c.silver;
        Match_Timed_Coin2_gathered = c.gold;
        Match_MatchMoneyBoughtItems = c.bought;
        Match_MovesLeft = c.moves;
        Match_Time_Left = c.time_left;
        Match_money = Match_MoneyStartOfLevel + 4;   // gold earned in play, counted again by the panel
        EXPECT_EQ(CountThrough(), c.phases);
        EXPECT_EQ(WinLevel_Gold, c.gold_counted);
        EXPECT_EQ(Match_money, Match_MoneyStartOfLevel + c.gold_counted);
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

TEST_F(WinPanelTest, EarlyContinueAddsTheWholeGoldSavesOnceAndFadesToTheCastle)
{
    Match_MatchMoneyTiles = 200;
    Match_Timed_Coin2_gathered = 10;
    Match_Time_Left = 240 * MICROS;
    Game_Mode = GAME_MODE_LEVELWON;
    Door_clicked = 1;                       // as the won level left them
    WinLevel_Open();
    for (int i = 0; i < 80; ++i) Frame();
    ASSERT_EQ(Dlg_Win, WINLEVEL_TILES);
    WinLevel_OnContinue(WinLevel_Btns[0]);
    EXPECT_EQ(Dlg_Win, WINLEVEL_DONE);
    EXPECT_EQ(Door_clicked, 0);
    EXPECT_EQ(Match_money, 100 + 200 + 50 + 120);
    EXPECT_EQ(Game_Mode, GAME_MODE_POSTGAME_FADEOUT);
    EXPECT_EQ(Dlg_NameList(), "");
    ASSERT_TRUE(fs::exists(Player("match.mtc")));
    fs::remove(Player("match.mtc"));
    int frames = 0;
    while (Game_Mode == GAME_MODE_POSTGAME_FADEOUT && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 32);   // 2.0 a second at 16 ms
    EXPECT_EQ(Match_money, 100 + 200 + 50 + 120) << "the count never runs on in the fade";
    EXPECT_FALSE(fs::exists(Player("match.mtc"))) << "saved once, at Continue";
    EXPECT_EQ(Game_Mode, GAME_MODE_SCENE_FADEIN);
    EXPECT_EQ(Story_Step, 102);
}

TEST_F(WinPanelTest, ContinueAfterTheCountLogsTheLevelJustWon)
{
    Match_MatchMoneyTiles = 5;
    CountThrough();
    int x = 0, y = 0;
    ASSERT_TRUE(WinLevel_ContinueButtonAt(&x, &y));
    Mouse_X = x;
    Mouse_Y = y;
    WinLevel_OnContinue(WinLevel_Btns[0]);
    EXPECT_TRUE(fs::exists(dir / "player0" / "level_002.log"));
    EXPECT_EQ(Match_money, 105);
    EXPECT_EQ(Game_Mode, GAME_MODE_POSTGAME_FADEOUT);
}

} // namespace
