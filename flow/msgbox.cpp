// flow/msgbox.cpp — the message boxes' shared frame: the one button list every box fills in its
// Setup, the any-key and Esc/Enter rules of their UI, and the frame, body and buttons they draw.
#include "flow/msgbox.h"

#include <algorithm>

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"

std::vector<GUIBtn*> MsgBox_Buttons;
int MsgBox_Font      = 31;
int MsgBox_TitleFont = 31;
int MsgBox_FontIndex = 31;

namespace {
PlatImage* MsgBox_Frame = nullptr;          // the frame drawn last; titles centre on it

// The box list owns its buttons: a game that quits with a box open gives them back on the way out.
// (Defined after the list, so it runs before the list's own storage goes.)
struct BoxButtonsAtExit {
    ~BoxButtonsAtExit()
    {
        for (GUIBtn* b : MsgBox_Buttons) delete b;
        MsgBox_Buttons.clear();
    }
} BoxButtons_AtExit;
} // namespace

int MsgBox_Init()
{
    Img_LoadDialogImages();
    for (GUIBtn* b : MsgBox_Buttons) GUIBtn_FreeLater(b);
    MsgBox_Buttons.clear();
    return 0;
}

void MsgBox_Begin(int x, int y)
{
    // a Setup may run from a button of the box being replaced: that button is still updating
    for (GUIBtn* b : MsgBox_Buttons) GUIBtn_FreeLater(b);
    MsgBox_Buttons.clear();
    MsgBox_X = x;
    MsgBox_Y = y;
}

GUIBtn* MsgBox_Add(GUIBtn* btn)
{
    if (btn) MsgBox_Buttons.push_back(btn);
    return btn;
}

GUIDlg* MsgBox_Open(GUIDlgFn setup, GUIDlgFn ui, GUIDlgFn draw, const char* name)
{
    return Dlg_Open(setup, ui, draw, 1, 1, 1, name);
}

GUIDlg* MsgBox_OpenNonModal(GUIDlgFn setup, GUIDlgFn ui, GUIDlgFn draw, const char* name)
{
    return Dlg_Open(setup, ui, draw, 0, 1, 1, name);
}

int MsgBox_RunButton(int index)
{
    if (index < 0 || index >= static_cast<int>(MsgBox_Buttons.size())) return 0;
    GUIBtn* b = MsgBox_Buttons[index];
    if (b->On_MouseLeftUp) b->On_MouseLeftUp(b);
    return 1;
}

int MsgBox_KeyAny()
{
    if (PlatInput_GetChar() == 0) return 0;
    MsgBox_RunButton(0);
    return 1;                               // a box without a button still took the key
}

int MsgBox_KeyEsc()
{
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) return MsgBox_RunButton(1);
    return 0;
}

int MsgBox_KeysEscEnter()
{
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) return MsgBox_RunButton(1);
    if (PlatInput_KeyHit(VK_RETURN) > 0) return MsgBox_RunButton(0);
    return 0;
}

void MsgBox_UpdateButtons()
{
    // a callback may set up the next box, which empties the list: walk a copy (its buttons are
    // freed only after this frame)
    const std::vector<GUIBtn*> list = MsgBox_Buttons;
    for (GUIBtn* b : list) b->Update();
}

int MsgBox_FrameWidth(PlatImage* frame)
{
    return frame ? PlatDraw_ImageWidth(frame) : 0;
}

void MsgBox_DrawFrame(PlatImage* frame)
{
    MsgBox_Frame = frame;
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    if (frame) PlatDraw_Image(frame, static_cast<float>(MsgBox_X), static_cast<float>(MsgBox_Y));
}

void MsgBox_DrawBodyFont(int font, const std::string& text, int x, int y, int width, int area_h,
                         int min_dy)
{
    Font_Select(font);
    PlatDraw_SetColor(MSGBOX_BODY_R, MSGBOX_BODY_G, MSGBOX_BODY_B);
    if (area_h > 0) y += std::max(min_dy, static_cast<int>((area_h - TxtWrap_Height) * 0.5));
    Txt_DrawWrapped(text, x, y, width, 0, 1);
    PlatDraw_SetColor(255, 255, 255);
}

void MsgBox_DrawBody(const std::string& text, int x, int y, int width, int area_h, int min_dy)
{
    MsgBox_DrawBodyFont(MsgBox_Font, text, x, y, width, area_h, min_dy);
}

void MsgBox_DrawTitle(int font, const std::string& text, int y)
{
    Font_Select(font);
    PlatDraw_SetColor(MSGBOX_BODY_R, MSGBOX_BODY_G, MSGBOX_BODY_B);
    Txt_DrawCentered(text, MsgBox_X + MsgBox_FrameWidth(MsgBox_Frame) / 2, y);
    PlatDraw_SetColor(255, 255, 255);
}

void MsgBox_DrawButtons()
{
    PlatDraw_SetColor(255, 255, 255);
    for (GUIBtn* b : MsgBox_Buttons) b->Draw();
}

// ---- the notice that a save could not be written -----------------------------------------------
// It can come up over any box (a level-start box, a question), so it neither clears the stack nor
// takes the shared list: its one button is its own, and it keeps the corner of the box below.
namespace {
GUIBtn* SaveFailed_Btn = nullptr;
int     SaveFailed_X = 0, SaveFailed_Y = 0;
int     SaveFailed_Font = 31;

int SaveFailed_OnOk(GUIBtn*)
{
    Dlg_Close();
    return 0;
}

int Dlg_SaveFailed_Setup()
{
    const int keep_x = MsgBox_X, keep_y = MsgBox_Y;
    SaveFailed_X = MsgBox_X = Dlg1Btn_X;
    SaveFailed_Y = MsgBox_Y = Dlg1Btn_Y;
    GUIBtn_FreeLater(SaveFailed_Btn);
    SaveFailed_Btn = GUIBtn::Dlg_1Btn_Create(MB_ID_OK, SaveFailed_OnOk, MSGBOX_BTN_FONT);
    MsgBox_X = keep_x;
    MsgBox_Y = keep_y;
    SaveFailed_Font = Font_FitWrapped(Txt_Get("MBTXT_SAVE_FAILED"), 31,
                                      MsgBox_FrameWidth(img_dlg_1btn) - 120, 120);
    return 0;
}

int Dlg_SaveFailed_UI()
{
    if (PlatInput_GetChar() != 0) return SaveFailed_OnOk(SaveFailed_Btn);
    if (SaveFailed_Btn) SaveFailed_Btn->Update();
    return 0;
}

int Dlg_SaveFailed_Draw()
{
    const int keep_x = MsgBox_X, keep_y = MsgBox_Y;
    MsgBox_X = SaveFailed_X;
    MsgBox_Y = SaveFailed_Y;
    MsgBox_DrawFrame(img_dlg_1btn);
    MsgBox_DrawBodyFont(SaveFailed_Font, Txt_Get("MBTXT_SAVE_FAILED"), MsgBox_X + 60, MsgBox_Y + 60,
                        MsgBox_FrameWidth(img_dlg_1btn) - 120, 120, 0);
    if (SaveFailed_Btn) SaveFailed_Btn->Draw();
    MsgBox_X = keep_x;
    MsgBox_Y = keep_y;
    return 0;
}
} // namespace

void MsgBox_OpenSaveFailed()
{
    if (Dlg_IsTop(Dlg_SaveFailed_UI)) return;
    Dlg_Open(Dlg_SaveFailed_Setup, Dlg_SaveFailed_UI, Dlg_SaveFailed_Draw, 1, 0, 0, "Dlg_SaveFailed");
}

// ---- the one-button notice of a text ------------------------------------------------------------
namespace {
std::string Notice_Text;                    // the body of the notice open last

int Notice_Setup()
{
    MsgBox_Begin(Dlg1Btn_X, Dlg1Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_1Btn_Create(MB_ID_OK, [](GUIBtn*) { Dlg_Close(); return 0; }, MSGBOX_BTN_FONT));
    MsgBox_Font = Font_FitWrapped(Notice_Text, 31, 280, 180);
    return 0;
}
int Notice_UI()
{
    if (!MsgBox_KeyAny()) MsgBox_UpdateButtons();
    return 0;
}
int Notice_Draw()
{
    MsgBox_DrawFrame(img_dlg_1btn);
    MsgBox_DrawBody(Notice_Text, MsgBox_X + 46, MsgBox_Y + 26, 280, 180, 0);
    MsgBox_DrawButtons();
    return 0;
}
} // namespace

void MsgBox_OpenNotice(const std::string& text, const char* name)
{
    Notice_Text = text;
    Dlg_Open(Notice_Setup, Notice_UI, Notice_Draw, 1, 0, 0, name);
}
