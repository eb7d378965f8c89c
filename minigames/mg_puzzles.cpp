// minigames/mg_puzzles.cpp — the menu entries of the jigsaws and the sudokus (inventory folder
// 105). The click on an entry has paid its price already; the entry names the jigsaw's kind or
// the sudoku's difficulty (result_object) and the sudoku's gold bonus (bonus_points).
#include "minigames/minigames.h"

#include "board/board_ingame.h"
#include "core/core.h"
#include "minigames/sudoku.h"
#include "scenes/inv.h"

#include <algorithm>

void MiniGames_LaunchPuzzle(const InvObj* o)
{
    if (!o) return;
    MiniGame_ObjId = o->id;
    MiniGame_BonusPoints = o->bonus_points;
    if (o->use == INV_USE_SUDOKU) {
        Sdk_Difficulty = std::clamp(o->result_obj, 0, SDK_REVEAL_LEVELS - 1);
        Game_SetMode(GAME_MODE_SUDOKU);
    } else if (o->use == INV_USE_JIGSAW) {
        // a jigsaw without a picture it can cut does not start: the price goes back
        if (!Jigsaw_StartRandom(o->result_obj)) Money_Add(o->price, 0);
    }
}
