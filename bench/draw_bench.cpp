// bench/draw_bench.cpp — the software driver on a busy frame: a 1920x1080 background and 500
// sprites of 64x64 with soft edges. The unscaled frame must stay well under 8 ms on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "platform/plat_draw.h"
#include "platform/plat_time.h"

namespace {

// Four benchmarks draw frames from one shared scene, which the first of them to run builds through
// TheScene() before its timed loop, so opening the screen and making the images stay out of the
// figures. Each iteration resets the draw state, draws the background, then the sprites if it has
// them, and flips. The positions are fixed at construction, so the plain, transformed and tinted
// runs place the same sprites at the same points.
constexpr int SCREEN_W = 1920, SCREEN_H = 1080, SPRITES = 500, SPRITE = 64;

struct Scene {
    PlatImage* background = nullptr;
    PlatImage* sprite = nullptr;
    float      x[SPRITES], y[SPRITES];

    Scene() {
        PlatTime_SetVirtual(true);
        PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, SCREEN_W, SCREEN_H, false);
        PlatPixmap bg;
        bg.w = SCREEN_W;
        bg.h = SCREEN_H;
        bg.px.resize((size_t)SCREEN_W * SCREEN_H);
        // An opaque gradient: the byte at bit 16 grows with x and the one at bit 8 with y, each
        // from 0 to 254.
        for (int yy = 0; yy < SCREEN_H; ++yy)
            for (int xx = 0; xx < SCREEN_W; ++xx)
                bg.px[(size_t)yy * SCREEN_W + xx] = 0xFF000000u | uint32_t((xx * 255 / SCREEN_W) << 16) |
                                                    uint32_t((yy * 255 / SCREEN_H) << 8) | 0x60u;
        background = PlatDraw_ImageFromPixmap(bg, 0);
        // a gem-like disc: opaque middle, soft rim, transparent corners
        PlatPixmap sp;
        sp.w = sp.h = SPRITE;
        sp.px.resize(SPRITE * SPRITE);
        for (int yy = 0; yy < SPRITE; ++yy)
            for (int xx = 0; xx < SPRITE; ++xx) {
                // Distance from the pixel's centre to the disc's: alpha is full up to 29, falls
                // over 3 pixels and is zero from 32 on. At 30.5 it is 0.5, stored as 127.
                float d = std::hypot(xx + 0.5f - SPRITE / 2.0f, yy + 0.5f - SPRITE / 2.0f);
                float a = std::fmin(1.0f, std::fmax(0.0f, (SPRITE / 2.0f - d) / 3.0f));
                sp.px[yy * SPRITE + xx] = (uint32_t(a * 255) << 24) | 0x40A0F0u;
            }
        sprite = PlatDraw_ImageFromPixmap(sp, PLAT_IMG_FILTERED);
        PlatDraw_MidHandle(sprite);
        // A fixed seed and wrapping unsigned arithmetic give the same layout on each run.
        uint32_t r = 12345;
        for (int i = 0; i < SPRITES; ++i) {
            r = r * 1103515245u + 12345u;
            // The remainder is 0 to 1983, so x runs from -32 to 1951 and sprites may hang over the
            // edges.
            x[i] = float((r >> 8) % (SCREEN_W + SPRITE)) - SPRITE / 2;
            r = r * 1103515245u + 12345u;
            y[i] = float((r >> 8) % (SCREEN_H + SPRITE)) - SPRITE / 2;
        }
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void DrawFrame(Scene& s, bool transformed) {
    PlatDraw_ResetState();
    PlatDraw_Image(s.background, 0, 0);
    for (int i = 0; i < SPRITES; ++i) {
        if (transformed) {
            // Sprite 60 turns by 420 % 360 = 60 degrees; the scale cycles through 0.8 to 1.2.
            PlatDraw_SetRotation(float(i * 7 % 360));
            PlatDraw_SetScale(0.8f + (i % 5) * 0.1f, 0.8f + (i % 5) * 0.1f);
        }
        PlatDraw_Image(s.sprite, s.x[i], s.y[i]);
    }
    PlatDraw_Flip(false);
}

void BM_FramePlain(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) DrawFrame(s, false);
    state.SetLabel("background + 500 sprites, unscaled");
}
BENCHMARK(BM_FramePlain)->Unit(benchmark::kMillisecond);

// Subtracting this time from the plain frame's leaves roughly the cost of the 500 sprites.
void BM_BackgroundOnly(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        PlatDraw_ResetState();
        PlatDraw_Image(s.background, 0, 0);
        PlatDraw_Flip(false);
    }
    state.SetLabel("the 1920x1080 background alone");
}
BENCHMARK(BM_BackgroundOnly)->Unit(benchmark::kMillisecond);

void BM_FrameRotatedScaled(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) DrawFrame(s, true);
    state.SetLabel("background + 500 sprites, rotated, scaled, filtered");
}
BENCHMARK(BM_FrameRotatedScaled)->Unit(benchmark::kMillisecond);

void BM_FrameTinted(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        PlatDraw_ResetState();
        PlatDraw_Image(s.background, 0, 0);
        // Set after the background is drawn, so tint and alpha apply to the sprites alone.
        PlatDraw_SetColor(255, 200, 160);
        PlatDraw_SetAlpha(0.7f);
        for (int i = 0; i < SPRITES; ++i) PlatDraw_Image(s.sprite, s.x[i], s.y[i]);
        PlatDraw_Flip(false);
    }
    state.SetLabel("background + 500 sprites, tinted, alpha 0.7");
}
BENCHMARK(BM_FrameTinted)->Unit(benchmark::kMillisecond);

}  // namespace
