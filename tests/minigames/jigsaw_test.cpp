// tests/minigames/jigsaw_test.cpp — the jigsaw: cutting a picture, the shuffle, selects, swaps
// and turns with the right press's order, fixed slices, the completion and its sounds, refusing
// a picture that cannot be cut, and the way back to the caller.
#include "tests/minigames/jsp_fixture.h"

#include <set>

TEST_F(JigsawTest, KindFourCutsA348x464PictureInto18SlicesOf116x77)
{
    Start(4);
    EXPECT_EQ(Game_Mode, GAME_MODE_JIGSAW);
    EXPECT_EQ(Jsp_NX, 3);
    EXPECT_EQ(Jsp_NY, 6);
    EXPECT_EQ(Jsp_SliceW, 116);
    EXPECT_EQ(Jsp_SliceH, 77);
    EXPECT_EQ(Jigsaw_SliceCount(), 18);
    int id = 0;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 6; ++r) {
            JSP_Slice* s = S(c, r);
            EXPECT_EQ(s->id, id++) << "ids in storage order, column by column";
            EXPECT_EQ(s->x_orig, 116.0f * c);
            EXPECT_EQ(s->y_orig, 77.0f * r);
            ASSERT_EQ(PlatDraw_ImageWidth(s->img), 116);
            ASSERT_EQ(PlatDraw_ImageHeight(s->img), 77);
            PlatPixmap pm;
            ASSERT_TRUE(PlatDraw_ImageToPixmap(s->img, 0, pm));
            for (auto [i, j] : {std::pair{0, 0}, {115, 0}, {0, 76}, {115, 76}, {57, 40}})
                EXPECT_EQ(pm.Get(i, j), Jsp_TestPixel(116 * c + i, 77 * r + j)) << c << "," << r << " at " << i << "," << j;
        }
    // the last two rows of the picture (462, 463) are in no slice
    PlatPixmap last;
    ASSERT_TRUE(PlatDraw_ImageToPixmap(S(0, 5)->img, 0, last));
    EXPECT_EQ(last.Get(0, 76), Jsp_TestPixel(0, 461));
}

TEST_F(JigsawTest, KindsPickTheirGrids)
{
    const struct { int kind, c, r; } grids[] = {{1, 2, 4}, {2, 3, 4}, {3, 3, 5}, {4, 3, 6}, {0, 2, 4}, {9, 2, 4}};
    for (auto g : grids) {
        int c, r;
        Jigsaw_KindGrid(g.kind, &c, &r);
        EXPECT_EQ(std::make_pair(c, r), std::make_pair(g.c, g.r)) << "kind " << g.kind;
    }
    EXPECT_EQ(Jigsaw_PicturePath(7), "./images/jigsaw/jigsaw_image_07.jpg");
}

TEST_F(JigsawTest, AnRgbPictureGivesOpaqueSlices)
{
    PlatPixmap pm;
    pm.w = 40;
    pm.h = 80;
    pm.rgb24 = true;
    pm.px.assign(40 * 80, 0x00336699u);             // no alpha in the stored pixels
    ASSERT_EQ(Jigsaw_StartWithPicture(PlatDraw_ImageFromPixmap(pm, 0), 2, 4), 1);
    PlatPixmap slice;
    ASSERT_TRUE(PlatDraw_ImageToPixmap(S(1, 3)->img, 0, slice));
    EXPECT_EQ(slice.Get(5, 5), 0xFF336699u);
}

TEST_F(JigsawTest, TheShuffleTurnsEverySliceAndPlacesEachOnADifferentCell)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        PlatRand_Seed(seed);
        Start(1 + seed % 4);
        std::set<std::pair<float, float>> cells;
        for (int c = 0; c < Jsp_NX; ++c)
            for (int r = 0; r < Jsp_NY; ++r) {
                const JSP_Slice* s = S(c, r);
                EXPECT_TRUE(s->angle_crt == 90 || s->angle_crt == 180 || s->angle_crt == 270) << "seed " << seed;
                EXPECT_EQ(s->fixed, 0);
                EXPECT_EQ(s->angle_target, s->angle_crt);
                cells.insert({s->x_crt, s->y_crt});
            }
        EXPECT_EQ((int)cells.size(), Jsp_NX * Jsp_NY) << "seed " << seed << ": two slices share a cell";
        EXPECT_EQ(Jigsaw_FixedCount(), 0);
        Game_Mode = GAME_MODE_CASTLE;
    }
}

TEST_F(JigsawTest, ASwapKeepsAnglesAndATurnedSliceOnItsCellStaysLooseUntilUpright)
{
    Start(1);
    AllHome();
    JSP_Slice *a = S(0, 0), *b = S(1, 0);
    Put(a, 1, 0, 90);                               // a lies on b's cell, turned
    Put(b, 0, 0, 180);                              // b lies on a's cell, upside down
    Press(1, 0, false);                             // select a
    EXPECT_EQ(Jsp_Selected, a);
    EXPECT_EQ(Played(4), 1);
    Press(0, 0, false);                             // swap with b
    EXPECT_EQ(Jsp_Selected, nullptr);
    EXPECT_EQ(a->angle_crt, 90.0f);
    EXPECT_EQ(b->angle_crt, 180.0f);
    EXPECT_EQ(a->x_crt, a->x_orig);
    EXPECT_EQ(b->x_crt, b->x_orig);
    EXPECT_EQ(a->fixed + b->fixed, 0) << "home but turned: not fixed";
    EXPECT_EQ(Played(3), 1);

    Press(0, 0, false);                             // select a again, turn it upright
    for (int turn = 0; turn < 2; ++turn) Press(5, 5, true);   // the pointer may be anywhere
    EXPECT_EQ(a->angle_crt, 270.0f);
    EXPECT_EQ(a->fixed, 0);
    Press(5, 5, true);
    EXPECT_EQ(a->angle_crt, 0.0f);
    EXPECT_EQ(a->fixed, 1);
    EXPECT_EQ(Jsp_Selected, nullptr) << "a fixed slice lets go of the selection";
    EXPECT_EQ(Played(5), 3);
    EXPECT_EQ(Jsp_Solved, 0) << "b is still upside down";
}

TEST_F(JigsawTest, AFixedSliceCanNeitherBeSelectedNorSwapped)
{
    Start(1);
    AllHome();
    Put(S(1, 1), 1, 2, 90);
    Put(S(1, 2), 1, 1, 90);
    Press(0, 3, false);                             // a fixed slice clicks
    EXPECT_EQ(Jsp_Selected, nullptr);
    EXPECT_EQ(Played(6), 1);
    Press(1, 2, false);                             // select S(1, 1)
    ASSERT_EQ(Jsp_Selected, S(1, 1));
    Press(0, 3, false);                             // a fixed slice is no swap partner
    EXPECT_EQ(Jsp_Selected, S(1, 1));
    EXPECT_EQ(S(0, 3)->x_crt, S(0, 3)->x_orig);
    EXPECT_EQ(S(0, 3)->y_crt, S(0, 3)->y_orig);
}

// A right press while one slice is selected, the pointer on another loose slice: the slices take
// the press in storage order, and a swap uses up the press for those that follow.
TEST_F(JigsawTest, ARightPressTurnsAndSwapsInStorageOrder)
{
    struct Case {
        const char* what;
        int sel_c, sel_r, other_c, other_r;
        bool turned;
    } cases[] = {
        {"the other slice comes first: swap, no turn", 1, 0, 0, 0, false},
        {"the selected slice comes first: turn, then swap", 0, 0, 1, 0, true},
    };
    for (const Case& k : cases) {
        Start(1);
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 4; ++r) Put(S(c, r), c, r, 90);
        JSP_Slice *sel = S(k.sel_c, k.sel_r), *other = S(k.other_c, k.other_r);
        Press(k.sel_c, k.sel_r, false);
        ASSERT_EQ(Jsp_Selected, sel) << k.what;
        Press(k.other_c, k.other_r, true);
        EXPECT_EQ(sel->angle_crt, k.turned ? 180.0f : 90.0f) << k.what;
        EXPECT_EQ(other->angle_crt, 90.0f) << k.what;
        EXPECT_EQ(sel->x_crt, other->x_orig) << k.what << ": swapped";
        EXPECT_EQ(other->x_crt, sel->x_orig) << k.what << ": swapped";
        EXPECT_EQ(Jsp_Selected, nullptr) << k.what;
        Game_Mode = GAME_MODE_CASTLE;
    }
}

TEST_F(JigsawTest, TheLastSwapFixesBothPlaysRightTwiceAndCompleteOnceThenShinesAndReturns)
{
    Start(4);
    AllHome();
    Put(S(2, 5), 0, 0, 0);
    Put(S(0, 0), 2, 5, 0);
    Press(0, 0, false);
    Fx_RecordReset();
    Press(2, 5, false);
    EXPECT_EQ(Jigsaw_FixedCount(), 18);
    EXPECT_EQ(Played(1), 2);
    EXPECT_EQ(Played(2), 1);
    EXPECT_EQ(Played(3), 1);
    EXPECT_EQ(Jsp_Solved, 1);
    EXPECT_EQ(Jsp_EndTimer, JSP_SHINE_MS);
    ASSERT_NE(Jigsaw_Buttons, nullptr);
    EXPECT_EQ(Jigsaw_Buttons->states & (BTN_ST_DISABLED | BTN_ST_HIDDEN), BTN_ST_DISABLED | BTN_ST_HIDDEN);
    EXPECT_GT(Gfx_CountLive(), 18 * 50) << "a trail of stars round every slice";

    // nothing more happens on a further press; the shine runs out and the caller's mode returns
    Press(1, 1, false);
    EXPECT_EQ(Played(2), 1);
    Frame_ms = 16;
    int frames = 0;
    while (Game_Mode == GAME_MODE_JIGSAW && frames < 400) {
        Jigsaw_Frame();
        ++frames;
    }
    EXPECT_EQ(Game_Mode, GAME_MODE_CASTLE);
    EXPECT_NEAR(frames, JSP_SHINE_MS / 16, 2);
}

TEST_F(JigsawTest, APictureThatCannotBeCutIsRefusedAndTheModeStays)
{
    EXPECT_EQ(Jigsaw_Start("./images/jigsaw/no_such_picture.jpg", 2, 4), 0);
    EXPECT_EQ(Jigsaw_StartWithPicture(Jsp_TestPicture(1, 3), 2, 4), 0);
    EXPECT_EQ(Jigsaw_StartWithPicture(nullptr, 2, 4), 0);
    EXPECT_EQ(Game_Mode, GAME_MODE_CASTLE);
    EXPECT_EQ(Jigsaw_SliceCount(), 0);
    // the smallest picture that can be cut gives one-pixel slices
    EXPECT_EQ(Jigsaw_StartWithPicture(Jsp_TestPicture(2, 4), 2, 4), 1);
    EXPECT_EQ(Jsp_SliceW * Jsp_SliceH, 1);
}
