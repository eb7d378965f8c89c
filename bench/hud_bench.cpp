// One frame of the level screen's interface alone, update and software drawing, with every panel
// it has: level 12 in the timed style (the candle), the three hammers, the six spells owned, full
// mana flashing, the seven wizards handed out (their panel and button), and the pointer over the
// Bomb's button so that its tooltip and the mana bar's cost show. "frame_share" is the interface's
// time as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "board/board_ingame.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat.h"
#include "platform/plat_random.h"
#include "spells/spells.h"

namespace {

constexpr int    HUD_LEVEL       = 12;
constexpr float  FRAME_MS        = 16.0f;
constexpr double FRAME_MS_BUDGET = 0.0167;   // seconds of a 60 Hz frame

void SetUpOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    PlatRand_Seed(12);
    PlatPack_RegisterBuiltin();
    Incbin_AskOff = 1;
    PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 1680, 1050, false);
    screen_dx = 1680;
    screen_dy = 1050;
    Screen_Center_X = screen_dx / 2;
    Screen_Center_Y = screen_dy / 2;
    Fonts_Load();
    Img_LoadGameImages();
    SMALLGEMS_MODE = 0;
    Board_SetCellSize();
    Tilesets_Init();
    Pieces_Init();
    Board_InitBorders();
    Igi_Load();
    WizardsHall_Init();
    GameZone_Compute();
    Table_Init();
    Border_Init();
    Room::Init();
    ProbSet::Init();
    Frame_ms = FRAME_MS;
    Frame_dt_s = FRAME_MS / 1000.0f;
    Frame_us = FRAME_MS * 1000.0;
    Relaxed_Mode = RELAXED_TIMED;
    Match_Lives = Lives_Max;
    Shop_SetItemOwned(SHOP_HAMMER_FOLDER, SHOP_HAMMER_ALL, 1);   // every hammer
    Match_Start(HUD_LEVEL, 0, 0);
    for (int i = 0; i < 120; ++i) {         // the board revealed
        PlatInput_BeginFrame();
        Input_Update();
        Ingame_Update();
        ++Frame_Counter;
    }
    Spells_GrantSet();
    Wizards_DevAll();
    Mana_Add(Mana_Capacity[Match_ManaLevel]);
    GUIBtn* bomb = Igi_Buttons[IGI_BTN_SPELL0 + SPELL_BOMB];
    if (bomb) PlatInput_OnMouseMove((int)bomb->x + 20, (int)bomb->y + 20);
}

void BM_HudFrame(benchmark::State& state)
{
    SetUpOnce();
    for (auto _ : state) {
        PlatInput_BeginFrame();
        Input_Update();
        Igi_Draw();
        SpellBtn_DrawTooltip();
        ++Frame_Counter;
    }
    state.counters["frame_share"] = benchmark::Counter(
        FRAME_MS_BUDGET, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

// a fixed workload: the same 600 frames whatever the harness would pick
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
