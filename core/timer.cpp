// core/timer.cpp — the frame timer. Milliseconds are clamped to 5..200 so a stall never jumps the
// board's countdowns; seconds stay unclamped so speeds see the true duration. Counter differences
// are converted to double before scaling: a 1 GHz counter times a million overflows 64 bits after
// about 2.6 hours, which a suspended machine easily reaches between two frames.
#include "core/core.h"

#include <climits>
#include <cmath>

#include "platform/plat_time.h"

uint64_t Timer_Frequency           = 1;
uint64_t Timer_LastCounter         = 0;
int      Timer_ResetFlag           = 1;
double   Frame_us                  = 0.0;
float    Frame_ms                  = 0.0f;
float    Frame_dt_s                = 0.0f;
int      inst_FPS                  = 0;
int      Avg_FPS                   = 0;
int      Timer_WindowFrames        = 0;
int      Timer_WindowMs            = 0;
int      Timer_WindowCount         = 0;
int      Low_FPS_mode              = 0;
int      Biggest_Function_Duration = 0;
float    Anim_Phase20              = 0.0f;
float    Pulse_Phase               = 0.0f;
float    Pulse_Phase2              = 0.0f;
float    Pulse_Cos                 = 1.0f;
float    Pulse_Cos2                = 1.0f;
float    Scroll_Phase50            = 0.0f;

namespace {

inline constexpr int   TIMER_WINDOW_FRAMES = 39;     // the average is taken over 39 frames
inline constexpr int   TIMER_AVG_NUMERATOR = 38000;  // 38 frame gaps x 1000 ms
inline constexpr float FRAME_MS_MIN        = 5.0f;
inline constexpr float FRAME_MS_MAX        = 200.0f;
inline constexpr float DEG_TO_RAD          = 3.14159265358979f / 180.0f;

TimerSourceFn Source_Counter   = nullptr;
TimerSourceFn Source_Frequency = nullptr;

uint64_t ReadCounter()   { return Source_Counter ? Source_Counter() : PlatTime_Counter(); }
uint64_t ReadFrequency()
{
    uint64_t f = Source_Frequency ? Source_Frequency() : PlatTime_Frequency();
    return f ? f : 1;
}

// The pulse phases only feed cosines: keeping them in 0..360 keeps their float precision in
// sessions of days.
float WrapDegrees(float a)
{
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

} // namespace

void Timer_SetSource(TimerSourceFn counter, TimerSourceFn frequency)
{
    Source_Counter = counter;
    Source_Frequency = frequency;
}

int Timer_Init()
{
    Timer_Frequency = ReadFrequency();
    return 0;
}

int Timer_Reset()
{
    Timer_LastCounter = ReadCounter();
    Frame_ms = 16.0f;
    Frame_dt_s = 0.016f;
    Timer_WindowFrames = 0;
    Timer_WindowMs = 0;
    return 0;
}

int Timer_Update()
{
    Anim_Phase20 += Frame_dt_s * 40.0f;
    if (Anim_Phase20 > 19.0f)
        Anim_Phase20 = 0.0f;

    if (Timer_ResetFlag == 1) {
        Timer_Reset();
        Timer_ResetFlag = 0;
        return 0;
    }

    const uint64_t now = ReadCounter();
    // a counter that went backwards (a replaced source) counts as no time
    const uint64_t ticks = now >= Timer_LastCounter ? now - Timer_LastCounter : 0;
    Timer_LastCounter = now;
    Frame_us = (double)ticks * 1000000.0 / (double)(Timer_Frequency ? Timer_Frequency : 1);

    Frame_ms = (float)(Frame_us / 1000.0);
    Frame_dt_s = Frame_ms / 1000.0f;
    if (Frame_ms == 0.0f)
        return 0;

    // a sub-nanosecond frame would give more frames a second than an int holds
    const double fps = 1000.0 / (double)Frame_ms;
    inst_FPS = fps >= (double)INT_MAX ? INT_MAX : (int)fps;

    Pulse_Phase = WrapDegrees(Pulse_Phase + Frame_ms * 0.25f);
    Pulse_Phase2 = WrapDegrees(Pulse_Phase2 + Frame_ms * 0.09f);
    Pulse_Cos = std::cos(Pulse_Phase * DEG_TO_RAD);
    Pulse_Cos2 = std::cos(Pulse_Phase2 * DEG_TO_RAD);
    Scroll_Phase50 += Frame_dt_s * 50.0f;

    // whole milliseconds only; a frame of days is counted as the most an int window can hold
    const double window_ms = (double)Timer_WindowMs + (double)Frame_ms;
    Timer_WindowMs = window_ms >= (double)INT_MAX ? INT_MAX : (int)window_ms;
    Timer_WindowFrames += 1;
    if (Timer_WindowFrames > TIMER_WINDOW_FRAMES - 1) {
        if (Timer_WindowMs != 0)
            Avg_FPS = TIMER_AVG_NUMERATOR / Timer_WindowMs;
        Timer_WindowFrames = 0;
        Timer_WindowMs = 0;
        Timer_WindowCount += 1;
        Biggest_Function_Duration = 0;
    }

    if (Timer_WindowCount == 1) {
        if (Avg_FPS > 40)
            Low_FPS_mode = 0;
        else if (inst_FPS <= 30)
            Low_FPS_mode = 2;
        else
            Low_FPS_mode = 1;
    }

    if (Frame_ms > FRAME_MS_MAX)
        Frame_ms = FRAME_MS_MAX;
    else if (Frame_ms < FRAME_MS_MIN)
        Frame_ms = FRAME_MS_MIN;
    return 0;
}
