// config.txt and config.bin: the default files, the keys as players and testers edit them, the
// sections of the progress tables, and what a damaged or unwritable file does.
#include "tests/flow/flow_fixture.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <sys/resource.h>
#include <csignal>
#include <algorithm>

#include "platform/plat_time.h"

namespace {

// Loads the game's configuration in the test's own folder, changes files or globals, then loads or
// saves again and compares the two. config.txt is checked as text and key by key; config.bin is
// checked at fixed byte offsets, where a table cell lies at section start + 4 * (player * 211 +
// level). The float helpers copy bit patterns instead of converting numbers, so even a NaN can be
// planted in the file's image. Load() usually comes first, because it fills both the folder and
// the global tables that later saves draw from.
float FloatAt(const std::string& b, size_t off)
{
    const int32_t v = Test_Get32(b, off);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}
void PutFloat(std::string& b, size_t off, float f)
{
    int32_t v;
    std::memcpy(&v, &f, 4);
    Test_Put32(b, off, v);
}

using ConfigTest = FlowTest;

// The defaults written to a new file aren't the ones an absent key reads. The file says New
// Player, SMALLGEMS_MODE=0 and LEVELS_COUNT=139, while a text without those keys gives Anonymous,
// 1 and 211.
TEST_F(ConfigTest, AFirstStartWritesBothDefaultFiles)
{
    Load();
    const std::string expected =
        "PLAYER0=New Player\r\nPLAYER1=New Player\r\nPLAYER2=New Player\r\nPLAYER3=New Player\r\n"
        "PLAYER4=New Player\r\nPLAYER5=New Player\r\nPLAYER6=New Player\r\nPLAYER7=New Player\r\n"
        "PLAYER8=New Player\r\nPLAYER9=New Player\r\nPLAYER_CRT=0\r\nFX_VOL=0.200000003\r\n"
        "MUSIC_VOL=0.150000006\r\nAMBIENT_VOL=0.0799999982\r\nWINDOWED_MODE=0\r\nWIDESCREEN_MODE=0\r\n"
        "LOWRESOLUTION_MODE=0\r\nSMALLGEMS_MODE=0\r\nVIDEO_DRIVER=0\r\nLEVELS_COUNT=139\r\n"
        "USERS_COUNT=10\r\nSLOW_PC=0\r\nBG_LIGHT=1.00000000\r\n";
    EXPECT_EQ(Flow_ReadFile(dir / "config.txt"), expected);

    const std::string bin = Flow_ReadFile(dir / "config.bin");
    ASSERT_EQ(bin.size(), (size_t)CONFIG_BIN_BYTES);
    EXPECT_EQ(ConfigBin_New, 1);
    EXPECT_EQ(First_Run, 1);
    EXPECT_TRUE(fs::is_directory(dir / "player0"));
    for (int p = 0; p < PLAYERS_MAX; ++p) {
        // A player's row has 211 cells, so for player 1 this cell lies at 8480 + 4 * (211 + 1) =
        // 9328. Level 1 starts at -4 and level 2 at 0, so a table that was merely zeroed fails
        // here.
        EXPECT_EQ(Test_Get32(bin, 8480 + 4 * (p * 211 + 1)), -4) << "player " << p;
        EXPECT_EQ(Test_Get32(bin, 8480 + 4 * (p * 211 + 2)), 0);
        EXPECT_FLOAT_EQ(FloatAt(bin, 43164 + 4 * p), 0.2f);
        EXPECT_FLOAT_EQ(FloatAt(bin, 43204 + 4 * p), 0.15f);
        EXPECT_FLOAT_EQ(FloatAt(bin, 43244 + 4 * p), 0.08f);
    }
    EXPECT_EQ(Test_Get32(bin, 51808), 410);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Test_Get32(bin, 51768 + 4 * i), 0) << "reserved section";
    EXPECT_EQ(Player_Names[4], "New Player");
    EXPECT_EQ(SMALLGEMS_MODE, 0);
    EXPECT_EQ(LEVELS_COUNT, 139);
    EXPECT_EQ(Match_Path, dir.string() + "/player0/match");
    EXPECT_EQ(Match2_Path, dir.string() + "/player0/match2");
}

TEST_F(ConfigTest, SectionsLieAtTheirOffsets)
{
    ConfigBin_InitLayout();
    // Rows stand in file order, not id order, and each section begins where the one before it
    // ends: 8440 + 40 = 8480, then 8480 + 8440 = 16920. Resizing one section therefore shifts
    // everything behind it, and files saved earlier would read wrongly. The last three ids take no
    // bytes in the file.
    const struct { int id, offset, bytes; } sections[] = {
        { 2, 0, 8440 },      { 3, 8440, 40 },     { 5, 8480, 8440 },   { 10, 16920, 40 },
        { 4, 16960, 40 },    { 6, 17000, 8440 },  { 7, 25440, 8440 },  { 8, 33880, 8440 },
        { 9, 42320, 844 },   { 11, 43164, 40 },   { 12, 43204, 40 },   { 13, 43244, 40 },
        { 14, 43284, 8440 }, { 16, 51724, 4 },    { 17, 51728, 40 },   { 20, 51768, 40 },
        { 21, 51808, 4 },    { 0, 0, 0 },         { 15, 0, 0 },        { 19, 0, 0 },
    };
    for (const auto& s : sections) {
        EXPECT_EQ(ConfigBin_Layout[s.id][0], s.offset) << "section " << s.id;
        EXPECT_EQ(ConfigBin_Layout[s.id][1], s.bytes) << "section " << s.id;
    }
}

TEST_F(ConfigTest, TablesGoToTheirSectionsAndComeBack)
{
    Load();
    // Values, players and levels vary, so swapped sections or a mixed-up row and column show as
    // wrong numbers. Cell [9][210] is the last of its table, at 17000 + 4 * (9 * 211 + 210) =
    // 25436, right before the next section at 25440.
    Player_LastLevel[3] = 17;
    Player_LevelState[2][5] = 1;
    Player_SkillAvg[1] = 33;
    Player_LevelPlays[9][210] = 4;
    Player_LevelBestTime[0][7] = 61000;
    Level_TotalTime[12] = 999;
    Player_LevelLosses[4][9] = 2;
    Total_Time_played = 123456;
    Player_SlotUsed[6] = 1;
    Loading_Total = 377;
    ASSERT_TRUE(ConfigBin_Save());
    const std::string bin = Flow_ReadFile(dir / "config.bin");
    EXPECT_EQ(Test_Get32(bin, 8440 + 4 * 3), 17);
    EXPECT_EQ(Test_Get32(bin, 8480 + 4 * (2 * 211 + 5)), 1);
    EXPECT_EQ(Test_Get32(bin, 16960 + 4 * 1), 33);
    EXPECT_EQ(Test_Get32(bin, 17000 + 4 * (9 * 211 + 210)), 4);
    EXPECT_EQ(Test_Get32(bin, 25440 + 4 * 7), 61000);
    EXPECT_EQ(Test_Get32(bin, 42320 + 4 * 12), 999);
    EXPECT_EQ(Test_Get32(bin, 43284 + 4 * (4 * 211 + 9)), 2);
    // The total time is stored as a float. A float holds whole numbers exactly up to 16777216, so
    // 123456 comes back unchanged after the second Load().
    EXPECT_FLOAT_EQ(FloatAt(bin, 51724), 123456.0f);
    EXPECT_EQ(Test_Get32(bin, 51728 + 4 * 6), 1);
    EXPECT_EQ(Test_Get32(bin, 51808), 377);

    std::memset(Player_LevelBestTime, 0, sizeof Player_LevelBestTime);
    Total_Time_played = 0;
    Load();
    EXPECT_EQ(ConfigBin_New, 0);
    EXPECT_EQ(First_Run, 0);
    EXPECT_EQ(Player_LevelBestTime[0][7], 61000);
    EXPECT_EQ(Total_Time_played, 123456);
}

// ---- keys ---------------------------------------------------------------------------------

TEST_F(ConfigTest, KeysAreFoundAtLineStartsWhateverEndsTheLines)
{
    const struct { const char* text; const char* key; const char* value; } cases[] = {
        { "FX_VOL=0.5\r\nFX_VOL=0.9\r\n", "FX_VOL", "0.5" },                // first occurrence
        { "A=1\r\nFX_VOL=0.7", "FX_VOL", "0.7" },                           // last line, no end
        { "A=1\nFX_VOL=0.3\nB=2\n", "FX_VOL", "0.3" },                      // LF lines
        { "A=1\rFX_VOL=0.4\rB=2", "FX_VOL", "0.4" },                        // CR lines
        { "A=1\nB=2\r\nFX_VOL=0.6\nC=3\r", "FX_VOL", "0.6" },               // mixed
        { "PLAYER0=FX_VOL=9\r\nFX_VOL=0.2\r\n", "FX_VOL", "0.2" },           // a name is no key
        { "MY_FX_VOL=1\r\nFX_VOL=0.1\r\n", "FX_VOL", "0.1" },               // nor a longer key
        { "PLAYER0=x\r\n", "FX_VOL", "" },                                  // absent
        { "FX_VOL=\r\n", "FX_VOL", "" },                                    // empty
        { "PLAYER1=Ann\r\nPLAYER_CRT=1\r\n", "PLAYER1", "Ann" },
    };
    // An absent key and an empty one both give an empty string, so a caller can't tell them apart.
    // Config_ApplyText uses the default in both cases, as PLAYER3 shows in the next test.
    for (const auto& c : cases)
        EXPECT_EQ(Config_GetValue(c.text, c.key), c.value) << c.text;
}

TEST_F(ConfigTest, AbsentKeysReadTheirDefaultsAndTheSlotStaysInRange)
{
    // PLAYER_CRT picks a row in the per-player tables, so 12 is pulled down to 9 and -1 up to 0.
    // Omitted keys must return to their defaults whatever the previous row set: LEVELS_COUNT goes
    // from 139 back to 211 in the third row.
    const struct { const char* text; int player_crt; int smallgems; int levels; const char* name3; } cases[] = {
        { "PLAYER3=\r\nPLAYER_CRT=2\r\n", 2, 1, 211, "Anonymous" },
        { "PLAYER3=Bo\r\nSMALLGEMS_MODE=0\r\nLEVELS_COUNT=139\r\n", 0, 0, 139, "Bo" },
        { "PLAYER_CRT=12\r\n", 9, 1, 211, "Anonymous" },
        { "PLAYER_CRT=-1\r\n", 0, 1, 211, "Anonymous" },
    };
    for (const auto& c : cases) {
        Config_ApplyText(c.text);
        EXPECT_EQ(PLAYER_CRT, c.player_crt) << c.text;
        EXPECT_EQ(SMALLGEMS_MODE, c.smallgems) << c.text;
        EXPECT_EQ(LEVELS_COUNT, c.levels) << c.text;
        EXPECT_EQ(Player_Names[3], c.name3) << c.text;
    }
    Config_ApplyText("OVERALL_DIFF2=0.6\r\nSTORY_STEP=120\r\nVERSION=9.9\r\n");
    EXPECT_FLOAT_EQ(OVERALL_DIFF[2], 0.6f);
    EXPECT_FLOAT_EQ(OVERALL_DIFF[4], 0.7f);
    EXPECT_EQ(Story_Step, 120);
    EXPECT_EQ(Version_String, "9.9");
}

TEST_F(ConfigTest, AKeyWriteChangesThatValueAndNothingElse)
{
    Load();
    const std::string before = Flow_ReadFile(dir / "config.txt");
    Config_WriteKey("PLAYER_CRT", "7");
    std::string expected = before;
    expected.replace(expected.find("PLAYER_CRT=0"), 12, "PLAYER_CRT=7");
    EXPECT_EQ(Flow_ReadFile(dir / "config.txt"), expected);

    // Writing a key that has no line changes nothing; no line is appended. A setting is kept only
    // if the file already has a line for it.
    Config_WriteKey("STORY_STEP", "120");                  // the default text has no such key
    EXPECT_EQ(Flow_ReadFile(dir / "config.txt"), expected);
}

TEST_F(ConfigTest, HandEditedLineEndsKeepEveryKeyThroughWrites)
{
    // LF lines with one final CR LF: a write that ran to the next CR took nine keys with it
    std::string text = Config_DefaultText();
    // Every CR LF becomes LF, and pop_back then drops the last LF, so the text's one CR LF stands
    // right before STORY_STEP, whose own line has no end. That line must be added by hand, because
    // a write doesn't create missing keys.
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
    text.pop_back();
    text += "\r\nSTORY_STEP=0";
    text.replace(text.find("PLAYER2=New Player"), 18, "PLAYER2=FX_VOL");
    Load(&text);
    // FX_VOL is the hard one: PLAYER2 holds the same letters earlier in the file, so a plain text
    // search would overwrite the name instead of the volume.
    for (const char* key : { "WINDOWED_MODE", "LOWRESOLUTION_MODE", "WIDESCREEN_MODE", "FX_VOL", "STORY_STEP" })
        Config_WriteKey(key, "1");
    const std::string after = Flow_ReadFile(dir / "config.txt");
    Config_ApplyText(after);
    EXPECT_EQ(WINDOWED_MODE, 1);
    EXPECT_EQ(WIDESCREEN_MODE, 1);
    EXPECT_EQ(LOWRESOLUTION_MODE, 1);
    EXPECT_FLOAT_EQ(FX_VOL[0], 1.0f);
    EXPECT_EQ(Story_Step, 1);
    EXPECT_EQ(Player_Names[2], "FX_VOL");                  // the name holding a key's text stays
    EXPECT_EQ(SLOW_PC, 0);
    EXPECT_EQ(LEVELS_COUNT, 139);
    EXPECT_FLOAT_EQ(BG_LIGHT, 1.0f);
    EXPECT_EQ(after.size(), text.size() - 10);             // "0.200000003" became "1"
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), std::count(text.begin(), text.end(), '\n'));
}

TEST_F(ConfigTest, AValueCannotStartALineOfItsOwn)
{
    Load();
    // The value is cut at its first line end. PLAYER1 stands before SLOW_PC and the first
    // occurrence of a key wins, so an extra line written here would be read in place of the real
    // setting.
    Config_WriteKey("PLAYER1", "Eve\r\nSLOW_PC=1");
    const std::string text = Flow_ReadFile(dir / "config.txt");
    EXPECT_EQ(Config_GetValue(text, "PLAYER1"), "Eve");
    EXPECT_EQ(Config_GetValue(text, "SLOW_PC"), "0");
}

TEST_F(ConfigTest, ReadKeyOfAMissingFileWritesTheDefault)
{
    Load();
    fs::remove(dir / "config.txt");
    // The read that finds no file still answers with an empty string, although it writes the
    // default text; the next read is the first to see "0".
    EXPECT_EQ(Config_ReadKey("PLAYER_CRT"), "");
    EXPECT_EQ(Flow_ReadFile(dir / "config.txt"), Config_DefaultText());
    EXPECT_EQ(Config_ReadKey("PLAYER_CRT"), "0");
}

// A German locale made for the test (decimal comma): floats still read and write with a point.
TEST_F(ConfigTest, FloatsIgnoreThePlayersLocale)
{
    // The locale is built inside the test's folder and LOCPATH points the C library to it, so none
    // has to be installed. If localedef fails the test is skipped, since without a decimal comma
    // in force it would prove nothing.
    const fs::path locales = dir / "locales";
    fs::create_directories(locales);
    const std::string make = "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make a German locale here";
    ::setenv("LOCPATH", locales.string().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5");                            // the locale is really in force

    EXPECT_EQ(Config_FloatText(0.2f), "0.200000003");
    EXPECT_EQ(Config_FloatText(1.0f), "1.00000000");
    EXPECT_EQ(Config_FloatText(0.08f), "0.0799999982");
    EXPECT_FLOAT_EQ(Config_ParseFloat("0.5", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Config_ParseFloat("0,5", -1.0f), 0.0f);   // "0", as a C reader takes it
    EXPECT_FLOAT_EQ(Config_ParseFloat("x", -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(Config_ParseFloat("nan", -1.0f), -1.0f);
    Config_ApplyText("FX_VOL=0.5\r\nBG_LIGHT=0.75\r\n");
    EXPECT_FLOAT_EQ(FX_VOL[0], 0.5f);
    EXPECT_FLOAT_EQ(BG_LIGHT, 0.75f);

    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
}

// ---- damaged config.bin ------------------------------------------------------------------------

TEST_F(ConfigTest, AShortOrLongFileReadsWhatItLacksAsNewAndWritesNoInventedZeros)
{
    const std::string txt = Config_DefaultText();
    // The lengths are an empty file, a cut inside the section at 17000, a cut four bytes before
    // the effects volumes end at 43204, and 500 bytes too many. All bytes are zero, so a 0 read
    // back came from the file, while 0.2, 0.15 or -4 is a default.
    for (size_t length : { (size_t)0, (size_t)20000, (size_t)43200, (size_t)CONFIG_BIN_BYTES + 500 }) {
        std::string bin(length, '\0');
        if (length > 8440 + 40) Test_Put32(bin, 8440 + 4 * 2, 8);    // player 2's last level
        ASSERT_TRUE(PlatFile_WriteAll((dir / "config.bin").string(), bin));
        testing::internal::CaptureStdout();
        Load(&txt);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("config.bin"), std::string::npos) << length;
        EXPECT_EQ(ConfigBin_New, 0);
        if (length > 8480) {
            EXPECT_EQ(Player_LastLevel[2], 8) << length;
        }
        // The last of the three volume sections ends at 43284. With 43200 bytes, nine of the ten
        // effects volumes are in the file, yet all ten must read 0.2: an incomplete section counts
        // as absent as a whole.
        const bool vols_in_file = length >= 43284;
        for (int p = 0; p < PLAYERS_MAX; ++p) {
            EXPECT_FLOAT_EQ(FX_VOL[p], vols_in_file ? 0.0f : 0.2f) << length << " player " << p;
            EXPECT_FLOAT_EQ(Mus_Vol[p], vols_in_file ? 0.0f : 0.15f) << length;
            EXPECT_EQ(Player_LevelState[p][1], length >= 16920 ? 0 : -4) << length;
        }
        // The overlong file does hold this cell, as 0, and it still reads 410. Zero isn't accepted
        // here, though it is for a volume.
        EXPECT_EQ(Loading_Total, 410) << length;
        ASSERT_TRUE(ConfigBin_Save());
        const std::string saved = Flow_ReadFile(dir / "config.bin");
        ASSERT_EQ(saved.size(), (size_t)CONFIG_BIN_BYTES);
        EXPECT_FLOAT_EQ(FloatAt(saved, 43204), vols_in_file ? 0.0f : 0.15f) << length;
        EXPECT_EQ(Test_Get32(saved, 51808), 410) << length;
    }
}

TEST_F(ConfigTest, ValuesOutOfRangeReadAsTheirDefaults)
{
    Load();
    std::string bin = Flow_ReadFile(dir / "config.bin");
    // Bad values go to different cells, so a failure points to one check. NaN needs its own care:
    // every ordered comparison with it is false, so a test for "too low or too high" lets it
    // through.
    PutFloat(bin, 43164 + 4 * 1, std::numeric_limits<float>::quiet_NaN());
    PutFloat(bin, 43204 + 4 * 2, std::numeric_limits<float>::infinity());
    PutFloat(bin, 43244 + 4 * 3, 7.5f);
    PutFloat(bin, 43164 + 4 * 4, -0.5f);
    PutFloat(bin, 43164 + 4 * 5, 0.6f);
    PutFloat(bin, 51724, std::numeric_limits<float>::quiet_NaN());
    Test_Put32(bin, 51808, -3);
    ASSERT_TRUE(PlatFile_WriteAll((dir / "config.bin").string(), bin));
    Load();
    EXPECT_FLOAT_EQ(FX_VOL[1], 0.2f);
    EXPECT_FLOAT_EQ(Mus_Vol[2], 0.15f);
    EXPECT_FLOAT_EQ(Amb_Vol[3], 0.08f);
    EXPECT_FLOAT_EQ(FX_VOL[4], 0.2f);
    EXPECT_FLOAT_EQ(FX_VOL[5], 0.6f);
    EXPECT_EQ(Total_Time_played, 0);
    EXPECT_EQ(Loading_Total, 410);
}

TEST_F(ConfigTest, OneSectionWriteKeepsTheOtherSectionsOfTheFile)
{
    Load();
    std::string bin = Flow_ReadFile(dir / "config.bin");
    Test_Put32(bin, 8440 + 4 * 5, 44);                     // on disk only
    bin.resize(43000);                                     // and cut before the volumes
    ASSERT_TRUE(PlatFile_WriteAll((dir / "config.bin").string(), bin));
    // Memory now says 0 where the disk says 44, so the check below shows which of the two the
    // section write kept.
    Player_LastLevel[5] = 0;
    Player_SlotUsed[3] = 1;
    ASSERT_TRUE(ConfigBin_WriteSection(CFGBIN_SLOT_USED, Player_SlotUsed));
    const std::string after = Flow_ReadFile(dir / "config.bin");
    ASSERT_EQ(after.size(), (size_t)CONFIG_BIN_BYTES);
    EXPECT_EQ(Test_Get32(after, 51728 + 4 * 3), 1);
    EXPECT_EQ(Test_Get32(after, 8440 + 4 * 5), 44);        // the file's own section
    EXPECT_FLOAT_EQ(FloatAt(after, 43164), 0.2f);          // beyond its end: memory, not zeros
    EXPECT_FALSE(ConfigBin_WriteSection(19, Player_SlotUsed));   // no such section
}

// ---- failed writes ------------------------------------------------------------------------------

// A disk that takes no more bytes: every save fails, says so once, and the files stay as they were.
TEST_F(ConfigTest, AFullDiskKeepsThePreviousFiles)
{
    Load();
    const std::string txt = Flow_ReadFile(dir / "config.txt"), bin = Flow_ReadFile(dir / "config.bin");
    struct rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write itself fails with an error, much as on a full disk.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = old;
    // Only the soft limit is lowered, because a process without privileges can raise that one
    // again up to the hard limit. Both config files are far longer than 16 bytes.
    full.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    Player_LastLevel[0] = 9;
    // Results are stored now and checked once the limit is lifted, because test output redirected
    // to a file would run into the same limit.
    const bool saved = ConfigBin_Save();
    Config_WriteKey("WINDOWED_MODE", "1");
    const int match_saved = Match_SaveCurrent(1, 0);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(match_saved, 0);
    EXPECT_GE(Flow_WriteFailures, 3);
    EXPECT_EQ(Flow_ReadFile(dir / "config.txt"), txt);
    EXPECT_EQ(Flow_ReadFile(dir / "config.bin"), bin);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    // the disk has room again: the next save goes through
    EXPECT_TRUE(ConfigBin_Save());
    EXPECT_EQ(Test_Get32(Flow_ReadFile(dir / "config.bin"), 8440), 9);
}

// A data folder nothing can be written into (a read-only mount, or not a folder at all).
TEST_F(ConfigTest, AnUnwritableDataFolderLetsTheGameGoOn)
{
    Load();
    // A plain file named player0 blocks the match path even for root. Folder permissions don't
    // stop root, so they are changed only for other users.
    fs::remove_all(dir / "player0");
    ASSERT_TRUE(PlatFile_WriteAll((dir / "player0").string(), "a file where the folder belongs"));
    if (::geteuid() != 0) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Match_SaveCurrent(1, 0), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_GE(Flow_WriteFailures, 1);
    EXPECT_NE(out.find("can't write"), std::string::npos);
    EXPECT_FALSE(Match_Exists());
}

// ---- how the progress tables change ---------------------------------------------------------------

TEST_F(ConfigTest, BoardEntriesWinsAndLossesChangeTheTables)
{
    // On the virtual clock the test decides how much time passes. PlatTime_Advance takes
    // microseconds, so 5000 * 1000 is the 5000 ms found in Level_TotalTime below.
    PlatTime_SetVirtual(true);
    Player_LevelLosses[1][4] = 2;
    Player_Skill_target[1] = 40;
    Player_SkillAvg[1] = 20;
    Progress_BoardEntry(1, 4);
    EXPECT_EQ(Level_WinCounter, 2);
    EXPECT_EQ(Player_LevelPlays[1][4], 1);
    EXPECT_EQ(Player_LevelState[1][4], -1);
    EXPECT_EQ(Player_LastLevel[1], 4);

    PlatTime_Advance(5000 * 1000ull);
    Progress_LevelEnded(1, 4, 0);
    EXPECT_EQ(Player_LevelLosses[1][4], 3);
    EXPECT_EQ(Player_LevelState[1][4], -3);
    EXPECT_EQ(Player_SkillAvg[1], 18);                    // 20 x 0.9
    EXPECT_EQ(Player_LevelBestTime[1][4], 0);
    EXPECT_EQ(Level_TotalTime[4], 5000);

    // A stored best time of 0 means none yet: the first win sets 61000, 70000 leaves it alone and
    // 42000 replaces it. Simply keeping the smaller number would leave 0 there for good.
    const struct { int ms; int best; } wins[] = { { 61000, 61000 }, { 70000, 61000 }, { 42000, 42000 } };
    for (const auto& w : wins) {
        Progress_BoardEntry(1, 4);
        PlatTime_Advance((uint64_t)w.ms * 1000);
        Progress_LevelEnded(1, 4, 1);
        EXPECT_EQ(Player_LevelBestTime[1][4], w.best) << w.ms;
        EXPECT_EQ(Player_LevelLosses[1][4], 0);
        EXPECT_EQ(Player_LevelState[1][4], 1);
    }
    EXPECT_EQ(Level_TotalTime[4], 5000 + 61000 + 70000 + 42000);
    EXPECT_EQ(Player_LevelPlays[1][4], 4);
    // Each win closes much of the gap to the target, from 22 to 6, then 2, then 1, with fractions
    // dropped on the way.
    EXPECT_EQ(Player_SkillAvg[1], 39);                     // 18 -> 34 -> 38 -> 39, toward 40
    PlatTime_SetVirtual(false);
}

} // namespace
