// board/pieces.cpp — pieces: the factory, the live list, the kind dispatch and the colour picks.
#include "board/board.h"
#include "board/board_local.h"
#include "board/board_specials.h"

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat_random.h"
#include "board/board_ingame.h"

#include <algorithm>

// Makes, lists and destroys the pieces of the board. Piece_SpawnRandom draws a kind with
// Color_PickRandom and gives it to Piece_CreateByColor, which picks the factory for that kind;
// plain gems go through Gem_Create to Piece_Create, which fills the common fields and appends the
// piece to Pieces_List. Piece_Destroy takes a piece off that list, but a cell holding it keeps its
// reference until the caller clears it.
std::list<PieceRef> Pieces_List;
float    Piece_StartSpeed = 10000.0f;
float    Piece_Gravity    = 3000.0f;
float    Piece_SpeedCap   = 10000.0f;
int      Piece_NextId     = 1;
PieceRef Cell_ReserveMarker;
int      Color_LastPicked = 0;
int      Level_BombBonus  = 0;

// the fallback kind of an empty colour set: a plain gem, so the board keeps playing
static constexpr int COLOR_FALLBACK = 1;

// Returns a factor, not a yes or no: 0 for no animation, 1 for unhindered, and the slowdowns
// multiply. A frozen rainbow behind a shield gives 1 x 0.3 x 0.75 = 0.225.
float Piece::CanBeAnimated()
{
    if (img_count < 1) return 0.0f;
    float r = 0.0f;
    if (color <= PIECE_RAINBOW || color == PIECE_STOMPER || animated_always == 1) r = 1.0f;
    if (frozen > 0) r *= 0.3f;
    if (shields_count > 0) r *= 0.75f;
    return r;
}

void Pieces_Init()
{
    Piece_StartSpeed = 10000.0f;
    Piece_Gravity = 3000.0f;
    Pieces_List.clear();
    Piece_NextId = 1;
    Img_LoadPieceImages();
    Pieces_Clear(0);
}

// Flag 0 empties the whole list and leaves the cells' references alone; any other flag destroys
// the pieces in the current room's rectangle, cut to the board, and empties those cells.
void Pieces_Clear(int flag)
{
    if (flag == 0) {
        // Must come before clear(), which kills every stored list_pos: a piece still held by a
        // cell may reach Piece_Destroy later, and listed keeps it from erasing through a dead
        // iterator.
        for (PieceRef& p : Pieces_List) p->listed = false;
        Pieces_List.clear();
    } else if (Room_crt_obj && Table[0][0]) {
        const Room& r = *Room_crt_obj;
        for (int y = std::max(0, r.y_cell); y < std::min(TABLE_SIZE, r.y2_cell); ++y)
            for (int x = std::max(0, r.x_cell); x < std::min(TABLE_SIZE, r.x2_cell); ++x) {
                Table_cell* c = Table[x][y];
                if (c->piece_id) Piece_Destroy(c->piece_id);
                c->piece_id = nullptr;
            }
    }
    Piece_SpeedCap = Piece_StartSpeed;
}

PieceRef Piece_Create(int x, int y, int color, PlatImage* image, float frame, int image_dx, int image_dy,
                      int launched_vertical)
{
    PieceRef p(new Piece);
    p->x = x;
    p->y = y;
    p->xr = (float)x;
    p->yr = (float)y;
    p->color = color;
    p->image = image;
    p->image_id = frame;
    p->image_dx = image_dx;
    p->image_dy = image_dy;
    p->id = Piece_NextId++;
    p->temp_scale = 1.0f;
    p->anim_period = 1;
    p->img_count = 1;
    p->speed = Piece_StartSpeed;
    p->speed_max = Piece_SpeedCap;
    p->accel_grav = Piece_Gravity;
    p->frozen_timer = 3;
    p->launched_crt_tile_x = -1;
    p->launched_crt_tile_y = -1;
    p->launched_vertical = launched_vertical;
    // The piece remembers its own place, so Piece_Destroy erases it without a search; std::list
    // iterators stay valid while other pieces come and go.
    p->list_pos = Pieces_List.insert(Pieces_List.end(), p);
    p->listed = true;
    return p;
}

void Piece_Destroy(const PieceRef& piece)
{
    if (!piece) return;
    PieceRef keep = piece;              // the list may hold the last reference
    keep->state2 = 99;
    if (keep->listed) {
        keep->listed = false;
        Pieces_List.erase(keep->list_pos);
    }
}

PieceRef Gem_Create(int x, int y, int color)
{
    Tile* t = Tile_ForColor(color);
    PieceRef p = Piece_Create(x, y, color, t->image, 0, t->img_dx, t->img_dy, 0);
    // The random period and start frame keep gems of one kind from animating in step. A tile
    // period of 30 gives 10 to 50, and the floor lifts anything under 15 to 15.
    p->anim_period = (int)std::max((float)t->anim_period + PlatRand_Float(-20.0f, 20.0f), 15.0f);
    p->img_count = t->img_count;
    p->anim_direction = 1;
    p->image_id = (float)PlatRand_Int(0, std::max(t->img_count - 1, 0));
    p->shadow_img = t->shadow_img;
    p->shadow_x = t->shadow_x;
    p->shadow_y = t->shadow_y;
    return p;
}

// Set -1 means the current room's set, or set 0 without a room. Each entry of colors is equally
// likely, so a kind listed twice comes up twice as often.
int Color_PickRandom(int set)
{
    if (set == -1) set = Room_crt_obj ? Room_crt_obj->prob_set_id : 0;
    // any index the set table does not hold, negative ones too, draws from set 0
    if (set < 0 || set >= ProbSets_Count || set >= PROBSETS_MAX) set = 0;
    ProbSet* ps = ProbSets[set].get();
    if (ProbSets_Count < 1 || !ps || ps->colors.empty()) {
        static bool told = false;               // spawns ask every frame: say it once
        if (!told) Log_Print("Color_PickRandom: colour set " + std::to_string(set) + " has no colour, using kind 1");
        told = true;
        Color_LastPicked = COLOR_FALLBACK;
        return COLOR_FALLBACK;
    }
    int n = (int)ps->colors.size();
    int i = (int)PlatRand_Float(0.0f, (float)n);
    // Guards the upper end: with 5 entries a draw of exactly 5.0 would index one past the last,
    // and becomes 4.
    i = std::clamp(i, 0, n - 1);
    Color_LastPicked = ps->colors[i];
    return Color_LastPicked;
}

PieceRef Piece_CreateByColor(int x, int y, int color)
{
    // x and y are pixels, but the item and coin factories want cells. With 50-pixel cells, x = 130
    // is column 2. This counts on Table_X0 and Table_Y0 being 0, as Room::ComputeDrawParams sets
    // them.
    int cx = Cell_DX > 0 ? x / Cell_DX : 0;
    int cy = Cell_DY > 0 ? y / Cell_DY : 0;
    PieceRef p;
    switch (color) {
    case PIECE_RAINBOW:     return Rainbow_Create(x, y);
    case PIECE_SCORELESS:   return Scoreless_Create(x, y);
    case PIECE_SNOWBALL:    return Snowball_Create(x, y, 0);
    case PIECE_BDP:         return BDP_Create(cx, cy, 0, -1, 0);
    case 18:                return Golden_Create(x, y, 18, img_golden2);
    case 21:                return Golden_Create(x, y, 21, img_golden3);
    case PIECE_COIN1: case PIECE_COIN2: case PIECE_TIMED_COIN1: case PIECE_TIMED_COIN2:
        return Coin_Create(cx, cy, color);
    case PIECE_MANA_BOTTLE: case PIECE_TIMED_MANA: case 28: case 29:
        p = Coin_Create(cx, cy, color);
        if (p) p->anim_direction = 1;
        return p;
    case PIECE_BDP_TYPE20:  return BDP_CreateType20(cx, cy, -1, 0);
    case PIECE_STOMPER:
        p = Gem_Create(x, y, color);
        Stomper_Make(p, 1, 0, 0);
        return p;
    default:                return Gem_Create(x, y, color);
    }
}

PieceRef Piece_SpawnRandom(int set, int x, int y)
{
    int color = Color_PickRandom(set);
    PieceRef p = Piece_CreateByColor(x, y, color);
    // The three chances add up in thousandths: a sum of 20 makes about 2 pieces in 100 bombs.
    if (p && PlatRand_Int(0, 1000) < Level_BombPercent + BombHelp_Chance + Level_BombBonus) p->bomb = 1;
    return p;
}
