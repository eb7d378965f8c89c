// tests/fx/board_fx_test.cpp — the board's effect creators: burst sizes against the frame rate,
// the forced chain flash, the tint tables, stopping at a refused slot against going on, the
// hammer streams and the border drawn round a rectangle.
#include "fx_fixture.h"

#include "board/board_play.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Gives every test in this suite square cells of 64 pixels, with halves of 32, and a screen zoom
// of 1. Expected distances, such as the ring radius in the chain flash test, are worked out from
// these numbers.
class BoardFx : public FxTest {
protected:
    void SetUp() override
    {
        // The base goes first because it opens the screen, empties the pool, seeds the generator
        // and sets 60 frames per second.
        FxTest::SetUp();
        Cell_DX = Cell_DY = 64;
        Cell_HalfDX = Cell_HalfDY = 32;
        Screen_ZoomX = Screen_ZoomY = 1;
    }
};


TEST_F(BoardFx, BurstSizesFollowTheFrameRateWithEachCreatorsFloor)
{
    struct Case {
        const char* what;
        int fps;
        std::function<void()> make;
        int type;
        int want;
    };
    // The wanted counts pin both the scaling and the floors. A burst of 0.5 wants 30 at 60 frames
    // per second, and at 25 the product 12.5 comes down to 12. Sizes of 0 and 0.0004 still want
    // one effect. The firework's 31 and 1 both fit fps / 2 + 1 in whole numbers.
    const Case cases[] = {
        {"spark burst 0.5 at 60", 60, [] { Gfx_SparkBurst(100, 100, 0.5f, 50); }, GFX_SPARK_BURST, 30},
        {"spark burst 0", 60, [] { Gfx_SparkBurst(100, 100, 0, 50); }, GFX_SPARK_BURST, 1},
        {"spark burst 0.5 at 25", 25, [] { Gfx_SparkBurst(100, 100, 0.5f, 50); }, GFX_SPARK_BURST, 12},
        {"gem explode 0.0004", 60, [] { Gfx_GemExplode(100, 100, 0.0004f); }, GFX_GEM_EXPLODE, 1},
        {"halo star 0.1", 60, [] { Gfx_HaloStar(100, 100, 0.1f, 2, 1, 1); }, GFX_HALO_STAR, 6},
        {"spark1 fall 0.2", 60, [] { Gfx_Spark1Fall(100, 100, 0.2f); }, GFX_SPARK1_FALL, 12},
        {"shard burst at least 20", 60, [] { Gfx_ShardBurst(100, 100, nullptr, 1, 4, 20, 100, 0.1f); }, GFX_SHARD, 20},
        {"shard burst 1 at 60", 60, [] { Gfx_ShardBurst(100, 100, nullptr, 1, 4, 20, 100, 1); }, GFX_SHARD, 60},
        {"firework at 60", 60, [] { Gfx_Firework3D(); }, GFX_FIREWORK_3D, 31},
        {"firework at 1", 1, [] { Gfx_Firework3D(); }, GFX_FIREWORK_3D, 1},
        {"win halos at 60", 60, [] { Gfx_WinHalos(); }, GFX_HALO_FLIGHT, 3},
        {"win halos at 20", 20, [] { Gfx_WinHalos(); }, GFX_HALO_FLIGHT, 2},
    };
    for (const Case& c : cases) {
        Gfx_ClearAll();
        // The rate is set before the creator runs, and the frame time is kept in step with it: 25
        // frames per second gives 40 ms. The pool is emptied first so that the count holds this
        // case's effects alone.
        Fx_TestFrame(1000.0f / (float)c.fps, c.fps);
        c.make();
        EXPECT_EQ((int)OfType(c.type).size(), c.want) << c.what;
    }
}

TEST_F(BoardFx, SmallChainBreakFlashesThenThrowsAtLeast14Links)
{
    for (int fps : {30, 60, 100}) {
        Gfx_ClearAll();
        Fx_TestFrame(1000.0f / (float)fps, fps);
        Gfx_ChainLinksSmall(150, 120);
        EXPECT_EQ(OfType(GFX_FLASH_BLAST).size(), 61u);
        // Whole-number arithmetic: 30 frames per second gives 9, which the floor lifts to 14,
        // while 60 gives 18 and 100 gives 30. The flash count above stays at 61 for the three
        // rates.
        EXPECT_EQ((int)OfType(GFX_SHARD).size(), std::max(fps * 3 / 10, 14)) << fps;
    }
    Gfx_ClearAll();
    Gfx_ChainLinks(150, 120);
    // OfType walks the pool in slot order, so links[1] is the second link by slot, an even one
    // when counting from one.
    const auto links = OfType(GFX_SHARD);
    ASSERT_EQ(links.size(), 10u);
    EXPECT_EQ(links[1]->img_id, 7) << "even links start on frame 7";
}

TEST_F(BoardFx, ChainFlashForcesItsWayIntoAFullPoolAndSaysSoWhenItCannot)
{
    // These fillers have no owner, which is what lets a forced request take their slots. They are
    // still sprites, so any flash found afterwards is a new one.
    Fx_FillPool();
    Gfx_ChainFlash(160, 120);
    const auto flashes = OfType(GFX_FLASH_BLAST);
    ASSERT_EQ(flashes.size(), 61u) << "forced slots";
    for (const Gfx_Obj* f : flashes) {
        const float dx = (float)f->x - 160, dy = (float)f->y - 120;
        // 1.25 times the half cell of 32 is 40. The tolerance of 1.5 leaves room for positions cut
        // to whole pixels, which can shift a point by up to about 1.41.
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 40, 1.5f) << "on a ring 1.25 cells' half wide";
    }

    Gfx_ClearAll();
    // With an owner on every slot even a forced request is refused. The reference stays in scope
    // past the Gfx_ClearAll at the end of the test, so the owner outlives the effects that point
    // to it.
    const Ref<Counted> owner = new Counted();   // a piece that owns every slot
    Fx_FillPool(owner.get());
    testing::internal::CaptureStdout();
    Gfx_ChainFlash(160, 120);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(OfType(GFX_FLASH_BLAST).empty());
    EXPECT_EQ(out.rfind("prob creating flash fx in Gfx_ChainFlash for part : ", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "stops at the first refusal";
    Gfx_ClearAll();
}

TEST_F(BoardFx, GemAndPresetTintsComeFromTheirTablesAndOthersAreRandom)
{
    struct Case { int code; int r, g, b; };
    const Case gems[] = {{1, 235, 25, 25}, {4, 25, 55, 205}, {7, 210, 145, 10}, {14, 222, 14, 20}};
    for (const Case& c : gems) {
        Gfx_SetGemColor(c.code);
        EXPECT_EQ(Gfx_Red, c.r) << c.code;
        EXPECT_EQ(Gfx_Green, c.g) << c.code;
        EXPECT_EQ(Gfx_Blue, c.b) << c.code;
    }
    const Case presets[] = {{0, 54, 187, 230}, {3, 125, 250, 255}, {5, 203, 76, 87}};
    for (const Case& c : presets) {
        Gfx_SetPresetColor(c.code);
        EXPECT_EQ(Gfx_Red, c.r) << c.code;
        EXPECT_EQ(Gfx_Blue, c.b) << c.code;
    }
    // Codes on either side of the range tested above, which ends at 14. The result is random, so
    // 50 draws check its bounds rather than exact values.
    for (int code : {0, 15, -3}) {
        for (int i = 0; i < 50; ++i) {
            Gfx_SetGemColor(code);
            for (int v : {Gfx_Red, Gfx_Green, Gfx_Blue}) {
                EXPECT_GE(v, 1);
                EXPECT_LE(v, 200);
            }
        }
    }
}

TEST_F(BoardFx, HammerStreamsTakeTheMatchGroupsTintAndThreeSparksPerCellForTwo)
{
    Hammer h;
    h.x = 600;
    h.y = 20;
    Hammers[0] = &h;
    // Two matched cells should give 2 x 3 = 6 sparks. With cells 64 pixels wide both lie far to
    // the left of the hammer at x = 600, which is why the sparks must head right.
    Match_Count = 2;
    Match_List[0] = {1, 1};
    Match_List[1] = {2, 1};
    struct Case { int group; int r, g, b; };
    const Case cases[] = {{2, 255, 60, 60}, {6, 22, 80, 250}, {9, 255, 255, 255}};
    for (const Case& c : cases) {
        Gfx_ClearAll();
        Match_GroupColor = c.group;
        Gfx_Spark9Burst(1.0f, 2);
        const auto sparks = OfType(GFX_SPARK9_BURST);
        ASSERT_EQ(sparks.size(), 6u) << c.group;
        for (const Gfx_Obj* s : sparks) {
            EXPECT_NEAR(s->Red, c.r, 50) << c.group;
            EXPECT_NEAR(s->Green, c.g, 50) << c.group;
            EXPECT_NEAR(s->Blue, c.b, 50) << c.group;
            EXPECT_GT(s->spd_x, 0.9f) << "heading right, toward the hammer icon";
        }
    }
    Gfx_ClearAll();
    Match_Count = 0;
    Gfx_Spark9Burst(1.0f, 2);
    EXPECT_TRUE(OfType(GFX_SPARK9_BURST).empty()) << "no match recorded, no stream";
    // The hammer is a local of this test, so the global table must not keep its address after the
    // test returns.
    Hammers[0] = nullptr;
}

TEST_F(BoardFx, OwnAllocationsStopAtTheFirstRefusalWhileCreatorsCallingCreatorsGoOn)
{
    // five free slots in a row, the rest live: a burst of thirty makes five and gives up
    Fx_FillPool();
    for (int i = 500; i < 505; ++i) Gfx_Free(i);
    // Starting the search at the first free slot lets the burst use 500 to 504 in turn. The sixth
    // request meets live effects and is refused.
    Gfx_NextSlot = 500;
    Gfx_SparkBurst(100, 100, 0.5f, 50);
    EXPECT_EQ(OfType(GFX_SPARK_BURST).size(), 5u);

    // every slot owned but two: the pulse after a refused one still finds the second free slot
    Gfx_ClearAll();
    const Ref<Counted> owner = new Counted();
    Fx_FillPool(owner.get());
    Gfx_Free(700);
    Gfx_Free(1300);
    Gfx_NextSlot = 700;
    // The first pulse takes slot 700 directly. The second finds 701 owned and its random probe
    // lands on 900, also owned, so it is refused. The third probes 1300, which is free.
    Fx_UseRaws({Fx_RawForSlot(900), Fx_RawForSlot(1300)});
    Gfx_RemainTilesHint(100, 100, 2, 1.0f, 255, 250, 200);
    PlatRand_SetSource(nullptr);
    const auto pulses = OfType(GFX_SPRITE);
    ASSERT_EQ(pulses.size(), 2u) << "the second of three was refused, the third made";
    EXPECT_EQ(pulses[0]->delay_start, 0);
    EXPECT_EQ(pulses[1]->delay_start, 700) << "the third pulse keeps its own delay";
    EXPECT_EQ(pulses[1]->Red, 235) << "and its own fading tint";
    Gfx_ClearAll();
}

TEST_F(BoardFx, RingsPointAlongTheRingAndSpark6NeverStallsOnAZeroStep)
{
    // A step of 36 degrees would place about 10 sprites on the full circle. The range from 5 to 10
    // allows for random variation.
    Gfx_Spark6(100, 100, 36, 1, 2, 0.5f);
    const auto ring = OfType(GFX_SPRITE);
    ASSERT_GE(ring.size(), 5u);
    ASSERT_LE(ring.size(), 10u);
    for (const Gfx_Obj* s : ring)
        EXPECT_EQ((int)s->rotate_angle, (s->delay_start + 90) % 360) << "delay is the ring angle";
    Gfx_ClearAll();
    // A step of zero must still end; 360 sprites would be one for each degree.
    Gfx_Spark6(100, 100, 0, 1, 2, 0.5f);
    EXPECT_LE(OfType(GFX_SPRITE).size(), 360u);
}

TEST_F(BoardFx, AnimatedFrameBordersTheRectangleWithAdvancingFrames)
{
    PlatImage* strip = Fx_TestImage(4, 4, {0xFFFF0000, 0xFF00FF00});
    // Handing the strip to the fixture lets TearDown free it.
    extra.push_back(strip);
    Clear();
    Gfx_DrawAnimatedFrame(40, 40, 80, 40, strip, 0, 2, 8, 1.0f);
    const PlatPixmap pm = Screen();
    EXPECT_GT((pm.Get(41, 41) >> 16) & 0xFF, 200u) << "the top edge starts on frame 0 (red)";
    EXPECT_GT((pm.Get(49, 41) >> 8) & 0xFF, 200u) << "and the next image shows frame 1 (green)";
    // The point (80, 60) is the middle of the rectangle, 40 + 80 / 2 across and 40 + 40 / 2 down.
    EXPECT_EQ(pm.Get(80, 60) & 0xFFFFFF, 0u) << "the inside stays clear";
    // Rotation is shared drawing state, so a value left behind would turn whatever is drawn next.
    EXPECT_EQ(PlatDraw_GetRotation(), 0.0f);
}

} // namespace
