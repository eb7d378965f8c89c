// tests/flow/msgbox_test.cpp — the message boxes' shared frame: the key rules of one- and
// two-button boxes, the frames centred for every screen size, and a box replaced from its own
// button.
#include "tests/flow/frontend_fixture.h"

namespace {

int Ran_First = 0, Ran_Second = 0;
int Test_OnFirst(GUIBtn*) { ++Ran_First; Dlg_Close(); return 0; }
int Test_OnSecond(GUIBtn*) { ++Ran_Second; Dlg_Close(); return 0; }

enum { KEYS_ESC_ENTER, KEYS_ESC, KEYS_ANY, KEYS_NONE };
int Test_Keys = KEYS_ESC_ENTER;

int Dlg_Test2_Setup()
{
    MsgBox_Begin(Dlg2Btn_X, Dlg2Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 0, Test_OnFirst, MSGBOX_BTN_FONT));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_NO, 1, Test_OnSecond, MSGBOX_BTN_FONT));
    return 0;
}
int Dlg_Test1_Setup()
{
    MsgBox_Begin(Dlg1Btn_X, Dlg1Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_1Btn_Create(MB_ID_OK, Test_OnFirst, MSGBOX_BTN_FONT));
    return 0;
}
int Dlg_Test_UI()
{
    int took = 0;
    switch (Test_Keys) {
    case KEYS_ESC_ENTER: took = MsgBox_KeysEscEnter(); break;
    case KEYS_ESC:       took = MsgBox_KeyEsc(); break;
    case KEYS_ANY:       took = MsgBox_KeyAny(); break;
    default: break;
    }
    if (!took) MsgBox_UpdateButtons();
    return 0;
}
int Dlg_Test_Draw()
{
    MsgBox_DrawFrame(img_dlg_2btn);
    MsgBox_DrawBody("A winter's question", MsgBox_X + 60, MsgBox_Y + 46, 261, 120, 0);
    MsgBox_DrawButtons();
    return 0;
}

// The box whose first button replaces it by the one-button box, as a callback that opens the
// next box does.
int Test_OpenNext(GUIBtn*)
{
    Dlg_Close();
    MsgBox_Open(Dlg_Test1_Setup, Dlg_Test_UI, Dlg_Test_Draw, "Dlg_Test1");
    return 0;
}
int Dlg_Chain_Setup()
{
    MsgBox_Begin(Dlg2Btn_X, Dlg2Btn_Y);
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_YES, 0, Test_OpenNext, MSGBOX_BTN_FONT));
    MsgBox_Add(GUIBtn::Dlg_2Btn_Create(MB_ID_NO, 1, Test_OnSecond, MSGBOX_BTN_FONT));
    return 0;
}

} // namespace

class MsgBoxTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Ran_First = Ran_Second = 0;
    }
};

TEST_F(MsgBoxTest, KeysOfTwoButtonBoxesEscBeforeEnter)
{
    struct Case { const char* what; int rule; bool esc, enter; int first, second; };
    const Case cases[] = {
        {"Esc runs the second button", KEYS_ESC_ENTER, true, false, 0, 1},
        {"Enter runs the first", KEYS_ESC_ENTER, false, true, 1, 0},
        {"both in one frame: Esc wins", KEYS_ESC_ENTER, true, true, 0, 1},
        {"no key, nothing", KEYS_ESC_ENTER, false, false, 0, 0},
        {"Esc-only box: Esc cancels", KEYS_ESC, true, false, 0, 1},
        {"Esc-only box: Enter does nothing", KEYS_ESC, false, true, 0, 0},
        {"keyless box: Esc does nothing", KEYS_NONE, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ran_First = Ran_Second = 0;
        Test_Keys = c.rule;
        MsgBox_Open(Dlg_Test2_Setup, Dlg_Test_UI, Dlg_Test_Draw, "Dlg_Test2");
        if (c.esc) Key(VK_ESCAPE);
        if (c.enter) Key(VK_RETURN);
        Frame();
        EXPECT_EQ(Ran_First, c.first);
        EXPECT_EQ(Ran_Second, c.second);
        EXPECT_EQ(Dlg_AnyOpen(), c.first + c.second == 0 ? 1 : 0);
        while (Dlg_AnyOpen()) Dlg_Close();
        PlatInput_FlushKeys();
    }
}

TEST_F(MsgBoxTest, AnyKeyTakesOneCharacterAndUpdatesNoButton)
{
    Test_Keys = KEYS_ANY;
    MsgBox_Open(Dlg_Test1_Setup, Dlg_Test_UI, Dlg_Test_Draw, "Dlg_Test1");
    ASSERT_EQ(MsgBox_Buttons.size(), 1u);
    GUIBtn* ok = MsgBox_Buttons[0];
    // the pointer rests on OK: a button that was updated in that frame would show it hovered
    PlatInput_OnMouseMove((int)ok->hit_x_left + 4, (int)ok->hit_y_top + 4);
    PlatInput_OnText("ab");
    Frame();
    EXPECT_EQ(Ran_First, 1);
    EXPECT_EQ(ok->states & BTN_ST_HOVERED, 0);
    EXPECT_EQ(Dlg_AnyOpen(), 0);
    EXPECT_EQ(PlatInput_GetChar(), 0);      // the modal flush after the box took the rest
}

TEST_F(MsgBoxTest, AnyKeyBoxWaitsWithoutACharacterAndTakesAClick)
{
    Test_Keys = KEYS_ANY;
    MsgBox_Open(Dlg_Test1_Setup, Dlg_Test_UI, Dlg_Test_Draw, "Dlg_Test1");
    Frame();
    EXPECT_EQ(Ran_First, 0);
    EXPECT_EQ(Dlg_NameList(), "Dlg_Test1");
    Click(MsgBox_Buttons[0]);
    EXPECT_EQ(Ran_First, 1);
    EXPECT_EQ(Dlg_AnyOpen(), 0);
}

TEST_F(MsgBoxTest, FramesAreCentredAgainAfterAResolutionChange)
{
    const int w1 = PlatDraw_ImageWidth(img_dlg_1btn), h1 = PlatDraw_ImageHeight(img_dlg_1btn);
    const int wb = PlatDraw_ImageWidth(img_dlg_2btnbig), hb = PlatDraw_ImageHeight(img_dlg_2btnbig);
    ASSERT_GT(w1, 0);
    ASSERT_GT(wb, 0);
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1680, 1050}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen(w, h);
        // the frame's middle is the screen's middle, to the pixel the halving loses
        EXPECT_NEAR(Dlg1Btn_X + w1 / 2.0, w / 2.0, 1.0);
        EXPECT_NEAR(Dlg1Btn_Y + h1 / 2.0, h / 2.0, 1.0);
        EXPECT_NEAR(Dlg2BtnBig_X + wb / 2.0, w / 2.0, 1.0);
        EXPECT_NEAR(Dlg2BtnBig_Y + hb / 2.0, h / 2.0, 1.0);
        // a box opened now stands on the new corner, its buttons inside the frame
        MsgBox_Open(Dlg_Test2_Setup, Dlg_Test_UI, Dlg_Test_Draw, "Dlg_Test2");
        EXPECT_EQ(MsgBox_X, Dlg2Btn_X);
        for (const GUIBtn* b : MsgBox_Buttons) {
            EXPECT_GE(b->hit_x_left, Dlg2Btn_X);
            EXPECT_LE(b->hit_x_right, Dlg2Btn_X + PlatDraw_ImageWidth(img_dlg_2btn));
            EXPECT_LE(b->hit_y_bottom, Dlg2Btn_Y + PlatDraw_ImageHeight(img_dlg_2btn));
        }
        Dlg_Close();
    }
}

TEST_F(MsgBoxTest, AButtonThatOpensTheNextBoxHandsOverTheList)
{
    Test_Keys = KEYS_ESC_ENTER;
    MsgBox_Open(Dlg_Chain_Setup, Dlg_Test_UI, Dlg_Test_Draw, "Dlg_Chain");
    Click(MsgBox_Buttons[0]);
    EXPECT_EQ(Dlg_NameList(), "Dlg_Test1");
    ASSERT_EQ(MsgBox_Buttons.size(), 1u);
    EXPECT_EQ(MsgBox_Buttons[0]->id, MB_ID_OK);
    // the next frames run and draw the new box; the old buttons are gone without harm
    Frame();
    Dlg_DrawAll();
    Key(VK_RETURN);
    Frame();
    EXPECT_EQ(Ran_First, 1);
}

TEST_F(MsgBoxTest, SaveFailureNoticeOpensOverTheBoxBelowAndLeavesIt)
{
    Test_Keys = KEYS_ESC_ENTER;
    MsgBox_Open(Dlg_Test2_Setup, Dlg_Test_UI, Dlg_Test_Draw, "Dlg_Test2");
    const int x = MsgBox_X;
    GUIBtn* yes = MsgBox_Buttons[0];
    Flow_WriteFailed((dir / "nowhere" / "config.txt").string());
    EXPECT_EQ(Dlg_NameList(), "Dlg_Test2,Dlg_SaveFailed");
    EXPECT_EQ(MsgBox_X, x);                 // the box below keeps its corner and its buttons
    EXPECT_EQ(MsgBox_Buttons[0], yes);
    Dlg_DrawAll();
    Frame();
    EXPECT_EQ(Dlg_NameList(), "Dlg_Test2,Dlg_SaveFailed");
    PlatInput_OnText("x");                  // any key closes the notice only
    Frame();
    EXPECT_EQ(Dlg_NameList(), "Dlg_Test2");
    EXPECT_EQ(Ran_First + Ran_Second, 0);
    Key(VK_RETURN);
    Frame();
    EXPECT_EQ(Ran_First, 1);
}
