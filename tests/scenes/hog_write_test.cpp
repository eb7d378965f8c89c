// tests/scenes/hog_write_test.cpp — the running scene written back as a script and read again by
// the game's own reader: objects of every kind keep what the copy promises; the written text's
// entries, numbers and header; the editor copies and their limit; nothing without a scene.
#include "tests/scenes/hog_fixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// Writes hand-made objects out with Hog_ScriptText or Hog_SaveFile and checks the text, or feeds
// it to the reader again and compares the fields. Plain gives an object with hardly anything to
// write, a test changes some of its fields, Running puts the objects into the scene table, and
// RoundTrip writes, sets aside and rereads them. The header lives in globals, so it is reset
// before each test.
class HogWriteTest : public HogTest {
protected:
    void SetUp() override
    {
        HogTest::SetUp();
        Picture("p.png", 40, 20);
        Picture("strip.png", 160, 20);
        ResetHeader();
    }
    // Puts the header globals to their unset values, so that a written header shows only what a
    // test has set. Unset is 0 for the flags but -1 for the conversation, the main hint and the
    // inventory, and 10 for the hint number.
    static void ResetHeader()
    {
        Hog_Castle_On = Hog_Castle_Id = 0;
        Hog_Jigsaw_On = Hog_Hint_On = Hog_Without_Slots = 0;
        Hog_Dialog_On_Completion = Hog_Main_Hint = Hog_Load_Inventory = -1;
        Hog_Main_Hint_Nbr = 10;
        Match_HOG_Money_Bonus = 0;
    }
    void TearDown() override
    {
        // RoundTrip took these objects out of the table, so freeing the table would not reach them
        // and they are deleted here.
        for (HOGObj* o : kept) delete o;
        HogTest::TearDown();
    }
    // A plain object as a script would give it: enabled, untinted, at (x, y), scale 1.
    static HOGObj* Plain(int id, float x = 300, float y = 200)
    {
        HOGObj* o = new HOGObj;
        o->id = id;
        o->name = "lantern " + std::to_string(id);
        o->img_filename = "p.png";
        o->img_dx = 40;
        o->img_dy = 20;
        o->img_no = 1;
        o->x = x;
        o->y = y;
        o->x_orig = (int)x;
        o->y_orig = (int)y;
        o->z = o->z_orig = 33;
        o->scale = o->scale_orig = o->scale2 = 1;
        o->alpha = o->alpha_orig = 1;
        // The tint exists twice, as the running r, g, b and as the start values r0, g0, b0. Both
        // are set to 255 so that neither counts as a tint.
        o->r = o->g = o->b = o->r0 = o->g0 = o->b0 = 255;
        o->states = HOG_ST_ENABLED;
        // A target position has its own value for none, because 0 would be a real coordinate. This
        // and the snap distance of 32 are what the writer leaves out.
        o->x2 = HOG_NO_TARGET_X;
        o->y2 = HOG_NO_TARGET_Y;
        o->snap_dist = 32;
        o->random_speed = 1;
        return o;
    }
    // Puts the objects into the table as the running scene 1.
    void Running(const std::vector<HOGObj*>& objs)
    {
        for (size_t i = 0; i < objs.size(); ++i) {
            // The table owns its objects: the old one in the slot is deleted and the new one
            // belongs to the table from here on. So an object that is already in the table must
            // not be passed in again, and a pointer to a replaced one is dead.
            delete HOG_Pool[i];
            HOG_Pool[i] = objs[i];
            objs[i]->idx = (int)i;
        }
        HOG_Pool_Count = (int)objs.size();
        // The writer needs a running scene; with hog_crt at -1 it saves nothing.
        hog_crt = 1;
    }
    // Writes the running scene as a player copy, keeps the written objects aside and reads the
    // text back into the table.
    std::string RoundTrip(int mode = 1)
    {
        // The text is taken while the table is still full. Mode 1 gives the player's copy and mode
        // 0 the editor's, which leaves out more.
        const std::string text = Hog_ScriptText(mode);
        for (int i = 0; i < HOG_Pool_Count; ++i) {
            kept.push_back(HOG_Pool[i]);
            // The slot is emptied so that the table no longer owns the object. Otherwise loading
            // into the table could free an object that is still needed for the comparison.
            HOG_Pool[i] = nullptr;
        }
        HOG_Pool_Count = 0;
        Load(text);
        return text;
    }
    // The written originals, owned by this fixture after RoundTrip. They stay in table order, so
    // entry i matches slot i of the reread scene.
    std::vector<HOGObj*> kept;
};

// The fields the copy keeps; a held object is read back at home.
void ExpectSame(const HOGObj& a, const HOGObj& b)
{
    const std::string w = "object " + std::to_string(a.id);
// The field's name is turned into text as well, so a failure says which object and which field
// differ.
#define SAME(f) EXPECT_EQ(a.f, b.f) << w << " " #f
// Fractions pass through decimal text with a limited number of digits, so they are compared with a
// small tolerance instead of exactly.
#define NEAR(f) EXPECT_NEAR(a.f, b.f, 1e-4) << w << " " #f
    // States, x, y, angle and alpha are missing from this list on purpose: a copy may change them,
    // for example for a held or fading object, and the caller checks them by its own rules.
    SAME(id); SAME(group_id); SAME(name); SAME(snd_filename); SAME(snd_playmode); SAME(snd_vol);
    SAME(bonus_point); SAME(string1); SAME(tagged); SAME(Group_master); SAME(img_filename);
    SAME(img_blend_mode); SAME(img_handle_mode); SAME(img_dx); SAME(img_dy); SAME(img_no);
    NEAR(img_current_frame); SAME(img_fade_frame_delay); SAME(img_still_frame_delay);
    SAME(img_random_fade); SAME(img_random_still); SAME(delay_before_fade);
    SAME(img_current_fade_state); SAME(random_delay_start); SAME(random_delay_stop);
    SAME(fading_type); SAME(fading_condition); SAME(fading_loops); SAME(fading_loops_orig);
    SAME(fading_direction); SAME(delayed_save); SAME(animated); SAME(anim_type); SAME(anim_duration);
    SAME(anim_direction); SAME(anim_rnd_speed); SAME(anim_rnd_delay); SAME(motion_type);
    SAME(motion_type_orig); SAME(motion_duration); SAME(motion_slowdown); SAME(anchor_X); SAME(anchor_Y);
    SAME(datas_to_vector); SAME(rotation_type); SAME(rotation_type_orig); SAME(rotation_duration);
    SAME(scale_type); SAME(scale_type_orig); SAME(scale_flip); SAME(scale_duration);
    SAME(copy_pos); SAME(z); SAME(x_orig); SAME(y_orig); NEAR(scale_orig); SAME(angle_orig);
    SAME(rnd_dx); SAME(rnd_dy); SAME(rnd_z_min); SAME(rnd_z_max); NEAR(x2); NEAR(y2); SAME(snap_dist);
    SAME(snap_target); SAME(cancelling_area); SAME(viewport_id); SAME(angle2); NEAR(scale2);
    SAME(sound_on_click); SAME(sound_on_finished); SAME(fx_type); SAME(fx_gen_state);
    SAME(fx_type_finished); SAME(fx_part_nbr); SAME(fx_rx); SAME(fx_ry); SAME(part_fade_cycle_speed);
    SAME(part_fade_cycle_nbr); SAME(part_fade_cycle_bound); SAME(part_motion_acceleration);
    SAME(part_rotation_speed); SAME(part_direction); NEAR(part_scale_speed); NEAR(part_scale_max);
    NEAR(part_fadein_speed); NEAR(part_alpha_target); NEAR(part_vector_sensitivity); SAME(r0); SAME(g0);
    SAME(b0); SAME(r); SAME(g); SAME(b); NEAR(alpha_orig); NEAR(alpha2); NEAR(scale); SAME(upscaling);
    NEAR(adjust_rgb); SAME(adjust_coloring); SAME(dialog_if_finished); SAME(dialog_if_start);
    SAME(wait_dialog); SAME(hint_if_hovered); SAME(dialog_if_wrong); SAME(dialog_if_hint);
    SAME(set_main_hint); SAME(trigger_start); SAME(trigger_start_orig); SAME(trigger_fade);
    SAME(trigger_start_range); SAME(finish_range); SAME(trigger_reset); SAME(auto_reset);
    SAME(auto_reset_org); SAME(trigger_middle); SAME(trigger_end); SAME(trigger_end2); SAME(finish_end);
    SAME(trigger_fx); SAME(trigger_fx_z); SAME(trigger_hog); SAME(gear_mode); SAME(folder_if_complete);
    SAME(invobj_if_complete); SAME(invobj_if_complete_range); SAME(invobj_disable); SAME(invfolder_id);
    SAME(invobj_id); SAME(pixmap_enabled); SAME(action_when_clicked); SAME(x_interf); SAME(y_interf);
    SAME(new_state_when_finished); SAME(new_state_when_start);
    if (a.animated) { NEAR(random_speed); }  // read with the motions of animated objects only
#undef SAME
#undef NEAR
}

TEST_F(HogWriteTest, EveryKindOfObjectComesBackAsItWasWritten)
{
    std::vector<HOGObj*> objs;
    objs.push_back(Plain(1));                               // plain

    HOGObj* anim = Plain(2, 500.75f, 410.25f);              // animated strip, moving and turning
    // The strip is 160 pixels wide, so its 4 frames are 40 each, which fits the img_dx that Plain
    // has set.
    anim->img_filename = "strip.png";
    anim->img_no = 4;
    anim->img_current_frame = 2;
    anim->animated = 1;
    anim->anim_type = 2; anim->anim_duration = 120; anim->anim_direction = 1;
    anim->anim_rnd_speed = 3; anim->anim_rnd_delay = 40;
    anim->motion_type = 0; anim->motion_type_orig = 0x4;    // an ended motion keeps its kind to restart
    anim->motion_duration = 900; anim->motion_slowdown = 12;
    anim->rotation_type = 4; anim->rotation_type_orig = 4; anim->rotation_duration = 80;
    anim->scale_type = 0; anim->scale_type_orig = 5; anim->scale_duration = 700; anim->scale_flip = 1;
    anim->random_speed = 1.5f;
    anim->x2 = 900; anim->y2 = 120.5f; anim->angle2 = 35; anim->scale2 = 1.25f;
    anim->anchor_X = 7; anim->anchor_Y = -3; anim->datas_to_vector = 1; anim->copy_pos = 9;
    anim->random_delay_start = 100; anim->random_delay_stop = 200;
    anim->angle_orig = 12; anim->angle = 12;
    anim->x_interf = 4; anim->y_interf = -2;
    anim->part_vector_sensitivity = 1.25f;
    objs.push_back(anim);

    HOGObj* part = Plain(3);                                // particle generator
    part->animated = 1;
    // Particle keys are read only when fx_type is not 0, so the generator needs it for the fields
    // below to come back.
    part->fx_type = 5; part->fx_gen_state = 0x100; part->fx_type_finished = 7; part->fx_part_nbr = 2;
    part->fx_rx = 6; part->fx_ry = 8;
    part->part_fade_cycle_speed = 500; part->part_fade_cycle_nbr = 3; part->part_fade_cycle_bound = 20;
    part->part_motion_acceleration = 5; part->part_rotation_speed = 90; part->part_direction = 180;
    part->part_scale_speed = 0.5f; part->part_scale_max = 2; part->part_fadein_speed = 0.75f;
    part->part_alpha_target = 0.3f; part->part_vector_sensitivity = 2.5f;
    part->rnd_z_min = 0; part->rnd_z_max = 0;
    objs.push_back(part);

    HOGObj* fading = Plain(4);                              // halfway through a fade-out
    // Only img_fade_frame_delay is compared after rereading. The reader derives the working delay
    // from it and may make it larger by one, as it turns 400 into 401.
    fading->img_fade_frame_delay = 600; fading->img_working_fade_frame_delay = 600;
    fading->img_still_frame_delay = 50; fading->img_random_fade = 10; fading->img_random_still = 5;
    // In a script the kind and the condition share one number, here 6 + 0x40 = 70, and the reader
    // has to split it into the same two fields again.
    fading->fading_type = 6; fading->fading_condition = 0x40; fading->fading_loops = 3;
    fading->fading_loops_orig = 5; fading->fading_direction = -1;
    // 300 of 600 is the middle of the fade. Together with kind 6 this is what makes the copy store
    // the object as already invisible.
    fading->img_current_fade_state = 300; fading->delay_before_fade = 20;
    fading->alpha2 = 0.2f;
    fading->new_state_when_finished = HOG_ST_ENABLED | HOG_ST_INVISIBLE | HOG_ST_FINISHED;
    objs.push_back(fading);

    HOGObj* tinted = Plain(5);                              // tinted, scaled, turned
    // Only two of the three colours differ from 255; the third must still come back with them.
    tinted->r = tinted->r0 = 200; tinted->g = tinted->g0 = 180; tinted->b = tinted->b0 = 255;
    tinted->states |= HOG_ST_TINTED;
    tinted->scale = tinted->scale_orig = 1.5f; tinted->scale2 = 1.5f;
    tinted->alpha = tinted->alpha_orig = 0.8f;
    tinted->adjust_rgb = 0.3f; tinted->adjust_coloring = 2; tinted->upscaling = 3; tinted->img_handle_mode = 1;
    tinted->img_blend_mode = 1;
    objs.push_back(tinted);

    HOGObj* off = Plain(6);                                 // disabled and linked to the rest
    // The states are assigned here and not added to, which drops the enabled bit that Plain gave.
    // The full set is compared after rereading.
    off->states = HOG_ST_UNCLICKABLE | HOG_ST_UNHOVERABLE | HOG_ST_INVISIBLE | HOG_ST_NON_MANDATORY;
    off->group_id = 3; off->Group_master = 1; off->bonus_point = 25; off->tagged = 1; off->string1 = 12;
    // The running link is 7 but the start link is 0. If the 0 were not written, a reader could not
    // tell that the two differ.
    off->trigger_start = 7; off->trigger_start_orig = 0; off->trigger_start_range = 9;
    // Negative ids are valid in trigger_fade, so the sign has to survive.
    off->trigger_fade = -1; off->finish_range = 4; off->trigger_reset = 2;
    off->auto_reset = 1; off->auto_reset_org = 3;
    off->trigger_middle = 2; off->trigger_end = 3; off->trigger_end2 = 4; off->finish_end = 5;
    off->trigger_fx = 6; off->trigger_fx_z = 7; off->trigger_hog = 8; off->gear_mode = 1;
    off->folder_if_complete = 50; off->invobj_if_complete = 10; off->invobj_if_complete_range = 14;
    off->invobj_disable = 1; off->invfolder_id = 50; off->invobj_id = 11; off->pixmap_enabled = 1;
    off->action_when_clicked = 0x5; off->dialog_if_finished = 20; off->dialog_if_start = 21;
    off->wait_dialog = 22; off->hint_if_hovered = 23; off->dialog_if_wrong = 24; off->dialog_if_hint = 25;
    off->set_main_hint = -1;                                // clears the hint: must be kept
    off->snap_dist = 0; off->snap_target = 2; off->cancelling_area = 1; off->viewport_id = 4;
    off->new_state_when_start = HOG_ST_ENABLED;
    off->delayed_save = 1;
    objs.push_back(off);

    HOGObj* snd = Plain(7);                                 // with its own sound
    snd->snd_filename = "chime.ogg"; snd->snd_playmode = HOG_SND_WHEN_FINISHED; snd->snd_vol = 80;
    snd->sound_on_click = 5; snd->sound_on_finished = 7;
    snd->img_interf_filename = "p.png";
    objs.push_back(snd);

    HOGObj* held = Plain(8, 300, 200);                      // in the player's hand while saving
    held->states |= HOG_ST_MOVABLE | HOG_ST_HELD | HOG_ST_HOVERED | HOG_ST_PRESSED | HOG_ST_CLICKED;
    // The home position stays at 300, 200 from Plain, and that is where the object must be found
    // after rereading.
    held->x = 1234; held->y = 777;                          // screen pixels
    objs.push_back(held);

    Running(objs);
    RoundTrip();
    // The loop below indexes the table by the positions of kept, so a different count has to end
    // the test here.
    ASSERT_EQ(HOG_Pool_Count, (int)kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const HOGObj& a = *kept[i];
        const HOGObj& b = *HOG_Pool[i];
        ExpectSame(a, b);
        // Objects with a random spread are left out, because their position need not be the
        // written one.
        if (a.rnd_dx == 0) {
            // Whole pixels are compared: 500.75 counts as 500. A held object is measured against
            // its home, 300 and not 1234.
            EXPECT_EQ(Hog_Trunc(b.x), a.Held() ? a.x_orig : Hog_Trunc(a.x)) << a.id;
            EXPECT_EQ(Hog_Trunc(b.y), a.Held() ? a.y_orig : Hog_Trunc(a.y)) << a.id;
        }
        if (a.alpha == a.alpha_orig) { EXPECT_NEAR(b.alpha, a.alpha, 1e-4) << a.id; }
        EXPECT_EQ(Hog_Trunc(b.angle), Hog_Trunc(a.angle)) << a.id;
    }
    // the states: a fade-out in progress is kept as its end, the pointer's bits are gone
    EXPECT_EQ(HOG_Pool[0]->states, HOG_ST_ENABLED);
    // The object had only the enabled bit when it was written. The invisible bit comes from its
    // running fade-out, and the finished bit of new_state_when_finished is not taken over.
    EXPECT_EQ(HOG_Pool[3]->states, HOG_ST_ENABLED | HOG_ST_INVISIBLE);
    EXPECT_EQ(HOG_Pool[4]->states, HOG_ST_ENABLED | HOG_ST_TINTED);
    EXPECT_EQ(HOG_Pool[5]->states, kept[5]->states);
    // Being movable is a property of the object and stays, while held, hovered, pressed and
    // clicked belong to the moment of saving.
    EXPECT_EQ(HOG_Pool[7]->states, HOG_ST_ENABLED | HOG_ST_MOVABLE);
}

TEST_F(HogWriteTest, NumbersAndEntriesAsTheReaderExpects)
{
    HOGObj* o = Plain(1, 259, 88);
    o->snd_filename = "bell.ogg";
    Running({o});
    const std::string text = Hog_ScriptText(1);
    // Fractions are written with nine significant digits, so the number of decimals depends on the
    // value: 259.000000 but 88.0000000. Whole-number fields such as pos_z have no decimals.
    EXPECT_NE(text.find("pos_x=259.000000; pos_y=88.0000000; pos_z=33; \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("scale_orig=1.00000000;  \r\n"), std::string::npos);
    // id= comes first in the block for a reason: the reader takes the first match, and group_id=
    // also contains id=.
    EXPECT_NE(text.find("\r\n----------------------------------------\r\nobj_start\r\n\r\nid=1; \r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nobj_end\r\n\r\n"), std::string::npos);
    // The same rule applies here: snd_filename= contains name=. Written the other way round, the
    // object would be read back with the name bell.ogg.
    EXPECT_LT(text.find("name="), text.find("snd_filename="));
    RoundTrip();
    ASSERT_EQ(HOG_Pool_Count, 1);
    EXPECT_FLOAT_EQ(HOG_Pool[0]->x, 259);
    EXPECT_EQ(HOG_Pool[0]->name, "lantern 1");
}

TEST_F(HogWriteTest, Header)
{
    // Each row sets some header globals and names a text that must appear and one that must not; a
    // null pointer skips that check. The money bonus is written even when it is 0, whereas a
    // castle number or a conversation of 0 is left out.
    const struct { const char* what; std::function<void()> set; const char* has; const char* lacks; } cases[] = {
        { "nothing set", [] {}, "\r\nmoney_bonus=0;\r\n", "castle_on" },
        { "castle 2", [] { Hog_Castle_On = 1; Hog_Castle_Id = 2; }, "\r\n\r\ncastle_on\r\ncastle_id=2;\r\n", nullptr },
        { "castle without number", [] { Hog_Castle_On = 1; }, "castle_on\r\n", "castle_id=" },
        { "jigsaw", [] { Hog_Jigsaw_On = 1; }, "\r\n\r\njigsaw_on\r\n", nullptr },
        { "hint", [] { Hog_Hint_On = 1; }, "\r\nhint_on\r\n", nullptr },
        { "no slots", [] { Hog_Without_Slots = 1; }, "\r\nhog_without_slots\r\n", nullptr },
        { "dialog", [] { Hog_Dialog_On_Completion = 40; }, "\r\ndialog_on_completion=40;\r\n", nullptr },
        { "dialog 0", [] { Hog_Dialog_On_Completion = 0; }, nullptr, "dialog_on_completion" },
        { "main hint", [] { Hog_Main_Hint = 6; Hog_Main_Hint_Nbr = 3; }, "\r\nmain_hint=6;\r\n\r\nmain_hint_nbr=3;\r\n", nullptr },
        { "inventory", [] { Hog_Load_Inventory = 50; }, "\r\nload_inventory=50;\r\n", nullptr },
        { "gold", [] { Match_HOG_Money_Bonus = 150; }, "money_bonus=150;", nullptr },
    };
    for (const auto& c : cases) {
        // Without this reset the settings of earlier rows would still be in the header.
        ResetHeader();
        c.set();
        Running({Plain(1)});
        const std::string text = Hog_ScriptText(1);
        if (c.has) { EXPECT_NE(text.find(c.has), std::string::npos) << c.what << "\n" << text; }
        if (c.lacks) { EXPECT_EQ(text.find(c.lacks), std::string::npos) << c.what; }
        EXPECT_EQ(text.find("particles_at_start"), std::string::npos);
    }
}

TEST_F(HogWriteTest, ObjectsHintDoesNotBecomeTheScenesHint)
{
    HOGObj* o = Plain(1);
    // The object's key set_main_hint= contains main_hint=, and a short first object lies within
    // the 1024 characters searched for the header. The 9 must still not be taken for the scene's
    // hint.
    o->set_main_hint = 9;
    Running({o});
    RoundTrip();
    EXPECT_EQ(Hog_Main_Hint, -1);
    EXPECT_EQ(HOG_Pool[0]->set_main_hint, 9);
}

TEST_F(HogWriteTest, EntryConditions)
{
    // Each row is one change that must bring its key into the text. Some values are written as a
    // group: rnd_dx=10 also writes rnd_dy=0, one changed colour writes clr_b=255, and
    // invobj_if_complete writes folder_if_complete=0. Others are converted: animated=3 becomes
    // animated_object=1, and a fade-out in progress is written as invisible=1 although the
    // object's own states lack that bit.
    const struct { const char* key; std::function<void(HOGObj&)> set; } cases[] = {
        { "group_id=", [](HOGObj& o) { o.group_id = 2; } },
        { "snd_playmode=", [](HOGObj& o) { o.snd_playmode = 1; } },
        { "img_interface=", [](HOGObj& o) { o.img_interf_filename = "p.png"; } },
        { "fade_frame_delay=", [](HOGObj& o) { o.img_working_fade_frame_delay = 5; } },
        { "random_still=", [](HOGObj& o) { o.img_working_fade_frame_delay = 5; } },
        { "fading_type=", [](HOGObj& o) { o.fading_type = 4; } },
        { "animated_object=1;", [](HOGObj& o) { o.animated = 3; } },
        { "motion_type_orig=", [](HOGObj& o) { o.motion_type = 2; } },      // differs from the running kind
        { "rotation_type_orig=", [](HOGObj& o) { o.rotation_type_orig = 4; } },
        { "rnd_dy=0;", [](HOGObj& o) { o.rnd_dx = 10; } },                 // the pair together
        { "rnd_z_min=0;", [](HOGObj& o) { o.rnd_z_max = 10; } },
        { "snap_dist=0;", [](HOGObj& o) { o.snap_dist = 0; } },            // the reader's own is 32
        { "fx_rx=", [](HOGObj& o) { o.fx_type = 1; } },
        { "part_vector_sensitivity=", [](HOGObj& o) { o.part_vector_sensitivity = 1.5f; } },
        { "clr_b=255; \r\n", [](HOGObj& o) { o.r0 = 100; } },
        { "alpha2=", [](HOGObj& o) { o.alpha2 = 0.5f; } },
        { "scale=", [](HOGObj& o) { o.scale = 2; } },
        { "set_main_hint=-1;", [](HOGObj& o) { o.set_main_hint = -1; } },
        { "trigger_start_orig=0;", [](HOGObj& o) { o.trigger_start = 4; } },
        { "auto_reset_org=2;", [](HOGObj& o) { o.auto_reset_org = 2; } },
        { "folder_if_complete=0;", [](HOGObj& o) { o.invobj_if_complete = 3; } },
        { "invfolder_link=", [](HOGObj& o) { o.invfolder_id = 1; } },
        { "unclickable=1;", [](HOGObj& o) { o.states |= HOG_ST_UNCLICKABLE; } },
        { "obj_disabled=1;", [](HOGObj& o) { o.states &= ~HOG_ST_ENABLED; } },
        { "unhoverable=1;", [](HOGObj& o) { o.states |= HOG_ST_UNHOVERABLE; } },
        { "invisible=1;", [](HOGObj& o) { o.states |= HOG_ST_INVISIBLE; } },
        { "invisible=1;", [](HOGObj& o) { o.fading_type = 6; o.img_current_fade_state = 5; } },
        { "y_interf=0; \r\n", [](HOGObj& o) { o.x_interf = 3; } },
        { "new_state_when_start=", [](HOGObj& o) { o.new_state_when_start = 0x100; } },
    };
    for (const auto& c : cases) {
        HOGObj* plain = Plain(1);
        HOGObj* changed = Plain(1);
        c.set(*changed);
        Running({plain});
        // The text has to be taken now, because the next Running call deletes the plain object.
        const std::string before = Hog_ScriptText(1);
        Running({changed});
        const std::string after = Hog_ScriptText(1);
        // The key must be missing here, otherwise finding it in the second text would prove
        // nothing about the change.
        EXPECT_EQ(before.find(c.key), std::string::npos) << c.key << " written for a plain object";
        EXPECT_NE(after.find(c.key), std::string::npos) << c.key << " not written\n" << after;
    }
    // the editor's copy leaves out what is 0 where the player's copy keeps it
    HOGObj* o = Plain(1);
    // Only the x of the home is 0. The editor's copy drops it but still has y_orig=200, so the
    // choice is made for each value and not for the pair.
    o->x_orig = 0;
    Running({o});
    EXPECT_EQ(Hog_ScriptText(0).find("x_orig="), std::string::npos);
    EXPECT_EQ(Hog_ScriptText(0).find("fading_loops_orig="), std::string::npos);
    EXPECT_NE(Hog_ScriptText(0).find("y_orig=200;"), std::string::npos);
    EXPECT_NE(Hog_ScriptText(1).find("x_orig=0; "), std::string::npos);
    EXPECT_NE(Hog_ScriptText(1).find("fading_loops_orig=0; \r\n"), std::string::npos);
}

TEST_F(HogWriteTest, FilesWrittenWhere)
{
    // no running scene: nothing
    hog_crt = -1;
    Hog_SaveFile(1, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "player0" / "temp_hog1.txt"));

    Running({Plain(1)});
    // The leading 1 asks for the player's copy, and the file is named after the running scene,
    // number 1. The call above with the same arguments wrote nothing because no scene was running.
    Hog_SaveFile(1, 0, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "player0" / "temp_hog1.txt"));

    // Only the scene number changes; the object in the table is the same. The number decides the
    // names of the files below.
    hog_crt = 123;
    testing::internal::CaptureStdout();
    // With 0 first and 1 second an editor copy is made under the first free number: 000 now and
    // 001 on the second call.
    Hog_SaveFile(0, 1, 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::exists(dir / "images" / "hog" / "hog_123.saved_000.txt"));
    EXPECT_NE(out.find("HOG saved to file ./images/hog/hog_123.saved_000.txt"), std::string::npos) << out;
    Hog_SaveFile(0, 1, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "images" / "hog" / "hog_123.saved_001.txt"));
    Hog_SaveFile(0, 0, 0);                  // over the script itself
    EXPECT_TRUE(std::filesystem::exists(dir / "images" / "hog" / "hog_123.txt"));

    // The first 13 characters, ./images/hog/, are cut off because the folder is already given in
    // front. Numbers 2 to 99 are filled here, which together with the two saved copies takes all
    // 100.
    for (int k = 2; k < 100; ++k) Write("images/hog/" + Hog_EditorCopyName(123, k).substr(13), "x");
    // This confirms that the loop produced the names the writer looks for; otherwise the limit
    // would not be reached.
    ASSERT_TRUE(std::filesystem::exists(dir / "images" / "hog" / "hog_123.saved_099.txt"));
    testing::internal::CaptureStdout();
    Hog_SaveFile(0, 1, 0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Too many saves (more than 100). Please delete some of the saves and try again."),
              std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir / "images" / "hog" / "hog_123.saved_100.txt"));
    // The body must still be the single x: at the limit the last copy is neither overwritten nor
    // followed by a number 100.
    std::ifstream f(dir / "images" / "hog" / "hog_123.saved_099.txt");
    std::string body((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(body, "x");

    EXPECT_EQ(Hog_EditorCopyName(7, 0), "./images/hog/hog_007.saved_000.txt");
}

} // namespace
