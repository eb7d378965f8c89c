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

namespace {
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
// ---- what the board asks of the shop ------------------------------------------------------------
SpellsRecord Spells_Record;

// Stand-in: lacks the shop's hammer refill; counts it.
void ShopBuy_HammerCharge() { ++Spells_Record.hammer_charges; }
// ---- what the match save and the match lifecycle use ------------------------------------------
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
