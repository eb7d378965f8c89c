// tests/flow/help_test.cpp — the help screen: the arrows at the ends of the six pages, a fresh
// opening on the first page, the show-tutorials box, and the way back to the options.
#include "tests/flow/frontend_fixture.h"

#include "flow/flow.h"
#include "spells/spells.h"

#include <string>

namespace {

class HelpTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Load();
        Options_Init();
        Help_Init();
        GUI_RelayoutAll();
        Tut_Done[0] = 0;
    }
    void TearDown() override
    {
        Tut_Done[0] = 0;
        FrontEndTest::TearDown();
    }
    static bool Disabled(int index) { return (Help_Btns[index]->states & BTN_ST_DISABLED) != 0; }
};

// Page by page from the first: previous is dead on page 0, next on page 5, and a further next
// asks for no page past the last.
TEST_F(HelpTest, TheArrowsStopAtTheFirstAndLastPage)
{
    Help_Open();
    struct Step { int page; bool prev_off; bool next_off; };
    const Step steps[] = { { 0, true, false }, { 1, false, false }, { 2, false, false },
                           { 3, false, false }, { 4, false, false }, { 5, false, true }, { 5, false, true } };
    for (const Step& s : steps) {
        EXPECT_EQ(Help_Page, s.page);
        EXPECT_EQ(Disabled(HELP_BTN_PREV), s.prev_off) << "page " << s.page;
        EXPECT_EQ(Disabled(HELP_BTN_NEXT), s.next_off) << "page " << s.page;
        Help_OnNext();
    }
    for (int i = 0; i < 7; ++i) Help_OnPrev();
    EXPECT_EQ(Help_Page, 0);
    EXPECT_TRUE(Disabled(HELP_BTN_PREV));
}

TEST_F(HelpTest, ReopeningShowsTheFirstPage)
{
    Help_Open();
    Help_OnNext();
    Help_OnNext();
    Press(VK_ESCAPE);
    EXPECT_EQ(Dlg_NameList(), "Dlg_Options");
    Help_Open();
    EXPECT_EQ(Help_Page, 0);
    EXPECT_TRUE(Disabled(HELP_BTN_PREV));
    EXPECT_FALSE(Disabled(HELP_BTN_NEXT));
}

// The box says "show tutorials": ticked while bit 2 of the first tutorial entry is clear. A click
// on it flips both, and the screen opens with the box as the flag says.
TEST_F(HelpTest, TheTutorialsBoxFlipsTheFlagItShows)
{
    Tut_Done[0] = 1 | 4;
    Help_Open();
    GUIBtn* box = Help_Btns[HELP_BTN_CHECK];
    EXPECT_TRUE(box->states & BTN_ST_TICKED);
    Click(box);
    EXPECT_EQ(Tut_Done[0], 1 | 2 | 4);
    EXPECT_FALSE(box->states & BTN_ST_TICKED);
    Press(VK_RETURN);
    Help_Open();
    EXPECT_FALSE(Help_Btns[HELP_BTN_CHECK]->states & BTN_ST_TICKED);
    Click(Help_Btns[HELP_BTN_CHECK]);
    EXPECT_EQ(Tut_Done[0], 1 | 4);
}

// The buttons of the screen itself: next then back, by the mouse.
TEST_F(HelpTest, TheButtonsTurnThePagesAndLeave)
{
    Help_Open();
    Click(Help_Btns[HELP_BTN_NEXT]);
    EXPECT_EQ(Help_Page, 1);
    Click(Help_Btns[HELP_BTN_PREV]);
    EXPECT_EQ(Help_Page, 0);
    Click(Help_Btns[HELP_BTN_BACK]);
    EXPECT_EQ(Dlg_NameList(), "Dlg_Options");
}

} // namespace
