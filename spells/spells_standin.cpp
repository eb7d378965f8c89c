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

PlatImage* Igi_FrameRight_Img = nullptr;
int        Tut_Off            = 0;
int        tut_arrow_on       = 0;
float      Wizard_scale_Refill_bar = 0.0f;

// Stand-in: makes the hammers; lacks the HUD images, its buttons, the spell buttons and the
// treasure chests.
int Igi_Load()
{
    Hammers_Init();
    TimeGauge_Load();
    Igi_Layout();
    return 0;
}

// Stand-in: resets the hourglass grains; lacks the menu and chest counters.
int Igi_ResetCounters()
{
    TimeGauge_InitParts();
    return 0;
}

namespace {
// the stand-in HUD: a column of counters on the side panel, right of the board zone
constexpr int HUD_LEFT_PAD = 22;
constexpr int IGI_FRAME_TRIM = 37;          // of the side panel's width, over the board zone
constexpr int HUD_HAMMER_Y = 560;
int Hud_X = 0;                              // left edge of the side panel
} // namespace

// Stand-in: places the counters this stand-in HUD draws; lacks the HUD's own layout.
int Igi_Layout()
{
    // the frame's shadow overlaps the board zone
    GameZone_PanelW = Igi_FrameRight_Img ? PlatDraw_ImageWidth(Igi_FrameRight_Img) - IGI_FRAME_TRIM : 0;
    Hud_X = GameZone_X + gamezone_dx;
    Igi_Gold_X = Hud_X + HUD_LEFT_PAD;
    Igi_Gold_Y = 200;
    Igi_Hammer_X = Hud_X + HUD_LEFT_PAD;
    Igi_Hammer_Y = HUD_HAMMER_Y;
    return 0;
}
// Stand-in: centres the three message-box frames on the screen; lacks the HUD buttons.
int Igi_LayoutButtons()
{
    auto centre = [](PlatImage* frame, int& x, int& y) {
        x = static_cast<int>(Screen_Center_X - PlatDraw_ImageWidth(frame) * 0.5);
        y = static_cast<int>(Screen_Center_Y - PlatDraw_ImageHeight(frame) * 0.5);
    };
    centre(img_dlg_1btn, Dlg1Btn_X, Dlg1Btn_Y);
    centre(img_dlg_2btn, Dlg2Btn_X, Dlg2Btn_Y);
    centre(img_dlg_2btnbig, Dlg2BtnBig_X, Dlg2BtnBig_Y);
    return 0;
}
// Stand-in: lacks the shop's back button.
int Shop_CreateBackButton() { return 0; }
// Stand-in: lacks the shop's back button.
int Shop_LayoutBackButton() { return 0; }
// Stand-in: lacks closing the tutorial and dialogs, the level information and the shop folders.
void Shop_Enter() {}
// Stand-in: lacks the shop screen; draws nothing.
void Shop_UpdateDraw() {}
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
int   Igi_Gold_X = 0, Igi_Gold_Y = 0, Igi_Hammer_X = 0, Igi_Hammer_Y = 0;
int   Igi_MenuOpened = 0;

// Stand-in: lacks the tutorial box; forgets the shown step.
void Tut_Close(int /*close_dialog*/, int /*flag*/) { Tutorial_crt = -1; }
// Stand-in: lacks the spell buttons.
void SpellBtn_DrawTooltip() {}
void (*Igi_MenuHook)() = nullptr;
void (*Igi_OptionsHook)() = nullptr;
// Stand-in: lacks the tutorial box it closes first; counts the request and opens the menu.
void Igi_OnMenu(int /*button*/)
{
    ++Igi_MenuOpened;
    if (Igi_MenuHook) Igi_MenuHook();
}

namespace {

void HudLine(const std::string& title, const std::string& value, int y)
{
    Font_Select(25);
    PlatDraw_SetColor(170, 200, 235);
    PlatDraw_Text((float)(Hud_X + HUD_LEFT_PAD), (float)y, title);
    Font_Select(31);
    PlatDraw_SetColor(255, 245, 215);
    PlatDraw_Text((float)(Hud_X + HUD_LEFT_PAD), (float)(y + 18), value);
}

} // namespace

// Stand-in: a plain column of the level, score, gold, lives, the candle or the moves, the mana
// and the hammer with its meter on a dark panel; a click on the hammer takes it into hand. Lacks
// the HUD's pictures, buttons, spell panel, wizard, treasure chests and flashes.
void Igi_Draw()
{
    if (Auto_Hide != 0) return;
    Igi_Layout();
    const int w = screen_dx - Hud_X;
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(12, 22, 44);
    PlatDraw_SetAlpha(0.78f);
    PlatDraw_Rect((float)Hud_X, 0, (float)w, (float)screen_dy, true);
    PlatDraw_SetColor(120, 170, 220);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_Rect((float)Hud_X, 0, 3, (float)screen_dy, true);

    HudLine(IG_LEVEL_TITLE, std::to_string(Match_displayedlevel), 30);
    HudLine(IG_SCORE_TITLE, std::to_string(Match_Score), 90);
    HudLine("Gold", std::to_string(Match_money), 150);
    HudLine(IG_LIVES_TITLE, std::to_string(Match_Lives), 210);
    if (Style_Moves()) {
        HudLine("Moves", std::to_string(std::max(Match_MovesLeft, 0)), 270);
    } else if (Style_Timed()) {
        HudLine("Time", Time_Format((int)std::max<int64_t>(Match_Time_Left / MICROS, 0)), 270);
        TimeGauge_Draw(Level_Time + Match_Time_Bought, Match_Time_Left, 0, Hud_X + w / 2, 430);
    } else {
        HudLine("Relaxed", "no limit", 270);
    }
    if (LevelCrt >= 2) {
        const int capacity = std::max(Mana_Capacity[std::clamp(Match_ManaLevel, 0, MANA_LEVELS - 1)], 1);
        PlatDraw_SetColor(20, 40, 80);
        PlatDraw_Rect((float)(Hud_X + HUD_LEFT_PAD), 520, 110, 10, true);
        PlatDraw_SetColor(80, 220, 255);
        PlatDraw_Rect((float)(Hud_X + HUD_LEFT_PAD), 520, 110.0f * (float)Match_Mana / (float)capacity, 10, true);
    }
    if (HAMMER_STATE < 3) {
        Hammers_DrawIcon(Igi_Hammer_X, Igi_Hammer_Y);
        Hammers_DrawMeter(Igi_Hammer_X + 90, Igi_Hammer_Y - 20);
        const bool over = Mouse_X >= Igi_Hammer_X && Mouse_X < Igi_Hammer_X + 80 && Mouse_Y >= Igi_Hammer_Y
                          && Mouse_Y < Igi_Hammer_Y + 100;
        if (over && Mouse_L_released && Hammer_Status == 1) {
            Mouse_L_released = 0;
            Hammers_SetState(2);
        }
    }
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1.0f);
}

// ---- what the board asks of the shop ------------------------------------------------------------
SpellsRecord Spells_Record;

// Stand-in: lacks the shop's hammer refill; counts it.
void ShopBuy_HammerCharge() { ++Spells_Record.hammer_charges; }
// Stand-in: lacks the wizards and their hall.
void WizardsHall_SetFromLevel(const int*, int, int) {}

// ---- what the match save and the match lifecycle use ------------------------------------------
GUIBtn*           Wizard_Btn      = nullptr;   // made with the wizard panel
Wizard_Save_table Wizard_SaveArray[WIZARDS];
int               Wizard_Power    = 0;
int               Tut_Done[TUT_STEPS];
int               Tutorial_Step   = 0;
std::vector<std::string> Spells_StandinCalls;

namespace {
int Wizard_CurrentStandin = -1;
inline constexpr size_t STANDIN_CALLS_MAX = 4096;   // the record keeps the first calls only
void Called(const std::string& call)
{
    if (Spells_StandinCalls.size() < STANDIN_CALLS_MAX) Spells_StandinCalls.push_back(call);
}
} // namespace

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
// Stand-in: places the arrow at a screen point; lacks board points that follow the scroll.
void Tut_SetArrow(int x, int y, int flip, int board)
{
    Tut_ArrowX = x;
    Tut_ArrowY = y;
    tut_arrow_on = board + 1;
    Called("Tut_SetArrow(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(flip) +
           "," + std::to_string(board) + ")");
}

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

// Stand-in: lacks the chest pictures; draws the gem and amulet counts, centred at x from y down.
void Igi_DrawTreasure(int gems, int amulets, int x, int y, float alpha, int kind)
{
    Called("Igi_DrawTreasure(" + std::to_string(gems) + "," + std::to_string(amulets) + "," +
           std::to_string(kind) + ")");
    PlatDraw_SetAlpha(alpha);
    Font_Select(Font_FitWidth("00000 / 00000", 28, 300));
    PlatDraw_SetColor(255, 236, 160);
    Txt_DrawCentered(std::to_string(gems) + " / " + std::to_string(GemPurse_Capacity[std::clamp(Treasure_Chest_Size, 0, PURSE_TIERS - 1)]),
                     x, y + 20);
    PlatDraw_SetColor(200, 230, 255);
    Txt_DrawCentered(std::to_string(amulets), x, y + 60);
    PlatDraw_SetColor(255, 255, 255);
}
// Stand-in: lacks the badge picture; draws the number on a dark oval of text height.
void Igi_DrawBubbleNumber(int number, int x, int y)
{
    const std::string text = std::to_string(number);
    Font_Select(Font_FitWidth(text, 31, 220));
    Gfx_DrawShadowBox(x - 110, y - 28, 220, 56, 0.55f);
    PlatDraw_SetColor(255, 226, 120);
    Txt_DrawCentered(text, x, y);
    PlatDraw_SetColor(255, 255, 255);
}
