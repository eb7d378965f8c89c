// The level file: reader and writer round trip, longer and shorter layouts, malformed files, paths.
#include "tests/board/board_fixture.h"

#include "flow/flow.h"
#include "platform/plat_file.h"
#include "fx/fx.h"
#include "spells/spells.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

// Checks the level file from both ends: LevelFile_Serialize and LevelFile_Parse turn a
// LevelFileData into bytes and back without a board, while LevelLoad and LevelSave go between a
// file and the live globals such as Table, Rooms_Count and Level_Time. Tests commonly start from a
// plain Test_Level image, alter fields or raw bytes, load it and look at the globals. A failed
// load or save shows in the return value -1 and the text in LevelLoad_LastError. Files go to a
// folder made before each test and removed after it.
class LevelFileTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        dir_ = fs::temp_directory_path() / ("glintrow_level_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // LevelSave stamps files with these two globals, so they are fixed here and saved bytes do
        // not depend on an earlier test.
        Version_Major = 0;
        Version_Minor = 98;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        std::string p = Path(name);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, so a function that
        // returns a string cannot use them.
        EXPECT_TRUE(PlatFile_WriteAll(p, bytes));
        return p;
    }
    fs::path dir_;
};

// A board with one of everything the file carries, in two rooms with a door each way.
static LevelFileData RichLevel()
{
    LevelFileData d = Test_Level(12, 7, 2);
    d.header.BombPercent = 15;
    d.header.Coin1Proc = 20;
    d.header.Coin2Proc = 5;
    d.header.ManaBottleGenPeriod = 80;
    d.header.ShieldPercent = 3;
    d.header.LaserPercent = 4;
    d.header.GoldenPercent = 5;
    d.header.FrozenPercent = 6;
    d.header.PesticideProc = 7;
    d.header.RoomCount = 2;
    d.header.RoomCrt = 1;
    d.weights[1][PIECE_RAINBOW] = 2;
    auto& r0 = d.rooms[0];
    // Room 0 covers columns 0 to 5. X2 is the first column past the room, 6, and the _PX fields
    // hold the same measures in pixels, 64 to a cell: 6 * 64 = 384.
    r0[ROOM_FIELD_NEXT] = 1; r0[ROOM_FIELD_X2] = 6; r0[ROOM_FIELD_DX] = 6; r0[ROOM_FIELD_DX_PX] = 6 * 64;
    r0[ROOM_FIELD_X2_PX] = 6 * 64; r0[ROOM_FIELD_DIR_NEXT] = 3;
    // A full copy made after the edits above, so room 1 inherits the rows and sizes and only its
    // own fields change. It also has to come before the push_back, which may move the vectors and
    // leave r0 dangling.
    std::vector<int32_t> r1 = r0;
    r1[ROOM_FIELD_ID] = 1; r1[ROOM_FIELD_NEXT] = -1; r1[ROOM_FIELD_PREV] = 0; r1[ROOM_FIELD_X] = 6;
    r1[ROOM_FIELD_X2] = 12; r1[ROOM_FIELD_X_PX] = 6 * 64; r1[ROOM_FIELD_X2_PX] = 12 * 64; r1[ROOM_FIELD_SET] = 1;
    r1[ROOM_FIELD_STATE] = -1; r1[ROOM_FIELD_DIR_PREV] = 1; r1[ROOM_FIELD_DIR_NEXT] = -1;
    d.rooms.push_back(r1);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 12; ++x) {
            LevelDataCell& c = Test_Cell(d, x, y);
            c.room_id = x < 6 ? 0 : 1;
            // A void ring around each room takes columns 0, 5, 6 and 11 and rows 0 and 6, leaving
            // 4 x 5 playable cells per room.
            bool ring = x == 0 || x == 5 || x == 6 || x == 11 || y == 0 || y == 6;
            c.void_ = ring;
            c.background = c.bg_initial = ring ? 0 : 1 + (x + y) % 2;
            // Neighbours in a row differ by 1 and in a column by 2, modulo 4, so these gems form
            // no line: (1, 1) gives 1 + 3 % 4 = 4 and (2, 1) gives 1 + 4 % 4 = 1.
            c.color = ring ? 0 : 1 + (x + 2 * y) % 4;
            // Only the top playable row spawns, from set 0 in the left room and set 1 in the right
            // one; -1 means no spawning.
            c.autospawn = !ring && y == 1 ? (x < 6 ? 0 : 1) : -1;
        }
    // The low byte marks the door and the next byte holds the target room. Target 99 stands for
    // room 0, so each door leads to the other room.
    Test_Cell(d, 5, 3).door_data = 1 | (1 << 8);
    Test_Cell(d, 6, 3).door_data = 1 | (99 << 8);
    Test_Cell(d, 1, 1).locks = 2;
    Test_Cell(d, 2, 1).bomb = 1;
    Test_Cell(d, 3, 1).frozen = 2;
    Test_Cell(d, 4, 1).color = PIECE_BDP;
    Test_Cell(d, 4, 1).bdp_type = 30;
    Test_Cell(d, 1, 2).color = PIECE_BDP;
    Test_Cell(d, 1, 2).bdp_type = 20;
    Test_Cell(d, 1, 2).key_type = 3;
    Test_Cell(d, 1, 2).bottom_line = 20;             // a key's cell is its exit kind
    Test_Cell(d, 2, 2).proxy = 2;
    Test_Cell(d, 2, 2).proxy_frame = 4;
    // This box has a counter but no frame. The round trip expects the 0 back, so the random frame
    // that a plain box gets must not touch it.
    Test_Cell(d, 3, 2).proxy = 1;
    Test_Cell(d, 3, 2).proxy_counter = 3;
    Test_Cell(d, 3, 2).proxy_color = 2;
    Test_Cell(d, 4, 2).fow = 1;
    Test_Cell(d, 7, 5).portal_data = 1 | (3 << 8);
    Test_Cell(d, 7, 5).color = 0;
    Test_Cell(d, 8, 5).color = PIECE_STOMPER;
    Test_Cell(d, 8, 5).spelldata_state = 2;
    Test_Cell(d, 8, 5).spelldata_force = 2;
    Test_Cell(d, 8, 5).spelldata_counter = 1;
    Test_Cell(d, 8, 5).spelldata_timer = 1200;
    Test_Cell(d, 9, 5).color = PIECE_COIN1;
    return d;
}

TEST_F(LevelFileTest, SaveWritesBackWhatWasLoaded)
{
    const std::string original = LevelFile_Serialize(RichLevel());
    ASSERT_EQ(LevelLoad(Write("rich.lev", original)), 0) << LevelLoad_LastError;
    EXPECT_EQ(Table_DX, 12);
    EXPECT_EQ(Rooms_Count, 2);
    EXPECT_EQ(Room_crt, 1);
    // Level_Time counts microseconds: 180 seconds x 1,000,000.
    EXPECT_EQ(Level_Time, 180000000);
    EXPECT_EQ(Level_BombPercent, 15);
    EXPECT_EQ(Level_ManaGenPeriod, 80);
    EXPECT_EQ(ProbSets_Count, 2);
    EXPECT_EQ(ProbSets[1]->colors.size(), 42u);
    EXPECT_EQ(Table[1][1]->piece_id->shields_count, 2);
    EXPECT_EQ(Table[2][1]->piece_id->bomb, 1);
    EXPECT_EQ(Table[3][1]->piece_id->frozen, 2);
    EXPECT_EQ(Table[4][1]->piece_id->bdp_type, 30);
    EXPECT_EQ(Table[1][2]->piece_id->key_type, 3);
    EXPECT_EQ(Table[1][2]->Key_type, 3);
    EXPECT_EQ(Table[3][2]->proxy_counter, 3);
    EXPECT_EQ(Table[5][3]->img_id, 0.0f);            // a door shows frame 0
    // This one-layer tile takes its frame from its place: for (2, 4) that is 2 + 5 * 4 = 22.
    EXPECT_EQ(Table[2][4]->img_id, (float)(2 + 5 * 4));
    EXPECT_EQ(Table[7][5]->alpha_portal, 1.0f);
    EXPECT_EQ(Table[8][5]->piece_id->spelldata_timer, 1200);
    EXPECT_GT(Tiles_AtLoad, 0);

    const std::string saved_path = Path("saved.lev");
    ASSERT_EQ(LevelSave(saved_path), 0);
    std::string saved;
    ASSERT_TRUE(PlatFile_ReadAll(saved_path, saved));
    // The sizes must agree before bytes are compared, because the loop further down is bounded by
    // saved alone and would read past a shorter original.
    ASSERT_EQ(saved.size(), original.size());
    // a cell without a box gets a random box frame when it loads (1..6): the one field that moves
    LevelFileData back;
    std::string error;
    ASSERT_TRUE(LevelFile_Parse(saved, "saved", back, error)) << error;
    for (LevelDataCell& c : back.cells)
        if (c.proxy == 0) {
            EXPECT_GE(c.proxy_frame, 1);
            EXPECT_LE(c.proxy_frame, 6);
            c.proxy_frame = 0;
        }
    saved = LevelFile_Serialize(back);
    size_t diff = 0;
    while (diff < saved.size() && saved[diff] == original[diff]) ++diff;
    EXPECT_EQ(diff, saved.size()) << "first difference at byte " << diff;
}

TEST_F(LevelFileTest, SaveNormalisesWhatTheWriterOwns)
{
    LevelFileData d = Test_Level(5, 5);
    // Values a file may hold but a save does not keep: after loading, Level_Coin1GenPeriod is 9,
    // yet the saved header has 0 there, and the empty slot and the cell's laser also go to 0.
    d.header.Coin1GenPeriod = 9;
    d.header.Coin2GenPeriod = 8;
    d.header.FrozenGenPeriod = 7;
    d.header.empty[3] = 6;
    Test_Cell(d, 2, 2).laser = 5;
    Test_Cell(d, 2, 2).background = -2;
    ASSERT_EQ(LevelLoad_Bytes(LevelFile_Serialize(d), "mem"), 0) << LevelLoad_LastError;
    EXPECT_EQ(Level_Coin1GenPeriod, 9);
    EXPECT_EQ(Table[2][2]->background, -1);          // a stored -2 loads as -1
    // Changed after the load, so the 1.01 found below comes from the running version and not from
    // the loaded file.
    Version_Major = 1;
    Version_Minor = 1;
    ASSERT_EQ(LevelSave(Path("n.lev")), 0);
    LevelFileData back;
    std::string bytes, error;
    ASSERT_TRUE(PlatFile_ReadAll(Path("n.lev"), bytes));
    ASSERT_TRUE(LevelFile_Parse(bytes, "n.lev", back, error)) << error;
    EXPECT_EQ(back.header.Coin1GenPeriod, 0);
    EXPECT_EQ(back.header.Coin2GenPeriod, 0);
    EXPECT_EQ(back.header.FrozenGenPeriod, 0);
    EXPECT_EQ(back.header.empty[3], 0);
    EXPECT_EQ(Test_Cell(back, 2, 2).laser, 0);
    EXPECT_EQ(back.header.version, LevelFile_VersionField(1, 1));
    // Bytes 0 to 3 hold the header size, so the text HEADER v starts at 4 and the four version
    // characters follow at 12.
    EXPECT_EQ(std::string(bytes.data() + 12, 4), "1.01");
    EXPECT_EQ(std::string(bytes.data() + 4, 8), "HEADER v");
}

TEST_F(LevelFileTest, VersionAndTagText)
{
    struct Case { int major, minor; const char* text; };
    // The field has room for four characters: a minor below 10 is padded to two digits, and minor
    // 123 loses its last digit, giving 1.12.
    const Case cases[] = {{1, 1, "1.01"}, {0, 98, "0.98"}, {2, 10, "2.10"}, {1, 123, "1.12"}};
    for (const Case& c : cases) {
        int32_t v = LevelFile_VersionField(c.major, c.minor);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&v), 4), c.text);
    }
    int32_t a, b;
    Tag_Pack("ROOMS   ", a, b);
    // The first letter sits in the lowest byte, so on a little-endian machine the eight characters
    // lie in memory in reading order.
    EXPECT_EQ(a, 'R' | 'O' << 8 | 'O' << 16 | 'M' << 24);
    EXPECT_EQ(b, 'S' | ' ' << 8 | ' ' << 16 | ' ' << 24);
}

TEST_F(LevelFileTest, SizeOfTheTwentyByTwelveExample)
{
    LevelFileData d = Test_Level(20, 12, 4);
    // 168 header bytes, three tags of 8, 4 sets of 128, one room of 96 and 240 cells of 112: 168 +
    // 24 + 512 + 96 + 26880 = 27680.
    EXPECT_EQ(LevelFile_Serialize(d).size(), 27680u);
}

TEST_F(LevelFileTest, LongerHeaderSkipsItsExtraFields)
{
    std::string b = LevelFile_Serialize(Test_Level(6, 5));
    // A reader that did not skip these 32 bytes would find 0x7f where the weights tag belongs and
    // reject the file.
    std::string extra(32, '\x7f');
    b.insert(LEVEL_HEADER_BYTES, extra);
    Test_Put32(b, 0, 200);
    LevelFileData d;
    std::string error;
    ASSERT_TRUE(LevelFile_Parse(b, "more.lev", d, error)) << error;
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_EQ(d.warnings[0], "LevelLoad: Warning, level file more.levhas MORE header fields than current app "
                             "knows! header=200 expected=168");
    EXPECT_EQ(d.weights[0][1], 10);                  // weights read from offset 200
    EXPECT_EQ(LevelLoad_Bytes(b, "more.lev"), 0);
    EXPECT_EQ(Table_DX, 6);
}

TEST_F(LevelFileTest, ShorterHeaderKeepsThePresets)
{
    LevelFileData full = Test_Level(6, 5);
    full.header.Coin1GenPeriod = 55;                  // beyond byte 88: must not be read
    std::string b = LevelFile_Serialize(full);
    // The 88 bytes kept end with the start room at offset 84, so later fields must come out as
    // presets. The size stored at byte 0 has to be lowered with the cut, or the reader would take
    // the weights for header fields.
    b.erase(88, LEVEL_HEADER_BYTES - 88);
    Test_Put32(b, 0, 88);
    LevelFileData d;
    std::string error;
    ASSERT_TRUE(LevelFile_Parse(b, "fewer.lev", d, error)) << error;
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_NE(d.warnings[0].find("has FEWER header fields than current app knows! header=88 expected=168"), std::string::npos);
    EXPECT_EQ(d.header.table_dx, 6);
    EXPECT_EQ(d.header.RoomCrt, 0);
    EXPECT_EQ(d.header.Coin1GenPeriod, 0);
    EXPECT_EQ(d.weights[0][2], 10);
    ASSERT_EQ(LevelLoad_Bytes(b, "fewer.lev"), 0);
    EXPECT_EQ(Level_Coin1GenPeriod, 0);
}

TEST_F(LevelFileTest, VeryShortHeaderUsesThePresetBoard)
{
    // 20 bytes: size, name, version, width; the rest comes from the presets (17 x 13 board, 60 s)
    ProbSet::Create();
    // A 20-byte header has no set, room or start-room number, while the file still carries one set
    // and one room, so the globals are given a set and a single room before the load.
    Rooms_Count = 1;
    Room_crt = 0;
    // The rows have to be the preset 13, because the height at offset 20 is cut away; with another
    // height the cell count would not fit the bytes.
    LevelFileData d = Test_Level(17, 13);
    std::string b = LevelFile_Serialize(d);
    b.erase(20, LEVEL_HEADER_BYTES - 20);
    Test_Put32(b, 0, 20);
    ASSERT_EQ(LevelLoad_Bytes(b, "short.lev"), 0) << LevelLoad_LastError;
    EXPECT_EQ(Table_DY, 13);
    EXPECT_EQ(Level_Time, 60000000);
}

TEST_F(LevelFileTest, LongerAndShorterCellRecords)
{
    LevelFileData d = Test_Level(5, 4);
    Test_Cell(d, 2, 1).fow = 1;
    std::string full = LevelFile_Serialize(d);
    const size_t cells_at = full.size() - 20 * LEVEL_CELL_BYTES;

    // 120-byte records: 8 bytes of unknown fields after each
    std::string longer = full.substr(0, cells_at);
    for (int i = 0; i < 20; ++i) longer += full.substr(cells_at + i * LEVEL_CELL_BYTES, LEVEL_CELL_BYTES) + std::string(8, '\x55');
    // Offset 28 of the header is the cell record size, the step from one cell to the next. With
    // 112 left there, the second cell would be read 8 bytes too early.
    Test_Put32(longer, 28, 120);
    LevelFileData dl;
    std::string error;
    ASSERT_TRUE(LevelFile_Parse(longer, "l", dl, error)) << error;
    EXPECT_EQ(dl.warnings.back(), "LevelLoad: Warning, level file has MORE cell fields than current app knows!");
    EXPECT_EQ(Test_Cell(dl, 2, 1).fow, 1);
    EXPECT_EQ(Test_Cell(dl, 4, 3).void_, 1);

    // 24-byte records: void, tile, colour, chains, spawn, bomb; the rest are presets
    std::string shorter = full.substr(0, cells_at);
    // 24 bytes keep the first six 4-byte fields, so fow, set to 1 above, falls back to 0 and
    // bg_initial to 1.
    for (int i = 0; i < 20; ++i) shorter += full.substr(cells_at + i * LEVEL_CELL_BYTES, 24);
    Test_Put32(shorter, 28, 24);
    LevelFileData ds;
    ASSERT_TRUE(LevelFile_Parse(shorter, "s", ds, error)) << error;
    EXPECT_EQ(ds.warnings.back(), "LevelLoad: Warning, level file has FEWER cell fields than current app knows!");
    EXPECT_EQ(Test_Cell(ds, 2, 1).fow, 0);
    EXPECT_EQ(Test_Cell(ds, 2, 1).bg_initial, 1);    // preset
    EXPECT_EQ(Test_Cell(ds, 2, 1).color, Test_Cell(d, 2, 1).color);
    // another cell size skips the board reset and the border: the reader still fills the cells
    ASSERT_EQ(LevelLoad_Bytes(shorter, "s"), 0);
    EXPECT_TRUE(Table[2][1]->piece_id);
}

TEST_F(LevelFileTest, CellLoadingRules)
{
    LevelFileData d = Test_Level(7, 5);
    Test_Cell(d, 0, 0).background = 2;               // a void cell of a new level has no tile
    Test_Cell(d, 0, 0).bg_initial = 2;
    Test_Cell(d, 2, 2).proxy = 1;                    // a plain box without a frame gets one
    Test_Cell(d, 3, 2).proxy = 1;
    Test_Cell(d, 3, 2).proxy_frame = 5;
    Test_Cell(d, 4, 2).color = PIECE_BDP;            // an item already brought down
    Test_Cell(d, 4, 2).bdp_type = 99;
    Test_Cell(d, 5, 2).background = 3;               // three layers of ice: a random texture 0..3
    Test_Cell(d, 1, 3).color = PIECE_BDP;            // an item of kind 0 takes the exit kind
    Test_Cell(d, 1, 3).bottom_line = 30;
    Test_Cell(d, 2, 3).color = PIECE_COIN1;
    Test_Cell(d, 3, 3).color = PIECE_BDP;
    Test_Cell(d, 3, 3).bdp_type = 10;
    Match_Coin1_StartOfLevel = Match_ManabottlesStartOfLevel = 0;
    ASSERT_EQ(LevelLoad_Bytes(LevelFile_Serialize(d), "rules"), 0) << LevelLoad_LastError;
    EXPECT_EQ(Table[0][0]->background, 0);
    EXPECT_GE(Table[2][2]->proxy_frame, 1);
    EXPECT_LE(Table[2][2]->proxy_frame, 6);
    EXPECT_EQ(Table[3][2]->proxy_frame, 5);
    // Type 99 marks an item already gone, so the cell gets an ordinary gem of colour 1 to 4 with
    // no item kind left on it.
    ASSERT_TRUE(Table[4][2]->piece_id);
    EXPECT_GE(Table[4][2]->piece_id->color, 1);
    EXPECT_LE(Table[4][2]->piece_id->color, 4);
    EXPECT_EQ(Table[4][2]->piece_id->bdp_type, 0);
    EXPECT_LE(Table[5][2]->img_id, 3.0f);
    EXPECT_EQ(Table[1][3]->piece_id->bdp_type, 30);
    EXPECT_EQ(Match_Coin1_StartOfLevel, 1);
    // The item of kind 10 at (3, 3) is what counts as a mana bottle here.
    EXPECT_EQ(Match_ManabottlesStartOfLevel, 1);
    EXPECT_EQ(Tiles_AtLoad, 5 * 3);                  // the void cell's tile is gone
}

TEST_F(LevelFileTest, LoadingReplacesTheOldPieces)
{
    ASSERT_EQ(LevelLoad_Bytes(LevelFile_Serialize(Test_Level(6, 6)), "a"), 0);
    // The reference keeps the old piece readable after its board is gone, to show that loading
    // marked it 99.
    PieceRef old = Table[2][2]->piece_id;
    ASSERT_TRUE(old);
    ASSERT_EQ(LevelLoad_Bytes(LevelFile_Serialize(Test_Level(6, 6)), "b"), 0);
    EXPECT_EQ(old->state2, 99);
    EXPECT_NE(Table[2][2]->piece_id, old);
    // A 6 x 6 board has 4 x 4 = 16 playable cells; 32 would mean that the first board's pieces
    // were still listed.
    EXPECT_EQ(Pieces_List.size(), 16u);
}

TEST_F(LevelFileTest, HardVariantRaisesTilesByTheShownLevel)
{
    LevelFileData d = Test_Level(9, 9);
    // These two cells start as ice, two layers; the other cells checked below start as snow, one
    // layer.
    Test_Cell(d, 2, 1).background = Test_Cell(d, 2, 1).bg_initial = 2;
    Test_Cell(d, 2, 2).background = Test_Cell(d, 2, 2).bg_initial = 2;
    Test_Cell(d, 5, 5).locks = 1;
    const std::string bytes = LevelFile_Serialize(d);
    // d is the shown level and tile the layers wanted at (x, y). At level 4, (3, 1) thickens to 2
    // because 3 is a multiple of 3 and 1 is not, while (3, 3) stays 1 because both are.
    struct Case { int d; int x, y, tile; };
    const Case cases[] = {
        {1, 1, 1, 2}, {1, 2, 1, 2},                  // level 1: all snow becomes ice, ice stays
        {2, 1, 1, 2}, {2, 2, 1, 1}, {2, 2, 2, 2},    // level 2: ice thins where the parities differ
        {3, 1, 2, 2}, {3, 1, 1, 1},                  // level 3: snow thickens where they differ
        {4, 3, 1, 2}, {4, 3, 3, 1}, {4, 1, 1, 1},    // level 4: exactly one coordinate a multiple of 3
        {5, 4, 1, 2}, {5, 4, 4, 1},                  // level 5: ... of 4
        {0, 4, 1, 2},
        {7, 1, 1, 1}, {7, 2, 2, 1},                  // from level 7 snow stays and ice thins
    };
    const int keep_mode = Relaxed_Mode, keep_level = Match_displayedlevel;
    for (const Case& c : cases) {
        // Mode 2 is the hard variant. The level is loaded again for each case, since the tiles
        // change during loading and depend on the shown level.
        Relaxed_Mode = 2;
        Match_displayedlevel = c.d;
        ASSERT_EQ(LevelLoad_Bytes(bytes, "hard"), 0);
        EXPECT_EQ(Table[c.x][c.y]->background, c.tile) << "level " << c.d << " cell " << c.x << "," << c.y;
        EXPECT_EQ(Table[5][5]->piece_id->shields_count, 2);   // one chain counts as two
    }
    // As an integer -1 has every bit set, so a bare test of the hard bit would take it for the
    // hard variant; it has to be ruled out separately.
    for (int mode : {8, -1}) {                       // the moves style; no style chosen yet
        Relaxed_Mode = mode;
        ASSERT_EQ(LevelLoad_Bytes(bytes, "plain"), 0);
        EXPECT_EQ(Table[1][1]->background, 1) << mode;
        EXPECT_EQ(Table[5][5]->piece_id->shields_count, 1) << mode;
    }
    Relaxed_Mode = keep_mode;
    Match_displayedlevel = keep_level;
}

// ---- malformed files -------------------------------------------------------------------------

struct Malformed {
    const char* name;
    std::function<void(std::string&)> spoil;         // works on a valid 6 x 5 file image
    // Part of the error text; the test searches for it, so it need not be the complete message.
    const char* message;
};

// These offsets hold only for one set and one room: sets start at 168 + 8 = 176, rooms at 176 +
// 128 + 8 = 312 and cells at 312 + 96 + 8 = 416.
static const size_t SETS_AT = LEVEL_HEADER_BYTES + LEVEL_TAG_BYTES;
static const size_t ROOMS_AT = SETS_AT + LEVEL_SET_BYTES + LEVEL_TAG_BYTES;
static const size_t CELLS_AT = ROOMS_AT + LEVEL_ROOM_BYTES + LEVEL_TAG_BYTES;
// The 6 is the board width, so this works for images six cells wide. Field 12 of cell (2, 2) is at
// 416 + 14 * 112 + 48 = 2032.
static size_t CellAt(int x, int y, int field) { return CELLS_AT + (size_t)(y * 6 + x) * LEVEL_CELL_BYTES + 4 * field; }

// Each entry starts from a valid image, so the message shows which check caught the change. Header
// offsets used here are 0 for the header size, 16 and 20 for the board, 28 for the cell record,
// and 76, 80 and 84 for the sets, rooms and start room. A board of 150 x 150 needs 416 + 22500 *
// 112 = 2520416 bytes, which is compared with the 3776 at hand.
static const Malformed MALFORMED[] = {
    {"empty", [](std::string& b) { b.clear(); }, "is too short for a header (0 bytes)"},
    {"three bytes", [](std::string& b) { b.resize(3); }, "is too short"},
    {"cut in the header", [](std::string& b) { b.resize(100); }, "is truncated inside its header"},
    {"header size 0", [](std::string& b) { Test_Put32(b, 0, 0); }, "bad header size 0"},
    {"header size negative", [](std::string& b) { Test_Put32(b, 0, -168); }, "bad header size -168"},
    {"header size odd", [](std::string& b) { Test_Put32(b, 0, 166); }, "bad header size 166"},
    {"header size huge", [](std::string& b) { Test_Put32(b, 0, 0x7ffffffc); }, "bad header size"},
    {"header of its size alone", [](std::string& b) { Test_Put32(b, 0, 4); }, "has a header too short for its fields: 4 bytes, at least 16"},
    {"header without its version", [](std::string& b) { Test_Put32(b, 0, 12); }, "has a header too short for its fields: 12 bytes"},
    {"header larger than the file", [](std::string& b) { Test_Put32(b, 0, 4000); }, "truncated inside its header"},
    {"not a level", [](std::string& b) { b[4] = 'X'; }, "does not start with \"HEADER v\""},
    {"board too wide", [](std::string& b) { Test_Put32(b, 16, 151); }, "has a board of 151 x 5 cells"},
    {"board without rows", [](std::string& b) { Test_Put32(b, 20, 0); }, "has a board of 6 x 0 cells"},
    {"board negative", [](std::string& b) { Test_Put32(b, 16, -6); }, "has a board of -6 x 5"},
    {"cell size 0", [](std::string& b) { Test_Put32(b, 28, 0); }, "bad cell record size 0"},
    {"cell size negative", [](std::string& b) { Test_Put32(b, 28, -112); }, "bad cell record size -112"},
    {"cell size odd", [](std::string& b) { Test_Put32(b, 28, 113); }, "bad cell record size 113"},
    {"cell size huge", [](std::string& b) { Test_Put32(b, 28, 1 << 20); }, "bad cell record size"},
    {"no colour set", [](std::string& b) { Test_Put32(b, 76, 0); }, "has 0 colour sets"},
    {"seventeen sets", [](std::string& b) { Test_Put32(b, 76, 17); }, "has 17 colour sets"},
    {"no room", [](std::string& b) { Test_Put32(b, 80, 0); }, "has 0 rooms"},
    {"seventeen rooms", [](std::string& b) { Test_Put32(b, 80, 17); }, "has 17 rooms"},
    {"start room past the rooms", [](std::string& b) { Test_Put32(b, 84, 1); }, "starts in room 1 outside 0..0"},
    {"start room negative", [](std::string& b) { Test_Put32(b, 84, -1); }, "starts in room -1"},
    {"counts beyond the bytes", [](std::string& b) { Test_Put32(b, 16, 150); Test_Put32(b, 20, 150); },
     "is truncated: 3776 bytes where its counts need 2520416"},
    {"last byte missing", [](std::string& b) { b.pop_back(); }, "is truncated: 3775 bytes"},
    {"bytes after the cells", [](std::string& b) { b += "xx"; }, "has 2 bytes after its last cell"},
    {"weights tag", [](std::string& b) { b[SETS_AT - 8] = 'c'; }, "lacks the tag \"CLR WGTS\""},
    {"rooms tag", [](std::string& b) { b[ROOMS_AT - 1] = 'x'; }, "lacks the tag \"ROOMS   \""},
    {"cells tag", [](std::string& b) { b[CELLS_AT - 8] = 't'; }, "lacks the tag \"TB CELLS\""},
    {"huge weight", [](std::string& b) { Test_Put32(b, SETS_AT + 4 * 3, 1 << 30); }, "colour set 0: weight 1073741824 of kind 3 above 1000"},
    {"room id", [](std::string& b) { Test_Put32(b, ROOMS_AT, 3); }, "room 0: id 3 is not its index"},
    {"room next", [](std::string& b) { Test_Put32(b, ROOMS_AT + 4, 1); }, "room 0: next room 1 outside"},
    {"room left of the board", [](std::string& b) { Test_Put32(b, ROOMS_AT + 12, -1); }, "room 0: rectangle (-1, 0) 6 x 5 leaves"},
    {"room wider than the board", [](std::string& b) { Test_Put32(b, ROOMS_AT + 28, 7); Test_Put32(b, ROOMS_AT + 20, 7); }, "room 0: rectangle (0, 0) 7 x 5 leaves"},
    {"room size overflow", [](std::string& b) { Test_Put32(b, ROOMS_AT + 12, 0x7fffffff); }, "leaves the 6 x 5 board"},
    {"room empty", [](std::string& b) { Test_Put32(b, ROOMS_AT + 32, 0); }, "room 0: size 6 x 0 is empty"},
    {"room bounds", [](std::string& b) { Test_Put32(b, ROOMS_AT + 20, 5); }, "room 0: right/bottom bounds"},
    {"room set", [](std::string& b) { Test_Put32(b, ROOMS_AT + 68, 1); }, "room 0: colour set 1 outside 0..0"},
    {"room state", [](std::string& b) { Test_Put32(b, ROOMS_AT + 72, 9); }, "room 0: state 9"},
    {"room direction", [](std::string& b) { Test_Put32(b, ROOMS_AT + 80, 4); }, "room 0: direction outside"},
    {"cell room id = room count", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 12), 1); }, "cell (2, 2): room id 1 outside -1..0"},
    {"cell room id far", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 12), -7); }, "cell (2, 2): room id -7"},
    {"door target = room count", [](std::string& b) { Test_Put32(b, CellAt(0, 2, 13), 1 | 1 << 8); }, "cell (0, 2): door target 1 outside 0..0"},
    {"door data high bits", [](std::string& b) { Test_Put32(b, CellAt(0, 2, 13), 1 << 20); }, "door data"},
    {"spawn set", [](std::string& b) { Test_Put32(b, CellAt(2, 1, 4), 1); }, "cell (2, 1): spawn set 1 outside -1..0"},
    {"spawn negative", [](std::string& b) { Test_Put32(b, CellAt(2, 1, 4), -2); }, "spawn set -2"},
    {"chains", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 3), 3); }, "cell (2, 2): chains 3 outside 0..2"},
    {"kind", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 2), 35); }, "cell (2, 2): piece kind 35"},
    {"void", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 0), 2); }, "cell (2, 2): void 2"},
    {"tile level", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 1), -3); }, "tile level -3"},
    {"box frame", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 20), 8); }, "box frame 8"},
    {"item type", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 15), 1000); }, "item type 1000"},
    {"key kind", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 17), 99); }, "key kind 99"},
    {"portal image", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 14), 1 | 9 << 8); }, "portal image 9"},
    {"portal state", [](std::string& b) { Test_Put32(b, CellAt(2, 2, 14), 3); }, "portal state 3"},
};

TEST_F(LevelFileTest, MalformedFilesAreRejectedAndTheBoardIsUntouched)
{
    const std::string good = LevelFile_Serialize(Test_Level(6, 5));
    // Guards the offsets above: 416 + 30 * 112 = 3776. If the format grows, this stops the test
    // before the wrong bytes are spoiled.
    ASSERT_EQ(good.size(), 3776u);
    // A board of another size is live during the failed loads. Its width and one of its pieces
    // must be the same after each, so the loader has to finish its checks before it replaces the
    // board.
    ASSERT_EQ(LevelLoad_Bytes(LevelFile_Serialize(Test_Level(9, 8)), "before"), 0);
    PieceRef sentinel = Table[3][3]->piece_id;
    for (const Malformed& m : MALFORMED) {
        std::string b = good;
        m.spoil(b);
        EXPECT_EQ(LevelLoad_Bytes(b, "bad.lev"), -1) << m.name;
        EXPECT_NE(LevelLoad_LastError.find(m.message), std::string::npos)
            << m.name << ": " << LevelLoad_LastError;
        EXPECT_EQ(LevelLoad_LastError.rfind("LevelLoad: level file bad.lev ", 0), 0u) << m.name;
        EXPECT_EQ(Table_DX, 9) << m.name;
        EXPECT_EQ(Table[3][3]->piece_id, sentinel) << m.name;
    }
}

TEST_F(LevelFileTest, SafeEdgeValuesAreAccepted)
{
    const std::string good = LevelFile_Serialize(Test_Level(6, 5));
    std::string b = good;
    // Target 99 is let through although the file has one room, while target 1 is refused in the
    // table above.
    Test_Put32(b, CellAt(0, 2, 13), 1 | 99 << 8);    // a door to room 99 means room 0
    Test_Put32(b, CellAt(2, 2, 2), -4);              // a negative kind: no piece
    Test_Put32(b, SETS_AT + 4 * 5, -20);             // a negative weight: never falls
    EXPECT_EQ(LevelLoad_Bytes(b, "edge.lev"), 0) << LevelLoad_LastError;
    EXPECT_FALSE(Table[2][2]->piece_id);
    // the largest board loads
    EXPECT_EQ(LevelLoad_Bytes(LevelFile_Serialize(Test_Level(150, 150)), "big.lev"), 0);
    // 151 columns are refused in the table above, so 150 is the limit itself.
    EXPECT_EQ(Table_DX, 150);
}

// ---- paths -----------------------------------------------------------------------------------

TEST_F(LevelFileTest, LevelNamesArePaddedToThreeDigits)
{
    // Three digits are a minimum width: 7 becomes 007 and 120 stays as it is.
    EXPECT_EQ(Level_FileName(7, ".lev"), "./levels/gf_level_007.lev");
    EXPECT_EQ(Level_FileName(42, ".lev"), "./levels/gf_level_042.lev");
    EXPECT_EQ(Level_FileName(120, ".lev"), "./levels/gf_level_120.lev");
    EXPECT_EQ(Level_FileName(5, ".inf"), "./levels/gf_level_005.inf");
}

TEST_F(LevelFileTest, ASavedBoardInAFolderWithCapitalsLoads)
{
    fs::create_directories(dir_ / "Glintrow Frostdale" / "player0");
    const std::string p = (dir_ / "Glintrow Frostdale" / "player0" / "match.lev").string();
    Rooms_Count = 0;
    ASSERT_EQ(LevelLoad_Bytes(LevelFile_Serialize(Test_Level(6, 6)), "m"), 0);
    ASSERT_EQ(LevelSave(p), 0) << LevelLoad_LastError;
    // A wrong width on purpose: the 6 expected below can then only come from the second load.
    Table_DX = 1;
    EXPECT_EQ(LevelLoad(p), 0) << LevelLoad_LastError;
    EXPECT_EQ(Table_DX, 6);
}

TEST_F(LevelFileTest, EmbeddedNamesAreLookedUpInLowerCase)
{
    // static, so the bytes stay alive after the test in case the registered name goes on pointing
    // at them.
    static const std::string bytes = LevelFile_Serialize(Test_Level(7, 6));
    PlatPack_Register("./levels/test_case_lookup.lev", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(LevelLoad("incbin::./Levels/Test_Case_Lookup.LEV"), 0) << LevelLoad_LastError;
    EXPECT_EQ(Table_DX, 7);
}

TEST_F(LevelFileTest, AMissingFileIsAnErrorNotTheEnd)
{
    EXPECT_EQ(LevelLoad(Path("nothing here.lev")), -1);
    EXPECT_EQ(LevelLoad_LastError, "LevelLoad: cant open file level file littleendian::" + Path("nothing here.lev"));
}

TEST_F(LevelFileTest, AFailedWriteIsReported)
{
    ASSERT_EQ(LevelLoad_Bytes(LevelFile_Serialize(Test_Level(6, 6)), "m"), 0);
    // A path that treats a plain file as a folder cannot be created, so the write fails without
    // any need for special access rights.
    const std::string blocked = Path("a file") + "/match.lev";
    ASSERT_TRUE(PlatFile_WriteAll(Path("a file"), "x"));   // a file where a folder should be
    EXPECT_EQ(LevelSave(blocked), -1);
    EXPECT_EQ(LevelLoad_LastError, "LevelSave: cant create level file " + blocked);
    // The prefix that reads embedded files is refused for writing, with a message of its own.
    EXPECT_EQ(LevelSave("incbin::./levels/gf_level_001.lev"), -1);
    EXPECT_NE(LevelLoad_LastError.find("embedded files are read-only"), std::string::npos);
}
