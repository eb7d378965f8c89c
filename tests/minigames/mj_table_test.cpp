// The mahjong table: the layout reader and its refusals, the free and pair rules, clicks, removal,
// the hint cap and the deal that can always be cleared.
#include "tests/minigames/mj_fixture.h"

#include <map>

namespace {

TEST_F(MjTest, LayoutPositionsComeBackShiftedToTheTableCorner)
{
    MjLayout l;
    std::string why;
    ASSERT_TRUE(Mj_ParseTilText(MjTil({ { 10, 4, 0 }, { 12, 4, 0 }, { 11, 5, 1 } }), 1, l, &why)) << why;
    ASSERT_EQ(3, l.count);
    EXPECT_EQ(0, l.pos[0].x);
    EXPECT_EQ(0.0f, l.pos[0].y);
    EXPECT_EQ(2, l.pos[1].x);
    EXPECT_EQ(1, l.pos[2].x);
    EXPECT_EQ(1.0f, l.pos[2].y);
    EXPECT_EQ(1, l.pos[2].z);
    EXPECT_EQ(5, l.width);     // columns 0..2 plus the tile's second column and a spare
    EXPECT_EQ(4, l.height);
    EXPECT_EQ(2, l.layers);
}

// A layout drawn on the grid 44 units lower switches the row origin at its first tile and keeps it.
TEST_F(MjTest, RowsOffByFortyFourUnitsSwitchTheRowOrigin)
{
    MjLayout l;
    ASSERT_TRUE(Mj_ParseTilText(MjTil({ { 0, 0, 0 }, { 0, 2, 0 }, { 2, 4, 0 } }, MJ_TIL_Y0_ALT), 1, l, nullptr));
    EXPECT_EQ(0.0f, l.pos[0].y);
    EXPECT_EQ(2.0f, l.pos[1].y);
    EXPECT_EQ(4.0f, l.pos[2].y);
    // layout 3 starts on that grid: the same rows without a switch, while the plain grid then
    // switches back at once
    ASSERT_TRUE(Mj_ParseTilText(MjTil({ { 0, 0, 0 }, { 0, 2, 0 } }, MJ_TIL_Y0_ALT), 3, l, nullptr));
    EXPECT_EQ(2.0f, l.pos[1].y);
    ASSERT_TRUE(Mj_ParseTilText(MjTil({ { 0, 0, 0 }, { 0, 2, 0 } }, MJ_TIL_Y0), 3, l, nullptr));
    EXPECT_EQ(2.0f, l.pos[1].y);
}

TEST_F(MjTest, BadLayoutsAreRefusedWithTheirReason)
{
    const std::string good = MjTil({ { 0, 0, 0 }, { 2, 0, 0 } });
    std::vector<MjPos> wide = { { 0, 0, 0 }, { 70, 0, 0 } };
    struct Case { std::string text, why; } cases[] = {
        { "", "no start sequence" },
        { "1101 1102 1103 2 0 0 0", "no start sequence" },
        { good.substr(0, good.size() - 20), "short or garbled" },
        { MjTil({ { 0, 0, 0 }, { 2, 0, 0 } }, MJ_TIL_Y0, 3), "short or garbled" },
        { std::string(MJ_TIL_START) + "2 0 0 0 0 0 x8448 2464 4 0 0 0 0 0 0 0 0 ", "short or garbled" },
        { MjTil({}, MJ_TIL_Y0, 0), "tile count 0" },
        { MjTil({ { 0, 0, 0 } }, MJ_TIL_Y0, 289), "tile count 289" },
        { MjTil({ { 0, 0, 8 }, { 2, 0, 0 } }), "layer outside" },
        { MjTil({ { 0, 0, -1 }, { 2, 0, 0 } }), "layer outside" },
        { MjTil({ { 0, 0, 0 }, { 0, 0, 0 } }), "overlap" },
        { MjTil({ { 0, 0, 0 }, { 1, 0, 0 } }), "overlap" },
        { MjTil({ { 0, 0, 0 }, { 0, 1, 0 } }), "overlap" },
        { MjTil({ { 0, 0, 0 }, { 1, 1.5f, 0 } }), "overlap" },
        { MjTil(wide), "larger than the table" },
        { MjTil({ { 0, 0, 0 }, { 0, 200, 0 } }), "larger than the table" },
    };
    for (const Case& c : cases) {
        MjLayout l;
        std::string why;
        EXPECT_FALSE(Mj_ParseTilText(c.text, 1, l, &why)) << c.text;
        EXPECT_NE(std::string::npos, why.find(c.why)) << c.text << " -> " << why;
    }
    // tiles of different layers may share columns and rows, and same-layer neighbours may touch
    MjLayout l;
    EXPECT_TRUE(Mj_ParseTilText(MjTil({ { 0, 0, 0 }, { 0, 0, 1 }, { 2, 0, 0 }, { 0, 2, 0 } }), 1, l, nullptr));
}

TEST_F(MjTest, AMissingOrRefusedLayoutLeavesTheTableAsItWas)
{
    Deal({ { 0, 0, 0 }, { 4, 0, 0 } });
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, Mj_ParseTilFile("./images/mahjong/layout77.til"));
    Write("layout5.til", MjTil({ { 0, 0, 0 }, { 0, 0, 0 } }));
    EXPECT_EQ(0, Mj_ParseTilFile((dir / "layout5.til").string()));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, log.find("cannot read the layout ./images/mahjong/layout77.til"));
    EXPECT_NE(std::string::npos, log.find("overlap"));
    EXPECT_EQ(2u, AllTiles().size());
    EXPECT_EQ(2, Mj_TileCount);
}

TEST_F(MjTest, AFileLayoutIsDealtWithItsCount)
{
    Write("layout2.til", MjTil({ { 0, 0, 0 }, { 2, 0, 0 }, { 4, 0, 0 }, { 6, 0, 0 } }));
    EXPECT_EQ(1, Mj_ParseTilFile((dir / "layout2.til").string()));
    EXPECT_EQ(4, Mj_TileCount);
    EXPECT_EQ(4u, AllTiles().size());
}

// The free rule: a row of three with a fourth tile above the middle, and lone tiles about it.
TEST_F(MjTest, FreeTilesAreOpenOnOneSideAndUncovered)
{
    Deal({ { 0, 0, 0 }, { 2, 0, 0 }, { 4, 0, 0 }, { 10, 0, 0 }, { 12, 1, 0 }, { 20, 0, 0 }, { 20, 0, 1 } });
    struct Case { int col, row, layer; bool free; } cases[] = {
        { 0, 0, 0, true },    // neighbour on the right only
        { 2, 0, 0, false },   // neighbours on both sides
        { 4, 0, 0, true },    // neighbour on the left only
        { 10, 0, 0, true },   // neighbour half a tile lower on the right
        { 12, 1, 0, true },
        { 20, 0, 0, false },  // covered by the tile above
        { 20, 0, 1, true },
    };
    for (const Case& c : cases) {
        MjTile* t = TileAt(c.col, c.row, c.layer);
        ASSERT_NE(nullptr, t) << c.col << "," << c.row;
        EXPECT_EQ(c.free, t->CheckAvailable() != 0) << c.col << "," << c.row << "," << c.layer;
    }
}

// Any of the nine cells above a tile (a tile covers two columns and two rows) covers it.
TEST_F(MjTest, EachOfTheNineCellsAboveCoversATile)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            Mj_ResetTable();
            Deal({ { 0, 0, 0 }, { 4, 4, 0 }, { 4 + dx, float(4 + dy), 1 } });   // the first keeps the corner
            EXPECT_FALSE(TileAt(4, 4, 0)->CheckAvailable()) << dx << "," << dy;
        }
    Mj_ResetTable();
    Deal({ { 0, 0, 0 }, { 4, 4, 0 }, { 6, 4, 1 } });
    EXPECT_TRUE(TileAt(4, 4, 0)->CheckAvailable());
}

TEST_F(MjTest, PairsMatchBySuitAndNumberAndSeasonsAndFlowersWithinTheirGroup)
{
    MjTileset::GenerateAllTiles();
    ASSERT_EQ(144, Mj_PoolCount);
    auto face = [](int ttype, int img) {
        for (int i = 0; i < Mj_PoolCount; ++i)
            if (Mj_TilePool[i].ttype == ttype && Mj_TilePool[i].img_id == img) {
                MjTile t;
                t.ttype = ttype;
                t.id = Mj_TilePool[i].id;
                t.img_id = img;
                return t;
            }
        ADD_FAILURE() << "no face " << ttype << "/" << img;
        return MjTile{};
    };
    struct Case { int t1, i1, t2, i2; bool match; } cases[] = {
        { MJ_SUIT_A, 3, MJ_SUIT_A, 3, true },    { MJ_SUIT_A, 3, MJ_SUIT_A, 4, false },
        { MJ_SUIT_A, 3, MJ_SUIT_B, 3, false },   { MJ_SEASON, 0, MJ_SEASON, 3, true },
        { MJ_FLOWER, 1, MJ_FLOWER, 2, true },    { MJ_SEASON, 1, MJ_FLOWER, 1, false },
        { MJ_WIND, 0, MJ_WIND, 0, true },        { MJ_WIND, 0, MJ_WIND, 2, false },
        { MJ_DRAGON, 2, MJ_DRAGON, 2, true },    { MJ_DRAGON, 0, MJ_DRAGON, 1, false },
    };
    for (const Case& c : cases) {
        const MjTile a = face(c.t1, c.i1), b = face(c.t2, c.i2);
        EXPECT_EQ(c.match, a.CheckPairForMe(&b) != 0) << c.t1 << "/" << c.i1 << " " << c.t2 << "/" << c.i2;
    }
    // 9 faces x 4 copies x 3 suits, 3 dragons x 4, and 4 seasons, 4 flowers, 4 winds x 4
    std::map<int, int> per_type;
    for (int i = 0; i < Mj_PoolCount; ++i) ++per_type[Mj_TilePool[i].ttype];
    EXPECT_EQ(36, per_type[MJ_SUIT_A]);
    EXPECT_EQ(12, per_type[MJ_DRAGON]);
    EXPECT_EQ(4, per_type[MJ_SEASON]);
    EXPECT_EQ(4, per_type[MJ_FLOWER]);
    EXPECT_EQ(16, per_type[MJ_WIND]);
}

TEST_F(MjTest, ClicksSelectDeselectMoveTheSelectionAndRemoveAPair)
{
    Deal({ { 0, 0, 0 }, { 4, 0, 0 }, { 8, 0, 0 }, { 12, 0, 0 }, { 13, 0, 1 } });   // the last half covers one
    MjTile *a = TileAt(0, 0, 0), *b = TileAt(4, 0, 0), *c = TileAt(8, 0, 0), *covered = TileAt(12, 0, 0);
    SameFace(b, a);
    c->ttype = (a->ttype + 1) % 7;
    c->id = a->id + 1;
    Mj_TilesForAim = Mj_TileCount = 5;

    Over(a, 1);
    EXPECT_EQ(a, Mj_Selected);
    EXPECT_TRUE(a->Has(MJ_ST_SELECTED));
    Over(a, 1);                                 // the selected tile again: deselected
    EXPECT_EQ(nullptr, Mj_Selected);
    EXPECT_FALSE(a->Has(MJ_ST_SELECTED));
    Over(a, 1);
    Over(c, 1);                                 // no match: the selection moves
    EXPECT_EQ(c, Mj_Selected);
    EXPECT_FALSE(a->Has(MJ_ST_SELECTED));
    Over(covered, 1);                           // not free: a red flash, the selection stays
    EXPECT_EQ(c, Mj_Selected);
    EXPECT_GT(covered->unavailable_tile_fx_frame, 0.0f);
    Over(a, 1);
    Over(b, 1);                                 // a pair: both go, the counts drop by two
    EXPECT_TRUE(a->Has(MJ_ST_DYING));
    EXPECT_TRUE(b->Has(MJ_ST_DYING));
    EXPECT_EQ(nullptr, Mj_Selected);
    EXPECT_EQ(3, Mj_TilesForAim);
    EXPECT_EQ(3, Mj_TileCount);
    EXPECT_EQ(1, Fx_CountEvent(0));
    Settle();
    EXPECT_EQ(nullptr, TileAt(0, 0, 0));
    EXPECT_EQ(nullptr, TileAt(4, 0, 0));
    EXPECT_EQ(3u, AllTiles().size());
}

// A removed tile leaves its neighbours on the table, even ones that touch it.
TEST_F(MjTest, RemovalEmptiesOnlyTheTilesOwnCell)
{
    Deal({ { 0, 0, 0 }, { 2, 1, 0 }, { 0, 2, 0 }, { 8, 0, 0 } });
    MjTile* a = TileAt(0, 0, 0);
    SameFace(TileAt(8, 0, 0), a);
    Over(a, 1);
    Over(TileAt(8, 0, 0), 1);
    Settle();
    EXPECT_EQ(nullptr, TileAt(0, 0, 0));
    EXPECT_NE(nullptr, TileAt(2, 1, 0));
    EXPECT_NE(nullptr, TileAt(0, 2, 0));
}

TEST_F(MjTest, APairRemovedWhileTheGoldCounterRunsPaysTheBonusPoints)
{
    Deal({ { 0, 0, 0 }, { 4, 0, 0 } });
    SameFace(TileAt(4, 0, 0), TileAt(0, 0, 0));
    GoldBonus_Active = 1;
    GoldBonus_Counter = 0;
    Match_HOG_Money_Bonus = 0;
    MiniGame_BonusPoints = 15;
    Over(TileAt(0, 0, 0), 1);
    Over(TileAt(4, 0, 0), 1);
    EXPECT_EQ(15, Match_HOG_Money_Bonus);
    EXPECT_EQ(15.0f, GoldBonus_Counter);
    GoldBonus_Active = 0;
}

// Twenty spaced-out tiles are all free: ten pairs or more, but no more than twelve hints.
TEST_F(MjTest, AtMostTwelveHintPairsAreGivenOut)
{
    std::vector<MjPos> spaced;
    for (int i = 0; i < 40; ++i) spaced.push_back({ (i % 10) * 4, float((i / 10) * 3), 0 });
    Deal(spaced);
    for (MjTile* t : AllTiles()) {            // four faces only: many more than twelve pairs
        t->ttype = MJ_SUIT_A;
        t->id = t->img_id = t->tile_nbr % 4;
    }
    Pointer(0, 0);
    MjTile::UpdateAll();
    EXPECT_EQ(12, Mj_PairsFound);
    std::map<int, int> per_hint;
    for (MjTile* t : AllTiles())
        if (t->Has(MJ_ST_PAIRED)) {
            ++per_hint[t->pair_id];
            EXPECT_TRUE(t->CheckPairForMe(t->pair_tile));
        }
    ASSERT_EQ(12u, per_hint.size());
    for (auto [hint, n] : per_hint) {
        EXPECT_GE(hint, 0);
        EXPECT_LT(hint, 12);
        EXPECT_EQ(2, n);
    }
}

// The deal's own removal order clears the table through clicks under the game's rules.
TEST_F(MjTest, EveryDealCanBeClearedInItsRemovalOrder)
{
    std::vector<MjPos> pyramid;
    for (int layer = 0; layer < 3; ++layer)
        for (int c = layer; c < 12 - layer; c += 2)
            for (int r = layer; r < 8 - layer; r += 2) pyramid.push_back({ c, float(r), layer });
    pyramid.push_back({ 5, 3, 3 });             // 48 tiles: 24, 15 and 8, and one on top
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        PlatRand_Seed(seed);
        Mj_ResetTable();
        Deal(pyramid);
        ASSERT_EQ(pyramid.size(), Mj_DealOrder.size());
        std::map<int, MjTile*> by_nbr;
        for (MjTile* t : AllTiles()) by_nbr[t->tile_nbr] = t;
        for (size_t k = 0; k < Mj_DealOrder.size(); k += 2) {
            MjTile *a = by_nbr[Mj_DealOrder[k]], *b = by_nbr[Mj_DealOrder[k + 1]];
            ASSERT_TRUE(a->CheckAvailable() && b->CheckAvailable()) << "seed " << seed << " step " << k;
            ASSERT_TRUE(a->CheckPairForMe(b)) << "seed " << seed << " step " << k;
            Over(a, 1);
            Over(b, 1);
            ASSERT_TRUE(a->Has(MJ_ST_DYING) && b->Has(MJ_ST_DYING)) << "seed " << seed << " step " << k;
            Settle();
        }
        EXPECT_TRUE(AllTiles().empty());
        EXPECT_EQ(0, Mj_TileCount);
    }
}

TEST_F(MjTest, TheTableIsCentredOnItsAnchorAndDroppedTwentyPixelsOnLowScreens)
{
    struct Case { int w, h, extra; } cases[] = { { 1024, 768, 20 }, { 1280, 800, 0 } };
    for (const Case& c : cases) {
        Screen(c.w, c.h, 0);
        Deal({ { 0, 0, 0 }, { 4, 0, 0 } });
        EXPECT_EQ(int(int(473 * X_upscale) - Mj_TableW * 28 * 0.5f), Mj_OriginX);
        EXPECT_EQ(int(int(390 * Y_upscale) - Mj_TableH * 38 * 0.5f) + c.extra, Mj_OriginY) << c.w;
    }
}

} // namespace
