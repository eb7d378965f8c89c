// fx/map_effect.cpp — image scans, which run sparks along the bright parts of a picture (the won
// and lost words, a life, the hourglass, a collected item, the fireball), and the spell glow: three
// turning, pulsing light layers over a spell's target.
#include "fx/fx.h"

#include "fx/fx_local.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/core.h"

int MapFx_RunLength = 0;                    // length of the bright run a mode-2 scan spawns from

namespace {

constexpr float DEG_TO_RAD = 0.017453292519943295f;

// A scan that has ended leaves the list; the list may have grown or been cleared meanwhile.
void MapEffect_End(MapEffect_obj* scan)
{
    auto it = std::find_if(MapEffect_List.begin(), MapEffect_List.end(),
                           [scan](const Ref<MapEffect_obj>& r) { return r.get() == scan; });
    if (it == MapEffect_List.end()) return;
    const Ref<MapEffect_obj> keep = *it;    // alive until its ending has run
    MapEffect_List.erase(it);
    if (keep->Ending_fn) keep->Ending_fn();
}

void Call(MapEffect_Fn fn)
{
    if (fn) fn();
}

// The band of value v chooses the spawn function; the values equal to a threshold, and 0, spawn
// nothing. set_level 0 keeps the level a mode-2 run has set.
void SpawnFrom(const MapEffect_obj* s, int v, bool set_level)
{
    if (Fx_Rand(1, s->density) != 1) return;
    if (v > 0 && v < s->Layer1) {
        if (set_level) MapFx_SpawnLevel = (float)v / (float)s->Layer1;
        Call(s->Create1_fn);
    } else if (v > s->Layer1 && v < s->Layer2) {
        if (set_level) MapFx_SpawnLevel = (float)v / (float)s->Layer2;
        Call(s->Create2_fn);
    } else if (v > s->Layer2 && v <= s->Layer3) {
        if (set_level) MapFx_SpawnLevel = (float)v / (float)s->Layer3;
        Call(s->Create3_fn);
    }
}

struct Pixels {
    const PlatFramePixels& px;
    int At(int x, int y) const { return px.bytes[(size_t)x * 3 + (size_t)y * (size_t)px.pitch]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < px.w && y < px.h; }
};

// Mode 1: Steps + 1 columns a run, each spawning down its whole height. true when it ended.
bool SweepColumns(MapEffect_obj* s, const Pixels& p)
{
    const int w = p.px.w;
    const float ca = Trig_Cos(s->Angle), sa = Trig_Sin(s->Angle);
    const float cb = Trig_Cos((s->Angle + 90) % 360), sb = Trig_Sin((s->Angle + 90) % 360);
    for (int step = 0; step <= s->Steps; ++step) {
        const int col = (int)s->ScanX;
        if (col >= 0 && col < w) {
            for (int k = 0; k < p.px.h; ++k) {
                MapFx_SpawnX = (int)((float)k * s->Scale * cb + s->X + s->Scale * s->ScanX * ca);
                MapFx_SpawnY = (int)(s->ScanX * s->Scale * sa + (float)k * s->Scale * sb + s->Y);
                SpawnFrom(s, p.At(col, k), true);
            }
        }
        s->ScanX += 1;
        if (s->ScanX >= (float)w || (s->Scanlimit != 0 && s->ScanX >= s->Scanlimit * (float)w)) return true;
    }
    return false;
}

// Mode 2: the first bright run of every Steps-th row, once.
void SweepRuns(MapEffect_obj* s, const Pixels& p)
{
    const int row_step = std::max(s->Steps, 1);
    for (int o = 0; o < p.px.h; o += row_step) {
        int start = 0;
        while (start < p.px.w && p.At(start, o) <= 16) ++start;
        if (start >= p.px.w) continue;
        const int t = p.At(start, o);
        int len = 1;
        while (start + len < p.px.w && p.At(start + len, o) > 16) ++len;
        MapFx_SpawnLevel = s->Layer1 != 0 ? (float)t / (float)s->Layer1 : 0;
        MapFx_SpawnX = (int)(s->X + s->Scale * (0.5f * (float)len + (float)start));
        MapFx_SpawnY = (int)((float)o * s->Scale + s->Y);
        MapFx_RunLength = len;
        const int end = start + len < p.px.w ? p.At(start + len, o) : 0;
        SpawnFrom(s, end, false);
    }
}

// Mode 6: Steps + 1 rays from the image centre a run, turning by SpeedScan. true when it ended.
// Rays of a wide image leave it above and below: those pixels are skipped.
bool SweepRays(MapEffect_obj* s, const Pixels& p)
{
    const int w = p.px.w, h = p.px.h;
    for (int step = 0; step <= s->Steps; ++step) {
        const int u = Trig_Index((int)s->ScanX + s->Angle);
        for (int k = 2; k <= w / 2 - 1; ++k) {
            const int a = (int)(Trig_Cos(u) * (float)k + (float)(w / 2));
            const int d = (int)((float)k * Trig_Sin(u) + (float)(h / 2));
            if (!p.Inside(a, d)) continue;
            MapFx_SpawnX = (int)(s->X - (float)(w / 2) + (float)a * s->Scale);
            MapFx_SpawnY = (int)((float)d * s->Scale + s->Y - (float)(h / 2));
            SpawnFrom(s, p.At(a, d), true);
        }
        s->ScanX += (float)s->SpeedScan;
        if (s->ScanX > 360 || (s->Scanlimit != 0 && s->ScanX >= s->Scanlimit)) return true;
    }
    return false;
}

} // namespace

void MapEffect_NoCallback() {}

void MapEffect_Create(PlatImage* image, int layer1, int layer2, int layer3, MapEffect_Fn create1,
                      MapEffect_Fn create2, MapEffect_Fn create3, MapEffect_Fn ending, int direction, int x, int y,
                      float angle, float angle_speed, float scale, float scale_speed, int density, int steps,
                      int speed_scan, int delay_timer, float scan_limit, int timer, int frame)
{
    Fx_RecordEffect("MapEffect_Create", x, y, (float)Gfx_Red, (float)Gfx_Green);
    Ref<MapEffect_obj> s = new MapEffect_obj();
    s->img = image;
    s->Layer1 = layer1;
    s->Layer2 = layer2;
    s->Layer3 = layer3;
    s->Create1_fn = create1;
    s->Create2_fn = create2;
    s->Create3_fn = create3;
    s->Ending_fn = ending;
    s->direction = direction;
    s->X = (float)x;
    s->Y = (float)y;
    s->Angle = (int)angle;
    s->AngleSpeed = angle_speed;
    s->Scale = scale;
    s->ScaleSpeed = scale_speed;
    s->density = density;
    s->Steps = steps;
    s->SpeedScan = speed_scan;
    s->DelayTimer = delay_timer;
    s->Scanlimit = scan_limit;
    s->Timer = timer;
    if (frame >= 0) s->frame = frame;
    MapEffect_List.push_back(s);
}

// One frame of one scan. A picture that is not 24-bit RGB is said once and the scan ends.
void MapEffect_Process(MapEffect_obj* scan)
{
    MapEffect_obj* s = scan;
    s->Timer = (int)((float)s->Timer - Frame_ms);
    if (s->Timer > 0 || !s->img) return;
    s->Timer = s->DelayTimer;

    PlatFramePixels px;
    if (!PlatDraw_ReadFramePixels(s->img, std::max(s->frame, 0), px) || px.format != PLAT_PIXFMT_RGB888) {
        Log_Debug("handle map - not PF_RGB888! fmt=" + std::to_string((int)px.format));
        MapEffect_End(s);
        return;
    }
    const Pixels p{px};
    s->Angle = (int)((float)s->Angle + s->AngleSpeed * Frame_dt_s);
    s->Angle = Trig_Index(s->Angle) % 360;

    bool ended = false;
    if (s->direction == 1) {
        ended = SweepColumns(s, p);
    } else if (s->direction == 2) {
        SweepRuns(s, p);
        ended = true;
    } else if (s->direction == 6) {
        ended = SweepRays(s, p);
        s->Scale += s->ScaleSpeed * Frame_dt_s;
    }
    if (ended) MapEffect_End(s);
}

// Spawn functions may start further scans: those run from the next frame.
void MapEffect_UpdateAll()
{
    const std::vector<Ref<MapEffect_obj>> scans = MapEffect_List;
    for (const Ref<MapEffect_obj>& s : scans) MapEffect_Process(s.get());
}

// ---- the spell glow ------------------------------------------------------------------------------

void Gfx_UpdateWaves(int base)
{
    Fx_RecordEffect("Gfx_UpdateWaves", 0, 0, (float)base);
    for (int i = 0; i < GLOW_LAYERS; ++i) {
        Glow_Phase[i] += Glow_PhaseSpeed[i] * Frame_dt_s;
        const float s = std::sin(Glow_Phase[i] * DEG_TO_RAD);
        Glow_Scale[i] = s * Glow_ScaleAmp[i] + (float)base;
        Glow_Alpha[i] = s * Glow_AlphaAmp[i] + Glow_AlphaAmp[i] * 0.5f + 0.5f;
        if (Glow_Phase[i] >= 360) Glow_Phase[i] = std::fmod(Glow_Phase[i], 360.0f);
    }
}

// The colour is left as the caller set it.
void Gfx_DrawSpellGlow(int vx, int vy, int vw, int vh, int px, int py, float alpha)
{
    Fx_RecordEffect("Gfx_DrawSpellGlow", px, py, alpha);
    int ox = 0, oy = 0, ow = 0, oh = 0;
    const bool had = PlatDraw_GetViewport(&ox, &oy, &ow, &oh);
    const bool clip = vw + vh != 0;
    for (int i = 0; i < 3; ++i) {
        PlatDraw_SetRotation(Glow_Phase[i]);
        PlatDraw_SetScale(Glow_Scale[i], Glow_Scale[i]);
        Fx_SetAlpha(Glow_Alpha[i] * alpha);
        if (clip) PlatDraw_SetViewport(vx, vy, vw, vh);
        PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
        PlatDraw_Image(Spell_TargetImgs[i], (float)px, (float)py, 0);
    }
    if (clip) {
        if (had) PlatDraw_SetViewport(ox, oy, ow, oh);
        else PlatDraw_ResetViewport();
    }
    PlatDraw_SetRotation(0);
    PlatDraw_SetColor(255, 255, 255);
}

void Gfx_DrawSpellGlow2(int px, int py, float alpha)
{
    Fx_RecordEffect("Gfx_DrawSpellGlow2", px, py, alpha);
    for (int i = 0; i < 3; ++i) {
        PlatDraw_SetRotation(Glow_Phase[i]);
        PlatDraw_SetScale(1, 1);
        Fx_SetAlpha(Glow_Alpha[i] * alpha);
        PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
        PlatDraw_SetColor(SpellGlow_R[i], Glow_Green[i], Glow_Blue[i]);
        PlatDraw_Image(Spell_TargetImgs[i], (float)px, (float)py, 0);
    }
    PlatDraw_SetRotation(0);
    PlatDraw_SetColor(255, 255, 255);
}
