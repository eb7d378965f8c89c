// flow/flow_standin.cpp — stand-ins for the game flow and persistence subsystem: just enough for
// start-up, the mode table, the main loop and the exit sequence. The configuration is nearly
// whole (the game must leave its files in the data folder); each function says what it lacks.
#include "flow/flow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_window.h"
#include "spells/spells.h"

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

std::string Config_Path;
std::string ConfigBin_Path;
std::string Player_Names[PLAYERS_MAX];
float FX_VOL[PLAYERS_MAX], Mus_Vol[PLAYERS_MAX], Amb_Vol[PLAYERS_MAX];
int   First_Run       = 0;
int   ConfigBin_New   = 0;
int   NewUser_Pending = 0;

int   Story_Step              = 0;
int   LevelCrt                = 0;
int   Match_MinigameFromLevel = 0;
int   Wanted_Game_Mode        = 0;
float Fade_Alpha              = 0.0f;

namespace {

// Offsets of the config.bin sections this stand-in writes itself; the other sections keep the
// bytes the file had (zeros for a new file).
inline constexpr int CFGBIN_LEVEL_STATE   = 8480;    // Player_LevelState [10, 211] int32
inline constexpr int CFGBIN_LEVELS        = 211;
inline constexpr int CFGBIN_FX_VOL        = 43164;   // 10 floats each
inline constexpr int CFGBIN_MUS_VOL       = 43204;
inline constexpr int CFGBIN_AMB_VOL       = 43244;
inline constexpr int CFGBIN_LOADING_TOTAL = 51808;   // int32

std::string ConfigBin_Bytes;                // the whole file as loaded or made

void PutInt(int offset, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        ConfigBin_Bytes[offset + i] = (char)((uint32_t)v >> (8 * i));
}
int32_t GetInt(int offset)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= (uint32_t)(uint8_t)ConfigBin_Bytes[offset + i] << (8 * i);
    return (int32_t)v;
}
void PutFloat(int offset, float f)
{
    int32_t v;
    std::memcpy(&v, &f, 4);
    PutInt(offset, v);
}
float GetFloat(int offset)
{
    int32_t v = GetInt(offset);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

float KeyFloat(const std::string& text, const char* key, float absent)
{
    const std::string v = Config_GetValue(text, key);
    if (v.empty())
        return absent;
    return (float)std::strtod(v.c_str(), nullptr);
}
int KeyInt(const std::string& text, const char* key, int absent)
{
    const std::string v = Config_GetValue(text, key);
    return v.empty() ? absent : Str_ToInt(v);
}

} // namespace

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

// Complete.
std::string Config_GetValue(const std::string& text, const std::string& key)
{
    const size_t at = text.find(key + "=");
    if (at == std::string::npos)
        return "";
    const size_t start = at + key.size() + 1;
    size_t end = text.find('\r', start);
    if (end == std::string::npos)
        end = text.find('\n', start);
    if (end == std::string::npos)
        end = text.size();
    return text.substr(start, end - start);
}

// Complete: an existing key's value is replaced in place; a missing key is not added. A value on
// a hand-edited last line without CR ends at the LF, or at the end of the text.
void Config_WriteKey(const std::string& key, const std::string& value)
{
    std::string text;
    if (!PlatFile_ReadAll(Config_Path, text))
        return;
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return;
    const size_t start = std::min(text.size(), at + key.size() + 1);
    size_t end = text.find('\r', start);
    if (end == std::string::npos)
        end = text.find('\n', start);
    if (end == std::string::npos)
        end = text.size();
    text = text.substr(0, start) + value + text.substr(end);
    if (!PlatFile_WriteAll(Config_Path, text))
        Log_Print("can't write " + Config_Path);
}

// Complete.
void Config_WriteDefault()
{
    if (!PlatFile_WriteAll(Config_Path, Config_DefaultText()))
        Log_Print("can't write " + Config_Path);
}

// Stand-in: reads every key of config.txt and keeps config.bin's bytes; lacks the progress tables
// in memory (their sections are written back as they were read), the shop and mini-game folders
// and the player's skill.
void Config_Load()
{
    GetAppDataFolder();
    Config_Path = Data_Folder + "/config.txt";
    ConfigBin_Path = Data_Folder + "/config.bin";

    std::string text;
    if (!PlatFile_ReadAll(Config_Path, text)) {
        Config_WriteDefault();
        text = Config_DefaultText();
    }
    for (int i = 0; i < PLAYERS_MAX; ++i) {
        const std::string name = Config_GetValue(text, "PLAYER" + std::to_string(i));
        Player_Names[i] = name.empty() ? "Anonymous" : name;
    }
    // an out-of-range slot would index every per-player table: keep it inside them
    PLAYER_CRT = std::clamp(KeyInt(text, "PLAYER_CRT", 0), 0, PLAYERS_MAX - 1);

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
    if (!version.empty())
        Version_String = version;
    Story_Step          = KeyInt(text, "STORY_STEP", 0);

    std::string bin;
    if (PlatFile_ReadAll(ConfigBin_Path, bin)) {
        ConfigBin_New = 0;
        ConfigBin_Bytes = bin;
        ConfigBin_Bytes.resize(CONFIG_BIN_BYTES, '\0');   // a short file keeps zeros beyond its end
        for (int p = 0; p < PLAYERS_MAX; ++p) {
            FX_VOL[p]  = GetFloat(CFGBIN_FX_VOL + 4 * p);
            Mus_Vol[p] = GetFloat(CFGBIN_MUS_VOL + 4 * p);
            Amb_Vol[p] = GetFloat(CFGBIN_AMB_VOL + 4 * p);
        }
        Loading_Total = GetInt(CFGBIN_LOADING_TOTAL);
    } else {
        ConfigBin_New = 1;
        ConfigBin_Bytes.assign(CONFIG_BIN_BYTES, '\0');
        for (int p = 0; p < PLAYERS_MAX; ++p) {
            PutInt(CFGBIN_LEVEL_STATE + 4 * (p * CFGBIN_LEVELS + 1), -4);
            FX_VOL[p] = FX_VOL[PLAYER_CRT];
            Mus_Vol[p] = Mus_Vol[PLAYER_CRT];
            Amb_Vol[p] = Amb_Vol[PLAYER_CRT];
        }
        Loading_Total = LOADING_TOTAL_DEFAULT;
        ConfigBin_Save();
    }

    const std::string player_dir = Data_Folder + "/player" + std::to_string(PLAYER_CRT);
    if (PlatFile_IsDir(player_dir)) {
        First_Run = 0;
    } else if (PlatFile_MakeDir(player_dir)) {
        First_Run = 1;
        NewUser_Pending = 1;
    } else {
        First_Run = 0;
        PlatWindow_MessageBox(Game_Title, "Can't create player's directory " + player_dir);
    }
}

// Stand-in: writes the whole file at once (atomically) with the volumes and the loading total;
// lacks the progress tables, whose sections keep the bytes last loaded.
void ConfigBin_Save()
{
    if (ConfigBin_Bytes.size() != (size_t)CONFIG_BIN_BYTES)
        ConfigBin_Bytes.resize(CONFIG_BIN_BYTES, '\0');
    for (int p = 0; p < PLAYERS_MAX; ++p) {
        PutFloat(CFGBIN_FX_VOL + 4 * p, FX_VOL[p]);
        PutFloat(CFGBIN_MUS_VOL + 4 * p, Mus_Vol[p]);
        PutFloat(CFGBIN_AMB_VOL + 4 * p, Amb_Vol[p]);
    }
    PutInt(CFGBIN_LOADING_TOTAL, Loading_Total);
    if (!PlatFile_WriteAll(ConfigBin_Path, ConfigBin_Bytes))
        Log_Print("can't write " + ConfigBin_Path);
}

// Stand-in: lacks the match file, the level board and the per-player saves.
int Match_SaveCurrent(int /*level*/, int /*with_board*/) { return 0; }
// Stand-in: lacks the story machine.
void Story_Update() {}
// Stand-in: lacks the castle order.
int Castles_ResetOrder() { return 0; }

// Stand-in: the wind starts again with each level; lacks the rest of the mode's entry.
void Ingame_OnEnter()
{
    Ambient_Start();
}

// Stand-in: a won level locks the wind's restart for the rest of the run; lacks the statistics.
void LevelWon_UpdateStats()
{
    if (LevelWon_Flag == 1) Ambient_Lock = 3;
}

// Stand-ins of the flow's modes: each lacks its screen and draws nothing.
void Postgame_FadeOut() {}
void Intro_Update() {}
void Intro_Start() {}
void Between_Update() {}
void Between_OnEnter() {}
void BgFadeBlack_Update() {}
void Loop_for_bgfake_start() {}
void SceneFadeIn_Update() {}
void SceneFadeIn_OnEnter() {}
void Castle_StartNew() {}
void Story_FadeOutStart() {}
void FadeToWanted_Update() {}
void IntroScene_Exit() {}
void DecoSceneLoop_Update() {}
void BgFakeFade_Update() {}

// Stand-in: lacks the main menu's images.
int MainMenu_LoadImages() { return 0; }
// Stand-in: lacks the main menu's buttons.
int MainMenu_CreateButtons() { return 0; }
// Stand-in: lacks the main menu's layout.
int MainMenu_Layout() { return 0; }
// Stand-in: lacks the saved match, the menu scene, the music and the first-start name box.
void MainMenu_Enter() {}
// Stand-in: lacks the menu background image.
void MainMenu_FreeBackground() {}

// Stand-in: a winter sky over snow with the game's title; lacks the menu scene, the buttons and
// their actions, the style button, the sparkles and the developer keys of the menu.
void MainMenu_Frame()
{
    const int w = PlatDraw_ScreenWidth() > 0 ? PlatDraw_ScreenWidth() : screen_dx;
    const int h = PlatDraw_ScreenHeight() > 0 ? PlatDraw_ScreenHeight() : screen_dy;
    if (w <= 0 || h <= 0)
        return;
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    // night blue at the top to pale ice at the horizon, in 4-pixel bands
    const int horizon = h * 3 / 4;
    for (int y = 0; y < horizon; y += 4) {
        const float t = (float)y / (float)horizon;
        PlatDraw_SetColor((int)(18 + t * 150), (int)(34 + t * 170), (int)(82 + t * 160));
        PlatDraw_Rect(0, (float)y, (float)w, 4.0f);
    }
    // snowfield, lighter toward the viewer
    for (int y = horizon; y < h; y += 4) {
        const float t = (float)(y - horizon) / (float)(h - horizon);
        PlatDraw_SetColor((int)(200 + t * 50), (int)(214 + t * 38), (int)(236 + t * 19));
        PlatDraw_Rect(0, (float)y, (float)w, 4.0f);
    }
    // a far mountain ridge, in 4-pixel columns
    for (int x = 0; x < w; x += 4) {
        const float ridge = (float)h * (0.10f + 0.06f * std::sin(x * 0.0043f) +
                                        0.035f * std::sin(x * 0.0131f + 1.3f));
        PlatDraw_SetColor(150, 172, 205);
        PlatDraw_Rect((float)x, (float)horizon - ridge, 4.0f, ridge);
        PlatDraw_SetColor(236, 243, 252);   // snow caps
        PlatDraw_Rect((float)x, (float)horizon - ridge, 4.0f, ridge * 0.18f);
    }
    // falling snow: fixed flakes drifting down with the frames (no draw from the game's generator)
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    uint32_t seed = 0x9E3779B9u;
    for (int i = 0; i < 160; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int fx = (int)(seed % (uint32_t)w);
        seed = seed * 1664525u + 1013904223u;
        const int size = 2 + (int)(seed % 3u);
        const int fy = (int)((seed >> 8) % (uint32_t)h + (uint32_t)Frame_Counter * (uint32_t)size) % h;
        PlatDraw_SetAlpha(0.45f + 0.15f * size);
        PlatDraw_Rect((float)(fx + (int)(6 * std::sin((fy + i * 37) * 0.02f))), (float)fy,
                      (float)size, (float)size);
    }
    PlatDraw_SetAlpha(1.0f);
    // the title, in the largest loaded face up to 72 pixels
    int best = -1;
    for (int i = 0; i < FONT_COUNT; ++i)
        if (Fonts[i].img && Fonts[i].size <= 72 && (best < 0 || Fonts[i].size > Fonts[best].size))
            best = i;
    if (best >= 0) {
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        Font_Select(best);
        PlatDraw_SetColor(20, 40, 90);
        Txt_DrawCentered(Game_Title, w / 2 + 3, h / 3 + 3);
        PlatDraw_SetColor(255, 255, 255);
        Txt_DrawCentered(Game_Title, w / 2, h / 3);
    }
    PlatDraw_ResetState();
}

// Stand-ins of the front-end screens: each lacks its images, controls and dialogs.
int MsgBox_Init() { return 0; }
int Players_Init() { return 0; }
int Options_Init() { return 0; }
int IgMenu_Init() { return 0; }
int Help_Init() { return 0; }
int Wallpapers_Init() { return 0; }
int Dlg_WinLevel_Init() { return 0; }
int HighscoreScreen_Init() { return 0; }
// Stand-in: lacks the high-score table and highscores.dat.
int Highscores_Init() { return 0; }
int Help_Layout() { return 0; }
int Wallpapers_Layout() { return 0; }
int HighScores_Layout() { return 0; }
int Options_Layout() { return 0; }
int Players_Layout() { return 0; }

// ---- the match lifecycle as the match-3 mode needs it -------------------------------------------
int     Relaxed_Mode = -1;
int     Match_displayedlevel = 1;
int     Lives_Max = 6;
int     Match_ManaLevel = 0;
int     LevelWon_Flag = 0;
int     LevelWon_Timer = 0;
int     Trade_GoldPrice = 300;
int64_t Match_Time_Bought = 0;
int     Moves_Bought = 0;
int     Match_Coin1_gathered = 0, Match_Coin2_gathered = 0;
float   Player_SkillAvg[PLAYERS_MAX], Player_Skill_target[PLAYERS_MAX];
int     LevelStart_DialogPending = 0;
int     LevelStart_BoxesOpened = 0;

// Stand-in: counts the box; lacks the level-start box itself.
void LevelStart_OpenBox()
{
    ++LevelStart_BoxesOpened;
}
int     Trade_BoxesOpened[TRADE_BOXES] = {};

namespace {

inline constexpr int LEVEL_BACKGROUNDS = 3;
inline constexpr int LEVELWON_CLICK_MS = 1500;   // the result shows this long before a click counts
PlatImage* Level_BgLoaded = nullptr;        // the level background this stand-in loaded

// Stand-in for the castle scene the level background is made from: one of the three landscapes.
void LoadLevelBackground(int level)
{
    const std::string path = "./images/gui/ingame/level_background"
                             + std::to_string((level - 1) % LEVEL_BACKGROUNDS + 1) + ".jpg";
    PlatImage* img = Img_Load(path, 0);
    if (!img)
        return;
    if (Level_BgImage && Level_BgImage != Level_BgLoaded)
        PlatDraw_FreeImage(Level_BgImage);      // the blank work image of start-up
    if (Level_BgLoaded)
        PlatDraw_FreeImage(Level_BgLoaded);
    Level_BgLoaded = img;
    Level_BgImage = img;
    Gfx_ApplyScale();
    PlatDraw_SetScale(1.0f, 1.0f);
}

} // namespace

int64_t Level_InitialTimeLeft(int64_t level_time_us)
{
    int64_t t = level_time_us / MICROS;
    if (t > 1200) t = (int64_t)std::max(0.85 * (double)t, 1000.0);
    else if (t >= 1000) t = (int64_t)std::max(0.85 * (double)t, 850.0);
    else if (t >= 900) t = (int64_t)std::max(0.85 * (double)t, 900.0);
    else if (t >= 601) t = (int64_t)std::max(0.9 * (double)t, 500.0);
    t = t / 60 * 60;
    return t * MICROS;
}

int64_t Level_AlarmTime(int64_t level_time_us, int level)
{
    int64_t alarm;
    if (level_time_us < 60 * MICROS) alarm = (int64_t)(0.35 * (double)level_time_us);
    else if (level_time_us <= 300 * MICROS) alarm = 45 * MICROS;
    else alarm = 60 * MICROS;
    if (level <= 5) alarm = std::max((int64_t)(0.1 * (double)level_time_us), 20 * MICROS);
    return alarm;
}

// Stand-in: loads the level and prepares the board, the counters of the level, the frame's check
// state, a landscape for background, the reveal and the music; lacks the intro scene, the level
// information, the inventory folder, the maniac styles' times, the skill's moves and the match save.
void Match_Start(int level, int /*style*/, int /*intro_scene*/)
{
    Snd_ClearQueued();
    LevelCrt = std::clamp(level, 1, LEVELS_SHIPPED);
    Match_displayedlevel = LevelCrt;
    NewLife_Score = Style_Timed() ? 32000 : 25000;
    Trade_GoldPrice = 300;
    if (LevelLoad_Current() != 0) {
        Log_Print("Match_Start: level " + std::to_string(LevelCrt) + " did not load: " + LevelLoad_LastError);
        Game_SetMode(GAME_MODE_MAINMENU);
        return;
    }
    Match_Time_Left = Level_InitialTimeLeft(Level_Time);
    Alarm_TriggerTime = Level_AlarmTime(Level_Time, LevelCrt);
    Match_MovesLeft = Match_MovesLeftPrev = Level_MovesProc;
    TimeBonus_Pending = 0;
    Match_Time_Bought = 0;
    Moves_Bought = 0;
    Match_LvlPlayedTime = 0;
    Match_ManaUsedInLevel = 0;
    Room::OnLevelStart();
    Border_ComputeTable();
    Minimap_ComputeZoom();
    Hammers_Reset();
    ScoreMult_Reset();
    Level_StartState();
    if (Room_crt_obj && Room_crt >= 0)
        Room_crt_obj->ComputeScreenCoords(Screen_X, Screen_Y);
    LoadLevelBackground(LevelCrt);
    Game_paused = 0;
    Ingame_HoldFlag = 0;
    IntroReveal_ResetForLevel();
    Igi_ResetCounters();
    Music_Change();
    Game_SetMode(GAME_MODE_INGAME);
}

// Stand-in: lacks the end-of-level score and the level-won panel; shows the result.
void LevelWon_Start(int timer_ms)
{
    LevelWon_Flag = 1;
    LevelWon_Timer = timer_ms;
    Game_SetMode(GAME_MODE_LEVELWON);
}

// Stand-in: lacks the level log, the match save, the last-life box and the high scores; shows
// the result.
void Level_OnLost()
{
    if (Match_Lives < 0)
        Match_Lives = 0;
    else
        Hammer_PointsFactor = std::min(Hammer_PointsFactor + 0.1f, 2.0f);
    LevelWon_Flag = 2;
    LevelWon_Timer = 0;
    Game_SetMode(GAME_MODE_LEVELWON);
}

// Stand-in: lacks the alarm, trade and last-life boxes; counts them, and play goes on as when
// the player risks it.
void Trade_OpenBox(int box)
{
    if (box >= 0 && box < TRADE_BOXES)
        ++Trade_BoxesOpened[box];
}

// Stand-in of the level-won mode: lacks the completion sequence, the level-won panel, the
// lost-life and end-of-game boxes and the story. It shows the board with the result; a click
// after a moment starts the next level (won) or the same one again (lost).
void Ingame_LevelWonSequence()
{
    LevelWon_Timer += (int)Frame_ms;
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    PlatDraw_SetAlpha(1.0f);
    Level_DrawBackground();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    Board_DrawCells();
    Pieces_DrawAll(0);
    Board_DrawBoxes();
    Pieces_DrawAll(1);
    Board_DrawFog();
    const bool won = LevelWon_Flag == 1;
    Gfx_DrawShadowBox(Screen_Center_X - 300, Screen_Center_Y - 80, 600, 160, 0.7f);
    Font_Select(34);
    PlatDraw_SetColor(255, 240, 190);
    Txt_DrawCentered(won ? COMPLETED_LEVEL_FX_TITLE : std::string("The level is lost"), Screen_Center_X,
                     Screen_Center_Y - 30);
    Font_Select(27);
    PlatDraw_SetColor(220, 235, 255);
    Txt_DrawCentered(won ? "Click to play the next level" : "Click to try again", Screen_Center_X,
                     Screen_Center_Y + 35);
    PlatDraw_SetColor(255, 255, 255);
    if (LevelWon_Timer < LEVELWON_CLICK_MS || !Mouse_L_released)
        return;
    Mouse_L_released = 0;
    if (Match_Lives <= 0 && !won)
        Match_Lives = Lives_Max;
    Match_Start(won ? std::min(LevelCrt + 1, LEVELS_SHIPPED) : LevelCrt, 0, 0);
}

// ---- what the board's level loader and match rules ask of the match lifecycle --------------------
int              level_is_running  = 0;
int              Game_Reset_Reason = 0;
int              Level_IntroScene  = 0;
int              Gold_Test         = 0;
int              Interim_enabled   = 0;
int              Level_InvFolder[LEVELS_SHIPPED + 1] = {};
std::vector<int> TimeBonus_Record;

// Stand-in: lacks the match lifecycle's own reset; clears the board itself meanwhile.
void GameReset_BeforeLevelLoad() { Table_ResetAll(); }

// Stand-in: lacks the time bonus; records the groups offered.
void Level_ComputeTimeBonus(int cells)
{
    if (cells >= Match_MinLength) TimeBonus_Record.push_back(cells);
}
