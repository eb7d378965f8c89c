// board/rooms.cpp — rooms: the room table, the current room, room ids in the board and the eased
// scroll of the view from room to room.
#include "board/board.h"
#include "board/board_local.h"

#include "core/core.h"
#include "board/board_ingame.h"
#include "core/gfx.h"

#include <algorithm>
#include <cmath>

// Keeps the table of rooms and ties it to the board: each room's rectangle writes its id into the
// cells, and the far edges of the rooms give the board its size. SetCrt makes a room current,
// voids the cells no room owns and recomputes borders and draw parameters. ChangeStart records a
// scroll from the present view to another room, ChangeUpdate moves it on frame by frame, and
// SetCrt runs when it ends. Until then the old room is still the current one.
RoomRef Rooms_Table[ROOMS_MAX];
int     Rooms_Count = 0;
int     Room_crt = -1;
RoomRef Room_crt_obj;
int     Rooms_Completed[ROOMS_MAX];
int     Room_Scrolling = 0;
int     Door_clicked = 0;
float   Room_ScrollProgress = 0;
float   Room_ScrollSpeed = 0;
int     Room_ScrollTarget = 0;
int     Room_ScrollMarkDone = 0;
float   Room_ScrollStartX = 0, Room_ScrollStartY = 0;
float   Room_ScrollDeltaX = 0, Room_ScrollDeltaY = 0;
int     Room_ScrollSavedPause = 0;

// CreateFirst and SetCrt call Init themselves while this is false, so either may be the first call
// made.
static bool Rooms_Made = false;

static constexpr float ROOM_SCROLL_END   = 700.0f;   // progress at which a scroll ends
// Progress grows by 2 x ms x speed, so with short frames 350 is reached at a speed near 0.55. The
// brake is the stronger of the two rates and would bring that to zero at about 654, short of 700,
// if the floor did not hold.
static constexpr float ROOM_SCROLL_ACCEL = 0.86f;    // speed gained per second, first half
static constexpr float ROOM_SCROLL_BRAKE = 0.99f;    // speed lost per second, second half
static constexpr float ROOM_SCROLL_FLOOR = 0.08f;    // the brake never goes below: every scroll ends

int Room::Init()
{
    for (auto& r : Rooms_Table) r = nullptr;
    // A blank room stands in, so the pointer is set even when Room_crt is -1; code that asks for a
    // current room has to test Room_crt as well.
    Room_crt_obj = RoomRef(new Room);
    Room_crt = -1;
    Rooms_Count = 0;
    Room_Scrolling = 0;
    Door_clicked = 0;
    Rooms_Made = true;
    return 0;
}

int Room::OnLevelStart()
{
    // Goes first: SetCrt gives the current room state 1, and the loop then puts the other rooms
    // back to -1, not yet entered.
    SetCrt(Room_crt, 0);
    for (int i = 0; i < Rooms_Count && i < ROOMS_MAX; ++i) {
        Rooms_Completed[i] = 0;
        if (i != Room_crt && Rooms_Table[i]) Rooms_Table[i]->state = -1;
    }
    return 0;
}

int Room::SetupTable()
{
    for (int y = std::max(0, y_cell); y < std::min(TABLE_SIZE, y2_cell); ++y)
        for (int x = std::max(0, x_cell); x < std::min(TABLE_SIZE, x2_cell); ++x)
            if (Table[x][y]) Table[x][y]->Reset(x, y, id);
    return 0;
}

// Rectangles come from files: only the part inside the board is written.
int Room::SetToTable(int flag)
{
    // Flag 0 writes -1 over the whole rectangle without looking at the ids there, so it also wipes
    // the cells of a room that overlaps this one.
    for (int y = std::max(0, y_cell); y < std::min(TABLE_SIZE, y2_cell); ++y)
        for (int x = std::max(0, x_cell); x < std::min(TABLE_SIZE, x2_cell); ++x)
            if (Table[x][y]) Table[x][y]->room_id = flag ? id : -1;
    return 0;
}

// Rewrites every room id from scratch, a later room winning where two overlap, then removes the
// pieces from cells left without a room. With flag 0 no cell gets an id, so the whole board loses
// its pieces.
int Room::SetAllToTable(int flag)
{
    int dx = std::min(Table_DX, TABLE_SIZE), dy = std::min(Table_DY, TABLE_SIZE);
    if (!Table[0][0]) dx = dy = 0;                // before Table_Init there are no cells
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) Table[x][y]->room_id = -1;
    for (int i = 0; i < Rooms_Count && i < ROOMS_MAX; ++i)
        if (Rooms_Table[i]) Rooms_Table[i]->SetToTable(flag);
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            Table_cell* c = Table[x][y];
            if (c->room_id != -1) continue;
            if (c->piece_id) Piece_Destroy(c->piece_id);
            c->piece_id = nullptr;
        }
    return 0;
}

int Room::ComputeTotalTableSize()
{
    // The board reaches to the farthest room edge: a room 8 wide at column 0 and one 10 wide at
    // column 8 make 18 columns. Empty slots are skipped, and with no rooms the size is 0.
    int dx = 0, dy = 0;
    for (int i = 0; i < Rooms_Count && i < ROOMS_MAX; ++i) {
        const Room* r = Rooms_Table[i].get();
        if (!r) continue;
        dx = std::max(dx, r->x_cell + r->dx_cells);
        dy = std::max(dy, r->y_cell + r->dy_cells);
    }
    Table_DX = std::clamp(dx, 0, TABLE_SIZE);
    Table_DY = std::clamp(dy, 0, TABLE_SIZE);
    // Cells between rooms become void here; none is turned back, so a cell that later joins a room
    // keeps void_ until something else resets it.
    for (int y = 0; y < Table_DY && Table[0][0]; ++y)
        for (int x = 0; x < Table_DX; ++x)
            if (Table[x][y]->room_id == -1) Table[x][y]->void_ = 1;
    return 0;
}

int Room::SetDx(int n)
{
    // The old rectangle must be cleared before x2_cell changes. Shrinking from 10 columns to 7
    // would otherwise leave this room's id in columns 7 to 9.
    SetToTable(0);
    dx_cells = n;
    x2_cell = x_cell + n;
    SetToTable(1);
    ComputePixelsCoordinates();
    ComputeTotalTableSize();
    return 0;
}

int Room::SetDy(int n)
{
    SetToTable(0);
    dy_cells = n;
    y2_cell = y_cell + n;
    SetToTable(1);
    ComputePixelsCoordinates();
    ComputeTotalTableSize();
    return 0;
}

int Room::CreateFirst(int dx, int dy, int keep)
{
    if (!Rooms_Made) Init();
    if (!Rooms_Table[0]) Rooms_Table[0] = RoomRef(new Room);
    Room_crt = 0;
    Rooms_Count = 1;
    Room& r = *Rooms_Table[0];
    r.dir_prev = r.dir_next = r.id_next = r.id_prev = -1;
    // Id and origin are set before SetDx and SetDy, since both write them into the cells through
    // SetToTable.
    r.id = 0;
    r.x_cell = r.y_cell = 0;
    r.SetDx(dx);
    r.SetDy(dy);
    r.SetToTable(1);
    r.state = -1;
    if (keep != 1) r.SetupTable();
    // SetDx and SetDy have already worked out the pixel rectangle, but from the cell size stored
    // at that time, so it is computed again once the tile size is in.
    r.ComputeScreenCellSize();
    r.ComputePixelsCoordinates();
    r.prob_set_id = 0;
    return 0;
}

int Room::SetCrt(int room, int done)
{
    if (!Rooms_Made) Init();
    // The room being left gets 2 when completed, 0 otherwise. If it is also the room being
    // entered, the 1 set below wins.
    if (Room_crt_obj) Room_crt_obj->state = done == 1 ? 2 : 0;
    // Room_crt takes the number before the checks, so a negative or unknown room changes it while
    // Room_crt_obj stays on the room just left.
    Room_crt = room;
    if (room < 0) return 0;
    if (room >= ROOMS_MAX || !Rooms_Table[room]) return 0;
    Room_crt_obj = Rooms_Table[room];
    Room_crt_obj->state = 1;
    Room_crt_obj->ComputePixelsCoordinates();
    int dx = std::min(Table_DX, TABLE_SIZE), dy = std::min(Table_DY, TABLE_SIZE);
    if (!Table[0][0]) dx = dy = 0;                // before Table_Init there are no cells
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            Table_cell* c = Table[x][y];
            if (c->room_id != -1) continue;
            if (c->piece_id) Piece_Destroy(c->piece_id);
            c->piece_id = nullptr;
            c->void_ = 1;
        }
    ProbSet::SetCrt(Room_crt_obj->prob_set_id);
    // Comes after the loop, which may have turned cells void, so the borders are computed from the
    // final shape.
    Border_ComputeTable();
    Room_crt_obj->ComputeDrawParams();
    return 0;
}

int Room::ComputePixelsCoordinates()
{
    x_px = Table_X0 + x_cell * dx_px_cell;
    y_px = Table_Y0 + y_cell * dy_px_cell;
    dx_px = dx_cells * dx_px_cell;
    dy_px = dy_cells * dy_px_cell;
    x2_px = x_px + dx_px;
    y2_px = y_px + dy_px;
    return 0;
}

int Room::ComputeScreenCellSize()
{
    dx_px_cell = Tile_DX;
    dy_px_cell = Tile_DY;
    return 0;
}

int Room::ComputeScreenCoords(int& x, int& y)
{
    // Gives the view position that puts the room's middle in the middle of the game zone. A room
    // at column 10, 8 cells of 50 pixels wide, has its middle at 700; with a zone 600 wide at 100
    // the view goes to 300, and the middle shows at 400.
    x = x_cell * dx_px_cell + (dx_cells * dx_px_cell) / 2 - gamezone_dx / 2 - GameZone_X;
    y = y_cell * dy_px_cell + (dy_cells * dy_px_cell) / 2 - gamezone_dy / 2 - GameZone_Y;
    return 0;
}

int Room::ComputeScreenZoom()
{
    Screen_ZoomX = 1.0f;
    Screen_ZoomY = 1.0f;
    return 0;
}

int Room::ComputeScreenGlobals(int dx_px_cell, int dy_px_cell)
{
    // The parameters hide the room's fields of the same names. Table_DX and Table_DY must be up to
    // date before this runs.
    Cell_DX = dx_px_cell;
    Cell_DY = dy_px_cell;
    Table_PxDX = Table_DX * Cell_DX;
    Table_PxDY = Table_DY * Cell_DY;
    Cell_HalfDX = (int)(Cell_DX * 0.5f);
    Cell_HalfDY = (int)(Cell_DY * 0.5f);
    return 0;
}

int Room::SetPiecesPositionFromParams(int cell_dx, int cell_dy)
{
    int dx = std::min(Table_DX, TABLE_SIZE), dy = std::min(Table_DY, TABLE_SIZE);
    if (!Table[0][0]) dx = dy = 0;                // before Table_Init there are no cells
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            // Puts each piece straight on its cell's corner, so one caught in mid-fall jumps
            // there; the float and int positions are set together to agree.
            const PieceRef& p = Table[x][y]->piece_id;
            if (!p) continue;
            p->xr = (float)(Table_X0 + x * cell_dx);
            p->yr = (float)(Table_Y0 + y * cell_dy);
            p->x = (int)p->xr;
            p->y = (int)p->yr;
        }
    return 0;
}

int Room::ComputeDrawParams()
{
    // The order matters: piece positions read Table_X0 and Cell_DX, and Cell_DX comes from the
    // cell size taken just before.
    Table_X0 = Table_Y0 = 0;
    ComputeScreenCellSize();
    ComputeScreenZoom();
    ComputeScreenGlobals(dx_px_cell, dy_px_cell);
    SetPiecesPositionFromParams(Cell_DX, Cell_DY);
    ComputePixelsCoordinates();
    return 0;
}

// A target the table does not hold (a bad door, a room equal to the count) scrolls back to the
// current room instead; with no current room nothing starts.
int Room::ChangeStart(int room, int markDone)
{
    if (room < 0 || room >= Rooms_Count || room >= ROOMS_MAX || !Rooms_Table[room]) {
        Log_Print("Room.ChangeStart: no room " + std::to_string(room) + ", staying in the current room");
        room = Room_crt;
        if (room < 0 || room >= ROOMS_MAX || !Rooms_Table[room]) return 0;
    }
    Table_ClearStaleReservations();
    Room_ScrollTarget = room;
    Room_ScrollMarkDone = markDone;
    Room_ScrollStartX = (float)Screen_X;
    Room_ScrollStartY = (float)Screen_Y;
    Room& target = *Rooms_Table[room];
    // The target may not have been current yet, so its cell size is filled in before its
    // coordinates are computed from it.
    target.ComputeScreenCellSize();
    int tx = 0, ty = 0;
    target.ComputeScreenCoords(tx, ty);
    Room_ScrollDeltaX = (float)(tx - Screen_X);
    Room_ScrollDeltaY = (float)(ty - Screen_Y);
    // An offset smaller than one cell is dropped: with 50-pixel cells a 30-pixel difference leaves
    // that axis where it is.
    if (std::fabs(Room_ScrollDeltaX) < (float)Cell_DX) Room_ScrollDeltaX = 0;
    if (std::fabs(Room_ScrollDeltaY) < (float)Cell_DY) Room_ScrollDeltaY = 0;
    Room_ScrollProgress = 0;
    Room_ScrollSpeed = 0;
    Room_ScrollSavedPause = Game_paused;
    Room_Scrolling = 1;
    return 0;
}

// Progress runs from 0 to 700 whatever the distance, so near and far rooms take the same time. The
// speed starts at 0, so the first frame only gains speed and the view moves from the next one on.
int Room::ChangeUpdate()
{
    if (!Room_Scrolling) return 0;
    Game_paused = 1;
    bool first_half = Room_ScrollProgress / ROOM_SCROLL_END <= 0.5f;
    Room_ScrollProgress += 2.0f * Frame_ms * Room_ScrollSpeed;
    if (first_half)
        Room_ScrollSpeed = std::min(1.0f, Room_ScrollSpeed + ROOM_SCROLL_ACCEL * Frame_dt_s);
    else
        Room_ScrollSpeed = std::max(ROOM_SCROLL_FLOOR, Room_ScrollSpeed - ROOM_SCROLL_BRAKE * Frame_dt_s);
    if (Room_ScrollProgress <= ROOM_SCROLL_END) {
        float t = Room_ScrollProgress / ROOM_SCROLL_END;
        Screen_X = (int)(Room_ScrollStartX + Room_ScrollDeltaX * t);
        Screen_Y = (int)(Room_ScrollStartY + Room_ScrollDeltaY * t);
        return 0;
    }
    Room_Scrolling = 0;
    Door_clicked = 0;
    SetCrt(Room_ScrollTarget, Room_ScrollMarkDone);
    if (Room_crt >= 0 && Room_crt < ROOMS_MAX && Rooms_Completed[Room_crt] == 1) {
        Room_ShowCompletedTitle();
        Doors_UpdateTargetFlags();
    }
    Game_paused = Room_ScrollSavedPause;
    return 0;
}

// The far edges are exclusive: a room at column 4 that is 3 wide holds columns 4, 5 and 6.
int Room::IsInsideCrt(int x, int y)
{
    if (Room_crt < 0 || !Room_crt_obj) return 0;
    const Room& r = *Room_crt_obj;
    return x >= r.x_cell && x < r.x2_cell && y >= r.y_cell && y < r.y2_cell;
}
