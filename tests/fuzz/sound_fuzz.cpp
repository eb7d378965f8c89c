// libFuzzer target: any bytes given to the sound decoder, as a whole decode, as a loaded sound
// mixed for a moment, and as a long sound streamed window by window with a seek. Scene scripts
// name sound files and the player's folder holds copies of them: nothing may crash, read past the
// bytes or write past a buffer.
#include "platform/plat_audio.h"
#include "platform/plat_audio_local.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const int FUZZ_RENDER_FRAMES = 8192;        // output frames mixed per input
const int FUZZ_STREAM_READS  = 64;          // decode windows read per streamed input

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        PlatAudio_Init(PLAT_AUDIO_SILENT);
        return true;
    }();
    (void)ready;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::vector<int16_t> pcm;
    int channels = 0, rate = 0;
    AudioDecode_Bytes(bytes, "fuzz", pcm, &channels, &rate);

    // loaded as the game loads it, then mixed at an odd rate
    std::vector<int16_t> out(2 * FUZZ_RENDER_FRAMES);
    if (PlatSound* snd = PlatAudio_LoadBytes(bytes, "fuzz")) {
        const int ch = PlatAudio_Play(snd);
        PlatAudio_SetRate(ch, 1.7f);
        AudioMix_Render(out.data(), FUZZ_RENDER_FRAMES);
        PlatAudio_Free(snd);
    }

    // streamed whatever its length: windows read on, a seek into the middle, then the rest
    uint64_t frames = 0;
    if (AudioStream_Probe(bytes, "fuzz", &channels, &rate, &frames)) {
        PlatSound snd;
        snd.streamed = true;
        snd.packed = bytes;
        snd.channels = channels;
        snd.rate = rate;
        snd.frames = (uint32_t)frames;
        if (AudioStream* s = AudioStream_Open(&snd)) {
            std::vector<int16_t> win((size_t)PLAT_AUDIO_STREAM_FRAMES * channels);
            for (int i = 0; i < FUZZ_STREAM_READS && AudioStream_Read(s, win.data(), PLAT_AUDIO_STREAM_FRAMES) > 0; ++i) {}
            if (AudioStream_Seek(s, frames / 2))
                for (int i = 0; i < FUZZ_STREAM_READS && AudioStream_Read(s, win.data(), PLAT_AUDIO_STREAM_FRAMES) > 0; ++i) {}
            AudioStream_Close(s);
        }
    }
    return 0;
}
