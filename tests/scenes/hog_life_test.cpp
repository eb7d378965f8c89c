// tests/scenes/hog_life_test.cpp — scenes entering and leaving: which script a start reads, what a
// failed start leaves alone, exits and their saves, hint prices, the four skips, Esc, and the tint
// of objects from the background.
#include "tests/scenes/hog_fixture.h"

#include <algorithm>

#include "board/board_ingame.h"
#include "flow/flow.h"

namespace {

class HogLifeTest : public HogTest {
protected:
    void SetUp() override
    {
        HogTest::SetUp();
        // The buttons live in globals and may exist from an earlier test, so they are created just
        // once.
        if (!hog_btns[HOG_BTN_HINT]) Hog_CreateButtons();
        Game_SetMode(GAME_MODE_MAINMENU);
        Match_MinigameFromLevel = 0;
        level_is_running = 0;
        Match_money = 1000;
        Hog_HintPrice = HOG_HINT_PRICE_FIRST;
    }
    void TearDown() override
    {
        // A scene left running by a test must be gone before the base fixture takes its data away.
        // These arguments leave without saving.
        if (hog_crt >= 0) Hog_Exit(0, 1);
        // The frame times are globals, put back to 16 ms so that the next test steps at the usual
        // rate.
        Frame_ms = 16;
        Frame_dt_s = 0.016f;
        HogTest::TearDown();
    }
    static int Calls(const std::string& prefix)
    {
        return (int)std::count_if(Scenes_StandinCalls.begin(), Scenes_StandinCalls.end(),
                                  [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
    static int IndexOf(const std::string& prefix)
    {
        for (size_t i = 0; i < Scenes_StandinCalls.size(); ++i)
            if (Scenes_StandinCalls[i].rfind(prefix, 0) == 0) return (int)i;
        // A result of -1 means no such call was recorded, so checking for at least 0 asks whether
        // it happened.
        return -1;
    }
    // Drops the first 13 characters of the path the program builds and puts the rest under
    // images/hog/. If the length of that prefix changes, scripts land under wrong names and the
    // starts fail.
    void Shipped(int id, const std::string& text) { Write("images/hog/" + HOGObj::HogIdToFileName(id).substr(13), text); }
};

const std::string TWO = Block("id=1; states=0; folder_if_complete=50; invobj_if_complete=1;") +
                        Block("id=2; states=0; folder_if_complete=50; invobj_if_complete=2;");

} // namespace

TEST_F(HogLifeTest, AStartReadsTheCopyOnlyOfAVisitedScene)
{
    Shipped(7, TWO);
    // The copy holds one object and the shipped script two, so the pool count tells which file was
    // read.
    Write("data/player0/temp_hog7.txt", Block("id=1; states=0;"));
    // A price other than the first one shows whether a start resets it: the first visit brings it
    // to -50, the second leaves -150 alone.
    Hog_HintPrice = -150;
    ASSERT_EQ(Hog_Start(7, 1), 1);
    EXPECT_EQ(HOG_Pool_Count, 2) << "never visited: the shipped script";
    EXPECT_EQ(Hog_HintPrice, -50);
    EXPECT_EQ(Game_Mode, GAME_MODE_HOG);
    // Bits 1 and 4 must both be set after the start.
    EXPECT_EQ(Hog_state[7] & 5, 5);
    // Leaving without a save keeps the one-object copy on disk for the second start.
    Hog_Exit(0, 1);
    Hog_HintPrice = -150;
    ASSERT_EQ(Hog_Start(7, 1), 1);
    EXPECT_EQ(HOG_Pool_Count, 1) << "visited: the running copy";
    EXPECT_EQ(Hog_HintPrice, -150);
}

TEST_F(HogLifeTest, AFailedStartChangesNothing)
{
    Shipped(9, "nothing but words\n");
    // Scene 8 has no script, 9 has one without a single object block, and -1 lies below the state
    // table.
    for (const int id : {8, 9, 300, -1}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(Hog_Start(id, 1), 0) << id;
        testing::internal::GetCapturedStdout();
        // Keeps the read of Hog_state inside its table for the ids that lie outside.
        if (id >= 0 && id < HOG_SCENES) {
            EXPECT_EQ(Hog_state[id], 0) << id;
        }
        EXPECT_EQ(hog_crt, -1) << id;
        EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU) << id;
    }
}

TEST_F(HogLifeTest, StartingTheSameSceneAgainLeavesNoOldObjectLinked)
{
    Shipped(7, TWO);
    Hog_Start(7, 0);
    Hog_Start(7, 0);
    // Objects without a pos_z are on level 33. If the second start left the first pair linked, the
    // count would be 4.
    EXPECT_EQ(GObj_LevelCount(33), 2);
}

TEST_F(HogLifeTest, AnExitEndsTheDragBeforeItSaves)
{
    Shipped(7, Block("id=1; states=2048; pos_x=100; pos_y=100; invfolder_link=3; invobj_link=4; x2=500; y2=500;") + TWO);
    std::filesystem::create_directories(dir / "images" / "inventory");
    // The folder's object 4 begins with state 4, so a 64 in the saved copy can only come from the
    // object being given back.
    std::ofstream(dir / "images" / "inventory" / "folder3_orig.txt") << "obj_start\nid=4; use=3; initial_state=4;\nobj_end\n";
    InvFolder::Create(3, -1, 0, 0, 0, 0, 0);
    Hog_Start(7, 0);
    HOGObj* o = HOG_Pool[0];
    // The drag is set up by hand, with the global pointer and the object's held bit together,
    // without any input frames.
    Hog_HeldObj = o;
    o->states |= HOG_ST_HELD;
    o->x = 700;                             // screen pixels while held
    Scenes_StandinCalls.clear();
    Hog_Exit(1, 0);
    ASSERT_GE(IndexOf("Hog_SaveFile(1,0,0)"), 0);
    // the scene's copy has the object at home, in design pixels, and not held
    std::string scene;
    ASSERT_TRUE(PlatFile_ReadAll(HOGObj::GetTempFileName(7), scene));
    EXPECT_NE(scene.find("pos_x=100.000000; pos_y=100.000000;"), std::string::npos) << scene;
    // 2308 is 2048 + 256 + 4: the object is still movable and no longer carries the held bit.
    EXPECT_NE(scene.find("states=2308; "), std::string::npos) << scene;
    // the folders were written with the object already given back (fading in again)
    std::string copy;
    ASSERT_TRUE(PlatFile_ReadAll(InvFolder::GetTempFileName(3), copy));
    // The order inside the exit matters: ending the drag changes the inventory, so the folders
    // have to be written after it or their copy would still say 4.
    EXPECT_NE(copy.find("initial_state=64; "), std::string::npos) << copy;
    Inv_FreeAll();
    EXPECT_EQ(Hog_HeldObj, nullptr);
    EXPECT_NE(hog_crt, 7) << "left (the main menu shows its own backdrop scene)";
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU) << "back where the scene was entered from";
}

TEST_F(HogLifeTest, ABackdropIsNeverWrittenBackAndAHelpPageLeavesQuietly)
{
    Shipped(15, TWO);
    Game_SetMode(GAME_MODE_BETWEEN);
    // Unlike a played scene, a backdrop leaves the game mode and its own state bits untouched.
    ASSERT_EQ(Scene_Start(15, 0), 1);
    EXPECT_EQ(Game_Mode, GAME_MODE_BETWEEN);
    EXPECT_EQ(Hog_state[15], 0);
    Scenes_StandinCalls.clear();
    // The first argument is 1, as in the exit that does save, and a backdrop is still not written.
    Hog_Exit(1, 1);
    EXPECT_EQ(Calls("Hog_SaveFile"), 0);

    Shipped(250, TWO);
    Scene_Start(250, 0);
    Scenes_StandinCalls.clear();
    Hog_ExitHelpPage();
    EXPECT_EQ(Calls("Hog_SaveFile"), 0);
    EXPECT_EQ(hog_crt, -1);
    EXPECT_EQ(Game_Mode, GAME_MODE_BETWEEN);
}

TEST_F(HogLifeTest, HintsCostFiftyToTwoHundredOrNothingWithoutTheGold)
{
    std::string blocks;
    // Eight objects leave enough targets for the six hints given below.
    for (int i = 1; i <= 8; ++i)
        blocks += Block("id=" + std::to_string(i) + "; states=0; folder_if_complete=50; invobj_if_complete=1;");
    Shipped(7, blocks);
    Hog_Start(7, 0);
    Match_money = 1000;
    const int paid[] = {50, 100, 150, 200, 200};
    for (int cost : paid) {
        // A hint needs a full gauge, so it is filled by hand before each press.
        Hog_HintCharge = (float)Hog_HintChargeMax;
        const int before = Match_money;
        HogBtn_Hint(hog_btns[HOG_BTN_HINT]);
        // The price climbs by 50 up to 200 and stays there. The five hints cost 700 of the 1000
        // gold.
        EXPECT_EQ(before - Match_money, cost);
    }
    EXPECT_EQ(Gfx_PopupText, "-200" + TXT_PRICE_HINT);
    // 30 is less than the price of 50, so the hint costs nothing and the price does not climb
    // either.
    Match_money = 30;
    Hog_HintPrice = -50;
    Hog_HintCharge = (float)Hog_HintChargeMax;
    HogBtn_Hint(hog_btns[HOG_BTN_HINT]);
    EXPECT_EQ(Match_money, 30) << "given free";
    EXPECT_EQ(Hog_HintPrice, -50);
    int hinted = 0;
    for (int i = 0; i < HOG_Pool_Count; ++i) hinted += (HOG_Pool[i]->states & HOG_ST_HINTED) ? 1 : 0;
    // Six hints were given but one object carries the mark, so a new hint takes it from the one
    // before.
    EXPECT_EQ(hinted, 1);

    Hog_HintCharge = 40;                    // an empty gauge: refused, not reset
    Hog_HintUsed = 0;
    HogBtn_Hint(hog_btns[HOG_BTN_HINT]);
    EXPECT_EQ(Hog_HintCharge, 40);
    EXPECT_EQ(Hog_HintUsed, 0);
}

TEST_F(HogLifeTest, TheGaugeRefillsInAboutEightSeconds)
{
    Shipped(7, TWO);
    Hog_Start(7, 0);
    Hog_HintCharge = 0;
    int frames = 0;
    // The limit of 1000 frames ends the loop if the gauge never fills.
    while (Hog_HintCharge < Hog_HintChargeMax && frames < 1000) {
        Frame_ms = 16;
        Frame_dt_s = 0.016f;
        Hog_Input();
        ++frames;
    }
    // 521 frames of 16 ms are 8336 ms; the margin of 20 allows about one frame either way.
    EXPECT_NEAR(frames * 16, 8333, 20);
}

TEST_F(HogLifeTest, TheFourSkips)
{
    // The scene and the sign of the bonus choose the way out: a jigsaw leaves at once, a bonus of
    // 0 keeps the scene and finishes its objects one by one, a negative one leaves, and a positive
    // one asks first.
    const struct { const char* header; int bonus; int mode; bool running; bool force; } cases[] = {
        { "jigsaw_on", 0, 1, false, false },
        { "", 0, 2, true, true },
        { "", -5, 3, false, false },
        { "", 40, 0, true, false },                         // the confirmation box instead
    };
    for (const auto& c : cases) {
        Shipped(7, std::string(c.header) + "\n" + TWO);
        // The case before may have marked this scene completed and skipped, which would let the
        // check of those bits pass without a skip.
        Hog_state[7] = 0;
        // entered between levels, as the story enters scenes: a skip that leaves for the main menu
        // would find the menu's own backdrop scene started anew
        Game_SetMode(GAME_MODE_BETWEEN);
        Hog_Start(7, 0);
        Match_HOG_Money_Bonus = c.bonus;
        Hog_ForceFinish = 0;
        HogBtn_Skip(hog_btns[HOG_BTN_SKIP]);
        EXPECT_EQ(hog_skipped_mode, c.mode) << c.bonus;
        EXPECT_EQ(hog_crt >= 0, c.running) << c.bonus;
        EXPECT_EQ(Hog_ForceFinish == 1, c.force) << c.bonus;
        if (c.bonus > 0) {
            EXPECT_EQ(Dlg_NameList(), "Dlg_SkipHog");
        } else {
            EXPECT_EQ(Hog_state[7] & 10, 10) << "completed and skipped";
        }
        while (Dlg_AnyOpen()) Dlg_Close();
        // Two of the cases leave the scene running, so it is ended before the next start.
        if (hog_crt >= 0) Hog_Exit(0, 1);
    }
    Match_HOG_Money_Bonus = 0;
}

// The intro's skip leaves at once: its buttons hidden, the scene marked skipped but not done, the
// player's copy saved, and the game back where the scene was entered from.
TEST_F(HogLifeTest, SkippingTheIntroLeavesWithTheCopySaved)
{
    Shipped(7, TWO);
    Hog_state[7] = 0;
    Game_SetMode(GAME_MODE_BETWEEN);
    ASSERT_EQ(Hog_Start(7, 0), 1);
    HogBtn_Show(HOG_BTN_SKIP_INTRO, true);
    Scenes_StandinCalls.clear();
    HogBtn_SkipIntro(hog_btns[HOG_BTN_SKIP_INTRO]);
    EXPECT_EQ(hog_skipped_mode, 4);
    // The scene was entered between levels, so no menu backdrop takes its place and no scene is
    // current.
    EXPECT_EQ(hog_crt, -1);
    EXPECT_EQ(Hog_state[7] & 10, 2) << "skipped, not completed";
    EXPECT_GE(IndexOf("Hog_SaveFile(1,0,0)"), 0);
    EXPECT_TRUE(std::filesystem::exists(HOGObj::GetTempFileName(7)));
    for (const int b : {HOG_BTN_SKIP_INTRO, HOG_BTN_HELP, HOG_BTN_HINT, HOG_BTN_SKIP})
        EXPECT_TRUE(hog_btns[b]->states & BTN_ST_HIDDEN) << b;
    EXPECT_EQ(Game_Mode, GAME_MODE_BETWEEN);
}

TEST_F(HogLifeTest, TheGoldBonusIsPaidOnce)
{
    Match_HOG_Money_Bonus = 80;
    Match_money = 10;
    const int total = Match_MatchTotalPuzzleMoneyBonus;
    Hog_PayMoneyBonus();
    EXPECT_EQ(Match_money, 90);
    EXPECT_EQ(Match_MatchTotalPuzzleMoneyBonus, total + 80);
    // The bonus is set to 0 once paid, so a later call would find nothing to pay.
    EXPECT_EQ(Match_HOG_Money_Bonus, 0);
}

TEST_F(HogLifeTest, EscSkipsContinuesLeavesOrWaits)
{
    const struct { const char* name; const char* header; int cheat, from_level, between; bool running, forced; } cases[] = {
        { "skip shown: the skip", "", 0, 0, 0, true, true },
        { "no skip button: continue", "jigsaw_on", 0, 0, 0, false, false },
        { "from a level: continue", "", 0, 1, 0, false, false },
        { "between scenes: nothing", "", 0, 0, 1, true, false },
        { "cheat keys: leave", "", 1, 0, 0, false, false },
    };
    for (const auto& c : cases) {
        Shipped(7, std::string(c.header) + "\n" + TWO);
        Hog_state[7] = 0;
        ASSERT_EQ(Hog_Start(7, 0), 1) << c.name;
        // These are set after the start, which puts the game into scene mode; the case between
        // scenes overrides that mode.
        Cheat_Mode = c.cheat;
        Match_MinigameFromLevel = c.from_level;
        if (c.between) Game_SetMode(GAME_MODE_BETWEEN);
        // Key down and key up both arrive before the frame runs, so the press has to be remembered
        // until Hog_Frame reads it.
        PlatInput_OnKey(VK_ESCAPE, true);
        PlatInput_OnKey(VK_ESCAPE, false);
        Hog_Frame();
        EXPECT_EQ(hog_crt == 7, c.running) << c.name;   // a menu left to shows its own backdrop scene
        EXPECT_EQ(Hog_ForceFinish == 1, c.forced) << c.name;
        Cheat_Mode = 0;
        Match_MinigameFromLevel = 0;
        Hog_ForceFinish = 0;
        if (hog_crt >= 0) Hog_Exit(0, 1);
        Game_SetMode(GAME_MODE_MAINMENU);
    }
}

TEST_F(HogLifeTest, ObjectsTakeTheColourOfTheBackgroundUnderThem)
{
    Picture("s.png", 40, 20);
    Picture("big.png", 512, 512);
    Picture("tall.png", 511, 600);
    // the left half of the background is a warm brown, the right half an icy blue
    auto* bg = new PlatPixmap;
    bg->w = 1680;
    bg->h = 1050;
    bg->px.assign((size_t)bg->w * bg->h, 0);
    for (int y = 0; y < bg->h; ++y)
        for (int x = 0; x < bg->w; ++x) bg->Set(x, y, x < 840 ? 0xFFC86428u : 0xFF143CDCu);
    // Left is (200, 100, 40), right (20, 60, 220). With adjust_coloring the colour goes halfway to
    // its mean of 100, so 20 becomes 60, 60 becomes 80 and 220 becomes 160. An adjust_rgb of 0.5
    // halves the channels. A 512 by 512 picture stays white while 511 by 600 is tinted, so height
    // alone does not rule a picture out. The last three stay white: one names its own colour, the
    // others lack one of the two switches.
    const struct { const char* block; int r, g, b; } cases[] = {
        { "img=s.png; pos_x=100; pos_y=100; pixmap_enabled=1; adjust_rgb=1;", 200, 100, 40 },
        { "img=s.png; pos_x=1000; pos_y=100; pixmap_enabled=1; adjust_rgb=1; adjust_coloring=1;", 60, 80, 160 },
        { "img=s.png; pos_x=100; pos_y=100; pixmap_enabled=1; adjust_rgb=0.5;", 100, 50, 20 },
        { "img=big.png; pos_x=100; pos_y=100; pixmap_enabled=1; adjust_rgb=1;", 255, 255, 255 },
        { "img=tall.png; pos_x=100; pos_y=100; pixmap_enabled=1; adjust_rgb=1;", 200, 100, 40 },
        { "img=s.png; pos_x=100; pos_y=100; pixmap_enabled=1; adjust_rgb=1; clr_r=255;", 255, 255, 255 },
        { "img=s.png; pos_x=100; pos_y=100; adjust_rgb=1;", 255, 255, 255 },
        { "img=s.png; pos_x=100; pos_y=100; pixmap_enabled=1;", 255, 255, 255 },
    };
    std::string blocks;
    for (const auto& c : cases) blocks += Block(std::string("states=0; upscaling=3; ") + c.block);
    Load(blocks);
    // The loop below pairs pool slots with cases by index, so the counts must agree first.
    ASSERT_EQ(HOG_Pool_Count, (int)std::size(cases));
    Hog_BgPixmap = bg;
    Hog_AdaptColours();
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        EXPECT_EQ(Obj(i)->r, cases[i].r) << cases[i].block;
        EXPECT_EQ(Obj(i)->g, cases[i].g) << cases[i].block;
        EXPECT_EQ(Obj(i)->b, cases[i].b) << cases[i].block;
    }
    // The global merely borrows the pixmap and is cleared before the delete, so it never points at
    // freed memory.
    Hog_BgPixmap = nullptr;
    delete bg;
}
