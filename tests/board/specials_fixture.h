// The board state the special-piece and item tests start from: a 60 fps frame, level 10, relaxed
// style, play running, an empty effect log.
#pragma once

#include "tests/board/board_fixture.h"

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
        Board_TestRules(0);
        LevelCrt = 10;
        Relaxed_Mode = 1;
        Game_paused = 0;
        IngameIntro_On = 0;
        Specials_LogReset();
    }
    static PieceRef At(int x, int y) { return Table[x][y]->piece_id; }
};
