// tools/sndgen/music.cpp — the music recipe: a piece in sections written bar by bar from a key,
// chord progressions and a few choices of instruments. The tempo follows from the file's length:
// the bars x meter beats fill it exactly, so the loop point falls on a bar line.
//
//   key=      tonic without octave (C, F#, Bb ...)         mode=   major|minor|dorian|mixolydian
//   prog=     roman numerals, one per bar, repeated to fill a section (upper case = major triad,
//             lower case = minor; a trailing 7 adds the seventh): I,vi,IV,V
//   meter=    beats per bar (3 or 4)
//   sections= the form, each a letter and its bars (a multiple of 4): I4,A8,B8,A8,C8,A8,O4
//             I an intro without the tune, O a coda closing on the tonic into the loop's start,
//             any other letter a tune of its own; a letter that comes back brings its tune back.
//             Each section may have its own keys, the letter in lower case before the name:
//             b_prog= (default: prog from its third chord), c_key= (semitones from key), c_mode=,
//             c_lead=, c_octave=. Without sections=, bars= and form= (a letter a phrase) as
//             one section.
//   lead=     box|bell|glass|pluck|flute                    octave= the lead's octave (5)
//   pad=      warm|glass|choir|none                         pulse=  arp|pluck|waltz|none
//   bass=     0 none, 1 root on the bar, 2 root and fifth   bells=  sleigh-bell level 0..1
//   echo=     level of a glassy echo of the tune an octave up, 0..1
//   sparkle=  level of the twinkles that close each phrase, 0..1
//   density=  0..1, how busy the tune is
#include "tools/sndgen/recipes.h"

#include "tools/sndgen/voices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace snd {

namespace {

const int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
const int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};
const int DORIAN[7] = {0, 2, 3, 5, 7, 9, 10};
const int MIXOLYDIAN[7] = {0, 2, 4, 5, 7, 9, 10};

struct Chord {
    int root = 0;              // scale index of the root (0 = tonic)
    int alter[7] = {};         // semitones added to each scale degree while the chord sounds
    bool seventh = false;
    std::vector<int> Tones() const { std::vector<int> t = {root, root + 2, root + 4}; if (seventh) t.push_back(root + 6); return t; }
};

struct Key {
    int tonic = 60;            // MIDI of the tonic in octave 4
    const int* scale = MAJOR;
    // MIDI of scale index idx (any integer; 7 = the octave) above octave base
    int Midi(int base_octave, int idx, const Chord* c) const {
        int oct = (int)std::floor(idx / 7.0);
        int deg = idx - oct * 7;
        int semis = scale[deg] + (c ? c->alter[deg] : 0);
        return tonic + 12 * (base_octave - 4) + 12 * oct + semis;
    }
};

bool ParseKey(const std::string& name, const std::string& mode, Key& key)
{
    double hz = 0;
    if (!ParseNote(name + "4", hz)) return false;
    key.tonic = (int)std::lround(69 + 12 * std::log2(hz / 440.0));
    if (mode == "major") key.scale = MAJOR;
    else if (mode == "minor") key.scale = MINOR;
    else if (mode == "dorian") key.scale = DORIAN;
    else if (mode == "mixolydian") key.scale = MIXOLYDIAN;
    else return false;
    return true;
}

bool ParseChord(const std::string& text, const Key& key, Chord& c)
{
    std::string s = text;
    if (!s.empty() && s.back() == '7') { c.seventh = true; s.pop_back(); }
    static const char* numerals[7] = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
    std::string low;
    for (char ch : s) low += (char)std::tolower((unsigned char)ch);
    int degree = -1;
    for (int i = 0; i < 7; ++i) if (low == numerals[i]) degree = i;
    if (degree < 0) return false;
    const bool want_major = std::isupper((unsigned char)s[0]);
    c.root = degree;
    auto semi = [&](int idx) { return key.scale[idx % 7] + 12 * (idx / 7); };
    const int third = semi(degree + 2) - semi(degree);
    if (want_major && third == 3) c.alter[(degree + 2) % 7] = 1;    // V in minor: the raised leading note
    if (!want_major && third == 4) c.alter[(degree + 2) % 7] = -1;
    const int fifth = semi(degree + 4) - semi(degree) + c.alter[(degree + 4) % 7];
    if (want_major && fifth == 6) c.alter[(degree + 4) % 7] = 1;
    return true;
}

struct MelNote { double beat; double len; int idx; double vel; };   // beat from the phrase start

const std::vector<std::vector<double>> RHYTHM4 = {
    {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {2, 1, 1}, {1, 0.5, 0.5, 2}, {0.5, 0.5, 1, 1, 1},
    {1, 1, 2}, {1.5, 0.5, 2}, {1, 1, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 0.5, 2}, {2, 2}};
const std::vector<std::vector<double>> ENDS4 = {{1, 1, 2}, {2, 2}, {1.5, 0.5, 2}, {3, -1}, {4}, {2, 1, -1}};
const std::vector<std::vector<double>> RHYTHM3 = {
    {1, 1, 1}, {2, 1}, {1.5, 0.5, 1}, {1, 0.5, 0.5, 1}, {0.5, 0.5, 1, 1}, {1, 2}};
const std::vector<std::vector<double>> ENDS3 = {{3}, {1, 2}, {2, -1}};

// Picks a rhythm; denser patterns are likelier with a higher density.
const std::vector<double>& PickRhythm(const std::vector<std::vector<double>>& set, double density, Rng& rng)
{
    double total = 0;
    std::vector<double> w;
    for (const auto& r : set) {
        double notes = (double)r.size();
        w.push_back(std::pow(notes, density * 2.0 - 0.5));
        total += w.back();
    }
    double x = rng.Uniform() * total;
    for (size_t i = 0; i < set.size(); ++i) {
        if (x < w[i]) return set[i];
        x -= w[i];
    }
    return set.back();
}

int NearestTone(const Chord& c, int pos, int prefer_shift)
{
    int best = pos, dist = 1000;
    for (int oct = -2; oct <= 2; ++oct)
        for (int t : c.Tones()) {
            int cand = t + 7 * oct;
            int d = std::abs(cand - pos - prefer_shift);
            if (d < dist) { dist = d; best = cand; }
        }
    return best;
}

bool IsChordTone(const Chord& c, int idx)
{
    for (int t : c.Tones())
        if (((idx - t) % 7 + 7) % 7 == 0) return true;
    return false;
}

// One four-bar phrase over the given chords: a motif, its variation, a repeat and a cadence.
std::vector<MelNote> WritePhrase(const std::vector<Chord>& chords, int meter, double density, int centre,
                                 bool final_cadence, Rng& rng)
{
    const auto& body = meter == 3 ? RHYTHM3 : RHYTHM4;
    const auto& ends = meter == 3 ? ENDS3 : ENDS4;
    std::vector<std::vector<double>> bars = {PickRhythm(body, density, rng), PickRhythm(body, density, rng)};
    bars.push_back(bars[0]);
    bars.push_back(PickRhythm(ends, density, rng));

    std::vector<MelNote> out;
    int pos = NearestTone(chords[0], centre, rng.Int(-1, 1));
    for (int bar = 0; bar < 4; ++bar) {
        double beat = 0;
        const Chord& c = chords[bar];
        for (size_t k = 0; k < bars[bar].size(); ++k) {
            double len = bars[bar][k];
            const bool rest = len < 0;
            len = std::fabs(len);
            if (!rest) {
                const bool strong = beat == 0 || (meter == 4 && beat == 2);
                const bool last = bar == 3 && (k + 1 == bars[bar].size() || bars[bar][k + 1] < 0);
                if (out.empty()) {
                    // the first note is already on a chord tone
                } else if (last) {
                    // cadence: the chord's root to close the loop, its third or fifth in between
                    int shift = final_cadence ? 0 : (rng.Uniform() < 0.5 ? 2 : 4);
                    int target = c.root + shift;
                    while (target < pos - 3) target += 7;
                    while (target > pos + 3) target -= 7;
                    pos = target;
                } else if (strong) {
                    int next = NearestTone(c, pos, rng.Int(-2, 2) + (centre - pos) / 3);
                    if (next == pos && rng.Uniform() < 0.65)        // move on rather than hold still
                        next = NearestTone(c, pos + (rng.Uniform() < 0.5 ? -2 : 2), 0);
                    pos = next;
                } else {
                    double x = rng.Uniform();
                    int step = x < 0.75 ? 1 : x < 0.92 ? 2 : 0;
                    int dir = (pos < centre - 2) ? 1 : (pos > centre + 3) ? -1 : (rng.Uniform() < 0.5 ? -1 : 1);
                    pos += dir * step;
                }
                pos = std::clamp(pos, centre - 5, centre + 6);
                double vel = (beat == 0 ? 1.0 : strong ? 0.9 : 0.78) * rng.Range(0.92, 1.0);
                out.push_back({bar * (double)meter + beat, len, pos, vel});
            }
            beat += len;
        }
    }
    return out;
}

// Chord tones of c voiced inside [lo, hi] MIDI, as close as possible to the previous voicing.
std::vector<int> Voice(const Key& key, const Chord& c, const std::vector<int>& prev, int lo, int hi)
{
    std::vector<int> tones;
    for (int t : c.Tones()) {
        int best = -1, dist = 1000;
        for (int oct = 2; oct <= 6; ++oct) {
            int m = key.Midi(0, t + 7 * oct, &c);
            if (m < lo || m > hi) continue;
            int d = 0;
            if (!prev.empty()) { d = 1000; for (int q : prev) d = std::min(d, std::abs(m - q)); }
            else d = std::abs(m - (lo + hi) / 2);
            if (d < dist) { dist = d; best = m; }
        }
        if (best >= 0) tones.push_back(best);
    }
    std::sort(tones.begin(), tones.end());
    return tones;
}

} // namespace

// One bar of the piece: its key and chord, and what plays in it.
struct BarPlan {
    Key         key;
    Chord       chord;
    char        section = 'A';
    std::string lead;
    int         octave = 5;
    bool        tune = true;                // the lead plays (not in an intro)
    bool        pulse = true, bells = true;
    double      pulse_amp = 1.0;            // the accompaniment thins out in the intro and coda
};

struct Section {
    char letter = 'A';
    int  bars = 4;
};

bool ParseSections(const std::string& text, std::vector<Section>& out)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string w = text.substr(at, comma - at);
        if (w.size() < 2 || !std::isupper((unsigned char)w[0])) return false;
        Section sec;
        sec.letter = w[0];
        sec.bars = std::atoi(w.c_str() + 1);
        if (sec.bars < 4 || sec.bars % 4 != 0) return false;
        out.push_back(sec);
        at = comma + 1;
    }
    return !out.empty();
}

bool Music_Render(Params& p, Buffer& b, Rng& rng, std::string& err)
{
    Key home;
    const std::string key_name = p.Text("key", "C"), mode = p.Text("mode", "major");
    if (!ParseKey(key_name, mode, home)) { err = "bad key=" + key_name + " mode=" + mode; return false; }
    const int meter = (int)p.Num("meter", 4);
    if (meter != 3 && meter != 4) { err = "music needs meter 3 or 4"; return false; }
    const std::string lead = p.Text("lead", "box"), pad_kind = p.Text("pad", "warm"), pulse = p.Text("pulse", "arp");
    const int octave = (int)p.Num("octave", 5), bass = (int)p.Num("bass", 1);
    const double bells = p.Num("bells", 0), echo = p.Num("echo", 0), sparkle = p.Num("sparkle", 0.5);
    const double density = std::clamp(p.Num("density", 0.5), 0.0, 1.0);
    auto lead_known = [](const std::string& l) { return l == "box" || l == "bell" || l == "glass" || l == "pluck" || l == "flute"; };
    if (!lead_known(lead)) { err = "unknown lead=" + lead; return false; }
    if (pad_kind != "warm" && pad_kind != "glass" && pad_kind != "choir" && pad_kind != "none") { err = "unknown pad=" + pad_kind; return false; }
    if (pulse != "arp" && pulse != "pluck" && pulse != "waltz" && pulse != "none") { err = "unknown pulse=" + pulse; return false; }

    // ---- the form: sections, or one section of bars= phrased by form=
    std::vector<Section> sections;
    std::string phrase_letters;               // one letter a four-bar phrase, for the tunes
    if (p.Has("sections")) {
        if (!ParseSections(p.Text("sections", ""), sections)) { err = "bad sections= (letter and bars, a multiple of 4)"; return false; }
        for (const Section& sec : sections) phrase_letters += std::string(sec.bars / 4, sec.letter);
    } else {
        const int bars = (int)p.Num("bars", 16);
        if (bars < 4 || bars % 4 != 0) { err = "music needs bars a multiple of 4"; return false; }
        std::string form = p.Text("form", "");
        while ((int)form.size() < bars / 4) form += "AABA";
        form.resize(bars / 4);
        for (char c : form) sections.push_back({c, 4});
        phrase_letters = form;
    }

    std::vector<BarPlan> plan;
    for (const Section& sec : sections) {
        const std::string low(1, (char)std::tolower((unsigned char)sec.letter));
        Key key = home;
        std::vector<std::string> prog_words;
        std::string sec_lead = lead;
        int sec_octave = octave;
        const int shift = (int)p.Num(low + "_key", 0);
        const std::string sec_mode = p.Text(low + "_mode", mode);
        if (!ParseKey(key_name, sec_mode, key)) { err = "bad " + low + "_mode=" + sec_mode; return false; }
        key.tonic += shift;
        sec_lead = p.Text(low + "_lead", lead);
        if (!lead_known(sec_lead)) { err = "unknown " + low + "_lead=" + sec_lead; return false; }
        sec_octave = (int)p.Num(low + "_octave", octave);
        prog_words = p.List(low + "_prog");
        if (prog_words.empty()) {
            prog_words = p.List("prog");
            if (prog_words.empty()) { err = "prog= is missing"; return false; }
            if (sec.letter == 'O') prog_words = {"IV", "V", "I", "I"};
            else if (sec.letter != 'A' && sec.letter != 'I' && p.Has("sections"))
                std::rotate(prog_words.begin(), prog_words.begin() + (prog_words.size() > 2 ? 2 : 0), prog_words.end());
        }
        std::vector<Chord> prog;
        for (const std::string& w : prog_words) {
            Chord c;
            if (!ParseChord(w, key, c)) { err = "bad chord " + w; return false; }
            prog.push_back(c);
        }
        for (int i = 0; i < sec.bars; ++i) {
            BarPlan bp;
            bp.key = key;
            bp.chord = prog[i % prog.size()];
            bp.section = sec.letter;
            bp.lead = sec_lead;
            bp.octave = sec_octave;
            bp.tune = sec.letter != 'I';
            if (sec.letter == 'I') {
                // the intro: the harmony first, the pulse joining in its second half
                bp.pulse = i >= sec.bars / 2;
                bp.pulse_amp = 0.7;
                bp.bells = false;
            } else if (sec.letter == 'O') {
                bp.pulse_amp = 1.0 - 0.6 * i / sec.bars;
                bp.bells = i < sec.bars / 2;
            } else if (sec.letter == 'C') {
                bp.bells = false;                 // the middle is quieter
                bp.pulse_amp = 0.8;
            }
            plan.push_back(bp);
        }
    }
    const int bars = (int)plan.size();
    const int phrases = bars / 4;

    const double total_s = (double)b.frames / b.rate;
    const double beat_s = total_s / (bars * meter);
    const double bar_s = beat_s * meter;
    auto human = [&]() { return rng.Range(-0.006, 0.006); };

    // ---- the tune: phrases by letter; a repeated letter repeats its tune with a new cadence
    std::map<char, std::vector<MelNote>> tunes;
    std::vector<MelNote> tune;                // beats from the start of the piece
    for (int ph = 0; ph < phrases; ++ph) {
        const char letter = phrase_letters[ph];
        if (!plan[ph * 4].tune) continue;
        std::vector<Chord> pc;
        for (int i = 0; i < 4; ++i) pc.push_back(plan[ph * 4 + i].chord);
        const bool last = ph + 1 == phrases || phrase_letters[ph + 1] != letter;
        const int centre = letter == 'A' ? 2 : letter == 'B' ? 4 : letter == 'O' ? 1 : 3;
        std::vector<MelNote> notes;
        auto it = tunes.find(letter);
        if (letter == 'O') it = tunes.find('A');     // the coda recalls the theme's opening
        Rng phrase_rng(HashName(std::string(1, letter)) ^ rng.Next());
        std::vector<MelNote> fresh = WritePhrase(pc, meter, density, centre, last, phrase_rng);
        if (it == tunes.end()) {
            notes = fresh;
            tunes[letter] = fresh;
        } else {
            // the first three bars again, fitted to these chords; a new last bar
            for (const MelNote& n : it->second) {
                if (n.beat >= 3.0 * meter) continue;
                MelNote m = n;
                const Chord& c = pc[(int)(m.beat / meter)];
                const double in_bar = m.beat - meter * std::floor(m.beat / meter);
                if ((in_bar == 0 || (meter == 4 && in_bar == 2)) && !IsChordTone(c, m.idx))
                    m.idx = NearestTone(c, m.idx, 0);
                notes.push_back(m);
            }
            for (const MelNote& n : fresh)
                if (n.beat >= 3.0 * meter) notes.push_back(n);
        }
        for (MelNote n : notes) { n.beat += ph * 4.0 * meter; tune.push_back(n); }
    }

    // ---- lead and echo
    const std::vector<Partial>* glass = PartialSet("glass");
    const std::vector<Partial>* box = PartialSet("box");
    for (const MelNote& n : tune) {
        const BarPlan& bp = plan[std::min(bars - 1, (int)(n.beat / meter))];
        const Chord& c = bp.chord;
        const double hz = MidiHz(bp.key.Midi(bp.octave, n.idx, &c));
        const double t = n.beat * beat_s + human();
        const double amp = 0.42 * n.vel;
        Strike s;
        s.t0 = t; s.hz = hz; s.amp = amp; s.pan = 0.08;
        if (bp.lead == "box")        { s.decay = 1.9; s.beat = 0.7; Voice_Partials(b, s, *box); }
        else if (bp.lead == "glass") { s.decay = 2.2; s.beat = 0.5; Voice_Partials(b, s, *glass); }
        else if (bp.lead == "bell")  { s.decay = 2.4; s.beat = 0.6; s.amp *= 0.9; Voice_FmBell(b, s, 2.0, 1.3, 0.5); }
        else if (bp.lead == "pluck") { s.decay = 1.8; s.amp *= 1.1; Voice_Pluck(b, s, 1.1, rng); }
        else {
            Tone tone;
            tone.t0 = t; tone.hz = hz; tone.amp = amp * 0.8; tone.pan = 0.08;
            tone.len = std::max(0.1, n.len * beat_s * 0.92);
            tone.attack = 0.07; tone.release = 0.35; tone.vib = 14; tone.vib_hz = 5.0; tone.wave = WAVE_FLUTE;
            Voice_Tone(b, tone, rng);
        }
        if (echo > 0 && bp.section != 'O') {
            Strike e;
            e.t0 = t + beat_s * (meter == 3 ? 1.0 : 0.75);
            e.hz = hz * 2.0; e.amp = amp * echo * 0.45; e.decay = 1.2; e.pan = -0.5; e.beat = 0.9;
            Voice_Partials(b, e, *glass);
        }
    }

    // ---- pad: one chord per run of equal bars, voiced close to the last one
    auto same_chord = [&](int x, int y) {
        return plan[x].key.tonic == plan[y].key.tonic && plan[x].key.scale == plan[y].key.scale &&
               plan[x].chord.root == plan[y].chord.root &&
               std::equal(plan[x].chord.alter, plan[x].chord.alter + 7, plan[y].chord.alter);
    };
    std::vector<int> voicing;
    if (pad_kind != "none") {
        const int kind = pad_kind == "warm" ? 0 : pad_kind == "glass" ? 1 : 2;
        for (int bar = 0; bar < bars;) {
            int run = 1;
            while (bar + run < bars && same_chord(bar, bar + run)) ++run;
            voicing = Voice(plan[bar].key, plan[bar].chord, voicing, 52, 69);
            for (int m : voicing) {
                Pad pad;
                pad.t0 = bar * bar_s; pad.hz = MidiHz(m); pad.amp = 0.16;
                pad.len = run * bar_s; pad.attack = std::min(1.2, bar_s * 0.4); pad.release = 1.2;
                pad.kind = kind; pad.detune = 7; pad.spread = 0.7;
                Voice_Pad(b, pad);
            }
            bar += run;
        }
    }

    // ---- bass
    for (int bar = 0; bar < bars && bass > 0; ++bar) {
        const BarPlan& bp = plan[bar];
        const Chord& c = bp.chord;
        int root = bp.key.Midi(2, c.root, &c);
        while (root < 38) root += 12;
        while (root > 50) root -= 12;
        Strike s;
        s.t0 = bar * bar_s + human(); s.hz = MidiHz(root); s.amp = 0.5; s.decay = bar_s * 1.3;
        Voice_Pluck(b, s, 2.2, rng);
        if (bass >= 2 && meter == 4 && bp.section != 'I') {
            int fifth = bp.key.Midi(2, c.root + 4, &c);
            while (fifth < root) fifth += 12;
            while (fifth > root + 9) fifth -= 12;
            s.t0 = bar * bar_s + 2 * beat_s + human(); s.hz = MidiHz(fifth); s.amp = 0.36; s.decay = bar_s;
            Voice_Pluck(b, s, 2.2, rng);
        }
    }

    // ---- pulse
    std::vector<int> mid;
    for (int bar = 0; bar < bars && pulse != "none"; ++bar) {
        const BarPlan& bp = plan[bar];
        const Chord& c = bp.chord;
        mid = Voice(bp.key, c, mid, 60, 76);
        if (!bp.pulse) continue;
        const double k_amp = bp.pulse_amp;
        if (pulse == "arp") {
            std::vector<int> up = mid;
            up.push_back(mid[0] + 12);
            static const int pattern[] = {0, 1, 2, 3, 2, 1, 0, 2};
            for (int k = 0; k < meter * 2; ++k) {
                Strike s;
                s.t0 = bar * bar_s + k * beat_s * 0.5 + human();
                s.hz = MidiHz(up[pattern[k % 8] % up.size()]);
                s.amp = k_amp * (k % 2 == 0 ? 0.15 : 0.11) * rng.Range(0.9, 1.0);
                s.decay = 0.9; s.pan = k % 2 == 0 ? -0.35 : 0.35;
                Voice_Partials(b, s, *box);
            }
        } else if (pulse == "pluck") {
            for (int k = 0; k < meter; ++k) {
                Strike s;
                s.t0 = bar * bar_s + k * beat_s + human();
                s.hz = MidiHz(mid[(k + 1) % mid.size()] - 12 * (k % 2));
                s.amp = k_amp * (k == 0 ? 0.2 : 0.15) * rng.Range(0.9, 1.0);
                s.decay = 1.1; s.pan = k % 2 ? 0.4 : -0.4;
                Voice_Pluck(b, s, 1.4, rng);
            }
        } else {
            for (int k = 1; k < meter; ++k)
                for (size_t j = 0; j < mid.size(); ++j) {
                    Strike s;
                    s.t0 = bar * bar_s + k * beat_s + human() + j * 0.008;
                    s.hz = MidiHz(mid[j]);
                    s.amp = k_amp * 0.085 * rng.Range(0.9, 1.0);
                    s.decay = 0.7; s.pan = 0.3 - 0.3 * j;
                    Voice_Pluck(b, s, 1.5, rng);
                }
        }
    }

    // ---- sleigh bells on the beats, lighter between them
    if (bells > 0) {
        for (int beat = 0; beat < bars * meter; ++beat) {
            if (!plan[beat / meter].bells) continue;
            const bool back = meter == 4 ? beat % 2 == 1 : beat % meter != 0;
            Voice_Jingle(b, beat * beat_s + human(), 2900, bells * (back ? 0.16 : 0.1), 0.3, 0.3, rng);
            Voice_Jingle(b, (beat + 0.5) * beat_s + human(), 3100, bells * 0.05, 0.2, 0.35, rng);
        }
    }

    // ---- twinkles closing each phrase
    if (sparkle > 0) {
        for (int ph = 0; ph < phrases; ++ph) {
            const double t0 = (ph * 4 + 3) * bar_s + beat_s;
            const int count = 4;
            const BarPlan& bp = plan[ph * 4 + 3];
            const Chord& c = bp.chord;
            for (int k = 0; k < count; ++k) {
                Strike s;
                s.t0 = t0 + k * beat_s * 0.5 + human();
                s.hz = MidiHz(bp.key.Midi(6, c.Tones()[(k * 2) % 3] + (k == 3 ? 7 : 0), &c));
                s.amp = sparkle * 0.09 * (1.0 - 0.15 * k);
                s.decay = 1.0; s.pan = rng.Range(-0.8, 0.8); s.beat = 1.1;
                Voice_Partials(b, s, *glass);
            }
        }
    }
    return true;
}

} // namespace snd
