// A headless run of the GUI kit as the main loop drives it: a two-button box on a test screen,
// the pointer hovering one button (saved as /tmp/gui_demo_hover.png) and then clicking the other,
// whose callback closes the box.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/headless_pack.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_input.h"

namespace {

constexpr int DEMO_W = 1024, DEMO_H = 768;
constexpr const char* DEMO_SHOT = "/tmp/gui_demo_hover.png";

GUIBtn* Demo_Yes = nullptr;
GUIBtn* Demo_No = nullptr;
int Demo_YesClicks = 0, Demo_NoClicks = 0;

int Demo_OnYes(GUIBtn*) { ++Demo_YesClicks; Dlg_Close(); return 0; }
int Demo_OnNo(GUIBtn*)  { ++Demo_NoClicks; Dlg_Close(); return 0; }

int Demo_X = 0, Demo_Y = 0;                 // the box frame's corner

// The buttons stand where the two-button message box puts them: 6 and 202 pixels from the frame's
// left edge, 210 down.
int Demo_Setup()
{
    Demo_X = (DEMO_W - PlatDraw_ImageWidth(img_dlg_2btn)) / 2;
    Demo_Y = (DEMO_H - PlatDraw_ImageHeight(img_dlg_2btn)) / 2;
    Demo_Yes = GUIBtn::Std1_Create(0, Demo_X + 6, Demo_Y + 210, Demo_OnYes, img_btn0_default1,
                                   img_btn0_hovered1, img_btn0_pressed1, MB_BTN_Texts[0], 28);
    Demo_No = GUIBtn::Std1_Create(1, Demo_X + 202, Demo_Y + 210, Demo_OnNo, img_btn0_default1,
                                  img_btn0_hovered1, img_btn0_pressed1, MB_BTN_Texts[1], 28);
    return 0;
}

int Demo_UI()
{
    Demo_Yes->Update();
    Demo_No->Update();
    return 0;
}

int Demo_Draw()
{
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_Image(img_dlg_2btn, static_cast<float>(Demo_X), static_cast<float>(Demo_Y));
    Font_Select(30);
    PlatDraw_SetColor(236, 244, 255);
    Txt_DrawCentered("Leave the frozen valley?", Demo_X + PlatDraw_ImageWidth(img_dlg_2btn) / 2,
                     Demo_Y + 110);
    PlatDraw_SetColor(255, 255, 255);
    Demo_Yes->Draw();
    Demo_No->Draw();
    return 0;
}

// The test screen under the box: a night sky fading into snow.
void Demo_DrawScreen()
{
    PlatDraw_ResetState();
    PlatDraw_SetClsColor(12, 24, 52);
    PlatDraw_Cls();
    for (int band = 0; band < 24; ++band) {
        PlatDraw_SetColor(20 + band * 5, 40 + band * 6, 80 + band * 6);
        PlatDraw_Rect(0, band * 32.0f, DEMO_W, 32.0f);
    }
    PlatDraw_SetColor(235, 242, 250);
    PlatDraw_Rect(0, DEMO_H - 120.0f, DEMO_W, 120.0f);
    PlatDraw_SetColor(255, 255, 255);
}

// One frame as the main loop runs it, with the pointer at (x, y) and the left button as given.
void Demo_Frame(int x, int y, bool left_down)
{
    PlatInput_BeginFrame();
    PlatInput_OnMouseMove(x, y);
    if (left_down != PlatInput_MouseDown(1)) PlatInput_OnMouseButton(1, left_down);
    Input_Update();
    GUITooltip::Reset();
    Dlg_HandleUI();
    Demo_DrawScreen();
    Dlg_DrawAll();
    GUITooltip::Draw();
    PlatDraw_Flip(false);
    ++Frame_Counter;
}

int CentreX(const GUIBtn* b) { return static_cast<int>((b->hit_x_left + b->hit_x_right) / 2); }
int CentreY(const GUIBtn* b) { return static_cast<int>((b->hit_y_top + b->hit_y_bottom) / 2); }

} // namespace

TEST(GuiDemo, TwoButtonBoxHoverThenClickClosesIt)
{
    Test_HeadlessWithPack();
    ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, DEMO_W, DEMO_H, false));
    Fonts_Load();
    Img_LoadDialogImages();
    if (!img_dlg_2btn || !img_btn0_hovered1)
        GTEST_SKIP() << "the dialog images are not built (data/art, tools/artgen)";
    const std::string yes = MB_BTN_Texts[0], no = MB_BTN_Texts[1];
    if (MB_BTN_Texts[0].empty()) MB_BTN_Texts[0] = "Yes";
    if (MB_BTN_Texts[1].empty()) MB_BTN_Texts[1] = "No";
    Input_ResetAll();
    while (Dlg_AnyOpen()) Dlg_Close();

    Dlg_Open(Demo_Setup, Demo_UI, Demo_Draw, 1, 1, 1, "Dlg_Demo");
    EXPECT_NE(Script_DumpText(Frame_Counter).find("dialogs=Dlg_Demo\n"), std::string::npos);

    // the pointer rests on "Yes"
    Demo_Frame(CentreX(Demo_Yes), CentreY(Demo_Yes), false);
    Demo_Frame(CentreX(Demo_Yes), CentreY(Demo_Yes), false);
    EXPECT_EQ(Demo_Yes->states, BTN_ST_HOVERED);
    EXPECT_EQ(Demo_No->states, 0);
    ASSERT_TRUE(PlatDraw_SaveScreenPNG(DEMO_SHOT));
    PlatPixmap hovered;
    ASSERT_TRUE(PlatDraw_ReadScreen(hovered));

    // then moves to "No" and clicks it
    Demo_Frame(CentreX(Demo_No), CentreY(Demo_No), false);
    PlatPixmap rested;
    ASSERT_TRUE(PlatDraw_ReadScreen(rested));
    EXPECT_EQ(Demo_Yes->states, 0);
    Demo_Frame(CentreX(Demo_No), CentreY(Demo_No), true);
    EXPECT_EQ(Demo_No->states, BTN_ST_HOVERED | BTN_ST_PRESSED);
    EXPECT_EQ(Dlg_NameList(), "Dlg_Demo");
    // the platform counts the button as down for the whole frame it is let go in: the release
    // edge comes one frame later
    Demo_Frame(CentreX(Demo_No), CentreY(Demo_No), false);
    Demo_Frame(CentreX(Demo_No), CentreY(Demo_No), false);

    EXPECT_EQ(Demo_NoClicks, 1);
    EXPECT_EQ(Demo_YesClicks, 0);
    EXPECT_EQ(Dlg_AnyOpen(), 0);
    const std::string dump = Script_DumpText(Frame_Counter);
    EXPECT_NE(dump.find("dialogs=\n"), std::string::npos) << dump;

    // the hover shows: the "Yes" button looks different hovered than resting
    int differing = 0;
    for (int y = static_cast<int>(Demo_Yes->hit_y_top) + 1; y < static_cast<int>(Demo_Yes->hit_y_bottom); ++y)
        for (int x = static_cast<int>(Demo_Yes->hit_x_left); x < static_cast<int>(Demo_Yes->hit_x_right); ++x)
            if (hovered.Get(x, y) != rested.Get(x, y)) ++differing;
    EXPECT_GT(differing, 100);

    std::printf("saved %s\n", DEMO_SHOT);
    MB_BTN_Texts[0] = yes;
    MB_BTN_Texts[1] = no;
    GUIBtn_FreeLater(Demo_Yes);
    GUIBtn_FreeLater(Demo_No);
    GUIBtn_FreePending();
}
