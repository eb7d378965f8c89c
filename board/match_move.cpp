// board/match_move.cpp — moving pieces: straight falls with growing acceleration, diagonal slides into
// cells that cannot be filled from above, reservations, the landing bounce, the swap animation with
// its end test (specials by level, swap back without a match) and the cubic Bezier of flying effects.
#include "board/board_play.h"

#include "board/board_ingame.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "core/input.h"
#include "platform/plat_random.h"
#include "spells/spells.h"
#include "board/board_local.h"

#include <algorithm>

// Moves the board's pieces one frame at a time: shots and swaps first, then falls column by column
// from the bottom row up, then slides for pieces that could not fall. A starting fall or slide
// reserves its target through the cell's busy, and the table hands the piece over only on landing.
// The end of a swap writes both cells, then finds, upgrades and resolves a match from each in
// turn. Finder and resolver share Match_List and Match_Count, so one match is resolved before the
// next is looked for.
int   Swap_Matched = 0;
// Set while a fresh special sits in the swap's destination cell; tells the swap end to lift its
// triggered mark once both matches are resolved.
int   Swap_SpecialAtDest = 0;
int   Swap_SpecialAtSrc = 0;
// Counts matching sides, not swaps: a swap that matches at both ends adds 2, yet costs one move in
// Style_Moves.
int   Level_MovesMade = 0;
Point Bezier_Point0, Bezier_Work1, Bezier_Work2;
float Bezier_Step = 0.001f;

namespace {

constexpr float FALL_START_SPEED   = 3000.0f;   // px/s x frame seconds: the speed of a fall's first frame
constexpr float FALL_ACCEL_GROWTH  = 2000.0f;   // px/s² gained per second of falling
constexpr float FALL_ACCEL_MAX     = 50000.0f;
constexpr float SWAP_ACCEL         = 3000.0f;   // px/s² of a swap
constexpr int   OUTSIDE_ROOM_EVERY = 8;         // cells outside the current room move every 8th frame
constexpr int   SPECIAL_COLOUR     = 11;        // a 3-match of this gem leaves a random special

bool CellClosedForFall(const Table_cell* c)
{
    // Stricter than the match finder's test: a nonzero low byte in portal_data closes the cell to
    // falls, while only the value 1 closes it to matches.
    return c->void_ || c->proxy || (c->door_data & 0xFF) || (c->portal_data & 0xFF);
}

Point PieceCell(const Piece* p)
{
    // The division truncates toward zero, so a pixel just left of or above the board also gives
    // cell 0. Piece_CanMove therefore checks the pixel bounds before it relies on this.
    return Point{Cell_DX > 0 ? (p->x - Table_X0) / Cell_DX : 0, Cell_DY > 0 ? (p->y - Table_Y0) / Cell_DY : 0};
}

bool MovesThisFrame(int x, int y)
{
    // A fall step outside the room still covers a single frame's time, so falls there run at about
    // an eighth of the pace.
    return Room::IsInsideCrt(x, y) || Frame_Counter % OUTSIDE_ROOM_EVERY == 0;
}


void PlacePiece(const PieceRef& p, int cx, int cy)
{
    // xr and yr must follow x and y, or the next MovePiece would continue from the old position.
    p->x = Table_X0 + cx * Cell_DX;
    p->y = Table_Y0 + cy * Cell_DY;
    p->xr = (float)p->x;
    p->yr = (float)p->y;
}

void MovePiece(Piece* p, float dx, float dy)
{
    // The float pair keeps the fraction that the int pair drops: steps of 0.4 px give 0.4, 0.8,
    // 1.2, so the piece shifts by one pixel on the third step instead of never.
    p->xr += dx;
    p->yr += dy;
    p->x = (int)p->xr;
    p->y = (int)p->yr;
}

// The snowball direction of a 5-match: on the leading piece's side equal line counts draw one at
// random (0 horizontal, 1 vertical, 2 both); on the partner's side lines both ways give both.
int SnowballDirection(bool partner_side)
{
    // Both counts include the start cell. A plain row of 5 has 5 across and 1 down, giving 0; an L
    // of 3 and 3 gives 2 here but a random draw on the leading side.
    if (partner_side) {
        if (Match_VertCount >= 2 && Match_HorizCount >= 2) return 2;
    } else if (Match_VertCount == Match_HorizCount) {
        return PlatRand_Int(0, 2);
    }
    return Match_VertCount > Match_HorizCount ? 1 : 0;
}

// The special a matching swap leaves in (x, y), by level and group size. colour is the colour of
// the piece that was moved into the cell. True when a special was made.
bool SpecialForSwapEnd(int x, int y, int colour, bool partner_side)
{
    // A group of 4 makes a special from level 3 on. Five or more make one on levels 3 and 4 but a
    // snowball from level 5, so the two creations never both run.
    const int n = Match_Count;
    const bool random_special = n == 3 && colour == SPECIAL_COLOUR;
    bool made = false;
    if (LevelCrt >= 3 && LevelCrt <= 4 && (n >= 4 || random_special)) made = true;
    if (LevelCrt >= 5 && (n == 4 || random_special)) made = true;
    if (made) {
        Gfx_SetGemColor(colour);
        Special_CreateAtMatch(x, y);
    }
    if (LevelCrt >= 5 && n >= 5) {
        Snowball_CreateAtMatch(x, y, SnowballDirection(partner_side));
        made = true;
    }
    return made;
}

} // namespace

void Piece_Stop(const PieceRef& piece)
{
    // Leaves the cells alone: a reservation held in some cell's busy stays there.
    piece->speed = 0;
    piece->falling = 0;
}

int Piece_CanMove(const PieceRef& piece)
{
    const Piece* p = piece.get();
    if (p->x < Table_X0 || p->y < Table_Y0 || p->x >= Table_X0 + Table_DX * Cell_DX
        || p->y >= Table_Y0 + Table_DY * Cell_DY)
        return 0;
    // Callers here accept only 1. The -2 for the bottom row also guarantees that the row below
    // exists whenever the answer is 1.
    if (p->shields_count > 0 || p->frozen > 0 || p->under_proxy || p->under_door) return -1;
    return PieceCell(p).y < Table_DY - 1 ? 1 : -2;
}

int Cell_CanReceiveFromAbove(const PieceRef& piece)
{
    const Point c = PieceCell(piece.get());
    if (!Table_InBounds(c.x, c.y + 1)) return 0;
    const Table_cell* below = Table[c.x][c.y + 1];
    if (CellClosedForFall(below)) return 0;
    if (below->busy || below->busy_delay > 0) return -1;
    const Piece* q = below->piece_id.get();
    // A piece that is itself falling does not block, so a whole column can start in one frame,
    // each piece following the one below. A resting or swapping piece does.
    if (q && (q->falling == 0 || q->swap_pair)) return -2;
    return 1;
}

int Cell_CanReceiveSlide(int x, int y)
{
    // Row 0 is refused because a slide always comes from the row above.
    if (x < 0 || x >= Table_DX || y < 1 || y >= Table_DY) return -1;
    const Table_cell* c = Table[x][y];
    if (CellClosedForFall(c)) return -2;
    if (c->busy || c->busy_delay > 0) return -3;
    const Piece* q = c->piece_id.get();
    if (q && (q->falling == 0 || q->swap_pair)) return -4;
    // the slide may fill the cell only when its column is closed above before any spawn cell
    for (int yy = y - 1; yy >= 0; --yy) {
        const Table_cell* a = Table[x][yy];
        // Walking upward, the first decisive cell settles it. A closed cell or a chained or frozen
        // piece means nothing can drop in from above, so the slide is allowed; a reservation, a
        // straight fall or a spawn cell means the column will fill itself. An ordinary resting
        // piece decides nothing and the walk goes on.
        if (CellClosedForFall(a)) return 1;
        const Piece* ap = a->piece_id.get();
        if (ap && (ap->shields_count > 0 || ap->frozen > 0)) return 1;
        if (a->busy) return -5;
        if (ap && ap->falling == 1) return -7;
        if (a->autospawn != -1) return -6;
    }
    return -5;
}

void Piece_TryFall(const PieceRef& piece)
{
    Piece* p = piece.get();
    const Point c = PieceCell(p);
    // The order matters: Piece_CanMove must give 1 before the cell below is looked up in the
    // table.
    if (Piece_CanMove(piece) == 1 && Cell_CanReceiveFromAbove(piece) == 1 && !Table[c.x][c.y + 1]->busy) {
        p->falling = 1;
        p->fall_y = Table_Y0 + (c.y + 1) * Cell_DY;
        p->fall_x = p->x;
        p->x_cell_src = c.x;
        p->y_cell_src = c.y;
        p->x_cell_dest = c.x;
        p->y_cell_dest = c.y + 1;
        // The reservation keeps other falls and slides out of the cell until this piece lands.
        Table[c.x][c.y + 1]->busy = piece;
        return;
    }
    // Bit 1 records that falling failed and bit 2 that sliding failed. Speed is cleared only here,
    // so a piece dropping through several cells keeps its speed from one to the next.
    p->stop_moving |= 1;
    p->speed = 0;
    p->falling = 0;
}

void Piece_TrySlide(const PieceRef& piece)
{
    Piece* p = piece.get();
    if (p->falling != 0 || Piece_CanMove(piece) != 1) return;
    const Point c = PieceCell(p);
    const Piece* below = Table[c.x][c.y + 1]->piece_id.get();
    // The piece below is on its way out, so waiting allows a straight fall soon instead of a slide
    // now.
    if (below && below->falling != 0) return;
    int dir = 0;
    // Right is tried first, so it wins when both sides are open.
    if (Cell_CanReceiveSlide(c.x + 1, c.y + 1) == 1) dir = 1;
    else if (Cell_CanReceiveSlide(c.x - 1, c.y + 1) == 1) dir = -1;
    if (dir == 0) {
        p->stop_moving |= 2;
        return;
    }
    p->falling = dir > 0 ? 3 : 2;
    p->fall_x = Table_X0 + (c.x + dir) * Cell_DX;
    p->fall_y = Table_Y0 + (c.y + 1) * Cell_DY;
    p->x_cell_src = c.x;
    p->y_cell_src = c.y;
    p->x_cell_dest = c.x + dir;
    p->y_cell_dest = c.y + 1;
    Table[c.x + dir][c.y + 1]->busy = piece;
}

void Piece_StartBounce(const PieceRef& piece)
{
    Piece* p = piece.get();
    // Every bounce value is set afresh, so a landing during an earlier bounce starts over.
    p->bounce_step = 12;
    p->bounce_dist = 14.0f;
    p->bounce_timer = 1300.0f;
    p->bounce_acc_timer = 10000.0f;
    p->bounce_cur_timer = 0;
    p->bounce_tension = 0;
    p->bounce_scale = 0;
}

void Piece_FallStep(const PieceRef& piece)
{
    Piece* p = piece.get();
    const int was_falling = p->falling;
    if (p->falling) {
        const float dt = Frame_dt_s;
        p->angle = 270.0f;
        // Speed 0 marks a new fall. At 0.02 s a frame it begins with 3000 * 0.02 = 60 px/s, before
        // acceleration and the speed_max cap.
        if (p->speed == 0) p->speed = FALL_START_SPEED * dt;
        p->speed += p->accel_grav * dt;
        p->accel_grav = std::min(p->accel_grav + FALL_ACCEL_GROWTH * dt, FALL_ACCEL_MAX);
        p->speed = std::min(p->speed, p->speed_max);

        const float step = p->speed * dt;
        const float side = p->falling == 3 ? step : p->falling == 2 ? -step : 0.0f;
        MovePiece(p, side, step);

        if (Table_InBounds(p->x_cell_dest, p->y_cell_dest)) {
            const Piece* q = Table[p->x_cell_dest][p->y_cell_dest]->piece_id.get();
            // With cells 40 high, this piece at y 105 and the other at 142, it is lifted to 102; a
            // slide also gives back those 3 px sideways to stay on its diagonal.
            if (q && q != p && q->y < p->y + Cell_DY) {
                // the piece below is still in the way: sit on top of it
                const int back = p->y - (q->y - Cell_DY);
                p->y = q->y - Cell_DY;
                if (p->falling == 3) p->x -= back;
                else if (p->falling == 2) p->x += back;
                p->xr = (float)p->x;
                p->yr = (float)p->y;
            }
        }
        // Overshoot is cut off here. Snapping x as well ends a slide exactly in its column even
        // when cells are not square.
        if (p->y >= p->fall_y) {
            p->x = p->fall_x;
            p->y = p->fall_y;
            p->xr = (float)p->x;
            p->yr = (float)p->y;
            p->falling = 0;
        }
        const Point at = PieceCell(p);
        if (at.x == p->x_cell_dest && at.y == p->y_cell_dest && Table_InBounds(at.x, at.y)) {
            if (Table_InBounds(p->x_cell_src, p->y_cell_src)) {
                Table_cell* src = Table[p->x_cell_src][p->y_cell_src];
                // Cleared only if it still holds this piece, so another piece that has taken the
                // cell is not wiped out.
                if (src->piece_id == p) src->piece_id = nullptr;
            }
            Table_cell* dst = Table[at.x][at.y];
            dst->piece_id = piece;
            if (dst->busy == p) dst->busy = nullptr;
        }
    }
    if (p->falling == 0) {
        // Runs for resting pieces too, which is how they notice that the cell below has opened.
        // The bounce waits until no further fall follows, so it plays once per drop.
        Piece_TryFall(piece);
        if (p->falling == 0 && was_falling) Piece_StartBounce(piece);
    }
}

void Piece_SwapUpdate(const PieceRef& piece)
{
    Piece* p = piece.get();
    // Holding the partner here keeps it alive after swap_pair is cleared or a match destroys it.
    const PieceRef partner = p->swap_pair;
    const int state = p->swap_state;

    p->speed = std::min(p->speed + SWAP_ACCEL * Frame_ms / 1000.0f, p->speed_max);
    const float step = p->speed * Frame_ms / 1000.0f;
    MovePiece(p, step * p->swap_dir_x, step * p->swap_dir_y);
    // The leading piece drives both, since the update walk picks up states 1 and 2 but not the
    // partner's 3.
    if (partner) MovePiece(partner.get(), -step * p->swap_dir_x, -step * p->swap_dir_y);
    p->swap_dist -= step;
    if (p->swap_dist > 0) return;

    Piece_Stop(piece);
    const int sx = p->x_cell_src, sy = p->y_cell_src, dx = p->x_cell_dest, dy = p->y_cell_dest;
    if (!Table_InBounds(sx, sy) || !Table_InBounds(dx, dy)) {
        p->swap_state = 0;
        if (partner) partner->swap_state = 0;
        p->swap_pair = nullptr;
        return;
    }
    // Both cells must hold their new pieces before the finder runs, because it reads the table.
    // Placing by cell also removes any overshoot of the last step.
    Table[dx][dy]->piece_id = piece;
    PlacePiece(piece, dx, dy);
    if (partner) {
        Table[sx][sy]->piece_id = partner;
        PlacePiece(partner, sx, sy);
    } else {
        Table[sx][sy]->piece_id = nullptr;
    }

    if (state == 2) {
        // the swap back is over: the pair lets go of each other, or the two pieces would keep
        // each other alive for ever
        p->swap_pair = nullptr;
        p->swap_state = 0;
        p->speed = 0;
        if (partner) {
            partner->swap_state = 0;
            partner->speed = 0;
        }
        return;
    }

    // The finder rejects pieces with a swap_state, so both are cleared before the search.
    p->swap_state = 0;
    if (partner) partner->swap_state = 0;
    Swap_Matched = Swap_SpecialAtDest = Swap_SpecialAtSrc = 0;
    const int c = p->color;

    Match_FindFrom(dx, dy, 1, 0);
    if (Match_Count >= Match_MinLength) {
        // The special goes in before the match is resolved. Its triggered mark makes
        // Cell_DestroyPiece skip it, so it survives its own match.
        if (SpecialForSwapEnd(dx, dy, c, false)) Swap_SpecialAtDest = 1;
        Swap_Matched = 1;
        ++Level_MovesMade;
        Match_Resolve();
        Wind_Timer = 0;
    }
    if (partner) {
        const int pc = partner->color;
        Match_FindFrom(sx, sy, 1, 0);
        if (Match_Count >= Match_MinLength) {
            Swap_Matched = 1;
            if (SpecialForSwapEnd(sx, sy, pc, true)) Swap_SpecialAtSrc = 1;
            ++Level_MovesMade;
            Match_Resolve();
            Wind_Timer = 0;
        }
    }
    // Lifted only now, so the partner's match cannot destroy a special made by the first one
    // either.
    if (Swap_SpecialAtDest && Table[dx][dy]->piece_id) Table[dx][dy]->piece_id->triggered = 0;
    if (Swap_SpecialAtSrc && Table[sx][sy]->piece_id) Table[sx][sy]->piece_id->triggered = 0;

    if (!Swap_Matched) {
        Snd_Play(Snd_Click, 0.85f * Board_FxVolume(), PlatRand_Float(0.4f, 1.0f), Mouse_X);
        p->swap_state = 2;
        if (partner) partner->swap_state = 3;
        // A failed swap from (3,4) to (4,4) turns to direction -1 with source (4,4) and
        // destination (3,4). The same routine then runs the way back, and state 2 ends it without
        // another search.
        p->swap_dir_x = -p->swap_dir_x;
        p->swap_dir_y = -p->swap_dir_y;
        p->swap_dist = (float)(p->swap_dir_y != 0 ? Cell_DY : Cell_DX);
        std::swap(p->x_cell_src, p->x_cell_dest);
        std::swap(p->y_cell_src, p->y_cell_dest);
        return;
    }
    p->swap_pair = nullptr;
    if (Style_Moves()) Moves_Add(-1);
}

void Special_CreateAtMatch(int x, int y)
{
    if (!Table_InBounds(x, y)) return;
    Table_cell* c = Table[x][y];
    const PieceRef old = c->piece_id;
    // A missing, falling or swapping piece leaves the cell as it was.
    if (!old || old->falling || old->swap_state) return;
    const int colour = old->color;
    Piece_Destroy(old);
    c->piece_id = nullptr;

    const int px = Table_X0 + x * Cell_DX, py = Table_Y0 + y * Cell_DY;
    PieceRef made;
    if (colour == SPECIAL_COLOUR) {
        // For this colour: 10% snowball, 30% timed coin, 30% timed mana if a spell is owned,
        // otherwise rainbow, which thus rises from 30% to 60%.
        const int r = PlatRand_Int(1, 1000);
        if (r >= 901) made = Snowball_Create(px, py, 0);
        else if (r >= 601) made = Coin_Create(x, y, PIECE_TIMED_COIN1);
        else if (r >= 301 && Spells_AnyOwned) made = Coin_Create(x, y, PIECE_TIMED_MANA);
        else made = Rainbow_Create(px, py);
    } else {
        made = Rainbow_Create(px, py);
    }
    if (!made) return;
    made->triggered = 1;
    made->Fade = 0.001f;
    made->Fade_speed = 0.4f;
    c->piece_id = made;
    // The resolver skips the triggered piece before it reaches the tile, so the tile under the
    // special is broken here.
    Cell_BreakTile(x, y, 0);
    Gfx_HaloStar(Table_X0 + x * Cell_DX, Table_Y0 + y * Cell_DY, 0.3f, 1, 1.0f, 1);
}

void Snowball_CreateAtMatch(int x, int y, int direction)
{
    if (!Table_InBounds(x, y)) return;
    Table_cell* c = Table[x][y];
    const PieceRef old = c->piece_id;
    if (!old || old->falling || old->swap_state) return;
    Piece_Destroy(old);
    c->piece_id = nullptr;
    PieceRef made = Snowball_Create(Table_X0 + x * Cell_DX, Table_Y0 + y * Cell_DY, direction);
    if (!made) return;
    // Same protection as in Special_CreateAtMatch: the mark carries the snowball through the
    // resolution that follows.
    made->triggered = 1;
    c->piece_id = made;
    Cell_BreakTile(x, y, 0);
    Gfx_HaloStar(Table_X0 + x * Cell_DX, Table_Y0 + y * Cell_DY, 0.3f, 2, 1.0f, 1);
}

void Pieces_UpdateMovement()
{
    if (IngameIntro_On) return;

    // shots and swaps, in list order; the walk keeps its own references, since a swap end destroys
    // and creates pieces
    std::vector<PieceRef> walk;
    for (const PieceRef& p : Pieces_List)
        if (p->color == PIECE_SNOWBALL_SHOT || p->swap_state == 1 || p->swap_state == 2) walk.push_back(p);
    for (const PieceRef& p : walk) {
        // An earlier swap in this walk may have removed the piece from the list or ended its swap,
        // so both are checked again.
        if (!p->listed) continue;
        if (p->color == PIECE_SNOWBALL_SHOT) {
            if (p->launched_vertical == 1) Shot_MoveV(p);
            else Shot_MoveH(p);
        } else if (p->swap_state == 1 || p->swap_state == 2) {
            Piece_SwapUpdate(p);
        }
    }

    // Going bottom up, a lower piece moves or starts falling before the one above tests it, which
    // lets stacks drop together without gaps.
    for (int x = 0; x < Table_DX; ++x)
        for (int y = Table_DY - 1; y >= 0; --y) {
            const PieceRef p = Table[x][y]->piece_id;
            if (!p || p->swap_state != 0 || !MovesThisFrame(x, y)) continue;
            p->stop_moving = 0;
            Piece_FallStep(p);
        }

    // Slides wait until every straight fall has made its reservation, so a cell that can be filled
    // from above is not taken from the side.
    for (int x = 0; x < Table_DX; ++x)
        for (int y = Table_DY - 1; y >= 0; --y) {
            const PieceRef p = Table[x][y]->piece_id;
            if (!p || p->swap_state != 0 || !MovesThisFrame(x, y)) continue;
            Piece_TrySlide(p);
            if (p->falling == 0 && (p->stop_moving & 3)) Piece_Stop(p);
        }
}

void Bezier_Point(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float t)
{
    const float u = 1.0f - t;
    // The weights always sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375, 0.125, so x values 0,
    // 0, 100, 100 give 50. The result lands in the shared Bezier_Point0 and is overwritten by the
    // next call.
    const float a = u * u * u, b = 3.0f * t * u * u, c = 3.0f * t * t * u, d = t * t * t;
    Bezier_Point0.x = (int)(a * p0.x + b * p1.x + c * p2.x + d * p3.x);
    Bezier_Point0.y = (int)(a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}
