// spells/shop_local.h — the shop's own helpers shared by its screen and its purchase actions (tests
// read them). Not for other folders: they use spells/spells.h.
#pragma once

inline constexpr int SHOP_FOLDERS = 3;      // 100, 101, 102
void    Shop_PlayMoneySound();              // the coins of a purchase, at the pointer
int     Shop_WelcomeDue();                  // 1: the welcome conversation starts this frame
