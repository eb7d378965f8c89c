// minigames/minigames_standin.cpp — stand-ins for the mini-games subsystem: just enough for
// start-up, the mode table and the exit sequence. Each function says what it still lacks.
#include "minigames/minigames.h"

#include "core/core.h"

int MiniGame_ReturnMode = GAME_MODE_MAINMENU;
