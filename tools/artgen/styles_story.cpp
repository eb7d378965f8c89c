// tools/artgen/styles_story.cpp — the backdrops of the story's own scenes: the elder's warm log
// cabin where the story begins, the valley's feast under the six rebuilt castles where it ends,
// and the frosted board the help pages are written on.
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {
namespace {

// Logs, planks and beams: a wood grain along x, or along y when across is set.
Col Wood(V2 p, Col base, uint32_t seed, float scale, bool across = false) {
    float u = across ? p.x : p.y, v = across ? p.y : p.x;
    float grain = Fbm(v * 0.004f * scale, u * 0.06f * scale, seed, 3);
    float ring  = 0.5f + 0.5f * std::sin(u * 0.35f * scale + grain * 9.f);
    return Scale(base, 0.78f + 0.22f * ring + 0.25f * (grain - 0.5f));
}

// A shaded shape with its shadow, worked out inside box b only (a shape of a large picture costs
// what its box costs, not what the picture costs).
void ShadeIn(Canvas& c, Box b, const Sdf& sdf, Col col, const Gloss& g, V2 shadow = {0, 0}, float blur = 0) {
    b = {std::max(0, b.x0), std::max(0, b.y0), std::min(c.w, b.x1), std::min(c.h, b.y1)};
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    Canvas sub(b.x1 - b.x0, b.y1 - b.y0);
    for (int y = 0; y < sub.h; ++y)
        for (int x = 0; x < sub.w; ++x) sub.At(x, y) = c.At(b.x0 + x, b.y0 + y);
    const V2 o = {(float)b.x0, (float)b.y0};
    auto local = [&](V2 p) { return sdf(p + o); };
    if (blur > 0) DropShadow(sub, local, shadow.x, shadow.y, blur, 0.5f);
    ShadeShape(sub, local, col, g);
    for (int y = 0; y < sub.h; ++y)
        for (int x = 0; x < sub.w; ++x) c.At(b.x0 + x, b.y0 + y) = sub.At(x, y);
}

Box BoxOf(V2 mid, V2 half, float margin) {
    return {(int)(mid.x - half.x - margin), (int)(mid.y - half.y - margin), (int)(mid.x + half.x + margin) + 1,
            (int)(mid.y + half.y + margin) + 1};
}

// A log fire whose foot is at base: crossed logs, a glowing bed, tongues of flame (k: the scale).
void Fire(Canvas& c, V2 base_at, float k, uint32_t seed) {
    for (int i = 0; i < 9; ++i) {   // a ring of hearth stones
        float a = i * PI / 8;
        V2 at = base_at + V2{std::cos(a) * -80 * k, std::sin(a) * 8 * k - 4 * k};
        Gloss g;
        g.bevel = 4 * k;
        ShadeIn(c, BoxOf(at, {18 * k, 14 * k}, 4 * k), [&](V2 p) { return SdBox(p, at, {14 * k, 10 * k}, 8 * k); }, Hex(0x5A5660), g);
    }
    for (int i = 0; i < 2; ++i)
        c.FillCol([&](V2 p) { return SdSegment(p, base_at + V2{-60 * k, -14 * k - i * 10 * k}, base_at + V2{60 * k, -22 * k + i * 6 * k}, 12 * k); },
                  Hex(0x4A2A16), Blend::Over, 1.f, Around(base_at, 80 * k));
    Rng rng(seed);
    c.Glow(base_at + V2{0, -30 * k}, 110 * k, Hex(0xFF6A10), 0.6f, 1.5f, Blend::Add);
    for (int i = 0; i < 6; ++i) {
        V2 base = base_at + V2{(-60 + 24 * i + rng.F(-6, 6)) * k, -30 * k};
        float h = (i == 2 || i == 3 ? rng.F(130, 160) : rng.F(70, 110)) * k, r = rng.F(20, 28) * k;
        V2 tip = base + V2{rng.F(-14, 14) * k, -h};
        c.Fill([&](V2 p) { return SmoothUnion(SdCircle(p, base, r), SdSegment(p, base, tip, 3 * k), r * 0.9f); },
               [&](V2 p, float d) {
                   float t = Sat((base.y - p.y) / h);
                   return WithA(MixC(Hex(0xFFE890), Hex(0xE8400E), t), Sat(-d / (8 * k)) * (0.95f - 0.45f * t));
               }, Blend::Over, 1.f, Around(base + V2{0, -h * 0.5f}, h * 0.5f + r + 10 * k));
    }
}

// ---- the cabin ------------------------------------------------------------------------------------

// The elder's cabin at night: log walls, a stone hearth with its fire on the right, a frosted window
// with the snowy valley on the left, shelves, a table with a cloth and a braided rug on the planks.
void StyleCabin(Canvas& c, const Entry& e, int) {
    const float W = (float)c.w, H = (float)c.h, k = W / 1680.f;
    const uint32_t seed = HashStr(e.path);
    const float floor_y = H * 0.74f;
    // log walls
    c.Paint([&](V2 p) {
        float log_h = 58.f * k, row = std::floor(p.y / log_h), t = (p.y - row * log_h) / log_h;
        Col base = Wood(p, Hex(0x8A5A34), seed + (uint32_t)row, 1.f / k, true);
        float round = std::sin(t * PI);
        return Scale(base, 0.55f + 0.5f * round);
    });
    // the floor: planks in perspective
    c.Fill([&](V2 p) { return floor_y - p.y; }, [&](V2 p, float) {
        float depth = (p.y - floor_y) / (H - floor_y);
        float x = (p.x - W * 0.5f) / (0.6f + depth) + W * 0.5f;
        float plank = std::fmod(x / (90.f * k) + 100.f, 1.f);
        Col base = Wood({x, p.y}, Hex(0x6A4226), seed + 7 + (uint32_t)(x / (90.f * k)), 1.f / k);
        return Scale(base, (plank < 0.04f ? 0.55f : 1.f) * (0.7f + 0.3f * depth));
    });
    // the window: the night valley behind frosted panes
    const V2 win = {W * 0.2f, H * 0.34f};
    const V2 win_half = {W * 0.11f, H * 0.17f};
    {
        Canvas night(c.w, c.h);
        DrawLandscape(night, seed + 11, 1, true, true, 0.4f);
        c.Fill([&](V2 p) { return SdBox(p, win, win_half); }, [&](V2 p, float) {
            V2 q = {(p.x - win.x) / win_half.x, (p.y - win.y) / win_half.y};
            Col v = night.At(std::clamp((int)((q.x * 0.5f + 0.5f) * W), 0, c.w - 1), std::clamp((int)((q.y * 0.4f + 0.45f) * H), 0, c.h - 1));
            float frost = Sat((Len(q) - 0.75f) * 2.2f) * (0.6f + 0.4f * Fbm(p.x * 0.03f, p.y * 0.03f, seed + 5, 3));
            return MixC(v, Hex(0xE8F4FF), frost);
        });
        Gloss g;
        g.bevel = 8 * k;
        auto frame = [&](V2 p) {
            float outer = SdBox(p, win, win_half + V2{16 * k, 16 * k}, 4 * k);
            float inner = SdBox(p, win, win_half);
            float bars = Union(SdBox(p, win, {6 * k, win_half.y}), SdBox(p, win, {win_half.x, 6 * k}));
            return Union(Cut(outer, inner), Inter(bars, inner));
        };
        ShadeIn(c, BoxOf(win, win_half, 24 * k), frame, Hex(0x5A3A22), g);
        SnowCap(c, [&](V2 p) { return SdBox(p, win + V2{0, win_half.y + 22 * k}, {win_half.x + 30 * k, 10 * k}); }, win.y + win_half.y + 12 * k, 14 * k, seed + 3);
    }
    // the hearth: a stone chimney breast with the fire in its mouth
    const V2 hearth = {W * 0.8f, floor_y};
    auto chimney = [&](V2 p) { return SdBox(p, hearth + V2{0, -H * 0.37f}, {W * 0.13f, H * 0.38f}); };
    c.Fill(chimney, [&](V2 p, float) {
        float sx = 70.f * k, sy = 44.f * k;
        float row = std::floor(p.y / sy), off = std::fmod(row, 2.f) * sx * 0.5f;
        float col = std::floor((p.x + off) / sx);
        float gx = std::fmod(p.x + off, sx) / sx, gy = std::fmod(p.y, sy) / sy;
        float mortar = std::min(std::min(gx, 1 - gx) * sx, std::min(gy, 1 - gy) * sy);
        Col stone = Scale(MixC(Hex(0x6E6870), Hex(0x8A7A6A), Hash01((uint32_t)col, (uint32_t)row, seed + 1)), 0.7f + 0.35f * Hash01((uint32_t)row, (uint32_t)col, seed));
        return mortar < 3.f * k ? Hex(0x4A4448) : stone;
    });
    c.FillCol([&](V2 p) { return SdBox(p, hearth + V2{0, -H * 0.52f}, {W * 0.15f, 12 * k}, 3 * k); }, Hex(0x5A3A22));
    auto mouth = [&](V2 p) { return Union(SdBox(p, hearth + V2{0, -H * 0.1f}, {W * 0.08f, H * 0.1f}), SdCircle(p, hearth + V2{0, -H * 0.2f}, W * 0.08f)); };
    c.FillCol(mouth, Hex(0x1A1010));
    // the fire, and its glow on everything near
    Fire(c, hearth, k, seed + 17);
    c.Glow(hearth + V2{0, -60 * k}, W * 0.42f, Hex(0xFF8A30), 0.45f, 1.4f, Blend::Add);
    // shelves on the back wall
    for (int s = 0; s < 2; ++s) {
        float y = H * (0.3f + 0.18f * s);
        auto shelf = [&](V2 p) { return SdBox(p, {W * 0.5f, y}, {W * 0.12f, 8 * k}, 2 * k); };
        Gloss g;
        g.bevel = 3 * k;
        ShadeIn(c, BoxOf({W * 0.5f, y}, {W * 0.12f, 8 * k}, 30 * k), shelf, Hex(0x7A4E2C), g, {0, 8 * k}, 6 * k);
    }
    // the table with its cloth, and the rug
    c.Fill([&](V2 p) { return (Len(V2{(p.x - W * 0.42f) / (W * 0.2f), (p.y - H * 0.9f) / (H * 0.07f)}) - 1.f) * H * 0.07f; },
           [&](V2 p, float) {
               V2 q = {(p.x - W * 0.42f) / (W * 0.2f), (p.y - H * 0.9f) / (H * 0.07f)};
               float r = Len(q);
               return std::fmod(r * 5.f, 1.f) < 0.5f ? Hex(0xA0303A) : Hex(0xD8B070);
           });
    auto table = [&](V2 p) {
        float top = SdBox(p, {W * 0.5f, H * 0.64f}, {W * 0.13f, 12 * k}, 4 * k);
        float legs = Union(SdBox(p, {W * 0.39f, H * 0.72f}, {8 * k, H * 0.08f}), SdBox(p, {W * 0.61f, H * 0.72f}, {8 * k, H * 0.08f}));
        return Union(top, legs);
    };
    Gloss tg;
    tg.bevel = 4 * k;
    ShadeIn(c, BoxOf({W * 0.5f, H * 0.7f}, {W * 0.13f, H * 0.1f}, 30 * k), table, Hex(0x8A5A34), tg, {0, 10 * k}, 10 * k);
    c.Fill([&](V2 p) { return SdPolygon(p, {{W * 0.39f, H * 0.625f}, {W * 0.61f, H * 0.625f}, {W * 0.6f, H * 0.68f}, {W * 0.4f, H * 0.68f}}); },
           [&](V2 p, float) { return p.y > H * 0.668f ? Hex(0xB02A36) : MixC(Hex(0xF2EADA), Hex(0xD8CCB4), Sat((p.y - H * 0.625f) / (H * 0.05f))); });
    // warm light from the fire on the right, darker corners
    c.Paint([&](V2 p) {
        float d = Len(p - (hearth + V2{0, -H * 0.15f})) / W;
        float vign = Sat(Len((p - V2{W * 0.5f, H * 0.55f}) * (1.f / W)) * 1.6f - 0.3f);
        return WithA(Hex(0x140A04), Sat(0.12f + vign * 0.5f + Sat(d - 0.3f) * 0.5f));
    });
    // a ceiling beam across the top
    Gloss bg;
    bg.bevel = 6 * k;
    ShadeIn(c, {0, 0, c.w, (int)(70 * k)}, [&](V2 p) { return SdBox(p, {W * 0.5f, 24 * k}, {W * 0.6f, 30 * k}); }, Hex(0x4A2E1A), bg,
            {0, 10 * k}, 8 * k);
}

// ---- the feast ------------------------------------------------------------------------------------

// The valley celebrating: a violet evening over the hills with the six rebuilt castles, a snowy
// square with stalls under striped awnings, a great tree with lights, bunting across the sky, a
// bonfire and lanterns along the way.
void StyleFeast(Canvas& c, const Entry& e, int) {
    const float W = (float)c.w, H = (float)c.h, k = W / 1680.f;
    const uint32_t seed = HashStr(e.path);
    DrawLandscape(c, seed, 3, true, false, 0.3f);
    // the six castles on the hills, lit
    const float xs[] = {0.07f, 0.19f, 0.5f, 0.64f, 0.78f, 0.92f}, ys[] = {0.6f, 0.56f, 0.52f, 0.53f, 0.56f, 0.6f};
    for (int i = 0; i < 6; ++i) {
        V2 foot = {W * xs[i], H * ys[i]};
        c.Glow(foot + V2{0, -H * 0.05f}, H * 0.1f, Hex(0xFFD890), 0.25f, 1.8f, Blend::Add);
        DrawCastle(c, foot, H * (0.06f + 0.01f * (i % 2)));
    }
    // the snowy square
    const float ground = H * 0.68f;
    c.Fill([&](V2 p) { return ground + std::sin(p.x / W * 5.f) * 8.f * k - p.y; },
           [&](V2 p, float) {
               float n = Fbm(p.x * 0.01f, p.y * 0.02f, seed + 4, 3);
               return MixC(Hex(0xEAF2FF), Hex(0xB8C8E4), Sat((p.y - ground) / (H - ground) * 0.6f + (n - 0.5f) * 0.4f));
           });
    // the great tree, left of the middle
    const V2 tree = {W * 0.34f, ground + 20 * k};
    DrawPine(c, tree, H * 0.46f, Hex(0x1E5A3A), Hex(0xF4FAFF));
    Rng rng(seed + 2);
    const Col lights[] = {Hex(0xFFD060), Hex(0xFF6070), Hex(0x70C0FF), Hex(0x90FF90)};
    for (int i = 0; i < 40; ++i) {
        float t = rng.F(0.1f, 0.95f), hgt = H * 0.46f;
        V2 p = tree + V2{rng.F(-1, 1) * hgt * 0.36f * t, -hgt * (1 - t) - 10 * k};
        c.Glow(p, 7 * k, lights[i % 4], 0.9f, 2.f, Blend::Add);
    }
    DrawSparkle(c, tree + V2{0, -H * 0.47f}, 26 * k, 0, Hex(0xFFE080), 1.f, 5);
    // stalls with striped awnings along the right
    for (int s = 0; s < 3; ++s) {
        V2 at = {W * (0.6f + 0.13f * s), ground + 40 * k + s * 8 * k};
        float w = 90 * k, h = 80 * k;
        auto body = [&](V2 p) { return SdBox(p, at + V2{0, -h * 0.5f}, {w, h * 0.5f}, 3 * k); };
        Gloss g;
        g.bevel = 4 * k;
        ShadeIn(c, BoxOf(at + V2{0, -h * 0.5f}, {w, h * 0.5f}, 24 * k), body, Hex(0x8A5A34), g, {6 * k, 6 * k}, 8 * k);
        c.Glow(at + V2{0, -h * 0.5f}, w, Hex(0xFFC060), 0.35f, 2.f, Blend::Add);
        const Col stripe = s == 1 ? Hex(0x2E6AB0) : Hex(0xC8283A);
        c.Fill([&](V2 p) { return SdPolygon(p, {at + V2{-w - 14 * k, -h}, at + V2{w + 14 * k, -h}, at + V2{w, -h - 40 * k}, at + V2{-w, -h - 40 * k}}); },
               [&](V2 p, float) { return std::fmod((p.x - at.x) / (22.f * k) + 100.f, 2.f) < 1.f ? stripe : Hex(0xF4F0E8); });
        SnowCap(c, [&](V2 p) { return SdBox(p, at + V2{0, -h - 40 * k}, {w, 4 * k}); }, at.y - h - 44 * k, 10 * k, seed + s);
    }
    // the bonfire on the left
    const V2 fire = {W * 0.14f, ground + 70 * k};
    Fire(c, fire, k * 0.9f, seed + 5);
    c.Glow(fire + V2{0, -50 * k}, W * 0.18f, Hex(0xFF9A40), 0.4f, 1.6f, Blend::Add);
    // bunting across the sky: two garlands of little flags
    for (int g = 0; g < 2; ++g) {
        float x0 = W * (g ? 0.5f : -0.02f), x1 = W * (g ? 1.02f : 0.52f), y0 = H * (0.12f + 0.04f * g);
        for (int i = 0; i <= 14; ++i) {
            float t = i / 14.f, x = Mix(x0, x1, t), y = y0 + std::sin(t * PI) * H * 0.08f;
            const Col cols[] = {Hex(0xC8283A), Hex(0xF0C040), Hex(0x2E8A58), Hex(0x2E6AB0)};
            c.FillCol([&](V2 p) { return SdPolygon(p, {{x - 14 * k, y}, {x + 14 * k, y}, {x, y + 30 * k}}); }, cols[(i + g) % 4],
                      Blend::Over, 1.f, Around({x, y + 15 * k}, 30 * k));
        }
        c.FillCol([&](V2 p) {
            float t = Sat((p.x - x0) / (x1 - x0));
            return std::fabs(p.y - (y0 + std::sin(t * PI) * H * 0.08f)) - 1.5f * k + (p.x < x0 || p.x > x1 ? 1e3f : 0.f);
        }, Hex(0x3A2A20));
    }
    // lanterns along the path to the front
    for (int i = 0; i < 5; ++i) {
        V2 at = {W * (0.2f + 0.15f * i), H * (0.8f + 0.03f * (i % 2))};
        c.Glow(at, 40 * k, Hex(0xFFC860), 0.55f, 2.f, Blend::Add);
        c.FillCol([&](V2 p) { return SdBox(p, at + V2{0, 70 * k}, {3 * k, 70 * k}); }, Hex(0x2A2A34));
        Canvas lamp((int)(64 * k) + 1, (int)(64 * k) + 1);
        DrawThing(lamp, "lantern", {lamp.w * 0.5f, lamp.h * 0.5f}, 44 * k);
        c.Draw(lamp, (int)(at.x - lamp.w * 0.5f), (int)(at.y - lamp.h * 0.5f));
    }
}

// ---- the help pages -------------------------------------------------------------------------------

// The board a help page is written on: the night valley blurred behind a large frosted panel with
// a gold rim, and a ribbon for the title at its top.
void StyleHelpPage(Canvas& c, const Entry& e, int) {
    const float W = (float)c.w, H = (float)c.h, k = W / 1680.f;
    const uint32_t seed = HashStr("helppage") + (uint32_t)e.ArgI(0, 0);
    {
        Canvas land(c.w / 4, c.h / 4);
        DrawLandscape(land, seed, 0, true, true, 0.3f);
        Canvas soft = land.Blurred(3);
        c.Paint([&](V2 p) { return soft.At(std::min((int)(p.x / 4), soft.w - 1), std::min((int)(p.y / 4), soft.h - 1)); });
    }
    const V2 mid = {W * 0.5f, H * 0.47f}, half = {W * 0.44f, H * 0.4f};
    auto panel = [&](V2 p) { return SdBox(p, mid, half, 28 * k); };
    DropShadow(c, panel, 0, 14 * k, 24 * k, 0.6f);
    c.Fill(panel, [&](V2 p, float) {
        float n = Fbm(p.x * 0.004f, p.y * 0.004f, seed + 2, 4);
        return MixC(Hex(0xF4F8FF), Hex(0xD8E6F6), Sat((p.y - mid.y + half.y) / (2 * half.y) * 0.6f + (n - 0.5f) * 0.5f));
    });
    Gloss g;
    g.bevel = 6 * k;
    ShadeShape(c, [&](V2 p) { return std::fabs(panel(p) + 8 * k) - 6 * k; }, pal::gold, g);
    for (V2 corner : {V2{-1, -1}, V2{1, -1}, V2{-1, 1}, V2{1, 1}})
        DrawSnowflake(c, mid + V2{corner.x * (half.x - 50 * k), corner.y * (half.y - 50 * k)}, 26 * k, 0.3f, Hex(0x9CC0E8), 1.2f);
    // the title ribbon
    const V2 rib = {W * 0.5f, mid.y - half.y + 6 * k};
    auto ribbon = [&](V2 p) {
        return Union(SdBox(p, rib, {W * 0.2f, 34 * k}, 8 * k),
                     Union(SdPolygon(p, {rib + V2{-W * 0.2f, -20 * k}, rib + V2{-W * 0.25f, -20 * k}, rib + V2{-W * 0.23f, 10 * k}, rib + V2{-W * 0.25f, 40 * k}, rib + V2{-W * 0.2f, 40 * k}}),
                           SdPolygon(p, {rib + V2{W * 0.2f, -20 * k}, rib + V2{W * 0.25f, -20 * k}, rib + V2{W * 0.23f, 10 * k}, rib + V2{W * 0.25f, 40 * k}, rib + V2{W * 0.2f, 40 * k}})));
    };
    ShadeIn(c, BoxOf(rib + V2{0, 10 * k}, {W * 0.26f, 40 * k}, 24 * k), ribbon, Hex(0x2E5A9A), g, {0, 6 * k}, 8 * k);
}


// ---- the main menu -------------------------------------------------------------------------------

// The valley around the menu's picture: the menu draws bg_mainmenu.jpg at (535, 88) and the menu's
// scene over it, so this frame carries the valley on to the left (the picture's own left part seen
// in a mirror) and the sky above, and is clear over the picture itself, with a soft seam.
void StyleMenuFrame(Canvas& c, const Entry& e, int) {
    const int left = e.ArgI(0, 535), top = e.ArgI(1, 88), seam = 48;
    Entry pe;
    pe.path = "./images/hog/gf_mainmenu/bg_mainmenu.jpg";   // the same seed: the very same picture
    pe.w = 1145;
    pe.h = 962;
    pe.style = "valley";
    Canvas pic(pe.w, pe.h);
    if (StyleFn fn = FindStyle("valley")) fn(pic, pe, 0);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            int px = x >= left ? x - left : left - 1 - x;        // mirrored on the left
            px = std::clamp(px, 0, pic.w - 1);
            int py = std::clamp(y >= top ? y - top : top - 1 - y, 0, pic.h - 1);   // mirrored above
            Col col = pic.At(px, py);
            if (y < top) col = Darken(col, 0.35f * (float)(top - y) / top);   // the sky deepens upwards
            float a = 1.f;
            if (x >= left && y >= top) a = 1.f - Sat(std::min((float)(x - left), (float)(y - top)) / seam);
            col.a = a * a;
            c.At(x, y) = col;
        }
}

// ---- the help pages' pictures --------------------------------------------------------------------

// Puts a cell of another style at a point of the picture, scaled.
void Put(Canvas& c, const Entry& e, const char* style, std::vector<std::string> args, int w, int h, V2 at, float scale,
         int frame = 0, float rot = 0) {
    Canvas cell = StyleCell(style, std::move(args), w, h, frame, e.path);
    c.DrawTransformed(cell, at, scale * 1.25f, rot);
}

void PutThing(Canvas& c, const char* kind, V2 at, float size) {
    Canvas cell((int)(size * 1.3f), (int)(size * 1.3f));
    DrawThing(cell, kind, {cell.w * 0.5f, cell.h * 0.5f}, size);
    c.DrawTransformed(cell, at, 1.f, 0);
}

// "helpart:<page>:<row>": the picture beside one text of a help page, made of the game's own
// gems, tiles, hammers, spells, chests, castle parts and mini-game pieces (cell about 240 x 150).
void StyleHelpArt(Canvas& c, const Entry& e, int) {
    const int page = e.ArgI(0, 0), row = e.ArgI(1, 0);
    const float W = (float)c.w, H = (float)c.h;
    const V2 m = {W * 0.5f, H * 0.5f};
    c.Glow(m, H * 0.6f, pal::frost, 0.35f, 1.8f);
    switch (page * 10 + row) {
    case 0:   // a swap that lines up three
        for (int i = 0; i < 3; ++i) Put(c, e, "gem", {"1"}, 52, 52, m + V2{(i - 1) * 60.f, 0}, 1.1f);
        Put(c, e, "gem", {"4"}, 52, 52, m + V2{60, -58}, 0.9f);
        Put(c, e, "swaparrow", {"ffe59a"}, 64, 48, m + V2{60, -28}, 0.8f, 0, PI / 2);
        break;
    case 1:   // snow and ice under the gems
        Put(c, e, "snow", {"v1"}, 64, 64, m + V2{-40, 0}, 1.2f);
        Put(c, e, "ice", {"v10"}, 64, 64, m + V2{40, 0}, 1.2f);
        break;
    case 2:   // a door to the next room
        Put(c, e, "doorframe", {}, 132, 132, m, 0.9f);
        Put(c, e, "doorarrow", {"right"}, 88, 88, m, 0.9f);
        break;
    case 3:   // the candle of the timed style
        Put(c, e, "candle", {}, 42, 110, m + V2{0, -6}, 1.1f);
        Put(c, e, "candleholder", {}, 64, 40, m + V2{0, 56}, 1.1f);
        break;
    case 10: Put(c, e, "rainbow", {}, 64, 64, m, 1.6f); break;
    case 11: Put(c, e, "snowball", {}, 64, 64, m, 1.6f); break;
    case 12:
        Put(c, e, "amulet", {}, 64, 64, m + V2{-45, 0}, 1.3f);
        DrawKey(c, m + V2{50, 0}, 60, -0.5f, Hex(0xD8AE48));
        break;
    case 13:
        Put(c, e, "gem", {"2"}, 52, 52, m + V2{-70, 0}, 1.1f);
        Put(c, e, "chain", {"2"}, 64, 64, m + V2{-70, 0}, 1.1f);
        Put(c, e, "coin", {"gold"}, 64, 64, m + V2{10, 0}, 1.f);
        Put(c, e, "bottle", {"small"}, 36, 48, m + V2{80, 0}, 1.3f);
        break;
    case 20: Put(c, e, "hammer", {"2"}, 60, 82, m, 1.4f, 0, -0.4f); break;
    case 21:
        for (int i = 0; i < 3; ++i) Put(c, e, "spellbtn", {std::to_string(i + 1), "default"}, 48, 50, m + V2{(i - 1) * 62.f, 0}, 1.15f);
        break;
    case 22:
        Put(c, e, "bottle", {"big"}, 64, 64, m + V2{-50, 0}, 1.3f);
        Put(c, e, "hammer", {"3"}, 67, 89, m + V2{45, 0}, 1.1f, 0, 0.3f);
        break;
    case 23:
        Put(c, e, "coinbag", {}, 54, 64, m + V2{-40, 0}, 1.3f);
        Put(c, e, "coin", {"gold"}, 64, 64, m + V2{45, 10}, 1.f);
        Put(c, e, "coin", {"silver"}, 48, 48, m + V2{70, -30}, 1.f);
        break;
    case 30:
        Put(c, e, "chest", {"1"}, 88, 60, m + V2{-30, 10}, 1.3f, 5);
        Put(c, e, "amulet", {}, 64, 64, m + V2{70, 0}, 1.f);
        break;
    case 31:
        Put(c, e, "castlepart", {"wall"}, 120, 80, m + V2{-50, 20}, 1.f);
        Put(c, e, "castlepart", {"tower"}, 70, 130, m + V2{70, 0}, 1.f);
        break;
    case 32: DrawCastle(c, m + V2{0, H * 0.42f}, H * 0.62f); break;
    case 33: Put(c, e, "chest", {"3"}, 90, 80, m, 1.4f, 5); break;
    case 40:
        Put(c, e, "icon", {"magglass"}, 48, 48, m + V2{40, -10}, 1.6f);
        PutThing(c, "lantern", m + V2{-50, 10}, 80);
        break;
    case 41:
        Put(c, e, "halo", {"ffe59a"}, 48, 48, m, 2.6f);
        PutThing(c, "bell", m, 80);
        break;
    case 42:
        PutThing(c, "mitten", m + V2{-55, 0}, 80);
        PutThing(c, "skate", m + V2{50, 0}, 90);
        break;
    case 43:
        PutThing(c, "teapot", m + V2{-40, 0}, 90);
        Put(c, e, "sparkle", {"fff4c0", "4"}, 32, 32, m + V2{40, -30}, 1.6f);
        break;
    case 50:
        Put(c, e, "mjtile", {"frost", "a1"}, 56, 76, m + V2{-34, 0}, 1.2f);
        Put(c, e, "mjtile", {"frost", "a1"}, 56, 76, m + V2{34, 0}, 1.2f);
        break;
    case 51: Put(c, e, "mjtile", {"frost", "dragon1"}, 56, 76, m, 1.3f); break;
    case 52:
        for (int i = 0; i < 3; ++i) Put(c, e, "gem", {std::to_string(i * 4)}, 52, 52, m + V2{(i - 1) * 60.f, 0}, 1.1f);
        break;
    case 53:
        Put(c, e, "jigsawpic", {"0"}, 116, 154, m, 0.85f);
        break;
    default: break;
    }
}

}  // namespace

const StyleDef kStoryStyles[] = {
    {"cabin", StyleCabin},
    {"feast", StyleFeast},
    {"helppage", StyleHelpPage},
    {"helpart", StyleHelpArt},
    {"menuframe", StyleMenuFrame},
    {nullptr, nullptr},
};

}  // namespace art
