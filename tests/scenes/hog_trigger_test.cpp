// tests/scenes/hog_trigger_test.cpp — the trigger machine and the completion test: links by id,
// finish ranges, restarts, chains of finish_end, the next scene, group masters, objects the scene
// need not wait for, the completion conversation and which bonus box opens.
#include "tests/scenes/hog_fixture.h"

#include "flow/flow.h"

namespace {

// Builds a small running scene from script text, so that a test can trigger single objects with
// HogObj_ApplyTrigger and then step Hog_CheckCompletion by hand. The progress is read from
// hog_completed, which goes from 0 over 1 to 2. Most blocks say states=0, because the reader's
// default of 0x120 would bring in the 0x20 bit.
class HogTriggerTest : public HogTest {
protected:
    void Scene(const std::string& header, const std::string& blocks)
    {
        LoadRunning(header, blocks);
        // The bonus is cleared after loading, since reading a header sets it. With no bonus and no
        // conversation the completion test can reach 2 without a dialog in between; a test that
        // wants gold sets it after this call.
        Match_HOG_Money_Bonus = 0;
    }
    static HOGObj* Id(int id) { return Hog_FindById(id); }
};

} // namespace

TEST_F(HogTriggerTest, AFadeLinkShowsTheOtherObjectWithoutTriggeringIt)
{
    // The minus sign in trigger_fade=-12 is part of the link: the object shown is number 12. It
    // starts with states=4, the invisible bit, so becoming visible is the work of the link.
    Scene("", Block("id=1; states=0; trigger_fade=-12;") +
              Block("id=12; states=4; fade_frame_delay=50; fading_type=5;"));
    HogObj_ApplyTrigger(Id(1), 0);
    HOGObj* o = Id(12);
    EXPECT_FALSE(o->Invisible());
    EXPECT_EQ(o->fading_type, 7);
    EXPECT_EQ(o->img_current_fade_state, 1);
    // This bit is set by the link and does not come from the script, whose fading_type=5 has no
    // 0x40 in it.
    EXPECT_EQ(o->fading_condition, 0x40);
    for (int f = 0; f < 10; ++f) GObj_DrawAll();
    EXPECT_FALSE(o->Finished()) << "the end of its fade does not trigger it";
}

TEST_F(HogTriggerTest, AFinishRangeFinishesEveryObjectOfIt)
{
    // trigger_start_range is the first id of the range and finish_range the last, both included:
    // 15 to 20 finish and 21 is there to stay open. Object 17 differs by 0x124, which is 0x120
    // plus the invisible bit 4.
    std::string blocks = Block("id=1; states=0; trigger_start_range=15; finish_range=20; trigger_start=99;");
    for (int id = 15; id <= 21; ++id)
        blocks += Block("id=" + std::to_string(id) + "; states=0; new_state_when_finished=" +
                        std::to_string(id == 17 ? 0x124 : 0x120) + ";");
    Scene("", blocks);
    HogObj_ApplyTrigger(Id(1), 0);
    for (int id = 15; id <= 20; ++id) EXPECT_TRUE(Id(id)->Finished()) << id;
    EXPECT_FALSE(Id(21)->Finished());
    EXPECT_EQ(Id(17)->fading_type, 6) << "its finish state is invisible: it fades out";
    EXPECT_FALSE(Id(17)->Invisible()) << "while staying visible";
    EXPECT_EQ(Id(17)->img_fade_frame_delay, 1000);
    // The range is cleared once it has been used.
    EXPECT_EQ(Id(1)->finish_range, 0);
}

TEST_F(HogTriggerTest, AutoResetCountsDownAndStartsAgain)
{
    Scene("", Block("id=1; states=0; auto_reset=2; new_state_when_start=256;"));
    HOGObj* o = Id(1);
    // The first trigger takes the count from 2 to 1. The second uses it up and it is filled again
    // to 2, so the pattern repeats; the object is restarted both times.
    const int expected[] = {1, 2, 1, 2};
    for (int want : expected) {
        HogObj_ApplyTrigger(o, 0);
        EXPECT_EQ(o->auto_reset, want);
        EXPECT_FALSE(o->Finished()) << "started again";
    }
}

TEST_F(HogTriggerTest, CircularFinishEndLinksEnd)
{
    Scene("", Block("id=1; states=0; finish_end=2;") + Block("id=2; states=0; finish_end=1;") +
              Block("id=3; states=0; finish_end=3;"));
    // Object 1 finishes 2, and 2 names 1 again. The chain has to stop there, or this call would
    // not return.
    HogObj_ApplyTrigger(Id(1), 0);
    EXPECT_TRUE(Id(1)->Finished());
    EXPECT_TRUE(Id(2)->Finished());
    HogObj_ApplyTrigger(Id(3), 0);
    EXPECT_TRUE(Id(3)->Finished()) << "naming itself does nothing more";
}

TEST_F(HogTriggerTest, TriggerHogCompletesAndNamesTheNextScene)
{
    Scene("", Block("id=1; states=0; trigger_hog=7;") + Block("id=2; states=0;"));
    // Object 2 is still unfinished: trigger_hog completes the scene without waiting for the rest.
    // The trigger itself only reaches 1, and the next completion test makes it 2.
    HogObj_ApplyTrigger(Id(1), 0);
    EXPECT_EQ(Hog_NextScene, 7);
    EXPECT_EQ(hog_completed, 1);
    Hog_CheckCompletion();
    EXPECT_EQ(hog_completed, 2);
}

TEST_F(HogTriggerTest, CompletionWaitsForMandatoryObjectsAndGroups)
{
    Scene("", Block("id=1; states=0; group_id=4;") + Block("id=2; states=0; group_id=4; group_master=1;") +
              Block("id=3; states=0; non_mandatory=1;"));
    Hog_CheckCompletion();
    EXPECT_EQ(hog_completed, 0);
    HogObj_ApplyTrigger(Id(1), 0);
    // This single test both finishes the group master and completes the scene, so the master must
    // be dealt with before the open objects are judged.
    Hog_CheckCompletion();
    EXPECT_TRUE(Id(2)->Finished()) << "the master finishes in the first test after its group";
    EXPECT_EQ(hog_completed, 2) << "only a non-mandatory object is left; no bonus, no conversation";
    EXPECT_TRUE(Hog_state[1] & 2);
}

TEST_F(HogTriggerTest, TheCompletionConversationComesOneTestLater)
{
    Scene("dialog_on_completion=5;", Block("id=1; states=0;"));
    HogObj_ApplyTrigger(Id(1), 0);
    // The first test holds at 1 while the conversation is due. It has to be closed before the
    // second test can go on to 2.
    Hog_CheckCompletion();
    EXPECT_EQ(hog_completed, 1);
    while (Dlg_AnyOpen()) Dlg_Close();
    Hog_CheckCompletion();
    EXPECT_EQ(hog_completed, 2);
}

TEST_F(HogTriggerTest, StartingRestoresTheStartState)
{
    Scene("", Block("id=1; states=0; pos_x=10; pos_y=20; scale=2; alpha=0.5; trigger_start=3; fade_frame_delay=40; "
                    "fading_type=9; fading_loops=3; anim_type=1; animated_object=1;"));
    HOGObj* o = Id(1);
    // Each running value is moved away from its start value first, so that a field the restart
    // leaves alone fails below.
    o->x = 99; o->scale = 4; o->alpha = 0.1f; o->trigger_start = 0; o->fading_loops = 0; o->img_current_frame = 2;
    o->states |= HOG_ST_INVISIBLE | HOG_ST_FINISHED;
    HogObj_StartObject(o);
    EXPECT_EQ(o->x, 10);
    EXPECT_EQ(o->scale, 2);
    EXPECT_EQ(o->alpha, 0.5f);
    EXPECT_EQ(o->trigger_start, 3);
    EXPECT_EQ(o->fading_loops, 3);
    EXPECT_EQ(o->fading_direction, 1);
    EXPECT_EQ(o->img_current_fade_state, 1);
    EXPECT_EQ(o->img_current_frame, 0);
    EXPECT_FALSE(o->Invisible());
}

TEST_F(HogTriggerTest, AScenesGoldOpensTheTimeBonusBoxOnlyForAQuickTimedLevel)
{
    // The style 0x9 has bit 1 set as the relaxed case has, but bit 8 too, and still gets the time
    // box; a check of bit 1 alone would fail this row. One used hint is allowed and two are not.
    const struct { const char* name; int style, hints_used, hint_on, skipped, running; const char* box; } cases[] = {
        { "timed, one hint", 0, 1, 1, 0, 1, "Dlg_HogTimeBonus" },
        { "both maniac bits", 0x9, 0, 1, 0, 1, "Dlg_HogTimeBonus" },
        { "relaxed", 1, 0, 1, 0, 1, "Dlg_HogGoldBonus" },
        { "two hints", 0, 2, 1, 0, 1, "Dlg_HogGoldBonus" },
        { "no hint button", 0, 0, 0, 0, 1, "Dlg_HogGoldBonus" },
        { "skipped", 0, 0, 1, 2, 1, "Dlg_HogGoldBonus" },
        { "no level", 0, 0, 1, 0, 0, "Dlg_HogGoldBonus" },
    };
    // These are globals shared with other tests, so the old values are put back at the end.
    const int keep_style = Relaxed_Mode, keep_running = level_is_running;
    for (const auto& c : cases) {
        Scene(c.hint_on ? "hint_on" : "", Block("id=1; states=0;") + Block("id=2; states=0; non_mandatory=1;"));
        Match_HOG_Money_Bonus = 40;
        Relaxed_Mode = c.style;
        Hog_HintUsed = c.hints_used;
        hog_skipped_mode = c.skipped;
        level_is_running = c.running;
        Coef_Gold = 1.5f;
        // The first test runs with object 1 still open and must open no box. After it is finished
        // the amount is 40 * 1.5 = 60.
        Hog_CheckCompletion();
        EXPECT_EQ(Dlg_NameList(), "") << c.name << ": object 1 is still to find";
        HogObj_ApplyTrigger(Id(1), 0);
        Hog_CheckCompletion();
        EXPECT_EQ(hog_completed, 1) << c.name;
        EXPECT_EQ(HogGoldBonus_Amount, 60) << c.name;
        EXPECT_EQ(Dlg_NameList(), c.box) << c.name;
        while (Dlg_AnyOpen()) Dlg_Close();
        Hog_FreeObjects();
    }
    Match_HOG_Money_Bonus = 0;
    Relaxed_Mode = keep_style;
    level_is_running = keep_running;
    Hog_HintUsed = 0;
    hog_skipped_mode = 0;
    Coef_Gold = 1;
}
