// tools/artgen/styles_jigsaw.cpp — the jigsaw's pictures (winter views full of small things, so
// that every slice can be told from the others), the frame around the thumbnail and the play
// area, and the menu entries of the jigsaws and the sudokus.
#include "tools/artgen/art.h"

#include <algorithm>
#include <functional>

namespace art {
namespace {

// A log cabin with a snowy roof, a lit window and a chimney; its foot centred at `foot`.
void Cabin(Canvas& c, V2 foot, float s, uint32_t seed) {
    const Col wood = MixC(Hex(0x6A4028), Hex(0x8A5634), Hash01(seed, 1));
    Gloss g;
    g.bevel = 1.5f; g.specular = 0.2f; g.outline = 0.7f;
    auto wall = [&](V2 p) { return SdBox(p, foot + V2{0, -0.5f * s}, {0.8f * s, 0.5f * s}); };
    ShadeShape(c, wall, wood, g);
    for (float y = 0.2f; y < 1.f; y += 0.22f)   // the logs
        c.FillCol([&](V2 p) { return Inter(std::fabs(p.y - (foot.y - y * s)) - 0.5f, wall(p)); }, WithA(Darken(wood, 0.4f), 0.8f));
    c.FillCol([&](V2 p) { return SdBox(p, foot + V2{0.45f * s, -1.25f * s}, {0.1f * s, 0.3f * s}); }, Hex(0x5A4A48));
    Poly roof = {{foot.x - 1.05f * s, foot.y - 0.95f * s}, {foot.x + 1.05f * s, foot.y - 0.95f * s}, {foot.x, foot.y - 1.7f * s}};
    c.Fill([&](V2 p) { return SdPolygon(p, roof); },
           [&](V2 p, float) { return MixC(pal::snow, Hex(0xB8CCE4), Sat((p.x - foot.x) / s * 0.5f + 0.5f)); });
    V2 win = foot + V2{-0.3f * s, -0.5f * s};
    c.Glow(win, 0.9f * s, Hex(0xFFC860), 0.45f, 2.f, Blend::Add);
    c.FillCol([&](V2 p) { return SdBox(p, win, {0.2f * s, 0.18f * s}); }, Hex(0xFFE0A0));
    c.FillCol([&](V2 p) { return Inter(Union(std::fabs(p.x - win.x) - 0.6f, std::fabs(p.y - win.y) - 0.6f), SdBox(p, win, {0.2f * s, 0.18f * s})); },
              Hex(0x4A2A18));
    c.FillCol([&](V2 p) { return SdBox(p, foot + V2{0.35f * s, -0.3f * s}, {0.14f * s, 0.3f * s}); }, Hex(0x3A2214));
    // smoke curling up from the chimney
    for (int i = 0; i < 6; ++i) {
        V2 q = foot + V2{0.45f * s + std::sin(i * 1.3f + seed % 5) * 0.2f * s, -1.7f * s - i * 0.35f * s};
        c.Glow(q, (0.18f + i * 0.06f) * s, Hex(0xD8E4F0), 0.35f - i * 0.05f, 1.6f);
    }
}

void Snowman(Canvas& c, V2 foot, float s) {
    Gloss g;
    g.bevel = s * 0.15f; g.specular = 0.4f; g.outline = 0.5f;
    const float r[] = {0.5f, 0.36f, 0.26f};
    float y = foot.y;
    V2 head;
    for (float k : r) {
        V2 ctr = {foot.x, y - k * s};
        ShadeShape(c, [&](V2 p) { return SdCircle(p, ctr, k * s); }, Hex(0xEEF6FF), g);
        head = ctr;
        y -= k * s * 1.7f;
    }
    c.FillCol([&](V2 p) { return SdPolygon(p, {{head.x, head.y - 0.03f * s}, {head.x + 0.3f * s, head.y + 0.03f * s}, {head.x, head.y + 0.07f * s}}); }, Hex(0xF08028));
    for (int e = -1; e <= 1; e += 2) c.FillCol([&](V2 p) { return SdCircle(p, head + V2{e * 0.09f * s, -0.08f * s}, 0.035f * s); }, Hex(0x202020));
    c.FillCol([&](V2 p) { return SdBox(p, head + V2{0, -0.3f * s}, {0.2f * s, 0.14f * s}); }, Hex(0x24243A));
    c.FillCol([&](V2 p) { return SdBox(p, head + V2{0, -0.17f * s}, {0.3f * s, 0.03f * s}); }, Hex(0x24243A));
    c.FillCol([&](V2 p) { return SdBox(p, head + V2{0, 0.24f * s}, {0.3f * s, 0.06f * s}, 0.03f * s); }, Hex(0xC8324A));
}

void Lantern(Canvas& c, V2 foot, float s) {
    c.FillCol([&](V2 p) { return SdBox(p, foot + V2{0, -0.5f * s}, {0.04f * s, 0.5f * s}); }, Hex(0x2A2A40));
    V2 lamp = foot + V2{0, -1.08f * s};
    c.Glow(lamp, 0.9f * s, Hex(0xFFD070), 0.7f, 2.f, Blend::Add);
    c.FillCol([&](V2 p) { return SdBox(p, lamp, {0.1f * s, 0.12f * s}, 0.03f * s); }, Hex(0xFFE8B0));
    c.FillCol([&](V2 p) { return SdPolygon(p, {{lamp.x - 0.16f * s, lamp.y - 0.12f * s}, {lamp.x + 0.16f * s, lamp.y - 0.12f * s}, {lamp.x, lamp.y - 0.28f * s}}); }, Hex(0x2A2A40));
}

// A frozen lake: blue ice with white streaks, cracks, the sky's light on it and a snowy rim.
void FrozenLake(Canvas& c, V2 ctr, V2 half, uint32_t seed) {
    auto lake = [&](V2 p) {
        V2 q = p - ctr;
        return (std::sqrt(q.x * q.x / (half.x * half.x) + q.y * q.y / (half.y * half.y)) - 1) * std::min(half.x, half.y);
    };
    c.Fill([&](V2 p) { return lake(p) - 4; }, [&](V2, float) { return Hex(0xF4FAFF); });
    c.Fill(lake, [&](V2 p, float) {
        float t = Sat((p.y - (ctr.y - half.y)) / (2 * half.y));
        float streak = Fbm(p.x * 0.02f, p.y * 0.25f, seed, 4);
        Col   col = MixC(Hex(0x4A8AC8), Hex(0x9CCCF0), t);
        return Lighten(col, Smooth(0.55f, 0.8f, streak) * 0.6f);
    });
    Rng rng(seed + 9);
    for (int i = 0; i < 7; ++i) {   // cracks
        V2 a = ctr + V2{rng.F(-0.7f, 0.7f) * half.x, rng.F(-0.5f, 0.5f) * half.y};
        for (int k = 0; k < 4; ++k) {
            V2 b = a + V2{rng.F(-14, 14), rng.F(-5, 5)};
            c.FillCol([&](V2 p) { return Inter(SdSegment(p, a, b, 0.5f), lake(p)); }, WithA(pal::white, 0.7f));
            a = b;
        }
    }
    c.Glow(ctr + V2{half.x * 0.3f, -half.y * 0.2f}, half.y * 1.2f, pal::frost, 0.4f, 2.f, Blend::Add);
    // two skaters' scarves: small red and green strokes with their shadows
    for (int i = 0; i < 2; ++i) {
        V2 f = ctr + V2{(i ? 0.35f : -0.3f) * half.x, 0.1f * half.y};
        c.FillCol([&](V2 p) { return SdSegment(p, f, f + V2{0, -12}, 2.2f); }, i ? Hex(0x2A6A3A) : Hex(0xC8324A));
        c.FillCol([&](V2 p) { return SdCircle(p, f + V2{0, -15}, 3.f); }, Hex(0xF0D0B0));
        c.FillCol([&](V2 p) { return SdSegment(p, f + V2{-3, 1}, f + V2{5, 1}, 0.8f); }, WithA(Hex(0x203050), 0.6f));
    }
}

// jigsawpic:<n>: picture n of the sixteen, a castle, a lake, a village and a snowy foreground
// mixed by n, with snow falling over the whole view.
void StyleJigsawPicture(Canvas& c, const Entry& e, int) {
    const int   n = e.ArgI(0, 0);
    const float W = (float)c.w, H = (float)c.h;
    const uint32_t seed = HashStr(e.path);
    Rng rng(seed);
    DrawLandscape(c, seed, n % 4, n % 3 != 1, true, 1.f);
    if (n % 4 == 2)   // a bright morning: soft clouds instead of stars
        for (int i = 0; i < 9; ++i)
            c.Glow({rng.F(0, W), rng.F(H * 0.05f, H * 0.35f)}, rng.F(H * 0.05f, H * 0.1f), pal::white, 0.45f, 1.3f);
    if (n % 4 != 3) {
        V2 foot = {W * (0.3f + 0.4f * Hash01(seed, 2)), H * 0.6f};
        c.Glow(foot + V2{0, -H * 0.08f}, H * 0.18f, Hex(0xFFD890), 0.2f, 1.8f, Blend::Add);
        DrawCastle(c, foot, H * 0.075f);
        c.Fill([&](V2 p) { return (foot.y - H * 0.005f + std::pow((p.x - foot.x) / (W * 0.35f), 2.f) * H * 0.05f) - p.y; },
               [&](V2 p, float) { return MixC(Hex(0xF4FAFF), Hex(0xB8D0EA), Sat((p.y - foot.y) / (H * 0.3f))); });
    } else {
        // a frozen waterfall between two cliffs
        c.Fill([&](V2 p) { return SdBox(p, {W * 0.5f, H * 0.5f}, {W * 0.09f, H * 0.14f}, 8); },
               [&](V2 p, float) { return Lighten(MixC(Hex(0x7AB8E8), Hex(0xE8F6FF), Fbm(p.x * 0.2f, p.y * 0.01f, seed, 3)), 0.1f); });
        for (int side = -1; side <= 1; side += 2)
            c.Fill([&](V2 p) { return SdBox(p, {W * 0.5f + side * W * 0.2f, H * 0.5f}, {W * 0.11f, H * 0.17f}, 10); },
                   [&](V2 p, float) { return MixC(Hex(0x4A5A7A), Hex(0x8A9AB8), Fbm(p.x * 0.05f, p.y * 0.05f, seed + 2, 4)); });
    }
    if (n % 2 == 0) FrozenLake(c, {W * 0.5f, H * 0.8f}, {W * 0.36f, H * 0.06f}, seed + 4);
    if (n % 3 != 0) {
        const int cabins = 2 + n % 2;
        for (int i = 0; i < cabins; ++i)
            Cabin(c, {W * (0.15f + 0.7f * (i + 0.5f) / cabins) + rng.F(-10, 10), H * (0.69f + 0.03f * (i % 2))}, H * 0.035f, seed + i);
    }
    for (int i = 0; i < 4; ++i)
        Lantern(c, {W * (0.12f + 0.25f * i), H * (0.9f + 0.02f * (i % 2))}, H * 0.05f);
    Snowman(c, {n % 2 ? W * 0.8f : W * 0.2f, H * 0.97f}, H * 0.09f);
    // tall pines framing the view at both sides
    for (int side = 0; side < 2; ++side)
        DrawPine(c, {side ? W * 0.95f : W * 0.05f, H * 1.02f}, H * 0.42f, pal::pine_dk, pal::snow);
    // snow falling everywhere: dots and a few crystal flakes, sparkles on the snow
    for (int i = 0; i < (int)(W * H / 400); ++i) {
        V2 p = {rng.F(0, W), rng.F(0, H)};
        c.Glow(p, rng.F(0.8f, 2.2f), pal::white, rng.F(0.4f, 0.95f), 1.5f);
    }
    for (int i = 0; i < 14; ++i)
        DrawSnowflake(c, {rng.F(0, W), rng.F(0, H)}, rng.F(4, 9), rng.F(0, PI), WithA(pal::white, 0.85f), 1.1f);
    for (int i = 0; i < 18; ++i)
        DrawSparkle(c, {rng.F(0, W), rng.F(H * 0.65f, H)}, rng.F(3, 7), 0.3f, pal::white, 0.9f);
}

// jigsawframe: the jigsaw's frame, drawn at (20, 4): holes for the thumbnail at (41, 100) of
// 175 x 235 and the play area at (279, 62) of 348 x 464; under the play area room for the skip
// button at (364, 537).
void StyleJigsawFrame(Canvas& c, const Entry& e, int) {
    const uint32_t seed = HashStr(e.path);
    const V2 thumb = {41 + 87.5f, 100 + 117.5f}, thumb_half = {87.5f, 117.5f};
    const V2 play = {279 + 174.f, 62 + 232.f}, play_half = {174.f, 232.f};
    const V2 ctr = {c.w * 0.5f, c.h * 0.5f};
    auto outer = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 8, c.h * 0.5f - 8}, 24); };
    auto holes = [&](V2 p) { return Union(SdBox(p, thumb, thumb_half, 3), SdBox(p, play, play_half, 3)); };
    auto body = [&](V2 p) { return Cut(outer(p), holes(p)); };
    DropShadow(c, outer, 0, 5, 5, 0.6f);
    c.Fill(body, [&](V2 p, float) {
        float t = Sat(p.y / c.h);
        float n = Fbm(p.x * 0.02f, p.y * 0.02f, seed, 4);
        Col col = MixC(Hex(0x24508E), Hex(0x0E2450), t);
        return Lighten(col, (n - 0.5f) * 0.2f + 0.04f);
    });
    Gloss g;
    g.bevel = 3; g.specular = 1.0f; g.shine = 12; g.outline = 0.8f; g.rim_dark = 0.2f;
    ShadeShape(c, [&](V2 p) { return std::fabs(outer(p) + 4) - 4; }, pal::gold, g);
    // golden mouldings round both holes, with an ice line inside them
    ShadeShape(c, [&](V2 p) { return std::fabs(holes(p) - 5) - 5; }, pal::gold, g);
    c.FillCol([&](V2 p) { return std::fabs(holes(p) - 11) - 0.8f; }, WithA(pal::cyan, 0.6f));
    // snow on the top edges of the frame and of the thumbnail's moulding
    c.Fill([&](V2 p) {
               float depth = 9 * (0.55f + 0.45f * ValueNoise(p.x * 0.09f, 0.5f, seed));
               return Inter(outer(p) - 1.5f, p.y - (8 + depth));
           },
           [&](V2, float) { return pal::snow; });
    // the left column under the thumbnail: a great snowflake over a row of gems
    DrawSnowflake(c, {thumb.x, 420}, 48, 0.2f, WithA(pal::frost, 0.8f), 2.2f);
    c.Glow({thumb.x, 420}, 70, pal::cyan, 0.25f, 1.6f, Blend::Add);
    for (int i = 0; i < 5; ++i) DrawGem(c, i, {thumb.x + (i - 2) * 34.f, 520}, 13, 0.3f);
    for (int i = 0; i < 4; ++i) {
        V2 corner = {i % 2 ? c.w - 30.f : 30.f, i / 2 ? c.h - 30.f : 30.f};
        ShadeShape(c, [&](V2 p) { return SdCircle(p, corner, 13); }, pal::gold, g);
        DrawSnowflake(c, corner, 8, 0, pal::frost, 1.4f);
    }
    // a sunken place for the skip button
    auto well = [&](V2 p) { return SdBox(p, {364 + 93.f, 537 + 23.f}, {101, 29}, 16); };
    c.Fill(well, [&](V2, float d) { return WithA(Darken(Hex(0x0A1C40), Sat(1 + d / 6) * 0.3f), 0.85f); });
    c.FillCol([&](V2 p) { return std::fabs(well(p) + 0.8f) - 0.8f; }, WithA(pal::cyan, 0.5f));
}

// The menu entries' round plaque: a frosted disc with a golden rim, its face drawn by `face`.
void IconPlaque(Canvas& c, uint32_t seed, const std::function<void(V2, float)>& face) {
    const V2 ctr = {c.w * 0.5f, c.h * 0.5f};
    const float r = c.w * 0.5f - 4;
    auto disc = [&](V2 p) { return SdCircle(p, ctr, r); };
    DropShadow(c, disc, 0, 2, 2, 0.55f);
    c.Fill(disc, [&](V2 p, float) {
        return Lighten(MixC(Hex(0x2A5A9A), Hex(0x0E2450), Sat((p.y - ctr.y + r) / (2 * r))),
                       (Fbm(p.x * 0.1f, p.y * 0.1f, seed, 3) - 0.5f) * 0.2f);
    });
    face(ctr, r);
    Gloss g;
    g.bevel = 2; g.specular = 1.0f; g.shine = 12; g.outline = 0.7f; g.rim_dark = 0.2f;
    ShadeShape(c, [&](V2 p) { return std::fabs(disc(p) + 2.5f) - 2.5f; }, pal::gold, g);
}

// jigsawicon:<kind 1..4>: a small winter picture in slices, one slice lifted and turned; the
// kind shows as that many snowflakes along the bottom.
void StyleJigsawIcon(Canvas& c, const Entry& e, int) {
    const int kind = std::clamp(e.ArgI(0, 1), 1, 4);
    const uint32_t seed = HashStr(e.path);
    IconPlaque(c, seed, [&](V2 ctr, float r) {
        Canvas pic(40, 44);
        DrawLandscape(pic, seed, kind % 4, true, true, 1.f);
        const V2 at = ctr + V2{-20, -26};
        c.Draw(pic, (int)at.x, (int)at.y);
        for (int i = 1; i < 2 + kind / 2; ++i)   // the cuts between the slices
            c.FillCol([&](V2 p) { return Inter(std::fabs(p.x - (at.x + 40.f * i / (2 + kind / 2))) - 0.5f, SdBox(p, at + V2{20, 22}, {20, 22})); },
                      WithA(pal::night, 0.8f));
        c.FillCol([&](V2 p) { return Inter(std::fabs(p.y - (at.y + 22)) - 0.5f, SdBox(p, at + V2{20, 22}, {20, 22})); }, WithA(pal::night, 0.8f));
        Canvas slice(14, 16);
        slice.Draw(pic, -26, -2);
        c.DrawTransformed(slice, at + V2{36, 6}, 1.1f, 0.5f);
        c.FillCol([&](V2 p) { return std::fabs(SdBox(p, at + V2{20, 22}, {20, 22})) - 0.8f; }, pal::gold_lt);
        for (int i = 0; i < kind; ++i)
            DrawSnowflake(c, {ctr.x + (i - (kind - 1) * 0.5f) * 9.f, ctr.y + r * 0.72f}, 3.5f, 0, pal::white, 1.f);
    });
}

// sudokuicon:<difficulty 0..3>: a 3 x 3 grid of gems, some hidden behind frost; the difficulty
// shows as the gems still to be found.
void StyleSudokuIcon(Canvas& c, const Entry& e, int) {
    const int d = std::clamp(e.ArgI(0, 0), 0, 3);
    const uint32_t seed = HashStr(e.path);
    IconPlaque(c, seed, [&](V2 ctr, float) {
        const float cell = 14;
        const V2 at = ctr - V2{cell * 1.5f, cell * 1.5f + 2};
        c.FillCol([&](V2 p) { return SdBox(p, ctr - V2{0, 2}, {cell * 1.5f + 2, cell * 1.5f + 2}, 3); }, Hex(0x3A1E08, 0.55f));
        Rng rng(seed);
        for (int i = 0; i < 9; ++i) {
            const V2 m = at + V2{(i % 3 + 0.5f) * cell, (i / 3 + 0.5f) * cell};
            if (i % 4 < d + 1 && i != 4)
                c.FillCol([&](V2 p) { return SdBox(p, m, {cell * 0.42f, cell * 0.42f}, 2); }, WithA(pal::frost, 0.55f));
            else
                DrawGem(c, (i * 5 + d) % 7, m, cell * 0.4f, 0.3f);
        }
        for (int k = 1; k < 3; ++k) {
            c.FillCol([&](V2 p) { return Inter(std::fabs(p.x - (at.x + k * cell)) - 0.6f, SdBox(p, ctr - V2{0, 2}, {cell * 1.5f, cell * 1.5f})); }, WithA(pal::night, 0.7f));
            c.FillCol([&](V2 p) { return Inter(std::fabs(p.y - (at.y + k * cell)) - 0.6f, SdBox(p, ctr - V2{0, 2}, {cell * 1.5f, cell * 1.5f})); }, WithA(pal::night, 0.7f));
        }
    });
}

}  // namespace

const StyleDef kJigsawStyles[] = {
    {"jigsawpic", StyleJigsawPicture},
    {"jigsawframe", StyleJigsawFrame},
    {"jigsawicon", StyleJigsawIcon},
    {"sudokuicon", StyleSudokuIcon},
    {nullptr, nullptr},
};

}  // namespace art
