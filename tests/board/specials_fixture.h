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
#include "platform/plat_audio.h"
#include "platform/plat_file.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

#include <cstdint>
#include <string>

// Gives each named sound the tests count a short silent sound of its own, so that the plays of two
// sounds can be told apart (start-up loads none in the tests).
inline void Specials_TestSounds()
{
    static const std::string wav = [] {
        std::string w = "RIFF";
        auto put = [&w](uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) w += (char)((v >> (8 * i)) & 0xFF);
        };
        put(36 + 8, 4);
        w += "WAVEfmt ";
        put(16, 4);
        put(1, 2);                           // PCM, mono, 22050 Hz, 16 bits
        put(1, 2);
        put(22050, 4);
        put(44100, 4);
        put(2, 2);
        put(16, 2);
        w += "data";
        put(8, 4);
        w += std::string(8, '\0');
        return w;
    }();
    static const bool made = [] {
        PlatPack_Register("./test/specials/tick.wav", reinterpret_cast<const uint8_t*>(wav.data()), wav.size());
        for (Sound* snd : {&Snd_SpellBomb, &Snd_LauncherActivate, &Snd_KeyLock, &Snd_CollectMana, &Snd_CoinTake,
                           &Snd_ManaTake, &Snd_ManaAppears1, &Snd_ManaAppears2, &Snd_CoinAppears1, &Snd_CoinAppears2})
            if (!*snd) *snd = PlatAudio_Load(std::string(PLAT_INCBIN_PREFIX) + "./test/specials/tick.wav");
        return true;
    }();
    (void)made;
}

class SpecialsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Board_TestRules(0);
        LevelCrt = 10;
        Relaxed_Mode = 1;
        Game_paused = 0;
        IngameIntro_On = 0;
        Fx_RecordReset();
        Match_saved_bought_hammer_refill = 0;
        Inv_Record.clear();
        Specials_TestSounds();
    }
    static PieceRef At(int x, int y) { return Table[x][y]->piece_id; }
};
