// tools/scenemaker/rules.cpp — the checks of rules.h.
#include "tools/scenemaker/rules.h"

#include <cctype>

namespace maker {
namespace {

// Checks the raw text of a scene script or folder file and returns one message per broken rule,
// without changing the text or stopping at the first problem. Blocks cuts the text into object
// ranges, and whatever precedes the first range counts as the header. KeysIn, ValueOf and
// FirstMatch then work inside one range, while the header words and keys are searched across the
// whole text. Offsets are character positions in the full text throughout, so results from the
// helpers can be compared directly.
constexpr const char* OBJ_START = "obj_start";
constexpr const char* OBJ_END   = "obj_end";

// The flags of a scene header, counted by their mere presence in the first kilobyte.
constexpr const char* HEADER_FLAGS[] = {"hint_on", "castle_on", "jigsaw_on", "hog_without_slots"};
// The header keys the scene reader looks for in the first kilobyte.
constexpr const char* HEADER_KEYS[] = {"castle_id=", "dialog_on_completion=", "main_hint=", "main_hint_nbr=",
                                       "load_inventory=", "money_bonus="};

// The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
bool KeyChar(char c) { return std::isalnum((unsigned char)c) || c == '_'; }

struct Key {
    std::string text;                       // with its "="
    size_t      at = 0;
};

// The keys written in [from, to), in order: a run of key characters followed by "=".
std::vector<Key> KeysIn(const std::string& t, size_t from, size_t to)
{
    std::vector<Key> out;
    size_t i = from;
    while (i < to) {
        if (!KeyChar(t[i]) || (i > from && KeyChar(t[i - 1]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < to && KeyChar(t[j])) ++j;
        // Values are scanned too, so in "a=b=c;" both "a=" and "b=" are recorded as keys.
        if (j < to && t[j] == '=') out.push_back({t.substr(i, j + 1 - i), i});
        // t[j] is known not to be a key character, so the scan can step over it.
        i = j + 1;
    }
    return out;
}

struct Block {
    // The range excludes obj_end itself; an end equal to the text's size marks a block that was
    // never closed.
    size_t      start = 0, end = 0;         // obj_start's first character, obj_end's first character
    std::string label;                      // "object 12 (west wall)"
};

// Takes the first whole key that matches, never the tail of a longer one. An empty result can mean
// the key is absent, its value is empty, or no ";" closes it before the block ends.
std::string ValueOf(const std::string& t, const Block& b, const std::string& key)
{
    for (const Key& k : KeysIn(t, b.start, b.end))
        if (k.text == key) {
            const size_t from = k.at + key.size(), semi = t.find(';', from);
            return semi == std::string::npos || semi > b.end ? "" : t.substr(from, semi - from);
        }
    return "";
}

// Blocks come out in text order and never overlap. A null name_key leaves the name out of the
// label.
std::vector<Block> Blocks(const std::string& t, const char* name_key)
{
    std::vector<Block> out;
    size_t pos = 0;
    for (;;) {
        const size_t s = t.find(OBJ_START, pos);
        if (s == std::string::npos) break;
        // 9 is the length of "obj_start", and the 7 added below is that of "obj_end"; change them
        // together with the constants.
        const size_t e = t.find(OBJ_END, s + 9);
        if (e == std::string::npos) {
            // With no end to bound its values, the block is named by its position, and nothing
            // after it can be another block.
            out.push_back({s, t.size(), "the object after character " + std::to_string(s)});
            break;
        }
        Block b{s, e, ""};
        // ValueOf reads only the range, so it can run before the label is filled in.
        const std::string id = ValueOf(t, b, "id=");
        const std::string name = name_key ? ValueOf(t, b, name_key) : "";
        b.label = "object " + (id.empty() ? std::string("without id") : id) + (name.empty() ? "" : " (" + name + ")");
        out.push_back(b);
        pos = e + 7;
    }
    return out;
}

// Every key of the block must be the first place the reader finds its text.
void FirstMatch(const std::string& t, const Block& b, std::vector<std::string>& out)
{
    for (const Key& k : KeysIn(t, b.start, b.end)) {
        // The key itself sits at k.at, so the search cannot fail. In "grid=3;id=12;", counted from
        // the g, "id=" is a key at 7 but is first found at 2, inside "grid=". A key written twice
        // is caught the same way.
        const size_t first = t.find(k.text, b.start);
        if (first < k.at) {
            // Walks back to the start of the enclosing key, 2 to 0 in that example, so the message
            // can quote "grid=" whole.
            size_t ks = first;
            while (ks > b.start && KeyChar(t[ks - 1])) --ks;
            const size_t ke = t.find('=', first + k.text.size() - 1);
            out.push_back(b.label + ": " + k.text + " is found first inside " + t.substr(ks, ke + 1 - ks) +
                          ", which comes before it");
            return;                         // one word per block is enough to find it
        }
    }
}

} // namespace

std::vector<std::string> ScriptProblems(const std::string& t, int scene_id)
{
    std::vector<std::string> out;
    if (scene_id < 0 || scene_id >= SCRIPT_SCENES_MAX)
        out.push_back("scene " + std::to_string(scene_id) + " is outside 0.." + std::to_string(SCRIPT_SCENES_MAX - 1));
    const std::vector<Block> blocks = Blocks(t, "name=");
    // Without objects the whole text is header.
    const size_t header_end = blocks.empty() ? t.size() : blocks.front().start;
    for (const char* flag : HEADER_FLAGS) {
        const std::string f = flag;
        // Every occurrence is checked, since a flag counts by presence alone.
        for (size_t at = t.find(f); at != std::string::npos; at = t.find(f, at + 1)) {
            if (at >= header_end) {
                // past the header a flag word is harmless only beyond the first kilobyte
                if (at < SCRIPT_HEADER_CHARS)
                    for (const Block& b : blocks)
                        if (at >= b.start && at < b.end)
                            out.push_back(b.label + ": the header word " + f + " is written inside it, within the first " +
                                          std::to_string(SCRIPT_HEADER_CHARS) + " characters");
            } else if (at + f.size() > SCRIPT_HEADER_CHARS) {
                // The word must fit entirely: "hint_on" at 1017 ends at 1024 and passes, at 1018
                // it is reported.
                out.push_back("the header word " + f + " lies beyond the first " +
                              std::to_string(SCRIPT_HEADER_CHARS) + " characters");
            }
        }
    }
    // Unlike the flags, only the first occurrence of a key is examined. The "=" in each entry
    // keeps main_hint= from matching main_hint_nbr=.
    for (const char* key : HEADER_KEYS) {
        const size_t at = t.find(key);
        if (at == std::string::npos || at >= SCRIPT_HEADER_CHARS) continue;
        // A preceding key character means the hit is only the tail of a longer key.
        const bool in_header = at < header_end && (at == 0 || !KeyChar(t[at - 1]));
        if (!in_header)
            for (const Block& b : blocks)
                if (at >= b.start && at < b.end)
                    out.push_back(b.label + ": the header key " + std::string(key) +
                                  " is found inside it, within the first " + std::to_string(SCRIPT_HEADER_CHARS) +
                                  " characters");
        // Catches a key that straddles the limit, such as "castle_id=" starting at 1020 and ending
        // at 1030.
        if (in_header && at + std::string(key).size() > SCRIPT_HEADER_CHARS)
            out.push_back(std::string("the header key ") + key + " lies beyond the first kilobyte");
    }
    for (const Block& b : blocks) {
        // The remaining checks need a real obj_end, so an unclosed block gets this message alone.
        if (b.end >= t.size()) {
            out.push_back(b.label + ": no obj_end follows its obj_start");
            continue;
        }
        const size_t len = b.end + 7 - b.start;
        // The length includes both markers, and 1999 is the longest that passes: start 100 with
        // end 2093 gives 2000 and is reported.
        if (len >= SCRIPT_BLOCK_MAX)
            out.push_back(b.label + ": " + std::to_string(len) + " characters, more than the reader's " +
                          std::to_string(SCRIPT_BLOCK_MAX));
        if (ValueOf(t, b, "id=").empty()) out.push_back(b.label + ": no id=");
        FirstMatch(t, b, out);
    }
    return out;
}

std::vector<std::string> FolderProblems(const std::string& t, int folder_id)
{
    std::vector<std::string> out;
    if (folder_id < 0 || folder_id >= FOLDER_IDS_MAX)
        out.push_back("folder " + std::to_string(folder_id) + " is outside 0.." + std::to_string(FOLDER_IDS_MAX - 1));
    // Folder objects are labelled by their picture. No block length or first-kilobyte limit is
    // applied to folders.
    const std::vector<Block> blocks = Blocks(t, "img=");
    for (const Block& b : blocks) {
        if (b.end >= t.size()) {
            out.push_back(b.label + ": no obj_end follows its obj_start");
            continue;
        }
        if (ValueOf(t, b, "id=").empty()) out.push_back(b.label + ": no id=");
        FirstMatch(t, b, out);
        // the reader's keys are case-sensitive: a price offset written in lower case is lost
        for (const Key& k : KeysIn(t, b.start, b.end))
            if (k.text == "offs_x=" || k.text == "offs_y=")
                out.push_back(b.label + ": " + k.text + " is not read (the key is offs_" +
                              (k.text == "offs_x=" ? "X" : "Y") + "=)");
    }
    // a header key written inside an object is taken for the folder's own
    const size_t header_end = blocks.empty() ? t.size() : blocks.front().start;
    for (const char* key : {"game_mode=", "slot_x=", "slot_y=", "slot_dx=", "slot_dy=", "slot_type=", "folder_type=",
                            "castle_id=", "current_layer=", "background_frame=", "foreground_frame="}) {
        const size_t at = t.find(key);
        // Only the first hit decides: a key properly written in the header may appear again inside
        // an object without being reported.
        if (at != std::string::npos && (at >= header_end || (at > 0 && KeyChar(t[at - 1]))))
            out.push_back(std::string("the folder key ") + key + " is found first outside the header");
    }
    return out;
}

}  // namespace maker
