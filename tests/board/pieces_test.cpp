// Cells, pieces, the kind dispatch and the colour picks.
#include "tests/board/board_fixture.h"
#include "board/board_ingame.h"

#include <map>

using PiecesTest = BoardTest;

// Checks the life of a piece from its creation to its destruction, the cells that refer to it, and
// the random choice of its kind. Pieces are reference counted: the piece list, the cells and local
// handles each keep one alive, while destroying it only marks it and takes it off the list. The
// tests work on the global table, rooms, tilesets and probability sets, and set up only the part
// they need. Random results are made certain by weights or chances that leave one outcome, or
// repeatable by a seed.
TEST_F(PiecesTest, IdsKeepGrowingAcrossClearsAndClearedFactoryDefaults)
{
    Piece_NextId = 1;
    PieceRef a = Piece_Create(0, 0, 1, nullptr, 0, 52, 52, 0);
    EXPECT_EQ(a->id, 1);
    // Pieces_Clear has to undo this value: the next piece starts with the default of 10000 again.
    Piece_SpeedCap = 123;
    Pieces_Clear(0);
    PieceRef b = Piece_Create(64, 128, 2, nullptr, 3, 52, 52, 1);
    EXPECT_EQ(b->id, 2);
    EXPECT_EQ(b->speed, 10000.0f);
    EXPECT_EQ(b->speed_max, 10000.0f);
    EXPECT_EQ(b->accel_grav, 3000.0f);
    EXPECT_EQ(b->frozen_timer, 3);
    EXPECT_EQ(b->launched_crt_tile_x, -1);
    EXPECT_EQ(b->launched_vertical, 1);
    EXPECT_EQ(b->temp_scale, 1.0f);
    EXPECT_EQ(b->xr, 64.0f);
    EXPECT_EQ(b->yr, 128.0f);
    // The first piece is off the list although the local handle still keeps the object alive.
    EXPECT_EQ(Pieces_List.size(), 1u);
}

TEST_F(PiecesTest, DestroyMarksAndUnlistsButLeavesTheCellToTheCaller)
{
    PieceRef p = Piece_Create(0, 0, 1, nullptr, 0, 52, 52, 0);
    // The piece now has three references: the list, this cell and the local handle. Destroying it
    // drops the first, emptying the cell the second.
    Table[2][3]->piece_id = p;
    Piece_Destroy(p);
    EXPECT_EQ(p->state2, 99);
    EXPECT_TRUE(Pieces_List.empty());
    EXPECT_EQ(Table[2][3]->piece_id, p);           // still referenced: the object lives on
    Piece_Destroy(p);                               // a second destroy is harmless
    Table[2][3]->piece_id = nullptr;
    EXPECT_EQ(p->ref_count, 1);                     // only the local handle is left
}

TEST_F(PiecesTest, KindDispatchTable)
{
    struct Case { int kind; int color; int tile_index; };
    const Case cases[] = {
        {1, 1, 0}, {14, 14, 13}, {17, 17, 2}, {19, 19, 4}, {20, 20, 5}, {24, 24, 9}, {0, 0, 0},
    };
    // Each tile gets its own width, 40 to 53, so the width copied into the piece tells which tile
    // was chosen.
    for (int i = 0; i < 14; ++i) Tilesets[0].tiles[i].img_dx = 40 + i;   // tell the tiles apart
    for (const Case& c : cases) {
        PieceRef p = Piece_CreateByColor(128, 64, c.kind);
        ASSERT_TRUE(p) << c.kind;
        EXPECT_EQ(p->color, c.color);
        EXPECT_EQ(p->image_dx, 40 + c.tile_index) << "kind " << c.kind;
        EXPECT_EQ(p->anim_direction, 1);
    }
    PieceRef item = Piece_CreateByColor(128, 64, PIECE_BDP);
    EXPECT_EQ(item->color, PIECE_BDP);
    EXPECT_EQ(item->key_type, 0);                   // the cell's key kind
    EXPECT_EQ(item->x, 128);                        // made at cell (2, 1)
    PieceRef stomper = Piece_CreateByColor(0, 0, PIECE_STOMPER);
    EXPECT_EQ(stomper->spelldata_counter, 1);
    PieceRef snow = Piece_CreateByColor(0, 0, PIECE_SNOWBALL);
    EXPECT_EQ(snow->launched_vertical, 0);
    PieceRef bottle = Piece_CreateByColor(0, 0, PIECE_MANA_BOTTLE);
    EXPECT_EQ(bottle->anim_direction, 1);
}

TEST_F(PiecesTest, CanBeAnimatedFactors)
{
    PieceRef p = Gem_Create(0, 0, 3);
    EXPECT_FLOAT_EQ(p->CanBeAnimated(), 1.0f);
    p->frozen = 1;
    p->shields_count = 2;
    EXPECT_FLOAT_EQ(p->CanBeAnimated(), 0.225f);
    PieceRef coin = Piece_Create(0, 0, PIECE_COIN1, nullptr, 0, 48, 48, 0);
    EXPECT_FLOAT_EQ(coin->CanBeAnimated(), 0.0f);
    coin->animated_always = 1;
    EXPECT_FLOAT_EQ(coin->CanBeAnimated(), 1.0f);
    // Without images there is nothing to animate, and that outweighs animated_always.
    coin->img_count = 0;
    EXPECT_FLOAT_EQ(coin->CanBeAnimated(), 0.0f);
}

TEST_F(PiecesTest, ResetMakesOnlyTheTopRowSpawnAndDestroysThePiece)
{
    PieceRef p = Piece_Create(0, 0, 1, nullptr, 0, 52, 52, 0);
    Table[4][0]->piece_id = p;
    // The arguments are column, row and room. Only row 0 gets autospawn 0; row 5 of the same
    // column gets -1, so new pieces enter at the top.
    Table[4][0]->Reset(4, 0, 2);
    Table[4][5]->Reset(4, 5, 2);
    EXPECT_EQ(p->state2, 99);
    EXPECT_FALSE(Table[4][0]->piece_id);
    EXPECT_EQ(Table[4][0]->autospawn, 0);
    EXPECT_EQ(Table[4][5]->autospawn, -1);
    EXPECT_EQ(Table[4][5]->background, 1);
    EXPECT_EQ(Table[4][5]->room_id, 2);
    EXPECT_EQ(Table[4][5]->closest_room_id, -1);
    // after a whole reset the tile level is 0
    EXPECT_EQ(Table[7][7]->background, 0);
}

TEST_F(PiecesTest, CopyMovesOrSharesThePieceAndIgnoresCellsOffTheBoard)
{
    // The table array is larger than the board, so column 5 exists in memory but lies outside
    // these bounds.
    Table_DX = Table_DY = 5;
    PieceRef p = Piece_Create(0, 0, 2, nullptr, 0, 52, 52, 0);
    Table[1][1]->piece_id = p;
    Table[1][1]->background = 2;
    Table[1][1]->fow = 1;
    // With -1 as the last argument both cells refer to the same piece afterwards; with 1, as
    // below, the source cell gives it up.
    Table_cell::Copy(3, 3, 1, 1, nullptr, nullptr, -1);
    EXPECT_EQ(Table[3][3]->piece_id, p);
    EXPECT_EQ(Table[1][1]->piece_id, p);
    EXPECT_EQ(Table[3][3]->background, 2);
    EXPECT_EQ(Table[3][3]->fow, 1);
    Table_cell::Copy(4, 4, 1, 1, nullptr, nullptr, 1);
    EXPECT_EQ(Table[4][4]->piece_id, p);
    EXPECT_FALSE(Table[1][1]->piece_id);
    // A refused copy must leave the source alone too, or the piece would vanish from the board.
    Table_cell::Copy(5, 0, 4, 4, nullptr, nullptr, 1);   // column 5 is off a 5-wide board
    EXPECT_FALSE(Table[5][0]->piece_id);
    EXPECT_EQ(Table[4][4]->piece_id, p);
}

TEST_F(PiecesTest, ClosestRoomTakesTheFirstOnTies)
{
    Rooms_Count = 2;
    for (int i = 0; i < 2; ++i) {
        Rooms_Table[i] = RoomRef(new Room);
        Rooms_Table[i]->id = i;
        Rooms_Table[i]->y_cell = 0;
        Rooms_Table[i]->dx_cells = Rooms_Table[i]->dy_cells = 3;
        Rooms_Table[i]->y2_cell = 3;
    }
    Rooms_Table[0]->x_cell = 0;
    Rooms_Table[0]->x2_cell = 3;
    Rooms_Table[1]->x_cell = 6;
    Rooms_Table[1]->x2_cell = 9;
    // Room 0 ends at column 2 and room 1 begins at column 6, so column 4 is two columns from each
    // and the lower index wins. Column 5 is nearer to room 1.
    EXPECT_EQ(Table_cell::ComputeClosestRoom(4, 1), 0);   // as near to both
    EXPECT_EQ(Table_cell::ComputeClosestRoom(5, 1), 1);
    Rooms_Count = 0;
    EXPECT_EQ(Table_cell::ComputeClosestRoom(5, 1), -1);
}

TEST_F(PiecesTest, PickRandomSetRules)
{
    // set 0: only kind 1; set 1: only kind 2; the current room uses set 1
    for (int s = 0; s < 2; ++s) {
        ProbSet* ps = ProbSet::Create();
        // With a single weight above 0 the pick is certain, so the kind shows which set was used.
        ps->weights[1 + s] = 5;
        ps->CreateArray();
    }
    Rooms_Table[0] = RoomRef(new Room);
    Rooms_Count = 1;
    Rooms_Table[0]->prob_set_id = 1;
    Room_crt_obj = Rooms_Table[0];
    Room_crt = 0;
    struct Case { int set; int kind; };
    // -1 means the set of the current room, here set 1. Numbers that name no existing set, such as
    // 2, -5 or 1000000, fall back to set 0.
    const Case cases[] = {{-1, 2}, {0, 1}, {1, 2}, {2, 1}, {16, 1}, {-5, 1}, {1000000, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Color_PickRandom(c.set), c.kind) << "set " << c.set;
        EXPECT_EQ(Color_LastPicked, c.kind);
    }
}

TEST_F(PiecesTest, PickFromAnEmptySetFallsBackToAGem)
{
    ProbSet::Create()->CreateArray();                // all weights 0
    EXPECT_EQ(Color_PickRandom(0), 1);
    ProbSet::Reset();                                // no set at all
    EXPECT_EQ(Color_PickRandom(-1), 1);
}

TEST_F(PiecesTest, SeededPicksFollowTheWeights)
{
    ProbSet* ps = ProbSet::Create();
    ps->weights[1] = 1;
    ps->weights[2] = 3;
    ps->CreateArray();
    PlatRand_Seed(77);
    std::map<int, int> n;
    for (int i = 0; i < 8000; ++i) ++n[Color_PickRandom(0)];
    EXPECT_EQ(n.size(), 2u);
    // Kind 2 holds 3 of the 4 weight units. Over 8000 picks the share has a standard deviation of
    // about 0.005, so a tolerance of 0.03 leaves wide room for chance.
    EXPECT_NEAR(n[2] / 8000.0, 0.75, 0.03);
    // the same seed gives the same sequence
    PlatRand_Seed(5);
    int a[20];
    for (int& v : a) v = Color_PickRandom(0);
    PlatRand_Seed(5);
    for (int v : a) EXPECT_EQ(Color_PickRandom(0), v);
}

TEST_F(PiecesTest, SpawnRandomRollsTheBomb)
{
    ProbSet* ps = ProbSet::Create();
    ps->weights[3] = 1;
    ps->CreateArray();
    Level_BombPercent = 1001;                        // the roll 0..1000 is always below
    EXPECT_EQ(Piece_SpawnRandom(0, 0, 0)->bomb, 1);
    // The lowest roll is 0, which is not below 0, so a chance of 0 rules the bomb out.
    Level_BombPercent = 0;
    EXPECT_EQ(Piece_SpawnRandom(0, 0, 0)->bomb, 0);
}

// The mode frame's bomb help and the shop's bomb bonus add to the level's own chance of a bomb in
// each spawned piece.
TEST_F(PiecesTest, SpawnRandomAddsTheBombHelpAndTheShopsBonus)
{
    ProbSet* ps = ProbSet::Create();
    ps->weights[3] = 1;
    ps->CreateArray();
    struct Case { int percent, help, bonus, bomb; };
    // The three chances are summed before the roll: 500 + 501 = 1001 is certain, though neither
    // part is on its own. The last case needs all three to get there.
    const Case cases[] = {{0, 0, 0, 0},     {0, 1001, 0, 1},   {500, 501, 0, 1}, {1001, 0, 0, 1},
                          {0, 0, 1001, 1},  {500, 0, 501, 1},  {400, 300, 301, 1}};
    for (const Case& c : cases) {
        Level_BombPercent = c.percent;
        BombHelp_Chance = c.help;
        Level_BombBonus = c.bonus;
        EXPECT_EQ(Piece_SpawnRandom(0, 0, 0)->bomb, c.bomb) << c.percent << " + " << c.help << " + " << c.bonus;
    }
    // These are globals, put back so that pieces spawned by later tests get no bombs from here.
    Level_BombPercent = BombHelp_Chance = Level_BombBonus = 0;
}

TEST_F(PiecesTest, ClearOneDestroysOnlyTheCurrentRoomsPieces)
{
    Rooms_Table[0] = RoomRef(new Room);
    Room& r = *Rooms_Table[0];
    r.x_cell = 0; r.y_cell = 0; r.x2_cell = 2; r.y2_cell = 2; r.dx_cells = 2; r.dy_cells = 2;
    Room_crt_obj = Rooms_Table[0];
    PieceRef in = Piece_Create(0, 0, 1, nullptr, 0, 52, 52, 0);
    // Both pieces have the same pixel position, so the cell that holds a piece decides whether it
    // is cleared.
    PieceRef out = Piece_Create(0, 0, 1, nullptr, 0, 52, 52, 0);
    Table[1][1]->piece_id = in;
    Table[3][1]->piece_id = out;
    // With 1 only the current room is cleared; its bounds are exclusive, so it covers columns and
    // rows 0 and 1.
    Pieces_Clear(1);
    EXPECT_FALSE(Table[1][1]->piece_id);
    EXPECT_EQ(in->state2, 99);
    EXPECT_EQ(Table[3][1]->piece_id, out);
    EXPECT_EQ(out->state2, 0);
}

TEST_F(PiecesTest, StaleReservationsAreClearedOnlyWhenNothingFalls)
{
    Rooms_Table[0] = RoomRef(new Room);
    Room& r = *Rooms_Table[0];
    r.x_cell = 0; r.y_cell = 0; r.x2_cell = 3; r.y2_cell = 3;
    Room_crt_obj = Rooms_Table[0];
    PieceRef standing = Piece_Create(0, 0, 1, nullptr, 0, 52, 52, 0);
    Table[0][2]->piece_id = standing;
    Table[0][1]->busy = standing;                    // held by a piece that stands in the room
    Table[1][1]->busy = Cell_ReserveMarker;          // held by the marker: stale
    // While a piece falls, a reservation may be its landing cell, so clearing one now could let a
    // second piece into it.
    standing->falling = 1;
    Table_ClearStaleReservations();
    EXPECT_TRUE(Table[1][1]->busy);                  // something falls: nothing is touched
    standing->falling = 0;
    Table_ClearStaleReservations();
    EXPECT_FALSE(Table[1][1]->busy);
    // This reservation stays because its holder still stands in a cell of the room, at (0, 2).
    EXPECT_EQ(Table[0][1]->busy, standing);
}

TEST_F(PiecesTest, TileForColorWrapsAndClampsAndReadsTheMixedMap)
{
    EXPECT_EQ(Tile_ForColor(0), &Tilesets[0].tiles[0]);
    EXPECT_EQ(Tile_ForColor(15), &Tilesets[0].tiles[0]);
    EXPECT_EQ(Tile_ForColor(16), &Tilesets[0].tiles[1]);
    Tiles_MixedMap[2][0] = 0;
    Tiles_MixedMap[2][1] = 7;
    // -1 selects the mixed map, indexed by colour - 1: colour 3 reads row 2, which holds the
    // tileset and then the tile.
    Tilesets_Crt = -1;
    EXPECT_EQ(Tile_ForColor(3), &Tilesets[0].tiles[7]);
    Tilesets_Crt = 0;
}
