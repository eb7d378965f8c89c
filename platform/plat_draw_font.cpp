// platform/plat_draw_font.cpp — image fonts: a TrueType file rasterised with FreeType into an
// anti-aliased glyph atlas (white, coverage in alpha). Latin-1 and the common punctuation are made
// when the font loads; any other codepoint when it is first met. Text is drawn as atlas quads, so
// both drivers show it alike with the current colour, alpha, blend and scale.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/plat_draw.h"
#include "platform/plat_draw_local.h"
#include "platform/plat_file.h"

static constexpr int FONT_ATLAS_W     = 512;
static constexpr int FONT_ATLAS_H0    = 256;     // first height; doubles when full
static constexpr int FONT_ATLAS_H_MAX = 4096;    // past this, new glyphs draw nothing
static constexpr int FONT_PAD         = 1;       // transparent gap around each glyph
static constexpr int FONT_MIN_PX = 1, FONT_MAX_PX = 512;

// Made at load: Latin-1, then quotes, dashes, ellipsis, bullet, euro and trade mark.
static const uint32_t FONT_EXTRA[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                      0x2022, 0x2026, 0x20AC, 0x2122};

namespace {
struct Glyph {
    int ax = 0, ay = 0, w = 0, h = 0;   // atlas rectangle (w == 0: nothing to draw)
    int left = 0, top = 0;              // bitmap offset from the pen, top above the baseline
    int advance = 0;                    // pixels
};
}  // namespace

struct PlatFont {
    std::string bytes;                  // FreeType reads the face from here while it lives
    FT_Face     face = nullptr;
    int         px = 0;
    int         ascent = 0, height = 0;
    PlatImage*  atlas = nullptr;
    int         pen_x = 0, pen_y = 0, row_h = 0;   // shelf packing
    std::unordered_map<uint32_t, Glyph> glyphs;
};

static FT_Library font_lib = nullptr;

static bool GrowAtlas(PlatFont* f) {
    PlatImage* img = f->atlas;
    if (img->h * 2 > FONT_ATLAS_H_MAX) return false;
    PlatPixmap& pm = img->frame[0];
    pm.px.resize((size_t)pm.w * pm.h * 2, 0);
    pm.h *= 2;
    img->h = pm.h;
    DrawImg_Touched(img, 0);
    return true;
}

static const Glyph& MakeGlyph(PlatFont* f, uint32_t cp) {
    Glyph& g = f->glyphs[cp];
    FT_UInt index = FT_Get_Char_Index(f->face, cp);
    if (FT_Load_Glyph(f->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return g;
    FT_GlyphSlot slot = f->face->glyph;
    g.advance = (int)((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    int w = (int)bm.width, h = (int)bm.rows;
    if (w <= 0 || h <= 0) return g;
    if (w + 2 * FONT_PAD > FONT_ATLAS_W) return g;
    if (f->pen_x + w + 2 * FONT_PAD > FONT_ATLAS_W) {
        f->pen_x = 0;
        f->pen_y += f->row_h;
        f->row_h = 0;
    }
    while (f->pen_y + h + 2 * FONT_PAD > f->atlas->h)
        if (!GrowAtlas(f)) return g;
    g.ax = f->pen_x + FONT_PAD;
    g.ay = f->pen_y + FONT_PAD;
    g.w = w;
    g.h = h;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    PlatPixmap& pm = f->atlas->frame[0];
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = bm.buffer + (ptrdiff_t)y * bm.pitch;
        for (int x = 0; x < w; ++x) {
            unsigned cov = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255u
                         : bm.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x] : 0u;
            pm.px[(size_t)(g.ay + y) * pm.w + g.ax + x] = (cov << 24) | 0xFFFFFFu;
        }
    }
    f->pen_x += w + 2 * FONT_PAD;
    f->row_h = std::max(f->row_h, h + 2 * FONT_PAD);
    DrawImg_TouchedRows(f->atlas, 0, g.ay, g.ay + h);
    return g;
}

static const Glyph& GlyphOf(PlatFont* f, uint32_t cp) {
    auto it = f->glyphs.find(cp);
    if (it != f->glyphs.end()) return it->second;
    return MakeGlyph(f, cp);
}

// Decodes one UTF-8 codepoint at s[i]; a broken sequence gives U+FFFD and moves one byte.
static uint32_t NextCodepoint(const std::string& s, size_t& i) {
    unsigned c = (unsigned char)s[i];
    int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) { ++i; return 0xFFFD; }
    uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < len; ++k) {
        unsigned b = (unsigned char)s[i + k];
        if ((b & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += len;
    return cp;
}

PlatFont* PlatDraw_LoadFont(const std::string& url, int pixel_size) {
    if (pixel_size < FONT_MIN_PX || pixel_size > FONT_MAX_PX) {
        std::fprintf(stderr, "font: %s: size %d out of range\n", url.c_str(), pixel_size);
        return nullptr;
    }
    if (!font_lib && FT_Init_FreeType(&font_lib) != 0) {
        std::fprintf(stderr, "font: FreeType did not start\n");
        font_lib = nullptr;
        return nullptr;
    }
    auto* f = new PlatFont;
    if (!PlatFile_ReadAll(url, f->bytes) ||
        FT_New_Memory_Face(font_lib, reinterpret_cast<const FT_Byte*>(f->bytes.data()), (FT_Long)f->bytes.size(),
                           0, &f->face) != 0) {
        std::fprintf(stderr, "font: cannot read %s\n", url.c_str());
        delete f;
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(f->face, 0, (FT_UInt)pixel_size) != 0) {
        std::fprintf(stderr, "font: %s has no size %d\n", url.c_str(), pixel_size);
        FT_Done_Face(f->face);
        delete f;
        return nullptr;
    }
    f->px = pixel_size;
    const FT_Size_Metrics& m = f->face->size->metrics;
    f->ascent = (int)((m.ascender + 63) >> 6);
    f->height = std::max((int)((m.height + 63) >> 6), 1);
    f->atlas = PlatDraw_CreateImage(FONT_ATLAS_W, FONT_ATLAS_H0, 1, 0);
    for (uint32_t cp = 32; cp < 256; ++cp)
        if (cp < 0x7F || cp >= 0xA0) MakeGlyph(f, cp);
    for (uint32_t cp : FONT_EXTRA) MakeGlyph(f, cp);
    return f;
}

void PlatDraw_FreeFont(PlatFont* font) {
    if (!font) return;
    if (DrawSt.font == font) DrawSt.font = nullptr;
    FT_Done_Face(font->face);
    PlatDraw_FreeImage(font->atlas);
    delete font;
}

void      PlatDraw_SetFont(PlatFont* font) { DrawSt.font = font; }
PlatFont* PlatDraw_GetFont() { return DrawSt.font; }
int       PlatDraw_FontPixelSize(const PlatFont* font) { return font ? font->px : 0; }
int       PlatDraw_TextHeight() { return DrawSt.font ? DrawSt.font->height : 0; }

int PlatDraw_TextWidth(const std::string& utf8) {
    PlatFont* f = DrawSt.font;
    if (!f) return 0;
    int w = 0;
    for (size_t i = 0; i < utf8.size();) w += GlyphOf(f, NextCodepoint(utf8, i)).advance;
    return w;
}

void PlatDraw_Text(float x, float y, const std::string& utf8) {
    PlatFont* f = DrawSt.font;
    if (!f || !DrawScr.open) return;
    int pen = 0;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodepoint(utf8, i);
        const Glyph& g = GlyphOf(f, cp);
        if (g.w > 0) {
            DrawQuad q;
            q.img = f->atlas;
            q.rx = g.ax;
            q.ry = g.ay;
            q.rw = g.w;
            q.rh = g.h;
            q.x = x + DrawSt.ox;
            q.y = y + DrawSt.oy;
            q.lx = float(pen + g.left);
            q.ly = float(f->ascent - g.top);
            if (DrawScr.driver == PLAT_DRIVER_OPENGL) Gl_Quad(q);
            else Soft_Quad(q);
        }
        pen += g.advance;
    }
}
