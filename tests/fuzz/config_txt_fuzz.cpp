// libFuzzer target: any text as config.txt. Every key reads without fault, and replacing one key's
// value changes that value and no other key's.
#include "core/core.h"
#include "flow/flow.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// Keep each name here once: a repeated one would change along with the picked key and trip the
// final check.
const char* const KEYS[] = {
    "PLAYER0", "PLAYER5", "PLAYER9", "PLAYER_CRT", "FX_VOL", "MUSIC_VOL", "AMBIENT_VOL", "WINDOWED_MODE",
    "WIDESCREEN_MODE", "LOWRESOLUTION_MODE", "SMALLGEMS_MODE", "VIDEO_DRIVER", "LEVELS_COUNT",
    "USERS_COUNT", "SLOW_PC", "BG_LIGHT", "VERSION", "OVERALL_DIFF0", "OVERALL_DIFF4", "STORY_STEP",
};
constexpr size_t KEY_COUNT = sizeof KEYS / sizeof KEYS[0];
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // The first byte picks the key and the rest is the text: 23 % 20 gives 3, PLAYER_CRT. An empty
    // input, with no byte to read, has already returned.
    const size_t pick = data[0] % KEY_COUNT;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Config_ApplyText(text);
    if (PLAYER_CRT < 0 || PLAYER_CRT >= PLAYERS_MAX) __builtin_trap();

    std::string before[KEY_COUNT];
    for (size_t k = 0; k < KEY_COUNT; ++k) before[k] = Config_GetValue(text, KEYS[k]);
    std::string changed = text;
    // A refused replacement must leave the text exactly as it was.
    if (!Config_ReplaceValue(changed, KEYS[pick], "7")) {
        if (changed != text) __builtin_trap();
        return 0;
    }
    for (size_t k = 0; k < KEY_COUNT; ++k) {
        const std::string now = Config_GetValue(changed, KEYS[k]);
        // The picked key must read back as exactly "7", the others as they did before the edit.
        if (k == pick ? now != "7" : now != before[k]) __builtin_trap();
    }
    return 0;
}
