// Board input: select, swap by a second click or a drag, click away, snowballs, timed coins, doors,
// and what keeps the board from taking a click.
#include "tests/board/board_fixture.h"

#include <gtest/gtest.h>

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/spells.h"
#include "core/gui.h"

namespace {

// Drives the board's input handler one call at a time on a small board built from text. The
// helpers write the global pointer and button state that the handler reads: PointAt places the
// pointer and refreshes the hovered cell, while Press and Release each raise a one-frame flag
// around a single Board_HandleInput call. A press leaves mouse_L_state held until Release, which
// is what lets DragTo act in between. Because this state is global, SetUp rebuilds it before each
// test and TearDown clears it again; tests that need another layout rebuild the board in their
// body.
class BoardInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 1024 x 768 zone set here holds the whole 256 x 192 board, so a press is refused for
        // its zone only when a test shrinks it.
        Board_TestRules(1);
        Input_ResetAll();
        Touch_screen_ready = 0;
        // Column x of line y is cell (x, y), so (1, 1) holds '4'. The second string marks the same
        // cells. No three equal gems stand in a line at the start.
        Board_FromText("1213\n3456\n2121", "nnnn\n....\n....");
    }
    void TearDown() override
    {
        Input_ResetAll();
        BoardPlay_Reset();
        LevelCrt = 1;
    }

    // the pointer over the centre of a cell, moved by (dx, dy) pixels
    static void PointAt(int x, int y, int dx = 0, int dy = 0)
    {
        // Screen_X is the board pixel at the window's left edge, so subtracting it turns a board
        // position into a pointer position. Cell 2 with dx -27 is board pixel 2 * 64 + 32 - 27 =
        // 133.
        Mouse_X = x * 64 + 32 + dx - Screen_X;
        Mouse_Y = y * 64 + 32 + dy - Screen_Y;
        Board_UpdateHoveredCell();
    }
    static void Press(int x, int y)
    {
        PointAt(x, y);
        mouse_left_pushed = 1;
        mouse_L_state = 1;
        // The drag distance starts from zero at each press; without this, travel from an earlier
        // drag would count toward the next swap.
        mouse_moved = 0;
        Board_HandleInput(0);
        mouse_left_pushed = 0;
    }
    static void DragTo(int x, int y, int dx = 0, int dy = 0)
    {
        const int ox = Mouse_X, oy = Mouse_Y;
        PointAt(x, y, dx, dy);
        // Adds the travel of both axes, so one step from centre to centre of neighbouring cells
        // counts 64 px.
        mouse_moved += std::abs(Mouse_X - ox) + std::abs(Mouse_Y - oy);
        Board_HandleInput(0);
    }
    static void Release()
    {
        // The released flag lasts for one handler call only, as a real frame would show it, so a
        // later call does not see a second release.
        Mouse_L_released = 1;
        mouse_L_state = 0;
        Board_HandleInput(0);
        Mouse_L_released = 0;
    }
    static void Click(int x, int y)
    {
        Press(x, y);
        Release();
    }
    static bool Swapping(int x, int y)
    {
        const PieceRef& p = Table[x][y]->piece_id;
        // A cell may be empty after a launch or a collected coin, so the piece is tested before
        // its state is read.
        return p && p->swap_state != 0;
    }
};

TEST_F(BoardInput, ClickSelects)
{
    Press(1, 1);
    EXPECT_EQ(Cell_Selected, 1);
    EXPECT_EQ(Cell_SelectedPos.x, 1);
    EXPECT_EQ(Cell_SelectedPos.y, 1);
    EXPECT_EQ(Drag_Armed, 1);
    // The release ends the drag but leaves the selection, which is what makes a swap by a second
    // click possible.
    Release();
    EXPECT_EQ(Drag_Armed, 0);
    EXPECT_EQ(Cell_Selected, 1);
}

TEST_F(BoardInput, SecondClickOnANeighbourSwaps)
{
    Click(0, 0);
    Click(1, 0);
    EXPECT_EQ(Cell_Selected, 0);
    const PieceRef a = Table[0][0]->piece_id, b = Table[1][0]->piece_id;
    // The piece selected first gets state 1 and its partner state 3. The 64 px distance is one
    // cell width.
    EXPECT_EQ(a->swap_state, 1);
    EXPECT_EQ(b->swap_state, 3);
    EXPECT_TRUE(a->swap_pair == b);
    EXPECT_EQ(a->swap_dir_x, 1);
    EXPECT_EQ(a->swap_dir_y, 0);
    EXPECT_FLOAT_EQ(a->swap_dist, 64.0f);
    EXPECT_FLOAT_EQ(a->speed, 200.0f);
    EXPECT_FLOAT_EQ(b->speed, 200.0f);
    EXPECT_EQ(a->x_cell_dest, 1);
}

TEST_F(BoardInput, SwapDirectionFollowsThePieces)
{
    struct Case { int x1, y1, x2, y2, dx, dy; };
    for (const Case c : {Case{1, 1, 0, 1, -1, 0}, Case{1, 1, 2, 1, 1, 0}, Case{1, 1, 1, 0, 0, -1},
                         Case{1, 1, 1, 2, 0, 1}}) {
        // The swap of the previous case is still in flight, so each case needs fresh pieces.
        Board_FromText("1213\n3456\n2121", "nnnn\n....\n....");
        Click(c.x1, c.y1);
        Click(c.x2, c.y2);
        const PieceRef& p = Table[c.x1][c.y1]->piece_id;
        EXPECT_EQ(p->swap_dir_x, c.dx);
        EXPECT_EQ(p->swap_dir_y, c.dy);
    }
}

TEST_F(BoardInput, ClickAwayMovesTheSelection)
{
    Click(0, 0);
    // (3, 2) is no neighbour of (0, 0), so the click selects anew instead of swapping.
    Click(3, 2);
    EXPECT_EQ(Cell_Selected, 1);
    EXPECT_EQ(Cell_SelectedPos.x, 3);
    EXPECT_EQ(Cell_SelectedPos.y, 2);
    EXPECT_FALSE(Swapping(0, 0));
    EXPECT_FALSE(Swapping(3, 2));
}

TEST_F(BoardInput, ClickOnTheSelectionKeepsIt)
{
    Click(2, 1);
    // Press without Release, because the release would clear Drag_Armed before it can be checked.
    Press(2, 1);
    EXPECT_EQ(Cell_Selected, 1);
    EXPECT_EQ(Drag_Armed, 1);
    EXPECT_FALSE(Swapping(2, 1));
}

TEST_F(BoardInput, DragOntoANeighbourSwapsWithoutASecondClick)
{
    Press(1, 1);
    DragTo(1, 1, 3, 0);                         // 3 px: still the same cell
    // The pointer goes from x 96 to 99 to 133, so mouse_moved ends at 3 + 34 = 37 and the pointer
    // stands 5 px inside column 2.
    DragTo(2, 1, -27, 0);                       // on the neighbour, 5 px from the press
    EXPECT_TRUE(Swapping(1, 1));
    EXPECT_EQ(Drag_Armed, 0);
    EXPECT_EQ(Cell_Selected, 0);
}

TEST_F(BoardInput, ShortDragDoesNotSwap)
{
    Press(1, 1);
    // DragTo would add the 64 px between the centres, so the pointer is placed directly and the
    // distance is set by hand.
    PointAt(2, 1);                              // over the neighbour ...
    mouse_moved = 4;                            // ... after 4 px only
    Board_HandleInput(0);
    EXPECT_FALSE(Swapping(1, 1));
}

TEST_F(BoardInput, ReleaseEndsTheDrag)
{
    Press(1, 1);
    Release();
    // The pointer travels 64 px onto a neighbour, enough for a swap, so only the earlier release
    // can prevent it.
    DragTo(2, 1);
    EXPECT_FALSE(Swapping(1, 1));
    EXPECT_EQ(Cell_Selected, 1);
}

// After a swap the old selected cell is remembered but no longer selected. A press on a piece that
// cannot be selected (chained) arms a drag; dragging must not swap the old cell's piece.
TEST_F(BoardInput, DragNeverSwapsAnOldSelection)
{
    Board_FromText("1213\n3456\n2121", "nnnn\n..c.\n....");
    Click(0, 0);
    Click(1, 0);
    ASSERT_TRUE(Swapping(0, 0));
    // Both pieces must come to rest first, or the swap_state of this first swap would trip the
    // checks at the end. The limit of 100 steps keeps a swap that never finishes from hanging the
    // test.
    for (int i = 0; i < 100 && (Swapping(0, 0) || Swapping(1, 0)); ++i) Pieces_UpdateMovement();
    Press(2, 1);                                // the chained gem
    EXPECT_EQ(Cell_Selected, 0);
    // Both drag targets, (1, 0) and (0, 1), are neighbours of the remembered cell (0, 0), so a
    // swap that looked only at Cell_SelectedPos would start here.
    DragTo(1, 0);                               // next to the old selection at (0, 0)
    DragTo(0, 1);
    EXPECT_FALSE(Swapping(0, 0));
    EXPECT_FALSE(Swapping(1, 0));
    EXPECT_FALSE(Swapping(0, 1));
}

TEST_F(BoardInput, LockedPiecesAreNotSelected)
{
    for (const char* marks : {"nnnn\n.c..\n....", "nnnn\n.f..\n....", "nnnn\n.b..\n...."}) {
        Board_FromText("1213\n3456\n2121", marks);
        Click(1, 1);
        EXPECT_EQ(Cell_Selected, 0) << marks;
    }
}

TEST_F(BoardInput, SwapRefusals)
{
    struct Case { const char* board; const char* marks; int x2, y2; };
    const Case cases[] = {
        {"1213\n3456\n2121", "nnnn\n....\n....", 2, 1},    // not a neighbour
        {"1213\n3.56\n2121", "nnnn\n....\n....", 1, 1},    // empty
        {"1213\n3456\n2121", "nnnn\n.d..\n....", 1, 1},    // chained
        {"1213\n3456\n2121", "nnnn\n.f..\n....", 1, 1},    // frozen
        {"1213\n3X56\n2121", "nnnn\n....\n....", 1, 1},    // stomper box
        {"1213\n3456\n2121", "nnnn\n.b..\n....", 1, 1},    // under a box
        {"1213\n3456\n2121", "nnnn\n.P..\n....", 1, 1},    // locked portal
    };
    for (const Case& c : cases) {
        Board_FromText(c.board, c.marks);
        // Selection and hover are set by hand and Swap_Start is called directly, so its own
        // refusals are tested rather than those of the click handling. The first case, (1, 0) to
        // (2, 1), shows that a diagonal cell is no neighbour.
        Cell_SelectedPos = Point{1, 0};
        Cell_Selected = 1;
        Cell_Hovered = Point{c.x2, c.y2};
        EXPECT_EQ(Swap_Start(), 0) << c.board << " / " << c.marks;
        EXPECT_FALSE(Swapping(1, 0));
    }
    Board_FromText("1213\n3456\n2121", "nnnn\n....\n....");
    // The layout itself would allow this swap; only the partner's nonzero speed stands in the way.
    Table[1][1]->piece_id->speed = 50;          // still settling
    Cell_SelectedPos = Point{1, 0};
    Cell_Hovered = Point{1, 1};
    EXPECT_EQ(Swap_Start(), 0);
    Cell_Hovered = Point{9, 9};
    EXPECT_EQ(Swap_Start(), 0);
}

TEST_F(BoardInput, StuckSpellTakesTheClick)
{
    Spellsticked = 1;
    Click(1, 1);
    EXPECT_EQ(Cell_Selected, 0);
    // The click could not select anything, so a selection is put in place to show that the second
    // click of a swap is taken as well.
    Cell_Selected = 1;
    Cell_SelectedPos = Point{1, 1};
    Click(2, 1);
    EXPECT_FALSE(Swapping(1, 1));
}

TEST_F(BoardInput, Spell17LocksTheBoard)
{
    Spells_Init();
    // The table holds SPELL_LEVELS entries for each spell, so this index is the first entry of the
    // board-hold spell.
    Spell_Datas[SPELL_BOARD_HOLD * SPELL_LEVELS].runing = 1;
    Click(1, 1);
    // Cleared before the check so that the running spell does not carry over into later tests.
    Spell_Datas[SPELL_BOARD_HOLD * SPELL_LEVELS].runing = 0;
    EXPECT_EQ(Cell_Selected, 0);
}

TEST_F(BoardInput, RevealLocksTheBoard)
{
    IngameIntro_On = 1;
    Click(1, 1);
    EXPECT_EQ(Cell_Selected, 0);
}

TEST_F(BoardInput, ClicksOutsideTheGameZoneOrRoomDoNothing)
{
    gamezone_dx = 100;                          // cell 2's centre lies beyond the zone
    // The flag must be used up even by a press the zone refuses, or a later release could act as a
    // press.
    Drag_Release_Flag = 1;
    Press(2, 1);
    EXPECT_EQ(Cell_Selected, 0);
    EXPECT_EQ(Drag_Release_Flag, 0);
    gamezone_dx = 1024;
    Rooms_Table[0]->x2_px = 64;                 // only column 0 is in the room
    Click(2, 1);
    EXPECT_EQ(Cell_Selected, 0);
    EXPECT_EQ(Mouse_OutsideRoom, 1);
}

TEST_F(BoardInput, PointerOffTheBoardDisarmsTheDrag)
{
    Press(1, 1);
    ASSERT_EQ(Drag_Armed, 1);
    // (900, 700) is off the 256 x 192 board but still inside the game zone, so it is leaving the
    // board that disarms the drag.
    Mouse_X = 900;
    Mouse_Y = 700;
    Board_UpdateHoveredCell();
    Board_HandleInput(0);
    EXPECT_EQ(Mouse_in_Table, 0);
    EXPECT_EQ(Drag_Armed, 0);
}

// A hammer strike leaves nothing selected: neither the struck cell nor a piece selected before the
// hammer was taken, so the next click on a neighbour selects it and swaps nothing.
TEST_F(BoardInput, AHammerStrikeLeavesNothingSelected)
{
    for (bool selected_before : { false, true }) {
        SCOPED_TRACE(selected_before ? "a piece selected before" : "nothing selected before");
        Board_FromText("1213\n3456\n2121", "nnnn\n....\n....");
        Input_ResetAll();
        if (selected_before) Click(2, 2);
        if (!Hammers[0]) Hammers_Init();        // as the HUD makes them at start-up
        HAMMER_STATE = 0;
        Hammers_Reset();
        Hammer_Points = 200;
        Hammer_Selected = 0;
        Hammer_Status = 2;                      // the first hammer in hand
        Press(1, 1);
        EXPECT_EQ(Drag_Armed, 0);
        // The release is written out because Hammers_HandleUse must still see Mouse_L_released
        // set; Release() would clear it first.
        Mouse_L_released = 1;
        mouse_L_state = 0;
        Board_HandleInput(0);
        Hammers_HandleUse();                    // the release strikes
        Mouse_L_released = 0;
        ASSERT_EQ(Hammer_Status, 1) << "the strike was made";
        EXPECT_EQ(Cell_Selected, 0);
        // (1, 2) touches both (1, 1) and (2, 2), so a selection left on either one would turn this
        // click into a swap.
        Click(1, 2);                            // below the struck cell, beside the old selection
        EXPECT_FALSE(Swapping(1, 2));
        EXPECT_FALSE(Swapping(2, 2));
        EXPECT_EQ(Cell_Selected, 1);
        EXPECT_EQ(Cell_SelectedPos.x, 1);
        EXPECT_EQ(Cell_SelectedPos.y, 2);
    }
}

TEST_F(BoardInput, SnowballClickLaunchesAndTakesAMove)
{
    Board_FromText("1o13\n3456", "nnnn\n....");
    Relaxed_Mode = 8;
    Match_MovesLeft = 5;
    // A click on the ball launches it at once, with no selection and no second click; the launch
    // costs one move, 5 to 4.
    Click(1, 0);
    EXPECT_FALSE(Table[1][0]->piece_id);        // the ball left its cell
    EXPECT_EQ(Match_MovesLeft, 4);
    EXPECT_EQ(Cell_Selected, 0);
}

TEST_F(BoardInput, FrozenSnowballRefusesAndTakesNoMove)
{
    Board_FromText("1o13\n3456", "nfnn\n....");
    Relaxed_Mode = 8;
    Match_MovesLeft = 5;
    // The frozen ball stays in its cell, and the move counter must change only when a launch
    // really happens.
    Click(1, 0);
    EXPECT_EQ(Match_MovesLeft, 5);
    EXPECT_TRUE(Table[1][0]->piece_id);
    EXPECT_EQ(Cell_Selected, 0);
}

TEST_F(BoardInput, TimedCoinClickCollects)
{
    for (const char* board : {"1T13\n3456", "1M13\n3456"}) {
        Board_FromText(board, "nnnn\n....");
        Click(1, 0);
        EXPECT_FALSE(Table[1][0]->piece_id) << board;
    }
}

TEST_F(BoardInput, DoorClickStartsTheDoor)
{
    Board_FromText("1213\n3#56\n2121", "nnnn\n.D..\n....");
    PointAt(1, 1);
    // This call sets Door_HoverX from the pointer, so it has to run after PointAt and before the
    // press that starts the door.
    Board_UpdateSpawns();                       // finds the door under the pointer
    ASSERT_EQ(Door_HoverX, 1);
    Press(1, 1);
    EXPECT_EQ(Spellsticked, 0);
    const Table_cell* d = Table[1][1];
    EXPECT_EQ(d->Cycle_Cnt, 16);
    EXPECT_EQ(d->delay_timer, 200);
    EXPECT_EQ(d->anim_timer, 200);
    EXPECT_EQ(Cell_Selected, 0);
}

TEST_F(BoardInput, DragReleaseOfAButtonCountsAsAPress)
{
    Cell_Hovered = Point{1, 1};
    PointAt(1, 1);
    // mouse_left_pushed stays 0 here: the flag together with the release stands in for the press,
    // and the handler then clears the flag.
    Drag_Release_Flag = 1;
    Mouse_L_released = 1;
    Board_HandleInput(0);
    Mouse_L_released = 0;
    EXPECT_EQ(Drag_Release_Flag, 0);
    EXPECT_EQ(Cell_Selected, 1);
}

TEST_F(BoardInput, SimulatedPressPlaysTheHintMove)
{
    Board_FromText("1211\n3456", "nnnn\n....");
    // Swapping the first two gems turns 1211 into 2111, a line of three. Mouse_in_Table is 0 to
    // show that the argument 1 makes the handler act without a real pointer on the board.
    Cell_SelectedPos = Point{0, 0};
    Cell_Selected = 1;
    Cell_Hovered = Point{1, 0};
    Mouse_in_Table = 0;
    Board_HandleInput(1);
    EXPECT_TRUE(Swapping(0, 0));
}

TEST_F(BoardInput, HeldButtonHalvesTheFling)
{
    Autoscroll_X = 100;
    Autoscroll_Y = -40;
    PointAt(1, 1);
    // Held without a new push, the button halves the speed on both axes in one call and keeps each
    // sign.
    mouse_L_state = 1;
    Board_HandleInput(0);
    EXPECT_FLOAT_EQ(Autoscroll_X, 50);
    EXPECT_FLOAT_EQ(Autoscroll_Y, -20);
}

} // namespace
