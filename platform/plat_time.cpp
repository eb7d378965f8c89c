// platform/plat_time.cpp — the game's clock: a nanosecond performance counter on the monotonic
// clock, a millisecond clock, sleeping and the local date. The virtual clock of headless runs and
// tests replaces the monotonic time with a count that only Advance and Sleep move.
#include "platform/plat_time.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

const uint64_t TIME_FREQUENCY = 1000000000ull;   // counter ticks per second (nanoseconds)

struct TimeState {
    std::atomic<bool>     virtual_on{false};
    std::atomic<uint64_t> virtual_us{0};         // virtual time since start-up, in microseconds
};

TimeState& Time()
{
    static TimeState state;
    return state;
}

uint64_t RealNanoseconds()
{
    // measured from the first call, so the millisecond clock starts near 0 like the virtual one
    using clock = std::chrono::steady_clock;
    static const clock::time_point start = clock::now();
    return (uint64_t)std::chrono::duration_cast<std::chrono::nanoseconds>(clock::now() - start).count();
}

} // namespace

uint64_t PlatTime_Counter()
{
    if (Time().virtual_on) return Time().virtual_us * 1000;
    return RealNanoseconds();
}

uint64_t PlatTime_Frequency()
{
    return TIME_FREQUENCY;
}

uint32_t PlatTime_Ms()
{
    return (uint32_t)(PlatTime_Counter() / 1000000);
}

void PlatTime_Sleep(int ms)
{
    if (ms <= 0) return;
    if (Time().virtual_on) {
        Time().virtual_us += (uint64_t)ms * 1000;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string PlatTime_LocalText(const char* strftime_format)
{
    if (strftime_format == nullptr || *strftime_format == '\0') return std::string();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return std::string();
    char text[256];
    size_t n = std::strftime(text, sizeof text, strftime_format, &local);
    return std::string(text, n);                // 0 also when the text would not fit
}

// Turning the virtual clock on or off keeps the virtual count where it was: it starts at 0 and only
// Advance and Sleep move it, so two headless runs read the same times.
void PlatTime_SetVirtual(bool on)
{
    Time().virtual_on = on;
}

bool PlatTime_IsVirtual()
{
    return Time().virtual_on;
}

void PlatTime_Advance(uint64_t microseconds)
{
    Time().virtual_us += microseconds;
}
