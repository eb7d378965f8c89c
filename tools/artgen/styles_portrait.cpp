// tools/artgen/styles_portrait.cpp — the people of the valley who speak in the conversations:
// painted busts in winter clothes under the game's cool light, each in three moods whose eyes,
// brows and mouth differ plainly; and the narrator's frost emblem.
//   portrait:<who>:<mood>   who: elder, builder, trader; mood: glad, explains, worried
//   emblem                  the narrator's small frost medallion
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {
namespace {

enum Mood { GLAD, EXPLAINS, WORRIED };
enum Hat { FUR_HAT, KNIT_CAP, FELT_HAT };

struct Person {
    Col   skin, hair, coat, coat_trim, scarf, hat, hat_band, iris, lips;
    Hat   hat_kind;
    float face_w, face_h;   // half sizes of the head
    float age;              // 0 young .. 1 old: wrinkles, grey brows
    bool  beard, moustache, braid, freckles;
};

Person Who(const std::string& who) {
    if (who == "elder")
        return {Hex(0xE9C2A6), Hex(0xEEF2F6), Hex(0x2B4C7E), Hex(0xD9CBB0), Hex(0x7A2E3A), Hex(0x6B4A32),
                Hex(0x8A6A4A), Hex(0x5B86B0), Hex(0xB4646A), FUR_HAT, 44, 54, 1.f, true, true, false, false};
    if (who == "trader")
        return {Hex(0xB27A52), Hex(0x1E1A1A), Hex(0x6E2431), Hex(0xE0B45A), Hex(0xE2A93A), Hex(0x3A2E5C),
                Hex(0xF0C45A), Hex(0x4A2E1C), Hex(0x8A4A3E), FELT_HAT, 50, 52, 0.45f, false, true, false, false};
    // the young builder
    return {Hex(0xF6D2BA), Hex(0xB5532A), Hex(0x6A4A30), Hex(0xE8DCC8), Hex(0x2E8A62), Hex(0xC8323E),
            Hex(0xF4EEE4), Hex(0x3E8A5E), Hex(0xD0606A), KNIT_CAP, 42, 52, 0.f, false, false, true, true};
}

float SdEllipse(V2 p, V2 c, V2 r) {
    V2    q = {(p.x - c.x) / r.x, (p.y - c.y) / r.y};
    return (Len(q) - 1) * std::min(r.x, r.y);
}

// Distance to an arc of a circle from angle a0 to a1 (radians, a0 < a1), thickness th.
float SdArc(V2 p, V2 c, float r, float a0, float a1, float th) {
    float a = std::atan2(p.y - c.y, p.x - c.x);
    float mid = (a0 + a1) * 0.5f, half = (a1 - a0) * 0.5f;
    float da = std::remainder(a - mid, 2 * PI);
    if (std::fabs(da) <= half) return std::fabs(Len(p - c) - r) - th;
    V2 e0 = c + V2{std::cos(a0), std::sin(a0)} * r, e1 = c + V2{std::cos(a1), std::sin(a1)} * r;
    return std::min(Len(p - e0), Len(p - e1)) - th;
}

// A quadratic curve from a through control b to c, as a chain of segments, thickness th.
float SdCurve(V2 p, V2 a, V2 b, V2 c, float th0, float th1) {
    float d = 1e9f;
    V2    prev = a;
    const int N = 10;
    for (int i = 1; i <= N; ++i) {
        float t = i / (float)N;
        V2    q = a * ((1 - t) * (1 - t)) + b * (2 * t * (1 - t)) + c * (t * t);
        float th = Mix(th0, th1, t - 0.5f / N);
        d = std::min(d, SdSegment(p, prev, q, th));
        prev = q;
    }
    return d;
}

// Painted, rounded shading: warm light from the upper left, cool shadow, a cold rim of snow
// light on the right edge. round: how deep the form turns (pixels).
void Paint(Canvas& c, const Sdf& sdf, Col base, float round, float alpha = 1.f, float soft = 1.f,
           float rim = 0.35f) {
    const V2 L = {-0.55f, -0.8f};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            V2    p = {x + 0.5f, y + 0.5f};
            float d = sdf(p);
            float cover = Sat(0.5f - d / soft);
            if (cover <= 0) continue;
            float e = 0.75f;
            V2    g = {sdf({p.x + e, p.y}) - sdf({p.x - e, p.y}), sdf({p.x, p.y + e}) - sdf({p.x, p.y - e})};
            float gl = Len(g);
            V2    n = gl > 1e-5f ? V2{g.x / gl, g.y / gl} : V2{0, 0};
            float t = Sat(-d / round);
            float tilt = std::sqrt(std::max(0.f, 1 - t * t)) * (1 - t * 0.2f);   // edge turns away
            float lit = Sat(0.62f + (-(n.x * L.x + n.y * L.y)) * tilt * 0.55f + (1 - tilt) * 0.15f);
            Col   col = MixC(MixC(base, Hex(0x203A6A), 0.38f), Lighten(base, 0.14f), lit);
            float cold = Sat(n.x * 0.8f - n.y * 0.2f) * tilt * rim;     // snow light from the right
            col = MixC(col, Hex(0xBFE6FF), cold);
            col.a = alpha;
            c.Put(x, y, col, cover);
        }
}

void Flat(Canvas& c, const Sdf& sdf, Col col, float soft = 1.f) { c.FillCol(sdf, col, Blend::Over, soft); }

// ---- the parts of a face ---------------------------------------------------------------------

void Eye(Canvas& c, V2 e, float side, Mood mood, const Person& who) {
    // side: -1 the person's right (our left), +1 the other; e: the eye's centre
    if (mood == GLAD) {
        // laughing eyes: closed lids curved upwards, with lashes
        auto lid = [&](V2 p) { return SdArc(p, e + V2{0, 5}, 8.5f, -PI * 0.86f, -PI * 0.14f, 1.9f); };
        Flat(c, lid, Hex(0x2A1A18));
        Flat(c, [&](V2 p) { return SdSegment(p, e + V2{side * 8.5f, 1.5f}, e + V2{side * 11.5f, -0.5f}, 1.1f); },
             Hex(0x2A1A18));
        // crinkles of the smile beside the eye
        Flat(c, [&](V2 p) { return SdArc(p, e + V2{side * 12, 2}, 5, side < 0 ? PI * 0.55f : -PI * 0.35f,
                                         side < 0 ? PI * 1.35f : PI * 0.45f, 0.6f); },
             WithA(Hex(0x8A5040), 0.45f));
        return;
    }
    const float open = mood == WORRIED ? 6.8f : 5.4f;
    auto white = [&](V2 p) { return SdEllipse(p, e, {9.5f, open}); };
    Flat(c, white, Hex(0xF4F1EC));
    // iris and pupil: looking aside while explaining, up and small-pupilled when worried
    V2    look = mood == EXPLAINS ? V2{side * 0 + 2.2f, 0.4f} : V2{0, -1.0f};
    float ir = mood == WORRIED ? 4.4f : 5.0f;
    c.Fill([&](V2 p) { return Inter(SdCircle(p, e + look, ir), white(p)); },
           [&](V2 p, float) { return MixC(Lighten(who.iris, 0.25f), Darken(who.iris, 0.35f), Sat((p.y - e.y + ir) / (2 * ir))); });
    float pr = mood == WORRIED ? 1.6f : 2.3f;
    Flat(c, [&](V2 p) { return Inter(SdCircle(p, e + look, pr), white(p)); }, Hex(0x0E0A0A));
    Flat(c, [&](V2 p) { return SdCircle(p, e + look + V2{-1.6f, -1.8f}, 1.2f); }, WithA(pal::white, 0.95f));
    // upper lid line and lashes; a lower lid line
    Flat(c, [&](V2 p) { return SdArc(p, e + V2{0, open * 1.1f}, open * 2.1f + 1, -PI * 0.8f, -PI * 0.2f, 1.3f); },
         Hex(0x2A1A18));
    Flat(c, [&](V2 p) { return SdArc(p, e + V2{0, -open * 1.6f}, open * 2.6f, PI * 0.32f, PI * 0.68f, 0.45f); },
         WithA(Hex(0x6A3A30), 0.55f));
    if (who.age > 0.5f)   // bags under old eyes
        Flat(c, [&](V2 p) { return SdArc(p, e + V2{0, -4}, 12, PI * 0.3f, PI * 0.7f, 0.5f); },
             WithA(Hex(0x8A5A48), 0.5f));
}

void Brow(Canvas& c, V2 e, float side, Mood mood, const Person& who) {
    Col col = who.age > 0.5f ? Hex(0xE6E8EC) : Darken(who.hair, 0.15f);
    float th = who.age > 0.5f ? 3.2f : 2.3f;
    V2 inner = e + V2{-side * 9, -11}, outer = e + V2{side * 11, -11}, mid = e + V2{side * 1, -15};
    switch (mood) {
    case GLAD:                       // high, round arches
        inner = inner + V2{0, -3}; outer = outer + V2{0, -1}; mid = mid + V2{0, -7};
        break;
    case EXPLAINS:                   // one brow up, the other level and calm
        if (side > 0) { inner = inner + V2{0, -5}; outer = outer + V2{0, -4}; mid = mid + V2{0, -9}; }
        else { mid = mid + V2{0, 1}; }
        break;
    case WORRIED:                    // inner ends pulled up and together
        inner = inner + V2{side * 2, -9}; outer = outer + V2{0, 3}; mid = mid + V2{0, -3};
        break;
    }
    Paint(c, [&](V2 p) { return SdCurve(p, inner, mid, outer, th * 1.1f, th * 0.6f); }, col, 2, 1, 0.8f, 0.2f);
    if (mood == WORRIED)             // a furrow between the brows
        Flat(c, [&](V2 p) { return SdSegment(p, e + V2{-side * 13.5f, -15}, e + V2{-side * 12.5f, -8}, 0.55f); },
             WithA(Hex(0x7A4636), 0.6f));
}

void Mouth(Canvas& c, V2 m, Mood mood, const Person& who) {
    const Col dark = Hex(0x4A1414), lip = who.lips;
    switch (mood) {
    case GLAD: {
        // a wide open laugh: flat top, round bottom, teeth and tongue
        auto open = [&](V2 p) { return Inter(SdEllipse(p, m + V2{0, -1}, {15, 11}), (m.y - 2) - p.y); };
        Flat(c, [&](V2 p) { return open(p) - 1.6f; }, lip);
        Flat(c, open, dark);
        Flat(c, [&](V2 p) { return Inter(open(p), p.y - (m.y + 2)); }, Hex(0xF6F2EA));
        Flat(c, [&](V2 p) { return Inter(open(p), SdEllipse(p, m + V2{0, 9}, {8, 4})); }, Hex(0xC85A5E));
        // dimples at the corners
        Flat(c, [&](V2 p) { return SdArc(p, m + V2{-16, -4}, 4, PI * 0.4f, PI * 1.1f, 0.7f); }, WithA(Hex(0x8A4A3A), 0.6f));
        Flat(c, [&](V2 p) { return SdArc(p, m + V2{16, -4}, 4, -PI * 0.1f, PI * 0.6f, 0.7f); }, WithA(Hex(0x8A4A3A), 0.6f));
        break;
    }
    case EXPLAINS: {
        // speaking: a small, slightly crooked open mouth
        auto open = [&](V2 p) { return SdEllipse(Rot(p - m, 0.08f) + m, m + V2{1, 1}, {8, 5}); };
        Flat(c, [&](V2 p) { return open(p) - 1.8f; }, lip);
        Flat(c, open, dark);
        Flat(c, [&](V2 p) { return Inter(open(p), p.y - (m.y - 1.5f)) ; }, WithA(Hex(0xF2ECE2), 0.0f));
        Flat(c, [&](V2 p) { return Inter(open(p), -(p.y - (m.y - 1.5f))); }, Hex(0xEDE6DA));
        break;
    }
    case WORRIED: {
        // a tight frown turned down at both ends, the lower lip pushed up
        Flat(c, [&](V2 p) { return SdArc(p, m + V2{0, 13}, 13, -PI * 0.78f, -PI * 0.22f, 1.9f); }, dark);
        Flat(c, [&](V2 p) { return SdArc(p, m + V2{0, 17}, 9, -PI * 0.7f, -PI * 0.3f, 1.6f); }, WithA(lip, 0.7f));
        break;
    }
    }
}

// ---- the whole bust --------------------------------------------------------------------------

void StylePortrait(Canvas& c, const Entry& e, int) {
    const std::string who_name = e.Arg(0, "builder"), mood_name = e.Arg(1, "glad");
    const Person      who = Who(who_name);
    const Mood        mood = mood_name == "worried" ? WORRIED : (mood_name == "explains" ? EXPLAINS : GLAD);
    const float       W = (float)c.w, H = (float)c.h;
    const float       sx = W / 220.f, sy = H / 280.f;
    auto              P = [&](float x, float y) { return V2{x * sx, y * sy}; };
    const V2          head = P(110, 112);
    const V2          hr = {who.face_w * sx, who.face_h * sy};

    // a painted oval of cold evening sky behind the bust, fading into the box below
    c.Paint([&](V2 p) {
        float d = SdEllipse(p, P(110, 128), {W * 0.48f, H * 0.47f});
        float a = Sat(0.5f - d / 8) * (1 - Smooth(0.72f, 1.f, p.y / H)) * 0.92f;
        float n = Fbm(p.x * 0.03f, p.y * 0.03f, HashStr(who_name), 4);
        Col   col = MixC(Hex(0x9CC6EA), Hex(0x1E3C70), Smooth(0.f, 1.f, p.y / H));
        col = Lighten(col, (n - 0.5f) * 0.25f);
        return WithA(col, a);
    });
    c.Glow(P(70, 60), W * 0.4f, Hex(0xFFF2D8), 0.25f, 2.f);       // warm light from the upper left
    Rng rng(HashStr(who_name) + 7);
    for (int i = 0; i < 26; ++i) {                                 // falling snow in the oval
        V2 s = P(rng.F(20, 200), rng.F(12, 200));
        c.Glow(s, rng.F(1.2f, 2.6f), pal::white, rng.F(0.35f, 0.8f), 1.5f);
    }

    // long hair and the braid fall behind the shoulders
    if (who.braid)
        Paint(c, [&](V2 p) {
            float d = SdEllipse(p, P(110, 124), {hr.x + 10, hr.y + 18});
            float b = 1e9f;
            for (int i = 0; i < 5; ++i)
                b = std::min(b, SdEllipse(p, P(146 + i * 3.5f, 168 + i * 18), {9 * sx, 11 * sy}));
            return std::min(d, b);
        }, who.hair, 10);

    // coat and shoulders
    auto shoulders = [&](V2 p) {
        float body = SdBox(p, P(110, 252), {W * 0.46f, 64 * sy}, 48 * sx);
        return Union(body, SdEllipse(p, P(110, 300), {W * 0.5f, 60 * sy}));
    };
    Paint(c, shoulders, who.coat, 30);
    Flat(c, [&](V2 p) { return SdSegment(p, P(110, 212), P(110, 284), 1.2f); }, WithA(Darken(who.coat, 0.4f), 0.7f));
    for (int i = 0; i < 3; ++i)                                    // buttons down the front
        Paint(c, [&](V2 p) { return SdCircle(p, P(118, 228 + i * 16), 3.2f * sx); }, who.coat_trim, 2);

    // neck
    Paint(c, [&](V2 p) { return SdBox(p, P(110, 172), {14 * sx, 22 * sy}, 8); }, Darken(who.skin, 0.12f), 10);
    c.Glow(P(110, 168), 20 * sx, Hex(0x3A2030), 0.35f, 1.5f);    // the chin's shadow on the neck

    // collar: fur for the elder, a scarf for the others
    if (who.hat_kind == FUR_HAT) {
        Paint(c, [&](V2 p) {
            float d = SdEllipse(p, P(110, 202), {62 * sx, 20 * sy});
            return d + (Fbm(p.x * 0.25f, p.y * 0.25f, 9, 2) - 0.5f) * 6;
        }, who.coat_trim, 10);
    } else {
        Paint(c, [&](V2 p) { return SdEllipse(p, P(110, 196), {46 * sx, 16 * sy}); }, who.scarf, 10);
        Paint(c, [&](V2 p) { return SdBox(p, P(86, 228), {10 * sx, 26 * sy}, 6); }, Darken(who.scarf, 0.08f), 8);
        for (int i = 0; i < 3; ++i)                                // stripes of the scarf
            Flat(c, [&](V2 p) { return Inter(SdBox(p, P(86, 226), {10 * sx, 26 * sy}, 6), std::fabs(p.y - (216 + i * 10) * sy) - 1.6f); },
                 WithA(Lighten(who.scarf, 0.45f), 0.8f));
    }

    // head and ears
    auto face = [&](V2 p) {
        float skull = SdEllipse(p, head, hr);
        float jaw = SdEllipse(p, head + V2{0, hr.y * 0.35f}, {hr.x * 0.82f, hr.y * 0.7f});
        return SmoothUnion(skull, jaw, 8);
    };
    for (float s : {-1.f, 1.f})
        Paint(c, [&](V2 p) { return SdEllipse(p, head + V2{s * hr.x * 0.98f, 4}, {7 * sx, 11 * sy}); }, Darken(who.skin, 0.05f), 5);
    Paint(c, face, who.skin, 26, 1, 1, 0.3f);
    // rosy cold cheeks (brighter when glad)
    for (float s : {-1.f, 1.f})
        c.Glow(head + V2{s * hr.x * 0.55f, hr.y * 0.3f}, 13 * sx, Hex(0xE4606A), mood == GLAD ? 0.4f : 0.22f, 1.6f);
    if (who.freckles) {
        Rng fr(31);
        for (int i = 0; i < 16; ++i) {
            float s = i % 2 ? 1.f : -1.f;
            V2    f = head + V2{s * fr.F(8, 26) * sx, fr.F(4, 18) * sy};
            c.Glow(f, 1.8f, Hex(0xA8583A), 0.55f, 1.f);
        }
    }
    if (who.age > 0.5f) {                                          // lines of a long life
        for (int i = 0; i < 2; ++i)
            Flat(c, [&](V2 p) { return SdArc(p, head + V2{0, 30.f + i * 6}, 40 + i * 4, -PI * 0.64f, -PI * 0.36f, 0.55f); },
                 WithA(Hex(0x9A6450), 0.55f));
    }

    // eyes, brows, nose
    const float eye_y = head.y - 2 * sy;
    for (float s : {-1.f, 1.f}) {
        V2 ec = {head.x + s * hr.x * 0.42f, eye_y};
        Eye(c, ec, s, mood, who);
        Brow(c, ec, s, mood, who);
    }
    Paint(c, [&](V2 p) { return SdEllipse(p, head + V2{0, 14 * sy}, {6.5f * sx, 9 * sy}); }, Darken(who.skin, 0.02f), 6, 1, 1, 0.1f);
    Flat(c, [&](V2 p) { return SdArc(p, head + V2{0, 14 * sy}, 7 * sx, PI * 0.2f, PI * 0.8f, 0.8f); }, WithA(Hex(0x7A4034), 0.6f));

    // beard and moustache, then the mouth over them so every mood shows
    const V2 mouth = head + V2{0, 33 * sy};
    if (who.beard)
        Paint(c, [&](V2 p) {
            float d = SdEllipse(p, head + V2{0, 52 * sy}, {hr.x * 0.95f, 40 * sy});
            d = Inter(d, (head.y + 22 * sy) - p.y);
            return d + (Fbm(p.x * 0.18f, p.y * 0.08f, 5, 3) - 0.5f) * 7;
        }, who.hair, 14, 1, 1.5f);
    if (who.beard)   // strands
        for (int i = -4; i <= 4; ++i)
            Flat(c, [&](V2 p) { return SdCurve(p, mouth + V2{i * 6.f, 8}, mouth + V2{i * 7.f, 26}, mouth + V2{i * 5.f, 46}, 0.7f, 0.4f); },
                 WithA(Hex(0xB8C4D0), 0.6f));
    if (who.beard) {  // the opening of the beard around the mouth
        c.FillCol([&](V2 p) { return SdEllipse(p, mouth + V2{0, 1}, {17, mood == GLAD ? 13.f : 9.f}); }, Darken(who.skin, 0.1f), Blend::Over, 3);
    }
    Mouth(c, mouth, mood, who);
    if (who.moustache) {
        Col mc = who.beard ? who.hair : Darken(who.hair, 0.0f);
        float droop = mood == WORRIED ? 5.f : (mood == GLAD ? -3.f : 0.f);
        for (float s : {-1.f, 1.f})
            Paint(c, [&](V2 p) {
                return SdCurve(p, mouth + V2{s * 1.5f, -9}, mouth + V2{s * 12, -11 + droop * 0.3f}, mouth + V2{s * 22, -3 + droop}, 5.2f, 1.6f);
            }, mc, 4, 1, 1, 0.4f);
    }

    // hair over the brow, then the hat
    switch (who.hat_kind) {
    case FUR_HAT: {
        // white hair at the temples under a tall round hat of brown fur, a cloth top peeking out
        for (float s : {-1.f, 1.f})
            Paint(c, [&](V2 p) { return SdEllipse(p, head + V2{s * (hr.x - 2), -8}, {9 * sx, 20 * sy}) + (Fbm(p.x * 0.3f, p.y * 0.3f, 3, 2) - 0.5f) * 5; },
                  who.hair, 6);
        Paint(c, [&](V2 p) { return SdEllipse(p, head + V2{0, -hr.y - 22 * sy}, {hr.x * 0.55f, 12 * sy}); }, Hex(0x7A2E3A), 8);
        Paint(c, [&](V2 p) {
            float body = SdBox(p, head + V2{0, -hr.y - 4 * sy}, {hr.x + 8, 24 * sy}, 18);
            return body + (Fbm(p.x * 0.2f, p.y * 0.2f, 11, 3) - 0.5f) * 8;
        }, who.hat, 16);
        Rng tufts(17);
        for (int i = 0; i < 70; ++i) {              // tufts of fur catching the light
            V2 t = head + V2{tufts.F(-hr.x - 4, hr.x + 4), -hr.y + tufts.F(-26, 16) * sy};
            Flat(c, [&](V2 p) { return SdSegment(p, t, t + V2{tufts.F(-2, 2), tufts.F(3, 6)}, 0.7f); },
                 WithA(Lighten(who.hat, tufts.F(0.1f, 0.45f)), 0.8f));
        }
        break;
    }
    case KNIT_CAP: {
        // red hair out from under a knitted cap with a white band and a pompom
        Paint(c, [&](V2 p) {
            float d = SdEllipse(p, head + V2{0, -hr.y * 0.38f}, {hr.x + 5, hr.y * 0.55f});
            return Inter(d, p.y - (head.y - hr.y * 0.05f));
        }, who.hair, 10);
        auto cap = [&](V2 p) { return Inter(SdEllipse(p, head + V2{0, -hr.y * 0.55f}, {hr.x + 6, hr.y * 0.72f}), p.y - (head.y - hr.y * 0.42f)); };
        Paint(c, cap, who.hat, 16);
        for (int i = -5; i <= 5; ++i)                              // the knit's ribs
            Flat(c, [&](V2 p) { return Inter(cap(p), std::fabs(p.x - (head.x + i * 7.5f)) - 0.9f); }, WithA(Darken(who.hat, 0.35f), 0.45f));
        auto band = [&](V2 p) { return SdBox(p, head + V2{0, -hr.y * 0.48f}, {hr.x + 7, 8 * sy}, 6); };
        Paint(c, band, who.hat_band, 8);
        for (int i = -4; i <= 4; ++i)                              // a row of little snowflakes knitted in
            DrawSnowflake(c, head + V2{i * 10.f, -hr.y * 0.48f}, 4.2f, 0, WithA(who.hat, 0.9f), 1.4f);
        Paint(c, [&](V2 p) { return SdCircle(p, head + V2{6, -hr.y * 1.27f}, 13 * sx) + (Fbm(p.x * 0.35f, p.y * 0.35f, 4, 2) - 0.5f) * 5; },
              Hex(0xF6F4F0), 10);
        break;
    }
    case FELT_HAT: {
        // black curls at the sides, a tall felt hat with a golden band and a brim
        for (float s : {-1.f, 1.f})
            Paint(c, [&](V2 p) { return SdEllipse(p, head + V2{s * (hr.x - 3), -6}, {10 * sx, 18 * sy}) + (Fbm(p.x * 0.3f, p.y * 0.3f, 8, 2) - 0.5f) * 6; },
                  who.hair, 6);
        Paint(c, [&](V2 p) { return SdEllipse(p, head + V2{0, -hr.y * 0.62f}, {hr.x + 22, 9 * sy}); }, who.hat, 6);
        Paint(c, [&](V2 p) { return SdBox(p, head + V2{0, -hr.y - 18 * sy}, {hr.x * 0.78f, 34 * sy}, 8); }, who.hat, 18);
        Paint(c, [&](V2 p) { return SdBox(p, head + V2{0, -hr.y - 0 * sy}, {hr.x * 0.79f, 5.5f * sy}, 2); }, who.hat_band, 3, 1, 1, 0.5f);
        // a sprig of pine in the band
        for (int i = 0; i < 5; ++i)
            Flat(c, [&](V2 p) { return SdSegment(p, head + V2{hr.x * 0.5f, -hr.y}, head + V2{hr.x * 0.5f + 4 + i * 2.f, -hr.y - 14 + i * 3.f}, 1.3f); }, pal::pine);
        break;
    }
    }
    if (mood == WORRIED) {
        // a bead of cold sweat at the temple
        const V2 d = head + V2{hr.x * 0.84f, -hr.y * 0.02f};
        auto drop = [&](V2 p) { return SmoothUnion(SdCircle(p, d + V2{0, 5}, 4.2f), SdSegment(p, d + V2{0, -4}, d + V2{0, 4}, 1.2f), 3); };
        Paint(c, drop, Hex(0x9ED8FF), 3, 0.9f, 1, 0.6f);
        c.Glow(d + V2{-1.2f, 4}, 1.6f, pal::white, 0.9f, 1.f);
    }
    // the whole bust sits on a soft shadow at the bottom so it reads on any screen
    c.Paint([&](V2 p) { return WithA(pal::night, 0.25f * Smooth(0.9f, 1.f, p.y / H)); });
}

// The narrator: an ice-blue medallion with a golden rim and a snowflake, softly glowing.
void StyleEmblem(Canvas& c, const Entry&, int) {
    V2    ctr = {c.w * 0.5f, c.h * 0.5f};
    float r = std::min(c.w, c.h) * 0.36f;
    c.Glow(ctr, r * 1.35f, pal::cyan, 0.45f, 1.8f);
    auto disc = [&](V2 p) { return SdCircle(p, ctr, r); };
    DropShadow(c, disc, 2, 3, 3, 0.5f);
    ShadeShape(c, disc, pal::gold, Gloss{r * 0.12f, 1.f, 14.f, 0.3f, 1.f, 0.2f});
    c.Fill([&](V2 p) { return SdCircle(p, ctr, r * 0.82f); },
           [&](V2 p, float) { return MixC(Hex(0x8ED2F6), Hex(0x1B3A78), Sat((p.y - ctr.y + r) / (2 * r))); });
    DrawSnowflake(c, ctr, r * 0.66f, PI / 2, pal::snow, 1.6f);
    DrawSparkle(c, ctr + V2{-r * 0.45f, -r * 0.45f}, r * 0.35f, 0.3f, pal::white, 0.9f);
}

}  // namespace

const StyleDef kPortraitStyles[] = {
    {"portrait", StylePortrait},
    {"emblem", StyleEmblem},
    {nullptr, nullptr},
};

}  // namespace art
