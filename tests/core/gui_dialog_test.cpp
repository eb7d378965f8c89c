// The dialog stack: the input walk (top down, stopping under a hiding dialog, input flushed after
// a modal one), the draw walk (hidden under a hiding dialog, bottom up) and dialogs opened and
// closed from inside both walks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gui.h"
#include "core/input.h"
#include "platform/plat_input.h"

namespace {

std::vector<std::string> Calls;             // "A.ui", "B.draw", ... in call order
int  SeenLeftPush = -1;                     // mouse_left_pushed as the lower dialog saw it
GUIDlg* Opened = nullptr;                   // a dialog opened from inside a walk

void ClearStack()
{
    while (Dlg_AnyOpen()) Dlg_Close();
    Calls.clear();
    SeenLeftPush = -1;
    Opened = nullptr;
}

int A_Ui()   { Calls.push_back("A.ui");   return 0; }
int A_Draw() { Calls.push_back("A.draw"); return 0; }
int B_Ui()   { Calls.push_back("B.ui");   return 0; }
int B_Draw() { Calls.push_back("B.draw"); return 0; }
int C_Ui()   { Calls.push_back("C.ui");   return 0; }
int C_Draw() { Calls.push_back("C.draw"); return 0; }
int N_Ui()   { Calls.push_back("N.ui");   return 0; }
int N_Draw() { Calls.push_back("N.draw"); return 0; }

int Lower_Ui() { SeenLeftPush = mouse_left_pushed; Calls.push_back("L.ui"); return 0; }

// UI functions that change the stack while the walk runs.
int CloseSelfOpenNext_Ui()
{
    Calls.push_back("X.ui");
    Dlg_Close();
    Opened = Dlg_Open(nullptr, N_Ui, N_Draw, 1, 0, 1, "Next");
    return 0;
}
int CloseSelf_Ui()  { Calls.push_back("X.ui"); Dlg_Close(); return 0; }
GUIDlg* Victim = nullptr;
int CloseVictim_Ui() { Calls.push_back("X.ui"); Dlg_Close(Victim); return 0; }
int ClearAllOpen_Ui()
{
    Calls.push_back("X.ui");
    Opened = Dlg_Open(nullptr, N_Ui, N_Draw, 1, 1, 1, "Next");
    return 0;
}
int CloseSelf_Draw() { Calls.push_back("X.draw"); Dlg_Close(); return 0; }
int OpenInDraw_Draw()
{
    Calls.push_back("X.draw");
    Opened = Dlg_Open(nullptr, N_Ui, N_Draw, 0, 0, 0, "Next");
    return 0;
}
// the log upload draws the stack from inside a box's button callback
int DrawFromUi_Ui() { Calls.push_back("X.ui"); Dlg_Close(); Dlg_DrawAll(); return 0; }

int SetupSawTop = -1;
int Setup_Ui() { return 0; }
int Setup_Setup() { SetupSawTop = Dlg_IsTop(Setup_Ui); return 0; }

void SetLeftClickFrame()
{
    PlatInput_FlushKeys();
    Mouse_X = 321;
    Mouse_Y = 123;
    mouse_left_pushed = 1;
    Mouse_L_released = 1;
    mouse_L_state = 1;
    mouse_right_pushed = 1;
    Mouse_R_released = 1;
    mouse_R_state = 1;
    Mouse_M_pushed = 1;
    Mouse_L_DoubleClick = 1;
    Mouse_Wheel_Delta = 2;
    PlatInput_OnKey(VK_RETURN, true);
    PlatInput_OnText("k");
}

class GuiDialog : public ::testing::Test {
protected:
    void SetUp() override { ClearStack(); Input_ResetAll(); }
    void TearDown() override { ClearStack(); Input_ResetAll(); PlatInput_FlushKeys(); }
};

} // namespace

TEST_F(GuiDialog, EmptyStackAnswersNothingOpen)
{
    EXPECT_EQ(Dlg_AnyOpen(), 0);
    EXPECT_EQ(Dlg_Top(), nullptr);
    EXPECT_EQ(Dlg_TopIsModal(), 0);
    EXPECT_EQ(Dlg_IsTop(A_Ui), 0);
    EXPECT_EQ(Dlg_NameList(), "");
    EXPECT_EQ(Dlg_Close(), 0);              // nothing to close, nothing breaks
    Dlg_HandleUI();
    Dlg_DrawAll();
    EXPECT_TRUE(Calls.empty());
}

TEST_F(GuiDialog, OpenPushesOnTopAndRunsSetupAsTop)
{
    Dlg_Open(nullptr, A_Ui, A_Draw, 1, 1, 1, "A");
    GUIDlg* s = Dlg_Open(Setup_Setup, Setup_Ui, nullptr, 0, 0, 1, "Setup");
    EXPECT_EQ(SetupSawTop, 1);
    EXPECT_EQ(Dlg_Top(), s);
    EXPECT_EQ(s->ModalFlushesKb, 1);
    EXPECT_EQ(s->invisible, 0);
    EXPECT_EQ(Dlg_TopIsModal(), 0);
    EXPECT_EQ(Dlg_NameList(), "A,Setup");
    Dlg_Close();
    EXPECT_EQ(Dlg_IsTop(A_Ui), 1);
    EXPECT_EQ(Dlg_TopIsModal(), 1);
}

TEST_F(GuiDialog, ClearAllRemovesEveryDialogWithoutRunningThem)
{
    Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    Dlg_Open(nullptr, B_Ui, B_Draw, 0, 0, 0, "B");
    Dlg_Open(nullptr, C_Ui, C_Draw, 1, 1, 1, "C");
    EXPECT_EQ(Dlg_NameList(), "C");
    EXPECT_TRUE(Calls.empty());
}

TEST_F(GuiDialog, OpenAfterPlacesTheDialogUnderTheGivenOne)
{
    GUIDlg* a = Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    Dlg_Open(nullptr, B_Ui, B_Draw, 0, 0, 0, "B");
    Dlg_Open(nullptr, C_Ui, C_Draw, 0, 0, 0, "C", a);
    EXPECT_EQ(Dlg_NameList(), "C,A,B");
    EXPECT_EQ(Dlg_IsTop(B_Ui), 1);
}

TEST_F(GuiDialog, CloseOfAGivenDialogAndOfAStaleHandle)
{
    GUIDlg* a = Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    Dlg_Open(nullptr, B_Ui, B_Draw, 0, 0, 0, "B");
    Dlg_Close(a);
    EXPECT_EQ(Dlg_NameList(), "B");
    Dlg_Close(a);                           // already gone: only compared, never touched
    EXPECT_EQ(Dlg_NameList(), "B");
}

TEST_F(GuiDialog, InputWalkRunsTopDownAndStopsUnderAHidingDialog)
{
    Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    Dlg_Open(nullptr, B_Ui, B_Draw, 0, 0, 1, "B");
    Dlg_Open(nullptr, C_Ui, C_Draw, 0, 0, 0, "C");
    Dlg_HandleUI();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "C.ui", "B.ui" }));
}

// After a modal dialog's UI the rest of the frame sees no left press or release and no key hits,
// held keys or typed characters; the pointer, held buttons, right and middle edges, the double
// click and the wheel stay.
TEST_F(GuiDialog, ModalAndHidingFlagsDecideWhatTheRestOfTheFrameSees)
{
    struct Case { int modal, hides, flushes_kb; bool lower_runs; int lower_sees_push; bool flushed;
                  bool keys_flushed; };
    const Case cases[] = {
        { 1, 1, 1, false, -1, true,  true  },   // message boxes and screens
        { 0, 1, 1, false, -1, false, false },   // tutorial box: the game mode still gets the click
        { 1, 0, 1, true,  0,  true,  true  },   // modal, not hiding: the lower dialog sees no press
        { 0, 0, 1, true,  1,  false, false },
        { 1, 1, 0, false, -1, true,  false },   // the name-entry box keeps its typed keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "modal " << c.modal << " hides " << c.hides
                                        << " kb " << c.flushes_kb);
        ClearStack();
        Dlg_Open(nullptr, Lower_Ui, nullptr, 0, 0, 0, "Lower");
        GUIDlg* top = Dlg_Open(nullptr, A_Ui, nullptr, c.modal, 0, c.hides, "Top");
        top->ModalFlushesKb = c.flushes_kb;
        SetLeftClickFrame();
        Dlg_HandleUI();

        EXPECT_EQ(Calls.size(), c.lower_runs ? 2u : 1u);
        EXPECT_EQ(SeenLeftPush, c.lower_sees_push);
        EXPECT_EQ(mouse_left_pushed, c.flushed ? 0 : 1);
        EXPECT_EQ(Mouse_L_released, c.flushed ? 0 : 1);
        EXPECT_EQ(PlatInput_KeyDown(VK_RETURN), !c.keys_flushed);
        EXPECT_EQ(PlatInput_KeyHit(VK_RETURN) > 0, !c.keys_flushed);
        EXPECT_EQ(PlatInput_GetChar() != 0, !c.keys_flushed);
        // never cleared by the flush
        EXPECT_EQ(Mouse_X, 321);
        EXPECT_EQ(Mouse_Y, 123);
        EXPECT_EQ(mouse_L_state, 1);
        EXPECT_EQ(mouse_right_pushed, 1);
        EXPECT_EQ(Mouse_R_released, 1);
        EXPECT_EQ(mouse_R_state, 1);
        EXPECT_EQ(Mouse_M_pushed, 1);
        EXPECT_EQ(Mouse_L_DoubleClick, 1);
        EXPECT_EQ(Mouse_Wheel_Delta, 2);
    }
}

TEST_F(GuiDialog, DrawWalkDrawsBottomUpAndSkipsDialogsUnderAHidingOne)
{
    GUIDlg* a = Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    GUIDlg* b = Dlg_Open(nullptr, B_Ui, B_Draw, 0, 0, 1, "B");
    GUIDlg* c = Dlg_Open(nullptr, C_Ui, C_Draw, 0, 0, 0, "C");
    Dlg_DrawAll();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "B.draw", "C.draw" }));
    EXPECT_EQ(a->invisible, 1);
    EXPECT_EQ(b->invisible, 0);
    EXPECT_EQ(c->invisible, 0);

    // closing the hiding dialog shows the one under it again in the next draw
    Calls.clear();
    Dlg_Close(b);
    Dlg_DrawAll();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "A.draw", "C.draw" }));
    EXPECT_EQ(a->invisible, 0);
}

TEST_F(GuiDialog, AHidingDialogWithoutDrawStopsInputButHidesNothingFromTheDraw)
{
    Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    Dlg_Open(nullptr, B_Ui, nullptr, 0, 0, 1, "B");
    Dlg_HandleUI();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "B.ui" }));
    Calls.clear();
    Dlg_DrawAll();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "A.draw" }));
}

TEST_F(GuiDialog, ADialogThatClosesItselfAndOpensTheNextRunsTheNextOnlyFromTheNextFrame)
{
    Dlg_Open(nullptr, A_Ui, A_Draw, 1, 0, 1, "Box");
    Dlg_Open(nullptr, CloseSelfOpenNext_Ui, nullptr, 1, 0, 1, "Conversation");
    Dlg_HandleUI();
    // the closed dialog still stops the walk of its frame; the new one waits for the next frame
    EXPECT_EQ(Calls, (std::vector<std::string>{ "X.ui" }));
    EXPECT_EQ(Dlg_NameList(), "Box,Next");
    Calls.clear();
    Dlg_DrawAll();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "N.draw" }));
    Calls.clear();
    Dlg_HandleUI();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "N.ui" }));
}

TEST_F(GuiDialog, AClosedConversationShowsTheBoxUnderItInTheSameFramesDraw)
{
    Dlg_Open(nullptr, A_Ui, A_Draw, 1, 1, 1, "Box");
    Dlg_Open(nullptr, CloseSelf_Ui, C_Draw, 1, 0, 1, "Conversation");
    Dlg_HandleUI();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "X.ui" }));
    Calls.clear();
    Dlg_DrawAll();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "A.draw" }));
    Calls.clear();
    Dlg_HandleUI();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "A.ui" }));
}

TEST_F(GuiDialog, ClosingDuringTheInputWalkNeitherSkipsNorRepeatsADialog)
{
    // three dialogs that hide nothing; the middle one closes itself, or the top one already run
    struct Case { bool close_self; const char* left; };
    const Case cases[] = { { true, "A,C" }, { false, "A,X" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        ClearStack();
        Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
        GUIDlg* x = Dlg_Open(nullptr, CloseVictim_Ui, nullptr, 0, 0, 0, "X");
        GUIDlg* top = Dlg_Open(nullptr, C_Ui, C_Draw, 0, 0, 0, "C");
        Victim = c.close_self ? x : top;
        Dlg_HandleUI();
        EXPECT_EQ(Calls, (std::vector<std::string>{ "C.ui", "X.ui", "A.ui" }));
        EXPECT_EQ(Dlg_NameList(), c.left);
    }
}

TEST_F(GuiDialog, ADialogRemovedBeforeItsTurnIsNotVisited)
{
    Victim = Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    Dlg_Open(nullptr, B_Ui, B_Draw, 0, 0, 0, "B");
    Dlg_Open(nullptr, CloseVictim_Ui, nullptr, 0, 0, 0, "X");
    Dlg_HandleUI();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "X.ui", "B.ui" }));
    EXPECT_EQ(Dlg_NameList(), "B,X");
}

TEST_F(GuiDialog, AClearingOpenDuringTheInputWalkEndsTheWalkSafely)
{
    Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    Dlg_Open(nullptr, B_Ui, B_Draw, 0, 0, 0, "B");
    Dlg_Open(nullptr, ClearAllOpen_Ui, nullptr, 0, 0, 0, "X");
    Dlg_HandleUI();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "X.ui" }));
    EXPECT_EQ(Dlg_NameList(), "Next");
    EXPECT_EQ(Dlg_Top(), Opened);
}

TEST_F(GuiDialog, ADrawFunctionThatClosesADialogBreaksNothing)
{
    // X closes the top dialog (C) before C's turn, then the top one (X itself) next frame
    Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    Dlg_Open(nullptr, nullptr, CloseSelf_Draw, 0, 0, 0, "X");
    Dlg_Open(nullptr, C_Ui, C_Draw, 0, 0, 0, "C");
    Dlg_DrawAll();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "A.draw", "X.draw" }));
    EXPECT_EQ(Dlg_NameList(), "A,X");
    Calls.clear();
    Dlg_DrawAll();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "A.draw", "X.draw" }));
    EXPECT_EQ(Dlg_NameList(), "A");
}

TEST_F(GuiDialog, ADialogOpenedDuringTheDrawWalkIsDrawnFromTheNextDraw)
{
    Dlg_Open(nullptr, nullptr, OpenInDraw_Draw, 0, 0, 0, "Y");
    Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    Dlg_DrawAll();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "X.draw", "A.draw" }));
    EXPECT_EQ(Dlg_NameList(), "Y,A,Next");
    ASSERT_NE(Opened, nullptr);
    EXPECT_EQ(Dlg_Top(), Opened);
}

TEST_F(GuiDialog, TheStackCanBeDrawnFromInsideTheInputWalk)
{
    Dlg_Open(nullptr, A_Ui, A_Draw, 0, 0, 0, "A");
    Dlg_Open(nullptr, DrawFromUi_Ui, nullptr, 1, 0, 1, "X");
    Dlg_HandleUI();
    EXPECT_EQ(Calls, (std::vector<std::string>{ "X.ui", "A.draw" }));
    EXPECT_EQ(Dlg_NameList(), "A");
}

TEST_F(GuiDialog, CloseForgetsTheConversationOnScreenButAClearingOpenDoesNot)
{
    conv_dlg_crt_id = 560;
    Dlg_Close();                            // empty stack: nothing changes
    EXPECT_EQ(conv_dlg_crt_id, 560);
    Dlg_Open(nullptr, A_Ui, A_Draw, 1, 0, 1, "Conversation");
    Dlg_Open(nullptr, B_Ui, B_Draw, 1, 1, 1, "Box");     // clears the conversation away
    EXPECT_EQ(conv_dlg_crt_id, 560);
    Dlg_Close();
    EXPECT_EQ(conv_dlg_crt_id, 0);
}
