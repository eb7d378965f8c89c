// The saved match: the record's layout, its round trip, records of other sizes, the chooser between
// the two generations, the rotation and what a bad generation does.
#include "tests/flow/flow_fixture.h"

#include "scenes/inv.h"

#include <cstddef>

namespace {

// The tests build a record from the live globals, change 32-bit fields in it by byte offset, write
// it as "match" or "match2" in the player's folder, load it and compare the globals. Match_Load(0)
// is used where "match" alone matters and Match_Load(1) where the chooser has to pick between the
// two. Because records come from live globals, building one also changes the state that a later
// check reads, so tests overwrite the globals between building and loading.
class MatchFileTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        Load();
        // The chooser ranks saves by these two values, so they start from zero and not from what
        // an earlier test left.
        Story_Step = 0;
        Match_PlayedTime = 0;
    }
    // A record file of the current state, as the game writes it.
    std::string Record(int level) { return Match_RecordBytes(level); }
    // A failed ASSERT here returns from this helper and not from the calling test. The failure is
    // still recorded, but the test runs on.
    void Write(const char* name, const std::string& bytes)
    {
        ASSERT_TRUE(PlatFile_WriteAll(Player(name).string(), bytes));
    }
    // Leaves Story_Step and Match_PlayedTime changed in memory. A test that wants to see the step
    // come from a file must set it to something else before loading.
    std::string WithStepAndTime(int step, int played)
    {
        Story_Step = step;
        Match_PlayedTime = played;
        return Record(3);
    }
};

TEST_F(MatchFileTest, FieldsLieAtTheirOffsets)
{
    // Offsets are the file format: a field that moves makes existing saves load into the wrong
    // globals. The last field starts at 296 and takes 4 bytes, which gives the record size of 300
    // that the other tests use. The 64-bit times begin at multiples of 8, so ScoreStartOfLevel at
    // 76 ends exactly where Time_Left begins.
    const struct { size_t offset, expected; const char* name; } fields[] = {
        { offsetof(Match_File, size), 0, "size" },
        { offsetof(Match_File, Lives), 4, "Lives" },
        { offsetof(Match_File, LevelCrt), 16, "LevelCrt" },
        { offsetof(Match_File, LevelCrt_IsRunning), 36, "LevelCrt_IsRunning" },
        { offsetof(Match_File, Relaxed_Mode), 40, "Relaxed_Mode" },
        { offsetof(Match_File, CastleCrt), 48, "CastleCrt" },
        { offsetof(Match_File, ColorResLevel), 72, "ColorResLevel" },
        { offsetof(Match_File, ScoreStartOfLevel), 76, "ScoreStartOfLevel" },
        { offsetof(Match_File, Time_Left), 80, "Time_Left" },
        { offsetof(Match_File, Time_Bought), 88, "Time_Bought" },
        { offsetof(Match_File, Level_Spent_Hog_Time), 96, "Level_Spent_Hog_Time" },
        { offsetof(Match_File, ColorResSum), 104, "ColorResSum" },
        { offsetof(Match_File, GameMode), 120, "GameMode" },
        { offsetof(Match_File, displayedlevel), 148, "displayedlevel" },
        { offsetof(Match_File, MovesLeft), 156, "MovesLeft" },
        { offsetof(Match_File, UscrollSpeed), 164, "UscrollSpeed" },
        { offsetof(Match_File, Manabottles_gathered), 184, "Manabottles_gathered" },
        { offsetof(Match_File, Coin1_gathered), 204, "Coin1_gathered" },
        { offsetof(Match_File, Timed_Coin1_gathered), 220, "Timed_Coin1_gathered" },
        { offsetof(Match_File, Timed_Coin2_gathered), 228, "Timed_Coin2_gathered" },
        { offsetof(Match_File, Game_Mode_After_Fade), 248, "Game_Mode_After_Fade" },
        { offsetof(Match_File, Current_Wizard_Id), 252, "Current_Wizard_Id" },
        { offsetof(Match_File, hog_id), 260, "hog_id" },
        { offsetof(Match_File, Story_step), 272, "Story_step" },
        { offsetof(Match_File, MatchMoneyTiles), 284, "MatchMoneyTiles" },
        { offsetof(Match_File, saved_bought_cracker_upgrade), 296, "saved_bought_cracker_upgrade" },
    };
    // Not fatal, so a single run names every field that moved. One inserted field shifts all those
    // after it.
    for (const auto& f : fields) EXPECT_EQ(f.offset, f.expected) << f.name;
}

TEST_F(MatchFileTest, TheTablesFollowTheRecordInTheirOrder)
{
    // Each table gets its own number in its first cell, so two tables in the wrong order show up
    // as swapped values. The last spell slot and tutorial step 150 are filled as well, which
    // checks the size of one entry and not just where the table starts.
    GemPurse_Counts[0] = 101;
    Spell_Datas[0].spell = 102;
    Spell_Datas[59].rdata4 = 2.5f;
    GemPurse_Gathered[0] = 103;
    Wizards[0].Power_Level = 104;
    Hog_state[0] = 105;
    Dialog_Seen[0] = 106;
    Tut_Done[0] = 107;
    Tut_Steps[0].x = 108;
    Tut_Steps[150].timer = 109;
    // 5,000,000,000 is 1 x 4,294,967,296 + 705,032,704, so the low word at offset 80 holds
    // 705,032,704 and the high word at 84 holds 1.
    Match_Time_Left = 5000000000LL;                         // beyond 32 bits
    const std::string b = Record(7);
    ASSERT_EQ(b.size(), (size_t)MATCH_FILE_BYTES);
    // The distances give the table sizes: 6836 - 356 = 6480 bytes is 60 spell slots of 108, and
    // 8000 - 6976 = 1024 bytes is 256 scene states. The timer of step 150 lies at 11404 + 150 x 20
    // + 16 = 14420.
    const struct { size_t offset; int32_t value; } parts[] = {
        { 0, 300 }, { 16, 7 }, { 300, 101 }, { 356, 102 }, { 6836, 103 }, { 6892, 104 },
        { 6976, 105 }, { 8000, 106 }, { 10800, 107 }, { 11404, 108 }, { 14420, 109 },
        { 80, (int32_t)(5000000000LL & 0xFFFFFFFF) }, { 84, 1 },
    };
    for (const auto& p : parts) EXPECT_EQ(Test_Get32(b, p.offset), p.value) << "offset " << p.offset;
    float r;
    // 356 + 59 x 108 + 104 = 6832, the last four bytes of the spell table, right before the
    // gathered gems at 6836. The bytes are copied because the value is a float and Test_Get32
    // reads integers.
    std::memcpy(&r, b.data() + 356 + 59 * 108 + 104, 4);
    EXPECT_FLOAT_EQ(r, 2.5f);
    // Put back by hand so that these marks do not reach the next test.
    GemPurse_Counts[0] = Hog_state[0] = Dialog_Seen[0] = Tut_Done[0] = 0;
    Wizards[0].Power_Level = 0;
}

TEST_F(MatchFileTest, ASavedMatchLoadsBackWhole)
{
    Match_Lives = 4;
    Match_Score = 12345;
    Match_money = 678;
    Relaxed_Mode = RELAXED_MOVES;
    Match_MovesLeft = 21;
    // 3,000,000,000 microseconds is above 2,147,483,647, so a time that went through a signed
    // 32-bit field would come back negative.
    Match_Time_Left = 3000LL * MICROS;
    Match_Time_Bought = 3000LL * MICROS;                   // beyond 32 bits too
    Match_Timed_Coin1_gathered = 3;
    Match_Timed_Coin2_gathered = 5;
    Match_displayedlevel = 9;
    Current_Castle = 2;
    Story_Step = 210;
    Hog_state[12] = 6;
    // The last entry of the dialog table, at 8000 + 699 x 4 = 10796; the next table begins at
    // 10800.
    Dialog_Seen[699] = 2;
    User_ScrollSpeed = 0.75f;
    ASSERT_EQ(Match_Save(9), 1);
    EXPECT_EQ(PlatFile_Size(Player("match.mtc").string()), MATCH_FILE_BYTES);

    // Whatever is wiped here can come back only from the file, so the comparisons after the load
    // cannot pass on values still in memory.
    Match_Lives = Match_Score = Match_money = Match_MovesLeft = 0;
    Relaxed_Mode = -1;
    Match_Time_Left = Match_Time_Bought = 0;
    Match_Timed_Coin1_gathered = Match_Timed_Coin2_gathered = 0;
    Hog_state[12] = Dialog_Seen[699] = 0;
    Story_Step = 0;
    // Nonzero on purpose: the load must clear both spell counters instead of leaving them as they
    // were.
    Spellsticked = SpellsRuning = 3;
    ASSERT_EQ(Match_Load(0), 1);
    EXPECT_EQ(LevelCrt, 9);
    EXPECT_EQ(Match_Lives, 4);
    EXPECT_EQ(Match_Score, 12345);
    EXPECT_EQ(Match_money, 678);
    EXPECT_EQ(Relaxed_Mode, RELAXED_MOVES);
    // No mode was asked for, so the mode in use and the one remembered from the file agree. The
    // next test shows them apart.
    EXPECT_EQ(Match_ModeStored, RELAXED_MOVES);
    EXPECT_EQ(Match_MovesLeft, 21);
    EXPECT_EQ(Match_Time_Left, 3000LL * MICROS);
    EXPECT_EQ(Match_Time_Bought, 3000LL * MICROS);
    EXPECT_EQ(Match_Timed_Coin1_gathered, 3);
    EXPECT_EQ(Match_Timed_Coin2_gathered, 5);
    EXPECT_EQ(Match_displayedlevel, 9);
    EXPECT_EQ(Current_Castle, 2);
    EXPECT_EQ(Story_Step, 210);
    EXPECT_EQ(Hog_state[12], 6);
    EXPECT_EQ(Dialog_Seen[699], 2);
    EXPECT_FLOAT_EQ(User_ScrollSpeed, 0.75f);
    EXPECT_EQ(Spellsticked, 0);
    EXPECT_EQ(SpellsRuning, 0);
    Hog_state[12] = Dialog_Seen[699] = 0;
}

TEST_F(MatchFileTest, LoadingFollowsTheRulesOfItsFields)
{
    // level 0 loads as level 1 shown as 1; a stored level behind the current one is dropped; an
    // asked-for mode wins over the stored one, without its 0x1000 bit
    std::string b = Record(0);
    // Level 0 is the special case here. The file says 7 for the number shown, yet both the level
    // and the number shown load as 1.
    Test_Put32(b, 20, 4);                                   // stored_LevelCrt
    Test_Put32(b, 148, 7);                                  // displayedlevel
    Write("match.mtc", b);
    ASSERT_EQ(Match_Load(0), 1);
    EXPECT_EQ(LevelCrt, 1);
    EXPECT_EQ(Match_displayedlevel, 1);

    b = Record(10);
    // Stored level 4 lies behind current level 10, so it loads as 0.
    Test_Put32(b, 20, 4);
    Test_Put32(b, 40, RELAXED_TIMED);
    // The file holds the wizard's id plus one, so 3 loads as wizard 2.
    Test_Put32(b, 252, 3);                                  // wizard 2
    Write("match.mtc", b);
    // The request changes the mode in use but not Match_ModeStored, which still reports the file's
    // own mode. The 0x1000 bit is dropped from Relaxed_Mode.
    Match_ModeRequested = 0x1000 | RELAXED_MOVES;
    ASSERT_EQ(Match_Load(0), 1);
    EXPECT_EQ(Stored_Level, 0);
    EXPECT_EQ(Relaxed_Mode, RELAXED_MOVES);
    EXPECT_EQ(Match_ModeStored, RELAXED_TIMED);
    EXPECT_EQ(Wizard_CurrentId(), 2);
    // A request left standing would override the file's mode in later loads.
    Match_ModeRequested = 0;
}

TEST_F(MatchFileTest, RecordsOfOtherSizesReadTheirOwnPart)
{
    Match_Lives = 5;
    GemPurse_Counts[3] = 0;
    // Nonzero in the last field of the record, so the 0 expected from the shorter record cannot be
    // a leftover.
    Match_saved_bought_cracker_upgrade = 9;
    const std::string now = Record(4);
    // a newer game's 320-byte record: 20 more bytes before the tables
    std::string bigger = now.substr(0, 300) + std::string(20, '\x7f') + now.substr(300);
    // The tables start where the record's own size field says it ends, here at 320. A reader that
    // took them at 300 would fill the purse with the 0x7f filler bytes.
    Test_Put32(bigger, 0, 320);
    // Kind 3 is the fourth 32-bit count, 12 bytes into the purse, so 77 goes to byte 332.
    Test_Put32(bigger, 320 + 12, 77);                       // purse kind 3
    Write("match.mtc", bigger);
    testing::internal::CaptureStdout();
    ASSERT_EQ(Match_Load(0), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Match_Load(): size read bigger! Newer version?"),
              std::string::npos);
    EXPECT_EQ(Match_Lives, 5);
    EXPECT_EQ(GemPurse_Counts[3], 77);

    // an older game's 296-byte record: the last field keeps 0
    std::string smaller = now.substr(0, 296) + now.substr(300);
    // Bytes 296 to 299 were cut out, which removes the last field, and the tables now begin at
    // 296. The load must set that field to 0 rather than leave the 9 in memory.
    Test_Put32(smaller, 0, 296);
    Write("match.mtc", smaller);
    testing::internal::CaptureStdout();
    ASSERT_EQ(Match_Load(0), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Match_Load(): size read smaller! Older version?"),
              std::string::npos);
    EXPECT_EQ(Match_saved_bought_cracker_upgrade, 0);
    EXPECT_EQ(Match_Lives, 5);
    GemPurse_Counts[3] = 0;
}

TEST_F(MatchFileTest, TheChooserTakesTheFurtherSaveOfTheTwo)
{
    // Each row gives presence, story step and played time for "match" and then for "match2". Time
    // counts only when the steps are equal: step 12 with 100 beats step 10 with 900. Chosen 0
    // means that there is no save.
    const struct { int has1, step1, time1, has2, step2, time2, chosen; } cases[] = {
        { 0, 0, 0, 0, 0, 0, 0 },
        { 1, 10, 5, 0, 0, 0, 1 },
        { 0, 0, 0, 1, 10, 5, 2 },
        { 1, 10, 900, 1, 12, 100, 2 },    // further in the story wins over played time
        { 1, 12, 100, 1, 10, 900, 1 },
        { 1, 10, 900, 1, 10, 100, 1 },    // equal steps: "match" only with more played time
        { 1, 10, 100, 1, 10, 900, 2 },
        { 1, 10, 100, 1, 10, 100, 2 },    // full equality: "match2"
    };
    for (const auto& c : cases) {
        // Both files go first, or a row without a file would find the one written by an earlier
        // row.
        fs::remove(Player("match.mtc"));
        fs::remove(Player("match2.mtc"));
        if (c.has1) Write("match.mtc", WithStepAndTime(c.step1, c.time1));
        if (c.has2) Write("match2.mtc", WithStepAndTime(c.step2, c.time2));
        Match_ChooseFile();
        EXPECT_EQ(Match_Chosen, c.chosen) << c.step1 << "/" << c.time1 << " vs " << c.step2 << "/" << c.time2;
        EXPECT_EQ(Match_Exists(), c.has1 || c.has2);
    }
}

TEST_F(MatchFileTest, ABadGenerationIsPassedOverForTheOther)
{
    const std::string good = WithStepAndTime(10, 100);
    // Patches one 32-bit field of an otherwise valid record, so the row's single bad value is the
    // reason for the refusal.
    auto with = [&](size_t off, int32_t v) {
        std::string b = WithStepAndTime(50, 900);          // would win if it were usable
        Test_Put32(b, off, v);
        return b;
    };
    // The length must match exactly: a cut at 9000 ends inside the dialog table, and two extra
    // bytes are refused as well. The patched offsets are size 0, level 16, castle 48, chest tier
    // 72, wizard 252 and scene 260. Scene 300 lies past the 256 entries of the scene table.
    const struct { const char* what; std::string bytes; } bad[] = {
        { "cut short", WithStepAndTime(50, 900).substr(0, 9000) },
        { "too long", WithStepAndTime(50, 900) + "xx" },
        { "empty", "" },
        { "size 0", with(0, 0) },
        { "size huge", with(0, 1 << 30) },
        { "size negative", with(0, -300) },
        { "level past the last", with(16, LEVELS_SHIPPED + 1) },
        { "castle 12", with(48, 12) },
        { "chest tier 7", with(72, 7) },
        { "wizard 9", with(252, 9) },
        { "wizard -5", with(252, -5) },
        { "scene 300", with(260, 300) },
    };
    for (const auto& c : bad) {
        Write("match.mtc", c.bytes);
        Write("match2.mtc", good);
        testing::internal::CaptureStdout();
        // Building the bad records left the step at 50. From 0, the 10 expected below can only
        // have been read from "match2".
        Story_Step = 0;
        EXPECT_EQ(Match_Load(1), 1) << c.what;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(Match_Chosen, 2) << c.what;
        EXPECT_EQ(Story_Step, 10) << c.what;
    }
    // both bad: no match, and the story starts over whichever slot is current
    Write("match2.mtc", with(48, 12));
    PLAYER_CRT = 0;
    // "match" still holds the bad record of the last row, so neither file can be used. The step is
    // nonzero beforehand, which shows that a failed load resets the story and does not just leave
    // it alone.
    Story_Step = 40;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Match_Load(1), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Story_Step, 0);
    EXPECT_EQ(Relaxed_Mode, -1);
    EXPECT_EQ(Match_Exists(), 0);
}

TEST_F(MatchFileTest, LoadingTheChosenSaveRunsTheChooserAndAPlayerChangeForgetsIt)
{
    Write("match.mtc", WithStepAndTime(10, 100));
    Write("match2.mtc", WithStepAndTime(20, 100));
    Match_Chosen = 1;                                       // stale: the chooser was never asked
    ASSERT_EQ(Match_Load(1), 1);
    EXPECT_EQ(Match_Chosen, 2);
    EXPECT_EQ(Story_Step, 20);
    PLAYER_CRT = 3;
    // Changing the player number is not enough: this call rebuilds the path and clears the choice.
    // Without it the choice made for the previous player would stay in Match_Chosen.
    Match_SetPaths();
    EXPECT_EQ(Match_Chosen, 0);
    EXPECT_EQ(Match_Path, dir.string() + "/player3/match");
    EXPECT_EQ(Match_Load(1), 0);                            // player 3 has no match
}

TEST_F(MatchFileTest, EverySaveKeepsThePreviousOneAsTheBackup)
{
    ASSERT_TRUE(PlatFile_WriteAll((dir / "a.lev").string(), LevelFile_Serialize(Test_Level(8, 8))));
    ASSERT_EQ(LevelLoad((dir / "a.lev").string()), 0);
    // A save writes the board only when it belongs to this match. LevelLoad was called directly
    // here, so the test sets the mark itself.
    Match_BoardOwned = 1;
    // The score is at offset 8 of the record, and a different score for each save tells the
    // generations apart.
    Match_Score = 100;
    ASSERT_EQ(Match_SaveCurrent(2, 1), 1);
    const std::string board_a = Flow_ReadFile(Player("match.lev"));
    ASSERT_FALSE(board_a.empty());
    Match_Score = 200;
    Table[3][3]->background = 5;                            // the board changes
    ASSERT_EQ(Match_SaveCurrent(2, 1), 1);
    const std::string board_b = Flow_ReadFile(Player("match.lev"));
    EXPECT_NE(board_b, board_a);
    // The board rotates together with its record: "match2" now has the board and the score of 100
    // from the first save.
    EXPECT_EQ(Flow_ReadFile(Player("match2.lev")), board_a);
    EXPECT_EQ(Test_Get32(Flow_ReadFile(Player("match.mtc")), 8), 200);
    EXPECT_EQ(Test_Get32(Flow_ReadFile(Player("match2.mtc")), 8), 100);

    // a save with no level running leaves the board file as it was, and says so in the record
    Match_Score = 300;
    Match_MinigameFromLevel = 0;
    ASSERT_EQ(Match_SaveCurrent(2, 0), 1);
    EXPECT_EQ(Flow_ReadFile(Player("match.lev")), board_b);
    // The rotation still runs without a level, so the unchanged board is now in both generations.
    EXPECT_EQ(Flow_ReadFile(Player("match2.lev")), board_b);
    // Offset 36 is the running flag, which tells a later load that there is no level to continue.
    EXPECT_EQ(Test_Get32(Flow_ReadFile(Player("match.mtc")), 36), 0);
    EXPECT_EQ(Test_Get32(Flow_ReadFile(Player("match2.mtc")), 8), 200);

    // a board that is not this match's (none loaded since a new match) is never written
    Match_BoardOwned = 0;
    // The board in memory now differs from the file, so an unchanged file proves that nothing was
    // written, even though the save was told a level is running.
    Table[4][4]->background = 5;
    ASSERT_EQ(Match_SaveCurrent(2, 1), 1);
    EXPECT_EQ(Flow_ReadFile(Player("match.lev")), board_b);
    EXPECT_EQ(PlatFile_Size(ConfigBin_Path), CONFIG_BIN_BYTES);
}

// After a save stopped between its steps "match2" may be the only whole save: the next save keeps
// it until its own "match" is whole. The same for a "match" the loader would refuse.
TEST_F(MatchFileTest, TheOnlyWholeSaveIsNeverTheOneThatGoes)
{
    // The empty string stands for no "match" at all, the other for a file that the loader refuses.
    // In both cases moving "match" over "match2" would destroy the one usable save.
    for (const char* match : { "", "garbage" }) {
        const std::string backup = WithStepAndTime(30, 500);
        Write("match2.mtc", backup);
        fs::remove(Player("match.mtc"));
        if (*match) Write("match.mtc", match);
        // One step past the backup's 30, so the new record can be told from the old one at offset
        // 272.
        Story_Step = 31;
        ASSERT_EQ(Match_SaveCurrent(3, 0), 1);
        EXPECT_EQ(Flow_ReadFile(Player("match2.mtc")), backup) << match;
        EXPECT_EQ(Test_Get32(Flow_ReadFile(Player("match.mtc")), 272), 31) << match;
    }
}

TEST_F(MatchFileTest, EraseTakesTheGivenSlotsFiles)
{
    Write("match.mtc", Record(1));
    fs::create_directories(dir / "player3");
    // The contents are a single letter, so the erase has to go by the files' names alone.
    for (const char* f : { "match.mtc", "match.lev", "match2.mtc", "match2.lev" })
        ASSERT_TRUE(PlatFile_WriteAll((dir / "player3" / f).string(), "x"));
    Story_Step = 120;
    Match_Erase(3);
    for (const char* f : { "match.mtc", "match.lev", "match2.mtc", "match2.lev" })
        EXPECT_FALSE(fs::exists(dir / "player3" / f)) << f;
    EXPECT_TRUE(fs::exists(Player("match.mtc")));          // the current player's stays
    // The live story and mode are reset too, although the erased slot is not the current player's.
    // A caller that erases another slot loses the state in memory.
    EXPECT_EQ(Story_Step, 0);
    EXPECT_EQ(Relaxed_Mode, -1);
    EXPECT_EQ(Level_BgReady, 0);
}

// A new match begins the inventory again: the shop's, the menus' and the castles' running copies
// go, and no folder is left in memory to be saved back over them.
TEST_F(MatchFileTest, EraseResetsTheShopMenuAndCastleFolders)
{
    // The castle folder ids are read from this order in the next line, so it has to be filled
    // first.
    Castles_ResetOrder();
    // Folder 7 is the control: it must survive, which shows that the erase goes by a list of ids
    // and does not empty the whole place.
    const int ids[] = {100, 101, 102, 103, 104, 105, Castle_FolderOrder[1], Castle_FolderOrder[6], 7};
    for (int id : ids) ASSERT_TRUE(PlatFile_WriteAll(InvFolder::GetTempFileName(id), "obj_start\nid=1;\nobj_end\n"));
    // An open copy in memory as well as the file, since a folder that stayed open could write
    // itself back later.
    InvFolder::Create(100, 0, 0, 0, 0, 0, 1);
    Match_Erase(PLAYER_CRT);
    for (int id : ids)
        EXPECT_EQ(fs::exists(InvFolder::GetTempFileName(id)), id == 7) << id << ": only a folder no reset names stays";
    EXPECT_EQ(InvFolder::FindById(100), nullptr);
}

} // namespace

namespace {

// A save made while spells were held and running loads with none held, running or enabled, and
// an owned level the table cannot hold becomes "not owned".
TEST_F(MatchFileTest, SpellsLoadIdle)
{
    Spells_Init();
    Spells_ClearOwned();
    // A valid owned level, which must come through the load unchanged while the others are
    // corrected.
    Spell_SetLevel(1, 2);
    // Level 7 is out of range for the table and must load as -1, the value for not owned.
    Spell_Datas[5 * 3].level_crt = 7;
    Spell_Datas[6 * 3 + 1].runing = 1;
    Spell_Datas[14 * 3].mouse_sticked = Spell_Datas[14 * 3].runing = Spell_Datas[14 * 3].enabled = 1;
    // Taken before the reset below, so the file keeps the held and running spells while memory no
    // longer does.
    const std::string bytes = Record(3);
    Write("match.mtc", bytes);
    Spells_ResetAll();
    // Set to 0 so that the -1 checked after the load cannot be a value that was already there.
    Spell_Datas[5 * 3].level_crt = 0;
    ASSERT_EQ(Match_Load(0), 1);
    for (int i = 0; i < SPELL_SLOTS; ++i)
        EXPECT_EQ(Spell_Datas[i].runing + Spell_Datas[i].mouse_sticked + Spell_Datas[i].enabled, 0) << i;
    EXPECT_EQ(Spell_GetLevel(1), 2);
    EXPECT_EQ(Spell_Datas[5 * 3].level_crt, -1);
    EXPECT_EQ(SpellsAllowGame, 1);
    Spells_ClearOwned();
}

} // namespace
