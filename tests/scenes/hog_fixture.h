// tests/scenes/hog_fixture.h — a scene test's world: a temporary working folder with
// "./images/hog/" pictures of known size and alpha, scripts written there and read by the game's
// own reader, a software screen of a chosen size, and frames stepped at a fixed 16 ms.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat.h"
#include "scenes/hog.h"
#include "scenes/scenes.h"

class HogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static const bool ready = [] {
            setenv("GLINTROW_HEADLESS", "1", 1);
            PlatSys_Init();
            PlatPack_RegisterBuiltin();
            return true;
        }();
        (void)ready;
    }
    void SetUp() override
    {
        Incbin_AskOff = 1;
        old_cwd = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() /
              ("glintrow_hog_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "images" / "hog");
        std::filesystem::create_directories(dir / "data" / "player0");
        std::filesystem::current_path(dir);
        Data_Folder = (dir / "data").string();
        PLAYER_CRT = 0;
        Screen(SCREEN_LAYOUT_W, SCREEN_LAYOUT_H, 0);
        PlatRand_Seed(7);
        Frame_ms = 16;
        Frame_dt_s = 0.016f;
        Hog_EditorOn = 0;
        Hog_Jigsaw_On = Hog_Without_Slots = Hog_Hint_On = 0;
        Hog_Alpha = 1;
        hog_completed = 0;
        Input_ResetAll();
        while (Dlg_AnyOpen()) Dlg_Close();
        for (int& s : Hog_state) s = 0;
        Scenes_StandinCalls.clear();
    }
    void TearDown() override
    {
        PlatDraw_Record = nullptr;
        while (Dlg_AnyOpen()) Dlg_Close();
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
        hog_crt = -1;
        std::filesystem::current_path(old_cwd);
        std::filesystem::remove_all(dir);
    }

    // A software screen of w x h; wide 1 takes the wide full-screen layout.
    static void Screen(int w, int h, int wide)
    {
        WINDOWED_MODE = wide ? 0 : 1;
        WIDESCREEN_MODE = wide;
        OS_Horiz_Res = std::max(w, 1920);
        OS_Vert_Res = std::max(h, 1080);
        Screen_Wanted_W = w;
        Screen_Wanted_H = h;
        Gfx_SetMode(w, h);
    }

    // A w x h picture below ./images/hog/: opaque winter blue, except a transparent left half
    // when half is set; alpha gives every pixel that alpha instead.
    void Picture(const std::string& name, int w, int h, bool half = false, int alpha = 255)
    {
        PlatPixmap pm;
        pm.w = w;
        pm.h = h;
        pm.px.assign((size_t)w * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pm.Set(x, y, (half && x < w / 2) ? 0u : ((uint32_t)alpha << 24) | 0x5080C0u);
        ASSERT_TRUE(PlatDraw_SavePNG(pm, (dir / "images" / "hog" / name).string()));
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }

    // Reads the script text as scene `id`; returns what the reader logged.
    std::string Load(const std::string& text, int id = 1, int* result = nullptr)
    {
        const std::string path = Write("scene.txt", text);
        testing::internal::CaptureStdout();
        const int r = HOGObj::LoadOneHog(id, path, 1);
        if (result) *result = r;
        return testing::internal::GetCapturedStdout();
    }
    static HOGObj* Obj(int slot) { return slot < HOG_Pool_Count ? HOG_Pool[slot] : nullptr; }

    // A scene read and shown as a running one: every object in the z-list, scene 1 current, not
    // completed.
    void LoadRunning(const std::string& header, const std::string& blocks)
    {
        Load(header + "\n" + blocks);
        for (int i = 0; i < HOG_Pool_Count; ++i) Obj(i)->Add_Or_Subtract_From_Z(1);
        hog_crt = 1;
        hog_completed = 0;
    }

    // One frame of the pointer at (x, y) with the button events given. The platform latches a
    // button down for the whole frame it was down in, so the game sees a release in the frame
    // after the event; a release here is the event of the frame before, seen in this one, as in
    // the game, where the click test and the input pass share one frame.
    static void Pointer(int x, int y, int press = 0, int release = 0)
    {
        if (release) PlatInput_OnMouseButton(1, false);
        PlatInput_BeginFrame();
        PlatInput_OnMouseMove(x, y);
        if (press) PlatInput_OnMouseButton(1, true);
        Input_Update();
    }

    std::filesystem::path dir, old_cwd;
};

// One object block.
inline std::string Block(const std::string& body) { return "obj_start\n" + body + "\nobj_end\n"; }
