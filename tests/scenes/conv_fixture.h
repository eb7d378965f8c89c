// tests/scenes/conv_fixture.h — a conversation file written to a temporary language folder and
// read by the game's own reader, a clean running state, and frames stepped at a fixed 16 ms with
// input given as the platform would.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/headless_pack.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat.h"
#include "scenes/scenes.h"
#include "scenes/scenes_local.h"

class ConvTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Test_HeadlessWithPack();
    }
    void SetUp() override
    {
        Incbin_AskOff = 1;
        dir = std::filesystem::temp_directory_path() /
              ("glintrow_conv_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        Resource_Folder = dir.string() + "/";
        while (Dlg_AnyOpen()) Dlg_Close();
        for (ConvDlg& d : ConvDlgs) {               // no dialog of an earlier test survives
            if (d.img_bg) PlatDraw_FreeImage(d.img_bg);
            d = ConvDlg{};
        }
        for (int& s : Dialog_Seen) s = 0;
        conv_dlg_last_finished = -1;
        conv_dlg_crt = nullptr;
        conv_line_crt = nullptr;
        conv_line_state = 0;
        conv_alpha = 0;
        Input_ResetAll();
        PlatInput_FlushKeys();
        PlatInput_FlushMouse();
        Frame_dt_s = 0.016f;
        Frame_ms = 16;
    }
    void TearDown() override
    {
        while (Dlg_AnyOpen()) Dlg_Close();
        std::filesystem::remove_all(dir);
    }

    // Reads the text as the language folder's conversation file; returns what the reader logged.
    std::string Load(const std::string& text)
    {
        std::ofstream(dir / "conversations.txt", std::ios::binary) << text;
        testing::internal::CaptureStdout();
        Conv_LoadAll();
        return testing::internal::GetCapturedStdout();
    }

    // One frame as the main loop runs it for the dialogs, with the events given before it: the
    // latches of the last frame go, then the input state, then the dialogs' input pass.
    void Frame()
    {
        PlatInput_BeginFrame();
        Input_Update();
        Dlg_HandleUI();
    }
    void Click()
    {
        PlatInput_OnMouseButton(1, true);
        Frame();
        PlatInput_OnMouseButton(1, false);
        Frame();
    }
    int Line() const { return conv_line_crt ? conv_line_crt->id_in_dlg : -1; }

    std::filesystem::path dir;
};

// Two people and four dialogs; dialog 3 lost its line 1 to a misspelt name.
inline const char* CONV_TWO_PEOPLE =
    "; two people\n"
    "CHARACTER Ann, ann.png, , left, largeframe, dark_line,\n"
    "CHARACTER bo,  bo.png,  , bottom_right, noframe_small, no_dark,\n"
    "DIALOG 1, 0, ,\n"
    "LINE {ann} {Hello.}\n"
    "LINE {BO} {Hi there.}\n"
    "LINE {Ann} {Bye.}\n"
    "ENDDLG\n"
    "DIALOG 2, 2, ,\n"
    "LINE {bo} {Only one line.}\n"
    "ENDDLG\n"
    "DIALOG 3, 4, ,\n"
    "LINE {ann} {First.}\n"
    "LINE {nobody} {Dropped.}\n"
    "LINE {bo} {Never reached.}\n"
    "ENDDLG\n"
    "DIALOG 5, 1, ,\n"
    "LINE {bo} {Over a still.}\n"
    "ENDDLG\n";
