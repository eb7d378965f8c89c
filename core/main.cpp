// core/main.cpp — the process entry: everything else starts in Program_Entry, which registers the
// files packed into this program before anything else runs.
#include "core/core.h"
#include "platform/plat_file.h"

int main(int argc, char** argv)
{
    size_t count = 0;
    const PlatPackEntry* embedded = PlatPack_Builtin(&count);
    return Program_Entry(argc, argv, embedded, count);
}
