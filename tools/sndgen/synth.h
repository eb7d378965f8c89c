// tools/sndgen/synth.h — the building blocks of the sound maker: a seeded random source, note
// names, a sine table, filters, a small stereo reverb, the render buffer and the recipe
// parameters. A host tool only: nothing here is game code.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace snd {

inline constexpr double PI2 = 6.283185307179586;
inline constexpr double T60 = 6.907755278982137;   // ln(1000): an envelope exp(-T60 t / T) is -60 dB at T

// xorshift64*: the same numbers on every machine, unlike the standard distributions.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t Next();
    double   Uniform();                    // [0, 1)
    double   Range(double lo, double hi);  // [lo, hi)
    double   Noise() { return Uniform() * 2.0 - 1.0; }
    int      Int(int lo, int hi);          // lo..hi inclusive
private:
    uint64_t s_;
};

uint64_t HashName(const std::string& s);   // FNV-1a, for seeds and Ogg serial numbers

double MidiHz(double midi);                // 69 = A4 = 440 Hz
// "A4", "C#5", "Eb3" (middle C = C4), or a plain number of Hz; false on anything else.
bool   ParseNote(const std::string& text, double& hz);

float  Sine(double phase);                 // phase in cycles; a 4096-entry table, interpolated

// The oscillators' fast path: a 32-bit phase, 2^32 = one cycle, so it wraps by itself and
// harmonic k is simply phase * k.
namespace detail {
struct SineTab { float v[4097]; SineTab(); };
extern const SineTab SINE_TAB;
}
inline float SineU(uint32_t ph)
{
    const uint32_t i = ph >> 20;
    const float t = (float)(ph & 0xFFFFF) * (1.0f / 1048576.0f);
    return detail::SINE_TAB.v[i] + (detail::SINE_TAB.v[i + 1] - detail::SINE_TAB.v[i]) * t;
}
inline uint32_t PhaseInc(double hz, int rate) { return (uint32_t)(int64_t)std::llround(hz / rate * 4294967296.0); }
inline uint32_t PhaseOf(double cycles) { return (uint32_t)(int64_t)std::llround((cycles - std::floor(cycles)) * 4294967296.0); }

// State-variable filter (Chamberlin, two passes per sample so it stays stable up to rate/3).
struct Svf {
    double low = 0, band = 0, high = 0;
    void Run(double in, double f, double q, double rate);   // f in Hz, q >= 0.5
private:
    double last_f_ = -1, last_q_ = -1, k_ = 0, damp_ = 1;   // coefficients of the last f and q
};

// Freeverb-style reverb: eight combs and four all-passes per side.
class Reverb {
public:
    Reverb(int rate, double room, double damp);            // room, damp 0..1
    void Process(float in, float& out_l, float& out_r);
private:
    struct Comb { std::vector<float> buf; size_t i = 0; float store = 0; };
    struct Pass { std::vector<float> buf; size_t i = 0; };
    Comb  comb_[2][8];
    Pass  pass_[2][4];
    float feedback_, damp_;
};

// The render target: one or two channels of floats, longer than the file by a tail that a loop
// folds back onto its start and that a one-shot cuts.
struct Buffer {
    int    rate = 44100;
    bool   stereo = false;
    size_t frames = 0;                     // frames of the file itself
    std::vector<float> l, r;               // frames + tail each (r empty when mono)

    Buffer(int rate_hz, bool two, size_t file_frames, size_t tail_frames);
    size_t Size() const { return l.size(); }
    // equal-power gains for pan -1 (left) .. 1 (right), 1 and 1 in the middle and when mono
    void Pan(double pan, float& gl, float& gr) const;
    // one sample at gains (gl, gr) from Pan(); mono buffers take gl
    void Add(size_t i, float v, float gl = 1.0f, float gr = 1.0f) {
        if (i >= l.size()) return;
        l[i] += v * gl;
        if (stereo) r[i] += v * gr;
    }
};

// The key=value words of one recipe. Every key must be read by its recipe: a key that nothing
// read is a typo in the manifest and stops the build.
class Params {
public:
    bool Set(const std::string& word);     // false when the word is not key=value
    double Num(const std::string& key, double def);
    std::string Text(const std::string& key, const std::string& def);
    std::vector<double> Notes(const std::string& key);              // comma-separated note names or Hz
    std::vector<std::string> List(const std::string& key);          // comma-separated words
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    std::vector<std::string> Unread() const;
    std::string Error() const { return error_; }
private:
    std::map<std::string, std::string> values_;
    std::set<std::string> read_;
    std::string error_;                    // the first bad value, for the message
};

} // namespace snd
