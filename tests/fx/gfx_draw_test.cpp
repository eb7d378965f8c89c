// tests/fx/gfx_draw_test.cpp — the common drawing steps, the state left after every rule, and the
// draw cases that fade, shift, move layers, free or make children.
#include "fx_fixture.h"

#include <cmath>

namespace {

// Both helpers read a captured screen and treat a pixel as lit when any colour byte is non-zero.
// The mask drops the alpha byte, so they only give useful answers over a background cleared to
// black.
class GfxDraw : public FxTest {
protected:
    // Leftmost lit column of the screen, -1 when nothing is lit.
    static int LeftmostLit(const PlatPixmap& pm)
    {
        // Columns are the outer loop, so the first hit is the leftmost one whatever row it lies
        // in.
        for (int x = 0; x < pm.w; ++x)
            for (int y = 0; y < pm.h; ++y)
                if (pm.Get(x, y) & 0xFFFFFF) return x;
        return -1;
    }
    // Width of the lit part of row y.
    static int LitWidth(const PlatPixmap& pm, int y)
    {
        // This counts lit pixels and does not measure from first to last, so a gap in the row, or
        // a second sprite on it, changes the result.
        int n = 0;
        for (int x = 0; x < pm.w; ++x)
            if (pm.Get(x, y) & 0xFFFFFF) ++n;
        return n;
    }
};

TEST_F(GfxDraw, EveryRuleLeavesTheDrawingStateReset)
{
    // The loop goes over raw type numbers, so numbers that have no draw rule must leave the state
    // reset as well.
    for (int type = 0; type < GFX_TYPE_LIMIT; ++type) {
        for (float alpha : {1.0f, 0.0f}) {   // alive, and freed by its own rule
            SCOPED_TRACE(testing::Message() << "type " << type << " alpha " << alpha);
            Gfx_ClearAll();
            Gfx_Obj* fx = Make(type, 50, 50);
            fx->alpha = alpha;
            fx->img_count = 1;
            fx->zr = 10;
            fx->data3 = 40;
            fx->data4 = 10;
            // A fresh piece is made for each pass and owned by the PieceRef, while the effect gets
            // only a raw pointer to it.
            PieceRef piece = new Piece();
            piece->Fade = 1;
            if (type == GFX_BDP_WHIRL) fx->Mother_pc = piece.get();
            // Scale, blend, rotation and colour are all moved off their defaults first, so the
            // checks below pass only if Gfx_Draw itself put them back.
            PlatDraw_SetScale(3, 2);
            PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
            PlatDraw_SetRotation(45);
            PlatDraw_SetColor(10, 20, 30);
            Gfx_Draw(fx);
            float sx = 0, sy = 0;
            PlatDraw_GetScale(&sx, &sy);
            int r = 0, g = 0, b = 0;
            PlatDraw_GetColor(&r, &g, &b);
            EXPECT_EQ(sx, 1);
            EXPECT_EQ(sy, 1);
            EXPECT_EQ(PlatDraw_GetBlend(), PLAT_BLEND_ALPHA);
            EXPECT_EQ(PlatDraw_GetRotation(), 0);
            // With channels that stop at 255, the sum reaches 765 only when all three are full, so
            // one check covers the whole colour.
            EXPECT_EQ(r + g + b, 3 * 255);
            // The link is cut before the piece goes out of scope at the end of the pass, otherwise
            // the effect's slot would keep a dangling pointer into the next one.
            fx->Mother_pc = nullptr;
        }
    }
}

TEST_F(GfxDraw, ACustomDrawOrADelayLeavesTheStateAlone)
{
    Gfx_Obj* fx = Make(GFX_STILL_SPARK);
    // The callback leaves two traces: data4 shows that it ran, and the rotation of 30 shows that
    // nothing was reset after it.
    fx->draw_fn = [](Gfx_Obj* f) { f->data4 = 7; PlatDraw_SetRotation(30); };
    PlatDraw_SetScale(3, 3);
    Gfx_Draw(fx);
    EXPECT_EQ(fx->data4, 7);
    EXPECT_EQ(PlatDraw_GetRotation(), 30);
    float sx = 0, sy = 0;
    PlatDraw_GetScale(&sx, &sy);
    EXPECT_EQ(sx, 3);
    fx->draw_fn = nullptr;
    fx->delay_start = 1;
    // A different angle from the callback's 30 is used here, so a value left from the first half
    // cannot pass for the result of the delayed draw.
    PlatDraw_SetRotation(20);
    Gfx_Draw(fx);
    EXPECT_EQ(PlatDraw_GetRotation(), 20);
    // A delayed effect must not run its fade either, so alpha is still exactly 1.
    EXPECT_EQ(fx->alpha, 1);
}

TEST_F(GfxDraw, TypesWithoutARuleDrawNothing)
{
    for (int type : {(int)GFX_BEZIER_TRACE, (int)GFX_WIDENING_PART, (int)GFX_BEZIER_SHAPE, 2, 17, 54, 64, 70}) {
        SCOPED_TRACE(type);
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(type, 50, 50);
        Clear();
        Gfx_Draw(fx);
        EXPECT_EQ(LitPixels(Screen()), 0);
        // Drawing nothing is not the same as being freed: the effect must still hold its slot
        // afterwards.
        EXPECT_TRUE(Live(fx));
    }
}

TEST_F(GfxDraw, FollowingEffectsKeepTheirBoardPlaceOnlyInPlay)
{
    Screen_X = 100;
    // The effect is made at x 150 while Screen_X is 100. After the scroll to 150, play shows it 50
    // pixels further left, 150 - (150 - 100) = 100, while the main menu ignores the scroll and
    // keeps 150.
    Gfx_CreateTinted(white, GFX_TINT_SPARK, 150, 50, 255, 255, 255, 1, 1, 0, 0, -5, 1);
    Gfx_Obj* fx = OfType(GFX_TINT_SPARK)[0];
    fx->rotate_angle = 0;
    Screen_X = 150;
    struct Case { int mode; int want_left; };
    const Case cases[] = { {GAME_MODE_INGAME, 100}, {GAME_MODE_MAINMENU, 150} };
    for (const Case& c : cases) {
        Game_Mode = c.mode;
        // Both cases draw the same effect, so alpha and zoom are put back to keep the first draw
        // from influencing the second.
        fx->alpha = 1;
        fx->zoom_x = fx->zoom_y = 1;
        Clear();
        Gfx_Draw(fx);
        EXPECT_EQ(LeftmostLit(Screen()), c.want_left) << c.mode;
    }
}

TEST_F(GfxDraw, ADoorClickFadesUnownedEffectsThatFadeOnScroll)
{
    PieceRef piece = new Piece();
    struct Case { bool owned; int remove; float want; };
    // The fade is 5 a second over a 16 ms frame: 1 - 0.08 = 0.92. It needs both conditions, no
    // owning piece and Remove_when_scroll set; each of the other cases breaks just one of them and
    // stays at 1.
    const Case cases[] = { {false, 1, 1 - 5 * 0.016f}, {true, 1, 1}, {false, 0, 1} };
    for (const Case& c : cases) {
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(GFX_FALL_SPARK);
        fx->Fadeout = 0;                    // type 30 does not fade by itself
        fx->Remove_when_scroll = c.remove;
        if (c.owned) fx->Mother_pc = piece.get();
        Door_clicked = 1;
        Gfx_Draw(fx);
        EXPECT_FLOAT_EQ(fx->alpha, c.want) << c.owned << c.remove;
        fx->Mother_pc = nullptr;
    }
}

TEST_F(GfxDraw, ATossedSpriteShrinksWithItsAlpha)
{
    struct Case { float alpha; int want_width; };
    // Full size is 20 pixels x 0.4 zoom = 8. Alpha 0.5 halves that to 4, and alpha 0.02 is raised
    // to the floor of 0.1, giving 0.8 of a pixel.
    const Case cases[] = { {1.0f, 8}, {0.5f, 4}, {0.02f, 1} };   // 8 px image, zoom 1; a tenth at least
    for (const Case& c : cases) {
        Gfx_ClearAll();
        PlatImage* big = Fx_TestImage(20, 20, {0xFFFFFFFF});
        extra.push_back(big);
        Gfx_Obj* fx = Make(GFX_TOSS, 100, 100);
        fx->image = big;
        fx->alpha = 1;
        fx->img_count = 1;
        fx->state = 5;
        fx->rotate_angle = fx->rotate_speed = 0;
        fx->zoom_x = fx->zoom_y = 0.4f;
        fx->alpha = c.alpha;
        Clear();
        PlatDraw_SetBlend(PLAT_BLEND_SOLID);
        Gfx_Draw(fx);
        PlatPixmap pm = Screen();
        const float s = std::max(c.alpha, 0.1f) * 0.4f * 20;
        // The sampled row follows the size, 104, 102 and then 100, so it still crosses the sprite
        // when that is less than a pixel high.
        EXPECT_NEAR(LitWidth(pm, 100 + (int)(s / 2)), s, 1.0f) << c.alpha;
    }
}

TEST_F(GfxDraw, AScatteringFlightMovesToLayerMinusOnePastThirtyPercent)
{
    struct Case { float t; int want_z; };
    // The limit is strict: exactly 0.3 keeps the layer of -5 that the effect came with, and 0.31
    // moves it.
    const Case cases[] = { {0.3f, -5}, {0.31f, -1} };
    for (const Case& c : cases) {
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(GFX_BEZIER_SCATTER);
        fx->bz_t = c.t;
        fx->img_count = 1;
        fx->Fadeout = 0.1f;
        Gfx_Draw(fx);
        EXPECT_EQ(fx->z_order, c.want_z) << c.t;
    }
}

TEST_F(GfxDraw, TheMoveHintGoesAtOnceOnADoorClickOrDuringTheReveal)
{
    struct Case { int door, intro; bool freed; };
    // Either flag alone is enough to free the hint, and with neither set it must survive the draw.
    const Case cases[] = { {1, 0, true}, {0, 1, true}, {0, 0, false} };
    for (const Case& c : cases) {
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(GFX_MOVE_HINT);
        fx->state = 2;
        fx->anim_period = 300;
        Door_clicked = c.door;
        IngameIntro_On = c.intro;
        Gfx_Draw(fx);
        EXPECT_EQ(!Live(fx), c.freed);
    }
    // The flag is a global, so it is cleared to keep the reveal from leaking into later tests.
    IngameIntro_On = 0;
}

TEST_F(GfxDraw, AlphaAboveOneDrawsFullAndStaysInTheField)
{
    Gfx_Obj* fx = Make(GFX_SHARD, 100, 100);
    fx->alpha = 3;
    fx->zr = 0;
    fx->img_count = 1;
    fx->rotate_angle = 0;
    Clear();
    Gfx_Draw(fx);
    PlatPixmap pm = Screen();
    // The sample lies three pixels in from the effect's corner, away from its edges. Pure white
    // there means the alpha of 3 was limited for drawing only, as the next check finds the field
    // unchanged.
    EXPECT_EQ(pm.Get(103, 103) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(fx->alpha, 3);
}

TEST_F(GfxDraw, AFramePastTheStripDrawsModuloItsCount)
{
    PlatImage* two = Fx_TestImage(8, 8, {0xFFFF0000, 0xFF00FF00});   // red, green
    extra.push_back(two);
    struct Case { float frame; uint32_t want; };
    // The frame is cut to a whole number and then wrapped by two: 2 gives 0, red, and 5.5 gives 5
    // and then 1, green. Wrapping by the stale count of 9 would leave 2 and 5 as they are, past
    // the end of the strip.
    const Case cases[] = { {0, 0xFF0000}, {1, 0x00FF00}, {2, 0xFF0000}, {5.5f, 0x00FF00} };
    for (const Case& c : cases) {
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(GFX_SHARD, 100, 100);
        fx->image = two;
        fx->img_id = c.frame;
        fx->img_count = 9;                  // a stale count from the slot's last effect
        fx->zr = 0;
        fx->rotate_angle = 0;
        Clear();
        Gfx_Draw(fx);
        EXPECT_EQ(Screen().Get(103, 103) & 0xFFFFFF, c.want) << c.frame;
        EXPECT_EQ(fx->img_id, c.frame) << "the effect's own counter stays";
    }
}

TEST_F(GfxDraw, ShardsGrowInFrontAndShrinkBehind)
{
    PlatImage* big = Fx_TestImage(40, 40, {0xFFFFFFFF});
    extra.push_back(big);
    struct Case { float zr; float want; };
    // The expected widths are 40, 80, 96, 28 and 28 pixels. Both negative depths share 0.7, so the
    // shrinking has a lower limit that is already reached at -100.
    const Case cases[] = { {0, 40}, {500, 40 * 2.0f}, {900, 40 * 2.4f}, {-100, 40 * 0.7f}, {-500, 40 * 0.7f} };
    for (const Case& c : cases) {
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(GFX_SHARD, 10, 10);
        fx->image = big;
        fx->zr = c.zr;
        fx->img_count = 1;
        fx->rotate_angle = 0;
        Clear();
        Gfx_Draw(fx);
        EXPECT_NEAR(LitWidth(Screen(), 12), c.want, 1.0f) << c.zr;
    }
}

TEST_F(GfxDraw, IcePiecesDrawADarkSquareUntilTheyTurn)
{
    struct Case { float angle; bool square; };
    // The square shows only below 8 degrees in either direction; 8 itself already counts as
    // turned.
    const Case cases[] = { {0, true}, {7.9f, true}, {-7.9f, true}, {8, false}, {30, false} };
    for (const Case& c : cases) {
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(GFX_TILE_PART2, 100, 100);
        fx->image = nullptr;                // only the square shows
        fx->rotate_angle = c.angle;
        Clear();
        // The background is made white because a dark square would not show on black.
        PlatDraw_SetClsColor(255, 255, 255);
        PlatDraw_Cls();
        Gfx_Draw(fx);
        const uint32_t px = Screen().Get(100, 100) & 0xFF;
        EXPECT_EQ(px < 200, c.square) << c.angle;
    }
}

TEST_F(GfxDraw, TilePiecesAreFreedWhenFadedOrOffScreen)
{
    struct Case { float x, alpha; bool freed; };
    // The last two cases sit one pixel beyond the left and right edges with plenty of alpha left,
    // so only their position can free them.
    const Case cases[] = { {100, 0.5f, false}, {100, 0.01f, true}, {-1, 0.5f, true}, {(float)FX_SCREEN_W + 1, 0.5f, true} };
    for (const Case& c : cases) {
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(GFX_TILE_PART, c.x, 100);
        fx->alpha = c.alpha;
        Gfx_Draw(fx);
        EXPECT_EQ(!Live(fx), c.freed) << c.x << " " << c.alpha;
    }
}

TEST_F(GfxDraw, TheWhirlFollowsItsPiece)
{
    PieceRef piece = new Piece();
    piece->temp_draw_x = 200;
    piece->temp_draw_y = 60;
    piece->Fade = 1;
    // The effect's own place, (10, 10), is far from the piece's (200, 60), so the two pixel checks
    // can tell which of them was used.
    Gfx_Obj* fx = Make(GFX_BDP_WHIRL, 10, 10);
    fx->Mother_pc = piece.get();
    fx->alpha = 0.4f;
    fx->state = 1;
    fx->Fadeout = 0.5f;
    fx->img_count = 1;
    fx->rotate_angle = fx->rotate_speed = 0;
    Clear();
    Gfx_Draw(fx);
    PlatPixmap pm = Screen();
    EXPECT_NE(pm.Get(203, 63) & 0xFFFFFF, 0u) << "drawn where the piece was drawn";
    EXPECT_EQ(pm.Get(13, 13) & 0xFFFFFF, 0u);
    EXPECT_FLOAT_EQ(fx->alpha, 0.4f + 0.5f * 0.016f);
    piece->frozen = 1;
    // A step of 0.5 x 0.016 = 0.008 down takes 0.305 to 0.297, just past the turning point, so one
    // draw is enough.
    fx->alpha = 0.305f;
    Gfx_Draw(fx);
    EXPECT_EQ(fx->state, 1) << "a frozen piece forces the falling swing, which turns at 0.3";
    // Frozen is cleared first so that the removal alone decides the next draw, and alpha starts so
    // low that a single step of fading ends the effect.
    piece->frozen = 0;
    piece->state2 = 99;
    fx->alpha = 0.011f;
    Gfx_Draw(fx);
    EXPECT_FALSE(Live(fx)) << "a removed piece fades its whirl out";
    Gfx_Obj* orphan = Make(GFX_BDP_WHIRL);
    Gfx_Draw(orphan);
    EXPECT_FALSE(Live(orphan)) << "no piece, no whirl";
}

TEST_F(GfxDraw, RocketsBurstWhenSpent)
{
    Gfx_Obj* fx = Make(GFX_SPARK_ROCKET, 100, 100);
    fx->state = 0;
    // So little alpha is left that this one draw spends the rocket and sets off the burst.
    fx->alpha = 0.01f;
    fx->img_count = 0;
    fx->z_order = -1;
    Gfx_Draw(fx);
    EXPECT_FALSE(Live(fx));
    ASSERT_EQ(OfType(GFX_SPIN_HALO).size(), 1u);
    EXPECT_EQ(OfType(GFX_SPIN_HALO)[0]->image, img_halo1);
    EXPECT_EQ(OfType(GFX_COLOR_ROCKET).size(), 18u) << "0.3 x 60 frames per second";
    // The sparks take over the rocket's layer of -1, so the burst stays at the same depth as the
    // rocket.
    for (Gfx_Obj* s : OfType(GFX_COLOR_ROCKET)) EXPECT_EQ(s->z_order, -1);
}

TEST_F(GfxDraw, SpawnerAnimationsReleaseTheirChildOnce)
{
    struct Case { int type; int child; };
    const Case cases[] = { {GFX_DROP_SPAWNER, GFX_DROP}, {GFX_SPARK17_SPAWNER, GFX_DROP} };
    for (const Case& c : cases) {
        Gfx_ClearAll();
        Gfx_Obj* fx = Make(c.type, 150, 150);
        fx->img_count = 10;
        fx->anim_timer = 10;                // frames per second
        fx->move_accel = 3;                 // the frame that releases
        fx->state = 1;
        // Each draw advances 10 x 0.016 = 0.16 of a frame. From 2.5 it reaches 2.66, short of
        // frame 3, and from 2.9 it reaches 3.06 and releases.
        fx->img_id = 2.5f;
        Gfx_Draw(fx);
        EXPECT_TRUE(OfType(c.child).empty());
        fx->img_id = 2.9f;
        Gfx_Draw(fx);
        const size_t made = OfType(c.child).size();
        EXPECT_GT(made, 0u);
        EXPECT_EQ(fx->state, 0);
        // The frame is still past 3 on this draw, so only the state, now 0, prevents a second
        // release.
        Gfx_Draw(fx);
        EXPECT_EQ(OfType(c.child).size(), made) << "only the first time";
    }
}

TEST_F(GfxDraw, GemExplosionsDropSparksOnEvenFrames)
{
    // The random source is fixed at its highest value, so the count of sparks depends on the frame
    // number and frame rate alone.
    PlatRand_SetSource([]() -> uint32_t { return 0xFFFFFFFFu; });
    Gfx_Obj* fx = Make(GFX_GEM_EXPLODE, 100, 100);
    fx->img_count = 4;
    fx->zoom_x = fx->zoom_y = 1;
    struct Case { int frame, fps; size_t want; };
    // An odd frame drops nothing even at 60 frames a second, and an even one needs a rate above
    // 20: 20 gives none, 21 gives one.
    const Case cases[] = { {1, 60, 0}, {2, 20, 0}, {2, 21, 1} };
    for (const Case& c : cases) {
        Frame_Counter = c.frame;
        inst_FPS = c.fps;
        // The same effect is drawn in each case and earlier sparks are not cleared, so only the
        // increase is compared.
        const size_t before = OfType(GFX_SPARK4_FALL).size();
        Gfx_Draw(fx);
        EXPECT_EQ(OfType(GFX_SPARK4_FALL).size() - before, c.want) << c.frame << " " << c.fps;
    }
}

TEST_F(GfxDraw, InertTypesKeepTheirValues)
{
    Gfx_Obj* fall = Make(GFX_FALL_SPARK);
    fall->Fadeout = 0;
    Gfx_Obj* pulse = Make(GFX_PULSE_ANIM);
    pulse->Fadeout = 0;
    pulse->img_id = 2;
    // With eight frames and a start at 2 there is room to advance, so an unchanged img_id after 30
    // draws really means the animation stands still.
    pulse->img_count = 8;
    Game_Mode = GAME_MODE_INGAME;
    for (int i = 0; i < 30; ++i) {
        Gfx_Draw(fall);
        Gfx_Draw(pulse);
    }
    EXPECT_EQ(fall->alpha, 1) << "type 30 never fades";
    EXPECT_EQ(pulse->alpha, 1);
    EXPECT_EQ(pulse->img_id, 2) << "type 44's frames never advance";
}

TEST_F(GfxDraw, PopUpsGrowOutAndGlideToTheirPoint)
{
    COMPLETED_LEVEL_FX_TITLE = "LEVEL COMPLETED!";
    Gfx_Obj* fx = Make(GFX_TEXT_POPUP2, 160, 120);
    fx->state = 0;
    fx->alpha = 1;
    fx->rotate_accel = 1;
    fx->Fadeout = 0.1f;
    fx->scale = 1.0f;
    fx->scale_max = 2;
    fx->width_part = 1.001f;
    fx->data1 = 0;
    fx->data2 = 40;
    fx->data3 = 30;
    Gfx_Draw(fx);
    // One draw ends the growing phase and starts the glide: data1 becomes 3, and the target held
    // in data2 and data3 is copied to spd_x and spd_y, which here carry a point and not a speed.
    EXPECT_EQ(fx->data1, 3);
    EXPECT_EQ(fx->spd_x, 40);
    EXPECT_EQ(fx->spd_y, 30);
    EXPECT_FLOAT_EQ(fx->move_accel, 0.01f);
    const float x0 = fx->xr;
    Gfx_UpdateAll();
    EXPECT_NEAR(fx->xr, x0, 1e-3) << "the glide's first step is still the old one (0)";
    Gfx_UpdateAll();
    // The effect began at x 160 and its target is x 40, so moving toward it means xr gets smaller.
    EXPECT_LT(fx->xr, x0) << "then it glides toward (40, 30)";

    Gfx_Obj* spent = Make(GFX_TEXT_POPUP, 160, 120);
    spent->state = 0;
    spent->alpha = 0.001f;
    Gfx_Draw(spent);
    EXPECT_FALSE(Live(spent));
}

TEST_F(GfxDraw, RingSpritesFadeInThenOut)
{
    Gfx_EmitCircle(1, 100, 100, -20, 1.0f, 255, 255, 255, white, 0, 0);
    Gfx_Obj* fx = OfType(GFX_RING_SPRITE)[0];
    Gfx_Draw(fx);
    // The ring sprite starts almost invisible at 0.01 and gains 3 a second, 0.048 a frame, so one
    // draw brings it to 0.058.
    EXPECT_NEAR(fx->alpha, 0.01f + 3 * 0.016f, 1e-5);
    EXPECT_EQ(fx->state, 1);
    // One more step from 0.99 would reach 1.038, past full, which turns the state to 0; the draw
    // after that must lower alpha.
    fx->alpha = 0.99f;
    Gfx_Draw(fx);
    EXPECT_EQ(fx->state, 0);
    const float a = fx->alpha;
    Gfx_Draw(fx);
    EXPECT_LT(fx->alpha, a);
}

} // namespace
