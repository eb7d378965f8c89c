// Img_Load and Img_LoadAnim: embedded files first, then the disk; the missing-file box and list;
// diskOnly and noRetry; the loading-bar ticks; flags reaching the drawing layer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat.h"

namespace {

// PNG bytes of a w x h image filled with one colour (0xAARRGGBB).
std::string PngBytes(int w, int h, uint32_t argb)
{
    PlatPixmap pm;
    pm.w = w;
    pm.h = h;
    // Widening w first makes the product a size_t, so it cannot overflow int.
    pm.px.assign(size_t(w) * h, argb);
    // one file per process: ctest runs the tests of this file side by side
    const std::string tmp = testing::TempDir() + "gfx_image_test_" + std::to_string(getpid()) + ".png";
    // EXPECT is needed here because a gtest ASSERT returns without a value, which does not compile
    // in a function returning a string.
    EXPECT_TRUE(PlatDraw_SavePNG(pm, tmp));
    std::string bytes;
    EXPECT_TRUE(PlatFile_ReadAll(tmp, bytes));
    return bytes;
}

// The embedded copies live for the whole test program.
void Embed(const char* name, const std::string& bytes)
{
    // The vector is never deleted, so no destructor at exit frees bytes that were registered by
    // pointer. When it grows, the strings are moved; a PNG is too long for a string's inline
    // buffer, so its heap bytes keep their address.
    static std::vector<std::string>* kept = new std::vector<std::string>();
    kept->push_back(bytes);
    PlatPack_Register(name, reinterpret_cast<const uint8_t*>(kept->back().data()), kept->back().size());
}

const char* const EMBEDDED = "./images/gfxtest/sheet.png";   // 4 x 2: two 2 x 2 cells
const char* const CAPITAL  = "./images/GfxTest/Sheet.png";   // lower-case form is embedded

class ImageLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The variable has to be in the environment before PlatSys_Init runs.
        setenv("GLINTROW_HEADLESS", "1", 1);
        PlatSys_Init();
        Embed(EMBEDDED, PngBytes(4, 2, 0xFF3060C0u));
    }
    void SetUp() override
    {
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        old_cwd = buf;
        // Process id and test name together give each test its own folder, so tests running side
        // by side do not share a disk copy or a missing-file list.
        dir = testing::TempDir() + "gfx_image_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(PlatFile_MakeDir(dir + "/images/gfxtest"));
        ASSERT_TRUE(PlatFile_MakeDir(dir + "/data"));
        // the disk copy differs from the embedded one: 6 x 3, two 3 x 3 cells
        ASSERT_TRUE(PlatFile_WriteAll(dir + "/images/gfxtest/sheet.png", PngBytes(6, 3, 0xFF20A020u)));
        ASSERT_TRUE(PlatFile_WriteAll(dir + "/images/gfxtest/only_disk.png", PngBytes(5, 5, 0xFFFFFFFFu)));
        // The image paths begin with "./", so the disk lookups depend on the working directory.
        // TearDown changes back to the old one.
        ASSERT_EQ(chdir(dir.c_str()), 0);
        saved_folder = Data_Folder;
        Data_Folder = dir + "/data";
        // These globals outlive a test, so both are reset here and again in TearDown.
        Incbin_AskOff = 0;
        Loading_Active = 0;
    }
    void TearDown() override
    {
        // A test may install a hook that captures its local variables by reference. Those are gone
        // by now, so the hook must be removed before another image is loaded.
        Img_RequestHook = nullptr;
        Loading_Active = 0;
        Incbin_AskOff = 0;
        Data_Folder = saved_folder;
        EXPECT_EQ(chdir(old_cwd.c_str()), 0);
    }
    std::string MissingList()
    {
        // The read result is ignored on purpose: with no list file the text stays empty, which
        // callers compare against as "nothing listed".
        std::string text;
        PlatFile_ReadAll(Data_Folder + "/new_incbin.txt", text);
        return text;
    }
    std::string dir, old_cwd, saved_folder;
};

// The width tells which source was used: 4 is the whole embedded sheet and 2 its cell, 6 the whole
// disk sheet and 3 its cell, 5 the disk-only image, and 0 no image at all.
int Width(PlatImage* img) { return PlatDraw_ImageWidth(img); }

TEST_F(ImageLoad, EmbeddedCopyComesFirst)
{
    testing::internal::CaptureStderr();
    PlatImage* img = Img_Load(EMBEDDED, PLAT_IMG_DEFAULT);
    // Cells of 2 x 2 cut the 4 x 2 embedded sheet into exactly two frames.
    PlatImage* strip = Img_LoadAnim(EMBEDDED, 2, 2, 2, PLAT_IMG_DEFAULT);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Width(img), 4);
    EXPECT_EQ(Width(strip), 2);
    EXPECT_EQ(PlatDraw_ImageFrames(strip), 2);
    EXPECT_EQ(err.find("missing file"), std::string::npos);
    EXPECT_EQ(MissingList(), "");
    PlatDraw_FreeImage(img);
    PlatDraw_FreeImage(strip);
}

TEST_F(ImageLoad, CapitalisedPathAsksListsAndStillLoads)
{
    testing::internal::CaptureStderr();
    // The capitals make the first embedded lookup miss, which raises the box and adds a list
    // entry. The name is then lower-cased, as the message and the list show, and that form is
    // found.
    PlatImage* img = Img_Load(CAPITAL, PLAT_IMG_DEFAULT);
    // The 3 x 3 cells fit the 6 x 3 disk sheet but not the embedded one, which is only 2 high, so
    // this load works only if the strip really comes from the disk.
    PlatImage* strip = Img_LoadAnim(CAPITAL, 3, 3, 2, PLAT_IMG_DEFAULT);
    const std::string err = testing::internal::GetCapturedStderr();
    // the single image takes the embedded lower-case copy; the strip goes to the disk
    EXPECT_EQ(Width(img), 4);
    EXPECT_EQ(Width(strip), 3);
    EXPECT_NE(err.find("Warning, missing file in IMG_LOAD Incbin !: incbin::./images/gfxtest/sheet.png"
                       " - Continue checking incbins ?"), std::string::npos) << err;
    EXPECT_NE(err.find("Warning, missing file in IMG_LOADANIM Incbin !: incbin::./images/gfxtest/sheet.png"),
              std::string::npos) << err;
    // Each load adds its own line, even for a name already listed; duplicates are not merged.
    EXPECT_EQ(MissingList(), "Incbin \"incbin::./images/gfxtest/sheet.png\"\r\n"
                             "Incbin \"incbin::./images/gfxtest/sheet.png\"\r\n");
    PlatDraw_FreeImage(img);
    PlatDraw_FreeImage(strip);
}

TEST_F(ImageLoad, AfterANoTheBoxStaysAwayAndImagesGoToDisk)
{
    Incbin_AskOff = 1;       // the developer answered no once
    testing::internal::CaptureStderr();
    PlatImage* img = Img_Load(CAPITAL, PLAT_IMG_DEFAULT);
    // The strip ends up on the disk with or without the box; the flag changes the source only for
    // the single image.
    PlatImage* strip = Img_LoadAnim(CAPITAL, 3, 3, 2, PLAT_IMG_DEFAULT);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("Warning, missing file"), std::string::npos);
    EXPECT_EQ(Width(img), 6);         // the disk path, not the embedded copy
    EXPECT_EQ(Width(strip), 3);
    // the single image lists its disk path, the strip still the embedded form
    EXPECT_EQ(MissingList(), "Incbin \"./images/gfxtest/sheet.png\"\r\n"
                             "Incbin \"incbin::./images/gfxtest/sheet.png\"\r\n");
    EXPECT_EQ(Incbin_AskOff, 1);
    PlatDraw_FreeImage(img);
    PlatDraw_FreeImage(strip);
}

TEST_F(ImageLoad, DiskOnlyAndRetryRules)
{
    testing::internal::CaptureStderr();
    // The width is that of one frame, so an anim row that loads the 6 x 3 disk sheet expects 3,
    // while a single image expects the full 6.
    struct Row { const char* path; int disk_only, no_retry; bool anim; int width; };
    const Row rows[] = {
        {"./images/gfxtest/sheet.png", 1, 0, false, 6},     // diskOnly 1 skips the embedded copy
        {"./images/gfxtest/sheet.png", 1, 0, true, 3},
        {"./images/gfxtest/sheet.png", 2, 0, false, 4},     // only exactly 1 counts
        {"./images/gfxtest/only_disk.png", 0, 0, false, 5},  // missing embedded: the disk retry
        {"./images/gfxtest/only_disk.png", 0, 1, false, 0},  // ... unless noRetry
        {"./images/gfxtest/only_disk.png", 0, 1, true, 0},
        {"./images/gfxtest/nowhere.png", 1, 0, false, 0},    // missing everywhere: the null image
        {"./images/gfxtest/nowhere.png", 0, 0, true, 0},
    };
    for (const Row& r : rows) {
        PlatImage* img = r.anim ? Img_LoadAnim(r.path, 3, 3, 1, PLAT_IMG_DEFAULT, r.disk_only, r.no_retry)
                                : Img_Load(r.path, PLAT_IMG_DEFAULT, r.disk_only, r.no_retry);
        EXPECT_EQ(Width(img), r.width) << r.path << " diskOnly " << r.disk_only << " noRetry " << r.no_retry;
        PlatDraw_FreeImage(img);
    }
    // The text is dropped, but the call is still required: gtest allows one stderr capture at a
    // time, and starting a second one while this is open aborts the program.
    testing::internal::GetCapturedStderr();
}

TEST_F(ImageLoad, TicksTheLoadingBar)
{
    Loading_Begin();
    // A total this large keeps the few ticks below far from the end of the bar.
    Loading_Total = 100000;
    PlatImage* img = Img_Load(EMBEDDED, PLAT_IMG_DEFAULT);
    EXPECT_EQ(Loading_Count, 1);
    PlatImage* strip = Img_LoadAnim(EMBEDDED, 2, 2, 2, PLAT_IMG_DEFAULT);
    // The single image counted 1 and the two-frame strip adds 2, giving 3.
    EXPECT_EQ(Loading_Count, 3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Img_Load("./images/gfxtest/nowhere.png", PLAT_IMG_DEFAULT, 1), nullptr);
    EXPECT_EQ(Img_LoadAnim("./images/gfxtest/nowhere.png", 2, 2, 2, PLAT_IMG_DEFAULT, 1), nullptr);
    testing::internal::GetCapturedStderr();
    // Loads that return null do not tick, so the count is still 3 after both failures.
    EXPECT_EQ(Loading_Count, 3);
    Loading_Active = 0;
    // TearDown resets Loading_Active but not the total, so the test restores it itself.
    Loading_Total = LOADING_TOTAL_DEFAULT;
    PlatDraw_FreeImage(img);
    PlatDraw_FreeImage(strip);
}

TEST_F(ImageLoad, FlagsReachTheDrawingLayer)
{
    static const char* const MASKED = "./images/gfxtest/masked.png";
    Embed(MASKED, PngBytes(2, 2, 0xFFC6C634u));          // the mask colour (198, 198, 52)
    // The mask colour is set before the masked load and equals the fill of every pixel: C6 is 198
    // and 34 is 52.
    PlatDraw_SetMaskColor(198, 198, 52);
    std::vector<ImgRequest> seen;
    Img_RequestHook = [&](const ImgRequest& r) { seen.push_back(r); };
    PlatImage* masked = Img_Load(MASKED, PLAT_IMG_MASKED);
    // The same file is loaded without the flag, so any difference in alpha comes from the flag
    // alone.
    PlatImage* plain = Img_Load(MASKED, 0);
    PlatPixmap pm;
    ASSERT_TRUE(PlatDraw_ImageToPixmap(masked, 0, pm));
    // Pixels are 0xAARRGGBB, so the shift by 24 leaves alpha: 0 for the masked image, 0xFF for the
    // plain one.
    EXPECT_EQ(pm.Get(0, 0) >> 24, 0u);
    ASSERT_TRUE(PlatDraw_ImageToPixmap(plain, 0, pm));
    EXPECT_EQ(pm.Get(0, 0) >> 24, 0xFFu);
    // This must be an ASSERT, because indexing seen[0] in an empty vector would be undefined. One
    // request per load is expected, in call order.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, MASKED);
    EXPECT_EQ(seen[0].flags, PLAT_IMG_MASKED);
    EXPECT_FALSE(seen[0].anim);
    PlatDraw_FreeImage(masked);
    PlatDraw_FreeImage(plain);
}

TEST_F(ImageLoad, MissingListAppendsAndNeedsADataFolder)
{
    // The name is written as given, prefix included, between quotes and followed by CR LF; the
    // second call appends after the first.
    MissingFiles_Dump("incbin::./a.png");
    MissingFiles_Dump("./b.png");
    EXPECT_EQ(MissingList(), "Incbin \"incbin::./a.png\"\r\nIncbin \"./b.png\"\r\n");
    Data_Folder = "";
    EXPECT_EQ(MissingFiles_Dump("./c.png"), 0);     // nowhere safe to write: nothing written
    // Checks both the file system root, where a bare "/new_incbin.txt" would land, and the working
    // directory.
    EXPECT_FALSE(PlatFile_Exists("/new_incbin.txt"));
    EXPECT_FALSE(PlatFile_Exists("new_incbin.txt"));
}

} // namespace
