// tests/flow/wallpapers_test.cpp — the wallpapers screen: which castles unlock which picture, the
// wrap of previous and next, the locked picture's grid and dead set button, and the export that
// writes the shown picture, once, under its own number.
#include "tests/flow/frontend_fixture.h"

#include "flow/flow.h"
#include "scenes/scenes.h"

#include <string>
#include <vector>

namespace {

class WallpapersTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        Load();
        for (int& s : Hog_state) s = 0;
        Wallpapers_ReleasePreview();
        Wallpaper_NoticePending = 0;
        Wallpapers_Init();
    }
    void TearDown() override
    {
        for (int& s : Hog_state) s = 0;
        Wallpapers_ReleasePreview();
        FrontEndTest::TearDown();
    }
    static void UnlockAll()
    {
        for (int scene : { 1, 6, 3, 4, 2 }) Hog_state[scene] |= 2;
    }
    static bool SetDisabled() { return (Wallpapers_Btns[WALLPAPER_BTN_SET]->states & BTN_ST_DISABLED) != 0; }
    static int Red(const PlatPixmap& pm, int x, int y) { return (int)((pm.px[(size_t)y * pm.w + x] >> 16) & 0xFF); }
};

// Castle k marks a scene of its own as completed; that scene, and no other, unlocks wallpaper k.
TEST_F(WallpapersTest, EachCastleSceneUnlocksItsOwnWallpaper)
{
    struct Case { int scene; int wallpaper; };
    const Case cases[] = { { 1, 1 }, { 6, 2 }, { 3, 3 }, { 4, 4 }, { 2, 5 } };
    for (const Case& c : cases) {
        for (int& s : Hog_state) s = 0;
        Hog_state[c.scene] = 2 | 4;
        Wallpapers_RefreshUnlocked();
        for (int k = 0; k < WALLPAPER_COUNT; ++k)
            EXPECT_EQ(Wallpaper_Unlocked[k], k == 0 || k == c.wallpaper ? 1 : 0) << "scene " << c.scene << " wallpaper " << k;
    }
    // a scene only started or visited unlocks nothing
    for (int& s : Hog_state) s = 0;
    Hog_state[6] = 1 | 4 | 8;
    Wallpapers_RefreshUnlocked();
    EXPECT_EQ(Wallpaper_Unlocked[2], 0);
}

TEST_F(WallpapersTest, PreviousAndNextWrapAndTheHeldPictureFollows)
{
    Wallpapers_Open(0, 0);
    EXPECT_EQ(Dlg_NameList(), "Dlg_Wallpapers");
    Wallpapers_OnPrev();
    EXPECT_EQ(Wallpaper_Crt, 5);
    EXPECT_EQ(Wallpaper_PreviewIdx, 5);
    Wallpapers_OnNext();
    EXPECT_EQ(Wallpaper_Crt, 0);
    Wallpapers_OnNext();
    EXPECT_EQ(Wallpaper_Crt, 1);
    EXPECT_EQ(Wallpaper_PreviewIdx, 1);
    EXPECT_NE(Wallpaper_PreviewImg, nullptr);
}

// A new match: only wallpaper 0 can be set; on a locked one the set button is disabled and Enter
// asks nothing.
TEST_F(WallpapersTest, ALockedWallpaperCannotBeSet)
{
    Wallpapers_Open(0, 0);
    EXPECT_FALSE(SetDisabled());
    Press(VK_RIGHT);                                  // no key of the screen
    Wallpapers_OnNext();
    EXPECT_TRUE(SetDisabled());
    Press(VK_RETURN);
    EXPECT_EQ(Dlg_NameList(), "Dlg_Wallpapers");
    Wallpapers_OnPrev();
    EXPECT_FALSE(SetDisabled());
    Press(VK_RETURN);
    EXPECT_EQ(Dlg_NameList(), "Dlg_WallConfirm");
}

// The grid over a white screen: the vertical bands (black, 0.75 on even bands, 0.85 on odd ones)
// reach the right edge whatever the width: on 1366 the last band starts at 1360, an odd band; on
// 1280 the last column lies in an odd band too. Row 40 lies in a light horizontal band (0.5).
TEST_F(WallpapersTest, TheGridCoversTheScreenToTheRightEdge)
{
    struct Case { int w; int h; int odd_x; int even_x; };
    const Case cases[] = { { 1366, 768, 1362, 1350 }, { 1280, 800, 1279, 1250 } };
    for (const Case& c : cases) {
        Screen(c.w, c.h);
        PlatDraw_ResetState();
        PlatDraw_SetBlend(PLAT_BLEND_SOLID);
        PlatDraw_Rect(0, 0, (float)c.w, (float)c.h);
        Wallpapers_DrawGrid();
        PlatDraw_Flip(false);
        PlatPixmap pm;
        ASSERT_TRUE(PlatDraw_ReadScreen(pm));
        const int odd = Red(pm, c.odd_x, 40), even = Red(pm, c.even_x, 40), edge = Red(pm, c.w - 1, 40);
        EXPECT_NEAR(odd, 44, 4) << c.w;
        EXPECT_NEAR(even, 57, 4) << c.w;
        EXPECT_NEAR(edge, 44, 4) << c.w;
    }
}

// Yes exports the wallpaper shown, under its own number, as a whole BMP of its picture; the screen
// comes back on the same wallpaper with the notice over it; a second export keeps the file.
TEST_F(WallpapersTest, TheExportWritesTheShownWallpaperOnce)
{
    UnlockAll();
    Wallpapers_Open(0, 0);
    Wallpapers_OnNext();
    Wallpapers_OnNext();
    Wallpapers_OnNext();                              // wallpaper 3
    Press(VK_RETURN);                                 // the set question
    Press(VK_RETURN);                                 // its yes
    const fs::path bmp = dir / "wallpaper_3.bmp";
    ASSERT_TRUE(fs::exists(bmp));
    EXPECT_FALSE(fs::exists(dir / "wallpaper_0.bmp"));
    const int w = PlatDraw_ImageWidth(Wallpaper_PreviewImg), h = PlatDraw_ImageHeight(Wallpaper_PreviewImg);
    EXPECT_EQ((int64_t)fs::file_size(bmp), 54 + (int64_t)((w * 3 + 3) / 4 * 4) * h);
    EXPECT_EQ(Wallpaper_Crt, 3);
    EXPECT_EQ(Wallpaper_PreviewIdx, 3);
    Frame();
    EXPECT_EQ(Dlg_NameList(), "Dlg_Wallpapers,Dlg_WallpaperSaved");
    EXPECT_NE(Wallpaper_NoticeText.find(bmp.string()), std::string::npos);
    Click(Button(MB_ID_OK));
    EXPECT_EQ(Dlg_NameList(), "Dlg_Wallpapers");

    // a second export finds the whole file and leaves it as it is
    const auto written = fs::last_write_time(bmp);
    Press(VK_RETURN);
    Press(VK_RETURN);
    EXPECT_EQ(fs::last_write_time(bmp), written);
}

TEST_F(WallpapersTest, BackReleasesThePictureAndGoesToTheMenu)
{
    Game_Mode = GAME_MODE_INGAME;
    Wallpapers_Open(0, 0);
    Frame();
    Dlg_DrawAll();
    EXPECT_NE(Wallpaper_PreviewImg, nullptr);
    Press(VK_ESCAPE);
    EXPECT_EQ(Wallpaper_PreviewImg, nullptr);
    EXPECT_FALSE(Dlg_AnyOpen());
    EXPECT_EQ(Game_Mode, GAME_MODE_MAINMENU);
}

} // namespace
