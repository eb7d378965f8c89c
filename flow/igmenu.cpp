// flow/igmenu.cpp — the in-game menu: a panel that slides in over a running level with resume,
// restart, reset game and main menu; the board stays paused while it is open. Each button slides
// the panel out first and acts once it has left.
#include "flow/flow.h"

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/msgbox.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Moves a menu panel in and out by one pixel offset and delays the chosen action until the panel
// is gone. Opening pauses the game and starts the slide in; resume, restart and main menu store a
// function through SlideOut, and Dlg_IgMenu_UI calls it when the slide out ends. Reset game
// instead opens its question at once, and the first use of main menu waits for a conversation
// before the slide. The functions named IgMenu_Do... carry out the action and close the dialog
// themselves.
PlatImage* IgMenu_FrameImg = nullptr;
int        IgMenu_X = 0, IgMenu_Y = 0;
GUIBtn*    IgMenu_Btns[IG_BUTTONS] = {};
int        IgMenu_State = 0;
// Pixels added to the panel's resting y: 0 at rest, negative while it is above.
int        IgMenu_Anim = 0;
int        IgMenu_AnimStart = 0;
int        IgMenu_Speed = IGMENU_SPEED;
void     (*IgMenu_Next)() = nullptr;

namespace {

inline constexpr int IGMENU_CONV_LEAVE = 382;    // says the level is kept, the first time only
inline constexpr int IGMENU_BTN_X = 59, IGMENU_BTN_DRAW_X = 71;
inline constexpr int IGMENU_MUSIC_MENU = 0;

// The main-menu button started conversation 382 from this opening of the menu: its end leaves.
bool ConvLeavePending = false;

int OnResume(GUIBtn*) { IgMenu_OnResume(); return 0; }
int OnRestart(GUIBtn*) { IgMenu_OnRestart(); return 0; }
int OnResetGame(GUIBtn*) { IgMenu_OnResetGame(); return 0; }
int OnMainMenu(GUIBtn*) { IgMenu_OnMainMenu(); return 0; }

void SlideOut(void (*next)())
{
    // A further call during the slide replaces the stored action, so the last choice is the one
    // carried out.
    IgMenu_Next = next;
    IgMenu_State = IGMENU_OUT;
}

} // namespace

void IgMenu_AddButton(int index, int x, int y, GUIBtnFn callback)
{
    GUIBtn* b = GUIBtn::Create(index, x, y);
    b->SetInfo_Img2(img_btn3_default, BTN_FL_IMG_DEFAULT, 1, 0);
    b->SetInfo_Img2(img_btn3_hovered, BTN_FL_IMG_HOVERED, 1, 0);
    b->SetInfo_Img2(img_btn3_pressed, BTN_FL_IMG_PRESSED, 1, 0);
    b->SetInfo_Callback(nullptr, callback, nullptr, nullptr);
    const int w = PlatDraw_ImageWidth(img_btn3_default), h = PlatDraw_ImageHeight(img_btn3_default);
    b->SetInfo_Hit(0, 0, w, h);
    const std::string& caption = IG_CAPTION_Texts[index];
    // The caption gets three quarters of the button's width, for instance 150 of 200 pixels.
    const int font = Font_FitWidth(caption, 31, (int)(0.75 * PlatDraw_ImageWidth(img_btn3_hovered)));
    b->SetInfo_Caption(caption, Fonts[font].img, 255, 243, 192, BTN_FL_CAPTION_CENTRED, w / 2, h / 2);
    b->alpha = 1.0f;
    // data2 keeps the resting y, because Dlg_IgMenu_Draw overwrites the button's position each
    // frame while the panel moves.
    b->data2 = (float)y;
    GUIBtn_FreeLater(IgMenu_Btns[index]);
    IgMenu_Btns[index] = b;
}

int IgMenu_Init()
{
    Img_LoadOnce(IgMenu_FrameImg, "./images/gui/dlgs/igmenu_frame.png", PLAT_IMG_DEFAULT);
    IgMenu_X = (int)(324 * X_upscale + Layout_Offset_X);
    IgMenu_Y = (int)(177 * Y_upscale + Layout_Offset_Y);
    // the rows are 65 pixels apart, so the 52-pixel buttons never overlap
    const int x = IgMenu_X + IGMENU_BTN_X;
    IgMenu_AddButton(IG_RESUME, x, IgMenu_Y + 31, OnResume);
    IgMenu_AddButton(IG_RESTART, x, IgMenu_Y + 97, OnRestart);
    IgMenu_AddButton(IG_RESETGAME, x, IgMenu_Y + 162, OnResetGame);
    IgMenu_AddButton(IG_MAINMENU, x, IgMenu_Y + 226, OnMainMenu);
    // the interface's menu button and Esc in a level open the menu, its options button the options
    Igi_MenuHook = IgMenu_Open;
    Igi_OptionsHook = Options_Open;
    return 0;
}

void IgMenu_Open()
{
    Dlg_Open(Dlg_IgMenu_Setup, Dlg_IgMenu_UI, Dlg_IgMenu_Draw, 1, 1, 1, "Dlg_IgMenu");
}

int Dlg_IgMenu_Setup()
{
    Game_paused = 1;
    // Twice the panel's height above its resting place: a 300-pixel panel starts at -600.
    IgMenu_AnimStart = -2 * PlatDraw_ImageHeight(IgMenu_FrameImg);
    IgMenu_Anim = IgMenu_AnimStart;
    IgMenu_State = IGMENU_IN;
    IgMenu_Speed = IGMENU_SPEED;
    IgMenu_Next = nullptr;
    // A conversation begun in an earlier opening must not take the player out of this one.
    ConvLeavePending = false;
    return 0;
}

int Dlg_IgMenu_UI()
{
    // The flag alone is not enough, since it is set while the conversation still runs; its number
    // must also be the last finished and its seen state 2. The flag is dropped first, so the slide
    // is started once.
    if (ConvLeavePending && conv_dlg_last_finished == IGMENU_CONV_LEAVE && Dialog_Seen[IGMENU_CONV_LEAVE] == 2) {
        ConvLeavePending = false;
        SlideOut(IgMenu_DoMainMenu);
    }
    if (IgMenu_State == IGMENU_IN) {
        // The step is cut to whole pixels and an overshoot is set back to 0. At a speed of 800 a
        // frame of 0.25 s moves the panel 200 pixels in, and 300 on the way out, which runs at one
        // and a half times the speed.
        IgMenu_Anim += (int)(IgMenu_Speed * Frame_dt_s);
        if (IgMenu_Anim > 0) {
            IgMenu_Anim = 0;
            IgMenu_State = IGMENU_REST;
        }
    } else if (IgMenu_State == IGMENU_OUT) {
        IgMenu_Anim -= (int)(IgMenu_Speed * 1.5f * Frame_dt_s);
        if (IgMenu_Anim < IgMenu_AnimStart) {
            IgMenu_Anim = IgMenu_AnimStart;
            // The action is taken out and the state settled before the call, because the action
            // closes this dialog and may lead to other screens. Nothing of the menu is touched
            // after it, hence the return.
            void (*next)() = IgMenu_Next;
            IgMenu_Next = nullptr;
            IgMenu_State = IGMENU_REST;
            if (next) next();
            return 0;
        }
    }
    for (GUIBtn* b : IgMenu_Btns) {
        if (!Dlg_IsTop(Dlg_IgMenu_UI)) return 0;   // a button opened another box
        if (b) b->Update();
    }
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) IgMenu_OnResume();
    return 0;
}

int Dlg_IgMenu_Draw()
{
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_Image(IgMenu_FrameImg, (float)IgMenu_X, (float)(IgMenu_Y + IgMenu_Anim));
    for (GUIBtn* b : IgMenu_Btns) {
        if (!b) continue;
        // Moving the buttons here makes them follow the panel: at an offset of -100 the resume
        // button, resting at IgMenu_Y + 31, is drawn at IgMenu_Y - 69. The x given at creation
        // holds only until the first draw.
        b->SetPos((float)(IgMenu_X + IGMENU_BTN_DRAW_X), b->data2 + (float)IgMenu_Anim);
        b->Draw();
    }
    return 0;
}

void IgMenu_OnResume() { SlideOut(IgMenu_DoResume); }
void IgMenu_OnRestart() { SlideOut(IgMenu_DoRestart); }
void IgMenu_OnResetGame() { ConfirmResetGame_OpenBox(); }

void IgMenu_OnMainMenu()
{
    if (Dialog_Seen[IGMENU_CONV_LEAVE] == 0) {
        // the first time, the elder says the level is kept; its end takes the player out
        ConvLeavePending = true;
        // The menu stays open behind the conversation, and Dlg_IgMenu_UI starts the slide when it
        // has ended.
        ConvDlg::Start(IGMENU_CONV_LEAVE, 0);
        return;
    }
    SlideOut(IgMenu_DoMainMenu);
}

void IgMenu_DoResume()
{
    Game_paused = 0;
    Dlg_Close();
}

void IgMenu_DoRestart()
{
    Dlg_Close();
    // Cleared first, so that Level_Restart finds no level marked as running.
    level_is_running = 0;
    Level_Restart();
}

void IgMenu_DoMainMenu()
{
    Dlg_Close();
    // The match is saved before the mode changes, while the level is still the current one.
    Match_SaveCurrent(LevelCrt, 1);
    Game_SetMode(GAME_MODE_MAINMENU);
    Music_Play(IGMENU_MUSIC_MENU);
}

void IgMenu_DoResetGame()
{
    Dlg_Close();
    Match_ResetForRetry();
    // Level and style are passed on unchanged, so the player starts again on the same level in the
    // same style.
    Match_Start(LevelCrt, Relaxed_Mode, 0);
}

// ---- the reset question ---------------------------------------------------------------------

namespace {

inline constexpr int MBTXT_CONFIRM_RESET_GAME = 55;
inline constexpr int RESET_TEXT_W = 294, RESET_TEXT_H = 164;

int ConfirmResetGame_OnYes(GUIBtn*) { IgMenu_DoResetGame(); return 0; }
int ConfirmResetGame_OnNo(GUIBtn*)
{
    // IgMenu_DoResume does not run on this path, so the pause set when the menu opened is lifted
    // here.
    Game_paused = 0;
    Dlg_Close();
    return 0;
}

} // namespace

void ConfirmResetGame_OpenBox()
{
    MsgBox_Open(Dlg_ConfirmResetGame_Setup, Dlg_ConfirmResetGame_UI, Dlg_ConfirmResetGame_Draw,
                "Dlg_ConfirmResetGame");
}

int Dlg_ConfirmResetGame_Setup()
{
    MsgBox_Begin(Dlg2BtnBig_X, Dlg2BtnBig_Y);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 2, ConfirmResetGame_OnYes, MSGBOX_BTN_FONT));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_NO, 3, ConfirmResetGame_OnNo, MSGBOX_BTN_FONT));
    // The font is fitted to the same width and height that the draw function gives the text, so
    // the two must change together.
    MsgBox_Font = Font_FitWrapped(MBTXT_Texts[MBTXT_CONFIRM_RESET_GAME], 31, RESET_TEXT_W, RESET_TEXT_H);
    return 0;
}

int Dlg_ConfirmResetGame_UI()
{
    // When a key has answered the question the buttons are left out for that frame, so it cannot
    // be answered twice.
    if (!MsgBox_KeysEscEnter()) MsgBox_UpdateButtons();
    return 0;
}

int Dlg_ConfirmResetGame_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btnbig);
    MsgBox_DrawBody(MBTXT_Texts[MBTXT_CONFIRM_RESET_GAME], MsgBox_X + 52, MsgBox_Y + 43, RESET_TEXT_W, RESET_TEXT_H,
                    -16);
    MsgBox_DrawButtons();
    return 0;
}
