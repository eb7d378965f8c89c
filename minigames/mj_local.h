// minigames/mj_local.h — the mahjong table's insides: layout positions, skins, the deal pool, the
// tiles and the three-dimensional table of half-tile cells. For the mahjong files and their tests;
// the rest of the game goes through minigames/minigames.h.
#pragma once

#include <string>
#include <vector>

struct PlatImage;

inline constexpr int MJ_TABLE_W = 64;           // half-tile columns
inline constexpr int MJ_TABLE_H = 128;          // half-tile rows
inline constexpr int MJ_TABLE_L = 8;            // layers
inline constexpr int MJ_TOP_LAYER = MJ_TABLE_L - 1;
inline constexpr int MJ_POOL_MAX = 288;         // identities one deal can hold
inline constexpr int MJ_HINT_COLORS = 12;
inline constexpr int MJ_COL_PX = 28, MJ_ROW_PX = 38;   // one half-tile cell on screen
inline constexpr int MJ_TILE_W = 56, MJ_TILE_H = 76;   // a tile's face
inline constexpr int MJ_TIL_X0 = 8448, MJ_TIL_DX = 88; // .til columns
inline constexpr int MJ_TIL_Y0 = 2464, MJ_TIL_Y0_ALT = 2508, MJ_TIL_DY = 132;   // .til rows
inline constexpr int MJ_TIL_Z0 = 4, MJ_TIL_DZ = 100;  // .til layers
inline constexpr int MJ_TIL_TOKENS = 16;        // tokens of one tile
inline constexpr const char* MJ_TIL_START =
    "1101 1102 1103 1104 1105 1106 1107 1108 1109 1110 1111 1112 1113 1114 ";

enum : int {                                    // MjTile::ttype
    MJ_SUIT_A = 0, MJ_SUIT_B = 1, MJ_SUIT_C = 2, MJ_DRAGON = 3, MJ_SEASON = 4, MJ_WIND = 5, MJ_FLOWER = 6,
};
enum : int {                                    // MjTile::states
    MJ_ST_SELECTED = 0x1, MJ_ST_DYING = 0x2, MJ_ST_FREE = 0x4, MJ_ST_HOVERED = 0x8,
    MJ_ST_PAIRED = 0x10, MJ_ST_FADE_IN = 0x20,
};

class Pt3D {                                    // one layout position
public:
    int     x = 0;                              // column
    float   y = 0;                              // row; a third or a half of a row is possible
    int     z = 0;                              // layer
};

// A layout as its file describes it, shifted to the table's corner.
struct MjLayout {
    std::vector<Pt3D> pos;                      // in file order
    int     count = 0;                          // the file's tile count (= pos.size())
    int     width = 0, height = 0, layers = 0;
};

class MjTileset {                               // a skin and how many of each face a deal uses
public:
    std::string skin;
    PlatImage* imgs_A[9] = {};
    PlatImage* imgs_B[9] = {};
    PlatImage* imgs_C[9] = {};
    PlatImage* imgs_dragons[3] = {};
    PlatImage* imgs_seasons[4] = {};
    PlatImage* imgs_flowers[4] = {};
    PlatImage* imgs_winds[4] = {};
    int     standard_imgs = 0, standard_occurence = 0, dragon_occurence = 0;
    int     season_occurence = 0, flower_occurence = 0, wind_occurence = 0;
    int     tiles_no = 0;

    ~MjTileset();                               // its pictures go with it
    // load 0 keeps the counts only (the tests and the layout checks need no pictures)
    static MjTileset* Create(const std::string& skin, int standard_imgs, int standard_occurence,
                             int dragon_occurence, int season_occurence, int flower_occurence,
                             int wind_occurence, int load = 1);
    static void GenerateAllTiles();             // the pool from Mj_Tilesets[Mj_TilesetCrt]
    int     ComputeTilesNo();
    PlatImage* Image(int ttype, int img_id) const;   // nullptr outside the skin
};

class MjTileGen {                               // one dealable identity
public:
    int     ttype = 0, id = 0, img_id = 0;
    int     done = 0;                           // 1 once dealt
    static void AddTile(int ttype, int id, int img_id);
    static void ResetAll();                     // nothing dealt; the shared generator is not reseeded
    static MjTileGen* GetNewTile();             // a random one not dealt yet; nullptr when none
};

class MjTile {
public:
    int     tile_nbr = 0;                       // its position's index in the layout file
    float   x = 0, y = 0;
    int     layer = 0;
    int     id = 0, img_id = 0, ttype = 0;
    int     states = 0;                         // MJ_ST_*
    int     pair_id = 0;                        // its hint number this frame; -1 none
    MjTile* pair_tile = nullptr;
    float   unavailable_tile_fx_frame = 0;      // the red not-free flash, counting down
    float   alpha = 0;

    virtual ~MjTile() = default;
    static MjTile* Create(float x, float y, int layer, int ttype, int id, int img_id, int tile_nbr);
    virtual void Draw();
    virtual void Draw_hints();
    virtual void Draw_Shadow();
    virtual void Draw_test_tile();
    virtual void GetDrawCoords(float& sx, float& sy) const;
    virtual int  CheckHovered() const;
    virtual void OnClicked();
    virtual void Die();
    virtual void RemoveFromTable();
    virtual int  CheckPairForMe(const MjTile* other) const;
    virtual int  CheckAvailable() const;
    virtual int  CheckPairExists();             // pairs it with a free partner; 1 when paired
    virtual void Update();

    static void UpdateAll();
    static void FindPairedAll();
    static void ClearFadeInAll();
    static void Unselect_All();
    static void ClearSelection();

    bool Has(int bits) const { return (states & bits) != 0; }
};

// The table: [column][whole row][layer]; a tile lies in the one cell of its own corner.
extern MjTile*  Mj_Table[MJ_TABLE_W][MJ_TABLE_H][MJ_TABLE_L];
extern int      Mj_TableW, Mj_TableH, Mj_TableLayers;
extern MjTileset* Mj_Tilesets[2];
extern int      Mj_TilesetCrt;                  // 0 or 1
extern MjTileGen Mj_TilePool[MJ_POOL_MAX];
extern int      Mj_PoolCount;
extern int      Mj_MaxLayer;                    // highest layer a tile was made on
extern MjTile*  Mj_Hovered;
extern MjTile*  Mj_Selected;
extern int      Mj_PairsFound;                  // free pairs the hint search gave out this frame
extern int      Mj_ShowHints;                   // 0/1
extern int      Mj_MoveExists;                  // 0 no free pair drawn; 1 one exists; 99 hints drawn
extern int      Mj_HintColors[MJ_HINT_COLORS][3];
inline constexpr int Mj_HintColorCount = MJ_HINT_COLORS;
extern int      Mj_OriginX, Mj_OriginY;         // screen corner of the table
extern float    Mj_Zoom;                        // always 1
extern PlatImage *img_mj_tile_shadow, *img_mj_hint_marker, *img_mj_selected, *img_mj_tile_overlay;
// The pairs of the last deal in an order that clears it: position indexes, two by two.
extern std::vector<int> Mj_DealOrder;

// The .til text of layout_no (3 starts on the other row offset) into a layout; false with *error
// saying why (no start sequence, short token list, a bad number, a position off the table, two
// tiles of one layer overlapping, more tiles than a deal can hold).
bool    Mj_ParseTilText(const std::string& text, int layout_no, MjLayout& out, std::string* error);
int     Mj_ParseTilFile(const std::string& path);   // 1 dealt; 0 refused with a log line, table kept
int     Mj_CreateTableFromTil(const std::vector<Pt3D>& pos, int count, int width, int height, int layers);
void    Mj_ResetTable();
void    Mj_ComputeBoardOrigin();
void    Mj_DrawTiles();
void    Mj_DrawHintMarker(float x, float y, int color);
void    Mj_FreeTiles();                         // every tile object gone, the table empty
int     Mj_LayoutNumberOf(const std::string& path);   // the N of ".../layoutN.til"; 0 none

// The free rule over any occupancy: has(x, y, z) tells whether a tile lies in that cell (the
// caller answers false outside the table). Used by the tiles and by the dealer's rehearsal.
template <class Has>
bool Mj_IsFree(int x, int y, int z, int w, int h, int layers, const Has& has)
{
    if (z < layers) {
        const int xs[3] = { x - 1 < 0 ? 0 : x - 1, x, x + 1 > w ? w : x + 1 };
        const int ys[3] = { y - 1 < 0 ? 0 : y - 1, y, y + 1 > h ? h : y + 1 };
        for (int cx : xs)
            for (int cy : ys)
                if (has(cx, cy, z + 1)) return false;
    }
    auto side = [&](int cx) {
        return has(cx, y, z) || (y < h && has(cx, y + 1, z)) || (y > 0 && has(cx, y - 1, z));
    };
    const bool left = x > 1 && side(x - 2);
    const bool right = x < w - 1 && side(x + 2);
    return !(left && right);
}
