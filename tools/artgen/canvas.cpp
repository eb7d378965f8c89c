// tools/artgen/canvas.cpp — colours, noise, distance functions, the canvas and the lit shapes.
#include "tools/artgen/art.h"

#include <algorithm>

namespace art {

// Rasterises float RGBA pictures in software: shapes are distance functions, negative inside, and
// coverage comes from the distance at each pixel centre. Fill, Glow, Paint, Draw and
// DrawTransformed work out a colour and coverage per pixel and hand them to Put, which clips and
// blends. Pixels hold straight alpha, so Sample and Blurred premultiply before averaging and
// divide afterwards. The noise functions rest on a stateless integer hash, so a point and seed
// give the same value in whatever order pixels are visited. ShadeShape and DropShadow build on
// these to light or shadow a distance function.
Col Hsv(float h, float s, float v, float a) {
    // Hue counts turns, so only the fraction matters: 1.25 and -0.75 both become 0.25, which gives
    // r 0.5, g 1, b 0 before saturation is applied.
    h = h - std::floor(h);
    float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
    r = Sat(r); g = Sat(g); b = Sat(b);
    return {v * Mix(1, r, s), v * Mix(1, g, s), v * Mix(1, b, s), a};
}
Col Lighten(Col c, float t) { return {Mix(c.r, 1, t), Mix(c.g, 1, t), Mix(c.b, 1, t), c.a}; }
Col Darken(Col c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }

namespace pal {
const Col night   = Hex(0x081230);
const Col navy    = Hex(0x10224E);
const Col deep    = Hex(0x1B3A78);
const Col blue    = Hex(0x2F6DB8);
const Col ice     = Hex(0x5FB4EA);
const Col cyan    = Hex(0x9EE8FF);
const Col frost   = Hex(0xCFEFFF);
const Col snow    = Hex(0xF2F8FF);
const Col white   = Hex(0xFFFFFF);
const Col gold    = Hex(0xF0B43C);
const Col gold_lt = Hex(0xFFE59A);
const Col gold_dk = Hex(0x9A6414);
const Col berry   = Hex(0xD8344A);
const Col pine    = Hex(0x2E7D5B);
const Col pine_dk = Hex(0x164A3A);
const Col violet  = Hex(0x7A5CD6);
const Col shadow  = Hex(0x050A1C);
}  // namespace pal

// ---- randomness -------------------------------------------------------------------------------

uint32_t Hash(uint32_t x) {
    // Every xor-shift and odd multiply is reversible in 32 bits, so different inputs never
    // collide. Zero maps to zero, and Hash01 adds 7 to its innermost value so that all-zero
    // arguments do not start there.
    x ^= x >> 16; x *= 0x7feb352dU; x ^= x >> 15; x *= 0x846ca68bU; x ^= x >> 16;
    return x;
}
uint32_t HashStr(const std::string& s) {
    uint32_t h = 2166136261u;
    // FNV-1a over the bytes. The unsigned char keeps bytes above 127 the same whether plain char
    // is signed or not.
    for (unsigned char ch : s) { h ^= ch; h *= 16777619u; }
    return Hash(h);
}
float Hash01(uint32_t a, uint32_t b, uint32_t c) {
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result is at least 0 and
    // strictly below 1. The nesting makes the order of a, b and c matter.
    return (Hash(a * 73856093u ^ Hash(b * 19349663u ^ Hash(c * 83492791u + 7u))) >> 8) * (1.f / 16777216.f);
}

static float Lattice(int x, int y, uint32_t seed) { return Hash01((uint32_t)x, (uint32_t)y, seed); }

float ValueNoise(float x, float y, uint32_t seed) {
    // floor, not a cast, keeps cells even across zero: -0.3 lies in cell -1 with fraction 0.7.
    int   xi = (int)std::floor(x), yi = (int)std::floor(y);
    float fx = x - xi, fy = y - yi;
    // The smoothstep has zero slope at 0 and 1, so neighbouring cells join without visible
    // creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Lattice(xi, yi, seed), b = Lattice(xi + 1, yi, seed);
    float c = Lattice(xi, yi + 1, seed), d = Lattice(xi + 1, yi + 1, seed);
    return Mix(Mix(a, b, fx), Mix(c, d, fx), fy);
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(x, y, seed + (uint32_t)i * 101u);
        // Dividing by the summed weights keeps the range at 0 to 1 for any number of octaves:
        // three give 0.5 + 0.25 + 0.125 = 0.875. At least one octave is needed, or the divisor is
        // zero.
        norm += amp;
        x *= 2.03f; y *= 2.03f; amp *= 0.5f;
    }
    return sum / norm;
}

// Noise whose lattice wraps every `period` cells, so a texture tiles without seams.
static float TileNoise(float x, float y, int period, uint32_t seed) {
    int   xi = (int)std::floor(x), yi = (int)std::floor(y);
    float fx = x - xi, fy = y - yi;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto L = [&](int a, int b) {
        // The % operator keeps the sign of a negative operand, hence the second step: with period
        // 4, -1 becomes -1 + 4 = 3, the last cell.
        a = ((a % period) + period) % period;
        b = ((b % period) + period) % period;
        return Lattice(a, b, seed);
    };
    return Mix(Mix(L(xi, yi), L(xi + 1, yi), fx), Mix(L(xi, yi + 1), L(xi + 1, yi + 1), fx), fy);
}

float TileFbm(float x, float y, float period, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    int   p = std::max(1, (int)period);
    for (int i = 0; i < octaves; ++i) {
        sum += amp * TileNoise(x, y, p, seed + (uint32_t)i * 101u);
        norm += amp;
        // Coordinates and period double together, by exactly 2 and not Fbm's 2.03, so each octave
        // repeats over the same distance and the sum still tiles.
        x *= 2; y *= 2; p *= 2; amp *= 0.5f;
    }
    return sum / norm;
}

// ---- distance functions -----------------------------------------------------------------------

float SdCircle(V2 p, V2 c, float r) { return Len(p - c) - r; }

// half is the outer half size with the rounding included: half 10 and round 3 measure to a box of
// 7 and grow it by 3, so the straight sides stay at 10.
float SdBox(V2 p, V2 c, V2 half, float round) {
    V2    d  = {std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
    V2    dm = {std::max(d.x, 0.f), std::max(d.y, 0.f)};
    return Len(dm) + std::min(std::max(d.x, d.y), 0.f) - round;
}

float SdSegment(V2 p, V2 a, V2 b, float r) {
    V2    pa = p - a, ba = b - a;
    float bb = Dot(ba, ba);
    // Clamping to the ends gives the segment round caps. When a equals b the length is zero and
    // the shape becomes a circle of radius r.
    float h  = bb > 0 ? Sat(Dot(pa, ba) / bb) : 0;
    return Len(pa - ba * h) - r;
}

// Tracks the nearest edge by squared distance and flips the sign at each edge crossing, so either
// winding order works. v must not be empty, as its first point is read straight away.
float SdPolygon(V2 p, const Poly& v) {
    size_t n = v.size();
    float  d = Dot(p - v[0], p - v[0]);
    float  s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        V2    e = v[j] - v[i], w = p - v[i];
        float ee = Dot(e, e);
        V2    b = w - e * (ee > 0 ? Sat(Dot(w, e) / ee) : 0);
        d = std::min(d, Dot(b, b));
        // One end is tested with >= and the other with <, so a vertex exactly level with p counts
        // for one of its two edges and the sign stays right.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Poly RegularPoly(V2 c, float r, int n, float rot) {
    Poly v;
    for (int i = 0; i < n; ++i) {
        // y grows downwards, so angles turn clockwise on screen and a rot of -PI/2 puts the first
        // corner at the top.
        float a = rot + 2 * PI * i / n;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

Poly StarPoly(V2 c, float ro, float ri, int n, float rot) {
    Poly v;
    for (int i = 0; i < 2 * n; ++i) {
        float a = rot + PI * i / n;
        // Even points lie on the outer radius, so the first tip points along rot.
        float r = (i % 2) ? ri : ro;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}

float SmoothUnion(float a, float b, float k) {
    // Once the distances differ by k or more, this is the plain minimum. Where they are equal h is
    // 0.5 and the result drops k/4 below them, which fills the crease. k must not be zero.
    float h = Sat(0.5f + 0.5f * (b - a) / k);
    return Mix(b, a, h) - k * h * (1 - h);
}

// ---- canvas -----------------------------------------------------------------------------------

void Canvas::Put(int x, int y, Col c, float cover, Blend mode) {
    // Callers rely on this clipping: Draw may place a picture partly or wholly off the canvas.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    Col&  d = At(x, y);
    float a = Sat(c.a * cover);
    if (a <= 0) return;
    if (mode == Blend::Erase) {
        // Erasing only lowers alpha; the stored colour stays and the colour passed in is ignored.
        d.a *= 1 - a;
        return;
    }
    if (mode == Blend::Add) {
        // light adds onto what is there, and makes a transparent pixel glow by itself
        float na = Sat(d.a + a * (1 - d.a));
        if (na <= 0) return;
        // Adds light in premultiplied form, then returns to straight alpha. On an opaque 0.4,
        // adding 0.5 at alpha 0.5 gives 0.4 + 0.25 = 0.65.
        d.r = Sat((d.r * d.a + c.r * a) / na);
        d.g = Sat((d.g * d.a + c.g * a) / na);
        d.b = Sat((d.b * d.a + c.b * a) / na);
        d.a = na;
        return;
    }
    float na = a + d.a * (1 - a);
    if (na <= 0) return;
    // Straight-alpha "over": with both alphas at 0.5 the result has alpha 0.75, and the new colour
    // makes up 0.5 / 0.75, two thirds of the mix.
    d.r = (c.r * a + d.r * d.a * (1 - a)) / na;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / na;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / na;
    d.a = na;
}

void Canvas::Clear(Col c) { std::fill(px.begin(), px.end(), c); }

void Canvas::Fill(const Sdf& sdf, const std::function<Col(V2, float)>& paint, Blend mode, float soft, Box box) {
    // An empty box means the whole canvas, not nothing, so a caller whose computed box collapses
    // pays for a full pass.
    if (box.x1 <= box.x0 || box.y1 <= box.y0) box = {0, 0, w, h};
    for (int y = std::max(0, box.y0); y < std::min(h, box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(w, box.x1); ++x) {
            V2    p = {x + 0.5f, y + 0.5f};
            float d = sdf(p);
            // Coverage runs from 1 at soft/2 inside the edge to 0 at soft/2 outside; with soft 1,
            // a distance of -0.25 covers 0.75. soft must not be zero.
            float cover = Sat(0.5f - d / soft);
            if (cover <= 0) continue;
            Put(x, y, paint(p, d), cover, mode);
        }
}

void Canvas::FillCol(const Sdf& sdf, Col c, Blend mode, float soft, Box box) {
    Fill(sdf, [&](V2, float) { return c; }, mode, soft, box);
}

void Canvas::Glow(V2 c, float r, Col col, float a, float power, Blend mode) {
    // These bounds are inclusive, unlike those in Fill, hence the w - 1 and the <= in the loops.
    int x0 = std::max(0, (int)(c.x - r - 1)), x1 = std::min(w - 1, (int)(c.x + r + 1));
    int y0 = std::max(0, (int)(c.y - r - 1)), y1 = std::min(h - 1, (int)(c.y + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = Len(V2{x + 0.5f, y + 0.5f} - c) / r;
            if (d >= 1) continue;
            float k = std::pow(1 - d, power);
            Put(x, y, col, a * k, mode);
        }
}

void Canvas::Paint(const std::function<Col(V2)>& paint, Blend mode) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Put(x, y, paint({x + 0.5f, y + 0.5f}), 1.f, mode);
}

void Canvas::Draw(const Canvas& s, int dx, int dy, float alpha, Blend mode) {
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) Put(dx + x, dy + y, s.At(x, y), alpha, mode);
}

static Col Sample(const Canvas& s, float x, float y) {
    // bilinear, premultiplied while mixing so transparent edges do not darken
    x -= 0.5f; y -= 0.5f;
    // After the half-pixel shift, whole numbers are pixel centres: x = 2.5 becomes 2 with fraction
    // 0 and reads pixel 2 alone.
    int   x0 = (int)std::floor(x), y0 = (int)std::floor(y);
    float fx = x - x0, fy = y - y0;
    float r = 0, g = 0, b = 0, a = 0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int xx = x0 + i, yy = y0 + j;
            // Neighbours outside the picture count as transparent, so its borders fade out
            // smoothly when rotated.
            if (xx < 0 || yy < 0 || xx >= s.w || yy >= s.h) continue;
            float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const Col& c = s.At(xx, yy);
            r += c.r * c.a * wgt; g += c.g * c.a * wgt; b += c.b * c.a * wgt; a += c.a * wgt;
        }
    if (a <= 1e-6f) return {0, 0, 0, 0};
    return {r / a, g / a, b / a, a};
}

void Canvas::DrawTransformed(const Canvas& s, V2 c, float scale, float rot, float alpha, Blend mode) {
    if (scale <= 0) return;
    // Half the scaled diagonal covers the picture at any rotation; the 2 extra pixels leave room
    // for the soft border.
    float rad = 0.5f * std::sqrt((float)(s.w * s.w + s.h * s.h)) * scale + 2;
    int   x0 = std::max(0, (int)(c.x - rad)), x1 = std::min(w - 1, (int)(c.x + rad));
    int   y0 = std::max(0, (int)(c.y - rad)), y1 = std::min(h - 1, (int)(c.y + rad));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Works backwards, from target pixel to source point, so an enlarged or turned picture
            // has no holes.
            V2 p = Rot(V2{x + 0.5f - c.x, y + 0.5f - c.y}, -rot) * (1 / scale);
            Col sc = Sample(s, p.x + s.w * 0.5f, p.y + s.h * 0.5f);
            if (sc.a > 0) Put(x, y, sc, alpha, mode);
        }
}

Canvas Canvas::Blurred(int radius) const {
    Canvas out = *this;
    if (radius < 1 || w == 0 || h == 0) return out;
    // premultiplied, interleaved; three box passes each way approach a gaussian
    std::vector<float> a((size_t)w * h * 4), tmp(a.size());
    for (size_t i = 0; i < px.size(); ++i) {
        const Col& p = px[i];
        a[i * 4 + 0] = p.r * p.a; a[i * 4 + 1] = p.g * p.a; a[i * 4 + 2] = p.b * p.a; a[i * 4 + 3] = p.a;
    }
    // The divisor stays the full window width even at the borders, so everything outside the
    // canvas counts as transparent.
    const float inv = 1.f / (2 * radius + 1);
    for (int k = 0; k < 3; ++k) {
        // along rows
        for (int y = 0; y < h; ++y) {
            float* src = &a[(size_t)y * w * 4];
            float* dst = &tmp[(size_t)y * w * 4];
            float  s[4] = {0, 0, 0, 0};
            for (int i = 0; i <= std::min(radius, w - 1); ++i)
                for (int ch = 0; ch < 4; ++ch) s[ch] += src[i * 4 + ch];
            for (int x = 0; x < w; ++x) {
                for (int ch = 0; ch < 4; ++ch) dst[x * 4 + ch] = s[ch] * inv;
                // Slides the window instead of summing it again, so the cost does not grow with
                // radius. With radius 2, going from x = 2 to 3 adds column 5 and drops column 0.
                int add = x + radius + 1, del = x - radius;
                if (add < w) for (int ch = 0; ch < 4; ++ch) s[ch] += src[add * 4 + ch];
                if (del >= 0) for (int ch = 0; ch < 4; ++ch) s[ch] -= src[del * 4 + ch];
            }
        }
        // along columns, a whole row of running sums at a time
        std::vector<float> sum((size_t)w * 4, 0.f);
        for (int y = 0; y <= std::min(radius, h - 1); ++y)
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += tmp[(size_t)y * w * 4 + i];
        for (int y = 0; y < h; ++y) {
            float* dst = &a[(size_t)y * w * 4];
            for (size_t i = 0; i < sum.size(); ++i) dst[i] = sum[i] * inv;
            int add = y + radius + 1, del = y - radius;
            if (add < h) for (size_t i = 0; i < sum.size(); ++i) sum[i] += tmp[(size_t)add * w * 4 + i];
            if (del >= 0) for (size_t i = 0; i < sum.size(); ++i) sum[i] -= tmp[(size_t)del * w * 4 + i];
        }
    }
    for (size_t i = 0; i < px.size(); ++i) {
        float al = a[i * 4 + 3];
        // Running sums pick up rounding errors, so values are clamped, and a nearly empty pixel
        // becomes fully clear instead of dividing by a tiny alpha.
        out.px[i] = al > 1e-5f ? Col{Sat(a[i * 4] / al), Sat(a[i * 4 + 1] / al), Sat(a[i * 4 + 2] / al), Sat(al)} : Col{0, 0, 0, 0};
    }
    return out;
}

// ---- lit shapes -------------------------------------------------------------------------------

void ShadeShape(Canvas& c, const Sdf& sdf, Col base, const Gloss& g, float alpha) {
    const V2 light = {-0.55f, -0.75f};   // from the upper left
    float    ll    = Len(light);
    V2       L     = {light.x / ll, light.y / ll};
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            V2    p = {x + 0.5f, y + 0.5f};
            float d = sdf(p);
            float cover = Sat(0.5f - d);
            if (cover <= 0) continue;
            float depth = -d;
            // slope of the bevel: the surface rises from the edge to the table
            float t = Sat(depth / g.bevel);
            float e = 0.5f;
            // Central differences one pixel apart give the outward direction. They add four sdf
            // calls to every covered pixel, so a costly sdf is felt here.
            V2    grad = {sdf({p.x + e, p.y}) - sdf({p.x - e, p.y}), sdf({p.x, p.y + e}) - sdf({p.x, p.y - e})};
            float gl = Len(grad);
            // Where the gradient vanishes, as at a circle's centre, there is no direction and the
            // surface counts as flat.
            V2    n2 = gl > 1e-5f ? V2{grad.x / gl, grad.y / gl} : V2{0, 0};
            float slope = (1 - t) * 1.2f;   // tilt of the normal in the bevel
            // normal points outwards (along the gradient) on the bevel, up on the table
            float nx = n2.x * slope, ny = n2.y * slope, nz = 1;
            float nl = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= nl; ny /= nl; nz /= nl;
            float lz   = 0.75f;
            float ldot = Sat(-(nx * L.x + ny * L.y) * 0.8f + nz * lz);
            // On the flat table ldot is 0.75, so diff is about 1.01 and the base colour comes
            // through almost unchanged.
            float diff = 0.45f + 0.75f * ldot;
            // reflected light toward the eye
            float hx = -L.x * 0.5f, hy = -L.y * 0.5f, hz = 1;
            float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            float sp = std::pow(Sat((nx * hx + ny * hy + nz * hz) / hl), g.shine) * g.specular;
            Col   col = Scale(base, diff);
            if (t >= 1) col = Lighten(col, g.table_lit);
            col = Lighten(col, Sat(sp));
            // darker rim and outline give the shape a crisp edge on any background
            float rim = Sat(1 - depth / (g.bevel * 0.6f + 0.01f)) * g.rim_dark;
            col       = Darken(col, rim);
            if (g.outline > 0 && depth < g.outline) col = Darken(col, 0.45f);
            // alpha replaces the base colour's own alpha; edge coverage goes separately to Put,
            // which multiplies the two.
            col.a = alpha;
            c.Put(x, y, col, cover);
        }
}

void DropShadow(Canvas& c, const Sdf& sdf, float dx, float dy, float blur, float alpha) {
    // The shadow is blurred on its own canvas so that the picture below stays sharp. Both are full
    // size, so the cost follows the canvas and not the shape.
    Canvas sh(c.w, c.h);
    sh.FillCol([&](V2 p) { return sdf({p.x - dx, p.y - dy}); }, WithA(pal::shadow, alpha));
    c.Draw(sh.Blurred(std::max(1, (int)blur)), 0, 0);
}

float Entry::ArgF(size_t i, float def) const {
    // A missing or empty argument gives the default, but text that is not a number gives 0.
    if (i >= args.size() || args[i].empty()) return def;
    return std::strtof(args[i].c_str(), nullptr);
}
int Entry::ArgI(size_t i, int def) const {
    if (i >= args.size() || args[i].empty()) return def;
    return (int)std::strtol(args[i].c_str(), nullptr, 10);
}

}  // namespace art
