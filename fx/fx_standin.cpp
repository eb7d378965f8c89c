// fx/fx_standin.cpp — stand-ins for the visual effects: just enough for start-up, the main loop
// and the board to run, and a record of what they were asked. Each function says what it lacks.
#include "fx/fx.h"

#include "core/core.h"
#include "core/gfx.h"

// Lets the program link and run with no effect pool behind it. The creators keep their full
// signatures but pass their name, a point and at most two values to one helper, Effect, which
// appends them to Fx_Record; the values a creator does not pass stay 0. Fx_CountEffect reads that
// log and Fx_RecordReset empties it, so a check should reset, act, then count. The debug ring is
// separate: DebugDraw_Add fills it slot by slot and DebugDraw_ClearStatuses marks the slots as not
// set.
Debug_Draw_Info Debug_Draw_Ring[DEBUG_DRAW_RING_SIZE];
// The slot the next DebugDraw_Add will write, always within 0 to DEBUG_DRAW_RING_SIZE - 1.
int   Debug_Draw_Index = 0;

FxRecord Fx_Record;

// Complete as the developer overlay needs it: a ring that wraps, written only in debug mode.
void DebugDraw_Add(const std::string& name, float value, int x, int y)
{
    if (Debug_Mode != 1)
        return;
    // The slot is taken without a look at its status, so once the ring has wrapped the oldest
    // entry is overwritten.
    Debug_Draw_Info& d = Debug_Draw_Ring[Debug_Draw_Index];
    d.status = 1;
    d.X = x;
    d.Y = y;
    d.value = value;
    d.name = name;
    // Moved on only after the write; from the last slot the modulo brings it back to 0.
    Debug_Draw_Index = (Debug_Draw_Index + 1) % DEBUG_DRAW_RING_SIZE;
}

void DebugDraw_ClearStatuses()
{
    // Only the status goes: name, value and point stay in the slot, and Debug_Draw_Index is not
    // rewound.
    for (Debug_Draw_Info& d : Debug_Draw_Ring)
        d.status = 0;
}

// Stand-in: lacks the map effects.
void MapEffect_UpdateAll() {}

// ---- effect creators and event sounds: recorded, not made ------------------------------------------
namespace {
// With the defaults, a recorded 0 may be a real 0 or a value the creator never passed.
void Effect(const char* name, int x, int y, float a = 0, float b = 0)
{
    // At FX_RECORD_MAX further calls are dropped silently: the log keeps the earliest ones and
    // counts stop rising until the reset.
    if (Fx_Record.effects.size() < FX_RECORD_MAX) Fx_Record.effects.push_back({name, x, y, a, b});
}
} // namespace

// Assigning a fresh record clears whatever fields it has, not just the effects list.
void Fx_RecordReset() { Fx_Record = FxRecord{}; }

int Fx_CountEffect(const std::string& name)
{
    int n = 0;
    // The comparison adds 1 or 0 and needs the whole name to match: Gfx_ChainLinksSmall is not
    // counted as Gfx_ChainLinks.
    for (const FxEffectCall& e : Fx_Record.effects) n += e.name == name;
    return n;
}


// Stand-ins, each lacking the effect pool: they record what was asked and make nothing.
void Gfx_SetGemColor(int code) { Effect("Gfx_SetGemColor", 0, 0, (float)code); }
void Gfx_SparkBurst(int x, int y, float amount, float speed) { Effect("Gfx_SparkBurst", x, y, amount, speed); }
void Gfx_GemExplode(int x, int y, float amount) { Effect("Gfx_GemExplode", x, y, amount); }
void Gfx_HaloStar(int x, int y, float amount, int zoom, float, int) { Effect("Gfx_HaloStar", x, y, amount, (float)zoom); }
void Gfx_ShardBurst(int x, int y, PlatImage*, float zoom, int, int, float, float amount)
{
    Effect("Gfx_ShardBurst", x, y, zoom, amount);
}
void Gfx_ChainLinks(int x, int y) { Effect("Gfx_ChainLinks", x, y); }
void Gfx_ChainLinksSmall(int x, int y) { Effect("Gfx_ChainLinksSmall", x, y); }
// The record holds whole pixels, so the point is truncated toward zero: 12.9 is kept as 12.
void Gfx_BlastBlue(float x, float y, float k) { Effect("Gfx_BlastBlue", (int)x, (int)y, k); }
void Gfx_RemainTilesHint(int x, int y, int count, float alpha, int, int, int)
{
    Effect("Gfx_RemainTilesHint", x, y, (float)count, alpha);
}
void Gfx_SquareHighlight(int x, int y, int count) { Effect("Gfx_SquareHighlight", x, y, (float)count); }
void Gfx_Spark6(int x, int y, int step, float zoom, float, float) { Effect("Gfx_Spark6", x, y, (float)step, zoom); }
void Gfx_Spark9Burst(float size, int per_cell) { Effect("Gfx_Spark9Burst", 0, 0, size, (float)per_cell); }
void Gfx_FowTile(float alpha, int frame, int x, int y, float, float, int, int)
{
    Effect("Gfx_FowTile", x, y, alpha, (float)frame);
}
void Gfx_ProxyTileBreak(int x, int y, int delay) { Effect("Gfx_ProxyTileBreak", x, y, (float)delay); }
void Gfx_TileBreak1(int x, int y, int delay) { Effect("Gfx_TileBreak1", x, y, (float)delay); }
void Gfx_TileBreak2(int x, int y, int delay) { Effect("Gfx_TileBreak2", x, y, (float)delay); }
void Gfx_TileBreak2b(int x, int y, int delay) { Effect("Gfx_TileBreak2b", x, y, (float)delay); }
void Gfx_AvailMoveHint(int x, int y, int vertical) { Effect("Gfx_AvailMoveHint", x, y, (float)vertical); }
void Gfx_CreateBdp(Piece*) { Effect("Gfx_CreateBdp", 0, 0); }
void Gfx_FreeOwned(const Piece*) { Effect("Gfx_FreeOwned", 0, 0); }
void Gfx_TossSprite(float x, float y, PlatImage*, int frames, int z, int, float, int delay, int)
{
    // Two numbers share the last value: 32 frames at z -30 are recorded as 31970.
    Effect("Gfx_TossSprite", (int)x, (int)y, (float)delay, (float)(frames * 1000 + z));
}
void Gfx_CollectSpark(float x, float y, int delay) { Effect("Gfx_CollectSpark", (int)x, (int)y, (float)delay); }
void Gfx_Puff(int x, int y, int, int, float, float alpha, int r, int, int) { Effect("Gfx_Puff", x, y, (float)r, alpha); }
void Gfx_TextPopup(float x, float y, int copies, float, float scale) { Effect("Gfx_TextPopup", (int)x, (int)y, (float)copies, scale); }
void Gfx_TextPopup2(float x, float y, int, int, int copies, float, float scale, int)
{
    Effect("Gfx_TextPopup2", (int)x, (int)y, (float)copies, scale);
}
// The count is recorded before the delay, the reverse of the parameter order.
void Gfx_StarRingRandom(int x, int y, int delay, int count, int, int) { Effect("Gfx_StarRingRandom", x, y, (float)count, (float)delay); }
void Gfx_MapLife(int sign) { Effect("Gfx_MapLife", 0, 0, (float)sign); }
void Gfx_Spark10Colored(int x, int y, int color, int, int) { Effect("Gfx_Spark10Colored", x, y, (float)color); }
void MapEffect_NoCallback() {}
void MapEffect_Create(PlatImage*, int, int, int, MapEffect_Fn, MapEffect_Fn, MapEffect_Fn, MapEffect_Fn, int, int x,
                      int y, float, float, float, float, int, int, int, int, float, int, int)
{
    // The current red and green go in as the two values, which shows the tint that was set before
    // the call; blue is not kept.
    Effect("MapEffect_Create", x, y, (float)Gfx_Red, (float)Gfx_Green);
}

// Stand-ins of the level-won effects, each lacking the effect itself: recorded, not made.
void Gfx_Firework3D() { Effect("Gfx_Firework3D", 0, 0); }
void Gfx_WinHalos() { Effect("Gfx_WinHalos", 0, 0); }
void Gfx_MapSparkle() { Effect("Gfx_MapSparkle", 0, 0); }
void Gfx_TextPopup3(float x, float y, int, int, int copies, int, float, float scale, float, float)
{
    Effect("Gfx_TextPopup3", (int)x, (int)y, (float)copies, scale);
}

// Stand-ins, each lacking the drawing or the pool: they record what was asked.
void Gfx_DrawAnimatedFrame(int x, int y, int w, int h, PlatImage*, int frame, int, int, float alpha)
{
    // Width and height are packed into one value: 300 by 40 becomes 3000040.
    Effect("Gfx_DrawAnimatedFrame", x, y, (float)(w * 10000 + h), alpha);
    (void)frame;
}
void Gfx_UpdateWaves(int base) { Effect("Gfx_UpdateWaves", 0, 0, (float)base); }
void Gfx_DrawSpellGlow(int, int, int, int, int px, int py, float alpha) { Effect("Gfx_DrawSpellGlow", px, py, alpha); }
void Gfx_DrawSpellGlow2(int px, int py, float alpha) { Effect("Gfx_DrawSpellGlow2", px, py, alpha); }
void Gfx_Flashes(float scale, int angle, int x, int y) { Effect("Gfx_Flashes", x, y, scale, (float)angle); }
