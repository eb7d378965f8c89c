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
class PlatReadStream;
class GUIBtn;
using GUIBtnFn = int (*)(GUIBtn* btn);

// ---- configuration (config.txt, config.bin in the data folder; config.cpp, config_bin.cpp) --
inline constexpr int PROGRESS_LEVELS   = 211;     // level columns of the progress tables, 0..210
inline constexpr int OVERALL_DIFFS     = 5;
inline constexpr int CONFIG_BIN_BYTES  = 51812;   // every section of config.bin, laid end to end
inline constexpr int CONFIGBIN_IDS     = 32;
// Section ids of config.bin; ids not listed have no section.
enum : int {
    CFGBIN_LEVEL_SPARE = 2, CFGBIN_LAST_LEVEL = 3, CFGBIN_SKILL_AVG = 4, CFGBIN_LEVEL_STATE = 5,
    CFGBIN_LEVEL_PLAYS = 6, CFGBIN_BEST_TIME = 7, CFGBIN_BEST_RESULT = 8, CFGBIN_TOTAL_TIME = 9,
    CFGBIN_SKILL_TARGET = 10, CFGBIN_FX_VOL = 11, CFGBIN_MUS_VOL = 12, CFGBIN_AMB_VOL = 13,
    CFGBIN_LOSSES = 14, CFGBIN_PLAYED_TIME = 16, CFGBIN_SLOT_USED = 17, CFGBIN_RESERVED = 20,
    CFGBIN_LOADING_TOTAL = 21,
};

extern std::string Config_Path;             // Data_Folder + "/config.txt"
extern std::string ConfigBin_Path;          // Data_Folder + "/config.bin"
extern std::string Player_Dir;              // "/player" + PLAYER_CRT + "/"
extern std::string Match_Path, Match2_Path; // the player's "match" and "match2", no extension
extern std::string Match_ExtMtc, Match_ExtLev;   // ".mtc" record, ".lev" board
extern std::string Player_Names[PLAYERS_MAX];
extern float    OVERALL_DIFF[OVERALL_DIFFS];    // level-time factors of the maniac style
extern int      ConfigBin_Layout[CONFIGBIN_IDS][2];   // offset and bytes by section id
// The progress tables, [player, level] where two-dimensional.
extern int      Player_LevelSpare[PLAYERS_MAX][PROGRESS_LEVELS];   // stored, never used
extern int      Player_LastLevel[PLAYERS_MAX];
extern int      Player_LevelState[PLAYERS_MAX][PROGRESS_LEVELS];   // 0, -1 entered, 1 won, -3 lost, -4 new
extern int      Player_Skill_target[PLAYERS_MAX];
extern int      Player_SkillAvg[PLAYERS_MAX];
extern int      Player_LevelPlays[PLAYERS_MAX + 1][PROGRESS_LEVELS];   // the last row is not stored
extern int      Player_LevelBestTime[PLAYERS_MAX][PROGRESS_LEVELS];   // ms; 0 never won
extern int      Player_LevelBestResult[PLAYERS_MAX][PROGRESS_LEVELS];
extern int      Level_TotalTime[PROGRESS_LEVELS];  // ms on each level, every player
extern int      Player_LevelLosses[PLAYERS_MAX][PROGRESS_LEVELS];  // since the last win
extern float    Total_Time_Store[1];        // Total_Time_played as stored, ms
extern int      Player_SlotUsed[PLAYERS_MAX];
extern float    Default_MusicVol, Default_FxVol, Default_AmbVol;   // the current player's volumes
extern int      First_Run;                  // the player's folder was made at this start
extern int      ConfigBin_New;              // config.bin was made at this start
extern int      NewUser_Pending;
extern int      Flow_WriteFailures;         // saves that could not be written since start

void        Config_Load();                  // start-up: data folder, both files, the keys
void        Config_ApplyText(const std::string& text);   // the keys of a config.txt text
std::string Config_GetValue(const std::string& text, const std::string& key);   // "" absent
std::string Config_ReadKey(const std::string& key);     // "" absent; writes the default when missing
void        Config_WriteKey(const std::string& key, const std::string& value);  // existing keys only
// The text with key's value replaced; false (text kept) when no line starts with the key.
bool        Config_ReplaceValue(std::string& text, const std::string& key, const std::string& value);
void        Config_WriteDefault();          // the 23-line default text
std::string Config_DefaultText();
std::string Config_FloatText(float value);  // "%#.9g", C locale: "0.200000003"
float       Config_ParseFloat(const std::string& text, float fallback);   // C locale
void        Match_SetPaths();               // from PLAYER_CRT; forgets the chosen save
void        ConfigBin_InitLayout();
void        ConfigBin_Load();               // missing or out-of-range values read as new
void        ConfigBin_LoadFrom(PlatReadStream& in);   // the same, from an open stream
bool        ConfigBin_ReadSection(PlatReadStream& in, int id, void* memory);   // false: kept
bool        ConfigBin_WriteSection(int id, const void* memory);   // false: not written, said so
bool        ConfigBin_Save();               // the progress tables, whole; false: not written
void        ConfigBin_SaveLoadingTotal();   // the loading bar's learned length, its own section
void        ConfigBin_InitDefaults();       // the tables of a new file
// A save could not be written: a log line, and once a run a notice; the previous file stays.
void        Flow_WriteFailed(const std::string& path);

// How the progress tables change.
extern int      LevelWon_Result;            // 0: nothing sets it
extern int      LevelWon_RealTime;          // ms from board entry to the end of the level
extern uint32_t LevelEntry_Clock;           // the millisecond clock at board entry
void        Progress_BoardEntry(int player, int level);
void        Progress_LevelEnded(int player, int level, int won);

// ---- the saved match: "match.mtc" record and "match.lev" board, "match2" the save before --
// (match_file.cpp)
inline constexpr int MATCH_RECORD_BYTES = 300;     // Match_File as this game writes it
inline constexpr int MATCH_TABLES_BYTES = 14124;   // the eight tables after the record
inline constexpr int MATCH_FILE_BYTES   = MATCH_RECORD_BYTES + MATCH_TABLES_BYTES;

extern int      Match_Chosen;               // 0 none, 1 "match", 2 "match2": Match_ChooseFile
extern int      Match_ModeRequested;        // mode flags asked for the match about to resume; 0 none
extern int      Match_ModeStored;           // the mode flags the loaded record held
extern int      Resumed_Hog_Crt;            // the scene the loaded record was in
extern int      Game_Mode_Just_Choosen;     // main-menu state; 0 when no match file opens
extern int      Match_BoardOwned;           // the board in memory belongs to this match (Match_Start,
                                            // Level_Restart, Match_Resume); else its file stays
int     Match_SaveCurrent(int level, int running);   // 1 saved; 0 a write failed (said so)
int     Match_Save(int level);              // the record alone; 1 written
int     Match_Load(int which);              // 1: the chooser's pick; 1 read, 0 none usable
int     Match_ChooseFile();                 // sets Match_Chosen; 0
int     Match_Exists();                     // 1 when a saved match of the player opens
void    Match_Erase(int user);              // the player's saved match and its story state go
// Whether bytes are a record this game can use (length, size and the fields that index tables);
// false with *why.
bool    MatchRecord_Check(const std::string& bytes, std::string* why);
std::string Match_RecordBytes(int level);   // the file Match_Save writes, from the match state
int     Match_ApplyRecord(const std::string& bytes);   // Match_Load's reading; 1 applied
std::string Match_BoardPath();              // the board of the save Match_Load read

// ---- match, story and transitions -----------------------------------------------------------
extern int      Story_Step;                 // below 100 new game; k00..k99 castle k; 1230 over
inline constexpr int STORY_STEP_FIRST_LEVEL = 100;   // the story at the first castle's levels
extern int      LevelCrt;                   // the level file loaded
extern int      Match_MinigameFromLevel;    // the running scene or jigsaw was entered from a level
extern int      Wanted_Game_Mode;           // the mode the fades switch to when they end
extern float    Fade_Alpha;                 // alpha of the transition fades
extern int      Ingame_FadeLevel;           // the level screen's fade step; the main menu clears it
void    Story_Update();                     // once a frame, before the dispatch
inline constexpr int STORY_STEP_FINAL = 1250;   // the final scene of a finished game
void    Story_FinalScene();                 // the end of a finished game (resume box, story)
int     Castles_ResetOrder();

// ---- the story machine and its castles (story.cpp) --------------------------------------------
inline constexpr int STORY_STEP_NEW_GAME   = 5;      // set by a new game: the story fade-out
inline constexpr int STORY_STEP_AFTER_FADE = 7;      // the scroll hint may follow
inline constexpr int STORY_STEP_HINT_SCENE = 8;      // the scroll-hint scene runs
inline constexpr int STORY_STEP_LEVEL_1    = 10;     // level 1 starts
inline constexpr int STORY_STEP_CASTLE_1   = 40;     // the first won level leads to castle 1
inline constexpr int STORY_STEP_OVER       = 1230;   // the end-of-game box is open
inline constexpr int SCENE_SCROLL_HINT     = 124;
inline constexpr int SCENE_FINAL           = 12;
inline constexpr int CASTLE_FOLDERS_LOCKED = -1000000;   // Allow_Castle_Folders after a finished castle
// Hog_Buttons_states bits: the scene buttons each shows.
enum : int {
    HOGBTN_MASK_CASTLE_BACK = 0x2, HOGBTN_MASK_HELP = 0x4, HOGBTN_MASK_HINT = 0x8,
    HOGBTN_MASK_SKIP = 0x10, HOGBTN_MASK_EXIT_CASTLE = 0x20, HOGBTN_MASK_CONTINUE = 0x40,
    HOGBTN_MASK_NONE_SHOWN = 0x100, HOGBTN_MASK_SKIP_INTRO = 0x200,
};
// The scene buttons by index in hog_btns.
enum : int {
    HOGBTN_SKIP = 0, HOGBTN_HINT = 1, HOGBTN_HELP = 2, HOGBTN_SHOP = 3, HOGBTN_EXIT_CASTLE = 4,
    HOGBTN_CONTINUE = 5, HOGBTN_CASTLE_BACK = 6, HOGBTN_SKIP_INTRO = 7, HOGBTN_MINIGAME = 8,
};
// One castle's rule: above level a the unfinished castle shows the waiting mask; its completed
// scene finishes it above b1; r is the level shown as needed; with nothing to buy it finishes above
// b2; finishing marks scene_done complete and moves the story to next_step.
struct CastleRule { int a, b1, r, b2, scene_done, next_step; };
extern const CastleRule Castle_Rules[10];   // by castle; 6 and 9 have rules of their own
extern int      Story_NextCastle;           // what the story fade-out starts: 0, castle 1..9, scene 10+
extern int      Castle_NextLevelReq;        // level needed to finish the current castle
extern int      Castle_Completed;           // 1 once the current castle finished, until the next level
extern int      Fade_Clock;                 // ms in the fade to black
extern int      Story_FadeDelay;            // ms before the story fade-out darkens
extern int      SceneBox_Pending;           // the scene fade-in ends with the scene-completed box
extern std::string SceneCompleted_Text;     // text of the scene-completed box
void    Story_EarlySteps();
void    Castle_Check(int castle);           // once a frame at the castle's steps
void    Castle_Finish(int castle);
void    Castle_OpenUnlockWallpaperBox();
int     Castle_Reward();                    // gold of the leftover gems and amulets
void    Castle_CompletedReward();           // OK of the unlock-wallpaper box
void    Castle_UnlockFirstSpell();
void    Story_OpenEndGameBox();
void    Story_StartFinalScene();            // OK of the end-of-game box
void    Story_FinalScene();
void    Story_ContinueAfterLevel();         // after a won level's post-game fade
void    HogBtns_SetMask(int mask);          // shows the buttons of the mask's bits, hides the rest
void    HogBtns_HideAll();
void    HogBtns_SetForMode();               // mask 0x22
void    HogBtns_ApplySaved();               // mask 0x12
void    HogBtns_SetMode();
void    Between_Leave();                    // saves and goes to the main menu
void    Minigame_StartOrMoneyDialog(int event_id, int price, int x, int y);
void    Ingame_RenderBackground(int force, int canvas);
// The boxes the story and the level-won mode open.
void    UnlockWallpaper_Open();
int     UnlockWallpaper_UI();               // the box's identity on the dialog stack
void    SceneCompleted_Open();
void    EndGame_Open();
// A notice or a scene-bonus box is on top: the centre of its OK (the auto-player answers it).
bool    SceneBoxes_OkButtonAt(int* x, int* y);
void    LoseLife_OpenBox();                 // a life is lost: OK replays the level

// ---- the level-won panel and the post-game fade (winlevel.cpp) ---------------------------------------
// The panel's phases (Dlg_Win), in the order they count; WINLEVEL_DONE once the gold is added.
enum : int {
    WINLEVEL_DONE = 0, WINLEVEL_BONUS = 5, WINLEVEL_SILVER = 8, WINLEVEL_GOLD = 9, WINLEVEL_TILES = 12,
    WINLEVEL_BOUGHT = 14,
};
inline constexpr int WINLEVEL_BUTTONS = 1;          // Continue
inline constexpr int WINLEVEL_DEFAULT_W = 640, WINLEVEL_DEFAULT_H = 620;   // the frame without its picture
inline constexpr int WINLEVEL_STEPS_MAX = 1000000;  // steps a finished count may take at once
struct WinLevelGems { int per_burst = 0, spacing = 0, interval = 0; };   // ms for the last two
extern PlatImage* WinLevel_FrameImg;
extern int      WinLevel_X, WinLevel_Y;     // the frame's corner, centred at Setup
extern GUIBtn*  WinLevel_Btns[WINLEVEL_BUTTONS];
extern int      Dlg_Win;                    // the phase, WINLEVEL_*
extern int      WinLevel_Speed;             // 1, or 200 once Continue was pressed
extern int      WinLevel_PhaseTimer;        // ms to the next step
extern int      WinLevel_Gold;              // gold counted
extern int      Dlg_WinLevel_Money_Earned_in_level;   // gold already earned in play, at Setup
extern int      WinLevel_TilesGold, WinLevel_SilverCount, WinLevel_GoldCount;
extern int64_t  WinLevel_Bonus, WinLevel_BonusLeft;   // microseconds of time, or moves
extern int      WinLevel_BonusSteps, WinLevel_BoughtShown;
extern int      WinLevel_GemsGathered, WinLevel_GemsShown, WinLevel_GemTimer, WinLevel_GemInterval;
extern float    WinLevel_Alpha;
extern int      WinLevel_SoundCount;
extern int      WinLevel_GemsTotal;         // the level's gathered gems of every kind, at Setup
extern int      Gold_TestEnabled;           // the developer gold test of the main menu
int     Dlg_WinLevel_Setup();
int     Dlg_WinLevel_UI();
int     Dlg_WinLevel_Draw();                // also drawn by the post-game fade
void    WinLevel_Open();                    // the panel, modal, the only dialog
void    WinLevel_AddMoney(int phase);       // the next phase; WINLEVEL_DONE adds the gold
void    WinLevel_FinishCount();             // every step left at once, the gold added
int     WinLevel_OnContinue(GUIBtn* btn);
void    WinLevel_Close();                   // saves; the post-game fade, or the next maniac level
int     WinLevel_GemStep(int gathered);     // gems a step of the chest's count shows
int     WinLevel_BonusSeconds(int64_t time_left, int64_t time_bought);   // whole tens, at most 240
WinLevelGems WinLevel_GemBursts(int gathered);
void    WinLevel_FlyCoins(int from_x, int from_y, int to_x, int to_y, int kind, int count);
void    WinLevel_FlyGem(int from_x, int from_y, int to_x, int to_y, int count, int delay);
// Where the auto-player clicks Continue: true once the count is done and the panel is on top.
bool    WinLevel_ContinueButtonAt(int* x, int* y);

// ---- the level-won mode (levelwon_mode.cpp) ------------------------------------------------------
extern int      LevelWon_Delay;             // ms before the won level's first sound
extern int      LevelLost_FadeTimer;        // ms the lost board's cells stay lit
extern int      LevelWon_FireworkTimer;     // ms to the next firework of the last level
extern int      LevelWon_FxClock;           // ms since the map sparkle of a lost level restarted
extern int      LevelWon_LevelCrt;          // the level that was won or lost
extern float    Ingame_GainFactor;          // the wizards' refill factor of the level
float   Ingame_GainFactorFor(int style, int lives);
float   LevelCheck_FactorFor(int losses);   // the level clock's factor after losses
int     Level_PercentAfterLosses(int percent, int losses);   // golden and shield chances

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
void    MainMenu_StartNewGame();            // a new game in the chosen style (mainmenu.cpp)
void    NewGame_Timed();
void    NewGame_Relaxed();
void    NewGame_Moves();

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

// ---- the match lifecycle (match.cpp) ----------------------------------------------------------
inline constexpr int LEVELS_SHIPPED = 100;  // level files the game embeds
inline constexpr int64_t MICROS = 1000000;
inline constexpr int MATCH_FLAG_MANIAC      = 2;   // Relaxed_Mode flags of the two maniac styles
inline constexpr int MATCH_FLAG_MANIAC_GOLD = 4;
inline constexpr int GAME_RESET_NEW     = 0;   // Game_Reset_Reason
inline constexpr int GAME_RESET_RESTART = 1;
inline constexpr int GAME_RESET_RESUME  = 2;
inline constexpr int CASTLE_ORDER_SIZE  = 10;  // entries 1..9 used
inline constexpr int MANIAC_START_GOLD  = 30;
inline constexpr int LEVEL_MOVES_MAX    = 999; // moves of a level that carries none, at most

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
extern int64_t  Trade_TimeBonus;            // microseconds a trade gives: 240 s at every level start
extern int64_t  Match_Time_Bought;          // microseconds bought in the level
extern int      Moves_Bought;
extern int      Match_Coin1_gathered, Match_Coin2_gathered;
extern int      LevelStart_DialogPending;   // the match-3 frame opens the level-start box
extern int      Match_LevelFirst;           // first level of the match
extern int      Stored_Level;
extern int      Interim_enabled;            // interim levels on: a win does not advance LevelCrt
extern int      level_is_running;           // 0/1: a level is in progress
extern int      Current_Castle;             // 1..6
extern int      Castle_SceneOrder[CASTLE_ORDER_SIZE], Castle_FolderOrder[CASTLE_ORDER_SIZE];
extern int      Match_GameMode;             // the game mode at the last save
extern int      Match_ScoreStartOfLevel, Match_ManaStartOfLevel, Match_MoneyStartOfLevel;
extern int      Match_GemsStartOfLevel, Match_AmuletsStartOfLevel;
extern int      Match_Timed_Coin1_StartOfLevel, Match_Timed_Coin2_StartOfLevel;
extern int      Match_Level_Spent_Hog_Time; // microseconds spent in scenes during the level
extern int      Match_MatchMoneyBoughtItems, Match_MatchTotalPuzzleMoneyBonus;
extern int      Match_WinStates;            // bits 1, 2 story complete; 8 its high score entered
extern int      Match_StoryStepBackup;
extern int      Match_manabottles_used, Match_HammerRefill_gathered;
extern int      Match_saved_bought_mana_bottle, Match_saved_bought_cracker_upgrade;
extern int      Match_GameModeBeforeFade;
extern int      Match_NextWizardToFree;
extern int      Game_Reset_Reason;          // GAME_RESET_*: why the level file is being loaded
extern int      Level_IntroScene;           // scene before the level starts; 0 none
extern float    Coef_Gold;
extern int      Level_BgReady;              // the level background picture is made
extern float    Hammer_PointsCap;           // 2
extern int      Skill_SpellPoints, Skill_ItemCount;
extern int64_t  TimeBonus_Last;             // microseconds of the last cascade's bonus
extern int      Match_NoTimeBonus;          // 1: cascades give no time
extern int      Level_InvFolder[LEVELS_SHIPPED + 1];   // each level's inventory folder id
extern std::vector<int> TimeBonus_Record;   // group sizes offered for a time bonus (tests read it)
extern int      Shop_Item_Mandatory_id;
extern int      Gold_Test;
extern int      Flow_LastLifeBoxes;         // last-life boxes opened (the box is not built yet)
extern int      LevelStart_BoxesOpened;     // level-start boxes asked for since start (tests read it)
void    LevelStart_OpenBox();               // the box that names the level's goal, at the reveal's end

void    Match_Init();                       // a new match of the current player
void    Match_InitLivesRules();
void    Match_Start(int level, int style, int intro_scene);   // loads the level; saves the match
void    Level_Begin();
void    GameReset_BeforeLevelLoad();        // the level reader calls it after the header
void    Level_InitMovesFromSkill(int force);
void    Level_Restart();
void    Match_Resume();
void    Match_ResumeCastle();
void    Match_ResumeScene();
void    LevelWon_Start();                   // the level is won: end-of-level score, game mode 4
void    Level_OnLost();                     // after the board took a life
void    Match_ResetForRetry();
void    HighScore_Submit();
void    Match_OnAllCompleted();
void    Player_ComputeSkill();
void    Skill_AddItem(int points);
void    Level_ComputeTimeBonus(int cells);
void    Init_Riddles_Datas_By_Level();
void    Level_ResetWinState();
void    Match_InitLevelRewards();
void    LevelWon_BackupAndAdvance();        // after a won level's statistics
int     Board_CheckCells();                 // 1 at the first cell with a room that does not exist
void    Level_LoadAndStart(int reason);     // developer reload of the level; reason 2 keeps the board
void    Hog_ExitToBoard();                  // back from a scene entered from a running level
// Time left at a level's start, microseconds: whole minutes of the level's time, shortened for
// long levels; 64-bit all through, so a long level never wraps into a negative time.
int64_t Level_InitialTimeLeft(int64_t level_time_us);
int64_t Level_AlarmTime(int64_t level_time_us, int level);   // when the low-time box opens
int64_t Level_TimeBonusFor(int cells);      // microseconds a cascade of cells is worth
// The scroll speed (options.cpp): a stored value made fit for the screen (clamped to 0..1; 0.25 for
// a switched-off speed on a screen at most 800 high), and the board's deceleration derived from it.
float   ScrollSpeed_Check(float value, int screen_height);
void    ScrollSpeed_Set(float value);

// ---- level logs, the log export and backups (levellog.cpp) ------------------------------------
// Every line the logs hold ends with CR LF; the newest record of a level comes first.
extern int      Trade_GoldSpent;            // gold paid for trades in the level; 0 at its start
std::string LevelLog_Number(int level);     // 7 -> "007", 42 -> "042", 100 -> "0100"
std::string LevelLog_Path(int level);       // Data_Folder + Player_Dir + "level_<number>.log"
std::string LevelLog_Record(const std::string& date_time);   // the record of the level now ending
void    LevelWon_DumpInfo(int level);       // the record at the head of the level's log; a failure is logged
std::string UserLogs_Summary();             // power-ups owned, settings and timings
std::string UserLogs_Join();                // the logs of levels 0..99, cut after 1,000,000 characters
std::string UserLogs_ExportPath();          // in the data folder, the name kept to [A-Za-z0-9 _-]
bool    UserLogs_Store();                   // the export: joined logs and summary; false: not written
std::string Backup_Folder(int player, int level);   // Data_Folder + "/player<p>_lvl_<level>"
void    Level_Backup();                     // the player's folder and both config files, after a win
int     Levels_SaveAll();                   // developer: the board as levels 1..100 in Data_Folder/levels;
                                            // returns the files written

// ---- the options screen (options.cpp) ---------------------------------------------------------
// The controls, indexed like OPT_CAPTION_Texts; the credits and widescreen slots stay empty.
enum : int {
    OPT_BACK, OPT_HIGHSCORES, OPT_CREDITS, OPT_HELP, OPT_FX, OPT_MUSIC, OPT_AMBIENT, OPT_SCROLL,
    OPT_FULLSCREEN, OPT_WIDESCREEN, OPT_SLOWPC, OPT_TUTORIALS, OPT_LOWRES, OPT_VIDEODRIVER, OPT_CONTROLS
};
extern PlatImage *img_opt_frame, *img_opt_slider_bar;   // the frame (also the high scores'), the track
extern PlatImage *img_opt_slider_default, *img_opt_slider_hovered, *img_opt_slider_pressed;
extern PlatImage *OptCheck_DefaultImg, *OptCheck_CheckedImg;   // also the help screen's and the tutorial's
extern GUIBtn*  Options_Btns[OPT_CONTROLS];
extern int      Options_X, Options_Y;       // the frame's top-left corner
int     Dlg_Options_Setup();                // pauses the board, hides the tutorial arrow, syncs
int     Dlg_Options_UI();                   // Esc: back; else every control in index order
int     Dlg_Options_Draw();
void    Options_Sync();                     // the controls from the settings (volumes clamped to 0..1)
float   Options_SliderValue(const GUIBtn* knob);   // the knob's place on its track, 0..1
void    Options_OnBack();
void    Options_OnHighScores();
void    Options_OnHelp();
void    Options_OnFullScreen();             // by desktop size: toggles, or refuses with 619 / 625
void    Options_OnLowRes();                 // refuses with 619 (small desktop) or 623 (in a match)
void    Options_OnSlowPc();
void    Options_OnVideoDriver();
void    Options_ToggleTutorials(GUIBtn* box);   // also the tutorial's own "no more tutorials" box
void    LowRes_Toggle();                    // the other view size: screen, layout, work images, key

// ---- high scores (highscores.cpp): eight entries shared by every player --------------------------
inline constexpr int HS_SLOTS       = 8;
inline constexpr int HS_NAME_BYTES  = 10;     // a name field of the file: up to 9 characters, NUL-padded
inline constexpr int HS_FILE_BYTES  = 240;    // "highscores.dat": 8 x 20 bytes of entries, 8 x 10 of names
class HS_Slot {
public:
    int32_t user_id = 0;                    // player slot whose name was taken; -1 unused (not shown)
    int32_t score = 0;
    int32_t start_level = 0, end_level = 0;
    int32_t played_time = 0;                // seconds
};
extern HS_Slot     HS_Slots[HS_SLOTS];      // best first
extern std::string HS_Names[HS_SLOTS];
extern std::string HS_Path;                 // Data_Folder + "/highscores.dat"
extern GUIBtn*     HS_Btns[2];              // 0 back (or continue), 1 reset
extern int         HS_X, HS_Y;              // the screen's frame, top left
extern int         HS_Mode;                 // opened from: 0 the options, 1 a lost game, 2 the story's end
extern int         HS_Highlight;            // row shown highlighted; -1 none
bool        HS_Load();                      // false: unreadable or not 240 bytes; the table stays
bool        HS_Save();                      // false: not written (said so); the table stays in memory
bool        HS_ReadBytes(const std::string& bytes);   // a file's bytes into the table; false unless 240
std::string HS_Bytes();                     // the table as the file holds it
int         HS_Rank(int score);             // the row a score would take; -1 none (ties stay out)
void        HS_Insert(int pos, const HS_Slot& entry);   // rows below move down, the eighth is lost
void        HS_Reset(int empty);            // 1 the empty table, 0 the default one; saved
void        HS_SubmitCurrent(int pos);      // the current player and Match_Score at pos; saved
void        HighScores_Open(int row, int mode);   // the screen, the only dialog
int         HighScores_Setup();
int         HighScores_UI();
int         HighScores_Draw();
void        HighScores_OnBack();
void        HighScores_OnReset();
void        HighScores_DoReset();           // the yes of the reset question

// ---- what the lifecycle calls of the story, the boxes, the level logs and the high scores -----
// (not built yet: flow_standin.cpp; each records its call in Flow_StandinCalls)
extern int      Allow_Castle_Folders;
extern std::vector<std::string> Flow_StandinCalls;
void    Ingame_LoadBackground(int mode);    // the maniac styles' level picture
void    LastLife_OpenBox();                 // the last life is gone; its OK submits the score
void    LoseGame_OpenBox();                 // RETRY or MENU after a lost game
void    HsConfirm_OpenBox();                // the question before the high scores are cleared
void    Options_Open();                     // the options screen, the only dialog
void    Help_Open();                        // the help screen, the only dialog
void    HogBtns_SetMask(int mask);          // which scene buttons show; 0 none
extern int MainMenu_LogoX, MainMenu_LogoY;  // the main menu's logo point
void    UploadConsent_Open();               // the upload question, modal, the only dialog shown

// ---- the intro screen, GAME_MODE_INTRO (intro.cpp; nothing opens it) --------------------------
inline constexpr int INTRO_SCENE_COUNT = 3; // scenes 123, 122, 121
enum : int { INTRO_SHOWING = 0, INTRO_FADING_OUT = 1, INTRO_FADING_IN = 2 };   // Intro_FadeState
extern int      Intro_SceneIndex;           // 1..3: the scene showing
extern int      Intro_FadeState;
extern int      Intro_SceneRunning;         // the scene started (a missing one counts as finished)
extern GUIBtn*  Intro_SkipBtn;
extern std::string Intro_SkipCaption;
void    Intro_Open();                       // scene 1, no fade, the skip button, then the mode
void    Intro_OnSkip();                     // also Esc or Enter: the main menu at once
void    Intro_GoMainMenu();

// ---- the boxes nothing opens in play (spare_boxes.cpp) -----------------------------------------
extern int      RiddleBonus_Shown;          // the riddle notice was shown in this level
// The program's relaunch: what it runs and with which arguments; tests replace App_Exec, which
// returns only when the new run could not start.
extern int    (*App_Exec)(const char* path, char* const argv[]);
int     Dlg_RiddleBonus_Setup();
int     Dlg_RiddleBonus_UI();
int     Dlg_RiddleBonus_Draw();
void    RiddleBonus_OnOk();                 // closes; no time is added
int     Dlg_CastlesLeft_Setup();
int     Dlg_CastlesLeft_UI();               // any key: OK
int     Dlg_CastlesLeft_Draw();
void    CastlesLeft_OnOk();
int     Dlg_AllCastlesDone_Setup();
int     Dlg_AllCastlesDone_UI();            // any key: OK
int     Dlg_AllCastlesDone_Draw();
void    AllCastlesDone_OnOk();              // closes; the whole game completed
int     Dlg_SkipTutorial_Setup();
int     Dlg_SkipTutorial_UI();              // Esc closes the box only
int     Dlg_SkipTutorial_Draw();
void    SkipTutorial_OnYes();               // the match-3-only game from its first level
void    SkipTutorial_OnNo();
void    NewGame_Match3Only();               // the two starters of the match-3-only styles
void    NewGame_Match3OnlyMoves();
int     Dlg_QuitAndRestart_Setup();
int     Dlg_QuitAndRestart_UI();            // Esc: cancel
int     Dlg_QuitAndRestart_Draw();
void    QuitAndRestart_OnYes();             // the gem size flips and the game starts again
void    QuitAndRestart_OnCancel();          // back to the options
void    Options_ToggleGemSize();
std::vector<std::string> App_RelaunchArgs(int argc, char** argv);   // the command line as given
void    App_Relaunch();                     // the game's own file again, straight, no shell
std::string DebugState_Text();
int     Dlg_DebugState_Setup();
int     Dlg_DebugState_UI();
int     Dlg_DebugState_Draw();
int     Dlg_EmptyNotice_Setup();
int     Dlg_EmptyNotice_UI();
int     Dlg_EmptyNotice_Draw();
int     Dlg_StyleChooser_Setup();           // makes no buttons
int     Dlg_StyleChooser_UI();              // Esc closes, Enter starts a relaxed game
int     Dlg_StyleChooser_Draw();
GUIBtn* StyleChooser_AddButton(int id, GUIBtnFn callback, int font);
int     StyleChooser_OpenConfirm(GUIBtn* btn);
int     StyleChooser_OnClose(GUIBtn* btn);

// ---- the help and credits screens (help.cpp) ---------------------------------------------------
inline constexpr int HELP_FIRST_SCENE = 250;    // help page p is scene 250 + p
inline constexpr int HELP_LAST_PAGE = 5;
inline constexpr int HELP_NO_TUTORIALS_BIT = 2; // of Tut_Done[0]: set = no tutorials at start
inline constexpr int MAINMENU_SCENE = 15;       // the main menu's backdrop scene
inline constexpr int CREDITS_X = 277, CREDITS_Y = 34;
enum : int { HELP_BTN_BACK, HELP_BTN_NEXT, HELP_BTN_PREV, HELP_BTN_CHECK, HELP_BTNS };
extern GUIBtn*  Help_Btns[HELP_BTNS];
extern int      Help_BtnX, Help_BtnY;       // 30 and screen_dy - 60
extern int      Help_Page;                  // 0..5
extern int      Help_PageShown;             // 1 when the page's scene runs (a missing one is logged)
extern PlatImage* Credits_LogoImg;
extern GUIBtn*  Credits_Btns[1];
extern int      Credits_FontIndex;
extern std::string Credits_Text;
int     Dlg_Help_Setup();
int     Dlg_Help_UI();                      // Esc or Enter: back
int     Dlg_Help_Draw();
void    Help_UpdateArrows();
void    Help_OnNext();
void    Help_OnPrev();
void    Help_OnCheck();                     // the show-tutorials box
void    Help_OnBack();                      // to the options; the menu's scene again in the menu
int     Credits_Init();                     // nothing opens the credits
void    Credits_Open();
int     Dlg_Credits_UI();
int     Dlg_Credits_Draw();
void    Credits_OnBack();

// ---- the wallpapers screen (wallpapers.cpp) ------------------------------------------------------
inline constexpr int WALLPAPER_COUNT = 6;   // wallpapers 0..5; 0 always available, k by castle k
inline constexpr int WALLPAPER_UNLOCK_SLOTS = 7;
enum : int { WALLPAPER_BTN_BACK, WALLPAPER_BTN_NEXT, WALLPAPER_BTN_PREV, WALLPAPER_BTN_SET, WALLPAPER_BTNS };
extern GUIBtn*  Wallpapers_Btns[WALLPAPER_BTNS];
extern PlatImage* img_wall_frame;           // the bar behind the buttons
extern int      Wallpaper_Crt;              // the wallpaper shown, 0..5
extern int      Wallpaper_PreviewIdx;       // the wallpaper whose picture Wallpaper_PreviewImg holds; -1 none
extern int      Wallpaper_Unlocked[WALLPAPER_UNLOCK_SLOTS];   // entries 0..5
extern int      Wallpapers_X, Wallpapers_Y; // the set button's corner, the bar's anchor
extern int      Wallpapers_Mode;            // 0 from the main menu
extern int      Wallpaper_NoticePending;    // an export's notice opens over the screen's next frame
extern std::string Wallpaper_NoticeText;
std::string Wallpaper_PicturePath(int n);   // "./images/wallpapers/wallpaper_<n>.jpg"
void    Wallpapers_LoadPreview(int n);      // the picture of wallpaper n, unless it is held already
void    Wallpapers_ReleasePreview();
void    Wallpapers_RefreshUnlocked();       // from the completed castle scenes of the match
void    Wallpapers_Open(int mode, int index);   // the screen, the only dialog
void    Wallpapers_SyncButtons();
int     Dlg_Wallpapers_Setup();
int     Dlg_Wallpapers_UI();                // Esc back, Enter set
int     Dlg_Wallpapers_Draw();
void    Wallpapers_DrawPreview();           // stretched over the whole screen
void    Wallpapers_DrawGrid();              // the dark grid and text over a locked picture
void    Wallpapers_OnPrev();                // 0 wraps to 5
void    Wallpapers_OnNext();                // 5 wraps to 0
void    Wallpapers_OnSet();                 // an available wallpaper: the set question
void    Wallpapers_OnBack();
void    Wallpaper_Export();                 // the set question's yes: the BMP, then the notice
// The set question (its box is built with the other scene and confirmation boxes).
int     Dlg_WallConfirm_Setup();
int     Dlg_WallConfirm_UI();
int     Dlg_WallConfirm_Draw();

// ---- trades of a life or gold for time or moves (trade.cpp, trade_boxes.cpp) ---------------------
// The boxes the board's trade offer opens; each pauses the board until it is answered.
enum : int { TRADE_BOX_ALARM, TRADE_BOX_LIFEGOLD, TRADE_BOX_LASTLIFE, TRADE_BOXES };
extern int      Trade_BoxesOpened[TRADE_BOXES];   // boxes opened since start (tests)
extern float    Trade_MovesFactor;          // 0.1: the share of the level's moves a trade gives
extern PlatImage* Trade_Image;              // the trade box's picture, loaded when first opened
extern int      Trade_FrameX, Trade_FrameY; // its top-left corner
void    Trade_OpenBox(int box);             // TRADE_BOX_*
int     Trade_MovesBonus();                 // max(12, moves value x 0.1 + tiles left x 0.2)
void    Trade_ApplyBonus();                 // moves, or time up to the level's own; the alarm may come again
void    Trade_Life();                       // closes the box: a life for the bonus
void    Trade_Risk();                       // closes the box: play goes on
void    Trade_Gold();                       // closes the box: the gold price for the bonus
void    Trade_DrawRemainingTiles(int y);    // the strip above each box: tiles and rooms to go
int     Dlg_Alarm_Setup();
int     Dlg_Alarm_UI();                     // Esc risks it, Enter trades a life
int     Dlg_Alarm_Draw();
int     Dlg_TradeLifeGold_Setup();
int     Dlg_TradeLifeGold_UI();             // Esc trades a life, Enter trades gold
int     Dlg_TradeLifeGold_Draw();
int     Dlg_LastLifeTrade_Setup();
int     Dlg_LastLifeTrade_UI();             // Esc risks it, Enter trades gold
int     Dlg_LastLifeTrade_Draw();

// ---- the in-game menu (igmenu.cpp) ------------------------------------------------------------
// Its buttons, indexed like IG_CAPTION_Texts.
enum : int { IG_RESTART, IG_MAINMENU, IG_RESUME, IG_RESETGAME, IG_BUTTONS };
enum : int { IGMENU_REST = 0, IGMENU_IN = 1, IGMENU_OUT = 2 };   // IgMenu_State
inline constexpr int IGMENU_SPEED = 1000;   // pixels a second in; out at half as fast again
extern PlatImage* IgMenu_FrameImg;
extern int      IgMenu_X, IgMenu_Y;         // the frame's corner, fixed at start-up
extern GUIBtn*  IgMenu_Btns[IG_BUTTONS];    // each keeps its own y in data2
extern int      IgMenu_State;
extern int      IgMenu_Anim;                // pixels the panel stands above its place (negative)
extern int      IgMenu_AnimStart;           // -2 x the frame's height
extern int      IgMenu_Speed;
extern void   (*IgMenu_Next)();             // runs once the panel has slid out
void    IgMenu_AddButton(int index, int x, int y, GUIBtnFn callback);
void    IgMenu_Open();                      // the menu over the level, the only dialog
int     Dlg_IgMenu_Setup();
int     Dlg_IgMenu_UI();
int     Dlg_IgMenu_Draw();
void    IgMenu_OnResume();
void    IgMenu_OnRestart();
void    IgMenu_OnResetGame();
void    IgMenu_OnMainMenu();                // the first time: conversation 382, whose end leaves
void    IgMenu_DoResume();
void    IgMenu_DoRestart();
void    IgMenu_DoMainMenu();                // the match saved with its board, the main menu
void    IgMenu_DoResetGame();               // the reset question's yes
void    ConfirmResetGame_OpenBox();         // the question before the game is reset
int     Dlg_ConfirmResetGame_Setup();
int     Dlg_ConfirmResetGame_UI();          // Esc no, Enter yes
int     Dlg_ConfirmResetGame_Draw();

// ---- the scene boxes (scene_boxes.cpp) and the screen corners -------------------------------------
// The gold-bonus box: shows HogGoldBonus_Amount; OK closes it and pays (Hog_PayMoneyBonus).
int     Dlg_HogGoldBonus_Setup();
int     Dlg_HogGoldBonus_UI();
int     Dlg_HogGoldBonus_Draw();
// The time-bonus box: 40 seconds or moves without a hint, 20 with one; OK opens the gold box.
int     Dlg_HogTimeBonus_Setup();
int     Dlg_HogTimeBonus_UI();
int     Dlg_HogTimeBonus_Draw();
// The skip confirmation of a scene with a gold bonus, and the skip-riddle box.
int     Dlg_SkipHog_Setup();
int     Dlg_SkipHog_UI();
int     Dlg_SkipHog_Draw();
int     Dlg_SkipRiddle_Setup();
int     Dlg_SkipRiddle_UI();
int     Dlg_SkipRiddle_Draw();
std::string HogTimeBonus_Text();            // the time-bonus body: 20 after one hint, 40 without
std::string HogGoldBonus_Text();            // the gold-bonus body with HogGoldBonus_Amount
extern const char* const UploadConsent_Text;   // the upload question's body
void    Screen_DrawCorners();               // the wide layout's four corners on a full screen
