// Inventory objects: where they show, what a click answers (refusals before any payment), the
// shop's purchases by use, a held object's use on the scene and on another object, and the hit
// test's priority.
#include "tests/scenes/inv_fixture.h"

#include <algorithm>

#include "fx/fx.h"
#include "spells/spells.h"

namespace {

// Shared ground for the object tests: a conversation file whose numbers the refusals answer with,
// a folder builder that gives every object a picture, and a click made of two frames. Tests read
// conv_dlg_crt_id to learn which answer was given.
class InvObjTest : public InvTest {
protected:
    void SetUp() override
    {
        InvTest::SetUp();
        Game_Mode = GAME_MODE_CASTLE;       // no scene rule: every object shows
        std::ofstream(dir / "conversations.txt", std::ios::binary)
            << "CHARACTER Elder, elder.png, , left, largeframe, dark_line,\n"
               "DIALOG 7, 0, ,\nLINE {elder} {Something to find first.}\nENDDLG\n"
               "DIALOG 38, 0, ,\nLINE {elder} {Locked for now.}\nENDDLG\n"
               "DIALOG 40, 0, ,\nLINE {elder} {Buy the first thing first.}\nENDDLG\n"
               "DIALOG 116, 0, ,\nLINE {elder} {Too few gems.}\nENDDLG\n"
               "DIALOG 117, 0, ,\nLINE {elder} {Too few amulets.}\nENDDLG\n"
               "DIALOG 120, 0, ,\nLINE {elder} {That does not fit there.}\nENDDLG\n";
        // Set before Conv_LoadAll, so that the conversations written above are the ones loaded.
        // The captured output is dropped to keep the loader's messages out of the test log.
        Resource_Folder = dir.string() + "/";
        testing::internal::CaptureStdout();
        Conv_LoadAll();
        testing::internal::GetCapturedStdout();
        // Starts from 0, so a number found later comes from a click made in the test itself.
        conv_dlg_crt_id = 0;
        Spells_StandinCalls.clear();
    }
    // A click on the object: the press in one frame, the release in the next.
    static void ClickOn(InvFolder* f, const InvObj* o)
    {
        float sx = 0, sy = 0;
        // x_draw and y_draw are in the folder's slot coordinates while Pointer takes screen
        // positions, so the place is converted first. It is worked out once, and press and release
        // land on the same spot.
        Inv_SlotToScreen(f, o->x_draw, o->y_draw, sx, sy);
        Pointer((int)sx, (int)sy, 1, 0);
        InvFolder::HandleUIAll();
        Pointer((int)sx, (int)sy, 0, 1);
        InvFolder::HandleUIAll();
    }
    InvFolder* Folder(const std::string& blocks)
    {
        InvPicture("item.png", 40, 30);
        // every object gets a picture, so that it has a size to be pointed at
        std::string pictured = blocks;
        // "obj_start\n" is 10 characters long, so p + 10 is the first place inside the block.
        // Searching on from p + 1 finds the next block, as the inserted text holds no obj_start of
        // its own.
        for (size_t p = pictured.find("obj_start\n"); p != std::string::npos; p = pictured.find("obj_start\n", p + 1))
            pictured.insert(p + 10, "img=inventory/item.png; ");
        InvFolder* f = Parse("slot_x=100; slot_y=100; slot_dx=600; slot_dy=60; slot_type=24;\n" + pictured);
        Settle(f);
        return f;
    }
};

TEST_F(InvObjTest, TheDisplayTestFollowsItsRulesInOrder)
{
    struct Case {
        int game_mode, scene, gmode, enabled, state, target_folder, shown;
    };
    // Several rows would come out differently if the rules changed places. With enabled 5 in scene
    // 5 the object shows although its target is 9, and with enabled 6 it stays hidden although its
    // target is 5: the enabled scene is asked before the target. A temporary show comes before
    // both, as its row has target 9 and is still shown.
    const Case cases[] = {
        {GAME_MODE_HOG, 5, 0x10, -1, 0, 9, 1},              // shown everywhere
        {GAME_MODE_HOG, 5, 0, 0, INV_ST_TEMP_IN, 9, 1},     // shown for a while
        {GAME_MODE_HOG, 5, 0, 5, 0, 9, 1},                  // enabled in this scene
        {GAME_MODE_HOG, 5, 0, 6, 0, 5, 0},                  // ... in another one
        {GAME_MODE_INGAME, -1, 1, 6, 0, 5, 1},              // no scene: a level folder shows it
        {GAME_MODE_CASTLE, -1, 1, 6, 0, 5, 0},              // ... the castle does not share its mode
        {GAME_MODE_HOG, 5, 0, -1000, 0, 5, 0},              // hidden in its own target scene
        {GAME_MODE_CASTLE, -1, 1, -99, 0, 5, 0},            // -99: levels only
        {GAME_MODE_INGAME, -1, 1, -99, 0, 5, 1},
        {GAME_MODE_HOG, 5, 0, 0, 0, 6, 0},                  // a scene shows its own objects only
        {GAME_MODE_HOG, 5, 0, 0, 0, 5, 1},
        {GAME_MODE_CASTLE, -1, 0, 0, 0, 6, 1},              // elsewhere: shown
    };
    InvFolder* f = Folder(InvBlock("id=1; img=inventory/item.png;"));
    InvObj* o = f->objs[0];
    for (const Case& c : cases) {
        // One object serves all the cases: the two globals and the four fields set here are
        // overwritten each time, so nothing carries over from the row before.
        Game_Mode = c.game_mode;
        hog_crt = c.scene;
        o->invObj_gmode = c.gmode;
        o->enabled_in_hognbr = c.enabled;
        o->obj_state = c.state;
        o->target_folder = c.target_folder;
        EXPECT_EQ(o->Can_Invobj_Be_Displayed(), c.shown)
            << c.game_mode << " " << c.scene << " " << c.enabled << " " << c.target_folder;
    }
    // hog_crt is global, and -1 stands for no scene.
    hog_crt = -1;
}

// Every case compares money, gems and amulets with their values before the click, so a refusal
// that came after a payment would fail here. The conversation number tells which check refused.
TEST_F(InvObjTest, EveryRefusedClickAnswersWithItsConversationAndTakesNothing)
{
    struct Case {
        const char* block;
        int money, gems, amulets, mandatory_pending, conversation;
    };
    // Gems are checked before amulets: 10 gems against 50 answer with dialog_warning 116, while 60
    // gems but 1 amulet against 2 answer with dialog_help 117. In the shop, 100 against a price of
    // 200 gives the object's own 120. With 500 the price is no obstacle, but a mandatory object
    // still unbought gives 40.
    const Case cases[] = {
        {"id=1; use=3; initial_state=8208;", 0, 0, 0, 0, 38},                  // locked and disabled: locked
        // a question mark shows only in its scene
        {"id=1; use=3; initial_state=16384; target_folder=5;", 0, 0, 0, 0, 7},
        {"id=1; use=4; invobj_category=70; gemcost=50; amuletcost=2; dialog_warning=116; dialog_help=117;", 0, 10,
         5, 0, 116},                                                           // too few gems
        {"id=1; use=4; invobj_category=70; gemcost=50; amuletcost=2; dialog_warning=116; dialog_help=117;", 0, 60,
         1, 0, 117},                                                           // enough gems, too few amulets
        {"id=1; use=12; invobj_category=40; price=200; dialog_warning=120;", 100, 0, 0, 0, 120},   // too dear
        {"id=1; use=12; invobj_category=40; price=200; dialog_warning=120;", 500, 0, 0, 1, 40},    // pending
        {"id=1; use=10; invobj_category=50; price=50; dialog_warning=120;", 500, 0, 0, 1, 40},
    };
    for (const Case& c : cases) {
        std::string blocks = InvBlock(c.block);
        // Object 9 is the mandatory purchase still open. It comes second, so objs[0] stays the
        // object that is clicked.
        if (c.mandatory_pending) blocks += InvBlock("id=9; use=11; invobj_category=40; price=150; mandatory=1;");
        const bool in_scene = std::string(c.block).find("target_folder=5;") != std::string::npos;
        // In scene mode an object shows only if it belongs to the current scene, so the case with
        // target_folder=5 runs in scene 5. The others run in the castle, where no scene rule hides
        // them.
        Game_Mode = in_scene ? GAME_MODE_HOG : GAME_MODE_CASTLE;
        hog_crt = in_scene ? 5 : -1;
        InvFolder* f = Folder(blocks);
        Match_money = c.money;
        Match_ColorResSum = c.gems;
        Match_AmuletsNbr = c.amulets;
        // Cleared for each case, or the number left by the case before could pass for this one's
        // answer.
        conv_dlg_crt_id = 0;
        ClickOn(f, f->objs[0]);
        EXPECT_EQ(conv_dlg_crt_id, c.conversation) << c.block;
        EXPECT_EQ(Match_money, c.money) << c.block;
        EXPECT_EQ(Match_ColorResSum, c.gems) << c.block;
        EXPECT_EQ(Match_AmuletsNbr, c.amulets) << c.block;
        EXPECT_TRUE(Spells_StandinCalls.empty()) << c.block;
        // a second click while the answer is on top closes it instead
        ASSERT_TRUE(Conv_IsOnTop()) << c.block;
        ClickOn(f, f->objs[0]);
        EXPECT_FALSE(Conv_IsOnTop()) << c.block;
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

// 80 gems would cover the cost of 50, but this test loads no scene with object 77, the
// result_object, so there is nothing to build. The gems have to stay at 80 and the part must not
// be marked as completed.
TEST_F(InvObjTest, ACastlePartWithoutItsSceneObjectIsRefusedAndTakesNoGems)
{
    Allow_Castle_Folders = 1;
    InvFolder* f = Folder(InvBlock("id=1; use=4; invobj_category=70; gemcost=50; result_object=77; layer=0;"));
    Match_ColorResSum = 80;
    ClickOn(f, f->objs[0]);
    EXPECT_EQ(Match_ColorResSum, 80);
    EXPECT_FALSE(f->objs[0]->Has(INV_ST_COMPLETED));
}

TEST_F(InvObjTest, ABoughtCastlePartIsPaidAndBuildsItsSceneObject)
{
    Allow_Castle_Folders = 1;
    // Supplies the object 77 that result_object names. It is the scene's first object, hence
    // Obj(0) below.
    Load(Block("id=77; pos_x=300; pos_y=300; pos_z=10; states=4;"), 3);
    hog_crt = 3;
    InvFolder* f = Folder(InvBlock("id=1; use=4; invobj_category=70; gemcost=50; amuletcost=1; result_object=77;"));
    Match_ColorResSum = 80;
    Match_AmuletsNbr = 1;
    ClickOn(f, f->objs[0]);
    // 80 - 50 = 30 gems, and the one amulet is spent as well: a castle part takes both currencies
    // in one purchase.
    EXPECT_EQ(Match_ColorResSum, 30);
    EXPECT_EQ(Match_AmuletsNbr, 0);
    EXPECT_TRUE(f->objs[0]->Has(INV_ST_COMPLETED));
    EXPECT_FALSE(Obj(0)->Invisible());
    std::string copy;
    // The running copy has to hold the purchase by the time the click returns, without a separate
    // save from the test.
    ASSERT_TRUE(PlatFile_ReadAll(InvFolder::GetTempFileName(7), copy));
    // 136 is 128 + 8, the fade-out and the completed flag together. The semicolon in the searched
    // text keeps a longer number that starts with 136 from matching.
    EXPECT_NE(copy.find("initial_state=136; "), std::string::npos) << "bought: fading out, completed, kept";
}

// Each case sells one object for 100 out of 1000 and then checks three things: the effect of the
// purchase, the object's own end, and its neighbours. Buying use 31, for example, reveals use 32
// and fades out use 30.
TEST_F(InvObjTest, TheShopSellsByUseAndOffersAndWithdrawsTheNeighbours)
{
    struct Case {
        int use;
        // A plain function pointer, so the lambdas in the table can capture nothing and read the
        // result from globals.
        bool (*bought)();                    // what the purchase action did
        const char* recorded;                // or the stand-in it called
        int offered, withdrawn1, withdrawn2;
        // Use 11 and use 13 fade without the completed flag, so they can be offered again; the
        // other rows set it.
        bool removed;                        // for good (completed), else it fades for later
    };
    const Case cases[] = {
        {11, [] { return Match_saved_bought_mana_bottle == 1; }, nullptr, 14, 0, 0, false},
        {13, [] { return Match_Lives == 1; }, nullptr, 16, 13, 0, false},
        {20, [] { return Treasure_Chest_Size == 1; }, nullptr, 21, 0, 0, true},
        {31, [] { return Match_saved_bought_hammer_refill == 1; }, nullptr, 32, 30, 0, true},   // with a charge
        {32, [] { return Match_saved_bought_hammer_refill == 1; }, nullptr, 0, 30, 31, true},
        {41, [] { return Spell_GetLevel(SPELL_BOMB) == 1; }, nullptr, 42, 40, 0, true},
        {92, [] { return Spell_GetLevel(SPELL_LAUNCHER) == 2; }, nullptr, 0, 90, 91, true},
        {300, [] { return Wizards[2].Power_Level == 1; }, nullptr, 0, 0, 0, true},   // wizard 2's first level-up
    };
    for (const Case& c : cases) {
        std::string blocks = InvBlock("id=1; invobj_category=40; price=100; use=" + std::to_string(c.use) + ";");
        // Neighbours get the id 10 + use, so use 14 becomes id 24 and cannot clash with the sold
        // object's id 1. The one to be offered starts hidden (4), those to be withdrawn start
        // shown (0), so each has a change to make. Use 13 names itself as withdrawn and is not
        // added a second time.
        for (int u : {c.offered, c.withdrawn1, c.withdrawn2})
            if (u && u != c.use)
                blocks += InvBlock("id=" + std::to_string(10 + u) + "; invobj_category=40; use=" + std::to_string(u) +
                                   "; initial_state=" + std::to_string(u == c.offered ? 4 : 0) + ";");
        InvFolder* f = Folder(blocks);
        Spells_StandinCalls.clear();
        // The spells are set up and then cleared of anything owned, so the levels expected in the
        // table come from this one purchase.
        Spells_Init();
        Spells_ClearOwned();
        // The counters are global. Zeroing them makes each "== 1" in the table mean exactly one
        // purchase, whatever the earlier cases bought.
        Match_saved_bought_mana_bottle = Match_saved_bought_hammer_refill = Match_Lives = Treasure_Chest_Size = 0;
        HAMMER_STATE = 3;
        Match_money = 1000;
        ClickOn(f, f->objs[0]);
        EXPECT_EQ(Match_money, 900) << c.use;
        if (c.bought) {
            EXPECT_TRUE(c.bought()) << c.use;
        } else {
            EXPECT_NE(std::find(Spells_StandinCalls.begin(), Spells_StandinCalls.end(), c.recorded),
                      Spells_StandinCalls.end())
                << c.use;
        }
        EXPECT_EQ(f->objs[0]->Has(INV_ST_COMPLETED), c.removed) << c.use;
        // Every sold object fades out, whether it is gone for good or only for now; the completed
        // flag alone tells the two apart.
        EXPECT_TRUE(f->objs[0]->Has(INV_ST_FADE_OUT)) << c.use;
        if (c.offered) {
            EXPECT_FALSE(f->FindObjByUse(c.offered)->Has(INV_ST_HIDDEN)) << c.use;
        }
        for (int u : {c.withdrawn1, c.withdrawn2}) {
            // An object that withdraws itself has no separate neighbour block, and its fade-out
            // was checked above.
            if (u && u != c.use) {
                EXPECT_TRUE(f->FindObjByUse(u)->Has(INV_ST_FADE_OUT)) << c.use << " " << u;
            }
        }
        while (Dlg_AnyOpen()) Dlg_Close();
    }
}

TEST_F(InvObjTest, AnObjectDrawnLaterWinsTheHover)
{
    InvFolder* f = Folder(InvBlock("id=1; img=inventory/item.png;") + InvBlock("id=2; img=inventory/item.png;"));
    f->objs[1]->x_draw = f->objs[0]->x_draw + 10;   // the second overlaps the first
    f->objs[1]->y_draw = f->objs[0]->y_draw;
    float sx = 0, sy = 0;
    // The pointer goes halfway between the two anchors, which are 10 apart, so the hit test has to
    // choose between the objects. The later one in the list wins, which agrees with its higher
    // current_Z.
    Inv_SlotToScreen(f, f->objs[0]->x_draw + 5, f->objs[0]->y_draw, sx, sy);
    Pointer((int)sx, (int)sy);
    InvFolder::HandleUIAll();
    EXPECT_FALSE(f->objs[0]->Has(INV_ST_HOVERED));
    EXPECT_TRUE(f->objs[1]->Has(INV_ST_HOVERED));
    EXPECT_EQ(f->objs[0]->current_Z, 1);
    EXPECT_EQ(f->objs[1]->current_Z, 2);
}

// A scene 3 with a target 12; the folder's object 1 is held over it.
class HeldTest : public InvObjTest {
protected:
    void SetUp() override
    {
        InvObjTest::SetUp();
        // Object 12 becomes Obj(0), the target, and object 13 becomes Obj(1), which serves as
        // trigger_obj.
        Load(Block("id=12; pos_x=800; pos_y=500; pos_z=10; states=256;") +
                 Block("id=13; pos_x=200; pos_y=200; pos_z=10; states=4;"),
             3);
        // These come after the base set-up, which chose the castle mode. In scene mode the display
        // rule applies, so the folders in these tests give their objects target_folder=3.
        hog_crt = 3;
        Game_Mode = GAME_MODE_HOG;
    }
    // A release of the held object over the target (hovered) or elsewhere.
    void ReleaseHeld(InvFolder* f, bool over_target)
    {
        // The pointer stays at (5, 5) whether or not the target counts as hit. over_target only
        // sets or clears the hovered flag on the scene object by hand, so these tests need no
        // scene hit test. The folders are handled once, after the release.
        Pointer(5, 5, 1, 0);
        Pointer(5, 5, 0, 1);
        Obj(0)->states = over_target ? (Obj(0)->states | HOG_ST_HOVERED) : (Obj(0)->states & ~HOG_ST_HOVERED);
        InvFolder::HandleUIAll();
        (void)f;
    }
};

// The starting count decides both what is spent and whether the object stays in hand. Positive
// counts go down by one and the object stays held until it reaches 0, when it fades. -1 never
// changes and stays held, -999 never changes but is put down, and -5 is put down while its count
// goes on to -6.
TEST_F(HeldTest, UsesAreSpentAsTheirCountSays)
{
    struct Case {
        int uses, uses_after;
        bool still_held, faded;
    };
    const Case cases[] = {
        {-999, -999, false, false},          // endless, put down after the use
        {-1, -1, true, false},               // kept in hand
        {3, 2, true, false},                 // used again without picking it up
        {1, 0, false, true},                 // the last use: it fades out
        {-5, -6, false, false},
    };
    for (const Case& c : cases) {
        InvFolder* f = Folder(InvBlock("id=1; img=inventory/item.png; use=3; function_obj=1; action_obj=8; "
                                       "target_object=12; target_folder=3; trigger_obj=13; number_of_uses=" +
                                       std::to_string(c.uses) + ";"));
        InvObj* o = f->objs[0];
        // The scene is loaded once for all the cases, and the case before has finished the target
        // and revealed object 13. Both are set back, or the checks below would pass without any
        // new trigger.
        Obj(0)->states &= ~HOG_ST_FINISHED;
        Obj(1)->states |= HOG_ST_INVISIBLE;
        // Stands in for the pick-up click. The flag on the object and the global pointer have to
        // agree, and the checks below look at both.
        o->obj_state |= INV_ST_HELD;
        Inv_HeldObj = o;
        ReleaseHeld(f, true);
        EXPECT_EQ(o->number_of_uses, c.uses_after) << c.uses;
        EXPECT_EQ(o->Has(INV_ST_HELD), c.still_held) << c.uses;
        EXPECT_EQ(Inv_HeldObj == o, c.still_held) << c.uses;
        EXPECT_EQ(o->Has(INV_ST_FADE_OUT), c.faded) << c.uses;
        EXPECT_TRUE(Obj(0)->Finished()) << c.uses << ": the target was triggered";
        EXPECT_FALSE(Obj(1)->Invisible()) << c.uses << ": trigger_obj shows";
        // The pointer belongs to this case's folder, and the next case builds another one, so it
        // is dropped here.
        Inv_HeldObj = nullptr;
    }
}

// A release away from the target answers with dialog_help, keeps both uses and leaves the object
// in hand for another try.
TEST_F(HeldTest, AWrongUseSpendsNothingAndSaysWhy)
{
    InvFolder* f = Folder(InvBlock("id=1; img=inventory/item.png; use=3; function_obj=1; action_obj=8; "
                                   "target_object=12; target_folder=3; number_of_uses=2; dialog_help=120;"));
    InvObj* o = f->objs[0];
    o->obj_state |= INV_ST_HELD;
    Inv_HeldObj = o;
    ReleaseHeld(f, false);
    EXPECT_EQ(o->number_of_uses, 2);
    EXPECT_FALSE(Obj(0)->Finished());
    EXPECT_EQ(conv_dlg_crt_id, 120);
    EXPECT_TRUE(o->Has(INV_ST_HELD));
}

TEST_F(HeldTest, AUseOutsideTheFrameWindowIsRefused)
{
    InvFolder* f = Folder(InvBlock("id=1; img=inventory/item.png; use=3; function_obj=1; action_obj=8; frames=1; "
                                   "hot_frame1=2; hot_frame2=4; target_object=12; target_folder=3; "
                                   "dialog_warning=116; number_of_uses=1;"));
    InvObj* o = f->objs[0];
    // The frame numbers are set by hand, so no animated picture is needed. Frame 6 lies outside
    // the window from 2 to 4, so the use is refused even over the right target, with
    // dialog_warning 116 instead of the help text, and the one use is kept.
    o->frames_nbr = 8;
    o->current_frame = 6;
    o->obj_state |= INV_ST_HELD;
    Inv_HeldObj = o;
    ReleaseHeld(f, true);
    EXPECT_EQ(conv_dlg_crt_id, 116);
    EXPECT_EQ(o->number_of_uses, 1);
    EXPECT_FALSE(Obj(0)->Finished());
}

TEST_F(HeldTest, TwoObjectsCombineIntoAThird)
{
    // The recipe is split over two blocks: the first names its partner in target_object, and the
    // partner names the product in result_object. The product starts hidden (4) and has to be
    // revealed, while both ingredients end up hidden.
    InvFolder* f = Folder(InvBlock("id=1; img=inventory/item.png; use=2; target_object=2; target_folder=3; dialog_help=120;") +
                          InvBlock("id=2; img=inventory/item.png; use=2; result_object=3; target_folder=3;") +
                          InvBlock("id=3; img=inventory/item.png; use=3; initial_state=4; target_folder=3;"));
    Settle(f);
    InvObj* a = f->objs[0];
    InvObj* b = f->objs[1];
    // a click selects the first for combining; the release over the second combines them
    ClickOn(f, a);
    ASSERT_EQ(Inv_HeldObj, a);
    float sx = 0, sy = 0;
    // Unlike ReleaseHeld, this moves the pointer to the second object itself, because the partner
    // is an inventory object and not the scene target whose hovered flag the helper sets.
    Inv_SlotToScreen(f, b->x_draw, b->y_draw, sx, sy);
    Pointer((int)sx, (int)sy, 1, 0);
    InvFolder::HandleUIAll();
    Pointer((int)sx, (int)sy, 0, 1);
    InvFolder::HandleUIAll();
    EXPECT_EQ(Inv_HeldObj, nullptr);
    EXPECT_TRUE(a->Has(INV_ST_HIDDEN));
    EXPECT_TRUE(b->Has(INV_ST_HIDDEN));
    EXPECT_FALSE(f->objs[2]->Has(INV_ST_HIDDEN));
}

// The same recipe released at (5, 5), away from the partner: the first object's dialog_help
// answers, the product stays hidden and the first object remains in hand.
TEST_F(HeldTest, ACombinationReleasedBesideTheOtherIsAWrongUse)
{
    InvFolder* f = Folder(InvBlock("id=1; img=inventory/item.png; use=2; target_object=2; target_folder=3; dialog_help=120;") +
                          InvBlock("id=2; img=inventory/item.png; use=2; result_object=3; target_folder=3;") +
                          InvBlock("id=3; img=inventory/item.png; use=3; initial_state=4; target_folder=3;"));
    InvObj* a = f->objs[0];
    a->obj_state |= INV_ST_HELD;
    Inv_HeldObj = a;
    ReleaseHeld(f, false);
    EXPECT_EQ(conv_dlg_crt_id, 120);
    EXPECT_TRUE(f->objs[2]->Has(INV_ST_HIDDEN));
    EXPECT_EQ(Inv_HeldObj, a);
}

TEST_F(HeldTest, ARightReleasePutsTheObjectBack)
{
    InvFolder* f = Folder(InvBlock("id=1; img=inventory/item.png; use=3; function_obj=1; target_object=12; target_folder=3;"));
    InvObj* o = f->objs[0];
    o->obj_state |= INV_ST_HELD;
    Inv_HeldObj = o;
    // The right button is pressed and let go before the folders are handled once, so the object
    // goes back on the release. No use is spent: the count stays at its default of 1.
    Pointer(5, 5);
    PlatInput_OnMouseButton(2, true);
    Pointer(5, 5);
    PlatInput_OnMouseButton(2, false);
    Pointer(5, 5);
    InvFolder::HandleUIAll();
    EXPECT_EQ(Inv_HeldObj, nullptr);
    EXPECT_FALSE(o->Has(INV_ST_HELD));
    EXPECT_EQ(o->number_of_uses, 1);
}

TEST_F(HeldTest, AnAimedObjectSpendsAUseOnlyOnAParticleOfItsKind)
{
    struct Case {
        int particle_kind, particle_state, distance;
        bool caught;
    };
    // A catch needs the right kind (72), a particle still running (state not 0) and a distance
    // within the tolerance: 40 is inside 100, 150 is not. Each failing row breaks just one of
    // these conditions.
    const Case cases[] = {
        {72, 1, 40, true},          // a drop within reach: caught, the use spent
        {81, 1, 40, false},         // a star is not what this object catches
        {72, 0, 40, false},         // a drop already ended
        {72, 1, 150, false},        // out of reach
    };
    for (const Case& c : cases) {
        InvFolder* f = Folder(InvBlock("id=1; img=inventory/item.png; use=3; function_obj=2; target_particle=72; "
                                       "target_dist_tolerance=100; target_folder=3; number_of_uses=2;"));
        InvObj* o = f->objs[0];
        o->obj_state |= INV_ST_HELD;
        Inv_HeldObj = o;
        Gfx_Obj* p = Gfx_Alloc(1);
        ASSERT_NE(p, nullptr);
        p->name = c.particle_kind;
        p->state = c.particle_state;
        // The nearest particle and its distance are filled in by hand, in place of a search around
        // the pointer.
        Gfx_Nearest = p;
        Gfx_NearestDist = c.distance;
        // The scene target is not hovered: an object with function_obj=2 is judged by the
        // particle, not by what lies under the pointer in the scene.
        ReleaseHeld(f, false);
        // In the row with the ended drop the state is 0 before and after, so this count of uses is
        // what proves that nothing was caught.
        EXPECT_EQ(o->number_of_uses, c.caught ? 1 : 2) << c.particle_kind << "/" << c.distance;
        if (c.caught) EXPECT_EQ(p->state, 0) << "the caught drop ends";
        else EXPECT_EQ(p->state, c.particle_state) << c.particle_kind << "/" << c.distance;
        // Cleared before the particles are, so that the global never points at a particle that is
        // already gone.
        Gfx_Nearest = nullptr;
        Gfx_ClearAll();
        Inv_HeldObj = nullptr;
    }
}

} // namespace
