// tests/spells/wizards_fixture.h — the level screen's interface and the seven wizards made as at
// start-up, no wizard handed out, a level in the timed style at 16 ms a frame.
#pragma once

#include "tests/spells/spells_fixture.h"

#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "fx/fx.h"

class WizardsFixture : public SpellsFixture {
protected:
    static void SetUpTestSuite()
    {
        Board_TestReset();
        Img_LoadGameImages();
        Igi_Load();
        WizardsHall_Init();
    }
    void SetUp() override
    {
        SpellsFixture::SetUp();
        WizardsHall_Init();                 // every wizard as at start-up
        Wizards_LevelStart();
        Wizards_Active_Count = 0;
        Gfx_ClearAll();
        Ingame_GainFactor = 1.0f;
        Relaxed_Mode = RELAXED_TIMED;
        Frame_dt_s = 0.016f;
        Frame_ms = 16.0f;
        Game_Mode = GAME_MODE_INGAME;
    }
    void TearDown() override
    {
        Wizards_LevelStart();
        SpellsFixture::TearDown();
        Game_Mode = GAME_MODE_INGAME;
    }
};
