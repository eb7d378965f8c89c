// scenes/inv_local.h — the inventory files' own helpers: the held object's frame, the arrow hint's
// bookkeeping and the shop's purchase dispatch. Only scenes/ and its tests include this.
#pragma once

class InvObj;
class InvFolder;

void    Inv_HeldUI(InvObj* o);              // inv_held.cpp: the held object's frame
// inv_folder.cpp: an object drawn at (sx, sy) counts for its folder's arrow hint
void    Inv_HintNote(const InvFolder* f, const InvObj* o, float sx, float sy);
void    Inv_ShopPurchase(InvObj* o);        // inv_shop.cpp: the purchase of a shop item by its use
