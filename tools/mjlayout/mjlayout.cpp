// tools/mjlayout/mjlayout.cpp — the mahjong layout maker: turns a text description (one grid per
// layer, one character per half-tile cell, "X" at a tile's top-left corner) into the ".til" file
// the game reads, and reads the result back with the game's own reader before keeping it.
//
// usage: mjlayout OUTDIR layoutN.txt ...   writes OUTDIR/layoutN.til for each description
// A description whose tiles overlap on a layer, that holds no tile or more than a deal can hold,
// or whose file does not read back as written, is refused: the tool says why and fails.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "minigames/mj_local.h"

namespace {

struct Tile {
    int col = 0, row = 0, layer = 0;
};

bool ReadDescription(const std::string& path, std::vector<Tile>& tiles, std::string& name, std::string& why)
{
    std::ifstream in(path);
    if (!in) {
        why = "cannot be read";
        return false;
    }
    std::string line;
    int layer = -1, row = 0, n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#", 0) == 0) {
            if (name.empty()) name = line.substr(1, line.find(':') == std::string::npos ? std::string::npos : line.find(':') - 1);
            continue;
        }
        if (line.rfind("layer ", 0) == 0) {
            layer = std::stoi(line.substr(6));
            row = 0;
            continue;
        }
        if (layer < 0) {
            if (line.empty()) continue;
            why = "line " + std::to_string(n) + ": a grid row before the first \"layer\" line";
            return false;
        }
        for (size_t c = 0; c < line.size(); ++c)
            if (line[c] == 'X') tiles.push_back({ int(c), row, layer });
        ++row;
    }
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    return true;
}

std::string TilText(const std::vector<Tile>& tiles, const std::string& name, int y0)
{
    std::ostringstream s;
    s << "Glintrow Frostdale mahjong layout:" << name << "\n" << MJ_TIL_START << tiles.size() << " ";
    int i = 0;
    for (const Tile& t : tiles)
        s << ++i << " 0 0 0 0 " << (MJ_TIL_X0 + MJ_TIL_DX * t.col) << " " << (y0 + MJ_TIL_DY * t.row) << " "
          << (MJ_TIL_Z0 + MJ_TIL_DZ * t.layer) << " 0 0 0 0 0 0 0 0 ";
    return s.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mjlayout OUTDIR layoutN.txt ...\n");
        return 2;
    }
    const std::string out_dir = argv[1];
    int failed = 0;
    for (int a = 2; a < argc; ++a) {
        const std::string path = argv[a];
        const size_t slash = path.find_last_of('/');
        const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        const int number = Mj_LayoutNumberOf(file);
        std::vector<Tile> tiles;
        std::string name, why;
        if (number <= 0) why = "its name is not layoutN.txt";
        else if (ReadDescription(path, tiles, name, why) && tiles.empty()) why = "holds no tile";
        // layout 3 is read on the row grid that starts 44 units lower: it is written on that grid
        const std::string text = TilText(tiles, name, number == 3 ? MJ_TIL_Y0_ALT : MJ_TIL_Y0);
        MjLayout back;
        if (why.empty() && !Mj_ParseTilText(text, number, back, &why)) why = "the game refuses it: " + why;
        if (why.empty()) {
            int min_c = tiles[0].col, min_r = tiles[0].row;
            for (const Tile& t : tiles) {
                min_c = std::min(min_c, t.col);
                min_r = std::min(min_r, t.row);
            }
            for (size_t i = 0; i < tiles.size() && why.empty(); ++i)
                if (back.pos[i].x != tiles[i].col - min_c || back.pos[i].y != float(tiles[i].row - min_r) ||
                    back.pos[i].z != tiles[i].layer)
                    why = "tile " + std::to_string(i + 1) + " reads back elsewhere";
        }
        if (!why.empty()) {
            std::fprintf(stderr, "mjlayout: %s: %s\n", path.c_str(), why.c_str());
            ++failed;
            continue;
        }
        const std::string out = out_dir + "/layout" + std::to_string(number) + ".til";
        std::ofstream(out, std::ios::binary) << text;
        std::printf("mjlayout: %s: %zu tiles on %d layers -> %s\n", file.c_str(), tiles.size(), back.layers, out.c_str());
    }
    return failed ? 1 : 0;
}
