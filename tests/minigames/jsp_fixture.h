// tests/minigames/jsp_fixture.h — the game's embedded files, a jigsaw on a picture made in memory, each pixel telling where
// it lies; the mode's enter action left out, the sounds stood in by markers, the pointer placed
// on the cells of the play area.
#pragma once

#include "core/core.h"
#include "core/gui.h"
#include "core/input.h"
#include "fx/fx.h"
#include "minigames/jigsaw.h"
#include "minigames/minigames.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"
#include "tests/headless_pack.h"

#include <gtest/gtest.h>

// The picture's pixel at (x, y): opaque, x in the high half of the colour, y in the low.
inline uint32_t Jsp_TestPixel(int x, int y) { return 0xFF000000u | (uint32_t)(x & 0xFFF) << 12 | (uint32_t)(y & 0xFFF); }

inline PlatImage* Jsp_TestPicture(int w, int h)
{
    PlatPixmap pm;
    pm.w = w;
    pm.h = h;
    pm.px.resize((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pm.px[(size_t)y * w + x] = Jsp_TestPixel(x, y);
    return PlatDraw_ImageFromPixmap(pm, 0);
}

class JigsawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (GameModeEntry& e : Game_Modes)
            if (e.mode == GAME_MODE_JIGSAW) {
                saved_ = e;
                e.enter = nullptr;
                e.frame = nullptr;
            }
        Test_HeadlessWithPack();
        if (Incbin_Prefix.empty()) Incbin_Prefix = PLAT_INCBIN_PREFIX;
        if (!Jigsaw_Buttons) Jigsaw_InitGui();
        Snd_Muted = 1;
        sounds_[0] = Snd_JigsawPieceRight;
        sounds_[1] = Snd_JigsawComplete;
        sounds_[2] = Snd_PieceSwap;
        sounds_[3] = Snd_JigsawPieceSelect;
        sounds_[4] = Snd_JigsawPieceRotate;
        sounds_[5] = Snd_Click;
        Snd_JigsawPieceRight = Marker(1);
        Snd_JigsawComplete = Marker(2);
        Snd_PieceSwap = Marker(3);
        Snd_JigsawPieceSelect = Marker(4);
        Snd_JigsawPieceRotate = Marker(5);
        Snd_Click = Marker(6);
        Fx_RecordReset();
        Gfx_ClearAll();
        Input_ResetAll();
        Game_Mode = GAME_MODE_CASTLE;          // a caller with no enter or exit action
        PlatRand_Seed(3);
    }
    void TearDown() override
    {
        for (GameModeEntry& e : Game_Modes)
            if (e.mode == GAME_MODE_JIGSAW) e = saved_;
        Snd_JigsawPieceRight = sounds_[0];
        Snd_JigsawComplete = sounds_[1];
        Snd_PieceSwap = sounds_[2];
        Snd_JigsawPieceSelect = sounds_[3];
        Snd_JigsawPieceRotate = sounds_[4];
        Snd_Click = sounds_[5];
        Snd_Muted = 0;
        JSP_Slice::RemoveAll();
        Gfx_ClearAll();
        Input_ResetAll();
        Game_Mode = GAME_MODE_MAINMENU;
    }

    static Sound Marker(uintptr_t n) { return reinterpret_cast<Sound>(n); }

    static void Start(int kind)
    {
        int c, r;
        Jigsaw_KindGrid(kind, &c, &r);
        ASSERT_EQ(Jigsaw_StartWithPicture(Jsp_TestPicture(348, 464), c, r), 1);
    }

    static JSP_Slice* S(int c, int r) { return Jsp_Slices[c][r].get(); }

    // Puts a slice on the cell of (column, row) turned by angle; fixed as it would be judged.
    static void Put(JSP_Slice* s, int column, int row, int angle)
    {
        s->x_crt = (float)(int)((float)(column * Jsp_SliceW) * Jsp_ScaleX);
        s->y_crt = (float)(int)((float)(row * Jsp_SliceH) * Jsp_ScaleY);
        s->angle_crt = (float)angle;
        s->fixed = s->x_crt == s->x_orig && s->y_crt == s->y_orig && angle == 0;
    }

    // Every slice home and upright except those the test then moves.
    static void AllHome()
    {
        for (int c = 0; c < Jsp_NX; ++c)
            for (int r = 0; r < Jsp_NY; ++r) Put(S(c, r), c, r, 0);
    }

    // One frame's press with the pointer in the middle of the cell (column, row).
    static void Press(int column, int row, bool right)
    {
        Mouse_X = JSP_AREA_X + (int)((column + 0.5f) * Jsp_SliceW * Jsp_ScaleX);
        Mouse_Y = JSP_AREA_Y + (int)((row + 0.5f) * Jsp_SliceH * Jsp_ScaleY);
        (right ? mouse_right_pushed : mouse_left_pushed) = 1;
        JSP_Slice::UpdateAll();
        mouse_left_pushed = mouse_right_pushed = 0;
    }

    static int Played(uintptr_t marker) { return Fx_CountSound(Marker(marker)); }

private:
    GameModeEntry saved_{};
    Sound sounds_[6] = {};
};
