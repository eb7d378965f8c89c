// board/board_local.h — the board folder's own helpers: text parsing shared by the tile table and
// the level information reader.
// Not for other folders: they use board/board.h.
#pragma once

#include "board/board.h"
#include "core/core.h"
#include "flow/flow.h"

#include <string>

// ---- small parsing helpers --------------------------------------------------------------------
// The game's text-to-integer rule: blanks, an optional sign, decimal digits up to the first other
// character; "$" reads base 16 and "%" base 2; no digits give 0. Saturates instead of overflowing.
int         Board_TextToInt(const std::string& text, size_t pos = 0, size_t* end = nullptr);
std::string Board_Lower(std::string s);

// ---- cells, the game zone and doors ------------------------------------------------------------
// A cell's centre in board pixels, and in screen pixels (board pixel - view = screen pixel).
inline int Cell_CentreBoardX(int x) { return Table_X0 + x * Cell_DX + Cell_HalfDX; }
inline int Cell_CentreBoardY(int y) { return Table_Y0 + y * Cell_DY + Cell_HalfDY; }
inline int Cell_CentreScreenX(int x) { return Cell_CentreBoardX(x) - Screen_X; }
inline int Cell_CentreScreenY(int y) { return Cell_CentreBoardY(y) - Screen_Y; }

// A piece that falls, swaps or is still entering the board.
inline bool Piece_IsMoving(const Piece* p) { return p->falling != 0 || p->swap_state != 0 || p->entering_table != 0; }

// A cell with a door or a portal in it: no piece of it is hammered, struck or swapped.
inline bool Cell_IsDoorOrPortal(const Table_cell* c)
{
    return (c->door_data & 0xFF) != 0 || (c->portal_data & 0xFF) != 0;
}

// The pointer is over the board's part of the screen. The zone's left and top edges lie outside
// it and its right and bottom edges inside, as the board input reads it.
bool  Board_PointerInGameZone();            // board_view.cpp

// The current player's effects volume 0..1; 0 while no player is chosen.
inline float Board_FxVolume() { return PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX ? FX_VOL[PLAYER_CRT] : 0.0f; }

// ---- what is left of a level (level_result.cpp) ------------------------------------------------
inline constexpr int FAR_AWAY = 1000000;    // no closest tile or item
void  Rooms_WithTiles(bool has[ROOMS_MAX]); // which rooms still hold a tile cell
bool  Item_BlocksWin(int type);             // an item to bring down that the win waits for
