// The level tool: descriptions to level data and back, and the rules of a shipped level.
#include "tests/board/board_fixture.h"

#include "board/board_play.h"
#include "board/piece_glyphs.h"

#include "tools/leveltool/level_check.h"
#include "tools/leveltool/level_text.h"

#include <algorithm>

// Reads the tile table from the source tree on disk, so the tests that hand it to LevelCheck need
// that folder when they run, not only when they are built.
static std::string TilesText()
{
    std::string t;
    PlatFile_ReadAll(std::string(GLINTROW_SOURCE_DIR) + "/data/images/pieces/tiles.txt", t);
    return t;
}

// A small level that keeps every rule; the cases below each break one.
static const char* const GOOD = R"(; a test level
time 120
moves 25
start 0
set 0 1:10 2:10 3:10 4:10
set 1 1:10 2:10 3:10 5:10
room 0 x=0 y=0 w=7 h=7 set=0
room 1 x=7 y=0 w=7 h=7 set=1
tiles
##############
#sssss##iiiii#
#sssss##iiiii#
#sssss1#iiiii#
#sssss##iiiii#
#sssss##iiiii#
########0#####
pieces
##############
#?????##?????#
#?????##?????#
#???A?##???u?#
#?????##?????#
#?????##.????#
##############
mods
##############
#c....##.....#
#.....##....f#
#.....##.....#
#.....##.....#
#.....##.....#
##############
cover
##############
#...~.##.....#
#.....##x....#
#.....##.....#
#.....##.L...#
#.....##1....#
##############
)";

// Runs text through build, file bytes, parse and rule check, and returns the complaints of the
// first stage that has any; an empty result means a level that keeps the rules. built turns false
// only when the text itself does not build, so a parse error comes back with built true.
static std::vector<std::string> Check(const std::string& text, bool* built = nullptr)
{
    LevelFileData d, back;
    std::vector<std::string> errors;
    bool ok = LevelText_Build(text, "t.txt", d, errors);
    if (built) *built = ok;
    if (!ok) return errors;
    std::string error;
    // The rules are checked on the copy read back from the bytes, so a value lost or changed by
    // the file format shows up here too.
    if (!LevelFile_Parse(LevelFile_Serialize(d), "t.lev", back, error)) return {error};
    return LevelCheck(back, TilesText());
}

// Changes only the first match, so a row that repeats in GOOD needs a neighbouring line in from to
// pin it down. A pattern that is not found fails the test instead of quietly checking the
// unchanged text.
static std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

TEST(LevelTool, TheGoodLevelKeepsEveryRule)
{
    bool built = false;
    std::vector<std::string> broken = Check(GOOD, &built);
    ASSERT_TRUE(built) << (broken.empty() ? "" : broken[0]);
    for (const std::string& b : broken) ADD_FAILURE() << b;
}

// The '?' cells of GOOD are filled by the build, and the fill must leave each room with no line
// already made and at least one move.
TEST(LevelTool, BuildFillsGemsWithoutLinesAndWithAMove)
{
    LevelFileData d;
    std::vector<std::string> errors;
    ASSERT_TRUE(LevelText_Build(GOOD, "t.txt", d, errors));
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(LevelCheck_ReadyLine(d, r), "");
        EXPECT_TRUE(LevelCheck_HasMove(d, r));
    }
    EXPECT_EQ(d.header.version, LevelFile_VersionField(1, 1));
    // The text gives seconds and the header holds milliseconds: 120 becomes 120000.
    EXPECT_EQ(d.header.time, 120000);
    EXPECT_EQ(d.rooms[0][ROOM_FIELD_DIR_NEXT], 3);                    // room 1 lies to the right
    // The way back: room 0 lies to the left of room 1.
    EXPECT_EQ(d.rooms[1][ROOM_FIELD_DIR_PREV], 1);
    // Cells are stored row by row, 14 to a row, so this is x=6, y=3: the '1' in the tiles row
    // "#sssss1#iiiii#". A door counts as a void cell as well.
    const LevelDataCell& door = d.cells[3 * 14 + 6];
    EXPECT_EQ(door.void_, 1);
    // The shift binds before the or, so the expected value is 1 + 256 = 257.
    EXPECT_EQ(door.door_data, 1 | 1 << 8);
    EXPECT_EQ(d.cells[1 * 14 + 1].autospawn, 0);     // the top of each run spawns
    // -1 means the cell does not spawn, because 0 is a real value: the top cell of room 0 holds 0
    // and that of room 1 holds 1.
    EXPECT_EQ(d.cells[2 * 14 + 1].autospawn, -1);
    EXPECT_EQ(d.cells[1 * 14 + 8].autospawn, 1);
    // the same text gives the same file
    LevelFileData again;
    // Building twice guards the '?' fill: gems drawn differently on each run would change the
    // bytes.
    ASSERT_TRUE(LevelText_Build(GOOD, "t.txt", again, errors));
    EXPECT_EQ(LevelFile_Serialize(again), LevelFile_Serialize(d));
}

// Goes from text to bytes to data to text and to bytes again. Comparing bytes covers whatever the
// file stores, without listing fields that a later change could forget.
TEST(LevelTool, DumpReadsBackToTheSameFile)
{
    LevelFileData d, back, again;
    std::vector<std::string> errors;
    ASSERT_TRUE(LevelText_Build(GOOD, "t.txt", d, errors));
    std::string error;
    ASSERT_TRUE(LevelFile_Parse(LevelFile_Serialize(d), "t.lev", back, error));
    const std::string text = LevelText_Dump(back);
    // The dump adds a "not kept" note for data the text cannot express; GOOD was itself built from
    // text, so none may appear.
    EXPECT_EQ(text.find("not kept"), std::string::npos) << text;
    ASSERT_TRUE(LevelText_Build(text, "dump.txt", again, errors)) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(LevelFile_Serialize(again), LevelFile_Serialize(d));
}

TEST(LevelTool, DumpSaysWhatTheTextCannotKeep)
{
    LevelFileData d = Test_Level(6, 5);
    Test_Cell(d, 2, 2).bottom_line = 7;
    Test_Cell(d, 3, 2).proxy = 1;
    Test_Cell(d, 3, 2).proxy_frame = 6;              // not the frame the tool would give
    const std::string text = LevelText_Dump(d);
    // The note starts with ';' like the first line of GOOD. The second search below leaves out
    // this prefix, so it does not matter whether both notes share a line.
    EXPECT_NE(text.find("; not kept by this text: cell (2, 2): exit kind 7"), std::string::npos) << text;
    EXPECT_NE(text.find("cell (3, 2): box details"), std::string::npos);
}

TEST(LevelTool, DescriptionErrorsNameTheLine)
{
    struct Case { const char* from; const char* to; const char* error; };
    const Case cases[] = {
        {"time 120", "time soon", "t.txt:2: time needs one number"},
        {"moves 25\n", "", "no moves line"},
        {"room 1 x=7", "room 1 q=3 x=7", "unknown room field \"q\""},
        {"#sssss1#iiiii#", "#sssss1#iiiiQ#", "unknown tile 'Q'"},
        {"#???A?##???u?#", "#???A?##???u?", "pieces row has 13 cells, the board 14"},
        {"#c....##.....#", "#c....##..q..#", "unknown mod 'q'"},
        {"set 1 1:10", "set 1 1:5000", "bad weight \"1:5000\""},
        {"start 0", "start 5", "start room 5 does not exist"},
        {"########0#####\npieces", "########0#####\nwhat\npieces", "unknown line \"what\""},
    };
    for (const Case& c : cases) {
        // Starts as true, so the expectation below passes only if Check has reported a failed
        // build.
        bool built = true;
        std::vector<std::string> out = Check(Replace(GOOD, c.from, c.to), &built);
        EXPECT_FALSE(built) << c.error;
        bool found = std::any_of(out.begin(), out.end(), [&](const std::string& s) { return s.find(c.error) != std::string::npos; });
        EXPECT_TRUE(found) << c.error << (out.empty() ? std::string() : " / got: " + out[0]);
    }
}

TEST(LevelTool, CheckReportsEachBrokenRule)
{
    // An empty rule marks an edit that is allowed and must bring no complaint at all.
    struct Case { const char* from; const char* to; const char* rule; };
    // One edit may break several rules, and a row needs only its own among the reports. Clearing
    // the '1' from the cover row is listed twice for that reason: the key loses its portal, and
    // the cell, which has no piece, becomes a plain field cell that needs one.
    const Case cases[] = {
        {"time 120", "time 90", "time 90000 ms: whole minutes"},
        {"time 120", "time 3000", "time 3000000 ms"},
        {"moves 25", "moves 2", "moves 2 outside 5..200"},
        {"moves 25", "moves 8", "moves 8 for "},
        {"set 1 1:10 2:10 3:10 5:10", "set 1 1:10 5:10", "colour set 1: 2 gem colours"},
        {"set 1 1:10 2:10 3:10 5:10", "set 1 1:10 2:10 3:10 5:10 23:5", "colour set 1: kind 23 cannot fall"},
        {"set 1 1:10 2:10 3:10 5:10", "set 1 1:10 2:10 3:10 5:200", "weight of kind 5 outside 0..100"},
        {"set 1 1:10 2:10 3:10 5:10\n", "set 1 1:10 2:10 3:10 5:10\nset 2 1:1 2:1 3:1\n", "colour set 2: no room and no spawn cell uses it"},
        {"#sssss1#iiiii#", "#ssssss#iiiii#", "room 1 cannot be reached"},
        {"########0#####", "########1#####", "a door into its own room"},
        {"########0#####", "#############0", "a door with no field cell of its room beside it"},
        {"#sssss##iiiii#\n#sssss1", "#sssss3#iiiii#\n#sssss1", "door target 3 outside 0..1"},
        {"########0#####\npieces", "#s######0#####\npieces", "on its edge: the border needs a void ring"},
        {"#iiiii#\n#sssss1", "#iiIii#\n#sssss1", "unknown tile 'I'"},
        {"#.....##1....#", "#.....##.....#", "key colour 1 opens no portal"},
        {"#???A?##???u?#", "#???A?##?????#", "portal colour 1 has no key"},
        {"#?????##.????#\n##############\nmods", "#?????##.???A#\n##############\nmods", "an item that starts on an exit"},
        {"#???A?##???u?#", "#???.?##???u?#", "a field cell without a piece"},
        {"#.....##1....#", "#.....##.....#", "a field cell without a piece"},
        // allowed: a bomb on a gem, a rainbow among the gems
        {"#.....##.....#", "#..b..##.....#", ""},
        {"#???A?##???u?#\n#?????##?????#", "#???A?##???u?#\n#?*???##?????#", ""},
    };
    for (const Case& c : cases) {
        // Only the allowed rows look at built. A broken row may be stopped by the build, as with
        // the unknown tile 'I', or pass it and be reported by LevelCheck.
        bool built = false;
        std::vector<std::string> out = Check(Replace(GOOD, c.from, c.to), &built);
        if (c.rule[0] == 0) {
            EXPECT_TRUE(built);
            for (const std::string& b : out) ADD_FAILURE() << c.to << ": " << b;
            continue;
        }
        bool found = std::any_of(out.begin(), out.end(), [&](const std::string& s) { return s.find(c.rule) != std::string::npos; });
        EXPECT_TRUE(found) << c.rule << (out.empty() ? std::string(" / nothing reported") : " / first: " + out[0]);
    }
}

// Edits the built data directly, because the fill avoids ready lines and dead starts by itself.
// The three faults must survive the trip through the file and be reported together.
TEST(LevelTool, CheckFindsGemsOutsideTheSetReadyLinesAndDeadStarts)
{
    LevelFileData d, back;
    std::vector<std::string> errors;
    ASSERT_TRUE(LevelText_Build(GOOD, "t.txt", d, errors));
    const int dx = d.header.table_dx;
    for (int x = 1; x <= 3; ++x) d.cells[1 * dx + x].color = 1;          // a line of three in room 0
    // x 8..12 and y 1..5 is the whole field of room 1. With each gem locked, no swap is left
    // there.
    for (int y = 1; y <= 5; ++y)
        for (int x = 8; x <= 12; ++x) {
            LevelDataCell& c = d.cells[(size_t)y * dx + x];
            if (c.color >= 1 && c.color <= 14) { c.locks = 1; c.frozen = 0; }   // room 1: nothing moves
        }
    // Set 1 holds kinds 1, 2, 3 and 5, so 9 is foreign to it. The index is row first, 2 * 14 + 9 =
    // 37, while the message names the cell as (9, 2).
    d.cells[2 * dx + 9].color = 9;                                       // not in room 1's set
    std::string error;
    ASSERT_TRUE(LevelFile_Parse(LevelFile_Serialize(d), "t.lev", back, error)) << error;
    std::vector<std::string> out = LevelCheck(back, TilesText());
    auto has = [&](const char* s) { return std::any_of(out.begin(), out.end(), [&](const std::string& b) { return b.find(s) != std::string::npos; }); };
    EXPECT_TRUE(has("room 0: a ready-made line at (1, 1)"));
    EXPECT_TRUE(has("room 1: no move at the start"));
    EXPECT_TRUE(has("cell (9, 2): gem kind 9 is not in its room's colour set"));
}

// One alphabet: each piece character builds the same piece in a level description as on a board
// picture, and the level tool writes it back as the same character.
TEST(LevelTool, EveryPieceCharacterReadsAndWritesBack)
{
    // The ends of the two gem ranges: '1' to '9' are kinds 1 to 9, and 'a' to 'e' go on with 10 to
    // 14. The loop below adds the characters from the glyph table.
    std::vector<char> chars = {'1', '9', 'a', 'e'};
    for (const PieceGlyph& g : PIECE_GLYPHS) chars.push_back(g.ch);
    for (const char ch : chars) {
        SCOPED_TRACE(std::string("piece '") + ch + "'");
        LevelFileData d;
        std::vector<std::string> errors;
        // The pattern runs on into the amulet's row, which picks the row just above it, y=2, and
        // not the identical row y=1. The character lands at x=2.
        ASSERT_TRUE(LevelText_Build(Replace(GOOD, "#?????##?????#\n#???A?", std::string("#?") + ch + "???##?????#\n#???A?"),
                                    "t.txt", d, errors)) << (errors.empty() ? "" : errors[0]);
        const LevelDataCell& c = d.cells[2 * 14 + 2];
        const PieceGlyph* g = PieceGlyph_Find(ch);
        // A character missing from the glyph table is a gem: its kind is computed, and it carries
        // no item and no key.
        EXPECT_EQ(c.color, g ? g->kind : PieceGlyph_GemKind(ch));
        EXPECT_EQ(c.bdp_type, g ? g->item : 0);
        EXPECT_EQ(c.key_type, g ? g->key : 0);
        const std::string dump = LevelText_Dump(d);
        const size_t pieces = dump.find("\npieces\n");
        ASSERT_NE(pieces, std::string::npos) << dump;
        // "\npieces\n" is 8 characters long, so pieces + 8 is the first cell of row 0; two rows of
        // 15 and two cells more reach x=2, y=2.
        EXPECT_EQ(dump[pieces + 8 + 2 * 15 + 2], ch) << dump;   // rows of 14 cells and a line end
    }
}

TEST_F(BoardTest, BoardPicturesUseTheLevelAlphabet)
{
    struct Case { char ch; int kind; };
    const Case cases[] = {{'3', 3}, {'c', 12}, {'*', PIECE_RAINBOW}, {'o', PIECE_SNOWBALL}, {'S', PIECE_SCORELESS},
                          {'C', PIECE_COIN1}, {'K', PIECE_COIN2}, {'T', PIECE_TIMED_COIN1},
                          {'M', PIECE_TIMED_MANA}, {'X', PIECE_STOMPER}, {'A', PIECE_BDP}, {'w', PIECE_BDP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("piece '") + c.ch + "'");
        // The tested character stands at x=2 between four different gems. Table is indexed column
        // first, unlike the row-first cells of the level data.
        const std::string row = std::string("12") + c.ch + "45";
        Board_FromText(row.c_str(), "", 5);
        ASSERT_TRUE(Table[2][0]->piece_id);
        EXPECT_EQ(Table[2][0]->piece_id->color, c.kind);
    }
    // 'A' and 'w' share the kind PIECE_BDP, so only the item type, and for the key its colour, can
    // tell them apart.
    Board_FromText("1A2w3", "", 5);
    EXPECT_EQ(Table[1][0]->piece_id->bdp_type, ITEM_KIND_AMULET);
    EXPECT_EQ(Table[3][0]->piece_id->bdp_type, ITEM_KIND_KEY);
    EXPECT_EQ(Table[3][0]->piece_id->key_type, 3);
    EXPECT_EQ(Board_ToText(), "1I2I3\n");   // a board picture writes items by kind only
}
