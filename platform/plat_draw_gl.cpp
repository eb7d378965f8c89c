// platform/plat_draw_gl.cpp — the OpenGL driver: an SDL2 window with an OpenGL 2.1 compatibility
// context. Quads are gathered into one vertex array and drawn with one call per run of the same
// texture, filter, blend and clip; the context's state is changed only when a run needs it otherwise.
// Images are uploaded as premultiplied textures when first drawn,
// so the blend functions below give exactly the software driver's equations:
//   alpha ONE, ONE_MINUS_SRC_ALPHA   light ONE, ONE   shade DST_COLOR, ONE_MINUS_SRC_ALPHA
//   solid no blending                mask  no blending, alpha test >= 0.5
// The context lives until the screen is closed: re-opening for a mode change resizes the window,
// so the textures stay.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/plat_draw_local.h"
#include "platform/plat_local.h"

void Window_Created(SDL_Window* w);     // plat_window.cpp

namespace {
// One corner of a batched quad: position, texture coordinate and premultiplied colour.
struct GlVert {
    float x, y, u, v, r, g, b, a;
};

// What a run of quads shares; a quad that differs in any of it starts a new run.
struct GlRun {
    GLuint tex = 0;                     // 0: flat colour
    GLint  filter = GL_NEAREST;
    int    blend = 0;                   // PlatBlend
    int    sx = 0, sy = 0, sw = 0, sh = 0;   // scissor box in drawable pixels
    bool operator==(const GlRun& o) const {
        return tex == o.tex && filter == o.filter && blend == o.blend && sx == o.sx && sy == o.sy && sw == o.sw &&
               sh == o.sh;
    }
};

struct GlState {
    int   swap_interval = -1;           // last value given to SDL, -1 unknown
    // where the screen lies in the drawable: offset and scale (letterboxed when full screen)
    int   dw = 0, dh = 0;
    float scale = 1.0f;
    int   offx = 0, offy = 0, vw = 0, vh = 0;
    std::vector<uint32_t> upload;       // premultiplied copy being uploaded
    // the last finished frame, copied on the card before each swap: the front buffer cannot be
    // read back reliably once swapped
    GLuint shot_tex = 0;
    int    shot_w = 0, shot_h = 0;
    bool   keep_frames = false;         // copy each finished frame (a shot or screen read was asked for)
    std::vector<GlVert> verts;          // the run being gathered
    GlRun  run;
    // the context's state as last set; known false after a context is made current
    bool   known = false;
    GlRun  set;
    GLuint bound = 0;
    int    lay_dw = -1, lay_dh = -1, lay_w = -1, lay_h = -1;   // what the viewport was set for
};
GlState Gl;
}  // namespace

static constexpr size_t GL_UPLOAD_KEEP_PX = 1u << 20;   // staging pixels kept between uploads
// Opaque frames of at least this many pixels, once on the card, keep no copy here: a premultiplied
// opaque pixel is the straight one, so they read back exactly. Images the game writes keep theirs.
static constexpr size_t GL_CARD_ONLY_MIN_PX = 128u * 128u;

static void Flush();

static bool Live() { return DrawScr.open && DrawScr.driver == PLAT_DRIVER_OPENGL && Plat.gl_context; }

static inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Fits the drawing (the screen, or its virtual resolution) into the drawable, keeping its shape;
// sets viewport and projection.
static void Layout() {
    SDL_GL_GetDrawableSize(Plat.window, &Gl.dw, &Gl.dh);
    if (Gl.dw <= 0 || Gl.dh <= 0) Gl.dw = Draw_W(), Gl.dh = Draw_H();
    if (Gl.dw == Draw_W() && Gl.dh == Draw_H()) {
        Gl.scale = 1.0f;
        Gl.offx = Gl.offy = 0;
        Gl.vw = Draw_W();
        Gl.vh = Draw_H();
    } else {
        Gl.scale = std::min(float(Gl.dw) / Draw_W(), float(Gl.dh) / Draw_H());
        Gl.vw = std::max(1, (int)std::lround(Draw_W() * Gl.scale));
        Gl.vh = std::max(1, (int)std::lround(Draw_H() * Gl.scale));
        Gl.offx = (Gl.dw - Gl.vw) / 2;
        Gl.offy = (Gl.dh - Gl.vh) / 2;
    }
    if (Gl.lay_dw == Gl.dw && Gl.lay_dh == Gl.dh && Gl.lay_w == Draw_W() && Gl.lay_h == Draw_H()) return;
    Flush();
    Gl.lay_dw = Gl.dw;
    Gl.lay_dh = Gl.dh;
    Gl.lay_w = Draw_W();
    Gl.lay_h = Draw_H();
    glViewport(Gl.offx, Gl.dh - Gl.offy - Gl.vh, Gl.vw, Gl.vh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, Draw_W(), Draw_H(), 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The scissor box of the clip rectangle in drawable pixels; false when nothing can be drawn.
static bool ScissorBox(GlRun& r) {
    DrawClip c = Draw_Clip();
    if (c.x0 >= c.x1 || c.y0 >= c.y1) return false;
    int x0 = Gl.offx + (int)std::lround(c.x0 * Gl.scale), x1 = Gl.offx + (int)std::lround(c.x1 * Gl.scale);
    int y0 = Gl.offy + (int)std::lround(c.y0 * Gl.scale), y1 = Gl.offy + (int)std::lround(c.y1 * Gl.scale);
    r.sx = x0;
    r.sy = Gl.dh - y1;
    r.sw = std::max(0, x1 - x0);
    r.sh = std::max(0, y1 - y0);
    return true;
}

// Sets the context's scissor, blending and texturing for a run, changing only what differs.
static void ApplyRun(const GlRun& r) {
    const bool all = !Gl.known;
    if (all) {
        glEnable(GL_SCISSOR_TEST);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glAlphaFunc(GL_GEQUAL, 0.5f);
        Gl.bound = 0;
    }
    if (all || r.sx != Gl.set.sx || r.sy != Gl.set.sy || r.sw != Gl.set.sw || r.sh != Gl.set.sh)
        glScissor(r.sx, r.sy, r.sw, r.sh);
    if (all || r.blend != Gl.set.blend) {
        switch (r.blend) {
        case PLAT_BLEND_SOLID: glDisable(GL_BLEND); glDisable(GL_ALPHA_TEST); break;
        case PLAT_BLEND_MASK:  glDisable(GL_BLEND); glEnable(GL_ALPHA_TEST); break;
        case PLAT_BLEND_LIGHT: glEnable(GL_BLEND); glDisable(GL_ALPHA_TEST); glBlendFunc(GL_ONE, GL_ONE); break;
        case PLAT_BLEND_SHADE:
            glEnable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
            break;
        default: glEnable(GL_BLEND); glDisable(GL_ALPHA_TEST); glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        }
    }
    if (all || (r.tex != 0) != (Gl.set.tex != 0)) {
        if (r.tex) glEnable(GL_TEXTURE_2D);
        else glDisable(GL_TEXTURE_2D);
    }
    if (r.tex) {
        if (Gl.bound != r.tex) {
            glBindTexture(GL_TEXTURE_2D, r.tex);
            Gl.bound = r.tex;
        }
        // the filter belongs to the texture object: set it for every run that draws it
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, r.filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, r.filter);
    }
    Gl.set = r;
    Gl.known = true;
}

// Draws the gathered run.
static void Flush() {
    if (Gl.verts.empty()) return;
    ApplyRun(Gl.run);
    const GlVert* v = Gl.verts.data();
    glVertexPointer(2, GL_FLOAT, sizeof(GlVert), &v->x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(GlVert), &v->u);
    glColorPointer(4, GL_FLOAT, sizeof(GlVert), &v->r);
    glDrawArrays(GL_QUADS, 0, (GLsizei)Gl.verts.size());
    Gl.verts.clear();
}

// The blend of the current state as a run's blend and the vertex colour; false when nothing shows.
static bool BlendColour(GlRun& r, float col[4]) {
    float a = Draw_Alpha8() / 255.0f;
    float cr = DrawSt.r / 255.0f, cg = DrawSt.g / 255.0f, cb = DrawSt.b / 255.0f;
    r.blend = DrawSt.blend;
    if (DrawSt.blend == PLAT_BLEND_SOLID) {
        col[0] = cr, col[1] = cg, col[2] = cb, col[3] = 1.0f;
        return true;
    }
    if (DrawSt.blend == PLAT_BLEND_MASK) col[0] = cr, col[1] = cg, col[2] = cb, col[3] = a;
    else col[0] = cr * a, col[1] = cg * a, col[2] = cb * a, col[3] = a;
    return a > 0.0f;
}

// Adds a quad with corners (x[k], y[k]) and texture coordinates (u[k], v[k]) to the run r, which
// is started afresh when it differs from the one being gathered.
static void AddQuad(const GlRun& r, const float col[4], const float* x, const float* y, const float* u,
                    const float* v) {
    if (!(r == Gl.run)) {
        Flush();
        Gl.run = r;
    }
    for (int k = 0; k < 4; ++k)
        Gl.verts.push_back({x[k], y[k], u ? u[k] : 0.0f, v ? v[k] : 0.0f, col[0], col[1], col[2], col[3]});
}

// The texture of a frame, uploaded first when it has none or its pixels changed.
static GLuint Upload(PlatImage* img, int frame) {
    GLuint tex = img->tex[frame];
    if (tex && !img->tex_dirty[frame]) return tex;
    // quads waiting to be drawn with the old pixels are drawn first
    if (tex && !Gl.verts.empty() && Gl.run.tex == tex) Flush();
    if (!tex) {
        glGenTextures(1, &tex);
        img->tex[frame] = tex;
    }
    glBindTexture(GL_TEXTURE_2D, tex);
    Gl.bound = tex;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const PlatPixmap& pm = img->frame[frame];
    if (img->coverage) {
        // intensity: every channel the coverage, which is the premultiplied white of the atlas
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_INTENSITY8, pm.w, pm.h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, img->cov.data());
        img->tex_dirty[frame] = 0;
        return tex;
    }
    Gl.upload.resize(pm.px.size());
    for (size_t i = 0; i < pm.px.size(); ++i) {
        uint32_t p = pm.px[i], a = p >> 24;
        if (a == 255) {
            Gl.upload[i] = p;
        } else {
            Gl.upload[i] = (a << 24) | (Div255(((p >> 16) & 255) * a) << 16) | (Div255(((p >> 8) & 255) * a) << 8) |
                           Div255((p & 255) * a);
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pm.w, pm.h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, Gl.upload.data());
    img->tex_dirty[frame] = 0;
    if (img->opaque[frame] && !(img->flags & PLAT_IMG_DYNAMIC) && pm.px.size() >= GL_CARD_ONLY_MIN_PX) {
        if (img->on_card.empty()) img->on_card.assign(img->frames, 0);
        img->on_card[frame] = 1;
        std::vector<uint32_t>().swap(img->frame[frame].px);
    }
    // the card holds the pixels now: a large staging copy is not kept for the next upload
    if (Gl.upload.capacity() > GL_UPLOAD_KEEP_PX) std::vector<uint32_t>().swap(Gl.upload);
    return tex;
}

void Gl_PixelsBack(PlatImage* img) {
    if (img->on_card.empty()) return;
    for (int f = 0; f < img->frames; ++f) {
        if (!img->on_card[f]) continue;
        PlatPixmap& pm = img->frame[f];
        pm.px.resize((size_t)pm.w * pm.h);
        glBindTexture(GL_TEXTURE_2D, img->tex[f]);
        Gl.bound = img->tex[f];
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pm.px.data());
    }
    img->on_card.clear();
}

bool Gl_Preload(PlatImage* img) {
    if (!Live() || img->coverage || (img->flags & PLAT_IMG_DYNAMIC)) return false;
    bool any = false;
    for (int f = 0; f < img->frames; ++f) {
        if (!img->opaque[f] || (img->tex[f] && !img->tex_dirty[f])) continue;
        if (img->frame[f].px.size() < GL_CARD_ONLY_MIN_PX) continue;
        Upload(img, f);
        any = true;
    }
    return any;
}

static void ForgetTextures(PlatImage* img) {
    // quads of its textures still waiting are drawn before the textures go
    for (unsigned t : img->tex)
        if (t && !Gl.verts.empty() && Gl.run.tex == t) Flush();
    for (unsigned& t : img->tex) {
        if (t && Gl.bound == t) Gl.bound = 0;
        if (t && Plat.gl_context) {
            GLuint id = t;
            glDeleteTextures(1, &id);
        }
        t = 0;
    }
    std::fill(img->tex_dirty.begin(), img->tex_dirty.end(), 1);
}

void Gl_ForgetImage(PlatImage* img) {
    if (img) ForgetTextures(img);
}

std::vector<PlatDisplayMode> Gl_DisplayModes() {
    std::vector<PlatDisplayMode> modes;
    if (!Plat.sdl_started) return modes;
    int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0) continue;
        bool seen = std::any_of(modes.begin(), modes.end(), [&](const PlatDisplayMode& d) { return d.w == m.w && d.h == m.h; });
        if (!seen) modes.push_back({m.w, m.h});
    }
    return modes;
}

bool Gl_Open(int w, int h, bool fullscreen) {
    if (!Plat.sdl_started) {
        std::fprintf(stderr, "draw: no window system for OpenGL\n");
        return false;
    }
    Uint32 fs = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    // Full screen covers the desktop and letterboxes the game's picture in it. The window is given
    // the desktop's size itself too: without a window manager (a bare X server) the full-screen
    // request is never carried out, and the window must still be as large as SDL reports it.
    int win_w = w, win_h = h, win_x = SDL_WINDOWPOS_CENTERED, win_y = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode desk;
    if (fullscreen && SDL_GetDesktopDisplayMode(0, &desk) == 0 && desk.w > 0 && desk.h > 0) {
        win_w = desk.w;
        win_h = desk.h;
        win_x = 0;
        win_y = 0;
    }
    if (Plat.window && Plat.gl_context) {
        // a mode change: same window and context, so every texture stays
        if (fullscreen) {
            SDL_SetWindowSize(Plat.window, win_w, win_h);
            SDL_SetWindowPosition(Plat.window, win_x, win_y);
        }
        SDL_SetWindowFullscreen(Plat.window, fs);
        if (!fullscreen) {
            SDL_SetWindowSize(Plat.window, w, h);
            SDL_SetWindowPosition(Plat.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        SDL_GL_MakeCurrent(Plat.window, Plat.gl_context);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        Plat.window = SDL_CreateWindow("", win_x, win_y, win_w, win_h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | fs);
        if (!Plat.window) {
            std::fprintf(stderr, "draw: cannot open a %dx%d window: %s\n", win_w, win_h, SDL_GetError());
            return false;
        }
        Plat.gl_context = SDL_GL_CreateContext(Plat.window);
        if (!Plat.gl_context) {
            std::fprintf(stderr, "draw: no OpenGL 2.1 context: %s\n", SDL_GetError());
            SDL_DestroyWindow(Plat.window);
            Plat.window = nullptr;
            return false;
        }
        SDL_GL_MakeCurrent(Plat.window, Plat.gl_context);
        Gl.swap_interval = -1;
        Window_Created(Plat.window);
    }
    // the screen size is needed by Layout before PlatDraw_OpenScreen records it
    DrawScr.w = w;
    DrawScr.h = h;
    DrawScr.virt_w = DrawScr.virt_h = 0;
    Gl.verts.clear();
    Gl.known = false;
    Gl.lay_dw = Gl.lay_dh = Gl.lay_w = Gl.lay_h = -1;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glPointSize(1.0f);
    Layout();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void PlatDraw_KeepFrames(bool keep) { Gl.keep_frames = keep; }

void Gl_Close() {
    Gl.verts.clear();
    Gl.known = false;
    if (Plat.gl_context) {
        DrawImg_ForEach(Gl_PixelsBack);          // the card's copies go with the context
        DrawImg_ForEach(ForgetTextures);
        if (Gl.shot_tex) glDeleteTextures(1, &Gl.shot_tex);
        Gl.shot_tex = 0;
        Gl.shot_w = Gl.shot_h = 0;
        SDL_GL_DeleteContext(Plat.gl_context);
        Plat.gl_context = nullptr;
    }
    if (Plat.window) {
        SDL_DestroyWindow(Plat.window);
        Plat.window = nullptr;
    }
}

void Gl_Quad(const DrawQuad& q) {
    if (!Live() || q.rw <= 0 || q.rh <= 0) return;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.lx) || !std::isfinite(q.ly)) return;
    double sx = DrawSt.sx, sy = DrawSt.sy, rot = std::fmod(double(DrawSt.rot), 360.0);
    if (std::fabs(sx) < 1e-6 || std::fabs(sy) < 1e-6) return;
    Layout();
    GlRun run;
    float col[4];
    if (!ScissorBox(run) || !BlendColour(run, col)) return;
    bool transformed = !(rot == 0.0 && sx == 1.0 && sy == 1.0);
    if (q.img) {
        run.tex = Upload(const_cast<PlatImage*>(q.img), q.frame);
        run.filter = q.filtered && transformed ? GL_LINEAR : GL_NEAREST;
    }
    double rad = rot * (M_PI / 180.0), cs = std::cos(rad), sn = std::sin(rad);
    double tw = q.img ? q.img->w : 1, th = q.img ? q.img->h : 1;
    static const int corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float x[4], y[4], u[4], v[4];
    for (int k = 0; k < 4; ++k) {
        double lx = (q.lx + corner[k][0] * q.rw) * sx, ly = (q.ly + corner[k][1] * q.rh) * sy;
        u[k] = float((q.rx + corner[k][0] * q.rw) / tw);
        v[k] = float((q.ry + corner[k][1] * q.rh) / th);
        x[k] = float(q.x + cs * lx - sn * ly);
        y[k] = float(q.y + sn * lx + cs * ly);
    }
    AddQuad(run, col, x, y, q.img ? u : nullptr, q.img ? v : nullptr);
}

void Gl_Fill(int x0, int y0, int x1, int y1) {
    if (!Live()) return;
    Layout();
    GlRun run;
    float col[4];
    if (!ScissorBox(run) || !BlendColour(run, col)) return;
    const float x[4] = {float(x0), float(x1), float(x1), float(x0)};
    const float y[4] = {float(y0), float(y0), float(y1), float(y1)};
    AddQuad(run, col, x, y, nullptr, nullptr);
}

void Gl_Points(const std::vector<int>& xy) {
    if (!Live()) return;
    Layout();
    GlRun run;
    float col[4];
    if (!ScissorBox(run) || !BlendColour(run, col)) return;
    Flush();
    ApplyRun(run);
    glPointSize(std::max(1.0f, Gl.scale));
    std::vector<GlVert> pts;
    pts.reserve(xy.size() / 2);
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        pts.push_back({xy[i] + 0.5f, xy[i + 1] + 0.5f, 0, 0, col[0], col[1], col[2], col[3]});
    if (pts.empty()) return;
    glVertexPointer(2, GL_FLOAT, sizeof(GlVert), &pts[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(GlVert), &pts[0].u);
    glColorPointer(4, GL_FLOAT, sizeof(GlVert), &pts[0].r);
    glDrawArrays(GL_POINTS, 0, (GLsizei)pts.size());
}

// Clears a box of the drawable (scissored) to a colour.
static void ClearBox(const GlRun& box, float r, float g, float b) {
    GlRun run = Gl.known ? Gl.set : GlRun();
    run.sx = box.sx, run.sy = box.sy, run.sw = box.sw, run.sh = box.sh;
    ApplyRun(run);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Gl_Clear(uint32_t argb) {
    if (!Live()) return;
    Layout();
    Flush();
    DrawClip c = Draw_Clip();
    if (!DrawSt.vp_set && (Gl.offx || Gl.offy || Gl.vw != Gl.dw || Gl.vh != Gl.dh)) {
        // the bars around a letterboxed screen stay black
        GlRun whole;
        whole.sw = Gl.dw;
        whole.sh = Gl.dh;
        ClearBox(whole, 0, 0, 0);
    }
    GlRun box;
    if (c.x0 >= c.x1 || c.y0 >= c.y1 || !ScissorBox(box)) return;
    ClearBox(box, ((argb >> 16) & 255) / 255.0f, ((argb >> 8) & 255) / 255.0f, (argb & 255) / 255.0f);
}

// Keeps the finished frame (the screen's part of the drawable) in a texture.
static void KeepFrame() {
    Layout();
    if (!Gl.shot_tex) glGenTextures(1, &Gl.shot_tex);
    glBindTexture(GL_TEXTURE_2D, Gl.shot_tex);
    Gl.bound = Gl.shot_tex;
    if (Gl.shot_w != Gl.vw || Gl.shot_h != Gl.vh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Gl.vw, Gl.vh, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        Gl.shot_w = Gl.vw;
        Gl.shot_h = Gl.vh;
    }
    glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Gl.offx, Gl.dh - Gl.offy - Gl.vh, Gl.vw, Gl.vh);
    glBindTexture(GL_TEXTURE_2D, 0);
    Gl.bound = 0;
}

void Gl_Flip(bool vsync) {
    if (!Live()) return;
    Flush();
    // a finished frame is copied only when something will read it back
    if (Gl.keep_frames) KeepFrame();
    int want = vsync ? 1 : 0;
    if (Gl.swap_interval != want) {
        if (SDL_GL_SetSwapInterval(want) != 0 && vsync) SDL_GL_SetSwapInterval(0);
        Gl.swap_interval = want;
    }
    SDL_GL_SwapWindow(Plat.window);
}

// Reads a screen rectangle (screen pixels, top-down) from the back or front buffer; pixels off the
// screen read 0, the rest are opaque.
bool Gl_Read(int x, int y, int w, int h, PlatPixmap& out, bool front) {
    if (!Live() || w <= 0 || h <= 0) return false;
    Layout();
    Flush();
    // from the first read of a finished frame on, every frame is kept for the next read
    if (front) Gl.keep_frames = true;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    out.w = w;
    out.h = h;
    out.px.assign((size_t)w * h, 0);
    // the drawable area holding the screen
    std::vector<uint32_t> buf((size_t)Gl.vw * Gl.vh);
    while (glGetError() != GL_NO_ERROR) {}
    if (front) {
        if (!Gl.shot_tex || Gl.shot_w != Gl.vw || Gl.shot_h != Gl.vh) return false;   // no frame finished yet
        glBindTexture(GL_TEXTURE_2D, Gl.shot_tex);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, buf.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        Gl.bound = 0;
    } else {
        glReadBuffer(GL_BACK);
        glReadPixels(Gl.offx, Gl.dh - Gl.offy - Gl.vh, Gl.vw, Gl.vh, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, buf.data());
    }
    if (glGetError() != GL_NO_ERROR) return false;
    for (int j = 0; j < h; ++j) {
        int sy = y + j;
        if (sy < 0 || sy >= Draw_H()) continue;
        int by = std::min(Gl.vh - 1, (int)((sy + 0.5f) * Gl.scale));
        const uint32_t* row = &buf[(size_t)(Gl.vh - 1 - by) * Gl.vw];
        for (int i = 0; i < w; ++i) {
            int sx = x + i;
            if (sx < 0 || sx >= Draw_W()) continue;
            int bx = std::min(Gl.vw - 1, (int)((sx + 0.5f) * Gl.scale));
            out.px[(size_t)j * w + i] = row[bx] | 0xFF000000u;
        }
    }
    return true;
}

void Gl_VirtualChanged() {
    if (Live()) Layout();
}

void Gl_WindowToScreen(int wx, int wy, int* sx, int* sy) {
    if (!Live() || !Plat.window) {
        *sx = wx;
        *sy = wy;
        return;
    }
    int ww = 0, wh = 0;
    SDL_GetWindowSize(Plat.window, &ww, &wh);
    Layout();
    // window points to drawable pixels (they differ on high-density displays), then to the screen
    double px = ww > 0 ? double(wx) * Gl.dw / ww : wx, py = wh > 0 ? double(wy) * Gl.dh / wh : wy;
    *sx = (int)std::floor((px - Gl.offx) / Gl.scale);
    *sy = (int)std::floor((py - Gl.offy) / Gl.scale);
}
