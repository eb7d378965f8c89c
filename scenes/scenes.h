// scenes/scenes.h — hidden-object scenes, castles, conversations and inventory folders as the
// rest of the game calls them: start-up, the scene and castle mode handlers, the per-frame folder
// passes and the saves at exit. Not for the scene engine's insides (scenes/hog.h). Conversations,
// playable scenes and inventory folders are real; castles are stand-ins for now (scenes/scenes_standin.cpp).
#pragma once

#include <string>
#include <vector>

#include "scenes/inv.h"

class GUIBtn;
struct PlatImage;

// ================================================================================================
// Conversations: portraits and lines of "conversations.txt", shown one line at a time over any
// screen as a dialog of the dialog stack. The line table doubles as a text table (FindInDlg).
// ================================================================================================
inline constexpr int CONV_CHARS_MAX = 64;           // characters of one file
inline constexpr int CONV_DLGS_MAX  = 700;          // dialog ids 0..699
inline constexpr int CONV_LINES_MAX = 11200;        // lines of one file
inline constexpr int CONV_START_ADD_FLAG2 = 10000;  // Start(10000 + id): dialog id with flag 2

enum : int {                                // ConvDlg::flags and the flags of ConvDlg::Start
    CONV_FL_GRAB    = 0x1,                  // the screen as it is becomes the background
    CONV_FL_CAPTION = 0x2,                  // CLICK_TO_CONTINUE under the box, text 6 px higher
    CONV_FL_MODAL   = 0x4,
};

enum : int {                                // ConvChar::alignment, from the position word
    CONV_POS_RIGHT, CONV_POS_LEFT, CONV_POS_TOP_LEFT, CONV_POS_BOTTOM_LEFT, CONV_POS_TOP_RIGHT,
    CONV_POS_BOTTOM_RIGHT, CONV_POS_BOTTOM_CENTER, CONV_POS_TOP_CENTER, CONV_POS_BOTTOM_TXTRIGHT,
    CONV_POS_BOTTOM_TXTLEFT, CONV_POS_TOP_TXTRIGHT, CONV_POS_TOP_TXTLEFT,
    CONV_POS_COUNT,
};
enum : int {                                // ConvChar::frame, from the frame word
    CONV_FRAME_LARGE, CONV_FRAME_SMALL, CONV_FRAME_NONE_SMALL, CONV_FRAME_NONE_LARGE,
    CONV_FRAME_COUNT,
};

// The conversations the game starts or looks up by number. Each has a line 0 in the shipped file.
enum : int {
    CONV_QUESTION_MARK      = 7,            // an object still to be discovered
    CONV_MANA_VIAL          = 9,            // what the mana vial is for
    CONV_LOCKED             = 38,           // a locked object
    CONV_MANDATORY_PENDING  = 40,           // a purchase that must be made first
    CONV_FIRST_MEETING      = 71,           // the first scene: the elder shows how to look around a room
    CONV_WRONG_CLICK        = 111,          // a click beside the objects of a scene
    CONV_TOOLTIP_TIMED      = 241,          // tooltips of the game-style button, by the style shown
    CONV_TOOLTIP_MOVES      = 242,
    CONV_TOOLTIP_RELAXED    = 243,
    CONV_TOOLTIP_CHOOSE     = 244,          // no style chosen yet
    CONV_LEAVE_LEVEL        = 382,          // leaving a level for the main menu
    CONV_MAHJONG_COMPLETED  = 351,
    CONV_SUDOKU_HELP        = 352,
    CONV_MAHJONG_HELP       = 353,
    CONV_HAMMER_REFILL      = 603,
    CONV_NO_HIGH_RESOLUTION = 619,          // the screen allows neither high resolution nor full screen
    CONV_RESOLUTION_IN_MENU = 623,          // the resolution changes only in the main-menu options
    CONV_FULLSCREEN_IN_MENU = 625,          // full screen switches only in the main-menu options
    CONV_OPTIONS_HINT       = 631,
    CONV_CHOOSE_STYLE_FIRST = 632,
    CONV_REPORT_SENDING     = 658,          // the game report is being sent; modal by its own flags
    CONV_REPORT_SENT        = 659,
};
// Every id above: the shipped file has each of them (the data check reads this list).
inline constexpr int CONV_KNOWN_IDS[] = {
    CONV_QUESTION_MARK, CONV_MANA_VIAL, CONV_LOCKED, CONV_MANDATORY_PENDING, CONV_FIRST_MEETING,
    CONV_WRONG_CLICK, CONV_TOOLTIP_TIMED, CONV_TOOLTIP_MOVES, CONV_TOOLTIP_RELAXED,
    CONV_TOOLTIP_CHOOSE, CONV_LEAVE_LEVEL, CONV_MAHJONG_COMPLETED,
    CONV_SUDOKU_HELP, CONV_MAHJONG_HELP, CONV_HAMMER_REFILL, CONV_NO_HIGH_RESOLUTION,
    CONV_RESOLUTION_IN_MENU, CONV_FULLSCREEN_IN_MENU, CONV_OPTIONS_HINT, CONV_CHOOSE_STYLE_FIRST,
    CONV_REPORT_SENDING, CONV_REPORT_SENT,
};

class ConvChar {
public:
    int         id = 0;                     // index in ConvChars, in file order
    std::string name;                       // matched without regard to case
    int         alignment = CONV_POS_LEFT;  // CONV_POS_*
    int         no_dark_line = 0;           // 1: no dark band behind the text
    std::string img_filename;               // "./images/gui/conversations/" + portrait; "" refused
    std::string background_img_filename;    // the same folder + background, or ""
    PlatImage*  img = nullptr;              // portrait, loaded by Create
    PlatImage*  background_img = nullptr;   // loaded when the character opens a conversation
    int         frame = CONV_FRAME_LARGE;   // CONV_FRAME_*

    static void Create(const std::string& img, const std::string& bg, const std::string& name,
                       const std::string& pos, const std::string& frame, const std::string& dark);
    static void ReadAllFromFile(const std::string& text);
    static int  IdxFromName(const std::string& name);   // -1 when none
};

class ConvLine {
public:
    int         id = 0;                     // index in ConvLines
    int         char_id = 0;                // the speaker, index in ConvChars
    int         dlg_id = 0;
    std::string text;
    int         id_in_dlg = 0;              // number within its dialog, from 0, dropped lines counted

    static void Create(int dlg_id, int id_in_dlg, int char_id, const std::string& text);
    static void Parse(const std::string& text, size_t start, int dlg_id, int index);
    static int  FindInDlg(int dlg_id, int index);   // table index of the first such line; -1 none
    void        Draw();
    void        Update();                   // once a frame: the fade of the current line
    void        OnKey();                    // the player asks for the next line
    static void SetCrt(int index, int keep_alpha);
    void        GoNext();
    int         CheckLastLine();            // 1 when no line follows in its dialog
};

using ConvUIHook = int (*)();               // 1 lets the dialog's own input through

class ConvDlg {
public:
    int         id = -1;                    // dialog id and index in ConvDlgs; -1: no such dialog
    int         lines_count = 0;            // LINE entries read for it, dropped ones too
    PlatImage*  img_bg = nullptr;           // the grabbed screen or the loaded background
    std::string img_bg_filename;            // background file named by the file; "" none or refused
    int         flags = 0;                  // CONV_FL_*, as the file gives them
    ConvUIHook  custom_ui = nullptr;        // nullptr: the default, which lets the input through

    static void Create(int id, int flags, const std::string& bg);
    void        EndParse(int count);
    static void ReadAllFromFile(const std::string& text);
    static void Start(int id, int flags);   // flags 0: the dialog's own; 1: grab the screen
    static int  Setup();                    // the dialog stack's callbacks; UI is the identity
    static int  UI();                       //   Dlg_IsTop(ConvDlg::UI) tells a conversation is on top
    static int  Draw();
    void        Finish();
};

extern ConvChar ConvChars[CONV_CHARS_MAX];
extern ConvDlg  ConvDlgs[CONV_DLGS_MAX];
extern ConvLine ConvLines[CONV_LINES_MAX];
extern int      ConvChars_Count;            // characters read
extern int      ConvDlgs_Count;             // highest dialog id read + 1
extern int      ConvLines_Count;            // lines kept
extern int      Dialog_Seen[CONV_DLGS_MAX]; // 0 never shown, 1 started, 2 finished; callers may
                                            // write their own marks (the main menu writes 3)

// conv_dlg_crt_id, the id on screen, is declared in core/gui.h: the dialog stack clears it
extern int      conv_dlg_last_finished;     // -1 while one runs
extern ConvDlg* conv_dlg_crt;               // the running dialog, or nullptr
extern int      conv_line_crt_idx;          // table index of the current line; -1 after loading
extern ConvLine* conv_line_crt;             // the current line, or nullptr
extern int      conv_line_state;            // 0 fading in, 1 shown, 2 fading out (others may set 2)
extern float    conv_alpha;                 // 0..1 fading in, down to -0.1 fading out
extern int      conv_font;                  // index in the font table

int     Conv_LoadAll();                     // "conversations.txt" of the language folder; rebuilds
                                            // the tables in place; returns the dialogs read
void    Conv_DebugCycle();                  // developer aid: C starts the dialogs one by one
// Conv_TooltipText (line 0 of a dialog) and Conv_IsOnTop (Dlg_IsTop(ConvDlg::UI)) are declared in
// core/gui.h: the buttons' tooltips read them.

// ================================================================================================
// Hidden-object scenes as the rest of the game calls them (scenes/hog_*.cpp; the engine's insides
// are in scenes/hog.h)
// ================================================================================================
inline constexpr int HOG_BTN_COUNT = 9;
extern GUIBtn*  hog_btns[HOG_BTN_COUNT];    // scene buttons; nullptr until made
int     Hog_CreateButtons();
int     Hog_LayoutButtons();
void    Hog_Frame();                        // frame of GAME_MODE_HOG
void    Hog_OnEnter();                      // enter action of GAME_MODE_HOG
void    Hog_OnExit();                       // exit action of GAME_MODE_HOG (empty)
int     Hog_Input();                        // the scene's input step of a frame (scene and castle modes)
void    Hog_DrawOverlay();                  // the scene buttons, the screen fade, effect layer -1
void    Hog_DrawObjects();                  // the objects at the scene's alpha, then the plain state
int     Hog_DrawScene(int no_corners);      // a scene behind another mode: drawn and given the pointer
int     Scene_Start(int id, int mode);      // a backdrop or page scene; the mode stays; 1 started
int     Hog_Exit(int save, int keep_mode);  // leave the running scene; keep_mode 1 leaves the mode
void    Hog_ExitHelpPage();                 // a help page goes: no save, no mode change
int     Hog_PayMoneyBonus();                // the gold-bonus box's OK: the scene's gold to the purse
int     Hog_SaveFile(int mode, int copy, int sorted);   // (1, 0, 0): the player's running copy
void    Castle_Frame();                     // frame of GAME_MODE_CASTLE
int     Castle_Input();                     // the castle's own keys, then the scene buttons
int     Castle_DrawTreasure();              // the gems counter at the top right, fading in
int     Castle_DrawCompletedTitle(int x, int y, const std::string& text);   // the fan of light and the title
std::string Castle_LevelTitle();            // the level title of the castle screen (at most level 100)
int     Castle_PartsBought(int* total);     // parts of the current castle's folder bought; total in *total
std::string Castle_PartSlots();             // the parts offered now as "id@x:y,...", screen points (dump)
// The auto-player in the castle mode (GLINTROW_AUTOPLAY=1), once a frame: it buys, through the
// pointer, every part it can pay for, layer by layer, then leaves by the exit-castle button.
void    Castle_AutoPlayStep();
// The auto-player in any other scene (GLINTROW_AUTOPLAY=1), once a frame: it turns the lines of a
// conversation over the scene and clicks each thing still to be found.
void    Scene_AutoPlayStep();
extern float    Castle_TitleAngle, Castle_TitleFrame;   // the completion title's fan: turn and frame
extern float    Castle_CounterAlpha;        // the treasure counter's fade-in, 0 at each castle start
extern int      hog_crt;                    // the current scene, -1 none
extern int      Game_Mode_When_Entering_HOG;    // where a scene returns to
extern int      hog_completed;              // 0 running, 1 completed, 2 handled; -1 test stopped
extern int      Match_HOG_Money_Bonus;      // gold of the running scene (its script's money_bonus)
extern int      HogGoldBonus_Amount;        // what the gold-bonus box shows and pays
extern int      Hog_HintUsed;               // hints given since the level began (the time-bonus box)
extern int      Hog_WrongClicks;            // wrong clicks answered in this run
int     Hog_ObjectsLeft();                  // objects the scene's completion still waits for
int     Hog_HeldId();                       // id of the scene object being dragged; -1 none
int     Hog_CheckCompletion();              // the running scene's completion test, once a frame
extern int      HogBtns_X, HogBtns_Y;       // the scene button bar's corner
void    Hog_DrawDebugInfo();                // the developer's list of the scene's objects (J held)

// ---- what the match-3 mode asks of the inventory (the folders themselves: scenes/inv.h) ---------
int     Scene_IsCompleted(int scene);       // 1 when the scene was finished
// Every init_inventory_object call: its use id here and the whole call in Scenes_StandinCalls
// (tests read them).
extern std::vector<int> Inv_Record;

// ---- what the match save carries of the scenes and conversations ---------------------------
inline constexpr int HOG_SCENES   = 256;    // scene ids
extern int      Hog_state[HOG_SCENES];      // bits 1 started, 2 completed, 4 visited, 8 skipped
extern int      Hog_Buttons_states;         // the scene buttons shown, a mask
int     Hog_Start(int scene, int resume);   // resume 1: from the player's running copy; 1 started
                                            // (records "Hog_Start(id,mode)" in Scenes_StandinCalls)
// Castle 1..9 from its scene's running copy once visited, else from its script; a castle whose
// script does not ship shows its wallpaper's landscape a moment. 1 started.
int     Castle_Start(int castle);
int     Castle_StartCurrent();              // Castle_Start(Current_Castle)
// Castle scene id in the castle mode (mode 1: the running copy once visited); the mode changes only
// once the scene's objects were read. 1 started.
int     Castle_StartScene(int id, int mode);
// A scene started for a test run: a castle script (castle_on, castle_id=k) starts castle k on this
// scene with its folder, as the story does; any other as a playable scene. 1 started.
int     Scene_StartForRun(int scene);
void    Hog_ApplyButtons(int mask);         // 0: the castle's default buttons
void    Inv_SetupFolders();                 // the shop folders found or made and laid out
// The level's inventory folder f (0 none): made and laid out, the bought refills given.
void    Inv_SetupLevelFolder(int folder, int level_running);
int     Inv_ObjectState(int folder, int object);   // the object's state bits; 0 when absent
// Draws the scene once onto the screen from a pool of its own (the running scene is not touched);
// a scene without script draws one of the winter landscapes.
int     Hog_RenderOnce(int scene);

// ---- what the story, its fades and its boxes use of the scenes and castles ----------------------
int     Hog_CheckCompletion();              // the completion test; read hog_completed afterwards
extern int      hog_skipped_mode;           // how the scene was left: 0 played, 4 skipped by the box
extern int      Hog_ForceFinish;            // 1: every object of the scene is being finished
extern float    Hog_Alpha;                  // opacity of the whole scene's drawing
inline constexpr int CASTLES = 9;           // castles 1..9; the delivered story reaches six
void    Castle_CreateFolder();              // the current castle's inventory folder, shown
// (CastleInv_FindAffordableObj, the castle folder's first part that can be bought: scenes/inv.h)

// Calls the stand-ins above received, as "Name(args)", oldest first (tests).
extern std::vector<std::string> Scenes_StandinCalls;

// ---- what the developer keys and overlay ask of the scenes and folders (stand-ins) -----------------
extern int      Castle_Item_Mandatory_id;   // that castle part
extern int      Current_Castle_Folder;      // the castle's folder shown; 0 hidden
