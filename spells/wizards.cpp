// spells/wizards.cpp — the seven wizards: their records, the shared refill of their power, the
// choice of the current wizard, their level-ups and their saved form. Their hall screen lives in
// wizard_hall.cpp, their button on the level screen in wizard_panel.cpp.
#include "spells/spells.h"

#include <algorithm>
#include <cmath>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/spells_local.h"

TWizard       Wizards[WIZARDS];
TWizard*      Wizard_crt            = nullptr;
int           Wizards_Active_Count  = 0;
int           Wizards_Count         = 0;
float         Wizard_Power          = 0;
float         Wizard_scale_Refill_bar = 0;
Wizard_Save_table Wizard_SaveArray[WIZARDS];

namespace {

constexpr int   FILL_STEPS = 150;           // the power reports each 1/150 it passes

int ClampLevel(int level) { return std::clamp(level, 0, WIZARD_POWER_LEVELS - 1); }

} // namespace

// ---- one wizard -------------------------------------------------------------------------------

void TWizard::mInit(int id)
{
    Id = id;
    Refill_level = 0;
    m_disabled = 1;
    m_invisible = 1;
    Gfx_angle = (float)Spell_Rand(1, 360);
    for (float& f : Gfx_frame) f = (float)Spell_Rand(1, 31);
}

void TWizard::mSetLevel(int level)
{
    Power_Level = level;
    PlatImage* off = g_WizardsHall ? g_WizardsHall->m_level_icon_imgs[0] : nullptr;
    PlatImage* on = g_WizardsHall ? g_WizardsHall->m_level_icon_imgs[1] : nullptr;
    const bool known = level >= 0 && level < WIZARD_POWER_LEVELS;
    m_level_icon1_img = known ? on : off;
    m_level_icon2_img = known && level >= 1 ? on : off;
    m_level_icon3_img = known && level >= 2 ? on : off;
}

// ---- the current wizard -----------------------------------------------------------------------

int Wizard_CurrentId() { return Wizard_crt ? Wizard_crt->Id : -1; }

void Wizard_Select(int id)
{
    if (g_WizardsHall) {
        g_WizardsHall->mSelectWizard(id);
        return;
    }
    // before the hall is made (tests of the spells alone) the wizard is only remembered
    Wizard_crt = nullptr;
    if (id < 0 || id >= WIZARDS) return;
    Wizards[id].Id = id;
    Wizard_crt = &Wizards[id];
}

float Wizard_RefillLevel() { return Wizard_crt ? Wizard_crt->Refill_level : 0.0f; }

void TWizardsHall::mSelectWizard(int id)
{
    // an id beyond the seven (a damaged save) is no wizard at all
    if (id < 0 || id >= WIZARDS) {
        Wizard_crt = nullptr;
        return;
    }
    Wizard_crt = &Wizards[id];
    mCheckWizBtnStates();
    if (!Wizard_Btn) {
        WizardBtn_Create();
        Spells_ScanTargets();
    }
}

void TWizardsHall::mActivateWizard(int id)
{
    if (id < 0 || id >= WIZARDS) return;
    Wizards[id].m_activated = Wizards[id].m_activated == 1 ? 0 : 1;
}

void TWizardsHall::mCheckWizBtnStates()
{
    for (TWizard& w : Wizards) {
        GUIBtn* b = w.m_btn;
        if (!b) continue;
        const int before = b->states;
        if (&w == Wizard_crt) {
            w.m_disabled = 0;
            w.m_invisible = 0;
            if (!(b->states & BTN_ST_SELECTED)) b->states = BTN_ST_SELECTED;
        } else {
            if (w.m_disabled) {
                if (!(b->states & BTN_ST_DISABLED)) b->states = BTN_ST_DISABLED;
            } else if (!(b->states & BTN_ST_RELEASED)) {
                b->states = BTN_ST_RELEASED;
            }
            if (w.m_invisible) b->states |= BTN_ST_HIDDEN;
            else b->states &= ~BTN_ST_HIDDEN;
        }
        if (before != b->fade_transition_prev_states) {
            b->fade_transition_prev_states = before;
            b->fade_transition_prev_alpha = 1.0f;
            b->fade_transition_new_alpha = 0.0f;
        }
        if (b->fade_transition_speed == 0) {
            b->fade_transition_prev_alpha = 0.0f;
            b->fade_transition_new_alpha = 1.0f;
        }
    }
}

// ---- the refill -------------------------------------------------------------------------------

float Wizards_RefillFactor()
{
    const float n = (float)std::max(std::abs(Wizards_Active_Count), 1);
    const int style = Style_Bits();
    const bool few = std::abs(Wizards_Active_Count) <= 2;
    if (style & RELAXED_MOVES) {
        if (style & MATCH_FLAG_MANIAC) return 1.5f - n / 7.0f;
        return (few ? 1.7f : 1.5f) - n / 7.0f;
    }
    return (few ? 1.6f : 1.4f) - n / 7.0f;
}

void TWizardsHall::Wizards_Update_Refills()
{
    const float f = Wizards_RefillFactor();
    DebugDraw_Add("fspeed: ", f, 900, 700);
    for (TWizard& w : Wizards) {
        w.Refill_Speed = w.Spell_fillSpeed[ClampLevel(w.Power_Level)];
        const float old = w.Refill_level;
        w.Refill_level += w.Refill_Speed * Frame_dt_s * Ingame_GainFactor * f;
        w.Just_Fullfilled = (int)(w.Refill_level * FILL_STEPS) > (int)(old * FILL_STEPS) ? WIZARD_FILL_STEP : 0;
        if (old < 1.0f && w.Refill_level >= 1.0f) {
            w.Refill_level = 1.0f;
            w.Just_Fullfilled = WIZARD_FILL_FULL;
        } else if (w.Refill_level >= 1.0f) {
            w.Refill_level = 1.0f;
        }
    }
}

// ---- the level's wizards ----------------------------------------------------------------------

void Wizards_LevelStart()
{
    Wizard_crt = nullptr;
    Wizards_Count = 0;
    for (TWizard& w : Wizards) {
        w.m_disabled = 1;
        w.m_invisible = 1;
    }
    // a level without wizards shows no button left over from the last one
    if (Wizard_Btn) GUIBtn_FreeLater(Wizard_Btn);
    Wizard_Btn = nullptr;
}

void WizardsHall_SetFromLevel(const int status[WIZARDS], int counted, int wizard_crt)
{
    Wizards_Count = counted;
    Wizard_Select(std::max(wizard_crt, 0));
    Wizards_Active_Count = 0;
    for (int i = 0; i < WIZARDS; ++i) {
        TWizard& w = Wizards[i];
        w.mSetLevel(w.Power_Level);
        if (status[i] <= 0) continue;
        w.m_disabled = 0;
        w.m_activated = 1;
        w.m_invisible = 0;
        ++Wizards_Active_Count;
    }
    if (g_WizardsHall) g_WizardsHall->mCheckWizBtnStates();
}

void Wizards_DevAll()
{
    for (TWizard& w : Wizards) {
        w.m_disabled = 0;
        w.m_activated = 1;
        w.m_invisible = 0;
        w.Refill_level = 1.0f;
    }
    Wizards_Count = WIZARDS;
    Wizards_Active_Count = WIZARDS;
    Wizard_Power = 1.0f;
    if (!Wizard_crt) Wizard_Select(0);
    WizardBtn_Create();
    Spells_ScanTargets();
}

void Wizards_ResetPower()
{
    Wizard_Power = 0;
    for (TWizard& w : Wizards) {
        w.mSetLevel(0);
        w.Refill_level = 0;
    }
    if (Wizard_Btn) GUIBtn_FreeLater(Wizard_Btn);
    Wizard_Btn = nullptr;
}

// ---- level-ups --------------------------------------------------------------------------------

void ShopBuy_WizardLevel(int wizard, int level)
{
    if (wizard < 0 || wizard >= WIZARDS) return;
    Wizards[wizard].mSetLevel(ClampLevel(level));
    // each wizard raises its own spell (wizard 3 the Bog Blaster, wizard 6 the Revelation)
    Spell_SetLevel(WIZARD_SPELL[wizard], ClampLevel(level));
}
void ShopBuy_Wiz0Level1() { ShopBuy_WizardLevel(0, 1); }
void ShopBuy_Wiz0Level2() { ShopBuy_WizardLevel(0, 2); }
void ShopBuy_Wiz1Level1() { ShopBuy_WizardLevel(1, 1); }
void ShopBuy_Wiz1Level2() { ShopBuy_WizardLevel(1, 2); }
void ShopBuy_Wiz2Level1() { ShopBuy_WizardLevel(2, 1); }
void ShopBuy_Wiz2Level2() { ShopBuy_WizardLevel(2, 2); }
void ShopBuy_Wiz3Level1() { ShopBuy_WizardLevel(3, 1); }
void ShopBuy_Wiz3Level2() { ShopBuy_WizardLevel(3, 2); }
void ShopBuy_Wiz4Level1() { ShopBuy_WizardLevel(4, 1); }
void ShopBuy_Wiz4Level2() { ShopBuy_WizardLevel(4, 2); }
void ShopBuy_Wiz5Level1() { ShopBuy_WizardLevel(5, 1); }
void ShopBuy_Wiz5Level2() { ShopBuy_WizardLevel(5, 2); }
void ShopBuy_Wiz6Level1() { ShopBuy_WizardLevel(6, 1); }
void ShopBuy_Wiz6Level2() { ShopBuy_WizardLevel(6, 2); }

// ---- the saved form ---------------------------------------------------------------------------

void Wizards_ToSaveArray()
{
    for (int i = 0; i < WIZARDS; ++i)
        Wizard_SaveArray[i] = Wizard_Save_table{Wizards[i].Power_Level, Wizards[i].Refill_level,
                                                Wizards[i].Refill_Speed};
}

void Wizards_FromSaveArray()
{
    // a damaged save may hold any bits: a level out of range or a power that is no number
    // becomes the nearest sound value, so the refill always has a fill speed to read
    for (int i = 0; i < WIZARDS; ++i) {
        const Wizard_Save_table& s = Wizard_SaveArray[i];
        TWizard& w = Wizards[i];
        w.Power_Level = ClampLevel(s.Power_Level);
        w.Refill_level = std::isfinite(s.Refill_level) ? std::clamp(s.Refill_level, 0.0f, 1.0f) : 0.0f;
        w.Refill_Speed = std::isfinite(s.Refill_Speed) && s.Refill_Speed >= 0 ? s.Refill_Speed : 0.0f;
    }
    // the current wizard was chosen before its values came back: its button shows them now
    if (Wizard_crt) {
        Wizard_Power = Wizard_crt->Refill_level;
        if (Wizard_Btn) WizardBtn_Create();
    }
}
