// scenes/hog_obj.cpp — the scene object: its table, its place in the z-list, whether it can be
// clicked, and how the 1680x1050 design layout of a scene becomes screen pixels in each of the
// four upscaling modes.
#include "scenes/hog.h"

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat.h"

// Keeps the table of scene objects and gives the helpers that the script reader and the trigger
// code share. An object releases its own media when it is destroyed, and its two owned flags tell
// it which image and sound belong to someone else. Positions go through Hog_DesignToScreen and
// sizes through the two HogObj_Scale functions; both pick their factors by upscaling mode and, in
// some modes, by whether the screen has exactly the layout's size.
HOGObj* HOG_Pool[HOG_POOL_MAX] = {};
int     HOG_Pool_Count = 0;

namespace {
constexpr int CLICKABLE_MAX_SIDE = 1000;    // background-sized objects are never clickable
}

HOGObj::~HOGObj() { ReleaseResources(); }

void HOGObj::ReleaseResources()
{
    // A borrowed image has img_owned false and is just forgotten; freeing it would leave the other
    // objects that draw it with a dead pointer.
    if (img && img_owned) PlatDraw_FreeImage(img);
    img = nullptr;
    img_owned = false;
    hover_alpha.clear();
    hover_alpha.shrink_to_fit();
    hover_alpha_img = nullptr;
    hover_alpha_w = hover_alpha_h = 0;
    delete Pxmap;
    Pxmap = nullptr;
    if (img_interf) PlatDraw_FreeImage(img_interf);
    img_interf = nullptr;
    // The channel stops before its sound is freed, so nothing is left playing from freed data.
    if (snd_channel != SND_NO_CHANNEL) PlatAudio_Stop(snd_channel);
    snd_channel = SND_NO_CHANNEL;
    if (sndobj && snd_owned) PlatAudio_Free(sndobj);
    sndobj = nullptr;
    snd_owned = false;
    fx_object = nullptr;
}

int HOGObj::Remove_HOG_Obj()
{
    Add_Or_Subtract_From_Z(0);
    states &= ~HOG_ST_ENABLED;
    return 0;
}

int HOGObj::Add_Or_Subtract_From_Z(int flag)
{
    if (flag == 1) Insert_ZList_Last();
    else Remove_From_ZList();
    return 0;
}

int HOGObj::HOGObj_IsClickable()
{
    if (img_dx > CLICKABLE_MAX_SIDE || img_dy > CLICKABLE_MAX_SIDE) return 0;
    if (Hog_EditorOn) return 1;
    return (states & (HOG_ST_INVISIBLE | HOG_ST_FINISHED | HOG_ST_UNCLICKABLE)) ? 0 : 1;
}

int Hog_Rnd(int n)
{
    // The bounds are put in order first: Hog_Rnd(5) draws from 1 to 5, Hog_Rnd(0) from 0 to 1 and
    // Hog_Rnd(-3) from -3 to 1.
    return PlatRand_Int(n < 1 ? n : 1, n < 1 ? 1 : n);
}

void HOGObj::NewFadeDuration()
{
    img_working_fade_frame_delay = img_fade_frame_delay + Hog_Rnd(img_random_fade);
}

float HOGObj::FadeRatio() const
{
    // a fade of no duration is over: fully shown
    if (img_working_fade_frame_delay == 0) return 1.0f;
    return (float)img_current_fade_state / (float)img_working_fade_frame_delay;
}

HOGObj* Hog_FindById(int id)
{
    for (int i = 0; i < HOG_Pool_Count; ++i)
        if (HOG_Pool[i] && HOG_Pool[i]->id == id) return HOG_Pool[i];
    return nullptr;
}

bool Hog_ExactDesignScreen()
{
    return screen_dx == SCREEN_LAYOUT_W && screen_dy == SCREEN_LAYOUT_H;
}

void Hog_DesignToScreen(int& x, int& y, int mode)
{
    const bool exact = Hog_ExactDesignScreen();
    switch (mode) {
    case 0:
    case 2:
        x = (int)(x * X_upscale);
        y = (int)(y * Y_upscale);
        break;
    case 1:
        x = exact ? (int)(x * X_upscale) : (int)(x * X_downscale * X_upscale);
        y = exact ? (int)(y * Y_upscale) : (int)(y * Y_downscale * Y_upscale);
        break;
    case 3:
        if (!exact) {
            x = (int)(x * X_downscale);
            y = (int)(y * Y_downscale);
        }
        break;
    default:
        break;
    }
    x += Layout_Offset_X;
    y += Layout_Offset_Y;
}

namespace {
float ScaleFor(int upscaling, float scale, float up, float down, int screen, int layout)
{
    const bool exact = Hog_ExactDesignScreen();
    switch (upscaling) {
    case 0:  return up * scale;
    case 1:  return exact ? scale : down * scale;
    case 2:  return exact ? scale : up * scale;
    // Mode 3 compares each axis by itself, so a screen narrower than the layout but just as high
    // shrinks the width alone.
    case 3:  return screen < layout ? down * scale : scale;
    default: return 0;
    }
}
} // namespace

float HogObj_ScaleX(const HOGObj* obj)
{
    return ScaleFor(obj->upscaling, obj->scale, X_upscale, X_downscale, screen_dx, SCREEN_LAYOUT_W);
}

float HogObj_ScaleY(const HOGObj* obj)
{
    return ScaleFor(obj->upscaling, obj->scale, Y_upscale, Y_downscale, screen_dy, SCREEN_LAYOUT_H);
}

int Rect_Overlap(int ax1, int ay1, int ax2, int ay2, int bx1, int by1, int bx2, int by2)
{
    // The comparisons include equality, so rectangles that merely touch at an edge count as
    // overlapping.
    return (ax2 >= bx1 && ay2 >= by1 && ax1 <= bx2 && ay1 <= by2) ? 1 : 0;
}
