// The functions on folders and objects by id: making objects available and taking them away, the
// slot layout, castle layers, the relayout after a conversation, resets with the files they
// delete, and the objects added at run time.
#include "tests/scenes/inv_fixture.h"

namespace {

// Each case rebuilds folder 7 with the single object 5 and passes the mode as the fourth argument
// of init_inventory_object. Modes 0, -1, -2 and -3 show the object, 1 and 2 take it away. The
// object starts with four uses and mandatory=1, so a reset to one use, a kept count and a cleared
// mandatory flag can be told apart.
TEST_F(InvTest, MakingAvailableAndTakingAwayFollowTheMode)
{
    struct Case {
        int mode, state, uses, state_after, uses_after, never_saw, mandatory_after;
    };
    const Case cases[] = {
        {0, INV_ST_HIDDEN, 4, INV_ST_FADE_IN, 1, 2, 1},                 // shown, uses back to 1
        {-1, INV_ST_HIDDEN, 4, INV_ST_FADE_IN, 4, 2, 1},                // shown, uses kept
        {-2, INV_ST_LOCKED, 4, INV_ST_FADE_IN, 1, 2 | 4, 1},            // the glow repeats
        {-3, INV_ST_HIDDEN | INV_ST_QMARK, 4, INV_ST_FADE_IN, 1, 0, 1}, // no glow
        {-3, 0, 4, 0, 4, 0, 0},                                         // already shown: mandatory no more
        {1, 0, 4, INV_ST_FADE_OUT, 4, 0, 1},                            // taken away
        {1, INV_ST_HIDDEN, 4, INV_ST_HIDDEN, 4, 0, 1},                  // already gone: nothing
        {2, 0, 4, INV_ST_FADE_OUT | INV_ST_COMPLETED, 4, 0, 0},         // removed for good
    };
    Game_Mode = GAME_MODE_CASTLE;           // shown here: a fade-in, not a visit
    for (const Case& c : cases) {
        Definition(7, InvBlock("id=5; invobj_category=40; mandatory=1; number_of_uses=" + std::to_string(c.uses) +
                               "; initial_state=" + std::to_string(c.state) + ";"));
        // Deletes the running copy an earlier case may have left, so that the exists check at the
        // end of the loop speaks for this case alone.
        std::filesystem::remove(InvFolder::GetTempFileName(7));
        Make(7, GAME_MODE_HOG, 0);
        // The result is 1 in every case, even where nothing changes, as with mode 1 on a hidden
        // object: it says the object was found, not that it was altered.
        EXPECT_EQ(init_inventory_object(7, 5, 0, c.mode, 0, 0, 1), 1) << c.mode;
        const InvObj* o = InvFolders[7]->objs[0];
        EXPECT_EQ(o->obj_state, c.state_after) << c.mode << " " << c.state;
        EXPECT_EQ(o->number_of_uses, c.uses_after) << c.mode << " " << c.state;
        EXPECT_EQ(o->Never_saw, c.never_saw) << c.mode << " " << c.state;
        EXPECT_EQ(o->mandatory, c.mandatory_after) << c.mode << " " << c.state;
        // every change that shows or hides an object is in the running copy
        const bool changed = c.state_after != c.state && !(c.mode == -3 && c.state == 0);
        // Mode -3 on a shown object clears mandatory and still writes no copy, because its state
        // stays 0. Mode 1 on a hidden object writes none either.
        EXPECT_EQ(std::filesystem::exists(InvFolder::GetTempFileName(7)), changed) << c.mode << " " << c.state;
    }
}

// Three ways to name the object are tried: by board kind in the third argument with id -1, by use
// in the fifth with id 0, and by id in the second. A match returns 1, a miss 0.
TEST_F(InvTest, ObjectsAreChosenByBoardKindUseOrIdAndAMissingOneChangesNothing)
{
    // Both objects start hidden (state 4), so a cleared flag proves that the call reached the
    // right one. The second has no BDP_id and is reachable here by its use.
    Definition(7, InvBlock("id=1; use=3; BDP_id=22; initial_state=4;") + InvBlock("id=2; use=31; initial_state=4;"));
    Make(7);
    EXPECT_EQ(init_inventory_object(7, -1, 22, 0, 0, 0, 0), 1);
    EXPECT_FALSE(InvFolders[7]->objs[0]->Has(INV_ST_HIDDEN));
    EXPECT_EQ(init_inventory_object(7, 0, 0, 0, 31, 0, 0), 1);
    EXPECT_FALSE(InvFolders[7]->objs[1]->Has(INV_ST_HIDDEN));
    // The two successful calls may have written a copy. With it gone, the last check shows that
    // the three failed lookups write none.
    std::filesystem::remove(InvFolder::GetTempFileName(7));
    EXPECT_EQ(init_inventory_object(7, -1, 23, 0, 0, 0, 0), 0);
    EXPECT_EQ(init_inventory_object(7, 0, 0, 0, 99, 0, 0), 0);
    EXPECT_EQ(init_inventory_object(7, 44, 0, 0, 0, 0, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(InvFolder::GetTempFileName(7)));
}

TEST_F(InvTest, AShownObjectGainsAUseOnlyWhenItIsCountable)
{
    struct Case {
        int category, uses_after;
    };
    // Every object starts shown with one use and is shown again with mode 0. Category 0, the shop
    // and the castle stay at 1, while the others go from 1 to 2.
    const Case cases[] = {{0, 1}, {INV_CAT_SHOP, 1}, {INV_CAT_CASTLE, 1}, {22, 2}, {INV_CAT_MANA, 2}, {INV_CAT_HAMMER, 2}};
    for (const Case& c : cases) {
        Definition(7, InvBlock("id=1; invobj_category=" + std::to_string(c.category) + ";"));
        Make(7, GAME_MODE_HOG, 0);
        init_inventory_object(7, 1, 0, 0, 0, 0, 1);
        EXPECT_EQ(InvFolders[7]->objs[0]->number_of_uses, c.uses_after) << c.category;
    }
}

TEST_F(InvTest, ARowCentresItsSlotsAndSqueezesThemWhenTheyDoNotFit)
{
    Game_Mode = GAME_MODE_CASTLE;           // every object shows: each is laid out
    InvPicture("item.png", 100, 40);
    struct Case {
        int count, slot_dx;
        std::vector<int> xs;
    };
    // Each picture is 100 wide with a gap of 5 after it, so three take 3 * 105 = 315 and the steps
    // are 105: 142, 247, 352 from the slot's left edge. Four need 420 in a slot of 300, so the gap
    // becomes -25, the step 75, and the row starts at the slot's edge with no centring.
    const Case cases[] = {
        {3, 600, {50 + 142, 50 + 247, 50 + 352}},  // total 315: (600 - 315) / 2 = 142
        {4, 300, {50, 125, 200, 275}},              // 420 > 300: gap (300 - 400) / 4 = -25
    };
    for (const Case& c : cases) {
        std::string text = "slot_x=50; slot_y=80; slot_dy=40; slot_type=24; slot_dx=" + std::to_string(c.slot_dx) + ";\n";
        for (int i = 1; i <= c.count; ++i) text += InvBlock("id=" + std::to_string(i) + "; img=inventory/item.png;");
        InvFolder* f = Parse(text);
        Settle(f);
        ASSERT_EQ(f->objs_count, c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ((int)f->objs[i]->x_draw, c.xs[(size_t)i]) << c.slot_dx << " " << i;
            EXPECT_EQ((int)f->objs[i]->y_draw, 76) << "the anchor less 4";
        }
        EXPECT_EQ(InvFolder_LaidOutCount, c.count);
    }
}

TEST_F(InvTest, AnAppearingObjectEntersFromItsEdge)
{
    Game_Mode = GAME_MODE_CASTLE;           // every object shows: each is laid out
    InvPicture("item.png", 100, 40);
    struct Case {
        int slot_type;
        float x, y;                          // where it starts, with the slot at (50, 76)
    };
    // The third case sets BOTTOM and FROM_RIGHT together and starts at y 76, not 1050: a side flag
    // wins over the top or bottom edge. Its shift in x is then 50 - 1780 = -1730, and in y 0.
    const Case cases[] = {
        {INV_SLOT_AUTO | INV_SLOT_TOP, 50, -240},
        {INV_SLOT_AUTO | INV_SLOT_BOTTOM, 50, 1050},
        {INV_SLOT_AUTO | INV_SLOT_BOTTOM | INV_SLOT_FROM_RIGHT, 1680 + 100, 76},
        {INV_SLOT_AUTO | INV_SLOT_TOP | INV_SLOT_FROM_LEFT, -100, 76},
    };
    for (const Case& c : cases) {
        // The slot is as wide as the picture, so the one object is squeezed with a gap of (100 -
        // 100) / 1 = 0 and its target is the slot's own x of 50.
        InvFolder* f = Parse("slot_x=50; slot_y=80; slot_dx=100; slot_dy=40; slot_type=" + std::to_string(c.slot_type) +
                             ";\n" + InvBlock("id=1; img=inventory/item.png;"));
        const InvObj* o = f->objs[0];
        EXPECT_EQ(o->x_origin, (int)c.x) << c.slot_type;
        EXPECT_EQ(o->y_origin, (int)c.y) << c.slot_type;
        // The origin is the start of the slide and the shift is the way still to go, so their sum
        // has to be the resting place whichever edge was chosen.
        EXPECT_FLOAT_EQ(o->x_origin + o->x_shift_from_target, 50) << c.slot_type;
        EXPECT_FLOAT_EQ(o->y_origin + o->y_shift_from_target, 76) << c.slot_type;
    }
}

TEST_F(InvTest, TheLastPartOfALayerOpensTheNextAndTheLastOfAllEndsTheCastleFolder)
{
    // a folder id the game does not ship, so the definition written here is the one read
    Current_Castle = 1;
    const int kept = Castle_FolderOrder[1];
    Castle_FolderOrder[1] = 9;
    Allow_Castle_Folders = 0;
    // Object 1 starts completed (state 8), so layer 1 has nothing left to buy, while object 2
    // keeps layer 2 open.
    const std::string text = "folder_type=2; current_layer=1;\n" + InvBlock("id=1; layer=1; initial_state=8;") +
                             InvBlock("id=2; layer=2; gemcost=10;");
    Definition(9, text);
    InvFolder* f = Make(9);
    EXPECT_EQ(InvFolder_AdvanceLayer(9), 2);     // layer 1 done, layer 2 waits
    // Completes the last part by hand, without a purchase, so that only the layer step itself is
    // under test.
    f->objs[1]->obj_state |= INV_ST_COMPLETED;
    EXPECT_EQ(InvFolder_AdvanceLayer(9), 0);     // nothing left anywhere: no part shown
    EXPECT_EQ(f->current_layer, 0);
    // The folder order is global and outlives this test, so the saved entry goes back.
    Castle_FolderOrder[1] = kept;
}

TEST_F(InvTest, AnObjectShownUnderAConversationIsLaidOutAgainOnceItHasGone)
{
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // on disk before Conv_LoadAll runs.
    std::ofstream(dir / "conversations.txt", std::ios::binary)
        << "CHARACTER Elder, elder.png, , left, largeframe, dark_line,\nDIALOG 5, 0, ,\nLINE {elder} {Look.}\nENDDLG\n";
    Resource_Folder = dir.string() + "/";
    testing::internal::CaptureStdout();
    Conv_LoadAll();
    ConvDlg::Start(5, 0);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(Conv_IsOnTop());
    Game_Mode = GAME_MODE_CASTLE;
    Definition(7, InvBlock("id=1; initial_state=4;"));
    InvFolder* f = Make(7);
    init_inventory_object(7, 1, 0, 0, 0, 0, 1);
    EXPECT_TRUE(f->Inv_state & INV_FOLDER_RELAYOUT);
    InvFolder::HandleUIAll();
    EXPECT_TRUE(f->Inv_state & INV_FOLDER_RELAYOUT) << "still under the conversation";
    // A mark for the last check: a timer below 3 afterwards shows that the layout ran again and
    // restarted the slide.
    f->objs[0]->timer_x_shift = f->objs[0]->timer_y_shift = 3;
    while (Dlg_AnyOpen()) Dlg_Close();
    InvFolder::HandleUIAll();
    EXPECT_FALSE(f->Inv_state & INV_FOLDER_RELAYOUT);
    EXPECT_LT(f->objs[0]->timer_x_shift, 3) << "laid out again: a new slide";
}

// The reset follows links: folder 7's objects lead to scenes 20 and 21, and scene 20's copy leads
// on to folder 9. Folder 10 and scene 22 are linked from nowhere here and must survive, in memory
// and on disk.
TEST_F(InvTest, AResetDeletesItsCopyAndTheScenesItsObjectsLeadTo)
{
    // folder 7 leads to scenes 20 and 21; scene 20 opens folder 9
    Definition(7, InvBlock("id=1; target_folder=20;") + InvBlock("id=2; target_folder=21;") +
                      InvBlock("id=3; target_folder=9999;"));
    Make(7)->SaveFile();
    Definition(9, InvBlock("id=1;"));
    Make(9)->SaveFile();
    Definition(10, InvBlock("id=1;"));
    Make(10)->SaveFile();
    const std::string player = Data_Folder + "/player0/";
    // This test writes the link to folder 9 only in this copy, so the reset has to read it before
    // deleting it.
    std::ofstream(player + "temp_hog20.txt") << "load_inventory=9;\n" << Block("id=1;");
    std::ofstream(player + "temp_hog21.txt") << Block("id=1;");
    std::ofstream(player + "temp_hog22.txt") << Block("id=1;");
    // Any value but 0 would do: it makes the clearing of scenes 20 and 21 visible, and scene 22
    // keeps its 4.
    Hog_state[20] = Hog_state[21] = Hog_state[22] = 4;
    InvFolder_Reset(7, 1);
    EXPECT_EQ(InvFolders[7], nullptr);
    for (const char* gone : {"temp_folder7.txt", "temp_hog20.txt", "temp_hog21.txt", "temp_folder9.txt"})
        EXPECT_FALSE(std::filesystem::exists(player + gone)) << gone;
    for (const char* kept : {"temp_folder10.txt", "temp_hog22.txt"})
        EXPECT_TRUE(std::filesystem::exists(player + kept)) << kept;
    EXPECT_EQ(Hog_state[20], 0);
    EXPECT_EQ(Hog_state[21], 0);
    EXPECT_EQ(Hog_state[22], 4);
    EXPECT_EQ(InvFolders[9], nullptr);
    EXPECT_NE(InvFolders[10], nullptr);
}

// No definition is written for folder 12: the first call makes the folder itself, and the second
// finds the vial there and raises its count from 1 to 2 instead of adding another object.
TEST_F(InvTest, TheManaVialUsesTheSmallBottleAndASecondOneAddsAUse)
{
    std::vector<ImgRequest> asked;
    // The hook holds a reference to the local list, so it has to be cleared before the test ends,
    // or a later picture request would write to a dead vector.
    Img_RequestHook = [&asked](const ImgRequest& r) { asked.push_back(r); };
    Inv_CreateManaObj(12, 1);
    Inv_CreateManaObj(12, 1);
    Img_RequestHook = nullptr;
    InvFolder* f = InvFolders[12];
    ASSERT_TRUE(f);
    ASSERT_EQ(f->objs_count, 1);
    const InvObj* o = f->objs[0];
    EXPECT_EQ(o->number_of_uses, 2);
    EXPECT_EQ(o->use, INV_USE_MANA);
    EXPECT_EQ(o->BDP_id, 11);
    EXPECT_TRUE(f->gmode & GAME_MODE_INGAME);
    EXPECT_TRUE(f->slot_type & INV_SLOT_AUTO);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].path, "./images/pieces/smallmana_bottle.png");
    EXPECT_EQ(asked[0].cell_w, 36);
    EXPECT_EQ(asked[0].cell_h, 48);
    EXPECT_EQ(asked[0].frames, 24);
    EXPECT_EQ(asked[0].diskOnly, 1);
    EXPECT_TRUE(std::filesystem::exists(InvFolder::GetTempFileName(12)));
}

TEST_F(InvTest, KeysOutsideTheSixKindsAddNothing)
{
    // 0 and 7 lie just outside the range 1 to 6. A refused kind must not even create the folder,
    // which is why the pointer is checked before the valid call.
    for (int kind : {0, 7, -1}) Create_a_key_inventory(12, kind);
    EXPECT_EQ(InvFolders[12], nullptr);
    Create_a_key_inventory(12, 3);
    ASSERT_TRUE(InvFolders[12]);
    // Kind 3 gives 23 both as category and as board kind.
    EXPECT_EQ(InvFolders[12]->objs[0]->invobj_category, 23);
    EXPECT_EQ(InvFolders[12]->objs[0]->BDP_id, 23);
}

} // namespace
