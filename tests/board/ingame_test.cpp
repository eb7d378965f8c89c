// The match-3 mode's frame: the win once the snow, ice and blocking items are gone, the loss by
// time and by moves, the clock, the alarms and the trade offer, the counters it owns, and the
// cheats a player can reach.
#include "tests/board/board_fixture.h"

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_input.h"
#include "spells/spells.h"

namespace {

constexpr float FRAME_MS = 16.0f;

// A board in the match-3 mode, one 1680 x 1050 screen, fixed 16 ms frames, no window.
void Ingame_TestStart(const char* pieces, const char* marks, int style)
{
    Board_FromText(pieces, marks);
    Board_TestWindow(1680, 1050);
    Board_TestFrames(FRAME_MS);
    Relaxed_Mode = style;
    LevelCrt = 1;
    Level_Time = 300 * MICROS;
    Match_Time_Left = 300 * MICROS;
    Alarm_TriggerTime = 0;
    Match_MovesLeft = Match_MovesLeftPrev = 30;
    Level_MovesProc = 30;
    Match_Lives = 6;
    TimeBonus_Pending = 0;
    Game_paused = 0;
    SpellsRuning = 0;
    Tutorial_crt = -1;
    Game_Mode = GAME_MODE_INGAME;
    Level_StartState();
}

// Runs the level check alone, as a driver that never draws would; the frames it took to leave
// the match-3 mode, or -1.
int CheckFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        ++Frame_Counter;
        Level_CheckWin();
        if (Game_Mode != GAME_MODE_INGAME) return i + 1;
    }
    return -1;
}

// Whole frames of the mode as the main loop runs them, with the input of the frame.
void PlayFrames(int frames)
{
    for (int i = 0; i < frames && Game_Mode == GAME_MODE_INGAME; ++i) {
        PlatInput_BeginFrame();
        Input_Update();
        Ingame_Update();
        ++Frame_Counter;
    }
}

void RemoveItems()
{
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            PieceRef p = Table[x][y]->piece_id;
            if (p && p->color == PIECE_BDP) {
                Table[x][y]->piece_id = nullptr;
                Piece_Destroy(p);
            }
        }
}

using Ingame = BoardTest;

} // namespace

// Each kind of blocker holds the win back; once it is gone, the level is won 1.5 s after the
// all-tiles popup, whether or not anything was drawn.
TEST_F(Ingame, TheLevelIsWonOnceItsSnowIceAndItemsAreGone)
{
    struct Case { const char* what; const char* pieces; const char* marks; int item_type; };
    const Case cases[] = {
        {"snow", "1234\n2341", "  s \n    ", 0},
        {"ice of two layers", "1234\n2341", "    \n i  ", 0},
        {"an amulet", "1I34\n2341", "    \n    ", 30},
        {"a key", "1I34\n2341", "    \n    ", 20},
        {"an item of kind 0", "1I34\n2341", "    \n    ", 0},
    };
    for (const Case& c : cases) {
        Ingame_TestStart(c.pieces, c.marks, RELAXED_RELAXED);
        if (Table[1][0]->piece_id && Table[1][0]->piece_id->color == PIECE_BDP)
            Table[1][0]->piece_id->bdp_type = c.item_type;
        EXPECT_EQ(CheckFrames(600), -1) << c.what << " must hold the win back";
        EXPECT_NE(LevelWinPhase, 2) << c.what;
        for (int y = 0; y < Table_DY; ++y)
            for (int x = 0; x < Table_DX; ++x)
                if (Table[x][y]->background > 0) Table[x][y]->background = 0;
        RemoveItems();
        const int frames = CheckFrames(600);
        EXPECT_EQ(Game_Mode, GAME_MODE_LEVELWON) << c.what;
        EXPECT_EQ(LevelWon_Flag, 1) << c.what;
        // phase 1 looks every eighth frame, then 1500 ms of 16 ms frames
        EXPECT_GE(frames, 1500 / 16) << c.what;
        EXPECT_LE(frames, 1500 / 16 + 10) << c.what;
    }
}

TEST_F(Ingame, HammerManaAndMoneyItemsNeverHoldTheWinBack)
{
    for (int type : {5, 10, 11, 12}) {
        Ingame_TestStart("1I34\n2341", nullptr, RELAXED_RELAXED);
        Table[1][0]->piece_id->bdp_type = type;
        EXPECT_GT(CheckFrames(600), 0) << "item type " << type;
        EXPECT_EQ(Game_Mode, GAME_MODE_LEVELWON) << type;
    }
}

TEST_F(Ingame, TheLastTileCountsWhereverItIsOnTheBoard)
{
    Ingame_TestStart("1234\n2341\n3412", "    \n    \n   s", RELAXED_RELAXED);
    Room_crt_obj->y2_cell = 2;                   // the tile lies outside the room in play
    EXPECT_EQ(CheckFrames(300), -1);
    EXPECT_EQ(Tiles_left, 1);
    EXPECT_EQ(Rooms_Completed[0], 1) << "the room itself is done";
}

TEST_F(Ingame, RunningOutOfTimeTakesALifeOnce)
{
    Ingame_TestStart("1234\n2341", "s   \n    ", RELAXED_TIMED);
    Match_Time_Left = 50000;                     // 50 ms left
    const int frames = CheckFrames(100);
    // 16 ms a frame, slowed to 0.64 for the last tile of an 8-cell board: below 0 in the fifth
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(Match_Lives, 5);
    EXPECT_EQ(Game_Mode, GAME_MODE_LEVELWON);
    EXPECT_EQ(LevelWon_Flag, 2);
}

TEST_F(Ingame, APendingTimeBonusIsAddedBeforeTheLossIsJudged)
{
    Ingame_TestStart("1234\n2341", "s   \n    ", RELAXED_TIMED);
    Match_Time_Left = 5000;
    TimeBonus_Pending = 2 * MICROS;
    EXPECT_EQ(CheckFrames(10), -1);
    EXPECT_EQ(TimeBonus_Pending, 0);
    EXPECT_GT(Match_Time_Left, MICROS);
    EXPECT_EQ(Match_Lives, 6);
}

TEST_F(Ingame, TheLastMoveGetsOneSecondForItsCascade)
{
    Ingame_TestStart("1234\n2341", "s   \n    ", RELAXED_MOVES);
    Match_MovesLeftPrev = 2;
    Match_MovesLeft = 1;                         // the alarm of the last move arms the grace
    EXPECT_EQ(CheckFrames(1), -1);
    EXPECT_EQ(Loss_Delay, 1000);
    Trade_Risk();                                // the player risks the trade the alarm offers
    Match_MovesLeft = 0;
    EXPECT_EQ(CheckFrames(1000 / 16 - 1), -1) << "no loss inside the grace";
    EXPECT_GT(CheckFrames(5), 0);
    EXPECT_EQ(Match_Lives, 5);
    EXPECT_EQ(LevelWon_Flag, 2);
}

TEST_F(Ingame, TheRelaxedStyleIsNeverLost)
{
    Ingame_TestStart("1234\n2341", "s   \n    ", RELAXED_RELAXED);
    Match_Time_Left = -10 * MICROS;
    Match_MovesLeft = -1;
    EXPECT_EQ(CheckFrames(300), -1);
    EXPECT_EQ(Match_Lives, 6);
    EXPECT_EQ(Match_Time_Left, -10 * MICROS) << "no clock runs";
}

TEST_F(Ingame, TheClockRunsAtHalfSpeedForTheLastTenTiles)
{
    // a 6 x 4 board (24 cells): with ten tiles or fewer the factor is 0.5
    struct Case { int tiles; int64_t spent; };
    for (const Case& c : {Case{11, 16000}, Case{10, 8000}, Case{1, 8000}}) {
        Ingame_TestStart("123412\n234123\n341234\n412341", nullptr, RELAXED_TIMED);
        for (int i = 0; i < c.tiles; ++i) Table[i % 6][i / 6]->background = 1;
        const int64_t before = Match_Time_Left;
        CheckFrames(1);
        EXPECT_EQ(before - Match_Time_Left, c.spent) << c.tiles << " tiles";
    }
}

TEST_F(Ingame, AlarmsSoundOnceAtEachMarkAndTheFifteenSecondMarkRearmsTheOffer)
{
    Ingame_TestStart("1234\n2341", "s   \n    ", RELAXED_TIMED);
    Match_Time_Left = 21 * MICROS;
    Alarm_TriggerTime = 20 * MICROS + 500000;
    const int before = Snd_EventPlays[5];
    const int boxes = Trade_BoxesOpened[TRADE_BOX_ALARM];
    CheckFrames(1000 / 16 * 2);                  // about two seconds: past the 20 s mark
    EXPECT_EQ(Snd_EventPlays[5] - before, 1);
    EXPECT_EQ(Trade_BoxesOpened[TRADE_BOX_ALARM] - boxes, 1) << "six lives: the alarm box";
    EXPECT_EQ(AlarmTriggered, 1);
    Trade_Risk();                                // the player risks it; the clock runs again
    Match_Time_Left = 16 * MICROS + 5000;        // the next frame crosses the 15 s mark
    CheckFrames(2);
    EXPECT_EQ(Snd_EventPlays[5] - before, 2);
    EXPECT_EQ(AlarmTriggered, 1) << "re-armed at 15 s, and the offer came again at once";
    EXPECT_EQ(Trade_BoxesOpened[TRADE_BOX_ALARM] - boxes, 2);
}

TEST_F(Ingame, TheLowMovesBoxOpensOncePerLevelUnderTenMoves)
{
    Ingame_TestStart("1234\n2341", "s   \n    ", RELAXED_MOVES);
    const int opened = Trade_BoxesOpened[TRADE_BOX_ALARM];
    Match_MovesLeft = Match_MovesLeftPrev = 10;
    CheckFrames(3);
    EXPECT_EQ(Trade_BoxesOpened[TRADE_BOX_ALARM], opened);
    Match_MovesLeft = 9;
    CheckFrames(3);
    Match_MovesLeft = 8;
    CheckFrames(3);
    EXPECT_EQ(Trade_BoxesOpened[TRADE_BOX_ALARM] - opened, 1);
}

TEST_F(Ingame, TheTradeOfferPicksItsBoxByLivesAndGold)
{
    struct Case { int lives, money, box; };
    const Case cases[] = {
        {4, 0, TRADE_BOX_ALARM},     {4, 999, TRADE_BOX_ALARM},   {3, 300, TRADE_BOX_LIFEGOLD},
        {1, 299, TRADE_BOX_ALARM},   {0, 300, TRADE_BOX_LASTLIFE}, {0, 299, -1},
    };
    for (const Case& c : cases) {
        Ingame_TestStart("1234\n2341", "s   \n    ", RELAXED_TIMED);
        Match_Lives = c.lives;
        Match_money = c.money;
        int before[TRADE_BOXES];
        for (int b = 0; b < TRADE_BOXES; ++b) before[b] = Trade_BoxesOpened[b];
        Level_OfferTrade();
        for (int b = 0; b < TRADE_BOXES; ++b)
            EXPECT_EQ(Trade_BoxesOpened[b] - before[b], b == c.box ? 1 : 0) << c.lives << " lives, " << c.money;
    }
    Ingame_TestStart("1234\n2341", nullptr, RELAXED_TIMED);
    Match_Lives = 2;
    int total = 0;
    for (int b : Trade_BoxesOpened) total += b;
    Level_OfferTrade();
    int after = 0;
    for (int b : Trade_BoxesOpened) after += b;
    EXPECT_EQ(after, total) << "nothing left to play for: no box";
}

TEST_F(Ingame, BombHelpFollowsTheSkillTable)
{
    struct Case { float s, t; int help; };
    const Case cases[] = {{0, 20, 32}, {12, 20, 25}, {15.5f, 20, 18}, {16.5f, 20, 12},
                          {17.5f, 20, 8}, {18.5f, 20, 5}, {19, 20, 0}, {40, 20, 0}};
    for (const Case& c : cases) EXPECT_EQ(BombHelp_FromSkill(c.s, c.t), c.help) << c.s << " of " << c.t;
}

TEST_F(Ingame, ManaIsCappedBelowTheCapacityAndNothingOnTheFirstLevel)
{
    Ingame_TestStart("1234", nullptr, RELAXED_TIMED);
    Match_ManaLevel = 0;
    LevelCrt = 1;
    Match_Mana = 0;
    Mana_Add(30);
    EXPECT_EQ(Match_Mana, 0);
    LevelCrt = 2;
    Match_Mana = 150;
    const int full = Mana_FullCount;
    Mana_Add(30);
    EXPECT_EQ(Match_Mana, Mana_Capacity[0] - 1);
    EXPECT_EQ(Mana_FullCount - full, 1);
    Match_ManaUsedInLevel = 0;
    Mana_Add(-500);
    EXPECT_EQ(Match_Mana, 0);
    EXPECT_EQ(Match_ManaUsedInLevel, 500);
}

// A level whose limit is nothing (a time of 0, a moves value of -1) leaves no share of it, and
// never divides by zero.
TEST_F(Ingame, TheShareOfTheLimitLeftNeverDividesByZero)
{
    Ingame_TestStart("1234", nullptr, RELAXED_TIMED);
    Level_Time = 0;
    Match_Time_Left = 0;
    EXPECT_EQ(Level_LimitShareLeft(), 0.0f);
    Level_Time = 200 * MICROS;
    Match_Time_Left = 50 * MICROS;
    EXPECT_FLOAT_EQ(Level_LimitShareLeft(), 0.25f);
    Relaxed_Mode = RELAXED_MOVES;
    Level_MovesProc = -1;
    Match_MovesLeft = 5;
    EXPECT_EQ(Level_LimitShareLeft(), 0.0f);
    Level_MovesProc = 19;
    EXPECT_FLOAT_EQ(Level_LimitShareLeft(), 0.25f);
    Relaxed_Mode = RELAXED_RELAXED;
    EXPECT_EQ(Level_LimitShareLeft(), 1.0f);
}

// The level start's time in whole minutes, in 64 bits: a long level must not wrap negative.
TEST_F(Ingame, LevelTimesRoundToMinutesAndLongLevelsStayPositive)
{
    struct Case { int seconds; int64_t left; };
    const Case cases[] = {{140, 120}, {660, 540}, {950, 900}, {1000, 840}, {1500, 1260}, {2600, 2160}, {6000, 5100}};
    for (const Case& c : cases)
        EXPECT_EQ(Level_InitialTimeLeft(c.seconds * MICROS), c.left * MICROS) << c.seconds << " s";
    Ingame_TestStart("1234\n2341", "s   \n    ", RELAXED_TIMED);
    Level_Time = 2600 * MICROS;
    Match_Time_Left = Level_InitialTimeLeft(Level_Time);
    Alarm_TriggerTime = Level_AlarmTime(Level_Time, 9);
    EXPECT_EQ(CheckFrames(60), -1);
    EXPECT_EQ(Match_Lives, 6);
    EXPECT_EQ(Alarm_TriggerTime, 60 * MICROS);
    EXPECT_EQ(Level_AlarmTime(140 * MICROS, 3), 20 * MICROS);
    EXPECT_EQ(Level_AlarmTime(50 * MICROS, 6), 17500000);
}

TEST_F(Ingame, APausedGameNeitherMovesNorChecks)
{
    Ingame_TestStart("1234\n2341", "s   \n    ", RELAXED_TIMED);
    Game_paused = 1;
    const int64_t before = Match_Time_Left;
    Table[0][0]->background = 0;
    EXPECT_EQ(CheckFrames(200), -1);
    EXPECT_EQ(Match_Time_Left, before);
    EXPECT_EQ(LevelWinPhase, 0);
}

// Ctrl + Alt + C clears the board and wins it; with left Shift it only clears it.
TEST_F(Ingame, ControlAltCClearsTheBoard)
{
    Ingame_TestStart("1234\n2341", "ss  \n  i ", RELAXED_TIMED);
    PlatInput_OnKey(VK_LCONTROL, true);
    PlatInput_OnKey(VK_LMENU, true);
    PlatInput_OnKey('C', true);
    PlatInput_OnKey('C', false);
    PlayFrames(1);
    PlatInput_OnKey(VK_LCONTROL, false);
    PlatInput_OnKey(VK_LMENU, false);
    EXPECT_EQ(Tiles_left, 0);
    EXPECT_EQ(LevelWinPhase, 2);
    PlayFrames(200);
    EXPECT_EQ(Game_Mode, GAME_MODE_LEVELWON);
}

TEST_F(Ingame, ControlENWinsAtOncePayingEveryTile)
{
    Ingame_TestStart("1234\n2341", "ss  \n  i ", RELAXED_TIMED);
    Match_money = 0;
    PlatInput_OnKey(VK_LCONTROL, true);
    PlatInput_OnKey('E', true);
    PlatInput_OnKey('N', true);
    PlayFrames(1);
    PlatInput_OnKey('N', false);
    PlatInput_OnKey('E', false);
    PlatInput_OnKey(VK_LCONTROL, false);
    EXPECT_EQ(Game_Mode, GAME_MODE_LEVELWON);
    EXPECT_EQ(Match_money, 1 + 1 + 2);
    EXPECT_EQ(Match_Time_Left, Level_Time / 20);
}
