// tests/flow/match_boxes_test.cpp — the boxes that steer a match: each box's buttons and keys, the
// level-start lines by style, the resume of a finished game, the game-over box by style, and the
// restart of a match-3-only game.
#include "tests/flow/frontend_fixture.h"

#include "board/board_ingame.h"
#include "flow/frontend.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Each test puts the match's globals in a known state, opens a box or asks for its lines, sends a
// key or a click, and reads the globals back. Since that state is shared by the whole process,
// SetUp fixes style, story step, level, win state, quit flag and mode, and TearDown puts back the
// ones later tests could trip over. Tests that loop over a table of cases set the state again
// inside the loop, because one case can start a level or leave a box open.
class MatchBoxTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // The assignments below come after the load, so they hold whatever it put in the same
        // globals.
        Load();
        User_ScrollSpeed = 0.0f;            // no scrolling, so no first-scene lesson: levels open on their board
        Relaxed_Mode = RELAXED_TIMED;
        Story_Step = 5;
        LevelCrt = 1;
        Match_displayedlevel = 1;
        Match_WinStates = 0;
        Quit_Requested = 0;
        Game_Mode = GAME_MODE_MAINMENU;
    }
    void TearDown() override
    {
        std::fill(Hog_state, Hog_state + HOG_SCENES, 0);
        User_ScrollSpeed = 0.25f;
        Relaxed_Mode = RELAXED_TIMED;
        Quit_Requested = 0;
        FrontEndTest::TearDown();
    }
};

} // namespace

TEST_F(MatchBoxTest, EachBoxHasItsButtonsAndItsKeys)
{
    // A row reads: label, opener, the ids of the box's buttons, the key sent, the box expected to
    // be open afterwards (an empty name for none) and a condition on the globals. Last life is the
    // row where one box gives way to another: any key closes it, the lose-game box takes its place
    // and the game stays paused.
    const BoxCase cases[] = {
        {"resume: Esc only closes", ResumeMatch_OpenBox, {0, 1}, BOX_ESC, "",
         [] { return Game_Mode == GAME_MODE_MAINMENU && Story_Step == 5; }},
        {"resume: Enter does nothing", ResumeMatch_OpenBox, {0, 1}, BOX_ENTER, "Dlg_ResumeMatch",
         [] { return Game_Mode == GAME_MODE_MAINMENU; }},
        {"new game: Esc is no", ConfirmNewGame_OpenBox, {0, 1}, BOX_ESC, "",
         [] { return Game_Mode == GAME_MODE_MAINMENU; }},
        {"new game: Enter is yes", ConfirmNewGame_OpenBox, {0, 1}, BOX_ENTER, "",
         [] { return Game_Mode != GAME_MODE_MAINMENU && Story_Step == 5 && LevelCrt == 1; }},
        {"exit: Esc cancels", Exit_OpenBox, {0, 19}, BOX_ESC, "", [] { return Quit_Requested == 0; }},
        {"exit: Enter does nothing", Exit_OpenBox, {0, 19}, BOX_ENTER, "Dlg_Exit",
         [] { return Quit_Requested == 0; }},
        {"level start: any key is OK", LevelStart_OpenBox, {9}, BOX_CHAR, "",
         [] { return Game_paused == 0; }},
        {"last life: any key submits the score", LastLife_OpenBox, {9}, BOX_CHAR, "Dlg_LoseGame",
         [] { return Game_paused == 1; }},
        {"game over: no key", LoseGame_OpenBox, {2, 3}, BOX_ESC, "Dlg_LoseGame", [] { return true; }},
        {"game over: not Enter either", LoseGame_OpenBox, {2, 3}, BOX_ENTER, "Dlg_LoseGame",
         [] { return true; }},
        {"game over: nor a character", LoseGame_OpenBox, {2, 3}, BOX_CHAR, "Dlg_LoseGame",
         [] { return true; }},
    };
    for (const BoxCase& c : cases) {
        // Enter on the new-game box leaves the main menu, so each row starts by putting the mode,
        // step, style and quit flag back instead of taking over what the row before it left.
        Game_Mode = GAME_MODE_MAINMENU;
        Story_Step = 5;
        Relaxed_Mode = RELAXED_TIMED;
        Quit_Requested = 0;
        CheckBox(c);
    }
}

TEST_F(MatchBoxTest, BoxesThatStopPlayPauseIt)
{
    for (auto open : {LevelStart_OpenBox, LoseLife_OpenBox, LastLife_OpenBox, LoseGame_OpenBox}) {
        // Cleared for each box, so the 1 checked below is the work of this opener and not left
        // over from the box before.
        Game_paused = 0;
        open();
        EXPECT_EQ(Game_paused, 1);
        Dlg_Close();
    }
}

TEST_F(MatchBoxTest, LevelStartLinesFollowTheStyle)
{
    struct Case {
        int style, winstates;
        int64_t time_us;
        int moves;
        std::vector<std::string> lines;
    };
    // Times are in microseconds, so 125 * MICROS shows as 02:05. A win state of 1 replaces the
    // numbered title. The rows that show a title alone still carry time and moves, such as 90 s
    // and 9 moves in the relaxed style, which proves that the style hides the lines and not a zero
    // value.
    const Case cases[] = {
        {RELAXED_TIMED, 0, 125 * MICROS, 0, {"Level 3", "Time: 02:05"}},
        {RELAXED_TIMED, 0, -5 * MICROS, 0, {"Level 3", "Time: 00:00"}},      // never below zero
        {RELAXED_TIMED, 1, 60 * MICROS, 0, {"Bonus level", "Time: 01:00"}},  // no number
        {RELAXED_MOVES, 0, 0, 27, {"Level 3", "Moves: 27"}},
        {RELAXED_MOVES, 0, 0, -4, {"Level 3", "Moves: 0"}},
        {RELAXED_MOVES, 1, 0, 5, {"Bonus level", "Moves: 5"}},
        {RELAXED_RELAXED, 0, 90 * MICROS, 9, {"Level 3"}},
        {RELAXED_MATCH3_ONLY, 0, 30 * MICROS, 0, {"Maniac level 3", "Time: 00:30"}},
        {RELAXED_MATCH3_ONLY | RELAXED_MOVES, 0, 30 * MICROS, 8, {"Maniac level 3"}},
    };
    Match_displayedlevel = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.lines));
        Relaxed_Mode = c.style;
        Match_WinStates = c.winstates;
        Match_Time_Left = c.time_us;
        Match_MovesLeft = c.moves;
        std::vector<std::string> got;
        for (const LevelStartLine& l : LevelStart_Lines()) got.push_back(l.text);
        EXPECT_EQ(got, c.lines);
    }
}

TEST_F(MatchBoxTest, TheLevelStartBoxFitsItsFrameAtEverySize)
{
    // The moves style gives two lines, and three-digit numbers make both of them wide.
    Relaxed_Mode = RELAXED_MOVES;
    Match_MovesLeft = 999;
    Match_displayedlevel = 100;
    const int w = PlatDraw_ImageWidth(img_dlg_1btn);
    for (const LevelStartLine& l : LevelStart_Lines()) {
        // The measuring call takes only the text, so the line's own font must be selected first.
        // The text must stay more than 40 short of the frame's width.
        Font_Select(l.font);
        EXPECT_LT(PlatDraw_TextWidth(l.text), w - 40) << l.text;
    }
}

TEST_F(MatchBoxTest, ResumingAFinishedGameGoesToItsEndNotToALevel)
{
    Match_WinStates = 2;
    // An ordinary level number, so a resume that ignored the win state would have a level to
    // start.
    LevelCrt = 7;
    ResumeMatch_OpenBox();
    Key(VK_RETURN);                         // Enter does nothing: click YES
    Click(Button(MB_ID_YES));
    EXPECT_EQ(Story_Step, STORY_STEP_FINAL);
    EXPECT_NE(Game_Mode, GAME_MODE_INGAME);
    EXPECT_EQ(level_is_running, 0);
}

TEST_F(MatchBoxTest, GameOverRetryAndMenuFollowTheStyle)
{
    // level_after is compared on the retry rows and save_kept on the menu rows. A retry keeps
    // level 4 in the timed and moves styles and goes to level 100 in the two match-3-only ones.
    struct Case { const char* what; int style; int button; int level_after; bool save_kept; };
    const Case cases[] = {
        {"timed retry plays the level again", RELAXED_TIMED, MB_ID_RETRY, 4, true},
        {"moves retry plays the level again", RELAXED_MOVES, MB_ID_RETRY, 4, true},
        {"match-3-only retry restarts that game", RELAXED_MATCH3_ONLY, MB_ID_RETRY, 100, true},
        {"gold maniac retry restarts that game", MATCH_FLAG_MANIAC_GOLD, MB_ID_RETRY, 100, true},
        {"timed menu keeps the saved match", RELAXED_TIMED, MB_ID_MENU, 4, true},
        {"match-3-only menu erases it", RELAXED_MATCH3_ONLY, MB_ID_MENU, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relaxed_Mode = c.style;
        LevelCrt = 4;
        Story_Step = STORY_STEP_FIRST_LEVEL;
        Match_Lives = 0;
        // The save must be on disk before the box opens, because the menu rows ask afterwards
        // whether it survived.
        ASSERT_EQ(Match_SaveCurrent(LevelCrt, 0), 1);
        LoseGame_OpenBox();
        Click(Button(c.button));
        if (c.button == MB_ID_RETRY) {
            EXPECT_EQ(LevelCrt, c.level_after);
            EXPECT_EQ(Match_Lives, Lives_Max);
            EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
        } else {
            EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
            EXPECT_EQ(Match_Exists() == 1, c.save_kept);
        }
        while (Dlg_AnyOpen()) Dlg_Close();
        // A retry ends in play, so the mode returns to the menu before the next row.
        Game_Mode = GAME_MODE_MAINMENU;
    }
}

TEST_F(MatchBoxTest, TheMatch3OnlyRestartStartsLevel100WithItsObjectsAndIntroOnce)
{
    Relaxed_Mode = RELAXED_MATCH3_ONLY;
    // These scenes and the price start away from zero, so the zeros expected below can only come
    // from the restart.
    Hog_state[111] = Hog_state[154] = 6;
    Mandatory_price = 695;
    User_ScrollSpeed = 0;                   // no scroll hint scene in place of the intro
    // The log is emptied so that the counts and indexes below cover the restart alone.
    Scenes_StandinCalls.clear();
    Match_RestartManiac();
    EXPECT_EQ(LevelCrt, 100);
    // The level played is 100, but the number shown to the player starts at 1.
    EXPECT_EQ(Match_displayedlevel, 1);
    EXPECT_EQ(Hog_state[112], 2);
    EXPECT_EQ(Hog_state[114], 2);
    EXPECT_EQ(Hog_state[111], 0);
    EXPECT_EQ(Hog_state[154], 0);
    EXPECT_EQ(Mandatory_price, 0);
    // Counts in the log at the moment it is called. The log is not cleared between the two
    // restarts, so a count still at 1 after the second means that no further intro was started.
    const auto intro = [] {
        return std::count(Scenes_StandinCalls.begin(), Scenes_StandinCalls.end(), "Hog_Start(187,0)");
    };
    EXPECT_EQ(intro(), 1);                  // the first time, the intro scene
    EXPECT_NE(Hog_state[187] & 2, 0);
    std::vector<std::string> objects;
    // rfind with position 0 matches at the start of the string only, so this is a prefix test. The
    // calls keep their order, which is what the indexed checks below rely on.
    for (const std::string& call : Scenes_StandinCalls)
        if (call.rfind("init_inventory_object(", 0) == 0) objects.push_back(call);
    // Fatal on a wrong count, since index 20 is read below.
    ASSERT_EQ(objects.size(), 21u);
    // folder, object, use, mode, item, target, fade
    EXPECT_EQ(objects[0], "init_inventory_object(102,10,0,2,0,0,0)");
    EXPECT_EQ(objects[3], "init_inventory_object(101,0,0,-3,40,0,0)");
    EXPECT_EQ(objects[13], "init_inventory_object(100,0,0,0,13,0,1)");
    EXPECT_EQ(objects[20], "init_inventory_object(104,90,0,0,0,0,1)");

    Match_RestartManiac();
    EXPECT_EQ(intro(), 1);                  // not again
}
