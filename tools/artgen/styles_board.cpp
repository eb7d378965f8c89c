// tools/artgen/styles_board.cpp — the match-3 board: gems, tile layers, boxes, doors, portals,
// fog, the border frame and the special pieces and items.
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {
namespace {

V2    Mid(const Canvas& c) { return {c.w * 0.5f, c.h * 0.5f}; }
float Phase(const Entry& e, int frame) { return e.frames > 1 ? (float)frame / e.frames : 0.f; }

// ---- gems ---------------------------------------------------------------------------------------

void StyleGem(Canvas& c, const Entry& e, int frame) {
    int   kind = std::clamp(e.ArgI(0, 0), 0, 13);
    float r    = std::min(c.w, c.h) * 0.42f;
    // a shine passes over the first quarter of the loop; a twinkle comes later
    float t     = Phase(e, frame);
    float shine = t < 0.25f ? t / 0.25f : -1.f;
    V2    ctr   = {c.w * 0.5f - 0.5f, c.h * 0.5f - 0.5f};
    DrawGem(c, kind, ctr, r, shine);
    float tw = std::sin(Sat((t - 0.55f) / 0.2f) * PI);
    if (tw > 0) DrawSparkle(c, ctr + V2{-r * 0.4f, -r * 0.45f}, r * 0.55f * tw, t * 2, pal::white, tw);
    if (kind == 10) {   // the special gem keeps a slow twinkle of its own
        float tw2 = 0.5f + 0.5f * std::sin(t * 4 * PI);
        DrawSparkle(c, ctr + V2{r * 0.45f, r * 0.4f}, r * 0.4f * tw2, 0.3f, pal::cyan, tw2);
    }
}

// ---- tile layers ------------------------------------------------------------------------------

// The three tile textures are 5 x 5 cells of one seamless picture: frame f is cell
// (f mod 5, f / 5). Each cell also shows its own slab edge so the grid reads.
struct TexPos { float gx, gy, lx, ly, T; };
TexPos Tex(const Canvas& c, int frame, V2 p) {
    float T = (float)c.w;
    return {(frame % 5) * T + p.x, (frame / 5) * T + p.y, p.x, p.y, T};
}

float EdgeLight(const TexPos& t, float width) {
    // +1 at the lit upper-left rim, -1 at the shaded lower-right rim, 0 inside
    float l = Sat(1 - std::min(t.lx, t.ly) / width);
    float d = Sat(1 - std::min(t.T - t.lx, t.T - t.ly) / width);
    return l - d;
}

void StyleFloor(Canvas& c, const Entry& e, int frame) {
    uint32_t seed = HashStr(e.Arg(0, "floor"));
    c.Paint([&](V2 p) {
        TexPos t  = Tex(c, frame, p);
        float  n  = TileFbm(t.gx / t.T * 2, t.gy / t.T * 2, 10, seed, 4);
        float  n2 = TileFbm(t.gx / t.T * 6, t.gy / t.T * 6, 30, seed + 9, 2);
        Col    col = MixC(Hex(0x0E2452), Hex(0x1E3E78), n);
        col = Lighten(col, Sat((n2 - 0.6f) * 2) * 0.12f);
        float  e1 = EdgeLight(t, 3);
        col = e1 > 0 ? Lighten(col, e1 * 0.12f) : Darken(col, -e1 * 0.35f);
        float  gap = std::min(std::min(t.lx, t.ly), std::min(t.T - t.lx, t.T - t.ly));
        if (gap < 1) col = Darken(col, 0.35f);
        return col;
    });
}

void StyleSnow(Canvas& c, const Entry& e, int frame) {
    uint32_t seed = HashStr(e.Arg(0, "snow"));
    c.Paint([&](V2 p) {
        TexPos t  = Tex(c, frame, p);
        float  n  = TileFbm(t.gx / t.T * 1.5f, t.gy / t.T * 1.5f, 7.5f, seed, 5);
        float  sp = Hash01((uint32_t)t.gx, (uint32_t)t.gy, seed);
        Col    col = MixC(Hex(0xC4D8EE), Hex(0xF6FAFF), Smooth(0.3f, 0.75f, n));
        // drifts: a light upper side and a blue shadow below each lump
        float  n3 = TileFbm(t.gx / t.T * 1.5f, (t.gy + 2) / t.T * 1.5f, 7.5f, seed, 5);
        col = Darken(col, Sat((n3 - n) * 6) * 0.12f);
        if (sp > 0.985f) col = Lighten(col, 0.8f);   // glittering grains
        float  e1 = EdgeLight(t, 5);
        col = e1 > 0 ? Lighten(col, e1 * 0.5f) : Darken(MixC(col, Hex(0x7A9CC8), -e1 * 0.6f), -e1 * 0.15f);
        float  gap = std::min(std::min(t.lx, t.ly), std::min(t.T - t.lx, t.T - t.ly));
        if (gap < 1) col = Hex(0x6A8AB8);
        return col;
    });
}

void StyleIce(Canvas& c, const Entry& e, int frame) {
    uint32_t seed = HashStr(e.Arg(0, "ice"));
    c.Paint([&](V2 p) {
        TexPos t  = Tex(c, frame, p);
        float  n  = TileFbm(t.gx / t.T * 2, t.gy / t.T * 2, 10, seed, 4);
        // cracks: thin lines where a noise crosses its middle
        float  k  = TileFbm(t.gx / t.T * 1.2f, t.gy / t.T * 1.2f, 6, seed + 3, 4);
        float  crack = Sat(1 - std::fabs(k - 0.5f) * 60);
        float  k2 = TileFbm(t.gx / t.T * 2.4f, t.gy / t.T * 2.4f, 12, seed + 7, 3);
        float  crack2 = Sat(1 - std::fabs(k2 - 0.5f) * 70) * 0.6f;
        Col    col = MixC(Hex(0x3C8CD8), Hex(0x8ED8FA), n);
        // depth: a darker core inside each slab, clear ice toward the rims
        float  inner = Sat(std::min(std::min(t.lx, t.ly), std::min(t.T - t.lx, t.T - t.ly)) / (t.T * 0.5f));
        col = Darken(col, inner * 0.18f);
        col = Lighten(col, std::max(crack, crack2) * 0.65f);
        // a streak of reflected light across each slab
        float  streak = std::fabs((t.lx - t.ly) / t.T + 0.25f);
        if (streak < 0.08f) col = Lighten(col, (0.08f - streak) * 3.5f);
        float  e1 = EdgeLight(t, 7);
        col = e1 > 0 ? Lighten(col, e1 * 0.75f) : Darken(col, -e1 * 0.45f);
        float  gap = std::min(std::min(t.lx, t.ly), std::min(t.T - t.lx, t.T - t.ly));
        if (gap < 1.2f) col = Hex(0x1A3C7A);
        return col;
    });
}

void StyleMiniSnow(Canvas& c, const Entry&, int) {
    c.Paint([&](V2 p) {
        float e = std::min(p.x, p.y);
        return e < 1 ? Hex(0xFFFFFF) : (std::max(p.x, p.y) > c.w - 1 ? Hex(0x90A8CC) : Hex(0xE4EEFA));
    });
}

void StyleSelected(Canvas& c, const Entry&, int) {
    V2    ctr = Mid(c);
    float hw  = c.w * 0.5f - 3;
    auto  rim = [&](V2 p) { return std::fabs(SdBox(p, ctr, {hw, hw}, 8)) - 2.2f; };
    Canvas gl(c.w, c.h);
    gl.FillCol([&](V2 p) { return rim(p) - 1.5f; }, pal::gold_lt);
    c.Draw(gl.Blurred(2), 0, 0, 1.f, Blend::Add);
    ShadeShape(c, rim, pal::gold, Gloss{1.5f, 1.f, 12.f, 0.2f, 0.6f, 0.2f});
    c.FillCol([&](V2 p) { return SdBox(p, ctr, {hw - 4, hw - 4}, 6); }, WithA(pal::gold_lt, 0.12f));
    for (int i = 0; i < 4; ++i) {
        V2 cc = {i % 2 ? ctr.x + hw - 3 : ctr.x - hw + 3, i / 2 ? ctr.y + hw - 3 : ctr.y - hw + 3};
        DrawSparkle(c, cc, 8, 0, pal::white, 0.9f);
    }
}

// Wooden crates dusted with snow; six looks, one per frame.
void DrawCrate(Canvas& c, int variant, float shake) {
    V2    ctr = Mid(c) + V2{shake, 0};
    float hw  = c.w * 0.5f - 2;
    auto  box = [&](V2 p) { return SdBox(p, ctr, {hw, hw}, 4); };
    Col   wood = Rgb(148, 98, 58);
    static const float kTint[6] = {0, 0.08f, -0.08f, 0.14f, -0.04f, 0.04f};
    wood = kTint[variant % 6] >= 0 ? Lighten(wood, kTint[variant % 6]) : Darken(wood, -kTint[variant % 6]);
    c.Fill(box, [&](V2 p, float) {
        float plank = std::floor((p.y - ctr.y + hw) / (c.h / 4.f));
        float grain = Fbm(p.x * 0.15f, p.y * 0.6f + plank * 7, 11 + variant, 3);
        Col   col   = Lighten(Darken(wood, (int)plank % 2 ? 0.12f : 0), (grain - 0.5f) * 0.3f);
        float seam  = std::fmod(p.y - ctr.y + hw, c.h / 4.f);
        if (seam < 1.2f) col = Darken(col, 0.5f);
        return col;
    });
    // frame planks and a cross brace (some looks have a plain face)
    Gloss g;
    g.bevel = 3; g.specular = 0.3f; g.shine = 6; g.outline = 1;
    Col frame = Darken(wood, 0.2f);
    ShadeShape(c, [&](V2 p) { return std::fabs(box(p) + 4) - 4; }, frame, g);
    if (variant % 3 != 2) {
        float s = variant % 2 ? 1.f : -1.f;
        ShadeShape(c, [&](V2 p) { return Inter(SdSegment(p, ctr + V2{-hw + 6, -s * (hw - 6)}, ctr + V2{hw - 6, s * (hw - 6)}, 4), box(p) + 7); },
                   frame, g);
    }
    // iron corner plates and nails
    for (int i = 0; i < 4; ++i) {
        V2 cc = {i % 2 ? ctr.x + hw - 5 : ctr.x - hw + 5, i / 2 ? ctr.y + hw - 5 : ctr.y - hw + 5};
        ShadeShape(c, [&](V2 p) { return SdCircle(p, cc, 2.4f); }, Hex(0x9AA8B8), Gloss{1.2f, 1.f, 10.f, 0.2f, 0.5f, 0.1f});
    }
    // snow on the lid, heavier on some looks
    float depth = 5 + (variant % 3) * 3;
    c.Fill([&](V2 p) {
               float wave = depth * (0.5f + 0.5f * ValueNoise(p.x * 0.15f, variant * 3.f, 5));
               return Inter(box(p) - 1.5f, p.y - (ctr.y - hw + wave));
           },
           [&](V2 p, float d) { return MixC(Hex(0xC8DCF0), pal::snow, Sat(-d / 3) + (p.y < ctr.y - hw + 2 ? 0.3f : 0)); });
}

void StyleBox(Canvas& c, const Entry&, int frame) { DrawCrate(c, frame, 0); }

// The locking box: an iron-bound chest whose padlock snaps shut over the eight frames; the
// game writes the remaining hit count on its face.
void StyleLockBox(Canvas& c, const Entry& e, int frame) {
    float t = Phase(e, frame);
    V2    ctr = Mid(c);
    float hw  = c.w * 0.5f - 2;
    auto  box = [&](V2 p) { return SdBox(p, ctr, {hw, hw}, 5); };
    c.Fill(box, [&](V2 p, float) {
        float n = Fbm(p.x * 0.2f, p.y * 0.2f, 3, 3);
        return MixC(Hex(0x3A4A66), Hex(0x56688A), n);
    });
    Gloss g;
    g.bevel = 3; g.outline = 1; g.specular = 0.8f;
    ShadeShape(c, [&](V2 p) { return std::fabs(box(p) + 4) - 4; }, Hex(0x8A9AB4), g);
    for (float s : {-1.f, 1.f})
        ShadeShape(c, [&](V2 p) { return Inter(SdBox(p, ctr + V2{s * hw * 0.55f, 0}, {3.5f, hw}), box(p) + 1); }, Hex(0x8A9AB4), g);
    // dark plate for the count
    c.FillCol([&](V2 p) { return SdCircle(p, ctr + V2{0, 3}, c.w * 0.22f); }, WithA(pal::night, 0.75f));
    c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr + V2{0, 3}, c.w * 0.22f)) - 1; }, WithA(pal::gold, 0.9f));
    // the padlock hangs at the top and drops in, bouncing
    float drop = t < 0.5f ? (1 - t * 2) * -6 : std::sin((t - 0.5f) * 2 * PI) * -2;
    V2    lc = {ctr.x, ctr.y - hw + 9 + drop};
    ShadeShape(c, [&](V2 p) { return Inter(std::fabs(SdCircle(p, lc + V2{0, -3}, 5)) - 1.4f, p.y - lc.y); }, Hex(0xC8D4E4), g);
    ShadeShape(c, [&](V2 p) { return SdBox(p, lc + V2{0, 3}, {7, 5}, 1.5f); }, pal::gold, g);
    if (t > 0.4f && t < 0.8f) DrawSparkle(c, lc + V2{6, -2}, 8 * std::sin((t - 0.4f) / 0.4f * PI), 0, pal::white, 1);
}

// Portals of the keys: a rune circle in the key's colour.
void DrawPortal(Canvas& c, V2 ctr, float r, int n) {
    Col col = GemColor(std::clamp(n, 1, 6));
    c.Glow(ctr, r * 1.1f, col, 0.5f, 1.5f);
    ShadeShape(c, [&](V2 p) { return std::fabs(SdCircle(p, ctr, r * 0.82f)) - r * 0.1f; }, pal::gold, Gloss{2.f, 1.f, 14.f, 0.2f, 0.8f, 0.2f});
    c.Fill([&](V2 p) { return SdCircle(p, ctr, r * 0.7f); }, [&](V2 p, float) {
        float a = std::atan2(p.y - ctr.y, p.x - ctr.x), d = Len(p - ctr) / (r * 0.7f);
        float swirl = 0.5f + 0.5f * std::sin(a * 3 + d * 8);
        return MixC(Darken(col, 0.55f), Lighten(col, 0.35f), swirl * (1 - d * 0.5f));
    });
    // the keyhole the key opens
    c.FillCol([&](V2 p) { return Union(SdCircle(p, ctr + V2{0, -r * 0.12f}, r * 0.16f), SdPolygon(p, {ctr + V2{-r * 0.1f, -r * 0.05f}, ctr + V2{r * 0.1f, -r * 0.05f}, ctr + V2{r * 0.17f, r * 0.35f}, ctr + V2{-r * 0.17f, r * 0.35f}})); },
              WithA(pal::night, 0.85f));
    for (int i = 0; i < 6; ++i) {
        float a = i * PI / 3 + PI / 6;
        ShadeShape(c, [&](V2 p) { return SdCircle(p, ctr + V2{std::cos(a), std::sin(a)} * (r * 0.82f), r * 0.09f); }, Lighten(col, 0.2f),
                   Gloss{1.5f, 1.f, 12.f, 0.2f, 0.5f, 0.2f});
    }
}

void StylePortal(Canvas& c, const Entry& e, int) {
    // on a field cell the portal is drawn over the tile, so it leaves the corners clear
    DrawPortal(c, Mid(c), c.w * 0.46f, e.ArgI(0, 1));
}

// The completed look of a cell: warm golden ice with light rippling over it.
void StyleCompleted(Canvas& c, const Entry& e, int frame) {
    float t = Phase(e, frame);
    c.Paint([&](V2 p) {
        float T = (float)c.w;
        float n = Fbm(p.x / T * 3, p.y / T * 3, 21, 3);
        Col   col = MixC(Hex(0x2A4C8A), Hex(0x5A86C4), n);
        float wave = 0.5f + 0.5f * std::sin(((p.x + p.y) / T - t * 2) * 2 * PI);
        col = MixC(col, Hex(0xF2D488), wave * 0.35f);
        float edge = std::min(std::min(p.x, p.y), std::min(T - p.x, T - p.y));
        if (edge < 1) col = Darken(col, 0.3f);
        return col;
    });
    DrawSnowflake(c, Mid(c), c.w * 0.3f, t * PI / 3, WithA(pal::gold_lt, 0.35f), 1.2f);
    float tw = std::sin(t * 2 * PI);
    if (tw > 0) DrawSparkle(c, {c.w * (0.25f + 0.5f * Hash01(frame / 12, 2)), c.h * (0.25f + 0.5f * Hash01(frame / 12, 3))}, c.w * 0.2f * tw, 0, pal::white, tw);
}

void StyleCompFore(Canvas& c, const Entry&, int) {
    V2 ctr = Mid(c);
    c.Glow(ctr, c.w * 0.7f, pal::gold_lt, 0.6f, 1.3f);
    c.Fill([&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 1, c.h * 0.5f - 1}, 6); },
           [&](V2 p, float) { return WithA(pal::white, 0.25f * Sat(1 - (p.y / c.h) * 1.6f)); });
}

// The rotating frame around a door: a golden ring with twelve studs; the loop of ten frames
// turns it by one stud. The ring is the bezel of the door's arrow disc and stays inside the
// door's own cell (64 px of the 132), so it never covers the gems of the rooms on either side.
void StyleDoorFrame(Canvas& c, const Entry& e, int frame) {
    float t   = Phase(e, frame);
    V2    ctr = Mid(c);
    float r   = 27.f;
    c.Glow(ctr, r * 1.12f, pal::cyan, 0.3f, 2.f);
    ShadeShape(c, [&](V2 p) { return std::fabs(SdCircle(p, ctr, r)) - 2.5f; }, pal::gold, Gloss{2.f, 1.f, 14.f, 0.25f, 0.8f, 0.2f});
    for (int i = 0; i < 12; ++i) {
        float a  = (i + t) * 2 * PI / 12;
        V2    cc = ctr + V2{std::cos(a), std::sin(a)} * r;
        bool  big = i % 3 == 0;
        ShadeShape(c, [&](V2 p) { return big ? SdPolygon(p, RegularPoly(cc, 4.5f, 4, a)) : SdCircle(p, cc, 2.5f); },
                   big ? pal::cyan : Lighten(pal::gold, 0.3f), Gloss{2.f, 1.f, 12.f, 0.2f, 0.6f, 0.2f});
    }
}

// Door arrows: a disc with an arrow that pushes out in its direction and comes back.
void StyleDoorArrow(Canvas& c, const Entry& e, int frame) {
    std::string dir = e.Arg(0, "up");
    float       a   = dir == "left" ? PI : dir == "right" ? 0 : dir == "up" ? -PI / 2 : PI / 2;
    float       t   = Phase(e, frame);
    V2          ctr = Mid(c);
    float       r   = c.w * 0.34f;
    float       push = std::sin(t * 2 * PI) * 3;
    auto        disc = [&](V2 p) { return SdCircle(p, ctr, r); };
    DropShadow(c, disc, 1, 3, 3, 0.5f);
    ShadeShape(c, disc, pal::deep, Gloss{4.f, 0.8f, 14.f, 0.3f, 1.f, 0.1f});
    c.FillCol([&](V2 p) { return std::fabs(disc(p) + 2) - 1.2f; }, WithA(pal::cyan, 0.8f));
    V2   d = {std::cos(a), std::sin(a)};
    V2   n = {-d.y, d.x};
    V2   tip = ctr + d * (r * 0.62f + push);
    V2   bl = ctr + d * (-r * 0.05f + push);
    auto arrow = [&](V2 p) {
        float head = SdPolygon(p, {tip, bl + n * (r * 0.5f), bl - n * (r * 0.5f)});
        float tail = SdSegment(p, ctr + d * (-r * 0.55f + push), bl, r * 0.16f);
        return Union(head, tail);
    };
    Canvas gl(c.w, c.h);
    gl.FillCol([&](V2 p) { return arrow(p) - 2; }, pal::cyan);
    c.Draw(gl.Blurred(2), 0, 0, 0.5f + 0.5f * std::sin(t * 2 * PI), Blend::Add);
    ShadeShape(c, arrow, pal::gold_lt, Gloss{2.5f, 1.f, 12.f, 0.2f, 0.8f, 0.2f});
}

// Fog over a cell: a soft cloud puff; the frames are different puffs.
void StyleFog(Canvas& c, const Entry&, int frame) {
    V2 ctr = Mid(c);
    c.Paint([&](V2 p) {
        V2    q = p - ctr;
        float d = Len(q) / (c.w * 0.5f);
        float n = Fbm(p.x * 0.12f + frame * 3.1f, p.y * 0.12f, 41, 4);
        float a = Sat((1 - d) * 1.6f + (n - 0.5f) * 0.9f);
        a = Smooth(0.05f, 0.8f, a);
        Col col = MixC(Hex(0x8CA4C8), Hex(0xE8F0FA), Sat(n * 1.2f - q.y / c.h));
        return WithA(col, a * 0.96f);
    });
}

// ---- the border frame -------------------------------------------------------------------------

// Corner pieces are 64 x 64 pictures centred on a 32 x 32 quarter of a void cell (the quarter is
// pixels 16..47 of the picture). The twelve types name where the field lies next to the quarter:
// c2_* a straight edge, c3_* an inner corner (field on two sides), c1_* an outer corner of the
// field touching the quarter's corner. The frame is drawn only inside the quarter, as a band
// along the field's edge, so neighbouring quarters join without overlap.
struct FieldShape {
    // field half-planes: x < fx_lo, x >= fx_hi, y < fy_lo, y >= fy_hi (NaN-free: unused = off)
    bool  left = false, right = false, up = false, down = false;
    bool  corner = false;    // the field is only the diagonal block (outer corner)
    float cx = 0, cy = 0;    // corner point for c1
};

FieldShape FieldOf(const std::string& type) {
    FieldShape f;
    if (type == "c2_esw") f.down = true;
    else if (type == "c2_enw") f.up = true;
    else if (type == "c2_nws") f.left = true;
    else if (type == "c2_nes") f.right = true;
    else if (type == "c3_sw") f.down = f.left = true;
    else if (type == "c3_nw") f.up = f.left = true;
    else if (type == "c3_ne") f.up = f.right = true;
    else if (type == "c3_se") f.down = f.right = true;
    else {
        f.corner = true;
        if (type == "c1_ne") { f.cx = 16; f.cy = 48; }        // field below-left
        else if (type == "c1_nw") { f.cx = 48; f.cy = 48; }   // field below-right
        else if (type == "c1_se") { f.cx = 16; f.cy = 16; }   // field above-left
        else { f.cx = 48; f.cy = 16; }                        // c1_sw: field above-right
    }
    return f;
}

// Distance from a point of the quarter to the field.
float FieldDist(const FieldShape& f, V2 p, float lo, float hi) {
    if (f.corner) {
        float dx = std::fabs(p.x - f.cx), dy = std::fabs(p.y - f.cy);
        return std::sqrt(dx * dx + dy * dy);
    }
    float d = 1e9f;
    if (f.left) d = std::min(d, p.x - lo);
    if (f.right) d = std::min(d, hi - p.x);
    if (f.up) d = std::min(d, p.y - lo);
    if (f.down) d = std::min(d, hi - p.y);
    return d;
}

Col BorderColor(int style) {
    switch (style) {
    case 1: return Hex(0xDCEAFA);   // frosted silver
    case 2: return Hex(0xF4CC6A);   // gold
    case 3: return Hex(0xB4C4FF);   // violet ice
    case 4: return Hex(0xFFF4D0);   // the completed look: pale gold
    default: return pal::shadow;
    }
}

// The band's look by distance from the field's edge: a rounded rim, a thin light line on the
// field side and a soft shadow falling away from it.
Col BandAt(int style, float d, float along) {
    const float W = 11;
    if (style == 0) return WithA(pal::shadow, 0.55f * Sat(1 - d / 16));
    if (d > W + 6) return {0, 0, 0, 0};
    Col base = BorderColor(style);
    if (d > W) return WithA(pal::shadow, 0.45f * (1 - (d - W) / 6));
    float u    = d / W;                       // 0 at the field, 1 outside
    float tube = std::sin(u * PI);            // rounded profile
    float lit  = 0.55f + 0.6f * tube - 0.35f * u;
    Col   col  = Scale(base, lit);
    if (u > 0.35f && u < 0.45f) col = Lighten(col, 0.45f);   // highlight line along the rim
    if (u < 0.12f) col = Darken(col, 0.35f);                  // dark seam against the field
    if (style == 4) col = Lighten(col, 0.15f * (0.5f + 0.5f * std::sin(along * 0.4f)));
    // small studs every 16 pixels
    float stud = std::fabs(std::fmod(along + 1000, 16.f) - 8) ;
    if (u > 0.5f && u < 0.9f && stud < 2.2f && style != 0) col = Lighten(col, 0.3f);
    return WithA(col, 1.f);
}

void StyleBorder(Canvas& c, const Entry& e, int) {
    int         style = e.ArgI(0, 1);
    FieldShape  f     = FieldOf(e.Arg(1, "c2_esw"));
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) {
            V2    p = {x + 0.5f, y + 0.5f};
            float d = FieldDist(f, p, 16, 48);
            float along = (f.left || f.right) && !(f.up || f.down) ? p.y : p.x;
            if (f.corner) along = std::atan2(p.y - f.cy, p.x - f.cx) * 10;
            Col   col = BandAt(style, d, along);
            if (col.a > 0) c.Put(x, y, col, Sat(d + 0.5f));
        }
}

// Full sides: 64 x 64 files whose top-left lands on the half cell they cover (the game draws
// the north side at the top-left of the bottom half, and so on); the band fills the half, the
// rest of the picture is clear. n: the field is below the half, s: above, e: left, w: right.
void StyleBorderSide(Canvas& c, const Entry& e, int) {
    int         style = e.ArgI(0, 1);
    std::string side  = e.Arg(1, "n");
    bool        horiz = side == "n" || side == "s";
    int         w = horiz ? 64 : 32, h = horiz ? 32 : 64;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            V2    p = {x + 0.5f, y + 0.5f};
            float d = side == "n" ? 32 - p.y : side == "s" ? p.y : side == "e" ? p.x : 32 - p.x;
            Col   col = BandAt(style, d, horiz ? p.x : p.y);
            if (col.a > 0) c.Put(x, y, col, 1);
        }
}

// ---- special pieces and items -------------------------------------------------------------------

// Bomb crackle, drawn added over the gem: the gem carries a lit fuse. The gem's body glows hot
// and pulses, a short fuse rises from its top to a burning spark that throws embers, so a bomb
// reads as a bomb whatever gem holds it. Added light turns white on the pale tiles: the warm
// colour sits on the gem, and only the spark reaches past it.
void StyleCrackle(Canvas& c, const Entry& e, int frame) {
    V2    ctr = Mid(c);
    float t   = Phase(e, frame);
    Rng   rng(1000 + frame);
    const Col ember = Hex(0xFF7A10), flame = Hex(0xFFD24A), hot = Hex(0xC83008);
    float pulse = 0.5f + 0.5f * std::sin(t * 4 * PI);
    // the gem's body warming and cooling
    c.Glow(ctr + V2{0, 2}, c.w * 0.26f, hot, 0.35f + 0.35f * pulse, 1.4f, Blend::Add);
    // the fuse: a short curl from the gem's crown
    V2 base = ctr + V2{c.w * 0.06f, -c.h * 0.2f}, tip = ctr + V2{c.w * 0.17f, -c.h * 0.37f};
    V2 prev = base;
    for (int s = 1; s <= 6; ++s) {
        float u   = s / 6.f;
        V2    cur = base + (tip - base) * u + V2{std::sin(u * PI) * 3.f, 0};
        c.FillCol([&](V2 p) { return SdSegment(p, prev, cur, 1.3f); }, WithA(Hex(0x8A5A30), 0.9f), Blend::Add, 1.f);
        prev = cur;
    }
    // the burning spark at the fuse's end, flickering, with embers flying off it
    float flick = rng.F(0.7f, 1.f);
    c.Glow(tip, 14.f * flick, ember, 1.f, 1.5f, Blend::Add);
    c.Glow(tip, 6.f * flick, flame, 1.f, 1.2f, Blend::Add);
    DrawSparkle(c, tip, 13.f * flick, rng.F(0, 1), flame, 1, 6);
    for (int i = 0; i < 7; ++i) {
        float a = rng.F(-PI * 0.95f, 0.2f), d = rng.F(5.f, 15.f);
        V2    q = tip + V2{std::cos(a), std::sin(a)} * d;
        c.Glow(q, rng.F(1.2f, 2.2f), i % 2 ? flame : ember, rng.F(0.7f, 1.f), 1.5f, Blend::Add);
    }
}

// The rainbow piece: a crystal orb with the spectrum turning inside.
void StyleRainbow(Canvas& c, const Entry& e, int frame) {
    float t = Phase(e, frame);
    V2    ctr = Mid(c);
    float r   = c.w * 0.4f;
    auto  orb = [&](V2 p) { return SdCircle(p, ctr, r); };
    DropShadow(c, orb, 1.5f, 2.5f, 2, 0.5f);
    c.Glow(ctr, r * 1.3f, pal::white, 0.4f, 2.f, Blend::Add);
    c.Fill(orb, [&](V2 p, float) {
        V2    q = p - ctr;
        float a = std::atan2(q.y, q.x) / (2 * PI) + t;
        float d = Len(q) / r;
        Col   col = Hsv(a + d * 0.3f, 0.75f, 1.f);
        return Lighten(col, Sat(0.4f - d) * 1.2f);
    });
    Gloss g;
    g.bevel = r * 0.5f; g.specular = 0.9f; g.rim_dark = 0.25f; g.outline = 1;
    Canvas lit(c.w, c.h);
    ShadeShape(lit, orb, Hex(0x808080), g);
    for (size_t i = 0; i < c.px.size(); ++i) {
        if (lit.px[i].a <= 0) continue;
        float k = (lit.px[i].r - 0.5f);
        c.px[i] = k > 0 ? Lighten(c.px[i], k) : Darken(c.px[i], -k);
    }
    c.FillCol([&](V2 p) { return SdCircle(p, ctr + V2{-r * 0.35f, -r * 0.4f}, r * 0.2f); }, WithA(pal::white, 0.8f), Blend::Over, 2.f);
    DrawSparkle(c, ctr + Rot(V2{r * 0.7f, 0}, t * 2 * PI), r * 0.45f, t * 4, pal::white, 1);
}

// The snowball: a rolling ball of packed snow, ringed in blue so it never reads as a pearl,
// with two blue bands turning as it rolls.
void StyleSnowball(Canvas& c, const Entry& e, int frame) {
    float t = Phase(e, frame);
    V2    ctr = Mid(c);
    float r   = c.w * 0.36f;
    auto  ball = [&](V2 p) { return SdCircle(p, ctr, r); };
    c.Glow(ctr, r * 1.45f, pal::ice, 0.55f, 1.6f);
    DropShadow(c, ball, 1.5f, 3, 2, 0.5f);
    c.Fill(ball, [&](V2 p, float) {
        V2    q = Rot(p - ctr, t * 2 * PI);
        float n = Fbm(q.x * 0.25f + 10, q.y * 0.25f + 10, 17, 3);
        Col   col = MixC(Hex(0xC8DAF0), pal::white, Smooth(0.35f, 0.7f, n));
        // the bands: two great circles seen from the side, turning with the ball
        float band = std::fabs(std::sin(std::atan2(q.y, q.x) * 2)) * Len(q) / r;
        if (band < 0.16f) col = MixC(col, pal::blue, 0.75f * (1 - band / 0.16f));
        return col;
    });
    Canvas lit(c.w, c.h);
    ShadeShape(lit, ball, Hex(0x808080), Gloss{r * 0.8f, 0.4f, 6.f, 0.3f, 1.f, 0.f});
    for (size_t i = 0; i < c.px.size(); ++i) {
        if (lit.px[i].a <= 0) continue;
        float k = (lit.px[i].r - 0.5f) * 1.2f;
        c.px[i] = k > 0 ? Lighten(c.px[i], k) : Darken(MixC(c.px[i], Hex(0x6A8CC8), -k * 0.8f), -k * 0.3f);
    }
    c.FillCol([&](V2 p) { return std::fabs(ball(p) + 1) - 1.6f; }, pal::deep);
    DrawSparkle(c, ctr + V2{-r * 0.4f, -r * 0.45f}, r * 0.5f, 0, pal::white, 0.9f);
}

// The snowball's direction arrows: a chevron pointing left (the game turns it), sliding out.
void StyleLaunchArrow(Canvas& c, const Entry& e, int frame) {
    float t = Phase(e, frame);
    float slide = -t * 8;
    for (int k = 0; k < 2; ++k) {
        float x  = c.w * 0.7f + slide - k * 9;
        float al = Sat(1 - std::fabs((x - c.w * 0.45f) / (c.w * 0.45f)));
        auto  chev = [&](V2 p) {
            return Union(SdSegment(p, {x - 6, c.h * 0.5f}, {x + 3, c.h * 0.5f - 12}, 2.6f),
                         SdSegment(p, {x - 6, c.h * 0.5f}, {x + 3, c.h * 0.5f + 12}, 2.6f));
        };
        c.FillCol([&](V2 p) { return chev(p) - 2; }, WithA(pal::cyan, 0.5f * al), Blend::Add, 2.f);
        c.FillCol(chev, WithA(pal::white, al));
    }
}

void StyleGolden(Canvas& c, const Entry&, int) {
    V2    ctr = Mid(c);
    float r   = c.w * 0.38f;
    auto  shape = [&](V2 p) { return SdPolygon(p, StarPoly(ctr, r * 1.1f, r * 0.78f, 8, -PI / 2)) - 1; };
    DropShadow(c, shape, 1.5f, 2.5f, 2, 0.5f);
    c.Glow(ctr, r * 1.3f, pal::gold_lt, 0.5f, 2.f, Blend::Add);
    ShadeShape(c, shape, pal::gold, Gloss{r * 0.35f, 1.f, 16.f, 0.3f, 1.f, 0.2f});
    ShadeShape(c, [&](V2 p) { return SdPolygon(p, RegularPoly(ctr, r * 0.45f, 8, PI / 8)); }, Lighten(pal::gold, 0.25f), Gloss{3.f, 1.f, 16.f, 0.1f, 0.f, 0.3f});
    DrawSparkle(c, ctr + V2{-r * 0.4f, -r * 0.45f}, r * 0.6f, 0.2f, pal::white, 1);
}

// The fallback picture of an item: a glowing orb with an arrow pointing down to the exit.
void StyleBottomLine(Canvas& c, const Entry& e, int frame) {
    float t   = Phase(e, frame);
    V2    ctr = Mid(c);
    float r   = c.w * 0.38f;
    c.Glow(ctr, r * 1.3f, pal::cyan, 0.3f + 0.2f * std::sin(t * 2 * PI), 2.f);
    ShadeShape(c, [&](V2 p) { return SdCircle(p, ctr, r); }, pal::blue, Gloss{r * 0.4f, 1.f, 14.f, 0.3f, 1.f, 0.2f});
    float dy = std::sin(t * 2 * PI) * 2;
    ShadeShape(c, [&](V2 p) {
        return Union(SdPolygon(p, {ctr + V2{-r * 0.5f, dy}, ctr + V2{r * 0.5f, dy}, ctr + V2{0, r * 0.6f + dy}}),
                     SdBox(p, ctr + V2{0, -r * 0.3f + dy}, {r * 0.18f, r * 0.32f}));
    }, pal::snow, Gloss{2.f, 0.6f, 10.f, 0.2f, 0.8f, 0.1f});
}

void StyleAmulet(Canvas& c, const Entry& e, int frame) {
    float t   = Phase(e, frame);
    V2    ctr = Mid(c) + V2{0, 4};
    float r   = c.w * 0.3f;
    Gloss g;
    g.bevel = 3; g.outline = 1;
    ShadeShape(c, [&](V2 p) { return std::fabs(SdCircle(p, ctr + V2{0, -r * 1.25f}, r * 0.28f)) - 2; }, pal::gold, g);
    auto frame_ = [&](V2 p) { return SdCircle(p, ctr, r); };
    DropShadow(c, frame_, 1.5f, 2.5f, 2, 0.5f);
    ShadeShape(c, frame_, pal::gold, Gloss{4.f, 1.f, 14.f, 0.3f, 1.f, 0.2f});
    for (int i = 0; i < 8; ++i) {
        float a = i * PI / 4;
        ShadeShape(c, [&](V2 p) { return SdCircle(p, ctr + V2{std::cos(a), std::sin(a)} * (r * 0.86f), 2.2f); }, pal::gold_lt, Gloss{1.f, 1.f, 10.f, 0.1f, 0.3f, 0.2f});
    }
    DrawGem(c, 10, ctr, r * 0.62f, t < 0.3f ? t / 0.3f : -1);
    float tw = std::sin(Sat((t - 0.5f) / 0.3f) * PI);
    if (tw > 0) DrawSparkle(c, ctr + V2{r * 0.5f, -r * 0.5f}, r * 0.7f * tw, 0.3f, pal::white, tw);
}

// Frost over a frozen piece: a clear ice cube with a glint running back and forth.
void StyleFrozen(Canvas& c, const Entry& e, int frame) {
    float t   = Phase(e, frame);
    V2    ctr = Mid(c);
    float hw  = c.w * 0.44f;
    auto  cube = [&](V2 p) { return SdBox(p, ctr, {hw, hw}, 7); };
    c.Fill(cube, [&](V2 p, float d) {
        float n = Fbm(p.x * 0.1f, p.y * 0.1f, 61, 3);
        float edge = Sat(1 + d / 6);
        return WithA(MixC(Hex(0x9CDCFF), pal::white, edge * 0.7f + n * 0.2f), 0.32f + edge * 0.45f);
    });
    c.FillCol([&](V2 p) {
        float k = Fbm(p.x * 0.05f, p.y * 0.05f, 63, 3);
        return Inter(std::fabs(k - 0.5f) * 60 - 0.6f, cube(p) + 3);
    }, WithA(pal::white, 0.6f));
    float pos = (std::fabs(t * 2 - 1) * 2 - 0.5f) * hw * 2;
    c.Fill([&](V2 p) { return Inter(std::fabs((p.x - ctr.x) - (p.y - ctr.y) - pos) - 4, cube(p) + 2); },
           [&](V2, float) { return WithA(pal::white, 0.45f); }, Blend::Add, 3.f);
    c.FillCol([&](V2 p) { return std::fabs(cube(p) + 1) - 1; }, WithA(pal::white, 0.8f));
}

// Mana potions: a round flask of glowing blue liquid; bubbles rise through the frames.
void StyleBottle(Canvas& c, const Entry& e, int frame) {
    bool  small = e.Arg(0, "big") == "small";
    float t     = Phase(e, frame);
    float s     = std::min(c.w, c.h) / 64.f;
    V2    ctr   = {c.w * 0.5f, c.h * 0.6f};
    float r     = (small ? 16.f : 22.f) * (small ? c.w / 36.f : s);
    auto  flask = [&](V2 p) {
        float belly = SdCircle(p, ctr, r);
        float neck  = SdBox(p, ctr + V2{0, -r * 1.05f}, {r * 0.32f, r * 0.45f}, 2);
        return SmoothUnion(belly, neck, r * 0.2f);
    };
    DropShadow(c, flask, 1.5f, 2.5f, 2, 0.5f);
    c.Glow(ctr, r * 1.4f, small ? Hex(0x80FFC0) : Hex(0x60A0FF), 0.35f, 2.f);
    Col liquid = small ? Hex(0x30C890) : Hex(0x3060F0);
    float level = ctr.y - r * 0.35f + std::sin(t * 2 * PI) * 1.2f;
    c.Fill([&](V2 p) { return Inter(flask(p) + 1.5f, level - p.y); },
           [&](V2 p, float) { return MixC(Lighten(liquid, 0.35f), Darken(liquid, 0.2f), Sat((p.y - level) / (r * 1.4f))); });
    Rng rng(5);
    for (int i = 0; i < 5; ++i) {
        float bx = ctr.x + rng.F(-0.5f, 0.5f) * r;
        float ph = std::fmod(t + rng.F(), 1.f);
        float by = Mix(ctr.y + r * 0.8f, level + 2, ph);
        c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, {bx, by}, 1.6f * s + 0.5f)) - 0.5f; }, WithA(pal::white, 0.8f * (1 - ph)));
    }
    // the glass: clear with light rims and a highlight
    c.FillCol([&](V2 p) { return Inter(flask(p), -(level - p.y)); }, WithA(pal::frost, 0.22f));
    c.FillCol([&](V2 p) { return std::fabs(flask(p) + 1) - 1; }, WithA(pal::white, 0.85f));
    c.FillCol([&](V2 p) { return SdCircle(p, ctr + V2{-r * 0.45f, -r * 0.3f}, r * 0.14f); }, WithA(pal::white, 0.75f), Blend::Over, 1.5f);
    ShadeShape(c, [&](V2 p) { return SdBox(p, ctr + V2{0, -r * 1.5f}, {r * 0.38f, r * 0.14f}, 2); }, Hex(0x8A5A30), Gloss{2.f, 0.4f, 8.f, 0.2f, 0.7f, 0.1f});
}

void StyleCoinBag(Canvas& c, const Entry& e, int frame) {
    float t   = Phase(e, frame);
    float bob = std::sin(t * 2 * PI) * 1.5f;
    V2    ctr = {c.w * 0.5f, c.h * 0.6f + bob};
    float r   = c.w * 0.38f;
    auto  sack = [&](V2 p) {
        float body = SdCircle(p, ctr, r);
        float neck = SdBox(p, ctr + V2{0, -r * 0.95f}, {r * 0.3f, r * 0.2f}, 3);
        float top  = SdPolygon(p, {ctr + V2{-r * 0.25f, -r * 1.05f}, ctr + V2{r * 0.25f, -r * 1.05f}, ctr + V2{r * 0.55f, -r * 1.45f}, ctr + V2{-r * 0.55f, -r * 1.45f}});
        return SmoothUnion(SmoothUnion(body, neck, 4), top, 3);
    };
    DropShadow(c, sack, 1.5f, 2.5f, 2, 0.5f);
    ShadeShape(c, sack, Hex(0x9A6A3A), Gloss{r * 0.5f, 0.3f, 6.f, 0.3f, 1.f, 0.f});
    ShadeShape(c, [&](V2 p) { return SdBox(p, ctr + V2{0, -r * 0.95f}, {r * 0.36f, 2.2f}, 1); }, pal::gold, Gloss{1.f, 1.f, 10.f, 0.1f, 0.5f, 0.2f});
    DrawCoin(c, ctr + V2{0, r * 0.1f}, r * 0.42f, 0, true);
    float tw = std::sin(Sat((t - 0.3f) / 0.3f) * PI);
    if (tw > 0) DrawSparkle(c, ctr + V2{r * 0.3f, -r * 0.1f}, r * 0.5f * tw, 0, pal::white, tw);
}

void StyleCoin(Canvas& c, const Entry& e, int frame) {
    bool  gold = e.Arg(0, "silver") == "gold";
    float r    = std::min(c.w, 48) * 0.4f;   // coins of both sizes are drawn 48 pixels wide at most
    DrawCoin(c, Mid(c), r, Phase(e, frame), gold);
}

// Chains over a locked piece: one diagonal chain, or two crossing; a glint runs along them.
void StyleChain(Canvas& c, const Entry& e, int frame) {
    int   n = e.ArgI(0, 1);
    float t = Phase(e, frame);
    V2    ctr = Mid(c);
    const int   links = 7;
    const float step  = c.w * 1.25f / links;   // along the diagonal, corner to corner
    for (int k = 0; k < n; ++k) {
        float a   = k == 0 ? PI / 4 : -PI / 4;
        V2    d   = {std::cos(a), std::sin(a)};
        V2    nn  = {-d.y, d.x};
        for (int i = 0; i < links; ++i) {
            float off  = (i - (links - 1) * 0.5f) * step;
            V2    lc   = ctr + d * off;
            bool  flat = (i + k) % 2 == 0;
            auto  link = [&](V2 p) {
                V2 q = p - lc;
                V2 u = {Dot(q, d), Dot(q, nn)};
                float lw = step * 0.62f, lh = flat ? step * 0.32f : step * 0.1f;
                return std::fabs(SdBox(u, {0, 0}, {lw, lh + 2.2f}, lh + 2.2f)) - 2.1f;
            };
            if (Len(lc - ctr) > c.w * 0.62f) continue;
            DropShadow(c, link, 1, 2, 1, 0.5f);
            float glint = 1 - Sat(std::fabs((float)i / (links - 1) - t) * 4);
            ShadeShape(c, link, Lighten(Hex(0x9AA6B8), glint * 0.55f), Gloss{2.f, 1.f, 12.f, 0.25f, 0.8f, 0.2f});
        }
    }
}

void StyleKey(Canvas& c, const Entry& e, int frame) {
    int   n = e.ArgI(0, 0);
    float t = Phase(e, frame);
    Col   col = n > 0 ? GemColor(n) : pal::gold;
    float sz = std::min(c.w, c.h) * 0.64f;
    float rot = -PI / 4 + std::sin(t * 2 * PI) * 0.12f;
    if (n > 0) c.Glow(Mid(c), sz * 0.62f, col, 0.35f, 2.f);
    DrawKey(c, Mid(c), sz, rot, n > 0 ? Lighten(col, 0.15f) : col);
    if (n > 0) {
        float tw = std::sin(Sat((t - 0.2f) / 0.3f) * PI);
        if (tw > 0) DrawSparkle(c, Mid(c) + V2{-sz * 0.25f, -sz * 0.05f}, sz * 0.3f * tw, 0, pal::white, tw);
    }
}

void StyleHammerPiece(Canvas& c, const Entry& e, int frame) {
    float t   = Phase(e, frame);
    V2    ctr = Mid(c);
    float rot = std::sin(t * 2 * PI) * 0.35f - 0.5f;
    c.Glow(ctr, c.w * 0.5f, pal::gold_lt, 0.35f, 2.f);
    Canvas h(c.w, c.h);
    auto head = [&](V2 p) { return SdBox(p, ctr + V2{0, -c.h * 0.2f}, {c.w * 0.3f, c.h * 0.12f}, 3); };
    auto hand = [&](V2 p) { return SdBox(p, ctr + V2{0, c.h * 0.12f}, {c.w * 0.05f, c.h * 0.28f}, 2); };
    DropShadow(h, [&](V2 p) { return Union(head(p), hand(p)); }, 1, 2, 2, 0.5f);
    ShadeShape(h, hand, Hex(0x7A4A22), Gloss{2.f, 0.4f, 8.f, 0.2f, 0.8f, 0.1f});
    ShadeShape(h, head, pal::gold, Gloss{3.f, 1.f, 14.f, 0.3f, 1.f, 0.2f});
    c.DrawTransformed(h, ctr, 1, rot);
}

// The stomper: an ice golem block. Frames 0-15 dozing, 16-24 waking up, 25-33 leaping and
// stamping down.
void DrawGolem(Canvas& c, float lift, float squash, float eyes, float glow, float shake) {
    float cx = c.w * 0.5f + shake, base = c.h - 8.f;
    float hw = c.w * 0.36f * (1 + squash * 0.15f), hh = c.h * 0.3f * (1 - squash * 0.2f);
    V2    ctr = {cx, base - hh - lift};
    auto  body = [&](V2 p) { return SdBox(p, ctr, {hw, hh}, 10); };
    c.FillCol([&](V2 p) { V2 q = p - V2{cx, base}; return Len(V2{q.x / (hw * (1 - lift / 60)), q.y / 5}) - 1; }, WithA(pal::shadow, 0.45f), Blend::Over, 3.f);
    c.Fill(body, [&](V2 p, float) {
        float n = Fbm(p.x * 0.08f, p.y * 0.08f, 71, 4);
        return MixC(Hex(0x5A8CC8), Hex(0xB8E0FA), n);
    });
    Canvas lit(c.w, c.h);
    ShadeShape(lit, body, Hex(0x808080), Gloss{10.f, 0.6f, 10.f, 0.3f, 1.2f, 0.f});
    for (size_t i = 0; i < c.px.size(); ++i) {
        if (lit.px[i].a <= 0) continue;
        float k = lit.px[i].r - 0.5f;
        c.px[i] = k > 0 ? Lighten(c.px[i], k) : Darken(c.px[i], -k);
    }
    // cracks, a snow cap and the face
    c.FillCol([&](V2 p) { float k = Fbm(p.x * 0.06f, p.y * 0.06f, 73, 3); return Inter(std::fabs(k - 0.5f) * 50 - 0.6f, body(p) + 4); }, WithA(pal::white, 0.5f));
    c.Fill([&](V2 p) { float wave = 7 + 4 * ValueNoise(p.x * 0.2f, 1, 9); return Inter(body(p) - 1, p.y - (ctr.y - hh + wave)); },
           [&](V2, float d) { return MixC(Hex(0xC8DCF0), pal::snow, Sat(-d / 3)); });
    for (float s : {-1.f, 1.f}) {
        V2 ec = ctr + V2{s * hw * 0.4f, -hh * 0.05f};
        float open = Mix(1.2f, 7.f, eyes);
        c.FillCol([&](V2 p) { return SdBox(p, ec, {7, open}, std::min(open, 4.f)); }, pal::night);
        if (eyes > 0.2f) {
            c.Glow(ec, 12, pal::cyan, glow, 1.5f, Blend::Add);
            c.FillCol([&](V2 p) { return SdCircle(p, ec, std::min(open, 3.5f)); }, Lighten(pal::cyan, glow * 0.5f));
        }
    }
    c.FillCol([&](V2 p) { return SdBox(p, ctr + V2{0, hh * 0.45f}, {hw * 0.35f, 2 + eyes * 3}, 2); }, WithA(pal::night, 0.8f));
}

void StyleStomper(Canvas& c, const Entry&, int frame) {
    if (frame < 16) {
        float b = std::sin(frame / 16.f * 2 * PI);
        DrawGolem(c, 0, b * 0.04f, 0.1f, 0.2f, 0);
    } else if (frame < 25) {
        float t = (frame - 16) / 8.f;
        DrawGolem(c, t * 4, -t * 0.1f, t, 0.3f + t * 0.6f, std::sin(t * 20) * 1.5f * (1 - t));
    } else {
        float t = (frame - 25) / 8.f;
        float lift = t < 0.6f ? std::sin(t / 0.6f * PI * 0.5f) * 26 : (1 - (t - 0.6f) / 0.4f) * 26 * (t < 0.85f ? 1 : 0);
        float squash = t > 0.85f ? 1 - (t - 0.85f) / 0.15f * 0.5f : (t < 0.2f ? 0.4f : -0.15f);
        DrawGolem(c, lift, squash, 1, 1, 0);
        if (t > 0.8f) {
            Rng rng(frame);
            for (int i = 0; i < 10; ++i)
                c.Glow({c.w * 0.5f + rng.F(-40, 40), c.h - 8 - rng.F(0, 12)}, rng.F(3, 7), pal::snow, 0.8f, 1.2f);
        }
    }
}

// The stomper's box: a snowy stone chest with a rune that glows and a lid that rattles.
void StyleStomperBox(Canvas& c, const Entry& e, int frame) {
    float t  = Phase(e, frame);
    float sh = std::sin(t * 6 * PI) * (t > 0.5f ? 1.5f : 0);
    V2    ctr = {c.w * 0.5f + sh, c.h * 0.58f};
    float hw  = c.w * 0.4f, hh = c.h * 0.32f;
    auto  box = [&](V2 p) { return SdBox(p, ctr, {hw, hh}, 6); };
    DropShadow(c, box, 2, 3, 3, 0.5f);
    c.Fill(box, [&](V2 p, float) { return MixC(Hex(0x4A5A74), Hex(0x7A8CA8), Fbm(p.x * 0.1f, p.y * 0.1f, 81, 4)); });
    ShadeShape(c, [&](V2 p) { return std::fabs(box(p) + 4) - 4; }, Hex(0x9AAAC4), Gloss{3.f, 0.6f, 10.f, 0.3f, 1.f, 0.1f});
    float glow = 0.4f + 0.6f * (0.5f + 0.5f * std::sin(t * 2 * PI));
    c.Glow(ctr, hw * 0.7f, pal::cyan, glow * 0.5f, 2.f, Blend::Add);
    DrawSnowflake(c, ctr, hw * 0.45f, 0, WithA(Lighten(pal::cyan, glow * 0.5f), 0.5f + glow * 0.5f), 1.6f);
    c.Fill([&](V2 p) { float wave = 8 + 5 * ValueNoise(p.x * 0.15f, 2, 4); return Inter(box(p) - 1.5f, p.y - (ctr.y - hh + wave)); },
           [&](V2, float d) { return MixC(Hex(0xC8DCF0), pal::snow, Sat(-d / 3)); });
}

// Seeds: seventeen winter seeds and cones, each in its own colour, bobbing in a bubble.
void StyleSeed(Canvas& c, const Entry& e, int frame) {
    int   n   = e.ArgI(0, 0);
    float t   = Phase(e, frame);
    V2    ctr = Mid(c) + V2{0, std::sin(t * 2 * PI) * 1.5f};
    float r   = c.w * 0.34f;
    Col   col = Hsv(0.03f + 0.06f * (n % 6) + (n >= 12 ? 0.5f : 0), 0.55f + 0.05f * (n % 4), 0.75f);
    c.Glow(ctr, r * 1.35f, Lighten(col, 0.5f), 0.3f, 2.f);
    int   shape = n % 4;
    auto  seed = [&](V2 p) {
        V2 q = p - ctr;
        switch (shape) {
        case 0: return Len(V2{q.x / 0.7f, q.y}) - r;                                         // bean
        case 1: return SdPolygon(p, {ctr + V2{0, -r}, ctr + V2{r * 0.75f, r * 0.3f}, ctr + V2{0, r}, ctr + V2{-r * 0.75f, r * 0.3f}}) - 1;   // cone
        case 2: return Union(SdCircle(p, ctr + V2{-r * 0.35f, r * 0.2f}, r * 0.55f), SdCircle(p, ctr + V2{r * 0.35f, r * 0.2f}, r * 0.55f));  // twin berries
        default: return Union(SdCircle(p, ctr + V2{0, r * 0.15f}, r * 0.75f), SdBox(p, ctr + V2{0, -r * 0.7f}, {r * 0.45f, r * 0.2f}, 3));   // acorn
        }
    };
    DropShadow(c, seed, 1, 2, 2, 0.5f);
    ShadeShape(c, seed, col, Gloss{r * 0.35f, 0.8f, 12.f, 0.3f, 1.f, 0.15f});
    if (shape == 1)
        for (int i = -2; i <= 2; ++i)
            c.FillCol([&](V2 p) { return Inter(std::fabs(p.y - ctr.y - i * r * 0.3f - (p.x - ctr.x) * 0.3f) - 0.6f, seed(p) + 2); }, WithA(Darken(col, 0.5f), 0.8f));
    if (shape == 3) ShadeShape(c, [&](V2 p) { return SdBox(p, ctr + V2{0, -r * 0.7f}, {r * 0.5f, r * 0.22f}, 3); }, Darken(col, 0.3f), Gloss{2.f, 0.3f, 8.f, 0.3f, 1.f, 0.f});
    c.FillCol([&](V2 p) { return SdSegment(p, ctr + V2{0, -r * 0.9f}, ctr + V2{r * 0.2f, -r * 1.15f}, 1.2f); }, Hex(0x5A3A1A));
    float tw = std::sin(Sat((t - 0.4f) / 0.3f) * PI);
    if (tw > 0) DrawSparkle(c, ctr + V2{-r * 0.3f, -r * 0.3f}, r * 0.6f * tw, 0, pal::white, tw);
}

// Inventory objects as board items: ten small treasures.
void StyleInvObj(Canvas& c, const Entry& e, int frame) {
    int   n   = e.ArgI(0, 0);
    float t   = Phase(e, frame);
    V2    ctr = Mid(c) + V2{0, std::sin(t * 2 * PI) * 1.2f};
    float r   = c.w * 0.36f;
    Gloss g;
    g.bevel = 3; g.outline = 1;
    c.Glow(ctr, r * 1.3f, pal::gold_lt, 0.25f, 2.f);
    switch (n % 10) {
    case 0: {   // crown
        auto crown = [&](V2 p) { return SdPolygon(p, {ctr + V2{-r, r * 0.5f}, ctr + V2{-r, -r * 0.5f}, ctr + V2{-r * 0.5f, 0}, ctr + V2{0, -r * 0.7f}, ctr + V2{r * 0.5f, 0}, ctr + V2{r, -r * 0.5f}, ctr + V2{r, r * 0.5f}}); };
        ShadeShape(c, crown, pal::gold, g);
        DrawGem(c, 0, ctr + V2{0, r * 0.2f}, r * 0.22f, -1);
        break;
    }
    case 1: {   // bell
        auto bell = [&](V2 p) { V2 q = p - ctr; float wdt = r * (0.35f + 0.55f * Sat((q.y + r * 0.7f) / (r * 1.3f))); return Union(Inter(std::fabs(q.x) - wdt, std::fabs(q.y) - r * 0.65f), SdCircle(p, ctr + V2{0, -r * 0.7f}, r * 0.3f)); };
        ShadeShape(c, bell, pal::gold, g);
        ShadeShape(c, [&](V2 p) { return SdCircle(p, ctr + V2{0, r * 0.8f}, r * 0.16f); }, Hex(0xB8C4D4), g);
        break;
    }
    case 2: {   // lantern
        ShadeShape(c, [&](V2 p) { return SdBox(p, ctr, {r * 0.55f, r * 0.7f}, 3); }, Hex(0x3A4A66), g);
        c.FillCol([&](V2 p) { return SdBox(p, ctr, {r * 0.38f, r * 0.5f}, 2); }, Hex(0xFFD070));
        c.Glow(ctr, r * 0.8f, Hex(0xFFB040), 0.5f, 2.f, Blend::Add);
        ShadeShape(c, [&](V2 p) { return std::fabs(SdCircle(p, ctr + V2{0, -r * 0.9f}, r * 0.22f)) - 1.5f; }, Hex(0x3A4A66), g);
        break;
    }
    case 3: {   // book
        ShadeShape(c, [&](V2 p) { return SdBox(p, ctr, {r * 0.75f, r * 0.9f}, 3); }, Hex(0x8A2838), g);
        c.FillCol([&](V2 p) { return SdBox(p, ctr + V2{r * 0.72f, 0}, {r * 0.1f, r * 0.85f}); }, Hex(0xF0E8D0));
        DrawSnowflake(c, ctr, r * 0.4f, 0, pal::gold_lt, 1.5f);
        break;
    }
    case 4: {   // scroll
        ShadeShape(c, [&](V2 p) { return SdBox(p, ctr, {r * 0.6f, r * 0.8f}, 2); }, Hex(0xF0E0B8), g);
        for (float s : {-1.f, 1.f}) ShadeShape(c, [&](V2 p) { return SdBox(p, ctr + V2{0, s * r * 0.82f}, {r * 0.8f, r * 0.14f}, r * 0.14f); }, Hex(0xC8A878), g);
        for (int i = -1; i <= 1; ++i) c.FillCol([&](V2 p) { return SdBox(p, ctr + V2{0, i * r * 0.3f}, {r * 0.4f, 0.8f}); }, WithA(Hex(0x6A4A2A), 0.7f));
        break;
    }
    case 5: {   // mitten
        auto m = [&](V2 p) { return Union(SdBox(p, ctr + V2{0, -r * 0.05f}, {r * 0.5f, r * 0.65f}, r * 0.45f), SdSegment(p, ctr + V2{-r * 0.45f, r * 0.05f}, ctr + V2{-r * 0.8f, -r * 0.3f}, r * 0.2f)); };
        ShadeShape(c, m, pal::berry, g);
        ShadeShape(c, [&](V2 p) { return SdBox(p, ctr + V2{0, r * 0.7f}, {r * 0.55f, r * 0.18f}, 3); }, pal::snow, g);
        break;
    }
    case 6: {   // snow globe
        ShadeShape(c, [&](V2 p) { return SdBox(p, ctr + V2{0, r * 0.75f}, {r * 0.6f, r * 0.2f}, 3); }, Hex(0x7A4A22), g);
        c.FillCol([&](V2 p) { return SdCircle(p, ctr + V2{0, -r * 0.1f}, r * 0.75f); }, WithA(pal::cyan, 0.45f));
        c.FillCol([&](V2 p) { return SdPolygon(p, {ctr + V2{0, -r * 0.5f}, ctr + V2{r * 0.3f, r * 0.3f}, ctr + V2{-r * 0.3f, r * 0.3f}}); }, pal::pine);
        c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr + V2{0, -r * 0.1f}, r * 0.75f)) - 1; }, WithA(pal::white, 0.9f));
        break;
    }
    case 7: {   // gift box
        ShadeShape(c, [&](V2 p) { return SdBox(p, ctr + V2{0, r * 0.15f}, {r * 0.75f, r * 0.6f}, 3); }, Hex(0x2A8A5A), g);
        c.FillCol([&](V2 p) { return Union(SdBox(p, ctr + V2{0, r * 0.15f}, {r * 0.12f, r * 0.6f}), SdBox(p, ctr + V2{0, r * 0.15f}, {r * 0.75f, r * 0.12f})); }, pal::gold);
        for (float s : {-1.f, 1.f}) ShadeShape(c, [&](V2 p) { return std::fabs(SdCircle(p, ctr + V2{s * r * 0.25f, -r * 0.6f}, r * 0.2f)) - 2; }, pal::gold, g);
        break;
    }
    case 8: {   // feather of a snow owl
        auto f = [&](V2 p) { V2 q = Rot(p - ctr, -0.6f); return Len(V2{q.x / 0.35f, q.y}) - r; };
        ShadeShape(c, f, pal::snow, Gloss{2.f, 0.4f, 8.f, 0.3f, 1.f, 0.1f});
        c.FillCol([&](V2 p) { V2 q = Rot(p - ctr, -0.6f); return SdSegment(q, {0, -r}, {0, r * 1.2f}, 0.8f); }, Hex(0x8AA0C0));
        break;
    }
    default: {  // mirror
        ShadeShape(c, [&](V2 p) { return SdBox(p, ctr + V2{0, r * 0.75f}, {r * 0.12f, r * 0.35f}, 2); }, pal::gold, g);
        ShadeShape(c, [&](V2 p) { return Len(V2{(p.x - ctr.x) / 0.75f, p.y - ctr.y + r * 0.2f}) - r * 0.75f; }, pal::gold, g);
        c.Fill([&](V2 p) { return Len(V2{(p.x - ctr.x) / 0.75f, p.y - ctr.y + r * 0.2f}) - r * 0.6f; },
               [&](V2 p, float) { return MixC(pal::frost, pal::ice, Sat((p.y - ctr.y + r) / (1.5f * r))); });
        break;
    }
    }
    float tw = std::sin(Sat((t - 0.5f) / 0.3f) * PI);
    if (tw > 0) DrawSparkle(c, ctr + V2{r * 0.4f, -r * 0.5f}, r * 0.6f * tw, 0, pal::white, tw);
}

// Riddle pieces: a rune stone whose sign glows and fades.
void StyleRiddle(Canvas& c, const Entry& e, int frame) {
    int   n   = e.ArgI(0, 0);
    float t   = Phase(e, frame);
    float glow = 0.5f + 0.5f * std::sin(t * 2 * PI);
    V2    ctr = Mid(c);
    float r   = c.w * 0.4f;
    auto  stone = [&](V2 p) { return SdPolygon(p, RegularPoly(ctr, r, 8, PI / 8)) - 2; };
    DropShadow(c, stone, 1.5f, 2.5f, 2, 0.5f);
    c.Fill(stone, [&](V2 p, float) { return MixC(Hex(0x4A5C7C), Hex(0x7A8EAC), Fbm(p.x * 0.1f, p.y * 0.1f, 91 + n, 4)); });
    ShadeShape(c, [&](V2 p) { return std::fabs(stone(p) + 2.5f) - 2.5f; }, pal::gold, Gloss{2.f, 1.f, 12.f, 0.2f, 0.6f, 0.2f});
    Col rune = n == 0 ? pal::cyan : (n == 1 ? pal::gold_lt : Hex(0xC8A0FF));
    c.Glow(ctr, r * 0.8f, rune, 0.3f + 0.4f * glow, 2.f, Blend::Add);
    if (n == 0) DrawSnowflake(c, ctr, r * 0.55f, 0, Lighten(rune, glow * 0.4f), 1.5f);
    else if (n == 1) c.FillCol([&](V2 p) { return SdPolygon(p, StarPoly(ctr, r * 0.55f, r * 0.24f, 5, -PI / 2)); }, Lighten(rune, glow * 0.4f));
    else c.FillCol([&](V2 p) { return Cut(SdCircle(p, ctr, r * 0.5f), SdCircle(p, ctr + V2{r * 0.22f, -r * 0.15f}, r * 0.42f)); }, Lighten(rune, glow * 0.4f));
}

}  // namespace

const StyleDef kBoardStyles[] = {
    {"riddle", StyleRiddle},
    {"gem", StyleGem},             {"floor", StyleFloor},         {"snow", StyleSnow},
    {"ice", StyleIce},             {"minisnow", StyleMiniSnow},   {"selected", StyleSelected},
    {"box", StyleBox},             {"lockbox", StyleLockBox},     {"portal", StylePortal},
    {"completed", StyleCompleted}, {"compfore", StyleCompFore},   {"doorframe", StyleDoorFrame},
    {"doorarrow", StyleDoorArrow}, {"fog", StyleFog},             {"border", StyleBorder},
    {"borderside", StyleBorderSide}, {"crackle", StyleCrackle},   {"rainbow", StyleRainbow},
    {"snowball", StyleSnowball},   {"launcharrow", StyleLaunchArrow}, {"golden", StyleGolden},
    {"bottomline", StyleBottomLine}, {"amulet", StyleAmulet},     {"frozen", StyleFrozen},
    {"bottle", StyleBottle},       {"coinbag", StyleCoinBag},     {"coin", StyleCoin},
    {"chain", StyleChain},         {"key", StyleKey},             {"hammerpiece", StyleHammerPiece},
    {"stomper", StyleStomper},     {"stomperbox", StyleStomperBox}, {"seed", StyleSeed},
    {"invobj", StyleInvObj},       {nullptr, nullptr},
};

}  // namespace art
