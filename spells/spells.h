// spells/spells.h — spells, in-game interface, shop, wizards and tutorial as the rest of the game
// calls them: their start-up, layout, mode handlers and per-frame tutorial calls. Not for the
// board's own rules. The bodies are stand-ins for now (spells/spells_standin.cpp).
#pragma once

#include <string>
#include <vector>

struct PlatImage;

// ---- the in-game interface (igi_layout.cpp, igi_draw.cpp) ------------------------------------
// The frame round the board, the top bar (score, level, lives, tiles), the right column (gem
// chest, candle or moves, hammer, spells and mana, gold) and the menu, options and shop buttons.
class GUIBtn;
int     Igi_Load();                         // start-up: images, buttons, chests, hammers; then the layout
int     Igi_ResetCounters();                // each level start: the menu's and the chest's counters, the grains
int     Igi_Layout();                       // the column for the screen size, style, hammers and spells
int     Igi_LayoutButtons();                // the buttons; also centres the three message-box frames
void    Igi_PlaceHammers();                 // the hammers on the hammer panel, the hammer button on the first
extern PlatImage* Igi_FrameRight_Img;       // HUD side panel; its width - 37 covers the board zone
extern int      Igi_FrameRight_W;           // its width
inline constexpr int IGI_BUTTONS     = 27;  // slots by button id
inline constexpr int IGI_BTN_MENU    = 0;
inline constexpr int IGI_BTN_HAMMER  = 1;
inline constexpr int IGI_BTN_OPTIONS = 2;
inline constexpr int IGI_BTN_SHOP    = 3;
inline constexpr int IGI_BTN_SPELL0  = 7;   // slot 7 + s holds the button of spell s (1..6 made)
extern GUIBtn*  Igi_Buttons[IGI_BUTTONS];   // empty slots are nullptr
extern GUIBtn*  Igi_HallBtn;                // wizard panel: the hall (id 4), never shown
extern GUIBtn*  Igi_NextWizBtn;             // next wizard (id 5)
extern GUIBtn*  Igi_PrevWizBtn;             // previous wizard (id 6)
extern GUIBtn*  Igi_Hovered_Btn;            // the HUD button under the pointer this frame, or nullptr
extern int      Igi_Compact;                // 1: a screen at most 800 high, gem and amulet boxes
extern int      Igi_Gems_X, Igi_Gems_Y;     // chest centre (tall) or gem box corner (compact)
extern int      Igi_AmuletPanel_X, Igi_AmuletPanel_Y;
extern int      Igi_TimePanel_X, Igi_TimePanel_Y;   // the time panel, or the moves panel
extern int      Igi_Spells_X, Igi_Spells_Y; // the spell panel's corner; the mana bar at +68, +9
extern int      Igi_WizPanel_X, Igi_WizPanel_Y;     // the wizard panel's corner; y stays 0
extern int      Igi_TreasurePos_X, Igi_TreasurePos_Y;   // where the chest was last drawn
extern float    Igi_Flash_Alpha;            // the mana bar's flash, 0..1
extern int      Igi_Flash_Phase;            // 0 fading, 1 rising
extern int      Igi_Flash_Count;            // cycles left
extern int      Igi_Treasure_Frame, Igi_Treasure_Timer;   // the chest's frame and its ms
extern int      Igi_Effect_Flags;           // the shop's: 1 hammer charge, 2 mana, 4 a life bought
extern float    Igi_Panel_Alpha;            // the self-hiding panel's alpha
void    Igi_DrawTreasure(int gems, int amulets, int x, int y, float alpha, int kind);   // kind 0 HUD, 1 castle, 2 level won
void    Igi_DrawTreasureCount(int gems, int x, int y);   // "gems/" ending at x, then the capacity
void    Igi_DrawGoldNumber(int number, int x, int y);    // the gold plate centred on (x, y)
void    Igi_FlashStart(int count);          // the mana bar flashes count times (6 when mana is full)
void    Igi_FlashUpdate();
int     Igi_TogglePanel();                  // offered: the self-hiding panel on or off; -1 under a conversation
int     Igi_ToggleTutorialsOff();           // offered: Tut_Off flips; returns 0
int     Igi_OnOptions(GUIBtn* btn);
int     Igi_OnShop(GUIBtn* btn);
int     Igi_OnHammer(GUIBtn* btn);          // takes the hammer into hand, or puts it back
GUIBtn* SpellBtn_Create(int spell, int x, int y);
int     SpellBtn_OnClick(GUIBtn* btn);
int     SpellBtn_OnFrame(GUIBtn* btn);      // every frame: hidden, disabled or available
std::string Igi_HudButtonList();            // ids of the HUD buttons shown now, comma-joined (the dump)
// The wizard panel's pieces the HUD calls (wizard_panel.cpp).
void    WizardPanel_Update();
int     Igi_OnHall(GUIBtn* btn);
int     Wizard_Next(GUIBtn* btn);
int     Wizard_Prev(GUIBtn* btn);
float   Wizard_RefillLevel();               // the current wizard's power, 0 without one
extern int      Wizards_Count;              // wizards the level hands out; the cycling buttons show above 1

// ---- the shop (shop.cpp, shop_buy.cpp) -------------------------------------------------------
// The screen of GAME_MODE_SHOP: gold buys the wares of the inventory folders 100 (mana, hammer
// refill, lives), 101 (six spells in three levels) and 102 (three hammers, three chests). The
// inventory lays out, draws and sells them; a sold ware runs its purchase action below.
class InvFolder;
inline constexpr int SHOP_REFILL_FOLDER  = 100;
inline constexpr int SHOP_SPELLS_FOLDER  = 101;
inline constexpr int SHOP_BACK_BTNS      = 1;
inline constexpr int SM_SLOTS            = 1;
int     Shop_CreateBackButton();            // start-up: the back button, then its place
int     Shop_LayoutBackButton();            // after every relayout; nothing before the button exists
void    Shop_Enter();                       // enter action of GAME_MODE_SHOP
void    Shop_UpdateDraw();                  // frame of GAME_MODE_SHOP
void    Shop_Exit();                        // back to the level it was opened from, else the castle; saves
int     Shop_OnBack(GUIBtn* btn);           // the back button's click
void    Shop_DrawGold();                    // the gold panel under the banner, fading in
int     Shop_FolderHasAffordable(const InvFolder* f);   // 1: an offered ware costs at most the gold
int     Shop_CountAffordableFolders();      // shop folders with such a ware, 0..3
void    Shop_ApplyBombBonus();              // the bought bomb upgrades into the level's bomb bonus
extern GUIBtn*  Shop_BackBtn[SHOP_BACK_BTNS];
extern float    Counter_Alpha;              // 0..1: the shop's gold panel (and the castle's counter) fading in
class SM_Slot {                             // a ware's slot with three prices; offered, no screen uses one
public:
    int         btn_id = 0;
    int         txt_x = 0, txt_y = 0;
    std::string filename;
    int         price[3] = {};
    int         x3[3] = {}, y3[3] = {};
    static SM_Slot* Create(int index, int btn_id, const std::string& filename);   // nullptr outside SM_Slots
    void        SetCoords(int x0, int y0, int x1, int y1, int x2, int y2);
    void        SetTxtCoords(int x, int y);
    void        SetPrices(int p0, int p1, int p2);
};
extern SM_Slot* SM_Slots[SM_SLOTS];

int     WizardsHall_Init();
void    WizardsHall_Enter();                // enter action of GAME_MODE_WIZARDS_HALL
void    WizardsHall_Exit();                 // exit action of GAME_MODE_WIZARDS_HALL
void    WizardsHall_Loop();                 // frame of GAME_MODE_WIZARDS_HALL

// The tutorial (tut_engine.cpp, tut_box.cpp, tut_steps.cpp): hint boxes shown once each at their
// moment. Other folders arm a step by setting its condition and timer in Tut_Steps, and record
// its target point in its x and y.
int     Tut_Init();                         // start-up: the box's buttons, every step disarmed
void    Tut_Update();                       // once a frame after the overlays
void    Tut_DrawArrow();                    // once a frame after the dialogs
void    Tut_AfterLoad();                    // a loaded match: a shown step outside the table is none
std::string Tut_ShownList();                // steps shown or finished, comma-joined (the dump)
std::string Tut_ButtonPlaces();             // "OKX,OKY,CHECKX,CHECKY": the large box's button centres (the dump)
extern int      Tut_Off;                    // tutorials switched off
extern int      tut_arrow_on;               // 0 no arrow, 1 at a screen point, 2 at a board point
// The shown box closes only by a click near its arrow: true, and where that is on the screen.
bool    Tut_WaitsForClickAt(int* x, int* y);
// The shown box closes only when the hammer is taken up (1) or strikes (2); 0 otherwise.
int     Tut_WaitsForHammer();
// The shown box closes only by an action of its own elsewhere (the shop button's), or by Esc.
bool    Tut_WaitsForOwnAction();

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
extern float    Wizard_scale_Refill_bar;    // drawn fill of the HUD wizard gauge
extern int      Igi_Gold_X, Igi_Gold_Y, Igi_Hammer_X, Igi_Hammer_Y;   // HUD places, screen pixels
// Closes the shown step (finished for good), unpauses, hides the arrow; close_dialog 1 also
// takes the tutorial's own box off the dialog stack. The second argument is not used.
void    Tut_Close(int close_dialog, int flag);
void    SpellBtn_DrawTooltip();
void    Igi_Draw();                         // the HUD over the board
void    Igi_OnMenu(int button);             // closes the tutorial box, opens the in-game menu
void    Igi_DrawBubbleNumber(int number, int x, int y);   // a number on its badge, centred at (x, y)
// The screens the interface opens; the game flow sets them at start-up (nullptr: nothing opens).
extern void   (*Igi_MenuHook)();            // the in-game menu
extern void   (*Igi_OptionsHook)();         // the options screen

// ---- the spell table (spell_table.cpp) ------------------------------------------------------
// Spells are one-shot powers cast on the board. A spell id 0..19 has three levels; the table's
// index of (spell, level) is spell x 3 + level. Ids above 9 are the wizards' spells.
inline constexpr int SPELL_IDS        = 20;
inline constexpr int SPELL_LEVELS     = 3;
inline constexpr int SPELL_SLOTS      = SPELL_IDS * SPELL_LEVELS;   // 60
inline constexpr int SPELL_BOARD_HOLD = 17;     // while this spell runs the board takes no input
enum : int {
    SPELL_BOG_BLASTER_SHOP = 0,             // not registered (the Bog Blaster's twin)
    SPELL_CHAIN_LIGHTNING  = 1,
    SPELL_CHROMA_FRENZY    = 2,
    SPELL_CHAIN_BREAKER    = 3,
    SPELL_LAUNCHER         = 4,
    SPELL_BOMB             = 5,
    SPELL_FIREBALL         = 6,
    SPELL_MAGIC_CATCH_SHOP = 8,             // not registered
    SPELL_WIZ_CHAIN_BREAKER = 9,            // wizard 0's, paid with mana like the shop's
    SPELL_MAGIC_SWORD      = 14,
    SPELL_STOMPER          = 15,
    SPELL_BOG_BLASTER      = 16,
    SPELL_CHROMA_PATH      = 17,
    SPELL_REVELATION       = 18,
    SPELL_MAGIC_CATCH      = 19,
};
inline bool Spell_IsWizardSpell(int spell) { return spell > SPELL_WIZ_CHAIN_BREAKER; }

using SpellHook = int (*)(int index);       // every hook takes the table index; its result is unused
int     Spell_NoHook(int index);            // "no hook": does nothing; callers compare against it

class SpellType {                           // the definition of one spell level
public:
    int       spell = 0, level = 0;
    SpellHook OnInterfClick  = Spell_NoHook;    // its button was pressed
    SpellHook OnMouseSticked = Spell_NoHook;    // every frame while held on the pointer
    SpellHook OnTableClick   = Spell_NoHook;    // the board was clicked while held
    SpellHook Action         = Spell_NoHook;    // every frame while it runs
    int       level_max = 0;                // 3 for every registered spell
    int       mana = 0;                     // cost of a cast
    int       data1 = 0, data2 = 0, data3 = 0, data4 = 0;
    void      New();                        // hooks to no hook, every other field 0
};

struct SpellData {                          // one spell level's run-time state, saved whole
    int   spell, level;
    int   level_crt;                        // level-0 entry only: the owned level, -1 not owned
    int   enabled;                          // may be cast now (the HUD and the wizard button set it)
    int   runing;                           // its action runs
    int   mouse_sticked;                    // held on the pointer
    int   data1, data2, data3, data4, data5;
    int   d0, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11;
    float rdata1, rdata2, rdata3, rdata4;
};
static_assert(sizeof(SpellData) == 108);

extern SpellType* Spell_Types[SPELL_SLOTS]; // nullptr for an unregistered (spell, level)
extern SpellData Spell_Datas[SPELL_SLOTS];
extern int      SpellsRuning;               // running entries; never below 0
extern int      Spellsticked;               // entries held on the pointer; never below 0
extern int      SpellsAllowGame;            // 0: a running action holds the board this frame
extern int      Spell_Delay_Timer;          // ms to the Bog Blaster's blast
extern int      Spell_TimeStop_On;          // cleared at level start; nothing sets it
extern float    Revelation_Glow;            // 0..1 while the Revelation spell lights the room
extern float    SpellFrame_Anim;            // frame counter of the target frames
extern float    SpellFrame_Angle;           // degrees, wraps at 360
extern int      Spells_AnyOwned;            // 1: the player owns a spell (mana bottles may drop)

int     Spells_Init();                      // the spell tables (start-up)
SpellType* Spell_Register(int spell, int level, void (*init)(int index));
int     Spells_ForEach(void (*fn)(int index), int only_enabled);
int     Spells_ResetAll();                  // level start: nothing held, nothing runs, nothing enabled
void    Spells_ResetAfterLoad();            // a loaded match: the same, and owned levels made sound
int     Spells_UpdateActions();             // 1 when a running spell holds the board step
int     Spells_UpdateSticked();             // while drawing: the held spells' previews, Esc drops them
int     Spells_OnTableClick();              // 1: no spell is held, the board keeps the click
void    Spell_Cancel(int index);            // drops a held entry
void    Spells_CancelHeld();                // every held entry dropped, enabled or not
int     Spell_IsBusy(int spell);            // an entry of the spell is enabled, held or running
int     Spell_IsRunning(int spell);         // an entry of the spell runs
void    Spells_ClearOwned();                // a new game owns no spell
int     Spell_GetLevel(int spell);          // owned level, -1 none or a bad id
int     Spell_SetLevel(int spell, int level);   // level -1..2; -1 refused
int     Spell_GetIndex(int spell);          // spell x 3 + owned level; -1 not owned
int     Spell_SetData1(int spell, int value);   // the level-0 definition's data1
void    Spells_GrantSet();                  // developer key: six spells at their first level
int     Cells_AnyInRect(int (*test)(int x, int y), int x, int y, int w, int h);
int     Wizard_ResetPower();                // a wizard cast empties the current wizard's power
int     WizardBtn_ToggleHeld();             // flips the held look of the wizard button
int     Spell_HitCell(int x, int y);        // -1 stops a front, 0 nothing hit, 1 hit or passed
int     Bomb_ExplodeArea(int x, int y, int w, int h, int repeat);   // cells; repeat 1: bomb pieces
// The dump's lists, "spell.level" joined by commas: 0 the owned spells, 1 the held entries, 2 the
// running entries.
std::string Spells_DumpList(int what);
// The mana rule at the moment a cast takes effect: the cost once, and for a wizard spell the
// wizard's power emptied and its button shown cast.
void    Spell_PayCast(int index);

// ---- target scans (spell_scans.cpp) ---------------------------------------------------------
extern int      Chains_Scan_Total, Some_Chains_in_That_Room;   // chained pieces seen this frame
extern int      Some_ProxyFog_in_That_Level, ProxyFog_Count_Active;   // fog and box cells counted
extern int      Chain_Nearest_X, Chain_Nearest_Y;       // board px; 10000, 10000 none
extern int      ProxyFog_Nearest_X, ProxyFog_Nearest_Y; // board px; 2000, 2000 none
inline constexpr int CHAIN_NEAREST_NONE    = 10000;
inline constexpr int PROXYFOG_NEAREST_NONE = 2000;
int     Board_FindChains(int scope, int every);        // scope 0 current room, else the board
int     Board_FindFogOrProxy(int scope, int every);    // every 0: a column stops at its first hit
void    Spells_ScanTargets();

// ---- what the board asks of the shop ---------------------------------------------------------
void    ShopBuy_HammerCharge();             // a hammer refill brought down on the board
// The level file's wizards: status above 0 activates; counted keys; the wizard to make current.
void    WizardsHall_SetFromLevel(const int status[7], int counted, int wizard_crt);
// ---- the shop's purchase actions, run by a bought shop item of the inventory ------------------
void    ShopBuy_Mana();                     // uses 11, 14, 15
void    ShopBuy_Life();                     // uses 13, 16, 17
void    ShopBuy_BombBonus();                // use 18
void    ShopBuy_BombBonus2();               // use 19
void    ShopBuy_Chest1();                   // uses 20, 21, 22: the gem purse's tiers
void    ShopBuy_Chest2();
void    ShopBuy_Chest3();
void    ShopBuy_HammerState2();             // use 30: the first hammer
void    ShopBuy_HammerState1();             // use 31: the first two
void    ShopBuy_HammerState0();             // use 32: all three
// The spells sold under uses 40..92: ten times the spell's row (4 Bomb, 5 Fireball, 6 Chain
// Lightning, 7 Chroma Frenzy, 8 Chain Breaker, 9 Launcher) plus the level 0..2.
void    ShopBuy_Bomb0();  void ShopBuy_Bomb1();  void ShopBuy_Bomb2();
void    ShopBuy_Fireball0();  void ShopBuy_Fireball1();  void ShopBuy_Fireball2();
void    ShopBuy_Lightning0();  void ShopBuy_Lightning1();  void ShopBuy_Lightning2();
void    ShopBuy_Chroma0();  void ShopBuy_Chroma1();  void ShopBuy_Chroma2();
void    ShopBuy_ChainDestroy0();  void ShopBuy_ChainDestroy1();  void ShopBuy_ChainDestroy2();
void    ShopBuy_PathClear0();  void ShopBuy_PathClear1();  void ShopBuy_PathClear2();
// The wizards' level-ups sold under uses 100, 101 .. 700, 701 (wizard = use / 100 - 1).
void    ShopBuy_Wiz0Level1();  void ShopBuy_Wiz0Level2();  void ShopBuy_Wiz1Level1();  void ShopBuy_Wiz1Level2();
void    ShopBuy_Wiz2Level1();  void ShopBuy_Wiz2Level2();  void ShopBuy_Wiz3Level1();  void ShopBuy_Wiz3Level2();
void    ShopBuy_Wiz4Level1();  void ShopBuy_Wiz4Level2();  void ShopBuy_Wiz5Level1();  void ShopBuy_Wiz5Level2();
void    ShopBuy_Wiz6Level1();  void ShopBuy_Wiz6Level2();

// ---- the seven wizards and their hall (wizards.cpp, wizard_hall.cpp) -------------------------
// Each wizard owns a wizard spell and a power that fills while a level is played; at full power
// the wizard button casts the spell. Only level information files hand wizards out.
class GUIBtn;
extern GUIBtn*  Wizard_Btn;                 // the current wizard's button; nullptr none
inline constexpr int WIZARDS              = 7;
inline constexpr int WIZARD_POWER_LEVELS  = 3;   // power levels 0..2, one fill speed each
inline constexpr int WIZARD_HALO_SPRITES  = 60;
inline constexpr int WIZARD_FILL_STEP     = 1;   // Just_Fullfilled: the power passed a 1/150 step
inline constexpr int WIZARD_FILL_FULL     = 888; // Just_Fullfilled: the power became full
class TWizard {
public:
    static constexpr int Power_Level_MAX = 3;
    static constexpr int LIGHT_LEVEL_MAX = 5;
    int        Id = 0;                      // 0..6
    int        Power_Level = 0;             // 0..2
    float      Refill_level = 0;            // 0..1; 1 full, the spell ready
    float      Refill_Speed = 0;            // copied from Spell_fillSpeed every frame
    float      Spell_fillSpeed[WIZARD_POWER_LEVELS] = {};
    int        Just_Fullfilled = 0;         // 0, WIZARD_FILL_STEP, WIZARD_FILL_FULL; -1 greeted
    int        Current_bar_frame = 0;       // of the 64-frame gauge
    int        fading_bar_step = 0;         // above 0 rising
    float      fading_bar_alpha = 0;
    int        m_disabled = 0, m_activated = 0, m_invisible = 0, m_accessibleFromLevel = 0;
    GUIBtn*    m_btn = nullptr;             // its button in the hall
    float      Gfx_frame[WIZARD_HALO_SPRITES] = {};
    float      Gfx_angle = 0;               // degrees
    PlatImage* m_level_icon1_img = nullptr;
    PlatImage* m_level_icon2_img = nullptr;
    PlatImage* m_level_icon3_img = nullptr;

    virtual ~TWizard() = default;
    virtual void mInit(int id);
    virtual void mSetLevel(int level);
    virtual void Wizard_draw_filling_bar(); // offered: the gauge over the hall button
    virtual void mUpdateDraw();             // in the hall
    virtual void mDrawHalo();
};
class TWizardsHall {
public:
    static constexpr int MAX_GUI_BTNS = 2, BTN_GUI_0 = 0, BTN_GUI_1 = 1;
    PlatImage* m_bg_img = nullptr;
    PlatImage* m_table_img = nullptr;
    PlatImage* m_level_icon_imgs[2] = {};   // off, on
    GUIBtn*    m_gui_btns[MAX_GUI_BTNS] = {};   // back to the main menu, back to the level
    int        m_prev_current_wizard_id = -1;

    virtual ~TWizardsHall() = default;
    virtual void First_Init_Wizards();
    virtual void mLoop();
    virtual void mActivateWizard(int id);   // flips the wizard's activation
    virtual void mSelectWizard(int id);     // a negative id or one beyond 6: no current wizard
    virtual void mOnEnter();
    virtual void mOnExit();
    virtual void Wizards_Update_Refills();
    virtual void mCheckWizBtnStates();
};
extern TWizard  Wizards[WIZARDS];           // by id
extern TWizard* Wizard_crt;                 // the current wizard, or nullptr
extern TWizardsHall* g_WizardsHall;         // made once by WizardsHall_Init
extern int      Wizards_Active_Count;       // activated wizards
extern float    Wizard_Power;               // the current wizard's power as the panel uses it; 1 ready
extern int      Wizard_Switch_Timer;        // ms to the next check for an automatic switch
extern int      Wizard_RefillBar_X;         // screen x of the refill bar's centre
extern PlatImage* WizBtn_DefaultImg;        // the current wizard button's default picture
extern PlatImage* WizBtn_DisabledImg;
inline constexpr int WIZARD_SPELL[WIZARDS] = {SPELL_WIZ_CHAIN_BREAKER, SPELL_MAGIC_SWORD, SPELL_CHROMA_PATH,
                                              SPELL_BOG_BLASTER, SPELL_MAGIC_CATCH, SPELL_STOMPER,
                                              SPELL_REVELATION};
float   Wizards_RefillFactor();             // the style's and active count's factor of every refill
int     OnMouseUp_Wiz0(GUIBtn* btn);        // hall clicks: the wizard current, its activation flipped
int     OnMouseUp_Wiz1(GUIBtn* btn);
int     OnMouseUp_Wiz2(GUIBtn* btn);
int     OnMouseUp_Wiz3(GUIBtn* btn);
int     OnMouseUp_Wiz4(GUIBtn* btn);
int     OnMouseUp_Wiz5(GUIBtn* btn);
int     OnMouseUp_Wiz6(GUIBtn* btn);
int     OnMouseUp_Back(GUIBtn* btn);        // the hall's main-menu button
int     OnMouseUp_Next(GUIBtn* btn);        // the hall's resume button (and Esc)
void    ShopBuy_WizardLevel(int wizard, int level);   // what the fourteen ShopBuy_WizNLevelL do
void    Wizards_LevelStart();               // every wizard disabled and hidden, none current, no button
void    Wizards_DevAll();                   // developer key W: seven wizards, all full

// the wizard panel (wizard_panel.cpp)
int     Wizard_SelectReady();               // another ready wizard current; its id, -1 none, 0 refused
int     Wizard_Cycle(GUIBtn* btn, int direction);
int     Wizard0Btn_OnClick(GUIBtn* btn);
int     WizardBtn_OnClick(GUIBtn* btn);
int     WizardBtn_Cast(GUIBtn* btn);
int     WizardBtn_Draw(GUIBtn* btn);
void    Wizard_HammerParticles(int x, int y);   // dust from the pointer to the selected hammer
// The refill bar's scale over a row of the button's default picture: (last - first opaque pixel)
// / (bar width - 2); 0 and *centre untouched when the row has no opaque pixel or the bar is too
// narrow to scale.
float   WizardBtn_RowSpan(PlatImage* img, int row, int bar_w, float* centre);

// ---- what the match save carries of the spells and the wizards ------------------------------
struct Wizard_Save_table {                  // a wizard as the match save keeps it
    int   Power_Level;
    float Refill_level, Refill_Speed;
};
static_assert(sizeof(Wizard_Save_table) == 12);
extern Wizard_Save_table Wizard_SaveArray[WIZARDS];   // seven records of their own

void    Wizards_ToSaveArray();              // the wizards' saved values into Wizard_SaveArray
void    Wizards_FromSaveArray();            // and back, out-of-range values made sound
int     Wizard_CurrentId();                 // 0..6; -1 no current wizard
void    Wizard_Select(int id);              // the hall selects wizard id; -1 none
void    Wizards_ResetPower();               // a new match: every wizard at level 0, empty; no button
void    Tut_Reset();                        // a new match: every step again, nothing shown
void    Tut_ArmForStage();                  // level start and resume: the steps of the shown level
// Shop wares the skill counts (folder 101 spells, 102 hammers), found by their use code: owned
// when bought (state bit 8).
int     Shop_ItemOwned(int folder, int use);
inline constexpr int SHOP_HAMMER_FOLDER = 102;
inline constexpr int SHOP_HAMMER_SECOND = 31;   // the second hammer
inline constexpr int SHOP_HAMMER_ALL    = 32;   // the third hammer: every hammer in hand
// Marks the ware of a use code in a shop folder bought (owned 1) or not (0), making the shop's
// folders first when they are not there yet: the level seam's hammers, and tests.
void    Shop_SetItemOwned(int folder, int use, int owned);

// What the front end asks of the shop, the HUD and the tutorial arrow.
void    Shop_InitFolders(int show);         // the shop folders 100, 101, 102, laid out
void    WizardBtn_Create();                 // the HUD's wizard button for the current wizard
// Points the tutorial arrow at a screen point (board 0) or a board point, and shows it
// (tut_arrow_on = board + 1); flip 1 turns it to point left. The main menu points it at its style
// and options buttons.
void    Tut_SetArrow(int x, int y, int flip, int board);

// Calls the stand-ins above received, as "Name(args)", oldest first (tests).
extern std::vector<std::string> Spells_StandinCalls;

extern int      Shop_Return_Mode;           // the mode the shop was opened from: 1 a level (a scene sets it)
