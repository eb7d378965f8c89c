// The board state the special-piece and item tests start from: a 60 fps frame, level 10, relaxed
// style, play running, an empty effect log.
#pragma once

#include <gtest/gtest.h>

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/spells.h"

class SpecialsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Frame_ms = 16.0f;
        Frame_dt_s = 0.016f;
        Frame_Counter = 0;
        Avg_FPS = 30;
        LevelCrt = 10;
        PLAYER_CRT = 0;
        FX_VOL[0] = 0.5f;
        Relaxed_Mode = 1;
        Game_paused = 0;
        IngameIntro_On = 0;
        screen_dx = 1024;
        screen_dy = 768;
        Specials_LogReset();
    }
    static PieceRef At(int x, int y) { return Table[x][y]->piece_id; }
};
