// platform/plat_audio_decode.cpp — WAV (PCM, 8 or 16 bits, mono or stereo) and Ogg Vorbis into
// 16-bit interleaved PCM, whole or, for long Ogg sounds, a piece at a time as a channel plays. The
// bytes come from PlatFile_ReadAll, so embedded and disk sounds decode alike. Sound files are
// outside input: every header field is checked before it is used, and broken data ends a sound.
#include "platform/plat_audio_local.h"
#include "platform/plat_file.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uint32_t WAV_MAX_RATE = 384000;

uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
uint16_t Le16(const unsigned char* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

bool Refuse(const std::string& name, const char* why)
{
    std::fprintf(stderr, "sound %s: %s\n", name.c_str(), why);
    return false;
}

// RIFF/WAVE: the "fmt " chunk must come before "data"; other chunks are skipped. Chunks are padded
// to an even size. A data chunk longer than the file is cut to the whole frames present.
bool DecodeWav(const unsigned char* p, size_t size, const std::string& name,
               std::vector<int16_t>& pcm, int* channels, int* rate)
{
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return Refuse(name, "not a RIFF WAVE file");

    bool have_fmt = false;
    uint16_t ch = 0, bits = 0;
    uint32_t hz = 0;
    size_t at = 12;
    while (true) {
        if (size - at < 8) return Refuse(name, have_fmt ? "no data chunk" : "no fmt chunk");
        const unsigned char* chunk = p + at;
        uint64_t len = Le32(chunk + 4);
        size_t body = at + 8;
        size_t left = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (len < 16 || len > left) return Refuse(name, "truncated fmt chunk");
            uint16_t format = Le16(p + body);
            ch   = Le16(p + body + 2);
            hz   = Le32(p + body + 4);
            uint16_t align = Le16(p + body + 12);
            bits = Le16(p + body + 14);
            if (format != 1) return Refuse(name, "not PCM (only uncompressed WAV plays)");
            if (ch != 1 && ch != 2) return Refuse(name, "only mono and stereo WAV play");
            if (bits != 8 && bits != 16) return Refuse(name, "only 8- and 16-bit WAV play");
            if (hz == 0 || hz > WAV_MAX_RATE) return Refuse(name, "bad sample rate");
            if (align != ch * bits / 8) return Refuse(name, "bad block alignment");
            have_fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_fmt) return Refuse(name, "data chunk before the fmt chunk");
            if (len > left) {
                std::fprintf(stderr, "sound %s: data chunk cut short, playing what is there\n", name.c_str());
                len = left;
            }
            const size_t frame_bytes = ch * bits / 8;
            uint64_t frames = len / frame_bytes;
            const uint64_t max_frames = (uint64_t)hz * PLAT_AUDIO_MAX_SECONDS;
            if (frames > max_frames) {
                std::fprintf(stderr, "sound %s: longer than %d s, cut\n", name.c_str(), PLAT_AUDIO_MAX_SECONDS);
                frames = max_frames;
            }
            const unsigned char* src = p + body;
            pcm.reserve(((size_t)frames + 1) * ch);       // room for the mixer's guard frame
            pcm.resize((size_t)frames * ch);
            if (bits == 8) {
                for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (int16_t)((src[i] - 128) * 256);
            } else {
                for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (int16_t)Le16(src + 2 * i);
            }
            *channels = ch;
            *rate = (int)hz;
            return true;
        }
        uint64_t skip = len + (len & 1);
        if (skip >= left) return Refuse(name, have_fmt ? "no data chunk" : "no fmt chunk");
        at = body + (size_t)skip;
    }
}

// ---- Ogg Vorbis over a memory buffer ----

// The decoder's view of an Ogg file: bytes in memory, or an open file read where the decoder asks.
struct MemFile {
    const char* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    int fd = -1;
};

MemFile MemOf(const std::string& bytes) { return MemFile{bytes.data(), bytes.size(), 0, -1}; }

size_t MemRead(void* dst, size_t size, size_t count, void* src)
{
    MemFile* f = static_cast<MemFile*>(src);
    if (size == 0) return 0;
    size_t items = std::min(count, (f->size - f->pos) / size);
    if (f->fd < 0) {
        std::memcpy(dst, f->data + f->pos, items * size);
    } else {
        const ssize_t got = ::pread(f->fd, dst, items * size, (off_t)f->pos);
        items = got > 0 ? (size_t)got / size : 0;     // a file cut short since it was opened ends here
    }
    f->pos += items * size;
    return items;
}

int MemSeek(void* src, ogg_int64_t offset, int whence)
{
    MemFile* f = static_cast<MemFile*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (ogg_int64_t)f->pos
                     : whence == SEEK_END ? (ogg_int64_t)f->size : -1;
    if (base < 0) return -1;
    ogg_int64_t to = base + offset;
    if (to < 0 || to > (ogg_int64_t)f->size) return -1;
    f->pos = (size_t)to;
    return 0;
}

long MemTell(void* src)
{
    return (long)static_cast<MemFile*>(src)->pos;
}

// Vorbis packs a sample into a small fraction of a byte; a file claiming far more samples than
// its bytes could carry has a garbled length.
constexpr uint64_t PLAUSIBLE_SAMPLES_PER_BYTE = 64;

// The first packets of an open file decode, or the sound is refused now rather than silent later.
bool FirstPacketsDecode(OggVorbis_File* vf)
{
    char chunk[4096];
    int link = 0;
    long n;
    while ((n = ov_read(vf, chunk, sizeof chunk, 0, 2, 1, &link)) == OV_HOLE) {}
    return n > 0;
}

// The whole of an open file into pcm, decoded straight into the buffer the sound keeps: its length,
// plus the guard frame the mixer adds, is known from the file when the file is whole, so the
// buffer is made once. A length the compressed size cannot hold (a garbled header) is not trusted.
// A chained file whose later links change the channel count or rate stops at the change.
bool DecodeOpenOgg(OggVorbis_File* vf, size_t size, const std::string& name, int ch, long hz,
                   std::vector<int16_t>& pcm)
{
    const uint64_t max_samples = (uint64_t)hz * PLAT_AUDIO_MAX_SECONDS * ch;
    const int big_endian = std::endian::native == std::endian::big ? 1 : 0;
    pcm.clear();
    const ogg_int64_t total = ov_pcm_total(vf, -1);
    const uint64_t plausible = (uint64_t)size * PLAUSIBLE_SAMPLES_PER_BYTE;
    if (total > 0 && (uint64_t)total * ch <= std::min(max_samples, plausible))
        pcm.reserve(((size_t)total + 1) * ch);
    char chunk[16384];
    int link = 0;
    bool ok = true;
    while (true) {
        long n = ov_read(vf, chunk, sizeof chunk, big_endian, 2, 1, &link);
        if (n == 0) break;
        if (n == OV_HOLE) continue;                       // a gap in the data: carry on after it
        if (n < 0) {
            std::fprintf(stderr, "sound %s: Ogg Vorbis data broken, keeping what decoded\n", name.c_str());
            ok = !pcm.empty();
            break;
        }
        vorbis_info* li = ov_info(vf, link);
        if (li == nullptr || li->channels != ch || li->rate != hz) break;
        size_t samples = (size_t)n / 2;
        if (pcm.size() + samples > max_samples) {
            std::fprintf(stderr, "sound %s: longer than %d s, cut\n", name.c_str(), PLAT_AUDIO_MAX_SECONDS);
            samples = (size_t)(max_samples - pcm.size());
            samples -= samples % ch;
            pcm.resize(pcm.size() + samples);
            std::memcpy(pcm.data() + pcm.size() - samples, chunk, samples * 2);
            break;
        }
        pcm.resize(pcm.size() + samples);
        std::memcpy(pcm.data() + pcm.size() - samples, chunk, samples * 2);
    }
    pcm.resize(pcm.size() - pcm.size() % ch);
    return ok ? true : Refuse(name, "Ogg Vorbis data broken");
}

// An Ogg file opened once: a long one (over stream_frames frames at its own rate, header and first
// packets sound) is only measured, to be decoded as it plays; any other is decoded whole, or, when
// later is asked and its first packets sound, only opened (AudioDecode_Rest decodes it).
bool LoadOgg(const char* data, size_t size, const std::string& name, uint64_t stream_seconds, bool later,
             AudioLoad* out)
{
    MemFile mem{data, size, 0, -1};
    ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, cb) != 0) return Refuse(name, "not a readable Ogg Vorbis file");
    vorbis_info* info = ov_info(&vf, -1);
    if (info == nullptr || info->channels < 1 || info->rate <= 0) {
        ov_clear(&vf);
        return Refuse(name, "Ogg Vorbis stream without a usable header");
    }
    const int ch = info->channels;
    const long hz = info->rate;
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    const bool streamable = ch <= 2 && hz <= (long)WAV_MAX_RATE && total > 0;
    const uint64_t frames = streamable ? std::min<uint64_t>((uint64_t)total, (uint64_t)hz * PLAT_AUDIO_MAX_SECONDS) : 0;
    bool ok;
    if (stream_seconds > 0 && frames > (uint64_t)hz * stream_seconds) {
        ok = FirstPacketsDecode(&vf) || Refuse(name, "Ogg Vorbis stream without a usable header");
        out->streamed = true;
        out->frames = frames;
    } else if (later) {
        if (!FirstPacketsDecode(&vf)) {
            // decoded now from the start, so a file that fails is refused as it would be then
            ov_clear(&vf);
            return LoadOgg(data, size, name, stream_seconds, false, out);
        }
        ok = true;
        out->later = true;
    } else {
        ok = DecodeOpenOgg(&vf, size, name, ch, hz, out->pcm);
    }
    ov_clear(&vf);
    if (ok) {
        out->channels = ch;
        out->rate = (int)hz;
    }
    return ok;
}

} // namespace

bool AudioDecode_Load(const char* data, size_t size, const std::string& name, int stream_seconds, AudioLoad* out,
                      bool later)
{
    *out = AudioLoad();
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0)
        return LoadOgg(data, size, name, (uint64_t)std::max(stream_seconds, 0), later, out);
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0)
        return DecodeWav(reinterpret_cast<const unsigned char*>(data), size, name, out->pcm, &out->channels, &out->rate);
    return Refuse(name, "neither WAV nor Ogg Vorbis");
}

bool AudioDecode_Rest(const char* data, size_t size, const std::string& name, int channels, int rate,
                      std::vector<int16_t>& pcm)
{
    pcm.clear();
    MemFile mem{data, size, 0, -1};
    ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, cb) != 0) return Refuse(name, "not a readable Ogg Vorbis file");
    const bool ok = DecodeOpenOgg(&vf, size, name, channels, rate, pcm);
    ov_clear(&vf);
    return ok;
}

// ---- streaming: one decoder per playing channel ----

struct AudioStream {
    MemFile        mem;
    OggVorbis_File vf;
    int            channels = 1;
    long           rate = 0;
    uint64_t       read = 0;                // frames handed out since the start
    uint64_t       limit = 0;               // the sound's length: never more than this
};

bool AudioStream_Probe(const std::string& bytes, const std::string& name,
                       int* channels, int* rate, uint64_t* frames)
{
    MemFile mem = MemOf(bytes);
    ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, cb) != 0) return Refuse(name, "not a readable Ogg Vorbis file");
    vorbis_info* info = ov_info(&vf, -1);
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    bool ok = info != nullptr && info->channels >= 1 && info->channels <= 2 && info->rate > 0 &&
              info->rate <= (long)WAV_MAX_RATE && total > 0;
    if (ok) {
        *channels = info->channels;
        *rate = (int)info->rate;
        *frames = std::min<uint64_t>((uint64_t)total, (uint64_t)info->rate * PLAT_AUDIO_MAX_SECONDS);
        ok = FirstPacketsDecode(&vf);
    }
    ov_clear(&vf);
    return ok ? true : Refuse(name, "Ogg Vorbis stream without a usable header");
}

AudioStream* AudioStream_Open(const PlatSound* snd)
{
    if (snd == nullptr || !snd->streamed) return nullptr;
    AudioStream* s = new AudioStream;
    s->mem = MemOf(snd->packed);
    if (snd->packed_at != nullptr) {
        s->mem.data = snd->packed_at;
        s->mem.size = snd->packed_size;
    } else if (!snd->packed_path.empty()) {
        struct stat st;
        s->mem.fd = ::open(snd->packed_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (s->mem.fd < 0 || ::fstat(s->mem.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (s->mem.fd >= 0) ::close(s->mem.fd);
            delete s;
            return nullptr;
        }
        s->mem.size = (size_t)st.st_size;
    }
    ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
    if (ov_open_callbacks(&s->mem, &s->vf, nullptr, 0, cb) != 0) {   // the decoder clears itself
        if (s->mem.fd >= 0) ::close(s->mem.fd);
        delete s;
        return nullptr;
    }
    s->channels = snd->channels;
    s->rate = snd->rate;
    s->limit = snd->frames;
    return s;
}

long AudioStream_Read(AudioStream* s, int16_t* dst, int frames)
{
    const int big_endian = std::endian::native == std::endian::big ? 1 : 0;
    long done = 0;
    while (done < frames && s->read < s->limit) {
        const uint64_t want = std::min<uint64_t>((uint64_t)(frames - done), s->limit - s->read);
        int link = 0;
        long n = ov_read(&s->vf, reinterpret_cast<char*>(dst + done * s->channels),
                         (int)(want * s->channels * 2), big_endian, 2, 1, &link);
        if (n == OV_HOLE) continue;
        if (n < 0) return done > 0 ? done : -1;
        if (n == 0) break;
        vorbis_info* li = ov_info(&s->vf, link);
        if (li == nullptr || li->channels != s->channels || li->rate != s->rate) break;   // a new link changed the format
        const long got = n / (2 * s->channels);
        done += got;
        s->read += (uint64_t)got;
        if (got == 0) break;
    }
    return done;
}

bool AudioStream_Seek(AudioStream* s, uint64_t frame)
{
    // The stream is opened again and decoded forward to the frame. The decoder's own bisecting seek
    // hands a garbled page to the Ogg reader, which then copies a negative length; a jump is rare
    // (a loop's restart, a channel the silent driver moved on), so reading forward costs little.
    if (frame > s->limit) return false;
    ov_clear(&s->vf);
    s->mem.pos = 0;
    s->read = 0;
    ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
    if (ov_open_callbacks(&s->mem, &s->vf, nullptr, 0, cb) != 0) return false;   // vf stays cleared: reads give nothing
    std::vector<int16_t> skip((size_t)PLAT_AUDIO_STREAM_FRAMES * s->channels);
    while (s->read < frame) {
        const int want = (int)std::min<uint64_t>(frame - s->read, PLAT_AUDIO_STREAM_FRAMES);
        if (AudioStream_Read(s, skip.data(), want) <= 0) return false;
    }
    return true;
}

void AudioStream_Close(AudioStream* s)
{
    if (s == nullptr) return;
    ov_clear(&s->vf);
    if (s->mem.fd >= 0) ::close(s->mem.fd);
    delete s;
}

bool AudioDecode_Bytes(const std::string& bytes, const std::string& name,
                       std::vector<int16_t>& pcm, int* channels, int* rate)
{
    AudioLoad got;
    if (!AudioDecode_Load(bytes.data(), bytes.size(), name, 0, &got)) return false;
    pcm.swap(got.pcm);
    *channels = got.channels;
    *rate = got.rate;
    return true;
}

bool PlatAudio_Decode(const std::string& url, std::string& pcm, int* channels, int* rate)
{
    std::string bytes;
    if (!PlatFile_ReadAll(url, bytes)) return Refuse(url, "file not found");
    std::vector<int16_t> samples;
    int ch = 0, hz = 0;
    if (!AudioDecode_Bytes(bytes, url, samples, &ch, &hz)) return false;
    pcm.resize(samples.size() * 2);
    if (!samples.empty()) std::memcpy(pcm.data(), samples.data(), pcm.size());   // host order
    if (channels != nullptr) *channels = ch;
    if (rate != nullptr) *rate = hz;
    return true;
}
