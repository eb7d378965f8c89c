// fx/trig.cpp — the sine and cosine of every whole degree 0..360, read by the effect rules, the
// creators and the particles, and the one helper that brings any whole angle into the tables.
#include "fx/fx.h"

#include <cmath>

float Sin_Table[TRIG_TABLE_SIZE], Cos_Table[TRIG_TABLE_SIZE];

// Entries 0..359 from their angle and entry 360 from 360 degrees, so 0..360 inclusive can be read;
// then the particle pool.
int Trig_InitTables()
{
    for (int a = 0; a < TRIG_TABLE_SIZE; ++a) {
        const double r = a * 3.14159265358979323846 / 180.0;
        Sin_Table[a] = (float)std::sin(r);
        Cos_Table[a] = (float)std::cos(r);
    }
    for (int i = 0; i < PARTICLE_POOL_SIZE; ++i) {
        Particle_Pool[i] = nullptr;
        Particle_Buffer[i] = nullptr;
    }
    Particle_Count = 0;
    return 0;
}

// Angles from scene scripts, star rings and negative lives can lie anywhere: every table read goes
// through here. 0..360 are returned unchanged; anything else is taken modulo 360 into 0..359.
int Trig_Index(int degrees)
{
    if (degrees >= 0 && degrees <= 360) return degrees;
    int r = degrees % 360;
    if (r < 0) r += 360;
    return r;
}

float Trig_Sin(int degrees) { return Sin_Table[Trig_Index(degrees)]; }
float Trig_Cos(int degrees) { return Cos_Table[Trig_Index(degrees)]; }
