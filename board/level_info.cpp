// board/level_info.cpp — the optional information file beside a level: item icons, the level's
// inventory folder, an intro scene and the wizards present. Found only among the embedded files.
#include "board/board.h"
#include "board/board_local.h"
#include "board/board_specials.h"

#include "core/core.h"
#include "platform/plat_file.h"
#include "flow/flow.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

static std::string LevelInfo_Text;              // the text of the file being read

static constexpr int LEVELINFO_ICON_FIRST = 31;   // "BDP31=" .. "BDP90="
static constexpr int LEVELINFO_ICON_LAST  = 90;
static constexpr int LEVELINFO_WIZARDS    = 7;
static constexpr int LEVELINFO_FOLDER_MAX = 149;  // the inventory folder table holds ids 0..149
static constexpr int LEVELINFO_SCENE_MAX  = 255;  // scene ids 0..255
static constexpr int LEVELINFO_STATUS_MAX = 999999999;  // a wizard's status: above 0 enables it
// the scene that unlocks each wizard when the match has interim levels
static constexpr int LEVELINFO_WIZARD_SCENE[LEVELINFO_WIZARDS] = {112, 154, 116, 113, 115, 111, 114};

// The value of a key up to its ";"; a value that lacks its ";" is no value at all.
std::string LevelInfo_GetValue(const std::string& key)
{
    size_t at = LevelInfo_Text.find(key);
    if (at == std::string::npos) return std::string();
    size_t from = at + key.size();
    size_t to = LevelInfo_Text.find(';', from);
    if (to == std::string::npos) return std::string();
    return LevelInfo_Text.substr(from, to - from);
}

namespace {

// The whole number of a key in lo..hi. An absent key is false without a word; a value without
// its ";", one that is not wholly a number, or one outside the range is refused with a line
// naming the file, and the setting it would change is left alone.
bool LevelInfo_ReadInt(const std::string& path, const std::string& key, int lo, int hi, int* out)
{
    const size_t at = LevelInfo_Text.find(key);
    if (at == std::string::npos) return false;
    if (LevelInfo_Text.find(';', at + key.size()) == std::string::npos) {
        Log_Print(path + ": " + key + " has no ';' after its value; ignored");
        return false;
    }
    const std::string text = LevelInfo_GetValue(key);
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const size_t last = text.find_last_not_of(" \t\r\n");
    const std::string word = text.substr(first, last + 1 - first);
    const size_t digits = word[0] == '-' ? 1 : 0;
    const bool decimal = word.size() > digits && word.size() - digits <= 9 &&
                         word.find_first_not_of("0123456789", digits) == std::string::npos;
    const int v = decimal ? std::stoi(word) : 0;
    if (!decimal || v < lo || v > hi) {
        Log_Print(path + ": " + key + word + " is not a number in " + std::to_string(lo) + ".." +
                  std::to_string(hi) + "; ignored");
        return false;
    }
    *out = v;
    return true;
}

} // namespace

int LevelInfo_Load()
{
    int level = LevelCrt;
    std::string path = std::string(Level_Incbin_Prefix) + Level_FileName(level, ".inf");
    std::string text;
    if (!PlatFile_ReadAll(path, text)) {
        Log_Debug("No Level info for level : " + std::to_string(level) + " " + path);
        return 0;
    }
    if (text.empty()) return 0;
    LevelInfo_Text = text;

    // a tileset holds TILESET_TILES tiles: a larger icon index has no tile to load into
    for (int n = LEVELINFO_ICON_FIRST; n <= LEVELINFO_ICON_LAST; ++n) {
        int icon = 0;
        if (!LevelInfo_ReadInt(path, "BDP" + std::to_string(n) + "=", 0, TILESET_TILES - 1, &icon)) continue;
        BDP_InvIconIds[n - LEVELINFO_ICON_FIRST] = icon;
        int set = BDP_SetIdx;
        if (set >= 0 && set < TILESETS_MAX && !Tilesets[set].tiles[icon].image)
            BDP_LoadTile(&Tilesets[set], "invobj", icon);
    }
    int folder = 0;
    LevelInfo_ReadInt(path, "folder1=", 0, LEVELINFO_FOLDER_MAX, &folder);
    int scene = 0;
    if (LevelInfo_ReadInt(path, "scene=", 0, LEVELINFO_SCENE_MAX, &scene)) Level_IntroScene = scene;
    LevelInfo_GetValue("gold_test=");
    Gold_Test = 0;

    int status[LEVELINFO_WIZARDS] = {};
    int counted = 0;
    for (int w = 0; w < LEVELINFO_WIZARDS; ++w) {
        int v = 0;
        const std::string key = "wizard" + std::to_string(w + 1) + "=";
        if (!LevelInfo_ReadInt(path, key, -LEVELINFO_STATUS_MAX, LEVELINFO_STATUS_MAX, &v)) continue;
        if (Interim_enabled > 0 && !Scene_IsCompleted(LEVELINFO_WIZARD_SCENE[w])) continue;
        status[w] = v;
        ++counted;
    }
    int wizard_crt = 0;
    int cur = 0;
    if (LevelInfo_ReadInt(path, "current_wizard=", 1, LEVELINFO_WIZARDS, &cur)) {
        if (counted > 0) {
            wizard_crt = cur - 1;
        } else {
            Log_Debug("current_wizard without a wizard in " + path + " ERROR");
        }
    }
    WizardsHall_SetFromLevel(status, counted, wizard_crt);
    LevelInfo_Text.clear();
    return folder;
}
