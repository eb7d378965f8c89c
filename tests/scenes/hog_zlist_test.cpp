// tests/scenes/hog_zlist_test.cpp — the drawable z-list's order and links, the scene object's
// clickability and removal, and the design-to-screen transforms on three screens.
#include "tests/scenes/hog_fixture.h"

#include <vector>

namespace {

// Checks the z-list through drawables that record their own drawing: Tagged::Draw appends its tag
// to Order, so after GObj_DrawAll the vector shows the order in which the lists were walked. The
// lists and Order are globals, so ZListTest clears both before a test and resets the lists again
// after it. The HogModelTest cases record nothing and compare transforms, scales, click rules and
// removal with fixed values.
std::vector<int> Order;

class Tagged : public GObj {
public:
    explicit Tagged(int t, int level) : tag(t) { z = level; }
    Tagged(const Tagged&) = default;
    // The lists hold plain pointers, and a test's local objects die before TearDown runs, so each
    // one must unlink itself first.
    ~Tagged() override { Remove_From_ZList(); }
    int Draw() override
    {
        Order.push_back(tag);
        return 0;
    }
    int tag;
};

class ZListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GObj_ValidateOn = true;
        GObj_ResetAll();
        Order.clear();
    }
    void TearDown() override { GObj_ResetAll(); }
};

} // namespace

TEST_F(ZListTest, LevelsDrawBackToFrontAndEarlierInsertsInFront)
{
    Tagged a(1, 5), b(2, 5), c(3, 6), d(4, 0);
    // Higher levels are drawn first, and each level runs from tail to head: c at 6, then b and a
    // at 5, then d at 0. The first one inserted at a level is therefore drawn last and ends up in
    // front.
    for (Tagged* t : {&a, &b, &c, &d}) t->Insert_ZList_Last();
    GObj_DrawAll();
    EXPECT_EQ(Order, (std::vector<int>{3, 2, 1, 4}));

    a.Insert_ZList_Last();                  // already linked: moves to the tail, behind b
    Order.clear();
    GObj_DrawAll();
    EXPECT_EQ(Order, (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(GObj_LevelCount(5), 2);

    b.Insert_ZList_First();
    EXPECT_EQ(GObj_ZHeads[5], &b);
}

TEST_F(ZListTest, LevelsOutsideTheRangeAreNeverLinked)
{
    // These are the nearest values outside 0 to 127. Inserting such an object does nothing, and
    // removing it afterwards must be harmless too.
    Tagged lo(1, -1), hi(2, 128);
    for (Tagged* t : {&lo, &hi}) {
        t->Insert_ZList_Last();
        EXPECT_EQ(t->CheckAlreadyInList(), 0);
        t->Remove_From_ZList();
    }
    GObj_DrawAll();
    EXPECT_TRUE(Order.empty());
}

TEST_F(ZListTest, RemovingTheOnlyDrawableEmptiesTheLevel)
{
    Tagged a(1, 9);
    a.Insert_ZList_Last();
    EXPECT_EQ(a.CheckAlreadyInList(), 1);
    a.Remove_From_ZList();
    EXPECT_EQ(GObj_ZHeads[9], nullptr);
    EXPECT_EQ(GObj_ZTails[9], nullptr);
    EXPECT_EQ(GObj::ValidateList(9), 1);
    a.Remove_From_ZList();                  // not linked: nothing changes
    EXPECT_EQ(a.CheckAlreadyInList(), 0);
}

TEST_F(ZListTest, TypeNames)
{
    EXPECT_EQ(GObj::TypeToName(105), "Gfx Obj");
    EXPECT_EQ(GObj::TypeToName(100), "Castle Elem");
    EXPECT_EQ(GObj::TypeToName(7), "Unknown type = 7");
}

TEST_F(ZListTest, ABrokenLinkEndsTheProgram)
{
    // The threadsafe style runs the test again in a child process, so the broken list and the exit
    // stay there and the parent's lists are untouched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto broken = [] {
        Tagged a(1, 3), b(2, 3), c(3, 3);
        a.Insert_ZList_Last();
        b.Insert_ZList_Last();
        c.Insert_ZList_Last();
        // The real order is a, b, c, so the next of a is b and the check made on removal fails.
        c.z_prev = &a;                       // c's neighbour does not point back
        c.Remove_From_ZList();
    };
    EXPECT_DEATH(broken(), "my prev's next is not me!");
}

TEST_F(ZListTest, ALevelOfThreeThousandLoadsInLinearTime)
{
    GObj_ValidateOn = false;
    std::vector<Tagged> many;
    many.reserve(3000);
    for (int i = 0; i < 3000; ++i) many.emplace_back(i, 33);
    // Linking waits until the vector is full, because the lists keep element addresses and a
    // growing vector would move them.
    for (Tagged& t : many) t.Insert_ZList_Last();
    EXPECT_EQ(GObj_LevelCount(33), 3000);
    GObj_ValidateOn = true;
    EXPECT_EQ(GObj::ValidateList(33), 1);
}

using HogModelTest = HogTest;

TEST_F(HogModelTest, DesignToScreenOnThreeScreens)
{
    // Results are cut, not rounded: 100 * 1680 / 1024 = 164.06 gives 164, and 1000 * 1024 / 1680 =
    // 609.5 gives 609. The wide case only shifts, by (1920 - 1680) / 2 = 120 and (1080 - 1050) / 2
    // = 15.
    const struct { int w, h, wide, mode, x, y, ex, ey; } cases[] = {
        // the design screen: mode 3 leaves the point, modes 0 and 2 scale by the 1024 layout
        { 1680, 1050, 0, 3, 100, 50, 100, 50 },
        { 1680, 1050, 0, 0, 100, 50, 164, 68 },
        { 1680, 1050, 0, 1, 100, 50, 164, 68 },
        { 1680, 1050, 0, 9, 100, 50, 100, 50 },
        // 1024x768: mode 3 scales down to the screen, mode 0 not at all, mode 1 both
        { 1024, 768, 0, 3, 1680, 1050, 1024, 768 },
        { 1024, 768, 0, 0, 100, 50, 100, 50 },
        { 1024, 768, 0, 1, 1000, 500, 609, 365 },
        // wide full screen 1920x1080: the layout is centred
        { 1920, 1080, 1, 3, 100, 50, 220, 65 },
    };
    for (const auto& c : cases) {
        Screen(c.w, c.h, c.wide);
        int x = c.x, y = c.y;
        Hog_DesignToScreen(x, y, c.mode);
        EXPECT_EQ(x, c.ex) << c.w << "x" << c.h << " mode " << c.mode;
        EXPECT_EQ(y, c.ey) << c.w << "x" << c.h << " mode " << c.mode;
    }
}

TEST_F(HogModelTest, EffectiveScaleByUpscaling)
{
    HOGObj o;
    o.scale = 0.5f;
    o.upscaling = 2;
    EXPECT_FLOAT_EQ(HogObj_ScaleX(&o), 0.5f);
    o.upscaling = 3;
    EXPECT_FLOAT_EQ(HogObj_ScaleX(&o), 0.5f);
    // Before this both kinds of upscaling have a factor of 1; only a smaller screen tells them
    // apart.
    Screen(1024, 768, 0);
    o.upscaling = 2;
    EXPECT_FLOAT_EQ(HogObj_ScaleX(&o), 0.5f * X_upscale);
    o.upscaling = 3;
    EXPECT_FLOAT_EQ(HogObj_ScaleX(&o), 0.5f * 1024 / 1680.0f);
    EXPECT_FLOAT_EQ(HogObj_ScaleY(&o), 0.5f * 768 / 1050.0f);
    o.upscaling = 5;
    EXPECT_EQ(HogObj_ScaleX(&o), 0.0f);
}

TEST_F(HogModelTest, ClickableAndRemoved)
{
    HOGObj o;
    // The width limit lies between 1000, which is accepted below, and 1001.
    o.img_dx = 1001;
    o.img_dy = 20;
    Hog_EditorOn = 1;
    EXPECT_EQ(o.HOGObj_IsClickable(), 0) << "a background-sized object, even in the editor";
    Hog_EditorOn = 0;
    o.img_dx = 1000;
    o.states = HOG_ST_ENABLED;
    EXPECT_EQ(o.HOGObj_IsClickable(), 1);
    // Any one of these bits is enough to block a click on an enabled object.
    for (int bit : {HOG_ST_INVISIBLE, HOG_ST_FINISHED, HOG_ST_UNCLICKABLE}) {
        o.states = HOG_ST_ENABLED | bit;
        EXPECT_EQ(o.HOGObj_IsClickable(), 0) << bit;
    }
    o.states = HOG_ST_ENABLED;
    o.z = 12;
    o.Add_Or_Subtract_From_Z(1);
    EXPECT_EQ(o.CheckAlreadyInList(), 1);
    o.Remove_HOG_Obj();
    EXPECT_EQ(o.CheckAlreadyInList(), 0);
    EXPECT_EQ(o.states & HOG_ST_ENABLED, 0);
    // Edges are inclusive: sharing the corner 10,10 overlaps, while starting at 11 does not.
    EXPECT_EQ(Rect_Overlap(0, 0, 10, 10, 10, 10, 20, 20), 1);
    EXPECT_EQ(Rect_Overlap(0, 0, 10, 10, 11, 0, 20, 10), 0);
}
