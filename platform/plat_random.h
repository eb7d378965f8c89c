// platform/plat_random.h — the one seedable random generator of the game. Every random choice in
// play goes through it, so a seeded run repeats exactly.
#pragma once

#include <cstdint>

void     PlatRand_Seed(uint32_t seed);
int      PlatRand_Int(int lo, int hi);          // uniform in [lo, hi]; hi < lo gives lo
float    PlatRand_Float(float lo, float hi);    // uniform in [lo, hi)
uint32_t PlatRand_Next();                       // raw 32 bits

// Tests may replace the source; nullptr restores the built-in generator.
using PlatRandSource = uint32_t (*)();
void     PlatRand_SetSource(PlatRandSource source);
