// tools/leveltool/level_text.cpp — level descriptions to level data and back.
#include "tools/leveltool/level_text.h"
#include "tools/leveltool/level_check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>

namespace {

// Turns a level description into level data and level data back into text. LevelText_Build strips
// comments, reads keywords and layer rows into maps, derives the header and rooms, fills cells and
// spawns, and then draws gems for the "?" cells until LevelCheck_ReadyLine and LevelCheck_HasMove
// accept the rooms. It stops between stages once errors has entries, so a later stage can rely on
// what an earlier one checked. LevelText_Dump writes the same keywords, leaves out much of what
// Build derives by itself, and lists things the format cannot hold as comment lines at the top.
constexpr int FILL_TRIES = 500;                    // seeds tried for the "?" gems of a level


// no is the line number in the source text, kept because comments and blank lines are dropped
// before parsing and errors must still point at the right place.
struct Line { int no; std::string text; };

std::string Trim(const std::string& s)
{
    // Carriage returns count as blanks, so text with Windows line ends reads the same.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Accepts an optional sign followed by digits up to the end of the string, and leaves v alone on
// failure. "12x", a lone "-" and an empty string are refused.
bool ToInt(const std::string& s, int& v)
{
    if (s.empty()) return false;
    size_t i = 0;
    if (s[0] == '-' || s[0] == '+') i = 1;
    if (i >= s.size()) return false;
    long long r = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        r = r * 10 + (s[i] - '0');
        // Tested after each digit, the limit of 100 million keeps r far from overflow and lets the
        // result fit an int.
        if (r > 100000000) return false;
    }
    v = (int)(s[0] == '-' ? -r : r);
    return true;
}

// The small generator of the "?" gems: the same text always gives the same file.
struct Lcg {
    uint64_t s;
    explicit Lcg(uint64_t seed) : s(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    // Returns the upper 31 bits of the state, because the low bits of such a generator repeat
    // after short periods.
    uint32_t Next() { s = s * 6364136223846793005ULL + 1442695040888963407ULL; return (uint32_t)(s >> 33); }
    // Gives 0 to n - 1; for n of 0 or less it gives 0 without dividing or advancing the state.
    int Below(int n) { return n > 0 ? (int)(Next() % (uint32_t)n) : 0; }
};

uint64_t HashText(const std::string& s)
{
    uint64_t h = 1469598103934665603ULL;
    // The bytes are taken as unsigned, so names with non-ASCII characters hash alike whether char
    // is signed or not.
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
    return h;
}

// Keywords that open a block of rows; the other keywords have their values on their own line.
const char* const LAYERS[] = {"tiles", "pieces", "mods", "cover", "spawn"};

// Direction from room a to room b by their touching edges: 3 right, 1 left, 2 down, 0 up, -1 for
// none. The first match wins, and overlap along the edge is not tested; LevelCheck does that. With
// a from x 0 to 8 and b starting at 8 the result is 3.
int DirBetween(const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
    if (b[ROOM_FIELD_X] == a[ROOM_FIELD_X2]) return 3;
    if (b[ROOM_FIELD_X2] == a[ROOM_FIELD_X]) return 1;
    if (b[ROOM_FIELD_Y] == a[ROOM_FIELD_Y2]) return 2;
    if (b[ROOM_FIELD_Y2] == a[ROOM_FIELD_Y]) return 0;
    return -1;
}

} // namespace

// Derived from the position so that the text needs no frame: (2, 1) gives 1 + 17 % 6 = 6, and
// cells on the board get 1 to 6. Build and Dump both use it; with another formula Dump would note
// the boxes of existing levels as details it cannot keep.
int LevelText_BoxFrame(int x, int y) { return 1 + (x * 7 + y * 3) % 6; }

// One entry per cell, row by row: the colour set of the cell's room where the cell tops a run,
// else -1. In a column of void, field, field, void, field, the second and the fifth cell spawn. A
// room_id that is not negative must be an index into rooms.
std::vector<int> LevelText_AutoSpawns(const LevelFileData& data)
{
    const int dx = data.header.table_dx, dy = data.header.table_dy;
    std::vector<int> sp((size_t)dx * dy, -1);
    for (int x = 0; x < dx; ++x)
        for (int y = 0; y < dy; ++y) {
            const LevelDataCell& c = data.cells[(size_t)y * dx + x];
            if (c.void_ || c.room_id < 0) continue;
            bool top = y == 0;
            if (!top) {
                const LevelDataCell& up = data.cells[(size_t)(y - 1) * dx + x];
                // A change of room starts a new run even with no void cell between.
                top = up.void_ || up.room_id != c.room_id;
            }
            if (top) sp[(size_t)y * dx + x] = data.rooms[c.room_id][ROOM_FIELD_SET];
        }
    return sp;
}

// Returns true with out complete, or false with the reasons in errors. errors has to come in
// empty, since entries already there end the build at the first stage. After a failure out may be
// half filled.
bool LevelText_Build(const std::string& text, const std::string& name, LevelFileData& out,
                     std::vector<std::string>& errors)
{
    out = LevelFileData{};
    // Clears padding bytes too, and leaves header fields that no line sets at 0.
    std::memset(&out.header, 0, sizeof out.header);
    LevelSettings& h = out.header;
    h.version = LevelFile_VersionField(1, 1);
    auto err = [&](int no, const std::string& why) { errors.push_back(name + ":" + std::to_string(no) + ": " + why); };

    std::vector<Line> lines;
    {
        std::istringstream in(text);
        std::string l;
        int no = 0;
        while (std::getline(in, l)) {
            ++no;
            // A semicolon starts a comment wherever it stands, layer rows included, so it cannot
            // serve as a cell letter.
            size_t c = l.find(';');
            if (c != std::string::npos) l.erase(c);
            l = Trim(l);
            if (!l.empty()) lines.push_back({no, l});
        }
    }

    // Keyed by the number in the text: sets and rooms may come in mixed order, and the maps hand
    // them back sorted.
    std::map<int, std::vector<int32_t>> sets;
    std::map<int, std::vector<int32_t>> rooms;
    // Optional link and state fields of a room line, applied after the defaults are worked out.
    std::map<int, std::map<std::string, int>> room_extra;
    std::map<std::string, std::vector<Line>> layers;
    int start = 0, seed_given = 0;
    // Without a seed line the seed comes from the file name minus its folder, so moving a file
    // keeps its gems and renaming it may change them. With no slash, npos + 1 wraps to 0 and the
    // full name is used.
    uint64_t seed = HashText(name.substr(name.find_last_of('/') + 1));
    bool have_time = false, have_moves = false;

    size_t i = 0;
    while (i < lines.size()) {
        std::istringstream ls(lines[i].text);
        std::string key;
        ls >> key;
        const int no = lines[i].no;
        if (std::find(std::begin(LAYERS), std::end(LAYERS), key) != std::end(LAYERS)) {
            if (layers.count(key)) err(no, "layer \"" + key + "\" given twice");
            // the rows follow; how many is known once the rooms are read
            int dy = 0;
            // The row count comes from the rooms read so far, so room lines must stand above the
            // layers. Rooms ending at y 9 and y 12 ask for 12 rows.
            for (const auto& [id, r] : rooms) dy = std::max(dy, r[ROOM_FIELD_Y] + r[ROOM_FIELD_DY]);
            std::vector<Line>& rows = layers[key];
            // Steps past the keyword. The next dy lines are then taken as rows whatever they
            // contain, and a surplus row is read as a keyword in the next round.
            ++i;
            while (i < lines.size() && (int)rows.size() < dy) rows.push_back(lines[i++]);
            if ((int)rows.size() < dy) err(no, "layer \"" + key + "\" has " + std::to_string(rows.size()) +
                                               " rows, the board " + std::to_string(dy));
            continue;
        }
        ++i;
        std::vector<std::string> words;
        for (std::string w; ls >> w;) words.push_back(w);
        // Reads a lone number within lo..hi into dst; on failure it reports and leaves dst as it
        // was. The ranges for time and moves are wider than those of LevelCheck, which judges
        // play.
        auto one = [&](int& dst, int lo, int hi) {
            int v;
            if (words.size() != 1 || !ToInt(words[0], v)) { err(no, key + " needs one number"); return false; }
            if (v < lo || v > hi) { err(no, key + " " + std::to_string(v) + " outside " + std::to_string(lo) + ".." + std::to_string(hi)); return false; }
            dst = v;
            return true;
        };
        int v = 0;
        // Seconds in the text, milliseconds in the header. The upper limit gives 100,000,000,
        // which fits an int.
        if (key == "time") { if (one(v, 0, 100000)) { h.time = v * 1000; have_time = true; } }
        else if (key == "moves") { if (one(v, 0, 100000)) { h.MovesProc = v; have_moves = true; } }
        else if (key == "bomb") one(h.BombPercent, 0, 1000);
        else if (key == "coin1") one(h.Coin1Proc, 0, 1000);
        else if (key == "coin2") one(h.Coin2Proc, 0, 1000);
        else if (key == "mana") one(h.ManaBottleGenPeriod, 0, 100000);
        else if (key == "shield") one(h.ShieldPercent, -100000, 100000);
        else if (key == "laser") one(h.LaserPercent, -100000, 100000);
        else if (key == "golden") one(h.GoldenPercent, -100000, 100000);
        else if (key == "frozen") one(h.FrozenPercent, -100000, 100000);
        else if (key == "pesticide") one(h.PesticideProc, -100000, 100000);
        else if (key == "coin1period") one(h.Coin1GenPeriod, -100000, 100000);
        else if (key == "coin2period") one(h.Coin2GenPeriod, -100000, 100000);
        else if (key == "start") one(start, 0, ROOMS_MAX - 1);
        else if (key == "seed") { if (one(v, 0, 100000000)) { seed = (uint64_t)v; seed_given = 1; } }
        else if (key == "set") {
            int id;
            if (words.empty() || !ToInt(words[0], id) || id < 0 || id >= PROBSETS_MAX) { err(no, "set needs an index 0..15"); continue; }
            if (sets.count(id)) err(no, "set " + std::to_string(id) + " given twice");
            // Kinds that are not named keep weight 0: "set 0 1:20 2:10" gives kind 1 weight 20,
            // kind 2 weight 10 and the others nothing.
            std::vector<int32_t> w(PROBSET_KINDS, 0);
            for (size_t k = 1; k < words.size(); ++k) {
                size_t colon = words[k].find(':');
                int kind, weight;
                if (colon == std::string::npos || !ToInt(words[k].substr(0, colon), kind) ||
                    !ToInt(words[k].substr(colon + 1), weight) || kind < 0 || kind >= PROBSET_KINDS ||
                    weight < -1000 || weight > PROBSET_WEIGHT_MAX) {
                    err(no, "bad weight \"" + words[k] + "\" (KIND:WEIGHT, kind 0..31)");
                    // Skips this word alone, so further bad words on the same line are reported
                    // too.
                    continue;
                }
                w[kind] = weight;
            }
            sets[id] = w;
        } else if (key == "room") {
            int id;
            if (words.empty() || !ToInt(words[0], id) || id < 0 || id >= ROOMS_MAX) { err(no, "room needs an index 0..15"); continue; }
            if (rooms.count(id)) err(no, "room " + std::to_string(id) + " given twice");
            std::map<std::string, int> kv;
            for (size_t k = 1; k < words.size(); ++k) {
                size_t eq = words[k].find('=');
                int val;
                if (eq == std::string::npos || !ToInt(words[k].substr(eq + 1), val)) { err(no, "bad room field \"" + words[k] + "\""); continue; }
                kv[words[k].substr(0, eq)] = val;
            }
            // A missing field is reported here and then read as 0 below, so a missing w or h also
            // trips the rectangle test.
            for (const char* need : {"x", "y", "w", "h", "set"})
                if (!kv.count(need)) err(no, std::string("room lacks ") + need + "=");
            std::vector<int32_t> r(LEVEL_ROOM_FIELDS, 0);
            r[ROOM_FIELD_ID] = id;
            r[ROOM_FIELD_X] = kv["x"]; r[ROOM_FIELD_Y] = kv["y"]; r[ROOM_FIELD_DX] = kv["w"]; r[ROOM_FIELD_DY] = kv["h"];
            // X2 and Y2 are exclusive: x=3 w=8 gives 11, with 10 as the last column.
            r[ROOM_FIELD_X2] = r[ROOM_FIELD_X] + r[ROOM_FIELD_DX]; r[ROOM_FIELD_Y2] = r[ROOM_FIELD_Y] + r[ROOM_FIELD_DY];
            r[ROOM_FIELD_SET] = kv["set"];
            if (r[ROOM_FIELD_X] < 0 || r[ROOM_FIELD_Y] < 0 || r[ROOM_FIELD_DX] < 1 || r[ROOM_FIELD_DY] < 1 || r[ROOM_FIELD_X2] > TABLE_SIZE || r[ROOM_FIELD_Y2] > TABLE_SIZE) {
                err(no, "room rectangle outside the 150 x 150 board");
                continue;
            }
            // What remains in kv after this are the overrides, checked against the five names that
            // are allowed.
            for (const char* k : {"x", "y", "w", "h", "set"}) kv.erase(k);
            for (const auto& [k, val] : kv)
                if (k != "next" && k != "prev" && k != "dir_next" && k != "dir_prev" && k != "state") err(no, "unknown room field \"" + k + "\"");
            room_extra[id] = kv;
            rooms[id] = r;
        } else {
            err(no, "unknown line \"" + key + "\"");
        }
    }
    if (!have_time) err(0, "no time line");
    if (!have_moves) err(0, "no moves line");
    if (sets.empty()) err(0, "no colour set");
    if (rooms.empty()) err(0, "no room");
    for (const char* need : {"tiles", "pieces"})
        if (!layers.count(need)) err(0, std::string("no ") + need + " layer");
    int idx = 0;
    // Numbers without gaps from 0 make an entry's place in the map equal to its id. The vectors
    // filled from these maps are later indexed by that id.
    for (const auto& [id, w] : sets) if (id != idx++) { err(0, "colour sets must be numbered 0, 1, 2 ..."); break; }
    idx = 0;
    for (const auto& [id, r] : rooms) if (id != idx++) { err(0, "rooms must be numbered 0, 1, 2 ..."); break; }
    if (!errors.empty()) return false;

    // ---- header and chunks ----
    int dx = 0, dy = 0;
    // The board is the smallest one from (0, 0) that holds the rooms, so two rooms ending at x 8
    // and x 15 make it 15 wide.
    for (const auto& [id, r] : rooms) { dx = std::max(dx, r[ROOM_FIELD_X2]); dy = std::max(dy, r[ROOM_FIELD_Y2]); }
    h.table_dx = dx;
    h.table_dy = dy;
    h.ProbSetCount = (int)sets.size();
    h.RoomCount = (int)rooms.size();
    h.RoomCrt = start;
    if (start >= h.RoomCount) { err(0, "start room " + std::to_string(start) + " does not exist"); return false; }
    for (const auto& [id, w] : sets) out.weights.push_back(w);
    for (auto& [id, r] : rooms) {
        if (r[ROOM_FIELD_SET] < 0 || r[ROOM_FIELD_SET] >= h.ProbSetCount) err(0, "room " + std::to_string(id) + " uses a missing colour set");
        const auto& kv = room_extra[id];
        // Links follow room order unless the text says otherwise. Dump works out the same defaults
        // and prints a field where the stored value differs, so the two have to change together.
        r[ROOM_FIELD_NEXT] = id + 1 < h.RoomCount ? id + 1 : -1;
        r[ROOM_FIELD_PREV] = id > 0 ? id - 1 : -1;
        r[ROOM_FIELD_DIR_NEXT] = r[ROOM_FIELD_NEXT] >= 0 ? DirBetween(r, rooms[r[ROOM_FIELD_NEXT]]) : -1;
        r[ROOM_FIELD_DIR_PREV] = r[ROOM_FIELD_PREV] >= 0 ? DirBetween(r, rooms[r[ROOM_FIELD_PREV]]) : -1;
        // Overrides come after the defaults, so that a level with unusual links survives Dump and
        // Build.
        if (kv.count("next")) r[ROOM_FIELD_NEXT] = kv.at("next");
        if (kv.count("prev")) r[ROOM_FIELD_PREV] = kv.at("prev");
        if (kv.count("dir_next")) r[ROOM_FIELD_DIR_NEXT] = kv.at("dir_next");
        if (kv.count("dir_prev")) r[ROOM_FIELD_DIR_PREV] = kv.at("dir_prev");
        r[ROOM_FIELD_DX_PX_CELL] = r[ROOM_FIELD_DY_PX_CELL] = 64;
        r[ROOM_FIELD_X_PX] = r[ROOM_FIELD_X] * 64; r[ROOM_FIELD_Y_PX] = r[ROOM_FIELD_Y] * 64;
        r[ROOM_FIELD_DX_PX] = r[ROOM_FIELD_DX] * 64; r[ROOM_FIELD_DY_PX] = r[ROOM_FIELD_DY] * 64;
        r[ROOM_FIELD_X2_PX] = r[ROOM_FIELD_X_PX] + r[ROOM_FIELD_DX_PX]; r[ROOM_FIELD_Y2_PX] = r[ROOM_FIELD_Y_PX] + r[ROOM_FIELD_DY_PX];
        r[ROOM_FIELD_STATE] = kv.count("state") ? kv.at("state") : (id == start ? 1 : -1);
        out.rooms.push_back(r);
    }
    if (!errors.empty()) return false;

    // ---- cells ----
    out.cells.assign((size_t)dx * dy, LevelDataCell{});
    for (LevelDataCell& c : out.cells) {
        std::memset(&c, 0, sizeof c);
        // 0 is a real room and a real colour set, so after the clearing "none" has to be set to -1
        // in both fields.
        c.room_id = -1;
        c.autospawn = -1;
    }
    // Rooms are painted in order; where two overlap, the later one owns the cell.
    for (const auto& r : out.rooms)
        for (int y = r[ROOM_FIELD_Y]; y < r[ROOM_FIELD_Y2]; ++y)
            for (int x = r[ROOM_FIELD_X]; x < r[ROOM_FIELD_X2]; ++x) out.cells[(size_t)y * dx + x].room_id = r[ROOM_FIELD_ID];

    // Gives null for a layer that is absent and for a row of the wrong width, which it also
    // reports. Callers skip the null row, and the error stops the build after the stage.
    auto row_of = [&](const std::string& layer, int y) -> const Line* {
        auto it = layers.find(layer);
        if (it == layers.end() || y >= (int)it->second.size()) return nullptr;
        const Line& l = it->second[y];
        if ((int)l.text.size() != dx) {
            err(l.no, layer + " row has " + std::to_string(l.text.size()) + " cells, the board " + std::to_string(dx));
            return nullptr;
        }
        return &l;
    };
    // Marks the "?" cells. Their colour of 0 would not tell them from cells without a piece.
    std::vector<char> random_gem((size_t)dx * dy, 0);
    for (int y = 0; y < dy; ++y) {
        const Line* t = row_of("tiles", y);
        const Line* p = row_of("pieces", y);
        const Line* m = row_of("mods", y);
        const Line* v = row_of("cover", y);
        for (int x = 0; x < dx && t && p; ++x) {
            LevelDataCell& c = out.cells[(size_t)y * dx + x];
            char tc = t->text[x], pc = p->text[x];
            auto here = [&](const Line* l, const std::string& what) {
                err(l->no, "cell (" + std::to_string(x) + ", " + std::to_string(y) + "): " + what);
            };
            // A digit is a door to that room, stored above the door bits: 3 gives DOOR_BITS | 768.
            // Doors are void cells, so a piece or cover on them is refused below. One character
            // reaches rooms 0 to 9.
            if (tc == '#') c.void_ = 1;
            else if (tc == '.') c.background = 0;
            else if (tc == 's') c.background = 1;
            else if (tc == 'i') c.background = 2;
            else if (tc >= '0' && tc <= '9') { c.void_ = 1; c.door_data = DOOR_BITS | ((tc - '0') << 8); }
            else here(t, std::string("unknown tile '") + tc + "'");
            c.bg_initial = c.background;
            // Cells outside the rooms have to be plain void, which lets the gem filling use
            // room_id as an index.
            if (c.room_id < 0 && tc != '#') here(t, "a field cell outside every room");
            bool field = !c.void_;
            if (!field && pc != '.' && pc != '#') here(p, "a piece on a void cell");
            const PieceGlyph* glyph = PieceGlyph_Find(pc);
            // The order decides: gem letters first, then "?", then the glyph table. A "?" keeps
            // colour 0 until the filling at the end.
            if (const int gem = PieceGlyph_GemKind(pc)) c.color = gem;
            else if (pc == '?') { c.color = 0; random_gem[(size_t)y * dx + x] = 1; }
            else if (glyph) {
                c.color = glyph->kind;
                c.bdp_type = glyph->item;
                c.key_type = glyph->key;
                // LevelCheck reports this piece if one of the four values differs.
                if (glyph->kind == PIECE_STOMPER) {
                    c.spelldata_state = STOMPER_STATE;
                    c.spelldata_force = STOMPER_FORCE;
                    c.spelldata_counter = STOMPER_COUNTER;
                    c.spelldata_timer = STOMPER_TIMER;
                }
            }
            else if (pc != '.' && pc != '#') here(p, std::string("unknown piece '") + pc + "'");
            if (m) {
                // The layer has one letter per cell, so a cell gets chains, frost or a bomb, but
                // not two of them.
                char mc = m->text[x];
                if (mc == 'c') c.locks = 1;
                else if (mc == 'C') c.locks = 2;
                else if (mc == 'f') c.frozen = 1;
                else if (mc == 'F') c.frozen = 2;
                else if (mc == 'b') c.bomb = 1;
                else if (mc != '.' && mc != '#') here(m, std::string("unknown mod '") + mc + "'");
                if (mc != '.' && mc != '#' && pc == '.') here(m, "a mod on a cell without a piece");
            }
            if (v) {
                char vc = v->text[x];
                // Plain boxes take their frame from the position, while the "L" box keeps frame 0,
                // which Dump looks for. Digits are locked portals with the colour above the mark:
                // 3 gives 1 | 768 = 769.
                if (vc == 'x' || vc == 'X') { c.proxy = vc == 'x' ? 1 : 2; c.proxy_frame = LevelText_BoxFrame(x, y); }
                else if (vc == 'L') { c.proxy = 1; c.proxy_counter = LOCKING_BOX_COUNTER; }
                else if (vc == '~') c.fow = 1;
                else if (vc >= '1' && vc <= '6') c.portal_data = 1 | ((vc - '0') << 8);
                else if (vc != '.' && vc != '#') here(v, std::string("unknown cover '") + vc + "'");
                if (vc != '.' && vc != '#' && !field) here(v, "a cover on a void cell");
            }
        }
    }
    if (!errors.empty()) return false;

    // ---- spawns ----
    if (layers.count("spawn")) {
        // A spawn layer replaces the derived spawns completely: a cell shown as "." does not spawn
        // even at the top of a run.
        for (int y = 0; y < dy; ++y) {
            const Line* s = row_of("spawn", y);
            for (int x = 0; x < dx && s; ++x) {
                char sc = s->text[x];
                LevelDataCell& c = out.cells[(size_t)y * dx + x];
                if (sc >= '0' && sc <= '9') c.autospawn = sc - '0';
                else if (sc != '.' && sc != '#') err(s->no, std::string("unknown spawn '") + sc + "'");
            }
        }
    } else {
        // Reads void_ and room_id, so it has to run after the cells are filled.
        std::vector<int> sp = LevelText_AutoSpawns(out);
        for (size_t k = 0; k < sp.size(); ++k) out.cells[k].autospawn = sp[k];
    }
    if (!errors.empty()) return false;

    // ---- the "?" gems: nothing matches at once, and every room has a move ----
    std::vector<LevelDataCell> base = out.cells;
    // Attempts restart from base, where the "?" cells are still empty, with seeds 0, 7919, 15838
    // and so on above the first. A level without "?" has to pass the same two checks.
    for (int attempt = 0; attempt < FILL_TRIES; ++attempt) {
        Lcg rng(seed + (uint64_t)attempt * 7919u);
        out.cells = base;
        for (int y = 0; y < dy; ++y)
            for (int x = 0; x < dx; ++x) {
                if (!random_gem[(size_t)y * dx + x]) continue;
                LevelDataCell& c = out.cells[(size_t)y * dx + x];
                // room_id is a valid index here: a "?" outside the rooms or on a void cell has
                // stopped the build earlier.
                const auto& w = out.weights[out.rooms[c.room_id][ROOM_FIELD_SET]];
                // Repeating a kind by its weight makes a plain draw weighted: weights 20 and 10
                // give 30 entries, two thirds of them the first kind. Weights of 0 or less add
                // none.
                std::vector<int> pool;
                for (int k = 1; k <= 14; ++k)
                    for (int n = 0; n < w[k]; ++n) pool.push_back(k);
                if (pool.empty()) { err(0, "room " + std::to_string(c.room_id) + " has a colour set without gems"); return false; }
                auto at = [&](int xx, int yy) { return out.cells[(size_t)yy * dx + xx].color; };
                // Draws again while the gem would make three with the two cells to the left or
                // above, which the scan has already passed. After 64 draws the last gem stays, and
                // gems to the right or below are not looked at, so the check after the loops
                // decides.
                for (int tries = 0; tries < 64; ++tries) {
                    int k = pool[rng.Below((int)pool.size())];
                    bool left = x >= 2 && at(x - 1, y) == k && at(x - 2, y) == k;
                    bool up = y >= 2 && at(x, y - 1) == k && at(x, y - 2) == k;
                    c.color = k;
                    if (!left && !up) break;
                }
            }
        bool ok = true;
        // The first room that fails ends the attempt, and the next seed is tried.
        for (int r = 0; r < h.RoomCount && ok; ++r)
            ok = LevelCheck_ReadyLine(out, r).empty() && LevelCheck_HasMove(out, r);
        if (ok) return true;
        if (seed_given && attempt == 0) seed_given = 0;   // the given seed failed: try its neighbours
    }
    err(0, "no filling of the '?' gems gives every room a move without a ready-made line");
    return false;
}

std::string LevelText_Dump(const LevelFileData& data)
{
    const LevelSettings& h = data.header;
    const int dx = h.table_dx, dy = h.table_dy;
    std::ostringstream o;
    // Facts the format cannot express. They become comment lines at the top, where a reader sees
    // them and Build drops them.
    std::vector<std::string> notes;
    o << "time " << h.time / 1000 << "\n";
    // The division above drops the rest: 90500 ms is written as 90, and the note keeps the lost
    // half second visible.
    if (h.time % 1000) notes.push_back("time " + std::to_string(h.time) + " ms is not whole seconds");
    o << "moves " << h.MovesProc << "\n";
    o << "bomb " << h.BombPercent << "\n";
    o << "coin1 " << h.Coin1Proc << "\n";
    o << "coin2 " << h.Coin2Proc << "\n";
    o << "mana " << h.ManaBottleGenPeriod << "\n";
    // Printed when not 0, as 0 is what Build starts from.
    const std::pair<const char*, int> extra[] = {
        {"shield", h.ShieldPercent}, {"laser", h.LaserPercent}, {"golden", h.GoldenPercent},
        {"frozen", h.FrozenPercent}, {"pesticide", h.PesticideProc}, {"coin1period", h.Coin1GenPeriod},
        {"coin2period", h.Coin2GenPeriod}};
    for (const auto& [k, v] : extra)
        if (v) o << k << " " << v << "\n";
    o << "start " << h.RoomCrt << "\n";
    for (size_t s = 0; s < data.weights.size(); ++s) {
        o << "set " << s;
        // Zero weights are left out, because Build fills them in.
        for (int k = 0; k < PROBSET_KINDS; ++k)
            if (data.weights[s][k]) o << " " << k << ":" << data.weights[s][k];
        o << "\n";
    }
    for (size_t i = 0; i < data.rooms.size(); ++i) {
        const auto& r = data.rooms[i];
        o << "room " << i << " x=" << r[ROOM_FIELD_X] << " y=" << r[ROOM_FIELD_Y] << " w=" << r[ROOM_FIELD_DX] << " h=" << r[ROOM_FIELD_DY]
          << " set=" << r[ROOM_FIELD_SET];
        // Works out the links Build would derive; the stored ones are printed just where they
        // differ.
        int next = (int)i + 1 < (int)data.rooms.size() ? (int)i + 1 : -1, prev = i > 0 ? (int)i - 1 : -1;
        int dn = next >= 0 ? DirBetween(r, data.rooms[next]) : -1;
        int dp = prev >= 0 ? DirBetween(r, data.rooms[prev]) : -1;
        if (r[ROOM_FIELD_NEXT] != next) o << " next=" << r[ROOM_FIELD_NEXT];
        if (r[ROOM_FIELD_PREV] != prev) o << " prev=" << r[ROOM_FIELD_PREV];
        if (r[ROOM_FIELD_DIR_NEXT] != dn) o << " dir_next=" << r[ROOM_FIELD_DIR_NEXT];
        if (r[ROOM_FIELD_DIR_PREV] != dp) o << " dir_prev=" << r[ROOM_FIELD_DIR_PREV];
        if (r[ROOM_FIELD_STATE] != ((int)i == h.RoomCrt ? 1 : -1)) o << " state=" << r[ROOM_FIELD_STATE];
        o << "\n";
    }

    std::string tiles, pieces, mods, cover, spawn;
    bool any_mod = false, any_cover = false;
    std::vector<int> auto_sp = LevelText_AutoSpawns(data);
    bool auto_spawns = true;
    for (int y = 0; y < dy; ++y) {
        for (int x = 0; x < dx; ++x) {
            const LevelDataCell& c = data.cells[(size_t)y * dx + x];
            const std::string at = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            char t = '?';
            if (c.void_ && (c.door_data & 0xFF)) {
                // The tile row has one character per cell, so a door to a room above 9 is written
                // as 9 and noted.
                t = (char)('0' + std::min((c.door_data >> 8) & 0xFF, 9));
                if ((c.door_data & 0xFF) != DOOR_BITS || ((c.door_data >> 8) & 0xFF) > 9)
                    notes.push_back(at + ": door data " + std::to_string(c.door_data));
            } else if (c.void_) t = '#';
            else if (c.background == 0) t = '.';
            else if (c.background == 1) t = 's';
            else t = 'i';
            // A level out of range was written as "i" above, so the note carries the true value.
            if (!c.void_ && (c.background < 0 || c.background > 2)) notes.push_back(at + ": tile level " + std::to_string(c.background));
            if (c.bg_initial != c.background) notes.push_back(at + ": starting tile level " + std::to_string(c.bg_initial));
            tiles += t;

            char p = c.void_ ? '#' : '.';
            const bool key = c.bdp_type == ITEM_KIND_KEY;
            // A key whose colour is outside 1..6 is written as "u", with the stored number in the
            // note.
            if (c.color == PIECE_BDP && key && (c.key_type < 1 || c.key_type > 6)) {
                p = 'u';
                notes.push_back(at + ": key colour " + std::to_string(c.key_type));
            } else if (c.color == PIECE_BDP && c.bdp_type != 0) {
                p = PieceGlyph_Char(c.color, c.bdp_type, key ? c.key_type : 0);
                // The same character as for a bare item means the type has no glyph of its own;
                // the cell is then written as "E" and the note gives the type.
                if (p == PieceGlyph_Char(PIECE_BDP)) {
                    p = 'E';
                    notes.push_back(at + ": item type " + std::to_string(c.bdp_type));
                }
            } else if (c.color > 0) {
                p = PieceGlyph_Char(c.color);
                // A zero character means the kind has no glyph, so the cell is written as if it
                // held no piece.
                if (!p) {
                    p = c.void_ ? '#' : '.';
                    notes.push_back(at + ": piece kind " + std::to_string(c.color));
                }
            }
            pieces += p;

            char m = c.void_ ? '#' : '.';
            // One letter has to serve three states. Later tests win, so a bomb hides frost and
            // frost hides chains; the note below records that more than one was set.
            if (c.locks == 1) m = 'c';
            else if (c.locks == 2) m = 'C';
            if (c.frozen == 1) m = 'f';
            else if (c.frozen >= 2) m = 'F';
            if (c.bomb) m = 'b';
            if ((c.locks != 0) + (c.frozen != 0) + (c.bomb != 0) > 1) notes.push_back(at + ": chains, frost and bomb together");
            // Remembers whether the layer holds a letter at all. A layer of dots and hashes is
            // left out, since Build treats a missing one the same way.
            any_mod |= m != '.' && m != '#';
            mods += m;

            char v = c.void_ ? '#' : '.';
            // "L" is written for exactly the values Build gives it. Other boxes of one or two
            // levels become "x" or "X", with a note if their counter or frame is not what Build
            // would set.
            if (c.proxy == 1 && c.proxy_counter == LOCKING_BOX_COUNTER && c.proxy_frame == 0) v = 'L';
            else if (c.proxy == 1 || c.proxy == 2) {
                v = c.proxy == 1 ? 'x' : 'X';
                if (c.proxy_counter != 0 || c.proxy_frame != LevelText_BoxFrame(x, y)) notes.push_back(at + ": box details");
            } else if (c.proxy) notes.push_back(at + ": box level " + std::to_string(c.proxy));
            // A cell has one cover letter, so fog replaces a box here and a locked portal replaces
            // both on the next line.
            if (c.fow) v = '~';
            if ((c.portal_data & 0xFF) == 1) v = (char)('0' + std::clamp(c.portal_data >> 8, 1, 6));
            if (c.portal_data && ((c.portal_data & 0xFF) != 1 || (c.portal_data >> 8) < 1 || (c.portal_data >> 8) > 6))
                notes.push_back(at + ": portal data " + std::to_string(c.portal_data));
            any_cover |= v != '.' && v != '#';
            cover += v;

            spawn += c.autospawn >= 0 ? (char)('0' + std::min(c.autospawn, 9)) : (c.void_ ? '#' : '.');
            // Compares the set number and not just the presence, so one cell that draws from
            // another set brings in the full spawn layer.
            if (c.autospawn != auto_sp[(size_t)y * dx + x]) auto_spawns = false;
            if (c.bottom_line) notes.push_back(at + ": exit kind " + std::to_string(c.bottom_line));
            // The room by the rectangles, the later one winning as in Build; a different stored id
            // cannot be written and is noted.
            int expect_room = -1;
            for (const auto& r : data.rooms)
                if (x >= r[ROOM_FIELD_X] && x < r[ROOM_FIELD_X2] && y >= r[ROOM_FIELD_Y] && y < r[ROOM_FIELD_Y2]) expect_room = r[ROOM_FIELD_ID];
            if (c.room_id != expect_room) notes.push_back(at + ": room id " + std::to_string(c.room_id));
        }
        tiles += '\n';
        pieces += '\n';
        mods += '\n';
        cover += '\n';
        spawn += '\n';
    }
    o << "tiles\n" << tiles << "pieces\n" << pieces;
    if (any_mod) o << "mods\n" << mods;
    if (any_cover) o << "cover\n" << cover;
    if (!auto_spawns) o << "spawn\n" << spawn;
    std::string head;
    // The leading semicolon makes each note a comment, which Build cuts before parsing.
    for (const std::string& n : notes) head += "; not kept by this text: " + n + "\n";
    return head + o.str();
}
