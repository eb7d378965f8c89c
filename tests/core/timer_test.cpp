// The frame timer on an injected 1 GHz counter.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/core.h"

namespace {

// Drives the frame timer with a counter that moves only when a test says so, which makes each
// frame length exact. The fixture installs the fake source, clears the timer's globals and starts
// the timer; Frame then advances the counter and runs one update. The first update after a start
// only takes the baseline, so most tests spend a Frame(0) on it before measuring.
uint64_t Fake_Counter = 0;
uint64_t FakeCounter() { return Fake_Counter; }
uint64_t FakeFrequency() { return 1000000000ull; }

class TimerTest : public ::testing::Test {
protected:
    // Some tests also call this between their cases, so it has to reset whatever a former case
    // changed.
    void SetUp() override
    {
        Timer_SetSource(FakeCounter, FakeFrequency);
        Fake_Counter = 5000000000000000000ull;   // a counter far from 0, as after long uptimes
        Timer_ResetFlag = 1;
        Frame_us = 0;
        Frame_ms = 0;
        Frame_dt_s = 0;
        inst_FPS = Avg_FPS = 0;
        Timer_WindowFrames = Timer_WindowMs = Timer_WindowCount = 0;
        Low_FPS_mode = 0;
        Anim_Phase20 = 0;
        Timer_Init();
    }
    void TearDown() override { Timer_SetSource(nullptr, nullptr); }

    void Frame(double ms)
    {
        // One tick is a nanosecond, so 16.67 ms adds 16,670,000 ticks; a fraction of a tick is cut
        // off.
        Fake_Counter += (uint64_t)(ms * 1000000.0);
        Timer_Update();
    }
};

TEST_F(TimerTest, FirstUpdateTakesTheBaselineAndGivesSixteenMs)
{
    EXPECT_EQ(Frame_ms, 0.0f);              // nothing moves before the first update
    Frame(500.0);
    EXPECT_FLOAT_EQ(Frame_ms, 16.0f);
    EXPECT_FLOAT_EQ(Frame_dt_s, 0.016f);
    Frame(20.0);                            // measured from the baseline
    EXPECT_NEAR(Frame_ms, 20.0f, 1e-3);
}

TEST_F(TimerTest, MillisecondsAreClampedSecondsAreNot)
{
    struct Case { double ms; float frame_ms; float dt_s; int fps; };
    // Frame_ms is held between 5 and 200 while Frame_dt_s keeps the true time. The rate comes from
    // the true time and is cut to a whole number: 16 ms gives 62.5, so 62.
    const Case cases[] = {
        { 250.0, 200.0f, 0.25f, 4 },
        { 2.0, 5.0f, 0.002f, 500 },
        { 16.0, 16.0f, 0.016f, 62 },
        { 200.0, 200.0f, 0.2f, 5 },
        { 5.0, 5.0f, 0.005f, 200 },
    };
    for (const Case& c : cases) {
        SetUp();
        Frame(0);
        Frame(c.ms);
        EXPECT_NEAR(Frame_ms, c.frame_ms, 1e-3) << c.ms;
        EXPECT_NEAR(Frame_dt_s, c.dt_s, 1e-6) << c.ms;
        EXPECT_EQ(inst_FPS, c.fps) << c.ms;
    }
}

TEST_F(TimerTest, AZeroMeasurementStaysZeroAndTouchesNothingElse)
{
    Frame(0);
    Frame(20.0);
    const int fps = inst_FPS;
    const float pulse = Pulse_Phase;
    // The lower limit of 5 ms does not apply to a zero measurement.
    Frame(0.0);
    EXPECT_EQ(Frame_ms, 0.0f);
    EXPECT_EQ(Frame_dt_s, 0.0f);
    EXPECT_EQ(inst_FPS, fps);
    EXPECT_EQ(Pulse_Phase, pulse);
}

TEST_F(TimerTest, DaysBetweenTwoFramesOfAOneGigahertzCounterDoNotOverflow)
{
    Frame(0);
    // That is 2.592e14 ticks; multiplied by a million before dividing, they would no longer fit in
    // 64 bits.
    const double three_days_ms = 3.0 * 24 * 3600 * 1000;
    Frame(three_days_ms);
    EXPECT_NEAR(Frame_dt_s, 259200.0f, 1.0f);
    EXPECT_FLOAT_EQ(Frame_ms, 200.0f);
    EXPECT_GE(inst_FPS, 0);
    Frame(16.0);                            // and the next frame is normal again
    EXPECT_NEAR(Frame_ms, 16.0f, 1e-3);
    EXPECT_GE(Pulse_Phase, 0.0f);
    EXPECT_LT(Pulse_Phase, 360.0f);
}

TEST_F(TimerTest, AverageOverThirtyNineFrames)
{
    Frame(0);
    for (int i = 0; i < 39; ++i)
        Frame(16.67);
    EXPECT_EQ(Timer_WindowCount, 1);
    // Each frame counts as 16 whole milliseconds, so 39 of them make 624, and 38 frames are
    // credited: 38000 / 624 gives 60.
    EXPECT_EQ(Avg_FPS, 38000 / 624);
}

TEST_F(TimerTest, SlowMachineIsDecidedDuringTheSecondWindowOnly)
{
    struct Case { double ms; int low; };
    const Case cases[] = {
        { 1000.0 / 35, 1 },                 // Avg_FPS 34
        { 1000.0 / 25, 2 },                 // Avg_FPS 24, inst_FPS 25
        { 1000.0 / 45, 0 },                 // Avg_FPS 44
    };
    for (const Case& c : cases) {
        SetUp();
        Low_FPS_mode = 7;                   // a value no decision gives
        Frame(0);
        // One frame short of the 39 that close a window.
        for (int i = 0; i < 38; ++i)
            Frame(c.ms);
        EXPECT_EQ(Low_FPS_mode, 7) << "decided during the first window";
        Frame(c.ms);                        // the first window closes: the stretch begins
        EXPECT_EQ(Low_FPS_mode, c.low) << c.ms;
        // Back to the marker, so the next check proves that a new decision was made.
        Low_FPS_mode = 7;
        for (int i = 0; i < 38; ++i)
            Frame(c.ms);
        EXPECT_EQ(Low_FPS_mode, c.low) << "each frame of the second window decides";
        Frame(c.ms);                        // the second window closes
        Low_FPS_mode = 7;
        Frame(c.ms);
        EXPECT_EQ(Low_FPS_mode, 7) << "decided after the second window";
    }
}

TEST_F(TimerTest, AnimPhaseWrapsAboveNineteen)
{
    Frame(0);
    float last = 0;
    bool wrapped = false;
    for (int i = 0; i < 60; ++i) {
        Frame(16.0);
        if (Anim_Phase20 < last)
            wrapped = true;
        // At 40 a second a 16 ms frame adds 0.64, so the phase may pass 19 by one step at most.
        // Sixty frames add 38.4, enough to force a wrap.
        EXPECT_LE(Anim_Phase20, 19.0f + 40.0f * 0.016f);
        last = Anim_Phase20;
    }
    EXPECT_TRUE(wrapped);
}

} // namespace
