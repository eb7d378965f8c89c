// The localisation file and the text table: language folder, version and voice-over flag; text
// lookup (anchored keys, escapes, line ends, missing keys); UTF-16 and 8-bit files; the key table
// filling its globals; the tokenizer; and the shipped English texts holding every key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat.h"

namespace {

// Checks how the game finds its language folder and version, decodes a text file, looks up keys
// and fills its text globals. The TextFiles tests write small files into a temporary folder, run
// the loader and read the globals it sets; the lookup and decoding tests work on strings held in
// memory. The last tests read the shipped files below the source folder. Txt_Table is the shared
// state behind every lookup, so a test that replaces it keeps the old table and puts it back.
std::string SourceRoot()
{
    return GLINTROW_SOURCE_DIR;
}

// Builds a little-endian UTF-16 file: the mark FF FE, then each character as its byte and a zero,
// so "A" becomes 41 00. That holds for ASCII input.
std::string Utf16(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

class TextFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before PlatSys_Init, so the variable is already there when the platform layer
        // starts.
        setenv("GLINTROW_HEADLESS", "1", 1);
        PlatSys_Init();
        // The process id keeps parallel runs apart. For a table test the name holds a slash, as in
        // FolderVersionAndVoice/Typical, so the folder is then nested.
        dir = testing::TempDir() + "gfx_text_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        // Nothing else creates dir, so this one call has to make the missing parents too. A
        // failure here keeps the test body from running.
        ASSERT_TRUE(PlatFile_MakeDir(dir + "default"));
        saved_root = Resources_Root;
        saved_folder = Resource_Folder;
        saved_table = Txt_Table;
        Resources_Root = dir;
        // Known starting values: the table rows with 0.98, 0, 98 and 0 show that the load left
        // them alone.
        Version_String = "0.98";
        Version_Major = 0;
        Version_Minor = 98;
        VO = 0;
    }
    void TearDown() override
    {
        Resources_Root = saved_root;
        Resource_Folder = saved_folder;
        Txt_Table = saved_table;
    }
    std::string dir, saved_root, saved_folder, saved_table;
};

struct LocCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* text;            // nullptr: no file
    const char* folder;          // after Resources_Root
    const char* version;
    int major, minor, vo;
};

// The part after the dot is read as a whole number, so 1.12 gives minor 12. Without a dot only the
// string changes: "2" leaves major 0 and minor 98. LOCAL=german with no line end after it counts
// as no value, and a folder name holding a path falls back to default while the version is still
// read.
const LocCase LOC_CASES[] = {
    {"Typical", "LOCAL=default\r\nVERSION=1.12\r\nVO=1\r\n", "default/", "1.12", 1, 12, 1},
    {"OtherLanguage", "LOCAL=french\r\nVERSION=1.0\r\nVO=0\r\n", "french/", "1.0", 1, 0, 0},
    {"Empty", "", "default/", "0.98", 0, 98, 0},
    {"MissingFile", nullptr, "default/", "0.98", 0, 98, 0},
    {"VersionWithoutDot", "LOCAL=default\r\nVERSION=2\r\n", "default/", "2", 0, 98, 0},
    {"LastLineWithoutLineEnd", "LOCAL=german", "default/", "0.98", 0, 98, 0},
    {"LinuxLineEnds", "LOCAL=default\nVERSION=1.5\nVO=1\n", "default/", "1.5", 1, 5, 1},
    {"FolderMayNotClimbOut", "LOCAL=../../etc\r\nVERSION=1.1\r\n", "default/", "1.1", 1, 1, 0},
    {"FolderMayNotBeAPath", "LOCAL=a/b\r\n", "default/", "0.98", 0, 98, 0},
    {"NoLocalStillReadsVersion", "VERSION=3.4\r\nVO=1\r\n", "default/", "3.4", 3, 4, 1},
};

class Localization : public TextFiles, public ::testing::WithParamInterface<LocCase> {};

TEST_P(Localization, FolderVersionAndVoice)
{
    const LocCase& c = GetParam();
    // With a null text no file is written, which is how the missing file is tested.
    if (c.text) {
        ASSERT_TRUE(PlatFile_WriteAll(dir + "localization.txt", c.text));
    }
    // Captured and dropped, to keep the load's messages out of the test output.
    testing::internal::CaptureStdout();
    Localization_Load();
    testing::internal::GetCapturedStdout();
    // SetUp does not set Resource_Folder, so even with no file the load itself has to choose the
    // default folder.
    EXPECT_EQ(Resource_Folder, dir + c.folder);
    EXPECT_EQ(Version_String, c.version);
    EXPECT_EQ(Version_Major, c.major);
    EXPECT_EQ(Version_Minor, c.minor);
    EXPECT_EQ(VO, c.vo);
}

INSTANTIATE_TEST_SUITE_P(Table, Localization, ::testing::ValuesIn(LOC_CASES),
                         [](const ::testing::TestParamInfo<LocCase>& i) { return std::string(i.param.name); });

TEST(TextGet, LookupRules)
{
    const std::string saved = Txt_Table;
    // Each line sets a trap: SPELL_TT_BOMB also appears in a comment and as the end of a longer
    // key, both ahead of its own line, so a plain search for the name would stop too early.
    Txt_Table = "' comment line\r\n"
                "'SPELL_TT_BOMB=commented out\r\n"
                "WIZ_SPELL_TT_BOMB=the wizard's bomb\r\n"
                "SPELL_TT_BOMB=plain bomb\r\n"
                "ESCAPES=a~r~nb\r\n"
                "OTHER_TILDE=x~y~\r\n"
                "DOUBLE=~~n\r\n"
                "EMPTY=\r\n"
                "LF_ONLY=one\n"
                "TWO=two\r\n"
                "LAST=no line end";
    struct Row { const char* key; const char* value; };
    // A missing key and a key with an empty value both give "", so a caller cannot tell them
    // apart. In DOUBLE the first tilde stays and the second forms a line feed with the n.
    const Row rows[] = {
        {"SPELL_TT_BOMB", "plain bomb"},          // never the end of a longer key's line
        {"WIZ_SPELL_TT_BOMB", "the wizard's bomb"},
        {"ESCAPES", "a\r\nb"},
        {"OTHER_TILDE", "x~y~"},                  // other tildes, and a final one, stay
        {"DOUBLE", "~\n"},
        {"EMPTY", ""},
        {"LF_ONLY", "one"},
        {"TWO", "two"},
        {"LAST", ""},                             // a value needs a line end after it
        {"MISSING", ""},
        {"", ""},
        {"TT_BOMB", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(Txt_Get(r.key), r.value) << r.key;
    Txt_Table = saved;
}

TEST(TextDecode, Utf16And8BitGiveTheSameText)
{
    const std::string ascii = "KEY=Hello world\r\nB=2\r\n";
    EXPECT_EQ(Txt_Decode(Utf16(ascii)), ascii);
    // Without the FF FE mark the bytes are taken as 8-bit text.
    EXPECT_EQ(Txt_Decode(ascii), ascii);
    // beyond ASCII both become UTF-8: e acute
    EXPECT_EQ(Txt_Decode(std::string("\xFF\xFE\xE9\x00", 4)), "\xC3\xA9");
    EXPECT_EQ(Txt_Decode("\xE9"), "\xC3\xA9");
    // a pair of UTF-16 halves is one character; a lone half is replaced
    EXPECT_EQ(Txt_Decode(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)), "\xF0\x9F\x98\x80");
    // The lone half becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(Txt_Decode(std::string("\xFF\xFE\x3D\xD8", 4)), "\xEF\xBF\xBD");
    // a NUL ends the text; an odd last byte is dropped
    EXPECT_EQ(Txt_Decode(std::string("A=1\r\n\0B=2\r\n", 11)), "A=1\r\n");
    // The literal is split after FE because A is a hex digit and would otherwise be read as part
    // of that escape. The explicit length keeps the zero bytes.
    EXPECT_EQ(Txt_Decode(std::string("\xFF\xFE" "A\0\0\0B\0", 8)), "A");
    EXPECT_EQ(Txt_Decode(std::string("\xFF\xFE" "A\0B", 5)), "A");
    EXPECT_EQ(Txt_Decode(""), "");
}

TEST_F(TextFiles, LoadFillsTheTables)
{
    const std::string body = "' test texts\r\n"
                             "MB_BTN_YES=Yes\r\n"
                             "MB_BTN_RISKIT2=Risk it\r\n"
                             "TUTORIAL_TEXT5=five\r\n"
                             "TUTORIAL_TEXT123=last step\r\n"
                             "SPELL_TT_STOMPER=stomper\r\n"
                             "SPELL_TT_PATH_CLEAR=launcher\r\n"
                             "MBTXT_GAMBLE1=you traded \r\n"
                             "MBTXT_GAMBLE2= gold for:\r\n"
                             "HS_INITIAL_PLAYER3=Sven\r\n"
                             "LOADING_TITLE_NAME=Loading~r~nplease wait\r\n"
                             "CASTLE9_COMPLETED_TITLE=nine\r\n";
    // The same body in both encodings must fill the globals alike.
    const struct { const char* name; std::string bytes; } files[] = {{"8-bit", body}, {"UTF-16", Utf16(body)}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(PlatFile_WriteAll(dir + "default/texts.txt", f.bytes));
        Resource_Folder = dir + "default/";
        // Set again in each pass, just before the load, so that a load writing this element would
        // show.
        MB_BTN_Texts[23] = "untouched";
        Txt_Load();
        EXPECT_EQ(MB_BTN_Texts[0], "Yes");
        EXPECT_EQ(MB_BTN_Texts[32], "Risk it");
        EXPECT_EQ(MB_BTN_Texts[1], "");                  // a missing key gives an empty text
        EXPECT_EQ(MB_BTN_Texts[23], "untouched");        // no key fills element 23
        EXPECT_EQ(Tut_Texts[5], "five");
        EXPECT_EQ(Tut_Texts[123], "last step");
        EXPECT_EQ(SPELL_TT_Texts[4], "launcher");         // the stomper text is replaced
        // The amount 200 is put between the two texts. The space ending the first and the one
        // starting the second come from the file, so values are not trimmed.
        EXPECT_EQ(MBTXT_Texts[7], "you traded 200 gold for:");
        EXPECT_EQ(HS_Initial_Players[3], "Sven");
        EXPECT_EQ(LOADING_TITLE_NAME, "Loading\r\nplease wait");
        EXPECT_EQ(CASTLE_COMPLETED_TITLE_Texts[9], "nine");
    }
}

TEST_F(TextFiles, MissingFileKeepsTheTexts)
{
    Resource_Folder = dir + "nowhere/";
    MB_BTN_Texts[0] = "kept";
    testing::internal::CaptureStdout();
    Txt_Load();
    const std::string out = testing::internal::GetCapturedStdout();
    // The match starts at a space: whatever the message prints before it is left open.
    EXPECT_NE(out.find(" can't read file " + dir + "nowhere/texts.txt"), std::string::npos) << out;
    EXPECT_EQ(MB_BTN_Texts[0], "kept");
}

TEST(TextTokens, NextToken)
{
    const std::string text = "a; b ;c";
    std::string piece = "unset";
    // The result is where the next call starts, just past the separator. In "a; b ;c" the first
    // one is at 1, giving 2; from there " b " is trimmed to "b" and 6 is returned.
    EXPECT_EQ(Str_NextToken(text, 0, ";", piece), 2);
    EXPECT_EQ(piece, "a");
    EXPECT_EQ(Str_NextToken(text, 2, ";", piece), 6);
    EXPECT_EQ(piece, "b");
    // The last piece, "c", has no separator after it and is not delivered; a caller must take the
    // rest from position 6 itself.
    EXPECT_EQ(Str_NextToken(text, 6, ";", piece), -1);
    EXPECT_EQ(piece, "b");                               // unchanged when no separator follows
    EXPECT_EQ(Str_NextToken(text, 99, ";", piece), -1);
    EXPECT_EQ(Str_NextToken(text, -3, ";", piece), -1);
    // An empty piece is a success with a position, unlike the -1 above.
    EXPECT_EQ(Str_NextToken(";", 0, ";", piece), 1);
    EXPECT_EQ(piece, "");
}

// The shipped English texts: every key the game reads is there, once, with a text.
TEST(ShippedTexts, EveryKeyHasAText)
{
    std::string bytes;
    ASSERT_TRUE(PlatFile_ReadAll(SourceRoot() + "/data/resources/default/texts.txt", bytes));
    const std::string saved = Txt_Table;
    Txt_Table = Txt_Decode(bytes);
    std::set<std::string> wanted(Txt_LoadedKeys().begin(), Txt_LoadedKeys().end());
    wanted.insert(Txt_RuntimeKeys().begin(), Txt_RuntimeKeys().end());
    // Guards the loop below, which would pass without checking anything if the key lists were
    // empty.
    EXPECT_GT(wanted.size(), 330u);
    for (const std::string& key : wanted) {
        std::string v = Txt_Get(key);
        // A missing key gives "" and fails here too, as does a value of spaces only.
        EXPECT_FALSE(v.find_first_not_of(' ') == std::string::npos) << key << " has no text";
    }
    // one line per key, every line ended by CR LF, no key twice
    std::set<std::string> seen;
    size_t start = 0;
    while (start < Txt_Table.size()) {
        size_t end = Txt_Table.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF at " << start;
        const std::string line = Txt_Table.substr(start, end - start);
        // The line was cut at CR LF, so a line feed still inside it was a bare one.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        if (!line.empty() && line[0] != '\'') {
            const size_t eq = line.find('=');
            ASSERT_NE(eq, std::string::npos) << line;
            // insert reports false when the key is already in the set; the key is what stands
            // before the first equals sign.
            EXPECT_TRUE(seen.insert(line.substr(0, eq)).second) << "twice: " << line;
        }
        start = end + 2;
    }
    Txt_Table = saved;
}

// Captions sit on buttons about 120 pixels wide: keep them short.
TEST(ShippedTexts, CaptionsAreShort)
{
    std::string bytes;
    ASSERT_TRUE(PlatFile_ReadAll(SourceRoot() + "/data/resources/default/texts.txt", bytes));
    const std::string saved = Txt_Table;
    Txt_Table = Txt_Decode(bytes);
    for (const std::string& key : Txt_LoadedKeys()) {
        // rfind with position 0 matches only at the start, so these are prefix tests; _CAPTION_
        // may stand anywhere.
        const bool caption = key.rfind("MB_BTN_", 0) == 0 || key.find("_CAPTION_") != std::string::npos ||
                             key.rfind("HOG_BTN_", 0) == 0;
        if (caption) {
            // size counts UTF-8 bytes, so an accented letter takes two of the 16.
            EXPECT_LE(Txt_Get(key).size(), 16u) << key;
        }
    }
    Txt_Table = saved;
}

TEST(ShippedTexts, LocalizationNamesTheDefaultFolder)
{
    std::string text;
    ASSERT_TRUE(PlatFile_ReadAll(SourceRoot() + "/data/resources/localization.txt", text));
    EXPECT_EQ(text, "LOCAL=default\r\nVERSION=1.0\r\nVO=0\r\n");
}

} // namespace
