// GUIBtn drawing on the software screen: the image of each state, the dimmed disabled button,
// the red tint, hidden buttons, the cross-fade between two states, and the attention sparkle of
// "buy" buttons bounded by time rather than by frame rate.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"

namespace {

PlatImage* Solid(int r, int g, int b, int w = 40, int h = 20)
{
    PlatPixmap pm;
    pm.w = w;
    pm.h = h;
    pm.px.assign(static_cast<size_t>(w * h), 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b));
    return PlatDraw_ImageFromPixmap(pm, 0);
}

struct Px { int r, g, b; };

// Draws the button on a black screen and reads the pixel at its middle.
Px DrawAndRead(GUIBtn* b)
{
    PlatDraw_ResetState();
    PlatDraw_SetClsColor(0, 0, 0);
    PlatDraw_Cls();
    b->Draw();
    PlatDraw_Flip(false);
    PlatPixmap out;
    EXPECT_TRUE(PlatDraw_ReadScreen(out));
    const uint32_t p = out.Get(static_cast<int>(b->x) + 20, static_cast<int>(b->y) + 10);
    return { int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF) };
}

void ExpectNear(Px got, Px want)
{
    EXPECT_NEAR(got.r, want.r, 3);
    EXPECT_NEAR(got.g, want.g, 3);
    EXPECT_NEAR(got.b, want.b, 3);
}

class GuiButtonDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 200, 100, false));
        red = Solid(255, 0, 0);
        green = Solid(0, 255, 0);
        blue = Solid(0, 0, 255);
        white = Solid(255, 255, 255);
        grey = Solid(90, 90, 90);
    }
    void SetUp() override
    {
        Input_ResetAll();
        Frame_ms = 16;
        Frame_dt_s = 0.016f;
        b = GUIBtn::Create(1, 50, 40);
        b->SetInfo_Img2(red, BTN_FL_IMG_DEFAULT, 1, 0);
        b->SetInfo_Img2(green, BTN_FL_IMG_HOVERED, 1, 0);
        b->SetInfo_Img2(blue, BTN_FL_IMG_PRESSED, 1, 0);
        b->SetInfo_Hit(0, 0, 40, 20);
    }
    void TearDown() override { delete b; }

    static inline PlatImage *red, *green, *blue, *white, *grey;
    GUIBtn* b = nullptr;
};

} // namespace

TEST_F(GuiButtonDraw, EachStateShowsItsImage)
{
    struct Case { int states; Px want; };
    const Case cases[] = {
        { 0x0, { 255, 0, 0 } },
        { 0x1, { 0, 255, 0 } },
        { 0x3, { 0, 0, 255 } },
        { 0x80, { 0, 0, 0 } },              // hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        b->states = c.states;
        ExpectNear(DrawAndRead(b), c.want);
    }
}

TEST_F(GuiButtonDraw, DisabledAndTintedButtons)
{
    b->SetInfo_Img2(white, BTN_FL_IMG_DEFAULT, 1, 0);
    struct Case { const char* name; int states, flags; Px want; };
    const Case cases[] = {
        { "disabled without its image is dimmed", BTN_ST_DISABLED, 0, { 102, 102, 102 } },
        { "unless told not to dim", BTN_ST_DISABLED, BTN_FL_NO_DIM, { 255, 255, 255 } },
        { "disabled image at full strength", BTN_ST_DISABLED, BTN_FL_IMG_DISABLED, { 90, 90, 90 } },
        { "red tint", 0, BTN_FL_RED_TINT, { 102, 20, 20 } },
    };
    b->img_disabled = grey;
    const int base = b->flags;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        b->states = c.states;
        b->flags = base | c.flags;
        ExpectNear(DrawAndRead(b), c.want);
    }
}

TEST_F(GuiButtonDraw, CrossFadeShowsTheOldStateFadingIntoTheNew)
{
    b->fade_transition_speed = 0.005f;      // 200 ms in, then 200 ms out
    Frame_ms = 100;
    Mouse_X = 60;
    Mouse_Y = 50;
    b->Update();                            // idle -> hovered: the fade starts
    ASSERT_EQ(b->states, BTN_ST_HOVERED);
    // new at 0.5 over the old at 1: half green over red
    ExpectNear(DrawAndRead(b), { 127, 128, 0 });
    // new at 1, old fading: green only
    ExpectNear(DrawAndRead(b), { 0, 255, 0 });
    EXPECT_FLOAT_EQ(b->fade_transition_prev_alpha, 0.5f);
    DrawAndRead(b);
    EXPECT_FLOAT_EQ(b->fade_transition_prev_alpha, 0.0f);

    b->fade_transition_speed = 0;           // without a speed the new state shows at once
    Mouse_X = 0;
    b->Update();
    ExpectNear(DrawAndRead(b), { 255, 0, 0 });
}

namespace {
int RandomCalls = 0;
uint32_t CountingSource() { ++RandomCalls; return 0x12345678u * static_cast<uint32_t>(RandomCalls); }
} // namespace

// A "buy" button sparkles on a time base: one second of frames emits about the same number of
// sparkles at 200 frames a second as at 60.
TEST_F(GuiButtonDraw, BuySparklesFollowTimeNotTheFrameRate)
{
    MB_BTN_Texts[15] = "Buy";
    b->caption = "BUY";
    auto bursts_in_one_second = [&](float frame_ms) {
        RandomCalls = 0;
        PlatRand_SetSource(CountingSource);
        Frame_ms = frame_ms;
        for (float t = 0; t < 1000.0f; t += frame_ms) b->Draw();
        PlatRand_SetSource(nullptr);
        return RandomCalls;
    };
    const int slow = bursts_in_one_second(16.0f);
    const int fast = bursts_in_one_second(5.0f);
    EXPECT_GT(slow, 0);
    EXPECT_NEAR(fast, slow, slow / 10 + 1);
    b->caption = "Play";
    EXPECT_EQ(bursts_in_one_second(16.0f), 0);
    b->states2 = 0x2;                       // the owner's attention sparkle
    EXPECT_GT(bursts_in_one_second(16.0f), 0);
    MB_BTN_Texts[15].clear();
}

// A hovered button's tooltip waits until the pointer has rested a whole idle period, then fades
// in over a third of a second; moving again or leaving the button fades it out fast.
TEST_F(GuiButtonDraw, TooltipWaitsForARestingPointerAndFades)
{
    b->SetInfo_Tooltip(nullptr);
    b->tooltip_ID = 241;
    b->states = BTN_ST_HOVERED;
    Frame_dt_s = 0.1f;
    struct Step { const char* what; int idle; int hovered; float want; };
    const Step steps[] = {
        { "moving", 0, 1, 0.0f },
        { "still moving", 0, 1, 0.0f },
        { "rested", 1, 1, 0.3f },
        { "resting", 2, 1, 0.6f },
        { "resting", 2, 1, 0.9f },
        { "resting", 3, 1, 1.0f },
        { "moving again", 0, 1, 0.0f },
        { "resting again", 1, 1, 0.3f },
        { "left the button", 1, 0, 0.0f },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Mouse_Idle_Count = s.idle;
        b->states = s.hovered ? BTN_ST_HOVERED : 0;
        DrawAndRead(b);
        EXPECT_NEAR(b->tooltip_alpha, s.want, 1e-5);
    }
    b->tooltip_ID = 0;                      // no text: nothing fades in
    Mouse_Idle_Count = 5;
    b->states = BTN_ST_HOVERED;
    DrawAndRead(b);
    EXPECT_FLOAT_EQ(b->tooltip_alpha, 0.0f);
}
