// tools/artgen/art.h — the small raster kit the art generator draws with: a float canvas with
// straight-alpha colours, anti-aliased shapes given as signed distance functions, lighting of
// bevelled shapes, noise, and the table of drawing styles the manifest names.
// Build tool only: nothing here is linked into the game.
#pragma once

#include <cmath>
#include <cstdint>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace art {

constexpr float PI = 3.14159265358979f;

struct V2 {
    float x = 0, y = 0;
};
inline V2    operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2    operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2    operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float Len(V2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline V2    Rot(V2 p, float rad) {
    float c = std::cos(rad), s = std::sin(rad);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Sat(float v) { return Clamp(v, 0.f, 1.f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline float Smooth(float e0, float e1, float x) {
    float t = Sat((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Straight (not premultiplied) colour, components 0..1.
struct Col {
    float r = 0, g = 0, b = 0, a = 0;
};
inline Col Rgb(int r, int g, int b, float a = 1.f) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
inline Col Hex(uint32_t rgb, float a = 1.f) { return Rgb((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, a); }
inline Col MixC(Col a, Col b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
inline Col Scale(Col c, float s) { return {Sat(c.r * s), Sat(c.g * s), Sat(c.b * s), c.a}; }
inline Col WithA(Col c, float a) { return {c.r, c.g, c.b, a}; }
Col        Hsv(float h, float s, float v, float a = 1.f);      // h in turns (0..1)
Col        Lighten(Col c, float t);                            // towards white
Col        Darken(Col c, float t);                             // towards black

// The winter palette every style draws from.
namespace pal {
extern const Col night, navy, deep, blue, ice, cyan, frost, snow, white, gold, gold_lt, gold_dk,
    berry, pine, pine_dk, violet, shadow;
}

// ---- deterministic randomness and noise -------------------------------------------------------
uint32_t Hash(uint32_t x);
uint32_t HashStr(const std::string& s);
float    Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);   // 0..1
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    uint32_t Next() { s ^= s << 13; s ^= s >> 17; s ^= s << 5; return s; }
    float    F() { return (Next() >> 8) * (1.f / 16777216.f); }
    float    F(float lo, float hi) { return lo + (hi - lo) * F(); }
    int      I(int lo, int hi) { return lo + (int)(Next() % (uint32_t)(hi - lo + 1)); }
};
float ValueNoise(float x, float y, uint32_t seed);             // smooth, 0..1, period 1 in cells
float Fbm(float x, float y, uint32_t seed, int octaves = 4);   // 0..1
float TileFbm(float x, float y, float period, uint32_t seed, int octaves = 4);  // tiles every period

// A polygon of at most 48 corners, kept on the stack: shapes are rebuilt for every pixel.
struct Poly {
    static constexpr int MAX = 48;
    std::array<V2, MAX> v{};
    int                 n = 0;
    Poly() = default;
    Poly(std::initializer_list<V2> l) {
        for (V2 p : l) push_back(p);
    }
    void      push_back(V2 p) { if (n < MAX) v[n++] = p; }
    size_t    size() const { return (size_t)n; }
    V2&       operator[](size_t i) { return v[i]; }
    const V2& operator[](size_t i) const { return v[i]; }
    V2*       begin() { return v.data(); }
    V2*       end() { return v.data() + n; }
    const V2* begin() const { return v.data(); }
    const V2* end() const { return v.data() + n; }
};

// ---- signed distance functions (pixels; negative inside) --------------------------------------
using Sdf = std::function<float(V2)>;
float SdCircle(V2 p, V2 c, float r);
float SdBox(V2 p, V2 c, V2 half, float round = 0);
float SdSegment(V2 p, V2 a, V2 b, float r);
float SdPolygon(V2 p, const Poly& pts);
Poly RegularPoly(V2 c, float r, int n, float rot_rad);
Poly StarPoly(V2 c, float r_out, float r_in, int n, float rot_rad);
inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }
inline float Inter(float a, float b) { return std::max(a, b); }
float SmoothUnion(float a, float b, float k);

// ---- canvas -----------------------------------------------------------------------------------
enum class Blend { Over, Add, Erase };

// Pixel rectangle a fill is limited to (x1, y1 exclusive); the empty box means the whole canvas.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline Box Around(V2 c, float r) { return {(int)(c.x - r - 2), (int)(c.y - r - 2), (int)(c.x + r + 3), (int)(c.y + r + 3)}; }

struct Canvas {
    int w = 0, h = 0;
    std::vector<Col> px;   // straight alpha
    Canvas() = default;
    Canvas(int w_, int h_) : w(w_), h(h_), px((size_t)w_ * h_) {}
    Col&       At(int x, int y) { return px[(size_t)y * w + x]; }
    const Col& At(int x, int y) const { return px[(size_t)y * w + x]; }
    void Put(int x, int y, Col c, float cover = 1.f, Blend mode = Blend::Over);
    void Clear(Col c);

    // Fills the shape with the paint (called with the pixel centre and the distance to the edge).
    void Fill(const Sdf& sdf, const std::function<Col(V2, float)>& paint, Blend mode = Blend::Over,
              float soft = 1.f, Box box = {});
    void FillCol(const Sdf& sdf, Col c, Blend mode = Blend::Over, float soft = 1.f, Box box = {});
    // A soft round glow: colour c, alpha falling from a at the centre to 0 at radius r.
    void Glow(V2 c, float r, Col col, float a = 1.f, float power = 2.f, Blend mode = Blend::Over);
    // Every pixel painted by a function of its centre (backgrounds).
    void Paint(const std::function<Col(V2)>& paint, Blend mode = Blend::Over);
    void Draw(const Canvas& src, int dx, int dy, float alpha = 1.f, Blend mode = Blend::Over);
    // Draws src scaled and rotated about its centre to the point c.
    void DrawTransformed(const Canvas& src, V2 c, float scale, float rot_rad, float alpha = 1.f,
                         Blend mode = Blend::Over);
    Canvas Blurred(int radius) const;   // box blur, three passes
};

// A shape lit from the upper left: a bevel of the given width along the edge, a flat table inside.
struct Gloss {
    float bevel     = 6.f;    // pixels of slope along the edge
    float specular  = 0.9f;   // strength of the highlight
    float shine     = 24.f;   // specular exponent
    float rim_dark  = 0.35f;  // darkening of the outer edge
    float outline   = 1.0f;   // width of the dark outline
    float table_lit = 0.15f;  // extra light on the flat top
};
void ShadeShape(Canvas& c, const Sdf& sdf, Col base, const Gloss& g = {}, float alpha = 1.f);
// Soft drop shadow of a shape, offset by (dx, dy).
void DropShadow(Canvas& c, const Sdf& sdf, float dx, float dy, float blur, float alpha);

// ---- text (rasterised with the game's own fonts through the platform's font layer) ------------
// Coverage mask (0..1) of a text in a font file at a pixel size; empty when the font is missing.
Canvas TextMask(const std::string& font_file, int px_size, const std::string& text);
// The text's mask scaled to fit a w x h canvas less `margin` pixels, centred; empty (all clear)
// when the font is missing.
Canvas FitTextMask(int w, int h, const std::string& font_file, int px_size, const std::string& text,
                   float margin);
void   SetFontDir(const std::string& dir);
std::string FontPath(const std::string& name);   // "hollywood.ttf" in the font folder

// ---- manifest entries and styles --------------------------------------------------------------
struct Entry {
    std::string path;        // as the game asks for it: "./images/gui/dlgs/btn0_default.png"
    int w = 0, h = 0;        // one cell
    int frames = 1;
    std::string handle;      // corner, mid or x,y (what the loader sets; the art is drawn for it)
    std::string pixels;      // alpha, opaque, mask or grey (24-bit RGB grey on black, for image scans)
    std::string style;       // name before the first ':'
    std::vector<std::string> args;   // the style's ':'-separated arguments
    int cols = 0;            // cells per row of the file; 0 = all in one row
    int line = 0;
    std::string Arg(size_t i, const std::string& def = "") const { return i < args.size() ? args[i] : def; }
    float ArgF(size_t i, float def) const;
    int   ArgI(size_t i, int def) const;
};

// Draws one cell (frame) of an entry into a canvas of the cell's size.
using StyleFn = void (*)(Canvas& c, const Entry& e, int frame);
StyleFn FindStyle(const std::string& name);

// Registration, one table per style file.
struct StyleDef {
    const char* name;
    StyleFn     fn;
};
extern const StyleDef kGuiStyles[];
extern const StyleDef kBoardStyles[];
extern const StyleDef kFxStyles[];
extern const StyleDef kSceneStyles[];
extern const StyleDef kPortraitStyles[];
extern const StyleDef kScanStyles[];
extern const StyleDef kHudStyles[];
extern const StyleDef kWizardStyles[];
extern const StyleDef kShopStyles[];
extern const StyleDef kJigsawStyles[];
extern const StyleDef kThingStyles[];
extern const StyleDef kMahjongStyles[];

// Shared pictures several style files use.
float GemShapeSdf(int kind, V2 p, V2 c, float r);       // the 14 gem silhouettes
Col   GemColor(int kind);                              // kind 0..13
void  DrawGem(Canvas& c, int kind, V2 centre, float r, float shine_t, float alpha = 1.f);
void  DrawSnowflake(Canvas& c, V2 centre, float r, float rot, Col col, float thick = 1.f);
void  DrawSparkle(Canvas& c, V2 centre, float r, float rot, Col col, float a = 1.f, int rays = 4);
void  DrawLandscape(Canvas& c, uint32_t seed, int variant, bool moon, bool trees, float snow);
void  DrawCastle(Canvas& c, V2 foot, float s);           // towers and a gate, its foot at foot
void  DrawPine(Canvas& c, V2 foot, float hgt, Col body, Col snowc);   // a snowy pine of height hgt
void  DrawCoin(Canvas& c, V2 centre, float r, float spin, bool gold);
void  DrawKey(Canvas& c, V2 centre, float size, float rot, Col col);
// The small winter things of the hidden-object scenes (styles_things.cpp): a lantern, a mitten, a
// skate... each of its own silhouette, drawn about centre to fill a size x size square.
std::vector<std::string> ThingKinds();
bool  ThingKnown(const std::string& kind);
void  DrawThing(Canvas& c, const std::string& kind, V2 centre, float size);
// A wavy cap of snow lying along the top of a shape (y from top to top + depth).
void  SnowCap(Canvas& c, const Sdf& shape, float top, float depth, uint32_t seed, float alpha = 1.f);

}  // namespace art
