// flow/flow.h — game flow and persistence as the rest of the game calls them: the configuration
// files, the match save, the story machine and its transition modes, the main menu and the
// front-end screens' start-up and layout. Not for the board's rules. The bodies are stand-ins for
// now (flow/flow_standin.cpp); the configuration keys themselves are declared in core/core.h.
#pragma once

#include <string>

struct PlatImage;

// ---- configuration (config.txt, config.bin in the data folder) ------------------------------
inline constexpr int PLAYERS_MAX       = 10;
inline constexpr int CONFIG_BIN_BYTES  = 51812;   // every section of config.bin, laid end to end

extern std::string Config_Path;             // Data_Folder + "/config.txt"
extern std::string ConfigBin_Path;          // Data_Folder + "/config.bin"
extern std::string Player_Names[PLAYERS_MAX];
extern float    FX_VOL[PLAYERS_MAX], Mus_Vol[PLAYERS_MAX], Amb_Vol[PLAYERS_MAX];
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
extern PlatImage* Wallpaper_PreviewImg;     // the wallpaper picture of the wallpapers screen
