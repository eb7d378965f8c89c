// tests/platform/decode_test.cpp — image files decoded on other threads: the same frames, masks and
// flags as a decode in the load call, refusals still at once, a file broken past its header left
// transparent with a message, and an image freed while its decoding runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/plat.h"
#include "platform/plat_decode.h"

namespace {

// Each job on a thread of its own, started a moment later, so the load call returns first.
std::mutex               Runner_Lock;
std::vector<std::thread> Runner_Threads;
std::vector<std::thread::id> Runner_Ran;

void ThreadRunner(void (*job)(void*), void* arg)
{
    std::lock_guard<std::mutex> lock(Runner_Lock);
    Runner_Threads.emplace_back([job, arg] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        {
            std::lock_guard<std::mutex> inner(Runner_Lock);
            Runner_Ran.push_back(std::this_thread::get_id());
        }
        job(arg);
    });
}

struct TempDir {
    std::string path;
    TempDir() {
        char tmpl[] = "/tmp/glintrow_decode_XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string File(const std::string& name) const { return path + "/" + name; }
};

const uint32_t MASK = 0xFFC6C634u;          // the default mask colour (198, 198, 52), opaque

// A 12x8 sheet of six 4x4 cells: every cell different, with mask-coloured, translucent and clear
// pixels.
PlatPixmap Sheet()
{
    PlatPixmap pm;
    pm.w = 12;
    pm.h = 8;
    for (int y = 0; y < pm.h; ++y)
        for (int x = 0; x < pm.w; ++x) {
            uint32_t a = (x + y) % 5 == 0 ? 0 : (x * y) % 3 == 0 ? 128 : 255;
            pm.px.push_back(a << 24 | uint32_t(x * 20) << 16 | uint32_t(y * 30) << 8 | uint32_t(x ^ y) * 9);
        }
    pm.px[5] = pm.px[30] = pm.px[77] = MASK;
    return pm;
}

class DecodeTest : public ::testing::Test {
protected:
    void TearDown() override {
        PlatDraw_SetDecodeRunner(nullptr);
        PlatDraw_DecodeWhenUsed(false);
        for (std::thread& t : Runner_Threads) t.join();
        Runner_Threads.clear();
        Runner_Ran.clear();
    }
    std::vector<PlatPixmap> Frames(PlatImage* img) {
        std::vector<PlatPixmap> out(PlatDraw_ImageFrames(img));
        for (size_t f = 0; f < out.size(); ++f) EXPECT_TRUE(PlatDraw_ImageToPixmap(img, (int)f, out[f]));
        return out;
    }
};

TEST_F(DecodeTest, ImagesDecodedOnOtherThreadsEqualThoseDecodedInTheCall) {
    TempDir dir;
    ASSERT_TRUE(PlatDraw_SavePNG(Sheet(), dir.File("sheet.png")));
    PlatPixmap rgb = Sheet();
    rgb.rgb24 = true;
    ASSERT_TRUE(PlatDraw_SavePNG(rgb, dir.File("rgb.png")));
    struct Case { const char* file; int cell_w, cell_h, first, count, flags; };
    const Case cases[] = {
        {"sheet.png", 0, 0, 0, 1, 0},                               // a whole image
        {"sheet.png", 0, 0, 0, 1, PLAT_IMG_MASKED},
        {"sheet.png", 4, 4, 0, 6, PLAT_IMG_MASKED},                 // every cell of a strip
        {"sheet.png", 4, 4, 2, 3, PLAT_IMG_FILTERED},               // cells from the third on
        {"sheet.png", 12, 8, 0, 1, PLAT_IMG_MASKED},                // a strip of one whole cell
        {"rgb.png", 6, 4, 1, 2, 0},                                 // 24-bit, no alpha
    };
    auto load = [&](const Case& c) {
        return c.cell_w == 0 ? PlatDraw_LoadImage(dir.File(c.file), c.flags)
                             : PlatDraw_LoadAnimImage(dir.File(c.file), c.cell_w, c.cell_h, c.first, c.count, c.flags);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " cells " + std::to_string(c.cell_w) + " from " + std::to_string(c.first));
        PlatDraw_SetDecodeRunner(nullptr);
        PlatImage* here = load(c);
        ASSERT_NE(here, nullptr);
        PlatDraw_SetDecodeRunner(ThreadRunner);
        PlatImage* there = load(c);
        PlatDraw_DecodeWhenUsed(true);                              // and decoded when first read
        PlatImage* later = load(c);
        PlatDraw_DecodeWhenUsed(false);
        for (PlatImage* img : {there, later}) {
            ASSERT_NE(img, nullptr);
            // known from the header before any pixel is decoded
            EXPECT_EQ(PlatDraw_ImageWidth(img), PlatDraw_ImageWidth(here));
            EXPECT_EQ(PlatDraw_ImageHeight(img), PlatDraw_ImageHeight(here));
            EXPECT_EQ(PlatDraw_ImageFrames(img), PlatDraw_ImageFrames(here));
            EXPECT_EQ(PlatDraw_ImageIsRGB(img), PlatDraw_ImageIsRGB(here));
            const std::vector<PlatPixmap> a = Frames(here), b = Frames(img);
            ASSERT_EQ(a.size(), b.size());
            for (size_t f = 0; f < a.size(); ++f) EXPECT_EQ(a[f].px, b[f].px) << "frame " << f;
            PlatDraw_FreeImage(img);
        }
        PlatDraw_FreeImage(here);
    }
    // the masked whole image lost its mask-coloured pixels, on either thread
    PlatDraw_SetDecodeRunner(ThreadRunner);
    PlatImage* masked = PlatDraw_LoadImage(dir.File("sheet.png"), PLAT_IMG_MASKED);
    PlatPixmap pm;
    ASSERT_TRUE(PlatDraw_ImageToPixmap(masked, 0, pm));
    EXPECT_EQ(pm.Get(5, 0), 0u);
    PlatDraw_FreeImage(masked);
    ASSERT_FALSE(Runner_Ran.empty());
    for (std::thread::id id : Runner_Ran) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(DecodeTest, BadFilesAreRefusedAtOnceOrLeftTransparent) {
    TempDir dir;
    ASSERT_TRUE(PlatDraw_SavePNG(Sheet(), dir.File("sheet.png")));
    std::string bytes;
    ASSERT_TRUE(PlatFile_ReadAll(dir.File("sheet.png"), bytes));
    ASSERT_TRUE(PlatFile_WriteAll(dir.File("cut.png"), bytes.substr(0, bytes.size() - 30)));
    ASSERT_TRUE(PlatFile_WriteAll(dir.File("text.png"), "not a picture at all"));
    PlatDraw_SetDecodeRunner(ThreadRunner);
    testing::internal::CaptureStderr();
    // no such file, no picture, a strip too large for the sheet: nullptr in the call, no job
    EXPECT_EQ(PlatDraw_LoadImage(dir.File("absent.png"), 0), nullptr);
    EXPECT_EQ(PlatDraw_LoadImage(dir.File("text.png"), 0), nullptr);
    EXPECT_EQ(PlatDraw_LoadAnimImage(dir.File("sheet.png"), 4, 4, 4, 3, 0), nullptr);
    EXPECT_TRUE(Runner_Threads.empty());
    // pixels broken past a good header: the image stays, transparent, and the file is named
    PlatImage* cut = PlatDraw_LoadAnimImage(dir.File("cut.png"), 4, 4, 0, 6, 0);
    ASSERT_NE(cut, nullptr);
    for (const PlatPixmap& f : Frames(cut)) EXPECT_EQ(f.px, std::vector<uint32_t>(16, 0u));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot decode " + dir.File("cut.png")), std::string::npos) << err;
    PlatDraw_FreeImage(cut);
    // decoded in the call, the same file is refused
    PlatDraw_SetDecodeRunner(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatDraw_LoadAnimImage(dir.File("cut.png"), 4, 4, 0, 6, 0), nullptr);
    testing::internal::GetCapturedStderr();
}

// An image decoded when first used keeps its file, so it draws after the file is gone; a file broken
// past its header is named only when its image is first drawn, and never when the image is waited
// for, preloaded or freed without a use.
TEST_F(DecodeTest, ImagesDecodedWhenFirstUsedDecodeOnlyThen) {
    TempDir dir;
    ASSERT_TRUE(PlatDraw_SavePNG(Sheet(), dir.File("sheet.png")));
    std::string bytes;
    ASSERT_TRUE(PlatFile_ReadAll(dir.File("sheet.png"), bytes));
    ASSERT_TRUE(PlatFile_WriteAll(dir.File("cut.png"), bytes.substr(0, bytes.size() - 30)));
    ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 32, 16, false));
    PlatDraw_SetDecodeRunner(ThreadRunner);                     // decoding when used comes first
    PlatDraw_DecodeWhenUsed(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatDraw_LoadImage(dir.File("absent.png"), 0), nullptr);   // still refused at once
    PlatImage* sheet = PlatDraw_LoadImage(dir.File("sheet.png"), 0);
    PlatImage* unused = PlatDraw_LoadImage(dir.File("cut.png"), 0);
    PlatImage* drawn = PlatDraw_LoadImage(dir.File("cut.png"), 0);
    ASSERT_TRUE(sheet && unused && drawn);
    PlatDraw_DecodeWhenUsed(false);
    std::remove(dir.File("sheet.png").c_str());
    PlatDraw_WaitDecodes();
    PlatDraw_Preload(1000);
    PlatDraw_FreeImage(unused);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(Runner_Threads.empty());
    testing::internal::CaptureStderr();
    PlatDraw_Cls();
    PlatDraw_Image(drawn, 0, 0);
    PlatDraw_Image(sheet, 0, 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot decode " + dir.File("cut.png")), std::string::npos) << err;
    PlatPixmap whole, cut;
    ASSERT_TRUE(PlatDraw_ImageToPixmap(sheet, 0, whole));
    EXPECT_EQ(whole.px, Sheet().px);
    ASSERT_TRUE(PlatDraw_ImageToPixmap(drawn, 0, cut));
    EXPECT_EQ(cut.px, std::vector<uint32_t>(12 * 8, 0u));
    EXPECT_TRUE(Runner_Threads.empty());
    PlatDraw_FreeImage(sheet);
    PlatDraw_FreeImage(drawn);
    PlatDraw_CloseScreen();
}

// Images freed, drawn and waited for while their decoding may still run: nothing is freed under
// a decoding thread (the sanitizer pass watches this), and every image is whole afterwards.
TEST_F(DecodeTest, ImagesFreedOrDrawnWhileDecodingWaitForIt) {
    TempDir dir;
    ASSERT_TRUE(PlatDraw_SavePNG(Sheet(), dir.File("sheet.png")));
    ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 32, 16, false));
    PlatDraw_SetDecodeRunner(ThreadRunner);
    std::vector<PlatImage*> kept;
    for (int i = 0; i < 12; ++i) {
        PlatImage* img = PlatDraw_LoadAnimImage(dir.File("sheet.png"), 4, 4, 0, 6, PLAT_IMG_MASKED);
        ASSERT_NE(img, nullptr);
        if (i % 3 == 0) {
            PlatDraw_FreeImage(img);
            continue;
        }
        if (i % 3 == 1) PlatDraw_Image(img, 2, 2, 5);
        kept.push_back(img);
    }
    PlatDraw_WaitDecodes();
    PlatDraw_SetDecodeRunner(nullptr);
    PlatImage* ref = PlatDraw_LoadAnimImage(dir.File("sheet.png"), 4, 4, 0, 6, PLAT_IMG_MASKED);
    for (PlatImage* img : kept) {
        const std::vector<PlatPixmap> a = Frames(img), b = Frames(ref);
        for (size_t f = 0; f < a.size(); ++f) EXPECT_EQ(a[f].px, b[f].px);
        PlatDraw_FreeImage(img);
    }
    PlatDraw_FreeImage(ref);
    PlatDraw_CloseScreen();
}

// The cells of a strip are the sheet's regions, cut while decoding, for a PNG (through its sheet)
// and a JPEG (row by row): frame f is cell first + f, counted along the rows of cells.
TEST_F(DecodeTest, StripFramesAreTheRegionsOfTheWholePicture) {
    TempDir dir;
    ASSERT_TRUE(PlatDraw_SavePNG(Sheet(), dir.File("sheet.png")));
    PlatPack_RegisterBuiltin();
    struct Case { std::string url; int cell_w, cell_h, first, count; };
    const Case cases[] = {
        {dir.File("sheet.png"), 4, 4, 1, 5},
        {dir.File("sheet.png"), 6, 4, 0, 4},
        {"incbin::./images/tiles/tiles1_v1.jpg", 64, 64, 3, 12},
        {"incbin::./images/tiles/tiles1_v1.jpg", 96, 80, 0, 12},    // cells need not fill the sheet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " cells " + std::to_string(c.cell_w) + "x" + std::to_string(c.cell_h));
        PlatPixmap whole;
        ASSERT_TRUE(PlatDraw_LoadPixmap(c.url, whole));
        for (PlatJobRunner runner : {PlatJobRunner(nullptr), PlatJobRunner(ThreadRunner)}) {
            PlatDraw_SetDecodeRunner(runner);
            PlatImage* strip = PlatDraw_LoadAnimImage(c.url, c.cell_w, c.cell_h, c.first, c.count, 0);
            ASSERT_NE(strip, nullptr);
            const int cols = whole.w / c.cell_w;
            const std::vector<PlatPixmap> frames = Frames(strip);
            ASSERT_EQ((int)frames.size(), c.count);
            for (int f = 0; f < c.count; ++f) {
                const int cx = (c.first + f) % cols * c.cell_w, cy = (c.first + f) / cols * c.cell_h;
                int wrong = 0;
                for (int y = 0; y < c.cell_h; ++y)
                    for (int x = 0; x < c.cell_w; ++x) wrong += frames[f].Get(x, y) != whole.Get(cx + x, cy + y);
                EXPECT_EQ(wrong, 0) << "frame " << f;
            }
            PlatDraw_FreeImage(strip);
        }
    }
}

// Under OpenGL, a large opaque frame once on the card keeps no copy in memory, and reads back
// exactly: after a draw, after the loading bar's uploads, and after the screen closes.
TEST_F(DecodeTest, OpaqueFramesKeptOnTheCardReadBackExactly) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display for OpenGL";
    unsetenv("GLINTROW_HEADLESS");
    ASSERT_TRUE(PlatSys_Init());
    if (!PlatDraw_OpenScreen(PLAT_DRIVER_OPENGL, 320, 240, false) || PlatDraw_Driver() != PLAT_DRIVER_OPENGL) {
        PlatSys_Shutdown();
        GTEST_SKIP() << "no OpenGL window";
    }
    PlatPixmap pm;
    pm.w = 200;
    pm.h = 150;
    for (int i = 0; i < pm.w * pm.h; ++i) pm.px.push_back(0xFF000000u | (uint32_t)(i * 2654435761u >> 8));
    PlatPixmap clear = pm;
    clear.px[7] = 0x80102030u;                                 // one translucent pixel: kept here
    PlatImage* drawn = PlatDraw_ImageFromPixmap(pm, 0);
    PlatImage* preloaded = PlatDraw_ImageFromPixmap(pm, 0);
    PlatImage* translucent = PlatDraw_ImageFromPixmap(clear, 0);
    PlatDraw_KeepFrames(true);
    PlatDraw_Cls();
    PlatDraw_Image(drawn, 10, 20);
    PlatDraw_Image(translucent, 100, 60);
    PlatDraw_Flip(false);
    PlatDraw_Preload(1000);
    PlatPixmap screen;
    ASSERT_TRUE(PlatDraw_ReadScreen(screen));
    EXPECT_EQ(screen.Get(10, 20), pm.px[0]);
    EXPECT_EQ(screen.Get(10 + 99, 20 + 30), pm.px[30 * 200 + 99]);
    for (PlatImage* img : {drawn, preloaded, translucent}) {
        PlatPixmap back;
        ASSERT_TRUE(PlatDraw_ImageToPixmap(img, 0, back));
        EXPECT_EQ(back.px, img == translucent ? clear.px : pm.px);
    }
    PlatImage* last = PlatDraw_ImageFromPixmap(pm, 0);       // on the card only when the screen goes
    PlatDraw_Image(last, 0, 0);
    PlatDraw_Flip(false);
    PlatDraw_CloseScreen();
    PlatPixmap after;
    ASSERT_TRUE(PlatDraw_ImageToPixmap(last, 0, after));
    EXPECT_EQ(after.px, pm.px);
    for (PlatImage* img : {drawn, preloaded, translucent, last}) PlatDraw_FreeImage(img);
    PlatSys_Shutdown();
}

} // namespace
