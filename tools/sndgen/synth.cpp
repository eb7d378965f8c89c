// tools/sndgen/synth.cpp — random source, notes, sine table, filter, reverb, buffer, parameters.
#include "tools/sndgen/synth.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>

namespace snd {

// Building blocks for sound rendering: repeatable random numbers, pitch parsing, sine lookup,
// filtering, reverb, a panned output buffer and recipe parameters. The random source, filter and
// reverb carry state from call to call, so the same calls in the same order give the same output.
// Params takes its words through Set first, the getters then note which keys they found, and
// Unread and Error report what is left over or malformed once the recipe has run. Note parsing
// sits underneath Params::Notes, and the sine table serves both Sine and the inline SineU.
Rng::Rng(uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

uint32_t Rng::Next()
{
    // Each of these steps is reversible, so a nonzero state never becomes zero, where the
    // generator would stick. The result is the upper half of the product.
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return (uint32_t)((s_ * 0x2545F4914F6CDD1Dull) >> 32);
}

double Rng::Uniform() { return Next() / 4294967296.0; }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
// An empty or reversed range returns lo without drawing, so the sequence does not advance. Int(1,
// 6) is 1 + Next() % 6.
int    Rng::Int(int lo, int hi) { return hi <= lo ? lo : lo + (int)(Next() % (uint32_t)(hi - lo + 1)); }

uint64_t HashName(const std::string& s)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) { h ^= c; h *= 1099511628211ull; }
    return h;
}

double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

bool ParseNote(const std::string& text, double& hz)
{
    if (text.empty()) return false;
    // A leading digit means a frequency in Hz, and the whole text must parse. hz is written only
    // on success.
    if (std::isdigit((unsigned char)text[0])) {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        if (*end || !(v > 0 && v < 30000)) return false;
        hz = v;
        return true;
    }
    // Semitones above C, indexed by letter. "C#5" gives 0 + 1, then 12 * (5 + 1) + 1 = 73, about
    // 554.4 Hz.
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    char letter = (char)std::toupper((unsigned char)text[0]);
    if (letter < 'A' || letter > 'G') return false;
    int semis = steps[letter - 'A'];
    size_t at = 1;
    // Only the first letter is case-folded, so "bb3" reads as B flat: 11 - 1 + 48 = 58.
    while (at < text.size() && (text[at] == '#' || text[at] == 'b')) {
        semis += text[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at >= text.size()) return false;
    char* end = nullptr;
    long octave = std::strtol(text.c_str() + at, &end, 10);
    // With no digits strtol stops where it began, so *end also rejects a missing number such as
    // "Ax".
    if (*end || octave < 0 || octave > 9) return false;
    hz = MidiHz(12.0 * (octave + 1) + semis);
    return true;
}

namespace {
const int SINE_SIZE = 4096;
}

detail::SineTab::SineTab()
{
    // The extra last entry closes the cycle, so interpolation may read v[i + 1] from the last
    // cell.
    for (int i = 0; i <= SINE_SIZE; ++i) v[i] = (float)std::sin(PI2 * i / SINE_SIZE);
}
const detail::SineTab detail::SINE_TAB;

float Sine(double phase)
{
    double w = phase - (double)(int64_t)phase;       // truncation, then one step up for negatives
    if (w < 0) w += 1.0;
    const double f = w * SINE_SIZE;
    // A tiny negative phase can round to exactly 1.0 after the step up; the cap then reads the
    // last cell with t = 1 instead of running past the table.
    const int i = std::min((int)f, SINE_SIZE - 1);
    const float t = (float)(f - i);
    return detail::SINE_TAB.v[i] + (detail::SINE_TAB.v[i + 1] - detail::SINE_TAB.v[i]) * t;
}

void Svf::Run(double in, double f, double q, double rate)
{
    // The sine is recomputed only when f or q changes, so holding them steady between calls is
    // cheap.
    if (f != last_f_ || q != last_q_) {
        // two passes at twice the rate keep the Chamberlin filter stable high up
        const double fc = std::min(f, rate * 0.24);
        k_ = 2.0 * std::sin(3.14159265358979 * fc / (2.0 * rate));
        damp_ = 1.0 / std::max(q, 0.5);
        last_f_ = f;
        last_q_ = q;
    }
    for (int pass = 0; pass < 2; ++pass) {
        // The order matters: high needs the new low, and band needs the new high. band carries
        // over to the next pass and call.
        low += k_ * band;
        high = in - low - damp_ * band;
        band += k_ * high;
    }
}

Reverb::Reverb(int rate, double room, double damp)
{
    static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int passes[4] = {556, 441, 341, 225};
    const double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        // Lengths are samples at 44100 Hz, scaled to the rate; the right side is 23 longer so the
        // two sides differ. At 48000 the first comb holds 1215 and 1240 samples. The + 1 keeps a
        // buffer from being empty.
        for (int i = 0; i < 8; ++i) comb_[side][i].buf.assign((size_t)((combs[i] + side * 23) * scale) + 1, 0.0f);
        for (int i = 0; i < 4; ++i) pass_[side][i].buf.assign((size_t)((passes[i] + side * 23) * scale) + 1, 0.0f);
    }
    // Ranges from 0.70 to 0.98; staying below 1 is what makes the tail die away.
    feedback_ = (float)(0.70 + 0.28 * std::clamp(room, 0.0, 1.0));
    damp_ = (float)(0.4 * std::clamp(damp, 0.0, 1.0));
}

void Reverb::Process(float in, float& out_l, float& out_r)
{
    float* outs[2] = {&out_l, &out_r};
    const float input = in * 0.015f;
    for (int side = 0; side < 2; ++side) {
        float acc = 0;
        for (Comb& c : comb_[side]) {
            // The old sample is read before its slot is overwritten, so the buffer length is the
            // delay. The outputs are replaced, not added to, and hold no direct copy of the input.
            float y = c.buf[c.i];
            c.store = y * (1.0f - damp_) + c.store * damp_;
            c.buf[c.i] = input + c.store * feedback_;
            if (++c.i == c.buf.size()) c.i = 0;
            acc += y;
        }
        for (Pass& p : pass_[side]) {
            float b = p.buf[p.i];
            p.buf[p.i] = acc + b * 0.5f;
            acc = b - acc;
            if (++p.i == p.buf.size()) p.i = 0;
        }
        *outs[side] = acc;
    }
}

Buffer::Buffer(int rate_hz, bool two, size_t file_frames, size_t tail_frames)
    : rate(rate_hz), stereo(two), frames(file_frames)
{
    l.assign(file_frames + tail_frames, 0.0f);
    if (two) r.assign(file_frames + tail_frames, 0.0f);
}

void Buffer::Pan(double pan, float& gl, float& gr) const
{
    if (!stereo) { gl = gr = 1.0f; return; }
    // Maps pan to an angle from 0 to a quarter turn. The factor of root two makes the centre 1 and
    // 1, and a hard side 1.414 and 0.
    double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * 3.14159265358979;
    gl = (float)(std::cos(a) * 1.4142135623730951);
    gr = (float)(std::sin(a) * 1.4142135623730951);
}

bool Params::Set(const std::string& word)
{
    // Splits at the first '=', so "a=b=c" stores "b=c" under a. A repeated key keeps its last
    // value.
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == word.size()) return false;
    values_[word.substr(0, eq)] = word.substr(eq + 1);
    return true;
}

double Params::Num(const std::string& key, double def)
{
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // Marked before parsing, so a malformed value shows up in Error() and not also as an unread
    // key.
    read_.insert(key);
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    if (*end || !std::isfinite(v)) {
        if (error_.empty()) error_ = key + "=" + it->second + " is not a number";
        return def;
    }
    return v;
}

std::string Params::Text(const std::string& key, const std::string& def)
{
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    read_.insert(key);
    return it->second;
}

std::vector<std::string> Params::List(const std::string& key)
{
    std::vector<std::string> out;
    std::string text = Text(key, "");
    std::string cur;
    for (char c : text) {
        // Empty pieces are dropped: "a,,b," gives a and b.
        if (c == ',') { if (!cur.empty()) out.push_back(cur); cur.clear(); }
        else cur += c;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::vector<double> Params::Notes(const std::string& key)
{
    std::vector<double> out;
    for (const std::string& w : List(key)) {
        double hz = 0;
        if (!ParseNote(w, hz)) {
            if (error_.empty()) error_ = key + ": '" + w + "' is not a note";
            // Bad words are left out, so the result may be shorter than the list; the caller
            // learns of it from Error().
            continue;
        }
        out.push_back(hz);
    }
    return out;
}

std::vector<std::string> Params::Unread() const
{
    std::vector<std::string> out;
    // Meaningful only after the recipe has asked for its keys. Has() does not count as reading
    // one.
    for (const auto& kv : values_)
        if (!read_.count(kv.first)) out.push_back(kv.first);
    return out;
}

} // namespace snd
