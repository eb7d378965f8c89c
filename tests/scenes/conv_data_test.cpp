// The shipped conversation file, read by the game's own reader: every conversation the game asks
// for is there with its first line, nothing is refused or dropped, every face is a picture the
// program carries, the file keeps the rules of its format, and every line fits its box at a size
// a player reads with ease.
#include "tests/scenes/conv_fixture.h"

#include <set>
#include <sstream>

namespace {

class ShippedConversations : public ConvTest {
protected:
    static void SetUpTestSuite()
    {
        ConvTest::SetUpTestSuite();
        testing::internal::CaptureStderr();
        Fonts_Load();
        testing::internal::GetCapturedStderr();
        PlatFile_ReadAll("./resources/default/conversations.txt", text);
    }
    void SetUp() override
    {
        ConvTest::SetUp();
        Resource_Folder = "./resources/default/";
        testing::internal::CaptureStdout();
        Conv_LoadAll();
        log = testing::internal::GetCapturedStdout();
    }
    static inline std::string text;
    std::string log;
};

constexpr int CONV_READABLE_FONT = 28;          // 18 pixels: the smallest font a line may need

} // namespace

TEST_F(ShippedConversations, ReadWithoutAWord)
{
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(log, "");
    EXPECT_GE(ConvChars_Count, 4);
}

TEST_F(ShippedConversations, HaveEveryConversationTheGameAsksFor)
{
    for (int id : CONV_KNOWN_IDS) {
        EXPECT_EQ(ConvDlgs[id].id, id) << id;
        EXPECT_GE(ConvLine::FindInDlg(id, 0), 0) << id;
    }
}

TEST_F(ShippedConversations, DropNoLine)
{
    int written = 0;
    for (int i = 0; i < ConvDlgs_Count; ++i)
        if (ConvDlgs[i].id == i) {
            written += ConvDlgs[i].lines_count;
            EXPECT_GE(ConvLine::FindInDlg(i, 0), 0) << "dialog " << i << " cannot start";
            EXPECT_GE(i, 1) << "0 means no conversation";
        }
    EXPECT_EQ(ConvLines_Count, written);
}

TEST_F(ShippedConversations, ShowFacesTheProgramCarries)
{
    for (int i = 0; i < ConvChars_Count; ++i) {
        const ConvChar& c = ConvChars[i];
        EXPECT_NE(c.img, nullptr) << c.name << ": " << c.img_filename;
        EXPECT_NE(PlatPack_Find(c.img_filename), nullptr) << c.img_filename << " is not in the art manifest";
        EXPECT_EQ(c.background_img_filename, "") << c.name;
    }
}

TEST_F(ShippedConversations, KeepTheRulesOfTheFormat)
{
    for (unsigned char ch : text) EXPECT_LT(ch, 128) << "plain ASCII only";
    std::istringstream in(text);
    std::string line;
    int n = 0;
    const char* keywords[] = {"CHARACTER", "DIALOG", "ENDDLG", "LINE"};
    while (std::getline(in, line)) {
        ++n;
        const size_t start = line.find_first_not_of(" \t\r");
        const std::string body = start == std::string::npos ? "" : line.substr(start);
        // a keyword stands only at the start of its entry's line, never inside a text or a remark
        for (const char* kw : keywords) {
            const size_t at = body.find(kw);
            if (at == std::string::npos) continue;
            EXPECT_EQ(at, 0u) << "line " << n << ": " << line;
            EXPECT_EQ(body.find(kw, at + 1), std::string::npos) << "line " << n << ": " << line;
        }
        if (body.rfind("CHARACTER", 0) == 0) {
            EXPECT_EQ(std::count(body.begin(), body.end(), ','), 6) << "line " << n << ": " << line;
        }
        if (body.rfind("LINE", 0) == 0) {
            EXPECT_EQ(std::count(body.begin(), body.end(), '{'), 2) << "line " << n << ": " << line;
            EXPECT_EQ(std::count(body.begin(), body.end(), '}'), 2) << "line " << n << ": " << line;
        }
    }
}

TEST_F(ShippedConversations, EveryLineFitsItsBoxAtAReadableSize)
{
    const int frame_w = PlatDraw_ImageWidth(img_dialog_large_frame) ? PlatDraw_ImageWidth(img_dialog_large_frame) : 482;
    for (int i = 0; i < ConvLines_Count; ++i) {
        const ConvLine& l = ConvLines[i];
        const int font = Font_FitWrapped(l.text, CONV_FIT_FONT, CONV_FIT_W, CONV_FIT_H);
        EXPECT_GE(font, CONV_READABLE_FONT) << l.dlg_id << "." << l.id_in_dlg << ": " << l.text;
        Font_Select(font);
        EXPECT_LE(Txt_DrawWrapped(l.text, 0, 0, CONV_FIT_W, 1, 0), CONV_FIT_H) << l.text;
        EXPECT_EQ(l.text.find('\n'), std::string::npos) << l.text;

        // in the box it is drawn in: framed boxes hold three lines above the caption
        const ConvChar& c = ConvChars[l.char_id];
        const ConvLayout L = Conv_Layout(c.alignment, c.frame, 0, 0, frame_w, CONV_LARGE_FRAME_H, 1024, 768, 384);
        const int h = Txt_DrawWrapped(l.text, 0, 0, L.fw - L.margin, 1, 0);
        EXPECT_LE(h, L.framed ? 3 * PlatDraw_TextHeight() : L.fh) << l.text;
        if (ConvDlgs[l.dlg_id].flags & CONV_FL_CAPTION) {
            Font_Select(4);                     // the caption's font, centred 30 above the bottom
            const int caption_top = L.fh - 30 - PlatDraw_TextHeight() / 2;
            EXPECT_LE(L.fh / 2 + h / 2 - 6, caption_top) << "the text runs into the caption: " << l.text;
        }
    }
}

TEST_F(ShippedConversations, EachPersonHasThreeMoodsAtOnePlace)
{
    std::set<std::string> people;
    for (int i = 0; i < ConvChars_Count; ++i) {
        const std::string& name = ConvChars[i].name;
        const size_t us = name.find('_');
        if (us == std::string::npos) continue;  // the narrator
        people.insert(name.substr(0, us));
    }
    EXPECT_GE(people.size(), 3u);
    for (const std::string& who : people) {
        const int glad = ConvChar::IdxFromName(who + "_glad");
        const int explains = ConvChar::IdxFromName(who + "_explains");
        const int worried = ConvChar::IdxFromName(who + "_worried");
        ASSERT_GE(glad, 0) << who;
        ASSERT_GE(explains, 0) << who;
        ASSERT_GE(worried, 0) << who;
        EXPECT_EQ(ConvChars[explains].alignment, ConvChars[glad].alignment) << who;
        EXPECT_EQ(ConvChars[worried].alignment, ConvChars[glad].alignment) << who;
    }
}

TEST_F(ShippedConversations, TheReportBoxIsModalByItsOwnFlags)
{
    EXPECT_EQ(ConvDlgs[CONV_REPORT_SENDING].flags & CONV_FL_MODAL, CONV_FL_MODAL);
    for (int id : {CONV_TOOLTIP_TIMED, CONV_TOOLTIP_MOVES, CONV_TOOLTIP_RELAXED, CONV_TOOLTIP_CHOOSE}) {
        const ConvLine& l = ConvLines[ConvLine::FindInDlg(id, 0)];
        EXPECT_EQ(ConvChars[l.char_id].name, "narrator") << id;
        EXPECT_EQ(ConvDlgs[id].lines_count, 1) << id;
    }
}

// The story's people speak where their part fits: the elder welcomes the player to each castle and
// closes the story, the builder greets each finished castle, the trader points to the shop, and the
// help pages' texts are the narrator's, one line each (a page shows only the first).
TEST_F(ShippedConversations, ThePeopleOfTheStorySpeakWhereTheirPartFits)
{
    auto who = [](int dlg, int line) {
        const int i = ConvLine::FindInDlg(dlg, line);
        return i < 0 ? std::string("(none)") : ConvChars[ConvLines[i].char_id].name;
    };
    auto person = [](const std::string& name) { return name.substr(0, name.find('_')); };
    const struct { int arrival, finished; const char* first; } castles[] = {
        {501, 511, "elder"}, {502, 512, "elder"}, {503, 513, "elder"},
        {504, 514, "elder"}, {505, 515, "trader"}, {506, 516, "elder"},
    };
    for (const auto& c : castles) {
        EXPECT_EQ(person(who(c.arrival, 0)), c.first) << "arrival " << c.arrival;
        EXPECT_GE(ConvDlgs[c.arrival].lines_count, 2) << c.arrival;
        EXPECT_EQ(person(who(c.finished, 0)), "builder") << "completion " << c.finished;
    }
    bool shop_pointed = false;
    for (const auto& c : castles)
        for (int l = 0; l < ConvDlgs[c.arrival].lines_count; ++l) {
            const int i = ConvLine::FindInDlg(c.arrival, l);
            if (person(who(c.arrival, l)) == "trader" && ConvLines[i].text.find("Shop") != std::string::npos)
                shop_pointed = true;
        }
    EXPECT_TRUE(shop_pointed) << "no castle's trader points to the shop";

    // the first scene teaches looking around: dragging beside the board, the wheel and the doors
    std::string first;
    for (int l = 0; l < ConvDlgs[CONV_FIRST_MEETING].lines_count; ++l)
        first += ConvLines[ConvLine::FindInDlg(CONV_FIRST_MEETING, l)].text + " ";
    for (const char* word : {"drag", "wheel", "door"}) EXPECT_NE(first.find(word), std::string::npos) << word;
    EXPECT_EQ(person(who(CONV_FIRST_MEETING, 0)), "elder");

    const int ending = 530, last = ConvDlgs[ending].lines_count - 1;
    ASSERT_GE(last, 1);
    EXPECT_EQ(person(who(ending, last)), "elder") << "the elder ends the story";

    for (int page = 540; page <= 569; ++page) {
        EXPECT_EQ(who(page, 0), "narrator") << page;
        EXPECT_EQ(ConvDlgs[page].lines_count, 1) << page;
    }
}
