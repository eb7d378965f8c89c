// platform/plat_audio.h — sounds and a channel mixer. Short sounds decode from Ogg Vorbis or WAV
// into 16-bit PCM when loaded; long Ogg sounds (music, the ambient wind) stay compressed in memory
// and each channel that plays one decodes it as it goes. Two drivers: SDL2 audio, and a silent one
// that still reports each sound as playing for its real length at its rate (measured on the game's
// clock). All values are clamped where they are used; the caller's own values are its business.
#pragma once

#include <string>

struct PlatSound;                                    // opaque; nullptr plays nothing

inline constexpr int PLAT_AUDIO_CHANNELS = 256;

enum PlatAudioDriver : int { PLAT_AUDIO_SILENT = 0, PLAT_AUDIO_SDL = 1 };

bool        PlatAudio_Init(PlatAudioDriver driver);  // falls back to silent when SDL audio fails
void        PlatAudio_Shutdown();
PlatAudioDriver PlatAudio_Driver();

PlatSound*  PlatAudio_Load(const std::string& url, bool loop = false);  // nullptr on failure
// The same from the file's bytes; name is for log lines.
PlatSound*  PlatAudio_LoadBytes(const std::string& bytes, const std::string& name, bool loop = false);
void        PlatAudio_Free(PlatSound* snd);          // stops its channels first
float       PlatAudio_Length(const PlatSound* snd);  // seconds
int         PlatAudio_Rate(const PlatSound* snd);    // native sample rate, Hz
bool        PlatAudio_IsStreamed(const PlatSound* snd);   // kept compressed, decoded while playing
size_t      PlatAudio_MemoryBytes(const PlatSound* snd);  // what the sound keeps in memory

// A channel handle names one play: the slot it runs in plus a generation, so once that play ends
// or is stopped, the handle names nothing (no call through it reaches a later sound in the slot).
int         PlatAudio_Cue(PlatSound* snd);           // a new channel, paused at the start; -1 none
int         PlatAudio_Play(PlatSound* snd);          // cue and resume
void        PlatAudio_SetVolume(int ch, float vol);  // 0..1
void        PlatAudio_SetPan(int ch, float pan);     // -1 left .. 1 right
void        PlatAudio_SetRate(int ch, float factor); // of the sound's own rate: 1 normal, 0.5 half
void        PlatAudio_SetDepth(int ch, float depth); // kept with the channel; not heard
void        PlatAudio_Pause(int ch);
void        PlatAudio_Resume(int ch);
void        PlatAudio_Stop(int ch);
bool        PlatAudio_IsPlaying(int ch);             // paused channels count as playing
void        PlatAudio_StopAll();

// What a live channel holds, values as clamped for use; false for a handle that names nothing.
struct PlatAudioChannelInfo {
    const PlatSound* snd = nullptr;
    float volume = 0, pan = 0, rate = 0, depth = 0;
    bool  paused = false;
};
bool        PlatAudio_Query(int ch, PlatAudioChannelInfo* out);

// Decoding alone (used by tools and tests): 16-bit interleaved PCM.
bool        PlatAudio_Decode(const std::string& url, std::string& pcm, int* channels, int* rate);
