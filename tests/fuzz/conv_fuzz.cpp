// libFuzzer target: any bytes as the conversation file. The reader builds its tables; then every
// dialog it kept is started, moved on by clicks and keys and drawn until it ends. A conversation
// file is outside input (a player may edit it): nothing may crash, read past the text or write
// past a table.
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat.h"
#include "scenes/scenes.h"
#include "tests/fuzz/fuzz_screen.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Frame()
{
    PlatInput_BeginFrame();
    Input_Update();
    Dlg_HandleUI();
    Dlg_DrawAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        Fuzz_OpenSmallScreen();
        Screen_Center_Y = 120;
        Incbin_AskOff = 1;
        Frame_dt_s = 0.05f;
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ConvChar::ReadAllFromFile(text);
    ConvDlg::ReadAllFromFile(text);
    int started = 0;                        // a few dialogs an input keep the runs short
    for (int id = 0; id < ConvDlgs_Count && started < 12; ++id) {
        if (ConvDlgs[id].id != id) continue;
        ++started;
        ConvDlg::Start(id, 0);
        for (int f = 0; f < 8 && Dlg_AnyOpen(); ++f) {
            if (f % 2) PlatInput_OnText("x");
            Frame();
        }
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    return 0;
}
