// core/loading.cpp — the loading screen and its bar, and the two optional publisher logos.
// The bar grows with every image and sound loaded between Loading_Begin and Loading_Finish; the
// count reached is kept in config.bin and used as the total of the next run. The logos come only
// from the disk beside the program; without them their steps are simply skipped.
#include "core/gfx.h"

#include "core/core.h"
#include "platform/plat.h"
#include "platform/plat_decode.h"

PlatImage* img_loading_logo      = nullptr;
PlatImage* img_loading_bar_bg    = nullptr;
PlatImage* img_loading_bar_fill  = nullptr;
PlatImage* img_loading_bar_frame = nullptr;
PlatImage* img_logo_pub_first    = nullptr;
PlatImage* img_logo_pub          = nullptr;
float LogoPub_Alpha      = -1;
float Loading_StartMs    = 0;
int   Loading_Active     = 0;
int   Loading_Count      = 0;
int   Loading_Total      = LOADING_TOTAL_DEFAULT;
void (*Loading_SaveTotal)() = nullptr;
int   Loading_DrawnCount = -1, Loading_DrawnMs = -1;

namespace {

constexpr int   BAR_SPAN          = 540;   // the bar's width; also the redraw granularity
constexpr int   BAR_FILL_GROWTH   = 520;   // the fill grows from BAR_FILL_START by this much
constexpr int   BAR_FILL_START    = 97;
constexpr int   BAR_BOTTOM_GAP    = 48;    // the bar's top is this far above the screen bottom
constexpr int   TITLE_BOTTOM_GAP  = 64;    // the title's centre is this far above the bottom
constexpr int   TITLE_R = 226, TITLE_G = 240, TITLE_B = 255;   // frost white on the darkened foot
constexpr int   REDRAW_MIN_MS     = 50;
constexpr int   LOADING_UPLOAD_MS = 10;    // of the card's uploads after each bar frame
constexpr int   FIRST_LOGO_HOLD_MS = 2000;
constexpr int   HOLD_SLICE_MS     = 20;    // the hold pumps window events this often
constexpr float LOGO_FADE_PER_S   = 0.4f;

// The stored total comes from config.bin: a zero or negative one reads as the default.
int Total()
{
    if (Loading_Total <= 0) Loading_Total = LOADING_TOTAL_DEFAULT;
    return Loading_Total;
}

PlatImage* LoadLogo(const std::string& name)
{
    PlatImage* img = PlatDraw_LoadImage(Resources_Root + name, PLAT_IMG_FILTERED);
    if (img) PlatDraw_MidHandle(img);
    return img;
}

// The loading picture with the title, at the scale of the 1680x1050 layout.
void DrawLogoAndTitle()
{
    PlatDraw_SetScale(screen_dx / 1680.0f, screen_dy / 1050.0f);
    PlatDraw_Image(img_loading_logo, Screen_Center_X, Screen_Center_Y);
    // frost white: the title sits on the darkened foot of the picture, above the bar
    PlatDraw_SetColor(TITLE_R, TITLE_G, TITLE_B);
    Txt_DrawCentered(LOADING_TITLE_NAME, Screen_Center_X, screen_dy - TITLE_BOTTOM_GAP);
    PlatDraw_SetColor(255, 255, 255);
}

void DrawLoadingPage()
{
    PlatDraw_Cls();
    DrawLogoAndTitle();
    PlatDraw_Flip(false);
}

} // namespace

void Loading_LoadLogos()
{
    LogoPub_Alpha = -1;
    img_loading_logo = Img_Load("./images/gui/loading_logo.jpg", PLAT_IMG_FILTERED);
    if (img_loading_logo) PlatDraw_MidHandle(img_loading_logo);
    img_logo_pub = LoadLogo("logo_pub.jpg");
    if (img_logo_pub) LogoPub_Alpha = 0;
    img_logo_pub_first = LoadLogo("1_logo_pub.jpg");
}

void Loading_Start()
{
    Loading_StartMs = float(PlatTime_Ms());
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetClsColor(0, 0, 0);
    if (img_logo_pub_first) {
        for (int page = 0; page < 2; ++page) {      // both pages hold the logo
            PlatDraw_Cls();
            PlatDraw_Image(img_logo_pub_first, Screen_Center_X, Screen_Center_Y);
            PlatDraw_Flip(false);
        }
        for (int waited = 0; waited < FIRST_LOGO_HOLD_MS; waited += HOLD_SLICE_MS) {
            PlatWindow_PumpEvents();
            PlatTime_Sleep(HOLD_SLICE_MS);
        }
    }
    DrawLoadingPage();
    DrawLoadingPage();
    PlatDraw_SetScale(1, 1);
    Loading_Begin();
}

void Loading_Begin()
{
    Loading_Count = 0;
    Loading_DrawnCount = -1;
    Loading_DrawnMs = -1;
    Loading_Active = 1;
}

void Loading_Tick(int steps)
{
    if (Loading_Active == 0) return;
    Loading_Count += steps;
    if (Loading_Count >= Total()) Loading_Total = Loading_Count;
    if (Loading_NeedsRedraw() == 1) Loading_Redraw();
}

int Loading_NeedsRedraw()
{
    const int now = int(PlatTime_Ms());
    if (Loading_DrawnMs >= 0 && now - Loading_DrawnMs < REDRAW_MIN_MS) return 0;
    if (Loading_DrawnCount == -1) return 1;
    return (Loading_Count - Loading_DrawnCount) * BAR_SPAN / Total() >= 1 ? 1 : 0;
}

void Loading_Redraw()
{
    if (img_loading_bar_bg == nullptr) return;
    Loading_DrawnCount = Loading_Count;
    Loading_DrawnMs = int(PlatTime_Ms());

    // The loading picture covers the whole screen, so the title goes back on top of it.
    PlatDraw_SetAlpha(1);
    DrawLogoAndTitle();

    PlatDraw_SetScale(1, 1);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    const int x = int((screen_dx - BAR_SPAN) * 0.5f);
    const int y = screen_dy - BAR_BOTTOM_GAP;
    PlatDraw_Image(img_loading_bar_bg, x, y);
    const int count = Loading_Count < 0 ? 0 : Loading_Count;
    PlatDraw_SetViewport(x, y, count * BAR_FILL_GROWTH / Total() + BAR_FILL_START, screen_dy);
    PlatDraw_Image(img_loading_bar_fill, x, y);
    PlatDraw_ResetViewport();
    PlatDraw_Image(img_loading_bar_frame, x, y);
    PlatDraw_Flip(false);
    // while the player watches the bar, the pictures decoded so far go to the card
    PlatDraw_Preload(LOADING_UPLOAD_MS);
}

void Loading_Finish()
{
    if (Loading_Count != Loading_DrawnCount) Loading_Redraw();
    Loading_Active = 0;
    // the loading picture is never shown again: a whole screen of pixels goes back
    PlatDraw_FreeImage(img_loading_logo);
    img_loading_logo = nullptr;
    Total();
    if (Loading_SaveTotal) Loading_SaveTotal();   // the learned total goes to the next run
}

void Loading_End()
{
    Loading_Finish();
    if (img_logo_pub) LogoPub_Alpha = 0;
}

void LogoPub_Draw(int speed)
{
    PlatDraw_SetAlpha(LogoPub_Alpha);
    PlatDraw_SetScale(X_downscale, Y_downscale);
    PlatDraw_Image(img_logo_pub, Screen_Center_X, Screen_Center_Y);
    LogoPub_Alpha += Frame_dt_s * LOGO_FADE_PER_S * speed;
}
