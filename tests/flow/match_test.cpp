// The match lifecycle: level times and alarms, moves from skill, the cascade time bonus, the skill
// from the shop's state, a new match, restart, the resume of every saved mode and the two losses.
#include "tests/flow/flow_fixture.h"

#include "core/gui.h"
#include "core/input.h"
#include "flow/msgbox.h"

namespace {

// The first tests check the rules that turn globals into numbers: level time, alarm, moves,
// cascade bonus and skill. The later ones run the lifecycle: Match_Init clears the state,
// Match_Start loads a level and saves it, Level_Restart and Match_Resume bring a state back, and
// Level_OnLost and LevelWon_BackupAndAdvance end a level. ResumeTest adds a helper that saves a
// chosen situation and then wipes it from memory. Calls into the scenes are recorded as text, and
// the tests search that log.
class MatchTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        Load();
        Board_TestWindow(1680, 1050);
        Board_TestFrames(16.0f);
        Relaxed_Mode = RELAXED_TIMED;
        Match_displayedlevel = 1;
        LevelCrt = 1;
        level_is_running = 0;
        User_ScrollSpeed = 0.0f;
        Match_NoTimeBonus = 0;
        // The table is writable, so it is filled with known factors before each test. The expected
        // level times below depend on them.
        for (int i = 0; i < OVERALL_DIFFS; ++i) OVERALL_DIFF[i] = DIFF[i];
    }
    void TearDown() override
    {
        // The items are cleared in both folders, so a test that stopped halfway cannot leave
        // anything owned for the next skill calculation.
        for (int item : { 30, 31, 32, 40, 41, 42, 82 }) {
            Shop_SetItemOwned(SHOP_HAMMER_FOLDER, item, 0);
            Shop_SetItemOwned(101, item, 0);
        }
        std::fill(Hog_state, Hog_state + HOG_SCENES, 0);
        Relaxed_Mode = RELAXED_TIMED;
        FlowTest::TearDown();
    }
    // The share of the time kept in the maniac style, from the longest levels to the shortest:
    // 1500 s x 0.5 = 750, 1100 x 0.52 = 572, 950 x 0.49 = 465.5, 700 x 0.5 = 350 and 500 x 0.7 =
    // 350.
    static constexpr float DIFF[OVERALL_DIFFS] = { 0.5f, 0.52f, 0.49f, 0.5f, 0.7f };
};

TEST_F(MatchTest, LevelTimesAreWholeMinutesShortenedForLongLevels)
{
    // The time is shortened first and then cut down to whole minutes: 1500 s x 0.85 = 1275 s,
    // which leaves 21 minutes or 1260 s. The shares go by bands of length, so a longer level can
    // end up with less: 950 s keeps 900 and 1000 s keeps 840.
    const struct { int flags, displayed, seconds, left; } cases[] = {
        { RELAXED_TIMED, 1, 140, 120 },     // whole minutes
        { RELAXED_TIMED, 1, 600, 600 },
        { RELAXED_TIMED, 1, 660, 540 },     // max(594, 500) -> 540
        { RELAXED_TIMED, 1, 950, 900 },
        { RELAXED_TIMED, 1, 1000, 840 },    // 850
        { RELAXED_TIMED, 1, 1500, 1260 },   // 1275
        { RELAXED_TIMED, 1, 3000, 2520 },   // 2550: no 32-bit wrap into a lost level
        { 2, 1, 1500, 720 },                // maniac: max(750, 500)
        { 2, 1, 1100, 540 },                // max(572, 400)
        { 2, 1, 950, 420 },                 // max(465.5, 350)
        { 2, 1, 700, 300 },                 // max(350, 300)
        { 2, 1, 500, 300 },                 // max(350, 300)
        { 2, 1, 300, 240 },                 // max(210, 240)
        { 2, 1, 200, 120 },                 // 160
        { 2, 8, 500, 240 },                 // 350 x 0.8 = 280
        { 2, 40, 500, 240 },                // 350 x 0.75 = 262.5
    };
    for (const auto& c : cases) {
        Relaxed_Mode = c.flags;
        Match_displayedlevel = c.displayed;
        // The cast widens the seconds before they are multiplied: 3000 s is 3,000,000,000
        // microseconds, more than a signed 32-bit integer holds.
        EXPECT_EQ(Level_InitialTimeLeft((int64_t)c.seconds * MICROS), (int64_t)c.left * MICROS)
            << c.seconds << " s, flags " << c.flags << ", level " << c.displayed;
    }
}

TEST_F(MatchTest, TheAlarmComesAtItsShareOfTheLevelTime)
{
    // The alarm depends on both the length and the level. A 50 s level warns at 35 percent, 17.5
    // s; at 140 s, level 3 gets 20 s where level 6 gets 45. The last two rows sit on either side
    // of a limit: 300 s still gives 45 s and 301 s gives 60.
    const struct { int seconds, level; int64_t alarm_us; } cases[] = {
        { 50, 6, 17500000 }, { 140, 6, 45 * MICROS }, { 140, 3, 20 * MICROS },
        { 600, 6, 60 * MICROS }, { 600, 5, 60 * MICROS }, { 300, 9, 45 * MICROS }, { 301, 9, 60 * MICROS },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Level_AlarmTime((int64_t)c.seconds * MICROS, c.level), c.alarm_us) << c.seconds << " s, level " << c.level;
}

TEST_F(MatchTest, MovesComeFromTheLevelAndThePlayersSkill)
{
    // Moves are taken away once the average passes 0.75 of the target. 35 of 40 is 0.875 and costs
    // 9 of the 200 moves, while 30 of 40 is exactly 0.75 and costs none. At 90 of 100 the cut is
    // 40 moves.
    const struct { int target, avg, moves, running, force, expected; } cases[] = {
        { 40, 35, 200, 0, 0, 191 },         // 200 - 200 x Ease_Pow(0.01, 0.2, 0.25, 1.5, 1)
        { 40, 30, 200, 0, 0, 200 },         // the average is not above 0.75 of the target
        { 20, 20, 200, 0, 0, 200 },         // a target of 20 or less keeps the moves
        { 100, 90, 200, 0, 0, 160 },
        { 150, 140, 200, 0, 0, 160 },       // the target counts up to 100
        { 40, 35, 200, 1, 0, 200 },         // a running level keeps its moves
        { 40, 35, 200, 1, 1, 191 },
    };
    for (const auto& c : cases) {
        Player_Skill_target[0] = c.target;
        Player_SkillAvg[0] = c.avg;
        Match_MovesLeft = c.moves;
        level_is_running = c.running;
        // The argument overrides the running check, so a level in progress can be recalculated on
        // demand.
        Level_InitMovesFromSkill(c.force);
        EXPECT_EQ(Match_MovesLeft, c.expected) << c.target << "/" << c.avg;
    }
}

TEST_F(MatchTest, ALevelWithoutMovesGetsABoundedNumber)
{
    const struct { int flags, displayed, seconds, moves; } cases[] = {
        { RELAXED_TIMED, 1, 300, 300 },
        { RELAXED_TIMED, 1, 3000, LEVEL_MOVES_MAX },   // never 3 000 000 000 "moves"
        { RELAXED_RELAXED | RELAXED_MOVES, 5, 300, 105 },   // 300 x 0.35
        { RELAXED_MOVES | 2, -1, 300, 60 },             // 300 x 0.2
    };
    for (const auto& c : cases) {
        Relaxed_Mode = c.flags;
        Match_displayedlevel = c.displayed;
        // With no moves set, the number comes from the time left in seconds times a share set by
        // the style: 300 s x 0.35 = 105. In the plain timed style it is one move for each second,
        // up to LEVEL_MOVES_MAX.
        Match_MovesLeft = 0;
        Match_Time_Left = (int64_t)c.seconds * MICROS;
        Level_InitMovesFromSkill(1);
        EXPECT_EQ(Match_MovesLeft, c.moves) << c.seconds << " s, flags " << c.flags;
        EXPECT_GT(Match_MovesLeft, 0);
    }
}

TEST_F(MatchTest, LargeCascadesGiveTimeBoundedByTheTimeSpent)
{
    // Six cells or fewer give nothing. From 15 cells the bonus is a rate per cell that jumps at
    // limits: 500 at 15 and 17, 1000 at 18 and 21, 2000 at 22 and 40. One more cell can therefore
    // double it, from 21,000 at 21 cells to 44,000 at 22.
    const struct { int cells; int64_t us; } cases[] = {
        { 3, 0 }, { 6, 0 }, { 7, 2000 }, { 8, 2250 }, { 9, 3000 }, { 14, 5500 },
        { 15, 7500 }, { 17, 8500 }, { 18, 18000 }, { 21, 21000 }, { 22, 44000 }, { 40, 80000 },
    };
    for (const auto& c : cases) EXPECT_EQ(Level_TimeBonusFor(c.cells), c.us) << c.cells << " cells";

    Level_Time = 100 * MICROS;
    Match_Time_Left = Level_Time - 30000;                   // 30 ms spent
    TimeBonus_Pending = 0;
    Level_ComputeTimeBonus(7);
    EXPECT_EQ(TimeBonus_Pending, 2000);
    // 22 cells are worth 44,000, more than the 30,000 spent so far, so the pending bonus stops at
    // 30,000. Without this limit a level could end up with more time than it began with.
    Level_ComputeTimeBonus(22);
    EXPECT_EQ(TimeBonus_Pending, 30000);                    // not more than the time spent
    Match_NoTimeBonus = 1;
    TimeBonus_Pending = 0;
    Level_ComputeTimeBonus(22);
    EXPECT_EQ(TimeBonus_Pending, 0);
}

TEST_F(MatchTest, TheSkillTargetCountsOwnedHammersAndTheBestSpellOfEachGroup)
{
    // A row lists owned (folder, item) pairs, the level, the average before, the expected hammer
    // state, the target and the average after. Item 32 alone gives 10 + 15 points + 1 item = 26,
    // and the average of 40 comes down to that target. Items 42 and 82 give 10 + 10 points + 1 for
    // the reduced share + 2 items = 23.
    const struct { std::vector<std::pair<int, int>> owned; int level, avg, state, target, avg_after; } cases[] = {
        { {}, 10, 5, 3, 10, 5 },
        { { { 102, 32 } }, 10, 40, 0, 26, 26 },             // 15 points, 1 item
        { { { 102, 31 } }, 10, 5, 1, 13, 5 },
        { { { 102, 30 }, { 102, 31 }, { 102, 32 } }, 10, 5, 0, 30, 5 },   // 15 + 1 + 1, 3 items: all three
        { { { 102, 31 }, { 102, 32 } }, 10, 5, 0, 28, 5 },  // the shop leaves the second bought with the third
        { { { 101, 42 }, { 101, 41 } }, 10, 5, 3, 21, 5 },  // the group's best alone
        { { { 101, 40 } }, 10, 5, 3, 16, 5 },
        { { { 101, 42 }, { 101, 82 } }, 10, 5, 3, 23, 5 },  // past 10 points a fifth, at least 1
        { {}, 70, 60, 3, 50, 50 },                          // the level counts up to 50
    };
    for (const auto& c : cases) {
        for (const auto& o : c.owned) Shop_SetItemOwned(o.first, o.second, 1);
        LevelCrt = c.level;
        Player_SkillAvg[0] = c.avg;
        // Writes its results to globals: the hammer state, the target, and the average, which it
        // lowers to the target when it is above it.
        Player_ComputeSkill();
        EXPECT_EQ(HAMMER_STATE, c.state) << c.target;
        EXPECT_EQ(Player_Skill_target[0], c.target);
        EXPECT_EQ(Player_SkillAvg[0], c.avg_after) << c.target;
        // Given back after each row, because the next one expects to own nothing but its own list.
        for (const auto& o : c.owned) Shop_SetItemOwned(o.first, o.second, 0);
    }
}

TEST_F(MatchTest, ANewMatchStartsFromNothingAndErasesTheOldOne)
{
    ASSERT_TRUE(PlatFile_WriteAll(Player("match.mtc").string(), "old"));
    Hog_state[5] = 2;
    // Scene 187 is the intro, whose state outlives the match: it keeps its 2 while scene 5 is
    // cleared.
    Hog_state[187] = 2;
    Dialog_Seen[3] = 2;
    Match_Score = 999;
    Match_money = 50;
    Player_LevelState[0][7] = 1;
    // -1 stands for no style chosen, and a new match turns it into the moves style.
    Relaxed_Mode = -1;
    NewUser_Pending = 0;
    // A new match begins at the current level and remembers it as its first, so this 4 comes back
    // in Match_LevelFirst.
    LevelCrt = 4;
    Match_Init();
    EXPECT_FALSE(fs::exists(Player("match.mtc")));
    EXPECT_EQ(Hog_state[5], 0);
    EXPECT_EQ(Hog_state[187], 2);
    EXPECT_EQ(Dialog_Seen[3], 0);
    EXPECT_EQ(Match_Score, 0);
    EXPECT_EQ(Match_money, 0);
    EXPECT_EQ(Match_Lives, Lives_Max);
    EXPECT_EQ(Match_LevelFirst, 4);
    // The cleared value is -1 and not 0, for level 210 as well as for level 7.
    EXPECT_EQ(Player_LevelState[0][7], -1);
    EXPECT_EQ(Player_LevelState[0][210], -1);
    EXPECT_EQ(Relaxed_Mode, RELAXED_MOVES);
    EXPECT_EQ(Story_Step, 5);
    EXPECT_EQ(Current_Castle, 1);
    EXPECT_EQ(HAMMER_STATE, 3);
}

TEST_F(MatchTest, ALevelStartSavesTheMatchWithItsBoard)
{
    Relaxed_Mode = RELAXED_TIMED;
    Match_Score = 700;
    Match_Start(3, 0, 0);
    // Fatal, because the checks that follow mean nothing unless the level really started.
    ASSERT_EQ(Game_Mode, GAME_MODE_INGAME);
    EXPECT_EQ(LevelCrt, 3);
    EXPECT_EQ(level_is_running, 1);
    EXPECT_EQ(Match_ScoreStartOfLevel, 700);
    // The clock starts from the shortened time, not from the level's full length.
    EXPECT_EQ(Match_Time_Left, Level_InitialTimeLeft(Level_Time));
    EXPECT_EQ(PlatFile_Size(Player("match.mtc").string()), MATCH_FILE_BYTES);
    EXPECT_GT(PlatFile_Size(Player("match.lev").string()), 0);
    EXPECT_EQ(Player_LevelPlays[0][3], 1);                  // the board entry counted
    // Starting counts as a play but decides nothing, so the level's state stays at -1 until it is
    // won or lost.
    EXPECT_EQ(Player_LevelState[0][3], -1);

    // a restart returns the counters to the level's start and loses the gathered gems
    Match_Score = 1500;
    // 10 gems held, 4 of them gathered during this level: the restart takes those back and leaves
    // 6. The score returns to the 700 noted when the level began.
    GemPurse_Counts[2] = 10;
    GemPurse_Gathered[2] = 4;
    Level_Restart();
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
    EXPECT_EQ(Match_Score, 700);
    EXPECT_EQ(GemPurse_Counts[2], 6);
    EXPECT_EQ(level_is_running, 1);
    GemPurse_Counts[2] = GemPurse_Gathered[2] = 0;
}

// ---- resume -------------------------------------------------------------------------------------

struct ResumeCase {
    const char* what;
    // scene is -1 when none is open, scene_done sets the completed bit of that scene, and flags is
    // the style.
    int  saved_mode, running, scene, scene_done, flags;
    int  mode;                  // the game mode after the resume
    const char* call;           // a call the scenes must have seen, "" none
};

// SaveCase puts a situation on disk and then disturbs the globals it set, so that a resume has to
// work from the file. Saw looks for a call in the scene log.
class ResumeTest : public MatchTest {
protected:
    void SaveCase(const ResumeCase& c)
    {
        // This start also saves the match, and the save further down turns that first one into the
        // backup.
        Match_Start(2, 0, 0);                               // a board of this match on disk
        Relaxed_Mode = c.flags;
        Game_Mode = c.saved_mode;
        hog_crt = c.scene;
        // 0x55 is 85, the number that the castle row expects in Hog_ApplyButtons(85).
        Hog_Buttons_states = 0x55;
        Current_Castle = 3;
        if (c.scene > 0 && c.scene_done) Hog_state[c.scene] |= 2;
        Match_MinigameFromLevel = 0;
        Story_Step = 150;
        // On equal steps the chooser takes "match" only with more played time, and a full tie goes
        // to the backup. After the first case the step is already 150 when Match_Start saves, so
        // without this extra time the wrong generation would be resumed.
        Match_PlayedTime += 1000;                           // played since the level's start
        ASSERT_EQ(Match_SaveCurrent(2, c.running), 1);
        hog_crt = -1;
        // The index falls back to 0 when there is no scene, since -1 would write in front of the
        // array.
        Hog_state[c.scene > 0 ? c.scene : 0] = 0;
        Game_Mode = GAME_MODE_MAINMENU;
        Scenes_StandinCalls.clear();
        Spells_StandinCalls.clear();
    }
    // An empty call counts as seen, so rows that expect no particular scene call pass this check.
    static bool Saw(const std::string& call)
    {
        return call.empty() || std::find(Scenes_StandinCalls.begin(), Scenes_StandinCalls.end(), call) !=
                                   Scenes_StandinCalls.end();
    }
};

TEST_F(ResumeTest, ASavedMatchResumesInItsSavedMode)
{
    // A scene can be resumed only if one was saved. Without it, the between and deco modes go to
    // castle 3 and a plain scene goes to the board. Mahjong and the wizards' hall fall back to the
    // castle, a jigsaw to the main menu, and the maniac style goes to the board even when saved in
    // a castle. The second argument of Hog_Start is 1 for the scene and between rows and 0 for the
    // deco row.
    const ResumeCase cases[] = {
        { "board, level running", GAME_MODE_INGAME, 1, -1, 0, 0, GAME_MODE_INGAME, "" },
        { "shop", GAME_MODE_SHOP, 0, -1, 0, 0, GAME_MODE_INGAME, "" },
        { "board, not running", GAME_MODE_INGAME, 0, -1, 0, 0, GAME_MODE_INGAME, "" },
        { "intro scene", GAME_MODE_INTRO_SCENE_LOOP, 0, -1, 0, 0, GAME_MODE_INGAME, "" },
        { "scene, none saved", GAME_MODE_HOG, 0, -1, 0, 0, GAME_MODE_INGAME, "" },
        { "scene", GAME_MODE_HOG, 0, 12, 0, 0, GAME_MODE_HOG, "Hog_Start(12,1)" },
        { "scene completed", GAME_MODE_HOG, 0, 12, 1, 0, GAME_MODE_CASTLE, "Castle_Start(3)" },
        { "castle", GAME_MODE_CASTLE, 0, -1, 0, 0, GAME_MODE_CASTLE, "Hog_ApplyButtons(85)" },
        { "mahjong", GAME_MODE_MAHJONG, 0, -1, 0, 0, GAME_MODE_CASTLE, "Castle_Start(3)" },
        { "between, no scene", GAME_MODE_BETWEEN, 0, -1, 0, 0, GAME_MODE_CASTLE, "Castle_Start(3)" },
        { "between", GAME_MODE_BETWEEN, 0, 5, 0, 0, GAME_MODE_BETWEEN, "Hog_Start(5,1)" },
        { "deco, no scene", GAME_MODE_DECO_SCENE_LOOP, 0, -1, 0, 0, GAME_MODE_CASTLE, "Castle_Start(3)" },
        { "deco", GAME_MODE_DECO_SCENE_LOOP, 0, 7, 0, 0, GAME_MODE_DECO_SCENE_LOOP, "Hog_Start(7,0)" },
        { "jigsaw", GAME_MODE_JIGSAW, 0, -1, 0, 0, GAME_MODE_MAINMENU, "" },
        { "wizards' hall", GAME_MODE_WIZARDS_HALL, 0, -1, 0, 0, GAME_MODE_CASTLE, "Castle_Start(3)" },
        { "maniac style, castle", GAME_MODE_CASTLE, 0, -1, 0, 2, GAME_MODE_INGAME, "" },
    };
    for (const ResumeCase& c : cases) {
        SaveCase(c);
        Match_Resume();
        // Compared by name so that a failure prints readable modes instead of numbers.
        EXPECT_EQ(std::string(Game_ModeName(Game_Mode)), Game_ModeName(c.mode)) << c.what;
        EXPECT_TRUE(Saw(c.call)) << c.what << ": no " << c.call;
        EXPECT_EQ(Story_Step, 150) << c.what;
    }
}

TEST_F(ResumeTest, ARunningLevelResumesOnItsSavedBoard)
{
    Match_Start(2, 0, 0);
    Table[2][2]->background = 0;                            // play took a tile
    Match_Score = 4321;
    Match_MovesLeft = 17;
    Match_Time_Left = 77 * MICROS;
    // The tile was taken by writing to the table directly, so the count has to be brought up to
    // date before it is noted.
    Level_CountTiles();
    const int tiles = Tiles_left;
    // Makes this save win over the one Match_Start wrote at the same story step.
    Match_PlayedTime += 1000;                               // played since the level's start
    ASSERT_EQ(Match_SaveCurrent(2, 1), 1);
    // the game goes on, then stops without saving
    Table[2][2]->background = 3;
    // The board is disturbed both ways, one tile put back and another taken, so a resume that kept
    // the board in memory would fail on either cell.
    Table[3][2]->background = 0;
    Match_Score = 0;
    Match_MovesLeft = 2;
    Match_Time_Left = 0;
    LevelCrt = 9;
    Match_Resume();
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
    EXPECT_EQ(LevelCrt, 2);
    EXPECT_EQ(Match_Score, 4321);
    EXPECT_EQ(Match_MovesLeft, 17);
    EXPECT_EQ(Match_Time_Left, 77 * MICROS);
    EXPECT_EQ(Tiles_left, tiles);
    EXPECT_EQ(Table[2][2]->background, 0);
    EXPECT_NE(Table[3][2]->background, 0);
}

TEST_F(ResumeTest, AMissingOrBrokenBoardReplaysTheLevelFromItsFile)
{
    for (const char* board : { "", "not a level file" }) {
        SaveCase({ "board", GAME_MODE_INGAME, 1, -1, 0, 0, GAME_MODE_INGAME, "" });
        if (*board) ASSERT_TRUE(PlatFile_WriteAll(Player("match.lev").string(), board));
        else fs::remove(Player("match.lev"));
        // The backup record goes too, so the resume has to deal with the unusable board and cannot
        // turn to the other generation.
        fs::remove(Player("match2.mtc"));
        testing::internal::CaptureStdout();
        Match_Resume();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("Sorry, the current level seems messed, restarting from the beginning :/"), std::string::npos);
        EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
        EXPECT_EQ(LevelCrt, 2);
        // The broken file is only 16 bytes long, so a size above 1000 proves that a real board was
        // written again.
        EXPECT_GT(PlatFile_Size(Player("match.lev").string()), 1000);   // the level's own board, saved anew
    }
}

TEST_F(MatchTest, TheCellCheckRejectsRoomsThatDoNotExist)
{
    ASSERT_TRUE(PlatFile_WriteAll((dir / "a.lev").string(), LevelFile_Serialize(Test_Level(6, 6))));
    ASSERT_EQ(LevelLoad((dir / "a.lev").string()), 0);
    testing::internal::CaptureStdout();
    // -1 means no room and 0 is the one room of this level. Both numbers below -1 and numbers past
    // the last room are refused.
    const struct { int room, bad; } cases[] = { { -1, 0 }, { 0, 0 }, { -2, 1 }, { 1, 1 }, { 99, 1 } };
    for (const auto& c : cases) {
        // The same cell is rewritten in each pass, so a good value never hides a bad cell left
        // elsewhere. The message checked afterwards names its column, 3.
        Table[3][4]->room_id = c.room;
        EXPECT_EQ(Board_CheckCells(), c.bad) << "room " << c.room;
    }
    EXPECT_NE(testing::internal::GetCapturedStdout().find(" found wrong cell at X : 3"), std::string::npos);
}

// ---- losing -------------------------------------------------------------------------------------

TEST_F(MatchTest, ALostLifeSavesAndALostGameDoesNot)
{
    Match_Start(2, 0, 0);
    // Match_Start has just saved, so its files are removed; a file found after the loss must have
    // been written by the loss.
    fs::remove(Player("match.mtc"));
    fs::remove(Player("match2.mtc"));
    Match_Lives = 2;
    Hammer_PointsFactor = 1.95f;
    Level_OnLost();
    EXPECT_TRUE(fs::exists(Player("match.mtc")));
    // A lost life goes through the same mode as a won level, and the flag value 2 tells them
    // apart.
    EXPECT_EQ(Game_Mode, GAME_MODE_LEVELWON);
    EXPECT_EQ(LevelWon_Flag, 2);
    EXPECT_FLOAT_EQ(Hammer_PointsFactor, 2.0f);
    EXPECT_EQ(Player_LevelState[0][2], -3);                 // the level-won mode's statistics
    EXPECT_EQ(Player_LevelLosses[0][2], 1);

    // The first loss left play, so the second one needs the board mode back.
    Game_SetMode(GAME_MODE_INGAME);
    fs::remove(Player("match.mtc"));
    fs::remove(Player("match2.mtc"));
    // Below zero on entry, so this loss ends the game, and the count must come out as 0 and not
    // drop further.
    Match_Lives = -1;
    Match_Score = 0;
    // The counter runs on across losses, so the test compares the difference and not a fixed
    // number.
    const int boxes = Flow_LastLifeBoxes;
    Level_OnLost();
    EXPECT_EQ(Match_Lives, 0);
    EXPECT_EQ(Flow_LastLifeBoxes, boxes + 1);
    EXPECT_FALSE(fs::exists(Player("match.mtc")));
    // its OK: a score with no place in the high scores gets the lose-game box, whose retry starts
    // the level over
    EXPECT_EQ(Dlg_NameList(), "Dlg_LastLifeLost");
    MsgBox_RunButton(0);
    EXPECT_EQ(Dlg_NameList(), "Dlg_LoseGame");
    Match_ResetForRetry();
    EXPECT_EQ(Match_Lives, Lives_Max);
    EXPECT_EQ(Match_Score, 0);
    EXPECT_TRUE(fs::exists(Player("match.mtc")));
}

TEST_F(MatchTest, DeveloperReloadsAndTheWayBackFromAScene)
{
    Match_Start(4, 0, 0);
    int tx = -1, ty = 0;                                    // a tile of the level
    // Walks the table row by row, with the column as i % Table_DX and the row as i / Table_DX, and
    // stops at the first tile because tx is then no longer negative.
    for (int i = 0; i < Table_DX * Table_DY && tx < 0; ++i)
        if (Table[i % Table_DX][i / Table_DX]->background > 0) tx = i % Table_DX, ty = i / Table_DX;
    ASSERT_GE(tx, 0);
    // The removed tile is the marker: a resume keeps the hole, and a restart fills it again from
    // the level's file.
    Table[tx][ty]->background = 0;
    Match_Score = 900;
    Level_LoadAndStart(GAME_RESET_RESUME);                  // keeps the board in memory
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
    EXPECT_EQ(Table[tx][ty]->background, 0);
    Level_LoadAndStart(GAME_RESET_RESTART);                 // the level's file again, the score of its start
    EXPECT_NE(Table[tx][ty]->background, 0);
    EXPECT_EQ(Match_Score, 0);

    Game_SetMode(GAME_MODE_HOG);
    // Tells the exit that the scene was entered from a level, so it returns to the board and
    // clears the flag.
    Match_MinigameFromLevel = 1;
    Hog_ExitToBoard();
    EXPECT_EQ(Game_Mode, GAME_MODE_INGAME);
    EXPECT_EQ(Match_MinigameFromLevel, 0);

    Spells_Init();
    Spells_ClearOwned();
    Spells_GrantSet();
    // Level 0 is the lowest owned level and -1 means not owned, so the grant covers spells 1 to 6
    // and leaves spell 0 out.
    for (int spell : { 1, 2, 3, 4, 5, 6 }) EXPECT_EQ(Spell_GetLevel(spell), 0) << spell;
    EXPECT_EQ(Spell_GetLevel(0), -1);
    Spells_ClearOwned();
}

TEST_F(MatchTest, AWonLevelAdvancesAndReArmsTheShop)
{
    // The level played and the number shown start equal, so the two advances below can be told
    // apart.
    LevelCrt = Match_displayedlevel = 3;
    Relaxed_Mode = RELAXED_TIMED;
    Interim_enabled = 0;
    LevelWon_BackupAndAdvance();
    EXPECT_EQ(LevelCrt, 4);
    EXPECT_EQ(Match_displayedlevel, 4);
    EXPECT_NE(std::find(Scenes_StandinCalls.begin(), Scenes_StandinCalls.end(), "init_inventory_object(100,30,0,-2,0,0,0)"),
              Scenes_StandinCalls.end());                   // the heart, from level 3 on when timed
    // With this set, winning moves only the number shown, from 4 to 5, while the level itself
    // stays at 4.
    Interim_enabled = 1;
    LevelWon_BackupAndAdvance();
    EXPECT_EQ(LevelCrt, 4);
    EXPECT_EQ(Match_displayedlevel, 5);
    Interim_enabled = 0;
}

} // namespace
