// A running conversation at a fixed 16 ms frame with input given as the platform gives it: how
// each start is taken (the file's flags, 10000 + id, replacing a running one, failures and ids
// no table holds), what moves a line on, the fades, Esc, the end set from outside, and what is
// remembered as seen.
#include "tests/scenes/conv_fixture.h"

#include "board/board_play.h"
#include "platform/plat_input.h"
#include "spells/spells.h"

namespace {

// Runs conversations on a real software screen, so that starts which take a still of the screen
// have pixels to copy. The screen is opened once for the whole suite, while the conversation file
// is loaded again for each test.
class ConvRun : public ConvTest {
protected:
    static void SetUpTestSuite()
    {
        ConvTest::SetUpTestSuite();
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 1024, 768, false));
    }
    void SetUp() override
    {
        ConvTest::SetUp();
        // Must match the size the suite opened, because the still taken at a start is expected to
        // be 1024 x 768.
        screen_dx = 1024;
        screen_dy = 768;
        Load(CONV_TWO_PEOPLE);
    }
    // Captures what the start prints, so refusals and failures can be checked by their message.
    // Tests that expect a normal start ignore the result.
    std::string Start(int id, int flags)
    {
        testing::internal::CaptureStdout();
        ConvDlg::Start(id, flags);
        return testing::internal::GetCapturedStdout();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) Frame();
    }
};

// The ui function of a second dialog placed under a conversation, so a test can tell whether
// closing the conversation touches its neighbour.
int Other_Ui() { return 0; }

} // namespace

TEST_F(ConvRun, StartOpensTheBoxWithTheFilesFlags)
{
    struct { int id; int modal; bool grabbed; } cases[] = {
        {1, 0, false},                          // file flags 0
        {3, 1, false},                          // file flags 4: modal
        {5, 0, true},                           // file flags 1: over a still of the screen
        {10003, 0, false},                      // 10000 + id: flag 2 only, whatever the file says
        {10005, 0, false},
    };
    for (const auto& c : cases) {
        // Brings 10003 back to 3, the table entry that both ways of starting share.
        const int id = c.id % CONV_START_ADD_FLAG2;
        Start(c.id, 0);
        ASSERT_EQ(Dlg_Names(), std::vector<std::string>{"ConvDlg"}) << c.id;
        EXPECT_TRUE(Conv_IsOnTop());
        EXPECT_EQ(Dlg_TopIsModal(), c.modal) << c.id;
        EXPECT_EQ(ConvDlgs[id].img_bg != nullptr, c.grabbed) << c.id;
        EXPECT_EQ(conv_dlg_crt_id, id);
        EXPECT_EQ(conv_dlg_crt, &ConvDlgs[id]);
        // 1 means started; it becomes 2 only when the conversation finishes.
        EXPECT_EQ(Dialog_Seen[id], 1);
        EXPECT_EQ(Line(), 0);
        EXPECT_EQ(conv_line_state, 0);
        EXPECT_EQ(conv_alpha, 0.0f);
        while (Dlg_AnyOpen()) Dlg_Close();
        // Ids 5 and 10005 use the same entry, so a still left from the first could make the second
        // look grabbed.
        if (ConvDlgs[id].img_bg) {
            PlatDraw_FreeImage(ConvDlgs[id].img_bg);
            ConvDlgs[id].img_bg = nullptr;
        }
    }
}

TEST_F(ConvRun, TheStartFlagsOneAndFourOverrideTheFile)
{
    // Dialog 1 has file flags 0, so both effects checked below can only come from the flags given
    // here.
    Start(1, CONV_FL_GRAB | CONV_FL_MODAL);
    EXPECT_EQ(Dlg_TopIsModal(), 1);
    ASSERT_NE(ConvDlgs[1].img_bg, nullptr);
    EXPECT_EQ(PlatDraw_ImageWidth(ConvDlgs[1].img_bg), 1024);
    EXPECT_EQ(PlatDraw_ImageHeight(ConvDlgs[1].img_bg), 768);
}

TEST_F(ConvRun, ANewStartReplacesTheRunningOneWithoutFinishingIt)
{
    Start(1, 0);
    Frames(3);
    Start(2, 0);
    EXPECT_EQ(Dlg_Names(), std::vector<std::string>{"ConvDlg"});
    // Still 1 and not 2: being replaced does not count as finishing, and the last finished id
    // stays -1 as well.
    EXPECT_EQ(Dialog_Seen[1], 1);
    EXPECT_EQ(Dialog_Seen[2], 1);
    EXPECT_EQ(conv_dlg_last_finished, -1);
    EXPECT_EQ(conv_dlg_crt_id, 2);
}

TEST_F(ConvRun, AStartOverAnotherDialogLeavesItOpen)
{
    // Opened first, so it lies under the conversation; the names are listed from the bottom up.
    Dlg_Open(nullptr, Other_Ui, nullptr, 0, 0, 0, "Other");
    Start(1, 0);
    EXPECT_EQ(Dlg_Names(), (std::vector<std::string>{"Other", "ConvDlg"}));
    PlatInput_OnKey(VK_ESCAPE, true);
    Frame();
    EXPECT_EQ(Dlg_Names(), std::vector<std::string>{"Other"});
}

TEST_F(ConvRun, EachInputMovesOnOneLine)
{
    struct { const char* name; void (*give)(); } inputs[] = {
        {"left click", [] { PlatInput_OnMouseButton(1, true); }},
        {"right click", [] { PlatInput_OnMouseButton(2, true); }},
        {"typed letter", [] { PlatInput_OnText("q"); }},
        {"space", [] { PlatInput_OnText(" "); }},
    };
    for (const auto& in : inputs) {
        Start(1, 0);
        // The fade-in needs 21 frames (21 * 0.048 = 1.008), so after 25 the line stands at full
        // alpha before the input arrives.
        Frames(25);
        in.give();
        Frame();
        // Releases both buttons whichever input was given, so the next case starts with none held.
        // The frame after it also shows that a release does not move a second line on.
        PlatInput_OnMouseButton(1, false);
        PlatInput_OnMouseButton(2, false);
        Frame();
        EXPECT_EQ(Line(), 1) << in.name;
        EXPECT_EQ(conv_line_state, 1) << in.name << ": the next line shows at once";
        EXPECT_EQ(conv_alpha, 1.0f) << in.name;
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

TEST_F(ConvRun, ALineClickedAwayWhileFadingInLetsTheNextGoOnFadingIn)
{
    Start(1, 0);
    Frames(5);                                  // alpha 0.24
    PlatInput_OnText("q");
    Frame();                                    // 0.288, then the next line
    EXPECT_EQ(Line(), 1);
    EXPECT_NEAR(conv_alpha, 6 * 0.048f, 1e-4) << "with the alpha reached so far";
    // 0.288 + 15 * 0.048 = 1.008, so the fifteenth frame just reaches full alpha. A fade begun
    // again from 0 would only be at 0.72.
    Frames(15);
    EXPECT_EQ(conv_line_state, 1);
    EXPECT_EQ(conv_alpha, 1.0f) << "and not left faint";
}

TEST_F(ConvRun, AClickDuringAnEndAskedFromOutsideKeepsEnding)
{
    Start(1, 0);
    Frames(25);
    // Asks for the end as outside code does, by writing the state directly. The three frames after
    // it take alpha from 1 to 0.712, and the frame with the input to 0.616.
    conv_line_state = 2;
    Frames(3);
    PlatInput_OnText("q");
    Frame();
    EXPECT_EQ(Line(), 1);
    EXPECT_EQ(conv_line_state, 2);
    Frames(8 + 2);                              // line 1 fades on from 0.616, line 2 passes unseen
    EXPECT_FALSE(Dlg_AnyOpen());
    EXPECT_EQ(Dialog_Seen[1], 2);
}

TEST_F(ConvRun, APressMadeBeforeTheLineBeganDoesNotMoveIt)
{
    // The button goes down before the start and is reported again after it, so neither report may
    // count as a click on the first line. Only a press that follows a release moves it.
    PlatInput_OnMouseButton(1, true);
    Frame();
    Start(1, 0);
    PlatInput_OnMouseButton(1, true);           // still held: the platform sees it again
    Frame();
    PlatInput_OnMouseButton(1, false);
    Frames(2);
    EXPECT_EQ(Line(), 0);
    Click();
    EXPECT_EQ(Line(), 1);
}

TEST_F(ConvRun, LinesFadeInAtThreeASecond)
{
    Start(1, 0);
    // 20 * 0.048 = 0.96, one frame short of full; the next step would give 1.008 and is held at
    // exactly 1.
    Frames(20);
    EXPECT_EQ(conv_line_state, 0);
    EXPECT_NEAR(conv_alpha, 20 * 0.048f, 1e-4);
    Frame();
    EXPECT_EQ(conv_line_state, 1);
    EXPECT_EQ(conv_alpha, 1.0f);
}

TEST_F(ConvRun, TheLastLineFadesOutAtSixASecondThenTheDialogFinishes)
{
    // Set beforehand so that the check at the end shows finishing clears it.
    tut_arrow_on = 1;
    Start(2, 0);
    Frames(25);
    Click();                                    // the release frame already fades by 0.096
    EXPECT_EQ(conv_line_state, 2);
    Frames(10);
    EXPECT_TRUE(Conv_IsOnTop());
    EXPECT_NEAR(conv_alpha, 1 - 11 * 0.096f, 1e-4);
    Frame();                                    // -0.152: past -0.1
    EXPECT_FALSE(Dlg_AnyOpen());
    EXPECT_EQ(Dialog_Seen[2], 2);
    EXPECT_EQ(conv_dlg_last_finished, 2);
    EXPECT_EQ(conv_dlg_crt_id, 0);
    EXPECT_EQ(conv_alpha, 0.0f);
    EXPECT_EQ(tut_arrow_on, 0);
}

TEST_F(ConvRun, EscapeEndsAtOnceWithoutFading)
{
    Start(1, 0);
    // Long enough for the line to be fully shown, so the zero alpha after one more frame comes
    // from Esc and not from a fade.
    Frames(30);
    PlatInput_OnKey(VK_ESCAPE, true);
    Frame();
    EXPECT_FALSE(Dlg_AnyOpen());
    EXPECT_EQ(Dialog_Seen[1], 2);
    EXPECT_EQ(conv_dlg_last_finished, 1);
    EXPECT_EQ(conv_alpha, 0.0f);
    EXPECT_EQ(conv_line_state, 2);
}

TEST_F(ConvRun, EscapeOnALongFrameClosesNothingElse)
{
    // at 60 frames a second one frame's fade-out reaches -0.1: the ended conversation must not
    // finish a second time and take the dialog under it along
    Dlg_Open(nullptr, Other_Ui, nullptr, 0, 0, 0, "Other");
    Start(1, 0);
    // The fade-out step becomes 6 * 0.02 = 0.12, past the -0.1 limit in a single frame. The usual
    // 16 ms gives only 0.096 and would not show a second finish.
    Frame_dt_s = 0.02f;
    PlatInput_OnKey(VK_ESCAPE, true);
    Frame();
    EXPECT_EQ(Dlg_Names(), std::vector<std::string>{"Other"});
    EXPECT_EQ(conv_dlg_last_finished, 1);
}

TEST_F(ConvRun, StateTwoSetFromOutsideEndsAfterTheCurrentLine)
{
    Start(1, 0);
    Frames(25);
    conv_line_state = 2;
    int frames = 0;
    int last_line = Line();
    // The cap of 100 keeps a conversation that never ends from hanging the test.
    while (Dlg_AnyOpen() && frames < 100) {
        Frame();
        ++frames;
        if (Line() != last_line) {
            EXPECT_LE(conv_alpha, 0.0f) << "the lines after it pass unseen";
            last_line = Line();
        }
    }
    // 12 frames for line 0 to fade from 1 below -0.1, then two for each of lines 1 and 2
    EXPECT_EQ(frames, 12 + 2 + 2);
    EXPECT_EQ(Dialog_Seen[1], 2);
    EXPECT_EQ(conv_dlg_last_finished, 1);
}

TEST_F(ConvRun, ADroppedLineEndsTheDialogBeforeIt)
{
    Start(3, 0);                                // line 1 was dropped; line 2 is never reached
    Frames(25);
    Click();
    EXPECT_EQ(conv_line_state, 2);
    // The click's release frame has already faded once, so eleven more reach -0.152 and one is to
    // spare.
    Frames(12);
    EXPECT_FALSE(Dlg_AnyOpen());
    EXPECT_EQ(Dialog_Seen[3], 2);
}

TEST_F(ConvRun, AnIdWithoutADialogIsMarkedStartedAndOpensNothing)
{
    const std::string log = Start(9, 0);
    EXPECT_NE(log.find("Dialog 9 do not exist"), std::string::npos) << log;
    EXPECT_FALSE(Dlg_AnyOpen());
    // The mark and the current id are written even though the lookup fails, so callers see the id
    // as started with no dialog behind it.
    EXPECT_EQ(Dialog_Seen[9], 1);
    EXPECT_EQ(conv_dlg_crt_id, 9);
    EXPECT_EQ(conv_dlg_crt, nullptr);
    EXPECT_EQ(conv_dlg_last_finished, -1);
}

TEST_F(ConvRun, ADialogWithoutLineZeroCannotStart)
{
    Load("CHARACTER a, , , left, largeframe, ,\nDIALOG 4, 1, ,\nLINE {nobody} {x}\nLINE {a} {y}\nENDDLG\n");
    const std::string log = Start(4, 0);
    EXPECT_NE(log.find("ConvDlg.Start: cant find first line for dialog 4"), std::string::npos) << log;
    EXPECT_FALSE(Dlg_AnyOpen());
    // Unlike an id without a dialog, which stays as the current id, this failure sets it back to
    // -1.
    EXPECT_EQ(conv_dlg_crt_id, -1);
    EXPECT_EQ(conv_dlg_crt, nullptr);
    EXPECT_NE(ConvDlgs[4].img_bg, nullptr) << "the still was taken before the line was missed";
}

TEST_F(ConvRun, IdsNoTableHoldsAreRefusedBeforeAnythingChanges)
{
    Start(1, 0);
    // Set after the first start, because a start that is accepted clears it. Its value at the end
    // then shows whether a refused one got that far.
    Drag_Release_Flag = 1;
    // 10700 and 19999 are still too large once 10000 is taken off. 20000 and 20001 must not wrap
    // round to 0 and 1, which a plain remainder would do.
    for (int id : {-1, -10000, 700, 9999, 10700, 19999, 20000, 20001}) {
        const std::string log = Start(id, 0);
        EXPECT_NE(log.find("dialog " + std::to_string(id) + " is outside"), std::string::npos) << log;
        EXPECT_EQ(conv_dlg_crt_id, 1) << id;
        EXPECT_EQ(Dlg_Names(), std::vector<std::string>{"ConvDlg"}) << id;
    }
    EXPECT_EQ(Drag_Release_Flag, 1);
    for (int i = 0; i < CONV_DLGS_MAX; ++i)
        EXPECT_EQ(Dialog_Seen[i], i == 1 ? 1 : 0) << i;
}

TEST_F(ConvRun, StartingClearsTheDragReleaseAndThePendingInput)
{
    Drag_Release_Flag = 1;
    // Text and Esc are both left waiting, so the frame after the start would move the line or end
    // the conversation if either survived.
    PlatInput_OnText("abc");
    PlatInput_OnKey(VK_ESCAPE, true);
    Start(1, 0);
    EXPECT_EQ(Drag_Release_Flag, 0);
    EXPECT_EQ(Conv_ClickLatch, -2);
    Frame();
    EXPECT_TRUE(Conv_IsOnTop()) << "the Esc pressed before the start does not end it";
    EXPECT_EQ(Line(), 0);
}

TEST_F(ConvRun, SeenMarksOfOthersStayAsCallersWroteThem)
{
    // 3 is neither the started nor the finished mark, so a conversation that wrote to this entry
    // would be noticed.
    Dialog_Seen[631] = 3;
    Start(1, 0);
    PlatInput_OnKey(VK_ESCAPE, true);
    Frame();
    EXPECT_EQ(Dialog_Seen[631], 3);
    Dialog_Seen[1] = 0;                         // a scene reload may set one back
    Start(1, 0);
    EXPECT_EQ(Dialog_Seen[1], 1);
}

TEST_F(ConvRun, TheDebugCycleStartsEachDialogInTurn)
{
    // dialog ids 0..5: 0 and 4 do not exist
    std::vector<int> started;
    // Eight turns over six ids, so the list also shows the step from 5 back to 0.
    for (int i = 0; i < 8; ++i) {
        PlatInput_OnKey(CONV_KEY_C, true);
        // The key is already up when the cycle looks, so a short tap between two frames still
        // counts.
        PlatInput_OnKey(CONV_KEY_C, false);
        testing::internal::CaptureStdout();
        Conv_DebugCycle();
        testing::internal::GetCapturedStdout();
        // The current id is set even for a dialog that does not exist, which is why 0 and 4 appear
        // in the list.
        started.push_back(conv_dlg_crt_id);
    }
    Conv_DebugCycle();                          // no key: nothing
    EXPECT_EQ(conv_dlg_crt_id, 1);
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));
}
