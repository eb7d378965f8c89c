// platform/plat.h — the whole platform layer in one include: start-up of the drivers and the
// environment seams. The game never includes SDL, GL, libpng, libjpeg, FreeType or Vorbis headers;
// it calls only the Plat* functions declared in these headers.
#pragma once

#include <string>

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
bool PlatSys_Init();                          // reads the environment, starts SDL (not headless); false on failure
const std::string& PlatSys_StartError();      // why the last PlatSys_Init failed, for the player
void PlatSys_Shutdown();                      // closes window, audio and SDL; safe to call twice

// Start-up timeline seam: with GLINTROW_TIMELINE set to a file, each mark appends a line
// "<what> <CLOCK_MONOTONIC nanoseconds>" to it (the benches time launch, first frame and menu).
void PlatSys_Mark(const char* what);

// A run outside the headless seam needs a video driver that shows a window.
inline constexpr const char* PLAT_NO_DISPLAY_MESSAGE =
    "no display found: run the game on a desktop, or set GLINTROW_HEADLESS=1 for tests";
bool PlatSys_VideoDriverShowsWindow(const char* driver);   // false for "offscreen", "dummy", none
