// The loading screen: when the bar redraws, how far its fill reaches, the learned total (also a
// broken stored one), the publisher logos that may or may not be beside the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/headless_pack.h"
#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat.h"

namespace {

constexpr uint32_t BG = 0xFF203040u, FILL = 0xFF40C0FFu;

PlatImage* Solid(int w, int h, uint32_t argb)
{
    PlatPixmap pm;
    pm.w = w;
    pm.h = h;
    pm.px.assign(size_t(w) * h, argb);
    return PlatDraw_ImageFromPixmap(pm, 0);
}

class Loading : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("GLINTROW_HEADLESS", "1", 1);
        PlatSys_Init();
        dir = testing::TempDir() + "gfx_loading_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        ASSERT_TRUE(PlatFile_MakeDir(dir));
        saved_root = Resources_Root;
        saved_bin = ConfigBin_Path;
        Resources_Root = dir;
        ConfigBin_Path = dir + "config.bin";
        Loading_SaveTotal = ConfigBin_SaveLoadingTotal;     // as start-up sets it
        screen_dx = 1024;
        screen_dy = 768;
        Screen_Center_X = 512;
        Screen_Center_Y = 384;
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, screen_dx, screen_dy, false));
        PlatDraw_ResetState();
        bar_bg = Solid(640, 40, BG);
        bar_fill = Solid(640, 40, FILL);
        bar_frame = Solid(640, 40, 0x00000000u);      // fully transparent: shows what is below
        saved_imgs[0] = img_loading_bar_bg;
        saved_imgs[1] = img_loading_bar_fill;
        saved_imgs[2] = img_loading_bar_frame;
        saved_imgs[3] = img_loading_logo;
        img_loading_bar_bg = bar_bg;
        img_loading_bar_fill = bar_fill;
        img_loading_bar_frame = bar_frame;
        img_loading_logo = nullptr;
        Loading_Total = 100;
    }
    void TearDown() override
    {
        img_loading_bar_bg = saved_imgs[0];
        img_loading_bar_fill = saved_imgs[1];
        img_loading_bar_frame = saved_imgs[2];
        img_loading_logo = saved_imgs[3];
        PlatDraw_FreeImage(bar_bg);
        PlatDraw_FreeImage(bar_fill);
        PlatDraw_FreeImage(bar_frame);
        Resources_Root = saved_root;
        ConfigBin_Path = saved_bin;
        Loading_Active = 0;
        Loading_Total = LOADING_TOTAL_DEFAULT;
        LogoPub_Alpha = -1;
    }
    // Where the fill ends on the screen just drawn: the first bar pixel that is not fill colour.
    int FillWidth()
    {
        PlatPixmap pm;
        EXPECT_TRUE(PlatDraw_ReadScreen(pm));
        const int x0 = (screen_dx - 540) / 2, y = screen_dy - 48 + 20;
        int w = 0;
        while (x0 + w < screen_dx && pm.Get(x0 + w, y) == FILL) ++w;
        return w;
    }
    int StoredTotal()
    {
        std::string bytes;
        if (!PlatFile_ReadAll(ConfigBin_Path, bytes) || bytes.size() < 51812) return -1;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 51808;
        return int(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
    }
    std::string dir, saved_root, saved_bin;
    PlatImage *bar_bg = nullptr, *bar_fill = nullptr, *bar_frame = nullptr;
    PlatImage* saved_imgs[4] = {};
};

TEST_F(Loading, RedrawOnlyEvery50MsAndWhenTheBarMoves)
{
    struct Row { int since_ms, count, drawn, total, want; };
    const Row rows[] = {
        {49, 50, 0, 100, 0},          // too soon
        {50, 50, -1, 100, 1},         // nothing drawn yet
        {50, 10, 10, 100, 0},         // the bar has not moved
        {50, 11, 10, 540, 1},         // one step of 540 is one pixel
        {50, 11, 10, 541, 0},         // less than a pixel
        {50, 12, 10, 1000, 1},
        {500, 3, 1, 0, 1},            // a broken stored total reads as 410: 2 x 540 / 410 >= 1
    };
    PlatTime_Advance(10000000);                  // ten seconds into the run
    for (const Row& r : rows) {
        const int now = int(PlatTime_Ms());
        Loading_DrawnMs = r.drawn == -1 ? -1 : now - r.since_ms;
        Loading_Count = r.count;
        Loading_DrawnCount = r.drawn;
        Loading_Total = r.total;
        EXPECT_EQ(Loading_NeedsRedraw(), r.want) << r.since_ms << " ms, count " << r.count << " total " << r.total;
    }
}

TEST_F(Loading, FillGrowsFrom97To617Pixels)
{
    struct Row { int count, total, width; };
    const Row rows[] = {{0, 100, 97}, {50, 100, 357}, {100, 100, 617}, {1, 3, 97 + 173}};
    for (const Row& r : rows) {
        Loading_Count = r.count;
        Loading_Total = r.total;
        PlatDraw_Cls();
        Loading_Redraw();
        EXPECT_EQ(FillWidth(), r.width) << r.count << " of " << r.total;
        EXPECT_EQ(Loading_DrawnCount, r.count);
    }
}

TEST_F(Loading, MoreItemsThanExpectedFillTheBarAndTeachTheTotal)
{
    Loading_Begin();
    for (int i = 0; i < 130; ++i) Loading_Tick(1);
    EXPECT_EQ(Loading_Total, 130);
    Loading_Finish();
    EXPECT_EQ(Loading_Active, 0);
    EXPECT_EQ(FillWidth(), 617);                 // full, never further
    EXPECT_EQ(StoredTotal(), 130);
    Loading_Tick(5);                             // the bar is off: nothing counts
    EXPECT_EQ(Loading_Count, 130);
}

TEST_F(Loading, FewerItemsStopShortAndTeachTheSmallerTotal)
{
    Loading_Total = 100;
    Loading_Begin();
    for (int i = 0; i < 40; ++i) Loading_Tick(1);
    Loading_Finish();
    EXPECT_EQ(FillWidth(), 40 * 520 / 100 + 97);
    EXPECT_EQ(Loading_Total, 100);
    EXPECT_EQ(StoredTotal(), 100);
    Loading_Total = 40;                          // the next run starts from the count it reached
}

TEST_F(Loading, BrokenStoredTotalNeverDividesByZero)
{
    for (int total : {0, -7}) {
        Loading_Total = total;
        Loading_Begin();
        Loading_Finish();                        // no tick at all before the end
        EXPECT_EQ(Loading_Total, LOADING_TOTAL_DEFAULT);
        EXPECT_EQ(FillWidth(), 97);
    }
}

TEST_F(Loading, WithoutBarImagesOnlyCounting)
{
    img_loading_bar_bg = nullptr;
    Loading_Begin();
    Loading_Tick(3);
    Loading_Finish();
    EXPECT_EQ(Loading_Count, 3);
    EXPECT_EQ(Loading_DrawnCount, -1);
    EXPECT_EQ(StoredTotal(), 100);
}

TEST_F(Loading, ThePictureIsDrawnWhileTheBarRunsAndNotKeptAfter)
{
    img_loading_logo = Solid(1680, 1050, FILL);
    PlatDraw_MidHandle(img_loading_logo);
    Loading_Begin();
    Loading_Tick(50);
    PlatPixmap pm;
    ASSERT_TRUE(PlatDraw_ReadScreen(pm));
    EXPECT_EQ(pm.Get(512, 100), FILL);          // the picture covers the screen
    Loading_Finish();
    EXPECT_EQ(img_loading_logo, nullptr);        // never shown again: its pixels go back
}

TEST_F(Loading, NoPublisherLogos)
{
    testing::internal::CaptureStderr();
    Loading_LoadLogos();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(img_logo_pub, nullptr);
    EXPECT_EQ(img_logo_pub_first, nullptr);
    EXPECT_EQ(LogoPub_Alpha, -1);
    const uint32_t before = PlatTime_Ms();
    Loading_Start();
    EXPECT_LT(PlatTime_Ms() - before, 1000u);    // no hold before the loading screen
    EXPECT_EQ(Loading_Active, 1);
    Loading_End();
    EXPECT_EQ(LogoPub_Alpha, -1);
    EXPECT_EQ(img_loading_logo, nullptr);
}

TEST_F(Loading, PublisherLogosFromTheDisk)
{
    PlatPixmap pm;
    pm.w = 64;
    pm.h = 32;
    pm.px.assign(64 * 32, 0xFFFFFFFFu);
    // a PNG under a .jpg name loads the same way; the drawing layer reads either format
    ASSERT_TRUE(PlatDraw_SavePNG(pm, dir + "logo_pub.jpg"));
    ASSERT_TRUE(PlatDraw_SavePNG(pm, dir + "1_logo_pub.jpg"));
    testing::internal::CaptureStderr();
    Loading_LoadLogos();
    testing::internal::GetCapturedStderr();
    ASSERT_NE(img_logo_pub, nullptr);
    ASSERT_NE(img_logo_pub_first, nullptr);
    EXPECT_EQ(LogoPub_Alpha, 0);
    EXPECT_EQ(PlatDraw_HandleX(img_logo_pub), 32);
    const uint32_t before = PlatTime_Ms();
    Loading_Start();
    EXPECT_GE(PlatTime_Ms() - before, 2000u);    // the first logo is held two seconds
    Loading_End();
    EXPECT_EQ(LogoPub_Alpha, 0);
    const float saved_dt = Frame_dt_s;
    Frame_dt_s = 0.5f;
    LogoPub_Draw(1);
    EXPECT_FLOAT_EQ(LogoPub_Alpha, 0.2f);        // 0.4 a second
    LogoPub_Draw(-2);
    EXPECT_FLOAT_EQ(LogoPub_Alpha, -0.2f);       // fading out at 0.8 a second
    Frame_dt_s = saved_dt;
    PlatDraw_FreeImage(img_logo_pub);
    PlatDraw_FreeImage(img_logo_pub_first);
    img_logo_pub = img_logo_pub_first = nullptr;
}

} // namespace

namespace {

// The loading screen as a player sees it, with the game's own art, fonts and texts, saved for
// review as /tmp/glintrow_loading_<w>x<h>.png. Run from the game folder (the texts are on disk).
class LoadingShot : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    static void SetUpTestSuite()
    {
        Test_HeadlessWithPack();
    }
};

TEST_P(LoadingShot, LooksFinished)
{
    const auto [w, h] = GetParam();
    WINDOWED_MODE = 1;
    WIDESCREEN_MODE = 0;
    OS_Horiz_Res = 1920;
    OS_Vert_Res = 1200;
    Gfx_SelectDriver();
    ASSERT_EQ(Gfx_SetMode(w, h), 1);
    PlatDraw_ResetState();
    PlatDraw_SetMaskColor(198, 198, 52);
    PlatDraw_SetDefaultFlags(PLAT_IMG_MASKED);
    testing::internal::CaptureStderr();
    Localization_Load();
    Img_LoadGameImages();
    Loading_LoadLogos();
    Fonts_Load();
    testing::internal::CaptureStdout();
    Txt_InitDefaults();
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_NE(img_loading_logo, nullptr);
    ASSERT_FALSE(LOADING_TITLE_NAME.empty());
    Font_Select(37);

    Loading_Total = 100;
    Loading_Start();
    for (int i = 0; i < 30; ++i) {
        Loading_Tick(2);
        PlatTime_Advance(60000);                 // loading takes time between the files
    }
    Loading_Redraw();
    Loading_Active = 0;

    PlatPixmap pm;
    ASSERT_TRUE(PlatDraw_ReadScreen(pm));
    const std::string path = "/tmp/glintrow_loading_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    EXPECT_TRUE(PlatDraw_SavePNG(pm, path));
    // the bar sits centred near the bottom and is filled to 60 of 100 steps
    const int bar_x = (w - 540) / 2, bar_y = h - 48;
    EXPECT_NE(pm.Get(bar_x + 60 * 520 / 100 + 97 - 8, bar_y + 20), pm.Get(bar_x + 600, bar_y + 20));
    // the picture fills the screen: no black corner left
    EXPECT_NE(pm.Get(5, 5) & 0xFFFFFF, 0u);
    EXPECT_NE(pm.Get(w - 5, 5) & 0xFFFFFF, 0u);
    Loading_Total = LOADING_TOTAL_DEFAULT;
    PlatDraw_SetScale(1, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadingShot, ::testing::Values(std::make_pair(1024, 768), std::make_pair(1680, 1050)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& i) {
                             return std::to_string(i.param.first) + "x" + std::to_string(i.param.second);
                         });

} // namespace
