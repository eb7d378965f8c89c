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
// the scene that unlocks each wizard when the match has interim levels
static constexpr int LEVELINFO_WIZARD_SCENE[LEVELINFO_WIZARDS] = {112, 154, 116, 113, 115, 111, 114};

std::string LevelInfo_GetValue(const std::string& key)
{
    size_t at = LevelInfo_Text.find(key);
    if (at == std::string::npos) return std::string();
    size_t from = at + key.size();
    size_t to = LevelInfo_Text.find(';', from);
    if (to == std::string::npos) to = LevelInfo_Text.size();
    return LevelInfo_Text.substr(from, to - from);
}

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

    for (int n = LEVELINFO_ICON_FIRST; n <= LEVELINFO_ICON_LAST; ++n) {
        std::string v = LevelInfo_GetValue("BDP" + std::to_string(n) + "=");
        if (v.empty()) continue;
        int icon = Board_TextToInt(v);
        // a tileset holds TILESET_TILES tiles: a larger icon index has no tile to load into
        if (icon < 0 || icon >= TILESET_TILES) {
            Log_Print(path + ": icon " + std::to_string(icon) + " of BDP" + std::to_string(n) + " outside 0.." +
                      std::to_string(TILESET_TILES - 1));
            continue;
        }
        BDP_InvIconIds[n - LEVELINFO_ICON_FIRST] = icon;
        int set = BDP_SetIdx;
        if (set >= 0 && set < TILESETS_MAX && !Tilesets[set].tiles[icon].image)
            BDP_LoadTile(&Tilesets[set], "invobj", icon);
    }
    std::string folder_text = LevelInfo_GetValue("folder1=");
    int folder = folder_text.empty() ? 0 : Board_TextToInt(folder_text);
    std::string scene = LevelInfo_GetValue("scene=");
    if (!scene.empty()) Level_IntroScene = Board_TextToInt(scene);
    LevelInfo_GetValue("gold_test=");
    Gold_Test = 0;

    int status[LEVELINFO_WIZARDS] = {};
    int counted = 0;
    for (int w = 0; w < LEVELINFO_WIZARDS; ++w) {
        std::string v = LevelInfo_GetValue("wizard" + std::to_string(w + 1) + "=");
        if (v.empty()) continue;
        if (Interim_enabled > 0 && !Scene_IsCompleted(LEVELINFO_WIZARD_SCENE[w])) continue;
        status[w] = Board_TextToInt(v);
        ++counted;
    }
    int wizard_crt = 0;
    std::string cur = LevelInfo_GetValue("current_wizard=");
    if (!cur.empty()) {
        if (counted > 0) {
            wizard_crt = std::max(Board_TextToInt(cur) - 1, 0);
        } else {
            Log_Debug("current_wizard without a wizard in " + path + " ERROR");
        }
    }
    WizardsHall_SetFromLevel(status, counted, wizard_crt);
    LevelInfo_Text.clear();
    return folder;
}
