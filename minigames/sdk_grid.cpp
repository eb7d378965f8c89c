// minigames/sdk_grid.cpp — the sudoku grid: its cells, the acceptability test, the player's
// entries, the randomised backtracking generator, the clues per box, the solved test, the win
// animation, the solver and the conflict flashes. Values run 0..N - 1 and show as 1..N.
#include "minigames/sudoku.h"

#include "core/core.h"
#include "core/gfx.h"
#include "fx/fx.h"
#include "platform/plat_random.h"

#include <cmath>

// Fills, checks and solves an N x N grid of cells. Sdk_CreateCells must run first, and Sdk_Size
// must be the square of Sdk_Dim. The generator and the solver both move the cursor Sdk_K through
// the cells row by row, try random candidates and step back when a cell runs out.
// CheckAcceptableVal is the one rule test behind generating, solving, entries, the win and the
// conflict flashes, and it reports the clashing peer through Sdk_ConflictX and Sdk_ConflictY.
// Sdk_Generate gives the cells their values unsettled, then Sdk_RevealCells settles the clues.
int      Sdk_Dim = 3;
int      Sdk_Size = 9;
SdkCell* Sdk_Grid[SDK_GRID_MAX][SDK_GRID_MAX] = {};
int      Sdk_K = 0;
int      Sdk_Difficulty = 0;
const int Sdk_RevealTable[SDK_REVEAL_LEVELS] = {6, 5, 4, 3, 2, 1, 0};
int      Sdk_OriginX = 0, Sdk_OriginY = 0;
int      Sdk_ConflictX = 0, Sdk_ConflictY = 0;
int      Sdk_GeneratePasses = 0;

namespace {

int Total() { return (int)std::pow((double)Sdk_Size, 2.0); }
// k runs along a row first: with N = 9, k = 11 is column 2, row 1. It must lie in 0..N * N - 1.
SdkCell* AtCursor(int k) { return Sdk_Grid[k % Sdk_Size][k / Sdk_Size]; }

}  // namespace

void Sdk_CreateCells()
{
    for (int x = 0; x < SDK_CELLS_MADE; ++x)
        for (int y = 0; y < SDK_CELLS_MADE; ++y)
            if (!Sdk_Grid[x][y]) Sdk_Grid[x][y] = new SdkCell(x, y);
}

// ---- one cell -----------------------------------------------------------------------------------

void SdkCell::Reset()
{
    flags = 0;
    val = val_solution = val_try = 0;
    alpha = 0;
    // This draw and the timer's below use the same random source as the generator, which calls
    // Reset. Adding or removing a draw here changes the puzzle that a given seed deals.
    fade_speed = 1.0f + PlatRand_Float(0.0f, 3.0f);
    timer_duplicate = PlatRand_Int(1, 10000);
    if ((int)available_vals.size() < Sdk_Size) available_vals.resize(Sdk_Size, 0);
    ClearAvailableVals();
}

void SdkCell::ClearAvailableVals()
{
    for (int v = 0; v < Sdk_Size; ++v) available_vals[v] = 1;
}

int SdkCell::GetAvailableVal()
{
    int count = 0;
    for (int v = 0; v < Sdk_Size; ++v) count += available_vals[v] == 1;
    if (count == 0) return -1;
    // pick counts down over the remaining candidates alone, which makes them equally likely. With
    // 2, 5 and 7 left and pick = 1, the loop passes 2 and returns 5.
    int pick = PlatRand_Int(0, count - 1);
    for (int v = 0; v < Sdk_Size; ++v)
        if (available_vals[v] == 1 && pick-- == 0) return v;
    return -1;
}

int SdkCell::CheckAcceptableVal(int value, int settled_only, int given_only, int ignore) const
{
    if (ignore) return 1;
    // A peer counts if it has a value and passes the filters. The generator uses no filter; play
    // uses settled_only, so hidden solutions in open cells don't block an entry. The cell skips
    // itself, which lets a placed value be tested again. The conflict position is written on
    // failure alone and is stale after a success.
    auto holds = [&](const SdkCell* peer) {
        if (peer == this || !(peer->flags & SDK_FL_VALUE)) return false;
        if (given_only == 1 && !(peer->flags & SDK_FL_GIVEN)) return false;
        if (settled_only == 1 && !(peer->flags & SDK_FL_SETTLED)) return false;
        if (peer->val != value) return false;
        Sdk_ConflictX = peer->x;
        Sdk_ConflictY = peer->y;
        return true;
    };
    for (int i = 0; i < Sdk_Size; ++i)
        if (holds(Sdk_Grid[i][y])) return -1;
    for (int i = 0; i < Sdk_Size; ++i)
        if (holds(Sdk_Grid[x][i])) return -2;
    // Rounds down to the box corner: x = 7 with a box side of 3 gives 6, so columns 6 to 8 are
    // checked.
    const int bx = x - x % Sdk_Dim, by = y - y % Sdk_Dim;
    for (int i = bx; i < bx + Sdk_Dim; ++i)
        for (int j = by; j < by + Sdk_Dim; ++j)
            if (holds(Sdk_Grid[i][j])) return -3;
    return 1;
}

void SdkCell::SetVal(int value, int drop_candidate, int given, int set_solution)
{
    val = value;
    flags |= SDK_FL_VALUE;
    if (given == 1) flags |= SDK_FL_GIVEN;
    // Backtracking depends on this: when the search returns to the cell, the value just tried is
    // no longer a candidate, so another one is taken.
    if (drop_candidate == 1) SetAvailable(value, 0);
    if (set_solution == 1) val_solution = value;
}

void SdkCell::SetRevealed(int on)
{
    if (on == 1) {
        flags |= SDK_FL_SETTLED;
        flags &= ~SDK_FL_PENCIL;
    } else {
        flags &= ~SDK_FL_SETTLED;
    }
}

void SdkCell::ClearVal()
{
    flags &= ~SDK_FL_SETTLED;
    // The hint and the solution view read val, so a wrong entry must not stay there once the cell
    // is open.
    val = val_solution;
}

void SdkCell::UserSetValTry(int value)
{
    val_try = value;
    flags |= SDK_FL_PENCIL;
}

void SdkCell::UserSetVal(int value, int force)
{
    const int r = CheckAcceptableVal(value, 1, 0, 0);
    if (r == 1 || force == 1) {
        SetVal(value, 0, 0, 0);
        flags |= SDK_FL_SETTLED;
        // The cell must be settled before this test, or the last entry would never complete the
        // grid. A forced entry that clashes is stored too; CheckDuplicate then makes it flash.
        if (Sdk_IsSolved() == 1) {
            Sdk_StartWinFx();
            Sdk_Win();
        }
        return;
    }
    Gfx1(Sdk_ConflictX, Sdk_ConflictY);
}

void SdkCell::Gfx1(int cx, int cy)
{
    Gfx_SetGemColor(2);
    Gfx_Emit(51, img_fx_remaintiles, nullptr, 0, Sdk_OriginX + SDK_CELL_PX * cx + SDK_CELL_PX / 2,
             Sdk_OriginY + SDK_CELL_PX * cy + SDK_CELL_PX / 2, 1.0f, 1.48f, 0, 32, 0, 0.0f, 0.0f,
             0.0f, 0.01f, 20, Gfx_Red, Gfx_Green, Gfx_Blue, -5, 2, 0, 0.0f);
}

void SdkCell::SetAvailable(int value, int state)
{
    if (value >= 0 && value < (int)available_vals.size()) available_vals[value] = state;
}

void SdkCell::Update()
{
    if (timer_duplicate > 0) {
        // The fraction is dropped each frame: 100 less 16.7 leaves 83. At 0 the timer rests until
        // it is set again, so the star ring plays once.
        timer_duplicate = (int)((float)timer_duplicate - Frame_ms);
        if (timer_duplicate <= 0) {
            timer_duplicate = 0;
            if (flags & SDK_FL_WINFX)
                Gfx_StarRingOrange(Sdk_OriginX + SDK_CELL_PX * x + SDK_CELL_PX / 2,
                                   Sdk_OriginY + SDK_CELL_PX * y + SDK_CELL_PX / 2, 0, 40, 64);
        }
    }
    CheckDuplicate();
}

void SdkCell::CheckDuplicate()
{
    // Both cells of a clash find each other and flash on their own timers, then pause for 5 to 15
    // seconds. The test can overwrite the conflict position, so read that straight after a failed
    // call.
    if ((flags & SDK_FL_SETTLED) && CheckAcceptableVal(val, 1, 0, 0) != 1 && timer_duplicate == 0) {
        Gfx1(x, y);
        timer_duplicate = PlatRand_Int(5000, 15000);
    }
}

void SdkCell::UpdateAll()
{
    for (int x = 0; x < Sdk_Size; ++x)
        for (int y = 0; y < Sdk_Size; ++y) Sdk_Grid[x][y]->Update();
}

// ---- the whole grid -----------------------------------------------------------------------------

void Sdk_ResetAll()
{
    // Covers the cells beyond the current N too, so a larger earlier grid leaves no flags behind.
    for (int x = 0; x < SDK_CELLS_MADE; ++x)
        for (int y = 0; y < SDK_CELLS_MADE; ++y)
            if (Sdk_Grid[x][y]) Sdk_Grid[x][y]->Reset();
}

// A pass that runs out of steps leaves cells without a value, and such a puzzle may have no
// solution: the generator goes on with fresh passes until one completes the grid.
void Sdk_Generate()
{
    const int total = Total();
    Sdk_GeneratePasses = 0;
    do {
        ++Sdk_GeneratePasses;
        Sdk_ResetAll();
        Sdk_K = 0;
        for (int step = 0; step < SDK_GENERATE_STEPS; ++step) {
            SdkCell* cell = AtCursor(Sdk_K);
            for (;;) {
                const int v = cell->GetAvailableVal();
                if (v == -1) {
                    // Dead end: the cell loses its value and gets all its candidates back, because
                    // the earlier cells that excluded them are about to change. The previous cell
                    // still holds its old value, but it ignores itself in the test and SetVal
                    // overwrites it.
                    cell->Reset();
                    --Sdk_K;
                    break;
                }
                if (cell->CheckAcceptableVal(v, 0, 0, 0) == 1) {
                    cell->SetVal(v, 1, 0, 1);
                    ++Sdk_K;
                    break;
                }
                cell->SetAvailable(v, 0);
            }
            // Below 0 the first cell has run out of candidates; at total the grid is full.
            if (Sdk_K < 0 || Sdk_K >= total) break;
        }
        if (Sdk_K != total)
            Log_Print("Sudoku: generator pass " + std::to_string(Sdk_GeneratePasses) +
                      " left the grid incomplete; generating again");
    } while (Sdk_K != total);
}

void Sdk_RevealCells()
{
    const int d = Sdk_Difficulty < 0 ? 0 : Sdk_Difficulty >= SDK_REVEAL_LEVELS ? SDK_REVEAL_LEVELS - 1
                                                                              : Sdk_Difficulty;
    const int count = Sdk_RevealTable[d];
    for (int b = 0; b < Sdk_Size; ++b) {
        // Box 5 with a side of 3 starts at column 6, row 3. Positions are drawn without
        // replacement, so the clues are distinct; if a box has fewer cells than count, all of them
        // become clues.
        const int bx = (b % Sdk_Dim) * Sdk_Dim, by = (b / Sdk_Dim) * Sdk_Dim;
        std::vector<int> left;
        for (int p = 0; p < Sdk_Size; ++p) left.push_back(p);
        for (int c = 0; c < count && !left.empty(); ++c) {
            const int i = PlatRand_Int(0, (int)left.size() - 1);
            const int p = left[i];
            left.erase(left.begin() + i);
            Sdk_Grid[bx + p % Sdk_Dim][by + p / Sdk_Dim]->flags |= SDK_FL_SETTLED | SDK_FL_GIVEN;
        }
    }
}

// Judges by the rules and not by val_solution, so any valid filling wins.
int Sdk_IsSolved()
{
    for (int x = 0; x < Sdk_Size; ++x)
        for (int y = 0; y < Sdk_Size; ++y) {
            const SdkCell* c = Sdk_Grid[x][y];
            if (!(c->flags & SDK_FL_SETTLED) || c->CheckAcceptableVal(c->val, 1, 0, 0) != 1) return 0;
        }
    return 1;
}

int Sdk_StartWinFx()
{
    for (int x = 0; x < Sdk_Size; ++x)
        for (int y = 0; y < Sdk_Size; ++y) {
            SdkCell* c = Sdk_Grid[x][y];
            c->flags |= SDK_FL_WINFX;
            // Spreads the star rings over 501 to 3500 ms, while alpha = 0 fades the cells in anew.
            c->timer_duplicate = PlatRand_Int(1, 3000) + 500;
            c->alpha = 0;
        }
    return 1;
}

void Sdk_MarkAllSettled()
{
    for (int x = 0; x < Sdk_Size; ++x)
        for (int y = 0; y < Sdk_Size; ++y) Sdk_Grid[x][y]->flags |= SDK_FL_SETTLED;
}

void Sdk_PrevOpenCell()
{
    for (--Sdk_K; Sdk_K >= 0; --Sdk_K)
        if (!(AtCursor(Sdk_K)->flags & SDK_FL_SETTLED)) return;
    Sdk_K = -1;
}

void Sdk_NextOpenCell()
{
    const int total = Total();
    while (Sdk_K < total) {
        ++Sdk_K;
        if (Sdk_K >= total || !(AtCursor(Sdk_K)->flags & SDK_FL_SETTLED)) return;
    }
}

void Sdk_Solve()
{
    const int total = Total();
    for (int x = 0; x < Sdk_Size; ++x)
        for (int y = 0; y < Sdk_Size; ++y) {
            SdkCell* c = Sdk_Grid[x][y];
            c->ClearAvailableVals();
            // Hidden values must stop counting, or they would block the search. Settled entries
            // stay fixed even when wrong; if they allow no solution, the search steps back to -1
            // and ends. Unlike the generator, it has no step limit.
            if (!(c->flags & SDK_FL_SETTLED)) c->flags &= ~SDK_FL_VALUE;
        }
    Sdk_K = 0;
    while (Sdk_K >= 0 && Sdk_K < total) {
        SdkCell* cell = AtCursor(Sdk_K);
        if (cell->flags & (SDK_FL_GIVEN | SDK_FL_SETTLED)) {
            Sdk_NextOpenCell();
            continue;
        }
        int v;
        while ((v = cell->GetAvailableVal()) != -1 && cell->CheckAcceptableVal(v, 0, 0, 0) != 1)
            cell->SetAvailable(v, 0);
        if (v == -1) {
            cell->Reset();
            Sdk_PrevOpenCell();
        } else {
            cell->SetVal(v, 1, 0, 0);
            Sdk_NextOpenCell();
        }
    }
}

int Sdk_OpenCount()
{
    int n = 0;
    for (int x = 0; x < Sdk_Size; ++x)
        for (int y = 0; y < Sdk_Size; ++y)
            if (Sdk_Grid[x][y] && !(Sdk_Grid[x][y]->flags & SDK_FL_SETTLED)) ++n;
    return n;
}
