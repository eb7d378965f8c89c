// Match finder: shapes, jokers, what breaks a line, group counts.
#include "tests/board/board_fixture.h"

#include <gtest/gtest.h>

#include "board/board_play.h"
#include "flow/flow.h"

namespace {

class MatchFind : public ::testing::Test {
protected:
    void SetUp() override
    {
        Board_TestRules(0);
    }
    void TearDown() override
    {
        BoardPlay_Reset();
        LevelCrt = 1;
    }
};

struct ShapeCase {
    const char* name;
    const char* board;
    const char* marks;
    int x, y, by_player, skip_chained;
    int count;                              // Match_Count after the find: 0 no start, 1 no line, 3+
};

// '.' empty, '#' void; see Board_FromText for the letters
const ShapeCase SHAPES[] = {
    {"line3", "111", nullptr, 0, 0, 0, 0, 3},
    {"line3_from_middle", "111", nullptr, 1, 0, 0, 0, 3},
    {"line4", "1111", nullptr, 3, 0, 0, 0, 4},
    {"line5", "11111", nullptr, 0, 0, 0, 0, 5},
    {"vertical3", "1\n1\n1", nullptr, 0, 2, 0, 0, 3},
    {"two_in_a_row_is_no_line", "112", nullptr, 0, 0, 0, 0, 1},
    {"other_colour_stops", "11211", nullptr, 0, 0, 0, 0, 1},
    {"L_from_corner", "1..\n1..\n111", nullptr, 0, 2, 0, 0, 5},
    {"L_from_far_end", "1..\n1..\n111", nullptr, 0, 0, 0, 0, 5},
    {"T_from_bar", "111\n.1.\n.1.", nullptr, 1, 0, 0, 0, 5},
    {"T_from_stem_end", "111\n.1.\n.1.", nullptr, 1, 2, 0, 0, 5},
    {"cross_from_centre", ".1.\n111\n.1.", nullptr, 1, 1, 0, 0, 5},
    {"cross_from_arm", ".1.\n111\n.1.", nullptr, 1, 0, 0, 0, 5},
    {"H_three_lines_chained", "1.1\n111\n1.1", nullptr, 0, 0, 0, 0, 7},
    {"two_lines_share_nothing", "111\n222\n111", nullptr, 0, 0, 0, 0, 3},
    // jokers: a rainbow stands for any colour in a player's scan only
    {"joker_between_two_colours", "11*22", nullptr, 2, 0, 1, 0, 5},
    {"joker_cascade_cannot_start", "11*22", nullptr, 2, 0, 0, 0, 0},
    {"joker_stops_cascade_line", "11*11", nullptr, 0, 0, 0, 0, 1},
    {"joker_inside_player_line", "1*11", nullptr, 0, 0, 1, 0, 4},
    {"joker_at_end_player", "111*", nullptr, 0, 0, 1, 0, 4},
    {"joker_start_player", "*11", nullptr, 0, 0, 1, 0, 3},
    {"two_jokers_player", "1**1", nullptr, 0, 0, 1, 0, 4},
    {"joker_origin_short_side_dropped", "1*22", nullptr, 1, 0, 1, 0, 3},
    {"joker_origin_both_sides_short", "1*2", nullptr, 1, 0, 1, 0, 1},
    {"joker_vertical_player", "1\n*\n1", nullptr, 0, 0, 1, 0, 3},
    // what takes part and what breaks a line
    {"chained_gem_takes_part", "111", ".c.", 0, 0, 0, 0, 3},
    {"chained_start_skipped", "111", ".c.", 1, 0, 0, 1, 0},
    {"chained_start_allowed", "111", ".c.", 1, 0, 0, 0, 3},
    {"frozen_ends_line", "1111", "..f.", 0, 0, 0, 0, 1},
    {"box_ends_line", "1111", "..b.", 0, 0, 0, 0, 1},
    {"void_ends_line", "11#11", nullptr, 0, 0, 0, 0, 1},
    {"locked_portal_ends_line", "1111", "..P.", 0, 0, 0, 0, 1},
    {"empty_ends_line", "11.11", nullptr, 0, 0, 0, 0, 1},
    {"scoreless_lines_up", "SSS", nullptr, 0, 0, 0, 0, 3},
    {"snowball_cannot_start", "o11", nullptr, 0, 0, 1, 0, 0},
    {"item30_cannot_start", "Z", nullptr, 0, 0, 1, 0, 0},
    {"box_cannot_start", "111", "b..", 0, 0, 0, 0, 0},
    {"empty_cannot_start", ".11", nullptr, 0, 0, 0, 0, 0},
    {"off_board_cannot_start", "111", nullptr, 3, 0, 0, 0, 0},
};

class MatchShapes : public MatchFind, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(MatchShapes, GroupSize)
{
    const ShapeCase& c = GetParam();
    Board_FromText(c.board, c.marks);
    Match_FindFrom(c.x, c.y, c.by_player, c.skip_chained);
    EXPECT_EQ(Match_Count, c.count);
}

INSTANTIATE_TEST_SUITE_P(Table, MatchShapes, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

// every kind that is no gem breaks a line it sits in
TEST_F(MatchFind, KindsThatBreakALine)
{
    for (const char kind : std::string("oICKMTXZ")) {
        std::string row = "11";
        row += kind;
        row += "11";
        Board_FromText(row.c_str());
        Match_FindFrom(0, 0, 1, 0);
        EXPECT_EQ(Match_Count, 1) << "kind " << kind;
    }
}

TEST_F(MatchFind, ResultListsTheGroupStartFirst)
{
    Board_FromText("1..\n1..\n111");
    Match_FindFrom(0, 2, 0, 0);
    ASSERT_EQ(Match_Count, 5);
    EXPECT_EQ(Match_List[0].x, 0);
    EXPECT_EQ(Match_List[0].y, 2);
    bool seen[3][3] = {};
    for (int i = 0; i < Match_Count; ++i) {
        ASSERT_FALSE(seen[Match_List[i].x][Match_List[i].y]) << "cell listed twice";
        seen[Match_List[i].x][Match_List[i].y] = true;
    }
    EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][2] && seen[2][2]);
}

TEST_F(MatchFind, LineCountsFeedTheSnowballDirection)
{
    struct Case { const char* board; int x, y, vert, horiz; };
    const Case cases[] = {
        {"11111", 2, 0, 1, 5},
        {"1\n1\n1\n1", 0, 0, 4, 1},
        {"1..\n1..\n111", 0, 2, 3, 3},
        {".1.\n111\n.1.", 1, 1, 3, 3},
        {"111\n.1.\n.1.", 1, 0, 3, 3},
    };
    for (const Case& c : cases) {
        Board_FromText(c.board);
        Match_FindFrom(c.x, c.y, 1, 0);
        EXPECT_EQ(Match_VertCount, c.vert) << c.board;
        EXPECT_EQ(Match_HorizCount, c.horiz) << c.board;
        EXPECT_EQ(Match_LastPlayerSize, Match_Count) << c.board;
    }
}

TEST_F(MatchFind, ScorelessPieceMarksTheGroup)
{
    Board_FromText("SSS");
    Match_FindFrom(0, 0, 0, 0);
    EXPECT_EQ(Match_NoScore, 1);
    Board_FromText("111");
    Match_FindFrom(0, 0, 0, 0);
    EXPECT_EQ(Match_NoScore, -1);
}

TEST_F(MatchFind, CascadeScanLeavesLastPlayerSizeAlone)
{
    Board_FromText("1111");
    Match_FindFrom(0, 0, 1, 0);
    Board_FromText("111");
    Match_LastPlayerSize = 4;
    Match_FindFrom(0, 0, 0, 0);
    EXPECT_EQ(Match_LastPlayerSize, 4);
}

// A line reached first by a scan of the other axis that failed is passed over, uncounted: the row
// 1 1 1 on top is not joined to the group found from (0, 1).
TEST_F(MatchFind, CellOfAFailedScanIsPassedOverUncounted)
{
    Board_FromText("111\n"
                   "111\n"
                   ".1.\n"
                   ".1.");
    Match_FindFrom(0, 1, 0, 0);
    EXPECT_EQ(Match_Count, 6);
    for (int i = 0; i < Match_Count; ++i)
        EXPECT_FALSE(Match_List[i].y == 0 && Match_List[i].x != 1) << "row 0 cell " << Match_List[i].x;
    EXPECT_EQ(Match_ScratchAt(0, 0).flags, MATCH_AXIS_VERT | MATCH_AXIS_HORIZ);
}

TEST_F(MatchFind, CellsOfOtherRoomsBreakTheLine)
{
    Board_FromText("11111");
    Rooms_Table[1] = RoomRef(new Room);
    Rooms_Table[1]->state = -1;
    Rooms_Count = 2;
    Table[2][0]->room_id = 1;
    Match_FindFrom(0, 0, 0, 0);
    EXPECT_EQ(Match_Count, 1);
    Table[2][0]->room_id = 0;
    Rooms_Table[0]->state = 2;              // a room left behind plays no more
    Match_FindFrom(0, 0, 0, 0);
    EXPECT_EQ(Match_Count, 0);
}

// A room id no room has (a bad file) closes the cell instead of reading outside the room table.
TEST_F(MatchFind, RoomIdOutsideTheTableClosesTheCell)
{
    Board_FromText("11111");
    Table[2][0]->room_id = 40;
    Match_FindFrom(0, 0, 0, 0);
    EXPECT_EQ(Match_Count, 1);
    Table[0][0]->room_id = -7;
    Match_FindFrom(0, 0, 0, 0);
    EXPECT_EQ(Match_Count, 0);
    // a slot past the level's room count may still hold a room of an earlier level
    Table[0][0]->room_id = 0;
    Rooms_Table[3] = RoomRef(new Room);
    Rooms_Table[3]->state = 1;
    Table[2][0]->room_id = 3;
    Match_FindFrom(0, 0, 0, 0);
    EXPECT_EQ(Match_Count, 1);
}

TEST_F(MatchFind, FallingOrSwappingPiecesTakeNoPart)
{
    Board_FromText("1111");
    Table[2][0]->piece_id->falling = 1;
    Match_FindFrom(0, 0, 0, 0);
    EXPECT_EQ(Match_Count, 1);
    Table[2][0]->piece_id->falling = 0;
    Table[0][0]->piece_id->swap_state = 3;
    Match_FindFrom(0, 0, 0, 0);
    EXPECT_EQ(Match_Count, 0);
}

// Two finds in a row: the second must not see the first one's scan flags.
TEST_F(MatchFind, EachFindStartsFromAClearScratch)
{
    Board_FromText("111\n222");
    Match_FindFrom(0, 0, 0, 0);
    ASSERT_EQ(Match_Count, 3);
    Match_FindFrom(1, 0, 0, 0);
    EXPECT_EQ(Match_Count, 3);
    Match_FindFrom(0, 1, 0, 0);
    EXPECT_EQ(Match_Count, 3);
    EXPECT_EQ(Match_ScratchAt(0, 0).color, -1);
}

} // namespace
