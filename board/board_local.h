// board/board_local.h — the board folder's own helpers: text parsing shared by the tile table and
// the level information reader.
// Not for other folders: they use board/board.h.
#pragma once

#include "board/board.h"

#include <string>

// ---- small parsing helpers --------------------------------------------------------------------
// The game's text-to-integer rule: blanks, an optional sign, decimal digits up to the first other
// character; "$" reads base 16 and "%" base 2; no digits give 0. Saturates instead of overflowing.
int         Board_TextToInt(const std::string& text, size_t pos = 0, size_t* end = nullptr);
std::string Board_Lower(std::string s);
