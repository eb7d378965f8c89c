// fx/intro_reveal.cpp — the board's reveal at a level start: a map of alphas that grows from one
// or more seed cells of the room and spreads by diffusion until the room is full. Input during the
// reveal cuts it short. The window comes from the level file, so it is kept inside the map
// whatever the file says.
#include "fx/fx_local.h"

#include <algorithm>

#include "board/board.h"
#include "board/board_ingame.h"
#include "core/core.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"

float IntroReveal_Map[INTRO_REVEAL_SIZE][INTRO_REVEAL_SIZE];
int   IntroReveal_Pattern = 0;
int   IngameIntro_On = 0;

namespace {

const int   REVEAL_LAST = INTRO_REVEAL_CELLS - 1;   // 149: the last column or row seeded or written
const int   REVEAL_CLEARED = 152;                   // entries cleared per side at a reset
const float SEED = 0.001f, SEED_RANDOM = 0.0005f;
const int   MOUSE_LEFT_BUTTON = 1, MOUSE_RIGHT_BUTTON = 2;

// Columns x..x2 and rows y..y2 of the room, both ends included (one beyond the room's own cells).
struct Window {
    int x = 0, y = 0, x2 = -1, y2 = -1;
};

Window CurrentWindow()
{
    Window w;
    if (!Room_crt_obj) return w;
    w.x = std::clamp((int)Room_crt_obj->x_cell, 0, REVEAL_LAST);
    w.y = std::clamp((int)Room_crt_obj->y_cell, 0, REVEAL_LAST);
    w.x2 = std::clamp((int)Room_crt_obj->x2_cell, 0, REVEAL_LAST);
    w.y2 = std::clamp((int)Room_crt_obj->y2_cell, 0, REVEAL_LAST);
    return w;
}

void Seed(const Window& w)
{
    switch (IntroReveal_Pattern) {
    case 0:
        IntroReveal_Add(w.x + (w.x2 - w.x) / 2, w.y + (w.y2 - w.y) / 2, SEED);
        break;
    case 1:
        IntroReveal_Add(w.x, w.y, SEED);
        IntroReveal_Add(w.x2, w.y2, SEED);
        IntroReveal_Add(w.x2, w.y, SEED);
        IntroReveal_Add(w.x, w.y2, SEED);
        break;
    case 2:
        IntroReveal_Add(w.x, w.y, SEED);
        IntroReveal_Add(w.x2, w.y2, SEED);
        break;
    case 3:
        IntroReveal_Add(w.x2, w.y, SEED);
        IntroReveal_Add(w.x, w.y2, SEED);
        break;
    default:
        IntroReveal_Add(PlatRand_Int(w.x, w.x2), PlatRand_Int(w.y, w.y2), SEED_RANDOM);
        break;
    }
}

// The player's wish to skip: one typed key taken, else either mouse button or left Ctrl held.
bool InputSeen()
{
    if (PlatInput_GetChar() != 0) return true;
    return PlatInput_MouseDown(MOUSE_LEFT_BUTTON) || PlatInput_MouseDown(MOUSE_RIGHT_BUTTON) ||
           PlatInput_KeyDown(VK_LCONTROL);
}

} // namespace

int IntroReveal_Create()
{
    for (auto& column : IntroReveal_Map) std::fill(std::begin(column), std::end(column), 0.0f);
    return 0;
}

int IntroReveal_ResetForLevel()
{
    GUI_RelayoutAll();
    IngameIntro_On = 1;
    for (int i = 0; i < REVEAL_CLEARED; ++i)
        for (int j = 0; j < REVEAL_CLEARED; ++j) IntroReveal_Map[i][j] = 0.0f;
    IntroReveal_Pattern = PlatRand_Int(0, 4);
    Global_Alpha = 0.0f;
    return 0;
}

void IntroReveal_Add(int column, int row, float amount)
{
    if (column < 0 || column > REVEAL_LAST || row < 0 || row > REVEAL_LAST) return;
    IntroReveal_Map[column][row] = std::min(IntroReveal_Map[column][row] + amount, 1.0f);
}

int IntroReveal_Step()
{
    if (!IngameIntro_On) return 0;
    const Window w = CurrentWindow();
    Seed(w);
    int result = 0;
    bool full = true;
    for (int i = w.x; i <= w.x2; ++i) {
        for (int j = w.y; j <= w.y2; ++j) {
            float sum = 0.0f;
            int n = 0;
            if (i >= 1) { sum += IntroReveal_Map[i - 1][j]; ++n; }
            if (i <= REVEAL_LAST - 1) { sum += IntroReveal_Map[i + 1][j]; ++n; }
            if (j >= 1) { sum += IntroReveal_Map[i][j - 1]; ++n; }
            if (j <= REVEAL_LAST - 1) { sum += IntroReveal_Map[i][j + 1]; ++n; }
            float v = sum / (4.0f * (float)n) + IntroReveal_Map[i][j];
            if (InputSeen()) {
                result = 1;
                break;                  // the rest of this column waits for the next frame
            }
            if (v >= 1.0f) v = 1.0f;
            else full = false;
            IntroReveal_Map[i][j] = v;
        }
    }
    if (full) IngameIntro_On = 0;
    return result;
}

float IntroReveal_Get(int x, int y, int pixel)
{
    if (pixel == 1) {
        if (Cell_DX <= 0 || Cell_DY <= 0) return -1.0f;
        x = (x - Table_X0) / Cell_DX;
        y = (y - Table_Y0) / Cell_DY;
        if (x < 0 || x > Table_DX || y < 0 || y > Table_DY) return -1.0f;
    }
    if (x + 1 < 0 || x + 1 >= INTRO_REVEAL_SIZE || y + 1 < 0 || y + 1 >= INTRO_REVEAL_SIZE) return -1.0f;
    return IntroReveal_Map[x + 1][y + 1];
}
