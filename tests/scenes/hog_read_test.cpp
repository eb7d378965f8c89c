// tests/scenes/hog_read_test.cpp — the scene script reader: the first-match rule, defaults, the
// header's 1024 characters, long and unclosed blocks, ids, shared images, the fade set-up, refused
// names and ids, and which file a scene is read from.
#include "tests/scenes/hog_fixture.h"

#include <string>

using HogReadTest = HogTest;

// Keys are searched as plain text inside a block and the first hit wins, so the order of keys in
// these blocks is part of the test. In the first block the search for id= stops inside group_id=5;
// and yields 5, not 12.
TEST_F(HogReadTest, FirstMatchDefaultsAndStates)
{
    Picture("star.png", 20, 10);
    Load("scene header\n" +
         Block("group_id=5; id=12; img=star.png; name=;") +
         Block("id=20; img=star.png; obj_disabled=1;") +
         Block("id=21; states=288; pos_z=4;"));
    ASSERT_EQ(HOG_Pool_Count, 3);
    const HOGObj* a = Obj(0);
    EXPECT_EQ(a->id, 5) << "id= is first found inside group_id=";
    EXPECT_EQ(a->name, "star.png") << "an empty name= counts as absent";
    // Without a states= key an object reads as 0x120, which is 288: the enabled bit 0x100 plus
    // 0x20. The second block clears only 0x100, so 0x20 is left there.
    EXPECT_EQ(a->states, 0x120);
    EXPECT_EQ(a->z, 33);
    EXPECT_EQ(a->snap_dist, 32);
    EXPECT_EQ(a->x2, -209);
    EXPECT_EQ(a->y2, -207);
    EXPECT_EQ(a->img_dx, 20);
    EXPECT_EQ(a->img_dy, 10);
    EXPECT_EQ(a->img_no, 1);
    EXPECT_EQ(a->scale, 1.0f);
    EXPECT_EQ(a->alpha, 1.0f);
    EXPECT_EQ(a->r, 255);
    EXPECT_EQ(Obj(1)->states, 0x20) << "obj_disabled=1 clears the enabled bit";
    EXPECT_EQ(Obj(2)->states, 288 | 0x100);
    // The depth range spans the scene's objects: the first two take the default 33 and the third
    // gives 4.
    EXPECT_EQ(Hog_MinZ, 4);
    EXPECT_EQ(Hog_MaxZ, 33);
}

TEST_F(HogReadTest, IdsWithoutIdGoAboveTheLargestGiven)
{
    // Two blocks carry no id=. They must get ids above 3 that also differ from each other, because
    // links between objects go by id.
    Load(Block("id=1;") + Block("id=3;") + Block("pos_x=1;") + Block("pos_x=2;"));
    ASSERT_EQ(HOG_Pool_Count, 4);
    EXPECT_GT(Obj(2)->id, 3);
    EXPECT_GT(Obj(3)->id, 3);
    EXPECT_NE(Obj(2)->id, Obj(3)->id);
}

TEST_F(HogReadTest, SharedImageKeepsItsOwnFrames)
{
    Picture("fir.png", 30, 40);
    // A number in img= names another object by id and borrows its picture. The size comes along
    // undivided, 30 x 40, while the frame count stays the borrower's own, 3 here.
    Load(Block("id=12; img=fir.png;") + Block("id=13; img=12; frames=3;") + Block("id=14; img=99;"));
    EXPECT_EQ(Obj(1)->img, Obj(0)->img);
    EXPECT_EQ(Obj(1)->img_dx, 30);
    EXPECT_EQ(Obj(1)->img_dy, 40);
    EXPECT_EQ(Obj(1)->img_no, 3);
    EXPECT_EQ(Obj(2)->img, img_hog_void) << "no object 99: the void image";
    EXPECT_EQ(Obj(2)->img_no, 0);
}

TEST_F(HogReadTest, HeaderIsTheFirst1024Characters)
{
    const std::string early = "hint_on money_bonus=75; main_hint=8;\n";
    // The first line is 37 characters long, so after 1100 dashes and a line break the two late
    // flags begin at offset 1138, beyond the 1024 that are searched.
    Load(early + std::string(1100, '-') + "\njigsaw_on castle_on\n" + Block("id=1;"));
    EXPECT_EQ(Hog_Hint_On, 1);
    EXPECT_EQ(Match_HOG_Money_Bonus, 75);
    EXPECT_EQ(Hog_Main_Hint, 8);
    EXPECT_EQ(Hog_Jigsaw_On, 0) << "a flag after character 1024 is not seen";
    EXPECT_EQ(Hog_Castle_On, 0);
    EXPECT_EQ(Hog_Load_Inventory, -1);
    EXPECT_EQ(Hog_Dialog_On_Completion, -1);
}

TEST_F(HogReadTest, ALongBlockIsReadWholeAndAnUnclosedOneEndsReading)
{
    const std::string remark(2500, '=');
    // pos_x=7 stands behind the 2500 filler characters, so it is found only if the block is not
    // cut short. The last block lacks its obj_end and must add no object, although its keys are
    // readable.
    std::string log = Load(Block("id=1;") + Block("id=2; " + remark + " pos_x=7;") + Block("id=3;") +
                           "obj_start id=4; pos_x=9;");
    ASSERT_EQ(HOG_Pool_Count, 3) << "the 2500-character block is one object; the unclosed one none";
    EXPECT_EQ(Obj(1)->x, 7);
    EXPECT_EQ(Obj(2)->id, 3);
    EXPECT_NE(log.find("scene.txt"), std::string::npos) << log;
    EXPECT_NE(log.find("obj_end"), std::string::npos) << log;
}

TEST_F(HogReadTest, FadeSetUpMovesTheConditionBitsOut)
{
    // One fading_type= value carries two things: 102 is 0x66, of which 6 stays as the kind and
    // 0x60 moves to fading_condition. The third and fourth blocks differ only in fading_loops=.
    Load(Block("id=1; fade_frame_delay=400; fading_type=102;") +              // 0x40 | 0x20 | 6
         Block("id=2; fade_frame_delay=300; fading_type=9;") +
         Block("id=3; fade_frame_delay=300; fading_type=8; fading_loops_orig=2; states=32;") +
         Block("id=4; fade_frame_delay=300; fading_type=8; fading_loops=2; fading_loops_orig=2; states=32;"));
    const HOGObj* a = Obj(0);
    EXPECT_EQ(a->fading_type, 6);
    EXPECT_EQ(a->fading_condition, 0x60);
    EXPECT_EQ(a->img_current_fade_state, a->img_working_fade_frame_delay) << "kind 6 with 0x20 starts full";
    // The working delay is one more than the 400 in the script, so the full state compared above
    // is 401 as well.
    EXPECT_EQ(a->img_working_fade_frame_delay, 401);
    EXPECT_EQ(Obj(1)->fading_direction, 1);
    EXPECT_EQ(Obj(1)->img_current_fade_state, 1);
    // fading_loops_orig=2 does not answer a search for fading_loops=, because the equals sign
    // belongs to the key. The third object therefore has no loops left, and its kind 8 becomes 0.
    EXPECT_EQ(Obj(2)->fading_type, 0) << "a finished loop with no loops left stays off";
    EXPECT_EQ(Obj(3)->fading_type, 8);
    EXPECT_EQ(Obj(3)->fading_loops, 2);
}

TEST_F(HogReadTest, AnimationKeysOnlyForAnimatedObjects)
{
    // The first object has animation keys but no animated_object=1, so they are skipped and its
    // fields stay 0. The second names a rotation without a duration. The last two show that
    // particle keys depend on fx_type= and not on animated_object=.
    Load(Block("id=1; anim_type=3; anim_duration=12; rnd_dx=40;") +
         Block("id=2; animated_object=1; anim_type=3; anim_duration=12; rotation_type=2;") +
         Block("id=3; fx_type=1; fx_part_nbr=5;") + Block("id=4; anim_type=1; fx_part_nbr=5; animated_object=1;"));
    EXPECT_EQ(Obj(0)->animated, 0);
    EXPECT_EQ(Obj(0)->anim_type, 0);
    EXPECT_EQ(Obj(0)->rnd_dx, 0);
    EXPECT_EQ(Obj(1)->anim_type, 3);
    EXPECT_EQ(Obj(1)->anim_duration, 12);
    EXPECT_EQ(Obj(1)->rotation_duration, 1) << "a zero duration becomes 1";
    EXPECT_EQ(Obj(2)->fx_type, 1);
    EXPECT_EQ(Obj(2)->fx_part_nbr, 5);
    EXPECT_EQ(Obj(2)->part_fadein_speed, 0.5f);
    EXPECT_EQ(Obj(3)->fx_part_nbr, 0) << "particle keys need fx_type";
}

TEST_F(HogReadTest, GarbledValuesGetDefaults)
{
    // A value that cannot be used does not fall back to the default of an absent key: scale=nan
    // and alpha=1e30 give 0, whereas leaving both keys out gives 1.
    Load(Block("id=1; scale=nan; alpha=1e30; upscaling=7; pos_z=900; current_frame=55; img_dx=-5;") +
         Block("id=2; trigger_hog=300;") + Block("id=3; trigger_hog=7;"));
    const HOGObj* a = Obj(0);
    EXPECT_EQ(a->scale, 0.0f);
    EXPECT_EQ(a->alpha, 0.0f);
    EXPECT_EQ(a->upscaling, 0) << "an unknown upscaling reads as 0";
    EXPECT_EQ(a->img_current_frame, 0) << "a frame outside the void image's strip";
    EXPECT_EQ(Obj(1)->trigger_hog, 0) << "scene 300 does not exist";
    EXPECT_EQ(Obj(2)->trigger_hog, 7);
}

TEST_F(HogReadTest, NamesThatLeaveTheFolderAreRefused)
{
    Picture("ok.png", 8, 8);
    std::filesystem::create_directories(dir / "secret");
    const struct { const char* name; bool loads; } cases[] = {
        { "ok.png", true }, { "../../secret/x.png", false }, { "/etc/x.png", false }, { "\\x.png", false },
        { "c:x.png", false },
    };
    for (const auto& c : cases) {
        // One name serves as picture and as sound. A refused name costs the object its image but
        // not its place in the table, so the count stays 1.
        const std::string log = Load(Block(std::string("id=1; img=") + c.name + "; snd_filename=" + c.name + ";"));
        ASSERT_EQ(HOG_Pool_Count, 1);
        EXPECT_EQ(Obj(0)->img != img_hog_void && Obj(0)->img != nullptr, c.loads) << c.name;
        EXPECT_EQ(log.find("refused") != std::string::npos, !c.loads) << c.name << ": " << log;
    }
}

TEST_F(HogReadTest, AMissingOrEmptyScriptGivesAMessageAndNoObjects)
{
    testing::internal::CaptureStdout();
    // The loader is called directly because Load takes a script's text, and here there must be no
    // file at all.
    const int r = HOGObj::LoadOneHog(1, (dir / "none.txt").string(), 1);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, HOG_READ_FAILED);
    EXPECT_EQ(HOG_Pool_Count, 0);
    EXPECT_NE(log.find("none.txt"), std::string::npos);
    // 5 is not an expected outcome, so the 0 below proves that the result was really set.
    int result = 5;
    EXPECT_NE(Load("", 1, &result).find("something wrong happens loading HOG : "), std::string::npos);
    EXPECT_EQ(result, 0);
}

TEST_F(HogReadTest, ThePoolStopsAtItsLastSlot)
{
    std::string text;
    for (int i = 0; i < HOG_POOL_MAX + 5; ++i) text += "obj_start id=" + std::to_string(i + 1) + "; obj_end ";
    int result = 0;
    Load(text, 1, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(HOG_Pool_Count, HOG_POOL_MAX);
}

TEST_F(HogReadTest, FileNamesAndTheResolversOrder)
{
    EXPECT_EQ(HOGObj::HogIdToFileName(7), "./images/hog/hog_007.txt");
    EXPECT_EQ(HOGObj::HogIdToFileName(42), "./images/hog/hog_042.txt");
    EXPECT_EQ(HOGObj::HogIdToFileName(1000), "./images/hog/hog_1000.txt");
    EXPECT_EQ(HOGObj::GetTempFileName(7), Data_Folder + "/player0/temp_hog7.txt");

    // The order of these steps matters: each file written further down changes what the resolver
    // finds, so the lookups without any file come first.
    EXPECT_EQ(Hog_ResolveScriptFile(7, 0), "") << "no file at all";
    testing::internal::CaptureStdout();
    // In mode 1 a failed lookup returns the error text in place of a path, so a caller cannot
    // recognise failure by an empty string as in mode 0.
    EXPECT_EQ(Hog_ResolveScriptFile(7, 1), " Error loading ./images/hog/hog_007.txt");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(" INCBIN HOG file do not exist :incbin::./images/hog/hog_007.txt"), std::string::npos);
    EXPECT_NE(log.find(" HOG file do not exist :./images/hog/hog_007.txt"), std::string::npos);

    Write("images/hog/hog_007.txt", Block("id=1;"));
    EXPECT_EQ(Hog_ResolveScriptFile(7, 0), "./images/hog/hog_007.txt");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Hog_ResolveScriptFile(7, 1), "./images/hog/hog_007.txt");
    testing::internal::GetCapturedStdout();
    Write("data/player0/temp_hog7.txt", Block("id=1;"));
    EXPECT_EQ(Hog_ResolveScriptFile(7, 1), HOGObj::GetTempFileName(7)) << "the running copy first";
    EXPECT_EQ(Hog_ResolveScriptFile(7, 0), "./images/hog/hog_007.txt") << "mode 0 never reads the copy";
}

TEST_F(HogReadTest, ValueLookupStopsAtTheEndLimit)
{
    // ReadOneParam takes its text, window and terminator from these shared variables, so they are
    // set before the lookup. The text has 9 characters: the value 2 is at offset 7 and its
    // semicolon at 8.
    Hog_ParseText = "a=1; b=2;";
    Hog_ParseStart = 0;
    Hog_ParseEnd = Hog_ParseText.size();
    Hog_ParseSep = ";";
    EXPECT_EQ(HOGObj::ReadOneParam("b="), "2");
    // With the end at 7 the key at offsets 5 and 6 is still inside the window but its terminator
    // is not, and the result is empty rather than part of the value.
    Hog_ParseEnd = 7;
    EXPECT_EQ(HOGObj::ReadOneParam("b="), "") << "the terminator lies past the end";
    EXPECT_EQ(HOGObj::ReadOneParam("c="), "");
}
