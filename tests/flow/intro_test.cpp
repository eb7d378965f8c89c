// tests/flow/intro_test.cpp — the intro screen: its three scenes in their order with a fade through
// black between them, then the main menu; Esc, Enter or the skip button leave at once.
#include "tests/flow/frontend_fixture.h"

#include "flow/flow.h"

#include <string>
#include <vector>

namespace {

class IntroTest : public FrontEndTest {
protected:
    void TearDown() override
    {
        Fade_Alpha = 0;
        Intro_FadeState = INTRO_SHOWING;
        FrontEndTest::TearDown();
    }
    // One frame of the intro mode as the main loop runs it.
    void IntroFrame()
    {
        Frame_ms = 16;                      // as the main loop measures each frame (a scene's start
        Frame_dt_s = 0.016f;                // pre-runs its effects with longer steps)
        Frame();
        if (Game_Mode == GAME_MODE_INTRO) Intro_Update();
    }
};

// The scripts of the intro scenes are not written: each counts as finished, so the intro runs
// scene 1, fades out (1.25 s at 0.8 a second), scene 2 fades in, and so on to the menu.
TEST_F(IntroTest, TheScenesFollowEachOtherThroughBlackToTheMenu)
{
    Intro_Open();
    ASSERT_EQ(Game_Mode, GAME_MODE_INTRO);
    EXPECT_EQ(Intro_SceneIndex, 1);
    std::vector<int> indexes = { Intro_SceneIndex };
    int frames = 0;
    float max_alpha = 0;
    while (Game_Mode == GAME_MODE_INTRO && frames < 2000) {
        IntroFrame();
        ++frames;
        if (Intro_SceneIndex != indexes.back()) indexes.push_back(Intro_SceneIndex);
        max_alpha = std::max(max_alpha, Fade_Alpha);
    }
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
    EXPECT_EQ(indexes, (std::vector<int>{ 1, 2, 3 }));
    EXPECT_FLOAT_EQ(max_alpha, 1.0f);
    // three fades out of 1.25 s and two fades in of 1.25 s at 16 ms a frame
    EXPECT_NEAR(frames, 5 * 1250 / 16, 12);
}

TEST_F(IntroTest, EscAndEnterSkipEvenDuringAFade)
{
    for (int vk : { VK_ESCAPE, VK_RETURN }) {
        Intro_Open();
        for (int i = 0; i < 30; ++i) IntroFrame();    // fading out of the first scene
        ASSERT_EQ(Intro_FadeState, INTRO_FADING_OUT);
        Key(vk);
        IntroFrame();
        EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU) << vk;
    }
    // the next opening starts at the first scene, keeping the fade state left behind
    Intro_Open();
    EXPECT_EQ(Intro_SceneIndex, 1);
    EXPECT_FLOAT_EQ(Fade_Alpha, 0.0f);
    EXPECT_EQ(Intro_FadeState, INTRO_FADING_OUT);
}

TEST_F(IntroTest, TheSkipButtonLeavesAtOnce)
{
    Intro_Open();
    ASSERT_NE(Intro_SkipBtn, nullptr);
    EXPECT_EQ((int)Intro_SkipBtn->x, screen_dx - PlatDraw_ImageWidth(img_btn5_default) - 16);
    const int x = (int)((Intro_SkipBtn->hit_x_left + Intro_SkipBtn->hit_x_right) / 2);
    const int y = (int)((Intro_SkipBtn->hit_y_top + Intro_SkipBtn->hit_y_bottom) / 2);
    PlatInput_OnMouseMove(x, y);
    IntroFrame();
    PlatInput_OnMouseButton(1, true);
    IntroFrame();
    PlatInput_OnMouseButton(1, false);
    IntroFrame();
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
}

} // namespace
