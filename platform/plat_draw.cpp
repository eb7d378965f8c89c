// platform/plat_draw.cpp — the drawing state, the screen (open, flip, read back) and the drawing
// calls, which turn into quads, fills and points for whichever driver is open. Both drivers get the
// same shapes with the same pixel rules, so they draw the same picture.
#include "platform/plat_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/plat.h"
#include "platform/plat_draw_local.h"
#include "platform/plat_local.h"
#include "platform/plat_time.h"
#include "platform/plat_window.h"

PlatDrawState DrawSt;
PlatScreen    DrawScr;

// Timed flipping paces frames to 60 Hz; a frame that is this late resets the pace instead of
// rushing the frames after it.
static constexpr uint64_t FLIP_PERIOD_US = 16667;
static constexpr uint64_t FLIP_CATCHUP_US = 3 * FLIP_PERIOD_US;
// A headless flip moves the virtual clock by one fixed frame.
static constexpr uint64_t HEADLESS_FRAME_US = 16000;

static int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// ---- state ---------------------------------------------------------------------------------

void PlatDraw_SetBlend(PlatBlend mode) {
    if (mode < PLAT_BLEND_MASK || mode > PLAT_BLEND_SHADE) mode = PLAT_BLEND_ALPHA;
    DrawSt.blend = mode;
}
PlatBlend PlatDraw_GetBlend() { return DrawSt.blend; }

void PlatDraw_SetColor(int r, int g, int b) {
    DrawSt.r = Clamp255(r);
    DrawSt.g = Clamp255(g);
    DrawSt.b = Clamp255(b);
}
void PlatDraw_GetColor(int* r, int* g, int* b) {
    if (r) *r = DrawSt.r;
    if (g) *g = DrawSt.g;
    if (b) *b = DrawSt.b;
}

void PlatDraw_SetAlpha(float a) {
    if (!(a >= 0.0f)) a = 0.0f;             // NaN too
    DrawSt.alpha = a > 1.0f ? 1.0f : a;
}
float PlatDraw_GetAlpha() { return DrawSt.alpha; }
int   Draw_Alpha8() { return (int)std::lround(DrawSt.alpha * 255.0f); }

void PlatDraw_SetScale(float sx, float sy) {
    DrawSt.sx = std::isfinite(sx) ? sx : 1.0f;
    DrawSt.sy = std::isfinite(sy) ? sy : 1.0f;
}
void PlatDraw_GetScale(float* sx, float* sy) {
    if (sx) *sx = DrawSt.sx;
    if (sy) *sy = DrawSt.sy;
}

void PlatDraw_SetRotation(float degrees) {
    DrawSt.rot = std::isfinite(degrees) ? degrees : 0.0f;
}
float PlatDraw_GetRotation() { return DrawSt.rot; }

void PlatDraw_SetViewport(int x, int y, int w, int h) {
    DrawSt.vp_set = true;
    DrawSt.vx = x;
    DrawSt.vy = y;
    DrawSt.vw = std::max(w, 0);
    DrawSt.vh = std::max(h, 0);
}
void PlatDraw_ResetViewport() { DrawSt.vp_set = false; }
bool PlatDraw_GetViewport(int* x, int* y, int* w, int* h) {
    if (x) *x = DrawSt.vp_set ? DrawSt.vx : 0;
    if (y) *y = DrawSt.vp_set ? DrawSt.vy : 0;
    if (w) *w = DrawSt.vp_set ? DrawSt.vw : Draw_W();
    if (h) *h = DrawSt.vp_set ? DrawSt.vh : Draw_H();
    return DrawSt.vp_set;
}

std::vector<PlatDrawCall>* PlatDraw_Record = nullptr;

namespace {
void RecordDraw(const PlatImage* img, float x, float y, int frame)
{
    if (!PlatDraw_Record || PlatDraw_Record->size() >= 100000) return;
    PlatDrawCall c;
    c.img = img; c.frame = frame; c.x = x; c.y = y;
    c.alpha = DrawSt.alpha; c.sx = DrawSt.sx; c.sy = DrawSt.sy; c.rot = DrawSt.rot;
    c.r = DrawSt.r; c.g = DrawSt.g; c.b = DrawSt.b; c.blend = DrawSt.blend;
    c.viewport = DrawSt.vp_set; c.vx = DrawSt.vx; c.vy = DrawSt.vy; c.vw = DrawSt.vw; c.vh = DrawSt.vh;
    PlatDraw_Record->push_back(c);
}
} // namespace

void PlatDraw_SetClsColor(int r, int g, int b) {
    DrawSt.cls_r = Clamp255(r);
    DrawSt.cls_g = Clamp255(g);
    DrawSt.cls_b = Clamp255(b);
}

void PlatDraw_SetOrigin(float x, float y) {
    DrawSt.ox = std::isfinite(x) ? x : 0.0f;
    DrawSt.oy = std::isfinite(y) ? y : 0.0f;
}

void PlatDraw_ResetState() {
    DrawSt.blend = PLAT_BLEND_ALPHA;
    DrawSt.r = DrawSt.g = DrawSt.b = 255;
    DrawSt.alpha = 1.0f;
    DrawSt.sx = DrawSt.sy = 1.0f;
    DrawSt.rot = 0.0f;
}

DrawClip Draw_Clip() {
    const int w = Draw_W(), h = Draw_H();
    DrawClip c{0, 0, w, h};
    if (DrawSt.vp_set) {
        // 64-bit sums: a viewport near INT_MAX must not wrap
        c.x0 = (int)std::clamp<long long>(DrawSt.vx, 0, w);
        c.y0 = (int)std::clamp<long long>(DrawSt.vy, 0, h);
        c.x1 = (int)std::clamp<long long>((long long)DrawSt.vx + DrawSt.vw, c.x0, w);
        c.y1 = (int)std::clamp<long long>((long long)DrawSt.vy + DrawSt.vh, c.y0, h);
    }
    return c;
}

static bool UseGl() { return DrawScr.driver == PLAT_DRIVER_OPENGL; }

// ---- drawing -------------------------------------------------------------------------------

void PlatDraw_Cls() {
    if (!DrawScr.open) return;
    uint32_t argb = 0xFF000000u | (uint32_t(DrawSt.cls_r) << 16) | (uint32_t(DrawSt.cls_g) << 8) | DrawSt.cls_b;
    if (UseGl()) Gl_Clear(argb);
    else Soft_Clear(argb);
}

static void DrawQuadNow(const DrawQuad& q) {
    if (UseGl()) Gl_Quad(q);
    else Soft_Quad(q);
}

void PlatDraw_Image(const PlatImage* img, float x, float y, int frame) {
    RecordDraw(img, x, y, frame);
    if (!DrawScr.open || !img || frame < 0 || img->frames < 1) return;
    frame %= img->frames;                   // a strip never reads past its last frame
    DrawImg_Ready(img, !UseGl());
    DrawQuad q;
    q.img = img;
    q.frame = frame;
    q.rw = img->w;
    q.rh = img->h;
    q.x = x + DrawSt.ox;
    q.y = y + DrawSt.oy;
    q.lx = -img->hx;
    q.ly = -img->hy;
    q.filtered = (img->flags & PLAT_IMG_FILTERED) != 0;
    DrawQuadNow(q);
}

// The part (rx, ry, rw, rh) of a frame, drawn like a whole image with the frame's handle: its
// top-left corner at (x, y) minus the handle. Parts of the rectangle outside the frame stay empty.
void PlatDraw_ImageRect(const PlatImage* img, float x, float y, int rx, int ry, int rw, int rh, int frame) {
    if (!DrawScr.open || !img || frame < 0 || img->frames < 1) return;
    frame %= img->frames;                   // a strip never reads past its last frame
    DrawImg_Ready(img, !UseGl());
    // cut the rectangle to the frame so nothing outside the pixels is ever read
    long long x0 = std::max(rx, 0), y0 = std::max(ry, 0);
    long long x1 = std::min<long long>((long long)rx + std::max(rw, 0), img->w);
    long long y1 = std::min<long long>((long long)ry + std::max(rh, 0), img->h);
    if (x1 <= x0 || y1 <= y0) return;
    DrawQuad q;
    q.img = img;
    q.frame = frame;
    q.rx = (int)x0;
    q.ry = (int)y0;
    q.rw = (int)(x1 - x0);
    q.rh = (int)(y1 - y0);
    q.x = x + DrawSt.ox;
    q.y = y + DrawSt.oy;
    q.lx = float(x0 - rx) - img->hx;
    q.ly = float(y0 - ry) - img->hy;
    q.filtered = (img->flags & PLAT_IMG_FILTERED) != 0;
    DrawQuadNow(q);
}

// Pixel rules shared by both drivers: a pixel belongs to a shape when its centre lies inside.
// A flat rectangle [x, x + w) covers pixels ceil(x - 0.5) .. ceil(x + w - 0.5) - 1.
static int FirstPixel(double edge) {
    double v = std::ceil(edge - 0.5);
    return (int)std::clamp(v, -1.0e9, 1.0e9);
}

static void Fill(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    if (UseGl()) Gl_Fill(x0, y0, x1, y1);
    else Soft_Fill(x0, y0, x1, y1);
}

static void Points(const std::vector<int>& xy) {
    if (xy.empty()) return;
    if (UseGl()) Gl_Points(xy);
    else Soft_Points(xy);
}

// Rectangles, lines and points take the origin, colour, alpha, blend and viewport; scale and
// rotation belong to images and text.
void PlatDraw_Rect(float x, float y, float w, float h, bool filled) {
    if (!DrawScr.open || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
    double ax = double(x) + DrawSt.ox, ay = double(y) + DrawSt.oy;
    if (w < 0) { ax += w; w = -w; }
    if (h < 0) { ay += h; h = -h; }
    int x0 = FirstPixel(ax), x1 = FirstPixel(ax + w);
    int y0 = FirstPixel(ay), y1 = FirstPixel(ay + h);
    if (x1 <= x0 || y1 <= y0) return;
    if (filled || x1 - x0 <= 2 || y1 - y0 <= 2) {
        Fill(x0, y0, x1, y1);
        return;
    }
    Fill(x0, y0, x1, y0 + 1);              // top
    Fill(x0, y1 - 1, x1, y1);              // bottom
    Fill(x0, y0 + 1, x0 + 1, y1 - 1);      // left
    Fill(x1 - 1, y0 + 1, x1, y1 - 1);      // right
}

// A line is the pixels of a Bresenham walk between the pixels holding its two ends; a line far
// off screen is cut to the clip rectangle first, so its walk stays short.
void PlatDraw_Line(float x1, float y1, float x2, float y2) {
    if (!DrawScr.open) return;
    double ax = double(x1) + DrawSt.ox, ay = double(y1) + DrawSt.oy;
    double bx = double(x2) + DrawSt.ox, by = double(y2) + DrawSt.oy;
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
    DrawClip c = Draw_Clip();
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return;
    // Liang-Barsky against the clip box widened by a pixel, in pixel-centre space
    double lo = 0.0, hi = 1.0;
    double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double qv[4] = {ax - (c.x0 - 1), (c.x1 + 1) - ax, ay - (c.y0 - 1), (c.y1 + 1) - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (qv[i] < 0) return;
            continue;
        }
        double t = qv[i] / p[i];
        if (p[i] < 0) lo = std::max(lo, t);
        else hi = std::min(hi, t);
        if (lo > hi) return;
    }
    long long px0 = (long long)std::floor(ax + lo * dx), py0 = (long long)std::floor(ay + lo * dy);
    long long px1 = (long long)std::floor(ax + hi * dx), py1 = (long long)std::floor(ay + hi * dy);
    long long ddx = std::llabs(px1 - px0), ddy = -std::llabs(py1 - py0);
    int sx = px0 < px1 ? 1 : -1, sy = py0 < py1 ? 1 : -1;
    long long err = ddx + ddy;
    std::vector<int> xy;
    xy.reserve((size_t)(std::max(ddx, -ddy) + 1) * 2);
    for (;;) {
        if (px0 >= c.x0 && px0 < c.x1 && py0 >= c.y0 && py0 < c.y1) {
            xy.push_back((int)px0);
            xy.push_back((int)py0);
        }
        if (px0 == px1 && py0 == py1) break;
        long long e2 = 2 * err;
        if (e2 >= ddy) { err += ddy; px0 += sx; }
        if (e2 <= ddx) { err += ddx; py0 += sy; }
    }
    Points(xy);
}

void PlatDraw_Plot(float x, float y) {
    if (!DrawScr.open) return;
    double ax = std::floor(double(x) + DrawSt.ox), ay = std::floor(double(y) + DrawSt.oy);
    DrawClip c = Draw_Clip();
    if (!(ax >= c.x0 && ax < c.x1 && ay >= c.y0 && ay < c.y1)) return;
    Points({(int)ax, (int)ay});
}

// ---- screen --------------------------------------------------------------------------------

bool PlatDraw_OpenScreen(PlatDriver driver, int w, int h, bool fullscreen) {
    if (w < 1 || h < 1 || w > 16384 || h > 16384) {
        std::fprintf(stderr, "draw: refused screen size %dx%d\n", w, h);
        return false;
    }
    if (Plat.settings.headless) driver = PLAT_DRIVER_SOFTWARE;
    if (driver == PLAT_DRIVER_OPENGL) {
        if (!Gl_Open(w, h, fullscreen)) return false;
        DrawScr.back = PlatPixmap();
        DrawScr.front = PlatPixmap();
    } else {
        if (DrawScr.open && DrawScr.driver == PLAT_DRIVER_OPENGL) Gl_Close();
        DrawScr.back.w = DrawScr.front.w = w;
        DrawScr.back.h = DrawScr.front.h = h;
        DrawScr.back.px.assign((size_t)w * h, 0xFF000000u);
        DrawScr.front.px.assign((size_t)w * h, 0xFF000000u);
    }
    DrawScr.open = true;
    DrawScr.driver = driver;
    DrawScr.w = w;
    DrawScr.h = h;
    DrawScr.virt_w = DrawScr.virt_h = 0;   // a new screen draws at its own size
    DrawScr.fullscreen = fullscreen && driver == PLAT_DRIVER_OPENGL;
    DrawScr.next_flip_us = 0;
    return true;
}

void PlatDraw_CloseScreen() {
    if (!DrawScr.open) return;
    if (DrawScr.driver == PLAT_DRIVER_OPENGL) Gl_Close();
    DrawScr = PlatScreen();
}

bool       PlatDraw_ScreenOpen()   { return DrawScr.open; }
int        PlatDraw_ScreenWidth()  { return DrawScr.open ? DrawScr.w : 0; }
int        PlatDraw_ScreenHeight() { return DrawScr.open ? DrawScr.h : 0; }
PlatDriver PlatDraw_Driver()       { return DrawScr.driver; }

// The software frame is the drawing itself, so it takes the virtual size; OpenGL stretches the
// drawing over the window, keeping its shape.
bool PlatDraw_SetVirtualResolution(int w, int h) {
    if (!DrawScr.open) return false;
    if (w == 0 && h == 0) {
        w = DrawScr.w;
        h = DrawScr.h;
    } else if (w < 1 || h < 1 || w > 16384 || h > 16384) {
        std::fprintf(stderr, "draw: refused virtual resolution %dx%d\n", w, h);
        return false;
    }
    const bool same = w == DrawScr.w && h == DrawScr.h;
    DrawScr.virt_w = same ? 0 : w;
    DrawScr.virt_h = same ? 0 : h;
    if (DrawScr.driver == PLAT_DRIVER_OPENGL) {
        Gl_VirtualChanged();
    } else if (DrawScr.back.w != w || DrawScr.back.h != h) {
        DrawScr.back.w = DrawScr.front.w = w;
        DrawScr.back.h = DrawScr.front.h = h;
        DrawScr.back.px.assign((size_t)w * h, 0xFF000000u);
        DrawScr.front.px.assign((size_t)w * h, 0xFF000000u);
    }
    return true;
}

void PlatDraw_VirtualResolution(int* w, int* h) {
    if (w) *w = DrawScr.open ? Draw_W() : 0;
    if (h) *h = DrawScr.open ? Draw_H() : 0;
}

static uint64_t NowUs() {
    // 128 bits: a nanosecond counter times a million overflows 64 bits after five hours
    return (uint64_t)((unsigned __int128)PlatTime_Counter() * 1000000u / PlatTime_Frequency());
}

// Timed flipping: wait, pumping events, until the next 60 Hz slot.
static void PaceFrame() {
    uint64_t now = NowUs();
    if (DrawScr.next_flip_us == 0 || now > DrawScr.next_flip_us + FLIP_CATCHUP_US) {
        DrawScr.next_flip_us = now + FLIP_PERIOD_US;
        return;
    }
    while (now + 1000 < DrawScr.next_flip_us) {
        PlatTime_Sleep(int((DrawScr.next_flip_us - now) / 1000));
        PlatWindow_PumpEvents();
        now = NowUs();
    }
    DrawScr.next_flip_us += FLIP_PERIOD_US;
}

void PlatDraw_Flip(bool vsync) {
    static bool first = true;
    if (first && DrawScr.open) {
        first = false;
        PlatSys_Mark("first_frame");
    }
    if (Plat.settings.headless || !DrawScr.open || DrawScr.driver == PLAT_DRIVER_SOFTWARE) {
        // no display to wait for: the virtual clock moves one frame, a real one is paced to 60 Hz
        if (DrawScr.open) std::swap(DrawScr.back, DrawScr.front);
        if (Plat.settings.headless || PlatTime_IsVirtual()) PlatTime_Advance(HEADLESS_FRAME_US);
        else PaceFrame();
        return;
    }
    if (!vsync) PaceFrame();
    Gl_Flip(vsync);
}

bool PlatDraw_ReadScreen(PlatPixmap& out) {
    if (!DrawScr.open) return false;
    if (DrawScr.driver == PLAT_DRIVER_OPENGL) return Gl_Read(0, 0, Draw_W(), Draw_H(), out, true);
    out = DrawScr.front;
    return true;
}

bool PlatDraw_SaveScreenPNG(const std::string& path) {
    PlatPixmap pm;
    return PlatDraw_ReadScreen(pm) && PlatDraw_SavePNG(pm, path);
}

std::vector<PlatDisplayMode> Gl_DisplayModes();   // plat_draw_gl.cpp; empty without a display

std::vector<PlatDisplayMode> PlatDraw_DisplayModes() {
    std::vector<PlatDisplayMode> modes;
    if (!Plat.settings.headless) modes = Gl_DisplayModes();
    if (modes.empty()) {
        // no display to ask: the usual modes that fit the desktop, and the desktop itself
        int dw = 0, dh = 0;
        PlatWindow_DesktopSize(&dw, &dh);
        static const PlatDisplayMode common[] = {{800, 600},   {1024, 768},  {1280, 720}, {1280, 800},
                                                 {1280, 1024}, {1366, 768},  {1440, 900}, {1600, 900},
                                                 {1680, 1050}, {1920, 1080}, {1920, 1200}};
        for (const PlatDisplayMode& m : common)
            if (m.w <= dw && m.h <= dh) modes.push_back(m);
        if (std::none_of(modes.begin(), modes.end(), [&](const PlatDisplayMode& m) { return m.w == dw && m.h == dh; }))
            modes.push_back({dw, dh});
    }
    return modes;
}
