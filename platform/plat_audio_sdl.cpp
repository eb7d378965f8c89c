// platform/plat_audio_sdl.cpp — the SDL2 audio driver: one device at 44100 Hz, stereo, signed
// 16 bits, whose callback renders the mixer on SDL's audio thread. SDL holds the device lock while
// the callback runs; AudioDrv_Lock takes the same lock for the game's side.
#include "platform/plat_audio_local.h"

#include <cstdio>

#include <SDL.h>

namespace {

const int SDL_AUDIO_BUFFER_FRAMES = 1024;      // about 23 ms at 44100 Hz

SDL_AudioDeviceID AudioDevice = 0;             // 0: not open

void SDLCALL AudioCallback(void*, Uint8* stream, int len)
{
    AudioMix_Render(reinterpret_cast<int16_t*>(stream), len / 4);
}

} // namespace

bool AudioSdl_Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "SDL audio could not start: %s\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq     = PLAT_AUDIO_OUT_RATE;
    want.format   = AUDIO_S16SYS;
    want.channels = 2;
    want.samples  = SDL_AUDIO_BUFFER_FRAMES;
    want.callback = AudioCallback;
    // no changes allowed: SDL converts to whatever the device really takes
    AudioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (AudioDevice == 0) {
        std::fprintf(stderr, "SDL audio device could not open: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(AudioDevice, 0);
    return true;
}

void AudioSdl_Close()
{
    if (AudioDevice == 0) return;
    SDL_CloseAudioDevice(AudioDevice);           // waits for a running callback to finish
    AudioDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDrv_Lock()
{
    if (AudioDevice != 0) SDL_LockAudioDevice(AudioDevice);
}

void AudioDrv_Unlock()
{
    if (AudioDevice != 0) SDL_UnlockAudioDevice(AudioDevice);
}
