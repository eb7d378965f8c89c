// core/mainloop.cpp — one frame of the game after another until a quit, then the exit sequence.
// Each frame: scripted input, the shared keys, the focus and idle machine, the input state, the
// dialogs' input, the story, the current mode, the overlays, the page flip, the quit checks and
// the frame timer, in this order.
#include "core/core.h"

#include "board/board_ingame.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/crosspromo.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "minigames/minigames.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "platform/plat_time.h"
#include "platform/plat_window.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

int Quit_Requested  = 0;
int Idle_State      = 0;
int Frame_Counter   = 0;
int KeyHit_S = 0, KeyHit_D = 0, KeyHit_E = 0, Key_R_Hit = 0, KeyHit_O = 0;
int Key_LCtrl_Down  = 0, Key_LShift_Down = 0;
int Debug_Mode      = 0;
int Show_FPS        = 0;
int Step_Mode       = 0;
int Game_paused     = 0;
int Ingame_HoldFlag = 0;

namespace {

inline constexpr int   IDLE_SLEEP_MS        = 100;  // each inactive frame, then 10 more
inline constexpr int   IDLE_MUTED_SLEEP_MS  = 10;
inline constexpr int   RESUME_SLEEP_MS      = 50;   // once, when a window comes back
inline constexpr int   STEP_POLL_MS         = 50;
inline constexpr int   GFX_PICK_DISTANCE    = 235;

bool Key_I_WasDown = false;                 // left Ctrl + I appends " ci" once per press of I
bool Idle_ForMinimise = false;              // idle mode came from a minimised or hidden window

bool MatchModeRuns() { return Game_Mode == GAME_MODE_INGAME || Game_Mode == GAME_MODE_INTRO; }

// The application is active unless it lost the focus or its window is minimised. Going idle and
// coming back store the mode directly: no enter or exit action runs.
void FocusAndIdle()
{
    const bool active = !PlatWindow_Suspended() && !PlatWindow_Minimised();
    if (active) {
        if (Idle_State == 1) {
            Idle_State = 0;
            if (WINDOWED_MODE == 1) {
                PlatTime_Sleep(RESUME_SLEEP_MS);
            } else {
                Gfx_SelectDriver();
                Gfx_Setup(LOWRESOLUTION_MODE, WIDESCREEN_MODE);
            }
            Game_Mode = Game_Mode_Before_Idle;
        } else if (Idle_State == 2) {
            Idle_State = 0;
            if (WINDOWED_MODE == 1) {
                PlatTime_Sleep(RESUME_SLEEP_MS);
            } else {
                Gfx_Setup(LOWRESOLUTION_MODE, WIDESCREEN_MODE);
                Log_Debug("graph setup from idle 2" + std::to_string(screen_dx));   // a trace, not a warning
            }
            Mouse_Wheel_Delta = 0;
        }
        if (Idle_State == 0) {
            Snd_Delayed_Update();
            Snd_Dynamic_Update();
            Music_Update();
            Ambient_Update();
        }
        if (MatchModeRuns() && !Dlg_AnyOpen() && Game_paused == 1 && Ingame_HoldFlag == 1) {
            Game_paused = 0;
            Ingame_HoldFlag = 0;
        }
        return;
    }

    PlatTime_Sleep(IDLE_SLEEP_MS);
    if (Idle_State == 0) {
        if (PlatWindow_Minimised() || WINDOWED_MODE != 1 || !PlatWindow_Visible()) {
            Idle_ForMinimise = PlatWindow_Minimised() || !PlatWindow_Visible();
            Game_Mode_Before_Idle = Game_Mode;
            Game_Mode = GAME_MODE_IDLE;
            Idle_State = 1;
        } else {
            Idle_State = 2;
        }
    } else if (Idle_State == 1 && Idle_ForMinimise && !PlatWindow_Minimised() && PlatWindow_Visible()) {
        // restored, but the focus has not come back yet: the screen shows the game again, paused,
        // as a window that only lost the focus does
        if (WINDOWED_MODE != 1) {
            Gfx_SelectDriver();
            Gfx_Setup(LOWRESOLUTION_MODE, WIDESCREEN_MODE);
        }
        Game_Mode = Game_Mode_Before_Idle;
        Idle_State = 2;
    }
    // the loop pauses a running match only when play was running, so it never lifts a pause
    // that a box or a scroll made
    if (MatchModeRuns() && !Dlg_AnyOpen() && Game_paused == 0) {
        Game_paused = 1;
        Ingame_HoldFlag = 1;
    }
    Audio_MuteAll();
    PlatTime_Sleep(IDLE_MUTED_SLEEP_MS);
}

// Waits for Space (next frame) or Esc (leave step mode); a request to close ends the wait too.
void StepModeWait()
{
    Font_Select(37);
    PlatDraw_Text(900, 10, "step mode");
    for (;;) {
        PlatTime_Sleep(STEP_POLL_MS);
        PlatWindow_PumpEvents();
        if (PlatInput_KeyHit(VK_SPACE) > 0)
            return;
        if (PlatInput_KeyDown(VK_ESCAPE)) {
            Step_Mode = 0;
            return;
        }
        if (PlatWindow_QuitAsked())
            return;
    }
}

} // namespace

void Idle_Frame()
{
    PlatDraw_Cls();
    Txt_DrawCentered("...", Screen_Center_X, Screen_Center_Y);
    PlatTime_Sleep(IDLE_MUTED_SLEEP_MS);
}

int GUI_RelayoutAll()
{
    MainMenu_Layout();
    Hog_LayoutButtons();
    MiniGames_PlaceBackBtn();
    WinMGames_PlaceBackBtn();
    Igi_Layout();
    Igi_LayoutButtons();
    Shop_LayoutBackButton();
    Help_Layout();
    Wallpapers_Layout();
    HighScores_Layout();
    Options_Layout();
    CrossPromo_Layout();
    Players_Layout();
    return 0;
}

void Main_Frame()
{
    // events of this frame: scripted input, then the window's (the flip's wait pumps them too)
    Script_RunFrame(Frame_Counter);
    if (AutoPlay_On)
        AutoPlay_Step();
    if (AutoPlay_On == 1)
        Castle_AutoPlayStep();
    PlatWindow_PumpEvents();

    KeyHit_S = PlatInput_KeyHit('S');
    KeyHit_D = PlatInput_KeyHit('D');
    KeyHit_E = PlatInput_KeyHit('E');
    Key_R_Hit = PlatInput_KeyHit('R');
    KeyHit_O = PlatInput_KeyHit('O');
    Key_LCtrl_Down = PlatInput_KeyDown(VK_LCONTROL) ? 1 : 0;
    Key_LShift_Down = PlatInput_KeyDown(VK_LSHIFT) ? 1 : 0;

    Gfx_MovedCount = 0;
    DebugDraw_ClearStatuses();
    if (Debug_Mode == 1)
        Debug_QueueWatches();

    FocusAndIdle();

    Input_Update();
    // the frame has read its clicks: their latches go now, so a click pressed and let go while
    // the flip below waits for its slot (it pumps the window's events) is the next frame's
    PlatInput_BeginFrame();
    GUITooltip::Reset();

    if (!PlatWindow_Minimised()) {
        if (Debug_Mode == 1 && PlatInput_KeyHit(VK_F1) > 0)
            Show_FPS = Show_FPS ? 0 : 1;
        if (Game_Mode == GAME_MODE_HOG)
            for (GUIBtn* b : hog_btns)
                if (b)
                    b->Update();
        Mouse_Over_Inventory = 0;
        InvFolder::HandleUIAll();
        Dlg_HandleUI();
        Gfx_NearestDist = GFX_PICK_DISTANCE;

        Story_Update();
        Game_DispatchFrame();
        // the main menu's frame runs after the dispatch, also when the dispatch just switched to it
        if (Game_Mode == GAME_MODE_MAINMENU)
            MainMenu_Frame();

        InvFolder::DrawAll();
        Dlg_DrawAll();
        Tut_DrawArrow();
        GUITooltip::Draw();
        Tut_Update();

        PlatDraw_SetClsColor(0, 0, 0);
        const bool i_down = PlatInput_KeyDown('I');
        if (PlatInput_KeyDown(VK_LCONTROL) && i_down) {
            Debug_Mode = 1;
            if (!Key_I_WasDown)
                Version_String += " ci";
        }
        Key_I_WasDown = i_down;

        if (Debug_Mode == 1)
            Debug_OverlayAndKeys();
        if (LogoPub_Alpha >= 0.0f)
            LogoPub_Draw(-2);
        PlatDraw_Flip(VIDEO_DRIVER == 1);
        if (Step_Mode == 1)
            StepModeWait();
    }

    if (PlatWindow_QuitAsked())
        Quit_Requested = 1;
    if (PlatWindow_Maximised() && WINDOWED_MODE == 1) {
        Windowed_Toggle();
        Config_WriteKey("WINDOWED_MODE", std::to_string(WINDOWED_MODE));
    }
    Timer_Update();
    if (PlatInput_KeyDown(VK_ESCAPE) && PlatInput_KeyDown('E'))
        Quit_Requested = 1;
    Frame_Counter += 1;
}

int Exit_SaveMode(int mode, int idle_state, int mode_before_idle)
{
    return idle_state == 1 && mode == GAME_MODE_IDLE ? mode_before_idle : mode;
}

int Exit_BoardFlag(int mode, int from_level)
{
    if (mode == GAME_MODE_INGAME)
        return 1;
    if (mode == GAME_MODE_HOG || mode == GAME_MODE_JIGSAW)
        return from_level == 1 ? 1 : 0;
    return 0;
}

// The save must see the game as the player left it. While minimised the mode is the idle mode, so
// the mode before it counts. A scene is left without a mode switch (a switch back to the board or
// the main menu would run enter actions that count a board entry or reload the saved match), and a
// jigsaw is not ended (ending it resumes, that is reloads, the saved match): both would change what
// is about to be saved.
void Main_ExitSequence()
{
    Game_Mode = Exit_SaveMode(Game_Mode, Idle_State, Game_Mode_Before_Idle);
    Idle_State = 0;
    const int board = Exit_BoardFlag(Game_Mode, Match_MinigameFromLevel);
    if (Game_Mode == GAME_MODE_HOG)
        Hog_Exit(1, 1);
    Match_SaveCurrent(LevelCrt, board);
    if (hog_crt > 0)
        Hog_SaveFile(1, 0, 0);
    InvFolder::SaveFileAll();
    Config_WriteKey("STORY_STEP", std::to_string(Story_Step));
    Config_WriteKey("WIDESCREEN_MODE", std::to_string(WIDESCREEN_MODE));
    Config_WriteKey("LOWRESOLUTION_MODE", std::to_string(LOWRESOLUTION_MODE));
    Config_WriteKey("WINDOWED_MODE", std::to_string(WINDOWED_MODE));
    ConfigBin_Save();
}

int Main_Loop()
{
    do {
        Main_Frame();
    } while (Quit_Requested != 1);
    Main_ExitSequence();
    return 0;
}
