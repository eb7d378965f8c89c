// tools/scenemaker/describe.cpp — the reader of the scene descriptions.
//
// A description is plain text, one statement a line, "#" starting a remark:
//   scene id=1 castle=1 folder=1 images=castle1 wallpaper=1 title=Ice_Gate gems_short=413 amulets_short=414
//   backdrop sky=1 moon=1 trees=1 snow=0.3 ground=0.74 seed=7
//   palette stone=8a9cc0 roof=2f4f86 timber=6b4a32 ice=9fe0ff glow=ffc860 light=dfe8ff flag=c8324a
//   part id=1 layer=1 kind=wall x=840 y=820 w=420 h=190 gems=30 amulets=0 tip=400 name=West_wall
//   life kind=smoke x=700 y=420 part=5
//   object id=20 name=Lantern art=flame w=48 h=48 frames=4 x=300 y=640 z=15 rotation_type=4 ...
//   header hint_on
// An underscore in a name stands for a blank.
#include "tools/scenemaker/describe.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace maker {

// Reads a scene description from text into a Scene, one statement a line. ParseScene cuts each
// line into a Line of key and value strings, then copies them by keyword into typed members, or
// keeps the whole Line where later code looks up the keys itself. The Line getters do the
// conversion and supply defaults, while ValidNumber is the stricter test for values that must be
// numbers. Faults are gathered with their line numbers and reading goes on, so the result can be
// partly filled when false is returned. ReadScene wraps this for a file and prints the messages.
bool Line::Has(const std::string& key) const
{
    for (const auto& f : fields)
        if (f.first == key) return true;
    return false;
}

// The first field wins when a key is repeated. The default is for a missing key only; "key=" gives
// an empty string.
std::string Line::Get(const std::string& key, const std::string& def) const
{
    for (const auto& f : fields)
        if (f.first == key) return f.second;
    return def;
}

// Here an empty value counts as missing too. atoi does not complain: "12px" gives 12 and "abc"
// gives 0, so required numbers are tested with ValidNumber as well.
int Line::GetI(const std::string& key, int def) const
{
    const std::string v = Get(key);
    return v.empty() ? def : std::atoi(v.c_str());
}

float Line::GetF(const std::string& key, float def) const
{
    const std::string v = Get(key);
    return v.empty() ? def : std::strtof(v.c_str(), nullptr);
}

namespace {

std::string Spaced(std::string s)
{
    for (char& c : s)
        if (c == '_') c = ' ';
    return s;
}

// The whole text must be used up by the conversion: "12.5" passes, "12px" and an empty value do
// not.
bool ValidNumber(const std::string& v)
{
    if (v.empty()) return false;
    char* end = nullptr;
    std::strtod(v.c_str(), &end);
    return end && *end == 0;
}

} // namespace

bool ParseScene(const std::string& text, const std::string& name, Scene& out, std::string& errors)
{
    // Starts from a fresh Scene, so nothing of an earlier parse is left in out.
    out = Scene();
    out.source = name;
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    bool ok = true;
    auto fail = [&](int line, const std::string& msg) {
        errors += name + ":" + std::to_string(line) + ": " + msg + "\n";
        ok = false;
    };
    std::set<int> part_ids;
    while (std::getline(in, raw)) {
        // Counted before blank lines and remarks are skipped, so messages give the line number as
        // an editor shows it.
        ++n;
        // Cuts at the first # wherever it stands, so a value cannot contain one.
        if (auto h = raw.find('#'); h != std::string::npos) raw.erase(h);
        std::istringstream words(raw);
        Line l;
        l.number = n;
        if (!(words >> l.keyword)) continue;
        bool bad = false;
        // Words are split at white space, which is why names use underscores. A carriage return
        // counts as white space too, so files with Windows line ends read the same.
        for (std::string w; words >> w;) {
            const size_t eq = w.find('=');
            if (eq == std::string::npos || eq == 0) {
                // Header lines may hold bare switches such as hint_on, kept as a key with an empty
                // value; elsewhere such a word is an error.
                if (l.keyword == "header") { l.fields.push_back({w, ""}); continue; }
                fail(n, "\"" + w + "\" is no key=value");
                bad = true;
                continue;
            }
            // Split at the first equals sign, so a value may hold more of them: a=b=c gives the
            // key a and the value b=c.
            l.fields.push_back({w.substr(0, eq), w.substr(eq + 1)});
        }
        // A line with a malformed word is dropped whole, after each such word in it has been
        // reported.
        if (bad) continue;
        if (l.keyword == "scene") {
            out.id = l.GetI("id", -1);
            out.castle = l.GetI("castle", 0);
            out.folder = l.GetI("folder", 0);
            out.wallpaper = l.GetI("wallpaper", -1);
            out.built = l.GetI("built", 0);
            out.images = l.Get("images");
            out.title = Spaced(l.Get("title"));
            out.gems_short = l.GetI("gems_short", 0);
            out.amulets_short = l.GetI("amulets_short", 0);
            if (out.images.empty()) fail(n, "the scene names no picture folder (images=)");
        } else if (l.keyword == "backdrop") {
            out.backdrop = l;
        } else if (l.keyword == "palette") {
            out.palette = l;
        } else if (l.keyword == "part") {
            CastlePiece p;
            p.line = n;
            p.id = l.GetI("id", 0);
            p.layer = l.GetI("layer", 1);
            p.kind = l.Get("kind");
            p.name = Spaced(l.Get("name"));
            p.x = l.GetF("x");
            p.y = l.GetF("y");
            p.w = l.GetF("w");
            p.h = l.GetF("h");
            // Without z= the layer sets the depth: layer 1 gives 50 and layer 3 gives 30, so
            // higher layers stand in front.
            p.z = l.GetI("z", 60 - 10 * p.layer);
            p.gems = l.GetI("gems");
            p.amulets = l.GetI("amulets");
            p.event = l.GetI("event");
            p.tooltip = l.GetI("tip");
            p.variant = l.GetI("variant");
            p.turn = l.GetI("turn");
            // The values were converted above already; this catches text that would otherwise have
            // quietly become 0.
            for (const char* k : {"id", "x", "y", "w", "h"})
                if (!ValidNumber(l.Get(k))) fail(n, std::string("a part needs a number for ") + k + "=");
            if (p.kind.empty()) fail(n, "a part needs kind=");
            if (p.name.empty()) fail(n, "a part needs name=");
            if (!part_ids.insert(p.id).second) fail(n, "part id " + std::to_string(p.id) + " is used twice");
            // Taken from the raw name, so the underscores stay: West_wall is shown as "West wall"
            // and its picture is named west_wall.
            p.file = l.Get("name");
            // The cast matters, since tolower is undefined for negative char values, which bytes
            // above 127 can be.
            for (char& c : p.file) c = (char)std::tolower((unsigned char)c);
            out.parts.push_back(p);
        } else if (l.keyword == "life") {
            Life v;
            v.line = n;
            v.kind = l.Get("kind");
            v.x = l.GetF("x");
            v.y = l.GetF("y");
            v.size = l.GetF("size", 1);
            v.part = l.GetI("part", 0);
            if (v.kind.empty()) fail(n, "life needs kind=");
            out.life.push_back(v);
        } else if (l.keyword == "object") {
            if (!ValidNumber(l.Get("id"))) fail(n, "an object needs id=");
            // The line is kept whole because its other keys are script keys, checked only when the
            // object is built.
            out.plain.push_back({l});
        } else if (l.keyword == "header") {
            out.headers.push_back(l);
        } else {
            fail(n, "unknown statement \"" + l.keyword + "\"");
        }
    }
    // The id starts at -1, so this catches a missing scene line, a scene line without id= and a
    // negative id. The number reported is that of the last line read.
    if (out.id < 0) fail(n, "no \"scene id=\" line");
    return ok;
}

bool ReadScene(const std::string& file, Scene& out)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "scenemaker: cannot read %s\n", file.c_str());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string errors;
    const bool ok = ParseScene(ss.str(), file, out, errors);
    if (!errors.empty()) std::fprintf(stderr, "%s", errors.c_str());
    return ok;
}

}  // namespace maker
