// tests/flow/spare_boxes_test.cpp — the boxes nothing opens in play: each one's keys, the castle
// notice's count, the state line, the gem-size restart and the relaunch's argument vector.
#include "tests/flow/frontend_fixture.h"

#include "flow/flow.h"

#include <string>
#include <vector>

namespace {

// Opens dialogs one at a time from their setup, update and draw functions, feeds them keys or
// clicks, and judges them by the list of open dialogs and the globals they change. A real relaunch
// would replace the test process, so the fixture points App_Exec at a fake that records the call
// and returns. TearDown restores the real execv, the quit flag and the gem size, since these
// globals would otherwise leak into later tests.
std::string Exec_Path;
std::vector<std::string> Exec_Args;
int Exec_Calls = 0;
// Stands in for execv, which returns only when it fails, so -1 is the one result a caller can ever
// see from it. The arguments are copied as strings up to the null that ends argv, so they can be
// read after the caller's array is gone.
int FakeExec(const char* path, char* const argv[])
{
    ++Exec_Calls;
    Exec_Path = path;
    Exec_Args.clear();
    for (int i = 0; argv[i]; ++i) Exec_Args.push_back(argv[i]);
    return -1;                                        // as if the new run could not start
}

class SpareBoxesTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Load();
        // Only the counter is reset here; the recorded path and arguments still hold the previous
        // call's values until the fake runs again, so check the counter with them.
        Exec_Calls = 0;
        App_Exec = FakeExec;
    }
    void TearDown() override
    {
        App_Exec = execv;
        Quit_Requested = 0;
        SMALLGEMS_MODE = 0;
        FrontEndTest::TearDown();
    }
    static void Open(GUIDlgFn setup, GUIDlgFn ui, GUIDlgFn draw, const char* name) { MsgBox_Open(setup, ui, draw, name); }
    void Type(const char* text)
    {
        // The text is only queued here; the frame that follows delivers it to the open box.
        PlatInput_OnText(text);
        Frame();
    }
};

// Which keys each box answers: a typed character, Esc, Enter. "" = the box stays open.
TEST_F(SpareBoxesTest, EachBoxAnswersOnlyItsOwnKeys)
{
    struct Case {
        const char* name;
        GUIDlgFn setup, ui, draw;
        // Each expected value is the list of open dialogs after the key. An empty string means
        // none is left, the box's own name means it ignored the key, and another name means that
        // box took over, as Dlg_Options does after Esc in the restart question.
        const char* after_char;
        const char* after_esc;
        const char* after_enter;
    };
    const Case cases[] = {
        { "Dlg_RiddleBonus", Dlg_RiddleBonus_Setup, Dlg_RiddleBonus_UI, Dlg_RiddleBonus_Draw, "Dlg_RiddleBonus", "Dlg_RiddleBonus", "Dlg_RiddleBonus" },
        { "Dlg_CastlesLeft", Dlg_CastlesLeft_Setup, Dlg_CastlesLeft_UI, Dlg_CastlesLeft_Draw, "", "", "" },
        { "Dlg_DebugState", Dlg_DebugState_Setup, Dlg_DebugState_UI, Dlg_DebugState_Draw, "Dlg_DebugState", "Dlg_DebugState", "Dlg_DebugState" },
        { "Dlg_EmptyNotice", Dlg_EmptyNotice_Setup, Dlg_EmptyNotice_UI, Dlg_EmptyNotice_Draw, "Dlg_EmptyNotice", "Dlg_EmptyNotice", "Dlg_EmptyNotice" },
        { "Dlg_SkipTutorial", Dlg_SkipTutorial_Setup, Dlg_SkipTutorial_UI, Dlg_SkipTutorial_Draw, "Dlg_SkipTutorial", "", "Dlg_SkipTutorial" },
        { "Dlg_QuitAndRestart", Dlg_QuitAndRestart_Setup, Dlg_QuitAndRestart_UI, Dlg_QuitAndRestart_Draw, "Dlg_QuitAndRestart", "Dlg_Options", "Dlg_QuitAndRestart" },
    };
    for (const Case& c : cases) {
        // Each key gets a freshly opened box, and leftovers are closed in between, so one key's
        // effect cannot hide or cause another's.
        Open(c.setup, c.ui, c.draw, c.name);
        Type("x");
        EXPECT_EQ(Dlg_NameList(), c.after_char) << c.name << " typed";
        while (Dlg_AnyOpen()) Dlg_Close();
        Open(c.setup, c.ui, c.draw, c.name);
        Press(VK_ESCAPE);
        EXPECT_EQ(Dlg_NameList(), c.after_esc) << c.name << " Esc";
        while (Dlg_AnyOpen()) Dlg_Close();
        Open(c.setup, c.ui, c.draw, c.name);
        Press(VK_RETURN);
        EXPECT_EQ(Dlg_NameList(), c.after_enter) << c.name << " Enter";
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    // No key alone may start the relaunch; the restart question needs a click on its Yes button.
    EXPECT_EQ(Exec_Calls, 0);
}

TEST_F(SpareBoxesTest, TheRiddleNoticeMarksItselfShownAndItsOkOnlyCloses)
{
    RiddleBonus_Shown = 0;
    Open(Dlg_RiddleBonus_Setup, Dlg_RiddleBonus_UI, Dlg_RiddleBonus_Draw, "Dlg_RiddleBonus");
    // Checked before any frame or click, so it is opening the box that sets the flag, not its OK.
    EXPECT_EQ(RiddleBonus_Shown, 1);
    Click(Button(MB_ID_OK));
    EXPECT_FALSE(Dlg_AnyOpen());
}

TEST_F(SpareBoxesTest, TheStateNoticeNamesTheStoryAndTheLevels)
{
    // The numbers differ from each other, so two fields swapped in the text would show up.
    Story_Step = 42;
    Stored_Level = 7;
    LevelCrt = 9;
    Interim_enabled = 1;
    Game_Mode = GAME_MODE_MAINMENU;
    Hog_Buttons_states = 5;
    EXPECT_EQ(DebugState_Text(), "Step : 42    Current level : 7      Working level 9    Interim state : 1   Game mode : " +
                                     std::to_string(GAME_MODE_MAINMENU) + "   Buttons : 5");
}

// Yes of the restart question: the gem size flips, is written to config.txt, and the game's own
// file is started again with the arguments it was given; the running game quits.
TEST_F(SpareBoxesTest, TheRestartFlipsTheGemSizeAndRelaunchesTheGameItself)
{
    SMALLGEMS_MODE = 0;
    Open(Dlg_QuitAndRestart_Setup, Dlg_QuitAndRestart_UI, Dlg_QuitAndRestart_Draw, "Dlg_QuitAndRestart");
    Click(Button(MB_ID_YES));
    EXPECT_EQ(SMALLGEMS_MODE, 1);
    // The new size has to reach the file, because a successful execv discards the running
    // program's memory and the next run can only read it from there.
    EXPECT_NE(Flow_ReadFile(dir / "config.txt").find("SMALLGEMS_MODE=1"), std::string::npos);
    // The fake reported failure, so the quit request does not depend on the relaunch succeeding.
    EXPECT_EQ(Quit_Requested, 1);
    EXPECT_EQ(Exec_Calls, 1);
    // On Linux this link leads to the running program's own file, whatever the working directory
    // or the first argument.
    EXPECT_EQ(Exec_Path, "/proc/self/exe");
}

TEST_F(SpareBoxesTest, TheRelaunchKeepsEachArgumentWhole)
{
    // A shell would split the last argument at its spaces and act on the semicolon and the $( ).
    // Getting three equal strings back shows that they are never joined into a command line.
    std::string a0 = "./glintrow", a1 = "video=GL", a2 = "a name; with $(signs) and spaces";
    char* argv[] = { a0.data(), a1.data(), a2.data(), nullptr };
    EXPECT_EQ(App_RelaunchArgs(3, argv), (std::vector<std::string>{ a0, a1, a2 }));
    // Without any arguments the program's name fills the first place, so the new run still gets an
    // argv[0].
    EXPECT_EQ(App_RelaunchArgs(0, nullptr), (std::vector<std::string>{ "glintrow" }));
    App_Relaunch();
    ASSERT_EQ(Exec_Calls, 1);
    // The test gives App_Relaunch no arguments of its own, so it checks only that at least one is
    // passed on, not which.
    EXPECT_FALSE(Exec_Args.empty());
}

TEST_F(SpareBoxesTest, TheStyleChooserClosesOnEscAndStartsARelaxedGameOnEnter)
{
    Open(Dlg_StyleChooser_Setup, Dlg_StyleChooser_UI, Dlg_StyleChooser_Draw, "Dlg_StyleChooser");
    EXPECT_TRUE(MsgBox_Buttons.empty());
    Press(VK_ESCAPE);
    EXPECT_FALSE(Dlg_AnyOpen());
    // Set to timed first, so the relaxed style found after Enter must come from the box.
    Relaxed_Mode = RELAXED_TIMED;
    Open(Dlg_StyleChooser_Setup, Dlg_StyleChooser_UI, Dlg_StyleChooser_Draw, "Dlg_StyleChooser");
    Press(VK_RETURN);
    EXPECT_EQ(Relaxed_Mode, RELAXED_RELAXED);
}

} // namespace
