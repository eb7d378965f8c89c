// board/level_load.cpp — LevelLoad and LevelSave: the level file into the live board (cells,
// pieces, rooms, colour sets and the level globals) and back.
#include "board/board.h"
#include "board/board_local.h"
#include "board/board_specials.h"

#include "core/core.h"
#include "platform/plat_file.h"
#include "platform/plat_random.h"
#include "board/board_ingame.h"
#include "core/gfx.h"
#include "flow/flow.h"

#include <algorithm>
#include <cstring>

// Carries a level between its file form and the live board. On the way in, the bytes are read,
// parsed into a LevelFileData and then copied into the global settings, probability sets, rooms
// and cells, in that order. Nothing on the board changes until the parse has succeeded, so an
// unreadable or malformed file leaves the current level as it was. Saving fills the same structure
// from the globals and serialises it. Both directions return 0 or -1 and leave the reason for a
// failure in LevelLoad_LastError.
const char* const Level_Incbin_Prefix = "incbin::";
std::string Level_Path;
std::string LevelLoad_LastError;
// Held at 1 while Level_Apply fills the cells, piece creation included, and back at 0 before the
// borders and item graphics are made.
int     Level_Loading = 0;
// The file's time multiplied by 1000; a save divides it again and drops any remainder.
int64_t Level_Time = 0;
int     Level_ShieldPercent = 0, Level_LaserPercent = 0, Level_GoldenPercent = 0, Level_BombPercent = 0;
int     Level_FrozenPercent = 0, Level_Coin1Proc = 0, Level_Coin2Proc = 0;
int     Level_ManaBottleGenPeriod = 0, Level_ManaGenPeriod = 0, Level_PesticideProc = 0, Level_MovesProc = 0;
int     Level_Coin1GenPeriod = 0, Level_Coin2GenPeriod = 0;
int     Tiles_AtLoad = 0;
int     Match_ManabottlesStartOfLevel = 0, Match_HammerRefillStartOfLevel = 0;
int     Match_Coin1_StartOfLevel = 0, Match_Coin2_StartOfLevel = 0;

static constexpr int ITEM_TYPE_HAMMER_REFILL = 5;
static constexpr int ITEM_TYPE_MANA_BOTTLE   = 10;
static constexpr int ITEM_TYPE_KEY           = 20;
static constexpr int ITEM_TYPE_BROUGHT_DOWN  = 99;    // an item already brought down

// Pads the number to three digits: 7 gives "./levels/gf_level_007" and 42 gives
// "./levels/gf_level_042", each followed by ext.
std::string Level_FileName(int level, const char* ext)
{
    std::string n = std::to_string(level);
    if (level < 10) n = "00" + n;
    else if (level < 100) n = "0" + n;
    return "./levels/gf_level_" + n + ext;
}

// Embedded files are registered in lower case, so only their names are lowered; a disk path (the
// saved board in the player's folder, which has capitals) is opened exactly as given.
static std::string Level_OpenPath(const std::string& path)
{
    // A path shorter than the prefix simply compares unequal here, so it needs no length check of
    // its own.
    const size_t n = std::strlen(Level_Incbin_Prefix);
    if (path.compare(0, n, Level_Incbin_Prefix) == 0) return Level_Incbin_Prefix + Board_Lower(path.substr(n));
    return path;
}

// The tile level of a cell in the hard variant, d the displayed level.
static int Level_HardTile(int tile, int x, int y, int d)
{
    // True on one colour of a checkerboard: cell (3,4) differs in parity, cell (3,5) does not.
    bool parity_differs = (x % 2) != (y % 2);
    if (tile == 1) {
        // Stays false from d = 7 up, so level 1 tiles are then left alone. With d = 4, cell (3,4)
        // is raised to 2 because only its x divides by 3, while (3,6) stays 1 because both do.
        bool up = false;
        if (d == 1 || d == 2) up = true;
        else if (d == 3) up = parity_differs;
        else if (d == 4) up = (x % 3 == 0) != (y % 3 == 0);
        else if (d == 5 || d == 6 || d < 1) up = (x % 4 == 0) != (y % 4 == 0);
        return up ? 2 : 1;
    }
    // Level 2 tiles get easier as d grows: kept at d = 1, half of them lowered in a checkerboard
    // for 2..5, all lowered for other values of d.
    if (tile == 2) {
        if (d == 1) return 2;
        if (d >= 2 && d <= 5) return parity_differs ? 1 : 2;
        return 1;
    }
    return tile;
}

// Expects the cell's bottom_line to be set already and its old piece to be gone, as Level_Apply
// arranges before calling.
static void Level_MakePiece(const LevelDataCell& r, int x, int y, bool hard, int d)
{
    Table_cell* c = Table[x][y];
    int px = Table_X0 + x * Cell_DX, py = Table_Y0 + y * Cell_DY;
    // A resumed board is not the start of a level, so its pieces must not add to the
    // start-of-level counts.
    if (Game_Reset_Reason != GAME_RESET_RESUME) {
        if (r.bdp_type == ITEM_TYPE_MANA_BOTTLE) ++Match_ManabottlesStartOfLevel;
        if (r.bdp_type == ITEM_TYPE_HAMMER_REFILL) ++Match_HammerRefillStartOfLevel;
        if (r.color == PIECE_COIN1) ++Match_Coin1_StartOfLevel;
        if (r.color == PIECE_COIN2) ++Match_Coin2_StartOfLevel;
    }
    int bdp = r.bdp_type;
    // An item piece without a type takes it from the cell's bottom line. A bottom line of 99
    // therefore leads to the random gem below.
    if (r.color == PIECE_BDP && bdp == 0 && c->bottom_line != 0) bdp = c->bottom_line;
    PieceRef p;
    if (bdp == ITEM_TYPE_BROUGHT_DOWN) {
        // a gem, not an item: it keeps bdp_type 0 so nothing takes it for an item later
        p = Piece_CreateByColor(px, py, Color_PickRandom(-1));
        bdp = 0;
    } else if (bdp == ITEM_TYPE_KEY) {
        p = BDP_CreateType20(x, y, r.key_type, r.frozen);
    } else if (bdp != 0) {
        // The type is read back from the new piece, since the assignment further down would
        // otherwise overwrite it with the requested one.
        p = BDP_Create(x, y, bdp, -1, 0);
        if (p) bdp = p->bdp_type;
    } else {
        p = Piece_CreateByColor(px, py, r.color);
    }
    if (!p) return;                            // an item creator may make nothing
    p->shields_count = hard && r.locks == 1 ? 2 : r.locks;
    p->bomb = r.bomb;
    p->frozen = r.frozen;
    // Extra obstacles go to pieces of colour below 14 that have no shield after the line above.
    // Both random numbers are drawn even when the second is not used.
    if (hard && p->color < 14 && p->shields_count == 0) {
        int r1 = PlatRand_Int(1, 1000), r2 = PlatRand_Int(1, 1000);
        // The chance grows by 50 in 1000 per displayed level and stops at 350. At d = 3 the draw
        // must exceed 900, about one piece in ten; at d = 1 it would have to exceed 1000, so
        // nothing is added.
        if (r1 > 1000 - std::min((d - 1) * 50, 350)) {
            int level = LevelCrt;
            // On levels 135 to 139 frost is allowed just where the file's background is 0. It
            // tests the record, not the cell, whose tile may already have been changed for the
            // hard variant.
            bool frost_ok = !(level >= 135 && level <= 139) || r.background == 0;
            // Splits the chosen pieces between frost and a shield: at d = 3 about 15 in 100 fall
            // to frost, the rest get one shield. A piece that draws frost where it is not allowed
            // gets neither.
            if (r2 > 1000 - std::min((d - 1) * 75, 500)) {
                if (frost_ok) p->frozen = 1;
            } else {
                p->shields_count = 1;
            }
        }
    }
    p->bdp_type = bdp;
    p->key_type = r.key_type;
    c->piece_id = p;
    p->spelldata_state = r.spelldata_state;
    p->spelldata_force = r.spelldata_force;
    p->spelldata_counter = r.spelldata_counter;
    p->spelldata_timer = r.spelldata_timer;
}

// The checked file into the live board. Nothing here can fail.
// Where each field of a room record lives in the room.
static void RoomFields(Room& r, int32_t* f[LEVEL_ROOM_FIELDS])
{
    // Load and save both go through this table, so a field added here works in both directions.
    // Every index below LEVEL_ROOM_FIELDS must be filled, because the callers pass an
    // uninitialised array and dereference all of it.
    f[ROOM_FIELD_ID] = &r.id;
    f[ROOM_FIELD_NEXT] = &r.id_next;
    f[ROOM_FIELD_PREV] = &r.id_prev;
    f[ROOM_FIELD_X] = &r.x_cell;
    f[ROOM_FIELD_Y] = &r.y_cell;
    f[ROOM_FIELD_X2] = &r.x2_cell;
    f[ROOM_FIELD_Y2] = &r.y2_cell;
    f[ROOM_FIELD_DX] = &r.dx_cells;
    f[ROOM_FIELD_DY] = &r.dy_cells;
    f[ROOM_FIELD_DX_PX_CELL] = &r.dx_px_cell;
    f[ROOM_FIELD_DY_PX_CELL] = &r.dy_px_cell;
    f[ROOM_FIELD_X_PX] = &r.x_px;
    f[ROOM_FIELD_Y_PX] = &r.y_px;
    f[ROOM_FIELD_DX_PX] = &r.dx_px;
    f[ROOM_FIELD_DY_PX] = &r.dy_px;
    f[ROOM_FIELD_X2_PX] = &r.x2_px;
    f[ROOM_FIELD_Y2_PX] = &r.y2_px;
    f[ROOM_FIELD_SET] = &r.prob_set_id;
    f[ROOM_FIELD_STATE] = &r.state;
    f[ROOM_FIELD_DIR_PREV] = &r.dir_prev;
    f[ROOM_FIELD_DIR_NEXT] = &r.dir_next;
    f[ROOM_FIELD_SCANNED] = &r.scanned;
    f[ROOM_FIELD_EMPTY0] = &r.empty00;
    f[ROOM_FIELD_EMPTY1] = &r.empty01;
}

static void Level_Apply(const LevelFileData& data)
{
    const LevelSettings& h = data.header;
    Table_DX = h.table_dx;
    Table_DY = h.table_dy;
    // Widened before the multiplication, as a 32-bit product would overflow for times above
    // 2147483.
    Level_Time = (int64_t)h.time * 1000;
    Level_ShieldPercent = h.ShieldPercent;
    Level_LaserPercent = h.LaserPercent;
    Level_GoldenPercent = h.GoldenPercent;
    Level_BombPercent = h.BombPercent;
    Level_FrozenPercent = h.FrozenPercent;
    Level_Coin1Proc = h.Coin1Proc;
    Level_Coin2Proc = h.Coin2Proc;
    Level_ManaBottleGenPeriod = h.ManaBottleGenPeriod;
    Level_ManaGenPeriod = h.ManaBottleGenPeriod;
    Level_PesticideProc = h.PesticideProc;
    Level_MovesProc = h.MovesProc;
    Rooms_Count = h.RoomCount;
    Room_crt = h.RoomCrt;
    Level_Coin1GenPeriod = h.Coin1GenPeriod;
    Level_Coin2GenPeriod = h.Coin2GenPeriod;

    // The old sets are reset before the file's sets are created, and CreateArray runs once a set's
    // weights are in place.
    ProbSet::Reset();
    for (const auto& w : data.weights) {
        ProbSet* s = ProbSet::Create();
        for (int k = 0; k < PROBSET_KINDS; ++k) s->weights[k] = w[k];
        s->CreateArray();
    }
    for (int i = 0; i < h.RoomCount; ++i) {
        // Room objects are reused from level to level and allocated just for slots still empty.
        // The copy below overwrites each mapped field.
        if (!Rooms_Table[i]) Rooms_Table[i] = RoomRef(new Room);
        const auto& rf = data.rooms[i];
        Room& r = *Rooms_Table[i];
        int32_t* dst[LEVEL_ROOM_FIELDS];
        RoomFields(r, dst);
        for (int k = 0; k < LEVEL_ROOM_FIELDS; ++k) *dst[k] = rf[k];
    }

    // Files with another cell record size skip both the reset here and the border computation
    // after the loop.
    const bool full_cells = h.cell_bytesize == LEVEL_CELL_BYTES;
    if (full_cells) GameReset_BeforeLevelLoad();

    Level_Loading = 1;
    const bool running = level_is_running != 0;
    // A level already running is loaded as stored, so the hard variant does not alter its tiles
    // and pieces again.
    const bool hard = Style_Has(RELAXED_MATCH3_ONLY) && !running;
    const int d = Match_displayedlevel;
    for (int y = 0; y < h.table_dy; ++y)
        for (int x = 0; x < h.table_dx; ++x) {
            // Records lie row by row, y * table_dx + x, the order in which LevelSave pushes them,
            // while Table is indexed by column first.
            const LevelDataCell& r = data.cells[(size_t)y * h.table_dx + x];
            Table_cell* c = Table[x][y];
            c->void_ = r.void_;
            c->background = r.background == -2 ? -1 : r.background;
            if (!running && c->void_) c->background = 0;
            c->bg_initial = r.bg_initial;
            c->autospawn = r.autospawn;
            c->proxy = r.proxy;
            c->proxy_counter = r.proxy_counter;
            c->proxy_color = r.proxy_color;
            c->proxy_frame = r.proxy_frame;
            // A random starting frame is chosen when the file holds neither a frame nor a counter;
            // a stored animation state is kept.
            if (c->proxy_frame == 0 && c->proxy_counter == 0) c->proxy_frame = PlatRand_Int(1, 6);
            c->bottom_line = r.bottom_line;
            c->Key_type = r.key_type;
            if (hard) c->background = Level_HardTile(c->background, x, y, d);
            // Doors use image 0. File backgrounds up to 2 repeat a 5 by 5 pattern, so cell (7,3)
            // gets 2 + 5 * 3 = 17, and higher ones take a random image.
            if ((r.door_data & 0xFF) != 0) c->img_id = 0;
            else if (r.background <= 2) c->img_id = (float)(x % 5 + 5 * (y % 5));
            else c->img_id = (float)PlatRand_Int(0, 3);
            c->room_id = r.room_id;
            c->door_data = r.door_data;
            c->portal_data = r.portal_data;
            c->alpha_portal = 1.0f;
            c->fow = r.fow;
            // The cell is emptied explicitly because Level_MakePiece may be skipped or may produce
            // no piece, and the old one must not remain.
            if (c->piece_id) Piece_Destroy(c->piece_id);
            c->piece_id = nullptr;
            if (r.color > 0) Level_MakePiece(r, x, y, hard, d);
        }
    Level_Loading = 0;
    if (full_cells) Border_ComputeTable();
    // Counted after the hard variant has changed the tiles, by the same test as Level_CountTiles,
    // so the two numbers are comparable.
    Tiles_AtLoad = 0;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            const Table_cell* c = Table[x][y];
            if (!c->void_ && (c->door_data & 0xFF) == 0 && c->background > 0) ++Tiles_AtLoad;
        }
    BDPs_CreateGfxAll();
}

int LevelLoad(const std::string& path)
{
    std::string open_path = Level_OpenPath(path);
    std::string bytes;
    if (!PlatFile_ReadAll(open_path, bytes)) {
        LevelLoad_LastError = "LevelLoad: cant open file level file littleendian::" + open_path;
        Log_Print(LevelLoad_LastError);
        return -1;
    }
    return LevelLoad_Bytes(bytes, "littleendian::" + open_path);
}

int LevelLoad_Bytes(const std::string& bytes, const std::string& name)
{
    LevelFileData data;
    std::string error;
    if (!LevelFile_Parse(bytes, name, data, error)) {
        LevelLoad_LastError = error;
        Log_Print(error);
        return -1;
    }
    // Warnings are logged without stopping the load.
    for (const std::string& w : data.warnings) Log_Print(w);
    // Level_Apply dereferences the cells, so the table has to exist first.
    if (!Table[0][0]) Table_Init();
    Level_Apply(data);
    LevelLoad_LastError.clear();
    return 0;
}

int LevelLoad_Current()
{
    Level_Path = std::string(Level_Incbin_Prefix) + Level_FileName(LevelCrt, ".lev");
    return LevelLoad(Level_Path);
}

int LevelSave(const std::string& path)
{
    const size_t n = std::strlen(Level_Incbin_Prefix);
    if (path.compare(0, n, Level_Incbin_Prefix) == 0) {
        // embedded files cannot be written: a developer save of the shipped names goes nowhere
        LevelLoad_LastError = "LevelSave: cant create level file " + path + " (embedded files are read-only)";
        Log_Print(LevelLoad_LastError);
        return -1;
    }
    // Items in any state other than 0, 3 or 99 are finished before the board is read. They are
    // gathered first so that the list is not being walked while BDP_Finish works on its pieces.
    std::vector<PieceRef> in_flight;
    for (const PieceRef& p : Pieces_List)
        if (p->color == PIECE_BDP && p->state2 != 0 && p->state2 != 3 && p->state2 != 99) in_flight.push_back(p);
    for (const PieceRef& p : in_flight) BDP_Finish(p);

    LevelFileData data;
    LevelSettings& h = data.header;
    std::memset(&h, 0, sizeof h);
    h.version = LevelFile_VersionField(Version_Major, Version_Minor);
    h.table_dx = Table_DX;
    h.table_dy = Table_DY;
    h.time = (int32_t)(Level_Time / 1000);
    h.ShieldPercent = Level_ShieldPercent;
    h.LaserPercent = Level_LaserPercent;
    h.GoldenPercent = Level_GoldenPercent;
    h.BombPercent = Level_BombPercent;
    h.FrozenPercent = Level_FrozenPercent;
    h.Coin1Proc = Level_Coin1Proc;
    h.Coin2Proc = Level_Coin2Proc;
    h.ManaBottleGenPeriod = Level_ManaBottleGenPeriod;
    h.PesticideProc = Level_PesticideProc;
    h.MovesProc = Level_MovesProc;
    if (Room_crt < 0) Log_Debug("LevelSave: no current room");
    h.RoomCrt = Room_crt;
    // A missing set is written as zeros rather than skipped, so the sets after it keep their
    // index.
    for (int s = 0; s < ProbSets_Count && s < PROBSETS_MAX; ++s) {
        std::vector<int32_t> w(PROBSET_KINDS, 0);
        if (ProbSets[s])
            for (int k = 0; k < PROBSET_KINDS; ++k) w[k] = ProbSets[s]->weights[k];
        data.weights.push_back(std::move(w));
    }
    // Empty room slots are likewise written as zeros, since the cells' room_id values depend on
    // the position of each room.
    for (int i = 0; i < Rooms_Count && i < ROOMS_MAX; ++i) {
        std::vector<int32_t> f(LEVEL_ROOM_FIELDS, 0);
        if (Room* r = Rooms_Table[i].get()) {
            int32_t* src[LEVEL_ROOM_FIELDS];
            RoomFields(*r, src);
            for (int k = 0; k < LEVEL_ROOM_FIELDS; ++k) f[k] = *src[k];
        }
        data.rooms.push_back(std::move(f));
    }
    // The size is limited to what Table can hold, and without a table the level is saved with no
    // cells at all.
    int dx = std::clamp(Table_DX, 0, TABLE_SIZE), dy = std::clamp(Table_DY, 0, TABLE_SIZE);
    if (!Table[0][0]) dx = dy = 0;
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            const Table_cell* c = Table[x][y];
            LevelDataCell r;
            // Zeroing leaves colour 0 in a cell without a piece, which the load takes as empty.
            std::memset(&r, 0, sizeof r);
            r.void_ = c->void_;
            r.background = c->background;
            r.autospawn = c->autospawn;
            r.bg_initial = c->bg_initial;
            r.proxy = c->proxy;
            r.bottom_line = c->bottom_line;
            r.room_id = c->room_id;
            r.door_data = c->door_data;
            r.portal_data = c->portal_data;
            r.fow = c->fow;
            r.proxy_counter = c->proxy_counter;
            r.proxy_color = c->proxy_color;
            r.proxy_frame = c->proxy_frame;
            if (const Piece* p = c->piece_id.get()) {
                r.color = p->color;
                r.locks = p->shields_count;
                r.bomb = p->bomb;
                r.frozen = p->frozen;
                r.bdp_type = p->bdp_type;
                r.key_type = p->key_type;
                r.spelldata_state = p->spelldata_state;
                r.spelldata_force = p->spelldata_force;
                r.spelldata_counter = p->spelldata_counter;
                r.spelldata_timer = p->spelldata_timer;
            }
            data.cells.push_back(r);
        }
    // Replaces the size set earlier with the clamped one, so the header agrees with the number of
    // cells pushed.
    data.header.table_dx = dx;
    data.header.table_dy = dy;
    PlatWriteStream out;
    const std::string bytes = LevelFile_Serialize(data);
    out.WriteBytes(bytes.data(), bytes.size());
    if (!out.Commit(path)) {
        LevelLoad_LastError = "LevelSave: cant create level file " + path;
        Log_Print(LevelLoad_LastError);
        return -1;
    }
    LevelLoad_LastError.clear();
    return 0;
}
