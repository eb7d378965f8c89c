// tools/scenemaker/draw_village.cpp — the castle parts that are no fortress: the mill's houses, its
// water wheel and the stone bridge over the stream, and the chapel's nave, belfry, porch and spire.
// Drawn in the same stone, timber and light as the fortress parts, from seeds of the part alone.
#include <algorithm>
#include <cmath>

#include "tools/scenemaker/draw_kit.h"

namespace maker {

using namespace art;

namespace {

// Plaster between dark timber beams: posts, a rail at mid height and braces in each bay.
void HalfTimber(Canvas& c, float x0, float x1, float top, float bottom, const Palette& pal, uint32_t seed)
{
    auto body = [&](V2 q) { return SdBox(q, {(x0 + x1) * 0.5f, (top + bottom) * 0.5f}, {(x1 - x0) * 0.5f, (bottom - top) * 0.5f}); };
    const Col plaster = MixC(Hex(0xf2ead8), pal.light, 0.3f);
    c.Fill(body, [&](V2 q, float) {
        const float n = Fbm(q.x * 0.05f, q.y * 0.05f, seed, 3);
        return Darken(MixC(plaster, Hex(0xd8ccb4), n * 0.6f), Sat((q.x - x0) / (x1 - x0)) * 0.2f);
    });
    const Col beam = Darken(pal.timber, 0.25f);
    // One bay per 60 px of wall, rounded down, with a floor of two: a wall 200 wide gets 3 bays of
    // about 66.7, one 50 wide still gets 2 of 25.
    const int bays = std::max(2, (int)((x1 - x0) / 60));
    const float step = (x1 - x0) / bays, mid = (top + bottom) * 0.5f;
    // The loop runs to bays inclusive because there is one post more than there are bays. The two
    // outer posts are centred on the wall's edges, so cutting them with body leaves half their 7
    // px width.
    for (int i = 0; i <= bays; ++i) {
        const float x = x0 + step * i;
        c.FillCol([&](V2 q) { return Inter(body(q), SdBox(q, {x, mid}, {3.5f, (bottom - top) * 0.5f})); }, beam);
    }
    // The outer rails sit 3.5 px in, half their own thickness, so they lie fully inside the wall.
    for (float y : {top + 3.5f, mid, bottom - 3.5f})
        c.FillCol([&](V2 q) { return Inter(body(q), SdBox(q, {(x0 + x1) * 0.5f, y}, {(x1 - x0) * 0.5f, 3.5f})); }, beam);
    for (int i = 0; i < bays; ++i) {
        const float a = x0 + step * i, b = a + step;
        // Braces fill only the lower half, from mid to bottom. Even bays rise to the right and odd
        // bays fall, so bays 0 and 1 meet at mid height on the post between them.
        const bool rising = (i & 1) == 0;
        c.FillCol([&](V2 q) {
            return Inter(body(q), SdSegment(q, {a, rising ? bottom : mid}, {b, rising ? mid : bottom}, 2.8f));
        }, beam);
    }
}

// A plank door with iron bands and a little snow at its foot.
void Door(Canvas& c, V2 foot, float w, float h, const Palette& pal, uint32_t seed)
{
    // The leaf is a box topped by a half circle as wide as the door. With w = 40 and h = 74 the
    // box is 54 high and the circle's centre lies on its top edge, which brings the crown to 74.
    // Chapel's porch arch relies on this centre, so change both together.
    auto door = [&](V2 q) { return Union(SdBox(q, foot + V2{0, -h * 0.5f + w * 0.25f}, {w * 0.5f, h * 0.5f - w * 0.25f}),
                                         SdCircle(q, foot + V2{0, -h + w * 0.5f}, w * 0.5f)); };
    // The frame is the door's own outline grown by 3 px. It is painted first, and the planks then
    // cover all but that rim.
    c.FillCol([&](V2 q) { return door(q) - 3; }, Darken(pal.stone, 0.45f));
    c.Fill(door, [&](V2 q, float) { return Planks(q, pal.timber, seed, true); });
    for (float y : {foot.y - h * 0.3f, foot.y - h * 0.7f})
        c.FillCol([&](V2 q) { return Inter(door(q), SdBox(q, {foot.x, y}, {w * 0.5f, 1.8f})); }, Hex(0x2a2c38));
    c.Glow(foot + V2{w * 0.3f, -h * 0.45f}, 2.5f, pal::gold_lt, 1.f, 1.5f);
    c.FillCol([&](V2 q) { return SdBox(q, foot + V2{0, -2}, {w * 0.5f + 3, 3}, 2); }, pal::snow);
}

// A square window with shutters open either side, warm light inside.
void ShutteredWindow(Canvas& c, V2 at, float s, const Palette& pal)
{
    c.Glow(at, s * 1.6f, pal.glow, 0.35f, 2.f, Blend::Add);
    // A shutter reaches from 0.55 s to 1.15 s off the middle, so its inner edge touches the pane.
    // The frame painted next overlaps it by 2 px and hides the joint.
    for (float side : {-1.f, 1.f})
        c.Fill([&](V2 q) { return SdBox(q, at + V2{side * s * 0.85f, 0}, {s * 0.3f, s * 0.55f}); },
               [&](V2 q, float) { return Planks(q, Darken(pal.roof, 0.1f), 7, true); });
    c.FillCol([&](V2 q) { return SdBox(q, at, {s * 0.55f + 2, s * 0.55f + 2}); }, Darken(pal.timber, 0.4f));
    // The blend is measured over 2 s while the pane is only 1.1 s high, so it runs from 0.225 at
    // the top to 0.775 at the bottom and stays short of both pure tones.
    c.Fill([&](V2 q) { return SdBox(q, at, {s * 0.55f, s * 0.55f}); },
           [&](V2 q, float) { return MixC(Lighten(pal.glow, 0.5f), pal.glow, Sat((q.y - at.y + s) / (2 * s))); });
    c.FillCol([&](V2 q) { return Union(SdBox(q, at, {0.9f, s * 0.55f}), SdBox(q, at, {s * 0.55f, 0.9f})); }, Darken(pal.timber, 0.4f));
    c.FillCol([&](V2 q) { return SdBox(q, at + V2{0, s * 0.6f}, {s * 0.7f, 2}, 1.5f); }, pal::snow);
}

// Icicles hanging from a line.
void Icicles(Canvas& c, float x0, float x1, float y, float longest, const Palette& pal, uint32_t seed)
{
    // A generator of its own, started from the seed, gives the same row of icicles on each run,
    // whatever else has been drawn.
    Rng r(seed);
    // The row keeps 5 px clear of both ends, so a line of 10 px or less gets no icicles. Steps of
    // 8 to 18 px are wider than the 5 px base, which keeps neighbours apart.
    for (float x = x0 + 5; x < x1 - 5; x += r.F(8, 18)) {
        const float len = r.F(longest * 0.3f, longest);
        c.Fill([&](V2 q) { return SdPolygon(q, {{x - 2.5f, y}, {x + 2.5f, y}, {x, y + len}}); },
               [&](V2, float) { return WithA(Lighten(pal.ice, 0.5f), 0.9f); });
    }
}

// ---- the mill ---------------------------------------------------------------------------------

// variant 0: the stone ground floor of a house, a door and two windows; 1: a planked granary on
// mushroom-shaped staddle stones with a loading door; 2: a half-timbered upper storey jutting out.
void House(Canvas& c, const Frame& f, const Palette& pal, int variant)
{
    // Variants 1 and 2 draw their storey and return; any other number falls through to the stone
    // ground floor.
    if (variant == 1) {
        const float lift = std::min(f.h * 0.18f, 34.f), bottom = f.y1 - lift;
        // At least two stones, as the spacing below divides by stones - 1. For a width of 220
        // there are 4, about 65.3 px apart; the first and last stand 12 px in, half a cap's width,
        // so the caps end flush with the box.
        const int stones = std::max(2, (int)(f.w / 55));
        for (int i = 0; i < stones; ++i) {
            const float x = f.x0 + 12 + (f.w - 24) * i / (stones - 1);
            c.Fill([&](V2 q) { return SdBox(q, {x, f.y1 - lift * 0.45f}, {5, lift * 0.45f}, 2); },
                   [&](V2 q, float) { return Stone(q, pal.stone_dk, 6, f.seed + (uint32_t)i, x - 5, x + 5, true); });
            // The post stops at nine tenths of the lift, and this cap covers the gap between it
            // and the floor above.
            c.Fill([&](V2 q) { return SdBox(q, {x, bottom + 2}, {12, 3.5f}, 3); },
                   [&](V2 q, float) { return Stone(q, pal.stone, 5, f.seed + 30 + (uint32_t)i, x - 12, x + 12, true); });
        }
        // The boards end 2 px short of bottom; the sill beam, painted later from bottom - 7 to
        // bottom + 1, covers that edge.
        auto body = [&](V2 q) { return SdBox(q, {f.cx, (f.y0 + bottom) * 0.5f}, {f.w * 0.5f, (bottom - f.y0) * 0.5f - 2}); };
        c.Fill(body, [&](V2 q, float) {
            return Darken(Planks(q, pal.timber, f.seed, true), Sat((q.x - f.x0) / f.w) * 0.3f);
        });
        // a sill beam and the loading door with its hoist beam above
        c.FillCol([&](V2 q) { return SdBox(q, {f.cx, bottom - 3}, {f.w * 0.5f + 3, 4}); }, Darken(pal.timber, 0.4f));
        const float dw = std::min(f.w * 0.28f, 44.f), dh = (bottom - f.y0) * 0.55f;
        const V2 dc = {f.cx, f.y0 + (bottom - f.y0) * 0.45f};
        c.FillCol([&](V2 q) { return SdBox(q, dc, {dw * 0.5f + 3, dh * 0.5f + 3}); }, Darken(pal.timber, 0.5f));
        c.Fill([&](V2 q) { return SdBox(q, dc, {dw * 0.5f, dh * 0.5f}); },
               [&](V2 q, float) { return Planks(q, Lighten(pal.timber, 0.12f), f.seed + 3, false); });
        c.FillCol([&](V2 q) { return SdSegment(q, {dc.x - dw * 0.5f, dc.y - dh * 0.5f}, {dc.x + dw * 0.5f, dc.y + dh * 0.5f}, 2); },
                  Darken(pal.timber, 0.45f));
        c.FillCol([&](V2 q) { return SdBox(q, {f.cx, f.y0 + 6}, {f.w * 0.5f + 2, 3}); }, Darken(pal.timber, 0.4f));
        SnowCap(c, body, f.y0 + 1, 6, f.seed + 5, 1.f);
        return;
    }
    if (variant == 2) {
        // The wall stops 8 px above the foot and the jetty beam is 10 px high, so the two overlap
        // by 2 px and no gap shows.
        HalfTimber(c, f.x0, f.x1, f.y0, f.y1 - 8, pal, f.seed);
        // the jetty beam it stands on, with icicles
        c.FillCol([&](V2 q) { return SdBox(q, {f.cx, f.y1 - 5}, {f.w * 0.5f, 5}); }, Darken(pal.timber, 0.35f));
        // These hang below the part's own box by up to 14 px, which fits in the 24 px of
        // PART_MARGIN. Longer ones must stay within that margin or the canvas cuts them off.
        Icicles(c, f.x0, f.x1, f.y1, 14, pal, f.seed + 11);
        // One window per 110 px, at least one, each in the middle of an equal share of the wall:
        // at 220 wide they stand at a quarter and three quarters.
        const int wins = std::max(1, (int)(f.w / 110));
        for (int i = 0; i < wins; ++i)
            ShutteredWindow(c, {f.x0 + f.w * (i + 0.5f) / wins, f.y0 + (f.y1 - f.y0) * 0.48f}, std::min(f.h * 0.16f, 16.f), pal);
        return;
    }
    auto body = [&](V2 q) { return SdBox(q, {f.cx, (f.y0 + f.y1) * 0.5f}, {f.w * 0.5f, f.h * 0.5f}); };
    c.Fill(body, [&](V2 q, float) { return Stone(q, pal.stone, 12, f.seed, f.x0, f.x1, false); });
    // quoins at the corners
    for (float x : {f.x0 + 7, f.x1 - 7})
        for (float y = f.y0 + 9; y < f.y1; y += 24)
            c.Fill([&](V2 q) { return SdBox(q, {x, y}, {7, 5}); },
                   [&](V2 q, float) { return Stone(q, Lighten(pal.stone, 0.18f), 10, f.seed + 1, f.x0, f.x1, false); });
    const float dh = std::min(f.h * 0.55f, 74.f);
    Door(c, {f.x0 + f.w * 0.3f, f.y1}, std::min(f.w * 0.16f, 40.f), dh, pal, f.seed + 2);
    const float ws = std::min(f.h * 0.13f, 16.f);
    ShutteredWindow(c, {f.x0 + f.w * 0.62f, f.y0 + f.h * 0.42f}, ws, pal);
    // The second window needs the width: at 200 px the two centres are 44 px apart, and with s =
    // 16 each window's shutters reach 18.4 px to the side.
    if (f.w > 200) ShutteredWindow(c, {f.x0 + f.w * 0.84f, f.y0 + f.h * 0.42f}, ws, pal);
    SnowCap(c, body, f.y0 + 1, 6, f.seed + 3, 1.f);
    c.Fill([&](V2 q) { return Inter(body(q) - 3, (f.y1 - 8 - 5 * ValueNoise(q.x * 0.07f, 4.5f, f.seed)) - q.y); },
           [&](V2, float) { return pal::snow; });
}

// The water wheel: a timber rim on eight spokes, paddles all round with frost on their tips, the
// hub on its iron axle. It looks the same after an eighth of a turn, so it may turn about its middle.
void Wheel(Canvas& c, const Frame& f, const Palette& pal, int)
{
    const float r = std::min(f.w, f.h) * 0.5f - 4;
    // The wheel rests near the foot of the box. Its hub is the middle of the box as long as the
    // box is no taller than wide; in one 160 x 200, r is 76 and the hub lies 20 px below the
    // middle. Code that turns the picture needs the hub.
    const V2 ctr = {f.cx, f.y1 - r - 4};
    const Col wood = pal.timber, dark = Darken(pal.timber, 0.45f);
    // Both counts are multiples of eight, so an eighth of a turn moves the outline by two paddles
    // and one spoke onto itself. Other counts must keep that.
    constexpr int PADDLES = 16, SPOKES = 8;
    // paddles first, standing out of the rim
    for (int i = 0; i < PADDLES; ++i) {
        const float a = i * 2 * PI / PADDLES;
        const V2 d = {std::cos(a), std::sin(a)};
        const V2 a0 = ctr + d * (r * 0.78f), a1 = ctr + d * r;
        c.Fill([&](V2 q) { return SdSegment(q, a0, a1, 4.5f); }, [&](V2 q, float) {
            return MixC(Lighten(wood, 0.15f), Darken(wood, 0.3f), Sat((q.x - f.x0) / f.w));
        });
        c.FillCol([&](V2 q) { return SdSegment(q, a1 - d * 4, a1, 3.5f); }, WithA(Lighten(pal.ice, 0.4f), 0.9f));
    }
    // two rims
    for (float rr : {r * 0.8f, r * 0.62f})
        c.Fill([&](V2 q) { return std::fabs(Len(q - ctr) - rr) - 4.f; }, [&](V2 q, float) {
            const float grain = Fbm(std::atan2(q.y - ctr.y, q.x - ctr.x) * 8, rr * 0.1f, 5, 2);
            return MixC(dark, Lighten(wood, 0.2f), Sat(0.3f + grain * 0.6f));
        });
    for (int i = 0; i < SPOKES; ++i) {
        // The half step puts spokes at 22.5, 67.5 degrees and so on, in line with every second
        // paddle. They start 10 px from the centre, under the hub of radius 13 that is painted
        // afterwards.
        const float a = (i + 0.5f) * 2 * PI / SPOKES;
        const V2 d = {std::cos(a), std::sin(a)};
        c.FillCol([&](V2 q) { return SdSegment(q, ctr + d * 10, ctr + d * (r * 0.8f), 3.f); }, MixC(wood, dark, 0.3f));
    }
    c.Fill([&](V2 q) { return SdCircle(q, ctr, 13); }, [&](V2 q, float) {
        return MixC(Lighten(wood, 0.25f), dark, Sat(Len(q - ctr) / 16));
    });
    c.FillCol([&](V2 q) { return SdCircle(q, ctr, 5); }, Hex(0x30323e));
}

// A humped stone bridge: one arch over the stream, a snowy parapet and a lantern post at each end.
void Bridge(Canvas& c, const Frame& f, const Palette& pal, int)
{
    // Here deck is the roadway's height at the two ends, and y grows downwards. With h = 200 the
    // hump is 36, so the road lies at y0 + 92 at the ends and rises to y0 + 56 in the middle.
    const float hump = f.h * 0.18f, deck = f.y0 + f.h * 0.28f + hump;
    auto top_at = [&](float x) {
        const float t = (x - f.cx) / (f.w * 0.5f);
        // A parabola: t is -1 and 1 at the ends and 0 in the middle, so halfway out the road still
        // has three quarters of the hump. Wall, parapet, coping and lanterns all take their height
        // from here and stay together.
        return deck - hump * (1 - t * t);
    };
    // The arch spans 60% of the width. Taking 95% of the height below deck keeps its crown under
    // the road: with h = 200 it is at y0 + 97.4, some 41 px below the top of the hump.
    const float aw = f.w * 0.3f, ah = (f.y1 - deck) * 0.95f;
    auto arch = [&](V2 q) {
        const float dx = (q.x - f.cx) / aw, dy = (q.y - f.y1) / ah;
        // An ellipse's distance, exact only in its sign and on the edge itself. Scaling by the
        // smaller radius means it does not overstate: with aw = 120 and ah = 102.6, a point 10 px
        // outside the springing reads 8.55. The ring of arch stones, set to 10, is therefore about
        // 11.7 px wide there.
        return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(aw, ah);
    };
    auto body = [&](V2 q) { return Cut(Inter(SdBox(q, {f.cx, (f.y0 + f.y1) * 0.5f}, {f.w * 0.5f, f.h * 0.5f}), top_at(q.x) - q.y), arch(q)); };
    c.Fill(body, [&](V2 q, float) { return Stone(q, pal.stone, 11, f.seed, f.x0, f.x1, false); });
    // the arch's voussoirs
    c.Fill([&](V2 q) { return Inter(Inter(Cut(arch(q) - 10, arch(q)), q.y - (f.y1 - 1)), top_at(q.x) - q.y); }, [&](V2 q, float) {
        const float a = std::atan2(q.y - f.y1, q.x - f.cx);
        // Above the springing the angle runs from -PI to 0, which gives stones 0 to 10. The odd
        // number puts one stone, k = 5, right at the crown in the lighter tone and makes both ends
        // match.
        const int k = (int)std::floor((a + PI) / (PI / 11));
        return (k & 1) ? Lighten(pal.stone, 0.22f) : Lighten(pal.stone, 0.08f);
    });
    // the parapet along the hump, with its coping and snow
    const float ph = std::min(f.h * 0.22f, 24.f);
    auto parapet = [&](V2 q) { return Inter(Inter(q.y - top_at(q.x), top_at(q.x) - ph - q.y), std::fabs(q.x - f.cx) - f.w * 0.5f); };
    c.Fill(parapet, [&](V2 q, float) { return Stone(q, Lighten(pal.stone, 0.06f), 8, f.seed + 4, f.x0, f.x1, false); });
    // The coping is a 5 px band centred on the parapet's upper edge, reaching 2 px past each end
    // of the bridge.
    c.FillCol([&](V2 q) { return Inter(std::fabs(q.y - (top_at(q.x) - ph)) - 2.5f, std::fabs(q.x - f.cx) - f.w * 0.5f - 2); },
              Lighten(pal.stone, 0.3f));
    SnowCap(c, parapet, f.y0 + 2, 7, f.seed + 5, 1.f);
    for (float s : {-1.f, 1.f}) {
        const float x = f.cx + s * (f.w * 0.5f - 10);
        // The post stands on the parapet's top at its own x, so it follows the slope there. The
        // lantern's box starts 24 px up and the post ends at 26, so they overlap.
        const float y = top_at(x) - ph;
        c.FillCol([&](V2 q) { return SdSegment(q, {x, y}, {x, y - 26}, 2.2f); }, Hex(0x2a2c38));
        c.Glow({x, y - 30}, 14, pal.glow, 0.55f, 2.f, Blend::Add);
        c.FillCol([&](V2 q) { return SdBox(q, {x, y - 30}, {4, 6}, 2); }, Lighten(pal.glow, 0.6f));
    }
    Icicles(c, f.cx - aw * 0.7f, f.cx + aw * 0.7f, f.y1 - ah * 0.98f, 14, pal, f.seed + 7);
}

// ---- the chapel -------------------------------------------------------------------------------

// A tall pointed window of coloured glass lit from inside, in a stone frame.
void Lancet(Canvas& c, V2 foot, float w, float h, const Palette& pal)
{
    const float r = w * 0.5f;
    auto pane = [&](V2 q) {
        const V2 a = foot + V2{-r, -h + w}, b = foot + V2{r, -h + w};
        // Two circles of radius w, centred on the two springing points, cross in a pointed arch
        // 0.866 w high: with w = 20 and h = 80 the tip is at 77.3. Below the springing the huge
        // value counts as far outside, leaving the box alone to shape the pane.
        const float arch = q.y < foot.y - h + w ? Inter(SdCircle(q, a, w), SdCircle(q, b, w)) : 1e9f;
        return Union(SdBox(q, foot + V2{0, -(h - w) * 0.5f}, {r, (h - w) * 0.5f}), arch);
    };
    c.Glow(foot + V2{0, -h * 0.5f}, w * 1.6f, pal.glow, 0.35f, 2.f, Blend::Add);
    c.FillCol([&](V2 q) { return pane(q) - 3; }, Lighten(pal.stone, 0.25f));
    c.Fill(pane, [&](V2 q, float) {
        // small panes of warm gold, rose and sky blue
        const int i = (int)std::floor((q.x - foot.x + 40) / 5), j = (int)std::floor((q.y - foot.y + 400) / 7);
        // Cells are 5 x 7 px and counted from the window's foot. With the fixed 77 in the hash,
        // lancets of one size share one pattern of colours wherever they stand.
        const float k = Hash01((uint32_t)i, (uint32_t)j, 77);
        const Col glass = k < 0.5f ? pal.glow : k < 0.75f ? Hex(0xe88aa0) : Hex(0x8ac4f0);
        return MixC(Lighten(glass, 0.35f), glass, Sat((q.y - foot.y + h) / h));
    });
    // The bars are cut with the pane, as the upright one is h tall and would otherwise stick out
    // above the pointed tip.
    c.FillCol([&](V2 q) { return Inter(pane(q), Union(SdBox(q, foot + V2{0, -h * 0.5f}, {0.8f, h * 0.5f}), SdBox(q, foot + V2{0, -h * 0.45f}, {r, 0.8f}))); },
              Darken(pal.stone, 0.6f));
    c.FillCol([&](V2 q) { return SdBox(q, foot + V2{0, 1}, {r + 4, 2}, 1.5f); }, pal::snow);
}

// variant 0: the nave, a long hall of pale stone between buttresses with tall lit windows;
// 1: the bell tower's square shaft with narrow windows; 2: the porch with its arched door;
// 3: the apse, the half-round end of the hall, shaded as a drum.
void Chapel(Canvas& c, const Frame& f, const Palette& pal, int variant)
{
    // The nave's wall is 8 px narrower on each side, so that its outer buttresses, centred on the
    // wall's ends, stay almost within the box.
    auto body = [&](V2 q) { return SdBox(q, {f.cx, (f.y0 + f.y1) * 0.5f}, {f.w * 0.5f - (variant == 0 ? 8 : 0), f.h * 0.5f}); };
    const bool round = variant == 3;
    c.Fill(body, [&](V2 q, float) { return Stone(q, pal.stone, variant == 1 ? 13 : 11, f.seed, f.x0, f.x1, round); });
    c.FillCol([&](V2 q) { return SdBox(q, {f.cx, f.y1 - 6}, {f.w * 0.5f - (variant == 0 ? 8 : 0), 6}); }, Darken(pal.stone, 0.25f));
    if (variant == 0) {
        // One bay per 95 px, at least two. A nave 400 wide has 4 bays of 96 px, 5 buttresses on
        // their borders and a window in the middle of each bay.
        const int bays = std::max(2, (int)(f.w / 95));
        for (int i = 0; i <= bays; ++i) {   // stepped buttresses
            const float x = f.x0 + 8 + (f.w - 16) * i / bays;
            // The step is at 70% of the height, where the 18 px wide lower box ends; the 12 px
            // wide one goes on to 90%, which is also where the snow is laid.
            auto but = [&](V2 q) { return Union(SdBox(q, {x, f.y1 - f.h * 0.35f}, {9, f.h * 0.35f}), SdBox(q, {x, f.y1 - f.h * 0.45f}, {6, f.h * 0.45f})); };
            c.Fill(but, [&](V2 q, float) { return Stone(q, Lighten(pal.stone, 0.1f), 9, f.seed + 3, x - 9, x + 9, true); });
            SnowCap(c, but, f.y1 - f.h * 0.9f, 5, f.seed + (uint32_t)i, 1.f);
        }
        for (int i = 0; i < bays; ++i)
            Lancet(c, {f.x0 + 8 + (f.w - 16) * (i + 0.5f) / bays, f.y1 - f.h * 0.22f}, std::min(f.w * 0.05f, 22.f), f.h * 0.55f, pal);
    } else if (variant == 1) {
        // The lancets take their foot, not their middle: they cover 22% to 42% and 58% to 78% of
        // the shaft, leaving the top to the clock.
        Lancet(c, {f.cx, f.y0 + f.h * 0.42f}, std::min(f.w * 0.12f, 14.f), f.h * 0.2f, pal);
        Lancet(c, {f.cx, f.y0 + f.h * 0.78f}, std::min(f.w * 0.12f, 14.f), f.h * 0.2f, pal);
        // a string course under the belfry and a round clock face
        c.FillCol([&](V2 q) { return SdBox(q, {f.cx, f.y0 + 5}, {f.w * 0.5f + 3, 4}); }, Lighten(pal.stone, 0.25f));
        const V2 clock = {f.cx, f.y0 + f.h * 0.12f + 6};
        const float cr = std::min(f.w * 0.22f, 18.f);
        c.FillCol([&](V2 q) { return SdCircle(q, clock, cr + 3); }, pal::gold_dk);
        c.FillCol([&](V2 q) { return SdCircle(q, clock, cr); }, Hex(0xf4f0e4));
        for (int k = 0; k < 12; ++k) {
            const V2 d = {std::cos(k * PI / 6), std::sin(k * PI / 6)};
            c.FillCol([&](V2 q) { return SdSegment(q, clock + d * (cr * 0.75f), clock + d * (cr * 0.9f), 0.8f); }, Hex(0x30323e));
        }
        // The hands stand at three o'clock, the long one straight up and the short one to the
        // right.
        c.FillCol([&](V2 q) { return Union(SdSegment(q, clock, clock + V2{0, -cr * 0.7f}, 1.2f), SdSegment(q, clock, clock + V2{cr * 0.45f, 0}, 1.4f)); },
                  Hex(0x30323e));
    } else if (variant == 2) {

        const float dw = std::min(f.w * 0.38f, 46.f);
        // The same centre that Door finds for its arch with this width and height. The ring starts
        // 3 px out, just where the door's frame ends, and is cut off below the centre.
        const V2 arc = {f.cx, f.y1 - f.h * 0.75f + dw * 0.5f};
        c.Fill([&](V2 q) { return Inter(Cut(SdCircle(q, arc, dw * 0.5f + 10), SdCircle(q, arc, dw * 0.5f + 3)), q.y - arc.y); },
               [&](V2, float) { return Lighten(pal.stone, 0.25f); });
        Door(c, {f.cx, f.y1}, dw, f.h * 0.75f, pal, f.seed + 2);
    } else {
        const int n = 3;
        for (int i = 0; i < n; ++i)
            Lancet(c, {f.x0 + f.w * (0.2f + 0.3f * i), f.y1 - f.h * 0.25f}, std::min(f.w * 0.08f, 12.f), f.h * 0.45f, pal);
    }
    SnowCap(c, body, f.y0 + 1, 6, f.seed + 4, 1.f);
    c.Fill([&](V2 q) { return Inter(body(q) - 3, (f.y1 - 8 - 5 * ValueNoise(q.x * 0.07f, 4.5f, f.seed)) - q.y); },
           [&](V2, float) { return pal::snow; });
}

// The open belfry: stone piers around arched openings, a bronze bell hanging in the middle one.
void Belfry(Canvas& c, const Frame& f, const Palette& pal, int)
{
    // The 10 px above the stone leave room for the cornice and the snow on it.
    const float top = f.y0 + 10;
    auto block = [&](V2 q) { return SdBox(q, {f.cx, (top + f.y1) * 0.5f}, {f.w * 0.5f, (f.y1 - top) * 0.5f}); };
    const float ow = f.w * 0.17f, oh = (f.y1 - top) * 0.62f, sill = f.y1 - 10;
    auto opening = [&](V2 q, float x) {
        // A box up to the springing with a circle on top, oh high in all; oh must stay larger than
        // ow or the box turns inside out.
        return Union(SdBox(q, {x, sill - (oh - ow) * 0.5f}, {ow, (oh - ow) * 0.5f}), SdCircle(q, {x, sill - oh + ow}, ow));
    };
    auto openings = [&](V2 q) { return Union(opening(q, f.cx - f.w * 0.27f), Union(opening(q, f.cx), opening(q, f.cx + f.w * 0.27f))); };
    // the dark inside, the bell, then the piers around
    c.FillCol([&](V2 q) { return openings(q) - 1; }, Hex(0x1c2236));
    const V2 bell = {f.cx, sill - oh * 0.45f};
    const float br = ow * 0.8f;
    c.FillCol([&](V2 q) { return SdSegment(q, {f.cx, sill - oh + ow * 0.3f}, bell + V2{0, -br}, 1.5f); }, Hex(0x30323e));
    c.Fill([&](V2 q) {
               const float t = Sat((q.y - (bell.y - br)) / (2 * br));
               // The bell flares with the square of the depth: its half width is 0.45 br at the
               // top, about 0.59 br halfway down and br at the lip.
               return Inter(std::fabs(q.x - bell.x) - br * (0.45f + 0.55f * t * t), std::fabs(q.y - bell.y) - br);
           },
           [&](V2 q, float) { return MixC(pal::gold_lt, pal::gold_dk, Sat((q.x - bell.x + br) / (2 * br))); });
    // The stone comes after the bell and its rope, so it covers whatever of them lies outside the
    // openings.
    c.Fill([&](V2 q) { return Cut(block(q), openings(q)); },
           [&](V2 q, float) { return Stone(q, pal.stone, 11, f.seed, f.x0, f.x1, false); });
    c.FillCol([&](V2 q) { return SdBox(q, {f.cx, top + 3}, {f.w * 0.5f + 4, 5}); }, Lighten(pal.stone, 0.25f));
    SnowCap(c, [&](V2 q) { return SdBox(q, {f.cx, top + 3}, {f.w * 0.5f + 4, 5}); }, f.y0, 7, f.seed + 2, 1.f);
    SnowCap(c, [&](V2 q) { return SdBox(q, {f.cx, sill + 4}, {f.w * 0.5f, 5}); }, sill - 2, 4, f.seed + 3, 1.f);
}

// A slender eight-sided spire of slate with a golden star on its tip.
void Spire(Canvas& c, const Frame& f, const Palette& pal, int)
{
    const float tip = f.y0 + 16, foot = f.y1;
    const Poly shape = {{f.x0, foot}, {f.x1, foot}, {f.cx + 2, tip}, {f.cx - 2, tip}};
    auto spire = [&](V2 q) { return SdPolygon(q, shape); };
    c.Fill(spire, [&](V2 q, float) {
        // the facets: a lit one, a middle one and a shaded one
        const float t = (q.x - f.cx) / std::max(1.f, (f.w * 0.5f) * (q.y - tip) / (foot - tip));
        // Here t runs from -1 to 1 across the spire at this height, so the facets narrow towards
        // the tip. With w = 100, halfway down the half width is 25, and a pixel 10 px right of the
        // middle has t = 0.4 and is shaded. The floor of 1 px keeps the division sound at the tip.
        Col col = t < -0.35f ? Lighten(pal.roof, 0.2f) : t < 0.35f ? pal.roof : Darken(pal.roof, 0.35f);
        const int row = (int)std::floor((q.y - tip) / 8);
        // fmod keeps the sign of its input, so 800 is added for pixels above the tip; as a
        // multiple of 8 it does not shift the courses.
        if (std::fmod(q.y - tip + 800, 8.f) < 1.2f) col = Darken(col, 0.3f);
        // Adding 8 keeps the value positive down to t = -2, since converting a negative float to
        // unsigned is undefined.
        return MixC(col, Lighten(col, 0.1f), Hash01((uint32_t)row, (uint32_t)(t * 4 + 8), f.seed) * 0.5f);
    });
    // snow caught on the bands and drifted at the foot
    for (float k : {0.45f, 0.7f})
        c.Fill([&](V2 q) { return Inter(spire(q) + 0.5f, std::fabs(q.y - (tip + (foot - tip) * k)) - 2.5f); },
               [&](V2, float) { return pal::snow; });
    c.Fill([&](V2 q) { return Inter(spire(q) + 0.5f, (foot - 10 - 4 * ValueNoise(q.x * 0.08f, 2.5f, f.seed + 1)) - q.y); },
           [&](V2, float) { return pal::snow; });
    c.FillCol([&](V2 q) { return SdSegment(q, {f.cx, tip + 2}, {f.cx, f.y0 + 6}, 1.4f); }, pal::gold_dk);
    // The star's points reach 4 px above the box and its glow further, into the margin around the
    // part.
    const Poly star = StarPoly({f.cx, f.y0 + 4}, 8, 3.2f, 5, -PI / 2);
    c.Glow({f.cx, f.y0 + 4}, 16, pal::gold_lt, 0.6f, 2.f, Blend::Add);
    c.FillCol([&](V2 q) { return SdPolygon(q, star); }, pal::gold_lt);
}

} // namespace

void Stream(Canvas& c, float x, float width, float ground, uint32_t seed)
{
    const float H = (float)c.h, back = ground - H * 0.13f;
    // The bend starts from zero at the back and swings by up to 0.35 of the width. The second term
    // leans the whole stream: 400 px above the bottom it lies 100 px further left.
    auto centre = [&](float y) { return x + std::sin((y - back) * 0.012f) * width * 0.35f - (H - y) * 0.25f; };
    // A quarter of the width at the back grows evenly to all of it at the bottom, which gives the
    // depth: for 200 the half width goes from 25 to 100.
    auto half = [&](float y) { return width * 0.5f * (0.25f + 0.75f * Sat((y - back) / (H - back))); };
    auto bed = [&](V2 q) { return Inter(std::fabs(q.x - centre(q.y)) - half(q.y), back - q.y); };
    // dark banks where the snow breaks off, then the ice with a channel of open water in the middle
    c.Fill([&](V2 q) { return bed(q) - 3; }, [&](V2 q, float) { return MixC(Hex(0x8aa4c8), Hex(0x5a7098), Sat((q.y - back) / (H - back))); });
    c.Fill(bed, [&](V2 q, float) {
        const float t = (q.x - centre(q.y)) / std::max(1.f, half(q.y));
        const float n = Fbm(q.x * 0.01f, q.y * 0.04f, seed + 17, 3);
        Col ice = MixC(Hex(0xd8eefc), Hex(0x9cc4e8), Sat(std::fabs(t) * 0.4f + n * 0.6f));
        const float open = 0.32f + 0.1f * (ValueNoise(q.y * 0.02f, 0.5f, seed + 3) - 0.5f);
        // t is -1 and 1 at the banks, so the open water takes roughly the middle third. The sine
        // shifts the channel sideways by up to a tenth of the half width.
        if (std::fabs(t + 0.1f * std::sin(q.y * 0.05f)) < open) {
            const float ripple = 0.5f + 0.5f * std::sin(q.y * 0.45f + Fbm(q.x * 0.05f, q.y * 0.02f, seed, 2) * 6);
            ice = MixC(Hex(0x1c3a66), Hex(0x3c6a9c), ripple * 0.6f);
        }
        return ice;
    });
    // snow drifting over the edges of the ice
    c.Fill([&](V2 q) { return Inter(Inter(bed(q) - 1, -(bed(q) + 4 + 5 * ValueNoise(q.y * 0.05f, 2.5f, seed))), back - q.y); },
           [&](V2, float) { return pal::snow; });
}

void BridgeFootings(Canvas& c, const CastlePiece& p, const Palette& pal, uint32_t seed)
{
    for (float s : {-1.f, 1.f}) {
        // Unlike the part painters this works in the backdrop's coordinates, with p.x the middle
        // and p.y the foot. For a bridge 400 wide the footings are centred 178 px out and end at
        // 204, so 4 px show beyond it.
        const float x = p.x + s * (p.w * 0.5f - 22);
        auto footing = [&](V2 q) { return SdBox(q, {x, p.y - 10}, {26, 14}, 3); };
        c.Fill(footing, [&](V2 q, float) { return Stone(q, pal.stone_dk, 10, seed, x - 26, x + 26, false); });
        // s + 2 gives 1 and 3, so each side gets its own snow and no negative value is cast.
        SnowCap(c, footing, p.y - 26, 8, seed + (uint32_t)(s + 2), 1.f);
    }
}

namespace {

using KindFn = void (*)(Canvas&, const Frame&, const Palette&, int);
struct Kind {
    const char* name;
    KindFn      draw;
};
// Both functions below read this table, so a new kind needs a painter with the KindFn signature
// and a row here. Painters without variants still take the int for that reason.
constexpr Kind VILLAGE_KINDS[] = {
    {"house", House}, {"wheel", Wheel}, {"bridge", Bridge}, {"chapel", Chapel}, {"belfry", Belfry}, {"spire", Spire},
};

} // namespace

bool KnownVillageKind(const std::string& kind)
{
    for (const Kind& k : VILLAGE_KINDS)
        if (kind == k.name) return true;
    return false;
}

bool DrawVillagePiece(Canvas& c, const CastlePiece& part, const Palette& pal)
{
    for (const Kind& k : VILLAGE_KINDS)
        if (part.kind == k.name) {
            // The frame is built from the part alone, so the canvas must already have the margin
            // that DrawCastlePiece describes.
            k.draw(c, FrameOf(part), pal, part.variant);
            return true;
        }
    return false;
}

}  // namespace maker
