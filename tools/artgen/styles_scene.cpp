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

}  // namespace

const StyleDef kSceneStyles[] = {
    {"landscape", StyleLandscape},
    {"logo", StyleLogo},
    {"canvas", StyleCanvas},
    {nullptr, nullptr},
};

}  // namespace art
