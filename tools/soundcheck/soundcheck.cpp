// soundcheck — listening by numbers: peak, loudness, clipped samples, the share of energy in each
// octave band, and the loudness of each stretch of a sound file or of a raw recording.
//
// usage: soundcheck FILE [--raw RATE] [--window SECONDS]
//   FILE      a WAV or Ogg Vorbis file, or with --raw a file of 16-bit stereo samples (what SDL's
//             disk audio driver writes) at RATE Hz
//   --window  the stretch the loudness line is given for (default 10 s)
#include "platform/plat_audio.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double Db(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }

// Energy of a mono signal in octave bands, by a one-pole band split (cheap and good enough to
// tell a dull sound from a shrill one).
std::vector<double> OctaveShares(const std::vector<float>& mono, int rate)
{
    const double edges[] = {60, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
    const int bands = 9;
    std::vector<double> energy(bands + 1, 0.0);
    std::vector<double> lp(bands, 0.0);
    std::vector<double> a(bands);
    for (int k = 0; k < bands; ++k) a[k] = 1.0 - std::exp(-2.0 * M_PI * edges[k] / rate);
    for (float x : mono) {
        double below = 0;
        for (int k = 0; k < bands; ++k) {
            lp[k] += a[k] * (x - lp[k]);
            const double band = lp[k] - below;
            energy[k] += band * band;
            below = lp[k];
        }
        const double top = x - below;
        energy[bands] += top * top;
    }
    double total = 0;
    for (double e : energy) total += e;
    for (double& e : energy) e = total > 0 ? e / total : 0;
    return energy;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundcheck FILE [--raw RATE] [--window SECONDS]\n");
        return 2;
    }
    int raw_rate = 0;
    double window = 10.0;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--raw") == 0) raw_rate = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--window") == 0) window = std::atof(argv[i + 1]);
    }
    std::vector<int16_t> s;
    int channels = 2, rate = raw_rate;
    if (raw_rate > 0) {
        std::ifstream in(argv[1], std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        const std::string bytes = buf.str();
        s.resize(bytes.size() / 2);
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
    } else {
        std::string pcm;
        if (!PlatAudio_Decode(argv[1], pcm, &channels, &rate)) return 1;
        s.resize(pcm.size() / 2);
        std::memcpy(s.data(), pcm.data(), s.size() * 2);
    }
    if (s.empty() || rate <= 0) {
        std::fprintf(stderr, "%s: no samples\n", argv[1]);
        return 1;
    }
    const size_t frames = s.size() / channels;
    double peak = 0, sum = 0;
    size_t clipped = 0;
    std::vector<float> mono(frames);
    for (size_t f = 0; f < frames; ++f) {
        double m = 0;
        for (int c = 0; c < channels; ++c) {
            const int16_t v = s[f * channels + c];
            clipped += v == 32767 || v == -32768;
            const double x = v / 32768.0;
            peak = std::max(peak, std::fabs(x));
            sum += x * x;
            m += x;
        }
        mono[f] = (float)(m / channels);
    }
    std::printf("%s: %.1f s, %d Hz, %d channel(s)\n", argv[1], (double)frames / rate, rate, channels);
    std::printf("peak %.1f dBFS, loudness (RMS) %.1f dBFS, clipped samples %zu\n", Db(peak),
                Db(std::sqrt(sum / (double)s.size())), clipped);
    const char* names[] = {"<60", "60-125", "125-250", "250-500", "500-1k", "1k-2k", "2k-4k", "4k-8k", "8k-16k", ">16k"};
    const std::vector<double> shares = OctaveShares(mono, rate);
    std::printf("energy by band:");
    for (size_t k = 0; k < shares.size(); ++k) std::printf(" %s %.0f%%", names[k], 100 * shares[k]);
    std::printf("\nloudness every %.0f s:", window);
    const size_t step = (size_t)(window * rate);
    for (size_t at = 0; at < frames; at += step) {
        double w = 0;
        const size_t end = std::min(frames, at + step);
        for (size_t f = at; f < end; ++f) w += (double)mono[f] * mono[f];
        std::printf(" %.0f", Db(std::sqrt(w / (double)(end - at))));
    }
    std::printf("\n");
    return 0;
}
