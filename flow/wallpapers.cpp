// flow/wallpapers.cpp — the wallpapers screen: six winter pictures shown over the whole screen one
// at a time, the locked ones behind a dark grid, with back, previous, set and next; the set
// question's yes exports the shown picture as a BMP into the data folder.
#include "flow/flow.h"

#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/msgbox.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

GUIBtn*    Wallpapers_Btns[WALLPAPER_BTNS] = {};
PlatImage* img_wall_frame        = nullptr;
int        Wallpaper_Crt         = 0;
// Index of the picture held in Wallpaper_PreviewImg, -1 when none is held; the load and release
// functions change the two together.
int        Wallpaper_PreviewIdx  = -1;
int        Wallpaper_Unlocked[WALLPAPER_UNLOCK_SLOTS] = {};
int        Wallpapers_X          = 0;
int        Wallpapers_Y          = 0;
// 0 makes Back free the picture and go to the main menu; with another value Back just closes the
// dialog and the picture stays held.
int        Wallpapers_Mode       = 0;
int        Wallpaper_NoticePending = 0;
std::string Wallpaper_NoticeText;

namespace {

// The scene whose completion marks castle k finished, for wallpaper k (entry 0 unused).
constexpr int WALLPAPER_CASTLE_SCENE[WALLPAPER_COUNT] = { 0, 1, 6, 3, 4, 2 };
constexpr int GRID_BAND = 16;               // the locked grid's bands, pixels

int OnBack(GUIBtn*) { Wallpapers_OnBack(); return 0; }
int OnNext(GUIBtn*) { Wallpapers_OnNext(); return 0; }
int OnPrev(GUIBtn*) { Wallpapers_OnPrev(); return 0; }
int OnSet(GUIBtn*) { Wallpapers_OnSet(); return 0; }

// The layout measures by the hovered picture of the set button; without a button the size is 0 and
// the arithmetic still works.
int SetHoveredW() { return Wallpapers_Btns[WALLPAPER_BTN_SET] ? PlatDraw_ImageWidth(Wallpapers_Btns[WALLPAPER_BTN_SET]->img_hovered) : 0; }
int SetHoveredH() { return Wallpapers_Btns[WALLPAPER_BTN_SET] ? PlatDraw_ImageHeight(Wallpapers_Btns[WALLPAPER_BTN_SET]->img_hovered) : 0; }

void SetDisabled(GUIBtn* b, bool disabled)
{
    if (!b) return;
    if (disabled) b->states |= BTN_ST_DISABLED;
    else b->states &= ~BTN_ST_DISABLED;
}

} // namespace

std::string Wallpaper_PicturePath(int n)
{
    return "./images/wallpapers/wallpaper_" + std::to_string(n) + ".jpg";
}

void Wallpapers_LoadPreview(int n)
{
    // The picture already held is kept, so the draw function can call this in every frame without
    // reading the file again. While no picture is held, each call tries the load.
    if (Wallpaper_PreviewImg && Wallpaper_PreviewIdx == n) return;
    Wallpapers_ReleasePreview();
    Wallpaper_PreviewImg = Img_Load(Wallpaper_PicturePath(n), PLAT_IMG_FILTERED);
    Wallpaper_PreviewIdx = n;
}

void Wallpapers_ReleasePreview()
{
    if (Wallpaper_PreviewImg) PlatDraw_FreeImage(Wallpaper_PreviewImg);
    Wallpaper_PreviewImg = nullptr;
    Wallpaper_PreviewIdx = -1;
}

void Wallpapers_RefreshUnlocked()
{
    // Every slot is cleared first: the loop below stops at WALLPAPER_COUNT, and slots past it must
    // read as locked.
    for (int& u : Wallpaper_Unlocked) u = 0;
    Wallpaper_Unlocked[0] = 1;
    // Wallpaper 0 is open from the start; the others test the bit of value 2 in their scene's
    // state. Wallpaper 2, for example, looks at Hog_state[6], so the table and not the wallpaper's
    // own number picks the scene.
    for (int k = 1; k < WALLPAPER_COUNT; ++k)
        Wallpaper_Unlocked[k] = (Hog_state[WALLPAPER_CASTLE_SCENE[k]] & 2) != 0 ? 1 : 0;
}

int Wallpapers_Init()
{
    img_wall_frame = Img_Load("./images/gui/dlgs/wall_frame.png", PLAT_IMG_DEFAULT);
    Wallpapers_RefreshUnlocked();
    const int font = Font_FitWrapped(WALLPAPER_CAPTION_BTN_SET, 27, 146, 26);
    // Captions and callbacks are paired by position, and that position is also the button's slot
    // and id, so both lists have to keep the order of the WALLPAPER_BTN_ constants.
    const std::string captions[WALLPAPER_BTNS] = { MB_BTN_Texts[MB_ID_BACK], HELP_CAPTION_Texts[1],
                                                   HELP_CAPTION_Texts[2], WALLPAPER_CAPTION_BTN_SET };
    const GUIBtnFn callbacks[WALLPAPER_BTNS] = { OnBack, OnNext, OnPrev, OnSet };
    for (int i = 0; i < WALLPAPER_BTNS; ++i) {
        GUIBtn_FreeLater(Wallpapers_Btns[i]);
        Wallpapers_Btns[i] = GUIBtn::Std1_Create(i, 0, 0, callbacks[i], img_btn6_default, img_btn6_hovered,
                                                 img_btn6_pressed, captions[i], font);
    }
    return Wallpapers_Layout();
}

int Wallpapers_Layout()
{
    const int w = SetHoveredW(), h = SetHoveredH();
    // The set button is centred and its neighbours stand 1.25 widths to either side. On a screen
    // 1024 wide with buttons 200 wide, that gives x 412 for set, 662 for next and 162 for
    // previous, which leaves gaps of 50.
    Wallpapers_X = (int)(Screen_Center_X - w * 0.5);
    Wallpapers_Y = screen_dy - h - 48;
    GUIBtn* back = Wallpapers_Btns[WALLPAPER_BTN_BACK];
    const float r = (float)(screen_dy - (back ? PlatDraw_ImageHeight(back->img_hovered) : 0) - 2);
    if (back) back->SetPos(4, r);
    if (GUIBtn* b = Wallpapers_Btns[WALLPAPER_BTN_NEXT]) b->SetPos((float)(Wallpapers_X + 1.25 * w), r);
    if (GUIBtn* b = Wallpapers_Btns[WALLPAPER_BTN_PREV]) b->SetPos((float)(Wallpapers_X - 1.25 * w), r);
    if (GUIBtn* b = Wallpapers_Btns[WALLPAPER_BTN_SET]) b->SetPos((float)Wallpapers_X, (float)(Wallpapers_Y + 3));
    return 0;
}

void Wallpapers_Open(int mode, int index)
{
    Wallpapers_Mode = mode;
    Wallpaper_Crt = index >= 0 && index < WALLPAPER_COUNT ? index : 0;
    Dlg_Open(Dlg_Wallpapers_Setup, Dlg_Wallpapers_UI, Dlg_Wallpapers_Draw, 1, 1, 1, "Dlg_Wallpapers");
}

void Wallpapers_SyncButtons()
{
    SetDisabled(Wallpapers_Btns[WALLPAPER_BTN_SET], Wallpaper_Unlocked[Wallpaper_Crt] == 0);
    SetDisabled(Wallpapers_Btns[WALLPAPER_BTN_NEXT], false);
    SetDisabled(Wallpapers_Btns[WALLPAPER_BTN_PREV], false);
    if (GUIBtn* back = Wallpapers_Btns[WALLPAPER_BTN_BACK]) back->states &= ~(BTN_ST_DISABLED | BTN_ST_HIDDEN);
}

// A fresh opening (no picture held) shows wallpaper 0; a reopening after the set question keeps
// the wallpaper whose picture is still held, so picture, set button and export agree.
int Dlg_Wallpapers_Setup()
{
    tut_arrow_on = 0;
    // Read again at each opening, so a castle finished since start-up counts.
    Wallpapers_RefreshUnlocked();
    if (!Wallpaper_PreviewImg) Wallpaper_Crt = 0;
    for (int i : { WALLPAPER_BTN_SET, WALLPAPER_BTN_NEXT, WALLPAPER_BTN_PREV })
        SetDisabled(Wallpapers_Btns[i], false);
    Wallpapers_SyncButtons();
    return 0;
}

int Dlg_Wallpapers_UI()
{
    if (Wallpaper_NoticePending) {
        // The flag goes down before the notice opens, so it is shown once; returning here keeps
        // this frame's keys from acting on the screen under the notice.
        Wallpaper_NoticePending = 0;
        MsgBox_OpenNotice(Wallpaper_NoticeText, "Dlg_WallpaperSaved");
        return 0;
    }
    for (GUIBtn* b : Wallpapers_Btns) {
        if (b) b->Update();
        // A callback may have closed this dialog or opened the set question over it; the remaining
        // buttons and the keys must then not act in the same frame.
        if (!Dlg_IsTop(Dlg_Wallpapers_UI)) return 0;   // a button left the screen
    }
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) Wallpapers_OnBack();
    else if (PlatInput_KeyHit(VK_RETURN) > 0) Wallpapers_OnSet();
    return 0;
}

void Wallpapers_DrawPreview()
{
    Wallpapers_LoadPreview(Wallpaper_Crt);
    const int w = PlatDraw_ImageWidth(Wallpaper_PreviewImg), h = PlatDraw_ImageHeight(Wallpaper_PreviewImg);
    if (w <= 0 || h <= 0) return;
    // Width and height are stretched separately, so the picture fills the screen but may change
    // its proportions: 1024x768 on 1280x720 gives 1.25 and 0.9375.
    PlatDraw_SetScale((float)screen_dx / (float)w, (float)screen_dy / (float)h);
    PlatDraw_Image(Wallpaper_PreviewImg, 0, 0);
    PlatDraw_SetScale(1, 1);
}

// Two layers of touching bands cover the whole screen, black columns under grey-blue rows. The
// strengths alternate because every second band starts at a multiple of 32. Where the weakest
// bands cross, 0.25 x 0.5 = 12.5% of the picture shows through; where the strongest cross, 0.15 x
// 0.15 = 2.25%.
void Wallpapers_DrawGrid()
{
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(0, 0, 0);
    for (int x = 0; x <= screen_dx; x += GRID_BAND) {
        PlatDraw_SetAlpha(x % 32 == 0 ? 0.75f : 0.85f);
        PlatDraw_Rect((float)x, 0, GRID_BAND, (float)screen_dy);
    }
    PlatDraw_SetColor(50, 50, 60);
    for (int y = 0; y <= screen_dy; y += GRID_BAND) {
        PlatDraw_SetAlpha(y % 32 == 0 ? 0.5f : 0.85f);
        PlatDraw_Rect(0, (float)y, (float)screen_dx, GRID_BAND);
    }
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1);
    Font_Select(35);
    Txt_DrawCentered(WALLPAPER_TXT, Screen_Center_X, 300);
}

int Dlg_Wallpapers_Draw()
{
    PlatDraw_ResetState();
    Wallpapers_DrawPreview();
    // Drawn between the picture and the frame, so the buttons stay clear of the grid.
    if (!Wallpaper_Unlocked[Wallpaper_Crt]) Wallpapers_DrawGrid();
    PlatDraw_ResetState();
    PlatDraw_Image(img_wall_frame, (float)(Screen_Center_X - PlatDraw_ImageWidth(img_wall_frame) * 0.5),
                   (float)(screen_dy - PlatDraw_ImageHeight(img_wall_frame)));
    for (GUIBtn* b : Wallpapers_Btns)
        if (b) b->Draw();
    return 0;
}

void Wallpapers_OnPrev()
{
    Wallpaper_Crt = Wallpaper_Crt - 1 < 0 ? WALLPAPER_COUNT - 1 : Wallpaper_Crt - 1;
    Wallpapers_LoadPreview(Wallpaper_Crt);
    Wallpapers_SyncButtons();
}

void Wallpapers_OnNext()
{
    Wallpaper_Crt = Wallpaper_Crt + 1 >= WALLPAPER_COUNT ? 0 : Wallpaper_Crt + 1;
    Wallpapers_LoadPreview(Wallpaper_Crt);
    Wallpapers_SyncButtons();
}

void Wallpapers_OnSet()
{
    // Enter reaches this without the button, so the disabled state alone would not stop a locked
    // wallpaper.
    if (!Wallpaper_Unlocked[Wallpaper_Crt]) return;
    Dlg_Open(Dlg_WallConfirm_Setup, Dlg_WallConfirm_UI, Dlg_WallConfirm_Draw, 1, 1, 1, "Dlg_WallConfirm");
}

void Wallpapers_OnBack()
{
    Dlg_Close();
    if (Wallpapers_Mode != 0) return;
    Wallpapers_ReleasePreview();
    Game_SetMode(GAME_MODE_MAINMENU);
}

// The export always writes the picture of the wallpaper shown: a picture still held from another
// index is replaced first. The desktop cannot be set here, so a notice names the file instead; it
// opens over the wallpapers screen once that is back.
void Wallpaper_Export()
{
    Wallpapers_LoadPreview(Wallpaper_Crt);
    Wallpaper_Create(Wallpaper_Crt);
    const std::string path = Wallpaper_Path(Wallpaper_Crt);
    if (Wallpaper_Set(path)) return;
    Wallpaper_NoticeText = MBTXT_WALLPAPER_SAVED + " " + path;
    Wallpaper_NoticePending = 1;
}
