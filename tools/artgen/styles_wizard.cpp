// tools/artgen/styles_wizard.cpp — the seven wizards as the buttons of their spells: a painted
// bust under a tall pointed hat in the wizard's own colours, a beard of frost and a glowing orb,
// narrow at the hat's tip and wide at the shoulders, so every row of the picture has its own
// width. Four states: default, hovered (lit, a glowing rim), pressed (deeper) and disabled (a
// frosted grey).
//   wizard:<id>:<state>   id 0..6; state default, hovered, pressed, disabled
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {
namespace {

struct Wizard {
    Col robe, hat, trim, orb, beard, skin;
    float hat_tilt;   // radians the hat's tip leans
    bool  stars;      // stars on the hat, else a moon
};

Wizard WizardOf(int id) {
    switch (id) {
    case 0: return {Hex(0xB8461E), Hex(0x8E2E14), Hex(0xF0C45A), Hex(0xFF8A3A), Hex(0xE8EEF4), Hex(0xEBC3A4), -0.12f, false};
    case 1: return {Hex(0xC89A1E), Hex(0x9A6E10), Hex(0xFFF0B0), Hex(0xFFE46A), Hex(0xF4F2EA), Hex(0xE6BC9C), 0.10f, true};
    case 2: return {Hex(0x1E8A4A), Hex(0x145E34), Hex(0xE0D8A0), Hex(0x6AF0A0), Hex(0xDDE6EA), Hex(0xF0CCB0), -0.18f, true};
    case 3: return {Hex(0x6A3CB8), Hex(0x48248A), Hex(0xD8C0FF), Hex(0xB48CFF), Hex(0xEDEBF6), Hex(0xE2B898), 0.14f, false};
    case 4: return {Hex(0xD8C850), Hex(0xA8982E), Hex(0xFFFFFF), Hex(0xFFF8A0), Hex(0xF6F6F0), Hex(0xEEC6A8), -0.06f, true};
    case 5: return {Hex(0xB8BCC8), Hex(0x7C8296), Hex(0xFFFFFF), Hex(0xE8F0FF), Hex(0xFFFFFF), Hex(0xE4BE9E), 0.20f, false};
    default: return {Hex(0x2E5EC8), Hex(0x1E3C8E), Hex(0xBFE6FF), Hex(0x7CC8FF), Hex(0xE6F0F8), Hex(0xEAC0A0), -0.10f, true};
    }
}

float SdEll(V2 p, V2 c, V2 r) {
    V2 q = {(p.x - c.x) / r.x, (p.y - c.y) / r.y};
    return (Len(q) - 1) * std::min(r.x, r.y);
}

// Shade a shape lit from the upper left with a cold rim on the right.
void Shade(Canvas& c, const Sdf& sdf, Col base, float round) {
    const V2 L = {-0.55f, -0.8f};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            V2    p = {x + 0.5f, y + 0.5f};
            float d = sdf(p);
            float cover = Sat(0.5f - d);
            if (cover <= 0) continue;
            V2    g = {sdf({p.x + 0.75f, p.y}) - sdf({p.x - 0.75f, p.y}), sdf({p.x, p.y + 0.75f}) - sdf({p.x, p.y - 0.75f})};
            float gl = Len(g);
            V2    n = gl > 1e-5f ? V2{g.x / gl, g.y / gl} : V2{0, 0};
            float t = Sat(-d / round);
            float tilt = std::sqrt(std::max(0.f, 1 - t * t));
            float lit = Sat(0.62f - (n.x * L.x + n.y * L.y) * tilt * 0.55f + (1 - tilt) * 0.15f);
            Col   col = MixC(MixC(base, Hex(0x1A2E5A), 0.4f), Lighten(base, 0.18f), lit);
            col = MixC(col, Hex(0xBFE6FF), Sat(n.x * 0.8f - n.y * 0.2f) * tilt * 0.3f);
            c.Put(x, y, col, cover);
        }
}

void DrawWizard(Canvas& c, int id) {
    const Wizard wz = WizardOf(id);
    const float  W = (float)c.w, H = (float)c.h;
    const float  sx = W / 100.f, sy = H / 130.f;
    auto P = [&](float x, float y) { return V2{x * sx, y * sy}; };

    // robe: wide shoulders that fill the bottom of the picture
    auto robe = [&](V2 p) {
        float body = SdBox(p, P(50, 118), {46 * sx, 26 * sy}, 20 * sx);
        return Union(body, SdEll(p, P(50, 132), {50 * sx, 22 * sy}));
    };
    Shade(c, robe, wz.robe, 16 * sx);
    // the trim down the front and a clasp
    c.FillCol([&](V2 p) { return Inter(robe(p), std::fabs(p.x - 50 * sx) - 4 * sx); }, WithA(wz.trim, 0.85f));
    Shade(c, [&](V2 p) { return SdCircle(p, P(50, 100), 4.5f * sx); }, wz.trim, 3);

    // face and beard
    const V2 head = P(50, 70);
    Shade(c, [&](V2 p) { return SdEll(p, head, {15 * sx, 17 * sy}); }, wz.skin, 10 * sx);
    for (float s : {-1.f, 1.f}) {
        c.FillCol([&](V2 p) { return SdCircle(p, head + V2{s * 6 * sx, -2 * sy}, 1.8f * sx); }, Hex(0x203050));
        c.Glow(head + V2{s * 8 * sx, 5 * sy}, 5 * sx, Hex(0xE4606A), 0.3f, 1.6f);
    }
    auto beard = [&](V2 p) {
        float d = SdEll(p, head + V2{0, 20 * sy}, {16 * sx, 22 * sy});
        d = Inter(d, (head.y + 5 * sy) - p.y);
        return d + (Fbm(p.x * 0.2f, p.y * 0.1f, 40 + id, 3) - 0.5f) * 4;
    };
    Shade(c, beard, wz.beard, 8 * sx);
    for (int i = -3; i <= 3; ++i)
        c.FillCol([&](V2 p) { return SdSegment(p, head + V2{i * 3.5f * sx, 10 * sy}, head + V2{i * 3.0f * sx, 36 * sy}, 0.5f); },
                  WithA(Hex(0xA8B8CC), 0.5f));
    c.FillCol([&](V2 p) { return SdEll(p, head + V2{0, 9 * sy}, {5 * sx, 2 * sy}); }, Hex(0x8A4A4A));

    // the tall pointed hat: a brim and a cone leaning to one side
    const V2 brim_c = P(50, 55);
    Shade(c, [&](V2 p) { return SdEll(p, brim_c, {32 * sx, 7 * sy}); }, wz.hat, 6 * sx);
    const V2 tip = brim_c + Rot(V2{0, -50 * sy}, wz.hat_tilt);
    auto cone = [&](V2 p) {
        Poly tri = {brim_c + V2{-20 * sx, 0}, tip, brim_c + V2{20 * sx, 0}};
        return SdPolygon(p, tri) - 1.5f * sx;
    };
    Shade(c, cone, wz.hat, 12 * sx);
    c.FillCol([&](V2 p) { return Inter(cone(p), std::fabs(p.y - (brim_c.y - 6 * sy)) - 2.5f * sy); }, WithA(wz.trim, 0.9f));
    if (wz.stars) {
        Rng rng(100 + id);
        for (int i = 0; i < 4; ++i) {
            float t = rng.F(0.25f, 0.8f);
            V2 s = brim_c + (tip - brim_c) * t + V2{rng.F(-6, 6) * sx * (1 - t), 0};
            DrawSparkle(c, s, 3.2f * sx, 0.3f * i, wz.trim, 0.95f);
        }
    } else {
        const V2 m = brim_c + (tip - brim_c) * 0.45f;
        c.FillCol([&](V2 p) { return Cut(SdCircle(p, m, 5 * sx), SdCircle(p, m + V2{2.2f * sx, -1.2f * sy}, 4.2f * sx)); }, wz.trim);
    }

    // the orb held at the side, glowing in the wizard's light
    const V2 orb = P(80, 104);
    c.Glow(orb, 16 * sx, wz.orb, 0.55f, 1.8f);
    Shade(c, [&](V2 p) { return SdCircle(p, orb, 8 * sx); }, wz.orb, 6 * sx);
    c.Glow(orb + V2{-2.5f * sx, -2.5f * sy}, 3 * sx, pal::white, 0.9f, 1.5f);
    Shade(c, [&](V2 p) { return SdEll(p, orb + V2{0, 9 * sy}, {7 * sx, 3.5f * sy}); }, Lighten(wz.skin, 0.0f), 3);
}

void StyleWizardButton(Canvas& c, const Entry& e, int) {
    const int         id = Clamp((float)e.ArgI(0, 0), 0, 6);
    const std::string state = e.Arg(1, "default");
    Canvas            w(c.w, c.h);
    DrawWizard(w, id);
    if (state == "hovered") {
        // a warm rim of light round the silhouette, and the whole bust a little brighter
        Canvas rim = w.Blurred(3);
        for (Col& p : rim.px) p = WithA(Hex(0xFFF0C0), Sat(p.a * 1.4f));
        c.Draw(rim, 0, 0, 0.8f);
        for (Col& p : w.px) p = WithA(Lighten(p, 0.12f), p.a);
    } else if (state == "pressed") {
        for (Col& p : w.px) p = WithA(Darken(p, 0.18f), p.a);
    } else if (state == "disabled") {
        for (Col& p : w.px) {
            const float g = p.r * 0.3f + p.g * 0.55f + p.b * 0.15f;
            p = WithA(MixC(Rgb(0, 0, 0), Hex(0xB8CCE0), g), p.a);
        }
    }
    c.Draw(w, 0, 0);
}

}  // namespace

const StyleDef kWizardStyles[] = {
    {"wizard", StyleWizardButton},
    {nullptr, nullptr},
};

}  // namespace art
