// board/board.h — the match-3 board as the other folders see it: cells and pieces, colour sets and
// the tile table, rooms and the room scroll, the level file and the level information file.
// Not for drawing or play rules: those live in the board's own play files and call these records.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/ref.h"

struct PlatImage;
class BorderSlot;                            // the border frame's corner slot (built with the border)

// ---- reference counting ---------------------------------------------------------------------
// Pieces, rooms and colour sets are held through core's counted handle, under the board's names.
using BoardCounted = Counted;
template <class T>
using BoardRef = Ref<T>;

// ---- board size and geometry ----------------------------------------------------------------
inline constexpr int TABLE_SIZE   = 150;     // Table is TABLE_SIZE x TABLE_SIZE cells
inline constexpr int ROOMS_MAX    = 16;      // slots of Rooms_Table
inline constexpr int PROBSETS_MAX = 16;      // slots of ProbSets
inline constexpr int PROBSET_KINDS = 32;     // weights per colour set, indexed by kind code
inline constexpr int TILESETS_MAX = 16;      // slots of Tilesets
inline constexpr int TILESET_TILES = 32;     // tiles per tileset

// piece kind codes (Piece::color); 1..14 are the gems
enum : int {
    PIECE_RAINBOW        = 15,
    PIECE_SNOWBALL       = 16,
    PIECE_SCORELESS      = 22,
    PIECE_BDP            = 23,
    PIECE_SNOWBALL_SHOT  = 24,
    PIECE_MANA_BOTTLE    = 25,
    PIECE_COIN1          = 26,
    PIECE_COIN2          = 27,
    PIECE_BDP_TYPE20     = 30,
    PIECE_STOMPER        = 31,
    PIECE_TIMED_MANA     = 32,
    PIECE_TIMED_COIN1    = 33,
    PIECE_TIMED_COIN2    = 34,
};

// ---- pieces ---------------------------------------------------------------------------------
class Piece : public BoardCounted {
public:
    int        id = 0;                       // serial number from Piece_NextId
    int        x = 0, y = 0;                 // board pixel of the top-left corner (truncated xr, yr)
    int        color = 0;                    // kind code
    float      xr = 0, yr = 0;               // precise position
    float      speed = 0;                    // px/s of the current fall or swap
    float      speed_max = 0;                // px/s cap
    float      accel_grav = 0;               // px/s² of a fall; grows during the fall
    int        x_cell_src = 0, y_cell_src = 0, x_cell_dest = 0, y_cell_dest = 0;
    PlatImage* image = nullptr;              // animation strip
    float      image_id = 0;                 // current frame
    float      image_id2 = 0;                // snowball arrows frame 0..32
    int        image_dx = 0, image_dy = 0;   // frame size in pixels
    int        anim_timer = 0, anim_period = 0;  // ms
    int        img_count = 0;                // frames
    int        anim_direction = 0;           // 0 loops; 1 / -1 ping-pong
    int        triggered = 0;                // taken by the current resolution
    int        falling = 0;                  // 0 rest, 1 straight, 2 down-left, 3 down-right
    int        fall_y = 0, fall_x = 0;       // board pixel where the fall ends
    int        entering_table = 0;
    int        shields_count = 0;            // chains 0..2
    float      shield1_angle = 0, shield2_angle = 0;
    float      shield_img = 0;               // chain or frost frame 0..32
    Point      bz_pt0, bz_pt1, bz_pt2, bz_pt3;   // Bezier control points
    float      bz_t = 0;
    int        moving_on_bezier = 0;
    int        Rotation = 0;                 // degrees
    int        swap_state = 0;               // 0 none, 1 leading, 2 back, 3 carried
    BoardRef<Piece> swap_pair;
    float      swap_dist = 0;                // px still to cover
    int        swap_dir_x = 0, swap_dir_y = 0;
    PlatImage* shadow_img = nullptr;
    int        shadow_x = 0, shadow_y = 0;
    float      accel = 0;
    float      angle = 0;                    // bounce direction, degrees
    int        x_dir = 0;
    float      hovered_alpha = 0;
    int        stop_moving = 0;              // bit 1 fall blocked, bit 2 slide blocked
    float      Fade = 0;                     // drawing alpha 0..1
    float      Fade_speed = 0;               // per second; -997 marks removal at the next draw
    int        state2 = 0;                   // 99: destroyed
    int        frozen = 0;                   // frost hits left
    int        frozen_timer = 0;
    int        under_proxy = 0;
    BoardRef<Piece> coin_old_pc;             // the piece a coin or bottle replaced
    int        coin_timer = 0;               // ms
    float      shuffle_angle = 0, shuffle_dist_to_move = 0;
    int        shuffle_x_cell = 0, shuffle_y_cell = 0;
    int        launched_crt_tile_x = 0, launched_crt_tile_y = 0;
    int        launched_vertical = 0;        // 0 horizontal, 1 vertical, 2 both
    int        animated_always = 0;
    int        under_door = 0;
    int        bdp_type = 0;                 // item kind of an item to bring down
    int        key_type = 0;
    int        bounce_step = 0;
    float      bounce_dist = 0;
    float      bounce_timer = 0, bounce_cur_timer = 0, bounce_acc_timer = 0;
    float      bounce_tension = 0;
    float      bounce_scale = 0;
    int        temp_draw_x = 0, temp_draw_y = 0;
    float      temp_scale = 0;
    int        spelldata_state = 0, spelldata_force = 0, spelldata_counter = 0, spelldata_timer = 0;
    int        bomb = 0;
    int        bomb_img_id = 0;
    int        bomb_anim_timer = 0;

    virtual float CanBeAnimated();           // 0..1: animation strength (frost x0.3, chains x0.75)

    // list bookkeeping: where the piece sits in Pieces_List while it is listed
    bool                                     listed = false;
    std::list<BoardRef<Piece>>::iterator     list_pos;
};
using PieceRef = BoardRef<Piece>;

extern std::list<PieceRef> Pieces_List;      // every live piece, in creation order
extern float    Piece_StartSpeed;            // 10000 px/s
extern float    Piece_Gravity;               // 3000 px/s²
extern float    Piece_SpeedCap;              // Piece_StartSpeed after Pieces_Clear
extern int      Piece_NextId;                // 1 after start-up; never reset
extern PieceRef Cell_ReserveMarker;          // kept in busy to hold a cell closed; never listed
extern int      Color_LastPicked;            // last result of Color_PickRandom

void     Pieces_Init();                      // start-up
void     Pieces_Clear(int flag);             // 0 empty the list; 1 destroy the current room's pieces
PieceRef Piece_Create(int x, int y, int color, PlatImage* image, float frame,
                      int image_dx, int image_dy, int launched_vertical);
void     Piece_Destroy(const PieceRef& piece);   // state2 99, out of the list; the cell is the caller's
PieceRef Gem_Create(int x, int y, int color);
int      Color_PickRandom(int set);          // -1: the current room's set
PieceRef Piece_CreateByColor(int x, int y, int color);   // board pixels
PieceRef Piece_SpawnRandom(int set, int x, int y);

// ---- cells ----------------------------------------------------------------------------------
class Table_cell {
public:
    int        background = 0;               // 0 none, 1 snow, 2+ ice; -1/-2 completed look
    int        bg_initial = 0;
    int        ContTile = 0;
    PieceRef   piece_id;
    int        DelayEffect = 0;              // ms
    float      alpha = 0;
    float      alpha_completed = 0;
    int        void_ = 0;                    // "void": 1 outside the playing field
    PieceRef   busy;                         // reservation (falling piece or Cell_ReserveMarker)
    int        autospawn = 0;                // colour-set index to spawn from; -1 none
    int        autospawn_timer = 0;          // ms
    int        busy_delay = 0;               // ms
    int        Cycle_Cnt = 0;
    int        delay_timer = 0;
    int        anim_timer = 0;               // ms
    int        proxy = 0;                    // box level; >0 closes the cell
    int        proxy_counter = 0;
    int        proxy_color = 0;
    int        proxy_frame = 0;
    int        bottom_line = 0;              // item exit kind; 0 none
    int        Key_type = 0;
    float      img_id = 0;                   // tile variant; door button frame
    float      img2_id = 0;                  // door frame 0..10
    BorderSlot* border_ne = nullptr;         // corner slots of the border frame (made by the border)
    BorderSlot* border_nw = nullptr;
    BorderSlot* border_se = nullptr;
    BorderSlot* border_sw = nullptr;
    int        border_sides = 0;
    int        room_id = 0;                  // owning room; -1 none
    int        door_data = 0;                // low byte door; bit 0 portal look; bit 2 mark; bits 8..15 target
    int        portal_data = 0;              // low byte 0 none, 1 locked, 2 opening; bits 8..15 image
    float      alpha_portal = 0;
    int        fow = 0;                      // fog
    float      Fow_weight = 0;
    int        Fow_frame_number = 0;
    float      Fow_Rotation = 0;
    float      Fow_Rotation_speed = 0;
    float      Fow_ScaleX_Counter = 0, Fow_ScaleY_Counter = 0;
    int        closest_room_id = -1;

    static Table_cell* Create();
    static void        Copy(int x1, int y1, int x2, int y2, Table_cell* (*dst)[TABLE_SIZE],
                            Table_cell* (*src)[TABLE_SIZE], int mode);
    void               Reset(int x, int y, int room);
    static int         ComputeClosestRoom(int x, int y);
};

extern Table_cell* Table[TABLE_SIZE][TABLE_SIZE];   // Table[x][y]; made by Table_Init
extern int      Table_DX, Table_DY;          // cells of the level in play (<= TABLE_SIZE)
extern int      Tile_DX, Tile_DY, Tile_HalfDX, Tile_HalfDY;   // 64 (56 with small gems)
extern int      Cell_DX, Cell_DY, Cell_HalfDX, Cell_HalfDY;   // from the current room
extern int      Table_X0, Table_Y0;          // pixel of cell (0, 0): always 0
extern int      Table_PxDX, Table_PxDY;      // board size in pixels
extern float    Screen_ZoomX, Screen_ZoomY;  // always 1.0
extern int      Screen_X, Screen_Y;         // view scroll of the board: board pixel - view = screen pixel
extern Point    Cell_Hovered, Mouse_BoardPos, Cell_SelectedPos;   // made by Table_Init
extern int      Cell_Selected;               // reset by Table_ResetAll
extern int      Drag_Armed;                  // reset by Table_ResetAll

void     Table_Init();                       // start-up, after Pieces_Init
void     Table_ResetAll();                   // start-up and every level start

// The room a door leads to: bits 8..15 of its door data, where ROOM_TARGET_FIRST names room 0.
inline constexpr int ROOM_TARGET_FIRST = 99;
inline int Door_TargetRoom(int door_data)
{
    const int t = (door_data >> 8) & 0xFF;
    return t == ROOM_TARGET_FIRST ? 0 : t;
}
int      Table_InBounds(int x, int y);
bool     Board_SmallGems();                  // SMALLGEMS_MODE is 1: 56-pixel cells, low-definition tiles
void     Board_SetCellSize();                // 56 with SMALLGEMS_MODE 1, else 64
void     Board_InitBorders();                // board tile images, then Board_SetCellSize
void     Table_ClearStaleReservations();     // when a room change starts

// ---- colour sets and tile table --------------------------------------------------------------
class ProbSet : public BoardCounted {
public:
    int32_t              weights[PROBSET_KINDS] = {};
    std::vector<int32_t> colors;             // pick array: kind k repeated weight k times
    int32_t              color_array_dim = 0;
    int32_t              unique_colors_number = 0;
    int32_t              empty00 = 0, empty01 = 0, empty02 = 0, empty03 = 0;

    static void     Init();                  // start-up
    static void     Reset();                 // before a level's sets are read
    static ProbSet* Create();                // next set, or nullptr when 16 are out
    void            CreateArray();
    static void     CreateArrayAll();
    static void     SetCrt(int index);
};
inline constexpr int PROBSET_WEIGHT_MAX = 1000;   // weights above this make a file corrupt

extern BoardRef<ProbSet> ProbSets[PROBSETS_MAX];
extern int      ProbSets_Count;              // sets handed out for this level
extern int      ProbSet_Crt;                 // -1 after a reset
extern int      Level_WinCounter;            // losses of this level since its last win

class Tile {
public:
    PlatImage* image = nullptr;
    PlatImage* shadow_img = nullptr;
    int        shadow_x = 0, shadow_y = 0;
    PlatImage* glow_img = nullptr;
    int        glow_x = 0, glow_y = 0;
    PlatImage* reflexion_img = nullptr;
    int        reflexion_x = 0, reflexion_y = 0;
    int        img_dx = 0, img_dy = 0;
    int        img_count = 0;
    int        anim_period = 0;              // ms per frame; 0 = still

    // fills the tile from the table text; 1 found, 0 missing (with a debug line)
    static int Read_Info_File(const std::string& text, const std::string& name, int index, Tile* tile);
};

class Tileset {
public:
    int         tiles_count = 0;
    Tile        tiles[TILESET_TILES];
    std::string filename;                    // family name, "gem"

    static void Create(Tileset* tileset, int count, const std::string& name);
    static void Add(int count, const std::string& name);
    static void Set_Crt(int index);
};

extern Tileset  Tilesets[TILESETS_MAX];
extern int      Tilesets_Count;
extern int      Tilesets_Crt;                // 0; -1 selects the mixed map
extern int      Tiles_MixedMap[TILESET_TILES][2];   // (tileset, tile) pairs
extern const char* const TILES_TABLE_PATH;   // "incbin::./images/pieces/tiles.txt"

void     Tilesets_Init();                    // start-up: the 14 gems
Tile*    Tile_ForColor(int color);
void     BDP_LoadTile(Tileset* tileset, const std::string& name, int index);

// ---- rooms ----------------------------------------------------------------------------------
class Room : public BoardCounted {
public:
    int32_t id = 0, id_next = 0, id_prev = 0;
    int32_t x_cell = 0, y_cell = 0, x2_cell = 0, y2_cell = 0, dx_cells = 0, dy_cells = 0;
    int32_t dx_px_cell = 0, dy_px_cell = 0;
    int32_t x_px = 0, y_px = 0, dx_px = 0, dy_px = 0, x2_px = 0, y2_px = 0;
    int32_t prob_set_id = 0;
    int32_t state = 0;                       // -1 not entered, 0 left, 1 current, 2 left completed
    int32_t dir_prev = 0, dir_next = 0;      // 0 up, 1 left, 2 down, 3 right, -1 none
    int32_t scanned = 0;
    int32_t empty00 = 0, empty01 = 0;

    static int Init();                       // start-up
    static int OnLevelStart();
    static int CreateFirst(int dx, int dy, int keep);
    int        SetupTable();
    int        SetToTable(int flag);
    static int SetAllToTable(int flag);
    static int ComputeTotalTableSize();
    int        SetDx(int n);
    int        SetDy(int n);
    static int SetCrt(int room, int done);
    int        ComputePixelsCoordinates();
    int        ComputeScreenCellSize();
    int        ComputeScreenCoords(int& x, int& y);
    static int ComputeScreenZoom();
    static int ComputeScreenGlobals(int dx_px_cell, int dy_px_cell);
    static int SetPiecesPositionFromParams(int cell_dx, int cell_dy);
    int        ComputeDrawParams();
    static int ChangeStart(int room, int markDone);
    static int ChangeUpdate();               // every frame of the match-3 mode
    static int IsInsideCrt(int x, int y);
};
using RoomRef = BoardRef<Room>;

extern RoomRef  Rooms_Table[ROOMS_MAX];
extern int      Rooms_Count;
extern int      Room_crt;                    // -1 none
extern RoomRef  Room_crt_obj;
extern int      Rooms_Completed[ROOMS_MAX];
extern int      Room_Scrolling;
extern int      Door_clicked;
extern float    Room_ScrollProgress;         // 0..700
extern float    Room_ScrollSpeed;
extern int      Room_ScrollTarget;
extern int      Room_ScrollMarkDone;
extern float    Room_ScrollStartX, Room_ScrollStartY;
extern float    Room_ScrollDeltaX, Room_ScrollDeltaY;
extern int      Room_ScrollSavedPause;

// ---- level file -----------------------------------------------------------------------------
struct LevelFileStr { int32_t v1 = 0, v2 = 0; };

struct LevelSettings {                       // the 168-byte header, fields in file order
    int32_t bytesize, name1, name2, version, table_dx, table_dy, time, cell_bytesize;
    int32_t ShieldPercent, LaserPercent, GoldenPercent, BombPercent, FrozenPercent;
    int32_t Coin1Proc, Coin2Proc, ManaBottleGenPeriod, FrozenGenPeriod, PesticideProc, MovesProc;
    int32_t ProbSetCount, RoomCount, RoomCrt, Coin1GenPeriod, Coin2GenPeriod;
    int32_t empty[18];
};
struct LevelDataCell {                       // one 112-byte cell record, fields in file order
    int32_t void_, background, color, locks, autospawn, bomb, laser, golden, bg_initial, proxy;
    int32_t frozen, bottom_line, room_id, door_data, portal_data, bdp_type, fow, key_type;
    int32_t proxy_counter, proxy_color, proxy_frame, empty15, empty16, empty17;
    int32_t spelldata_state, spelldata_force, spelldata_counter, spelldata_timer;
};
struct OldGF_LevelSettings {
    int32_t bytesize = 0, table_dx = 0, table_dy = 0, time = 0, cell_bytesize = 0;
    int32_t ShieldPercent = 0, LaserPercent = 0, GoldenPercent = 0, BombPercent = 0, FrozenPercent = 0;
    int32_t Coin1GenPeriod = 0, Coin2GenPeriod = 0, ManaBottleGenPeriod = 0, FrozenGenPeriod = 0;
    int32_t empty6 = 0, empty7 = 0;
};
inline constexpr int LEVEL_HEADER_BYTES = 168;
inline constexpr int LEVEL_CELL_BYTES   = 112;
inline constexpr int LEVEL_SET_BYTES    = 128;
inline constexpr int LEVEL_ROOM_BYTES   = 96;
inline constexpr int LEVEL_TAG_BYTES    = 8;

// The fields of a room record, in file order: the reader, the writer, the level tool and the
// tests all index a record by these.
enum LevelRoomField : int {
    ROOM_FIELD_ID, ROOM_FIELD_NEXT, ROOM_FIELD_PREV, ROOM_FIELD_X, ROOM_FIELD_Y, ROOM_FIELD_X2, ROOM_FIELD_Y2,
    ROOM_FIELD_DX, ROOM_FIELD_DY, ROOM_FIELD_DX_PX_CELL, ROOM_FIELD_DY_PX_CELL, ROOM_FIELD_X_PX, ROOM_FIELD_Y_PX,
    ROOM_FIELD_DX_PX, ROOM_FIELD_DY_PX, ROOM_FIELD_X2_PX, ROOM_FIELD_Y2_PX, ROOM_FIELD_SET, ROOM_FIELD_STATE,
    ROOM_FIELD_DIR_PREV, ROOM_FIELD_DIR_NEXT, ROOM_FIELD_SCANNED, ROOM_FIELD_EMPTY0, ROOM_FIELD_EMPTY1,
    LEVEL_ROOM_FIELDS
};
static_assert(LEVEL_ROOM_FIELDS * 4 == LEVEL_ROOM_BYTES);
static_assert(sizeof(LevelSettings) == LEVEL_HEADER_BYTES);
static_assert(sizeof(LevelDataCell) == LEVEL_CELL_BYTES);

// A whole level file as plain data: what the reader checked and what the writer writes.
struct LevelFileData {
    LevelSettings              header{};     // as read (bytesize/cell_bytesize as in the file)
    std::vector<std::vector<int32_t>> weights;   // ProbSetCount sets of 32
    std::vector<std::vector<int32_t>> rooms;     // RoomCount rooms of 24 fields
    std::vector<LevelDataCell> cells;        // table_dy x table_dx, row by row
    std::vector<std::string>   warnings;     // MORE / FEWER lines
};

// Reader and writer of the plain data. The reader checks every count, size and index before use;
// false plus a message naming the file and the fault.
bool        LevelFile_Parse(const std::string& bytes, const std::string& name, LevelFileData& out,
                            std::string& error);
std::string LevelFile_Serialize(const LevelFileData& data);   // always 168/112 layouts
void        Tag_Pack(const char* text, int32_t& v1, int32_t& v2);
int32_t     LevelFile_VersionField(int major, int minor);     // "1.01" from 1, 1

extern const char* const Level_Incbin_Prefix;   // "incbin::"
extern std::string Level_Path;               // path of the last LevelLoad_Current
extern std::string LevelLoad_LastError;      // message of the last failed load or save
extern int      Level_Loading;               // 1 while the cells are made
extern int64_t  Level_Time;                  // microseconds
extern int      Level_ShieldPercent, Level_LaserPercent, Level_GoldenPercent, Level_BombPercent;
extern int      Level_BombBonus;             // per mille more bombs: the shop's upgrades of the match
extern int      Level_FrozenPercent, Level_Coin1Proc, Level_Coin2Proc;
extern int      Level_ManaBottleGenPeriod, Level_ManaGenPeriod, Level_PesticideProc, Level_MovesProc;
extern int      Level_Coin1GenPeriod, Level_Coin2GenPeriod;
extern int      Tiles_AtLoad;                // tile cells counted after a load
extern int      Match_ManabottlesStartOfLevel, Match_HammerRefillStartOfLevel;
extern int      Match_Coin1_StartOfLevel, Match_Coin2_StartOfLevel;

int         LevelSave(const std::string& path);   // 0 written; -1 with LevelLoad_LastError set
                                             // (version from Version_Major / Version_Minor)
int         LevelLoad(const std::string& path);   // 0 loaded; -1 (board untouched) on a bad file
int         LevelLoad_Bytes(const std::string& bytes, const std::string& name);   // the same, from memory
int         LevelLoad_Current();             // the embedded file of LevelCrt; -1 when it is missing
                                             // or bad: the caller decides (nothing ends the program here)
std::string Level_FileName(int level, const char* ext);   // "./levels/gf_level_007.lev"

// ---- level information file -------------------------------------------------------------
int         LevelInfo_Load();                // folder id of "folder1=", 0 without a file
std::string LevelInfo_GetValue(const std::string& key);
