// fx/fx_local.h — the effect folder's own helpers: the drawing steps the effect rules share, the
// frame-time shorthands and the rules' small tables; the player's volume options as one value
// each and the test of the sound switch. Only fx/ includes this.
#pragma once

#include "fx/fx.h"

#include <algorithm>

#include "core/gfx.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"

// Rand(a, b): whole numbers, both bounds included, in either order. Rnd(a, b): a float from the
// lower bound up to, not including, the higher one.
inline int   Fx_Rand(int a, int b) { return a <= b ? PlatRand_Int(a, b) : PlatRand_Int(b, a); }
inline float Fx_Rnd(float a, float b) { return a <= b ? PlatRand_Float(a, b) : PlatRand_Float(b, a); }

// Drawing-state steps of the effect rules. The alpha is clamped to 0..1 here, where it is drawn:
// the fields may hold more on purpose (shards start at 3).
void    Fx_SetAlpha(float a);
void    Fx_SetTint(const Gfx_Obj* fx);      // the truncated Red, Green, Blue
void    Fx_ResetDrawState();                // scale 1, alpha blending, rotation 0, white
void    Fx_DrawFrame(PlatImage* img, float x, float y, float frame);   // trunc(frame)

// Gfx_Free of the effect's own slot.
inline void Fx_Free(Gfx_Obj* fx) { Gfx_Free(fx->Part_number); }

// Where the board and the flow keep what the effects read (the board scroll, the door click,
// the first hammer): looked up through the board's public headers.
int     Fx_ScrollX();
int     Fx_ScrollY();
int     Fx_DoorClicked();
bool    Fx_HammerPos(int* x, int* y);       // false when the level has no hammer
void    Fx_BezierPoint(const Gfx_Obj* fx, float t, float* x, float* y);

// The update rule's bounds (out of screen on the integer position).
inline bool Fx_OutOfScreen(const Gfx_Obj* fx)
{
    return fx->x < 0 || fx->x > screen_dx || fx->y < 0 || fx->y > screen_dy;
}

// The current player's options, 0 when no player is chosen.
float   Fx_EffectsVolume();                 // FX_VOL
float   Fx_MusicVolume();                   // Mus_Vol
float   Fx_AmbientVolume();                 // Amb_Vol

// Stops the play a channel entry holds and leaves the entry empty.
void    Fx_StopChannel(SndChannel& ch);

// ---- what the creators share --------------------------------------------------------------------
// What every creator sets: the type, the start point, no custom functions.
inline void Fx_Start(Gfx_Obj* fx, int type, float x, float y)
{
    fx->name = type;
    fx->x = (int)x;
    fx->y = (int)y;
    fx->xr = x;
    fx->yr = y;
    fx->move_fn = nullptr;
    fx->draw_fn = nullptr;
}

// What every generic creator sets besides: the image, the layer, the alpha and the zoom.
inline void Fx_Begin(Gfx_Obj* fx, int type, float x, float y, PlatImage* image, int z, float alpha, float zoom)
{
    Fx_Start(fx, type, x, y);
    fx->image = image;
    fx->z_order = z;
    fx->alpha = alpha;
    fx->zoom_x = fx->zoom_y = zoom;
}

// One drop of a ring around (x, y): at angle a and radii (rx, ry), heading outward at v pixels
// a frame, turned along its heading, on layer -1 with a life counter no rule reaches.
inline void Fx_RingDrop(Gfx_Obj* fx, PlatImage* image, int x, int y, int a, float rx, float ry, float v)
{
    const float c = Trig_Cos(a), s = Trig_Sin(a);
    Fx_Start(fx, GFX_DROP, (float)x + c * rx, (float)y + s * ry);
    fx->image = image;
    fx->step_x = v * c;
    fx->step_y = v * s;
    fx->z_order = -1;
    fx->state = 1000000;
    fx->img_id = 0;
    fx->rotate_angle = (float)(a + 90);
}

// "follow": the effect keeps its place on the board while the view scrolls.
inline void Fx_Follow(Gfx_Obj* fx, int follow)
{
    if (follow == 1) {
        fx->Shift_X_with_Scroll = Fx_ScrollX();
        fx->Shift_Y_with_Scroll = Fx_ScrollY();
    }
}

inline void Fx_SetTintRGB(Gfx_Obj* fx, float r, float g, float b)
{
    fx->Red = r;
    fx->Green = g;
    fx->Blue = b;
}


// The creators the board calls note what they were asked (name, point, two values) for tests.
void    Fx_RecordEffect(const char* name, int x, int y, float a = 0, float b = 0);
