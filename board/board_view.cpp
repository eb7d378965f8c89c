// board/board_view.cpp — the view over the board: the pointer mapped onto the board, the grip that
// drags the view with inertia and elastic edges, the push at the screen edges, the auto-scroll that
// brings a cell toward the view, and the drag hand.
#include "board/board_play.h"

#include "board/board_ingame.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "spells/spells.h"
#include "core/gui.h"
#include "scenes/scenes.h"
#include "board/board_local.h"

#include <algorithm>
#include <cmath>

// Keeps the view position, the board pixel shown at the screen's top left, and moves it in one of
// three ways per update: by grip or edge push, by the auto-scroll that Board_ScrollTo starts, or
// freely with fling and elastic edges. Board_UpdateScroll reads the cell found by
// Board_UpdateHoveredCell to decide whether a press grips. Drawing the drag hand sets the grip
// anchor, which later hover updates use. A separate timed scroll writes the same position from the
// clock and holds the pause meanwhile.
int   Screen_X = 0, Screen_Y = 0;
// The same position with its fraction, so that slow moves add up over several frames.
float Scroll_PosXf = 0, Scroll_PosYf = 0;
int   Mouse_in_Table = 0;
int   Mouse_OutsideRoom = 0;
int   Gripping = 0;
int   Grip_ViewX = 0, Grip_ViewY = 0, Grip_MouseX = 0, Grip_MouseY = 0;
float Autoscroll_X = 0, Autoscroll_Y = 0;
// Auto-scroll speed in px/s, added to the view, while the fling speed in Autoscroll_X and
// Autoscroll_Y is subtracted: the signs are opposite. Both at 0 means that no auto-scroll runs.
float Autoscroll_VX = 0, Autoscroll_VY = 0;
float Scroll_TargetX = 0, Scroll_TargetY = 0;
int   Scroll_FlingTimer = 0;
float Scroll_DragFactor = 3.0f;
float AUTOSCROLL_DECELERATION = 1.0f;
int   Scroll_ElasticMargin = 3 * 64;
float Scroll_ReturnFactor = 2.0f;
float Scroll_MinSpeed = 31.0f;
float DragHand_Alpha = 0;
int   DragHand_X = 0, DragHand_Y = 0;
int   Hover_Color = 0;

namespace {

constexpr int   SCROLL_MARGIN_TILES   = 3;      // the range the view may drift in
constexpr int   SCROLLTO_MARGIN_TILES = 2;      // the range an auto-scroll is aimed into
constexpr float EDGE_PUSH_SPEED       = 129.0f; // px/s x the scroll-speed option
constexpr float AUTOSCROLL_SPEED      = 300.0f; // px/s x the scroll-speed option
constexpr int   AUTOSCROLL_TIME_LIMIT = 4500;   // ms
constexpr int   AUTOSCROLL_STOPPED    = 1500;   // Scroll_FlingTimer after a stop
constexpr int   AUTOSCROLL_EASE_OUT   = 24129;  // Scroll_FlingTimer of the final ease-out
constexpr int   AUTOSCROLL_LINEAR     = 1999;
constexpr float AUTOSCROLL_SLOW       = 128.0f; // px/s below which the linear slow-down ends
constexpr float TOUCH_FLING_SPEED     = 500.0f; // a moving touch grips above this auto-scroll speed
constexpr float DRAG_HAND_FADE        = 10.0f;  // alpha per second


bool TouchInContact()
{
    return Touch_screen_ready && (Touch_Flags == 0x9 || Touch_Flags == 0x19);
}

// The extent of the current room's playing cells that the drawing has seen, in cells; before any
// was drawn, the extent of all of them.
struct Extent { int x0, y0, x1, y1; };
Extent RoomExtent()
{
    if (Min_X_Vis <= Max_X_Vis && Min_Y_Vis <= Max_Y_Vis) return {Min_X_Vis, Min_Y_Vis, Max_X_Vis, Max_Y_Vis};
    if (!Room_crt_obj || Room_crt < 0) return {0, 0, 0, 0};
    const Room& r = *Room_crt_obj;
    const int rx0 = std::max(r.x_cell, 0), rx1 = std::min(r.x2_cell, Table_DX) - 1;
    const int ry0 = std::max(r.y_cell, 0), ry1 = std::min(r.y2_cell, Table_DY) - 1;
    // Starts inside out so that the first playing cell sets all four ends: columns 4 to 9 begin as
    // x0 = 9, x1 = 4. Still inside out after the scan, it means no cell was found.
    Extent e{rx1, ry1, rx0, ry0};
    for (int y = ry0; y <= ry1; ++y)
        for (int x = rx0; x <= rx1; ++x)
            if (!Table[x][y]->void_) {
                e.x0 = std::min(e.x0, x);
                e.y0 = std::min(e.y0, y);
                e.x1 = std::max(e.x1, x);
                e.y1 = std::max(e.y1, y);
            }
    if (e.x0 > e.x1) return {rx0, ry0, rx1, ry1};
    return e;
}

// The free view: the fling decays with friction inside the range and the elastic edges pull the
// view back when it lies beyond them. y_axis keeps the y axis's own friction test.
void ElasticAxis(float& speed, int r, int max, bool y_axis)
{
    const float dt = Frame_dt_s;
    const float margin = (float)std::max(Scroll_ElasticMargin, 1);
    if (r < 0) {
        // A view at rest or already returning gets its speed from the distance: 30 px out with a
        // return factor of 2 gives -60 px/s, weakening as the edge comes near.
        if (speed <= 0) {
            speed = -Scroll_ReturnFactor * (float)std::abs(r);
        } else {
            // A fling still heading out loses more the farther it gets: 96 px out with a margin of
            // 192 halves it each frame. Past the margin the factor is negative and the next test
            // stops the fling, so the pull back can begin.
            speed *= 1.0f - (float)std::abs(r) / margin;
            if (speed < Scroll_MinSpeed) speed = 0;
        }
    } else if (r > max) {
        if (speed >= 0) {
            speed = Scroll_ReturnFactor * (float)(r - max);
        } else {
            speed *= 1.0f - (float)(r - max) / margin;
            if (speed > -Scroll_MinSpeed) speed = 0;
        }
    } else {
        // With a drag of 3 and a 0.02 s frame, 500 px/s loses 30 while -500 loses only 15.
        float d = speed * Scroll_DragFactor * dt;
        if (speed < 0) d *= 0.5f;
        const bool overshoots = y_axis ? std::fabs(speed) < d : std::fabs(speed) < std::fabs(d);
        if (std::fabs(speed) < Scroll_MinSpeed || overshoots) speed = 0;
        else speed -= d;
    }
}

// The view moves by the fling in the precise position and shows its whole pixels: a step of a
// whole-pixel view would drop the fraction every frame, and the slow pull of the elastic edge (60
// px/s for a view 30 px out, under a pixel a frame) would never bring the view back.
void FreeView(const ViewAxis& ax, const ViewAxis& ay)
{
    if ((int)Scroll_PosXf != Screen_X) Scroll_PosXf = (float)Screen_X;   // moved by someone else
    if ((int)Scroll_PosYf != Screen_Y) Scroll_PosYf = (float)Screen_Y;
    ElasticAxis(Autoscroll_X, ax.Pos(Screen_X), ax.max, false);
    ElasticAxis(Autoscroll_Y, ay.Pos(Screen_Y), ay.max, true);
    Scroll_PosXf -= Autoscroll_X * Frame_dt_s;
    Scroll_PosYf -= Autoscroll_Y * Frame_dt_s;
    Screen_X = (int)Scroll_PosXf;
    Screen_Y = (int)Scroll_PosYf;
}

// Gives the milliseconds an auto-scroll runs before it slows. The limits are exclusive and tested
// from the top: an option of 0.6 gives 1500, 0.05 gives 500.
int AutoScrollSlowAfter()
{
    if (User_ScrollSpeed > 0.8f) return 1000;
    if (User_ScrollSpeed > 0.5f) return 1500;
    if (User_ScrollSpeed > 0.1f) return 1800;
    return 500;
}

// Carries the auto-scroll on by one frame, with the stop tests before the move so that an ended
// scroll adds no step. The target cell serves only the distance test; arriving there does not end
// the scroll.
void AutoScrollStep(const ViewAxis& ax, const ViewAxis& ay)
{
    const float dt = Frame_dt_s;
    const int slow_after = AutoScrollSlowAfter();
    Scroll_FlingTimer += (int)Frame_ms;
    // Steps are cut to whole pixels: 300 px/s over 0.016 s moves 4, and less than one pixel a
    // frame moves nothing.
    const int step_x = (int)(Autoscroll_VX * dt), step_y = (int)(Autoscroll_VY * dt);

    const float tx = (float)(Table_X0 + (int)Scroll_TargetX * Cell_DX + Cell_HalfDX - Screen_X);
    const float ty = (float)(Table_Y0 + (int)Scroll_TargetY * Cell_DY + Cell_HalfDY - Screen_Y);
    const float zx = (float)(GameZone_X + gamezone_dx / 2), zy = (float)(GameZone_Y + gamezone_dy / 2);
    const bool far_off = std::hypot(tx - zx, ty - zy) > (float)(screen_dx + screen_dy);
    const int rx = ax.Pos(Screen_X), ry = ay.Pos(Screen_Y);
    const bool outside = rx < 0 || rx > ax.max || ry < 0 || ry > ay.max;
    if (far_off || Scroll_FlingTimer > AUTOSCROLL_TIME_LIMIT || outside) {
        // With both speeds at 0 the next update can fall to FreeView, whose elastic edges bring
        // back a view stopped outside the range.
        Autoscroll_VX = Autoscroll_VY = 0;
        Scroll_FlingTimer = AUTOSCROLL_STOPPED;
        return;
    }

    Scroll_PosXf += (float)step_x;
    Scroll_PosYf += (float)step_y;
    Screen_X = (int)Scroll_PosXf;
    Screen_Y = (int)Scroll_PosYf;
    DebugDraw_Add("adjvx :", (float)step_x, 900, 800);
    DebugDraw_Add("adjvy :", (float)step_y, 1000, 800);

    if (Scroll_FlingTimer <= slow_after) return;
    if (Scroll_FlingTimer < AUTOSCROLL_EASE_OUT) {
        // The slow-down is linear: at a deceleration of 1 an axis loses 100 px/s per second.
        // Clamping at 0 keeps a long frame from reversing the direction.
        const float dec = AUTOSCROLL_DECELERATION * 100.0f * dt;
        if (Autoscroll_VX > 0) {
            Autoscroll_VX = std::max(Autoscroll_VX - dec, 0.0f);
            if (Autoscroll_VX < AUTOSCROLL_SLOW) Scroll_FlingTimer = AUTOSCROLL_EASE_OUT;
        } else if (Autoscroll_VX < 0) {
            Autoscroll_VX = std::min(Autoscroll_VX + dec, 0.0f);
            if (Autoscroll_VX > -AUTOSCROLL_SLOW) Scroll_FlingTimer = AUTOSCROLL_EASE_OUT;
        }
        if (Autoscroll_VY < 0) {
            Autoscroll_VY = std::min(Autoscroll_VY + dec, 0.0f);
            if (Autoscroll_VY > -AUTOSCROLL_SLOW) Scroll_FlingTimer = AUTOSCROLL_EASE_OUT;
        } else if (Autoscroll_VY > 0) {
            Autoscroll_VY = std::max(Autoscroll_VY - dec, 0.0f);
            if (Autoscroll_VY < AUTOSCROLL_SLOW) Scroll_FlingTimer = AUTOSCROLL_LINEAR;
        }
    } else {
        Autoscroll_VX *= 0.93f;
        Autoscroll_VY *= 0.93f;
        if (std::fabs(Autoscroll_VX) < 10.0f || std::fabs(Autoscroll_VY) < 10.0f) Autoscroll_VX = Autoscroll_VY = 0;
    }
}

// Moves the view by this frame's drag or push and leaves the speed in Autoscroll_X and
// Autoscroll_Y, which FreeView continues as a fling after release.
void GrippedView(const ViewAxis& ax, const ViewAxis& ay, bool pushed, bool grip_started)
{
    const float dt = Frame_dt_s;
    const bool touch = TouchInContact();
    // This is the friction the later fling meets: at a scroll speed of 0.5 the mouse gets 2.4 and
    // touch 1.8. Zero is handled first because the other cases divide by it.
    if (User_ScrollSpeed <= 0) Scroll_DragFactor = 10.0f;
    else if (touch && Touch_Flags == 0x9) Scroll_DragFactor = 0.9f / User_ScrollSpeed;
    else if (!touch) Scroll_DragFactor = 1.2f / User_ScrollSpeed;

    if (touch && grip_started) moved_X = moved_Y = 0;
    // a frame of no measured length gives no fling speed rather than an infinite one
    if (!pushed && dt > 0) {
        // 8 px in 0.016 s make 500 px/s. A resting finger halves the speed each frame and so keeps
        // part of the fling, while a resting mouse drops it to 0 at once.
        if (touch && moved_X == 0) Autoscroll_X *= 0.5f;
        else Autoscroll_X = (float)moved_X / dt;
        if (touch && moved_Y == 0) Autoscroll_Y *= 0.5f;
        else Autoscroll_Y = (float)moved_Y / dt;
    }

    int rx = ax.Pos(Screen_X), ry = ay.Pos(Screen_Y);
    const float margin = (float)std::max(Scroll_ElasticMargin, 1);
    bool damped = false;
    // Only movement leading farther out is damped: 48 px beyond the edge with a margin of 192
    // leaves 0.75 of the speed.
    if (rx < 0 && Autoscroll_X > 0) { Autoscroll_X *= 1.0f - (float)-rx / margin; damped = true; }
    else if (rx > ax.max && Autoscroll_X < 0) { Autoscroll_X *= 1.0f - (float)(rx - ax.max) / margin; damped = true; }
    if (ry < 0 && Autoscroll_Y > 0) { Autoscroll_Y *= 1.0f - (float)-ry / margin; damped = true; }
    else if (ry > ay.max && Autoscroll_Y < 0) { Autoscroll_Y *= 1.0f - (float)(ry - ay.max) / margin; damped = true; }
    rx -= (int)(Autoscroll_X * dt);
    ry -= (int)(Autoscroll_Y * dt);
    // A plain drag uses the measured pixels themselves, since going through the speed and cutting
    // to int could lose one and let the board slip under the pointer.
    if (damped || pushed) {
        Screen_X = ax.View(rx);
        Screen_Y = ay.View(ry);
    } else {
        Screen_X -= moved_X;
        Screen_Y -= moved_Y;
    }
    // AutoScrollStep adds to the precise position without comparing it with Screen_X, so the two
    // must agree when the grip ends.
    Scroll_PosXf = (float)Screen_X;
    Scroll_PosYf = (float)Screen_Y;
}

} // namespace

// The left and top edges are outside, the right and bottom ones inside: a zone at 100 that is 800
// wide takes 101 to 900.
bool Board_PointerInGameZone()
{
    return Mouse_X > GameZone_X && Mouse_X <= GameZone_X + gamezone_dx && Mouse_Y > GameZone_Y
           && Mouse_Y <= GameZone_Y + gamezone_dy;
}

ViewAxis Board_ViewAxisX(int margin_tiles)
{
    ViewAxis a;
    if (!Room_crt_obj) return a;
    const Room& r = *Room_crt_obj;
    a.max = std::max(r.dx_px + margin_tiles * Tile_DX - GameZone_Inner_X2, 0);
    // A room with no range to scroll is centred, counting one extra cell on each side: 10 cells of
    // 64 px in an inner width of 1024 give (768 - 1024) / 2 = -128, half the spare space.
    a.centre = a.max > 0 ? 0 : ((r.dx_cells + 2) * r.dx_px_cell - GameZone_Inner_X2) / 2;
    a.base = r.x_px + a.centre - (GameZone_Inner_X1 + Tile_DX);
    return a;
}

ViewAxis Board_ViewAxisY(int margin_tiles)
{
    ViewAxis a;
    if (!Room_crt_obj) return a;
    const Room& r = *Room_crt_obj;
    a.max = std::max(r.dy_px + margin_tiles * Tile_DY - GameZone_Inner_Y2, 0);
    a.centre = a.max > 0 ? 0 : ((r.dy_cells + 2) * r.dy_px_cell - GameZone_Inner_Y2) / 2;
    a.base = r.y_px + a.centre - (GameZone_Inner_Y1 + Tile_DY);
    return a;
}

// Finds the board point and cell under the pointer. Off the table Cell_Hovered keeps its last
// value, so readers must test Mouse_in_Table first.
void Board_UpdateHoveredCell()
{
    Mouse_BoardPos = Point{Mouse_X + Screen_X, Mouse_Y + Screen_Y};
    // During a grip the point stays the gripped one, so the hovered cell does not change while the
    // view slides. An anchor of (0, 0) means none is set yet.
    if (Gripping && (Grip_MouseX || Grip_MouseY))
        Mouse_BoardPos = Point{Grip_MouseX + Grip_ViewX, Grip_MouseY + Grip_ViewY};
    Match_Count = 0;
    Mouse_OutsideRoom = 0;
    Mouse_in_Table = 0;
    const int px = Mouse_BoardPos.x, py = Mouse_BoardPos.y;
    if (Cell_DX <= 0 || Cell_DY <= 0) return;
    // The bounds come before the division because it rounds toward zero: with 64 px cells a point
    // 10 px left of the table would count as column 0.
    if (px < Table_X0 || py < Table_Y0 || px >= Table_X0 + Table_DX * Cell_DX || py >= Table_Y0 + Table_DY * Cell_DY)
        return;
    Mouse_in_Table = 1;
    Cell_Hovered = Point{(px - Table_X0) / Cell_DX, (py - Table_Y0) / Cell_DY};
    if (Room_crt_obj) {
        const Room& r = *Room_crt_obj;
        Mouse_OutsideRoom = px < r.x_px || py < r.y_px || px >= r.x2_px || py >= r.y2_px ? 1 : 0;
    }
}

void Board_TakeButtonPress()
{
    if (!GUIBtn_PressTaken) return;
    GUIBtn_PressTaken = 0;
    Scroll_DragFactor = 3.0f;
    Gripping = 0;
}

// Chooses what moves the view this frame: grip or edge push first, then a running auto-scroll,
// then the free view, so the player's hand overrides the automatic moves.
void Board_UpdateScroll()
{
    Hover_Color = 0;
    bool grip_started = false;
    if (!Gripping) {
        if (Mouse_Wheel_Delta != 0 && !mouse_left_pushed && !mouse_right_pushed) Gripping = 1;
        if (!Gripping && Board_PointerInGameZone()) {
            const Table_cell* c = Mouse_in_Table && Table_InBounds(Cell_Hovered.x, Cell_Hovered.y)
                                      ? Table[Cell_Hovered.x][Cell_Hovered.y] : nullptr;
            if (!c) {
                if (mouse_left_pushed || mouse_right_pushed) Gripping = 1;
            } else {
                // open space grips; a door button (low byte 1) takes the click instead
                const bool open = (c->void_ || c->door_data != 0) && (c->door_data & 0xFF) != 1;
                if (mouse_left_pushed && open && (c->border_sides == 0 || New_Touch_event)) Gripping = 1;
                if (mouse_right_pushed) Gripping = 1;
            }
            if (Touch_screen_ready) {
                if (Touch_Flags == 0x9) {
                    Gripping = 1;
                    New_Touch_event = 1;
                } else if (Touch_Flags == 0x19 && std::fabs(Autoscroll_VX) + std::fabs(Autoscroll_VY) > TOUCH_FLING_SPEED) {
                    Gripping = 1;
                    New_Touch_event = 1;
                }
            }
            if (!Gripping && c && c->piece_id && c->piece_id->color >= 1 && c->piece_id->color < PIECE_RAINBOW)
                Hover_Color = c->piece_id->color;
        }
        grip_started = Gripping != 0;
    } else {
        // The grip ends when both buttons are up or the timed scroll takes the view. Meanwhile it
        // wears down the auto-scroll: 300 px/s is about 105 after ten frames.
        if ((!mouse_L_state && !mouse_R_state) || Scroll_Active) Gripping = 0;
        Autoscroll_VX *= 0.9f;
        Autoscroll_VY *= 0.9f;
        if (Door_clicked > 0) Gripping = 0;
    }

    bool pushed = false;
    // At a scroll speed of 0.5 the push is 64.5 px/s. It is written as fling speed, so in the free
    // view the board glides on after the pointer leaves the edge.
    if ((Auto_Hide != 0 || WINDOWED_MODE == 0) && !mouse_right_pushed && User_ScrollSpeed > 0.3f) {
        const float push = EDGE_PUSH_SPEED * User_ScrollSpeed;
        if (Mouse_X <= 0) { Autoscroll_X = push; pushed = true; }
        else if (Mouse_X >= screen_dx - 1) { Autoscroll_X = -push; pushed = true; }
        if (Mouse_Y <= 0) { Autoscroll_Y = push; pushed = true; }
        else if (Mouse_Y >= screen_dy - 1) { Autoscroll_Y = -push; pushed = true; }
    }

    const ViewAxis ax = Board_ViewAxisX(SCROLL_MARGIN_TILES), ay = Board_ViewAxisY(SCROLL_MARGIN_TILES);
    if (Gripping || pushed) GrippedView(ax, ay, pushed, grip_started);
    else if (Autoscroll_VX == 0 && Autoscroll_VY == 0) FreeView(ax, ay);   // opposite speeds still run
    else AutoScrollStep(ax, ay);
}

// Starts an auto-scroll when the cell lies near a border of the game zone and the room goes on
// past it; otherwise a running one is just stopped. With deceleration or scroll speed at 0 nothing
// changes.
void Board_ScrollTo(int x, int y)
{
    if (AUTOSCROLL_DECELERATION == 0 || User_ScrollSpeed <= 0) return;
    Scroll_TargetX = (float)x;
    Scroll_TargetY = (float)y;
    const int sx = Table_X0 + x * Cell_DX + Cell_HalfDX - Screen_X;
    const int sy = Table_Y0 + y * Cell_DY + Cell_HalfDY - Screen_Y;
    Autoscroll_VX = Autoscroll_VY = 0;
    Scroll_PosXf = (float)Screen_X;
    Scroll_PosYf = (float)Screen_Y;

    if (User_ScrollSpeed <= 1.0f) {
        const float v = (float)(int)(AUTOSCROLL_SPEED * User_ScrollSpeed);
        const float m = screen_dx <= 1366 || screen_dy <= 768 ? 2.5f : 3.0f;
        const int zl = GameZone_X, zt = GameZone_Y, zr = GameZone_X + gamezone_dx, zb = GameZone_Y + gamezone_dy;
        if (sx >= zl && sx < zr && sy >= zt && sy < zb) {
            const Extent e = RoomExtent();
            // The cell must be within m cells of the border, 160 px for 2.5 cells of 64, and the
            // room's extent plus spare cells must reach past it. If opposite sides both qualify
            // the later test wins: right over left, down over up.
            if (sx - zl < m * Cell_DX && Table_X0 + (e.x0 - 2) * Cell_DX - Screen_X < zl) Autoscroll_VX = -v;
            if (sy - zt < m * Cell_DY && Table_Y0 + (e.y0 - 2) * Cell_DY - Screen_Y < zt) Autoscroll_VY = -v;
            if (zr - sx < m * Cell_DX && Table_X0 + (e.x1 + 1) * Cell_DX - Screen_X > zr) Autoscroll_VX = v;
            if (zb - sy < m * Cell_DY && Table_Y0 + (e.y1 + 2) * Cell_DY - Screen_Y > zb) Autoscroll_VY = v;
        }
    }
    Autoscroll_X = Autoscroll_Y = 0;
    Scroll_FlingTimer = 0;

    const ViewAxis ax = Board_ViewAxisX(SCROLLTO_MARGIN_TILES), ay = Board_ViewAxisY(SCROLLTO_MARGIN_TILES);
    auto outside = [](const ViewAxis& a, int view) { const int r = a.Pos(view); return r < 0 || r > a.max; };
    // Looks a quarter second ahead. If either axis would leave its range, each axis that would be
    // outside after a full second drops to 30 percent: 300 px/s becomes 90.
    const bool quarter_out = outside(ax, Screen_X + (int)(Autoscroll_VX * 0.25f))
                             || outside(ay, Screen_Y + (int)(Autoscroll_VY * 0.25f));
    if (quarter_out) {
        if (outside(ax, Screen_X + (int)Autoscroll_VX)) Autoscroll_VX *= 0.3f;
        if (outside(ay, Screen_Y + (int)Autoscroll_VY)) Autoscroll_VY *= 0.3f;
    }
}

// Places the hand and sets its opacity. It also owns the grip anchor, taken once when a grip
// begins and cleared when it is over.
void Board_UpdateDragHand()
{
    const float dt = Frame_dt_s;
    const bool anchor = Grip_MouseX != 0 || Grip_MouseY != 0;
    DragHand_X = Mouse_X;
    DragHand_Y = Mouse_Y;
    bool hidden = false;
    if (!Gripping) {
        if (anchor && !Room_Scrolling) {
            DragHand_X = Grip_MouseX + Grip_ViewX - Screen_X;
            DragHand_Y = Grip_MouseY + Grip_ViewY - Screen_Y;
        }
        Grip_MouseX = Grip_MouseY = 0;
        if (mouse_dragging > 0) hidden = true;
    } else if (!Room_Scrolling && !Door_clicked) {
        if (!anchor) {
            Grip_ViewX = Screen_X;
            Grip_ViewY = Screen_Y;
            Grip_MouseX = Mouse_X;
            Grip_MouseY = Mouse_Y;
        }
        // The hand sticks to the board, not to the pointer: gripped at 400 with the view at 1000,
        // it is drawn at 420 once the view is at 980.
        DragHand_X = Grip_MouseX + Grip_ViewX - Screen_X;
        DragHand_Y = Grip_MouseY + Grip_ViewY - Screen_Y;
        DragHand_Alpha = 1.0f;
    }
    if (Room_Scrolling || Door_clicked || (conv_dlg_crt_id != 0)) hidden = true;
    if (hidden) {
        DragHand_Alpha = 0;
        return;
    }
    if (Gripping) return;

    const Table_cell* c = Mouse_in_Table && Table_InBounds(Cell_Hovered.x, Cell_Hovered.y)
                              ? Table[Cell_Hovered.x][Cell_Hovered.y] : nullptr;
    const bool over_open = c && c->void_ && c->border_sides == 0 && !Mouse_Over_Inventory && !Door_clicked;
    const bool off_board = !Mouse_in_Table && Board_PointerInGameZone();
    if (over_open || off_board) DragHand_Alpha = std::min(DragHand_Alpha + DRAG_HAND_FADE * dt, 1.0f);
    else DragHand_Alpha = std::max(DragHand_Alpha - DRAG_HAND_FADE * dt, 0.0f);
    if (Door_HoverX + Door_HoverY != 0) DragHand_Alpha = 0;
}

// Drawing also runs the update, so during a pause or the intro neither the fade nor the grip
// anchor changes.
void Board_DrawDragHand()
{
    if (AUTOSCROLL_DECELERATION == 0 || Game_paused == 1 || IngameIntro_On) return;
    Board_UpdateDragHand();
    if (DragHand_Alpha <= 0 || !img_drag_hand) return;
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(DragHand_Alpha);
    PlatDraw_Image(img_drag_hand, (float)DragHand_X, (float)DragHand_Y);
    PlatDraw_SetAlpha(1.0f);
}

// ---- the timed scroll: out to a point, a hold, and back ----------------------------------------

int     Scroll_Active    = 0;
int     Scroll_FromX     = 0, Scroll_FromY = 0, Scroll_ToX = 0, Scroll_ToY = 0;
int     Scroll_GoMs      = 0, Scroll_HoldMs = 0, Scroll_BackMs = 0;
int64_t Scroll_StartTime = 0;
int     Scroll_OwnsPause = 0;

// The scroll takes the pause only when play was running, and so lifts only a pause it made: a box
// that had stopped play before the scroll keeps it stopped afterwards.
void Scroll_StartTo(int from_x, int from_y, int to_x, int to_y, int go_ms, int hold_ms, int back_ms)
{
    Scroll_FromX = from_x;
    Scroll_FromY = from_y;
    Scroll_ToX = to_x;
    Scroll_ToY = to_y;
    Scroll_GoMs = go_ms;
    Scroll_HoldMs = hold_ms;
    Scroll_BackMs = back_ms;
    Scroll_StartTime = Core_ClockMs64();
    // A scroll started during one that made the pause inherits it; otherwise it would take the
    // pause for someone else's and leave the game stopped.
    Scroll_OwnsPause = (Scroll_Active && Scroll_OwnsPause) || Game_paused == 0;
    Scroll_Active = 1;
    Game_paused = 1;
}

// Derives the view from the time since the start, so the frame rate does not change the duration.
// Scroll_Active is not tested here: a call with no scroll running puts the view at the last end
// point, so callers must check it.
void Scroll_UpdateTo()
{
    const int64_t e = Core_ClockMs64() - Scroll_StartTime;
    const int64_t go = Scroll_GoMs, hold = Scroll_HoldMs, back = Scroll_BackMs;
    if (e < go) {
        const float t = (float)e / (float)go;
        Screen_X = (int)Ease_Pow((float)Scroll_FromX, (float)Scroll_ToX, t, 3.0f, 1);
        Screen_Y = (int)Ease_Pow((float)Scroll_FromY, (float)Scroll_ToY, t, 3.0f, 1);
    } else if (e < go + hold) {
        // the view holds at the target
    } else if (e < go + hold + back) {
        const float t = (float)(e - go - hold) / (float)back;
        Screen_X = (int)Ease_Pow((float)Scroll_ToX, (float)Scroll_FromX, t, 3.0f, 1);
        Screen_Y = (int)Ease_Pow((float)Scroll_ToY, (float)Scroll_FromY, t, 3.0f, 1);
    } else {
        // With go 1000, hold 200 and back 1100 this is reached at 2300 ms. A back of -1 leaves the
        // return phase empty and the view stays at the target.
        Screen_X = back == -1 ? Scroll_ToX : Scroll_FromX;
        Screen_Y = back == -1 ? Scroll_ToY : Scroll_FromY;
        Scroll_Active = 0;
        if (Scroll_OwnsPause)
            Game_paused = 0;
        Scroll_OwnsPause = 0;
    }
}

// Shows the portal whose second byte of portal_data equals kind, then returns; 0x0301 matches kind
// 3. Without a match nothing starts.
void Scroll_ToLevelPortal(int kind)
{
    const int dx = std::min(Table_DX, TABLE_SIZE), dy = std::min(Table_DY, TABLE_SIZE);
    for (int x = 0; x < dx; ++x) {
        for (int y = 0; y < dy; ++y) {
            const Table_cell* cell = Table[x][y];
            if (!cell || (cell->portal_data & 0xFF) != 1 || ((cell->portal_data >> 8) & 0xFF) != kind)
                continue;
            const int px = Table_X0 + Cell_HalfDX + x * Cell_DX;
            const int py = Table_Y0 + Cell_HalfDY + y * Cell_DY;
            const int tx = px - gamezone_dx / 2 - GameZone_X;
            const int ty = py - gamezone_dy / 2 - GameZone_Y;
            // Held between 1000 and 2000 ms: |tx| + |ty| = 1500 gives 1200 out and 1320 back.
            const int go = std::max((int)std::min(2000.0, (std::abs(tx) + std::abs(ty)) * 0.8), 1000);
            const int back = (int)(go * 1.1);
            // The search goes on after a match, so of several portals the last one in column order
            // is shown.
            Scroll_StartTo(Screen_X, Screen_Y, tx, ty, go, 200, back);
        }
    }
}
