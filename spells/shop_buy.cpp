// spells/shop_buy.cpp — what each ware of the shop does once paid for: bigger gem chests, the
// hammers, the six spells in three levels, mana, hammer refills, lives and bomb upgrades; the
// wares a purchase offers in the refill folder; and whether a ware was bought. The inventory
// (InvObj::OnShop_Item_Click) takes the gold, runs the action and offers or withdraws the
// neighbouring wares of the same folder.
#include "spells/spells.h"

#include <algorithm>

#include "board/board.h"
#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "scenes/scenes.h"
#include "spells/shop_local.h"

namespace {
constexpr int SPELL_BUY_MANA = 150;         // each spell level bought fills this much mana
constexpr int CHARGE_ALL = 200, CHARGE_TWO = 120, CHARGE_ONE = 70, CHARGE_NONE = 70;   // refill points by hammers
constexpr int BOMB_BONUS_PER_UPGRADE = 2;   // per mille of bomb pieces per upgrade bought
constexpr int FIRST_MANA_BOTTLE_ID = 10, HAMMER_REFILL_ID = 20;   // item ids in the refill folder
constexpr int OFFER_QUIET = -1;             // init_inventory_object: make available, keep its uses

void Save() { Match_SaveCurrent(LevelCrt, 1); }

// An item of the refill folder made available without a fade; nothing when it is not there.
void OfferRefill(int item_id) { init_inventory_object(SHOP_REFILL_FOLDER, item_id, 0, OFFER_QUIET, 0, 0, 0); }

void Chest(int size, bool sound_first)
{
    Treasure_Chest_Size = size;
    if (sound_first) Shop_PlayMoneySound();
    Save();
    if (!sound_first) Shop_PlayMoneySound();
}

void HammerState(int state)
{
    HAMMER_STATE = state;
    Hammer_Selected = 0;
}

void Spell(int spell, int level)
{
    Spell_SetLevel(spell, level);
    Mana_Add(SPELL_BUY_MANA);
    if (level == 0) OfferRefill(FIRST_MANA_BOTTLE_ID);
}
} // namespace

void Shop_PlayMoneySound()
{
    Snd_Play(Snd_UseMoney, FX_VOL[std::clamp(PLAYER_CRT, 0, PLAYERS_MAX - 1)], 1.0f, Mouse_X);
}

void ShopBuy_Chest1() { Chest(1, false); }
void ShopBuy_Chest2() { Chest(2, false); }
void ShopBuy_Chest3() { Chest(3, true); }

void ShopBuy_HammerState2()
{
    HammerState(2);
    Shop_PlayMoneySound();
    Save();
}

void ShopBuy_HammerState1()
{
    HammerState(1);
    OfferRefill(HAMMER_REFILL_ID);
    ShopBuy_HammerCharge();
    Save();
}

void ShopBuy_HammerState0()
{
    HammerState(0);
    ShopBuy_HammerCharge();
    Save();
}

void ShopBuy_Bomb0() { Spell(SPELL_BOMB, 0); }
void ShopBuy_Bomb1() { Spell(SPELL_BOMB, 1); }
void ShopBuy_Bomb2() { Spell(SPELL_BOMB, 2); }
void ShopBuy_Fireball0() { Spell(SPELL_FIREBALL, 0); }
void ShopBuy_Fireball1() { Spell(SPELL_FIREBALL, 1); }
void ShopBuy_Fireball2() { Spell(SPELL_FIREBALL, 2); }
void ShopBuy_Lightning0() { Spell(SPELL_CHAIN_LIGHTNING, 0); }
void ShopBuy_Lightning1() { Spell(SPELL_CHAIN_LIGHTNING, 1); }
void ShopBuy_Lightning2() { Spell(SPELL_CHAIN_LIGHTNING, 2); }
void ShopBuy_ChainDestroy0() { Spell(SPELL_CHAIN_BREAKER, 0); }
void ShopBuy_ChainDestroy1() { Spell(SPELL_CHAIN_BREAKER, 1); }
void ShopBuy_ChainDestroy2() { Spell(SPELL_CHAIN_BREAKER, 2); }
void ShopBuy_PathClear0() { Spell(SPELL_LAUNCHER, 0); }
void ShopBuy_PathClear1() { Spell(SPELL_LAUNCHER, 1); }
void ShopBuy_PathClear2() { Spell(SPELL_LAUNCHER, 2); }
void ShopBuy_Chroma0() { Spell(SPELL_CHROMA_FRENZY, 0); }
void ShopBuy_Chroma1() { Spell(SPELL_CHROMA_FRENZY, 1); }
void ShopBuy_Chroma2() { Spell(SPELL_CHROMA_FRENZY, 2); }

// A bottle bought in a level fills the mana at once; every bottle of the level also fills it at
// each set-up of a level until a level is won.
void ShopBuy_Mana()
{
    if (Shop_Return_Mode == GAME_MODE_INGAME)
        Mana_Add(Mana_Capacity[std::clamp(Match_ManaLevel, 0, MANA_LEVELS - 1)]);
    ++Match_saved_bought_mana_bottle;
    Igi_Effect_Flags |= 2;
}

// Also the pick-up of a hammer refill brought down on the board.
void ShopBuy_HammerCharge()
{
    int points = CHARGE_ONE;
    if (HAMMER_STATE <= 0) points = CHARGE_ALL;
    else if (HAMMER_STATE == 1) points = CHARGE_TWO;
    else if (HAMMER_STATE >= 3) points = CHARGE_NONE;
    Hammers_AddPoints(points, 1);
    ++Match_saved_bought_hammer_refill;
    Igi_Effect_Flags |= 1;
}

void ShopBuy_Life()
{
    ++Match_Lives;
    Igi_Effect_Flags |= 4;
}

void ShopBuy_BombBonus()
{
    ++Match_saved_bought_cracker_upgrade;
    Shop_ApplyBombBonus();
}

void ShopBuy_BombBonus2()
{
    ++Match_saved_bought_cracker_upgrade;
    Shop_ApplyBombBonus();
}

// A bonus of its own, added to the level's bomb chance when pieces are made: the level file's own
// chance, read after this at a level start, neither overwrites it nor is replaced by it.
void Shop_ApplyBombBonus()
{
    Level_BombBonus = BOMB_BONUS_PER_UPGRADE * std::max(Match_saved_bought_cracker_upgrade, 0);
}

int Shop_ItemOwned(int folder, int use)
{
    InvFolder* f = InvFolder::FindById(folder);
    const InvObj* o = f ? f->FindObjByUse(use) : nullptr;
    return o && o->Has(INV_ST_COMPLETED) ? 1 : 0;
}

void Shop_SetItemOwned(int folder, int use, int owned)
{
    InvFolder* f = InvFolder::FindById(folder);
    if (!f && (folder == SHOP_REFILL_FOLDER || folder == SHOP_SPELLS_FOLDER || folder == SHOP_HAMMER_FOLDER))
        f = InvFolder::Create(folder, GAME_MODE_SHOP, 0, 0, 0, 0, 1);
    InvObj* o = f ? f->FindObjByUse(use) : nullptr;
    if (!o) return;
    if (owned) o->obj_state |= INV_ST_HIDDEN | INV_ST_COMPLETED;
    else o->obj_state &= ~INV_ST_COMPLETED;
}
