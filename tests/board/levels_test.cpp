// The game's 100 levels, as the program embeds them: each loads in the game's reader, keeps the
// rules of a shipped level, matches its description, differs from the others, and the set gets
// harder from the first level to the last.
#include "tests/board/board_fixture.h"

#include "flow/flow.h"
#include "tools/leveltool/level_check.h"
#include "tools/leveltool/level_text.h"

#include <set>

static constexpr int SHIPPED_LEVELS = 100;

static std::string TilesTable()
{
    std::string t;
    PlatFile_ReadAll(TILES_TABLE_PATH, t);
    return t;
}

static bool Embedded(int n, LevelFileData& d, std::string& bytes)
{
    std::string error;
    if (!PlatFile_ReadAll(std::string(Level_Incbin_Prefix) + Level_FileName(n, ".lev"), bytes)) return false;
    return LevelFile_Parse(bytes, Level_FileName(n, ".lev"), d, error);
}

using ShippedLevels = BoardTest;

TEST_F(ShippedLevels, EveryLevelLoadsAndKeepsTheRules)
{
    const std::string tiles = TilesTable();
    ASSERT_FALSE(tiles.empty()) << "the tile table is not embedded";
    for (int n = 1; n <= SHIPPED_LEVELS; ++n) {
        LevelFileData d;
        std::string bytes;
        ASSERT_TRUE(Embedded(n, d, bytes)) << "level " << n;
        EXPECT_EQ(std::string(bytes.data() + 12, 4), "1.01") << n;
        for (const std::string& broken : LevelCheck(d, tiles)) ADD_FAILURE() << "level " << n << ": " << broken;
        LevelCrt = n;
        ASSERT_EQ(LevelLoad_Current(), 0) << LevelLoad_LastError;
        EXPECT_EQ(Level_Path, "incbin::" + Level_FileName(n, ".lev"));
        EXPECT_EQ(Table_DX, d.header.table_dx);
        EXPECT_EQ(Rooms_Count, d.header.RoomCount);
        EXPECT_EQ(Tiles_AtLoad, [&] {
            int t = 0;
            for (const LevelDataCell& c : d.cells) t += !c.void_ && c.background > 0;
            return t;
        }()) << n;
    }
    LevelCrt = SHIPPED_LEVELS + 1;
    EXPECT_EQ(LevelLoad_Current(), -1);              // no such level: an error, not the end
}

TEST_F(ShippedLevels, DescriptionsBuildTheEmbeddedFiles)
{
    for (int n = 1; n <= SHIPPED_LEVELS; ++n) {
        std::string name = Level_FileName(n, ".txt").substr(9);   // "gf_level_007.txt"
        std::string text;
        ASSERT_TRUE(PlatFile_ReadAll(std::string(GLINTROW_SOURCE_DIR) + "/data/level_text/" + name, text)) << name;
        EXPECT_EQ(text.rfind("; Level " + std::to_string(n) + " - ", 0), 0u) << name << " starts with its reason";
        LevelFileData built, embedded;
        std::vector<std::string> errors;
        ASSERT_TRUE(LevelText_Build(text, "data/level_text/" + name, built, errors)) << errors[0];
        std::string bytes;
        ASSERT_TRUE(Embedded(n, embedded, bytes));
        EXPECT_EQ(LevelFile_Serialize(built), bytes) << name;
        // and the dump of the file builds the same file again
        LevelFileData again;
        ASSERT_TRUE(LevelText_Build(LevelText_Dump(embedded), "dump", again, errors)) << name;
        EXPECT_EQ(LevelFile_Serialize(again), bytes) << name;
    }
}

struct Shape {
    int rooms = 0, colours = 0, work = 0, moves = 0;
    bool ice = false, chains = false, boxes = false, fog = false, items = false, portals = false, frozen = false;
    bool keys = false;
    std::string layout;                               // tiles and covers, to tell levels apart
};

static Shape Measure(const LevelFileData& d)
{
    Shape s;
    s.rooms = d.header.RoomCount;
    s.moves = d.header.MovesProc;
    for (const auto& w : d.weights) {
        int c = 0;
        for (int k = 1; k <= 14; ++k) c += w[k] > 0;
        s.colours = std::max(s.colours, c);
    }
    for (const LevelDataCell& c : d.cells) {
        s.ice |= c.background >= 2;
        s.chains |= c.locks > 0;
        s.boxes |= c.proxy > 0;
        s.fog |= c.fow != 0;
        s.items |= c.color == PIECE_BDP && c.bdp_type != ITEM_KIND_KEY;
        s.keys |= c.color == PIECE_BDP && c.bdp_type == ITEM_KIND_KEY;
        s.portals |= c.portal_data != 0;
        s.frozen |= c.frozen > 0;
        s.layout += (char)('A' + (c.void_ * 3 + std::max(c.background, 0)) % 26);
        s.layout += (char)('a' + (c.proxy + 3 * c.fow + 5 * (c.portal_data != 0) + 7 * c.locks + 11 * c.frozen) % 26);
    }
    s.layout += std::to_string(d.header.table_dx);
    s.work = LevelCheck_TileLayers(d);
    return s;
}

TEST_F(ShippedLevels, EachLevelIsDifferentAndTheSetGetsHarder)
{
    std::vector<Shape> s(SHIPPED_LEVELS + 1);
    std::set<std::string> layouts;
    for (int n = 1; n <= SHIPPED_LEVELS; ++n) {
        LevelFileData d;
        std::string bytes;
        ASSERT_TRUE(Embedded(n, d, bytes));
        s[n] = Measure(d);
        EXPECT_TRUE(layouts.insert(s[n].layout).second) << "level " << n << " repeats an earlier layout";
    }
    // the first level is the gentlest: one room of snow, four colours, nothing else
    EXPECT_EQ(s[1].rooms, 1);
    EXPECT_EQ(s[1].colours, 4);
    EXPECT_FALSE(s[1].ice || s[1].chains || s[1].boxes || s[1].fog || s[1].items || s[1].portals || s[1].frozen);
    // the tutorial's levels show what their tips explain: level 2 chains, an amulet and a second
    // room behind a door, level 3 a key, its locked floor and fog, level 4 a portal with its key, level 9 a hammer
    // refill; each stays small
    EXPECT_TRUE(s[2].chains && s[2].items && s[2].rooms == 2);
    EXPECT_TRUE(s[3].keys && s[3].fog && s[3].portals);
    EXPECT_TRUE(s[4].keys && s[4].portals);
    EXPECT_TRUE(s[9].items);
    for (int n : {2, 3, 4, 9}) {
        EXPECT_FALSE(s[n].ice || s[n].boxes || s[n].frozen) << "level " << n;
        EXPECT_LE(s[n].rooms, 2) << "level " << n;
    }
    // past them, each kind of obstacle arrives once the ones before it are known, in this order
    auto first = [&](auto has) {
        for (int n = 1; n <= SHIPPED_LEVELS; ++n)
            if (n != 2 && n != 3 && n != 4 && n != 9 && has(s[n])) return n;
        return SHIPPED_LEVELS + 1;
    };
    const int ice = first([](const Shape& x) { return x.ice; });
    const int chains = first([](const Shape& x) { return x.chains; });
    const int boxes = first([](const Shape& x) { return x.boxes; });
    const int rooms = first([](const Shape& x) { return x.rooms > 1; });
    const int fog = first([](const Shape& x) { return x.fog; });
    const int items = first([](const Shape& x) { return x.items; });
    const int portals = first([](const Shape& x) { return x.portals; });
    const int frozen = first([](const Shape& x) { return x.frozen; });
    EXPECT_GT(ice, 5);
    EXPECT_LT(ice, chains);
    EXPECT_LT(chains, boxes);
    EXPECT_LT(boxes, rooms);
    EXPECT_LT(rooms, fog);
    EXPECT_LT(fog, items);
    EXPECT_LT(items, portals);
    EXPECT_LE(portals, frozen);
    EXPECT_LE(frozen, SHIPPED_LEVELS);
    // over blocks of twenty levels: more to break, more per move, more colours, more rooms
    double last_work = 0, last_ratio = 0, last_colours = 0, last_rooms = 0;
    for (int b = 0; b < 5; ++b) {
        double work = 0, ratio = 0, colours = 0, rooms_avg = 0;
        for (int n = 1 + 20 * b; n <= 20 * (b + 1); ++n) {
            work += s[n].work / 20.0;
            ratio += (double)s[n].work / s[n].moves / 20.0;
            colours += s[n].colours / 20.0;
            rooms_avg += s[n].rooms / 20.0;
        }
        EXPECT_GT(work, last_work) << "block " << b;
        EXPECT_GT(ratio, last_ratio) << "block " << b;
        EXPECT_GE(colours, last_colours) << "block " << b;
        EXPECT_GE(rooms_avg, last_rooms) << "block " << b;
        last_work = work;
        last_ratio = ratio;
        last_colours = colours;
        last_rooms = rooms_avg;
    }
}
