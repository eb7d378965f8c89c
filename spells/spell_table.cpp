// spells/spell_table.cpp — the spell table: registration, the owned levels, the life of a cast
// (taken, held, running, cancelled), the per-frame entry points of the match-3 mode and the mana
// rule. The area, piece and path spells fill the hooks (spells_area.cpp, spells_piece.cpp,
// spells_held.cpp).
#include "spells/spells.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"
#include "spells/spells_local.h"

SpellType* Spell_Types[SPELL_SLOTS];
SpellData  Spell_Datas[SPELL_SLOTS];
int   SpellsRuning      = 0;
int   Spellsticked      = 0;
int   SpellsAllowGame   = 1;
int   Mana_Capacity[MANA_LEVELS] = {160, 160, 160, 160, 160, 160};
int   Spell_Delay_Timer = 0;
int   Spell_TimeStop_On = 0;
float Revelation_Glow   = 0.0f;
float SpellFrame_Anim   = 0.0f;
float SpellFrame_Angle  = 0.0f;
int   Spells_AnyOwned   = 0;

namespace {
inline constexpr int MANA_CAPACITY = 160;
SpellType Spell_TypeStore[SPELL_SLOTS];     // the definitions Spell_Types points into
bool      Spells_Built = false;
inline bool SpellIdOk(int spell) { return spell >= 0 && spell < SPELL_IDS; }
inline bool LevelOk(int level) { return level >= -1 && level < SPELL_LEVELS; }
} // namespace

int Spell_NoHook(int) { return 0; }

void SpellType::New()
{
    *this = SpellType{};
}

void Spell_Define(int index, SpellHook interf, SpellHook sticked, SpellHook table, SpellHook action,
                  const SpellLevelValues& mana, const SpellLevelValues& d1, const int* d2, const int* d3)
{
    SpellType* t = Spell_Types[index];
    if (!t) return;
    const int lv = std::clamp(t->level, 0, SPELL_LEVELS - 1);
    t->OnInterfClick = interf;
    t->OnMouseSticked = sticked;
    t->OnTableClick = table;
    t->Action = action;
    t->level_max = SPELL_LEVEL_MAX;
    t->mana = mana[lv];
    t->data1 = d1[lv];
    t->data2 = d2 ? d2[lv] : 0;
    t->data3 = d3 ? d3[lv] : 0;
}

SpellType* Spell_Register(int spell, int level, void (*init)(int index))
{
    if (!SpellIdOk(spell) || level < 0 || level >= SPELL_LEVELS) return nullptr;
    const int index = spell * SPELL_LEVELS + level;
    if (!Spell_Types[index]) {
        Spell_TypeStore[index].New();
        Spell_Types[index] = &Spell_TypeStore[index];
    }
    Spell_Types[index]->spell = spell;
    Spell_Types[index]->level = level;
    SpellData& d = Spell_Datas[index];
    d.spell = spell;
    d.level = level;
    if (init) init(index);
    d.level_crt = d.enabled = d.runing = d.mouse_sticked = 0;
    return Spell_Types[index];
}

int Spells_Init()
{
    if (Spells_Built) return 0;
    Spells_Built = true;
    for (int i = 0; i < SPELL_SLOTS; ++i) {
        Spell_Types[i] = nullptr;
        Spell_Datas[i] = SpellData{};
    }
    for (int& m : Mana_Capacity) m = MANA_CAPACITY;
    struct Registration { int spell; void (*init)(int); };
    // the order of registration; the Stomper comes twice with the same numbers
    static constexpr Registration order[] = {
        {SPELL_FIREBALL, Fireball_Init},           {SPELL_BOMB, Bomb_Init},
        {SPELL_CHROMA_FRENZY, ChromaFrenzy_Init},  {SPELL_LAUNCHER, Launcher_Init},
        {SPELL_CHAIN_BREAKER, ChainBreaker_Init},  {SPELL_CHAIN_LIGHTNING, ChainLightning_Init},
        {SPELL_WIZ_CHAIN_BREAKER, ChainBreaker_Init}, {SPELL_MAGIC_SWORD, MagicSword_Init},
        {SPELL_STOMPER, Stomper_Init},             {SPELL_BOG_BLASTER, BogBlaster_Init},
        {SPELL_CHROMA_PATH, ChromaPath_Init},      {SPELL_REVELATION, Revelation_Init},
        {SPELL_STOMPER, Stomper_Init},             {SPELL_MAGIC_CATCH, MagicCatch_Init},
    };
    for (const Registration& r : order)
        for (int level = 0; level < SPELL_LEVELS; ++level) Spell_Register(r.spell, level, r.init);
    return 0;
}

int Spells_ForEach(void (*fn)(int index), int only_enabled)
{
    for (int i = 0; i < SPELL_SLOTS; ++i) {
        if (only_enabled == 1 && Spell_Datas[i].enabled == 0) continue;
        fn(i);
    }
    return 0;
}

namespace {
// Nothing held, nothing running, nothing enabled, the counters 0.
void ClearCastState()
{
    for (SpellData& d : Spell_Datas) d.runing = d.mouse_sticked = d.enabled = 0;
    SpellsRuning = 0;
    Spellsticked = 0;
    SpellsAllowGame = 1;
    Spell_TimeStop_On = 0;
}
} // namespace

int Spells_ResetAll()
{
    ClearCastState();
    Revelation_Glow = 0.0f;
    Wizard_ResetPower();
    return 0;
}

void Spells_ResetAfterLoad()
{
    ClearCastState();
    for (int s = 0; s < SPELL_IDS; ++s) {
        int& lv = Spell_Datas[s * SPELL_LEVELS].level_crt;
        if (!LevelOk(lv)) lv = -1;
    }
}

void Spell_Cancel(int index)
{
    if (index < 0 || index >= SPELL_SLOTS) return;
    SpellData& d = Spell_Datas[index];
    if (d.mouse_sticked == 0) return;
    if (d.runing > 0 && SpellsRuning > 0) --SpellsRuning;
    d.mouse_sticked = 0;
    d.runing = 0;
    Spellsticked = std::max(Spellsticked - 1, 0);
    if (Spell_IsWizardSpell(index / SPELL_LEVELS)) WizardBtn_ToggleHeld();
}

void Spells_CancelHeld() { Spells_ForEach(Spell_Cancel, 0); }

int Spells_UpdateActions()
{
    if (SpellsRuning == 0) return 0;
    SpellsAllowGame = 1;
    bool any = false;
    for (int i = 0; i < SPELL_SLOTS; ++i) {
        SpellData& d = Spell_Datas[i];
        if (d.runing == 0) continue;
        const SpellType* t = Spell_Types[i];
        if (!t || t->Action == Spell_NoHook) {
            // nothing will ever end it: it stops here and counts no longer, so the level clock
            // (which waits while a spell runs) goes on
            d.runing = 0;
            SpellsRuning = std::max(SpellsRuning - 1, 0);
            continue;
        }
        t->Action(i);
        any = any || d.runing != 0;
    }
    // a count left over by a lost entry would stop the clock for good
    if (!any) SpellsRuning = 0;
    return SpellsAllowGame == 0 ? 1 : 0;
}

int Spells_UpdateSticked()
{
    if (Spellsticked == 0) return 0;
    if (PlatInput_KeyDown(VK_ESCAPE) || Mouse_R_ShortClick) {
        Mouse_R_ShortClick = 0;
        Spells_CancelHeld();
        return 0;
    }
    for (int i = 0; i < SPELL_SLOTS; ++i) {
        const SpellData& d = Spell_Datas[i];
        if (d.enabled == 0 || d.mouse_sticked == 0 || !Spell_Types[i]) continue;
        Spell_Types[i]->OnMouseSticked(i);
    }
    Hint_Timer = Hint_TimerStart();
    return 0;
}

int Spells_OnTableClick()
{
    if (Spellsticked == 0) return 1;
    for (int i = 0; i < SPELL_SLOTS; ++i) {
        const SpellData& d = Spell_Datas[i];
        if (d.enabled == 0 || d.mouse_sticked == 0 || !Spell_Types[i]) continue;
        Spell_Types[i]->OnTableClick(i);
    }
    return 0;
}

int Spell_IsBusy(int spell)
{
    if (!SpellIdOk(spell)) return 0;
    for (int lv = 0; lv < SPELL_LEVELS; ++lv) {
        const SpellData& d = Spell_Datas[spell * SPELL_LEVELS + lv];
        if (d.enabled == 1 || d.mouse_sticked == 1 || d.runing == 1) return 1;
    }
    return 0;
}

int Spell_IsRunning(int spell)
{
    if (!SpellIdOk(spell)) return 0;
    for (int lv = 0; lv < SPELL_LEVELS; ++lv)
        if (Spell_Datas[spell * SPELL_LEVELS + lv].runing == 1) return 1;
    return 0;
}

void Spells_ClearOwned()
{
    for (int s = 0; s < SPELL_IDS; ++s) {
        Spell_Datas[s * SPELL_LEVELS].level_crt = -1;
        Spell_Datas[s * SPELL_LEVELS].enabled = 0;
    }
}

int Spell_GetLevel(int spell)
{
    if (!Spells_Built) Spells_Init();
    if (!SpellIdOk(spell)) return -1;
    const int lv = Spell_Datas[spell * SPELL_LEVELS].level_crt;
    return LevelOk(lv) ? lv : -1;
}

int Spell_SetLevel(int spell, int level)
{
    if (!SpellIdOk(spell) || !LevelOk(level)) return -1;
    Spells_AnyOwned = 1;
    Spell_Datas[spell * SPELL_LEVELS].level_crt = level;
    return 0;
}

int Spell_GetIndex(int spell)
{
    const int lv = Spell_GetLevel(spell);
    if (lv < 0) return -1;
    const int index = spell * SPELL_LEVELS + lv;
    return Spell_Types[index] ? index : -1;     // an unregistered entry has no hooks to call
}

int Spell_SetData1(int spell, int value)
{
    if (!SpellIdOk(spell) || !Spell_Types[spell * SPELL_LEVELS]) return -1;
    Spell_Types[spell * SPELL_LEVELS]->data1 = value;
    return 0;
}

void Spells_GrantSet()
{
    for (int spell : {SPELL_LAUNCHER, SPELL_CHAIN_BREAKER, SPELL_CHAIN_LIGHTNING, SPELL_FIREBALL, SPELL_BOMB,
                      SPELL_CHROMA_FRENZY})
        Spell_SetLevel(spell, 0);
}

int Cells_AnyInRect(int (*test)(int x, int y), int x, int y, int w, int h)
{
    for (int cy = y; cy < y + h; ++cy)
        for (int cx = x; cx < x + w; ++cx)
            if (test(cx, cy) == 1) return 1;
    return 0;
}

int Wizard_ResetPower()
{
    if (!Wizard_crt || Wizard_crt->Id == -1) return 0;
    Wizard_Power = 0;
    Wizard_scale_Refill_bar = 0;
    Wizard_crt->Refill_level = 0;
    for (TWizard& w : Wizards)
        if (w.Id == Wizard_crt->Id) {
            w.Refill_level = 0;
            break;
        }
    Wizard_crt->Current_bar_frame = 0;
    Wizard_crt->fading_bar_step = 0;
    return 0;
}

int WizardBtn_ToggleHeld()
{
    if (!Wizard_Btn) return 0;
    if (Wizard_Btn->fade_transition_speed > 0) {
        Wizard_Btn->fade_transition_prev_states = Wizard_Btn->states;
        Wizard_Btn->fade_transition_prev_alpha = 1.0f;
        Wizard_Btn->fade_transition_new_alpha = 0.0f;
    }
    Wizard_Btn->states ^= BTN_ST_SELECTED;
    Wizard_Btn->states |= BTN_ST_RELEASED;
    return 0;
}

void Spell_ClearWizard()
{
    Wizard_ResetPower();
    if (Wizard_Btn) Wizard_Btn->states = BTN_ST_RELEASED;
}

void Spell_PayCast(int index)
{
    if (index < 0 || index >= SPELL_SLOTS || !Spell_Types[index]) return;
    const SpellType& t = *Spell_Types[index];
    if (t.mana != 0) Mana_Add(-t.mana);
    if (Spell_IsWizardSpell(t.spell)) Spell_ClearWizard();
}

// ---- shared steps of the spells ----------------------------------------------------------------

bool Spell_TakeCheck()
{
    if (Spellsticked == 0) return true;
    Spells_CancelHeld();
    return false;
}

float Spell_FxVolume() { return PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? FX_VOL[PLAYER_CRT] : 0.0f; }

void Spell_PickUpSound(float rate) { Snd_Play(Snd_PieceSwap, Spell_FxVolume(), rate, Mouse_X); }

void Spell_Hold(int index, bool keep_running)
{
    SpellData& d = Spell_Datas[index];
    d.mouse_sticked = 1;
    if (!keep_running) d.runing = 0;
    ++Spellsticked;
    SpellFrame_Anim = 0.0f;
    Spell_PickUpSound(2.0f);
}

void Spell_Release(int index)
{
    SpellData& d = Spell_Datas[index];
    if (d.mouse_sticked == 0) return;
    d.mouse_sticked = 0;
    Spellsticked = std::max(Spellsticked - 1, 0);
}

void Spell_Run(int index)
{
    SpellData& d = Spell_Datas[index];
    if (d.runing) return;
    d.runing = 1;
    ++SpellsRuning;
}

void Spell_End(int index)
{
    SpellData& d = Spell_Datas[index];
    if (!d.runing) return;
    d.runing = 0;
    SpellsRuning = std::max(SpellsRuning - 1, 0);
}

void Spell_RefusalRing(int x, int y, int count)
{
    Gfx_EmitCircle(count, Table_X0 + x * Cell_DX + Cell_HalfDX - Screen_X, Table_Y0 + y * Cell_DY + Cell_HalfDY - Screen_Y,
                   -1, 1.0f, 255, 255, 255, img_halo_cancursor, 100, 0);
}

bool Spell_InRoom(int x, int y) { return Table_InBounds(x, y) && Room::IsInsideCrt(x, y); }

bool Spell_ScreenPointInZone(int x, int y)
{
    return x > GameZone_X && x < GameZone_X + gamezone_dx && y > GameZone_Y && y < GameZone_Y + gamezone_dy;
}

bool Spell_CellCentreInZone(int x, int y)
{
    return Spell_ScreenPointInZone(Table_X0 + x * Cell_DX + Cell_HalfDX - Screen_X,
                                   Table_Y0 + y * Cell_DY + Cell_HalfDY - Screen_Y);
}

int Spell_Rand(int lo, int hi) { return lo <= hi ? PlatRand_Int(lo, hi) : PlatRand_Int(hi, lo); }
float Spell_Rnd(float lo, float hi) { return lo <= hi ? PlatRand_Float(lo, hi) : PlatRand_Float(hi, lo); }

void Spell_ScrollToPoint(int x, int y, int ms)
{
    const int to_x = x - (GameZone_X + gamezone_dx / 2);
    const int to_y = y - (GameZone_Y + gamezone_dy / 2);
    Scroll_StartTo(Screen_X, Screen_Y, to_x, to_y, ms, 0, -1);
}

bool Spell_HoveredCell(int* x, int* y)
{
    if (!Mouse_in_Table || !Table_InBounds(Cell_Hovered.x, Cell_Hovered.y)) return false;
    *x = Cell_Hovered.x;
    *y = Cell_Hovered.y;
    return true;
}

std::string Spells_DumpList(int what)
{
    std::string out;
    for (int i = 0; i < SPELL_SLOTS; ++i) {
        const SpellData& d = Spell_Datas[i];
        int level = i % SPELL_LEVELS;
        if (what == 0) {
            if (i % SPELL_LEVELS != 0 || !Spell_Types[i] || Spell_GetLevel(i / SPELL_LEVELS) < 0) continue;
            level = Spell_GetLevel(i / SPELL_LEVELS);
        } else if ((what == 1 && !d.mouse_sticked) || (what == 2 && !d.runing)) {
            continue;
        }
        if (!out.empty()) out += ",";
        out += std::to_string(i / SPELL_LEVELS) + "." + std::to_string(level);
    }
    return out;
}

void Spell_AdvanceFrame(float per_s, int wrap, float angle_per_s)
{
    SpellFrame_Anim += per_s * Frame_dt_s;
    if (SpellFrame_Anim >= (float)wrap) SpellFrame_Anim = std::fmod(SpellFrame_Anim, (float)wrap);
    SpellFrame_Angle += angle_per_s * Frame_dt_s;
    if (SpellFrame_Angle >= 360.0f) SpellFrame_Angle = std::fmod(SpellFrame_Angle, 360.0f);
}
