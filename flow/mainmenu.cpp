// flow/mainmenu.cpp — the main menu (game mode 8): its nine buttons and their layout, what the menu
// does on entering and every frame, Play and the game-style button, and the new games.
#include "flow/crosspromo.h"
#include "flow/flow.h"

#include <cmath>
#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "flow/frontend.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"
#include "platform/plat_window.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Builds the main menu's buttons, loads and repairs its state on entry, draws it each frame and
// turns clicks into new games, resumed games or style changes. MainMenu_CreateButtons fills the
// button table and has to run before the layout and the frames, which use its entries.
// MainMenu_Enter then reads the saved match, starts the menu's scene and refreshes captions and
// positions; MainMenu_Frame updates and draws the buttons, whose callbacks lead on to the other
// functions. The chosen style lives in Relaxed_Mode, where -1 means not chosen, and saving from
// the menu must keep the stored match's own mode and button mask.
GUIBtn*    MainMenu_Btns[MAINMENU_BTNS] = {};
PlatImage* MainMenu_PanelImg  = nullptr;
int        MainMenu_PanelX    = 0;
PlatImage* MainMenu_LogoImg   = nullptr;
int        MainMenu_LogoX     = 0, MainMenu_LogoY = 0;
PlatImage* MainMenu_PubLogo1  = nullptr;
PlatImage* MainMenu_PubLogo2  = nullptr;
PlatImage* MainMenu_BgImg     = nullptr;
// 0 means not started, 1 that the hint's conversation was started, and 2 that its arrow has been
// placed.
int        MainMenu_OptionsHint = 0;
// Milliseconds until the next sparkle on the promotion button.
float      MainMenu_SparkTimer  = 0;
int        Ingame_FadeLevel     = 0;
// -1 means that no match was loaded on entry; SaveFromMenu then writes the current mode and mask.
int        MainMenu_StoredMode  = -1;
int        MainMenu_StoredMask  = 0;

namespace {

const std::string MM_FOLDER = "./images/gui/mainmenu/";
constexpr int SCENE_MENU = 15;
constexpr int HINT_SEEN_ARROW = 3;          // Dialog_Seen of 631 once its arrow was shown
constexpr int CAPTION_FONT = 43, STYLE_FONT = 41;
constexpr int LOWRES_GAP = 2;
constexpr int MINIGAMES_MENU_MODE = 0x4000000;
constexpr int WINSTATE_MINIGAMES = 4;

// The image is the part of the file name after "mm_btn_", and cap_w and cap_h are the box in
// pixels into which the caption is fitted.
struct MenuButton {
    const char* image;
    int         cap_w, cap_h;
    GUIBtnFn    callback;
};

int OnPlay(GUIBtn*) { MainMenu_OnPlay(); return 0; }
int OnStyle(GUIBtn*) { MainMenu_OnStyle(); return 0; }
int OnUser(GUIBtn*) { Players_Open(); return 0; }
int OnWallpapers(GUIBtn*) { Wallpapers_Open(0, Wallpaper_Crt); return 0; }
int OnOptions(GUIBtn*) { Options_Open(); return 0; }
int OnQuit(GUIBtn*) { Exit_OpenBox(); return 0; }
int OnMiniGames(GUIBtn*) { Game_SetMode(MINIGAMES_MENU_MODE); return 0; }
int OnPromo(GUIBtn*) { CrossPromo_Open(); return 0; }
int OnUpload(GUIBtn*) { UploadConsent_Open(); return 0; }

// Index = button id = caption entry of MM_CAPTION_Texts.
const MenuButton MENU_BUTTONS[MAINMENU_BTNS] = {
    { "play", 160, 90, OnPlay },         { "play_relax", 160, 90, OnStyle },
    { "user", 160, 42, OnUser },         { "wallpapers", 160, 42, OnWallpapers },
    { "options", 160, 42, OnOptions },   { "quit", 160, 42, OnQuit },
    { "options", 160, 42, OnMiniGames }, { "promo", 256, 50, OnPromo },
    { "promo", 256, 50, OnUpload },
};

// Layout, hit area and captions all measure the hovered picture, so a changed default picture,
// such as a new style face, moves nothing. A missing button counts as size 0.
int HoveredW(int i) { return MainMenu_Btns[i] ? PlatDraw_ImageWidth(MainMenu_Btns[i]->img_hovered) : 0; }
int HoveredH(int i) { return MainMenu_Btns[i] ? PlatDraw_ImageHeight(MainMenu_Btns[i]->img_hovered) : 0; }

// The caption of button i, fitted into w x h from font start, white, centred on its hovered image.
// A button draws its caption on one line, so a word too long to wrap (a player's name) is fitted to
// the width as well.
void SetCaption(int i, const std::string& text, int start, int w, int h)
{
    GUIBtn* b = MainMenu_Btns[i];
    if (!b) return;
    // The wrapped fit runs first and its font is the starting point of the width fit. The result
    // is an index into Fonts.
    const int font = Font_FitWidth(text, Font_FitWrapped(text, start, w, h), w);
    b->SetInfo_Caption(text, Fonts[font].img, 255, 255, 255, BTN_FL_CAPTION_CENTRED, HoveredW(i) / 2,
                       HoveredH(i) / 2 - 2);
}

// The style button's own picture gives way to the style's face; the faces belong to the image set.
void SetStyleFace(PlatImage* face)
{
    GUIBtn* b = MainMenu_Btns[MM_BTN_STYLE];
    if (!b) return;
    // Only the picture loaded for this button is freed, once, when the first face replaces it. The
    // three faces are used again as the style goes round, so freeing one would leave a dead
    // pointer for a later turn.
    PlatImage* own = b->img_default;
    if (own && own != face && own != img_mm_btn_play_relax_timed && own != img_mm_btn_play_relax_moves &&
        own != img_mm_btn_play_relax_relax)
        PlatDraw_FreeImage(own);
    b->img_default = face;
}

// Saves the match from the menu. The menu loaded only the record: the saved game mode and scene
// buttons of the stored match are written back, not the menu's own (the board is written only when
// it belongs to the match, as every save does).
void SaveFromMenu()
{
    // The swapped values are put back after the save because the menu is still running and needs
    // its own mode and mask.
    const int mode = Game_Mode, mask = Hog_Buttons_states;
    if (MainMenu_StoredMode >= 0) {
        Game_Mode = MainMenu_StoredMode;
        Hog_Buttons_states = MainMenu_StoredMask;
    }
    Match_SaveCurrent(LevelCrt, level_is_running);
    Game_Mode = mode;
    Hog_Buttons_states = mask;
}

// One sparkle over the promotion button, somewhere on an ellipse inside it.
void PromoSparkle()
{
    const GUIBtn* b = MainMenu_Btns[MM_BTN_PROMO];
    if (!b || !b->img_default) return;
    // The half sizes serve as the ellipse's centre offsets and largest radii. With a picture 256
    // wide, a is 128 and rx falls between 64 and 115.2, so the sparkle stays inside the edge.
    const float a = PlatDraw_ImageWidth(b->img_default) * 0.5f, bh = PlatDraw_ImageHeight(b->img_default) * 0.5f;
    const float rx = PlatRand_Float(0.5f * a, 0.9f * a), ry = PlatRand_Float(0.35f * bh, 0.55f * bh);
    const int angle = PlatRand_Int(0, 360);
    const int x = (int)(b->x + a + Cos_Table[angle] * rx), y = (int)(b->y + bh + Sin_Table[angle] * ry);
    Gfx_CreateSprite(img_spark6, 84, x, y, -10, PlatRand_Float(-0.25f, 0.25f), PlatRand_Float(-0.15f, 0.15f), 0,
                     PlatRand_Float(0.3f, 0.7f), 0.1f, 1.0f, 32, 24, 255, 255, 244, 1, 0, 45.0f, 0);
}

void DrawDeveloperInfo()
{
    if (!PlatInput_KeyDown(VK_F1)) return;
    if (PlatInput_KeyDown('1')) {
        Font_Select(0);
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_Text(2, 20, "  Dialog:  " + std::to_string(Dlg_AnyOpen() ? 1 : 0));
        PlatDraw_Text(2, 50, "inst FPS=" + std::to_string(inst_FPS));
        PlatDraw_Text(2, 68, "Avg FPS=" + std::to_string(Avg_FPS));
    }
    if (PlatInput_KeyDown('G')) {
        Gold_Test = Gold_Test ? 0 : 1;
        Snd_Play(Snd_UseMoney, 0.5f, 0.8f, 400);
    }
}

} // namespace

// ---- start-up ----------------------------------------------------------------------------------

int MainMenu_LoadImages()
{
    MainMenu_PanelImg = Img_Load(MM_FOLDER + "mm_interf_bg.png", PLAT_IMG_FILTERED);
    MainMenu_LogoImg = Img_Load(MM_FOLDER + "mm_logo.png", PLAT_IMG_DEFAULT);
    // With its handle in the middle the logo is placed by its centre, which is why the layout adds
    // half its height to the 30 pixels above it.
    if (MainMenu_LogoImg) PlatDraw_MidHandle(MainMenu_LogoImg);
    // The two publisher logos are optional: each is loaded only if its file exists, and the frame
    // skips a null one.
    MainMenu_PubLogo1 = PlatFile_Exists("./resources/logo_pub_mm.png")
                            ? Img_Load("./resources/logo_pub_mm.png", PLAT_IMG_DEFAULT, 1) : nullptr;
    MainMenu_PubLogo2 = PlatFile_Exists("./resources/logo_pub_mm2.png")
                            ? Img_Load("./resources/logo_pub_mm2.png", PLAT_IMG_DEFAULT, 1) : nullptr;
    return 0;
}

GUIBtn* MainMenu_AddButton(int index, const std::string& image, int x, int y, int cap_w, int cap_h,
                           GUIBtnFn callback)
{
    // The order matters: the hit area needs the size of the loaded hovered picture, and SetCaption
    // finds the button through MainMenu_Btns, so the table entry is set before it is called.
    GUIBtn* b = GUIBtn::Create(index, x, y);
    b->SetInfo_Img(MM_FOLDER + "mm_btn_" + image, BTN_FL_IMG_DEFAULT | BTN_FL_IMG_HOVERED | BTN_FL_IMG_PRESSED,
                   1, 0, 0, 0);
    b->SetInfo_Callback(nullptr, callback, nullptr, nullptr);
    b->SetInfo_Hit(0, 0, PlatDraw_ImageWidth(b->img_hovered), PlatDraw_ImageHeight(b->img_hovered));
    // An earlier button in this slot is handed to GUIBtn_FreeLater before its pointer is
    // overwritten; otherwise nothing here would refer to it any more.
    if (MainMenu_Btns[index]) GUIBtn_FreeLater(MainMenu_Btns[index]);
    MainMenu_Btns[index] = b;
    SetCaption(index, MM_CAPTION_Texts[index], CAPTION_FONT, cap_w, cap_h);
    return b;
}

int MainMenu_CreateButtons()
{
    // The Play button stands for the whole set: once it exists, a second call changes nothing.
    if (MainMenu_Btns[MM_BTN_PLAY]) return 0;
    for (int i = 0; i < MAINMENU_BTNS; ++i) {
        const MenuButton& m = MENU_BUTTONS[i];
        MainMenu_AddButton(i, m.image, 0, 0, m.cap_w, m.cap_h, m.callback);
    }
    GUIBtn* style = MainMenu_Btns[MM_BTN_STYLE];
    style->tooltip_alpha = 0;
    style->Tooltip_mode = TT_MODE_500x200 | TT_MODE_BOTTOM;
    // These two offsets are starting values; MainMenu_Layout, called at the end, replaces them
    // with ones that depend on the screen's centre.
    style->tooltip_offsetx = 875;
    style->tooltip_offsety = 300;
    style->tooltip_ID = CONV_TOOLTIP_MOVES;
    style->flags |= BTN_FL_TOOLTIP;
    // The buttons were created at 0, 0 because their places depend on the sizes of loaded
    // pictures.
    MainMenu_Layout();
    return 0;
}

int MainMenu_Layout()
{
    // Besides skipping an empty menu, this guards the style button's tooltip lines below, which
    // use the pointer without a test.
    if (!MainMenu_Btns[MM_BTN_PLAY]) return 0;
    MainMenu_PanelX = Screen_Center_X;
    MainMenu_LogoX = (int)(Screen_Center_X - 50 * X_downscale);
    // This is the y of the logo's centre: a height of 200 gives 130, with the top edge at 30.
    MainMenu_LogoY = PlatDraw_ImageHeight(MainMenu_LogoImg) / 2 + 30;
    // The bottom margin is 0 without a layout offset, otherwise the offset plus 44: 20 gives 64.
    const int m = Layout_Offset_Y != 0 ? Layout_Offset_Y + 44 : 0;
    const int panel_h = PlatDraw_ImageHeight(MainMenu_PanelImg);
    // Positions are cut to whole pixels, and a missing button is passed over.
    auto at = [](int i, double x, double y) {
        if (MainMenu_Btns[i]) MainMenu_Btns[i]->SetPos((float)(int)x, (float)(int)y);
    };
    at(MM_BTN_PLAY, screen_dx * 0.5 - HoveredW(MM_BTN_PLAY) * 0.5, screen_dy - HoveredH(MM_BTN_PLAY) - 10 - m);
    const int h0 = (int)(HoveredW(MM_BTN_PLAY) * 0.5);
    at(MM_BTN_STYLE, Screen_Center_X - HoveredW(MM_BTN_STYLE) * 0.5, screen_dy - panel_h + 5);
    MainMenu_Btns[MM_BTN_STYLE]->tooltip_offsetx = Screen_Center_X + 150;
    MainMenu_Btns[MM_BTN_STYLE]->tooltip_offsety = 400;
    const int g = LOWRESOLUTION_MODE == 1 ? LOWRES_GAP : (int)(64 * X_downscale);
    const int w = HoveredW(MM_BTN_USER);
    const int row = screen_dy - HoveredH(MM_BTN_USER) - m;
    // The small buttons stand in pairs on both sides of Play. With the centre at 640, h0 = 100, w
    // = 160 and g = 64, Options starts at 92, User at 316, Wallpapers at 804 and Quit at 1028;
    // Quit ends at 1188, which leaves 92 on the right as well.
    const int user_x = Screen_Center_X - h0 - w - g, wall_x = Screen_Center_X + h0 + g;
    at(MM_BTN_USER, user_x, row);
    at(MM_BTN_OPTIONS, user_x - (w + g), row);
    at(MM_BTN_WALLPAPERS, wall_x, row);
    at(MM_BTN_QUIT, wall_x + (w + g), row);
    at(MM_BTN_MINIGAMES, screen_dx - HoveredW(MM_BTN_QUIT), 598 * Scale_Wanted_Y);
    at(MM_BTN_PROMO, wall_x + (w + g) - 36, row - 64);
    at(MM_BTN_UPLOAD, 10, screen_dy - 208);
    return 0;
}

// ---- entering and leaving ----------------------------------------------------------------------

void MainMenu_Enter()
{
    Snow_density = 0.25f;
    MainMenu_FreeBackground();           // a menu entered again loads its picture again
    MainMenu_BgImg = Img_Load("./images/hog/gf_mainmenu/bg_mainmenu.jpg", PLAT_IMG_FILTERED);
    Particles_KillAll();
    Spellsticked = 0;
    Game_Reset_Reason = GAME_RESET_NEW;
    Ingame_FadeLevel = 0;
    // The loading picture is of no more use once the menu is up; the null keeps a later entry from
    // freeing it twice.
    if (img_loading_logo) {
        PlatDraw_FreeImage(img_loading_logo);
        img_loading_logo = nullptr;
    }
    tut_arrow_on = 0;
    // The old values are dropped before loading, so a failed load can't leave the mode of an
    // earlier match for SaveFromMenu.
    MainMenu_StoredMode = -1;
    // without a saved match the loader's chooser is not asked (it would report the missing files)
    if (Match_Exists() ? Match_Load(1) : Match_Load(0)) {
        // The mask has to be copied here, because starting the menu's scene further down sets
        // Hog_Buttons_states to 0.
        MainMenu_StoredMode = Match_GameMode;
        MainMenu_StoredMask = Hog_Buttons_states;
    }
    // A style that is already set counts as chosen even if the story hasn't begun, so Play won't
    // ask for it again. The test needs the loaded values and therefore follows the load.
    if (Story_Step == 0 && Game_Mode_Just_Choosen == 0 && Relaxed_Mode != -1) Game_Mode_Just_Choosen = 1;
    conv_dlg_last_finished = 0;
    Gfx_FadeAll = 0;
    Story_NextCastle = 0;            // no castle or scene is pending for the story's fade-out
    Dlg_Close();
    // If the menu's scene is still running, it is left as it is. If it can't start, hog_crt stays
    // different and MainMenu_Frame draws the valley itself.
    if (hog_crt != SCENE_MENU) {
        if (!Scene_Start(SCENE_MENU, 0))
            Log_Debug("MainMenu: scene 15 could not start; the menu draws its own valley around its picture");
        Hog_Buttons_states = 0;
        Hog_ApplyButtons(0);
    }
    Gfx_ClearAll();
    PlatWindow_ShowPointer(true);
    MainMenu_SetUserCaption();
    MainMenu_UpdateStyleButton();
    // The states are assigned, not combined, so the button comes back when promotions exist again
    // and vanishes with a count of 0.
    if (GUIBtn* promo = MainMenu_Btns[MM_BTN_PROMO])
        promo->states = CrossPromo_Count <= 0 ? (BTN_ST_HIDDEN | BTN_ST_DISABLED) : 0;
    MainMenu_Layout();
    // The conversation starts only now because Dlg_Close above would have ended it at once.
    // Setting the hint to 1 leaves the arrow to the frame function.
    if (MainMenu_OptionsHintDue()) {
        ConvDlg::Start(CONV_OPTIONS_HINT, 0);
        MainMenu_OptionsHint = 1;
    }
}

void MainMenu_FreeBackground()
{
    if (MainMenu_BgImg) PlatDraw_FreeImage(MainMenu_BgImg);
    MainMenu_BgImg = nullptr;
}

int MainMenu_OptionsHintDue()
{
    // The hint state stops a second start while the menu is used again, and Dialog_Seen stops it
    // for a player who has had it. It also needs a story past step 1 and one of the first two
    // players.
    return IntroReveal_Pattern != 0 && Dialog_Seen[CONV_OPTIONS_HINT] == 0 && Story_Step > 1 &&
           MainMenu_OptionsHint == 0 && SMALLGEMS_MODE == 1 && PLAYER_CRT < 2;
}

void MainMenu_SetUserCaption()
{
    // An index out of range shows the name of player 0. The box is 128 wide, narrower than the 160
    // used when the button is created, as the name is added to the caption.
    const int pc = PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? PLAYER_CRT : 0;
    SetCaption(MM_BTN_USER, MM_CAPTION_Texts[MM_BTN_USER] + Player_Names[pc], CAPTION_FONT, 128, 42);
}

// ---- every frame -------------------------------------------------------------------------------

void MainMenu_Frame()
{
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetRotation(0);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetClsColor(0, 0, 0);
    PlatDraw_Cls();
    // When the menu's scene isn't running, the valley goes under the picture and its edges over
    // it, so both calls have to stay on their own side of the picture.
    if (hog_crt != SCENE_MENU) MainMenu_DrawValley();
    PlatDraw_SetColor(255, 255, 255);
    if (MainMenu_BgImg)
        PlatDraw_Image(MainMenu_BgImg, 535 * X_downscale, 88 * X_downscale);
    if (hog_crt != SCENE_MENU) MainMenu_DrawValleyEdges();

    Snow_Update();
    Particles_UpdateDraw();
    Hog_DrawScene(0);
    PlatDraw_ResetState();

    // An open dialog stops the buttons from being updated and drawn, except while the tutorial
    // arrow is on, since the player must then be able to click the button it points to. A new
    // configuration also holds them back, as the name box is about to open.
    if ((!Dlg_AnyOpen() && ConfigBin_New != 1) || tut_arrow_on == 1) {
        // The arrow waits for the conversation to close, because this block is normally skipped
        // while a dialog is open. Moving the state to 2 and marking the dialog as seen keeps it
        // from being placed again.
        if (MainMenu_OptionsHint == 1 && Dialog_Seen[CONV_OPTIONS_HINT] <= 2) {
            const GUIBtn* o = MainMenu_Btns[MM_BTN_OPTIONS];
            Tut_SetArrow((int)o->x - 60, (int)o->y + 16, 0, 0);
            MainMenu_OptionsHint = 2;
            Dialog_Seen[CONV_OPTIONS_HINT] = HINT_SEEN_ARROW;
            // twice, as the style button saves: the loader picks the older copy on a tie, and
            // with one save the hint would come again at the next start
            SaveFromMenu();
            SaveFromMenu();
        }
        PlatDraw_SetScale(1, 1);
        // The flags are set again in each frame before the update, so these two buttons stay
        // hidden even if their states were changed elsewhere.
        MainMenu_Btns[MM_BTN_MINIGAMES]->states |= BTN_ST_HIDDEN;
        MainMenu_Btns[MM_BTN_UPLOAD]->states |= BTN_ST_HIDDEN | BTN_ST_DISABLED;
        // No entry is tested for null here, so every button must have been created before the
        // first frame.
        for (GUIBtn* b : MainMenu_Btns) {
            b->Update();
            b->Draw();
        }
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_SetAlpha(1.0f);
        // The panel is drawn after the buttons and so covers the parts of them that reach into it.
        if (MainMenu_PanelImg)
            PlatDraw_Image(MainMenu_PanelImg, MainMenu_PanelX - PlatDraw_ImageWidth(MainMenu_PanelImg) * 0.5f,
                           (float)(screen_dy - PlatDraw_ImageHeight(MainMenu_PanelImg)));
    }
    Gfx_DrawLayerM10();
    Gfx_DrawLayerM5();
    PlatDraw_ResetState();

    if (ConfigBin_New == 1) {
        // The flag is cleared before the box opens, so the welcome comes once and the buttons are
        // free again after it closes.
        ConfigBin_New = 0;
        UserNameBox_Mode = USERNAME_WELCOME;
        UserName_OpenBox();
    }
    DrawDeveloperInfo();
    if (PlatInput_KeyDown(VK_LCONTROL) && PlatInput_KeyHit('M') > 0) {
        Match_WinStates |= WINSTATE_MINIGAMES;
        Game_SetMode(MINIGAMES_MENU_MODE);
    }
    PlatDraw_SetColor(255, 255, 255);
    if (MainMenu_PubLogo1)
        PlatDraw_Image(MainMenu_PubLogo1, 10.0f, (float)(screen_dy - PlatDraw_ImageHeight(MainMenu_PubLogo1)));
    if (MainMenu_PubLogo2)
        PlatDraw_Image(MainMenu_PubLogo2, (float)(screen_dx - PlatDraw_ImageWidth(MainMenu_PubLogo2) - 10),
                       (float)(screen_dy - PlatDraw_ImageHeight(MainMenu_PubLogo2)));
    // The mode is tested again because a button pressed earlier in this frame may already have
    // left the menu.
    if (CrossPromo_Count > 0 && ConfigBin_New != 1 && Game_Mode == GAME_MODE_MAINMENU && !Dlg_AnyOpen()) {
        MainMenu_SparkTimer -= Frame_ms;
        if (MainMenu_SparkTimer <= 0) {
            // With frames of 16.7 ms, a wait of 15 to 45 ms gives a sparkle every one to three
            // frames.
            MainMenu_SparkTimer = (float)PlatRand_Int(15, 45);
            PromoSparkle();
        }
    }
}

// ---- Play and the game style -------------------------------------------------------------------

void MainMenu_OnPlay()
{
    // Without a chosen style no game starts: the arrow points to the style button and a
    // conversation asks for the choice. The next press of Play comes past this point once the
    // style button has raised Game_Mode_Just_Choosen.
    if (Story_Step == 0 && Game_Mode_Just_Choosen == 0) {
        const GUIBtn* s = MainMenu_Btns[MM_BTN_STYLE];
        Tut_SetArrow((int)s->x - 60, (int)s->y + 16, 0, 0);
        ConvDlg::Start(CONV_CHOOSE_STYLE_FIRST, 0);
        return;
    }
    tut_arrow_on = 0;
    if (First_Run > 0 && Game_Mode_Just_Choosen > 0) {
        MainMenu_StartNewGame();
    } else if (Match_Exists()) {
        // Story_Step may be 0 only because the record isn't in memory, so it is loaded and the
        // step tested again. A resume is offered only if the story has begun and a style is set.
        if (Story_Step == 0) Match_Load(1);
        if (Story_Step != 0 && Relaxed_Mode != -1) ResumeMatch_OpenBox();
        else MainMenu_StartNewGame();
    } else {
        MainMenu_StartNewGame();
    }
}

int MainMenu_NextStyle(int style)
{
    // -1 is caught first because it has every bit set and would otherwise pass for the moves style
    // and go on to relaxed. A style with neither bit is returned unchanged, so the button does
    // nothing to it.
    if (style == 0 || style == -1) return RELAXED_MOVES;
    if (style & RELAXED_MOVES) return RELAXED_RELAXED;
    if (style & RELAXED_RELAXED) return RELAXED_TIMED;
    return style;
}

void MainMenu_OnStyle()
{
    tut_arrow_on = 0;
    // The first press gives 1 and each later one 2; any value but 0 lets Play go ahead.
    Game_Mode_Just_Choosen = Game_Mode_Just_Choosen == 0 ? 1 : 2;
    Relaxed_Mode = MainMenu_NextStyle(Relaxed_Mode);
    MainMenu_UpdateStyleButton();
    SaveFromMenu();
    SaveFromMenu();                         // the backup copy equals the new save
}

const StyleLook* MainMenu_StyleLook(int style)
{
    // The table is filled again at each call, so captions and pictures loaded later are picked up.
    // Callers get a pointer into it and must not keep it past the next call, which rewrites the
    // entries.
    static StyleLook looks[4];
    looks[0] = { MM_MODE_CAPTION_Texts[0], img_mm_btn_play_relax_timed, CONV_TOOLTIP_TIMED };
    looks[1] = { MM_MODE_CAPTION_Texts[1], img_mm_btn_play_relax_moves, CONV_TOOLTIP_MOVES };
    looks[2] = { MM_MODE_CAPTION_Texts[2], img_mm_btn_play_relax_relax, CONV_TOOLTIP_RELAXED };
    looks[3] = { MM_CAPTION_Texts[MM_BTN_STYLE], img_mm_btn_play_relax_relax, CONV_TOOLTIP_CHOOSE };
    if (style == RELAXED_TIMED) return &looks[0];
    // This has to come before the bit tests, which -1 would all pass. Other negative styles, and
    // styles with neither bit, give null.
    if (style == -1) return &looks[3];
    if (style < 0) return nullptr;
    if (style & RELAXED_MOVES) return &looks[1];
    if (style & RELAXED_RELAXED) return &looks[2];
    return nullptr;
}

void MainMenu_UpdateStyleButton()
{
    GUIBtn* b = MainMenu_Btns[MM_BTN_STYLE];
    const StyleLook* look = MainMenu_StyleLook(Relaxed_Mode);
    // A style without a look leaves caption, face and tooltip as they were.
    if (!b || !look) return;
    SetCaption(MM_BTN_STYLE, look->caption, STYLE_FONT, HoveredW(MM_BTN_STYLE), 32);
    SetStyleFace(look->face);
    b->tooltip_ID = look->tooltip;
}

// ---- new games ---------------------------------------------------------------------------------

namespace {

// One behaviour for the three styles.
void NewGame(int style)
{
    // The dialog, the running scene and the trade picture are cleared away before the match is
    // reset, so nothing of the old game stays on screen.
    Dlg_Close();
    Hog_Exit(0, 0);
    if (Trade_Image) {
        PlatDraw_FreeImage(Trade_Image);
        Trade_Image = nullptr;
    }
    Game_SetMode(GAME_MODE_BETWEEN);
    LevelCrt = 1;
    Match_displayedlevel = 1;
    Match_Init();
    // The style is set after Match_Init so that the reset can't overwrite it, and the save comes
    // last so that the record holds the style and the step. A step other than 0 is also what makes
    // the next Play offer to resume.
    Relaxed_Mode = style;
    Story_Step = 5;
    Match_SaveCurrent(1, 0);
}

} // namespace

void NewGame_Timed() { NewGame(RELAXED_TIMED); }
void NewGame_Relaxed() { NewGame(RELAXED_RELAXED); }
void NewGame_Moves() { NewGame(RELAXED_MOVES); }

void MainMenu_StartNewGame()
{
    // With this cleared, the next Play looks for a saved match instead of starting afresh at once.
    First_Run = 0;
    Game_Mode_When_Entering_HOG = 0;
    // -1, the style not chosen, has every bit and so starts the moves style
    if (Relaxed_Mode == RELAXED_TIMED) NewGame_Timed();
    else if (Relaxed_Mode & RELAXED_MOVES) NewGame_Moves();
    else if (Relaxed_Mode & RELAXED_RELAXED) NewGame_Relaxed();
}

// ---- the wide layout's corners -----------------------------------------------------------------

void Screen_DrawCornersAlpha(float alpha)
{
    // The corners belong to the wide full-screen layout alone. The viewport is then opened to the
    // whole screen, so that a smaller one left by earlier drawing doesn't clip them.
    if (WIDESCREEN_MODE == 0 || WINDOWED_MODE == 1) return;
    PlatDraw_SetViewport(0, 0, screen_dx, screen_dy);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetAlpha(alpha);
    PlatDraw_Image(img_void_mainmenu1, 0, 0);
    // The offsets are fixed pixel values tied to the pictures: on a screen of 1280 by 720 the
    // right one starts at x = 1080 and the bottom one at y = 558.
    PlatDraw_Image(img_void_mainmenu2, (float)(screen_dx - 200), 0);
    PlatDraw_Image(img_void_mainmenu4, 200, (float)(screen_dy - 162));
    PlatDraw_Image(img_void_mainmenu3, 200, 0);
}

void Screen_DrawCorners() { Screen_DrawCornersAlpha(1.0f); }
