// platform/plat_audio_mix.cpp — sounds and the channel mixer behind plat_audio.h. The channel table
// is shared with SDL's audio thread: every public call holds the driver lock while it touches it.
// Rendering runs in that thread and must stay cheap: fixed-point positions, integer mixing, no
// allocation.
#include "platform/plat_audio_local.h"
#include "platform/plat_file.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/plat_decode.h"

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

const int HANDLE_GEN_MAX = INT32_MAX / PLAT_AUDIO_CHANNELS - 1;

// The channel a handle names, or nullptr for a handle out of range, a free slot or a slot that now
// holds a later play.
PlatAudioChannel* LiveChannel(int ch)
{
    if (ch < 0) return nullptr;
    PlatAudioChannel* c = &PlatAudioMix.channels[ch % PLAT_AUDIO_CHANNELS];
    return c->snd != nullptr && c->gen == ch / PLAT_AUDIO_CHANNELS ? c : nullptr;
}

// Frees a slot for the next play; the generation stays so old handles keep naming nothing. Runs on
// the game's thread with the lock held (closing a decoder frees memory).
void ReleaseSlot(PlatAudioChannel* c)
{
    AudioStream_Close(c->stream);
    c->stream = nullptr;
    c->snd = nullptr;
    c->paused = false;
    c->win_count = 0;
    c->win_dry = false;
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
    const double hz = (double)c->rate * c->snd->rate;
    c->step = (uint64_t)(hz / PLAT_AUDIO_OUT_RATE * 4294967296.0);
}

// A non-number gives fallback; everything else is clamped to lo..hi.
float ClampValue(float v, float lo, float hi, float fallback)
{
    if (std::isnan(v)) return fallback;
    return std::clamp(v, lo, hi);
}

// Puts a channel whose position reached the end of its sound back to the start (looping) or frees
// it. Returns false when the channel ended. A streamed channel keeps its decoder until the game's
// thread releases the slot.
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

// ---- streamed sounds ----

// Frames fi and fi + 1 (or the silent guard after the decoded data) lie in the window.
bool Readable(const PlatAudioChannel* c, uint64_t fi)
{
    return fi >= c->win_first &&
           (fi + 1 < c->win_first + c->win_count || (c->win_dry && fi < c->win_first + c->win_count));
}

// Moves the window to start at frame fi and decodes into it: on from where it ended, or after a
// seek for a jump (a loop's restart, or a channel the silent driver moved on). False when the data
// has no frame fi (broken, or shorter than its header said).
bool StreamWindow(PlatAudioChannel* c, uint64_t fi)
{
    const int ch = c->snd->channels;
    const uint64_t win_end = c->win_first + c->win_count;
    if (c->stream == nullptr) return false;
    if (!c->win_dry && fi >= c->win_first && fi <= win_end) {
        const uint32_t keep = (uint32_t)(win_end - fi);
        std::memmove(c->win.data(), c->win.data() + (size_t)(fi - c->win_first) * ch, (size_t)keep * ch * 2);
        c->win_first = fi;
        c->win_count = keep;
    } else {
        c->win_first = fi;
        c->win_count = 0;
        c->win_dry = !AudioStream_Seek(c->stream, fi);
    }
    while (!c->win_dry && c->win_count < (uint32_t)PLAT_AUDIO_STREAM_FRAMES) {
        const long n = AudioStream_Read(c->stream, c->win.data() + (size_t)c->win_count * ch,
                                        PLAT_AUDIO_STREAM_FRAMES - (int)c->win_count);
        if (n <= 0) c->win_dry = true;
        else c->win_count += (uint32_t)n;
    }
    if (c->win_dry) std::fill_n(c->win.data() + (size_t)c->win_count * ch, ch, (int16_t)0);
    return Readable(c, fi);
}

template <int CHANNELS>
void MixStream(PlatAudioChannel* c, int32_t* mix, int frames)
{
    const int32_t gl = c->gain_l, gr = c->gain_r;
    for (int i = 0; i < frames; ++i) {
        if (!WrapOrEnd(c)) return;
        const uint64_t fi = c->pos >> 32;
        if (!Readable(c, fi) && !StreamWindow(c, fi)) {
            c->snd = nullptr;
            return;
        }
        const int16_t* s = c->win.data() + (size_t)(fi - c->win_first) * CHANNELS;
        const int32_t frac = (int32_t)((uint32_t)c->pos >> 17);
        int32_t l = s[0] + (((s[CHANNELS] - s[0]) * frac) >> 15);
        int32_t r = l;
        if constexpr (CHANNELS == 2) r = s[1] + (((s[3] - s[1]) * frac) >> 15);
        mix[2 * i]     += (l * gl) >> 16;
        mix[2 * i + 1] += (r * gr) >> 16;
        c->pos += c->step;
    }
    WrapOrEnd(c);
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
            if (c.snd->streamed) {
                if (c.snd->channels == 2) MixStream<2>(&c, mix, n);
                else MixStream<1>(&c, mix, n);
            } else if (c.snd->channels == 2) {
                MixChannel<2>(&c, mix, n);
            } else {
                MixChannel<1>(&c, mix, n);
            }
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
    for (PlatAudioChannel& c : PlatAudioMix.channels) {
        AudioStream_Close(c.stream);
        c = PlatAudioChannel();
    }
    PlatAudioMix.next_slot = 0;
    PlatAudioMix.driver = PLAT_AUDIO_SILENT;
    AudioSilent_Start();
}

PlatAudioDriver PlatAudio_Driver()
{
    return PlatAudioMix.driver;
}

int AudioMix_Handle(int slot)
{
    return PlatAudioMix.channels[slot].gen * PLAT_AUDIO_CHANNELS + slot;
}

// ---- sounds --------------------------------------------------------------------------------

namespace {

// Decoded samples into the sound, with the guard frame the interpolation reads after the last one.
void KeepSamples(PlatSound* snd, std::vector<int16_t>& pcm)
{
    snd->pcm.swap(pcm);
    snd->frames = (uint32_t)(snd->pcm.size() / snd->channels);
    for (int i = 0; i < snd->channels; ++i)
        snd->pcm.push_back(snd->loop && snd->frames > 0 ? snd->pcm[i] : 0);
    snd->pcm.shrink_to_fit();
}

} // namespace

// A sound handed to the runner: the file's bytes (held here when read from disk, else the program's
// packed copy) and the sound. The decoding thread writes only the sound's pcm and frames.
struct SoundDecodeJob {
    std::string             owned;
    const char*             data = nullptr;
    size_t                  size = 0;
    std::string             name;
    PlatSound*              snd = nullptr;
    std::mutex              m;
    std::condition_variable cv;
    bool                    done = false;
};

namespace {

PlatJobRunner Sound_Runner = nullptr;
std::set<PlatSound*> Sound_Pending;         // sounds handed to the runner and not yet waited for

void RunSoundDecode(void* arg)
{
    auto* job = static_cast<SoundDecodeJob*>(arg);
    std::vector<int16_t> pcm;
    // samples that fail to decode leave a sound of no length: it plays nothing
    AudioDecode_Rest(job->data, job->size, job->name, job->snd->channels, job->snd->rate, pcm);
    KeepSamples(job->snd, pcm);
    std::lock_guard<std::mutex> lock(job->m);
    job->done = true;
    job->cv.notify_all();
}

// Waits for a sound's samples when another thread is decoding them (game's thread only); every
// call that reads a sound's samples or length calls it first.
void SoundReady(const PlatSound* sound)
{
    auto* snd = const_cast<PlatSound*>(sound);
    if (snd == nullptr || snd->pending == nullptr) return;
    SoundDecodeJob* job = snd->pending;
    {
        std::unique_lock<std::mutex> lock(job->m);
        job->cv.wait(lock, [job] { return job->done; });
    }
    snd->pending = nullptr;
    Sound_Pending.erase(snd);
    delete job;
}

// A sound from a file's bytes, decoded once into the buffer it keeps (a long Ogg sound only
// measured); nullptr when it will not play. The caller says where a streamed sound's bytes live.
// While a runner is set, a short Ogg sound whose bytes outlive the call (packed, or owned, which
// is then taken) is checked here and decoded by the runner.
PlatSound* LoadSound(const char* data, size_t size, const std::string& name, bool loop,
                     bool packed = false, std::string* owned = nullptr)
{
    AudioLoad got;
    const bool later = Sound_Runner != nullptr && (packed || owned != nullptr);
    if (!AudioDecode_Load(data, size, name, PLAT_AUDIO_STREAM_SECONDS, &got, later)) return nullptr;
    if (got.channels != 1 && got.channels != 2) {
        std::fprintf(stderr, "sound %s: %d channels; only mono and stereo sounds play\n", name.c_str(), got.channels);
        return nullptr;
    }
    PlatSound* snd = new PlatSound;
    snd->loop = loop;
    snd->channels = got.channels;
    snd->rate = got.rate;
    if (got.streamed) {
        snd->streamed = true;
        snd->frames = (uint32_t)got.frames;
        return snd;
    }
    if (got.later) {
        auto* job = new SoundDecodeJob;
        if (owned != nullptr) {
            job->owned.swap(*owned);
            data = job->owned.data();
        }
        job->data = data;
        job->size = size;
        job->name = name;
        job->snd = snd;
        snd->pending = job;
        Sound_Pending.insert(snd);
        Sound_Runner(RunSoundDecode, job);
        return snd;
    }
    KeepSamples(snd, got.pcm);
    return snd;
}

} // namespace

PlatSound* PlatAudio_Load(const std::string& url, bool loop)
{
    // a packed sound is decoded where it lies, and a long one keeps no copy: it is read there as
    // it plays; a long sound on disk is read from its file as it plays
    if (const PlatPackEntry* e = PlatFile_EmbeddedEntry(url)) {
        PlatSound* snd = LoadSound(reinterpret_cast<const char*>(e->data), e->size, url, loop, true);
        if (snd != nullptr && snd->streamed) {
            snd->packed_at = reinterpret_cast<const char*>(e->data);
            snd->packed_size = e->size;
        }
        return snd;
    }
    std::string bytes;
    if (!PlatFile_ReadAll(url, bytes)) {
        std::fprintf(stderr, "sound %s: file not found\n", url.c_str());
        return nullptr;
    }
    PlatSound* snd = LoadSound(bytes.data(), bytes.size(), url, loop, false, &bytes);
    if (snd != nullptr && snd->streamed) snd->packed_path = PlatFile_Resolve(url);
    return snd;
}

PlatSound* PlatAudio_LoadBytes(const std::string& bytes, const std::string& name, bool loop)
{
    PlatSound* snd = LoadSound(bytes.data(), bytes.size(), name, loop);
    if (snd != nullptr && snd->streamed) snd->packed = bytes;
    return snd;
}

void PlatAudio_SetDecodeRunner(PlatJobRunner runner) { Sound_Runner = runner; }

void PlatAudio_WaitDecodes()
{
    while (!Sound_Pending.empty()) SoundReady(*Sound_Pending.begin());
}

void PlatAudio_Free(PlatSound* snd)
{
    if (snd == nullptr) return;
    SoundReady(snd);                         // never freed under a decoding thread
    {
        AudioGuard guard;
        for (PlatAudioChannel& c : PlatAudioMix.channels)
            if (c.snd == snd || (c.snd == nullptr && c.stream != nullptr)) ReleaseSlot(&c);
    }
    delete snd;
}

float PlatAudio_Length(const PlatSound* snd)
{
    SoundReady(snd);
    if (snd == nullptr || snd->rate <= 0) return 0.0f;
    return (float)((double)snd->frames / snd->rate);
}

int PlatAudio_Rate(const PlatSound* snd)
{
    return snd != nullptr ? snd->rate : 0;
}

bool PlatAudio_IsStreamed(const PlatSound* snd)
{
    return snd != nullptr && snd->streamed;
}

size_t PlatAudio_MemoryBytes(const PlatSound* snd)
{
    if (snd == nullptr) return 0;
    SoundReady(snd);
    return sizeof(PlatSound) + snd->pcm.capacity() * sizeof(int16_t) + snd->packed.capacity();
}

// ---- channels ------------------------------------------------------------------------------

int PlatAudio_Cue(PlatSound* snd)
{
    if (snd == nullptr) return -1;
    SoundReady(snd);                         // the mixer reads only whole samples
    // a streamed sound's decoder and window are made before the lock is taken
    AudioStream* stream = nullptr;
    std::vector<int16_t> win;
    if (snd->streamed) {
        stream = AudioStream_Open(snd);
        if (stream == nullptr) return -1;
        win.assign((size_t)(PLAT_AUDIO_STREAM_FRAMES + 1) * snd->channels, 0);
    }
    AudioGuard guard;
    for (PlatAudioChannel& c : PlatAudioMix.channels)
        if (c.snd == nullptr && c.stream != nullptr) ReleaseSlot(&c);    // ended streamed plays
    for (int k = 0; k < PLAT_AUDIO_CHANNELS; ++k) {
        const int i = (PlatAudioMix.next_slot + k) % PLAT_AUDIO_CHANNELS;
        PlatAudioChannel& c = PlatAudioMix.channels[i];
        if (c.snd != nullptr) continue;
        const int gen = c.gen >= HANDLE_GEN_MAX ? 1 : c.gen + 1;
        c = PlatAudioChannel();
        c.snd = snd;
        c.gen = gen;
        c.paused = true;
        c.win.swap(win);
        c.stream = stream;
        UpdateStep(&c);
        UpdateGains(&c);
        PlatAudioMix.next_slot = (i + 1) % PLAT_AUDIO_CHANNELS;
        return AudioMix_Handle(i);
    }
    AudioStream_Close(stream);
    return -1;
}

int PlatAudio_Play(PlatSound* snd)
{
    const int ch = PlatAudio_Cue(snd);
    PlatAudio_Resume(ch);
    return ch;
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

void PlatAudio_SetRate(int ch, float factor)
{
    AudioGuard guard;
    if (PlatAudioChannel* c = LiveChannel(ch)) {
        c->rate = ClampValue(factor, PLAT_AUDIO_MIN_RATE, PLAT_AUDIO_MAX_RATE, 1.0f);
        UpdateStep(c);
    }
}

void PlatAudio_SetDepth(int ch, float depth)
{
    AudioGuard guard;
    if (PlatAudioChannel* c = LiveChannel(ch)) c->depth = std::isnan(depth) ? 0.0f : depth;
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
    if (PlatAudioChannel* c = LiveChannel(ch)) ReleaseSlot(c);
}

bool PlatAudio_IsPlaying(int ch)
{
    AudioGuard guard;
    return LiveChannel(ch) != nullptr;
}

void PlatAudio_StopAll()
{
    AudioGuard guard;
    for (PlatAudioChannel& c : PlatAudioMix.channels) ReleaseSlot(&c);
}

bool PlatAudio_Query(int ch, PlatAudioChannelInfo* out)
{
    AudioGuard guard;
    const PlatAudioChannel* c = LiveChannel(ch);
    if (c == nullptr) return false;
    *out = PlatAudioChannelInfo{c->snd, c->volume, c->pan, c->rate, c->depth, c->paused};
    return true;
}
