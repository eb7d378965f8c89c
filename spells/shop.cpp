// spells/shop.cpp — the shop screen: its enter action, its frame (background, title banner, gold
// panel, back button, welcome conversation) and its leaving, the three shop folders of wares and
// what in them the player can pay for. The wares themselves are inventory folders 100 to 102, laid
// out, drawn and clicked by the inventory; what a purchase does is in spells/shop_buy.cpp.
#include "spells/spells.h"

#include <algorithm>
#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"
#include "spells/igi_local.h"
#include "spells/shop_local.h"

int      Shop_Return_Mode = 0;
GUIBtn*  Shop_BackBtn[SHOP_BACK_BTNS] = {};
float    Counter_Alpha = 0;
SM_Slot* SM_Slots[SM_SLOTS] = {};

namespace {
constexpr float SHOP_BG_W = 1680.0f, SHOP_BG_H = 1050.0f;   // the background's design size
constexpr int   SHOP_FRAME_Y = 50;          // the title banner's centre
constexpr int   SHOP_TITLE_FONT = 34;
constexpr int   SHOP_BACK_FONT = 31;
constexpr int   GOLD_PANEL_GAP = 4;         // between the banner and the gold panel hanging below
constexpr int   GOLD_FONT = 28, GOLD_TEXT_W = 180;
constexpr int   GOLD_TEXT_DX = 6;           // the number sits right of the panel's coin
constexpr int   GOLD_COIN_DX = 16, GOLD_COIN_DY = 12;   // where flying coins land on the panel
constexpr float COUNTER_RISE = 3.0f;        // Counter_Alpha per second
constexpr float WELCOME_BEFORE = 0.9f;      // the welcome only while Counter_Alpha is below this
constexpr int   WELCOME_CONV = 240;
constexpr int   CONV_CAPTION_ADD = 10000;   // ConvDlg::Start: the id plus this asks for the caption flag
constexpr int   SHOP_MODE = GAME_MODE_SHOP;
constexpr int   BTN_SPARKLE = 0x2;          // GUIBtn::states2: the attention sparkle
constexpr int   SHOP_FOLDER_IDS[SHOP_FOLDERS] = {SHOP_REFILL_FOLDER, SHOP_SPELLS_FOLDER, SHOP_HAMMER_FOLDER};

int OnBack(GUIBtn* btn)
{
    Shop_OnBack(btn);
    return 0;
}
} // namespace

// ---- SM_Slot: a slot description other screens may build on; the shop screen uses none -------

SM_Slot* SM_Slot::Create(int index, int btn_id, const std::string& filename)
{
    if (index < 0 || index >= SM_SLOTS) return nullptr;
    SM_Slot* s = new SM_Slot;
    s->btn_id = btn_id;
    s->filename = filename;
    delete SM_Slots[index];
    SM_Slots[index] = s;
    return s;
}

void SM_Slot::SetCoords(int x0, int y0, int x1, int y1, int x2, int y2)
{
    x3[0] = x0, x3[1] = x1, x3[2] = x2;
    y3[0] = y0, y3[1] = y1, y3[2] = y2;
}

void SM_Slot::SetTxtCoords(int x, int y)
{
    txt_x = x;
    txt_y = y;
}

void SM_Slot::SetPrices(int p0, int p1, int p2)
{
    price[0] = p0, price[1] = p1, price[2] = p2;
}

// ---- the folders of wares -------------------------------------------------------------------

void Shop_InitFolders(int /*show*/)
{
    // the reason decides whether a created folder reads its running copy or its shipped file
    Game_Reset_Reason = GAME_RESET_NEW;
    for (int id : SHOP_FOLDER_IDS) {
        if (InvFolder* f = InvFolder::FindById(id)) {
            f->Inv_state &= ~INV_FOLDER_HIDDEN;
            InvFolder_Layout(f, 0, 0, 0);
            continue;
        }
        InvFolder::Create(id, SHOP_MODE, 0, 0, 0, 0, 1);   // one that cannot be made is skipped
    }
}

int Shop_FolderHasAffordable(const InvFolder* f)
{
    if (!f) return 0;
    for (int i = 0; i < f->objs_count; ++i) {
        const InvObj* o = f->objs[i];
        if (!o || o->Has(INV_ST_HIDDEN | INV_ST_DISABLED | INV_ST_LOCKED)) continue;
        if (o->price <= Match_money) return 1;
    }
    return 0;
}

int Shop_CountAffordableFolders()
{
    int n = 0;
    for (int id : SHOP_FOLDER_IDS)
        n += Shop_FolderHasAffordable(InvFolder::FindById(id));
    return n;
}

// ---- the back button ------------------------------------------------------------------------

int Shop_CreateBackButton()
{
    GUIBtn_FreeLater(Shop_BackBtn[0]);
    Shop_BackBtn[0] = GUIBtn::Std1_Create(0, 0, 0, OnBack, img_btn6_default, img_btn6_hovered, img_btn6_pressed,
                                          SM_CAPTION_Texts[0], SHOP_BACK_FONT);
    return Shop_LayoutBackButton();
}

int Shop_LayoutBackButton()
{
    GUIBtn* b = Shop_BackBtn[0];
    if (!b) return 0;
    b->SetPos((float)(int)(screen_dx - PlatDraw_ImageWidth(b->img_default) - 4 * X_upscale),
              (float)(int)(screen_dy - 48 * Screen_Ratio_Y));
    return 0;
}

int Shop_OnBack(GUIBtn* /*btn*/)
{
    Shop_Exit();
    return 0;
}

// ---- entering, each frame, leaving ----------------------------------------------------------

void Shop_Enter()
{
    Gfx_ClearAll();
    tut_arrow_on = 0;
    Tut_Close(1, 1);                        // the tutorial's own box only
    if (GUIBtn* b = Igi_Buttons[IGI_BTN_SHOP]) b->states2 &= ~BTN_SPARKLE;
    Dlg_Close();                            // whatever is on top now
    Counter_Alpha = 0;
    if (!img_shop_bg) Img_LoadShopImages();
    LevelInfo_Load();
    Shop_InitFolders(0);
    if (GUIBtn* b = hog_btns[HOGBTN_SHOP]) b->states2 &= ~BTN_SPARKLE;
}

void Shop_DrawGold()
{
    PlatImage* plate = Igi_Img.gold_bg;
    const int wf = img_shop_frame ? PlatDraw_ImageWidth(img_shop_frame) : 0;
    const int hf = img_shop_frame ? PlatDraw_ImageHeight(img_shop_frame) : 0;
    const int hw = (int)(PlatDraw_ImageWidth(plate) * 0.5), hh = (int)(PlatDraw_ImageHeight(plate) * 0.5);
    const int x = (int)(Screen_Center_X - wf * 0.5 + hw);
    const int y = (int)(SHOP_FRAME_Y + hf * 0.5 + GOLD_PANEL_GAP);

    PlatDraw_SetAlpha(Counter_Alpha);
    Counter_Alpha = std::min(1.0f, Counter_Alpha + COUNTER_RISE * Frame_dt_s);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetRotation(0);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    if (plate) PlatDraw_Image(plate, (float)x, (float)y);
    Igi_Gold_X = x + GOLD_COIN_DX;
    Igi_Gold_Y = y + GOLD_COIN_DY;

    const std::string text = std::to_string(Match_money);
    Font_Select(Font_FitWidth(text, GOLD_FONT, GOLD_TEXT_W));
    PlatDraw_SetColor(226, 232, 255);
    Txt_DrawCentered(text, x + hw + GOLD_TEXT_DX, y + hh);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1);
}

int Shop_WelcomeDue()
{
    if (Dlg_AnyOpen() || Dialog_Seen[WELCOME_CONV] != 0 || Counter_Alpha >= WELCOME_BEFORE) return 0;
    // only while the second hammer is on offer: an item that is not there is not on offer
    InvFolder* f = InvFolder::FindById(SHOP_HAMMER_FOLDER);
    const InvObj* o = f ? f->FindObjByUse(SHOP_HAMMER_SECOND) : nullptr;
    return o && !o->Has(INV_ST_HIDDEN | INV_ST_COMPLETED) ? 1 : 0;
}

void Shop_UpdateDraw()
{
    Gfx_UpdateAll();
    PlatDraw_ResetState();
    PlatDraw_SetAlpha(1);
    if (img_shop_bg) {
        if (screen_dx == (int)SHOP_BG_W && screen_dy == (int)SHOP_BG_H) PlatDraw_SetScale(1, 1);
        else PlatDraw_SetScale(screen_dx / SHOP_BG_W, screen_dy / SHOP_BG_H);
        PlatDraw_SetBlend(PLAT_BLEND_SOLID);
        PlatDraw_Image(img_shop_bg, 0, 0);
        PlatDraw_SetScale(1, 1);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    }
    if (img_shop_frame) PlatDraw_Image(img_shop_frame, screen_dx * 0.5f, (float)SHOP_FRAME_Y);
    Font_Select(SHOP_TITLE_FONT);
    PlatDraw_SetColor(231, 231, 253);
    Txt_DrawCentered(SM_TITLE_NAME, (int)(screen_dx * 0.5f), SHOP_FRAME_Y);
    PlatDraw_SetColor(255, 255, 255);

    Shop_DrawGold();
    Gfx_DrawLayerM1();

    if (Debug_Mode == 1) {
        if (PlatInput_KeyHit('G') > 0) {
            Money_Add(1000, 0);
            Shop_PlayMoneySound();
        }
        if (PlatInput_KeyDown(VK_LCONTROL) && PlatInput_KeyHit(VK_ESCAPE) > 0) {
            Game_SetMode(GAME_MODE_MAINMENU);
            return;
        }
    }
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) {
        Shop_Exit();
        return;
    }

    if (GUIBtn* back = Shop_BackBtn[0]) {
        if (Tutorial_crt == -1) back->states &= ~BTN_ST_DISABLED;
        if (Mandatory_price > 0 && Match_money >= Mandatory_price) {
            // something must be bought first: no way back this frame
            back->states2 &= ~BTN_SPARKLE;
        } else {
            if (Shop_CountAffordableFolders() == 0) back->states2 |= BTN_SPARKLE;
            back->Update();
            // the button's click may have left the shop already
            if (Game_Mode == SHOP_MODE) back->Draw();
        }
    }
    if (Game_Mode == SHOP_MODE && Shop_WelcomeDue()) ConvDlg::Start(CONV_CAPTION_ADD + WELCOME_CONV, 1);
}

void Shop_Exit()
{
    Igi_Layout();
    Igi_LayoutButtons();
    if (Shop_Return_Mode == GAME_MODE_INGAME) {
        Game_SetMode(GAME_MODE_INGAME);
    } else {
        Shop_InitFolders(0);
        HogBtns_SetMask(Hog_Buttons_states);
        Game_SetMode(GAME_MODE_CASTLE);
    }
    Match_SaveCurrent(LevelCrt, 1);
}
