// board/tiles.cpp — the tile table "./images/pieces/tiles.txt" and the tilesets of piece images.
#include "board/board.h"
#include "board/board_local.h"

#include "core/core.h"
#include "platform/plat_file.h"
#include "platform/plat_random.h"
#include "core/gfx.h"
#include "platform/plat_draw.h"

#include <algorithm>

Tileset Tilesets[TILESETS_MAX];
int     Tilesets_Count = 0;
int     Tilesets_Crt = 0;
int     Tiles_MixedMap[TILESET_TILES][2];
const char* const TILES_TABLE_PATH = "incbin::./images/pieces/tiles.txt";

// defaults of a tile that the table does not list
static constexpr int TILE_DEFAULT_SIZE   = 56;
static constexpr int TILE_DEFAULT_FRAMES = 32;
static constexpr int TILE_DEFAULT_PERIOD = 30;
static constexpr int ITEM_DEFAULT_SIZE   = 48;
// a table line outside these limits is treated as missing
static constexpr int TILE_MAX_SIZE   = 1024;
static constexpr int TILE_MAX_FRAMES = 256;
static constexpr int TILE_FIELDS     = 10;

// Read once; a failed read is tried again at the next use.
static const std::string& Tiles_TableText()
{
    static std::string text;
    static bool read = false;
    if (!read) {
        read = PlatFile_ReadAll(TILES_TABLE_PATH, text);
        if (!read) {
            Log_Print(std::string("cant read the tile table ") + TILES_TABLE_PATH);
            text.clear();
        }
    }
    return text;
}

// The entry is looked up at the start of a line (after blanks), so a comment or a longer family
// name ("smallgem1=" for "gem1=") never answers for another key; the first such line wins. Lines
// end at CR, LF or CR LF alike, as an editor of any system saves them.
int Tile::Read_Info_File(const std::string& text, const std::string& name, int index, Tile* tile)
{
    std::string key = name + (index >= 0 ? std::to_string(index) : std::string()) + "=";
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find_first_of("\r\n", pos);
        if (eol == std::string::npos) eol = text.size();
        size_t i = pos;
        while (i < eol && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (text.compare(i, key.size(), key) == 0 && i + key.size() <= eol) {
            std::string line = text.substr(i + key.size(), eol - i - key.size());
            int v[TILE_FIELDS] = {};
            size_t p = 0;
            int n = 0;
            for (; n < TILE_FIELDS; ++n) {
                size_t comma = line.find(',', p);
                if (comma == std::string::npos) break;
                v[n] = Board_TextToInt(line.substr(p, comma - p));
                p = comma + 1;
            }
            if (n < TILE_FIELDS || v[0] <= 0 || v[1] <= 0 || v[0] > TILE_MAX_SIZE || v[1] > TILE_MAX_SIZE ||
                v[2] < 0 || v[2] > TILE_MAX_FRAMES) {
                Log_Print("tiles.txt: bad entry " + key);
                return 0;
            }
            tile->img_dx = v[0];
            tile->img_dy = v[1];
            tile->img_count = v[2];
            // the fourth value is a rate in frames per second; 0 or less means a still tile
            tile->anim_period = v[3] > 0 ? 1000 / v[3] : 0;
            tile->shadow_x = v[4];
            tile->shadow_y = v[5];
            tile->glow_x = v[6];
            tile->glow_y = v[7];
            tile->reflexion_x = v[8];
            tile->reflexion_y = v[9];
            return 1;
        }
        pos = eol + 1;
    }
    Log_Debug("cant find this " + key + " in tiles.txt");
    return 0;
}

void Tileset::Create(Tileset* tileset, int count, const std::string& name)
{
    count = std::clamp(count, 0, TILESET_TILES);
    tileset->tiles_count = count;
    tileset->filename = name;
    const std::string& text = Tiles_TableText();
    for (int i = 0; i < count; ++i) {
        Tile& t = tileset->tiles[i];
        t = Tile{};
        if (!Tile::Read_Info_File(text, name, i, &t)) {
            t.img_dx = t.img_dy = TILE_DEFAULT_SIZE;
            t.img_count = TILE_DEFAULT_FRAMES;
            t.anim_period = TILE_DEFAULT_PERIOD;
        }
        t.image = Img_LoadPieceAnim(name, i, t.img_dx, t.img_dy, t.img_count);
    }
}

void Tileset::Add(int count, const std::string& name)
{
    if (Tilesets_Count >= TILESETS_MAX) return;
    Create(&Tilesets[Tilesets_Count], count, name);
    ++Tilesets_Count;
}

void Tileset::Set_Crt(int index)
{
    Tilesets_Crt = index;
    if (index != -1) return;
    int total = 0;
    for (int s = 0; s < Tilesets_Count; ++s) total += Tilesets[s].tiles_count;
    for (int i = 0; i < TILESET_TILES; ++i) {
        Tiles_MixedMap[i][0] = 0;
        Tiles_MixedMap[i][1] = 0;
        if (total == 0) continue;
        // distinct pairs while there are enough tiles; repeats only once every tile is in the map
        for (;;) {
            int s = PlatRand_Int(0, Tilesets_Count - 1);
            if (Tilesets[s].tiles_count < 1) continue;
            int t = PlatRand_Int(0, Tilesets[s].tiles_count - 1);
            bool taken = false;
            for (int j = 0; j < i && !taken; ++j) taken = Tiles_MixedMap[j][0] == s && Tiles_MixedMap[j][1] == t;
            if (taken && i < total) continue;
            Tiles_MixedMap[i][0] = s;
            Tiles_MixedMap[i][1] = t;
            break;
        }
    }
}

void Tilesets_Init()
{
    Tilesets_Count = 0;
    Tilesets_Crt = 0;
    for (Tileset& ts : Tilesets) {
        ts.tiles_count = 0;
        ts.filename.clear();
        for (Tile& t : ts.tiles) t = Tile{};
    }
    Tileset::Add(14, "gem");
    for (auto& row : Tiles_MixedMap) row[0] = row[1] = 0;
}

Tile* Tile_ForColor(int color)
{
    int idx = std::max(color - 1, 0);
    if (Tilesets_Crt == -1) {
        const int* pair = Tiles_MixedMap[idx % TILESET_TILES];
        int s = std::clamp(pair[0], 0, TILESETS_MAX - 1);
        int t = std::clamp(pair[1], 0, TILESET_TILES - 1);
        return &Tilesets[s].tiles[t];
    }
    Tileset& ts = Tilesets[std::clamp(Tilesets_Crt, 0, TILESETS_MAX - 1)];
    if (ts.tiles_count < 1) return &ts.tiles[0];
    return &ts.tiles[idx % std::min(ts.tiles_count, TILESET_TILES)];
}

void BDP_LoadTile(Tileset* tileset, const std::string& name, int index)
{
    if (!tileset || index < 0 || index >= TILESET_TILES) {
        Log_Print("BDP_LoadTile: no tile slot " + std::to_string(index) + " for " + name);
        return;
    }
    tileset->filename = name;
    Tile& t = tileset->tiles[index];
    if (!Tile::Read_Info_File(Tiles_TableText(), name, index, &t)) {
        Log_Debug("error loading a BDP like a seed or Key");
        t.img_dx = t.img_dy = ITEM_DEFAULT_SIZE;
        t.img_count = 0;
        t.anim_period = 0;
    }
    std::string path = "./images/pieces/" + name + std::to_string(index) + ".png";
    if (t.img_count > 0) {
        t.image = Img_LoadPieceAnim(name, index, t.img_dx, t.img_dy, t.img_count);
        return;
    }
    // a tile without frames is a masked still image with a centred handle
    t.image = Img_Load(path, PLAT_IMG_MASKED);
    if (t.image) PlatDraw_MidHandle(t.image);
}
