// tests/scenes/hog_input_test.cpp — the pointer on a scene: pixel-exact hover with its probe
// ring, the front-most object, drags that snap to their target, drops, clicks that find objects,
// wrong clicks, forced finishes after a skip and started ranges.
#include "tests/scenes/hog_fixture.h"

#include <algorithm>

namespace {

class HogInputTest : public HogTest {
protected:
    void Scene(const std::string& header, const std::string& blocks)
    {
        LoadRunning(header, blocks);
        // Some tests load several scenes in a loop, so a drag or a running skip must not pass from
        // one scene to the next. A test that wants a skip therefore sets Hog_ForceFinish after
        // this call.
        Hog_HeldObj = nullptr;
        Hog_ForceFinish = 0;
        Hog_ForceFinishTimer = 0;
    }
    // One frame of the scene's input pass with the pointer at (x, y).
    void Step(int x, int y, int press = 0, int release = 0)
    {
        // The pointer has to be in place before the update that reads it. Press and release mark a
        // single frame: a drag goes on through steps with both at 0 until a step passes release =
        // 1.
        Pointer(x, y, press, release);
        Hog_UpdateObjects();
    }
    void Click(int x, int y)
    {
        Step(x, y, 1, 0);
        Step(x, y, 0, 1);
    }
    static bool Hovered(int slot) { return (HOG_Pool[slot]->states & HOG_ST_HOVERED) != 0; }
    static int Calls(const std::string& prefix)
    {
        // rfind with position 0 matches at the start of the string and nowhere else, so a bare
        // function name counts its calls whatever the arguments were.
        return (int)std::count_if(Scenes_StandinCalls.begin(), Scenes_StandinCalls.end(),
                                  [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
};

} // namespace

TEST_F(HogInputTest, AlphaTenIsHitAndNineIsNot)
{
    Picture("a9.png", 40, 40, false, 9);
    Picture("a10.png", 40, 40, false, 10);
    Scene("", Block("id=1; img=a9.png; pos_x=200; pos_y=200; upscaling=3; states=0;") +
              Block("id=2; img=a10.png; pos_x=400; pos_y=200; upscaling=3; states=0;"));
    Step(200, 200);
    EXPECT_FALSE(Hovered(0));
    Step(400, 200);
    EXPECT_TRUE(Hovered(1));
    // The step at (400, 200) hits slot 1 alone, so the hover count is 1.
    EXPECT_EQ(Hog_HoverCount, 1);
}

TEST_F(HogInputTest, TheProbeRingReachesFourPixelsOrTwelveOnTouch)
{
    Picture("half.png", 40, 40, true);      // the left half is clear: opaque from x = 200
    Scene("", Block("id=1; img=half.png; pos_x=200; pos_y=200; upscaling=3; states=0;"));
    // The cases sit on both sides of each limit, measured from the first opaque column at 200.
    // With the mouse 197 is 3 px away and hits, 195 is 5 px away and misses; on touch 190 is 10 px
    // away and hits, 187 is 13 px away and misses.
    const struct { int x; int touch; bool hit; } cases[] = {
        { 197, 0, true }, { 195, 0, false }, { 190, 1, true }, { 187, 1, false },
    };
    for (const auto& c : cases) {
        Touch_screen_ready = c.touch;
        Touch_Flags = c.touch ? 0x10 : 0;
        Step(c.x, 200);
        EXPECT_EQ(Hovered(0), c.hit) << "pointer at " << c.x << (c.touch ? " on touch" : "");
    }
    // Both are globals, put back so that later tests probe with the short mouse ring.
    Touch_screen_ready = 0;
    Touch_Flags = 0;
}

TEST_F(HogInputTest, BackgroundSizedObjectsHoverOnlyInJigsawScenes)
{
    // The picture is just 20 px high, so its width of 1001 is enough to count as background-sized.
    Picture("wide.png", 1001, 20);
    for (const bool jigsaw : {false, true}) {
        Scene(jigsaw ? "jigsaw_on" : "", Block("id=1; img=wide.png; pos_x=800; pos_y=300; upscaling=3; states=0;"));
        Step(800, 300);
        EXPECT_EQ(Hovered(0), jigsaw);
    }
}

TEST_F(HogInputTest, UnclickableIsHoveredButNotCounted)
{
    Picture("p.png", 40, 40);
    Scene("", Block("id=1; img=p.png; pos_x=200; pos_y=200; upscaling=3; states=0; unclickable=1; pos_z=3;"));
    Step(200, 200);
    EXPECT_TRUE(Hovered(0));
    EXPECT_EQ(Hog_HoverCount, 0);
    // The hover depth stays at Hog_MaxZ instead of taking the object's 3, so an unclickable object
    // does not claim the front-most place.
    EXPECT_EQ(Hog_HoverZ, Hog_MaxZ);
}

TEST_F(HogInputTest, ADropIsRefusedWhileItsPrerequisiteIsUnfinished)
{
    Picture("p.png", 40, 40);
    // snap_target=2 names the object with id 2, which stays unfinished because it lies at (900,
    // 900), off the path of the drag.
    Scene("", Block("id=1; img=p.png; pos_x=200; pos_y=200; upscaling=3; states=2048; x2=600; y2=300; snap_target=2; dialog_if_wrong=7;") +
              Block("id=2; img=p.png; pos_x=900; pos_y=900; upscaling=3; states=0;"));
    Step(200, 200, 1, 0);
    // Five moves from (280, 220) to (600, 300), so the pointer ends exactly on the target and
    // distance cannot be what refuses the drop.
    for (int k = 1; k <= 5; ++k) Step(200 + 80 * k, 200 + 20 * k);
    Step(600, 300, 0, 1);
    EXPECT_FALSE(Obj(0)->Finished());
    // Either form of refusal passes: the object is still in hand, or it was let go with an x other
    // than 600.
    EXPECT_TRUE(Obj(0)->Held() || Obj(0)->x != 600) << "not placed";
}

TEST_F(HogInputTest, ASkipFinishesOneObjectEvery250Ms)
{
    Picture("p.png", 40, 40);
    std::string blocks;
    for (int i = 1; i <= 3; ++i)
        blocks += Block("id=" + std::to_string(i) + "; img=p.png; pos_x=" + std::to_string(100 * i) +
                        "; pos_y=100; upscaling=3; states=0; folder_if_complete=50; invobj_if_complete=" + std::to_string(i) + ";");
    Scene("", blocks);
    Hog_ForceFinish = 1;
    int finished_at[3] = {-1, -1, -1};
    for (int f = 0; f < 60; ++f) {
        // The pointer is parked away from the three objects, so whatever finishes was finished by
        // the skip and not by a click.
        Step(1500, 1000);
        // Step runs just the object pass, so the test counts the timer down itself. After a finish
        // at frame 0, fifteen more frames take it from 250 to 10 and the sixteenth to -6, which
        // lets frame 16 finish the next object.
        Hog_ForceFinishTimer = Hog_Trunc(Hog_ForceFinishTimer - Frame_ms);
        // Notes the first frame at which an object is finished; -1 means not yet.
        for (int i = 0; i < 3; ++i)
            if (finished_at[i] < 0 && Obj(i)->Finished()) finished_at[i] = f;
    }
    EXPECT_EQ(finished_at[0], 0);
    EXPECT_EQ(finished_at[1], 16) << "250 ms of 16 ms frames later";
    EXPECT_EQ(finished_at[2], 32);
}

TEST_F(HogInputTest, AStartRangeStartsOnceAndSavesTheCopy)
{
    Scene("", Block("id=1; states=32; trigger_start=5; trigger_start_range=7;") +
              Block("id=5; states=36; new_state_when_start=256;") + Block("id=6; states=36; new_state_when_start=256;") +
              Block("id=7; states=36; new_state_when_start=256;") + Block("id=8; states=36; new_state_when_start=256;"));
    Step(900, 900);
    // Slots 1 to 3 hold ids 5, 6 and 7, both ends of the range included. Their 36 is replaced by
    // new_state_when_start, not combined with it.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Obj(i)->states, 256) << "object " << Obj(i)->id;
    // Id 8 lies past the range: it keeps its 36 and merely has 256 added, giving 292.
    EXPECT_EQ(Obj(4)->states, 36 | 256);
    // The trigger is cleared once used, which keeps the next pass from starting the range again.
    EXPECT_EQ(Obj(0)->trigger_start, 0);
    // One save covers the whole range, not one for each object started.
    EXPECT_EQ(Calls("Hog_SaveFile(1,0,0)"), 1);
    // Puts the first object back into its startable state. A range that fired again would turn
    // this 36 into 256.
    Obj(1)->states = 36;
    Step(900, 900);
    EXPECT_EQ(Obj(1)->states, 36) << "started once";
}

TEST_F(HogInputTest, AClickFindsTheObjectWhichFadesOutInTwoFifthsOfASecond)
{
    Picture("p.png", 40, 40);
    Scene("", Block("id=1; img=p.png; pos_x=200; pos_y=200; upscaling=3; states=0; folder_if_complete=50; invobj_if_complete=1;") +
              Block("id=2; img=p.png; pos_x=600; pos_y=200; upscaling=3; states=0; folder_if_complete=50; invobj_if_complete=2;"));
    Click(200, 200);
    HOGObj* found = Obj(0);
    EXPECT_TRUE(found->states & HOG_ST_CLICKED);
    EXPECT_EQ(Hog_ClickState, 2);
    EXPECT_FALSE(Obj(1)->states & HOG_ST_CLICKED) << "the click went to the object under the pointer only";
    // Frames are counted after the release frame of the click: 25 frames of 16 ms are 400 ms. The
    // pointer rests elsewhere meanwhile, and alpha must be below 1 from the first of them.
    int gone_at = -1;
    for (int f = 1; f <= 40 && gone_at < 0; ++f) {
        Step(900, 900);
        if (found->Invisible()) gone_at = f;
        else EXPECT_LT(found->alpha, 1.0f) << "fading at frame " << f;
    }
    EXPECT_EQ(gone_at, 25) << "0.4 s of 16 ms frames";
    EXPECT_TRUE(found->Finished());
    // Neither block gives a pos_z, so both objects share one level, and removing the found one
    // leaves a count of 1.
    EXPECT_EQ(GObj_LevelCount(found->z), 1) << "taken off the z-list, the other one stays";
    Click(200, 200);
    EXPECT_EQ(Hog_ClickState, 1) << "a found object takes no second click";
}

TEST_F(HogInputTest, ADragOntoTheTargetSnapsPlacesAndFinishes)
{
    Picture("p.png", 40, 40);
    // the target is marked by a ring that takes no click
    Scene("", Block("id=1; img=p.png; pos_x=200; pos_y=200; pos_z=20; upscaling=3; states=2048; x2=600; y2=300; snap_dist=48;") +
              Block("id=2; img=p.png; pos_x=600; pos_y=300; pos_z=30; upscaling=3; states=544;"));
    HOGObj* o = Obj(0);
    // The counter is not reset by Scene, so the test compares with its value before the drag.
    const int wrong = Hog_WrongClicks;
    Step(205, 203, 1, 0);
    ASSERT_EQ(Hog_HeldObj, o);
    EXPECT_TRUE(o->Held());
    EXPECT_LT(o->z, 20) << "a held object comes to the front";
    // The last move puts the pointer at (555, 288). Less the grab offset of (5, 3) that is (550,
    // 285), about 52 px from the target and outside snap_dist.
    for (int k = 1; k <= 5; ++k) Step(205 + 70 * k, 203 + 17 * k);
    EXPECT_FALSE(o->flags & HOG_FL_SNAPPED) << "still far from the target";
    Step(640, 320);                         // 40 px right and 20 px down of the target: inside 48 px
    EXPECT_TRUE(o->flags & HOG_FL_SNAPPED);
    // While snapped, the object sits exactly on the target although the pointer is at (640, 320).
    EXPECT_EQ(o->x, 600);
    EXPECT_EQ(o->y, 300);
    Step(610, 305, 0, 1);                   // let go over the ring
    EXPECT_EQ(Hog_HeldObj, nullptr);
    EXPECT_FALSE(o->Held());
    EXPECT_TRUE(o->Finished());
    EXPECT_EQ(o->x, 600);
    EXPECT_EQ(o->z, 20) << "back on its own level";
    EXPECT_EQ(Hog_WrongClicks, wrong) << "the drop is no wrong click on the ring under it";
    EXPECT_EQ(Calls("HogFx_ClickRing"), 0);
}

TEST_F(HogInputTest, SnappingNeedsTheAngleWithinTwelveDegrees)
{
    Picture("p.png", 40, 40);
    // The difference is taken round the circle: 348 is 12 degrees short of a full turn and still
    // snaps, while 347 is 13 short and does not.
    for (const int turn : {12, 13, 348, 347}) {
        Scene("", Block("id=1; img=p.png; pos_x=200; pos_y=200; upscaling=3; states=2048; x2=600; y2=300; snap_dist=48; angle2=0;"));
        HOGObj* o = Obj(0);
        Step(200, 200, 1, 0);
        ASSERT_EQ(Hog_HeldObj, o);
        // Turned by hand after the grab, so the moves that follow already test the new angle.
        o->angle = (float)turn;
        for (int k = 1; k <= 5; ++k) Step(200 + 80 * k, 200 + 20 * k);
        const bool near = turn == 12 || turn == 348;
        EXPECT_EQ((o->flags & HOG_FL_SNAPPED) != 0, near) << "turned by " << turn;
        Step(600, 300, 0, 1);
        EXPECT_EQ(o->Finished(), near) << "turned by " << turn;
        Hog_FreeObjects();
    }
}

TEST_F(HogInputTest, AWrongClickIsAnsweredUnlessALaterObjectTakesIt)
{
    Picture("p.png", 40, 40);
    // slot 0 a decoration that takes no click; slot 1 a findable object under it at (600, 200)
    Scene("", Block("id=1; img=p.png; pos_x=200; pos_y=200; upscaling=3; states=512;") +
              Block("id=3; img=p.png; pos_x=600; pos_y=200; upscaling=3; states=512;") +
              Block("id=2; img=p.png; pos_x=600; pos_y=200; upscaling=3; states=0; folder_if_complete=50; invobj_if_complete=2;"));
    // Cleared so that a 1 further down proves this run played the dialog. The counter starts at 1,
    // which makes the next wrong click the second.
    Dialog_Seen[CONV_WRONG_CLICK] = 0;
    Hog_WrongClicks = 1;
    const int before = Hog_WrongClicks;
    // Slot 1 is the decoration and slot 2 the findable object at the same point. The pass may not
    // answer a wrong click at slot 1, because a later slot can still take it.
    Click(600, 200);
    EXPECT_EQ(Hog_ClickState, 2);
    EXPECT_EQ(Hog_WrongClicks, before) << "the object behind the decoration took the click";
    EXPECT_EQ(Calls("HogFx_ClickRing"), 0);
    Click(200, 200);
    EXPECT_EQ(Hog_ClickState, -1);
    EXPECT_EQ(Hog_WrongClicks, before + 1);
    EXPECT_EQ(Calls("HogFx_ClickRing"), 1);
    EXPECT_EQ(Dialog_Seen[CONV_WRONG_CLICK], 1) << "the second wrong click of the run still talks";
    Dialog_Seen[CONV_WRONG_CLICK] = 0;
    Step(200, 200);
    Click(200, 200);
    EXPECT_EQ(Calls("HogFx_ClickRing"), 2) << "the ring every time";
    EXPECT_EQ(Dialog_Seen[CONV_WRONG_CLICK], 0) << "the third is silent";
    Step(900, 900);
    Click(900, 900);
    EXPECT_EQ(Hog_WrongClicks, before + 2) << "a release over nothing is no wrong click";
}

TEST_F(HogInputTest, HoverReadsThePictureOfTheSceneNowLoaded)
{
    // the same file name and size, once opaque and once clear: what the hover test keeps of a
    // picture lives and goes with the scene that loaded it
    for (const int alpha : {255, 0, 255}) {
        Picture("p.png", 40, 40, false, alpha);
        Scene("", Block("id=1; img=p.png; pos_x=200; pos_y=200; upscaling=3; states=0;"));
        for (int k = 0; k < 3; ++k) {
            // The pointer moves to 195, 200 and 205, all inside the 40 px picture, so the later
            // moves also test what was kept from the first.
            Step(195 + 5 * k, 200);
            EXPECT_EQ(Hovered(0), alpha > 0) << "alpha " << alpha << ", move " << k;
        }
    }
}

TEST_F(HogInputTest, TheFourDrops)
{
    Picture("p.png", 40, 40);
    // a target object let go off its target, a movable one put down in the open, a movable one let
    // go over a cancelling area, and one dropped on its target
    const struct { const char* name; const char* block; int to_x, to_y; bool finished, invisible, home; } cases[] = {
        { "off its target", "states=0; x2=600; y2=300; invfolder_link=3; invobj_link=4;", 900, 700, false, true, true },
        { "movable, in the open", "states=2048;", 900, 700, false, false, false },
        { "movable, over the cancelling area", "states=2048; invfolder_link=3; invobj_link=4;", 1500, 900, false, true, true },
        { "on its target", "states=0; x2=600; y2=300;", 600, 300, true, false, false },
    };
    for (const auto& c : cases) {
        // The second object is the cancelling area. It stands at (1500, 900), where just the third
        // case lets go.
        Scene("", Block(std::string("id=1; img=p.png; pos_x=200; pos_y=200; upscaling=3; snap_dist=48; ") + c.block) +
                  Block("id=9; img=p.png; pos_x=1500; pos_y=900; upscaling=3; states=544; cancelling=1; img_handle_mode=1;"));
        HOGObj* o = Obj(0);
        // Cleared after the load, so that the inventory calls counted below come from the drop.
        Scenes_StandinCalls.clear();
        Step(200, 200, 1, 0);
        ASSERT_EQ(Hog_HeldObj, o) << c.name;
        // Multiplying before dividing by 5 makes the last move land exactly on the drop point.
        for (int k = 1; k <= 5; ++k) Step(200 + (c.to_x - 200) * k / 5, 200 + (c.to_y - 200) * k / 5);
        Step(c.to_x, c.to_y, 0, 1);
        EXPECT_EQ(Hog_HeldObj, nullptr) << c.name;
        EXPECT_FALSE(o->Held()) << c.name;
        EXPECT_EQ(o->Finished(), c.finished) << c.name;
        EXPECT_EQ(o->Invisible(), c.invisible) << c.name;
        // A refused drop sends the object home, hides it and hands it back through its links, 3
        // and 4 in the blocks. One left in the open stays where the pointer let go.
        if (c.home) {
            EXPECT_EQ(o->x, 200) << c.name << ": home again, in design pixels";
            EXPECT_EQ(o->y, 200) << c.name;
            EXPECT_GE(Calls("Inv_SetLinkState(3,4,1)"), 1) << c.name << ": given back to the inventory";
        } else if (!c.finished) {
            EXPECT_EQ(o->x, c.to_x) << c.name << ": where it was let go";
            EXPECT_EQ(o->y, c.to_y) << c.name;
        }
        Hog_FreeObjects();
    }
}
