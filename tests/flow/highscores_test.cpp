// High scores: the 240-byte file and its malformed sizes, rank and insert, the default and empty
// tables, the end of a lost game entering the table, and the screen's modes.
#include "tests/flow/flow_fixture.h"

#include "core/gfx.h"
#include "core/gui.h"
#include "platform/plat_random.h"

namespace {

// Tests the high-score table in memory, its 240-byte file and the screen that shows it. SetUp
// builds a default table in a fresh folder, with fixed initial names and a fixed random seed.
// Tests then overwrite rows through SetScores or directly, call the table or screen functions, and
// check the HS_ globals, the file's bytes or the open dialog. Those globals outlive a test, so the
// order in SetUp matters: names and seed must be in place before Highscores_Init uses them.
class HighScoresTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        Load();
        for (int i = 0; i < HS_SLOTS; ++i) HS_Initial_Players[i] = "Init" + std::to_string(i);
        PlatRand_Seed(7);
        Highscores_Init();
        HighscoreScreen_Init();
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    void TearDown() override
    {
        while (Dlg_AnyOpen()) Dlg_Close();
        // FlowTest does not clear the player names itself, so a name set by one test would
        // otherwise show up in the next.
        for (std::string& n : Player_Names) n.clear();
        FlowTest::TearDown();
    }
    fs::path File() const { return dir / "highscores.dat"; }
    // Fills rows from the top and touches only score and name; rows past the list keep their
    // values. The list must not be longer than HS_SLOTS.
    void SetScores(std::initializer_list<int> scores)
    {
        int i = 0;
        for (int s : scores) {
            HS_Slots[i].score = s;
            HS_Names[i] = "row" + std::to_string(i);
            ++i;
        }
    }
};

TEST_F(HighScoresTest, FreshStartWritesTheDefaultTableOf240Bytes)
{
    EXPECT_EQ(fs::file_size(File()), 240u);
    for (int i = 0; i < HS_SLOTS; ++i) {
        // Row 0 is centred on 170000 and row 7 on 30000. With 5000 either way, row 0 spans 165000
        // to 175000 and row 1 145000 to 155000, so the ranges cannot overlap and the order stays
        // strict.
        const int base = (8 - i) * 20000 + 10000;
        EXPECT_GE(HS_Slots[i].score, base - 5000) << i;
        EXPECT_LE(HS_Slots[i].score, base + 5000) << i;
        if (i > 0) {
            EXPECT_LT(HS_Slots[i].score, HS_Slots[i - 1].score) << i;
        }
        EXPECT_EQ(HS_Names[i], "Init" + std::to_string(i));
        EXPECT_EQ(HS_Slots[i].user_id, 0);
        EXPECT_EQ(HS_Slots[i].played_time, 4096 + i);
    }
}

TEST_F(HighScoresTest, FileLayoutIsEntriesThenNulPaddedNames)
{
    HS_Slots[2] = HS_Slot{ 3, 123456, 4, 9, 77 };
    HS_Names[2] = "Bo";
    const std::string b = HS_Bytes();
    ASSERT_EQ(b.size(), 240u);
    int32_t v[5];
    // An entry is five 32-bit integers, 20 bytes, so row 2 starts at byte 40. Eight entries end at
    // 160, where the ten-byte names begin; row 2's name is at 180.
    std::memcpy(v, b.data() + 2 * 20, sizeof v);
    EXPECT_EQ(v[0], 3);
    EXPECT_EQ(v[1], 123456);
    EXPECT_EQ(v[2], 4);
    EXPECT_EQ(v[3], 9);
    EXPECT_EQ(v[4], 77);
    // The explicit length keeps the NULs, which would otherwise end the literal after "Bo".
    EXPECT_EQ(b.substr(160 + 2 * 10, 10), std::string("Bo\0\0\0\0\0\0\0\0", 10));
}

TEST_F(HighScoresTest, WrongSizedFileIsReplacedByADefaultTable)
{
    for (size_t size : { 0u, 239u, 241u, 4096u }) {
        ASSERT_TRUE(PlatFile_WriteAll(File().string(), std::string(size, '\x7f')));
        // A different name for each size proves that the table was rebuilt in this round and not
        // left over from the last.
        HS_Initial_Players[0] = "Fresh" + std::to_string(size);
        Highscores_Init();
        EXPECT_EQ(fs::file_size(File()), 240u) << size;
        EXPECT_EQ(HS_Names[0], "Fresh" + std::to_string(size)) << size;
    }
}

TEST_F(HighScoresTest, EmptyResetSurvivesARestart)
{
    HS_Reset(1);
    EXPECT_EQ(fs::file_size(File()), 240u);
    EXPECT_EQ(Flow_ReadFile(File()).substr(160, 10), std::string("--------\0\0", 10));
    // Changed in memory only, so getting the dashes back shows that the restart read the file; a
    // new default table would bring the Init names.
    HS_Names[0] = "changed";
    Highscores_Init();
    for (int i = 0; i < HS_SLOTS; ++i) {
        EXPECT_EQ(HS_Names[i], "--------");
        EXPECT_EQ(HS_Slots[i].score, 0);
    }
}

TEST_F(HighScoresTest, NameWithoutNulIsReadWithinItsField)
{
    std::string b = HS_Bytes();
    for (int i = 160; i < 240; ++i) b[i] = 'Z';   // no NUL anywhere in the names
    ASSERT_TRUE(HS_ReadBytes(b));
    for (int i = 0; i < HS_SLOTS; ++i) EXPECT_EQ(HS_Names[i], std::string(10, 'Z'));
    EXPECT_FALSE(HS_ReadBytes(b + "x"));
    EXPECT_FALSE(HS_ReadBytes(b.substr(0, 200)));
}

TEST_F(HighScoresTest, MissingFileOnLoadLeavesTheTable)
{
    SetScores({ 900, 800 });
    fs::remove(File());
    EXPECT_FALSE(HS_Load());
    EXPECT_EQ(HS_Slots[0].score, 900);
}

TEST_F(HighScoresTest, RankLetsNoTieIn)
{
    SetScores({ 800, 700, 600, 500, 400, 300, 200, 100 });
    // The rank is the first row with a strictly lower score, or -1 if there is none. So 450 lands
    // on row 4, above 400, while 800 ties with row 0 and goes to row 1, and 100 ties with the last
    // row and stays out.
    const struct { int score, rank; } cases[] = {
        { 100, -1 }, { 101, 7 }, { 99, -1 }, { 800, 1 }, { 801, 0 }, { 450, 4 }, { 0, -1 },
    };
    for (const auto& c : cases) EXPECT_EQ(HS_Rank(c.score), c.rank) << c.score;
}

TEST_F(HighScoresTest, InsertPushesRowsDownAndPadsTheName)
{
    SetScores({ 800, 700, 600, 500, 400, 300, 200, 100 });
    Player_Names[4] = "Ida";
    HS_Insert(0, HS_Slot{ 4, 900, 1, 3, 60 });
    EXPECT_EQ(HS_Slots[0].score, 900);
    EXPECT_EQ(HS_Names[0], "Ida      ");
    // The old rows move down by one, so row 1 holds 800 and row 7 holds 200; the former last row,
    // with 100, drops out.
    for (int i = 1; i < HS_SLOTS; ++i) {
        EXPECT_EQ(HS_Slots[i].score, 900 - 100 * i) << i;
        EXPECT_EQ(HS_Names[i], "row" + std::to_string(i - 1)) << i;
    }
    HS_Insert(8, HS_Slot{ 4, 5, 0, 0, 0 });    // outside the table: nothing
    HS_Insert(-1, HS_Slot{ 4, 5, 0, 0, 0 });
    EXPECT_EQ(HS_Slots[7].score, 200);
}

TEST_F(HighScoresTest, LongNameIsShownWholeAndStoredAsNineCharacters)
{
    Player_Names[3] = "New Player3";
    HS_Insert(0, HS_Slot{ 3, 999999, 0, 0, 0 });
    EXPECT_EQ(HS_Names[0], "New Player3");
    ASSERT_TRUE(HS_Save());
    ASSERT_TRUE(HS_Load());
    // Memory keeps all eleven characters until the reload; the file holds nine, leaving the tenth
    // byte of the field for a NUL.
    EXPECT_EQ(HS_Names[0], "New Playe");
}

TEST_F(HighScoresTest, LastLifeLostWithAHighScoreOpensTheScreenOnItsRow)
{
    SetScores({ 800, 700, 600, 500, 400, 300, 200, 100 });
    Player_Names[0] = "Lea";
    // 650 falls between 700 on row 1 and 600 on row 2, hence row 2 below.
    Match_Score = 650;
    Match_LevelFirst = 1;
    LevelCrt = 6;
    Match_PlayedTime = 125000;
    HighScore_Submit();
    EXPECT_EQ(Dlg_NameList(), "Dlg_HighScores");
    EXPECT_EQ(HS_Mode, 1);
    EXPECT_EQ(HS_Highlight, 2);
    EXPECT_EQ(Game_paused, 1);
    EXPECT_EQ(HS_Btns[0]->caption, MB_BTN_Texts[4]);   // Continue
    // Reloading replaces the table in memory, so the checks after it prove that the submit also
    // saved. The played time went in as 125000 and is stored divided by 1000.
    ASSERT_TRUE(HS_Load());
    EXPECT_EQ(HS_Slots[2].score, 650);
    EXPECT_EQ(HS_Slots[2].start_level, 1);
    EXPECT_EQ(HS_Slots[2].end_level, 6);
    EXPECT_EQ(HS_Slots[2].played_time, 125);
    EXPECT_EQ(HS_Names[2], "Lea      ");
}

TEST_F(HighScoresTest, BackLeadsWhereTheScreenWasOpenedFrom)
{
    HighScores_Open(-1, 1);
    HighScores_OnBack();
    EXPECT_EQ(Dlg_NameList(), "Dlg_LoseGame");
    HighScores_Open(-1, 2);
    HighScores_OnBack();
    EXPECT_FALSE(Dlg_AnyOpen());
}

TEST_F(HighScoresTest, ResetEmptiesTheTableAndReopensInTheSameMode)
{
    HighScores_Open(3, 2);
    HighScores_DoReset();
    EXPECT_EQ(Dlg_NameList(), "Dlg_HighScores");
    EXPECT_EQ(HS_Mode, 2);
    // The screen was opened with row 3 highlighted, but the reset leaves no such result to point
    // at, so only the mode carries over.
    EXPECT_EQ(HS_Highlight, -1);
    EXPECT_EQ(HS_Names[0], "--------");
    EXPECT_EQ(HS_Slots[0].score, 0);
}

} // namespace
