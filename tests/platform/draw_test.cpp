// tests/platform/draw_test.cpp — the software drawing driver: blend equations, geometry, clipping,
// wide row loops against single pixels, images and strips, pixel access, PNG round trips, image
// fonts, and the start-up timeline.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/plat.h"

namespace {

// The frame is small enough for tests to compare every pixel. The size also keeps position-based
// colours in range: with x up to 63 and y up to 47, SetColor(x * 4, y * 5, 99) peaks at 252 and
// 235.
constexpr int SCREEN_W = 64, SCREEN_H = 48;

// Packs an opaque ARGB value, so Rgb(200, 100, 50) is 0xFFC86432. Nothing is masked or clamped:
// each channel has to be 0..255 already, or its high bits spill into the channel above.
uint32_t Rgb(int r, int g, int b) { return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// Owns one directory for the length of a scope. The destructor removes it with everything inside,
// which also covers a test that returns early from a failed ASSERT.
struct TempDir {
    std::string path;
    TempDir() {
        char tmpl[] = "/tmp/glintrow_draw_XXXXXX";
        // mkdtemp writes the chosen name over the X's in place, so the template has to be a
        // writable local array and not a string literal.
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string File(const std::string& name) const { return path + "/" + name; }
};

// Draws into the back frame; Screen() flips and reads the finished frame.
class DrawTest : public ::testing::Test {
protected:
    // The drawing calls take no context object, so blend, tint, viewport, origin and clear colour
    // are shared by the whole process. Each is put to a known value here so that nothing set by an
    // earlier test shows in this one. If opening the screen fails, gtest skips the test body but
    // still runs TearDown.
    void SetUp() override {
        // The clock mode is process-wide too; it is kept here so TearDown can put it back.
        was_virtual_ = PlatTime_IsVirtual();
        PlatTime_SetVirtual(true);
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, SCREEN_W, SCREEN_H, false));
        PlatDraw_ResetState();
        PlatDraw_ResetViewport();
        PlatDraw_SetOrigin(0, 0);
        PlatDraw_SetClsColor(0, 0, 0);
    }
    // Frees what images_ holds, then closes the screen. One test closes the screen itself, so the
    // close here can be the second one in a row.
    void TearDown() override {
        for (PlatImage* img : images_) PlatDraw_FreeImage(img);
        PlatDraw_CloseScreen();
        PlatDraw_ResetState();
        PlatDraw_ResetViewport();
        PlatTime_SetVirtual(was_virtual_);
    }
    // Hands the new image to images_, which frees it in TearDown; a test must not free it as well.
    // Images made directly through PlatDraw_ calls are pushed onto images_ by the tests
    // themselves.
    PlatImage* Image(const PlatPixmap& pm, int flags = 0) {
        PlatImage* img = PlatDraw_ImageFromPixmap(pm, flags);
        images_.push_back(img);
        return img;
    }
    // Makes a one-colour image. The colour is straight ARGB, not premultiplied, so 0x80C86432
    // means (200, 100, 50) at about half alpha.
    PlatImage* Solid(int w, int h, uint32_t argb, int flags = 0) {
        PlatPixmap pm;
        pm.w = w;
        pm.h = h;
        // The cast comes before the multiplication, so the product is formed in size_t and not in
        // int.
        pm.px.assign((size_t)w * h, argb);
        return Image(pm, flags);
    }
    // Clears with the given colour and ignores its alpha byte. Cls reaches only the current
    // viewport, so the viewport has to be the full frame for this to cover everything. The clear
    // colour stays changed afterwards.
    void Fill(uint32_t argb) {
        int r = (argb >> 16) & 255, g = (argb >> 8) & 255, b = argb & 255;
        PlatDraw_SetClsColor(r, g, b);
        PlatDraw_Cls();
    }
    // Ends the current frame and returns its pixels, so all drawing to be checked has to come
    // before the call. EXPECT is used because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    PlatPixmap Screen() {
        PlatDraw_Flip(false);
        PlatPixmap pm;
        EXPECT_TRUE(PlatDraw_ReadScreen(pm));
        return pm;
    }
    std::vector<PlatImage*> images_;
    bool was_virtual_ = false;
};

// ---- blend equations ------------------------------------------------------------------------

struct BlendCase {
    const char* what;
    PlatBlend   mode;
    uint32_t    src;          // straight ARGB of a 1x1 image
    // Tint per channel, as a fraction of 255: a tint of 128 turns a source green of 100 into 100 *
    // 128 / 255, about 50.
    int         tr, tg, tb;
    // Goes to SetAlpha and combines with the pixel's own alpha, except under PLAT_BLEND_SOLID,
    // where the table expects it to have no effect.
    float       alpha;
    uint32_t    expect;       // on a destination of (100, 150, 200)
};

// Sources are mostly (200, 100, 50). Alpha at half gives (200 + 100) / 2 = 150 in red. Light adds
// and clamps: 200 + 100 becomes 255. Shade multiplies: 200 * 100 / 255 is about 78, and at half
// strength it lies midway to the destination, (78 + 100) / 2 = 89. Solid and mask write the colour
// already multiplied by the pixel's alpha, so 0x80 turns 200 into 100, and solid with alpha 0
// writes black. Mask rejects alpha 0.4 and accepts 0x80, about 0.502.
const BlendCase BLEND_CASES[] = {
    {"alpha opaque",          PLAT_BLEND_ALPHA, 0xFFC86432, 255, 255, 255, 1.0f, Rgb(200, 100, 50)},
    {"alpha half",            PLAT_BLEND_ALPHA, 0xFFC86432, 255, 255, 255, 0.5f, Rgb(150, 125, 125)},
    {"alpha transparent px",  PLAT_BLEND_ALPHA, 0x00C86432, 255, 255, 255, 1.0f, Rgb(100, 150, 200)},
    {"alpha half px",         PLAT_BLEND_ALPHA, 0x80C86432, 255, 255, 255, 1.0f, Rgb(150, 125, 125)},
    {"alpha tinted",          PLAT_BLEND_ALPHA, 0xFFC86432, 255, 128, 0,   1.0f, Rgb(200, 50, 0)},
    {"light opaque",          PLAT_BLEND_LIGHT, 0xFFC86432, 255, 255, 255, 1.0f, Rgb(255, 250, 250)},
    {"light half",            PLAT_BLEND_LIGHT, 0xFFC86432, 255, 255, 255, 0.5f, Rgb(200, 200, 225)},
    {"light transparent px",  PLAT_BLEND_LIGHT, 0x00FFFFFF, 255, 255, 255, 1.0f, Rgb(100, 150, 200)},
    {"shade opaque",          PLAT_BLEND_SHADE, 0xFFC86432, 255, 255, 255, 1.0f, Rgb(78, 59, 39)},
    {"shade half",            PLAT_BLEND_SHADE, 0xFFC86432, 255, 255, 255, 0.5f, Rgb(89, 104, 119)},
    {"shade transparent px",  PLAT_BLEND_SHADE, 0x00000000, 255, 255, 255, 1.0f, Rgb(100, 150, 200)},
    {"solid ignores alpha",   PLAT_BLEND_SOLID, 0xFFC86432, 255, 255, 255, 0.5f, Rgb(200, 100, 50)},
    {"solid transparent px",  PLAT_BLEND_SOLID, 0x00C86432, 255, 255, 255, 1.0f, Rgb(0, 0, 0)},
    {"mask opaque",           PLAT_BLEND_MASK,  0xFFC86432, 255, 255, 255, 1.0f, Rgb(200, 100, 50)},
    {"mask below threshold",  PLAT_BLEND_MASK,  0xFFC86432, 255, 255, 255, 0.4f, Rgb(100, 150, 200)},
    {"mask transparent px",   PLAT_BLEND_MASK,  0x00C86432, 255, 255, 255, 1.0f, Rgb(100, 150, 200)},
    {"mask half px passes",   PLAT_BLEND_MASK,  0x80C86432, 255, 255, 255, 1.0f, Rgb(100, 50, 25)},
};

// Runs each table row through two drawing paths on the same background and expects one result from
// both, so a change to either path alone is caught.
TEST_F(DrawTest, BlendModesGiveTheirEquationOnKnownPixels) {
    for (const BlendCase& c : BLEND_CASES) {
        SCOPED_TRACE(c.what);
        PlatImage* img = Solid(1, 1, c.src);
        // drawn twice: through the unscaled fast path at (3, 3) and the general path (scale -1) at (6, 3)
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        // Drops the tint, alpha and scale of the previous case before the background is laid down.
        PlatDraw_ResetState();
        Fill(Rgb(100, 150, 200));
        PlatDraw_SetBlend(c.mode);
        PlatDraw_SetColor(c.tr, c.tg, c.tb);
        PlatDraw_SetAlpha(c.alpha);
        PlatDraw_Image(img, 3, 3);
        // A width scale of -1 mirrors the image to the left of its position: drawn at x = 7, the
        // single pixel covers 6..7 and lands in column 6.
        PlatDraw_SetScale(-1, 1);
        PlatDraw_Image(img, 7, 3);
        PlatDraw_ResetState();
        PlatPixmap pm = Screen();
        EXPECT_EQ(pm.Get(3, 3), c.expect) << std::hex << pm.Get(3, 3);
        EXPECT_EQ(pm.Get(6, 3), c.expect) << std::hex << pm.Get(6, 3);
        // Column 4 lies between the two draws, so it shows that neither one spilled sideways.
        EXPECT_EQ(pm.Get(4, 3), Rgb(100, 150, 200));
    }
}

// The unscaled fast path (row copies, opaque runs) and the general transformed path must give the
// same pixels; a scale a hair above 1 sends the same draw through the general path.
TEST_F(DrawTest, FastPathMatchesTheGeneralPath) {
    PlatPixmap pm;
    pm.w = 21;
    pm.h = 13;
    for (int y = 0; y < pm.h; ++y)
        for (int x = 0; x < pm.w; ++x) {
            // Mixes three alpha classes at close range. Pixel (0, 0) gives 0 % 5 == 0 and is
            // transparent; (1, 2) gives 59 % 5 = 4, then 3 % 3 == 0, and is opaque; (1, 0) passes
            // both tests and gets 29.
            uint32_t a = (x * 37 + y * 11) % 5 == 0 ? 0 : (x + y) % 3 == 0 ? 255 : uint32_t((x * 29 + y * 53) % 256);
            // The largest values are 20 * 12 = 240 and 12 * 19 = 228, so red and green stay inside
            // their bytes without a mask.
            pm.px.push_back((a << 24) | uint32_t(x * 12) << 16 | uint32_t(y * 19) << 8 | uint32_t((x * y) & 255));
        }
    PlatImage* img = Image(pm);
    // With no transparent or soft pixel, this one gives the fast path whole opaque rows, which the
    // mixed image does not.
    PlatImage* opaque = Solid(9, 4, Rgb(10, 200, 30));
    struct Look { PlatBlend mode; int r, g, b; float a; };
    const Look looks[] = {{PLAT_BLEND_ALPHA, 255, 255, 255, 1.0f}, {PLAT_BLEND_ALPHA, 200, 90, 255, 0.6f},
                          {PLAT_BLEND_SOLID, 255, 255, 255, 1.0f}, {PLAT_BLEND_MASK, 255, 255, 255, 1.0f},
                          {PLAT_BLEND_LIGHT, 255, 255, 255, 1.0f}, {PLAT_BLEND_SHADE, 128, 255, 64, 0.8f}};
    // The first three spots have fractional positions, to compare how both paths round. The second
    // hangs over the top left corner and the third over the bottom right; at (30, 20) the full
    // image lies inside the viewport.
    const float spots[][2] = {{5.3f, 7.8f}, {-7.3f, -3.2f}, {SCREEN_W - 10.4f, SCREEN_H - 6.6f}, {30, 20}};
    for (const Look& look : looks) {
        PlatPixmap shots[2];
        for (int pass = 0; pass < 2; ++pass) {
            PlatDraw_ResetState();
            // The background is drawn anew in each pass, because most of the blends read the
            // destination and both passes must start from the same pixels.
            for (int y = 0; y < SCREEN_H; ++y)
                for (int x = 0; x < SCREEN_W; ++x) {
                    PlatDraw_SetColor(x * 4, y * 5, 99);
                    PlatDraw_Plot(float(x), float(y));
                }
            PlatDraw_SetBlend(look.mode);
            PlatDraw_SetColor(look.r, look.g, look.b);
            PlatDraw_SetAlpha(look.a);
            // Over the image's 21 columns this scale adds up to a shift of about 0.0002 pixel, too
            // little to pick another texel at these positions.
            PlatDraw_SetScale(pass ? 1.00001f : 1.0f, 1.0f);
            // Leaves columns 2..60 and rows 3..43, so that draws near the border are cut on both
            // paths by a viewport that is not the screen edge.
            PlatDraw_SetViewport(2, 3, SCREEN_W - 5, SCREEN_H - 7);
            for (const auto& spot : spots) {
                PlatDraw_Image(img, spot[0], spot[1]);
                PlatDraw_ImageRect(img, spot[0] + 20, spot[1], 3, 2, 12, 9);
                PlatDraw_Image(opaque, spot[0] + 3, spot[1] + 10);
            }
            // The viewport has to be full again before the next pass, or the plotted background
            // would be clipped and the old border would keep stale pixels.
            PlatDraw_ResetViewport();
            shots[pass] = Screen();
        }
        int diff = 0;
        // Each comparison adds 0 or 1, so a failure reports how many pixels differ.
        for (size_t i = 0; i < shots[0].px.size(); ++i) diff += shots[0].px[i] != shots[1].px[i];
        EXPECT_EQ(diff, 0) << "blend " << look.mode << " alpha " << look.a;
    }
}

// ---- wide rows against single pixels ------------------------------------------------------

// A background where every pixel differs, so a blend that reads the wrong pixel shows.
void Background() {
    // Reset first, so the plots are opaque and unscaled. The last plot's colour stays set as the
    // tint, so a caller has to set its own blend, colour and alpha afterwards. The viewport is
    // left alone and should be full on entry.
    PlatDraw_ResetState();
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            PlatDraw_SetColor((x * 7 + y * 3) & 255, (x * 13 + 40) & 255, (y * 29 + x) & 255);
            PlatDraw_Plot(float(x), float(y));
        }
}

// Every alpha class a row meets: transparent, opaque, and soft, in runs shorter and longer than a
// step of the wide loops, and in odd-length rows that end in a partial step.
PlatPixmap MixedPixels(int w, int h) {
    PlatPixmap pm;
    pm.w = w;
    pm.h = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // k moves by 7 per column, modulo 23, so the k < 4 and k < 9 classes never last two
            // columns in a row. In row 0, columns 0, 1 and 2 give k = 0, 7 and 14: transparent,
            // opaque, and soft with alpha 83. The long runs come from rows 2 and 3 below, so h has
            // to be at least 4 to meet both.
            int k = (x * 7 + y * 5) % 23;
            uint32_t a = k < 4 ? 0 : k < 9 ? 255 : uint32_t((x * 41 + y * 67 + 1) % 256);
            if (y == 2) a = 0;                          // a whole transparent row
            if (y == 3) a = 255;                        // a whole opaque row
            pm.px.push_back((a << 24) | uint32_t((x * 31 + 7) & 255) << 16 | uint32_t((y * 53 + x) & 255) << 8 |
                            uint32_t((x * y * 3) & 255));
        }
    return pm;
}

// One way of drawing the same picture; the label only names the case in failure output.
struct Look {
    const char* what;
    PlatBlend   mode;
    int         r, g, b;
    float       alpha;
};

// Pairs each mode that combines source and destination with plain and tinted or translucent
// settings. PLAT_BLEND_SOLID and PLAT_BLEND_MASK are not in this table; the fast path test above
// draws with both.
const Look LOOKS[] = {
    {"alpha plain", PLAT_BLEND_ALPHA, 255, 255, 255, 1.0f},
    {"alpha tinted", PLAT_BLEND_ALPHA, 200, 90, 255, 1.0f},
    {"alpha translucent", PLAT_BLEND_ALPHA, 255, 255, 255, 0.37f},
    {"alpha tinted translucent", PLAT_BLEND_ALPHA, 30, 250, 128, 0.8f},
    {"light", PLAT_BLEND_LIGHT, 255, 255, 255, 1.0f},
    {"light tinted translucent", PLAT_BLEND_LIGHT, 255, 120, 10, 0.55f},
    {"shade", PLAT_BLEND_SHADE, 255, 255, 255, 1.0f},
    {"shade tinted translucent", PLAT_BLEND_SHADE, 128, 255, 64, 0.7f},
};

// A whole image drawn at once goes through the wide row loops; the same image drawn one pixel at a
// time (ImageRect of 1x1) goes through the single-pixel code. Both must give the same frame.
TEST_F(DrawTest, WholeRowsMatchPixelByPixelDraws) {
    // 37 columns leave a remainder for steps of 2, 4 or 8 pixels, so each row also reaches the
    // loop's tail.
    const PlatPixmap pm = MixedPixels(37, 9);
    PlatImage* img = Image(pm, 0);
    for (const Look& look : LOOKS) {
        SCOPED_TRACE(look.what);
        PlatPixmap shots[2];
        for (int pass = 0; pass < 2; ++pass) {
            Background();
            PlatDraw_SetBlend(look.mode);
            PlatDraw_SetColor(look.r, look.g, look.b);
            PlatDraw_SetAlpha(look.alpha);
            // one draw cut by the viewport's left edge, so rows start off a step boundary
            PlatDraw_SetViewport(5, 0, SCREEN_W - 5, SCREEN_H);
            for (int spot = 0; spot < 2; ++spot) {
                // The first spot starts at x = 3 with the viewport beginning at 5, so each row
                // starts at image column 2. The second covers columns 26..62 and is not cut. Their
                // rows, 2..10 and 20..28, do not overlap, so each pixel is blended at most once.
                const int ox = spot == 0 ? 3 : 26, oy = spot == 0 ? 2 : 20;
                if (pass == 0) {
                    PlatDraw_Image(img, float(ox), float(oy));
                } else {
                    // Source and destination advance together: image pixel (x, y) goes to (ox + x,
                    // oy + y), the place the whole-image draw gives it. The viewport cuts the
                    // single draws at the same column.
                    for (int y = 0; y < pm.h; ++y)
                        for (int x = 0; x < pm.w; ++x) PlatDraw_ImageRect(img, float(ox + x), float(oy + y), x, y, 1, 1);
                }
            }
            PlatDraw_ResetViewport();
            shots[pass] = Screen();
        }
        int diff = 0;
        for (size_t i = 0; i < shots[0].px.size(); ++i) diff += shots[0].px[i] != shots[1].px[i];
        EXPECT_EQ(diff, 0);
    }
}

// A filtered, scaled and turned draw: with a white tint and full alpha on black, alpha blending and
// light both leave exactly the premultiplied sample, which solid copies; the wide sampler (alpha,
// light) and the single-pixel one (solid) must agree on every pixel.
TEST_F(DrawTest, FilteredSamplesAgreeBetweenBlendModes) {
    PlatImage* img = Image(MixedPixels(13, 11), PLAT_IMG_FILTERED);
    // Puts the handle at the centre, (6.5, 5.5), so the turned image stays around the drawing
    // position and does not swing away from it.
    PlatDraw_MidHandle(img);
    struct Turn { float sx, sy, rot; };
    const Turn turns[] = {{2.5f, 2.5f, 0}, {1.7f, 0.6f, 33}, {-1.3f, 2.1f, 200}, {0.45f, 0.45f, 0}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.rot);
        PlatPixmap shots[3];
        // Solid comes first because shots[0] is the reference for both other modes.
        const PlatBlend modes[3] = {PLAT_BLEND_SOLID, PLAT_BLEND_ALPHA, PLAT_BLEND_LIGHT};
        for (int m = 0; m < 3; ++m) {
            PlatDraw_ResetState();
            PlatDraw_SetClsColor(0, 0, 0);
            // Black is what makes the modes comparable: on any other background alpha and light
            // would add some of the destination, while solid would replace it.
            PlatDraw_Cls();
            PlatDraw_SetBlend(modes[m]);
            PlatDraw_SetScale(t.sx, t.sy);
            PlatDraw_SetRotation(t.rot);
            PlatDraw_Image(img, 40.3f, 19.6f);
            shots[m] = Screen();
        }
        int lit = 0, diff_alpha = 0, diff_light = 0;
        for (size_t i = 0; i < shots[0].px.size(); ++i) {
            // Guards against a pass on three empty frames. At scale 0.45 the image covers only
            // about 5.85 by 4.95 pixels, some 29 in all, so the limit of 20 below cannot be raised
            // much.
            lit += shots[0].px[i] != Rgb(0, 0, 0);
            diff_alpha += shots[0].px[i] != shots[1].px[i];
            diff_light += shots[0].px[i] != shots[2].px[i];
        }
        EXPECT_GT(lit, 20);
        EXPECT_EQ(diff_alpha, 0);
        EXPECT_EQ(diff_light, 0);
    }
}

// Half alpha works out as 128 of 255: red becomes 128 and the blue background keeps 127, so the
// two shares still sum to 255. The light plot adds green 200 to the blue without changing it.
TEST_F(DrawTest, RectangleBlendsItsColour) {
    Fill(Rgb(0, 0, 255));
    PlatDraw_SetColor(255, 0, 0);
    PlatDraw_SetAlpha(0.5f);
    PlatDraw_Rect(2, 2, 3, 3);
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    // The alpha of 0.5 is still in force from the rectangle; without this line the plot would add
    // only about 100 to green.
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetColor(0, 200, 0);
    PlatDraw_Plot(10, 10);
    PlatPixmap pm = Screen();
    EXPECT_EQ(pm.Get(2, 2), Rgb(128, 0, 127));
    EXPECT_EQ(pm.Get(4, 4), Rgb(128, 0, 127));
    // A 3 x 3 rectangle at (2, 2) ends at column and row 4, so (5, 5) is the first pixel past its
    // corner.
    EXPECT_EQ(pm.Get(5, 5), Rgb(0, 0, 255));
    EXPECT_EQ(pm.Get(10, 10), Rgb(0, 200, 255));
}

// Checks both ends through the getter: the value is clamped to 0..1 when stored, so reading it
// back never shows 2 or -1.
TEST_F(DrawTest, AlphaAboveOneIsClamped) {
    PlatDraw_SetAlpha(2.0f);
    EXPECT_FLOAT_EQ(PlatDraw_GetAlpha(), 1.0f);
    PlatDraw_SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(PlatDraw_GetAlpha(), 0.0f);
}

// ---- geometry ------------------------------------------------------------------------------

TEST_F(DrawTest, HandleIsTheDrawingOrigin) {
    PlatImage* img = Solid(8, 6, Rgb(255, 255, 255));
    PlatDraw_MidHandle(img);
    EXPECT_FLOAT_EQ(PlatDraw_HandleX(img), 4.0f);
    EXPECT_FLOAT_EQ(PlatDraw_HandleY(img), 3.0f);
    Fill(Rgb(0, 0, 0));
    // With the handle at (4, 3) the 8 x 6 image covers columns 16..23 and rows 17..22. The checks
    // below take two opposite corners and the pixels just outside.
    PlatDraw_Image(img, 20, 20);
    PlatPixmap pm = Screen();
    EXPECT_EQ(pm.Get(16, 17), Rgb(255, 255, 255));
    EXPECT_EQ(pm.Get(23, 22), Rgb(255, 255, 255));
    EXPECT_EQ(pm.Get(15, 17), Rgb(0, 0, 0));
    EXPECT_EQ(pm.Get(24, 22), Rgb(0, 0, 0));
    EXPECT_EQ(pm.Get(16, 23), Rgb(0, 0, 0));
}

TEST_F(DrawTest, ScaleAndRotationTurnAroundTheHandle) {
    PlatPixmap two;
    two.w = 2;
    two.h = 1;
    two.px = {Rgb(255, 0, 0), Rgb(0, 255, 0)};
    PlatImage* img = Image(two);
    Fill(Rgb(0, 0, 0));
    PlatDraw_SetScale(2, 2);
    PlatDraw_Image(img, 2, 2);               // red 2..3, green 4..5, rows 2..3
    // The scale stays in force until it is changed, so it goes back to 1 here or the turned copies
    // would be doubled as well.
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetRotation(90);                // clockwise on screen: +x turns to +y
    // A quarter turn maps (x, y) to (-y, x) around the handle at (0, 0). The pixels' height 0..1
    // becomes -1..0 across, so they land in column 19, not 20, with red in row 10 and green in row
    // 11.
    PlatDraw_Image(img, 20, 10);
    PlatDraw_SetRotation(-270);              // the same turn
    PlatDraw_Image(img, 30, 10);
    // The getter returns the angle as it was set; it is not reduced to the equal angle of 90.
    EXPECT_FLOAT_EQ(PlatDraw_GetRotation(), -270.0f);
    PlatPixmap pm = Screen();
    EXPECT_EQ(pm.Get(2, 2), Rgb(255, 0, 0));
    EXPECT_EQ(pm.Get(3, 3), Rgb(255, 0, 0));
    EXPECT_EQ(pm.Get(4, 2), Rgb(0, 255, 0));
    EXPECT_EQ(pm.Get(5, 3), Rgb(0, 255, 0));
    EXPECT_EQ(pm.Get(6, 2), Rgb(0, 0, 0));
    EXPECT_EQ(pm.Get(19, 10), Rgb(255, 0, 0));
    EXPECT_EQ(pm.Get(19, 11), Rgb(0, 255, 0));
    EXPECT_EQ(pm.Get(20, 10), Rgb(0, 0, 0));
    EXPECT_EQ(pm.Get(29, 10), Rgb(255, 0, 0));
    EXPECT_EQ(pm.Get(29, 11), Rgb(0, 255, 0));
}

// The shapes are laid end to end: image at 0, rectangle at 1, plot at 2, line over 3..4. With the
// origin at (10, 5) they fill columns 10..14 of row 5, and a gap there tells which shape ignored
// the origin.
TEST_F(DrawTest, OriginMovesEveryShape) {
    PlatImage* img = Solid(1, 1, Rgb(255, 0, 0));
    Fill(Rgb(0, 0, 0));
    PlatDraw_SetOrigin(10, 5);
    PlatDraw_Image(img, 0, 0);
    PlatDraw_Rect(1, 0, 1, 1);
    PlatDraw_Plot(2, 0);
    PlatDraw_Line(3, 0, 4, 0);
    PlatDraw_SetOrigin(0, 0);
    PlatPixmap pm = Screen();
    for (int x = 10; x <= 14; ++x) EXPECT_NE(pm.Get(x, 5), Rgb(0, 0, 0)) << x;
    EXPECT_EQ(pm.Get(0, 0), Rgb(0, 0, 0));
}

TEST_F(DrawTest, ImageRectDrawsPartOfAFrame) {
    PlatPixmap pm;
    pm.w = 4;
    pm.h = 1;
    pm.px = {Rgb(1, 0, 0), Rgb(2, 0, 0), Rgb(3, 0, 0), Rgb(4, 0, 0)};
    PlatImage* img = Image(pm);
    Fill(Rgb(0, 0, 0));
    // Takes two columns from source column 1, so the values 2 and 3 appear at x = 10 and 11.
    PlatDraw_ImageRect(img, 10, 10, 1, 0, 2, 1);
    // Cutting the source moves the destination by the same amount: the frame's first pixel is 5
    // columns and 5 rows into the requested area, so it lands at (25, 15), not at (20, 10).
    PlatDraw_ImageRect(img, 20, 10, -5, -5, 100, 100);   // cut to the frame
    PlatPixmap s = Screen();
    EXPECT_EQ(s.Get(10, 10), Rgb(2, 0, 0));
    EXPECT_EQ(s.Get(11, 10), Rgb(3, 0, 0));
    EXPECT_EQ(s.Get(12, 10), Rgb(0, 0, 0));
    EXPECT_EQ(s.Get(25, 15), Rgb(1, 0, 0));
    EXPECT_EQ(s.Get(28, 15), Rgb(4, 0, 0));
}

TEST_F(DrawTest, RectOutlineLeavesTheInside) {
    Fill(Rgb(0, 0, 0));
    // The outline covers columns 10..14 and rows 10..13, with the far edge inside the given size.
    // The reset state draws in white.
    PlatDraw_Rect(10, 10, 5, 4, false);
    PlatDraw_Rect(30, 10, -5, 4, true);                  // negative width grows to the left
    PlatPixmap pm = Screen();
    EXPECT_EQ(pm.Get(10, 10), Rgb(255, 255, 255));
    EXPECT_EQ(pm.Get(14, 13), Rgb(255, 255, 255));
    EXPECT_EQ(pm.Get(12, 11), Rgb(0, 0, 0));
    EXPECT_EQ(pm.Get(15, 10), Rgb(0, 0, 0));
    EXPECT_EQ(pm.Get(25, 10), Rgb(255, 255, 255));
    EXPECT_EQ(pm.Get(29, 13), Rgb(255, 255, 255));
    EXPECT_EQ(pm.Get(30, 10), Rgb(0, 0, 0));
}

TEST_F(DrawTest, LinesReachBothEndsAndSurviveHugeCoordinates) {
    Fill(Rgb(0, 0, 0));
    PlatDraw_Line(2, 2, 12, 7);
    // Walked pixel by pixel, this line would take two billion steps. It has to be cut to the
    // screen first and still cover the whole of row 20.
    PlatDraw_Line(-1e9f, 20, 1e9f, 20);
    // There is no right picture for an end that is not a number; the call just has to return.
    PlatDraw_Line(NAN, 0, 5, 5);
    PlatPixmap pm = Screen();
    EXPECT_EQ(pm.Get(2, 2), Rgb(255, 255, 255));
    EXPECT_EQ(pm.Get(12, 7), Rgb(255, 255, 255));
    for (int x = 0; x < SCREEN_W; ++x) EXPECT_EQ(pm.Get(x, 20), Rgb(255, 255, 255)) << x;
    int lit = 0;
    // The first line climbs 5 rows over 10 columns and crosses row 5 near x = 8, so a lit pixel
    // there shows that the line is drawn between its ends too.
    for (int x = 0; x < SCREEN_W; ++x) lit += pm.Get(x, 5) == Rgb(255, 255, 255);
    EXPECT_GE(lit, 1);
}

// Every placement, scale and rotation stays inside the viewport (and, under the sanitizers,
// inside the frame and the image).
TEST_F(DrawTest, ClippingHoldsAtEveryEdgeForAnyScaleAndRotation) {
    const uint32_t sentinel = Rgb(1, 2, 3);
    PlatImage* filtered = Solid(13, 7, 0xFFFF00FF, PLAT_IMG_FILTERED);
    PlatImage* plain = Solid(13, 7, 0x80FF00FF);
    PlatDraw_SetHandle(plain, 6.5f, 3.5f);
    // The positions lie on, just before and just past the edges in use: 40 and 30 end the second
    // viewport, 64 and 48 end the screen. The values of 1e9 test that far-off positions are cut
    // without integer overflow.
    const float xs[] = {-1e9f, -40, -12.5f, -6, -0.5f, 0, 0.49f, 5, 11.5f, 31, 39.9f, 40, 45, 63.5f, 64, 70, 1e9f};
    const float ys[] = {-1e9f, -30, -6.5f, -3, 0, 10, 20, 29.5f, 30, 33, 47, 48, 60, 1e9f};
    const float scales[] = {1.0f, 2.5f, -1.0f, 0.01f, 0.5f, 37.0f, -3.0f};
    const float rots[] = {0, 30, 90, 180, 271, -45};
    const PlatBlend modes[] = {PLAT_BLEND_ALPHA, PLAT_BLEND_SOLID, PLAT_BLEND_SHADE};
    struct Vp { int x, y, w, h; };
    // After the full screen comes one inside it, then one that starts off the screen and leaves
    // only columns and rows 0..9, then one that runs far past the bottom right corner.
    const Vp vps[] = {{0, 0, SCREEN_W, SCREEN_H}, {10, 8, 30, 22}, {-20, -20, 30, 30}, {50, 40, 1000, 1000}};
    for (const Vp& vp : vps) {
        // The viewport has to be full before Fill, or the sentinel would miss the very area
        // outside the next viewport that is checked.
        PlatDraw_ResetViewport();
        PlatDraw_ResetState();
        Fill(sentinel);
        PlatDraw_SetViewport(vp.x, vp.y, vp.w, vp.h);
        int drawn = 0;
        for (PlatBlend mode : modes)
            for (float s : scales)
                for (float r : rots)
                    for (float x : xs)
                        for (float y : ys) {
                            // 3 modes, 7 scales, 6 rotations, 17 x and 14 y positions make 29,988
                            // rounds per viewport, each with four draws, so anything added here is
                            // costly.
                            PlatDraw_SetBlend(mode);
                            PlatDraw_SetScale(s, s * 0.75f);
                            PlatDraw_SetRotation(r);
                            PlatDraw_Image(filtered, x, y);
                            PlatDraw_Image(plain, x, y);
                            PlatDraw_ImageRect(plain, x, y, 2, 1, 9, 5);
                            // Negative scales give negative widths and heights, which covers
                            // rectangles that grow left and up.
                            PlatDraw_Rect(x, y, 9 * s, 5 * s);
                            ++drawn;
                        }
        ASSERT_GT(drawn, 0);
        PlatDraw_ResetState();
        PlatPixmap pm = Screen();
        int changed_inside = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                // The viewport is compared as it was requested, without cutting it to the screen;
                // the loops visit only screen pixels, so the overlap comes out by itself.
                bool inside = x >= vp.x && x < vp.x + vp.w && y >= vp.y && y < vp.y + vp.h;
                if (!inside) {
                    // ASSERT stops at the first stray pixel, so one clipping error does not print
                    // thousands of lines.
                    ASSERT_EQ(pm.Get(x, y), sentinel) << x << "," << y << " viewport " << vp.x << "," << vp.y;
                } else {
                    changed_inside += pm.Get(x, y) != sentinel;
                }
            }
        // Without this, a driver that drew nothing at all would pass the checks outside the
        // viewport.
        EXPECT_GT(changed_inside, 0);
    }
    PlatDraw_ResetViewport();
}

// An 8 x 8 viewport at (4, 4) covers 4..11 in both directions, so (11, 11) is cleared while (12,
// 11) and (3, 4) keep the first fill.
TEST_F(DrawTest, ClsClearsOnlyTheViewport) {
    Fill(Rgb(9, 9, 9));
    PlatDraw_SetViewport(4, 4, 8, 8);
    PlatDraw_SetClsColor(200, 0, 0);
    PlatDraw_Cls();
    PlatDraw_ResetViewport();
    PlatPixmap pm = Screen();
    EXPECT_EQ(pm.Get(4, 4), Rgb(200, 0, 0));
    EXPECT_EQ(pm.Get(11, 11), Rgb(200, 0, 0));
    EXPECT_EQ(pm.Get(12, 11), Rgb(9, 9, 9));
    EXPECT_EQ(pm.Get(3, 4), Rgb(9, 9, 9));
}

TEST_F(DrawTest, FilteredScaledImageBlendsNeighbours) {
    PlatPixmap pm;
    pm.w = 2;
    pm.h = 1;
    pm.px = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
    PlatImage* img = Image(pm, PLAT_IMG_FILTERED);
    Fill(Rgb(0, 0, 255));
    // Pixel 4 samples the source at 4.5 / 4 = 1.125. Between texel centres 0.5 and 1.5 that is a
    // weight of 0.625 towards white, about 159, inside the wide limits below. Pixels 0 and 7
    // sample at 0.125 and 1.875, past the outer centres, so they take the edge texel unmixed.
    PlatDraw_SetScale(4, 4);
    PlatDraw_Image(img, 0, 0);                 // covers x 0..7
    PlatDraw_ResetState();
    PlatPixmap s = Screen();
    EXPECT_EQ(s.Get(0, 0), Rgb(0, 0, 0));      // clamped edge
    EXPECT_EQ(s.Get(7, 0), Rgb(255, 255, 255));
    uint32_t mid = s.Get(4, 0) & 0xFF;
    EXPECT_GT(mid, 60u);
    EXPECT_LT(mid, 200u);
}

// ---- images --------------------------------------------------------------------------------

TEST_F(DrawTest, StripIsCutRowMajorFromTheFirstCellAndMasked) {
    TempDir dir;
    // a 3 x 2 sheet of 4 x 4 cells, cell i filled with red = 10 * (i + 1); one mask pixel in cell 2
    PlatPixmap sheet;
    sheet.w = 12;
    sheet.h = 8;
    sheet.px.resize(12 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) sheet.Set(x, y, Rgb(10 * ((y / 4) * 3 + x / 4 + 1), 0, 0));
    // Column 9, row 1 lies in cell 2 at its local position (1, 1), which is where the checks below
    // look.
    sheet.Set(9, 1, Rgb(198, 198, 52));
    std::string path = dir.File("sheet.png");
    ASSERT_TRUE(PlatDraw_SavePNG(sheet, path));

    // Cells are 4 x 4, starting at cell 1 and taking 4 of them. Frame numbers are therefore one
    // below cell numbers: cell 2 is frame 1.
    PlatImage* strip = PlatDraw_LoadAnimImage(path, 4, 4, 1, 4, PLAT_IMG_MASKED);
    ASSERT_NE(strip, nullptr);
    images_.push_back(strip);
    EXPECT_EQ(PlatDraw_ImageFrames(strip), 4);
    EXPECT_EQ(PlatDraw_ImageWidth(strip), 4);
    const int expect_red[] = {20, 30, 40, 50};   // cells 1, 2 (end of row 0), 3, 4 (row 1)
    for (int f = 0; f < 4; ++f) {
        PlatPixmap cell;
        ASSERT_TRUE(PlatDraw_ImageToPixmap(strip, f, cell));
        EXPECT_EQ(cell.Get(0, 3), Rgb(expect_red[f], 0, 0)) << f;
    }
    PlatPixmap cell2;
    PlatDraw_ImageToPixmap(strip, 1, cell2);
    EXPECT_EQ(cell2.Get(1, 1), 0u);                           // the mask pixel became transparent

    // Here the strip starts at cell 0, so cell 2 is frame 2. Without the mask flag the same pixel
    // has to keep its colour.
    PlatImage* unmasked = PlatDraw_LoadAnimImage(path, 4, 4, 0, 6, 0);
    ASSERT_NE(unmasked, nullptr);
    images_.push_back(unmasked);
    PlatDraw_ImageToPixmap(unmasked, 2, cell2);
    EXPECT_EQ(cell2.Get(1, 1), Rgb(198, 198, 52));

    // Anything the refused loads print is captured and dropped, to keep the test output readable;
    // the text itself is not checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatDraw_LoadAnimImage(path, 4, 4, 3, 4, 0), nullptr);   // cells 3..6 of 6
    EXPECT_EQ(PlatDraw_LoadAnimImage(path, 0, 4, 0, 1, 0), nullptr);
    // A cell of 13 columns does not fit into the sheet's 12 even once.
    EXPECT_EQ(PlatDraw_LoadAnimImage(path, 13, 4, 0, 1, 0), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST_F(DrawTest, MaskColourIsSettableAndDefaultFlagsApply) {
    PlatPixmap pm;
    pm.w = 2;
    pm.h = 1;
    pm.px = {Rgb(198, 198, 52), Rgb(1, 2, 3)};
    PlatDraw_SetDefaultFlags(PLAT_IMG_MASKED);
    // PLAT_IMG_DEFAULT stands for the flags set one line above, so this image is masked with the
    // mask colour in force, (198, 198, 52).
    PlatImage* a = Image(pm, PLAT_IMG_DEFAULT);
    PlatDraw_SetMaskColor(1, 2, 3);
    PlatImage* b = Image(pm, PLAT_IMG_MASKED);
    // Puts back the colour the first image was masked with. The second image is read only after
    // this, so its result shows that the mask colour is applied when an image is made, not when it
    // is read.
    PlatDraw_SetMaskColor(198, 198, 52);
    PlatPixmap out;
    PlatDraw_ImageToPixmap(a, 0, out);
    EXPECT_EQ(out.px[0], 0u);
    EXPECT_EQ(out.px[1], Rgb(1, 2, 3));
    PlatDraw_ImageToPixmap(b, 0, out);
    EXPECT_EQ(out.px[0], Rgb(198, 198, 52));
    EXPECT_EQ(out.px[1], 0u);
}

TEST_F(DrawTest, PixelsRoundTripThroughAFrame) {
    PlatImage* img = PlatDraw_CreateImage(5, 3, 2, PLAT_IMG_DYNAMIC);
    ASSERT_NE(img, nullptr);
    images_.push_back(img);
    PlatPixmap in;
    in.w = 5;
    in.h = 3;
    // The values cover many alphas, and the first is 0x00000007: fully transparent, yet with some
    // blue. The comparison is exact, so a frame has to keep even the colour of transparent pixels.
    for (int i = 0; i < 15; ++i) in.px.push_back(uint32_t(i * 0x11223344u + 7));
    ASSERT_TRUE(PlatDraw_PixmapToImage(in, img, 1));
    PlatPixmap out;
    ASSERT_TRUE(PlatDraw_ImageToPixmap(img, 1, out));
    EXPECT_EQ(out.px, in.px);
    ASSERT_TRUE(PlatDraw_ImageToPixmap(img, 0, out));
    EXPECT_EQ(out.Get(2, 2), 0u);                             // created transparent black
    PlatPixmap wrong;
    wrong.w = 4;
    wrong.h = 3;
    wrong.px.resize(12);
    EXPECT_FALSE(PlatDraw_PixmapToImage(wrong, img, 0));
    // The image has frames 0 and 1, so 2 is the first number past the end.
    EXPECT_FALSE(PlatDraw_PixmapToImage(in, img, 2));
    EXPECT_FALSE(PlatDraw_ImageToPixmap(img, -1, out));
    EXPECT_FALSE(PlatDraw_ImageToPixmap(nullptr, 0, out));
    EXPECT_EQ(PlatDraw_CreateImage(0, 3, 1, 0), nullptr);
    // 100000 x 100000 is ten thousand million pixels, more than 32 bits can count, so the size has
    // to be refused and must not wrap to a small allocation.
    EXPECT_EQ(PlatDraw_CreateImage(100000, 100000, 1, 0), nullptr);
}

TEST_F(DrawTest, PixmapGetAndSetIgnoreOutside) {
    PlatPixmap pm;
    pm.w = 2;
    pm.h = 2;
    pm.px.assign(4, 5);
    pm.Set(-1, 0, 9);
    // Column 2 of row 0 would be index 2 in the array, which is really pixel (0, 1). A check on
    // the index alone would let this write through; the final comparison would show it.
    pm.Set(2, 0, 9);
    pm.Set(0, 2, 9);
    pm.Set(1, 1, 9);
    EXPECT_EQ(pm.Get(1, 1), 9u);
    EXPECT_EQ(pm.Get(-1, 0), 0u);
    EXPECT_EQ(pm.Get(0, 2), 0u);
    EXPECT_EQ(pm.px, (std::vector<uint32_t>{5, 5, 5, 9}));
}

TEST_F(DrawTest, GrabScreenCopiesTheFrameBeingDrawn) {
    Fill(Rgb(0, 0, 0));
    PlatDraw_SetColor(10, 20, 30);
    PlatDraw_Rect(SCREEN_W - 2, 0, 2, 2);
    PlatImage* img = PlatDraw_CreateImage(4, 2, 1, 0);
    images_.push_back(img);
    // No flip comes before this, so the pixels come from the frame still being drawn. Columns
    // 61..64 are asked for: 61 is black, 62 and 63 hold the rectangle, and 64 is past the edge and
    // gives transparent black.
    ASSERT_TRUE(PlatDraw_GrabScreen(img, 0, SCREEN_W - 3, 0));
    PlatPixmap out;
    PlatDraw_ImageToPixmap(img, 0, out);
    EXPECT_EQ(out.Get(0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(out.Get(1, 0), Rgb(10, 20, 30));
    EXPECT_EQ(out.Get(2, 1), Rgb(10, 20, 30));
    EXPECT_EQ(out.Get(3, 0), 0u);                              // off the screen
    EXPECT_FALSE(PlatDraw_GrabScreen(img, 1, 0, 0));
}

TEST_F(DrawTest, PngSavesAndLoadsBackExactly) {
    TempDir dir;
    PlatPixmap pm;
    pm.w = 7;
    pm.h = 5;
    // At i = 34 the channels reach 238, 102, 170 and 238, so none carries into the next. Alpha is
    // 0 only at i = 0, the one pixel the loop below skips.
    for (int i = 0; i < 35; ++i) pm.px.push_back((uint32_t(i * 7) << 24) | uint32_t(i * 0x030507));
    pm.px[3] = 0xFF000000u;
    std::string path = dir.File("round.png");
    ASSERT_TRUE(PlatDraw_SavePNG(pm, path));
    PlatPixmap back;
    ASSERT_TRUE(PlatDraw_LoadPixmap(path, back));
    ASSERT_EQ(back.w, 7);
    ASSERT_EQ(back.h, 5);
    // fully transparent pixels may lose their colour; every other pixel comes back exactly
    for (int i = 0; i < 35; ++i) {
        if ((pm.px[i] >> 24) == 0) continue;
        EXPECT_EQ(back.px[i], pm.px[i]) << i;
    }
    // the temporary file was renamed away
    EXPECT_EQ(PlatFile_List(dir.path), std::vector<std::string>{"round.png"});

    PlatPixmap empty;
    testing::internal::CaptureStderr();
    // A pixmap of no size cannot be a PNG, and a missing directory is not created; both saves have
    // to report failure.
    EXPECT_FALSE(PlatDraw_SavePNG(empty, dir.File("empty.png")));
    EXPECT_FALSE(PlatDraw_SavePNG(pm, dir.File("no/such/dir/x.png")));
    testing::internal::GetCapturedStderr();
}

TEST_F(DrawTest, GarbledImageFilesAreRefused) {
    TempDir dir;
    PlatPixmap pm;
    pm.w = 16;
    pm.h = 16;
    pm.px.assign(256, 0xFF336699u);
    std::string good = dir.File("good.png");
    ASSERT_TRUE(PlatDraw_SavePNG(pm, good));
    std::string bytes;
    ASSERT_TRUE(PlatFile_ReadAll(good, bytes));
    // The cuts give an empty file, part of the 8-byte PNG signature, the signature alone, a cut
    // inside the header chunk, one shortly after it, and half the file. The last removes the
    // 12-byte end chunk and 8 more bytes, so a file that is nearly whole is refused too.
    const size_t cuts[] = {0, 4, 8, 20, 40, bytes.size() / 2, bytes.size() - 20};
    testing::internal::CaptureStderr();
    for (size_t cut : cuts) {
        std::string p = dir.File("cut" + std::to_string(cut) + ".png");
        ASSERT_TRUE(PlatFile_WriteAll(p, bytes.substr(0, cut)));
        PlatPixmap out;
        EXPECT_FALSE(PlatDraw_LoadPixmap(p, out)) << cut;
        EXPECT_EQ(PlatDraw_LoadImage(p, 0), nullptr) << cut;
    }
    // The explicit length gives exactly the four marker bytes a JPEG file can begin with; the
    // filler after them does not form a picture.
    std::string fake_jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(64, '\x13');
    ASSERT_TRUE(PlatFile_WriteAll(dir.File("fake.jpg"), fake_jpeg));
    EXPECT_EQ(PlatDraw_LoadImage(dir.File("fake.jpg"), 0), nullptr);
    EXPECT_EQ(PlatDraw_LoadImage(dir.File("absent.png"), 0), nullptr);
    testing::internal::GetCapturedStderr();
}

// A 16x8 baseline JPEG: left half (200, 40, 40), right half (20, 180, 60).
const char TWO_BLOCKS_JPEG[] =
"\xFF\xD8\xFF\xE0\x00\x10\x4A\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xFF\xDB\x00\x43"
"\x00\x02\x01\x01\x01\x01\x01\x02\x01\x01\x01\x02\x02\x02\x02\x02\x04\x03\x02\x02\x02\x02\x05\x04"
"\x04\x03\x04\x06\x05\x06\x06\x06\x05\x06\x06\x06\x07\x09\x08\x06\x07\x09\x07\x06\x06\x08\x0B\x08"
"\x09\x0A\x0A\x0A\x0A\x0A\x06\x08\x0B\x0C\x0B\x0A\x0C\x09\x0A\x0A\x0A\xFF\xDB\x00\x43\x01\x02\x02"
"\x02\x02\x02\x02\x05\x03\x03\x05\x0A\x07\x06\x07\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A"
"\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A"
"\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\x0A\xFF\xC0\x00\x11\x08\x00\x08\x00\x10\x03"
"\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xC4\x00\x1F\x00\x00\x01\x05\x01\x01\x01\x01\x01\x01\x00"
"\x00\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\xFF\xC4\x00\xB5\x10\x00"
"\x02\x01\x03\x03\x02\x04\x03\x05\x05\x04\x04\x00\x00\x01\x7D\x01\x02\x03\x00\x04\x11\x05\x12\x21"
"\x31\x41\x06\x13\x51\x61\x07\x22\x71\x14\x32\x81\x91\xA1\x08\x23\x42\xB1\xC1\x15\x52\xD1\xF0\x24"
"\x33\x62\x72\x82\x09\x0A\x16\x17\x18\x19\x1A\x25\x26\x27\x28\x29\x2A\x34\x35\x36\x37\x38\x39\x3A"
"\x43\x44\x45\x46\x47\x48\x49\x4A\x53\x54\x55\x56\x57\x58\x59\x5A\x63\x64\x65\x66\x67\x68\x69\x6A"
"\x73\x74\x75\x76\x77\x78\x79\x7A\x83\x84\x85\x86\x87\x88\x89\x8A\x92\x93\x94\x95\x96\x97\x98\x99"
"\x9A\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xC2\xC3\xC4\xC5\xC6"
"\xC7\xC8\xC9\xCA\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xF1"
"\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFF\xC4\x00\x1F\x01\x00\x03\x01\x01\x01\x01\x01\x01\x01\x01"
"\x01\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\xFF\xC4\x00\xB5\x11\x00"
"\x02\x01\x02\x04\x04\x03\x04\x07\x05\x04\x04\x00\x01\x02\x77\x00\x01\x02\x03\x11\x04\x05\x21\x31"
"\x06\x12\x41\x51\x07\x61\x71\x13\x22\x32\x81\x08\x14\x42\x91\xA1\xB1\xC1\x09\x23\x33\x52\xF0\x15"
"\x62\x72\xD1\x0A\x16\x24\x34\xE1\x25\xF1\x17\x18\x19\x1A\x26\x27\x28\x29\x2A\x35\x36\x37\x38\x39"
"\x3A\x43\x44\x45\x46\x47\x48\x49\x4A\x53\x54\x55\x56\x57\x58\x59\x5A\x63\x64\x65\x66\x67\x68\x69"
"\x6A\x73\x74\x75\x76\x77\x78\x79\x7A\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x92\x93\x94\x95\x96\x97"
"\x98\x99\x9A\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xC2\xC3\xC4"
"\xC5\xC6\xC7\xC8\xC9\xCA\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA"
"\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00\xF9"
"\x7E\xBD\xE2\x8A\x2B\xF0\x7C\x5F\xD9\xF9\x9E\xA7\xED\x10\xFF\x00\x9A\x67\xFE\xE7\x7F\xF7\x50\xFF"
"\xD9";

TEST_F(DrawTest, JpegDecodesToOpaquePixels) {
    TempDir dir;
    // The data contains zero bytes, so the length has to be given or the string would stop at the
    // first one. The minus 1 leaves out the literal's closing zero.
    std::string bytes(TWO_BLOCKS_JPEG, sizeof TWO_BLOCKS_JPEG - 1);
    ASSERT_TRUE(PlatFile_WriteAll(dir.File("blocks.jpg"), bytes));
    PlatPixmap pm;
    ASSERT_TRUE(PlatDraw_LoadPixmap(dir.File("blocks.jpg"), pm));
    ASSERT_EQ(pm.w, 16);
    ASSERT_EQ(pm.h, 8);
    // JPEG is lossy, so each colour channel may be off by up to 6. Alpha has to be exactly 255,
    // since the format carries none.
    auto near = [](uint32_t p, int r, int g, int b) {
        return (p >> 24) == 255 && std::abs(int((p >> 16) & 255) - r) <= 6 && std::abs(int((p >> 8) & 255) - g) <= 6 &&
               std::abs(int(p & 255) - b) <= 6;
    };
    // Both probes lie well inside their halves, away from the join at column 8, where the colours
    // could mix.
    EXPECT_TRUE(near(pm.Get(2, 3), 200, 40, 40)) << std::hex << pm.Get(2, 3);
    EXPECT_TRUE(near(pm.Get(13, 5), 20, 180, 60)) << std::hex << pm.Get(13, 5);
    // cut short: refused without harm
    testing::internal::CaptureStderr();
    for (size_t cut : {size_t(2), size_t(20), bytes.size() / 3}) {
        ASSERT_TRUE(PlatFile_WriteAll(dir.File("cut.jpg"), bytes.substr(0, cut)));
        PlatPixmap out;
        PlatDraw_LoadPixmap(dir.File("cut.jpg"), out);    // a short JPEG may decode grey; it must not crash
        // Holds whether the load worked or not: on failure an untouched pixmap of 0 x 0 passes,
        // but a size without its pixels does not.
        EXPECT_TRUE(out.px.size() == (size_t)out.w * out.h);
    }
    testing::internal::GetCapturedStderr();
}

// ---- screen --------------------------------------------------------------------------------

TEST_F(DrawTest, FlipFinishesTheFrameAndAdvancesTheVirtualClock) {
    Fill(Rgb(40, 50, 60));
    uint32_t before = PlatTime_Ms();
    PlatDraw_Flip(true);
    // With the virtual clock on, a flip adds a fixed 16 ms instead of waiting, so time in tests
    // depends on the number of frames. The unsigned difference stays right even if the counter
    // wraps.
    EXPECT_EQ(PlatTime_Ms() - before, 16u);
    PlatPixmap pm;
    // Reads directly and not through Screen(), which would flip a second time and no longer show
    // the frame finished above.
    ASSERT_TRUE(PlatDraw_ReadScreen(pm));
    EXPECT_EQ(pm.w, SCREEN_W);
    EXPECT_EQ(pm.Get(SCREEN_W - 1, SCREEN_H - 1), Rgb(40, 50, 60));
    TempDir dir;
    ASSERT_TRUE(PlatDraw_SaveScreenPNG(dir.File("shot.png")));
    PlatPixmap shot;
    ASSERT_TRUE(PlatDraw_LoadPixmap(dir.File("shot.png"), shot));
    EXPECT_EQ(shot.px, pm.px);
}

TEST_F(DrawTest, ReopenKeepsImagesAndTakesTheNewSize) {
    // Made before the screen is opened again, and drawn afterwards, to show that images outlive
    // the screen they were made under.
    PlatImage* img = Solid(2, 2, Rgb(7, 7, 7));
    ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 32, 16, false));
    EXPECT_EQ(PlatDraw_ScreenWidth(), 32);
    EXPECT_EQ(PlatDraw_ScreenHeight(), 16);
    // The last pixel of the new 32 x 16 screen; three of the image's four pixels fall outside and
    // are cut.
    PlatDraw_Image(img, 31, 15);
    PlatPixmap pm = Screen();
    EXPECT_EQ(pm.Get(31, 15), Rgb(7, 7, 7));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 0, 16, false));
    testing::internal::GetCapturedStderr();
}

// A virtual resolution makes the drawing (and the frame read back) that size; drawing clips to it,
// and switching it off or re-opening the screen gives the screen's own size back.
TEST_F(DrawTest, VirtualResolutionSizesTheDrawingAndClipsToIt) {
    ASSERT_TRUE(PlatDraw_SetVirtualResolution(32, 24));
    int w = 0, h = 0;
    PlatDraw_VirtualResolution(&w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 24);
    EXPECT_EQ(PlatDraw_ScreenWidth(), SCREEN_W);       // the screen itself keeps its size
    // Shows that the viewport follows the virtual size, and that outputs a caller does not need
    // may be null.
    PlatDraw_GetViewport(nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 24);
    PlatDraw_SetColor(200, 10, 10);
    // Covers 28..31 by 20..23 after clipping. The test never calls Cls, so the black expected at
    // (27, 23) is how the new drawing surface starts out.
    PlatDraw_Rect(28, 20, 40, 40);                      // runs past the drawing's corner
    PlatPixmap pm = Screen();
    ASSERT_EQ(pm.w, 32);
    ASSERT_EQ(pm.h, 24);
    EXPECT_EQ(pm.Get(31, 23), Rgb(200, 10, 10));
    EXPECT_EQ(pm.Get(27, 23), Rgb(0, 0, 0));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(PlatDraw_SetVirtualResolution(-1, 24));
    EXPECT_FALSE(PlatDraw_SetVirtualResolution(20000, 24));
    testing::internal::GetCapturedStderr();
    // Zero for both sizes switches the virtual resolution off, unlike the negative and oversized
    // values refused above.
    ASSERT_TRUE(PlatDraw_SetVirtualResolution(0, 0));
    EXPECT_EQ(Screen().w, SCREEN_W);
    // Sets a size that differs from the screen's, so that the check after re-opening can tell
    // whether it was dropped.
    ASSERT_TRUE(PlatDraw_SetVirtualResolution(16, 16));
    ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, SCREEN_W, SCREEN_H, false));
    PlatDraw_VirtualResolution(&w, &h);
    EXPECT_EQ(w, SCREEN_W);
    EXPECT_EQ(h, SCREEN_H);
}

TEST_F(DrawTest, NothingIsDrawnWithoutAScreen) {
    PlatImage* img = Solid(2, 2, Rgb(7, 7, 7));
    // The image outlives the screen and is still in images_, so TearDown frees it with the screen
    // already closed.
    PlatDraw_CloseScreen();
    EXPECT_FALSE(PlatDraw_ScreenOpen());
    // The draws have no frame to go to and simply have to return; the two reads after them have to
    // report failure.
    PlatDraw_Image(img, 0, 0);
    PlatDraw_Rect(0, 0, 5, 5);
    PlatDraw_Cls();
    PlatPixmap pm;
    EXPECT_FALSE(PlatDraw_ReadScreen(pm));
    EXPECT_FALSE(PlatDraw_GrabScreen(img, 0, 0, 0));
}

// ---- fonts ---------------------------------------------------------------------------------

const char* const FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST_F(DrawTest, FontTextWidthGrowsWithTextAndSize) {
    if (access(FONT_FILE, R_OK) != 0) GTEST_SKIP() << "no DejaVuSans.ttf on this machine";
    PlatFont* small = PlatDraw_LoadFont(FONT_FILE, 12);
    PlatFont* big = PlatDraw_LoadFont(FONT_FILE, 24);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(PlatDraw_FontPixelSize(big), 24);
    PlatDraw_SetFont(small);
    // Width and height always refer to the current font, so the values for the small one are taken
    // before the switch to the big one.
    int w1 = PlatDraw_TextWidth("Snow");
    int w2 = PlatDraw_TextWidth("Snowfall");
    int h_small = PlatDraw_TextHeight();
    EXPECT_GT(w1, 0);
    EXPECT_GT(w2, w1);
    EXPECT_EQ(PlatDraw_TextWidth(""), 0);
    EXPECT_GT(PlatDraw_TextWidth("\xC3\xA9t\xC3\xA9 \xE2\x80\x94 \xE2\x82\xAC"), 0);   // Latin-1 and punctuation
    EXPECT_GT(PlatDraw_TextWidth("\xCE\xA9"), 0);                                      // made on first use
    EXPECT_GT(PlatDraw_TextWidth("\xFF\xFE broken"), 0);                               // no crash on bad UTF-8
    PlatDraw_SetFont(big);
    EXPECT_GT(PlatDraw_TextWidth("Snow"), w1);
    EXPECT_GT(PlatDraw_TextHeight(), h_small);
    EXPECT_GE(h_small, 12);

    // text lands inside its box, in the current colour
    Fill(Rgb(0, 0, 0));
    PlatDraw_SetColor(255, 0, 0);
    PlatDraw_Text(2, 2, "Hi");
    PlatPixmap pm = Screen();
    int lit = 0, outside = 0;
    // The big font is still current, so this box belongs to the text just drawn.
    int tw = PlatDraw_TextWidth("Hi"), th = PlatDraw_TextHeight();
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            uint32_t p = pm.Get(x, y);
            if (p == Rgb(0, 0, 0)) continue;
            EXPECT_EQ(p & 0xFFFF, 0u);             // red only
            // Allows two columns past the measured width, since a glyph's edge can reach slightly
            // beyond its advance; the other three sides have no slack.
            bool in_box = x >= 2 && x < 2 + tw + 2 && y >= 2 && y < 2 + th;
            lit += in_box;
            outside += !in_box;
        }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(outside, 0);

    PlatDraw_FreeFont(small);
    // The big font is the current one. Freeing it has to clear that setting too, so that later
    // calls do not use freed memory; measuring then gives 0 and drawing does nothing.
    PlatDraw_FreeFont(big);
    EXPECT_EQ(PlatDraw_GetFont(), nullptr);
    EXPECT_EQ(PlatDraw_TextWidth("Snow"), 0);
    EXPECT_EQ(PlatDraw_TextHeight(), 0);
    PlatDraw_Text(0, 0, "nothing");
}

TEST_F(DrawTest, FontFailuresGiveNull) {
    TempDir dir;
    ASSERT_TRUE(PlatFile_WriteAll(dir.File("bad.ttf"), "not a font"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlatDraw_LoadFont(dir.File("bad.ttf"), 12), nullptr);
    EXPECT_EQ(PlatDraw_LoadFont(dir.File("absent.ttf"), 12), nullptr);
    // A size of 0 has to fail. The result is null on a machine without the font file as well, so
    // this test needs no skip.
    EXPECT_EQ(PlatDraw_LoadFont(FONT_FILE, 0), nullptr);
    testing::internal::GetCapturedStderr();
}

// Draws with everything fixed except font and text, so that two results can be compared pixel by
// pixel. It ends a frame and leaves the given font current.
PlatPixmap DrawText(PlatFont* f, const std::string& text) {
    PlatDraw_ResetState();
    PlatDraw_SetClsColor(0, 0, 40);
    PlatDraw_Cls();
    PlatDraw_SetFont(f);
    PlatDraw_SetColor(250, 240, 200);
    PlatDraw_Text(3, 4, text);
    PlatDraw_Flip(false);
    PlatPixmap pm;
    PlatDraw_ReadScreen(pm);
    return pm;
}

// Sizes of one file share it, yet each keeps its own metrics and glyphs: freeing one leaves the
// others drawing exactly as before, and glyphs made while measuring draw as glyphs made while drawing.
TEST_F(DrawTest, SizesOfOneFontFileShareItAndStayIndependent) {
    if (access(FONT_FILE, R_OK) != 0) GTEST_SKIP() << "no DejaVuSans.ttf on this machine";
    const std::string text = "Frost \xC3\xA9t\xC3\xA9 \xE2\x80\x94 \xCE\xA9";
    // Two fonts of the same size and one of another, all alive together from one file: the pair
    // should give equal results, and the larger one has to stay distinct.
    PlatFont* a = PlatDraw_LoadFont(FONT_FILE, 14);
    PlatFont* big = PlatDraw_LoadFont(FONT_FILE, 22);
    PlatFont* b = PlatDraw_LoadFont(FONT_FILE, 14);
    ASSERT_TRUE(a && big && b);
    PlatDraw_SetFont(b);
    const int width_b = PlatDraw_TextWidth(text);           // b's glyphs made by measuring
    const PlatPixmap drawn_a = DrawText(a, text);           // a's glyphs made by drawing
    PlatDraw_SetFont(big);
    EXPECT_GT(PlatDraw_TextWidth(text), width_b);
    PlatDraw_SetFont(a);
    EXPECT_EQ(PlatDraw_TextWidth(text), width_b);
    // Freed before b has drawn anything, so b's draw shows that the shared file data does not go
    // away with the first font loaded.
    PlatDraw_FreeFont(a);
    const PlatPixmap drawn_b = DrawText(b, text);
    EXPECT_EQ(drawn_a.px, drawn_b.px);
    int lit = 0;
    for (uint32_t p : drawn_b.px) lit += p != Rgb(0, 0, 40);
    EXPECT_GT(lit, 50);
    PlatDraw_FreeFont(big);
    PlatDraw_FreeFont(b);
    // the file is read again once every size of it is gone
    PlatFont* again = PlatDraw_LoadFont(FONT_FILE, 14);
    ASSERT_NE(again, nullptr);
    // A fresh load after all were freed has to give the same picture as the very first draw.
    EXPECT_EQ(DrawText(again, text).px, drawn_a.px);
    PlatDraw_FreeFont(again);
}

// A glyph draws as an image of white pixels whose alpha is the glyph's coverage would, in every
// blend, tint, alpha, scale and rotation: the atlas keeps one byte a pixel, the picture is the same.
// (The scales are ones where both draws map screen pixels to texels alike: the glyph's texels lie
// elsewhere in its atlas, and a tie in rounding could fall either way.)
TEST_F(DrawTest, GlyphsDrawAsWhiteImagesOfTheirCoverage) {
    if (access(FONT_FILE, R_OK) != 0) GTEST_SKIP() << "no DejaVuSans.ttf on this machine";
    PlatFont* f = PlatDraw_LoadFont(FONT_FILE, 20);
    ASSERT_NE(f, nullptr);
    const float X = 20, Y = 12;
    // the coverage, read back from a solid white draw on black
    PlatDraw_SetFont(f);
    Fill(Rgb(0, 0, 0));
    // Solid on black leaves each channel equal to the glyph's coverage, because the white is
    // written multiplied by it.
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    PlatDraw_Text(X, Y, "@");
    PlatPixmap cov = Screen();
    int lit = 0;
    for (uint32_t& p : cov.px) {
        lit += (p & 255) != 0;
        // Moves the coverage into alpha and makes the colour white: a screen pixel with blue 0x80
        // becomes 0x80FFFFFF.
        p = (p & 255) << 24 | 0xFFFFFFu;
    }
    ASSERT_GT(lit, 40);
    PlatImage* img = Image(cov);
    // The image is as large as the screen, with the glyph where the text put it. With the handle
    // at (X, Y), drawing at (X, Y) maps each pixel onto itself at scale 1, and both versions scale
    // and turn around the same point.
    PlatDraw_SetHandle(img, X, Y);

    struct Case { PlatBlend blend; int r, g, b; float alpha, sx, sy, rot; };
    const Case cases[] = {
        {PLAT_BLEND_ALPHA, 255, 255, 255, 1.0f, 1, 1, 0},
        {PLAT_BLEND_ALPHA, 200, 120, 40, 0.6f, 1, 1, 0},
        {PLAT_BLEND_LIGHT, 90, 160, 255, 0.8f, 1, 1, 0},
        {PLAT_BLEND_SHADE, 120, 200, 90, 1.0f, 1, 1, 0},
        {PLAT_BLEND_MASK, 255, 230, 180, 0.9f, 1, 1, 0},
        {PLAT_BLEND_ALPHA, 255, 255, 255, 1.0f, 2.0f, 2.0f, 0},
        {PLAT_BLEND_ALPHA, 230, 240, 255, 0.7f, 0.77f, 1.31f, 0},
        {PLAT_BLEND_LIGHT, 255, 255, 255, 1.0f, 1, 1, 90},
        {PLAT_BLEND_ALPHA, 180, 220, 250, 1.0f, 1.2f, 1.2f, 33},
    };
    // Same background and settings for both versions; only the last call differs. The state is set
    // from scratch each time, so the cases do not depend on their order.
    auto draw = [&](const Case& c, bool as_text) {
        PlatDraw_ResetState();
        Fill(Rgb(70, 110, 150));
        PlatDraw_SetBlend(c.blend);
        PlatDraw_SetColor(c.r, c.g, c.b);
        PlatDraw_SetAlpha(c.alpha);
        PlatDraw_SetScale(c.sx, c.sy);
        PlatDraw_SetRotation(c.rot);
        if (as_text) PlatDraw_Text(X, Y, "@");
        else PlatDraw_Image(img, X, Y);
        return Screen();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("blend " + std::to_string(c.blend) + " scale " + std::to_string(c.sx) + " rotation " +
                     std::to_string(c.rot));
        const PlatPixmap text = draw(c, true);
        const PlatPixmap image = draw(c, false);
        ASSERT_EQ(text.px.size(), image.px.size());
        int differ = 0;
        // The count goes up only where pixels differ, and the message is added only on the first
        // of these, so a broken case gives one position and a total.
        for (size_t i = 0; i < text.px.size(); ++i)
            if (text.px[i] != image.px[i] && differ++ == 0)
                ADD_FAILURE() << "first at (" << i % SCREEN_W << ", " << i / SCREEN_W << "): text " << std::hex
                              << text.px[i] << ", image " << image.px[i];
        EXPECT_EQ(differ, 0);
        int changed = 0;
        for (uint32_t p : text.px) changed += p != Rgb(70, 110, 150);
        // Makes sure the text really changed the background; two untouched frames would also be
        // equal.
        EXPECT_GT(changed, 20);
    }
    PlatDraw_ResetState();
    PlatDraw_FreeFont(f);
}

// ---- start-up timeline ---------------------------------------------------------------------

TEST(Timeline, MarksAreWrittenOnlyWhenAskedInOrder) {
    char tmpl[] = "/tmp/glintrow_timeline_XXXXXX";
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    // Only the name is needed from here on, since marks are written through the path in the
    // environment variable.
    close(fd);
    // Cleared first in case the variable was already set in the environment of the test run; this
    // mark must leave no trace.
    unsetenv("GLINTROW_TIMELINE");
    PlatSys_Mark("unseen");
    setenv("GLINTROW_TIMELINE", tmpl, 1);
    PlatSys_Mark("first_frame");
    PlatSys_Mark("main_menu");
    unsetenv("GLINTROW_TIMELINE");
    std::string text;
    ASSERT_TRUE(PlatFile_ReadAll(tmpl, text));
    // Removed before the contents are checked, so a failed check below does not leave the file
    // behind.
    std::remove(tmpl);
    // %31s writes up to 31 characters and a closing zero, which just fits 32 bytes; the two sizes
    // have to change together.
    char w1[32] = {}, w2[32] = {};
    long long t1 = 0, t2 = 0;
    // Expects a name and a number for each mark, separated by white space. Fewer than four
    // conversions means that a mark is missing or has another shape.
    ASSERT_EQ(std::sscanf(text.c_str(), "%31s %lld %31s %lld", w1, &t1, w2, &t2), 4) << text;
    EXPECT_STREQ(w1, "first_frame");
    EXPECT_STREQ(w2, "main_menu");
    EXPECT_GT(t1, 0);
    // Equal times are allowed, because both marks can fall into the same clock tick.
    EXPECT_GE(t2, t1);
    EXPECT_EQ(text.find("unseen"), std::string::npos);
}

}  // namespace
