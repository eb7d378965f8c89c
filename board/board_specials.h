// board/board_specials.h — the pieces that are more than gems: stomper boxes, bomb blasts, rainbow
// jokers, snowballs and their shots, golden and score-less pieces (specials.cpp); items to bring
// down, coins and mana bottles, frozen pieces, portals and their keys (items.cpp).
// Not for the match rules themselves (board/board_play.h) nor for drawing (board/board_ingame.h).
#pragma once

#include "board/board.h"

#include <string>
#include <vector>

struct PlatSound;

// =============================================================================================
// Special pieces (specials.cpp)
// =============================================================================================
// stomper box states (spelldata_state)
enum : int {
    STOMPER_WAITING  = 0,                    // the timer runs down to the next stomp
    STOMPER_STOMPING = 1,                    // the stamp animation runs; one stomp at its last frame
    STOMPER_CHARGING = 2,                    // each hit lowers the counter
    STOMPER_WAKING   = 3,                    // the drawing plays the waking frames, then 8 stomps
};
inline constexpr int   STOMPER_FRAMES        = 34;     // img_stomper strip
inline constexpr int   STOMPER_FRAME_MS      = 40;
inline constexpr int   STOMPER_FORCE_STOMP   = 2;      // the only force that stomps
inline constexpr int   STOMPER_INTERVAL_MS   = 1200;   // between two stomps
inline constexpr int   STOMPER_STOMPS        = 8;      // after waking
inline constexpr int   STOMPER_STOMP_FRAME   = 16;     // the stamp lands at the last frame, never before this
inline constexpr float STOMPER_FADE_OUT      = -1.25f; // per second while vanishing
inline constexpr float STOMPER_GONE_FADE     = 0.05f;  // at or below this the box leaves its cell
inline constexpr int   Launcher_Frame_Count  = 32;     // snowball and shot strips
inline constexpr float SHOT_START_SPEED      = 100.0f; // px/s, away from the snowball
inline constexpr float SHOT_ACCEL            = 300.0f; // px/s gained per second, whole steps per frame
inline constexpr float BOMB_HIT_FADE         = -1.05f; // per second: a piece a bomb hit fades out
inline constexpr int   BOMB_HIT_HOLD_MS      = 1000;   // the hit cell stays closed this long
inline constexpr int   BOMB_HIT_TILE_LAYERS  = 3;

int      Specials_Update();                  // every frame from the board step: items and stomper boxes
int      Piece_IsSwappable(const PieceRef& piece);   // 1 when a swap may move it
int      Stomper_Make(const PieceRef& piece, int counter, int unused, int armed);
void     Stomper_Hit(const PieceRef& piece);   // one hit on a charging box
int      Stomper_Update(const PieceRef& piece);   // timer, stomps and vanishing (states 0 and 1)
int      Stomper_Stomp(const PieceRef& piece);    // hits the five cells around and the cell below
void     Bomb_HitCell(int x, int y);   // one neighbour of a bomb a player match destroyed
PieceRef Rainbow_Create(int x, int y);   // board pixels; the piece takes its cell
PieceRef Snowball_Create(int x, int y, int direction);   // 0 across, 1 down, 2 both
PieceRef Golden_Create(int x, int y, int color, PlatImage* image);
PieceRef Scoreless_Create(int x, int y);
void     Snowball_Launch(int x, int y, int direction);   // cell; -1: the ball's own direction
int      Shot_Create(float speed, int angle, int vertical, int x, int y);
void     Shot_MoveH(const PieceRef& shot);   // every frame from the movement pass
void     Shot_MoveV(const PieceRef& shot);
int      Shot_Hit(const PieceRef& shot, int old_x, int old_y);   // what the shot does to the cell it left
// One stomp on a cell: the single-cell hammer blow without the hammer's own bookkeeping. 1 struck.
int      Stomp_HitCell(int x, int y);

// =============================================================================================
// Items to bring down, coins, frozen pieces and portals (items.cpp)
// =============================================================================================
// item kinds (bdp_type)
enum : int {
    ITEM_KIND_HAMMER      = 5,
    ITEM_KIND_PLACE1      = 8,
    ITEM_KIND_PLACE2      = 9,
    ITEM_KIND_MANA        = 10,
    ITEM_KIND_MONEY       = 11,
    ITEM_KIND_KEY         = 20,
    ITEM_KIND_AMULET      = 30,
    ITEM_KIND_INV_FIRST   = 31,              // inventory objects 31..89
    ITEM_KIND_INV_LAST    = 89,
    ITEM_KIND_SEED_FIRST  = 97,              // seeds 97..112
    ITEM_KIND_SEED_LAST   = 112,
};
// item states (state2)
inline constexpr int ITEM_ON_BOARD = 0, ITEM_LEAVING = 1, ITEM_FINISHED = 99;
inline constexpr int ITEM_REMOVE_AFTER_MS  = 1000;   // a finished item leaves the list this much later
inline constexpr int DEV_COLLECT_FIRST     = 1984;   // Dev_ForceCollect: the first item of the room
inline constexpr int COIN_LIFE_MS          = 10000;  // timed coins and bottles
inline constexpr int COIN_REDRAWS          = 5001;   // pieces tried for an expired timed coin's cell
inline constexpr int BDP_INV_ICONS         = 60;     // "BDP31=" .. "BDP90=" of the level information file
inline constexpr int TILESET_SEEDS         = 1;      // the item tilesets beside the gems (slot 0)
inline constexpr int TILESET_KEYS          = 2;
inline constexpr int TILESET_INV_OBJECTS   = 3;      // BDP_SetIdx

extern int      BDP_FlyTargetX, BDP_FlyTargetY;   // screen point of the last collected item
extern int      Dev_ForceCollect;            // developer counter: 1984 the room's first item, n>0 the next n
extern int      BDP_InvIconIds[BDP_INV_ICONS];    // tile of inventory object kind 31 + i
extern int      BDP_SetIdx;                  // tileset of the inventory object tiles
extern int      Match_Timed_Coin1_gathered, Match_Timed_Coin2_gathered;
extern int      Match_manabottles_counted;   // +1000 a big bottle, +1 a timed one
extern int      Match_AmuletsNbr;

PieceRef BDP_Create(int x, int y, int kind, int key, int frozen);   // cell; kind 0 / key -1: the cell's
PieceRef BDP_CreateType20(int x, int y, int key, int frozen);       // a portal key; key -1 keeps the cell's
int      BDP_Update(const PieceRef& item); // every frame: collected at an exit, then its flight
int      BDP_Collect(const PieceRef& item);
int      BDP_LeaveUpdate(const PieceRef& item);
int      BDP_Finish(const PieceRef& item);   // a flying item ends at once (the level saver)
int      BDPs_CreateGfxAll();
void     BDP_ReleaseGfx(const PieceRef& item);
void     Key_RemoveFromBoard(const PieceRef& item);
PieceRef Coin_Create(int x, int y, int color);   // cell
void     Coins_TrySpawnAfterMatch();   // after a match of fewer than 4 cells
int      Coin_TrySpawnAt(int x, int y);      // 1 when a coin or bottle was made there
int      TimedCoins_Update();                // every board step: timed coins and bottles expire
void     Coin_Collect(const PieceRef& piece, int x, int y);
void     CoinFly_Create(int x1, int y1, int x2, int y2, int kind, int count);
int      Frozen_Hit(int x, int y);           // one frost hit
int      Portals_Open(const PieceRef& item, int color);   // 1 when a locked portal of the colour opened
int      Board_Hit3x3(int x, int y);
// The mana bottle chance's factor as the level's limit runs out: clamp(2 - share left, 1, 2), and
// 2 when the level has no limit to divide by.
float    Coin_ManaFactor(double left, double whole);

float    Specials_FxVolume();                // the player's effects volume
