// flow/trade_boxes.cpp — the three boxes the board opens when time or moves run low: the alarm
// box (a life for more), the trade box (a life or gold) and the last-life box (gold only). Each
// pauses the board while it is open and shows above itself how many tiles and rooms remain.
#include "flow/flow.h"

#include <algorithm>
#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/msgbox.h"
#include "flow/trade.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"

// Trade_OpenBox counts an opening and hands the message-box layer three functions: a setup that
// places the frame and adds the buttons, an input step and a draw step. A key or click ends in a
// button callback, which passes to Trade_Life, Trade_Risk or Trade_Gold; these close the box and
// clear the pause that setup set. The order in which setup adds buttons matters, since the keys of
// the three-button box and Trade_RiskButtonAt pick them by index. Texts are rebuilt at each draw
// from the current score, price and bonus.
int        Trade_BoxesOpened[TRADE_BOXES] = {};
PlatImage* Trade_Image = nullptr;
// Set when the three-button box is set up and read again at each of its draws, so buttons, picture
// and text share one corner.
int        Trade_FrameX = 0, Trade_FrameY = 0;

namespace {

inline constexpr int MBTXT_ALARM_1 = 5, MBTXT_ALARM_2 = 37, MBTXT_ALARM_3 = 38, MBTXT_ALARM_4 = 39,
                     MBTXT_ALARM_5 = 40;
inline constexpr int MBTXT_ALARM_MOVES_1 = 43;     // 43..48: the six pieces of the moves text
inline constexpr int TRADE_BTN_FONT = 28;          // the trade box's own buttons
inline constexpr int TEXT_FONT = 33, TEXT_H = 120;

// The alarm box uses the first two of these callbacks as well, so a change here affects both
// boxes.
int TradeLifeGold_OnLife(GUIBtn*) { Trade_Life(); return 0; }
int TradeLifeGold_OnRisk(GUIBtn*) { Trade_Risk(); return 0; }
int TradeLifeGold_OnGold(GUIBtn*) { Trade_Gold(); return 0; }
int LastLifeTrade_OnTrade(GUIBtn*) { Trade_Gold(); return 0; }
int LastLifeTrade_OnRisk(GUIBtn*) { Trade_Risk(); return 0; }

std::string Num(int64_t v) { return std::to_string(v); }

// A two-button caption's font: the largest from 29 down that fits 60 x 30.
int CaptionFont(int id) { return Font_FitWrapped(MB_BTN_Texts[id], 29, 60, 30); }

std::string AlarmText()
{
    // A step of at least 1 keeps the division below from dividing by zero.
    const int step = NewLife_Score > 0 ? NewLife_Score : 1;
    // The next multiple strictly above the score: with a step of 1000, a score of 2500 gives 3000,
    // and exactly 2000 also gives 3000.
    const int next = (Match_Score / step + 1) * step;
    if (Style_Moves()) {
        const std::string* t = &MBTXT_Texts[MBTXT_ALARM_MOVES_1];
        // The amount comes from the function that Trade_ApplyBonus uses. With Level_MovesProc 100,
        // the factor 0.1 and 40 tiles left it is 10 + 8 = 18; with 50 and 20 it would be 9, so the
        // minimum of 12 applies.
        return t[0] + Num(NewLife_Score) + t[1] + t[2] + Num(next) + t[3] + t[4] + Num(Trade_MovesBonus()) + t[5];
    }
    return MBTXT_Texts[MBTXT_ALARM_1] + Num(NewLife_Score) + MBTXT_Texts[MBTXT_ALARM_2] + MBTXT_Texts[MBTXT_ALARM_3] +
           Num(next) + MBTXT_Texts[MBTXT_ALARM_4] + MBTXT_Texts[MBTXT_ALARM_5];
}

std::string GoldText(const std::string& first)
{
    // The moves wording borrows the last piece of the alarm's moves text as its ending; the time
    // wording names no amount.
    if (Style_Moves())
        return first + Num(Trade_GoldPrice) + TXT_EXP_TRADEGOLDFORMOVES2 + Num(Trade_MovesBonus()) +
               MBTXT_Texts[MBTXT_ALARM_MOVES_1 + 5];
    return first + Num(Trade_GoldPrice) + TXT_EXP_TRADEGOLDFORTIME2;
}

std::string LastLifeText()
{
    return GoldText(Style_Moves() ? TXT_TRADEGOLDFORMOVES_LASTLIFE : TXT_TRADEGOLDFORTIME_LASTLIFE);
}

// The text left-aligned in width, centred in the 120 pixels below y when shorter.
void DrawText(const std::string& text, int x, int y, int width)
{
    Font_Select(MsgBox_Font);
    // This pass supplies the height needed for centring, so the font must already be selected.
    const int h = Txt_DrawWrapped(text, x, y, width, 1, 0);
    PlatDraw_SetColor(MSGBOX_BODY_R, MSGBOX_BODY_G, MSGBOX_BODY_B);
    // A text 80 high starts 20 pixels below y; one taller than 120 starts at y itself, never above
    // it.
    Txt_DrawWrapped(text, x, y + std::max(0, (int)((TEXT_H - h) * 0.5)), width, 0, 0);
    PlatDraw_SetColor(255, 255, 255);
}

int Frame2W() { return PlatDraw_ImageWidth(img_dlg_2btn); }
int StripH() { return PlatDraw_ImageHeight(img_mahjong_top_frame); }

} // namespace

void Trade_OpenBox(int box)
{
    // Checked first because box indexes the counter array.
    if (box < 0 || box >= TRADE_BOXES) return;
    // Counted before setup can act, so a box that closes itself for want of lives is still
    // counted.
    ++Trade_BoxesOpened[box];
    if (box == TRADE_BOX_ALARM) MsgBox_Open(Dlg_Alarm_Setup, Dlg_Alarm_UI, Dlg_Alarm_Draw, "Dlg_Alarm");
    else if (box == TRADE_BOX_LIFEGOLD)
        MsgBox_Open(Dlg_TradeLifeGold_Setup, Dlg_TradeLifeGold_UI, Dlg_TradeLifeGold_Draw, "Dlg_TradeLifeGold");
    else MsgBox_Open(Dlg_LastLifeTrade_Setup, Dlg_LastLifeTrade_UI, Dlg_LastLifeTrade_Draw, "Dlg_LastLifeTrade");
}

bool Trade_RiskButtonAt(int* x, int* y)
{
    const bool two = Dlg_IsTop(Dlg_Alarm_UI) || Dlg_IsTop(Dlg_LastLifeTrade_UI);
    const bool three = Dlg_IsTop(Dlg_TradeLifeGold_UI);
    // The button count must match the box on top before index 1 is read; otherwise x and y are
    // left untouched.
    if (!(two && MsgBox_Buttons.size() == 2) && !(three && MsgBox_Buttons.size() == 3)) return false;
    const GUIBtn* risk = MsgBox_Buttons[1];   // the second button of all three boxes
    *x = (int)((risk->hit_x_left + risk->hit_x_right) / 2);
    *y = (int)((risk->hit_y_top + risk->hit_y_bottom) / 2);
    return true;
}

void Trade_DrawRemainingTiles(int y)
{
    if (Tiles_left <= 0) return;
    int rooms = 0;
    // Stops at the smaller of the two limits, even if Rooms_Count exceeds ROOMS_MAX.
    for (int r = 0; r < Rooms_Count && r < ROOMS_MAX; ++r)
        if (!Rooms_Completed[r]) ++rooms;
    std::string text = Num(Tiles_left) + TXT_REMAINING_TILES_INFO1;
    // With no room open the text ends after the tile part.
    if (rooms > 0) text += Num(rooms) + TXT_REMAINING_TILES_INFO2;
    const int x = GameZone_X + (int)(gamezone_dx * 0.5);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_Image(img_mahjong_top_frame, (float)x, (float)y);
    Font_Select(Font_FitWrapped(text, 31, PlatDraw_ImageWidth(img_mahjong_top_frame) - 16, 90));
    PlatDraw_SetColor(235, 180, 90);
    Txt_DrawCenteredX(text, x, y - 14);
    PlatDraw_SetColor(255, 255, 255);
}

// ---- the alarm box: a life for more time or moves ------------------------------------------------

int Dlg_Alarm_Setup()
{
    // With no life to give, the box closes before the pause is set, so the board is not left
    // paused without buttons.
    if (Match_Lives <= 0) {
        Dlg_Close();
        return 0;
    }
    Game_paused = 1;
    MsgBox_Begin(GameZone_X + (int)(gamezone_dx * 0.5 - Frame2W() * 0.5), Dlg2Btn_Y);
    MsgBox_Font = Font_FitWrapped(AlarmText(), TEXT_FONT, Frame2W() - 80, TEXT_H);
    // Trade goes first and risk second; Trade_RiskButtonAt relies on that order.
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_TRADE, 0, TradeLifeGold_OnLife, CaptionFont(MB_ID_TRADE)));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_RISK, 1, TradeLifeGold_OnRisk, CaptionFont(MB_ID_RISK)));
    return 0;
}

int Dlg_Alarm_UI()
{
    // Buttons are skipped once a key was handled, as its callback may already have closed the box.
    if (!MsgBox_KeysEscEnter()) MsgBox_UpdateButtons();
    return 0;
}

int Dlg_Alarm_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btn);
    Trade_DrawRemainingTiles(MsgBox_Y - StripH() - 16);
    const std::string text = AlarmText();
    MsgBox_Font = Font_FitWrapped(text, TEXT_FONT, Frame2W() - 80, TEXT_H);
    DrawText(text, MsgBox_X + 50, MsgBox_Y + 46, Frame2W() - 100);
    MsgBox_DrawButtons();
    return 0;
}

// ---- the trade box: a life or gold ---------------------------------------------------------------

int Dlg_TradeLifeGold_Setup()
{
    // Must come before the size is read, since the frame is centred from the picture's width and
    // height.
    Img_LoadOnce(Trade_Image, "./images/gui/dlgs/dlg_tradelifegold.png", PLAT_IMG_DEFAULT);
    const int w = PlatDraw_ImageWidth(Trade_Image), h = PlatDraw_ImageHeight(Trade_Image);
    Trade_FrameX = (int)(GameZone_X + gamezone_dx * 0.5 - w * 0.5);
    Trade_FrameY = (int)(GameZone_Y + gamezone_dy * 0.5 - h * 0.5);
    MsgBox_Begin(Trade_FrameX, Trade_FrameY);
    // Offsets from the frame's corner. The order life, risk, gold gives the indexes 0, 1 and 2
    // that the key handling uses.
    const struct { int id, dx, dy; GUIBtnFn cb; } buttons[] = {
        { MB_ID_TRADELIVE, 30, 308, TradeLifeGold_OnLife }, { MB_ID_RISKIT2, 163, 215, TradeLifeGold_OnRisk },
        { MB_ID_TRADEGOLD, 296, 308, TradeLifeGold_OnGold },
    };
    for (const auto& b : buttons)
        MsgBox_Add(GUIBtn::Std1_Create(b.id, Trade_FrameX + b.dx, Trade_FrameY + b.dy, b.cb, img_btn0_default1,
                                       img_btn0_hovered1, img_btn0_pressed1, MB_BTN_Texts[b.id], TRADE_BTN_FONT));
    Game_paused = 1;
    return 0;
}

int Dlg_TradeLifeGold_UI()
{
    // Esc trades a life, Enter trades gold
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) {
        // Escape is tested first, so it wins if both keys were hit, and the return keeps one frame
        // from making two trades.
        MsgBox_RunButton(0);
        return 0;
    }
    if (PlatInput_KeyHit(VK_RETURN) > 0) {
        MsgBox_RunButton(2);
        return 0;
    }
    MsgBox_UpdateButtons();
    return 0;
}

int Dlg_TradeLifeGold_Draw()
{
    // This box draws its own picture instead of calling MsgBox_DrawFrame, so it sets the drawing
    // state itself.
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_Image(Trade_Image, (float)Trade_FrameX, (float)Trade_FrameY);
    Trade_DrawRemainingTiles(Trade_FrameY - StripH() - 16);
    const std::string text = GoldText(Style_Moves() ? TXT_EXP_TRADEGOLDFORMOVES1 : TXT_EXP_TRADEGOLDFORTIME1);
    MsgBox_Font = Font_FitWrapped(text, TEXT_FONT, Frame2W() - 80, TEXT_H);
    Font_Select(MsgBox_Font);
    PlatDraw_SetColor(MSGBOX_BODY_R, MSGBOX_BODY_G, MSGBOX_BODY_B);
    // Drawn from a fixed top, without the vertical centring that DrawText gives the other two
    // boxes.
    Txt_DrawWrapped(text, Trade_FrameX + 68, Trade_FrameY + 56, 382, 0, 0);
    PlatDraw_SetColor(255, 255, 255);
    MsgBox_DrawButtons();
    return 0;
}

// ---- the last-life box: gold only -----------------------------------------------------------------

int Dlg_LastLifeTrade_Setup()
{
    // Zero lives is accepted here, unlike in the alarm box, because this trade costs gold; only a
    // negative count closes the box.
    if (Match_Lives < 0) {
        Dlg_Close();
        return 0;
    }
    Game_paused = 1;
    const int h = PlatDraw_ImageHeight(img_dlg_2btn);
    MsgBox_Begin(GameZone_X + (int)(gamezone_dx * 0.5 - Frame2W() * 0.5),
                 GameZone_Y + (int)(gamezone_dy * 0.5 - h * 0.5));
    MsgBox_Font = Font_FitWrapped(TXT_TRADEGOLDFORTIME_LASTLIFE + Num(Trade_GoldPrice) + TXT_EXP_TRADEGOLDFORTIME2,
                                  TEXT_FONT, Frame2W() - 80, TEXT_H);
    // Same caption as the alarm box's first button, but this callback spends gold, not a life.
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_TRADE, 0, LastLifeTrade_OnTrade, CaptionFont(MB_ID_TRADE)));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_RISK, 1, LastLifeTrade_OnRisk, CaptionFont(MB_ID_RISK)));
    return 0;
}

int Dlg_LastLifeTrade_UI()
{
    if (!MsgBox_KeysEscEnter()) MsgBox_UpdateButtons();
    return 0;
}

int Dlg_LastLifeTrade_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btn);
    Trade_DrawRemainingTiles(MsgBox_Y - StripH() - 16);
    const std::string text = LastLifeText();
    // Fitted again at each draw, replacing the size from setup, so the font follows the wording
    // for moves or time.
    MsgBox_Font = Font_FitWrapped(text, TEXT_FONT, Frame2W() - 80, TEXT_H);
    DrawText(text, MsgBox_X + 40, MsgBox_Y + 76, Frame2W() - 80);
    MsgBox_DrawButtons();
    return 0;
}
