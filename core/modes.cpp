// core/modes.cpp — the game modes: one table of frame handlers and enter and exit actions, the
// mode switch and the dispatch. The mode values are saved in match files, so they never change.
#include "core/core.h"

#include "board/board_ingame.h"
#include "flow/flow.h"
#include "minigames/minigames.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

// Ties each game mode to a row of function pointers: a handler run every frame and optional
// actions for entering and leaving. Game_SetMode performs a switch by running the old row's exit,
// storing the new mode and running the new row's enter; Game_DispatchFrame then runs the current
// row's handler once per frame. Both find their row through Game_ModeFind and skip null pointers.
// Going idle and coming back bypass Game_SetMode and write Game_Mode directly, so no actions run
// then.
int Game_Mode             = -1;
int Previous_Game_Mode    = -1;
// Filled by the main loop when it goes idle, and read when the window comes back or when the exit
// sequence needs the mode the player was really in.
int Game_Mode_Before_Idle = 0;

namespace {
// Clears whatever alpha an earlier fade left, before the first frame of GAME_MODE_FADE_TO_BGFAKE.
void BgFake_Enter() { Fade_Alpha = 0.0f; }
} // namespace

// The main menu's frame runs after the dispatch (Main_Frame), so the dispatch skips its slot.
GameModeEntry Game_Modes[GAME_MODE_COUNT] = {
    { GAME_MODE_INGAME,              "GAME_MODE_INGAME",              Ingame_Update,           Ingame_OnEnter,        nullptr },
    { GAME_MODE_POSTGAME_FADEOUT,    "GAME_MODE_POSTGAME_FADEOUT",    Postgame_FadeOut,        nullptr,               nullptr },
    { GAME_MODE_LEVELWON,            "GAME_MODE_LEVELWON",            Ingame_LevelWonSequence, LevelWon_UpdateStats,  nullptr },
    { GAME_MODE_MAINMENU,            "GAME_MODE_MAINMENU",            MainMenu_Frame,          MainMenu_Enter,        MainMenu_FreeBackground },
    { GAME_MODE_SHOP,                "GAME_MODE_SHOP",                Shop_UpdateDraw,         Shop_Enter,            nullptr },
    { GAME_MODE_IDLE,                "GAME_MODE_IDLE",                Idle_Frame,              nullptr,               nullptr },
    { GAME_MODE_INTRO,               "GAME_MODE_INTRO",               Intro_Update,            Intro_Start,           nullptr },
    { GAME_MODE_HOG,                 "GAME_MODE_HOG",                 Hog_Frame,               Hog_OnEnter,           Hog_OnExit },
    { GAME_MODE_JIGSAW,              "GAME_MODE_JIGSAW",              Jigsaw_Frame,            Jigsaw_Enter,          nullptr },
    { GAME_MODE_MAHJONG,             "GAME_MODE_MAHJONG",             Mj_Frame,                Mj_Enter,              nullptr },
    { GAME_MODE_SUDOKU,              "GAME_MODE_SUDOKU",              Sdk_Frame,               Sdk_Enter,             nullptr },
    { GAME_MODE_CASTLE,              "GAME_MODE_CASTLE",              Castle_Frame,            nullptr,               nullptr },
    { GAME_MODE_WIZARDS_HALL,        "GAME_MODE_WIZARDS_HALL",        WizardsHall_Loop,        WizardsHall_Enter,     WizardsHall_Exit },
    { GAME_MODE_BETWEEN,             "GAME_MODE_BETWEEN",             Between_Update,          Between_OnEnter,       nullptr },
    { GAME_MODE_FADE_TO_BLACK,       "GAME_MODE_FADE_TO_BLACK",       BgFadeBlack_Update,      Loop_for_bgfake_start, nullptr },
    { GAME_MODE_SCENE_FADEIN,        "GAME_MODE_SCENE_FADEIN",        SceneFadeIn_Update,      SceneFadeIn_OnEnter,   nullptr },
    { GAME_MODE_STORY_FADEOUT,       "GAME_MODE_STORY_FADEOUT",       Castle_StartNew,         Story_FadeOutStart,    nullptr },
    { GAME_MODE_FADE_TO_WANTED,      "GAME_MODE_FADE_TO_WANTED",      FadeToWanted_Update,     nullptr,               nullptr },
    { GAME_MODE_INTRO_SCENE_LOOP,    "GAME_MODE_INTRO_SCENE_LOOP",    IntroScene_Exit,         nullptr,               nullptr },
    { GAME_MODE_DECO_SCENE_LOOP,     "GAME_MODE_DECO_SCENE_LOOP",     DecoSceneLoop_Update,    nullptr,               nullptr },
    { GAME_MODE_FADE_TO_BGFAKE,      "GAME_MODE_FADE_TO_BGFAKE",      BgFakeFade_Update,       BgFake_Enter,          nullptr },
    { GAME_MODE_MINIGAMES_MENU,      "GAME_MODE_MINIGAMES_MENU",      MiniGames_Frame,         MiniGames_Enter,       nullptr },
    { GAME_MODE_WINM_MINIGAMES_MENU, "GAME_MODE_WINM_MINIGAMES_MENU", WinMGames_Frame,         WinMGames_Enter,       nullptr },
};

// Searches by the stored mode value, not by index, so the order of the rows is free. Returns
// nullptr for a value without a row, such as the initial -1; callers must check for it.
const GameModeEntry* Game_ModeFind(int mode)
{
    for (const GameModeEntry& e : Game_Modes)
        if (e.mode == mode)
            return &e;
    return nullptr;
}

// An unknown mode gives an empty string, never a null pointer, so the result can be printed
// directly.
const char* Game_ModeName(int mode)
{
    const GameModeEntry* e = Game_ModeFind(mode);
    return e ? e->name : "";
}

// Any integer is accepted: a value outside the table runs no action.
int Game_SetMode(int mode)
{
    PlatInput_FlushKeys();                  // keys only: the mouse state stays
    // Set before both actions, so they can read which mode is being left. Switching to the current
    // mode is not filtered out: its exit and enter actions run again.
    Previous_Game_Mode = Game_Mode;
    // The exit action still sees the old mode in Game_Mode. A switch made inside it would not
    // last, because the assignment below overwrites the mode.
    if (const GameModeEntry* old = Game_ModeFind(Game_Mode); old && old->exit)
        old->exit();
    // Must come before the enter action, and nothing may write the mode after it. If entering B
    // calls Game_SetMode(C), the inner call runs B's exit, sets Previous_Game_Mode to B and leaves
    // C current when the outer call returns.
    Game_Mode = mode;
    // an enter action that switches again wins: its mode stays current
    if (const GameModeEntry* now = Game_ModeFind(mode); now && now->enter)
        now->enter();
    return 0;
}

void Game_DispatchFrame()
{
    // Without this return the menu would run twice in a frame, since Main_Frame calls
    // MainMenu_Frame itself.
    if (Game_Mode == GAME_MODE_MAINMENU)
        return;
    // The row is looked up once, before its handler runs, so a handler that switches modes
    // finishes its own frame and the new mode's handler starts with the next one; the main menu
    // alone still runs in the same frame.
    if (const GameModeEntry* e = Game_ModeFind(Game_Mode); e && e->frame)
        e->frame();
}
