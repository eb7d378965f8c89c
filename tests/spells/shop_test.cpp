// The shop: what each purchase does, the offers a purchase opens and withdraws in the shipped
// folders, leaving by where it was opened from, the back button's rules, the welcome conversation's
// moment and what counts as affordable.
#include "tests/scenes/inv_fixture.h"
#include "tests/board/specials_fixture.h"

#include <set>
#include <vector>

#include "core/gui.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_audio.h"
#include "platform/plat_input.h"
#include "spells/shop_local.h"
#include "spells/spells.h"

namespace {

// Puts a match into a known state, performs a shop action and reads the outcome from the game's
// globals, the recorded sounds and the match file. Purchases run either by calling a ShopBuy
// function directly, which shows its bare effect, or through Buy, which clicks a ware in a loaded
// folder and so also changes what is offered next. Frame runs the input and one pass of the shop
// for the rules that work over time. Nearly all the state is global, so SetUp calls Fresh, loops
// over cases reset what the previous row changed, and tests that set values Fresh leaves alone put
// them back.
class ShopTest : public InvTest {
protected:
    void SetUp() override
    {
        InvTest::SetUp();
        Specials_TestSounds();              // the tick sound is registered with them
        // Loaded only while the pointer is null, so later tests reuse the handle by which
        // Fx_CountSound counts.
        if (!Snd_UseMoney) Snd_UseMoney = PlatAudio_Load(std::string(PLAT_INCBIN_PREFIX) + "./test/specials/tick.wav");
        Spells_Init();
        // Saves go below the test's own directory. The path has no extension; the file the tests
        // look for is match.mtc.
        Match_Path = (dir / "data" / "player0" / "match").string();
        Match2_Path = (dir / "data" / "player0" / "match2").string();
        Fresh();
        // The button outlives a single test, so it is created once and its two state words are
        // cleared every time.
        if (!Shop_BackBtn[0]) Shop_CreateBackButton();
        Shop_BackBtn[0]->states = Shop_BackBtn[0]->states2 = 0;
    }
    // A match in a level with nothing bought yet.
    static void Fresh()
    {
        Game_Mode = GAME_MODE_SHOP;
        Shop_Return_Mode = GAME_MODE_INGAME;
        LevelCrt = 5;                       // mana counts from level 2
        Match_Mana = 0;
        Match_ManaLevel = 0;
        Match_Lives = 3;
        Treasure_Chest_Size = 0;
        // Hammer states count downwards: 3 means no hammer, 0 means all three.
        HAMMER_STATE = 3;
        // Deliberately not 0, so that a purchase which resets the selection to 0 can be seen.
        Hammer_Selected = 2;
        Hammer_Points = 0;
        Igi_Effect_Flags = 0;
        Match_saved_bought_mana_bottle = Match_saved_bought_hammer_refill = 0;
        Match_saved_bought_cracker_upgrade = 0;
        Level_BombBonus = 0;
        Tutorial_crt = -1;
        Counter_Alpha = 0;
        Spells_ClearOwned();
        for (int& s : Dialog_Seen) s = 0;
        conv_dlg_crt_id = 0;
        // Forgets the sounds recorded so far, so that a count taken later covers one purchase
        // alone.
        Fx_RecordReset();
    }
    // Empties the global paths so they no longer point into this test's directory, then lets the
    // base fixture finish.
    void TearDown() override
    {
        Match_Path.clear();
        Match2_Path.clear();
        Level_BombBonus = 0;
        InvTest::TearDown();
    }
    std::filesystem::path MatchFile() const { return dir / "data" / "player0" / "match.mtc"; }
    // The shop's folders from the files the game ships.
    static void Wares()
    {
        testing::internal::CaptureStdout();
        Shop_InitFolders(0);
        testing::internal::GetCapturedStdout();
    }
    // The uses a folder offers now: shown, not leaving, not bought.
    static std::set<int> Offered(int folder)
    {
        // A folder that does not exist gives an empty set, just as one with nothing on offer does.
        // Wares with the same use appear once.
        std::set<int> uses;
        const InvFolder* f = InvFolder::FindById(folder);
        for (int i = 0; f && i < f->objs_count; ++i)
            if (!f->objs[i]->Has(INV_ST_HIDDEN | INV_ST_LOCKED | INV_ST_FADE_OUT | INV_ST_COMPLETED))
                uses.insert(f->objs[i]->use);
        return uses;
    }
    // Needs loaded folders, because the folder is used without a check. A failed assertion here
    // leaves only this helper, and the calling test goes on. The dialogs a purchase opens are
    // closed at once so that they cannot affect the next step.
    static void Buy(int folder, int use)
    {
        InvObj* o = InvFolder::FindById(folder)->FindObjByUse(use);
        ASSERT_NE(o, nullptr) << use;
        testing::internal::CaptureStdout();
        o->OnShop_Item_Click();
        testing::internal::GetCapturedStdout();
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    // The input is brought up to date before the shop runs, so the shop sees this frame's keys and
    // mouse.
    static void Frame()
    {
        PlatInput_BeginFrame();
        Input_Update();
        testing::internal::CaptureStdout();
        Shop_UpdateDraw();
        testing::internal::GetCapturedStdout();
    }
};

TEST_F(ShopTest, EachPurchaseActionDoesWhatItsWareSays)
{
    // After the name and the function come two starting values; everything from chest onwards is
    // what must hold after the purchase.
    struct Case {
        const char* name;
        void (*buy)();
        int return_mode, hammer_state_before;
        int chest, hammer_state, hammer_selected, hammer_points, lives, mana, flags, bottles, refills;
        bool saved;
        int sounds;
    };
    constexpr int LEVEL = GAME_MODE_INGAME, CASTLE = GAME_MODE_CASTLE;
    // A refill gives 70, 120 or 200 points for one, two or three hammers, and 0 for none. The
    // second and third hammer include such a refill: going from state 2 to 1 gives 120 points and
    // counts one refill, while the first hammer gives neither. Only chests and hammers write the
    // match file. Mana bought from a castle is counted as a bottle but leaves Match_Mana at 0,
    // whereas in a level it fills to 159.
    const Case cases[] = {
        {"chest 1", ShopBuy_Chest1, LEVEL, 3, 1, 3, 2, 0, 3, 0, 0, 0, 0, true, 1},
        {"chest 2", ShopBuy_Chest2, LEVEL, 3, 2, 3, 2, 0, 3, 0, 0, 0, 0, true, 1},
        {"chest 3", ShopBuy_Chest3, LEVEL, 3, 3, 3, 2, 0, 3, 0, 0, 0, 0, true, 1},
        {"first hammer", ShopBuy_HammerState2, LEVEL, 3, 0, 2, 0, 0, 3, 0, 0, 0, 0, true, 1},
        {"second hammer", ShopBuy_HammerState1, LEVEL, 2, 0, 1, 0, 120, 3, 0, 1, 0, 1, true, 0},
        {"third hammer", ShopBuy_HammerState0, LEVEL, 1, 0, 0, 0, 200, 3, 0, 1, 0, 1, true, 0},
        {"bomb level 1", ShopBuy_Bomb0, LEVEL, 3, 0, 3, 2, 0, 3, 150, 0, 0, 0, false, 0},
        {"chroma level 3", ShopBuy_Chroma2, LEVEL, 3, 0, 3, 2, 0, 3, 150, 0, 0, 0, false, 0},
        {"mana in a level", ShopBuy_Mana, LEVEL, 3, 0, 3, 2, 0, 3, 159, 2, 1, 0, false, 0},
        {"mana in a castle", ShopBuy_Mana, CASTLE, 3, 0, 3, 2, 0, 3, 0, 2, 1, 0, false, 0},
        {"hammer refill, all three", ShopBuy_HammerCharge, LEVEL, 0, 0, 0, 2, 200, 3, 0, 1, 0, 1, false, 0},
        {"hammer refill, two", ShopBuy_HammerCharge, LEVEL, 1, 0, 1, 2, 120, 3, 0, 1, 0, 1, false, 0},
        {"hammer refill, one", ShopBuy_HammerCharge, LEVEL, 2, 0, 2, 2, 70, 3, 0, 1, 0, 1, false, 0},
        {"hammer refill, none", ShopBuy_HammerCharge, LEVEL, 3, 0, 3, 2, 0, 3, 0, 1, 0, 1, false, 0},
        {"life", ShopBuy_Life, LEVEL, 3, 0, 3, 2, 0, 4, 0, 4, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        // Must come before the two values of the row, since it sets both of them itself.
        Fresh();
        HAMMER_STATE = c.hammer_state_before;
        Shop_Return_Mode = c.return_mode;
        // Removes the file a previous row may have saved; otherwise the existence check would pass
        // for a purchase that saves nothing.
        std::filesystem::remove(MatchFile());
        testing::internal::CaptureStdout();
        c.buy();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(Treasure_Chest_Size, c.chest) << c.name;
        EXPECT_EQ(HAMMER_STATE, c.hammer_state) << c.name;
        EXPECT_EQ(Hammer_Selected, c.hammer_selected) << c.name;
        EXPECT_EQ(Hammer_Points, c.hammer_points) << c.name;
        EXPECT_EQ(Match_Lives, c.lives) << c.name;
        EXPECT_EQ(Match_Mana, c.mana) << c.name;
        EXPECT_EQ(Igi_Effect_Flags, c.flags) << c.name;
        EXPECT_EQ(Match_saved_bought_mana_bottle, c.bottles) << c.name;
        EXPECT_EQ(Match_saved_bought_hammer_refill, c.refills) << c.name;
        EXPECT_EQ(std::filesystem::exists(MatchFile()), c.saved) << c.name;
        EXPECT_EQ(Fx_CountSound(Snd_UseMoney), c.sounds) << c.name;
    }
}

TEST_F(ShopTest, ASpellPurchaseSetsItsLevelAndFillsTheManaOnlyUpToTheCapacity)
{
    // A spell purchase adds 150 mana, and the capacity here is 159. From 9 the sum is exactly 159;
    // from 100 it would be 250 and is cut to 159. Levels count from 0, so the third level is 2.
    const struct { void (*buy)(); int spell, level, mana_before, mana_after; } cases[] = {
        {ShopBuy_Bomb0, SPELL_BOMB, 0, 0, 150},
        {ShopBuy_Fireball1, SPELL_FIREBALL, 1, 9, 159},
        {ShopBuy_Lightning2, SPELL_CHAIN_LIGHTNING, 2, 100, 159},
        {ShopBuy_ChainDestroy0, SPELL_CHAIN_BREAKER, 0, 0, 150},
        {ShopBuy_PathClear1, SPELL_LAUNCHER, 1, 0, 150},
        {ShopBuy_Chroma2, SPELL_CHROMA_FRENZY, 2, 0, 150},
    };
    for (const auto& c : cases) {
        // Without this the level read below could come from an earlier row. It also shows that a
        // higher level can be set with no lower one owned.
        Spells_ClearOwned();
        Match_Mana = c.mana_before;
        testing::internal::CaptureStdout();
        c.buy();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(Spell_GetLevel(c.spell), c.level) << c.spell;
        EXPECT_EQ(Match_Mana, c.mana_after) << c.spell;
    }
}

// Each step buys one ware and names what its folder offers afterwards; the third of anything
// opens nothing.
TEST_F(ShopTest, PurchasesOpenAndCloseTheOffersOfTheShippedWares)
{
    Wares();
    // The starting point for the steps: only the hammer folder offers anything before the story
    // has opened more.
    EXPECT_EQ(Offered(SHOP_HAMMER_FOLDER), (std::set<int>{31, 20}));
    EXPECT_EQ(Offered(SHOP_REFILL_FOLDER), (std::set<int>{}));
    EXPECT_EQ(Offered(SHOP_SPELLS_FOLDER), (std::set<int>{}));
    // what the story and the next level make available
    for (int use : {40, 50, 60, 70, 80, 90}) init_inventory_object(SHOP_SPELLS_FOLDER, 0, 0, 0, use, 0, 0);
    // Ware 13 is put on offer by hand, so the 12 that appears beside it after the second hammer is
    // what that purchase brought.
    init_inventory_object(SHOP_REFILL_FOLDER, 0, 0, 0, 13, 0, 0);

    // The rows build on each other and cannot be reordered. Each names the ware to buy, then the
    // folder to look at, which need not be the one bought from.
    const struct { int folder, use; int shown_folder; std::set<int> offered; } steps[] = {
        {102, 20, 102, {31, 21}},
        {102, 21, 102, {31, 22}},
        {102, 22, 102, {31}},
        {102, 31, 102, {32}},
        {102, 31, 100, {13, 12}},            // the second hammer brings the hammer refill
        {102, 32, 102, {}},
        {100, 13, 100, {12, 16}},
        {100, 16, 100, {12, 17}},
        {100, 17, 100, {12}},
        {101, 70, 101, {40, 50, 60, 71, 80, 90}},
        {101, 70, 100, {12, 11}},            // a first spell level brings the first mana bottle
        {101, 71, 101, {40, 50, 60, 72, 80, 90}},
        {101, 72, 101, {40, 50, 60, 80, 90}},
        {100, 11, 100, {12, 14}},
        {100, 14, 100, {12, 15}},
        {100, 15, 100, {12}},
        {100, 12, 100, {}},
    };
    std::set<std::pair<int, int>> bought;
    for (const auto& s : steps) {
        // insert reports false for a pair already present, so a repeated row buys nothing and only
        // looks at another folder. The two rows for 102/31 are one purchase checked in folders 102
        // and 100.
        if (bought.insert({s.folder, s.use}).second) Buy(s.folder, s.use);
        EXPECT_EQ(Offered(s.shown_folder), s.offered) << "after " << s.folder << "/" << s.use;
    }
    EXPECT_EQ(Spell_GetLevel(SPELL_CHROMA_FRENZY), 2);
    EXPECT_EQ(Treasure_Chest_Size, 3);
    // Two hammer purchases, 31 and 32, lead from 3 to 0, so a purchase sets the state outright
    // instead of lowering it by one.
    EXPECT_EQ(HAMMER_STATE, 0);
    EXPECT_TRUE(Shop_ItemOwned(SHOP_HAMMER_FOLDER, SHOP_HAMMER_ALL));
    // Ware 40 has been on offer throughout but was not bought; being offered is not being owned.
    EXPECT_FALSE(Shop_ItemOwned(SHOP_SPELLS_FOLDER, 40));
}

TEST_F(ShopTest, LeavingGoesBackToTheLevelOrToTheCastleAndSavesEitherWay)
{
    const struct { int opened_from, mode_after; } cases[] = {
        {GAME_MODE_INGAME, GAME_MODE_INGAME},
        {GAME_MODE_CASTLE, GAME_MODE_CASTLE},
        {GAME_MODE_HOG, GAME_MODE_CASTLE},   // a scene's shop leads to the castle
    };
    for (const auto& c : cases) {
        // The previous row's exit changed the mode, so each row has to enter the shop again.
        Game_Mode = GAME_MODE_SHOP;
        Shop_Return_Mode = c.opened_from;
        Hog_Buttons_states = 0x22;
        std::filesystem::remove(MatchFile());
        testing::internal::CaptureStdout();
        Shop_Exit();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(Game_Mode, c.mode_after) << c.opened_from;
        EXPECT_TRUE(std::filesystem::exists(MatchFile())) << c.opened_from;
    }
}

TEST_F(ShopTest, EscLeavesEvenWhileAMandatoryPriceWithholdsTheBackButton)
{
    Wares();
    // The mandatory ware can be paid for, 500 against 300, which is the situation where the player
    // is meant to buy before leaving.
    Match_money = 500;
    Mandatory_price = 300;
    Shop_BackBtn[0]->states2 |= 2;
    // The key is down while the shop updates and is released afterwards, so it does not stay
    // pressed for later tests.
    PlatInput_OnKey(VK_ESCAPE, true);
    Shop_Return_Mode = GAME_MODE_CASTLE;
    testing::internal::CaptureStdout();
    Shop_UpdateDraw();
    testing::internal::GetCapturedStdout();
    PlatInput_OnKey(VK_ESCAPE, false);
    EXPECT_EQ(Game_Mode, GAME_MODE_CASTLE);
    EXPECT_TRUE(std::filesystem::exists(MatchFile()));
    // Fresh does not touch this value, so it is put back here.
    Mandatory_price = 0;
}

TEST_F(ShopTest, TheBackButtonSparklesWhenNothingCanBePaidFor)
{
    const struct { int money, mandatory, sparkle_before, sparkle; } cases[] = {
        {0, 0, 0, 1},                        // the second hammer costs 100, the first chest 1000
        {99, 0, 0, 1},
        {100, 0, 0, 0},
        {100, 0, 1, 1},                      // once set it stays
        {400, 300, 1, 0},                    // a mandatory ware that can be paid clears it
        {200, 300, 0, 0},                    // one that cannot: the usual rule, and 200 buys a hammer
    };
    Wares();
    for (const auto& c : cases) {
        Match_money = c.money;
        Mandatory_price = c.mandatory;
        // Bit 2 of states2 is the sparkle. Each row sets it outright, because the usual rule only
        // ever turns it on and a leftover would decide the next row.
        Shop_BackBtn[0]->states2 = c.sparkle_before ? 2 : 0;
        // The welcome has not been seen in this test and can open during these frames, so dialogs
        // are closed before the next row.
        Frame();
        EXPECT_EQ((Shop_BackBtn[0]->states2 & 2) != 0, c.sparkle == 1) << c.money << " " << c.mandatory;
        while (Dlg_AnyOpen()) Dlg_Close();
    }
    Mandatory_price = 0;
}

TEST_F(ShopTest, TheBackButtonIsEnabledOnceNoTutorialStepShows)
{
    Wares();
    Shop_BackBtn[0]->states |= BTN_ST_DISABLED;
    // Marks the welcome as seen, so that no dialog comes up and only the tutorial step matters.
    Dialog_Seen[240] = 1;
    // Any step from 0 up stands for one being shown, -1 for none. The button must stay disabled
    // during the step and be released by the first frame after it.
    Tutorial_crt = 62;
    Frame();
    EXPECT_TRUE(Shop_BackBtn[0]->states & BTN_ST_DISABLED);
    Tutorial_crt = -1;
    Frame();
    EXPECT_FALSE(Shop_BackBtn[0]->states & BTN_ST_DISABLED);
}

// The welcome is started once, in the first 0.3 s of a visit, while the second hammer is offered
// and no dialog is open.
TEST_F(ShopTest, TheWelcomeConversationComesOnlyAtTheStartOfAVisit)
{
    // Counter_Alpha is the clock: the gold panel raises it by 3 per second, so 0.3 s is 0.9, the
    // value of the late row. At 60 frames a second a frame adds 0.05; 19 frames behind a dialog
    // give 0.95 and miss the moment, 5 give 0.25 and leave time for it.
    const struct {
        const char* name;
        int seen, hammer2_state, frames_with_dialog;
        float alpha;
        bool welcome;
    } cases[] = {
        {"first visit", 0, 0, 0, 0.0f, true},
        {"seen before", 1, 0, 0, 0.0f, false},
        {"late in the visit", 0, 0, 0, 0.9f, false},
        {"second hammer bought", 0, INV_ST_HIDDEN | INV_ST_COMPLETED, 0, 0.0f, false},
        {"second hammer not offered", 0, INV_ST_HIDDEN, 0, 0.0f, false},
        {"a dialog for the first 0.3 s", 0, 0, 19, 0.0f, false},
        {"a dialog for a moment", 0, 0, 5, 0.0f, true},
    };
    for (const auto& c : cases) {
        // Loads the wares anew, so that a state forced on the hammer by one row does not reach the
        // next.
        Inv_FreeAll();
        Wares();
        // Replaces the whole state, so 0 means plainly on offer whatever the file gave it.
        InvFolder::FindById(SHOP_HAMMER_FOLDER)->FindObjByUse(SHOP_HAMMER_SECOND)->obj_state = c.hammer2_state;
        for (int& s : Dialog_Seen) s = 0;
        Dialog_Seen[240] = c.seen;
        Counter_Alpha = c.alpha;
        if (c.frames_with_dialog > 0) Dlg_Open(nullptr, nullptr, nullptr, 0, 1, 0, "Other");
        for (int i = 0; i < 30; ++i) {
            // Closes before the frame runs: with 5, frames 0 to 4 have the dialog open and frame 5
            // is the first without it.
            if (i == c.frames_with_dialog && c.frames_with_dialog > 0) Dlg_Close();
            Frame();
        }
        // In the row where it was seen before, the flag is set from the start and proves nothing,
        // so only a change from 0 counts as a welcome.
        EXPECT_EQ(Dialog_Seen[240] != 0 && c.seen == 0, c.welcome) << c.name;
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

TEST_F(ShopTest, AffordabilitySkipsHiddenDisabledAndLockedWares)
{
    // A price equal to the money is affordable; one more is not.
    const struct { int state, price, money, affordable; } cases[] = {
        {0, 100, 100, 1},
        {0, 101, 100, 0},
        {INV_ST_HIDDEN, 10, 100, 0},
        {INV_ST_DISABLED, 10, 100, 0},
        {INV_ST_LOCKED, 10, 100, 0},
        {INV_ST_COMPLETED, 10, 100, 1},      // only the three bits count
        {INV_ST_DIMMED, 10, 100, 1},
    };
    for (const auto& c : cases) {
        // The second ware costs 5000, beyond every row's money, so the answer depends on the first
        // alone.
        InvFolder* f = Parse(InvBlock("id=1; price=" + std::to_string(c.price) +
                                      "; initial_state=" + std::to_string(c.state) + ";") +
                             InvBlock("id=2; price=5000;"));
        Match_money = c.money;
        EXPECT_EQ(Shop_FolderHasAffordable(f), c.affordable) << c.state << " " << c.price;
    }
    // No folder at all counts as nothing affordable.
    EXPECT_EQ(Shop_FolderHasAffordable(nullptr), 0);
    Inv_FreeAll();
    Wares();
    Match_money = 1000;                      // the second hammer and the first chest
    // Folders are counted, not wares: both affordable wares lie in the hammer folder, which makes
    // 1. Offering ware 13 in the refill folder then makes it 2.
    EXPECT_EQ(Shop_CountAffordableFolders(), 1);
    init_inventory_object(SHOP_REFILL_FOLDER, 0, 0, 0, 13, 0, 0);
    EXPECT_EQ(Shop_CountAffordableFolders(), 2);
}

TEST_F(ShopTest, TheBombBonusIsTheMatchsUpgradesAndSurvivesTheLevelsOwnChance)
{
    // Each upgrade is worth 2, so one gives 2 and two give 4.
    ShopBuy_BombBonus();
    EXPECT_EQ(Level_BombBonus, 2);
    ShopBuy_BombBonus2();
    EXPECT_EQ(Match_saved_bought_cracker_upgrade, 2);
    EXPECT_EQ(Level_BombBonus, 4);
    Level_BombPercent = 30;                  // what a level file sets at its start
    // The bonus is worked out again from the number of upgrades, not added to: it stays 4 instead
    // of becoming 8, and the level's own percentage is left alone.
    Shop_ApplyBombBonus();
    EXPECT_EQ(Level_BombBonus, 4);
    EXPECT_EQ(Level_BombPercent, 30);
    Match_saved_bought_cracker_upgrade = 0;  // a won level
    Shop_ApplyBombBonus();
    EXPECT_EQ(Level_BombBonus, 0);
    // Fresh does not reset the percentage, so it is cleared here.
    Level_BombPercent = 0;
}

TEST_F(ShopTest, TheGoldPanelHangsUnderTheBannerAndFadesIn)
{
    // The pictures have to be loaded first, because the banner's height is measured below.
    Img_LoadShopImages();
    Counter_Alpha = 0;
    Shop_DrawGold();
    // One draw advances the fade by exactly one step, at 3 per second, which takes a third of a
    // second in full.
    EXPECT_NEAR(Counter_Alpha, 3 * Frame_dt_s, 1e-5);
    const int hf = PlatDraw_ImageHeight(img_shop_frame);
    // The banner is taken as centred at 50, so half its height leads to its lower edge; a height
    // of 80 would put the limit at 90.
    EXPECT_GT(Igi_Gold_Y, 50 + hf / 2);      // below the banner's bottom edge
    // Enough further draws to run past the end of the fade; the value has to stop at 1 and not
    // keep growing.
    for (int i = 0; i < 40; ++i) Shop_DrawGold();
    EXPECT_FLOAT_EQ(Counter_Alpha, 1.0f);
}

} // namespace
