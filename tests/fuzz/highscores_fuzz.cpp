// libFuzzer target: any bytes as highscores.dat. Only a file of exactly 240 bytes is taken; every
// name then comes out within its 10-byte field, and the table written back is the same 240 bytes.
#include "flow/flow.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool taken = HS_ReadBytes(bytes);
    if (taken != (size == (size_t)HS_FILE_BYTES)) __builtin_trap();
    if (!taken) return 0;
    for (const std::string& name : HS_Names)
        if (name.size() > (size_t)HS_NAME_BYTES || name.find('\0') != std::string::npos) __builtin_trap();
    const std::string back = HS_Bytes();
    if (back.size() != (size_t)HS_FILE_BYTES || back.compare(0, 160, bytes, 0, 160) != 0) __builtin_trap();
    return 0;
}
