// tests/scenes/hog_motion_test.cpp — scene objects stepped frame by frame through their
// rotations, scale pulses, motions, free flights and cycles across the screen, the push of the
// motion vectors, the position copy, and the font and place of their text line.
#include "tests/scenes/hog_fixture.h"
#include "tests/scenes/hog_object.h"

#include <cmath>
#include <vector>

#include "fx/fx.h"

namespace {

// Calls the rotation, scale, motion and text handlers directly on objects made by hand, without a
// scene script or input pass, one call per 16 ms frame. Most tests set a kind, a duration and a
// target, run a number of frames and compare the result with a value worked out from the frame
// count. A handler takes the position from the time before it advances that time, so after n
// frames the drawn value belongs to n - 1 steps. Objects join a shared pool, which the table tests
// empty after each case. HogTextTest adds loaded fonts and a record of the text drawn.
class HogMotionTest : public HogTest {
protected:
    void SetUp() override
    {
        HogTest::SetUp();
        Trig_InitTables();                  // the swings read the sine table
    }
    static HOGObj* Make(int id, float x = 400, float y = 300) { return Hog_TestObject(id, x, y); }
    static void Steps(HOGObj* o, int n, int (*handler)(HOGObj*))
    {
        // The handler's return value is dropped, and a call stands for one frame of the current
        // length.
        for (int i = 0; i < n; ++i) handler(o);
    }
};

// ---- rotation --------------------------------------------------------------------------------

TEST_F(HogMotionTest, SwingGoesFromPhaseZeroToTheTopThenSwingsBetweenTheTwoEnds)
{
    HOGObj* o = Make(1);
    o->rotation_type = 4;
    // At 90 degrees a second the phase moves 1.44 degrees a frame, so the first climb from 0 to
    // 270 takes 188 frames.
    o->rotation_duration = o->current_rotation_duration = 90;   // degrees of phase per second
    o->angle_orig = 10;
    o->angle2 = 40;
    std::vector<int> turns;                 // the phases at which the swing turned
    int dir = 0;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 1200; ++i) {
        Hogobj_handle_rotations(o);
        // Frame 200 is past the first turn at 270, so the extremes are those of the steady swing
        // between 270 and 90.
        if (i > 200) {                      // once past the first climb from phase 0
            lo = std::min(lo, o->angle);
            hi = std::max(hi, o->angle);
        }
        // A change of direction marks a turn; the phase is read in the same frame, when it has
        // just been stopped at the end it reached.
        if (o->rotation_direction != dir) {
            dir = o->rotation_direction;
            turns.push_back((int)o->rotation_current_time);
        }
    }
    // Three turns must exist before they are indexed below.
    ASSERT_GE(turns.size(), 3u);
    EXPECT_EQ(turns[0], 270);
    EXPECT_EQ(turns[1], 90);
    EXPECT_EQ(turns[2], 270);
    // at phase 270 the object is at its home angle, at 90 at angle2
    EXPECT_NEAR(lo, 10, 0.1);
    // The swing is a sine around 25 with a reach of 15: the sine is -1 at phase 270, giving 10,
    // and 1 at phase 90, giving 40.
    EXPECT_NEAR(hi, 40, 0.1);
}

TEST_F(HogMotionTest, RotationKinds)
{
    // duration 160 ms, 16 ms frames: the tenth frame reaches the end
    const struct { int kind, frames; float angle; float time; int dir; bool trigger; } cases[] = {
        { 1, 5, 10 - 30 * (64.0f / 160), 80, 0, false },
        { 1, 10, 10 - 30 * (144.0f / 160), 160, 0, true },  // turns away from angle2, then triggers
        { 1, 14, 10 - 30, 160, 0, true },                  // and stays
        { 5, 14, 10 - 30, 160, 0, false },                 // the same without the trigger
        { 2, 10, 10 + 30 * (144.0f / 160), 0, 0, false },  // back to 0, again
        { 2, 11, 10, 16, 0, false },
        { 3, 10, 10 + 30 * (144.0f / 160), 160, 1, false },// turns round at the end ...
        { 3, 12, 10 + 30 * (144.0f / 160), 128, 1, false },
        { 3, 20, 10 + 30 * (16.0f / 160), 0, 0, false },   // ... and at 0
        { 6, 10, 0, 0, 0, false },                         // not a kind: nothing moves
    };
    // Frame 5 shows the rule for the angle: the time has reached 80, but the angle was taken at
    // 64, so kind 1 gives 10 - 30 * 0.4 = -2. Kind 3 turns round at 160 on frame 10; frame 11
    // draws 160, and frame 12 draws 144 and leaves the time at 128.
    for (const auto& c : cases) {
        HOGObj* o = Make(1);
        o->rotation_type = c.kind;
        o->rotation_duration = o->current_rotation_duration = 160;
        o->angle_orig = 10;
        o->angle2 = 40;
        Steps(o, c.frames, Hogobj_handle_rotations);
        EXPECT_NEAR(o->angle, c.angle, 0.01) << "kind " << c.kind << " frames " << c.frames;
        EXPECT_NEAR(o->rotation_current_time, c.time, 0.01) << "kind " << c.kind << " frames " << c.frames;
        EXPECT_EQ(o->rotation_direction, c.dir) << "kind " << c.kind << " frames " << c.frames;
        // The trigger shows as the finished state, which kind 1 sets and kind 5 does not.
        EXPECT_EQ(o->Finished(), c.trigger) << "kind " << c.kind << " frames " << c.frames;
        Hog_FreeObjects();
        // The pool count is set to 0 by hand after the objects are freed, so the next case begins
        // with an empty pool.
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogMotionTest, RandomDurationsAreNeverZero)
{
    HOGObj* o = Make(1);
    // The smallest duration shows the lower limit: a result of 0 would later stand as the divisor
    // of a time fraction.
    o->rotation_duration = o->scale_duration = o->motion_duration = 1;
    o->random_speed = 0.2f;                 // 1 .. 0.2 would truncate to 0
    for (int i = 0; i < 50; ++i) {
        Hogobj_set_random_rotation_duration(o);
        Hogobj_set_random_scale_duration(o);
        Hogobj_set_random_motion_duration(o);
        EXPECT_GE(o->current_rotation_duration, 1);
        EXPECT_GE(o->current_scale_duration, 1);
        EXPECT_GE(o->current_motion_duration, 1);
    }
    o->random_speed = 0;                    // no spread: the duration itself
    o->rotation_duration = 700;
    Hogobj_set_random_rotation_duration(o);
    EXPECT_EQ(o->current_rotation_duration, 700);
    // A spread of 2 gives durations from the value itself up to twice that, here 700 to 1400.
    o->random_speed = 2;
    for (int i = 0; i < 50; ++i) {
        Hogobj_set_random_rotation_duration(o);
        EXPECT_GE(o->current_rotation_duration, 700);
        EXPECT_LE(o->current_rotation_duration, 1400);
    }
}

// ---- scaling -----------------------------------------------------------------------------------

TEST_F(HogMotionTest, ScaleKinds)
{
    // Kind 1 grows toward scale2, from 1 to 1.4 at 64 of 160 ms, where the rotation of the same
    // number turns away from its target. The times are compared exactly, since the scale keeps
    // them in whole milliseconds. Kind 7 is no scaling and changes nothing.
    const struct { int kind, frames; float scale; int time, dir; } cases[] = {
        { 1, 5, 1 + 1 * (64.0f / 160), 80, 0 },
        { 1, 14, 2, 160, 0 },
        { 2, 10, 1 + 144.0f / 160, 0, 0 },
        { 3, 10, 1 + 144.0f / 160, 160, 1 },
        { 3, 12, 1 + 144.0f / 160, 128, 1 },
        { 7, 10, 1, 0, 0 },
    };
    for (const auto& c : cases) {
        HOGObj* o = Make(1);
        o->scale_type = c.kind;
        o->scale_duration = o->current_scale_duration = 160;
        o->scale2 = 2;
        Steps(o, c.frames, Hogobj_handle_scales);
        EXPECT_NEAR(o->scale, c.scale, 0.001) << "kind " << c.kind << " frames " << c.frames;
        EXPECT_EQ(o->scale_current_time, c.time) << "kind " << c.kind << " frames " << c.frames;
        EXPECT_EQ(o->scale_direction, c.dir) << "kind " << c.kind << " frames " << c.frames;
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogMotionTest, ScalePulseTurnsAtTheSameEndsAsTheSwing)
{
    HOGObj* o = Make(1);
    o->scale_type = 4;
    o->scale_duration = o->current_scale_duration = 180;
    o->scale_orig = 1;
    o->scale2 = 1.5f;
    std::vector<int> turns;
    int dir = 0;
    float lo = 10, hi = 0;
    for (int i = 0; i < 600; ++i) {
        Hogobj_handle_scales(o);
        lo = std::min(lo, o->scale);
        hi = std::max(hi, o->scale);
        if (o->scale_direction != dir) {
            dir = o->scale_direction;
            turns.push_back(o->scale_current_time);
        }
        // Checked in every frame, the first climb included; the small margin is for float
        // rounding.
        EXPECT_GE(o->scale, 1 - 1e-4);
        EXPECT_LE(o->scale, 1.5 + 1e-4);
    }
    ASSERT_GE(turns.size(), 2u);
    // For this kind scale_current_time holds the phase in degrees, not milliseconds.
    EXPECT_EQ(turns[0], 270);
    EXPECT_EQ(turns[1], 90);
    // it swings the whole way: near the home scale at phase 270, near scale2 at phase 90
    EXPECT_LT(lo, 1.01f);
    EXPECT_GT(hi, 1.49f);
}

TEST_F(HogMotionTest, EaseInStartsSlowAndGainsTwoTenthsPerSecond)
{
    HOGObj* o = Make(1);
    o->scale_type = 5;
    o->scale_duration = o->current_scale_duration = 1000;
    o->scale_easein = 0.1f;
    o->scale2 = 3;
    Hogobj_handle_scales(o);
    // 16 * 0.1 is 1.6, cut to 1 because the time is a whole number.
    EXPECT_EQ(o->scale_current_time, 1);    // 16 ms at a tenth of the speed
    EXPECT_NEAR(o->scale_easein, 0.1f + 0.016f * 0.2f, 1e-5);
    int frames = 1;
    // The time is read after each call, so the loop stops on the frame that completes the scaling.
    while (o->scale_current_time < 1000 && frames < 100000) {
        Hogobj_handle_scales(o);
        ++frames;
        // The ease is a share of normal speed and may not pass 1, or the scaling would run faster
        // than its duration says.
        EXPECT_LE(o->scale_easein, 1.0f);
    }
    // 1000 ms of progress at an ease of 0.1 + 0.2 t takes about 2.7 s, far more than the 63 frames
    // of a plain scaling; each step is truncated, so a little longer
    EXPECT_GE(frames, 169);
    EXPECT_LE(frames, 200);
    // The ease is put back to its starting 0.1 at the end, so a further scaling begins slowly
    // again.
    EXPECT_NEAR(o->scale_easein, 0.1f, 1e-6);
    // One more frame is needed: the last one drew the scale for the time before its own step, and
    // this one draws the full 3.
    Hogobj_handle_scales(o);
    EXPECT_FLOAT_EQ(o->scale, 3);
}

// ---- motion ------------------------------------------------------------------------------------

TEST_F(HogMotionTest, MotionEnds)
{
    // home (100, 100), target (260, 200), 160 ms: the motion ends on the tenth frame
    const struct { const char* what; int type; bool finished; int frames; float x; int type_after;
                   bool trigger; int home_x; float target_x; } cases[] = {
        { "one-way, halfway", 0x2, false, 5, 100 + 160 * 64.0f / 160, 0x2, false, 100, 260 },
        { "one-way ends and triggers", 0x2, false, 10, 100 + 160 * 144.0f / 160, 0, true, 100, 260 },
        { "one-way without trigger", 0x2 | 0x40, false, 10, 100 + 160 * 144.0f / 160, 0, false, 100, 260 },
        { "back and forth swaps", 0x4, false, 10, 260, 0x4, false, 260, 100 },
        { "back and forth on a finished one ends", 0x4, true, 10, 100 + 160 * 144.0f / 160, 0, true, 100, 260 },
        { "loop jumps home and triggers", 0x8, false, 10, 100, 0x8, true, 100, 260 },
        { "loop without trigger", 0x8 | 0x40, false, 10, 100, 0x8 | 0x40, false, 100, 260 },
    };
    // 0x2 goes one way, 0x4 back and forth, 0x8 loops, and 0x40 added to them holds back the
    // trigger. On frame 10 a one-way motion has drawn 100 + 160 * 0.9 = 244, and its type becomes
    // 0, so later frames leave it there.
    for (const auto& c : cases) {
        HOGObj* o = Make(5, 100, 100);
        o->motion_type = c.type;
        o->motion_duration = o->current_motion_duration = 160;
        o->x2 = 260;
        o->y2 = 200;
        // A back-and-forth object that is already finished ends its motion at the next end instead
        // of swapping home and target.
        if (c.finished) o->states |= HOG_ST_FINISHED;
        Steps(o, c.frames, Hogobj_handle_motions);
        EXPECT_NEAR(o->x, c.x, 0.01) << c.what;
        EXPECT_EQ(o->motion_type, c.type_after) << c.what;
        // Left out for the object that began finished, since the state would prove nothing about
        // the trigger.
        if (!c.finished) { EXPECT_EQ(o->Finished(), c.trigger) << c.what; }
        // A swap exchanges home and target, so 100 and 260 change places; in the other cases both
        // stay as they were.
        EXPECT_EQ(o->x_orig, c.home_x) << c.what;
        EXPECT_FLOAT_EQ(o->x2, c.target_x) << c.what;
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogMotionTest, ScaleFollowsTheMotionUnlessItHasItsOwnKind)
{
    // Kind 7 does no scaling of its own, yet any kind other than 0 is enough to keep the motion
    // from driving the scale.
    for (int own : {0, 7}) {
        HOGObj* o = Make(1, 0, 0);
        o->motion_type = 0x2;
        o->motion_duration = o->current_motion_duration = 160;
        o->x2 = 160;
        o->scale2 = 2;
        o->scale_type = own;
        // The sixth frame draws the time 80, half of 160, so a scale that follows goes from 1
        // halfway to 2.
        Steps(o, 6, Hogobj_handle_motions);
        EXPECT_NEAR(o->scale, own ? 1.0f : 1.5f, 1e-4) << own;
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogMotionTest, FreeFlightSlowsToAStopAfterTwoSeconds)
{
    HOGObj* o = Make(1, 100, 500);
    o->motion_type = 0x800;
    // Long enough that the motion cannot run out before the object has stopped.
    o->motion_duration = o->current_motion_duration = 100000;
    // In a free flight x2 and y2 hold the velocity in pixels per second, not a target. 100 less 50
    // per second reaches 0 after 2 s, or 125 frames.
    o->x2 = 100;
    o->motion_slowdown = 50;
    int frames = 0;
    while (o->x2 > 0 && frames < 1000) {
        Hogobj_handle_motions(o);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.016, 2.0, 0.02);
    const float stop = o->x;
    EXPECT_NEAR(stop, 100 + 100 * 2.0 / 2, 2.0);   // the area under a velocity falling to 0 in 2 s
    // Once the velocity is 0 the slowdown must not push it below, or the object would creep back.
    Steps(o, 20, Hogobj_handle_motions);
    EXPECT_FLOAT_EQ(o->x, stop);
    EXPECT_FLOAT_EQ(o->y, 500);
}

TEST_F(HogMotionTest, FreeFlightDriftsAndANegativeVelocityAlsoStops)
{
    HOGObj* o = Make(1, 800, 500);
    o->motion_type = 0x800;
    o->motion_duration = o->current_motion_duration = 100000;
    // From -40 the slowdown works upward and stops at 0 after 1 s, having moved the object 40 * 1
    // / 2 = 20 px up.
    o->y2 = -40;
    o->motion_slowdown = 40;
    o->x_interf = 10;                       // a steady drift of 10 px/s to the right
    Steps(o, 125, Hogobj_handle_motions);   // 2 s
    EXPECT_FLOAT_EQ(o->y2, 0);
    EXPECT_NEAR(o->y, 500 - 20, 1.0);
    // The drift is not slowed: 10 px/s for the full 2 s gives 20 px, although x2 is 0.
    EXPECT_NEAR(o->x, 800 + 20, 0.5);
}

TEST_F(HogMotionTest, FaceTravelTurnsTheDrawingTowardTheTarget)
{
    // The y axis points down, so the angles run clockwise on screen: a target straight below is 90
    // degrees and one straight above is 270.
    const struct { float tx, ty, deg; } cases[] = {
        { 500, 300, 0 }, { 400, 500, 90 }, { 300, 300, 180 }, { 400, 100, 270 },
    };
    for (const auto& c : cases) {
        HOGObj* o = Make(1, 400, 300);
        o->motion_type = 0x2 | 0x100;
        // With 10 s to go the object has hardly moved, so the direction is still that of the whole
        // way.
        o->motion_duration = o->current_motion_duration = 10000;
        o->x2 = c.tx;
        o->y2 = c.ty;
        // Starting from 33 shows that the handler sets the rotation, also in the case whose answer
        // is 0.
        PlatDraw_SetRotation(33);
        Hogobj_handle_motions(o);
        EXPECT_NEAR(PlatDraw_GetRotation(), c.deg, 0.01) << c.tx << "," << c.ty;
        EXPECT_FLOAT_EQ(o->angle, 0);       // only the picture drawn this frame turns
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
    // The drawing rotation is shared by later drawing, so it is put back to 0.
    PlatDraw_SetRotation(0);
}

TEST_F(HogMotionTest, CopyPosDragsTheNamedObjectButNotItsOwnTwins)
{
    HOGObj* lead = Make(3, 100, 100);
    HOGObj* twin = Make(3, 700, 700);       // the same id as the lead: skipped
    HOGObj* other = Make(12, 900, 900);
    HOGObj* second = Make(12, 50, 50);      // only the first object of that id follows
    lead->motion_type = 0x2;
    lead->motion_duration = lead->current_motion_duration = 1600;
    lead->x2 = 500;
    lead->y2 = 300;
    lead->copy_pos = 12;
    twin->copy_pos = 0;
    for (int i = 0; i < 5; ++i) {
        Hogobj_handle_motions(lead);
        // Equal within the same call: the lead writes its new place into the follower after
        // moving, not a frame later.
        EXPECT_FLOAT_EQ(other->x, lead->x);
        EXPECT_FLOAT_EQ(other->y, lead->y);
    }
    EXPECT_FLOAT_EQ(twin->x, 700);
    EXPECT_FLOAT_EQ(second->x, 50);
    // Objects with the lead's own id are skipped, so naming that id moves nobody.
    lead->copy_pos = 3;                     // only twins carry that id: nothing follows
    Hogobj_handle_motions(lead);
    EXPECT_FLOAT_EQ(twin->x, 700);
}

TEST_F(HogMotionTest, VectorPushMovesByTheFractionOfTheForce)
{
    Hog_Vectors[1] = new HOGObj_Vector();
    Hog_Vectors[1]->X = 400;
    Hog_Vectors[1]->Y = 300;
    Hog_Vectors[1]->range = 1000;
    Hog_Vectors[1]->Intensity = 2;
    Hog_Vectors[1]->speed_X = 30;
    Hog_Vectors[1]->speed_Y = -10;
    // Cleared first, so that the values read below come from this one call at the object's own
    // place.
    Vector_ForceX = Vector_ForceY = 0;
    HogVector_Force(1, 450, 300);
    const float fx = Vector_ForceX, fy = Vector_ForceY;
    // With no force the checks below would pass on an object that never moved.
    ASSERT_NE(fx, 0);

    HOGObj* o = Make(1, 450, 300);
    o->motion_type = 0x80;                  // any motion kind; a cycle with no direction stands still
    o->inside_screen = 1;
    // The whole part picks the vector and the fraction is the share of its force, applied as
    // pixels per second: force * 0.5 * 0.016 for one frame.
    o->part_vector_sensitivity = 1.5f;      // vector 1, half its force
    Hogobj_handle_motions(o);
    EXPECT_NEAR(o->x, 450 + fx * 0.5f * 0.016f, 1e-3);
    EXPECT_NEAR(o->y, 300 + fy * 0.5f * 0.016f, 1e-3);

    HOGObj* p = Make(2, 450, 300);
    p->motion_type = 0x80;
    p->inside_screen = 1;
    p->part_vector_sensitivity = 2.5f;      // vector 2 only: there is none
    Hogobj_handle_motions(p);
    // Vector 1 still acts at this point, so standing still shows that a missing vector is not
    // replaced by another.
    EXPECT_FLOAT_EQ(p->x, 450);
    // Empties the global slot, so that no later object is pushed by this vector.
    Hog_Vectors[1] = nullptr;
}

TEST_F(HogMotionTest, CycleReentersFromTheOtherSide)
{
    // directions whose y part has the other sign than its x part come back in as well
    const struct { float dx, dy; } dirs[] = { { 14, 0 }, { 14, -7 }, { 14, 7 }, { -14, 7 }, { 0, 10 }, { 0, -10 } };
    for (const auto& d : dirs) {
        // The object starts in the middle of the 1680 by 1050 screen, so every direction has room
        // to leave.
        HOGObj* o = Make(1, 840, 525);
        o->motion_type = 0x80;
        o->motion_duration = o->current_motion_duration = 20;
        o->x2 = d.dx;
        o->y2 = d.dy;
        int left = -1, back = -1;
        float reentry_x = 0, reentry_y = 0;
        for (int i = 0; i < 2000 && back < 0; ++i) {
            // Read before the call, because the handler changes it. A step from 1 to 0 is the
            // exit, which an object still at its initial 0 cannot fake.
            const int was = o->inside_screen;
            Hogobj_handle_motions(o);
            if (was == 1 && o->inside_screen == 0 && left < 0) {
                left = i;
                // In the frame of the exit the handler has already moved the object to the side it
                // will come in from, so this is the re-entry place.
                reentry_x = o->x;
                reentry_y = o->y;
            }
            if (left >= 0 && i > left && o->inside_screen == 1) back = i;
        }
        // Without an exit the re-entry position would still be 0, and comparing it would mean
        // nothing.
        ASSERT_GE(left, 0) << d.dx << "," << d.dy;
        EXPECT_GE(back, 0) << "never came back: " << d.dx << "," << d.dy;
        // placed just outside the screen, on the side it moves in from
        if (d.dx > 0) { EXPECT_LT(reentry_x, 20 + 1) << d.dy; }
        if (d.dx < 0) { EXPECT_GT(reentry_x, 1680 - 21) << d.dy; }
        if (d.dx == 0 && d.dy > 0) { EXPECT_LT(reentry_y, 10 + 1); }
        if (d.dx == 0 && d.dy < 0) { EXPECT_GT(reentry_y, 1050 - 11); }
        // A level path has no vertical part, so the object returns at exactly its home height.
        if (d.dy == 0) { EXPECT_FLOAT_EQ(reentry_y, 525) << "at its home height"; }
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogMotionTest, CycleReentryResetsScaleAndAngleThatReachedTheirEnds)
{
    HOGObj* o = Make(1, 840, 525);
    o->motion_type = 0x80;
    o->motion_duration = o->current_motion_duration = 20;
    o->x2 = 50;
    o->scale = 1.7f;                        // scale2 == scale_orig: back to the home scale
    o->angle = 25;
    // The angle equals angle2, which marks the rotation as complete, so the re-entry takes it back
    // to angle_orig and its time to 0.
    o->angle2 = 25;
    o->angle_orig = 5;
    o->rotation_current_time = 400;
    o->random_delay_stop = 300;
    // Set by hand, since the loop below runs while the object counts as inside and ends on the
    // frame it leaves.
    o->inside_screen = 1;
    for (int i = 0; i < 2000 && o->inside_screen == 1; ++i) Hogobj_handle_motions(o);
    EXPECT_FLOAT_EQ(o->scale, 1);
    EXPECT_FLOAT_EQ(o->angle, 5);
    EXPECT_FLOAT_EQ(o->rotation_current_time, 0);
    // Leaving draws a new delay between 1 and random_delay_stop, never 0.
    EXPECT_GE(o->current_random_delay_start, 1);
    EXPECT_LE(o->current_random_delay_start, 300);
}

// ---- the text line -----------------------------------------------------------------------------

class HogTextTest : public HogMotionTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, then the fonts that the text handler needs.
        HogMotionTest::SetUp();
        // Keeps whatever the font loading writes to stderr out of the test output.
        testing::internal::CaptureStderr();
        Fonts_Load();
        testing::internal::GetCapturedStderr();
        PlatDraw_TextRecord = &texts;
    }
    void TearDown() override
    {
        // The record points at a member of this fixture, so it is unhooked before that member is
        // destroyed.
        PlatDraw_TextRecord = nullptr;
        HogMotionTest::TearDown();
    }
    std::vector<PlatTextCall> texts;
};

TEST_F(HogTextTest, FontFollowsTheScale)
{
    // The scale is cut to a whole number and used as the font index, held between 0 and 43: 12.7
    // gives 12, 44 and 300 give 43, and -2 gives 0.
    const struct { float scale; int font; } cases[] = {
        { -2, 0 }, { 0, 0 }, { 0.9f, 0 }, { 12.7f, 12 }, { 43, 43 }, { 44, 43 }, { 300, 43 },
    };
    for (const auto& c : cases) {
        HOGObj* o = Make(1);
        o->string1 = 5;
        o->txt_string1 = "Frost";
        o->scale = c.scale;
        o->scale2 = 1;
        // An index that no case expects, so the value read afterwards was set by this call.
        Font_Current = -1;
        hogobj_handle_txt(o, 0, 0);
        EXPECT_EQ(Font_Current, c.font) << c.scale;
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogTextTest, WhatTheLineShowsAndWhere)
{
    Hog_TaggedLeft = 4;
    // string1 works as a switch: 0 draws nothing, a positive value draws txt_string1, and -1 and
    // -999 draw numbers even though a text is set.
    const struct { int string1, mode; const char* text; } cases[] = {
        { 0, 0, nullptr },                  // no line
        { 7, 0, "Snow lantern" },
        { -1, 0, "4" },                     // the tagged objects still to find
        { -999, 0, "2336" },                // the state bits in decimal
    };
    for (const auto& c : cases) {
        HOGObj* o = Make(1, 100, 50);
        o->string1 = c.string1;
        o->txt_string1 = "Snow lantern";
        o->states = 2336;
        o->scale = 20;
        o->scale2 = 1;
        texts.clear();
        hogobj_handle_txt(o, 0, 0);
        if (!c.text) {
            EXPECT_TRUE(texts.empty());
        } else {
            // Exactly one call must be recorded before the first is read.
            ASSERT_EQ(texts.size(), 1u) << c.string1;
            EXPECT_EQ(texts[0].text, c.text);
            // Object places are in design pixels; the text is drawn at the scaled place plus the
            // layout offset, cut to whole pixels.
            EXPECT_NEAR(texts[0].x, (int)(100 * X_upscale + Layout_Offset_X), 0.5);
            EXPECT_NEAR(texts[0].y, (int)(50 * Y_upscale + Layout_Offset_Y), 0.5);
        }
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogTextTest, HandleModesPlaceTheText)
{
    const float px = (int)(300 * X_upscale + Layout_Offset_X), py = (int)(200 * Y_upscale + Layout_Offset_Y);
    for (int mode = 0; mode < 4; ++mode) {
        HOGObj* o = Make(1, 300, 200);
        o->string1 = 9;
        // The long line cannot fit a width of 120 in one piece, so mode 2 has to wrap it.
        o->txt_string1 = mode == 2 ? "a long line of winter words to wrap" : "Icicle";
        o->img_handle_mode = mode;
        // In mode 2 img_dx is the width that the lines have to stay within.
        o->img_dx = 120;
        o->img_dy = 200;
        o->scale = 20;
        o->scale2 = 1;
        texts.clear();
        Font_Current = -1;
        hogobj_handle_txt(o, 0, 0);
        // The first recorded line is read next, so there must be one.
        ASSERT_FALSE(texts.empty()) << mode;
        const PlatTextCall& t = texts[0];
        // A recorded call holds the left and top edge, so half the width or height is added where
        // a mode centres. Mode 0 starts at the point, mode 1 centres both ways, and mode 3 centres
        // across with its top at the point.
        switch (mode) {
        case 0: EXPECT_NEAR(t.x, px, 0.5); EXPECT_NEAR(t.y, py, 0.5); break;
        case 1: EXPECT_NEAR(t.x + t.w / 2.0, px, 1.0); EXPECT_NEAR(t.y + t.h / 2.0, py, 1.0); break;
        case 2:
            EXPECT_GT(texts.size(), 1u);    // wrapped into lines within the width
            for (const auto& l : texts) {
                EXPECT_NEAR(l.x, px, 0.5);
                EXPECT_LE(l.w, 120);
            }
            EXPECT_LE(Font_Current, 35);    // fitted, from font 35 down
            break;
        case 3: EXPECT_NEAR(t.x + t.w / 2.0, px, 1.0); EXPECT_NEAR(t.y, py, 0.5); break;
        }
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

} // namespace
