// The developer minimap: what colour each cell shows, and that a level start switches it off.
#include "tests/board/board_fixture.h"

#include "board/board_ingame.h"
#include "board/board_play.h"

using Minimap = BoardTest;

TEST_F(Minimap, EachCellShowsWhatItHolds)
{
    // a 5 x 4 board: the outer ring, void cells with and without the field beside them, tiles
    Board_FromText(".....\n.1#..\n.....\n.....", "     \n s   \n  i  \n     ");
    Table[3][2]->void_ = 1;
    Table[3][2]->room_id = 5;                    // a border cell of another room
    Table[3][1]->background = 3;                 // three layers of ice: the plain field colour
    Table[2][2]->background = 2;
    Table[1][1]->background = 1;
    Border_ComputeTable();
    Table[3][2]->border_sides = 1;
    struct Case { int x, y; Rgb colour; bool image; const char* what; };
    const Case cases[] = {
        {0, 0, {16, 16, 16}, false, "corner of the ring"},
        {2, 0, {16, 16, 16}, false, "field cell in the ring"},
        {2, 1, {220, 170, 70}, false, "void border cell of the current room"},
        {3, 2, {16, 16, 16}, false, "void border cell of another room"},
        {2, 2, {240, 250, 240}, false, "ice"},
        {1, 1, {255, 255, 255}, true, "snow: the picture"},
        {3, 1, {20, 80, 130}, false, "ice of three layers"},
        {1, 2, {20, 80, 130}, false, "no tile"},
    };
    for (const Case& c : cases) {
        bool image = false;
        const Rgb got = Minimap_CellColor(c.x, c.y, &image);
        EXPECT_EQ(got.r, c.colour.r) << c.what;
        EXPECT_EQ(got.g, c.colour.g) << c.what;
        EXPECT_EQ(got.b, c.colour.b) << c.what;
        EXPECT_EQ(image, c.image) << c.what;
    }
    Table[2][1]->border_sides = 0;
    bool image = false;
    EXPECT_EQ(Minimap_CellColor(2, 1, &image).r, 80) << "a void cell with no field beside it";
    Table[1][2]->background = -2;
    EXPECT_EQ(Minimap_CellColor(1, 2, &image).b, 130) << "the completed look";
}

TEST_F(Minimap, ALevelStartSwitchesItOff)
{
    minimap_on = 1;
    minimap_zoom_x = 2.0f;
    Minimap_ComputeZoom();
    EXPECT_EQ(minimap_on, 0);
    EXPECT_EQ(minimap_zoom_x, 1.0f);
    Minimap_Init();
    EXPECT_EQ(minimap_x, 600);
    EXPECT_EQ(minimap_y, 20);
}
