// core/imagesets.cpp — which file goes into which image global, how strips are cut, the image
// flags and the handles. Each loader goes through Img_Load / Img_LoadAnim in the order of its
// table, so every file is looked up among the embedded files first; the globals keep their images
// for the run. A file that cannot be found leaves nullptr in its global and loading goes on.
#include "core/gfx.h"

#include "core/core.h"
#include "platform/plat.h"

// Owns the image globals and fills them by set: one set per exported loader, most of them listed
// in a constant table. Each table row goes through LoadEntry to LoadInto, which loads the file as
// a single image or a strip, sets its handle and passes it to Store, where the old image is freed
// and the global overwritten. The globals start as nullptr, being static, so a first load has
// nothing to free. Calling a loader again replaces its whole set, so pointers copied out of these
// globals before that call must not be used after it.
PlatImage *img_flame_anim, *img_candle, *img_candle_foreground, *img_mahjong_top_frame,
           *img_wizard_sword, *img_neutral_canvas, *img_drag_hand, *img_wizards_level_star,
           *img_gems_frame, *img_wizard_progress_bar, *img_arrow_invobj, *img_arrow_gold_hint,
           *img_arrow_bdp_hint, *img_igi_hammer_fullfill;
PlatImage *img_mm_btn_play_relax_relax, *img_mm_btn_play_relax_moves, *img_mm_btn_play_relax_timed;
PlatImage *img_gold_multiplier_icon, *img_tut_arrow, *img_blackscreen_top, *img_blackscreen_bottom,
           *img_dialog_large_frame;
PlatImage *img_blast_blue, *img_invobj_hint_fx, *img_invobj_hint_fx2, *img_fx_gold_input,
           *img_fx_splash_drop, *img_redcircle, *img_tileofarrows, *img_leafeffect1,
           *img_map_bdp_plant, *img_map_bdp_keys, *img_map_hourglass2, *img_map_life, *img_brokencrystal1, *img_fx_star_shine,
           *img_fx_halostar, *img_gem_explode, *img_gem_explode_8x8, *img_fx_preview_joy,
           *img_halo_cancursor, *img_fx_drop, *img_puffball, *img_fx_squarehighlight,
           *img_fx_remaintiles, *img_fx_flashes, *img_spark_frame, *img_spark_frame_red,
           *img_ring_hammer, *img_map_fireball, *img_map_fireball2;
// The numbering jumps from 12 to 16; each number matches the spark file of the same number in
// GAME_IMAGES.
PlatImage *img_spark1, *img_spark2, *img_spark3, *img_spark4, *img_spark5, *img_spark6, *img_spark7,
           *img_spark8, *img_spark9, *img_spark10, *img_spark11, *img_spark12, *img_spark16,
           *img_spark17, *img_spark18, *img_spark19;
PlatImage *img_shine1, *img_fx_whirl, *img_whirl2, *img_whirl3, *img_halo1, *img_snow_flake1,
           *img_snow_flake2, *img_snow_flake3;
PlatImage *img_hog_hint_empty, *img_hog_hint_frame, *img_hog_hint_fill, *img_current_obj_halo,
           *img_mag_glass_icon;
// These ten globals are filled from one file, hog_void.png, through ten separate loads. Handles
// are set per global: img_void_invobj is centred and the other nine keep the corner.
PlatImage *img_void_mainmenu1, *img_void_mainmenu2, *img_void_mainmenu3, *img_void_mainmenu4,
           *img_void_igi, *img_void_hog, *img_void_invobj, *img_hog_void, *img_void_goldbonus1,
           *img_void_goldbonus2;
PlatImage *img_halo_wave1, *img_flame2, *img_fx_dust, *img_fx_treasure_box_warn,
           *img_maillon_28x20_15, *img_maillon2_16x12_15;
PlatImage *img_denied_lock, *img_q_mark, *img_denied_gold, *img_bonus_gold, *img_nbr_of_uses_frame,
          *img_void_invobj2;
// img_tile_comp_foregrnd has two writers: the GAME_IMAGES table and the low-definition branch of
// LoadTiles. Whichever ran last decides the picture.
PlatImage *img_tile_comp_foregrnd, *img_whitepixel;
// One slot per name in WIN_SET, in the same order.
PlatImage *img_fx_txt_win_set[3];
// One slot per name in LOSE_SET, in the same order.
PlatImage *img_fx_txt_lose_set[2];
PlatImage *img_crackle_animated, *img_multicolor, *img_launcher1, *img_launcher2,
           *img_launcher_arrow, *img_golden1, *img_golden2, *img_golden3, *img_bottom_line,
           *img_amulet, *img_frozen, *img_ice_frozen_broken, *img_mana_bottle,
           *img_smallmana_bottle, *img_coinbag1, *img_coin1, *img_coin2, *img_void_bdp1,
           *img_void_bdp2, *img_chain1, *img_chain2, *img_key, *img_bdp_hammer3, *img_stomper,
           *img_stomper_box;
// This group and the two portal arrays below are rewritten by both the normal and the
// low-definition tile loaders, so they hold one mode's tiles at a time.
PlatImage *img_tile_empty, *Img_TileTexture, *img_tiles2_v10, *img_tile_selected, *img_tile_proxy,
           *img_lockingdoor, *img_fx_portal, *img_tile_completed, *img_door_button_frame,
           *img_door_button_left, *img_door_button_right, *img_door_button_up,
           *img_door_button_bottom, *img_tile_fow;
// Indexed directly by portal number. LoadTiles fills slots 1 to 6, so slot 0 stays nullptr and
// TILE_PORTAL_COUNT must be at least 7.
PlatImage *img_door_buttons[TILE_PORTAL_COUNT];
// Same indexing as img_door_buttons: slot 3 holds tile_portal3.png, and slot 0 is not filled.
PlatImage *img_tiles[TILE_PORTAL_COUNT];
// The btn0 pictures exist twice, as sets 1 and 2 loaded from the same three files, so changing the
// handle or freeing an image of one set has to be thought of separately from the other.
PlatImage *img_btn0_default1, *img_btn0_hovered1, *img_btn0_pressed1, *img_btn0_default2,
           *img_btn0_hovered2, *img_btn0_pressed2, *img_btn3_default, *img_btn3_hovered,
           *img_btn3_pressed, *img_btn5_default, *img_btn5_hovered, *img_btn5_pressed,
           *img_btn6_default, *img_btn6_hovered, *img_btn6_pressed, *img_btn9_default,
           *img_btn9_hovered, *img_btn9_pressed;
PlatImage *img_dlg_1btn, *img_dlg_2btn, *img_dlg_2btnbig, *img_dlg_nobtn, *img_username_edit;
// img_minigame_bg1 and img_minigame_bg2 come from the same file but are loaded by two different
// functions, so one can be set while the other is still nullptr.
PlatImage *img_shop_bg, *img_shop_frame, *img_minigame_bg1, *img_minigame_bg2;

namespace {

// Chooses the point of the image that lands on the drawing position. Changing it for an entry
// moves the picture on screen: a 64x64 cell switched from corner to centre shifts by 32 pixels
// left and up unless the drawing code is changed too.
enum ImgHandle : int {
    HANDLE_CORNER,      // drawn from the top-left corner
    HANDLE_CENTRE,      // drawn from the middle of the image or of each cell
    HANDLE_SWORD,       // the wizard's sword turns around its hilt
};

// Measured on wizard_sword.png itself, so new artwork of another size or layout needs new values
// here.
constexpr float SWORD_HANDLE_X = 165, SWORD_HANDLE_Y = 59;

// Strip sizes the board's drawing relies on.
constexpr int MULTICOLOR_DX     = 64;
// Cell width and height are used together with MULTICOLOR_FRAMES to cut multicolor.png; the
// picture has to contain 40 cells of 64x64.
constexpr int MULTICOLOR_DY     = 64;
constexpr int MULTICOLOR_FRAMES = 40;
// Shared by img_launcher1 and img_launcher2, which cut the same launcher.png.
constexpr int LAUNCHER_FRAMES   = 32;
// Used for tile_completed.png in both modes; only the cell size differs between them.
constexpr int CELL_ANIM_FRAMES  = 48;   // the completed-tile animation
constexpr int TILE_STRIP_FRAMES = 25;   // tile_empty, tiles1_v1 and tiles2_v10 (one per layout)
// Frame counts are the same in normal and low-definition mode, so both folders must supply strips
// of this length.
constexpr int TILE_PROXY_FRAMES = 6;
constexpr int LOCKINGDOOR_FRAMES = 8;
// Inclusive range. The number serves both as the array index and as the digit in the file name, so
// raising PORTAL_LAST needs new files as well as larger arrays.
constexpr int PORTAL_FIRST = 1, PORTAL_LAST = 6;

// One image of a set. frames 0 means a single image (cell sizes unused).
struct ImgEntry {
    // Address of the global, not its value: the table can stay constant while Store writes through
    // it.
    PlatImage** dest;
    // The spelling, including upper and lower case, is what the lookup among embedded files uses;
    // the disk path is lower-cased afterwards. It has to match the embedded name exactly.
    const char* path;
    // Cell width and height in pixels, then the number of cells to cut. A frames value above 0 is
    // what makes LoadInto choose Img_LoadAnim.
    int         cell_w, cell_h, frames;
    // Handed unchanged to the platform loader; entries use either a PLAT_IMG_ name or a plain
    // number.
    int         flags;
    // Applied right after loading, and only if the load succeeded.
    ImgHandle   handle;
};

// Rows load from top to bottom, and each successful one advances the loading progress by 1 for a
// single image or 2 for a strip, so adding rows changes the total. For example, flame_anim.png is
// cut into 4 cells of 48x48 and centred, while candle_foreground.png has frames 0 and loads whole.
// Where several rows name one file, each global gets its own load call, because Store frees per
// global and a pointer shared by two globals would be freed twice on a reload.
const ImgEntry GAME_IMAGES[] = {
    {&img_flame_anim, "./images/gui/ingame/flame_anim.png", 48, 48, 4, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_candle, "./images/gui/ingame/candle.png", 42, 110, 31, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_candle_foreground, "./images/gui/ingame/candle_foreground.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_mahjong_top_frame, "./images/gui/ingame/mahjong_top_frame.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_wizard_sword, "./images/gui/ingame/wizard_sword.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_SWORD},
    {&img_neutral_canvas, "./images/gui/ingame/neutral_canvas.jpg", 0, 0, 0, 2, HANDLE_CORNER},
    {&img_drag_hand, "./images/gui/ingame/drag_hand.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_wizards_level_star, "./images/gui/ingame/wizards_level_star.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_gems_frame, "./images/gui/ingame/gems_frame.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_wizard_progress_bar, "./images/gui/ingame/wizard_progress_bar.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_arrow_invobj, "./images/gui/ingame/arrow_invobj.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_arrow_gold_hint, "./images/gui/ingame/arrow_gold_hint.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_arrow_bdp_hint, "./images/gui/ingame/arrow_bdp_hint.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_igi_hammer_fullfill, "./images/gui/ingame/igi_hammer_fullfill.png", 0, 0, 0, 2, HANDLE_CORNER},
    {&img_mm_btn_play_relax_relax, "./images/gui/mainmenu/mm_btn_play_relax_relax.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_mm_btn_play_relax_moves, "./images/gui/mainmenu/mm_btn_play_relax_moves.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_mm_btn_play_relax_timed, "./images/gui/mainmenu/mm_btn_play_relax_timed.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_loading_bar_bg, "./images/gui/gm_enjoy2_bar_background.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_loading_bar_fill, "./images/gui/gm_enjoy2_bar_fill.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_loading_bar_frame, "./images/gui/gm_enjoy2_bar_frame.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_gold_multiplier_icon, "./images/gui/dlgs/gold_multiplier_icon.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_tut_arrow, "./images/gui/tutorial/tut_arrow.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_blackscreen_top, "./images/gui/conversations/blackscreen_top.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_blackscreen_bottom, "./images/gui/conversations/blackscreen_bottom.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_dialog_large_frame, "./images/gui/conversations/dialog_large_frame.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_blast_blue, "./images/effects/blast_blue.png", 10, 80, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_invobj_hint_fx, "./images/effects/invobj_hint_fx.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_invobj_hint_fx2, "./images/effects/invobj_hint_fx2.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_fx_gold_input, "./images/effects/fx_gold_input.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_fx_splash_drop, "./images/effects/fx_splash_drop.png", 0, 0, 0, 8, HANDLE_CENTRE},
    {&img_redcircle, "./images/effects/redcircle.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_tileofarrows, "./images/effects/tileofarrows.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_leafeffect1, "./images/effects/leafeffect1.png", 16, 16, 32, 2, HANDLE_CENTRE},
    {&img_map_bdp_plant, "./images/effects/map_bdp_plant.png", 0, 0, 0, 8, HANDLE_CORNER},
    {&img_map_bdp_keys, "./images/effects/map_bdp_keys.png", 0, 0, 0, 8, HANDLE_CORNER},
    {&img_map_hourglass2, "./images/effects/map_hourglass2.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_map_life, "./images/effects/map_life.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_brokencrystal1, "./images/effects/brokencrystal1.png", 32, 32, 32, 2, HANDLE_CENTRE},
    {&img_fx_star_shine, "./images/effects/fx_star_shine.png", 32, 32, 40, 2, HANDLE_CENTRE},
    {&img_fx_halostar, "./images/effects/fx_halostar.png", 60, 60, 40, 2, HANDLE_CENTRE},
    {&img_gem_explode, "./images/effects/gem_explode.png", 40, 40, 40, 2, HANDLE_CENTRE},
    {&img_gem_explode_8x8, "./images/effects/gem_explode_8x8.png", 8, 8, 40, 2, HANDLE_CENTRE},
    {&img_fx_preview_joy, "./images/effects/fx_preview_joy.png", 0, 0, 0, 8, HANDLE_CENTRE},
    {&img_halo_cancursor, "./images/effects/halo_cancursor.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_fx_drop, "./images/effects/fx_drop.png", 0, 0, 0, 8, HANDLE_CENTRE},
    {&img_puffball, "./images/effects/puffball.png", 16, 16, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_fx_squarehighlight, "./images/effects/fx_squarehighlight.png", 44, 44, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_fx_remaintiles, "./images/effects/fx_remaintiles.png", 44, 44, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_fx_flashes, "./images/effects/fx_flashes.png", 200, 50, 4, 2, HANDLE_CORNER},
    {&img_spark_frame, "./images/effects/spark_frame.png", 32, 16, 32, 2, HANDLE_CENTRE},
    {&img_spark_frame_red, "./images/effects/spark_frame_red.png", 32, 16, 32, 2, HANDLE_CENTRE},
    {&img_ring_hammer, "./images/effects/ring_hammer.png", 64, 64, 40, 2, HANDLE_CENTRE},
    {&img_map_fireball, "./images/effects/map_fireball.png", 0, 0, 0, 8, HANDLE_CORNER},
    {&img_map_fireball2, "./images/effects/map_fireball2.png", 0, 0, 0, 8, HANDLE_CORNER},
    {&img_spark1, "./images/effects/spark1.png", 0, 0, 0, 0, HANDLE_CENTRE},
    {&img_spark2, "./images/effects/spark2.png", 0, 0, 0, 0, HANDLE_CENTRE},
    {&img_spark3, "./images/effects/spark3.png", 0, 0, 0, 0, HANDLE_CENTRE},
    {&img_spark4, "./images/effects/spark4.png", 0, 0, 0, 0, HANDLE_CENTRE},
    {&img_spark5, "./images/effects/spark5.png", 0, 0, 0, 0, HANDLE_CENTRE},
    {&img_spark6, "./images/effects/spark6.png", 20, 20, 32, 4, HANDLE_CENTRE},
    {&img_spark7, "./images/effects/spark7.png", 4, 4, 32, 2, HANDLE_CENTRE},
    {&img_spark8, "./images/effects/spark8.png", 8, 8, 32, 2, HANDLE_CENTRE},
    {&img_spark9, "./images/effects/spark9.png", 16, 16, 32, 2, HANDLE_CENTRE},
    {&img_spark10, "./images/effects/spark10.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_spark11, "./images/effects/spark11.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_spark12, "./images/effects/spark12.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_spark16, "./images/effects/spark16.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_spark17, "./images/effects/spark17.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_spark18, "./images/effects/spark18.png", 24, 24, 24, 2, HANDLE_CENTRE},
    {&img_spark19, "./images/effects/spark19.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_shine1, "./images/effects/shine1.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_fx_whirl, "./images/effects/fx_whirl.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_whirl2, "./images/effects/whirl2.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_whirl3, "./images/effects/whirl3.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_halo1, "./images/effects/halo1.png", 0, 0, 0, 0, HANDLE_CENTRE},
    {&img_snow_flake1, "./images/effects/snow_flake1.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_snow_flake2, "./images/effects/snow_flake2.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_snow_flake3, "./images/effects/snow_flake3.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_hog_hint_empty, "./images/hog/hog_hint_empty.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_hog_hint_frame, "./images/hog/hog_hint_frame.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_hog_hint_fill, "./images/hog/hog_hint_fill.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_current_obj_halo, "./images/hog/current_obj_halo.png", 0, 0, 0, 2, HANDLE_CORNER},
    {&img_mag_glass_icon, "./images/hog/mag_glass_icon.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_void_mainmenu1, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_void_mainmenu2, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_void_mainmenu3, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_void_mainmenu4, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_void_igi, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_void_hog, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_void_invobj, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_hog_void, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_void_goldbonus1, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_void_goldbonus2, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_halo_wave1, "./images/hog/effects/halo_wave1.png", 76, 124, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_flame2, "./images/hog/effects/flame2.png", 40, 32, 2, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_fx_dust, "./images/hog/effects/fx_dust.png", 40, 40, 32, 2, HANDLE_CENTRE},
    {&img_fx_treasure_box_warn, "./images/hog/effects/fx_treasure_box_warn.png", 0, 0, 0, 2, HANDLE_CENTRE},
    {&img_maillon_28x20_15, "./images/hog/effects/maillon_28x20_15.png", 32, 32, 16, 4, HANDLE_CENTRE},
    {&img_maillon2_16x12_15, "./images/hog/effects/maillon2_16x12_15.png", 16, 12, 15, 4, HANDLE_CENTRE},
    {&img_denied_lock, "./images/inventory/denied_lock.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_q_mark, "./images/inventory/q_mark.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_denied_gold, "./images/inventory/denied_gold.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_bonus_gold, "./images/inventory/bonus_gold.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_nbr_of_uses_frame, "./images/inventory/nbr_of_uses_frame.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_void_invobj2, "./images/inventory/void_invobj2.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_tile_comp_foregrnd, "./images/tiles/tile_comp_foregrnd.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_whitepixel, "./images/pieces/whitepixel.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
};

const ImgEntry PIECE_IMAGES[] = {
    {&img_crackle_animated, "./images/pieces/crackle_animated.png", 80, 80, 32, 2, HANDLE_CORNER},
    {&img_multicolor, "./images/pieces/multicolor.png", MULTICOLOR_DX, MULTICOLOR_DY, MULTICOLOR_FRAMES, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_launcher1, "./images/pieces/launcher.png", 64, 64, LAUNCHER_FRAMES, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_launcher2, "./images/pieces/launcher.png", 64, 64, LAUNCHER_FRAMES, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_launcher_arrow, "./images/pieces/launcher_arrow.png", 24, 48, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_golden1, "./images/pieces/golden.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_golden2, "./images/pieces/golden.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_golden3, "./images/pieces/golden.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_bottom_line, "./images/pieces/bottom_line.png", 48, 48, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_amulet, "./images/pieces/amulet.png", 64, 64, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_frozen, "./images/pieces/frozen.png", 64, 64, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_ice_frozen_broken, "./images/effects/ice_frozen_broken.png", 24, 24, 24, 2, HANDLE_CENTRE},
    {&img_mana_bottle, "./images/pieces/mana_bottle.png", 64, 64, 32, 2, HANDLE_CENTRE},
    {&img_smallmana_bottle, "./images/pieces/smallmana_bottle.png", 36, 48, 32, 2, HANDLE_CENTRE},
    {&img_coinbag1, "./images/pieces/coinbag1.png", 54, 64, 32, 2, HANDLE_CENTRE},
    {&img_coin1, "./images/pieces/coin1.png", 48, 48, 32, 2, HANDLE_CENTRE},
    {&img_coin2, "./images/pieces/coin2.png", 64, 64, 32, 2, HANDLE_CENTRE},
    {&img_void_bdp1, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_void_bdp2, "./images/hog/hog_void.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_chain1, "./images/pieces/chain1.png", 64, 64, 32, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_chain2, "./images/pieces/chain2.png", 64, 64, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_key, "./images/pieces/key.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_bdp_hammer3, "./images/pieces/bdp_hammer3.png", 60, 60, 32, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_stomper, "./images/pieces/stomper.png", 96, 118, 34, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
    {&img_stomper_box, "./images/pieces/stomper_box.png", 96, 118, 24, PLAT_IMG_DEFAULT, HANDLE_CENTRE},
};

// Every row is a whole image with default flags and a corner handle, so dialog parts are
// positioned by their top-left corner.
const ImgEntry DIALOG_IMAGES[] = {
    {&img_btn0_default1, "./images/gui/dlgs/btn0_default.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn0_hovered1, "./images/gui/dlgs/btn0_hovered.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn0_pressed1, "./images/gui/dlgs/btn0_pressed.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn0_default2, "./images/gui/dlgs/btn0_default.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn0_hovered2, "./images/gui/dlgs/btn0_hovered.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn0_pressed2, "./images/gui/dlgs/btn0_pressed.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn3_default, "./images/gui/dlgs/btn3_default.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn3_hovered, "./images/gui/dlgs/btn3_hovered.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn3_pressed, "./images/gui/dlgs/btn3_pressed.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn5_default, "./images/gui/dlgs/btn5_default.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn5_hovered, "./images/gui/dlgs/btn5_hovered.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn5_pressed, "./images/gui/dlgs/btn5_pressed.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn6_default, "./images/gui/dlgs/btn6_default.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn6_hovered, "./images/gui/dlgs/btn6_hovered.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn6_pressed, "./images/gui/dlgs/btn6_pressed.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn9_default, "./images/gui/dlgs/btn9_default.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn9_hovered, "./images/gui/dlgs/btn9_hovered.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_btn9_pressed, "./images/gui/dlgs/btn9_pressed.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_dlg_1btn, "./images/gui/dlgs/dlg_1btn.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_dlg_2btn, "./images/gui/dlgs/dlg_2btn.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_dlg_2btnbig, "./images/gui/dlgs/dlg_2btnbig.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_dlg_nobtn, "./images/gui/dlgs/dlg_nobtn.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
    {&img_username_edit, "./images/gui/dlgs/username_edit.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER},
};

// Runs before the image is published in its global. HANDLE_CORNER falls through both tests and
// leaves the image with the handle it had from loading.
void SetHandle(PlatImage* img, ImgHandle handle)
{
    // Loaders return nullptr for a file they cannot load, and that value is passed here unchecked.
    if (img == nullptr) return;
    // For a strip the middle is that of one cell: a 48x48 cell gets its handle at 24, 24.
    if (handle == HANDLE_CENTRE) PlatDraw_MidHandle(img);
    else if (handle == HANDLE_SWORD) PlatDraw_SetHandle(img, SWORD_HANDLE_X, SWORD_HANDLE_Y);
}

// Loads one image into its global: a load replaces what the global held.
void Store(PlatImage** dest, PlatImage* img)
{
    // The comparison keeps an image alive when the loader hands back the pointer already stored;
    // freeing it first would leave the global pointing at a dead image. When img is nullptr the
    // old image is still freed and the global becomes nullptr, so a failed reload does not keep
    // the earlier picture.
    if (*dest && *dest != img) PlatDraw_FreeImage(*dest);
    *dest = img;
}

// Common path for table rows and for the loaders that build their paths at run time. The new image
// is loaded completely before Store frees the old one, so during a reload both exist for a moment.
void LoadInto(PlatImage** dest, const std::string& path, int cell_w, int cell_h, int frames, int flags,
              ImgHandle handle)
{
    // With frames 0 the cell sizes are ignored and the whole file becomes one image. The disk-only
    // and no-retry arguments are left at their defaults here; the language pictures, which need
    // disk-only, therefore bypass this function.
    PlatImage* img = frames > 0 ? Img_LoadAnim(path, cell_w, cell_h, frames, flags) : Img_Load(path, flags);
    SetHandle(img, handle);
    Store(dest, img);
}

// Unpacks a row for LoadInto; a new field in ImgEntry that affects loading has to be passed on
// here.
void LoadEntry(const ImgEntry& e)
{
    LoadInto(e.dest, e.path, e.cell_w, e.cell_h, e.frames, e.flags, e.handle);
}

// Takes the array by reference so that N is deduced from the table: rows can be added or removed
// without updating a count, and a bare pointer is rejected at compile time.
template <size_t N>
void LoadTable(const ImgEntry (&table)[N])
{
    for (const ImgEntry& e : table) LoadEntry(e);
}

// The language pictures come from the language folder on the disk, never from the program.
PlatImage* LoadLanguageImage(const char* name)
{
    // The last argument, 1, selects the disk-only path in Img_Load. Nothing is inserted between
    // folder and name, so Resource_Folder must end with its separator. The joined path is
    // lower-cased as a whole, folder included, which matters on a case-sensitive file system. No
    // handle is set, so these pictures keep the one they load with.
    return Img_Load(Resource_Folder + name, PLAT_IMG_DYNAMIC, 1);
}

// The board tiles of the normal folder, or of the low-definition one in small-gems mode, cut into
// cells of the board's tile size.
void LoadTiles(const std::string& dir, bool lowdef, int tw, int th)
{
    // Applies only to the three 25-frame strips below; the other tile images choose their flags
    // without looking at the mode.
    const int strip_flags = lowdef ? PLAT_IMG_FILTERED : PLAT_IMG_DEFAULT;
    // The normal picture comes from GAME_IMAGES, so normal mode does not touch it here. In
    // small-gems mode this load must come after Img_LoadGameImages, or the table would put the
    // normal-size picture back.
    if (lowdef) LoadInto(&img_tile_comp_foregrnd, dir + "tile_comp_foregrnd.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER);
    // dir is joined directly to the file name and so must end with a slash. The strip is cut at
    // the board's tile size, which means the artwork in dir must be drawn for that size: with
    // tiles of 32x32, it needs 25 cells of 32x32.
    LoadInto(&img_tile_empty, dir + "tile_empty.png", tw, th, TILE_STRIP_FRAMES, strip_flags, HANDLE_CORNER);
    LoadInto(&Img_TileTexture, dir + "tiles1_v1.jpg", tw, th, TILE_STRIP_FRAMES, strip_flags, HANDLE_CORNER);
    LoadInto(&img_tiles2_v10, dir + "tiles2_v10.jpg", tw, th, TILE_STRIP_FRAMES, strip_flags, HANDLE_CORNER);
    // A single image, not a strip: tw and th are not applied, so its size is whatever the file
    // has.
    LoadInto(&img_tile_selected, dir + "tile_selected.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CORNER);
    // The board draws six proxy frames and eight locking-door frames in either mode, so the
    // low-definition set cuts them as strips too.
    LoadInto(&img_tile_proxy, dir + "tile_proxy.png", tw, th, TILE_PROXY_FRAMES, PLAT_IMG_DEFAULT, HANDLE_CORNER);
    // Cut at tile size like the proxy strip, with 8 cells instead of 6.
    LoadInto(&img_lockingdoor, dir + "lockingdoor.png", tw, th, LOCKINGDOOR_FRAMES, PLAT_IMG_DEFAULT, HANDLE_CORNER);
    // Slot i receives the file numbered i, for example img_door_buttons[2] from
    // tile_door_portal2.png. These are centred, whereas the portal tiles in the next loop keep the
    // corner like ordinary tiles.
    for (int i = PORTAL_FIRST; i <= PORTAL_LAST; ++i)
        LoadInto(&img_door_buttons[i], dir + "tile_door_portal" + std::to_string(i) + ".png", 0, 0, 0,
                 PLAT_IMG_DEFAULT, HANDLE_CENTRE);
    // Kept at the corner so that a portal tile lines up with the other board tiles at the same
    // position.
    for (int i = PORTAL_FIRST; i <= PORTAL_LAST; ++i)
        LoadInto(&img_tiles[i], dir + "tile_portal" + std::to_string(i) + ".png", 0, 0, 0, PLAT_IMG_DEFAULT,
                 HANDLE_CORNER);
    // The path ignores dir: both modes use the same 50x50 effect, and it is loaded again on each
    // tile load.
    LoadInto(&img_fx_portal, "./images/effects/fx_portal.png", 50, 50, 40, PLAT_IMG_FILTERED, HANDLE_CENTRE);
    // In normal mode the completed-tile cells are 64x64 whatever tile size was passed; in low
    // definition they follow it. With a tile size of 40x40, normal mode still cuts 64x64 and low
    // definition cuts 40x40.
    const int done_w = lowdef ? tw : 64, done_h = lowdef ? th : 64;
    LoadInto(&img_tile_completed, dir + "tile_completed.png", done_w, done_h, CELL_ANIM_FRAMES, PLAT_IMG_DEFAULT,
             HANDLE_CORNER);
    // From here on the cell sizes are fixed and do not depend on the mode, while the files still
    // come from dir. The low-definition folder must therefore hold door and fog strips with the
    // same cell sizes as the normal one.
    LoadInto(&img_door_button_frame, dir + "door_button_frame.png", 132, 132, 10, PLAT_IMG_DEFAULT, HANDLE_CENTRE);
    LoadInto(&img_door_button_left, dir + "door_button_left.png", 88, 88, 32, PLAT_IMG_FILTERED, HANDLE_CENTRE);
    LoadInto(&img_door_button_right, dir + "door_button_right.png", 88, 88, 32, PLAT_IMG_FILTERED, HANDLE_CENTRE);
    LoadInto(&img_door_button_up, dir + "door_button_up.png", 88, 88, 32, PLAT_IMG_FILTERED, HANDLE_CENTRE);
    LoadInto(&img_door_button_bottom, dir + "door_button_bottom.png", 88, 88, 32, PLAT_IMG_FILTERED, HANDLE_CENTRE);
    // Cells are 40x40 in either mode and centred, so they are placed by their middle and not by
    // the tile's corner.
    LoadInto(&img_tile_fow, dir + "tile_fow.png", 40, 40, 32, PLAT_IMG_FILTERED, HANDLE_CENTRE);
}

// Both members are the same image, read from the global at the time of the call. Before
// Img_LoadGameImages has run, or if hog_void.png failed to load, they are nullptr.
ImgPair VoidPair() { return {img_hog_void, img_hog_void}; }
// Same as VoidPair with four equal members.
ImgQuad VoidQuad() { return {img_hog_void, img_hog_void, img_hog_void, img_hog_void}; }

} // namespace

// Must run before anything that hands out img_hog_void, and before the low-definition tile loader,
// which replaces one of its images. The language pictures follow the table, and calling this again
// reloads them from the current Resource_Folder.
void Img_LoadGameImages()
{
    LoadTable(GAME_IMAGES);
    // fx_txt_you2.png is the third win picture and also the first lose picture; it is loaded once
    // for each array, so each slot has an image of its own to free.
    static const char* const WIN_SET[] = {"fx_txt_you.png", "fx_txt_win.png", "fx_txt_you2.png"};
    static const char* const LOSE_SET[] = {"fx_txt_you2.png", "fx_txt_lose.png"};
    // The bound is the length of the name list, not of the global array, so a name added to
    // WIN_SET needs a larger img_fx_txt_win_set, or the loop writes past its end.
    for (size_t i = 0; i < std::size(WIN_SET); ++i) Store(&img_fx_txt_win_set[i], LoadLanguageImage(WIN_SET[i]));
    // The same rule ties LOSE_SET to the two slots of img_fx_txt_lose_set.
    for (size_t i = 0; i < std::size(LOSE_SET); ++i) Store(&img_fx_txt_lose_set[i], LoadLanguageImage(LOSE_SET[i]));
}

// Covers the pieces with fixed names; the numbered piece strips are loaded on request by
// Img_LoadPieceAnim.
void Img_LoadPieceImages()
{
    LoadTable(PIECE_IMAGES);
}

// Sizes are in pixels per tile and must match the strips in the normal folder. Apart from
// img_tile_comp_foregrnd, this replaces whatever the low-definition loader stored, and the reverse
// holds too.
void Img_LoadTileImages(int tile_dx, int tile_dy)
{
    LoadTiles("./images/tiles/", false, tile_dx, tile_dy);
}

// Writes the same globals as Img_LoadTileImages, plus the completed-tile foreground, so that
// picture stays low-definition until Img_LoadGameImages runs again.
void Img_LoadTileImagesLowDef(int tile_dx, int tile_dy)
{
    LoadTiles("./images/lowdef_tiles/", true, tile_dx, tile_dy);
}

// Unlike the set loaders, this stores nothing: the caller receives the only pointer kept by this
// code and is responsible for it, and a second call with the same arguments loads again. Returns
// nullptr if the file cannot be loaded.
PlatImage* Img_LoadPieceAnim(const std::string& name, int n, int cell_w, int cell_h, int frames)
{
    // The number is appended straight to the name: "gem" and 3 give ./images/pieces/gem3.png.
    // There is no fallback to a single image as in LoadInto, so frames must be a real cell count.
    PlatImage* img = Img_LoadAnim("./images/pieces/" + name + std::to_string(n) + ".png", cell_w, cell_h,
                                  frames, PLAT_IMG_FILTERED);
    // A nullptr from a failed load passes through harmlessly, since SetHandle ignores it.
    SetHandle(img, HANDLE_CENTRE);
    return img;
}

// Loads both btn0 sets, the other buttons and the dialog frames together; a second call frees and
// replaces them all.
void Img_LoadDialogImages()
{
    LoadTable(DIALOG_IMAGES);
}

// The background is placed by its top-left corner but the frame by its middle, so the two need
// different coordinates when drawn.
void Img_LoadShopImages()
{
    LoadInto(&img_shop_bg, "./images/gui/shopmenu/shop_bg.jpg", 0, 0, 0, PLAT_IMG_FILTERED, HANDLE_CORNER);
    LoadInto(&img_shop_frame, "./images/gui/shopmenu/shop_frame.png", 0, 0, 0, PLAT_IMG_DEFAULT, HANDLE_CENTRE);
}

// Fills only img_minigame_bg1; the second global with the same picture belongs to
// Img_LoadWinMGamesMenuBg.
void Img_LoadMiniGamesMenuBg()
{
    LoadInto(&img_minigame_bg1, "./images/gui/shopmenu/minigame_bg.jpg", 0, 0, 0, PLAT_IMG_FILTERED, HANDLE_CORNER);
}

// Uses its own global although the file is the same, so reloading one background never frees the
// other.
void Img_LoadWinMGamesMenuBg()
{
    LoadInto(&img_minigame_bg2, "./images/gui/shopmenu/minigame_bg.jpg", 0, 0, 0, PLAT_IMG_FILTERED, HANDLE_CORNER);
}

void Img_LoadMahjongImages()
{
}

// The wizards' hall and the new-quad panels have no pictures of their own: they share the
// transparent placeholder.
PlatImage* Img_WizardsHallBg() { return img_hog_void; }
// Returns the shared global's pointer, so the caller must not free it: the other screens and the
// next Img_LoadGameImages still use it.
PlatImage* Img_WizardsHallTable() { return img_hog_void; }
// The seven button pairs below are identical, both within a pair and between pairs; giving one
// button real artwork means changing only its own function.
ImgPair Img_WizardBtnPair0() { return VoidPair(); }
ImgPair Img_WizardBtnPair1() { return VoidPair(); }
ImgPair Img_WizardBtnPair2() { return VoidPair(); }
ImgPair Img_WizardBtnPair3() { return VoidPair(); }
ImgPair Img_WizardBtnPair4() { return VoidPair(); }
ImgPair Img_WizardBtnPair5() { return VoidPair(); }
ImgPair Img_WizardBtnPair6() { return VoidPair(); }
// Needs Img_LoadGameImages to have run, like the button pairs; a result kept across a later run of
// it would refer to a freed image.
ImgPair Img_WizardsHallLevelIcons() { return VoidPair(); }
// All three quads repeat the same placeholder four times, so a caller cannot tell panels or
// members apart by comparing pointers.
ImgQuad Img_NewQuad1() { return VoidQuad(); }
ImgQuad Img_NewQuad2() { return VoidQuad(); }
ImgQuad Img_NewQuad3() { return VoidQuad(); }
