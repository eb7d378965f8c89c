// board/items.cpp — items to bring down (seeds, keys, hammer refills, mana bottles, money bags,
// amulets, inventory objects) and their exits, their rewards and their spiral off the board; coins
// and mana bottles, the timed ones that small matches drop and that melt back into gems; frozen
// pieces; portals and the keys that open them; the 3 x 3 hammer block.
#include "board/board_specials.h"

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"
#include "spells/spells.h"
#include "scenes/scenes.h"
#include "board/board_local.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Handles the special pieces of the board: items that must reach an exit, coins and bottles,
// frost, and portals. BDP_Create places an item, BDP_Update watches for an exit, BDP_Collect pays
// the reward and starts the flight, and BDP_LeaveUpdate flies the item out and destroys it. Coins
// are made by Coin_Create and end in Coin_Collect, or melt into gems through TimedCoins_Update. A
// cell refers to a piece in two ways, piece_id for the one standing there and busy for a
// reservation, and collecting clears both so that no cell keeps pointing at a piece that is gone.
int BDP_FlyTargetX = 0, BDP_FlyTargetY = 0;
// DEV_COLLECT_FIRST takes the first resting item met in the current room and then resets to 0. A
// positive number n takes the next n resting items wherever they are.
int Dev_ForceCollect = 0;
// Tile number for each inventory kind, counted from ITEM_KIND_INV_FIRST, within the tile set
// BDP_SetIdx.
int BDP_InvIconIds[BDP_INV_ICONS] = {};
int BDP_SetIdx = TILESET_INV_OBJECTS;
int Match_Timed_Coin1_gathered = 0, Match_Timed_Coin2_gathered = 0;
// Holds two counts in one number: a big bottle adds 1000 and a small timed one adds 1, so 2003
// means two big and three small.
int Match_manabottles_counted = 0;
int Match_AmuletsNbr = 0;

namespace {

constexpr int   COIN_SIZE          = 48;     // every coin and bottle piece is made 48 x 48
constexpr int   COIN_FRAME_MS      = 20;
constexpr int   ITEM_STRIP_FRAMES  = 32;
constexpr float ITEM_FADE_IN       = 0.001f;
constexpr float ITEM_FADE_IN_SPEED = 0.35f;
constexpr float ITEM_FLY_FADE      = -0.35f;
constexpr float ITEM_FLY_TURN      = 200.0f; // degrees a second
constexpr int   ITEM_OFFSCREEN     = 100;    // px beyond the top, left and right edges
// The fade of a flying item is held at this floor, and reaching it ends the flight.
constexpr float ITEM_GONE_FADE     = 0.01f;
constexpr int   ITEM_SPARKS        = 16;
constexpr int   MONEY_BAG_GOLD     = 200;
constexpr int   MONEY_BAG_COINS    = 50;     // tossed 50 ms apart
constexpr int   MANA_BOTTLE_LEVEL  = 5;      // a big bottle fills the bar of mana level 5
constexpr int   BIG_BOTTLE_COUNT   = 1000;   // Match_manabottles_counted per big bottle
constexpr int   COIN_CHANCE_RANGE  = 1000;
constexpr int   MANA_CHANCE_RANGE  = 900;
constexpr int   PORTAL_EFFECTS     = 5;
constexpr int   COIN_FLY_STEP_MS   = 150;
constexpr int   COIN_PUFF_RADIUS   = 32;     // the puff ring of a collected coin
constexpr float COIN_PUFF_SPEED    = 5.0f;
constexpr int   TOSS_FRAMES        = 32;     // coins tossed out of a money bag
constexpr int   TOSS_LAYER         = -1;
constexpr float TOSS_GRAVITY       = 2.0f;
constexpr int   PLANT_R = 120, PLANT_G = 247, PLANT_B = 255;   // colour of the item scans
constexpr int   MAP_LAYER1 = 245, MAP_LAYER2 = 254, MAP_LAYER3 = 255;   // brightness bands of a scan
constexpr int   MAP_DENSITY        = 4;      // one spawn in this many bright pixels
constexpr int   MAP_STEPS          = 2;      // columns a scan sweeps per run
constexpr int   MAP_SPEED          = 10;     // ms between runs

// Every cell of the array exists for the whole run, also beyond the level in play.
bool CellExists(int x, int y) { return x >= 0 && y >= 0 && x < TABLE_SIZE && y < TABLE_SIZE && Table[x][y]; }

// This style variant changes coin payouts, spawn chances and the kinds of item that can appear.
bool ReducedCoins() { return Style_Has(RELAXED_MATCH3_ONLY); }

// Finds the cell from the piece's top left corner: with cells 64 px wide, a piece 130 px from the
// board's left edge is in column 2. Without a cell size the result is -1, -1, which the callers'
// bounds checks turn away.
Point CellOf(const Piece* p)
{
    if (Cell_DX <= 0 || Cell_DY <= 0) return Point{-1, -1};
    return Point{(p->x - Table_X0) / Cell_DX, (p->y - Table_Y0) / Cell_DY};
}


// every reservation on the board (or in the current room only) that names the piece is dropped
void ClearReservations(const Piece* piece, bool room_only)
{
    // With room_only but no current room the range stays the whole board. The room's far edges are
    // exclusive.
    int x0 = 0, y0 = 0, x1 = Table_DX, y1 = Table_DY;
    if (room_only && Room_crt_obj) {
        x0 = std::max(Room_crt_obj->x_cell, 0);
        y0 = std::max(Room_crt_obj->y_cell, 0);
        x1 = std::min(Room_crt_obj->x2_cell, Table_DX);
        y1 = std::min(Room_crt_obj->y2_cell, Table_DY);
    }
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (Table[x][y]->busy == piece) Table[x][y]->busy = nullptr;
}

bool IsSeed(int kind) { return kind >= ITEM_KIND_SEED_FIRST && kind <= ITEM_KIND_SEED_LAST; }
bool IsInvObject(int kind) { return kind >= ITEM_KIND_INV_FIRST && kind <= ITEM_KIND_INV_LAST; }

// The tile of an item family, loaded on its first use; nullptr when it has no image.
Tile* ItemTile(int set, const char* family, int index)
{
    // The indices are checked before the table is touched. A tile whose load failed still has no
    // image, so the next call tries again.
    if (set < 0 || set >= TILESETS_MAX || index < 0 || index >= TILESET_TILES) return nullptr;
    Tile* t = &Tilesets[set].tiles[index];
    if (!t->image) BDP_LoadTile(&Tilesets[set], family, index);
    return t->image ? t : nullptr;
}

// How an item is drawn: image, size, frame time and frame count. The defaults describe a still
// picture with one frame, which StripLook and TileLook change for animated ones.
struct ItemLook {
    PlatImage* image = nullptr;
    int        w = 0, h = 0;
    int        period = 0, count = 1;
    int        first = 0, last = 0;          // start frame drawn from first..last
};

// Takes the strip to have 32 frames without asking the image; callers with a single picture set
// the count back afterwards.
ItemLook StripLook(PlatImage* img, int period, int first, int last)
{
    ItemLook l;
    l.image = img;
    l.w = PlatDraw_ImageWidth(img);
    l.h = PlatDraw_ImageHeight(img);
    l.period = period;
    l.count = ITEM_STRIP_FRAMES;
    l.first = first;
    l.last = last;
    return l;
}

ItemLook TileLook(const Tile* t, bool animated)
{
    ItemLook l;
    l.image = t->image;
    l.w = t->img_dx;
    l.h = t->img_dy;
    // The random start frame is drawn from 1 up to the last frame, so a 10-frame tile starts on
    // 1..9. A single-frame tile keeps the still defaults.
    if (animated && t->img_count > 1) {
        l.period = t->anim_period;
        l.count = t->img_count;
        l.first = 1;
        l.last = t->img_count - 1;
    }
    return l;
}

// What an item of this kind looks like, kind as finally decided.
ItemLook Item_Look(int kind, int key)
{
    // Each branch returns as soon as it finds an image; a missing one falls through to the marker
    // at the end, so an item gets a look even without its own picture.
    if (IsSeed(kind)) {
        if (const Tile* t = ItemTile(TILESET_SEEDS, "seed", kind - ITEM_KIND_SEED_FIRST)) return TileLook(t, false);
    } else if (IsInvObject(kind)) {
        const int icon = BDP_InvIconIds[kind - ITEM_KIND_INV_FIRST];
        if (BDP_SetIdx >= 0 && BDP_SetIdx < TILESETS_MAX && icon >= 0 && icon < TILESET_TILES &&
            Tilesets[BDP_SetIdx].tiles[icon].image)
            return TileLook(&Tilesets[BDP_SetIdx].tiles[icon], true);
    } else if (kind == ITEM_KIND_KEY) {
        if (const Tile* t = ItemTile(TILESET_KEYS, "key", key)) return TileLook(t, true);
        // The shared key picture stands in for a missing coloured one. It is a single picture, so
        // the strip's count of 32 is overwritten with 1.
        if (img_key) {
            ItemLook l = StripLook(img_key, 1, 0, 0);
            l.count = 1;
            return l;
        }
    } else {
        switch (kind) {
        case ITEM_KIND_HAMMER: if (img_bdp_hammer3) return StripLook(img_bdp_hammer3, 20, 1, 31); break;
        case ITEM_KIND_PLACE1: if (img_void_bdp1) return StripLook(img_void_bdp1, 40, 0, 31); break;
        case ITEM_KIND_PLACE2: if (img_void_bdp2) return StripLook(img_void_bdp2, 40, 0, 31); break;
        case ITEM_KIND_MANA: if (img_mana_bottle) return StripLook(img_mana_bottle, 10, 1, 31); break;
        case ITEM_KIND_MONEY: if (img_coinbag1) return StripLook(img_coinbag1, 25, 1, 31); break;
        default: if (img_amulet && kind == ITEM_KIND_AMULET) return StripLook(img_amulet, 20, 1, 31); break;
        }
    }
    // a missing image: the plain exit marker
    ItemLook l;
    l.image = img_bottom_line;
    l.w = PlatDraw_ImageWidth(img_bottom_line);
    l.h = PlatDraw_ImageHeight(img_bottom_line);
    l.period = 15;
    l.count = 1;
    return l;
}

// the kind an item finally has: seeds redrawn, bottles without spells, the reduced-coin variant;
// -1 when no item is made
int Item_FinalKind(int kind)
{
    // The steps build on one another: the redraw comes first, so the reduced variant judges the
    // redrawn kind. There, a kind in the seed range yields no item on levels 1 and 2 and a hammer
    // from level 3 on.
    if (IsSeed(kind) && LevelCrt > 2) kind = PlatRand_Int(98, 111);
    if (kind == ITEM_KIND_MANA && !Spells_AnyOwned) kind = ITEM_KIND_HAMMER;
    if (ReducedCoins()) {
        if (IsSeed(kind)) {
            if (LevelCrt <= 2) return -1;
            kind = ITEM_KIND_HAMMER;
        } else if (IsInvObject(kind) || kind == ITEM_KIND_PLACE1 || kind == ITEM_KIND_PLACE2) {
            kind = ITEM_KIND_MANA;
        }
    }
    return kind;
}

// An image scan over a collected item's picture, in the item's colour, at a screen point.
void MapEffect(PlatImage* image, int x, int y, int r, int g, int b)
{
    // The colour travels in the shared Gfx_ globals, which keep these values after the call; code
    // that needs another colour has to set its own.
    Gfx_Red = r;
    Gfx_Green = g;
    Gfx_Blue = b;
    MapEffect_Create(image, MAP_LAYER1, MAP_LAYER2, MAP_LAYER3, Gfx_MapLeafSpawn, Gfx_MapPuffSpawn, Gfx_MapStarSpawn,
                     MapEffect_NoCallback, 1, x, y, 0, 0, 1.0f, 0, MAP_DENSITY, MAP_STEPS, MAP_SPEED, 0, 1.0f, 0, 0);
}

void CollectSparks(int cx, int cy)
{
    for (int i = 0; i < ITEM_SPARKS; ++i)
        Gfx_CollectSpark((float)(cx + PlatRand_Int(-20, 20)), (float)(cy + PlatRand_Int(-20, 20)),
                         PlatRand_Int(10, 100));
}

} // namespace

// ---- items --------------------------------------------------------------------------------------

PieceRef BDP_Create(int x, int y, int kind, int key, int frozen)
{
    if (!CellExists(x, y)) return PieceRef();
    Table_cell* c = Table[x][y];
    // A kind of 0 and a key of -1 mean "as the cell says". They are filled in before
    // Item_FinalKind, so kinds that come from the cell are converted too.
    if (kind == 0) kind = c->bottom_line;
    if (key == -1) key = c->Key_type;
    kind = Item_FinalKind(kind);
    if (kind < 0) return PieceRef();

    const ItemLook look = Item_Look(kind, key);
    PieceRef p = Piece_Create(Table_X0 + x * Cell_DX, Table_Y0 + y * Cell_DY, PIECE_BDP, look.image, 0,
                              look.w, look.h, 0);
    // The item takes over an occupied cell. The old piece is remembered in coin_old_pc and its
    // reservations are dropped across the whole board before it is destroyed, so no cell goes on
    // waiting for it.
    if (c->piece_id && c->piece_id != p) {
        const PieceRef old = c->piece_id;
        p->coin_old_pc = old;
        ClearReservations(old.get(), false);
        Piece_Destroy(old);
    }
    c->piece_id = p;
    p->bdp_type = kind;
    p->key_type = key;
    p->frozen = frozen;
    p->anim_period = look.period;
    p->img_count = std::max(look.count, 1);
    p->anim_direction = 0;
    // Animated items start on a random frame, so that several on the board do not turn in step.
    p->image_id = look.last > look.first ? (float)PlatRand_Int(look.first, look.last) : (float)look.first;
    p->Fade = ITEM_FADE_IN;
    p->Fade_speed = ITEM_FADE_IN_SPEED;
    p->animated_always = 1;
    // a piece falling into the cell loses its place: the item is there now
    if (c->busy && c->busy != Cell_ReserveMarker && c->busy != p) {
        // The local copy keeps the piece usable after busy is cleared. Cell_ReserveMarker was
        // ruled out above because it is a mark and not a falling piece to destroy. The loops empty
        // the room cells that still hold the faller, then it is destroyed.
        const PieceRef faller = c->busy;
        if (Room_crt_obj) {
            const Room& r = *Room_crt_obj;
            for (int rx = std::max(r.x_cell, 0); rx < std::min(r.x2_cell, Table_DX); ++rx)
                for (int ry = std::max(r.y_cell, 0); ry < std::min(r.y2_cell, Table_DY); ++ry)
                    if (Table[rx][ry]->piece_id == faller) Table[rx][ry]->piece_id = nullptr;
        }
        Piece_Destroy(faller);
        c->busy = nullptr;
    }
    return p;
}

// Writes the key kind into the cell first and then calls BDP_Create with 0 and -1, so the kind and
// the default colour are read from the cell. A key other than -1 then replaces the colour on the
// finished piece.
PieceRef BDP_CreateType20(int x, int y, int key, int frozen)
{
    if (!CellExists(x, y)) return PieceRef();
    Table[x][y]->bottom_line = ITEM_KIND_KEY;
    PieceRef p = BDP_Create(x, y, 0, -1, 0);
    if (!p) return p;
    if (key != -1) p->key_type = key;
    p->frozen = frozen;
    return p;
}

// Run for an item in any state: one that is no longer on the board is passed on to its flight. An
// item still falling or being swapped waits until it rests, even above an exit.
int BDP_Update(const PieceRef& item)
{
    Piece* p = item.get();
    if (!p || IngameIntro_On) return 0;
    if (p->state2 != ITEM_ON_BOARD) return BDP_LeaveUpdate(item);
    if (p->falling || p->swap_state) return 0;
    const Point c = CellOf(p);
    if (!Table_InBounds(c.x, c.y)) return 0;
    // The exit is the bottom row, or a cell whose lower neighbour is void, has a door, or holds a
    // portal in state 1, the state Portals_Open looks for.
    bool exit = c.y == Table_DY - 1;
    if (!exit && Table_InBounds(c.x, c.y + 1)) {
        const Table_cell* below = Table[c.x][c.y + 1];
        exit = below->void_ || (below->door_data & 0xFF) != 0 || (below->portal_data & 0xFF) == 1;
    }
    // The special value is tested before the positive count, so it is not used up as a number.
    // Items already at an exit skip this and do not lower the count.
    if (!exit && Dev_ForceCollect == DEV_COLLECT_FIRST) {
        if (Room::IsInsideCrt(c.x, c.y)) {
            exit = true;
            Dev_ForceCollect = 0;
        }
    } else if (!exit && Dev_ForceCollect > 0) {
        exit = true;
        --Dev_ForceCollect;
    }
    if (exit) BDP_Collect(item);
    return 0;
}

int BDP_Collect(const PieceRef& item)
{
    Piece* p = item.get();
    if (!p || p->state2 != ITEM_ON_BOARD) return 0;   // an item is collected once
    // The argument may refer to the cell's own piece_id, which releasing the cell can empty; this
    // copy keeps the item alive to the end of the function.
    const PieceRef keep = item;
    const Point c = CellOf(p);
    // Set before anything is paid, so that a second call for the same item stops at the check
    // above.
    p->state2 = ITEM_LEAVING;
    // Released only if the cell still holds this item; by now another piece may stand there.
    if (Table_InBounds(c.x, c.y) && Table[c.x][c.y]->piece_id == keep) Cell_ReleasePiece(c.x, c.y);
    ClearReservations(p, true);

    // Starts the flight that BDP_LeaveUpdate carries on. Screen y grows downward, so an angle of
    // 90 means straight down, and x_dir of -1 makes the angle fall, which bends the path to the
    // right first.
    p->speed = 0;
    p->accel = PlatRand_Float(200.0f, 300.0f);
    p->angle = 90;
    p->x_dir = -1;
    p->Fade = 1.0f;
    p->Fade_speed = ITEM_FLY_FADE;
    const int sx = p->x + Cell_HalfDX - Screen_X, sy = p->y + Cell_HalfDY - Screen_Y;
    BDP_FlyTargetX = sx;
    BDP_FlyTargetY = sy;
    const int cx = sx, cy = sy;             // the effects take screen points
    const float fx = Board_FxVolume();
    const int kind = p->bdp_type;

    // Seeds return early: they show the scan and play their sound but give no reward and skip the
    // sparks at the end.
    if (IsSeed(kind)) {
        MapEffect(img_map_bdp_plant, sx - 20, sy - 40, PLANT_R, PLANT_G, PLANT_B);
        // the seed's own sound shares its file with the second mana sound
        Snd_Play(Snd_ManaAppears2, fx, 0.5f, Mouse_X);
        return 0;
    }
    if (IsInvObject(kind)) {
        // A level outside the table uses folder 0 instead of reading past the array.
        const int folder = LevelCrt >= 0 && LevelCrt <= LEVELS_SHIPPED ? Level_InvFolder[LevelCrt] : 0;
        init_inventory_object(folder, -1, kind, 0, 0, 0, 1);
        MapEffect(img_map_bdp_plant, sx - 20, sy - 40, PLANT_R, PLANT_G, PLANT_B);
    } else if (kind == ITEM_KIND_KEY) {
        // A key does not fly off: it opens its portals and is destroyed here. The view is sent to
        // the portal first. After this branch only cx and cy are used, which were worked out
        // earlier.
        Scroll_ToLevelPortal(p->key_type);
        Portals_Open(PieceRef(), p->key_type);
        MapEffect(img_map_bdp_keys, sx, sy, PLANT_R, PLANT_G, PLANT_B);
        Key_RemoveFromBoard(keep);
        Snd_Play(Snd_CollectMana, 0.7f * fx, 0.75f, Mouse_X);
    } else if (kind == ITEM_KIND_HAMMER) {
        Gfx_SparkBurst(p->x - Screen_X, p->y - Screen_Y, 0.2f, 15);
        ShopBuy_HammerCharge();
    } else if (kind == ITEM_KIND_MANA) {
        // The amount is the full bar of mana level 5, whatever level the player has reached.
        Mana_Add(Mana_Capacity[MANA_BOTTLE_LEVEL]);
        Match_manabottles_counted += BIG_BOTTLE_COUNT;
    } else if (kind == ITEM_KIND_MONEY) {
        // The whole sum is paid at once; the 50 tossed coins are for show, the last one 2450 ms
        // after the first.
        Money_Add(MONEY_BAG_GOLD, 0);
        ++Match_Coin1_gathered;
        for (int i = 0; i < MONEY_BAG_COINS; ++i)
            Gfx_TossSprite((float)cx, (float)cy, img_coin1, TOSS_FRAMES, TOSS_LAYER, 0, TOSS_GRAVITY, i * 50, 1);
    } else if (kind == ITEM_KIND_AMULET) {
        ++Match_AmuletsNbr;
    } else if (kind != 0 && kind != ITEM_KIND_PLACE1 && kind != ITEM_KIND_PLACE2) {
        MapEffect(img_map_bdp_plant, sx - 20, sy - 40, PLANT_R, PLANT_G, PLANT_B);
    }
    CollectSparks(cx, cy);
    return 0;
}

// The flight: the item drops, then circles out in a widening spiral; off the screen or faded out it
// is finished and leaves the list a second later.
int BDP_LeaveUpdate(const PieceRef& item)
{
    Piece* p = item.get();
    if (!p) return 0;
    if (p->state2 == ITEM_FINISHED) {
        // In the finished state falling no longer describes a fall: it holds the milliseconds
        // until the piece is destroyed.
        p->falling -= (int)Frame_ms;
        if (p->falling <= 0) Piece_Destroy(item);
        return 0;
    }
    if (p->state2 != ITEM_LEAVING) return 0;
    // The speed grows while the turn rate stays the same, and that widens the circle into a
    // spiral. At 200 degrees a second a turn takes 1.8 seconds; a 20 ms frame takes the angle from
    // 90 to 86.
    p->speed += p->accel * Frame_dt_s;
    p->angle += (float)p->x_dir * ITEM_FLY_TURN * Frame_dt_s;
    p->angle = std::fmod(p->angle, 360.0f);
    if (p->angle < 0) p->angle += 360.0f;
    const double rad = (double)(int)p->angle * 3.14159265358979323846 / 180.0;   // whole degrees
    const float step = p->speed * Frame_dt_s;
    // The position is summed in floats and then cut to whole pixels; adding to the integers
    // directly would lose steps shorter than a pixel.
    p->xr += step * (float)std::cos(rad);
    p->yr += step * (float)std::sin(rad);
    p->x = (int)p->xr;
    p->y = (int)p->yr;
    if (step != 0) Gfx_SparkBurst(p->x - Screen_X, p->y - Screen_Y, 0.05f, 15);
    if (p->Fade <= 0) p->Fade = ITEM_GONE_FADE;
    const int sx = p->x - Screen_X, sy = p->y - Screen_Y;
    // The position is the top left corner, so the left and top edges need a margin for the item to
    // leave the view fully. At the bottom it is out as soon as its upper edge passes the screen.
    if (sy < -ITEM_OFFSCREEN || sy > screen_dy || sx < -ITEM_OFFSCREEN || sx > screen_dx + ITEM_OFFSCREEN ||
        p->Fade <= ITEM_GONE_FADE) {
        // The effects tied to the item go now, while the piece itself stays listed for
        // ITEM_REMOVE_AFTER_MS more.
        BDP_ReleaseGfx(item);
        p->state2 = ITEM_FINISHED;
        p->falling = ITEM_REMOVE_AFTER_MS;
    }
    return 0;
}

// Only a key opens portals: every other item carries no colour, and colour 0 must open nothing.
int BDP_Finish(const PieceRef& item)
{
    // Ends an item without a flight or a reward. The item is passed to Portals_Open so that its
    // key_type decides the colour and the 0 is ignored.
    if (!item) return 0;
    BDP_ReleaseGfx(item);
    if (item->bdp_type == ITEM_KIND_KEY) Portals_Open(item, 0);
    Piece_Destroy(item);
    return 0;
}

// Items that are already leaving are skipped, so they do not get new effects on their way out.
int BDPs_CreateGfxAll()
{
    for (const PieceRef& p : Pieces_List)
        if (p->color == PIECE_BDP && p->state2 == ITEM_ON_BOARD)
            Gfx_CreateBdp(p.get());
    return 0;
}

// The effects are found by the piece's address, so this has to run before the piece is destroyed.
void BDP_ReleaseGfx(const PieceRef& item)
{
    if (item) Gfx_FreeOwned(item.get());
}

void Key_RemoveFromBoard(const PieceRef& item)
{
    if (!item) return;
    // Copied because the argument may be the cell's own piece_id, which is cleared two lines
    // below.
    const PieceRef keep = item;
    const Point c = CellOf(keep.get());
    if (Table_InBounds(c.x, c.y) && Table[c.x][c.y]->piece_id == keep) Table[c.x][c.y]->piece_id = nullptr;
    ClearReservations(keep.get(), true);
    Piece_Destroy(keep);
}

// ---- coins and bottles --------------------------------------------------------------------------

PieceRef Coin_Create(int x, int y, int color)
{
    PlatImage* img = nullptr;
    Sound snd = nullptr;
    // Colours not listed in the switch make a piece without an image and without a sound.
    bool appears = true;
    float rate = 1.0f;
    switch (color) {
    case PIECE_COIN1: img = img_coin1; snd = Snd_CoinAppears1; rate = 0.8f; break;
    case PIECE_TIMED_COIN1: img = img_coin1; snd = Snd_CoinAppears1; break;
    case PIECE_COIN2: case PIECE_TIMED_COIN2: img = img_coin2; snd = Snd_CoinAppears2; break;
    case PIECE_TIMED_MANA: img = img_smallmana_bottle; snd = Snd_ManaAppears1; break;
    case PIECE_MANA_BOTTLE: img = img_mana_bottle; snd = Snd_ManaAppears1; break;
    case 28: img = img_void_bdp1; snd = Snd_ManaAppears1; break;
    case 29: img = img_void_bdp2; snd = Snd_ManaAppears1; break;
    default: appears = false; break;
    }
    PieceRef p = Piece_Create(Table_X0 + x * Cell_DX, Table_Y0 + y * Cell_DY, color, img, 0, COIN_SIZE, COIN_SIZE, 0);
    p->anim_period = COIN_FRAME_MS;
    // Without an image the strip length of 32 is assumed, so the random start frame below still
    // has a valid range.
    p->img_count = img ? std::max(PlatDraw_ImageFrames(img), 1) : ITEM_STRIP_FRAMES;
    p->image_id = (float)PlatRand_Int(0, p->img_count - 1);
    p->coin_timer = COIN_LIFE_MS;
    p->animated_always = 1;
    // bottles and the placeholders swing back and forth, coins turn one way
    const bool swings = color == PIECE_MANA_BOTTLE || color == PIECE_TIMED_MANA || color == 28 || color == 29;
    p->anim_direction = swings ? 1 : 0;
    // The coin replaces the piece standing in the cell and remembers it in coin_old_pc. Outside
    // the array the coin is still made and returned but belongs to no cell.
    if (CellExists(x, y)) {
        Table_cell* c = Table[x][y];
        if (c->piece_id && c->piece_id != p) {
            p->coin_old_pc = c->piece_id;
            Piece_Destroy(c->piece_id);
        }
        c->piece_id = p;
    }
    // Silent while a level loads, or all the coins placed on the map would sound at once.
    if (appears && Level_Loading == 0) Snd_Play(snd, Board_FxVolume(), rate, Mouse_X);
    return p;
}

float Coin_ManaFactor(double left, double whole)
{
    // a level with nothing to divide by counts as run out: the largest factor
    if (whole <= 0) return 2.0f;
    // Grows from 1 with everything left to 2 with nothing left: 15 of 60 gives 1.75. The clamp
    // holds it at 1 when more is left than the level began with, as after bought time.
    return (float)std::clamp(2.0 - left / whole, 1.0, 2.0);
}

int Coin_TrySpawnAt(int x, int y)
{
    // Called for cells of a finished match, so a cell that already holds a piece again is refused,
    // as is a void one.
    if (!Table_InBounds(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    if (c->piece_id || c->void_) return 0;
    const bool timed = Style_Timed();
    // Timed levels and the reduced variant halve the coin chances. The comparison is strict: a
    // setting of 50 wins on 1..49 out of 1000, and halved to 25 it wins on 1..24.
    float q = timed || ReducedCoins() ? 0.5f : 1.0f;
    if ((float)PlatRand_Int(1, COIN_CHANCE_RANGE) < (float)Level_Coin1Proc * q) {
        Coin_Create(x, y, PIECE_TIMED_COIN1);
        return 1;
    }
    // The draws are made one after another, so the second coin gets its chance just when the first
    // has failed, and the bottle when both have.
    if ((float)PlatRand_Int(1, COIN_CHANCE_RANGE) < (float)Level_Coin2Proc * q) {
        Coin_Create(x, y, PIECE_TIMED_COIN2);
        return 1;
    }
    if (!Spells_AnyOwned) return 0;
    // In timed levels the extra 2 cancels the halving above, so bottles go from the plain chance
    // at the start to double at the end. For levels with moves, 1 is added to the divisor, which
    // keeps it above zero when the setting is 0.
    if (timed)
        q *= Coin_ManaFactor((double)(Match_Time_Left / 1000), (double)(Level_Time / 1000)) * 2.0f;
    else if (Style_Moves())
        q *= Coin_ManaFactor((double)Match_MovesLeft, (double)Level_MovesProc + 1.0);
    if ((float)PlatRand_Int(1, MANA_CHANCE_RANGE) < (float)Level_ManaBottleGenPeriod * q) {
        Coin_Create(x, y, PIECE_TIMED_MANA);
        return 1;
    }
    return 0;
}

void Coins_TrySpawnAfterMatch()
{
    // Matches of four or more give no timed piece, and a smaller one gives at most one: the loop
    // stops at the first cell that succeeds. The cells must have been emptied before this call.
    if (Match_Count >= 4) return;
    const int n = std::min(Match_Count, MATCH_CELLS);
    for (int i = 0; i < n; ++i)
        if (Coin_TrySpawnAt(Match_List[i].x, Match_List[i].y)) return;
}

namespace {

// An expired timed coin becomes a piece of its cell's set that makes no line; when every draw
// would make one, the last drawn stays and the cascade takes it.
void TimedCoin_Expire(const PieceRef& coin)
{
    const Point c = CellOf(coin.get());
    // The cell is changed only if the coin still stands in it; otherwise just the burst and the
    // clean-up below happen.
    if (Table_InBounds(c.x, c.y) && Table[c.x][c.y]->piece_id == coin) {
        Table_cell* cell = Table[c.x][c.y];
        const int px = Table_X0 + c.x * Cell_DX, py = Table_Y0 + c.y * Cell_DY;
        for (int i = 0; i < COIN_REDRAWS; ++i) {
            // Each draw is placed in the cell first, because Match_FindFrom reads the board. With
            // a minimum length of 3, a count of 2 keeps the gem and a count of 3 throws it away
            // and draws again.
            PieceRef p = Piece_SpawnRandom(cell->autospawn, px, py);
            if (!p) break;
            cell->piece_id = p;
            Match_FindFrom(c.x, c.y, 0, 0);
            if (Match_Count < Match_MinLength || i == COIN_REDRAWS - 1) break;
            cell->piece_id = nullptr;
            Piece_Destroy(p);
        }
        // The coin is still in the cell when no gem could be made at the first draw; the cell is
        // then left empty.
        if (cell->piece_id == coin) cell->piece_id = nullptr;
    }
    ClearReservations(coin.get(), false);
    Gfx_SetGemColor(coin->color);
    Gfx_CreateSprite(img_gem_explode, GFX_SPRITE, Cell_CentreBoardX(c.x), Cell_CentreBoardY(c.y), -5, 0, 0, 0, 1.0f, 1.0f, 1.0f,
                     PlatDraw_ImageFrames(img_gem_explode), 40, Gfx_Red, Gfx_Green, Gfx_Blue, 1, 0, 0, 1);
    Piece_Destroy(coin);
}

} // namespace

int TimedCoins_Update()
{
    // Walks over a copy, because an expiring coin adds and removes pieces in Pieces_List, which
    // would upset a loop over the list itself.
    const std::vector<PieceRef> walk(Pieces_List.begin(), Pieces_List.end());
    for (const PieceRef& p : walk) {
        // A piece may have been destroyed earlier in this same walk and live on just in the copy;
        // listed tells.
        if (!p->listed || p->under_proxy) continue;
        if (p->color != PIECE_TIMED_COIN1 && p->color != PIECE_TIMED_COIN2 && p->color != PIECE_TIMED_MANA) continue;
        p->coin_timer -= (int)Frame_ms;
        // The time also runs while the coin falls or is swapped, but the change waits until it
        // rests in a cell.
        if (p->coin_timer < 0 && !p->falling && !p->swap_state) TimedCoin_Expire(p);
    }
    return 0;
}

void Coin_Collect(const PieceRef& piece, int x, int y)
{
    // A frozen coin stays where it is and pays nothing until Frozen_Hit has taken off its frost.
    if (!piece || piece->frozen > 0) return;
    // Keeps the coin alive after the cell's reference is cleared, since the argument may be that
    // reference.
    const PieceRef coin = piece;
    const int k = coin->color;
    const bool reduced = ReducedCoins();
    const float fx = Board_FxVolume();
    const int cx = coin->x + Cell_HalfDX, cy = coin->y + Cell_HalfDY;
    // Two kinds of points are kept: cx and cy on the board for the puff, sx and sy on the screen
    // for flights that end at the gold counter.
    const int sx = cx - Screen_X, sy = cy - Screen_Y;
    switch (k) {
    case PIECE_COIN1:
        Money_Add(reduced ? 8 : 200, 0);
        Mana_Add(32);
        ++Match_Coin1_gathered;
        break;
    case PIECE_COIN2:
        Money_Add(reduced ? 40 : 5, 0);
        Mana_Add(64);
        ++Match_Coin2_gathered;
        break;
    case PIECE_TIMED_COIN1:
        Money_Add(reduced ? 8 : 3, 0);
        ++Match_Timed_Coin1_gathered;
        break;
    case PIECE_TIMED_COIN2:
        Money_Add(reduced ? 40 : 5, 0);
        ++Match_Timed_Coin2_gathered;
        break;
    case PIECE_TIMED_MANA:
        Mana_Add(24);
        ++Match_manabottles_counted;
        break;
    default: break;
    }
    if (k == PIECE_COIN1 || k == PIECE_TIMED_COIN1)
        Snd_Play(Snd_CoinTake, fx, 0.8f, Mouse_X);
    else if (k == PIECE_COIN2 || k == PIECE_TIMED_COIN2)
        Snd_Play(Snd_CoinTake, fx, 1.0f, Mouse_X);
    else if (k == PIECE_TIMED_MANA)
        Snd_Play(Snd_ManaTake, 0.5f * fx, 1.0f, Mouse_X);

    // the HUD's treasure chest has no place yet: the coins of the chest fly to the gold counter
    const int rings = k == PIECE_COIN2 ? 10 : k == PIECE_TIMED_COIN2 ? 16 : 5;
    if (k != PIECE_TIMED_MANA)
        Gfx_EmitCircle(rings, Igi_Gold_X, Igi_Gold_Y, -30, 1.0f, 255, 255, 255, img_fx_gold_input, 100, 200);
    if (k == PIECE_COIN1) CoinFly_Create(sx, sy, Igi_Gold_X, Igi_Gold_Y, 1, 4);
    else if (k == PIECE_COIN2) CoinFly_Create(sx, sy, Igi_Gold_X + 64, Igi_Gold_Y + 64, 2, 11);
    else if (k == PIECE_TIMED_COIN1) CoinFly_Create(sx, sy, Igi_Gold_X, Igi_Gold_Y, 1, 6);
    else if (k == PIECE_TIMED_COIN2) CoinFly_Create(sx, sy, Igi_Gold_X, Igi_Gold_Y, 2, 11);
    if (k == PIECE_COIN1 || k == PIECE_TIMED_COIN1 || k == PIECE_TIMED_COIN2 || k == PIECE_TIMED_MANA)
        Gfx_Puff(cx, cy, -5, COIN_PUFF_RADIUS, COIN_PUFF_SPEED, 1.0f, 200, 180, 100);
    // The trail's density follows the frame rate: an average of 60 gives 61 puffs, set 4 ms apart.
    // At a rate of 0 there is still one.
    if (k == PIECE_TIMED_MANA)
        for (int i = 0; i <= std::max(Avg_FPS, 0); ++i)
            Gfx_CreateOnBezier(img_puffball, GFX_BEZIER_TRACE, sx, sy, sx, sy - 100, Igi_Gold_X, sy - 100, Igi_Gold_X,
                               Igi_Gold_Y, -1, 1.0f, i * 4, 1.0f, 0, 1.0f, 1.0f, 1.0f, 32, 20, 255, 255, 255, 1, 0,
                               0, 0);

    if (Table_InBounds(x, y)) {
        // The given cell loses its reservation whichever piece made it; the call below then drops
        // reservations elsewhere that name this coin.
        Table_cell* c = Table[x][y];
        if (c->piece_id == coin) c->piece_id = nullptr;
        c->busy = nullptr;
    }
    ClearReservations(coin.get(), false);
    Piece_Destroy(coin);
}

void CoinFly_Create(int x1, int y1, int x2, int y2, int kind, int count)
{
    int jitter = 0;
    // The end is inclusive, so a count of 4 sends 5 coins, 150 ms apart from 150 to 750. The first
    // flies without jitter, the others spread around its path.
    for (int i = 0; i <= count; ++i) {
        if (i > 0) jitter = PlatRand_Int(-30, 30);
        // The curve bends at a quarter and three quarters of the way across, 31 to 50 px below the
        // start, which makes the coins dip before they rise or cross to the counter. The jitter is
        // added to the first bend.
        const int c1y = y1 + 30 + PlatRand_Int(1, 20) + jitter;
        const int c2y = y1 + 30 + PlatRand_Int(1, 20);
        Gfx_CreateOnBezier(kind == 2 ? img_coin2 : img_coin1, GFX_BEZIER_TRACE, x1, y1, x1 + (x2 - x1) / 4, c1y,
                           x1 + 3 * (x2 - x1) / 4, c2y, x2, y2, -1, 1.0f, COIN_FLY_STEP_MS * (i + 1), 1.0f, 0, 1.0f,
                           0.5f, 1.0f, 32, 20, 255, 255, 255, 1, 0, 0, 0);
    }
}

// ---- frost, portals, the hammer block -----------------------------------------------------------

int Frozen_Hit(int x, int y)
{
    if (!Table_InBounds(x, y)) return 0;
    const PieceRef p = Table[x][y]->piece_id;
    if (!p || p->frozen <= 0) return 0;
    // One hit takes one layer: a piece at 2 goes to 1 and is still frozen. The shards and the
    // flash appear for each layer.
    p->frozen = std::max(p->frozen - 1, 0);
    Gfx_ShardBurst(Cell_CentreScreenX(x), Cell_CentreScreenY(y), img_ice_frozen_broken, 1.0f, PlatDraw_ImageFrames(img_ice_frozen_broken),
                   30, 100.0f, 0.3f);
    Gfx_Emit(GFX_SPRITE, img_frozen, nullptr, 0, Cell_CentreScreenX(x), Cell_CentreScreenY(y), 1.0f, 1.0f, 0, 0, 0, 0, 0, 0, 1.0f, 20, 255,
             255, 255, -5, 1, 1, 0);
    return 0;
}

int Portals_Open(const PieceRef& item, int color)
{
    // A key piece overrides the color argument; callers without a piece pass an empty reference
    // and the colour itself.
    if (item) color = item->key_type;
    int opened = 0;
    for (int x = 0; x < Table_DX; ++x)
        for (int y = 0; y < Table_DY; ++y) {
            Table_cell* c = Table[x][y];
            // The low byte of portal_data is the state and the next one the colour: 0x0301 is
            // state 1 with colour 3 and becomes 0x0302. A portal already in state 2 is passed
            // over, so a second key of that colour does not start its effects again.
            if ((c->portal_data & 0xFF) != 1 || ((c->portal_data >> 8) & 0xFF) != color) continue;
            c->portal_data = (c->portal_data & ~0xFF) | 2;
            c->alpha_portal = 1.0f;
            Gfx_SetGemColor(color + 1);
            for (int i = 0; i < PORTAL_EFFECTS; ++i)
                Gfx_Emit(GFX_SPRITE, img_fx_portal, nullptr, 0, Cell_CentreBoardX(x), Cell_CentreBoardY(y), 0.7f, 2.0f + 0.5f * (float)i,
                         500 * i, PlatDraw_ImageFrames(img_fx_portal), 270, 20.0f, 0, 0, 1.0f, 20, Gfx_Red, Gfx_Green,
                         Gfx_Blue, -5, 1, 1, 0);
            ++opened;
        }
    // One sound however many portals opened. The result tells the caller whether at least one did.
    if (opened) Snd_Play(Snd_KeyLock, 0.8f * Board_FxVolume(), 1.0f, Mouse_X);
    return opened ? 1 : 0;
}

int Board_Hit3x3(int x, int y)
{
    // The block is cut to the board, with x1 and y1 exclusive: at cell 0, 0 it shrinks to 2 x 2,
    // and on a board 8 wide column 7 gives columns 6 and 7. A target far outside leaves an empty
    // range, and nothing explodes.
    const int x0 = std::max(x - 1, 0), y0 = std::max(y - 1, 0);
    const int x1 = std::min(x + 2, Table_DX), y1 = std::min(y + 2, Table_DY);
    if (x0 >= x1 || y0 >= y1) return 0;
    Bomb_ExplodeArea(x0, y0, x1 - x0, y1 - y0, 1);
    return 0;
}
