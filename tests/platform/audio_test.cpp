// Sound decoding (WAV fixtures built here, Ogg Vorbis encoded here) and the mixer on the silent
// driver, on the virtual clock, and once on SDL's dummy device with its real audio thread.
#include "platform/plat_audio.h"
#include "platform/plat_audio_local.h"
#include "platform/plat_decode.h"
#include "platform/plat_file.h"
#include "platform/plat_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <list>
#include <thread>

#include <vorbis/vorbisenc.h>

#include <unistd.h>

namespace {

// ---- fixtures ----

void Put16(std::string& s, uint16_t v) { s += (char)(v & 0xff); s += (char)(v >> 8); }
// Writes the low half first, so the value lands little-endian as WAV headers need: 0x00012345
// becomes the bytes 45 23 01 00.
void Put32(std::string& s, uint32_t v) { Put16(s, (uint16_t)v); Put16(s, (uint16_t)(v >> 16)); }
// Overwrites four bytes in place, low byte first, and never grows the string, so at + 3 must lie
// inside it. The tests use it to falsify size and rate fields after a file is built.
void Set32(std::string& s, size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) s[at + i] = (char)(v >> (8 * i)); }

// Reads exactly four characters from id, so shorter names need their trailing space, as "fmt "
// has. The size field counts the body alone, without the pad byte.
std::string Chunk(const char* id, const std::string& body)
{
    std::string s(id, 4);
    Put32(s, (uint32_t)body.size());
    s += body;
    // RIFF chunks start at even offsets. The body "abc" gives 4 + 4 + 3 + 1 = 12 bytes while its
    // size field still says 3.
    if (body.size() & 1) s += '\0';
    return s;
}

// The body is always 16 bytes, so the whole chunk takes 24. Placed first in a file it starts at
// offset 12, which puts the format tag at 20, channels at 22, rate at 24, block align at 32 and
// bits at 34; the garbling tests patch those offsets.
std::string FmtChunk(int channels, int bits, int rate)
{
    std::string f;
    Put16(f, 1);
    Put16(f, (uint16_t)channels);
    Put32(f, (uint32_t)rate);
    // Bytes per second, derived from the other fields: 22050 Hz stereo at 16 bits gives 22050 * 2
    // * 16 / 8 = 88200.
    Put32(f, (uint32_t)(rate * channels * bits / 8));
    Put16(f, (uint16_t)(channels * bits / 8));
    Put16(f, (uint16_t)bits);
    return Chunk("fmt ", f);
}

std::string Riff(const std::string& chunks)
{
    std::string s = "RIFF";
    // The RIFF size covers "WAVE" and the chunks but not the eight bytes of "RIFF" and the size
    // itself.
    Put32(s, (uint32_t)(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

// 16-bit PCM WAV of the given interleaved samples.
std::string Wav16(int channels, int rate, const std::vector<int16_t>& samples)
{
    // The finished file has a 44-byte header: 12 for RIFF and WAVE, 24 for the format chunk, 8 for
    // the data chunk's id and size. The first sample is at offset 44.
    std::string data;
    for (int16_t v : samples) Put16(data, (uint16_t)v);
    return Riff(FmtChunk(channels, 16, rate) + Chunk("data", data));
}

// Embeds bytes under a fresh name and returns its "incbin::" path; the bytes live to the end.
std::string Embed(std::string bytes)
{
    // A list never moves its elements when it grows. In a vector, a reallocation would move the
    // strings, and short ones that store their bytes inside the object would leave the registered
    // pointers dangling.
    static std::list<std::string> kept;
    static int serial = 0;
    kept.push_back(std::move(bytes));
    std::string name = "./test/audio_test/sound_" + std::to_string(serial++);
    // The size goes along explicitly because audio bytes contain zeros. The pointer is taken from
    // the kept string, not from the parameter, which has been moved from.
    PlatPack_Register(name.c_str(), reinterpret_cast<const uint8_t*>(kept.back().data()), kept.back().size());
    return PLAT_INCBIN_PREFIX + name;
}

// Returns the decoded bytes as interleaved 16-bit samples. Channels and rate are passed through
// untouched, so a caller can preset them and see whether a failed decode wrote to them.
std::vector<int16_t> DecodeSamples(const std::string& url, int* channels, int* rate, bool* ok)
{
    std::string pcm;
    *ok = PlatAudio_Decode(url, pcm, channels, rate);
    std::vector<int16_t> samples(pcm.size() / 2);
    // A refused file leaves no samples, and data() of an empty vector may be null, which memcpy
    // must not be given.
    if (!samples.empty()) std::memcpy(samples.data(), pcm.data(), pcm.size());
    return samples;
}

// Ogg Vorbis of the given channels (each the same length), as a Vorbis encoder writes it.
std::string EncodeOgg(const std::vector<std::vector<float>>& chans, int rate)
{
    // The channel count and length come from the input, so there must be at least one channel; the
    // first one sets the length for all.
    const int nch = (int)chans.size();
    const int frames = (int)chans[0].size();
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, nch, rate, 0.5f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);

    std::string out;
    ogg_page og;
    auto append = [&out](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), page.header_len);
        out.append(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_packet head, comm, code;
    // A Vorbis stream opens with these three packets in this order: identification, comments,
    // codebooks. The flush after them closes their page early so that audio data starts on a fresh
    // page.
    vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    while (ogg_stream_flush(&os, &og) != 0) append(og);

    // Moves whatever the encoder has ready through its stages: analysed blocks become packets,
    // packets fill pages, and full pages are appended to the output. A page not yet full stays in
    // the stream state until a later call or the final flush.
    auto drain = [&]() {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) append(og);
            }
        }
    };
    // Feeds the encoder in pieces of at most 1024 frames and drains after each. For 11025 frames
    // that makes ten full pieces and one of 785.
    for (int at = 0; at < frames; at += 1024) {
        const int n = std::min(1024, frames - at);
        float** buf = vorbis_analysis_buffer(&vd, n);
        for (int c = 0; c < nch; ++c) std::memcpy(buf[c], chans[c].data() + at, sizeof(float) * n);
        vorbis_analysis_wrote(&vd, n);
        drain();
    }
    // Writing zero frames marks the end of the input. The encoder then emits its remaining blocks
    // and records the exact end position, which lets a decoder return 11025 frames instead of a
    // rounded-up number of blocks.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og) != 0) append(og);

    // Torn down in reverse order of setup, because the block and the analysis state refer to the
    // vorbis_info, which therefore goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// The amplitude is a fraction of full scale and the phase starts at 0, so a test can recompute the
// expected value of any frame from its index.
std::vector<float> Sine(int frames, int rate, double hz, double amp)
{
    std::vector<float> v(frames);
    for (int i = 0; i < frames; ++i) v[i] = (float)(amp * std::sin(2 * M_PI * hz * i / rate));
    return v;
}

// Steps through the interleaved samples from the given channel's first one. If that channel has no
// samples the result is 0 rather than a division by zero.
double Rms(const std::vector<int16_t>& s, int channels, int channel)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = channel; i < s.size(); i += channels, ++n) sum += (double)s[i] * s[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

// A sound made in memory: mono or stereo 16-bit samples at a rate.
PlatSound* MakeSound(int channels, int rate, const std::vector<int16_t>& samples, bool loop = false)
{
    // Goes through the real WAV loader instead of filling a PlatSound by hand. The caller owns the
    // result and must free it or hand it to Keep.
    PlatSound* snd = PlatAudio_Load(Embed(Wav16(channels, rate, samples)), loop);
    EXPECT_NE(snd, nullptr);
    return snd;
}

// With every frame equal, interpolation between frames cannot change the value, so tests can
// compare output exactly at any rate. The length in seconds is frames / rate.
PlatSound* ConstantSound(int frames, int rate, int16_t value, bool loop = false)
{
    return MakeSound(1, rate, std::vector<int16_t>(frames, value), loop);
}

// Every mixer test: the silent driver on the virtual clock, so time moves only when told.
class PlatAudioTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The clock's former mode is remembered so that TearDown can put it back for tests that
        // run on real time.
        was_virtual_ = PlatTime_IsVirtual();
        PlatTime_SetVirtual(true);
        PlatAudio_Init(PLAT_AUDIO_SILENT);
    }
    void TearDown() override
    {
        // The mixer goes down before the sounds are freed, so no channel can still refer to one.
        // The clock mode is restored last.
        PlatAudio_Shutdown();
        for (PlatSound* s : sounds_) PlatAudio_Free(s);
        PlatTime_SetVirtual(was_virtual_);
    }
    // Hands the sound to the fixture, which frees it in TearDown; a test must not free it as well.
    // Returning the pointer lets the call wrap the load.
    PlatSound* Keep(PlatSound* s)
    {
        sounds_.push_back(s);
        return s;
    }
    // The virtual clock counts microseconds: 495 ms advances it by 495000.
    static void AdvanceMs(double ms) { PlatTime_Advance((uint64_t)(ms * 1000)); }
    std::vector<int16_t> Render(int frames)
    {
        // Two samples per frame, left then right. The filler 12345 makes any sample the mixer
        // fails to write stand out, above all where silence is expected.
        std::vector<int16_t> out(2 * frames, 12345);
        AudioMix_Render(out.data(), frames);
        return out;
    }

private:
    bool was_virtual_ = false;
    std::vector<PlatSound*> sounds_;
};

} // namespace

// ---- WAV ------------------------------------------------------------------------------------

TEST(PlatAudioDecode, WavPcm16StereoAndPcm8Mono)
{
    int ch = 0, rate = 0;
    bool ok = false;
    // Includes both ends of the 16-bit range and the smallest steps around 0, so a lost sign or a
    // rescaling would show.
    auto s = DecodeSamples(Embed(Wav16(2, 22050, {1, -1, 32767, -32768, 1000, -1000})), &ch, &rate, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ch, 2);
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(s, (std::vector<int16_t>{1, -1, 32767, -32768, 1000, -1000}));

    // The length is given because the first byte is zero and would otherwise end the string.
    // Eight-bit WAV is unsigned around 128 and becomes (v - 128) * 256: 0x00 gives -32768, 0x80
    // gives 0, 0xff gives 127 * 256 = 32512 and 0x40 gives -64 * 256 = -16384.
    const std::string data8 = std::string("\x00\x80\xff\x40", 4);
    s = DecodeSamples(Embed(Riff(FmtChunk(1, 8, 8000) + Chunk("data", data8))), &ch, &rate, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ch, 1);
    EXPECT_EQ(rate, 8000);
    EXPECT_EQ(s, (std::vector<int16_t>{-32768, 0, 32512, -16384}));
}

TEST(PlatAudioDecode, WavSkipsOtherChunksWithTheirPadding)
{
    std::string data;
    Put16(data, 7);
    Put16(data, 8);
    // an odd-sized chunk is followed by a pad byte; a reader that forgets it never finds "data"
    const std::string wav = Riff(Chunk("LIST", "abc") + FmtChunk(1, 16, 11025) + Chunk("fact", "xxxxx") + Chunk("data", data));
    int ch, rate;
    bool ok;
    auto s = DecodeSamples(Embed(wav), &ch, &rate, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s, (std::vector<int16_t>{7, 8}));
}

TEST(PlatAudioDecode, WavFromDiskAndShortDataChunk)
{
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/glintrow_audio_test_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::string wav = Wav16(1, 44100, {10, 20, 30, 40});
    // The data size sits at 12 + 24 + 4 = 40. The true value is 8, for four samples.
    Set32(wav, 40, 1000);                      // the data chunk claims far more than the file holds
    wav += '\x05';                              // and half a sample dangles at the end
    ASSERT_TRUE(PlatFile_WriteAll(dir + "/short.wav", wav));
    int ch, rate;
    bool ok;
    auto s = DecodeSamples(dir + "/short.wav", &ch, &rate, &ok);
    ASSERT_TRUE(ok);
    // Nine bytes follow the header. The decoder must clip the claimed 1000 to those and then drop
    // the ninth, which is only half a sample.
    EXPECT_EQ(s, (std::vector<int16_t>{10, 20, 30, 40}));
    std::filesystem::remove_all(dir);
}

TEST(PlatAudioDecode, GarbledWavHeadersAreRefused)
{
    // Each case below spoils one thing in this 52-byte file. Offset 16 is the format chunk's size,
    // and the others follow from the layout made by FmtChunk. Cutting at 30 ends inside the format
    // body, at 40 just after the "data" id without its size, and at 12 right after "WAVE".
    const std::string good = Wav16(1, 22050, {1, 2, 3, 4});
    struct Case {
        const char* what;
        std::function<std::string()> make;
    };
    const Case cases[] = {
        {"empty", [] { return std::string(); }},
        {"not RIFF", [&] { std::string s = good; s[0] = 'X'; return s; }},
        {"not WAVE", [&] { std::string s = good; s[8] = 'X'; return s; }},
        {"float format", [&] { std::string s = good; s[20] = 3; return s; }},
        {"no channels", [&] { std::string s = good; s[22] = 0; return s; }},
        {"three channels", [&] { std::string s = good; s[22] = 3; return s; }},
        {"24 bits", [&] { std::string s = good; s[34] = 24; return s; }},
        {"rate 0", [&] { std::string s = good; Set32(s, 24, 0); return s; }},
        {"absurd rate", [&] { std::string s = good; Set32(s, 24, 0x7fffffff); return s; }},
        {"block align", [&] { std::string s = good; s[32] = 7; return s; }},
        {"short fmt", [&] { std::string s = good; Set32(s, 16, 8); return s; }},
        {"huge fmt", [&] { std::string s = good; Set32(s, 16, 0xffffffff); return s; }},
        {"cut in fmt", [&] { return good.substr(0, 30); }},
        {"cut before data", [&] { return good.substr(0, 40); }},
        {"only RIFF", [&] { return good.substr(0, 12); }},
        {"data first", [] { return Riff(Chunk("data", "ab") + FmtChunk(1, 16, 22050)); }},
        {"no data", [] { return Riff(FmtChunk(1, 16, 22050)); }},
        {"huge chunk", [] {
             std::string s = Riff(FmtChunk(1, 16, 22050) + Chunk("LIST", "") + Chunk("data", "ab"));
             // The LIST chunk starts at 36, so its size is at 40. A reader adding 0xfffffff0 to
             // the body offset 44 in 32 bits would wrap to 28 and land back inside the format
             // chunk, instead of seeing that the chunk runs past the end.
             Set32(s, 12 + 24 + 4, 0xfffffff0);
             return s;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string url = Embed(c.make());
        // Values no decoder would produce: if ch is still -7 afterwards, the refused file did not
        // touch the caller's variable.
        int ch = -7, rate = -7;
        bool ok = true;
        testing::internal::CaptureStderr();
        DecodeSamples(url, &ch, &rate, &ok);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok);
        EXPECT_EQ(ch, -7);
        EXPECT_NE(log.find(url), std::string::npos) << log;     // the log line names the file
        EXPECT_EQ(PlatAudio_Load(url), nullptr);
    }
}

// ---- Ogg Vorbis -----------------------------------------------------------------------------

TEST(PlatAudioDecode, OggRoundTripKeepsLengthRateAndSignal)
{
    const int rate = 22050, frames = 11025;
    // The right channel is silent so that swapped or mixed channels show up, which two equal tones
    // would hide.
    const std::string ogg = EncodeOgg({Sine(frames, rate, 440, 0.5), std::vector<float>(frames, 0.0f)}, rate);
    ASSERT_GT(ogg.size(), 100u);
    int ch, got_rate;
    bool ok;
    auto s = DecodeSamples(Embed(ogg), &ch, &got_rate, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ch, 2);
    EXPECT_EQ(got_rate, rate);
    EXPECT_EQ(s.size(), (size_t)frames * 2);
    // the tone is on the left only: its RMS is 0.5/sqrt(2) of full scale
    EXPECT_NEAR(Rms(s, 2, 0), 0.5 / std::sqrt(2.0) * 32767, 1500);
    // Not exactly 0, since Vorbis is lossy and may leak a little between coupled channels; the
    // left side's level is about 11585.
    EXPECT_LT(Rms(s, 2, 1), 300);

    // and the samples follow the sine, not merely its loudness
    double err = 0;
    // Averages the absolute error over 9000 frames and leaves out both ends. Plain silence would
    // score about 0.5 * 2 / pi = 0.32, far over the limit of 0.05.
    for (int i = 1000; i < 10000; ++i) err += std::fabs(s[2 * i] / 32767.0 - 0.5 * std::sin(2 * M_PI * 440 * i / rate));
    EXPECT_LT(err / 9000, 0.05);

    PlatSound* snd = PlatAudio_Load(Embed(ogg));
    ASSERT_NE(snd, nullptr);
    EXPECT_NEAR(PlatAudio_Length(snd), 0.5f, 1e-4);
    EXPECT_EQ(PlatAudio_Rate(snd), rate);
    // decoded once into the buffer it keeps: the samples and the guard frame, nothing spare
    EXPECT_EQ(PlatAudio_MemoryBytes(snd),
              sizeof(PlatSound) + std::string().capacity() + (size_t)(frames + 1) * 2 * sizeof(int16_t));
    PlatAudio_Free(snd);
}

// Only damage in the headers must be refused. For damage further in, either a refusal or a
// shortened result is accepted; what matters is that the decoder returns.
TEST(PlatAudioDecode, BrokenOggIsRefusedOrCutWithoutACrash)
{
    const std::string ogg = EncodeOgg({Sine(44100, 44100, 300, 0.3)}, 44100);
    int ch, rate;
    bool ok;
    testing::internal::CaptureStderr();
    DecodeSamples(Embed("OggS" + std::string(200, '\x11')), &ch, &rate, &ok);
    EXPECT_FALSE(ok);
    DecodeSamples(Embed(ogg.substr(0, 60)), &ch, &rate, &ok);     // cut inside the headers
    EXPECT_FALSE(ok);
    auto s = DecodeSamples(Embed(ogg.substr(0, ogg.size() / 2)), &ch, &rate, &ok);
    // Half of the file may still decode, but then to fewer samples than the 44100 mono frames that
    // went in.
    if (ok) {
        EXPECT_LT(s.size(), 44100u);
    }
    std::string garbled = ogg;
    // Flips bits in every 97th byte from a third of the way in. XOR with a nonzero value always
    // changes the byte, so each one touched is really damaged. The outcome of the decode is
    // deliberately not checked.
    for (size_t i = garbled.size() / 3; i < garbled.size(); i += 97) garbled[i] ^= 0x5a;
    DecodeSamples(Embed(garbled), &ch, &rate, &ok);
    testing::internal::GetCapturedStderr();
}

// Each job on a thread of its own, started a moment later, so the load call returns first.
std::vector<std::thread> Decode_Threads;

// Has the shape PlatAudio_SetDecodeRunner expects. Job and argument are captured by value because
// the call returns before the thread uses them. The threads collect in Decode_Threads and must be
// joined there, since destroying a joinable std::thread ends the program.
void ThreadRunner(void (*job)(void*), void* arg)
{
    Decode_Threads.emplace_back([job, arg] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        job(arg);
    });
}

// Short Ogg sounds handed to another thread: the same samples and length as a decode in the call,
// the same refusals in the call, bytes read from the disk kept until decoded, and a sound freed
// or played while its decoding may still run.
TEST(PlatAudioDecode, SoundsDecodedOnAnotherThreadEqualThoseDecodedInTheCall)
{
    const std::string ogg = EncodeOgg({Sine(30000, 44100, 300, 0.3), Sine(30000, 44100, 500, 0.2)}, 44100);
    std::string garbled = ogg;
    for (size_t i = garbled.size() / 3; i < garbled.size(); i += 97) garbled[i] ^= 0x5a;
    const std::string disk = testing::TempDir() + "/audio_thread_" + std::to_string(::getpid()) + ".ogg";
    struct Case { std::string what, bytes; bool from_disk, loop; };
    const Case cases[] = {
        {"whole", ogg, false, false},
        {"looping", ogg, false, true},
        {"from the disk", ogg, true, false},
        {"garbled past its headers", garbled, false, false},
        {"cut in its headers", ogg.substr(0, 60), false, false},
        {"no Ogg at all", "OggS" + std::string(200, '\x11'), false, false},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string url = Embed(c.bytes);
        if (c.from_disk) {
            ASSERT_TRUE(PlatFile_WriteAll(disk, c.bytes));
            url = disk;
        }
        // Loaded before the runner is installed, this one is the reference for the sound loaded
        // through the thread.
        PlatSound* here = PlatAudio_Load(url, c.loop);
        PlatAudio_SetDecodeRunner(ThreadRunner);
        PlatSound* there = PlatAudio_Load(url, c.loop);
        // The runner is taken out again at once, so that the next case's reference is decoded in
        // the call too.
        PlatAudio_SetDecodeRunner(nullptr);
        // The file goes away while the thread is probably still in its 5 ms sleep, so the load
        // must already have read the bytes. For the embedded cases there is no file and the failed
        // removal does not matter.
        std::remove(disk.c_str());
        // A refusal must come from the load call itself and not only later from the thread, so
        // both loads have to agree on null.
        ASSERT_EQ(there != nullptr, here != nullptr);
        if (here == nullptr) continue;
        EXPECT_FALSE(Decode_Threads.empty());
        EXPECT_EQ(PlatAudio_Rate(there), PlatAudio_Rate(here));
        EXPECT_EQ(PlatAudio_Length(there), PlatAudio_Length(here));
        EXPECT_EQ(PlatAudio_MemoryBytes(there), PlatAudio_MemoryBytes(here));
        // Samples and frame count are read directly from the struct, past any call that could wait
        // for the decoding, so they come after the queries above.
        EXPECT_EQ(there->pcm, here->pcm);
        EXPECT_EQ(there->frames, here->frames);
        PlatAudio_Free(here);
        PlatAudio_Free(there);
    }
    // sounds freed, played and waited for while their decoding may run
    PlatAudio_Init(PLAT_AUDIO_SILENT);
    PlatAudio_SetDecodeRunner(ThreadRunner);
    std::vector<PlatSound*> sounds;
    for (int i = 0; i < 6; ++i) sounds.push_back(PlatAudio_Load(Embed(ogg)));
    // Freed right after loading, most likely before its job has even started, so the job must not
    // be left with a dangling sound.
    PlatAudio_Free(sounds[0]);
    EXPECT_GE(PlatAudio_Play(sounds[1]), 0);
    PlatAudio_WaitDecodes();
    PlatAudio_SetDecodeRunner(nullptr);
    // Starts at 1 because sound 0 is already freed. The expected length is 30000 / 44100, about
    // 0.68 s.
    for (size_t i = 1; i < sounds.size(); ++i) {
        EXPECT_NEAR(PlatAudio_Length(sounds[i]), 30000 / 44100.0f, 1e-4);
        PlatAudio_Free(sounds[i]);
    }
    PlatAudio_Shutdown();
    testing::internal::GetCapturedStderr();
    // Joined only after the mixer is down and the sounds are freed; clearing the vector before
    // joining would terminate the program.
    for (std::thread& t : Decode_Threads) t.join();
    Decode_Threads.clear();
}

// Covers both ways a path is resolved: an embedded name that was never registered and a file that
// is not on the disk.
TEST(PlatAudioDecode, MissingFileIsRefused)
{
    int ch, rate;
    bool ok;
    testing::internal::CaptureStderr();
    DecodeSamples("incbin::./sounds/none.ogg", &ch, &rate, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(PlatAudio_Load("/nonexistent/none.wav"), nullptr);
    testing::internal::GetCapturedStderr();
}

// ---- mixer on the silent driver -------------------------------------------------------------

TEST_F(PlatAudioTest, SilentChannelPlaysForTheSoundsLength)
{
    PlatSound* snd = Keep(ConstantSound(11025, 22050, 100));      // 0.5 s
    EXPECT_FLOAT_EQ(PlatAudio_Length(snd), 0.5f);
    EXPECT_EQ(PlatAudio_Driver(), PLAT_AUDIO_SILENT);
    int ch = PlatAudio_Play(snd);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
    // The checks bracket the end at 500 ms: still playing at 495, over at 505.
    AdvanceMs(495);
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
    AdvanceMs(10);
    EXPECT_FALSE(PlatAudio_IsPlaying(ch));

    // at twice the native rate it lasts half as long
    ch = PlatAudio_Play(snd);
    // Twice the rate makes 250 ms of the 500, bracketed by 245 and 255.
    PlatAudio_SetRate(ch, 2.0f);
    AdvanceMs(245);
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
    AdvanceMs(10);
    EXPECT_FALSE(PlatAudio_IsPlaying(ch));

    // a channel started later runs from its own start
    AdvanceMs(1000);
    // By now the virtual clock has moved 505 + 255 + 1000 = 1760 ms since the test began. Time
    // counted from the mixer's start would end this 500 ms play at once.
    ch = PlatAudio_Play(snd);
    AdvanceMs(400);
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
}

TEST_F(PlatAudioTest, PauseHoldsTheChannelAndResumeGoesOn)
{
    PlatSound* snd = Keep(ConstantSound(11025, 22050, 100));
    int ch = PlatAudio_Play(snd);
    // Of 500 ms, 100 are played before the pause, so 400 remain. After resuming, 390 leaves it
    // playing and 20 more ends it; the ten paused seconds must not count.
    AdvanceMs(100);
    PlatAudio_Pause(ch);
    AdvanceMs(10000);
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));       // paused counts as playing
    PlatAudio_Resume(ch);
    AdvanceMs(390);
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
    AdvanceMs(20);
    EXPECT_FALSE(PlatAudio_IsPlaying(ch));
}

TEST_F(PlatAudioTest, LoopingSoundPlaysUntilStopped)
{
    PlatSound* snd = Keep(ConstantSound(2205, 22050, 100, true));
    int ch = PlatAudio_Play(snd);
    // The sound lasts 0.1 s, so this is 600 passes.
    AdvanceMs(60000);
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
    PlatAudio_Stop(ch);
    EXPECT_FALSE(PlatAudio_IsPlaying(ch));
}

TEST_F(PlatAudioTest, ChannelsRunOutAndAreReused)
{
    // The clock never advances in this test, so no channel can end by itself and free its slot.
    PlatSound* snd = Keep(ConstantSound(22050, 22050, 100));
    std::vector<int> handles;
    std::vector<bool> used(PLAT_AUDIO_CHANNELS, false);
    for (int i = 0; i < PLAT_AUDIO_CHANNELS; ++i) {
        int ch = PlatAudio_Play(snd);
        ASSERT_GE(ch, 0);
        // A handle's remainder by the channel count is its slot, so no two live handles may share
        // one. The rest of the handle tells successive plays in the same slot apart.
        EXPECT_FALSE(used[ch % PLAT_AUDIO_CHANNELS]);
        used[ch % PLAT_AUDIO_CHANNELS] = true;
        handles.push_back(ch);
    }
    EXPECT_EQ(PlatAudio_Play(snd), -1);
    PlatAudio_Stop(handles[17]);
    // With all other slots busy, the new play has to take the one just stopped. It gets the same
    // remainder but a different handle, so the old handle cannot be mistaken for it.
    const int again = PlatAudio_Play(snd);
    EXPECT_EQ(again % PLAT_AUDIO_CHANNELS, handles[17] % PLAT_AUDIO_CHANNELS);
    EXPECT_NE(again, handles[17]);
    PlatAudio_StopAll();
    for (int h : handles) EXPECT_FALSE(PlatAudio_IsPlaying(h));
    EXPECT_EQ(PlatAudio_Play(nullptr), -1);
}

// A kept handle of a play that ended must not steer the next sound in its slot.
TEST_F(PlatAudioTest, StaleHandleNamesNothing)
{
    PlatSound* shortie = Keep(ConstantSound(2205, 22050, 100));     // 0.1 s
    PlatSound* other = Keep(ConstantSound(22050, 22050, 100));
    struct Case {
        const char* what;
        std::function<void(int)> end;
    };
    const Case cases[] = {
        {"stopped", [](int ch) { PlatAudio_Stop(ch); }},
        {"ran out", [](int) { AdvanceMs(150); }},
        {"all stopped", [](int) { PlatAudio_StopAll(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Clears the sounds with which the previous case filled the slots, so that the short one
        // finds a free channel.
        PlatAudio_StopAll();
        const int old = PlatAudio_Play(shortie);
        k.end(old);
        // fill every slot so the old slot is certainly taken again
        std::vector<int> now;
        for (int i = 0; i < PLAT_AUDIO_CHANNELS; ++i) now.push_back(PlatAudio_Play(other));
        EXPECT_FALSE(PlatAudio_IsPlaying(old));
        // None of these calls through the old handle may reach the sound now in its slot. The loop
        // below then finds each new channel present, at volume 1 and not paused, which rules out
        // all three effects.
        PlatAudio_SetVolume(old, 0.0f);
        PlatAudio_Pause(old);
        PlatAudio_Stop(old);
        for (int h : now) {
            PlatAudioChannelInfo info;
            ASSERT_TRUE(PlatAudio_Query(h, &info));
            EXPECT_EQ(info.volume, 1.0f);
            EXPECT_FALSE(info.paused);
        }
        PlatAudioChannelInfo none;
        EXPECT_FALSE(PlatAudio_Query(old, &none));
    }
}

TEST_F(PlatAudioTest, CuedChannelWaitsPausedUntilResumed)
{
    PlatSound* snd = Keep(ConstantSound(11025, 22050, 1000));      // 0.5 s
    const int ch = PlatAudio_Cue(snd);
    ASSERT_GE(ch, 0);
    PlatAudioChannelInfo info;
    ASSERT_TRUE(PlatAudio_Query(ch, &info));
    EXPECT_TRUE(info.paused);
    EXPECT_EQ(info.snd, snd);
    EXPECT_EQ(Render(8), std::vector<int16_t>(16, 0));          // cued: nothing heard
    AdvanceMs(2000);
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
    // Settings made between cueing and resuming are in force from the first sample heard, which is
    // what cueing offers over a plain play.
    PlatAudio_SetRate(ch, 0.5f);
    PlatAudio_SetPan(ch, -0.5f);
    PlatAudio_SetVolume(ch, 0.5f);
    PlatAudio_SetDepth(ch, -1.0f);
    ASSERT_TRUE(PlatAudio_Query(ch, &info));
    EXPECT_EQ(info.rate, 0.5f);
    EXPECT_EQ(info.pan, -0.5f);
    EXPECT_EQ(info.depth, -1.0f);
    PlatAudio_Resume(ch);
    // The two seconds spent waiting do not count. At half rate the 0.5 s sound takes 1 s, so it
    // still plays at 990 ms and is over at 1010.
    AdvanceMs(990);                                              // half rate: 1 s
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
    AdvanceMs(20);
    EXPECT_FALSE(PlatAudio_IsPlaying(ch));
}

TEST_F(PlatAudioTest, FreeStopsOnlyThatSoundsChannels)
{
    PlatSound* keep = Keep(ConstantSound(22050, 22050, 100));
    // Not given to Keep, because the test frees it itself and TearDown would free it a second
    // time.
    PlatSound* gone = ConstantSound(22050, 22050, 100);
    int a = PlatAudio_Play(gone);
    int b = PlatAudio_Play(keep);
    int c = PlatAudio_Play(gone);
    PlatAudio_Free(gone);
    EXPECT_FALSE(PlatAudio_IsPlaying(a));
    EXPECT_FALSE(PlatAudio_IsPlaying(c));
    EXPECT_TRUE(PlatAudio_IsPlaying(b));
    Render(4096);                                // a freed sound is never mixed again (ASan)
    PlatAudio_Free(nullptr);
}

TEST_F(PlatAudioTest, ValuesAreClampedAndBadChannelsIgnored)
{
    PlatSound* snd = Keep(ConstantSound(22050, 22050, 100));
    const int ch = PlatAudio_Play(snd);
    // A reference into the mixer's own channel table, so each check below sees what the last
    // setter stored. With the silent driver no other thread changes it meanwhile.
    const PlatAudioChannel& c = PlatAudioMix.channels[ch % PLAT_AUDIO_CHANNELS];
    EXPECT_EQ(c.volume, 1.0f);
    EXPECT_EQ(c.pan, 0.0f);
    EXPECT_EQ(c.rate, 1.0f);

    // One input goes to both setters: volume is held to 0..1 and pan to -1..1, so -3 becomes 0 for
    // the one and -1 for the other. NaN becomes 0 for both.
    struct Case {
        float in, volume, pan;
    };
    const Case cases[] = {
        {0.25f, 0.25f, 0.25f}, {2.0f, 1.0f, 1.0f}, {-3.0f, 0.0f, -1.0f},
        {INFINITY, 1.0f, 1.0f}, {-INFINITY, 0.0f, -1.0f}, {NAN, 0.0f, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.in);
        PlatAudio_SetVolume(ch, k.in);
        PlatAudio_SetPan(ch, k.in);
        EXPECT_EQ(c.volume, k.volume);
        EXPECT_EQ(c.pan, k.pan);
        // The gains are integers derived from volume and pan. Outside 0..PLAT_AUDIO_GAIN_ONE they
        // would flip the sign of a channel or amplify it.
        EXPECT_GE(c.gain_l, 0);
        EXPECT_LE(c.gain_l, PLAT_AUDIO_GAIN_ONE);
        EXPECT_GE(c.gain_r, 0);
        EXPECT_LE(c.gain_r, PLAT_AUDIO_GAIN_ONE);
    }
    const float rates[][2] = {{0.5f, 0.5f}, {0, PLAT_AUDIO_MIN_RATE}, {-5, PLAT_AUDIO_MIN_RATE},
                              {1e9f, PLAT_AUDIO_MAX_RATE}, {NAN, 1.0f}, {INFINITY, PLAT_AUDIO_MAX_RATE}};
    for (const auto& r : rates) {
        SCOPED_TRACE(r[0]);
        PlatAudio_SetRate(ch, r[0]);
        EXPECT_EQ(c.rate, r[1]);
        // A step of 0 would leave the channel on the same sample forever, so even the lowest rate
        // has to move it on.
        EXPECT_GT(c.step, 0u);
    }

    // PLAT_AUDIO_CHANNELS has remainder 0, the number of a real slot, yet names no play, so taking
    // the remainder is not enough. Negative values would index before the table.
    for (int bad : {-1, PLAT_AUDIO_CHANNELS, 1 << 30, -(1 << 30)}) {
        PlatAudio_SetVolume(bad, 0.5f);
        PlatAudio_SetPan(bad, 0.5f);
        PlatAudio_SetRate(bad, 2.0f);
        PlatAudio_SetDepth(bad, 1.0f);
        PlatAudio_Pause(bad);
        PlatAudio_Resume(bad);
        PlatAudio_Stop(bad);
        EXPECT_FALSE(PlatAudio_IsPlaying(bad));
    }
    PlatAudio_SetVolume(ch + 1, 0.5f);            // a free channel stays free
    EXPECT_FALSE(PlatAudio_IsPlaying(ch + 1));
}

// ---- what the mixer renders -----------------------------------------------------------------

TEST_F(PlatAudioTest, RenderAppliesVolumeAndPan)
{
    PlatSound* snd = Keep(ConstantSound(22050, 22050, 10000));
    // Pan lowers only the side it turns away from, in a straight line: at 0.5 the left drops to
    // 10000 * (1 - 0.5) = 5000 and the right stays at 10000.
    struct Case {
        float   volume, pan;
        int16_t left, right;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 10000, 10000}, {1.0f, -1.0f, 10000, 0}, {1.0f, 1.0f, 0, 10000},
        {1.0f, 0.5f, 5000, 10000},  {0.5f, 0.0f, 5000, 5000}, {0.0f, 0.0f, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.volume << " " << k.pan);
        PlatAudio_StopAll();
        int ch = PlatAudio_Play(snd);
        PlatAudio_SetVolume(ch, k.volume);
        PlatAudio_SetPan(ch, k.pan);
        auto out = Render(64);
        for (int i = 0; i < 64; ++i) {
            ASSERT_EQ(out[2 * i], k.left) << i;
            ASSERT_EQ(out[2 * i + 1], k.right) << i;
        }
    }

    // stereo sounds keep their sides
    PlatAudio_StopAll();
    PlatSound* st = Keep(MakeSound(2, 22050, {8000, -300, 8000, -300, 8000, -300}));
    PlatAudio_Play(st);
    auto out = Render(2);
    EXPECT_EQ(out[0], 8000);
    EXPECT_EQ(out[1], -300);
}

TEST_F(PlatAudioTest, RenderSumsAndClips)
{
    // These sounds have the output's own rate, so each output frame takes exactly one sound frame.
    PlatSound* loud = Keep(ConstantSound(1000, 44100, 30000));
    PlatSound* neg = Keep(ConstantSound(1000, 44100, -30000));
    PlatSound* small = Keep(ConstantSound(1000, 44100, 123));
    PlatAudio_Play(small);
    PlatAudio_Play(small);
    EXPECT_EQ(Render(1)[0], 246);
    // Added to the two quiet plays still running: 4 * 30000 + 246 = 120246, which must stop at
    // 32767. Wrapping to 16 bits would turn it into some unrelated value.
    for (int i = 0; i < 4; ++i) PlatAudio_Play(loud);
    EXPECT_EQ(Render(1)[0], 32767);
    PlatAudio_StopAll();
    for (int i = 0; i < 4; ++i) PlatAudio_Play(neg);
    EXPECT_EQ(Render(1)[1], -32768);
    PlatAudio_StopAll();
    EXPECT_EQ(Render(3), std::vector<int16_t>(6, 0));       // nothing playing is silence
}

TEST_F(PlatAudioTest, RenderResamplesByTheRate)
{
    // a ramp 0, 1000, 2000, ... of 100 frames at 22050 Hz
    std::vector<int16_t> ramp(100);
    // Frame i holds i * 100, up to 9900 in frame 99, so an output value divided by 100 gives the
    // position it was read from.
    for (int i = 0; i < 100; ++i) ramp[i] = (int16_t)(i * 100);
    PlatSound* snd = Keep(MakeSound(1, 22050, ramp));

    int ch = PlatAudio_Play(snd);                 // native: two output frames per sound frame
    // Output frame n reads position n / 2, so the last of the 199, number 198, lands exactly on
    // sound frame 99 and the channel is not yet over.
    auto out = Render(199);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 50);                        // halfway between 0 and 100
    EXPECT_EQ(out[4], 100);
    EXPECT_EQ(out[2 * 198], 9900);
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
    out = Render(5);
    // Output frame 199 reads position 99.5, halfway between 9900 and the zero guard frame, which
    // gives 4950. Frame 200 would read position 100, past the end.
    EXPECT_EQ(out[0], 9900 / 2);                  // the last frame fades into the guard frame
    EXPECT_EQ(out[2], 0);                         // then silence: the channel ended
    EXPECT_FALSE(PlatAudio_IsPlaying(ch));

    struct Case {
        float rate;
        int   frames;                             // output frames until the channel ends
    };
    // At 22050 Hz the step is rate / 2 sound frames per output frame, and the channel ends once it
    // has covered 100. Rate 3 steps by 1.5, and 100 / 1.5 = 66.7 rounds up to 67.
    for (Case k : {Case{2.0f, 100}, Case{0.5f, 400}, Case{4.0f, 50}, Case{3.0f, 67}}) {
        SCOPED_TRACE(k.rate);
        ch = PlatAudio_Play(snd);
        PlatAudio_SetRate(ch, k.rate);
        // Stopping one frame short and then rendering one more pins the end to the exact output
        // frame.
        Render(k.frames - 1);
        EXPECT_TRUE(PlatAudio_IsPlaying(ch));
        Render(1);
        EXPECT_FALSE(PlatAudio_IsPlaying(ch));
    }
}

TEST_F(PlatAudioTest, RenderLoopsSeamlessly)
{
    std::vector<int16_t> ramp(10);
    for (int i = 0; i < 10; ++i) ramp[i] = (int16_t)(i * 10);
    PlatSound* snd = Keep(MakeSound(1, 44100, ramp, true));
    int ch = PlatAudio_Play(snd);
    // Three and a half passes over ten frames. Output frame 10 must be 0 again with no guard frame
    // or gap between, and frame 34 must be 40.
    auto out = Render(35);
    for (int i = 0; i < 35; ++i) ASSERT_EQ(out[2 * i], (i % 10) * 10) << i;
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
}

// ---- long sounds, kept compressed and decoded as they play ---------------------------------

class PlatAudioStreamTest : public PlatAudioTest {
protected:
    static const int RATE = 22050;
    // Two seconds past PLAT_AUDIO_STREAM_SECONDS, so the loader keeps the sound compressed instead
    // of decoding it whole.
    static const int SECONDS = PLAT_AUDIO_STREAM_SECONDS + 2;
    void SetUp() override
    {
        PlatAudioTest::SetUp();
        // a slow glide, so every stretch of the sound differs from every other
        std::vector<float> left(RATE * SECONDS), right(RATE * SECONDS);
        for (size_t i = 0; i < left.size(); ++i) {
            const double t = (double)i / RATE;
            // The phase grows with t squared, so the pitch at time t is 200 + 40 * t Hz. Samples
            // decoded from the wrong place would therefore not match, as they might with a steady
            // tone.
            left[i] = (float)(0.4 * std::sin(2 * M_PI * (200 + 20 * t) * t));
            right[i] = (float)(0.3 * std::sin(2 * M_PI * 330 * t));
        }
        ogg_ = EncodeOgg({left, right}, RATE);
        int ch, rate;
        bool ok;
        // PlatAudio_Decode returns all samples even for a long file, which makes this the
        // reference for the streamed playback.
        whole_ = DecodeSamples(Embed(ogg_), &ch, &rate, &ok);
        ASSERT_TRUE(ok);
    }
    std::string ogg_;
    std::vector<int16_t> whole_;                  // the same file decoded at once
};

TEST_F(PlatAudioStreamTest, LongOggStaysCompressedAndPlaysTheSameSamples)
{
    PlatSound* snd = Keep(PlatAudio_Load(Embed(ogg_)));
    ASSERT_NE(snd, nullptr);
    EXPECT_TRUE(PlatAudio_IsStreamed(snd));
    EXPECT_NEAR(PlatAudio_Length(snd), (float)SECONDS, 0.01f);
    EXPECT_LT(PlatAudio_MemoryBytes(snd), whole_.size() * sizeof(int16_t) / 4);

    // at 44100 Hz out, sound frame k is output frame 2k, so an even output frame i carries the
    // left sample whole_[i]; a render spanning several decode windows matches the whole decode
    const int a = PlatAudio_Play(snd);
    // Two output frames per sound frame, over three windows of PLAT_AUDIO_STREAM_FRAMES. The extra
    // 77 keeps the render from ending on a window's edge.
    const int frames = 3 * PLAT_AUDIO_STREAM_FRAMES * 2 + 77;
    auto out = Render(frames);
    for (int i = 0; i < frames; i += 2) ASSERT_NEAR(out[2 * i], whole_[(size_t)i], 1) << i;
    // a second channel has its own decoder and starts from the beginning
    PlatAudio_SetVolume(a, 0.0f);
    const int b = PlatAudio_Play(snd);
    // The first channel is muted but still runs, well ahead of the second. Matching the start of
    // the file again shows that the two keep separate positions.
    out = Render(frames);
    for (int i = 0; i < frames; i += 2) ASSERT_NEAR(out[2 * i], whole_[(size_t)i], 1) << i;
    EXPECT_TRUE(PlatAudio_IsPlaying(a));
    EXPECT_TRUE(PlatAudio_IsPlaying(b));
}

TEST_F(PlatAudioStreamTest, SilentDriverRunsTheLengthAndAJumpSeeks)
{
    PlatSound* snd = Keep(PlatAudio_Load(Embed(ogg_)));
    ASSERT_NE(snd, nullptr);
    const int ch = PlatAudio_Play(snd);
    PlatAudio_SetRate(ch, 2.0f);
    // At double rate the whole sound takes SECONDS * 500 ms. Stopping 200 ms before that leaves
    // 400 ms of sound at the normal rate, which the 500 ms at the end of the test outlasts.
    AdvanceMs(SECONDS * 500.0 - 200);
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
    // the channel moved on without decoding: rendering now seeks to where it stands
    PlatAudio_SetRate(ch, 1.0f);
    // The upper 32 bits of pos are whole sound frames and the lower 32 the fraction between two
    // frames.
    const uint64_t at = PlatAudioMix.channels[ch % PLAT_AUDIO_CHANNELS].pos >> 32;
    auto out = Render(64);
    for (int i = 0; i < 64; i += 2) ASSERT_NEAR(out[2 * i], whole_[2 * (at + i / 2)], 1) << i;
    AdvanceMs(500);
    EXPECT_FALSE(PlatAudio_IsPlaying(ch));
}

TEST_F(PlatAudioStreamTest, CutFileEndsEarlyWithoutACrash)
{
    // the pages of the middle are garbled; the first pages and the length still read
    std::string bad = ogg_;
    for (size_t i = bad.size() / 3; i < bad.size() / 2; i += 7) bad[i] = (char)(bad[i] ^ 0x5a);
    PlatSound* snd = Keep(PlatAudio_LoadBytes(bad, "garbled.ogg"));
    ASSERT_NE(snd, nullptr);
    const int ch = PlatAudio_Play(snd);
    // Renders half a second at a time, SECONDS * 2 times at most, which is the sound's full
    // length. Damage may shorten the play but must not prolong it, and the bound keeps a stuck
    // channel from hanging the test.
    for (int i = 0; i < SECONDS * 2 && PlatAudio_IsPlaying(ch); ++i) Render(PLAT_AUDIO_OUT_RATE / 2);
    EXPECT_FALSE(PlatAudio_IsPlaying(ch));
}

TEST_F(PlatAudioStreamTest, LongOggOnDiskIsReadWhereItLiesAndSurvivesTheFileChanging)
{
    // The process id keeps test runs in parallel from overwriting each other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("glintrow_stream_" + std::to_string(::getpid()) + ".ogg")).string();
    ASSERT_TRUE(PlatFile_WriteAll(path, ogg_));
    PlatSound* snd = Keep(PlatAudio_Load(path));
    ASSERT_NE(snd, nullptr);
    ASSERT_TRUE(PlatAudio_IsStreamed(snd));
    EXPECT_LT(PlatAudio_MemoryBytes(snd), ogg_.size() / 4);        // no copy of the file is kept

    const int frames = 2 * PLAT_AUDIO_STREAM_FRAMES * 2 + 33;
    const int a = PlatAudio_Play(snd);
    auto out = Render(frames);
    for (int i = 0; i < frames; i += 2) ASSERT_NEAR(out[2 * i], whole_[(size_t)i], 1) << i;
    PlatAudio_Stop(a);

    // cut short under a playing channel: the sound ends early, no crash
    const int b = PlatAudio_Play(snd);
    // Gets the channel's decoder going on the intact file, so that the cut below hits it in
    // mid-play.
    Render(64);
    ASSERT_EQ(::truncate(path.c_str(), (off_t)(ogg_.size() / 3)), 0);
    for (int i = 0; i < SECONDS * 2 && PlatAudio_IsPlaying(b); ++i) Render(PLAT_AUDIO_OUT_RATE / 2);
    EXPECT_FALSE(PlatAudio_IsPlaying(b));

    // gone: a new play gives silence and ends
    std::filesystem::remove(path);
    // The sound object outlives its file. Whether or not a channel is granted, whatever is
    // rendered while it plays must be zeros.
    const int c = PlatAudio_Play(snd);
    for (int i = 0; i < SECONDS * 2 && PlatAudio_IsPlaying(c); ++i)
        for (int16_t v : Render(PLAT_AUDIO_OUT_RATE / 2)) ASSERT_EQ(v, 0);
}

// ---- SDL driver -----------------------------------------------------------------------------

TEST(PlatAudioSdl, FallsBackToSilentWithoutADevice)
{
    // Has to be set before PlatAudio_Init, since SDL looks at it when its audio starts. It is
    // unset at the end so that later tests do not inherit it.
    setenv("SDL_AUDIODRIVER", "glintrow_no_such_driver", 1);
    testing::internal::CaptureStderr();
    // Falling back counts as success: the game runs on without sound, and only the driver and the
    // log line tell the difference.
    EXPECT_TRUE(PlatAudio_Init(PLAT_AUDIO_SDL));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(PlatAudio_Driver(), PLAT_AUDIO_SILENT);
    EXPECT_NE(log.find("sounds are silent"), std::string::npos) << log;
    PlatAudio_Shutdown();
    unsetenv("SDL_AUDIODRIVER");
}

TEST(PlatAudioSdl, DummyDeviceMixesOnItsOwnThread)
{
    // SDL's dummy device runs the callback on a real audio thread at the real pace
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(PlatAudio_Init(PLAT_AUDIO_SDL));
    // Init also succeeds with the silent driver, so only this check shows whether the dummy device
    // was really opened.
    if (PlatAudio_Driver() != PLAT_AUDIO_SDL) {
        unsetenv("SDL_AUDIODRIVER");
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    PlatSound* snd = ConstantSound(4410, 44100, 1000);            // 0.1 s
    const auto start = std::chrono::steady_clock::now();
    int ch = PlatAudio_Play(snd);
    ASSERT_GE(ch, 0);
    // This test waits in real time; the five seconds only keep a channel that never ends from
    // hanging the run.
    while (PlatAudio_IsPlaying(ch) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(PlatAudio_IsPlaying(ch));
    // Less than the sound's 100 ms, because a device callback mixes whole buffers ahead of the
    // time they would be heard.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));

    // the game thread changes channels and frees sounds while the callback mixes them
    for (int round = 0; round < 200; ++round) {
        PlatSound* s = ConstantSound(441, 44100, (int16_t)round, round % 2 == 0);
        for (int i = 0; i < 20; ++i) {
            // May return -1 if no channel is free; the setters and Stop below ignore such a
            // handle.
            int c = PlatAudio_Play(s);
            PlatAudio_SetRate(c, 0.05f + 0.1f * i);
            PlatAudio_SetPan(c, -1.0f + 0.1f * i);
            // Stops 7 of the 20 plays, for i = 0, 3, ... 18. The others, which loop in even
            // rounds, are left for PlatAudio_Free to end while the callback may be mixing them.
            if (i % 3 == 0) PlatAudio_Stop(c);
        }
        PlatAudio_Free(s);
        // Lets the audio thread run a few times in rounds 0, 50, 100 and 150; otherwise the loop
        // could finish between two callbacks.
        if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int i = 0; i < PLAT_AUDIO_CHANNELS; ++i) EXPECT_FALSE(PlatAudio_IsPlaying(i));
    PlatAudio_Free(snd);
    PlatAudio_Shutdown();
    EXPECT_EQ(PlatAudio_Driver(), PLAT_AUDIO_SILENT);
    unsetenv("SDL_AUDIODRIVER");
}
