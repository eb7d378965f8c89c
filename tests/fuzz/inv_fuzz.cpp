// libFuzzer target: any bytes as an inventory folder file. The reader fills the folder; the folder
// is then laid out, given the pointer with clicks and drawn for a few frames, written as a running
// copy and read back, as a folder is in play. A folder file is outside input (the running copies
// are plain files in the player's folder): nothing may crash, read past the text, or write past
// the folder table or the object array.
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat.h"
#include "scenes/scenes.h"
#include "tests/fuzz/fuzz_screen.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string root = "/tmp/glintrow_inv_fuzz_" + std::to_string(::getpid());
    static const bool ready = [] {
        Fuzz_OpenSmallScreen();
        X_downscale = 320 / 1680.0f;
        Y_downscale = 240 / 1050.0f;
        Incbin_AskOff = 1;
        Frame_ms = 16;
        Frame_dt_s = 0.016f;
        std::filesystem::create_directories(root + "/data/player0");
        Data_Folder = root + "/data";
        PLAYER_CRT = 0;
        Game_Mode = GAME_MODE_HOG;
        return true;
    }();
    (void)ready;
    // the bytes are the folder's embedded definition; no running copy is left from the last run
    std::filesystem::remove(InvFolder::GetTempFileName(7));
    PlatPack_Clear();
    PlatPack_Register("./images/inventory/folder7_orig.txt", data, size);
    InvFolder* f = InvFolder::Create(7, GAME_MODE_HOG, 0, 0, 0, 0, 0);
    for (int frame = 0; f && InvFolders[7] == f && frame < 6; ++frame) {
        PlatInput_BeginFrame();
        PlatInput_OnMouseMove(50 * frame, 40 * frame);
        PlatInput_OnMouseButton(1, frame % 2 == 0);
        Input_Update();
        InvFolder::HandleUIAll();
        InvFolder::DrawAll();
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    if (InvFolders[7]) {
        InvFolders[7]->SaveFile();
        InvFolder::Create(7, GAME_MODE_HOG, 0, 0, 0, 0, 1);
    }
    Inv_FreeAll();
    return 0;
}
