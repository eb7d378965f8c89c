// tests/minigames/sdk_fixture.h — a 9 x 9 sudoku grid on its own: the cells made, a seeded
// generator, an empty effect pool and the flashes counted by their place on the screen.
#pragma once

#include "core/core.h"
#include "fx/fx.h"
#include "minigames/sudoku.h"
#include "platform/plat_random.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

class SdkGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sdk_Dim = 3;
        Sdk_Size = 9;
        Sdk_Difficulty = 0;
        Sdk_OriginX = Sdk_OriginY = 0;
        Sdk_CreateCells();
        PlatRand_Seed(7);
        Sdk_ResetAll();
        Gfx_ClearAll();
        Frame_ms = 16;
        Frame_dt_s = 0.016f;
    }
    void TearDown() override { Gfx_ClearAll(); }

    static SdkCell* C(int x, int y) { return Sdk_Cell(x, y); }

    // The cells (x, y) that a conflict flash covers now: live effects of type 51 on layer -5.
    static std::set<std::pair<int, int>> Flashed()
    {
        std::set<std::pair<int, int>> at;
        for (const GfxRef& fx : Gfx_Pool)
            if (fx && fx->name == 51 && fx->z_order == -5)
                at.insert({(fx->x - Sdk_OriginX) / SDK_CELL_PX, (fx->y - Sdk_OriginY) / SDK_CELL_PX});
        return at;
    }

    // Settles a cell with a value, as a clue (given) or as the player's entry.
    static void Place(int x, int y, int v, bool given)
    {
        C(x, y)->SetVal(v, 0, given ? 1 : 0, 1);
        C(x, y)->flags |= SDK_FL_SETTLED;
    }

    // A generated grid with difficulty-0 clues.
    static void Deal(uint32_t seed)
    {
        PlatRand_Seed(seed);
        Sdk_Generate();
        Sdk_RevealCells();
    }

    // Every row, column and box of val holds each value once.
    static ::testing::AssertionResult GridValid()
    {
        for (int i = 0; i < 9; ++i) {
            std::set<int> row, col, box;
            for (int j = 0; j < 9; ++j) {
                row.insert(C(j, i)->val);
                col.insert(C(i, j)->val);
                box.insert(C((i % 3) * 3 + j % 3, (i / 3) * 3 + j / 3)->val);
            }
            for (const auto* s : {&row, &col, &box})
                if (s->size() != 9 || *s->begin() != 0 || *s->rbegin() != 8)
                    return ::testing::AssertionFailure() << "line or box " << i << " repeats a value";
        }
        return ::testing::AssertionSuccess();
    }
};
