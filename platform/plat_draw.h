// platform/plat_draw.h — 2D drawing: images with animation frames, blend modes, colour, alpha,
// scale and rotation, rectangles and lines, image fonts, pixmaps, the screen and the page flip.
// Two drivers draw the same picture: OpenGL in an SDL2 window, and software into a memory frame
// (no display needed; a frame saves as PNG). Images are decoded into memory when loaded, which may
// happen before any screen is open; the OpenGL driver uploads them when first drawn, and batches
// its quads until the frame is finished, a pixel is read back or a texture changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Image flags, as the game passes them.
enum : int {
    PLAT_IMG_MASKED   = 1,    // pixels of the mask colour become transparent
    PLAT_IMG_FILTERED = 2,    // bilinear filtering when scaled or rotated
    PLAT_IMG_MIPMAP   = 4,
    PLAT_IMG_DYNAMIC  = 8,    // pixels can be written after creation
    PLAT_IMG_DEFAULT  = -1,   // the default flags set with PlatDraw_SetDefaultFlags
};

enum PlatBlend : int {
    PLAT_BLEND_MASK = 1,      // alpha test only
    PLAT_BLEND_SOLID,         // copy, no transparency
    PLAT_BLEND_ALPHA,         // normal alpha blending
    PLAT_BLEND_LIGHT,         // additive
    PLAT_BLEND_SHADE,         // multiply
};

enum PlatDriver : int {
    PLAT_DRIVER_SOFTWARE = 0,
    PLAT_DRIVER_OPENGL   = 1,
};

// 32-bit pixels as 0xAARRGGBB.
struct PlatPixmap {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    bool rgb24 = false;                         // decoded from a 24-bit RGB file without alpha
    uint32_t Get(int x, int y) const;           // 0 outside
    void     Set(int x, int y, uint32_t argb);  // ignored outside
};

// A frame's pixels as its file stored them: 24-bit RGB files (no alpha) read back as 3 bytes a
// pixel in the order B, G, R (the little-endian form of 0xRRGGBB); every other image as 4 bytes
// a pixel B, G, R, A (little-endian 0xAARRGGBB). Rows are pitch bytes apart.
enum PlatPixelFormat : int {
    PLAT_PIXFMT_ARGB8888 = 0,
    PLAT_PIXFMT_RGB888   = 1,
};
struct PlatFramePixels {
    PlatPixelFormat format = PLAT_PIXFMT_ARGB8888;
    int w = 0, h = 0, pitch = 0;
    std::vector<uint8_t> bytes;
};

struct PlatImage;                               // opaque; nullptr is the null image
struct PlatFont;                                // opaque; nullptr draws nothing

// ---- images --------------------------------------------------------------------------------
void        PlatDraw_SetMaskColor(int r, int g, int b);
void        PlatDraw_SetDefaultFlags(int flags);
PlatImage*  PlatDraw_LoadImage(const std::string& url, int flags);   // PNG or JPEG; nullptr on failure
PlatImage*  PlatDraw_LoadAnimImage(const std::string& url, int cell_w, int cell_h,
                                   int first, int count, int flags);
PlatImage*  PlatDraw_CreateImage(int w, int h, int frames, int flags);  // transparent black
PlatImage*  PlatDraw_ImageFromPixmap(const PlatPixmap& pm, int flags);
void        PlatDraw_FreeImage(PlatImage* img);
int         PlatDraw_ImageWidth(const PlatImage* img);    // one frame; 0 for the null image
int         PlatDraw_ImageHeight(const PlatImage* img);
int         PlatDraw_ImageFrames(const PlatImage* img);
void        PlatDraw_SetHandle(PlatImage* img, float hx, float hy);   // drawing origin in the frame
void        PlatDraw_MidHandle(PlatImage* img);
float       PlatDraw_HandleX(const PlatImage* img);
float       PlatDraw_HandleY(const PlatImage* img);
bool        PlatDraw_ImageToPixmap(const PlatImage* img, int frame, PlatPixmap& out);   // read pixels
bool        PlatDraw_ImageIsRGB(const PlatImage* img);   // loaded from a 24-bit RGB file
bool        PlatDraw_ReadFramePixels(const PlatImage* img, int frame, PlatFramePixels& out);
bool        PlatDraw_PixmapToImage(const PlatPixmap& pm, PlatImage* img, int frame);    // write pixels
bool        PlatDraw_GrabScreen(PlatImage* img, int frame, int x, int y);  // screen rect at (x, y)
bool        PlatDraw_LoadPixmap(const std::string& url, PlatPixmap& out);

// ---- drawing state -------------------------------------------------------------------------
void        PlatDraw_SetBlend(PlatBlend mode);
PlatBlend   PlatDraw_GetBlend();
void        PlatDraw_SetColor(int r, int g, int b);       // tint, 0..255 each
void        PlatDraw_GetColor(int* r, int* g, int* b);
void        PlatDraw_SetAlpha(float a);                   // 0..1, clamped
float       PlatDraw_GetAlpha();
void        PlatDraw_SetScale(float sx, float sy);
void        PlatDraw_GetScale(float* sx, float* sy);
void        PlatDraw_SetRotation(float degrees);
float       PlatDraw_GetRotation();
void        PlatDraw_SetViewport(int x, int y, int w, int h);   // clip rectangle
void        PlatDraw_ResetViewport();
// The clip rectangle in force; false (and the whole screen) when none is set.
bool        PlatDraw_GetViewport(int* x, int* y, int* w, int* h);
void        PlatDraw_SetClsColor(int r, int g, int b);
void        PlatDraw_SetOrigin(float x, float y);             // added to every position
void        PlatDraw_ResetState();                            // alpha blend, white, 1, 1, 0 degrees

// ---- drawing -------------------------------------------------------------------------------
// A pixel is drawn when its centre lies inside the shape. Images and text take the origin, blend,
// colour, alpha, scale and rotation (around the image handle); rectangles, lines and points take
// the origin, blend, colour and alpha only. Everything is clipped to the viewport, and Cls clears
// the viewport. ImageRect draws the part (rx, ry, rw, rh) like a whole image with the frame's
// handle: its top-left corner lands at (x, y) minus the handle. Solid draws ignore the alpha set
// here; mask draws only the pixels whose alpha times the set alpha reaches one half. A frame at or
// past the strip's count draws that frame modulo the count; a negative frame draws nothing.
void        PlatDraw_Cls();
void        PlatDraw_Image(const PlatImage* img, float x, float y, int frame = 0);
void        PlatDraw_ImageRect(const PlatImage* img, float x, float y,
                               int rx, int ry, int rw, int rh, int frame = 0);
void        PlatDraw_Rect(float x, float y, float w, float h, bool filled = true);
void        PlatDraw_Line(float x1, float y1, float x2, float y2);
void        PlatDraw_Plot(float x, float y);

// Draw-call record (tests): while PlatDraw_Record points at a list, every image draw appends what
// it was asked, with the state it was drawn in, whether or not a screen is open.
struct PlatDrawCall {
    const PlatImage* img = nullptr;
    int   frame = 0;
    float x = 0, y = 0;
    float alpha = 0, sx = 0, sy = 0, rot = 0;
    int   r = 0, g = 0, b = 0;
    PlatBlend blend = PLAT_BLEND_ALPHA;
    bool  viewport = false;
    int   vx = 0, vy = 0, vw = 0, vh = 0;
};
extern std::vector<PlatDrawCall>* PlatDraw_Record;
// Text record (tests): while PlatDraw_TextRecord points at a list, every text drawn appends its
// top-left corner, its width and the font's line height, in the screen's (unscaled) pixels.
struct PlatTextCall {
    std::string text;
    float x = 0, y = 0;
    int   w = 0, h = 0;
};
extern std::vector<PlatTextCall>* PlatDraw_TextRecord;

// ---- image fonts ---------------------------------------------------------------------------
// A font is made from a TrueType file (embedded or disk) at a pixel size, anti-aliased.
PlatFont*   PlatDraw_LoadFont(const std::string& url, int pixel_size);
void        PlatDraw_FreeFont(PlatFont* font);
void        PlatDraw_SetFont(PlatFont* font);
PlatFont*   PlatDraw_GetFont();
void        PlatDraw_Text(float x, float y, const std::string& utf8);  // top-left at (x, y)
int         PlatDraw_TextWidth(const std::string& utf8);               // with the current font
int         PlatDraw_TextHeight();                                     // line height of the current font
int         PlatDraw_FontPixelSize(const PlatFont* font);

// ---- screen --------------------------------------------------------------------------------
struct PlatDisplayMode { int w, h; };
bool        PlatDraw_OpenScreen(PlatDriver driver, int w, int h, bool fullscreen);  // re-open keeps images
void        PlatDraw_CloseScreen();
bool        PlatDraw_ScreenOpen();
int         PlatDraw_ScreenWidth();
int         PlatDraw_ScreenHeight();
PlatDriver  PlatDraw_Driver();
std::vector<PlatDisplayMode> PlatDraw_DisplayModes();
void        PlatDraw_Flip(bool vsync);                 // headless: advances the virtual clock 16 ms
// Virtual resolution: drawing coordinates span w x h whatever the screen's size (a developer's
// view of a smaller screen). The software frame (and a read of the screen) is then w x h; OpenGL
// stretches it over the window, keeping its shape, and maps the mouse to it. 0, 0 (or the screen's
// own size) switches it off; re-opening the screen does too. false when refused.
bool        PlatDraw_SetVirtualResolution(int w, int h);
void        PlatDraw_VirtualResolution(int* w, int* h);   // the drawing's size now
bool        PlatDraw_ReadScreen(PlatPixmap& out);      // the last finished frame
// OpenGL keeps a copy of each finished frame for ReadScreen only once asked: by this call before
// the frames to be read, or from the first ReadScreen on (which itself reads nothing then).
void        PlatDraw_KeepFrames(bool keep);
bool        PlatDraw_SavePNG(const PlatPixmap& pm, const std::string& path);   // rgb24: no alpha
bool        PlatDraw_SaveScreenPNG(const std::string& path);
