// tools/sndgen/voices.cpp — the notes and strokes of voices.h.
#include "tools/sndgen/voices.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

// Renders notes, strokes and noise by adding samples into a shared Buffer, so voices overlap
// freely and their order matters only through the random source. A voice turns its start time into
// a frame, limits its length to what the buffer can hold, shapes the signal with a smooth rise and
// an exponential decay or a fade, and adds it at the channel gains. Struck sounds are built from
// decaying sines, sustained ones from sine or wave tables, and breath, clicks and wind from
// filtered noise. Voices given an Rng advance it, so changing how many numbers one draws alters
// what later voices sharing it produce.
const double SILENT = 1e-4;                // -80 dB: a decaying voice stops here
const size_t CONTROL_FRAMES = 16;          // noise filters and levels update this often

// A negative time is moved to frame 0, which shifts the voice rather than cutting off its
// beginning.
size_t StartFrame(const Buffer& b, double t0) { return (size_t)std::max(0.0, std::round(t0 * b.rate)); }

// Frames a voice may write from start: up to the buffer's end and no further than limit_s.
size_t FramesFrom(const Buffer& b, size_t start, double limit_s)
{
    // Must come before the subtraction below, which is unsigned and would wrap to a huge count.
    // Emit and the direct writes in Voice_Noise rely on this limit instead of checking each index.
    if (start >= b.Size()) return 0;
    double lim = std::max(0.0, limit_s) * b.rate;
    return (size_t)std::min<double>((double)(b.Size() - start), lim);
}

// Per-frame factor that reaches one thousandth after t60 seconds: for 1 s at 48000 Hz it is about
// 0.999856, and 48000 multiplications give 0.001. The 1 ms floor avoids dividing by zero.
double DecayStep(double t60, int rate) { return std::exp(-T60 / (std::max(t60, 0.001) * rate)); }

// Smooth rise over n frames: 0 at 0, 1 at n (smoothstep, close to a raised cosine).
float Rise(size_t i, size_t n)
{
    // Tested first, so n = 0 returns full level and never divides.
    if (i >= n) return 1.0f;
    const float x = (float)i / (float)n;
    return x * x * (3.0f - 2.0f * x);
}

const std::map<std::string, std::vector<Partial>>& Sets()
{
    // Built on the first call and kept until the program ends, which is why PartialSet can hand
    // out pointers into it. The ratio, amp and decay of a partial are multiples of the strike's
    // own values.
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

// Adds f(i) for i in 0..n-1 at frame start on, with gains gl, gr (n already fits the buffer).
template <class F>
void Emit(Buffer& b, size_t start, size_t n, float gl, float gr, F&& f)
{
    // f runs exactly once per frame in rising order, whether mono or stereo. Callers depend on
    // that, because their lambdas advance phases and envelopes as a side effect.
    float* L = b.l.data() + start;
    if (b.stereo) {
        float* R = b.r.data() + start;
        for (size_t i = 0; i < n; ++i) { const float v = f(i); L[i] += v * gl; R[i] += v * gr; }
    } else {
        for (size_t i = 0; i < n; ++i) L[i] += f(i) * gl;
    }
}

// A decaying sine as a rotating, shrinking complex number: two products a sample, no table.
// amp, decay step k per frame, hz, starting phase in cycles; the first `attack` frames rise.
void DampedSine(Buffer& b, size_t start, size_t n, float gl, float gr, double amp, double k, double hz,
                double phase0, size_t attack)
{
    const double w = PI2 * hz / b.rate;
    // Each frame turns the pair (zr, zi) by w and shrinks it by k, and the output is zi. A
    // starting phase of 0.25 therefore begins at the peak, which the rise then softens.
    const double cr = k * std::cos(w), ci = k * std::sin(w);
    double zr = amp * std::cos(PI2 * phase0), zi = amp * std::sin(PI2 * phase0);
    Emit(b, start, n, gl, gr, [&](size_t i) {
        const float v = (float)zi * (i < attack ? Rise(i, attack) : 1.0f);
        // Kept in a temporary because the next line still needs the old zr.
        const double nr = zr * cr - zi * ci;
        zi = zr * ci + zi * cr;
        zr = nr;
        return v;
    });
}

} // namespace

const std::vector<Partial>* PartialSet(const std::string& kind)
{
    auto it = Sets().find(kind);
    // An unknown name gives null, which the caller has to test. The set stays owned by the table.
    return it == Sets().end() ? nullptr : &it->second;
}

void Voice_Partials(Buffer& b, const Strike& s, const std::vector<Partial>& parts)
{
    const size_t start = StartFrame(b, s.t0);
    // At least one frame of attack, so the first frame is silent even when the attack is zero.
    const size_t attack = std::max<size_t>(1, (size_t)(s.attack * b.rate));
    float gl, gr;
    b.Pan(s.pan, gl, gr);
    for (const Partial& p : parts) {
        // With a beat, each partial gets a second copy slightly higher, and the two drift in and
        // out of phase. At 440 Hz and beat 2 the fundamentals are 440 and 442, and a partial at
        // ratio 2 has 880 and 884, beating twice as fast.
        for (int twin = 0; twin < (s.beat > 0 ? 2 : 1); ++twin) {
            const double hz = s.hz * p.ratio + twin * s.beat * p.ratio;
            // Partials near or above half the sample rate would fold back as false tones. Only
            // that one is skipped, since the list need not be sorted.
            if (hz >= b.rate * 0.45) continue;
            const double t60 = s.decay * p.decay;
            const double k = DecayStep(t60, b.rate);
            // t60 is the time to -60 dB, so four thirds of it reaches -80 dB, where cutting off is
            // inaudible. The other decaying voices use the same factor.
            const size_t n = FramesFrom(b, start, t60 * 4.0 / 3.0 + s.attack);
            const double amp = s.amp * p.amp * (s.beat > 0 ? 0.6 : 1.0);
            DampedSine(b, start, n, gl, gr, amp, k, hz, twin * 0.25, attack);
        }
    }
}

void Voice_FmBell(Buffer& b, const Strike& s, double ratio, double index, double index_decay)
{
    const size_t start = StartFrame(b, s.t0);
    const size_t attack = std::max<size_t>(1, (size_t)(s.attack * b.rate));
    const size_t n = FramesFrom(b, start, s.decay * 4.0 / 3.0 + s.attack);
    // The modulation depth decays separately from the loudness: an index_decay shorter than the
    // decay gives a bright strike that mellows into a plain sine.
    const double k = DecayStep(s.decay, b.rate), ki = DecayStep(index_decay, b.rate);
    float gl, gr;
    b.Pan(s.pan, gl, gr);
    // Converts the index from radians to 32-bit phase units, 2^32 being one cycle. An index of 2
    // is about 0.318 of a cycle.
    double env = 1.0, ienv = index / PI2 * 4294967296.0;
    uint32_t pc = 0, pm = 0, pc2 = 0x80000000u;
    const uint32_t ic = PhaseInc(s.hz, b.rate), im = PhaseInc(s.hz * ratio, b.rate), ic2 = PhaseInc(s.hz + s.beat, b.rate);
    Emit(b, start, n, gl, gr, [&](size_t i) {
        // The swing is negative half of the time, and converting a negative double straight to
        // unsigned is undefined. Going through int64_t makes it wrap, which is correct for a
        // phase.
        const uint32_t mod = (uint32_t)(int64_t)(ienv * SineU(pm));
        double v = SineU(pc + mod);
        // The second carrier starts half a cycle away, runs s.beat Hz higher and shares the
        // modulator, so both change timbre together.
        if (s.beat > 0) v = 0.6 * v + 0.4 * SineU(pc2 + mod);
        const float out = (float)(s.amp * env * Rise(i, attack) * v);
        pc += ic; pc2 += ic2; pm += im;
        env *= k; ienv *= ki;
        return out;
    });
}

void Voice_Pluck(Buffer& b, const Strike& s, double bright, Rng& rng)
{
    const size_t start = StartFrame(b, s.t0);
    const size_t attack = std::max<size_t>(1, (size_t)(0.0015 * b.rate));
    float gl, gr;
    b.Pan(s.pan, gl, gr);
    const double pos = 0.17;                       // where the string is plucked
    double norm = 0;
    // The sum of all twelve harmonic strengths. Dividing by it keeps the total level the same for
    // any value of bright, although harmonics dropped below for being too high are not made up
    // for.
    for (int h = 1; h <= 12; ++h) norm += std::fabs(std::sin(3.14159265358979 * h * pos)) / std::pow(h, bright);
    for (int h = 1; h <= 12; ++h) {
        // Upper harmonics are stretched a little, as on a stiff string: the twelfth lies at 12 *
        // 1.0576 = 12.69 times the pitch.
        const double hz = s.hz * h * (1.0 + 0.0004 * h * h);
        // Frequencies rise with h, so once one is too high the rest are too.
        if (hz >= b.rate * 0.45) break;
        // Plucking at 0.17 of the length weakens harmonics that have a node close by: the sixth
        // gets |sin(1.02 pi)|, about 0.06.
        const double amp = s.amp * std::fabs(std::sin(3.14159265358979 * h * pos)) / std::pow(h, bright) / norm * 1.6;
        // Higher harmonics die sooner; the twelfth lasts 1 / 7.05 of the fundamental's time.
        const double t60 = s.decay / (1.0 + 0.55 * (h - 1));
        const double k = DecayStep(t60, b.rate);
        const size_t n = FramesFrom(b, start, t60 * 4.0 / 3.0);
        // One random phase is drawn per harmonic that sounds, so a high note uses fewer random
        // numbers than a low one.
        DampedSine(b, start, n, gl, gr, amp, k, hz, rng.Uniform(), attack);
    }
    // the finger: a few milliseconds of soft noise
    Svf f;
    const size_t nn = FramesFrom(b, start, 0.012);
    for (size_t i = 0; i < nn; ++i) {
        f.Run(rng.Noise(), s.hz * 3, 0.8, b.rate);
        // Fades in a straight line over the burst. With nn = 0 the loop does not run, so the
        // division is never reached.
        b.Add(start + i, (float)(s.amp * 0.12 * f.band * (1.0 - (double)i / nn)), gl, gr);
    }
}

bool ParseWave(const std::string& name, ToneWave& w)
{
    static const std::map<std::string, ToneWave> waves = {
        {"sine", WAVE_SINE}, {"soft", WAVE_SOFT}, {"hollow", WAVE_HOLLOW}, {"reed", WAVE_REED}, {"flute", WAVE_FLUTE}};
    auto it = waves.find(name);
    // An unknown name leaves w untouched.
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
    // The wave's enum value is the row number, so the rows above must stay in the order of
    // ToneWave, and a new wave needs a row of its own.
    const std::vector<double>& h = harmonics[t.wave];
    const size_t start = StartFrame(b, t.t0);
    const size_t n = FramesFrom(b, start, t.len + t.release * 4.0 / 3.0);
    const size_t attack = std::max<size_t>(1, (size_t)(t.attack * b.rate));
    // The release starts here whether or not the attack has finished, because the two envelopes
    // are simply multiplied.
    const size_t hold = (size_t)(t.len * b.rate);
    const double k = DecayStep(t.release, b.rate);
    float gl, gr;
    b.Pan(t.pan, gl, gr);
    uint32_t phase = 0;
    double env_rel = 1.0;
    const double to_inc = 4294967296.0 / b.rate;
    Svf breath, breath2;
    for (size_t i = 0; i < n; ++i) {
        const double tt = (double)i / b.rate;
        double vib = t.vib;
        if (t.wave == WAVE_FLUTE) vib *= std::min(1.0, tt / 0.35);   // vibrato blooms after the attack
        // The slide reaches its full semitones at t.len and stays there through the release.
        // Vibrato is in cents, so 20 swings the pitch by 0.2 of a semitone either way.
        const double semis = t.slide * std::min(1.0, tt / std::max(t.len, 0.001))
                           + vib / 100.0 * Sine(t.vib_hz * tt);
        const double hz = t.hz * std::exp2(semis / 12.0);
        double v = 0;
        for (size_t j = 0; j < h.size(); ++j) {
            // Checked every frame because slide and vibrato move the pitch, so a harmonic may drop
            // out or return within a note.
            if (h[j] == 0.0 || hz * (j + 1) >= b.rate * 0.45) continue;
            // The product wraps at 2^32, that is at whole cycles, so the harmonics stay locked to
            // the fundamental.
            v += h[j] * SineU(phase * (uint32_t)(j + 1));
        }
        if (t.wave == WAVE_FLUTE) {
            // breath: noise through two narrow bands around the second harmonic
            breath.Run(rng.Noise(), hz * 2.0, 3.0, b.rate);
            // The band output peaks at about q times the input, so dividing by 3 returns it to the
            // input's level before the second filter narrows it further.
            breath2.Run(breath.band / 3.0, hz * 2.0, 3.0, b.rate);
            v += 0.12 * breath2.band / 3.0;
        }
        if (i >= hold) env_rel *= k;
        b.Add(start + i, (float)(t.amp * Rise(i, attack) * env_rel * v), gl, gr);
        // The phase is accumulated rather than computed from hz * tt, so a change of pitch bends
        // the wave without a jump.
        phase += (uint32_t)(int64_t)(hz * to_inc);
    }
}

// One cycle of a sum of harmonics, for voices that hold a fixed timbre: one lookup a sample.
struct WaveTable {
    static const int SIZE = 2048;
    float v[SIZE + 1];
    WaveTable(const std::vector<double>& h, size_t count, double offset_step) {
        for (int i = 0; i <= SIZE; ++i) {
            double x = 0;
            // Stops at count so that the table holds no harmonic the caller found too high.
            // offset_step shifts each further harmonic's starting phase, and the cycle still
            // closes because only whole cycles are added from one end to the other.
            for (size_t j = 0; j < std::min(count, h.size()); ++j)
                if (h[j] != 0.0) x += h[j] * std::sin(PI2 * ((j + 1) * (double)i / SIZE + offset_step * j));
            v[i] = (float)x;
        }
    }
    float At(uint32_t ph) const {
        // The top 11 bits pick one of 2048 cells and the low 21 bits give the position within it;
        // the extra entry makes v[i + 1] valid in the last cell.
        const uint32_t i = ph >> 21;
        return v[i] + (v[i + 1] - v[i]) * (float)(ph & 0x1FFFFF) * (1.0f / 2097152.0f);
    }
};

void Voice_Pad(Buffer& b, const Pad& p)
{
    static const std::vector<double> kinds[3] = {
        {1.0, 0.32, 0.15, 0.09, 0.06, 0.04},     // warm: a rounded saw
        {1.0, 0.12, 0.30, 0.04, 0.14, 0.0, 0.05}, // glass: hollow with bright odd partials
        {1.0, 0.55, 0.42, 0.22, 0.14, 0.10},     // choir: a fuller "ah"
    };
    // An out-of-range kind falls back to the nearest one.
    const std::vector<double>& h = kinds[std::clamp(p.kind, 0, 2)];
    const size_t start = StartFrame(b, p.t0);
    const size_t n = FramesFrom(b, start, p.len + p.release * 4.0 / 3.0);
    const size_t attack = std::max<size_t>(1, (size_t)(p.attack * b.rate));
    const size_t hold = (size_t)(p.len * b.rate);
    const double k = DecayStep(p.release, b.rate);
    double norm = 0;
    for (double a : h) norm += a;
    // harmonics that stay below the top of the band, with a little room for the vibrato
    const size_t count = (size_t)std::max(1.0, std::floor(b.rate * 0.45 / (p.hz * 1.01)));
    const WaveTable table(h, count, 0.1);
    for (int voice = 0; voice < 3; ++voice) {
        // Three copies at minus detune, zero and plus detune cents, spread across the stereo field
        // in the same order. Different starting phases and vibrato speeds keep them from moving as
        // one.
        const double cents = (voice - 1) * p.detune;
        const double hz = p.hz * std::pow(2.0, cents / 1200.0);
        float gl, gr;
        b.Pan(p.pan + (voice - 1) * p.spread, gl, gr);
        uint32_t phase = PhaseOf(voice / 3.0), lfo = PhaseOf(voice / 6.0);
        const uint32_t inc = PhaseInc(hz, b.rate), lfo_inc = PhaseInc(0.21 + 0.07 * voice, b.rate);
        const double wobble = inc * 0.0015;           // the slow vibrato, +-0.15 %
        // norm bounds the table's peak, so the three copies together stay within p.amp before the
        // pan gains.
        const double amp = p.amp / 3.0 / norm;
        double env_rel = 1.0;
        uint32_t step = inc;
        Emit(b, start, n, gl, gr, [&](size_t i) {
            if (i >= hold) env_rel *= k;
            const float out = (float)(amp * Rise(i, attack) * env_rel * table.At(phase));
            // The pitch is refreshed every 64 frames, starting with the first. The signed
            // conversion lets a downward swing wrap, so that adding it lowers the step.
            if ((i & 63) == 0) step = inc + (uint32_t)(int32_t)(wobble * SineU(lfo));
            phase += step;
            lfo += lfo_inc;
            return out;
        });
    }
}

void Voice_Jingle(Buffer& b, double t0, double hz, double amp, double decay, double pan, Rng& rng)
{
    static const std::vector<Partial> small_bell = {{1, 1, 1}, {2.21, 0.5, 0.6}, {3.73, 0.3, 0.4}};
    // Each little bell starts up to 18 ms late with its own pitch, level, length and position, so
    // the four blur into a rattle. The draws are separate statements, which fixes their order.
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
    // With a 20 ms decay time the burst is at -90 dB after 30 ms, so the cut is not heard.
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
    double env = 1.0, cenv = 1.0, glide = 1.0;
    // Here fall is the time for the distance to hz_end to shrink to 37 %, not to -60 dB. From 120
    // to 40 Hz with fall 0.05, the pitch after 50 ms is about 69 Hz.
    const double kg = std::exp(-1.0 / (std::max(fall, 0.001) * b.rate));
    uint32_t phase = 0;
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        const double f0 = hz_end + (hz - hz_end) * glide;
        // The added second harmonic starts a quarter cycle ahead; body sets its strength.
        double v = SineU(phase) + body * SineU(phase * 2u + 0x40000000u);
        double c = 0;
        // The click fades to -80 dB in about 53 ms; after that neither the filter nor the random
        // source is used, so a longer thud draws no more numbers.
        if (cenv > SILENT) {
            f.Run(rng.Noise(), 1800, 0.7, b.rate);
            c = click * cenv * f.low * 2.0;
            cenv *= kc;
        }
        // The click is outside the rise, so it sounds at once while the tone eases in. Without
        // gains the thud lands in the centre.
        b.Add(start + i, (float)(amp * (env * Rise(i, attack) * v + c)));
        phase += (uint32_t)(int64_t)(f0 / b.rate * 4294967296.0);
        env *= k;
        glide *= kg;
    }
}

void Voice_Wood(Buffer& b, double t0, double hz, double decay, double amp, double pan, Rng& rng)
{
    static const std::vector<Partial> wood = {{1, 1, 1}, {2.57, 0.55, 0.55}, {4.64, 0.3, 0.35}, {6.98, 0.15, 0.25}};
    Strike s;
    s.t0 = t0; s.hz = hz; s.amp = amp; s.decay = decay; s.pan = pan; s.attack = 0.0005;
    Voice_Partials(b, s, wood);
    const size_t start = StartFrame(b, t0);
    // The knock's noise has a 25 ms decay time, so it is at -96 dB when this limit ends it.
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
    // Returning before the first draw means a band that lies outside the buffer leaves the random
    // sequence untouched.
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
    double fc = nb.f0, level = 1.0, gain = 1.0;
    for (size_t i = 0; i < n; ++i) {
        if (i % CONTROL_FRAMES == 0) {
            // the filter and the level move at a control rate: smooth enough, and cheap
            const double tt = (double)i / b.rate;
            const double u = std::pow(tt / std::max(nb.len, 0.001), nb.curve);
            // Sweeps by equal ratios, so f0 and f1 must both be above zero. From 200 to 800 Hz
            // with curve 1, the halfway point is 400 Hz.
            fc = nb.f0 * std::pow(nb.f1 / nb.f0, u);
            level = 1.0;
            if (nb.gust > 0) {
                double g = 0.5 + 0.5 * (0.5 * Sine(speeds[0] * tt + phases[0])
                                      + 0.3 * Sine(speeds[1] * tt + phases[1])
                                      + 0.2 * Sine(speeds[2] * tt + phases[2]));
                // g lies between 0 and 1, and squaring it makes the lulls longer than the peaks.
                // With gust 0.5 the level moves between 0.5 and 1.3.
                level = 1.0 - nb.gust + nb.gust * g * g * 1.6;
                // Stronger gusts are also brighter, by up to 0.75 of an octave each way at gust 1.
                fc *= std::exp2(nb.gust * (g - 0.5) * 1.5);
            }
            fc = std::clamp(fc, 20.0, b.rate * 0.24);
            const double bw = nb.type == 0 ? fc / std::max(nb.q, 0.5) : nb.type == 1 ? fc : nyq - fc;
            // A narrow band lets less noise energy through, so it is raised by the root of the
            // bandwidth ratio. At 48000 Hz, 1000 Hz with q 2 passes 500 Hz, giving sqrt(48) = 6.9;
            // the cap of 8 limits very narrow bands.
            gain = std::min(8.0, std::sqrt(nyq / std::max(bw, 10.0)));
        }
        // The fade-out counts back from n, so a band shortened by the buffer's end still fades
        // instead of stopping dead.
        float env = Rise(i, attack) * (i + release >= n ? Rise(n - i, release) : 1.0f);
        const double common = rng.Noise();
        // width blends shared noise with separate noise per side: 0 is the same on both, 1 fully
        // independent. Each side needs its own filter, as the filter state follows its input.
        const double in_l = nb.width > 0 ? common * (1 - nb.width) + rng.Noise() * nb.width : common;
        fl.Run(in_l, fc, nb.q, b.rate);
        auto pick = [&](const Svf& f) { return nb.type == 0 ? f.band / std::max(nb.q, 0.5) : nb.type == 1 ? f.low : f.high; };
        const double vl = pick(fl) * gain * level * env * nb.amp;
        // The wide case writes both channels directly at full gain; pan applies only in the branch
        // below.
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
