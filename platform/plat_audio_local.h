// platform/plat_audio_local.h — what the audio files share: the sound, the channel table and the
// driver hooks. Only platform/plat_audio*.cpp (and the platform tests) include this; no SDL or
// Vorbis type appears here.
#pragma once

#include "platform/plat_audio.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int   PLAT_AUDIO_OUT_RATE    = 44100;     // the mixer's output: Hz, stereo, S16
inline constexpr float PLAT_AUDIO_MIN_RATE    = 0.01f;     // playback rate clamp, factor of the
inline constexpr float PLAT_AUDIO_MAX_RATE    = 8.0f;      // sound's own rate
inline constexpr int   PLAT_AUDIO_MAX_SECONDS = 1200;      // longer sounds are cut (a 20-minute cap)
inline constexpr int   PLAT_AUDIO_GAIN_ONE    = 65536;     // channel gains are 16.16 fixed point
inline constexpr int   PLAT_AUDIO_STREAM_SECONDS = 12;     // Ogg sounds longer than this stream
inline constexpr int   PLAT_AUDIO_STREAM_FRAMES  = 4096;   // a streaming channel's decoded window

struct AudioStream;                 // one Vorbis decoder over a sound's bytes (plat_audio_decode.cpp)
struct SoundDecodeJob;              // a sound's samples being decoded on another thread

struct PlatSound {
    std::vector<int16_t> pcm;       // interleaved; frames + 1 frames: the last is a guard frame (the
                                    // first frame for a looping sound, silence otherwise) so the
                                    // interpolation never reads past the end. Empty when streamed.
    // A streamed sound's Ogg file, read as it plays from one of three places: the bytes kept here
    // (a sound made from bytes in memory), the program's own packed copy, or the file on disk,
    // which each playing channel opens for itself (a file gone since the load plays silence).
    std::string packed;
    const char* packed_at   = nullptr;
    size_t      packed_size = 0;
    std::string packed_path;
    bool     streamed = false;
    int      channels = 1;          // 1 or 2
    int      rate     = PLAT_AUDIO_OUT_RATE;
    uint32_t frames   = 0;
    bool     loop     = false;
    // Set while another thread decodes the samples: until SoundReady, the game's thread reads only
    // channels, rate, loop and streamed, and leaves pcm and frames alone.
    SoundDecodeJob* pending = nullptr;
};

struct PlatAudioChannel {
    PlatSound* snd    = nullptr;    // nullptr: free
    int      gen      = 0;          // generation of the play in this slot (handles carry it)
    bool     paused   = false;
    uint64_t pos      = 0;          // position in the sound, frames in 32.32 fixed point
    uint64_t step     = 0;          // pos advance per output frame
    float    volume   = 1.0f;
    float    pan      = 0.0f;
    float    rate     = 1.0f;       // factor of the sound's own rate
    float    depth    = 0.0f;
    int32_t  gain_l   = PLAT_AUDIO_GAIN_ONE;
    int32_t  gain_r   = PLAT_AUDIO_GAIN_ONE;
    // streamed sounds: the decoder and the window of decoded frames [win_first, win_first + win_count)
    AudioStream* stream = nullptr;  // kept after the play ends; closed by the game's thread
    std::vector<int16_t> win;       // (PLAT_AUDIO_STREAM_FRAMES + 1) x channels
    uint64_t win_first = 0;
    uint32_t win_count = 0;
    bool     win_dry = false;       // the window ends where the decoded data ends
};

struct PlatAudioState {
    PlatAudioDriver  driver = PLAT_AUDIO_SILENT;
    PlatAudioChannel channels[PLAT_AUDIO_CHANNELS];
    int              next_slot = 0;         // where the search for a free slot starts
    uint64_t         silent_start = 0;      // PlatTime counter when the silent clock was last synced
    uint64_t         silent_done  = 0;      // output frames already applied since silent_start
};

extern PlatAudioState PlatAudioMix;               // plat_audio_mix.cpp; guarded by AudioDrv_Lock

// Mixer (plat_audio_mix.cpp). Both run with the lock held.
void AudioMix_Render(int16_t* out, int frames);      // interleaved stereo at PLAT_AUDIO_OUT_RATE
void AudioMix_Advance(uint64_t frames);              // moves every channel on without sound
int  AudioMix_Handle(int slot);                      // the handle of the play now in a slot

// Decoding (plat_audio_decode.cpp): bytes of a WAV or Ogg Vorbis file; name is for log lines.
// A sound as loaded: decoded whole into pcm (with room for one more frame), or, for an Ogg file
// longer than the stream_seconds asked (0: none streams), only measured to be decoded as it plays.
struct AudioLoad {
    std::vector<int16_t> pcm;
    int      channels = 0, rate = 0;
    bool     streamed = false;
    uint64_t frames = 0;            // streamed only; a decoded sound's length is its pcm
    bool     later = false;         // only opened: its samples are for AudioDecode_Rest
};
// The file is opened and decoded once; false (and a log line) when it will not play. With later, a
// short Ogg sound whose first packets decode is only opened and checked (out->later).
bool AudioDecode_Load(const char* data, size_t size, const std::string& name, int stream_seconds, AudioLoad* out,
                      bool later = false);
// The samples of an Ogg file AudioDecode_Load left for later (any thread); false (and a log line)
// when none decode.
bool AudioDecode_Rest(const char* data, size_t size, const std::string& name, int channels, int rate,
                      std::vector<int16_t>& pcm);
bool AudioDecode_Bytes(const std::string& bytes, const std::string& name,
                       std::vector<int16_t>& pcm, int* channels, int* rate);
// Reads an Ogg file's header and length without decoding it all; false when it will not play.
bool AudioStream_Probe(const std::string& bytes, const std::string& name,
                       int* channels, int* rate, uint64_t* frames);
AudioStream* AudioStream_Open(const PlatSound* snd);        // nullptr when it does not open
// Up to frames frames into dst (interleaved); the count read, 0 at the end, -1 broken data.
long AudioStream_Read(AudioStream* s, int16_t* dst, int frames);
bool AudioStream_Seek(AudioStream* s, uint64_t frame);
void AudioStream_Close(AudioStream* s);

// SDL driver (plat_audio_sdl.cpp).
bool AudioSdl_Open();                                // false (and a log line) when no device opens
void AudioSdl_Close();
void AudioDrv_Lock();                                // no-op unless the SDL device is open
void AudioDrv_Unlock();

// Silent driver (plat_audio_silent.cpp): applies the time passed on PlatTime's clock.
void AudioSilent_Start();
void AudioSilent_Sync();
