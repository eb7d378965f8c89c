// libFuzzer target: any bytes given to the level reader, and to the loader of the live board when
// the reader accepts them. A level file is outside input (the saved board lives in the player's
// folder): nothing may crash, read past the bytes or write past the board.
#include "board/board.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        Table_Init();
        Room::Init();
        ProbSet::Init();
        return true;
    }();
    (void)ready;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LevelFileData parsed;
    std::string error;
    if (LevelFile_Parse(bytes, "fuzz.lev", parsed, error)) {
        // what the reader accepts, the writer writes and the reader accepts again
        LevelFileData again;
        if (!LevelFile_Parse(LevelFile_Serialize(parsed), "again.lev", again, error)) __builtin_trap();
        LevelLoad_Bytes(bytes, "fuzz.lev");
        Room::OnLevelStart();
        Room::SetAllToTable(1);
    }
    return 0;
}
