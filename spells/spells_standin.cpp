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

int        Tut_Off            = 0;
int        tut_arrow_on       = 0;
std::vector<std::string> Spells_StandinCalls;
float      Wizard_scale_Refill_bar = 0.0f;

namespace {
int Wizard_CurrentStandin = -1;
inline constexpr size_t STANDIN_CALLS_MAX = 4096;   // the record keeps the first calls only
void Called(const std::string& call)
{
    if (Spells_StandinCalls.size() < STANDIN_CALLS_MAX) Spells_StandinCalls.push_back(call);
}
} // namespace

// Stand-in: lacks the hall and the seven wizards.
int WizardsHall_Init() { return 0; }
// Stand-in: lacks the hall, the match save and the hall's enter.
void WizardsHall_Enter() {}
// Stand-in: lacks the count of activated wizards.
void WizardsHall_Exit() {}
// Stand-in: lacks the hall screen; draws nothing.
void WizardsHall_Loop() {}
// Stand-in: lacks the 151 tutorial steps and the tutorial box.
int Tut_Init() { return 0; }
// Stand-in: lacks the tutorial step handlers.
void Tut_Update() {}
int Tut_ArrowX = 0, Tut_ArrowY = 0;

// Stand-in: the golden arrow lies left of its point and points right at it, swaying toward it;
// lacks the tutorial steps' arrow types.
void Tut_DrawArrow()
{
    if (tut_arrow_on == 0 || !img_tut_arrow) return;
    static float phase = 0;
    phase += Frame_ms * 0.006f;
    const float sway = 8.0f * std::sin(phase);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetRotation(-90.0f);
    // the picture points down and is 80 long: turned, its tip is 40 right of its middle
    PlatDraw_Image(img_tut_arrow, (float)Tut_ArrowX - 40.0f + sway, (float)Tut_ArrowY);
    PlatDraw_SetRotation(0);
}

// ---- the board's view of the spells, the HUD and the tutorial -----------------------------------
tut_coordinate Tut_Steps[TUT_STEPS];
int   Tutorial_crt = -1;

// Stand-in: lacks the tutorial box; forgets the shown step.
void Tut_Close(int /*close_dialog*/, int /*flag*/) { Tutorial_crt = -1; }
// Stand-in: lacks the wizards and their hall.
void WizardsHall_SetFromLevel(const int*, int, int) {}

// ---- the wizard panel the HUD draws ------------------------------------------------------------
int Wizards_Count = 0;
// Stand-in: lacks the wizard panel; there is no current wizard.
void WizardPanel_Update() {}
// Stand-in: lacks the hall; records the click.
int Igi_OnHall(GUIBtn*)
{
    Called("Igi_OnHall()");
    return 0;
}
// Stand-in: lacks the wizards to cycle through; records the click.
int Wizard_Next(GUIBtn*)
{
    Called("Wizard_Next()");
    return 0;
}
int Wizard_Prev(GUIBtn*)
{
    Called("Wizard_Prev()");
    return 0;
}
// Stand-in: lacks the wizards; no wizard's power is ready.
float Wizard_RefillLevel() { return 0; }

// ---- what the match save and the match lifecycle use ------------------------------------------
GUIBtn*           Wizard_Btn      = nullptr;   // made with the wizard panel
Wizard_Save_table Wizard_SaveArray[WIZARDS];
int               Wizard_Power    = 0;
int               Tut_Done[TUT_STEPS];
int               Tutorial_Step   = 0;


// Stand-in: lacks the wizards themselves; the saved values stay as the save array holds them.
void Wizards_ToSaveArray() { Called("Wizards_ToSaveArray()"); }
// Stand-in: lacks the wizards themselves.
void Wizards_FromSaveArray() { Called("Wizards_FromSaveArray()"); }
// Stand-in: lacks the wizards' hall; remembers the selection.
int Wizard_CurrentId() { return Wizard_CurrentStandin; }
void Wizard_Select(int id)
{
    Wizard_CurrentStandin = id >= 0 && id < WIZARDS ? id : -1;
    Called("Wizard_Select(" + std::to_string(id) + ")");
}
// Stand-in: lacks the wizards and their button.
void Wizards_ResetPower()
{
    for (Wizard_Save_table& w : Wizard_SaveArray)
        w.Power_Level = 0;
    Called("Wizards_ResetPower()");
}
// Stand-in: lacks the tutorial's texts and arrows; every step is new again.
void Tut_Reset()
{
    for (int& d : Tut_Done)
        d = 0;
    Tutorial_Step = 0;
    Called("Tut_Reset()");
}
// Stand-in: lacks the tutorial steps' conditions.
void Tut_ArmForStage() { Called("Tut_ArmForStage()"); }

// ---- what the front end asks of the HUD and the spells ---------------------------------------
// Stand-in: lacks the HUD's wizard button; records the call.
void WizardBtn_Create() { Called("WizardBtn_Create()"); }
// Stand-in: places the arrow at a screen point; lacks board points that follow the scroll.
void Tut_SetArrow(int x, int y, int flip, int board)
{
    Tut_ArrowX = x;
    Tut_ArrowY = y;
    tut_arrow_on = board + 1;
    Called("Tut_SetArrow(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(flip) +
           "," + std::to_string(board) + ")");
}

// Stand-ins: lack the wizards' level-ups; each records its call.
#define SHOPBUY_STANDIN(name) \
    void ShopBuy_##name() { Called("ShopBuy_" #name "()"); }
SHOPBUY_STANDIN(Wiz0Level1)
SHOPBUY_STANDIN(Wiz0Level2)
SHOPBUY_STANDIN(Wiz1Level1)
SHOPBUY_STANDIN(Wiz1Level2)
SHOPBUY_STANDIN(Wiz2Level1)
SHOPBUY_STANDIN(Wiz2Level2)
SHOPBUY_STANDIN(Wiz3Level1)
SHOPBUY_STANDIN(Wiz3Level2)
SHOPBUY_STANDIN(Wiz4Level1)
SHOPBUY_STANDIN(Wiz4Level2)
SHOPBUY_STANDIN(Wiz5Level1)
SHOPBUY_STANDIN(Wiz5Level2)
SHOPBUY_STANDIN(Wiz6Level1)
SHOPBUY_STANDIN(Wiz6Level2)
#undef SHOPBUY_STANDIN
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
