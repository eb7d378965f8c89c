// core/core_standin.cpp — stand-in for the core's game-log upload, which later work builds. Each function says what it still lacks.
#include "core/core.h"

// Stand-in: lacks the upload; sends nothing.
int Logs_Upload()
{
    Log_Print("the game-log upload is not built yet: nothing sent");
    return 0;
}
