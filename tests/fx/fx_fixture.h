// tests/fx/fx_fixture.h — an empty effect pool on a small software screen, a fixed 16 ms frame at
// 60 frames per second, and small solid images to draw.
#pragma once

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_standin.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"

#include <gtest/gtest.h>

#include <vector>

inline constexpr int FX_SCREEN_W = 320, FX_SCREEN_H = 240;

inline void Fx_TestFrame(float ms, int fps = 60)
{
    Frame_ms = ms;
    Frame_dt_s = ms / 1000.0f;
    inst_FPS = fps;
    Avg_FPS = fps;
}

// A w x h image of one colour (0xAARRGGBB) per frame, its handle in the corner.
inline PlatImage* Fx_TestImage(int w, int h, std::vector<uint32_t> frames)
{
    PlatImage* img = PlatDraw_CreateImage(w, h, (int)frames.size(), 0);
    for (size_t f = 0; f < frames.size(); ++f) {
        PlatPixmap pm;
        pm.w = w;
        pm.h = h;
        pm.px.assign((size_t)w * h, frames[f]);
        PlatDraw_PixmapToImage(pm, img, (int)f);
    }
    return img;
}

// Every slot holds a live effect, owned by `owner` when one is given.
inline void Fx_FillPool(Counted* owner = nullptr)
{
    Gfx_NextSlot = 0;
    for (int i = 0; i < GFX_POOL_SIZE; ++i) {
        Gfx_Obj* fx = Gfx_Alloc(1);
        ASSERT_NE(fx, nullptr);
        fx->name = GFX_STILL_SPRITE;
        fx->Mother_pc = owner;
    }
}

// The generator's raw value that sends the pool's random second probe to slot `index`.
inline uint32_t Fx_RawForSlot(int index)
{
    return (uint32_t)((((uint64_t)index << 32) + (1ull << 31)) / GFX_RANDOM_SLOTS);
}

// A generator that gives these raw values in turn, then the last one again and again.
inline std::vector<uint32_t> Fx_Raws;
inline size_t Fx_RawAt = 0;
inline uint32_t Fx_SequenceSource() { return Fx_RawAt < Fx_Raws.size() ? Fx_Raws[Fx_RawAt++] : Fx_Raws.back(); }
inline void Fx_UseRaws(std::vector<uint32_t> raws)
{
    Fx_Raws = std::move(raws);
    Fx_RawAt = 0;
    PlatRand_SetSource(Fx_SequenceSource);
}

class FxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, FX_SCREEN_W, FX_SCREEN_H, false));
        screen_dx = FX_SCREEN_W;
        screen_dy = FX_SCREEN_H;
        Screen_Center_X = FX_SCREEN_W / 2;
        Screen_Center_Y = FX_SCREEN_H / 2;
        Trig_InitTables();
        Gfx_ClearAll();
        Gfx_LiveCount = Gfx_MovedCount = 0;
        Gfx_NearestDist = 235;
        Gfx_Nearest = nullptr;
        for (auto& v : Hog_Vectors) v = nullptr;
        PlatRand_SetSource(nullptr);
        PlatRand_Seed(99);
        Fx_TestFrame(16.0f);
        Frame_Counter = 0;
        Game_Mode = GAME_MODE_MAINMENU;
        Door_clicked = 0;
        Screen_X = Screen_Y = 0;
        IngameIntro_On = 0;
        Mouse_X = Mouse_Y = -1000;
        SLOW_PC = 0;
        white = Fx_TestImage(8, 8, {0xFFFFFFFF});
        PlatDraw_ResetState();
        Clear();
    }
    void TearDown() override
    {
        Gfx_ClearAll();
        Gfx_Nearest = nullptr;
        for (int i = 0; i < PARTICLE_POOL_SIZE; ++i) Particle_Pool[i] = nullptr;
        Particle_Count = 0;
        PlatRand_SetSource(nullptr);
        PlatDraw_FreeImage(white);
        for (PlatImage* i : extra) PlatDraw_FreeImage(i);
        Game_Mode = -1;
    }
    // A live effect of `type` in a free slot, at (x, y), white 8x8, alpha 1, zoom 1.
    Gfx_Obj* Make(int type, float x = 100, float y = 100)
    {
        Gfx_Obj* fx = Gfx_Alloc(0);
        EXPECT_NE(fx, nullptr);
        fx->name = type;
        fx->xr = x;
        fx->yr = y;
        fx->x = (int)x;
        fx->y = (int)y;
        fx->image = white;
        fx->alpha = 1;
        fx->zoom_x = fx->zoom_y = 1;
        fx->z_order = -5;
        fx->Red = fx->Green = fx->Blue = 255;
        return fx;
    }
    static bool Live(const Gfx_Obj* fx) { return fx->name != -1; }
    // Every pool slot holding a live effect of `type`.
    static std::vector<Gfx_Obj*> OfType(int type)
    {
        std::vector<Gfx_Obj*> out;
        for (auto& s : Gfx_Pool)
            if (s && s->name == type) out.push_back(s.get());
        return out;
    }
    static void Clear()
    {
        PlatDraw_ResetState();
        PlatDraw_SetClsColor(0, 0, 0);
        PlatDraw_Cls();
    }
    static PlatPixmap Screen()
    {
        PlatDraw_Flip(false);
        PlatPixmap pm;
        PlatDraw_ReadScreen(pm);
        return pm;
    }
    // Lit pixels of the frame just drawn (any channel above 8).
    static int LitPixels(const PlatPixmap& pm)
    {
        int n = 0;
        for (uint32_t c : pm.px)
            if (((c >> 16) & 0xFF) > 8 || ((c >> 8) & 0xFF) > 8 || (c & 0xFF) > 8) ++n;
        return n;
    }
    PlatImage* white = nullptr;
    std::vector<PlatImage*> extra;
};
