// tools/sndgen/voices.cpp — the notes and strokes of voices.h.
#include "tools/sndgen/voices.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

const double SILENT = 1e-4;                // -80 dB: a decaying voice stops here

size_t StartFrame(const Buffer& b, double t0) { return (size_t)std::max(0.0, std::round(t0 * b.rate)); }

// Frames a voice may write from start: up to the buffer's end and no further than limit_s.
size_t FramesFrom(const Buffer& b, size_t start, double limit_s)
{
    if (start >= b.Size()) return 0;
    double lim = std::max(0.0, limit_s) * b.rate;
    return (size_t)std::min<double>((double)(b.Size() - start), lim);
}

double DecayStep(double t60, int rate) { return std::exp(-T60 / (std::max(t60, 0.001) * rate)); }

// Raised-cosine rise over n frames: 0 at 0, 1 at n.
float Rise(size_t i, size_t n) { return i >= n ? 1.0f : (float)(0.5 - 0.5 * std::cos(3.14159265358979 * i / n)); }

const std::map<std::string, std::vector<Partial>>& Sets()
{
    static const std::map<std::string, std::vector<Partial>> sets = {
        // music box and celesta: nearly harmonic, a faint tine overtone
        {"box",   {{1, 1, 1}, {2, 0.28, 0.45}, {3, 0.08, 0.3}, {4.95, 0.05, 0.15}}},
        // a struck wine glass or icicle
        {"glass", {{1, 1, 1}, {2.32, 0.45, 0.6}, {4.25, 0.25, 0.35}, {6.63, 0.12, 0.2}}},
        // glockenspiel bar: the free-bar overtones
        {"bar",   {{1, 1, 1}, {2.756, 0.35, 0.5}, {5.404, 0.15, 0.3}, {8.933, 0.06, 0.2}}},
        // triangle: many close, long overtones
        {"tri",   {{1, 0.6, 1}, {1.73, 0.5, 0.9}, {2.71, 0.45, 0.8}, {3.9, 0.35, 0.7}, {5.2, 0.25, 0.6}, {6.6, 0.18, 0.5}}},
        // tower bell: hum, prime, minor third, fifth, octave and beyond
        {"tube",  {{0.5, 0.35, 1.3}, {1, 1, 1}, {1.19, 0.4, 0.8}, {1.5, 0.3, 0.7}, {2, 0.5, 0.6}, {2.52, 0.25, 0.4}, {3, 0.15, 0.3}}},
        // a small coin: bright, slightly clangy
        {"coin",  {{1, 1, 1}, {1.41, 0.3, 0.9}, {2.51, 0.4, 0.6}, {3.9, 0.2, 0.4}}},
    };
    return sets;
}

} // namespace

const std::vector<Partial>* PartialSet(const std::string& kind)
{
    auto it = Sets().find(kind);
    return it == Sets().end() ? nullptr : &it->second;
}

void Voice_Partials(Buffer& b, const Strike& s, const std::vector<Partial>& parts)
{
    const size_t start = StartFrame(b, s.t0);
    const size_t attack = std::max<size_t>(1, (size_t)(s.attack * b.rate));
    float gl, gr;
    b.Pan(s.pan, gl, gr);
    for (const Partial& p : parts) {
        for (int twin = 0; twin < (s.beat > 0 ? 2 : 1); ++twin) {
            const double hz = s.hz * p.ratio + twin * s.beat * p.ratio;
            if (hz >= b.rate * 0.45) continue;
            const double t60 = s.decay * p.decay;
            const double k = DecayStep(t60, b.rate);
            const size_t n = FramesFrom(b, start, t60 * 4.0 / 3.0 + s.attack);
            const double amp = s.amp * p.amp * (s.beat > 0 ? 0.6 : 1.0);
            const double inc = hz / b.rate;
            double env = 1.0, phase = twin * 0.25;
            for (size_t i = 0; i < n; ++i) {
                b.Add(start + i, (float)(amp * env * Rise(i, attack) * Sine(phase)), gl, gr);
                phase += inc;
                env *= k;
            }
        }
    }
}

void Voice_FmBell(Buffer& b, const Strike& s, double ratio, double index, double index_decay)
{
    const size_t start = StartFrame(b, s.t0);
    const size_t attack = std::max<size_t>(1, (size_t)(s.attack * b.rate));
    const size_t n = FramesFrom(b, start, s.decay * 4.0 / 3.0 + s.attack);
    const double k = DecayStep(s.decay, b.rate), ki = DecayStep(index_decay, b.rate);
    const double inc_c = s.hz / b.rate, inc_m = s.hz * ratio / b.rate;
    float gl, gr;
    b.Pan(s.pan, gl, gr);
    double env = 1.0, ienv = index / PI2, pc = 0, pm = 0, pc2 = 0.5;
    const double inc_c2 = (s.hz + s.beat) / b.rate;
    for (size_t i = 0; i < n; ++i) {
        const double mod = ienv * Sine(pm);
        double v = Sine(pc + mod);
        if (s.beat > 0) v = 0.6 * v + 0.4 * Sine(pc2 + mod);
        b.Add(start + i, (float)(s.amp * env * Rise(i, attack) * v), gl, gr);
        pc += inc_c; pc2 += inc_c2; pm += inc_m;
        env *= k; ienv *= ki;
    }
}

void Voice_Pluck(Buffer& b, const Strike& s, double bright, Rng& rng)
{
    const size_t start = StartFrame(b, s.t0);
    const size_t attack = std::max<size_t>(1, (size_t)(0.0015 * b.rate));
    float gl, gr;
    b.Pan(s.pan, gl, gr);
    const double pos = 0.17;                       // where the string is plucked
    double norm = 0;
    for (int h = 1; h <= 12; ++h) norm += std::fabs(std::sin(3.14159265358979 * h * pos)) / std::pow(h, bright);
    for (int h = 1; h <= 12; ++h) {
        const double hz = s.hz * h * (1.0 + 0.0004 * h * h);
        if (hz >= b.rate * 0.45) break;
        const double amp = s.amp * std::fabs(std::sin(3.14159265358979 * h * pos)) / std::pow(h, bright) / norm * 1.6;
        const double t60 = s.decay / (1.0 + 0.55 * (h - 1));
        const double k = DecayStep(t60, b.rate);
        const size_t n = FramesFrom(b, start, t60 * 4.0 / 3.0);
        const double inc = hz / b.rate;
        double env = 1.0, phase = rng.Uniform();
        for (size_t i = 0; i < n; ++i) {
            b.Add(start + i, (float)(amp * env * Rise(i, attack) * Sine(phase)), gl, gr);
            phase += inc;
            env *= k;
        }
    }
    // the finger: a few milliseconds of soft noise
    Svf f;
    const size_t nn = FramesFrom(b, start, 0.012);
    for (size_t i = 0; i < nn; ++i) {
        f.Run(rng.Noise(), s.hz * 3, 0.8, b.rate);
        b.Add(start + i, (float)(s.amp * 0.12 * f.band * (1.0 - (double)i / nn)), gl, gr);
    }
}

bool ParseWave(const std::string& name, ToneWave& w)
{
    static const std::map<std::string, ToneWave> waves = {
        {"sine", WAVE_SINE}, {"soft", WAVE_SOFT}, {"hollow", WAVE_HOLLOW}, {"reed", WAVE_REED}, {"flute", WAVE_FLUTE}};
    auto it = waves.find(name);
    if (it == waves.end()) return false;
    w = it->second;
    return true;
}

void Voice_Tone(Buffer& b, const Tone& t, Rng& rng)
{
    static const std::vector<double> harmonics[] = {
        {1.0},                                  // sine
        {1.0, 0.25, 0.08},                      // soft
        {1.0, 0.0, 0.11, 0.0, 0.04, 0.0, 0.02}, // hollow: odd harmonics
        {1.0, 0.5, 0.33, 0.25, 0.2, 0.16},      // reed
        {1.0, 0.22, 0.07, 0.02},                // flute
    };
    const std::vector<double>& h = harmonics[t.wave];
    const size_t start = StartFrame(b, t.t0);
    const size_t n = FramesFrom(b, start, t.len + t.release * 4.0 / 3.0);
    const size_t attack = std::max<size_t>(1, (size_t)(t.attack * b.rate));
    const size_t hold = (size_t)(t.len * b.rate);
    const double k = DecayStep(t.release, b.rate);
    float gl, gr;
    b.Pan(t.pan, gl, gr);
    double phase = 0, env_rel = 1.0;
    Svf breath;
    for (size_t i = 0; i < n; ++i) {
        const double tt = (double)i / b.rate;
        double vib = t.vib;
        if (t.wave == WAVE_FLUTE) vib *= std::min(1.0, tt / 0.35);   // vibrato blooms after the attack
        const double semis = t.slide * std::min(1.0, tt / std::max(t.len, 0.001))
                           + vib / 100.0 * std::sin(PI2 * t.vib_hz * tt);
        const double hz = t.hz * std::pow(2.0, semis / 12.0);
        double v = 0;
        for (size_t j = 0; j < h.size(); ++j) {
            if (h[j] == 0.0 || hz * (j + 1) >= b.rate * 0.45) continue;
            v += h[j] * Sine(phase * (j + 1));
        }
        if (t.wave == WAVE_FLUTE) {
            breath.Run(rng.Noise(), hz * 2.0, 1.5, b.rate);
            v += 0.25 * breath.band;
        }
        if (i >= hold) env_rel *= k;
        b.Add(start + i, (float)(t.amp * Rise(i, attack) * env_rel * v), gl, gr);
        phase += hz / b.rate;
        if (phase > 1e6) phase -= 1e6;
    }
}

void Voice_Pad(Buffer& b, const Pad& p)
{
    static const std::vector<double> kinds[3] = {
        {1.0, 0.32, 0.15, 0.09, 0.06, 0.04},     // warm: a rounded saw
        {1.0, 0.12, 0.30, 0.04, 0.14, 0.0, 0.05}, // glass: hollow with bright odd partials
        {1.0, 0.55, 0.42, 0.22, 0.14, 0.10},     // choir: a fuller "ah"
    };
    const std::vector<double>& h = kinds[std::clamp(p.kind, 0, 2)];
    const size_t start = StartFrame(b, p.t0);
    const size_t n = FramesFrom(b, start, p.len + p.release * 4.0 / 3.0);
    const size_t attack = std::max<size_t>(1, (size_t)(p.attack * b.rate));
    const size_t hold = (size_t)(p.len * b.rate);
    const double k = DecayStep(p.release, b.rate);
    double norm = 0;
    for (double a : h) norm += a;
    for (int voice = 0; voice < 3; ++voice) {
        const double cents = (voice - 1) * p.detune;
        const double hz = p.hz * std::pow(2.0, cents / 1200.0);
        float gl, gr;
        b.Pan(p.pan + (voice - 1) * p.spread, gl, gr);
        double phase = voice / 3.0, env_rel = 1.0;
        const double lfo_hz = 0.21 + 0.07 * voice;
        for (size_t i = 0; i < n; ++i) {
            const double tt = (double)i / b.rate;
            const double f = hz * (1.0 + 0.0015 * std::sin(PI2 * lfo_hz * tt + voice));
            double v = 0;
            for (size_t j = 0; j < h.size(); ++j) {
                if (h[j] == 0.0 || f * (j + 1) >= b.rate * 0.45) continue;
                v += h[j] * Sine(phase * (j + 1) + 0.1 * j);
            }
            if (i >= hold) env_rel *= k;
            b.Add(start + i, (float)(p.amp / 3.0 / norm * Rise(i, attack) * env_rel * v), gl, gr);
            phase += f / b.rate;
            if (phase > 1e6) phase -= 1e6;
        }
    }
}

void Voice_Jingle(Buffer& b, double t0, double hz, double amp, double decay, double pan, Rng& rng)
{
    static const std::vector<Partial> small_bell = {{1, 1, 1}, {2.21, 0.5, 0.6}, {3.73, 0.3, 0.4}};
    for (int i = 0; i < 4; ++i) {
        Strike s;
        s.t0 = t0 + rng.Range(0.0, 0.018);
        s.hz = hz * rng.Range(1.0, 2.3);
        s.amp = amp * rng.Range(0.35, 0.6);
        s.decay = decay * rng.Range(0.5, 1.0);
        s.pan = pan + rng.Range(-0.2, 0.2);
        s.attack = 0.0008;
        Voice_Partials(b, s, small_bell);
    }
    const size_t start = StartFrame(b, t0);
    const size_t n = FramesFrom(b, start, 0.03);
    float gl, gr;
    b.Pan(pan, gl, gr);
    Svf f;
    double env = 1.0;
    const double k = DecayStep(0.02, b.rate);
    for (size_t i = 0; i < n; ++i) {
        f.Run(rng.Noise(), 6000, 0.7, b.rate);
        b.Add(start + i, (float)(amp * 0.35 * env * f.high), gl, gr);
        env *= k;
    }
}

void Voice_Thud(Buffer& b, double t0, double hz, double hz_end, double fall, double decay,
                double amp, double click, double body, Rng& rng)
{
    const size_t start = StartFrame(b, t0);
    const size_t n = FramesFrom(b, start, decay * 4.0 / 3.0);
    const size_t attack = std::max<size_t>(1, (size_t)(0.002 * b.rate));
    const double k = DecayStep(decay, b.rate), kc = DecayStep(0.04, b.rate);
    double env = 1.0, cenv = 1.0, phase = 0;
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        const double tt = (double)i / b.rate;
        const double f0 = hz_end + (hz - hz_end) * std::exp(-tt / std::max(fall, 0.001));
        double v = Sine(phase) + body * Sine(phase * 2.0 + 0.25);
        double c = 0;
        if (cenv > SILENT) {
            f.Run(rng.Noise(), 1800, 0.7, b.rate);
            c = click * cenv * f.low * 2.0;
            cenv *= kc;
        }
        b.Add(start + i, (float)(amp * (env * Rise(i, attack) * v + c)));
        phase += f0 / b.rate;
        env *= k;
    }
}

void Voice_Wood(Buffer& b, double t0, double hz, double decay, double amp, double pan, Rng& rng)
{
    static const std::vector<Partial> wood = {{1, 1, 1}, {2.57, 0.55, 0.55}, {4.64, 0.3, 0.35}, {6.98, 0.15, 0.25}};
    Strike s;
    s.t0 = t0; s.hz = hz; s.amp = amp; s.decay = decay; s.pan = pan; s.attack = 0.0005;
    Voice_Partials(b, s, wood);
    const size_t start = StartFrame(b, t0);
    const size_t n = FramesFrom(b, start, 0.04);
    float gl, gr;
    b.Pan(pan, gl, gr);
    Svf f;
    double env = 1.0;
    const double k = DecayStep(0.025, b.rate);
    for (size_t i = 0; i < n; ++i) {
        f.Run(rng.Noise(), hz * 3.2, 2.0, b.rate);
        b.Add(start + i, (float)(amp * 0.9 * env * f.band), gl, gr);
        env *= k;
    }
}

void Voice_Noise(Buffer& b, const NoiseBand& nb, Rng& rng)
{
    const size_t start = StartFrame(b, nb.t0);
    const size_t n = FramesFrom(b, start, nb.len);
    if (n == 0) return;
    const size_t attack = std::max<size_t>(1, (size_t)(nb.attack * b.rate));
    const size_t release = std::max<size_t>(1, (size_t)(nb.release * b.rate));
    // gust speeds; with a period they are whole cycles of it, so a loop joins without a seam
    double speeds[3] = {nb.gust_hz, nb.gust_hz * 2.31, nb.gust_hz * 0.43};
    double phases[3] = {rng.Uniform(), rng.Uniform(), rng.Uniform()};
    if (nb.gust_period > 0)
        for (double& s : speeds) s = std::max(1.0, std::round(s * nb.gust_period)) / nb.gust_period;
    float gl, gr;
    b.Pan(nb.pan, gl, gr);
    Svf fl, fr;
    const double nyq = b.rate * 0.5;
    for (size_t i = 0; i < n; ++i) {
        const double tt = (double)i / b.rate;
        const double u = std::pow(tt / std::max(nb.len, 0.001), nb.curve);
        double fc = nb.f0 * std::pow(nb.f1 / nb.f0, u);
        double level = 1.0;
        if (nb.gust > 0) {
            double g = 0.5 + 0.5 * (0.5 * std::sin(PI2 * (speeds[0] * tt + phases[0]))
                                  + 0.3 * std::sin(PI2 * (speeds[1] * tt + phases[1]))
                                  + 0.2 * std::sin(PI2 * (speeds[2] * tt + phases[2])));
            level = 1.0 - nb.gust + nb.gust * g * g * 1.6;
            fc *= std::pow(2.0, nb.gust * (g - 0.5) * 1.5);
        }
        fc = std::clamp(fc, 20.0, b.rate * 0.24);
        double bw = nb.type == 0 ? fc / std::max(nb.q, 0.5) : nb.type == 1 ? fc : nyq - fc;
        const double gain = std::min(8.0, std::sqrt(nyq / std::max(bw, 10.0)));
        float env = Rise(i, attack) * (i + release >= n ? Rise(n - i, release) : 1.0f);
        const double common = rng.Noise();
        const double in_l = nb.width > 0 ? common * (1 - nb.width) + rng.Noise() * nb.width : common;
        fl.Run(in_l, fc, nb.q, b.rate);
        auto pick = [&](const Svf& f) { return nb.type == 0 ? f.band / std::max(nb.q, 0.5) : nb.type == 1 ? f.low : f.high; };
        const double vl = pick(fl) * gain * level * env * nb.amp;
        if (b.stereo && nb.width > 0) {
            const double in_r = common * (1 - nb.width) + rng.Noise() * nb.width;
            fr.Run(in_r, fc, nb.q, b.rate);
            const double vr = pick(fr) * gain * level * env * nb.amp;
            b.l[start + i] += (float)vl;
            b.r[start + i] += (float)vr;
        } else {
            b.Add(start + i, (float)vl, gl, gr);
        }
    }
}

} // namespace snd
