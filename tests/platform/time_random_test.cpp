// The clock (real and virtual) and the seedable generator.
#include "platform/plat_random.h"
#include "platform/plat_time.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

namespace {

// Checks the clock in its virtual and real modes, and the random generator's sequence, bounds and
// replaceable source. Both are process-wide state, so VirtualClock and FixedRandom switch them for
// one scope: the first restores the mode it found, the second goes back to the built-in generator.
// With the source fixed to chosen raw values, the range tests reach the extremes directly, and
// seeded draws cover ordinary behaviour.
struct VirtualClock {
    bool was;
    VirtualClock() : was(PlatTime_IsVirtual()) { PlatTime_SetVirtual(true); }
    ~VirtualClock() { PlatTime_SetVirtual(was); }
};

// The value travels through a global because FixedSource takes no parameters.
uint32_t FixedValue;
uint32_t FixedSource() { return FixedValue; }

struct FixedRandom {
    explicit FixedRandom(uint32_t v)
    {
        FixedValue = v;
        PlatRand_SetSource(FixedSource);
    }
    ~FixedRandom() { PlatRand_SetSource(nullptr); }
};

} // namespace

// ---- time ----------------------------------------------------------------------------------

TEST(PlatTime, VirtualClockMovesOnlyByAdvanceAndSleep)
{
    VirtualClock on;
    EXPECT_TRUE(PlatTime_IsVirtual());
    const uint64_t c0 = PlatTime_Counter();
    const uint32_t m0 = PlatTime_Ms();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));     // real time does not count
    EXPECT_EQ(PlatTime_Counter(), c0);

    PlatTime_Advance(16000);
    // Advance counts microseconds and the counter nanoseconds: 16000 becomes 16,000,000, or 16 ms.
    EXPECT_EQ(PlatTime_Counter() - c0, 16000u * 1000);
    EXPECT_EQ(PlatTime_Ms() - m0, 16u);

    auto real0 = std::chrono::steady_clock::now();
    PlatTime_Sleep(60000);                                          // a minute, virtually
    auto real_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - real0);
    EXPECT_LT(real_ms.count(), 1000);
    EXPECT_EQ(PlatTime_Ms() - m0, 60016u);
    // 60.016 seconds have passed, and the integer division drops the fraction.
    EXPECT_EQ((PlatTime_Counter() - c0) / PlatTime_Frequency(), 60u);

    // A negative or zero sleep must neither turn the clock back nor move it on.
    PlatTime_Sleep(-5);
    PlatTime_Sleep(0);
    EXPECT_EQ(PlatTime_Ms() - m0, 60016u);
}

TEST(PlatTime, RealClockAdvancesWithSleep)
{
    PlatTime_SetVirtual(false);
    EXPECT_GE(PlatTime_Frequency(), 1000u);
    const uint64_t c0 = PlatTime_Counter();
    const uint32_t m0 = PlatTime_Ms();
    PlatTime_Sleep(30);
    const uint64_t elapsed = PlatTime_Counter() - c0;
    EXPECT_GE(elapsed, PlatTime_Frequency() * 30 / 1000);
    EXPECT_GE(PlatTime_Ms() - m0, 29u);
}

TEST(PlatTime, LocalTextFormats)
{
    const std::string year = PlatTime_LocalText("%Y");
    // Stops the test here on empty text, on which std::stoi would throw.
    ASSERT_EQ(year.size(), 4u);
    EXPECT_GE(std::stoi(year), 2024);
    EXPECT_EQ(PlatTime_LocalText("%d.%m.%Y").size(), 10u);
    EXPECT_EQ(PlatTime_LocalText(""), "");
    EXPECT_EQ(PlatTime_LocalText(nullptr), "");
    EXPECT_EQ(PlatTime_LocalText(std::string(400, 'x').c_str()), "");   // too long for the buffer
}

// ---- random --------------------------------------------------------------------------------

TEST(PlatRandom, SeedRepeatsTheSameSequenceOnEveryMachine)
{
    // PCG32: pinned so a change of the generator (or of its seeding) shows up here
    PlatRand_Seed(42);
    const std::vector<uint32_t> first = {0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu, 0x44215383u, 0xf5af5eadu};
    for (uint32_t expected : first) EXPECT_EQ(PlatRand_Next(), expected);

    PlatRand_Seed(7);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(PlatRand_Int(0, 1000));
    PlatRand_Seed(7);
    std::vector<int> b;
    for (int i = 0; i < 50; ++i) b.push_back(PlatRand_Int(0, 1000));
    EXPECT_EQ(a, b);
    PlatRand_Seed(8);
    std::vector<int> c;
    for (int i = 0; i < 50; ++i) c.push_back(PlatRand_Int(0, 1000));
    EXPECT_NE(a, c);
}

TEST(PlatRandom, IntStaysInItsBounds)
{
    // with the source at both extremes, the ends of every range are reached and never passed
    struct Case {
        int lo, hi;
        // Results expected for raw values 0 and 0xffffffff; for 0..9 these are 0 and 9.
        int at_zero, at_max;
    };
    // INT_MIN..INT_MAX holds 2^32 values, a count that wraps to 0 in 32 bits, so it catches a
    // range size computed too narrowly. The inverted pairs must give lo whatever the source says.
    const Case cases[] = {
        {0, 0, 0, 0},
        {5, 3, 5, 5},                          // hi < lo gives lo
        {INT_MAX, INT_MIN, INT_MAX, INT_MAX},
        {0, 9, 0, 9},
        {-3, 3, -3, 3},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
        {INT_MIN, 0, INT_MIN, 0},
        {0, INT_MAX, 0, INT_MAX},
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX},
        {INT_MIN, INT_MIN + 1, INT_MIN, INT_MIN + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        {
            FixedRandom zero(0);
            EXPECT_EQ(PlatRand_Int(c.lo, c.hi), c.at_zero);    // a stuck source still returns
        }
        {
            FixedRandom top(0xffffffffu);
            EXPECT_EQ(PlatRand_Int(c.lo, c.hi), c.at_max);
        }
    }

    PlatRand_Seed(1);
    std::set<int> seen;
    // About a thousand draws per face, and the fixed seed makes the outcome the same on every run.
    for (int i = 0; i < 6000; ++i) {
        int v = PlatRand_Int(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        int v = PlatRand_Int(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(PlatRandom, FloatStaysBelowHi)
{
    struct Case {
        float lo, hi;
    };
    // These ranges provoke rounding and overflow. Floats near 1e6 are 0.0625 apart, so the third
    // range has only two values below hi and a result easily rounds up to it. In the fourth, hi -
    // lo is too large for a float and becomes infinite.
    const Case cases[] = {{0.0f, 1.0f}, {-1.0f, 1.0f}, {1e6f, 1e6f + 0.125f}, {-FLT_MAX, FLT_MAX}, {0.0f, 1e-30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        // 0xffffffff converted to float rounds up to 2^32, which would make the fraction exactly 1
        // and return hi; 0xffffff00 is the largest raw value that converts exactly.
        for (uint32_t raw : {0u, 1u, 0x80000000u, 0xffffff00u, 0xffffffffu}) {
            FixedRandom fixed(raw);
            float v = PlatRand_Float(c.lo, c.hi);
            EXPECT_GE(v, c.lo);
            EXPECT_LT(v, c.hi);
        }
        FixedRandom zero(0);
        EXPECT_EQ(PlatRand_Float(c.lo, c.hi), c.lo);
    }
    // An empty or inverted range gives lo, the one case where the result may equal hi.
    EXPECT_EQ(PlatRand_Float(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(PlatRand_Float(3.0f, -3.0f), 3.0f);
    // Scaling an infinite width by a fraction of 0 would give NaN.
    EXPECT_FALSE(std::isnan(PlatRand_Float(0.0f, INFINITY)));
}

TEST(PlatRandom, SetSourceReplacesAndRestores)
{
    PlatRand_Seed(99);
    const uint32_t expected = PlatRand_Next();
    // Seeding again rewinds to the number just noted. Had the fixed draws advanced the generator,
    // the last check would see a later one.
    PlatRand_Seed(99);
    {
        FixedRandom fixed(1234);
        EXPECT_EQ(PlatRand_Next(), 1234u);
        EXPECT_EQ(PlatRand_Next(), 1234u);
    }
    EXPECT_EQ(PlatRand_Next(), expected);      // the built-in generator was not drawn from meanwhile
}
