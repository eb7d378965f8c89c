// tools/artgen/styles_shop.cpp — the magic shop's pictures: the title banner, the frosted slot
// every ware sits in, and the wares themselves (the six spells in three ever stronger levels, the
// three hammers, the three gem chests of growing size, the mana bottle, the hammer refill and the
// extra life). The wares reuse the level screen's own pictures so a player knows them again.
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {
namespace {

V2 Mid(const Canvas& c) { return {c.w * 0.5f, c.h * 0.5f}; }

// One cell of another style drawn into its own canvas.
Canvas Borrow(const char* style, std::vector<std::string> args, int w, int h, int frame, const std::string& path) {
    Entry e;
    e.path  = path + "#" + style;
    e.w     = w;
    e.h     = h;
    e.style = style;
    e.args  = std::move(args);
    Canvas c(w, h);
    if (StyleFn fn = FindStyle(style)) fn(c, e, frame);
    return c;
}

// The picture's centre: the upper part of the ware's square, so the price fits below it.
V2 WareCentre(const Canvas& c) { return {c.w * 0.5f, c.h * 0.38f}; }

// A ring of sparkles round a point, for the stronger levels.
void Sparkles(Canvas& c, V2 ctr, float r, int n, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        float a = i * 2 * PI / n + rng.F(-0.3f, 0.3f);
        DrawSparkle(c, ctr + V2{std::cos(a), std::sin(a)} * r * rng.F(0.85f, 1.1f), rng.F(3.5f, 6.f), rng.F(0, 0.8f),
                    pal::white, 0.9f);
    }
}

// Level marks beside the picture: one to three gold stars down its right side.
void LevelStars(Canvas& c, int level) {
    const float r = 7.f, gap = 16.f;
    for (int i = 0; i < level; ++i) {
        V2 at = {c.w - 9.f, 12.f + i * gap};
        auto star = [&](V2 p) { return SdPolygon(p, StarPoly(at, r, r * 0.45f, 5, -PI / 2)); };
        DropShadow(c, star, 0, 1, 1, 0.5f);
        ShadeShape(c, star, pal::gold, Gloss{1.5f, 1.f, 12.f, 0.2f, 0.8f, 0.2f});
    }
}

// A spell ware: the spell's level-screen button, larger with each level, in a glow that grows
// from frosty blue to gold to a radiant violet, with the level's stars below.
void SpellWare(Canvas& c, const Entry& e, int icon, int level) {
    V2 ctr = WareCentre(c);
    const Col aura[] = {pal::cyan, pal::gold_lt, Hex(0xD8A0FF)};
    c.Glow(ctr, c.w * (0.34f + 0.06f * level), aura[level - 1], 0.35f + 0.15f * level, 2.f, Blend::Add);
    if (level == 3) {
        for (int i = 0; i < 8; ++i) {
            float a = i * PI / 4 + PI / 8;
            c.Fill([&](V2 p) { return SdPolygon(p, {ctr, ctr + V2{std::cos(a - 0.12f), std::sin(a - 0.12f)} * c.w * 0.48f,
                                                    ctr + V2{std::cos(a + 0.12f), std::sin(a + 0.12f)} * c.w * 0.48f}); },
                   [&](V2 p, float) { return WithA(pal::gold_lt, 0.35f * Sat(1 - Len(p - ctr) / (c.w * 0.48f))); }, Blend::Add);
        }
    }
    Canvas btn = Borrow("spellbtn", {std::to_string(icon), "default"}, 48, 50, 0, e.path);
    c.DrawTransformed(btn, ctr, 1.2f + 0.1f * level, 0);
    if (level >= 2) Sparkles(c, ctr, c.w * 0.36f, level * 3, HashStr(e.path));
    LevelStars(c, level);
}

void HammerWare(Canvas& c, const Entry& e, int n) {
    V2 ctr = WareCentre(c);
    const int w[] = {53, 60, 67}, h[] = {79, 82, 89};
    c.Glow(ctr, c.w * 0.42f, n == 3 ? pal::gold_lt : pal::frost, 0.45f, 2.f, Blend::Add);
    Canvas hm = Borrow("hammer", {std::to_string(n)}, w[n - 1], h[n - 1], 0, e.path);
    c.DrawTransformed(hm, ctr, (c.h * 0.62f) / h[n - 1], -0.35f);
    if (n == 3) Sparkles(c, ctr, c.w * 0.34f, 6, HashStr(e.path));
}

void ChestWare(Canvas& c, const Entry& e, int n) {
    V2 ctr = WareCentre(c) + V2{0, 4};
    const int w[] = {88, 88, 90}, h[] = {60, 82, 80};
    c.Glow(ctr, c.w * (0.3f + 0.05f * n), pal::gold_lt, 0.3f + 0.1f * n, 2.f, Blend::Add);
    Canvas chest = Borrow("chest", {std::to_string(n)}, w[n - 1], h[n - 1], 5, e.path);
    c.DrawTransformed(chest, ctr, 0.6f + 0.1f * n, 0);
    for (int i = 0; i < n; ++i)
        DrawGem(c, i * 3 + 1, ctr + V2{(i - (n - 1) * 0.5f) * 16.f, c.h * 0.29f}, 6.f, 0.3f);
}

void BottleWare(Canvas& c, const Entry& e) {
    V2 ctr = WareCentre(c);
    c.Glow(ctr, c.w * 0.4f, pal::cyan, 0.5f, 2.f, Blend::Add);
    Canvas bottle = Borrow("bottle", {"big"}, 64, 64, 0, e.path);
    c.DrawTransformed(bottle, ctr, 1.15f, 0);
}

// A hammer with a round arrow about it: the meter filled again.
void RefillWare(Canvas& c, const Entry& e) {
    V2 ctr = WareCentre(c);
    c.Glow(ctr, c.w * 0.42f, pal::gold_lt, 0.4f, 2.f, Blend::Add);
    float r = c.w * 0.34f;
    c.Fill([&](V2 p) {
        V2 q = p - ctr;
        float ring = std::fabs(Len(q) - r) - 3.f;
        return Inter(ring, -(std::atan2(q.y, q.x) + PI * 0.75f));   // open at the upper left
    }, [&](V2 p, float) { return MixC(pal::gold_lt, pal::gold, Sat((p.y - ctr.y + r) / (2 * r))); });
    V2 tip = ctr + V2{std::cos(-PI * 0.75f), std::sin(-PI * 0.75f)} * r;
    ShadeShape(c, [&](V2 p) { return SdPolygon(p, {tip + V2{-8, 2}, tip + V2{6, -8}, tip + V2{6, 8}}); }, pal::gold,
               Gloss{1.5f, 1.f, 12.f, 0.2f, 0.8f, 0.2f});
    Canvas hm = Borrow("hammer", {"1"}, 53, 79, 0, e.path);
    c.DrawTransformed(hm, ctr, 0.62f, -0.35f);
}

void HeartWare(Canvas& c, const Entry& e) {
    V2 ctr = WareCentre(c);
    c.Glow(ctr, c.w * 0.4f, Hex(0xFF8090), 0.45f, 2.f, Blend::Add);
    Canvas heart = Borrow("hudheart", {}, 52, 48, 0, e.path);
    c.DrawTransformed(heart, ctr, 1.35f, 0);
    DrawSparkle(c, ctr + V2{c.w * 0.2f, -c.h * 0.2f}, 7, 0.3f, pal::white, 0.9f);
}

// shopware:<kind>:<n>: spell:<icon 1..6>:<level 1..3>, hammer:<1..3>, chest:<1..3>, mana,
// refill, life.
void StyleShopWare(Canvas& c, const Entry& e, int) {
    std::string kind = e.Arg(0, "mana");
    int         n    = std::clamp(e.ArgI(1, 1), 1, 6);
    if (kind == "spell") SpellWare(c, e, n, std::clamp(e.ArgI(2, 1), 1, 3));
    else if (kind == "hammer") HammerWare(c, e, std::min(n, 3));
    else if (kind == "chest") ChestWare(c, e, std::min(n, 3));
    else if (kind == "refill") RefillWare(c, e);
    else if (kind == "life") HeartWare(c, e);
    else BottleWare(c, e);
}

// The frosted slot a ware stands in, with a sunken strip for its price.
void StyleShopSlot(Canvas& c, const Entry& e, int) {
    V2   ctr = Mid(c);
    auto body = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 4, c.h * 0.5f - 4}, 14); };
    DropShadow(c, body, 0, 3, 3, 0.55f);
    uint32_t seed = HashStr(e.path);
    c.Fill(body, [&](V2 p, float) {
        float n = Fbm(p.x * 0.04f, p.y * 0.04f, seed, 3);
        return WithA(Lighten(MixC(Hex(0x2A5C9E), Hex(0x102A58), Sat(p.y / c.h)), (n - 0.5f) * 0.2f), 0.88f);
    });
    auto strip = [&](V2 p) { return SdBox(p, {ctr.x, c.h - 22.f}, {c.w * 0.5f - 14, 12}, 9); };
    c.Fill(strip, [&](V2, float d) { return WithA(Darken(Hex(0x0A1C40), Sat(1 + d / 6) * 0.3f), 0.85f); });
    c.FillCol([&](V2 p) { return std::fabs(strip(p) + 0.7f) - 0.7f; }, WithA(pal::cyan, 0.45f));
    ShadeShape(c, [&](V2 p) { return std::fabs(body(p) + 2.5f) - 2.5f; }, pal::gold, Gloss{2.f, 1.f, 12.f, 0.2f, 0.7f, 0.2f});
    SnowCap(c, body, ctr.y - c.h * 0.5f + 4, 5, seed);
}

// The title banner: a blue ribbon with a gold rim and snow on top, snowflakes at its ends, the
// middle left clear for the title the game writes over it.
void StyleShopBanner(Canvas& c, const Entry& e, int) {
    V2   ctr = Mid(c);
    float hw = c.w * 0.5f - 36, hh = c.h * 0.5f - 14;
    auto tails = [&](V2 p) {
        float l = SdPolygon(p, {{6, ctr.y - hh * 0.6f}, {ctr.x - hw + 20, ctr.y - hh * 0.6f},
                                {ctr.x - hw + 20, ctr.y + hh * 0.9f}, {6, ctr.y + hh * 0.9f}, {22, ctr.y + hh * 0.15f}});
        float r = SdPolygon(p, {{c.w - 6.f, ctr.y - hh * 0.6f}, {ctr.x + hw - 20, ctr.y - hh * 0.6f},
                                {ctr.x + hw - 20, ctr.y + hh * 0.9f}, {c.w - 6.f, ctr.y + hh * 0.9f}, {c.w - 22.f, ctr.y + hh * 0.15f}});
        return Union(l, r);
    };
    DropShadow(c, tails, 0, 3, 3, 0.5f);
    ShadeShape(c, tails, Hex(0x17386E), Gloss{3.f, 0.6f, 12.f, 0.3f, 1.f, 0.1f});
    auto body = [&](V2 p) { return SdBox(p, ctr, {hw, hh}, hh * 0.6f); };
    DropShadow(c, body, 0, 4, 4, 0.6f);
    uint32_t seed = HashStr(e.path);
    c.Fill(body, [&](V2 p, float) {
        float n = Fbm(p.x * 0.02f, p.y * 0.05f, seed, 4);
        return Lighten(MixC(Hex(0x2C64A8), Hex(0x0E2A5A), Sat((p.y - (ctr.y - hh)) / (2 * hh))), (n - 0.5f) * 0.16f);
    });
    c.FillCol([&](V2 p) { return std::fabs(SdBox(p, ctr, {hw - 9, hh - 9}, hh * 0.45f)) - 0.7f; }, WithA(pal::cyan, 0.45f));
    ShadeShape(c, [&](V2 p) { return std::fabs(body(p) + 3.5f) - 3.5f; }, pal::gold, Gloss{3.f, 1.f, 12.f, 0.2f, 0.8f, 0.2f});
    for (int side = -1; side <= 1; side += 2) {
        V2 at = {ctr.x + side * (hw - 30), ctr.y};
        ShadeShape(c, [&](V2 p) { return SdCircle(p, at, 15); }, pal::gold, Gloss{3.f, 1.f, 12.f, 0.25f, 0.8f, 0.2f});
        ShadeShape(c, [&](V2 p) { return SdCircle(p, at, 11); }, pal::deep, Gloss{2.f, 0.6f, 10.f, 0.2f, 0.6f, 0.1f});
        DrawSnowflake(c, at, 9, 0, pal::frost, 1.4f);
    }
    SnowCap(c, body, ctr.y - hh + 2, 7, seed);
}

}  // namespace

const StyleDef kShopStyles[] = {
    {"shopware", StyleShopWare},
    {"shopslot", StyleShopSlot},
    {"shopbanner", StyleShopBanner},
    {nullptr, nullptr},
};

}  // namespace art
