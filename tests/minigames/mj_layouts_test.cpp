// The shipped mahjong layouts: each reads, holds 144 tiles, and every one of 1,000 seeded deals
// is cleared pair by pair under the game's free and pair rules.
#include "tests/minigames/mj_fixture.h"

#include <map>

#include "platform/plat_file.h"

namespace {

inline constexpr int SHIPPED_LAYOUTS = 6;
inline constexpr int DEALS = 1000;

TEST_F(MjTest, EveryShippedLayoutHas144TilesAndEveryDealIsCleared)
{
    for (int n = 1; n <= SHIPPED_LAYOUTS; ++n) {
        std::string text;
        ASSERT_TRUE(PlatFile_ReadAll("incbin::./images/mahjong/layout" + std::to_string(n) + ".til", text)) << n;
        MjLayout layout;
        std::string why;
        ASSERT_TRUE(Mj_ParseTilText(text, n, layout, &why)) << n << ": " << why;
        EXPECT_EQ(144, layout.count) << n;
        for (uint32_t seed = 1; seed <= DEALS; ++seed) {
            // Multiplying by 7919 and adding n gives each layout and seed its own generator state:
            // layout 1 with seed 1 uses 7920, layout 2 uses 7921.
            PlatRand_Seed(seed * 7919u + n);
            Mj_ResetTable();
            ASSERT_EQ(1, Mj_CreateTableFromTil(layout.pos, layout.count, layout.width, layout.height, layout.layers));
            ASSERT_EQ(144u, Mj_DealOrder.size()) << "layout " << n << " seed " << seed;
            // A tile number used twice would overwrite its entry, so a map of 144 shows the
            // numbers are distinct.
            std::map<int, MjTile*> by_nbr;
            for (MjTile* t : AllTiles()) by_nbr[t->tile_nbr] = t;
            ASSERT_EQ(144u, by_nbr.size());
            // The deal order lists tile numbers two by two: k = 0 takes entries 0 and 1, k = 142
            // the last pair, 71.
            for (size_t k = 0; k < Mj_DealOrder.size(); k += 2) {
                MjTile *a = by_nbr[Mj_DealOrder[k]], *b = by_nbr[Mj_DealOrder[k + 1]];
                // Both tiles must be free while the other still lies on the table, so neither is
                // removed before this check.
                ASSERT_TRUE(a->CheckAvailable() && b->CheckAvailable() && a->CheckPairForMe(b))
                    << "layout " << n << " seed " << seed << " pair " << k / 2;
                // Removing them now may free the tiles of later pairs.
                a->RemoveFromTable();
                b->RemoveFromTable();
            }
            ASSERT_TRUE(AllTiles().empty());
        }
    }
}

} // namespace
