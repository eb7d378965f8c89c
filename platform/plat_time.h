// platform/plat_time.h — clocks and sleeping. Headless runs use a virtual clock that only moves
// when a frame is flipped (16 ms) or the game sleeps, so runs are fast and repeatable.
#pragma once

#include <cstdint>
#include <string>

uint64_t PlatTime_Counter();                  // performance counter ticks
uint64_t PlatTime_Frequency();                // ticks per second, never 0
uint32_t PlatTime_Ms();                       // millisecond clock, wraps after ~49 days
void     PlatTime_Sleep(int ms);              // real sleep, or advances the virtual clock
std::string PlatTime_LocalText(const char* strftime_format);   // local date and time as text

// Virtual clock (headless driver and tests). While on, Counter and Ms read the virtual time.
void     PlatTime_SetVirtual(bool on);
bool     PlatTime_IsVirtual();
void     PlatTime_Advance(uint64_t microseconds);
