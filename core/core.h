// core/core.h — the application core as the other folders see it: game modes, the frame timer,
// the main loop's shared state, the configuration keys every subsystem reads, the data folder,
// logging, scripted input and the small shared helpers.
// Not for platform access: that is platform/plat.h. Not for the input state: that is core/input.h.
//
// The kit points one way. Start-up, the main loop, the mode table, the script runner and the
// main loop's developer keys and panels (startup.cpp, main.cpp, mainloop.cpp, modes.cpp,
// script.cpp, devkeys.cpp, devpanels.cpp) may include anything. The rest of
// core/ includes only core/, platform/ and the effect and sound header fx/fx.h: where it needs
// something of a higher folder it reads a flag or calls a hook that folder sets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PlatWriteStream;
struct PlatImage;
struct PlatPackEntry;

// ---- game modes (bit values; saved matches store them, so they never change) ----------------
enum : int {
    GAME_MODE_INGAME               = 0x1,
    GAME_MODE_POSTGAME_FADEOUT     = 0x2,
    GAME_MODE_LEVELWON             = 0x4,
    GAME_MODE_MAINMENU             = 0x8,
    GAME_MODE_SHOP                 = 0x20,
    GAME_MODE_IDLE                 = 0x40,
    GAME_MODE_INTRO                = 0x80,
    GAME_MODE_HOG                  = 0x100,
    GAME_MODE_JIGSAW               = 0x200,
    GAME_MODE_MAHJONG              = 0x400,
    GAME_MODE_SUDOKU               = 0x1000,
    GAME_MODE_CASTLE               = 0x2000,
    GAME_MODE_WIZARDS_HALL         = 0x4000,
    GAME_MODE_BETWEEN              = 0x8000,
    GAME_MODE_FADE_TO_BLACK        = 0x10000,
    GAME_MODE_SCENE_FADEIN         = 0x20000,
    GAME_MODE_STORY_FADEOUT        = 0x40000,
    GAME_MODE_FADE_TO_WANTED       = 0x100000,
    GAME_MODE_INTRO_SCENE_LOOP     = 0x200000,
    GAME_MODE_DECO_SCENE_LOOP      = 0x400000,
    GAME_MODE_FADE_TO_BGFAKE       = 0x800000,
    GAME_MODE_MINIGAMES_MENU       = 0x1000000,
    GAME_MODE_WINM_MINIGAMES_MENU  = 0x4000000,
};

// One row of the mode table: the per-frame handler and the enter and exit actions (nullptr: none).
// The main menu's frame slot is run by the main loop after the dispatch, not by the dispatch.
using GameModeFn = void (*)();
struct GameModeEntry {
    int         mode;
    const char* name;                       // "GAME_MODE_MAINMENU"
    GameModeFn  frame;
    GameModeFn  enter;
    GameModeFn  exit;
};
inline constexpr int GAME_MODE_COUNT = 23;
extern GameModeEntry Game_Modes[GAME_MODE_COUNT];   // tests may swap slots and put them back

extern int      Game_Mode;                  // current mode; -1 until start-up enters the main menu
extern int      Previous_Game_Mode;         // mode before the last Game_SetMode; -1 after start-up
extern int      Game_Mode_Before_Idle;      // the mode the idle machine returns to
int             Game_SetMode(int mode);     // flush keys, exit old, store, enter new; returns 0
const char*     Game_ModeName(int mode);    // "GAME_MODE_MAINMENU"; "" for a value with no mode
const GameModeEntry* Game_ModeFind(int mode);   // nullptr for a value with no mode
void            Game_DispatchFrame();       // the current mode's frame handler (not the main menu's)

// ---- frame timer ----------------------------------------------------------------------------
extern uint64_t Timer_Frequency;            // counter ticks per second
extern uint64_t Timer_LastCounter;          // counter at the last update
extern int      Timer_ResetFlag;            // 1 until the first update took its baseline
extern double   Frame_us;                   // last frame, microseconds, unclamped
extern float    Frame_ms;                   // last frame, milliseconds, clamped 5..200 (0 stays 0)
extern float    Frame_dt_s;                 // last frame, seconds, taken before the clamp
extern int      inst_FPS;                   // 1000 / the unclamped ms of the last frame
extern int      Avg_FPS;                    // 38000 / the whole ms of the last 39-frame window
extern int      Timer_WindowFrames;         // frames counted in the current window
extern int      Timer_WindowMs;             // whole ms counted in the current window
extern int      Timer_WindowCount;          // windows completed since the last reset
extern int      Low_FPS_mode;               // 0 fast enough, 1 slow, 2 very slow (decided in window 2)
extern int      Biggest_Function_Duration;  // longest timed part of a frame in this window
extern float    Anim_Phase20;               // 0..19 at 40 steps a second
extern float    Pulse_Phase, Pulse_Phase2;  // degrees, +0.25 and +0.09 per ms, kept in 0..360
extern float    Pulse_Cos, Pulse_Cos2;      // their cosines
extern float    Scroll_Phase50;             // +50 a second
int             Timer_Init();               // reads the counter frequency
int             Timer_Reset();              // new baseline; 16 ms and 0.016 s for this frame
int             Timer_Update();             // once a frame, at the end of the main loop
// Tests replace the platform's performance counter; nullptr puts the platform's back.
using TimerSourceFn = uint64_t (*)();
void            Timer_SetSource(TimerSourceFn counter, TimerSourceFn frequency);

// ---- main loop ------------------------------------------------------------------------------
extern int      Quit_Requested;             // the loop ends after the frame that set it
extern int      Idle_State;                 // 0 active; 1 idle mode (minimised, hidden, full screen); 2 unfocused
extern int      Frame_Counter;              // frames run since start; +1 at the end of each frame
extern int      KeyHit_S, KeyHit_D, KeyHit_E, Key_R_Hit, KeyHit_O;   // presses read once a frame
extern int      Key_LCtrl_Down, Key_LShift_Down;                     // held at the top of the frame
extern int      Debug_Mode;                 // left Ctrl + I; stays on for the run
extern int      Show_FPS;                   // the frame-rate panel of the developer overlay
extern int      Step_Mode;                  // single-frame stepping (developer key)
extern int      Game_paused;                // 0 play runs; 1 stopped by a box or scroll; 2 no board step
extern int      Ingame_HoldFlag;            // the main loop paused the match itself
int             GUI_RelayoutAll();          // re-place every screen after a change of screen size
void            Main_Frame();               // one pass of the main loop
int             Main_Loop();                // frames until a quit; then the exit sequence; exit code
void            Main_ExitSequence();        // save match, scene, folders, config keys, progress
void            Idle_Frame();               // the idle mode's screen: "..." centred
// The exit save judges by the mode the player was really in: while idle, the mode before it.
int             Exit_SaveMode(int mode, int idle_state, int mode_before_idle);
// The board flag of the exit save for that mode; from_level is Match_MinigameFromLevel as it was
// before anything was left.
int             Exit_BoardFlag(int mode, int from_level);

// ---- start-up -------------------------------------------------------------------------------
extern const char* const Game_Title;        // "Glintrow Frostdale": window title and data folder name
extern std::string Incbin_Prefix;           // "incbin::"
extern int      Widescreen_Locked;          // the desktop is too small for the wide-screen layout
extern PlatImage* img_screen_copy;          // blank screen-sized work image
extern PlatImage* Level_BgImage;            // blank work-image-sized image until a level grabs one
// The process: start-up, loop, exit code. The embedded files are the program's own (main.cpp
// passes PlatPack_Builtin); they are registered first, each name once.
int             Program_Entry(int argc, char** argv, const PlatPackEntry* embedded, size_t count);
int             Program_Main();             // runs once; the exit code
int             GUI_InitAll();              // every screen's set-up, in the fixed order
int             Program_ArgCount();         // the command line, kept for Args_ParseVideo
char**          Program_Args();

// The desktop checks of start-up, as a pure function of the desktop and the screen flags.
enum DesktopAction : int {
    DESKTOP_OK = 0,                         // go on (possibly with changed flags)
    DESKTOP_NO_WINDOW = 1,                  // too small for a window: WINDOWED_MODE 0 written, stop
    DESKTOP_INVALID = 2,                    // the size could not be read: stop
    DESKTOP_TOO_SMALL = 3,                  // below the smallest layout (1024x768): stop
};
struct DesktopCheck {
    DesktopAction action = DESKTOP_OK;
    std::string   notice;                   // what to tell the player when stopping
    int  lowres = 0, widescreen = 0, widescreen_locked = 0;   // resulting flags
    int  wanted_w = 0, wanted_h = 0;        // the wanted screen size, 0 = leave it
};
DesktopCheck    Startup_DesktopCheck(int w, int h, int windowed, int lowres, int widescreen);

// Fatal errors: one line on stderr (and a notice box when a display is up), the platform shut
// down, the process ends with the code.
[[noreturn]] void Core_Fatal(const std::string& message, int exit_code = 1);

// ---- developer mode (core/devkeys.cpp, core/devpanels.cpp) ----------------------------------
extern int      Cheat_Mode;                 // E in the main menu; arms the story and scene keys (scenes own it)
extern int      Edited_Folder;              // inventory folder the folder keys act on (17)
extern int      Dev_SceneNbr;               // scene H reloads (74)
extern int      Dev_CastleSceneNbr;         // castle scene C starts (28)
extern int      Dev_LastFolder;             // folder the previous X made
extern int      DevKey_HoldMs, DevKey_RepeatCount, DevKey_RepeatInterval;   // F2's auto-repeat
extern int      Dev_Reloading;              // 1 while H reloads a scene
extern int      Chapter;                    // 0..2, stepped by Q
// The players screen and the name box set their UI functions here: while one is on top, no
// developer key acts and no panel is drawn (a name is being typed).
inline constexpr int DEBUG_NAME_DIALOGS = 2;
extern int    (*Debug_NameDialogs[DEBUG_NAME_DIALOGS])();
void            Debug_QueueWatches();       // the 33 watch values, each debug frame
void            Debug_OverlayAndKeys();     // the panels and the developer keys, debug mode only
void            Debug_DrawPanels();         // watch values, cheat panel, frame-rate panel
long            Debug_MemoryUsed();         // bytes the C library's allocator hands out now
// One frame of F2: 1 when a step fires (a press, or held past the repeat interval).
int             DevKey_F2Step(int pressed, int held, float frame_ms);
int             DevKey_Adjust(int value, int vk);   // keypad +/-, Page Up/Down on a number
void            DevKey_ChapterStep();       // Q: the next story chapter
void            DevKey_NextCastle();        // right Ctrl + V: the next castle, its scene and folder

// ---- configuration keys shared by every subsystem (config.txt; loaded by Config_Load) ---------
extern int      WINDOWED_MODE;              // 0 full screen, 1 window
extern int      WIDESCREEN_MODE;            // the wide-screen layout
extern int      LOWRESOLUTION_MODE;         // the 1024x768 layout
extern int      SMALLGEMS_MODE;             // 56-pixel cells instead of 64
extern int      VIDEO_DRIVER;               // 1: page flips wait for vertical sync
extern int      LEVELS_COUNT;               // number of the last level
extern int      USERS_COUNT;
extern int      SLOW_PC;
extern float    BG_LIGHT;
extern int      PLAYER_CRT;                 // current player slot 0..9
inline constexpr int PLAYERS_MAX = 10;
extern float    FX_VOL[PLAYERS_MAX], Mus_Vol[PLAYERS_MAX], Amb_Vol[PLAYERS_MAX];   // per player (config.bin)

// ---- data folder and wallpaper export -------------------------------------------------------
extern std::string Data_Folder;             // per-user data folder, no trailing slash; never ""
                                            // once GetAppDataFolder has run
// Where the data folder is: GLINTROW_DATA_DIR, else the user data home + "/" + Game_Title.
// "" with *error set when no home is known. Does not create anything.
std::string     DataFolder_Path(std::string* error);
// Finds and creates the data folder into Data_Folder; false with *error when it cannot be made.
bool            DataFolder_Make(std::string* error);
// Start-up's form: on failure says so on stderr and stops the game (never writes to "/").
void            GetAppDataFolder();

#pragma pack(push, 1)
struct BitmapInfoHeader {                   // the 40 bytes after the 14-byte BMP file header
    int32_t biSize = 0, biWidth = 0, biHeight = 0;
    int16_t biPlanes = 0, biBitCount = 0;
    int32_t biCompression = 0, biSizeImage = 0, biXPelsPerMeter = 0, biYPelsPerMeter = 0;
    int32_t biClrUsed = 0, biClrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfoHeader) == 40);

int             Bmp_RowPitch(int width);    // width x 3 rounded up to a multiple of 4
int             Img_ToBmp(const PlatImage* img, PlatWriteStream& out);   // 1, or 0 when unreadable
std::string     Wallpaper_Path(int n);      // Data_Folder + "/wallpaper_<n>.bmp"
extern PlatImage* Wallpaper_PreviewImg;     // the picture the wallpapers screen shows (the screen sets it)
void            Wallpaper_Create(int n);    // from Wallpaper_PreviewImg, unless a whole file exists
bool            Wallpaper_Set(const std::string& path);   // not supported here: false, logged

// ---- logging (core/font.cpp) --------------------------------------------------------------------------------
void            Log_Print(const std::string& line);    // one line on standard output
void            Log_Debug(const std::string& line);    // writes nothing in this build

// ---- scripted input (GLINTROW_SCRIPT) -------------------------------------------------------
enum ScriptOp : int {
    SCRIPT_KEY, SCRIPT_MOUSE, SCRIPT_PRESS, SCRIPT_RELEASE, SCRIPT_WHEEL, SCRIPT_TEXT,
    SCRIPT_SHOT, SCRIPT_DUMP, SCRIPT_QUIT, SCRIPT_CONVERSATION, SCRIPT_WINDOW,
};
struct ScriptAction {
    int         frame = 0;                  // run at the start of the frame Frame_Counter names
    ScriptOp    op    = SCRIPT_QUIT;
    int         a = 0, b = 0;               // key: vk, 1 down / 0 up; mouse: x, y; press: button; wheel: delta;
                                            // conversation: id, flags
    std::string text;                       // text: the characters; shot, dump: the file
    int         line  = 0;                  // line number in the script
};
// Parses a whole script. Bad lines are skipped, each with "FILE:LINE: why" in *errors.
std::vector<ScriptAction> Script_Parse(const std::string& text, const std::string& file,
                                       std::vector<std::string>* errors);
bool            Script_Load(const std::string& path);   // errors on stderr; false when unreadable
void            Script_RunFrame(int frame);  // the actions of this frame, in script order
std::string     Script_DumpText(int frame);  // the "key=value" lines of a dump

// ---- shared helpers -------------------------------------------------------------------------
struct Point { int x = 0, y = 0; };
struct Rgb {
    int r = 0, g = 0, b = 0;
    void Set(int r_, int g_, int b_) { r = r_; g = g_; b = b_; }
};
struct activeViewPort { int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; };
extern activeViewPort* ViewPort;            // made at start-up; its fields stay 0

int             Str_ToInt(const std::string& text);    // " -12", "$1F", "%101"; no digits -> 0
int             Math_RoundNearest(float x);             // halves away from zero
double          Geo_DistPointRect(int px, int py, int x, int y, int w, int h);
// Where the line through points 1 and 2 meets the line through 3 and 4. False (out untouched)
// when the lines are parallel; vertical lines are handled exactly.
bool            Geo_LineIntersect(double x1, double y1, double x2, double y2,
                                  double x3, double y3, double x4, double y4,
                                  double* out_x, double* out_y);
float           Ease_Pow(float a, float b, float t, float power, int in_out);

int64_t         Core_ClockMs64();           // the millisecond clock, widened across its wrap
