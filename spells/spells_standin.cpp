// spells/spells_standin.cpp — stand-ins for the spells and in-game interface subsystem: just
// enough for start-up, the mode table and the main loop. Each function says what it still lacks.
#include "spells/spells.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/board_ingame.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"

std::vector<std::string> Spells_StandinCalls;

// Stand-in: lacks the badge picture; draws the number on a dark oval of text height.
void Igi_DrawBubbleNumber(int number, int x, int y)
{
    const std::string text = std::to_string(number);
    Font_Select(Font_FitWidth(text, 31, 220));
    PlatDraw_SetColor(10, 24, 60);
    Gfx_DrawShadowBox(x, y, 220, 56, 0.55f);
    PlatDraw_SetColor(255, 226, 120);
    Txt_DrawCentered(text, x, y);
    PlatDraw_SetColor(255, 255, 255);
}
