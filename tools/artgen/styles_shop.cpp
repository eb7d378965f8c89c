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

// The shop's room behind the wares, drawn for 1680 x 1050: a log wall in lantern light, a large
// board of dark blue velvet with a gold rim where the three rows of wares hang (x 40..1140,
// y 140..650), a frosted window on the snowy night at the upper right, shelves of glowing
// potions below it and the trader's counter along the bottom.
void StyleShopRoom(Canvas& c, const Entry& e, int) {
    const float W = (float)c.w, H = (float)c.h, sx = W / 1680.f, sy = H / 1050.f;
    uint32_t seed = HashStr(e.path);
    // the log wall: horizontal logs with their grain, warmer near the lantern
    const V2 lamp = {1180 * sx, 120 * sy};
    c.Paint([&](V2 p) {
        float log_h = 70 * sy, t = std::fmod(p.y, log_h) / log_h;
        float round = 1 - std::pow(std::fabs(t - 0.5f) * 2, 3.f);
        float grain = Fbm(p.x * 0.01f, p.y * 0.12f, seed, 4);
        Col wood = MixC(Hex(0x3A2416), Hex(0x6E4526), round * 0.7f + grain * 0.3f);
        float warm = Sat(1 - Len(p - lamp) / (900 * sx));
        return Lighten(Darken(wood, 0.25f * (1 - warm)), 0.18f * warm * warm);
    });
    c.Glow(lamp, 520 * sx, Hex(0xFFC46A), 0.35f, 1.6f, Blend::Add);
    // the window on the night, with frost in its corners
    const V2 wc = {1440 * sx, 250 * sy}, wh = {190 * sx, 180 * sy};
    Canvas night((int)(wh.x * 2), (int)(wh.y * 2));
    DrawLandscape(night, seed + 7, 1, true, true, 0.8f);
    auto pane = [&](V2 p) { return SdBox(p, wc, wh, 10); };
    c.Draw(night, (int)(wc.x - wh.x), (int)(wc.y - wh.y));
    c.Fill(pane, [&](V2 p, float) {
        float fx = std::min(p.x - (wc.x - wh.x), wc.x + wh.x - p.x), fy = std::min(p.y - (wc.y - wh.y), wc.y + wh.y - p.y);
        float frost = Sat(1 - (fx + fy) / (160 * sx)) * Fbm(p.x * 0.05f, p.y * 0.05f, seed + 3, 3);
        return WithA(pal::frost, frost * 0.8f);
    });
    c.FillCol([&](V2 p) { return Union(SdBox(p, wc, {6 * sx, wh.y}), SdBox(p, wc, {wh.x, 6 * sy})); }, Hex(0x4A2E1A));
    ShadeShape(c, [&](V2 p) { return std::fabs(pane(p) + 9 * sx) - 9 * sx; }, Hex(0x5A3A22), Gloss{4.f, 0.5f, 10.f, 0.3f, 1.f, 0.1f});
    SnowCap(c, [&](V2 p) { return SdBox(p, {wc.x, wc.y + wh.y + 8 * sy}, {wh.x + 22 * sx, 10 * sy}, 3); },
            wc.y + wh.y - 2 * sy, 10 * sy, seed + 9);
    ShadeShape(c, [&](V2 p) { return SdBox(p, {wc.x, wc.y + wh.y + 8 * sy}, {wh.x + 22 * sx, 10 * sy}, 3); },
               Hex(0x6A4428), Gloss{3.f, 0.5f, 10.f, 0.3f, 1.f, 0.1f});
    // shelves of potions under the window
    Rng rng(seed + 11);
    for (int shelf = 0; shelf < 2; ++shelf) {
        float y = (560 + shelf * 150) * sy;
        auto board = [&](V2 p) { return SdBox(p, {1440 * sx, y}, {210 * sx, 9 * sy}, 2); };
        DropShadow(c, board, 0, 6 * sy, 5, 0.5f);
        ShadeShape(c, board, Hex(0x7A4E2C), Gloss{3.f, 0.6f, 10.f, 0.3f, 1.f, 0.1f});
        for (float x = 1265 * sx; x < 1620 * sx; x += rng.F(50, 75) * sx) {
            float r = rng.F(16, 24) * sx;
            V2 at = {x, y - 9 * sy - r};
            Col glass = Hsv(rng.F(0.45f, 0.95f), 0.6f, 0.9f);
            c.Glow(at, r * 2.2f, glass, 0.3f, 2.f, Blend::Add);
            ShadeShape(c, [&](V2 p) { return SmoothUnion(SdCircle(p, at, r), SdBox(p, at + V2{0, -r * 1.1f}, {r * 0.3f, r * 0.5f}), 3); },
                       WithA(glass, 0.9f), Gloss{3.f, 1.f, 16.f, 0.3f, 1.f, 0.2f});
            c.FillCol([&](V2 p) { return SdBox(p, at + V2{0, -r * 1.65f}, {r * 0.34f, r * 0.14f}, 2); }, Hex(0x8A5A30));
        }
    }
    // the display board of the wares
    const V2 bc = {590 * sx, 395 * sy}, bh = {550 * sx, 255 * sy};
    auto display = [&](V2 p) { return SdBox(p, bc, bh, 22 * sx); };
    DropShadow(c, display, 0, 10 * sy, 10, 0.6f);
    c.Fill(display, [&](V2 p, float) {
        float n = Fbm(p.x * 0.015f, p.y * 0.015f, seed + 5, 3);
        float t = Sat((p.y - (bc.y - bh.y)) / (2 * bh.y));
        return Lighten(MixC(Hex(0x1C3A72), Hex(0x0A1838), t), (n - 0.5f) * 0.12f);
    });
    for (int row = 0; row < 3; ++row) {
        float y = (226 + row * 165 + 70) * sy;
        c.Fill([&](V2 p) { return Inter(std::fabs(p.y - y) - 1.f, std::fabs(p.x - bc.x) - bh.x + 40 * sx); },
               [&](V2 p, float) { return WithA(pal::cyan, 0.2f * (1 - Sat(std::fabs(p.x - bc.x) / bh.x))); });
    }
    ShadeShape(c, [&](V2 p) { return std::fabs(display(p) + 6 * sx) - 6 * sx; }, pal::gold, Gloss{4.f, 1.f, 12.f, 0.25f, 0.8f, 0.2f});
    for (int i = 0; i < 4; ++i) {
        V2 cc = {bc.x + (i % 2 ? 1 : -1) * (bh.x - 14 * sx), bc.y + (i / 2 ? 1 : -1) * (bh.y - 14 * sy)};
        ShadeShape(c, [&](V2 p) { return SdCircle(p, cc, 16 * sx); }, pal::gold, Gloss{3.f, 1.f, 12.f, 0.25f, 0.8f, 0.2f});
        DrawSnowflake(c, cc, 10 * sx, 0, pal::frost, 1.4f);
    }
    // the counter along the bottom, its top snowy from the door
    auto counter = [&](V2 p) { return SdBox(p, {W * 0.5f, 940 * sy}, {W * 0.52f, 130 * sy}, 6); };
    DropShadow(c, counter, 0, -6 * sy, 8, 0.5f);
    c.Fill(counter, [&](V2 p, float) {
        float grain = Fbm(p.x * 0.004f, p.y * 0.06f, seed + 13, 4);
        return MixC(Hex(0x5A361C), Hex(0x8A5A30), grain);
    });
    ShadeShape(c, [&](V2 p) { return SdBox(p, {W * 0.5f, 815 * sy}, {W * 0.52f, 14 * sy}, 4); }, Hex(0x9A6A3A),
               Gloss{4.f, 0.6f, 10.f, 0.3f, 1.f, 0.15f});
    // a lantern hanging by the window
    c.FillCol([&](V2 p) { return SdSegment(p, {lamp.x, 0}, lamp + V2{0, -40 * sy}, 2); }, Hex(0x2A1A10));
    ShadeShape(c, [&](V2 p) { return SdBox(p, lamp, {24 * sx, 36 * sy}, 6); }, Hex(0xFFD890), Gloss{3.f, 1.f, 12.f, 0.2f, 1.f, 0.3f});
    c.Glow(lamp, 60 * sx, Hex(0xFFE6A0), 0.8f, 2.f, Blend::Add);
    for (int i = 0; i < 40; ++i)
        DrawSparkle(c, {rng.F(0, W), rng.F(0, 800 * sy)}, rng.F(2, 4), rng.F(0, 1), pal::white, rng.F(0.2f, 0.5f));
}

}  // namespace

const StyleDef kShopStyles[] = {
    {"shopware", StyleShopWare},
    {"shopslot", StyleShopSlot},
    {"shopbanner", StyleShopBanner},
    {"shoproom", StyleShopRoom},
    {nullptr, nullptr},
};

}  // namespace art
