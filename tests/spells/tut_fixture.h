// tests/spells/tut_fixture.h — the tutorial's tests start here: the board and the HUD laid out for
// a 1024 x 768 screen, the tutorial's steps read once, and before each test no box open, the
// tutorial reset and switched on, a timed level on the board screen with no click pending.
#pragma once

#include "tests/spells/spells_fixture.h"

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "spells/tut_local.h"

#include <string>

class TutFixture : public SpellsFixture {
protected:
    static void SetUpTestSuite()
    {
        Board_TestReset();
        Board_TestRules(0);                 // the HUD laid out for its 1024 x 768 screen
        Img_LoadGameImages();
        Img_LoadDialogImages();
        Igi_Load();
        Tut_Init();
    }
    static void CleanTutorial()
    {
        while (Dlg_AnyOpen()) Dlg_Close();
        Tut_Reset();
        Tut_Off = 0;
        tut_arrow_on = 0;
        tut_closing_type = 0;
        Game_Mode = GAME_MODE_INGAME;
        Game_paused = 0;
        Relaxed_Mode = RELAXED_TIMED;
        User_ScrollSpeed = 0;
        Screen_Center_X = 512;
        Screen_Center_Y = 384;
        Room_TilesLeft = BDPstillinRoom = BDP_Visible = GoldTile_VisibleCrtRoom = 0;
        mouse_left_pushed = Mouse_L_released = mouse_dragging = 0;
        Swap_Matched = 0;
        Hammer_Points = 0;
    }
    // The armed steps as "step/timer" in step order, `except` left out.
    static std::string Armed(int except)
    {
        std::string out;
        for (int i = 0; i < TUT_STEPS; ++i)
            if (i != except && Tut_Steps[i].condition != 0)
                out += (out.empty() ? "" : " ") + std::to_string(i) + "/" + std::to_string(Tut_Steps[i].timer);
        return out;
    }
};
