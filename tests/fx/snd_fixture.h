// tests/fx/snd_fixture.h — the sound tests' world: the silent mixer on the virtual clock, sounds
// made in memory, a player with chosen volumes, and frames stepped as the headless game steps them.
#pragma once

#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_audio.h"
#include "platform/plat_random.h"
#include "platform/plat_time.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// A mono 16-bit WAV of `seconds` of a quiet constant, at 22050 Hz.
inline std::string Fx_TestWav(double seconds)
{
    const uint32_t frames = (uint32_t)(seconds * 22050), bytes = frames * 2;
    std::string s = "RIFF";
    auto put32 = [&s](uint32_t v) { for (int i = 0; i < 4; ++i) s += (char)(v >> (8 * i)); };
    auto put16 = [&s](uint16_t v) { s += (char)(v & 0xff); s += (char)(v >> 8); };
    put32(36 + bytes);
    s += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(22050);
    put32(44100);
    put16(2);
    put16(16);
    s += "data";
    put32(bytes);
    for (uint32_t i = 0; i < frames; ++i) put16(100);
    return s;
}

class FxSoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        was_virtual_ = PlatTime_IsVirtual();
        PlatTime_SetVirtual(true);
        PlatAudio_Init(PLAT_AUDIO_SILENT);
        Snd_InitAll();
        // what it loaded is freed after the test, even when a test puts its own sound in a slot
        for (Sound snd : Event_Sounds) made_.push_back(snd);
        for (Sound snd : Ambient_Sounds) made_.push_back(snd);
        Snd_Muted = 0;
        PLAYER_CRT = 0;
        FX_VOL[0] = 0.5f;
        Mus_Vol[0] = 1.0f;
        Amb_Vol[0] = 1.0f;
        screen_dx = 1000;
        screen_dy = 800;
        Relaxed_Mode = 0;
        Frames(16.0f);
        PlatRand_Seed(4321);
        for (int& n : Snd_EventPlays) n = 0;
    }
    void TearDown() override
    {
        PlatAudio_Shutdown();
        // every sound the tables hold, loaded by Snd_InitAll or made here, freed once
        std::set<Sound> all(made_.begin(), made_.end());
        for (Sound* table : {Event_Sounds, Music_Tracks, Ambient_Sounds, Intro_Voices}) {
            const int n = table == Event_Sounds ? EVENT_SOUNDS : table == Music_Tracks ? MUSIC_TRACKS
                        : table == Ambient_Sounds ? AMBIENT_SOUNDS : INTRO_VOICES;
            for (int i = 0; i < n; ++i) {
                all.insert(table[i]);
                table[i] = nullptr;
            }
        }
        all.erase(nullptr);
        for (Sound s : all) PlatAudio_Free(s);
        PlatTime_SetVirtual(was_virtual_);
    }
    // A sound of that length, freed after the test.
    Sound Make(double seconds)
    {
        made_.push_back(PlatAudio_LoadBytes(Fx_TestWav(seconds), "test.wav"));
        return made_.back();
    }
    static void Frames(float ms)
    {
        Frame_ms = ms;
        Frame_dt_s = ms / 1000.0f;
    }
    // One frame of time on the mixer's clock.
    static void Pass(double ms) { PlatTime_Advance((uint64_t)(ms * 1000)); }
    static PlatAudioChannelInfo Info(SndChannel ch)
    {
        PlatAudioChannelInfo info;
        EXPECT_TRUE(PlatAudio_Query(ch, &info)) << "channel " << ch << " plays nothing";
        return info;
    }

    bool was_virtual_ = false;
    std::vector<Sound> made_;
};
