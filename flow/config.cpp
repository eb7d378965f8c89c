// flow/config.cpp — config.txt: the keys a player or a tester may edit, read once at start-up and
// changed one value at a time; the current player's folder and match paths.
#include "flow/flow.h"
#include "flow/msgbox.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale.h>

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"
#include "minigames/minigames.h"
#include "platform/plat_file.h"
#include "platform/plat_window.h"
#include "scenes/scenes.h"

// ---- configuration keys (declared in core/core.h) ---------------------------------------------
int   WINDOWED_MODE      = 0;
int   WIDESCREEN_MODE    = 0;
int   LOWRESOLUTION_MODE = 0;
int   SMALLGEMS_MODE     = 1;
int   VIDEO_DRIVER       = 0;
int   LEVELS_COUNT       = 211;
int   USERS_COUNT        = 10;
int   SLOW_PC            = 0;
float BG_LIGHT           = 1.0f;
int   PLAYER_CRT         = 0;

// Config_Load fills the two config paths and Match_SetPaths the other three, so Config_ReadKey and
// Config_WriteKey may be called only after Config_Load.
std::string Config_Path;
std::string ConfigBin_Path;
std::string Player_Dir;
std::string Match_Path;
std::string Match2_Path;
std::string Match_ExtMtc = ".mtc";
std::string Match_ExtLev = ".lev";
std::string Player_Names[PLAYERS_MAX];
float OVERALL_DIFF[OVERALL_DIFFS] = { 0.5f, 0.52f, 0.49f, 0.5f, 0.7f };
int   Story_Step      = 0;
// 1 when Config_Load has just made the current player's folder; a missing config.txt alone does
// not set it.
int   First_Run       = 0;
int   NewUser_Pending = 0;

namespace {

// Kept apart from OVERALL_DIFF because Config_ApplyText overwrites that array: taken as its own
// fallback, it would carry values from an earlier text into one that lacks the keys.
inline constexpr float OVERALL_DIFF_ABSENT[OVERALL_DIFFS] = { 0.5f, 0.52f, 0.49f, 0.5f, 0.7f };

// Where key + "=" starts a line of text, first such line first; npos when none does. A key inside
// a value (a player called "FX_VOL=9") never counts.
size_t FindKeyLine(const std::string& text, const std::string& key)
{
    // The "=" keeps a key from matching a longer one that begins with it; the line-start test
    // below rules out a longer one that ends with it.
    const std::string pattern = key + "=";
    for (size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + 1))
        if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r')
            return at;
    return std::string::npos;
}

// A value ends at the line's end, whichever of CR or LF ends it, or at the end of the text.
size_t ValueEnd(const std::string& text, size_t start)
{
    const size_t end = text.find_first_of("\r\n", start);
    return end == std::string::npos ? text.size() : end;
}

// The fallback covers a missing key, an empty value and text that does not parse as a finite
// number.
float KeyFloat(const std::string& text, const char* key, float absent)
{
    const std::string v = Config_GetValue(text, key);
    return v.empty() ? absent : Config_ParseFloat(v, absent);
}

// Here the fallback covers only a missing key or an empty value; other text gets whatever
// Str_ToInt makes of it.
int KeyInt(const std::string& text, const char* key, int absent)
{
    const std::string v = Config_GetValue(text, key);
    return v.empty() ? absent : Str_ToInt(v);
}

} // namespace

// STORY_STEP, VERSION and the OVERALL_DIFF keys are not in this text. Config_WriteKey changes only
// keys already present, so it cannot store those in a file made from it.
std::string Config_DefaultText()
{
    std::string t;
    for (int i = 0; i < PLAYERS_MAX; ++i)
        t += "PLAYER" + std::to_string(i) + "=New Player\r\n";
    t += "PLAYER_CRT=0\r\nFX_VOL=0.200000003\r\nMUSIC_VOL=0.150000006\r\n"
         "AMBIENT_VOL=0.0799999982\r\nWINDOWED_MODE=0\r\nWIDESCREEN_MODE=0\r\n"
         "LOWRESOLUTION_MODE=0\r\nSMALLGEMS_MODE=0\r\nVIDEO_DRIVER=0\r\nLEVELS_COUNT=139\r\n"
         "USERS_COUNT=10\r\nSLOW_PC=0\r\nBG_LIGHT=1.00000000\r\n";
    return t;
}

// Nine significant digits bring any float back exactly when read again, and "#" keeps the trailing
// zeros: 1.0f becomes "1.00000000".
std::string Config_FloatText(float value)
{
    // "%#.9g" in the C locale whatever the player's locale: "0.200000003", never "0,200000003"
    const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    // uselocale changes the calling thread only. If newlocale failed, the number is printed in the
    // locale already set.
    const locale_t previous = c_locale ? uselocale(c_locale) : (locale_t)0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%#.9g", (double)value);
    if (c_locale) {
        // The old locale goes back first, since a locale still in use must not be freed.
        uselocale(previous);
        freelocale(c_locale);
    }
    return buf;
}

// from_chars ignores the locale but takes neither leading blanks nor "+", so both are skipped by
// hand. It stops at the first character that doesn't fit: "0.5x" gives 0.5 and "0,2" gives 0, not
// the fallback.
float Config_ParseFloat(const std::string& text, float fallback)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t')) ++first;
    if (first < last && *first == '+') ++first;
    float v = 0.0f;
    const auto r = std::from_chars(first, last, v);
    // from_chars also accepts "inf" and "nan", which the finite test turns into the fallback.
    if (r.ec != std::errc() || !std::isfinite(v))
        return fallback;
    return v;
}

// A missing key and a key with nothing after its "=" both come back empty; callers cannot tell
// them apart.
std::string Config_GetValue(const std::string& text, const std::string& key)
{
    const size_t at = FindKeyLine(text, key);
    if (at == std::string::npos)
        return "";
    const size_t start = at + key.size() + 1;
    return text.substr(start, ValueEnd(text, start) - start);
}

// A read can write: when the file can't be read, the defaults replace it, yet this call still
// returns an empty string rather than the default value.
std::string Config_ReadKey(const std::string& key)
{
    std::string text;
    if (!PlatFile_ReadAll(Config_Path, text)) {
        Config_WriteDefault();
        return "";
    }
    return Config_GetValue(text, key);
}

bool Config_ReplaceValue(std::string& text, const std::string& key, const std::string& value)
{
    const size_t at = FindKeyLine(text, key);
    if (at == std::string::npos)
        return false;
    // a line end inside the value would start a line of another key
    const size_t cut = value.find_first_of("\r\n");
    if (cut != std::string::npos)
        Log_Print(Config_Path + ": the value of " + key + " ends at its first line end");
    const size_t start = at + key.size() + 1;
    // The old line end stays, as ValueEnd stops before it: "FX_VOL=0.2\r\n" with "0.5" joins the
    // first 7 characters, "0.5" and "\r\n". With no line end in the value, cut is npos and substr
    // takes it whole.
    text = text.substr(0, start) + value.substr(0, cut) + text.substr(ValueEnd(text, start));
    return true;
}

// Each call reads and rewrites the whole file. The variable behind the key is not touched, and an
// unreadable file or absent key ends the call without a message.
void Config_WriteKey(const std::string& key, const std::string& value)
{
    std::string text;
    if (!PlatFile_ReadAll(Config_Path, text) || !Config_ReplaceValue(text, key, value))
        return;
    if (!PlatFile_WriteAll(Config_Path, text))
        Flow_WriteFailed(Config_Path);
}

void Config_WriteDefault()
{
    PlatFile_Delete(Config_Path);
    if (!PlatFile_WriteAll(Config_Path, Config_DefaultText()))
        Flow_WriteFailed(Config_Path);
}

// Must run again whenever PLAYER_CRT changes. Player_Dir brings its own slashes, so player 2 gets
// Data_Folder + "/player2/match", still without an extension.
void Match_SetPaths()
{
    PLAYER_CRT = std::clamp(PLAYER_CRT, 0, PLAYERS_MAX - 1);
    Player_Dir = "/player" + std::to_string(PLAYER_CRT) + "/";
    Match_Path = Data_Folder + Player_Dir + "match";
    Match2_Path = Data_Folder + Player_Dir + "match2";
    Match_Chosen = 0;   // the choice belonged to the previous player's files
}

void Config_ApplyText(const std::string& text)
{
    for (int i = 0; i < PLAYERS_MAX; ++i) {
        const std::string name = Config_GetValue(text, "PLAYER" + std::to_string(i));
        Player_Names[i] = name.empty() ? "Anonymous" : name;
    }
    // an out-of-range slot would index every per-player table: keep it inside them
    PLAYER_CRT = std::clamp(KeyInt(text, "PLAYER_CRT", 0), 0, PLAYERS_MAX - 1);
    Match_SetPaths();
    Player_ComputeSkill();
    Match_ExtMtc = ".mtc";
    Match_ExtLev = ".lev";

    // The file holds one set of volumes, stored in the current player's slot only; PLAYER_CRT must
    // therefore be settled before these lines.
    FX_VOL[PLAYER_CRT]  = KeyFloat(text, "FX_VOL", 0.2f);
    Mus_Vol[PLAYER_CRT] = KeyFloat(text, "MUSIC_VOL", 0.15f);
    Amb_Vol[PLAYER_CRT] = KeyFloat(text, "AMBIENT_VOL", 0.08f);
    WINDOWED_MODE       = KeyInt(text, "WINDOWED_MODE", 0);
    WIDESCREEN_MODE     = KeyInt(text, "WIDESCREEN_MODE", 0);
    LOWRESOLUTION_MODE  = KeyInt(text, "LOWRESOLUTION_MODE", 0);
    SMALLGEMS_MODE      = KeyInt(text, "SMALLGEMS_MODE", 1);
    Board_SetCellSize();
    VIDEO_DRIVER        = KeyInt(text, "VIDEO_DRIVER", 0);
    LEVELS_COUNT        = KeyInt(text, "LEVELS_COUNT", 211);
    USERS_COUNT         = KeyInt(text, "USERS_COUNT", 10);
    SLOW_PC             = KeyInt(text, "SLOW_PC", 0);
    BG_LIGHT            = KeyFloat(text, "BG_LIGHT", 1.0f);
    const std::string version = Config_GetValue(text, "VERSION");
    // Without a VERSION key the string keeps the value it had.
    if (!version.empty())
        Version_String = version;
    for (int i = 0; i < OVERALL_DIFFS; ++i)
        OVERALL_DIFF[i] = KeyFloat(text, ("OVERALL_DIFF" + std::to_string(i)).c_str(), OVERALL_DIFF_ABSENT[i]);
    Story_Step          = KeyInt(text, "STORY_STEP", 0);
}

void Config_Load()
{
    GetAppDataFolder();
    Config_Path = Data_Folder + "/config.txt";
    ConfigBin_Path = Data_Folder + "/config.bin";

    std::string text;
    if (!PlatFile_ReadAll(Config_Path, text)) {
        Config_WriteDefault();
        // The defaults are applied from memory, so start-up goes on even if writing them failed.
        text = Config_DefaultText();
    }
    Config_ApplyText(text);
    Inv_SetupFolders();
    MiniGames_InitFolders(0);               // the mini-game menus' folders made or reset
    WinMGames_InitFolders(0);

    // The layout is set up before the branch, ahead of both loading and filling in defaults.
    ConfigBin_InitLayout();
    if (PlatFile_Exists(ConfigBin_Path)) {
        ConfigBin_New = 0;
        ConfigBin_Load();
    } else {
        ConfigBin_New = 1;
        ConfigBin_InitDefaults();
        ConfigBin_Save();
    }

    const std::string player_dir = Data_Folder + Player_Dir;
    if (PlatFile_IsDir(player_dir)) {
        First_Run = 0;
    } else if (PlatFile_MakeDir(player_dir)) {
        First_Run = 1;
        NewUser_Pending = 1;
    } else {
        // Start-up continues without the folder, and NewUser_Pending keeps its value.
        First_Run = 0;
        PlatWindow_MessageBox(Game_Title, "Can't create player's directory " + player_dir);
    }
}

void Flow_WriteFailed(const std::string& path)
{
    Log_Print("can't write " + path + ": the previous file stays");
    ++Flow_WriteFailures;
    // one notice a run: a full disk would otherwise ask at every save
    static bool noticed = false;
    if (noticed)
        return;
    // Set before the notice opens, so a write failing meanwhile cannot open a second; later
    // failures are still logged and counted.
    noticed = true;
    MsgBox_OpenSaveFailed();
}
