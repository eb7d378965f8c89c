// board/play_standin.cpp — stand-ins for what the match rules read of the spells, the tutorial and
// the match lifecycle before those exist. Each body does the least that keeps the board playing and
// says what it still lacks; the owning subsystems replace them.
#include "board/board_play.h"

#include "board/board_ingame.h"
#include "board/board_specials.h"

#include <algorithm>

PlayLaterState PlayLater;
PlayStandinLog PlayStandin;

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
