// spells/spells_local.h — the spell files' own helpers: the per-level numbers of every spell, the
// init functions the table registers, the shared steps of taking, holding and releasing a spell,
// and the small board tests the spells share.
// Not for other folders: they use spells/spells.h.
#pragma once

#include "spells/spells.h"

#include "board/board.h"

#include <vector>

// ---- the numbers of the spell table, by level 0 / 1 / 2 ----------------------------------------
using SpellLevelValues = int[SPELL_LEVELS];
inline constexpr int SPELL_LEVEL_MAX = 3;   // level_max of every registered spell

inline constexpr SpellLevelValues CHAIN_LIGHTNING_STRIKES = {5, 8, 12};
inline constexpr SpellLevelValues CHAIN_LIGHTNING_MANA    = {50, 70, 100};
inline constexpr SpellLevelValues CHROMA_FRENZY_RAINBOWS  = {6, 8, 12};
inline constexpr SpellLevelValues CHROMA_FRENZY_FORCED    = {0, 1, 0};    // onto cells with a tile
inline constexpr SpellLevelValues CHROMA_FRENZY_MANA      = {40, 80, 100};
inline constexpr SpellLevelValues CHAIN_BREAKER_SIDE      = {3, 5, 7};    // spells 3 and 9
inline constexpr SpellLevelValues CHAIN_BREAKER_MANA      = {30, 50, 75};
inline constexpr SpellLevelValues LAUNCHER_SNOWBALLS      = {2, 3, 4};
inline constexpr SpellLevelValues LAUNCHER_MANA           = {40, 70, 100};
inline constexpr SpellLevelValues BOMB_SIDE               = {3, 4, 5};
inline constexpr SpellLevelValues BOMB_MANA               = {40, 90, 140};
inline constexpr SpellLevelValues FIREBALL_ARM            = {3, 5, 7};
inline constexpr SpellLevelValues FIREBALL_MANA           = {60, 90, 120};
inline constexpr SpellLevelValues MAGIC_SWORD_LENGTH      = {5, 7, 10};   // blade, cells
inline constexpr SpellLevelValues MAGIC_SWORD_FADE        = {40, 15, 12}; // tenths of alpha a second
inline constexpr SpellLevelValues MAGIC_SWORD_TURN        = {200, 150, 100};   // degrees a second
inline constexpr SpellLevelValues STOMPER_COUNTER         = {1, 1, 1};
inline constexpr SpellLevelValues STOMPER_PIECES          = {3, 5, 7};
inline constexpr SpellLevelValues BOG_BLASTER_SIDE        = {5, 7, 9};
inline constexpr SpellLevelValues CHROMA_PATH_LENGTH      = {7, 9, 11};
inline constexpr SpellLevelValues REVELATION_MS           = {8000, 10000, 12000};
inline constexpr SpellLevelValues REVELATION_CELLS        = {3, 4, 5};
inline constexpr SpellLevelValues MAGIC_CATCH_ITEMS       = {1, 2, 3};
inline constexpr SpellLevelValues WIZARD_SPELL_MANA       = {0, 0, 0};

// the variants nothing registers
inline constexpr SpellLevelValues BOG_BLASTER_MANA_SIDE   = {2, 3, 5};
inline constexpr SpellLevelValues BOG_BLASTER_MANA_COST   = {10, 15, 30};
inline constexpr SpellLevelValues FIREBALL_FREE_ARM       = {3, 5, 6};
inline constexpr SpellLevelValues CHAIN_BREAKER_CHEAP_SIDE = {3, 5, 8};
inline constexpr SpellLevelValues CHAIN_BREAKER_CHEAP_MANA = {20, 40, 60};
inline constexpr SpellLevelValues CHAIN_BREAKER_RANDOM_CELLS = {9, 12, 16};
inline constexpr SpellLevelValues CHROMA_FRENZY_FREE_RAINBOWS = {8, 16, 24};
inline constexpr SpellLevelValues CHAIN_LIGHTNING_FREE_STRIKES = {6, 10, 15};
inline constexpr SpellLevelValues STOMPER_PAID_COUNTER    = {6, 10, 15};
inline constexpr SpellLevelValues STOMPER_PAID_MANA       = {10, 20, 30};
inline constexpr SpellLevelValues REVELATION_LONG_MS      = {20000, 30000, 40000};
inline constexpr SpellLevelValues PAID_WIZARD_MANA        = {30, 45, 60};
inline constexpr SpellLevelValues MAGIC_CATCH_PAID_ITEMS  = {2, 3, 4};

// Fills the definition of `index` for its level: hooks, level_max, mana and data1..data3 (a null
// row leaves the field 0).
void Spell_Define(int index, SpellHook interf, SpellHook sticked, SpellHook table, SpellHook action,
                  const SpellLevelValues& mana, const SpellLevelValues& d1, const int* d2 = nullptr,
                  const int* d3 = nullptr);

// ---- inits the table registers (spells_area.cpp, spells_piece.cpp, spells_held.cpp) ----------
void BogBlaster_Init(int index);
void BogBlaster_InitMana(int index);        // spell 0's numbers; registered by nothing
void Fireball_Init(int index);
void Fireball_InitFree(int index);          // registered by nothing
void Bomb_Init(int index);
void ChainBreaker_Init(int index);
void ChainBreaker_InitCheap(int index);     // registered by nothing
void ChromaFrenzy_Init(int index);
void ChromaFrenzy_InitFree(int index);      // registered by nothing
void Launcher_Init(int index);
void Stomper_Init(int index);
void Stomper_InitPaid(int index);           // registered by nothing
void Revelation_Init(int index);
void Revelation_InitLong(int index);        // registered by nothing
void MagicCatch_Init(int index);
void MagicCatch_InitPaid(int index);        // registered by nothing
void ChainLightning_Init(int index);
void ChainLightning_InitFree(int index);    // registered by nothing
void MagicSword_Init(int index);
void ChromaPath_Init(int index);
void ChromaPath_InitPaid(int index);        // registered by nothing
void PathSpell_InitDestroy(int index);      // registered by nothing

// ---- shared steps ----------------------------------------------------------------------------
// The common start of every taking hook: when a spell is held, every held spell is dropped and
// false comes back (a second press drops the held spell); else true.
bool  Spell_TakeCheck();
// Held: on the pointer, not running, one more held, the frame animation from 0, the pick-up sound.
void  Spell_Hold(int index, bool keep_running = false);
void  Spell_Release(int index);             // off the pointer, one held fewer
void  Spell_Run(int index);                 // runs, one more running
void  Spell_End(int index);                 // stops running, one running fewer
void  Spell_PickUpSound(float rate);        // the pick-up sound at the pointer
float Spell_FxVolume();
// A refusal ring of `count` halo particles around the centre of cell (x, y).
void  Spell_RefusalRing(int x, int y, int count);
bool  Spell_InRoom(int x, int y);           // on the board and in the current room
bool  Spell_ScreenPointInZone(int x, int y);    // strictly inside the game zone
bool  Spell_CellCentreInZone(int x, int y); // the cell's centre lies strictly inside the game zone
int   Spell_Rand(int lo, int hi);           // the seedable generator
float Spell_Rnd(float lo, float hi);
// Starts the timed scroll that centres board pixel (x, y) in the game zone (no hold, no way back).
void  Spell_ScrollToPoint(int x, int y, int ms);
// A wizard cast's button look: the power emptied and the button shown cast.
void  Spell_ClearWizard();
// The target frames' counter and angle advance by these rates a second; the counter wraps.
void  Spell_AdvanceFrame(float per_s, int wrap, float angle_per_s);
void  Spell_ClearReservations(const Piece* p);  // every cell reserved for the piece is free again
// The pointer's hovered cell when it lies on the board, else false.
bool  Spell_HoveredCell(int* x, int* y);
int   Spell_ItemInRoom();                   // an item to bring down lies in the current room
inline Table_cell* Spell_Cell(int x, int y) { return Table_InBounds(x, y) ? Table[x][y] : nullptr; }

// ---- the square of the area spells (spells_area.cpp) ---------------------------------------
struct SpellRect { int x = 0, y = 0, w = 0, h = 0; };
// The square of side `side` around cell (hx, hy), cut (never shifted) at the current room's
// edges; -1 takes the whole room.
SpellRect Spell_Square(int hx, int hy, int side);

// Cell lists of the candidate searches: columns and rows of a board's worth of cells.
inline constexpr int SPELL_CANDIDATES_MAX = TABLE_SIZE * TABLE_SIZE;

// ---- the area spells (spells_area.cpp) --------------------------------------------------------
extern int Fireball_ArmEnds[4];             // the preview's arm ends, screen px: left, right, top, bottom
int  BogBlaster_IsTarget(int x, int y);
int  Bomb_IsTarget(int x, int y);           // also pushes the examined pieces away from the pointer
int  ChainBreaker_IsTarget(int x, int y);
int  Fireball_IsTarget(int x, int y);
void BogBlaster_Blast(int x, int y, int w, int h);
void BogBlaster_NoTargetHint(int x, int y, int w, int h);
void BogBlaster_CastFx(int index);
void ChainBreaker_Break(int index);
void ChainBreaker_BreakRandom(int index);   // offered; nothing calls it
void Fireball_Front(int index, int bit, int dx, int dy);
void Fireball_EndDirection(int index, int bit);
// A developer cast: the owned level's entry enabled and taken, then the owned level steps on
// (wrapping after level_max). Offered for spells 1 to 6; nothing calls it.
void Spell_DevCast(int spell);

// ---- the piece spells (spells_piece.cpp) ------------------------------------------------------
void Piece_MakeRainbow(const PieceRef& piece);
void ChromaFrenzy_Cast(int index);
void Launcher_Cast(int index);
int  Launcher_CanPlace(int x, int y);
int  StomperSpell_Cast(int index);          // 1 when it had candidates
int  Stomper_CanPlace(int x, int y);
void Revelation_Pick(int index);
void Revelation_HitBox(int x, int y);
int  Revelation_Action(int index);
void MagicCatch_CatchOne(int index);
int  Cell_HasItem(int x, int y);            // offered; an item to bring down is on the cell

// ---- the held piece and path spells (spells_held.cpp) -----------------------------------------
inline constexpr int CHROMA_PATH_SLOTS = 11;        // d0..d10; a longer path is counted, not stored
inline constexpr int PATH_PACK         = 65536;     // a path cell is column + row x PATH_PACK
enum : int { CHROMA_PATH_COLLECT = 0, CHROMA_PATH_WAIT = 1, CHROMA_PATH_CONVERT = 2 };
int  ChainLightning_IsTarget(int x, int y);
int  ChainLightning_CanStrike(const Piece* p);
int  ChainLightning_Strike(int x, int y);
bool ChainLightning_FindNext(int x, int y, int kind, Point* out);
std::vector<Point> MagicSword_Cells(int index);     // the cells the blade hits this frame
int  Path_IsCellValid(int x, int y);
void Path_MarkCell(int x, int y);
int  Path_GetCell(int index, int i);        // packed; a slot beyond the storage reads 0
void Path_SetCell(int index, int i, int x, int y);
void Path_Append(int index, int x, int y);
void Path_Collect(int index);
void Path_Wait(int index);
void ChromaPath_ConvertStep(int index, void (*convert)(int index, int x, int y));
void ChromaPath_ConvertCell(int index, int x, int y);
int  PathSpell_DestroyAction(int index);
