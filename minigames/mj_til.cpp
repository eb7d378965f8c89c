// minigames/mj_til.cpp — the mahjong layout file (".til"): the reader and its checks. A layout is
// outside input: a refused one leaves the table as it was and says why in one log line.
#include "minigames/mj_local.h"
#include "minigames/minigames.h"

#include <cmath>
#include <cstdlib>

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat_file.h"

namespace {
// Turns the text of a layout file into tile positions and hands them to the deal. After the start
// mark come the tile count and a fixed number of tokens per tile, three of which become column,
// row and layer. The positions are then shifted to the top left corner and tested for size and
// overlap. Only a layout that passes reaches Mj_CreateTableFromTil, which may still refuse it for
// its tile count.
inline constexpr long MJ_TIL_NUMBER_MAX = 100000000;   // larger values are garbage, not positions

bool ParseInt(const std::string& token, long& value)
{
    if (token.empty() || token.size() > 12) return false;
    char* end = nullptr;
    value = std::strtol(token.c_str(), &end, 10);
    // The whole token has to be used up, so 12a is refused instead of being read as 12.
    return end && *end == 0 && std::labs(value) <= MJ_TIL_NUMBER_MAX;
}

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

// Two tiles of one layer may touch but never overlap: a tile covers two columns and two rows.
bool Overlap(const Pt3D& a, const Pt3D& b)
{
    // Columns 0 and 2 touch and pass, 0 and 1 do not; rows may be fractional, so 0 and 1.5 also
    // overlap.
    return a.z == b.z && std::abs(a.x - b.x) < 2 && std::fabs(a.y - b.y) < 2.0f;
}
} // namespace

bool Mj_ParseTilText(const std::string& text, int layout_no, MjLayout& out, std::string* error)
{
    out = MjLayout{};
    const size_t at = text.find(MJ_TIL_START);
    if (at == std::string::npos) return Fail(error, "no start sequence");
    int cursor = int(at + std::string(MJ_TIL_START).size());
    std::string token;
    auto next = [&](long& v) {
        cursor = Str_NextToken(text, cursor, " ", token);
        return cursor >= 0 && ParseInt(token, v);
    };
    long count = 0;
    if (!next(count)) return Fail(error, "no tile count");
    if (count < 1 || count > MJ_POOL_MAX)
        return Fail(error, "tile count " + std::to_string(count) + " outside 1.." + std::to_string(MJ_POOL_MAX));

    int yoff = layout_no == 3 ? MJ_TIL_Y0_ALT : MJ_TIL_Y0;
    int min_c = 0, max_c = 0, min_r = 0, max_r = 0, max_l = 0;
    std::vector<Pt3D> pos;
    for (long t = 0; t < count; ++t) {
        long v[MJ_TIL_TOKENS];
        for (long& value : v)
            if (!next(value))
                return Fail(error, "tile " + std::to_string(t + 1) + ": short or garbled token list");
        const long X = v[5], Y = v[6], Z = v[7];
        Pt3D p;
        p.x = int((X - MJ_TIL_X0) / MJ_TIL_DX);
        // The switched yoff stays in force for the following tiles, so their order in the file
        // matters. The remainder is not tested again, so p.y may keep a fraction.
        if (std::fmod(double(Y - yoff), double(MJ_TIL_DY)) != 0.0)
            yoff = yoff == MJ_TIL_Y0 ? MJ_TIL_Y0_ALT : MJ_TIL_Y0;
        p.y = float(Y - yoff) / float(MJ_TIL_DY);
        const long layer = (Z - MJ_TIL_Z0) / MJ_TIL_DZ;
        // Z itself is tested because integer division rounds toward zero: a Z just below MJ_TIL_Z0
        // would otherwise pass as layer 0.
        if (Z < MJ_TIL_Z0 || layer > MJ_TOP_LAYER)
            return Fail(error, "tile " + std::to_string(t + 1) + ": layer outside 0.." + std::to_string(MJ_TOP_LAYER));
        p.z = int(layer);
        const int row = int(p.y);
        if (t == 0) {
            min_c = max_c = p.x;
            min_r = max_r = row;
        }
        min_c = std::min(min_c, p.x);
        max_c = std::max(max_c, p.x);
        min_r = std::min(min_r, row);
        max_r = std::max(max_r, row);
        max_l = std::max(max_l, p.z);
        pos.push_back(p);
    }
    // The plain span leaves out the second column of the last tile. Positions in columns 0 to 4
    // give 7: tiles cover 0 to 5 and one column is spare.
    out.width = max_c - min_c + 3;
    out.height = max_r - min_r + 3;
    out.layers = max_l + 1;
    if (out.width > MJ_TABLE_W || out.height > MJ_TABLE_H)
        return Fail(error, "layout of " + std::to_string(out.width) + " x " + std::to_string(out.height) +
                               " half tiles is larger than the table");
    for (Pt3D& p : pos) {
        p.x -= min_c;
        p.y -= float(min_r);
        // The int cast rounds toward zero, so a row of -0.5 counts as 0 for min_r and is still
        // negative after the shift.
        if (p.y < 0.0f)
            return Fail(error, "a tile lies above the layout's first row");
    }
    for (size_t i = 0; i < pos.size(); ++i)
        for (size_t j = i + 1; j < pos.size(); ++j)
            if (Overlap(pos[i], pos[j]))
                return Fail(error, "tiles " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
                                       " overlap on layer " + std::to_string(pos[i].z));
    out.pos = std::move(pos);
    out.count = int(count);
    return true;
}

int Mj_LayoutNumberOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.rfind("layout", 0) != 0) return 0;
    // atoi stops at the first non-digit, so layout3.til gives 3, the number that selects
    // MJ_TIL_Y0_ALT; a name without digits there gives 0.
    return std::atoi(name.c_str() + 6);
}

int Mj_ParseTilFile(const std::string& path)
{
    std::string text;
    if (!PlatFile_ReadAll(path, text) || text.empty()) {
        Log_Print("Mahjong: cannot read the layout " + path);
        return 0;
    }
    MjLayout layout;
    std::string why;
    if (!Mj_ParseTilText(text, Mj_LayoutNumberOf(path), layout, &why)) {
        Log_Print("Mahjong: layout " + path + " refused: " + why);
        return 0;
    }
    if (!Mj_CreateTableFromTil(layout.pos, layout.count, layout.width, layout.height, layout.layers)) {
        Log_Print("Mahjong: layout " + path + " refused: more tiles than the tileset deals");
        return 0;
    }
    // Die counts this down tile by tile. Mj_ResetTable zeroes it, so a reset belongs before the
    // load, not after.
    Mj_TileCount = layout.count;
    return 1;
}
