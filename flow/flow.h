// flow/flow.h — game flow and persistence as the rest of the game calls them: the configuration
// files, the match save, the story machine and its transition modes, the main menu and the
// front-end screens' start-up and layout. Not for the board's rules. The bodies are stand-ins for
// now (flow/flow_standin.cpp); the configuration keys themselves are declared in core/core.h.
#pragma once

#include "core/core.h"

#include <cstdint>
#include <string>
#include <vector>

struct PlatImage;

// ---- configuration (config.txt, config.bin in the data folder) ------------------------------
inline constexpr int CONFIG_BIN_BYTES  = 51812;   // every section of config.bin, laid end to end

extern std::string Config_Path;             // Data_Folder + "/config.txt"
extern std::string ConfigBin_Path;          // Data_Folder + "/config.bin"
extern std::string Player_Names[PLAYERS_MAX];
extern int      First_Run;                  // the player's folder was made at this start
extern int      ConfigBin_New;              // config.bin was made at this start
extern int      NewUser_Pending;

void        Config_Load();                  // start-up: data folder, both files, the keys
std::string Config_GetValue(const std::string& text, const std::string& key);   // "" absent
void        Config_WriteKey(const std::string& key, const std::string& value);  // existing keys only
void        Config_WriteDefault();          // the 23-line default text
std::string Config_DefaultText();
void        ConfigBin_Save();               // the progress tables, whole

// ---- match, story and transitions -----------------------------------------------------------
extern int      Story_Step;                 // below 100 new game; k00..k99 castle k; 1230 over
extern int      LevelCrt;                   // the level file loaded
extern int      Match_MinigameFromLevel;    // the running scene or jigsaw was entered from a level
extern int      Wanted_Game_Mode;           // the mode the fades switch to when they end
extern float    Fade_Alpha;                 // alpha of the transition fades
int     Match_SaveCurrent(int level, int with_board);
void    Story_Update();                     // once a frame, before the dispatch
int     Castles_ResetOrder();

// Frame handlers and enter actions of the modes the flow owns.
void    Ingame_OnEnter();                   // enter of GAME_MODE_INGAME
void    Postgame_FadeOut();                 // frame of GAME_MODE_POSTGAME_FADEOUT
void    Ingame_LevelWonSequence();          // frame of GAME_MODE_LEVELWON
void    LevelWon_UpdateStats();             // enter of GAME_MODE_LEVELWON
void    Intro_Update();                     // frame of GAME_MODE_INTRO
void    Intro_Start();                      // enter of GAME_MODE_INTRO
void    Between_Update();                   // frame of GAME_MODE_BETWEEN
void    Between_OnEnter();                  // enter of GAME_MODE_BETWEEN
void    BgFadeBlack_Update();               // frame of GAME_MODE_FADE_TO_BLACK
void    Loop_for_bgfake_start();            // enter of GAME_MODE_FADE_TO_BLACK
void    SceneFadeIn_Update();               // frame of GAME_MODE_SCENE_FADEIN
void    SceneFadeIn_OnEnter();              // enter of GAME_MODE_SCENE_FADEIN
void    Castle_StartNew();                  // frame of GAME_MODE_STORY_FADEOUT
void    Story_FadeOutStart();               // enter of GAME_MODE_STORY_FADEOUT
void    FadeToWanted_Update();              // frame of GAME_MODE_FADE_TO_WANTED
void    IntroScene_Exit();                  // frame of GAME_MODE_INTRO_SCENE_LOOP
void    DecoSceneLoop_Update();             // frame of GAME_MODE_DECO_SCENE_LOOP
void    BgFakeFade_Update();                // frame of GAME_MODE_FADE_TO_BGFAKE

// ---- main menu and front-end screens --------------------------------------------------------
int     MainMenu_LoadImages();
int     MainMenu_CreateButtons();
int     MainMenu_Layout();
void    MainMenu_Enter();                   // enter of GAME_MODE_MAINMENU
void    MainMenu_Frame();                   // run by the main loop after the dispatch
void    MainMenu_FreeBackground();          // exit of GAME_MODE_MAINMENU

int     MsgBox_Init();
int     Players_Init();
int     Options_Init();
int     IgMenu_Init();
int     Help_Init();
int     Wallpapers_Init();
int     Dlg_WinLevel_Init();
int     HighscoreScreen_Init();
int     Highscores_Init();
int     Help_Layout();
int     Wallpapers_Layout();
int     HighScores_Layout();
int     Options_Layout();
int     Players_Layout();

// ---- the match lifecycle as the match-3 mode needs it ---------------------------------------
inline constexpr int LEVELS_SHIPPED = 100;  // level files the game embeds
inline constexpr int64_t MICROS = 1000000;

extern int      Relaxed_Mode;               // the play style: -1 not chosen, else RELAXED_* values and flags

// The play style, one name per value and flag. Flags 2 and 4 come only from saved matches.
inline constexpr int RELAXED_TIMED       = 0;   // a time limit
inline constexpr int RELAXED_RELAXED     = 1;   // neither limit
inline constexpr int RELAXED_MATCH3_ONLY = 2;   // the match-3-only style: the clock runs, fewer coins, harder tiles
inline constexpr int RELAXED_MOVES       = 8;   // a moves limit
// The style's bits, a style not chosen yet read as the timed one.
inline int  Style_Bits() { return Relaxed_Mode < 0 ? RELAXED_TIMED : Relaxed_Mode; }
inline bool Style_Has(int flag) { return (Style_Bits() & flag) != 0; }
inline bool Style_Timed() { return Style_Bits() == RELAXED_TIMED || Style_Has(RELAXED_MATCH3_ONLY); }
inline bool Style_Moves() { return Style_Has(RELAXED_MOVES); }
extern int      Match_displayedlevel;       // the level number shown
extern int      Lives_Max;                  // 6
extern int      Match_ManaLevel;            // 0..5
extern int      LevelWon_Flag;              // 1 won, 2 lost: what GAME_MODE_LEVELWON shows
extern int      LevelWon_Timer;             // ms
extern int      Trade_GoldPrice;            // gold a trade costs: 300
extern int64_t  Match_Time_Bought;          // microseconds bought in the level
extern int      Moves_Bought;
extern int      Match_Coin1_gathered, Match_Coin2_gathered;
extern float    Player_SkillAvg[PLAYERS_MAX], Player_Skill_target[PLAYERS_MAX];
extern int      LevelStart_DialogPending;   // the match-3 frame opens the level-start box
extern int      LevelStart_BoxesOpened;     // level-start boxes asked for since start (tests read it)
void    LevelStart_OpenBox();               // the box that names the level's goal, at the reveal's end

void    Match_Start(int level, int style, int intro_scene);   // loads the level; game mode 1
void    LevelWon_Start(int timer_ms);       // the level is won: game mode 4
void    Level_OnLost();                     // after the board took a life
// Time left at a level's start, microseconds: whole minutes of the level's time, shortened for
// long levels; 64-bit all through, so a long level never wraps into a negative time.
int64_t Level_InitialTimeLeft(int64_t level_time_us);
int64_t Level_AlarmTime(int64_t level_time_us, int level);   // when the low-time box opens

// The boxes the trade offer opens over the board.
enum : int { TRADE_BOX_ALARM, TRADE_BOX_LIFEGOLD, TRADE_BOX_LASTLIFE, TRADE_BOXES };
extern int      Trade_BoxesOpened[TRADE_BOXES];   // boxes opened since start (tests)
void    Trade_OpenBox(int box);

// What the board's level loader and match rules ask of the match lifecycle.
inline constexpr int GAME_RESET_RESUME = 2; // Game_Reset_Reason of a resumed match
extern int      level_is_running;           // a level is running (a resume keeps its board)
extern int      Game_Reset_Reason;          // why the level is being (re)loaded
extern int      Level_IntroScene;           // scene shown before the level; 0 none
extern int      Gold_Test;
extern int      Interim_enabled;            // the story's interim scenes run
extern int      Level_InvFolder[LEVELS_SHIPPED + 1];   // each level's inventory folder id
void    GameReset_BeforeLevelLoad();        // the match state before a level file is read
void    Level_ComputeTimeBonus(int cells);  // a group of `cells` may buy time
extern std::vector<int> TimeBonus_Record;   // group sizes the stand-in was offered (tests read it)
