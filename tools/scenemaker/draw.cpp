// tools/scenemaker/draw.cpp — backdrops and castle parts. Every picture is drawn from seeds made
// of the scene and the part, so two runs give the same bytes.
#include "tools/scenemaker/draw.h"
#include "tools/scenemaker/draw_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace maker {

using namespace art;

namespace {

// Reads a colour key as hex digits, such as 8a9cc0, and uses def only when the value is empty.
// Text that does not start with hex digits gives 0 from strtoul, so a mistyped colour becomes
// Hex(0) and not the default.
Col HexArg(const Line& l, const std::string& key, uint32_t def)
{
    const std::string v = l.Get(key);
    return v.empty() ? Hex(def) : Hex((uint32_t)std::strtoul(v.c_str(), nullptr, 16));
}

Box BoxOf(const Canvas& c) { return {0, 0, c.w, c.h}; }

} // namespace

// Places the part's box PART_MARGIN in from the canvas's top left corner, so that overhanging
// snow, glows and string courses have room. The seed mixes the name and the id, so renaming or
// renumbering a part changes its stone, snow and icicles.
Frame FrameOf(const CastlePiece& part)
{
    const float m = (float)PART_MARGIN;
    return {m, m, m + part.w, m + part.h, part.w, part.h, m + part.w * 0.5f,
            HashStr(part.name) ^ Hash((uint32_t)part.id * 977u)};
}

// Dressed stone in courses: blocks of a row height, every other row shifted by half a block, each
// block a little lighter or darker, mortar between. `round` shades it as a cylinder across x0..x1.
Col Stone(V2 p, Col base, float course, uint32_t seed, float x0, float x1, bool round)
{
    // floor, not a cast, keeps rows and columns even below zero. With course 13 the point (30, 30)
    // is in row 2, which is not shifted; blocks are 26 wide, so it is in column 1 with fy 0.31 and
    // fx 0.15.
    const int row = (int)std::floor(p.y / course);
    const float off = (row & 1) ? course : 0;
    const float bw = course * 2;
    const int col = (int)std::floor((p.x + off) / bw);
    const float fy = p.y / course - row, fx = (p.x + off) / bw - col;
    // The nearest joint, measured in course heights. A block is twice as wide as it is high, so fx
    // is doubled to give upright and level joints the same thickness: 0.08 of a 13 px course is
    // about 1 px either way.
    const float mortar = std::min({fy, 1 - fy, fx * 2, (1 - fx) * 2});
    // The tone is hashed from row and column, so a whole block gets one shade.
    Col c = MixC(base, Lighten(base, 0.25f), Hash01((uint32_t)row, (uint32_t)col, seed) * 0.6f);
    // This noise runs on pixel position, not on blocks, so the stains cross the joints and break
    // up the regular grid.
    c = MixC(c, Darken(base, 0.35f), Fbm(p.x * 0.08f, p.y * 0.08f, seed + 5, 3) * 0.35f);
    // Mortar replaces the block colour, so it has to come after the tone and stain steps and
    // before the shading below, which then darkens joints and blocks alike.
    if (mortar < 0.08f) c = Darken(base, 0.45f);
    else if (fy < 0.18f) c = Lighten(c, 0.12f);   // the lit top edge of each block
    if (round) {
        // The floor of 1 on the width keeps a zero-width range from dividing by zero.
        const float t = Sat((p.x - x0) / std::max(1.f, x1 - x0));
        const float lit = std::sin(t * PI);
        // The sine is brightest in the middle and the second term pulls the light to the left: the
        // weight is 0.21 at the left edge, full at the centre and 0 at the right edge.
        c = MixC(Darken(c, 0.5f), Lighten(c, 0.1f), Sat(lit * 1.1f - (t - 0.35f) * 0.6f));
    } else {
        // Flat faces just darken evenly towards the right, by up to 0.25, so that they agree with
        // the light from the left on round ones.
        const float t = Sat((p.x - x0) / std::max(1.f, x1 - x0));
        c = Darken(c, t * 0.25f);
    }
    return c;
}

// Clear ice with a sheen and a few cracks.
Col Ice(V2 p, Col base, uint32_t seed, float x0, float x1)
{
    // t runs from 0 at the left edge to 1 at the right. Callers pass the bounds of the whole shape
    // so that the light runs across it once.
    const float t = Sat((p.x - x0) / std::max(1.f, x1 - x0));
    Col c = MixC(Lighten(base, 0.35f), Darken(base, 0.25f), t);
    const float n = Fbm(p.x * 0.02f, p.y * 0.05f, seed, 4);
    c = MixC(c, Lighten(base, 0.6f), Smooth(0.55f, 0.8f, n) * 0.5f);
    // Cracks are the thin lines where the noise passes through 0.5. The noise changes about four
    // times slower down than across, which draws the lines out upright.
    const float crack = std::fabs(ValueNoise(p.x * 0.05f, p.y * 0.012f, seed + 3) - 0.5f);
    if (crack < 0.012f) c = Lighten(c, 0.7f);
    // Slightly see-through, so whatever was drawn underneath still shows faintly. Draw order
    // therefore matters more for ice than for stone.
    return WithA(c, 0.93f);
}

// Boards 11 px wide; u runs across them and v along the grain, and vertical only swaps the two. At
// u = 30 the board is k = 2 and f is 0.73, clear of the dark seams at either edge.
Col Planks(V2 p, Col base, uint32_t seed, bool vertical)
{
    const float u = vertical ? p.x : p.y, v = vertical ? p.y : p.x;
    const float bw = 11;
    const int k = (int)std::floor(u / bw);
    const float f = u / bw - k;
    Col c = MixC(base, Lighten(base, 0.2f), Hash01((uint32_t)k, seed) * 0.7f);
    // The noise changes fifteen times faster across the board than along it, which gives long
    // streaks of grain. Adding k to the seed keeps the grain from running on into the next board.
    c = MixC(c, Darken(base, 0.3f), Fbm(u * 0.3f, v * 0.02f, seed + (uint32_t)k, 2) * 0.5f);
    if (f < 0.1f || f > 0.94f) c = Darken(base, 0.55f);
    return c;
}

// A warm window: a glow, a rounded-top pane and a cross of dark mullions.
void Window(Canvas& c, V2 at, float w, float h, const Palette& pal)
{
    // The glow goes down first so that the frame and pane cover its centre and only the halo is
    // left on the wall.
    c.Glow(at, std::max(w, h) * 1.5f, pal.glow, 0.45f, 2.f, Blend::Add);
    // A box from 0.2h above the centre to 0.5h below it, joined to a circle of the window's width
    // that makes the round top. The frame, pane and mullions all use this one shape.
    auto pane = [&](V2 q) { return Union(SdBox(q, at + V2{0, h * 0.15f}, {w * 0.5f, h * 0.35f}), SdCircle(q, at + V2{0, -h * 0.18f}, w * 0.5f)); };
    // Subtracting 1.5 from the distance grows the pane by that many pixels. The pane is then
    // painted over it, which leaves a thin dark frame.
    c.Fill([&](V2 q) { return pane(q) - 1.5f; }, [&](V2, float) { return Darken(pal.stone, 0.6f); });
    c.Fill(pane, [&](V2 q, float) { return MixC(Lighten(pal.glow, 0.55f), pal.glow, Sat((q.y - at.y + h * 0.5f) / h)); });
    // The mullion bars are made longer than the window on purpose and clipped to the pane, so they
    // end exactly at its edge, round top included.
    c.FillCol([&](V2 q) { return Inter(pane(q), Union(SdBox(q, at, {0.9f, h}), SdBox(q, at + V2{0, h * 0.05f}, {w, 0.9f}))); },
              Darken(pal.timber, 0.4f));
    // a little snow on the sill
    c.FillCol([&](V2 q) { return SdBox(q, at + V2{0, h * 0.52f}, {w * 0.62f, 1.8f}, 1.5f); }, pal::snow);
}

void Slit(Canvas& c, V2 at, float h)
{
    // h is the full height of the slit; the box takes half sizes.
    c.FillCol([&](V2 q) { return SdBox(q, at, {1.6f, h * 0.5f}, 1.5f); }, Hex(0x141c30));
}

void Battlements(Canvas& c, const Frame& f, float x0, float x1, float top, float size, Col stone, bool round)
{
    // The number of merlons comes from a pitch of about 1.9 sizes, with at least two, and the step
    // is then stretched to fill the width exactly. For 200 px and size 24 that is 4 merlons, 50 px
    // apart, each 30 wide with 20 px gaps.
    const int n = std::max(2, (int)((x1 - x0) / (size * 1.9f)));
    const float step = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        const float mx = x0 + step * (i + 0.5f);
        auto merlon = [&](V2 q) { return SdBox(q, {mx, top + size * 0.5f}, {step * 0.3f, size * 0.5f}); };
        c.Fill(merlon, [&](V2 q, float) { return Stone(q, stone, size * 0.55f, f.seed + 40, x0, x1, round); });
        // The merlon's index goes into the seed so that neighbouring caps do not share one snow
        // outline.
        SnowCap(c, merlon, top - 1, size * 0.35f, f.seed + (uint32_t)i, 1.f);
    }
}

namespace {

// ---- the kinds --------------------------------------------------------------------------------

void Wall(Canvas& c, const Frame& f, const Palette& pal, int variant)
{
    // The top fifth, at most 26 px, is kept for the battlements and the wall body starts at top.
    // Battlements gets f.y0 and the same bh, so the merlons stand right on the body; change the
    // two together.
    const float bh = std::min(f.h * 0.2f, 26.f), top = f.y0 + bh;
    auto body = [&](V2 q) { return SdBox(q, {f.cx, (top + f.y1) * 0.5f}, {f.w * 0.5f, (f.y1 - top) * 0.5f}); };
    const bool ice = variant == 1;
    c.Fill(body, [&](V2 q, float) { return ice ? Ice(q, pal.ice, f.seed, f.x0, f.x1) : Stone(q, pal.stone, 13, f.seed, f.x0, f.x1, false); });
    // a darker plinth and a string course under the wall walk
    c.Fill([&](V2 q) { return SdBox(q, {f.cx, f.y1 - 9}, {f.w * 0.5f, 9}); },
           [&](V2 q, float) { return Stone(q, pal.stone_dk, 9, f.seed + 9, f.x0, f.x1, false); });
    c.FillCol([&](V2 q) { return SdBox(q, {f.cx, top + 4}, {f.w * 0.5f + 2, 3}); }, Lighten(pal.stone, 0.2f));
    Battlements(c, f, f.x0, f.x1, f.y0, bh, ice ? pal.ice : pal.stone, false);
    SnowCap(c, body, top + 2, 7, f.seed + 3, 1.f);
    // One slit for each full 70 px, at least one, in the middle of equal shares of the wall: a 200
    // px wall has two, at 50 and 150 px.
    const int slits = std::max(1, (int)(f.w / 70));
    for (int i = 0; i < slits; ++i) Slit(c, {f.x0 + f.w * (i + 0.5f) / slits, top + (f.y1 - top) * 0.45f}, 18);
    // icicles under the wall walk
    Rng r(f.seed + 77);
    // Spacing and length come from one random sequence, length first and then the step. An extra
    // draw in this loop would move the icicles that follow it.
    for (float x = f.x0 + 6; x < f.x1 - 6; x += r.F(9, 20)) {
        const float len = r.F(5, 16);
        c.Fill([&](V2 q) { return SdPolygon(q, {{x - 2.5f, top + 6}, {x + 2.5f, top + 6}, {x, top + 6 + len}}); },
               [&](V2, float) { return WithA(Lighten(pal.ice, 0.5f), 0.9f); });
    }
}

void TowerBody(Canvas& c, const Frame& f, const Palette& pal, int variant)
{
    // Only the shading differs: a square tower is lit as a flat face, the other as a cylinder. The
    // outline is the same for both.
    const bool square = variant == 1;
    const float bh = std::min(f.h * 0.1f, 24.f), top = f.y0 + bh;
    // The shaft takes 88% of the width so that the gallery and battlements, at full width,
    // overhang it on both sides.
    auto body = [&](V2 q) { return SdBox(q, {f.cx, (top + f.y1) * 0.5f}, {f.w * 0.44f, (f.y1 - top) * 0.5f}); };
    c.Fill(body, [&](V2 q, float) { return Stone(q, pal.stone, 14, f.seed, f.cx - f.w * 0.44f, f.cx + f.w * 0.44f, !square); });
    // a corbelled gallery at the top, wider than the shaft
    auto gallery = [&](V2 q) { return SdBox(q, {f.cx, top + 8}, {f.w * 0.5f, 8}); };
    c.Fill(gallery, [&](V2 q, float) { return Stone(q, Lighten(pal.stone, 0.08f), 8, f.seed + 2, f.x0, f.x1, !square); });
    // Small dark brackets every 12 px, from top + 16 to top + 22, directly under the gallery's
    // lower edge.
    for (float x = f.x0 + 6; x < f.x1 - 4; x += 12)
        c.FillCol([&](V2 q) { return SdBox(q, {x, top + 19}, {3, 3}); }, Darken(pal.stone, 0.5f));
    Battlements(c, f, f.x0, f.x1, f.y0, bh, pal.stone, !square);
    SnowCap(c, gallery, top + 1, 6, f.seed + 4, 1.f);
    // One window for each full 90 px of shaft, at least one. With a 300 px shaft there are three,
    // at 50, 127 and 203 px below top, which keeps the last one clear of the snow at the foot.
    const int wins = std::max(1, (int)((f.y1 - top) / 90));
    for (int i = 0; i < wins; ++i) {
        const float wy = top + 50 + i * (f.y1 - top - 70) / std::max(1, wins);
        Window(c, {f.cx, wy}, std::min(f.w * 0.22f, 20.f), std::min(f.w * 0.34f, 30.f), pal);
    }
    // snow drifted against the foot
    c.Fill([&](V2 q) { return Inter(body(q) - 3, (f.y1 - 10 - 6 * ValueNoise(q.x * 0.07f, 4.5f, f.seed)) - q.y); },
           [&](V2, float) { return pal::snow; });
}

void Roof(Canvas& c, const Frame& f, const Palette& pal, int variant)
{
    // The top fifth of the box stays empty of roof to make room for the finial above the peak.
    const float peak = f.y0 + f.h * 0.2f, eave = f.y1;
    Poly shape;
    if (variant == 1) {             // a wide gable
        shape = {{f.x0, eave}, {f.x1, eave}, {f.cx, peak}};
    } else {                        // a cone with flared eaves
        // The left edge, from the eave up to the peak: 13 points, the last at the centre line.
        for (int i = 0; i <= 12; ++i) {
            const float t = i / 12.f;
            shape.push_back({f.x0 + f.w * 0.5f * t + std::pow(1 - t, 3.f) * f.w * 0.02f, eave - (eave - peak) * std::pow(t, 0.85f)});
        }
        // The right edge mirrors the left on the way down. It starts at 11 because the peak is
        // already in the list and a second copy would make an edge of no length.
        for (int i = 11; i >= 0; --i) {
            const float t = i / 12.f;
            shape.push_back({f.x1 - f.w * 0.5f * t - std::pow(1 - t, 3.f) * f.w * 0.02f, eave - (eave - peak) * std::pow(t, 0.85f)});
        }
    }
    // The chimney is drawn before the roof so that the tiles hide its foot. At 0.22 of the width
    // from the centre the slope is 44% of the way down, and the shaft runs from 38 px above that
    // point to 14 px below it.
    if (variant == 1) {
        // a stone chimney on the right slope, behind the slates
        const float chx = f.cx + f.w * 0.22f, slope = peak + (eave - peak) * (chx - f.cx) / (f.w * 0.5f);
        auto chimney = [&](V2 q) { return SdBox(q, {chx, slope - 12}, {9, 26}); };
        c.Fill(chimney, [&](V2 q, float) { return Stone(q, pal.stone_dk, 7, f.seed + 21, chx - 9, chx + 9, false); });
        c.FillCol([&](V2 q) { return SdBox(q, {chx, slope - 38}, {11, 3}, 1); }, Lighten(pal.stone_dk, 0.2f));
        SnowCap(c, [&](V2 q) { return SdBox(q, {chx, slope - 38}, {11, 3}, 1); }, slope - 42, 4, f.seed + 22, 1.f);
    }
    auto roof = [&](V2 q) { return SdPolygon(q, shape); };
    c.Fill(roof, [&](V2 q, float) {
        // scalloped tiles in rows, lit on the left
        const float row = (q.y - peak) / 9;
        const int ri = (int)std::floor(row);
        const float off = (ri & 1) ? 6 : 0;
        // fmod keeps the sign of its argument, so 1200 is added to keep small negative x positive.
        // It is a multiple of the 12 px tile width, so the pattern does not move.
        const float fx = std::fmod(q.x + off + 1200, 12.f) / 12.f, fy = row - ri;
        // The arc gives a tile its rounded lower end. With the 0.15 limit below, the dark gap
        // starts at 0.9 of the row in the tile's middle but at 0.15 at its sides.
        const float scallop = fy - 0.75f * std::sqrt(std::max(0.f, 1 - (fx * 2 - 1) * (fx * 2 - 1)));
        Col col = MixC(pal.roof, Lighten(pal.roof, 0.18f), Hash01((uint32_t)ri, (uint32_t)((q.x + off) / 12), f.seed) * 0.5f);
        if (scallop > 0.15f) col = Darken(col, 0.35f);
        const float t = Sat((q.x - f.x0) / f.w);
        return Darken(col, Smooth(0.3f, 1.f, t) * 0.4f);
    });
    // snow lies on the upper slope and in drifts along the eaves
    c.Fill([&](V2 q) {
               // The snow line lies from about 42% of the way down the roof and wavers with x
               // only, so it reads as one edge.
               const float lim = peak + (eave - peak) * (0.42f + 0.1f * ValueNoise(q.x * 0.05f, 1.5f, f.seed));
               // Adding 0.5 pulls the snow half a pixel inside the roof's outline, so no white
               // fringe shows beyond the tiles.
               return Inter(roof(q) + 0.5f, q.y - lim);
           },
           [&](V2 q, float) { return MixC(pal::snow, Hex(0xC8DCF0), Sat((q.x - f.cx) / (f.w * 0.5f)) * 0.7f); });
    c.Fill([&](V2 q) { return Inter(roof(q) + 0.5f, (eave - 7 - 4 * ValueNoise(q.x * 0.08f, 2.5f, f.seed + 1)) - q.y); },
           [&](V2, float) { return pal::snow; });
    // a gold finial on the peak; the banner above it is alive in the scene
    c.FillCol([&](V2 q) { return SdSegment(q, {f.cx, peak + 4}, {f.cx, peak - 10}, 1.6f); }, pal::gold_dk);
    c.Glow({f.cx, peak - 11}, 5, pal::gold_lt, 1.f, 1.5f);
}

void Gate(Canvas& c, const Frame& f, const Palette& pal, int variant)
{
    const float bh = std::min(f.h * 0.14f, 26.f), top = f.y0 + bh;
    auto body = [&](V2 q) { return SdBox(q, {f.cx, (top + f.y1) * 0.5f}, {f.w * 0.5f, (f.y1 - top) * 0.5f}); };
    c.Fill(body, [&](V2 q, float) { return Stone(q, pal.stone, 14, f.seed, f.x0, f.x1, false); });
    // aw is half the opening's width and ah its full height, so ah has to be larger than aw to
    // leave straight sides under the round head. A gate 200 wide with 200 of wall has aw 44 and ah
    // 124.
    const float aw = f.w * 0.22f, ah = (f.y1 - top) * 0.62f;
    // The centre of the round head, set so that its crown is exactly ah above the ground: with
    // those sizes it is 80 up, and 80 + 44 is 124.
    const V2 ac = {f.cx, f.y1 - ah + aw};
    auto arch = [&](V2 q) { return Union(SdBox(q, {f.cx, f.y1 - (ah - aw) * 0.5f}, {aw, (ah - aw) * 0.5f}), SdCircle(q, ac, aw)); };
    // voussoirs around the arch
    c.Fill([&](V2 q) { return arch(q) - 9; }, [&](V2 q, float) {
        const float a = std::atan2(q.y - ac.y, q.x - ac.x);
        // Wedges of 20 degrees, nine over the upper half circle, in two alternating tones. The
        // ring was filled 9 px larger than the arch, and the arch fill that follows covers all but
        // that rim.
        const int k = (int)std::floor((a + PI) / (PI / 9));
        return (k & 1) ? Lighten(pal.stone, 0.25f) : Lighten(pal.stone, 0.12f);
    });
    c.Fill(arch, [&](V2 q, float) {
        // Variant 1 is an open, dark passage; otherwise a plank door fills the arch. The
        // portcullis is drawn over either one.
        if (variant == 1) return MixC(Hex(0x1a2238), Hex(0x2a3456), Sat((q.y - ac.y) / ah));
        return Planks(q, pal.timber, f.seed, true);
    });
    // a portcullis half raised, iron bars
    for (float x = f.cx - aw + 6; x < f.cx + aw; x += 11)
        c.FillCol([&](V2 q) { return Inter(arch(q), SdBox(q, {x, ac.y + 6}, {1.6f, ah * 0.45f})); }, Hex(0x2a2c38));
    // Clipping to the arch lets the bar be given the full width of the opening without running
    // onto the stone.
    c.FillCol([&](V2 q) { return Inter(arch(q), SdBox(q, {f.cx, ac.y + ah * 0.35f}, {aw, 1.6f})); }, Hex(0x2a2c38));
    // lanterns either side
    for (float s : {-1.f, 1.f}) {
        const V2 l = {f.cx + s * (aw + 22), f.y1 - ah * 0.55f};
        c.Glow(l, 34, pal.glow, 0.5f, 2.f, Blend::Add);
        c.FillCol([&](V2 q) { return SdBox(q, l, {4, 6}, 2); }, Lighten(pal.glow, 0.6f));
    }
    Battlements(c, f, f.x0, f.x1, f.y0, bh, pal.stone, false);
    SnowCap(c, body, top + 2, 8, f.seed + 3, 1.f);
    // ac.y - aw is the arch's crown, so the window sits midway between it and the top of the wall.
    Window(c, {f.cx, top + (ac.y - aw - top) * 0.5f}, 16, 22, pal);
}

void Keep(Canvas& c, const Frame& f, const Palette& pal, int variant)
{
    const float bh = std::min(f.h * 0.08f, 24.f), top = f.y0 + bh;
    // The body is a little narrower than the box. The buttresses reach 0.49 of the width from the
    // centre against its 0.47, so they stand slightly proud of the corners.
    auto body = [&](V2 q) { return SdBox(q, {f.cx, (top + f.y1) * 0.5f}, {f.w * 0.47f, (f.y1 - top) * 0.5f}); };
    const bool ice = variant == 1;
    c.Fill(body, [&](V2 q, float) { return ice ? Ice(q, pal.ice, f.seed, f.x0, f.x1) : Stone(q, pal.stone, 15, f.seed, f.x0, f.x1, false); });
    // buttresses at the corners
    for (float s : {-1.f, 1.f})
        c.Fill([&](V2 q) { return SdBox(q, {f.cx + s * f.w * 0.44f, (top + f.y1) * 0.5f + 10}, {f.w * 0.05f, (f.y1 - top) * 0.5f - 10}); },
               [&](V2 q, float) { return Stone(q, Lighten(pal.stone, 0.1f), 12, f.seed + 7, f.x0, f.x1, false); });
    Battlements(c, f, f.x0, f.x1, f.y0, bh, ice ? pal.ice : pal.stone, false);
    SnowCap(c, body, top + 2, 8, f.seed + 3, 1.f);
    // A window grid with one column for each 80 px and one row for each 95 px, at least one of
    // both. A keep 240 wide with 300 px of wall gets 3 by 3, with rows about 77 px apart.
    const int cols = std::max(1, (int)(f.w / 80)), rows = std::max(1, (int)((f.y1 - top) / 95));
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k)
            Window(c, {f.x0 + f.w * (k + 0.5f) / cols, top + 55 + r * (f.y1 - top - 70) / rows}, 15, 24, pal);
}

// A bridge pier: a tapering stone pier with a capital under the deck, icicles hanging from it and
// an ice sheath where the frozen river grips its foot; variant 1 a pier of clear ice.
void Pier(Canvas& c, const Frame& f, const Palette& pal, int variant)
{
    const bool ice = variant == 1;
    const float cap = std::min(f.h * 0.08f, 22.f), top = f.y0 + cap;
    const float half_top = f.w * 0.36f, half_foot = f.w * 0.5f;
    // The corners go round the outline in order, narrow at the top and full width at the foot. The
    // shading uses the foot's width for the whole height, so the light does not bend with the
    // taper.
    const Poly shape = {{f.cx - half_top, top}, {f.cx + half_top, top}, {f.cx + half_foot, f.y1}, {f.cx - half_foot, f.y1}};
    auto body = [&](V2 q) { return SdPolygon(q, shape); };
    c.Fill(body, [&](V2 q, float) {
        return ice ? Ice(q, pal.ice, f.seed, f.cx - half_foot, f.cx + half_foot)
                   : Stone(q, pal.stone, 13, f.seed, f.cx - half_foot, f.cx + half_foot, true);
    });
    // the capital: a wider block the spans rest on
    auto capital = [&](V2 q) { return SdBox(q, {f.cx, f.y0 + cap * 0.5f}, {f.w * 0.5f, cap * 0.5f}, 2); };
    c.Fill(capital, [&](V2 q, float) { return Stone(q, Lighten(pal.stone, 0.12f), 8, f.seed + 2, f.x0, f.x1, false); });
    Rng r(f.seed + 31);
    // Drawn after body and capital, so the icicles hang from the capital's lower edge in front of
    // the pier.
    for (float x = f.x0 + 5; x < f.x1 - 4; x += r.F(7, 13)) {
        const float len = r.F(8, 26);
        c.Fill([&](V2 q) { return SdPolygon(q, {{x - 2.5f, top}, {x + 2.5f, top}, {x, top + len}}); },
               [&](V2, float) { return WithA(Lighten(pal.ice, 0.5f), 0.9f); });
    }
    // the ice sheath at the foot, and snow caught on the ledges
    c.Fill([&](V2 q) { return Inter(body(q) - 4, (f.y1 - f.h * 0.14f - 8 * ValueNoise(q.x * 0.08f, 3.5f, f.seed)) - q.y); },
           [&](V2 q, float) { return Ice(q, pal.ice, f.seed + 5, f.x0, f.x1); });
    for (float k : {0.35f, 0.65f}) {
        const float y = top + (f.y1 - top) * k;
        // The half width of the tapering pier at this height. For a pier 100 wide, 35% of the way
        // down gives 36 + 14 * 0.35, about 41, and the ledge stands out 2 px more.
        const float hw = half_top + (half_foot - half_top) * k;
        auto ledge = [&](V2 q) { return SdBox(q, {f.cx, y}, {hw + 2, 3}, 1); };
        c.Fill(ledge, [&](V2 q, float) { return Stone(q, pal.stone_dk, 6, f.seed + 9, f.x0, f.x1, false); });
        SnowCap(c, ledge, y - 5, 4, f.seed + (uint32_t)(k * 100), 1.f);
    }
}

// A bridge span: a deck with its parapet on top and the spandrel under it opened by a wide arch
// that springs from the box's lower corners; variant 1 a spandrel of clear ice.
void Span(Canvas& c, const Frame& f, const Palette& pal, int variant)
{
    const bool ice = variant == 1;
    // From the top down the box holds rail, deck and spandrel; dtop and dbot are the lines between
    // them that the later steps share.
    const float rail = std::min(f.h * 0.18f, 24.f), deck = std::min(f.h * 0.16f, 20.f);
    const float dtop = f.y0 + rail, dbot = dtop + deck;
    const V2 ac = {f.cx, f.y1};
    // The half width leaves up to 16 px of stone at either end and the height stops 12 px below
    // the deck. The minimum of 8 keeps the ellipse from collapsing, and its divisor from reaching
    // zero, in a very low span.
    const V2 ar = {f.w * 0.5f - std::min(f.w * 0.06f, 16.f), std::max(8.f, f.y1 - dbot - 12)};
    auto opening = [&](V2 q) {
        const V2 d = {(q.x - ac.x) / ar.x, (q.y - ac.y) / ar.y};
        // Zero exactly on the ellipse but only an approximate distance away from it. With half
        // axes 100 and 50, a point 20 px beyond the side gives 10, while one 20 px above the crown
        // gives 20.
        return (Len(d) - 1) * std::min(ar.x, ar.y);
    };
    auto spandrel = [&](V2 q) { return Cut(SdBox(q, {f.cx, (dtop + f.y1) * 0.5f}, {f.w * 0.5f, (f.y1 - dtop) * 0.5f}), opening(q)); };
    c.Fill(spandrel, [&](V2 q, float) { return ice ? Ice(q, pal.ice, f.seed, f.x0, f.x1) : Stone(q, pal.stone, 12, f.seed, f.x0, f.x1, false); });
    // voussoirs around the arch
    c.Fill([&](V2 q) { return Inter(spandrel(q), -(opening(q) - 9)); }, [&](V2 q, float) {
        const float a = std::atan2(q.y - ac.y, (q.x - ac.x) * ar.y / ar.x);
        const int k = (int)std::floor((a + PI) / (PI / 15));
        const Col base = ice ? Lighten(pal.ice, 0.3f) : pal.stone;
        return (k & 1) ? Lighten(base, 0.25f) : Lighten(base, 0.1f);
    });
    // the deck's edge: a lit string course
    c.Fill([&](V2 q) { return SdBox(q, {f.cx, (dtop + dbot) * 0.5f}, {f.w * 0.5f, deck * 0.5f}); },
           [&](V2 q, float) { return Stone(q, pal.stone_dk, 7, f.seed + 4, f.x0, f.x1, false); });
    c.FillCol([&](V2 q) { return SdBox(q, {f.cx, dtop + 1.5f}, {f.w * 0.5f, 1.5f}); }, Lighten(pal.stone, 0.35f));
    // the parapet: posts and a rail of ice between them, snow along the top
    const int posts = std::max(2, (int)(f.w / 46));
    // posts counts the gaps, so there is one post more than that. A 230 px span has 5 gaps and 6
    // posts, the outer ones 4 px inside the box.
    for (int i = 0; i <= posts; ++i) {
        const float x = f.x0 + 4 + (f.w - 8) * i / posts;
        auto post = [&](V2 q) { return SdBox(q, {x, f.y0 + rail * 0.5f}, {3.5f, rail * 0.5f}, 1); };
        c.Fill(post, [&](V2 q, float) { return Stone(q, Lighten(pal.stone, 0.1f), 6, f.seed + 6, x - 4, x + 4, false); });
        SnowCap(c, post, f.y0 - 2, 4, f.seed + (uint32_t)i, 1.f);
    }
    // The rail comes after the posts and is partly transparent, so the posts show through it.
    auto bar = [&](V2 q) { return SdBox(q, {f.cx, f.y0 + rail * 0.45f}, {f.w * 0.5f - 4, 2.2f}, 1); };
    c.Fill(bar, [&](V2, float) { return WithA(Lighten(pal.ice, 0.45f), 0.85f); });
    // icicles along the deck's edge
    Rng r(f.seed + 55);
    for (float x = f.x0 + 6; x < f.x1 - 6; x += r.F(8, 18)) {
        const float len = r.F(5, 18);
        c.Fill([&](V2 q) { return Inter(-opening(q), SdPolygon(q, {{x - 2.5f, dbot}, {x + 2.5f, dbot}, {x, dbot + len}})); },
               [&](V2, float) { return WithA(Lighten(pal.ice, 0.55f), 0.9f); });
    }
}

// A great arch of crystal rising over the bridge: a ring of faceted ice standing on the box's
// lower corners, a star of crystal on its crown.
void CrystalArch(Canvas& c, const Frame& f, const Palette& pal, int)
{
    const float thick = std::max(12.f, f.w * 0.09f), star = std::min(f.w * 0.09f, 26.f);
    const V2 ac = {f.cx, f.y1};
    // The ring stops 1.6 star sizes short of the box's top. The star's centre is 0.2 above the
    // ring and its points reach 1 further, so it stays inside the box with 0.4 to spare.
    const V2 outer = {f.w * 0.5f, f.h - star * 1.6f}, inner = {outer.x - thick, outer.y - thick};
    auto ellipse = [&](V2 q, V2 r) {
        const V2 d = {(q.x - ac.x) / r.x, (q.y - ac.y) / r.y};
        return (Len(d) - 1) * std::min(r.x, r.y);
    };
    // The ellipses are whole, centred on the box's lower edge; the last term cuts away the half
    // below it.
    auto ring = [&](V2 q) { return Inter(Cut(ellipse(q, outer), ellipse(q, inner)), q.y - f.y1); };
    const V2 crown = {f.cx, f.y1 - outer.y - star * 0.2f};
    c.Glow(crown, star * 4, pal.ice, 0.35f, 2.f, Blend::Add);
    c.Fill(ring, [&](V2 q, float) {
        // facets: bands across the ring, each a little lighter or darker
        const float a = std::atan2(q.y - ac.y, (q.x - ac.x) * outer.y / outer.x);
        const int k = (int)std::floor((a + PI) / (PI / 22));
        Col col = Ice(q, pal.ice, f.seed, f.x0, f.x1);
        col = MixC(col, Lighten(pal.ice, 0.55f), Hash01((uint32_t)k, f.seed) * 0.45f);
        // A bright line along the middle of the ring's thickness, where this halfway ellipse is
        // close to zero.
        const float edge = std::fabs(ellipse(q, {outer.x - thick * 0.5f, outer.y - thick * 0.5f}));
        if (edge < 1.2f) col = Lighten(col, 0.5f);
        return WithA(col, 0.92f);
    });
    SnowCap(c, ring, f.y1 - outer.y - 2, 6, f.seed + 3, 1.f);
    c.FillCol([&](V2 q) { return SdPolygon(q, StarPoly(crown, star, star * 0.42f, 6, 0)); }, Lighten(pal.ice, 0.6f));
    // The smaller star is turned by 30 degrees, half the spacing of six points, so its points fall
    // between those of the larger one.
    c.FillCol([&](V2 q) { return SdPolygon(q, StarPoly(crown, star * 0.55f, star * 0.22f, 6, PI / 6)); }, pal::snow);
    c.Glow(crown, star * 0.8f, pal::snow, 0.8f, 2.f, Blend::Add);
}

} // namespace

Palette PaletteOf(const Line& l)
{
    Palette p;
    p.stone = HexArg(l, "stone", 0x8a9cc0);
    // The dark stone is derived from the same key as the stone, so one setting recolours plinths,
    // chimneys, decks and footings with the walls.
    p.stone_dk = Darken(HexArg(l, "stone", 0x8a9cc0), 0.3f);
    p.roof = HexArg(l, "roof", 0x2f4f86);
    p.timber = HexArg(l, "timber", 0x6b4a32);
    p.ice = HexArg(l, "ice", 0x9fe0ff);
    p.glow = HexArg(l, "glow", 0xffc860);
    p.light = HexArg(l, "light", 0xdfe8ff);
    p.flag = HexArg(l, "flag", 0xc8324a);
    p.trim = HexArg(l, "trim", 0xe8eef8);
    return p;
}

// This list has to match the kinds tested in DrawCastlePiece. A new kind added to only one of them
// would be accepted but not drawn, or drawn but not recognised.
bool KnownPartKind(const std::string& kind)
{
    for (const char* k : {"wall", "tower", "roof", "gate", "keep", "pier", "span", "arch"})
        if (kind == k) return true;
    return KnownVillageKind(kind);
}

// Draws one part into c, which must leave PART_MARGIN around the part's box as FrameOf assumes. A
// kind that neither this chain nor DrawVillagePiece knows returns false before the light is
// applied.
bool DrawCastlePiece(Canvas& c, const CastlePiece& part, const Palette& pal)
{
    const Frame f = FrameOf(part);
    if (part.kind == "wall") Wall(c, f, pal, part.variant);
    else if (part.kind == "tower") TowerBody(c, f, pal, part.variant);
    else if (part.kind == "roof") Roof(c, f, pal, part.variant);
    else if (part.kind == "gate") Gate(c, f, pal, part.variant);
    else if (part.kind == "keep") Keep(c, f, pal, part.variant);
    else if (part.kind == "pier") Pier(c, f, pal, part.variant);
    else if (part.kind == "span") Span(c, f, pal, part.variant);
    else if (part.kind == "arch") CrystalArch(c, f, pal, part.variant);
    else if (!DrawVillagePiece(c, part, pal)) return false;
    // the scene's light over the whole part
    for (Col& px : c.px) {
        // The light colour is applied at 60% strength: a channel of 0.5 multiplies by 0.7, not by
        // half. Alpha is left alone, so the outline of the part does not change.
        px.r = Sat(px.r * Mix(1, pal.light.r, 0.6f));
        px.g = Sat(px.g * Mix(1, pal.light.g, 0.6f));
        px.b = Sat(px.b * Mix(1, pal.light.b, 0.6f));
    }
    (void)BoxOf;
    return true;
}

// Paints from back to front: landscape, snowy rise, stream, gorge, then footings and building
// stacks. The parts themselves are not drawn here, only what stands on their sites. Each layer
// covers the last, so the order matters.
void DrawBackdrop(Canvas& c, const Scene& s, const Palette& pal)
{
    const Line& b = s.backdrop;
    // Without a seed key the scene's id decides, so scene 3 uses 100. Setting the key keeps a
    // picture the same when the scene is renumbered.
    const uint32_t seed = (uint32_t)b.GetI("seed", s.id * 31 + 7);
    DrawLandscape(c, seed, b.GetI("sky", 0), b.GetI("moon", 1) != 0, b.GetI("trees", 1) != 0, b.GetF("snow", 0.3f));
    const float W = (float)c.w, H = (float)c.h;
    // the site: a broad snowy rise the castle stands on
    const float ground = H * b.GetF("ground", 0.8f);
    const float x0 = W * b.GetF("site_x0", 0.18f), x1 = W * b.GetF("site_x1", 0.82f);
    auto rise = [&](V2 p) {
        // t is -1 at the site's left edge, 0 in the middle and 1 at the right edge.
        const float t = (p.x - (x0 + x1) * 0.5f) / ((x1 - x0) * 0.5f);
        // With H 1000 and ground 800 the snow's edge is at 750 in the middle, 800 at both ends of
        // the site and 840 one half width further out.
        const float edge = ground - H * 0.05f * std::max(0.f, 1 - t * t) + H * 0.08f * std::max(0.f, std::fabs(t) - 1) * 0.5f;
        // Negative below the edge, so the fill covers everything from there down. This is a height
        // difference, not a true distance, and the gorge code relies on that.
        return edge + 3 * ValueNoise(p.x * 0.01f, 0.5f, seed) - p.y;
    };
    c.Fill(rise, [&](V2 p, float) {
        const float n = Fbm(p.x * 0.003f, p.y * 0.01f, seed + 3, 3);
        return MixC(pal::snow, Hex(0xB8CCE6), Sat((p.y - ground) / (H * 0.35f) + (n - 0.5f) * 0.4f));
    });
    // Zero or a missing key means no stream; otherwise the value is a fraction of the canvas
    // width.
    if (b.GetF("stream", 0) > 0) Stream(c, W * b.GetF("stream"), W * b.GetF("stream_w", 0.1f), ground, seed);
    // a frozen gorge cut through the site: rock walls falling away on both sides, ledges of snow,
    // mist low down and a frozen river at the bottom
    if (b.Has("gorge_x0")) {
        const float g0 = W * b.GetF("gorge_x0"), g1 = W * b.GetF("gorge_x1", 0.7f), gc = (g0 + g1) * 0.5f;
        auto half = [&](float y) {
            // 0 at ground level and 1 at the bottom of the picture. H - ground is the divisor, so
            // the ground key must stay below 1.
            const float depth = Sat((y - ground) / (H - ground));
            // The square root narrows the gorge quickly near the top and then more slowly: to
            // 77.5% of its width at a quarter of the depth and 55% at the bottom.
            return (g1 - g0) * 0.5f * (1 - 0.45f * std::sqrt(depth));
        };
        auto gorge = [&](V2 p) {
            // The two walls read different columns of the noise, so their ragged edges do not
            // mirror each other.
            const float jag = 14 * Fbm(p.y * 0.03f, p.x < gc ? 1.5f : 7.5f, seed + 41, 3);
            // Adding 1% of H starts the rock slightly below the rise's edge, which leaves a strip
            // of snow as the lip.
            return Inter(rise(p) + H * 0.01f, std::fabs(p.x - gc) - half(p.y) - jag);
        };
        c.Fill(gorge, [&](V2 p, float) {
            const float depth = Sat((p.y - ground) / (H - ground));
            const float side = (p.x - gc) / std::max(1.f, half(p.y));
            // the west wall catches the light, the east wall stays in shadow; the rock splits in
            // upright columns crossed by a few strata, frost whitening its upper reaches
            Col rock = MixC(Hex(0x9aa8c6), Hex(0x46506e), Smooth(-0.7f, 0.6f, side));
            // The noise changes much faster across than down here, giving upright columns; the
            // strata below swap the two rates to get level bands.
            const float columns = Fbm(p.x * 0.045f, p.y * 0.006f, seed + 43, 3);
            rock = MixC(Lighten(rock, 0.12f), Darken(rock, 0.3f), Smooth(0.3f, 0.7f, columns));
            const float strata = ValueNoise(p.x * 0.004f, p.y * 0.05f, seed + 45);
            rock = MixC(rock, Darken(rock, 0.25f), Smooth(0.6f, 0.7f, strata) * 0.6f);
            rock = MixC(rock, Hex(0xe4eefa), Smooth(0.25f, 0.f, depth) * 0.55f);
            rock = Darken(rock, depth * 0.35f);
            // mist and the frozen river low in the gorge
            rock = MixC(rock, Hex(0xa8bcd8), Smooth(0.45f, 0.95f, depth) * 0.35f);
            // The river is tied to the picture's height, not to the gorge's depth, so moving the
            // ground does not move its surface.
            const float river = Smooth(H * 0.9f, H * 0.93f, p.y);
            if (river > 0) {
                Col ice = MixC(Hex(0xcfeaff), Hex(0x8fb4d8), Sat(std::fabs(side)));
                if (std::fabs(ValueNoise(p.x * 0.04f, p.y * 0.3f, seed + 49) - 0.5f) < 0.02f) ice = Lighten(ice, 0.6f);
                rock = MixC(rock, ice, river);
            }
            return rock;
        });
        // the snowy lips of the gorge and icicles hanging over it
        Rng gr(seed + 53);
        for (float x : {g0, g1}) {
            for (int k = 0; k < 7; ++k) {
                // The sign moves the icicles from either lip towards the middle of the gorge,
                // where there is open space to hang in.
                const float ix = x + (x < gc ? 1 : -1) * gr.F(4, 40), len = gr.F(10, 34);
                // rise returns the edge's height minus y, so asking at y = 0 gives the height
                // itself.
                const float lip = rise({ix, 0}) + H * 0.01f;   // the rise's edge over this point
                c.Fill([&](V2 q) { return SdPolygon(q, {{ix - 3, lip - 2}, {ix + 3, lip - 2}, {ix, lip + len}}); },
                       [&](V2, float) { return WithA(Hex(0xd8f0ff), 0.9f); });
            }
        }
    }
    // the footings of every ground part: snowed stone courses a little wider than the part
    Rng r(seed + 101);
    for (const CastlePiece& p : s.parts) {
        // Only parts on layer 1 stand on the ground; the others rest on something else and need no
        // footing.
        if (p.layer != 1) continue;
        // A bridge gets its own footings and skips the scaffolding below.
        if (p.kind == "bridge") {
            BridgeFootings(c, p, pal, seed + (uint32_t)p.id);
            continue;
        }
        // p.x is the part's centre and p.y its foot. The footing reaches 6 px beyond the part on
        // both sides and from 20 px above the foot to 4 below it.
        const float fx0 = p.x - p.w * 0.5f - 6, fx1 = p.x + p.w * 0.5f + 6, fy = p.y;
        auto footing = [&](V2 q) { return SdBox(q, {(fx0 + fx1) * 0.5f, fy - 8}, {(fx1 - fx0) * 0.5f, 12}, 3); };
        c.Fill(footing, [&](V2 q, float) { return Stone(q, pal.stone_dk, 10, seed + (uint32_t)p.id, fx0, fx1, false); });
        SnowCap(c, footing, fy - 22, 9, seed + (uint32_t)p.id, 1.f);
        // scaffolding: poles and planks where the walls will rise
        const float top = p.y - std::min(p.h * 0.75f, 220.f);
        const Col pole = Darken(pal.timber, 0.1f);
        const float inner0 = p.x - p.w * 0.34f, inner1 = p.x + p.w * 0.34f;
        // Poles stand at thirds of the scaffold but never closer than 40 px: a part 300 wide gets
        // four, 68 px apart. The extra 1 keeps rounding in the sum from dropping the last one.
        for (float x = inner0; x <= inner1 + 1; x += std::max(40.f, (inner1 - inner0) / 3)) {
            // The lean comes from one sequence shared by the parts, so adding or reordering a part
            // changes the poles after it. The stones use the part's id and stay as they were.
            const float lean = r.F(-3, 3);
            c.FillCol([&](V2 q) { return SdSegment(q, {x, fy - 10}, {x + lean, top}, 3.f); }, pole);
            c.FillCol([&](V2 q) { return SdSegment(q, {x - 1.5f, fy - 10}, {x + lean - 1.5f, top}, 0.8f); }, Lighten(pole, 0.3f));
        }
        // Plank levels start 60 px above the foot, repeat every 70 and stop short of the pole
        // tops. At the full 220 px there are three, at 60, 130 and 200.
        for (float y = fy - 60; y > top + 10; y -= 70) {
            c.Fill([&](V2 q) { return SdBox(q, {p.x, y}, {inner1 - p.x + 8, 3.5f}); },
                   [&](V2 q, float) { return Planks(q, pal.timber, seed + (uint32_t)y, false); });
            c.FillCol([&](V2 q) { return SdBox(q, {p.x, y - 4}, {inner1 - p.x + 6, 1.6f}, 1.5f); }, pal::snow);
        }
    }
    // stacks of cut stone and timber at the edges of the site
    for (int i = 0; i < 2; ++i) {
        const float sx = i == 0 ? x0 + 40 : x1 - 90;
        for (int k = 0; k < 3; ++k) {
            auto block = [&](V2 q) { return SdBox(q, {sx + k * 26.f, ground - 12}, {12, 10}, 2); };
            // The shading range covers the whole row of three blocks, so the light falls across
            // the stack as one.
            c.Fill(block, [&](V2 q, float) { return Stone(q, pal.stone, 10, seed + 7 * (uint32_t)k, sx - 12, sx + 64, false); });
            SnowCap(c, block, ground - 23, 6, seed + (uint32_t)k, 1.f);
        }
        c.Fill([&](V2 q) { return SdBox(q, {sx + 26, ground - 30}, {36, 5}, 2); },
               [&](V2 q, float) { return Planks(q, pal.timber, seed + 9, false); });
        SnowCap(c, [&](V2 q) { return SdBox(q, {sx + 26, ground - 30}, {36, 5}, 2); }, ground - 36, 5, seed + 11, 1.f);
    }
}

Box AlphaBounds(const Canvas& c)
{
    // Starts inside out, with the minimum at the far corner and the maximum at zero, so the first
    // visible pixel sets all four sides.
    Box b{c.w, c.h, 0, 0};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.At(x, y).a > 1.f / 255) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                // The right and lower sides lie one past the last pixel, so a single pixel at (3,
                // 5) gives {3, 5, 4, 6} and the size is a plain difference.
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
    // Nothing visible leaves the box inside out; callers get an all-zero box instead.
    if (b.x1 <= b.x0) return {0, 0, 0, 0};
    return b;
}

Canvas Crop(const Canvas& c, Box b)
{
    // At least 1 by 1, so the empty box from AlphaBounds still gives a usable canvas.
    Canvas out(std::max(1, b.x1 - b.x0), std::max(1, b.y1 - b.y0));
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            if (b.x0 + x < c.w && b.y0 + y < c.h) out.At(x, y) = c.At(b.x0 + x, b.y0 + y);
    return out;
}

Canvas Icon(const Canvas& part, int size)
{
    Canvas out(size, size);
    // One scale for both directions keeps the proportions and leaves 4 px free at the sides for
    // the shadow. At size 64 a 200 by 100 part gets 0.28 and becomes 56 by 28. Small parts are
    // enlarged in the same way, and size has to be above 8.
    const float s = std::min((size - 8.f) / part.w, (size - 8.f) / part.h);
    const V2 ctr = {size * 0.5f, size * 0.5f};
    Canvas shadow(size, size);
    shadow.DrawTransformed(part, ctr + V2{2, 3}, s, 0);
    // Keeps only the part's outline, at half its alpha, in one dark colour. This is done before
    // the blur so that no colour of the part bleeds into the shadow.
    for (Col& p : shadow.px) p = WithA(pal::night, p.a * 0.5f);
    out.Draw(shadow.Blurred(2), 0, 0);
    out.DrawTransformed(part, ctr, s, 0);
    return out;
}

}  // namespace maker
