// core/core.h — the application core as the other folders see it: game modes, the frame timer,
// the per-frame input state, the data folder, logging and the shared helpers.
// Not for platform access: that is platform/plat.h, which only core/ and the drivers' users call.
#pragma once

#include <cstdint>
#include <string>

// ---- game modes (bit values; saved matches store them, so they never change) ----------------
enum : int {
    GAME_MODE_INGAME               = 0x1,
    GAME_MODE_POSTGAME_FADEOUT     = 0x2,
    GAME_MODE_LEVELWON             = 0x4,
    GAME_MODE_MAINMENU             = 0x8,
    GAME_MODE_SHOP                 = 0x20,
    GAME_MODE_IDLE                 = 0x40,
    GAME_MODE_INTRO                = 0x80,
    GAME_MODE_HOG                  = 0x100,
    GAME_MODE_JIGSAW               = 0x200,
    GAME_MODE_MAHJONG              = 0x400,
    GAME_MODE_SUDOKU               = 0x1000,
    GAME_MODE_CASTLE               = 0x2000,
    GAME_MODE_WIZARDS_HALL         = 0x4000,
    GAME_MODE_BETWEEN              = 0x8000,
    GAME_MODE_FADE_TO_BLACK        = 0x10000,
    GAME_MODE_SCENE_FADEIN         = 0x20000,
    GAME_MODE_STORY_FADEOUT        = 0x40000,
    GAME_MODE_FADE_TO_WANTED       = 0x100000,
    GAME_MODE_INTRO_SCENE_LOOP     = 0x200000,
    GAME_MODE_DECO_SCENE_LOOP      = 0x400000,
    GAME_MODE_FADE_TO_BGFAKE       = 0x800000,
    GAME_MODE_MINIGAMES_MENU       = 0x1000000,
    GAME_MODE_WINM_MINIGAMES_MENU  = 0x4000000,
};

extern int      Game_Mode;                  // current mode; -1 until start-up enters the main menu
extern int      Previous_Game_Mode;         // mode before the last Game_SetMode; -1 after start-up
extern int      Game_Mode_Before_Idle;      // kept by the main loop while idle
int             Game_SetMode(int mode);     // flush keys, exit old, store, enter new; returns 0
const char*     Game_ModeName(int mode);    // "GAME_MODE_MAINMENU"; "" for a value with no mode

// ---- frame timer ----------------------------------------------------------------------------
extern double   Frame_us;                   // last frame, microseconds, unclamped
extern float    Frame_ms;                   // last frame, milliseconds, clamped 5..200 (0 stays 0)
extern float    Frame_dt_s;                 // last frame, seconds, taken before the clamp
extern int      Frame_Counter;              // frames run by the main loop

// ---- shared state of play -------------------------------------------------------------------
extern int      Game_paused;                // 0 play runs; 1 stopped by a box or scroll; 2 no board step
extern int      Debug_Mode;                 // left Ctrl + I; stays on for the run
extern std::string Data_Folder;             // per-user data folder, no trailing slash
extern const char* const Game_Title;        // "Glintrow Frostdale"
extern std::string Incbin_Prefix;           // "incbin::"

// ---- logging --------------------------------------------------------------------------------
void            Log_Print(const std::string& line);    // one line on standard output
void            Log_Debug(const std::string& line);    // writes nothing in this build
