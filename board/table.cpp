// board/table.cpp — the 150 x 150 board of cells, its geometry and the cell operations.
#include "board/board.h"
#include "board/board_local.h"

#include "core/core.h"
#include "platform/plat_random.h"
#include "board/board_ingame.h"
#include "core/gfx.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

// Keeps the board as a fixed grid of pointers to cells, with the globals that place it in pixels.
// Table_Init fills the grid and has to run before code that follows those pointers; Table_ResetAll
// then returns the cells to their defaults without freeing them. Table_DX and Table_DY mark the
// part in use, and while they are 0 Table_InBounds refuses every coordinate, so Table_cell::Copy
// does nothing. Rooms are rectangles of cells laid over the same grid.
Table_cell* Table[TABLE_SIZE][TABLE_SIZE];
int   Table_DX = 0, Table_DY = 0;
int   Tile_DX = 64, Tile_DY = 64, Tile_HalfDX = 32, Tile_HalfDY = 32;
int   Cell_DX = 64, Cell_DY = 64, Cell_HalfDX = 32, Cell_HalfDY = 32;
// Board pixel of the corner of cell (0, 0). Column x starts at Table_X0 + x * Cell_DX, so with
// origin 0 and a width of 64, column 3 starts at 192.
int   Table_X0 = 0, Table_Y0 = 0;
int   Table_PxDX = 0, Table_PxDY = 0;
float Screen_ZoomX = 1.0f, Screen_ZoomY = 1.0f;
Point Cell_Hovered, Mouse_BoardPos, Cell_SelectedPos;
int   Cell_Selected = 0;
int   Drag_Armed = 0;

Table_cell* Table_cell::Create()
{
    return new Table_cell;                     // the border frame makes the four corner slots
}

// Destroys the piece standing here before dropping the reference, so a reset also empties the
// cell.
void Table_cell::Reset(int x, int y, int room)
{
    (void)x;
    background = 1;
    bg_initial = 1;
    if (piece_id) Piece_Destroy(piece_id);
    piece_id = nullptr;
    void_ = 0;
    proxy = 0;
    busy = nullptr;
    // Only the top row gets 0; every other row gets -1.
    autospawn = y == 0 ? 0 : -1;
    autospawn_timer = 150;
    busy_delay = 0;
    bottom_line = 0;
    for (BorderSlot* s : {border_ne, border_nw, border_se, border_sw})
        if (s) s->Reset();
    border_sides = 0;
    door_data = 0;
    portal_data = 0;
    fow = 0;
    room_id = room;
    closest_room_id = -1;
}

// The destination (x1, y1) comes before the source (x2, y2). Mode -1 leaves both cells referring
// to the same piece, mode 1 moves it, and other modes keep the destination's own piece. Border
// slots and the fog animation values are not copied.
void Table_cell::Copy(int x1, int y1, int x2, int y2, Table_cell* (*dst)[TABLE_SIZE],
                      Table_cell* (*src)[TABLE_SIZE], int mode)
{
    if (!dst) dst = Table;
    if (!src) src = Table;
    if (!Table_InBounds(x1, y1) || !Table_InBounds(x2, y2)) return;
    Table_cell* s = src[x2][y2];
    if (!s) return;
    // A reference to the slot itself, so a cell created below is stored in the destination grid.
    Table_cell*& d = dst[x1][y1];
    if (!d) {
        d = Create();
        d->Reset(x1, y1, s->room_id);
    }
    // Must come before the piece is moved: in mode 1 a cell copied onto itself would lose its
    // piece.
    if (d == s) return;
    if (mode == -1) {
        d->piece_id = s->piece_id;
    } else if (mode == 1) {
        d->piece_id = s->piece_id;
        s->piece_id = nullptr;
    }
    d->background = s->background;
    d->ContTile = s->ContTile;
    d->DelayEffect = s->DelayEffect;
    d->alpha = s->alpha;
    d->void_ = s->void_;
    d->busy = s->busy;
    d->busy_delay = s->busy_delay;
    d->autospawn = s->autospawn;
    d->autospawn_timer = s->autospawn_timer;
    d->proxy = s->proxy;
    d->proxy_counter = s->proxy_counter;
    d->proxy_color = s->proxy_color;
    d->proxy_frame = s->proxy_frame;
    d->bottom_line = s->bottom_line;
    d->room_id = s->room_id;
    d->door_data = s->door_data;
    d->portal_data = s->portal_data;
    d->fow = s->fow;
    d->closest_room_id = s->closest_room_id;
}

// Returns an index into Rooms_Table, or -1 when there is no room to measure.
int Table_cell::ComputeClosestRoom(int x, int y)
{
    int best = -1;
    float best_d = std::numeric_limits<float>::max();
    for (int i = 0; i < Rooms_Count && i < ROOMS_MAX; ++i) {
        const Room* r = Rooms_Table[i].get();
        if (!r) continue;
        float d = (float)Geo_DistPointRect(x, y, r->x_cell, r->y_cell, r->dx_cells, r->dy_cells);
        if (d < best_d) {                      // strictly nearer: the first room wins a tie
            best_d = d;
            best = i;
        }
    }
    return best;
}

void Table_Init()
{
    Log_Debug("INIT TABLE ");            // a start-up trace: the terminal stays quiet
    for (int x = 0; x < TABLE_SIZE; ++x)
        for (int y = 0; y < TABLE_SIZE; ++y)
            if (!Table[x][y]) Table[x][y] = Table_cell::Create();
    Cell_Hovered = Point{};
    Mouse_BoardPos = Point{};
    Cell_SelectedPos = Point{};
    // Replaced before the reset, which clears every busy field, so no cell still names an earlier
    // marker.
    Cell_ReserveMarker = PieceRef(new Piece);
    Table_ResetAll();
}

void Table_ResetAll()
{
    for (int x = 0; x < TABLE_SIZE; ++x)
        for (int y = 0; y < TABLE_SIZE; ++y) {
            Table_cell* c = Table[x][y];
            if (!c) continue;
            c->Reset(x, y, -1);
            // Random starting values keep neighbouring fog cells from animating in step.
            c->Fow_frame_number = (int)PlatRand_Float(0.0f, 31.0f);
            c->Fow_Rotation_speed = PlatRand_Float(8.0f, 12.0f);
            c->Fow_ScaleX_Counter = (float)PlatRand_Int(1, 360);
            c->Fow_ScaleY_Counter = (float)PlatRand_Int(1, 360);
            c->Fow_weight = 0;
            c->img_id = 0;
            // Has to follow Reset, which sets 1; bg_initial keeps that 1.
            c->background = 0;
        }
    Cell_Selected = 0;
    Drag_Armed = 0;
}

int Table_InBounds(int x, int y)
{
    // The TABLE_SIZE tests protect the array index should Table_DX or Table_DY exceed the grid.
    return x >= 0 && x < Table_DX && y >= 0 && y < Table_DY && x < TABLE_SIZE && y < TABLE_SIZE;
}

// SMALLGEMS_MODE is 0 or 1 in the configuration; a hand-edited other value means the normal size,
// for the cell size and the tile images alike.
bool Board_SmallGems()
{
    return SMALLGEMS_MODE == 1;
}

void Board_SetCellSize()
{
    int size = Board_SmallGems() ? 56 : 64;
    Tile_DX = Tile_DY = size;
    Tile_HalfDX = Tile_DX / 2;
    Tile_HalfDY = Tile_DY / 2;
    GameZone_TileW = Tile_DX;
    GameZone_TileH = Tile_DY;
}

void Board_InitBorders()
{
    if (Board_SmallGems()) Img_LoadTileImagesLowDef(Tile_DX, Tile_DY);
    else Img_LoadTileImages(Tile_DX, Tile_DY);
    Board_SetCellSize();
}

// Works in two passes over the current room: one collects the pieces standing in it, the next
// drops reservations whose piece is not among them.
void Table_ClearStaleReservations()
{
    if (!Room_crt_obj || !Table[0][0]) return;
    const Room& r = *Room_crt_obj;
    int x0 = std::max(0, r.x_cell), x1 = std::min(TABLE_SIZE, r.x2_cell);
    int y0 = std::max(0, r.y_cell), y1 = std::min(TABLE_SIZE, r.y2_cell);
    std::unordered_set<const Piece*> standing;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Piece* p = Table[x][y]->piece_id.get();
            if (!p) continue;
            // One falling piece cancels the whole call, and nothing has been cleared yet at this
            // point.
            if (p->falling != 0) return;
            standing.insert(p);
        }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Table_cell* c = Table[x][y];
            // The owner may stand in any cell of the room, not just this one. busy_delay is left
            // as it was.
            if (c->busy && !standing.count(c->busy.get())) c->busy = nullptr;
        }
}
