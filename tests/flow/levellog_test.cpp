// Level logs: the record's text for each style, the log names, newest-first records, the export's
// joining, cut, summary and safe name, and the backup after a won level.
#include "tests/flow/flow_fixture.h"

#include "core/gfx.h"

namespace {

// Runs the level log, export and backup code on a fixed set of match globals and compares the
// strings and files it yields with literals. The set-up fills the globals behind a record's
// figures and the tests then change the few they are about, so a new value here means new expected
// text in several tests. The record tests call LevelLog_Record directly with the date as an
// argument. The file tests go through calls such as LevelWon_DumpInfo, UserLogs_Store and
// Level_Backup and read back what landed under dir. The globals outlive a test, so the tear-down
// undoes the owned shop items, the style and the player name.
class LevelLogTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        Load();
        Player_Names[0] = "Marta";
        Relaxed_Mode = RELAXED_TIMED;
        LevelCrt = 4;
        // Milliseconds: 83456 is printed as 83 whole seconds.
        Match_LvlPlayedTime = 83456;
        // With the two lines below this gives the moves used: 40 + 12 bought - 9 left = 43.
        Level_MovesProc = 40;
        Match_MovesLeft = 9;
        Moves_Bought = 12;
        // Earned money is the difference to the start of the level, 650 - 500 = 150; amulets (5 -
        // 3 = 2) and mana (120 - 100 = 20) work the same way.
        Match_money = 650;
        Match_MoneyStartOfLevel = 500;
        // All kinds are zeroed first so that the gem total is exactly 30 + 7 = 37, summed over two
        // kinds that lie far apart.
        std::fill(GemPurse_Counts, GemPurse_Counts + GEM_KINDS, 0);
        GemPurse_Counts[0] = 30;
        GemPurse_Counts[13] = 7;
        Match_AmuletsNbr = 5;
        Match_AmuletsStartOfLevel = 3;
        Trade_GoldSpent = 300;
        Match_Lives = 4;
        // Microseconds, chosen just under a full second: 61.9 s must print as 61, so rounding
        // instead of cutting would show.
        Match_Time_Left = 61900000;
        Level_Time = 240000000;
        Match_Timed_Coin1_gathered = 11;
        Match_Timed_Coin2_gathered = 2;
        Match_Coin1_gathered = 6;
        Match_Mana = 120;
        Match_ManaStartOfLevel = 100;
        Match_ManaUsedInLevel = 0;
        Match_manabottles_counted = 1;
        Player_Skill_target[0] = 14;
        Player_SkillAvg[0] = 12;
        Match_Time_Bought = 0;
        Match_Level_Spent_Hog_Time = 0;
        Story_Step = 101;
    }
    void TearDown() override
    {
        // These are the items the summary test hands out. Each is cleared in both folders, so the
        // list need not say which folder an item belongs to.
        for (int item : { 31, 42, 41, 80 }) {
            Shop_SetItemOwned(SHOP_HAMMER_FOLDER, item, 0);
            Shop_SetItemOwned(SHOP_SPELL_FOLDER, item, 0);
        }
        Relaxed_Mode = RELAXED_TIMED;
        Player_Names[0].clear();
        FlowTest::TearDown();
    }
    static std::string Dashes() { return std::string(134, '-') + "\r\n"; }
    static std::string Stars() { return std::string(121, '*') + "\r\n"; }
};

TEST_F(LevelLogTest, TimedRecordIsTheSixteenLinesInOrder)
{
    // The whole text is compared, so a changed order, blank line or line ending fails here even
    // when each figure is right.
    const std::string expected =
        Dashes() +
        "Player: Marta at 03 Feb 2027 09:05:07\r\n"
        "------------>  Overall Time Played on that level:83\r\n"
        "------------>  Money earned this level : 150\r\n"
        "------------>  Total gems earned this level = 37\r\n"
        "------------>  Amulets gathered in that level : 2\r\n"
        "\r\n"
        "------------>  Gold spent on trades : 300\r\n"
        "------------>  Lives : 4\r\n"
        "Game TIME :61 Level's Time : 240\r\n"
        "Coins1: 11 Coins 2 : 2\r\n"
        "Bag of Coins: 6\r\n"
        "Mana remaining: 20\r\n"
        "Mana Bottles: 1\r\n"
        "Player Skill target: 14 - Player Skill: 12Story_step: 101\r\n"
        "\r\n" +
        Stars();
    EXPECT_EQ(LevelLog_Record("03 Feb 2027 09:05:07"), expected);
}

TEST_F(LevelLogTest, StyleDecidesTheMovesAndTimeLines)
{
    // A null moves_line means the line must be absent. TIME played is 240 s - 61.9 s = 178.1 s,
    // printed as 178; subtracting the already cut seconds would give 179. Only the two flags
    // together replace the time line with the moves left and bought.
    const struct { int style; const char* moves_line; const char* time_line; } cases[] = {
        { RELAXED_TIMED, nullptr, "Game TIME :61 Level's Time : 240\r\n" },
        { RELAXED_MOVES, "------------>  Total Moves used:43\r\n", "Game TIME :61 Level's Time : 240\r\n" },
        { RELAXED_RELAXED, nullptr, "TIME played:178 -left:61\r\n" },
        { RELAXED_RELAXED | RELAXED_MOVES, "------------>  Total Moves used:43\r\n",
          "Moves Left:9 - moves bought:12\r\n\r\n" },
    };
    for (const auto& c : cases) {
        Relaxed_Mode = c.style;
        const std::string r = LevelLog_Record("x");
        EXPECT_EQ(r.find("Total Moves used") != std::string::npos, c.moves_line != nullptr) << c.style;
        if (c.moves_line) {
            EXPECT_NE(r.find(c.moves_line), std::string::npos) << c.style;
        }
        // the time line sits right after the lives line and right before the coins line
        EXPECT_NE(r.find(std::string("Lives : 4\r\n") + c.time_line + "Coins1:"), std::string::npos) << c.style;
    }
}

TEST_F(LevelLogTest, OptionalLinesAppearOnlyWithTheirValues)
{
    // Equal to the starting amount, so the earned sum is 0 and its line must vanish.
    Match_money = Match_MoneyStartOfLevel;   // no gold earned
    Match_Mana = Match_ManaStartOfLevel;
    // Remaining mana is now 0, but a non-zero used amount is enough to keep the mana line.
    Match_ManaUsedInLevel = 25;               // mana used, none left over
    Match_Time_Bought = 240 * MICROS;
    // Milliseconds, printed as 42, while the bought time above is in microseconds and printed as
    // 240.
    Match_Level_Spent_Hog_Time = 42000;
    const std::string r = LevelLog_Record("x");
    EXPECT_EQ(r.find("Money earned"), std::string::npos);
    EXPECT_NE(r.find("\r\nMana remaining: 0 used:25\r\n"), std::string::npos);
    EXPECT_NE(r.find("Player Skill: 12 -bought time:240HOG TIME played:42Story_step: 101\r\n"), std::string::npos);

    // With nothing remaining and nothing used, the mana line goes away altogether.
    Match_ManaUsedInLevel = 0;
    EXPECT_EQ(LevelLog_Record("x").find("Mana remaining"), std::string::npos);
}

TEST_F(LevelLogTest, LogNamesPadTheLevelNumber)
{
    // The padding depends on the range and is not a fixed width: two zeros below 10, one from 10
    // to 999, none at 1000. So 42 gives 042 but 100 gives 0100, and the cases sit on both sides of
    // each step.
    const struct { int level; const char* name; } cases[] = {
        { 0, "000" }, { 7, "007" }, { 9, "009" }, { 10, "010" }, { 42, "042" }, { 100, "0100" }, { 999, "0999" },
        { 1000, "1000" },
    };
    for (const auto& c : cases) EXPECT_EQ(LevelLog_Number(c.level), c.name) << c.level;
    EXPECT_EQ(LevelLog_Path(100), (dir / "player0" / "level_0100.log").string());
}

TEST_F(LevelLogTest, FirstRecordMakesTheLogAndLaterOnesComeFirst)
{
    ASSERT_FALSE(fs::exists(Player("level_004.log")));
    Match_Lives = 3;    // the loss
    LevelWon_DumpInfo(4);
    const std::string first = Flow_ReadFile(Player("level_004.log"));
    ASSERT_NE(first.find("Lives : 3"), std::string::npos);
    // The lives count marks which record is which; it stays one digit long, so both records can
    // have the same length.
    Match_Lives = 2;    // the win, later
    LevelWon_DumpInfo(4);
    const std::string both = Flow_ReadFile(Player("level_004.log"));
    EXPECT_EQ(both.size(), 2 * first.size());
    EXPECT_LT(both.find("Lives : 2"), both.find("Lives : 3"));
    // The older record must survive byte for byte at the end, not merely be found somewhere in the
    // log.
    EXPECT_EQ(both.substr(both.size() - first.size()), first);
}

TEST_F(LevelLogTest, UnwritableLogIsSaidAndSkipped)
{
    // A plain file takes the place of the player's folder, so no log can be created below that
    // path.
    fs::remove_all(dir / "player0");
    ASSERT_TRUE(PlatFile_WriteAll((dir / "player0").string(), "a file where the folder was"));
    testing::internal::CaptureStdout();
    LevelWon_DumpInfo(4);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("LevelWon_DumpInfo: failed to create file: " + LevelLog_Path(4)), std::string::npos);
}

TEST_F(LevelLogTest, ExportJoinsLevelsBelowHundredAndEndsWithTheSummary)
{
    // The gaps between these levels check that a level without a log gets no heading, and 100 is
    // the first level the export leaves out.
    for (int level : { 0, 3, 99, 100 })
        ASSERT_TRUE(PlatFile_WriteAll(LevelLog_Path(level), "log of " + std::to_string(level) + "\r\n"));
    const std::string joined = UserLogs_Join();
    EXPECT_EQ(joined, "Level : 0\r\nlog of 0\r\nLevel : 3\r\nlog of 3\r\nLevel : 99\r\nlog of 99\r\n");

    // The current level becomes the leading number of the export's file name.
    LevelCrt = 12;
    ASSERT_TRUE(UserLogs_Store());
    const std::string text = Flow_ReadFile(dir / "12_GRF_logs_Marta.txt");
    // The summary is built a second time for this comparison, so it must give the same text on
    // both calls while the state is unchanged.
    EXPECT_EQ(text, joined + UserLogs_Summary());
}

TEST_F(LevelLogTest, ExportStopsAfterTheLogThatPassesTheLimit)
{
    // One log of 600000 characters fits under the limit and two do not, so the size has to be
    // revisited if the limit changes.
    const std::string big(600000, 'a');
    for (int level : { 1, 2, 3 }) ASSERT_TRUE(PlatFile_WriteAll(LevelLog_Path(level), big));
    const std::string joined = UserLogs_Join();
    // level 1 stays under the limit, level 2 passes it and is kept whole, level 3 is left out
    EXPECT_NE(joined.find("Level : 2\r\n"), std::string::npos);
    EXPECT_EQ(joined.find("Level : 3\r\n"), std::string::npos);
    // Each heading is 11 characters, so the total is 2 * (600000 + 11) = 1200022: the second log
    // is not cut at the limit.
    EXPECT_EQ(joined.size(), 2 * (big.size() + std::string("Level : 1\r\n").size()));
}

TEST_F(LevelLogTest, SummaryNamesTheHighestOwnedPowerUps)
{
    Shop_SetItemOwned(SHOP_HAMMER_FOLDER, 31, 1);
    // Both 41 and 42 are owned, yet the bombs get a single line, the one for the higher level.
    Shop_SetItemOwned(SHOP_SPELL_FOLDER, 41, 1);
    Shop_SetItemOwned(SHOP_SPELL_FOLDER, 42, 1);
    Shop_SetItemOwned(SHOP_SPELL_FOLDER, 80, 1);
    const std::string s = UserLogs_Summary();
    // Position 0 means the text starts with exactly these lines, so no other power-up may be
    // listed before the screen size.
    EXPECT_EQ(s.find("+Hammer 2\r\n+Bomb 3\r\n+ChainDestroy 1\r\nScreen DX :"), 0u) << s;
    EXPECT_EQ(s.find("+Bomb 2"), std::string::npos);
    EXPECT_NE(s.find("\r\n-------------- Timings-------------\r\nOveral Played time :"), std::string::npos);
}

TEST_F(LevelLogTest, ExportNameKeepsOnlySafeCharactersAndStaysInTheDataFolder)
{
    LevelCrt = 7;
    // Each character outside the kept set turns into one underscore, dots included: the six
    // characters of ../../ become six underscores. Spaces, hyphens and underscores stay.
    const struct { const char* name; const char* file; } cases[] = {
        { "Ann Lee_2-b", "7_GRF_logs_Ann Lee_2-b.txt" },
        { "../../etc", "7_GRF_logs_" "______" "etc.txt" },
        { "a/b\\c:d", "7_GRF_logs_a_b_c_d.txt" },
    };
    for (const auto& c : cases) {
        Player_Names[0] = c.name;
        EXPECT_EQ(UserLogs_ExportPath(), (dir / c.file).string()) << c.name;
    }
}

TEST_F(LevelLogTest, BackupCopiesThePlayerFolderAndBothConfigFiles)
{
    // A player other than 0 shows that the source folder and the backup's name both follow the
    // current player.
    PLAYER_CRT = 3;
    LevelCrt = 12;
    // The nested folder checks that the copy goes down into subfolders; each file has its own
    // content, so a mix-up would show.
    fs::create_directories(dir / "player3" / "hog");
    ASSERT_TRUE(PlatFile_WriteAll((dir / "player3" / "match.mtc").string(), "match"));
    ASSERT_TRUE(PlatFile_WriteAll((dir / "player3" / "hog" / "scene_5.sav").string(), "scene"));
    ASSERT_TRUE(PlatFile_WriteAll((dir / "config.txt").string(), "txt"));
    ASSERT_TRUE(PlatFile_WriteAll((dir / "config.bin").string(), "bin"));
    Level_Backup();
    const fs::path b = dir / "player3_lvl_12";
    EXPECT_EQ(Backup_Folder(3, 12), b.string());
    EXPECT_EQ(Flow_ReadFile(b / "player3" / "match.mtc"), "match");
    EXPECT_EQ(Flow_ReadFile(b / "player3" / "hog" / "scene_5.sav"), "scene");
    EXPECT_EQ(Flow_ReadFile(b / "config.txt"), "txt");
    EXPECT_EQ(Flow_ReadFile(b / "config.bin"), "bin");

    // a second win of the level overwrites the copies
    ASSERT_TRUE(PlatFile_WriteAll((dir / "player3" / "match.mtc").string(), "later"));
    // The backup folder already exists this time, which must not stop the copies.
    Level_Backup();
    EXPECT_EQ(Flow_ReadFile(b / "player3" / "match.mtc"), "later");
}

TEST_F(LevelLogTest, BackupThatCannotMakeItsFolderSkipsTheCopiesAndTheWinGoesOn)
{
    LevelCrt = 5;
    // A plain file with the backup folder's name makes creating that folder fail.
    ASSERT_TRUE(PlatFile_WriteAll((dir / "player0_lvl_5").string(), "in the way"));
    testing::internal::CaptureStdout();
    LevelWon_BackupAndAdvance();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Can't create Log directory " + (dir / "player0_lvl_5").string()), std::string::npos);
    // The level still advances from 5 to 6, so a failed backup costs the player no progress.
    EXPECT_EQ(LevelCrt, 6);
}

TEST_F(LevelLogTest, LostLevelLogsUnderItsOwnNumber)
{
    LevelCrt = 9;
    Match_Lives = 2;
    Level_OnLost();
    // The record must be written under the level just played; 9 is padded to 009.
    EXPECT_TRUE(fs::exists(Player("level_009.log")));
}

} // namespace
