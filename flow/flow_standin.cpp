// flow/flow_standin.cpp — stand-ins for the parts of the game flow not built yet: the story
// machine and its modes, the level-won panel, the boxes, the level logs, the high scores, the
// main menu and the front-end screens. Each function says what it lacks.
#include "flow/flow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/frontend.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"
#include "platform/plat_random.h"
#include "platform/plat_window.h"
#include "spells/spells.h"

int   LevelCrt                = 0;
int   Match_MinigameFromLevel = 0;
int   Wanted_Game_Mode        = 0;
float Fade_Alpha              = 0.0f;

// ---- what the match lifecycle calls -------------------------------------------------------------
int Allow_Castle_Folders = 0;
std::vector<std::string> Flow_StandinCalls;
