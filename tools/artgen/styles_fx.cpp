// tools/artgen/styles_fx.cpp — effect sprites and strips: glows, sparkles, rings, bursts, puffs,
// beams, shards, flakes, whirls and the other particles. Strips loop or play once as the
// effect needs: a ring grows over its frames, a burst flies apart, a sparkle twinkles.
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {
namespace {

V2    Mid(const Canvas& c) { return {c.w * 0.5f, c.h * 0.5f}; }
float Phase(const Entry& e, int frame) { return e.frames > 1 ? (float)frame / (e.frames - 1) : 0.f; }
float Loop(const Entry& e, int frame) { return e.frames > 1 ? (float)frame / e.frames : 0.f; }
float Rad(const Canvas& c) { return std::min(c.w, c.h) * 0.5f; }

Col ArgCol(const Entry& e, size_t i, Col def) {
    std::string s = e.Arg(i);
    if (s.size() != 6) return def;
    return Hex((uint32_t)std::strtoul(s.c_str(), nullptr, 16));
}

void StyleVoid(Canvas&, const Entry&, int) {}

void StyleWhite(Canvas& c, const Entry&, int) { c.Clear(pal::white); }

// A soft round glow. arg 1: how fast it fades (1 soft .. 4 tight).
void StyleGlow(Canvas& c, const Entry& e, int) {
    Col col = ArgCol(e, 0, pal::frost);
    c.Glow(Mid(c), Rad(c), col, 1.f, e.ArgF(1, 2.f));
}

// A halo: a bright ring with a soft inside.
void StyleHalo(Canvas& c, const Entry& e, int) {
    Col   col = ArgCol(e, 0, pal::cyan);
    V2    ctr = Mid(c);
    float r   = Rad(c);
    c.Paint([&](V2 p) {
        float d = Len(p - ctr) / r;
        float ring = std::exp(-std::pow((d - 0.72f) / 0.12f, 2.f));
        float inner = Sat(1 - d) * 0.25f;
        return WithA(Lighten(col, ring * 0.4f), Sat(ring + inner) * (d < 1));
    });
}

void StyleRing(Canvas& c, const Entry& e, int) {
    Col   col = ArgCol(e, 0, pal::berry);
    V2    ctr = Mid(c);
    float r   = Rad(c) - 3;
    Canvas g(c.w, c.h);
    g.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr, r - 2)) - 2.5f; }, col);
    c.Draw(g.Blurred(2), 0, 0, 0.9f);
    c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr, r - 2)) - 1.6f; }, Lighten(col, 0.35f));
}

// A ring that grows from the centre and fades.
void StyleRingGrow(Canvas& c, const Entry& e, int frame) {
    Col   col = ArgCol(e, 0, pal::gold_lt);
    float t   = Phase(e, frame);
    V2    ctr = Mid(c);
    float r   = Mix(0.1f, 0.92f, std::sqrt(t)) * Rad(c);
    float w   = Mix(4.f, 1.2f, t) * Rad(c) / 32;
    float a   = 1 - t * t;
    Canvas g(c.w, c.h);
    g.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr, r)) - w * 1.8f; }, col);
    c.Draw(g.Blurred(2), 0, 0, a * 0.8f, Blend::Add);
    c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr, r)) - w * 0.5f; }, WithA(Lighten(col, 0.5f), a));
    for (int i = 0; i < 8; ++i) {
        float ang = i * PI / 4 + t;
        DrawSparkle(c, ctr + V2{std::cos(ang), std::sin(ang)} * r, Rad(c) * 0.18f * (1 - t), 0, pal::white, a);
    }
}

// A single sparkle; arg 1: the number of rays.
void StyleSparkle(Canvas& c, const Entry& e, int) {
    Col col = ArgCol(e, 0, pal::white);
    DrawSparkle(c, Mid(c), Rad(c) - 1, e.ArgF(2, 0) * PI / 180, col, 1.f, e.ArgI(1, 4));
}

// A sparkle that twinkles: grows, flares, turns and shrinks over the strip.
void StyleTwinkle(Canvas& c, const Entry& e, int frame) {
    Col   col = ArgCol(e, 0, pal::white);
    float t   = Loop(e, frame);
    float s   = 0.5f + 0.5f * std::sin(t * 2 * PI);
    // it dims and turns a quarter, never vanishes, and its last frame leads back to the first;
    // a glint of a few pixels is a bright core that breathes
    if (Rad(c) < 6) c.Glow(Mid(c), Rad(c), Lighten(col, 0.5f), 0.6f + 0.4f * s, 1.2f);
    DrawSparkle(c, Mid(c), (Rad(c) - 1) * (0.55f + 0.45f * s), t * PI * 0.5f, col, 0.5f + 0.5f * s, e.ArgI(1, 4));
}

// A dot that blinks (the tiny sparks of 4 and 8 pixels).
void StyleDot(Canvas& c, const Entry& e, int frame) {
    Col   col = ArgCol(e, 0, pal::white);
    float t   = Phase(e, frame);
    c.Glow(Mid(c), Rad(c), col, 0.35f + 0.65f * std::sin(t * PI), 1.2f);
}

// A star inside a halo that opens and closes.
void StyleHaloStar(Canvas& c, const Entry& e, int frame) {
    float t   = Phase(e, frame);
    float s   = std::sin(t * PI);
    V2    ctr = Mid(c);
    float r   = Rad(c);
    c.Glow(ctr, r * (0.5f + 0.5f * s), pal::gold_lt, 0.6f * s, 2.f, Blend::Add);
    c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr, r * (0.3f + 0.55f * t))) - 1.2f; }, WithA(pal::white, 0.8f * (1 - t)), Blend::Add);
    DrawSparkle(c, ctr, r * (0.3f + 0.6f * s), t, pal::white, s, 4);
    DrawSparkle(c, ctr, r * 0.5f * s, t + PI / 4, pal::gold_lt, s * 0.8f, 4);
}

// A burst: shards and sparks flying out from the middle, fading.
void StyleBurst(Canvas& c, const Entry& e, int frame) {
    Col   col = ArgCol(e, 0, pal::cyan);
    float t   = Phase(e, frame);
    V2    ctr = Mid(c);
    float r   = Rad(c);
    float a   = 1 - Smooth(0.5f, 1.f, t);
    if (t < 0.3f) c.Glow(ctr, r * (0.4f + t * 2), pal::white, (1 - t / 0.3f) * 0.9f, 2.f, Blend::Add);
    Rng rng(99);
    int n = r > 10 ? 14 : 6;
    for (int i = 0; i < n; ++i) {
        float ang = rng.F(0, 2 * PI), spd = rng.F(0.55f, 1.f), sz = rng.F(0.08f, 0.16f) * r;
        float d   = spd * std::sqrt(t) * r * 0.85f;
        V2    p   = ctr + V2{std::cos(ang), std::sin(ang)} * d;
        float rot = ang + t * rng.F(3, 8);
        if (r > 10)
            c.FillCol([&](V2 q) { return SdPolygon(q, RegularPoly(p, sz * (1 - t * 0.5f), 3, rot)); },
                      WithA(Lighten(col, rng.F(0, 0.5f)), a));
        else
            c.Glow(p, std::max(1.f, sz * 2), Lighten(col, 0.4f), a, 1.2f);
    }
    if (r > 10) c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr, r * 0.9f * std::sqrt(t))) - 1.f; }, WithA(pal::white, 0.5f * (1 - t)), Blend::Add);
}

// A soft puff of snow dust: swells and thins out.
void StylePuff(Canvas& c, const Entry& e, int frame) {
    float t   = Phase(e, frame);
    V2    ctr = Mid(c);
    float r   = Rad(c) * (0.45f + 0.55f * t);
    c.Paint([&](V2 p) {
        float d = Len(p - ctr) / r;
        float n = Fbm(p.x * 0.3f + t * 2, p.y * 0.3f, 5, 3);
        float a = Sat((1 - d) * 1.5f) * (0.6f + 0.4f * n) * (1 - t * 0.9f);
        return WithA(pal::snow, a);
    });
}

// The dust clouds of the scenes: a grain of glitter that drifts and fades.
void StyleDust(Canvas& c, const Entry& e, int frame) {
    float t   = Phase(e, frame);
    V2    ctr = Mid(c);
    Rng   rng(7);
    for (int i = 0; i < 6; ++i) {
        V2 p = ctr + V2{rng.F(-1, 1), rng.F(-1, 1)} * (Rad(c) * 0.6f * t) + V2{0, -t * 4};
        c.Glow(p, Rad(c) * rng.F(0.15f, 0.3f), pal::gold_lt, (1 - t) * rng.F(0.5f, 1), 1.5f);
    }
    DrawSparkle(c, ctr, Rad(c) * 0.5f * (1 - t), t * 2, pal::white, 1 - t);
}

// The blue blast: a narrow vertical beam that flares and flickers.
void StyleBeam(Canvas& c, const Entry& e, int frame) {
    Col   col = ArgCol(e, 0, pal::ice);
    float t   = Phase(e, frame);
    float s   = std::sin(t * PI);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float u = (x + 0.5f) / c.w * 2 - 1, v = (y + 0.5f) / c.h * 2 - 1;
            float flick = 0.75f + 0.25f * ValueNoise(y * 0.3f, frame * 1.7f, 3);
            float core = std::exp(-u * u * 6) * (1 - v * v) * s * flick;
            c.Put(x, y, Lighten(col, core * 0.8f), Sat(core * 1.4f));
        }
}

// A frost leaf drifting down, turning.
void StyleLeaf(Canvas& c, const Entry& e, int frame) {
    float t   = Loop(e, frame);
    V2    ctr = Mid(c);
    float r   = Rad(c) - 1;
    float sx  = std::fabs(std::cos(t * 2 * PI)) * 0.7f + 0.3f;
    Canvas leaf(c.w, c.h);
    auto shape = [&](V2 p) { V2 q = p - ctr; return Len(V2{q.x / (0.45f * sx), q.y}) - r; };
    leaf.Fill(shape, [&](V2 p, float) { return MixC(pal::frost, Hex(0x7ACCE8), Sat((p.x - ctr.x) / r * 0.5f + 0.5f)); });
    leaf.FillCol([&](V2 p) { return SdSegment(p, ctr + V2{0, -r}, ctr + V2{0, r}, 0.45f); }, WithA(pal::white, 0.9f));
    c.DrawTransformed(leaf, ctr, 1, t * 2 * PI);
}

// Ice shards tumbling apart.
void StyleShard(Canvas& c, const Entry& e, int frame) {
    Col   col = ArgCol(e, 0, pal::cyan);
    float t   = Phase(e, frame);
    V2    ctr = Mid(c);
    float r   = Rad(c);
    Rng   rng(31);
    for (int i = 0; i < 4; ++i) {
        float ang = i * PI / 2 + rng.F(-0.4f, 0.4f);
        V2    p   = ctr + V2{std::cos(ang), std::sin(ang)} * (r * 0.15f + r * 0.6f * t) + V2{0, t * t * r * 0.4f};
        float rot = ang + t * rng.F(4, 9);
        float sz  = r * rng.F(0.3f, 0.45f) * (1 - 0.3f * t);
        Poly tri = {p + Rot(V2{0, -sz}, rot), p + Rot(V2{sz * 0.6f, sz * 0.6f}, rot), p + Rot(V2{-sz * 0.5f, sz * 0.4f}, rot)};
        c.Fill([&](V2 q) { return SdPolygon(q, tri); }, [&](V2 q, float d) {
            return WithA(MixC(Lighten(col, 0.6f), col, Sat((q.y - p.y) / sz * 0.5f + 0.5f)), (1 - t * t) * (d > -1.f ? 1.f : 0.8f));
        });
    }
}

// Square highlights of cells: an outline that pulses (or sparkles at its corners).
void StyleSquarePulse(Canvas& c, const Entry& e, int frame) {
    Col   col = ArgCol(e, 0, pal::gold_lt);
    bool  sparkles = e.Arg(1) == "sparkles";
    float t   = Loop(e, frame);
    V2    ctr = Mid(c);
    float s   = 0.5f + 0.5f * std::sin(t * 2 * PI);
    float hw  = Rad(c) - 3 - s * 2;
    Canvas g(c.w, c.h);
    g.FillCol([&](V2 p) { return std::fabs(SdBox(p, ctr, {hw, hw}, 6)) - 2.f; }, col);
    c.Draw(g.Blurred(2), 0, 0, 0.5f + 0.5f * s, Blend::Add);
    c.FillCol([&](V2 p) { return std::fabs(SdBox(p, ctr, {hw, hw}, 6)) - 0.9f; }, WithA(Lighten(col, 0.6f), 0.6f + 0.4f * s));
    if (sparkles)
        for (int i = 0; i < 4; ++i) {
            float ph = std::fmod(t + i * 0.25f, 1.f);
            V2    cc = {i % 2 ? ctr.x + hw : ctr.x - hw, i / 2 ? ctr.y + hw : ctr.y - hw};
            DrawSparkle(c, cc, 9 * std::sin(ph * PI), ph, pal::white, std::sin(ph * PI));
        }
}

// Wide light flashes (four looks) for the big announcements.
void StyleFlashes(Canvas& c, const Entry&, int frame) {
    V2 ctr = Mid(c);
    c.Paint([&](V2 p) {
        float u = (p.x - ctr.x) / (c.w * 0.5f), v = (p.y - ctr.y) / (c.h * 0.5f);
        float band = std::exp(-v * v * (6 + frame * 3)) * Sat(1 - u * u);
        float rays = 0.7f + 0.3f * std::sin(u * (12 + frame * 5) + frame);
        return WithA(MixC(pal::white, pal::gold_lt, std::fabs(u)), Sat(band * rays));
    });
}

// A streak of light that runs along: the sparks of frames and spells.
void StyleStreak(Canvas& c, const Entry& e, int frame) {
    Col   col = ArgCol(e, 0, pal::cyan);
    float t   = Loop(e, frame);
    float head = Mix(0.15f, 0.85f, 0.5f + 0.5f * std::sin(t * 2 * PI)) * c.w;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float dy = (y + 0.5f - c.h * 0.5f) / (c.h * 0.5f);
            float dx = (x + 0.5f - head) / (c.w * 0.5f);
            float k  = std::exp(-dy * dy * 8) * (dx < 0 ? std::exp(dx * 3) : std::exp(-dx * dx * 60));
            c.Put(x, y, Lighten(col, k * 0.7f), Sat(k * 1.3f));
        }
}

// Spiral whirls, three looks.
void StyleWhirl(Canvas& c, const Entry& e, int) {
    int   n   = e.ArgI(0, 1);
    V2    ctr = Mid(c);
    float r   = Rad(c);
    c.Paint([&](V2 p) {
        V2    q = p - ctr;
        float d = Len(q) / r;
        if (d >= 1) return Col{0, 0, 0, 0};
        float a = std::atan2(q.y, q.x);
        float arms = n == 2 ? 3.f : 2.f;
        float s = 0.5f + 0.5f * std::cos(arms * a - d * (n == 3 ? 14.f : 9.f));
        float k = std::pow(s, n == 3 ? 6.f : 3.f) * Sat(1 - d) * Sat(d * 4);
        return WithA(MixC(pal::white, pal::cyan, d), Sat(k * 1.3f));
    });
}

void StyleFlake(Canvas& c, const Entry& e, int) {
    int n = e.ArgI(0, 1);
    V2  ctr = Mid(c);
    c.Glow(ctr, Rad(c), pal::frost, 0.25f, 2.f);
    DrawSnowflake(c, ctr, Rad(c) - 1.5f, n * 0.3f, pal::white, n == 3 ? 1.6f : 1.2f);
}

// The light column over an item: chevrons pointing down, one every 48 pixels.
void StyleChevrons(Canvas& c, const Entry&, int) {
    float cx = c.w * 0.5f;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float py = std::fmod((float)y, 48.f);
            float u  = std::fabs(x + 0.5f - cx);
            float d  = std::fabs(py - 14 - u * 0.55f);
            float k  = Sat(1.6f - d / 3.5f) * Sat(1 - u / (c.w * 0.38f));
            if (k > 0) c.Put(x, y, pal::white, k * 0.85f);
        }
}

void StyleDrop(Canvas& c, const Entry&, int) {
    V2    ctr = {c.w * 0.5f, c.h * 0.62f};
    float r   = c.w * 0.38f;
    auto  drop = [&](V2 p) { return Union(SdCircle(p, ctr, r), SdPolygon(p, {ctr + V2{0, -c.h * 0.55f}, ctr + V2{r * 0.92f, -r * 0.3f}, ctr + V2{-r * 0.92f, -r * 0.3f}})); };
    c.Fill(drop, [&](V2 p, float) { return WithA(MixC(pal::frost, pal::ice, Sat((p.y - ctr.y + r) / (2 * r))), 0.85f); });
    c.FillCol([&](V2 p) { return SdCircle(p, ctr + V2{-r * 0.35f, -r * 0.2f}, r * 0.22f); }, pal::white);
}

void StyleSplash(Canvas& c, const Entry&, int) {
    V2    ctr = Mid(c);
    float r   = Rad(c);
    for (int i = 0; i < 8; ++i) {
        float a = i * PI / 4;
        V2    p = ctr + V2{std::cos(a), std::sin(a)} * (r * 0.6f);
        c.FillCol([&](V2 q) { return SdSegment(q, ctr + V2{std::cos(a), std::sin(a)} * (r * 0.25f), p, r * 0.09f); }, WithA(pal::frost, 0.9f));
        c.FillCol([&](V2 q) { return SdCircle(q, p + V2{std::cos(a), std::sin(a)} * (r * 0.2f), r * 0.12f); }, pal::white);
    }
}

// A vertical wave of light, rising (the halo of scene objects).
void StyleWave(Canvas& c, const Entry& e, int frame) {
    float t = Phase(e, frame);
    c.Paint([&](V2 p) {
        float u = (p.x - c.w * 0.5f) / (c.w * 0.5f), v = p.y / c.h;
        float front = 1 - t * 1.2f;
        float k = std::exp(-std::pow((v - front) * 8, 2.f)) * Sat(1 - u * u) + 0.15f * Sat(1 - u * u) * Sat(v - front);
        return WithA(MixC(pal::white, pal::gold_lt, v), Sat(k) * (1 - t * 0.5f));
    });
}

// Chain links that turn over the strip.
void StyleLink(Canvas& c, const Entry& e, int frame) {
    float t   = Loop(e, frame);
    V2    ctr = Mid(c);
    float r   = Rad(c) - 1;
    float sx  = std::max(0.25f, std::fabs(std::cos(t * PI)));
    auto  link = [&](V2 p) {
        V2 q = p - ctr;
        q.x /= sx;
        return std::fabs(SdBox(q, {0, 0}, {r * 0.45f, r * 0.85f}, r * 0.45f)) - r * 0.15f;
    };
    ShadeShape(c, link, Hex(0xB4C0D0), Gloss{std::max(1.f, r * 0.12f), 1.f, 12.f, 0.25f, 0.6f, 0.2f});
}

// A portal opening: a spiral of light that winds up and bursts.
void StylePortalFx(Canvas& c, const Entry& e, int frame) {
    float t   = Phase(e, frame);
    V2    ctr = Mid(c);
    float r   = Rad(c);
    float s   = std::sin(t * PI);
    c.Paint([&](V2 p) {
        V2    q = p - ctr;
        float d = Len(q) / (r * (0.4f + 0.6f * t));
        if (d >= 1) return Col{0, 0, 0, 0};
        float a = std::atan2(q.y, q.x);
        float sw = 0.5f + 0.5f * std::cos(3 * a + d * 10 - t * 20);
        return WithA(Hsv(0.5f + 0.15f * d, 0.5f, 1.f), Sat(sw * (1 - d) * 1.5f * s));
    }, Blend::Add);
    DrawSparkle(c, ctr, r * 0.6f * s, t * 3, pal::white, s);
}

// A glinting snowball: packed snow with a cold rim, a frosty halo and a star of light on top.
void StyleSnowGlint(Canvas& c, const Entry&, int) {
    V2    ctr  = Mid(c);
    float r    = Rad(c) * 0.62f;
    auto  ball = [&](V2 p) { return SdCircle(p, ctr, r); };
    c.Glow(ctr, Rad(c), pal::frost, 0.45f, 1.8f);
    c.Fill(ball, [&](V2 p, float) {
        float n = Fbm(p.x * 0.4f + 3, p.y * 0.4f + 7, 29, 3);
        float lit = Sat(0.5f - (p.x - ctr.x + p.y - ctr.y) / (3 * r));
        return MixC(MixC(Hex(0xA8C4E8), pal::white, lit), pal::white, 0.35f * n);
    });
    c.FillCol([&](V2 p) { return std::fabs(ball(p) + 0.8f) - 0.8f; }, WithA(Hex(0x5A86C8), 0.7f));
    DrawSparkle(c, ctr + V2{-r * 0.35f, -r * 0.4f}, r * 0.9f, 0.3f, pal::white, 1.f);
    DrawSparkle(c, ctr + V2{r * 0.45f, r * 0.3f}, r * 0.35f, 0.8f, pal::white, 0.7f);
}

// Score digits: frames 0..9, then plus and minus, in gold with a dark rim, one glyph a cell.
void StyleDigits(Canvas& c, const Entry&, int frame) {
    static const char* kGlyphs[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-"};
    if (frame < 0 || frame >= 12) return;
    Canvas mask = FitTextMask(c.w, c.h, FontPath("hollywood.ttf"), 64, kGlyphs[frame], 3.f);
    Canvas rim = mask.Blurred(1);
    for (auto& p : rim.px) p = {pal::night.r, pal::night.g, pal::night.b, Sat(p.a * 3.f)};
    c.Draw(rim, 0, 0);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float a = mask.At(x, y).a;
            if (a <= 0) continue;
            float t = (float)y / (float)(c.h - 1);
            c.Put(x, y, MixC(pal::gold_lt, Hex(0xD07A10), Smooth(0.25f, 0.9f, t)), a);
        }
}

}  // namespace

const StyleDef kFxStyles[] = {
    {"void", StyleVoid},           {"white", StyleWhite},         {"glow", StyleGlow},
    {"halo", StyleHalo},           {"ring", StyleRing},           {"ringgrow", StyleRingGrow},
    {"sparkle", StyleSparkle},     {"twinkle", StyleTwinkle},     {"dot", StyleDot},
    {"halostar", StyleHaloStar},   {"burst", StyleBurst},         {"puff", StylePuff},
    {"dust", StyleDust},           {"beam", StyleBeam},           {"leaf", StyleLeaf},
    {"shard", StyleShard},         {"squarepulse", StyleSquarePulse}, {"flashes", StyleFlashes},
    {"streak", StyleStreak},       {"whirl", StyleWhirl},
    {"flake", StyleFlake},         {"chevrons", StyleChevrons},   {"drop", StyleDrop},
    {"splash", StyleSplash},       {"wave", StyleWave},           {"link", StyleLink},
    {"portalfx", StylePortalFx},   {"snowglint", StyleSnowGlint},
    {"digits", StyleDigits},       {nullptr, nullptr},
};

}  // namespace art
