// Match resolution: destroyed pieces and chains, hold times, tile payments, boxes, fog, bombs,
// neighbours, score, sounds, and the cascade scan.
#include "tests/board/board_fixture.h"

#include <gtest/gtest.h>

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/spells.h"

namespace {

// The hammer meter and the gem purse of the match-3 frame show what a resolution gave them.
void ArmHammers()
{
    HAMMER_STATE = 0;
    Hammer_Points = 0;
    Hammer_PointsFactor = 1.0f;
}
bool HammerPointsGiven() { return Hammer_Points > 0; }
int  PurseGems() { return Match_ColorResSum; }
int  PurseGemsOfKind(int k) { return GemPurse_Counts[k]; }

// The specials and coins show what a resolution did to them on the pieces themselves.
bool StomperWasHit(const PieceRef& p) { return p->spelldata_state == STOMPER_WAKING; }
bool CoinDropTried() { return Table[Match_List[0].x][Match_List[0].y]->piece_id != nullptr; }

class MatchResolve : public ::testing::Test {
protected:
    void SetUp() override
    {
        Board_TestRules(0);
        Snd_ClearQueued();
    }
    void TearDown() override
    {
        BoardPlay_Reset();
        Snd_ClearQueued();
        LevelCrt = 1;
    }
    // a find and its resolution, as the swap end and the cascade scan do them
    void Resolve(int x, int y, int by_player)
    {
        ArmHammers();
        Match_FindFrom(x, y, by_player, 0);
        Match_Resolve();
    }
};

TEST_F(MatchResolve, PlayerMatchEmptiesAndHoldsTheCells)
{
    Board_FromText("111\n222");
    Resolve(0, 0, 1);
    for (int x = 0; x < 3; ++x) {
        EXPECT_FALSE(Table[x][0]->piece_id) << x;
        EXPECT_TRUE(Table[x][0]->busy == Cell_ReserveMarker) << x;
        EXPECT_EQ(Table[x][0]->busy_delay, 80) << x;
        EXPECT_TRUE(Table[x][1]->piece_id) << x;
    }
    EXPECT_EQ(Match_Score, 30);
    EXPECT_EQ(Player_Matches, 1);
    EXPECT_TRUE(HammerPointsGiven());
}

TEST_F(MatchResolve, DestroyedPiecesFadeOutWhereTheyStand)
{
    Board_FromText("111");
    const PieceRef p = Table[1][0]->piece_id;
    Resolve(0, 0, 1);
    EXPECT_EQ(p->state2, 99);
    EXPECT_FLOAT_EQ(p->Fade_speed, -5.2f);
    EXPECT_EQ(p->triggered, 1);
}

TEST_F(MatchResolve, CascadeGivesNoScoreButHammerPoints)
{
    Board_FromText("1111");
    Resolve(0, 0, 0);
    EXPECT_EQ(Match_Score, 0);
    EXPECT_EQ(Player_Matches, 0);
    EXPECT_TRUE(HammerPointsGiven());
    EXPECT_EQ(Table[0][0]->busy_delay, 40);
}

TEST_F(MatchResolve, ScorelessPieceGivesNoScoreNorHammerPoints)
{
    Board_FromText("SSS");
    Resolve(0, 0, 1);
    EXPECT_EQ(Match_Score, 0);
    EXPECT_FALSE(HammerPointsGiven());
    EXPECT_FALSE(Table[0][0]->piece_id);
}

struct HoldCase { int level, size, by_player, hold; };

class HoldTimes : public MatchResolve, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTimes, CellsStayClosed)
{
    const HoldCase& c = GetParam();
    LevelCrt = c.level;
    Board_FromText(std::string((size_t)c.size, '1').c_str());
    Resolve(0, 0, c.by_player);
    ASSERT_EQ(Match_Count, c.size);
    for (int x = 0; x < c.size; ++x) EXPECT_EQ(Table[x][0]->busy_delay, c.hold) << x;
}

INSTANTIATE_TEST_SUITE_P(Table, HoldTimes, ::testing::Values(
    HoldCase{1, 3, 1, 80}, HoldCase{1, 4, 1, 80}, HoldCase{1, 5, 1, 80},
    HoldCase{2, 3, 1, 80}, HoldCase{2, 4, 1, 80}, HoldCase{2, 5, 1, 80},
    HoldCase{3, 3, 1, 80}, HoldCase{3, 4, 1, 480}, HoldCase{3, 5, 1, 480},
    HoldCase{4, 3, 1, 80}, HoldCase{4, 4, 1, 480}, HoldCase{4, 6, 1, 480},
    HoldCase{5, 3, 1, 80}, HoldCase{5, 4, 1, 480}, HoldCase{5, 5, 1, 640}, HoldCase{9, 7, 1, 640},
    HoldCase{1, 3, 0, 40}, HoldCase{5, 5, 0, 40}));

TEST_F(MatchResolve, TilesPayOneForSnowTwoForIce)
{
    Board_FromText("111", "sij");
    Resolve(0, 0, 1);
    EXPECT_EQ(Match_money, 1 + 2 + 2);
    EXPECT_EQ(Match_MatchMoneyTiles, 5);
    EXPECT_EQ(Table[0][0]->background, 0);
    EXPECT_EQ(Table[1][0]->background, 1);     // ice of level 2 leaves snow
    EXPECT_EQ(Table[2][0]->background, 2);
    EXPECT_EQ(Table[0][0]->Cycle_Cnt, 1);      // the last layer broke
    EXPECT_EQ(Table[1][0]->Cycle_Cnt, 0);
}

TEST_F(MatchResolve, BreakTileOnBareCellDoesNothing)
{
    Board_FromText("1");
    Cell_BreakTile(0, 0, 0);
    Cell_BreakTile(7, 7, 1);
    EXPECT_EQ(Match_money, 0);
    EXPECT_EQ(ManyPieces_Sounds[27].start, 0);
}

// The events of a resolution played at its end (the destruction sounds are queued, not played).
std::vector<FxSoundCall> ResolutionPlays()
{
    std::vector<FxSoundCall> plays;
    for (const FxSoundCall& s : Fx_Record.sounds)
        if (s.slot >= 0 && s.delay == 0) plays.push_back(s);
    return plays;
}

TEST_F(MatchResolve, OneSoundPerKindOfEvent)
{
    Board_FromText("111", "cdc");
    Fx_RecordReset();
    Resolve(0, 0, 1);
    int chain_plays = 0;
    for (const FxSoundCall& s : ResolutionPlays())
        if (s.slot == 2) {
            ++chain_plays;
            EXPECT_FLOAT_EQ(s.volume, 0.5f * FX_VOL[0]);
            EXPECT_FLOAT_EQ(s.rate, 1.0f);
        }
    EXPECT_EQ(chain_plays, 1);
    EXPECT_EQ(ManyPieces_Sounds[2].start, 3);

    Board_FromText("111", "sss");
    Fx_RecordReset();
    Resolve(0, 0, 1);
    ASSERT_EQ(ResolutionPlays().size(), 1u);
    EXPECT_EQ(ResolutionPlays()[0].slot, 27);
    EXPECT_FLOAT_EQ(ResolutionPlays()[0].volume, FX_VOL[0]);
    EXPECT_EQ(ManyPieces_Sounds[27].start, 3);
}

// Twenty tiles broken in one resolution sound as one glass break, where the last one broke.
TEST_F(MatchResolve, TwentyBrokenTilesGiveOneGlassSound)
{
    for (int i = 0; i < EVENT_SOUNDS; ++i) ManyPieces_Sounds[i].start = 0;
    Fx_RecordReset();
    for (int i = 0; i < 20; ++i) Match_CountSoundEvent(27, 100 + 64 * i, 300, 1.0f + 0.01f * i);
    Match_PlaySoundSlots();
    ASSERT_EQ(Fx_CountEvent(27), 1);
    EXPECT_EQ(Fx_Record.sounds[0].x, 100 + 64 * 19);
    EXPECT_FLOAT_EQ(Fx_Record.sounds[0].rate, 1.19f);
    EXPECT_EQ(ManyPieces_Sounds[27].start, 20);
}

TEST_F(MatchResolve, ChainedPieceLosesOneChainAndStays)
{
    Board_FromText("111", ".d.");
    const PieceRef chained = Table[1][0]->piece_id;
    Resolve(0, 0, 1);
    EXPECT_TRUE(Table[1][0]->piece_id == chained);
    EXPECT_EQ(chained->shields_count, 1);
    EXPECT_EQ(chained->state2, 0);
    EXPECT_FALSE(Table[1][0]->busy);
    EXPECT_FALSE(Table[0][0]->piece_id);
}

TEST_F(MatchResolve, DestroyCodes)
{
    Board_FromText("1111.");
    Table[0][0]->piece_id->triggered = 1;
    Table[1][0]->piece_id->falling = 1;
    Table[2][0]->piece_id->swap_state = 3;
    Table[3][0]->piece_id->frozen = 2;
    EXPECT_EQ(Cell_DestroyPiece(4, 0), -1);
    EXPECT_EQ(Cell_DestroyPiece(0, 0), -5);
    EXPECT_EQ(Cell_DestroyPiece(1, 0), -2);
    EXPECT_EQ(Cell_DestroyPiece(2, 0), -3);
    EXPECT_EQ(Cell_DestroyPiece(3, 0), -4);
    EXPECT_EQ(Cell_DestroyPiece(-1, 0), -1);
    Table[3][0]->piece_id->frozen = 0;
    EXPECT_EQ(Cell_DestroyPiece(3, 0), 1);
}

TEST_F(MatchResolve, DestructionSoundsRiseAndStagger)
{
    Board_FromText("222", "d..");
    Resolve(0, 0, 1);
    EXPECT_EQ(Destroy_Count, 2);                // the chained gem lost a chain: no sound of its own
    EXPECT_EQ(Destroy_SoundDelay, 3 * 83);
    EXPECT_FLOAT_EQ(Destroy_Pitch, (2 * 7 + 30 - 2) / 100.0f);
    ASSERT_EQ(Snd_DelayedList.size(), 2u);
    EXPECT_EQ(Snd_DelayedList[0].snd, 0);
    EXPECT_EQ(Snd_DelayedList[0].delay_play, 83);
    EXPECT_EQ(Snd_DelayedList[1].delay_play, 166);
    EXPECT_FLOAT_EQ(Snd_DelayedList[1].rate, (2 * 7 + 30 - 1) / 100.0f);
    EXPECT_FLOAT_EQ(Snd_DelayedList[0].vol, 0.5f * FX_VOL[0]);
    EXPECT_FLOAT_EQ(Snd_DelayedList[0].depth_step, 0.0f);
}

TEST_F(MatchResolve, DestructionSoundsStopAfterFourSeconds)
{
    Board_FromText("111");
    Match_FindFrom(0, 0, 1, 0);
    Destroy_SoundDelay = 3950;
    Cell_DestroyPiece(0, 0);                    // 3950: still queued
    Cell_DestroyPiece(1, 0);                    // 4033: dropped
    EXPECT_EQ(Snd_DelayedList.size(), 1u);
}

// Neighbours are tested side by side: a group on the board's edge still hits the neighbours it has.
TEST_F(MatchResolve, BoxesAndFogAroundTheGroupAreHitOnEveryBoardEdge)
{
    Board_FromText("111\n...\n.1.", "FFF\nbBF\n.F.");
    Resolve(0, 0, 1);
    EXPECT_EQ(Table[0][1]->proxy, 0);           // a plain box loses its level
    EXPECT_EQ(Table[1][1]->proxy, 1);           // a box with a counter of 2 loses a point
    EXPECT_EQ(Table[1][1]->proxy_counter, 1);
    EXPECT_EQ(Table[1][1]->Cycle_Cnt, 1);
    EXPECT_EQ(Table[2][1]->fow, 0);
    EXPECT_EQ(Table[0][0]->fow, 0);
    EXPECT_EQ(Table[1][2]->fow, 1);             // two cells away: untouched

    Board_FromText("111\n...", "...\n.B.");
    Table[1][1]->proxy_counter = 1;             // the second hit of a counter box
    Resolve(0, 0, 1);
    EXPECT_EQ(Table[1][1]->proxy_counter, 0);
    EXPECT_EQ(Table[1][1]->proxy, 0);
}

TEST_F(MatchResolve, GroupOnTheRightAndBottomEdgesHitsInward)
{
    Board_FromText("...\n..1\n..1\n..1", "...\n.b.\n.b.\nbb.");
    Resolve(2, 3, 0);
    EXPECT_EQ(Table[1][1]->proxy, 0);
    EXPECT_EQ(Table[1][2]->proxy, 0);
    EXPECT_EQ(Table[1][3]->proxy, 0);
    EXPECT_EQ(Table[0][3]->proxy, 1);
}

TEST_F(MatchResolve, BombBlastsEightNeighboursInPlayerMatchesOnly)
{
    Board_FromText("5678\n.111\n2345", "....\n..O.\n....");
    Resolve(1, 1, 1);
    EXPECT_EQ(ManyPieces_Sounds[6].start, 1);
    for (int x = 1; x <= 3; ++x)
        for (int y : {0, 2}) EXPECT_EQ(Table[x][y]->busy_delay, 1000) << x << "," << y;
    EXPECT_EQ(Table[0][0]->busy_delay, 0);

    Board_FromText("5678\n.111\n2345", "....\n..O.\n....");
    Resolve(1, 1, 0);
    EXPECT_EQ(ManyPieces_Sounds[6].start, 0);
    for (int x = 1; x <= 3; ++x)
        for (int y : {0, 2}) EXPECT_EQ(Table[x][y]->busy_delay, 0) << x << "," << y;
}

TEST_F(MatchResolve, PlayerMatchHitsStompersAndTakesCoinsNextToIt)
{
    Board_FromText("111\nXC.");
    const PieceRef stomper = Table[0][1]->piece_id;
    Resolve(0, 0, 1);
    EXPECT_TRUE(StomperWasHit(stomper));
    EXPECT_FALSE(Table[1][1]->piece_id);        // the coin was taken

    Board_FromText("111\nXC.");
    const PieceRef idle = Table[0][1]->piece_id;
    Resolve(0, 0, 0);
    EXPECT_FALSE(StomperWasHit(idle));
    EXPECT_TRUE(Table[1][1]->piece_id);
}

// The purse has an entry for each gem only: a rainbow in a player's match adds nothing.
TEST_F(MatchResolve, PurseGainsGemsAtKindMinusOne)
{
    Board_FromText("3*3");
    Resolve(0, 0, 1);
    ASSERT_EQ(Match_Count, 3);
    EXPECT_EQ(PurseGems(), 2);
    EXPECT_EQ(PurseGemsOfKind(2), 2);
    EXPECT_FALSE(Table[1][0]->piece_id);
}

TEST_F(MatchResolve, SmallMatchesTryACoinDrop)
{
    Board_FromText("111");
    Level_Coin1Proc = 2001;                     // a drop whenever one is tried
    Resolve(0, 0, 1);
    EXPECT_TRUE(CoinDropTried());
    Board_FromText("1111");
    Level_Coin1Proc = 2001;
    Resolve(0, 0, 1);
    EXPECT_FALSE(CoinDropTried());
    Level_Coin1Proc = 0;
}

TEST_F(MatchResolve, ResolutionRestartsTheHintTimer)
{
    struct Case { int losses, timer; };
    for (const Case c : {Case{0, 8000}, Case{3, 5000}, Case{4, 4000}, Case{9, 4000}}) {
        Level_WinCounter = c.losses;
        Board_FromText("111");
        Resolve(0, 0, 0);
        EXPECT_EQ(Hint_Timer, c.timer) << c.losses;
    }
    Level_WinCounter = 0;
}

TEST_F(MatchResolve, NoMatchNoResolution)
{
    Board_FromText("112", "ss.");
    Resolve(0, 0, 1);
    EXPECT_TRUE(Table[0][0]->piece_id);
    EXPECT_EQ(Match_money, 0);
    EXPECT_EQ(Match_Score, 0);
}

TEST_F(MatchResolve, TimeBonusSeesTheGroupSize)
{
    Board_FromText("1111111");
    Resolve(0, 0, 0);
    ASSERT_EQ(TimeBonus_Record.size(), 1u);
    EXPECT_EQ(TimeBonus_Record[0], 7);
}

TEST_F(MatchResolve, SmashRemovesWithoutAMatch)
{
    Board_FromText("12\n..", "d.\n..");
    const PieceRef p = Table[0][0]->piece_id;
    Piece_Smash(p, 0, 0);
    EXPECT_FALSE(Table[0][0]->piece_id);
    EXPECT_EQ(p->shields_count, 0);
    EXPECT_EQ(p->state2, 99);
    EXPECT_FALSE(p->listed);
    EXPECT_EQ(Table[0][0]->busy_delay, 80);
    EXPECT_TRUE(Table[0][0]->busy == Cell_ReserveMarker);
    EXPECT_EQ(ManyPieces_Sounds[2].start, 1);
}

// A piece smashed while falling gives its reserved cell back: otherwise the cell stays closed and
// its column never fills again.
TEST_F(MatchResolve, SmashOfAFallingPieceFreesItsReservation)
{
    Board_FromText("1\n.\n.");
    Table[0][0]->autospawn = -1;
    Pieces_UpdateMovement();
    const PieceRef p = Table[0][0]->piece_id;
    ASSERT_EQ(p->falling, 1);
    ASSERT_TRUE(Table[0][1]->busy == p);
    Piece_Smash(p, 0, 0);
    EXPECT_FALSE(Table[0][1]->busy);
}

struct PeriodCase { int dx, dy, fps, period; };

TEST_F(MatchResolve, CascadeScanPeriod)
{
    const PeriodCase cases[] = {
        {9, 9, 60, 1}, {9, 9, 56, 1}, {9, 9, 55, 7}, {9, 9, 51, 7}, {9, 9, 50, 36}, {9, 9, 30, 36},
        {100, 100, 30, 128}, {100, 100, 60, 6}, {1, 1, 30, 4},
    };
    for (const PeriodCase& c : cases) {
        Board_FromText((std::string((size_t)c.dx, '.') + "\n").c_str());
        Room_crt_obj->dx_cells = c.dx;
        Room_crt_obj->dy_cells = c.dy;
        Avg_FPS = c.fps;
        EXPECT_EQ(Match_ScanPeriod(), c.period) << c.dx << "x" << c.dy << " at " << c.fps;
    }
}

TEST_F(MatchResolve, CascadeScanRunsOnItsFrames)
{
    Board_FromText("111..\n22.2.\n.....");
    Avg_FPS = 30;                               // 3 x 5 room: every 16 frames
    Frame_Counter = 15;
    Match_ScanRoom();
    EXPECT_TRUE(Table[0][0]->piece_id);
    Frame_Counter = 16;
    Match_ScanRoom();
    EXPECT_FALSE(Table[0][0]->piece_id);
    EXPECT_TRUE(Table[0][1]->piece_id);
    EXPECT_EQ(Match_Score, 0);
}

TEST_F(MatchResolve, CascadeScanSkipsRainbowsAndBoxes)
{
    Board_FromText("*111\n1234", "....\nb...");
    Frame_Counter = 0;
    Match_ScanRoom();
    EXPECT_TRUE(Table[0][0]->piece_id);         // a rainbow never matches in a cascade
    EXPECT_TRUE(Table[0][1]->piece_id);         // under its box
    EXPECT_FALSE(Table[1][0]->piece_id);        // the line of 1s beside the rainbow
    EXPECT_FALSE(Table[3][0]->piece_id);
    EXPECT_TRUE(Table[1][1]->piece_id);
}

} // namespace

namespace {

// A broken layer shatters as what it was: snow, ice, or the ice of a hard tile; the shards of the
// later breaks of one resolution start later.
TEST_F(MatchResolve, EachBrokenLayerShattersAsWhatItWas)
{
    struct Case { const char* marks; int hard; const char* shards; };
    const Case cases[] = {{"s", 0, "Gfx_TileBreak1"}, {"i", 0, "Gfx_TileBreak2"}, {"i", 1, "Gfx_TileBreak2b"}};
    for (const Case& c : cases) {
        Board_FromText("1", c.marks);
        Fx_RecordReset();
        ManyPieces_Sounds[27].start = 2;          // two tiles broke before this one
        Cell_BreakTile(0, 0, c.hard);
        ASSERT_EQ(Fx_CountEffect(c.shards), 1) << c.marks << c.hard;
        EXPECT_EQ(Fx_Record.effects[0].a, 200.0f) << c.shards;
    }
}

// A player's match blows a bomb with a blue blast; a cascade leaves the bomb quiet.
TEST_F(MatchResolve, OnlyAPlayersBombShowsItsBlast)
{
    for (int by_player : {1, 0}) {
        Board_FromText("5678\n.111\n2345", "....\n..O.\n....");
        Fx_RecordReset();
        Resolve(1, 1, by_player);
        EXPECT_EQ(Fx_CountEffect("Gfx_BlastBlue"), by_player) << by_player;
    }
}

} // namespace
