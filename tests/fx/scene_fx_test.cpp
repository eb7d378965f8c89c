// tests/fx/scene_fx_test.cpp — the whirls round items, rings, tile and box shards, the word pop-ups
// with their copies, flashes, the score's sparks, effects sent toward a point and the debug ring.
#include "fx_fixture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// Exercises the creators of visual effects by calling one, collecting the objects it left in the
// shared pool with OfType, and comparing their fields with expected values. Only the score's
// sparks are also drawn and looked for on the screen. Tests that make several batches call
// Gfx_ClearAll between them, because OfType would otherwise return the earlier objects too. Where
// a creator draws random numbers, the checks use ranges or repeated runs, or script the draws. The
// last test leaves the pool alone and works on the debug ring's globals, which it resets first.
class SceneFx : public FxTest {
protected:
    void SetUp() override
    {
        FxTest::SetUp();
        // A 64-pixel cell breaks into 4 by 4 shards of 16 pixels, and the shard test's row and
        // column arithmetic depends on that size.
        Cell_DX = Cell_DY = 64;
        Cell_HalfDX = Cell_HalfDY = 32;
        // The shards' delays and fade speeds depend on this count, so a value left by another test
        // would move the expected ranges.
        Gfx_LiveCount = 0;
    }
};

// Angle in degrees of an effect's position about a centre. atan2 gives -180 to 180, and negative
// results are lifted by a full turn: a sprite at dx 0, dy -50 gives -90 and so 270.
float AngleOf(const Gfx_Obj* fx, float cx, float cy)
{
    float a = std::atan2((float)fx->y - cy, (float)fx->x - cx) * 57.2958f;
    return a < 0 ? a + 360 : a;
}

TEST_F(SceneFx, ItemWhirlsAreOwnedTintedByKindAndDarkUnderneathExceptForKind5)
{
    struct Case { int kind; size_t whirls; bool dark; int r_first_lit; };
    // An r_first_lit of -1 means the tint is not checked for that kind.
    const Case cases[] = {{5, 2, false, 255}, {10, 3, true, 0}, {40, 3, true, -1}};
    for (const Case& c : cases) {
        Gfx_ClearAll();
        const Ref<Piece> item = new Piece();
        item->x = 120;
        item->y = 80;
        item->bdp_type = c.kind;
        Gfx_CreateBdp(item.get());
        const auto whirls = OfType(GFX_BDP_WHIRL);
        ASSERT_EQ(whirls.size(), c.whirls) << c.kind;
        // Being a set, it would shrink if two whirls shared an angle, so comparing it with the
        // wanted set also proves the angles distinct.
        std::set<int> angles;
        int dark = 0;
        for (const Gfx_Obj* w : whirls) {
            EXPECT_EQ(w->Mother_pc.get(), item.get());
            angles.insert((int)w->rotate_angle);
            if (w->blend_mode == 0) {
                ++dark;
                EXPECT_EQ((int)w->rotate_angle, 0);
                EXPECT_EQ(w->Red, 16);
                EXPECT_FLOAT_EQ(w->alpha, 0.75f);
            }
        }
        EXPECT_EQ(dark, c.dark ? 1 : 0) << c.kind;
        const std::set<int> want = c.kind == 5 ? std::set<int>{180, 300} : std::set<int>{0, 120, 240};
        EXPECT_EQ(angles, want);
        // The dark whirl, where there is one, is expected first in the list, so the first lit one
        // is at index 1, or at 0 for kind 5.
        const Gfx_Obj* first_lit = whirls[c.dark ? 1 : 0];
        if (c.r_first_lit >= 0) {
            EXPECT_EQ(first_lit->Red, c.r_first_lit) << c.kind;
        }
        // The item is still held by its Ref here, so the whirls vanish through this call and not
        // through the item's destruction.
        Gfx_FreeOwned(item.get());
        EXPECT_TRUE(OfType(GFX_BDP_WHIRL).empty()) << "the item's release frees its whirls";
    }
    // A null item must make no whirls and print exactly three lines, which the capture lets the
    // test count.
    testing::internal::CaptureStdout();
    Gfx_CreateBdp(nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
    EXPECT_TRUE(OfType(GFX_BDP_WHIRL).empty());
}

TEST_F(SceneFx, TheManaRingHas240SparksWhoseDelaysCycleFourSteps)
{
    Gfx_Spark10Colored(160, 120, 3, 60, 20);
    const auto ring = OfType(GFX_SPIN_SPARK);
    ASSERT_EQ(ring.size(), 240u);
    // Dividing by 200 turns the delays 0, 200, 400 and 600 into indexes 0 to 3; 240 sparks shared
    // evenly give 60 each.
    int at[4] = {};
    for (const Gfx_Obj* s : ring) {
        ASSERT_EQ(s->delay_start % 200, 0);
        ++at[s->delay_start / 200];
        EXPECT_EQ(s->Red, 20) << "gem 3's tint";
    }
    for (int n : at) EXPECT_EQ(n, 60);
}

TEST_F(SceneFx, AStarRingOfNMakesNPlusOneSpritesTheLastOnTheFirstsPlace)
{
    for (int n : {4, 40, 7}) {
        Gfx_ClearAll();
        Gfx_StarRingOrange(160, 120, 0, n, 50);
        const auto ring = OfType(GFX_SPRITE);
        ASSERT_EQ((int)ring.size(), n + 1) << n;
        for (const Gfx_Obj* s : ring) {
            const float dx = (float)s->x - 160, dy = (float)s->y - 120;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 50, 1.5f) << n;
        }
        const float first = AngleOf(ring.front(), 160, 120), last = AngleOf(ring.back(), 160, 120);
        // Whole-degree steps need not close the circle. For n = 7 the step is 51, so the last
        // sprite stands at 357 degrees from the first; for 4 and 40 the turn comes to 0.
        const float turn = (float)(n * (360 / n) % 360);
        // Adding 720 keeps the difference positive before fmod. The smaller of off and 360 - off
        // is then the distance round the circle, so 359.5 counts as half a degree.
        const float off = std::fmod(last - first - turn + 720, 360);
        EXPECT_LT(std::min(off, 360 - off), 2.5f) << n;
    }
    Gfx_ClearAll();
    // Zero is tested apart from the loop above, whose 360 / n would divide by zero.
    Gfx_StarRingPeach(160, 120, 0, 0, 50);
    EXPECT_EQ(OfType(GFX_SPRITE).size(), 1u) << "a ring of none makes one sprite";
    Gfx_ClearAll();
    Gfx_StarRingRandom(160, 120, 0, 12, 30, GFX_DRIFT_SPRITE);
    const auto rnd = OfType(GFX_DRIFT_SPRITE);
    ASSERT_EQ(rnd.size(), 13u);
    for (const Gfx_Obj* s : rnd) EXPECT_EQ(s->Red, rnd[0]->Red) << "one tint for the whole ring";
}

TEST_F(SceneFx, TileShardsWaitTheirClampedDelayAndIceShardsARowAndColumnLonger)
{
    Gfx_TileBreak2(64, 128, 0);
    auto shards = OfType(GFX_TILE_PART2);
    ASSERT_EQ(shards.size(), 16u);
    for (const Gfx_Obj* s : shards) {
        // Recovers column and row from the shard's centre, 8 pixels inside its 16-pixel square.
        // With xr 120 and yr 152, k is 3 and j is 1, so the frame is 7 and the Fadein 250 + 450 +
        // 150 = 850.
        const int k = ((int)s->xr - 64 - 8) / 16, j = ((int)s->yr - 128 - 8) / 16;
        EXPECT_EQ((int)s->img_id, 4 * j + k) << "frame 4j + k is row j, column k";
        EXPECT_FLOAT_EQ(s->Fadein, 250.0f + 150 * k + 150 * j) << k << "," << j;
    }
    struct Case { int delay; int lo, hi; };
    // The bounds are the delay held between 20 and 1500, plus 1 to 300: 0 counts as 20 and gives
    // 21 to 320, 5000 counts as 1500, and 400 is used as it is.
    const Case snow[] = {{0, 21, 320}, {5000, 1501, 1800}, {400, 401, 700}};
    for (const Case& c : snow) {
        Gfx_ClearAll();
        Gfx_TileBreak1(0, 0, c.delay);
        shards = OfType(GFX_TILE_PART);
        ASSERT_EQ(shards.size(), 16u);
        for (const Gfx_Obj* s : shards) {
            EXPECT_GE(s->Fadein, c.lo) << c.delay;
            EXPECT_LE(s->Fadein, c.hi) << c.delay;
        }
    }
    Gfx_ClearAll();
    Gfx_TileBreak2b(0, 0, 2000);
    for (const Gfx_Obj* s : OfType(GFX_TILE_PART2)) EXPECT_LE(s->Fadein, 1600) << "ice clamps at 1500 too";
}

TEST_F(SceneFx, WithFiveHundredLiveEffectsSnowShardsFlyAfterHalfTheirDelayAndAllFadeFaster)
{
    // Writing the count directly reaches the crowded case without creating that many effects.
    Gfx_LiveCount = 500;
    Gfx_TileBreak1(0, 0, 1000);
    for (const Gfx_Obj* s : OfType(GFX_TILE_PART)) {
        // Half of 1000 plus 1 to 300, hence 500.5 to 650.
        EXPECT_GE(s->Fadein, 500.5f);
        EXPECT_LE(s->Fadein, 650);
        EXPECT_GE(s->Fadeout, 1);
    }
    Gfx_TileBreak2(0, 0, 1000);
    for (const Gfx_Obj* s : OfType(GFX_TILE_PART2)) {
        EXPECT_GE(s->Fadein, 1000) << "ice keeps its whole delay";
        EXPECT_GE(s->Fadeout, 0.5f);
    }
    Gfx_ClearAll();
    // One below the threshold, the whole delay is back and the fade is slower than the crowded
    // minimum of 1.
    Gfx_LiveCount = 499;
    Gfx_TileBreak1(0, 0, 1000);
    for (const Gfx_Obj* s : OfType(GFX_TILE_PART)) {
        EXPECT_GE(s->Fadein, 1001);
        EXPECT_LT(s->Fadeout, 0.75f);
    }
}

TEST_F(SceneFx, ABrokenBoxThrowsShardsAsManyAsFourTenthsOfTheFrameRate)
{
    for (int fps : {60, 30}) {
        Gfx_ClearAll();
        Fx_TestFrame(1000.0f / (float)fps, fps);
        Gfx_ProxyTileBreak(100, 100, 0);
        // Integer arithmetic gives 24 shards at 60 frames a second and 12 at 30.
        EXPECT_EQ((int)OfType(GFX_PROXY_PART).size(), fps * 4 / 10);
    }
}

TEST_F(SceneFx, PopupCopiesGrowLaterAndPalerAndARefusedCopyIsSkipped)
{
    Gfx_TextPopup(160, 100, 0, 1, 2);
    EXPECT_EQ(OfType(GFX_TEXT_POPUP).size(), 1u) << "copies 0 makes one";
    Gfx_ClearAll();
    Gfx_TextPopup(160, 100, 3, 1, 2);
    auto copies = OfType(GFX_TEXT_POPUP);
    ASSERT_EQ(copies.size(), 4u);
    // Each further copy waits 250 longer and loses 30 of red; data1 marks only the first.
    const int delays[] = {0, 250, 500, 750}, reds[] = {255, 225, 195, 165}, data1[] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(copies[i]->delay_start, delays[i]);
        EXPECT_EQ(copies[i]->Red, reds[i]);
        EXPECT_EQ(copies[i]->data1, data1[i]);
        EXPECT_EQ(copies[i]->state, 1);
        EXPECT_EQ(copies[i]->alpha, 0);
    }
    EXPECT_FLOAT_EQ(copies[1]->rotate_accel, 0.7f);
    EXPECT_FLOAT_EQ(copies[3]->rotate_accel, 0.5f);

    Gfx_ClearAll();
    Gfx_TextPopup2(160, 100, 160, 50, 3, 1, 1, 100);
    copies = OfType(GFX_TEXT_POPUP2);
    ASSERT_EQ(copies.size(), 4u);
    // Counting from the start delay of 100, the first step is 20 and the later ones are 80.
    const int delays2[] = {100, 120, 200, 280}, marks2[] = {1, 2, 3, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(copies[i]->delay_start, delays2[i]);
        EXPECT_EQ(copies[i]->data1, marks2[i]);
    }
    EXPECT_EQ(copies[0]->Red, 0) << "the shadow copy is black";
    EXPECT_EQ(copies[2]->Red, 255) << "the copy before last is white";

    Gfx_ClearAll();
    Gfx_TextPopupHog(160, 100, 160, 50, 0, 1, 1, 1, 1, 2, 200, 200, 200, 70, 1);
    copies = OfType(GFX_TEXT_POPUP3);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->data1, 0) << "copies 0: the one copy is not marked first";
    EXPECT_EQ(copies[0]->delay_start, 70) << "and it takes the delay step";

    // two free slots in a pool every piece owns: the middle copy is refused
    Gfx_ClearAll();
    const Ref<Counted> owner = new Counted();
    Fx_FillPool(owner.get());
    Gfx_Free(400);
    Gfx_Free(1600);
    // The first copy takes slot 400 from here. The scripted draws then point the second at the
    // occupied slot 900 and the third at the free slot 1600.
    Gfx_NextSlot = 400;
    Fx_UseRaws({Fx_RawForSlot(900), Fx_RawForSlot(1600)});
    Gfx_TextPopup(160, 100, 2, 1, 2);
    PlatRand_SetSource(nullptr);
    copies = OfType(GFX_TEXT_POPUP);
    ASSERT_EQ(copies.size(), 2u);
    // This is the third copy asked for, yet it carries the second copy's delay and red, since a
    // refusal advances neither.
    EXPECT_EQ(copies[1]->data1, 0);
    EXPECT_EQ(copies[1]->delay_start, 250) << "the delay advanced once, for the one copy made";
    EXPECT_EQ(copies[1]->Red, 225);
    EXPECT_FLOAT_EQ(copies[1]->scale, 2.001f);
    Gfx_ClearAll();
}

TEST_F(SceneFx, LightningMakesElevenToSeventeenFlashesOnlyTheFirstAtTheCallersScale)
{
    // The number of flashes is random, so the bounds are tried over twenty runs.
    for (int run = 0; run < 20; ++run) {
        Gfx_ClearAll();
        Gfx_Flashes(3.0f, 45, 100, 100);
        const auto f = OfType(GFX_FLASH);
        ASSERT_GE(f.size(), 11u);
        ASSERT_LE(f.size(), 17u);
        EXPECT_FLOAT_EQ(f[0]->scale, 3.0f);
        EXPECT_EQ((int)f[0]->rotate_angle, 45);
        for (size_t i = 1; i < f.size(); ++i) EXPECT_LT(f[i]->scale, 0.23f);
    }
}

TEST_F(SceneFx, ScoreSparksFlyOutAndFreeThemselvesOnceFaded)
{
    Img_NourishSpark = white;
    Gfx_NourishSparks(160, 120, -5);
    auto sparks = OfType(GFX_BEZIER_SHAPE);
    ASSERT_EQ(sparks.size(), 46u);
    Gfx_UpdateAll();
    for (const Gfx_Obj* s : sparks) {
        const float dx = s->xr - 160, dy = s->yr - 120;
        // One 16 ms frame at 100 pixels a second moves a spark 1.6 pixels from the centre.
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1.6f, 0.05f) << "100 px a second outward";
    }
    Clear();
    Gfx_DrawLayerM5();
    EXPECT_GT(LitPixels(Screen()), 0);
    // With the update above this makes 46 frames, 736 ms at 16 ms each, just past the 0.7 s. The
    // pointers in sparks must not be read afterwards, as their objects have been freed.
    for (int i = 0; i < 45; ++i) Gfx_UpdateAll();
    EXPECT_TRUE(OfType(GFX_BEZIER_SHAPE).empty()) << "faded out within 0.7 s";
    Img_NourishSpark = nullptr;
}

TEST_F(SceneFx, EffectsSentTowardAPointHeadThereFromAnyQuarter)
{
    struct Case { int tx, ty; };
    // The targets surround the start at (150, 100), so both signs of each step are covered.
    const Case cases[] = {{0, 0}, {300, 0}, {0, 200}, {300, 200}};
    for (const Case& c : cases) {
        Gfx_ClearAll();
        Gfx_HogFxToward(white, 1, 1, 150, 100, 0, 0, c.tx, c.ty, 0, 0, -5, 4, 20, 5, 1, GFX_HOG_FX_TOWARD);
        const auto fx = OfType(GFX_HOG_FX_TOWARD);
        ASSERT_EQ(fx.size(), 1u);
        EXPECT_EQ(fx[0]->step_x > 0, c.tx > 150) << c.tx << "," << c.ty;
        EXPECT_EQ(fx[0]->step_y > 0, c.ty > 100) << c.tx << "," << c.ty;
        // The step's length is the speed of 4 whatever the direction: for (300, 200) it is about
        // 3.33 across and 2.22 down.
        EXPECT_NEAR(std::hypot(fx[0]->step_x, fx[0]->step_y), 4, 0.01f);
        EXPECT_EQ(fx[0]->data1, 4);
    }
}

TEST_F(SceneFx, TheHintArrowTurnsUprightForAVerticalMove)
{
    Img_AvailMoveH = Fx_TestImage(64, 48, {0xFFFFFFFF});
    extra.push_back(Img_AvailMoveH);
    Gfx_AvailMoveHint(100, 100, 1);
    Gfx_AvailMoveHint(200, 100, 0);
    const auto hints = OfType(GFX_MOVE_HINT);
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0]->rotate_angle, 270);
    EXPECT_EQ(hints[1]->rotate_angle, 0);
    // Half the image's width of 64, so the arrow turns about its middle.
    EXPECT_EQ(PlatDraw_HandleX(Img_AvailMoveH), 32);
    Img_AvailMoveH = nullptr;
}

TEST_F(SceneFx, TheDebugRingFillsOnlyInDebugModeAndWrapsAfter150)
{
    // Debug_Mode is global, so its value is kept and put back at the end.
    const int mode = Debug_Mode;
    for (auto& d : Debug_Draw_Ring) d = Debug_Draw_Info{};
    Debug_Draw_Index = 0;
    Debug_Mode = 0;
    DebugDraw_Add("fps", 60, 1, 2);
    EXPECT_EQ(Debug_Draw_Ring[0].status, 0);
    EXPECT_EQ(Debug_Draw_Index, 0);
    Debug_Mode = 1;
    // Entries 0 to 149 fill the ring; number 150 wraps to slot 0 and leaves the index at 1.
    for (int i = 0; i < 151; ++i) DebugDraw_Add("n" + std::to_string(i), (float)i, i, 0);
    EXPECT_EQ(Debug_Draw_Ring[0].name, "n150") << "the 151st overwrites the first";
    EXPECT_EQ(Debug_Draw_Ring[149].name, "n149");
    EXPECT_EQ(Debug_Draw_Index, 1);
    DebugDraw_ClearStatuses();
    EXPECT_EQ(Debug_Draw_Ring[0].status, 0);
    Debug_Mode = mode;
}

} // namespace
