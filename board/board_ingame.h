// board/board_ingame.h — the match-3 mode as the player sees it: the drawing of the board (cells,
// doors, portals, boxes, fog, pieces), the border frame of the void cells, the developer minimap,
// the per-frame handler of GAME_MODE_INGAME with its win and loss checks, the match counters, the
// hammers, the combo multiplier and the gem purse.
// Not for the board records (board/board.h) nor the match rules (board/board_play.h).
#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/board_play.h"
#include "core/core.h"

struct PlatImage;

// =============================================================================================
// Border frame (border.cpp)
// =============================================================================================
inline constexpr int BORDER_TYPES      = 12;   // corner piece types
inline constexpr int BORDER_STYLES     = 4;    // looks: room index mod 3, and 3 for no room / completed
inline constexpr int BORDER_HASH_SIZE  = 31;   // hashes of reachable combinations stay below 30
inline constexpr int BORDER_SIDES      = 4;    // full sides n, e, s, w

// the twelve piece types, by index
enum : int {
    BORDER_C1_SW, BORDER_C1_SE, BORDER_C1_NW, BORDER_C1_NE,
    BORDER_C2_NES, BORDER_C2_NWS, BORDER_C2_ESW, BORDER_C2_ENW,
    BORDER_C3_SW, BORDER_C3_NW, BORDER_C3_NE, BORDER_C3_SE,
};

// border_sides bits of a void cell: where the field lies, and which halves are straight sides
enum : int {
    BORDER_FIELD_BELOW = 1, BORDER_FIELD_LEFT = 2, BORDER_FIELD_ABOVE = 4, BORDER_FIELD_RIGHT = 8,
    BORDER_FULL_BOTTOM = 16, BORDER_FULL_LEFT = 32, BORDER_FULL_TOP = 64, BORDER_FULL_RIGHT = 128,
};

// One corner piece: side codes -1 (no constraint yet), 0 or 1, combined by AND. As a type it also
// holds the images of the four styles. A cell's four slots are made by the border frame and live
// for the whole run, like the board.
class BorderSlot {
public:
    int        N = -1, E = -1, S = -1, W = -1;
    PlatImage* imgs[BORDER_STYLES] = {};
    PlatImage* img_shadow = nullptr;         // loaded, never drawn by the board
    int        hash = 0;
    int        off_x[BORDER_STYLES] = {}, off_y[BORDER_STYLES] = {};
    int        room = 0;

    void        Reset();                     // every code -1
    // Draws the type this slot's codes make (nothing when no type has that hash); top-left at x, y.
    static void Draw(BorderSlot* slot, int x, int y, int style, int mode);
    static int  CheckEquals(const BorderSlot* a, const BorderSlot* b);   // 1 when the codes match
    static int  ComputeCellFullSides(const BorderSlot* ne, const BorderSlot* se, const BorderSlot* sw,
                                     const BorderSlot* nw, int sides);    // bits 16..128 to add
    // One cell's border at screen pixel (x, y); colour 0xRRGGBB tints (0 keeps the current colour).
    static void DrawCell(int x, int y, BorderSlot* ne, BorderSlot* se, BorderSlot* sw, BorderSlot* nw,
                         int sides, float alpha, int colour, int style, int mode);
    static void SetOnTable(BorderSlot* dst, int type);   // ANDs dst's codes with the type's
    int         ComputeHash() const;         // 2(N+1) + 7(E+1) + (S+1) + 5(W+1)
    static BorderSlot* Create(int index, int n, int e, int s, int w, const char* name);
};

extern BorderSlot* Border_Slots[BORDER_TYPES];   // the types, made by Border_Init
extern int      Border_HashTable[BORDER_HASH_SIZE];   // hash -> type index; -1 none
extern int      Border_HalfX, Border_HalfY;  // Tile_HalfDX / Tile_HalfDY when the types were made
extern PlatImage* Border_SideFull[BORDER_SIDES][BORDER_STYLES];   // by side n, e, s, w, then style
extern PlatImage* Border_SideFull0[BORDER_SIDES];   // file number 0, never drawn by the board
extern int      Border_ComputedRoom;         // Room_crt when the frame was last computed; -2 never

int      Border_Init();                      // start-up: types, hash table, images
void     Border_ComputeTable();              // after a level load and every change of the room
void     Border_MakeSlots();                 // the four slots of every cell that has none yet

// =============================================================================================
// Room minimap (minimap.cpp), a developer view
// =============================================================================================
inline constexpr int MINIMAP_CELL = 8;       // pixels per cell

extern int      minimap_on;                  // 1: drawn over the match-3 screen
extern int      minimap_x, minimap_y;        // screen pixel of cell (0, 0): 600, 20
extern float    minimap_zoom_x, minimap_zoom_y;
extern PlatImage* minimap_tile_img;          // "./images/tiles/mini_tile1.jpg", loaded at start-up

int      Minimap_Init();
void     Minimap_ComputeZoom();              // every level start: off, zoom 1
void     Minimap_Draw();                     // every frame of the match-3 mode; reads only
// What cell (x, y) shows: its colour, or *image set when the snow picture is drawn instead.
Rgb      Minimap_CellColor(int x, int y, bool* image);

// =============================================================================================
// Board drawing (board_draw.cpp)
// =============================================================================================
inline constexpr int TILE_IMAGE_KINDS = 3;   // empty, snow, ice

extern float    Cell_DrawAlpha;              // alpha of the cell being drawn
extern int      Tiles_left;                  // tile cells of the board: counted by the level check
extern int      Min_X_Vis, Max_X_Vis, Min_Y_Vis, Max_Y_Vis;   // current room's non-void extent seen
extern int      Img_CellAnim_Frames;         // 48: frames of the completed-cell animation
extern int      TileImg_Params[TILE_IMAGE_KINDS];   // frames of tile_empty, snow and ice (25 each)
extern int      Door_NearestX, Door_NearestY;   // pointed-out door of a completed room nearest the centre
extern int      Door_NearestDist;            // its Manhattan distance; 1000000 none

void     Board_ResetVisibleBounds();         // before a room's cells are seen again
int      Board_FogWeight(int x, int y);      // 0..12 (+2 at the board's edges)
void     Board_DrawCells();
void     Board_DrawBoxes();
void     Board_DrawFog();
void     Pieces_DrawAll(int pass);           // 0 every piece but stomper boxes; 1 stomper boxes
void     Portal_Draw(int x, int y, float alpha);
void     Door_Draw(int x, int y, float alpha);
void     Piece_DrawChain(int x, int y, PlatImage* img, int frame, float rotation, float scale_x,
                         float scale_y, float alpha);   // x, y board pixels of the cell corner
// The hover glow limit of a gem of `kind` d pixels (Manhattan) from the hovered cell's centre.
float    Piece_GlowLimit(int kind, int d);

// =============================================================================================
// Match counters (counters.cpp): every subsystem changes them through these adders
// =============================================================================================
extern int      Match_money;                 // gold of the match, never below 0
extern int      Match_Score;
extern int      Match_Lives;
extern int      NewLife_Score;               // score step of a life: 25000, 32000 in the timed style
extern int      Match_MovesLeft, Match_MovesLeftPrev;
extern int      Match_Mana;                  // below Mana_Capacity of Match_ManaLevel
extern int      Match_ManaUsedInLevel;
extern int      Match_PlayedTime, Match_LvlPlayedTime;   // ms of play in the match and the level
extern int64_t  Match_Time_Left;             // microseconds left in the timed style
extern int64_t  TimeBonus_Pending;           // microseconds earned, not yet added
extern int64_t  Alarm_TriggerTime;           // microseconds left at which the low-time box opens
extern int      AlarmTriggered;              // the low-time or low-moves box opened in this level
extern int      Life_SparkCount;             // lives given by the score (the life effects run)
extern int      Money_CoinsTossed;           // coins tossed from the gold counter by spending
extern int      Mana_FullCount;              // times the mana reached the capacity (full-mana effect)
void     Mana_FullEffect();                  // sparks and the mana bar's flash

void     Money_Add(int amount, int fly);
void     Score_Add(int points);
void     Score_AddMatch(int points);
void     Moves_Add(int delta);
void     Mana_Add(int delta);
void     PlayTime_Add();
int64_t  TimeBonus_FromMicros(int64_t us);   // 20 points a second
// The share of the level's limit still left, 0..1: time left / level time in the timed style,
// moves left / (moves of the level + 1) in the moves style, 1 in the relaxed style; 0 for a level
// whose limit is nothing (a level time of 0, a moves value of -1), never a division by zero. The
// coin drops grow the mana bottle chance as it falls (factor clamp(2 - share, 1, 2)).
float    Level_LimitShareLeft();

// =============================================================================================
// Hammers, combo multiplier and gem purse (hammers.cpp)
// =============================================================================================
inline constexpr int HAMMERS            = 3;
inline constexpr int HAMMER3_QUEUE_SIZE = 500;   // at most 499 queued pieces
inline constexpr int GEM_KINDS          = 14;
inline constexpr int PURSE_TIERS        = 4;

class Hammer {
public:
    PlatImage* img = nullptr;                // icon strip
    PlatImage* img_gray = nullptr;
    int        img_dx = 0, img_dy = 0, img_no = 0;
    int        x = 0, y = 0;                 // handle: half the frame
    int        points_enable = 0;            // meter points that unlock it
    int        (*On_LeftUp)(int x, int y) = nullptr;       // the strike on cell x, y; 1 struck
    int        (*ValidateCell)(int x, int y) = nullptr;    // 1 when it may strike cell x, y

    static Hammer* Create(int index, int dx, int dy, int frames, int x, int y, int points,
                          int (*on_leftup)(int, int), int (*validate)(int, int));
};

extern Hammer*  Hammers[HAMMERS];
extern PlatImage* Hammer_MapImages[HAMMERS];
extern int      Hammer_Points;               // the meter, saved with the match
extern float    Hammer_PointsShown;          // the meter as drawn
extern int      Hammer_Status;               // 0 none available, 1 available, 2 in hand
extern int      Hammer_Selected;             // 0..2
extern int      HAMMER_STATE;                // 0 all three, 1 first two, 2 first only, 3+ none
extern float    Hammer_PointsFactor;         // multiplier of meter gains
extern int      Match_Hammer_Points_OnWin;
extern float    Hammer_IconFrame, Hammer_PreviewFrame;
extern PieceRef Hammer3_Queue[HAMMER3_QUEUE_SIZE];
extern int      Hammer3_QueueCount;
extern float    Hammer3_Timer;               // seconds to the next queued piece
extern int      Hammer3_MarkedKind;          // kind the third hammer points at; 0 none
extern int      Hammer3_KindCounts[PIECE_RAINBOW];   // pieces per gem kind in the room
extern int      Hammer_Strikes;              // successful strikes (tests)
extern int      Hammer_Refusals;             // refused strikes (cross and sound 7)
extern int      Hammer_ThresholdEffects;     // 70 / 120 / 200 crossings with their effects
extern int      Match_saved_bought_hammer_refill;

extern int      Score_Multiplier;            // 1, 4, 8 or 16
extern int      Score_MultTimer;             // ms

extern int      GemPurse_Counts[GEM_KINDS];
extern int      GemPurse_Gathered[GEM_KINDS];
extern int      Match_ColorResSum;           // total in the purse
extern int      GemPurse_Capacity[PURSE_TIERS];
extern int      Treasure_Chest_Size;         // 0..3
extern int      Treasure_Flash_Timer;        // ms

void     Hammers_Init();
void     Hammers_Reset();                    // level start
void     Hammers_ResetMeter();
void     Hammers_SetState(int state);
void     Hammers_OnMatch(int by_player);
void     Hammers_AddPoints(int points, int silent);
void     Hammers_ThresholdEffect(int old_points, int new_points);   // a star ring and a sound per hammer reached
int      Hammers_MeterNotFull();
int      Hammers_BestForMeter();             // the hammer the meter and HAMMER_STATE allow; -1 none
void     Hammers_HandleUse();
void     Hammers_UpdateSelection();
void     Hammers_DrawInHand();
void     Hammers_DrawMeter(int x, int y);    // the HUD's meter, bar from (x, y)
void     Hammers_DrawIcon(int x, int y);     // the HUD's hammer icon, top-left at (x, y)
int      Hammer1_Use(int x, int y);
int      Hammer1_Validate(int x, int y);
int      Hammer2_Use(int x, int y);
int      Hammer2_Validate(int x, int y);
void     Hammer2_HitCell(int x, int y);
void     Hammer2_PreviewCell(int x, int y);
int      Hammer3_Use(int x, int y);
int      Hammer3_Validate(int x, int y);
void     Hammer3_Preview(int x, int y);
void     Hammer3_Step();
void     Hammer3_CountKinds();
int      Score_ApplyMult(int points);
void     Combo_Update();
void     ScoreMult_Reset();
int      GemPurse_Add(int kind, int amount, int silent);
int      GemPurse_InitCapacity();
void     GemPurse_Reset();

// =============================================================================================
// The match-3 mode frame, win and loss (ingame.cpp)
// =============================================================================================
inline constexpr int ALARM_MARKS = 12;

extern const int Alarm_TimeMarks[ALARM_MARKS];   // 20, 15, 10, 9 ... 1 seconds left
extern const int Alarm_MoveMarks[ALARM_MARKS];   // the same, moves left
extern float    Global_Alpha;                // board fade-in at level start, 0..1
extern int      LevelWinPhase;               // 0 playing, 1 tiles gone, 2 won and waiting
extern int      Win_SeqState;                // 0 none, 1 room popup pending, 2 all-tiles stars pending
extern int      Win_Delay, Loss_Delay;       // ms
extern int      Room_TilesLeft;              // tile cells left in the current room
extern int      BDPstillinRoom, BDP_Left, GoldTile_VisibleCrtRoom, BDP_Visible;
extern int      ClosestTile_X, ClosestTile_Y, ClosestTile_Dist;   // screen pixels; 1000000 none
extern int      ClosestItem_X, ClosestItem_Y, ClosestItem_Dist;
extern int      Tiles_LeftPercent;
extern int64_t  TimeLeft_Old;                // time left at the previous check, kept whole
extern int      BombHelp_Chance;             // per mille added to the bomb chance
extern int      IconPick_Timer;              // ms
extern int      Icons_ToComplete;
extern int      Overview_Timer, Overview_Timer2;   // ms of the hint arrows
extern float    LevelCheck_Factor;           // clock speed factor when above 0
extern int      Total_Time_played;           // ms
extern float    Pause_OverlayLevel;          // 0..0.8
extern int      DisplayFpsmode;              // 0, 1, 2
extern int      DevKeys_AutoMatch;           // the developer key's automatic matching (left Ctrl + middle button)
extern int      DevKeys_AutoMatchTimer;      // ms to its next move
extern int      Ingame_Frames;               // frames the mode ran in this level (tests)
extern int      Win_PopupCount, Win_StarRings;   // the all-tiles popups and star rings started

void     Ingame_Update();                    // frame of GAME_MODE_INGAME
void     Ingame_Tick();                      // one game step of the board
void     Ingame_Draw();                      // the board screen in its fixed order
void     Level_CheckWin();
void     Level_OfferTrade();
void     Level_CountTiles();                 // Tiles_left over the whole board, whatever was drawn
void     Doors_UpdateTargetFlags();          // door bit 4: the door leads to a room with tiles left
void     Room_ShowCompletedTitle();          // the completed-room title over the screen centre
void     HintArrows_Update();
void     Room_CompletedSparks(int x, int y, int delay);
void     Level_DrawBackground();
void     Level_StartState();                 // the frame's own state at a level start
int      BombHelp_FromSkill(float average, float target);   // the bomb help table

int      Ingame_PlayHintMove(int ref_x, int ref_y);   // the best move near a point, played at once

// The auto-player of tests (GLINTROW_AUTOPLAY=1): plays the move the game's hint finder offers
// through the game's own board input, working the pointer as a player does; brings tiles out of
// view into view and clicks the door to a room that still holds tiles; on the result screen it
// clicks on. Run at the start of a frame, before the input is read.
extern int      AutoPlay_On;                 // the auto-player plays (GLINTROW_AUTOPLAY, the tests)
inline constexpr int AUTOPLAY_BOXES_ONLY = 2;  // AutoPlay_On: it answers the boxes, makes no move
extern int      AutoPlay_Moves;              // swaps the auto-player made in this level
extern int      AutoPlay_Doors;              // doors it clicked in this level
void     AutoPlay_Reset();                   // a new level
void     AutoPlay_Step();
