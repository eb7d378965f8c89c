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
