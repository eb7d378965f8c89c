// libFuzzer target: any bytes as the two generations of a saved match ("match.mtc" and
// "match2.mtc", the input cut in two). The chooser and the loader take a usable one or none, and
// what they load keeps the level, castle and scene inside the game.
#include "board/board.h"
#include "core/core.h"
#include "flow/flow.h"
#include "platform/plat_file.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The two generations live among the embedded files, so that a run touches no disk.
const char* const MATCH_NAME  = "./fuzz/player0/match.mtc";
const char* const MATCH2_NAME = "./fuzz/player0/match2.mtc";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        Match_Path = std::string(PLAT_INCBIN_PREFIX) + "./fuzz/player0/match";
        Match2_Path = std::string(PLAT_INCBIN_PREFIX) + "./fuzz/player0/match2";
        if (!std::freopen("/dev/null", "w", stdout)) std::abort();   // the loader's warnings are of no use here
        return true;
    }();
    (void)ready;
    // the first two bytes say where the input is cut
    const size_t cut = size >= 2 ? ((size_t)data[0] | (size_t)data[1] << 8) % (size - 1) : 0;
    const uint8_t* rest = size >= 2 ? data + 2 : data;
    const size_t rest_size = size >= 2 ? size - 2 : 0;
    const size_t first = std::min(cut, rest_size);
    PlatPack_Clear();
    PlatPack_Register(MATCH_NAME, rest, first);
    PlatPack_Register(MATCH2_NAME, rest + first, rest_size - first);
    if (Match_Load(1)) {
        if (LevelCrt < 1 || LevelCrt > LEVELS_SHIPPED) __builtin_trap();
        if (Current_Castle < 0 || Current_Castle >= CASTLE_ORDER_SIZE) __builtin_trap();
        if (Match_Chosen != 1 && Match_Chosen != 2) __builtin_trap();
    }
    return 0;
}
