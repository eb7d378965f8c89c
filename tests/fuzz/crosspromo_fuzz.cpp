// libFuzzer target: any bytes as the promotion list "cp.cpi". At most four games are kept, each
// numbered 1..5 with an address that holds no line break, and no page outside 1..4 is filled.
#include "core/core.h"
#include "flow/crosspromo.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int count = CrossPromo_Parse(bytes);
    if (count < 0 || count > CROSSPROMO_PAGES || count != CrossPromo_Count) __builtin_trap();
    for (int page = 0; page < CROSSPROMO_SLOTS; ++page) {
        const bool used = page >= 1 && page <= count;
        const int game = CrossPromo_GameId[page];
        if (used != (game != 0)) __builtin_trap();
        if (used && (game < 1 || game > 5)) __builtin_trap();
        if (CrossPromo_Url[page].find_first_of("\r\n") != std::string::npos) __builtin_trap();
        if (!used && !CrossPromo_Url[page].empty()) __builtin_trap();
    }
    return 0;
}
