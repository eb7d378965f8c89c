// board/hint.cpp — legal moves: trying a swap without moving anything, the dead-board repair that
// replaces one gem at a time until the room has a move, and the hint that shows the move nearest the
// pointer after a quiet spell.
#include "board/board_play.h"

#include "core/gfx.h"
#include "platform/plat_random.h"
#include "fx/fx.h"
#include "board/board_local.h"

#include <algorithm>
#include <cstdint>

int Hint_Timer = 0;
int Hint_BestScore = -1;
int Hint_X1 = 0, Hint_Y1 = 0, Hint_X2 = 0, Hint_Y2 = 0;
int Hint_RefX = 0, Hint_RefY = 0;
int Move_NeededLength = 3;

namespace {

constexpr int HINT_WAIT_MS         = 8000;
constexpr int HINT_WAIT_PER_LOSS   = 1000;  // each recent loss brings the hint sooner ...
constexpr int HINT_WAIT_CUT_MAX    = 4000;  // ... by at most this much
constexpr int DEADLOCK_FRAME_BIT   = 128;   // the repair runs 128 frames, then rests 128
constexpr int DEADLOCK_ODDS        = 5;     // each candidate gem is replaced with odds 1 in 5
constexpr int TILE_MOVE_VALUE      = 20;    // value of a move per tile layer of its target cell

bool CellOffLimits(const Table_cell* c)
{
    return c->void_ || c->proxy || (c->door_data & 0xFF) || (c->portal_data & 0xFF);
}

struct RoomRect { int x0, y0, x1, y1; };

RoomRect CurrentRoom()
{
    if (!Room_crt_obj || Room_crt < 0) return {0, 0, 0, 0};
    const Room& r = *Room_crt_obj;
    return {std::max(r.x_cell, 0), std::max(r.y_cell, 0), std::min(r.x2_cell, Table_DX), std::min(r.y2_cell, Table_DY)};
}


// the four moves tried from a cell, in this order: left, right, up, down
constexpr Point MOVES[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

} // namespace

int Hint_TimerStart()
{
    return HINT_WAIT_MS - std::min(Level_WinCounter * HINT_WAIT_PER_LOSS, HINT_WAIT_CUT_MAX);
}

int Move_Evaluate(int x1, int y1, int x2, int y2)
{
    if (!Table_InBounds(x1, y1) || !Table_InBounds(x2, y2) || !Room::IsInsideCrt(x2, y2)) return 0;
    Table_cell* c1 = Table[x1][y1];
    Table_cell* c2 = Table[x2][y2];
    if (CellOffLimits(c2)) return 0;
    const Piece* p2 = c2->piece_id.get();
    if (!p2) return 0;
    if (p2->color > 14 || p2->shields_count > 0 || p2->falling || p2->swap_state || p2->frozen > 0) return 0;

    std::swap(c1->piece_id, c2->piece_id);
    Match_FindFrom(x1, y1, 0, 1);
    if (Match_Count < Move_NeededLength) Match_FindFrom(x2, y2, 0, 1);
    int value = Match_Count >= Move_NeededLength ? 1 : 0;
    std::swap(c1->piece_id, c2->piece_id);
    if (value == 1 && c2->background > 0) value = std::max(c2->background * TILE_MOVE_VALUE, 1);
    return value;
}

void Board_FixDeadlock()
{
    if (Frame_Counter & DEADLOCK_FRAME_BIT) return;
    if (IngameIntro_On) return;
    if (Match_Count >= Match_MinLength) return;
    Move_NeededLength = Match_MinLength;
    const RoomRect r = CurrentRoom();

    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const Table_cell* c = Table[x][y];
            if (CellOffLimits(c)) continue;
            const Piece* p = c->piece_id.get();
            if (!p) continue;
            if (p->falling || p->swap_state || p->entering_table) return;
            // a frozen gem cannot be swapped: a move that needs it is no move, or a board whose only
            // "move" is frozen would never be repaired
            if (p->color >= PIECE_RAINBOW || p->shields_count > 0 || p->frozen > 0) continue;
            for (const Point& m : MOVES)
                if (Move_Evaluate(x, y, x + m.x, y + m.y) > 0) return;
        }

    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            Table_cell* c = Table[x][y];
            if (CellOffLimits(c)) continue;
            const PieceRef p = c->piece_id;
            if (!p || p->color >= PIECE_RAINBOW || p->falling || p->swap_state || p->shields_count > 0) continue;
            if (PlatRand_Int(1, DEADLOCK_ODDS) != 1) continue;
            PieceRef fresh = Gem_Create(p->x, p->y, Color_PickRandom(-1));
            Piece_Destroy(p);
            c->piece_id = fresh;
            return;
        }
}

void Hint_ArrowPos(int x1, int y1, int x2, int y2, int* px, int* py, int* vertical)
{
    if (x1 == x2) {
        *px = Table_X0 + x1 * Cell_DX + Cell_HalfDX;
        *py = Table_Y0 + std::min(y1, y2) * Cell_DY + Cell_DY;
        *vertical = 1;
    } else {
        *px = Table_X0 + std::min(x1, x2) * Cell_DX + Cell_DX;
        *py = Table_Y0 + y1 * Cell_DY + Cell_HalfDY;
        *vertical = 0;
    }
}

void Hint_Show(int x1, int y1, int x2, int y2)
{
    int px = 0, py = 0, vertical = 0;
    Hint_ArrowPos(x1, y1, x2, y2, &px, &py, &vertical);
    Gfx_AvailMoveHint(px, py, vertical);
}

void Hint_Consider(int x1, int y1, int x2, int y2, int bonus)
{
    const int64_t dx = Hint_RefX - Cell_CentreScreenX(x1), dy = Hint_RefY - Cell_CentreScreenY(y1);
    const int64_t divisor = std::max(bonus, 5) / 5;
    const int64_t score = (dx * dx + dy * dy) / divisor;
    const int s = (int)std::min<int64_t>(score, INT32_MAX);
    if (Hint_BestScore == -1) Hint_BestScore = s;
    if (s <= Hint_BestScore) {               // a later move wins a tie
        Hint_BestScore = s;
        Hint_X1 = x1;
        Hint_Y1 = y1;
        Hint_X2 = x2;
        Hint_Y2 = y2;
    }
}

void Hint_Find(int ref_x, int ref_y, int needed, int force)
{
    if (Room_crt >= 0 && Room_crt < ROOMS_MAX && Rooms_Completed[Room_crt] > 0) return;
    if (Hint_Timer > 0 && !force) {
        Hint_Timer = (int)((float)Hint_Timer - Frame_ms);
        return;
    }
    Hint_Timer = Hint_TimerStart();
    Hint_RefX = ref_x;
    Hint_RefY = ref_y;
    Move_NeededLength = needed;
    Hint_BestScore = -1;

    const RoomRect r = CurrentRoom();
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const int sx = Cell_CentreScreenX(x), sy = Cell_CentreScreenY(y);
            if (sx < GameZone_X || sx > GameZone_X + gamezone_dx || sy < GameZone_Y || sy > GameZone_Y + gamezone_dy)
                continue;
            const Table_cell* c = Table[x][y];
            if (CellOffLimits(c)) continue;
            const Piece* p = c->piece_id.get();
            if (!p || p->color >= PIECE_RAINBOW || p->falling || p->swap_state || p->shields_count > 0
                || p->frozen > 0)
                continue;
            const bool hovered = Cell_Hovered.x == x && Cell_Hovered.y == y;
            const bool tile = c->background > 0;
            const int w = !tile ? (hovered ? 0 : 2) : (hovered ? 1 : 3);
            for (const Point& m : MOVES) {
                const int v = Move_Evaluate(x, y, x + m.x, y + m.y);
                if (v > 0) Hint_Consider(x, y, x + m.x, y + m.y, v * w);
            }
        }
    if (Hint_BestScore != -1 && !force) Hint_Show(Hint_X1, Hint_Y1, Hint_X2, Hint_Y2);
}
