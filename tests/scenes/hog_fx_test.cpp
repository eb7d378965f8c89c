// tests/scenes/hog_fx_test.cpp — what scene objects leave in the effect pool: generator cadences
// and counts, bursts, the dissolve of an object's pixels with its fallbacks, the bursts one object
// triggers on others, the ring after a wrong click; and which sound each scene sound kind plays.
#include "tests/scenes/hog_fixture.h"
#include "tests/scenes/hog_object.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "fx/fx.h"
#include "platform/plat_draw.h"

namespace {

class HogFxTest : public HogTest {
protected:
    void SetUp() override
    {
        HogTest::SetUp();
        Trig_InitTables();
        Gfx_ClearAll();
        // an 8 x 8 picture whose left half is see-through
        PlatPixmap pm;
        pm.w = pm.h = 8;
        pm.px.assign(64, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 4; x < 8; ++x) pm.Set(x, y, 0xFF80A0E0u);
        pic = PlatDraw_ImageFromPixmap(pm, 0);
    }
    void TearDown() override
    {
        Gfx_ClearAll();
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
        PlatDraw_FreeImage(pic);
        HogTest::TearDown();
    }
    // an object with the half see-through picture, whose particles live 100 ms
    HOGObj* Make(int id, float x = 400, float y = 300)
    {
        HOGObj* o = Hog_TestObject(id, x, y);
        o->img = pic;
        o->img_no = 1;
        o->img_dx = o->img_dy = 8;
        o->motion_duration = 100;
        o->random_speed = 1;
        return o;
    }
    PlatImage* pic = nullptr;
};

TEST_F(HogFxTest, ParticleBurstMakesOneMoreThanTheCount)
{
    for (int n : {0, 1, 4, 9}) {
        Gfx_ClearAll();
        HOGObj* o = Make(1);
        o->fx_part_nbr = n;
        HogFx_Burst(o, 7, 100, 100);
        EXPECT_EQ(Gfx_CountLive(), n + 1) << n;
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogFxTest, ParticleBurstsAtHomeWhenTheObjectHasOne)
{
    HOGObj* o = Make(1, 500, 250);
    HogFx_Burst(o, 7, 10, 10);
    HOGObj* p = Make(2, 0, 0);
    HogFx_Burst(p, 7, 10, 10);
    std::vector<int> xs;
    for (auto& s : Gfx_Pool)
        if (s && s->name != -1) xs.push_back(s->x);
    ASSERT_EQ(xs.size(), 2u);
    int hx = 500, hy = 250;
    Hog_DesignToScreen(hx, hy, 3);
    EXPECT_NE(std::find(xs.begin(), xs.end(), hx), xs.end());
    EXPECT_NE(std::find(xs.begin(), xs.end(), 10), xs.end());
}

TEST_F(HogFxTest, ShowersMakeOneMoreThanTheCountThenWait)
{
    const struct { int nbr, stop; int lo, hi; } cases[] = {
        { 2, 0, 3, 3 },                     // n + 1
        { 0, 0, 1, 1 },
        { 1, 4, 2, 5 },                     // a random count up to random_delay_stop, plus one
    };
    for (const auto& c : cases) {
        Gfx_ClearAll();
        HOGObj* o = Make(1);
        o->fx_type = 5;
        o->fx_part_nbr = c.nbr;
        o->random_delay_stop = c.stop;
        o->delay_before_fade = 1000;        // the next shower after 1000 + rnd(0) ms
        HogFx_Generate(o, 0, 0);
        const int first = Gfx_CountLive();
        EXPECT_GE(first, c.lo) << c.nbr;
        EXPECT_LE(first, c.hi) << c.nbr;
        for (int i = 0; i < 10; ++i) HogFx_Generate(o, 0, 0);
        EXPECT_EQ(Gfx_CountLive(), first) << "a shower waits its delay";
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogFxTest, StarShinesComeEveryFiveHundredMilliseconds)
{
    HOGObj* o = Make(1);
    o->fx_type = 1;
    o->part_fade_cycle_speed = 500;
    o->part_fade_cycle_bound = 0;
    o->part_Current_delay = 1;
    Frame_ms = 1;
    std::vector<int> at;
    int live = 0;
    for (int ms = 0; ms < 3000; ++ms) {
        HogFx_Generate(o, 0, 0);
        const int n = Gfx_CountLive();
        if (n > live) at.push_back(ms);
        live = n;
    }
    ASSERT_GE(at.size(), 5u);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 500) << i;
        EXPECT_LE(at[i] - at[i - 1], 501) << i;
    }
}

TEST_F(HogFxTest, GeneratorsByKind)
{
    // effects after one call of a fresh generator (countdowns at 0)
    const struct { int kind; int nbr; bool invisible; bool enabled; int made; } cases[] = {
        { 7, 3, false, true, 4 },           // a shower every frame
        { 6, 0, false, true, 1 },           // one drifting star
        { 6, 0, true, true, 0 },            // not while invisible
        { 1, 0, false, true, 1 },
        { 7, 3, false, false, 0 },          // a disabled object makes nothing
        { 3, 0, false, true, 0 },           // no generator of that kind
    };
    for (const auto& c : cases) {
        Gfx_ClearAll();
        HOGObj* o = Make(1);
        o->fx_type = c.kind;
        o->fx_part_nbr = c.nbr;
        o->fx_rx = o->fx_ry = 2;
        if (c.invisible) o->states |= HOG_ST_INVISIBLE;
        if (!c.enabled) o->states &= ~HOG_ST_ENABLED;
        HogFx_Generate(o, 50, 60);
        EXPECT_EQ(Gfx_CountLive(), c.made) << "kind " << c.kind;
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogFxTest, DissolveWithoutPixelsShowsTheOrangeRing)
{
    HOGObj* o = Make(1);
    o->pixmap_enabled = 0;
    HogFx_FromPixels(o, 200, 150, 4, 4, 15000, 8);
    EXPECT_EQ(Gfx_CountLive(), 41);         // a ring of count 40 closes on its first star
    for (auto& s : Gfx_Pool)
        if (s && s->name != -1) {
            const float d = std::hypot((float)(s->x - 200), (float)(s->y - 150));
            EXPECT_NEAR(d, 8 + 16, 2.0f) << "radius: the picture's side plus 16";
        }
    Gfx_ClearAll();
    // an unknown kind falls back quietly: no pixels, no ring
    HogFx_FromPixels(o, 200, 150, 4, 4, 15000, 20);
    EXPECT_EQ(Gfx_CountLive(), 0);
}

TEST_F(HogFxTest, DissolveEmitsFromTheOpaquePixelsOnly)
{
    HOGObj* o = Make(1);
    o->pixmap_enabled = 1;
    // a chance so large that every opaque pixel emits; kind 8 shines once per emitting pixel
    const struct { int nbr, made; } cases[] = { { 0, 32 }, { 1, 32 }, { 3, 10 }, { 32, 1 }, { 33, 0 } };
    for (const auto& c : cases) {
        Gfx_ClearAll();
        o->fx_part_nbr = c.nbr;
        HogFx_FromPixels(o, 0, 0, 1, 1, 1 << 30, 8);
        EXPECT_EQ(Gfx_CountLive(), c.made) << c.nbr;
    }
    // an unknown kind with pixels dissolves as kind 4 (a puff per emitting pixel)
    Gfx_ClearAll();
    HogFx_FromPixels(o, 0, 0, 1, 1, 1 << 30, 20);
    EXPECT_EQ(Gfx_CountLive(), 32);
}

TEST_F(HogFxTest, DissolveOfABigScaledObjectWalksOnlyItsPicture)
{
    HOGObj* o = Make(1);
    o->pixmap_enabled = 1;
    o->scale = 3;
    o->Pxmap_dx = o->Pxmap_dy = 24;         // the scaled size; the picture has 8 x 8
    o->fx_part_nbr = 1;
    HogFx_FromPixels(o, 0, 0, 1, 1, 1 << 30, 8);
    EXPECT_EQ(Gfx_CountLive(), 32);
}

TEST_F(HogFxTest, TriggeredBurstOfAFinishedObjectHappensOnce)
{
    HOGObj* trig = Make(1);
    HOGObj* target = Make(2);
    trig->trigger_fx = 2;
    target->fx_type_finished = 7;
    target->fx_part_nbr = 2;
    target->states |= HOG_ST_FINISHED;
    target->auto_reset = 0;
    HogFx_TriggerFx(trig);
    EXPECT_EQ(Gfx_CountLive(), 3);
    EXPECT_EQ(target->fx_type_finished, -1);
    HogFx_TriggerFx(trig);
    EXPECT_EQ(Gfx_CountLive(), 3);

    // one that comes back bursts each time; and its state takes its new state first
    Gfx_ClearAll();
    HOGObj* again = Make(3);
    again->fx_type_finished = 7;
    again->states |= HOG_ST_FINISHED;
    again->auto_reset = 1;
    again->new_state_when_finished = HOG_ST_ENABLED | HOG_ST_FINISHED | HOG_ST_INVISIBLE;
    trig->trigger_fx = 0;
    trig->trigger_fx_z = 3;
    HogFx_TriggerFx(trig);
    HogFx_TriggerFx(trig);
    EXPECT_EQ(Gfx_CountLive(), 2);
    EXPECT_TRUE(again->Invisible());
}

TEST_F(HogFxTest, WrongClickRingCirclesTheButtonBar)
{
    HogBtns_X = 300;
    HogBtns_Y = 600;
    HogFx_ClickRing();
    EXPECT_EQ(Gfx_CountLive(), 80);
    for (auto& s : Gfx_Pool)
        if (s && s->name != -1) { EXPECT_NEAR(std::hypot((float)(s->x - 300), (float)(s->y - 600)), 40, 1.5f); }
}

TEST_F(HogFxTest, SoundKinds)
{
    Sound* named[] = { &Snd_CollectMana, &Snd_Hammer2, &Event_Sounds[17], &Snd_SpellBouldersDestroy,
                       &Snd_PieceSwap, &Snd_CoinAppears1, &Snd_HogCollectItem, &Snd_Happy, &Event_Sounds[6] };
    Sound kept[9];
    for (int i = 0; i < 9; ++i) {
        kept[i] = *named[i];
        *named[i] = reinterpret_cast<Sound>((uintptr_t)(0x1000 + 16 * i));   // never played: muted
    }
    const int muted = Snd_Muted;
    Snd_Muted = 1;
    FX_VOL[0] = 0.6f;
    Mouse_X = 321;
    Mouse_Y = 99;
    for (int kind = 0; kind <= 10; ++kind) {
        Fx_RecordReset();
        Hog_PlaySoundKind(kind, 700, 0);
        if (kind < 1 || kind > 9) {
            EXPECT_TRUE(Fx_Record.sounds.empty()) << kind;
            continue;
        }
        ASSERT_EQ(Fx_Record.sounds.size(), 1u) << kind;
        const FxSoundCall& s = Fx_Record.sounds[0];
        EXPECT_EQ(s.snd, *named[kind - 1]) << kind;
        EXPECT_FLOAT_EQ(s.rate, kind == 8 ? 0.7f : 1.0f) << kind;
        EXPECT_FLOAT_EQ(s.volume, 0.6f) << kind;
        EXPECT_EQ(s.x, 700) << kind;
    }
    Fx_RecordReset();
    Hog_PlaySoundKind(5, 0, 0);             // no place: the pointer's
    ASSERT_EQ(Fx_Record.sounds.size(), 1u);
    EXPECT_EQ(Fx_Record.sounds[0].x, 321);
    Snd_Muted = muted;
    for (int i = 0; i < 9; ++i) *named[i] = kept[i];
    Fx_RecordReset();
}

} // namespace
