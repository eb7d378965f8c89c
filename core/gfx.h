// core/gfx.h — the screen, images, loading screen, fonts and texts as the rest of the game sees them:
// screen geometry and modes, Img_Load and the image sets, the loading bar, the 44-font table with the
// text helpers, and the text table. Only core/ screen, image, loading, font, text and imageset files
// write these globals; everyone else reads them. Not for platform access: that is platform/plat.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/plat_draw.h"

// ================================================================================================
// Screen and window modes (core/screen.cpp)
// ================================================================================================
inline constexpr int SCREEN_LAYOUT_W   = 1680;   // the wide artwork layout
inline constexpr int SCREEN_LAYOUT_H   = 1050;
inline constexpr int SCREEN_LOWEST_X   = 1024;   // the small artwork layout
inline constexpr int SCREEN_LOWEST_Y   = 768;

extern int      screen_dx, screen_dy;               // size of the mode asked of the last Gfx_SetMode
extern int      Screen_Center_X, Screen_Center_Y;   // halves of screen_dx, screen_dy, truncated
extern int      Screen_Wanted_W, Screen_Wanted_H;   // size Gfx_Setup asks for; 1680x1050 at first
extern float    X_upscale, Y_upscale;               // scale of the 1024x768 layout (1.640625, 1.3671875 wide)
extern float    Screen_Ratio_X, Screen_Ratio_Y;     // always width / 1024, height / 768
extern float    X_downscale, Y_downscale;           // scale of the 1680x1050 layout; 1 when wide
extern float    Scale_Wanted_X, Scale_Wanted_Y;     // wanted size / 1680x1050 when wide, else 1
extern int      Layout_Offset_X, Layout_Offset_Y;   // centring offset of the wide layout, else 0
extern int      WorkImage_W, WorkImage_H;           // level background work image size
extern int      GameZone_X, GameZone_Y;             // board zone, screen pixels
extern int      gamezone_dx, gamezone_dy;
extern int      GameZone_Inner_X1, GameZone_Inner_Y1, GameZone_Inner_X2, GameZone_Inner_Y2;
extern int      GameZone_TileW, GameZone_TileH;     // the board's tile size, one tile inside the zone (the board sets it)
extern int      GameZone_PanelW;                    // HUD side panel width over the zone; 0: the default (the HUD sets it)
extern int      Auto_Hide;                          // side panel: 0 fixed, 1 hidden, 2 fading out, 3 shown over the board
extern float    User_ScrollSpeed;                   // the player's scroll-speed option; the board view reads it
// Set by the options screen: every screen set-up hands it the player's speed, so the board's
// deceleration follows the speed the set-up leaves. nullptr: nothing follows.
extern void   (*Gfx_ScrollSpeedChanged)(float speed);
extern float    BgScale_X, BgScale_Y;               // draw scale of the level background
extern int      OS_Horiz_Res, OS_Vert_Res;          // desktop size in pixels
extern int      Closest_Screen_X, Closest_Screen_Y; // display-mode search result; 0, 0 = none
extern int      Gfx_Depth, Gfx_Hz;                  // 0 (window) or 32; 60
extern int      Video_Driver;                       // "video=": 0 the default GPU driver, 1 OpenGL
extern PlatDriver Gfx_Driver;                       // driver chosen by Gfx_SelectDriver

void            Args_ParseVideo();                  // the "video=" switch of Program_Args(); last wins
void            Args_ParseVideoFrom(int argc, const char* const* argv);   // argv[0] is the program
void            Desktop_GetSize();                  // OS_Horiz_Res, OS_Vert_Res from the desktop
void            Gfx_SelectDriver();                 // headless: software; else OpenGL; then closest mode
void            Gfx_FindClosestMode();              // Closest_Screen_X/Y from the driver's modes
int             Gfx_Setup(int lowres, int widescreen);  // opens the screen; ends the program when
                                                        // nothing opens; returns 0
int             Gfx_SetMode(int width, int height); // scale factors, then open; 1 ok, 0 refused
void            GameZone_Compute();                 // board zone from Auto_Hide and the side panel
void            Gfx_ApplyScale();                   // BgScale_X/Y for Level_BgImage, set as draw scale
void            Windowed_Toggle();                  // window <-> full screen, relayout, new screen copy
void            Touch_Init();                       // touch readiness after each mode set

// Test seams: replace the display-mode list and the open call of the drawing layer, and catch the
// end of the program (so a test sees the exit instead of the process ending). Empty = the real ones.
extern std::function<std::vector<PlatDisplayMode>()>          Gfx_ModesHook;
extern std::function<bool(PlatDriver, int, int, bool)>       Gfx_OpenHook;   // driver, w, h, fullscreen
extern std::function<void(int code, const std::string& why)> Gfx_ExitHook;

// ================================================================================================
// Image loading and embedded files (core/image.cpp)
// ================================================================================================
extern int      Incbin_AskOff;                      // no answers to the missing-file box; box only at 0
inline constexpr int MissingFiles_DumpOn = 1;       // the missing-file list is always kept

// diskOnly counts only when exactly 1. Returns nullptr (the null image) when nothing loads.
PlatImage*      Img_Load(const std::string& path, int flags, int diskOnly = 0, int noRetry = 0);
PlatImage*      Img_LoadOnce(PlatImage*& slot, const std::string& path, int flags);   // a screen set up again keeps its image
PlatImage*      Img_LoadAnim(const std::string& path, int cell_w, int cell_h, int count,
                             int flags, int diskOnly = 0, int noRetry = 0);
int             MissingFiles_Dump(const std::string& url);   // one line to new_incbin.txt; returns 0

// Recording seam: every Img_Load / Img_LoadAnim request, before it is looked up.
struct ImgRequest {
    std::string path;        // as the caller passed it
    int  cell_w = 0, cell_h = 0, frames = 1;   // 0, 0, 1 for a single image
    int  flags = 0, diskOnly = 0;
    bool anim = false;
};
extern std::function<void(const ImgRequest&)> Img_RequestHook;
// And the image each request returned (nullptr when it failed); the caller sets the handle after.
extern std::function<void(const ImgRequest&, PlatImage*)> Img_LoadedHook;

// ================================================================================================
// Loading screen and publisher logos (core/loading.cpp)
// ================================================================================================
inline constexpr int LOADING_TOTAL_DEFAULT = 410;

extern PlatImage* img_loading_logo;
extern PlatImage* img_loading_bar_bg;
extern PlatImage* img_loading_bar_fill;
extern PlatImage* img_loading_bar_frame;
extern PlatImage* img_logo_pub_first;
extern PlatImage* img_logo_pub;
extern float    LogoPub_Alpha;                      // -1 without the logo; drawn while >= 0
extern float    Loading_StartMs;
extern int      Loading_Active;                     // the bar counts and redraws
extern int      Loading_Count;
extern int      Loading_Total;                      // from config.bin section 21; <= 0 reads as 410
extern int      Loading_DrawnCount, Loading_DrawnMs;   // -1 before the first redraw

void            Loading_LoadLogos();
void            Loading_Start();
void            Loading_Begin();
void            Loading_Tick(int steps);            // Img_Load 1, Img_LoadAnim 2, a sound 1
int             Loading_NeedsRedraw();
void            Loading_Redraw();
// Saves the learned item total with the progress tables when loading finishes (start-up sets it).
extern void   (*Loading_SaveTotal)();
void            Loading_Finish();
void            Loading_End();
void            LogoPub_Draw(int speed);            // start-up 1 (fade in), main loop -2 (fade out)

// ================================================================================================
// Font table and text drawing (core/font.cpp)
// ================================================================================================
inline constexpr int FONT_COUNT = 44;

struct Font {
    PlatFont* img      = nullptr;   // the rasterised font; nullptr until loaded
    int       size     = 0;         // points (= pixel size of the drawing layer)
    int       typename_ = 0;        // family: 0, 1 or 3
};

extern Font     Fonts[FONT_COUNT];                  // 0-16 family 0, 17-35 family 1, 36-43 family 3
extern int      TxtWrap_Height;                     // height of the last Txt_DrawWrapped layout
extern int      TxtWrap_MaxWidth;                   // its widest line

void            Fonts_Load();
void            Font_Create(int index, int typename_, const std::string& path, int size);
void            Font_Select(int index);             // makes Fonts[index] current; ignored outside 0..43
void            Txt_DrawCentered(const std::string& text, int x, int y);
void            Txt_DrawCenteredX(const std::string& text, int x, int y);
int             Txt_DrawWrapped(const std::string& text, int x, int y, int width,
                                int measureOnly, int centred);        // total height
int             Font_FitWidth(const std::string& text, int index, int maxWidth);
int             Font_FitWrapped(const std::string& text, int index, int width, int maxHeight);
void            Gfx_DrawShadowBox(int x, int y, int w, int h, float alpha);
std::string     Time_Format(int seconds);           // 59 -> "00:59", 3725 -> "1:02:05"
float           Anim_Advance(float frame, int count, int speed, int mode);   // mode 1: per second

extern int      Font_Current;                       // index last made current by Font_Select; -1 none

// Measuring seam for tests: a text's width and the line height for a font size, in place of the
// drawing layer's current font. Empty = the drawing layer.
extern std::function<int(const std::string& text, int size)> Txt_WidthHook;
extern std::function<int(int size)>                          Txt_HeightHook;

// ================================================================================================
// Text table and localisation (core/text.cpp)
// ================================================================================================
extern std::string Resources_Root;                  // "./resources/"
extern std::string Resource_Folder;                 // Resources_Root + LOCAL (or "default") + "/"
extern std::string Version_String;
extern int      Version_Major, Version_Minor;       // 0 and 98 until the localisation file says more
extern int      VO;                                 // voice-over flag
extern std::string Txt_FileStem;                    // "texts"
extern std::string Txt_Table;                       // the whole text file (UTF-8), for Txt_Get

void            Localization_Load();
void            Txt_InitDefaults();
void            Txt_Load();
std::string     Txt_Get(const std::string& key);    // "" when the key is absent; anchored at a line start
std::string     Txt_Decode(const std::string& bytes);   // UTF-16 LE after FF FE, else 8-bit; to UTF-8
int             Str_NextToken(const std::string& text, int start, const std::string& separator,
                              std::string& out);    // separator position + 1, or -1 (out unchanged)

// Text arrays, indexed as the boxes and screens use them.
extern std::string MB_BTN_Texts[34];
extern std::string MBTXT_Texts[56];
extern std::string MBTITLE_Texts[56];
extern std::string MB_USERNAME_TITLE_Texts[3];
extern std::string MM_CAPTION_Texts[9];
extern std::string MM_MODE_CAPTION_Texts[3];
extern std::string SM_CAPTION_Texts[1];
extern std::string INGAME_CAPTION_Texts[27];
extern std::string OPT_CAPTION_Texts[14];
extern std::string IG_CAPTION_Texts[4];
extern std::string HELP_CAPTION_Texts[4];
extern std::string HELP_PAGE_Texts[6];
extern std::string Tut_Texts[151];
extern std::string SPELL_TT_Texts[57];
extern std::string CASTLE_COMPLETED_TITLE_Texts[10];
extern std::string CROSSPROMO_CAPTION_Texts[5];
extern std::string HOG_BTN_Texts[9];
extern std::string GAME_STYLE_DESCRIPTION_Texts[5];
extern std::string HS_Initial_Players[8];

// Texts stored under their own key's name.
extern std::string TXT_DISABLE_TUT_CHECKBOX;
extern std::string MSGBOX_UNLOCK_WALLPAPER, MSGBOX_END_GAME, CLICK_TO_CONTINUE;
extern std::string MBTXT_WALLPAPER_SAVED, MBTXT_UPLOAD_NOT_SET_UP, MBTXT_UPLOAD_FAILED;
extern std::string MB_WINLEVEL_TITLE, MB_WINLEVEL_GOLD_EARNED, MB_WINLEVEL_GOLD_COINS_SILVER,
                   MB_WINLEVEL_GOLD_COINS_GOLD, MB_WINLEVEL_TREASURETOOSMALL,
                   MB_WINLEVEL_GEMSGATHERED, MB_WINLEVEL_AMULETSGATHERED;
extern std::string MB_CASTLES_COMPLETED_TXT1, MB_CASTLES_COMPLETED_TXT2;
extern std::string SM_TITLE_NAME, OPT_TITLE_NAME, MB_CREDITS_TITLE_NAME;
extern std::string WALLPAPER_CAPTION_BTN_SET, WALLPAPER_TXT;
extern std::string DEACTIVATED_TXT, HS_TITLE_NAME, VERSION_NAME;
extern std::string IG_LEVEL_TITLE, IG_LIVES_TITLE, IG_SCORE_TITLE, INVOBJ_LOCKED;
extern std::string SUDOKU_GAMETITLE, LOADING_TITLE_NAME, USERS_TITLE, DEFAULT_PLAYER_NAME,
                   DLG_HELP_CHECK_CAPTION;
extern std::string COMPLETED_ROOM_FX_TITLE, COMPLETED_LEVEL_FX_TITLE, COMPLETED_MAHJONGG_TITLE,
                   COMPLETED_MAHJONGG_COMPLETED;
extern std::string TXT_PRICE_HINT, TXT_EXP_TRADEGOLDFORTIME1, TXT_EXP_TRADEGOLDFORTIME2,
                   TXT_TRADEGOLDFORTIME_LASTLIFE, TXT_TRADEGOLDFORMOVES_LASTLIFE, TXT_NBROFMOVES,
                   TXT_REMAINING_TILES_INFO1, TXT_REMAINING_TILES_INFO2, TXT_NEXT_CASTLE,
                   TXT_TILES_TO_REMOVE, TXT_CHOOSE_ADV_GAMEMODE, TXT_CHOOSE_MANIAC_GAMEMODE,
                   TXT_EXP_TRADEGOLDFORMOVES1, TXT_EXP_TRADEGOLDFORMOVES2;

// Every key Txt_Load reads, in its order (for tests and the data check), and the keys looked up
// by other screens at run time.
const std::vector<std::string>& Txt_LoadedKeys();
const std::vector<std::string>& Txt_RuntimeKeys();

// ================================================================================================
// Image sets (core/imagesets.cpp). A global holds nullptr when its file could not be loaded.
// ================================================================================================
// ---- game set (Img_LoadGameImages) ----
extern PlatImage *img_flame_anim, *img_candle, *img_candle_foreground, *img_mahjong_top_frame,
                 *img_wizard_sword, *img_neutral_canvas, *img_drag_hand, *img_wizards_level_star,
                 *img_gems_frame, *img_wizard_progress_bar, *img_arrow_invobj, *img_arrow_gold_hint,
                 *img_arrow_bdp_hint, *img_igi_hammer_fullfill;
extern PlatImage *img_mm_btn_play_relax_relax, *img_mm_btn_play_relax_moves,
                 *img_mm_btn_play_relax_timed;
extern PlatImage *img_gold_multiplier_icon, *img_tut_arrow, *img_blackscreen_top,
                 *img_blackscreen_bottom, *img_dialog_large_frame;
extern PlatImage *img_blast_blue, *img_invobj_hint_fx, *img_invobj_hint_fx2, *img_fx_gold_input,
                 *img_fx_splash_drop, *img_redcircle, *img_tileofarrows, *img_leafeffect1,
                 *img_map_bdp_plant, *img_map_bdp_keys, *img_map_hourglass2, *img_map_life,
                 *img_brokencrystal1, *img_fx_star_shine,
                 *img_fx_halostar, *img_gem_explode, *img_gem_explode_8x8, *img_fx_preview_joy,
                 *img_halo_cancursor, *img_fx_drop, *img_puffball, *img_fx_squarehighlight,
                 *img_fx_remaintiles, *img_fx_flashes, *img_spark_frame, *img_spark_frame_red,
                 *img_ring_hammer, *img_map_fireball, *img_map_fireball2;
extern PlatImage *img_spark1, *img_spark2, *img_spark3, *img_spark4, *img_spark5, *img_spark6,
                 *img_spark7, *img_spark8, *img_spark9, *img_spark10, *img_spark11, *img_spark12,
                 *img_spark16, *img_spark17, *img_spark18, *img_spark19;
extern PlatImage *img_shine1, *img_fx_whirl, *img_whirl2, *img_whirl3, *img_halo1,
                 *img_snow_flake1, *img_snow_flake2, *img_snow_flake3;
extern PlatImage *img_hog_hint_empty, *img_hog_hint_frame, *img_hog_hint_fill,
                 *img_current_obj_halo, *img_mag_glass_icon;
extern PlatImage *img_void_mainmenu1, *img_void_mainmenu2, *img_void_mainmenu3,
                 *img_void_mainmenu4, *img_void_igi, *img_void_hog, *img_void_invobj, *img_hog_void,
                 *img_void_goldbonus1, *img_void_goldbonus2;
extern PlatImage *img_halo_wave1, *img_flame2, *img_fx_dust, *img_fx_treasure_box_warn,
                 *img_maillon_28x20_15, *img_maillon2_16x12_15;
extern PlatImage *img_denied_lock, *img_q_mark, *img_denied_gold, *img_bonus_gold,
                 *img_nbr_of_uses_frame, *img_void_invobj2;   // the special-event badge
extern PlatImage *img_tile_comp_foregrnd, *img_whitepixel;
extern PlatImage *img_fx_txt_win_set[3];            // "you", "win", "you" (second style)
extern PlatImage *img_fx_txt_lose_set[2];           // "you" (second style), "lose"

// ---- piece set (Img_LoadPieceImages) ----
extern PlatImage *img_crackle_animated, *img_multicolor, *img_launcher1, *img_launcher2,
                 *img_launcher_arrow, *img_golden1, *img_golden2, *img_golden3, *img_bottom_line,
                 *img_amulet, *img_frozen, *img_ice_frozen_broken, *img_mana_bottle,
                 *img_smallmana_bottle, *img_coinbag1, *img_coin1, *img_coin2, *img_void_bdp1,
                 *img_void_bdp2, *img_chain1, *img_chain2, *img_key, *img_bdp_hammer3, *img_stomper,
                 *img_stomper_box;

// ---- board tiles (Img_LoadTileImages / Img_LoadTileImagesLowDef) ----
inline constexpr int TILE_PORTAL_COUNT = 7;         // elements 1..6 used
extern PlatImage *img_tile_empty, *Img_TileTexture, *img_tiles2_v10, *img_tile_selected,
                 *img_tile_proxy, *img_lockingdoor, *img_fx_portal, *img_tile_completed,
                 *img_door_button_frame, *img_door_button_left, *img_door_button_right,
                 *img_door_button_up, *img_door_button_bottom, *img_tile_fow;
extern PlatImage *img_door_buttons[TILE_PORTAL_COUNT];
extern PlatImage *img_tiles[TILE_PORTAL_COUNT];

// ---- message boxes (Img_LoadDialogImages) ----
extern PlatImage *img_btn0_default1, *img_btn0_hovered1, *img_btn0_pressed1,
                 *img_btn0_default2, *img_btn0_hovered2, *img_btn0_pressed2,
                 *img_btn3_default, *img_btn3_hovered, *img_btn3_pressed,
                 *img_btn5_default, *img_btn5_hovered, *img_btn5_pressed,
                 *img_btn6_default, *img_btn6_hovered, *img_btn6_pressed,
                 *img_btn9_default, *img_btn9_hovered, *img_btn9_pressed;
extern PlatImage *img_dlg_1btn, *img_dlg_2btn, *img_dlg_2btnbig, *img_dlg_nobtn, *img_username_edit;

// ---- shop and mini-game menus ----
extern PlatImage *img_shop_bg, *img_shop_frame, *img_minigame_bg1, *img_minigame_bg2;

void            Img_LoadGameImages();
void            Img_LoadPieceImages();
void            Img_LoadTileImages(int tile_dx, int tile_dy);          // cells of the board's tile size
void            Img_LoadTileImagesLowDef(int tile_dx, int tile_dy);    // "./images/lowdef_tiles/" (small gems)
// One gem strip "./images/pieces/" + name + n + ".png", flags 2, centred; the caller (the tile
// set) stores it with the cell size and frame count it passed.
PlatImage*      Img_LoadPieceAnim(const std::string& name, int n, int cell_w, int cell_h, int frames);
void            Img_LoadDialogImages();
void            Img_LoadShopImages();
void            Img_LoadMiniGamesMenuBg();          // img_minigame_bg1 (scene mini-games menu)
void            Img_LoadWinMGamesMenuBg();          // img_minigame_bg2 (main-menu mini-games menu)
void            Img_LoadMahjongImages();            // nothing to load
PlatImage*      Img_WizardsHallBg();                // img_hog_void
PlatImage*      Img_WizardsHallTable();             // img_hog_void
using ImgPair = std::array<PlatImage*, 2>;
using ImgQuad = std::array<PlatImage*, 4>;
ImgPair         Img_WizardBtnPair0();               // both img_hog_void, as are the others below
ImgPair         Img_WizardBtnPair1();
ImgPair         Img_WizardBtnPair2();
ImgPair         Img_WizardBtnPair3();
ImgPair         Img_WizardBtnPair4();
ImgPair         Img_WizardBtnPair5();
ImgPair         Img_WizardBtnPair6();
ImgPair         Img_WizardsHallLevelIcons();
ImgQuad         Img_NewQuad1();
ImgQuad         Img_NewQuad2();
ImgQuad         Img_NewQuad3();
