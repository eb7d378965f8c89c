// platform/plat_audio_local.h — what the audio files share: the decoded sound, the channel table
// and the driver hooks. Only platform/plat_audio*.cpp (and the platform tests) include this; no
// SDL or Vorbis type appears here.
#pragma once

#include "platform/plat_audio.h"

#include <cstdint>
#include <vector>

inline constexpr int   PLAT_AUDIO_OUT_RATE   = 44100;      // the mixer's output: Hz, stereo, S16
inline constexpr float PLAT_AUDIO_MIN_RATE   = 100.0f;     // playback rate clamp, Hz
inline constexpr float PLAT_AUDIO_MAX_RATE   = 192000.0f;
inline constexpr int   PLAT_AUDIO_MAX_SECONDS = 1200;      // longer sounds are cut (a 20-minute cap)
inline constexpr int   PLAT_AUDIO_GAIN_ONE   = 65536;      // channel gains are 16.16 fixed point

struct PlatSound {
    std::vector<int16_t> pcm;       // interleaved; frames + 1 frames: the last is a guard frame (the
                                    // first frame for a looping sound, silence otherwise) so the
                                    // interpolation never reads past the end
    int      channels = 1;          // 1 or 2
    int      rate     = PLAT_AUDIO_OUT_RATE;
    uint32_t frames   = 0;
    bool     loop     = false;
};

struct PlatAudioChannel {
    PlatSound* snd    = nullptr;    // nullptr: free
    bool       paused = false;
    uint64_t   pos    = 0;          // position in the sound, frames in 32.32 fixed point
    uint64_t   step   = 0;          // pos advance per output frame (rate / PLAT_AUDIO_OUT_RATE)
    float      volume = 1.0f;
    float      pan    = 0.0f;
    float      rate   = 0.0f;       // Hz
    int32_t    gain_l = PLAT_AUDIO_GAIN_ONE;
    int32_t    gain_r = PLAT_AUDIO_GAIN_ONE;
};

struct PlatAudioState {
    PlatAudioDriver  driver = PLAT_AUDIO_SILENT;
    PlatAudioChannel channels[PLAT_AUDIO_CHANNELS];
    uint64_t         silent_start = 0;      // PlatTime counter when the silent clock was last synced
    uint64_t         silent_done  = 0;      // output frames already applied since silent_start
};

extern PlatAudioState PlatAudioMix;               // plat_audio_mix.cpp; guarded by AudioDrv_Lock

// Mixer (plat_audio_mix.cpp). Both run with the lock held.
void AudioMix_Render(int16_t* out, int frames);      // interleaved stereo at PLAT_AUDIO_OUT_RATE
void AudioMix_Advance(uint64_t frames);              // moves every channel on without sound

// Decoding (plat_audio_decode.cpp): bytes of a WAV or Ogg Vorbis file; name is for log lines.
bool AudioDecode_Bytes(const std::string& bytes, const std::string& name,
                       std::vector<int16_t>& pcm, int* channels, int* rate);

// SDL driver (plat_audio_sdl.cpp).
bool AudioSdl_Open();                                // false (and a log line) when no device opens
void AudioSdl_Close();
void AudioDrv_Lock();                                // no-op unless the SDL device is open
void AudioDrv_Unlock();

// Silent driver (plat_audio_silent.cpp): applies the time passed on PlatTime's clock.
void AudioSilent_Start();
void AudioSilent_Sync();
