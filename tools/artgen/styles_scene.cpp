// tools/artgen/styles_scene.cpp — full-screen pictures: winter landscapes for the backgrounds
// and wallpapers, the loading logo and the neutral veil.
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {
namespace {

// landscape:<sky 0..3>:<moon 0/1>:<trees 0/1>:<snow amount>
void StyleLandscape(Canvas& c, const Entry& e, int) {
    DrawLandscape(c, HashStr(e.path), e.ArgI(0, 0), e.ArgI(1, 1) != 0, e.ArgI(2, 1) != 0, e.ArgF(3, 1.f));
}

// Big words with an outline and a gold face, centred on (cx, cy), scaled to a width.
void Title(Canvas& c, const std::string& font, const std::string& text, V2 ctr, float width, Col hi, Col lo) {
    Canvas m = TextMask(FontPath(font), 100, text);
    if (m.w == 0) return;
    float  s = width / m.w;
    Canvas mask(c.w, c.h);
    mask.DrawTransformed(m, ctr, s, 0);
    Canvas grown = mask.Blurred(4);
    for (auto& p : grown.px) p = {pal::night.r, pal::night.g, pal::night.b, Sat(p.a * 3)};
    c.Draw(grown.Blurred(6), 6, 10, 0.6f);
    c.Draw(grown, 0, 0, 0.95f);
    float y0 = ctr.y - m.h * s * 0.5f, y1 = ctr.y + m.h * s * 0.5f;
    for (int y = std::max(0, (int)y0 - 2); y < std::min(c.h, (int)y1 + 2); ++y)
        for (int x = 0; x < c.w; ++x) {
            float a = mask.At(x, y).a;
            if (a <= 0) continue;
            float t = Sat((y - y0) / (y1 - y0));
            Col   col = MixC(hi, lo, Smooth(0.25f, 0.95f, t));
            if (t < 0.5f && t > 0.42f) col = Lighten(col, 0.25f);
            float above = y > 0 ? mask.At(x, y - 2 > 0 ? y - 2 : 0).a : 0;
            if (above < 0.3f) col = Lighten(col, 0.5f);
            c.Put(x, y, col, a);
        }
}

void StyleLogo(Canvas& c, const Entry& e, int) {
    DrawLandscape(c, HashStr(e.path), 1, true, true, 0.6f);
    V2 ctr = {c.w * 0.5f, c.h * 0.36f};
    // a great snowflake of light behind the name
    c.Glow(ctr, c.h * 0.42f, pal::cyan, 0.35f, 1.6f, Blend::Add);
    Canvas flake(c.w, c.h);
    DrawSnowflake(flake, ctr, c.h * 0.3f, PI / 2, WithA(pal::frost, 0.12f), 1.3f);
    c.Draw(flake.Blurred(2), 0, 0, 1.f, Blend::Add);
    Title(c, "hollywood.ttf", "Glintrow", ctr + V2{0, -c.h * 0.06f}, c.w * 0.5f, pal::gold_lt, Hex(0xC0700C));
    Title(c, "dancingscript.ttf", "Frostdale", ctr + V2{c.w * 0.04f, c.h * 0.09f}, c.w * 0.34f, pal::snow, Hex(0x6AA8E8));
    // a row of the seven gems every level plays with, under the name
    for (int i = 0; i < 7; ++i) {
        V2 g = {c.w * 0.5f + (i - 3) * c.h * 0.075f, c.h * 0.58f};
        DrawGem(c, i, g, c.h * 0.026f, -1);
    }
    // the loading bar and the title line sit on the bottom of the picture: darken it for them
    c.Paint([&](V2 p) { return WithA(pal::night, 0.8f * Smooth(0.8f, 0.97f, p.y / c.h)); });
    DrawSparkle(c, ctr + V2{-c.w * 0.22f, -c.h * 0.12f}, c.h * 0.08f, 0.2f, pal::white, 1);
    DrawSparkle(c, ctr + V2{c.w * 0.25f, c.h * 0.05f}, c.h * 0.06f, 0.5f, pal::white, 0.9f);
}

// The veil laid over a grabbed castle scene: a calm blue-grey with a darker rim.
void StyleCanvas(Canvas& c, const Entry& e, int) {
    uint32_t seed = HashStr(e.path);
    c.Paint([&](V2 p) {
        float u = p.x / c.w - 0.5f, v = p.y / c.h - 0.5f;
        float vig = Sat((u * u + v * v) * 1.8f);
        float n = Fbm(p.x * 0.004f, p.y * 0.004f, seed, 4);
        Col   col = MixC(Hex(0x5A7AA8), Hex(0x8EA8CC), n);
        return Darken(col, vig * 0.45f);
    });
}

// A castle on a hill: towers with pointed roofs, battlements, lit windows; its foot at `foot`.
void Castle(Canvas& c, V2 foot, float s) {
    const Col wall = Hex(0x5A6E96), wall_lit = Hex(0x9CB0D4), roof = Hex(0x2A3C6C);
    struct Tower { float dx, w, h; };
    const Tower towers[] = {{-1.05f, 0.26f, 1.15f}, {-0.45f, 0.3f, 1.55f}, {0.0f, 0.42f, 2.0f},
                            {0.5f, 0.3f, 1.4f},     {1.0f, 0.24f, 1.05f}};
    Gloss g;
    g.bevel = 2; g.specular = 0.3f; g.outline = 0.6f;
    // the curtain wall between the towers
    ShadeShape(c, [&](V2 p) { return SdBox(p, foot + V2{0, -0.32f * s}, {1.05f * s, 0.32f * s}); }, wall, g);
    for (float x = -1.0f; x <= 1.0f; x += 0.14f)
        ShadeShape(c, [&](V2 p) { return SdBox(p, foot + V2{x * s, -0.66f * s}, {0.035f * s, 0.04f * s}); }, wall_lit, g);
    for (const Tower& t : towers) {
        V2 base = foot + V2{t.dx * s, 0};
        float hw = t.w * 0.5f * s, top = base.y - t.h * s;
        ShadeShape(c, [&](V2 p) { return SdBox(p, {base.x, (base.y + top) * 0.5f}, {hw, (base.y - top) * 0.5f}); },
                   MixC(wall, wall_lit, 0.25f), g);
        ShadeShape(c, [&](V2 p) { return SdPolygon(p, {{base.x - hw * 1.25f, top + 1}, {base.x + hw * 1.25f, top + 1},
                                                      {base.x, top - t.w * 1.5f * s}}); }, roof, g);
        // snow on the roof's shoulders
        c.Fill([&](V2 p) { return SdPolygon(p, {{base.x - hw * 0.55f, top - t.w * 0.9f * s}, {base.x + hw * 0.55f, top - t.w * 0.9f * s},
                                                 {base.x, top - t.w * 1.5f * s}}); },
               [&](V2, float) { return pal::snow; });
        // two warm windows
        for (float wy : {0.35f, 0.65f}) {
            V2 w = {base.x, top + (base.y - top) * wy};
            c.Glow(w, hw * 0.9f, Hex(0xFFC860), 0.5f, 2.f, Blend::Add);
            c.FillCol([&](V2 p) { return SdBox(p, w, {hw * 0.18f, hw * 0.3f}, hw * 0.12f); }, Hex(0xFFE2A0));
        }
        // a pennant
        float py = top - t.w * 1.5f * s;
        c.FillCol([&](V2 p) { return SdBox(p, {base.x, py - 0.12f * s}, {0.008f * s, 0.12f * s}); }, Hex(0x2A2A40));
        c.FillCol([&](V2 p) { return SdPolygon(p, {{base.x, py - 0.24f * s}, {base.x + 0.16f * s, py - 0.2f * s}, {base.x, py - 0.16f * s}}); },
                  Hex(0xC8324A));
    }
    // the gate
    c.FillCol([&](V2 p) { return Union(SdBox(p, foot + V2{0, -0.14f * s}, {0.09f * s, 0.14f * s}), SdCircle(p, foot + V2{0, -0.28f * s}, 0.09f * s)); },
              Hex(0x1A2238));
}

// The main menu's valley: a dusk landscape with a castle on the far hill and a path of light.
void StyleValley(Canvas& c, const Entry& e, int) {
    DrawLandscape(c, HashStr(e.path), 0, true, true, 0.3f);
    const float W = (float)c.w, H = (float)c.h;
    V2 foot = {W * 0.58f, H * 0.64f};
    c.Glow(foot + V2{0, -H * 0.1f}, H * 0.22f, Hex(0xFFD890), 0.18f, 1.8f, Blend::Add);
    Castle(c, foot, H * 0.1f);
    // the hill the castle stands on, in front of its foot
    c.Fill([&](V2 p) { return (foot.y - H * 0.01f + std::pow((p.x - foot.x) / (W * 0.3f), 2.f) * H * 0.06f) - p.y; },
           [&](V2 p, float) { return MixC(Hex(0xF4FAFF), Hex(0xB8D0EA), Sat((p.y - foot.y) / (H * 0.3f))); });
    // a path of lantern light winding toward the castle
    Rng rng(HashStr(e.path) + 3);
    for (int i = 0; i < 9; ++i) {
        float t = i / 8.f;
        V2 p = {foot.x + std::sin(t * 5.f) * W * 0.08f * (1 - t) + W * 0.05f * (1 - t), foot.y + H * 0.04f + t * H * 0.3f};
        c.Glow(p, H * (0.01f + t * 0.012f), Hex(0xFFD070), 0.7f, 2.f, Blend::Add);
    }
}

// The game's name for the main menu, on a clear ground.
void StyleMenuLogo(Canvas& c, const Entry&, int) {
    V2 ctr = {c.w * 0.5f, c.h * 0.46f};
    c.Glow(ctr, c.h * 0.5f, pal::frost, 0.22f, 1.6f);
    Title(c, "hollywood.ttf", "Glintrow", ctr + V2{0, -c.h * 0.14f}, c.w * 0.62f, pal::gold_lt, Hex(0xC0700C));
    Title(c, "dancingscript.ttf", "Frostdale", ctr + V2{c.w * 0.06f, c.h * 0.24f}, c.w * 0.42f, pal::snow, Hex(0x6AA8E8));
    DrawSparkle(c, ctr + V2{-c.w * 0.3f, -c.h * 0.28f}, c.h * 0.12f, 0.2f, pal::white, 1);
    DrawSparkle(c, ctr + V2{c.w * 0.33f, c.h * 0.12f}, c.h * 0.09f, 0.5f, pal::white, 0.9f);
}


// One part of a castle built piece by piece, filling its cell: "wall" a curtain wall with
// battlements, "gate" a gatehouse with its arch, "tower" a round-roofed tower with a pennant,
// "keep" the tall keep.
void StyleCastlePart(Canvas& c, const Entry& e, int) {
    const std::string kind = e.Arg(0, "wall");
    const float W = (float)c.w, H = (float)c.h;
    const Col wall = Hex(0x5A6E96), wall_lit = Hex(0x9CB0D4), roof = Hex(0x2A3C6C), dark = Hex(0x1A2238);
    Gloss g;
    g.bevel = 2; g.specular = 0.3f; g.outline = 0.6f;
    auto windows = [&](V2 at, float hw) {
        c.Glow(at, hw * 0.9f, Hex(0xFFC860), 0.5f, 2.f, Blend::Add);
        c.FillCol([&](V2 p) { return SdBox(p, at, {hw * 0.18f, hw * 0.3f}, hw * 0.12f); }, Hex(0xFFE2A0));
    };
    auto battlements = [&](float x0, float x1, float top, float size) {
        for (float x = x0 + size; x <= x1 - size * 0.5f; x += size * 2.2f)
            ShadeShape(c, [&](V2 p) { return SdBox(p, {x, top - size * 0.6f}, {size * 0.55f, size * 0.6f}); }, wall_lit, g);
    };
    auto snowcap = [&](float x0, float x1, float y, float t) {
        c.FillCol([&](V2 p) { return SdBox(p, {(x0 + x1) * 0.5f, y}, {(x1 - x0) * 0.5f, t}, t); }, pal::snow);
    };
    if (kind == "wall" || kind == "gate") {
        const float top = H * 0.3f;
        ShadeShape(c, [&](V2 p) { return SdBox(p, {W * 0.5f, (top + H) * 0.5f}, {W * 0.48f, (H - top) * 0.5f}); }, wall, g);
        battlements(W * 0.02f, W * 0.98f, top, H * 0.07f);
        snowcap(W * 0.03f, W * 0.97f, top + 2, H * 0.02f);
        for (float y = top + H * 0.15f; y < H; y += H * 0.14f)
            c.FillCol([&](V2 p) { return SdBox(p, {W * 0.5f, y}, {W * 0.47f, 0.8f}); }, MixC(wall, dark, 0.4f));
        if (kind == "gate") {
            c.FillCol([&](V2 p) { return Union(SdBox(p, {W * 0.5f, H * 0.8f}, {W * 0.16f, H * 0.2f}),
                                               SdCircle(p, {W * 0.5f, H * 0.6f}, W * 0.16f)); }, dark);
            for (float x = W * 0.38f; x <= W * 0.62f; x += W * 0.06f)
                c.FillCol([&](V2 p) { return SdBox(p, {x, H * 0.78f}, {1.2f, H * 0.22f}); }, Hex(0x6A5A48));
        } else {
            windows({W * 0.3f, H * 0.55f}, W * 0.1f);
            windows({W * 0.7f, H * 0.55f}, W * 0.1f);
        }
    } else {
        const bool keep = kind == "keep";
        const float hw = W * (keep ? 0.36f : 0.3f), top = H * (keep ? 0.34f : 0.4f), cx = W * 0.5f;
        ShadeShape(c, [&](V2 p) { return SdBox(p, {cx, (top + H) * 0.5f}, {hw, (H - top) * 0.5f}); },
                   MixC(wall, wall_lit, 0.25f), g);
        const float peak = H * 0.06f;
        ShadeShape(c, [&](V2 p) { return SdPolygon(p, {{cx - hw * 1.25f, top + 1}, {cx + hw * 1.25f, top + 1}, {cx, peak}}); },
                   roof, g);
        c.Fill([&](V2 p) { return SdPolygon(p, {{cx - hw * 0.5f, peak + (top - peak) * 0.45f},
                                                 {cx + hw * 0.5f, peak + (top - peak) * 0.45f}, {cx, peak}}); },
               [&](V2, float) { return pal::snow; });
        static const float KEEP_WINDOWS[] = {0.5f, 0.68f, 0.86f}, TOWER_WINDOWS[] = {0.58f, 0.8f};
        if (keep)
            for (float wy : KEEP_WINDOWS) windows({cx, H * wy}, hw * 0.8f);
        else
            for (float wy : TOWER_WINDOWS) windows({cx, H * wy}, hw * 0.8f);
        c.FillCol([&](V2 p) { return SdBox(p, {cx, peak - H * 0.03f}, {1.2f, H * 0.03f}); }, Hex(0x2A2A40));
        c.FillCol([&](V2 p) { return SdPolygon(p, {{cx, peak - H * 0.06f}, {cx + W * 0.2f, peak - H * 0.045f}, {cx, peak - H * 0.03f}}); },
                  Hex(0xC8324A));
    }
}

}  // namespace

void DrawCastle(Canvas& c, V2 foot, float s) { Castle(c, foot, s); }

const StyleDef kSceneStyles[] = {
    {"landscape", StyleLandscape},
    {"logo", StyleLogo},
    {"canvas", StyleCanvas},
    {"valley", StyleValley},
    {"menulogo", StyleMenuLogo},
    {"castlepart", StyleCastlePart},
    {nullptr, nullptr},
};

}  // namespace art
