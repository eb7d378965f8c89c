// tests/scenes/hog_castle_test.cpp — castles: which file a castle starts from (its script the first
// time, the player's copy once visited, so bought parts stay built), the mode switch only once
// the castle has objects, the folder of its parts, a part bought by a click (with its special
// event), the shop button under a mandatory price, the titles, and the one-frame render that
// leaves the running scene alone.
#include "tests/scenes/inv_fixture.h"

#include <algorithm>
#include <vector>

#include "spells/spells.h"

namespace {

// The id 9 matches Current_Castle in SetUp and the castle_id of the folder definitions below.
const std::string CASTLE_HEADER = "castle_on\ncastle_id=9;\n";
// Objects 1 and 2 are the parts for sale. They start invisible, and buying one makes it visible.
// Their ids are what result_object in the folder definitions refers to.
const std::string CASTLE_PARTS =
    Block("id=100; pos_x=0; pos_y=0; pos_z=127; states=32;") +
    Block("id=1; pos_x=600; pos_y=700; pos_z=20; upscaling=3; states=774; fading_type=7; fade_frame_delay=100;") +
    Block("id=2; pos_x=900; pos_y=700; pos_z=20; upscaling=3; states=774; fading_type=7; fade_frame_delay=100;");

class CastleTest : public InvTest {
protected:
    // The base SetUp runs first, and the castle's globals are set on top of it. Castle 9 is
    // pointed at scene 240, the number the tests write their script under.
    void SetUp() override
    {
        InvTest::SetUp();
        Game_Mode = GAME_MODE_BETWEEN;
        Current_Castle = 9;
        // The scene order is a global table shared with other tests, so the old entry is kept here
        // and put back in TearDown.
        kept_scene = Castle_SceneOrder[9];
        Castle_SceneOrder[9] = 240;
        Castle_FolderOrder[9] = 9;
        Debug_Mode = 0;
        LevelCrt = 12;
        Mandatory_price = 0;
        // The buttons outlive a single test, so they are created only when the shop button does
        // not exist yet.
        if (!hog_btns[HOG_BTN_SHOP]) Hog_CreateButtons();
    }
    void TearDown() override
    {
        Castle_SceneOrder[9] = kept_scene;
        Game_Mode = -1;
        InvTest::TearDown();
    }
    void Script(int id, const std::string& text)
    {
        Write("images/hog/hog_" + std::to_string(id) + ".txt", text);
    }
    // The castle started as the story starts it, with its folder; the folder, nullptr none.
    static InvFolder* StartWithFolder()
    {
        // The castle is started before its folder is created. A test must have written the script
        // and the definition of folder 9 by then. The capture just keeps the folder's messages out
        // of the test output.
        Castle_StartCurrent();
        testing::internal::CaptureStdout();
        Castle_CreateFolder();
        testing::internal::GetCapturedStdout();
        return InvFolder::FindById(9);
    }
    int kept_scene = 0;
};

TEST_F(CastleTest, AVisitedCastleComesBackFromTheCopyWithItsPartsBuilt)
{
    Script(240, CASTLE_HEADER + CASTLE_PARTS);
    // a copy left by another player's game must not count before the castle was ever visited
    Write("data/player0/temp_hog240.txt", CASTLE_HEADER + Block("id=9; states=32;"));
    ASSERT_EQ(Castle_StartCurrent(), 1);
    EXPECT_EQ(Game_Mode, GAME_MODE_CASTLE);
    EXPECT_EQ(hog_crt, 240);
    // The stray copy holds one object and the script three, so the count tells which file was
    // read.
    ASSERT_EQ(HOG_Pool_Count, 3) << "the shipped script, not the stray copy";
    // This bit is set by the first start. It marks the castle as visited, so the second start
    // below takes the copy.
    EXPECT_TRUE(Hog_state[240] & 4);
    // Clearing the flag by hand stands in for a purchase, without needing a folder or a click.
    Hog_FindById(1)->states &= ~HOG_ST_INVISIBLE;   // the west wall bought
    Hog_Exit(1, 1);
    EXPECT_EQ(hog_crt, -1);
    ASSERT_EQ(Castle_StartCurrent(), 1);
    // The restart reads the objects anew, so they are looked up again and no pointer from before
    // the exit is used. The assertion stops the test before a missing object would be
    // dereferenced.
    ASSERT_NE(Hog_FindById(1), nullptr);
    EXPECT_FALSE(Hog_FindById(1)->Invisible()) << "built in the copy";
    EXPECT_TRUE(Hog_FindById(2)->Invisible());
    EXPECT_EQ(Hog_Castle_Id, 9);
}

TEST_F(CastleTest, ACastleWithoutObjectsChangesNothing)
{
    Script(240, CASTLE_HEADER);             // a header without a single object
    EXPECT_EQ(Castle_StartScene(240, 1), 0);
    EXPECT_EQ(Game_Mode, GAME_MODE_BETWEEN) << "the mode switches only once objects were read";
    // The scene must not be marked as visited either, or the next start would look for a copy of a
    // castle that never ran.
    EXPECT_EQ(Hog_state[240], 0);
    EXPECT_EQ(hog_crt, -1);
    EXPECT_EQ(Castle_StartScene(300, 1), 0) << "no such scene";
}

TEST_F(CastleTest, TheFolderOfTheCastleIsShownInTheCastleModes)
{
    Script(240, CASTLE_HEADER + CASTLE_PARTS);
    InvPicture("part.png", 40, 40);
    Definition(9, "folder_type=2; castle_id=9; current_layer=1; slot_x=1200; slot_y=880; slot_dx=420; slot_dy=150;\n" +
                      InvBlock("id=1; img=inventory/part.png; use=4; invobj_category=70; layer=1; result_object=1;"));
    InvFolder* f = StartWithFolder();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Current_Castle_Folder, 9);
    EXPECT_EQ(Edited_Folder, 9);
    EXPECT_EQ(f->gmode, 0x16a000);
    EXPECT_FALSE(f->Hidden());
    int total = 0;
    // The return value is the number bought, and the total comes back through the pointer: 0 of
    // the 1 part defined above.
    EXPECT_EQ(Castle_PartsBought(&total), 0);
    EXPECT_EQ(total, 1);
}

TEST_F(CastleTest, ABoughtPartFadesInIsCountedAndItsSpecialEventRuns)
{
    Script(240, CASTLE_HEADER + CASTLE_PARTS);
    InvPicture("part.png", 60, 60);
    // Part 1 builds object 1 and carries the special event. Part 2 stays unbought, so the count at
    // the end must read 1 of 2.
    Definition(9, "folder_type=2; castle_id=9; current_layer=1; slot_x=100; slot_y=100; slot_dx=600; slot_dy=80; slot_type=24;\n" +
                      InvBlock("id=1; img=inventory/part.png; use=4; invobj_category=70; layer=1; result_object=1; special_event_when_clicked=3599;") +
                      InvBlock("id=2; img=inventory/part.png; use=4; invobj_category=70; layer=1; result_object=2;"));
    InvFolder* f = StartWithFolder();
    ASSERT_NE(f, nullptr);
    Settle(f);
    // Emptied just before the click, so a call recorded while the castle started cannot pass for
    // the event.
    Scenes_StandinCalls.clear();
    InvObj* part = f->objs[0];
    float sx = 0, sy = 0;
    // The part's drawing position belongs to its folder, while the pointer works in screen
    // coordinates, so it has to be converted first.
    Inv_SlotToScreen(f, part->x_draw, part->y_draw, sx, sy);
    // The click takes two passes of the folders' input: pressed in the first, released at the same
    // point in the second.
    Pointer((int)sx, (int)sy, 1, 0);
    InvFolder::HandleUIAll();
    Pointer((int)sx, (int)sy, 0, 1);
    InvFolder::HandleUIAll();
    EXPECT_TRUE(part->Has(INV_ST_COMPLETED));
    HOGObj* wall = Hog_FindById(1);
    EXPECT_FALSE(wall->Invisible());
    EXPECT_EQ(wall->fading_type, 7) << "it fades in";
    int total = 0;
    EXPECT_EQ(Castle_PartsBought(&total), 1);
    EXPECT_EQ(total, 2);
    // the special event hands out its mini-game object; the running copy was written
    const bool event = std::any_of(Scenes_StandinCalls.begin(), Scenes_StandinCalls.end(),
                                   [](const std::string& c) { return c.rfind("init_inventory_object(103,", 0) == 0; });
    EXPECT_TRUE(event);
    // The castle has not been left at this point, so the copy must have been written without
    // waiting for Hog_Exit.
    EXPECT_TRUE(std::filesystem::exists(HOGObj::GetTempFileName(240)));
}

TEST_F(CastleTest, TheShopButtonHidesUnderAMandatoryPriceAboveTheGold)
{
    Script(240, CASTLE_HEADER + CASTLE_PARTS);
    // Gold equal to the price is enough to show the button: 250 against 300 hides it, 300 against
    // 300 does not. Without a price it shows even with no gold.
    const struct { int price, gold; bool shown; } cases[] = {
        { 300, 250, false }, { 300, 300, true }, { 0, 0, true },
    };
    for (const auto& c : cases) {
        Castle_StartCurrent();
        // Switched on before every case, so a hidden button is the work of the frame and not left
        // over from the case before.
        HogBtn_Show(HOG_BTN_SHOP, true);
        Mandatory_price = c.price;
        Match_money = c.gold;
        Castle_Frame();
        Mandatory_price = c.price;          // the folders' pass recounts it each frame
        EXPECT_EQ(HogBtn_Shown(HOG_BTN_SHOP), c.shown) << c.price << " " << c.gold;
        Hog_Exit(0, 1);
    }
}

class CastleTitleTest : public CastleTest {
protected:
    void SetUp() override
    {
        CastleTest::SetUp();
        testing::internal::CaptureStderr();
        Fonts_Load();
        testing::internal::GetCapturedStderr();
        // The recorder points into this object, so TearDown must clear it before the vector is
        // destroyed, or later drawing would write to freed memory.
        PlatDraw_TextRecord = &texts;
        // Fixed words, so the expected titles do not depend on a loaded language.
        IG_LEVEL_TITLE = "Level";
        TXT_NEXT_CASTLE = "Next castle at level ";
        Castle_NextLevelReq = 40;
    }
    void TearDown() override
    {
        PlatDraw_TextRecord = nullptr;
        CastleTest::TearDown();
    }
    bool Drawn(const std::string& text) const
    {
        // Compares the whole text of one draw call, so a title drawn in several pieces would not
        // be found.
        return std::any_of(texts.begin(), texts.end(), [&](const PlatTextCall& t) { return t.text == text; });
    }
    std::vector<PlatTextCall> texts;
};

TEST_F(CastleTitleTest, LevelTitleAndCompletionTitle)
{
    // The hint about the next castle is still there at level 98 and gone from 99 on. The number in
    // the title stops at 100, so level 120 reads "Level 100".
    const struct { int level; const char* title; bool next; } cases[] = {
        { 12, "Level 12", true }, { 98, "Level 98", true }, { 99, "Level 99", false }, { 120, "Level 100", false },
    };
    for (const auto& c : cases) {
        LevelCrt = c.level;
        EXPECT_EQ(Castle_LevelTitle(), c.title);
        texts.clear();
        Castle_DrawCompletedTitle(800, 900, "Frost hill stands");
        EXPECT_TRUE(Drawn("Frost hill stands"));
        EXPECT_EQ(Drawn("Next castle at level 40"), c.next) << c.level;
    }
}

TEST_F(CastleTitleTest, ACastleOpenedBeforeAnyLevelShowsItsNameInsteadOfLevelZero)
{
    // The name shown in place of level zero comes from the name field of object 100.
    Script(240, CASTLE_HEADER + Block("id=100; name=Frost Hill; pos_x=0; pos_y=0; pos_z=127; states=32;") +
                    Block("id=1; pos_x=600; pos_y=700; pos_z=20; upscaling=3; states=774; fading_type=7;"));
    Castle_StartCurrent();
    LevelCrt = 0;
    EXPECT_EQ(Castle_LevelTitle(), "Frost Hill");
    LevelCrt = 3;
    EXPECT_EQ(Castle_LevelTitle(), "Level 3") << "once a level was played its number shows again";
}

TEST_F(CastleTitleTest, HoldingSHidesTheCounterAndTheTitle)
{
    Script(240, CASTLE_HEADER + CASTLE_PARTS);
    Castle_StartCurrent();
    LevelCrt = 7;
    texts.clear();
    // A frame without the key comes first. It proves that the title is normally drawn, so its
    // absence later is due to S.
    Castle_Frame();
    EXPECT_TRUE(Drawn("Level 7"));
    PlatInput_OnKey('S', true);
    // Recorded texts add up over frames, so the title of the previous frame has to be cleared out
    // first.
    texts.clear();
    Castle_Frame();
    EXPECT_FALSE(Drawn("Level 7"));
    PlatInput_OnKey('S', false);
}

TEST_F(CastleTest, EscapeLeavesAndEInDebugSwitchesTheEditor)
{
    Script(240, CASTLE_HEADER + CASTLE_PARTS);
    Castle_StartCurrent();
    Debug_Mode = 1;
    KeyHit_E = 1;                           // the main loop's poll of the frame
    Castle_Frame();
    // No main loop runs here to reset the poll, so it is cleared by hand. Otherwise the Escape
    // frame below would see E as hit again.
    KeyHit_E = 0;
    EXPECT_EQ(Hog_EditorOn, 1) << "one switch a frame, although the scene's input step runs too";
    Debug_Mode = 0;
    Hog_EditorOn = 0;
    PlatInput_OnKey(VK_ESCAPE, true);
    Castle_Frame();
    PlatInput_OnKey(VK_ESCAPE, false);
    EXPECT_EQ(hog_crt, -1);
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
}

TEST_F(CastleTest, TheOneFrameRenderLeavesTheRunningSceneAlone)
{
    Picture("land.png", 64, 32);
    Script(240, CASTLE_HEADER + CASTLE_PARTS);
    // The bonus of 77 differs from the 5 set below, so a value leaking from this script into the
    // running scene would show.
    Script(241, "money_bonus=77;\n" + Block("id=5; img=land.png; pos_x=300; pos_y=300; states=0;"));
    Castle_StartCurrent();
    const int count = HOG_Pool_Count;
    // Comparing the pointer as well as the count catches a pool that was emptied and read again
    // with equal contents.
    HOGObj* first = HOG_Pool[0];
    const int levels = GObj_LevelCount(20);
    Match_HOG_Money_Bonus = 5;
    std::vector<PlatDrawCall> calls;
    PlatDraw_Record = &calls;
    EXPECT_EQ(Hog_RenderOnce(241), 1);
    // The list of calls is local to this test, so recording has to end before it goes out of
    // scope.
    PlatDraw_Record = nullptr;
    EXPECT_EQ(calls.size(), 1u) << "the other scene's one object, and nothing of the castle";
    EXPECT_EQ(hog_crt, 240);
    EXPECT_EQ(HOG_Pool_Count, count);
    EXPECT_EQ(HOG_Pool[0], first);
    EXPECT_EQ(GObj_LevelCount(20), levels);
    EXPECT_EQ(Match_HOG_Money_Bonus, 5) << "the running scene's gold";
    EXPECT_EQ(Hog_Castle_Id, 9);
}

} // namespace
