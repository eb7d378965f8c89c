// libFuzzer target: any bytes as a scene script. The reader fills the object table; the objects
// then go into the z-list, are drawn for a few frames and take a pointer sweep with clicks, as a
// scene does in play. A script is outside input (the player's running copies are plain files):
// nothing may crash, read past the text, or write past the table or the list.
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat.h"
#include "scenes/hog.h"
#include "scenes/scenes.h"
#include "tests/fuzz/fuzz_screen.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/glintrow_hog_fuzz_" + std::to_string(::getpid()) + ".txt";
    static const bool ready = [] {
        Fuzz_OpenSmallScreen();
        X_upscale = 320 / 1024.0f;
        Y_upscale = 240 / 768.0f;
        X_downscale = 320 / 1680.0f;
        Y_downscale = 240 / 1050.0f;
        Incbin_AskOff = 1;
        Frame_ms = 16;
        Frame_dt_s = 0.016f;
        return true;
    }();
    (void)ready;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), (std::streamsize)size);
    HOGObj::LoadOneHog(1, path, 1);
    for (int i = 0; i < HOG_Pool_Count; ++i)
        if (HOG_Pool[i]) HOG_Pool[i]->Add_Or_Subtract_From_Z(1);
    hog_crt = 1;
    hog_completed = 0;
    for (int f = 0; f < 6; ++f) {
        PlatInput_BeginFrame();
        PlatInput_OnMouseMove(40 * f, 30 * f);
        PlatInput_OnMouseButton(1, f % 2 == 0);
        Input_Update();
        GObj_DrawAll();
        Hog_UpdateObjects();
        Hog_CheckCompletion();
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    hog_crt = -1;
    Hog_FreeObjects();
    return 0;
}
