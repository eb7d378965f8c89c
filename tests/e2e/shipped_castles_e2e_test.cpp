// The castles the game ships, in the real program: each started with GLINTROW_SCENE and its price
// in the treasure, its parts bought by clicks through the input layer layer by layer (the
// auto-player's hand), to the castle complete with its title, every gem paid and none left over,
// then on to the next level by the exit-castle button.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/e2e_fixture.h"

namespace {

class ShippedCastleRun : public e2e::RunFixture {};

struct CastleCase {
    const char* name;
    int         scene, castle, parts, gems;   // gems: every part's price together
};

constexpr CastleCase CASTLES[] = {
    {"Ice Gate", 1, 1, 13, 4240},
    {"Frost Mill", 6, 2, 10, 4730},
    {"Snow Chapel", 3, 3, 11, 2480},
};
constexpr int FIRST_DUMP = 40, LAST_DUMP = 600, QUIT = 610;

TEST_F(ShippedCastleRun, EachCastleIsBuiltPartByPartToItsCompletion)
{
    for (const CastleCase& c : CASTLES) {
        SCOPED_TRACE(c.name);
        std::string script;
        for (int f = FIRST_DUMP; f <= LAST_DUMP; ++f) script += std::to_string(f) + " dump " + P(("f" + std::to_string(f)).c_str()) + "\n";
        script += std::to_string(QUIT) + " quit\n";
        const std::string data = P(("data_" + std::to_string(c.castle)).c_str());
        ASSERT_EQ(RunGame(script, data,
                          "GLINTROW_SCENE=" + std::to_string(c.scene) + " GLINTROW_TREASURE=" + std::to_string(c.gems) +
                              ",0 GLINTROW_AUTOPLAY=1",
                          120),
                  0);
        // the parts come one by one, never two in a frame, the first layer's first
        int bought = 0, completed_at = -1, left_at = -1;
        std::string last_spent, treasure_done;
        for (int f = FIRST_DUMP; f <= LAST_DUMP; ++f) {
            auto kv = e2e::Dump(tmp / ("f" + std::to_string(f)));
            ASSERT_FALSE(kv.empty()) << "frame " << f;
            if (kv["mode"] == "GAME_MODE_CASTLE" || kv["mode"] == "GAME_MODE_BETWEEN") {
                if (kv["mode"] == "GAME_MODE_CASTLE") {
                    EXPECT_EQ(kv["castle"], std::to_string(c.castle)) << "frame " << f;
                }
                const std::string parts = kv["castle_parts"];
                const int now = std::atoi(parts.c_str());
                EXPECT_EQ(parts.substr(parts.find('/') + 1), std::to_string(c.parts)) << "frame " << f;
                EXPECT_LE(now - bought, 1) << "frame " << f << ": one part a click";
                EXPECT_GE(now, bought) << "frame " << f;
                bought = now;
                last_spent = kv["castle_spent"];
                if (completed_at < 0 && kv["scene_completed"] == "2") {
                    completed_at = f;
                    treasure_done = kv["treasure"];
                }
            } else if (bought > 0 && left_at < 0) {
                left_at = f;
            }
        }
        EXPECT_EQ(bought, c.parts);
        EXPECT_EQ(last_spent, std::to_string(c.gems) + ",0") << "every part paid at its price";
        ASSERT_GT(completed_at, 0) << "the castle is complete once its last part is bought";
        ASSERT_GT(left_at, completed_at) << "and left by the exit-castle button";
        EXPECT_EQ(treasure_done, "0,0") << "the treasure held the castle's price exactly";
        EXPECT_EQ(e2e::Dump(tmp / ("f" + std::to_string(LAST_DUMP)))["mode"], "GAME_MODE_INGAME") << "on to the next level";
    }
}

} // namespace
