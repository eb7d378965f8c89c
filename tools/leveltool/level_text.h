// tools/leveltool/level_text.h — the text description of a level, turned into the game's level
// data (and so, through the game's own writer, into a ".lev" file) and back.
//
// A description is line based; ";" starts a comment. Header lines:
//   time S | moves N | bomb N | coin1 N | coin2 N | mana N | start ROOM | seed N
//   (and, for dumps of other files: shield, laser, golden, frozen, pesticide, coin1period, coin2period)
//   set I  KIND:WEIGHT ...             colour set I (kinds 0..31)
//   room I x=X y=Y w=W h=H set=S       room I; the chain runs in room order, directions from the
//                                      positions (next=, prev=, dir_next=, dir_prev= override)
// Then layers, each a keyword line followed by one row of characters per board row:
//   tiles  (required)  # void  . field  s snow  i ice  0-9 a door to that room (a void cell)
//   pieces (required)  . none  ? a gem of the room's set (chosen so that nothing matches at once)
//                      and the board's piece alphabet (board/piece_glyphs.h): 1-9 a-e gems,
//                      * rainbow  o snowball  S scoreless  X stomper  C K coins  A amulet
//                      H hammer refill  m mana bottle  B money bag  E seed  u-z keys of colour 1..6
//   mods   (optional)  . none  c one chain  C two chains  f frozen  F frozen twice  b bomb
//   cover  (optional)  . none  x box  X box of two levels  L locking box  ~ fog  1-6 a locked
//                      portal of that colour (opened by the key of that colour)
//   spawn  (optional)  . none  0-9 the colour set a spawn cell draws from; without this layer
//                      the top cell of every run of field cells in a room column spawns from
//                      the room's set
#pragma once

#include "board/board.h"
#include "board/piece_glyphs.h"

#include <string>
#include <vector>

// Text to level data. false with one line per fault ("NAME:LINE: why") in errors.
bool        LevelText_Build(const std::string& text, const std::string& name, LevelFileData& out,
                            std::vector<std::string>& errors);
// Level data to text. What the text cannot say is listed in comment lines at the top.
std::string LevelText_Dump(const LevelFileData& data);

// The spawn cells the automatic rule gives (autospawn per cell, -1 for none), row by row.
std::vector<int> LevelText_AutoSpawns(const LevelFileData& data);
// Frame of a plain box at a cell: fixed so that files are reproducible.
int         LevelText_BoxFrame(int x, int y);

inline constexpr int STOMPER_STATE = 2, STOMPER_FORCE = 2, STOMPER_COUNTER = 1, STOMPER_TIMER = 1200;
inline constexpr int LOCKING_BOX_COUNTER = 3;
inline constexpr int DOOR_BITS = 1;                 // low byte of door_data of a door
