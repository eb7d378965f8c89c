// The board drawing's own state: fog weights, the door a click opens and the room change it
// starts, the completed look taking over a cell, an opened portal fading away, spent pieces faded
// out and removed, timed coins fading, and the hover glow's limits.
#include "tests/board/board_fixture.h"

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_input.h"
#include "spells/spells.h"

namespace {

constexpr float FRAME_MS = 16.0f;

void Draw_TestStart(const char* pieces, const char* marks)
{
    Board_FromText(pieces, marks);
    Board_TestWindow(1680, 1050);
    Board_TestFrames(FRAME_MS);
    Relaxed_Mode = RELAXED_RELAXED;
    LevelCrt = 3;
    Game_paused = 0;
    Tutorial_crt = -1;
    Game_Mode = GAME_MODE_INGAME;
    Level_StartState();
    Global_Alpha = 1.0f;
    PlatInput_OnMouseMove(900, 900);             // away from the screen's edges and the board
}

// The board of the tests, split into two rooms side by side at column `split`.
void SplitRooms(int split)
{
    Room& a = *Rooms_Table[0];
    RoomRef b(new Room);
    b->id = 1;
    b->x_cell = split;
    b->y_cell = a.y_cell;
    b->x2_cell = a.x2_cell;
    b->y2_cell = a.y2_cell;
    b->dx_cells = a.x2_cell - split;
    b->dy_cells = a.dy_cells;
    b->dx_px_cell = a.dx_px_cell;
    b->dy_px_cell = a.dy_px_cell;
    b->state = -1;
    b->ComputePixelsCoordinates();
    a.x2_cell = split;
    a.dx_cells = split;
    a.ComputePixelsCoordinates();
    Rooms_Table[1] = b;
    Rooms_Count = 2;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = split; x < Table_DX; ++x) Table[x][y]->room_id = 1;
}

void PlayFrames(int frames)
{
    for (int i = 0; i < frames && Game_Mode == GAME_MODE_INGAME; ++i) {
        PlatInput_BeginFrame();
        Input_Update();
        Ingame_Update();
        ++Frame_Counter;
    }
}

// Clicks a cell once the view has come to rest, then lets the door's opening run.
void ClickCell(int x, int y)
{
    PlayFrames(120);
    PlatInput_OnMouseMove(Table_X0 + x * Cell_DX + Cell_HalfDX - Screen_X, Table_Y0 + y * Cell_DY + Cell_HalfDY - Screen_Y);
    PlayFrames(1);
    PlatInput_OnMouseButton(1, true);
    PlayFrames(1);
    PlatInput_OnMouseButton(1, false);
    PlayFrames(10);
}

using BoardDraw = BoardTest;

} // namespace

TEST_F(BoardDraw, FogWeighsItsNeighboursAndTheBoardsEdge)
{
    Draw_TestStart("11111\n11111\n11111\n11111", "FFFF \nFFFF \nFFFF \n     ");
    EXPECT_EQ(Board_FogWeight(1, 1), 12) << "all eight neighbours fogged";
    EXPECT_EQ(Board_FogWeight(0, 0), 2 * 4 + 4 + 1 + 1) << "the edge counts the cell itself, and 1 per edge";
    EXPECT_EQ(Board_FogWeight(4, 3), 1 + 1 + 1) << "corner without fog near: the edges, one diagonal";
    Board_DrawCells();
    EXPECT_EQ(Table[1][1]->Fow_weight, 12.0f);
}

// A click on a door plays its opening, and the room change starts halfway through it.
TEST_F(BoardDraw, ADoorClickChangesTheRoom)
{
    Draw_TestStart("1212.1212\n2121.2121\n1212.1212", "s   D   s\n         \n         ");
    SplitRooms(5);
    Table[4][0]->room_id = 0;
    Table[4][0]->door_data = 1 | (1 << 8);
    Table[4][1]->void_ = Table[4][2]->void_ = 1;
    Room::SetCrt(0, 0);
    ClickCell(4, 0);
    EXPECT_EQ(Table[4][0]->Cycle_Cnt, 15) << "the opening reached its middle";
    EXPECT_EQ(Room_Scrolling, 1);
    EXPECT_EQ(Room_ScrollTarget, 1);
    EXPECT_EQ(Door_clicked, 1);
    PlayFrames(200);
    EXPECT_EQ(Room_Scrolling, 0);
    EXPECT_EQ(Room_crt, 1);
    EXPECT_EQ(Door_clicked, 0);
    EXPECT_EQ(Border_ComputedRoom, 1) << "the frame follows the new room";
}

// A target the room table does not hold, the count itself included, is refused with sound 7 and
// the view stays in the room.
TEST_F(BoardDraw, ADoorToNoRoomStaysInTheRoom)
{
    for (int target : {2, 3, 40}) {
        Draw_TestStart("1212.1212\n2121.2121", "s   D   s\n         ");
        SplitRooms(5);
        Table[4][0]->room_id = 0;
        Table[4][0]->door_data = 1 | (target << 8);
        Table[4][1]->void_ = 1;
        Room::SetCrt(0, 0);
        const int refusals = Snd_EventPlays[7];
        ClickCell(4, 0);
        EXPECT_EQ(Snd_EventPlays[7] - refusals, 1) << target;
        EXPECT_EQ(Room_ScrollTarget, 0) << target;
        PlayFrames(200);
        EXPECT_EQ(Room_crt, 0) << target;
    }
}

TEST_F(BoardDraw, ACompletedCellTakesTheCompletedLook)
{
    Draw_TestStart("123\n231", nullptr);
    Table_cell* c = Table[1][0];
    c->background = -1;
    c->DelayEffect = 100;
    c->alpha_completed = 0;
    c->delay_timer = 45;
    int frames = 0;
    while (c->background == -1 && frames < 1000) {
        Board_DrawCells();
        ++frames;
    }
    EXPECT_EQ(c->background, -2);
    // 100 ms of delay, then 0.35 a second up to 1: about 2.9 s of 16 ms frames
    EXPECT_NEAR(frames, (100 + 1000 / 0.35) / 16, 3);
}

TEST_F(BoardDraw, AnOpenedPortalFadesAway)
{
    Draw_TestStart("123\n231", nullptr);
    Table_cell* c = Table[2][1];
    c->portal_data = 2 | (3 << 8);
    c->alpha_portal = 1.0f;
    int frames = 0;
    while (c->portal_data != 0 && frames < 1000) {
        Board_DrawCells();
        ++frames;
    }
    EXPECT_EQ(c->portal_data, 0);
    EXPECT_NEAR(frames, 2000 / 16, 2) << "0.5 a second";
}

TEST_F(BoardDraw, SpentPiecesFadeOutAndLeaveTheBoard)
{
    Draw_TestStart("123\n231", nullptr);
    PieceRef p = Table[0][0]->piece_id;
    p->Fade = 1.0f;
    p->Fade_speed = -5.2f;                        // as a matched piece
    p->state2 = 99;
    int frames = 0;
    while (p->listed && frames < 100) {
        Pieces_DrawAll(0);
        ++frames;
    }
    EXPECT_FALSE(p->listed);
    EXPECT_EQ(Table[0][0]->piece_id, nullptr);
    EXPECT_EQ(frames, 13) << "1 / 5.2 s of 16 ms frames";
}

TEST_F(BoardDraw, ATimedCoinFadesOverItsLastFourSecondsAndIsNotRemovedEarly)
{
    Draw_TestStart("T23\n231", nullptr);
    PieceRef coin = Table[0][0]->piece_id;
    ASSERT_EQ(coin->color, PIECE_TIMED_COIN1);
    coin->coin_timer = 3999;
    Pieces_DrawAll(0);
    EXPECT_FLOAT_EQ(coin->Fade_speed, -0.2f);
    int frames = 1;
    while (coin->Fade_speed != 0 && frames < 1000) {
        Pieces_DrawAll(0);
        ++frames;
    }
    EXPECT_TRUE(coin->listed) << "its time is not over: it stays";
    EXPECT_EQ(coin->coin_timer, 0);
    EXPECT_NEAR(frames, 0.99f / 0.2f * 1000 / 16, 2);
}

TEST_F(BoardDraw, TheHoverGlowHasItsLimits)
{
    struct Case { int kind, d; float limit; };
    const Case cases[] = {{2, 0, 1.0f},  {2, 49, 1.0f},  {2, 100, 0.5f}, {2, 160, 1.0f / 3},
                          {1, 0, 0.75f}, {4, 0, 0.9f},   {6, 0, 0.1f},   {7, 0, 0.05f}, {9, 0, 0.05f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Piece_GlowLimit(c.kind, c.d), c.limit) << c.kind << " at " << c.d;
}

TEST_F(BoardDraw, TheCurrentRoomsExtentWidensAsItIsDrawn)
{
    Draw_TestStart("#123#\n#231#\n#####", nullptr);
    Board_ResetVisibleBounds();
    Board_DrawCells();
    EXPECT_EQ(Min_X_Vis, 1);
    EXPECT_EQ(Max_X_Vis, 3);
    EXPECT_EQ(Min_Y_Vis, 0);
    EXPECT_EQ(Max_Y_Vis, 1);
}
