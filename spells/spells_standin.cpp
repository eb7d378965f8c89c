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
float      Wizard_scale_Refill_bar = 0.0f;

namespace {
int Wizard_CurrentStandin = -1;
inline constexpr size_t STANDIN_CALLS_MAX = 4096;   // the record keeps the first calls only
void Called(const std::string& call)
{
    if (Spells_StandinCalls.size() < STANDIN_CALLS_MAX) Spells_StandinCalls.push_back(call);
}
} // namespace

// Stand-in: lacks the shop's back button.
int Shop_CreateBackButton() { return 0; }
// Stand-in: lacks the shop's back button.
int Shop_LayoutBackButton() { return 0; }
// Stand-in: lacks closing the tutorial and dialogs, the level information and the shop folders.
void Shop_Enter() {}
// Stand-in: lacks the shop screen; draws nothing, and Esc goes back where the shop was opened.
void Shop_UpdateDraw()
{
    if (PlatInput_KeyHit(VK_ESCAPE) > 0 && Shop_Return_Mode != 0) Game_SetMode(Shop_Return_Mode);
}
// Stand-in: lacks the hall and the seven wizards.
int WizardsHall_Init() { return 0; }
// Stand-in: lacks the hall, the match save and the hall's enter.
void WizardsHall_Enter() {}
// Stand-in: lacks the count of activated wizards.
void WizardsHall_Exit() {}
// Stand-in: lacks the hall screen; draws nothing.
void WizardsHall_Loop() {}

// ---- the board's view of the spells, the HUD and the tutorial -----------------------------------
// ---- what the board asks of the shop ------------------------------------------------------------
SpellsRecord Spells_Record;

// Stand-in: lacks the shop's hammer refill; counts it.
void ShopBuy_HammerCharge() { ++Spells_Record.hammer_charges; }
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
namespace {
std::vector<std::pair<int, int>> Shop_StandinOwned;   // (folder, item id)
} // namespace

// Stand-in: lacks the shop folders; owned is what Shop_StandinSetOwned said.
int Shop_ItemOwned(int folder, int item_id)
{
    return std::find(Shop_StandinOwned.begin(), Shop_StandinOwned.end(), std::make_pair(folder, item_id)) !=
                   Shop_StandinOwned.end()
               ? 1
               : 0;
}
void Shop_StandinSetOwned(int folder, int item_id, int owned)
{
    const auto item = std::make_pair(folder, item_id);
    Shop_StandinOwned.erase(std::remove(Shop_StandinOwned.begin(), Shop_StandinOwned.end(), item),
                            Shop_StandinOwned.end());
    if (owned) Shop_StandinOwned.push_back(item);
}

// ---- what the front end asks of the shop, the HUD and the spells -------------------------------
// Stand-in: lacks the shop folders; records the call.
void Shop_InitFolders(int show) { Called("Shop_InitFolders(" + std::to_string(show) + ")"); }
// Stand-in: lacks the HUD's wizard button; records the call.
void WizardBtn_Create() { Called("WizardBtn_Create()"); }
int Shop_Return_Mode = 0;

// Stand-ins: lack the shop's purchase actions; each records its call.
#define SHOPBUY_STANDIN(name) \
    void ShopBuy_##name() { Called("ShopBuy_" #name "()"); }
SHOPBUY_STANDIN(Mana)
SHOPBUY_STANDIN(Life)
SHOPBUY_STANDIN(BombBonus)
SHOPBUY_STANDIN(BombBonus2)
SHOPBUY_STANDIN(Chest1)
SHOPBUY_STANDIN(Chest2)
SHOPBUY_STANDIN(Chest3)
SHOPBUY_STANDIN(HammerState2)
SHOPBUY_STANDIN(HammerState1)
SHOPBUY_STANDIN(HammerState0)
SHOPBUY_STANDIN(Bomb0)
SHOPBUY_STANDIN(Bomb1)
SHOPBUY_STANDIN(Bomb2)
SHOPBUY_STANDIN(Fireball0)
SHOPBUY_STANDIN(Fireball1)
SHOPBUY_STANDIN(Fireball2)
SHOPBUY_STANDIN(Lightning0)
SHOPBUY_STANDIN(Lightning1)
SHOPBUY_STANDIN(Lightning2)
SHOPBUY_STANDIN(Chroma0)
SHOPBUY_STANDIN(Chroma1)
SHOPBUY_STANDIN(Chroma2)
SHOPBUY_STANDIN(ChainDestroy0)
SHOPBUY_STANDIN(ChainDestroy1)
SHOPBUY_STANDIN(ChainDestroy2)
SHOPBUY_STANDIN(PathClear0)
SHOPBUY_STANDIN(PathClear1)
SHOPBUY_STANDIN(PathClear2)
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
