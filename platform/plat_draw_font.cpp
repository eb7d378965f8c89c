// platform/plat_draw_font.cpp — image fonts: a TrueType file rasterised with FreeType into an
// anti-aliased glyph atlas (white, one byte of coverage a pixel). A glyph is made when it is first measured or
// drawn, so loading a font costs only opening it; every size of one file shares a single read of
// the file and a single FreeType face (each size has its own FreeType size object). Text is drawn as
// atlas quads, so both drivers show it alike with the current colour, alpha, blend and scale.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include "platform/plat_draw.h"
#include "platform/plat_draw_local.h"
#include "platform/plat_file.h"

static constexpr int FONT_ATLAS_W     = 512;
static constexpr int FONT_ATLAS_H0    = 64;      // first height, made with the first visible glyph; doubles when full
static constexpr int FONT_ATLAS_H_MAX = 4096;    // past this, new glyphs draw nothing
static constexpr int FONT_PAD         = 1;       // transparent gap around each glyph
static constexpr int FONT_MIN_PX = 1, FONT_MAX_PX = 512;

namespace {
struct Glyph {
    int ax = 0, ay = 0, w = 0, h = 0;   // atlas rectangle (w == 0: nothing to draw)
    int left = 0, top = 0;              // bitmap offset from the pen, top above the baseline
    int advance = 0;                    // pixels
};
}  // namespace

namespace {
// One font file open in FreeType, shared by every size loaded from it.
struct SharedFace {
    std::string bytes;                  // FreeType reads the face from here while it lives
    FT_Face     face = nullptr;
    int         users = 0;
};
}  // namespace

struct PlatFont {
    SharedFace* shared = nullptr;
    FT_Face     face = nullptr;         // shared->face
    FT_Size     size = nullptr;         // this font's size on the shared face
    int         px = 0;
    int         ascent = 0, height = 0;
    PlatImage*  atlas = nullptr;
    int         pen_x = 0, pen_y = 0, row_h = 0;   // shelf packing
    std::unordered_map<uint32_t, Glyph> glyphs;
};

static FT_Library font_lib = nullptr;
static std::unordered_map<std::string, SharedFace*> font_faces;   // by url

// The face of url, read and opened on its first use; nullptr when it cannot be read.
static SharedFace* AcquireFace(const std::string& url) {
    auto it = font_faces.find(url);
    if (it != font_faces.end()) {
        ++it->second->users;
        return it->second;
    }
    auto* sf = new SharedFace;
    if (!PlatFile_ReadAll(url, sf->bytes) ||
        FT_New_Memory_Face(font_lib, reinterpret_cast<const FT_Byte*>(sf->bytes.data()), (FT_Long)sf->bytes.size(), 0,
                           &sf->face) != 0) {
        delete sf;
        return nullptr;
    }
    sf->users = 1;
    font_faces[url] = sf;
    return sf;
}

static void ReleaseFace(SharedFace* sf) {
    if (--sf->users > 0) return;
    for (auto it = font_faces.begin(); it != font_faces.end(); ++it)
        if (it->second == sf) {
            font_faces.erase(it);
            break;
        }
    FT_Done_Face(sf->face);
    delete sf;
}

static bool GrowAtlas(PlatFont* f) {
    PlatImage* img = f->atlas;
    if (!img) {
        f->atlas = DrawImg_CreateCoverage(FONT_ATLAS_W, FONT_ATLAS_H0);
        return f->atlas != nullptr;
    }
    if (img->h * 2 > FONT_ATLAS_H_MAX) return false;
    PlatPixmap& pm = img->frame[0];
    img->cov.resize((size_t)pm.w * pm.h * 2, 0);
    pm.h *= 2;
    img->h = pm.h;
    DrawImg_Touched(img, 0);
    return true;
}

static const Glyph& MakeGlyph(PlatFont* f, uint32_t cp) {
    Glyph& g = f->glyphs[cp];
    FT_Activate_Size(f->size);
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
    while (!f->atlas || f->pen_y + h + 2 * FONT_PAD > f->atlas->h)
        if (!GrowAtlas(f)) return g;
    g.ax = f->pen_x + FONT_PAD;
    g.ay = f->pen_y + FONT_PAD;
    g.w = w;
    g.h = h;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    const int aw = f->atlas->w;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = bm.buffer + (ptrdiff_t)y * bm.pitch;
        uint8_t* dst = &f->atlas->cov[(size_t)(g.ay + y) * aw + g.ax];
        for (int x = 0; x < w; ++x)
            dst[x] = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (uint8_t)(((row[x >> 3] >> (7 - (x & 7))) & 1) * 255u)
                   : bm.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x] : 0;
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
    SharedFace* sf = AcquireFace(url);
    if (!sf) {
        std::fprintf(stderr, "font: cannot read %s\n", url.c_str());
        return nullptr;
    }
    auto* f = new PlatFont;
    f->shared = sf;
    f->face = sf->face;
    if (FT_New_Size(f->face, &f->size) != 0 || FT_Activate_Size(f->size) != 0 ||
        FT_Set_Pixel_Sizes(f->face, 0, (FT_UInt)pixel_size) != 0) {
        std::fprintf(stderr, "font: %s has no size %d\n", url.c_str(), pixel_size);
        if (f->size) FT_Done_Size(f->size);
        ReleaseFace(sf);
        delete f;
        return nullptr;
    }
    f->px = pixel_size;
    const FT_Size_Metrics& m = f->size->metrics;
    f->ascent = (int)((m.ascender + 63) >> 6);
    f->height = std::max((int)((m.height + 63) >> 6), 1);
    return f;
}

void PlatDraw_FreeFont(PlatFont* font) {
    if (!font) return;
    if (DrawSt.font == font) DrawSt.font = nullptr;
    FT_Done_Size(font->size);
    ReleaseFace(font->shared);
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

std::vector<PlatTextCall>* PlatDraw_TextRecord = nullptr;

void PlatDraw_Text(float x, float y, const std::string& utf8) {
    PlatFont* f = DrawSt.font;
    if (!f || !DrawScr.open) return;
    if (PlatDraw_TextRecord && PlatDraw_TextRecord->size() < 100000)
        PlatDraw_TextRecord->push_back({utf8, x, y, PlatDraw_TextWidth(utf8), f->height});
    // glyphs met for the first time are all made before any is drawn, so the atlas changes once
    for (size_t i = 0; i < utf8.size();) GlyphOf(f, NextCodepoint(utf8, i));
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
