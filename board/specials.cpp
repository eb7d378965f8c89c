// board/specials.cpp — the special pieces: the stomper box that wakes after its hits and stamps its
// neighbourhood eight times, the bomb blast on a bomb's neighbours, the rainbow joker, the snowball
// and the shots it fires along its row or column, the golden and score-less pieces, and the
// per-frame update that drives them.
#include "board/board_specials.h"

#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"
#include "spells/spells.h"
#include "board/board_local.h"

#include <algorithm>
#include <vector>


namespace {

constexpr int   SNOWBALL_FRAME_MS   = 10;
constexpr float SNOWBALL_FADE_IN    = 0.1f;
constexpr float SNOWBALL_FADE_SPEED = 0.3f;
constexpr int   SHOT_FRAME_MS       = 1;
constexpr int   RAINBOW_FRAME_MS    = 40;
constexpr int   RAINBOW_FRAMES      = 40;
constexpr int   RAINBOW_SIZE        = 64;
constexpr int   LAUNCHER_SIZE       = 64;
constexpr int   SCORELESS_FRAME_MS  = 30;
constexpr int   SCORELESS_FRAMES    = 64;
constexpr int   STOMPER_DX          = 96, STOMPER_DY = 118;
constexpr float STOMPER_FADE_IN     = 0.01f;
constexpr float STOMPER_FADE_IN_SPEED = 0.2f;   // plus a random 0..0.2 per box
constexpr int   STOMPER_SPIN        = 300;      // degrees a second while vanishing
constexpr int   STOMPER_PUFF_LAYER  = -5;       // the puff ring of a vanished box
constexpr int   STOMPER_PUFF_RADIUS = 64;
constexpr float STOMPER_PUFF_SPEED  = 5.0f;
constexpr float STOMPER_PUFF_ALPHA  = 1.0f;
constexpr int   STOMPER_PUFF_BLUE   = 50;       // the middle of the ring's blue range, drawn without a random
constexpr int   SHOT_HOLD_MS        = 100;      // a crossed cell stays closed 100 + 1..500 ms
constexpr int   SHOT_HOLD_RANDOM    = 500;
constexpr int   TUT_STEP_SNOWBALL   = 17;
constexpr int   SHOT_TILE_LAYERS_MAX = 32;      // more layers than any cell has

Point CellOf(const Piece* p)
{
    if (Cell_DX <= 0 || Cell_DY <= 0) return Point{-1, -1};
    return Point{(p->x - Table_X0) / Cell_DX, (p->y - Table_Y0) / Cell_DY};
}

// The cell of a board pixel, or (-1, -1) off the board (a pixel left of or above the board has no
// cell, although truncation would give it column or row 0).
Point CellOfPixel(int x, int y)
{
    if (Cell_DX <= 0 || Cell_DY <= 0 || x < Table_X0 || y < Table_Y0) return Point{-1, -1};
    Point c{(x - Table_X0) / Cell_DX, (y - Table_Y0) / Cell_DY};
    if (!Table_InBounds(c.x, c.y)) return Point{-1, -1};
    return c;
}



// The frame size of a strip, or the size it is made with when the strip is not loaded (tests).
int FrameW(PlatImage* img, int dflt) { const int w = PlatDraw_ImageWidth(img); return w > 0 ? w : dflt; }
int FrameH(PlatImage* img, int dflt) { const int h = PlatDraw_ImageHeight(img); return h > 0 ? h : dflt; }

// A new special takes the cell of its pixel; the piece that stood there is destroyed.
void TakeCell(const PieceRef& piece)
{
    const Point c = CellOfPixel(piece->x, piece->y);
    if (c.x < 0) return;
    Table_cell* cell = Table[c.x][c.y];
    if (cell->piece_id && cell->piece_id != piece) Piece_Destroy(cell->piece_id);
    cell->piece_id = piece;
}

// Clears every reservation in the current room that names the piece, its hold time with it.
void ClearRoomReservations(const PieceRef& piece)
{
    if (!Room_crt_obj) return;
    const Room& r = *Room_crt_obj;
    for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x)
        for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y) {
            Table_cell* c = Table[x][y];
            if (c->busy == piece) {
                c->busy = nullptr;
                c->busy_delay = 0;
            }
        }
}

// The box fades out spinning and leaves the board once it is nearly invisible.
void Stomper_Vanish(const PieceRef& ref, Point c)
{
    Piece* p = ref.get();
    p->speed = 0;
    p->Rotation += (int)(STOMPER_SPIN * Frame_dt_s);
    p->Fade_speed = STOMPER_FADE_OUT;
    p->Fade += p->Fade_speed * Frame_dt_s;
    if (p->Fade > STOMPER_GONE_FADE) return;
    Gfx_Puff(Cell_CentreBoardX(c.x), Cell_CentreBoardY(c.y), STOMPER_PUFF_LAYER, STOMPER_PUFF_RADIUS, STOMPER_PUFF_SPEED,
             STOMPER_PUFF_ALPHA, 200 + PlatRand_Int(1, 55), 180 + PlatRand_Int(1, 50), STOMPER_PUFF_BLUE);
    const PieceRef keep = ref;
    if (Table_InBounds(c.x, c.y)) {
        Table_cell* cell = Table[c.x][c.y];
        if (cell->piece_id == keep) cell->piece_id = nullptr;
        if (cell->busy == keep) {
            cell->busy = nullptr;
            cell->busy_delay = 0;
        }
    }
    ClearRoomReservations(keep);
    Piece_Destroy(keep);
}

} // namespace


int Specials_Update()
{
    // a walk over a copy: updates destroy pieces
    const std::vector<PieceRef> walk(Pieces_List.begin(), Pieces_List.end());
    for (const PieceRef& p : walk) {
        if (!p->listed) continue;
        if (p->color == PIECE_BDP) BDP_Update(p);
        else if (p->color == PIECE_STOMPER && Game_paused == 0 && !IngameIntro_On) Stomper_Update(p);
    }
    return 0;
}

int Piece_IsSwappable(const PieceRef& piece)
{
    const Piece* p = piece.get();
    if (!p || p->falling || p->speed != 0 || p->swap_state) return 0;
    if (p->shields_count > 0 || p->frozen > 0 || p->color == PIECE_STOMPER) return 0;
    return 1;
}

// ---- stomper box --------------------------------------------------------------------------------

int Stomper_Make(const PieceRef& piece, int counter, int /*unused*/, int armed)
{
    Piece* p = piece.get();
    if (!p) return 0;
    p->color = PIECE_STOMPER;
    p->image = img_stomper;
    p->image_dx = FrameW(img_stomper, STOMPER_DX);
    p->image_dy = FrameH(img_stomper, STOMPER_DY);
    p->image_id = 0;
    p->Rotation = 0;
    p->img_count = STOMPER_FRAMES;
    p->anim_period = STOMPER_FRAME_MS;
    p->anim_direction = 0;
    p->Fade = STOMPER_FADE_IN;
    p->Fade_speed = STOMPER_FADE_IN_SPEED + PlatRand_Float(0.0f, 0.2f);
    p->spelldata_state = armed ? STOMPER_WAKING : STOMPER_CHARGING;
    p->spelldata_force = STOMPER_FORCE_STOMP;
    p->spelldata_counter = armed ? 0 : counter;
    p->spelldata_timer = STOMPER_INTERVAL_MS;
    // the boxes are drawn over the other pieces: last in the list
    if (p->listed) Pieces_List.splice(Pieces_List.end(), Pieces_List, p->list_pos);
    return 0;
}

void Stomper_Hit(const PieceRef& piece)
{
    Piece* p = piece.get();
    if (!p || p->frozen > 0 || p->spelldata_state != STOMPER_CHARGING) return;
    --p->spelldata_counter;
    if (p->spelldata_counter <= 0) p->spelldata_state = STOMPER_WAKING;
}

int Stomper_Update(const PieceRef& ref)
{
    Piece* p = ref.get();
    if (!p) return 0;
    if (p->spelldata_state != STOMPER_WAITING && p->spelldata_state != STOMPER_STOMPING) return 0;
    const Point c = CellOf(p);
    if (!Room::IsInsideCrt(c.x, c.y)) return 0;
    p->spelldata_timer = (int)((float)p->spelldata_timer - Frame_ms);
    // A box with no stomps left vanishes whatever its timer says: the timer runs by the clamped
    // frame time and the fade by the real one, so at a very high frame rate the timer would end
    // first and the box would stand replaying its stamp for ever.
    if (p->spelldata_counter <= 0) {
        Stomper_Vanish(ref, c);
        return 0;
    }
    if (p->spelldata_timer > 0) return 0;
    if (p->spelldata_state == STOMPER_WAITING) {
        p->spelldata_state = STOMPER_STOMPING;
        return 0;
    }
    if (p->image_id < (float)STOMPER_STOMP_FRAME || p->image_id < (float)(p->img_count - 1)) return 0;
    // the stamp shakes the box as a landing shakes a gem, with half the steps and a touch of scale
    Piece_StartBounce(ref);
    p->bounce_step = 6;
    p->bounce_scale = 0.01f;
    p->angle = 270;
    --p->spelldata_counter;
    if (p->spelldata_counter >= 0) {
        Stomper_Stomp(ref);
        p->spelldata_timer = STOMPER_INTERVAL_MS;
    }
    if (p->spelldata_counter >= 1) {
        p->spelldata_state = STOMPER_WAITING;
        p->image_id = 0;
    }
    return 0;
}

int Stomper_Stomp(const PieceRef& ref)
{
    Piece* p = ref.get();
    if (!p || p->spelldata_force != STOMPER_FORCE_STOMP) return 0;
    Snd_Play(Snd_SpellBomb, 0.5f * Board_FxVolume(), 1.5f, p->x + Cell_HalfDX - Screen_X);
    const Point c = CellOf(p);
    const Point hits[5] = {{c.x, c.y - 1}, {c.x - 1, c.y - 1}, {c.x + 1, c.y - 1}, {c.x - 1, c.y + 1},
                           {c.x + 1, c.y + 1}};
    for (const Point& h : hits) Stomp_HitCell(h.x, h.y);
    // The cell below: a door, a portal, a void cell or the board's own edge stops the box.
    const int bx = c.x, by = c.y + 1;
    if (!Table_InBounds(bx, by)) {
        p->spelldata_counter = 0;
        return 0;
    }
    const Table_cell* below = Table[bx][by];
    if (below->void_ || Cell_IsDoorOrPortal(below)) {
        p->spelldata_counter = 0;
        return 0;
    }
    Stomp_HitCell(bx, by);
    return 0;
}

// The hammer's single-cell blow, as a stomp needs it: the cell must be on the board and hold a
// piece at rest that is neither frozen nor a stomper box, without a door or portal. The pointer
// does not matter and the hammer meter is not touched.
int Stomp_HitCell(int x, int y) { return Cell_Strike(x, y, BLOW_STOMP) == BLOW_STRUCK ? 1 : 0; }

// ---- bomb blast ---------------------------------------------------------------------------------

void Bomb_HitCell(int x, int y) { Cell_Strike(x, y, BLOW_BOMB); }

// ---- rainbow, golden and score-less pieces ------------------------------------------------------

PieceRef Rainbow_Create(int x, int y)
{
    PieceRef p = Piece_Create(x, y, PIECE_RAINBOW, img_multicolor, 0, FrameW(img_multicolor, RAINBOW_SIZE),
                              FrameH(img_multicolor, RAINBOW_SIZE), 0);
    p->anim_period = RAINBOW_FRAME_MS;
    p->anim_direction = 0;
    p->img_count = RAINBOW_FRAMES;
    TakeCell(p);
    return p;
}

PieceRef Golden_Create(int x, int y, int color, PlatImage* image)
{
    PieceRef p = Piece_Create(x, y, color, image, 0, PlatDraw_ImageWidth(image), PlatDraw_ImageHeight(image), 0);
    p->img_count = 1;
    p->key_type = 0;
    const Point c = CellOfPixel(x, y);
    if (c.x >= 0) Table[c.x][c.y]->bottom_line = 0;
    TakeCell(p);
    return p;
}

// The score-less piece has no strip of its own: it shows the gem tile of its code, spinning.
PieceRef Scoreless_Create(int x, int y)
{
    const Tile* t = Tile_ForColor(PIECE_SCORELESS);
    PieceRef p = Piece_Create(x, y, PIECE_SCORELESS, t->image, 0, t->img_dx, t->img_dy, 0);
    p->anim_period = SCORELESS_FRAME_MS;
    p->anim_direction = 0;
    p->img_count = t->image ? std::max(PlatDraw_ImageFrames(t->image), 1) : SCORELESS_FRAMES;
    TakeCell(p);
    return p;
}

// ---- snowball and shots -------------------------------------------------------------------------

PieceRef Snowball_Create(int x, int y, int direction)
{
    PieceRef p = Piece_Create(x, y, PIECE_SNOWBALL, img_launcher1, 0, FrameW(img_launcher1, LAUNCHER_SIZE),
                              FrameH(img_launcher1, LAUNCHER_SIZE), direction);
    p->launched_vertical = direction;
    p->anim_period = SNOWBALL_FRAME_MS;
    p->img_count = Launcher_Frame_Count;
    p->Fade = SNOWBALL_FADE_IN;
    p->Fade_speed = SNOWBALL_FADE_SPEED;
    Tut_Steps[TUT_STEP_SNOWBALL].condition = GAME_MODE_INGAME;
    Tut_Steps[TUT_STEP_SNOWBALL].x = x;
    Tut_Steps[TUT_STEP_SNOWBALL].y = y;
    TakeCell(p);
    return p;
}

void Snowball_Launch(int x, int y, int direction)
{
    if (!Table_InBounds(x, y)) return;
    const PieceRef p = Table[x][y]->piece_id;
    if (!p || p->swap_state || p->falling) return;
    if (direction == -1) direction = p->launched_vertical;
    const int px = Table_X0 + x * Cell_DX, py = Table_Y0 + y * Cell_DY;
    if (direction == 0 || direction == 2) {
        Shot_Create(-SHOT_START_SPEED, 0, 0, px, py);
        Shot_Create(SHOT_START_SPEED, 0, 0, px, py);
    }
    if (direction == 1 || direction == 2) {
        Shot_Create(-SHOT_START_SPEED, 90, 1, px, py);
        Shot_Create(SHOT_START_SPEED, 90, 1, px, py);
    }
    Cell_ReleasePiece(x, y);
    Piece_Destroy(p);
    const float fx = Board_FxVolume();
    Snd_PlayEventAt(6, 0.5f * fx, 1.0f, Mouse_X, Mouse_Y, 0);
    Snd_Play(Snd_LauncherActivate, fx, 0.75f, Mouse_X);
}

// A shot flies over the board and takes no cell.
int Shot_Create(float speed, int angle, int vertical, int x, int y)
{
    PieceRef p = Piece_Create(x, y, PIECE_SNOWBALL_SHOT, img_launcher2, 0, FrameW(img_launcher1, LAUNCHER_SIZE),
                              FrameH(img_launcher1, LAUNCHER_SIZE), vertical);
    p->speed = speed;
    p->anim_period = SHOT_FRAME_MS;
    p->img_count = Launcher_Frame_Count;
    p->launched_vertical = vertical;
    p->Rotation = angle;
    return 0;
}

namespace {

// The shot speeds up away from its snowball by whole pixels a second: under 1/300 s a frame adds 0.
void Shot_Accelerate(Piece* p)
{
    const float a = (float)(int)(SHOT_ACCEL * Frame_dt_s);
    if (p->speed < 0) p->speed -= a;
    else p->speed += a;
}

} // namespace

void Shot_MoveH(const PieceRef& shot)
{
    Piece* p = shot.get();
    if (!p) return;
    Shot_Accelerate(p);
    const int ox = p->x, oy = p->y;
    p->xr += p->speed * Frame_dt_s;
    p->x = (int)p->xr;
    Shot_Hit(shot, ox, oy);
}

void Shot_MoveV(const PieceRef& shot)
{
    Piece* p = shot.get();
    if (!p) return;
    Shot_Accelerate(p);
    const int ox = p->x, oy = p->y;
    p->yr += p->speed * Frame_dt_s;
    p->y = (int)p->yr;
    Shot_Hit(shot, ox, oy);
}

int Shot_Hit(const PieceRef& shot, int old_x, int old_y)
{
    Piece* s = shot.get();
    if (!s || !s->listed) return 0;
    const PieceRef keep = shot;
    auto stop = [&](int x, int y, float count) {
        Gfx_SparkBurst(x, y, 0.5f, count);
        Piece_Destroy(keep);
    };
    const int col = Cell_DX > 0 ? (s->x - Table_X0) / Cell_DX : -1;
    if (s->x <= Table_X0 - Cell_DX || s->x >= Table_X0 + Cell_DX * Table_DX || s->y <= Table_Y0 - Cell_DY ||
        s->y >= Table_Y0 + Cell_DY * Table_DY || col < 0 || col >= Table_DX) {
        stop(s->x - Screen_X, s->y - Screen_Y, 300);
        return 0;
    }
    Gfx_GemExplode(s->x + Cell_HalfDX - Screen_X, s->y + Cell_HalfDY - Screen_Y, 0.0004f);

    // everything else acts on the cell the shot has just left
    const int cx = Cell_DX > 0 ? (old_x - Table_X0) / Cell_DX : -1;
    const int cy = Cell_DY > 0 ? (old_y - Table_Y0) / Cell_DY : -1;
    if (!Table_InBounds(cx, cy)) return 0;
    Table_cell* c = Table[cx][cy];
    // the cell's corner on screen: a spark burst centres itself on the cell
    const int mx = Table_X0 + cx * Cell_DX - Screen_X, my = Table_Y0 + cy * Cell_DY - Screen_Y;
    const bool remembered = s->launched_crt_tile_x == cx && s->launched_crt_tile_y == cy;
    auto remember = [&]() {
        s->launched_crt_tile_x = cx;
        s->launched_crt_tile_y = cy;
    };

    if (c->proxy_counter > 0) {
        Gfx_SparkBurst(mx, my, 0.5f, 30);
        Box_Hit(cx, cy);
        Piece_Destroy(keep);
        return 0;
    }
    if (Cell_IsDoorOrPortal(c) || c->void_) {
        stop(mx, my, 30);
        return 0;
    }
    // A box without a counter takes one hit as the shot passes; the shot flies over what is left of
    // it, so a box of several levels loses one level per shot, not one per frame.
    if (c->proxy != 0) {
        if (!remembered) {
            remember();
            Box_Hit(cx, cy);
        }
        return 0;
    }
    if (c->fow != 0) {
        remember();
        Fog_ClearCell(cx, cy);
        return 0;
    }
    for (int i = 0; i < SHOT_TILE_LAYERS_MAX && c->background > 0; ++i) Cell_BreakTile(cx, cy, 1);
    c->busy_delay = SHOT_HOLD_MS + PlatRand_Int(1, SHOT_HOLD_RANDOM);
    if (!c->busy) c->busy = Cell_ReserveMarker;
    if (remembered) return 0;

    const PieceRef p = c->piece_id;
    if (!p) return 0;
    const int k = p->color;
    if (k == PIECE_BDP || k == PIECE_BDP_TYPE20 || k == PIECE_COIN1 || k == PIECE_COIN2 || k == PIECE_STOMPER ||
        k == PIECE_TIMED_COIN1 || k == PIECE_TIMED_COIN2 || k == PIECE_TIMED_MANA) {
        if (p->frozen > 0) {
            Frozen_Hit(cx, cy);
            remember();
        } else if (k == PIECE_STOMPER) {
            Gfx_SparkBurst(mx, my, 0.5f, 30);
            Piece_Destroy(keep);
            Stomper_Hit(p);
        } else if (k == PIECE_BDP || k == PIECE_BDP_TYPE20) {
            BDP_Collect(p);
        } else {
            Coin_Collect(p, cx, cy);
        }
        return 0;
    }
    if (k == PIECE_SNOWBALL) {
        Snowball_Launch(cx, cy, 1 - s->launched_vertical);
        return 0;
    }
    if (p->frozen > 0) {
        Frozen_Hit(cx, cy);
        remember();
        return 0;
    }
    Cell_DestroyPiece(cx, cy);
    return 0;
}
