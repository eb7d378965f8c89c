// platform/plat_audio.h — sounds and a channel mixer. Sounds decode from Ogg Vorbis or WAV into
// 16-bit PCM when loaded. Two drivers: SDL2 audio, and a silent one that still reports each sound
// as playing for its real length (measured on the game's clock). All values are clamped.
#pragma once

#include <string>

struct PlatSound;                                    // opaque; nullptr plays nothing

inline constexpr int PLAT_AUDIO_CHANNELS = 256;

enum PlatAudioDriver : int { PLAT_AUDIO_SILENT = 0, PLAT_AUDIO_SDL = 1 };

bool        PlatAudio_Init(PlatAudioDriver driver);  // falls back to silent when SDL audio fails
void        PlatAudio_Shutdown();
PlatAudioDriver PlatAudio_Driver();

PlatSound*  PlatAudio_Load(const std::string& url, bool loop = false);  // nullptr on failure
void        PlatAudio_Free(PlatSound* snd);          // stops its channels first
float       PlatAudio_Length(const PlatSound* snd);  // seconds
int         PlatAudio_Rate(const PlatSound* snd);    // native sample rate, Hz

int         PlatAudio_Play(PlatSound* snd);          // channel id (>= 0), or -1 when none free
void        PlatAudio_SetVolume(int ch, float vol);  // 0..1
void        PlatAudio_SetPan(int ch, float pan);     // -1 left .. 1 right
void        PlatAudio_SetRate(int ch, float hz);     // playback rate in Hz (native rate = normal)
void        PlatAudio_Pause(int ch);
void        PlatAudio_Resume(int ch);
void        PlatAudio_Stop(int ch);
bool        PlatAudio_IsPlaying(int ch);             // paused channels count as playing
void        PlatAudio_StopAll();

// Decoding alone (used by tools and tests): 16-bit interleaved PCM.
bool        PlatAudio_Decode(const std::string& url, std::string& pcm, int* channels, int* rate);
