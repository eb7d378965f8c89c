// The board view: pointer to cell, view bounds, elastic edges, friction, grips, edge push, the
// auto-scroll toward a cell and the drag hand.
#include "tests/board/board_fixture.h"

#include <gtest/gtest.h>

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "spells/spells.h"
#include "core/gui.h"
#include "board/board_local.h"

#include <cmath>

namespace {

// Checks how the pointer maps to cells and what may move the view over a room larger than the game
// zone. Screen_X and Screen_Y hold the view offset; Autoscroll_X and Autoscroll_Y carry the fling,
// while Autoscroll_VX and Autoscroll_VY carry the timed scroll started by Board_ScrollTo. The two
// have opposite signs: a positive fling lowers the offset, a positive timed scroll raises it.
// PointerAt takes screen pixels, and Frame refreshes the hovered cell before it scrolls. Grips
// reuses the fixture for a table of grip rules, and the last test checks the zone's edges without
// it.
class BoardView : public ::testing::Test {
protected:
    void SetUp() override
    {
        Board_TestRules(1);
        screen_dx = 1680;                        // a zone smaller than the screen
        screen_dy = 1050;
        GameZone_Inner_X1 = GameZone_Inner_Y1 = 0;
        GameZone_Inner_X2 = 1024;
        GameZone_Inner_Y2 = 768;
        // In a window with the panel shown there is no edge push, so the pointer's place does not
        // start a scroll in tests about something else.
        WINDOWED_MODE = 1;
        Auto_Hide = 0;
        Scroll_Active = 0;
        Input_ResetAll();
        Touch_screen_ready = 0;
        // The room is larger than the 1024 x 768 zone on both axes, so the view has room to scroll
        // each way.
        Board_FromText(BigRoom().c_str());
        User_ScrollSpeed = 1.0f;
        AUTOSCROLL_DECELERATION = 1.0f;
        // Comes after the board is built, because the hovered cell is looked up in it; the point
        // is well inside the zone.
        PointerAt(500, 400);
    }
    void TearDown() override
    {
        Input_ResetAll();
        // These options are global and outlive the test, so they go back to neutral values here.
        WINDOWED_MODE = 0;
        User_ScrollSpeed = 1.0f;
        AUTOSCROLL_DECELERATION = 1.0f;
        BoardPlay_Reset();
        LevelCrt = 1;
    }
    // 30 x 20 cells of gems: 1920 x 1280 pixels
    static std::string BigRoom()
    {
        std::string t;
        for (int y = 0; y < 20; ++y) {
            // The colour steps by 1 to the right and by 2 downward, modulo 5, so neighbouring gems
            // always differ and no line arises: row 0 starts 12345, row 1 starts 34512.
            for (int x = 0; x < 30; ++x) t += (char)('1' + (x + 2 * y) % 5);
            t += '\n';
        }
        return t;
    }
    static void PointerAt(int x, int y)
    {
        Mouse_X = x;
        Mouse_Y = y;
        Board_UpdateHoveredCell();
    }
    static void Frame()
    {
        // The hover is refreshed first because the scroll step reads it for grips and the gem
        // under the pointer.
        Board_UpdateHoveredCell();
        Board_UpdateScroll();
        ++Frame_Counter;
    }
};

TEST_F(BoardView, RangeOfTheView)
{
    const ViewAxis x3 = Board_ViewAxisX(3), y3 = Board_ViewAxisY(3), x2 = Board_ViewAxisX(2);
    // The argument is the number of margin tiles added to the room: 1920 + 192 - 1024 = 1088 px of
    // travel with 3 tiles, 1024 px with 2.
    EXPECT_EQ(x3.max, 1920 + 3 * 64 - 1024);
    EXPECT_EQ(x3.base, -64);                    // position 0 shows one tile left of the room
    EXPECT_EQ(y3.max, 1280 + 3 * 64 - 768);
    EXPECT_EQ(x2.max, 1920 + 2 * 64 - 1024);

    Board_FromText("..........\n..........\n..........\n..........\n..........\n..........\n..........\n..........");
    const ViewAxis sx = Board_ViewAxisX(3), sy = Board_ViewAxisY(3);
    EXPECT_EQ(sx.max, 0);                       // a small room is centred
    // The 10 columns plus 2 tiles make 768 px, less than the zone's 1024, so the centred view
    // starts at -128. With 3 margin tiles the base lies one tile further left, at -192.
    EXPECT_EQ(sx.centre, (12 * 64 - 1024) / 2);
    EXPECT_EQ(sx.base, -128 - 64);
    EXPECT_EQ(sy.centre, (10 * 64 - 768) / 2);
    // View and Pos undo each other: one turns a position in the range into a view offset, the
    // other turns it back.
    EXPECT_EQ(sy.Pos(sy.View(0)), 0);
}

TEST_F(BoardView, HoveredCellAndRoom)
{
    Screen_X = 100;
    Screen_Y = 30;
    // Board pixel is pointer plus view offset: 150 / 64 gives column 2, 100 / 64 gives row 1.
    PointerAt(50, 70);
    EXPECT_EQ(Mouse_in_Table, 1);
    EXPECT_EQ(Cell_Hovered.x, 2);
    EXPECT_EQ(Cell_Hovered.y, 1);
    EXPECT_EQ(Mouse_OutsideRoom, 0);
    Rooms_Table[0]->x2_px = 128;
    // Board pixel 150 now lies right of the room's edge at 128, though it is still on the board.
    PointerAt(50, 70);
    EXPECT_EQ(Mouse_OutsideRoom, 1);
    // 50 - 200 gives board pixel -150, left of column 0.
    Screen_X = -200;
    PointerAt(50, 70);
    EXPECT_EQ(Mouse_in_Table, 0);
    Screen_X = Screen_Y = 0;
}

// A view 30 px beyond the left end springs back, at 60 px/s at first, and stops inside the range.
TEST_F(BoardView, ElasticEdgePullsTheViewBack)
{
    const ViewAxis ax = Board_ViewAxisX(3);
    Screen_X = ax.View(-30);
    // The y axis is kept inside its range, so only x is pulled back.
    Screen_Y = Board_ViewAxisY(3).View(100);
    Autoscroll_X = 0;
    Frame();
    EXPECT_FLOAT_EQ(Autoscroll_X, -60.0f);
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(ax.Pos(Screen_X), 0);
    EXPECT_FLOAT_EQ(Autoscroll_X, 0.0f);

    Screen_X = ax.View(ax.max + 200);
    Autoscroll_X = 0;
    Frame();
    // The pull starts at twice the overshoot: 30 px gave 60 px/s, 200 px gives 400. Its sign is
    // positive here because the offset has to shrink.
    EXPECT_FLOAT_EQ(Autoscroll_X, 400.0f);
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(ax.Pos(Screen_X), ax.max);
}

TEST_F(BoardView, FlingBeyondTheEdgeIsDamped)
{
    const ViewAxis ax = Board_ViewAxisX(3);
    // The elastic margin is 3 tiles, 192 px. At 96 px out half of it is used, and the outward
    // speed is halved from 400 to 200.
    Screen_X = ax.View(-96);                    // half the elastic margin out
    Autoscroll_X = 400;                         // still moving further out
    Frame();
    EXPECT_FLOAT_EQ(Autoscroll_X, 200.0f);
}

TEST_F(BoardView, FrictionIsHalvedTowardLargerOffsets)
{
    const ViewAxis ax = Board_ViewAxisX(3);
    Scroll_DragFactor = 1.2f;
    Screen_X = ax.View(500);
    Screen_Y = Board_ViewAxisY(3).View(300);
    Autoscroll_X = 500;
    Autoscroll_Y = 500;
    Frame();
    // Friction takes 600 px/s for each second, so 9.6 in a 16 ms frame. With a negative speed,
    // which raises the offset, it takes only 4.8.
    EXPECT_NEAR(Autoscroll_X, 500 - 600 * 0.016f, 0.01f);
    EXPECT_NEAR(Autoscroll_Y, 500 - 600 * 0.016f, 0.01f);
    EXPECT_EQ(ax.Pos(Screen_X), 492);           // 490.4 px/s for 16 ms: 7.85 px
    Autoscroll_X = -500;
    Frame();
    EXPECT_NEAR(Autoscroll_X, -500 + 300 * 0.016f, 0.01f);
    // A speed this low is dropped to 0 at once; friction alone would still leave 20.4 of the 30.
    Autoscroll_X = 30;
    Autoscroll_Y = -30;
    Frame();
    EXPECT_FLOAT_EQ(Autoscroll_X, 0.0f);
    EXPECT_FLOAT_EQ(Autoscroll_Y, 0.0f);
}

// One row of the grip table: where the pointer is, what is pressed, how the cell is changed, and
// the expected Gripping value. The void, door and border fields are used only when cell_x is not
// negative; new_touch applies in both cases.
struct GripCase {
    const char* name;
    int cell_x, cell_y;                     // -1: off the board, in the game zone
    int left, right, wheel;
    int void_cell, door_data, border_sides, new_touch;
    int grips;
};

class Grips : public BoardView, public ::testing::WithParamInterface<GripCase> {};

TEST_P(Grips, Rule)
{
    const GripCase& c = GetParam();
    if (c.cell_x >= 0) {
        Table_cell* cell = Table[c.cell_x][c.cell_y];
        if (c.void_cell) {
            cell->void_ = 1;
            // A void cell has no gem, so the piece goes too; otherwise the pointer would still be
            // over one.
            cell->piece_id = nullptr;
        }
        cell->door_data = c.door_data;
        cell->border_sides = c.border_sides;
        PointerAt(c.cell_x * 64 + 32, c.cell_y * 64 + 32);
    } else {
        Screen_X = -900;                        // the board lies right of the pointer
        PointerAt(100, 100);
        ASSERT_EQ(Mouse_in_Table, 0);
    }
    // The push flag and the held state are set together, as in the first frame of a press.
    mouse_left_pushed = mouse_L_state = c.left;
    mouse_right_pushed = mouse_R_state = c.right;
    Mouse_Wheel_Delta = c.wheel;
    New_Touch_event = c.new_touch;
    Board_UpdateScroll();
    EXPECT_EQ(Gripping, c.grips);
}

// The left button grips only where it has nothing else to do, so a gem refuses it while the right
// button grips there. A bordered void refuses a left press unless it comes from a new touch, and
// the wheel grips only without a press. The row names become test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Grips, ::testing::Values(
    GripCase{"left_on_gem", 3, 3, 1, 0, 0, 0, 0, 0, 0, 0},
    GripCase{"right_on_gem", 3, 3, 0, 1, 0, 0, 0, 0, 0, 1},
    GripCase{"left_on_void", 3, 3, 1, 0, 0, 1, 0, 0, 0, 1},
    GripCase{"left_on_bordered_void", 3, 3, 1, 0, 0, 1, 0, 5, 0, 0},
    GripCase{"touch_on_bordered_void", 3, 3, 1, 0, 0, 1, 0, 5, 1, 1},
    GripCase{"left_on_door_button", 3, 3, 1, 0, 0, 1, 0x301, 0, 0, 0},
    GripCase{"left_on_door_data", 3, 3, 1, 0, 0, 0, 0x304, 0, 0, 1},
    GripCase{"left_off_board", -1, -1, 1, 0, 0, 0, 0, 0, 0, 1},
    GripCase{"wheel", 3, 3, 0, 0, 1, 0, 0, 0, 0, 1},
    GripCase{"wheel_with_press", 3, 3, 1, 0, 1, 0, 0, 0, 0, 0},
    GripCase{"nothing", 3, 3, 0, 0, 0, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<GripCase>& i) { return std::string(i.param.name); });

TEST_F(BoardView, HoveredGemLightsItsKind)
{
    PointerAt(3 * 64 + 32, 3 * 64 + 32);
    Board_UpdateScroll();
    EXPECT_EQ(Hover_Color, Table[3][3]->piece_id->color);
}

TEST_F(BoardView, GripMovesTheViewWithThePointer)
{
    Screen_X = 200;
    Screen_Y = 100;
    PointerAt(500, 400);
    mouse_right_pushed = mouse_R_state = 1;
    Board_UpdateScroll();
    ASSERT_EQ(Gripping, 1);
    // The push flag lasts one frame while mouse_R_state stays set, so this second call continues
    // the grip instead of starting it.
    mouse_right_pushed = 0;
    moved_X = 10;
    moved_Y = -4;
    Board_UpdateScroll();
    // The view moves against the pointer so the board stays under it: 10 px right takes the offset
    // from 200 to 190. The same 10 px in 16 ms leave a fling speed of 625 px/s for the release.
    EXPECT_EQ(Screen_X, 190);
    EXPECT_EQ(Screen_Y, 104);
    EXPECT_FLOAT_EQ(Autoscroll_X, 10 / 0.016f);
    EXPECT_FLOAT_EQ(Scroll_DragFactor, 1.2f);
    mouse_R_state = 0;
    moved_X = moved_Y = 0;
    Board_UpdateScroll();
    EXPECT_EQ(Gripping, 0);
}

// A frame of no measured length (the first of a run) gives no fling speed, not an infinite one.
TEST_F(BoardView, GripInAFrameOfNoLengthKeepsTheFling)
{
    Screen_X = 200;
    mouse_right_pushed = mouse_R_state = 1;
    Board_UpdateScroll();
    mouse_right_pushed = 0;
    // Dividing the 12 px by this length would give an infinite speed. The view still follows the
    // pointer, from 200 to 188, and the preset 40 shows that the speed is left alone.
    Frame_dt_s = 0;
    moved_X = 12;
    Autoscroll_X = 40;
    Board_UpdateScroll();
    EXPECT_FLOAT_EQ(Autoscroll_X, 40.0f);
    EXPECT_EQ(Screen_X, 188);
}

TEST_F(BoardView, TimedScrollOrDoorEndsTheGrip)
{
    mouse_right_pushed = mouse_R_state = 1;
    Board_UpdateScroll();
    ASSERT_EQ(Gripping, 1);
    mouse_right_pushed = 0;
    // The right button is still held, so it is the timed scroll that ends the grip, not a release.
    Scroll_Active = 1;
    Board_UpdateScroll();
    EXPECT_EQ(Gripping, 0);
    Scroll_Active = 0;
    // A fresh push starts a new grip, so the door is tested against a running one.
    mouse_right_pushed = 1;
    Board_UpdateScroll();
    mouse_right_pushed = 0;
    Door_clicked = 1;
    Board_UpdateScroll();
    EXPECT_EQ(Gripping, 0);
    Door_clicked = 0;
}

TEST_F(BoardView, EdgePushInFullScreen)
{
    WINDOWED_MODE = 0;
    Screen_X = 300;
    PointerAt(0, 400);
    Board_UpdateScroll();
    EXPECT_FLOAT_EQ(Autoscroll_X, 129.0f);
    // 129 px/s for 16 ms is 2.06 px, which moves the view by 2 whole pixels.
    EXPECT_EQ(Screen_X, 300 - 2);
    PointerAt(1679, 400);
    Board_UpdateScroll();
    EXPECT_FLOAT_EQ(Autoscroll_X, -129.0f);
    // in a window with the panel shown there is no edge push
    WINDOWED_MODE = 1;
    // The speed left by the push above is cleared, so that 0 afterwards means nothing was added.
    Autoscroll_X = 0;
    PointerAt(0, 400);
    Board_UpdateScroll();
    EXPECT_FLOAT_EQ(Autoscroll_X, 0.0f);
}

TEST_F(BoardView, ScrollToNearTheRightEdge)
{
    Board_ScrollTo(15, 5);                      // centre x 992, 32 px from the zone's right edge
    EXPECT_FLOAT_EQ(Autoscroll_VX, 300.0f);
    EXPECT_FLOAT_EQ(Autoscroll_VY, 0.0f);
    EXPECT_EQ(Scroll_FlingTimer, 0);
    // The speed was 300 just before, so this also shows that a call with no need to scroll sets it
    // back to 0.
    Board_ScrollTo(8, 5);                       // the middle of the zone
    EXPECT_FLOAT_EQ(Autoscroll_VX, 0.0f);
    Board_ScrollTo(8, 11);                      // centre y 736, near the bottom
    EXPECT_FLOAT_EQ(Autoscroll_VY, 300.0f);
    Screen_X = 600;
    // The cell's centre is at 672 - 600 = 72 px from the zone's left edge.
    Board_ScrollTo(10, 5);                      // near the left edge, the room goes on left
    EXPECT_FLOAT_EQ(Autoscroll_VX, -300.0f);
}

// The room's extent is what the drawing has seen of it: nothing seen beyond the zone, no scroll.
TEST_F(BoardView, ScrollToLooksAtTheCellsSeen)
{
    Min_X_Vis = 0;
    // Columns 0 to 15 fill exactly 1024 px, the width of the zone. Column 16 is the first one
    // beyond it, and it is enough to allow the scroll.
    Max_X_Vis = 15;
    Min_Y_Vis = 0;
    Max_Y_Vis = 11;
    Board_ScrollTo(15, 5);
    EXPECT_FLOAT_EQ(Autoscroll_VX, 0.0f);
    Max_X_Vis = 16;
    Board_ScrollTo(15, 5);
    EXPECT_FLOAT_EQ(Autoscroll_VX, 300.0f);
    // The bounds are global, so the next test must not inherit the ones set here.
    Board_ResetVisibleBounds();
}

TEST_F(BoardView, ScrollToByTheSpeedOption)
{
    struct Case { float option; float vx; };
    for (const Case c : {Case{0.5f, 150.0f}, Case{1.0f, 300.0f}, Case{1.5f, 0.0f}, Case{0.0f, 0.0f}}) {
        User_ScrollSpeed = c.option;
        // Cleared so that no case can pass on the speed of the one before. The option scales the
        // speed up to 1.0, while 1.5 and 0 give no scroll at all.
        Autoscroll_VX = 0;
        Board_ScrollTo(15, 5);
        EXPECT_FLOAT_EQ(Autoscroll_VX, c.vx) << c.option;
    }
    User_ScrollSpeed = 1.0f;
    AUTOSCROLL_DECELERATION = 0;
    Board_ScrollTo(15, 5);
    EXPECT_FLOAT_EQ(Autoscroll_VX, 0.0f);
}

TEST_F(BoardView, ScrollToOnSmallScreensLooksCloserToTheEdge)
{
    Board_ScrollTo(13, 5);                      // centre 864: 160 px = 2.5 cells from the edge
    EXPECT_FLOAT_EQ(Autoscroll_VX, 300.0f);
    // Only the screen width changes; the zone stays 1024 px wide and the cell stays 160 px from
    // its edge.
    screen_dx = 1366;
    Board_ScrollTo(13, 5);
    EXPECT_FLOAT_EQ(Autoscroll_VX, 0.0f);
}

TEST_F(BoardView, ScrollToSlowsWhenItWouldLeaveTheRange)
{
    const ViewAxis ax = Board_ViewAxisX(2);
    // Board_ScrollTo keeps to the range with 2 margin tiles, not the 3 of the elastic edge. Only
    // 30 px are left here, so the speed is cut to -90.
    Screen_X = ax.View(30);                     // 30 px from the start of the range
    Board_ScrollTo(1, 5);                       // near the zone's left edge
    EXPECT_FLOAT_EQ(Autoscroll_VX, -300.0f * 0.3f);
    Screen_X = ax.View(600);
    Board_ScrollTo(10, 5);
    EXPECT_FLOAT_EQ(Autoscroll_VX, -300.0f);
}

TEST_F(BoardView, AutoScrollRunsThenSlowsAfterOneSecond)
{
    Board_ScrollTo(15, 5);
    ASSERT_FLOAT_EQ(Autoscroll_VX, 300.0f);
    const int start = Screen_X;
    for (int i = 0; i < 62; ++i) Frame();       // 992 ms
    EXPECT_FLOAT_EQ(Autoscroll_VX, 300.0f);
    // 300 px/s for 16 ms is 4.8 px, but each frame moves whole pixels and drops the rest, so 62
    // frames make 248 px.
    EXPECT_EQ(Screen_X, start + 62 * 4);
    // The 63rd frame brings the time to 1008 ms, past the first second, and the speed begins to
    // fall by 100 px/s for each second.
    Frame();
    EXPECT_NEAR(Autoscroll_VX, 300.0f - 100 * 0.016f, 0.01f);
    // From 300 px/s the slowing takes about 3 seconds, some 190 frames, so 400 is a safe upper
    // limit for the loop.
    for (int i = 0; i < 400 && Autoscroll_VX != 0; ++i) Frame();
    EXPECT_FLOAT_EQ(Autoscroll_VX, 0.0f);
    EXPECT_LE(Scroll_FlingTimer, 24129 + 16);
}

TEST_F(BoardView, AutoScrollStops)
{
    Board_ScrollTo(15, 5);
    Scroll_FlingTimer = 4495;                   // the time limit
    Frame();
    EXPECT_FLOAT_EQ(Autoscroll_VX, 0.0f);
    EXPECT_EQ(Scroll_FlingTimer, 1500);

    // Each stop sets the speed to 0, so the scroll is started again before the next reason to stop
    // is tried.
    Board_ScrollTo(15, 5);
    // Column 90 lies at pixel 5760, far beyond the zone, and the scroll must end before it moves
    // the view in that frame.
    Scroll_TargetX = 90;                        // the target far off screen
    const int before = Screen_X;
    Frame();
    EXPECT_FLOAT_EQ(Autoscroll_VX, 0.0f);
    EXPECT_EQ(Screen_X, before);

    Board_ScrollTo(15, 5);
    Screen_X = Board_ViewAxisX(3).View(-5);     // the view left its range
    Frame();
    EXPECT_FLOAT_EQ(Autoscroll_VX, 0.0f);
}

// Opposite auto-scroll speeds (toward the top-right or bottom-left) still run.
TEST_F(BoardView, DiagonalAutoScrollRuns)
{
    Screen_X = 100;
    Screen_Y = 300;
    // The scroll is set up by hand instead of through Board_ScrollTo, so its float position has to
    // match the view offset.
    Scroll_PosXf = 100;
    Scroll_PosYf = 300;
    Scroll_TargetX = 10;
    Scroll_TargetY = 8;
    // The two speeds add up to 0, so a test of their sum would take the scroll for stopped; each
    // axis must count by itself.
    Autoscroll_VX = 300;
    Autoscroll_VY = -300;
    Frame();
    EXPECT_EQ(Screen_X, 104);
    EXPECT_EQ(Screen_Y, 296);
}

TEST_F(BoardView, PlayerMatchScrollsTowardItself)
{
    Board_FromText(BigRoom().c_str());
    // Colour 9 does not occur in the room's pattern of 1 to 5, so the match is exactly these three
    // gems and its middle, column 15, becomes the target.
    Table[14][5]->piece_id->color = 9;
    Table[15][5]->piece_id->color = 9;
    Table[16][5]->piece_id->color = 9;
    Match_FindFrom(14, 5, 1, 0);
    ASSERT_EQ(Match_Count, 3);
    Match_Resolve();
    EXPECT_FLOAT_EQ(Autoscroll_VX, 300.0f);
    EXPECT_EQ(Scroll_TargetX, 15);
}

TEST_F(BoardView, SelectingAPieceStopsTheAutoScroll)
{
    Board_ScrollTo(15, 5);
    PointerAt(3 * 64 + 32, 3 * 64 + 32);
    Cell_Select();
    EXPECT_FLOAT_EQ(Autoscroll_VX, 0.0f);
}

TEST_F(BoardView, DragHandFadesOverOpenSpace)
{
    Table[3][3]->void_ = 1;
    Table[3][3]->piece_id = nullptr;
    PointerAt(3 * 64 + 32, 3 * 64 + 32);
    for (int i = 0; i < 3; ++i) Board_UpdateDragHand();
    // Alpha rises by 0.16 in each 16 ms frame, so three frames give 0.48. Ten more would pass 1,
    // where it is capped, and over a gem it falls by the same step.
    EXPECT_NEAR(DragHand_Alpha, 0.48f, 0.001f);
    for (int i = 0; i < 10; ++i) Board_UpdateDragHand();
    EXPECT_FLOAT_EQ(DragHand_Alpha, 1.0f);
    PointerAt(2 * 64 + 32, 3 * 64 + 32);        // over a gem
    Board_UpdateDragHand();
    EXPECT_NEAR(DragHand_Alpha, 0.84f, 0.001f);
    // A door under the pointer hides the hand at once, without the fade.
    Door_HoverX = 4;
    Board_UpdateDragHand();
    EXPECT_FLOAT_EQ(DragHand_Alpha, 0.0f);
    Door_HoverX = 0;
}

TEST_F(BoardView, DragHandHoldsTheGripAnchor)
{
    Screen_X = 200;
    PointerAt(500, 400);
    Gripping = 1;
    // The first call while gripping stores the pointer at 500 and the view at 200, which fixes the
    // grabbed board pixel at 700.
    Board_UpdateDragHand();
    EXPECT_EQ(Grip_MouseX, 500);
    EXPECT_EQ(Grip_ViewX, 200);
    EXPECT_FLOAT_EQ(DragHand_Alpha, 1.0f);
    Screen_X = 150;                              // the view followed the pointer 50 px
    Board_UpdateDragHand();
    // The hand stays on the grabbed pixel: 700 minus the new view offset of 150 is 550.
    EXPECT_EQ(DragHand_X, 550);
    PointerAt(700, 400);
    Board_UpdateHoveredCell();
    // Without the grip, the pointer at 700 with a view offset of 150 would give board pixel 850.
    EXPECT_EQ(Mouse_BoardPos.x, 700) << "while gripping the pointer stays on the grabbed board pixel";
    Gripping = 0;
    Board_UpdateDragHand();
    // The anchor is cleared when the grip ends, so the next grip stores its own.
    EXPECT_EQ(Grip_MouseX, 0);
    conv_dlg_crt_id = 1;
    Board_UpdateDragHand();
    EXPECT_FLOAT_EQ(DragHand_Alpha, 0.0f);
}

} // namespace

// The game zone as the board input reads it: its left and top edges lie outside, its right and
// bottom edges inside. The hammers, the grip and the input all ask this one test.
TEST(GameZone, LeftAndTopEdgesOutsideRightAndBottomEdgesInside)
{
    // The zone covers x 101 to 900 and y 51 to 650, which is still 800 x 600 pixels. Each case
    // tests one edge and keeps the other axis well inside.
    GameZone_X = 100;
    GameZone_Y = 50;
    gamezone_dx = 800;
    gamezone_dy = 600;
    struct Case { int x, y; bool inside; };
    const Case cases[] = {{100, 300, false}, {101, 300, true}, {900, 300, true}, {901, 300, false},
                          {500, 50, false},  {500, 51, true},  {500, 650, true}, {500, 651, false}};
    for (const Case& c : cases) {
        Mouse_X = c.x;
        Mouse_Y = c.y;
        EXPECT_EQ(Board_PointerInGameZone(), c.inside) << c.x << ", " << c.y;
    }
}
