// The effect sounds: the player's volume switch, the stereo place, the pool of 192 with its lazy
// release and its overflow, sounds after a delay and the lost level's slowing jingle.
#include "tests/fx/snd_fixture.h"

#include "board/board.h"

namespace {

using SndPlayTest = FxSoundTest;

TEST_F(SndPlayTest, EffectsVolumeZeroPlaysNothingAndKeepsTheLastSlot)
{
    Sound s = Make(1.0);
    Event_Sounds[6] = s;
    ASSERT_NE(Snd_Play(s, 0.5f, 1.0f, 10), SND_NO_CHANNEL);
    EXPECT_EQ(Snd_LastChannel, 0);
    FX_VOL[0] = 0.0f;
    EXPECT_EQ(Snd_Play(s, 0.5f, 1.0f, 10), SND_NO_CHANNEL);
    EXPECT_EQ(Snd_PlayEvent(6, 0.0f, 0.5f, 1.0f, 0.0f), SND_NO_CHANNEL);
    EXPECT_EQ(Snd_PlayEventAt(6, 0.5f, 1.0f, 10, 10, 1), SND_NO_CHANNEL);
    EXPECT_EQ(Snd_LastChannel, 0);
    EXPECT_EQ(Snd_Channels[1], SND_NO_CHANNEL);

    // a delayed sound queued now is dropped when its delay ends
    SndDelayed_Queue(6, 1.0f, 0.5f, 20, 0.0f, 0, 0);
    Snd_Delayed_Update();
    EXPECT_EQ(Snd_DelayedList.size(), 1u);
    Snd_Delayed_Update();
    EXPECT_TRUE(Snd_DelayedList.empty());
    EXPECT_EQ(Snd_Channels[1], SND_NO_CHANNEL);

    // the sound switch silences everything, whatever the volume
    FX_VOL[0] = 1.0f;
    Snd_Muted = 1;
    EXPECT_EQ(Snd_Play(s, 0.5f, 1.0f, 10), SND_NO_CHANNEL);
}

TEST_F(SndPlayTest, PanFollowsTheScreenXAndTheMixerClampsIt)
{
    Sound s = Make(1.0);
    struct Case {
        int   x;
        float pan, heard;
    };
    const Case cases[] = {
        {0, -1.0f, -1.0f}, {500, 0.0f, 0.0f}, {1000, 1.0f, 1.0f}, {250, -0.5f, -0.5f},
        {1500, 2.0f, 1.0f}, {-500, -2.0f, -1.0f},       // off the screen: pan held at the edge
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        EXPECT_FLOAT_EQ(Snd_PanFromX((float)k.x), k.pan);
        const SndChannel ch = Snd_Play(s, 0.5f, 1.0f, k.x);
        EXPECT_FLOAT_EQ(Info(ch).pan, k.heard);
        EXPECT_FLOAT_EQ(Info(ch).depth, 1.0f);
    }
}

TEST_F(SndPlayTest, EventAtTakesTheBoardScrollOffOnlyForBoardPositions)
{
    Event_Sounds[2] = Make(1.0);
    Screen_X = 250;
    struct Case {
        int   x, screen;
        float pan;
    };
    for (const Case& k : {Case{750, 0, 0.0f}, Case{750, 1, 0.5f}, Case{250, 0, -1.0f}}) {
        SCOPED_TRACE(testing::Message() << k.x << " screen " << k.screen);
        const SndChannel ch = Snd_PlayEventAt(2, 0.4f, 1.5f, k.x, 9999, k.screen);
        const PlatAudioChannelInfo info = Info(ch);
        EXPECT_FLOAT_EQ(info.pan, k.pan);
        EXPECT_FLOAT_EQ(info.volume, 0.4f);
        EXPECT_FLOAT_EQ(info.rate, 1.5f);
        EXPECT_FLOAT_EQ(info.depth, 0.0f);
        EXPECT_FALSE(info.paused);
    }
    Screen_X = 0;
    // an event slot with no sound plays nothing
    EXPECT_EQ(Snd_PlayEventAt(4, 0.4f, 1.0f, 0, 0, 1), SND_NO_CHANNEL);
    EXPECT_EQ(Snd_LastChannel, -1);
    EXPECT_EQ(Snd_EventPlays[4], 1);
}

TEST_F(SndPlayTest, PoolReleasesFinishedSlotsOnlyAsFarAsItWalks)
{
    Sound brief = Make(0.1), long_one = Make(5.0);
    Snd_Play(brief, 0.5f, 1.0f, 0);             // slot 0
    Snd_Play(long_one, 0.5f, 1.0f, 0);          // slot 1
    const SndChannel third = Snd_Play(brief, 0.5f, 1.0f, 0);   // slot 2
    Pass(200);                                  // both brief sounds end
    const SndChannel again = Snd_Play(long_one, 0.5f, 1.0f, 0);
    EXPECT_EQ(Snd_LastChannel, 0);              // the finished slot 0 is taken
    EXPECT_EQ(Snd_Channels[0], again);
    EXPECT_EQ(Snd_Channels[2], third);          // slot 2 is not looked at yet
    Snd_Play(long_one, 0.5f, 1.0f, 0);
    EXPECT_EQ(Snd_LastChannel, 2);
}

TEST_F(SndPlayTest, TheHundredAndNinetyThirdPlayStopsThemAllAndStaysSilent)
{
    Sound s = Make(10.0);
    std::vector<SndChannel> all;
    for (int i = 0; i < SND_POOL_SIZE; ++i) {
        all.push_back(Snd_Play(s, 0.5f, 1.0f, 0));
        ASSERT_EQ(Snd_LastChannel, i);
    }
    EXPECT_EQ(Snd_Play(s, 0.5f, 1.0f, 0), SND_NO_CHANNEL);
    EXPECT_EQ(Snd_LastChannel, -1);
    for (int i = 0; i < SND_POOL_SIZE; ++i) {
        EXPECT_EQ(Snd_Channels[i], SND_NO_CHANNEL);
        EXPECT_FALSE(PlatAudio_IsPlaying(all[i]));
    }
    EXPECT_NE(Snd_Play(s, 0.5f, 1.0f, 0), SND_NO_CHANNEL);
    EXPECT_EQ(Snd_LastChannel, 0);
}

TEST_F(SndPlayTest, DelayedSoundWaitsThenDrivesOnlyItsOwnDepth)
{
    Event_Sounds[0] = Make(0.5);
    Sound other = Make(5.0);
    // delay 0 waits one frame
    SndDelayed_Queue(0, 1.2f, 0.25f, 0, 0.001f, 750, 0);
    ASSERT_EQ(Snd_DelayedList.size(), 1u);
    EXPECT_EQ(Snd_DelayedList[0].delay_play, 1);
    EXPECT_FLOAT_EQ(Snd_DelayedList[0].pan, 0.5f);
    EXPECT_EQ(Snd_Channels[0], SND_NO_CHANNEL);
    Snd_Delayed_Update();
    const SndChannel ch = Snd_DelayedList.at(0).channel;
    ASSERT_NE(ch, SND_NO_CHANNEL);
    EXPECT_FLOAT_EQ(Info(ch).rate, 1.2f);
    EXPECT_FLOAT_EQ(Info(ch).depth, 1.0f);
    Snd_Delayed_Update();                       // depth from -1 by 0.001 a ms
    EXPECT_FLOAT_EQ(Info(ch).depth, -1.0f + 0.016f);
    Pass(600);
    Snd_Delayed_Update();                       // its sound ended: the entry goes
    EXPECT_TRUE(Snd_DelayedList.empty());

    // a delayed play that starts nothing is dropped, and never adopts the latest pool channel
    const SndChannel bystander = Snd_Play(other, 0.5f, 1.0f, 0);
    SndDelayed_Queue(4, 1.0f, 0.5f, 16, 0.5f, 0, 0);     // slot 4 holds no sound
    Snd_Delayed_Update();
    Snd_Delayed_Update();
    EXPECT_TRUE(Snd_DelayedList.empty());
    EXPECT_FLOAT_EQ(Info(bystander).depth, 1.0f);
}

TEST_F(SndPlayTest, LostLevelJingleSlowsToItsFloorAndStaysThere)
{
    Event_Sounds[17] = Make(30.0);
    SndDynamic_Play(17, 0.0f, 0.5f, 0.75f);
    ASSERT_EQ(Snd_DynamicList.size(), 1u);
    const SndChannel ch = Snd_DynamicList[0].channel;
    EXPECT_FLOAT_EQ(Info(ch).rate, 0.75f);
    Snd_Dynamic_Update();
    EXPECT_NEAR(Info(ch).rate, 0.7475f, 1e-5);
    for (int i = 0; i < 219; ++i) Snd_Dynamic_Update();     // 0.55 / 0.0025 = 220 steps
    EXPECT_NEAR(Snd_DynamicList[0].rate, 0.2f, 1e-4);
    for (int i = 0; i < 50; ++i) Snd_Dynamic_Update();
    EXPECT_FLOAT_EQ(Snd_DynamicList[0].rate, 0.2f);
    EXPECT_FLOAT_EQ(Info(ch).rate, 0.2f);

    // another event keeps its rate; an entry whose sound ends goes
    Event_Sounds[16] = Make(0.2);
    SndDynamic_Play(16, 0.0f, 0.5f, 1.0f);
    Snd_Dynamic_Update();
    EXPECT_FLOAT_EQ(Snd_DynamicList[1].rate, 1.0f);
    Pass(300);
    Snd_Dynamic_Update();
    EXPECT_EQ(Snd_DynamicList.size(), 1u);
    // one whose play started nothing goes at the next update; clearing leaves the sound playing
    SndDynamic_Play(4, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(Snd_DynamicList.size(), 2u);
    Snd_Dynamic_Update();
    EXPECT_EQ(Snd_DynamicList.size(), 1u);
    Snd_ClearQueued();
    EXPECT_TRUE(Snd_DynamicList.empty());
    EXPECT_TRUE(PlatAudio_IsPlaying(ch));
}

} // namespace
