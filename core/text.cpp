// core/text.cpp — the localisation file and the text table. Every text the game shows comes from
// "texts.txt" in the language folder, never from the program: Txt_Load copies each key the game
// needs into its global once at start-up, and keeps the whole file for the few screens that look
// texts up by key later. Both files are outside input: anything odd in them gives a default text.
#include "core/gfx.h"

#include <cstdint>

#include "core/core.h"
#include "platform/plat.h"

// Reads two text files and serves every caption from them. Localization_Load takes the language
// folder, version and VO number from localization.txt; Txt_Load then builds its path from that
// folder, so it must run second, and Program_Main calls them in that order. Txt_Load decodes the
// whole file to UTF-8 in Txt_Table and fills the globals through Txt_Get, which searches that
// table by key. A missing file or key leads to a logged message, a default folder or an empty
// string, never to a stop.
std::string Resources_Root = "./resources/";
// Empty until Localization_Load has run; after that it ends in a slash, so a file name can be
// appended directly.
std::string Resource_Folder;
// Program_Main first sets this to "0.98" from the two numbers below; a VERSION= line in
// localization.txt then replaces it.
std::string Version_String;
int         Version_Major = 0, Version_Minor = 98;
int         VO = 0;
// The file name without folder or extension: with the default language the path becomes
// "./resources/default/texts.txt".
std::string Txt_FileStem = "texts";
// The decoded text file, line ends included. Only Txt_Load assigns it, and Txt_Get scans it on
// each call, so a lookup before the load finds nothing.
std::string Txt_Table;

// The array positions are fixed by the rows of TEXT_KEYS, and some have no row: here 23, 29 and 33
// are not filled by the load.
std::string MB_BTN_Texts[34];
// Shares its numbering with MBTITLE_Texts: the rows for LOSE_LIFE put the message and its title
// both at 9, LOSE_GAME at 10 and LEVEL_START at 12. Many numbers have only one of the two, and the
// other string is then left empty by the load.
std::string MBTXT_Texts[56];
std::string MBTITLE_Texts[56];
std::string MB_USERNAME_TITLE_Texts[3];
std::string MM_CAPTION_Texts[9];
std::string MM_MODE_CAPTION_Texts[3];
std::string SM_CAPTION_Texts[1];
std::string INGAME_CAPTION_Texts[27];
std::string OPT_CAPTION_Texts[14];
std::string IG_CAPTION_Texts[4];
std::string HELP_CAPTION_Texts[4];
// Only pages 0 to 2 have a row in TEXT_KEYS; the load leaves 3 to 5 alone.
std::string HELP_PAGE_Texts[6];
// The index is the number in the key, so TUTORIAL_TEXT57 is element 57. The numbering has holes,
// for instance 69, 71 to 73 and everything from 124 up, which the load does not fill.
std::string Tut_Texts[151];
// Elements 0 to 6 and 8 take the SPELL_TT_ keys, 9 to 19 the WIZ_SPELL_TT_ ones, and 21 to 28
// refusals and tooltips. The load fills nothing at 7, at 20 or from 29 on.
std::string SPELL_TT_Texts[57];
// Indexed by the castle number in the key, which starts at 1; element 0 has no row.
std::string CASTLE_COMPLETED_TITLE_Texts[10];
std::string CROSSPROMO_CAPTION_Texts[5];
std::string HOG_BTN_Texts[9];
std::string GAME_STYLE_DESCRIPTION_Texts[5];
// Filled by its own loop in Txt_Load rather than by TEXT_KEYS; its size has to stay at least
// HS_PLAYERS.
std::string HS_Initial_Players[8];
std::string TXT_DISABLE_TUT_CHECKBOX;
std::string MSGBOX_UNLOCK_WALLPAPER, MSGBOX_END_GAME, CLICK_TO_CONTINUE;
std::string MBTXT_WALLPAPER_SAVED, MBTXT_UPLOAD_NOT_SET_UP, MBTXT_UPLOAD_FAILED;
std::string MB_WINLEVEL_TITLE, MB_WINLEVEL_GOLD_EARNED, MB_WINLEVEL_GOLD_COINS_SILVER, MB_WINLEVEL_GOLD_COINS_GOLD, MB_WINLEVEL_TREASURETOOSMALL, MB_WINLEVEL_GEMSGATHERED, MB_WINLEVEL_AMULETSGATHERED;
std::string MB_CASTLES_COMPLETED_TXT1, MB_CASTLES_COMPLETED_TXT2;
std::string SM_TITLE_NAME, OPT_TITLE_NAME, MB_CREDITS_TITLE_NAME;
std::string WALLPAPER_CAPTION_BTN_SET, WALLPAPER_TXT;
std::string DEACTIVATED_TXT, HS_TITLE_NAME, VERSION_NAME;
std::string IG_LEVEL_TITLE, IG_LIVES_TITLE, IG_SCORE_TITLE, INVOBJ_LOCKED;
std::string SUDOKU_GAMETITLE, LOADING_TITLE_NAME, USERS_TITLE, DEFAULT_PLAYER_NAME, DLG_HELP_CHECK_CAPTION;
std::string COMPLETED_ROOM_FX_TITLE, COMPLETED_LEVEL_FX_TITLE, COMPLETED_MAHJONGG_TITLE, COMPLETED_MAHJONGG_COMPLETED;
std::string TXT_PRICE_HINT, TXT_EXP_TRADEGOLDFORTIME1, TXT_EXP_TRADEGOLDFORTIME2, TXT_TRADEGOLDFORTIME_LASTLIFE, TXT_TRADEGOLDFORMOVES_LASTLIFE, TXT_NBROFMOVES, TXT_REMAINING_TILES_INFO1, TXT_REMAINING_TILES_INFO2, TXT_NEXT_CASTLE, TXT_TILES_TO_REMOVE, TXT_CHOOSE_ADV_GAMEMODE, TXT_CHOOSE_MANIAC_GAMEMODE, TXT_EXP_TRADEGOLDFORMOVES1, TXT_EXP_TRADEGOLDFORMOVES2;

namespace {

// One row of the start-up copy: the value found under the key is assigned to the string that dest
// points at. The destinations are globals, so the pointers stay good for the whole run.
struct TextKey {
    // The name without its "=", which Txt_Get adds itself.
    const char*  key;
    std::string* dest;
};

// The keys Txt_Load copies, in its order. SPELL_TT_STOMPER goes into element 4 just before
// SPELL_TT_PATH_CLEAR replaces it: the stomper has no spell button of its own.
const TextKey TEXT_KEYS[] = {
    {"MB_BTN_YES", &MB_BTN_Texts[0]},
    {"MB_BTN_NO", &MB_BTN_Texts[1]},
    {"MB_BTN_RETRY", &MB_BTN_Texts[2]},
    {"MB_BTN_MENU", &MB_BTN_Texts[3]},
    {"MB_BTN_CONTINUE", &MB_BTN_Texts[4]},
    {"MB_BTN_NEW_GAME", &MB_BTN_Texts[5]},
    {"MB_BTN_TRADE", &MB_BTN_Texts[6]},
    {"MB_BTN_RISK", &MB_BTN_Texts[7]},
    {"MB_BTN_READY", &MB_BTN_Texts[8]},
    {"MB_BTN_OK", &MB_BTN_Texts[9]},
    {"MB_BTN_DISABLE", &MB_BTN_Texts[10]},
    {"MB_BTN_BACK", &MB_BTN_Texts[11]},
    {"MB_BTN_PREV", &MB_BTN_Texts[12]},
    {"MB_BTN_NEXT", &MB_BTN_Texts[13]},
    {"MB_BTN_RESET", &MB_BTN_Texts[14]},
    {"MB_BTN_BUY", &MB_BTN_Texts[15]},
    {"MB_BTN_WEB", &MB_BTN_Texts[16]},
    {"MB_BTN_PLAY", &MB_BTN_Texts[17]},
    {"MB_BTN_EXIT", &MB_BTN_Texts[18]},
    {"MB_BTN_CANCEL", &MB_BTN_Texts[19]},
    {"MB_BTN_DELETE", &MB_BTN_Texts[20]},
    {"MB_BTN_ADD", &MB_BTN_Texts[21]},
    {"MB_BTN_RENAME", &MB_BTN_Texts[22]},
    {"MB_BTN_TIMED", &MB_BTN_Texts[24]},
    {"MB_BTN_STRATEGY", &MB_BTN_Texts[25]},
    {"MB_BTN_RELAXED", &MB_BTN_Texts[26]},
    {"MB_BTN_MATCH3MANIAC", &MB_BTN_Texts[27]},
    {"MB_BTN_MATCH3MANIAC_MOVES", &MB_BTN_Texts[28]},
    {"MB_BTN_TRADELIVE", &MB_BTN_Texts[30]},
    {"MB_BTN_TRADEGOLD", &MB_BTN_Texts[31]},
    {"MB_BTN_RISKIT2", &MB_BTN_Texts[32]},
    {"MBTXT_USER_INVALID_NAME", &MBTXT_Texts[1]},
    {"MBTXT_USER_DELETED", &MBTXT_Texts[2]},
    {"MBTXT_EXIT", &MBTXT_Texts[3]},
    {"MBTXT_RESUME_MATCH", &MBTXT_Texts[4]},
    {"MBTXT_ALARM", &MBTXT_Texts[5]},
    {"MBTXT_CONFIRM_USER_DELETE", &MBTXT_Texts[6]},
    {"MBTXT_LOSE_LIFE", &MBTXT_Texts[9]},
    {"MBTXT_LOSE_GAME", &MBTXT_Texts[10]},
    {"MBTXT_LEVEL_START", &MBTXT_Texts[12]},
    {"MBTXT_USER_LAST_DELETE", &MBTXT_Texts[13]},
    {"MBTXT_CASTLES_COMPLETED2", &MBTXT_Texts[15]},
    {"MBTXT_WALL_CONFIRM", &MBTXT_Texts[16]},
    {"MBTXT_HS_CONFIRM", &MBTXT_Texts[17]},
    {"MBTXT_LOSE_GAME0", &MBTXT_Texts[18]},
    {"MBTXT_CHOOSE_GAME_TYPE", &MBTXT_Texts[19]},
    {"MBTXT_CONFIRM_NEW_GAME", &MBTXT_Texts[20]},
    {"MBTXT_MINIGAME_END", &MBTXT_Texts[22]},
    {"MSGBOX_STARTADVANCED_LEVEL", &MBTXT_Texts[28]},
    {"MSGBOX_SKIP_HOG", &MBTXT_Texts[30]},
    {"MBTXT_GET_HOG_GOLD_BONUS1", &MBTXT_Texts[31]},
    {"MBTXT_GET_HOG_GOLD_BONUS2", &MBTXT_Texts[32]},
    {"MSGBOX_SKIP_RIDDLE", &MBTXT_Texts[33]},
    {"MBTXT_GET_HOG_TIME_1HINT_BONUS", &MBTXT_Texts[34]},
    {"MBTXT_GET_HOG_TIME_NOHINT_BONUS", &MBTXT_Texts[35]},
    {"MBTXT_GET_HOG_TIME_BONUS2", &MBTXT_Texts[36]},
    {"MBTXT_ALARM2", &MBTXT_Texts[37]},
    {"MBTXT_ALARM3", &MBTXT_Texts[38]},
    {"MBTXT_ALARM4", &MBTXT_Texts[39]},
    {"MBTXT_ALARM5", &MBTXT_Texts[40]},
    {"MBTXT_BONUS_TIME_RIDDLE", &MBTXT_Texts[42]},
    {"MBTXT_ALARM_MOVES1", &MBTXT_Texts[43]},
    {"MBTXT_ALARM_MOVES2", &MBTXT_Texts[44]},
    {"MBTXT_ALARM_MOVES3", &MBTXT_Texts[45]},
    {"MBTXT_ALARM_MOVES4", &MBTXT_Texts[46]},
    {"MBTXT_ALARM_MOVES5", &MBTXT_Texts[47]},
    {"MBTXT_ALARM_MOVES6", &MBTXT_Texts[48]},
    {"MBTXT_GET_HOG_MOVES_BONUS2", &MBTXT_Texts[49]},
    {"MSGBOX_QUITANDRESTART", &MBTXT_Texts[50]},
    {"MSGBOX_FORCE_CHOOSE_GAMEMODE", &MBTXT_Texts[51]},
    {"MSGBOX_SCENE_COMPLETED1", &MBTXT_Texts[52]},
    {"MSGBOX_SCENE_COMPLETED2", &MBTXT_Texts[53]},
    {"MSGBOX_SCENE_COMPLETED3", &MBTXT_Texts[54]},
    {"MBTXT_CONFIRM_RESET_GAME", &MBTXT_Texts[55]},
    {"MBTITLE_GAMBLE", &MBTITLE_Texts[7]},
    {"MBTITLE_LOSE_LIFE", &MBTITLE_Texts[9]},
    {"MBTITLE_LOSE_GAME", &MBTITLE_Texts[10]},
    {"MBTITLE_CASTLE_COMPLETED", &MBTITLE_Texts[11]},
    {"MBTITLE_LEVEL_START", &MBTITLE_Texts[12]},
    {"MBTITLE_LEVEL_BONUS", &MBTITLE_Texts[26]},
    {"MSGBOX_MATCH3MANIAC_TITLE", &MBTITLE_Texts[27]},
    {"MSGBOX_MINIGAME_OR_MONEY", &MBTITLE_Texts[29]},
    {"MB_USERNAME_TITLE_WELCOME", &MB_USERNAME_TITLE_Texts[0]},
    {"MB_USERNAME_TITLE_RENAME", &MB_USERNAME_TITLE_Texts[1]},
    {"MB_USERNAME_TITLE_ADD", &MB_USERNAME_TITLE_Texts[2]},
    {"MM_CAPTION_BTN_PLAY", &MM_CAPTION_Texts[0]},
    {"MM_CAPTION_BTN_CHOOSEMODE", &MM_CAPTION_Texts[1]},
    {"MM_CAPTION_BTN_USER", &MM_CAPTION_Texts[2]},
    {"MM_CAPTION_BTN_WP", &MM_CAPTION_Texts[3]},
    {"MM_CAPTION_BTN_OPTIONS", &MM_CAPTION_Texts[4]},
    {"MM_CAPTION_BTN_EXIT", &MM_CAPTION_Texts[5]},
    {"MM_CAPTION_BTN_MINIGAMES", &MM_CAPTION_Texts[6]},
    {"MM_CAPTION_BTN_PROMO", &MM_CAPTION_Texts[7]},
    {"MM_CAPTION_BTN_UPLOAD", &MM_CAPTION_Texts[8]},
    {"MM_CAPTION_BTN_TIMEDMODE", &MM_MODE_CAPTION_Texts[0]},
    {"MM_CAPTION_BTN_MOVESMODE", &MM_MODE_CAPTION_Texts[1]},
    {"MM_CAPTION_BTN_RELAXEDMODE", &MM_MODE_CAPTION_Texts[2]},
    {"SM_CAPTION_BTN_BACK", &SM_CAPTION_Texts[0]},
    {"INGAME_CAPTION_BTN_MENU", &INGAME_CAPTION_Texts[0]},
    {"INGAME_CAPTION_OPTIONS", &INGAME_CAPTION_Texts[2]},
    {"INGAME_CAPTION_BTN_SHOP", &INGAME_CAPTION_Texts[3]},
    {"OPT_CAPTION_BTN_BACK", &OPT_CAPTION_Texts[0]},
    {"OPT_CAPTION_BTN_HIGHSCORES", &OPT_CAPTION_Texts[1]},
    {"OPT_CAPTION_BTN_CREDITS", &OPT_CAPTION_Texts[2]},
    {"OPT_CAPTION_BTN_HELP", &OPT_CAPTION_Texts[3]},
    {"OPT_CAPTION_SLIDER_FX", &OPT_CAPTION_Texts[4]},
    {"OPT_CAPTION_SLIDER_MUSIC", &OPT_CAPTION_Texts[5]},
    {"OPT_CAPTION_SLIDER_AMBIENT", &OPT_CAPTION_Texts[6]},
    {"OPT_CAPTION_SLIDER_SCROLLSPEED", &OPT_CAPTION_Texts[7]},
    {"OPT_CAPTION_CHECK_FULL_SCREEN", &OPT_CAPTION_Texts[8]},
    {"OPT_CAPTION_CHECK_WIDESCREEN", &OPT_CAPTION_Texts[9]},
    {"OPT_CAPTION_CHECK_SLOW_PC", &OPT_CAPTION_Texts[10]},
    {"OPT_CAPTION_CHECK_TUTORIALS", &OPT_CAPTION_Texts[11]},
    {"OPT_CAPTION_CHECK_LOWRESOLUTION", &OPT_CAPTION_Texts[12]},
    {"OPT_CAPTION_VIDEO_DRIVER", &OPT_CAPTION_Texts[13]},
    {"IG_CAPTION_BTN_RESTART", &IG_CAPTION_Texts[0]},
    {"IG_CAPTION_BTN_MAIN_MENU", &IG_CAPTION_Texts[1]},
    {"IG_CAPTION_BTN_RESUME", &IG_CAPTION_Texts[2]},
    {"IG_CAPTION_BTN_RESETGAME", &IG_CAPTION_Texts[3]},
    {"HELP_CAPTION_BTN_NEXT", &HELP_CAPTION_Texts[1]},
    {"HELP_CAPTION_BTN_PREV", &HELP_CAPTION_Texts[2]},
    {"HELP_PAGE0_TEXT", &HELP_PAGE_Texts[0]},
    {"HELP_PAGE1_TEXT", &HELP_PAGE_Texts[1]},
    {"HELP_PAGE2_TEXT", &HELP_PAGE_Texts[2]},
    {"TUTORIAL_TEXT0", &Tut_Texts[0]},
    {"TUTORIAL_TEXT1", &Tut_Texts[1]},
    {"TUTORIAL_TEXT2", &Tut_Texts[2]},
    {"TUTORIAL_TEXT3", &Tut_Texts[3]},
    {"TUTORIAL_TEXT4", &Tut_Texts[4]},
    {"TUTORIAL_TEXT5", &Tut_Texts[5]},
    {"TUTORIAL_TEXT6", &Tut_Texts[6]},
    {"TUTORIAL_TEXT7", &Tut_Texts[7]},
    {"TUTORIAL_TEXT8", &Tut_Texts[8]},
    {"TUTORIAL_TEXT9", &Tut_Texts[9]},
    {"TUTORIAL_TEXT10", &Tut_Texts[10]},
    {"TUTORIAL_TEXT11", &Tut_Texts[11]},
    {"TUTORIAL_TEXT12", &Tut_Texts[12]},
    {"TUTORIAL_TEXT13", &Tut_Texts[13]},
    {"TUTORIAL_TEXT14", &Tut_Texts[14]},
    {"TUTORIAL_TEXT15", &Tut_Texts[15]},
    {"TUTORIAL_TEXT16", &Tut_Texts[16]},
    {"TUTORIAL_TEXT17", &Tut_Texts[17]},
    {"TUTORIAL_TEXT18", &Tut_Texts[18]},
    {"TUTORIAL_TEXT19", &Tut_Texts[19]},
    {"TUTORIAL_TEXT20", &Tut_Texts[20]},
    {"TUTORIAL_TEXT21", &Tut_Texts[21]},
    {"TUTORIAL_TEXT22", &Tut_Texts[22]},
    {"TUTORIAL_TEXT23", &Tut_Texts[23]},
    {"TUTORIAL_TEXT24", &Tut_Texts[24]},
    {"TUTORIAL_TEXT25", &Tut_Texts[25]},
    {"TUTORIAL_TEXT26", &Tut_Texts[26]},
    {"TUTORIAL_TEXT27", &Tut_Texts[27]},
    {"TUTORIAL_TEXT28", &Tut_Texts[28]},
    {"TUTORIAL_TEXT29", &Tut_Texts[29]},
    {"TUTORIAL_TEXT30", &Tut_Texts[30]},
    {"TUTORIAL_TEXT31", &Tut_Texts[31]},
    {"TUTORIAL_TEXT32", &Tut_Texts[32]},
    {"TUTORIAL_TEXT33", &Tut_Texts[33]},
    {"TUTORIAL_TEXT34", &Tut_Texts[34]},
    {"TUTORIAL_TEXT35", &Tut_Texts[35]},
    {"TUTORIAL_TEXT36", &Tut_Texts[36]},
    {"TUTORIAL_TEXT37", &Tut_Texts[37]},
    {"TUTORIAL_TEXT38", &Tut_Texts[38]},
    {"TUTORIAL_TEXT39", &Tut_Texts[39]},
    {"TUTORIAL_TEXT40", &Tut_Texts[40]},
    {"TUTORIAL_TEXT41", &Tut_Texts[41]},
    {"TUTORIAL_TEXT42", &Tut_Texts[42]},
    {"TUTORIAL_TEXT43", &Tut_Texts[43]},
    {"TUTORIAL_TEXT44", &Tut_Texts[44]},
    {"TUTORIAL_TEXT45", &Tut_Texts[45]},
    {"TUTORIAL_TEXT46", &Tut_Texts[46]},
    {"TUTORIAL_TEXT47", &Tut_Texts[47]},
    {"TUTORIAL_TEXT48", &Tut_Texts[48]},
    {"TUTORIAL_TEXT49", &Tut_Texts[49]},
    {"TUTORIAL_TEXT50", &Tut_Texts[50]},
    {"TUTORIAL_TEXT51", &Tut_Texts[51]},
    {"TUTORIAL_TEXT52", &Tut_Texts[52]},
    {"TUTORIAL_TEXT53", &Tut_Texts[53]},
    {"TUTORIAL_TEXT54", &Tut_Texts[54]},
    {"TUTORIAL_TEXT55", &Tut_Texts[55]},
    {"TUTORIAL_TEXT56", &Tut_Texts[56]},
    {"TUTORIAL_TEXT57", &Tut_Texts[57]},
    {"TUTORIAL_TEXT58", &Tut_Texts[58]},
    {"TUTORIAL_TEXT59", &Tut_Texts[59]},
    {"TUTORIAL_TEXT60", &Tut_Texts[60]},
    {"TUTORIAL_TEXT61", &Tut_Texts[61]},
    {"TUTORIAL_TEXT62", &Tut_Texts[62]},
    {"TUTORIAL_TEXT63", &Tut_Texts[63]},
    {"TUTORIAL_TEXT64", &Tut_Texts[64]},
    {"TUTORIAL_TEXT65", &Tut_Texts[65]},
    {"TUTORIAL_TEXT66", &Tut_Texts[66]},
    {"TUTORIAL_TEXT67", &Tut_Texts[67]},
    {"TUTORIAL_TEXT68", &Tut_Texts[68]},
    {"TUTORIAL_TEXT70", &Tut_Texts[70]},
    {"TUTORIAL_TEXT74", &Tut_Texts[74]},
    {"TUTORIAL_TEXT76", &Tut_Texts[76]},
    {"TUTORIAL_TEXT77", &Tut_Texts[77]},
    {"TUTORIAL_TEXT78", &Tut_Texts[78]},
    {"TUTORIAL_TEXT79", &Tut_Texts[79]},
    {"TUTORIAL_TEXT81", &Tut_Texts[81]},
    {"TUTORIAL_TEXT82", &Tut_Texts[82]},
    {"TUTORIAL_TEXT83", &Tut_Texts[83]},
    {"TUTORIAL_TEXT84", &Tut_Texts[84]},
    {"TUTORIAL_TEXT85", &Tut_Texts[85]},
    {"TUTORIAL_TEXT87", &Tut_Texts[87]},
    {"TUTORIAL_TEXT88", &Tut_Texts[88]},
    {"TUTORIAL_TEXT89", &Tut_Texts[89]},
    {"TUTORIAL_TEXT90", &Tut_Texts[90]},
    {"TUTORIAL_TEXT91", &Tut_Texts[91]},
    {"TUTORIAL_TEXT92", &Tut_Texts[92]},
    {"TUTORIAL_TEXT93", &Tut_Texts[93]},
    {"TUTORIAL_TEXT94", &Tut_Texts[94]},
    {"TUTORIAL_TEXT95", &Tut_Texts[95]},
    {"TUTORIAL_TEXT96", &Tut_Texts[96]},
    {"TUTORIAL_TEXT97", &Tut_Texts[97]},
    {"TUTORIAL_TEXT98", &Tut_Texts[98]},
    {"TUTORIAL_TEXT99", &Tut_Texts[99]},
    {"TUTORIAL_TEXT100", &Tut_Texts[100]},
    {"TUTORIAL_TEXT102", &Tut_Texts[102]},
    {"TUTORIAL_TEXT103", &Tut_Texts[103]},
    {"TUTORIAL_TEXT104", &Tut_Texts[104]},
    {"TUTORIAL_TEXT105", &Tut_Texts[105]},
    {"TUTORIAL_TEXT106", &Tut_Texts[106]},
    {"TUTORIAL_TEXT108", &Tut_Texts[108]},
    {"TUTORIAL_TEXT109", &Tut_Texts[109]},
    {"TUTORIAL_TEXT110", &Tut_Texts[110]},
    {"TUTORIAL_TEXT111", &Tut_Texts[111]},
    {"TUTORIAL_TEXT112", &Tut_Texts[112]},
    {"TUTORIAL_TEXT113", &Tut_Texts[113]},
    {"TUTORIAL_TEXT123", &Tut_Texts[123]},
    {"SPELL_TT_SHUFFLE", &SPELL_TT_Texts[0]},
    {"SPELL_TT_CHAIN_LIGHTNING", &SPELL_TT_Texts[1]},
    {"SPELL_TT_CHROMA_FRENZY", &SPELL_TT_Texts[2]},
    {"SPELL_TT_CHAIN_DESTROY", &SPELL_TT_Texts[3]},
    {"SPELL_TT_STOMPER", &SPELL_TT_Texts[4]},
    {"SPELL_TT_PATH_CLEAR", &SPELL_TT_Texts[4]},
    {"SPELL_TT_BOMB", &SPELL_TT_Texts[5]},
    {"SPELL_TT_FIREBALL", &SPELL_TT_Texts[6]},
    {"SPELL_TT_GET_BDP", &SPELL_TT_Texts[8]},
    {"WIZ_SPELL_TT_CHAIN_DESTROY", &SPELL_TT_Texts[9]},
    {"WIZ_SPELL_TT_CHAIN_LIGHTNING", &SPELL_TT_Texts[10]},
    {"WIZ_SPELL_TT_CHROMA_FRENZY", &SPELL_TT_Texts[11]},
    {"WIZ_SPELL_TT_BOMB", &SPELL_TT_Texts[12]},
    {"WIZ_SPELL_TT_FIREBALL", &SPELL_TT_Texts[13]},
    {"WIZ_SPELL_TT_PATH_CLEAR", &SPELL_TT_Texts[14]},
    {"WIZ_SPELL_TT_STOMPER", &SPELL_TT_Texts[15]},
    {"WIZ_SPELL_TT_SHUFFLE", &SPELL_TT_Texts[16]},
    {"WIZ_SPELL_TT_CHROMA_PATH", &SPELL_TT_Texts[17]},
    {"WIZ_SPELL_TT_REVELATION", &SPELL_TT_Texts[18]},
    {"WIZ_SPELL_TT_GET_BDP", &SPELL_TT_Texts[19]},
    {"WIZ_SPELL_NOT_READY", &SPELL_TT_Texts[21]},
    {"NO_CHAIN_HERE", &SPELL_TT_Texts[22]},
    {"SPELL_TOO_EXPENSIVE", &SPELL_TT_Texts[23]},
    {"NO_PROXY_HERE", &SPELL_TT_Texts[24]},
    {"NO_PROXY_TO_REVEAL_HERE", &SPELL_TT_Texts[25]},
    {"NO_BDP_TO_GET_HERE", &SPELL_TT_Texts[26]},
    {"IGI_TOOLTIP_TUTORIALS", &SPELL_TT_Texts[27]},
    {"IGI_TOOLTIP_OPTIONS", &SPELL_TT_Texts[28]},
    {"CASTLE1_COMPLETED_TITLE", &CASTLE_COMPLETED_TITLE_Texts[1]},
    {"CASTLE2_COMPLETED_TITLE", &CASTLE_COMPLETED_TITLE_Texts[2]},
    {"CASTLE3_COMPLETED_TITLE", &CASTLE_COMPLETED_TITLE_Texts[3]},
    {"CASTLE4_COMPLETED_TITLE", &CASTLE_COMPLETED_TITLE_Texts[4]},
    {"CASTLE5_COMPLETED_TITLE", &CASTLE_COMPLETED_TITLE_Texts[5]},
    {"CASTLE6_COMPLETED_TITLE", &CASTLE_COMPLETED_TITLE_Texts[6]},
    {"CASTLE7_COMPLETED_TITLE", &CASTLE_COMPLETED_TITLE_Texts[7]},
    {"CASTLE8_COMPLETED_TITLE", &CASTLE_COMPLETED_TITLE_Texts[8]},
    {"CASTLE9_COMPLETED_TITLE", &CASTLE_COMPLETED_TITLE_Texts[9]},
    {"CROSSPROMO_CAPTION_BTN_BUY", &CROSSPROMO_CAPTION_Texts[3]},
    {"HOG_BTN_SKIP", &HOG_BTN_Texts[0]},
    {"HOG_BTN_HINT", &HOG_BTN_Texts[1]},
    {"HOG_BTN_HELP", &HOG_BTN_Texts[2]},
    {"HOG_BTN_SHOP", &HOG_BTN_Texts[3]},
    {"HOG_BTN_CONTINUE", &HOG_BTN_Texts[5]},
    {"HOG_BTN_CASTLE_BACK", &HOG_BTN_Texts[6]},
    {"HOG_BTN_MINIGAME", &HOG_BTN_Texts[8]},
    {"GAME_STYLE_DESCRIPTION_STANDARD", &GAME_STYLE_DESCRIPTION_Texts[0]},
    {"GAME_STYLE_DESCRIPTION_STRATEGY", &GAME_STYLE_DESCRIPTION_Texts[1]},
    {"GAME_STYLE_DESCRIPTION_RELAXED", &GAME_STYLE_DESCRIPTION_Texts[2]},
    {"GAME_STYLE_DESCRIPTION_MANIAC", &GAME_STYLE_DESCRIPTION_Texts[3]},
    {"GAME_STYLE_DESCRIPTION_MANIAC_MOVES", &GAME_STYLE_DESCRIPTION_Texts[4]},
    {"TXT_DISABLE_TUT_CHECKBOX", &TXT_DISABLE_TUT_CHECKBOX},
    {"MSGBOX_UNLOCK_WALLPAPER", &MSGBOX_UNLOCK_WALLPAPER},
    {"MSGBOX_END_GAME", &MSGBOX_END_GAME},
    {"CLICK_TO_CONTINUE", &CLICK_TO_CONTINUE},
    {"MB_WINLEVEL_TITLE", &MB_WINLEVEL_TITLE},
    {"MB_WINLEVEL_GOLD_EARNED", &MB_WINLEVEL_GOLD_EARNED},
    {"MB_WINLEVEL_GOLD_COINS_SILVER", &MB_WINLEVEL_GOLD_COINS_SILVER},
    {"MB_WINLEVEL_GOLD_COINS_GOLD", &MB_WINLEVEL_GOLD_COINS_GOLD},
    {"MB_WINLEVEL_TREASURETOOSMALL", &MB_WINLEVEL_TREASURETOOSMALL},
    {"MB_WINLEVEL_GEMSGATHERED", &MB_WINLEVEL_GEMSGATHERED},
    {"MB_WINLEVEL_AMULETSGATHERED", &MB_WINLEVEL_AMULETSGATHERED},
    {"MB_CASTLES_COMPLETED_TXT1", &MB_CASTLES_COMPLETED_TXT1},
    {"MB_CASTLES_COMPLETED_TXT2", &MB_CASTLES_COMPLETED_TXT2},
    {"SM_TITLE_NAME", &SM_TITLE_NAME},
    {"OPT_TITLE_NAME", &OPT_TITLE_NAME},
    {"MB_CREDITS_TITLE_NAME", &MB_CREDITS_TITLE_NAME},
    {"WALLPAPER_CAPTION_BTN_SET", &WALLPAPER_CAPTION_BTN_SET},
    {"WALLPAPER_TXT", &WALLPAPER_TXT},
    {"MBTXT_WALLPAPER_SAVED", &MBTXT_WALLPAPER_SAVED},
    {"MBTXT_UPLOAD_NOT_SET_UP", &MBTXT_UPLOAD_NOT_SET_UP},
    {"MBTXT_UPLOAD_FAILED", &MBTXT_UPLOAD_FAILED},
    {"DEACTIVATED_TXT", &DEACTIVATED_TXT},
    {"HS_TITLE_NAME", &HS_TITLE_NAME},
    {"VERSION_NAME", &VERSION_NAME},
    {"IG_LEVEL_TITLE", &IG_LEVEL_TITLE},
    {"IG_LIVES_TITLE", &IG_LIVES_TITLE},
    {"IG_SCORE_TITLE", &IG_SCORE_TITLE},
    {"INVOBJ_LOCKED", &INVOBJ_LOCKED},
    {"SUDOKU_GAMETITLE", &SUDOKU_GAMETITLE},
    {"LOADING_TITLE_NAME", &LOADING_TITLE_NAME},
    {"USERS_TITLE", &USERS_TITLE},
    {"DEFAULT_PLAYER_NAME", &DEFAULT_PLAYER_NAME},
    {"DLG_HELP_CHECK_CAPTION", &DLG_HELP_CHECK_CAPTION},
    {"COMPLETED_ROOM_FX_TITLE", &COMPLETED_ROOM_FX_TITLE},
    {"COMPLETED_LEVEL_FX_TITLE", &COMPLETED_LEVEL_FX_TITLE},
    {"COMPLETED_MAHJONGG_TITLE", &COMPLETED_MAHJONGG_TITLE},
    {"COMPLETED_MAHJONGG_COMPLETED", &COMPLETED_MAHJONGG_COMPLETED},
    {"TXT_PRICE_HINT", &TXT_PRICE_HINT},
    {"TXT_EXP_TRADEGOLDFORTIME1", &TXT_EXP_TRADEGOLDFORTIME1},
    {"TXT_EXP_TRADEGOLDFORTIME2", &TXT_EXP_TRADEGOLDFORTIME2},
    {"TXT_TRADEGOLDFORTIME_LASTLIFE", &TXT_TRADEGOLDFORTIME_LASTLIFE},
    {"TXT_TRADEGOLDFORMOVES_LASTLIFE", &TXT_TRADEGOLDFORMOVES_LASTLIFE},
    {"TXT_NBROFMOVES", &TXT_NBROFMOVES},
    {"TXT_REMAINING_TILES_INFO1", &TXT_REMAINING_TILES_INFO1},
    {"TXT_REMAINING_TILES_INFO2", &TXT_REMAINING_TILES_INFO2},
    {"TXT_NEXT_CASTLE", &TXT_NEXT_CASTLE},
    {"TXT_TILES_TO_REMOVE", &TXT_TILES_TO_REMOVE},
    {"TXT_CHOOSE_ADV_GAMEMODE", &TXT_CHOOSE_ADV_GAMEMODE},
    {"TXT_CHOOSE_MANIAC_GAMEMODE", &TXT_CHOOSE_MANIAC_GAMEMODE},
    {"TXT_EXP_TRADEGOLDFORMOVES1", &TXT_EXP_TRADEGOLDFORMOVES1},
    {"TXT_EXP_TRADEGOLDFORMOVES2", &TXT_EXP_TRADEGOLDFORMOVES2},
};

// The two halves of the gamble message stay out of TEXT_KEYS because one destination is built from
// both of them. Txt_LoadedKeys therefore adds them by hand.
constexpr const char* GAMBLE_KEY1 = "MBTXT_GAMBLE1";     // "you traded " + 200 + " gold for:"
constexpr const char* GAMBLE_KEY2 = "MBTXT_GAMBLE2";
// The element of MBTXT_Texts that receives the joined message; MBTITLE_GAMBLE goes to the same
// number in MBTITLE_Texts.
constexpr int         GAMBLE_BOX  = 7;
// Bounds both the loop that fills HS_Initial_Players and the one that lists its keys, so the two
// agree on HS_INITIAL_PLAYER0 to HS_INITIAL_PLAYER7.
constexpr int         HS_PLAYERS  = 8;

// Keys reported by Txt_RuntimeKeys. The two IG_CAPTION_BTN_ entries are also rows of TEXT_KEYS, so
// the two lists overlap and a caller that joins them sees those keys twice.
const char* const RUNTIME_KEYS[] = {
    "TXT_FX_SCENE_COMPLETED", "TXT_DLGWIN_MOVES_BONUS", "TXT_DLGWIN_TIME_BONUS", "TXT_DLGWIN_ITEM_BOUGHT",
    "MAHJONG_BTN_HELP", "MAHJONG_BTN_SKIP", "MAHJONG_BTN_HINT", "MAHJONG_BTN_RESTART",
    "MAHJONG_TILE_TO_REMOVE1", "MAHJONG_TILE_TO_REMOVE2", "MAHJONG_NO_MOVE",
    "IG_CAPTION_BTN_MAIN_MENU", "IG_CAPTION_BTN_RESUME",
    "MBTXT_SAVE_FAILED",
};

// Appends one code point as one to four UTF-8 bytes. It does not check its argument: the caller
// must pass no surrogate and nothing above 0x10FFFF. Txt_Decode keeps to that, since it replaces
// lone surrogates first and its largest pair gives exactly 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // The lead byte holds the bits above the low six, and each following byte holds six more
        // under the mark 0x80. For 0xE9 that is 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4 + 6 + 6 bits. The replacement character 0xFFFD takes this branch and
        // becomes EF BF BD.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        // Four bytes carry 3 + 6 + 6 + 6 bits: 0x1F600 becomes F0 9F 98 80.
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// A value runs to the end of its line. Files written on Linux end lines with LF alone, so either
// ends it; a value with no line end after it (a last line without one) is empty.
size_t LineEnd(const std::string& text, size_t from)
{
    // With CR LF line ends the search stops at the CR, so neither character gets into the value.
    // The result is npos when no line end follows, and the callers test for that before they cut
    // the value out.
    return text.find_first_of("\r\n", from);
}

// "~r" is a carriage return and "~n" a line feed; any other tilde stays.
std::string Unescape(const std::string& v)
{
    // Works from left to right and never looks back at what it has written. In "~~n" the first
    // tilde is followed by another tilde and is copied, then "~n" becomes a line feed; there is
    // thus no way to write a literal "~n" in a text.
    std::string out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // The length test comes before the look at the next character, so a tilde at the very end
        // of the value is copied as it is.
        if (v[i] == '~' && i + 1 < v.size() && (v[i + 1] == 'r' || v[i + 1] == 'n')) {
            out += v[i + 1] == 'r' ? '\r' : '\n';
            // Steps over the letter as well, otherwise the "r" or "n" would also appear in the
            // text.
            ++i;
        } else {
            out += v[i];
        }
    }
    return out;
}

// The language folder names a folder beside the program: one plain name, nothing that climbs out.
bool SafeFolderName(const std::string& name)
{
    // An empty name, as from a bare "LOCAL=" line, is refused too, because it would make the
    // resources root itself the language folder.
    if (name.empty() || name == "." || name == "..") return false;
    // Refuses path separators, the colon and control characters. The cast keeps bytes from 128 up,
    // such as those of accented letters, from counting as negative and so as control characters
    // where char is signed.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || (unsigned char)c < 32) return false;
    // Two dots in a row are refused anywhere in the name, so "a..b" fails as well, while a single
    // dot as in "en.old" passes.
    return name.find("..") == std::string::npos;
}

} // namespace

// The text file: UTF-16 little-endian after an FF FE mark, otherwise one character per byte.
// A NUL ends the text. The result is UTF-8, as the fonts draw it.
std::string Txt_Decode(const std::string& bytes)
{
    std::string out;
    // The mark is two bytes, so the size is tested first; an empty or one-byte file goes on to the
    // byte-by-byte branch.
    if (bytes.size() >= 2 && (unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xFE) {
        out.reserve(bytes.size() / 2);
        // Starts behind the mark and takes two bytes at a time. The test on i + 1 drops an odd
        // last byte instead of reading past the end.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            // The low byte comes first: E9 00 gives 0x00E9. The casts stop a byte of 0x80 or more
            // from being sign-extended into the upper bits.
            uint32_t u = (unsigned char)bytes[i] | (unsigned char)bytes[i + 1] << 8;
            if (u == 0) break;
            // A high surrogate needs a second unit to mean anything, and the size test makes sure
            // that all four bytes are there.
            if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
                uint32_t lo = (unsigned char)bytes[i + 2] | (unsigned char)bytes[i + 3] << 8;
                if (lo >= 0xDC00 && lo < 0xE000) {
                    // Each half carries ten bits on top of 0x10000. For the units D83D DE00 this
                    // is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                    AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                    // Skips the second half; the loop's own step then passes the first. Without
                    // this the second half would be read again as a lone one.
                    i += 2;
                    continue;
                }
            }
            // Only the bad unit is replaced. If a high surrogate is followed by an ordinary
            // character, that character is decoded normally on the next pass.
            if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;      // a lone half of a pair
            AppendUtf8(out, u);
        }
        return out;
    }
    // Without the mark each byte is taken as the code point of the same number, so 0xE9 comes out
    // as C3 A9. A file already saved as UTF-8 would therefore have its multi-byte characters
    // encoded a second time.
    for (char c : bytes) {
        if (c == 0) break;
        // Without the cast a byte such as 0xE9 could widen from a negative char to a huge code
        // point.
        AppendUtf8(out, (unsigned char)c);
    }
    return out;
}

// Settles the language folder, the version and VO from localization.txt. Each value has a
// fallback, so Resource_Folder is usable afterwards whatever the file holds. The file's bytes are
// searched as they are, without Txt_Decode, so it has to be in a plain one-byte or UTF-8 form for
// the keys to be found.
void Localization_Load()
{
    const std::string path = Resources_Root + "localization.txt";
    std::string text;
    if (!PlatFile_ReadAll(path, text)) {
        Log_Print(" can't read file " + path + " - using the default language");
        // Makes sure that the block below is skipped after a failed read; the version and VO then
        // keep the values they had.
        text.clear();
    }
    // Set before any parsing, so every path that finds no acceptable name ends with the default
    // folder. The slash is added once, at the end.
    Resource_Folder = Resources_Root + "default";
    if (!text.empty()) {
        size_t from = 0;
        const size_t local = text.find("LOCAL=");
        if (local != std::string::npos) {
            // 6 is the length of "LOCAL=". The position is also where the search for VERSION=
            // starts.
            from = local + 6;
            const size_t end = LineEnd(text, from);
            if (end != std::string::npos) {
                const std::string name = text.substr(from, end - from);
                if (SafeFolderName(name)) Resource_Folder = Resources_Root + name;
                else Log_Print(path + ": LOCAL=" + name + " is not a folder name; using default");
            }
        }
        size_t vo_from = 0;
        // Searched only from the LOCAL= value onwards, so when both lines are present the language
        // line has to come first; a VERSION= line above it is not seen.
        const size_t version = text.find("VERSION=", from);
        if (version != std::string::npos) {
            const size_t start = version + 8;
            const size_t end = LineEnd(text, start);
            // A version on a last line with no line end is ignored, and the earlier string and
            // numbers stay.
            if (end != std::string::npos) {
                Version_String = text.substr(start, end - start);
                // The text is replaced whole, but the two numbers change only when it has a dot:
                // "1.98" passes "1" and "98" to Str_ToInt, while "2" leaves both numbers as they
                // were.
                const size_t dot = Version_String.find('.');
                if (dot != std::string::npos) {
                    Version_Major = Str_ToInt(Version_String.substr(0, dot));
                    Version_Minor = Str_ToInt(Version_String.substr(dot + 1));
                    vo_from = dot;      // the voice-over key is searched from here on
                }
            }
        }
        // Cleared first, so a file that has no VO= line gives 0 even if an earlier load had set
        // another value.
        VO = 0;
        const size_t vo = text.find("VO=", vo_from);
        if (vo != std::string::npos) {
            const size_t end = LineEnd(text, vo + 3);
            if (end != std::string::npos) VO = Str_ToInt(text.substr(vo + 3, end - vo - 3));
        }
    }
    // One slash for both the default and the named folder; since the folder is assigned afresh in
    // each call, a repeated load does not pile slashes up.
    Resource_Folder += "/";
}

// Only forwards to Txt_Load. Program_Main calls it well after Localization_Load, which has to have
// set Resource_Folder by then.
void Txt_InitDefaults()
{
    Txt_Load();
}

// Replaces the table and then refills every global that has a key, so it can be run again after
// Resource_Folder or Txt_FileStem changes.
void Txt_Load()
{
    const std::string path = Resource_Folder + Txt_FileStem + ".txt";
    std::string bytes;
    if (!PlatFile_ReadAll(path, bytes)) {
        Log_Print(" can't read file " + path);
        // Leaves before anything is touched: on the first load the texts stay empty, on a later
        // one the previous texts remain.
        return;
    }
    // Has to come before the copying, because Txt_Get reads Txt_Table and not the local bytes.
    Txt_Table = Txt_Decode(bytes);
    // A key that the file lacks overwrites its destination with an empty string, so no text of a
    // previously loaded language is left behind in these globals.
    for (const TextKey& k : TEXT_KEYS) *k.dest = Txt_Get(k.key);
    // The spaces around the amount must come from the file, and Txt_Get keeps them since it does
    // not trim. If both keys are missing the message is just "200".
    MBTXT_Texts[GAMBLE_BOX] = Txt_Get(GAMBLE_KEY1) + "200" + Txt_Get(GAMBLE_KEY2);
    for (int i = 0; i < HS_PLAYERS; ++i) HS_Initial_Players[i] = Txt_Get("HS_INITIAL_PLAYER" + std::to_string(i));
}

// Returns the value of the first line that begins with the key, with its escapes resolved, or an
// empty string when there is none. A later line with the same key is never reached. The caller
// can't tell a missing key from an empty value.
std::string Txt_Get(const std::string& key)
{
    // Without this an empty key would become the needle "=" and match a line that begins with an
    // equals sign.
    if (key.empty()) return "";
    // A key counts only at the start of a line, so SPELL_TT_BOMB never matches inside the line
    // of WIZ_SPELL_TT_BOMB, whatever the order of the file.
    const std::string needle = key + "=";
    size_t p = 0;
    for (;;) {
        // Looks for the next candidate from p on. For SPELL_TT_BOMB a hit inside the WIZ_ line has
        // "_" before it, so the loop moves on until a hit stands at a line start or none is left.
        p = Txt_Table.find(needle, p);
        if (p == std::string::npos) return "";
        // The test for 0 has to come first, since p - 1 would wrap round there. Either line-end
        // character counts, so files with LF, CR LF or CR alone all work. A key with a space in
        // front of it is not found.
        if (p == 0 || Txt_Table[p - 1] == '\n' || Txt_Table[p - 1] == '\r') break;
        // Moves past the rejected hit; searching again from the same place would find it for ever.
        ++p;
    }
    const size_t start = p + needle.size();
    const size_t end = LineEnd(Txt_Table, start);
    if (end == std::string::npos) return "";
    // The escapes are resolved after the value is cut out, so a "~n" in it gives a line feed
    // without ending the value early.
    return Unescape(Txt_Table.substr(start, end - start));
}

// Cuts one piece out of a separated list and returns where the next one starts, to be passed back
// as start. With "red; blue;tail" and ";", start 0 gives "red" and 4, start 4 gives "blue" and 10,
// and start 10 gives -1. A last piece therefore needs a separator after it to be delivered.
int Str_NextToken(const std::string& text, int start, const std::string& separator, std::string& out)
{
    // A start equal to the length is accepted, as a call after a final separator passes it; the
    // search then finds nothing. On each -1 return out keeps its old content.
    if (start < 0 || separator.empty() || size_t(start) > text.size()) return -1;
    // Only the first character of separator counts, even if the string is longer.
    const size_t p = text.find(separator[0], size_t(start));
    if (p == std::string::npos) return -1;
    // The two loops trim spaces and control characters from both ends of the piece. Each stops
    // where the ends meet, so a blank piece gives an empty string, which is still a success. The
    // casts keep UTF-8 bytes above 127 from being trimmed.
    size_t a = size_t(start), b = p;
    while (a < b && (unsigned char)text[a] <= 32) ++a;
    while (b > a && (unsigned char)text[b - 1] <= 32) --b;
    out = text.substr(a, b - a);
    // One past the separator, so a success always returns at least 1 and can't be confused with
    // -1.
    return int(p) + 1;
}

// Lists the keys that Txt_Load asks for, in the order it asks. It must follow any change there:
// rows added to TEXT_KEYS appear by themselves, but a key read outside that table has to be pushed
// here by hand.
const std::vector<std::string>& Txt_LoadedKeys()
{
    // Built on the first call and kept, so the returned reference stays valid and later calls cost
    // nothing.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const TextKey& t : TEXT_KEYS) k.push_back(t.key);
        k.push_back(GAMBLE_KEY1);
        k.push_back(GAMBLE_KEY2);
        for (int i = 0; i < HS_PLAYERS; ++i) k.push_back("HS_INITIAL_PLAYER" + std::to_string(i));
        return k;
    }();
    return keys;
}

// Hands out RUNTIME_KEYS as a vector, built once like the list above. Nothing ties it to the
// actual lookups, so a new key fetched by Txt_Get during play has to be added to that array by
// hand.
const std::vector<std::string>& Txt_RuntimeKeys()
{
    static const std::vector<std::string> keys(std::begin(RUNTIME_KEYS), std::end(RUNTIME_KEYS));
    return keys;
}
