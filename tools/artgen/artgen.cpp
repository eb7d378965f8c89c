// artgen — draws every image of the game from the image manifest (data/art/manifest.txt).
//
// usage: artgen MANIFEST --pack DIR --game DIR --fonts DIR [--tiles FILE] [--sheet PREFIX]
//               [--only TEXT] [-j N]
//   --pack   where embedded images go (DIR/images/...)
//   --game   where the files the game reads from disk go ("./resources/..." -> DIR/resources/...)
//   --fonts  the folder with the game's fonts (text in pictures is drawn with them)
//   --tiles  the tile table; strips of ./images/pieces/ are checked against its rows
//   --sheet  also writes contact sheets PREFIX_01.png, PREFIX_02.png ... showing every image
//   --only   draws only the entries whose path contains TEXT (for working on one picture)
// Output is deterministic: every picture is drawn from a seed made of its own path.
#include <cmath>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/plat.h"
#include "tools/artgen/art.h"
#include "tools/artgen/sheet.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string              cur;
    for (char c : s) {
        if (c == sep) { out.push_back(cur); cur.clear(); }
        else cur += c;
    }
    out.push_back(cur);
    return out;
}

bool ParseInt(const std::string& s, int& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    long  n   = std::strtol(s.c_str(), &end, 10);
    if (*end || n < 1 || n > 16384) return false;
    v = (int)n;
    return true;
}

bool LoadManifest(const std::string& file, std::vector<Entry>& out) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "artgen: cannot read %s\n", file.c_str());
        return false;
    }
    std::string      line;
    int              n  = 0;
    bool             ok = true;
    std::set<std::string> seen;
    auto fail = [&](const std::string& msg) {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), n, msg.c_str());
        ok = false;
    };
    while (std::getline(in, line)) {
        ++n;
        if (auto h = line.find('#'); h != std::string::npos) line.erase(h);
        std::istringstream       ss(line);
        std::vector<std::string> tok;
        for (std::string t; ss >> t;) tok.push_back(t);
        if (tok.empty()) continue;
        if (tok.size() < 7) { fail("expected: path width height frames handle pixels style"); continue; }
        Entry e;
        e.line = n;
        e.path = tok[0];
        if (e.path.rfind("./", 0) != 0 || e.path.find("..") != std::string::npos) { fail("path must start with ./ and stay below it"); continue; }
        std::string lower = e.path;
        for (char& c : lower) c = (char)std::tolower((unsigned char)c);
        if (lower != e.path) { fail("paths are lower case"); continue; }
        bool jpg = e.path.size() > 4 && e.path.substr(e.path.size() - 4) == ".jpg";
        bool png = e.path.size() > 4 && e.path.substr(e.path.size() - 4) == ".png";
        if (!jpg && !png) { fail("only .png and .jpg images"); continue; }
        if (!ParseInt(tok[1], e.w) || !ParseInt(tok[2], e.h) || !ParseInt(tok[3], e.frames)) { fail("bad size or frame count"); continue; }
        e.handle = tok[4];
        e.pixels = tok[5];
        if (e.pixels != "alpha" && e.pixels != "opaque" && e.pixels != "mask" && e.pixels != "grey") { fail("pixels must be alpha, opaque, mask or grey"); continue; }
        if (jpg && e.pixels != "opaque") { fail("a JPEG has no transparency: use opaque"); continue; }
        auto parts = Split(tok[6], ':');
        e.style    = parts[0];
        e.args.assign(parts.begin() + 1, parts.end());
        if (!FindStyle(e.style)) { fail("unknown style " + e.style); continue; }
        for (size_t i = 7; i < tok.size(); ++i) {
            if (tok[i].rfind("cols=", 0) == 0 && ParseInt(tok[i].substr(5), e.cols)) continue;
            fail("unknown option " + tok[i]);
        }
        if (!seen.insert(e.path).second) { fail("listed twice: " + e.path); continue; }
        out.push_back(e);
    }
    return ok;
}

// Rows of the tile table: key -> (w, h, frames).
std::map<std::string, std::array<int, 3>> LoadTileTable(const std::string& file) {
    std::map<std::string, std::array<int, 3>> rows;
    std::ifstream                             in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == ';') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        key.erase(std::remove_if(key.begin(), key.end(), ::isspace), key.end());
        auto nums = Split(line.substr(eq + 1), ',');
        if (nums.size() < 3) continue;
        rows[key] = {std::atoi(nums[0].c_str()), std::atoi(nums[1].c_str()), std::atoi(nums[2].c_str())};
    }
    return rows;
}


// Scales a canvas down (box filter) or up (nearest) to fit max_w x max_h.
Canvas Fit(const Canvas& src, int max_w, int max_h) {
    float s = std::min((float)max_w / src.w, (float)max_h / src.h);
    if (s > 1) s = std::min(4.f, std::floor(s));
    int    w = std::max(1, (int)(src.w * s)), h = std::max(1, (int)(src.h * s));
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx0 = (int)(x / s), sy0 = (int)(y / s);
            int sx1 = std::max(sx0 + 1, (int)((x + 1) / s)), sy1 = std::max(sy0 + 1, (int)((y + 1) / s));
            float r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int yy = sy0; yy < std::min(sy1, src.h); ++yy)
                for (int xx = sx0; xx < std::min(sx1, src.w); ++xx) {
                    const Col& c = src.At(xx, yy);
                    r += c.r * c.a; g += c.g * c.a; b += c.b * c.a; a += c.a; n += 1;
                }
            out.At(x, y) = a > 0 ? Col{r / a, g / a, b / a, a / n} : Col{0, 0, 0, 0};
        }
    return out;
}

// The frames a contact sheet shows of a strip: all of a short one, eight spread over a long one.
std::vector<int> ShownFrames(int frames) {
    std::vector<int> out;
    int              n = std::min(frames, 8);
    for (int i = 0; i < n; ++i) out.push_back(n == 1 ? 0 : i * (frames - 1) / (n - 1));
    return out;
}

}  // namespace


// The pictures the inventory's run-time objects name (the mana vial, the hammer refill, the skip
// button, the keys) and the mini-game menus' entries: the game reads them from the disk beside
// the program, not from the pack.
static bool ReadFromDiskToo(const std::string& path)
{
    if (path.rfind("./images/inventory/minigames/", 0) == 0) return true;
    static const char* const names[] = {
        "./images/pieces/smallmana_bottle.png", "./images/pieces/bdp_hammer3.png", "./images/pieces/skip_icon.png",
        "./images/pieces/key1.png", "./images/pieces/key2.png", "./images/pieces/key3.png",
        "./images/pieces/key4.png", "./images/pieces/key5.png", "./images/pieces/key6.png",
    };
    for (const char* n : names)
        if (path == n) return true;
    return path.rfind("./images/inventory/shop/", 0) == 0;   // the shop's wares
}

int main(int argc, char** argv) {
    std::string manifest, pack_dir, game_dir, font_dir, sheet, only, tiles;
    bool        timing = false;
    int         jobs = (int)std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto        next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--pack") pack_dir = next();
        else if (a == "--game") game_dir = next();
        else if (a == "--fonts") font_dir = next();
        else if (a == "--sheet") sheet = next();
        else if (a == "--only") only = next();
        else if (a == "--tiles") tiles = next();
        else if (a == "--timing") timing = true;
        else if (a == "-j") jobs = std::max(1, std::atoi(next().c_str()));
        else if (manifest.empty()) manifest = a;
        else { std::fprintf(stderr, "artgen: unexpected argument %s\n", a.c_str()); return 2; }
    }
    if (manifest.empty() || pack_dir.empty() || game_dir.empty() || font_dir.empty()) {
        std::fprintf(stderr, "usage: artgen MANIFEST --pack DIR --game DIR --fonts DIR [--tiles FILE] "
                             "[--sheet PREFIX] [--only TEXT] [-j N]\n");
        return 2;
    }
    auto t0 = std::chrono::steady_clock::now();
    std::vector<Entry> entries;
    if (!LoadManifest(manifest, entries)) return 1;
    if (!only.empty())
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const Entry& e) { return e.path.find(only) == std::string::npos; }),
                      entries.end());

    if (!tiles.empty() && fs::exists(tiles)) {
        auto rows = LoadTileTable(tiles);
        for (const Entry& e : entries) {
            const std::string dir = "./images/pieces/";
            if (e.path.rfind(dir, 0) != 0) continue;
            std::string key = e.path.substr(dir.size(), e.path.size() - dir.size() - 4);
            auto        it  = rows.find(key);
            if (it == rows.end()) continue;
            auto [w, h, n] = it->second;
            n = std::max(n, 1);   // a row with no frames is a still image
            if (w != e.w || h != e.h || n != e.frames)
                std::fprintf(stderr, "artgen: warning: %s is %dx%d x%d in the manifest but %dx%d x%d in %s\n",
                             e.path.c_str(), e.w, e.h, e.frames, w, h, n, tiles.c_str());
        }
    }

    // text is drawn by the platform's software screen, which needs the headless drivers
    setenv("GLINTROW_HEADLESS", "1", 1);
    if (!PlatSys_Init()) return 1;
    SetFontDir(font_dir);

    // the big pictures first, so the long ones run beside the many small ones
    std::vector<size_t> order(entries.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        return (int64_t)entries[x].w * entries[x].h * entries[x].frames > (int64_t)entries[y].w * entries[y].h * entries[y].frames;
    });
    std::vector<SheetItem> thumbs(entries.size());
    std::atomic<size_t>  next{0};
    std::atomic<bool>    failed{false};
    std::atomic<int64_t> bytes{0};
    std::mutex           log_mu;
    auto worker = [&]() {
        for (size_t n; (n = next++) < entries.size();) {
            const size_t k     = order[n];
            const Entry& e     = entries[k];
            auto         te0   = std::chrono::steady_clock::now();
            int          cols  = e.cols > 0 ? std::min(e.cols, e.frames) : e.frames;
            int          rows  = (e.frames + cols - 1) / cols;
            Canvas       strip(cols * e.w, rows * e.h);
            StyleFn      fn    = FindStyle(e.style);
            std::vector<int> shown = ShownFrames(e.frames);
            std::vector<Canvas> shown_cells;
            for (int f = 0; f < e.frames; ++f) {
                Canvas cell(e.w, e.h);
                fn(cell, e, f);
                for (int y = 0; y < e.h; ++y)
                    for (int x = 0; x < e.w; ++x) strip.At(f % cols * e.w + x, f / cols * e.h + y) = cell.At(x, y);
                if (!sheet.empty() && std::find(shown.begin(), shown.end(), f) != shown.end())
                    shown_cells.push_back(std::move(cell));
            }
            bool        disk = e.path.rfind("./resources/", 0) == 0;
            fs::path    out  = fs::path(disk ? game_dir : pack_dir) / e.path.substr(2);
            std::error_code ec;
            fs::create_directories(out.parent_path(), ec);
            PlatPixmap  pm   = ToPixmap(strip, e.pixels);
            bool        jpg  = out.extension() == ".jpg";
            bool        ok   = jpg ? WriteJpeg(pm, out.string(), 90) : PlatDraw_SavePNG(pm, out.string());
            if (!ok) {
                std::lock_guard<std::mutex> lock(log_mu);
                std::fprintf(stderr, "artgen: cannot write %s\n", out.string().c_str());
                failed = true;
                continue;
            }
            bytes += (int64_t)fs::file_size(out, ec);
            // inventory objects read their pictures from the disk only: these go beside the program too
            if (!disk && ReadFromDiskToo(e.path)) {
                fs::path copy = fs::path(game_dir) / e.path.substr(2);
                fs::create_directories(copy.parent_path(), ec);
                fs::copy_file(out, copy, fs::copy_options::overwrite_existing, ec);
                if (ec) {
                    std::lock_guard<std::mutex> lock(log_mu);
                    std::fprintf(stderr, "artgen: cannot write %s\n", copy.string().c_str());
                    failed = true;
                }
            }
            if (timing) {
                double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - te0).count();
                std::lock_guard<std::mutex> lock(log_mu);
                if (s > 0.3) std::printf("artgen: %.2f s %s\n", s, e.path.c_str());
            }
            if (!sheet.empty()) {
                // the shown frames side by side, each fitted into a 120-pixel box
                int box = (e.w * e.h > 300 * 200 || e.cols > 0) ? 220 : 110;
                std::vector<Canvas> fitted;
                int tw = 0, th = 0;
                if (e.cols > 0) shown_cells = {strip};   // a texture is shown whole, to judge its seams
                for (const Canvas& c : shown_cells) {
                    fitted.push_back(Fit(c, box * (e.w > 2 * e.h ? 2 : 1), box));
                    tw += fitted.back().w + 2;
                    th = std::max(th, fitted.back().h);
                }
                Canvas t(std::max(1, tw), std::max(1, th));
                int    x = 0;
                for (const Canvas& c : fitted) { t.Draw(c, x, 0); x += c.w + 2; }
                char size[64];
                std::snprintf(size, sizeof size, "%dx%d x%d %s", e.w, e.h, e.frames, e.pixels.c_str());
                std::string label = e.path.substr(e.path.rfind('/') + 1);
                std::string dir   = e.path.substr(2, e.path.rfind('/') - 1);
                if (dir.rfind("images/", 0) == 0) dir = dir.substr(7);
                thumbs[k] = {dir + label + "\n" + size, std::move(t)};
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < jobs; ++i) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (failed) return 1;
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("artgen: %zu images, %.1f MB, %.1f s\n", entries.size(), bytes / 1048576.0, secs);
    if (!sheet.empty()) WriteSheets(entries, thumbs, sheet);
    PlatSys_Shutdown();
    return 0;
}
