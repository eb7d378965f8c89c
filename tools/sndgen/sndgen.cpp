// sndgen — synthesises every sound and music file of the game from the sound manifest
// (data/sounds/manifest.txt) into Ogg Vorbis (.ogg) or 16-bit PCM WAV (.wav).
//
// usage: sndgen MANIFEST --out DIR [--only TEXT] [-j N]
//   --out   the folder the game reads as ./sounds/ (created when missing)
//   --only  makes only the files whose name contains TEXT (for working on one sound)
//   -j      worker threads (default: the machine's cores, at most 8)
// Output is deterministic: every file is rendered from a seed made of its own name, and Ogg
// serial numbers come from the name too. Each file is written to a temporary name and renamed.
#include "tools/sndgen/recipes.h"
#include "tools/sndgen/synth.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <vorbis/vorbisenc.h>

namespace fs = std::filesystem;
using namespace snd;

namespace {

// Bounds memory and size fields: at 48000 Hz in stereo, 300 s is 14.4 million frames, or 57.6 MB
// of WAV samples, well within the 32-bit lengths EncodeWav writes.
const double MAX_SECONDS = 300.0;
// Also the length of the reverb's run-up in Render. A loop shorter than this uses its whole length
// in both places.
const double LOOP_TAIL_S = 8.0;            // how much of a loop's overhang folds back onto its start

// One recipe call of a manifest line. Render passes params to the recipe, then asks it which keys
// went unread, so the reading itself changes its state.
struct Layer {
    std::string recipe;
    Params params;
};

// One manifest line. The initial values hold when an option is left out. After loading, a single
// worker handles each entry, so rendering takes no lock on it.
struct Entry {
    std::string name;
    double seconds = 0;
    // Kept so that a failure during rendering can still point at the manifest line.
    int line = 0;
    // file options
    int rate = 44100;
    bool stereo = false;
    bool loop = false;
    // dBFS of the loudest sample: -3 becomes 10^(-3/20), about 0.708 of full scale.
    double peak_db = -3.0;
    double rms_db = 0;                     // 0: scale by the peak alone
    double reverb = 0, room = 0.5, damp = 0.5;
    // Vorbis quality, unused for .wav files.
    double quality = 0.4;
    // Seconds of fade-out at the end; loops ignore it.
    double fade = 0.02;
    uint64_t seed = 0;
    std::vector<Layer> layers;
};

bool EndsWith(const std::string& s, const char* tail)
{
    // The size test comes first because s.size() - n would wrap around for a string shorter than
    // the tail.
    size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// One file option (key=value before the first recipe); false when the key is not one.
bool FileOption(Entry& e, const std::string& word, std::string& err)
{
    size_t eq = word.find('=');
    // Only a word without = gives false. An unknown key or a bad value gives true with err filled,
    // so the caller has to test err and not the result.
    if (eq == std::string::npos) return false;
    const std::string key = word.substr(0, eq), text = word.substr(eq + 1);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, since strtod consumes nothing there and *end is already 0. It
    // also accepts inf and nan, which isfinite refuses.
    const bool num = !text.empty() && *end == 0 && std::isfinite(v);
    static const std::set<std::string> keys = {"rate", "stereo", "loop", "peak", "rms", "reverb", "room", "damp", "q", "fade", "seed"};
    if (!keys.count(key)) { err = "unknown file option " + key; return true; }
    if (!num) { err = word + " is not a number"; return true; }
    if (key == "rate") {
        // Here and in the range checks below, a refused value is still stored. That does no harm,
        // because LoadManifest drops the whole line once err is set.
        if (v != 22050 && v != 32000 && v != 44100 && v != 48000) err = "rate must be 22050, 32000, 44100 or 48000";
        e.rate = (int)v;
    } else if (key == "stereo") e.stereo = v != 0;
    else if (key == "loop") e.loop = v != 0;
    else if (key == "peak") { if (v > -0.5 || v < -40) err = "peak must be -40..-0.5 dBFS"; e.peak_db = v; }
    else if (key == "rms") { if (v > -3 || v < -60) err = "rms must be -60..-3 dBFS"; e.rms_db = v; }
    else if (key == "reverb") e.reverb = std::clamp(v, 0.0, 1.0);
    else if (key == "room") e.room = std::clamp(v, 0.0, 1.0);
    else if (key == "damp") e.damp = std::clamp(v, 0.0, 1.0);
    else if (key == "q") { if (v < -0.1 || v > 1.0) err = "q must be -0.1..1"; e.quality = v; }
    else if (key == "fade") e.fade = std::clamp(v, 0.0, 5.0);
    else if (key == "seed") e.seed = (uint64_t)v;
    return true;
}

// Reports a bad line and carries on with the next, so one run lists the faults of many lines. The
// result is false after any fault, and main then renders nothing.
bool LoadManifest(const std::string& file, std::vector<Entry>& out)
{
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "sndgen: cannot read %s\n", file.c_str());
        return false;
    }
    // Two entries with one name would have two workers writing the same temporary file. A name is
    // taken even if its line later proves bad.
    std::set<std::string> seen;
    std::string line;
    int n = 0;
    bool ok = true;
    auto fail = [&](const std::string& msg) {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), n, msg.c_str());
        ok = false;
    };
    while (std::getline(in, line)) {
        ++n;
        // a comment starts with a # that begins a word (C#6 is a note)
        for (size_t h = 0; h < line.size(); ++h)
            if (line[h] == '#' && (h == 0 || std::isspace((unsigned char)line[h - 1]))) { line.erase(h); break; }
        std::istringstream ss(line);
        std::vector<std::string> tok;
        for (std::string t; ss >> t;) tok.push_back(t);
        if (tok.empty()) continue;
        if (tok.size() < 3) { fail("expected: name seconds [options] recipe [key=value ...] [| recipe ...]"); continue; }
        Entry e;
        e.name = tok[0];
        e.line = n;
        // The name is joined to the output folder, so a slash could lead elsewhere. The ending
        // later selects the encoder.
        if (e.name.find('/') != std::string::npos || e.name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos
            || !(EndsWith(e.name, ".ogg") || EndsWith(e.name, ".wav"))) {
            fail("a name is a lower-case file name ending in .ogg or .wav: " + e.name);
            continue;
        }
        if (!seen.insert(e.name).second) { fail("listed twice: " + e.name); continue; }
        char* end = nullptr;
        e.seconds = std::strtod(tok[1].c_str(), &end);
        // Written as a negated range so that nan, for which every comparison is false, is refused
        // too.
        if (*end || !(e.seconds > 0.01 && e.seconds <= MAX_SECONDS)) { fail("bad length " + tok[1]); continue; }
        // Options run up to the first word without =, which must be a recipe. In "a.ogg 1.5
        // peak=-6 chime notes=C6 | noise f0=400" this loop stops at chime (i = 3), the key loop
        // below takes notes=C6 and stops before the bar, and the outer loop skips the bar and
        // starts a second layer at noise.
        size_t i = 2;
        std::string err;
        for (; i < tok.size() && tok[i].find('=') != std::string::npos; ++i)
            FileOption(e, tok[i], err);
        if (!err.empty()) { fail(err); continue; }
        for (; i < tok.size(); ++i) {
            if (tok[i] == "|") continue;
            if (!Recipe_Known(tok[i])) { err = "unknown recipe " + tok[i]; break; }
            Layer layer;
            layer.recipe = tok[i];
            for (; i + 1 < tok.size() && tok[i + 1] != "|"; ++i)
                if (!layer.params.Set(tok[i + 1])) { err = "expected key=value, found " + tok[i + 1]; break; }
            // The break above leaves only the key loop, so err is tested again before the layer is
            // stored.
            if (!err.empty()) break;
            e.layers.push_back(std::move(layer));
        }
        if (!err.empty()) { fail(err); continue; }
        if (e.layers.empty()) { fail("no recipe"); continue; }
        out.push_back(std::move(e));
    }
    return ok;
}

// ---- rendering

bool Render(Entry& e, std::vector<float>& out_l, std::vector<float>& out_r, std::string& err)
{
    const size_t frames = (size_t)std::llround(e.seconds * e.rate);
    // The overhang is capped at one turn of the loop, so folding never writes past the file's end.
    // At 44100 Hz a 20 s loop gets 352800 frames of tail, a 3 s loop its full 132300.
    const size_t tail = e.loop ? std::min(frames, (size_t)(LOOP_TAIL_S * e.rate)) : 0;
    // struck and placed sounds fold their overhang onto the start; continuous ones cross-fade
    Buffer placed(e.rate, e.stereo, frames, tail), even(e.rate, e.stereo, frames, tail);
    bool any_even = false;
    // With seed=0 the name's hash stands alone. Another seed gives this file new random choices
    // and leaves the other files as they were.
    const uint64_t file_seed = HashName(e.name) ^ (e.seed * 0x9E3779B97F4A7C15ull);
    for (size_t k = 0; k < e.layers.size(); ++k) {
        Layer& layer = e.layers[k];
        // Each layer has its own generator, seeded by its position. Changing how many random
        // numbers one layer draws leaves the others alone, but reordering layers changes them.
        Rng rng(file_seed + 7919 * (k + 1));
        const bool cont = Recipe_Continuous(layer.recipe);
        any_even |= cont;
        if (!Recipe_Render(layer.recipe, layer.params, cont ? even : placed, rng, err)) {
            err = layer.recipe + ": " + err;
            return false;
        }
        // Keys count as read only once the recipe has asked for them, so this check for misspelt
        // ones has to follow the rendering.
        if (auto unread = layer.params.Unread(); !unread.empty()) {
            err = layer.recipe + ": unknown key " + unread[0];
            return false;
        }
    }
    const int chans = e.stereo ? 2 : 1;
    std::vector<float>* outs[2] = {&out_l, &out_r};
    for (int c = 0; c < chans; ++c) {
        std::vector<float>& p = c == 0 ? placed.l : placed.r;
        std::vector<float>& v = c == 0 ? even.l : even.r;
        std::vector<float>& o = *outs[c];
        o.assign(frames, 0.0f);
        for (size_t i = 0; i < frames; ++i) o[i] = p[i] + (any_even ? v[i] : 0.0f);
        for (size_t i = 0; i < tail; ++i) {
            // What rings past the end is heard at the start of the next turn: in a 10 s loop, a
            // strike at 9 s lasting 3 s adds its last 2 s to seconds 0 to 2.
            o[i] += p[frames + i];
            if (any_even) {
                const double a = 1.5707963267948966 * i / tail;   // equal power: the noises are unrelated
                // o[i] already holds v[i] in full, so adding sin(a) - 1 of it leaves a share of
                // sin(a). At i = 0 only v[frames] sounds, which directly follows the file's last
                // sample; by the end of the tail v[i] has taken over.
                o[i] += (float)(v[i] * (std::sin(a) - 1.0) + v[frames + i] * std::cos(a));
            }
        }
    }
    if (!e.stereo) out_r.clear();

    if (e.reverb > 0) {
        Reverb rev(e.rate, e.room, e.damp);
        std::vector<float> wl(frames), wr(frames);
        // a loop first feeds its last seconds through the reverb, so the tail wraps to the start
        const size_t prime = e.loop ? std::min(frames, (size_t)(LOOP_TAIL_S * e.rate)) : 0;
        for (size_t j = 0; j < prime + frames; ++j) {
            // With 10 frames and a prime of 4 the order is 6 7 8 9, then 0 to 9. The second visit
            // overwrites the wet samples of the first, which served only to fill the reverb.
            const size_t i = j < prime ? frames - prime + j : j - prime;
            float in = e.stereo ? 0.5f * (out_l[i] + out_r[i]) : out_l[i];
            rev.Process(in, wl[i], wr[i]);
        }
        // Mixing waits until the pass above is over, because a loop's last seconds are read twice
        // and must be dry both times. reverb=0.2 gives a wet gain of 0.6.
        const float wet = (float)(e.reverb * 3.0);
        for (size_t i = 0; i < frames; ++i) {
            if (e.stereo) { out_l[i] += wet * wl[i]; out_r[i] += wet * wr[i]; }
            else out_l[i] += wet * 0.5f * (wl[i] + wr[i]);
        }
    }

    for (int c = 0; c < chans; ++c) {
        std::vector<float>& o = *outs[c];
        // Loops skip both steps: the filter starts from a zero state, which would set the start
        // apart from the end, and a fade would leave a dip at every turn.
        if (!e.loop) {
            // no offset, and a short fade so a sound cut at its length does not click
            double x1 = 0, y1 = 0;
            // Pole of a one-pole high-pass near 20 Hz, about 0.997 at 44100 Hz. It removes a
            // constant offset and leaves audible pitches nearly untouched.
            const double r = 1.0 - 2 * 3.14159265358979 * 20.0 / e.rate;
            for (float& s : o) { double y = s - x1 + r * y1; x1 = s; y1 = y; s = (float)y; }
            // Counted back from the end: the last sample is multiplied by 0 and earlier ones by
            // factors rising towards 1. With fade=0 the loop does not run, so nothing divides by
            // zero.
            const size_t fade = std::min(frames, (size_t)(e.fade * e.rate));
            for (size_t i = 0; i < fade; ++i) o[frames - 1 - i] *= (float)(0.5 - 0.5 * std::cos(3.14159265358979 * i / fade));
        }
    }
    // Measured over both channels together, so that one gain serves both and the stereo balance
    // stays.
    float peak = 0;
    double power = 0;
    for (int c = 0; c < chans; ++c)
        for (float s : *outs[c]) { peak = std::max(peak, std::fabs(s)); power += (double)s * s; }
    // Also keeps the division by peak below away from zero.
    if (!(peak > 1e-6f)) { err = "the sound is silent"; return false; }
    float gain = (float)(std::pow(10.0, e.peak_db / 20.0) / peak);
    if (e.rms_db < 0) {
        // a loudness target, as long as the peak stays at or below its own
        const double rms = std::sqrt(power / ((double)frames * chans));
        // The smaller gain wins. With peak=-3, rms=-20 and a measured peak of 0.8, the peak allows
        // 0.885; a measured rms of 0.2 asks for 0.5, which is used, while 0.05 would ask for 2.0
        // and be held at 0.885.
        gain = std::min(gain, (float)(std::pow(10.0, e.rms_db / 20.0) / rms));
    }
    for (int c = 0; c < chans; ++c)
        for (float& s : *outs[c]) s *= gain;
    return true;
}

// ---- writing

void PutLe(std::string& s, uint32_t v, int bytes)
{
    // Lowest byte first whatever the machine's own order: 44100 is 0xAC44 and, in 4 bytes, becomes
    // 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) s += (char)((v >> (8 * i)) & 0xFF);
}

// Builds the whole file in memory: a 44-byte header, then the samples with left and right
// interleaved. r is read only for stereo.
std::string EncodeWav(const Entry& e, const std::vector<float>& l, const std::vector<float>& r)
{
    const int ch = e.stereo ? 2 : 1;
    const uint32_t data = (uint32_t)(l.size() * ch * 2);
    std::string s = "RIFF";
    // The RIFF length leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    PutLe(s, 36 + data, 4);
    s += "WAVEfmt ";
    PutLe(s, 16, 4);
    // Format 1 is plain PCM. The channels, rate, bytes per second, bytes per frame and bits per
    // sample follow in the order the format fixes.
    PutLe(s, 1, 2);
    PutLe(s, ch, 2);
    PutLe(s, e.rate, 4);
    PutLe(s, e.rate * ch * 2, 4);
    PutLe(s, ch * 2, 2);
    PutLe(s, 16, 2);
    s += "data";
    PutLe(s, data, 4);
    for (size_t i = 0; i < l.size(); ++i)
        for (int c = 0; c < ch; ++c) {
            float v = c == 0 ? l[i] : r[i];
            // Scaling by 32767 keeps +1.0 inside 16 bits, where 32768 would wrap to the most
            // negative value.
            long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
            PutLe(s, (uint32_t)(int16_t)q & 0xFFFF, 2);
        }
    return s;
}

bool EncodeOgg(const Entry& e, const std::vector<float>& l, const std::vector<float>& r, std::string& out, std::string& err)
{
    const int ch = e.stereo ? 2 : 1;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, ch, e.rate, (float)e.quality) != 0) {
        // Nothing but vi has been set up yet, so it alone is cleared on this path.
        vorbis_info_clear(&vi);
        err = "the Vorbis encoder refused these settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", e.name.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    // The mask keeps 31 bits of the hash, so the serial number fits a non-negative int.
    ogg_stream_state os;
    ogg_stream_init(&os, (int)(HashName(e.name) & 0x7FFFFFFF));

    ogg_packet head, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
    // The three header packets must come first, in this order. Flushing them below closes their
    // pages, so that audio begins on a fresh page as Ogg Vorbis requires.
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    auto put_page = [&]() {
        out.append(reinterpret_cast<const char*>(page.header), page.header_len);
        out.append(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    while (ogg_stream_flush(&os, &page)) put_page();

    const size_t CHUNK = 4096;
    size_t at = 0;
    bool eos = false;
    while (!eos) {
        // Reaches 0 once every sample is handed over. Writing 0 samples then tells the encoder the
        // input has ended, so it marks its last packet as the end of the stream.
        const size_t n = std::min(CHUNK, l.size() - at);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, (int)n);
            std::memcpy(buf[0], l.data() + at, n * sizeof(float));
            if (ch == 2) std::memcpy(buf[1], r.data() + at, n * sizeof(float));
            vorbis_analysis_wrote(&vd, (int)n);
            at += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        // One chunk may complete several blocks or none, since the encoder buffers samples until
        // it has enough for a block.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Pageout gives a page only when enough data has gathered or the stream has ended,
                // so packets may wait here across several chunks.
                while (ogg_stream_pageout(&os, &page)) {
                    put_page();
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // Ends the loop even if no end page appeared above, after writing out whatever is still
        // held. Otherwise the end of input would be signalled a second time.
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &page)) { put_page(); if (ogg_page_eos(&page)) eos = true; }
            eos = true;
        }
    }
    // The block goes before the state it was made from, and vi goes last because the state refers
    // to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

bool WriteFile(const fs::path& path, const std::string& bytes, std::string& err)
{
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), (std::streamsize)bytes.size());
        // A failed open is caught here too, since writing to a stream that never opened sets its
        // error state. The enclosing braces close the file before it is renamed.
        if (!f) { err = "cannot write " + tmp.string(); return false; }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) { err = "cannot rename " + tmp.string() + ": " + ec.message(); return false; }
    return true;
}

} // namespace

// Exit codes: 0 when all files were made, 1 for a bad manifest, folder or file, 2 for a wrong
// command line.
int main(int argc, char** argv)
{
    std::string manifest, out_dir, only;
    // hardware_concurrency may return 0 when the count is unknown; the inner max turns that into
    // one worker.
    int jobs = (int)std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out_dir = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "-j" && i + 1 < argc) jobs = std::clamp(std::atoi(argv[++i]), 1, 64);
        else if (manifest.empty() && a[0] != '-') manifest = a;
        else { std::fprintf(stderr, "sndgen: unexpected argument %s\n", a.c_str()); return 2; }
    }
    if (manifest.empty() || out_dir.empty()) {
        std::fprintf(stderr, "usage: sndgen MANIFEST --out DIR [--only TEXT] [-j N]\n");
        return 2;
    }
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<Entry> entries;
    // A fault in any line stops the run before a file is written, even if --only would have left
    // that line out.
    if (!LoadManifest(manifest, entries)) return 1;
    if (!only.empty())
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const Entry& e) { return e.name.find(only) == std::string::npos; }),
                      entries.end());
    std::error_code ec;
    fs::create_directories(out_dir, ec);
    if (ec) {
        std::fprintf(stderr, "sndgen: cannot create %s: %s\n", out_dir.c_str(), ec.message().c_str());
        return 1;
    }

    // the longest files first, so the threads finish together
    std::vector<size_t> order(entries.size());
    // Sorting indices leaves the entries in place. The stable sort keeps manifest order among
    // files of equal length.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].seconds > entries[b].seconds; });
    std::atomic<size_t> next{0};
    std::atomic<uint64_t> total_bytes{0};
    std::mutex log;
    // Set only under the log mutex and read by main after every worker has been joined.
    bool failed = false;
    auto work = [&]() {
        // The atomic increment hands each index to exactly one worker. Each worker stops at its
        // first index past the end.
        for (size_t k; (k = next++) < order.size();) {
            Entry& e = entries[order[k]];
            std::vector<float> l, r;
            std::string err, bytes;
            bool ok = Render(e, l, r, err);
            if (ok) {
                if (EndsWith(e.name, ".wav")) bytes = EncodeWav(e, l, r);
                else ok = EncodeOgg(e, l, r, bytes, err);
            }
            if (ok) ok = WriteFile(fs::path(out_dir) / e.name, bytes, err);
            // A failed file is reported and the worker goes on to the next, so one bad sound does
            // not hold back the rest.
            if (!ok) {
                std::lock_guard<std::mutex> g(log);
                std::fprintf(stderr, "%s:%d: %s: %s\n", manifest.c_str(), e.line, e.name.c_str(), err.c_str());
                failed = true;
            }
            total_bytes += bytes.size();
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < jobs; ++i) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    if (failed) return 1;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("sndgen: %zu files, %.1f MB, in %.1f s\n", entries.size(), total_bytes / 1048576.0, secs);
    return 0;
}
