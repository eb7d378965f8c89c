// board/autoplayer.cpp — the auto-player: plays a level to its end through the board's own input,
// for the tests and GLINTROW_AUTOPLAY runs. Not the developer key's automatic matching, which lives
// with the mode's keys.
#include "board/board_ingame.h"
#include "board/board_specials.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "flow/trade.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"
#include "scenes/scenes.h"
#include "spells/spells.h"
#include "board/board_local.h"

// ---- the auto-player of tests ------------------------------------------------------------------

int AutoPlay_On = 0;
int AutoPlay_Moves = 0;
int AutoPlay_Doors = 0;

namespace {

enum AutoStep {
    AUTO_LOOK, AUTO_SELECT_UP, AUTO_TARGET_DOWN, AUTO_TARGET_UP, AUTO_DOOR_UP, AUTO_RESULT_UP,
    AUTO_HAMMER_UP, AUTO_HAMMER_TAKEN, AUTO_STRIKE_DOWN, AUTO_RISK_UP,
};

constexpr int AUTO_SETTLE_FRAMES  = 12;     // frames after a move before the next look
constexpr int AUTO_RESULT_FRAMES  = 120;    // the result screen shows this long before the click
constexpr int AUTO_TRADE_FRAMES   = 60;     // a trade offer or a notice is read this long before its answer
constexpr int AUTO_VIEW_MARGIN    = 96;     // a target this close to the zone's edge is brought in

constexpr int AUTO_NO_PROGRESS    = 15;     // moves without a tile broken before a hammer helps
constexpr int AUTO_FROST_WORTH    = 3;      // a frozen piece thawed, against a tile broken
constexpr int AUTO_TILE_WORTH     = 1000;   // a tile broken, against a piece renewed beside one
constexpr int AUTO_ITEM_DROP_WORTH = 2;     // an item brought a cell lower, against a tile broken
constexpr int AUTO_LEAVE_ROOM     = 30;     // moves without a tile broken before another room is tried
constexpr int AUTO_THIRD_HAMMER_WORTH = 4;  // tiles the third hammer must break to be struck at once

AutoStep Auto_Step = AUTO_LOOK;
int      Auto_Wait = 0;
Point    Auto_Target;
int      Auto_Stalls = 0;
int      Auto_TutWait = 0;                  // frames a hammer hint of the tutorial was read
int      Auto_TilesSeen = 0;                // tiles left when a move last broke one
int      Auto_MovesSinceTile = 0;


bool InZone(int sx, int sy)
{
    return sx > GameZone_X + AUTO_VIEW_MARGIN && sx < GameZone_X + gamezone_dx - AUTO_VIEW_MARGIN
           && sy > GameZone_Y + AUTO_VIEW_MARGIN && sy < GameZone_Y + gamezone_dy - AUTO_VIEW_MARGIN;
}

// Brings cell (x, y) to the middle of the game zone, where a player would drag it.
void CentreViewOn(int x, int y)
{
    Screen_X = Table_X0 + x * Cell_DX + Cell_HalfDX - (GameZone_X + gamezone_dx / 2);
    Screen_Y = Table_Y0 + y * Cell_DY + Cell_HalfDY - (GameZone_Y + gamezone_dy / 2);
    Scroll_PosXf = (float)Screen_X;
    Scroll_PosYf = (float)Screen_Y;
    Autoscroll_X = Autoscroll_Y = Autoscroll_VX = Autoscroll_VY = 0;
}

// Nothing moves in the current room and nothing holds the board.
bool BoardQuiet()
{
    if (Room_Scrolling || Door_clicked || Game_paused != 0 || Hammer3_QueueCount > 0) return false;
    for (const PieceRef& p : Pieces_List) {
        if (!p->falling && !p->swap_state) continue;
        const int cx = (p->x - Table_X0 + Cell_HalfDX) / std::max(Cell_DX, 1);
        const int cy = (p->y - Table_Y0 + Cell_HalfDY) / std::max(Cell_DY, 1);
        if (Room::IsInsideCrt(cx, cy)) return false;
    }
    return true;
}

void PointAt(int sx, int sy) { PlatInput_OnMouseMove(sx, sy); }

// The room the door at (x, y) leads to; -1 when the cell is no door or a locked portal.
int DoorLeadsTo(int x, int y)
{
    const Table_cell* c = Table[x][y];
    if ((c->door_data & 0xFF) == 0 || (c->portal_data & 0xFF) == 1) return -1;
    const int t = Door_TargetRoom(c->door_data);
    return t >= 0 && t < Rooms_Count && t < ROOMS_MAX && Rooms_Table[t] ? t : -1;
}

// An item still to bring down: one the win waits for, or a key its portals wait for.
bool ItemToBringDown(const Piece* p)
{
    return p && p->color == PIECE_BDP && p->state2 == ITEM_ON_BOARD
           && (Item_BlocksWin(p->bdp_type) || p->bdp_type == ITEM_KIND_KEY);
}

// Which rooms still hold a tile or an item to bring down.
void RoomsWithWork(bool has[ROOMS_MAX])
{
    Rooms_WithTiles(has);
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            const Table_cell* c = Table[x][y];
            if (ItemToBringDown(c->piece_id.get()) && c->room_id >= 0 && c->room_id < ROOMS_MAX) has[c->room_id] = true;
        }
}

// The door of the current room on the shortest way through the doors to another room with work
// left; false when no such room can be reached.
bool DoorToWork(Point* door)
{
    if (!Room_crt_obj || Room_crt < 0 || Room_crt >= ROOMS_MAX) return false;
    bool has_work[ROOMS_MAX];
    RoomsWithWork(has_work);
    // the first door taken from the current room to reach each room, breadth first
    Point first[ROOMS_MAX];
    bool seen[ROOMS_MAX] = {};
    int queue[ROOMS_MAX], head = 0, tail = 0;
    seen[Room_crt] = true;
    queue[tail++] = Room_crt;
    while (head < tail) {
        const int from = queue[head++];
        const Room& r = *Rooms_Table[from];
        for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
            for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
                const int t = DoorLeadsTo(x, y);
                if (t < 0 || seen[t]) continue;
                seen[t] = true;
                first[t] = from == Room_crt ? Point{x, y} : first[from];
                if (has_work[t]) {
                    *door = first[t];
                    return true;
                }
                queue[tail++] = t;
            }
    }
    return false;
}

// The tile cell of the current room nearest the middle of the zone, or the cell below an item
// still to bring down; false when neither is left.
bool NearestTile(Point* tile)
{
    if (!Room_crt_obj || Room_crt < 0) return false;
    const Room& r = *Room_crt_obj;
    const int mx = GameZone_X + gamezone_dx / 2, my = GameZone_Y + gamezone_dy / 2;
    int best = -1;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            const Table_cell* c = Table[x][y];
            const bool below_item = y > 0 && ItemToBringDown(Table[x][y - 1]->piece_id.get());
            if (c->void_ || (c->background <= 0 && !below_item) || (c->door_data & 0xFF) != 0) continue;
            const int d = std::abs(Cell_CentreScreenX(x) - mx) + std::abs(Cell_CentreScreenY(y) - my);
            if (best < 0 || d < best) {
                best = d;
                *tile = Point{x, y};
            }
        }
    return best >= 0;
}

// A snowball of the current room in view: a player launches it with a click.
bool SnowballInView(Point* cell)
{
    if (!Room_crt_obj || Room_crt < 0) return false;
    const Room& r = *Room_crt_obj;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            const Table_cell* c = Table[x][y];
            const Piece* p = c->piece_id.get();
            if (!p || p->color != PIECE_SNOWBALL || p->frozen > 0 || c->proxy > 0 || p->falling || p->swap_state) continue;
            if (!InZone(Cell_CentreScreenX(x), Cell_CentreScreenY(y))) continue;
            *cell = Point{x, y};
            return true;
        }
    return false;
}

// A rainbow swapped with a gem beside it matches as a joker in the player's own scan: the first
// such swap in view, tried with the game's match finder and put back.
bool RainbowMove(Point* from, Point* to)
{
    if (!Room_crt_obj || Room_crt < 0) return false;
    const Room& r = *Room_crt_obj;
    constexpr Point SIDES[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            Table_cell* a = Table[x][y];
            if (!a->piece_id || a->piece_id->color != PIECE_RAINBOW || !Piece_IsSwappable(a->piece_id)) continue;
            if (a->proxy > 0 || !InZone(Cell_CentreScreenX(x), Cell_CentreScreenY(y))) continue;
            for (const Point& d : SIDES) {
                const int nx = x + d.x, ny = y + d.y;
                if (!Table_InBounds(nx, ny) || !Room::IsInsideCrt(nx, ny)) continue;
                Table_cell* b = Table[nx][ny];
                if (b->void_ || b->proxy > 0 || (b->door_data & 0xFF) || !b->piece_id) continue;
                if (b->piece_id->color >= PIECE_RAINBOW || !Piece_IsSwappable(b->piece_id)) continue;
                std::swap(a->piece_id, b->piece_id);
                Match_FindFrom(nx, ny, 1, 1);
                const bool match = Match_Count >= Match_MinLength;
                std::swap(a->piece_id, b->piece_id);
                Match_Count = 0;
                if (match) {
                    *from = Point{x, y};
                    *to = Point{nx, ny};
                    return true;
                }
            }
        }
    return false;
}

// What a hammer blow on one cell is worth: frost on a tile (or on an item) counts most, matches
// never reaching it; a tile under a piece the blow smashes counts one.
int BlowWorth(int x, int y)
{
    if (!Table_InBounds(x, y) || !Room::IsInsideCrt(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    const Piece* p = c->piece_id.get();
    if (c->void_ || !p || (c->door_data & 0xFF) || (c->portal_data & 0xFF)) return 0;
    if (p->frozen > 0) return c->background > 0 || p->color == PIECE_BDP ? AUTO_FROST_WORTH : 0;
    if (p->color == PIECE_STOMPER || p->color == PIECE_SNOWBALL) return 0;
    return c->background > 0 ? 1 : 0;           // a box over a tile is opened a level by the blow
}

// Whether the hammer in hand would be refused on (x, y): the first hammer strikes only a free
// piece, none strikes a door, a portal, a stomper or a moving piece, nor an unfrozen item.
bool StrikeRefused(int x, int y)
{
    const Table_cell* c = Table[x][y];
    const Piece* p = c->piece_id.get();
    if (c->void_ || !p || p->falling || p->swap_state || c->busy_delay >= 1) return true;
    if ((c->door_data & 0xFF) || (c->portal_data & 0xFF) || p->color == PIECE_STOMPER) return true;
    if (Hammer_Selected == 0) return p->frozen > 0 || p->color == PIECE_BDP || c->proxy > 0;
    return p->color == PIECE_BDP && p->frozen <= 0;
}

// What striking (x, y) with the hammer in hand is worth, 0 where that hammer would be refused.
// The first hammer strikes one free piece; the second a plus of cells; the third that plus and
// every piece of the struck kind in the room.
int StrikeWorth(int x, int y)
{
    if (StrikeRefused(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    const Piece* p = c->piece_id.get();
    if (Hammer_Selected == 0) return BlowWorth(x, y);
    constexpr Point PLUS[5] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int worth = 0;
    for (const Point& d : PLUS) worth += BlowWorth(x + d.x, y + d.y);
    if (Hammer_Selected == 2 && c->proxy <= 0 && p->frozen <= 0 && p->color >= 1 && p->color < PIECE_RAINBOW) {
        const Room& r = *Room_crt_obj;
        for (int yy = std::max(r.y_cell, 0); yy < std::min(r.y2_cell, Table_DY); ++yy)
            for (int xx = std::max(r.x_cell, 0); xx < std::min(r.x2_cell, Table_DX); ++xx) {
                const Piece* q = Table[xx][yy]->piece_id.get();
                if (q && q->color == p->color && std::abs(xx - x) + std::abs(yy - y) > 1) worth += BlowWorth(xx, yy);
            }
    }
    return worth;
}

// The cell in view the hammer in hand would strike for most (0 when none), and whether frost is
// left; with `any_cell`, where nothing in view is worth a blow, the first cell it would not refuse
// (worth 0 then; false when there is none).
int BestStrike(Point* cell, bool* frost_left, bool* any_cell = nullptr)
{
    const Room& r = *Room_crt_obj;
    int best = 0;
    *frost_left = false;
    if (any_cell) *any_cell = false;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            if (!InZone(Cell_CentreScreenX(x), Cell_CentreScreenY(y))) continue;
            const Table_cell* c = Table[x][y];
            if (!c->void_ && c->background > 0 && c->piece_id && c->piece_id->frozen > 0) *frost_left = true;
            const int worth = StrikeWorth(x, y);
            if (worth > best || (any_cell && !*any_cell && best == 0 && !StrikeRefused(x, y))) {
                *cell = Point{x, y};
                if (any_cell) *any_cell = true;
            }
            best = std::max(best, worth);
        }
    return best;
}

// The cell the hammer in hand should strike, the one worth most. A blow that thaws frost is struck
// at once; the third hammer as soon as it breaks a handful of tiles; the others when many moves
// broke nothing. The first hammer cannot strike frost: while frost is left its meter is saved.
bool HammerTarget(Point* cell)
{
    if (Hammer_Status != 1 || !Room_crt_obj || Room_crt < 0) return false;
    bool frost_left = false;
    const int best = BestStrike(cell, &frost_left);
    if (best <= 0) return false;
    if (best >= AUTO_FROST_WORTH) return true;
    if (frost_left && Hammer_Selected == 0) return false;
    if (Hammer_Selected == 2 && best >= AUTO_THIRD_HAMMER_WORTH) return true;
    return Auto_MovesSinceTile >= AUTO_NO_PROGRESS;
}

// An item to bring down stands above (x, y) in its column, nothing but pieces between: a match
// at (x, y) brings it a cell lower.
bool ItemAbove(int x, int y)
{
    for (int yy = y - 1; yy >= 0; --yy) {
        const Table_cell* c = Table[x][yy];
        if (c->void_ || c->proxy > 0 || (c->door_data & 0xFF) || (c->portal_data & 0xFF)) return false;
        const Piece* p = c->piece_id.get();
        if (!p) return false;
        if (ItemToBringDown(p)) return true;
        if (p->color == PIECE_BDP || p->color == PIECE_STOMPER) return false;
    }
    return false;
}

// Does a match whose lowest cell in column x is at row `low` renew the piece at (x, y)? The
// pieces above a matched cell fall, down to the first void cell or box.
bool Renews(int x, int y, int low)
{
    if (low < y) return false;
    for (int yy = y + 1; yy <= low; ++yy) {
        const Table_cell* c = Table[x][yy];
        if (c->void_ || c->proxy > 0) return false;
    }
    return true;
}

// What a swap is worth to the tiles no swap reaches when its match renews the columns as `low`
// says (lowest matched row of each column, -1 none) and it leaves other pieces at cells a and b: a
// tile is broken by a line through it, so every renewed piece on the tile or two cells from it
// along a row or a column is a new chance.
int ShakeWorth(const int* low, Point a, Point b, const std::vector<Point>& tiles)
{
    constexpr Point NEAR[9] = {{0, 0}, {-1, 0}, {1, 0}, {-2, 0}, {2, 0}, {0, -1}, {0, 1}, {0, -2}, {0, 2}};
    int worth = 0;
    for (const Point& t : tiles)
        for (const Point& d : NEAR) {
            const int x = t.x + d.x, y = t.y + d.y;
            if (!Table_InBounds(x, y) || !Room::IsInsideCrt(x, y)) continue;
            if ((x == a.x && y == a.y) || (x == b.x && y == b.y) || (low[x] >= 0 && Renews(x, y, low[x]))) ++worth;
        }
    return worth;
}

// The swap whose match breaks the most tiles, found with the game's own match finder (the pieces
// are swapped, the player's scan run, and put back); nearest the middle among equals. When no
// swap in view breaks a tile, the one that renews most pieces around the tiles left. False when
// no swap does either.
bool TileMove(Point* from, Point* to)
{
    if (!Room_crt_obj || Room_crt < 0) return false;
    const Room& r = *Room_crt_obj;
    constexpr Point SIDES[2] = {{1, 0}, {0, 1}};
    const int mx = GameZone_X + gamezone_dx / 2, my = GameZone_Y + gamezone_dy / 2;
    // the tiles left in the room under pieces a match can take
    std::vector<Point> tiles;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            const Table_cell* c = Table[x][y];
            if (!c->void_ && c->background > 0 && c->proxy <= 0 && c->piece_id && c->piece_id->frozen <= 0) tiles.push_back(Point{x, y});
        }
    int low[TABLE_SIZE];
    long best = 0;
    int best_d = 0;
    // a tile broken counts one, and so does a box over a tile that the match knocks beside it; a
    // bomb set off beside frozen pieces on tiles counts more, its blast being what thaws them
    auto tiles_of_group = [&low] {
        if (Match_Count < Match_MinLength) return 0;
        int n = 0;
        for (int i = 0; i < Match_Count; ++i) {
            const int gx = Match_List[i].x, gy = Match_List[i].y;
            low[gx] = std::max(low[gx], gy);
            n += Table[gx][gy]->background > 0;
            constexpr Point SIDES4[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const Point& d : SIDES4) {
                const int bx = gx + d.x, by = gy + d.y;
                if (Table_InBounds(bx, by) && Table[bx][by]->proxy > 0 && Table[bx][by]->background > 0) ++n;
            }
            if (ItemAbove(gx, gy)) n += AUTO_ITEM_DROP_WORTH;
            const Piece* p = Table[gx][gy]->piece_id.get();
            if (!p || !p->bomb) continue;
            for (int by = gy - 1; by <= gy + 1; ++by)
                for (int bx = gx - 1; bx <= gx + 1; ++bx) {
                    if (!Table_InBounds(bx, by) || (bx == gx && by == gy)) continue;
                    const Table_cell* c = Table[bx][by];
                    const Piece* q = c->piece_id.get();
                    if (!c->void_ && q && q->frozen > 0 && (c->background > 0 || q->color == PIECE_BDP)) n += 3;
                }
        }
        return n;
    };
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            Table_cell* a = Table[x][y];
            if (a->void_ || a->proxy > 0 || (a->door_data & 0xFF) || !a->piece_id || !Piece_IsSwappable(a->piece_id)) continue;
            if (!InZone(Cell_CentreScreenX(x), Cell_CentreScreenY(y))) continue;
            for (const Point& d : SIDES) {
                const int nx = x + d.x, ny = y + d.y;
                if (!Table_InBounds(nx, ny) || !Room::IsInsideCrt(nx, ny) || !InZone(Cell_CentreScreenX(nx), Cell_CentreScreenY(ny))) continue;
                Table_cell* b = Table[nx][ny];
                if (b->void_ || b->proxy > 0 || (b->door_data & 0xFF) || !b->piece_id || !Piece_IsSwappable(b->piece_id)) continue;
                std::fill(low, low + TABLE_SIZE, -1);
                std::swap(a->piece_id, b->piece_id);
                Match_FindFrom(x, y, 1, 1);
                const int matched = Match_Count;
                int tiles_broken = tiles_of_group();
                Match_FindFrom(nx, ny, 1, 1);
                const bool any = matched >= Match_MinLength || Match_Count >= Match_MinLength;
                tiles_broken += tiles_of_group();
                std::swap(a->piece_id, b->piece_id);
                Match_Count = 0;
                if (!any) continue;
                const long worth = (long)tiles_broken * AUTO_TILE_WORTH + ShakeWorth(low, Point{x, y}, Point{nx, ny}, tiles);
                const int dist = std::abs(Cell_CentreScreenX(x) - mx) + std::abs(Cell_CentreScreenY(y) - my);
                if (worth > best || (worth == best && worth > 0 && dist < best_d)) {
                    best = worth;
                    best_d = dist;
                    *from = Point{x, y};
                    *to = Point{nx, ny};
                }
            }
        }
    return best > 0;
}

void Look()
{
    if (!BoardQuiet()) return;
    // a player has no move to make once the moves style has none left
    if (Style_Moves() && Match_MovesLeft <= 0) return;
    if (Auto_Wait > 0) {
        --Auto_Wait;
        return;
    }
    if (Tiles_left < Auto_TilesSeen) Auto_MovesSinceTile = 0;
    Auto_TilesSeen = Tiles_left;
    Point strike;
    if (HammerTarget(&strike)) {
        // the hammer is taken with the hammer button, which lies on the first hammer's centre
        Auto_Target = strike;
        PointAt(Hammers[0] ? Hammers[0]->x : Igi_Hammer_X, Hammers[0] ? Hammers[0]->y : Igi_Hammer_Y);
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_HAMMER_UP;
        return;
    }
    // a room is left when it is completed, or when many moves broke nothing there (what is left
    // may wait behind a portal whose key lies in another room)
    const bool room_done = (Room_crt >= 0 && Room_crt < ROOMS_MAX && Rooms_Completed[Room_crt])
                           || Auto_MovesSinceTile >= AUTO_LEAVE_ROOM;
    Point door;
    if (room_done && DoorToWork(&door)) {
        if (!InZone(Cell_CentreScreenX(door.x), Cell_CentreScreenY(door.y))) {
            CentreViewOn(door.x, door.y);
            return;
        }
        Auto_MovesSinceTile = 0;
        PointAt(Cell_CentreScreenX(door.x), Cell_CentreScreenY(door.y));
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_DOOR_UP;
        return;
    }
    Point tile;
    int ref_x = GameZone_X + gamezone_dx / 2, ref_y = GameZone_Y + gamezone_dy / 2;
    if (NearestTile(&tile)) {
        if (!InZone(Cell_CentreScreenX(tile.x), Cell_CentreScreenY(tile.y))) {
            CentreViewOn(tile.x, tile.y);
            return;
        }
        ref_x = Cell_CentreScreenX(tile.x);
        ref_y = Cell_CentreScreenY(tile.y);
    }
    Point snowball;
    if (SnowballInView(&snowball)) {
        PointAt(Cell_CentreScreenX(snowball.x), Cell_CentreScreenY(snowball.y));
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_TARGET_UP;
        return;
    }
    Point from, to;
    if (TileMove(&from, &to)) {
        Auto_Target = to;
        PointAt(Cell_CentreScreenX(from.x), Cell_CentreScreenY(from.y));
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_SELECT_UP;
        return;
    }
    Hint_Find(ref_x, ref_y, Match_MinLength, 1);
    if (Hint_BestScore == -1 && RainbowMove(&from, &to)) {
        Auto_Target = to;
        PointAt(Cell_CentreScreenX(from.x), Cell_CentreScreenY(from.y));
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_SELECT_UP;
        return;
    }
    if (Hint_BestScore == -1) {
        // no move in view: look around the room, the repair of a dead board does the rest
        if (++Auto_Stalls % 30 == 0 && Room_crt_obj) {
            const Room& r = *Room_crt_obj;
            CentreViewOn(r.x_cell + PlatRand_Int(0, std::max(r.dx_cells - 1, 0)),
                         r.y_cell + PlatRand_Int(0, std::max(r.dy_cells - 1, 0)));
        }
        return;
    }
    Auto_Target = Point{Hint_X2, Hint_Y2};
    PointAt(Cell_CentreScreenX(Hint_X1), Cell_CentreScreenY(Hint_Y1));
    PlatInput_OnMouseButton(1, true);
    Auto_Step = AUTO_SELECT_UP;
}

// A tutorial hint that holds the board until the hammer is taken up, or until it strikes: read a
// moment, then the hammer button and the strike worth most in view. One that waits for another
// screen (the shop) is put away with Esc, as a player who plays on.
bool TutorialHint()
{
    const bool own = Tut_WaitsForOwnAction();
    if ((Tut_WaitsForHammer() == 0 && !own) || !Room_crt_obj || Room_crt < 0) {
        Auto_TutWait = 0;
        return false;
    }
    if (++Auto_TutWait < AUTO_TRADE_FRAMES) return true;
    Auto_TutWait = 0;
    if (own) {
        PlatInput_OnKey(VK_ESCAPE, true);
        PlatInput_OnKey(VK_ESCAPE, false);
        return true;
    }
    // the hint holds the board until the hammer is taken up or strikes: where no blow in view
    // breaks anything, a blow that changes nothing is struck, as a player would to play on
    bool frost_left = false, any_cell = false;
    BestStrike(&Auto_Target, &frost_left, &any_cell);
    if (!any_cell) return true;
    if (Hammer_Status == 2) {
        Auto_Step = AUTO_STRIKE_DOWN;
    } else if (Hammer_Status == 1) {
        PointAt(Hammers[0] ? Hammers[0]->x : Igi_Hammer_X, Hammers[0] ? Hammers[0]->y : Igi_Hammer_Y);
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_HAMMER_UP;
    }
    return true;
}

} // namespace

void AutoPlay_Reset()
{
    Auto_Step = AUTO_LOOK;
    Auto_Wait = AUTO_SETTLE_FRAMES;
    Auto_Stalls = 0;
    Auto_TutWait = 0;
    Auto_TilesSeen = Tiles_left;
    Auto_MovesSinceTile = 0;
    AutoPlay_Moves = 0;
    AutoPlay_Doors = 0;
}

void AutoPlay_Step()
{
    // the level-start, lost-life and last-life boxes and the tutorial's large box: OK, with the
    // key any key of theirs is
    if (const GUIDlg* top = Dlg_Top()) {
        if (top->name == "Dlg_LevelStart" || top->name == "Dlg_LoseLife" || top->name == "Dlg_LastLifeLost" ||
            top->name == "Dlg_TutBig") {
            if (++Auto_Wait >= AUTO_SETTLE_FRAMES) {
                PlatInput_OnKey(VK_RETURN, true);
                PlatInput_OnKey(VK_RETURN, false);
                Auto_Wait = 0;
            }
            return;
        }
    }
    // A trade offer over the board: the auto-player risks it, through the box's own button; a
    // notice of the castles or a scene's bonus: its OK.
    int box_x = 0, box_y = 0;
    if (Auto_Step == AUTO_RISK_UP) {
        PlatInput_OnMouseButton(1, false);
        Auto_Step = AUTO_LOOK;
        Auto_Wait = AUTO_SETTLE_FRAMES;
        return;
    }
    // ... and a tutorial hint that waits for a click on what it points at (a door): that click
    if (Trade_RiskButtonAt(&box_x, &box_y) || SceneBoxes_OkButtonAt(&box_x, &box_y) ||
        Tut_WaitsForClickAt(&box_x, &box_y)) {
        if (Auto_Step != AUTO_LOOK) {        // a move was under way: its button goes up first
            PlatInput_OnMouseButton(1, false);
            Auto_Step = AUTO_LOOK;
            Auto_Wait = 0;
            return;
        }
        if (++Auto_Wait < AUTO_TRADE_FRAMES) return;
        PointAt(box_x, box_y);
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_RISK_UP;
        return;
    }
    // the level-won panel: Continue once its count is done
    if (Game_Mode == GAME_MODE_LEVELWON) {
        int cx = 0, cy = 0;
        if (Auto_Step == AUTO_RESULT_UP) {
            PlatInput_OnMouseButton(1, false);
            Auto_Step = AUTO_LOOK;
            Auto_Wait = 0;
        } else if (WinLevel_ContinueButtonAt(&cx, &cy) && ++Auto_Wait >= AUTO_RESULT_FRAMES) {
            PointAt(cx, cy);
            PlatInput_OnMouseButton(1, true);
            Auto_Step = AUTO_RESULT_UP;
        }
        return;
    }
    if (Game_Mode != GAME_MODE_INGAME || AutoPlay_On == AUTOPLAY_BOXES_ONLY) return;
    switch (Auto_Step) {
    case AUTO_LOOK:
        // the board takes no move while it fades in: a press would cut the fade short and skip
        // the level-start box the fade ends with
        if (!IngameIntro_On && !TutorialHint()) Look();
        break;
    case AUTO_SELECT_UP:
        PlatInput_OnMouseButton(1, false);
        Auto_Step = AUTO_TARGET_DOWN;
        break;
    case AUTO_TARGET_DOWN:
        PointAt(Cell_CentreScreenX(Auto_Target.x), Cell_CentreScreenY(Auto_Target.y));
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_TARGET_UP;
        break;
    case AUTO_TARGET_UP:
        PlatInput_OnMouseButton(1, false);
        ++AutoPlay_Moves;
        ++Auto_MovesSinceTile;
        Auto_Wait = AUTO_SETTLE_FRAMES;
        Auto_Step = AUTO_LOOK;
        break;
    case AUTO_HAMMER_UP:
        PlatInput_OnMouseButton(1, false);
        Auto_Step = AUTO_HAMMER_TAKEN;
        break;
    case AUTO_HAMMER_TAKEN:
        // a frame with the button up over the panel: the click is read there, the hammer taken
        Auto_Step = AUTO_STRIKE_DOWN;
        break;
    case AUTO_STRIKE_DOWN:
        if (Hammer_Status != 2) {
            Auto_Wait = AUTO_SETTLE_FRAMES;
            Auto_Step = AUTO_LOOK;
            break;
        }
        PointAt(Cell_CentreScreenX(Auto_Target.x), Cell_CentreScreenY(Auto_Target.y));
        PlatInput_OnMouseButton(1, true);
        Auto_MovesSinceTile = 0;
        Auto_Step = AUTO_TARGET_UP;
        break;
    case AUTO_DOOR_UP:
    case AUTO_RISK_UP:                       // handled above, before the mode's steps
    case AUTO_RESULT_UP:
        PlatInput_OnMouseButton(1, false);
        if (Auto_Step == AUTO_DOOR_UP) ++AutoPlay_Doors;
        Auto_Wait = AUTO_SETTLE_FRAMES;
        Auto_Step = AUTO_LOOK;
        break;
    }
}

