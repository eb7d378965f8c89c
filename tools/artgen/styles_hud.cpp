// tools/artgen/styles_hud.cpp — the level screen's interface: the frame round the board, the
// boxes of the top bar and the right column, the mana tube, the treasure chests filling and
// closing, and the six spell buttons in their four states.
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {
namespace {

// Draws the level screen's interface pieces, each from an Entry whose arguments pick the variant
// and often a seed hashed from its path, so the same entry gives the same noise. The table at the
// end binds a style name to one Style function, which paints onto the canvas it is given. Shapes
// are signed distance functions, negative inside, passed as lambdas to the fill and shade calls.
// Larger pieces are built from shared helpers: Plate lays a body with its rim and optional Snow,
// and Well then sinks holes into it. Painting is strictly back to front, so the order of calls
// decides what covers what.
V2 Mid(const Canvas& c) { return {c.w * 0.5f, c.h * 0.5f}; }

// The weights add up to 1, so white gives l = 1 and becomes (0.86, 0.89, 1.0), while black becomes
// (0.06, 0.07, 0.1). The result is a slightly blue grey of lower contrast, and alpha passes
// through unchanged.
Col Grey(Col c) {
    float l = c.r * 0.3f + c.g * 0.55f + c.b * 0.15f;
    return {l * 0.8f + 0.06f, l * 0.82f + 0.07f, l * 0.9f + 0.1f, c.a};
}

// A wavy cap of snow along the top of a shape.
void Snow(Canvas& c, const Sdf& shape, float top, float depth, uint32_t seed) {
    // The cap is the shape grown by 1.5 pixels and cut off below a wavy line, so it overhangs the
    // outline a little. The noise is sampled at a fixed second coordinate, which makes the lower
    // edge depend on x alone. The colour is mostly blue at the edge and reaches full snow 4 pixels
    // inside.
    c.Fill([&](V2 p) {
               float wave = depth * (0.5f + 0.5f * ValueNoise(p.x * 0.09f, 0.5f, seed));
               return Inter(shape(p) - 1.5f, p.y - (top + wave));
           },
           [&](V2, float d) { return MixC(Hex(0xC8DCF0), pal::snow, Sat(-d / 4) * 0.8f + 0.2f); });
}

// The plate every HUD box is made of: a frosted deep-blue body with a golden bevelled rim.
void Plate(Canvas& c, const Sdf& body, uint32_t seed, bool snow, Col top = Hex(0x2A5A9E), Col bottom = Hex(0x0C1E48)) {
    // The shadow has to come first, since the body is filled over it. The later layers also rely
    // on order: the rim covers the body's edge and the snow lies on the rim.
    DropShadow(c, body, 0, 3, 3, 0.55f);
    // The body's vertical extent is measured by walking down the canvas's middle column, because a
    // distance function doesn't reveal its bounds. A box centred at y 32 with half height 21 gives
    // y0 = 11 and y1 = 52. A body that doesn't cross that column isn't found here.
    float y0 = 1e9f, y1 = -1e9f;
    for (int y = 0; y < c.h; ++y)
        if (body({c.w * 0.5f, y + 0.5f}) < 0) { y0 = std::min(y0, (float)y); y1 = std::max(y1, (float)y); }
    // When the middle column misses the body, the gradient and the snow line fall back to the
    // whole canvas height instead of the huge start values.
    if (y1 < y0) { y0 = 0; y1 = (float)c.h; }
    c.Fill(body, [&](V2 p, float) {
        // The lower limit of 1 avoids dividing by zero when the body is a single row high.
        float t = Sat((p.y - y0) / std::max(y1 - y0, 1.f));
        float n = Fbm(p.x * 0.05f, p.y * 0.05f, seed, 3);
        return Lighten(MixC(top, bottom, t), (n - 0.5f) * 0.16f + 0.03f);
    });
    // Taking the absolute value of a shifted distance turns a solid shape into an outline. Here it
    // is 1.2 pixels wide, centred 6 pixels inside the edge.
    c.FillCol([&](V2 p) { return std::fabs(body(p) + 6) - 0.6f; }, WithA(pal::cyan, 0.35f));
    // The same trick gives a rim from 0 to 4.4 pixels inside the edge, so the gold never widens
    // the body's silhouette.
    ShadeShape(c, [&](V2 p) { return std::fabs(body(p) + 2.2f) - 2.2f; }, pal::gold, Gloss{2.f, 1.f, 12.f, 0.2f, 0.7f, 0.2f});
    if (snow) Snow(c, body, y0 - 1, 5, seed + 7);
}

// A sunken well in a plate (where a button, the candle or the hammer sits).
void Well(Canvas& c, const Sdf& well) {
    // The gradient runs over the canvas height, not the well's, so a well placed lower on the
    // canvas is lighter. The darkening is strongest at the edge and gone 5 pixels inside, which
    // makes the hole look deep. At 0.92 alpha a trace of the plate shows through.
    c.Fill(well, [&](V2 p, float d) {
        return WithA(Darken(MixC(Hex(0x050E26), Hex(0x16305E), Sat(p.y / c.h)), Sat(1 + d / 5) * 0.45f), 0.92f);
    });
    c.FillCol([&](V2 p) { return std::fabs(well(p) + 0.7f) - 0.7f; }, WithA(pal::ice, 0.55f));
}

// ---- the frame round the board ------------------------------------------------------------------

void StyleHudFrame(Canvas& c, const Entry& e, int) {
    std::string side = e.Arg(0, "right");
    uint32_t    seed = HashStr(e.path);
    if (side == "right") {
        // the shadow falls on the board; a carved ice pillar; the column's frosted body
        constexpr float PILLAR_X = 30, PILLAR_W = 9;
        // The pixels left of x = 21 hold only a shadow, rising from nothing at x = 0 to 0.55 alpha
        // beside the pillar, so the board can show through there. From x = 21 on the column is
        // opaque.
        c.Paint([&](V2 p) {
            if (p.x < PILLAR_X - PILLAR_W) return WithA(pal::shadow, 0.55f * Smooth(0, PILLAR_X - PILLAR_W, p.x));
            float n = Fbm(p.x * 0.02f, p.y * 0.01f, seed, 4);
            float fern = Fbm(p.x * 0.08f, p.y * 0.08f, seed + 3, 3);
            Col   col = MixC(Hex(0x173A74), Hex(0x0A1A40), Sat(p.x / c.w * 0.6f + n * 0.5f));
            col = Lighten(col, Sat(fern - 0.55f) * 0.5f);
            return col;
        });
        // Each flake has its own generator seeded by its index, so changing the number of flakes
        // leaves the others where they were.
        for (int i = 0; i < 28; ++i) {
            Rng   rng(seed + i);
            V2    at = {rng.F(PILLAR_X + 20, c.w - 16.f), rng.F(10, c.h - 10.f)};
            DrawSnowflake(c, at, rng.F(6, 14), rng.F(0, PI), WithA(pal::frost, rng.F(0.06f, 0.14f)), 1.f);
        }
        // The pillar covers x 21 to 39. It is 4 pixels too long at both ends, which pushes its
        // rounded corners and end bevels off the canvas.
        auto pillar = [&](V2 p) { return SdBox(p, {PILLAR_X, c.h * 0.5f}, {PILLAR_W, c.h * 0.5f + 4}, 3); };
        ShadeShape(c, pillar, Hex(0x8CC8F0), Gloss{4.f, 1.f, 18.f, 0.3f, 1.f, 0.25f});
        // The rings sit at y = 60, 190, 320 and so on, and stick out 3 pixels on either side of
        // the pillar.
        for (float y = 60; y < c.h; y += 130) {
            auto ring = [&](V2 p) { return SdBox(p, {PILLAR_X, y}, {PILLAR_W + 3, 5}, 2); };
            ShadeShape(c, ring, pal::gold, Gloss{2.f, 1.f, 12.f, 0.2f, 0.7f, 0.2f});
            DrawSparkle(c, {PILLAR_X - 3, y - 2}, 5, 0.3f, pal::white, 0.7f);
        }
        // a thin gold line where the body meets the pillar
        c.FillCol([&](V2 p) { return std::fabs(p.x - (PILLAR_X + PILLAR_W + 2)) - 0.8f; }, WithA(pal::gold_dk, 0.8f));
        return;
    }
    // Any side other than right, top or bottom is drawn as an upright strip.
    bool  across = side == "top" || side == "bottom";
    float len = across ? (float)c.w : (float)c.h, thick = across ? (float)c.h : (float)c.w;
    // Swapping x and y for an upright strip lets one set of formulas serve both directions: q.x
    // runs along the bar and q.y across it.
    auto  to = [&](V2 p) { return across ? p : V2{p.y, p.x}; };          // along, across
    bool  flip = side == "bottom";
    // The bar takes 64% of the thickness and leaves the rest for the shadow on the board. With a
    // thickness of 50 it fills 0 to 32, or 18 to 50 when flipped for the bottom side. The extra 4
    // pixels at each end keep the rounded ends and their rim off the canvas.
    auto  bar = [&](V2 p) {
        V2 q = to(p);
        if (flip) q.y = thick - q.y;
        return SdBox(q, {len * 0.5f, thick * 0.32f}, {len * 0.5f + 4, thick * 0.32f}, 2);
    };
    c.Fill(bar, [&](V2 p, float) {
        V2 q = to(p);
        float n = Fbm(q.x * 0.03f, q.y * 0.2f, seed, 3);
        return Lighten(MixC(Hex(0x24508E), Hex(0x0E2450), Sat(q.y / thick)), (n - 0.5f) * 0.15f);
    });
    ShadeShape(c, [&](V2 p) { return std::fabs(bar(p) + 1.6f) - 1.6f; }, pal::gold, Gloss{1.5f, 1.f, 12.f, 0.2f, 0.5f, 0.2f});
    // a soft shadow on the board beyond the bar
    c.Fill([&](V2 p) { return -bar(p); }, [&](V2 p, float) {
        V2 q = to(p);
        float from = flip ? thick * 0.36f - (thick - q.y) : q.y - thick * 0.64f;
        return WithA(pal::shadow, 0.45f * Sat(1 - from / (thick * 0.36f)));
    });
    if (across && !flip) {
        // icicles hanging under the top bar
        Rng rng(seed + 5);
        // The gaps and the lengths come from the same generator, so an added or removed draw
        // shifts all the icicles after it.
        for (float x = 12; x < c.w - 12; x += rng.F(20, 60)) {
            // The root starts at 0.6 of the thickness, just inside the bar that ends at 0.64, so
            // no gap can show. The longest icicle ends at 0.94, still within the canvas.
            float l = rng.F(4, thick * 0.34f), t = thick * 0.6f;
            c.Fill([&](V2 p) { return SdPolygon(p, {{x - 2.5f, t}, {x + 2.5f, t}, {x, t + l}}); },
                   [&](V2 p, float) { return WithA(MixC(pal::white, pal::cyan, Sat((p.y - t) / l)), 0.9f); });
        }
    }
}

// ---- boxes --------------------------------------------------------------------------------------

// The small icons drawn on the boxes.
void Heart(Canvas& c, V2 ctr, float r) {
    // Two circles form the lobes and a triangle the point; the smooth union rounds the notches
    // where they meet. The heart reaches from 0.75 r above the centre to 0.95 r below it, and
    // about 1.03 r to each side.
    auto heart = [&](V2 p) {
        V2 q = p - ctr;
        float a = SdCircle(q, {-r * 0.48f, -r * 0.2f}, r * 0.55f), b = SdCircle(q, {r * 0.48f, -r * 0.2f}, r * 0.55f);
        float v = SdPolygon(q, {{-r * 0.98f, -r * 0.05f}, {r * 0.98f, -r * 0.05f}, {0, r * 0.95f}});
        return SmoothUnion(Union(a, b), v, 1.5f);
    };
    DropShadow(c, heart, 1, 1.5f, 1.5f, 0.5f);
    ShadeShape(c, heart, pal::berry, Gloss{std::max(2.f, r * 0.25f), 1.f, 14.f, 0.3f, 1.f, 0.2f});
    c.FillCol([&](V2 p) { return SdCircle(p, ctr + V2{-r * 0.45f, -r * 0.35f}, r * 0.18f); }, WithA(pal::white, 0.8f), Blend::Over, 1.5f);
}

// The ring is drawn first because the disc has to hide its lower part: the ring spans -1.1 r to 0
// vertically, and the disc begins at -0.5 r.
void Amulet(Canvas& c, V2 ctr, float r) {
    c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr + V2{0, -r * 0.55f}, r * 0.55f)) - 0.8f; }, WithA(pal::gold_lt, 0.9f));
    auto disc = [&](V2 p) { return SdCircle(p, ctr + V2{0, r * 0.2f}, r * 0.7f); };
    ShadeShape(c, disc, pal::gold, Gloss{2.5f, 1.f, 14.f, 0.3f, 1.f, 0.2f});
    DrawGem(c, 3, ctr + V2{0, r * 0.2f}, r * 0.42f, 0.3f);
}

// Each known kind draws its plate first, then the wells and icons on it, and returns. A kind that
// matches none of them falls through to the plain plate at the end. Many positions are fixed
// pixels, so they suit a canvas of a particular size, while those using c.w, c.h or ctr follow the
// canvas.
void StyleHudBox(Canvas& c, const Entry& e, int) {
    std::string kind = e.Arg(0, "plain");
    uint32_t    seed = HashStr(e.path);
    V2          ctr  = Mid(c);
    if (kind == "top" || kind == "topgold") {
        // a plaque hanging from the top bar on two short chains
        for (float s : {-1.f, 1.f}) {
            float x = ctr.x + s * (c.w * 0.5f - 22);
            // Three links start at y = 0, 5 and 10. The last one reaches down to y = 15, past the
            // plate's top at 11, so the plate drawn afterwards covers its end and the chain seems
            // fastened behind it.
            for (float y = 0; y < 12; y += 5)
                ShadeShape(c, [&](V2 p) { return std::fabs(SdBox(p, {x, y + 2}, {2.2f, 3.f}, 2)) - 0.9f; }, pal::gold_dk, Gloss{1.f, 1.f, 10.f, 0.2f, 0.4f, 0.1f});
        }
        // The height is fixed at y 11 to 53 whatever the canvas height; only the width follows the
        // canvas.
        auto body = [&](V2 p) { return SdBox(p, {ctr.x, 32}, {c.w * 0.5f - 4, 21}, 12); };
        if (kind == "topgold") Plate(c, body, seed, true, Hex(0x4A3A9A), Hex(0x1C1448));
        else Plate(c, body, seed, true);
        return;
    }
    if (kind == "gems" || kind == "amulet" || kind == "gold") {
        auto body = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 3, c.h * 0.5f - 4}, c.h * 0.35f); };
        // The gold box is the one without snow, and it carries a coin at each end instead of a
        // single icon on the left.
        Plate(c, body, seed, kind != "gold");
        V2 icon = {24, ctr.y + 1};
        if (kind == "gems") { DrawGem(c, 0, icon + V2{-3, 3}, 9, 0.2f); DrawGem(c, 4, icon + V2{5, -3}, 9, 0.6f); }
        else if (kind == "amulet") Amulet(c, icon, 14);
        else {
            DrawCoin(c, icon, 14, 0, true);
            DrawCoin(c, {c.w - 24.f, ctr.y + 1}, 14, 0.08f, true);
        }
        return;
    }
    if (kind == "hammer") {
        auto body = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 3, c.h * 0.5f - 3}, 18); };
        Plate(c, body, seed, true);
        Well(c, [&](V2 p) { return SdCircle(p, ctr, 50); });
        Well(c, [&](V2 p) { return SdBox(p, {c.w - 21.f, ctr.y}, {10, 63}, 4); });
        return;
    }
    if (kind == "time") {
        auto body = [&](V2 p) { return SdCircle(p, ctr, c.w * 0.5f - 4); };
        Plate(c, body, seed, true);
        Well(c, [&](V2 p) { return SdCircle(p, ctr, c.w * 0.5f - 16); });
        // The dots lie midway between the well's edge, 16 pixels in, and the plate's edge, 4
        // pixels in. Every third one is larger, which marks the quarters of the dial.
        for (int i = 0; i < 12; ++i) {
            float a = i * PI / 6;
            V2    at = ctr + V2{std::cos(a), std::sin(a)} * (c.w * 0.5f - 10);
            c.FillCol([&](V2 p) { return SdCircle(p, at, i % 3 == 0 ? 2.2f : 1.3f); }, pal::gold_lt);
        }
        return;
    }
    if (kind == "moves") {
        auto body = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 3, c.h * 0.5f - 3}, 20); };
        Plate(c, body, seed, true);
        Well(c, [&](V2 p) { return SdBox(p, {ctr.x, c.h * 0.72f}, {42, 21}, 14); });
        return;
    }
    if (kind == "spells") {
        auto body = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 3, c.h * 0.5f - 3}, 18); };
        Plate(c, body, seed, true);
        const V2 places[] = {{16, 6}, {15, 60}, {16, 115}, {91, 6}, {91, 60}, {91, 115}};
        // Adding (24, 25) turns a listed corner into the centre of its well. The first, (16, 6),
        // gives a centre of (40, 31) and a well covering x 13 to 67 and y 3 to 59.
        for (V2 at : places) Well(c, [&](V2 p) { return SdBox(p, at + V2{24, 25}, {27, 28}, 10); });
        // This slot for the tube covers x 65 to 90, so it slightly overlaps the button wells on
        // both sides, which end at 66 or 67 and begin at 88.
        Well(c, [&](V2 p) { return SdBox(p, {77.5f, 88}, {12.5f, 82}, 8); });
        // a violet mana drop over a snowflake at the free right edge
        V2 drop = {c.w - 14.f, ctr.y};
        DrawSnowflake(c, drop, 10, 0.2f, WithA(pal::frost, 0.5f), 1.f);
        ShadeShape(c, [&](V2 p) { return SmoothUnion(SdCircle(p, drop + V2{0, 2}, 5), SdPolygon(p, {{drop.x - 4, drop.y}, {drop.x + 4, drop.y}, {drop.x, drop.y - 9}}), 1.f); },
                   pal::violet, Gloss{2.f, 1.f, 14.f, 0.2f, 0.8f, 0.2f});
        return;
    }
    if (kind == "chestframe") {
        // an arch framing the chest (centre 80, 82), a band for the counts below it; the right
        // edge stays clear, past the screen
        constexpr float BODY_W = 154;
        // The circle and the box share a centre line and a half width of 74. They join at y = 76,
        // where the circle is widest, so the arch runs straight into the sides at x 3 and 151.
        auto body = [&](V2 p) {
            float arch = SdCircle(p, {BODY_W * 0.5f, 76}, BODY_W * 0.5f - 3);
            float low = SdBox(p, {BODY_W * 0.5f, 128}, {BODY_W * 0.5f - 3, 52}, 14);
            return Union(arch, low);
        };
        Plate(c, body, seed, true);
        Well(c, [&](V2 p) { return SdCircle(p, {80, 80}, 52); });
        // The band starts at y = 132, exactly where the round well above it ends.
        Well(c, [&](V2 p) { return SdBox(p, {BODY_W * 0.5f, 146}, {62, 14}, 10); });
        Amulet(c, {30, 169}, 10);
        return;
    }
    auto body = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 3, c.h * 0.5f - 3}, 14); };
    Plate(c, body, seed, true);
}

// The heart is about 2.06 r wide, so 0.46 of the shorter side makes it fill some 95% of that side:
// on a 40 by 40 canvas r is 18.4 and the width about 38.
void StyleHudHeart(Canvas& c, const Entry&, int) { Heart(c, Mid(c) + V2{0, 1}, std::min(c.w, c.h) * 0.46f); }

// ---- the mana tube --------------------------------------------------------------------------------

void StyleManaBar(Canvas& c, const Entry& e, int) {
    bool full = e.Arg(0, "empty") == "full";
    V2   ctr  = Mid(c);
    // The empty and the full picture share this outline, so on canvases of equal size they line up
    // when one is laid over the other.
    auto tube = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 1.5f, c.h * 0.5f - 1.5f}, c.w * 0.45f); };
    if (!full) {
        c.Fill(tube, [&](V2 p, float) { return WithA(MixC(Hex(0x0A1838), Hex(0x1A2C5C), Sat(std::fabs(p.x - ctr.x) / c.w * 2)), 0.92f); });
        c.FillCol([&](V2 p) { return std::fabs(tube(p) + 0.6f) - 0.6f; }, WithA(pal::frost, 0.5f));
        c.FillCol([&](V2 p) { return SdBox(p, {ctr.x - 4, ctr.y}, {1.2f, c.h * 0.5f - 8}, 1); }, WithA(pal::white, 0.18f));
        return;
    }
    // a glowing violet-blue potion; the cost part is drawn tinted cyan over it
    c.Fill(tube, [&](V2 p, float d) {
        // This is 0 on the tube's centre line and 1 at its walls, so the liquid is palest in the
        // middle. The noise then shifts the mix by up to about 0.3 to make it look stirred.
        float across = Sat(std::fabs(p.x - ctr.x) / (c.w * 0.5f));
        float swirl = Fbm(p.x * 0.15f, p.y * 0.05f, 41, 3);
        Col   col = MixC(Hex(0xC8D0FF), Hex(0x6A5CE8), across * 0.8f + swirl * 0.3f);
        return WithA(Lighten(col, Sat(1 + d / 3) * 0.1f), 1.f);
    });
    Rng rng(17);
    for (int i = 0; i < 9; ++i) {
        V2 b = {rng.F(5, c.w - 5.f), rng.F(8, c.h - 8.f)};
        c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, b, rng.F(1.2f, 2.2f))) - 0.5f; }, WithA(pal::white, 0.6f));
    }
    c.FillCol([&](V2 p) { return SdBox(p, {ctr.x - 4, ctr.y}, {1.4f, c.h * 0.5f - 6}, 1); }, WithA(pal::white, 0.45f));
    c.FillCol([&](V2 p) { return std::fabs(tube(p) + 0.6f) - 0.6f; }, WithA(pal::white, 0.6f));
}

// ---- the treasure chests: frames 0..4 fill with gems, frame 5 is shut -------------------------------

void StyleChest(Canvas& c, const Entry& e, int frame) {
    // Out of range sizes are clamped to 0 to 3. Sizes 0 and 1 share the same wood and pale bands,
    // and gold bands begin at size 2.
    int   size = std::clamp(e.ArgI(0, 0), 0, 3);
    float w = c.w - 8.f, h = c.h * 0.5f;
    V2    base = {c.w * 0.5f, c.h - 4.f};                       // bottom centre
    // The chest is laid out upward from its bottom centre. On a 100 by 80 canvas w is 92, h is 40,
    // the base lies at y = 76 and body_top at 36.
    float body_top = base.y - h;
    bool  shut = frame >= 5;
    Col   wood = size == 3 ? Hex(0x7A2E2E) : (size == 2 ? Hex(0x6A4A8A) : Hex(0x8A5A2E));
    Col   band = size >= 2 ? pal::gold : Hex(0xC8D2E0);
    auto  body = [&](V2 p) { return SdBox(p, {base.x, body_top + h * 0.5f}, {w * 0.5f, h * 0.5f}, 4); };
    DropShadow(c, body, 0, 2, 2, 0.5f);
    Gloss g;
    g.bevel = 3; g.outline = 1;
    // The open lid, the gems and the glow are painted before the body, so the front wall hides the
    // lid's lower edge and the bottoms of the lowest gems.
    if (!shut) {
        // the lid stands open behind, the gems rise with the frame
        float lid_h = c.h * 0.36f;
        auto  lid = [&](V2 p) { return SdBox(p, {base.x, body_top - lid_h * 0.5f + 2}, {w * 0.47f, lid_h * 0.5f}, w * 0.2f); };
        ShadeShape(c, lid, Darken(wood, 0.25f), g);
        c.FillCol([&](V2 p) { return SdBox(p, {base.x, body_top - lid_h * 0.4f}, {w * 0.38f, lid_h * 0.32f}, 3); }, WithA(Hex(0x1A0C06), 0.7f));
        ShadeShape(c, [&](V2 p) { return std::fabs(lid(p) + 1.5f) - 1.5f; }, band, g);
        // Frames 0 to 4 show 0, 4, 8, 12 and 16 gems in rows of six, so the last has two full rows
        // and four gems on top.
        int gems = frame * 4;
        // The seed depends on the size but not on the frame. Every frame therefore repeats the
        // gems of the one before and adds four, and the pile grows instead of being reshuffled.
        Rng rng(99 + size);
        for (int i = 0; i < gems; ++i) {
            float row = (float)(i / 6), col = (float)(i % 6);
            V2    at = {base.x - w * 0.36f + col * w * 0.145f + rng.F(-2, 2), body_top + 3 - row * 6 + rng.F(-2, 1)};
            DrawGem(c, rng.I(0, 6), at, std::min(c.w, c.h) * 0.08f, rng.F());
        }
        // The glow appears from frame 3 on, at strength 0.43 and then 0.49. It is added over the
        // gems, so it brightens them too.
        if (frame >= 3) c.Glow({base.x, body_top - 4}, w * 0.4f, pal::gold_lt, 0.25f + frame * 0.06f, 2.f, Blend::Add);
    }
    ShadeShape(c, body, wood, g);
    for (float s : {-0.3f, 0.3f})
        ShadeShape(c, [&](V2 p) { return SdBox(p, {base.x + s * w, body_top + h * 0.5f}, {3.5f, h * 0.5f}, 1); }, band, g);
    ShadeShape(c, [&](V2 p) { return std::fabs(body(p) + 1.5f) - 1.5f; }, band, g);
    if (shut) {
        float lid_h = h * 0.55f;
        // The lid is a rounded box centred on the body's top edge, with the part lower than 1
        // pixel below that edge cut away. Its top corners are thus rounded while its bottom is
        // flat, and the 1 pixel overlap closes the seam.
        auto  lid = [&](V2 p) {
            return Inter(SdBox(p, {base.x, body_top}, {w * 0.5f, lid_h}, w * 0.25f), p.y - body_top - 1);
        };
        ShadeShape(c, lid, wood, g);
        ShadeShape(c, [&](V2 p) { return std::fabs(lid(p) + 1.5f) - 1.5f; }, band, g);
        DrawSparkle(c, {base.x + w * 0.3f, body_top - lid_h * 0.6f}, 7, 0.3f, pal::white, 0.9f);
    }
    // the lock
    V2 lock = {base.x, body_top + (shut ? 2.f : h * 0.35f)};
    ShadeShape(c, [&](V2 p) { return SdBox(p, lock, {5, 6}, 2); }, pal::gold, g);
    c.FillCol([&](V2 p) { return SdCircle(p, lock + V2{0, -1}, 1.3f); }, pal::night);
    // Drawn last, so the snow also lies over the bands and, where it reaches them, the lid and the
    // lock.
    Snow(c, [&](V2 p) { return body(p); }, body_top - 1, 3, 7 + size);
}

// ---- the spell buttons -------------------------------------------------------------------------------

// The six spells' pictures: 1 a lightning bolt, 2 a rainbow gem, 3 a broken chain, 4 a launched
// snowball, 5 a bomb, 6 a fireball.
void SpellIcon(Canvas& c, int n, V2 ctr, float r) {
    Gloss g;
    g.bevel = 2.5f; g.outline = 1;
    switch (n) {
    case 1: {
        auto bolt = [&](V2 p) {
            return SdPolygon(p, {ctr + V2{r * 0.25f, -r}, ctr + V2{-r * 0.5f, r * 0.1f}, ctr + V2{-r * 0.02f, r * 0.1f},
                                 ctr + V2{-r * 0.3f, r}, ctr + V2{r * 0.55f, -r * 0.2f}, ctr + V2{r * 0.05f, -r * 0.2f}});
        };
        c.Glow(ctr, r * 1.1f, pal::cyan, 0.5f, 2.f, Blend::Add);
        ShadeShape(c, bolt, Hex(0xFFF27A), g);
        break;
    }
    case 2:
        c.Glow(ctr, r, pal::white, 0.35f, 2.f, Blend::Add);
        // Six triangles share the centre and turn by 60 degrees each, with hues a sixth of the
        // circle apart. The gem is drawn afterwards to cover the point where they meet.
        for (int i = 0; i < 6; ++i) {
            float a = i * PI / 3;
            c.FillCol([&](V2 p) { return SdPolygon(p, {ctr, ctr + V2{std::cos(a), std::sin(a)} * r, ctr + V2{std::cos(a + PI / 3), std::sin(a + PI / 3)} * r}); },
                      WithA(Hsv(i / 6.f, 0.75f, 1.f), 0.8f));
        }
        DrawGem(c, 10, ctr, r * 0.55f, 0.3f);
        break;
    case 3:
        // The sign s mirrors both the position and the notch: the two links lie on opposite sides
        // of the centre, and Cut opens them at opposite ends.
        for (float s : {-1.f, 1.f}) {
            V2 at = ctr + V2{s * r * 0.42f, s * r * 0.3f};
            ShadeShape(c, [&](V2 p) {
                V2 q = Rot(p - at, 0.7f);
                return Cut(std::fabs(SdBox(q, {0, 0}, {r * 0.45f, r * 0.25f}, r * 0.24f)) - r * 0.09f, SdBox(q, {-s * r * 0.45f, 0}, {r * 0.12f, r * 0.3f}));
            }, Hex(0xB8C4D4), g);
        }
        DrawSparkle(c, ctr, r * 0.6f, 0.3f, pal::gold_lt, 1.f);
        break;
    case 4: {
        // The three streaks step upward by 0.3 r and fade from 0.7 to 0.55 and 0.4. They come
        // before the ball so that it covers whatever runs beneath it.
        for (int i = 0; i < 3; ++i)
            c.FillCol([&](V2 p) { return SdSegment(p, ctr + V2{-r * 0.9f, r * (0.5f - i * 0.3f)}, ctr + V2{-r * 0.1f, r * (0.2f - i * 0.3f)}, 1.4f); },
                      WithA(pal::frost, 0.7f - i * 0.15f));
        auto ball = [&](V2 p) { return SdCircle(p, ctr + V2{r * 0.3f, -r * 0.2f}, r * 0.55f); };
        ShadeShape(c, ball, pal::snow, g);
        DrawSnowflake(c, ctr + V2{r * 0.3f, -r * 0.2f}, r * 0.35f, 0.2f, WithA(pal::ice, 0.7f), 1.f);
        break;
    }
    case 5: {
        auto ball = [&](V2 p) { return SdCircle(p, ctr + V2{-r * 0.1f, r * 0.15f}, r * 0.72f); };
        ShadeShape(c, ball, Hex(0x2A2E44), g);
        ShadeShape(c, [&](V2 p) { return SdBox(Rot(p - (ctr + V2{r * 0.38f, -r * 0.42f}), 0.7f), {0, 0}, {r * 0.2f, r * 0.14f}, 2); }, pal::gold, g);
        c.FillCol([&](V2 p) { return SdSegment(p, ctr + V2{r * 0.5f, -r * 0.55f}, ctr + V2{r * 0.75f, -r * 0.85f}, 1.2f); }, Hex(0xC8A070));
        c.Glow(ctr + V2{r * 0.8f, -r * 0.9f}, r * 0.35f, Hex(0xFFC040), 1.f, 2.f, Blend::Add);
        c.FillCol([&](V2 p) { return SdCircle(p, ctr + V2{-r * 0.35f, -r * 0.1f}, r * 0.14f); }, WithA(pal::white, 0.7f), Blend::Over, 1.5f);
        break;
    }
    // Spell 6 is handled here, along with any number outside 1 to 5.
    default: {
        c.Glow(ctr, r * 1.2f, Hex(0xFF8A20), 0.8f, 1.8f, Blend::Add);
        auto flame = [&](V2 p) {
            return SmoothUnion(SdCircle(p, ctr + V2{-r * 0.1f, r * 0.2f}, r * 0.5f),
                               SdPolygon(p, {ctr + V2{-r * 0.55f, 0}, ctr + V2{r * 0.9f, -r * 0.85f}, ctr + V2{r * 0.35f, r * 0.4f}}), 3.f);
        };
        // The colour goes from pale yellow at the centre to red at distance r. Since d is negative
        // inside, pixels deep in the flame are pulled back towards yellow.
        c.Fill(flame, [&](V2 p, float d) { return MixC(Hex(0xFFF0A0), Hex(0xE83A10), Sat(Len(p - ctr) / r + d / 8)); });
        c.FillCol([&](V2 p) { return SdCircle(p, ctr + V2{-r * 0.15f, r * 0.25f}, r * 0.22f); }, WithA(pal::white, 0.8f), Blend::Over, 2.f);
        break;
    }
    }
}

// An unknown state gets the default look. Everything placed by ctr, including the body and the
// icon, moves down 1 pixel when pressed, and the missing drop shadow adds to the pushed-in effect.
void StyleSpellButton(Canvas& c, const Entry& e, int) {
    int         n     = std::clamp(e.ArgI(0, 1), 1, 6);
    std::string state = e.Arg(1, "default");
    bool hover = state == "hovered", press = state == "pressed", off = state == "disabled";
    V2   ctr = Mid(c) + V2{0, press ? 1.f : 0.f};
    auto body = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 3, c.h * 0.5f - 3}, 11); };
    const Col hues[] = {pal::violet, Hex(0x2468B8), Hex(0x7A3CB8), Hex(0x3A6A8C), Hex(0x2E7D9B), Hex(0x5A4A6A), Hex(0xA8401C)};
    // Clamping n to 1 to 6 keeps this index within the seven entries; entry 0 is not reached.
    Col base = hues[n];
    if (!press) DropShadow(c, body, 0, 2, 2, 0.55f);
    if (hover) {
        // The halo is built on its own canvas so that the blur doesn't touch what is already
        // drawn. The body is filled over it afterwards, leaving just the light around the edge.
        Canvas gl(c.w, c.h);
        gl.FillCol([&](V2 p) { return body(p) - 2; }, WithA(pal::gold_lt, 0.9f));
        c.Draw(gl.Blurred(2), 0, 0, 1.f, Blend::Add);
    }
    Col top = Lighten(base, hover ? 0.45f : 0.3f), bottom = Darken(base, press ? 0.55f : 0.35f);
    c.Fill(body, [&](V2 p, float) { return MixC(top, bottom, Sat((p.y - 3) / (c.h - 6))); });
    // The icon gets a separate canvas so that the disabled state can grey and fade its pixels
    // without changing the button beneath.
    Canvas icon(c.w, c.h);
    SpellIcon(icon, n, ctr, c.w * 0.32f);
    if (off)
        for (Col& px : icon.px) px = WithA(Grey(px), px.a * 0.7f);
    c.Draw(icon, 0, 0);
    // The intersection keeps the upper half of the body, 3 pixels in from the edge. The sheen
    // fades from the top down and is much weaker when pressed.
    c.Fill([&](V2 p) { return Inter(body(p) + 3, p.y - ctr.y); },
           [&](V2 p, float) { return WithA(pal::white, (press ? 0.08f : 0.22f) * Sat(1 - (p.y - 3) / (c.h * 0.5f))); });
    ShadeShape(c, [&](V2 p) { return std::fabs(body(p) + 1.8f) - 1.8f; }, off ? Hex(0x7A8090) : pal::gold, Gloss{1.5f, 1.f, 12.f, 0.2f, 0.7f, 0.2f});
    // This veil comes after the rim, so it dulls the whole disabled button and not just its face.
    if (off) c.FillCol(body, WithA(Hex(0x101830), 0.35f));
    if (!press && !off) Snow(c, body, 2, 4, 31 + n);
    if (hover) DrawSparkle(c, {c.w - 11.f, 9}, 6, 0.3f, pal::white, 0.9f);
}

}  // namespace

// The pair of null pointers marks the end of the table, so new styles must be added before it.
const StyleDef kHudStyles[] = {
    {"hudframe", StyleHudFrame}, {"hudbox", StyleHudBox}, {"hudheart", StyleHudHeart},
    {"manabar", StyleManaBar},   {"chest", StyleChest},   {"spellbtn", StyleSpellButton},
    {nullptr, nullptr},
};

}  // namespace art
