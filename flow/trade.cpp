// flow/trade.cpp — trades of a life or gold for more time or moves, offered by the board when they
// run low: what a trade gives and costs. The three boxes that offer it are in trade_boxes.cpp.
#include "flow/flow.h"

#include <algorithm>

#include "board/board.h"
#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gui.h"
#include "fx/fx.h"

float Trade_MovesFactor = 0.1f;

namespace {

inline constexpr int TRADE_MOVES_MIN = 12;
inline constexpr int64_t TRADE_TIME_BASE = 240 * MICROS;    // a match-3-only life trade: at least this
inline constexpr int64_t TRADE_TIME_EXTRA = 60 * MICROS;    // and this while no tile has gone yet

// Tile cells left on the board: inside the field, no door, a tile level above 0.
int CountTiles()
{
    int n = 0;
    for (int x = 0; x < Table_DX; ++x)
        for (int y = 0; y < Table_DY; ++y) {
            const Table_cell* c = Table[x][y];
            if (c && c->void_ == 0 && (c->door_data & 0xFF) == 0 && c->background > 0) ++n;
        }
    return n;
}

} // namespace

int Trade_MovesBonus()
{
    return (int)std::max((float)TRADE_MOVES_MIN, Level_MovesProc * Trade_MovesFactor + Tiles_left * 0.2f);
}

void Trade_ApplyBonus()
{
    if (Style_Moves()) {
        const int moves = Trade_MovesBonus();
        Match_MovesLeft += moves;
        Moves_Bought += moves;
    } else {
        // never above the level's own time; with the whole time left a trade adds nothing
        const int64_t t = std::clamp<int64_t>(Trade_TimeBonus, 0, std::max<int64_t>(0, Level_Time - Match_Time_Left));
        Match_Time_Left += t;
        Match_Time_Bought += t;
    }
    AlarmTriggered = 0;
}

void Trade_Life()
{
    Dlg_Close();
    Game_paused = 0;
    Match_Lives -= 1;
    Gfx_MapLife(-1);
    if (Style_Has(RELAXED_MATCH3_ONLY)) {
        Hammer_PointsFactor = std::min(Hammer_PointsFactor + 0.2f, Hammer_PointsCap);
        if (Match_Lives <= Lives_Max + 1) {
            Tiles_left = CountTiles();
            int64_t extra = TRADE_TIME_EXTRA;
            if (Tiles_AtLoad > Tiles_left) {
                const float share = (float)Tiles_left / (float)Tiles_AtLoad;
                extra = std::min((int64_t)(share * (float)Level_Time), TRADE_TIME_BASE);
            }
            Trade_TimeBonus = TRADE_TIME_BASE + extra;
        }
    }
    Trade_ApplyBonus();
}

void Trade_Risk()
{
    Dlg_Close();
    Game_paused = 0;
}

void Trade_Gold()
{
    Dlg_Close();
    Trade_GoldSpent += Trade_GoldPrice;
    Money_Add(-Trade_GoldPrice, 1);
    Trade_ApplyBonus();
    Game_paused = 0;
}
