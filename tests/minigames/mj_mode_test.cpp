// The mahjong mode: entering and leaving, skip and its refund, the price of hints, the counter
// line, the no-move text and pop-ups, the win, and the launcher of the castle menu's entries.
#include "tests/minigames/mj_fixture.h"

#include <list>

#include "board/board_ingame.h"
#include "scenes/inv.h"

namespace {

class MjModeTest : public MjTest {
protected:
    void SetUp() override
    {
        MjTest::SetUp();
        static const bool fonts = [] {         // the counter line and the no-move text are drawn
            Fonts_Load();
            return true;
        }();
        (void)fonts;
        Mj_Init();
        Inv_FreeAll();
        Match_money = 0;
        Match_HOG_Money_Bonus = 0;
        for (int& s : Dialog_Seen) s = 0;
        Game_Mode = GAME_MODE_MINIGAMES_MENU;
        MiniGame_ObjId = 1;
        hog_crt = -1;
    }
    void TearDown() override
    {
        PlatDraw_TextRecord = nullptr;
        Game_Mode = GAME_MODE_MAINMENU;
        Inv_FreeAll();
        MjTest::TearDown();
    }
    // Folder 103 with one entry of the given price, as the menu shows it.
    static InvObj* Entry(int price)
    {
        InvFolder* f = new InvFolder;
        f->id = f->idx = MINIGAMES_FOLDER;
        f->gmode = GAME_MODE_MINIGAMES_MENU;
        InvFolders[MINIGAMES_FOLDER] = f;
        InvObj* o = new InvObj;
        o->id = 1;
        o->folder_idx = MINIGAMES_FOLDER;
        o->price = price;
        o->bonus_points = 10;
        o->use = INV_USE_MINIGAME;
        f->objs[0] = o;
        f->objs_count = 1;
        return o;
    }
    // A layout embedded under the name the mode reads, as layout number n.
    static void EmbedLayout(int n, const std::string& text)
    {
        static std::list<std::string> keep, names;   // the pack keeps pointers into them
        keep.push_back(text);
        names.push_back("./images/mahjong/layout" + std::to_string(n) + ".til");
        PlatPack_Register(names.back().c_str(), reinterpret_cast<const uint8_t*>(keep.back().data()), keep.back().size());
    }
    static void Enter(int layout, int aim, int points)
    {
        Mj_LayoutNo = layout;
        Mj_Aim = aim;
        MiniGame_BonusPoints = points;
        testing::internal::CaptureStdout();
        Game_SetMode(GAME_MODE_MAHJONG);
        testing::internal::GetCapturedStdout();
    }
    static void Frame(int release = 0)
    {
        Pointer(5, 5);
        Mouse_L_released = release;
        Mj_Frame();
        Mouse_L_released = 0;
    }
};

TEST_F(MjModeTest, EnteringDealsTheLayoutAndLeavingReturnsToTheMenu)
{
    Entry(100);
    Enter(1, 0, 10);
    ASSERT_EQ(GAME_MODE_MAHJONG, Game_Mode);
    EXPECT_EQ(GAME_MODE_MINIGAMES_MENU, MiniGame_ReturnMode);
    EXPECT_EQ(144, Mj_TileCount);
    EXPECT_EQ(144, Mj_TilesForAim);            // aim 0: the whole layout
    EXPECT_EQ(1, GoldBonus_Active);
    EXPECT_EQ(144 * 10, GoldBonus_Start);
    EXPECT_GT(Mj_FreePairs(), 0);
    Mj_Exit();
    EXPECT_EQ(GAME_MODE_MINIGAMES_MENU, Game_Mode);
    EXPECT_EQ(0, GoldBonus_Active);
}

// Skip gives the entry's price back while tiles remain for the aim, once; after the win nothing.
TEST_F(MjModeTest, SkipRefundsThePriceOnlyWhileTilesRemain)
{
    Entry(100);
    Enter(1, 40, 10);
    Mj_OnSkipBtn();
    EXPECT_EQ(100, Match_money);
    EXPECT_EQ(GAME_MODE_MINIGAMES_MENU, Game_Mode);

    Match_money = 0;
    Enter(1, 40, 10);
    Mj_TilesForAim = 0;
    Frame();                                    // the aim reached: won
    EXPECT_EQ(1, MiniGame_Won);
    EXPECT_EQ(-1, Mj_TilesForAim);
    EXPECT_EQ(0, InvFolders[MINIGAMES_FOLDER]->objs[0]->price);
    EXPECT_EQ(0, InvFolders[MINIGAMES_FOLDER]->objs[0]->bonus_points);
    Frame();
    EXPECT_EQ(1, MiniGame_Won);                 // the win comes once
    PlatInput_OnKey(VK_ESCAPE, true);
    PlatInput_OnKey(VK_ESCAPE, false);
    Frame();                                    // Esc is skip: no refund after the win
    EXPECT_EQ(0, Match_money);
    EXPECT_EQ(GAME_MODE_MINIGAMES_MENU, Game_Mode);
}

TEST_F(MjModeTest, AMissingLayoutIsRefundedAndLeftNeverWon)
{
    Entry(100);
    Enter(77, 0, 10);
    ASSERT_EQ(1, Mj_LayoutMissing);
    Frame();
    EXPECT_EQ(GAME_MODE_MINIGAMES_MENU, Game_Mode);
    EXPECT_EQ(100, Match_money);
    EXPECT_EQ(0, MiniGame_Won);
    EXPECT_EQ(0, Match_HOG_Money_Bonus);
}

// Hints on cost the bonus points once per switch-on while the game is not won; off is free.
TEST_F(MjModeTest, HintsCostThePointsOncePerSwitchOn)
{
    Entry(0);
    Enter(1, 40, 10);
    Match_HOG_Money_Bonus = 25;
    GoldBonus_Counter = 25;
    struct Step { int expect_bonus; int shown; } steps[] = { { 15, 1 }, { 15, 0 }, { 5, 1 }, { 5, 0 }, { 0, 1 } };
    for (const Step& s : steps) {
        Mj_OnHintBtn();
        EXPECT_EQ(s.shown, Mj_ShowHints);
        EXPECT_EQ(s.expect_bonus, Match_HOG_Money_Bonus);
        EXPECT_EQ(float(s.expect_bonus), GoldBonus_Counter);
    }
    Mj_OnHintBtn();
    MiniGame_Won = 1;
    Match_HOG_Money_Bonus = 30;
    Mj_OnHintBtn();                             // won: hints are free
    EXPECT_EQ(30, Match_HOG_Money_Bonus);
}

// The line at the top counts the tiles left for the aim while the gold counter runs, else the
// tiles on the table.
TEST_F(MjModeTest, TheCounterLineShowsTheAimOrTheTable)
{
    Entry(0);
    std::vector<PlatTextCall> texts;
    PlatDraw_TextRecord = &texts;
    struct Case { int points; int expect; } cases[] = { { 10, 40 }, { 0, 144 } };
    for (const Case& c : cases) {
        Enter(1, 40, c.points);
        texts.clear();
        Frame();
        const std::string line = Mj_TxtTilesToRemove1 + std::to_string(c.expect) + Mj_TxtTilesToRemove2;
        bool found = false;
        for (const PlatTextCall& t : texts) found = found || t.text == line;
        EXPECT_TRUE(found) << line;
        Mj_Exit();
    }
}

// Without a free pair the text waits 1.5 s, then a pop-up comes at once and again every 6 s;
// a free pair again puts the wait back.
TEST_F(MjModeTest, NoMoveTextAfterOneAndAHalfSecondsAndPopupsEverySix)
{
    Entry(0);
    EmbedLayout(60, MjTil({ { 0, 0, 0 }, { 4, 0, 0 } }));
    Enter(60, 0, 0);
    std::vector<MjTile*> tiles = AllTiles();
    ASSERT_EQ(2u, tiles.size());
    tiles[1]->ttype = (tiles[0]->ttype + 1) % 7;
    tiles[1]->id = tiles[0]->id + 1;
    std::vector<PlatTextCall> texts;
    PlatDraw_TextRecord = &texts;
    auto no_move_shown = [&] {
        for (const PlatTextCall& t : texts)
            if (t.text == Mj_TxtNoMove) return true;
        return false;
    };
    int popups = 0, last_timer = Mj_PopupTimer, ms = 0;
    for (; ms < 1500 - 16; ms += 16) {
        texts.clear();
        Frame();
        EXPECT_FALSE(no_move_shown()) << ms;
    }
    for (; ms < 1500 + 13000; ms += 16) {
        texts.clear();
        Frame();
        if (Mj_PopupTimer > last_timer) ++popups;
        last_timer = Mj_PopupTimer;
        if (ms > 1500 + 16) {
            EXPECT_TRUE(no_move_shown()) << ms;
        }
    }
    EXPECT_EQ(3, popups);                       // at 1.5 s, 7.5 s and 13.5 s
    SameFace(tiles[1], tiles[0]);
    texts.clear();
    Frame();
    EXPECT_EQ(MJ_NO_MOVE_MS, Mj_NoMoveTimer);
    EXPECT_FALSE(no_move_shown());
}

TEST_F(MjModeTest, RestartDealsAgainAndClearsTheGold)
{
    Entry(0);
    Enter(2, 0, 10);
    MjTile* t = AllTiles()[0];
    t->Die();
    Match_HOG_Money_Bonus = 40;
    GoldBonus_Counter = 40;
    Mj_OnRestartBtn();
    EXPECT_EQ(144, Mj_TileCount);
    EXPECT_EQ(144, Mj_TilesForAim);
    EXPECT_EQ(0, Match_HOG_Money_Bonus);
    EXPECT_EQ(0.0f, GoldBonus_Counter);
}

// An entry of folder 103 with use 800 starts its layout with its aim and points.
TEST_F(MjModeTest, TheLauncherSetsTheGameFromTheEntry)
{
    InvObj* o = Entry(50);
    o->id = 20;
    o->result_obj = 4;
    o->result_use = 60;
    o->bonus_points = 7;
    MiniGames_Launch(o);
    EXPECT_EQ(GAME_MODE_MAHJONG, Game_Mode);
    EXPECT_EQ(20, MiniGame_ObjId);
    EXPECT_EQ(4, Mj_LayoutNo);
    EXPECT_EQ(60, Mj_TilesForAim);
    EXPECT_EQ(7, MiniGame_BonusPoints);
    EXPECT_EQ(144, Mj_TileCount);
    Mj_Exit();
}

} // namespace
