// tools/sndgen/voices.h — single notes and strokes that the recipes and the music place in a
// buffer: bells, chimes, plucks, smooth tones, pads, jingles, thuds, knocks and noise bands.
// Times are seconds from the buffer's start, amplitudes linear, pan -1..1 (ignored when mono).
#pragma once

#include "tools/sndgen/synth.h"

namespace snd {

struct Partial { double ratio, amp, decay; };   // frequency and T60 as factors of the note's

// A named partial set: "glass", "bar", "box", "tri", "tube", "coin". nullptr when unknown.
const std::vector<Partial>* PartialSet(const std::string& kind);

struct Strike {
    double t0 = 0, hz = 440, amp = 1, pan = 0;
    double decay = 1.0;        // T60 of the fundamental, s
    double attack = 0.002;     // s
    double beat = 0;           // Hz: each partial gets a twin this far above it (shimmer)
};

// A struck set of partials (chimes, celesta, glass, coins, bells).
void Voice_Partials(Buffer& b, const Strike& s, const std::vector<Partial>& parts);
// Two-operator FM bell: modulator at ratio x the note, index decaying with its own T60.
void Voice_FmBell(Buffer& b, const Strike& s, double ratio, double index, double index_decay);
// A plucked string (harp, pizzicato): harmonics that die faster the higher they are.
void Voice_Pluck(Buffer& b, const Strike& s, double bright, Rng& rng);

enum ToneWave { WAVE_SINE, WAVE_SOFT, WAVE_HOLLOW, WAVE_REED, WAVE_FLUTE };
bool ParseWave(const std::string& name, ToneWave& w);
struct Tone {
    double t0 = 0, hz = 440, amp = 1, pan = 0;
    double len = 0.3;          // s from the start to the start of the release
    double attack = 0.01, release = 0.1;   // s (release: T60 after len)
    double slide = 0;          // semitones the pitch moves over len (glides on after it)
    double vib = 0, vib_hz = 5.5;          // vibrato depth in cents, rate
    ToneWave wave = WAVE_SINE;
};
// A held tone with a smooth attack and release (blips, chirps, flute-like leads, bass).
void Voice_Tone(Buffer& b, const Tone& t, Rng& rng);

struct Pad {
    double t0 = 0, hz = 220, amp = 1, pan = 0;
    double len = 2, attack = 0.5, release = 1.0;   // release: T60 after len
    double detune = 6;         // cents between the three voices
    double spread = 0.6;       // stereo width of the three voices
    int    kind = 0;           // 0 warm, 1 glass, 2 choir
};
// A soft sustained chord tone of three slightly detuned voices.
void Voice_Pad(Buffer& b, const Pad& p);

// One shake of small bells (sleigh bells, a purse of coins): a few bright partials and a tick.
void Voice_Jingle(Buffer& b, double t0, double hz, double amp, double decay, double pan, Rng& rng);

// A low body: a sine falling from hz to hz_end (time constant fall) with a noise click on top.
void Voice_Thud(Buffer& b, double t0, double hz, double hz_end, double fall, double decay,
                double amp, double click, double body, Rng& rng);

// A knock on wood: a few short modes and a band of noise.
void Voice_Wood(Buffer& b, double t0, double hz, double decay, double amp, double pan, Rng& rng);

struct NoiseBand {
    double t0 = 0, len = 1, amp = 1, pan = 0;
    double f0 = 800, f1 = 800;             // filter centre at the start and at the end, Hz
    double q = 1.0;
    int    type = 0;                       // 0 band-pass, 1 low-pass, 2 high-pass
    double attack = 0.05, release = 0.3;   // s (release: a fall to silence at the end of len)
    double curve = 1.0;                    // shape of the f0 -> f1 sweep over time (1 = even)
    double gust = 0, gust_hz = 0.1;        // slow swells of level and pitch (wind), depth 0..1
    double gust_period = 0;                // when > 0 the gusts repeat exactly over this many s
    double width = 0;                      // 0 one noise in the middle, 1 two unrelated sides
};
// Filtered noise: whooshes, puffs, snow crunch, wind.
void Voice_Noise(Buffer& b, const NoiseBand& n, Rng& rng);

} // namespace snd
