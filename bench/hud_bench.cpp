// One frame of the level screen's interface alone, update and software drawing, with every panel
// it has: level 12 in the timed style (the candle), the three hammers, the six spells owned, full
// mana flashing, the seven wizards handed out (their panel and button), and the pointer over the
// Bomb's button so that its tooltip and the mana bar's cost show. "frame_share" is the interface's
// time as a share of a 16.7 ms frame.
#include "bench/bench_frame.h"
#include "core/gui.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_random.h"

namespace {

constexpr int HUD_LEVEL = 12;

void SetUpOnce()
{
    static bool done = false;
    if (done) return;
    done = true;
    PlatRand_Seed(12);
    Bench_OpenScreen();
    Bench_LoadLevelScreen();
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
    Bench_CountFrameShare(state);
}

} // namespace

// a fixed workload: the same 600 frames whatever the harness would pick
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
