// scenes/inv_shop.cpp — a bought shop item: the shop's purchase action chosen by the item's use,
// how the item leaves the row (for good, or fading so it can be offered again) and which items of
// the same folder are offered or withdrawn after it.
#include "scenes/inv.h"
#include "scenes/inv_local.h"

#include "spells/spells.h"

// The folders the configuration load, a new match and the choice of a player set up: the shop's
// three, found or made and laid out, drawn only in the shop (the mini-game menus' folders come
// with their own calls right after).
void Inv_SetupFolders() { Shop_InitFolders(0); }

namespace {
using BuyFn = void (*)();

struct ShopUse {
    int   use;
    BuyFn buy;                              // nullptr: nothing but the removal
    bool  removed;                          // true for good; false: it fades and may come back
    int   offer;                            // a use offered after it; 0 none
    int   withdraw[2];                      // uses withdrawn after it; 0 none
};

const ShopUse SHOP_USES[] = {
    {8, nullptr, true, 0, {0, 0}},
    {11, ShopBuy_Mana, false, 14, {0, 0}},
    {12, ShopBuy_HammerCharge, false, 0, {0, 0}},
    {13, ShopBuy_Life, false, 16, {13, 0}},
    {14, ShopBuy_Mana, false, 15, {0, 0}},
    {15, ShopBuy_Mana, false, 0, {0, 0}},
    {16, ShopBuy_Life, false, 17, {16, 0}},
    {17, ShopBuy_Life, false, 0, {0, 0}},
    {18, ShopBuy_BombBonus, false, 19, {18, 0}},
    {19, ShopBuy_BombBonus2, false, 0, {19, 0}},
    {20, ShopBuy_Chest1, true, 21, {0, 0}},
    {21, ShopBuy_Chest2, true, 22, {0, 0}},
    {22, ShopBuy_Chest3, true, 0, {0, 0}},
    {30, ShopBuy_HammerState2, true, 31, {0, 0}},
    {31, ShopBuy_HammerState1, true, 32, {30, 0}},
    {32, ShopBuy_HammerState0, true, 0, {30, 31}},
};

// Spells by the tens of their uses 40..92, levels 0..2.
const BuyFn SPELL_BUYS[6][3] = {
    {ShopBuy_Bomb0, ShopBuy_Bomb1, ShopBuy_Bomb2},
    {ShopBuy_Fireball0, ShopBuy_Fireball1, ShopBuy_Fireball2},
    {ShopBuy_Lightning0, ShopBuy_Lightning1, ShopBuy_Lightning2},
    {ShopBuy_Chroma0, ShopBuy_Chroma1, ShopBuy_Chroma2},
    {ShopBuy_ChainDestroy0, ShopBuy_ChainDestroy1, ShopBuy_ChainDestroy2},
    {ShopBuy_PathClear0, ShopBuy_PathClear1, ShopBuy_PathClear2},
};
constexpr int SPELL_FIRST_ROW = 4;

// Wizards by the hundreds of their uses 100..701, level-ups 1 and 2.
const BuyFn WIZARD_BUYS[7][2] = {
    {ShopBuy_Wiz0Level1, ShopBuy_Wiz0Level2}, {ShopBuy_Wiz1Level1, ShopBuy_Wiz1Level2},
    {ShopBuy_Wiz2Level1, ShopBuy_Wiz2Level2}, {ShopBuy_Wiz3Level1, ShopBuy_Wiz3Level2},
    {ShopBuy_Wiz4Level1, ShopBuy_Wiz4Level2}, {ShopBuy_Wiz5Level1, ShopBuy_Wiz5Level2},
    {ShopBuy_Wiz6Level1, ShopBuy_Wiz6Level2},
};

void Offer(const InvObj* o, int use) { init_inventory_object(o->folder_idx, 0, 0, 0, use, 0, 1); }
void Withdraw(const InvObj* o, int use) { init_inventory_object(o->folder_idx, 0, 0, 1, use, 0, 1); }
} // namespace

void Inv_ShopPurchase(InvObj* o)
{
    const int use = o->use;
    for (const ShopUse& s : SHOP_USES) {
        if (s.use != use) continue;
        if (s.removed) o->Remove_Invobj();
        else o->Fadeout_Invobj();
        if (s.buy) s.buy();
        if (s.offer) Offer(o, s.offer);
        for (int w : s.withdraw)
            if (w) Withdraw(o, w);
        return;
    }
    const int row = use / 10, level = use % 10;
    if (use >= 40 && use < 100 && row - SPELL_FIRST_ROW < 6 && level <= 2) {
        o->Remove_Invobj();
        SPELL_BUYS[row - SPELL_FIRST_ROW][level]();
        if (level < 2) Offer(o, use + 1);
        if (level == 1) Withdraw(o, use - 1);
        if (level == 2) {
            Withdraw(o, use - 2);
            Withdraw(o, use - 1);
        }
        return;
    }
    const int wizard = use / 100 - 1, step = use % 100;
    if (use >= 100 && wizard < 7 && step <= 1) {
        o->Remove_Invobj();
        WIZARD_BUYS[wizard][step]();
        if (step == 0) init_inventory_object(o->folder_idx, o->id + 1, 0, 0, 0, 0, 1);
    }
}
