// tests/flow/crosspromo_test.cpp — the promotion page: what the list file gives (fixtures of one
// entry, LF-only lines, five entries, a game number out of range, a marker at the very end, an
// address that is no web page), the page buttons' states and moves, and the buy button's opener.
#include "flow/crosspromo.h"
#include "tests/flow/frontend_fixture.h"

#include "core/core.h"
#include "platform/plat_shell.h"

#include <string>
#include <vector>

namespace {

// Feeds list texts to CrossPromo_Parse and checks the page tables it fills, then opens the
// promotion page on such lists and works its buttons. Parsed entries live in globals indexed by
// page from 1, which the page's button states, moves and buy action all depend on, so a test
// parses before it opens or refreshes the page. Buying goes through a replaceable launcher; the
// fake one records its arguments here, and nothing is started.
std::vector<std::vector<std::string>> Launched;
bool FakeLauncher(const std::vector<std::string>& argv)
{
    Launched.push_back(argv);
    return true;
}

struct ParseCase {
    const char* name;
    std::string file;
    std::vector<int> games;                 // pages 1.. in order
    std::vector<std::string> urls;
};

class CrossPromoParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CrossPromoParse, KeepsTheEntriesEndedByCrInFileOrder)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(CrossPromo_Parse(c.file), (int)c.games.size());
    // Pages past the expected entries must read 0 and an empty address, so whatever an earlier
    // case left in the tables fails here.
    for (int page = 1; page <= CROSSPROMO_PAGES; ++page) {
        const size_t i = (size_t)page - 1;
        EXPECT_EQ(CrossPromo_GameId[page], i < c.games.size() ? c.games[i] : 0) << "page " << page;
        EXPECT_EQ(CrossPromo_Url[page], i < c.urls.size() ? c.urls[i] : "") << "page " << page;
    }
    // Slots 0 and 5 lie outside the pages and stay 0 even when the text has five entries.
    EXPECT_EQ(CrossPromo_GameId[0], 0);
    EXPECT_EQ(CrossPromo_GameId[5], 0);
}

// An entry counts only if a CR ends its line, so lines with a bare LF are dropped, not joined to
// the next. Game numbers are forced into 1 to 5: GR7 gives 5 and GRx gives 1.
INSTANTIATE_TEST_SUITE_P(Files, CrossPromoParse, ::testing::Values(
    ParseCase{ "OneEntry", "GR2 https://example.org/frost\r\n", { 2 }, { "https://example.org/frost" } },
    ParseCase{ "LfOnlyLines", "GR1 https://a.example/\nGR2 https://b.example/\n", {}, {} },
    ParseCase{ "FiveEntriesKeepFour",
               "GR1 http://a/\r\nGR2 http://b/\r\nGR3 http://c/\r\nGR4 http://d/\r\nGR5 http://e/\r\n",
               { 1, 2, 3, 4 }, { "http://a/", "http://b/", "http://c/", "http://d/" } },
    ParseCase{ "NumberSevenIsFive", "GR7 https://seven.example/\r\n", { 5 }, { "https://seven.example/" } },
    ParseCase{ "NonDigitIsOne", "GRx https://x.example/\r\n", { 1 }, { "https://x.example/" } },
    ParseCase{ "MarkerAtTheEnd", "GR3 https://c.example/\r\nGR", { 3 }, { "https://c.example/" } },
    ParseCase{ "MarkerAndNumberAtTheEnd", "GR3 https://c.example/\r\nGR4", { 3 }, { "https://c.example/" } },
    ParseCase{ "LfLineThenCrLine", "GR1 http://skipped/\nGR2 http://kept/\r\n", { 2 }, { "http://kept/" } },
    ParseCase{ "NoLineEndAtAll", "GR1 http://a/", {}, {} },
    ParseCase{ "FileAddressIsKeptButNotOpened", "GR1 file:///etc/passwd\r\n", { 1 }, { "file:///etc/passwd" } }),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

class CrossPromoPage : public FrontEndTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and CrossPromo_Init must precede any State() call, which
        // follows the button pointers.
        FrontEndTest::SetUp();
        CrossPromo_Init();
        Launched.clear();
        PlatShell_SetLauncher(FakeLauncher);
    }
    void TearDown() override
    {
        PlatShell_SetLauncher(nullptr);
        // The entries are global, so an empty list is parsed to keep them out of later tests.
        CrossPromo_Parse("");
        FrontEndTest::TearDown();
    }
    static int State(int b) { return CrossPromo_Btns[b]->states; }
};

TEST_F(CrossPromoPage, OneEntryHidesTheArrowsAndBuyOpensItsAddressAsOneArgument)
{
    // The space, ? and & would split or cut the address in a shell command line. Passed as one
    // element of the argument list, it arrives whole.
    CrossPromo_Parse("GR2 https://example.org/a game?x=1&y=2\r\n");
    CrossPromo_Open();
    EXPECT_EQ(Dlg_NameList(), "Dlg_CrossPromo");
    EXPECT_EQ(dlg_CrossPromo_page_crt, 1);
    EXPECT_TRUE(State(CROSSPROMO_BTN_PREV) & BTN_ST_HIDDEN);
    EXPECT_TRUE(State(CROSSPROMO_BTN_NEXT) & BTN_ST_HIDDEN);
    CrossPromo_Buy();
    ASSERT_EQ(Launched.size(), 1u);
    EXPECT_EQ(Launched[0], (std::vector<std::string>{ "xdg-open", "https://example.org/a game?x=1&y=2" }));
    Press(VK_ESCAPE);
    EXPECT_FALSE(Dlg_AnyOpen());
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
}

TEST_F(CrossPromoPage, AnAddressThatIsNoWebPageIsNeverOpened)
{
    // The parser keeps this address, as its last case above shows, so it is the buy action that
    // has to refuse it.
    CrossPromo_Parse("GR1 file:///etc/passwd\r\n");
    CrossPromo_Open();
    CrossPromo_Buy();
    EXPECT_TRUE(Launched.empty());
}

// Three games: the arrows follow the page, the moves stop at the first and last game, and the
// scans never leave pages 1..5.
TEST_F(CrossPromoPage, TheArrowsFollowThePage)
{
    // Pages count entries, not game numbers: games 1, 3 and 5 land on pages 1, 2 and 3.
    CrossPromo_Parse("GR1 http://a/\r\nGR3 http://c/\r\nGR5 http://e/\r\n");
    CrossPromo_Open();
    struct Step { int page; bool prev_off; bool next_off; };
    const Step forward[] = { { 1, true, false }, { 2, false, false }, { 3, false, true } };
    for (const Step& s : forward) {
        EXPECT_EQ(dlg_CrossPromo_page_crt, s.page);
        EXPECT_EQ((State(CROSSPROMO_BTN_PREV) & BTN_ST_DISABLED) != 0, s.prev_off) << s.page;
        EXPECT_EQ((State(CROSSPROMO_BTN_NEXT) & BTN_ST_DISABLED) != 0, s.next_off) << s.page;
        // The last round already calls this on page 3, where it must not move. The moves return 1
        // when the page changed and 0 at either end.
        CrossPromo_Next();
    }
    EXPECT_EQ(CrossPromo_Next(), 0);
    EXPECT_EQ(dlg_CrossPromo_page_crt, 3);
    EXPECT_EQ(CrossPromo_Prev(), 1);
    EXPECT_EQ(CrossPromo_Prev(), 1);
    EXPECT_EQ(CrossPromo_Prev(), 0);
    EXPECT_EQ(dlg_CrossPromo_page_crt, 1);
}

TEST_F(CrossPromoPage, NoListDisablesEveryButtonButBack)
{
    CrossPromo_Parse("");
    CrossPromo_Refresh();
    for (int b : { CROSSPROMO_BTN_PREV, CROSSPROMO_BTN_NEXT, CROSSPROMO_BTN_BUY })
        EXPECT_TRUE(State(b) & BTN_ST_DISABLED) << b;
    EXPECT_FALSE(State(CROSSPROMO_BTN_BACK) & BTN_ST_DISABLED);
}

} // namespace
