// tools/artgen/styles_things.cpp — the small winter things a player looks for in a scene: a lantern,
// a mitten, a skate, a bell and thirty more, each with a silhouette of its own so no two are
// mistaken for each other, drawn glossy with a dark rim so they read on any backdrop.
// DrawThing draws one into a canvas; the "thing:<kind>" style draws one into a manifest cell.
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {
namespace {

// The thing's own frame: (x, y) in -0.5..0.5 of its size about its centre, y downwards.
struct Frame {
    // Centre of the thing in canvas pixels, as passed to DrawThing.
    V2    o;
    // Full size in pixels, so the frame's edges lie half of this from the centre.
    float s;
    // Turns a frame position into canvas pixels. In a 100 by 100 cell ThingStyle gives o = (50,
    // 50) and s = 86, so P(0, -0.5) lands at (50, 7).
    V2    P(float x, float y) const { return o + V2{x * s, y * s}; }
    // Scales a length without moving it. Radii, half widths and blend amounts go through here,
    // positions through P; mixing the two up would shift or stretch a part as the size changes.
    float L(float v) const { return v * s; }
};

// Bevel and outline grow with the thing but have a floor in pixels, so small drawings keep a
// visible rim. The outline floor holds below a size of about 83 (0.012 * 83 = 1), the default
// bevel floor below 25 (0.06 * 25 = 1.5).
Gloss Glossy(const Frame& f, float bevel = 0.06f) {
    Gloss g;
    g.bevel    = std::max(1.5f, f.L(bevel));
    g.outline  = std::max(1.0f, f.L(0.012f));
    g.rim_dark = 0.45f;
    return g;
}

// Shadow and body of one part of a thing.
void ShadedPiece(Canvas& c, const Frame& f, const Sdf& sdf, Col col, float bevel = 0.06f, bool shadow = true) {
    // The shadow goes down before the body so that the body covers its inner part. Pass shadow =
    // false for a part lying on one already drawn, or it darkens the part beneath.
    if (shadow) DropShadow(c, sdf, f.L(0.02f), f.L(0.03f), f.L(0.03f), 0.45f);
    ShadeShape(c, sdf, col, Glossy(f, bevel));
}

// A part whose colour is a pattern (stripes, a twist): shaded like ShadedPiece, the pattern taking the
// light and the bevel of a grey body.
void PatternPart(Canvas& c, const Frame& f, const Sdf& sdf, const std::function<Col(V2)>& paint, float bevel) {
    // Cast straight onto the target canvas, not the scratch one below, so the pattern loop never
    // picks the shadow up as part of the body.
    DropShadow(c, sdf, f.L(0.02f), f.L(0.03f), f.L(0.03f), 0.45f);
    // A scratch canvas as large as the target keeps pixel coordinates the same in both, at the
    // price of a full canvas pass for each patterned part.
    Canvas shade(c.w, c.h);
    ShadeShape(shade, sdf, Rgb(128, 128, 128), Glossy(f, bevel));
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // Pixels the grey body did not reach have no alpha and are skipped, which leaves the
            // backdrop and the shadow as they were.
            const Col s = shade.At(x, y);
            if (s.a <= 0) continue;
            const Col pc = paint({x + 0.5f, y + 0.5f});
            // How much brighter or darker the shading made the grey body, with 128 as the neutral
            // level. A shaded red of 0.75 gives about 1.49 and lightens the paint, 0.25 gives
            // about 0.5 and halves it. Red stands for all three channels because the body is grey.
            const float k = s.r / (128.f / 255.f);
            // Sat keeps lightened channels in range, and the grey body's alpha is passed on so the
            // pattern gets the same edge coverage.
            c.Put(x, y, {Sat(pc.r * k), Sat(pc.g * k), Sat(pc.b * k), s.a});
        }
}

// An approximate signed distance: zero on the outline and negative inside, but too short along the
// longer axis. With radii 4 and 2, a point 6 from the centre on the long axis gives (1.5 - 1) * 2
// = 1 where the true distance is 2. Neither radius may be zero.
float Ellipse(V2 p, V2 c, float rx, float ry) {
    V2 q = {(p.x - c.x) / rx, (p.y - c.y) / ry};
    return (Len(q) - 1.f) * std::min(rx, ry);
}

float Ring(V2 p, V2 c, float r, float w) { return std::fabs(Len(p - c) - r) - w; }

// Stripes across a shape: a paint that alternates two colours along y.
std::function<Col(V2)> Stripes(const Frame& f, Col a, Col b, float period) {
    // Each colour is one period high, a full cycle two. fmod keeps the sign of its first argument,
    // so the even offset of 100 keeps it positive above the centre without shifting the phase:
    // with period 0.07, y = -0.03 gives 99.57, remainder 1.57, colour b. Capturing by value copies
    // the frame, so the paint may outlive the caller's.
    return [=](V2 p) { return std::fmod((p.y - f.o.y) / f.L(period) + 100.f, 2.f) < 1.f ? a : b; };
}

// ---- the things --------------------------------------------------------------------------------

void Lantern(Canvas& c, const Frame& f) {
    // Body, cap, foot and ring are joined into one distance field, so a single shadow, bevel and
    // outline run round the whole lantern and no rim shows where the parts meet.
    auto frame = [&](V2 p) {
        float body = SdBox(p, f.P(0, 0.08f), {f.L(0.22f), f.L(0.26f)}, f.L(0.03f));
        float cap  = SdPolygon(p, {f.P(-0.27f, -0.17f), f.P(0.27f, -0.17f), f.P(0.1f, -0.3f), f.P(-0.1f, -0.3f)});
        float foot = SdBox(p, f.P(0, 0.36f), {f.L(0.26f), f.L(0.04f)}, f.L(0.01f));
        float ring = Ring(p, f.P(0, -0.38f), f.L(0.08f), f.L(0.025f));
        return Union(Union(body, cap), Union(foot, ring));
    };
    ShadedPiece(c, f, frame, Hex(0x3A3F4A));
    // the warm panes and the flame between the bars
    c.Glow(f.P(0, 0.08f), f.L(0.45f), Hex(0xFFC860), 0.35f, 2.f, Blend::Add);
    // The panes reach from 0.025 to 0.195 on either side, which leaves a dark bar about 0.05 wide
    // in the middle and a thin one at each edge of the body. They come after the additive glow so
    // that it does not wash out their gradient.
    for (float x : {-0.11f, 0.11f})
        c.Fill([&](V2 p) { return SdBox(p, f.P(x, 0.08f), {f.L(0.085f), f.L(0.2f)}, f.L(0.01f)); },
               [&](V2 p, float) { return MixC(Hex(0xFFE6A0), Hex(0xF08A20), Sat((p.y - f.P(0, -0.1f).y) / f.L(0.4f))); });
    // The flame is painted last, over both panes and the bar between them.
    c.Fill([&](V2 p) { return Ellipse(p, f.P(0, 0.1f), f.L(0.04f), f.L(0.08f)); },
           [&](V2, float) { return Hex(0xFFFBE8); });
}

void Mitten(Canvas& c, const Frame& f) {
    auto body = [&](V2 p) {
        // A corner radius of 0.19 against a half width of 0.2 turns the box into an almost
        // capsule-shaped palm.
        float palm  = SdBox(p, f.P(0.04f, -0.06f), {f.L(0.2f), f.L(0.26f)}, f.L(0.19f));
        float thumb = SdSegment(p, f.P(-0.12f, 0.04f), f.P(-0.3f, -0.12f), f.L(0.085f));
        // The smooth join fills the crease between thumb and palm; a plain Union would leave a
        // sharp notch there.
        return SmoothUnion(palm, thumb, f.L(0.05f));
    };
    ShadedPiece(c, f, body, Hex(0xC8283A), 0.08f);
    // a knit pattern: a row of little white hearts across the back
    for (int i = -1; i <= 1; ++i)
        c.FillCol([&](V2 p) { return GemShapeSdf(0, p, f.P(0.04f + i * 0.12f, -0.1f), f.L(0.045f)); }, Hex(0xF4F0EA));
    auto cuff = [&](V2 p) { return SdBox(p, f.P(0.05f, 0.3f), {f.L(0.23f), f.L(0.09f)}, f.L(0.04f)); };
    ShadedPiece(c, f, cuff, Hex(0xF2EEE6), 0.05f, false);
}

// A boot's side view: the leg (centre, half size) and the foot running to the toe.
float BootSdf(const Frame& f, V2 p, V2 leg, V2 leg_half, V2 foot, V2 foot_half) {
    // p is in canvas pixels while the leg and foot arguments are in frame units, so they are
    // converted here and callers must pass them unscaled.
    float l = SdBox(p, f.P(leg.x, leg.y), {f.L(leg_half.x), f.L(leg_half.y)}, f.L(0.045f));
    // The corner radius equals the half height, which rounds heel and toe into full half circles.
    // It needs foot_half.x to be no smaller than foot_half.y.
    float t = SdBox(p, f.P(foot.x, foot.y), {f.L(foot_half.x), f.L(foot_half.y)}, f.L(foot_half.y));
    return SmoothUnion(l, t, f.L(0.06f));
}

void Skate(Canvas& c, const Frame& f) {
    auto boot = [&](V2 p) { return BootSdf(f, p, {-0.16f, -0.12f}, {0.13f, 0.24f}, {0.02f, 0.1f}, {0.3f, 0.09f}); };
    auto blade = [&](V2 p) {
        float bar   = SdBox(p, f.P(0.0f, 0.3f), {f.L(0.38f), f.L(0.025f)}, f.L(0.01f));
        float curl  = Ring(p, f.P(0.36f, 0.24f), f.L(0.06f), f.L(0.02f));
        // The posts run from y = 0.19 to 0.29: they start at the boot's underside (0.1 + 0.09) and
        // end inside the bar, whose top edge is at 0.275. Moving the boot or the bar alone would
        // open a gap.
        float post1 = SdBox(p, f.P(-0.2f, 0.24f), {f.L(0.03f), f.L(0.05f)});
        float post2 = SdBox(p, f.P(0.2f, 0.24f), {f.L(0.03f), f.L(0.05f)});
        // The box takes the lower left part out of the ring, so what remains rises from the front
        // end of the bar as an open curl instead of a closed loop.
        return Union(Union(bar, Cut(curl, SdBox(p, f.P(0.3f, 0.3f), {f.L(0.08f), f.L(0.06f)}))), Union(post1, post2));
    };
    // The blade goes first so that the boot is painted over the tops of the posts.
    ShadedPiece(c, f, blade, Hex(0xC9D4E0), 0.02f);
    ShadedPiece(c, f, boot, Hex(0xF4EEE2), 0.07f);
    for (int i = 0; i < 4; ++i)   // laces
        c.FillCol([&](V2 p) { return SdSegment(p, f.P(-0.22f, -0.3f + i * 0.1f), f.P(-0.08f, -0.26f + i * 0.1f), f.L(0.012f)); },
                  Hex(0x8A2A2A));
}

void Bell(Canvas& c, const Frame& f) {
    auto body = [&](V2 p) {
        // The outline runs down the right side and back up the left, with mirrored points. Keep
        // this order when moving one, or the polygon crosses itself.
        Poly pts = {f.P(-0.1f, -0.3f), f.P(0.1f, -0.3f), f.P(0.2f, -0.1f), f.P(0.24f, 0.12f),
                    f.P(0.36f, 0.26f), f.P(-0.36f, 0.26f), f.P(-0.24f, 0.12f), f.P(-0.2f, -0.1f)};
        // Subtracting 0.02 from the distance grows the polygon by that much and rounds its
        // corners; the blended circle then makes the crown.
        return SmoothUnion(SdPolygon(p, pts) - f.L(0.02f), SdCircle(p, f.P(0, -0.26f), f.L(0.12f)), f.L(0.06f));
    };
    // The clapper spans y = 0.26 to 0.40 and the grown body ends near 0.28. Drawing it before the
    // body hides its top, so it seems to hang from inside.
    auto clapper = [&](V2 p) { return SdCircle(p, f.P(0.02f, 0.33f), f.L(0.07f)); };
    ShadedPiece(c, f, clapper, Hex(0xB08030));
    ShadedPiece(c, f, body, Hex(0xE8B030), 0.09f);
    auto bow = [&](V2 p) {
        float l = SdPolygon(p, {f.P(0, -0.38f), f.P(-0.22f, -0.48f), f.P(-0.2f, -0.3f)});
        float r = SdPolygon(p, {f.P(0, -0.38f), f.P(0.22f, -0.48f), f.P(0.2f, -0.3f)});
        return Union(Union(l, r), SdCircle(p, f.P(0, -0.38f), f.L(0.05f)));
    };
    ShadedPiece(c, f, bow, Hex(0x2E8A4A), 0.03f);
}

void Teapot(Canvas& c, const Frame& f) {
    auto pot = [&](V2 p) {
        float body   = Ellipse(p, f.P(0, 0.08f), f.L(0.28f), f.L(0.22f));
        float spout  = SdSegment(p, f.P(0.22f, 0.12f), f.P(0.42f, -0.12f), f.L(0.045f));
        float handle = Cut(Ring(p, f.P(-0.3f, 0.06f), f.L(0.12f), f.L(0.035f)), SdBox(p, f.P(-0.12f, 0.06f), {f.L(0.1f), f.L(0.3f)}));
        float lid    = Ellipse(p, f.P(0, -0.15f), f.L(0.16f), f.L(0.06f));
        float knob   = SdCircle(p, f.P(0, -0.23f), f.L(0.045f));
        // Spout, handle, lid and knob join the body in one field, so they share one outline and
        // one shadow.
        return Union(Union(body, spout), Union(handle, Union(lid, knob)));
    };
    ShadedPiece(c, f, pot, Hex(0x3C78B8), 0.08f);
    c.FillCol([&](V2 p) { return Ring(p, f.P(0, 0.08f), f.L(0.1f), f.L(0.015f)); }, Hex(0xF6F2E8));
}

void Snowman(Canvas& c, const Frame& f) {
    auto body = [&](V2 p) {
        // The balls overlap between y = 0 and 0.07, and the small blend softens the crease where
        // they meet.
        return SmoothUnion(SdCircle(p, f.P(0, 0.22f), f.L(0.22f)), SdCircle(p, f.P(0, -0.08f), f.L(0.15f)), f.L(0.03f));
    };
    ShadedPiece(c, f, body, Hex(0xF4F8FC), 0.09f);
    auto hat = [&](V2 p) {
        // The brim spans y = -0.235 to -0.185 and the head's top is at -0.23, so the hat sits on
        // the head without a gap.
        return Union(SdBox(p, f.P(0, -0.3f), {f.L(0.1f), f.L(0.1f)}, f.L(0.01f)), SdBox(p, f.P(0, -0.21f), {f.L(0.17f), f.L(0.025f)}, f.L(0.01f)));
    };
    ShadedPiece(c, f, hat, Hex(0x2A2A34), 0.03f, false);
    c.FillCol([&](V2 p) { return SdPolygon(p, {f.P(0.02f, -0.09f), f.P(0.02f, -0.05f), f.P(0.2f, -0.06f)}); }, Hex(0xF08020));
    // The eyes are centred on x = 0.01, slightly to the side the nose points to.
    for (float x : {-0.05f, 0.07f}) c.FillCol([&](V2 p) { return SdCircle(p, f.P(x, -0.13f), f.L(0.02f)); }, Hex(0x202028));
    auto scarf = [&](V2 p) {
        // The wrap covers y = 0.005 to 0.075, which hides the join of the two balls; the second
        // box is the hanging end.
        return Union(SdBox(p, f.P(0, 0.04f), {f.L(0.15f), f.L(0.035f)}, f.L(0.02f)), SdBox(p, f.P(0.1f, 0.12f), {f.L(0.035f), f.L(0.09f)}, f.L(0.015f)));
    };
    ShadedPiece(c, f, scarf, Hex(0xC8283A), 0.02f, false);
}

void Pinecone(Canvas& c, const Frame& f) {
    auto cone = [&](V2 p) { return Ellipse(p, f.P(0, 0.04f), f.L(0.2f), f.L(0.34f)); };
    ShadedPiece(c, f, cone, Hex(0x7A4A28), 0.04f);
    for (int row = 0; row < 6; ++row)
        for (int k = -2; k <= 2; ++k) {
            // Odd rows move by 0.04, half the 0.08 spacing, so the scales overlap like bricks.
            float y = -0.22f + row * 0.1f, x = k * 0.08f + (row % 2) * 0.04f;
            // Half the width allowed for scales at this row, from an ellipse equation. The max
            // guards the square root should a row ever be placed beyond 0.34.
            float w = 0.2f * std::sqrt(std::max(0.f, 1.f - (y * y) / (0.34f * 0.34f)));
            // Drops scales whose centre is less than 0.02 inside that width. In the last row y =
            // 0.28 gives w of about 0.113, so the ones at -0.04 and 0.04 stay and those at -0.12,
            // 0.12 and 0.2 go.
            if (std::fabs(x) > w - 0.02f) continue;
            c.Fill([&](V2 p) { return Ellipse(p, f.P(x, y), f.L(0.045f), f.L(0.035f)); },
                   [&](V2 p, float) { return MixC(Hex(0xB07A48), Hex(0x5A3418), Sat((p.y - f.P(0, y).y) / f.L(0.04f) + 0.5f)); });
        }
    c.FillCol([&](V2 p) { return SdSegment(p, f.P(0, -0.34f), f.P(0.04f, -0.45f), f.L(0.02f)); }, Hex(0x5A3418));
}

void Candle(Canvas& c, const Frame& f) {
    auto holder = [&](V2 p) {
        return Union(Ellipse(p, f.P(0, 0.36f), f.L(0.3f), f.L(0.07f)), Cut(Ring(p, f.P(0.33f, 0.26f), f.L(0.07f), f.L(0.02f)), SdBox(p, f.P(0.25f, 0.3f), {f.L(0.06f), f.L(0.06f)})));
    };
    ShadedPiece(c, f, holder, Hex(0xC89838), 0.03f);
    // The wax reaches down to y = 0.33, inside the saucer that starts at 0.29, and is drawn over
    // it so that it appears to stand in the dish.
    auto wax = [&](V2 p) { return SdBox(p, f.P(0, 0.06f), {f.L(0.09f), f.L(0.27f)}, f.L(0.02f)); };
    ShadedPiece(c, f, wax, Hex(0xF4E8D4), 0.04f, false);
    // The glow is laid down before the flame so that the flame's own gradient stays on top of it.
    c.Glow(f.P(0, -0.3f), f.L(0.24f), Hex(0xFFC060), 0.6f, 2.f, Blend::Add);
    // A circle blended into a thin upright segment gives the teardrop. Its colour goes from pale
    // at y = -0.25 to orange at -0.40; the subtraction there is reversed because up is negative.
    c.Fill([&](V2 p) { return SmoothUnion(SdCircle(p, f.P(0, -0.29f), f.L(0.05f)), SdSegment(p, f.P(0, -0.3f), f.P(0, -0.42f), f.L(0.01f)), f.L(0.04f)); },
           [&](V2 p, float) { return MixC(Hex(0xFFF6D0), Hex(0xFF9A30), Sat((f.P(0, -0.25f).y - p.y) / f.L(0.15f))); });
}

void Acorn(Canvas& c, const Frame& f) {
    auto nut = [&](V2 p) { return Ellipse(p, f.P(0, 0.1f), f.L(0.2f), f.L(0.26f)); };
    ShadedPiece(c, f, nut, Hex(0xB87838), 0.07f);
    // The box clears everything between y = -0.03 and 0.23, beyond the ellipse's bottom at 0.08,
    // so the cap ends in a straight edge. It is also wider than the ellipse, which leaves no
    // slivers at the sides.
    auto cap = [&](V2 p) { return Cut(Ellipse(p, f.P(0, -0.1f), f.L(0.26f), f.L(0.18f)), SdBox(p, f.P(0, 0.1f), {f.L(0.4f), f.L(0.13f)})); };
    ShadedPiece(c, f, cap, Hex(0x6A4222), 0.04f, false);
    c.FillCol([&](V2 p) { return SdSegment(p, f.P(0, -0.26f), f.P(0.06f, -0.38f), f.L(0.03f)); }, Hex(0x4A2C14));
}

void Bauble(Canvas& c, const Frame& f) {
    auto ball = [&](V2 p) { return SdCircle(p, f.P(0, 0.08f), f.L(0.32f)); };
    ShadedPiece(c, f, ball, Hex(0x7A3AB8), 0.12f);
    // A horizontal band whose distance is raised by the distance to the ball. Inside the ball the
    // extra term is zero; outside it the band narrows and ends at most 0.04 past the outline, at
    // mid height.
    c.FillCol([&](V2 p) { return std::fabs(p.y - f.P(0, 0.08f).y) - f.L(0.04f) + std::max(0.f, ball(p)); }, Hex(0xF0C850));
    // The collar reaches down to y = -0.22 while the ball's top is at -0.24, so the two overlap
    // slightly.
    auto cap = [&](V2 p) { return Union(SdBox(p, f.P(0, -0.27f), {f.L(0.08f), f.L(0.05f)}, f.L(0.01f)), Ring(p, f.P(0, -0.36f), f.L(0.045f), f.L(0.015f))); };
    ShadedPiece(c, f, cap, Hex(0xD8B048), 0.02f, false);
}

void Sled(Canvas& c, const Frame& f) {
    auto runner = [&](V2 p) {
        float bar  = SdBox(p, f.P(-0.04f, 0.26f), {f.L(0.38f), f.L(0.025f)});
        // The cut removes the ring's left half. What is left starts at (0.34, 0.26), exactly the
        // end of the bar's centre line, so the runner turns up without a kink.
        float curl = Cut(Ring(p, f.P(0.34f, 0.16f), f.L(0.1f), f.L(0.025f)), SdBox(p, f.P(0.24f, 0.16f), {f.L(0.1f), f.L(0.14f)}));
        float legs = Union(SdBox(p, f.P(-0.28f, 0.16f), {f.L(0.025f), f.L(0.1f)}), SdBox(p, f.P(0.18f, 0.16f), {f.L(0.025f), f.L(0.1f)}));
        return Union(Union(bar, curl), legs);
    };
    ShadedPiece(c, f, runner, Hex(0xC82A2A), 0.02f);
    for (int i = 0; i < 3; ++i) {
        // Slats are 0.04 high at steps of 0.05, which leaves gaps of 0.01. They are drawn over the
        // tops of the legs, which start at y = 0.06.
        auto slat = [&](V2 p) { return SdBox(p, f.P(-0.05f, 0.02f + i * 0.05f), {f.L(0.33f), f.L(0.02f)}, f.L(0.01f)); };
        ShadedPiece(c, f, slat, Hex(0xB07840), 0.015f, false);
    }
}

void Hat(Canvas& c, const Frame& f) {
    // The dome is cut flat at y = 0.26. The rim, from 0.17 to 0.31, is drawn later and hides that
    // edge, so the two have to move together.
    auto dome = [&](V2 p) { return Cut(Ellipse(p, f.P(0, 0.16f), f.L(0.3f), f.L(0.34f)), SdBox(p, f.P(0, 0.42f), {f.L(0.4f), f.L(0.16f)})); };
    PatternPart(c, f, dome, Stripes(f, Hex(0x2E6AB0), Hex(0xF2EEE6), 0.07f), 0.08f);
    auto rim = [&](V2 p) { return SdBox(p, f.P(0, 0.24f), {f.L(0.31f), f.L(0.07f)}, f.L(0.04f)); };
    ShadedPiece(c, f, rim, Hex(0x1E4A88), 0.04f, false);
    // The pompom reaches y = -0.13, past the dome's top at -0.18, so it overlaps the knit.
    auto pom = [&](V2 p) { return SdCircle(p, f.P(0, -0.24f), f.L(0.11f)); };
    ShadedPiece(c, f, pom, Hex(0xF6F4F0), 0.06f, false);
}

void Boot(Canvas& c, const Frame& f) {
    auto boot = [&](V2 p) { return BootSdf(f, p, {-0.1f, -0.06f}, {0.15f, 0.3f}, {0.08f, 0.2f}, {0.3f, 0.1f}); };
    ShadedPiece(c, f, boot, Hex(0x6A4428), 0.07f);
    auto fur = [&](V2 p) { return SdBox(p, f.P(-0.1f, -0.34f), {f.L(0.19f), f.L(0.07f)}, f.L(0.06f)); };
    ShadedPiece(c, f, fur, Hex(0xEFE6D6), 0.05f, false);
    // The sole spans y = 0.285 to 0.335 and so overlaps the foot, which ends at 0.3.
    auto sole = [&](V2 p) { return SdBox(p, f.P(0.05f, 0.31f), {f.L(0.34f), f.L(0.025f)}, f.L(0.02f)); };
    ShadedPiece(c, f, sole, Hex(0x2A1E16), 0.01f, false);
}

void Mug(Canvas& c, const Frame& f) {
    auto mug = [&](V2 p) {
        float cup    = SdBox(p, f.P(-0.05f, 0.12f), {f.L(0.2f), f.L(0.24f)}, f.L(0.05f));
        // The cut box ends at x = 0.15, the cup's right edge, so the handle keeps just the part of
        // the ring outside the cup.
        float handle = Cut(Ring(p, f.P(0.17f, 0.1f), f.L(0.11f), f.L(0.035f)), SdBox(p, f.P(0.05f, 0.1f), {f.L(0.1f), f.L(0.2f)}));
        return Union(cup, handle);
    };
    ShadedPiece(c, f, mug, Hex(0xD8503A), 0.07f);
    c.FillCol([&](V2 p) { return GemShapeSdf(0, p, f.P(-0.05f, 0.14f), f.L(0.08f)); }, Hex(0xF6EEE4));
    // The sine changes the strand's half width between 0.01 and 0.03 along its height, which makes
    // it waver. Its alpha falls from 0.55 at y = -0.24 to nothing at -0.44, so the steam thins out
    // upwards.
    for (float x : {-0.12f, 0.02f})   // steam
        c.Fill([&](V2 p) { return SdSegment(p, f.P(x, -0.16f), f.P(x + 0.03f, -0.42f), f.L(0.02f)) + f.L(0.01f) * std::sin((p.y - f.o.y) / f.L(0.05f)); },
               [&](V2 p, float) { return WithA(pal::white, 0.55f * Sat((p.y - f.P(0, -0.44f).y) / f.L(0.2f))); });
}

void Gift(Canvas& c, const Frame& f) {
    auto box = [&](V2 p) { return SdBox(p, f.P(0, 0.12f), {f.L(0.3f), f.L(0.24f)}, f.L(0.02f)); };
    ShadedPiece(c, f, box, Hex(0x2E8A58), 0.05f);
    // Intersecting with the box clips the ribbon to the rounded corners; without it a later change
    // to the box could leave ribbon sticking out.
    c.FillCol([&](V2 p) { return Inter(SdBox(p, f.P(0, 0.12f), {f.L(0.05f), f.L(0.24f)}), box(p)); }, Hex(0xE83848));
    c.FillCol([&](V2 p) { return Inter(SdBox(p, f.P(0, 0.0f), {f.L(0.3f), f.L(0.045f)}), box(p)); }, Hex(0xE83848));
    auto bow = [&](V2 p) { return Union(Ellipse(p, f.P(-0.12f, -0.2f), f.L(0.12f), f.L(0.08f)), Ellipse(p, f.P(0.12f, -0.2f), f.L(0.12f), f.L(0.08f))); };
    ShadedPiece(c, f, bow, Hex(0xE83848), 0.04f, false);
}

void Gingerbread(Canvas& c, const Frame& f) {
    auto man = [&](V2 p) {
        float head = SdCircle(p, f.P(0, -0.26f), f.L(0.13f));
        float body = SdBox(p, f.P(0, 0.02f), {f.L(0.13f), f.L(0.16f)}, f.L(0.08f));
        float arms = SdSegment(p, f.P(-0.3f, -0.06f), f.P(0.3f, -0.06f), f.L(0.07f));
        float legl = SdSegment(p, f.P(-0.06f, 0.12f), f.P(-0.2f, 0.38f), f.L(0.075f));
        float legr = SdSegment(p, f.P(0.06f, 0.12f), f.P(0.2f, 0.38f), f.L(0.075f));
        // Head and body are blended first and the limbs second, so the joints look like one piece
        // of dough, while the limbs meet one another through a plain Union.
        return SmoothUnion(SmoothUnion(head, body, f.L(0.04f)), Union(arms, Union(legl, legr)), f.L(0.04f));
    };
    ShadedPiece(c, f, man, Hex(0xB8743A), 0.06f);
    for (float y : {-0.04f, 0.06f}) c.FillCol([&](V2 p) { return SdCircle(p, f.P(0, y), f.L(0.025f)); }, Hex(0xE83040));
    for (float x : {-0.045f, 0.045f}) c.FillCol([&](V2 p) { return SdCircle(p, f.P(x, -0.28f), f.L(0.018f)); }, Hex(0xFFFFFF));
    // The second term is negative below y = -0.24, so the intersection keeps the lower arc of the
    // ring: a smile.
    c.FillCol([&](V2 p) { return Inter(Ring(p, f.P(0, -0.26f), f.L(0.06f), f.L(0.012f)), -(p.y - f.P(0, -0.24f).y)); }, Hex(0xFFFFFF));
}

void CandyCane(Canvas& c, const Frame& f) {
    auto cane = [&](V2 p) {
        float stick = SdSegment(p, f.P(0.06f, -0.22f), f.P(0.06f, 0.42f), f.L(0.06f));
        // The second term is negative above y = -0.22, so the upper half of the ring stays. Its
        // ends fall at x = 0.06, on the stick's axis, and at -0.22, where the circle below rounds
        // off the open end.
        float hook  = Inter(Ring(p, f.P(-0.08f, -0.22f), f.L(0.14f), f.L(0.06f)), p.y - f.P(0, -0.22f).y);
        return Union(stick, Union(hook, SdCircle(p, f.P(-0.22f, -0.22f), f.L(0.06f))));
    };
    // The stripes slant because the paint depends on y - x. It uses raw canvas coordinates, not
    // ones relative to f.o, so the phase of the stripes shifts with the cane's place on the
    // canvas.
    PatternPart(c, f, cane, [&](V2 p) { return std::fmod((p.y - p.x) / f.L(0.09f) + 100.f, 2.f) < 1.f ? Hex(0xE02838) : Hex(0xFAF6F0); }, 0.05f);
}

void Watch(Canvas& c, const Frame& f) {
    auto caseo = [&](V2 p) { return Union(SdCircle(p, f.P(0, 0.06f), f.L(0.32f)), Union(SdBox(p, f.P(0, -0.28f), {f.L(0.05f), f.L(0.05f)}), Ring(p, f.P(0, -0.38f), f.L(0.07f), f.L(0.022f)))); };
    ShadedPiece(c, f, caseo, Hex(0xD8AE48), 0.05f);
    c.FillCol([&](V2 p) { return SdCircle(p, f.P(0, 0.06f), f.L(0.25f)); }, Hex(0xFBF6EA));
    for (int i = 0; i < 12; ++i) {
        // Marks are 30 degrees apart starting at the right; y points down, so i = 3 is the bottom
        // one. They run from radius 0.19 to 0.23, inside the dial's 0.25.
        float a = i * PI / 6;
        V2    d = {std::cos(a), std::sin(a)};
        c.FillCol([&](V2 p) { return SdSegment(p, f.P(0, 0.06f) + d * f.L(0.19f), f.P(0, 0.06f) + d * f.L(0.23f), f.L(0.01f)); }, Hex(0x404048));
    }
    c.FillCol([&](V2 p) { return Union(SdSegment(p, f.P(0, 0.06f), f.P(0, -0.1f), f.L(0.018f)), SdSegment(p, f.P(0, 0.06f), f.P(0.12f, 0.1f), f.L(0.018f))); }, Hex(0x202028));
}

void Drum(Canvas& c, const Frame& f) {
    auto shell = [&](V2 p) { return SdBox(p, f.P(0, 0.08f), {f.L(0.3f), f.L(0.2f)}, f.L(0.02f)); };
    PatternPart(c, f, shell, [&](V2 p) {
        // The absolute value mirrors the slant about the drum's middle and makes a zigzag. At the
        // rims the shift is 0.2 * 1.2 = 0.24, one full cycle of two 0.12 stripes, so the colours
        // there line up with those at mid height.
        float u = std::fmod((p.x - f.o.x + std::fabs(p.y - f.P(0, 0.08f).y) * 1.2f) / f.L(0.12f) + 100.f, 2.f);
        return u < 1.f ? Hex(0xC82A3A) : Hex(0xF2D058);
    }, 0.05f);
    // Centred on y = -0.12, the shell's top edge, so the ellipse covers that straight edge and
    // reads as the drumhead.
    auto top = [&](V2 p) { return Ellipse(p, f.P(0, -0.12f), f.L(0.3f), f.L(0.08f)); };
    ShadedPiece(c, f, top, Hex(0xF4EEE0), 0.03f, false);
    // One stick is described and s mirrors it across the centre. Both start at y = -0.2, the upper
    // edge of the drumhead.
    for (float s : {-1.f, 1.f})
        ShadedPiece(c, f, [&](V2 p) { return Union(SdSegment(p, f.P(0.06f * s, -0.2f), f.P(0.3f * s, -0.42f), f.L(0.02f)), SdCircle(p, f.P(0.3f * s, -0.42f), f.L(0.04f))); },
             Hex(0x9A6A3A), 0.015f, false);
}

void Horn(Canvas& c, const Frame& f) {
    // a post horn: one round coil of tube, the mouthpiece out to the left, the bell flaring right
    auto horn = [&](V2 p) {
        float coil = Ring(p, f.P(-0.06f, 0.06f), f.L(0.2f), f.L(0.035f));
        float pipe = SdSegment(p, f.P(-0.2f, -0.08f), f.P(-0.42f, -0.2f), f.L(0.03f));
        float bell = SdPolygon(p, {f.P(0.1f, 0.0f), f.P(0.42f, -0.2f), f.P(0.46f, 0.04f), f.P(0.42f, 0.3f), f.P(0.1f, 0.12f)});
        return Union(Union(coil, pipe), bell);
    };
    ShadedPiece(c, f, horn, Hex(0xE0B040), 0.04f);
    // A dark ellipse over the wide end makes the bell look hollow.
    c.FillCol([&](V2 p) { return Ellipse(p, f.P(0.44f, 0.05f), f.L(0.03f), f.L(0.22f)); }, Hex(0x8A5A18));
    ShadedPiece(c, f, [&](V2 p) { return SdCircle(p, f.P(-0.44f, -0.21f), f.L(0.04f)); }, Hex(0xC89838), 0.01f, false);
    // The cord starts at y = 0.26, the middle of the tube at the bottom of the coil (0.06 + 0.2).
    auto tassel = [&](V2 p) { return Union(SdSegment(p, f.P(-0.06f, 0.26f), f.P(-0.06f, 0.38f), f.L(0.015f)), Ellipse(p, f.P(-0.06f, 0.42f), f.L(0.04f), f.L(0.06f))); };
    ShadedPiece(c, f, tassel, Hex(0xC82A3A), 0.02f, false);
}

void Birdhouse(Canvas& c, const Frame& f) {
    auto house = [&](V2 p) { return SdBox(p, f.P(0, 0.1f), {f.L(0.22f), f.L(0.2f)}); };
    ShadedPiece(c, f, house, Hex(0xB0783E), 0.04f);
    // Six points make a chevron: the outer slope goes over the ridge at -0.36 and the inner one
    // returns under it at -0.28, which leaves the roof open below.
    auto roof = [&](V2 p) { return SdPolygon(p, {f.P(-0.34f, -0.06f), f.P(0, -0.36f), f.P(0.34f, -0.06f), f.P(0.3f, -0.02f), f.P(0, -0.28f), f.P(-0.3f, -0.02f)}); };
    ShadedPiece(c, f, roof, Hex(0x8A2A2A), 0.03f);
    // Snow follows the roof's own field, so it keeps its shape if the roof changes, but the height
    // passed here repeats the ridge point and has to be changed with it.
    SnowCap(c, roof, f.P(0, -0.36f).y, f.L(0.08f), 7u);
    c.FillCol([&](V2 p) { return SdCircle(p, f.P(0, 0.06f), f.L(0.07f)); }, Hex(0x2A1A10));
    ShadedPiece(c, f, [&](V2 p) { return SdSegment(p, f.P(0, 0.18f), f.P(0, 0.24f), f.L(0.02f)); }, Hex(0x6A4222), 0.01f, false);
    // The post begins at y = 0.3, where the house ends, and runs to 0.5, the bottom of the frame.
    ShadedPiece(c, f, [&](V2 p) { return SdBox(p, f.P(0, 0.4f), {f.L(0.04f), f.L(0.1f)}); }, Hex(0x6A4222), 0.01f);
}

void StrawStar(Canvas& c, const Frame& f) {
    for (int k = 0; k < 2; ++k) {
        // The second star is turned by 22.5 degrees, half the 45 between neighbouring points, so
        // its points fall in the gaps of the first.
        float rot = -PI / 2 + k * PI / 8;
        auto star = [&](V2 p) { return SdPolygon(p, StarPoly(f.o, f.L(0.46f), f.L(0.12f), 8, rot)); };
        // Just the first, darker star casts a shadow; one from the second would dirty the star
        // under it.
        ShadedPiece(c, f, star, k ? Hex(0xF2D27A) : Hex(0xD8B050), 0.02f, k == 0);
    }
    c.FillCol([&](V2 p) { return SdCircle(p, f.o, f.L(0.06f)); }, Hex(0xC82A3A));
}

void Cookie(Canvas& c, const Frame& f) {
    auto flake = [&](V2 p) {
        // A huge starting distance lets the first lobe win the Union.
        float d = 1e9f;
        for (int i = 0; i < 6; ++i) {
            float a = i * PI / 3 - PI / 2;
            d = Union(d, SdCircle(p, f.o + V2{std::cos(a), std::sin(a)} * f.L(0.27f), f.L(0.14f)));
        }
        return SmoothUnion(d, SdCircle(p, f.o, f.L(0.28f)), f.L(0.05f));
    };
    ShadedPiece(c, f, flake, Hex(0xD8A060), 0.06f);
    DrawSnowflake(c, f.o, f.L(0.3f), 0.f, Hex(0xFAFAFF), f.L(0.012f));
}

void Key(Canvas& c, const Frame& f) { DrawKey(c, f.o, f.L(0.62f), -0.6f, Hex(0xD8AE48)); }

void Scarf(Canvas& c, const Frame& f) {
    // a scarf lying in an S, striped across its length, fringed at both ends
    const V2 pts[] = {f.P(-0.3f, -0.3f), f.P(0.26f, -0.2f), f.P(-0.22f, 0.06f), f.P(0.28f, 0.28f)};
    // Three capsules joined end to end through the four points, with blends that soften the bends
    // of the S.
    auto scarf = [&](V2 p) {
        float d = 1e9f;
        for (int i = 0; i < 3; ++i) d = SmoothUnion(d, SdSegment(p, pts[i], pts[i + 1], f.L(0.075f)), f.L(0.04f));
        return d;
    };
    PatternPart(c, f, scarf, [&](V2 p) { return std::fmod((p.x + p.y * 0.4f) / f.L(0.08f) + 100.f, 2.f) < 1.f ? Hex(0xE8A020) : Hex(0x2E6A9A); }, 0.04f);
    // Five threads at each end. They start around the centre of the rounded end, whose radius is
    // 0.075, and are 0.09 to 0.1 long, so mostly their tips stand out past the cloth.
    for (int i = -2; i <= 2; ++i) {
        c.FillCol([&](V2 p) { return SdSegment(p, pts[0] + V2{f.L(0.03f * i), f.L(0.01f * i)}, pts[0] + V2{f.L(0.03f * i - 0.06f), f.L(0.01f * i - 0.08f)}, f.L(0.01f)); }, Hex(0xE8A020));
        c.FillCol([&](V2 p) { return SdSegment(p, pts[3] + V2{f.L(0.01f * i), f.L(0.03f * i)}, pts[3] + V2{f.L(0.01f * i + 0.08f), f.L(0.03f * i + 0.05f)}, f.L(0.01f)); }, Hex(0x2E6A9A));
    }
}

void Feather(Canvas& c, const Frame& f) {
    auto vane = [&](V2 p) {
        // The sample point is turned, not the shape, so the ellipse below can be written upright.
        // The quill and the spot repeat the same angle; changing one alone would pull them apart.
        V2 q = Rot(p - f.o, -0.5f);
        return Ellipse(q + f.o, f.o + V2{0, -f.L(0.06f)}, f.L(0.12f), f.L(0.36f));
    };
    ShadedPiece(c, f, vane, Hex(0x3A8A9A), 0.05f);
    // Here q stays relative to the centre, so the endpoints are plain offsets. The quill ends at
    // 0.44 and the vane at 0.30, which leaves a bare stem.
    c.FillCol([&](V2 p) { V2 q = Rot(p - f.o, -0.5f); return SdSegment(q, {0, f.L(0.44f)}, {0, -f.L(0.38f)}, f.L(0.012f)); }, Hex(0xF2EEE0));
    c.FillCol([&](V2 p) { V2 q = Rot(p - f.o, -0.5f); return Ellipse(q + f.o, f.o + V2{0, -f.L(0.2f)}, f.L(0.05f), f.L(0.07f)); }, Hex(0x1E3A6A));
}

void Owl(Canvas& c, const Frame& f) {
    auto body = [&](V2 p) {
        float b = Ellipse(p, f.P(0, 0.06f), f.L(0.24f), f.L(0.32f));
        float e1 = SdPolygon(p, {f.P(-0.2f, -0.16f), f.P(-0.2f, -0.38f), f.P(-0.06f, -0.22f)});
        float e2 = SdPolygon(p, {f.P(0.2f, -0.16f), f.P(0.2f, -0.38f), f.P(0.06f, -0.22f)});
        // The ears are blended into the head with a small radius, so they grow out of it but keep
        // their points.
        return SmoothUnion(b, Union(e1, e2), f.L(0.03f));
    };
    ShadedPiece(c, f, body, Hex(0x8A6A4A), 0.06f);
    c.FillCol([&](V2 p) { return Ellipse(p, f.P(0, 0.16f), f.L(0.15f), f.L(0.17f)); }, Hex(0xD8C0A0));
    for (float x : {-0.09f, 0.09f}) {
        c.FillCol([&](V2 p) { return SdCircle(p, f.P(x, -0.1f), f.L(0.08f)); }, Hex(0xF4E8C0));
        c.FillCol([&](V2 p) { return SdCircle(p, f.P(x, -0.1f), f.L(0.04f)); }, Hex(0x201810));
    }
    c.FillCol([&](V2 p) { return SdPolygon(p, {f.P(-0.03f, -0.02f), f.P(0.03f, -0.02f), f.P(0, 0.04f)}); }, Hex(0xE89A30));
}

void Pretzel(Canvas& c, const Frame& f) {
    auto pretzel = [&](V2 p) {
        float l = Ring(p, f.P(-0.14f, 0.02f), f.L(0.18f), f.L(0.055f));
        float r = Ring(p, f.P(0.14f, 0.02f), f.L(0.18f), f.L(0.055f));
        // Two crossing strands run from the ends at the bottom up into the opposite loops.
        float x = Union(SdSegment(p, f.P(-0.18f, 0.32f), f.P(0.12f, -0.12f), f.L(0.055f)), SdSegment(p, f.P(0.18f, 0.32f), f.P(-0.12f, -0.12f), f.L(0.055f)));
        return Union(Union(l, r), x);
    };
    ShadedPiece(c, f, pretzel, Hex(0xA8602A), 0.05f);
    // The fixed seed puts the salt in the same places on each run, so the picture can be
    // reproduced.
    Rng rng(31u);
    for (int i = 0; i < 10; ++i) {
        float a = rng.F(0, 2 * PI);
        // The first five grains go to the left loop, the rest to the right. The radius 0.18 is the
        // centre line of the dough, so a grain stays well within its half width of 0.055.
        V2 at = f.P(i < 5 ? -0.14f : 0.14f, 0.02f) + V2{std::cos(a), std::sin(a)} * f.L(0.18f);
        c.FillCol([&](V2 p) { return SdBox(p, at, {f.L(0.012f), f.L(0.012f)}); }, Hex(0xFAFAF6));
    }
}

void Spoon(Canvas& c, const Frame& f) {
    auto spoon = [&](V2 p) {
        // Turning the sample point about the centre and adding f.o back lets both parts below use
        // ordinary upright frame positions.
        V2 q = Rot(p - f.o, 0.6f) + f.o;
        return Union(Ellipse(q, f.P(0, -0.26f), f.L(0.12f), f.L(0.16f)), SdSegment(q, f.P(0, -0.12f), f.P(0, 0.44f), f.L(0.035f)));
    };
    ShadedPiece(c, f, spoon, Hex(0xC8925A), 0.04f);
}

void Book(Canvas& c, const Frame& f) {
    // The page block is drawn first and sits lower and further right than the cover, so a strip of
    // paper 0.05 wide shows at the right and 0.03 at the bottom.
    auto pages = [&](V2 p) { return SdBox(p, f.P(0.02f, 0.02f), {f.L(0.28f), f.L(0.34f)}, f.L(0.02f)); };
    ShadedPiece(c, f, pages, Hex(0xF2EAD6), 0.02f);
    auto cover = [&](V2 p) { return SdBox(p, f.P(-0.02f, 0.0f), {f.L(0.27f), f.L(0.33f)}, f.L(0.03f)); };
    ShadedPiece(c, f, cover, Hex(0x7A2A4A), 0.05f, false);
    DrawSnowflake(c, f.P(-0.02f, -0.04f), f.L(0.14f), 0.2f, Hex(0xF0C860), f.L(0.012f));
    c.FillCol([&](V2 p) { return SdBox(p, f.P(-0.27f, 0.0f), {f.L(0.03f), f.L(0.33f)}); }, Hex(0x5A1A34));
}

void Stocking(Canvas& c, const Frame& f) {
    auto sock = [&](V2 p) {
        float leg = SdBox(p, f.P(-0.06f, -0.08f), {f.L(0.15f), f.L(0.26f)}, f.L(0.03f));
        float foot = Ellipse(p, f.P(0.06f, 0.22f), f.L(0.26f), f.L(0.14f));
        // A wide blend of 0.08 rounds the ankle where leg and foot meet.
        return SmoothUnion(leg, foot, f.L(0.08f));
    };
    ShadedPiece(c, f, sock, Hex(0xC82A3A), 0.07f);
    auto cuff = [&](V2 p) { return SdBox(p, f.P(-0.06f, -0.34f), {f.L(0.19f), f.L(0.08f)}, f.L(0.03f)); };
    ShadedPiece(c, f, cuff, Hex(0xF4F2EC), 0.05f, false);
    DrawSnowflake(c, f.P(-0.04f, 0.02f), f.L(0.1f), 0.f, Hex(0xF4F2EC), f.L(0.012f));
}

void Snowshoe(Canvas& c, const Frame& f) {
    auto frame = [&](V2 p) {
        V2 q = Rot(p - f.o, 0.35f) + f.o;
        // The absolute value of the ellipse distance less 0.03 leaves a band around the outline,
        // the wooden hoop.
        return std::fabs(Ellipse(q, f.o, f.L(0.18f), f.L(0.44f))) - f.L(0.03f);
    };
    // The webbing is filled before the hoop and ends 0.01 inside the hoop's centre line, so the
    // hoop covers its ragged edge.
    c.Fill([&](V2 p) { V2 q = Rot(p - f.o, 0.35f) + f.o; return Ellipse(q, f.o, f.L(0.17f), f.L(0.43f)); },
           [&](V2 p, float) {
               V2 q = Rot(p - f.o, 0.35f);
               // Two sets of diagonal lines cross here, each taking 22 percent of a 0.07 step. The
               // added L(4) keeps the sums positive across the shoe; without it the absolute value
               // would mirror the pattern about the centre.
               bool line = std::fmod(std::fabs(q.x + q.y + f.L(4)) / f.L(0.07f), 1.f) < 0.22f || std::fmod(std::fabs(q.x - q.y + f.L(4)) / f.L(0.07f), 1.f) < 0.22f;
               // Gaps between the cords get zero alpha so the backdrop shows through.
               return line ? Hex(0xE8DCC0) : WithA(Hex(0xE8DCC0), 0.f);
           });
    ShadedPiece(c, f, frame, Hex(0x8A5A30), 0.02f);
    ShadedPiece(c, f, [&](V2 p) { V2 q = Rot(p - f.o, 0.35f) + f.o; return SdBox(q, f.o, {f.L(0.16f), f.L(0.04f)}); }, Hex(0x5A3A20), 0.01f, false);
}

void Axe(Canvas& c, const Frame& f) {
    auto handle = [&](V2 p) { return SdSegment(p, f.P(-0.24f, 0.4f), f.P(0.14f, -0.34f), f.L(0.04f)); };
    ShadedPiece(c, f, handle, Hex(0xA06A38), 0.02f);
    auto head = [&](V2 p) { return SdPolygon(p, {f.P(0.04f, -0.3f), f.P(0.16f, -0.24f), f.P(0.38f, -0.34f), f.P(0.34f, -0.02f), f.P(0.12f, -0.12f), f.P(0.0f, -0.2f)}); };
    ShadedPiece(c, f, head, Hex(0x9AA8B8), 0.03f);
}

void Lamb(Canvas& c, const Frame& f) {   // a little wooden toy horse on wheels
    auto horse = [&](V2 p) {
        float body = SdBox(p, f.P(0, 0.04f), {f.L(0.24f), f.L(0.1f)}, f.L(0.08f));
        float neck = SdSegment(p, f.P(0.16f, 0.0f), f.P(0.26f, -0.24f), f.L(0.07f));
        float head = Ellipse(p, f.P(0.32f, -0.26f), f.L(0.12f), f.L(0.07f));
        // The legs end at y = 0.3, inside the base that starts at 0.28 and is drawn over them.
        float legs = Union(SdBox(p, f.P(-0.16f, 0.2f), {f.L(0.035f), f.L(0.1f)}), SdBox(p, f.P(0.16f, 0.2f), {f.L(0.035f), f.L(0.1f)}));
        float tail = SdSegment(p, f.P(-0.24f, 0.0f), f.P(-0.36f, 0.12f), f.L(0.03f));
        return Union(Union(SmoothUnion(body, neck, f.L(0.04f)), head), Union(legs, tail));
    };
    ShadedPiece(c, f, horse, Hex(0xF2EEE4), 0.05f);
    auto base = [&](V2 p) { return SdBox(p, f.P(0, 0.31f), {f.L(0.3f), f.L(0.03f)}, f.L(0.01f)); };
    ShadedPiece(c, f, base, Hex(0xC82A3A), 0.02f, false);
    for (float x : {-0.22f, 0.22f}) ShadedPiece(c, f, [&](V2 p) { return SdCircle(p, f.P(x, 0.37f), f.L(0.06f)); }, Hex(0x3A3A48), 0.02f, false);
    c.FillCol([&](V2 p) { return SdSegment(p, f.P(0.12f, -0.06f), f.P(0.24f, -0.32f), f.L(0.025f)); }, Hex(0x8A2A2A));
}

void Kettle(Canvas& c, const Frame& f) {   // a copper pot with a long handle
    auto pot = [&](V2 p) {
        // The box cuts off the bowl above y = -0.1 and leaves a flat rim; the dark ellipse drawn
        // later is centred on that line and reads as the opening.
        float bowl = Cut(Ellipse(p, f.P(-0.08f, 0.0f), f.L(0.26f), f.L(0.22f)), SdBox(p, f.P(-0.08f, -0.2f), {f.L(0.3f), f.L(0.1f)}));
        float handle = SdSegment(p, f.P(0.14f, -0.04f), f.P(0.46f, -0.16f), f.L(0.035f));
        return Union(bowl, handle);
    };
    ShadedPiece(c, f, pot, Hex(0xC86A38), 0.06f);
    c.FillCol([&](V2 p) { return Ellipse(p, f.P(-0.08f, -0.1f), f.L(0.25f), f.L(0.04f)); }, Hex(0x5A2A14));
}

void Apple(Canvas& c, const Frame& f) {
    // Two circles side by side leave a dip at the top and bottom, which the blend softens into the
    // apple's dimples.
    auto apple = [&](V2 p) { return SmoothUnion(SdCircle(p, f.P(-0.1f, 0.06f), f.L(0.22f)), SdCircle(p, f.P(0.1f, 0.06f), f.L(0.22f)), f.L(0.06f)); };
    ShadedPiece(c, f, apple, Hex(0xD8283A), 0.1f);
    c.FillCol([&](V2 p) { return SdSegment(p, f.P(0, -0.12f), f.P(0.03f, -0.3f), f.L(0.025f)); }, Hex(0x4A2C14));
    ShadedPiece(c, f, [&](V2 p) { return Ellipse(p, f.P(0.12f, -0.26f), f.L(0.1f), f.L(0.045f)); }, Hex(0x3A8A3A), 0.02f, false);
}

void Violin(Canvas& c, const Frame& f) {
    auto body = [&](V2 p) {
        // The strip drawn after the body uses the same angle; keep the two equal or it leaves the
        // neck.
        V2 q = Rot(p - f.o, -0.5f) + f.o;
        float lower = Ellipse(q, f.P(0, 0.18f), f.L(0.17f), f.L(0.15f));
        float upper = Ellipse(q, f.P(0, -0.06f), f.L(0.14f), f.L(0.12f));
        float waist = SdBox(q, f.P(0, 0.06f), {f.L(0.1f), f.L(0.06f)});
        float neck = SdBox(q, f.P(0, -0.3f), {f.L(0.03f), f.L(0.14f)});
        float scroll = SdCircle(q, f.P(0, -0.45f), f.L(0.045f));
        return Union(SmoothUnion(SmoothUnion(lower, upper, f.L(0.05f)), waist, f.L(0.03f)), Union(neck, scroll));
    };
    ShadedPiece(c, f, body, Hex(0xB05A24), 0.05f);
    c.FillCol([&](V2 p) { V2 q = Rot(p - f.o, -0.5f) + f.o; return SdBox(q, f.P(0, -0.1f), {f.L(0.012f), f.L(0.3f)}); }, Hex(0x2A1A10));
}

using ThingFn = void (*)(Canvas&, const Frame&);
// Pairs the name used in manifests with its drawing function.
struct ThingDef { const char* kind; ThingFn fn; };

// A new thing needs its function above and a row here. Names must be unique, since lookup stops at
// the first match, and some differ from their function: "toyhorse" is Lamb, "pot" is Kettle and
// "fiddle" is Violin.
const ThingDef kThings[] = {
    {"lantern", Lantern},   {"mitten", Mitten},       {"skate", Skate},         {"bell", Bell},
    {"teapot", Teapot},     {"snowman", Snowman},     {"pinecone", Pinecone},   {"candle", Candle},
    {"acorn", Acorn},       {"bauble", Bauble},       {"sled", Sled},           {"hat", Hat},
    {"boot", Boot},         {"mug", Mug},             {"gift", Gift},           {"gingerbread", Gingerbread},
    {"candycane", CandyCane}, {"watch", Watch},       {"drum", Drum},           {"horn", Horn},
    {"birdhouse", Birdhouse}, {"strawstar", StrawStar}, {"cookie", Cookie},     {"key", Key},
    {"scarf", Scarf},       {"feather", Feather},     {"owl", Owl},             {"pretzel", Pretzel},
    {"spoon", Spoon},       {"book", Book},           {"stocking", Stocking},   {"snowshoe", Snowshoe},
    {"axe", Axe},           {"toyhorse", Lamb},       {"pot", Kettle},          {"apple", Apple},
    {"fiddle", Violin},
};

// Exact, case-sensitive search. The pointer refers to the static table, so it stays valid and must
// not be freed; an unknown name gives nullptr.
const ThingDef* FindThing(const std::string& kind) {
    for (const ThingDef& t : kThings)
        if (kind == t.kind) return &t;
    return nullptr;
}

// style "thing:<kind>": the thing filling its cell, with a margin for its shadow
void ThingStyle(Canvas& c, const Entry& e, int) {
    // The shorter side sets the size, so a 100 by 60 cell gives 51.6 and the thing keeps its
    // proportions. An unknown kind leaves the cell untouched.
    DrawThing(c, e.Arg(0, "lantern"), {c.w * 0.5f, c.h * 0.5f}, std::min(c.w, c.h) * 0.86f);
}

}  // namespace

// Returns fresh copies of the names in table order.
std::vector<std::string> ThingKinds() {
    std::vector<std::string> out;
    for (const ThingDef& t : kThings) out.push_back(t.kind);
    return out;
}

bool ThingKnown(const std::string& kind) { return FindThing(kind) != nullptr; }

// An unknown kind draws nothing and reports nothing; callers that need to notice can ask
// ThingKnown first.
void DrawThing(Canvas& c, const std::string& kind, V2 centre, float size) {
    if (const ThingDef* t = FindThing(kind)) t->fn(c, Frame{centre, size});
}

const StyleDef kThingStyles[] = {
    {"thing", ThingStyle},
    {nullptr, nullptr},
};

}  // namespace art
