// tests/fx/gfx_update_test.cpp — one movement step of the pool: delays, the cull, the movement
// families, trails and their frame-rate gates, Bezier flights, the own-routine and scene types.
#include "fx_fixture.h"

#include <cmath>

namespace {

// Steps the pool with Gfx_UpdateAll, mostly once or a few times, and compares positions, alpha and
// liveness with values worked out by hand from a 16 ms frame. A test builds an effect with Make,
// overwrites the fields its type reads, runs the step, then asks Live or OfType what is left or
// what was spawned. The same field can mean different things to different types, such as a wait, a
// target or a speed, so the setup lines matter as much as the checks. Random gates are opened by
// installing Raw_Max, and globals such as the vector sources, the mouse and the hammer are set
// before the step that reads them.
class GfxUpdate : public FxTest {};

uint32_t Raw_Max() { return 0xFFFFFFFFu; }   // every Rand(1, 100) > n passes

TEST_F(GfxUpdate, ADelayOf50HidesTheEffectForThreeFramesAt16ms)
{
    Gfx_Obj* fx = Make(GFX_DRIFT_SPARK, 100, 100);
    fx->step_x = 2;
    fx->delay_start = 50;
    // 50 loses 16 a frame: 34, 18, 2. The fourth frame uses up the last 2 ms and moves the effect
    // in that same frame.
    const int left[] = {34, 18, 2};
    for (int want : left) {
        Gfx_UpdateAll();
        EXPECT_EQ(fx->delay_start, want);
        EXPECT_EQ(fx->x, 100) << "not moved while delayed";
        Clear();
        Gfx_Draw(fx);
        EXPECT_EQ(LitPixels(Screen()), 0) << "not drawn while delayed";
        EXPECT_EQ(fx->alpha, 1) << "nor faded";
    }
    EXPECT_EQ(Gfx_LiveCount, 1) << "a delayed effect counts as live";
    EXPECT_EQ(Gfx_MovedCount, 0);
    Gfx_UpdateAll();
    EXPECT_EQ(fx->x, 102) << "moves in the frame its delay runs out";
    EXPECT_EQ(Gfx_MovedCount, 1);
}

// The margin is inclusive: 16 pixels past the edge survives and 17 is freed, except for the exempt
// types, which survive both.
TEST_F(GfxUpdate, EffectsMoreThan16PixelsOffScreenAreFreedUnlessExempt)
{
    struct Case { int type; bool exempt; };
    const Case cases[] = {
        {GFX_DRIFT_SPARK, false}, {GFX_SPRITE, false}, {GFX_STILL_SPARK, false}, {GFX_JOKER_PREVIEW, false},
        {53, false}, {GFX_BDP_WHIRL, true}, {GFX_MOVE_HINT, true}, {GFX_HOG_FX, true},
        {GFX_RING_SPRITE, true}, {GFX_EMIT_SPRITE, true},
    };
    for (const Case& c : cases) {
        for (int over : {16, 17}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " at +" << over);
            Gfx_ClearAll();
            Gfx_Obj* fx = Make(c.type, (float)(FX_SCREEN_W + over), 50);
            fx->Fadeout = 1;                // keeps type 73 in its fade-out, alive
            // GFX_HOG_FX runs a state machine of its own and is started from state 0; the other
            // types get state 1.
            fx->state = c.type == GFX_HOG_FX ? 0 : 1;
            Gfx_UpdateAll();
            EXPECT_EQ(Live(fx), over == 16 || c.exempt);
        }
    }
    Gfx_ClearAll();
    Gfx_Obj* custom = Make(GFX_DRIFT_SPARK, -500, -500);
    // Counts its own calls in data4, which shows that the mover ran as well as that the effect
    // survived far off screen.
    custom->move_fn = [](Gfx_Obj* f) { f->data4 += 1; };
    Gfx_UpdateAll();
    EXPECT_TRUE(Live(custom)) << "an effect with its own mover is never culled";
    EXPECT_EQ(custom->data4, 1);
    Gfx_Obj* below = Make(GFX_DRIFT_SPARK, 10, (float)(FX_SCREEN_H + 17));
    Gfx_Obj* above = Make(GFX_DRIFT_SPARK, 10, -17);
    Gfx_UpdateAll();
    EXPECT_FALSE(Live(below));
    EXPECT_FALSE(Live(above));
}

// Most families move by the old step first and change the step afterwards, so want_x and want_y
// are plain 102 and 103 while the new speed shows only in the step. Gliding shows the order best:
// its new step is half the distance from the position already reached, 0.5 * (10 - 102) = -46. The
// chroma spark moves by spd instead and lands on 110, 120.
TEST_F(GfxUpdate, EachFamilyTakesOneStep)
{
    struct Case {
        const char* what;
        int   type;
        int   state;
        float move_accel;
        float want_x, want_y, want_sx, want_sy;
    };
    // start: xr 100, yr 100, step (2, 3), spd (10, 20), frame 16 ms
    const Case cases[] = {
        {"falling adds the gravity",     GFX_SPRITE,        1, 5.0f,  102, 103, 2, 3 + 5 * 0.016f},
        {"linear",                       GFX_DRIFT_SPARK,   1, 5.0f,  102, 103, 2, 3},
        {"accelerated while state low",  GFX_HALO_FLIGHT,   1, 5.0f,  102, 103, 2 + 10 * 0.016f, 3 + 20 * 0.016f},
        {"accelerated stops above",      GFX_HALO_FLIGHT,   6, 5.0f,  102, 103, 2, 3},
        {"gliding covers the fraction",  GFX_TEXT_POPUP2,   1, 0.5f,  102, 103, 0.5f * (10 - 102), 0.5f * (20 - 103)},
        {"crystal moves while state 0",  GFX_BROKEN_CRYSTAL, 0, 0,    102, 103, 2, 3},
        {"crystal stands from state 1",  GFX_BROKEN_CRYSTAL, 1, 0,    100, 100, 2, 3},
        {"shine: spd per second",        GFX_SHINE,         1, 0,     102, 103, 2 + 10 * 0.016f, 3 + 20 * 0.016f},
        {"chroma: spd slows",            GFX_CHROMA_SPARK,  1, 0,     110, 120, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(c.type, 100, 100);
        fx->step_x = 2;
        fx->step_y = 3;
        fx->spd_x = 10;
        fx->spd_y = 20;
        fx->state = c.state;
        // The same field is a gravity for the falling type and a fraction of the remaining
        // distance for the gliding one, hence 5 and 0.5 in the table.
        fx->move_accel = c.move_accel;
        Gfx_UpdateAll();
        EXPECT_NEAR(fx->xr, c.want_x, 1e-4);
        EXPECT_NEAR(fx->yr, c.want_y, 1e-4);
        EXPECT_NEAR(fx->step_x, c.want_sx, 1e-4);
        EXPECT_NEAR(fx->step_y, c.want_sy, 1e-4);
        // The integer position follows the float one by truncation, so xr and yr hold the real
        // position between frames.
        EXPECT_EQ(fx->x, (int)fx->xr);
        EXPECT_EQ(fx->y, (int)fx->yr);
    }
}

// A source pushes with its speed times Intensity times a falloff of 1 at its centre and 0 at its
// range. Source 1 gives 50 * 2 * 0.5 = 50 and source 2 gives -10 * 1 * 1 = -10. In the mask, bit 1
// selects Hog_Vectors[1] and bit 2 Hog_Vectors[2], and mask 3 adds both.
TEST_F(GfxUpdate, ForcedScenesEffectsFeelTheVectorSources)
{
    Hog_Vectors[1] = new HOGObj_Vector();
    Hog_Vectors[1]->X = 100;
    Hog_Vectors[1]->Y = 100;
    Hog_Vectors[1]->range = 100;
    Hog_Vectors[1]->speed_X = 50;
    Hog_Vectors[1]->Intensity = 2;
    Hog_Vectors[2] = new HOGObj_Vector();
    Hog_Vectors[2]->X = 150;
    Hog_Vectors[2]->Y = 100;
    Hog_Vectors[2]->range = 200;
    Hog_Vectors[2]->speed_Y = -10;
    Hog_Vectors[2]->Intensity = 1;
    struct Case { int mask; float fx, fy; };
    // at (150, 100): source 1 is 50 px away (f = 0.5), source 2 at 0 (f = 1)
    const Case cases[] = { {0, 0, 0}, {1, 50, 0}, {2, 0, -10}, {3, 50, -10} };
    for (const Case& c : cases) {
        // Zeroed before each call so that a result cannot come from the previous case.
        Vector_ForceX = Vector_ForceY = 0;
        HogVector_Force(c.mask, 150, 100);
        EXPECT_NEAR(Vector_ForceX, c.fx, 1e-4) << c.mask;
        EXPECT_NEAR(Vector_ForceY, c.fy, 1e-4) << c.mask;
    }
    Vector_ForceX = Vector_ForceY = 0;
    // At x 400 the point is 300 pixels from source 1, whose range is 100, and 250 from source 2,
    // whose range is 200.
    HogVector_Force(3, 400, 100);
    EXPECT_EQ(Vector_ForceX, 0) << "outside both ranges";
    // sensitivity 1.5: source 1 at half weight, moved per second
    Gfx_Obj* fx = Make(GFX_STAR_SHINE, 150, 100);
    // The whole part picks the sources and the fraction is the weight. The force of 50 counts as
    // 25, and since this type's step is per second the move is 125 * 0.016 = 2 pixels.
    fx->vector_sensitivity = 1.5f;
    fx->step_x = 100;
    fx->step_y = 0;
    fx->state = 1;
    fx->Fadeout = 1;
    fx->Fadein = 0;
    fx->scale_max = 5;
    Gfx_UpdateAll();
    EXPECT_NEAR(fx->xr, 150 + (100 + 50 * 0.5f) * 0.016f, 1e-3);
}

TEST_F(GfxUpdate, TrailsNeedTheirFrameRate)
{
    struct Case { int type; int fps_fail, fps_pass; int child; int data1; };
    const Case cases[] = {
        {GFX_TOSS,          25, 26, GFX_SPIN_SPARK, 1},
        {GFX_DROP,          30, 31, GFX_DROP_TRAIL, 0},
        {GFX_SPARK6_TRAIL,  25, 26, GFX_SPARK8_TRAIL, 0},
        {GFX_COLLECT_SPARK, 25, 26, GFX_TINT_SPARK, 0},
        {GFX_SHINE,         25, 26, GFX_SPIN_SPARK, 0},
        {GFX_CHROMA_SPARK,  40, 41, GFX_TINT_SPARK, 0},
    };
    // With the largest raw value the random gates pass, leaving the frame rate as the only thing
    // that can hold a trail back.
    PlatRand_SetSource(Raw_Max);
    for (const Case& c : cases) {
        for (int fps : {20, c.fps_fail, c.fps_pass, 60}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << fps << " fps");
            Gfx_ClearAll();
            // Frame time stays at 16 ms while the reported rate changes, so a missing trail is due
            // to the rate gate and not to a shorter step.
            Fx_TestFrame(16.0f, fps);
            Gfx_Obj* fx = Make(c.type, 100, 100);
            // Both pairs are set because some of these types move by step and the chroma spark by
            // spd; a trail needs actual movement.
            fx->step_x = fx->spd_x = 3;
            fx->step_y = fx->spd_y = 0;
            fx->data1 = c.data1;
            Gfx_UpdateAll();
            // The gate is strict: at exactly fps_fail nothing is spawned, and one frame per second
            // more gives one child.
            EXPECT_EQ(OfType(c.child).size(), fps > c.fps_fail ? 1u : 0u);
        }
    }
    Gfx_ClearAll();
    Fx_TestFrame(16.0f, 60);
    Gfx_Obj* still = Make(GFX_DROP, 100, 100);
    still->step_x = still->step_y = 0;
    Gfx_UpdateAll();
    EXPECT_TRUE(OfType(GFX_DROP_TRAIL).empty()) << "a trail needs a move";
}

TEST_F(GfxUpdate, RocketsLeaveTrailsAndLeaveByTheirOwnBounds)
{
    PlatRand_SetSource(Raw_Max);
    Gfx_Obj* rocket = Make(GFX_SPARK_ROCKET, 100, 100);
    rocket->step_x = 2;
    rocket->step_y = 0;
    Gfx_Obj* color = Make(GFX_COLOR_ROCKET, 100, 150);
    color->step_x = 2;
    color->step_y = 0;
    color->state = 2;
    // Below the floor of 0.25, so the trail's Fadeout shows the floor and not the rocket's alpha.
    color->alpha = 0.1f;
    Gfx_UpdateAll();
    auto trails = OfType(GFX_ROCKET_TRAIL);
    ASSERT_EQ(trails.size(), 2u);
    for (Gfx_Obj* t : trails) {
        // The two rockets fly at different heights, which is how a trail is matched to the rocket
        // that left it.
        if (t->y == 100) {
            EXPECT_EQ(t->image, img_spark8);
            EXPECT_EQ(t->state, 4);
            EXPECT_FLOAT_EQ(t->Fadeout, 0.5f);
        } else {
            EXPECT_EQ(t->image, img_spark7);
            EXPECT_FLOAT_EQ(t->Fadeout, 0.25f) << "max(alpha, 0.25) in state 2";
        }
    }
    // their own bounds are tighter on the right and below than the general 16 px
    Gfx_Obj* right = Make(GFX_ROCKET_TRAIL, (float)FX_SCREEN_W + 1, 100);
    right->step_x = right->step_y = 0;
    Gfx_Obj* below = Make(GFX_COLOR_ROCKET, 100, (float)FX_SCREEN_H + 1);
    below->step_x = below->step_y = 0;
    Gfx_Obj* inside = Make(GFX_SPARK_ROCKET, (float)FX_SCREEN_W, (float)FX_SCREEN_H);
    inside->step_x = inside->step_y = 0;
    Gfx_UpdateAll();
    EXPECT_FALSE(Live(right));
    EXPECT_FALSE(Live(below));
    EXPECT_TRUE(Live(inside));
}

TEST_F(GfxUpdate, TypeFiveSparksNeverLeaveTheirTrail)
{
    PlatRand_SetSource(Raw_Max);
    // Makes 43 sparks at heights 17 to 59, so a trail that depended on the position would get many
    // chances to appear in the 20 frames.
    for (int y = -3; y < 40; y += 1) {
        Gfx_Obj* fx = Make(GFX_SPARK_BURST, 10, (float)y + 20);
        fx->step_x = 1;
        fx->step_y = 1;
        fx->img_count = 15;
    }
    for (int i = 0; i < 20; ++i) Gfx_UpdateAll();
    EXPECT_TRUE(OfType(GFX_SPIN_SPARK).empty());
}

TEST_F(GfxUpdate, BezierFlights)
{
    auto path = [&](Gfx_Obj* fx) {
        // Evenly spaced points on a line make the curve simple: the position at t is 300 * t on x
        // and 0 on y, so a flight ends at (300, 0).
        fx->bz_pt0 = Point{0, 0};
        fx->bz_pt1 = Point{100, 0};
        fx->bz_pt2 = Point{200, 0};
        fx->bz_pt3 = Point{300, 0};
    };
    // type 1: eleven steps of 0.0008 a frame, freed past the end
    Gfx_Obj* trace = Make(GFX_BEZIER_TRACE);
    path(trace);
    trace->bz_t = 0;
    Gfx_UpdateAll();
    EXPECT_NEAR(trace->bz_t, 11 * 0.0008f, 1e-6);
    // One frame adds 0.0088, which takes 0.9995 to 1.0083, past the end of the path.
    trace->bz_t = 0.9995f;
    Gfx_UpdateAll();
    EXPECT_FALSE(Live(trace));

    // type 62 ends with 17 sparks of type 6 at alpha 0 where its path ends
    Gfx_Obj* flight = Make(GFX_OBJECT_FLIGHT);
    path(flight);
    flight->bz_t = 1;
    flight->z_order = -1;
    Gfx_UpdateAll();
    EXPECT_FALSE(Live(flight));
    auto sparks = OfType(GFX_DRIFT_SPARK);
    ASSERT_EQ(sparks.size(), 17u);
    for (Gfx_Obj* s : sparks) {
        EXPECT_EQ(s->alpha, 0);
        // made at (300, 0) in later slots, so this same pass moved each by its first step
        EXPECT_NEAR(s->xr - s->step_x, 300, 1e-3);
        EXPECT_NEAR(s->yr - s->step_y, 0, 1e-3);
        EXPECT_EQ(s->z_order, -1);
    }

    // type 63 scatters at a quarter of its path speed at most, and is not culled afterwards
    for (int run = 0; run < 20; ++run) {
        Gfx_ClearAll();
        Gfx_Obj* coin = Make(GFX_COIN_FLIGHT);
        path(coin);
        coin->bz_t = 0.99f;
        coin->move_speed = 2;
        Gfx_UpdateAll();
        EXPECT_EQ(coin->xr, 300);
        EXPECT_LE(std::fabs(coin->step_x), 0.5f);
        EXPECT_LE(std::fabs(coin->step_y), 0.5f);
        // Throws the coin about 1000 pixels to the left, far beyond the margin at which other
        // types are freed.
        coin->step_x = -1000;
        Gfx_UpdateAll();
        EXPECT_EQ(coin->state, 0);
        EXPECT_TRUE(Live(coin)) << "drawing fades it; the cull leaves it";
    }
}

// For this type Fadeout is a wait in milliseconds. Two frames use 32 of the 40, and the third runs
// it out and moves the shard.
TEST_F(GfxUpdate, ShardsWaitThenFlyAndWrapTheirFrames)
{
    Gfx_Obj* fx = Make(GFX_SHARD, 100, 100);
    fx->state = 0;
    fx->Fadeout = 40;                       // wait, ms
    fx->move_speed = 100;
    fx->step_x = 1;
    fx->step_y = 0;
    fx->spd_y = 0;
    fx->img_count = 3;
    fx->img_id = 0;
    fx->alpha = 3;
    Gfx_UpdateAll();
    Gfx_UpdateAll();
    EXPECT_EQ(fx->xr, 100) << "holds still while the wait runs";
    Gfx_UpdateAll();
    EXPECT_GT(fx->xr, 100);
    fx->img_id = 2.5f;
    Gfx_UpdateAll();
    // Frames advance by 20 a second, so 2.5 becomes 2.82. The next step would give 3.14, above
    // img_count 3, and the frame returns to 0.
    EXPECT_NEAR(fx->img_id, 2.82f, 1e-4);
    Gfx_UpdateAll();
    EXPECT_EQ(fx->img_id, 0) << "above img_count back to 0";
    // Five updates have run by now, and the waiting frames faded the shard too: 3 - 5 * 0.0096 =
    // 2.952. Clamping the stored alpha to 1 would shorten the visible life.
    EXPECT_FLOAT_EQ(fx->alpha, 3 - 5 * 0.6f * 0.016f) << "the field keeps alpha above 1";
}

TEST_F(GfxUpdate, TilePiecesTrembleThenFall)
{
    Gfx_Obj* fx = Make(GFX_TILE_PART, 100, 100);
    // Fadein is the trembling time in milliseconds: the first frame leaves 4 of the 20, and the
    // second ends the wait and starts the fall.
    fx->Fadein = 20;
    fx->Fadeout = 1;
    fx->spd_x = 0;
    fx->spd_y = 0;
    fx->step_y = 0;
    fx->move_speed = 0;
    fx->move_accel = 0;
    Gfx_UpdateAll();
    EXPECT_NEAR(fx->xr, 100, 0.1f) << "a tremble of a few hundredths of a pixel";
    EXPECT_NEAR(fx->alpha, 1 - 0.5f * 0.016f, 1e-5);
    Gfx_UpdateAll();
    // Gravity of 40 per second adds 0.64 to the step in the first falling frame.
    EXPECT_FLOAT_EQ(fx->step_y, 40 * 0.016f) << "falling after the wait";
    EXPECT_FLOAT_EQ(fx->move_speed, 1.0f) << "at least 1";
}

TEST_F(GfxUpdate, HammerSparksFadeAsTheyNearTheHammer)
{
    Hammer h;
    h.x = 100;
    h.y = 100;
    Hammer* saved = Hammers[0];
    // The global now points at a local object, so the old pointer has to go back before this
    // function returns.
    Hammers[0] = &h;
    Gfx_Obj* fx = Make(GFX_SPARK9_BURST, 133 + 100, 145 + 40);
    fx->move_speed = 0;
    Gfx_UpdateAll();
    // The distance is the sum of both axes, 100 + 40 = 140, not the straight line, giving an alpha
    // of 0.07.
    EXPECT_FLOAT_EQ(fx->alpha, 0.0005f * 140) << "the icon's point is the hammer plus (33, 45)";
    fx->xr = 133 + 3000;
    fx->spd_x = 0;
    Gfx_UpdateAll();
    EXPECT_FALSE(Live(fx)) << "out of the screen";
    Hammers[0] = saved;
}

TEST_F(GfxUpdate, HomingPuffSteersWhenFarAndClosesInWhenNear)
{
    Frame_Counter = 4;
    Gfx_Obj* far = Make(GFX_HOG_PUFF, 0, 100);
    // For this type spd_x and spd_y hold the target point, not a speed. The first puff is 400
    // pixels away and steers with a speed of at least 201.
    far->spd_x = 400;
    far->spd_y = 100;
    far->state = 0;
    far->move_accel = 1;
    far->move_angle = 0;
    Gfx_UpdateAll();
    EXPECT_GE(far->move_speed, 201);
    EXPECT_GT(far->xr, 0) << "heads right toward its target";
    Gfx_Obj* near = Make(GFX_HOG_PUFF, 100, 100);
    near->spd_x = 150;
    near->spd_y = 100;
    near->state = 0;
    near->move_accel = 1;
    near->Red = near->Green = near->Blue = 21;
    Gfx_UpdateAll();
    // The second puff is only 50 pixels from its target and covers 12 percent of that in one
    // frame: 100 + 6 = 106.
    EXPECT_NEAR(near->xr, 106, 1e-4) << "12% of the way left";
    EXPECT_EQ(near->Red, 20);
    Gfx_UpdateAll();
    EXPECT_EQ(near->Red, 20) << "never below 20";
}

// One frame takes 3 * 0.016 = 0.048 off the alpha, so the table adds that amount to the value
// wanted after the step. The first type ends at a remainder of 0.049 and stays at 0.06; the second
// ends at 0.009 and stays at 0.05. Zero alpha alone frees neither while state is 0.
TEST_F(GfxUpdate, SceneEffectsSentTowardAPointEndOnlyWhenFadedAndSpent)
{
    struct Case { int type; float alpha; int state; bool freed; };
    const Case cases[] = {
        {GFX_HOG_FX_TOWARD, 0.049f + 3 * 0.016f, -1, true},
        {GFX_HOG_FX_TOWARD, 0.05f + 3 * 0.016f + 0.01f, -1, false},
        {GFX_HOG_FX_TOWARD, 0.0f, 0, false},
        {GFX_HOG_FX_TOWARD2, 0.009f + 3 * 0.016f, -1, true},
        {GFX_HOG_FX_TOWARD2, 0.05f + 3 * 0.016f, -1, false},
        {GFX_HOG_FX_TOWARD2, 0.0f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " alpha " << c.alpha << " state " << c.state);
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(c.type, 100, 100);
        fx->alpha = c.alpha;
        fx->state = c.state;
        fx->data1 = 5;
        fx->data2 = -5;
        fx->img_count = 0;
        fx->step_x = fx->step_y = 0;
        Gfx_UpdateAll();
        EXPECT_EQ(!Live(fx), c.freed);
    }
}

TEST_F(GfxUpdate, TheNearestSceneParticleIsPicked)
{
    Mouse_X = 100;
    Mouse_Y = 100;
    Gfx_Obj* a = Make(GFX_HOG_FX_TOWARD, 130, 140);
    Gfx_Obj* b = Make(GFX_HOG_FX_TOWARD2, 110, 100);
    // The distances to the mouse are 50 for a, 10 for b and 236 here. The best candidate is
    // created neither first nor last, so keeping just the first or the last one seen would fail.
    Gfx_Obj* far = Make(GFX_HOG_FX_TOWARD, 100, 236 + 100);
    for (Gfx_Obj* fx : {a, b, far}) {
        fx->state = 3;
        fx->data1 = 5;
        fx->data2 = 0;
        // Zero steps keep the particles in place, so the distances measured in the update are the
        // ones set up here.
        fx->step_x = fx->step_y = 0;
    }
    Gfx_UpdateAll();
    EXPECT_EQ(Gfx_Nearest.get(), b);
    EXPECT_EQ(Gfx_NearestDist, 10);
}

TEST_F(GfxUpdate, TheSceneEffectPulsesSmallerAndEnds)
{
    Gfx_Obj* fx = Make(GFX_HOG_FX, 100, 100);
    fx->alpha = 0;
    fx->Fadein = 4;                         // fade in fast
    fx->Fadeout = 1;                        // to alpha 1
    fx->state = fx->data2 = 3;              // three pulses
    fx->data1 = 400;                        // degrees per second
    fx->data3 = 10;
    fx->scale_max = 1;
    fx->zoom_x = 1;
    int frames = 0;
    // The frame limits are running totals, 100, 400 and 2000, so an effect that gets stuck fails a
    // check instead of hanging the test.
    while (fx->state == 3 && frames < 100) { Gfx_UpdateAll(); ++frames; }
    EXPECT_EQ(fx->state, 2);
    // bz_t serves as the pulse angle in degrees here, and 90 is where a sine is largest.
    EXPECT_EQ(fx->bz_t, 90) << "the pulse starts at its peak";
    float first_peak = fx->Fadeout;
    while (fx->state == 2 && frames < 400) { Gfx_UpdateAll(); ++frames; }
    EXPECT_LT(fx->data3, 10) << "the next pulse starts lower";
    EXPECT_LE(fx->Fadeout, first_peak);
    while (Live(fx) && frames < 2000) { Gfx_UpdateAll(); ++frames; }
    EXPECT_FALSE(Live(fx)) << "fades out after its last pulse";
    // Still readable after the free because the slot keeps its object.
    EXPECT_EQ(fx->state, -1);
}

TEST_F(GfxUpdate, ANegativeLifeKeepsThePulseInsideTheTables)
{
    Gfx_Obj* fx = Make(GFX_HOG_FX, 100, 100);
    fx->Fadein = 0;
    fx->Fadeout = 1;
    fx->state = 5;
    fx->data2 = 3;
    // Taken as degrees per second, as in the pulse test above, this turns the angle back by 80 a
    // frame: from 90 to 10 and then to -70, unless it is brought back into range.
    fx->data1 = -5000;                      // a negative life from a scene script
    fx->data3 = 0;
    fx->scale_max = 1;
    for (int i = 0; i < 50; ++i) {
        Gfx_UpdateAll();
        Clear();
        // The draw is run as well as the update, since both may use the pulse angle; a freed
        // effect is skipped.
        if (Live(fx)) Gfx_Draw(fx);
    }
    SUCCEED() << "no table read outside 0..360 (the sanitizer run checks)";
}

TEST_F(GfxUpdate, PerspectiveSparksProjectFromTheScreenCentre)
{
    Gfx_Obj* fx = Make(GFX_FIREWORK_3D, 0, 0);
    fx->xr = 10;
    fx->yr = -5;
    fx->zr = 100;
    fx->step_x = fx->step_y = fx->step_z = 0;
    Gfx_UpdateAll();
    // The screen position comes from all three coordinates: at zr 100 the factor is 5, so xr 10
    // lands 50 to the right of the centre and yr -5 lands 25 above it.
    EXPECT_EQ(fx->x, FX_SCREEN_W / 2 + 50);
    EXPECT_EQ(fx->y, FX_SCREEN_H / 2 - 25);
}

TEST_F(GfxUpdate, TheWideningPartGrowsThenFades)
{
    Gfx_Obj* fx = Make(GFX_WIDENING_PART, 50, 50);
    fx->width_part = 0;
    Gfx_UpdateAll();
    EXPECT_FLOAT_EQ(fx->width_part, 15 * 0.016f);
    EXPECT_EQ(fx->alpha, 1);
    // One more step of 0.24 would reach 16.14; the width stops at 16, and the fade begins in that
    // same frame.
    fx->width_part = 15.9f;
    Gfx_UpdateAll();
    EXPECT_EQ(fx->width_part, 16);
    EXPECT_FLOAT_EQ(fx->alpha, 1 - 0.4f * 0.016f);
    // Less than the 0.0064 a frame takes off, so the next update uses up the alpha and frees the
    // part.
    fx->alpha = 0.001f;
    Gfx_UpdateAll();
    EXPECT_FALSE(Live(fx));
}

TEST_F(GfxUpdate, TheUncalledSceneTypesStillEnd)
{
    for (int type : {GFX_PUFF_RISE, GFX_FRAME_FADE, GFX_DROP_FADE}) {
        SCOPED_TRACE(type);
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(type, 150, 150);
        fx->state = 0;
        fx->alpha = 0.5f;
        fx->img_count = 0;
        fx->step_x = fx->step_y = 0;
        int frames = 0;
        // Nothing is drawn in this loop, so the update alone has to bring these types to their
        // end. The limit of 500 frames is 8 seconds at 16 ms.
        while (Live(fx) && frames < 500) { Gfx_UpdateAll(); ++frames; }
        EXPECT_FALSE(Live(fx));
        EXPECT_GT(frames, 10) << "a fade, not a jump";
    }
}

} // namespace
