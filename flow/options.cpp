// flow/options.cpp — the options screen: four sliders, five check boxes, help, high scores and
// back, and the scroll-speed rules the board follows. Every change takes effect at once; the
// volumes and display settings are written as they change, the tutorials switch and the scroll
// speed travel with the match.
#include "flow/flow.h"

#include <algorithm>
#include <cmath>

#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Runs the options screen over global settings: a row of controls held in one array, each bound to
// callbacks that change a setting. Init loads the pictures and makes the controls, and the layout
// step then centres the frame and places them. Opening the dialog copies the settings into the
// knobs and ticks. From then on the UI step updates the controls, and their callbacks write the
// globals straight away. Laying out puts the slider knobs back at zero, so a sync has to follow
// before the screen shows the settings again.
PlatImage* img_opt_frame          = nullptr;
PlatImage* img_opt_slider_bar     = nullptr;
PlatImage* img_opt_slider_default = nullptr;
PlatImage* img_opt_slider_hovered = nullptr;
PlatImage* img_opt_slider_pressed = nullptr;
PlatImage* OptCheck_DefaultImg    = nullptr;
PlatImage* OptCheck_CheckedImg    = nullptr;
// Indexed by the OPT_ constants, and null until Options_Init has run, which is why the loops over
// it test each entry. Store is the place where an entry is replaced.
GUIBtn*    Options_Btns[OPT_CONTROLS] = {};
int        Options_X = 0, Options_Y = 0;

namespace {

inline constexpr int SLIDER_TRACK = 400;          // pixels of knob travel
inline constexpr int SLIDER_LEFT  = 32;           // the knob's x at 0, from the frame's left
inline constexpr int DESKTOP_TINY_W = 800, DESKTOP_TINY_H = 600;     // no full screen at all
inline constexpr int DESKTOP_SMALL_W = 1024, DESKTOP_SMALL_H = 768;  // no large view
inline constexpr int DESKTOP_MEDIUM_W = 1680, DESKTOP_MEDIUM_H = 1050;
inline constexpr int CONV_NO_LARGE_VIEW = 619, CONV_VIEW_FROM_MENU = 623, CONV_FULLSCREEN_FROM_MENU = 625;
inline constexpr int SND_EVENT_REFUSAL = 7;

// An offset for one control. The slider rows leave dx at 0 because their x comes from SLIDER_LEFT,
// and Options_Sync borrows the struct for its index alone. Check box captions have offsets of
// their own in Dlg_Options_Draw, so a box moved here needs its caption moved there.
struct Place { int index, dx, dy; };
// Where Options_Layout puts each control, from the frame's top-left corner.
const Place PLACES[] = {
    { OPT_BACK, 180, 640 },      { OPT_HIGHSCORES, 300, 590 }, { OPT_HELP, 46, 590 },
    { OPT_FULLSCREEN, 450, 360 }, { OPT_SLOWPC, 450, 430 },     { OPT_TUTORIALS, 184, 360 },
    { OPT_LOWRES, 184, 430 },    { OPT_VIDEODRIVER, 184, 500 },
};
// The sliders' rows: their knobs' y and their captions' centre.
const Place SLIDER_ROWS[] = {
    { OPT_MUSIC, 0, 96 }, { OPT_FX, 0, 152 }, { OPT_AMBIENT, 0, 208 }, { OPT_SCROLL, 0, 264 },
};

// Index into the per-player volume arrays. A PLAYER_CRT outside 0..PLAYERS_MAX-1 falls back to
// slot 0, so the arrays are never read or written out of bounds.
int Pc() { return PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? PLAYER_CRT : 0; }
// The finite test comes first because std::clamp would hand a NaN straight back. Infinity also
// becomes 0, not 1.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
bool InMainMenu() { return Game_Mode == GAME_MODE_MAINMENU; }

// Changes the tick bit alone, leaving the other state bits as they are, and runs no callback. A
// control that was not made is ignored.
void SetTick(GUIBtn* b, bool ticked)
{
    if (!b) return;
    if (ticked) b->states |= BTN_ST_TICKED;
    else b->states &= ~BTN_ST_TICKED;
}

void Refuse(int conversation, bool sound)
{
    ConvDlg::Start(conversation, 0);
    if (sound) Snd_PlayEventAt(SND_EVENT_REFUSAL, FX_VOL[Pc()], 1.0f, Mouse_X, 0, 1);   // pan from the pointer
}

// The text key holds just the current player's value, while the binary section is given the start
// of the whole array.
void WriteVolume(const char* key, int section, const float* volumes)
{
    Config_WriteKey(key, Config_FloatText(volumes[Pc()]));
    ConfigBin_WriteSection(section, volumes);
}

// ---- the controls' callbacks --------------------------------------------------------------------

int OnBack(GUIBtn*) { Options_OnBack(); return 0; }
int OnHighScores(GUIBtn*) { Options_OnHighScores(); return 0; }
int OnHelp(GUIBtn*) { Options_OnHelp(); return 0; }
int OnFullScreen(GUIBtn*) { Options_OnFullScreen(); return 0; }
int OnLowRes(GUIBtn*) { Options_OnLowRes(); return 0; }
int OnSlowPc(GUIBtn*) { Options_OnSlowPc(); return 0; }
int OnVideoDriver(GUIBtn*) { Options_OnVideoDriver(); return 0; }
int OnTutorials(GUIBtn* b) { Options_ToggleTutorials(b); return 0; }

// The frame handler changes only the value in memory; writing it out is left to the move and up
// handlers. The up handler does not read the knob again, it writes what FX_VOL already holds.
int Opt_Fx_OnFrame(GUIBtn* b) { FX_VOL[Pc()] = Options_SliderValue(b); return 0; }
int Opt_Fx_OnMove(GUIBtn* b)
{
    Opt_Fx_OnFrame(b);
    WriteVolume("FX_VOL", CFGBIN_FX_VOL, FX_VOL);
    return 0;
}
int Opt_Fx_OnUp(GUIBtn*) { WriteVolume("FX_VOL", CFGBIN_FX_VOL, FX_VOL); return 0; }

// The volume goes both to the player's slot and to Music_FadeInVol, so the two stay equal. A knob
// above zero also lifts the mute; at zero the mute flag is left alone.
int Opt_Music_OnFrame(GUIBtn* b)
{
    const float v = Options_SliderValue(b);
    Mus_Vol[Pc()] = v;
    Music_FadeInVol = v;
    if (v > 0) Snd_Muted = 0;
    return 0;
}
int Opt_Music_OnMove(GUIBtn* b)
{
    const float v = Options_SliderValue(b);
    Mus_Vol[Pc()] = v;
    Music_FadeInVol = v;
    WriteVolume("MUSIC_VOL", CFGBIN_MUS_VOL, Mus_Vol);
    return 0;
}
int Opt_Music_OnUp(GUIBtn*) { WriteVolume("MUSIC_VOL", CFGBIN_MUS_VOL, Mus_Vol); return 0; }

int Opt_Ambient_OnFrame(GUIBtn* b)
{
    // The assignment runs from right to left, so the volume in use and the player's stored one get
    // the same value.
    Amb_Vol[Pc()] = Ambient_Vol = Options_SliderValue(b);
    return 0;
}
int Opt_Ambient_OnMove(GUIBtn* b)
{
    Opt_Ambient_OnFrame(b);
    WriteVolume("AMBIENT_VOL", CFGBIN_AMB_VOL, Amb_Vol);
    return 0;
}
int Opt_Ambient_OnUp(GUIBtn*) { WriteVolume("AMBIENT_VOL", CFGBIN_AMB_VOL, Amb_Vol); return 0; }

// The scroll speed snaps to 0 (no auto-scroll) near the start of the track: below 1 % while
// dragging, below 5 % when let go.
void Scroll_Snap(GUIBtn* b, float threshold)
{
    User_ScrollSpeed = Options_SliderValue(b);
    // On the 400-pixel track a knob 15 pixels in reads 0.0375: dragging keeps that, since it is
    // not below 0.01, but letting go turns it into 0. At 3 pixels, 0.0075, the drag itself already
    // snaps.
    if (User_ScrollSpeed < threshold) {
        User_ScrollSpeed = 0;
        // The knob goes back to the start of the track, otherwise the next reading of its position
        // would bring the small speed back.
        b->SetPos((float)(Options_X + SLIDER_LEFT), (float)b->y);
    }
    ScrollSpeed_Set(User_ScrollSpeed);
}
int Opt_Scroll_OnFrame(GUIBtn* b)
{
    User_ScrollSpeed = Options_SliderValue(b);
    ScrollSpeed_Set(User_ScrollSpeed);
    return 0;
}
int Opt_Scroll_OnMove(GUIBtn* b) { Scroll_Snap(b, 0.01f); return 0; }
int Opt_Scroll_OnUp(GUIBtn* b) { Scroll_Snap(b, 0.05f); return 0; }

// ---- making the controls ------------------------------------------------------------------------

void Store(int index, GUIBtn* b)
{
    // The replaced control may be the one whose callback is running, so it is handed over for
    // freeing after the frame instead of being deleted here.
    GUIBtn_FreeLater(Options_Btns[index]);
    Options_Btns[index] = b;
}

void Opt_CreateButton(int index, int dx, int dy, GUIBtnFn callback)
{
    GUIBtn* b = GUIBtn::Create(index, Options_X + dx, Options_Y + dy);
    b->SetInfo_Img2(img_btn9_default, BTN_FL_IMG_DEFAULT, 1, 0);
    b->SetInfo_Img2(img_btn9_hovered, BTN_FL_IMG_HOVERED, 1, 0);
    b->SetInfo_Img2(img_btn9_pressed, BTN_FL_IMG_PRESSED, 1, 0);
    b->SetInfo_Callback(nullptr, callback, nullptr, nullptr);
    const int w = PlatDraw_ImageWidth(img_btn9_hovered), h = PlatDraw_ImageHeight(img_btn9_hovered);
    // The hit area and the caption's centre both come from the hovered picture, so the button's
    // other two pictures should match its size.
    b->SetInfo_Hit(0, 0, w, h);
    const std::string& caption = OPT_CAPTION_Texts[index];
    b->SetInfo_Caption(caption, Fonts[Font_FitWidth(caption, 29, 133)].img, 231, 231, 253, BTN_FL_CAPTION_CENTRED,
                       w / 2, h / 2);
    Store(index, b);
}

void Opt_CreateSlider(int index, int dx, int dy, GUIBtnFn up, GUIBtnFn move, GUIBtnFn frame)
{
    GUIBtn* b = GUIBtn::Create(index, Options_X + dx, Options_Y + dy);
    b->SetInfo_Img2(img_opt_slider_default, BTN_FL_IMG_DEFAULT, 1, 0);
    b->SetInfo_Img2(img_opt_slider_hovered, BTN_FL_IMG_HOVERED, 1, 0);
    b->SetInfo_Img2(img_opt_slider_pressed, BTN_FL_IMG_PRESSED, 1, 0);
    b->SetInfo_Callback(nullptr, up, move, frame);
    b->SetInfo_Hit(0, 0, PlatDraw_ImageWidth(img_opt_slider_default), PlatDraw_ImageHeight(img_opt_slider_default));
    // The track starts where the knob was created. Options_Layout sets both ends again once the
    // frame's real corner is known.
    b->Slider_Setup((int)b->x, (int)b->x + SLIDER_TRACK);
    Store(index, b);
}

void Opt_CreateCheck(int index, int dx, int dy, GUIBtnFn callback)
{
    GUIBtn* b = GUIBtn::Create(index, Options_X + dx, Options_Y + dy);
    b->SetInfo_Img2(OptCheck_DefaultImg, BTN_FL_IMG_DEFAULT, 1, 0);
    b->SetInfo_Img2(OptCheck_CheckedImg, BTN_FL_IMG_CHECK, 1, 0);
    // A check box passes its callback in the first slot, whereas the push buttons use the second,
    // the one that holds the sliders' up handler.
    b->SetInfo_Callback(callback, nullptr, nullptr, nullptr);
    b->SetInfo_Hit(0, 0, PlatDraw_ImageWidth(OptCheck_DefaultImg), PlatDraw_ImageHeight(OptCheck_DefaultImg));
    Store(index, b);
}

void ScrollSpeedChanged(float speed) { ScrollSpeed_Set(speed); }

} // namespace

// The knob's position as a share of its track, 0 to 1. With a track from 132 to 532, a knob at 232
// gives 0.25. A missing knob or a track without length gives 0, which also avoids dividing by
// zero.
float Options_SliderValue(const GUIBtn* knob)
{
    if (!knob || knob->slider_x_max <= knob->slider_x_min) return 0;
    return Clamp01((float)((knob->x - knob->slider_x_min) / (knob->slider_x_max - knob->slider_x_min)));
}

int Options_Init()
{
    // The pictures have to come before the controls, because the functions making those read the
    // picture sizes for their hit areas.
    Img_LoadOnce(img_opt_frame,          "./images/gui/dlgs/opt_frame.png", PLAT_IMG_DEFAULT);
    Img_LoadOnce(img_opt_slider_bar,     "./images/gui/dlgs/opt_slider_bar.png", PLAT_IMG_DEFAULT);
    Img_LoadOnce(img_opt_slider_default, "./images/gui/dlgs/opt_slider_default.png", PLAT_IMG_DEFAULT);
    Img_LoadOnce(img_opt_slider_hovered, "./images/gui/dlgs/opt_slider_hovered.png", PLAT_IMG_DEFAULT);
    Img_LoadOnce(img_opt_slider_pressed, "./images/gui/dlgs/opt_slider_pressed.png", PLAT_IMG_DEFAULT);
    Img_LoadOnce(OptCheck_DefaultImg,    "./images/gui/dlgs/opt_check_default.png", PLAT_IMG_DEFAULT);
    Img_LoadOnce(OptCheck_CheckedImg,    "./images/gui/dlgs/opt_check_checked.png", PLAT_IMG_DEFAULT);
    // every screen set-up keeps the board's deceleration in step with the player's speed
    Gfx_ScrollSpeedChanged = ScrollSpeedChanged;

    // provisional places; Options_Layout sets the real ones before the screen is ever shown
    Store(OPT_BACK, GUIBtn::Std1_Create(OPT_BACK, Options_X + 180, Options_Y + 640, OnBack, img_btn0_default2,
                                        img_btn0_hovered2, img_btn0_pressed2, OPT_CAPTION_Texts[OPT_BACK], 28));
    Opt_CreateButton(OPT_HELP, 46, 590, OnHelp);
    Opt_CreateButton(OPT_HIGHSCORES, 300, 590, OnHighScores);
    Opt_CreateSlider(OPT_MUSIC, SLIDER_LEFT, 96, Opt_Music_OnUp, Opt_Music_OnMove, Opt_Music_OnFrame);
    Opt_CreateSlider(OPT_FX, SLIDER_LEFT, 152, Opt_Fx_OnUp, Opt_Fx_OnMove, Opt_Fx_OnFrame);
    Opt_CreateSlider(OPT_AMBIENT, SLIDER_LEFT, 208, Opt_Ambient_OnUp, Opt_Ambient_OnMove, Opt_Ambient_OnFrame);
    Opt_CreateSlider(OPT_SCROLL, SLIDER_LEFT, 264, Opt_Scroll_OnUp, Opt_Scroll_OnMove, Opt_Scroll_OnFrame);
    Opt_CreateCheck(OPT_TUTORIALS, 184, 360, OnTutorials);
    Opt_CreateCheck(OPT_FULLSCREEN, 450, 360, OnFullScreen);
    Opt_CreateCheck(OPT_LOWRES, 184, 430, OnLowRes);
    Opt_CreateCheck(OPT_SLOWPC, 450, 430, OnSlowPc);
    Opt_CreateCheck(OPT_VIDEODRIVER, 184, 500, OnVideoDriver);
    return 0;
}

int Options_Layout()
{
    const int w = PlatDraw_ImageWidth(img_opt_frame), h = PlatDraw_ImageHeight(img_opt_frame);
    Options_X = Screen_Center_X - w / 2;
    Options_Y = Screen_Center_Y - h / 2;
    for (const Place& r : SLIDER_ROWS) {
        GUIBtn* b = Options_Btns[r.index];
        if (!b) continue;
        // The track ends move with the frame, so they are set together with the knob. If only the
        // knob moved, Options_SliderValue would measure it against the old track.
        b->Slider_Setup(Options_X + SLIDER_LEFT, Options_X + SLIDER_LEFT + SLIDER_TRACK);
        b->SetPos((float)(Options_X + SLIDER_LEFT), (float)(Options_Y + r.dy));
    }
    for (const Place& p : PLACES)
        if (GUIBtn* b = Options_Btns[p.index]) b->SetPos((float)(Options_X + p.dx), (float)(Options_Y + p.dy));
    return 0;
}

void Options_Open()
{
    Dlg_Open(Dlg_Options_Setup, Dlg_Options_UI, Dlg_Options_Draw, 1, 1, 1, "Dlg_Options");
}

int Dlg_Options_Setup()
{
    Game_paused = 1;
    tut_arrow_on = 0;
    // The controls keep no link to the settings, so anything changed while the screen was closed
    // shows up only through this copy.
    Options_Sync();
    return 0;
}

int Dlg_Options_UI()
{
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) {
        // Esc takes the same path as the back button, and returning at once keeps the controls of
        // the closed screen from being updated.
        Options_OnBack();
        return 0;
    }
    for (GUIBtn* b : Options_Btns) {
        if (!Dlg_IsTop(Dlg_Options_UI)) break;   // a control opened another screen
        if (b) b->Update();
    }
    return 0;
}

int Dlg_Options_Draw()
{
    const int w = PlatDraw_ImageWidth(img_opt_frame);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_Image(img_opt_frame, (float)Options_X, (float)Options_Y);
    // The bars lie 24 pixels below the tops of the knob rows (120 against 96, then both in steps
    // of 56). They are drawn before the controls so that the knobs end up on top.
    for (int i = 0; i < 4; ++i)
        PlatDraw_Image(img_opt_slider_bar, (float)(Options_X + 58), (float)(Options_Y + 120 + 56 * i));
    for (GUIBtn* b : Options_Btns)
        if (b) b->Draw();

    // Set again so that the captions do not depend on the state the controls' drawing left behind.
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    Font_Select(33);
    Txt_DrawCentered(OPT_TITLE_NAME, Options_X + w / 2, Options_Y + 42);
    Font_Select(31);
    for (const Place& r : SLIDER_ROWS) Txt_DrawCentered(OPT_CAPTION_Texts[r.index], Options_X + w / 2, Options_Y + r.dy);

    const struct { int index, width, dx, dy; } checks[] = {
        { OPT_TUTORIALS, 150, 34, 370 }, { OPT_LOWRES, 150, 34, 440 }, { OPT_VIDEODRIVER, 150, 34, 510 },
        { OPT_FULLSCREEN, 150, 288, 370 }, { OPT_SLOWPC, 160, 288, 440 },
    };
    for (const auto& c : checks) {
        const std::string& caption = OPT_CAPTION_Texts[c.index];
        // Each caption gets its own fitted font, so one long text does not shrink the others.
        Font_Select(Font_FitWrapped(caption, 32, c.width, 32));
        PlatDraw_Text((float)(Options_X + c.dx), (float)(Options_Y + c.dy), caption);
    }

    Version_String = std::to_string(Version_Major) + "." + std::to_string(Version_Minor);
    Font_Select(23);
    Txt_DrawCentered(Version_String, Options_X + 500, Options_Y + 585);
    return 0;
}

void Options_Sync()
{
    // One small dimension is enough: an 800 by 1000 desktop counts as tiny, and its full-screen
    // box is unticked and disabled whatever the window mode says.
    const bool tiny_desktop = OS_Horiz_Res <= DESKTOP_TINY_W || OS_Vert_Res <= DESKTOP_TINY_H;
    if (GUIBtn* full = Options_Btns[OPT_FULLSCREEN]) {
        SetTick(full, WINDOWED_MODE != 1);
        if (tiny_desktop) {
            SetTick(full, false);
            full->states |= BTN_ST_DISABLED;
        }
    }
    const bool small_desktop = OS_Horiz_Res <= DESKTOP_SMALL_W || OS_Vert_Res <= DESKTOP_SMALL_H;
    const bool small_screen = screen_dx <= DESKTOP_SMALL_W || screen_dy <= DESKTOP_SMALL_H;
    // Outside the main menu the low-resolution tick keeps its last state, as it does for a window
    // on a small desktop with a small screen.
    if (InMainMenu() && !(small_desktop && WINDOWED_MODE == 1 && small_screen))
        SetTick(Options_Btns[OPT_LOWRES], LOWRESOLUTION_MODE != 0);
    SetTick(Options_Btns[OPT_TUTORIALS], Tut_Off != 1);
    SetTick(Options_Btns[OPT_SLOWPC], SLOW_PC != 0);
    SetTick(Options_Btns[OPT_VIDEODRIVER], VIDEO_DRIVER == 1);

    const int p = Pc();
    // settings from hand-edited files may lie outside 0..1: the knobs and the sound take them clamped
    FX_VOL[p] = Clamp01(FX_VOL[p]);
    Mus_Vol[p] = Clamp01(Mus_Vol[p]);
    Amb_Vol[p] = Clamp01(Amb_Vol[p]);
    User_ScrollSpeed = Clamp01(User_ScrollSpeed);
    const Place values[] = { { OPT_FX, 0, 0 }, { OPT_MUSIC, 0, 0 }, { OPT_AMBIENT, 0, 0 }, { OPT_SCROLL, 0, 0 } };
    // Must stay in the order of values above, since the loop pairs the two by position.
    const float settings[] = { FX_VOL[p], Mus_Vol[p], Amb_Vol[p], User_ScrollSpeed };
    for (int i = 0; i < 4; ++i) {
        GUIBtn* b = Options_Btns[values[i].index];
        if (!b) continue;
        // The reverse of Options_SliderValue, cut to whole pixels. On a track from 132 to 532 a
        // setting of 0.333 gives 265.2, so the knob stands at 265 and would read back as 0.3325;
        // the setting itself is not changed here.
        b->SetPos((float)(int)(b->slider_x_min + (b->slider_x_max - b->slider_x_min) * settings[i]), (float)b->y);
    }
}

void Options_OnBack()
{
    Game_paused = 0;
    Dlg_Close();
}

void Options_OnHighScores()
{
    HighScores_Layout();
    HighScores_Open(-1, 0);
}

void Options_OnHelp()
{
    HogBtns_SetMask(0);
    Scene_Start(HELP_FIRST_SCENE, 0);        // the first help page, outside the scene mode
    Help_Open();
}

void Options_ToggleTutorials(GUIBtn* box)
{
    // The flag is the reverse of the box: 1 means unticked. Any other value counts as on and
    // becomes 1 at the first click. Nothing is written to the configuration here.
    Tut_Off = Tut_Off == 1 ? 0 : 1;
    SetTick(box, Tut_Off != 1);
}

void Options_OnSlowPc()
{
    SLOW_PC = SLOW_PC ? 0 : 1;
    Config_WriteKey("SLOW_PC", std::to_string(SLOW_PC));
    Options_Sync();
}

void Options_OnVideoDriver()
{
    VIDEO_DRIVER = VIDEO_DRIVER == 1 ? 0 : 1;
    Gfx_SelectDriver();
    Gfx_Setup(LOWRESOLUTION_MODE, WIDESCREEN_MODE);
    Options_Sync();
    // Written last, so if the graphics set-up does not return, the configuration still names the
    // previous driver.
    Config_WriteKey("VIDEO_DRIVER", std::to_string(VIDEO_DRIVER));
}

void LowRes_Toggle()
{
    LOWRESOLUTION_MODE = LOWRESOLUTION_MODE == 1 ? 0 : 1;
    Gfx_Setup(LOWRESOLUTION_MODE, WIDESCREEN_MODE);
    GUI_RelayoutAll();
    if (img_screen_copy) PlatDraw_FreeImage(img_screen_copy);
    // Sized by screen_dx and screen_dy, so it has to come after Gfx_Setup. The old picture is
    // freed first because the pointer is overwritten.
    img_screen_copy = PlatDraw_CreateImage(screen_dx, screen_dy, 1, PLAT_IMG_DYNAMIC);
    if (Level_BgImage) PlatDraw_FreeImage(Level_BgImage);
    Level_BgImage = PlatDraw_CreateImage(WorkImage_W, WorkImage_H, 1, PLAT_IMG_FILTERED | PLAT_IMG_DYNAMIC);
    // The new background picture does not hold the level's background yet, so it is marked as not
    // ready.
    Level_BgReady = 0;
    if (LOWRESOLUTION_MODE == 1) WIDESCREEN_MODE = 0;
    Options_Sync();
    Config_WriteKey("LOWRESOLUTION_MODE", std::to_string(LOWRESOLUTION_MODE));
}

void Options_OnLowRes()
{
    // Tested before the main menu rule, so a desktop within 1024 by 768 gets this answer wherever
    // the player is. It applies only to leaving low resolution; switching to it needs just the
    // main menu.
    if (LOWRESOLUTION_MODE == 1 && OS_Horiz_Res <= DESKTOP_SMALL_W && OS_Vert_Res <= DESKTOP_SMALL_H) {
        Refuse(CONV_NO_LARGE_VIEW, false);
        return;
    }
    if (!InMainMenu()) {
        Refuse(CONV_VIEW_FROM_MENU, false);
        return;
    }
    LowRes_Toggle();
    Gfx_ClearAll();
    Gfx_Shine(3, MainMenu_LogoX, MainMenu_LogoY, 2.0f, 0.2f, -10, 120, 2);
    Gfx_Shine(5, MainMenu_LogoX, MainMenu_LogoY, 0.3f, 0.15f, -10, 72, 10);
}

void Options_OnFullScreen()
{
    const int dw = OS_Horiz_Res, dh = OS_Vert_Res;
    // Small means within 1024 by 768, or below it in either direction: 1280 by 720 is small
    // because 720 is under 768. Medium is decided by either side too, so 1920 by 1050 is medium
    // and 1920 by 1080 is not.
    const bool small = (dw <= DESKTOP_SMALL_W && dh <= DESKTOP_SMALL_H) || dw < DESKTOP_SMALL_W || dh < DESKTOP_SMALL_H;
    const bool medium = dw <= DESKTOP_MEDIUM_W || dh <= DESKTOP_MEDIUM_H;
    if (small) {
        Refuse(CONV_NO_LARGE_VIEW, true);
        return;
    }
    // Going full screen here would also need the large view, and the view may change only in the
    // main menu.
    if (medium && LOWRESOLUTION_MODE == 1 && !InMainMenu()) {
        Refuse(CONV_FULLSCREEN_FROM_MENU, true);
        return;
    }
    // on a medium desktop full screen goes with the large view and a window with the small one
    if (medium && InMainMenu() && LOWRESOLUTION_MODE == 1 && WINDOWED_MODE == 1) LowRes_Toggle();
    Windowed_Toggle();
    // WINDOWED_MODE is read after the toggle, so 1 means full screen was just left. On a 1280 by
    // 1024 desktop in the main menu, a small window first gets the large view and then full
    // screen, and this test fails. The next click returns to a window, the test holds, and
    // Options_OnLowRes brings the small view back.
    if (medium && LOWRESOLUTION_MODE == 0 && WINDOWED_MODE == 1) {
        if (!InMainMenu()) {
            Refuse(CONV_FULLSCREEN_FROM_MENU, false);
            // The view cannot change outside the main menu, so the window toggle is undone and the
            // restored mode is what gets written.
            Windowed_Toggle();
            Config_WriteKey("WINDOWED_MODE", std::to_string(WINDOWED_MODE));
            return;
        }
        Options_OnLowRes();
    }
    Config_WriteKey("WINDOWED_MODE", std::to_string(WINDOWED_MODE));
    Options_Sync();
}

// ---- the scroll speed -------------------------------------------------------------------------------

void ScrollSpeed_Set(float speed)
{
    const float inv = 1 - speed;
    // Steps by speed, first match wins, so the order from high to low matters. A speed of 0.4
    // gives inv 0.6 and a deceleration of 2; 0.25 gives exactly 0.75, which is not above 0.75, and
    // so 1. Speed 0 has no case of its own and gets 0.5 like any speed under 0.15.
    if (inv > 0.85f) AUTOSCROLL_DECELERATION = 0.5f;
    else if (inv > 0.75f) AUTOSCROLL_DECELERATION = 0.75f;
    else if (inv > 0.67f) AUTOSCROLL_DECELERATION = 1.0f;
    else if (inv > 0.5f) AUTOSCROLL_DECELERATION = 2.0f;
    else if (inv > 0.3f) AUTOSCROLL_DECELERATION = 3.0f;
    else if (inv > 0.1f) AUTOSCROLL_DECELERATION = 4.0f;
}

float ScrollSpeed_Check(float speed, int height)
{
    Log_Debug("screen dy on init scroll speed : " + std::to_string(height) + " - ss " + std::to_string(speed));
    // a saved speed outside 0..1 (a hand-edited save) is taken clamped
    speed = Clamp01(speed);
    // On screens up to 800 high a speed of 0 is raised to 0.25, and a negative or non-finite one
    // as well, since the clamp has made it 0. At height 1080 a 0 stays 0. The result is only
    // returned; the caller has to apply it.
    return height <= 800 && speed == 0 ? 0.25f : speed;
}
