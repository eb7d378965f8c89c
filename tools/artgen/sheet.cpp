// tools/artgen/sheet.cpp — contact sheets: every image with its path, and a mock-up page that
// puts the pieces together the way the game does (a board with its border frame, tiles and
// pieces; a message box with its buttons; the loading bar), so seams and sizes can be judged.
#include "tools/artgen/sheet.h"

#include <map>

#include "platform/plat_draw.h"

namespace art {
namespace {

// ---- drawing entries by path --------------------------------------------------------------------

struct Library {
    // Held by reference, so the caller's vector must outlive the Library.
    const std::vector<Entry>&          entries;
    // Holds drawn frames under "path#frame". References into a std::map survive later inserts, so
    // a Canvas returned by Frame stays valid while more pictures are drawn.
    std::map<std::string, Canvas>      cache;
    // A linear scan; with duplicate paths the first entry wins.
    const Entry* Find(const std::string& path) const {
        for (const Entry& e : entries)
            if (e.path == path) return &e;
        return nullptr;
    }
    // Draws a frame on first request and serves it from the cache afterwards. An unknown path
    // caches a default Canvas, which Put and MockPage recognise by its zero width.
    const Canvas& Frame(const std::string& path, int frame = 0) {
        std::string key = path + "#" + std::to_string(frame);
        auto        it  = cache.find(key);
        if (it != cache.end()) return it->second;
        Canvas       c;
        const Entry* e = Find(path);
        if (e) {
            c = Canvas(e->w, e->h);
            // Frames past the end show the last one. The key keeps the requested number, so such
            // requests are cached separately.
            FindStyle(e->style)(c, *e, std::min(frame, e->frames - 1));
        }
        return cache.emplace(key, std::move(c)).first->second;
    }
    // With mid set, (x, y) is the picture's centre, otherwise its top-left. Rounding happens after
    // the shift: a 47-pixel picture centred at 42 starts at 18.5 and lands on 19.
    void Put(Canvas& dst, const std::string& path, float x, float y, bool mid, int frame = 0, float alpha = 1.f) {
        const Canvas& s = Frame(path, frame);
        if (s.w == 0) return;
        int ix = (int)std::lround(mid ? x - s.w * 0.5f : x), iy = (int)std::lround(mid ? y - s.h * 0.5f : y);
        dst.Draw(s, ix, iy, alpha);
    }
};

// Only the alpha of the text mask is used, as the coverage of col; (x, y) is the mask's top-left.
void Label(Canvas& c, const std::string& text, int x, int y, int px, Col col) {
    Canvas m = TextMask(FontPath("l_10646.ttf"), px, text);
    for (int yy = 0; yy < m.h; ++yy)
        for (int xx = 0; xx < m.w; ++xx) c.Put(x + xx, y + yy, col, m.At(xx, yy).a);
}

// ---- the border frame, computed as the board computes it -----------------------------------------

struct Slot { int n = -1, e = -1, s = -1, w = -1; };
struct BorderType { const char* name; Slot codes; };
// Each code is -1 for "no say", 1 or 0. The order of the rows must match the enum below, whose
// values index this table.
const BorderType kTypes[12] = {
    {"c1_sw", {1, 1, -1, -1}}, {"c1_se", {1, -1, -1, 1}}, {"c1_nw", {-1, 1, 1, -1}}, {"c1_ne", {-1, -1, 1, 1}},
    {"c2_nes", {1, 0, 1, -1}}, {"c2_nws", {1, -1, 1, 0}}, {"c2_esw", {-1, 1, 0, 1}}, {"c2_enw", {0, 1, -1, 1}},
    {"c3_sw", {1, 1, 0, 0}},   {"c3_nw", {0, 1, 1, 0}},   {"c3_ne", {0, 0, 1, 1}},   {"c3_se", {1, 0, 0, 1}},
};
// The weights give the twelve types distinct sums, from 11 (c2_nws) to 26 (c2_enw); an untouched
// slot sums to 0 and matches none.
int  HashOf(const Slot& s) { return 2 * (s.n + 1) + 7 * (s.e + 1) + (s.s + 1) + 5 * (s.w + 1); }
// The AND merges demands in any order: -1 has all bits set and changes nothing, and 0 beats 1.
// C2_ESW {-1,1,0,1} with C2_NWS {1,-1,1,0} gives {1,1,0,0}, which is c3_sw, the inner corner. A c1
// corner merged into a straight edge it touches disappears: C2_ESW with C1_NE stays C2_ESW.
void Combine(Slot& d, int type) {
    const Slot& t = kTypes[type].codes;
    d.n &= t.n; d.e &= t.e; d.s &= t.s; d.w &= t.w;
}
int TypeOf(const Slot& s) {
    int h = HashOf(s);
    for (int i = 0; i < 12; ++i)
        if (HashOf(kTypes[i].codes) == h) return i;
    return -1;
}
// Compares the codes themselves, not their hashes.
bool Same(const Slot& a, int type) {
    const Slot& t = kTypes[type].codes;
    return a.n == t.n && a.e == t.e && a.s == t.s && a.w == t.w;
}
enum { C1_SW, C1_SE, C1_NW, C1_NE, C2_NES, C2_NWS, C2_ESW, C2_ENW, C3_SW, C3_NW, C3_NE, C3_SE };

// A field drawn from a picture of characters: '.' void, 'e' cleared, 's' snow, 'i' ice,
// 'c' completed; the border in the given style (1..4).
void DrawField(Canvas& c, Library& lib, const std::vector<std::string>& rows, int ox, int oy, int style, uint32_t seed,
               bool pieces) {
    const int T = 64;
    // The width comes from the first row, so rows must not be empty and the other rows must be at
    // least as long.
    int       H = (int)rows.size(), W = (int)rows[0].size();
    auto      is_field = [&](int x, int y) { return x >= 0 && y >= 0 && x < W && y < H && rows[y][x] != '.'; };
    // The four quarters of a void cell. Low bits of sides tell where the field lies: 1 below, 2
    // left, 4 above, 8 right. The same bit shifted up by four means that side is one unbroken
    // straight edge.
    struct Cell { Slot nw, ne, sw, se; int sides = 0; };
    std::vector<Cell> cells((size_t)W * H);
    auto at = [&](int x, int y) -> Cell& { return cells[(size_t)y * W + x]; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!is_field(x, y)) continue;
            // Border data goes only to void cells inside the picture, so a field cell on the
            // picture's rim gets no border there; keep a margin of '.' around each field.
            auto mark = [&](int xx, int yy, auto fn) {
                if (xx >= 0 && yy >= 0 && xx < W && yy < H && !is_field(xx, yy)) fn(at(xx, yy));
            };
            // A straight neighbour shapes the two quarters that touch the field cell; a diagonal
            // one shapes only the quarter at the shared corner.
            mark(x, y - 1, [](Cell& v) { Combine(v.sw, C2_ESW); Combine(v.se, C2_ESW); v.sides |= 1; });
            mark(x + 1, y - 1, [](Cell& v) { Combine(v.sw, C1_NE); });
            mark(x + 1, y, [](Cell& v) { Combine(v.nw, C2_NWS); Combine(v.sw, C2_NWS); v.sides |= 2; });
            mark(x + 1, y + 1, [](Cell& v) { Combine(v.nw, C1_SE); });
            mark(x, y + 1, [](Cell& v) { Combine(v.ne, C2_ENW); Combine(v.nw, C2_ENW); v.sides |= 4; });
            mark(x - 1, y + 1, [](Cell& v) { Combine(v.ne, C1_SW); });
            mark(x - 1, y, [](Cell& v) { Combine(v.se, C2_NES); Combine(v.ne, C2_NES); v.sides |= 8; });
            mark(x - 1, y - 1, [](Cell& v) { Combine(v.se, C1_NW); });
        }
    // This needs a pass of its own, because a quarter is final only after every field cell has
    // made its marks. If a second neighbour turned one quarter into an inner corner, the side is
    // drawn in quarters instead.
    for (Cell& v : cells) {
        if ((v.sides & 1) && Same(v.sw, C2_ESW) && Same(v.se, C2_ESW)) v.sides |= 16;
        if ((v.sides & 4) && Same(v.nw, C2_ENW) && Same(v.ne, C2_ENW)) v.sides |= 64;
        if ((v.sides & 2) && Same(v.nw, C2_NWS) && Same(v.sw, C2_NWS)) v.sides |= 32;
        if ((v.sides & 8) && Same(v.ne, C2_NES) && Same(v.se, C2_NES)) v.sides |= 128;
    }
    std::string dir = "./images/tiles/";
    Rng         rng(seed);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int  px = ox + x * T, py = oy + y * T;
            char k  = rows[y][x];
            // The textures are 5 x 5 cells of one picture, so neighbouring tiles continue it: x =
            // 7, y = 6 gives 2 + 1 * 5 = 7.
            int  tex = (x % 5) + (y % 5) * 5;
            if (k == 's') lib.Put(c, dir + "tiles1_v1.jpg", px, py, false, tex);
            else if (k == 'i') lib.Put(c, dir + "tiles2_v10.jpg", px, py, false, tex);
            else if (k == 'e') lib.Put(c, dir + "tile_empty.png", px, py, false, tex);
            else if (k == 'c') lib.Put(c, dir + "tile_completed.png", px, py, false, (x * 7 + y * 3) % 48);
            if (k != '.') continue;
            const Cell& v = at(x, y);
            auto side = [&](const char* s) { return dir + "border_" + std::to_string(style) + "_side_" + s + "_full.png"; };
            // Tells which sides still need quarters, with the same bits as sides. A full side
            // covers half the cell and leaves only the opposite bit; two opposite full sides leave
            // 15 & 4 & 1 = 0, so no quarters are drawn.
            int  mask = 15;
            // The file is named after the field's edge it runs along: a field below the void has
            // its north side here, in the cell's lower half.
            if (v.sides & 16) { lib.Put(c, side("n"), px, py + T / 2, false); mask &= 4; }
            if (v.sides & 64) { lib.Put(c, side("s"), px, py, false); mask &= 1; }
            if (v.sides & 32) { lib.Put(c, side("e"), px, py, false); mask &= 8; }
            if (v.sides & 128) { lib.Put(c, side("w"), px + T / 2, py, false); mask &= 2; }
            // Corner pictures are 64 pixels wide around a 32-pixel quarter, hence the shift by
            // -16. A quarter with no field near it has no type and stays blank.
            auto quarter = [&](const Slot& s, int qx, int qy) {
                int t = TypeOf(s);
                if (t < 0) return;
                lib.Put(c, dir + "border_" + std::to_string(style) + "_" + kTypes[t].name + ".png", qx + (32 - 64) / 2, qy + (32 - 64) / 2, false);
            };
            if (mask & (2 | 4)) quarter(v.nw, px, py);
            if (mask & (4 | 8)) quarter(v.ne, px + T / 2, py);
            if (mask & (1 | 8)) quarter(v.se, px + T / 2, py + T / 2);
            if (mask & (1 | 2)) quarter(v.sw, px, py + T / 2);
        }
    if (!pieces) return;
    std::string pd = "./images/pieces/";
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!is_field(x, y)) continue;
            float cx = ox + x * T + T * 0.5f, cy = oy + y * T + T * 0.5f;
            // Drawn before the fixed cells are tested, so they use up a random number too and the
            // seed decides the whole layout.
            int   r  = rng.I(0, 99);
            if (x == 6 && y == 3) { lib.Put(c, dir + "tile_proxy.png", cx - T / 2, cy - T / 2, false, 2); continue; }
            if (x == 3 && y == 6) { lib.Put(c, dir + "lockingdoor.png", cx - T / 2, cy - T / 2, false, 0); Label(c, "3", (int)cx - 5, (int)cy - 8, 18, pal::white); continue; }
            if (r < 4) lib.Put(c, pd + "multicolor.png", cx, cy, true, 5);
            else if (r < 7) lib.Put(c, pd + "launcher.png", cx, cy, true, 0);
            else if (r < 9) lib.Put(c, pd + "coin2.png", cx, cy, true, 0);
            else if (r < 11) lib.Put(c, pd + "amulet.png", cx, cy, true, 0);
            else lib.Put(c, pd + "gem" + std::to_string(rng.I(0, 6) * 2 % 14 + (r % 2)) + ".png", cx, cy, true, r % 3 ? 0 : 20);
            // Overlays need r above 80 and the special pieces need r below 11, so chains and frost
            // land only on gems.
            if (r > 90) lib.Put(c, pd + "chain2.png", cx, cy, true, 4);
            else if (r > 84) lib.Put(c, pd + "chain1.png", cx - T / 2, cy - T / 2, false, 4);
            else if (r > 80) lib.Put(c, pd + "frozen.png", cx, cy, true, 6);
            if (x == 2 && y == 2) lib.Put(c, dir + "tile_selected.png", cx - T / 2, cy - T / 2, false);
        }
}

Canvas MockPage(Library& lib) {
    Canvas page(1500, 1060);
    const Canvas& bg = lib.Frame("./images/gui/ingame/level_background1.jpg");
    // The background is stretched to the page's width but repeated downwards at its own height;
    // without it the page is navy.
    for (int y = 0; y < page.h; ++y)
        for (int x = 0; x < page.w; ++x) page.At(x, y) = bg.w ? bg.At(x * bg.w / page.w / 1 % bg.w, (y + 0) % bg.h) : pal::navy;
    // 11 x 9 cells of 64 pixels end at x = 714, just left of the small fields at 730.
    DrawField(page, lib,
              {"...........",
               ".sssii.....",
               ".siiiisss..",
               ".ssi..issi.",
               ".eei..iiie.",
               ".eesssssse.",
               "..essssee..",
               "...eeeee...",
               "..........."},
              10, 10, 1, 5, true);
    // the other border looks on small fields: 2, 3, and 4 (completed)
    DrawField(page, lib, {"......", ".ssss.", ".s..s.", ".ssss.", "......"}, 730, 10, 2, 7, false);
    DrawField(page, lib, {"......", ".iiii.", ".ii.i.", ".iiii.", "......"}, 730, 340, 3, 8, false);
    DrawField(page, lib, {"......", ".cccc.", ".c.cc.", ".cccc.", "......"}, 730, 670, 4, 9, false);
    // a message box with two buttons, one hovered, and its text
    int bx = 1100 - 10, by = 40;
    lib.Put(page, "./images/gui/dlgs/dlg_2btn.png", bx, by, false);
    Label(page, "Do you really want to", bx + 80, by + 70, 22, Rgb(236, 248, 210));
    Label(page, "leave the game?", bx + 115, by + 100, 22, Rgb(236, 248, 210));
    lib.Put(page, "./images/gui/dlgs/btn0_default.png", bx + 6, by + 210, false);
    lib.Put(page, "./images/gui/dlgs/btn0_hovered.png", bx + 202, by + 210, false);
    Label(page, "Yes", bx + 6 + 75, by + 220, 20, Rgb(231, 231, 253));
    Label(page, "Cancel", bx + 202 + 60, by + 220, 20, Rgb(231, 231, 253));
    lib.Put(page, "./images/gui/dlgs/dlg_1btn.png", bx, by + 320, false);
    Label(page, "Level 12", bx + 150, by + 390, 30, Rgb(236, 248, 210));
    lib.Put(page, "./images/gui/dlgs/btn0_pressed.png", bx + 107, by + 320 + 215, false);
    Label(page, "OK", bx + 107 + 80, by + 320 + 226, 20, Rgb(231, 231, 253));
    // the loading bar at 60 %
    int lx = 760, ly = 1000;
    lib.Put(page, "./images/gui/gm_enjoy2_bar_background.png", lx, ly, false);
    const Canvas& fill = lib.Frame("./images/gui/gm_enjoy2_bar_fill.png");
    // Integer arithmetic: 520 * 6 / 10 = 312, so 409 columns are copied. The frame goes on
    // afterwards and overlaps the fill.
    for (int y = 0; y < fill.h; ++y)
        for (int x = 0; x < 97 + 520 * 6 / 10; ++x) page.Put(lx + x, ly + y, fill.At(x, y));
    lib.Put(page, "./images/gui/gm_enjoy2_bar_frame.png", lx, ly, false);
    return page;
}

}  // namespace

// Saves the mock-up as page 00, measures the labels, then fills pages row by row, left to right,
// in the order of items.
void WriteSheets(const std::vector<Entry>& entries, std::vector<SheetItem>& items, const std::string& prefix) {
    const int page_w = 1500, page_max_h = 1100, gap = 12, label_px = 11;
    int       page   = 0;
    Library   lib{entries, {}};
    PlatDraw_SavePNG(ToPixmap(MockPage(lib), "opaque"), prefix + "_00_mockup.png");
    std::vector<std::pair<std::string, Canvas>> labels;
    for (const SheetItem& it : items) {
        int w = 0;
        // A label without a newline yields its whole text twice, since npos + 1 wraps to 0; the
        // drawing below splits it the same way.
        for (const std::string& line : {it.label.substr(0, it.label.find('\n')), it.label.substr(it.label.find('\n') + 1)})
            w = std::max(w, TextMask(FontPath("l_10646.ttf"), label_px, line).w);
        // The one-row Canvas only carries the label's width to the layout loop.
        labels.push_back({it.label, Canvas(w, 1)});
    }
    size_t i = 0;
    while (i < items.size()) {
        struct Placed { size_t idx; int x, y; };
        std::vector<Placed> placed;
        int                 x = gap, y = gap, row_h = 0;
        size_t              j = i;
        for (; j < items.size(); ++j) {
            const SheetItem& t  = items[j];
            // A cell is as wide as the wider of picture and label, and 32 pixels taller than the
            // picture to hold two text lines.
            int              cw = std::max(t.img.w, labels[j].second.w), ch = t.img.h + label_px * 2 + 10;
            // At x = 1400 a cell 100 wide would need 1512 pixels, so it opens a new row.
            if (x + cw + gap > page_w) { x = gap; y += row_h + gap; row_h = 0; }
            // The first item of a page is placed even when it is too tall; otherwise the outer
            // loop would never advance.
            if (y + ch + gap > page_max_h && !placed.empty()) break;
            placed.push_back({j, x, y});
            x += cw + gap;
            row_h = std::max(row_h, ch);
        }
        // The height follows the content, so an oversized item stretches its page.
        Canvas sheet(page_w, y + row_h + gap);
        // A checkerboard of 8-pixel squares shows through wherever a picture is transparent.
        sheet.Paint([](V2 p) { return ((int)(p.x / 8) + (int)(p.y / 8)) % 2 ? Rgb(52, 58, 70) : Rgb(70, 76, 90); });
        for (const Placed& pl : placed) {
            const SheetItem& t = items[pl.idx];
            sheet.Draw(t.img, pl.x, pl.y);
            int  ly = pl.y + t.img.h + 3;
            size_t nl = t.label.find('\n');
            Label(sheet, t.label.substr(0, nl), pl.x, ly, label_px, Rgb(235, 240, 255));
            Label(sheet, t.label.substr(nl + 1), pl.x, ly + label_px + 3, label_px, Rgb(170, 190, 220));
        }
        char name[32];
        // Incremented before use, so contact sheets start at 01, after the mock-up's 00.
        std::snprintf(name, sizeof name, "_%02d.png", ++page);
        PlatDraw_SavePNG(ToPixmap(sheet, "opaque"), prefix + name);
        // The item that did not fit opens the next page.
        i = j;
    }
    std::printf("artgen: a mock-up and %d contact sheet page(s) at %s_NN.png\n", page, prefix.c_str());
}

}  // namespace art
