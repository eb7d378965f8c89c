// tests/fuzz/fuzz_screen.h — where the fuzz targets that draw what they read start: the headless
// platform with the readers' messages off stdout (libFuzzer speaks on stderr) and a small
// 320 x 240 software screen.
#pragma once

#include "core/gfx.h"
#include "platform/plat.h"

#include <cstdio>
#include <cstdlib>

inline void Fuzz_OpenSmallScreen()
{
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    setenv("GLINTROW_HEADLESS", "1", 1);
    PlatSys_Init();
    PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 320, 240, false);
    screen_dx = 320;
    screen_dy = 240;
}
