// core/core_standin.cpp — stand-ins for the core's game-log upload and cross-promotion page,
// which later work builds. Each function says what it still lacks.
#include "core/core.h"

// Stand-in: lacks the upload; sends nothing.
int Logs_Upload()
{
    Log_Print("the game-log upload is not built yet: nothing sent");
    return 0;
}
// Stand-in: lacks the cross-promotion list "./resources/cp.cpi", the page and its buttons.
int CrossPromo_Init() { return 0; }
// Stand-in: lacks the page's buttons.
int CrossPromo_Layout() { return 0; }
// Stand-in: lacks the cross-promotion list; it has no entry, so the menu hides its button.
int CrossPromo_Count = 0;
// Stand-in: lacks the cross-promotion page.
void CrossPromo_Open() { Log_Print("CrossPromo_Open: the cross-promotion page is not built yet"); }
