// flow/mainmenu_valley.cpp — the valley the main menu draws while its backdrop scene is missing: a
// winter sky over the whole screen, the menu picture's left part mirrored to fill the screen left
// of it, the sky blended into the picture's top edge, and the game's logo.
#include "flow/frontend.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat_draw.h"

namespace {

constexpr int BAND = 4;                     // pixels per colour band
constexpr int EDGE = 140;                   // width of the picture's blended edges
constexpr int EDGE_STEP = 5;
constexpr int PIC_LEFT = 535, PIC_TOP = 88;  // the menu picture's place in the 1680 x 1050 layout

struct Rgb { int r, g, b; };

Rgb Mix(Rgb a, Rgb b, float t)
{
    return { (int)(a.r + (b.r - a.r) * t), (int)(a.g + (b.g - a.g) * t), (int)(a.b + (b.b - a.b) * t) };
}

// The menu picture's own sky, continued beyond its edges: dusk blue at its top, pale at its
// horizon (62 % of its height down), then snow.
Rgb ValleyColour(int y, int)
{
    const Rgb top = {0x0A, 0x1A, 0x44}, mid = {0x2A, 0x5A, 0xA0}, hor = {0x9C, 0xC8, 0xEE};
    const int pic_top = (int)(PIC_TOP * X_downscale);
    const float horizon = 0.62f * (float)(MainMenu_BgImg ? PlatDraw_ImageHeight(MainMenu_BgImg) : 962);
    const float t = std::max(0.0f, (float)(y - pic_top)) / horizon;
    if (t < 0.6f) return Mix(top, mid, t / 0.6f);
    if (t < 1.0f) return Mix(mid, hor, (t - 0.6f) / 0.4f);
    return Mix({0xC8, 0xDC, 0xF0}, {0xF4, 0xFA, 0xFF}, std::min(1.0f, (t - 1.0f) * 2.5f));
}

void Band(int y, float x, float w, float alpha)
{
    const Rgb c = ValleyColour(y, screen_dy);
    PlatDraw_SetColor(c.r, c.g, c.b);
    PlatDraw_SetAlpha(alpha);
    PlatDraw_Rect(x, (float)y, w, (float)BAND);
}

} // namespace

void MainMenu_DrawValley()
{
    const int w = screen_dx, h = screen_dy;
    if (w <= 0 || h <= 0) return;
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    for (int y = 0; y < h; y += BAND) Band(y, 0, (float)w, 1.0f);
    if (MainMenu_BgImg) {
        // Left of the picture the valley goes on as the picture's own left part seen in a mirror,
        // one column at a time: hills, trees and snow meet the picture's edge without a seam.
        const float scale = X_downscale;
        const int left = (int)(PIC_LEFT * scale), top = (int)(PIC_TOP * scale);
        const int pic_h = PlatDraw_ImageHeight(MainMenu_BgImg);
        const int cols = std::min(PIC_LEFT, PlatDraw_ImageWidth(MainMenu_BgImg));
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_SetScale(scale, scale);
        for (int c = 0; c < cols; ++c)
            PlatDraw_ImageRect(MainMenu_BgImg, (float)left - (float)(c + 1) * scale, (float)top, c, 0, 1, pic_h);
    }
    PlatDraw_ResetState();
}

void MainMenu_DrawValleyEdges()
{
    if (!MainMenu_BgImg) return;
    // the sky above the picture runs down into the picture's own sky, over it and its mirror
    const int top = (int)(PIC_TOP * X_downscale);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    for (int i = 0; i < EDGE; i += EDGE_STEP) {
        const float a = 1.0f - (float)(i + EDGE_STEP / 2) / EDGE;
        for (int y = top + i; y < top + i + EDGE_STEP && y < screen_dy; y += BAND)
            Band(y, 0, (float)screen_dx, a * a);
    }
    if (MainMenu_LogoImg) {
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_SetAlpha(1.0f);
        PlatDraw_Image(MainMenu_LogoImg, (float)MainMenu_LogoX, (float)MainMenu_LogoY);
    }
    PlatDraw_ResetState();
}
