// fx/snd_play.cpp — playing sound effects: the pool of 192 channels walked from slot 0 with lazy
// release, the event plays with their stereo place, and the sounds started after a delay or
// slowed while they play. A play hands back its own channel (or none), and the delayed and
// slowed sounds keep that, never the pool's last slot, so they never steer another sound.
#include "fx/fx_local.h"

#include <algorithm>

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat_audio.h"

SndChannel Snd_Channels[SND_POOL_SIZE];
int   Snd_LastChannel = -1;
int   Snd_Muted = 0;
int   Snd_EventPlays[EVENT_SOUNDS] = {};

namespace {

const int   SND_GAMEOVER = 17;              // the lost level's jingle slows down as it plays
const int   GAMEOVER_STEP_MS = 16;
const float GAMEOVER_RATE_STEP = 0.0025f;
const float GAMEOVER_RATE_FLOOR = 0.2f;
const int   DYNAMIC_IDLE_MS = 10000000;     // other events never change their rate

bool Silenced()
{
    return Snd_Muted == 1 || Fx_EffectsVolume() == 0.0f;
}

bool Playing(SndChannel ch)
{
    return ch != SND_NO_CHANNEL && PlatAudio_IsPlaying(ch);
}

// What was asked of the sounds, for the tests: a named sound, or an event with where and when.
void RecordSound(Sound snd, float volume, float rate, int x)
{
    if (snd && Fx_Record.sounds.size() < FX_RECORD_MAX) Fx_Record.sounds.push_back({snd, -1, volume, rate, x, 0, 0});
}

void RecordEvent(int index, float volume, float rate, int x, int y, int delay)
{
    if (Fx_Record.sounds.size() < FX_RECORD_MAX) Fx_Record.sounds.push_back({nullptr, index, volume, rate, x, y, delay});
}

// An event's play on the pool, as every event play and a delayed sound's start make it.
SndChannel PlayEvent(int index, float pan, float volume, float rate, float depth)
{
    if (Silenced() || index < 0 || index >= EVENT_SOUNDS) return SND_NO_CHANNEL;
    return Snd_PlayOnChannel(Event_Sounds[index], volume, rate, pan, depth);
}

void CountEvent(int index)
{
    if (index >= 0 && index < EVENT_SOUNDS) ++Snd_EventPlays[index];
}

} // namespace

int Fx_CountSound(Sound snd)
{
    int n = 0;
    for (const FxSoundCall& s : Fx_Record.sounds) n += s.slot < 0 && s.snd == snd;
    return n;
}

int Fx_CountEvent(int slot)
{
    int n = 0;
    for (const FxSoundCall& s : Fx_Record.sounds) n += s.slot == slot;
    return n;
}

SndChannel Snd_PlayOnChannel(Sound snd, float volume, float rate, float pan, float depth)
{
    Snd_LastChannel = -1;
    for (int i = 0; i < SND_POOL_SIZE; ++i) {
        SndChannel& c = Snd_Channels[i];
        if (c != SND_NO_CHANNEL && !PlatAudio_IsPlaying(c)) Fx_StopChannel(c);
        if (c != SND_NO_CHANNEL) continue;
        c = PlatAudio_Cue(snd);
        if (c == SND_NO_CHANNEL) return SND_NO_CHANNEL;     // no sound (or the mixer has no room)
        Snd_LastChannel = i;
        PlatAudio_SetRate(c, rate);
        PlatAudio_SetPan(c, pan);
        PlatAudio_SetVolume(c, volume);
        PlatAudio_SetDepth(c, depth);
        PlatAudio_Resume(c);
        return c;
    }
    // every slot still plays: all of them stop and this sound is dropped
    for (SndChannel& c : Snd_Channels) Fx_StopChannel(c);
    return SND_NO_CHANNEL;
}

float Snd_PanFromX(float x)
{
    return screen_dx > 0 ? x * 2.0f / (float)screen_dx - 1.0f : 0.0f;
}

SndChannel Snd_Play(Sound snd, float volume, float rate, int x)
{
    RecordSound(snd, volume, rate, x);
    if (Silenced()) return SND_NO_CHANNEL;
    return Snd_PlayOnChannel(snd, volume, rate, Snd_PanFromX((float)x), 1.0f);
}

SndChannel Snd_PlayEvent(int index, float pan, float volume, float rate, float depth)
{
    RecordEvent(index, volume, rate, (int)pan, 0, 0);
    CountEvent(index);
    return PlayEvent(index, pan, volume, rate, depth);
}

SndChannel Snd_PlayEventAt(int index, float volume, float rate, int x, int y, int screen)
{
    RecordEvent(index, volume, rate, x, y, 0);
    CountEvent(index);
    if (screen == 0) x -= Screen_X;
    return PlayEvent(index, Snd_PanFromX((float)x), volume, rate, 0.0f);
}

void SndDelayed_Queue(int index, float rate, float volume, int delay_ms, float depth_step, int x, int y)
{
    RecordEvent(index, volume, rate, x, y, delay_ms == 0 ? 1 : delay_ms);
    if (Snd_Muted == 1) return;
    Snd_Delayed d;
    d.snd = index;
    d.rate = rate;
    d.pan = Snd_PanFromX((float)x);
    d.vol = volume;
    d.delay_play = delay_ms == 0 ? 1 : delay_ms;
    d.depth = -1.0f;
    d.depth_step = depth_step;
    Snd_DelayedList.push_back(d);
}

void Snd_Delayed_Update()
{
    if (Snd_Muted == 1) return;
    const int ms = (int)Frame_ms;
    for (size_t i = 0; i < Snd_DelayedList.size();) {
        Snd_Delayed& d = Snd_DelayedList[i];
        bool keep = true;
        if (d.delay_play != 0) {
            d.delay_play = (int)((float)d.delay_play - Frame_ms);
            if (d.delay_play <= 0) {
                d.delay_play = 0;
                d.channel = PlayEvent(d.snd, d.pan, d.vol, d.rate, 1.0f);
                keep = d.channel != SND_NO_CHANNEL;
            }
        } else if (!Playing(d.channel)) {
            keep = false;
        } else {
            d.depth += d.depth_step * (float)ms;
            PlatAudio_SetDepth(d.channel, d.depth);
        }
        if (keep) ++i;
        else Snd_DelayedList.erase(Snd_DelayedList.begin() + (std::ptrdiff_t)i);
    }
}

void SndDynamic_Play(int index, float pan, float volume, float rate)
{
    if (Snd_Muted == 1) return;
    Snd_DynamicList.push_back(Snd_Dynamic{});
    const SndChannel ch = Snd_PlayEvent(index, pan, volume, rate, 1.0f);
    Snd_Dynamic& d = Snd_DynamicList.back();
    d.snd = index;
    d.channel = ch;
    d.rate = rate;
    d.pan = pan;
    d.vol = volume;
    d.timer_change = index == SND_GAMEOVER ? GAMEOVER_STEP_MS : DYNAMIC_IDLE_MS;
}

void Snd_Dynamic_Update()
{
    if (Snd_Muted == 1) return;
    for (size_t i = 0; i < Snd_DynamicList.size();) {
        Snd_Dynamic& d = Snd_DynamicList[i];
        if (!Playing(d.channel)) {
            Snd_DynamicList.erase(Snd_DynamicList.begin() + (std::ptrdiff_t)i);
            continue;
        }
        d.timer_change = (int)((float)d.timer_change - Frame_ms);
        if (d.timer_change <= 0 && d.snd == SND_GAMEOVER) {
            d.rate = std::max(d.rate - GAMEOVER_RATE_STEP, GAMEOVER_RATE_FLOOR);
            PlatAudio_SetRate(d.channel, d.rate);
            d.timer_change = GAMEOVER_STEP_MS;
        }
        ++i;
    }
}

void Snd_ClearQueued()
{
    Snd_DelayedList.clear();
    Snd_DynamicList.clear();
}

void Snd_StopAllChannels()
{
    for (SndChannel& c : Snd_Channels) Fx_StopChannel(c);
    Snd_LastChannel = -1;
}
