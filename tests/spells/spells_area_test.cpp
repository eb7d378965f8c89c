// The area spells: the square at the room's edges, the Bomb, the Chain Breaker by level, the Bog
// Blaster's delayed blast, the Fireball's fronts and where they stop, and the paths without target.
#include "tests/spells/spells_fixture.h"

#include <string>

namespace {

class AreaSpells : public SpellsFixture {
protected:
    // Runs the running spells frame by frame until none runs (at most `cap` frames); the frames run.
    static int RunOut(int cap = 600)
    {
        int n = 0;
        while (SpellsRuning > 0 && n < cap) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(AreaSpells, SquareIsCutAtTheRoomEdgeNeverShifted)
{
    Board_FromText("111111111111\n111111111111\n111111111111\n111111111111\n111111111111");   // 12 x 5
    struct Case { int hx, hy, side, x, y, w, h; };
    const Case cases[] = {
        {10, 2, 4, 8, 0, 4, 4},     // even side: two cells before, one after
        {5, 2, 3, 4, 1, 3, 3},
        {0, 0, 5, 0, 0, 3, 3},      // cut at the left and top edges
        {11, 4, 5, 9, 2, 3, 3},     // cut at the right and bottom edges
        {1, 1, 3, 0, 0, 3, 3},      // touching the edge: nothing cut
        {6, 2, -1, 0, 0, 12, 5},    // the whole room
    };
    for (const Case& c : cases) {
        const SpellRect r = Spell_Square(c.hx, c.hy, c.side);
        EXPECT_EQ(r.x, c.x) << c.hx << "," << c.hy << " side " << c.side;
        EXPECT_EQ(r.y, c.y) << c.hx << "," << c.hy << " side " << c.side;
        EXPECT_EQ(r.w, c.w) << c.hx << "," << c.hy << " side " << c.side;
        EXPECT_EQ(r.h, c.h) << c.hx << "," << c.hy << " side " << c.side;
    }
}

TEST_F(AreaSpells, BombExplodesItsSquareAndPays)
{
    Board_FromText("12345\n23451\n34512\n45123\n51234");
    const int bomb = Take(SPELL_BOMB, 0);
    PointAt(2, 2);
    Frames(1);                                              // the preview pushes the pieces away
    EXPECT_EQ(Table[1][1]->piece_id->bounce_step, 4);
    EXPECT_EQ(Table[0][0]->piece_id->bounce_step, 0);
    ClickAt(2, 2);
    EXPECT_EQ(Board_ToText(), "12345\n2...1\n3...2\n4...3\n51234\n");
    EXPECT_EQ(Match_Mana, 150 - 40);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(Spell_Datas[bomb].mouse_sticked, 0);
    EXPECT_EQ(SpellsRuning, 0);
    EXPECT_EQ(Fx_CountSound(Snd_SpellBomb), 1);
}

TEST_F(AreaSpells, BombWithoutTargetDropsEverythingFree)
{
    Board_FromText("##12\n##34\n1234");
    Take(SPELL_BOMB, 0);
    ClickAt(0, 0);                                          // the square holds only void cells
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(Match_Mana, 150);
    EXPECT_EQ(Board_ToText(), "##12\n##34\n1234\n");
    // the push-away bounce leaves frozen pieces and stomper boxes still
    Board_FromText("1X\n22", ".. \n.f");
    PointAt(0, 0);
    Bomb_IsTarget(1, 0);
    Bomb_IsTarget(1, 1);
    Bomb_IsTarget(0, 1);
    EXPECT_EQ(Table[1][0]->piece_id->bounce_step, 0);
    EXPECT_EQ(Table[1][1]->piece_id->bounce_step, 0);
    EXPECT_EQ(Table[0][1]->piece_id->bounce_step, 4);
    EXPECT_NEAR(Table[0][1]->piece_id->angle, 90.0f, 0.5f);   // straight down, away from the pointer
}

TEST_F(AreaSpells, ChainBreakerByLevel)
{
    // level, chains left on the double-chained piece and on the single one, mana paid
    struct Case { int level, left_double, left_single, cost; };
    const Case cases[] = {{0, 1, 0, 30}, {1, 0, 0, 50}, {2, 0, 0, 75}};
    for (const Case& c : cases) {
        Board_FromText("12345\n23451\n34512", ".....\n.dc..\n.....");
        Match_Mana = 150;
        Take(SPELL_CHAIN_BREAKER, c.level);
        ClickAt(1, 1);
        EXPECT_EQ(Table[1][1]->piece_id->shields_count, c.left_double) << c.level;
        EXPECT_EQ(Table[2][1]->piece_id->shields_count, c.left_single) << c.level;
        EXPECT_EQ(Match_Mana, 150 - c.cost) << c.level;
        EXPECT_EQ(Spellsticked, 0);
    }
    // no chain in the square: the hint conversation, the spell dropped, no cost
    Board_FromText("12345\n23451\n34512", "....c\n.....\n.....");
    Match_Mana = 150;
    Take(SPELL_CHAIN_BREAKER, 0);
    ClickAt(1, 1);
    EXPECT_EQ(Dialog_Seen[323], 1);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(Match_Mana, 150);
    EXPECT_EQ(Table[4][0]->piece_id->shields_count, 1);
}

TEST_F(AreaSpells, TakingAChainBreakerBringsTheNearestChainIntoView)
{
    Board_FromText("1111111111111\n1111111111111", ".............\n...........c.");
    GameZone_X = GameZone_Y = 0;
    gamezone_dx = 320;
    gamezone_dy = 256;
    Some_Chains_in_That_Room = 1;                           // the drawing saw one this frame
    Scroll_Active = 0;
    Take(SPELL_CHAIN_BREAKER, 0);
    EXPECT_EQ(Scroll_Active, 1);
    EXPECT_EQ(Scroll_ToX, 11 * 64 + 32 - 160);
    EXPECT_EQ(Scroll_BackMs, -1);
    EXPECT_EQ(Scroll_GoMs, 1000);
    Scroll_Active = 0;
    Game_paused = 0;
}

TEST_F(AreaSpells, BogBlasterBlastsAfterItsDelayWhileTheBoardRuns)
{
    Board_FromText("12345\n23451\n34512\n45123", ".....\n.F...\n..b..\n.....");
    Rooms_Table[0]->state = 1;
    Wizard_Select(3);
    Wizard_Power = 1;
    const int bog = Take(SPELL_BOG_BLASTER, 0);
    ClickAt(2, 2);
    EXPECT_EQ(Spell_Datas[bog].runing, 1);
    EXPECT_EQ(Wizard_Power, 0);                             // a wizard spell empties the power
    EXPECT_EQ(Fx_CountSound(Snd_SpellShuffle), 1);
    int frames = 0;
    while (Table[1][1]->fow && frames < 100) {
        EXPECT_EQ(Spells_UpdateActions(), 0) << frames;     // the board keeps running
        ++frames;
    }
    EXPECT_EQ(frames, 32);                                  // 500 ms of 16 ms frames
    EXPECT_EQ(Table[2][2]->proxy, 0);
    EXPECT_EQ(Fx_CountSound(Snd_SpellShuffle), 2);
    EXPECT_EQ(SpellsRuning, 1);
    Spells_UpdateActions();
    EXPECT_EQ(SpellsRuning, 0);
    EXPECT_EQ(Spell_Datas[bog].runing, 0);
}

TEST_F(AreaSpells, BogBlasterWithoutTargetIsDroppedFree)
{
    // fog under a frozen piece is no target
    Board_FromText("12345\n23451\n34512", ".....\n.F...\n.....");
    Table[1][1]->piece_id->frozen = 1;
    Take(SPELL_BOG_BLASTER, 0);
    ClickAt(2, 1);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(SpellsRuning, 0);
    EXPECT_EQ(Dialog_Seen[612], 1);
    EXPECT_EQ(Table[1][1]->fow, 1);
    EXPECT_GT(Fx_CountEffect("Gfx_RemainTilesHint"), 0);
    // on a touch screen only a tap shows the hint
    Touch_screen_ready = 1;
    Previous_Touch_Flags = 0;
    Take(SPELL_BOG_BLASTER, 0);
    ClickAt(2, 1);
    EXPECT_EQ(Dialog_Seen[628], 0);
    Previous_Touch_Flags = 25;
    Take(SPELL_BOG_BLASTER, 0);
    ClickAt(2, 1);
    EXPECT_EQ(Dialog_Seen[628], 1);
    Touch_screen_ready = 0;
}

TEST_F(AreaSpells, FireballStops)
{
    // one row; the origin column; the row after the fronts have run out at level 0 (arms of 3)
    // or level 2 (arms of 7)
    struct Case { const char* pieces; const char* marks; int level, origin; const char* after; };
    const Case cases[] = {
        {"12345123451", nullptr, 0, 5, "123.....451"},                  // the arm length
        {"12345123451", nullptr, 2, 5, "..........."},                  // the room's edges
        {"12#45123451", nullptr, 2, 5, "12#........"},                  // a void cell
        {"12345123451", "..P........", 2, 5, "123........"},            // a portal cell
        {"12345123451", "....b......", 2, 5, "..........."},            // the box takes a hit; the front goes on
    };
    for (const Case& c : cases) {
        Board_FromText(c.pieces, c.marks);
        Match_Mana = 150;
        Take(SPELL_FIREBALL, c.level);
        PointAt(c.origin, 0);
        Frames(1);
        ClickAt(c.origin, 0);
        EXPECT_EQ(SpellsRuning, 1) << c.pieces;
        EXPECT_EQ(Spells_UpdateActions(), 1) << c.pieces;   // the fronts hold the board
        RunOut();
        EXPECT_EQ(SpellsRuning, 0) << c.pieces;
        std::string row = Board_ToText();
        for (int x = 0; x < 11; ++x)
            if (Table[x][0]->piece_id && Table[x][0]->piece_id->triggered) row[(size_t)x] = '.';
        EXPECT_EQ(row, std::string(c.after) + "\n") << c.pieces << " level " << c.level;
    }
    // the box took one hit and the piece under it stayed
    EXPECT_EQ(Table[4][0]->proxy, 0);
}

TEST_F(AreaSpells, FireballOnAStomperBoxIsDroppedFree)
{
    Board_FromText("12X45");
    const int fire = Take(SPELL_FIREBALL, 0);
    ClickAt(2, 0);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(Spell_Datas[fire].runing, 0);
    EXPECT_EQ(Match_Mana, 150);
    EXPECT_EQ(Board_ToText(), "12X45\n");
}

TEST_F(AreaSpells, FireballPreviewArms)
{
    Board_FromText("1234512345\n2345123451\n34#1234512", nullptr);
    Take(SPELL_FIREBALL, 1);                                // arms of 5, the origin counted
    PointAt(2, 1);
    Frames(1);
    EXPECT_EQ(Fireball_ArmEnds[0], 0);                      // left: the board's edge
    EXPECT_EQ(Fireball_ArmEnds[1], 7 * 64);                 // right: five cells from the origin
    EXPECT_EQ(Fireball_ArmEnds[2], 0);                      // up: the edge
    EXPECT_EQ(Fireball_ArmEnds[3], 2 * 64);                 // down: the void cell
    EXPECT_GT(Fx_CountEffect("Gfx_DrawAnimatedFrame"), 0);
}

TEST_F(AreaSpells, UnregisteredVariantsAndDeveloperCasts)
{
    Board_FromText("12345\n23451\n34512", ".....\n.cc..\n.....");
    SpellType* t = Spell_Register(SPELL_BOG_BLASTER_SHOP, 1, BogBlaster_InitMana);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data1, 3);
    EXPECT_EQ(t->mana, 15);
    Spell_Types[1] = nullptr;                               // spell 0 stays unregistered
    // the random breaker: as many breaks as the owned level of spell 9 allows, one chain each
    Spell_SetLevel(SPELL_WIZ_CHAIN_BREAKER, 0);
    const int cb = SPELL_CHAIN_BREAKER * 3;
    Spell_Datas[cb].data1 = 0, Spell_Datas[cb].data2 = 0, Spell_Datas[cb].data3 = 5, Spell_Datas[cb].data4 = 3;
    ChainBreaker_BreakRandom(cb);
    EXPECT_EQ(Table[1][1]->piece_id->shields_count + Table[2][1]->piece_id->shields_count, 0);
    // a developer cast takes the owned level's entry and steps the owned level on, wrapping
    Spell_SetLevel(SPELL_BOMB, 2);
    Spell_DevCast(SPELL_BOMB);
    EXPECT_EQ(Spell_Datas[SPELL_BOMB * 3 + 2].mouse_sticked, 1);
    EXPECT_EQ(Spell_GetLevel(SPELL_BOMB), 0);
}

} // namespace
