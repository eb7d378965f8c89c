// tests/scenes/hog_draw_test.cpp — one scene object drawn frame by frame, read from the draw-call
// record of the software driver: its place and scale, clipping, frame animations, fades and fade
// loops, the hint blink, and the object's own sound by its play bits.
#include "tests/scenes/hog_fixture.h"

#include "tests/fx/snd_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Runs small scenes through the game's own reader and draw pass and checks what reaches the
// driver. Scene loads script blocks and puts the objects into the z-list, and Frames then draws
// them, leaving the last frame's calls for the checks. Because the frame step is fixed, durations
// can be tested as counts of draws. A second fixture leaves drawing out and updates the sound of
// one object of its own while it moves the platform clock by hand.
class HogDrawTest : public HogTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it makes the temporary folder that Picture writes into. The
        // base TearDown detaches the record again before the calls vector is destroyed.
        HogTest::SetUp();
        Picture("p.png", 40, 20);
        PlatDraw_Record = &calls;
    }
    // Reads the blocks and puts every object into the z-list.
    void Scene(const std::string& blocks)
    {
        Load(blocks);
        for (int i = 0; i < HOG_Pool_Count; ++i) Obj(i)->Add_Or_Subtract_From_Z(1);
        hog_crt = 1;
    }
    // Draws n frames; the calls of the last one stay in `calls`.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Clearing before each draw keeps the record to one frame. The counter moves after the
            // draw, so a test that sets Frame_Counter has exactly that value seen by its first
            // frame.
            calls.clear();
            GObj_DrawAll();
            ++Frame_Counter;
        }
    }
    std::vector<PlatDrawCall> calls;
};

} // namespace

TEST_F(HogDrawTest, PlaceAndScaleByUpscaling)
{
    // The expected places are cut to whole pixels before comparing: 300 * 1024 / 1680 is 182.86
    // and becomes 182, and 200 * 768 / 1050 is 146.29 and becomes 146. The scale is not cut, and
    // follows the width: 2 * 1024 / 1680 is about 1.219.
    const struct { int w, h, up; float ex, ey, esx; } cases[] = {
        { 1680, 1050, 3, 300, 200, 2.0f },                  // the design screen: exactly the design point
        { 1024, 768, 3, 300 * 1024 / 1680.0f, 200 * 768 / 1050.0f, 2.0f * 1024 / 1680.0f },
        { 1024, 768, 0, 300, 200, 2.0f },                   // mode 0 scales by the 1024 layout: 1 here
    };
    for (const auto& c : cases) {
        Screen(c.w, c.h, 0);
        Scene(Block("id=1; img=p.png; pos_x=300; pos_y=200; scale=2; upscaling=" + std::to_string(c.up) + "; states=0;"));
        Frames(1);
        ASSERT_EQ(calls.size(), 1u) << c.w;
        EXPECT_NEAR(calls[0].x, (int)c.ex, 0.01) << c.w << " mode " << c.up;
        EXPECT_NEAR(calls[0].y, (int)c.ey, 0.01) << c.w << " mode " << c.up;
        EXPECT_NEAR(calls[0].sx, c.esx, 0.001) << c.w << " mode " << c.up;
    }
}

TEST_F(HogDrawTest, ClippedToTheViewportObjectAndPutBack)
{
    // Object 1 is clipped to the rectangle of object 2, whose 40-pixel picture gives the width and
    // whose place is the left edge. Object 2 is not drawn itself with these states, so a single
    // call is expected.
    Scene(Block("id=1; img=p.png; pos_x=300; pos_y=200; upscaling=3; states=0; viewport_id=2;") +
          Block("id=2; img=p.png; pos_x=100; pos_y=50; img_handle_mode=1; upscaling=3; states=4;"));
    // A known viewport is set first, so that the check after the draw can tell whether it was
    // restored.
    PlatDraw_SetViewport(0, 0, 1680, 1050);
    Frames(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].viewport);
    EXPECT_EQ(calls[0].vx, (int)(100 * X_upscale));
    EXPECT_EQ(calls[0].vw, (int)(40 * X_upscale));
    int x, y, w, h;
    PlatDraw_GetViewport(&x, &y, &w, &h);
    EXPECT_EQ(w, 1680) << "the viewport found is put back";
    PlatDraw_ResetViewport();
}

TEST_F(HogDrawTest, FadeLoopsRunTheirCount)
{
    Scene(Block("id=1; img=p.png; states=0; fade_frame_delay=32; fading_type=9; fading_loops=2;") +
          Block("id=2; img=p.png; states=0; fade_frame_delay=32; fading_type=9; fading_loops=-999;"));
    HOGObj* two = Obj(0);
    HOGObj* endless = Obj(1);
    int changes = 0, last = two->fading_direction;
    // Sixty frames of 16 ms are 960 ms, far longer than two fades of 32 ms, so the counted loop
    // has stopped long before the end while the -999 one must still be running.
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        if (two->fading_direction != last) ++changes;
        last = two->fading_direction;
    }
    EXPECT_EQ(two->fading_direction, 0);
    EXPECT_EQ(two->fading_loops, 0);
    EXPECT_TRUE(two->Finished()) << "the loop's end triggers it";
    EXPECT_EQ(changes, 2) << "1 -> -1, then stopped";
    EXPECT_NE(endless->fading_direction, 0);
    EXPECT_FALSE(endless->Finished());
}

TEST_F(HogDrawTest, AZeroFadeDurationDrawsFullyShown)
{
    Scene(Block("id=1; img=p.png; states=0; fading_type=5; alpha=1;"));
    HOGObj* o = Obj(0);
    // The duration is zeroed on the loaded object while its fade state stays at 5. A plain
    // division of the two would give infinity, which the finite check on alpha would catch.
    o->img_working_fade_frame_delay = 0;
    o->img_current_fade_state = 5;
    Frames(1);
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(std::isfinite(o->alpha));
}

TEST_F(HogDrawTest, HintBlinksOnEveryOtherEightFrames)
{
    Scene(Block("id=1; img=p.png; states=64;"));
    HOGObj* o = Obj(0);
    o->Hinttime = 6000;
    // 8 has the bit of value 8 set and 16 has it clear, so the two frames fall in neighbouring
    // eight-frame spans: the first adds a light-blended second call, the other draws the picture
    // alone.
    Frame_Counter = 8;
    Frames(1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].blend, PLAT_BLEND_LIGHT);
    EXPECT_NEAR(calls[1].alpha, 0.65f, 0.001f);
    Frame_Counter = 16;
    Frames(1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(HogDrawTest, AMovableObjectCastsAShadow)
{
    Scene(Block("id=1; img=p.png; pos_x=300; pos_y=200; upscaling=3; states=2048;"));
    Frames(1);
    // The shadow is the first call, so it lies under the picture. It is drawn 5 pixels left of and
    // 5 below the object's place, from 300, 200 to 295, 205.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].r, 0);
    EXPECT_NEAR(calls[0].alpha, 0.3f, 0.001f);
    EXPECT_EQ(calls[0].x, 295);
    EXPECT_EQ(calls[0].y, 205);
}

TEST_F(HogDrawTest, APlayOnceAnimationEndsOnItsLastFrame)
{
    Picture("strip.png", 40, 20);           // four 10 x 20 frames
    const struct { const char* extra; bool triggers; } cases[] = {
        { "", true },
        { " fading_type=64;", false },      // the no-trigger bit alone: no fade, no trigger
    };
    for (const auto& c : cases) {
        Scene(Block(std::string("id=1; img=strip.png; img_dx=10; img_dy=20; frames=4; states=0; animated_object=1;"
                                " anim_type=1; anim_duration=10;") + c.extra));
        HOGObj* o = Obj(0);
        int last = -1, ended_at = -1;
        for (int f = 1; f <= 40; ++f) {
            Frames(1);
            ASSERT_FALSE(calls.empty());
            EXPECT_GE(calls.back().frame, last) << "frames only go forward";
            last = calls.back().frame;
            // Frame 3 is first reached after about 300 ms, near draw 19, so f > 20 leaves that
            // out. After 400 ms, draw 25, the counter is held at 3, and the narrow range tells
            // this from a counter still running.
            if (ended_at < 0 && o->img_current_frame >= 3 && o->img_current_frame < 3.01f && f > 20) ended_at = f;
        }
        EXPECT_EQ(last, 3) << c.extra;
        EXPECT_NEAR(ended_at, 25, 1) << "4 frames at 10 a second" << c.extra;
        EXPECT_EQ(o->Finished(), c.triggers) << c.extra;
        // A triggering end also clears the animation type, while the no-trigger case keeps it at 1
        // although the strip rests on its last frame.
        EXPECT_EQ(o->anim_type, c.triggers ? 0 : 1) << c.extra;
        Hog_FreeObjects();
    }
}

TEST_F(HogDrawTest, AFadeInThatEndsInvisibleFadesOutAgain)
{
    // fades in over 160 ms after a 48 ms wait, then out again after the same wait, then it is gone
    Scene(Block("id=1; img=p.png; states=0; fading_type=4; fade_frame_delay=160; img_current_fade_state=1;"
                " delay_before_fade=48; new_state_when_finished=292;"));
    HOGObj* o = Obj(0);
    std::vector<float> alphas;
    for (int f = 0; f < 60 && !o->Invisible(); ++f) {
        Frames(1);
        ASSERT_FALSE(calls.empty()) << "frame " << f;
        alphas.push_back(calls.back().alpha);
    }
    ASSERT_TRUE(o->Invisible()) << "the fade-out ran to its end";
    EXPECT_TRUE(o->Finished()) << "its end is the trigger";
    // max_element gives the first of equal maxima, so the wait at full alpha counts as part of the
    // fall. Both order checks therefore allow equal neighbours.
    const size_t peak = (size_t)(std::max_element(alphas.begin(), alphas.end()) - alphas.begin());
    EXPECT_NEAR(alphas[peak], 1.0f, 0.02f);
    EXPECT_LT(alphas.front(), 0.05f);
    for (size_t i = 1; i <= peak; ++i) EXPECT_GE(alphas[i], alphas[i - 1]) << "rising at " << i;
    for (size_t i = peak + 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]) << "falling at " << i;
    // A step is 16 / 160, or 0.1 of the alpha, so the last frame drawn before the object goes
    // invisible may still show about one step.
    EXPECT_LT(alphas.back(), 0.15f);
    // At 16 ms a frame, each 48 ms wait takes 3 draws and each 160 ms fade takes 10, 26 in all.
    EXPECT_NEAR((int)alphas.size(), 3 + 10 + 3 + 10, 2) << "wait, fade in, wait, fade out";
}

namespace {
class HogSoundTest : public HogTest {
protected:
    void SetUp() override
    {
        HogTest::SetUp();
        PlatAudio_Init(PLAT_AUDIO_SILENT);
        snd = PlatAudio_LoadBytes(Fx_TestWav(0.05), "test.wav");
        Idle_State = 0;
    }
    void TearDown() override
    {
        Idle_State = 0;
        // The base tear-down runs while the sound still exists; the sound is freed last.
        HogTest::TearDown();
        PlatAudio_Free(snd);
    }
    // Hides the base class's slot lookup of the same name and fills the fixture's own object,
    // which is not in the pool. The sound is marked as not owned because TearDown frees it.
    // snd_channel is left alone, so a test that reuses the object must reset it.
    HOGObj* Obj(int mode, int states)
    {
        o.sndobj = snd;
        o.snd_owned = false;
        o.snd_vol = 50;
        o.snd_playmode = mode;
        o.states = states;
        return &o;
    }
    // Moves the clock, which counts in microseconds, before the update, so the update sees the
    // time as passed. Tick(0) is an update with no time gone by.
    void Tick(int ms)
    {
        PlatTime_Advance((uint64_t)ms * 1000);
        HogObj_UpdateSound(&o);
    }
    PlatSound* snd = nullptr;
    HOGObj o;
};
} // namespace

TEST_F(HogSoundTest, PlayBitsStartLoopAndWaitForTheFinish)
{
    Obj(0x1 | 0x2, HOG_ST_ENABLED);
    Tick(0);
    ASSERT_NE(o.snd_channel, SND_NO_CHANNEL);
    EXPECT_TRUE(o.snd_playmode & HOG_SND_STARTED);
    PlatAudioChannelInfo info;
    ASSERT_TRUE(PlatAudio_Query(o.snd_channel, &info));
    EXPECT_NEAR(info.volume, 0.5f, 0.001f);
    // The test sound lasts 50 ms, so after 200 ms it has run out and only a restart can leave the
    // channel playing.
    Tick(200);                              // over: the loop plays it again
    EXPECT_TRUE(PlatAudio_IsPlaying(o.snd_channel));

    o.snd_channel = SND_NO_CHANNEL;
    Obj(0x4, HOG_ST_ENABLED);
    Tick(0);
    EXPECT_EQ(o.snd_channel, SND_NO_CHANNEL) << "0x4 waits for the finish";
    o.states |= HOG_ST_FINISHED;
    Tick(0);
    EXPECT_NE(o.snd_channel, SND_NO_CHANNEL);
    // The object lives until the fixture is destroyed, after TearDown has freed the sound, so its
    // pointer is dropped here.
    o.sndobj = nullptr;
}

TEST_F(HogSoundTest, SilentWhileMinimised)
{
    Obj(0x1 | 0x2, HOG_ST_ENABLED);
    Tick(0);
    Idle_State = 1;
    // Only 16 of the sound's 50 ms pass, so the channel can still be queried: the sound is
    // expected to be turned down to 0, not stopped.
    Tick(16);
    PlatAudioChannelInfo info;
    ASSERT_TRUE(PlatAudio_Query(o.snd_channel, &info));
    EXPECT_EQ(info.volume, 0.0f);
    o.sndobj = nullptr;
}
