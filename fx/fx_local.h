// fx/fx_local.h — what the files of fx/ share among themselves: the player's volume options as
// one value each, and the test of the sound switch. Not for other folders.
#pragma once

#include "fx/fx.h"

// The current player's options, 0 when no player is chosen.
float   Fx_EffectsVolume();                 // FX_VOL
float   Fx_MusicVolume();                   // Mus_Vol
float   Fx_AmbientVolume();                 // Amb_Vol

// Stops the play a channel entry holds and leaves the entry empty.
void    Fx_StopChannel(SndChannel& ch);
