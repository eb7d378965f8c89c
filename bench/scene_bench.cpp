// bench/scene_bench.cpp — hidden-object scenes on the software driver at 1680x1050: reading a script
// of 3,000 objects that all stand on one depth level, and a busy scene frame of 300 objects of
// 64x64 with soft edges, the pointer moving over them each frame (pixel-exact hover with its ring
// of probes) and every object drawn; and a frame of 200 animated objects with their generators. A frame has 16.7 ms; the scene frame must stay at a few ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat.h"
#include "scenes/hog.h"
#include "scenes/scenes.h"

namespace {

constexpr int SCREEN_W = 1680, SCREEN_H = 1050, SPRITE = 64;
constexpr int READ_OBJECTS = 3000, FRAME_OBJECTS = 300, ANIMATED_OBJECTS = 200;

// A working folder with one soft-edged picture below ./images/hog/, made the current folder.
void Setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    setenv("GLINTROW_HEADLESS", "1", 1);     // the software driver, whatever Gfx_SetMode opens
    PlatSys_Init();
    PlatTime_SetVirtual(true);
    PlatPack_RegisterBuiltin();
    Incbin_AskOff = 1;
    Img_LoadGameImages();
    Gfx_Init();
    Gfx_SetMode(SCREEN_W, SCREEN_H);
    Frame_ms = 16;
    Frame_dt_s = 0.016f;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("glintrow_scene_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "images" / "hog");
    std::filesystem::current_path(dir);
    PlatPixmap sp;
    sp.w = sp.h = SPRITE;
    sp.px.resize(SPRITE * SPRITE);
    for (int y = 0; y < SPRITE; ++y)
        for (int x = 0; x < SPRITE; ++x) {
            const float d = std::hypot(x + 0.5f - SPRITE / 2.0f, y + 0.5f - SPRITE / 2.0f);
            const float a = std::fmin(1.0f, std::fmax(0.0f, (SPRITE / 2.0f - d) / 3.0f));
            sp.px[(size_t)y * SPRITE + x] = (uint32_t(a * 255) << 24) | 0x80B0E0u;
        }
    PlatDraw_SavePNG(sp, "images/hog/gem.png");
}

// n objects: the first loads the picture, the others share it; on one level unless spread.
std::string Script(int n, bool spread)
{
    std::string s = "hint_on\n";
    for (int i = 1; i <= n; ++i) {
        const int x = 40 + (i * 97) % (SCREEN_W - 80), y = 40 + (i * 61) % (SCREEN_H - 80);
        s += "obj_start\nid=" + std::to_string(i) + "; img=" + (i == 1 ? std::string("gem.png") : "1") +
             "; pos_x=" + std::to_string(x) + "; pos_y=" + std::to_string(y) + "; upscaling=3; states=0;" +
             (spread ? " pos_z=" + std::to_string(10 + i % 100) + ";" : "") +
             " folder_if_complete=50; invobj_if_complete=" + std::to_string(i) + ";\nobj_end\n";
    }
    return s;
}

void Load(const std::string& name, const std::string& text)
{
    std::ofstream(name, std::ios::binary) << text;
    HOGObj::LoadOneHog(1, name, 1);
    for (int i = 0; i < HOG_Pool_Count; ++i) HOG_Pool[i]->Add_Or_Subtract_From_Z(1);
}

void BM_ReadThreeThousandOnOneLevel(benchmark::State& state)
{
    Setup();
    const std::string text = Script(READ_OBJECTS, false);
    for (auto _ : state) Load("read.txt", text);
    state.SetLabel("3000 objects, one depth level, read and linked");
    Hog_FreeObjects();
}
BENCHMARK(BM_ReadThreeThousandOnOneLevel)->Unit(benchmark::kMillisecond);

void BM_BusySceneFrame(benchmark::State& state)
{
    Setup();
    if (!PlatDraw_ScreenOpen()) {
        state.SkipWithError("no software screen");
        return;
    }
    Load("busy.txt", Script(FRAME_OBJECTS, true));
    hog_crt = 1;
    int f = 0;
    for (auto _ : state) {
        // the pointer sweeps the scene, over objects and between them
        PlatInput_BeginFrame();
        PlatInput_OnMouseMove((f * 37) % SCREEN_W, (f * 23) % SCREEN_H);
        Input_Update();
        Hog_UpdateObjects();
        PlatDraw_ResetState();
        PlatDraw_Cls();
        GObj_DrawAll();
        PlatDraw_Flip(false);
        ++f;
    }
    state.SetLabel("300 objects of 64x64, pixel hover and drawing");
    Hog_FreeObjects();
    hog_crt = -1;
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond);

// The hover pass alone, the pointer on a different object every frame, so that every frame makes
// pixel tests and probes.
void BM_HoverOverObjects(benchmark::State& state)
{
    Setup();
    Load("hover.txt", Script(FRAME_OBJECTS, true));
    hog_crt = 1;
    int f = 0;
    for (auto _ : state) {
        const HOGObj* o = HOG_Pool[f % HOG_Pool_Count];
        PlatInput_BeginFrame();
        PlatInput_OnMouseMove((int)o->x + SPRITE / 2 - 2, (int)o->y);   // near the soft edge
        Input_Update();
        Hog_UpdateObjects();
        ++f;
    }
    state.SetLabel("300 objects, the pointer on one of them");
    Hog_FreeObjects();
    hog_crt = -1;
}
BENCHMARK(BM_HoverOverObjects)->Unit(benchmark::kMicrosecond);

// 200 animated objects: every fifth swings, pulses, loops, crosses the screen or flies, and every
// fourth runs a particle generator (star shines, showers, particle streams); the effects move and
// are drawn with their objects, as a scene frame does.
std::string AnimatedScript(int n)
{
    static const char* const KINDS[] = {
        "rotation_type=4; rotation_duration=90; angle2=25;",
        "scale_type=4; scale_duration=120; scale2=1.3;",
        "motion_type=8; motion_duration=3000; x2=800; y2=500;",
        "motion_type=128; motion_duration=10; x2=14; y2=-7;",
        "motion_type=2048; motion_duration=100000; motion_slowdown=5; x2=40; y2=10;",
    };
    static const char* const GENERATORS[] = {
        " fx_type=1; part_fade_cycle_speed=200; part_fade_cycle_bound=100;",
        " fx_type=5; fx_part_nbr=1; delay_before_fade=300; fade_frame_delay=200; motion_duration=40; part_fade_cycle_speed=1500;",
        " fx_type=7; fx_part_nbr=0; motion_duration=30; delay_before_fade=100;",
        "",
    };
    std::string s;
    for (int i = 1; i <= n; ++i) {
        const int x = 40 + (i * 97) % (SCREEN_W - 80), y = 40 + (i * 61) % (SCREEN_H - 80);
        s += "obj_start\nid=" + std::to_string(i) + "; img=" + (i == 1 ? std::string("gem.png") : "1") +
             "; pos_x=" + std::to_string(x) + "; pos_y=" + std::to_string(y) + "; pos_z=" +
             std::to_string(10 + i % 100) + "; upscaling=3; states=8962; " + KINDS[i % 5] + GENERATORS[i % 4] +
             "\nobj_end\n";
    }
    return s;
}

void BM_AnimatedSceneFrame(benchmark::State& state)
{
    Setup();
    if (!PlatDraw_ScreenOpen()) {
        state.SkipWithError("no software screen");
        return;
    }
    Trig_InitTables();
    Gfx_ClearAll();
    Load("animated.txt", AnimatedScript(ANIMATED_OBJECTS));
    hog_crt = 1;
    // a few seconds first, so that the generators' effects fill the pool as in play
    for (int i = 0; i < 180; ++i) {
        Gfx_UpdateAll();
        GObj_DrawAll();
    }
    for (auto _ : state) {
        PlatDraw_ResetState();
        PlatDraw_Cls();
        Gfx_UpdateAll();
        GObj_DrawAll();
        PlatDraw_Flip(false);
    }
    state.SetLabel("200 animated objects, generators running, " + std::to_string(Gfx_CountLive()) + " effects live");
    Gfx_ClearAll();
    Hog_FreeObjects();
    hog_crt = -1;
}
BENCHMARK(BM_AnimatedSceneFrame)->Unit(benchmark::kMillisecond);

} // namespace
