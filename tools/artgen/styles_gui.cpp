// tools/artgen/styles_gui.cpp — interface pictures: buttons, dialog frames, bars, icons, the
// in-game props (candle, sword, hammers) and words.
#include "tools/artgen/art.h"

#include <algorithm>
#include <map>

namespace art {
namespace {

V2 Mid(const Canvas& c) { return {c.w * 0.5f, c.h * 0.5f}; }

// Named colours for buttons and icons: body, light top, rim.
struct Scheme { Col body, top, rim; };
// An unmatched name, an empty one included, falls through to the ice colours, so a misspelt scheme
// shows up as an ice-coloured picture and not as a failure.
Scheme SchemeOf(const std::string& name) {
    if (name == "gold")   return {Hex(0xC98A1E), Hex(0xFFE08A), Hex(0xFFF2C8)};
    if (name == "violet") return {Hex(0x5A3CB8), Hex(0xB8A0FF), Hex(0xE4DAFF)};
    if (name == "green")  return {Hex(0x1E8A5A), Hex(0x8AEEB4), Hex(0xD8FFE8)};
    if (name == "red")    return {Hex(0xB02838), Hex(0xFF98A0), Hex(0xFFD8DC)};
    if (name == "blue")   return {Hex(0x1C3C8C), Hex(0x6C9CF0), Hex(0xC8DCFF)};
    return {Hex(0x2468B8), Hex(0x9CDCFF), Hex(0xE8F8FF)};   // ice
}

}  // namespace

void SnowCap(Canvas& c, const Sdf& shape, float top, float depth, uint32_t seed, float alpha) {
    c.Fill([&](V2 p) {
               float wave = depth * (0.55f + 0.45f * ValueNoise(p.x * 0.09f, 0.5f, seed));
               // Drips appear just where the noise passes 0.5, since noise * 1.6 - 0.8 is clamped
               // at zero below that. With depth 10 and noise 1 the drip is 9 * 0.8^1.5, about 6.4
               // pixels on top of the wave. The power keeps small values small, so drips stand
               // apart instead of thickening the whole edge.
               float drip = depth * 0.9f * std::pow(Sat(ValueNoise(p.x * 0.23f, 3.5f, seed + 1) * 1.6f - 0.8f), 1.5f);
               return Inter(shape(p) - 1.5f, p.y - (top + wave + drip));
           },
           [&](V2 p, float d) {
               // Distances are negative inside a shape, so shade runs from 0 at the snow's edge to
               // 1 four pixels in. The edge stays bluish, and rows above top + 2 get a further
               // 0.2, which brings fully shaded snow to the pure snow colour.
               float shade = Sat(-d / 4);
               return WithA(MixC(Hex(0xC8DCF0), pal::snow, shade * 0.8f + (p.y < top + 2 ? 0.2f : 0)), alpha);
           });
}

namespace {

// ---- buttons ----------------------------------------------------------------------------------

void StyleButton(Canvas& c, const Entry& e, int) {
    // Builds a button from back to front: shadow or glow, gradient body, bevel light, rim, gloss,
    // then snow or a pressed shade. The order matters, because the bevel step rewrites pixels
    // already on the canvas and the later layers must not be relit by it. A state other than
    // "hovered" or "pressed" gets the default look.
    Scheme      s     = SchemeOf(e.Arg(0, "ice"));
    std::string state = e.Arg(1, "default");
    bool        hover = state == "hovered", press = state == "pressed";
    float       m     = 3;                       // room for the glow and the shadow
    float       hh    = (c.h - 2 * m) * 0.5f;
    float       round = std::min(hh, 16.f);
    // The body sits half a pixel above the middle to leave room for the shadow, and one pixel
    // lower when pressed. For a 46 pixel high button hh is 20, half.y is 19 and the unpressed body
    // runs from y 3.5 to 41.5.
    V2          ctr   = {c.w * 0.5f, c.h * 0.5f - 0.5f + (press ? 1.f : 0.f)};
    V2          half  = {c.w * 0.5f - m, hh - 1};
    auto        body  = [&](V2 p) { return SdBox(p, ctr, half, round); };
    // A pressed button casts no shadow, which together with the one pixel drop makes it look
    // pushed into the page.
    if (!press) DropShadow(c, body, 0, 2, 2, 0.55f);
    if (hover) {
        // The glow is the body grown by 2 pixels and blurred on a canvas of its own, because
        // blurring the main canvas would smear the shadow too. The body is filled over it next, so
        // what remains visible is the light past the edge.
        Canvas gl(c.w, c.h);
        gl.FillCol([&](V2 p) { return body(p) - 2; }, WithA(Lighten(s.top, 0.4f), 0.9f));
        c.Draw(gl.Blurred(2), 0, 0, 1.f, Blend::Add);
    }
    Col base = press ? Darken(s.body, 0.25f) : (hover ? Lighten(s.body, 0.18f) : s.body);
    Col top  = press ? Darken(s.top, 0.2f) : (hover ? Lighten(s.top, 0.25f) : s.top);
    // body: light top fading to the base colour, a bevelled rim
    c.Fill(body, [&](V2 p, float) {
        // t is 0 at the body's top edge and 1 at its bottom. The blend ends at 0.7, so the lowest
        // 30 percent of the button is the plain base colour.
        float t = Sat((p.y - (ctr.y - half.y)) / (2 * half.y));
        return MixC(top, base, Smooth(0.f, 0.7f, t));
    });
    Gloss g;
    g.bevel = 4; g.specular = 0.5f; g.outline = 1.2f; g.rim_dark = 0.3f;
    Canvas lit(c.w, c.h);
    // Shading a mid grey copy of the body separates the light from the colour: whatever ShadeShape
    // brightens or darkens shows as a departure from grey, and the loop below carries it over to
    // the gradient, which a single-colour shading call could not keep.
    ShadeShape(lit, body, Hex(0x808080), g);
    // use the lit grey as a light map over the gradient
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // Grey 0.5 means no change. A lit value of 0.8 gives k = 0.33 and lightens the pixel
            // by that much, while 0.2 gives -0.33 and darkens it. The base grey 0x80 is 0.502, so
            // flat areas stay practically as they were.
            Col l = lit.At(x, y);
            if (l.a <= 0) continue;
            // This is a reference into the canvas, so the assignment at the end of the loop writes
            // the pixel back directly, without blending over what is there.
            Col& d = c.At(x, y);
            float k = (l.r - 0.5f) * 1.1f;
            Col   mixd = k > 0 ? Lighten(d, k) : Darken(d, -k);
            // The relit colour takes the pixel's own alpha, so this pass leaves the soft outline
            // and the transparent margin as they are. The light map's alpha is the weight, which
            // fades the effect out along the antialiased edge.
            d = MixC(d, WithA(mixd, d.a), l.a);
        }
    // rim line in the scheme's light colour
    c.FillCol([&](V2 p) { return std::fabs(body(p) + 2.5f) - 0.8f; }, WithA(s.rim, press ? 0.35f : 0.7f));
    // glossy upper half
    c.Fill([&](V2 p) {
               return Inter(body(p) + 3.5f, p.y - (ctr.y - 1.5f));
           },
           [&](V2 p, float) {
               // t is measured over half the body's height, so the white is strongest at the top
               // edge and reaches zero at the centre line. The cut at ctr.y - 1.5 above therefore
               // falls where the gloss has almost gone and leaves no hard line.
               float t = Sat((p.y - (ctr.y - half.y)) / half.y);
               return WithA(pal::white, (press ? 0.12f : 0.32f) * (1 - t));
           });
    // The shade is the body minus a copy of itself moved 3 pixels down: sampling body at p + (0,
    // -3) asks whether the point 3 pixels higher is inside, and the negation keeps the points
    // where it is not. That leaves a thin crescent under the top edge.
    if (press) {
        // pressed in: a shadow along the top inside edge
        c.Fill([&](V2 p) { return Inter(body(p), -(body(p + V2{0, -3}))); },
               [&](V2, float) { return WithA(pal::night, 0.45f); });
    } else {
        // Snow is for unpressed buttons; a press seems to shake it off. The depth follows the
        // height, so half.y 19 gives 5.7 pixels, and it stops at 7 on tall buttons. The seed comes
        // from the entry's path, so pictures with different paths can have different drifts.
        SnowCap(c, body, ctr.y - half.y - 1, std::min(7.f, half.y * 0.3f), HashStr(e.path) % 97);
    }
    if (hover) {
        DrawSparkle(c, {ctr.x - half.x + round * 0.8f, ctr.y - half.y + 3}, 7, 0.2f, pal::white, 0.9f);
        DrawSparkle(c, {ctr.x + half.x - round * 0.7f, ctr.y + half.y - 4}, 5, 0.5f, pal::white, 0.7f);
    }
}

// ---- dialog frames ----------------------------------------------------------------------------

// The panel every box is drawn on: a deep blue body, a golden bevelled border, frost in the
// corners, snow on top. ledge: the body stops that far above the bottom so the buttons hang
// below its edge.
void Panel(Canvas& c, uint32_t seed, float ledge, float radius, bool corners, float alpha = 0.97f) {
    // The body is centred 2 pixels low within the height left by the ledge, which gives the snow
    // room above it. For a canvas 300 high with a ledge of 30, ctr.y is 137 and half.y is 129, so
    // the body covers y 8 to 266 and the rest below stays free for the buttons.
    float m   = 6;
    V2    ctr = {c.w * 0.5f, (c.h - ledge) * 0.5f + 2};
    V2    half = {c.w * 0.5f - m, (c.h - ledge) * 0.5f - m};
    auto  body = [&](V2 p) { return SdBox(p, ctr, half, radius); };
    DropShadow(c, body, 0, 4, 4, 0.6f);
    c.Fill(body, [&](V2 p, float) {
        float t = Sat((p.y - (ctr.y - half.y)) / (2 * half.y));
        // Low-frequency noise, about one cell per 50 pixels, mottles the blue so that the large
        // flat area does not look like a plain gradient. The seed varies the pattern from panel to
        // panel.
        float n = Fbm(p.x * 0.02f, p.y * 0.02f, seed, 4);
        Col   col = MixC(Hex(0x24508E), Hex(0x0E2450), t);
        col = Lighten(col, (n - 0.5f) * 0.18f + 0.04f);
        // faint frost ferns in the corners
        float fx = std::min(p.x, c.w - p.x), fy = std::min(p.y, c.h - ledge - p.y);
        // The ferns fade with the summed distance to the nearest side and the nearest top or
        // bottom, so they gather in the corners. With radius 26 the reach is 164 pixels: a point
        // 40 from the side and 42 from the top has half strength before the noise is applied.
        float fern = Sat(1 - (fx + fy) / (radius * 4 + 60)) * Fbm(p.x * 0.09f, p.y * 0.09f, seed + 3, 3);
        return WithA(Lighten(col, fern * 0.5f), alpha);
    });
    // inner lighter area (where the text goes) with a thin ice line
    V2 ih = {half.x - 14, half.y - 14};
    // The line lies 14 pixels inside the outline with tighter corners. The floor of 4 keeps the
    // corner radius positive when a caller passes a radius under 14.
    c.FillCol([&](V2 p) { return std::fabs(SdBox(p, ctr, ih, std::max(4.f, radius - 10))) - 0.7f; }, WithA(pal::cyan, 0.45f));
    // golden border
    Gloss g;
    g.bevel = 3; g.specular = 1.0f; g.shine = 12; g.outline = 0.8f; g.rim_dark = 0.2f;
    // The form fabs(d + a) - b, used throughout these styles, turns a filled shape into a band
    // centred a pixels inside its edge and b to either side. Here both are 3.5, so the gold runs
    // from the outline to 7 pixels in and does not widen the panel.
    ShadeShape(c, [&](V2 p) { return std::fabs(body(p) + 3.5f) - 3.5f; }, pal::gold, g);
    if (corners) {
        // frosted medallions on the four corners
        for (int i = 0; i < 4; ++i) {
            // The two bits of i choose the corner: i % 2 picks the right side and i / 2 the
            // bottom, giving top left, top right, bottom left, bottom right.
            V2    cc = {i % 2 ? ctr.x + half.x - 6 : ctr.x - half.x + 6, i / 2 ? ctr.y + half.y - 6 : ctr.y - half.y + 6};
            float r  = 11;
            ShadeShape(c, [&](V2 p) { return SdCircle(p, cc, r); }, pal::gold, Gloss{3.f, 1.f, 12.f, 0.25f, 0.8f, 0.2f});
            ShadeShape(c, [&](V2 p) { return SdCircle(p, cc, r - 4); }, pal::deep, Gloss{2.f, 0.6f, 10.f, 0.2f, 0.6f, 0.1f});
            DrawSnowflake(c, cc, r - 5, 0, pal::frost, 1.4f);
        }
    }
    // Snow goes on after the border and medallions so that it lies on top of them. The offset
    // added to the seed keeps its noise apart from the mottling and the ferns.
    SnowCap(c, body, ctr.y - half.y - 2, 10, seed + 11);
    // a few icicles under the top edge, inside the body
    Rng rng(seed + 5);
    // The icicles keep radius + 18 pixels clear of both sides, which leaves the corner medallions
    // free, and a panel too narrow for that gets none. The generator is read in a fixed order,
    // length first and then the step to the next one, so an extra draw here would shift and resize
    // the icicles that follow.
    for (float x = ctr.x - half.x + radius + 18; x < ctr.x + half.x - radius - 18; x += rng.F(18, 46)) {
        // The roots start 6 pixels below the body's edge, one pixel within the 7 pixel gold
        // border, so no gap shows between metal and ice.
        float len = rng.F(6, 16), top = ctr.y - half.y + 6;
        c.Fill([&](V2 p) { return SdPolygon(p, {{x - 3, top}, {x + 3, top}, {x, top + len}}); },
               [&](V2 p, float) { return WithA(MixC(pal::white, pal::cyan, Sat((p.y - top) / len)), 0.85f); });
    }
}

// Picks the picture by kind. The "1btn" and "2btn" boxes reserve a 30 pixel ledge, "conv" is a
// little more transparent, and "trade" and "winlevel" add fittings on top of the ordinary panel.
// The default "nobtn" and unknown kinds end in the last branch, a plain panel without a ledge.
void StylePanel(Canvas& c, const Entry& e, int) {
    std::string kind = e.Arg(0, "nobtn");
    uint32_t    seed = HashStr(e.path);
    if (kind == "1btn" || kind == "2btn") Panel(c, seed, 30, 22, true);
    else if (kind == "conv") Panel(c, seed, 0, 18, true, 0.92f);
    else if (kind == "plaque") {
        // The plaque is built by hand because Panel's margins, medallions and icicles have fixed
        // pixel sizes that would crowd a small sign. Its corner radius, in contrast, is taken from
        // the canvas height.
        V2   ctr = Mid(c);
        auto body = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 3, c.h * 0.5f - 3}, c.h * 0.3f); };
        DropShadow(c, body, 0, 2, 2, 0.5f);
        c.Fill(body, [&](V2 p, float) { return MixC(Hex(0x1E4682), Hex(0x0C1E44), Sat(p.y / c.h)); });
        ShadeShape(c, [&](V2 p) { return std::fabs(body(p) + 2) - 2; }, pal::gold, Gloss{2.f, 1.f, 12.f, 0.2f, 0.6f, 0.2f});
        SnowCap(c, body, ctr.y - c.h * 0.5f + 2, 5, seed);
    } else if (kind == "trade") {
        // the trade box: three sunken places for its buttons (life, risk it, gold), 186 x 46 each
        Panel(c, seed, 0, 26, true);
        // These are the top left corners of the button places in panel pixels. They do not scale
        // with the canvas, so the trade picture has to keep the size these positions were laid out
        // for.
        const V2 places[] = {{30, 308}, {163, 215}, {296, 308}};
        for (V2 at : places) {
            // Half of 186 x 46 leads from the corner to the centre, and the well is 6 pixels
            // larger on each side. The place at (30, 308) gets centre (123, 331) and a well
            // covering x 24 to 222 and y 302 to 360, so a rim stays visible around the button.
            V2   ctr = {at.x + 93, at.y + 23};
            auto well = [&](V2 p) { return SdBox(p, ctr, {99, 29}, 16); };
            // The sunken look comes from Sat(1 + d / 6): it is 1 at the edge, where d is 0, and
            // falls to 0 six pixels inside, so the darkening of 0.4 hugs the wall. The other wells
            // and troughs use the same form with their own widths.
            c.Fill(well, [&](V2 p, float d) { return WithA(Darken(MixC(Hex(0x081A3C), Hex(0x123062), Sat((p.y - at.y) / 46)), Sat(1 + d / 6) * 0.4f), 0.85f); });
            c.FillCol([&](V2 p) { return std::fabs(well(p) + 0.8f) - 0.8f; }, WithA(pal::cyan, 0.5f));
        }
    } else if (kind == "winlevel") {
        // the level-won panel: a plaque for the title at +47, a frosted hollow for the chest from
        // +70 to +160, faint ice rules between the count's lines and a sunken place for Continue
        // at +556
        Panel(c, seed, 0, 26, true);
        // The parts below are centred across the canvas but use fixed heights, so the panel's
        // width may change more freely than its height.
        const float cx = c.w * 0.5f;
        auto plaque = [&](V2 p) { return SdBox(p, {cx, 47}, {112, 21}, 12); };
        // The constants in the gradients repeat each box's extent and must move with it: 47 - 21 =
        // 26 is the plaque's top and 42 its height. In the same way 74 and 88 belong to the
        // hollow, and 527 and 58 to the lower well.
        c.Fill(plaque, [&](V2 p, float) { return MixC(Hex(0x2C64A8), Hex(0x123A74), Sat((p.y - 26) / 42)); });
        ShadeShape(c, [&](V2 p) { return std::fabs(plaque(p) + 1.5f) - 1.5f; }, pal::gold, Gloss{2.f, 1.f, 12.f, 0.2f, 0.6f, 0.2f});
        for (int side = -1; side <= 1; side += 2)
            DrawSnowflake(c, {cx + side * 140.f, 47}, 11, 0.3f, pal::frost, 1.3f);
        auto hollow = [&](V2 p) { return SdBox(p, {cx, 118}, {150, 44}, 30); };
        c.Fill(hollow, [&](V2 p, float d) { return WithA(Darken(MixC(Hex(0x0A1C40), Hex(0x16386C), Sat((p.y - 74) / 88)), Sat(1 + d / 8) * 0.35f), 0.8f); });
        c.FillCol([&](V2 p) { return std::fabs(hollow(p) + 0.8f) - 0.8f; }, WithA(pal::cyan, 0.5f));
        // Gives six rules, at y 250, 294, 338, 382, 426 and 470. Their alpha falls from 0.22 at
        // the centre to zero 180 pixels out, where the shape is cut as well, so the ends do not
        // show.
        for (float y = 250; y <= 470; y += 44)
            c.Fill([&](V2 p) { return Inter(std::fabs(p.y - y) - 0.6f, std::fabs(p.x - cx) - 180); },
                   [&](V2 p, float) { return WithA(pal::cyan, 0.22f * (1 - Sat(std::fabs(p.x - cx) / 180))); });
        auto well = [&](V2 p) { return SdBox(p, {cx, 556}, {99, 29}, 16); };
        c.Fill(well, [&](V2 p, float d) { return WithA(Darken(MixC(Hex(0x081A3C), Hex(0x123062), Sat((p.y - 527) / 58)), Sat(1 + d / 6) * 0.4f), 0.85f); });
        c.FillCol([&](V2 p) { return std::fabs(well(p) + 0.8f) - 0.8f; }, WithA(pal::cyan, 0.5f));
    } else Panel(c, seed, 0, 26, true);
}

// Slider knob: an ice crystal standing on a gold foot; "hovered" glows, "pressed" sits darker.
void StyleKnob(Canvas& c, const Entry& e, int) {
    // Draws the crystal in layers: shadow, hover glow, two-tone body, gold edge, then the ridge
    // and a sparkle. An unknown state is treated as the default one.
    std::string state = e.Arg(0, "default");
    bool        hover = state == "hovered", press = state == "pressed";
    float       cx = c.w * 0.5f, top = 3, bot = c.h - 4.f;
    auto crystal = [&](V2 p) {
        // Six corners: a point at the top and bottom and two upright sides 5 pixels in from the
        // canvas edges. The shoulders scale with the height, while the lower corners stay 8 pixels
        // above the tip.
        return SdPolygon(p, {{cx, top}, {c.w - 5.f, top + c.h * 0.3f}, {c.w - 5.f, bot - 8}, {cx, bot},
                             {5.f, bot - 8}, {5.f, top + c.h * 0.3f}});
    };
    DropShadow(c, crystal, 1, 2, 2, 0.55f);
    if (hover) {
        Canvas gl(c.w, c.h);
        gl.FillCol([&](V2 p) { return crystal(p) - 2; }, WithA(pal::cyan, 0.9f));
        c.Draw(gl.Blurred(2), 0, 0, 1.f, Blend::Add);
    }
    Scheme s = SchemeOf("ice");
    Col    body = press ? Darken(s.body, 0.25f) : (hover ? Lighten(s.body, 0.2f) : s.body);
    c.Fill(crystal, [&](V2 p, float) {
        float t = Sat((p.y - top) / (bot - top));
        Col   col = MixC(Lighten(s.top, hover ? 0.2f : 0.f), body, Smooth(0.f, 0.8f, t));
        // Lightening the left half by 0.12 makes a hard step at the centre line, which reads as
        // the edge between two faces. The white ridge drawn further down lies exactly on that
        // step.
        return p.x < cx ? Lighten(col, 0.12f) : col;   // two facets
    });
    ShadeShape(c, [&](V2 p) { return std::fabs(crystal(p) + 1.2f) - 1.2f; }, pal::gold, Gloss{2.f, 1.f, 12.f, 0.2f, 0.8f, 0.2f});
    // The nested Inter limits the ridge to the rows from top + 5 to bot - 6, so it stops short of
    // both points and does not run over the gold edge there.
    c.FillCol([&](V2 p) { return Inter(std::fabs(p.x - cx) - 0.6f, Inter(p.y - bot + 6, top + 5 - p.y)); }, WithA(pal::white, 0.45f));
    DrawSparkle(c, {cx - 5, top + c.h * 0.3f}, 4, 0, pal::white, press ? 0.3f : 0.8f);
}

// Slider track: a sunken ice trough under the knob's whole travel (the first 392 pixels) and a
// gold snowflake medallion closing its right end.
void StyleTrack(Canvas& c, const Entry&, int) {
    float r   = c.h * 0.5f - 4;
    // The trough spans x 2 to 390 whatever the canvas width, since it has to match the knob's
    // travel; a wider canvas adds space on the right. The corner radius equals the half height,
    // which makes both ends round.
    V2    ctr = {196, c.h * 0.5f};
    auto  trough = [&](V2 p) { return SdBox(p, ctr, {194, r}, r); };
    c.Fill(trough, [&](V2 p, float d) {
        return WithA(Darken(MixC(Hex(0x061430), Hex(0x1A3466), Sat(p.y / c.h)), Sat(1 + d / 4) * 0.4f), 0.92f);
    });
    // The term p.y - ctr.y is negative above the centre, so the cyan line is kept along the upper
    // half of the trough alone, like light caught under its lip.
    c.FillCol([&](V2 p) { return Inter(std::fabs(trough(p) + 2.5f) - 0.6f, p.y - ctr.y); }, WithA(pal::cyan, 0.55f));
    ShadeShape(c, [&](V2 p) { return std::fabs(trough(p) + 1) - 1.2f; }, pal::gold, Gloss{1.5f, 1.f, 12.f, 0.2f, 0.8f, 0.2f});
    // The medallion is placed from the right edge: its centre is 12 pixels plus half the height in
    // from there. It is drawn after the trough so that it covers the end of it.
    V2 cap = {c.w - c.h * 0.5f - 12, c.h * 0.5f};
    ShadeShape(c, [&](V2 p) { return SdCircle(p, cap, c.h * 0.5f - 1); }, pal::gold, Gloss{3.f, 1.f, 12.f, 0.25f, 0.8f, 0.2f});
    ShadeShape(c, [&](V2 p) { return SdCircle(p, cap, c.h * 0.5f - 4); }, pal::deep, Gloss{2.f, 0.6f, 10.f, 0.2f, 0.6f, 0.1f});
    DrawSnowflake(c, cap, c.h * 0.5f - 5, 0, pal::frost, 1.2f);
}

// Check box: a frosted square in a gold rim; "checked" adds a gold tick with a sparkle.
void StyleCheck(Canvas& c, const Entry& e, int) {
    bool checked = e.Arg(0, "default") == "checked";
    V2   ctr = Mid(c);
    auto box = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 4, c.h * 0.5f - 4}, 6); };
    DropShadow(c, box, 0, 2, 2, 0.5f);
    c.Fill(box, [&](V2 p, float d) {
        Col col = MixC(Hex(0x0C2452), Hex(0x1E4C8C), Sat(p.y / c.h));
        // The square is darkest at its rim and clears 5 pixels inside, so it looks recessed and
        // the tick seems to stand out of it.
        return WithA(Darken(col, Sat(1 + d / 5) * 0.3f), 0.95f);
    });
    ShadeShape(c, [&](V2 p) { return std::fabs(box(p) + 1.5f) - 1.5f; }, pal::gold, Gloss{2.f, 1.f, 12.f, 0.25f, 0.8f, 0.2f});
    c.FillCol([&](V2 p) { return std::fabs(box(p) + 4.5f) - 0.6f; }, WithA(pal::cyan, 0.5f));
    // Both states share the drawing up to this point, so the box keeps its place and size when the
    // game swaps one picture for the other. The tick must stay below this line.
    if (!checked) return;
    // The tick is the nearer of two thick strokes. They share the point (0.27 + 0.18 = 0.45 of the
    // width, 0.72 of the height) as end and start, so the corner joins without a gap and the bevel
    // runs through it unbroken.
    auto tick = [&](V2 p) {
        return std::min(SdSegment(p, {c.w * 0.27f, c.h * 0.52f}, {c.w * 0.45f, c.h * 0.72f}, 3.2f),
                        SdSegment(p, {c.w * 0.45f, c.h * 0.72f}, {c.w * 0.78f, c.h * 0.22f}, 3.2f));
    };
    DropShadow(c, tick, 1, 1, 1, 0.6f);
    ShadeShape(c, tick, pal::gold, Gloss{2.f, 1.f, 12.f, 0.3f, 1.f, 0.2f});
    DrawSparkle(c, {c.w * 0.78f, c.h * 0.22f}, 5, 0, pal::white, 0.9f);
}

void StyleEditField(Canvas& c, const Entry&, int) {
    V2   ctr  = Mid(c);
    // A margin of 2 pixels keeps the outline's soft edge on the canvas. No state is read, so the
    // field has one look.
    auto body = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 2, c.h * 0.5f - 2}, 8); };
    c.Fill(body, [&](V2 p, float d) {
        Col col = MixC(Hex(0x06122E), Hex(0x13305C), Sat(p.y / c.h));
        return WithA(Darken(col, Sat(1 + d / 5) * 0.4f), 0.95f);
    });
    c.FillCol([&](V2 p) { return std::fabs(body(p) + 1) - 1; }, WithA(pal::ice, 0.9f));
    // Negating the vertical term keeps the half below the centre, the opposite of the slider
    // track, so this dark line follows the lower inside edge.
    c.FillCol([&](V2 p) { return Inter(std::fabs(body(p) + 3) - 0.6f, -(p.y - ctr.y)); }, WithA(pal::night, 0.6f));
}

// ---- bars ---------------------------------------------------------------------------------------

// Loading bar: a plaque with a snowflake on the left (x 0..100 hides the first 97 pixels of the
// fill, which the bar shows at zero), the trough from 97 to 620.
void StyleLoadBar(Canvas& c, const Entry& e, int) {
    // The three parts are separate pictures to be laid over each other: "bg" the empty trough,
    // "fill" the moving bar, and any other name the frame with its plaque. They share y0, y1 and
    // the trough's box, so they line up as long as their canvases have the same height.
    std::string part   = e.Arg(0, "bg");
    float       y0     = 10, y1 = c.h - 10.f;
    // Written as midpoint and half width of the span 97 to 622, which gives 359.5 and 262.5.
    // Changing one end means changing it in both lines.
    V2          tctr   = {(97 + 622) * 0.5f, c.h * 0.5f};
    V2          thalf  = {(622 - 97) * 0.5f, (y1 - y0) * 0.5f};
    auto        trough = [&](V2 p) { return SdBox(p, tctr, thalf, thalf.y); };
    if (part == "bg") {
        c.Fill(trough, [&](V2 p, float d) {
            return WithA(Darken(MixC(Hex(0x081838), Hex(0x163262), Sat((p.y - y0) / (y1 - y0))), Sat(1 + d / 4) * 0.5f), 0.92f);
        });
    } else if (part == "fill") {
        // The fill has its own horizontal coordinates: it starts at x 0 of its canvas and takes
        // the full width, while the height comes from the trough, 2 pixels thinner at top and
        // bottom so that a dark edge is left.
        auto bar = [&](V2 p) { return SdBox(p, {c.w * 0.5f, tctr.y}, {c.w * 0.5f, thalf.y - 2}, thalf.y - 2); };
        c.Fill(bar, [&](V2 p, float) {
            float t = Sat((p.y - y0) / (y1 - y0));
            Col   col = MixC(Hex(0xB8F4FF), Hex(0x2C8CE0), Smooth(0.1f, 0.9f, t));
            // Slanted stripes 11 pixels wide, repeating every 22; each row further down moves them
            // 1.2 pixels to the left. The 1000 keeps the sum positive, because fmod takes the sign
            // of its first argument and a negative result would always count as under 11.
            float stripe = std::fmod(p.x + p.y * 1.2f + 1000, 22.f) < 11 ? 0.1f : 0;
            return Lighten(col, stripe + (t < 0.35f ? 0.25f : 0));
        });
        for (float x = 110; x < c.w; x += 37) DrawSparkle(c, {x, tctr.y - 3}, 4, 0, pal::white, 0.6f);
    } else {
        Gloss g;
        g.bevel = 2.5f; g.specular = 1.0f; g.shine = 12; g.outline = 0.8f;
        // With d + 1 and a half width of 2.6 the frame reaches 1.6 pixels outside the trough and
        // 3.6 inside, so it overlaps the edge of the fill, which begins 2 pixels in.
        ShadeShape(c, [&](V2 p) { return std::fabs(trough(p) + 1) - 2.6f; }, Hex(0xC8D8EC), g);
        // the plaque on the left, over the start of the trough
        auto plaque = [&](V2 p) { return SdBox(p, {50, c.h * 0.5f}, {48, c.h * 0.5f - 1}, 12); };
        DropShadow(c, plaque, 2, 2, 2, 0.5f);
        ShadeShape(c, plaque, pal::gold, Gloss{4.f, 1.f, 14.f, 0.3f, 1.f, 0.2f});
        ShadeShape(c, [&](V2 p) { return SdBox(p, {50, c.h * 0.5f}, {42, c.h * 0.5f - 6}, 8); }, pal::deep,
                   Gloss{2.f, 0.5f, 10.f, 0.2f, 0.6f, 0.1f});
        DrawSnowflake(c, {50, c.h * 0.5f}, 12, 0, pal::frost, 1.5f);
        DrawSparkle(c, {26, c.h * 0.5f}, 6, 0, pal::gold_lt, 0.8f);
        DrawSparkle(c, {74, c.h * 0.5f}, 6, 0, pal::gold_lt, 0.8f);
        // a cap on the right end
        ShadeShape(c, [&](V2 p) { return SdCircle(p, {626, c.h * 0.5f}, 9); }, pal::gold, Gloss{3.f, 1.f, 14.f, 0.3f, 0.8f, 0.2f});
    }
}

// Small gauges: "empty", "fill" and "frame" parts of one bar, or "whole" for a finished bar.
void StyleGauge(Canvas& c, const Entry& e, int) {
    // "whole" runs through all three steps in order and gives a finished bar, while "empty",
    // "fill" and "frame" run one step each. A part with another name leaves the canvas blank.
    std::string part = e.Arg(0, "whole");
    Scheme      s    = SchemeOf(e.Arg(1, "ice"));
    V2          ctr  = Mid(c);
    float       r    = c.h * 0.5f - 2;
    auto        bar  = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 2, r}, r); };
    if (part == "empty" || part == "whole")
        c.Fill(bar, [&](V2 p, float) { return WithA(MixC(Hex(0x061430), Hex(0x1A3466), Sat(p.y / c.h)), 0.9f); });
    if (part == "fill" || part == "whole") {
        // In a "whole" gauge the fill stops short to show a partly full bar: for a width of 100
        // its centre is 35 and its half width 32, so it covers 3 to 67. As a separate "fill" part
        // it covers 4 to 96 instead.
        auto in = [&](V2 p) { return SdBox(p, {part == "whole" ? ctr.x - c.w * 0.15f : ctr.x, ctr.y},
                                          {part == "whole" ? c.w * 0.35f - 3 : c.w * 0.5f - 4, r - 2}, r - 2); };
        c.Fill(in, [&](V2 p, float) { return MixC(s.top, s.body, Sat((p.y - 2) / (c.h - 4))); });
        c.Fill([&](V2 p) { return Inter(in(p) + 1, p.y - ctr.y); }, [&](V2, float) { return WithA(pal::white, 0.3f); });
    }
    if (part == "frame" || part == "whole")
        ShadeShape(c, [&](V2 p) { return std::fabs(bar(p) + 1) - 1.6f; }, pal::gold, Gloss{1.5f, 1.f, 12.f, 0.2f, 0.6f, 0.2f});
}

// Letterbox band of the conversations: black, fading out toward the middle of the screen.
void StyleBand(Canvas& c, const Entry& e, int) {
    // An argument other than "top" gives the lower band.
    bool top = e.Arg(0, "top") == "top";
    c.Paint([&](V2 p) {
        // t is 0 at the outer edge of the screen and 1 at the inner end for both bands, so one
        // formula serves both. Alpha holds at 0.92 up to t 0.55: in a top band 100 pixels high,
        // row 40 is still at full strength and the last row is close to zero.
        float t = top ? p.y / c.h : 1 - p.y / c.h;
        // dark at the screen's edge, thinning softly toward the middle: no line where it ends
        float a = 0.92f * (1 - Smooth(0.55f, 1.f, t));
        return WithA(MixC(Hex(0x02040C), Hex(0x0E1A34), Smooth(0.2f, 1.f, t)), a);
    });
}

// ---- icons ----------------------------------------------------------------------------------------

void Medallion(Canvas& c, V2 ctr, float r, Col inner) {
    // A gold disc with an inset face at 0.84 of its radius. The face goes from a lighter tone at
    // the top to a darker one at the bottom, and a thin dark ring covers the seam between the two.
    // The bevel scales with r, so the medallion keeps its look at different sizes.
    auto disc = [&](V2 p) { return SdCircle(p, ctr, r); };
    DropShadow(c, disc, 2, 3, 3, 0.5f);
    ShadeShape(c, disc, pal::gold, Gloss{r * 0.12f, 1.f, 14.f, 0.3f, 1.f, 0.2f});
    c.Fill([&](V2 p) { return SdCircle(p, ctr, r * 0.84f); },
           [&](V2 p, float) { return MixC(Lighten(inner, 0.3f), Darken(inner, 0.35f), Sat((p.y - ctr.y + r) / (2 * r))); });
    c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr, r * 0.84f)) - 0.8f; }, WithA(pal::night, 0.6f));
}

// The picture is chosen in the if chain: "relax", "moves", and the hourglass for anything else.
// The disc colour is chosen separately, so a new kind needs an entry in both places. Sizes come
// from the shorter canvas side, which lets the mode button face draw this icon on a small square
// canvas.
void StyleModeIcon(Canvas& c, const Entry& e, int) {
    std::string kind = e.Arg(0, "relax");
    V2          ctr  = Mid(c);
    float       r    = std::min(c.w, c.h) * 0.44f;
    Medallion(c, ctr, r, kind == "timed" ? Hex(0x8A3C2C) : (kind == "moves" ? Hex(0x2C6C5A) : pal::deep));
    Gloss g;
    g.bevel = 3; g.outline = 1;
    // The moon is a disc of 0.48 r with a slightly smaller disc, moved up and to the right, cut
    // out of it. The star then stands toward the opening this leaves.
    if (kind == "relax") {
        // a crescent moon and a star: an unhurried game
        ShadeShape(c, [&](V2 p) { return Cut(SdCircle(p, ctr + V2{-r * 0.08f, 0}, r * 0.48f), SdCircle(p, ctr + V2{r * 0.16f, -r * 0.14f}, r * 0.42f)); },
                   pal::gold_lt, g);
        ShadeShape(c, [&](V2 p) { return SdPolygon(p, StarPoly(ctr + V2{r * 0.32f, -r * 0.3f}, r * 0.2f, r * 0.09f, 5, -PI / 2)); },
                   pal::frost, g);
    } else if (kind == "moves") {
        // footprints walking up: counted moves
        for (int i = 0; i < 4; ++i) {
            // Even steps fall on the left and odd ones on the right. The heights run from 0.48 r
            // below the centre to 0.48 r above it in steps of 0.32 r, so four prints fill the disc
            // evenly.
            float side = i % 2 ? 1.f : -1.f;
            V2    f = ctr + V2{side * r * 0.18f, r * 0.48f - i * r * 0.32f};
            ShadeShape(c, [&](V2 p) {
                // The point is turned back into the print's own frame, with opposite angles for
                // left and right, so that one upright foot shape serves both. The sole is a
                // rounded box with a toe circle above it.
                V2 q = Rot(p - f, -0.15f * side);
                return Union(SdBox(q, {0, 0}, {r * 0.08f, r * 0.12f}, r * 0.07f), SdCircle(q, {0, -r * 0.2f}, r * 0.06f));
            }, pal::snow, g);
        }
    } else {
        // hourglass: a timed game
        auto glass = [&](V2 p) {
            V2    q = p - ctr;
            // The half width is 0.1 r at the neck and 0.42 r at the ends, where |q.y| is 0.55 r.
            // The exponent of 1.3 makes the walls curve slightly instead of forming two straight
            // triangles.
            float wdt = r * (0.1f + 0.32f * std::pow(std::fabs(q.y) / (r * 0.55f), 1.3f));
            return Inter(std::fabs(q.x) - wdt, std::fabs(q.y) - r * 0.55f);
        };
        c.Fill(glass, [&](V2, float) { return WithA(pal::frost, 0.75f); });
        // The sand is the glass shrunk by 2 pixels and cut by a horizontal band, so it follows the
        // walls and leaves a rim. This band, from 0.10 r to 0.54 r below the centre, is the lower
        // heap; the thin one after it, 0.37 r to 0.53 r above, is what remains on top.
        c.Fill([&](V2 p) { return Inter(glass(p) + 2, std::fabs(p.y - ctr.y - r * 0.32f) - r * 0.22f); },
               [&](V2, float) { return pal::gold_lt; });
        c.Fill([&](V2 p) { return Inter(glass(p) + 2, std::fabs(p.y - ctr.y + r * 0.45f) - r * 0.08f); },
               [&](V2, float) { return pal::gold_lt; });
        for (float s : {-1.f, 1.f})
            ShadeShape(c, [&](V2 p) { return SdBox(p, ctr + V2{0, s * r * 0.6f}, {r * 0.5f, r * 0.07f}, r * 0.04f); }, Hex(0x8A5A2A), g);
    }
}

// Each kind is a branch of its own, drawn relative to the centre and r so that it scales. There is
// no final else: an unknown kind leaves the canvas empty.
void StyleIcon(Canvas& c, const Entry& e, int) {
    std::string kind = e.Arg(0, "star");
    V2          ctr  = Mid(c);
    float       r    = std::min(c.w, c.h) * 0.42f;
    Gloss       g;
    // The bevel grows with the icon, but keeps at least 2 pixels so that small icons still show
    // some relief.
    g.bevel = std::max(2.f, r * 0.18f);
    if (kind == "star") {
        // A five-pointed star standing on two points reaches a full radius up but about 0.81 of it
        // down. The shift of 0.06 r moves it lower so that it looks centred. Subtracting 0.5 grows
        // it by half a pixel and blunts the tips.
        auto st = [&](V2 p) { return SdPolygon(p, StarPoly(ctr + V2{0, r * 0.06f}, r * 1.05f, r * 0.45f, 5, -PI / 2)) - 0.5f; };
        DropShadow(c, st, 1, 2, 2, 0.5f);
        ShadeShape(c, st, pal::gold, g);
    } else if (kind == "lock") {
        // The arch is a ring cut off just below its middle; the two boxes added in the next line
        // continue it as straight legs.
        auto shackle = [&](V2 p) { return Inter(std::fabs(SdCircle(p, ctr + V2{0, -r * 0.2f}, r * 0.45f)) - r * 0.12f, p.y - (ctr.y - r * 0.1f)); };
        auto shackle2 = [&](V2 p) { return Union(shackle(p), Union(SdBox(p, ctr + V2{-r * 0.45f, 0}, {r * 0.12f, r * 0.2f}), SdBox(p, ctr + V2{r * 0.45f, 0}, {r * 0.12f, r * 0.2f}))); };
        auto bodyf = [&](V2 p) { return SdBox(p, ctr + V2{0, r * 0.35f}, {r * 0.7f, r * 0.55f}, r * 0.15f); };
        DropShadow(c, [&](V2 p) { return Union(shackle2(p), bodyf(p)); }, 1, 2, 2, 0.5f);
        // The legs reach below the top of the body, so the body has to be shaded second to cover
        // their ends. The shadow before it uses the union of both, which keeps one part from
        // casting a shadow on the other.
        ShadeShape(c, shackle2, Hex(0xB8C4D4), g);
        ShadeShape(c, bodyf, pal::gold, g);
        c.FillCol([&](V2 p) { return Union(SdCircle(p, ctr + V2{0, r * 0.25f}, r * 0.13f), SdBox(p, ctr + V2{0, r * 0.45f}, {r * 0.05f, r * 0.18f})); },
                  pal::night);
    } else if (kind == "qmark") {
        auto q = [&](V2 p) {
            float arc = Inter(std::fabs(SdCircle(p, ctr + V2{0, -r * 0.35f}, r * 0.42f)) - r * 0.14f,
                              -Inter(p.x - ctr.x + r * 0.05f, p.y - ctr.y + r * 0.3f));
            float stem = SdSegment(p, ctr + V2{r * 0.2f, -r * 0.05f}, ctr + V2{0, r * 0.3f}, r * 0.14f);
            float dot = SdCircle(p, ctr + V2{0, r * 0.72f}, r * 0.16f);
            return Union(Union(arc, stem), dot);
        };
        DropShadow(c, q, 1, 2, 2, 0.6f);
        ShadeShape(c, q, pal::gold_lt, g);
    } else if (kind == "deniedgold" || kind == "bonusgold" || kind == "multiplier") {
        // These three kinds share the coin as their base. For the multiplier it moves left to make
        // room for the second coin at the upper right.
        DrawCoin(c, ctr + (kind == "multiplier" ? V2{-r * 0.15f, 0} : V2{0, 0}), r * 0.85f, 0, true);
        // Ring and slash are joined before shading, so the bevel passes over their crossings
        // without a seam.
        if (kind == "deniedgold") {
            ShadeShape(c, [&](V2 p) { return Union(std::fabs(SdCircle(p, ctr, r)) - r * 0.1f, SdSegment(p, ctr + V2{-r * 0.7f, -r * 0.7f}, ctr + V2{r * 0.7f, r * 0.7f}, r * 0.1f)); },
                       pal::berry, g);
        } else {
            // a green plus, or a stacked second coin for the multiplier
            if (kind == "bonusgold")
                ShadeShape(c, [&](V2 p) { return Union(SdBox(p, ctr + V2{r * 0.55f, r * 0.55f}, {r * 0.38f, r * 0.12f}, 2), SdBox(p, ctr + V2{r * 0.55f, r * 0.55f}, {r * 0.12f, r * 0.38f}, 2)); },
                           Hex(0x3CC060), g);
            else {
                DrawCoin(c, ctr + V2{r * 0.3f, -r * 0.25f}, r * 0.6f, 0.06f, true);
                DrawSparkle(c, ctr + V2{r * 0.6f, -r * 0.7f}, r * 0.4f, 0, pal::white, 1.f);
            }
        }
    } else if (kind == "skip") {
        // the skip button: an ice-blue disc with a gold double chevron pointing on
        auto disc = [&](V2 p) { return SdCircle(p, ctr, r * 0.95f); };
        DropShadow(c, disc, 1, 2, 2, 0.5f);
        ShadeShape(c, disc, Hex(0x5A8FC8), g);
        c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr, r * 0.8f)) - r * 0.05f; }, WithA(pal::frost, 0.8f));
        auto chevrons = [&](V2 p) {
            // Starts farther away than any stroke can be, so the first Union simply takes the
            // stroke. Each dx adds an upper and a lower stroke that meet at the chevron's tip,
            // 0.15 r to the right of it.
            float d = 1e9f;
            for (float dx : {-r * 0.28f, r * 0.22f}) {
                d = Union(d, SdSegment(p, ctr + V2{dx - r * 0.2f, -r * 0.4f}, ctr + V2{dx + r * 0.15f, 0}, r * 0.11f));
                d = Union(d, SdSegment(p, ctr + V2{dx + r * 0.15f, 0}, ctr + V2{dx - r * 0.2f, r * 0.4f}, r * 0.11f));
            }
            return d;
        };
        ShadeShape(c, chevrons, pal::gold, g);
    } else if (kind == "event") {
        // the special-event badge: a berry seal with a frosted rim and a gold star
        auto seal = [&](V2 p) { return SdCircle(p, ctr, r * 0.92f); };
        DropShadow(c, seal, 1, 2, 2, 0.5f);
        ShadeShape(c, seal, pal::berry, g);
        c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, ctr, r * 0.78f)) - r * 0.05f; }, WithA(pal::frost, 0.85f));
        ShadeShape(c, [&](V2 p) { return SdPolygon(p, StarPoly(ctr + V2{0, r * 0.04f}, r * 0.6f, r * 0.26f, 5, -PI / 2)) - 0.5f; },
                   pal::gold, g);
        DrawSparkle(c, ctr + V2{r * 0.55f, -r * 0.6f}, r * 0.35f, 0, pal::white, 1.f);
    } else if (kind == "magglass") {
        auto ring = [&](V2 p) { return std::fabs(SdCircle(p, ctr + V2{-r * 0.15f, -r * 0.15f}, r * 0.55f)) - r * 0.11f; };
        auto handle = [&](V2 p) { return SdSegment(p, ctr + V2{r * 0.3f, r * 0.3f}, ctr + V2{r * 0.85f, r * 0.85f}, r * 0.14f); };
        DropShadow(c, [&](V2 p) { return Union(ring(p), handle(p)); }, 1, 2, 2, 0.5f);
        // The lens has a radius of 0.5 r, and the ring covers 0.44 r to 0.66 r. Drawing the lens
        // first lets the ring hide its edge.
        c.FillCol([&](V2 p) { return SdCircle(p, ctr + V2{-r * 0.15f, -r * 0.15f}, r * 0.5f); }, WithA(pal::cyan, 0.35f));
        ShadeShape(c, handle, Hex(0x7A4A22), g);
        ShadeShape(c, ring, pal::gold, g);
        c.FillCol([&](V2 p) { return SdCircle(p, ctr + V2{-r * 0.35f, -r * 0.35f}, r * 0.12f); }, WithA(pal::white, 0.7f), Blend::Over, 2.f);
    }
}

// Hint arrows point down at what they show; the tutorial arrow ("arrow:gold:right") points right.
void StyleArrow(Canvas& c, const Entry& e, int) {
    Scheme s     = SchemeOf(e.Arg(0, "gold"));
    const bool right = e.Arg(1, "down") == "right";
    V2     ctr = Mid(c);
    // drawn pointing down in its own frame; a right arrow swaps the axes
    auto   own = [&](V2 p) { return right ? V2{ctr.x + (p.y - ctr.y), ctr.y + (p.x - ctr.x)} : p; };
    // For a right arrow the long side of the canvas is its width, so the two sizes are swapped
    // along with the axes. The 3 pixels leave room for the glow and the shadow.
    float  w = (right ? c.h : c.w) * 0.5f - 3, h = (right ? c.w : c.h) * 0.5f - 3;
    Poly pts = {{ctr.x - w * 0.42f, ctr.y - h}, {ctr.x + w * 0.42f, ctr.y - h}, {ctr.x + w * 0.42f, ctr.y + h * 0.05f},
                           {ctr.x + w, ctr.y + h * 0.05f}, {ctr.x, ctr.y + h}, {ctr.x - w, ctr.y + h * 0.05f}, {ctr.x - w * 0.42f, ctr.y + h * 0.05f}};
    auto arrow = [&](V2 p) { return SdPolygon(own(p), pts) + 0.5f; };
    DropShadow(c, arrow, 1, 2, 2, 0.55f);
    Canvas gl(c.w, c.h);
    gl.FillCol(arrow, WithA(pal::white, 0.9f));
    c.Draw(gl.Blurred(2), 0, 0, 0.6f, Blend::Add);
    // The gradient uses the arrow's own coordinates, so it runs from the tail to the tip in both
    // directions.
    c.Fill(arrow, [&](V2 p, float) { return MixC(s.top, s.body, Sat((own(p).y - ctr.y + h) / (2 * h))); });
    ShadeShape(c, [&](V2 p) { return std::fabs(arrow(p) + 1.2f) - 1.3f; }, s.rim, Gloss{1.5f, 1.f, 12.f, 0.2f, 0.5f, 0.1f});
    // The lit half is the one with own x below the centre: the left side of a down arrow and the
    // upper side of a right arrow.
    c.Fill([&](V2 p) { return Inter(arrow(p) + 3, own(p).x - ctr.x); }, [&](V2, float) { return WithA(pal::white, 0.25f); });
}

// A white glove pointing up and to the left: the drag hint.
void StyleHand(Canvas& c, const Entry&, int) {
    V2   o = Mid(c);
    // The glove is laid out on a grid 64 units wide, and s is the number of pixels per unit.
    float s = c.w / 64.f;
    auto hand = [&](V2 p) {
        // Takes a canvas point into the glove's grid by turning it back and dividing by the scale,
        // which tilts the upright hand drawn below. The cuff line repeats this transform, so the
        // angle has to be changed in both places.
        V2    q = Rot(p - o, 0.45f) * (1 / s);
        float palm = SdBox(q, {2, 8}, {11, 10}, 6);
        float index = SdSegment(q, {-6, 2}, {-6, -22}, 4.2f);
        float f2 = SdSegment(q, {1, 2}, {1, -6}, 4.2f);
        float f3 = SdSegment(q, {7.5f, 3}, {7.5f, -3}, 4.f);
        float thumb = SdSegment(q, {-9, 12}, {-16, 4}, 4.2f);
        float cuff = SdBox(q, {3, 22}, {10, 4}, 2);
        // The distance was measured in grid units; multiplying by s turns it back into pixels,
        // without which the bevel and the soft edge would be too wide or too thin on canvases that
        // are not 64 wide.
        return Union(Union(Union(palm, index), Union(f2, f3)), Union(thumb, cuff)) * s;
    };
    DropShadow(c, hand, 2, 3, 2, 0.55f);
    ShadeShape(c, hand, Hex(0xF4F6FA), Gloss{3.f * s, 0.4f, 8.f, 0.3f, 1.3f, 0.05f});
    c.FillCol([&](V2 p) {
        V2 q = Rot(p - o, 0.45f) * (1 / s);
        // A thin line across the glove at grid height 18. The second term adds 10 for each unit
        // beyond 9.5 to either side of x 3, which pushes those points outside and ends the line at
        // the cuff's width.
        return std::fabs(q.y - 18) - 0.8f + std::max(0.f, std::fabs(q.x - 3) - 9.5f) * 10;
    }, WithA(pal::ice, 0.9f));
}

// The parts have fixed pixel positions along one axis, from the point at x 8 to the pommel's end
// at 194. Moving the guard or the grip would shift the hilt away from the point the sword turns
// about.
void StyleSword(Canvas& c, const Entry&, int) {
    // hilt around (165, 59): the point the game turns the sword about
    float cy = 59;
    auto  blade = [&](V2 p) { return SdPolygon(p, {{8, cy}, {24, cy - 7}, {142, cy - 7}, {142, cy + 7}, {24, cy + 7}}); };
    auto  guard = [&](V2 p) { return SdBox(p, {148, cy}, {5, 24}, 4); };
    auto  grip  = [&](V2 p) { return SdBox(p, {167, cy}, {14, 5}, 3); };
    auto  pommel = [&](V2 p) { return SdCircle(p, {186, cy}, 8); };
    auto  all = [&](V2 p) { return Union(Union(blade(p), guard(p)), Union(grip(p), pommel(p))); };
    // One shadow for the union of the parts, before they are shaded, so that the guard does not
    // darken the blade beside it.
    DropShadow(c, all, 3, 4, 3, 0.5f);
    ShadeShape(c, blade, Hex(0xD0E4F4), Gloss{5.f, 1.f, 20.f, 0.25f, 1.f, 0.2f});
    c.FillCol([&](V2 p) { return SdSegment(p, {26, cy}, {138, cy}, 0.8f); }, WithA(pal::white, 0.8f));
    ShadeShape(c, guard, pal::gold, Gloss{3.f, 1.f, 14.f, 0.3f, 1.f, 0.2f});
    ShadeShape(c, grip, Hex(0x3A5AA8), Gloss{3.f, 0.5f, 10.f, 0.3f, 1.f, 0.1f});
    // Five slanted threads, at x 156, 161, 166, 171 and 176, wind around the grip.
    for (float x = 156; x < 180; x += 5) c.FillCol([&](V2 p) { return SdSegment(p, {x, cy - 5}, {x + 3, cy + 5}, 0.6f); }, WithA(pal::gold_lt, 0.8f));
    ShadeShape(c, pommel, pal::gold, Gloss{3.f, 1.f, 14.f, 0.3f, 1.f, 0.2f});
    c.FillCol([&](V2 p) { return SdCircle(p, {186, cy}, 3.5f); }, pal::cyan);
    DrawSparkle(c, {40, cy - 4}, 12, 0.3f, pal::white, 0.9f);
}

// The candle burns down over the frames: frame 0 is whole, the last a stub.
void StyleCandle(Canvas& c, const Entry& e, int frame) {
    // A single-frame entry stays at 0, the whole candle, and skips the division by zero.
    float t    = e.frames > 1 ? (float)frame / (e.frames - 1) : 0;
    // The foot stays put while the top sinks from 8 to c.h - 22. The last frame therefore leaves a
    // stub 19 pixels high above bot.
    float top  = Mix(8.f, c.h - 22.f, t);
    float bot  = c.h - 3.f;
    float cx   = c.w * 0.5f;
    float hw   = c.w * 0.32f;
    auto  wax  = [&](V2 p) { return SdBox(p, {cx, (top + bot) * 0.5f}, {hw, (bot - top) * 0.5f}, 3); };
    Gloss g;
    g.bevel = hw * 0.8f; g.specular = 0.35f; g.shine = 6; g.outline = 0.8f; g.rim_dark = 0.25f;
    ShadeShape(c, wax, Hex(0xF4EEDC), g);
    // drips of wax from the rim, and the pool at the top
    Rng rng(7);
    // The generator has the same seed in every frame, so the four drips keep their places and
    // lengths and just move down with the rim. A seed that depended on the frame would make them
    // jump about.
    for (int i = 0; i < 4; ++i) {
        float x = cx + rng.F(-hw * 0.8f, hw * 0.8f), len = rng.F(6, 18);
        ShadeShape(c, [&](V2 p) { return SdSegment(p, {x, top + 1}, {x, top + len}, 2.2f); }, Hex(0xFFF8E8), Gloss{2.f, 0.4f, 6.f, 0.1f, 0.f, 0.1f});
    }
    c.FillCol([&](V2 p) { return SdBox(p, {cx, top + 1.5f}, {hw - 2, 1.5f}, 1.5f); }, Hex(0xE8DCC0));
    // The wick ends 5 pixels above the wax, at y 3 in the first frame. No flame is drawn here; it
    // is a style of its own with its own frames.
    c.FillCol([&](V2 p) { return SdSegment(p, {cx, top - 5}, {cx, top + 1}, 1.f); }, Hex(0x2A2018));
}

void StyleCandleHolder(Canvas& c, const Entry&, int) {
    V2   ctr = Mid(c);
    auto dish = [&](V2 p) {
        float plate = SdBox(p, ctr + V2{0, c.h * 0.18f}, {c.w * 0.46f, c.h * 0.14f}, c.h * 0.12f);
        float cup = SdBox(p, ctr + V2{0, -c.h * 0.08f}, {c.w * 0.22f, c.h * 0.2f}, 3);
        // The smooth union rounds the angle between cup and plate over about 3 pixels, so the two
        // look cast in one piece.
        return SmoothUnion(plate, cup, 3);
    };
    DropShadow(c, dish, 1, 2, 2, 0.5f);
    ShadeShape(c, dish, pal::gold, Gloss{3.f, 1.f, 14.f, 0.3f, 0.8f, 0.2f});
    c.FillCol([&](V2 p) { return SdBox(p, ctr + V2{0, c.h * 0.18f}, {c.w * 0.3f, 1.2f}, 1); }, WithA(pal::gold_lt, 0.7f));
}

void StyleFlame(Canvas& c, const Entry& e, int frame) {
    V2    base = {c.w * 0.5f, c.h * 0.86f};
    // Divides by the number of frames, not by one less, so the last frame is one step before the
    // first and the strip loops without showing the same picture twice.
    float t    = e.frames > 1 ? (float)frame / e.frames : 0;
    float sway = std::sin(t * 2 * PI) * c.w * 0.04f;
    // The height pulses twice per loop, between 0.56 and 0.68 of the canvas. With the base at 0.86
    // the tip rises no higher than 0.18 from the top, which keeps it on the canvas.
    float tall = c.h * (0.62f + 0.06f * std::sin(t * 4 * PI + 1));
    c.Glow({base.x, base.y - tall * 0.45f}, c.w * 0.48f, Hex(0xFFB040), 0.45f, 1.6f, Blend::Add);
    // k scales the flame, so the same shape gives the outer flame at 1 and the bright core at
    // 0.62, both standing on the same base.
    auto flame = [&](V2 p, float k) {
        V2    q = p - base;
        float y = -q.y / (tall * k);
        // y is 0 at the base and 1 at the tip. Points below -0.25 or above 1 get a large distance,
        // which counts as outside.
        if (y < -0.25f || y > 1) return 1e3f;
        // The half width is zero at y -0.25, widens quickly to about y 0.08, and then narrows with
        // the square root to nothing at the tip, which gives a drop shape with a rounded foot.
        float wdt = c.w * 0.2f * k * std::sqrt(Sat(1 - y)) * Sat((y + 0.25f) * 3);
        // The sideways shift grows with the square of the height, so the tip sways while the foot
        // stays on the wick.
        float x = q.x - sway * y * y;
        return std::fabs(x) - wdt;
    };
    c.Fill([&](V2 p) { return flame(p, 1.f); }, [&](V2 p, float) { return MixC(Hex(0xFF6A10), Hex(0xFFC040), Sat((base.y - p.y) / tall)); });
    c.Fill([&](V2 p) { return flame(p, 0.62f); }, [&](V2, float) { return Hex(0xFFF4B0); });
    c.FillCol([&](V2 p) { return SdCircle(p, base + V2{0, -tall * 0.08f}, c.w * 0.06f); }, WithA(Hex(0x6090FF), 0.8f));
}

// The hourglass of the time gauge, drawn in layers that share one centre: the glass seen from
// behind (and its shadow), the sand of each moment, a grain, and the glass's front with its caps.
namespace {
// The glass: two bulbs joined by a thin neck, centred on ctr, bulbs of half-width hw.
float SdHourglass(V2 p, V2 ctr, float hw, float hh) {
    float top = SdCircle({p.x, ctr.y + (p.y - ctr.y) * (hw / hh)}, {ctr.x, ctr.y - hw}, hw);
    float bot = SdCircle({p.x, ctr.y + (p.y - ctr.y) * (hw / hh)}, {ctr.x, ctr.y + hw}, hw);
    // The two bulbs touch at the centre point, so without this box the glass would be pinched
    // almost shut there. The smooth unions then round the joints.
    float neck = SdBox(p, ctr, {2.2f, hh * 0.2f}, 1);
    return SmoothUnion(SmoothUnion(top, bot, 4), neck, 3);
}
void HourglassCaps(Canvas& c, V2 ctr, float hw, float hh) {
    for (float s : {-1.f, 1.f}) {
        // The caps lie 3 pixels beyond hh. The gold line on each is offset by -s, toward the
        // glass: down on the upper cap and up on the lower one.
        V2 m = {ctr.x, ctr.y + s * (hh + 3)};
        auto cap = [&](V2 p) { return SdBox(p, m, {hw + 6, 3.5f}, 2.5f); };
        ShadeShape(c, cap, Hex(0x8A5A2E), Gloss{2.f, 0.6f, 12.f, 0.3f, 0.8f, 0.2f});
        c.FillCol([&](V2 p) { return SdBox(p, m + V2{0, -s * 1.2f}, {hw + 4, 0.8f}, 0.8f); }, WithA(pal::gold_lt, 0.7f));
    }
    for (float s : {-1.f, 1.f})
        ShadeShape(c, [&](V2 p) { return SdBox(p, {ctr.x + s * (hw + 3), ctr.y}, {1.6f, hh + 1}, 1.5f); }, pal::gold, Gloss{1.5f, 0.8f, 14.f, 0.2f, 0.6f, 0.1f});
}
} // namespace

// Each part is a layer that returns once it is drawn; a name that matches none of them draws the
// sand. The layers share the centre and the sizes below, so their canvases need the same
// dimensions to fit over each other.
void StyleHourglass(Canvas& c, const Entry& e, int frame) {
    const std::string part = e.Arg(0, "back");
    V2    ctr = Mid(c);
    float hw = 17.f, hh = 38.f;
    if (part == "shadow") {
        c.Glow(ctr + V2{3, 4}, 40, pal::shadow, 0.45f, 1.5f);
        return;
    }
    if (part == "back") {
        DropShadow(c, [&](V2 p) { return SdHourglass(p, ctr, hw, hh); }, 2, 3, 3, 0.35f);
        // The tint goes from dark on the right to light on the left, the side on which the front
        // layer puts its glints. An alpha of 0.45 lets the scene show through.
        c.Fill([&](V2 p) { return SdHourglass(p, ctr, hw, hh); },
               [&](V2 p, float) { return WithA(MixC(Hex(0x2A4C7A), Hex(0x6E9CCB), Sat((ctr.x + hw - p.x) / (2 * hw))), 0.45f); });
        return;
    }
    if (part == "front") {
        // rims of the glass, a long glint on the left of each bulb, the wooden caps and posts
        c.FillCol([&](V2 p) { return std::fabs(SdHourglass(p, ctr, hw, hh)) - 0.8f; }, WithA(pal::frost, 0.8f));
        for (float s : {-1.f, 1.f})
            c.FillCol([&](V2 p) { return SdSegment(p, {ctr.x - hw * 0.55f, ctr.y + s * hh * 0.28f}, {ctr.x - hw * 0.4f, ctr.y + s * hh * 0.72f}, 1.6f); },
                      WithA(pal::white, 0.55f));
        HourglassCaps(c, ctr, hw, hh);
        return;
    }
    // The angle is divided by at least 1, so an entry with no frames does not divide by zero. The
    // glint is a single pixel found by truncating to whole coordinates, so it steps around the
    // grain instead of gliding.
    if (part == "grain") {
        // a glinting grain that turns over the frames
        float a = (float)frame / std::max(e.frames, 1) * 2 * PI;
        c.FillCol([&](V2 p) { return SdCircle(p, ctr, 1.4f); }, Hex(0xFFE2A0));
        c.Put((int)(ctr.x + std::cos(a) * 1.2f), (int)(ctr.y + std::sin(a) * 1.2f), WithA(pal::white, 0.9f));
        return;
    }
    // sand: the upper heap sinks and narrows, the lower heap grows, a thin stream runs between
    float t = e.frames > 1 ? (float)frame / (e.frames - 1) : 0;
    // The sand uses a slightly smaller glass and is shrunk by another 1.5 pixels, so a gap stays
    // between it and the wall drawn by the other layers.
    const float shw = 15.f, shh = 36.f;
    auto inside = [&](V2 p) { return SdHourglass(p, ctr, shw, shh) + 1.5f; };
    // The surface sinks from about 28 pixels above the neck to 1 pixel above it. The bulb's walls
    // cut the heap, so it narrows on its own as it sinks.
    float upper_top = Mix(ctr.y - shh * 0.78f, ctr.y - 1.f, t);         // surface of the upper heap
    float lower_top = Mix(ctr.y + shh - 1.f, ctr.y + shh * 0.3f, t);   // peak of the lower heap
    Col sand = Hex(0xE8C27A), sand_dk = Hex(0xB88A48);
    auto paint = [&](V2 p, float) { return MixC(sand, sand_dk, Sat((p.y - ctr.y + shh) / (2 * shh)) * 0.6f); };
    // At the end the surface would still be a pixel above the neck; skipping the heap in the last
    // frame removes that sliver.
    if (t < 1.f)
        c.Fill([&](V2 p) {
            // The surface is 3 pixels lower in the middle and level again 8 pixels to either side,
            // as if the sand were being drawn down through the neck.
            float dip = upper_top + 3.f * Sat(1 - std::fabs(p.x - ctr.x) / 8.f);   // a funnel at the neck
            return Inter(inside(p), Inter(dip - p.y, p.y - ctr.y));
        }, paint);
    c.Fill([&](V2 p) {
        // The lower heap falls away by 0.75 pixels per pixel sideways, so 8 pixels from the middle
        // its surface is 6 pixels below the peak.
        float heap = lower_top + std::fabs(p.x - ctr.x) * 0.75f;
        return Inter(inside(p), Inter(heap - p.y, ctr.y + 2 - p.y));
    }, paint);
    // The stream ends at the peak of the lower heap, so it shortens as the heap rises. The first
    // and last frames have none: the sand has not started to run, or has run out.
    if (t > 0.f && t < 1.f)
        c.FillCol([&](V2 p) { return SdSegment(p, {ctr.x, ctr.y - 2}, {ctr.x, lower_top}, 0.7f); }, WithA(sand, 0.9f));
}

void StyleTopFrame(Canvas& c, const Entry& e, int) {
    uint32_t seed = HashStr(e.path);
    V2       ctr  = Mid(c);
    auto     bar  = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 8, c.h * 0.3f}, c.h * 0.25f); };
    DropShadow(c, bar, 0, 3, 3, 0.5f);
    c.Fill(bar, [&](V2 p, float) { return MixC(Hex(0x2A5496), Hex(0x0E2450), Sat((p.y - ctr.y + c.h * 0.3f) / (c.h * 0.6f))); });
    ShadeShape(c, [&](V2 p) { return std::fabs(bar(p) + 2) - 2.5f; }, pal::gold, Gloss{2.f, 1.f, 12.f, 0.2f, 0.6f, 0.2f});
    for (float s : {-1.f, 1.f}) {
        // Medallions are placed by the height: the centre is 0.45 of it from the canvas end and
        // the radius is 0.42. At a height of 60 that is 27 and 25.2, which leaves 1.8 pixels free
        // at the end.
        V2 m = {ctr.x + s * (c.w * 0.5f - c.h * 0.45f), ctr.y};
        ShadeShape(c, [&](V2 p) { return SdCircle(p, m, c.h * 0.42f); }, pal::gold, Gloss{3.f, 1.f, 14.f, 0.3f, 1.f, 0.2f});
        ShadeShape(c, [&](V2 p) { return SdCircle(p, m, c.h * 0.3f); }, pal::deep, Gloss{2.f, 0.5f, 10.f, 0.2f, 0.6f, 0.1f});
        DrawSnowflake(c, m, c.h * 0.25f, 0, pal::frost, 1.4f);
    }
    SnowCap(c, bar, ctr.y - c.h * 0.3f - 1, 6, seed);
}

// Hammer icons: 1 a wooden mallet, 2 an iron hammer, 3 a golden war hammer; a shine runs over
// the frames. "gray" is the unavailable look, "map" a plain silhouette for the map effects.
void StyleHammer(Canvas& c, const Entry& e, int frame) {
    // The clamp turns a number out of range into the nearest hammer, so 0 draws the mallet and 7
    // the war hammer.
    int         n       = std::clamp(e.ArgI(0, 1), 1, 3);
    std::string variant = e.Arg(1, "");
    float       cx      = c.w * 0.5f;
    float       headw   = c.w * 0.42f, headh = c.h * 0.15f;
    float       heady   = c.h * 0.24f;
    auto head = [&](V2 p) {
        if (n == 3) {
            // The war hammer's block takes 0.7 of the head's half width, and a triangle on each
            // side carries it to the full width. The triangles share the block's side edges, so
            // the union has no gaps.
            float body = SdBox(p, {cx, heady}, {headw * 0.7f, headh}, 3);
            float spike = SdPolygon(p, {{cx - headw * 0.7f, heady - headh}, {cx - headw, heady}, {cx - headw * 0.7f, heady + headh}});
            float spike2 = SdPolygon(p, {{cx + headw * 0.7f, heady - headh}, {cx + headw, heady}, {cx + headw * 0.7f, heady + headh}});
            return Union(body, Union(spike, spike2));
        }
        return SdBox(p, {cx, heady}, {headw * (n == 1 ? 0.85f : 0.95f), headh * (n == 1 ? 1.2f : 1.f)}, n == 1 ? headh : 2.f);
    };
    auto handle = [&](V2 p) { return SdBox(p, {cx, c.h * 0.6f}, {c.w * 0.065f, c.h * 0.36f}, c.w * 0.05f); };
    auto all = [&](V2 p) { return Union(head(p), handle(p)); };
    // The silhouette leaves before the shadow, colours and shine, so its strip has the same
    // picture in each frame and can be tinted or masked as a plain shape.
    if (variant == "map") {
        c.FillCol(all, pal::white);
        return;
    }
    Col headc = n == 1 ? Hex(0xA87444) : (n == 2 ? Hex(0xA8B8CC) : pal::gold);
    Col handc = n == 3 ? Hex(0x3A5AA8) : Hex(0x7A4A22);
    // Gray replaces both colours before shading, so the shape and bevel match the available
    // hammer. The shine and sparkle further down are skipped for it.
    if (variant == "gray") { headc = Hex(0x6A7078); handc = Hex(0x50545C); }
    DropShadow(c, all, 2, 3, 2, 0.5f);
    Gloss g;
    g.bevel = 4; g.outline = 1;
    ShadeShape(c, handle, handc, g);
    ShadeShape(c, head, headc, g);
    if (n >= 2) c.FillCol([&](V2 p) { return SdBox(p, {cx, heady}, {c.w * 0.09f, headh + 1}, 1); }, WithA(variant == "gray" ? Hex(0x80868E) : pal::gold_dk, 0.8f));
    if (variant != "gray") {
        float t = e.frames > 1 ? (float)frame / (e.frames - 1) : 0;
        // The shine is a diagonal band where p.y + 0.8 * p.x is near pos. On the canvas that sum
        // is not below zero, so at t 0, with pos at -0.6 of the height, the band lies outside the
        // picture. A strip of one frame therefore shows no shine.
        float pos = Mix(-0.6f, 1.6f, t) * c.h;
        c.Fill([&](V2 p) { return Inter(std::fabs(p.y + p.x * 0.8f - pos) - 5, all(p) + 1); },
               [&](V2, float) { return WithA(pal::white, 0.5f); }, Blend::Add, 2.f);
        // Brightness is 0.5 at both the first and the last frame, so the sparkle does not flash
        // when the strip starts again.
        if (n == 3) DrawSparkle(c, {cx - headw * 0.5f, heady - headh * 0.6f}, 8, t * PI, pal::white, 0.5f + 0.5f * std::sin(t * 2 * PI));
    }
}

// Words of the win and lose pictures, drawn with the display font.
void StyleWords(Canvas& c, const Entry& e, int) {
    std::string text = e.Arg(0, "WIN");
    std::string look = e.Arg(1, "gold");
    Canvas      m    = TextMask(FontPath("hollywood.ttf"), 96, text);
    // An empty mask leaves the canvas blank. The check has to come before the scale, which divides
    // by the mask's width.
    if (m.w == 0) return;
    // The smaller ratio wins, so the word fits both ways with 6 pixels to spare on each side. On a
    // 300 x 100 canvas a 400 x 110 mask gives min(0.72, 0.8) = 0.72.
    float s = std::min((c.w - 12.f) / m.w, (c.h - 12.f) / m.h);
    Canvas mask(c.w, c.h);
    mask.DrawTransformed(m, Mid(c), s, 0);
    // outline: the mask grown by a blur, in deep blue
    Canvas grown = mask.Blurred(3);
    // The blur spreads a faint skirt around the letters, and multiplying by 3.5 makes it solid
    // wherever alpha is about 0.29 or more, so the letters grow an even outline. It is drawn twice
    // below: first shifted as a shadow, then in place.
    for (auto& p : grown.px) p = {pal::night.r, pal::night.g, pal::night.b, Sat(p.a * 3.5f)};
    c.Draw(grown, 2, 3, 0.7f);
    c.Draw(grown, 0, 0);
    Col hi = look == "gold" ? pal::gold_lt : (look == "red" ? Hex(0xFFB0B8) : pal::frost);
    Col lo = look == "gold" ? Hex(0xD07A10) : (look == "red" ? Hex(0xB02030) : Hex(0x4A7CC0));
    // These are the top and bottom of the scaled text, not of the canvas, so the gradient spans
    // the letters even when the width limits the scale and leaves space above and below.
    float y0 = c.h * 0.5f - m.h * s * 0.5f, y1 = c.h * 0.5f + m.h * s * 0.5f;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            float a = mask.At(x, y).a;
            if (a <= 0) continue;
            float t = Sat((y - y0) / (y1 - y0));
            Col   col = MixC(hi, lo, Smooth(0.2f, 0.9f, t));
            // A slightly lighter band from t 0.43 to 0.53 crosses the letters near the middle,
            // like a reflection on polished metal.
            if (std::fabs(t - 0.48f) < 0.05f) col = Lighten(col, 0.15f);
            c.Put(x, y, col, a);
        }
    // bright top edges
    for (int y = 1; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // A pixel belongs to a top edge when it is mostly covered and the one above is mostly
            // not. The loop starts at row 1 because it reads the row above.
            float a = mask.At(x, y).a, above = mask.At(x, y - 1).a;
            if (a > 0.5f && above < 0.5f) c.Put(x, y, pal::white, 0.6f);
        }
    DrawSparkle(c, {c.w * 0.12f, c.h * 0.25f}, c.h * 0.2f, 0, pal::white, 0.9f);
    DrawSparkle(c, {c.w * 0.88f, c.h * 0.72f}, c.h * 0.14f, 0.4f, pal::white, 0.7f);
}

// ---- the main menu and the players screen -----------------------------------------------------

// A face of the game-style button: the ice button with the style's sign large and faint behind
// the caption (modeface:<timed|moves|relax>).
void StyleModeFace(Canvas& c, const Entry& e, int) {
    // Works on copies so that the caller's entry is untouched. The copy keeps the path, so the
    // snow on this face is seeded by the face's own path.
    Entry button = e;
    button.style = "button";
    button.args = {"ice", "default"};
    StyleButton(c, button, 0);
    // A square canvas as high as the button lets the icon use its normal proportions. It is then
    // centred sideways, so a 180 x 100 button places it at x 40, and at 0.35 alpha it tints the
    // face without competing with the caption.
    Canvas sign(c.h, c.h);
    Entry icon = e;
    icon.args = {e.Arg(0, "relax")};
    StyleModeIcon(sign, icon, 0);
    c.Draw(sign, (c.w - c.h) / 2, 0, 0.35f);
}

// The frame the main menu draws over its buttons: a frosted golden ring around the style button
// (180 x 100 at the top middle) with frost branches reaching out to both sides; clear elsewhere,
// so the buttons show through.
void StyleMenuPanel(Canvas& c, const Entry& e, int) {
    const uint32_t seed = HashStr(e.path);
    V2 ctr = {c.w * 0.5f, 55};
    // The ring's band is 4 pixels to either side of a box of 98 x 58 half size, so the opening is
    // 188 x 108 and clears a 180 x 100 button by 4 pixels all around.
    auto ring = [&](V2 p) { return std::fabs(SdBox(p, ctr, {98, 58}, 26)) - 4; };
    DropShadow(c, ring, 0, 2, 3, 0.5f);
    ShadeShape(c, ring, pal::gold, Gloss{3.f, 1.f, 12.f, 0.25f, 0.8f, 0.2f});
    SnowCap(c, [&](V2 p) { return SdBox(p, ctr, {102, 62}, 28); }, ctr.y - 62, 8, seed);
    Rng rng(seed + 1);
    for (float side : {-1.f, 1.f}) {
        // a bough of frost curving out and down from the ring's side
        V2 a = ctr + V2{side * 104, 10};
        for (int i = 0; i < 26; ++i) {
            // t runs from 0 at the ring to 1 at the tip, 360 pixels out and 70 down. Halfway it is
            // 180 out but just 17.5 down, because the drop follows the square of t.
            float t = i / 25.f;
            V2 p = a + V2{side * t * 360, t * t * 70};
            // The radius shrinks from 9 to 2 while the beads stay 14.4 pixels apart sideways, so
            // they merge into a stem near the ring and separate toward the tip.
            float r = 7 * (1 - t) + 2;
            c.FillCol([&](V2 q) { return SdCircle(q, p, r); }, WithA(MixC(pal::gold_lt, pal::frost, t), 0.9f - t * 0.4f));
            // Flakes sit on beads 2, 7, 12, 17 and 22, nearer to the bough and smaller toward its
            // tip. Both sides draw their angles from one generator, so the right bough is not an
            // exact mirror of the left.
            if (i % 5 == 2) DrawSnowflake(c, p + V2{0, -12 * (1 - t) - 6}, 9 * (1 - t) + 4, rng.F(0, PI), WithA(pal::white, 0.9f), 1.2f);
        }
        DrawSparkle(c, ctr + V2{side * 100, -52}, 10, 0.3f, pal::white, 0.9f);
    }
}

// A bar of the players list: "hovered" a soft frost glow, "selected" a golden plaque.
void StyleListBar(Canvas& c, const Entry& e, int) {
    const bool selected = e.Arg(0, "hovered") == "selected";
    V2 ctr = Mid(c);
    auto body = [&](V2 p) { return SdBox(p, ctr, {c.w * 0.5f - 2, c.h * 0.5f - 3}, c.h * 0.3f); };
    if (selected) {
        c.Fill(body, [&](V2 p, float) { return WithA(MixC(Hex(0xE8B040), Hex(0x9A6414), Sat(p.y / c.h)), 0.85f); });
        c.FillCol([&](V2 p) { return std::fabs(body(p) + 1) - 0.8f; }, WithA(pal::gold_lt, 0.9f));
    } else {
        // The glow is clear at the edge and reaches 0.35 alpha 8 pixels inside, so the name under
        // the bar stays readable. An argument other than "selected" takes this branch.
        c.Fill(body, [&](V2, float d) { return WithA(pal::frost, 0.35f * Sat(-d / 8)); });
        c.FillCol([&](V2 p) { return std::fabs(body(p) + 1) - 0.6f; }, WithA(pal::cyan, 0.6f));
    }
}

// The players screen: the dialog panel with a frosted medallion over the buttons' column and a
// sunken well behind the list of names.
void StylePlayersBg(Canvas& c, const Entry& e, int) {
    const uint32_t seed = HashStr(e.path);
    Panel(c, seed, 0, 26, true);
    // The medallion and the well have fixed pixel positions that must agree with where the screen
    // puts its buttons and names; they do not follow the canvas size.
    V2 m = {99, 175};
    ShadeShape(c, [&](V2 p) { return SdCircle(p, m, 62); }, pal::gold, Gloss{3.f, 1.f, 12.f, 0.25f, 0.8f, 0.2f});
    ShadeShape(c, [&](V2 p) { return SdCircle(p, m, 54); }, pal::deep, Gloss{2.f, 0.6f, 10.f, 0.2f, 0.6f, 0.1f});
    DrawSnowflake(c, m, 40, 0, pal::frost, 2.f);
    V2 well = {335, 345};
    // The well covers x 261 to 409 and y 145 to 545. The gradient below repeats that top and
    // height as 145 and 400, so they have to change together.
    auto body = [&](V2 p) { return SdBox(p, well, {74, 200}, 14); };
    c.Fill(body, [&](V2 p, float d) { return WithA(Darken(MixC(Hex(0x081A3C), Hex(0x123062), Sat((p.y - 145) / 400)), Sat(1 + d / 6) * 0.4f), 0.85f); });
    c.FillCol([&](V2 p) { return std::fabs(body(p) + 0.8f) - 0.8f; }, WithA(pal::cyan, 0.5f));
}

}  // namespace

// Maps the style names used by entries to their functions. The null pair marks the end in place of
// a count, so a new style has to be added before it.
const StyleDef kGuiStyles[] = {
    {"button", StyleButton},       {"panel", StylePanel},     {"editfield", StyleEditField},
    {"knob", StyleKnob},           {"check", StyleCheck},     {"track", StyleTrack},
    {"loadbar", StyleLoadBar},     {"gauge", StyleGauge},     {"band", StyleBand},
    {"modeicon", StyleModeIcon},   {"icon", StyleIcon},       {"arrow", StyleArrow},
    {"hand", StyleHand},           {"sword", StyleSword},     {"candle", StyleCandle},
    {"candleholder", StyleCandleHolder}, {"hourglass", StyleHourglass}, {"flame", StyleFlame}, {"topframe", StyleTopFrame},
    {"hammer", StyleHammer},       {"words", StyleWords},     {"modeface", StyleModeFace},
    {"menupanel", StyleMenuPanel}, {"listbar", StyleListBar}, {"playersbg", StylePlayersBg},
    {nullptr, nullptr},
};

}  // namespace art
