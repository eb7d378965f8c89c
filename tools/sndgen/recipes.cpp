// tools/sndgen/recipes.cpp — effect recipes. Every layer takes at= (start, s) and amp= (gain);
// stereo files also pan= (-1..1). Note layers take notes= (names like C#6 or Hz, comma
// separated), step= (s between notes) or times= (explicit onsets), amps= (per-note gains),
// vel= (each note's gain times this) and spread= (stereo: pans fan out across the notes).
//
//   chime    struck partials          kind=glass|bar|box|tri|tube|coin decay= beat= attack=
//   bell     two-operator FM bell     decay= ratio= index= idecay= beat=
//   pluck    plucked string           decay= bright=
//   tone     held smooth tone         wave=sine|soft|hollow|reed|flute len= attack= release=
//                                     slide= (semitones over len) vib= (cents) vibrate= (Hz)
//   swell    pad chord                kind=warm|glass|choir len= attack= release= detune=
//   sparkle  cloud of tiny chimes     dur= count= lo= hi= (Hz) decay= sweep=-1..1 spread=
//                                     scale=pent|major|none root= shape=flat|in|out|hump kind=
//   noise    filtered noise           dur= f0= f1= q= type=bp|lp|hp attack= release= curve=
//                                     gust= gustrate= width=
//   thud     falling low body         f= f1= fall= decay= click= body=
//   shatter  ice and glass breaking   dur= count= lo= hi= decay= noise=
//   wood     knocks on wood           f= decay= count= gap= pitch= (ratio per knock) vel=
//   zap      electric crackle         dur= f= crackle=
//   bubble   droplets and bubbles     f= count= gap= rise= decay= jitter= climb= vel=
//   jingle   small bells shaken       f= count= gap= decay= vel=
//   crackle  a fire's pops and snaps   dur= rate= (pops per s) lo= hi= (Hz) decay= (s) big=
//                                     (share of loud snaps 0..1) spread=
//   chirp    birdsong                 dur= count= (phrases) lo= hi= (Hz) phrase= (notes in a
//                                     phrase, at most) len= (s per note) slide= (semitones) trill= spread=
//   music    a whole looping piece    see music.cpp
#include "tools/sndgen/recipes.h"

#include "tools/sndgen/voices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace snd {

namespace {

struct NoteOn { double t, hz, amp, pan; };

// The notes of a note layer with their onsets, gains and pans.
bool ReadNotes(Params& p, const Buffer& b, std::vector<NoteOn>& out, std::string& err)
{
    const std::vector<double> notes = p.Notes("notes");
    if (!p.Error().empty()) { err = p.Error(); return false; }
    if (notes.empty()) { err = "notes= is missing"; return false; }
    const double at = p.Num("at", 0), step = p.Num("step", 0.1), amp = p.Num("amp", 1);
    const double vel = p.Num("vel", 1), pan = p.Num("pan", 0), spread = p.Num("spread", 0);
    std::vector<std::string> times = p.List("times"), amps = p.List("amps");
    if (!times.empty() && times.size() != notes.size()) { err = "times= needs one onset per note"; return false; }
    if (!amps.empty() && amps.size() != notes.size()) { err = "amps= needs one gain per note"; return false; }
    auto number = [&](const std::string& w, double& v) {
        char* end = nullptr;
        v = std::strtod(w.c_str(), &end);
        if (*end || !std::isfinite(v)) { err = "'" + w + "' is not a number"; return false; }
        return true;
    };
    double g = 1.0;
    for (size_t i = 0; i < notes.size(); ++i) {
        NoteOn n;
        double onset = step * i, gain = 1.0;
        if (!times.empty() && !number(times[i], onset)) return false;
        if (!amps.empty() && !number(amps[i], gain)) return false;
        n.t = at + onset;
        n.hz = notes[i];
        n.amp = amp * g * gain;
        n.pan = pan;
        if (b.stereo && notes.size() > 1) n.pan += spread * (2.0 * i / (notes.size() - 1) - 1.0);
        out.push_back(n);
        g *= vel;
    }
    return true;
}

bool PartialKind(Params& p, const std::string& def, const std::vector<Partial>*& set, std::string& err)
{
    std::string kind = p.Text("kind", def);
    set = PartialSet(kind);
    if (!set) err = "unknown kind=" + kind;
    return set != nullptr;
}

// Nearest note of a scale on root to hz; none keeps hz.
double Snap(double hz, const std::string& scale, double root)
{
    static const int pent[] = {0, 2, 4, 7, 9}, major[] = {0, 2, 4, 5, 7, 9, 11};
    const int* steps = scale == "pent" ? pent : scale == "major" ? major : nullptr;
    const int count = scale == "pent" ? 5 : 7;
    if (!steps) return hz;
    double semis = 12.0 * std::log2(hz / root);
    double best = 0, dist = 1e9;
    for (int oct = (int)std::floor(semis / 12.0) - 1; oct <= (int)std::floor(semis / 12.0) + 1; ++oct)
        for (int i = 0; i < count; ++i) {
            double s = oct * 12.0 + steps[i];
            if (std::fabs(s - semis) < dist) { dist = std::fabs(s - semis); best = s; }
        }
    return root * std::pow(2.0, best / 12.0);
}

bool Chime(Params& p, Buffer& b, Rng&, std::string& err)
{
    std::vector<NoteOn> notes;
    const std::vector<Partial>* set = nullptr;
    if (!ReadNotes(p, b, notes, err) || !PartialKind(p, "glass", set, err)) return false;
    const double decay = p.Num("decay", 1.0), beat = p.Num("beat", 0), attack = p.Num("attack", 0.002);
    for (const NoteOn& n : notes) {
        Strike s;
        s.t0 = n.t; s.hz = n.hz; s.amp = n.amp; s.pan = n.pan; s.decay = decay; s.beat = beat; s.attack = attack;
        Voice_Partials(b, s, *set);
    }
    return true;
}

bool Bell(Params& p, Buffer& b, Rng&, std::string& err)
{
    std::vector<NoteOn> notes;
    if (!ReadNotes(p, b, notes, err)) return false;
    const double decay = p.Num("decay", 1.2), ratio = p.Num("ratio", 3.5), index = p.Num("index", 2.0);
    const double idecay = p.Num("idecay", decay * 0.35), beat = p.Num("beat", 0);
    for (const NoteOn& n : notes) {
        Strike s;
        s.t0 = n.t; s.hz = n.hz; s.amp = n.amp; s.pan = n.pan; s.decay = decay; s.beat = beat;
        Voice_FmBell(b, s, ratio, index, idecay);
    }
    return true;
}

bool Pluck(Params& p, Buffer& b, Rng& rng, std::string& err)
{
    std::vector<NoteOn> notes;
    if (!ReadNotes(p, b, notes, err)) return false;
    const double decay = p.Num("decay", 1.0), bright = p.Num("bright", 1.2);
    for (const NoteOn& n : notes) {
        Strike s;
        s.t0 = n.t; s.hz = n.hz; s.amp = n.amp; s.pan = n.pan; s.decay = decay;
        Voice_Pluck(b, s, bright, rng);
    }
    return true;
}

bool ToneLayer(Params& p, Buffer& b, Rng& rng, std::string& err)
{
    std::vector<NoteOn> notes;
    if (!ReadNotes(p, b, notes, err)) return false;
    Tone t;
    std::string wave = p.Text("wave", "soft");
    if (!ParseWave(wave, t.wave)) { err = "unknown wave=" + wave; return false; }
    t.len = p.Num("len", 0.15);
    t.attack = p.Num("attack", 0.01);
    t.release = p.Num("release", 0.15);
    t.slide = p.Num("slide", 0);
    t.vib = p.Num("vib", 0);
    t.vib_hz = p.Num("vibrate", 5.5);
    for (const NoteOn& n : notes) {
        t.t0 = n.t; t.hz = n.hz; t.amp = n.amp; t.pan = n.pan;
        Voice_Tone(b, t, rng);
    }
    return true;
}

bool Swell(Params& p, Buffer& b, Rng&, std::string& err)
{
    if (!p.Has("step")) p.Set("step=0");
    std::vector<NoteOn> notes;
    if (!ReadNotes(p, b, notes, err)) return false;
    Pad pad;
    std::string kind = p.Text("kind", "warm");
    pad.kind = kind == "warm" ? 0 : kind == "glass" ? 1 : kind == "choir" ? 2 : -1;
    if (pad.kind < 0) { err = "unknown kind=" + kind; return false; }
    pad.len = p.Num("len", 1.0);
    pad.attack = p.Num("attack", 0.3);
    pad.release = p.Num("release", 0.8);
    pad.detune = p.Num("detune", 7);
    for (const NoteOn& n : notes) {
        pad.t0 = n.t; pad.hz = n.hz; pad.amp = n.amp; pad.pan = n.pan;
        Voice_Pad(b, pad);
    }
    return true;
}

bool Sparkle(Params& p, Buffer& b, Rng& rng, std::string& err)
{
    const std::vector<Partial>* set = nullptr;
    if (!PartialKind(p, "glass", set, err)) return false;
    const double at = p.Num("at", 0), dur = p.Num("dur", 0.5), amp = p.Num("amp", 1);
    const int count = (int)p.Num("count", 12);
    const double lo = p.Num("lo", 2000), hi = p.Num("hi", 6000), decay = p.Num("decay", 0.25);
    const double sweep = p.Num("sweep", 0), spread = p.Num("spread", 0.35);
    const std::string scale = p.Text("scale", "none"), shape = p.Text("shape", "out");
    double root = 0;
    std::vector<double> roots = p.Notes("root");
    root = roots.empty() ? MidiHz(72) : roots[0];
    if (lo <= 0 || hi <= lo) { err = "sparkle needs 0 < lo < hi"; return false; }
    if (shape != "flat" && shape != "in" && shape != "out" && shape != "hump") { err = "unknown shape=" + shape; return false; }
    for (int i = 0; i < count; ++i) {
        double u = count > 1 ? (i + rng.Range(-0.4, 0.4)) / (count - 1) : 0.0;
        u = std::clamp(u, 0.0, 1.0);
        double gain = shape == "in" ? 0.3 + 0.7 * u : shape == "out" ? 1.0 - 0.75 * u
                    : shape == "hump" ? 0.3 + 0.7 * std::sin(3.14159265358979 * u) : 1.0;
        // where in the range this ping sits: the sweep moves the centre over the duration
        double centre = sweep > 0 ? u * sweep + (1 - sweep) * 0.5 : sweep < 0 ? (1 - u) * -sweep + (1 + sweep) * 0.5 : 0.5;
        double pos = std::clamp(centre + rng.Range(-spread, spread), 0.0, 1.0);
        double hz = std::exp(std::log(lo) + (std::log(hi) - std::log(lo)) * pos);
        Strike s;
        s.t0 = at + u * dur;
        s.hz = Snap(hz, scale, root);
        s.amp = amp * gain * rng.Range(0.55, 1.0);
        s.decay = decay * rng.Range(0.6, 1.2);
        s.pan = rng.Range(-0.8, 0.8);
        s.attack = 0.001;
        Voice_Partials(b, s, *set);
    }
    return true;
}

bool Noise(Params& p, Buffer& b, Rng& rng, std::string& err)
{
    NoiseBand n;
    n.t0 = p.Num("at", 0);
    n.len = p.Num("dur", (double)b.Size() / b.rate - n.t0);   // a loop's tail too
    n.amp = p.Num("amp", 1);
    n.pan = p.Num("pan", 0);
    n.f0 = p.Num("f0", 800);
    n.f1 = p.Num("f1", n.f0);
    n.q = p.Num("q", 1.0);
    std::string type = p.Text("type", "bp");
    n.type = type == "bp" ? 0 : type == "lp" ? 1 : type == "hp" ? 2 : -1;
    if (n.type < 0) { err = "unknown type=" + type; return false; }
    n.attack = p.Num("attack", 0.05);
    n.release = p.Num("release", 0.3);
    n.curve = p.Num("curve", 1.0);
    n.gust = p.Num("gust", 0);
    n.gust_hz = p.Num("gustrate", 0.1);
    n.width = p.Num("width", 0);
    n.gust_period = (double)b.frames / b.rate;   // gusts repeat over the file: loops join
    if (n.f0 <= 0 || n.f1 <= 0 || n.len <= 0) { err = "noise needs f0, f1 and dur above 0"; return false; }
    Voice_Noise(b, n, rng);
    return true;
}

bool Thud(Params& p, Buffer& b, Rng& rng, std::string&)
{
    const double f = p.Num("f", 90);
    Voice_Thud(b, p.Num("at", 0), f, p.Num("f1", f * 0.5), p.Num("fall", 0.05), p.Num("decay", 0.4),
               p.Num("amp", 1), p.Num("click", 0.3), p.Num("body", 0.15), rng);
    return true;
}

bool Shatter(Params& p, Buffer& b, Rng& rng, std::string&)
{
    static const std::vector<Partial> shard = {{1, 1, 1}, {2.32, 0.5, 0.6}, {4.25, 0.25, 0.35}};
    const double at = p.Num("at", 0), dur = p.Num("dur", 0.4), amp = p.Num("amp", 1);
    const int count = (int)p.Num("count", 14);
    const double lo = p.Num("lo", 2500), hi = p.Num("hi", 8000), decay = p.Num("decay", 0.2);
    const double noise = p.Num("noise", 0.5);
    for (int i = 0; i < count; ++i) {
        double u = rng.Uniform();
        u = u * u;                                 // most shards fall early
        Strike s;
        s.t0 = at + u * dur;
        s.hz = std::exp(rng.Range(std::log(lo), std::log(hi)));
        s.amp = amp * rng.Range(0.3, 1.0) * std::pow(1.0 - u, 1.5);
        s.decay = decay * rng.Range(0.3, 1.0);
        s.pan = rng.Range(-0.7, 0.7);
        s.attack = 0.0005;
        Voice_Partials(b, s, shard);
    }
    if (noise > 0) {
        NoiseBand n;
        n.t0 = at; n.len = dur * 0.8; n.amp = amp * noise; n.f0 = 5000; n.f1 = 3000; n.q = 0.7; n.type = 2;
        n.attack = 0.001; n.release = dur * 0.7; n.curve = 0.5;
        Voice_Noise(b, n, rng);
    }
    return true;
}

bool Wood(Params& p, Buffer& b, Rng& rng, std::string&)
{
    const double at = p.Num("at", 0), f = p.Num("f", 420), decay = p.Num("decay", 0.12);
    const int count = (int)p.Num("count", 1);
    const double gap = p.Num("gap", 0.06), pitch = p.Num("pitch", 1.0), vel = p.Num("vel", 0.8);
    const double amp = p.Num("amp", 1), pan = p.Num("pan", 0);
    double hz = f, g = 1.0;
    for (int i = 0; i < count; ++i) {
        Voice_Wood(b, at + i * gap * rng.Range(0.85, 1.15), hz * rng.Range(0.97, 1.03), decay, amp * g, pan, rng);
        hz *= pitch;
        g *= vel;
    }
    return true;
}

bool Zap(Params& p, Buffer& b, Rng& rng, std::string&)
{
    const double at = p.Num("at", 0), dur = p.Num("dur", 0.8), f = p.Num("f", 180);
    const double amp = p.Num("amp", 1), crackle = p.Num("crackle", 1.0);
    const size_t start = (size_t)std::round(at * b.rate);
    const size_t n = std::min(b.Size() - std::min(start, b.Size()), (size_t)(dur * b.rate));
    Svf spark, hum;
    double spark_env = 0, spark_f = 3000, phase = 0, mod = 0;
    for (size_t i = 0; i < n; ++i) {
        const double u = (double)i / n;
        const double env = std::pow(1.0 - u, 1.6) * std::min(1.0, i / (0.003 * b.rate));
        // crackle: sparks start at random, each a short bright burst
        if (rng.Uniform() < crackle * 0.004 * (1.0 - u * 0.7)) {
            spark_env = rng.Range(0.5, 1.0);
            spark_f = rng.Range(2500, 7000);
        }
        spark.Run(rng.Noise(), spark_f, 1.2, b.rate);
        double v = spark.band * spark_env * 1.6;
        spark_env *= 0.9985;
        // the buzz: a falling tone whose phase jitters
        mod += (rng.Noise() * 0.3 - mod) * 0.02;
        const double hz = f * (1.0 + 1.5 * (1.0 - u));
        double buzz = Sine(phase) + 0.5 * Sine(phase * 3.0) + 0.3 * Sine(phase * 5.0);
        phase += hz / b.rate * (1.0 + mod);
        hum.Run(buzz, 2500, 0.7, b.rate);
        v += 0.35 * hum.low;
        b.Add(start + i, (float)(amp * env * v));
    }
    return true;
}

bool Bubble(Params& p, Buffer& b, Rng& rng, std::string&)
{
    const double at = p.Num("at", 0), f = p.Num("f", 700), gap = p.Num("gap", 0.07);
    const int count = (int)p.Num("count", 3);
    const double rise = p.Num("rise", 1.2), decay = p.Num("decay", 0.09), jitter = p.Num("jitter", 0.15);
    const double climb = p.Num("climb", 1.0), vel = p.Num("vel", 1.0), amp = p.Num("amp", 1);
    double hz = f, g = 1.0;
    for (int i = 0; i < count; ++i) {
        Tone t;
        t.t0 = at + i * gap * (1.0 + rng.Range(-jitter, jitter));
        t.hz = hz * (1.0 + rng.Range(-jitter, jitter) * 0.5);
        t.amp = amp * g;
        t.len = decay * 0.35;
        t.attack = 0.002;
        t.release = decay;
        t.slide = 12.0 * std::log2(1.0 + rise);
        t.pan = rng.Range(-0.5, 0.5);
        Voice_Tone(b, t, rng);
        hz *= climb;
        g *= vel;
    }
    return true;
}

bool Jingle(Params& p, Buffer& b, Rng& rng, std::string&)
{
    const double at = p.Num("at", 0), f = p.Num("f", 2600), gap = p.Num("gap", 0.09);
    const int count = (int)p.Num("count", 3);
    const double decay = p.Num("decay", 0.35), vel = p.Num("vel", 0.8), amp = p.Num("amp", 1);
    double g = 1.0;
    for (int i = 0; i < count; ++i) {
        Voice_Jingle(b, at + i * gap * rng.Range(0.85, 1.15), f, amp * g, decay, rng.Range(-0.4, 0.4), rng);
        g *= vel;
    }
    return true;
}

// A fire: pops at random moments, most of them small ticks and a few loud snaps, each a short
// burst of band-passed noise whose centre falls as it dies.
bool Crackle(Params& p, Buffer& b, Rng& rng, std::string& err)
{
    const double at = p.Num("at", 0), dur = p.Num("dur", (double)b.frames / b.rate - at);
    const double rate = p.Num("rate", 8), lo = p.Num("lo", 900), hi = p.Num("hi", 6000);
    const double decay = p.Num("decay", 0.012), big = p.Num("big", 0.12), amp = p.Num("amp", 1);
    const double spread = p.Num("spread", 0.6);
    if (lo <= 0 || hi <= lo || dur <= 0 || rate <= 0 || decay <= 0) {
        err = "crackle needs 0 < lo < hi and dur, rate, decay above 0";
        return false;
    }
    const int pops = std::max(1, (int)std::lround(rate * dur));
    for (int i = 0; i < pops; ++i) {
        const bool snap = rng.Uniform() < big;
        const double t0 = at + rng.Uniform() * dur;
        const double a = amp * (snap ? rng.Range(0.6, 1.0) : std::pow(rng.Uniform(), 2.0) * 0.45);
        const double fc = std::exp(rng.Range(std::log(lo), std::log(hi))) * (snap ? 0.6 : 1.0);
        const double d = decay * (snap ? rng.Range(1.5, 3.0) : rng.Range(0.4, 1.2));
        float gl, gr;
        b.Pan(rng.Range(-spread, spread), gl, gr);
        const size_t start = (size_t)std::lround(t0 * b.rate);
        const size_t n = (size_t)(d * 4.0 * b.rate) + 1;
        const double k = std::exp(-T60 / (d * b.rate));
        Svf f;
        double env = 1.0;
        for (size_t j = 0; j < n && start + j < b.Size(); ++j) {
            f.Run(rng.Noise(), fc * (0.6 + 0.4 * env), 1.5, b.rate);
            b.Add(start + j, (float)(a * env * f.band), gl, gr);
            env *= k;
        }
    }
    return true;
}

// Birds: phrases of quick whistles at random moments, each phrase a few notes near one pitch
// that glide up or down, some with a trill.
bool Chirp(Params& p, Buffer& b, Rng& rng, std::string& err)
{
    const double at = p.Num("at", 0), dur = p.Num("dur", (double)b.frames / b.rate - at);
    const int count = (int)p.Num("count", 4), most = (int)p.Num("phrase", 5);
    const double lo = p.Num("lo", 2200), hi = p.Num("hi", 4800), len = p.Num("len", 0.07);
    const double slide = p.Num("slide", 7), trill = p.Num("trill", 0.3), amp = p.Num("amp", 1);
    const double spread = p.Num("spread", 0.7);
    if (lo <= 0 || hi <= lo || dur <= 0 || len <= 0 || most < 1) {
        err = "chirp needs 0 < lo < hi, dur and len above 0 and phrase of 1 or more";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        // phrases spread over the span, each in its own slot so two never sing at once
        const double slot = dur / std::max(count, 1);
        double t = at + slot * (i + rng.Range(0.05, 0.5));
        const double base = std::exp(rng.Range(std::log(lo), std::log(hi)));
        const double pan = rng.Range(-spread, spread);
        const int notes = rng.Int(std::min(2, most), most);
        const double dir = rng.Uniform() < 0.5 ? -1.0 : 1.0;
        const bool trilled = rng.Uniform() < trill;
        for (int k = 0; k < notes; ++k) {
            Tone tone;
            tone.wave = WAVE_SINE;
            tone.t0 = t;
            tone.hz = base * std::exp2(rng.Range(-2.0, 2.0) / 12.0);
            tone.len = len * rng.Range(0.6, 1.4);
            tone.attack = 0.006;
            tone.release = 0.03;
            tone.slide = dir * slide * rng.Range(0.5, 1.2);
            tone.vib = trilled ? 150 : 0;
            tone.vib_hz = 28;
            tone.pan = pan;
            tone.amp = amp * rng.Range(0.6, 1.0);
            Voice_Tone(b, tone, rng);
            t += tone.len + rng.Range(0.03, 0.09);
        }
    }
    return true;
}

using RecipeFn = bool (*)(Params&, Buffer&, Rng&, std::string&);
struct RecipeEntry { const char* name; RecipeFn fn; bool continuous; };

bool MusicEntry(Params& p, Buffer& b, Rng& rng, std::string& err) { return Music_Render(p, b, rng, err); }

const RecipeEntry RECIPES[] = {
    {"chime", Chime, false},     {"bell", Bell, false},       {"pluck", Pluck, false},
    {"tone", ToneLayer, false},  {"swell", Swell, false},     {"sparkle", Sparkle, false},
    {"noise", Noise, true},      {"thud", Thud, false},       {"shatter", Shatter, false},
    {"wood", Wood, false},       {"zap", Zap, false},         {"bubble", Bubble, false},
    {"jingle", Jingle, false},   {"crackle", Crackle, false}, {"chirp", Chirp, false},
    {"music", MusicEntry, false},
};

const RecipeEntry* Find(const std::string& name)
{
    for (const RecipeEntry& r : RECIPES)
        if (name == r.name) return &r;
    return nullptr;
}

} // namespace

bool Recipe_Known(const std::string& recipe) { return Find(recipe) != nullptr; }

bool Recipe_Continuous(const std::string& recipe)
{
    const RecipeEntry* r = Find(recipe);
    return r && r->continuous;
}

bool Recipe_Render(const std::string& recipe, Params& p, Buffer& b, Rng& rng, std::string& err)
{
    const RecipeEntry* r = Find(recipe);
    if (!r) { err = "unknown recipe " + recipe; return false; }
    if (!r->fn(p, b, rng, err)) return false;
    if (!p.Error().empty()) { err = p.Error(); return false; }
    return true;
}

} // namespace snd
