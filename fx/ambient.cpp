// fx/ambient.cpp — the ambient wind under every screen: one long sound on its own channel whose
// volume breathes between the player's ambient volume and half of it, restarted when it ends.
#include "fx/fx_local.h"

#include <utility>

#include "core/core.h"
#include "platform/plat_audio.h"
#include "platform/plat_random.h"

Sound      Ambient_Sounds[AMBIENT_SOUNDS] = {};
SndChannel Ambient_Channels[AMBIENT_CHANNELS] = {SND_NO_CHANNEL, SND_NO_CHANNEL, SND_NO_CHANNEL, SND_NO_CHANNEL};
int   Ambient_Channel = 0, Ambient_OtherChannel = 1;
int   Ambient_SoundIdx = 0, Ambient_OtherSoundIdx = 1;
float Ambient_Vol = 0.0f;
int   Ambient_Phase = 0;
int   Ambient_Timer = 0;
int   Ambient_Lock = 0;

namespace {

const float AMBIENT_START_VOL = 0.001f;
const float AMBIENT_SLOPE     = 0.00005f;   // volume a millisecond, rising or falling
enum { PHASE_RISING = 0, PHASE_HIGH = 1, PHASE_FALLING = 2, PHASE_LOW = 3 };

// Plays sound entry idx on channel entry ch, replacing what it played; nothing at volume 0. It
// starts at the volume now applied, never louder for a moment before the caller sets its own.
void PlayOn(int ch, int idx)
{
    if (Fx_AmbientVolume() == 0.0f || ch < 0 || ch >= AMBIENT_CHANNELS || idx < 0 || idx >= AMBIENT_SOUNDS)
        return;
    Fx_StopChannel(Ambient_Channels[ch]);
    Ambient_Channels[ch] = PlatAudio_Cue(Ambient_Sounds[idx]);
    PlatAudio_SetVolume(Ambient_Channels[ch], Ambient_Vol);
    PlatAudio_Resume(Ambient_Channels[ch]);
}

SndChannel& Current()
{
    return Ambient_Channels[Ambient_Channel];
}

} // namespace

int Ambient_PlayCurrent()
{
    PlayOn(Ambient_Channel, Ambient_SoundIdx);
    return 0;
}

int Ambient_PlayOther()
{
    PlayOn(Ambient_OtherChannel, Ambient_OtherSoundIdx);
    return 0;
}

int Ambient_SwapChannels()
{
    std::swap(Ambient_Channel, Ambient_OtherChannel);
    return 0;
}

int Ambient_Start()
{
    if (Ambient_Lock != 0 || Snd_Muted == 1) return 0;
    Ambient_SoundIdx = 0;
    Ambient_OtherSoundIdx = 1;
    Ambient_PlayCurrent();
    PlatAudio_SetVolume(Current(), AMBIENT_START_VOL);
    Ambient_Phase = PHASE_RISING;
    Ambient_Vol = 0.0f;
    Ambient_Timer = 0;
    return 0;
}

int Ambient_PlaySecond()
{
    if (Snd_Muted == 1) return 0;
    Ambient_SoundIdx = 1;
    Ambient_PlayCurrent();
    PlatAudio_SetVolume(Current(), Fx_AmbientVolume());
    return 0;
}

int Ambient_SetFullVolume()
{
    if (Snd_Muted == 1) return 0;
    if (!PlatAudio_IsPlaying(Current())) Ambient_PlayCurrent();
    Ambient_Vol = Fx_AmbientVolume();
    PlatAudio_SetVolume(Current(), Ambient_Vol);
    return 0;
}

int Ambient_Reset()
{
    if (Snd_Muted == 1) return 0;
    Ambient_Lock = 0;
    Ambient_SoundIdx = 0;
    Ambient_OtherSoundIdx = 1;
    Ambient_PlayCurrent();
    PlatAudio_SetVolume(Current(), AMBIENT_START_VOL);
    return 0;
}

int Ambient_Update()
{
    if (Snd_Muted == 1) return 0;
    const float target = Fx_AmbientVolume();
    const float ms = Frame_ms;
    switch (Ambient_Phase) {
    case PHASE_RISING:
        if (Ambient_Vol < target) {
            Ambient_Vol += AMBIENT_SLOPE * ms;
            if (Ambient_Vol >= target) {
                Ambient_Timer = 5000 + PlatRand_Int(1, 5000);
                Ambient_Phase = PHASE_HIGH;
            }
        }
        break;
    case PHASE_HIGH:
        Ambient_Timer = (int)((float)Ambient_Timer - ms);
        if (Ambient_Timer < 0) Ambient_Phase = PHASE_FALLING;
        break;
    case PHASE_FALLING:
        if (Ambient_Vol > target * 0.5f) {
            Ambient_Vol -= AMBIENT_SLOPE * ms;
            if (Ambient_Vol <= target * 0.5f) {
                Ambient_Timer = 1000 + PlatRand_Int(1, 1000);
                Ambient_Phase = PHASE_LOW;
            }
        }
        break;
    default:
        Ambient_Timer = (int)((float)Ambient_Timer - ms);
        if (Ambient_Timer < 0) Ambient_Phase = PHASE_RISING;
        break;
    }
    if (!PlatAudio_IsPlaying(Current())) Ambient_PlayCurrent();
    PlatAudio_SetVolume(Current(), Ambient_Vol);        // the mixer keeps it within 0..1
    return 0;
}
