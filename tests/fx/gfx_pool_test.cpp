// tests/fx/gfx_pool_test.cpp — allocation by two probes, free, clear and release, what a reused
// slot carries over, and the generic emitters.
#include "fx_fixture.h"

#include <cmath>

#include "platform/plat_file.h"

namespace {

// Drives the effect pool through its allocator, its clear and release calls, the creators, the
// emitters and the layer draws, and checks the fields left in the slots. Allocation depends on
// shared globals: Gfx_NextSlot picks the first probe and the random source picks the second. A
// test therefore fixes both before it calls Gfx_Alloc, and FixedSource hands out whatever
// Fixed_Raw holds. Slots are reused in place, so a pointer taken before a free can still be read
// after it, and several tests depend on that. The last test runs the real start-up and measures
// the loaded images.
uint32_t Fixed_Raw = 0;
uint32_t FixedSource() { return Fixed_Raw; }

// The random second probe's index for a given raw value of the generator.
int RandomProbeFor(uint32_t raw)
{
    // The fixed source stays installed after the return, and a later PlatRand_Int sees the same
    // raw value. That is how an index found here comes up again inside Gfx_Alloc, provided it
    // draws over the same range.
    Fixed_Raw = raw;
    PlatRand_SetSource(FixedSource);
    return PlatRand_Int(0, GFX_RANDOM_SLOTS - 1);
}

// Fills every slot with a live unowned effect.
void FillPool()
{
    // Starting from slot 0 makes the round robin visit each slot once. The pool must be empty
    // beforehand, because kind 0 gets nullptr from a live slot and the assertion would stop the
    // fill.
    Gfx_NextSlot = 0;
    for (int i = 0; i < GFX_POOL_SIZE; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(0);
        ASSERT_NE(fx, nullptr);
        // The name is what makes the slot live; without it the slot would still count as free and
        // the "full pool" cases would not be full.
        fx->name = GFX_SPRITE;
    }
}

class GfxPool : public FxTest {};

// Read together, the cases give the rule. Kind 0 takes only the first probe, and only if it is
// free and unowned. Kind 1 overwrites a live first slot unless a piece owns it, then tries the
// random one. Kind 2 also overwrites, but accepts only an even, unowned index from either probe.
TEST_F(GfxPool, AllocationFollowsKindParityAndOwnership)
{
    // find one raw value giving an even random index and one giving an odd one
    uint32_t even_raw = 0, odd_raw = 0;
    int even_idx = -1, odd_idx = -1;
    // Steps through raw values, with unsigned wrap-around, until both parities have turned up. The
    // i >= 10 test keeps the random slot apart from the first-probe slots of the table, which run
    // from 4 to 9, so that setting an owner on one cannot affect the other.
    for (uint32_t r = 1; even_idx < 0 || odd_idx < 0; r = r * 2654435761u + 7) {
        const int i = RandomProbeFor(r);
        if (i >= 10 && i % 2 == 0 && even_idx < 0) { even_raw = r; even_idx = i; }
        if (i >= 10 && i % 2 == 1 && odd_idx < 0) { odd_raw = r; odd_idx = i; }
    }
    struct Case {
        const char* what;
        int  kind, first;                   // kind, Gfx_NextSlot
        bool random_even;                   // parity of the second probe
        bool first_owned, random_owned;
        bool first_free;
        int  want;                          // -1 nothing, -2 the random index, else the slot
    };
    // Trace of "kind 2, odd first, even random": slot 7 is refused for its parity, even_idx is
    // unowned and even, so the effect lands there and Gfx_NextSlot becomes even_idx + 1, not 8.
    const Case cases[] = {
        {"kind 0, full pool",                 0, 4, true,  false, false, false, -1},
        {"kind 0 takes a free first slot",    0, 4, true,  false, false, true,  4},
        {"kind 1 overwrites the first slot",  1, 5, false, false, false, false, 5},
        {"kind 2, even first slot",           2, 6, false, false, false, false, 6},
        {"kind 2, odd first, even random",    2, 7, true,  false, false, false, -2},
        {"kind 2, both odd",                  2, 7, false, false, false, false, -1},
        {"kind 1, owned first, free random",  1, 8, true,  true,  false, false, -2},
        {"kind 1, both owned",                1, 8, true,  true,  true,  false, -1},
        {"kind 2, even but owned, odd random", 2, 8, false, true, false, false, -1},
        {"kind 0, owned free first slot",     0, 9, true,  true,  false, true,  -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatRand_SetSource(nullptr);
        // The clear has to come before the fill, since the previous case left the pool full of
        // live effects.
        Gfx_ClearAll();
        FillPool();
        PlatRand_SetSource(FixedSource);
        Fixed_Raw = c.random_even ? even_raw : odd_raw;
        const int random_idx = c.random_even ? even_idx : odd_idx;
        PieceRef piece = new Piece();
        // Freed first and given an owner afterwards, so that a slot can be free and owned at once,
        // which the last case needs: ownership alone must refuse it.
        if (c.first_free) Gfx_Free(c.first);
        if (c.first_owned) Gfx_Pool[c.first]->Mother_pc = piece.get();
        if (c.random_owned) Gfx_Pool[random_idx]->Mother_pc = piece.get();
        Gfx_NextSlot = c.first;
        Gfx_Obj* got = Gfx_Alloc(c.kind);
        if (c.want == -1) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            const int want = c.want == -2 ? random_idx : c.want;
            EXPECT_EQ(got->Part_number, want);
            EXPECT_EQ(got, Gfx_Pool[want].get());
            // The round robin goes on from the slot handed out, even when the random probe
            // supplied it.
            EXPECT_EQ(Gfx_NextSlot, want + 1);
        }
        // Owners are dropped while the piece reference is still in scope, so no slot goes on
        // naming this case's piece into the next one.
        for (auto& s : Gfx_Pool) s->Mother_pc = nullptr;
    }
}

TEST_F(GfxPool, TheRoundRobinWrapsAfterTheLastSlot)
{
    Gfx_NextSlot = GFX_POOL_SIZE - 1;
    Gfx_Obj* fx = Gfx_Alloc(0);
    ASSERT_NE(fx, nullptr);
    // 2000 is the last index, so the pool has 2001 slots; the next allocation comes from slot 0.
    EXPECT_EQ(fx->Part_number, 2000);
    EXPECT_EQ(Gfx_NextSlot, 0);
    EXPECT_EQ(Gfx_Alloc(0)->Part_number, 0);
}

TEST_F(GfxPool, AllocationResetsOnlyThreeFields)
{
    Gfx_Obj* fx = Make(GFX_SPRITE);
    fx->move_accel = 5;
    fx->img_id = 7;
    fx->Remove_when_scroll = 1;
    fx->rotate_angle = 123;
    fx->state = 9;
    fx->Red = 12;
    const int slot = fx->Part_number;
    Gfx_Free(slot);
    // Kind 0 looks only at Gfx_NextSlot, so pointing it at the freed slot guarantees that the same
    // object comes back. Otherwise the carried-over values below would prove nothing.
    Gfx_NextSlot = slot;
    Gfx_Obj* again = Gfx_Alloc(0);
    ASSERT_EQ(again, fx);
    EXPECT_EQ(again->move_accel, 0);
    EXPECT_EQ(again->img_id, 0);
    EXPECT_EQ(again->Remove_when_scroll, 0);
    EXPECT_EQ(again->rotate_angle, 123) << "carried over from the slot's last effect";
    EXPECT_EQ(again->state, 9);
    EXPECT_EQ(again->Red, 12);
    EXPECT_EQ(again->image, white) << "a freed slot keeps its image";
}

TEST_F(GfxPool, CreatorsCarryOverWhatTheyDoNotSet)
{
    Gfx_Obj* old = Make(GFX_SPRITE);
    old->rotate_angle = 77;
    old->Red = 10; old->Green = 20; old->Blue = 30;
    const int slot = old->Part_number;
    Gfx_Free(slot);
    Gfx_NextSlot = slot;
    // The tint 1, 2, 3 given here is what the fading creator is expected to leave in place further
    // down.
    Gfx_CreateSprite(white, GFX_SPRITE, 5, 6, -5, 0, 0, 0, 1, 1, 1, 1, 20, 1, 2, 3, 1, 0, 0, 0);
    EXPECT_EQ(Gfx_Pool[slot]->rotate_angle, 77) << "a sprite starts at the slot's last angle";
    EXPECT_EQ(Gfx_Pool[slot]->img_id, 0) << "one frame starts on frame 0";
    Gfx_Free(slot);
    Gfx_NextSlot = slot;
    Gfx_CreateFading(white, GFX_SPRITE, 5, 6, 0, 0, 0, 1, 1, 1);
    EXPECT_EQ(Gfx_Pool[slot]->Red, 1) << "the fading creator leaves the tint as the slot holds it";
    EXPECT_EQ(Gfx_Pool[slot]->Blue, 3);
    // No argument of the fading call is -10; the creator chooses that layer itself.
    EXPECT_EQ(Gfx_Pool[slot]->z_order, -10);
}

TEST_F(GfxPool, AFreedSlotIsDrawnByNoLayer)
{
    Gfx_Obj* fx = Make(GFX_STILL_SPARK, 50, 50);
    for (int z : {-10, -5, -1, -30, -20, 0}) {
        fx->z_order = z;
        Gfx_Free(fx->Part_number);
        EXPECT_EQ(fx->z_order, GFX_FREE_Z);
        Clear();
        Gfx_DrawLayerM10();
        Gfx_DrawLayerM5();
        Gfx_DrawLayerM1();
        Gfx_DrawLayerM30();
        Gfx_DrawLayer(-20);
        Gfx_DrawLayer(0);
        // Even a draw of the free layer's own number must show nothing, so a freed slot is not
        // hidden by its z_order alone.
        Gfx_DrawLayer(GFX_FREE_Z);
        EXPECT_EQ(LitPixels(Screen()), 0);
        // Brings the slot back to life for the next round, so that each layer value is tested on a
        // live effect being freed.
        fx->name = GFX_STILL_SPARK;
    }
}

TEST_F(GfxPool, EachLayerDrawDrawsItsOwnLayer)
{
    // Lambdas without captures convert to plain function pointers, which lets the per-level draw
    // share a column with the fixed-layer functions.
    struct Case { int z; void (*draw)(); };
    const Case cases[] = {
        {-10, Gfx_DrawLayerM10}, {-5, Gfx_DrawLayerM5}, {-1, Gfx_DrawLayerM1}, {-30, Gfx_DrawLayerM30},
        {-20, [] { Gfx_DrawLayer(-20); }}, {7, [] { Gfx_DrawLayer(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        Gfx_ClearAll();
        Gfx_Obj* mine = Make(GFX_STILL_SPARK, 20, 20);
        mine->z_order = c.z;
        Gfx_Obj* other = Make(GFX_STILL_SPARK, 200, 200);
        // The second effect sits on -5, or on -10 when -5 is the layer under test, so the two
        // never share a layer.
        other->z_order = c.z == -5 ? -10 : -5;
        Clear();
        PlatDraw_SetAlpha(0.25f);
        c.draw();
        PlatPixmap pm = Screen();
        // The mask drops the top byte and compares colour only. Both sample points lie 2 pixels
        // inside their effect's position.
        EXPECT_NE(pm.Get(22, 22) & 0xFFFFFF, 0u);
        EXPECT_EQ(pm.Get(202, 202) & 0xFFFFFF, 0u);
        if (c.z == -20 || c.z == 7) {
            EXPECT_FLOAT_EQ(PlatDraw_GetAlpha(), 0.25f) << "the per-level draw puts the alpha back";
        }
    }
}

TEST_F(GfxPool, ClearDropsEveryObjectButHoldersKeepTheirs)
{
    Gfx_Obj* fx = Make(GFX_SPRITE);
    // This reference keeps the object alive once the pool drops its own; the name read after the
    // clear depends on it.
    GfxRef held = fx;
    Gfx_Nearest = fx;
    Gfx_NextSlot = 57;
    MapEffect_List.push_back(new MapEffect_obj());
    Gfx_ClearAll();
    for (auto& s : Gfx_Pool) EXPECT_FALSE(s);
    EXPECT_EQ(Gfx_NextSlot, 0);
    EXPECT_TRUE(MapEffect_List.empty());
    EXPECT_EQ(held->name, GFX_SPRITE) << "a held object lives on";
    EXPECT_EQ(Gfx_Alloc(0)->Part_number, 0);
}

// Differs from the clear in three ways: held objects are marked dead with name -1 and no image,
// the round robin keeps its place, and the map effect list is left alone.
TEST_F(GfxPool, ReleaseMarksHeldObjectsDeadAndKeepsTheSlotOrder)
{
    Gfx_NextSlot = 40;
    Gfx_Obj* fx = Make(GFX_SPRITE);
    GfxRef held = fx;
    MapEffect_List.push_back(new MapEffect_obj());
    Gfx_ReleaseAll();
    for (auto& s : Gfx_Pool) EXPECT_FALSE(s);
    EXPECT_EQ(held->name, -1);
    EXPECT_EQ(held->image, nullptr);
    // Make took slot 40, which moved the round robin to 41, and the release did not reset it.
    EXPECT_EQ(Gfx_NextSlot, 41);
    EXPECT_EQ(MapEffect_List.size(), 1u);
    // Emptied by hand because the release leaves the list filled, and it would otherwise reach
    // later tests.
    MapEffect_List.clear();
}

TEST_F(GfxPool, EmitTurnsANegativeAngleAndMakesASecondEffectOnLayerMinusOne)
{
    PlatImage* second = Fx_TestImage(4, 4, {0xFFFF0000});
    extra.push_back(second);
    Gfx_Emit(GFX_SPRITE, white, second, 2, 30, 40, 0.5f, 1.5f, 10, 4, -90, 3.0f, 7, 8, 0.25f, 20,
             1, 2, 3, -5, 6, 0, 0.75f);
    auto made = OfType(GFX_SPRITE);
    ASSERT_EQ(made.size(), 2u);
    // Told apart by image, so the test does not depend on which of the two got the lower slot.
    Gfx_Obj* a = made[0]->image == white ? made[0] : made[1];
    Gfx_Obj* b = made[0]->image == white ? made[1] : made[0];
    EXPECT_NEAR(a->step_x, 0, 1e-5);
    EXPECT_NEAR(a->step_y, -3, 1e-5) << "270 degrees points up";
    EXPECT_EQ(a->rotate_angle, 270);
    EXPECT_EQ(a->Remove_when_scroll, 1);
    EXPECT_EQ(a->z_order, -5);
    EXPECT_EQ(a->state, 6);
    EXPECT_FLOAT_EQ(a->Fadein, 0.75f);
    EXPECT_EQ(b->image, second);
    // The second effect shares angle, speed and delay with the first but ignores the -5 passed in.
    EXPECT_EQ(b->z_order, -1);
    EXPECT_EQ(b->rotate_angle, 270);
    EXPECT_NEAR(b->step_y, -3, 1e-5);
    EXPECT_EQ(b->delay_start, 10);
    EXPECT_EQ(b->img_id, 2);
}

TEST_F(GfxPool, EmitMakesOnlyTheFirstWhenNoSlotIsFree)
{
    // Every slot is a live GFX_SPRITE, so a GFX_HINT_ARROW can only come from the emitter. The
    // first effect overwrites slot 10, while the second finds slot 11 live and is dropped.
    FillPool();
    PlatImage* second = Fx_TestImage(4, 4, {0xFFFF0000});
    extra.push_back(second);
    Gfx_NextSlot = 10;
    Gfx_Emit(GFX_HINT_ARROW, white, second, 0, 30, 40, 1, 1, 0, 1, 0, 1, 0, 0, 1, 20, 255, 255, 255,
             -5, 1, 0, 0);
    EXPECT_EQ(OfType(GFX_HINT_ARROW).size(), 1u);
    EXPECT_EQ(Gfx_Pool[10]->name, GFX_HINT_ARROW) << "forced into the round-robin slot";
}

// The angle step is 360 / count in whole degrees: 7 gives 51, so the last sprite stands at 306 and
// the closing gap is 54. Zero and negative counts must produce nothing, without dividing by zero.
TEST_F(GfxPool, EmitCircleSpreadsItsAnglesAndDelays)
{
    struct Case { int count; std::vector<int> angles; };
    const Case cases[] = {
        {1, {0}},
        {8, {0, 45, 90, 135, 180, 225, 270, 315}},
        {7, {0, 51, 102, 153, 204, 255, 306}},
        {0, {}},
        {-3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Gfx_ClearAll();
        Gfx_EmitCircle(c.count, 60, 70, -20, 0.8f, 10, 20, 30, white, 40, 25);
        auto made = OfType(GFX_RING_SPRITE);
        // Must hold before the loop, which indexes c.angles by the number of effects found.
        ASSERT_EQ(made.size(), c.angles.size());
        for (size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->rotate_angle, c.angles[i]);
            EXPECT_EQ(made[i]->delay_start, (int)i * 25);
            EXPECT_EQ(made[i]->z_order, -20);
            EXPECT_FLOAT_EQ(made[i]->alpha, 0.01f);
            EXPECT_FLOAT_EQ(made[i]->Fadeout, 3.0f);
            EXPECT_EQ(made[i]->state, 1);
            EXPECT_EQ(made[i]->rotate_speed, 40);
            EXPECT_EQ(made[i]->step_x, 0);
        }
    }
}

TEST_F(GfxPool, FollowStoresTheBoardScroll)
{
    Screen_X = 100;
    Screen_Y = 30;
    // The last argument switches following on: 1 stores the current scroll, 0 leaves the shift at
    // 0.
    Gfx_CreateTinted(white, GFX_TINT_SPARK, 1, 2, 3, 4, 5, 1, 1, 0, 0, -5, 1);
    Gfx_CreateTinted(white, GFX_SPIN_SPARK, 1, 2, 3, 4, 5, 1, 1, 0, 0, -5, 0);
    EXPECT_EQ(OfType(GFX_TINT_SPARK)[0]->Shift_X_with_Scroll, 100);
    EXPECT_EQ(OfType(GFX_TINT_SPARK)[0]->Shift_Y_with_Scroll, 30);
    EXPECT_EQ(OfType(GFX_SPIN_SPARK)[0]->Shift_X_with_Scroll, 0);
}

TEST_F(GfxPool, OnBezierKeepsItsPathAndStartFrame)
{
    Gfx_CreateOnBezier(white, GFX_COIN_FLIGHT, 1, 2, 3, 4, 5, 6, 7, 8, -1, 0.5f, 0, 1, 1, 1, 0.5f, 0.2f,
                       4, 30, 255, 255, 255, 1, 0, 0, 0);
    Gfx_Obj* fx = OfType(GFX_COIN_FLIGHT)[0];
    EXPECT_EQ(fx->bz_pt3.x, 7);
    EXPECT_EQ(fx->bz_pt3.y, 8);
    EXPECT_EQ(fx->xr, 1);
    EXPECT_FLOAT_EQ(fx->scale, 0.5f);
    // With 4 frames the start frame is random, so only its range 0 to 3 can be checked.
    EXPECT_GE(fx->img_id, 0);
    EXPECT_LE(fx->img_id, 3);
    Gfx_CreateOnBezier(white, GFX_BEZIER_SCATTER, 1, 2, 3, 4, 5, 6, 7, 8, -1, 0.5f, 0, 1, 1, 1, 0.5f,
                       0.2f, -1, 30, 255, 255, 255, 1, 0, 0, 0);
    EXPECT_EQ(OfType(GFX_BEZIER_SCATTER)[0]->img_id, -1) << "no frames: the frame is the argument";
}

} // namespace

namespace {

TEST_F(GfxPool, StartUpLoadsTheEffectImagesAndLeavesAnEmptyPool)
{
    // A function-local static runs the registration once per process, even if the test is
    // repeated.
    static const bool registered = (PlatPack_RegisterBuiltin(), true);
    (void)registered;
    // Puts one effect in the pool first, so the empty slots afterwards show that Gfx_Init cleared
    // it.
    Make(GFX_SPRITE);
    Gfx_Init();
    for (auto& s : Gfx_Pool) EXPECT_FALSE(s);
    EXPECT_TRUE(Gfx_Nearest);
    EXPECT_TRUE(LevelWon_FxPoint);
    struct Case { PlatImage* img; int w, h, frames; bool mid; };
    const Case cases[] = {
        {Img_SparkSnowball, 32, 32, 1, true},  {Img_TilePart1, 16, 16, 16, false},
        {Img_TilePart2, 16, 16, 16, false},    {Img_TilePartProxy, 32, 32, 32, true},
        {Img_AvailMoveH, 64, 48, 32, false},   {Img_NourishSpark, 32, 32, 1, true},
        {Img_NourishDigits, 16, 24, 12, false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.img, nullptr);
        EXPECT_EQ(PlatDraw_ImageWidth(c.img), c.w);
        EXPECT_EQ(PlatDraw_ImageHeight(c.img), c.h);
        EXPECT_EQ(PlatDraw_ImageFrames(c.img), c.frames);
        // Only images marked mid are checked, for a handle at half their width, such as 16 for a
        // 32 pixel image.
        if (c.mid) {
            EXPECT_EQ(PlatDraw_HandleX(c.img), c.w / 2);
        }
    }
    for (int i = 0; i < GLOW_LAYERS; ++i) {
        EXPECT_GE(SpellGlow_R[i], 201);
        EXPECT_LE(Glow_Blue[i], 255);
        EXPECT_EQ(Spell_TargetImgs[i], img_shine1);
    }
    EXPECT_EQ(Glow_PhaseSpeed[0], 200);
    EXPECT_FLOAT_EQ(Glow_ScaleAmp[3], 0.5f);
}

} // namespace
