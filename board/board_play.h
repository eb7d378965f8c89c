// board/board_play.h — the rules that make the board a game: match finding and resolution, falls,
// slides and swaps, spawns, the hint and dead-board repair, the player's board input and the view
// scroll. The match-3 frame calls these once a frame in its fixed order; specials, hammers, spells
// and the tutorial call the single-cell operations (Piece_Smash, Box_Hit, Cell_BreakTile, ...).
// Not for the board records themselves (board/board.h) nor for drawing.
#pragma once

#include "board/board.h"
#include "board/board_specials.h"
#include "core/core.h"

#include <vector>

// =============================================================================================
// Match finder and match resolution (match_find.cpp, match_resolve.cpp)
// =============================================================================================
inline constexpr int MATCH_CELLS       = TABLE_SIZE * TABLE_SIZE;   // room for every cell of a full board

// scan flags of a scratch cell
inline constexpr int MATCH_AXIS_VERT  = 1;  // reached by a vertical scan (y changes)
inline constexpr int MATCH_AXIS_HORIZ = 2;  // reached by a horizontal scan (x changes)

struct MatchScratchCell {
    int flags = 0;                          // MATCH_AXIS_* bits
    int color = -1;                         // colour the cell takes in the group; -1 none yet
};

extern int      Match_MinLength;            // 3: the shortest line that matches
extern Point    Match_List[MATCH_CELLS];    // cells of the last group, start cell first
extern int      Match_Count;                // entries of Match_List; < Match_MinLength is no match
extern Point    Match_ArmFwd[MATCH_CELLS], Match_ArmBack[MATCH_CELLS];   // the two arms of a line scan
extern int      Match_ArmFwdCount, Match_ArmBackCount;  // after a scan ArmFwd holds the accepted line
extern int      Match_ArmFwdColor, Match_ArmBackColor;  // colour each arm follows (15: still a joker)
extern int      Match_GroupColor;           // colour of the start piece
extern int      Match_ByPlayer;             // 1: the last find came from a player's swap
extern int      Match_NoScore;              // -1 after a reset; 1: the group holds a kind-22 piece
extern int      Match_VertCount, Match_HorizCount;   // cells on vertical / horizontal lines, start once each
extern int      Match_LastPlayerSize;       // size of the last group found for a player
extern int      Destroy_SoundDelay;         // ms: delay of the next destruction sound of this resolution
extern int      Destroy_Count;              // destruction sounds queued in this resolution
extern float    Destroy_Pitch;              // rate of the next destruction sound
extern int      Player_Matches;             // matches made by the player's swaps
extern int      Match_MatchMoneyTiles;      // gold paid by broken tiles in this level

// Reads the scratch entry of cell (x, y); cells no find has touched read as flags 0, colour -1.
MatchScratchCell Match_ScratchAt(int x, int y);
void     Match_ResetScratch();              // every scratch entry clear; Match_Count 0, Match_NoScore -1
int      Match_CanStart(int x, int y, int by_player, int skip_chained);   // 1 when (x, y) may start a scan
int      Match_VisitCell(int x, int y, int arm, int axis);   // arm 1 forward, 2 back; 1 go on, -1 stop
void     Match_ScanLine(int x, int y, int axis);   // fills the arms; the accepted line ends in ArmFwd
void     Match_FindFrom(int x, int y, int by_player, int skip_chained);
void     Match_Resolve();                   // resolves Match_List when it is a match
int      Match_ScanPeriod();                // frames between cascade scans of the current room
void     Match_ScanRoom();                  // once a frame: the cascade scan (no jokers, no score)

int      Cell_DestroyPiece(int x, int y);   // 1 done; -1 empty, -5 triggered, -2 falling, -3 swapping, -4 frozen
void     Cell_ReleasePiece(int x, int y);   // empties a matched cell and holds it closed
int      Match_HoldTime();                  // ms a cell of the current group stays closed
void     Piece_Smash(const PieceRef& piece, int x, int y);   // removal without a match

// One blow on a cell (cell_strike.cpp): the hammers, the hammer's cross, a stomper's stamp and a
// bomb's blast all strike through it, each by its own row of rules; the spells strike through it too.
enum BlowSource : int { BLOW_HAMMER, BLOW_CROSS, BLOW_STOMP, BLOW_BOMB, BLOW_SOURCES };
enum : int {
    BLOW_NOTHING     = 0,                   // the cell took nothing
    BLOW_STRUCK      = 1,                   // the box, frost, piece or tiles took the blow
    BLOW_SPARED_ITEM = 2,                   // an item stood there and stays whole
};
int      Cell_Strike(int x, int y, BlowSource source);
void     Box_Hit(int x, int y);             // one hit on the box of a cell
void     Fog_ClearCell(int x, int y);       // removes the fog of a cell
void     Cell_BreakTile(int x, int y, int hard);   // one tile layer; pays 1 gold for snow, 2 for ice
// One event of this resolution into the effect sounds' gathering record of its event.
void     Match_CountSoundEvent(int slot, int x, int y, float rate);
void     Match_PlaySoundSlots();            // each gathered event once, at its last position

// =============================================================================================
// Movement, gravity and swaps (match_move.cpp)
// =============================================================================================
extern int      Swap_Matched;               // the last swap made a match (the tutorial reads it)
extern int      Swap_SpecialAtDest;         // the swap end put a special into the leading piece's cell
extern int      Swap_SpecialAtSrc;          // ... into the partner's cell
extern int      Level_MovesMade;            // matching sides of swaps in this level
extern Point    Bezier_Point0;              // result of Bezier_Point
extern Point    Bezier_Work1, Bezier_Work2; // work points of the flying effects
extern float    Bezier_Step;                // 0.001: parameter step of flying effects

void     Pieces_UpdateMovement();           // one frame: shots and swaps, straight falls, slides
void     Piece_FallStep(const PieceRef& piece);
void     Piece_TryFall(const PieceRef& piece);
void     Piece_TrySlide(const PieceRef& piece);
void     Piece_Stop(const PieceRef& piece); // speed 0, not falling
int      Piece_CanMove(const PieceRef& piece);   // 1 movable, -1 held, -2 last row, 0 off the board
int      Cell_CanReceiveFromAbove(const PieceRef& piece);   // cell below: 1 free, 0 closed, -1 reserved, -2 occupied
int      Cell_CanReceiveSlide(int x, int y);     // 1 a slide may fill the cell; negative reasons
void     Piece_StartBounce(const PieceRef& piece);
void     Piece_SwapUpdate(const PieceRef& piece);   // one frame of the swap this piece leads
void     Special_CreateAtMatch(int x, int y);   // a rainbow, or a random special for colour 11
void     Snowball_CreateAtMatch(int x, int y, int direction);
void     Bezier_Point(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float t);

// =============================================================================================
// Spawn, dead-board repair, hint and board input (spawn.cpp, hint.cpp, board_input.cpp)
// =============================================================================================
extern int      Hint_Timer;                 // ms to the next hint search
extern int      Hint_BestScore;             // -1: no move found
extern int      Hint_X1, Hint_Y1, Hint_X2, Hint_Y2;   // the best move
extern int      Hint_RefX, Hint_RefY;       // screen point the search measures from
extern int      Move_NeededLength;          // group size a tried move must reach
extern int      Door_HoverX, Door_HoverY;   // door cell under the pointer; 0, 0 none

void     Board_UpdateSpawns();              // spawn cells, reservation timers, box and door flags
int      Door_CheckHover(int x, int y);     // 1 when the pointer is near this cell's door
void     Board_FixDeadlock();               // one repair step while the room has no legal move
int      Move_Evaluate(int x1, int y1, int x2, int y2);   // value of swapping two cells; 0 not legal
int      Hint_TimerStart();                 // 8000 ms, 1000 less per recent loss, at least 4000
void     Hint_Find(int ref_x, int ref_y, int needed, int force);
void     Hint_Consider(int x1, int y1, int x2, int y2, int bonus);
void     Hint_Show(int x1, int y1, int x2, int y2);
void     Hint_ArrowPos(int x1, int y1, int x2, int y2, int* px, int* py, int* vertical);
void     Board_HandleInput(int simulated);  // 1: a press made by the developer auto-play
int      Swap_Start();                      // 1 when a swap of the selected and hovered cells started
void     Cell_Select();                     // the hovered cell becomes the selection when it may

// =============================================================================================
// Board view scrolling and pointer (board_view.cpp)
// =============================================================================================
extern float    Scroll_PosXf, Scroll_PosYf; // precise view during an auto-scroll
extern int      Mouse_in_Table;             // the pointer is over the board
extern int      Mouse_OutsideRoom;          // ... but outside the current room
extern int      Gripping;                   // the view is held by the pointer
extern int      Grip_ViewX, Grip_ViewY, Grip_MouseX, Grip_MouseY;   // anchor; pointer 0, 0: none
extern float    Autoscroll_X, Autoscroll_Y; // px/s fling of a drag; positive moves the view to smaller offsets
extern float    Autoscroll_VX, Autoscroll_VY;   // px/s auto-scroll; positive moves the view to larger offsets
extern float    Scroll_TargetX, Scroll_TargetY;  // cell the auto-scroll brings toward the view
extern int      Scroll_FlingTimer;          // ms since the auto-scroll started
extern float    Scroll_DragFactor;          // friction factor of a fling
extern float    AUTOSCROLL_DECELERATION;    // 1.0 until the scroll-speed option sets it; 0 no auto-scroll
extern int      Scroll_ElasticMargin;       // px: three tile widths
extern float    Scroll_ReturnFactor;        // 2.0
extern float    Scroll_MinSpeed;            // 31.0 px/s
extern float    DragHand_Alpha;             // 0..1
extern int      DragHand_X, DragHand_Y;     // screen pixels where the hand is drawn
extern int      Hover_Color;                // kind of the hovered gem (the drawing glows that kind); 0 none

// The view's range on one axis for a margin of k tiles: the view position r (0..max inside) and
// the view offset of a position.
struct ViewAxis {
    int max = 0;                            // largest position inside the range
    int centre = 0;                         // centring offset when the room fits the zone
    int base = 0;                           // offset of position 0
    int Pos(int view) const { return view - base; }
    int View(int pos) const { return base + pos; }
};
ViewAxis Board_ViewAxisX(int margin_tiles);
ViewAxis Board_ViewAxisY(int margin_tiles);

void     Board_UpdateHoveredCell();         // pointer -> board pixel, hovered cell, in board / in room
void     Board_TakeButtonPress();           // a button took the press: the grip ends (each frame)
void     Board_UpdateScroll();              // grip, edge push, fling, auto-scroll; while not paused
void     Board_ScrollTo(int x, int y);      // starts an auto-scroll toward cell (x, y)
void     Board_UpdateDragHand();            // the drag hand's place and fade (Board_DrawDragHand runs it)
void     Board_DrawDragHand();

// The timed scroll of the board view: out, hold, back (back -1: stay at the target).
extern int      Scroll_Active;
extern int      Scroll_FromX, Scroll_FromY, Scroll_ToX, Scroll_ToY;
extern int      Scroll_GoMs, Scroll_HoldMs, Scroll_BackMs;
extern int64_t  Scroll_StartTime;
extern int      Scroll_OwnsPause;           // the scroll set Game_paused itself and clears only that
void            Scroll_StartTo(int from_x, int from_y, int to_x, int to_y,
                               int go_ms, int hold_ms, int back_ms);
void            Scroll_UpdateTo();          // each frame of the match-3 mode while Scroll_Active
void            Scroll_ToLevelPortal(int kind);


// =============================================================================================
// Test seams
// =============================================================================================
// Builds a one-room board from text, one character per cell, rows separated by '\n':
//   '.' empty cell   '#' void cell   '1'..'9' gems 1..9   'a'..'e' gems 10..14   '*' rainbow (15)
//   'o' snowball (16)   'S' scoreless (22)   'I' item to bring down (23)   'C' coin (26)
//   'K' coin (27)   'M' timed mana (32)   'T' timed coin (33)   'X' stomper box (31)   'Z' item 30
// marks (optional, same shape) change the cell under a piece:
//   's' snow   'i' ice (2)   'j' ice (3)   'c' one chain   'd' two chains   'f' frozen   'b' box
//   'B' box with a counter of 2   'F' fog   'O' bomb   'D' door (void, low byte 1)   'P' locked portal
//   '^' spawn cell   'n' no spawn cell   (the top row spawns from set 0 otherwise)
// Pieces are at rest with speed 0. The room's colour set holds gems 1..colours at weight 10.
// Runs Table_Init when the board does not exist yet and resets the play state (BoardPlay_Reset).
void     Board_FromText(const char* pieces, const char* marks = nullptr, int colours = 5);
std::string Board_ToText();                 // the pieces of the board in Board_FromText's letters
void     BoardPlay_Reset();                 // every global of these rules back to its start value
