// core/devpanels.cpp — the developer mode's three panels: the watch values, the cheat panel and
// the frame-rate panel, drawn over the finished page.
#include "core/core.h"

#include <cstdio>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "flow/frontend.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

namespace {

// Our drawing layer has no font of its own: the smallest plain size of the font table stands in.
constexpr int DEBUG_FONT = 3;
// Index 27 of the font table is a family 1 font of size 16, which matches the 16-pixel line step
// in DrawCheatPanel; change the two together.
constexpr int CHEAT_FONT = 27;
// Row step in pixels, leaving a little room around the size 12 font at index 3.
constexpr int FPS_LINE = 15;
constexpr int FPS_COL2 = 260;               // x of a line's second value

std::string Num(int v) { return std::to_string(v); }
// The argument's type picks the overload: an int prints whole, while a float keeps three rounded
// decimals, so 1.640625 reads "1.641". A double or an unsigned value matches neither better than
// the other and does not compile without a cast.
std::string Num(float v)
{
    char buf[32];
    // snprintf stops at the buffer's end, so a huge float loses its tail rather than overrunning
    // buf.
    std::snprintf(buf, sizeof buf, "%.3f", (double)v);
    return buf;
}

void DrawWatches()
{
    Font_Select(DEBUG_FONT);
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    // Entries are only read here, so one stays on screen for as long as its status is non-zero.
    for (const Debug_Draw_Info& e : Debug_Draw_Ring) {
        if (e.status == 0)
            continue;
        // The number is cut to five characters, not rounded: a floating value of 12.3456 becomes
        // "12.345600" and then "12.34". A minus sign and the decimal point count towards the five.
        const std::string text = e.name + std::to_string(e.value).substr(0, 5);
        // A black copy at 75% opacity, one pixel left and down, goes first so the white text lands
        // on top and stays readable over bright artwork.
        PlatDraw_SetColor(0, 0, 0);
        PlatDraw_SetAlpha(0.75f);
        PlatDraw_Text((float)(e.X - 1), (float)(e.Y + 1), text);
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_SetAlpha(1.0f);
        PlatDraw_Text((float)e.X, (float)e.Y, text);
    }
}

void DrawCheatPanel()
{
    Font_Select(CHEAT_FONT);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(1.0f);
    // The panel sits at the top left until the mouse enters that corner, then starts at y 200 to
    // uncover what is under the pointer. A mouse at (199, 83) moves it; at (200, 83) it stays at y
    // 4.
    const int y0 = (PlatInput_MouseX() < 200 && PlatInput_MouseY() < 84) ? 200 : 4;
    std::vector<std::string> lines;
    lines.push_back("HOG: " + Num(Dev_SceneNbr) + (hog_completed == 2 ? " Complete, wait Ctrl+F " : ""));
    lines.push_back("Folder: " + Num(Edited_Folder));
    lines.push_back("Chapter : " + Num(Chapter) + "  Story Step : " + Num(Story_Step) +
                    " Current level : " + Num(LevelCrt));
    lines.push_back(hog_crt != -1 && hog_crt != Edited_Folder ? "HOG_crt: " + Num(hog_crt) : "HOG_crt: -1 !");
    lines.push_back("Current Castle : " + Num(Current_Castle) + " scene nbr " + Num(Dev_CastleSceneNbr));
    lines.push_back("Mandatory price : " + Num(Mandatory_price));
    lines.push_back("Match_PlayedTime : " + Num(Match_PlayedTime / 1000));
    // Rows follow the order of the pushes, 16 pixels apart: with y0 at 4 the third row is drawn at
    // y 36.
    for (size_t i = 0; i < lines.size(); ++i)
        PlatDraw_Text(4, (float)(y0 + 16 * (int)i), lines[i]);
}

// One row of the frame-rate panel. An empty left text drops the whole row, even if right is set.
struct FpsLine {
    std::string left, right;                // right: "" when the line has one value
};

// Builds the rows afresh on each call, so they show the values of that moment, in screen order.
// Two rows guard an array index: the music volume falls back to player 0 when PLAYER_CRT is out of
// range, and the hog state row gets an empty left text when hog_crt is, so Hog_state is not read
// outside its scenes.
std::vector<FpsLine> FpsLines()
{
    // The int copy settles which Num overload is used, whatever integer type the counter has.
    const int live_particles = Particle_Count;
    return {
        { "inst FPS=" + Num(inst_FPS), "" },
        { "Avg FPS=" + Num(Avg_FPS), "" },
        { "Effects moving =" + Num(Gfx_MovedCount), "Effects live =" + Num(Gfx_LiveCount) },
        { "Snow flakes live =" + Num(live_particles), "" },
        { " Channel_current " + Num(Channel_current), " Channel_prev " + Num(Channel_prev) },
        { " - Fade In =" + Num(Music_FadeInVol), " - Fade out =" + Num(Music_FadeOutVol) },
        { "Mus Vol =" + Num(Mus_Vol[PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? PLAYER_CRT : 0]), "" },
        { "Castle =" + Num(Current_Castle), "" },
        { "BDPstillinRoom " + Num(BDPstillinRoom), "" },
        { "Level=" + Num(LevelCrt), "" },
        { "Mouse X=" + Num(PlatInput_MouseX()), " Mouse Y=" + Num(PlatInput_MouseY()) },
        { PlatDraw_Driver() == PLAT_DRIVER_OPENGL ? "video driver = OpenGL" : "video driver = software", "" },
        { "mouse L state = " + Num(mouse_L_state), "" },
        { "mouse_left_pushed = " + Num(mouse_left_pushed), "Mouse L released " + Num(Mouse_L_released) },
        { "mouse_right_pushed = " + Num(mouse_right_pushed), "Mouse R released " + Num(Mouse_R_released) },
        { "mouse dragging = " + Num(mouse_dragging), "" },
        { "Touch X : " + Num(Touch_X), " Y : " + Num(Touch_Y) },
        { "PrevTouch X : " + Num(PrevTouch_X), " Y : " + Num(PrevTouch_Y) },
        { "Touch Flags : " + Num(Touch_Flags), "" },
        { "Previous Touch Flags : " + Num(Previous_Touch_Flags), "" },
        { "New Touch event : " + Num(New_Touch_event), "" },
        { "conv_dlg_crt_id: " + Num(conv_dlg_crt_id), "" },
        { "STORY STEP: " + Num(Story_Step), "" },
        { "Current Level: " + Num(LevelCrt), "" },
        { "Stored Level: " + Num(Stored_Level), "" },
        { "Hammer_Points: " + Num(Hammer_Points), "" },
        { "Game Mode: " + Num(Game_Mode), " Relaxed mode " + Num(Relaxed_Mode) },
        { "Coef Gold :" + Num(Coef_Gold), " Match Gold :" + Num(Match_money) },
        { "Snow density: " + Num(Snow_density), "" },
        { "Hog completed: " + Num(hog_completed), "" },
        { "Hog nbr: " + Num(hog_crt), "" },
        { hog_crt >= 0 && hog_crt < HOG_SCENES ? "Hog state: " + Num(Hog_state[hog_crt]) : "", "" },
        { "tutorial crt: " + Num(Tutorial_crt), "" },
        { "tut_arrow_on: " + Num(tut_arrow_on), "" },
        { "gamezone_dx: " + Num(gamezone_dx), " DY " + Num(gamezone_dy) },
        { "X upscale: " + Num(X_upscale), "" },
        { "Y upscale: " + Num(Y_upscale), "" },
        { "X downscale: " + Num(X_downscale), "" },
        { "Y downscale: " + Num(Y_downscale), "" },
        { "Auto Hide: " + Num(Auto_Hide), "" },
        { "Closest_Screen_X: " + Num(Closest_Screen_X), " Closest_Screen_Y : " + Num(Closest_Screen_Y) },
        { "Screen_X: " + Num(Screen_X), " Screen_Y : " + Num(Screen_Y) },
        { "OS Horiz" + Num(OS_Horiz_Res), " OS_Vert_Res : " + Num(OS_Vert_Res) },
        { "Match_WinStates : " + Num(Match_WinStates), "" },
        { "level_is_running : " + Num(level_is_running), "" },
        { "screend dx : " + Num(screen_dx), " screen dy " + Num(screen_dy) },
        { "User_ScrollSpeed : " + Num(User_ScrollSpeed), "" },
        { "AUTOSCROLL_DECELERATION : " + Num(AUTOSCROLL_DECELERATION), "" },
        { "Total Time played : " + Num(Total_Time_played / 1000), "" },
        { "Time played : " + Num(Match_PlayedTime / 1000), "" },
    };
}

void DrawFpsPanel()
{
    Font_Select(DEBUG_FONT);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    PlatDraw_SetAlpha(1.0f);
    int y = 0;
    for (const FpsLine& l : FpsLines()) {
        // Skipping before y advances closes the gap, so the following row takes the dropped row's
        // place.
        if (l.left.empty())
            continue;
        PlatDraw_Text(0, (float)y, l.left);
        if (!l.right.empty())
            PlatDraw_Text(FPS_COL2, (float)y, l.right);
        y += FPS_LINE;
    }
}

}  // namespace

// The panels have independent switches and later ones draw over earlier ones. DisplayFpsmode turns
// on the watch values, not the frame-rate panel, which depends on Show_FPS. Each panel selects its
// own font, colour and blend because the one before it may have been skipped.
void Debug_DrawPanels()
{
    PlatDraw_ResetState();
    if (DisplayFpsmode > 0)
        DrawWatches();
    // Holding S hides the cheat panel for as long as the key is down, without changing Cheat_Mode.
    if (Cheat_Mode == 1 && !PlatInput_KeyDown('S'))
        DrawCheatPanel();
    if (Show_FPS == 1)
        DrawFpsPanel();
    // The panels leave their own colour, alpha and blend set, so the state is reset again before
    // other drawing follows.
    PlatDraw_ResetState();
}
