// The conversation file's reader: characters with both comma cases, dialogs and their numbered
// lines, the keyword-search quirks the file format has (a LINE in a remark, a missing ENDDLG,
// duplicate ids), a reload over an older file, and files that must be refused without harm:
// ids outside the table, too many characters or lines, file names that leave the portrait folder.
#include "tests/scenes/conv_fixture.h"

#include <algorithm>

namespace {

// The three tables as one line each: characters "name/position/frame/no_dark", dialogs
// "id/flags/lines", lines "dialog.number:speaker=text" in table order.
std::string Chars()
{
    std::string s;
    for (int i = 0; i < ConvChars_Count; ++i) {
        const ConvChar& c = ConvChars[i];
        // The space goes before every entry but the first, so an empty table gives "" and two
        // characters give one space between them. The numbers are the raw values the reader
        // stored, such as "bo/5/2/1" for bottom_right, noframe_small, no_dark.
        s += (i ? " " : "") + c.name + "/" + std::to_string(c.alignment) + "/" +
             std::to_string(c.frame) + "/" + std::to_string(c.no_dark_line);
    }
    return s;
}

std::string Dialogs()
{
    std::string s;
    for (int i = 0; i < ConvDlgs_Count; ++i) {
        const ConvDlg& d = ConvDlgs[i];
        // The table is indexed by dialog id, so a slot whose id differs from its index holds no
        // dialog and is left out. That is why dialogs 1, 2, 3 and 5 print without a trace of 0 and
        // 4.
        if (d.id != i) continue;
        // The separator depends on the string being empty and not on i, because the first used
        // slot is often not slot 0.
        s += (s.empty() ? "" : " ") + std::to_string(d.id) + "/" + std::to_string(d.flags) + "/" +
             std::to_string(d.lines_count);
    }
    return s;
}

std::string Lines()
{
    std::string s;
    for (int i = 0; i < ConvLines_Count; ++i) {
        const ConvLine& l = ConvLines[i];
        // The speaker is printed through char_id with the spelling of the CHARACTER entry, not of
        // the LINE. A line written as {BO} therefore shows as "bo", which proves that the name was
        // resolved to the right character.
        s += (i ? " " : "") + std::to_string(l.dlg_id) + "." + std::to_string(l.id_in_dlg) + ":" +
             ConvChars[l.char_id].name + "=" + l.text;
    }
    return s;
}

// One input file and the three tables expected from it, written in the formats of Chars(),
// Dialogs() and Lines().
struct ReadCase {
    const char* name;
    std::string text;
    std::string chars, dialogs, lines;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ReadCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const std::string A = "CHARACTER a, a.png, , left, largeframe, dark_line,\n";

// Cases worth tracing: "SMALLFRAME" in capitals gives frame 0 where "smallframe" gives 1, while
// TOP_RIGHT and NO_DARK are still understood. An unknown position such as "nowhere" gives 1, the
// same as left. In the remark case the word LINE in the remark takes the braces that follow it, so
// the one real line is stored twice, as 8.0 and 8.1. A dropped line still uses up its number,
// hence 1.0 followed by 1.2 with a count of 4.
const ReadCase READ_CASES[] = {
    {"TwoPeopleAndADroppedLine", CONV_TWO_PEOPLE, "Ann/1/0/0 bo/5/2/1", "1/0/3 2/2/1 3/4/3 5/1/1",
     "1.0:Ann=Hello. 1.1:bo=Hi there. 1.2:Ann=Bye. 2.0:bo=Only one line. 3.0:Ann=First. "
     "3.2:bo=Never reached. 5.0:bo=Over a still."},
    {"WordsInAnyCaseButTheFrameWord",
     "CHARACTER x, x.png, , TOP_RIGHT, SMALLFRAME, NO_DARK,\n"
     "CHARACTER y, y.png, , nowhere, noframe_large, maybe,\n"
     "CHARACTER z, z.png, , bottom_txtleft_side, smallframe, ,\n",
     "x/4/0/1 y/1/3/0 z/9/1/0", "", ""},
    {"ALastEntryWithoutItsSixthCommaKeepsTheBand",
     "DIALOG 1, 0, ,\nLINE {a} {x}\nENDDLG\nCHARACTER a, a.png, , top_left, smallframe, no_dark\n",
     "a/2/1/0", "1/0/1", "1.0:a=x"},
    {"AMissingCommaSwallowsTheNextEntry",
     "CHARACTER a, a.png, , right, largeframe\nCHARACTER b, b.png, , left, largeframe, no_dark,\n"
     "CHARACTER c, c.png, , top_center, largeframe, no_dark,\n",
     "a/0/0/0 c/7/0/1", "", ""},
    {"FewerThanFiveCommasReadsNoCharacter", "CHARACTER a, a.png, , left\n", "", "", ""},
    {"EmptyOrWordFlagsReadZero",
     A + "DIALOG 4, , ,\nLINE {a} {x}\nENDDLG\nDIALOG 6, many, ,\nLINE {a} {y}\nENDDLG\n", "a/1/0/0",
     "4/0/1 6/0/1", "4.0:a=x 6.0:a=y"},
    {"NoEndMarkKeepsTheDialogWithoutLinesAndStops",
     A + "DIALOG 2, 2, ,\nLINE {a} {x}\nENDDLG\nDIALOG 3, 0, ,\nLINE {a} {lost}\nDIALOG 4, 0, ,\n",
     "a/1/0/0", "2/2/1 3/0/0", "2.0:a=x"},
    {"ALaterDuplicateReplacesTheRecordNotTheLines",
     A + "DIALOG 6, 2, ,\nLINE {a} {first}\nENDDLG\nDIALOG 6, 4, ,\nLINE {a} {second}\nLINE {a} {more}\nENDDLG\n",
     "a/1/0/0", "6/4/2", "6.0:a=first 6.0:a=second 6.1:a=more"},
    {"TheKeywordInARemarkCountsAsALine",
     A + "DIALOG 8, 0, ,\n; this LINE is a remark\nLINE {a} {real}\nENDDLG\n", "a/1/0/0", "8/0/2",
     "8.0:a=real 8.1:a=real"},
    {"IncompleteBracesAndUnknownNamesAreDroppedButCounted",
     A + "DIALOG 1, 0, ,\nLINE {a} {one}\nLINE { a } {spaced name}\nLINE {A} {three}\nLINE {a} {no end\nENDDLG\n",
     "a/1/0/0", "1/0/4", "1.0:a=one 1.2:a=three"},
    {"TextsKeepTheirLineBreaks", A + "DIALOG 0, 0, ,\nLINE {a} {two\nlines}\nENDDLG\n", "a/1/0/0",
     "0/0/1", "0.0:a=two\nlines"},
    {"EmptyFile", "", "", "", ""},
    // the empty id reads 0 and no end mark follows: dialog 0 without lines
    {"JunkAroundKeywords", "}{ LINE {{ ENDDLG DIALOG , CHARACTER , , ,\n\x01\xff", "", "0/0/0", ""},
};

// Deriving from ConvTest gives each case its own SetUp, with a new folder and cleared dialog
// records, so no case depends on the one before it.
class ConvRead : public ConvTest, public ::testing::WithParamInterface<ReadCase> {};

} // namespace

TEST_P(ConvRead, BuildsTheTables)
{
    const ReadCase& c = GetParam();
    Load(c.text);
    EXPECT_EQ(Chars(), c.chars);
    EXPECT_EQ(Dialogs(), c.dialogs);
    EXPECT_EQ(Lines(), c.lines);
    // Loading must not open a dialog: both current markers stay at -1, even for files that hold
    // complete dialogs.
    EXPECT_EQ(conv_dlg_crt_id, -1);
    EXPECT_EQ(conv_line_crt_idx, -1);
}

// The case name becomes the end of the test name, so names in the table must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ConvRead, ::testing::ValuesIn(READ_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConvTest, TheNumberOfDialogsIsTheHighestIdPlusOne)
{
    // The lower id comes second on purpose: reading 7 after 40 must not pull the count down to 8.
    Load(A + "DIALOG 40, 0, ,\nENDDLG\nDIALOG 7, 0, ,\nENDDLG\n");
    EXPECT_EQ(ConvDlgs_Count, 41);
    EXPECT_EQ(ConvDlgs[40].id, 40);
    // An id the file does not mention keeps -1, which is the mark Dialogs() relies on to skip it.
    EXPECT_EQ(ConvDlgs[8].id, -1);
}

TEST_F(ConvTest, FindInDlgFindsTheFirstLineOfThatNumber)
{
    Load(CONV_TWO_PEOPLE);
    // The wanted value is an index into the whole line table. Dialog 1 fills 0 to 2, dialog 2
    // fills 3, and dialog 3 fills 4 and 5 with its numbers 0 and 2, so 3.1 gives -1 and 3.2 gives
    // 5. Unknown dialogs and negative numbers give -1 as well.
    struct { int dlg, n, want; } cases[] = {
        {1, 0, 0}, {1, 2, 2}, {3, 0, 4}, {3, 1, -1}, {3, 2, 5}, {9, 0, -1}, {-1, 0, -1}, {1, -1, -1},
    };
    for (const auto& k : cases)
        EXPECT_EQ(ConvLine::FindInDlg(k.dlg, k.n), k.want) << k.dlg << "." << k.n;
}

TEST_F(ConvTest, CheckLastLineSeesTheGapOfADroppedLine)
{
    Load(CONV_TWO_PEOPLE);
    EXPECT_EQ(ConvLines[ConvLine::FindInDlg(1, 1)].CheckLastLine(), 0);
    EXPECT_EQ(ConvLines[ConvLine::FindInDlg(1, 2)].CheckLastLine(), 1);
    EXPECT_EQ(ConvLines[ConvLine::FindInDlg(3, 0)].CheckLastLine(), 1);
}

TEST_F(ConvTest, TooltipTextIsLineZero)
{
    Load(CONV_TWO_PEOPLE);
    // A preset value shows that the first call really writes the text. The failed call for dialog
    // 9 must then leave that text as it was.
    std::string text = "unchanged";
    EXPECT_TRUE(Conv_TooltipText(1, text));
    EXPECT_EQ(text, "Hello.");
    EXPECT_FALSE(Conv_TooltipText(9, text));
    EXPECT_EQ(text, "Hello.");
}

TEST_F(ConvTest, IdxFromNameIgnoresCaseAndTakesTheFirst)
{
    // The two names differ in case alone, so a lookup in any spelling matches both and must return
    // the lower index. A part of a name and the empty name match nothing.
    Load("CHARACTER Eve, e.png, , left, largeframe, ,\nCHARACTER EVE, f.png, , right, largeframe, ,\n");
    EXPECT_EQ(ConvChar::IdxFromName("eve"), 0);
    EXPECT_EQ(ConvChar::IdxFromName("EvE"), 0);
    EXPECT_EQ(ConvChar::IdxFromName("ev"), -1);
    EXPECT_EQ(ConvChar::IdxFromName(""), -1);
}

TEST_F(ConvTest, PortraitsLiveInTheConversationFolder)
{
    // The second character leaves both picture fields blank. Its names must stay empty and not
    // turn into the bare folder path, which would look like a file to load.
    Load("CHARACTER a, elder_glad.png, dusk.jpg, left, largeframe, ,\nCHARACTER b, , , left, largeframe, ,\n");
    EXPECT_EQ(ConvChars[0].img_filename, "./images/gui/conversations/elder_glad.png");
    EXPECT_EQ(ConvChars[0].background_img_filename, "./images/gui/conversations/dusk.jpg");
    EXPECT_NE(ConvChars[0].img, nullptr);      // the shipped portrait, embedded in the program
    EXPECT_EQ(ConvChars[0].background_img, nullptr);   // only when the character first speaks
    EXPECT_EQ(ConvChars[1].img_filename, "");
    EXPECT_EQ(ConvChars[1].background_img_filename, "");
}

TEST_F(ConvTest, AReloadRebuildsInPlaceAndOldIdsKeepNoLines)
{
    Load(CONV_TWO_PEOPLE);
    Load("CHARACTER bo, bo.png, , left, largeframe, ,\nDIALOG 2, 0, ,\nLINE {bo} {New words.}\nENDDLG\n");
    EXPECT_EQ(Chars(), "bo/1/0/0");
    EXPECT_EQ(Lines(), "2.0:bo=New words.");
    // The count follows the new file, whose highest id is 2, giving 3. Slot 1 lies below that
    // count and still holds its record from the first file, so code walking the table can meet a
    // dialog that has no lines.
    EXPECT_EQ(ConvDlgs_Count, 3);
    EXPECT_EQ(ConvDlgs[1].id, 1);               // the old record stays, with no line to show
    testing::internal::CaptureStdout();
    // Starting such a leftover dialog must end in a log message and open nothing, since there is
    // no first line to show.
    ConvDlg::Start(1, 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("cant find first line for dialog 1"),
              std::string::npos);
    EXPECT_FALSE(Dlg_AnyOpen());
}

TEST_F(ConvTest, AMissingFileIsNamedAndLeavesEmptyTables)
{
    Load(CONV_TWO_PEOPLE);
    std::filesystem::remove(dir / "conversations.txt");
    testing::internal::CaptureStdout();
    // Called directly because Load() would write the file again. The full tables from the first
    // load make the zero counts below meaningful.
    Conv_LoadAll();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find((dir / "conversations.txt").string()), std::string::npos) << log;
    EXPECT_EQ(ConvChars_Count, 0);
    EXPECT_EQ(ConvDlgs_Count, 0);
    EXPECT_EQ(ConvLines_Count, 0);
}

// ---- hostile files ---------------------------------------------------------------------------

namespace {

struct HostileCase {
    const char* name;
    std::string text;
    std::string log;                            // what the log must say, with file and line
    std::string dialogs, lines;                 // what is still read
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

const HostileCase HOSTILE_CASES[] = {
    {"Id700", A + "DIALOG 2, 0, ,\nLINE {a} {kept}\nENDDLG\nDIALOG 700, 0, ,\nLINE {a} {no}\nENDDLG\n"
              "DIALOG 3, 0, ,\nLINE {a} {after}\nENDDLG\n",
     "conversations.txt:5: dialog id 700 is outside 0..699", "2/0/1 3/0/1", "2.0:a=kept 3.0:a=after"},
    {"IdMinusOne", A + "DIALOG -1, 0, ,\nLINE {a} {no}\nENDDLG\n", "conversations.txt:2: dialog id -1 is outside",
     "", ""},
    {"Id20000", A + "\n\nDIALOG 20000, 0, ,\nLINE {a} {no}\nENDDLG\n",
     "conversations.txt:4: dialog id 20000 is outside", "", ""},
    {"ADialogWithTwoFields", A + "DIALOG 1, 0\nLINE {a} {no}\nENDDLG\n",
     "conversations.txt:2: a dialog needs three fields", "", ""},
};

class ConvHostile : public ConvTest, public ::testing::WithParamInterface<HostileCase> {};

} // namespace

TEST_P(ConvHostile, IsRefusedWithFileAndLine)
{
    const HostileCase& c = GetParam();
    const std::string log = Load(c.text);
    // A substring search, so the message may carry more text around the expected part.
    EXPECT_NE(log.find(c.log), std::string::npos) << log;
    EXPECT_EQ(Dialogs(), c.dialogs);
    EXPECT_EQ(Lines(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvHostile, ::testing::ValuesIn(HOSTILE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConvTest, The65thCharacterIsRefused)
{
    std::string text;
    for (int i = 0; i < CONV_CHARS_MAX + 2; ++i)
        text += "CHARACTER p" + std::to_string(i) + ", , , left, largeframe, ,\n";
    const std::string log = Load(text);
    EXPECT_EQ(ConvChars_Count, CONV_CHARS_MAX);
    EXPECT_EQ(ConvChars[CONV_CHARS_MAX - 1].name, "p63");
    EXPECT_NE(log.find("conversations.txt:65: more than 64 characters"), std::string::npos) << log;
}

TEST_F(ConvTest, The11201stLineIsDroppedAndStillCounted)
{
    std::string text = A + "DIALOG 1, 0, ,\n";
    for (int i = 0; i < CONV_LINES_MAX + 3; ++i) text += "LINE {a} {x}\n";
    text += "ENDDLG\n";
    const std::string log = Load(text);
    EXPECT_EQ(ConvLines_Count, CONV_LINES_MAX);
    EXPECT_EQ(ConvDlgs[1].lines_count, CONV_LINES_MAX + 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one message, not one a line";
    EXPECT_NE(log.find("conversations.txt:" + std::to_string(CONV_LINES_MAX + 3) + ": more than 11200 lines"),
              std::string::npos) << log;
}

TEST_F(ConvTest, FileNamesLeavingThePortraitFolderAreRefused)
{
    // A parent step at the start and one in the middle, an absolute path, a leading backslash and
    // a drive letter.
    const char* bad[] = {"../secret.png", "a/../../b.png", "/etc/x.png", "\\x.png", "c:x.png"};
    for (const char* name : bad) {
        const std::string log = Load(std::string("CHARACTER a, ") + name + ", " + name +
                                     ", left, largeframe, ,\nDIALOG 1, 0, " + name + ",\nLINE {a} {x}\nENDDLG\n");
        EXPECT_NE(log.find("conversations.txt:1: portrait \"" + std::string(name)), std::string::npos) << log;
        EXPECT_NE(log.find("conversations.txt:1: background \"" + std::string(name)), std::string::npos) << log;
        EXPECT_NE(log.find("conversations.txt:2: background \"" + std::string(name)), std::string::npos) << log;
        EXPECT_EQ(ConvChars[0].img_filename, "") << name;
        EXPECT_EQ(ConvChars[0].background_img_filename, "") << name;
        EXPECT_EQ(ConvDlgs[1].img_bg_filename, "") << name;
        EXPECT_EQ(Lines(), "1.0:a=x") << "the character still speaks";
    }
}

TEST_F(ConvTest, SafeNamesAllowSubfoldersAndNoName)
{
    // An empty name passes because leaving out a picture is allowed. Subfolders and extra dots
    // inside a file name pass too.
    EXPECT_TRUE(Conv_SafeName(""));
    EXPECT_TRUE(Conv_SafeName("elder_glad.png"));
    EXPECT_TRUE(Conv_SafeName("valley/dusk.jpg"));
    EXPECT_TRUE(Conv_SafeName("a.b.png"));
}
