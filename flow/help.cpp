// flow/help.cpp — the help screen (help pages 250..255, shown as page scenes, with back, previous,
// next and the show-tutorials box) and the credits screen, which no screen opens.
#include "flow/flow.h"

#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Runs two modal screens on the dialog stack, each as init, open, a per-frame update and a draw. A
// help page is a scene numbered HELP_FIRST_SCENE + Help_Page, and the scene of page 0 has to be
// started before Help_Open is called. Turning a page ends the current scene, starts the next and
// then refreshes the arrows, while Help_PageShown remembers whether there is a scene to draw. Both
// screens close themselves before opening the options, and their init must have run first, since
// it makes the buttons that update and draw go through.
GUIBtn*    Help_Btns[HELP_BTNS] = {};
int        Help_BtnX = 30;
int        Help_BtnY = 0;
int        Help_Page = 0;
int        Help_PageShown = 0;
PlatImage* Credits_LogoImg = nullptr;
GUIBtn*    Credits_Btns[1] = {};
int        Credits_FontIndex = 29;
std::string Credits_Text =
    "Glintrow Frostdale was made by a small team who love snowy evenings, warm lamps and a good "
    "puzzle. Thank you for playing!";

namespace {

int OnBack(GUIBtn*) { Help_OnBack(); return 0; }
int OnNext(GUIBtn*) { Help_OnNext(); return 0; }
int OnPrev(GUIBtn*) { Help_OnPrev(); return 0; }
int OnCheck(GUIBtn*) { Help_OnCheck(); return 0; }
int OnCreditsBack(GUIBtn*) { Credits_OnBack(); return 0; }

void SetDisabled(GUIBtn* b, bool disabled)
{
    if (!b) return;
    if (disabled) b->states |= BTN_ST_DISABLED;
    else b->states &= ~BTN_ST_DISABLED;
}

// A page whose scene is missing still shows the screen and its buttons, over the screen as it is.
void StartPage()
{
    // The result is kept because Dlg_Help_Draw calls Hog_DrawScene only when it is nonzero.
    Help_PageShown = Scene_Start(HELP_FIRST_SCENE + Help_Page, 0);
    if (!Help_PageShown)
        Log_Print("help page " + std::to_string(Help_Page) + ": scene " +
                  std::to_string(HELP_FIRST_SCENE + Help_Page) + " is missing; the page shows no scene");
}

} // namespace

int Help_Init()
{
    // A repeated call hands the earlier buttons to GUIBtn_FreeLater and empties the slots before
    // new ones are made.
    for (GUIBtn*& b : Help_Btns) {
        GUIBtn_FreeLater(b);
        b = nullptr;
    }
    Help_BtnY = screen_dy - 60;
    const std::string prefix = "./images/gui/dlgs/btn2";
    // These three are made at 0, 0; the Help_Layout call at the end gives them their places.
    Help_Btns[HELP_BTN_BACK] = GUIBtn::Std2_Create(11, 0, 0, OnBack, prefix, MB_BTN_Texts[11], 27);
    Help_Btns[HELP_BTN_NEXT] = GUIBtn::Std2_Create(1, 0, 0, OnNext, prefix, HELP_CAPTION_Texts[1], 27);
    Help_Btns[HELP_BTN_PREV] = GUIBtn::Std2_Create(2, 0, 0, OnPrev, prefix, HELP_CAPTION_Texts[2], 27);
    GUIBtn* box = GUIBtn::Create(3, Help_BtnX + 210, Help_BtnY);
    box->SetInfo_Img2(OptCheck_DefaultImg, BTN_FL_IMG_DEFAULT, 1, 0);
    box->SetInfo_Img2(OptCheck_CheckedImg, BTN_FL_IMG_CHECK, 1, 0);
    box->SetInfo_Callback(OnCheck, nullptr, nullptr, nullptr);
    const int h = PlatDraw_ImageHeight(OptCheck_DefaultImg);
    box->SetInfo_Hit(0, 0, PlatDraw_ImageWidth(OptCheck_DefaultImg), h);
    const int font = Font_FitWrapped(DLG_HELP_CHECK_CAPTION, 31, 205, 25);
    PlatFont* f = Fonts[font].img;
    // Text height is measured in the font that is set, so the caption's font is set for the
    // measurement and the former one put back. With a 40-pixel box and 20-pixel text the caption
    // starts at 40 / 2 - 20 / 2 = 10, level with the middle of the box. A missing font counts as
    // height 0.
    PlatFont* was = PlatDraw_GetFont();
    if (f) PlatDraw_SetFont(f);
    const int text_h = f ? PlatDraw_TextHeight() : 0;
    PlatDraw_SetFont(was);
    box->SetInfo_Caption(DLG_HELP_CHECK_CAPTION, f, 236, 236, 185, 0, 45, h / 2 - text_h / 2);
    Help_Btns[HELP_BTN_CHECK] = box;
    Help_Page = 0;
    return Help_Layout();
}

int Help_Layout()
{
    Help_BtnX = 30;
    Help_BtnY = screen_dy - 60;
    if (GUIBtn* b = Help_Btns[HELP_BTN_BACK]) b->SetPos(30, (float)Help_BtnY);
    // The offsets stretch with the screen but the left margin of 30 does not: at X_upscale 1
    // previous stands at 200 and next at 380, at 1.5 they stand at 285 and 555.
    if (GUIBtn* b = Help_Btns[HELP_BTN_PREV]) b->SetPos((float)(30 + 170 * X_upscale), (float)Help_BtnY);
    if (GUIBtn* b = Help_Btns[HELP_BTN_NEXT]) b->SetPos((float)(30 + 350 * X_upscale), (float)Help_BtnY);
    // the box is drawn, so it stands clear of the arrows, right of next
    if (GUIBtn* b = Help_Btns[HELP_BTN_CHECK]) b->SetPos((float)(30 + 350 * X_upscale + 200), (float)(Help_BtnY + 4));
    return 0;
}

void Help_Open()
{
    Dlg_Open(Dlg_Help_Setup, Dlg_Help_UI, Dlg_Help_Draw, 1, 1, 1, "Dlg_Help");
}

// The opener has started the first page already.
int Dlg_Help_Setup()
{
    Help_Page = 0;
    // hog_crt tells whether the opener's start of the first page worked; otherwise the screen
    // opens with its buttons alone.
    Help_PageShown = hog_crt == HELP_FIRST_SCENE ? 1 : 0;
    if (!Help_PageShown)
        Log_Print("help page 0: scene " + std::to_string(HELP_FIRST_SCENE) + " is missing; the page shows no scene");
    // The tick is set from the flag at each opening, which makes the two opposites. Help_OnCheck
    // relies on that, as it only flips both.
    if (GUIBtn* box = Help_Btns[HELP_BTN_CHECK]) {
        if ((Tut_Done[0] & HELP_NO_TUTORIALS_BIT) == 0) box->states |= BTN_ST_TICKED;
        else box->states &= ~BTN_ST_TICKED;
    }
    Help_UpdateArrows();
    return 0;
}

int Dlg_Help_UI()
{
    for (GUIBtn* b : Help_Btns) {
        if (b) b->Update();
        // Checked after each button, because back closes this dialog and opens the options. Going
        // on would update the other buttons of a screen already left, and Enter in the same frame
        // could run Help_OnBack a second time.
        if (!Dlg_IsTop(Dlg_Help_UI)) return 0;   // a button left the screen
    }
    if (PlatInput_KeyHit(VK_ESCAPE) > 0 || PlatInput_KeyHit(VK_RETURN) > 0) Help_OnBack();
    return 0;
}

int Dlg_Help_Draw()
{
    PlatDraw_ResetState();
    if (Help_PageShown) Hog_DrawScene(0);
    // Reset again, so that no drawing state left by the scene reaches the buttons.
    PlatDraw_ResetState();
    for (GUIBtn* b : Help_Btns)
        if (b) b->Draw();
    return 0;
}

void Help_UpdateArrows()
{
    SetDisabled(Help_Btns[HELP_BTN_PREV], Help_Page <= 0);
    SetDisabled(Help_Btns[HELP_BTN_NEXT], Help_Page >= HELP_LAST_PAGE);
}

// The page is clamped before its scene starts, so no scene past the last page is ever asked for.
void Help_OnNext()
{
    Help_Page = Help_Page + 1 > HELP_LAST_PAGE ? HELP_LAST_PAGE : Help_Page + 1;
    // The old scene is left before StartPage starts the new one. On the last page the clamp keeps
    // the number, so the same scene is left and started again.
    Hog_ExitHelpPage();
    StartPage();
    Help_UpdateArrows();
}

void Help_OnPrev()
{
    Help_Page = Help_Page - 1 < 0 ? 0 : Help_Page - 1;
    Hog_ExitHelpPage();
    StartPage();
    Help_UpdateArrows();
}

// The box says "show tutorials": ticked while the flag bit is clear. The flag is kept with the match.
void Help_OnCheck()
{
    if (GUIBtn* box = Help_Btns[HELP_BTN_CHECK]) box->states ^= BTN_ST_TICKED;
    // The flag flips even when the box is missing. Only the value in memory changes here.
    Tut_Done[0] ^= HELP_NO_TUTORIALS_BIT;
}

void Help_OnBack()
{
    Dlg_Close();
    Hog_ExitHelpPage();
    // The help pages took the place of the menu's own scene, so in the main menu that scene is
    // started again before the options open over it. In other modes no scene is started here.
    if (Game_Mode == GAME_MODE_MAINMENU) Scene_Start(MAINMENU_SCENE, 0);
    Options_Open();
}

// ---- credits ----------------------------------------------------------------------------------

int Credits_Init()
{
    Credits_LogoImg = Img_Load("./images/gui/dlgs/credits_logo.png", PLAT_IMG_DEFAULT);
    GUIBtn_FreeLater(Credits_Btns[0]);
    Credits_Btns[0] = GUIBtn::Std1_Create(0, CREDITS_X + 180, CREDITS_Y + 640, OnCreditsBack, img_btn0_default2,
                                          img_btn0_hovered2, img_btn0_pressed2, OPT_CAPTION_Texts[0], 28);
    // The width of 205 has to stay equal to the one Dlg_Credits_Draw wraps at, or the font chosen
    // here would be fitted to different line breaks.
    Credits_FontIndex = Font_FitWrapped(Credits_Text, 29, 205, 175);
    return 0;
}

void Credits_Open()
{
    // No setup function is passed, since nothing on this screen changes between openings.
    Dlg_Open(nullptr, Dlg_Credits_UI, Dlg_Credits_Draw, 1, 1, 1, "Dlg_Credits");
}

int Dlg_Credits_UI()
{
    if (GUIBtn* b = Credits_Btns[0]) b->Update();
    // Once the button has closed the screen, the keys must not close another dialog in the same
    // frame.
    if (!Dlg_IsTop(Dlg_Credits_UI)) return 0;
    if (PlatInput_KeyHit(VK_ESCAPE) > 0 || PlatInput_KeyHit(VK_RETURN) > 0) Credits_OnBack();
    return 0;
}

int Dlg_Credits_Draw()
{
    PlatDraw_ResetState();
    PlatDraw_Image(img_opt_frame, CREDITS_X, CREDITS_Y);
    if (GUIBtn* b = Credits_Btns[0]) b->Draw();
    PlatDraw_ResetState();
    PlatDraw_Image(Credits_LogoImg, 370, 387);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    Font_Select(38);
    Txt_DrawCentered(MB_CREDITS_TITLE_NAME, Options_X + 190, Options_Y + 119);
    Font_Select(Credits_FontIndex);
    Txt_DrawWrapped(Credits_Text, CREDITS_X + 100, CREDITS_Y + 160, 205, 0, 1);
    Font_Select(25);
    PlatDraw_Text(CREDITS_X + 100, CREDITS_Y + 485, VERSION_NAME + " " + Version_String);
    return 0;
}

void Credits_OnBack()
{
    Dlg_Close();
    Options_Open();
}
