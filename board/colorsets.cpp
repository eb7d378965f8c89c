// board/colorsets.cpp — the weighted colour sets and their pick arrays.
#include "board/board.h"

#include <algorithm>
#include <cmath>

// Turns weighted colour sets into flat arrays in which a kind stands once per unit of its weight,
// so an even pick from the array follows the weights. A set is created empty, given its weights,
// then expanded by CreateArray. Reset only rewinds the count; the objects stay in their slots and
// Create clears and reuses them.
BoardRef<ProbSet> ProbSets[PROBSETS_MAX];
int ProbSets_Count   = 0;
int ProbSet_Crt      = -1;
int Level_WinCounter = 0;

void ProbSet::Init()
{
    for (auto& s : ProbSets) s = nullptr;
    Reset();
}

void ProbSet::Reset()
{
    ProbSets_Count = 0;
    ProbSet_Crt = -1;
}

ProbSet* ProbSet::Create()
{
    if (ProbSets_Count >= PROBSETS_MAX) return nullptr;
    BoardRef<ProbSet>& slot = ProbSets[ProbSets_Count];
    if (!slot) slot = BoardRef<ProbSet>(new ProbSet);
    std::fill(std::begin(slot->weights), std::end(slot->weights), 0);
    slot->colors.clear();
    slot->color_array_dim = 0;
    slot->unique_colors_number = 0;
    ++ProbSets_Count;
    if (ProbSets_Count == 1) ProbSet_Crt = 0;
    return slot.get();
}

void ProbSet::CreateArray()
{
    // weights come from files: the reader caps them, and the sums run in 64 bits regardless
    int64_t dim = 0;
    unique_colors_number = 0;
    for (int k = 0; k < PROBSET_KINDS; ++k)
        if (weights[k] > 0) {
            dim += weights[k];
            ++unique_colors_number;
        }
    // More losses make rainbows likelier, by at most 1.5 times the weight. With weight 10 and
    // counter 3 the boost is 10 * 3 / 4 = 7, giving 17; from counter 6 it stays at 15. It is
    // stored in the weight because the fill loop below reads it there.
    int64_t w = weights[PIECE_RAINBOW];
    if (w > 0 && Level_WinCounter > 0) {
        int64_t by_losses = w * Level_WinCounter / 4;
        int64_t boost = (int64_t)std::trunc(std::min((double)by_losses, 1.5 * (double)w));
        weights[PIECE_RAINBOW] = (int32_t)(w + boost);
        dim += boost;
    }
    color_array_dim = (int32_t)dim;
    colors.clear();
    colors.reserve((size_t)dim);
    for (int k = 0; k < PROBSET_KINDS; ++k)
        for (int i = 0; i < weights[k]; ++i) colors.push_back(k);
}

void ProbSet::CreateArrayAll()
{
    for (int i = 0; i < ProbSets_Count; ++i)
        if (ProbSets[i]) ProbSets[i]->CreateArray();
}

void ProbSet::SetCrt(int index)
{
    ProbSet_Crt = index;
    if (Room_crt_obj) Room_crt_obj->prob_set_id = index;
}
