// platform/plat.h — the whole platform layer in one include: start-up of the drivers and the
// environment seams. The game never includes SDL, GL, libpng, libjpeg, FreeType or Vorbis headers;
// it calls only the Plat* functions declared in these headers.
#pragma once

#include "platform/plat_audio.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"
#include "platform/plat_shell.h"
#include "platform/plat_time.h"
#include "platform/plat_window.h"

// Environment seams read once by PlatSys_Init (GLINTROW_HEADLESS, GLINTROW_DESKTOP, GLINTROW_SEED).
struct PlatSettings {
    bool headless      = false;  // software drawing, silent audio, no window, fixed 16 ms frames
    int  desktop_w     = 0;      // 0 = ask the display (headless: 1920)
    int  desktop_h     = 0;      // 0 = ask the display (headless: 1080)
    bool seed_given    = false;  // GLINTROW_SEED was set
    unsigned seed      = 0;
};

const PlatSettings& PlatSys_Settings();       // valid after PlatSys_Init
bool PlatSys_Init();                          // reads the environment, starts SDL (not headless); false + stderr line on failure
void PlatSys_Shutdown();                      // closes window, audio and SDL; safe to call twice
