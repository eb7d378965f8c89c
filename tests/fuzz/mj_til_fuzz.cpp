// libFuzzer target: any bytes as a mahjong layout file. The reader checks the layout; one it takes
// is dealt onto the table, given the pointer with clicks and drawn for a few frames, as in play.
// A layout is outside input: nothing may crash, read past the text or write past the table.
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "minigames/minigames.h"
#include "minigames/mj_local.h"
#include "platform/plat.h"
#include "tests/fuzz/fuzz_screen.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        Fuzz_OpenSmallScreen();
        Frame_ms = 16;
        Frame_dt_s = 0.016f;
        Mj_Tilesets[0] = MjTileset::Create("frost", 9, 4, 4, 1, 1, 4, 0);
        return true;
    }();
    (void)ready;
    PlatRand_Seed(uint32_t(size));
    const std::string text(reinterpret_cast<const char*>(data), size);
    MjLayout layout;
    Mj_ResetTable();
    for (int layout_no : { 1, 3 }) {
        if (!Mj_ParseTilText(text, layout_no, layout, nullptr)) continue;
        if (!Mj_CreateTableFromTil(layout.pos, layout.count, layout.width, layout.height, layout.layers))
            continue;
        for (int frame = 0; frame < 8; ++frame) {
            PlatInput_BeginFrame();
            PlatInput_OnMouseMove((37 * frame * int(size + 1)) % 320, (53 * frame) % 240);
            PlatInput_OnMouseButton(1, frame % 2 == 0);
            Input_Update();
            MjTile::UpdateAll();
            Mj_DrawTiles();
        }
    }
    Mj_FreeTiles();
    return 0;
}
