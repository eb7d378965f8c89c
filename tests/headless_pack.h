// tests/headless_pack.h — what most tests of the kit, the effects and the conversations start from:
// the headless platform (software drawing, silent audio) and the game's embedded files, set up once
// in each test program.
#pragma once

#include "platform/plat.h"
#include "platform/plat_file.h"

#include <cstdlib>

inline void Test_HeadlessWithPack()
{
    static const bool ready = [] {
        setenv("GLINTROW_HEADLESS", "1", 1);
        PlatSys_Init();
        PlatPack_RegisterBuiltin();
        return true;
    }();
    (void)ready;
}
