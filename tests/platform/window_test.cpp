// tests/platform/window_test.cpp — start-up from the environment seams, the headless window
// states, message boxes on the console, touch injection and quitting by signal.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "platform/plat.h"

namespace {

// Sets the seams for one test and shuts the layer down after it.
class WindowTest : public ::testing::Test {
protected:
    // Only the environment is prepared here. Each test calls PlatSys_Init itself, because some
    // change the variables first.
    void SetUp() override {
        unsetenv("GLINTROW_DESKTOP");
        unsetenv("GLINTROW_SEED");
        setenv("GLINTROW_HEADLESS", "1", 1);
    }
    void TearDown() override {
        // Runs after a failed assertion too, and after tests that have already shut down, so it
        // relies on a second shutdown being harmless.
        PlatSys_Shutdown();
        unsetenv("GLINTROW_HEADLESS");
        unsetenv("GLINTROW_DESKTOP");
        unsetenv("GLINTROW_SEED");
    }
};

struct DesktopCase {
    const char* value;       // nullptr: unset
    int         w, h;
    // Whether start-up must print something to stderr; a refused value does not make PlatSys_Init
    // fail.
    bool        complains;
};

TEST_F(WindowTest, DesktopSizeComesFromTheEnvironmentOrTheHeadlessDefault) {
    // A bad value is dropped whole, never used in part: "1280" gives 1920x1080, and so does
    // "1280x720junk". The separator may be a capital X, and 99999999999 is there because it does
    // not fit a 32-bit int.
    const DesktopCase cases[] = {
        {nullptr, 1920, 1080, false},  {"1280x720", 1280, 720, false}, {"800X600", 800, 600, false},
        {"1280", 1920, 1080, true},    {"x720", 1920, 1080, true},     {"0x720", 1920, 1080, true},
        {"1280x720junk", 1920, 1080, true}, {"-5x10", 1920, 1080, true}, {"99999999999x1", 1920, 1080, true},
    };
    for (const DesktopCase& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value) setenv("GLINTROW_DESKTOP", c.value, 1);
        else unsetenv("GLINTROW_DESKTOP");
        // The capture ends right after PlatSys_Init, so only its output counts as a complaint.
        // GoogleTest allows one stderr capture at a time, so each round must close its own.
        testing::internal::CaptureStderr();
        ASSERT_TRUE(PlatSys_Init());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(!err.empty(), c.complains) << err;
        int w = 0, h = 0;
        PlatWindow_DesktopSize(&w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        // Shutting down here lets the next round start up afresh with its own value.
        PlatSys_Shutdown();
    }
}

TEST_F(WindowTest, HeadlessSettingsSeedAndVirtualClock) {
    setenv("GLINTROW_SEED", "1234", 1);
    ASSERT_TRUE(PlatSys_Init());
    EXPECT_TRUE(PlatSys_Settings().headless);
    EXPECT_TRUE(PlatSys_Settings().seed_given);
    EXPECT_EQ(PlatSys_Settings().seed, 1234u);
    EXPECT_TRUE(PlatTime_IsVirtual());
    // the headless driver is software whatever is asked, and a flip is one 16 ms frame
    ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_OPENGL, 320, 200, true));
    EXPECT_EQ(PlatDraw_Driver(), PLAT_DRIVER_SOFTWARE);
    EXPECT_FALSE(PlatWindow_Fullscreen());
    uint32_t t0 = PlatTime_Ms();
    PlatDraw_Flip(true);
    PlatDraw_Flip(false);
    // Two flips of 16 ms each, whichever argument they were given.
    EXPECT_EQ(PlatTime_Ms() - t0, 32u);
    // without a display the modes are the usual ones that fit the desktop, and the desktop itself
    std::vector<PlatDisplayMode> modes = PlatDraw_DisplayModes();
    ASSERT_FALSE(modes.empty());
    bool has_desktop = false;
    for (const PlatDisplayMode& m : modes) {
        // SetUp left GLINTROW_DESKTOP unset, so the limit is the default 1920x1080.
        EXPECT_LE(m.w, 1920);
        EXPECT_LE(m.h, 1080);
        has_desktop = has_desktop || (m.w == 1920 && m.h == 1080);
    }
    EXPECT_TRUE(has_desktop);
    PlatSys_Shutdown();
    EXPECT_FALSE(PlatDraw_ScreenOpen());
    EXPECT_FALSE(PlatTime_IsVirtual());
    PlatSys_Shutdown();                              // twice is fine

    // A parser that stopped at the first letter would accept this as 12. The whole text must be a
    // number, or the seed counts as not given.
    setenv("GLINTROW_SEED", "12ab", 1);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(PlatSys_Init());
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(PlatSys_Settings().seed_given);
}

TEST_F(WindowTest, HeadlessStatesAreActiveAndVisible) {
    ASSERT_TRUE(PlatSys_Init());
    PlatWindow_SetTitle("Glintrow Frostdale");
    PlatWindow_PumpEvents();
    EXPECT_FALSE(PlatWindow_Suspended());
    EXPECT_FALSE(PlatWindow_Minimised());
    EXPECT_TRUE(PlatWindow_Visible());
    EXPECT_FALSE(PlatWindow_Maximised());
    EXPECT_FALSE(PlatWindow_TouchAvailable());
}

TEST_F(WindowTest, HeadlessMessageBoxPrintsAndAnswersTheDefault) {
    ASSERT_TRUE(PlatSys_Init());
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatWindow_MessageBox("Missing", "Continue checking?", PLAT_MSG_YESNO, 0), 0);
    EXPECT_EQ(PlatWindow_MessageBox("Missing", "Continue checking?", PLAT_MSG_YESNO, 1), 1);
    // An OK box answers 1 even with a default of 0, while the yes/no boxes above return the
    // default they were passed.
    EXPECT_EQ(PlatWindow_MessageBox("Note", "Saved.", PLAT_MSG_OK, 0), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Missing"), std::string::npos);
    EXPECT_NE(err.find("Continue checking?"), std::string::npos);
    EXPECT_NE(err.find("Saved."), std::string::npos);
}

TEST_F(WindowTest, SignalsAndScriptsAskToQuit) {
    ASSERT_TRUE(PlatSys_Init());
    EXPECT_FALSE(PlatWindow_QuitAsked());
    // raise returns only after the handler has run, so the flag can be checked at once. With no
    // handler in place, the signal's default action would end the test program.
    std::raise(SIGTERM);
    EXPECT_TRUE(PlatWindow_QuitAsked());
    // Cleared between the three ways of asking, or a later check would pass on the earlier
    // request.
    PlatWindow_ClearQuit();
    std::raise(SIGINT);
    EXPECT_TRUE(PlatWindow_QuitAsked());
    PlatWindow_ClearQuit();
    PlatWindow_AskQuit();
    EXPECT_TRUE(PlatWindow_QuitAsked());
    PlatWindow_ClearQuit();
}

TEST_F(WindowTest, InjectedTouchReachesTheHook) {
    ASSERT_TRUE(PlatSys_Init());
    int got_x = -1, got_y = -1, got_flags = 0, calls = 0;
    // The hook refers to this test's local variables, so it must be removed before the test
    // returns.
    PlatWindow_SetTouchHook([&](int x, int y, int flags) {
        got_x = x;
        got_y = y;
        got_flags = flags;
        ++calls;
    });
    PlatWindow_InjectTouch(10, 20, 0x2 | 0x8 | 0x10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got_x, 10);
    EXPECT_EQ(got_y, 20);
    // 0x2 + 0x8 + 0x10 is 0x1A: the flags arrive together and unchanged.
    EXPECT_EQ(got_flags, 0x1A);
    PlatWindow_SetTouchHook(nullptr);
    // Injecting without a hook must be harmless, and the unchanged count shows that the old one is
    // gone.
    PlatWindow_InjectTouch(1, 1, 0x4);
    EXPECT_EQ(calls, 1);
}

}  // namespace
