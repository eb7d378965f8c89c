// board/play_standin.cpp — stand-ins for the board Parts the match rules call before they exist:
// the match counters, hammers and the gem purse, the special pieces, the coins, and what the board
// reads of the spells, the tutorial and the match lifecycle. Each body does the least that keeps
// the board playing and says what it still lacks; the owning Parts replace them. The counters,
// hammers and purse drop out when board_ingame.h sets INGAME_OWNS_PLAY_CALLS, the specials and
// coins when board_specials.h sets SPECIALS_OWN_PLAY_CALLS.
#include "board/board_play.h"

#include "board/board_ingame.h"
#include "board/board_specials.h"

#include <algorithm>

PlayLaterState PlayLater;
PlayStandinLog PlayStandin;

#if !INGAME_OWNS_PLAY_CALLS
int Match_money = 0;
int Match_Score = 0;
int Match_MovesLeft = 0, Match_MovesLeftPrev = 0;

// ---- match counters ---------------------------------------------------------------------------

// Stand-in: lacks the coins tossed from the gold counter and the coin sound of a spending.
void Money_Add(int amount, int fly)
{
    (void)fly;
    Match_money = std::max(Match_money + amount, 0);
}

// Stand-in: lacks the life given when the score passes a multiple of NewLife_Score.
void Score_Add(int points) { Match_Score += points; }

// Stand-in: lacks the combo multiplier.
void Score_AddMatch(int points) { Score_Add(points); }

// Complete but for the HUD: a penalty of several moves never ends the level by itself.
void Moves_Add(int delta)
{
    Match_MovesLeftPrev = Match_MovesLeft;
    Match_MovesLeft = std::max(Match_MovesLeft + delta, -1);
    if (Match_MovesLeft < 1 && delta < -1) Match_MovesLeft = 1;
}

// ---- hammers and gem purse ------------------------------------------------------------------------

// Stand-in: lacks the hammer meter; counts the calls.
void Hammers_OnMatch(int by_player)
{
    if (by_player) ++PlayStandin.hammer_matches_player;
    else ++PlayStandin.hammer_matches_cascade;
}

// Stand-in: lacks the purse counts, capacities and the chest sounds; records every call and
// refuses kinds without an entry.
int GemPurse_Add(int kind, int amount, int silent)
{
    (void)amount;
    (void)silent;
    PlayStandin.purse_kinds.push_back(kind);
    return kind >= 0 && kind < 14 ? 1 : 0;
}

#endif // !INGAME_OWNS_PLAY_CALLS

#if !SPECIALS_OWN_PLAY_CALLS
// ---- special pieces -------------------------------------------------------------------------------

// Complete: at rest, not swapping, no chain, not frozen, not a stomper box.
int Piece_IsSwappable(const PieceRef& piece)
{
    const Piece* p = piece.get();
    if (!p || p->falling || p->speed != 0 || p->swap_state) return 0;
    if (p->shields_count > 0 || p->frozen > 0 || p->color == PIECE_STOMPER) return 0;
    return 1;
}

// Stand-in: lacks the stomper box's counter and states; records the hit.
void Stomper_Hit(const PieceRef& piece)
{
    if (piece) PlayStandin.stomper_hits.push_back(Point{piece->x, piece->y});
}

// Stand-in: lacks the bomb's hit on the cell (boxes, frost, chains, coins, tiles); records it.
void Bomb_HitCell(int x, int y) { PlayStandin.bomb_hits.push_back(Point{x, y}); }

// Stand-in: the rainbow as the kind dispatch makes it; lacks the rainbow strip and its timing.
PieceRef Rainbow_Create(int x, int y) { return Piece_CreateByColor(x, y, PIECE_RAINBOW); }

// Stand-in: the snowball as the kind dispatch makes it, with its direction; lacks its strip, fade-in
// and the tutorial step it arms.
PieceRef Snowball_Create(int x, int y, int direction)
{
    PieceRef p = Piece_CreateByColor(x, y, PIECE_SNOWBALL);
    if (p) p->launched_vertical = direction;
    return p;
}

// Stand-in: lacks the shots and the launch sounds; the snowball leaves its cell as a matched piece
// does.
void Snowball_Launch(int x, int y, int direction)
{
    (void)direction;
    if (!Table_InBounds(x, y)) return;
    const PieceRef p = Table[x][y]->piece_id;
    if (!p || p->swap_state || p->falling) return;
    PlayStandin.snowball_launches.push_back(Point{x, y});
    Cell_ReleasePiece(x, y);
    Piece_Destroy(p);
}

// Stand-in: no shot is ever made yet.
void Shot_MoveH(const PieceRef&) {}
void Shot_MoveV(const PieceRef&) {}

// ---- coins ----------------------------------------------------------------------------------------

// Stand-in: the coin as the kind dispatch makes it; lacks its strip and appear sound.
PieceRef Coin_Create(int x, int y, int color)
{
    return Piece_CreateByColor(Table_X0 + x * Cell_DX, Table_Y0 + y * Cell_DY, color);
}

// Stand-in: lacks the rewards, sounds and flying coins, and the sweep of reservations naming the
// coin; the coin leaves its cell.
void Coin_Collect(const PieceRef& piece, int x, int y)
{
    if (!piece || piece->frozen > 0) return;
    const PieceRef p = piece;
    PlayStandin.coin_collects.push_back(Point{x, y});
    if (Table_InBounds(x, y)) {
        Table_cell* c = Table[x][y];
        if (c->piece_id == p) c->piece_id = nullptr;
        c->busy = nullptr;
    }
    Piece_Destroy(p);
}

// Stand-in: lacks the coin drops after small matches; counts the tries.
void Coins_TrySpawnAfterMatch() { ++PlayStandin.coin_spawn_tries; }
#endif // !SPECIALS_OWN_PLAY_CALLS

// ---- spells, tutorial, match lifecycle ------------------------------------------------------------

// Stand-in: lacks the stuck spells; with none stuck the board keeps the click.
int PlayLater_SpellsOnTableClick() { return PlayLater.spells_sticked == 0 ? 1 : 0; }

// Stand-in: lacks the spell slots; forgets the stuck spells.
void PlayLater_SpellsUnstickAll()
{
    PlayLater.spells_sticked = 0;
    ++PlayStandin.spells_unstuck;
}

// Stand-in: lacks Level_ComputeTimeBonus of the match lifecycle; records the groups offered.
void PlayLater_ComputeTimeBonus(int cells)
{
    if (cells >= Match_MinLength) PlayStandin.time_bonus_counts.push_back(cells);
}

// ---- reset ------------------------------------------------------------------------------------------

void PlayStandin_Reset()
{
    Match_money = Match_Score = 0;
    Match_MovesLeft = Match_MovesLeftPrev = 0;
    PlayLater = PlayLaterState{};
    PlayStandin = PlayStandinLog{};
}
