// spells/spells.h — spells, in-game interface, shop, wizards and tutorial as the rest of the game
// calls them: their start-up, layout, mode handlers and per-frame tutorial calls. Not for the
// board's own rules. The bodies are stand-ins for now (spells/spells_standin.cpp).
#pragma once

#include <string>
#include <vector>

struct PlatImage;

int     Spells_Init();                      // the spell tables
int     Igi_Load();                         // HUD images and buttons
int     Igi_ResetCounters();                // each level start: the HUD's counters and the hourglass grains
int     Igi_Layout();                       // HUD layout for the current screen size
int     Igi_LayoutButtons();                // also centres the three message-box frames
extern PlatImage* Igi_FrameRight_Img;       // HUD side panel; its width - 37 covers the board zone

int     Shop_CreateBackButton();
int     Shop_LayoutBackButton();
void    Shop_Enter();                       // enter action of GAME_MODE_SHOP
void    Shop_UpdateDraw();                  // frame of GAME_MODE_SHOP

int     WizardsHall_Init();
void    WizardsHall_Enter();                // enter action of GAME_MODE_WIZARDS_HALL
void    WizardsHall_Exit();                 // exit action of GAME_MODE_WIZARDS_HALL
void    WizardsHall_Loop();                 // frame of GAME_MODE_WIZARDS_HALL

int     Tut_Init();
void    Tut_Update();                       // once a frame after the overlays
void    Tut_DrawArrow();                    // once a frame after the dialogs
extern int      Tut_Off;                    // tutorials switched off
extern int      tut_arrow_on;               // the arrow is shown

// ---- what the board and the match-3 mode use of the spells, the HUD and the tutorial --------
inline constexpr int MANA_LEVELS = 6;
inline constexpr int TUT_STEPS   = 151;
struct tut_coordinate {
    int x = 0, y = 0;                       // the point the step shows
    int arrow_type = 0;
    int condition = 0;                      // game-mode mask that arms the step; 0 disarmed, -1 any
    int timer = 0;                          // ms before it shows
};
extern tut_coordinate Tut_Steps[TUT_STEPS];
extern int      Tut_Done[TUT_STEPS];        // per step: bit 1 shown, bit 4 finished
extern int      Tutorial_Step;
extern int      Tutorial_crt;               // the step whose box is shown; -1 none
extern int      Mana_Capacity[MANA_LEVELS]; // 160 each
extern float    Revelation_Glow;            // 0..1 while the Revelation spell lights the room
extern int      Chains_Scan_Total, Some_Chains_in_That_Room;   // chained pieces seen by the drawing
extern int      SpellsRuning;               // running spell slots
extern int      Igi_Gold_X, Igi_Gold_Y, Igi_Hammer_X, Igi_Hammer_Y;   // HUD places, screen pixels
extern int      Igi_MenuOpened;             // times the in-game menu was asked for
void    Tut_Close(int close_dialog, int flag);
int     Spells_UpdateActions();             // 1 when a running spell holds the board step
void    Spells_DrawSticked();               // the spells stuck to the pointer
void    SpellBtn_DrawTooltip();
void    Igi_Draw();                         // the HUD over the board
void    Igi_OnMenu(int button);             // opens the in-game menu
// The treasure chest of the current size at (x, y); kind 0 the HUD's, 2 the level-won panel's.
void    Igi_DrawTreasure(int gems, int amulets, int x, int y, float alpha, int kind);
void    Igi_DrawBubbleNumber(int number, int x, int y);   // a number on its badge, centred at (x, y)

// ---- what the board asks of the spells and the shop ------------------------------------------
inline constexpr int SPELL_SLOTS      = 60;     // spell x 3 + level
inline constexpr int SPELL_BOARD_HOLD = 17;     // while this spell runs the board takes no input
extern int      Spellsticked;               // slots stuck to the pointer; the board keeps to the game zone
extern int      Spells_AnyOwned;            // 1: the player owns a spell (mana bottles may drop)
int     Spell_IsRunning(int spell);         // 1 when a level slot of the spell runs
int     Spells_OnTableClick();              // 1: no spell is stuck, the board keeps the click
void    Spell_Unstick(int slot);            // releases a slot stuck to the pointer
void    Spells_ForEach(void (*fn)(int slot), int only_enabled);
void    Bomb_ExplodeArea(int x, int y, int w, int h, int mode);   // cells
void    ShopBuy_HammerCharge();             // a hammer refill brought down on the board
void    WizardsHall_SetFromLevel(const int status[7], int counted, int wizard_crt);   // the level file's wizards

// What the stand-ins were asked to do (tests read it).
struct SpellsArea { int x = 0, y = 0, w = 0, h = 0, mode = 0; };
struct SpellsRecord {
    int running_spell = -1;                 // the spell the stand-in reports running (tests set it)
    int unstick_passes = 0;                 // Spells_ForEach with Spell_Unstick
    int hammer_charges = 0;
    std::vector<SpellsArea> explode_areas;
};
extern SpellsRecord Spells_Record;

// ---- what the match save carries of the spells and the wizards ------------------------------
struct SpellData {                          // one spell level's run-time state, saved whole
    int   spell, level, level_crt, enabled, runing, mouse_sticked;
    int   data1, data2, data3, data4, data5;
    int   d0, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11;
    float rdata1, rdata2, rdata3, rdata4;
};
static_assert(sizeof(SpellData) == 108);
extern SpellData Spell_Datas[SPELL_SLOTS];
extern int      SpellsAllowGame;

inline constexpr int WIZARDS = 7;
struct Wizard_Save_table {                  // a wizard as the match save keeps it
    int   Power_Level;
    float Refill_level, Refill_Speed;
};
static_assert(sizeof(Wizard_Save_table) == 12);
extern Wizard_Save_table Wizard_SaveArray[WIZARDS];
extern int      Wizard_Power;

void    Spells_ClearOwned();                // a new game owns no spell
void    Spell_Grant(int spell, int level);  // the player owns the spell at that level
void    Spells_ResetForLevel();             // a level start: no spell runs
void    Wizards_ToSaveArray();              // the wizards' saved values into Wizard_SaveArray
void    Wizards_FromSaveArray();            // and back
int     Wizard_CurrentId();                 // 0..6; -1 no current wizard
void    Wizard_Select(int id);              // the hall selects wizard id; -1 none
void    Wizards_ResetPower();               // every wizard's power level 0, the button released
void    Tut_Reset();                        // a new match: every step again
void    Tut_ArmForStage();                  // the steps of the stage about to run
// Shop items the skill counts (folder 101 spells, 102 hammers): owned when the item's state has
// bit 8.
int     Shop_ItemOwned(int folder, int item_id);
inline constexpr int SHOP_HAMMER_FOLDER = 102;
inline constexpr int SHOP_HAMMER_ALL    = 32;   // the third hammer: every hammer in hand
// What the stand-in shop says is owned (tests and the level seam, until the shop lands).
void    Shop_StandinSetOwned(int folder, int item_id, int owned);

// Calls the stand-ins above received, as "Name(args)", oldest first (tests).
extern std::vector<std::string> Spells_StandinCalls;
