// spells/tut_steps.cpp — every tutorial step's handler: the situation in which its box shows, where
// its arrow points, which box it uses, how it closes and what it arms next; and the searches of
// the board the handlers share.
#include "spells/spells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_local.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "flow/frontend.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "scenes/scenes.h"
#include "spells/igi_local.h"
#include "spells/tut_local.h"

namespace {

// Holds the handlers that Tut_HandlerOf gives to the dispatcher, plus a few called directly. A
// handler checks the game's state, finds a target by searching the room or reading a point
// recorded in Tut_Steps, opens its box with Tut_Show, sets pause and closing through After, and
// may arm follow-up steps. Returning early means "not yet": the step stays armed and is tried
// again. The chains run through the shared Tut_Steps and Tut_Done, so changing what one handler
// arms affects when later ones can appear.
inline constexpr int TUT_WELL_INSIDE   = 88;    // px added to the zone's left and top limits
inline constexpr int TUT_BOTTOM_HINT   = 64;    // the drag hint points this far above the screen's bottom
inline constexpr int TUT_SAFE_NEAR     = 200;   // a safe or atom waits this near the zone's left and top
inline constexpr int TUT_SAFE_FAR      = 100;   // ... and this near its right and bottom
inline constexpr int TUT_CONV_RETRY    = 633;   // the conversation after a lost game
inline constexpr int TUT_SCENE_BTN_MINIGAME = 8;
inline constexpr int TUT_SHOP_FOLDER   = 102;
inline constexpr int TUT_SHOP_HAMMER_REFILL = 21, TUT_SHOP_HAMMER2 = 31;

enum : int { PAUSE_NONE = -1 };

bool Idle() { return Tutorial_crt == -1; }
// A point of 0, 0 counts as not recorded, and the steps that depend on it keep waiting.
bool Known(int step) { return Tut_Steps[step].x + Tut_Steps[step].y != 0; }
bool Finished(int step) { return (Tut_Done[step] & TUT_FINISHED) != 0; }

// The box's pause and closing after a show; PAUSE_NONE and -1 leave them.
void After(int pause, int closing)
{
    // Any non-zero pause makes Tut_Guard fail, which keeps the guarded steps from opening over
    // this box. Since 0 is a real value, "leave it" has to be -1.
    if (pause != PAUSE_NONE) Game_paused = pause;
    if (closing >= 0) tut_closing_type = closing;
}

struct Rect { int x0, y0, x1, y1; };
// The right and bottom limits are exclusive and the rectangle is cut to the table, which lets
// RoomSearch index Table without a bounds test. In a table 10 cells wide, a room from -2 to 12
// becomes 0 to 10. Without a room the rectangle is empty and searches find nothing.
Rect RoomCells()
{
    if (!Room_crt_obj || Room_crt < 0) return {0, 0, 0, 0};
    const Room& r = *Room_crt_obj;
    return {std::max(r.x_cell, 0), std::max(r.y_cell, 0), std::min(r.x2_cell, Table_DX), std::min(r.y2_cell, Table_DY)};
}

const Table_cell* CellAt(int x, int y) { return Table_InBounds(x, y) ? Table[x][y] : nullptr; }
// Null for a place outside the table, a missing cell or a cell without a piece. The pointer is
// borrowed from the cell, so use it before the board changes.
const Piece* PieceAt(int x, int y)
{
    const Table_cell* c = CellAt(x, y);
    return c ? c->piece_id.get() : nullptr;
}

// A board point's screen place strictly inside the game zone; `well` adds 88 px to the left and
// top limits.
bool InZone(int bx, int by, bool well)
{
    // With GameZone_X 100 and gamezone_dx 800, a screen x from 101 to 899 passes; with `well` it
    // must be from 189 to 899. The right and bottom limits do not change.
    const int sx = bx - Screen_X, sy = by - Screen_Y;
    const int extra = well ? TUT_WELL_INSIDE : 0;
    return sx > GameZone_X + extra && sx < GameZone_X + gamezone_dx && sy > GameZone_Y + extra &&
           sy < GameZone_Y + gamezone_dy;
}
// Tests the piece's centre, so a piece cut by the zone's edge still counts while its centre is
// inside.
bool PieceVisible(const Piece* p) { return InZone(p->x + Cell_HalfDX, p->y + Cell_HalfDY, false); }

// The room's cells column by column (rows inside each column), or row by row; the first cell the
// test takes wins.
template <class Test>
bool RoomSearch(bool rows_outer, Test test, int* fx, int* fy)
{
    const Rect r = RoomCells();
    // Outer and inner ranges swap with rows_outer, which decides the winner among several matches:
    // by columns the leftmost cell wins, by rows the topmost. fx and fy are written only on a hit.
    const int outer0 = rows_outer ? r.y0 : r.x0, outer1 = rows_outer ? r.y1 : r.x1;
    const int inner0 = rows_outer ? r.x0 : r.y0, inner1 = rows_outer ? r.x1 : r.y1;
    for (int a = outer0; a < outer1; ++a)
        for (int b = inner0; b < inner1; ++b) {
            const int x = rows_outer ? b : a, y = rows_outer ? a : b;
            const Table_cell* c = Table[x][y];
            if (c && test(x, y, *c)) {
                *fx = x;
                *fy = y;
                return true;
            }
        }
    return false;
}

// A piece of one of the kinds, visible in the game zone.
template <size_t N>
bool FindVisiblePiece(const int (&kinds)[N], int bdp_type, int* fx, int* fy)
{
    return RoomSearch(false, [&](int, int, const Table_cell& c) {
        const Piece* p = c.piece_id.get();
        if (!p || std::find(std::begin(kinds), std::end(kinds), p->color) == std::end(kinds)) return false;
        // A negative bdp_type accepts any type; step 41 is the caller that asks for a particular
        // one.
        if (bdp_type >= 0 && p->bdp_type != bdp_type) return false;
        return PieceVisible(p);
    }, fx, fy);
}

// The snow tile, well inside the zone, nearest (Manhattan) to the screen centre's coordinates
// taken as a board point; the first found wins a tie.
bool NearestSnowTile(int* bx, int* by)
{
    int best = -1;
    // Uses the search as a plain walk: the test returns false for every cell, so the whole room is
    // visited and the best point is kept in the captured variables. When no tile qualifies, bx and
    // by keep the caller's values.
    RoomSearch(false, [&](int x, int y, const Table_cell& c) {
        if (c.background != 1) return false;
        const int cx = Cell_CentreBoardX(x), cy = Cell_CentreBoardY(y);
        if (!InZone(cx, cy, true)) return false;
        const int d = std::abs(cx - Screen_Center_X) + std::abs(cy - Screen_Center_Y);
        // The strict comparison keeps the earlier tile on a tie: distances 120, 90, 90 give the
        // second tile.
        if (best < 0 || d < best) {
            best = d;
            *bx = cx;
            *by = cy;
        }
        return false;
    }, bx, by);
    return best >= 0;
}

int CellLeft(int x) { return Table_X0 + x * Cell_DX; }

// Without a first hammer the point is 0, 0 rather than a failure.
void HammerPoint(int* x, int* y)
{
    *x = Hammers[0] ? Hammers[0]->x : 0;
    *y = Hammers[0] ? Hammers[0]->y : 0;
}

// The time and moves panels share one position; only the size of the image passed in shifts the
// centre.
void PanelCentre(PlatImage* panel, int* x, int* y)
{
    *x = Igi_TimePanel_X + PlatDraw_ImageWidth(panel) / 2;
    *y = Igi_TimePanel_Y + PlatDraw_ImageHeight(panel) / 2;
}

GUIBtn* BombButton() { return Igi_Buttons[IGI_BTN_SPELL0 + SPELL_BOMB]; }
// -1 means the cost is unknown. Steps 22 and 27 must test for it before comparing, as any mana of
// 0 or more would seem enough.
int BombCost()
{
    const int index = Spell_GetIndex(SPELL_BOMB);
    return index >= 0 && Spell_Types[index] ? Spell_Types[index]->mana : -1;
}

// What the low-time steps compare: moves left in the moves style, else seconds left.
int64_t LimitLeft() { return Style_Moves() ? Match_MovesLeft : Match_Time_Left / MICROS; }

// ---- the steps ------------------------------------------------------------------------------
void Step0()
{
    if (!Tut_Guard()) return;
    Hint_Timer = 0;
    // Fills the Hint_ globals read below. Without a hint the arrow falls back to the screen
    // centre's coordinates, used as a board point.
    Hint_Find(Screen_Center_X, Screen_Center_Y, Match_MinLength, 1);
    int x = Screen_Center_X, y = Screen_Center_Y;
    if (Hint_BestScore >= 0) {
        x = Cell_CentreBoardX(Hint_X1);
        y = Cell_CentreBoardY(Hint_Y1);
    }
    Tut_Show(0, TUT_BOX_SMALL, TUT_BOX_SMALL, x, y, 1, 0, 1);
    // The box closes when Tut_Update's closing test sees a matching swap; the game is not paused
    // by this step, so the player can make one.
    After(PAUSE_NONE, TUT_CLOSE_MATCH);
    Tut_Arm(1, 2000);
    if (Style_Moves()) Tut_Arm(54, 0);
}

void Step1()
{
    // Opens from the third player match on. Without a snow tile it still opens, centred, whereas
    // step 2 waits until a tile is found.
    if (!Tut_Guard() || !Idle() || Player_Matches <= 2) return;
    int x = -1, y = -1;
    if (!NearestSnowTile(&x, &y)) x = y = -1;   // the box centres itself
    Tut_Show(1, TUT_BOX_LARGE, TUT_BOX_LARGE, x, y, 1, 0, 1);
    After(1, TUT_CLOSE_OWN);
    Tut_ArmKeep(2);
}

void Step2()
{
    int x = 0, y = 0;
    // Needs at least 30 player matches. Step 1 arms it without a new delay, so this count is what
    // spaces the two.
    if (!Tut_Guard() || !Idle() || Player_Matches <= 29 || !NearestSnowTile(&x, &y)) return;
    Tut_Show(2, TUT_BOX_LARGE, TUT_BOX_LARGE, x, y, 1, 0, 1);
    After(1, TUT_CLOSE_OWN);
}

void Step3()
{
    if (!Tut_Guard() || Room_Scrolling) return;
    const bool all_in = Table_X0 + (Min_X_Vis + 1) * Cell_DX - Screen_X >= GameZone_X &&
                        Table_Y0 + (Min_Y_Vis - 1) * Cell_DY - Screen_Y >= GameZone_Y &&
                        Table_X0 + (Max_X_Vis + 1) * Cell_DX - Screen_X <= GameZone_X + gamezone_dx &&
                        Table_Y0 + (Max_Y_Vis + 1) * Cell_DY - Screen_Y <= GameZone_Y + gamezone_dy;
    if (all_in) {                           // nothing to scroll to: look again in a second
        // The step stays armed; the new delay makes the test above run about once a second instead
        // of every frame.
        Tut_Steps[3].timer = 1000;
        return;
    }
    // The hint sits at a fixed place on the screen, but the arrow is given as a board point, so
    // the scroll offset is added to both coordinates.
    Tut_Show(3, TUT_BOX_SMALL, TUT_BOX_SMALL, Screen_Center_X + Screen_X, screen_dy - TUT_BOTTOM_HINT + Screen_Y,
             1, 0, 1);
    After(2, TUT_CLOSE_OWN);
    Tut_ArmKeep(53);
    if (Style_Moves()) Tut_Arm(54, 0);
}

void Step60()
{
    // Needs more than 15 frames of dragging and a touch flag in this frame or the one before.
    // Tut_Guard is not asked, because an open box is closed here first.
    if (mouse_dragging <= 15 || (Touch_Flags == 0 && Previous_Touch_Flags == 0)) return;
    // Must precede the show: Tut_Close marks whatever step is current, so calling it afterwards
    // would finish step 60 at once.
    Tut_Close(1, 1);
    Tut_ShowCentred(60, TUT_BOX_LARGE);
    After(1, TUT_CLOSE_OWN);
}

void Step61()
{
    const int speed = (int)(std::fabs(Autoscroll_VX) + std::fabs(Autoscroll_VY));
    GUIBtn* options = Igi_Buttons[IGI_BTN_OPTIONS];
    // The truncated speed must be from 1 to 100: 0.4 and 0.5 add up to 0.9, become 0, and the step
    // waits.
    if (Auto_Hide != 0 || speed <= 0 || speed >= 101 || !options) return;
    Tut_Close(1, 1);
    Tut_Show(61, TUT_BOX_LARGE, TUT_BOX_LARGE, (int)options->x,
             (int)(options->y + PlatDraw_ImageHeight(options->img_default) / 2), 1, 0, 0);
    After(1, TUT_CLOSE_OWN);
    if (Touch_screen_ready) Tut_Arm(60, 1000);
}

void Step4()
{
    if (!Tut_Guard() || Style_Has(RELAXED_RELAXED)) return;
    int x = 0, y = 0;
    PanelCentre(Igi_Img.time_bg, &x, &y);
    Tut_Show(4, TUT_BOX_LARGE, TUT_BOX_LARGE, x, y, 1, 0, 0);
    After(1, TUT_CLOSE_OWN);
    // Gives step 13 a fresh delay of two seconds; if step 13 is already marked in Tut_Done, arming
    // it has no effect.
    Tut_Arm(13, 2000);
}

void Step54()
{
    if (!Tut_Guard()) return;
    int x = 0, y = 0;
    PanelCentre(Igi_Img.moves_bg, &x, &y);
    Tut_Show(54, TUT_BOX_LARGE, TUT_BOX_LARGE, x, y, 1, 0, 0);
    After(1, TUT_CLOSE_OWN);
    Tut_Arm(13, 2000);
}

void Step55()
{
    // LimitLeft counts moves or seconds by style; Tut_ArmForStage arms this step only in the moves
    // style, where it opens at 100 moves or fewer.
    if (!Tut_Guard() || LimitLeft() > 100) return;
    int x = 0, y = 0;
    PanelCentre(Igi_Img.moves_bg, &x, &y);
    Tut_Show(55, TUT_BOX_LARGE, TUT_BOX_LARGE, x, y, 1, 0, 0);
    After(1, TUT_CLOSE_OWN);
}

void LivesStep(int step)
{
    // Steps 56 and 57 both point at the place recorded for step 56, close to the panel's lower
    // edge: y 200 with an image 100 high gives 295.
    const int y = (int)(Tut_Steps[56].y + 0.95 * PlatDraw_ImageHeight(Igi_Img.lives_bg));
    Tut_Show(step, TUT_BOX_LARGE, TUT_BOX_LARGE, Tut_Steps[56].x, y, 1, 0, 0);
    After(1, TUT_CLOSE_OWN);
}

void Step56()
{
    if (!Tut_Guard() || LimitLeft() > 80 || !Style_Moves() || Auto_Hide != 0) return;
    LivesStep(56);
}

void Step57()
{
    // The time counterpart of step 56. It opens a little before the alarm: an alarm at 20 seconds
    // lets it in from 25 seconds left.
    if (!Tut_Guard() || Style_Moves() || Auto_Hide != 0 || (double)Match_Time_Left > 1.25 * (double)Alarm_TriggerTime)
        return;
    LivesStep(57);
}

// After a lost game, in the main menu: the match is saved, the arrow shows the way back in and a
// conversation says so.
void Step58()
{
    if (Game_Mode != GAME_MODE_MAINMENU || Relaxed_Mode == RELAXED_RELAXED) return;
    // Marked here because the step is not opened through Tut_Show, and Tut_Close marks only the
    // step in Tutorial_crt.
    Tut_Done[58] |= TUT_FINISHED;
    Tut_Steps[58].condition = 0;
    Match_SaveCurrent(LevelCrt, level_is_running);
    ConvDlg::Start(TUT_CONV_RETRY, 0);
    if (const GUIBtn* b = MainMenu_Btns[MM_BTN_STYLE]) Tut_SetArrow((int)b->x - 60, (int)b->y + 16, 0, 0);
    // The next release of the left button makes Tut_Update call Tut_Close, which takes the arrow
    // away.
    tut_closing_type = TUT_CLOSE_RELEASE;
}

void Step52()
{
    // Waits for a completed room. The range test must come before Rooms_Completed is indexed.
    if (IngameIntro_On || Room_crt < 0 || Room_crt >= ROOMS_MAX || Rooms_Completed[Room_crt] <= 0) return;
    int x = 0, y = 0;
    if (!RoomSearch(false, [](int, int, const Table_cell& c) { return (c.door_data & 0xFF) != 0; }, &x, &y)) return;
    const int cx = Cell_CentreBoardX(x), cy = Cell_CentreBoardY(y);
    // Scrolls the door to the middle of the game zone: a door at board x 1500 with the zone's
    // middle at 500 needs a scroll of 1000.
    Scroll_StartTo(Screen_X, Screen_Y, cx - (GameZone_X + gamezone_dx / 2), cy - (GameZone_Y + gamezone_dy / 2),
                   1500, 0, -1);
    Tut_Show(52, TUT_BOX_SMALL, TUT_BOX_LARGE, cx, cy, 1, 1, 1);
    // A click less than TUT_NEAR_PX from the arrow closes the box, so the player ends the step by
    // clicking at the door.
    After(PAUSE_NONE, TUT_CLOSE_NEAR);
    Tut_Arm(13, 2000);
}

void Step13()
{
    int x = 0, y = 0;
    if (!Tut_Guard() || !Idle()) return;
    const bool found = RoomSearch(false, [](int cx, int cy, const Table_cell& c) {
        const Piece* p = PieceAt(cx, cy);
        return c.void_ == 0 && p && p->shields_count != 0;
    }, &x, &y);
    if (!found) return;
    // Not null: the search accepts a cell only when PieceAt finds a piece there.
    const Piece* p = PieceAt(x, y);
    Tut_Show(13, TUT_BOX_LARGE, TUT_BOX_SMALL, p->x, p->y + Cell_HalfDY, 1, 0, 1);
    After(1, TUT_CLOSE_OWN);
    // Steps 13 and 52 arm each other. The marks in Tut_Done end the cycle, since Tut_CanTrigger
    // refuses a finished or shown step.
    Tut_ArmKeep(52);
}

// A recorded board point plus half a cell each way.
void RecordedBoardStep(int step, int from)
{
    Tut_Show(step, TUT_BOX_LARGE, TUT_BOX_LARGE, Tut_Steps[from].x + Cell_HalfDX, Tut_Steps[from].y + Cell_HalfDY,
             1, 0, 1);
    After(1, TUT_CLOSE_OWN);
}

void Step49()
{
    if (Tut_Guard() && Idle() && Known(49)) RecordedBoardStep(49, 49);
}

void Step10()
{
    if (!Tut_Guard() || !Idle() || LevelWinPhase != 1 || !Known(10)) return;
    RecordedBoardStep(10, 10);
    Tut_ArmKeep(11);
    // Sets only the delay; step 6's condition is not touched, so this alone does not arm it.
    Tut_Steps[6].timer = 1000;
}

void Step15()
{
    if (Tut_Guard() && Idle() && Known(15)) RecordedBoardStep(15, 15);
}

void Step8()
{
    // Needs at least 70 points and waits for the displayed count to catch up: with 100 points and
    // 80 displayed it declines, at 100 displayed it goes on.
    if (!Tut_Guard() || !Idle() || Hammer_Points <= 69 || (float)Hammer_Points > Hammer_PointsShown) return;
    if (!(HAMMER_STATE > 1 || Hammer_Points < 120)) return;
    int x = 0, y = 0;
    HammerPoint(&x, &y);
    Tut_Show(8, TUT_BOX_SMALL, TUT_BOX_LARGE, x, y, 1, 0, 0);
    After(2, TUT_CLOSE_OWN);                // taking the hammer up closes it
    Tut_ArmKeep(9);
}

void Step9()
{
    if (!Idle() || !Room_crt_obj) return;
    const Room& r = *Room_crt_obj;
    int x = 0, y = 0;
    // Starts at the middle of the room, three rows higher, and grows toward its top left corner. A
    // room at x 4, y 2 with 10 by 12 cells starts at 9, 5.
    if (!Tut_RingSearch(r.x_cell + r.dx_cells / 2, r.y_cell + r.dy_cells / 2 - 3, r.x_cell, r.y_cell, &x, &y)) return;
    Tut_Show(9, TUT_BOX_SMALL, TUT_BOX_SMALL, Cell_CentreBoardX(x), Cell_CentreBoardY(y), 1, 0, 1);
    // Closes once Hammer_Points is 0. Tut_WaitsForHammer returns 2 for this closing type.
    After(2, TUT_CLOSE_HAMMER);
}

void HammerStep(int step)
{
    int x = 0, y = 0;
    HammerPoint(&x, &y);
    Tut_Show(step, TUT_BOX_LARGE, TUT_BOX_LARGE, x, y, 1, 0, 0);
    After(1, TUT_CLOSE_OWN);
}

void Step12()
{
    if (Tut_Guard() && Idle() && Hammer_Points >= 35) HammerStep(12);
}

void Step19()
{
    // Covers the range above 17.5 and below 120, and step 20 needs more than 120, so exactly 120
    // opens neither.
    if (Tut_Guard() && HAMMER_STATE < 2 && Hammer_Points > 17.5 && Hammer_Points < 120) HammerStep(19);
}

void Step20()
{
    if (Tut_Guard() && Idle() && Hammer_Points > 120) HammerStep(20);
}

void Step62()
{
    GUIBtn* shop = Igi_Buttons[IGI_BTN_SHOP];
    if (!Tut_Guard() || !Idle() || Match_money < 100 || !shop) return;
    shop->states2 |= 2;
    if (!Shop_ItemOwned(TUT_SHOP_FOLDER, TUT_SHOP_HAMMER_REFILL))
        init_inventory_object(TUT_SHOP_FOLDER, 0, 0, -2, TUT_SHOP_HAMMER2, 0, 1);
    Tut_Show(62, TUT_BOX_SMALL, TUT_BOX_LARGE, (int)shop->x, (int)shop->y + 16, 1, 0, 0);
    After(2, TUT_CLOSE_OWN);
}

void Step31()
{
    // Tut_Guard cannot be used here, as it demands the in-game mode.
    if (Game_Mode != GAME_MODE_CASTLE || !Known(31)) return;
    Tut_Show(31, TUT_BOX_SMALL, TUT_BOX_LARGE, Tut_Steps[31].x, Tut_Steps[31].y, 1, 1, 0);
    After(PAUSE_NONE, TUT_CLOSE_NEAR);
}

// A piece found on the board: its centre, a board point.
void PieceStep(int step, int x, int y, int pause)
{
    Tut_Show(step, TUT_BOX_LARGE, TUT_BOX_LARGE, Cell_CentreBoardX(x), Cell_CentreBoardY(y), 1, 0, 1);
    After(pause, TUT_CLOSE_OWN);
}

void Step21()
{
    static const int kinds[] = {PIECE_TIMED_MANA};
    int x = 0, y = 0;
    if (!Tut_Guard() || !FindVisiblePiece(kinds, -1, &x, &y)) return;
    PieceStep(21, x, y, 1);
    // Step 23 also tests that step 21 is finished, so the delay alone does not open it while this
    // box is up.
    Tut_Arm(23, 1500);
}

void Step23()
{
    // The recorded point must lie at y 100 or lower on the screen; until then the step keeps
    // waiting.
    if (!Tut_Guard() || !Finished(21) || !Known(23) || Tut_Steps[23].y <= 99) return;
    Tut_Show(23, TUT_BOX_LARGE, TUT_BOX_LARGE, Tut_Steps[23].x, Tut_Steps[23].y, 1, 1, 0);
    After(1, TUT_CLOSE_OWN);
    Tut_ArmKeep(22);
}

void Step22()
{
    GUIBtn* b = BombButton();
    if (!Tut_Guard() || !b || (b->states & (BTN_ST_HIDDEN | BTN_ST_DISABLED)) != 0) return;
    const int cost = BombCost();
    // Mana must exceed the cost: for a cost of 50 it opens at 51. Step 27 handles mana below the
    // cost, and at exactly 50 neither opens.
    if (cost < 0 || cost >= Match_Mana) return;
    Tut_Show(22, TUT_BOX_LARGE, TUT_BOX_LARGE, (int)b->x, (int)(b->y + PlatDraw_ImageHeight(b->img_default) / 2),
             1, 0, 0);
    After(1, TUT_CLOSE_OWN);
}

void Step41()
{
    static const int kinds[] = {PIECE_BDP};
    int x = 0, y = 0;
    if (!Tut_Guard() || !FindVisiblePiece(kinds, 5, &x, &y)) return;
    PieceStep(41, x, y, PAUSE_NONE);
    Tut_Arm(42, 500);
}

void Step29()
{
    // The clamp keeps the chest size a valid index into GemPurse_Capacity.
    const int size = std::clamp(Treasure_Chest_Size, 0, PURSE_TIERS - 1);
    if (!Tut_Guard() || Match_ColorResSum < GemPurse_Capacity[size] || Auto_Hide != 0) return;
    // the chest's point is a screen point: the arrow stays on the chest whatever the scroll
    Tut_Show(29, TUT_BOX_LARGE, TUT_BOX_LARGE, Tut_Steps[48].x - 280, Tut_Steps[48].y - 90, 1, 0, 0);
    // Pauses but leaves the closing type alone; Tut_Close has put it back to TUT_CLOSE_OWN after
    // the last closed step.
    After(1, -1);
}

void Step27()
{
    GUIBtn* b = BombButton();
    const int cost = BombCost();
    if (!Tut_Guard() || !b || cost < 0 || Match_Mana >= cost) return;
    Tut_Show(27, TUT_BOX_LARGE, TUT_BOX_LARGE, (int)b->x - 10, (int)b->y + PlatDraw_ImageHeight(b->img_default), 1,
             0, 0);
    After(1, -1);
}

void Step18()
{
    static const int kinds[] = {PIECE_COIN1, PIECE_COIN2, PIECE_TIMED_COIN1, PIECE_TIMED_COIN2};
    int x = 0, y = 0;
    if (Tut_Guard() && FindVisiblePiece(kinds, -1, &x, &y)) PieceStep(18, x, y, 1);
}

void Step24()
{
    int x = 0, y = 0;
    if (!Tut_Guard()) return;
    // Searches row by row, so the topmost matching cell wins and, within its row, the leftmost.
    // The arrow then points at that cell's left edge.
    if (!RoomSearch(true, [](int, int, const Table_cell& c) { return c.void_ == 0 && c.proxy != 0; }, &x, &y)) return;
    Tut_Show(24, TUT_BOX_LARGE, TUT_BOX_LARGE, CellLeft(x), Cell_CentreBoardY(y), 1, 0, 1);
    After(1, TUT_CLOSE_OWN);
}

// A safe or an atom recorded by the board's drawing, shown only well away from the zone's edges.
void EdgeStep(int step)
{
    const int x = Tut_Steps[step].x, y = Tut_Steps[step].y;
    if (!Tut_Guard() || !Known(step)) return;
    // The margins are uneven: with a zone from x 100 and 800 wide, x must be from 300 to 800. The
    // recorded point is used as a screen point, hence no scroll offset here and onBoard 0 below.
    if (x < GameZone_X + TUT_SAFE_NEAR || y < GameZone_Y + TUT_SAFE_NEAR || x > GameZone_X + gamezone_dx - TUT_SAFE_FAR ||
        y > GameZone_Y + gamezone_dy - TUT_SAFE_FAR)
        return;
    Tut_Show(step, TUT_BOX_LARGE, TUT_BOX_LARGE, x, y, 1, 1, 0);
    After(1, TUT_CLOSE_OWN);
}
void Step28() { EdgeStep(28); }
void Step35() { EdgeStep(35); }

void Step36()
{
    int x = 0, y = 0;
    if (!Tut_Guard()) return;
    const bool found = RoomSearch(true, [](int cx, int cy, const Table_cell& c) {
        const Piece* p = PieceAt(cx, cy);
        // Asks for the piece's centre well inside the zone, so frozen pieces near the left or top
        // edge are passed over and the search goes on.
        return c.void_ == 0 && p && p->frozen != 0 && InZone(p->x + Cell_HalfDX, p->y + Cell_HalfDY, true);
    }, &x, &y);
    if (!found) return;
    const Piece* p = PieceAt(x, y);
    Tut_Show(36, TUT_BOX_LARGE, TUT_BOX_SMALL, p->x, p->y + Cell_HalfDY, 1, 0, 1);
    After(1, TUT_CLOSE_OWN);
}

void Step37()
{
    static const int kinds[] = {PIECE_STOMPER};
    int x = 0, y = 0;
    if (Tut_Guard() && FindVisiblePiece(kinds, -1, &x, &y)) PieceStep(37, x, y, PAUSE_NONE);
}

void Step43()
{
    // The button belongs to the castle and between modes, so Tut_Guard, which accepts only the
    // in-game mode, is not asked.
    if (Game_Mode != GAME_MODE_CASTLE && Game_Mode != GAME_MODE_BETWEEN) return;
    GUIBtn* b = hog_btns[TUT_SCENE_BTN_MINIGAME];
    if (!b) return;
    Tut_Show(43, TUT_BOX_LARGE, TUT_BOX_LARGE, (int)(b->x + PlatDraw_ImageWidth(b->img_default) / 2),
             (int)(b->y + PlatDraw_ImageHeight(b->img_default) / 2), 1, 0, 0);
    After(PAUSE_NONE, TUT_CLOSE_OWN);
}

void Step25()
{
    int x = 0, y = 0;
    if (!Tut_Guard()) return;
    // A weight of exactly 8 does not qualify. Columns are searched first, so the leftmost matching
    // cell wins.
    if (!RoomSearch(false, [](int, int, const Table_cell& c) { return c.void_ == 0 && c.Fow_weight > 8.0f; }, &x, &y))
        return;
    Tut_Show(25, TUT_BOX_LARGE, TUT_BOX_LARGE, CellLeft(x), Cell_CentreBoardY(y), 1, 0, 1);
    After(1, TUT_CLOSE_OWN);
}

void Step26()
{
    int x = 0, y = 0;
    if (!Tut_Guard() || !Idle()) return;
    const bool found = RoomSearch(false, [](int cx, int cy, const Table_cell& c) {
        if ((c.portal_data & 0xFF) == 0) return false;
        const int sx = Cell_CentreBoardX(cx) - Screen_X, sy = Cell_CentreBoardY(cy) - Screen_Y;
        return sx > GameZone_X && sx < GameZone_X + gamezone_dx && sy > GameZone_Y && sy < GameZone_Y + gamezone_dy;
    }, &x, &y);
    if (!found) return;
    Board_ScrollTo(x, y);
    // The scroll offset is taken off at this moment and the arrow given as a screen point. Pause
    // and closing type stay as they were, since After is not called.
    Tut_Show(26, TUT_BOX_LARGE, TUT_BOX_LARGE, Cell_CentreBoardX(x) - Screen_X, Cell_CentreBoardY(y) - Screen_Y, 1, 1, 0);
}

void Step17()
{
    // Needs a player match of five or more; step 16 is content with four but also wants a rainbow
    // piece among the matched cells.
    if (Game_paused != 0 || Game_Mode != GAME_MODE_INGAME || Match_LastPlayerSize <= 4) return;
    Tut_Show(17, TUT_BOX_LARGE, TUT_BOX_LARGE, Tut_Steps[17].x - Cell_DX, Tut_Steps[17].y + Cell_HalfDY, 1, 0, 1);
    After(1, -1);
}

} // namespace

int Tut_Guard() { return !IngameIntro_On && Game_paused == 0 && Game_Mode == GAME_MODE_INGAME; }

void TutStep_53()
{
    // Without the second test the box of step 53 would be closed and opened again on a long drag.
    if (mouse_dragging <= 19 || Tutorial_crt == 53) return;
    Tut_Close(1, 1);                        // step 3's box
    Tut_ShowCentred(53, TUT_BOX_LARGE);
    After(1, TUT_CLOSE_OWN);
    // Continues the scrolling chain: step 3, then 53, then 61, which arms 60 on a touch screen.
    Tut_Arm(61, 2000);
}

// A match of four that left a rainbow ornament.
void TutStep_16()
{
    if (Game_paused != 0 || Game_Mode != GAME_MODE_INGAME || Match_LastPlayerSize <= 3) return;
    // Bounded by both the match count and the list's capacity. A matched cell may be empty by now,
    // so a null piece is skipped.
    for (int i = 0; i < Match_Count && i < MATCH_CELLS; ++i) {
        const Piece* p = PieceAt(Match_List[i].x, Match_List[i].y);
        if (!p || p->color != PIECE_RAINBOW) continue;
        Tut_Show(16, TUT_BOX_LARGE, TUT_BOX_LARGE, p->x + Cell_HalfDX, p->y + Cell_HalfDY, 1, 0, 1);
        After(1, -1);
        return;
    }
}

// The hint that the board goes on out of view: drag it (63) or swipe it (64).
void TutStep_63()
{
    if (!Tut_Guard() || Room_crt < 0 || Room_crt >= ROOMS_MAX || Rooms_Completed[Room_crt] > 0) return;
    const bool tiles_hidden = Room_TilesLeft > 0 && GoldTile_VisibleCrtRoom < 1;
    // Stricter than HiddenTargetHint: items count only once no tiles are left. With three tiles
    // left, one of them in view, and the items hidden, the engine arms the step but this handler
    // declines.
    const bool items_hidden = BDPstillinRoom > 0 && BDP_Visible < 1 && Room_TilesLeft == 0;
    if (!tiles_hidden && !items_hidden) return;
    const int step = Touch_screen_ready ? 64 : 63;
    // Lets Tut_Update run TutStep_EndOfScrollHint for this showing; a finished step 65 would keep
    // a drag from closing the box.
    Tut_Done[65] &= ~TUT_FINISHED;
    Tut_Show(step, TUT_BOX_SMALL, TUT_BOX_SMALL, Screen_Center_X + Screen_X, screen_dy - TUT_BOTTOM_HINT + Screen_Y, 1,
             0, 1);
    // Both steps get the same bit, because HiddenTargetHint returns early if either is shown.
    // Level 1 clears it, which leaves room for the hint to return there.
    for (int s : {63, 64}) {
        if (Match_displayedlevel == 1) Tut_Done[s] &= ~TUT_SHOWN;
        else Tut_Done[s] |= TUT_SHOWN;
    }
    After(2, TUT_CLOSE_OWN);
}

// A new step needs a case here and a Try in Tut_Update; with only one of the two it does not open.
// Steps 16 and 53 are absent because the dispatcher calls them directly.
TutHandler Tut_HandlerOf(int step)
{
    switch (step) {
    case 0: return Step0;
    case 1: return Step1;
    case 2: return Step2;
    case 3: return Step3;
    case 4: return Step4;
    case 8: return Step8;
    case 9: return Step9;
    case 10: return Step10;
    case 12: return Step12;
    case 13: return Step13;
    case 15: return Step15;
    case 17: return Step17;
    case 18: return Step18;
    case 19: return Step19;
    case 20: return Step20;
    case 21: return Step21;
    case 22: return Step22;
    case 23: return Step23;
    case 24: return Step24;
    case 25: return Step25;
    case 26: return Step26;
    case 27: return Step27;
    case 28: return Step28;
    case 29: return Step29;
    case 31: return Step31;
    case 35: return Step35;
    case 36: return Step36;
    case 37: return Step37;
    case 41: return Step41;
    case 43: return Step43;
    case 49: return Step49;
    case 52: return Step52;
    case 54: return Step54;
    case 55: return Step55;
    case 56: return Step56;
    case 57: return Step57;
    case 58: return Step58;
    case 60: return Step60;
    case 61: return Step61;
    case 62: return Step62;
    // Also stands for step 64: the handler itself picks 63 or 64 by Touch_screen_ready.
    case 63: return TutStep_63;
    default: return nullptr;
    }
}

// ---- the ring search ----------------------------------------------------------------------------
int Tut_RingSearch(int cx, int cy, int min_x, int min_y, int* x, int* y)
{
    // From 5, 5 with minimum 3, 2 the corners are 5, 5, then 4, 4, then 3, 3, with s at 1, 3 and
    // 5; the next corner has x 2 and ends the search.
    for (int s = 1; cx >= min_x && cy >= min_y; s += 2, --cx, --cy) {
        for (int i = 0; i < s; ++i) {
            // Top, bottom, left and right side at offset i. Cells past the table's edge need no
            // test here, since PieceAt returns null for them.
            const Point cells[4] = {{cx + i, cy}, {cx + i, cy + s}, {cx, cy + i}, {cx + s, cy + i}};
            for (const Point& c : cells)
                if (PieceAt(c.x, c.y)) {
                    *x = c.x;
                    *y = c.y;
                    return 1;
                }
        }
    }
    return 0;
}

int Tut_FindPieceNearCentre(int* x, int* y)
{
    return Tut_RingSearch(Table_DX / 2, Table_DY / 2, 0, 0, x, y);
}

// ---- handlers nothing dispatches ----------------------------------------------------------------
void TutStep_6()
{
    if (Tut_Guard() && Known(6)) {
        Tut_Show(6, TUT_BOX_LARGE, TUT_BOX_LARGE, Tut_Steps[6].x, Tut_Steps[6].y, 1, 1, 0);
        After(1, -1);
    }
}

void TutStep_11()
{
    // Reads the point recorded for step 6, not one of its own.
    if (Tut_Guard() && Known(6)) {
        Tut_Show(11, TUT_BOX_LARGE, TUT_BOX_LARGE, Tut_Steps[6].x, Tut_Steps[6].y, 1, 1, 0);
        After(1, -1);
    }
}

void TutStep_51()
{
    if (Game_Mode != GAME_MODE_CASTLE || !Known(51)) return;
    Tut_Show(51, TUT_BOX_SMALL, TUT_BOX_LARGE, Tut_Steps[51].x, Tut_Steps[51].y, 1, 1, 0);
    After(PAUSE_NONE, TUT_CLOSE_NEAR);
}

void TutStep_42()
{
    // The tests look at step 23's point, while the arrow uses step 42's own.
    if (!Tut_Guard() || !Finished(21) || !Known(23) || Tut_Steps[23].y <= 99) return;
    Tut_Show(42, TUT_BOX_LARGE, TUT_BOX_LARGE, Tut_Steps[42].x, Tut_Steps[42].y, 1, 1, 0);
    After(1, -1);
}

void TutStep_48()
{
    const int size = std::clamp(Treasure_Chest_Size, 0, PURSE_TIERS - 1);
    if (Match_ColorResSum < GemPurse_Capacity[size]) return;
    Tut_Show(48, TUT_BOX_LARGE, TUT_BOX_LARGE, Tut_Steps[48].x - 100, Tut_Steps[48].y, 1, 0, 0);
}

void TutStep_13Layers()
{
    int x = 0, y = 0;
    if (!Idle()) return;
    const bool found = RoomSearch(false, [](int cx, int cy, const Table_cell&) {
        const Piece* p = PieceAt(cx, cy);
        return p && p->shields_count > 1;
    }, &x, &y);
    if (!found) return;
    const Piece* p = PieceAt(x, y);
    // Shown under number 13, so closing it finishes the ordinary step 13 as well.
    Tut_Show(13, TUT_BOX_LARGE, TUT_BOX_LARGE, p->x, p->y + Cell_HalfDY, 1, 0, 1);
    After(1, -1);
}

void TutStep_14()
{
    if (!Idle()) return;
    // Walks the whole table instead of the current room, column by column, and stops at the first
    // cell that fits.
    for (int x = 0; x < Table_DX; ++x)
        for (int y = 0; y < Table_DY; ++y) {
            const Table_cell* c = Table[x][y];
            if (!c || c->void_ != 0 || c->proxy != 0 || c->background <= 1) continue;
            const Piece* p = c->piece_id.get();
            // An empty cell passes; only a shielded or frozen piece rules it out.
            if (p && (p->shields_count != 0 || p->frozen != 0)) continue;
            Tut_Show(14, TUT_BOX_LARGE, TUT_BOX_LARGE, CellLeft(x), Cell_CentreBoardY(y), 0, 0, 1);
            After(1, -1);
            return;
        }
}

void TutStep_Numbered(int step, int arg)
{
    // The number has to fit the step: 18 and 19 take 1, and 20 takes 2. Step 18 also waits until
    // step 10 is finished.
    const bool ok = (step == 18 && Idle() && !IngameIntro_On && Finished(10) && arg == 1) ||
                    (step == 19 && Idle() && !IngameIntro_On && arg == 1) || (step == 20 && Idle() && arg == 2);
    if (!ok) return;
    Tut_ShowCentred(step, TUT_BOX_LARGE);
    After(1, -1);
}

void TutStep_30()
{
    const int size = std::clamp(Treasure_Chest_Size, 0, TREASURE_SIZES - 1);
    const Treasure* t = Treasure_Chests[size];
    if (!t) return;
    // The chest's drawing position is a screen point, so the scroll is added to hand over a board
    // point.
    Tut_Show(30, TUT_BOX_LARGE, TUT_BOX_LARGE, t->draw_x + Screen_X, t->draw_y + 30 + Screen_Y, 1, 0, 1);
}
