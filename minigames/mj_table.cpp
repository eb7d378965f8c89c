// minigames/mj_table.cpp — the mahjong table: skins and their deal pool, the deal, the free and
// pair rules, the tiles' frame update, clicks, removal and the pair hints.
#include "minigames/mj_local.h"
#include "minigames/minigames.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat.h"
#include "scenes/scenes.h"

// Builds a board of stacked mahjong tiles and runs its play from frame to frame. The current
// tileset fills a pool of identities, and the deal gives two equal ones to each two positions that
// a rehearsed removal order takes together. From then on UpdateAll drives the tiles: it refreshes
// hover and free state, passes a click to the hovered tile, fades tiles in or out and finally
// pairs up free tiles for hints. Mj_Table finds a tile by its cell while Mj_Tiles owns it, so a
// removed tile has to leave both.
MjTile*    Mj_Table[MJ_TABLE_W][MJ_TABLE_H][MJ_TABLE_L] = {};
int        Mj_TableW = 0, Mj_TableH = 0, Mj_TableLayers = 0;
MjTileset* Mj_Tilesets[2] = {};
int        Mj_TilesetCrt = 0;
MjTileGen  Mj_TilePool[MJ_POOL_MAX];
int        Mj_PoolCount = 0;
int        Mj_TileCount = 0;
int        Mj_TilesForAim = 0;
int        Mj_MaxLayer = 0;
MjTile*    Mj_Hovered = nullptr;
MjTile*    Mj_Selected = nullptr;
int        Mj_PairsFound = 0;
int        Mj_ShowHints = 0;
int        Mj_MoveExists = 0;
int        Mj_HintColors[MJ_HINT_COLORS][3] = {};
int        Mj_OriginX = 0, Mj_OriginY = 0;
float      Mj_Zoom = 1;
std::vector<int> Mj_DealOrder;

namespace {
inline constexpr int MJ_DEAL_TRIES = 64;        // rehearsals of a removal order before a plain deal
inline constexpr float MJ_DIE_SPEED = 1.0f;     // alpha a second while a removed tile fades
inline constexpr float MJ_FADE_IN_SPEED = 0.5f;
inline constexpr float MJ_FLASH_START = 31;     // frames of the red not-free flash
inline constexpr int GFX_PORTAL_FLASH = 51;
inline constexpr int MJ_FX_LAYER = -30;
std::vector<MjTile*> Mj_Tiles;                  // every tile made by the current deal (owned)

// No bounds check here, so x, y and z must already lie inside the table; At is the form for
// coordinates that may not.
MjTile*& Cell(int x, int y, int z) { return Mj_Table[x][y][z]; }
bool InTable(int x, int y, int z)
{
    return x >= 0 && y >= 0 && z >= 0 && x < MJ_TABLE_W && y < MJ_TABLE_H && z < MJ_TABLE_L;
}
MjTile* At(int x, int y, int z) { return InTable(x, y, z) ? Cell(x, y, z) : nullptr; }

// Tiles in the update order: layers from the top down, columns left to right, rows top to bottom.
template <class Fn>
void ForEachTile(Fn fn)
{
    // Going from the top layer down lets the uppermost tile under the mouse claim Mj_Hovered
    // first. The cell is read just before fn runs and t is not used afterwards, so fn may delete
    // the tile it gets, as Update does at the end of a fade.
    for (int z = std::min(Mj_TableLayers, MJ_TABLE_L) - 1; z >= 0; --z)
        for (int x = 0; x < std::min(Mj_TableW, MJ_TABLE_W); ++x)
            for (int y = 0; y < std::min(Mj_TableH, MJ_TABLE_H); ++y)
                if (MjTile* t = Cell(x, y, z)) fn(t);
}

float FxVolume() { return FX_VOL[PLAYER_CRT]; }

// A removal order of the positions: two free positions at a time, as a player could take them.
// Empty when the rehearsal got stuck.
std::vector<int> RehearseRemoval(const std::vector<Pt3D>& pos, int w, int h, int layers)
{
    // Being static, the array keeps the previous rehearsal's contents, so it has to be wiped on
    // each call.
    static int occ[MJ_TABLE_W][MJ_TABLE_H][MJ_TABLE_L];
    // Setting each byte to 0xFF gives int -1, the mark of an empty cell; 0 would not do, since it
    // is a valid index into pos.
    std::memset(occ, -1, sizeof occ);
    for (size_t i = 0; i < pos.size(); ++i) occ[pos[i].x][int(pos[i].y)][pos[i].z] = int(i);
    auto has = [&](int x, int y, int z) {
        return x >= 0 && y >= 0 && z >= 0 && x < MJ_TABLE_W && y < MJ_TABLE_H && z < MJ_TABLE_L &&
               occ[x][y][z] >= 0;
    };
    std::vector<int> left(pos.size()), order, free;
    for (size_t i = 0; i < pos.size(); ++i) left[i] = int(i);
    while (left.size() >= 2) {
        free.clear();
        for (int i : left)
            if (Mj_IsFree(pos[i].x, int(pos[i].y), pos[i].z, w, h, layers, has)) free.push_back(i);
        // Fewer than two free positions while two or more are left is a dead end. The empty result
        // makes the caller try another random order.
        if (free.size() < 2) return {};
        const int a = PlatRand_Int(0, int(free.size()) - 1);
        // Draws from one value fewer and steps over a, so the two picks differ and each other
        // entry is equally likely. With three free positions and a = 1, b is drawn from 0..1: 0
        // stays 0 and 1 becomes 2.
        int b = PlatRand_Int(0, int(free.size()) - 2);
        if (b >= a) ++b;
        for (int k : { free[a], free[b] }) {
            order.push_back(k);
            occ[pos[k].x][int(pos[k].y)][pos[k].z] = -1;
            left.erase(std::find(left.begin(), left.end(), k));
        }
    }
    return order;
}

// The pool as matching pairs, in random order; an entry without a partner is left out.
std::vector<std::array<int, 2>> PoolPairs()
{
    std::vector<std::array<int, 2>> pairs;
    std::vector<int> waiting;
    for (int i = 0; i < Mj_PoolCount; ++i) {
        // waiting holds at most one index per identity, so four equal entries 0, 1, 2, 3 give the
        // pairs 0-1 and 2-3.
        auto it = std::find_if(waiting.begin(), waiting.end(), [&](int j) {
            return Mj_TilePool[j].ttype == Mj_TilePool[i].ttype && Mj_TilePool[j].id == Mj_TilePool[i].id;
        });
        if (it == waiting.end()) {
            waiting.push_back(i);
        } else {
            pairs.push_back({ *it, i });
            waiting.erase(it);
        }
    }
    for (int i = int(pairs.size()) - 1; i > 0; --i) std::swap(pairs[i], pairs[PlatRand_Int(0, i)]);
    return pairs;
}

// p.x and the truncated p.y must lie inside the table. The clamped z goes into both the tile and
// the cell index, so RemoveFromTable later finds the tile where it was filed.
void PlaceTile(const Pt3D& p, int index, const MjTileGen& g)
{
    const int z = std::min(p.z, MJ_TOP_LAYER);
    MjTile* t = MjTile::Create(float(p.x), p.y, z, g.ttype, g.id, g.img_id, index);
    Cell(p.x, int(p.y), z) = t;
}
} // namespace

// ---- skins and the deal pool ------------------------------------------------------------------

MjTileset* MjTileset::Create(const std::string& skin, int standard_imgs, int standard_occurence,
                             int dragon_occurence, int season_occurence, int flower_occurence,
                             int wind_occurence, int load)
{
    MjTileset* t = new MjTileset;
    t->skin = skin;
    t->standard_imgs = std::clamp(standard_imgs, 0, 9);
    t->standard_occurence = standard_occurence;
    t->dragon_occurence = dragon_occurence;
    t->season_occurence = season_occurence;
    t->flower_occurence = flower_occurence;
    t->wind_occurence = wind_occurence;
    t->ComputeTilesNo();
    if (!load) return t;
    const std::string base = "./images/mahjong/skin_" + skin;
    for (int i = 0; i < t->standard_imgs; ++i) {
        const std::string n = std::to_string(i + 1) + ".png";
        t->imgs_A[i] = Img_Load(base + "_a" + n, 2);
        t->imgs_B[i] = Img_Load(base + "_b" + n, 2);
        t->imgs_C[i] = Img_Load(base + "_c" + n, 2);
    }
    for (int i = 0; i < 3; ++i) t->imgs_dragons[i] = Img_Load(base + "_dragon" + std::to_string(i + 1) + ".png", 2);
    for (int i = 0; i < 4; ++i) t->imgs_flowers[i] = Img_Load(base + "_flower" + std::to_string(i + 1) + ".png", 2);
    const char* seasons[4] = { "_spring", "_summer", "_fall", "_winter" };
    const char* winds[4] = { "_north", "_east", "_south", "_west" };
    for (int i = 0; i < 4; ++i) {
        t->imgs_seasons[i] = Img_Load(base + seasons[i] + ".png", 2);
        t->imgs_winds[i] = Img_Load(base + winds[i] + ".png", 2);
    }
    return t;
}

MjTileset::~MjTileset()
{
    for (PlatImage** set : { imgs_A, imgs_B, imgs_C })
        for (int i = 0; i < 9; ++i) PlatDraw_FreeImage(set[i]);
    for (PlatImage* img : imgs_dragons) PlatDraw_FreeImage(img);
    for (PlatImage** set : { imgs_seasons, imgs_flowers, imgs_winds })
        for (int i = 0; i < 4; ++i) PlatDraw_FreeImage(set[i]);
}

// Three suits and three dragons, but four seasons, flowers and winds. Nine images at 4 copies give
// 108, dragons at 4 give 12, and seasons 1, flowers 1 and winds 4 give 24, together 144.
int MjTileset::ComputeTilesNo()
{
    tiles_no = standard_imgs * standard_occurence * 3 + dragon_occurence * 3 +
               (season_occurence + flower_occurence + wind_occurence) * 4;
    return tiles_no;
}

PlatImage* MjTileset::Image(int ttype, int img_id) const
{
    auto pick = [&](PlatImage* const* set, int n) { return img_id >= 0 && img_id < n ? set[img_id] : nullptr; };
    switch (ttype) {
    case MJ_SUIT_A: return pick(imgs_A, standard_imgs);
    case MJ_SUIT_B: return pick(imgs_B, standard_imgs);
    case MJ_SUIT_C: return pick(imgs_C, standard_imgs);
    case MJ_DRAGON: return pick(imgs_dragons, 3);
    case MJ_SEASON: return pick(imgs_seasons, 4);
    case MJ_WIND: return pick(imgs_winds, 4);
    case MJ_FLOWER: return pick(imgs_flowers, 4);
    default: return nullptr;
    }
}

void MjTileset::GenerateAllTiles()
{
    Mj_PoolCount = 0;
    const MjTileset* t = Mj_Tilesets[Mj_TilesetCrt];
    if (!t) return;
    for (int i = 0; i < t->standard_imgs; ++i)
        for (int k = 0; k < t->standard_occurence; ++k)
            for (int suit = MJ_SUIT_A; suit <= MJ_SUIT_C; ++suit) MjTileGen::AddTile(suit, i, i);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < t->dragon_occurence; ++k) MjTileGen::AddTile(MJ_DRAGON, i, i);
    // Seasons share id 0 and differ only in img_id, so any season pairs with any other; the
    // flowers work the same way. Winds and dragons use i as id and match only their own kind.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < t->season_occurence; ++k) MjTileGen::AddTile(MJ_SEASON, 0, i);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < t->flower_occurence; ++k) MjTileGen::AddTile(MJ_FLOWER, 0, i);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < t->wind_occurence; ++k) MjTileGen::AddTile(MJ_WIND, i, i);
}

void MjTileGen::AddTile(int ttype, int id, int img_id)
{
    // Entries beyond the pool's capacity are dropped, so Mj_PoolCount can end up below tiles_no.
    if (Mj_PoolCount >= MJ_POOL_MAX) return;
    Mj_TilePool[Mj_PoolCount++] = MjTileGen{ ttype, id, img_id, 0 };
}

void MjTileGen::ResetAll()
{
    for (int i = 0; i < Mj_PoolCount; ++i) Mj_TilePool[i].done = 0;
}

// Counts the undealt entries, draws a number below that count and walks to that entry, so each
// undealt one is equally likely. With done flags 1, 0, 0 and pick = 1, index 0 is skipped, index 1
// lowers pick to 0 and index 2 is dealt. Returns nullptr when nothing is left.
MjTileGen* MjTileGen::GetNewTile()
{
    int n = 0;
    for (int i = 0; i < Mj_PoolCount; ++i) n += !Mj_TilePool[i].done;
    if (n == 0) return nullptr;
    int pick = PlatRand_Int(0, n - 1);
    for (int i = 0; i < Mj_PoolCount; ++i) {
        if (Mj_TilePool[i].done) continue;
        if (pick-- == 0) {
            Mj_TilePool[i].done = 1;
            return &Mj_TilePool[i];
        }
    }
    return nullptr;
}

// ---- the table ----------------------------------------------------------------------------------

void Mj_FreeTiles()
{
    for (MjTile* t : Mj_Tiles) delete t;
    Mj_Tiles.clear();
    std::memset(Mj_Table, 0, sizeof Mj_Table);
    Mj_Hovered = Mj_Selected = nullptr;
}

void Mj_ResetTable()
{
    Mj_TilesForAim = Mj_Aim;
    MjTile::ClearSelection();
    Mj_TilesetCrt = 0;
    MjTileGen::ResetAll();
    Mj_FreeTiles();
    Mj_DealOrder.clear();
    Mj_TileCount = 0;
    Mj_MaxLayer = 0;
    Mj_ShowHints = 0;
    Mj_PairsFound = 0;
}

// The identities go out pair by pair in the reverse of a rehearsed removal order, so the deal
// can always be cleared; a layout the rehearsal cannot empty is dealt at random.
int Mj_CreateTableFromTil(const std::vector<Pt3D>& pos, int count, int width, int height, int layers)
{
    MjTileset::GenerateAllTiles();
    MjTileGen::ResetAll();
    count = std::min(count, int(pos.size()));
    // This test comes before Mj_FreeTiles so that a refusal leaves the tiles on the table
    // untouched; the pool has been rebuilt by then, though.
    if (count > Mj_PoolCount) return 0;
    Mj_FreeTiles();
    Mj_TableW = std::min(width, MJ_TABLE_W);
    Mj_TableH = std::min(height, MJ_TABLE_H);
    Mj_TableLayers = std::min(layers, MJ_TABLE_L);
    const std::vector<Pt3D> used(pos.begin(), pos.begin() + count);
    std::vector<int> order;
    // Each rehearsal draws new random picks, so a later try may succeed where one got stuck.
    for (int attempt = 0; attempt < MJ_DEAL_TRIES && order.empty() && count >= 2; ++attempt)
        order = RehearseRemoval(used, Mj_TableW, Mj_TableH, layers);
    if (order.empty() && count >= 2)
        Log_Print("Mahjong: no removal order found for this layout; the deal is random");
    std::vector<bool> placed(count, false);
    const std::vector<std::array<int, 2>> pairs = PoolPairs();
    // Entries k and k + 1 of the order were free together and receive the two halves of one pair.
    // For 5 positions the order has 4 entries, so k takes 0 and 2; the fifth position, like any
    // left when the pairs run out, is dealt in the loop below.
    for (size_t k = 0; k + 1 < order.size() && k / 2 < pairs.size(); k += 2) {
        for (int side = 0; side < 2; ++side) {
            MjTileGen& g = Mj_TilePool[pairs[k / 2][side]];
            // Marks the entry as dealt, or GetNewTile could hand it out again to a leftover
            // position.
            g.done = 1;
            PlaceTile(used[order[k + side]], order[k + side], g);
            placed[order[k + side]] = true;
        }
    }
    Mj_DealOrder = order;
    for (int i = 0; i < count; ++i) {
        if (placed[i]) continue;
        MjTileGen* g = MjTileGen::GetNewTile();
        if (!g) return 1;                       // pool exhausted: the tiles dealt stay
        PlaceTile(used[i], i, *g);
    }
    Mj_ComputeBoardOrigin();
    return 1;
}

void Mj_ComputeBoardOrigin()
{
    const int ox = int(473 * X_upscale), oy = int(390 * Y_upscale);
    Mj_OriginX = int(ox - Mj_TableW * MJ_COL_PX * 0.5f);
    Mj_OriginY = int(oy - Mj_TableH * MJ_ROW_PX * 0.5f);
    if (screen_dy <= 768) Mj_OriginY += 20;
    Mj_Zoom = 1;
}

// ---- tiles --------------------------------------------------------------------------------------

MjTile* MjTile::Create(float x, float y, int layer, int ttype, int id, int img_id, int tile_nbr)
{
    MjTile* t = new MjTile;
    t->x = x;
    t->y = y;
    t->layer = layer;
    t->ttype = ttype;
    t->id = id;
    t->img_id = img_id;
    t->tile_nbr = tile_nbr;
    t->states = MJ_ST_FADE_IN;
    t->alpha = 0;
    t->pair_id = 0;
    Mj_MaxLayer = std::max(Mj_MaxLayer, layer);
    Mj_Tiles.push_back(t);
    return t;
}

void MjTile::GetDrawCoords(float& sx, float& sy) const
{
    sx = x * Mj_Zoom * MJ_COL_PX + Mj_OriginX + Layout_Offset_X;
    sy = y * Mj_Zoom * MJ_ROW_PX + Mj_OriginY + Layout_Offset_Y;
}

int MjTile::CheckHovered() const
{
    float sx, sy;
    GetDrawCoords(sx, sy);
    return Mouse_X >= sx && Mouse_X < sx + MJ_TILE_W * Mj_Zoom && Mouse_Y >= sy &&
           Mouse_Y < sy + MJ_TILE_H + 8 * Mj_Zoom;
}

int MjTile::CheckAvailable() const
{
    // Asks the same Mj_IsFree as the rehearsal, with the live table instead of occ; the two must
    // share one rule or a rehearsed order would not hold in play. Dying tiles still occupy their
    // cells here.
    return Mj_IsFree(int(x), int(y), layer, Mj_TableW, Mj_TableH, Mj_TableLayers,
                     [](int cx, int cy, int cz) { return At(cx, cy, cz) != nullptr; });
}

// Compares type and id but not img_id, so different pictures can match. A tile also matches
// itself, which is why OnClicked first tests for Mj_Selected == this.
int MjTile::CheckPairForMe(const MjTile* other) const
{
    return other && other->ttype == ttype && other->id == id;
}

void MjTile::OnClicked()
{
    Mj_ShowHints = 0;
    const float vol = FxVolume();
    if (!Has(MJ_ST_FREE)) {
        if (Has(MJ_ST_HOVERED)) {
            unavailable_tile_fx_frame = MJ_FLASH_START;
            Snd_Play(Snd_HogBadClick, 0.5f * vol, 1.0f, Mouse_X);
        }
        return;
    }
    if (!Mj_Selected) {
        states |= MJ_ST_SELECTED;
        Mj_Selected = this;
        Snd_Play(Snd_ClickGem, 0.5f * vol, 1.0f, Mouse_X);
    } else if (Mj_Selected == this) {
        Snd_Play(Snd_ClickGem, 0.5f * vol, 2.0f, Mouse_X);
        ClearSelection();
    } else if (!CheckPairForMe(Mj_Selected)) {
        ClearSelection();
        Unselect_All();
        states |= MJ_ST_SELECTED;
        Mj_Selected = this;
        Snd_Play(Snd_ClickGem, 0.5f * vol, 0.5f, Mouse_X);
    } else {
        Snd_PlayEventAt(0, 0.8f * vol, PlatRand_Float(0.5f, 2.0f), Mouse_X, Mouse_Y, 1);
        MjTile* other = Mj_Selected;
        Die();
        other->Die();
        ClearSelection();
        if (GoldBonus_Active) {
            Match_HOG_Money_Bonus += MiniGame_BonusPoints;
            GoldBonus_Counter += float(MiniGame_BonusPoints);
            GoldBonus_Draw(0, 1);
        }
    }
}

// Takes the tile out of play but not out of memory: both counters drop at once, while the tile
// keeps its cell until Update has faded it from 0.99, about a second later.
void MjTile::Die()
{
    alpha = 0.99f;
    states = (states | MJ_ST_DYING) & ~(MJ_ST_SELECTED | MJ_ST_FREE | MJ_ST_HOVERED | MJ_ST_PAIRED);
    --Mj_TilesForAim;
    --Mj_TileCount;
    float sx, sy;
    GetDrawCoords(sx, sy);
    Gfx_SparkBurst(int(sx) + 30, int(sy) + 40, 0.5f, 50);
    Gfx_Emit(GFX_PORTAL_FLASH, img_fx_portal, nullptr, 0, int(sx) + 30, int(sy) + 40, 0.5f, 1.7f, 0,
             PlatDraw_ImageFrames(img_fx_portal), 0, 0, 0, 0, 1.0f, 30, PlatRand_Int(200, 255),
             PlatRand_Int(180, 200), PlatRand_Int(20, 100), MJ_FX_LAYER, 0, 0, 0);
}

// Only the tile's own cell: its neighbours, even ones that touch it, stay on the table.
void MjTile::RemoveFromTable()
{
    const int cx = int(x), cy = int(y);
    if (InTable(cx, cy, layer) && Cell(cx, cy, layer) == this) Cell(cx, cy, layer) = nullptr;
    if (Mj_Hovered == this) Mj_Hovered = nullptr;
    if (Mj_Selected == this) Mj_Selected = nullptr;
    for (MjTile* t : Mj_Tiles)
        if (t->pair_tile == this) t->pair_tile = nullptr;
    Mj_Tiles.erase(std::find(Mj_Tiles.begin(), Mj_Tiles.end(), this));
    // Nothing may touch the object after this; Update returns straight after the call.
    delete this;
}

void MjTile::Update()
{
    if (Has(MJ_ST_DYING)) {
        states &= ~(MJ_ST_HOVERED | MJ_ST_FREE | MJ_ST_PAIRED);
        pair_id = -1;
        alpha -= MJ_DIE_SPEED * Frame_dt_s;
        if (alpha <= 0) RemoveFromTable();
        return;
    }
    // Mj_Hovered is empty at the start of the pass, so the first tile under the mouse takes it and
    // those below get no hover and no click.
    if (!Mj_Hovered && CheckHovered()) {
        states |= MJ_ST_HOVERED;
        Mj_Hovered = this;
    } else {
        states &= ~MJ_ST_HOVERED;
    }
    if (CheckAvailable()) states |= MJ_ST_FREE;
    else states &= ~MJ_ST_FREE;
    // Pairs are dropped every frame and found anew in FindPairedAll, since a removal can free or
    // take away partners.
    states &= ~MJ_ST_PAIRED;
    pair_id = -1;
    pair_tile = nullptr;
    if (Mouse_L_released && Has(MJ_ST_HOVERED)) OnClicked();
    if (Has(MJ_ST_FADE_IN)) {
        alpha += MJ_FADE_IN_SPEED * Frame_dt_s;
        if (alpha >= 1) {
            alpha = 1;
            states &= ~MJ_ST_FADE_IN;
        }
    }
}

void MjTile::UpdateAll()
{
    Mj_Hovered = nullptr;
    ForEachTile([](MjTile* t) { t->Update(); });
    // Hints come after the full pass, as pairing compares the free flags of different tiles and
    // needs all of them updated.
    FindPairedAll();
}

// Looks only at tiles later in the walk than this one, since FindPairedAll has already given the
// earlier ones their turn, and takes the first free, unpaired match. The new pair gets the old
// value of Mj_PairsFound as id, so ids run from 0.
int MjTile::CheckPairExists()
{
    bool after = false;
    MjTile* found = nullptr;
    ForEachTile([&](MjTile* t) {
        if (t == this) {
            after = true;
            return;
        }
        if (!found && after && t->Has(MJ_ST_FREE) && !t->Has(MJ_ST_PAIRED) && CheckPairForMe(t)) found = t;
    });
    if (!found) return 0;
    pair_id = found->pair_id = Mj_PairsFound++;
    pair_tile = found;
    found->pair_tile = this;
    states |= MJ_ST_PAIRED;
    found->states |= MJ_ST_PAIRED;
    return 1;
}

void MjTile::FindPairedAll()
{
    Mj_PairsFound = 0;
    ForEachTile([](MjTile* t) {
        // Keeps pair_id below MJ_HINT_COLORS, the number of rows in Mj_HintColors; further pairs
        // get no hint.
        if (Mj_PairsFound >= MJ_HINT_COLORS) return;
        if (t->Has(MJ_ST_FREE) && !t->Has(MJ_ST_PAIRED | MJ_ST_DYING)) t->CheckPairExists();
    });
}

void MjTile::ClearFadeInAll()
{
    ForEachTile([](MjTile* t) {
        if (t->Has(MJ_ST_FADE_IN)) {
            t->alpha = 1;
            t->states &= ~MJ_ST_FADE_IN;
        }
    });
}

void MjTile::Unselect_All()
{
    ForEachTile([](MjTile* t) { t->states &= ~MJ_ST_SELECTED; });
}

void MjTile::ClearSelection()
{
    if (Mj_Selected) Mj_Selected->states &= ~MJ_ST_SELECTED;
    Mj_Selected = nullptr;
}

// Counts combinations, not disjoint pairs: each free tile is compared with the free ones met
// before it. Three equal free tiles add 0, 1 and 2 and give 3, where FindPairedAll would mark a
// single pair. It computes freedom afresh, so it does not need an Update first.
int Mj_FreePairs()
{
    int n = 0;
    std::vector<MjTile*> free;
    ForEachTile([&](MjTile* t) {
        if (t->Has(MJ_ST_DYING) || !t->CheckAvailable()) return;
        for (MjTile* o : free) n += t->CheckPairForMe(o);
        free.push_back(t);
    });
    return n;
}

// Gives the tile centres of the marked pairs in pair_id order, with a semicolon between pairs, in
// the form 100,200,300,200;50,60,90,60.
std::string Mj_DumpPairs()
{
    std::string pairs[MJ_HINT_COLORS];
    ForEachTile([&](MjTile* t) {
        if (!t->Has(MJ_ST_PAIRED) || t->pair_id < 0 || t->pair_id >= MJ_HINT_COLORS) return;
        float sx, sy;
        t->GetDrawCoords(sx, sy);
        std::string& p = pairs[t->pair_id];
        p += (p.empty() ? "" : ",") + std::to_string(int(sx) + MJ_TILE_W / 2) + "," + std::to_string(int(sy) + MJ_TILE_H / 2);
    });
    std::string out;
    for (const std::string& p : pairs)
        if (!p.empty()) out += (out.empty() ? "" : ";") + p;
    return out;
}
