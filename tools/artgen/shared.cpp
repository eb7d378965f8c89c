// tools/artgen/shared.cpp — the style table and the pictures several styles share: gems,
// snowflakes, sparkles, coins, keys and the winter landscape.
#include "tools/artgen/art.h"

#include <algorithm>
#include <cstring>

namespace art {

// Finds a drawing style by name and paints the pictures that styles share. Gems, coins and keys
// each pass their outline as a distance function to DropShadow and then to ShadeShape, so shadow
// and body agree, and their proportions are fractions of one size. DrawLandscape paints from back
// to front, sky, stars, aurora, moon, ridges with their pines and falling snow, because later
// steps cover earlier ones. Its random choices all come from the seed.
static const StyleDef* const kTables[] = {kGuiStyles, kBoardStyles, kFxStyles, kSceneStyles, kPortraitStyles,
                                          kScanStyles, kHudStyles, kShopStyles, kWizardStyles,
                                          kJigsawStyles, kMahjongStyles, kThingStyles};

StyleFn FindStyle(const std::string& name) {
    // Each table ends with an entry whose name is null; without it the inner loop would run on.
    // The first match wins, so a name in two tables resolves to the earlier table.
    for (const StyleDef* t : kTables)
        for (const StyleDef* s = t; s->name; ++s)
            if (name == s->name) return s->fn;
    return nullptr;
}

// ---- gems -------------------------------------------------------------------------------------

static float RoundPoly(V2 p, Poly pts, V2 c, float round) {
    // pull the corners in by the rounding, then grow the distance back out: rounded corners
    for (V2& v : pts) {
        // Moves each corner 1.5 times the rounding towards c: at distance 50 with round 4 it lands
        // at 44. Corners closer than that stay put, or they would pass through the centre. pts is
        // a copy, so the caller's polygon is untouched.
        V2    d = v - c;
        float l = Len(d);
        if (l > round * 1.5f) v = c + d * ((l - round * 1.5f) / l);
    }
    return SdPolygon(p, pts) - round;
}

// Distance to the outline of a gem of size r centred on c, with y pointing down. Each measure
// scales with r, so one outline serves every size. Kinds outside 0 to 12 fall through to the ring.
float GemShapeSdf(int kind, V2 p, V2 c, float r) {
    switch (kind) {
    case 0: {   // heart
        float a = SdCircle(p, c + V2{-0.43f * r, -0.22f * r}, 0.54f * r);
        float b = SdCircle(p, c + V2{0.43f * r, -0.22f * r}, 0.54f * r);
        float t = RoundPoly(p, {c + V2{-0.93f * r, -0.05f * r}, c + V2{0.93f * r, -0.05f * r}, c + V2{0, 0.98f * r}}, c, 0.08f * r);
        // The smooth blend fills the creases where the two lobes meet the rounded triangle below
        // them.
        return SmoothUnion(Union(a, b), t, 0.12f * r);
    }
    case 1:   // triangle
        // The centre is lowered because a triangle reaches further up than down: before rounding,
        // the tip is at 0.18 - 1.12 = -0.94 r and the base at 0.18 + 0.56 = 0.74 r.
        return RoundPoly(p, RegularPoly(c + V2{0, 0.18f * r}, 1.12f * r, 3, -PI / 2), c + V2{0, 0.18f * r}, 0.14f * r);
    case 2:   // square, emerald cut
        return RoundPoly(p, {c + V2{-0.55f * r, -0.82f * r}, c + V2{0.55f * r, -0.82f * r}, c + V2{0.82f * r, -0.55f * r},
                             c + V2{0.82f * r, 0.55f * r}, c + V2{0.55f * r, 0.82f * r}, c + V2{-0.55f * r, 0.82f * r},
                             c + V2{-0.82f * r, 0.55f * r}, c + V2{-0.82f * r, -0.55f * r}},
                         c, 0.06f * r);
    case 3: {   // drop
        V2    cc = c + V2{0, 0.28f * r};
        float rr = 0.68f * r;
        V2    apex = c + V2{0, -1.0f * r};
        float dd = Len(cc - apex);
        // Finds where lines from the tip touch the circle, so the straight sides run into the
        // round without a kink. With rr 0.68 r and dd 1.28 r the half angle is about 32 degrees
        // and the sides about 1.08 r long. The tip must stay outside the circle for asin to be
        // defined.
        float ang = std::asin(rr / dd);
        float tl = std::sqrt(dd * dd - rr * rr);
        V2    t1 = apex + Rot(V2{0, 1}, ang) * tl, t2 = apex + Rot(V2{0, 1}, -ang) * tl;
        return Union(SdCircle(p, cc, rr), SdPolygon(p, {apex, t1, cc, t2}));
    }
    case 4:   // pearl
        return SdCircle(p, c, 0.9f * r);
    case 5:   // five-pointed star
        return RoundPoly(p, StarPoly(c + V2{0, 0.06f * r}, 1.08f * r, 0.52f * r, 5, -PI / 2), c, 0.07f * r);
    case 6:   // hexagon
        return RoundPoly(p, RegularPoly(c, 0.98f * r, 6, 0), c, 0.1f * r);
    case 7:   // tall diamond
        return RoundPoly(p, {c + V2{0, -1.05f * r}, c + V2{0.74f * r, 0}, c + V2{0, 1.05f * r}, c + V2{-0.74f * r, 0}}, c, 0.08f * r);
    case 8:   // crescent moon
        // The circle cut away sits to the upper right, which leaves the crescent thickest at the
        // lower left.
        return Cut(SdCircle(p, c, 0.95f * r), SdCircle(p, c + V2{0.45f * r, -0.3f * r}, 0.74f * r));
    case 9: {  // plus
        float a = SdBox(p, c, {0.95f * r, 0.37f * r}, 0.16f * r);
        float b = SdBox(p, c, {0.37f * r, 0.95f * r}, 0.16f * r);
        return SmoothUnion(a, b, 0.1f * r);
    }
    case 10: {  // snowflake crystal
        float d = RoundPoly(p, RegularPoly(c, 0.42f * r, 6, PI / 6), c, 0.05f * r);
        for (int i = 0; i < 6; ++i) {
            float a = PI / 2 + i * PI / 3;
            V2    dir = {std::cos(a), std::sin(a)};
            d = Union(d, SdSegment(p, c, c + dir * (0.92f * r), 0.13f * r));
            V2 mid = c + dir * (0.58f * r);
            for (int s = -1; s <= 1; s += 2) {
                V2 bdir = Rot(dir, s * PI / 3.2f);
                // Every arm carries a pair of side branches starting at 0.58 of r, turned about 56
                // degrees to each side of it.
                d = Union(d, SdSegment(p, mid, mid + bdir * (0.32f * r), 0.1f * r));
            }
        }
        return d;
    }
    case 11: {  // four-leaf clover
        // The huge start value is so far from the first leaf that SmoothUnion returns that leaf
        // unchanged.
        float d = 1e9f;
        for (int i = 0; i < 4; ++i) {
            float a = PI / 4 + i * PI / 2;
            d = SmoothUnion(d, SdCircle(p, c + V2{std::cos(a), std::sin(a)} * (0.42f * r), 0.5f * r), 0.06f * r);
        }
        return d;
    }
    case 12: {  // shield: flat top, straight sides, curving to a point below
        Poly pts = {c + V2{-0.86f * r, -0.88f * r}, c + V2{0.86f * r, -0.88f * r}, c + V2{0.86f * r, -0.05f * r}};
        for (int i = 1; i <= 8; ++i) {
            // Points on a quadratic curve from the end of the right side to the bottom tip.
            // Halfway, at t = 0.5, the point is 0.615 r to the right and about 0.55 r down.
            float t = i / 8.f, u = 1 - t;
            V2    a = {0.86f * r, -0.05f * r}, b = {0.8f * r, 0.62f * r}, e = {0, 1.0f * r};
            pts.push_back(c + V2{u * u * a.x + 2 * u * t * b.x + t * t * e.x, u * u * a.y + 2 * u * t * b.y + t * t * e.y});
        }
        // Mirrors the right half back up the left. It starts one before the last point so the tip
        // is not doubled, and stops at 2 because both top corners are already there: 11 points
        // become 19.
        for (int i = (int)pts.size() - 2; i >= 2; --i) pts.push_back(V2{2 * c.x - pts[i].x, pts[i].y});
        return RoundPoly(p, pts, c, 0.08f * r);
    }
    default:  // ring
        // The absolute value turns the circle into a band 0.32 r to each side of it, so the ring
        // runs from 0.32 r to 0.96 r.
        return std::fabs(SdCircle(p, c, 0.64f * r)) - 0.32f * r;
    }
}

Col GemColor(int kind) {
    // the pearl is rose, not white: a white one would vanish on the snow tiles
    static const uint32_t kColors[14] = {0xE8283C, 0xC4CC28, 0x22D698, 0x2C5CE6, 0xE49AB4, 0xB046F0, 0xF09022,
                                         0x64E03A, 0xF032C8, 0xF6DC2A, 0x2036C8, 0x28B43A, 0x8428C8, 0xC01028};
    // Kinds above 13 take the last colour, which matches GemShapeSdf drawing them as rings too.
    return Hex(kColors[std::clamp(kind, 0, 13)]);
}

// Stacks shadow, glow, body, facets and highlights; the order matters as each layer blends over
// the last. Overlays are intersected with shape(p) plus a pixel or two, which shrinks the outline
// so they stay inside it. alpha is worked into each layer separately, so overlapping layers of a
// faded gem show through each other.
static void DrawGemHere(Canvas& c, int kind, V2 ctr, float r, float shine_t, float alpha) {
    auto  shape = [&](V2 p) { return GemShapeSdf(kind, p, ctr, r); };
    Col   base  = GemColor(kind);
    // These kinds have narrow parts, so they get a slimmer bevel and no inner facet.
    bool  thin  = kind == 8 || kind == 10 || kind == 13;
    DropShadow(c, shape, 1.5f, 2.5f, 2, 0.5f * alpha);
    if (kind == 10) c.Glow(ctr, r * 1.25f, pal::cyan, 0.55f * alpha, 1.6f);   // the special gem glows
    Gloss g;
    g.bevel   = thin ? 0.22f * r : 0.34f * r;
    g.specular    = kind == 4 ? 0.5f : 0.8f;
    g.shine   = kind == 4 ? 8.f : 20.f;
    g.outline = 1.1f;
    // the pearl's round body keeps a dark rim and a shaded lower side: lit again when hovered it
    // still shows its roundness instead of turning into a flat disc
    if (kind == 4) {
        g.bevel    = 0.6f * r;
        g.rim_dark = 0.6f;
        g.outline  = 1.4f;
    }
    ShadeShape(c, shape, base, g, alpha);
    if (kind == 4) {
        // Inter with a negated height keeps only what lies more than 0.1 r below the centre, where
        // the tint deepens towards the bottom.
        c.Fill([&](V2 p) { return Inter(shape(p) + 1.f, -(p.y - ctr.y - 0.1f * r)); },
               [&](V2 p, float) { return WithA(Hex(0x6A2848), 0.3f * Sat((p.y - ctr.y) / r + 0.3f) * alpha); });
    }
    // inner facet: a lighter table and a darker lower half give the cut-stone look
    float s = 0.5f;
    // The same outline at half size: a point 10 pixels from the centre is looked up at 20, and
    // multiplying by s turns the result back into pixels so edges stay soft by the right amount.
    auto  inner = [&](V2 p) { return GemShapeSdf(kind, ctr + (p - ctr) * (1 / s), ctr, r) * s; };
    if (!thin) {
        c.Fill([&](V2 p) { return Inter(inner(p), shape(p) + 1); },
               [&](V2 p, float) { return WithA(Lighten(base, 0.35f), (p.y < ctr.y ? 0.45f : 0.2f) * alpha); });
    }
    c.Fill([&](V2 p) { return Inter(shape(p) + 1.5f, -(p.y - ctr.y - 0.15f * r)); },
           [&](V2, float) { return WithA(pal::night, 0.16f * alpha); });
    // glossy highlight at the upper left
    V2 hl = ctr + V2{-0.33f * r, -0.45f * r};
    c.Fill([&](V2 p) {
               // Dividing x by 1.8 stretches the circle into an ellipse along the turned axis.
               V2 q = Rot(p - hl, 0.6f);
               return Inter((Len(V2{q.x / 1.8f, q.y}) - 0.17f * r), shape(p) + 2.f);
           },
           [&](V2, float) { return WithA(pal::white, 0.6f * alpha); }, Blend::Over, 2.f);
    // the passing shine: a diagonal band sweeping across
    if (shine_t >= 0 && shine_t <= 1) {
        // A shine_t outside 0 to 1 means no shine. Measured across the band, a circle of radius r
        // reaches about 1.17 r, so at 1.6 r either way the band of half width 0.18 r is clear of
        // it and the sweep starts and ends unseen.
        float pos = Mix(-1.6f, 1.6f, shine_t) * r;
        c.Fill([&](V2 p) {
                   float band = std::fabs((p.x - ctr.x) + (p.y - ctr.y) * 0.6f - pos) - 0.18f * r;
                   return Inter(band, shape(p) + 1.f);
               },
               [&](V2, float) { return WithA(pal::white, 0.55f * alpha); }, Blend::Add, 2.5f);
    }
}

void DrawGem(Canvas& c, int kind, V2 ctr, float r, float shine_t, float alpha) {
    // drawn on a canvas just big enough, then laid on the target: a gem on a big picture costs
    // no more than one in its own cell
    int    size = (int)std::ceil(r * 3.2f) + 8;
    // The corner is a whole pixel and the fraction stays in the local centre, so nothing is
    // resampled: a centre of 100.3 with size 72 gives ix 64 and a local centre of 36.3.
    int    ix = (int)std::floor(ctr.x - size * 0.5f), iy = (int)std::floor(ctr.y - size * 0.5f);
    Canvas local(size, size);
    DrawGemHere(local, kind, ctr - V2{(float)ix, (float)iy}, r, shine_t, alpha);
    c.Draw(local, ix, iy);
}

// ---- small shared pictures --------------------------------------------------------------------

void DrawSnowflake(Canvas& c, V2 ctr, float r, float rot, Col col, float thick) {
    // The lower limit keeps the arms of tiny flakes from thinning away to nothing.
    float w = std::max(0.6f, r * 0.07f * thick);
    auto  sdf = [&](V2 p) {
        float d = SdCircle(p, ctr, r * 0.14f);
        for (int i = 0; i < 6; ++i) {
            float a = rot + i * PI / 3;
            V2    dir = {std::cos(a), std::sin(a)};
            d = Union(d, SdSegment(p, ctr, ctr + dir * r, w));
            // Two pairs of branches per arm, the inner ones longer; 0.9 radians is about 52
            // degrees.
            for (float k : {0.45f, 0.7f}) {
                V2    m = ctr + dir * (r * k);
                float bl = r * (k < 0.5f ? 0.32f : 0.22f);
                d = Union(d, SdSegment(p, m, m + Rot(dir, 0.9f) * bl, w * 0.8f));
                d = Union(d, SdSegment(p, m, m + Rot(dir, -0.9f) * bl, w * 0.8f));
            }
        }
        return d;
    };
    // The round arm caps reach exactly r + w, so the box cuts nothing but the soft outer half
    // pixel and spares the rest of the canvas.
    c.FillCol(sdf, col, Blend::Over, 1.f, Around(ctr, r + w));
}

void DrawSparkle(Canvas& c, V2 ctr, float r, float rot, Col col, float a, int rays) {
    // Also protects the division by r below.
    if (r <= 0 || a <= 0) return;
    c.Glow(ctr, r * 0.7f, col, 0.55f * a, 2.f, Blend::Add);
    for (int y = std::max(0, (int)(ctr.y - r - 1)); y < std::min(c.h, (int)(ctr.y + r + 2)); ++y)
        for (int x = std::max(0, (int)(ctr.x - r - 1)); x < std::min(c.w, (int)(ctr.x + r + 2)); ++x) {
            V2    p = Rot(V2{x + 0.5f - ctr.x, y + 0.5f - ctr.y}, -rot);
            // The cosine of ang * rays / 2, taken without its sign, peaks rays times per turn, so
            // 4 rays lie 90 degrees apart; the high power narrows each peak to a thin spike.
            float ang = std::atan2(p.y, p.x);
            float dist = Len(p) / r;
            if (dist >= 1) continue;
            // rays: thin along the axes, fading to the tips
            float ray = std::pow(std::fabs(std::cos(ang * rays / 2.f)), 40.f);
            // The second term is a round core that ends at 1 / 3.5, about 0.29 of the radius;
            // beyond it only the rays remain.
            float v = ray * std::pow(1 - dist, 1.5f) + std::pow(Sat(1 - dist * 3.5f), 2.f);
            c.Put(x, y, Lighten(col, 0.5f * Sat(1 - dist * 2)), Sat(v) * a, Blend::Add);
        }
}

void DrawCoin(Canvas& c, V2 ctr, float r, float spin, bool gold) {
    // spin 0..1: one turn; the coin narrows to its edge and back
    float sx   = std::fabs(std::cos(spin * 2 * PI));
    // Never less than 0.12, so the coin seen edge-on is still a thin strip and the divisions by
    // wid stay finite.
    float wid  = std::max(0.12f, sx);
    bool  back = std::cos(spin * 2 * PI) < 0;
    Col   face = gold ? pal::gold : Hex(0xC8D2E0);
    Col   edge = gold ? pal::gold_dk : Hex(0x6C7890);
    auto  disc = [&](V2 p, float rr) {
        V2 q = p - ctr;
        // Dividing x squeezes the coin but overstates sideways distances, by up to 1 / wid. The
        // factor on the next line scales them down again as the coin narrows, so its edges do not
        // turn too hard; face-on it is 1.
        q.x /= wid;
        return (Len(q) - rr) * std::min(1.f, wid + 0.3f);
    };
    // rim thickness seen when the coin turns
    float th = r * 0.16f * (1 - sx);
    DropShadow(c, [&](V2 p) { return disc(p, r); }, 1.5f, 2.5f, 2, 0.45f);
    // Stacks shifted copies of the disc, furthest first and one pixel apart so no gaps show; the
    // face then covers all but the side. For r = 20 almost edge-on, th nears 3.2 and four copies
    // are drawn. Face-on th is 0 and the loop does not run.
    for (float k = th; k > 0; k -= 1) {
        float off = k;
        c.FillCol([&](V2 p) { return disc(p + V2{off, 0}, r); }, edge);
    }
    Gloss g;
    g.bevel = r * 0.25f;
    g.specular = 0.9f;
    ShadeShape(c, [&](V2 p) { return disc(p, r); }, face, g);
    // embossed snowflake or star on the face
    Canvas emb(c.w, c.h);
    if (gold) {
        auto star = StarPoly(ctr, r * 0.55f, r * 0.24f, 5, -PI / 2);
        // The star is squeezed by the same wid as the disc, so it turns with the face.
        for (V2& v : star) v.x = ctr.x + (v.x - ctr.x) * wid;
        ShadeShape(c, [&](V2 p) { return SdPolygon(p, star); }, Lighten(face, back ? 0.05f : 0.2f),
                   Gloss{2.f, 0.6f, 10.f, 0.2f, 0.6f, 0.1f});
    } else {
        // DrawSnowflake only draws round flakes, so this one goes full width onto a spare canvas
        // and the loop below squeezes it.
        DrawSnowflake(emb, ctr, r * 0.55f, PI / 2, Lighten(face, 0.5f), 1.6f);
        Canvas sq(c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Asks which source column belongs in this target column: at wid 0.5, a spot 10
                // pixels from the centre reads the one 20 away. Columns that fall outside the
                // canvas are skipped.
                float sxp = ctr.x + (x + 0.5f - ctr.x) / wid;
                int   xi  = (int)sxp;
                if (xi >= 0 && xi < c.w) sq.At(x, y) = emb.At(xi, y);
            }
        c.Draw(sq, 0, 0, 0.9f);
    }
}

void DrawKey(Canvas& c, V2 ctr, float s, float rot, Col col) {
    auto sdf = [&](V2 p) {
        // Turns the point back by rot, so the parts can be laid out on a key lying along x, bow on
        // the left and teeth pointing down. The key runs from -0.88 s to 0.62 s, so ctr is not its
        // middle.
        V2    q    = Rot(p - ctr, -rot);
        float bow  = std::fabs(SdCircle(q, {-0.45f * s, 0}, 0.32f * s)) - 0.11f * s;
        float stem = SdBox(q, {0.2f * s, 0}, {0.42f * s, 0.08f * s}, 0.03f * s);
        float t1   = SdBox(q, {0.48f * s, 0.16f * s}, {0.06f * s, 0.12f * s}, 0.02f * s);
        float t2   = SdBox(q, {0.3f * s, 0.14f * s}, {0.05f * s, 0.09f * s}, 0.02f * s);
        return Union(Union(bow, stem), Union(t1, t2));
    };
    DropShadow(c, sdf, 1.5f, 2, 2, 0.5f);
    Gloss g;
    g.bevel = s * 0.07f;
    g.outline = 0.8f;
    ShadeShape(c, sdf, col, g);
}

// ---- the winter landscape ---------------------------------------------------------------------

static float Ridge(float x, float base, float amp, float freq, uint32_t seed) {
    // The noise lies in 0 to 1, so the ridge stays within amp of base; high values raise it, as y
    // points down. The fixed second coordinate takes a one-dimensional slice of the noise.
    return base - amp * (Fbm(x * freq, 0.5f, seed, 5) - 0.5f) * 2;
}

void DrawPine(Canvas& c, V2 foot, float hgt, Col body, Col snowc) {
    float wdt = hgt * 0.42f;
    // Limits every fill to the tree. The margins also keep the box from being empty for a tiny
    // tree, which Fill would take as the whole canvas.
    Box   box = {(int)(foot.x - wdt - 2), (int)(foot.y - hgt - 2), (int)(foot.x + wdt + 3), (int)(foot.y + 3)};
    // trunk
    c.FillCol([&](V2 p) { return SdBox(p, foot + V2{0, -hgt * 0.06f}, {hgt * 0.05f, hgt * 0.08f}); }, Darken(body, 0.5f),
              Blend::Over, 1, box);
    const int tiers = 4;
    // Goes from the top down, so each lower tier overlaps the one above. For a height of 100 the
    // first spans 100 to 52 above the foot and the last about 53 to 10.
    for (int i = 0; i < tiers; ++i) {
        float t    = (float)i / tiers;
        float top  = foot.y - hgt + t * hgt * 0.62f;
        float bot  = foot.y - hgt * 0.1f - (tiers - 1 - i) * hgt * 0.14f;
        float half = wdt * (0.45f + 0.55f * (i + 1) / tiers);
        Poly tri = {{foot.x, top}, {foot.x + half, bot}, {foot.x - half, bot}};
        c.Fill([&](V2 p) { return SdPolygon(p, tri); },
               [&](V2 p, float) {
                   // Runs from 0 at the left edge to 1 at the right, so the right side is the
                   // shaded one.
                   float shade = Sat((p.x - foot.x) / half * 0.5f + 0.5f);
                   return Darken(body, 0.35f * shade);
               },
               Blend::Over, 1, box);
        // snow resting on the tier: the upper band of the triangle, wavy at its lower edge
        c.Fill([&](V2 p) {
                   // Snow lies on the top 42 percent of the tier at its middle and less towards
                   // the sides, as the next line lifts the limit. Without the ripple it meets the
                   // sloping edge about a third of the way out, at 0.42 / 1.3.
                   float lim = top + (bot - top) * 0.42f + std::sin(p.x * 0.35f) * hgt * 0.015f;
                   return Inter(SdPolygon(p, tri) + 0.5f, p.y - lim + (std::fabs(p.x - foot.x) / half) * (bot - top) * 0.3f);
               },
               [&](V2 p, float) { return MixC(snowc, Darken(snowc, 0.15f), Sat((p.x - foot.x) / half)); }, Blend::Over, 1, box);
    }
}

void DrawLandscape(Canvas& c, uint32_t seed, int variant, bool moon, bool trees, float snow) {
    const float W = (float)c.w, H = (float)c.h;
    // sky palettes: dusk blue, deep night, morning, violet evening
    static const uint32_t kSky[][3] = {{0x0A1A44, 0x2A5AA0, 0x9CC8EE},
                                       {0x040A22, 0x122a5c, 0x3A6AA8},
                                       {0x2A64B4, 0x7EB4E8, 0xE4F2FF},
                                       {0x1A1446, 0x5A4A9C, 0xE0A8C8}};
    // variant must not be negative, or the remainder would point before the table.
    const uint32_t* sky = kSky[variant % 4];
    Col  top = Hex(sky[0]), midc = Hex(sky[1]), hor = Hex(sky[2]);
    float horizon = H * 0.62f;
    c.Paint([&](V2 p) {
        float t = p.y / horizon;
        // Two gradients joined at 60 percent of the way to the horizon; below the horizon the
        // clamp holds the last colour.
        Col   col = t < 0.6f ? MixC(top, midc, t / 0.6f) : MixC(midc, hor, Sat((t - 0.6f) / 0.4f));
        return col;
    });
    // Stars, trees and snow draw from this one sequence in turn, so an extra draw anywhere, or
    // switching trees off, moves everything placed afterwards. The noise uses the seed directly
    // and is not affected.
    Rng rng(seed);
    // stars in the dark part of the sky
    if (variant != 2) {
        // One star per 5000 pixels, so density holds at any size: 1680 by 1050 gives 352.
        for (int i = 0; i < (int)(W * H / 5000); ++i) {
            V2    p = {rng.F(0, W), rng.F(0, horizon * 0.75f)};
            // Stars fade as they near the horizon, down to a quarter of their strength at the
            // lowest height allowed.
            float b = rng.F(0.2f, 1.f) * (1 - p.y / horizon);
            float r = rng.F(0.6f, 1.6f) * W / 1680;
            c.Glow(p, r * 2.2f, pal::white, b, 1.5f, Blend::Add);
            if (rng.F() < 0.03f) DrawSparkle(c, p, r * 9, 0, pal::frost, b * 0.8f);
        }
    }
    // aurora: soft curtains of light
    if (variant == 1 || variant == 3) {
        Col ac = variant == 1 ? Hex(0x3CF0C0) : Hex(0xB080FF);
        c.Paint([&](V2 p) {
            float x = p.x / W, y = p.y / H;
            float band = 0.22f + 0.08f * std::sin(x * 7 + seed % 7) + 0.05f * (Fbm(x * 4, 1.3f, seed + 5, 3) - 0.5f) * 4;
            float d = (y - band);
            // A narrow bright line with a longer faint tail hanging below it, where d is positive.
            // The last comparison acts as 0 or 1 and ends the tail a quarter of the picture down,
            // where it has faded to almost nothing.
            float k = std::exp(-d * d * 900) * 0.35f + (d > 0 ? std::exp(-d * 14) * 0.12f : 0) * (d < 0.25f);
            // Far finer steps across than down stretch the noise into upright streaks.
            float streak = 0.6f + 0.4f * Fbm(x * 40, y * 2, seed + 9, 2);
            return WithA(ac, Sat(k * streak));
        }, Blend::Add);
    }
    if (moon) {
        // The position comes from a hash and not from rng, so turning the moon on or off leaves
        // stars, trees and snow where they were.
        V2    mc = {W * (0.72f + 0.12f * Hash01(seed, 1)), H * 0.17f};
        float mr = H * 0.055f;
        c.Glow(mc, mr * 5, pal::frost, 0.35f, 2.f, Blend::Add);
        c.Fill([&](V2 p) { return SdCircle(p, mc, mr); },
               [&](V2 p, float) {
                   float n = Fbm(p.x * 0.05f, p.y * 0.05f, seed + 3, 3);
                   return MixC(Hex(0xFFFDF0), Hex(0xD8E4F0), Sat((n - 0.4f) * 2));
               },
               Blend::Over, 1, Around(mc, mr));
    }
    // far mountains, then hills nearer and brighter
    struct Layer { float base, amp, freq; Col col; Col lit; };
    Col far = MixC(hor, midc, 0.45f);
    // Ordered from far to near, since each layer fills everything below its ridge and hides part
    // of the one before. Frequencies are divided by W, so the number of hills does not depend on
    // the picture's width.
    std::vector<Layer> layers = {
        {horizon - H * 0.12f, H * 0.14f, 2.2f / W, MixC(far, Hex(0x6A88B8), 0.3f), Lighten(far, 0.35f)},
        {horizon - H * 0.02f, H * 0.07f, 1.3f / W, Hex(0x9CB8DC), Hex(0xE2EEFA)},
        {horizon + H * 0.08f, H * 0.06f, 1.0f / W, Hex(0xB8D0EA), Hex(0xF4FAFF)},
        {horizon + H * 0.22f, H * 0.08f, 0.8f / W, Hex(0xC8DCF0), Hex(0xFFFFFF)},
    };
    for (size_t li = 0; li < layers.size(); ++li) {
        const Layer& L = layers[li];
        std::vector<float> ridge((size_t)c.w);
        // The ridge height is kept per column because the mountain slope and the trees' feet read
        // it again.
        for (int x = 0; x < c.w; ++x) ridge[x] = Ridge((float)x, L.base, L.amp, L.freq, seed + 31 * (uint32_t)li);
        bool mountains = li == 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                float d = y + 0.5f - ridge[x];
                if (d < -1) continue;
                // Half a pixel of soft edge along the ridge line; below it the layer is opaque
                // down to the bottom.
                float cover = Sat(d + 0.5f);
                float depth = d / (H * 0.25f);
                Col   col;
                if (mountains) {
                    // snow caps: light near the crest, rock-blue lower, lit on one side
                    float slope = ridge[std::min(c.w - 1, x + 2)] - ridge[std::max(0, x - 2)];
                    // With y pointing down, a negative slope means ground rising to the right, so
                    // the flanks facing left are the bright ones.
                    float lit = Sat(0.5f - slope * 0.08f);
                    float capn = Fbm(x * 0.02f, y * 0.02f, seed + 77, 3);
                    // The snow noise fades out by H / 24 below the crest, where depth * 6 reaches
                    // 1; below that only the side lighting varies the rock.
                    col = MixC(L.col, L.lit, Sat(lit * 0.8f + (1 - Sat(depth * 6)) * capn));
                } else {
                    // Finer steps down than across flatten the noise into long drifts.
                    float n = Fbm(x * 0.004f, y * 0.02f, seed + 40 + (uint32_t)li, 3);
                    col = MixC(L.lit, L.col, Sat(depth * 1.5f + (n - 0.5f) * 0.5f));
                    // soft blue shadow at the hill's foot
                }
                c.Put(x, y, col, cover);
            }
        // trees along the upper hills
        if (trees && li >= 1) {
            // Fewer but larger trees on nearer hills. They are drawn inside the layer loop so that
            // the next hill covers what stands behind it.
            int n = li == 1 ? 26 : (li == 2 ? 12 : 6);
            for (int i = 0; i < n; ++i) {
                float x = rng.F(0, W);
                // Clears 0.22 W to each side of the centre on the nearest hill. Skipped trees are
                // not replaced, so fewer than 6 may appear.
                if (li == 3 && std::fabs(x - W * 0.5f) < W * 0.22f) continue;   // leave the middle open
                float hgt = (li == 1 ? 0.05f : li == 2 ? 0.11f : 0.2f) * H * rng.F(0.7f, 1.25f);
                // Sinks the foot 8 percent of the height below the ridge, so the trunk does not
                // float on a slope. The clamp keeps the column index inside the ridge.
                float fy  = ridge[std::clamp((int)x, 0, c.w - 1)] + hgt * 0.08f;
                Col   body = li == 1 ? MixC(Hex(0x4A6A8C), far, 0.3f) : (li == 2 ? Hex(0x2A5A64) : pal::pine_dk);
                DrawPine(c, {x, fy}, hgt, body, li == 1 ? Hex(0xC8DCF0) : pal::snow);
            }
        }
    }
    // falling snow
    int flakes = (int)(snow * W * H / 3000);
    for (int i = 0; i < flakes; ++i) {
        V2    p = {rng.F(0, W), rng.F(0, H)};
        // Sizes are meant for a width of 1680 and scale with W, so a smaller picture looks the
        // same.
        float r = rng.F(0.8f, 2.6f) * W / 1680;
        c.Glow(p, r * 1.8f, pal::white, rng.F(0.4f, 0.9f), 1.2f);
    }
}

}  // namespace art
