// Colour sets (hand-out and the pick array with the rainbow boost) and the tile table parser.
#include "tests/board/board_fixture.h"
#include "platform/plat_file.h"

#include <algorithm>

using ColorSetsTest = BoardTest;

// ProbSet::Reset gives the slots back without dropping their objects, so a pointer kept from
// before a reset points at a set that is handed out again. Create must therefore clear what the
// last user left in it.
TEST_F(ColorSetsTest, HandOutStopsAtSixteenAndReusesSlots)
{
    ProbSet* first = ProbSet::Create();
    EXPECT_EQ(ProbSet_Crt, 0);
    // The 9 is a mark: it has to be gone when the same object comes back after the reset.
    first->weights[3] = 9;
    for (int i = 1; i < PROBSETS_MAX; ++i) EXPECT_NE(ProbSet::Create(), nullptr);
    EXPECT_EQ(ProbSets_Count, 16);
    // Sixteen sets are out, so the seventeenth request gets null, and a caller has to be ready for
    // that.
    EXPECT_EQ(ProbSet::Create(), nullptr);
    ProbSet::Reset();
    EXPECT_EQ(ProbSet_Crt, -1);
    ProbSet* again = ProbSet::Create();
    EXPECT_EQ(again, first);                         // the slot object is reused
    EXPECT_EQ(again->weights[3], 0);                 // with its weights cleared
}

// CreateArray turns weights into a list that holds a colour once per unit of weight, so a plain
// random index into it picks by weight. The rainbow's share grows by its weight times
// Level_WinCounter over 4, up to a cap that is 3 for a weight of 2 and 6 for a weight of 4.
TEST_F(ColorSetsTest, PickArrayAndRainbowBoost)
{
    struct Case {
        int rainbow, counter;
        int expect_dim, expect_rainbows;
    };
    // five gems of weight 10 plus the rainbow
    const Case cases[] = {
        {2, 4, 54, 4},     // boost min(2, 3) = 2
        {2, 0, 52, 2},     // no losses, no boost
        {4, 10, 60, 10},   // boost min(10, 6) = 6
        {0, 10, 50, 0},    // no rainbow, nothing to boost
        {3, 1, 53, 3},     // 3 x 1 / 4 truncates to 0
        {2, -3, 52, 2},    // a negative counter boosts nothing
    };
    // Traced for {4, 10}: 4 x 10 / 4 = 10 is cut to 6, so the rainbow has 4 + 6 = 10 entries
    // beside the 50 of the gems, 60 in total.
    for (const Case& c : cases) {
        ProbSet::Reset();
        ProbSet* ps = ProbSet::Create();
        for (int k = 1; k <= 5; ++k) ps->weights[k] = 10;
        ps->weights[PIECE_RAINBOW] = c.rainbow;
        // The counter goes in before CreateArray, because the boost is worked out while the array
        // is built and not at the time of a pick.
        Level_WinCounter = c.counter;
        ps->CreateArray();
        EXPECT_EQ(ps->color_array_dim, c.expect_dim) << c.rainbow << "/" << c.counter;
        EXPECT_EQ((int)ps->colors.size(), c.expect_dim);
        EXPECT_EQ(std::count(ps->colors.begin(), ps->colors.end(), PIECE_RAINBOW), c.expect_rainbows);
        // This counts the kinds with a weight above zero, not the entries: five gems, and a sixth
        // kind when the rainbow takes part.
        EXPECT_EQ(ps->unique_colors_number, c.rainbow > 0 ? 6 : 5);
        EXPECT_TRUE(std::is_sorted(ps->colors.begin(), ps->colors.end()));
    }
}

// A weight of -5 must count as no entries. If it were added to the total as it stands, the
// dimension would be -5 and no longer agree with the size of the list.
TEST_F(ColorSetsTest, ZeroAndNegativeWeightsNeverFall)
{
    ProbSet* ps = ProbSet::Create();
    ps->weights[2] = -5;
    ps->CreateArray();
    EXPECT_EQ(ps->color_array_dim, 0);
    EXPECT_TRUE(ps->colors.empty());
    EXPECT_EQ(ps->unique_colors_number, 0);
}

// SetCrt writes through Room_crt_obj, so that has to refer to a room first. The table entry refers
// to the same Room object, which is why the new number can be read back from there.
TEST_F(ColorSetsTest, SetCrtWritesTheCurrentRoomsSet)
{
    Rooms_Table[0] = RoomRef(new Room);
    Room_crt_obj = Rooms_Table[0];
    ProbSet::SetCrt(3);
    EXPECT_EQ(ProbSet_Crt, 3);
    EXPECT_EQ(Rooms_Table[0]->prob_set_id, 3);
}

// ---- tile table ------------------------------------------------------------------------------

static const char* const TILE_TABLE =
    "; the animation period (really a rate)\n"
    "gem0=48,47,64,20, 02,02, -23,-24, 03,03,\n"
    "  gem1 = 1,1,1,1,1,1,1,1,1,1,\n"               // a blank before "=": not the key "gem1="
    "gem1=50,50,32,25, 0,0,0,0, 0,0,\n"
    "gem10=60,61,16,0, 1,2,3,4,5,6,\n"
    "; gem2=99,99,99,99,99,99,99,99,99,99,\n"
    "smallgem2=40,40,8,10, 0,0,0,0,0,0,\n"
    "key1=64,64,32,25, 0,0,0,0, 0,0,\n"
    "seed3=$30,%110000,0,0, -1,-2,0,0,0,0,\n"
    "seed4=48,48,\n"                                 // cut short
    "seed5=0,48,1,1,0,0,0,0,0,0,\n"                  // no width
    "seed6=48,48,-4,1,0,0,0,0,0,0,\n";               // negative frames

// An entry is found by its whole key, the name with the index and "=" directly behind it, at the
// start of a line. Its first numbers are width, height, frame count and rate, then the shadow and
// glow offsets. The rate becomes a period in milliseconds: 20 gives 1000 / 20 = 50.
TEST(TileTable, EntriesAndTheirFaults)
{
    struct Case {
        const char* name;
        int index;
        int found;
        int dx = 0, dy = 0, count = 0, period = 0, sx = 0, sy = 0, gx = 0, gy = 0;
    };
    // A case with found = 0 leaves its numbers at their zero defaults, which are not compared.
    const Case cases[] = {
        {"gem", 0, 1, 48, 47, 64, 50, 2, 2, -23, -24},
        {"gem", 1, 1, 50, 50, 32, 40, 0, 0, 0, 0},       // 1000 / 25
        {"gem", 10, 1, 60, 61, 16, 0, 1, 2, 3, 4},       // a rate of 0 is a still tile, no division
        {"gem", 2, 0},                                   // only in a comment
        {"gem", 3, 0},
        {"smallgem", 2, 1, 40, 40, 8, 100, 0, 0, 0, 0},  // not taken for "gem2="
        {"key", 1, 1, 64, 64, 32, 40, 0, 0, 0, 0},
        {"seed", 3, 1, 48, 48, 0, 0, -1, -2, 0, 0},      // "$" and "%" numbers
        {"seed", 4, 0},
        {"seed", 5, 0},
        {"seed", 6, 0},
        {"key1", -1, 1, 64, 64, 32, 40, 0, 0, 0, 0},     // index -1: the name alone
    };
    // the table as saved with LF, CR or CR LF line ends reads alike
    for (const char* eol : { "\n", "\r", "\r\n" })
    for (const Case& c : cases) {
        SCOPED_TRACE(eol[0] == '\n' ? "LF" : eol[1] ? "CR LF" : "CR");
        std::string text;
        // The table is written with LF, and here each LF is swapped for the line end under test,
        // so the three runs differ in nothing else.
        for (const char* ch = TILE_TABLE; *ch; ++ch) text += *ch == '\n' ? std::string(eol) : std::string(1, *ch);
        Tile t;
        // No entry has a width of 777, so finding it again after a failed read proves that nothing
        // was written.
        t.img_dx = 777;
        int found = Tile::Read_Info_File(text, c.name, c.index, &t);
        EXPECT_EQ(found, c.found) << c.name << c.index;
        if (!found) {
            EXPECT_EQ(t.img_dx, 777) << "a missing entry leaves the tile alone";
            continue;
        }
        EXPECT_EQ(t.img_dx, c.dx) << c.name << c.index;
        EXPECT_EQ(t.img_dy, c.dy);
        EXPECT_EQ(t.img_count, c.count);
        EXPECT_EQ(t.anim_period, c.period);
        EXPECT_EQ(t.shadow_x, c.sx);
        EXPECT_EQ(t.shadow_y, c.sy);
        EXPECT_EQ(t.glow_x, c.gx);
        EXPECT_EQ(t.glow_y, c.gy);
    }
}

// The text has neither a line before the entry nor a line end after it, so the key must be found
// at the very start and the last number must end with the text.
TEST(TileTable, AnExampleLineOfTheTileTable)
{
    Tile t;
    ASSERT_EQ(Tile::Read_Info_File("key1=64,64,32,25, 0,0,0,0, 0,0,", "key", 1, &t), 1);
    EXPECT_EQ(t.anim_period, 40);
}

TEST(TileTable, TheShippedTableHoldsEveryFamily)
{
    std::string text;
    // This has to be an assertion that stops the test: with no text, each lookup below would fail
    // and hide the real cause.
    ASSERT_TRUE(PlatFile_ReadAll(std::string(GLINTROW_SOURCE_DIR) + "/data/images/pieces/tiles.txt", text));
    struct Family { const char* name; int first, last; };
    const Family families[] = {{"gem", 0, 13}, {"smallgem", 0, 6}, {"seed", 0, 16},
                               {"key", 1, 6}, {"invobj", 0, 9}, {"riddle", 0, 2}};
    for (const Family& f : families)
        for (int i = f.first; i <= f.last; ++i) {
            Tile t;
            EXPECT_EQ(Tile::Read_Info_File(text, f.name, i, &t), 1) << f.name << i;
            EXPECT_GT(t.img_dx, 0);
        }
}

// A missing entry is not an error for the callers of the parser. Tileset::Create falls back to an
// animated tile of 56 with 32 frames, BDP_LoadTile to a still one of 48 with no frames.
TEST_F(ColorSetsTest, TilesetDefaultsForMissingEntriesAndItemTiles)
{
    Tileset ts;
    Tileset::Create(&ts, 40, "nosuchfamily");        // more than a tileset holds: clamped
    EXPECT_EQ(ts.tiles_count, TILESET_TILES);
    EXPECT_EQ(ts.tiles[0].img_dx, 56);
    EXPECT_EQ(ts.tiles[0].img_count, 32);
    EXPECT_EQ(ts.tiles[0].anim_period, 30);
    Tileset items;
    BDP_LoadTile(&items, "nosuchitem", 3);
    // The name is kept even though the table has no entry for it.
    EXPECT_EQ(items.filename, "nosuchitem");
    EXPECT_EQ(items.tiles[3].img_dx, 48);
    EXPECT_EQ(items.tiles[3].img_count, 0);
    BDP_LoadTile(&items, "nosuchitem", 40);          // no slot 40: nothing is written
    BDP_LoadTile(&items, "nosuchitem", -1);
}

// A row of the mixed map is a pair of two numbers, and two rows clash when both are equal. Sharing
// one of them is allowed.
TEST_F(ColorSetsTest, MixedMapPairsAreDistinctWhileTilesLast)
{
    Tilesets_Count = 2;
    Tilesets[1].tiles_count = 20;
    Tileset::Set_Crt(-1);
    EXPECT_EQ(Tilesets_Crt, -1);
    for (int i = 0; i < TILESET_TILES; ++i)
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(Tiles_MixedMap[i][0] == Tiles_MixedMap[j][0] && Tiles_MixedMap[i][1] == Tiles_MixedMap[j][1]);
    // One set of three tiles cannot fill the rows without repeats, so a search for an unused pair
    // has to give up at some point. Returning from Set_Crt is the whole check here.
    Tilesets_Count = 1;
    Tilesets[0].tiles_count = 3;                     // fewer tiles than map rows: still ends
    Tileset::Set_Crt(-1);
    // The tilesets are global, so the count of 3 is replaced and a plain set chosen before the
    // test ends.
    Tilesets[0].tiles_count = 14;
    Tileset::Set_Crt(0);
}
