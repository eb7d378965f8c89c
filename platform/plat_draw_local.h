// platform/plat_draw_local.h — what the drawing files share: the image and font records, the
// drawing state, and the entry points of the two drivers. Only plat_draw*.cpp and plat_window.cpp
// include it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/plat_draw.h"

struct DrawDecodeJob;                    // an image file being decoded on another thread

struct PlatImage {
    int   w = 0, h = 0;                  // one frame
    int   frames = 0;
    int   flags  = 0;                    // PLAT_IMG_* as resolved at creation (never DEFAULT)
    bool  rgb24  = false;                // its file was 24-bit RGB without alpha
    float hx = 0, hy = 0;                // handle, frame pixels
    std::vector<PlatPixmap> frame;       // straight (not premultiplied) ARGB, the truth for both drivers
    // A font atlas keeps only coverage: white pixels whose alpha is cov[y * w + x]; its one frame
    // has its size but no pixels.
    bool  coverage = false;
    std::vector<uint8_t>    cov;
    std::vector<uint8_t>    opaque;      // per frame: every pixel has alpha 255 (software fast copy)
    // per frame, 4 ints a row: [t0, t1) holds every visible pixel, [o0, o1) is the longest run of
    // opaque pixels inside it; the software driver copies that run and blends only the rest
    std::vector<std::vector<int32_t>> spans;
    std::vector<std::vector<uint32_t>> premul;   // software: premultiplied frames for filtering, made on use
    std::vector<unsigned>   tex;         // OpenGL texture per frame, 0 = not uploaded yet
    std::vector<uint8_t>    tex_dirty;   // pixels changed since the upload
    // Set while another thread decodes the frames, or while they wait for their first use: until
    // DrawImg_Ready, the game's thread reads only the size, frame count, flags, rgb24 and handle,
    // and leaves frame, opaque and spans alone.
    DrawDecodeJob*          pending = nullptr;
    // A made image not yet drawn or touched: its frames are transparent black but hold no pixels
    // (spans and flags say so) until DrawImg_Ready gives them their zeros.
    bool                    blank = false;
    // OpenGL: frames whose pixels were given to the card and dropped here (large opaque frames
    // only, read back exactly when next read or when the context goes); empty when none
    std::vector<uint8_t>    on_card;
};

// Waits for an image's frames when another thread is decoding them (decodes them now when they wait
// for their first use), gives a blank image its pixels and brings back frames kept only on the card
// (game's thread only); every function that reads or writes an image's pixels calls it first. An OpenGL draw (pixels false) needs only the texture.
void DrawImg_Ready(const PlatImage* img, bool pixels = true);   // pixels false: for an OpenGL draw

// Marks a frame changed: recomputes the opaque flag and asks for a new upload.
void DrawImg_Touched(PlatImage* img, int frame);
void DrawImg_TouchedRows(PlatImage* img, int frame, int y0, int y1);   // only rows [y0, y1) changed
// A font atlas of w x h coverage bytes, all transparent; DrawImg_Touched(Rows) after writing cov.
PlatImage* DrawImg_CreateCoverage(int w, int h);
// Every live image, so the OpenGL driver can forget its textures when its context goes.
void DrawImg_ForEach(void (*fn)(PlatImage*));
// Decodes PNG or JPEG bytes into a pixmap; false on any decoding error.
bool DrawImg_Decode(const std::string& bytes, PlatPixmap& out);

// The drawing state set by the game; ResetState restores these defaults.
struct PlatDrawState {
    PlatBlend blend = PLAT_BLEND_ALPHA;
    int   r = 255, g = 255, b = 255;     // tint
    float alpha = 1.0f;                  // 0..1
    float sx = 1.0f, sy = 1.0f;
    float rot = 0.0f;                    // degrees, clockwise on screen
    float ox = 0.0f, oy = 0.0f;          // origin
    bool  vp_set = false;                // a viewport was set (else the whole screen)
    int   vx = 0, vy = 0, vw = 0, vh = 0;
    int   cls_r = 0, cls_g = 0, cls_b = 0;
    PlatFont* font = nullptr;
};

// The open screen.
struct PlatScreen {
    bool       open = false;
    PlatDriver driver = PLAT_DRIVER_SOFTWARE;
    int        w = 0, h = 0;
    int        virt_w = 0, virt_h = 0;   // the drawing's virtual resolution; 0 while off
    bool       fullscreen = false;
    PlatPixmap back;                     // software: the frame being drawn
    PlatPixmap front;                    // software: the last finished frame
    uint64_t   next_flip_us = 0;         // timed flipping: when the next frame is due
};

extern PlatDrawState DrawSt;             // plat_draw.cpp
extern PlatScreen    DrawScr;            // plat_draw.cpp

// The size drawing coordinates span: the virtual resolution when one is set, else the screen.
inline int Draw_W() { return DrawScr.virt_w > 0 ? DrawScr.virt_w : DrawScr.w; }
inline int Draw_H() { return DrawScr.virt_h > 0 ? DrawScr.virt_h : DrawScr.h; }

// The clip rectangle in drawing pixels: the viewport cut to the drawing, [x0, x1) x [y0, y1).
struct DrawClip { int x0, y0, x1, y1; };
DrawClip Draw_Clip();

// One textured or flat quad, the only shape the drivers draw besides fills and points.
struct DrawQuad {
    const PlatImage* img = nullptr;      // nullptr: flat colour
    int   frame = 0;
    int   rx = 0, ry = 0, rw = 0, rh = 0;  // source rectangle in the frame (or the size when flat)
    float x = 0, y = 0;                  // anchor on screen, origin included
    float lx = 0, ly = 0;                // top-left of the rectangle from the anchor, before scale
    bool  filtered = false;              // bilinear sampling
};

// The 8-bit factors both drivers use, so their pictures agree.
int Draw_Alpha8();                       // round(alpha * 255)

// Software driver (plat_draw_soft.cpp): draws into DrawScr.back.
void Soft_Quad(const DrawQuad& q);
void Soft_Fill(int x0, int y0, int x1, int y1);      // flat colour, clipped; [x0, x1) x [y0, y1)
void Soft_Points(const std::vector<int>& xy);         // flat colour, clipped
void Soft_Clear(uint32_t argb);                       // the clip rectangle

// OpenGL driver (plat_draw_gl.cpp).
bool Gl_Open(int w, int h, bool fullscreen);          // creates or re-sizes the window and context
void Gl_Close();                                      // destroys window and context
void Gl_Quad(const DrawQuad& q);
void Gl_Fill(int x0, int y0, int x1, int y1);
void Gl_Points(const std::vector<int>& xy);
void Gl_Clear(uint32_t argb);
void Gl_Flip(bool vsync);
bool Gl_Read(int x, int y, int w, int h, PlatPixmap& out, bool front);
void Gl_ForgetImage(PlatImage* img);                  // frees its textures (image being freed)
void Gl_PixelsBack(PlatImage* img);                   // frames kept only on the card read back
bool Gl_Preload(PlatImage* img);                      // large opaque frames to the card; false: none
void Gl_WindowToScreen(int wx, int wy, int* sx, int* sy);  // mouse mapping, to drawing pixels
void Gl_VirtualChanged();                             // the drawing's size changed
