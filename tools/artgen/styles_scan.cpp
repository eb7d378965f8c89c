// tools/artgen/styles_scan.cpp — pictures the effects read or cut: the grey shapes and words the
// image scans sweep (24-bit grey on black: 1-244 where sparks rise, brighter rims and glints for
// the other bands), the shards cut from the board's own snow and ice tiles, the swap-hint arrow,
// and the small strips effects start at a random frame, which loop and never go blank.
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {
namespace {

V2    Mid(const Canvas& c) { return {c.w * 0.5f, c.h * 0.5f}; }
float Loop(const Entry& e, int frame) { return e.frames > 1 ? (float)frame / e.frames : 0.f; }
float Rad(const Canvas& c) { return std::min(c.w, c.h) * 0.5f; }

Col ArgCol(const Entry& e, size_t i, Col def) {
    std::string s = e.Arg(i);
    if (s.size() != 6) return def;
    return Hex((uint32_t)std::strtoul(s.c_str(), nullptr, 16));
}

// Grey levels of a scan picture: the body below the first band's top, its rim in the second band,
// a few glints at full white.
constexpr int SCAN_BODY = 190, SCAN_RIM = 250, SCAN_GLINT = 255;

// Paints a coverage mask (alpha 0..1) as the scan's grey levels.
void ScanGrey(Canvas& c, const Canvas& mask, uint32_t seed, bool rim) {
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float a = mask.At(x, y).a;
            if (a <= 0.02f) continue;
            int v = (int)(SCAN_BODY * a);
            bool edge = false;
            for (int d = 0; d < 4 && a > 0.5f; ++d) {
                const int xx = x + (d == 0) - (d == 1), yy = y + (d == 2) - (d == 3);
                edge |= xx < 0 || yy < 0 || xx >= c.w || yy >= c.h || mask.At(xx, yy).a < 0.5f;
            }
            if (rim && edge) v = SCAN_RIM;
            else if (a > 0.9f && Hash01((uint32_t)x, (uint32_t)y, seed) > 0.96f) v = SCAN_GLINT;
            c.Put(x, y, Rgb(v, v, v), 1.f);
        }
}

// The silhouettes of the item, life and hourglass scans.
void ScanShape(Canvas& m, const std::string& kind) {
    V2    ctr = Mid(m);
    float r   = Rad(m);
    if (kind == "key") {
        DrawKey(m, ctr, r * 1.6f, -PI / 4, pal::white);
    } else if (kind == "heart") {
        m.FillCol([&](V2 p) { return GemShapeSdf(0, p, ctr, r * 0.9f); }, pal::white);
    } else if (kind == "hourglass") {
        m.FillCol([&](V2 p) {
            V2 q = p - ctr;
            float wdt = r * (0.12f + 0.6f * std::pow(std::fabs(q.y) / (r * 0.85f), 1.2f));
            float glass = Inter(std::fabs(q.x) - wdt, std::fabs(q.y) - r * 0.85f);
            float caps = Union(SdBox(p, ctr + V2{0, -r * 0.88f}, {r * 0.62f, r * 0.08f}),
                               SdBox(p, ctr + V2{0, r * 0.88f}, {r * 0.62f, r * 0.08f}));
            return Union(glass, caps);
        }, pal::white);
    } else {
        // a sprouting plant: stem and leaves
        m.FillCol([&](V2 p) {
            float d = SdSegment(p, ctr + V2{0, r * 0.9f}, ctr + V2{0, -r * 0.6f}, r * 0.06f);
            for (int i = 0; i < 3; ++i) {
                float y = r * (0.5f - i * 0.45f), s = i % 2 ? 1.f : -1.f;
                V2    lc = ctr + V2{s * r * 0.3f, y};
                V2    q = Rot(p - lc, s * 0.5f);
                d = Union(d, Len(V2{q.x, q.y / 0.45f}) - r * 0.3f);
            }
            return Union(d, SdCircle(p, ctr + V2{0, -r * 0.7f}, r * 0.16f));
        }, pal::white);
    }
}

void StyleScanShape(Canvas& c, const Entry& e, int) {
    Canvas m(c.w, c.h);
    ScanShape(m, e.Arg(0, "plant"));
    ScanGrey(c, m, HashStr(e.path), true);
}

// The won and lost words the level's end sweeps with sparks, small enough for six times their size.
void StyleScanWords(Canvas& c, const Entry& e, int) {
    Canvas m = FitTextMask(c.w, c.h, FontPath("hollywood.ttf"), 48, e.Arg(0, "WIN"), 1.f);
    if (m.w == 0) return;
    ScanGrey(c, m, HashStr(e.path), false);
}

// The comet of the fireball spell as a grey shape: a bright head, a tail that fades.
void StyleScanComet(Canvas& c, const Entry& e, int) {
    const int n = e.ArgI(0, 1);
    V2 ctr = Mid(c) + V2{n == 1 ? 0.f : 2.f, 0};
    float r = Rad(c);
    Canvas m(c.w, c.h);
    m.Fill([&](V2 p) {
               V2 q = p - ctr;
               float tail = q.x < 0 ? std::fabs(q.y) - r * 0.45f * (1 + q.x / (r * 1.9f)) : 1e3f;
               return Union(SdCircle(p, ctr + V2{r * 0.3f, 0}, r * 0.45f), Inter(tail, -q.x - r * 0.95f));
           },
           [&](V2 p, float) { return WithA(pal::white, 0.45f + 0.55f * Sat((p.x - ctr.x + r) / (1.4f * r))); });
    ScanGrey(c, m, HashStr(e.path) + (uint32_t)n, true);
}

// One 16-pixel piece of a board tile: frame 4j + k is row j, column k of the 64-pixel tile. Its
// edges are chipped and lit like a broken chunk.
void StyleTileCut(Canvas& c, const Entry& e, int frame) {
    const std::string kind = e.Arg(0, "snow");
    Entry te;
    te.w = te.h = 64;
    te.frames = 25;
    te.args = {e.Arg(1, kind == "snow" ? "v1" : "v10")};
    Canvas tile(64, 64);
    if (StyleFn fn = FindStyle(kind)) fn(tile, te, 12);
    const int k = frame % 4, j = frame / 4;
    const uint32_t seed = HashStr(kind) + (uint32_t)frame * 977u;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float edge = std::min(std::min((float)x, (float)y), std::min((float)(c.w - 1 - x), (float)(c.h - 1 - y)));
            const float chip = ValueNoise(x * 0.45f, y * 0.45f, seed) * 2.2f;
            if (edge + 0.5f < chip) continue;
            Col col = tile.At(k * 16 + x, j * 16 + y);
            if (edge < chip + 1.2f) col = (x + y < c.w) ? Lighten(col, 0.45f) : Darken(col, 0.3f);
            c.Put(x, y, WithA(col, 1), Sat(edge + 1.5f - chip));
        }
}

// The swap hint: a double-headed arrow that breathes over its strip.
void StyleSwapArrow(Canvas& c, const Entry& e, int frame) {
    Col   col = ArgCol(e, 0, pal::gold_lt);
    float t   = Loop(e, frame);
    float s   = 0.5f + 0.5f * std::sin(t * 2 * PI);
    V2    ctr = Mid(c);
    float len = c.w * 0.5f - 3, k = 0.86f + 0.14f * s;
    auto arrow = [&](V2 p) {
        V2 q = (p - ctr) * (1 / k);
        q.x = std::fabs(q.x);
        float shaft = SdBox(q, {0, 0}, {len - 12, 4.5f}, 1.5f);
        Poly head = {V2{len - 16, -13}, V2{len, 0}, V2{len - 16, 13}};
        return Union(shaft, SdPolygon(q, head)) * k;
    };
    c.Glow(ctr, c.w * 0.5f, col, 0.25f + 0.35f * s, 2.f, Blend::Add);
    c.FillCol([&](V2 p) { return arrow(p) - 2.2f; }, WithA(pal::night, 0.85f));
    c.Fill(arrow, [&](V2 p, float) {
        return MixC(Lighten(col, 0.5f + 0.3f * s), Darken(col, 0.25f), Sat((p.y - ctr.y) / 12 * 0.5f + 0.5f));
    });
    DrawSparkle(c, ctr + V2{(len - 6) * k, 0}, 6 * s + 2, t * PI, pal::white, 0.4f + 0.6f * s);
    DrawSparkle(c, ctr - V2{(len - 6) * k, 0}, 6 * (1 - s) + 2, -t * PI, pal::white, 1 - 0.6f * s);
}

// A small chip of crystal (or wood) tumbling end over end, the light catching its faces.
void StyleChip(Canvas& c, const Entry& e, int frame) {
    Col   col = ArgCol(e, 0, pal::cyan);
    float t   = Loop(e, frame);
    V2    ctr = Mid(c);
    float r   = Rad(c) * 0.78f;
    Rng   rng(HashStr(e.path));
    Poly  shape;
    for (int i = 0; i < 6; ++i) {
        float a = i * PI / 3 + rng.F(-0.3f, 0.3f);
        shape.push_back(V2{std::cos(a), std::sin(a)} * (r * rng.F(0.55f, 1.f)));
    }
    const float flip = 0.45f + 0.55f * std::fabs(std::cos(t * 2 * PI)), rot = t * 2 * PI;
    Poly p2;
    for (V2 v : shape) p2.push_back(ctr + Rot(V2{v.x, v.y * flip}, rot));
    const float light = 0.5f + 0.5f * std::cos(t * 4 * PI);
    c.FillCol([&](V2 p) { return SdPolygon(p, p2) - 0.8f; }, WithA(Darken(col, 0.6f), 0.8f));
    c.Fill([&](V2 p) { return SdPolygon(p, p2); }, [&](V2 p, float d) {
        V2 q = Rot(p - ctr, -rot);
        float facet = q.x > 0 ? (q.y > 0 ? 0.15f : 0.55f) : (q.y > 0 ? 0.35f : 0.8f);
        Col f = MixC(Darken(col, 0.35f), Lighten(col, 0.6f), Sat(facet * 0.6f + light * 0.4f));
        return d > -1.2f ? Lighten(f, 0.3f) : f;
    });
    if (light > 0.8f) DrawSparkle(c, ctr + Rot(V2{r * 0.2f, -r * 0.3f}, rot), r * (light - 0.5f), rot, pal::white, light);
}

// A ball of snow dust that churns in place.
void StylePuffLoop(Canvas& c, const Entry& e, int frame) {
    float t   = Loop(e, frame);
    V2    ctr = Mid(c);
    float r   = Rad(c) * 0.92f;
    V2    o   = V2{std::cos(t * 2 * PI), std::sin(t * 2 * PI)} * 1.5f;
    c.Paint([&](V2 p) {
        float d = Len(p - ctr) / r;
        float n = Fbm(p.x * 0.3f + o.x, p.y * 0.3f + o.y, 5, 3);
        float a = Sat((1 - d) * 1.6f) * (0.55f + 0.45f * n);
        return WithA(pal::snow, a);
    });
}

}  // namespace

const StyleDef kScanStyles[] = {
    {"scanshape", StyleScanShape}, {"scanwords", StyleScanWords}, {"scancomet", StyleScanComet},
    {"tilecut", StyleTileCut},     {"swaparrow", StyleSwapArrow}, {"chip", StyleChip},
    {"puffloop", StylePuffLoop},   {nullptr, nullptr},
};

}  // namespace art
