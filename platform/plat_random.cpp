// platform/plat_random.cpp — the game's one random generator: PCG32 (a 64-bit linear congruential
// state with a permuted 32-bit output), the same sequence for a seed on every machine. Tests may put
// their own source in its place.
#include "platform/plat_random.h"

#include <cmath>

namespace {

const uint64_t RAND_MULTIPLIER = 6364136223846793005ull;
const uint64_t RAND_INCREMENT  = 1442695040888963407ull;   // odd: the stream of the generator
const uint32_t RAND_DEFAULT_SEED = 0x6c8e9cf5u;             // before any PlatRand_Seed
const int      RAND_INT_RETRIES  = 16;                      // see PlatRand_Int

struct RandState {
    uint64_t       state  = 0;
    PlatRandSource source = nullptr;
    bool           seeded = false;
};

RandState RandGen;

uint32_t PcgNext()
{
    uint64_t old = RandGen.state;
    RandGen.state = old * RAND_MULTIPLIER + RAND_INCREMENT;
    uint32_t xorshifted = (uint32_t)(((old >> 18) ^ old) >> 27);
    uint32_t rot = (uint32_t)(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

} // namespace

void PlatRand_Seed(uint32_t seed)
{
    RandGen.state = 0;
    PcgNext();
    RandGen.state += seed;
    PcgNext();
    RandGen.seeded = true;
}

uint32_t PlatRand_Next()
{
    if (RandGen.source != nullptr) return RandGen.source();
    if (!RandGen.seeded) PlatRand_Seed(RAND_DEFAULT_SEED);
    return PcgNext();
}

// Multiply-and-shift over the width of the range (up to 2^32 for INT_MIN..INT_MAX, so no overflow),
// rejecting the few draws that would favour the low values. A replaced source that keeps giving a
// rejected value would loop for ever, so after a few retries the last draw is taken as it is.
int PlatRand_Int(int lo, int hi)
{
    if (hi <= lo) return lo;
    uint64_t range = (uint64_t)((int64_t)hi - (int64_t)lo) + 1;    // 2 .. 2^32
    uint64_t m = (uint64_t)PlatRand_Next() * range;
    if (range < (1ull << 32)) {
        uint32_t threshold = (uint32_t)((1ull << 32) % range);
        for (int retry = 0; (uint32_t)m < threshold && retry < RAND_INT_RETRIES; ++retry)
            m = (uint64_t)PlatRand_Next() * range;
    }
    return (int)((int64_t)lo + (int64_t)(m >> 32));
}

float PlatRand_Float(float lo, float hi)
{
    if (!(hi > lo)) return lo;
    double unit = (double)(PlatRand_Next() >> 8) * (1.0 / 16777216.0);    // [0, 1) in 24 bits
    float v = (float)((double)lo + unit * ((double)hi - (double)lo));
    if (!(v < hi)) v = std::nextafter(hi, lo);    // rounding to float may land on hi
    if (!(v >= lo)) v = lo;                       // and an infinite bound gives no number
    return v;
}

void PlatRand_SetSource(PlatRandSource source)
{
    RandGen.source = source;
}
