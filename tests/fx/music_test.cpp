// The music and the ambient wind, run on the silent mixer: which track plays in which mode, the
// cross-fades, the refusals, and the wind's breathing, muting and lock.
#include "tests/fx/snd_fixture.h"

#include <set>

namespace {

class MusicTest : public FxSoundTest {
protected:
    void SetUp() override
    {
        FxSoundTest::SetUp();
        for (int& n : Music_PlayCount) n = 0;
        Channel_current = 0;
        Channel_prev = 1;
        Music_Crt = 0;
        Music_FadeInVol = Music_FadeOutVol = 0.0f;
        Mus_Vol[0] = 0.6f;
    }
    // Every slot but 9 and 10 holds a track of that length.
    void LoadAll(double seconds)
    {
        for (int i = 0; i < 9; ++i) Music_Tracks[i] = Make(seconds);
    }
    // A frame as the main loop runs it: time passes, then the music update.
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Pass(16);
            Music_Update();
        }
    }
    static const PlatSound* Playing(int entry)
    {
        PlatAudioChannelInfo info;
        return PlatAudio_Query(Music_Channels[entry], &info) ? info.snd : nullptr;
    }
};

TEST_F(MusicTest, LeavingALevelCrossFadesToTheMenuTrackWhichThenRepeats)
{
    LoadAll(120.0);
    Game_Mode = GAME_MODE_INGAME;
    ASSERT_EQ(Music_Start(3, 1), 3);
    Frame(2500);                                // 40 s: the level track is fully in
    ASSERT_FLOAT_EQ(Music_FadeInVol, 0.6f);
    const SndChannel level_channel = Music_Channels[Channel_current];

    Game_Mode = GAME_MODE_MAINMENU;
    Frame();
    EXPECT_EQ(Music_Crt, 0);
    EXPECT_EQ(Playing(Channel_current), Music_Tracks[0]);
    EXPECT_EQ(Music_Channels[Channel_prev], level_channel);
    EXPECT_NEAR(Music_FadeOutVol, 0.6f - 0.03f * 0.016f, 1e-5);
    EXPECT_NEAR(Info(Music_Channels[Channel_current]).volume, 0.0f, 1e-6);
    Frame(1000);                                // 16 s later: half way
    EXPECT_NEAR(Music_FadeInVol, 0.03f * 16.016f, 2e-3);
    EXPECT_NEAR(Info(level_channel).volume, 0.6f - 0.03f * 16.0f, 2e-3);
    Frame(300);                                 // faded out: the channel stops, a fresh one in its place
    EXPECT_FALSE(PlatAudio_IsPlaying(level_channel));
    EXPECT_EQ(Music_Channels[Channel_prev], SND_NO_CHANNEL);

    // the menu track ends: it starts again on the same channel, at once at full volume
    const int current = Channel_current;
    Frame(120 * 1000 / 16 - 1300);
    EXPECT_EQ(Channel_current, current);
    EXPECT_EQ(Playing(Channel_current), Music_Tracks[0]);
    EXPECT_EQ(Music_PlayCount[0], 1);
    EXPECT_FLOAT_EQ(Info(Music_Channels[Channel_current]).volume, 0.6f);
}

TEST_F(MusicTest, FirstRunSelectsItsTrackButTheMenuCrossFadesToSlotZero)
{
    Music_Tracks[0] = Make(60.0);
    Music_Tracks[7] = Make(60.0);
    Music_Load(7, -1);
    EXPECT_EQ(Music_Crt, 7);
    Game_Mode = GAME_MODE_MAINMENU;
    Frame();
    EXPECT_EQ(Music_Crt, 0);
    EXPECT_EQ(Playing(Channel_current), Music_Tracks[0]);
    EXPECT_EQ(Music_PlayCount[0], 1);
}

TEST_F(MusicTest, AStartDuringAFadeInIsRefusedUntilTheFadeIsDone)
{
    LoadAll(120.0);
    Game_Mode = GAME_MODE_INGAME;
    ASSERT_EQ(Music_Start(2, 1), 2);
    Frame(10);
    ASSERT_GT(Music_FadeInVol, 0.0f);
    const SndChannel ch = Music_Channels[Channel_current];
    EXPECT_EQ(Music_Start(5, 1), 0);
    EXPECT_EQ(Music_Crt, 2);
    EXPECT_EQ(Music_Channels[Channel_current], ch);
    EXPECT_EQ(Music_PlayCount[5], 0);
    Frame(1300);                                // 0.6 / 0.03 = 20 s
    ASSERT_FLOAT_EQ(Music_FadeInVol, 0.6f);
    EXPECT_EQ(Music_Start(5, 1), 5);
    EXPECT_EQ(Playing(Channel_current), Music_Tracks[5]);
    EXPECT_EQ(Music_Channels[Channel_prev], ch);
}

TEST_F(MusicTest, ALevelTrackGivesWayAfterTwoOrThreePlaysAndFadesOutUnderTheNext)
{
    LoadAll(10.0);
    Game_Mode = GAME_MODE_INGAME;
    std::set<int> plays_before_change;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        PlatRand_Seed(seed);
        PlatAudio_StopAll();
        for (int& n : Music_PlayCount) n = 0;
        Music_FadeInVol = 0.6f;
        Music_Crt = 4;
        Music_Start(4, 0);
        int plays = 1;
        while (Music_Crt == 4 && plays < 10) {
            Frame(10 * 1000 / 16 + 1);          // to the end of the track
            if (Music_Crt == 4) ++plays;
        }
        plays_before_change.insert(plays);
        ASSERT_NE(Music_Crt, 4);
        EXPECT_GE(Music_Crt, 1);
        EXPECT_LE(Music_Crt, 8);
        // the new track fades in; the old one plays again from its start to fade out
        EXPECT_EQ(Playing(Channel_current), Music_Tracks[Music_Crt]);
        EXPECT_EQ(Playing(Channel_prev), Music_Tracks[4]);
        EXPECT_NEAR(Info(Music_Channels[Channel_prev]).volume, 0.6f, 0.01f);
        EXPECT_LT(Music_FadeInVol, 0.01f);
        EXPECT_EQ(Music_PlayCount[4], 1);       // counted again for its fade-out
    }
    EXPECT_EQ(plays_before_change, (std::set<int>{2, 3}));
}

TEST_F(MusicTest, SavedSpecialStylesDrawOnlyTheFirstSixTracks)
{
    LoadAll(60.0);
    struct Case {
        int style, highest;
    };
    for (Case k : {Case{0, 8}, Case{2, 6}, Case{4, 6}, Case{8, 8}}) {
        SCOPED_TRACE(k.style);
        Relaxed_Mode = k.style;
        int highest = 0;
        for (int i = 0; i < 400; ++i) {
            highest = std::max(highest, Music_RandomIndex());
            Music_FadeInVol = 0.6f;
            Music_Change();
            highest = std::max(highest, Music_Crt);
        }
        EXPECT_EQ(highest, k.highest);
    }
}

TEST_F(MusicTest, MusicOffRefusesAndAStoppedLevelTrackLeavesSlotZero)
{
    Music_Tracks[3] = nullptr;
    Mus_Vol[0] = 0.0f;
    EXPECT_EQ(Music_Start(3, 1), -1);
    EXPECT_EQ(Music_Change(), -1);
    EXPECT_EQ(Music_Tracks[3], nullptr);        // nothing loaded for a refused start
    Game_Mode = GAME_MODE_INGAME;
    Music_Crt = 3;
    Frame();                                    // nothing plays: the update does nothing
    EXPECT_EQ(Music_Crt, 3);

    // a track ends while the one before still fades out, the music is turned off, and the
    // current slot is empty: the start is refused and the level is left at slot 0
    Mus_Vol[0] = 0.5f;
    Music_Tracks[8] = Make(60.0);
    Music_Tracks[6] = Make(5.0);
    Music_Start(8, 0);
    Music_Start(6, 1);
    Mus_Vol[0] = 0.0f;
    Music_Crt = 3;
    Frame(400);
    EXPECT_EQ(Music_Crt, 0);
    EXPECT_EQ(Music_Tracks[3], nullptr);
}

TEST_F(MusicTest, SlotsOutsideTheTableChangeNothing)
{
    Music_Crt = 4;
    for (int slot : {-1, 11, 1000}) {
        EXPECT_EQ(Music_Load(slot, -1), 1);
        EXPECT_EQ(Music_Crt, 4);
        EXPECT_EQ(Music_Start(slot, 1), 0);
        EXPECT_EQ(Music_Crt, 4);
    }
}

// ---- the wind ------------------------------------------------------------------------------

class AmbientTest : public MusicTest {
protected:
    void SetUp() override
    {
        MusicTest::SetUp();
        Ambient_Lock = 0;
        Ambient_Channel = 0;
        Ambient_OtherChannel = 1;
        Ambient_Sounds[0] = Ambient_Sounds[1] = Make(600.0);
    }
    void Breathe(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Pass(16);
            Ambient_Update();
        }
    }
    SndChannel Channel() const { return Ambient_Channels[Ambient_Channel]; }
};

TEST_F(AmbientTest, RisesHoldsFallsAndHoldsAgain)
{
    Ambient_Start();
    ASSERT_TRUE(PlatAudio_IsPlaying(Channel()));
    EXPECT_FLOAT_EQ(Info(Channel()).volume, 0.001f);
    Breathe();
    EXPECT_NEAR(Ambient_Vol, 0.0008f, 1e-7);
    EXPECT_NEAR(Info(Channel()).volume, 0.0008f, 1e-7);
    // follow the phases frame by frame: how long each lasts and where the volume stands
    struct Stretch {
        int phase, frames;
        float vol_at_end;
        int timer_at_start;
    };
    std::vector<Stretch> seen = {{0, 1, Ambient_Vol, 0}};
    for (int f = 0; f < 4000 && seen.size() < 6; ++f) {
        Breathe();
        EXPECT_LE(Info(Channel()).volume, 1.0f);    // the stored volume may pass 1; what is heard not
        if (Ambient_Phase != seen.back().phase) seen.push_back({Ambient_Phase, 0, 0, Ambient_Timer});
        ++seen.back().frames;
        seen.back().vol_at_end = Ambient_Vol;
    }
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].frames, 1249);                // 0 to 1 at 0.0008 a frame: the 1250th holds
    EXPECT_LT(seen[0].vol_at_end, 1.0f);
    EXPECT_EQ(seen[1].phase, 1);
    EXPECT_GE(seen[1].timer_at_start, 5001);
    EXPECT_LE(seen[1].timer_at_start, 10000);
    EXPECT_NEAR(seen[1].frames * 16, seen[1].timer_at_start, 16);
    EXPECT_EQ(seen[2].phase, 2);
    EXPECT_NEAR(seen[2].frames, 625, 1);            // down to half: 10 s
    EXPECT_GT(seen[2].vol_at_end, 0.5f);
    EXPECT_EQ(seen[3].phase, 3);
    EXPECT_GE(seen[3].timer_at_start, 1001);
    EXPECT_LE(seen[3].timer_at_start, 2000);
    EXPECT_EQ(seen[4].phase, 0);
    EXPECT_EQ(seen[5].phase, 1);
}

TEST_F(AmbientTest, MutingSilencesMusicAndWindAndTheNextFrameRestoresThem)
{
    LoadAll(60.0);
    Game_Mode = GAME_MODE_INGAME;
    Ambient_Start();
    Breathe(100);
    Music_Start(2, 1);
    Frame(100);
    Audio_MuteAll();
    EXPECT_EQ(Info(Channel()).volume, 0.0f);
    EXPECT_EQ(Info(Music_Channels[Channel_current]).volume, 0.0f);
    const float music = Music_FadeInVol;
    Music_Update();
    Ambient_Update();
    EXPECT_FLOAT_EQ(Info(Music_Channels[Channel_current]).volume, music);
    EXPECT_FLOAT_EQ(Info(Channel()).volume, Ambient_Vol);
}

TEST_F(AmbientTest, EndsAreRestartedUnlessTheWindIsOffAndAWonLevelLocksTheStart)
{
    Ambient_Sounds[0] = Make(1.0);
    Ambient_Start();
    const SndChannel first = Channel();
    Breathe(70);                                // past the end: restarted
    EXPECT_NE(Channel(), first);
    EXPECT_TRUE(PlatAudio_IsPlaying(Channel()));
    Amb_Vol[0] = 0.0f;
    Breathe(70);
    EXPECT_FALSE(PlatAudio_IsPlaying(Channel()));

    Amb_Vol[0] = 1.0f;
    Ambient_Start();
    Breathe(300);
    const int phase = Ambient_Phase;
    const float vol = Ambient_Vol;
    const SndChannel playing = Channel();
    Ambient_Lock = 3;                           // a level was won: level starts leave the wind be
    Ambient_Start();
    EXPECT_EQ(Channel(), playing);
    EXPECT_EQ(Ambient_Phase, phase);
    EXPECT_FLOAT_EQ(Ambient_Vol, vol);
}

} // namespace

namespace {

long ResidentBytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * 4096;
}

// Every slot of the game's own tracks loaded: they stay compressed, so the eleven of them (the
// menu track three times, one track twice) cost tens of megabytes, not the hundreds they would
// decoded.
TEST_F(MusicTest, AllSlotsLoadedStayCompressed)
{
    for (Sound& s : Music_Tracks) s = nullptr;
    const long before = ResidentBytes();
    for (int slot = 0; slot < MUSIC_TRACKS; ++slot) {
        Music_Load(slot, -1);
        ASSERT_NE(Music_Tracks[slot], nullptr) << "slot " << slot << " (run from the game folder)";
        EXPECT_TRUE(PlatAudio_IsStreamed(Music_Tracks[slot]));
        made_.push_back(Music_Tracks[slot]);
    }
    const long after = ResidentBytes();
    std::printf("resident memory: %.1f MB before, %.1f MB after all %d music slots\n", before / 1048576.0,
                after / 1048576.0, MUSIC_TRACKS);
    EXPECT_LT(after - before, 64L * 1024 * 1024);
    // and two of them play at once, each decoding its own way
    Music_Start(3, 0);
    Music_Start(5, 1);
    EXPECT_NE(Playing(Channel_current), nullptr);
    EXPECT_NE(Playing(Channel_prev), nullptr);
}

} // namespace
