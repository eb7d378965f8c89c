// The tutorial's engine: the trigger test's codes, the arming of each chapter by level and style,
// the placement of the box and the arrow, the click near the arrow, the closing rules, one box at
// a time, and a shown step read from a save.
#include "tests/spells/tut_fixture.h"

#include "scenes/scenes.h"

#include <string>

namespace {

// These tests check the tutorial's engine without playing a game. They write its globals by hand
// (step conditions, timers and done flags, mouse, scroll, hammer meter), call one engine function,
// and read the answer back from the same globals and from the dialog stack. Those globals outlive
// a row and a test, so the setup and the table loops rewrite what a case depends on before the
// call. The tests run from single functions (trigger, arming, placing, click, closing) to whole
// frames through Tut_Update, where arming must come before the update that shows a box.
class Tut : public TutFixture {
protected:
    // The base lays out its state first, then the tutorial is cleaned. Item 31 is marked as not
    // owned because its ownership decides whether step 62 is armed at level 7 and whether its done
    // flags are cleared at level 5.
    void SetUp() override
    {
        TutFixture::SetUp();
        CleanTutorial();
        Shop_SetItemOwned(SHOP_HAMMER_FOLDER, 31, 0);
    }
    // Boxes are closed before the base tears down, the reverse of SetUp, so the next test does not
    // meet a dialog left open by this one.
    void TearDown() override
    {
        CleanTutorial();
        TutFixture::TearDown();
    }
    // Step 48 is left out because it is armed alike in every row of the level table, where it has
    // its own two checks. This name hides the base's version with a parameter, hence the qualified
    // call.
    static std::string Armed() { return TutFixture::Armed(48); }
};

// The codes show the order of the questions: finished (-6), not armed (-5), a box on top (-1 or
// -2), the wrong mode (-7), the delay (-3), shown already (-4), then ready (1). The answers before
// the delay leave the timer alone. Those from the delay on have counted this frame down, so the
// order also decides which situations freeze a delay.
TEST_F(Tut, TheTriggerTestAnswersInItsOrder)
{
    // The call both answers and counts down, so a row states the return value and the timer it
    // must leave behind.
    struct Case {
        const char* name;
        int done, condition, timer;
        const char* top;                    // "conv", "small" or ""
        int mode;
        int code, timer_after;
    };
    // A frame takes 16 ms off. From 500 the timer falls to 484 and the step waits; from 16 it
    // reaches 0 and the step is ready in that same frame; from 0 it goes to -16, as nothing clamps
    // it. A condition of -1 stands for any mode and skips the check for boxes. Other values are
    // tested as a mask, so 0x2001 passes in the castle.
    const Case cases[] = {
        {"finished before anything", 4, 1, 0, "", GAME_MODE_INGAME, -6, 0},
        {"not armed", 0, 0, 0, "", GAME_MODE_INGAME, -5, 0},
        {"a conversation on top: no count-down", 0, 1, 500, "conv", GAME_MODE_INGAME, -1, 500},
        {"the small box on top: no count-down", 0, 1, 500, "small", GAME_MODE_INGAME, -2, 500},
        {"armed for the castle, on the board: no count-down", 0, GAME_MODE_CASTLE, 500, "", GAME_MODE_INGAME, -7, 500},
        {"any mode ignores the conversation", 0, -1, 0, "conv", GAME_MODE_INGAME, 1, -16},
        {"any mode ignores the small box", 0, -1, 500, "small", GAME_MODE_CASTLE, -3, 484},
        {"its delay runs", 0, 1, 500, "", GAME_MODE_INGAME, -3, 484},
        {"the delay ends this frame", 0, 1, 16, "", GAME_MODE_INGAME, 1, 0},
        {"shown already", 1, 1, 0, "", GAME_MODE_INGAME, -4, -16},
        {"ready", 0, 1, 0, "", GAME_MODE_INGAME, 1, -16},
        {"in the castle, armed for castle and board", 0, 0x2001, 0, "", GAME_MODE_CASTLE, 1, -16},
    };
    for (const Case& c : cases) {
        while (Dlg_AnyOpen()) Dlg_Close();
        // The stack has just been emptied, so the box named by the row is alone on it; an empty
        // name leaves no box at all.
        if (std::string(c.top) == "conv") Dlg_Open(nullptr, ConvDlg::UI, nullptr, 1, 0, 0, "Conv");
        if (std::string(c.top) == "small") Dlg_Open(nullptr, TutSmall_UI, nullptr, 0, 0, 0, "Dlg_TutSmall");
        Game_Mode = c.mode;
        // Every row reuses step 30, and the call before has moved its timer, so the flag, the
        // condition and the timer are written anew.
        Tut_Done[30] = c.done;
        Tut_Steps[30].condition = c.condition;
        Tut_Steps[30].timer = c.timer;
        EXPECT_EQ(Tut_CanTrigger(30), c.code) << c.name;
        EXPECT_EQ(Tut_Steps[30].timer, c.timer_after) << c.name;
    }
}

// The expected text lists steps in rising order with their delays in milliseconds, so a step too
// many, a missing one or a changed delay fails the same comparison. The stage is the level times
// 100, for example 1500 at level 15.
TEST_F(Tut, EachLevelArmsItsChapterForItsStyle)
{
    struct Case {
        const char* name;
        int level, style;
        float scroll;
        int hammer2_owned;
        const char* armed;
        int stage;
    };
    // Level 3's timed list is the base of its neighbours: level 4 adds 24 and 26, level 5 adds 29,
    // and the moves style puts 55 and 56 in place of 57.
    const char* l3 = "0/0 10/1000 15/1000 19/0 20/3000 25/1000 57/5000 62/10000";
    // The rows sit where the lists change. Relaxed play drops step 4 at level 2; level 6 changes
    // to another set, which returns unchanged at levels 9 and 15; level 7 adds 21, and 62 as long
    // as the second hammer is not bought; level 16 keeps just 0 and 29.
    const Case cases[] = {
        {"level 1", 1, RELAXED_TIMED, 0, 0, "0/0", 100},
        {"level 1 with the scroll option: the drag hint", 1, RELAXED_TIMED, 1.0f, 0, "0/0 3/0", 100},
        {"level 2 timed", 2, RELAXED_TIMED, 0, 0, "0/0 4/3000 8/4000 10/1000 12/2000 13/500 18/500 49/800 52/0", 200},
        {"level 2 relaxed: no candle", 2, RELAXED_RELAXED, 0, 0, "0/0 8/4000 10/1000 12/2000 13/500 18/500 49/800 52/0",
         200},
        {"level 3 timed", 3, RELAXED_TIMED, 0, 0, l3, 300},
        {"level 3 moves: 55 and 56 instead of 57", 3, RELAXED_MOVES, 0, 0,
         "0/0 10/1000 15/1000 19/0 20/3000 25/1000 55/3000 56/5000 62/10000", 300},
        {"level 4: boxes and portals", 4, RELAXED_TIMED, 0, 0,
         "0/0 10/1000 15/1000 19/0 20/3000 24/2000 25/1000 26/2000 57/5000 62/10000", 400},
        {"level 5: the chest", 5, RELAXED_TIMED, 0, 0,
         "0/0 10/1000 15/1000 19/0 20/3000 25/1000 29/5000 57/5000 62/10000", 500},
        {"level 6", 6, RELAXED_TIMED, 0, 0, "0/0 28/3000 29/5000 35/2000 36/20000 37/500 41/1000", 600},
        {"level 7: mana and the shop again", 7, RELAXED_TIMED, 0, 0,
         "0/0 21/1000 28/3000 29/5000 35/2000 36/20000 37/500 41/1000 62/10000", 700},
        {"level 7, second hammer bought: no shop", 7, RELAXED_TIMED, 0, 1,
         "0/0 21/1000 28/3000 29/5000 35/2000 36/20000 37/500 41/1000", 700},
        {"level 9", 9, RELAXED_TIMED, 0, 0, "0/0 28/3000 29/5000 35/2000 36/20000 37/500 41/1000", 900},
        {"level 15", 15, RELAXED_TIMED, 0, 0, "0/0 28/3000 29/5000 35/2000 36/20000 37/500 41/1000", 1500},
        {"level 16", 16, RELAXED_TIMED, 0, 0, "0/0 29/5000", 1600},
    };
    for (const Case& c : cases) {
        // Clears the conditions armed by the row before; without it they would show up in this
        // level's list.
        Tut_Reset();
        Match_displayedlevel = c.level;
        Relaxed_Mode = c.style;
        User_ScrollSpeed = c.scroll;
        Shop_SetItemOwned(SHOP_HAMMER_FOLDER, 31, c.hammer2_owned);
        Tut_ArmForStage();
        EXPECT_EQ(Armed(), c.armed) << c.name;
        EXPECT_EQ(Tutorial_Step, c.stage) << c.name;
        EXPECT_EQ(Tut_Steps[48].condition, GAME_MODE_CASTLE) << c.name;
        EXPECT_EQ(Tut_Steps[48].timer, 1000) << c.name;
    }
}

TEST_F(Tut, TheShopStepAndTheScrollHintMayComeAgain)
{
    Match_displayedlevel = 5;
    // Steps 62 and 63 start with both flags and 64 with the finished flag alone, so the result
    // tells a full clear from the removal of one bit.
    Tut_Done[62] = TUT_SHOWN | TUT_FINISHED;
    Tut_Done[63] = TUT_SHOWN | TUT_FINISHED;
    Tut_Done[64] = TUT_FINISHED;
    Tut_ArmForStage();
    EXPECT_EQ(Tut_Done[62], 0) << "the second hammer not bought: the shop step again";
    // The finished bit alone goes: 63 keeps its shown bit, and 64, which had nothing else, falls
    // to 0. Step 62 loses both.
    EXPECT_EQ(Tut_Done[63], TUT_SHOWN);
    EXPECT_EQ(Tut_Done[64], 0);

    Tut_Done[62] = TUT_FINISHED;
    // The level is still 5, so ownership is what now keeps the flag.
    Shop_SetItemOwned(SHOP_HAMMER_FOLDER, 31, 1);
    Tut_ArmForStage();
    EXPECT_EQ(Tut_Done[62], TUT_FINISHED) << "bought: it stays finished";

    Match_displayedlevel = 6;                // neither 5 nor 7: left alone
    // The hammer is taken back so that the level alone can explain why step 62 stays finished.
    Shop_SetItemOwned(SHOP_HAMMER_FOLDER, 31, 0);
    Tut_ArmForStage();
    EXPECT_EQ(Tut_Done[62], TUT_FINISHED);
}

// A 1024 x 768 screen; frames 398 x 273 (the large one placed 20 higher), the arrow 120 wide.
TEST_F(Tut, TheBoxGoesBesideItsTargetAndTheArrowPointsAtIt)
{
    // The inputs are the target, the options and the scroll. The outputs are the box's top left
    // corner and the arrow's left edge, with arrow_on 1 for a screen arrow and 2 for a board
    // arrow.
    struct Case {
        const char* name;
        int screen_h;
        int x, y, arrow, flip, large, centred, board, scroll_x, scroll_y;
        int box_x, box_y;
        int arrow_on, arrow_x, arrow_y, arrow_flip;
    };
    // For the target (200, 500) the box lies at x 200 + 119 = 319 and y 500 - 273 = 227, and the
    // arrow at 200 - 60 = 140. At x 40 the arrow would start at -20, so it flips to 40 + 60 = 100.
    // At x 800 the box would pass 1024 and moves to 800 - 398 - 120 = 282. At 512 neither side
    // fits: x is centred at 313 and y climbs two steps of 48 from 227 to 131, while the large box
    // climbs from 207 by 64s to 79.
    const Case cases[] = {
        {"right of and above the target", 768, 200, 500, 1, 0, 0, 0, 0, 0, 0, 319, 227, 1, 140, 500, 0},
        {"near the left edge: the arrow turns to its right", 768, 40, 500, 1, 0, 0, 0, 0, 0, 0, 159, 227, 1, 100, 500, 1},
        {"flip asked", 768, 200, 500, 1, 1, 0, 0, 0, 0, 0, 319, 227, 1, 260, 500, 1},
        {"no arrow", 768, 200, 500, 0, 0, 0, 0, 0, 0, 0, 319, 227, 0, 0, 0, 0},
        {"right overflow: the other side", 768, 800, 500, 1, 0, 0, 0, 0, 0, 0, 282, 227, 1, 740, 500, 0},
        {"too high: pushed down to the margin", 768, 300, 100, 1, 0, 0, 0, 0, 0, 0, 419, 48, 1, 240, 100, 0},
        {"fits neither side: centred, two steps up", 1080, 512, 500, 1, 0, 0, 0, 0, 0, 0, 313, 131, 1, 452, 500, 0},
        {"the large box steps by 64", 1080, 512, 500, 1, 0, 1, 0, 0, 0, 0, 313, 79, 1, 452, 500, 0},
        {"upper target, 50 steps in vain: to the bottom", 768, 512, 300, 1, 0, 0, 0, 0, 0, 0, 313, 447, 1, 452, 300, 0},
        {"lower target, 50 steps in vain: below the top", 768, 512, 700, 1, 0, 0, 0, 0, 0, 0, 313, 321, 1, 452, 700, 0},
        {"centred", 768, 200, 500, 1, 0, 0, 1, 0, 0, 0, 313, 247, 1, 140, 500, 0},
        {"no target: centred on the screen, the arrow at its corner", 768, -1, -1, 1, 0, 0, 0, 0, 0, 0, 432, 48, 1, 253,
         247, 0},
        {"a board target with the scroll", 768, 500, 600, 1, 0, 0, 0, 1, 300, 100, 319, 227, 2, 440, 600, 0},
    };
    for (const Case& c : cases) {
        screen_dx = 1024;
        screen_dy = c.screen_h;
        // The centre has to follow the row's height, since two rows use a screen of 1080 and the
        // others 768.
        Screen_Center_X = 512;
        Screen_Center_Y = c.screen_h / 2;
        Screen_X = c.scroll_x;
        Screen_Y = c.scroll_y;
        // The arrow is cleared so that the row without one is not judged by the arrow of the row
        // before.
        tut_arrow_on = 0;
        Tut_Arrow_X = Tut_Arrow_Y = 0;
        Tut_Arrow_Flip = 0;
        Tut_PlaceBox(c.x, c.y, c.arrow, c.flip, c.large, c.centred, c.board);
        EXPECT_EQ(Tut_Box_X, c.box_x) << c.name;
        EXPECT_EQ(Tut_Box_Y, c.box_y) << c.name;
        EXPECT_EQ(tut_arrow_on, c.arrow_on) << c.name;
        // Without an arrow its position and flip mean nothing, so they are not compared.
        if (c.arrow_on == 0) continue;
        EXPECT_EQ(Tut_Arrow_X, c.arrow_x) << c.name;
        EXPECT_EQ(Tut_Arrow_Y, c.arrow_y) << c.name;
        EXPECT_EQ(Tut_Arrow_Flip, c.arrow_flip) << c.name;
    }
}

// Tut_PlaceBox is given no step number; it marks the one in Tutorial_crt. Step 0 is the exception
// and keeps its flags at 0 after its box is placed.
TEST_F(Tut, PlacingMarksTheStepShownButNeverStepZero)
{
    Tutorial_crt = 0;
    Tut_PlaceBox(200, 500, 1, 0, 0, 0, 0);
    EXPECT_EQ(Tut_Done[0], 0);
    Tutorial_crt = 12;
    Tut_PlaceBox(200, 500, 1, 0, 0, 0, 0);
    EXPECT_EQ(Tut_Done[12], TUT_SHOWN);
}

// The distance is the sum of the x and y differences and must be below 80: 79 counts, 80 does not,
// and 40 + 40 fails although the straight line is about 57. A press is needed as well.
TEST_F(Tut, AClickCountsNearTheArrowBelowEightyPixels)
{
    struct Case {
        const char* name;
        int board, arrow_x, arrow_y, scroll_x, scroll_y, mouse_x, mouse_y, pushed;
        int near;
    };
    // A board arrow is moved by the scroll before it is measured: (500, 600) less (300, 100) is
    // (200, 500), so a mouse at x 279 is 79 away and at 280 it is 80 away.
    const Case cases[] = {
        {"79 away", 0, 100, 100, 0, 0, 179, 100, 1, 1},
        {"80 away", 0, 100, 100, 0, 0, 180, 100, 1, 0},
        {"Manhattan, not straight: 40 + 40", 0, 100, 100, 0, 0, 140, 140, 1, 0},
        {"on the arrow without a press", 0, 100, 100, 0, 0, 100, 100, 0, 0},
        {"a board arrow with the scroll: 79", 1, 500, 600, 300, 100, 279, 500, 1, 1},
        {"a board arrow with the scroll: 80", 1, 500, 600, 300, 100, 280, 500, 1, 0},
        {"a board arrow read as a screen point would be far", 1, 500, 600, 300, 100, 500, 600, 1, 0},
    };
    for (const Case& c : cases) {
        Screen_X = c.scroll_x;
        Screen_Y = c.scroll_y;
        Tut_SetArrow(c.arrow_x, c.arrow_y, 0, c.board);
        Mouse_X = c.mouse_x;
        Mouse_Y = c.mouse_y;
        mouse_left_pushed = c.pushed;
        EXPECT_EQ(Tut_ClickNearTarget(), c.near) << c.name;
    }
    tut_arrow_on = 0;
    mouse_left_pushed = 1;
    Mouse_X = 100;
    Mouse_Y = 100;
    EXPECT_EQ(Tut_ClickNearTarget(), 0) << "no arrow shown";
}

// One step is shown again and again while the closing type and the input vary. The last row sets a
// release, a press near the arrow, a match and an empty meter together under type 0, and the box
// must still stay.
TEST_F(Tut, TheShownBoxClosesByItsClosingType)
{
    struct Case {
        const char* name;
        int type;
        int released, pushed, mouse_x, matched, hammer;
        bool closes;
    };
    const Case cases[] = {
        {"any release", 1, 1, 0, 0, 0, 10, true},
        {"any release: none yet", 1, 0, 1, 0, 0, 10, false},
        {"near the arrow", 2, 0, 1, 150, 0, 10, true},
        {"far from the arrow", 2, 0, 1, 400, 0, 10, false},
        {"a matching swap", 3, 0, 0, 0, 1, 10, true},
        {"a swap without a match", 3, 0, 0, 0, 0, 10, false},
        {"the second matching type", 4, 0, 0, 0, 1, 10, true},
        {"the hammer meter empty", 5, 0, 0, 0, 0, 0, true},
        {"the hammer meter not empty", 5, 0, 0, 0, 0, 10, false},
        {"its own controls only", 0, 1, 1, 150, 1, 0, false},
    };
    for (const Case& c : cases) {
        while (Dlg_AnyOpen()) Dlg_Close();
        // Closing sets the finished flag, so it is cleared for the next showing of step 5.
        Tut_Done[5] = 0;
        // With no scroll the arrow for target 200 stands at x 140, so a mouse at 150 is 10 away
        // and one at 400 is 260 away.
        Screen_X = Screen_Y = 0;
        Tut_Show(5, TUT_BOX_SMALL, TUT_BOX_SMALL, 200, 500, 1, 0, 0);
        // Set after the box is shown, so that the later check for 0 proves that closing lifts a
        // pause.
        Game_paused = 2;
        tut_closing_type = c.type;
        Mouse_L_released = c.released;
        mouse_left_pushed = c.pushed;
        Mouse_X = c.mouse_x;
        Mouse_Y = 500;
        Swap_Matched = c.matched;
        Hammer_Points = c.hammer;
        Tut_Update();
        // The step number and the box must agree: a box gone while its step stays current, or the
        // reverse, fails one of these two checks.
        EXPECT_EQ(Tutorial_crt == -1, c.closes) << c.name;
        EXPECT_EQ(Tut_BoxIsOpen() == 0, c.closes) << c.name;
        if (!c.closes) continue;
        EXPECT_EQ(Tut_Done[5] & TUT_FINISHED, TUT_FINISHED) << c.name;
        EXPECT_EQ(Game_paused, 0) << c.name;
        EXPECT_EQ(tut_arrow_on, 0) << c.name;
        EXPECT_EQ(tut_closing_type, 0) << c.name;
    }
}

// The tutorial's box lies under the conversation, so closing has to take it out from below instead
// of popping whatever is on top.
TEST_F(Tut, ClosingTakesOnlyTheTutorialsOwnBox)
{
    Tut_Show(5, TUT_BOX_SMALL, TUT_BOX_SMALL, 200, 500, 1, 0, 0);
    Dlg_Open(nullptr, ConvDlg::UI, nullptr, 1, 0, 0, "Conv");   // a conversation opened over it
    Tut_Close(1, 1);
    EXPECT_EQ(Dlg_NameList(), "Conv");
    EXPECT_EQ(Tutorial_crt, -1);

    Tut_Close(1, 1);                          // nothing of the tutorial left: the conversation stays
    EXPECT_EQ(Dlg_NameList(), "Conv");
}

TEST_F(Tut, ANewMatchShowsNothingAndASavedStepOutsideTheTableIsNone)
{
    // Each field gets a value different from its reset value first, so the checks below cannot
    // pass on leftovers.
    Tutorial_crt = 17;
    Tutorial_Step = 700;
    Tut_Done[3] = 5;
    Tut_Steps[3].condition = 1;
    Tut_Steps[3].timer = 40;
    Tut_Reset();
    EXPECT_EQ(Tutorial_crt, -1) << "the Esc menu and the room's end wait for -1";
    EXPECT_EQ(Tutorial_Step, 100);
    EXPECT_EQ(Tut_Done[3], 0);
    EXPECT_EQ(Tut_Steps[3].condition, 0);
    EXPECT_EQ(Tut_Steps[3].timer, 0);

    // Steps 0 to 150 are kept and -1 already means none; 151, -2 and a huge number become -1. The
    // first pair names its type and the others take it from there.
    for (const auto& [saved, loaded] : {std::pair{151, -1}, {1000000, -1}, {-2, -1}, {150, 150}, {-1, -1}, {0, 0}}) {
        Tutorial_crt = saved;
        Tut_AfterLoad();
        EXPECT_EQ(Tutorial_crt, loaded) << saved;
    }
    Tutorial_crt = 5000;
    Tut_Update();                              // a bad value never indexes the table
    EXPECT_EQ(Tutorial_crt, -1);
}

TEST_F(Tut, NothingShowsWithTutorialsOff)
{
    Board_FromText("1212\n3434\n1212\n3434");
    Match_displayedlevel = 1;
    Tut_ArmForStage();
    // Level 1 arms step 0 with no delay, so it is already due. The switch alone holds it back, and
    // it shows on the first update after tutorials are back on.
    Tut_Off = 1;
    Tut_Update();
    EXPECT_EQ(Tutorial_crt, -1);
    EXPECT_FALSE(Dlg_AnyOpen());
    Tut_Off = 0;
    Tut_Update();
    EXPECT_EQ(Tutorial_crt, 0);
}

// Level 2 with the candle's step and a coin's step both due: the earlier group's box shows, and
// the later one waits under the paused board.
TEST_F(Tut, OneBoxAtATimeTheEarlierGroupFirst)
{
    Board_FromText("12121\n34C43\n12121\n34343");
    Match_displayedlevel = 2;
    Tut_ArmForStage();
    // Step 0 is due too and would take the screen first; finished, it is refused.
    Tut_Done[0] = TUT_FINISHED;
    // Of the steps level 2 arms for the board, this leaves 4 and 18, and the next line makes both
    // due in the same frame.
    for (int s : {8, 10, 12, 13, 49, 52}) Tut_Steps[s].condition = 0;
    Tut_Steps[4].timer = Tut_Steps[18].timer = 0;
    Tut_Update();
    EXPECT_EQ(Tutorial_crt, 4);
    EXPECT_EQ(Dlg_NameList(), "Dlg_TutBig");
    EXPECT_EQ(Tut_Done[18], 0);
    Tut_Update();
    EXPECT_EQ(Tutorial_crt, 4) << "the coin waits while the box is up";
    Tut_Close(1, 1);
    // Nothing is armed again here: step 18 kept its condition while it waited, so it shows on the
    // first update after the close.
    Tut_Update();
    EXPECT_EQ(Tutorial_crt, 18);
    EXPECT_EQ(Dlg_NameList(), "Dlg_TutBig");
}

// Level 1: the small box of step 0 on top holds every other step's count-down.
TEST_F(Tut, TheSmallBoxHoldsTheOthersDelays)
{
    Board_FromText("12121\n34C43\n12121\n34343");
    Match_displayedlevel = 1;
    Tut_ArmForStage();
    // Step 18 is not in level 1's list, so it is armed by hand, with a delay long enough to still
    // be running.
    Tut_Arm(18, 100);
    Tut_Update();
    EXPECT_EQ(Tutorial_crt, 0);
    EXPECT_EQ(Dlg_NameList(), "Dlg_TutSmall");
    // Read after the first update, which may already have taken a frame off before the box opened;
    // from here on the timer must not move.
    const int timer = Tut_Steps[18].timer;
    Tut_Update();
    Tut_Update();
    EXPECT_EQ(Tut_Steps[18].timer, timer);
    EXPECT_EQ(Tutorial_crt, 0);
}

} // namespace
