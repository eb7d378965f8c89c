// Rooms: ids in the board, the current room, target views and the eased room scroll.
#include "tests/board/board_fixture.h"

#include "board/board.h"
#include "board/board_ingame.h"

class RoomsTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        GameZone_X = 0;
        GameZone_Y = 0;
        gamezone_dx = 1024;
        gamezone_dy = 768;
        Screen_X = Screen_Y = 0;
        ProbSet::Create()->weights[1] = 1;
        ProbSet::Create()->weights[2] = 1;
    }
    Room& Add(int x, int y, int w, int h, int set = 0)
    {
        int i = Rooms_Count++;
        Rooms_Table[i] = RoomRef(new Room);
        Room& r = *Rooms_Table[i];
        r.id = i;
        r.x_cell = x; r.y_cell = y; r.dx_cells = w; r.dy_cells = h;
        r.x2_cell = x + w; r.y2_cell = y + h;
        r.prob_set_id = set;
        r.ComputeScreenCellSize();
        r.ComputePixelsCoordinates();
        Table_DX = std::max(Table_DX, x + w);
        Table_DY = std::max(Table_DY, y + h);
        return r;
    }
    // runs the scroll at a steady frame time; the frame in which it ended (0: it did not)
    static int RunScroll(float ms, int max_frames = 1000)
    {
        Frame_ms = ms;
        Frame_dt_s = ms / 1000.0f;
        for (int f = 1; f <= max_frames; ++f) {
            Room::ChangeUpdate();
            if (!Room_Scrolling) return f;
        }
        return 0;
    }
};

TEST_F(RoomsTest, HigherRoomOwnsSharedCellsAndCellsOfNoRoomLosePieces)
{
    Add(0, 0, 4, 3);
    Add(3, 0, 3, 3);
    Table_DY = 4;                                    // row 3 belongs to no room
    PieceRef loose = Piece_Create(0, 0, 1, nullptr, 0, 52, 52, 0);
    Table[1][3]->piece_id = loose;
    Room::SetAllToTable(1);
    EXPECT_EQ(Table[3][1]->room_id, 1);
    EXPECT_EQ(Table[2][1]->room_id, 0);
    EXPECT_EQ(Table[1][3]->room_id, -1);
    EXPECT_FALSE(Table[1][3]->piece_id);
    EXPECT_EQ(loose->state2, 99);
    Room::SetCrt(0, 0);
    EXPECT_EQ(Table[1][3]->void_, 1);
    EXPECT_EQ(Table[1][1]->void_, 0);
}

TEST_F(RoomsTest, SetCrtMarksStatesAndTakesTheSetAndDrawParams)
{
    Add(0, 0, 5, 5, 0);
    Add(5, 0, 5, 5, 1);
    Room::SetAllToTable(1);
    Room::SetCrt(0, 0);
    EXPECT_EQ(Rooms_Table[0]->state, 1);
    EXPECT_EQ(ProbSet_Crt, 0);
    Room::SetCrt(1, 1);
    EXPECT_EQ(Rooms_Table[0]->state, 2);             // left as completed
    EXPECT_EQ(Rooms_Table[1]->state, 1);
    EXPECT_EQ(ProbSet_Crt, 1);
    EXPECT_EQ(Cell_DX, 64);
    EXPECT_EQ(Table_PxDX, 10 * 64);
    Room::SetCrt(0, 0);
    EXPECT_EQ(Rooms_Table[1]->state, 0);             // left
    // a negative room or an empty slot changes only Room_crt
    Room::SetCrt(-1, 0);
    EXPECT_EQ(Room_crt, -1);
    EXPECT_EQ(Room_crt_obj, Rooms_Table[0]);
    Room::SetCrt(7, 0);
    EXPECT_EQ(Room_crt, 7);
    EXPECT_EQ(Room_crt_obj, Rooms_Table[0]);
    EXPECT_EQ(Room::IsInsideCrt(1, 1), 1);
}

TEST_F(RoomsTest, IsInsideCrtUsesTheExclusiveBounds)
{
    Add(2, 3, 4, 2);
    Room::SetCrt(0, 0);
    struct Case { int x, y, in; };
    const Case cases[] = {{2, 3, 1}, {5, 4, 1}, {6, 4, 0}, {5, 5, 0}, {1, 3, 0}, {2, 2, 0}};
    for (const Case& c : cases) EXPECT_EQ(Room::IsInsideCrt(c.x, c.y), c.in) << c.x << "," << c.y;
}

TEST_F(RoomsTest, TargetViewCentresTheRoomAndTruncatesTowardZero)
{
    Room& r = Add(0, 0, 3, 3);
    int x = 0, y = 0;
    r.ComputeScreenCoords(x, y);
    EXPECT_EQ(x, 96 - 512);
    EXPECT_EQ(y, 96 - 384);
    GameZone_X = 10;
    gamezone_dx = 1023;                              // 1023 / 2 = 511
    r.ComputeScreenCoords(x, y);
    EXPECT_EQ(x, 96 - 511 - 10);
}

TEST_F(RoomsTest, ScrollEndsInFrame79At60FpsAnd35At30Fps)
{
    Add(0, 0, 9, 9);
    Add(9, 0, 9, 9);
    Room::SetAllToTable(1);
    Room::SetCrt(0, 0);
    Rooms_Table[0]->ComputeScreenCoords(Screen_X, Screen_Y);
    Room::ChangeStart(1, 0);
    EXPECT_EQ(Room_ScrollDeltaX, 9 * 64.0f);
    EXPECT_EQ(Room_ScrollDeltaY, 0.0f);              // the same row: no vertical move
    Frame_ms = 1000.0f / 60;
    Frame_dt_s = 1.0f / 60;
    Room::ChangeUpdate();
    EXPECT_EQ(Room_ScrollProgress, 0.0f);            // the first frame moves nothing
    EXPECT_EQ(RunScroll(1000.0f / 60) + 1, 79);
    EXPECT_EQ(Room_crt, 1);
    int tx, ty;
    Rooms_Table[1]->ComputeScreenCoords(tx, ty);
    // the last step ends the scroll without moving the view: it stops a step short of the target
    EXPECT_NEAR(Screen_X, tx, 8);
    EXPECT_EQ(Screen_Y, ty);

    Room::ChangeStart(0, 0);
    EXPECT_EQ(RunScroll(1000.0f / 30), 35);
    EXPECT_EQ(Room_crt, 0);
}

TEST_F(RoomsTest, ScrollPausesTheBoardAndRestoresThePause)
{
    Add(0, 0, 9, 9);
    Add(0, 9, 9, 9);
    Room::SetAllToTable(1);
    Room::SetCrt(0, 0);
    Game_paused = 2;
    Door_clicked = 1;
    Room::ChangeStart(1, 0);
    Frame_ms = 16;
    Frame_dt_s = 0.016f;
    Room::ChangeUpdate();
    EXPECT_EQ(Game_paused, 1);
    ASSERT_GT(RunScroll(16), 0);
    EXPECT_EQ(Game_paused, 2);
    EXPECT_EQ(Door_clicked, 0);
    EXPECT_EQ(Rooms_Table[0]->state, 0);
}

TEST_F(RoomsTest, SpeedFloorMakesEveryScrollEnd)
{
    Add(0, 0, 9, 9);
    Add(9, 0, 9, 9);
    Room::SetCrt(0, 0);
    Room::ChangeStart(1, 0);
    EXPECT_GT(RunScroll(5.0f, 100000), 0);           // the smallest frame time still ends
}

TEST_F(RoomsTest, BadTargetsScrollBackToTheCurrentRoom)
{
    Add(0, 0, 9, 9);
    Add(9, 0, 9, 9);
    Room::SetAllToTable(1);
    Room::SetCrt(0, 0);
    for (int bad : {2, 16, 99, -1, 1000}) {
        Room::ChangeStart(bad, 0);
        EXPECT_EQ(Room_ScrollTarget, 0) << bad;
        ASSERT_GT(RunScroll(16), 0);
        EXPECT_EQ(Room_crt, 0);
    }
    Room::SetCrt(-1, 0);
    Room_Scrolling = 0;
    Room::ChangeStart(5, 0);                         // no current room either: nothing starts
    EXPECT_EQ(Room_Scrolling, 0);
}

TEST_F(RoomsTest, LevelStartJumpsToTheStartRoomAndForgetsStoredStates)
{
    Add(0, 0, 9, 9).state = 2;
    Add(9, 0, 9, 9).state = 1;
    Add(18, 0, 9, 9).state = 0;
    Room_crt = 1;
    Rooms_Completed[0] = 1;
    Room::OnLevelStart();
    Room::SetAllToTable(1);
    Room::ChangeStart(Room_crt, 0);
    Room_ScrollProgress = 700;
    EXPECT_EQ(RunScroll(16, 2), 2);                  // within two frames
    EXPECT_EQ(Rooms_Table[0]->state, -1);
    EXPECT_EQ(Rooms_Table[1]->state, 1);
    EXPECT_EQ(Rooms_Table[2]->state, -1);
    EXPECT_EQ(Rooms_Completed[0], 0);
}

TEST_F(RoomsTest, CreateFirstCoversTheBoardAndVoidsNothingInside)
{
    Table_DX = 12;
    Table_DY = 8;
    Room::CreateFirst(Table_DX, Table_DY, 1);
    EXPECT_EQ(Rooms_Count, 1);
    EXPECT_EQ(Room_crt, 0);
    EXPECT_EQ(Rooms_Table[0]->x2_cell, 12);
    EXPECT_EQ(Rooms_Table[0]->dx_px, 12 * 64);
    EXPECT_EQ(Table_DX, 12);
    EXPECT_EQ(Table[11][7]->room_id, 0);
    EXPECT_EQ(Table[11][7]->void_, 0);
}

TEST_F(RoomsTest, RectanglesBeyondTheBoardWriteOnlyInside)
{
    Room& r = Add(140, 140, 5, 5);
    r.x2_cell = 400;                                 // as a damaged room would say
    r.y2_cell = 400;
    r.x_cell = -20;
    r.SetToTable(1);
    r.SetupTable();
    EXPECT_EQ(Table[149][149]->room_id, 0);
    EXPECT_EQ(Table[0][140]->room_id, 0);
}

// A scroll that ends in a completed room marks each of its doors by whether the room behind it
// still holds tiles, as the room's own completion does.
TEST_F(RoomsTest, ScrollIntoACompletedRoomMarksItsDoorsByTheTilesBehindThem)
{
    struct Case { bool tiles_behind; int before; int after; };
    const Case cases[] = {{true, 0, 4}, {false, 4, 0}};
    for (const Case& c : cases) {
        Rooms_Count = 0;
        Room::Init();
        Add(0, 0, 9, 9);
        Add(9, 0, 9, 9);
        Add(18, 0, 9, 9);
        Room::SetAllToTable(1);
        Room::SetCrt(0, 0);
        Table_cell* door = Table[10][1];         // in room 1, leading to room 2
        door->void_ = 1;
        door->door_data = 1 | (2 << 8) | c.before;
        for (int y = 0; y < 9; ++y)
            for (int x = 18; x < 27; ++x) Table[x][y]->background = c.tiles_behind ? 1 : 0;
        Rooms_Completed[1] = 1;
        Room::ChangeStart(1, 0);
        ASSERT_NE(RunScroll(1000.0f / 60), 0);
        EXPECT_EQ(Room_crt, 1);
        EXPECT_EQ(door->door_data & 4, c.after) << c.tiles_behind;
        Rooms_Completed[1] = 0;
    }
}

// The border frame follows the room: making a room current computes it, with no frame between.
TEST_F(RoomsTest, MakingARoomCurrentComputesItsBorder)
{
    Add(0, 0, 3, 3);
    Room::SetAllToTable(1);
    Table[1][1]->void_ = 1;                      // a hole in the field
    Border_ComputedRoom = -2;
    Room::SetCrt(0, 0);
    EXPECT_EQ(Border_ComputedRoom, 0);
    EXPECT_NE(Table[1][1]->border_sides, 0);
}
