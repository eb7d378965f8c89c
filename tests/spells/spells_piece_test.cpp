// The piece and path spells: Chroma Frenzy's picks, the Launcher's and the Stomper's candidates,
// Chain Lightning's strikes and two-pass search, the Magic Sword's blade, the Chroma path's phases
// and storage, Revelation's timing and Magic Catch.
#include "tests/spells/spells_fixture.h"

#include <string>

namespace {

class PieceSpells : public SpellsFixture {
protected:
    static int Count(char kind)
    {
        int n = 0;
        for (char c : Board_ToText()) n += c == kind;
        return n;
    }
};

TEST_F(PieceSpells, ChromaFrenzyPicks)
{
    // level 0: at most six rainbows among the ordinary pieces, paid once
    Board_FromText("1234512345\n2345123451\n3451234512", "cc........\n..........\n..........");
    Take(SPELL_CHROMA_FRENZY, 0);
    EXPECT_GE(Count('*'), 1);
    EXPECT_LE(Count('*'), 6);
    EXPECT_FALSE(Table[0][0]->piece_id->color == PIECE_RAINBOW);   // chained: not ordinary
    EXPECT_EQ(Match_Mana, 150 - 40);
    EXPECT_EQ(Spellsticked, 0);
    // level 1: the first lands on the one cell with a tile
    Board_FromText("1234512345\n2345123451", "..........\n.......s..");
    Match_Mana = 150;
    Take(SPELL_CHROMA_FRENZY, 1);
    EXPECT_EQ(Table[7][1]->piece_id->color, PIECE_RAINBOW);
    EXPECT_EQ(Match_Mana, 150 - 80);
    // no ordinary piece: nothing, no cost
    Board_FromText("123\n231", "ccc\nfff");
    Match_Mana = 150;
    Take(SPELL_CHROMA_FRENZY, 0);
    EXPECT_EQ(Count('*'), 0);
    EXPECT_EQ(Match_Mana, 150);
    EXPECT_EQ(Fx_CountSound(Snd_SpellChromaFrenzy), 2);
}

TEST_F(PieceSpells, LauncherCandidates)
{
    // the neighbour rule: after one snowball at column 3 or 4 the other is next to it; the failed
    // draws run out and the cast ends
    Board_FromText("1o121");
    Take(SPELL_LAUNCHER, 0);
    const std::string row = Board_ToText();
    EXPECT_EQ(Count('o'), 2);
    EXPECT_NE(row[0], 'o');
    EXPECT_NE(row[2], 'o');
    EXPECT_EQ(Match_Mana, 150 - 40);
    // more than ten snowballs met before the free cells: nothing is taken, nothing paid
    Board_FromText("ooooooooooo\n...........\n12121212121");
    Match_Mana = 150;
    Take(SPELL_LAUNCHER, 0);
    EXPECT_EQ(Count('o'), 11);
    EXPECT_EQ(Match_Mana, 150);
    // ten are not more than ten
    Board_FromText("oooooooooo.\n...........\n12121212121");
    Take(SPELL_LAUNCHER, 2);
    EXPECT_EQ(Count('o'), 14);
    // tiled cells, boxes and items are never candidates
    Board_FromText("1212\n2I21", "sb..\n..ss");
    Match_Mana = 150;
    Take(SPELL_LAUNCHER, 2);
    EXPECT_EQ(Board_ToText()[0], '1');
    EXPECT_EQ(Board_ToText()[1], '2');
    EXPECT_EQ(Board_ToText()[6], 'I');
    // a candidate whose centre is outside the game zone is drawn, fails and costs a draw
    Board_FromText("1212\n2121");
    GameZone_X = GameZone_Y = 40;                           // between the first cells' centres
    gamezone_dx = gamezone_dy = 20;
    Match_Mana = 150;
    Take(SPELL_LAUNCHER, 2);
    EXPECT_EQ(Count('o'), 0);
    EXPECT_EQ(Match_Mana, 150 - 100);                      // there were candidates: it is paid
}

TEST_F(PieceSpells, StomperMakesBoxesAndEmptiesThePower)
{
    Board_FromText("1212121\n2121212\n1212121");
    Wizard_Select(5);
    Wizard_Power = 1;
    Take(SPELL_STOMPER, 1);
    EXPECT_GE(Count('X'), 1);
    EXPECT_LE(Count('X'), 5);
    EXPECT_EQ(Wizard_Power, 0);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(SpellsRuning, 0);
    for (int x = 0; x < Table_DX; ++x)
        for (int y = 0; y < Table_DY; ++y) {
            const Piece* p = Table[x][y]->piece_id.get();
            if (p && p->color == PIECE_STOMPER) {
                EXPECT_EQ(p->spelldata_counter, 1);
            }
        }
}

TEST_F(PieceSpells, LightningSearchPasses)
{
    // from (0, 0), kind 2; a map of the other pieces of kind 2 with their tiles; the one chosen
    struct Case { const char* pieces; const char* marks; int x, y; };
    const Case cases[] = {
        // first pass: the first in column order, a higher tile replaces a nearer one
        {"2..2\n....\n....\n....\n2...", nullptr, 0, 4},
        {"2..2\n....\n....\n....\n2...", "...s\n....\n....\n....\n....", 3, 0},
        // nearer than 3 cells is skipped while farther ones are within reach
        {"22.2", nullptr, 3, 0},
        // second pass: nothing within reach; the farthest, or a near one on a higher tile
        {"21.....2", nullptr, 7, 0},
        {"22......", ".s......", 1, 0},
    };
    for (const Case& c : cases) {
        Board_FromText(c.pieces, c.marks);
        Point next{-1, -1};
        ASSERT_TRUE(ChainLightning_FindNext(0, 0, 2, &next)) << c.pieces;
        EXPECT_EQ(next.x, c.x) << c.pieces;
        EXPECT_EQ(next.y, c.y) << c.pieces;
    }
    // a reserved cell waits for the second pass
    Board_FromText("2..2\n....\n....\n2...");
    Table[3][0]->busy = Cell_ReserveMarker;
    Point next;
    ASSERT_TRUE(ChainLightning_FindNext(0, 0, 2, &next));
    EXPECT_EQ(next.x, 0);
    EXPECT_EQ(next.y, 3);
    Table[0][3]->busy = Cell_ReserveMarker;
    ASSERT_TRUE(ChainLightning_FindNext(0, 0, 2, &next));  // both reserved: the second pass
    EXPECT_EQ(next.x, 0);
    EXPECT_EQ(next.y, 3);
    Board_FromText("2111");
    EXPECT_FALSE(ChainLightning_FindNext(0, 0, 2, &next));
}

TEST_F(PieceSpells, LightningStrikesUntilItsStrikesRunOut)
{
    Board_FromText("211211211211211211211211");            // eight of kind 2, three cells apart
    const int cl = Take(SPELL_CHAIN_LIGHTNING, 0);          // five strikes
    ClickAt(0, 0);
    EXPECT_EQ(Match_Mana, 150 - 50);
    EXPECT_EQ(SpellsRuning, 1);
    int frames = 0;
    while (SpellsRuning > 0 && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Count('2'), 3);
    EXPECT_EQ(Spell_Datas[cl].runing, 0);
    EXPECT_EQ(Fx_CountEffect("Gfx_Flashes"), 4);
    // with the view scrolled the flashes start on the struck cell as the screen shows it
    Board_FromText("211211");
    Screen_X = -300, Screen_Y = 120;
    Fx_RecordReset();
    Take(SPELL_CHAIN_LIGHTNING, 0);
    ClickAt(0, 0);
    for (int f = 0; f < 100 && Fx_CountEffect("Gfx_Flashes") == 0; ++f) Frames(1);
    bool seen = false;
    for (const FxEffectCall& e : Fx_Record.effects)
        if (e.name == "Gfx_Flashes" && !seen) {
            seen = true;
            EXPECT_EQ(e.x, Table_X0 + Cell_HalfDX + 300);
            EXPECT_EQ(e.y, Table_Y0 + Cell_HalfDY - 120);
        }
    EXPECT_TRUE(seen);
    Screen_X = Screen_Y = 0;
    while (SpellsRuning > 0) Frames(1);
    // a lone piece of its kind: struck once, then it ends
    Board_FromText("1112111");
    Take(SPELL_CHAIN_LIGHTNING, 0);
    ClickAt(3, 0);
    Frames(1);
    EXPECT_EQ(SpellsRuning, 0);
    EXPECT_EQ(Count('2'), 0);
    // a strike that fails uses no strike but jumps on
    Board_FromText("2112112");
    const int c2 = Take(SPELL_CHAIN_LIGHTNING, 0);
    ClickAt(0, 0);
    Table[0][0]->piece_id->frozen = 1;
    Frames(1);
    EXPECT_EQ(Spell_Datas[c2].data4, 5);
    EXPECT_EQ(Spell_Datas[c2].data1, 3);
    // a click on no target: dropped with a refusal, no cost
    Spells_ResetAll();
    Board_FromText("1X11");
    Match_Mana = 150;
    Take(SPELL_CHAIN_LIGHTNING, 0);
    ClickAt(1, 0);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(SpellsRuning, 0);
    EXPECT_EQ(Match_Mana, 150);
}

TEST_F(PieceSpells, SwordBladeCells)
{
    Board_FromText("1111111111111\n1111111111111\n1111111111111\n1111111111111\n1111111111111\n"
                   "1111111111111\n1111111111111\n1111111111111\n1111111111111\n1111111111111\n"
                   "1111111111111");
    const int sword = SPELL_MAGIC_SWORD * 3;                // blade of 5 cells
    struct Case { float angle; int sx, sy; std::vector<Point> cells; };
    const Case cases[] = {
        {0, 5, 5, {{6, 5}, {7, 5}, {8, 5}, {9, 5}}},                    // the x-step tip is not hit
        {45, 5, 5, {{6, 6}, {7, 7}, {8, 8}}},
        {90, 5, 5, {{5, 6}, {5, 7}, {5, 8}, {5, 9}, {5, 10}}},          // a y-step tip is
        {180, 5, 5, {{4, 5}, {3, 5}, {2, 5}, {1, 5}}},
        {180, 2, 0, {}},                                                // row 0 is never hit
        {180, 3, 1, {{2, 1}, {1, 1}}},                                  // nor column 0
    };
    for (const Case& c : cases) {
        Spell_Datas[sword].data1 = c.sx * 64 + 32;
        Spell_Datas[sword].data2 = c.sy * 64 + 32;
        Spell_Datas[sword].rdata2 = c.angle;
        const std::vector<Point> got = MagicSword_Cells(sword);
        ASSERT_EQ(got.size(), c.cells.size()) << c.angle << " at " << c.sx << "," << c.sy;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.cells[i].x) << c.angle << " #" << i;
            EXPECT_EQ(got[i].y, c.cells[i].y) << c.angle << " #" << i;
        }
    }
}

TEST_F(PieceSpells, SwordSwingTurnsTwiceAsFastAndEnds)
{
    Board_FromText("1111111\n1111111\n1111111\n1111111\n1111111");
    Wizard_Select(1);
    const int sword = Take(SPELL_MAGIC_SWORD, 0);
    PointAt(3, 2);
    Frames(40);                                             // faded in
    EXPECT_EQ(Spell_Datas[sword].data3, 1);
    ClickAt(3, 2);
    Spells_OnTableClick();                                  // the release of the same click
    EXPECT_EQ(SpellsRuning, 1);
    const float before = Spell_Datas[sword].rdata2;
    Frames(1);
    EXPECT_NEAR(Spell_Datas[sword].rdata2 - before, 2 * 200 * 0.016f, 0.01f);
    EXPECT_EQ(Spells_UpdateActions(), 1);                   // the swing holds the board
    int frames = 2;
    while (SpellsRuning > 0 && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 16);                                  // 0.25 s
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(Spell_Datas[sword].mouse_sticked, 0);
    EXPECT_LT(Count('1'), 35);
    // outside the game zone the click drops it free
    Take(SPELL_MAGIC_SWORD, 0);
    gamezone_dx = 100;
    PointAt(5, 2);
    ClickAt(5, 2);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(SpellsRuning, 0);
}

TEST_F(PieceSpells, ChromaPathStorageAndPhases)
{
    Board_FromText("1234512345\n2345123451\n3451234512");
    const int path = SPELL_CHROMA_PATH * 3;
    Spell_Datas[path].data1 = 0;
    for (int i = 0; i < 12; ++i) Path_Append(path, i % 10, i / 10);
    EXPECT_EQ(Spell_Datas[path].data1, 12);                 // counted
    EXPECT_EQ(Path_GetCell(path, 10), 0 + 1 * PATH_PACK);   // the eleventh is stored
    EXPECT_EQ(Path_GetCell(path, 11), 0);                   // the twelfth reads as (0, 0)
    EXPECT_EQ(Spell_Datas[path].d11, 0);                    // and wrote nothing beyond
    Spells_ResetAll();

    const int cp = Take(SPELL_CHROMA_PATH, 0);             // seven cells
    ClickAt(0, 0);
    Spells_OnTableClick();                                  // the release of the same click
    EXPECT_EQ(SpellsRuning, 1);
    Frames(20);                                             // the player stays still: it waits
    EXPECT_EQ(Spell_Datas[cp].data2, CHROMA_PATH_COLLECT);
    EXPECT_EQ(Spell_Datas[cp].data1, 1);
    for (int x = 1; x < 7; ++x) {
        PointAt(x, 0);
        Frames(1);
    }
    EXPECT_EQ(Spell_Datas[cp].data2, CHROMA_PATH_WAIT);
    EXPECT_EQ(Spellsticked, 1);
    Frames(20);                                             // 300 ms, then the conversions
    EXPECT_EQ(Spellsticked, 0);
    Frames(60);
    EXPECT_EQ(SpellsRuning, 0);
    EXPECT_EQ(Board_ToText().substr(0, 11), "*******345\n");
}

TEST_F(PieceSpells, RevelationTiming)
{
    Board_FromText("12345\n23451\n34512", "F....\n..b..\n....F");
    Wizard_Select(6);
    const int rv = Take(SPELL_REVELATION, 2);
    EXPECT_EQ(Table[0][0]->fow + Table[4][2]->fow, 0);      // the fog at once
    EXPECT_EQ(Table[2][1]->proxy, 1);
    EXPECT_EQ(SpellsRuning, 1);
    // a second one while the glow is on is refused
    Take(SPELL_REVELATION, 2);
    EXPECT_EQ(SpellsRuning, 1);
    const int wood = Fx_CountSound(Snd_WoodboxBreak);
    int frames = 0;
    while (Table[2][1]->proxy == 1 && frames < 200) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 94);                                  // 1.5 s
    EXPECT_EQ(Fx_CountSound(Snd_WoodboxBreak), wood + 2);   // the box's own, and once for all
    Frames(20);
    EXPECT_EQ(Fx_CountSound(Snd_WoodboxBreak), wood + 2);
    EXPECT_GT(Revelation_Glow, 0.0f);
    while (SpellsRuning > 0 && frames < 2000) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Revelation_Glow, 0.0f);
    EXPECT_EQ(Spell_Datas[rv].runing, 0);
    EXPECT_GT(frames, 12000 / 16);
}

TEST_F(PieceSpells, MagicCatchCollectsOnce)
{
    Board_FromText("1234\n2I41\n3412");
    Table[1][1]->piece_id->bdp_type = ITEM_KIND_MONEY;
    Wizard_Select(4);
    Wizard_Power = 1;
    Take(SPELL_MAGIC_CATCH, 2);                             // three items asked, one there
    EXPECT_EQ(Table[1][1]->piece_id ? Table[1][1]->piece_id->color : 0, 0);
    EXPECT_EQ(Wizard_Power, 0);
    EXPECT_EQ(Scroll_Active, 1);
    EXPECT_EQ(Match_Mana, 150);
    Scroll_Active = 0;
    Game_paused = 0;
}

} // namespace
