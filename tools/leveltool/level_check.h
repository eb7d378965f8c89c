// tools/leveltool/level_check.h — the rules a shipped level keeps, beyond what the game's reader
// demands: values that play, colour sets that can match, spawns, rooms reachable through doors,
// tiles and pieces that can be drawn and cleared.
#pragma once

#include "board/board.h"

#include <string>
#include <vector>

// Every rule the level breaks, one line each; empty when it keeps them all. tiles_text is the tile
// table ("./images/pieces/tiles.txt"); when empty, the rules that need it are skipped.
std::vector<std::string> LevelCheck(const LevelFileData& data, const std::string& tiles_text);

// 1 when a swap of two neighbouring pieces in the room makes a line of three or more.
bool LevelCheck_HasMove(const LevelFileData& data, int room);
// the first ready-made line of three in the room, as "(x, y)"; "" when there is none
std::string LevelCheck_ReadyLine(const LevelFileData& data, int room);

// Tile layers on the board that must be broken, items to bring down, and the room of a cell.
int  LevelCheck_TileLayers(const LevelFileData& data);
int  LevelCheck_Items(const LevelFileData& data);

// limits of the rules
inline constexpr int CHECK_TIME_MIN_S = 60, CHECK_TIME_MAX_S = 1800;
inline constexpr int CHECK_MOVES_MIN = 5, CHECK_MOVES_MAX = 200;
inline constexpr int CHECK_WEIGHT_MAX = 100;
inline constexpr int CHECK_COLOURS_MIN = 3;
inline constexpr int CHECK_START_ROOM_MAX = 3;
