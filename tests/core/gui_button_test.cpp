// GUIBtn: the per-frame state machine (hover, press, release inside and outside, drag-out,
// disabled, hidden, owner bits), overlapping buttons, the hit-box edges, the slider knob, the
// background strip, the cross-fade start and the image chosen for each state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/headless_pack.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"

namespace {

// Drives a button through scripted pointer frames and compares its state bits, callback counts and
// the shared mouse edges with expected values. The usual path is SetFrame, which writes the global
// input state, then Update, which reads it, may clear an edge and may call one of the counting
// callbacks. Because input, counters and drag flags are globals, the fixture resets them before
// each test, and order matters: an edge used by one button is gone for the next one updated. Later
// tests cover image choice, deferred freeing and the factories, which derive hit boxes and caption
// positions from image sizes.
int Downs = 0, Ups = 0, Moves = 0, FrameCalls = 0;
int OnDown(GUIBtn*)  { ++Downs; return 0; }
int OnUp(GUIBtn*)    { ++Ups; return 0; }
int OnMove(GUIBtn*)  { ++Moves; return 0; }
int OnFrame(GUIBtn*) { ++FrameCalls; return 0; }

// One frame of scripted input. The edges and the held level are set separately: a press frame has
// push and held at 1, a release frame has release at 1 and held already back at 0.
struct InFrame {
    int x, y;
    int push, release, held;                // left press edge, release edge, held
};

// Stands in for the real input update by writing the same globals that Update reads. Edges that a
// button cleared in the last frame are overwritten here, so each frame starts with exactly the
// edges it was given.
void SetFrame(const InFrame& f)
{
    // The movement has to be taken before Mouse_X and Mouse_Y are overwritten, or it would come
    // out as 0. Going from 110 to 140 gives moved_X = 30, which is what the slider test relies on.
    moved_X = f.x - Mouse_X;
    moved_Y = f.y - Mouse_Y;
    mouse_moved = (moved_X || moved_Y) ? 1 : 0;
    Mouse_X = f.x;
    Mouse_Y = f.y;
    mouse_left_pushed = f.push;
    Mouse_L_released = f.release;
    mouse_L_state = f.held;
}

// A button at (100, 100) with a 50 x 20 hit box: x 100..150 inside, y 101..120 inside.
GUIBtn* MakeButton(int states = 0, int flags = 0)
{
    GUIBtn* b = GUIBtn::Create(7, 100, 100);
    b->SetInfo_Hit(0, 0, 50, 20);
    b->SetInfo_Callback(OnDown, OnUp, OnMove, OnFrame);
    b->states = states;
    // The flags are ORed in after the setters have run, so bits the setters turned on are kept.
    // The caller owns the button and deletes it.
    b->flags |= flags | BTN_FL_SILENT;
    return b;
}

// Gives the tests a known global state. Some start values are chosen so that a change can be seen:
// Drag_Release_Flag begins at -1 because the button writes 0 or 1, and Gripping begins at 1
// because a press must bring it to 0.
class GuiButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        Input_ResetAll();
        Downs = Ups = Moves = FrameCalls = 0;
        Drag_Release_Flag = -1;
        Gripping = 1;
        Scroll_DragFactor = 0;
        GUITooltip::Reset();
    }
};

} // namespace

// Each row plays a list of frames on a new button and checks what is left afterwards. In the
// expected states 0x1 is hovered, 0x2 pressed and 0x4 released, so 0x3 is a button being held and
// 0x5 one that was clicked with the pointer still on it. 0x55 is 0x5 plus the ticked bit 0x10 and
// the selected bit 0x40, which a click must not disturb.
TEST_F(GuiButton, StateMachineTable)
{
    constexpr InFrame ON_PRESS   { 110, 110, 1, 0, 1 };
    constexpr InFrame ON_HOLD    { 110, 110, 0, 0, 1 };
    constexpr InFrame ON_RELEASE { 110, 110, 0, 1, 0 };
    constexpr InFrame ON_IDLE    { 110, 110, 0, 0, 0 };
    constexpr InFrame OFF_PRESS  { 10, 10, 1, 0, 1 };
    constexpr InFrame OFF_HOLD   { 10, 10, 0, 0, 1 };
    constexpr InFrame OFF_IDLE   { 10, 10, 0, 0, 0 };

    struct Case {
        const char* name;
        int states, flags;
        std::vector<InFrame> frames;
        int want_states, downs, ups;
        // A 0 where the last frame had an edge means the button consumed it; a 1 means the edge is
        // still there for whatever is updated next. Disabled and hidden buttons leave the release
        // edge at 1 for that reason.
        int push_left, release_left;        // the edges after the last frame's update
        int drag_release;                   // Drag_Release_Flag afterwards (-1 untouched)
    };
    const Case cases[] = {
        { "hover", 0, 0, { ON_IDLE }, 0x1, 0, 0, 0, 0, -1 },
        { "press on", 0, 0, { ON_PRESS }, 0x3, 1, 0, 0, 0, -1 },
        { "hold on", 0, 0, { ON_PRESS, ON_HOLD }, 0x3, 1, 0, 0, 0, -1 },
        { "press and release on", 0, 0, { ON_PRESS, ON_RELEASE }, 0x5, 1, 1, 0, 0, -1 },
        { "release stays until leaving", 0, 0, { ON_PRESS, ON_RELEASE, ON_IDLE }, 0x5, 1, 1, 0, 0, -1 },
        { "leaving clears everything", 0, 0, { ON_PRESS, ON_RELEASE, OFF_IDLE }, 0x0, 1, 1, 0, 0, -1 },
        { "press off, release on is a click", 0, 0, { OFF_PRESS, OFF_HOLD, ON_RELEASE }, 0x5, 0, 1, 0, 0, -1 },
        { "press on, leave: no click", 0, 0, { ON_PRESS, OFF_HOLD }, 0x0, 1, 0, 0, 0, -1 },
        { "press on, leave with drag-out: a click", 0, BTN_FL_DRAG_OUT, { ON_PRESS, OFF_HOLD }, 0x0, 1, 1, 0, 0, 1 },
        { "drag-out released on the button", 0, BTN_FL_DRAG_OUT, { ON_PRESS, ON_RELEASE }, 0x5, 1, 1, 0, 0, 0 },
        { "press off: edge left for others", 0, 0, { OFF_PRESS }, 0x0, 0, 0, 1, 0, -1 },
        { "disabled ignores everything", BTN_ST_DISABLED, 0, { ON_PRESS, ON_RELEASE }, BTN_ST_DISABLED, 0, 0, 0, 1, -1 },
        { "disabled drops a stale hover", BTN_ST_DISABLED | BTN_ST_HOVERED, 0, { ON_IDLE }, BTN_ST_DISABLED, 0, 0, 0, 0, -1 },
        { "hidden ignores everything", BTN_ST_HIDDEN, 0, { ON_PRESS, ON_RELEASE }, BTN_ST_HIDDEN, 0, 0, 0, 1, -1 },
        { "hidden but always updated is clicked", BTN_ST_HIDDEN, BTN_FL_ALWAYS_UPDATE, { ON_PRESS, ON_RELEASE }, BTN_ST_HIDDEN | 0x5, 1, 1, 0, 0, -1 },
        { "disabled but always updated is never hovered", BTN_ST_DISABLED, BTN_FL_ALWAYS_UPDATE, { ON_PRESS, ON_RELEASE }, BTN_ST_DISABLED, 0, 0, 0, 1, -1 },
        { "owner bits survive a click", BTN_ST_TICKED | BTN_ST_SELECTED, 0, { ON_PRESS, ON_RELEASE }, 0x55, 1, 1, 0, 0, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one test, so the fixture's reset is repeated by hand. Without it the
        // counters would add up from row to row and the first frame's movement would depend on
        // where the previous row left the pointer.
        SetUp();
        GUIBtn* b = MakeButton(c.states, c.flags);
        for (const InFrame& f : c.frames) {
            SetFrame(f);
            b->Update();
        }
        EXPECT_EQ(b->states, c.want_states);
        EXPECT_EQ(Downs, c.downs);
        EXPECT_EQ(Ups, c.ups);
        EXPECT_EQ(mouse_left_pushed, c.push_left);
        EXPECT_EQ(Mouse_L_released, c.release_left);
        EXPECT_EQ(Drag_Release_Flag, c.drag_release);
        delete b;
    }
}

// The fixture starts with Gripping at 1 and the drag factor at 0, so both expected values can only
// come from this press. It takes two steps: Update records the press, and Board_TakeButtonPress
// then acts on it.
TEST_F(GuiButton, APressEndsTheBoardGripAndSetsTheFlingFactor)
{
    GUIBtn* b = MakeButton();
    SetFrame({ 110, 110, 1, 0, 1 });
    b->Update();
    Board_TakeButtonPress();                 // the board view reads the button's flag
    EXPECT_EQ(Gripping, 0);
    EXPECT_FLOAT_EQ(Scroll_DragFactor, 3.0f);
    delete b;
}

// Both buttons cover the same pixels, so the order of the Update calls alone decides which one is
// clicked. The first clears the press edge and later the release edge, and the second finds
// neither. Hovering is not exclusive, which is why the second still ends at 0x1.
TEST_F(GuiButton, OnlyTheFirstOfTwoOverlappingButtonsTakesTheClick)
{
    GUIBtn* first = MakeButton();
    GUIBtn* second = MakeButton();
    SetFrame({ 110, 110, 1, 0, 1 });
    first->Update();
    second->Update();
    SetFrame({ 110, 110, 0, 1, 0 });
    first->Update();
    second->Update();
    EXPECT_EQ(Downs, 1);
    EXPECT_EQ(Ups, 1);
    EXPECT_EQ(first->states, 0x5);
    EXPECT_EQ(second->states, 0x1);         // hovered, but saw no edge
    delete first;
    delete second;
}

// Only the top comparison is strict: y must be greater than 100 but may equal 120, while x may
// equal both 100 and 150. The 50 x 20 box therefore accepts 51 columns and 20 rows. The final
// check separates the two queries, since IsHovered also reports 0 for a disabled button under the
// pointer.
TEST_F(GuiButton, HitBoxTopEdgeIsOutsideTheOtherEdgesInside)
{
    struct Case { int x, y, inside; };
    const Case cases[] = {
        { 110, 100, 0 }, { 110, 101, 1 }, { 110, 120, 1 }, { 110, 121, 0 },
        { 100, 110, 1 }, { 99, 110, 0 },  { 150, 110, 1 }, { 151, 110, 0 },
    };
    GUIBtn* b = MakeButton();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Mouse_X = c.x;
        Mouse_Y = c.y;
        EXPECT_EQ(b->IsUnderMouse(), c.inside);
        EXPECT_EQ(b->IsHovered(), c.inside);
    }
    b->states = BTN_ST_DISABLED;
    Mouse_X = Mouse_Y = 110;
    EXPECT_EQ(b->IsHovered(), 0);
    delete b;
}

// The move callback needs both movement and the pointer on the button, so of the three frames only
// the first counts. The frame callback has no such condition and runs on each of the three
// updates, including the one with the pointer outside.
TEST_F(GuiButton, MouseMoveAndFrameCallbacks)
{
    GUIBtn* b = MakeButton();
    SetFrame({ 110, 110, 0, 0, 0 });        // entering is a move
    b->Update();
    SetFrame({ 110, 110, 0, 0, 0 });        // resting
    b->Update();
    SetFrame({ 10, 10, 0, 0, 0 });          // moving off
    b->Update();
    EXPECT_EQ(Moves, 1);
    EXPECT_EQ(FrameCalls, 3);
    delete b;
}

TEST_F(GuiButton, UnsetCallbacksAreSkipped)
{
    // Created directly rather than through MakeButton, which would install the four counting
    // callbacks.
    GUIBtn* b = GUIBtn::Create(1, 100, 100);
    b->SetInfo_Hit(0, 0, 50, 20);
    b->flags = BTN_FL_SILENT | BTN_FL_DRAG_OUT;
    SetFrame({ 110, 110, 1, 0, 1 });
    b->Update();
    SetFrame({ 10, 10, 0, 0, 1 });
    b->Update();
    // The 0 was written by the press on a drag-out button, replacing the fixture's -1. Leaving the
    // button would have raised it to 1 if there were an up callback to run.
    EXPECT_EQ(Drag_Release_Flag, 0);        // no callback: the drag-out sets nothing
    SetFrame({ 110, 110, 0, 1, 0 });
    b->Update();
    EXPECT_EQ(b->states, 0x5);
    delete b;
}

// Registering a tooltip works the opposite way to taking a click: the pointer is not consumed, so
// a later button replaces the one registered before it. A disabled button without the flag
// registers nothing.
TEST_F(GuiButton, ADisabledButtonUnderThePointerRegistersItsTooltipWhenAsked)
{
    GUIBtn* plain = MakeButton(BTN_ST_DISABLED);
    GUIBtn* asks = MakeButton(BTN_ST_DISABLED, BTN_FL_DISABLED_TOOLTIP);
    GUIBtn* asks_too = MakeButton(BTN_ST_DISABLED, BTN_FL_DISABLED_TOOLTIP);
    SetFrame({ 110, 110, 0, 0, 0 });
    plain->Update();
    EXPECT_EQ(GUITooltip_Btn, nullptr);
    asks->Update();
    asks_too->Update();
    EXPECT_EQ(GUITooltip_Btn, asks_too);    // the one updated last wins
    // Clears the earlier registration, so that the null pointer expected below shows that this
    // last update added none.
    GUITooltip::Reset();
    SetFrame({ 10, 10, 0, 0, 0 });
    asks->Update();
    EXPECT_EQ(GUITooltip_Btn, nullptr);     // not under the pointer
    delete plain;
    delete asks;
    delete asks_too;
}

// Once grabbed, a slider knob stays pressed while the left button is held, even with the pointer
// far off its hit box, whereas an ordinary button drops its pressed bit on leaving. Releasing off
// the knob ends the drag without calling the up callback.
TEST_F(GuiButton, SliderKnobFollowsTheHeldPointerOffTheKnobAndStopsAtItsEnds)
{
    GUIBtn* k = MakeButton();               // knob at x 100, hit box 100..150
    k->Slider_Setup(60, 200);
    k->SetInfo_Caption("50%", nullptr, -1, 0, 0, 0, 5, 5);
    SetFrame({ 110, 110, 1, 0, 1 });        // grab it
    k->Update();
    EXPECT_EQ(k->states & BTN_ST_PRESSED, BTN_ST_PRESSED);

    // the knob moves by the pointer's movement, held to 60..200
    struct Step { int mouse_x, mouse_y, want_x; };
    // The knob adds up movements instead of jumping to the pointer, and the part cut off by a
    // clamp is not remembered. Pointer 140 to 250 would take the knob from 130 to 240, held at
    // 200; coming back to 210 then moves it by -40 to 160 at once, although the pointer is still
    // beyond the maximum.
    const Step steps[] = {
        { 140, 110, 130 },                  // follows the movement
        { 140, 300, 130 },                  // off the knob, no horizontal movement: stays
        { 250, 300, 200 },                  // 130 + 110, clamped at the maximum
        { 210, 300, 160 },                  // off the knob, still following
        { -50, 300, 60 },                   // 160 - 260, clamped at the minimum
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.mouse_x);
        SetFrame({ s.mouse_x, s.mouse_y, 0, 0, 1 });
        k->Update();
        // The hit box and the caption must travel with the knob, also when it is clamped. With x
        // at 200 the box is 200..250 and the caption, set 5 pixels in, is at 205.
        EXPECT_EQ(static_cast<int>(k->x), s.want_x);
        EXPECT_FLOAT_EQ(k->hit_x_left, static_cast<float>(s.want_x));
        EXPECT_FLOAT_EQ(k->hit_x_right, static_cast<float>(s.want_x + 50));
        EXPECT_DOUBLE_EQ(k->caption_x, s.want_x + 5.0);
        EXPECT_EQ(k->states & BTN_ST_PRESSED, BTN_ST_PRESSED);
    }
    SetFrame({ -50, 300, 0, 1, 0 });        // released off the knob
    k->Update();
    EXPECT_EQ(k->states & 0x7, 0);
    EXPECT_EQ(Ups, 0);
    SetFrame({ 300, 300, 0, 0, 0 });        // moving now leaves it where it is
    k->Update();
    EXPECT_EQ(static_cast<int>(k->x), 60);
    delete k;
}

// The strip stands at frame 0 until the run bit is set, then steps through its 3 frames once and
// clears the bit itself. With a 20 ms period and 16 ms updates, frames 1 and 2 each last two
// updates. Twelve updates run well past the end to show that it does not loop.
TEST_F(GuiButton, BackgroundStripPlaysOnceWhenStarted)
{
    GUIBtn* b = MakeButton();
    b->flags |= BTN_FL_IMG_BG;
    b->img_bg_count = 3;
    b->img_bg_anim_period = 20;
    Frame_ms = 16;
    SetFrame({ 10, 10, 0, 0, 0 });
    b->Update();
    EXPECT_EQ(b->img_bg_crt, 0);            // not started
    b->states |= BTN_ST_BG_RUN;
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        b->Update();
        seen.push_back(b->img_bg_crt);
    }
    // timer 0 -> -16: frame 1, timer 20; 4, -12: frame 2; 8, -8: back to 0 and stopped
    EXPECT_EQ(seen, (std::vector<int>{ 1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(b->states & BTN_ST_BG_RUN, 0);
    delete b;
}

// Update only starts a fade and does not advance it; the alphas move on in Draw. Without a speed
// the new state is at full strength straight away, even though the button has just become hovered.
TEST_F(GuiButton, AStateChangeStartsTheCrossFadeOnlyWithASpeed)
{
    GUIBtn* b = MakeButton();
    SetFrame({ 110, 110, 0, 0, 0 });
    b->Update();
    EXPECT_FLOAT_EQ(b->fade_transition_new_alpha, 1.0f);
    EXPECT_FLOAT_EQ(b->fade_transition_prev_alpha, 0.0f);

    GUIBtn* w = MakeButton();
    w->fade_transition_speed = 0.005f;
    // The pointer is still where the SetFrame above put it, so this first update takes the button
    // from state 0 to hovered and starts the fade: the old state is stored and shown at 1, the new
    // one at 0.
    w->Update();
    EXPECT_EQ(w->fade_transition_prev_states, 0);
    EXPECT_FLOAT_EQ(w->fade_transition_new_alpha, 0.0f);
    EXPECT_FLOAT_EQ(w->fade_transition_prev_alpha, 1.0f);
    // Set by hand to stand for a fade under way. If an update without a state change restarted the
    // fade, this would fall back to 0.
    w->fade_transition_new_alpha = 0.5f;
    w->Update();                            // no change: the fade runs on
    EXPECT_FLOAT_EQ(w->fade_transition_new_alpha, 0.5f);
    delete b;
    delete w;
}

// Setup clears states, flags, caption and callbacks and puts alpha and scale back to 1, but keeps
// the position, the hit box and the owner's data. Code that calls it on a button in use has to set
// the flags and callbacks again.
TEST_F(GuiButton, SetupKeepsPlaceHitBoxAndOwnerData)
{
    GUIBtn* b = MakeButton(BTN_ST_TICKED, BTN_FL_TOOLTIP);
    b->data1 = 42;
    b->caption = "Play";
    b->Setup();
    EXPECT_EQ(b->states, 0);
    EXPECT_EQ(b->flags, 0);
    EXPECT_EQ(b->caption, "");
    EXPECT_EQ(b->On_MouseLeftUp, nullptr);
    EXPECT_FLOAT_EQ(b->alpha, 1.0f);
    EXPECT_FLOAT_EQ(b->img_selected_scale, 1.0f);
    EXPECT_EQ(b->data1, 42);
    EXPECT_DOUBLE_EQ(b->x, 100.0);
    EXPECT_FLOAT_EQ(b->hit_x_right, 150.0f);
    delete b;
}

// SetPos shifts what is already there and does not measure images. Moving from (100, 100) to (40,
// 300) is a shift of -60 and +200, so the right edge goes from 150 to 90 and the caption from
// (125, 110) to (65, 310).
TEST_F(GuiButton, SetPosMovesHitBoxAndCaptionByTheSameDifference)
{
    GUIBtn* b = MakeButton();
    b->SetInfo_Caption("OK", nullptr, 1, 2, 3, BTN_FL_CAPTION_CENTRED, 25, 10);
    EXPECT_EQ(b->flags & BTN_FL_CAPTION_CENTRED, BTN_FL_CAPTION_CENTRED);
    b->SetPos(40, 300);
    EXPECT_FLOAT_EQ(b->hit_x_left, 40.0f);
    EXPECT_FLOAT_EQ(b->hit_y_top, 300.0f);
    EXPECT_FLOAT_EQ(b->hit_x_right, 90.0f);
    EXPECT_FLOAT_EQ(b->hit_y_bottom, 320.0f);
    EXPECT_DOUBLE_EQ(b->caption_x, 65.0);
    EXPECT_DOUBLE_EQ(b->caption_y, 310.0);
    delete b;
}

// Which image Draw shows: disabled, then pressed over it, hovered and ticked when nothing yet,
// the replacing selected image over all, the default last.
TEST_F(GuiButton, ImageChoiceByStateAndFlags)
{
    // Made-up addresses are enough here because the test only compares the pointer it gets back.
    // The button must not be drawn while it holds them.
    PlatImage* const DEF = reinterpret_cast<PlatImage*>(0x10);
    PlatImage* const HOV = reinterpret_cast<PlatImage*>(0x20);
    PlatImage* const PRE = reinterpret_cast<PlatImage*>(0x30);
    PlatImage* const CHK = reinterpret_cast<PlatImage*>(0x40);
    PlatImage* const SEL = reinterpret_cast<PlatImage*>(0x50);
    PlatImage* const DIS = reinterpret_cast<PlatImage*>(0x60);
    // The flags that say which images are present. They are a different set of bits from the
    // states although the numbers overlap: 0x40 in the states means selected, while 0x40 in the
    // flags means there is a disabled image.
    constexpr int ALL = 0x1 | 0x2 | 0x4 | 0x10 | 0x20 | 0x40;
    struct Case { int states, flags; PlatImage* want; int frame; };
    const Case cases[] = {
        { 0x0,  ALL, DEF, 1 },
        { 0x1,  ALL, HOV, 2 },
        { 0x3,  ALL, PRE, 3 },
        { 0x2,  ALL, PRE, 3 },
        { 0x5,  ALL, HOV, 2 },              // released shows hovered
        { 0x10, ALL, CHK, 4 },
        { 0x11, ALL, HOV, 2 },              // hovered wins over ticked
        { 0x20, ALL, DIS, 0 },
        { 0x22, ALL, PRE, 3 },              // pressed overrides disabled
        { 0x40, ALL, DEF, 1 },              // selected is an overlay without 0x400
        { 0x41, ALL | 0x400, SEL, 5 },
        { 0x20, ALL & ~0x40, DEF, 1 },      // no disabled image: the default, dimmed
        { 0x1,  0x1, DEF, 1 },              // no hovered image
        { 0x1,  0x0, nullptr, 0 },
    };
    GUIBtn* b = MakeButton();
    b->img_default = DEF;  b->img_default_crt = 1;
    b->img_hovered = HOV;  b->img_hovered_crt = 2;
    b->img_pressed = PRE;  b->img_pressed_crt = 3;
    b->img_check = CHK;    b->img_check_crt = 4;
    b->img_selected = SEL; b->img_selected_crt = 5;
    b->img_disabled = DIS;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.states << " " << c.flags);
        b->flags = c.flags;
        // Starts at a value no row expects, so ChooseImage has to write the frame in every case,
        // including the one that finds no image and reports frame 0.
        int frame = -1;
        EXPECT_EQ(b->ChooseImage(c.states, &frame), c.want);
        EXPECT_EQ(frame, c.frame);
    }
    delete b;
}

namespace {
// Asks for the button to be freed from within its own click callback. Update is still running on
// that object when this returns, so the request is only queued.
int FreeSelf(GUIBtn* b) { ++Ups; GUIBtn_FreeLater(b); return 0; }
} // namespace

// The button has to outlive the callback, because the rest of Update and of the frame may still
// read it. Ownership passes to the pending list, so the test does not delete it, and after the
// dialog pass b must no longer be used.
TEST_F(GuiButton, AButtonFreedByItsOwnClickLivesUntilTheNextFramesDialogPass)
{
    GUIBtn* b = MakeButton();
    b->On_MouseLeftUp = FreeSelf;
    SetFrame({ 110, 110, 1, 0, 1 });
    b->Update();
    SetFrame({ 110, 110, 0, 1, 0 });
    b->Update();                            // frees itself from inside its own Update
    EXPECT_EQ(Ups, 1);
    EXPECT_EQ(b->states, 0x5);              // still there for the rest of the frame
    GUIBtn_FreeLater(b);                    // asked twice, freed once
    Dlg_HandleUI();                         // the next frame frees it
}

// ---- factories ----------------------------------------------------------------------------

namespace {

// Makes a one-colour image of a given size. The tests below depend on its width and height, not
// its colour. The caller frees it.
PlatImage* Solid(int w, int h)
{
    PlatPixmap pm;
    pm.w = w;
    pm.h = h;
    pm.px.assign(static_cast<size_t>(w * h), 0xFF808080u);
    return PlatDraw_ImageFromPixmap(pm, 0);
}

// Does nothing; the factory tests only compare its address with the callback stored in the button.
int Clicked(GUIBtn*) { return 0; }

} // namespace

TEST_F(GuiButton, MessageBoxFactoriesPlaceTheirButtonsAndCaptions)
{
    // The dialog images are globals shared with other code, so they are set aside and put back at
    // the end. A fatal ASSERT in between would return early and leave the test images in place.
    PlatImage* saved[6] = { img_btn0_default1, img_btn0_hovered1, img_btn0_pressed1,
                            img_btn3_default, img_btn3_hovered, img_btn3_pressed };
    img_btn0_default1 = Solid(180, 40);
    img_btn0_hovered1 = Solid(186, 46);     // the hovered image gives the hit box
    img_btn0_pressed1 = Solid(186, 46);
    img_btn3_default = Solid(170, 50);
    img_btn3_hovered = Solid(180, 52);
    img_btn3_pressed = Solid(180, 52);
    MB_BTN_Texts[0] = "Yes";
    MB_BTN_Texts[1] = "No";

    GUIBtn* slot[5];
    // The text index is s % 2, so even slots say "Yes" and odd ones "No". Slot 4 has no place of
    // its own and lands on the frame's corner, which makes it the origin for measuring the others
    // wherever the frame lies on the screen.
    for (int s = 0; s < 5; ++s) slot[s] = GUIBtn::Dlg_2Btn_Create(s % 2, s, Clicked, 28);
    // slots 0..3 lie 210 down at 6, 202, 0 and 200 across; any other slot at the frame corner
    const int bx = static_cast<int>(slot[4]->x), by = static_cast<int>(slot[4]->y);
    const int want[4][2] = { { 6, 210 }, { 202, 210 }, { 0, 210 }, { 200, 210 } };
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(static_cast<int>(slot[s]->x) - bx, want[s][0]);
        EXPECT_EQ(static_cast<int>(slot[s]->y) - by, want[s][1]);
    }
    GUIBtn* yes = slot[0];
    EXPECT_EQ(yes->id, 0);
    EXPECT_EQ(yes->caption, "Yes");
    EXPECT_EQ(slot[1]->caption, "No");
    EXPECT_EQ(yes->On_MouseLeftUp, Clicked);
    EXPECT_EQ(yes->On_MouseLeftDown, nullptr);
    // Compared as a whole and not masked, so a factory that starts setting one more flag fails
    // here.
    EXPECT_EQ(yes->flags, BTN_FL_IMG_DEFAULT | BTN_FL_IMG_HOVERED | BTN_FL_IMG_PRESSED | BTN_FL_CAPTION_CENTRED);
    EXPECT_EQ(yes->caption_r, 231);
    EXPECT_EQ(yes->caption_b, 253);
    // The caption is centred on the hovered image: 186 / 2 = 93 and 46 / 2 = 23. The default
    // image, 180 wide, would have given 90.
    EXPECT_DOUBLE_EQ(yes->caption_x, yes->x + 93);
    EXPECT_DOUBLE_EQ(yes->caption_y, yes->y + 23);
    EXPECT_FLOAT_EQ(yes->hit_x_right - yes->hit_x_left, 186.0f);
    EXPECT_FLOAT_EQ(yes->hit_y_bottom - yes->hit_y_top, 46.0f);
    EXPECT_FLOAT_EQ(yes->hit_x_left, static_cast<float>(yes->x));

    GUIBtn* one = GUIBtn::Dlg_1Btn_Create(1, Clicked, 28);
    EXPECT_EQ(static_cast<int>(one->x) - bx, 107);
    EXPECT_EQ(static_cast<int>(one->y) - by, 215);

    // the big box's buttons: centred on the frame's x, then placed with their hit box
    struct Big { int slot, x, y; };
    // The first two rows subtract 90, half of the 180-pixel hovered image, so those buttons are
    // centred on x = 500. Slot 2 is 88 to the right and 190 down from the given point, and slot 7,
    // which has no place of its own, stays at the point itself.
    const Big bigs[] = { { 0, 500 - 90, 300 + 120 }, { 1, 500 - 90, 300 + 190 }, { 2, 588, 490 },
                         { 7, 500, 300 } };
    for (const Big& g : bigs) {
        SCOPED_TRACE(g.slot);
        GUIBtn* b = GUIBtn::Dlg_2BtnBig_Create(0, g.slot, Clicked, 28, 500, 300);
        EXPECT_EQ(static_cast<int>(b->x), g.x);
        EXPECT_EQ(static_cast<int>(b->y), g.y);
        EXPECT_FLOAT_EQ(b->hit_x_left, static_cast<float>(g.x));
        EXPECT_FLOAT_EQ(b->hit_y_bottom, static_cast<float>(g.y + 52));
        EXPECT_DOUBLE_EQ(b->caption_x, g.x + 90.0);
        EXPECT_EQ(b->img_default, img_btn3_default);
        delete b;
    }

    // a standard button takes its hit box from the first image it has of hovered, default, pressed
    GUIBtn* std1 = GUIBtn::Std1_Create(5, 40, 50, Clicked, img_btn3_default, nullptr, img_btn0_pressed1,
                                       "Play", 28);
    EXPECT_EQ(std1->id, 5);
    // There is no hovered image, so the 170 x 50 default gives the size: 40 + 170 and 50 + 50. The
    // pressed image, 186 x 46, is passed over because it comes last in the order.
    EXPECT_FLOAT_EQ(std1->hit_x_right, 40.0f + 170.0f);
    EXPECT_FLOAT_EQ(std1->hit_y_bottom, 50.0f + 50.0f);
    EXPECT_EQ(std1->caption, "Play");

    for (GUIBtn* b : slot) delete b;
    delete one;
    delete std1;
    // Several buttons used the same images, so these are freed once, after the buttons that point
    // at them are gone.
    for (PlatImage* img : { img_btn0_default1, img_btn0_hovered1, img_btn0_pressed1, img_btn3_default,
                            img_btn3_hovered, img_btn3_pressed })
        PlatDraw_FreeImage(img);
    img_btn0_default1 = saved[0]; img_btn0_hovered1 = saved[1]; img_btn0_pressed1 = saved[2];
    img_btn3_default = saved[3];  img_btn3_hovered = saved[4];  img_btn3_pressed = saved[5];
    MB_BTN_Texts[0].clear();
    MB_BTN_Texts[1].clear();
}

// The flag passed in does two jobs: it picks the slot that receives the image, count and period,
// and it is added to the button's flags. The right edge stays at 150, where the 10-pixel image
// would have made it 110.
TEST_F(GuiButton, SetInfoImg2StoresOneSlotAndTheFlagWithoutTouchingTheHitBox)
{
    GUIBtn* b = MakeButton();
    PlatImage* img = Solid(10, 10);
    b->SetInfo_Img2(img, BTN_FL_IMG_CHECK, 4, 80);
    EXPECT_EQ(b->img_check, img);
    EXPECT_EQ(b->img_check_count, 4);
    EXPECT_EQ(b->img_check_anim_period, 80);
    EXPECT_EQ(b->flags & BTN_FL_IMG_CHECK, BTN_FL_IMG_CHECK);
    EXPECT_FLOAT_EQ(b->hit_x_right, 150.0f);
    b->SetInfo_Img2(img, BTN_FL_IMG_DISABLED, 1, 0);
    EXPECT_EQ(b->img_disabled, img);
    delete b;
    PlatDraw_FreeImage(img);
}

// Unlike SetPos, this call discards the old 50 x 20 box and builds a new one from the hovered
// image: 300 + 31 and 200 + 17. The caption goes to the middle using whole numbers, 31 / 2 = 15
// and 17 / 2 = 8.
TEST_F(GuiButton, SetInfoXyChangeReplacesTheHitBoxFromTheHoveredImage)
{
    GUIBtn* b = MakeButton();
    b->img_hovered = Solid(31, 17);
    b->flags |= BTN_FL_CAPTION_CENTRED;
    b->SetInfo_xy_Change(300, 200);
    EXPECT_FLOAT_EQ(b->hit_x_left, 300.0f);
    EXPECT_FLOAT_EQ(b->hit_x_right, 331.0f);
    EXPECT_FLOAT_EQ(b->hit_y_bottom, 217.0f);
    EXPECT_DOUBLE_EQ(b->caption_x, 315.0);   // halves truncated
    EXPECT_DOUBLE_EQ(b->caption_y, 208.0);
    PlatDraw_FreeImage(b->img_hovered);
    delete b;
}

TEST_F(GuiButton, Std2LoadsItsImagesByPrefixAndAFailedImageStillSetsItsFlag)
{
    Test_HeadlessWithPack();
    // The dialog images come from a separate build step, so the test is skipped when they are not
    // in the pack.
    if (!PlatPack_Find("./images/gui/dlgs/btn0_hovered.png")) GTEST_SKIP() << "no dialog images built";

    GUIBtn* b = GUIBtn::Std2_Create(3, 20, 30, Clicked, "./images/gui/dlgs/btn0", "Options", 28);
    // Fatal checks, because the size queries below need a real image.
    ASSERT_NE(b->img_default, nullptr);
    ASSERT_NE(b->img_hovered, nullptr);
    ASSERT_NE(b->img_pressed, nullptr);
    const int w = PlatDraw_ImageWidth(b->img_hovered), h = PlatDraw_ImageHeight(b->img_hovered);
    EXPECT_FLOAT_EQ(b->hit_x_right, 20.0f + w);
    EXPECT_FLOAT_EQ(b->hit_y_bottom, 30.0f + h);
    EXPECT_DOUBLE_EQ(b->caption_x, 20.0 + w / 2);
    EXPECT_EQ(b->flags, 0x7 | BTN_FL_CAPTION_CENTRED);

    // no such tick image: the flag is set all the same, and a ticked button shows the default
    static std::vector<std::string> asked;
    asked.clear();
    Img_RequestHook = [](const ImgRequest& r) { asked.push_back(r.path); };
    b->SetInfo_Img("./images/gui/dlgs/no_such_button", BTN_FL_IMG_CHECK, 1, 0, 0, 0);
    // The hook is global and is removed right after the one call of interest, so later image loads
    // are not recorded.
    Img_RequestHook = nullptr;
    EXPECT_EQ(asked, std::vector<std::string>{ "./images/gui/dlgs/no_such_button_checked.png" });
    EXPECT_EQ(b->img_check, nullptr);
    EXPECT_EQ(b->flags & BTN_FL_IMG_CHECK, BTN_FL_IMG_CHECK);
    // A set flag alone does not mean an image exists. The choice also looks at the pointer, so a
    // failed load falls back to the default image. The frame argument may be null.
    EXPECT_EQ(b->ChooseImage(BTN_ST_TICKED, nullptr), b->img_default);
    for (PlatImage* img : { b->img_default, b->img_hovered, b->img_pressed }) PlatDraw_FreeImage(img);
    delete b;
}
