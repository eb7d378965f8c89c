// board/border.cpp — the decorative frame drawn in the void cells that touch the playing field:
// twelve corner piece types chosen by which sides face the field, straight full-side pieces, the
// per-cell computation after every board change and the drawing of one cell's frame.
#include "board/board_ingame.h"

#include <algorithm>
#include <string>

#include "core/gfx.h"
#include "platform/plat_draw.h"

// Works out and draws the frame around the playing field. Each void cell has four quarter slots,
// and every field cell beside it merges a piece type into them; the merged sides are hashed to
// find the picture. Border_Init loads the types and pictures, Border_ComputeTable must run after
// the cells change, and DrawCell then reads the slots and side bits it left. Where a whole side is
// plain, one long picture replaces its two quarters.
BorderSlot* Border_Slots[BORDER_TYPES];
// Maps a side hash to its type number, with -1 where no type has that hash.
int         Border_HashTable[BORDER_HASH_SIZE];
int         Border_HalfX = 32, Border_HalfY = 32;
PlatImage*  Border_SideFull[BORDER_SIDES][BORDER_STYLES];
PlatImage*  Border_SideFull0[BORDER_SIDES];
int         Border_ComputedRoom = -2;

namespace {

constexpr int BORDER_IMAGE = 64;             // every piece and side is a 64 x 64 picture
constexpr const char* SIDE_NAMES[BORDER_SIDES] = {"n", "e", "s", "w"};
enum { SIDE_N, SIDE_E, SIDE_S, SIDE_W };

// Values for the four sides: 1 and 0 are fixed, -1 leaves the side open for merging. The row
// number is the type number, so the rows must keep the order of the BORDER_C constants used to
// index Border_Slots.
struct TypeDef { const char* name; int n, e, s, w; };
constexpr TypeDef TYPES[BORDER_TYPES] = {
    {"c1_sw", 1, 1, -1, -1},  {"c1_se", 1, -1, -1, 1},  {"c1_nw", -1, 1, 1, -1},  {"c1_ne", -1, -1, 1, 1},
    {"c2_nes", 1, 0, 1, -1},  {"c2_nws", 1, -1, 1, 0},  {"c2_esw", -1, 1, 0, 1},  {"c2_enw", 0, 1, -1, 1},
    {"c3_sw", 1, 1, 0, 0},    {"c3_nw", 0, 1, 1, 0},    {"c3_ne", 0, 0, 1, 1},    {"c3_se", 1, 0, 0, 1},
};

bool Border_Made = false;                    // the types exist (start-up, or the first computation)

PlatImage* LoadPiece(const std::string& path)
{
    return Img_LoadAnim(path, BORDER_IMAGE, BORDER_IMAGE, 1, PLAT_IMG_DEFAULT);
}

// The types as plain codes, for a computation that runs before start-up made the images.
void MakeTypesWithoutImages()
{
    for (int& h : Border_HashTable) h = -1;
    for (int i = 0; i < BORDER_TYPES; ++i) {
        if (!Border_Slots[i]) Border_Slots[i] = new BorderSlot;
        BorderSlot* s = Border_Slots[i];
        s->N = TYPES[i].n;
        s->E = TYPES[i].e;
        s->S = TYPES[i].s;
        s->W = TYPES[i].w;
        s->hash = s->ComputeHash();
        // The twelve types hash to different values between 11 and 26, so none overwrites another.
        // Changed side values or hash weights must keep that true.
        Border_HashTable[s->hash] = i;
    }
    Border_Made = true;
}

// A void neighbour of a field cell takes the piece types that face that field cell.
void MarkNeighbour(int x, int y, int type_a, BorderSlot* Table_cell::*a, int type_b,
                   BorderSlot* Table_cell::*b, int side_bit)
{
    if (!Table_InBounds(x, y)) return;
    Table_cell* c = Table[x][y];
    if (!c->void_) return;
    // Merging needs the quarter slots to have been reset in this computation, or sides from an
    // earlier board would remain.
    BorderSlot::SetOnTable(c->*a, type_a);
    if (b) BorderSlot::SetOnTable(c->*b, type_b);
    // Diagonal neighbours pass 0 here: they shape a corner but add no side, so border_sides stays
    // 0 for a cell touched only at its corners.
    c->border_sides |= side_bit;
}

} // namespace

void BorderSlot::Reset()
{
    // -1 has all bits set, so the first type merged with & is taken over unchanged.
    N = E = S = W = -1;
}

int BorderSlot::ComputeHash() const
{
    // Each side counts as 0 to 2, which keeps the result between 0 and 30. c1_sw (1, 1, -1, -1)
    // gives 4 + 14 + 0 + 0 = 18, and a reset slot gives 0, which belongs to no type.
    return 2 * (N + 1) + 7 * (E + 1) + (S + 1) + 5 * (W + 1);
}

int BorderSlot::CheckEquals(const BorderSlot* a, const BorderSlot* b)
{
    if (!a || !b) return 0;
    return a->N == b->N && a->E == b->E && a->S == b->S && a->W == b->W ? 1 : 0;
}

// Merges a type into a slot side by side, and the order of merging does not matter. c2_esw (-1, 1,
// 0, 1) with c2_nws (1, -1, 1, 0) gives (1, 1, 0, 0), which is c3_sw: two sides meeting become the
// matching corner. The hash is left stale, so Draw computes it again.
void BorderSlot::SetOnTable(BorderSlot* dst, int type)
{
    if (!dst || type < 0 || type >= BORDER_TYPES || !Border_Slots[type]) return;
    const BorderSlot& t = *Border_Slots[type];
    dst->N &= t.N;
    dst->E &= t.E;
    dst->S &= t.S;
    dst->W &= t.W;
}

// Fills a type and loads its pictures, reusing the slot already at that index so that pointers to
// it stay valid. Style 0 of c1_sw is read from border_1_c1_sw.png; number 0 in the name is the
// shadow.
BorderSlot* BorderSlot::Create(int index, int n, int e, int s, int w, const char* name)
{
    if (index < 0 || index >= BORDER_TYPES) return nullptr;
    BorderSlot* slot = Border_Slots[index] ? Border_Slots[index] : new BorderSlot;
    slot->N = n;
    slot->E = e;
    slot->S = s;
    slot->W = w;
    slot->hash = slot->ComputeHash();
    for (int i = 0; i < BORDER_STYLES; ++i) {
        slot->imgs[i] = LoadPiece("./images/tiles/border_" + std::to_string(i + 1) + "_" + name + ".png");
        const int size = slot->imgs[i] ? PlatDraw_ImageWidth(slot->imgs[i]) : BORDER_IMAGE;
        // Usually negative: a 64 px picture on a 32 px half tile gives -16, which centres it.
        slot->off_x[i] = (Tile_HalfDX - size) / 2;
        slot->off_y[i] = (Tile_HalfDY - size) / 2;
    }
    slot->img_shadow = LoadPiece(std::string("./images/tiles/border_0_") + name + ".png");
    slot->room = 0;
    Border_HalfX = Tile_HalfDX;
    Border_HalfY = Tile_HalfDY;
    if (slot->hash >= 0 && slot->hash < BORDER_HASH_SIZE) Border_HashTable[slot->hash] = index;
    Border_Slots[index] = slot;
    return slot;
}

int Border_Init()
{
    // Cleared before the types are created, because Create enters each hash as it goes.
    for (int& h : Border_HashTable) h = -1;
    for (int i = 0; i < BORDER_TYPES; ++i)
        BorderSlot::Create(i, TYPES[i].n, TYPES[i].e, TYPES[i].s, TYPES[i].w, TYPES[i].name);
    Border_Made = true;
    for (int side = 0; side < BORDER_SIDES; ++side) {
        for (int k = 1; k <= BORDER_STYLES; ++k)
            Border_SideFull[side][k - 1] = LoadPiece("./images/tiles/border_" + std::to_string(k) + "_side_"
                                                     + SIDE_NAMES[side] + "_full.png");
        Border_SideFull0[side] = LoadPiece(std::string("./images/tiles/border_0_side_") + SIDE_NAMES[side]
                                           + "_full.png");
    }
    Border_MakeSlots();
    return 0;
}

// Adds only the slots that are absent, so repeated calls keep the existing ones.
void Border_MakeSlots()
{
    for (int x = 0; x < TABLE_SIZE; ++x)
        for (int y = 0; y < TABLE_SIZE; ++y) {
            Table_cell* c = Table[x][y];
            if (!c) continue;
            if (!c->border_nw) c->border_nw = new BorderSlot;
            if (!c->border_ne) c->border_ne = new BorderSlot;
            if (!c->border_sw) c->border_sw = new BorderSlot;
            if (!c->border_se) c->border_se = new BorderSlot;
        }
}

// A side is full when both of its quarters still hold the plain type for that side. If the field
// also lies to the left, the lower left quarter has become c3_sw and the bottom no longer counts
// as full.
int BorderSlot::ComputeCellFullSides(const BorderSlot* ne, const BorderSlot* se, const BorderSlot* sw,
                                     const BorderSlot* nw, int sides)
{
    const BorderSlot* esw = Border_Slots[BORDER_C2_ESW];
    const BorderSlot* enw = Border_Slots[BORDER_C2_ENW];
    const BorderSlot* nws = Border_Slots[BORDER_C2_NWS];
    const BorderSlot* nes = Border_Slots[BORDER_C2_NES];
    int full = 0;
    if ((sides & BORDER_FIELD_BELOW) && CheckEquals(sw, esw) && CheckEquals(se, esw)) full |= BORDER_FULL_BOTTOM;
    if ((sides & BORDER_FIELD_ABOVE) && CheckEquals(nw, enw) && CheckEquals(ne, enw)) full |= BORDER_FULL_TOP;
    if ((sides & BORDER_FIELD_LEFT) && CheckEquals(nw, nws) && CheckEquals(sw, nws)) full |= BORDER_FULL_LEFT;
    if ((sides & BORDER_FIELD_RIGHT) && CheckEquals(ne, nes) && CheckEquals(se, nes)) full |= BORDER_FULL_RIGHT;
    return full;
}

// Runs in three passes that must stay apart: marking reaches into cells all around, so a reset in
// the same loop would wipe earlier marks, and full sides can be judged only when all neighbours
// have been merged.
void Border_ComputeTable()
{
    if (!Table[0][0]) return;
    if (!Border_Made) MakeTypesWithoutImages();
    Border_MakeSlots();
    const int dx = std::min(Table_DX, TABLE_SIZE), dy = std::min(Table_DY, TABLE_SIZE);
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            Table_cell* c = Table[x][y];
            if (!c->void_) continue;
            c->border_nw->Reset();
            c->border_ne->Reset();
            c->border_sw->Reset();
            c->border_se->Reset();
            c->border_sides = 0;
        }
    using T = Table_cell;
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            if (Table[x][y]->void_) continue;
            // The names are seen from both ends: the void cell above a field cell has the field
            // below it, so its two lower quarters take the type.
            MarkNeighbour(x, y - 1, BORDER_C2_ESW, &T::border_sw, BORDER_C2_ESW, &T::border_se, BORDER_FIELD_BELOW);
            MarkNeighbour(x + 1, y - 1, BORDER_C1_NE, &T::border_sw, 0, nullptr, 0);
            MarkNeighbour(x + 1, y, BORDER_C2_NWS, &T::border_nw, BORDER_C2_NWS, &T::border_sw, BORDER_FIELD_LEFT);
            MarkNeighbour(x + 1, y + 1, BORDER_C1_SE, &T::border_nw, 0, nullptr, 0);
            MarkNeighbour(x, y + 1, BORDER_C2_ENW, &T::border_ne, BORDER_C2_ENW, &T::border_nw, BORDER_FIELD_ABOVE);
            MarkNeighbour(x - 1, y + 1, BORDER_C1_SW, &T::border_ne, 0, nullptr, 0);
            MarkNeighbour(x - 1, y, BORDER_C2_NES, &T::border_se, BORDER_C2_NES, &T::border_ne, BORDER_FIELD_RIGHT);
            MarkNeighbour(x - 1, y - 1, BORDER_C1_NW, &T::border_se, 0, nullptr, 0);
        }
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            Table_cell* c = Table[x][y];
            c->closest_room_id = Table_cell::ComputeClosestRoom(x, y);
            if (c->void_)
                c->border_sides |= BorderSlot::ComputeCellFullSides(c->border_ne, c->border_se, c->border_sw,
                                                                    c->border_nw, c->border_sides);
        }
    Border_ComputedRoom = Room_crt;
}

void BorderSlot::Draw(BorderSlot* slot, int x, int y, int style, int mode)
{
    (void)mode;                              // the board only ever draws the room looks
    if (!slot || style < 0 || style >= BORDER_STYLES) return;
    // Computed afresh because merging changes the sides without the hash. A hash with no type
    // draws nothing, as for a quarter that no field cell touches.
    slot->hash = slot->ComputeHash();
    if (slot->hash < 0 || slot->hash >= BORDER_HASH_SIZE) return;
    const int type = Border_HashTable[slot->hash];
    if (type < 0 || !Border_Slots[type]) return;
    PlatDraw_Image(Border_Slots[type]->imgs[style], (float)x, (float)y, 0);
}

// Draws the full sides first, then the quarters they leave over. The quarters come in the order
// ne, se, sw, nw, the same as for ComputeCellFullSides. A style out of range returns before any
// drawing state is changed.
void BorderSlot::DrawCell(int x, int y, BorderSlot* ne, BorderSlot* se, BorderSlot* sw, BorderSlot* nw,
                          int sides, float alpha, int colour, int style, int mode)
{
    if (style < 0 || style >= BORDER_STYLES) return;
    PlatDraw_SetAlpha(alpha);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    // A colour of 0 means no tint, not black; 0xFF8000 sets 255, 128, 0.
    if (colour != 0) PlatDraw_SetColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    const int hx = (int)((float)Border_HalfX * Screen_ZoomX);
    const int hy = (int)((float)Border_HalfY * Screen_ZoomX);
    const int along_x = (Cell_DX - BORDER_IMAGE) / 2;   // a side is centred along the cell
    const int along_y = (Cell_DY - BORDER_IMAGE) / 2;
    // A quarter is drawn while either of its two side bits is left. A full bottom reduces the mask
    // to 4, so only the two top quarters follow; a full top as well brings it to 0 and none do.
    int mask = 15;                           // 1 bottom quarters, 2 left, 4 top, 8 right
    if (sides & BORDER_FULL_BOTTOM) {
        // The picture is named from the field's side: the bottom of this void cell is the north
        // side of the field below it.
        PlatDraw_Image(Border_SideFull[SIDE_N][style], (float)(x + along_x), (float)(y + Cell_DY - hy), 0);
        mask &= 4;
    }
    if (sides & BORDER_FULL_TOP) {
        PlatDraw_Image(Border_SideFull[SIDE_S][style], (float)(x + along_x), (float)y, 0);
        mask &= 1;
    }
    if (sides & BORDER_FULL_LEFT) {
        PlatDraw_Image(Border_SideFull[SIDE_E][style], (float)x, (float)(y + along_y), 0);
        mask &= 8;
    }
    if (sides & BORDER_FULL_RIGHT) {
        PlatDraw_Image(Border_SideFull[SIDE_W][style], (float)(x + Cell_DX - hx), (float)(y + along_y), 0);
        mask &= 2;
    }
    const int centre = (Tile_HalfDX - BORDER_IMAGE) / 2;   // a piece is centred on its quarter
    if (mask & (2 | 4)) Draw(nw, x + centre, y + centre, style, mode);
    if (mask & (4 | 8)) Draw(ne, x + Cell_DX - hx + centre, y + centre, style, mode);
    if (mask & (1 | 8)) Draw(se, x + Cell_DX - hx + centre, y + Cell_DY - hy + centre, style, mode);
    if (mask & (1 | 2)) Draw(sw, x + centre, y + Cell_DY - hy + centre, style, mode);
    // Back to white, so the tint does not carry over to whatever is drawn next.
    PlatDraw_SetColor(255, 255, 255);
}
