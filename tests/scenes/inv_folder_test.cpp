// Folder files: key defaults and the first-match rule of the reader, the file lookup, the running
// copy's round trip, refusals of ids and names a file may not name, and a failed write.
#include "tests/scenes/inv_fixture.h"

#include <sys/resource.h>

#include <csignal>
#include <sstream>

namespace {

// Writes small folder texts to disk, lets the game's reader turn them into InvFolder objects and
// compares the fields, the log or the files left behind. Parse overwrites folder 7's definition
// and reads it with the running copy switched off, while Make can also let the copy written by
// SaveFile come first. Tests of the copy therefore go in a fixed order: parse, change or note the
// objects, save, then create the same folder again. The fixture resets the folder table and
// Game_Reset_Reason before each test, as both outlive a single folder.
TEST_F(InvTest, ObjectKeysTakeTheirDefaultsAndTheFirstMatch)
{
    // The rows fill these columns by position, so a new column must be added at the same place in
    // every row.
    struct Case {
        const char* block;
        int id, use, mandatory, warning, uses, group, cond, bdp, target, tfolder, tooltip, tooltip_mode;
        float scale;
    };
    // An explicit zero differs from an absent key: the last row keeps dialog_warning=0 and
    // number_of_uses=0, where the defaults are -1 and 1.
    const Case cases[] = {
        // nothing but an id: every default
        {"id=4;", 4, INV_NO_ID, 0, -1, 1, -1, -1, -1, INV_NO_ID, INV_NO_ID, 0, 0, 1.0f},
        // BDP_id= before id= holds the first "id=": the id is the board kind's
        {"BDP_id=5; id=3;", 5, INV_NO_ID, 0, -1, 1, -1, -1, 5, INV_NO_ID, INV_NO_ID, 0, 0, 1.0f},
        // result_use= before use= gives the use
        {"id=1; result_use=2; use=4;", 1, 2, 0, -1, 1, -1, -1, -1, INV_NO_ID, INV_NO_ID, 0, 0, 1.0f},
        // a key switched off by one letter is no key
        {"id=1; mWandatory=1;", 1, INV_NO_ID, 0, -1, 1, -1, -1, -1, INV_NO_ID, INV_NO_ID, 0, 0, 1.0f},
        // an empty value and a value without its ";" in the block are absent
        {"id=2; use=; dialog_warning=5", 2, INV_NO_ID, 0, -1, 1, -1, -1, -1, INV_NO_ID, INV_NO_ID, 0, 0, 1.0f},
        // tooltip_mode= counts only beside a tooltip_id=
        {"id=2; tooltip_mode=4;", 2, INV_NO_ID, 0, -1, 1, -1, -1, -1, INV_NO_ID, INV_NO_ID, 0, 0, 1.0f},
        {"id=2; tooltip_mode=4; tooltip_id=12;", 2, INV_NO_ID, 0, -1, 1, -1, -1, -1, INV_NO_ID, INV_NO_ID, 12, 4, 1.0f},
        {"id=6; use=3; mandatory=1; dialog_warning=0; number_of_uses=0; group=2; condition_target=9; "
         "target_object=11; target_folder=201; scale=0.35;",
         6, 3, 1, 0, 0, 2, 9, -1, 11, 201, 0, 0, 0.35f},
    };
    for (const Case& c : cases) {
        InvFolder* f = Parse(InvBlock(c.block));
        ASSERT_TRUE(f);
        // Stops the test before objs[0] is read from a folder that has no object.
        ASSERT_EQ(f->objs_count, 1) << c.block;
        const InvObj* o = f->objs[0];
        EXPECT_EQ(o->id, c.id) << c.block;
        EXPECT_EQ(o->use, c.use) << c.block;
        EXPECT_EQ(o->Tooltip_id, c.tooltip) << c.block;
        EXPECT_EQ(o->mandatory, c.mandatory) << c.block;
        EXPECT_EQ(o->dialog_warning, c.warning) << c.block;
        EXPECT_EQ(o->number_of_uses, c.uses) << c.block;
        EXPECT_EQ(o->group, c.group) << c.block;
        EXPECT_EQ(o->condition_target, c.cond) << c.block;
        EXPECT_EQ(o->BDP_id, c.bdp) << c.block;
        EXPECT_EQ(o->target_obj, c.target) << c.block;
        EXPECT_EQ(o->target_folder, c.tfolder) << c.block;
        EXPECT_EQ(o->Tooltip_mode, c.tooltip_mode) << c.block;
        EXPECT_FLOAT_EQ(o->scale, c.scale) << c.block;
    }
}

TEST_F(InvTest, BlocksWithoutAnIdOrAStartAreNotObjectsAndAnOpenBlockEndsTheReading)
{
    // Five blocks go in and two objects come out. The second has no id, the third has a misspelt
    // start so its id=2 belongs to nothing, and the last never reaches obj_end, so id=4 is dropped
    // although its key is complete.
    InvFolder* f = Parse(InvBlock("id=1;") + InvBlock("use=3;") + "oWbj_start\nid=2;\nobj_end\n" + InvBlock("id=3;") +
                         "obj_start\nid=4;\n");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->objs_count, 2);
    EXPECT_EQ(f->objs[0]->id, 1);
    EXPECT_EQ(f->objs[1]->id, 3);
}

TEST_F(InvTest, HeaderDefaultsAndTheFrameSize)
{
    InvPicture("slot.png", 95, 60);
    struct Case {
        std::string header;
        int gmode, slot_dx, slot_dy, x;
    };
    // A slot size of 0 counts as not given and is taken from the frame picture, each axis on its
    // own: slot_dx=0 becomes the picture's 95 while slot_dy=12 stays.
    const Case cases[] = {
        {"slot_x=30;", -1, 0, 0, 30},                                 // no game_mode=: every mode
        {"game_mode=256; background_frame=inventory/slot.png;", 256, 95, 60, 0},
        {"slot_dx=0; slot_dy=12; background_frame=inventory/slot.png;", -1, 95, 12, 0},
        {"background_frame=inventory/missing.png;", -1, 0, 0, 0},     // no frame, no size
    };
    for (const Case& c : cases) {
        Definition(8, c.header + "\n" + InvBlock("id=1;"));
        // The mode passed in is 0x2000, yet gmode must come out as the header's value or -1, so
        // the file decides it and not the caller.
        InvFolder* f = Make(8, 0x2000);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->gmode, c.gmode) << c.header;
        EXPECT_EQ(f->slot_dx, c.slot_dx) << c.header;
        EXPECT_EQ(f->slot_dy, c.slot_dy) << c.header;
        EXPECT_EQ(f->x, c.x) << c.header;
    }
}

TEST_F(InvTest, KeysAreCaseSensitive)
{
    // The reader knows offs_X and offs_Y, so the small x leaves text_offset_X at its default of 0.
    InvFolder* f = Parse(InvBlock("id=1; offs_x=8; offs_Y=75;"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objs[0]->text_offset_X, 0);
    EXPECT_EQ(f->objs[0]->text_offset_Y, 75);
}

// Every field a running copy carries, for comparing a folder with its copy read back.
std::string Fields(const InvObj& o)
{
    std::ostringstream s;
    // The spaces keep neighbours apart, so 1 and 23 cannot pass for 12 and 3. A field missing from
    // this list can be lost by the copy without any test failing here.
    s << o.id << ' ' << o.invobj_category << ' ' << o.img_filename << ' ' << o.frames_nbr << ' ' << o.anim_speed
      << ' ' << o.img_dx << ' ' << o.img_dy << ' ' << o.anim_type << ' ' << o.scale << ' ' << o.use << ' '
      << o.special_event_when_clicked << ' ' << o.mandatory << ' ' << o.number_of_uses << ' ' << o.function_obj << ' '
      << o.action_obj << ' ' << o.target_obj << ' ' << o.target2_obj << ' ' << o.Z_obj_priority << ' '
      << o.target_folder << ' ' << o.trigger_obj << ' ' << o.enabled_in_hognbr << ' ' << o.target_particle << ' '
      << o.result_obj << ' ' << o.result_use << ' ' << o.condition_target << ' ' << o.dialog_help << ' '
      << o.dialog_warning << ' ' << o.BDP_id << ' ' << o.bonus_points << ' ' << o.target_dist_tolerance << ' '
      << o.obj_state << ' ' << o.price << ' ' << o.GemCost << ' ' << o.AmuletCost << ' ' << o.text_offset_X << ' '
      << o.text_offset_Y << ' ' << o.group << ' ' << o.layer << ' ' << o.img_handle_x << ' ' << o.img_handle_y << ' '
      << o.Tooltip_id << ' ' << o.Tooltip_mode << ' ' << o.Tooltip_OffsetX << ' ' << o.Tooltip_OffsetY << ' '
      << o.hot_frame1 << ' ' << o.hot_frame2 << ' ' << o.frame_alpha << ' ' << o.current_frame_alpha;
    return s.str();
}

TEST_F(InvTest, ARunningCopyReadsBackAsTheFolderWritten)
{
    InvPicture("part.png", 40, 30);
    // A writer that skipped zeros would fail on these: number_of_uses=0 would read back as 1, and
    // dialog_warning=0, group=0 and condition_target=0 as -1. Key order matters as well, because
    // the first match wins: in the second block BDP_id=22 stands after id=2, and a copy that put
    // it first would read back with the id 22.
    const std::string text =
        "game_mode=8192; game_mode_param=3; slot_x=70; slot_y=120; slot_dx=600; slot_dy=90; slot_type=24; "
        "folder_type=2; castle_id=4; current_layer=1; background_frame=inventory/part.png;\n" +
        // values that differ from the reader's defaults in every way the writer must keep
        InvBlock("id=1; invobj_category=70; img=inventory/part.png; scale=0.35; use=4; number_of_uses=0; "
                 "dialog_warning=0; dialog_help=117; initial_state=8; layer=1; gemcost=50; amuletcost=2; "
                 "offs_X=8; offs_Y=-75; result_object=1; target_folder=1; group=0; condition_target=0;") +
        InvBlock("id=2; img=inventory/part.png; use=3; function_obj=1; action_obj=10; number_of_uses=-999; "
                 "target_object=12; target2_object=14; Z_obj_priority=1; trigger_obj=5; hot_frame1=-2; "
                 "hot_frame2=4; tooltip_id=12; tooltip_mode=9; tooltip_ox=-140; tooltip_oy=20; mandatory=1; "
                 "price=300; bonus_points=2; target_dist_tolerance=40; enabled_in_hognbr=-1000; "
                 "special_event_when_clicked=3001; img_handle_x=3; img_handle_y=4; BDP_id=22; result_use=7; "
                 "target_particle=72; anim_type=1; initial_state=64; layer=1;");
    InvFolder* f = Parse(text);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->objs_count, 2);
    std::vector<std::string> before;
    // The fields are kept as text, so the comparison does not depend on what becomes of f once
    // folder 7 is created again.
    for (int i = 0; i < f->objs_count; ++i) before.push_back(Fields(*f->objs[i]));
    ASSERT_EQ(f->SaveFile(), 1);
    ASSERT_TRUE(std::filesystem::exists(InvFolder::GetTempFileName(7)));
    // With the definition gone, the objects read next can only come from the running copy.
    std::filesystem::remove(dir / "images" / "inventory" / "folder7_orig.txt");
    InvFolder* g = Make(7, GAME_MODE_HOG, 1);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->objs_count, 2);
    for (int i = 0; i < g->objs_count; ++i) EXPECT_EQ(Fields(*g->objs[i]), before[(size_t)i]);
    EXPECT_EQ(g->gmode, 8192);
    EXPECT_EQ(g->gmode_param, 3);
    EXPECT_EQ(g->slot_type, 24);
    EXPECT_EQ(g->folder_type, 2);
    EXPECT_EQ(g->castle_id, 4);
    EXPECT_EQ(g->current_layer, 1);
    EXPECT_EQ(g->background_filename, "inventory/part.png");
    EXPECT_TRUE(g->background_frame);
}

TEST_F(InvTest, TheCopyKeepsWhatThePlayerDidNotWhatThePointerDoes)
{
    InvFolder* f = Parse(InvBlock("id=1; use=3;"));
    // Four of the five bits describe the pointer and must be gone after the round trip; only the
    // one for an object out in the scene remains. The test looks at the result alone, so either
    // the writer or the reader may drop them.
    f->objs[0]->obj_state = INV_ST_HELD | INV_ST_HOVERED | INV_ST_PRESSED | INV_ST_PRESS_LATCH | INV_ST_OUT_IN_SCENE;
    ASSERT_EQ(f->SaveFile(), 1);
    InvFolder* g = Make(7, GAME_MODE_HOG, 1);
    EXPECT_EQ(g->objs[0]->obj_state, INV_ST_OUT_IN_SCENE);
}

TEST_F(InvTest, CreateReadsTheCopyFirstExceptForARestartOrWhenAskedNotTo)
{
    Definition(9, InvBlock("id=1; use=3; initial_state=0;"));
    // No copy exists yet, so this reads the definition even though the copy is allowed.
    InvFolder* f = Make(9);
    // The copy gets a state that differs from the definition's 0, so obj_state alone tells which
    // of the two files was read.
    f->objs[0]->obj_state = INV_ST_HIDDEN | INV_ST_COMPLETED;
    ASSERT_EQ(f->SaveFile(), 1);
    struct Case {
        int use_copy, reason, state;
    };
    const Case cases[] = {
        {1, GAME_RESET_NEW, INV_ST_HIDDEN | INV_ST_COMPLETED},   // a program restart: as bought
        {1, GAME_RESET_RESTART, 0},                              // a level restart: the definition
        {0, GAME_RESET_NEW, 0},                                  // the creator asks for the definition
    };
    for (const Case& c : cases) {
        Game_Reset_Reason = c.reason;
        InvFolder* g = Make(9, GAME_MODE_HOG, c.use_copy);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->objs[0]->obj_state, c.state) << c.use_copy << c.reason;
    }
}

TEST_F(InvTest, AMissingFolderSaysSoAndHasNoObjects)
{
    std::string log;
    InvFolder* f = Make(11, GAME_MODE_HOG, 1, &log);
    // A missing file still yields a folder, only an empty one, so callers cannot take a null
    // result as the sign of it. Null is what an id outside 0..149 gives.
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objs_count, 0);
    EXPECT_NE(log.find("Cant find folder ./images/inventory/folder11_orig.txt"), std::string::npos);
    EXPECT_EQ(init_inventory_object(11, 1, 0, 0, 0, 0, 1), 0);
}

TEST_F(InvTest, IdsAndNamesAFileMayNotNameAreRefusedWithTheirPlace)
{
    std::string log;
    // Each value lies beyond what its key may name, and the picture path climbs out of the images
    // folder. A refused id becomes the "none" value of its field, which is 0 for some and -1 for
    // dialog_warning, and the picture is replaced by img_golden1. The object itself is kept.
    InvFolder* f = Parse(InvBlock("id=1; dialog_help=700; dialog_warning=900; tooltip_id=1200; target_folder=5000; "
                                  "img=../../etc/passwd;"),
                         &log);
    ASSERT_TRUE(f);
    const InvObj* o = f->objs[0];
    EXPECT_EQ(o->dialog_help, 0);
    EXPECT_EQ(o->dialog_warning, -1);
    EXPECT_EQ(o->Tooltip_id, 0);
    EXPECT_EQ(o->target_folder, INV_NO_ID);
    EXPECT_EQ(o->img, img_golden1);
    // Each refusal must name the key and value, and the log must also give the file and the object
    // number, so a bad line can be found.
    for (const char* what : {"dialog_help=700", "dialog_warning=900", "tooltip_id=1200", "target_folder=5000",
                             "\"../../etc/passwd\" refused", "folder7_orig.txt: object 1"})
        EXPECT_NE(log.find(what), std::string::npos) << what << "\n" << log;
    // the file keeps what it said: the copy writes the name as read
    EXPECT_EQ(o->img_filename, "../../etc/passwd");

    testing::internal::CaptureStdout();
    // 150 is the first id past the end and -1 the last one before the start.
    EXPECT_EQ(InvFolder::Create(150, GAME_MODE_HOG, 0, 0, 0, 0, 1), nullptr);
    EXPECT_EQ(InvFolder::Create(-1, GAME_MODE_HOG, 0, 0, 0, 0, 1), nullptr);
    EXPECT_EQ(init_inventory_object(400, 1, 0, 0, 0, 0, 1), 0);
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("folder 150 is outside 0..149"), std::string::npos) << log;
    EXPECT_NE(log.find("folder 400 is outside"), std::string::npos) << log;
}

TEST_F(InvTest, AFolderKeepsAHundredObjectsAndSaysWhatItLeftOut)
{
    std::string text;
    // The ids equal the positions in the file, so finding id 100 in the last slot shows that the
    // first hundred are kept in order and 101 to 130 are dropped.
    for (int i = 1; i <= 130; ++i) text += InvBlock("id=" + std::to_string(i) + ";");
    std::string log;
    InvFolder* f = Parse(text, &log);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objs_count, INV_OBJS_MAX);
    EXPECT_EQ(f->objs[INV_OBJS_MAX - 1]->id, INV_OBJS_MAX);
    EXPECT_NE(log.find("more than 100 objects"), std::string::npos) << log;
}

TEST_F(InvTest, AnOversizedFileIsNotRead)
{
    // 2u << 20 is 2097152 bytes of filler behind a valid block. Had the file been read at all,
    // that block would give one object, so a count of 0 shows it was refused as a whole.
    Definition(7, InvBlock("id=1;") + std::string(2u << 20, '='));
    std::string log;
    InvFolder* f = Make(7, GAME_MODE_HOG, 0, &log);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->objs_count, 0);
    EXPECT_NE(log.find("is no folder file"), std::string::npos) << log;
}

TEST_F(InvTest, AFailedWriteKeepsThePreviousCopy)
{
    InvFolder* f = Parse(InvBlock("id=1; use=3;"));
    // This first save makes the previous copy that the failed one must leave alone.
    ASSERT_EQ(f->SaveFile(), 1);
    const std::string path = InvFolder::GetTempFileName(7);
    std::string before;
    ASSERT_TRUE(PlatFile_ReadAll(path, before));
    // Adds 38 objects, ids 2 to 39, so the new text is certain to be longer than the copy on disk.
    // The total stays below INV_OBJS_MAX.
    for (int i = 2; i < 40; ++i) f->objs[f->objs_count++] = InvObj::Create(7, i, 0, 0, "", 0, 0, 0, 0, 0, 1, 3, INV_NO_ID,
                                                                            0, INV_NO_ID, 0, 0, 0, 0, 0, -1, 0, -1, 0, -1,
                                                                            -1, 0, 0, 1, 0, 0);
    // the disk refuses anything longer than the old copy
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, since a process without privileges could not raise the hard
    // one again. The captured log goes to a file too and falls under the same limit.
    small.rlim_cur = before.size();
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that SaveFile can report.
    auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStdout();
    const int written = f->SaveFile();
    const std::string log = testing::internal::GetCapturedStdout();
    // The limit and the handler hold for the whole process, so both are put back before any check
    // can leave the test.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(written, 0);
    EXPECT_NE(log.find("could not be written; the previous copy is kept"), std::string::npos) << log;
    std::string after;
    ASSERT_TRUE(PlatFile_ReadAll(path, after));
    // Comparing the whole text also catches a copy that was cut short or partly overwritten.
    EXPECT_EQ(after, before);
}

} // namespace
