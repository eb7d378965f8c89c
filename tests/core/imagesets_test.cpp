// The image sets: flags and strips of chosen rows, the wizard sword's handle, the small-gems tile
// folder, a language folder missing a picture, and the placeholders handed out to the wizards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/headless_pack.h"
#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat.h"

namespace {

// Checks which picture files the image loaders ask for, with what cell size, frame count and
// flags, and what the loaded images look like afterwards. Img_RequestHook records the requests of
// each loader call in a map, and the tests look them up by path, then examine the global image
// pointers the loader filled. The folder and tile size are globals that tests change, so SetUp
// saves them and TearDown puts them back. The image pointers are not put back: a later test starts
// with what an earlier one loaded.
class ImageSets : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Test_HeadlessWithPack();
    }
    void SetUp() override
    {
        saved_folder = Resource_Folder;
        // Fixes the folder that becomes part of the recorded keys, such as
        // ./resources/default/fx_txt_lose.png.
        Resource_Folder = "./resources/default/";
        saved_dx = Tile_DX;
        saved_dy = Tile_DY;
        // The #anim suffix keeps a strip apart from a single picture of the same path. A repeated
        // request overwrites the earlier one, so the map holds the last.
        Img_RequestHook = [this](const ImgRequest& r) { requests[r.path + (r.anim ? "#anim" : "")] = r; };
        // Stays on until TearDown. GoogleTest allows one stderr capture at a time, so a test here
        // must not start its own.
        testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        testing::internal::GetCapturedStderr();
        // The hook holds this fixture's address, and each test has its own fixture object: left
        // set, it would write into a destroyed map.
        Img_RequestHook = nullptr;
        Resource_Folder = saved_folder;
        Tile_DX = saved_dx;
        Tile_DY = saved_dy;
    }
    std::map<std::string, ImgRequest> requests;
    std::string saved_folder;
    int saved_dx = 0, saved_dy = 0;
};

TEST_F(ImageSets, GameSetFlagsAndStrips)
{
    Img_LoadGameImages();
    // A single picture is expected with a 0 x 0 cell and one frame; only the #anim rows carry a
    // cell size.
    struct Row { const char* key; int cw, ch, frames, flags, disk_only; };
    const Row rows[] = {
        {"./images/gui/ingame/flame_anim.png#anim", 48, 48, 4, PLAT_IMG_DEFAULT, 0},
        {"./images/gui/ingame/candle.png#anim", 42, 110, 31, PLAT_IMG_DEFAULT, 0},
        {"./images/effects/fx_flashes.png#anim", 200, 50, 4, PLAT_IMG_FILTERED, 0},
        {"./images/hog/effects/maillon_28x20_15.png#anim", 32, 32, 16, PLAT_IMG_MIPMAP, 0},
        {"./images/effects/spark6.png#anim", 20, 20, 32, PLAT_IMG_MIPMAP, 0},
        {"./images/effects/halo1.png", 0, 0, 1, 0, 0},
        {"./images/effects/spark3.png", 0, 0, 1, 0, 0},
        {"./images/effects/fx_splash_drop.png", 0, 0, 1, PLAT_IMG_DYNAMIC, 0},
        {"./images/gui/ingame/neutral_canvas.jpg", 0, 0, 1, PLAT_IMG_FILTERED, 0},
        {"./images/effects/tileofarrows.png", 0, 0, 1, PLAT_IMG_DEFAULT, 0},
        {"./resources/default/fx_txt_lose.png", 0, 0, 1, PLAT_IMG_DYNAMIC, 1},
    };
    for (const Row& r : rows) {
        auto it = requests.find(r.key);
        ASSERT_NE(it, requests.end()) << r.key;
        EXPECT_EQ(it->second.cell_w, r.cw) << r.key;
        EXPECT_EQ(it->second.cell_h, r.ch) << r.key;
        EXPECT_EQ(it->second.frames, r.frames) << r.key;
        EXPECT_EQ(it->second.flags, r.flags) << r.key;
        EXPECT_EQ(it->second.diskOnly, r.disk_only) << r.key;
    }
    ASSERT_NE(img_wizard_sword, nullptr);
    EXPECT_EQ(PlatDraw_HandleX(img_wizard_sword), 165);
    EXPECT_EQ(PlatDraw_HandleY(img_wizard_sword), 59);
    ASSERT_NE(img_fx_flashes, nullptr);
    EXPECT_EQ(PlatDraw_HandleX(img_fx_flashes), 0);           // the one corner-handled strip
    ASSERT_NE(img_candle, nullptr);
    // Half of the 42 x 110 cell in the table above.
    EXPECT_EQ(PlatDraw_HandleX(img_candle), 21);
    EXPECT_EQ(PlatDraw_HandleY(img_candle), 55);
    ASSERT_NE(img_loading_bar_fill, nullptr);
    // At 100 percent the loading bar shows 97 + 520 = 617 pixels of the fill.
    EXPECT_GE(PlatDraw_ImageWidth(img_loading_bar_fill), 617);  // the widest the fill is shown
    // ten separate copies of the placeholder
    EXPECT_NE(img_hog_void, nullptr);
    EXPECT_NE(img_void_hog, img_hog_void);
    EXPECT_EQ(PlatDraw_HandleX(img_void_invobj), PlatDraw_ImageWidth(img_void_invobj) / 2);
}

TEST_F(ImageSets, SmallGemsUseTheLowDefinitionFolder)
{
    Img_LoadGameImages();
    // Kept only to compare addresses after the second load, never read through.
    PlatImage* full_size_foreground = img_tile_comp_foregrnd;
    Tile_DX = Tile_DY = 56;
    Img_LoadTileImagesLowDef(Tile_DX, Tile_DY);
    EXPECT_TRUE(requests.count("./images/lowdef_tiles/tile_comp_foregrnd.png"));
    EXPECT_NE(img_tile_comp_foregrnd, full_size_foreground);
    // This reference points into the map, so it must not be used after requests.clear() below.
    const ImgRequest& empty = requests.at("./images/lowdef_tiles/tile_empty.png#anim");
    EXPECT_EQ(empty.cell_w, 56);
    EXPECT_EQ(empty.flags, PLAT_IMG_FILTERED);
    EXPECT_EQ(requests.at("./images/lowdef_tiles/tile_completed.png#anim").cell_w, 56);
    // the board draws six proxy and eight locking-door frames in this mode too
    EXPECT_EQ(requests.at("./images/lowdef_tiles/tile_proxy.png#anim").frames, 6);
    EXPECT_EQ(requests.at("./images/lowdef_tiles/lockingdoor.png#anim").frames, 8);
    EXPECT_TRUE(requests.count("./images/effects/fx_portal.png#anim"));
    ASSERT_NE(img_tile_empty, nullptr);
    EXPECT_EQ(PlatDraw_ImageWidth(img_tile_empty), 56);
    EXPECT_EQ(PlatDraw_ImageFrames(img_tile_empty), 25);
    ASSERT_NE(img_door_buttons[1], nullptr);
    EXPECT_EQ(PlatDraw_HandleX(img_door_buttons[1]), 28);

    // Drops the small-tile requests, so the checks below see only what the normal loader asks for.
    requests.clear();
    Tile_DX = Tile_DY = 64;
    Img_LoadTileImages(Tile_DX, Tile_DY);
    EXPECT_EQ(requests.at("./images/tiles/tile_empty.png#anim").flags, PLAT_IMG_DEFAULT);
    EXPECT_EQ(requests.at("./images/tiles/tile_completed.png#anim").cell_w, 64);
    EXPECT_FALSE(requests.count("./images/tiles/tile_comp_foregrnd.png"));
    EXPECT_EQ(PlatDraw_ImageWidth(img_tile_empty), 64);
}

TEST_F(ImageSets, LanguageFolderWithoutThePictureOfLosing)
{
    // The process id keeps parallel runs apart. The final slash matters, because file names are
    // appended directly.
    const std::string dir = testing::TempDir() + "gfx_sets_" + std::to_string(getpid()) + "/";
    ASSERT_TRUE(PlatFile_MakeDir(dir));
    // Every file copied here is present on purpose; fx_txt_lose.png is the one left out.
    for (const char* name : {"fx_txt_you.png", "fx_txt_win.png", "fx_txt_you2.png"})
        ASSERT_TRUE(PlatFile_Copy(std::string("./resources/default/") + name, dir + name));
    Resource_Folder = dir;
    Img_LoadGameImages();
    EXPECT_NE(img_fx_txt_lose_set[0], nullptr);
    // An earlier test in the same process may have filled this slot, so null also shows that a
    // stale pointer does not survive the load.
    EXPECT_EQ(img_fx_txt_lose_set[1], nullptr);
    for (PlatImage* img : img_fx_txt_win_set) EXPECT_NE(img, nullptr);
    EXPECT_NE(img_candle, nullptr);                     // the rest of the set is unaffected
}

TEST_F(ImageSets, PlaceholdersAreTheVoidImage)
{
    Img_LoadGameImages();
    ASSERT_NE(img_hog_void, nullptr);
    // The getters hand out the very same pointer, not copies: freeing one result would take the
    // image from all the others.
    EXPECT_EQ(Img_WizardsHallBg(), img_hog_void);
    EXPECT_EQ(Img_WizardsHallTable(), img_hog_void);
    for (auto pair : {Img_WizardBtnPair0(), Img_WizardBtnPair3(), Img_WizardBtnPair6(), Img_WizardsHallLevelIcons()})
        for (PlatImage* img : pair) EXPECT_EQ(img, img_hog_void);
    for (auto quad : {Img_NewQuad1(), Img_NewQuad2(), Img_NewQuad3()})
        for (PlatImage* img : quad) EXPECT_EQ(img, img_hog_void);
    // The game set's requests would otherwise still be in the map and hide whether the next loader
    // asks for anything.
    requests.clear();
    Img_LoadMahjongImages();
    EXPECT_TRUE(requests.empty());
}

TEST_F(ImageSets, GemStripsAreFilteredAndCentred)
{
    // Name and number form the file name, gem3.png; then come the 52 x 52 cell and the 32 frames.
    // The handle is expected at 52 / 2 = 26.
    PlatImage* gem = Img_LoadPieceAnim("gem", 3, 52, 52, 32);
    ASSERT_TRUE(requests.count("./images/pieces/gem3.png#anim"));
    EXPECT_EQ(requests.at("./images/pieces/gem3.png#anim").flags, PLAT_IMG_FILTERED);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(PlatDraw_HandleX(gem), 26);
    EXPECT_EQ(PlatDraw_ImageFrames(gem), 32);
    // The strip was returned to the caller and no global here holds it, so the test frees it.
    PlatDraw_FreeImage(gem);
}

} // namespace

// One reading of SMALLGEMS_MODE sets both the cell size and the tile folder: a hand-edited value
// other than 0 or 1 is the normal size with the normal tiles, never small tiles in big cells.
TEST_F(ImageSets, SmallGemsModeSetsCellSizeAndTileFolderAlike)
{
    // The fixture does not save this global, so the test keeps its own copy.
    const int saved_mode = SMALLGEMS_MODE;
    struct Case { int mode; int cell; const char* folder; };
    const Case cases[] = {
        { 0, 64, "./images/tiles/" },
        { 1, 56, "./images/lowdef_tiles/" },
        { 2, 64, "./images/tiles/" },
        { -1, 64, "./images/tiles/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SMALLGEMS_MODE = c.mode;
        Board_SetCellSize();                 // as the configuration reader does
        // Modes 0, 2 and -1 expect the same key, so a request left from one case could pass for
        // the next.
        requests.clear();
        // Requests the tiles at the cell size just set: mode 1 gives 56 and the lowdef_tiles
        // folder, mode 2 gives 64 and the tiles folder.
        Board_InitBorders();
        EXPECT_EQ(Tile_DX, c.cell);
        const auto empty = requests.find(std::string(c.folder) + "tile_empty.png#anim");
        ASSERT_NE(empty, requests.end());
        EXPECT_EQ(empty->second.cell_w, c.cell);
    }
    SMALLGEMS_MODE = saved_mode;
}
