// Items to bring down (kinds, exits, rewards, the flight off the board), coins and bottles (drops,
// expiry, payment), frost, portals and keys, the 3 x 3 block.
#include "tests/board/specials_fixture.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/spells.h"

#include <string>

namespace {

// Checks items, coins, frost and portals by building a tiny board from text, setting the globals a
// rule depends on, calling the board function directly and reading back cells, pieces, match
// totals and recorded effects. Cells are addressed as column, then row. A test often holds a piece
// in a PieceRef before the call, because the call can take it out of its cell and its end state is
// then read through that reference. SetUp turns drops and spells off, and a test switches on what
// it needs.
class Items : public SpecialsFixture {
protected:
    void SetUp() override
    {
        SpecialsFixture::SetUp();
        Match_ManaLevel = 5;
        Spellsticked = Spells_AnyOwned = 0;
        Dev_ForceCollect = 0;
        Level_Coin1Proc = Level_Coin2Proc = Level_ManaBottleGenPeriod = 0;
    }
    // Tests leave Relaxed_Mode at values such as 0, 3 and 8. The global outlives the fixture, so
    // it goes back to 1 here.
    void TearDown() override { Relaxed_Mode = 1; }
    // Zeroes the totals so that a case in a loop can compare plain amounts. The hammer refill and
    // Inv_Record are not covered; loops that read them clear them separately.
    static void Counters()
    {
        Match_money = Match_Mana = 0;
        Match_Coin1_gathered = Match_Coin2_gathered = 0;
        Match_Timed_Coin1_gathered = Match_Timed_Coin2_gathered = 0;
        Match_manabottles_counted = Match_AmuletsNbr = 0;
    }
};

// ---- creating items -------------------------------------------------------------------------------

TEST_F(Items, KindByLevelSpellsAndVariant)
{
    // kind is what the caller asks for, want what it gets. Kind 10 becomes 5 without a spell and
    // stays 10 with one. Seed 97 stays itself at levels 1 and 2 and is drawn from 98..111 at level
    // 3. In mode 3 the same seed gives no item at level 1 and kind 5 at level 3.
    struct Case { int level, kind, spells, mode, want; };   // want -1: no item; 0: a seed 98..111
    const Case cases[] = {
        {1, 97, 0, 1, 97}, {2, 97, 0, 1, 97}, {3, 97, 0, 1, 0}, {3, 10, 0, 1, 5}, {3, 10, 1, 1, 10},
        {3, 30, 0, 1, 30}, {1, 97, 0, 3, -1}, {3, 97, 0, 3, 5}, {3, 31, 1, 3, 10}, {3, 8, 1, 3, 10},
        {3, 11, 0, 3, 11},
    };
    for (const Case& c : cases) {
        Board_FromText("12\n21");
        LevelCrt = c.level;
        Spells_AnyOwned = c.spells;
        Relaxed_Mode = c.mode;
        const PieceRef old = At(0, 0);
        const PieceRef p = BDP_Create(0, 0, c.kind, 3, 0);
        const std::string at = std::to_string(c.level) + "/" + std::to_string(c.kind) + "/" + std::to_string(c.mode);
        if (c.want < 0) {
            EXPECT_FALSE(p) << at;
            EXPECT_TRUE(At(0, 0) == old) << at;   // the cell is left as it was
            continue;
        }
        ASSERT_TRUE(p) << at;
        if (c.want == 0) {
            EXPECT_GE(p->bdp_type, 98) << at;
            EXPECT_LE(p->bdp_type, 111) << at;
        } else {
            EXPECT_EQ(p->bdp_type, c.want) << at;
        }
        EXPECT_TRUE(At(0, 0) == p) << at;
        EXPECT_TRUE(p->coin_old_pc == old) << at;
        EXPECT_EQ(old->state2, 99) << at;
        EXPECT_EQ(p->key_type, 3) << at;
        EXPECT_EQ(p->color, PIECE_BDP);
    }
}

TEST_F(Items, KindAndKeyFromTheCellAndTheKeyItem)
{
    Board_FromText("..\n..");
    Table[1][1]->bottom_line = 30;
    Table[1][1]->Key_type = 4;
    // Kind 0 and key type -1 mean that both come from the cell: bottom_line 30 becomes the kind
    // and Key_type 4 the key type. The frost of 2 still comes from the argument.
    const PieceRef a = BDP_Create(1, 1, 0, -1, 2);
    EXPECT_EQ(a->bdp_type, 30);
    EXPECT_EQ(a->key_type, 4);
    EXPECT_EQ(a->frozen, 2);
    const PieceRef k = BDP_CreateType20(0, 0, 5, 1);
    EXPECT_EQ(Table[0][0]->bottom_line, ITEM_KIND_KEY);
    EXPECT_EQ(k->bdp_type, ITEM_KIND_KEY);
    EXPECT_EQ(k->key_type, 5);
    EXPECT_EQ(k->frozen, 1);
    EXPECT_FALSE(BDP_Create(-1, 0, 30, 0, 0));
}

TEST_F(Items, NoItemInTheVariantLeavesTheCellEmpty)
{
    Board_FromText("1.2");
    LevelCrt = 1;
    Relaxed_Mode = 3;                        // relaxed with the reduced-coin bit
    Table[1][0]->bottom_line = 97;           // a seed
    // This call takes pixels: with cells 64 wide, x 64 is column 1. The kind comes from the cell's
    // bottom_line, and a seed at level 1 in mode 3 is refused, so no half-made piece may stay
    // behind.
    EXPECT_FALSE(Piece_CreateByColor(64, 0, PIECE_BDP));
    EXPECT_FALSE(At(1, 0));
}

// ---- exits ------------------------------------------------------------------------------------

TEST_F(Items, ExitsOfTheBoard)
{
    // marks lies over pieces cell by cell, D for a door and P for a portal. portal is the state
    // written at (0, 2): 1 locked, 2 opening, 0 leaves the cell alone.
    struct Case { const char* pieces; const char* marks; int portal; bool collected; const char* what; };
    const Case cases[] = {
        {"1\n2\nI", "...", 0, true, "last row"},
        {"1\nI\n.", ".\n.\n.", 0, false, "empty field below"},
        {"1\nI\n#", ".\n.\n.", 0, true, "void below"},
        {"1\nI\n.", ".\n.\nD", 0, true, "door below"},
        {"1\nI\n.", ".\n.\nP", 1, true, "locked portal below"},
        {"1\nI\n.", ".\n.\nP", 2, false, "opening portal below"},
        {"1\nI\n2", ".\n.\n.", 0, false, "gem below"},
    };
    for (const Case& c : cases) {
        Board_FromText(c.pieces, c.marks);
        if (c.portal) Table[0][2]->portal_data = c.portal;
        PieceRef item;
        for (int y = 0; y < Table_DY; ++y)
            if (At(0, y) && At(0, y)->color == PIECE_BDP) item = At(0, y);
        ASSERT_TRUE(item) << c.what;
        Specials_Update();
        EXPECT_EQ(item->state2 == ITEM_LEAVING, c.collected) << c.what;
    }
    Board_FromText("1\n2\nI");
    const PieceRef falling = At(0, 2);
    falling->falling = 1;
    Specials_Update();
    EXPECT_EQ(falling->state2, ITEM_ON_BOARD);   // waits until it rests
    // The fall ends before the intro flag is set, so in the last check only the flag can hold the
    // item back.
    falling->falling = 0;
    IngameIntro_On = 1;
    Specials_Update();
    EXPECT_EQ(falling->state2, ITEM_ON_BOARD);   // not during the reveal
}

TEST_F(Items, DeveloperCounterCollects)
{
    Board_FromText("I.I\n123\n312");
    // Both items stand above gems, where no exit rule applies, so an item that goes was taken
    // through this counter, which the update uses up.
    Dev_ForceCollect = DEV_COLLECT_FIRST;
    Specials_Update();
    EXPECT_EQ(Dev_ForceCollect, 0);
    int leaving = 0;
    for (int x : {0, 2}) leaving += Table[x][0]->piece_id ? 0 : 1;
    EXPECT_EQ(leaving, 1);                   // only the first one
}

// ---- collecting -------------------------------------------------------------------------------

TEST_F(Items, RewardsByKind)
{
    // The numbers are the totals expected after one collection; charges is the hammer refill and
    // inv the number of entries in Inv_Record. A mana item adds 1000 to the bottle counter, where
    // a bottle taken from the board adds 1.
    struct Case { int kind; int money, amulets, bottles, charges, inv, sparks; bool mana; };
    const Case cases[] = {
        {ITEM_KIND_MONEY, 200, 0, 0, 0, 0, 16, false}, {ITEM_KIND_AMULET, 0, 1, 0, 0, 0, 16, false},
        {ITEM_KIND_MANA, 0, 0, 1000, 0, 0, 16, true},  {ITEM_KIND_HAMMER, 0, 0, 0, 1, 0, 16, false},
        {40, 0, 0, 0, 0, 1, 16, false},                {100, 0, 0, 0, 0, 0, 0, false},
        {ITEM_KIND_PLACE1, 0, 0, 0, 0, 0, 16, false},
    };
    LevelCrt = 2;                            // seeds keep their kind
    for (const Case& c : cases) {
        Board_FromText("1\n2");
        // Creation can swap kinds when no spell is owned, so one is owned here; the ASSERT below
        // stops the test if the kind changed anyway.
        Spells_AnyOwned = 1;
        Counters();
        Fx_RecordReset();
        Match_saved_bought_hammer_refill = 0;
        Inv_Record.clear();
        const PieceRef p = BDP_Create(0, 1, c.kind, 0, 0);
        ASSERT_EQ(p->bdp_type, c.kind);
        BDP_Collect(p);
        EXPECT_EQ(p->state2, ITEM_LEAVING) << c.kind;
        EXPECT_FALSE(At(0, 1)) << c.kind;
        EXPECT_EQ(Match_money, c.money) << c.kind;
        EXPECT_EQ(Match_AmuletsNbr, c.amulets) << c.kind;
        EXPECT_EQ(Match_manabottles_counted, c.bottles) << c.kind;
        EXPECT_EQ(Match_saved_bought_hammer_refill, c.charges) << c.kind;
        EXPECT_EQ((int)Inv_Record.size(), c.inv) << c.kind;
        EXPECT_EQ(Fx_CountEffect("Gfx_CollectSpark"), c.sparks) << c.kind;
        EXPECT_EQ(Match_Mana > 0, c.mana) << c.kind;
        BDP_Collect(p);                      // collected once only
        EXPECT_EQ(Match_money, c.money) << c.kind;
    }
}

TEST_F(Items, FlightEndsOffScreenAndLeavesTheListASecondLater)
{
    Board_FromText("1\nI");
    const PieceRef p = At(0, 1);
    BDP_Collect(p);
    int frames = 0;
    while (p->state2 == ITEM_LEAVING && frames < 100000) {
        BDP_Update(p);
        ++frames;
    }
    ASSERT_EQ(p->state2, ITEM_FINISHED);
    EXPECT_TRUE(p->listed);
    int ms = 0;
    while (p->listed && ms < 5000) {
        BDP_Update(p);
        // One update counts as 16 ms. The delay need not be a multiple of 16, so one frame more is
        // allowed: for 1000 ms, 63 updates give 1008.
        ms += 16;
    }
    EXPECT_FALSE(p->listed);
    EXPECT_GE(ms, ITEM_REMOVE_AFTER_MS);
    EXPECT_LE(ms, ITEM_REMOVE_AFTER_MS + 16);
}

// ---- keys and portals ---------------------------------------------------------------------------

TEST_F(Items, KeyOpensTheLockedPortalsOfItsColourOnly)
{
    Board_FromText("12.\n3Z.\n...", "...\n...\nPPP");
    // The low byte of portal_data is the state and the next byte the colour, so 1 | (2 << 8) = 513
    // is a locked portal of colour 2.
    Table[0][2]->portal_data = 1 | (2 << 8);
    Table[1][2]->portal_data = 1 | (3 << 8);
    Table[2][2]->portal_data = 2 | (2 << 8);  // already opening
    const PieceRef key = At(1, 1);
    // The key has colour 2 but stands above the locked portal of colour 3. That portal gets the
    // key collected in spite of its colour; the key's colour then decides what opens, so column 0
    // opens and column 1 stays locked.
    key->key_type = 2;
    Specials_Update();                       // above a locked portal: collected
    EXPECT_FALSE(key->listed);               // a key leaves the board at once
    EXPECT_FALSE(At(1, 1));
    EXPECT_EQ(Table[0][2]->portal_data & 0xFF, 2);
    EXPECT_FLOAT_EQ(Table[0][2]->alpha_portal, 1.0f);
    EXPECT_EQ(Table[1][2]->portal_data & 0xFF, 1);
    EXPECT_EQ(Fx_CountSound(Snd_KeyLock), 1);
    EXPECT_EQ(Fx_CountSound(Snd_CollectMana), 1);
    Fx_RecordReset();
        Match_saved_bought_hammer_refill = 0;
        Inv_Record.clear();
    EXPECT_EQ(Portals_Open(PieceRef(), 6), 0);   // none of that colour: nothing, silent
    EXPECT_EQ(Fx_CountSound(Snd_KeyLock), 0);
}

TEST_F(Items, FinishedItemsOtherThanKeysOpenNoPortal)
{
    Board_FromText("I\n.", ".\nP");                    // a portal of colour 0
    const PieceRef item = At(0, 0);
    item->bdp_type = ITEM_KIND_AMULET;
    // Key type 0 equals the portal's colour, so the item's kind is what has to keep the portal
    // locked.
    item->key_type = 0;
    BDP_Finish(item);
    EXPECT_EQ(Table[0][1]->portal_data & 0xFF, 1);
    EXPECT_FALSE(item->listed);
}

// ---- coins and bottles --------------------------------------------------------------------------

TEST_F(Items, CoinPayments)
{
    // counter and sound point at globals, so one loop can check a different total for each piece.
    // Mode 3 changes the money but not the mana: C pays 200 in mode 1 and 8 in mode 3, with 32
    // mana in both.
    struct Case { char piece; int mode; int money, mana; int* counter; Sound* sound; };
    const Case cases[] = {
        {'C', 1, 200, 32, &Match_Coin1_gathered, &Snd_CoinTake},
        {'K', 1, 5, 64, &Match_Coin2_gathered, &Snd_CoinTake},
        {'T', 1, 3, 0, &Match_Timed_Coin1_gathered, &Snd_CoinTake},
        {'M', 1, 0, 24, &Match_manabottles_counted, &Snd_ManaTake},
        {'C', 3, 8, 32, &Match_Coin1_gathered, &Snd_CoinTake},
        {'K', 3, 40, 64, &Match_Coin2_gathered, &Snd_CoinTake},
        {'T', 3, 8, 0, &Match_Timed_Coin1_gathered, &Snd_CoinTake},
    };
    for (const Case& c : cases) {
        const std::string pieces = std::string("1") + c.piece;
        Board_FromText(pieces.c_str());
        Relaxed_Mode = c.mode;
        Counters();
        Fx_RecordReset();
        Match_saved_bought_hammer_refill = 0;
        Inv_Record.clear();
        const PieceRef coin = At(1, 0);
        Coin_Collect(coin, 1, 0);
        EXPECT_EQ(Match_money, c.money) << c.piece << c.mode;
        EXPECT_EQ(Match_Mana, c.mana) << c.piece << c.mode;
        EXPECT_EQ(*c.counter, 1) << c.piece << c.mode;
        EXPECT_EQ(Fx_CountSound(*c.sound), 1) << c.piece << c.mode;
        EXPECT_FALSE(At(1, 0));
        EXPECT_FALSE(coin->listed);
    }
    Board_FromText("1C", ".f");
    Counters();
    Coin_Collect(At(1, 0), 1, 0);
    EXPECT_EQ(Match_money, 0);               // a frozen coin stays
    EXPECT_TRUE(At(1, 0));
}

TEST_F(Items, CoinChanceRules)
{
    // the 1..1000 draw is always below 2001 x 0.5 and never below 0
    Board_FromText("1.2");
    Relaxed_Mode = 0;
    // Mode 0 halves the chance, and 2001 x 0.5 = 1000.5 is still above the largest draw, so a drop
    // is certain even here.
    Level_Coin1Proc = 2001;
    EXPECT_EQ(Coin_TrySpawnAt(1, 0), 1);
    EXPECT_EQ(At(1, 0)->color, PIECE_TIMED_COIN1);
    EXPECT_EQ(At(1, 0)->coin_timer, COIN_LIFE_MS);
    EXPECT_EQ(Coin_TrySpawnAt(1, 0), 0);     // occupied
    Board_FromText("1.2");
    Level_Coin1Proc = 0;
    Level_Coin2Proc = 2001;
    EXPECT_EQ(Coin_TrySpawnAt(1, 0), 1);
    EXPECT_EQ(At(1, 0)->color, PIECE_TIMED_COIN2);
    // no spell owned: no bottle however likely
    Board_FromText("1.2");
    Level_Coin2Proc = 0;
    Level_ManaBottleGenPeriod = 100000;
    EXPECT_EQ(Coin_TrySpawnAt(1, 0), 0);
    Spells_AnyOwned = 1;
    EXPECT_EQ(Coin_TrySpawnAt(1, 0), 1);
    EXPECT_EQ(At(1, 0)->color, PIECE_TIMED_MANA);
}

TEST_F(Items, TimedStyleHalvesTheCoinChance)
{
    int made[2] = {};
    for (int mode = 0; mode < 2; ++mode) {
        Relaxed_Mode = mode;
        for (int i = 0; i < 400; ++i) {
            // A coin from the previous round would occupy the cell and block the next try, so the
            // board is rebuilt.
            Board_FromText("1.2");
            Level_Coin1Proc = 1001;          // relaxed: always; timed: about half
            made[mode] += Coin_TrySpawnAt(1, 0);
        }
    }
    EXPECT_EQ(made[1], 400);
    // In timed style 1001 counts as 500.5, so about 200 of 400 tries succeed. The standard
    // deviation is about 10, and limits 80 away leave ample room for chance.
    EXPECT_GT(made[0], 120);
    EXPECT_LT(made[0], 280);
}

TEST_F(Items, ManaFactorGrowsAsTheLimitRunsOutAndNeverDividesByZero)
{
    struct Case { double left, whole; float want; };
    // The wanted values follow 2 - left / whole, held between 1 and 2: 50 of 100 gives 1.5, and
    // 150 of 100 would give 0.5 but is raised to 1. A whole of 0 or less gives 2.
    const Case cases[] = {{100, 100, 1.0f}, {50, 100, 1.5f}, {0, 100, 2.0f}, {150, 100, 1.0f},
                          {10, 0, 2.0f}, {5, -1, 2.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Coin_ManaFactor(c.left, c.whole), c.want) << c.left << "/" << c.whole;
    // a level with no time and a moves value of -1 go through the drop without a fault
    Board_FromText("1.2");
    Spells_AnyOwned = 1;
    Level_ManaBottleGenPeriod = 1;
    Level_Time = 0;
    Relaxed_Mode = 0;
    Coin_TrySpawnAt(1, 0);
    Level_MovesProc = -1;
    Relaxed_Mode = 8;
    Coin_TrySpawnAt(1, 0);
}

TEST_F(Items, OnlySmallMatchesDropAndTheFirstFreeCellTakesIt)
{
    Board_FromText("1..");
    Relaxed_Mode = 1;
    Level_Coin1Proc = 2001;
    Match_Count = 3;
    Match_List[0] = Point{0, 0};             // occupied
    Match_List[1] = Point{1, 0};
    Match_List[2] = Point{2, 0};
    // The chance is certain, so list order decides: (0, 0) is occupied, (1, 0) gets the coin, and
    // (2, 0) stays empty because one match drops one piece at most.
    Coins_TrySpawnAfterMatch();
    EXPECT_EQ(At(1, 0)->color, PIECE_TIMED_COIN1);
    EXPECT_FALSE(At(2, 0));
    Board_FromText("....");
    // Level_Coin1Proc is still 2001 and the four cells are free, so the size of the match is what
    // prevents the drop.
    Match_Count = 4;
    for (int i = 0; i < 4; ++i) Match_List[i] = Point{i, 0};
    Coins_TrySpawnAfterMatch();
    EXPECT_EQ(Board_ToText(), "....\n");
}

TEST_F(Items, TimedCoinTurnsIntoAPieceThatMakesNoLine)
{
    // Colour 1 would complete a line of three on the coin's left and colour 2 one on its right, so
    // both must be ruled out.
    Board_FromText("11T22\n34512");
    const PieceRef coin = At(2, 0);
    int frames = 0;
    while (coin->listed && frames < 2000) {
        // The timer must stand still from frame 300 to 700. A count above 700 at the end shows
        // that the coin did not expire during the fall.
        if (frames == 300) coin->falling = 1;   // a falling coin waits
        if (frames == 700) coin->falling = 0;
        TimedCoins_Update();
        ++frames;
    }
    EXPECT_GT(frames, 700);
    const PieceRef p = At(2, 0);
    ASSERT_TRUE(p);
    EXPECT_LT(p->color, PIECE_RAINBOW);
    EXPECT_NE(p->color, 1);
    EXPECT_NE(p->color, 2);
    // while the game step does not run nothing counts: the caller simply does not call
    Board_FromText("T");
    At(0, 0)->under_proxy = 1;               // under a box the timer stands
    for (int i = 0; i < 1000; ++i) TimedCoins_Update();
    EXPECT_EQ(At(0, 0)->coin_timer, COIN_LIFE_MS);
}

TEST_F(Items, ExpiredCoinWhoseEveryDrawMatchesKeepsTheLastDraw)
{
    Board_FromText("11T", nullptr, 1);       // one colour: every draw makes a line
    // The size is taken while the coin is still listed. One coin leaves and one gem comes, so it
    // must be the same afterwards; a rejected draw left in the list would raise it.
    const size_t pieces = Pieces_List.size();
    At(2, 0)->coin_timer = 0;
    TimedCoins_Update();
    ASSERT_TRUE(At(2, 0));
    EXPECT_EQ(At(2, 0)->color, 1);
    EXPECT_EQ(Pieces_List.size(), pieces);   // the rejected draws are gone, the coin too
}

// ---- frost and the 3 x 3 block ------------------------------------------------------------------

TEST_F(Items, FrostHitsThaw)
{
    Board_FromText("12", "f.");
    // Two layers and three hits: 2, 1, 0, and the third finds nothing to break. The burst count is
    // therefore 2, one per layer.
    At(0, 0)->frozen = 2;
    Frozen_Hit(0, 0);
    EXPECT_EQ(At(0, 0)->frozen, 1);
    Frozen_Hit(0, 0);
    Frozen_Hit(0, 0);
    EXPECT_EQ(At(0, 0)->frozen, 0);
    EXPECT_EQ(Fx_CountEffect("Gfx_ShardBurst"), 2);
    Frozen_Hit(1, 0);                        // not frozen: nothing
    Frozen_Hit(5, 5);
    EXPECT_EQ(Fx_CountEffect("Gfx_ShardBurst"), 2);
}

TEST_F(Items, BlockOfNineIsClippedToTheBoard)
{
    // (x, y) of the blast and the board it leaves: the nine cells around, cut at the board's edges
    struct Case { int x, y; const char* after; };
    // A blast at (3, 0) reaches columns 2 to 4 and rows -1 to 1, but only columns 2 and 3 in rows
    // 0 and 1 exist, so four gems go. At (1, 1) the full nine go. The holes stay open, as nothing
    // here makes gems fall.
    const Case cases[] = {
        {0, 0, "..34\n..41\n3412"}, {3, 0, "12..\n23..\n3412"}, {0, 2, "1234\n..41\n..12"},
        {3, 2, "1234\n23..\n34.."}, {1, 1, "...4\n...1\n...2"},
    };
    for (const Case& c : cases) {
        Board_FromText("1234\n2341\n3412");
        Board_Hit3x3(c.x, c.y);
        EXPECT_EQ(Board_ToText(), std::string(c.after) + "\n") << c.x << "," << c.y;
    }
}

} // namespace
