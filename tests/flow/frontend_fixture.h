// tests/flow/frontend_fixture.h — the front end on the software screen: a fresh data folder, the
// embedded pictures and fonts, a screen of a chosen size with its layout, and frames stepped as
// the main loop steps them for the dialogs, with keys, characters and clicks given as the
// platform gives them.
#pragma once

#include "tests/flow/flow_fixture.h"

#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/frontend.h"
#include "flow/msgbox.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"

#include <functional>
#include <string>
#include <vector>

class FrontEndTest : public FlowTest {
protected:
    static void SetUpTestSuite()
    {
        static const bool ready = [] {
            PlatPack_RegisterBuiltin();
            Incbin_AskOff = 1;
            Fonts_Load();
            Localization_Load();
            Txt_Load();
            Img_LoadDialogImages();
            return true;
        }();
        (void)ready;
    }
    void SetUp() override
    {
        FlowTest::SetUp();
        Screen(1024, 768);
        while (Dlg_AnyOpen()) Dlg_Close();
        Input_ResetAll();
        PlatInput_FlushKeys();
        PlatInput_FlushMouse();
        Board_TestFrames(16);
        Game_paused = 0;
        LOWRESOLUTION_MODE = 0;
    }
    void TearDown() override
    {
        while (Dlg_AnyOpen()) Dlg_Close();
        PlatInput_FlushKeys();
        FlowTest::TearDown();
    }
    // The menu's pictures, buttons and conversations and the players screen, made once a run as
    // start-up makes them.
    static void MakeMenuScreens()
    {
        static const bool made = [] {
            Conv_LoadAll();
            Img_LoadGameImages();
            MainMenu_LoadImages();
            MainMenu_CreateButtons();
            Players_Init();
            return true;
        }();
        (void)made;
    }
    // A software screen of w x h and the layout of every screen for it.
    void Screen(int w, int h)
    {
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, w, h, false));
        screen_dx = w;
        screen_dy = h;
        Screen_Center_X = w / 2;
        Screen_Center_Y = h / 2;
        const bool wide = w > SCREEN_LAYOUT_W || h > SCREEN_LAYOUT_H;
        X_downscale = wide ? 1.0f : (float)w / SCREEN_LAYOUT_W;
        Y_downscale = wide ? 1.0f : (float)h / SCREEN_LAYOUT_H;
        Layout_Offset_X = wide ? (w - SCREEN_LAYOUT_W) / 2 : 0;
        Layout_Offset_Y = wide ? (h - SCREEN_LAYOUT_H) / 2 : 0;
        GUI_RelayoutAll();
    }
    // One frame of input for the dialogs: events first, then the input state, then their UI.
    void Frame()
    {
        PlatInput_BeginFrame();
        Input_Update();
        Dlg_HandleUI();
    }
    void Key(int vk)
    {
        PlatInput_OnKey(vk, true);
        PlatInput_OnKey(vk, false);
    }
    // A key hit and the frame that reads it.
    void Press(int vk)
    {
        Key(vk);
        Frame();
    }
    // Presses and lets go of the left button over the button: three frames.
    void Click(const GUIBtn* b)
    {
        const int x = (int)((b->hit_x_left + b->hit_x_right) / 2);
        const int y = (int)((b->hit_y_top + b->hit_y_bottom) / 2);
        PlatInput_OnMouseMove(x, y);
        Frame();
        PlatInput_OnMouseButton(1, true);
        Frame();
        PlatInput_OnMouseButton(1, false);
        Frame();
        Frame();
    }
    // One box: how it opens, the ids of its buttons, the one input given, the dialogs open after
    // it and what must hold then.
    enum BoxInput { BOX_ESC, BOX_ENTER, BOX_CHAR };
    struct BoxCase {
        const char* box;
        std::function<void()> open;
        std::vector<int> ids;
        BoxInput input;
        const char* after;
        std::function<bool()> outcome;
    };
    // Opens the box, checks its buttons, gives the input for one frame and checks what follows;
    // closes every dialog afterwards.
    void CheckBox(const BoxCase& c)
    {
        SCOPED_TRACE(c.box);
        c.open();
        EXPECT_EQ(Ids(), c.ids);
        if (c.input == BOX_ESC) Key(VK_ESCAPE);
        if (c.input == BOX_ENTER) Key(VK_RETURN);
        if (c.input == BOX_CHAR) PlatInput_OnText("q");
        Frame();
        EXPECT_EQ(Dlg_NameList(), c.after);
        EXPECT_TRUE(c.outcome());
        while (Dlg_AnyOpen()) Dlg_Close();
        PlatInput_FlushKeys();
    }
    // The ids of the current box's buttons, in list order.
    static std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (const GUIBtn* b : MsgBox_Buttons) ids.push_back(b->id);
        return ids;
    }
    // The message-box button of id, or nullptr.
    static GUIBtn* Button(int id)
    {
        for (GUIBtn* b : MsgBox_Buttons)
            if (b->id == id) return b;
        return nullptr;
    }
};
