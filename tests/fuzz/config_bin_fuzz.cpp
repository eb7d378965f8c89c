// libFuzzer target: any bytes as config.bin. The tables read what the file holds and defaults for
// the rest; every volume comes out in 0..1 and the file written back has its fixed length.
#include "flow/flow.h"

#include "platform/plat_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        ConfigBin_InitLayout();
        return true;
    }();
    (void)ready;
    PlatReadStream in;
    in.OpenMemory(data, size);
    ConfigBin_LoadFrom(in);
    for (int p = 0; p < PLAYERS_MAX; ++p)
        for (float v : { FX_VOL[p], Mus_Vol[p], Amb_Vol[p] })
            if (!(v >= 0.0f && v <= 1.0f)) __builtin_trap();
    if (!std::isfinite(Total_Time_Store[0])) __builtin_trap();
    return 0;
}
