// tests/spells/spells_fixture.h — the spell table built once, every cast state cleared, a level
// where mana counts, the whole screen the game zone and the view at the board's origin.
#pragma once

#include "tests/board/specials_fixture.h"

#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/input.h"
#include "spells/spells.h"
#include "spells/spells_local.h"

class SpellsFixture : public SpecialsFixture {
protected:
    void SetUp() override
    {
        SpecialsFixture::SetUp();
        static const bool sounds = [] {
            for (Sound* snd : {&Snd_PieceSwap, &Snd_SpellShuffle, &Snd_SpellFireball, &Snd_SpellLightning,
                               &Snd_SpellChromaFrenzy, &Snd_SpellChainDestroy, &Snd_WoodboxBreak})
                if (!*snd) *snd = PlatAudio_Load(std::string(PLAT_INCBIN_PREFIX) + "./test/specials/tick.wav");
            return true;
        }();
        (void)sounds;
        Spells_Init();
        Spells_ResetAll();
        Spells_ClearOwned();
        Wizard_Select(-1);
        Wizard_Btn = nullptr;
        Match_Mana = 150;
        Match_ManaLevel = 0;
        level_is_running = 1;
        Mouse_R_ShortClick = 0;
        Screen_X = Screen_Y = 0;
        for (int& s : Dialog_Seen) s = 0;
        Some_Chains_in_That_Room = Chains_Scan_Total = 0;
        Some_ProxyFog_in_That_Level = ProxyFog_Count_Active = 0;
    }
    void TearDown() override
    {
        Spells_ResetAll();
        Wizard_Select(-1);
    }
    // The spell owned at `level`, its entry enabled as the interface does, and its button pressed.
    static int Take(int spell, int level = 0)
    {
        Spell_SetLevel(spell, level);
        const int index = Spell_GetIndex(spell);
        Spell_Datas[index].enabled = 1;
        Spell_Types[index]->OnInterfClick(index);
        return index;
    }
    // The pointer over the centre of cell (x, y), the hovered cell with it.
    static void PointAt(int x, int y)
    {
        Mouse_X = x * Cell_DX + Cell_HalfDX - Screen_X;
        Mouse_Y = y * Cell_DY + Cell_HalfDY - Screen_Y;
        Mouse_BoardPos = Point{Mouse_X + Screen_X, Mouse_Y + Screen_Y};
        Cell_Hovered = Point{x, y};
        Mouse_in_Table = Table_InBounds(x, y) ? 1 : 0;
    }
    static void ClickAt(int x, int y)
    {
        PointAt(x, y);
        Spells_OnTableClick();
    }
    // n frames of the match-3 mode's spell steps: the actions, then the held spells' previews.
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Spells_UpdateActions();
            Spells_UpdateSticked();
        }
    }
};
