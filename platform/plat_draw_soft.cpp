// platform/plat_draw_soft.cpp — the software driver: draws into the 32-bit memory frame of the
// screen. Every write is clipped to the clip rectangle and every read to the source rectangle, for
// any position, scale and rotation. Unrotated, unscaled images take a row-copy fast path.
//
// Blend equations, all values 8-bit (/255): source colour s with image alpha a, tint t, global
// alpha A. The source enters premultiplied, c = s * a*A * t ("sa" = a*A):
//   mask  : d = s * a * t      where sa >= 128 (alpha test)
//   solid : d = s * a * t      (the global alpha is ignored)
//   alpha : d = c + d*(1 - sa)
//   light : d = min(1, d + c)
//   shade : d = d*(c + 1 - sa)  (multiply; transparent parts leave d alone)
// The OpenGL driver sets the same equations with premultiplied textures.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

#include "platform/plat_draw_local.h"

static inline uint32_t Div255(uint32_t x) {   // round(x / 255) for x <= 255 * 255
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The same rounding in two 16-bit lanes (bits 0-15 and 16-31), each <= 255 * 255.
static inline uint32_t Div255x2(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// ---- SSE2 (every x86-64 has it): the same arithmetic in 16-bit lanes, pixels as B, G, R, A ------

// round(x / 255) in each 16-bit lane, x <= 255 * 255: exactly Div255.
static inline __m128i Div255v(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels' alpha, each spread over its pixel's four lanes.
static inline __m128i AlphaLanes(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

namespace {

// The blend of one draw call. Colours travel as an "rb" word (red in bits 16-23, blue in 0-7)
// and a green byte, so red and blue share each multiply.
struct Blender {
    PlatBlend mode;
    uint32_t  tr, tg, tb;          // tint
    uint32_t  a8;                  // global alpha
    uint32_t  mr, mg, mb;          // tint times global alpha: for premultiplied sources, and for
                                   // straight ones whose image alpha is 255
    bool      white;               // tint is white

    Blender() {
        mode  = DrawSt.blend;
        tr    = (uint32_t)DrawSt.r;
        tg    = (uint32_t)DrawSt.g;
        tb    = (uint32_t)DrawSt.b;
        a8    = (uint32_t)Draw_Alpha8();
        mr    = Div255(tr * a8);
        mg    = Div255(tg * a8);
        mb    = Div255(tb * a8);
        white = tr == 255 && tg == 255 && tb == 255;
    }

    // True when no pixel can change (fully transparent alpha-like draw).
    bool Nothing() const { return a8 == 0 && mode != PLAT_BLEND_SOLID; }

    // Writes the premultiplied colour (crb, cg) with coverage sa onto d.
    template <PlatBlend M>
    [[gnu::always_inline]] static inline void Mix(uint32_t* d, uint32_t crb, uint32_t cg, uint32_t sa) {
        uint32_t dv = *d, drb = dv & 0x00FF00FFu, dg = (dv >> 8) & 255, orb, og;
        if constexpr (M == PLAT_BLEND_ALPHA) {
            uint32_t inv = 255 - sa;
            orb = crb + Div255x2(drb * inv);
            og  = cg + Div255(dg * inv);
        } else if constexpr (M == PLAT_BLEND_LIGHT) {
            orb = drb + crb;                               // lanes up to 510: saturate each at 255
            uint32_t over = orb & 0x01000100u;
            orb = (orb | (over - (over >> 8))) & 0x00FF00FFu;
            og  = std::min<uint32_t>(255, dg + cg);
        } else {                                           // shade
            uint32_t fr = (crb >> 16) + 255 - sa, fb = (crb & 255) + 255 - sa;
            orb = Div255x2((((dv >> 16) & 255) * fr) << 16 | (dv & 255) * fb);
            og  = Div255(dg * (cg + 255 - sa));
        }
        *d = 0xFF000000u | orb | (og << 8);
    }

    // One straight-alpha source pixel, mode known at compile time.
    template <PlatBlend M>
    [[gnu::always_inline]] inline void Straight(uint32_t* d, uint32_t s) const {
        uint32_t a = s >> 24;
        if constexpr (M == PLAT_BLEND_SOLID || M == PLAT_BLEND_MASK) {
            if (M == PLAT_BLEND_MASK && Div255(a * a8) < 128) return;
            uint32_t kr = a, kg = a, kb = a;
            if (!white) kr = Div255(a * tr), kg = Div255(a * tg), kb = Div255(a * tb);
            *d = 0xFF000000u | Div255x2(((s >> 16) & 255) * kr << 16 | (s & 255) * kb) |
                 Div255(((s >> 8) & 255) * kg) << 8;
        } else {
            if (a == 0) return;
            uint32_t sa = a8 == 255 ? a : Div255(a * a8);
            uint32_t crb, cg;
            if (white) {
                crb = Div255x2((s & 0x00FF00FFu) * sa);
                cg  = Div255(((s >> 8) & 255) * sa);
            } else if (a == 255) {
                crb = Div255x2(((s >> 16) & 255) * mr << 16 | (s & 255) * mb);
                cg  = Div255(((s >> 8) & 255) * mg);
            } else {
                crb = Div255x2(((s >> 16) & 255) * Div255(sa * tr) << 16 | (s & 255) * Div255(sa * tb));
                cg  = Div255(((s >> 8) & 255) * Div255(sa * tg));
            }
            Mix<M>(d, crb, cg, sa);
        }
    }

    // One premultiplied source pixel (pr, pg, pb <= a): filtered samples and flat colour.
    template <PlatBlend M>
    [[gnu::always_inline]] inline void Premul(uint32_t* d, uint32_t pr, uint32_t pg, uint32_t pb, uint32_t a) const {
        if constexpr (M == PLAT_BLEND_SOLID || M == PLAT_BLEND_MASK) {
            if (M == PLAT_BLEND_MASK && Div255(a * a8) < 128) return;
            *d = 0xFF000000u | Div255(pr * tr) << 16 | Div255(pg * tg) << 8 | Div255(pb * tb);
        } else {
            uint32_t sa = Div255(a * a8);
            Mix<M>(d, Div255x2(pr * mr << 16 | pb * mb), Div255(pg * mg), sa);
        }
    }

    inline void PutStraight(uint32_t* d, uint32_t s) const {
        switch (mode) {
        case PLAT_BLEND_MASK:  Straight<PLAT_BLEND_MASK>(d, s); break;
        case PLAT_BLEND_SOLID: Straight<PLAT_BLEND_SOLID>(d, s); break;
        case PLAT_BLEND_LIGHT: Straight<PLAT_BLEND_LIGHT>(d, s); break;
        case PLAT_BLEND_SHADE: Straight<PLAT_BLEND_SHADE>(d, s); break;
        default:               Straight<PLAT_BLEND_ALPHA>(d, s); break;
        }
    }

    inline void Put(uint32_t* d, uint32_t pr, uint32_t pg, uint32_t pb, uint32_t a) const {
        switch (mode) {
        case PLAT_BLEND_MASK:  Premul<PLAT_BLEND_MASK>(d, pr, pg, pb, a); break;
        case PLAT_BLEND_SOLID: Premul<PLAT_BLEND_SOLID>(d, pr, pg, pb, a); break;
        case PLAT_BLEND_LIGHT: Premul<PLAT_BLEND_LIGHT>(d, pr, pg, pb, a); break;
        case PLAT_BLEND_SHADE: Premul<PLAT_BLEND_SHADE>(d, pr, pg, pb, a); break;
        default:               Premul<PLAT_BLEND_ALPHA>(d, pr, pg, pb, a); break;
        }
    }

    // The blend's factors in the lanes of one pixel (B, G, R, A), for the SSE2 paths:
    // tint (alpha lane 255), tint times global alpha (alpha lane the global alpha itself).
    __m128i TintLanes() const { return _mm_setr_epi16(tb, tg, tr, 255, tb, tg, tr, 255); }
    __m128i MulLanes() const { return _mm_setr_epi16(mb, mg, mr, a8, mb, mg, mr, a8); }

    // Writes the premultiplied colours c (two pixels, 16-bit lanes B, G, R, A with the coverage sa
    // in A) onto the frame pixels d16 (same lanes); returns the new frame pixels, alpha lanes 255.
    template <PlatBlend M>
    [[gnu::always_inline]] static inline __m128i MixV(__m128i c, __m128i d16) {
        const __m128i ones = _mm_set1_epi16(255);
        __m128i out;
        if constexpr (M == PLAT_BLEND_ALPHA) {
            out = _mm_add_epi16(c, Div255v(_mm_mullo_epi16(d16, _mm_sub_epi16(ones, AlphaLanes(c)))));
        } else if constexpr (M == PLAT_BLEND_LIGHT) {
            out = _mm_min_epi16(_mm_add_epi16(d16, c), ones);
        } else {                                           // shade
            out = Div255v(_mm_mullo_epi16(d16, _mm_add_epi16(c, _mm_sub_epi16(ones, AlphaLanes(c)))));
        }
        return _mm_or_si128(out, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
    }

    // Straight source pixels (16-bit lanes) to premultiplied colour with coverage, as Straight.
    [[gnu::always_inline]] inline __m128i CoverV(__m128i s16, __m128i tint, __m128i a8v) const {
        __m128i sa = Div255v(_mm_mullo_epi16(AlphaLanes(s16), a8v));
        __m128i k  = Div255v(_mm_mullo_epi16(sa, tint));          // A lane: sa
        // the source's alpha lane read as 255 gives sa itself there
        s16 = _mm_or_si128(s16, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
        return Div255v(_mm_mullo_epi16(s16, k));
    }

    template <PlatBlend M>
    void RowT(uint32_t* d, const uint32_t* s, int n) const {
        int i = 0;
        if constexpr (M == PLAT_BLEND_ALPHA || M == PLAT_BLEND_LIGHT || M == PLAT_BLEND_SHADE) {
            // four pixels a step; transparent source pixels leave the frame as it is
            const __m128i zero = _mm_setzero_si128(), amask = _mm_set1_epi32((int)0xFF000000u);
            const __m128i tint = TintLanes(), a8v = _mm_set1_epi16((short)a8);
            for (; i + 4 <= n; i += 4) {
                __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
                __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(sv, amask), zero);
                if (_mm_movemask_epi8(keep) == 0xFFFF) continue;
                __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
                __m128i d_lo = _mm_unpacklo_epi8(dv, zero), d_hi = _mm_unpackhi_epi8(dv, zero);
                __m128i o_lo = MixV<M>(CoverV(_mm_unpacklo_epi8(sv, zero), tint, a8v), d_lo);
                __m128i o_hi = MixV<M>(CoverV(_mm_unpackhi_epi8(sv, zero), tint, a8v), d_hi);
                __m128i out = _mm_packus_epi16(o_lo, o_hi);
                out = _mm_or_si128(_mm_and_si128(keep, dv), _mm_andnot_si128(keep, out));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
            }
        }
        for (; i < n; ++i) Straight<M>(d + i, s[i]);
    }

    // A row of straight source pixels, the mode chosen once.
    void Row(uint32_t* d, const uint32_t* s, int n) const {
        switch (mode) {
        case PLAT_BLEND_MASK:  RowT<PLAT_BLEND_MASK>(d, s, n); break;
        case PLAT_BLEND_SOLID: RowT<PLAT_BLEND_SOLID>(d, s, n); break;
        case PLAT_BLEND_LIGHT: RowT<PLAT_BLEND_LIGHT>(d, s, n); break;
        case PLAT_BLEND_SHADE: RowT<PLAT_BLEND_SHADE>(d, s, n); break;
        default:               RowT<PLAT_BLEND_ALPHA>(d, s, n); break;
        }
    }
};

}  // namespace

// Alpha blending of one pixel with white tint and full alpha.
static inline void PixelAlphaPlain(uint32_t* d, uint32_t sv) {
    uint32_t a = sv >> 24;
    if (a == 255) {
        *d = sv;
    } else if (a != 0) {
        uint32_t ia = 255 - a, dv = *d;
        uint32_t rb = Div255x2((sv & 0x00FF00FFu) * a) + Div255x2((dv & 0x00FF00FFu) * ia);
        uint32_t g  = Div255((sv >> 8 & 255) * a) + Div255((dv >> 8 & 255) * ia);
        *d = 0xFF000000u | rb | (g << 8);
    }
}

// Alpha blending of a row with white tint and full alpha: the hot loop of a frame. Four pixels a
// step: all opaque are copied, all transparent skipped, the rest blended as the single pixel is.
static void RowAlphaPlain(uint32_t* d, const uint32_t* s, int n) {
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(255);
    const __m128i opaque_a = _mm_set1_epi32((int)0xFF000000u);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i al = _mm_and_si128(sv, opaque_a);
        int full = _mm_movemask_epi8(_mm_cmpeq_epi32(al, opaque_a));
        if (full == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(al, zero)) == 0xFFFF) continue;
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i s_lo = _mm_unpacklo_epi8(sv, zero), s_hi = _mm_unpackhi_epi8(sv, zero);
        __m128i d_lo = _mm_unpacklo_epi8(dv, zero), d_hi = _mm_unpackhi_epi8(dv, zero);
        __m128i a_lo = AlphaLanes(s_lo), a_hi = AlphaLanes(s_hi);
        __m128i o_lo = _mm_add_epi16(Div255v(_mm_mullo_epi16(s_lo, a_lo)),
                                     Div255v(_mm_mullo_epi16(d_lo, _mm_sub_epi16(ones, a_lo))));
        __m128i o_hi = _mm_add_epi16(Div255v(_mm_mullo_epi16(s_hi, a_hi)),
                                     Div255v(_mm_mullo_epi16(d_hi, _mm_sub_epi16(ones, a_hi))));
        __m128i out = _mm_or_si128(_mm_packus_epi16(o_lo, o_hi), opaque_a);
        // transparent source pixels leave the frame alone (its alpha byte included)
        __m128i keep = _mm_cmpeq_epi32(al, zero);
        out = _mm_or_si128(_mm_and_si128(keep, dv), _mm_andnot_si128(keep, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    for (; i < n; ++i) PixelAlphaPlain(d + i, s[i]);
}

// Solid copy of a row with white tint: premultiplied source, opaque result.
static void RowSolidPlain(uint32_t* d, const uint32_t* s, int n, bool opaque) {
    if (opaque) {
        std::memcpy(d, s, (size_t)n * 4);
        return;
    }
    for (int i = 0; i < n; ++i) {
        uint32_t sv = s[i], a = sv >> 24;
        uint32_t rb = Div255x2((sv & 0x00FF00FFu) * a);
        uint32_t g  = Div255((sv >> 8 & 255) * a);
        d[i] = 0xFF000000u | rb | (g << 8);
    }
}

static constexpr int AXIS_PREFETCH_ROWS = 8;

// A font atlas's pixel: white with its coverage as alpha.
static inline uint32_t CoveragePixel(uint8_t c) { return (uint32_t)c << 24 | 0xFFFFFFu; }

// n pixels of a frame from (x, y): the frame's own, or a font atlas's spelt out into row.
static inline const uint32_t* SourceRow(const PlatImage* img, int frame, int x, int y, int n,
                                        std::vector<uint32_t>& row) {
    const PlatPixmap& src = img->frame[frame];
    if (!img->coverage) return &src.px[(size_t)y * src.w + x];
    row.resize((size_t)n);
    const uint8_t* c = &img->cov[(size_t)y * src.w + x];
    for (int i = 0; i < n; ++i) row[i] = CoveragePixel(c[i]);
    return row.data();
}

// Unrotated, unscaled, nearest: frame pixel (u, v) lands on screen pixel (u + dx, v + dy).
static void QuadAxis(const DrawQuad& q, const Blender& bl, const DrawClip& c) {
    double fx = std::ceil(double(q.x) + q.lx - 0.5), fy = std::ceil(double(q.y) + q.ly - 0.5);
    if (!std::isfinite(fx) || !std::isfinite(fy)) return;
    if (fx >= c.x1 || fy >= c.y1 || fx + q.rw <= c.x0 || fy + q.rh <= c.y0) return;
    int dx = (int)fx, dy = (int)fy;
    int x0 = std::max(c.x0, dx), x1 = std::min(c.x1, dx + q.rw);
    int y0 = std::max(c.y0, dy), y1 = std::min(c.y1, dy + q.rh);
    if (x0 >= x1 || y0 >= y1) return;
    int n = x1 - x0;
    bool opaque = q.img->opaque[q.frame];
    const std::vector<int32_t>& spans = q.img->spans[q.frame];
    PlatPixmap& dst = DrawScr.back;
    static std::vector<uint32_t> glyph_row;
    for (int y = y0; y < std::min(y1, y0 + AXIS_PREFETCH_ROWS); ++y) {
        const uint32_t* row = &dst.px[(size_t)y * dst.w + x0];
        for (int i = 0; i < n; i += 16) __builtin_prefetch(row + i, 1, 3);
    }
    for (int y = y0; y < y1; ++y) {
        uint32_t*       d = &dst.px[(size_t)y * dst.w + x0];
        const uint32_t* s = SourceRow(q.img, q.frame, x0 - dx + q.rx, y - dy + q.ry, n, glyph_row);
        // sprites land on rows far apart in a large frame: ask for the rows ahead early
        if (y + AXIS_PREFETCH_ROWS < y1) {
            const uint32_t* ahead = d + (size_t)AXIS_PREFETCH_ROWS * dst.w;
            for (int i = 0; i < n; i += 16) __builtin_prefetch(ahead + i, 1, 3);
            __builtin_prefetch(ahead + n - 1, 1, 3);
        }
        if (bl.white && bl.a8 == 255 && bl.mode == PLAT_BLEND_ALPHA) {
            if (opaque) {
                std::memcpy(d, s, (size_t)n * 4);
                continue;
            }
            // the row's visible part and its opaque run, in screen columns, cut to [x0, x1)
            const int32_t* sp = &spans[(size_t)(y - dy + q.ry) * 4];
            int shift = dx - q.rx;
            int t0 = std::max(x0, sp[0] + shift), t1 = std::min(x1, sp[1] + shift);
            int o0 = std::clamp(sp[2] + shift, t0, std::max(t0, t1));
            int o1 = std::clamp(sp[3] + shift, o0, std::max(o0, t1));
            if (t0 >= t1) continue;
            RowAlphaPlain(d + (t0 - x0), s + (t0 - x0), o0 - t0);
            std::memcpy(d + (o0 - x0), s + (o0 - x0), (size_t)(o1 - o0) * 4);
            RowAlphaPlain(d + (o1 - x0), s + (o1 - x0), t1 - o1);
        } else if (bl.white && (bl.mode == PLAT_BLEND_SOLID || (bl.mode == PLAT_BLEND_MASK && bl.a8 == 255 && opaque))) {
            RowSolidPlain(d, s, n, opaque);
        } else if (bl.mode == PLAT_BLEND_SOLID) {
            bl.Row(d, s, n);
        } else {
            // transparent ends change nothing outside solid mode
            const int32_t* sp = &spans[(size_t)(y - dy + q.ry) * 4];
            int shift = dx - q.rx;
            int t0 = std::max(x0, sp[0] + shift), t1 = std::min(x1, sp[1] + shift);
            if (t0 < t1) bl.Row(d + (t0 - x0), s + (t0 - x0), t1 - t0);
        }
    }
}

// Premultiplied copy of a frame for filtered drawing, made when first needed.
static const uint32_t* PremulFrame(const PlatImage* img, int frame) {
    auto* im = const_cast<PlatImage*>(img);
    if (im->premul.size() != (size_t)im->frames) im->premul.assign(im->frames, {});
    std::vector<uint32_t>& out = im->premul[frame];
    const PlatPixmap& pm = im->frame[frame];
    if (im->coverage) {
        if (out.size() != im->cov.size()) {
            out.resize(im->cov.size());
            for (size_t i = 0; i < out.size(); ++i) out[i] = im->cov[i] * 0x01010101u;
        }
        return out.data();
    }
    if (out.size() != pm.px.size()) {
        out.resize(pm.px.size());
        for (size_t i = 0; i < pm.px.size(); ++i) {
            uint32_t p = pm.px[i], a = p >> 24;
            out[i] = a == 255 ? p : (a << 24) | Div255x2((p & 0x00FF00FFu) * a) | Div255(((p >> 8) & 255) * a) << 8;
        }
    }
    return out.data();
}

// Two-lane lerp: lanes of x and y (bits 0-7 and 16-23) mixed by w / 256.
static inline uint32_t Lerp2(uint32_t x, uint32_t y, uint32_t w) {
    return ((x * (256 - w) + y * w) >> 8) & 0x00FF00FFu;
}

// Bilinear sample of premultiplied pixels at texel position (u, v) in 16.16 fixed point, edges
// clamped to the source rectangle (as the OpenGL driver's per-frame clamp-to-edge textures).
static inline uint32_t SampleBilinear(const uint32_t* px, int stride, const DrawQuad& q, int64_t u, int64_t v) {
    int64_t  fu = (u - 32768) >> 8, fv = (v - 32768) >> 8;       // 8-bit fractions, centres at .5
    uint32_t wu = uint32_t(fu & 255), wv = uint32_t(fv & 255);
    int64_t  iu = fu >> 8, iv = fv >> 8;
    int x0 = (int)std::max<int64_t>(iu, q.rx), x1 = (int)std::min<int64_t>(iu + 1, q.rx + q.rw - 1);
    int y0 = (int)std::max<int64_t>(iv, q.ry), y1 = (int)std::min<int64_t>(iv + 1, q.ry + q.rh - 1);
    uint32_t t00 = px[(size_t)y0 * stride + x0], t01 = px[(size_t)y0 * stride + x1];
    uint32_t t10 = px[(size_t)y1 * stride + x0], t11 = px[(size_t)y1 * stride + x1];
    uint32_t rb = Lerp2(Lerp2(t00 & 0x00FF00FFu, t01 & 0x00FF00FFu, wu), Lerp2(t10 & 0x00FF00FFu, t11 & 0x00FF00FFu, wu), wv);
    uint32_t ag = Lerp2(Lerp2(t00 >> 8 & 0x00FF00FFu, t01 >> 8 & 0x00FF00FFu, wu),
                        Lerp2(t10 >> 8 & 0x00FF00FFu, t11 >> 8 & 0x00FF00FFu, wu), wv);
    return ag << 8 | rb;
}

// Narrows [k0, k1] to the k where lo <= u0 + k * du < hi (inv_du = 1 / du); false when none. The
// range is widened by one at each end and every pixel is tested again, so rounding is harmless.
static inline bool SpanOf(double u0, double du, double inv_du, double lo, double hi, double* k0, double* k1) {
    if (du == 0.0) return u0 >= lo && u0 < hi;
    const bool mul = std::isfinite(inv_du);       // a step too small for its inverse divides
    double a = mul ? (lo - u0) * inv_du : (lo - u0) / du, b = mul ? (hi - u0) * inv_du : (hi - u0) / du;
    if (a > b) std::swap(a, b);
    *k0 = std::max(*k0, std::floor(a) - 1);
    *k1 = std::min(*k1, std::ceil(b) + 1);
    return *k0 <= *k1;
}

// SampleBilinear in SSE2 lanes, from its four texels (row 0 left and right, row 1 left and right)
// and 8-bit fractions: the sample's B, G, R, A in the low four 16-bit lanes (and again in the high
// four), the same two rounds of 8-bit lerps.
static inline __m128i BilinearV(uint32_t t00, uint32_t t01, uint32_t t10, uint32_t t11, int wu, int wv) {
    const __m128i zero = _mm_setzero_si128();
    // bytes of each row's pair interleaved: B0 B1 G0 G1 R0 R1 A0 A1, then widened to 16 bits
    __m128i p0 = _mm_unpacklo_epi8(_mm_cvtsi32_si128((int)t00), _mm_cvtsi32_si128((int)t01));
    __m128i p1 = _mm_unpacklo_epi8(_mm_cvtsi32_si128((int)t10), _mm_cvtsi32_si128((int)t11));
    __m128i both = _mm_unpacklo_epi64(p0, p1);
    __m128i wU = _mm_set1_epi32((wu << 16) | (256 - wu));
    __m128i h0 = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(both, zero), wU), 8);
    __m128i h1 = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(both, zero), wU), 8);
    __m128i h = _mm_packs_epi32(h0, h1);                         // row 0 lanes, then row 1 lanes
    __m128i wV = _mm_set1_epi32((wv << 16) | (256 - wv));
    __m128i r = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(h, _mm_srli_si128(h, 8)), wV), 8);
    return _mm_packs_epi32(r, r);
}

namespace {
// One row of a transformed draw: n screen pixels from d, texel position (U, V) in 16.16 fixed
// point stepping by (dU, dV).
struct GeneralSpan {
    const DrawQuad&   q;
    const Blender&    bl;
    const PlatPixmap* src;          // nullptr: flat colour
    const uint32_t*   premul;       // filtered: premultiplied frame
    const uint8_t*    cov;          // a font atlas's coverage (src has no pixels then)
    int64_t           dU, dV, Ulo, Uhi, Vlo, Vhi;

    template <PlatBlend M>
    void Run(uint32_t* d, int n, int64_t U, int64_t V) const {
        if constexpr (M == PLAT_BLEND_ALPHA || M == PLAT_BLEND_LIGHT || M == PLAT_BLEND_SHADE) {
            if (premul) {
                RunFiltered<M>(d, n, U, V);
                return;
            }
        }
        for (int k = 0; k < n; ++k, ++d, U += dU, V += dV) {
            if (U < Ulo || U >= Uhi || V < Vlo || V >= Vhi) continue;
            if (!src) {
                bl.Premul<M>(d, 255, 255, 255, 255);
            } else if (premul) {
                uint32_t p = SampleBilinear(premul, src->w, q, U, V), a = p >> 24;
                if (a || M == PLAT_BLEND_SOLID) bl.Premul<M>(d, (p >> 16) & 255, (p >> 8) & 255, p & 255, a);
            } else {
                const size_t at = (size_t)(V >> 16) * src->w + (size_t)(U >> 16);
                bl.Straight<M>(d, cov ? CoveragePixel(cov[at]) : src->px[at]);
            }
        }
    }

    // Filtered samples blended in SSE2 lanes: the same values as Premul<M> of SampleBilinear. A
    // pixel whose four texels are all clear (most of a spark or a halo) is passed over early.
    template <PlatBlend M>
    void RunFiltered(uint32_t* d, int n, int64_t U, int64_t V) const {
        const __m128i zero = _mm_setzero_si128(), mul = bl.MulLanes();
        const size_t  stride = (size_t)src->w;
        const int64_t xlo = q.rx, xhi = q.rx + q.rw - 1, ylo = q.ry, yhi = q.ry + q.rh - 1;
        for (int k = 0; k < n; ++k, ++d, U += dU, V += dV) {
            if (U < Ulo || U >= Uhi || V < Vlo || V >= Vhi) continue;
            const int64_t fu = (U - 32768) >> 8, fv = (V - 32768) >> 8;   // 8-bit fractions, centres at .5
            const int64_t iu = fu >> 8, iv = fv >> 8;
            const uint32_t* r0 = premul + (size_t)std::max(iv, ylo) * stride;
            const uint32_t* r1 = premul + (size_t)std::min(iv + 1, yhi) * stride;
            const size_t x0 = (size_t)std::max(iu, xlo), x1 = (size_t)std::min(iu + 1, xhi);
            const uint32_t t00 = r0[x0], t01 = r0[x1], t10 = r1[x0], t11 = r1[x1];
            if (((t00 | t01 | t10 | t11) >> 24) == 0) continue;      // premultiplied: all zero
            __m128i p = BilinearV(t00, t01, t10, t11, int(fu & 255), int(fv & 255));
            if (_mm_extract_epi16(p, 3) == 0) continue;           // nothing covers this pixel
            __m128i c = Div255v(_mm_mullo_epi16(p, mul));           // A lane: coverage
            __m128i d16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128((int)*d), zero);
            *d = (uint32_t)_mm_cvtsi128_si32(_mm_packus_epi16(Blender::MixV<M>(c, d16), zero));
        }
    }
};
}  // namespace

void Soft_Quad(const DrawQuad& q) {
    if (!DrawScr.open || q.rw <= 0 || q.rh <= 0) return;
    Blender bl;
    if (bl.Nothing()) return;
    DrawClip c = Draw_Clip();
    if (c.x0 >= c.x1 || c.y0 >= c.y1) return;
    double sx = DrawSt.sx, sy = DrawSt.sy, rot = std::fmod(double(DrawSt.rot), 360.0);
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.lx) || !std::isfinite(q.ly)) return;
    if (q.img && rot == 0.0 && sx == 1.0 && sy == 1.0) {
        QuadAxis(q, bl, c);
        return;
    }
    if (std::fabs(sx) < 1e-6 || std::fabs(sy) < 1e-6) return;
    double rad = rot * (M_PI / 180.0), cs = std::cos(rad), sn = std::sin(rad);
    // screen = pos + R * S * L; corners of the rectangle
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (int k = 0; k < 4; ++k) {
        double lx = (q.lx + ((k & 1) ? q.rw : 0)) * sx, ly = (q.ly + ((k & 2) ? q.rh : 0)) * sy;
        double X = q.x + cs * lx - sn * ly, Y = q.y + sn * lx + cs * ly;
        minx = std::min(minx, X);
        maxx = std::max(maxx, X);
        miny = std::min(miny, Y);
        maxy = std::max(maxy, Y);
    }
    double bx0 = std::max<double>(c.x0, std::ceil(minx - 0.5)), bx1 = std::min<double>(c.x1, std::ceil(maxx - 0.5));
    double by0 = std::max<double>(c.y0, std::ceil(miny - 0.5)), by1 = std::min<double>(c.y1, std::ceil(maxy - 0.5));
    if (!(bx0 < bx1 && by0 < by1)) return;
    int x0 = (int)bx0, x1 = (int)bx1, y0 = (int)by0, y1 = (int)by1;
    // texel position: T = L - (lx, ly) + (rx, ry), L = S^-1 * R^T * (P - pos)
    double dudx = cs / sx, dvdx = -sn / sy;       // per screen step in x
    double dudy = sn / sx, dvdy = cs / sy;        // per screen step in y
    double ou = q.rx - q.lx, ov = q.ry - q.ly;
    const double inv_dudx = dudx != 0.0 ? 1.0 / dudx : 0.0, inv_dvdx = dvdx != 0.0 ? 1.0 / dvdx : 0.0;
    double ulo = q.rx, uhi = q.rx + q.rw, vlo = q.ry, vhi = q.ry + q.rh;
    bool   filtered = q.filtered && q.img;
    const uint32_t* premul = filtered ? PremulFrame(q.img, q.frame) : nullptr;
    const int64_t   dU = std::llround(dudx * 65536.0), dV = std::llround(dvdx * 65536.0);
    const int64_t   Ulo = int64_t(q.rx) << 16, Uhi = int64_t(q.rx + q.rw) << 16;
    const int64_t   Vlo = int64_t(q.ry) << 16, Vhi = int64_t(q.ry + q.rh) << 16;
    const uint8_t*  cov = q.img && q.img->coverage ? q.img->cov.data() : nullptr;
    GeneralSpan g{q, bl, q.img ? &q.img->frame[q.frame] : nullptr, premul, cov, dU, dV, Ulo, Uhi, Vlo, Vhi};
    PlatPixmap& dst = DrawScr.back;
    // small scaled sprites (snowflakes, sparks) spread over a large frame wait on memory for every
    // row: ask for the rows ahead early, as the unscaled path does
    const int n_box = x1 - x0;
    for (int y = y0; y < std::min(y1, y0 + AXIS_PREFETCH_ROWS); ++y) {
        const uint32_t* row = &dst.px[(size_t)y * dst.w + x0];
        for (int i = 0; i < n_box; i += 16) __builtin_prefetch(row + i, 1, 3);
        __builtin_prefetch(row + n_box - 1, 1, 3);
    }
    for (int y = y0; y < y1; ++y) {
        if (y + AXIS_PREFETCH_ROWS < y1) {
            const uint32_t* ahead = &dst.px[(size_t)(y + AXIS_PREFETCH_ROWS) * dst.w + x0];
            for (int i = 0; i < n_box; i += 16) __builtin_prefetch(ahead + i, 1, 3);
            __builtin_prefetch(ahead + n_box - 1, 1, 3);
        }
        double px = x0 + 0.5 - q.x, py = y + 0.5 - q.y;
        double u0 = ou + px * dudx + py * dudy;
        double v0 = ov + px * dvdx + py * dvdy;
        double k0 = 0, k1 = x1 - x0 - 1;
        if (!SpanOf(u0, dudx, inv_dudx, ulo, uhi, &k0, &k1) || !SpanOf(v0, dvdx, inv_dvdx, vlo, vhi, &k0, &k1))
            continue;
        // step in 16.16 fixed point from the first candidate pixel; every pixel is still tested
        // against the source rectangle, so rounding can never read outside it
        double ustart = u0 + k0 * dudx, vstart = v0 + k0 * dvdx;
        if (!(std::fabs(ustart) < 1e12 && std::fabs(vstart) < 1e12)) continue;
        int64_t U = std::llround(ustart * 65536.0), V = std::llround(vstart * 65536.0);
        uint32_t* d = &dst.px[(size_t)y * dst.w + x0 + (int)k0];
        int n = (int)k1 - (int)k0 + 1;
        switch (bl.mode) {
        case PLAT_BLEND_MASK:  g.Run<PLAT_BLEND_MASK>(d, n, U, V); break;
        case PLAT_BLEND_SOLID: g.Run<PLAT_BLEND_SOLID>(d, n, U, V); break;
        case PLAT_BLEND_LIGHT: g.Run<PLAT_BLEND_LIGHT>(d, n, U, V); break;
        case PLAT_BLEND_SHADE: g.Run<PLAT_BLEND_SHADE>(d, n, U, V); break;
        default:               g.Run<PLAT_BLEND_ALPHA>(d, n, U, V); break;
        }
    }
}

void Soft_Fill(int x0, int y0, int x1, int y1) {
    if (!DrawScr.open) return;
    Blender bl;
    if (bl.Nothing()) return;
    DrawClip c = Draw_Clip();
    x0 = std::max(x0, c.x0);
    y0 = std::max(y0, c.y0);
    x1 = std::min(x1, c.x1);
    y1 = std::min(y1, c.y1);
    if (x0 >= x1 || y0 >= y1) return;
    PlatPixmap& dst = DrawScr.back;
    if (bl.mode == PLAT_BLEND_ALPHA || bl.mode == PLAT_BLEND_SOLID || bl.mode == PLAT_BLEND_MASK) {
        // the colour is the same everywhere: blend it once per destination value
        uint32_t probe = 0xFF000000u, first_in = 0, first_out = 0;
        bool     have = false;
        for (int y = y0; y < y1; ++y) {
            uint32_t* d = &dst.px[(size_t)y * dst.w];
            for (int x = x0; x < x1; ++x) {
                if (!have || d[x] != first_in) {
                    probe = d[x];
                    bl.Put(&probe, 255, 255, 255, 255);
                    first_in = d[x];
                    first_out = probe;
                    have = true;
                }
                d[x] = first_out;
            }
        }
        return;
    }
    for (int y = y0; y < y1; ++y) {
        uint32_t* d = &dst.px[(size_t)y * dst.w];
        for (int x = x0; x < x1; ++x) bl.Put(d + x, 255, 255, 255, 255);
    }
}

void Soft_Points(const std::vector<int>& xy) {
    if (!DrawScr.open) return;
    Blender bl;
    if (bl.Nothing()) return;
    DrawClip c = Draw_Clip();
    PlatPixmap& dst = DrawScr.back;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        int x = xy[i], y = xy[i + 1];
        if (x < c.x0 || x >= c.x1 || y < c.y0 || y >= c.y1) continue;
        bl.Put(&dst.px[(size_t)y * dst.w + x], 255, 255, 255, 255);
    }
}

void Soft_Clear(uint32_t argb) {
    if (!DrawScr.open) return;
    DrawClip c = Draw_Clip();
    PlatPixmap& dst = DrawScr.back;
    for (int y = c.y0; y < c.y1; ++y) std::fill_n(&dst.px[(size_t)y * dst.w + c.x0], c.x1 - c.x0, argb);
}
