// platform/plat_audio_mix.cpp — sounds and the channel mixer behind plat_audio.h. The channel table
// is shared with SDL's audio thread: every public call holds the driver lock while it touches it.
// Rendering runs in that thread and must stay cheap: fixed-point positions, integer mixing, no
// allocation.
#include "platform/plat_audio_local.h"
#include "platform/plat_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

PlatAudioState PlatAudioMix;

namespace {

const int MIX_CHUNK_FRAMES = 512;           // frames rendered per pass over the channels

// Holds the driver lock and, on the silent driver, brings the channels up to the clock first.
struct AudioGuard {
    AudioGuard()
    {
        AudioDrv_Lock();
        if (PlatAudioMix.driver == PLAT_AUDIO_SILENT) AudioSilent_Sync();
    }
    ~AudioGuard() { AudioDrv_Unlock(); }
    AudioGuard(const AudioGuard&) = delete;
    AudioGuard& operator=(const AudioGuard&) = delete;
};

// The channel a caller names, or nullptr for an id out of range or a free channel.
PlatAudioChannel* LiveChannel(int ch)
{
    if (ch < 0 || ch >= PLAT_AUDIO_CHANNELS) return nullptr;
    PlatAudioChannel* c = &PlatAudioMix.channels[ch];
    return c->snd != nullptr ? c : nullptr;
}

void UpdateGains(PlatAudioChannel* c)
{
    float left  = c->volume * (c->pan > 0.0f ? 1.0f - c->pan : 1.0f);
    float right = c->volume * (c->pan < 0.0f ? 1.0f + c->pan : 1.0f);
    c->gain_l = (int32_t)std::lround(left * PLAT_AUDIO_GAIN_ONE);
    c->gain_r = (int32_t)std::lround(right * PLAT_AUDIO_GAIN_ONE);
}

void UpdateStep(PlatAudioChannel* c)
{
    c->step = (uint64_t)((double)c->rate / PLAT_AUDIO_OUT_RATE * 4294967296.0);
}

// A non-number gives fallback; everything else is clamped to lo..hi.
float ClampValue(float v, float lo, float hi, float fallback)
{
    if (std::isnan(v)) return fallback;
    return std::clamp(v, lo, hi);
}

// Puts a channel whose position reached the end of its sound back to the start (looping) or frees
// it. Returns false when the channel ended.
bool WrapOrEnd(PlatAudioChannel* c)
{
    uint64_t end = (uint64_t)c->snd->frames << 32;
    if (c->pos < end) return true;
    if (c->snd->loop && end > 0) {
        c->pos %= end;
        return true;
    }
    c->snd = nullptr;
    return false;
}

template <int CHANNELS>
void MixChannel(PlatAudioChannel* c, int32_t* mix, int frames)
{
    const int16_t* s = c->snd->pcm.data();
    const int32_t gl = c->gain_l, gr = c->gain_r;
    const uint64_t step = c->step;
    uint64_t pos = c->pos;
    int done = 0;
    while (done < frames) {
        c->pos = pos;
        if (!WrapOrEnd(c)) return;
        pos = c->pos;
        const uint64_t end = (uint64_t)c->snd->frames << 32;
        const uint64_t before_end = (end - pos + step - 1) / step;    // frames until pos >= end
        const int n = (int)std::min<uint64_t>((uint64_t)(frames - done), before_end);
        int32_t* out = mix + 2 * done;
        for (int i = 0; i < n; ++i) {
            const size_t idx = (size_t)(pos >> 32) * CHANNELS;
            const int32_t frac = (int32_t)((uint32_t)pos >> 17);        // 15 bits
            int32_t l = s[idx] + (((s[idx + CHANNELS] - s[idx]) * frac) >> 15);
            int32_t r = l;
            if constexpr (CHANNELS == 2) r = s[idx + 1] + (((s[idx + 3] - s[idx + 1]) * frac) >> 15);
            out[2 * i]     += (l * gl) >> 16;
            out[2 * i + 1] += (r * gr) >> 16;
            pos += step;
        }
        done += n;
    }
    c->pos = pos;
    WrapOrEnd(c);
}

} // namespace

// ---- mixer ---------------------------------------------------------------------------------

void AudioMix_Render(int16_t* out, int frames)
{
    int32_t mix[2 * MIX_CHUNK_FRAMES];
    while (frames > 0) {
        const int n = std::min(frames, MIX_CHUNK_FRAMES);
        std::memset(mix, 0, sizeof(int32_t) * 2 * n);
        for (PlatAudioChannel& c : PlatAudioMix.channels) {
            if (c.snd == nullptr || c.paused) continue;
            if (c.snd->channels == 2) MixChannel<2>(&c, mix, n);
            else MixChannel<1>(&c, mix, n);
        }
        for (int i = 0; i < 2 * n; ++i) out[i] = (int16_t)std::clamp(mix[i], -32768, 32767);
        out += 2 * n;
        frames -= n;
    }
}

void AudioMix_Advance(uint64_t frames)
{
    for (PlatAudioChannel& c : PlatAudioMix.channels) {
        if (c.snd == nullptr || c.paused) continue;
        unsigned __int128 pos = (unsigned __int128)c.step * frames + c.pos;
        uint64_t end = (uint64_t)c.snd->frames << 32;
        if (pos >= end) {
            if (c.snd->loop && end > 0) c.pos = (uint64_t)(pos % end);
            else c.snd = nullptr;
        } else {
            c.pos = (uint64_t)pos;
        }
    }
}

// ---- drivers -------------------------------------------------------------------------------

bool PlatAudio_Init(PlatAudioDriver driver)
{
    PlatAudio_Shutdown();
    if (driver == PLAT_AUDIO_SDL) {
        if (AudioSdl_Open()) {
            PlatAudioMix.driver = PLAT_AUDIO_SDL;
            return true;
        }
        std::fprintf(stderr, "no audio device could be opened: sounds are silent\n");
    }
    PlatAudioMix.driver = PLAT_AUDIO_SILENT;
    AudioSilent_Start();
    return true;
}

void PlatAudio_Shutdown()
{
    if (PlatAudioMix.driver == PLAT_AUDIO_SDL) AudioSdl_Close();
    for (PlatAudioChannel& c : PlatAudioMix.channels) c = PlatAudioChannel();
    PlatAudioMix.driver = PLAT_AUDIO_SILENT;
    AudioSilent_Start();
}

PlatAudioDriver PlatAudio_Driver()
{
    return PlatAudioMix.driver;
}

// ---- sounds --------------------------------------------------------------------------------

PlatSound* PlatAudio_Load(const std::string& url, bool loop)
{
    std::string bytes;
    if (!PlatFile_ReadAll(url, bytes)) {
        std::fprintf(stderr, "sound %s: file not found\n", url.c_str());
        return nullptr;
    }
    PlatSound* snd = new PlatSound;
    if (!AudioDecode_Bytes(bytes, url, snd->pcm, &snd->channels, &snd->rate)) {
        delete snd;
        return nullptr;
    }
    if (snd->channels != 1 && snd->channels != 2) {
        std::fprintf(stderr, "sound %s: %d channels; only mono and stereo sounds play\n", url.c_str(), snd->channels);
        delete snd;
        return nullptr;
    }
    snd->frames = (uint32_t)(snd->pcm.size() / snd->channels);
    snd->loop = loop;
    // the guard frame the interpolation reads after the last one
    for (int i = 0; i < snd->channels; ++i)
        snd->pcm.push_back(loop && snd->frames > 0 ? snd->pcm[i] : 0);
    return snd;
}

void PlatAudio_Free(PlatSound* snd)
{
    if (snd == nullptr) return;
    {
        AudioGuard guard;
        for (PlatAudioChannel& c : PlatAudioMix.channels)
            if (c.snd == snd) c = PlatAudioChannel();
    }
    delete snd;
}

float PlatAudio_Length(const PlatSound* snd)
{
    if (snd == nullptr || snd->rate <= 0) return 0.0f;
    return (float)((double)snd->frames / snd->rate);
}

int PlatAudio_Rate(const PlatSound* snd)
{
    return snd != nullptr ? snd->rate : 0;
}

// ---- channels ------------------------------------------------------------------------------

int PlatAudio_Play(PlatSound* snd)
{
    if (snd == nullptr) return -1;
    AudioGuard guard;
    for (int i = 0; i < PLAT_AUDIO_CHANNELS; ++i) {
        PlatAudioChannel& c = PlatAudioMix.channels[i];
        if (c.snd != nullptr) continue;
        c = PlatAudioChannel();
        c.rate = ClampValue((float)snd->rate, PLAT_AUDIO_MIN_RATE, PLAT_AUDIO_MAX_RATE, PLAT_AUDIO_MIN_RATE);
        UpdateStep(&c);
        UpdateGains(&c);
        c.snd = snd;
        return i;
    }
    return -1;
}

void PlatAudio_SetVolume(int ch, float vol)
{
    AudioGuard guard;
    if (PlatAudioChannel* c = LiveChannel(ch)) {
        c->volume = ClampValue(vol, 0.0f, 1.0f, 0.0f);
        UpdateGains(c);
    }
}

void PlatAudio_SetPan(int ch, float pan)
{
    AudioGuard guard;
    if (PlatAudioChannel* c = LiveChannel(ch)) {
        c->pan = ClampValue(pan, -1.0f, 1.0f, 0.0f);
        UpdateGains(c);
    }
}

void PlatAudio_SetRate(int ch, float hz)
{
    AudioGuard guard;
    if (PlatAudioChannel* c = LiveChannel(ch)) {
        c->rate = ClampValue(hz, PLAT_AUDIO_MIN_RATE, PLAT_AUDIO_MAX_RATE, (float)c->snd->rate);
        UpdateStep(c);
    }
}

void PlatAudio_Pause(int ch)
{
    AudioGuard guard;
    if (PlatAudioChannel* c = LiveChannel(ch)) c->paused = true;
}

void PlatAudio_Resume(int ch)
{
    AudioGuard guard;
    if (PlatAudioChannel* c = LiveChannel(ch)) c->paused = false;
}

void PlatAudio_Stop(int ch)
{
    AudioGuard guard;
    if (PlatAudioChannel* c = LiveChannel(ch)) *c = PlatAudioChannel();
}

bool PlatAudio_IsPlaying(int ch)
{
    AudioGuard guard;
    return LiveChannel(ch) != nullptr;
}

void PlatAudio_StopAll()
{
    AudioGuard guard;
    for (PlatAudioChannel& c : PlatAudioMix.channels) c = PlatAudioChannel();
}
