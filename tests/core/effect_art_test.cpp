// tests/core/effect_art_test.cpp — the strips effects start at a random frame show their object in
// every frame and loop without a jump; the pictures the image scans read are 24-bit grey with
// pixels where sparks rise; the tile shards are cut from whole tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat.h"
#include "tests/headless_pack.h"

namespace {

class EffectArt : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so all of them share one loaded pack.
    static void SetUpTestSuite() { Test_HeadlessWithPack(); }
};

// What a frame shows: its alpha weighted by its brightness, summed.
double Shown(const PlatPixmap& pm)
{
    double sum = 0;
    for (uint32_t c : pm.px) {
        // The largest channel stands for brightness. An opaque white pixel adds 1.0, an opaque
        // black one 0.3 and a fully transparent one nothing, so dark objects still count as shown.
        const uint32_t a = c >> 24, hi = std::max({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF});
        sum += a / 255.0 * (0.3 + 0.7 * hi / 255.0);
    }
    return sum;
}

// Compares alpha only, so a change of colour within the same outline counts as no difference. The
// result is in units of fully opaque pixels: one pixel going from clear to solid adds 1. The casts
// to int keep the subtraction from wrapping below zero.
double Difference(const PlatPixmap& a, const PlatPixmap& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.px.size() && i < b.px.size(); ++i)
        sum += std::abs((int)(a.px[i] >> 24) - (int)(b.px[i] >> 24)) / 255.0;
    return sum;
}

TEST_F(EffectArt, RandomStartStripsShowTheirObjectInEveryFrameAndLoopWithoutAJump)
{
    struct Strip { const char* path; int w, h, frames; };
    const Strip strips[] = {
        {"./images/effects/brokencrystal1.png", 32, 32, 32}, {"./images/hog/effects/tile_part_proxy.png", 32, 32, 32},
        {"./images/effects/spark6.png", 20, 20, 32},         {"./images/effects/spark9.png", 16, 16, 32},
        {"./images/effects/spark18.png", 24, 24, 24},        {"./images/effects/spark_frame.png", 32, 16, 32},
        {"./images/effects/puffball.png", 16, 16, 32},       {"./images/effects/leafeffect1.png", 16, 16, 32},
        {"./images/effects/fx_star_shine.png", 32, 32, 40},  {"./images/effects/gem_explode_8x8.png", 8, 8, 40},
        {"./images/pieces/coin1.png", 48, 48, 32},           {"./images/hog/effects/maillon_28x20_15.png", 32, 32, 16},
        {"./images/hog/effects/maillon2_16x12_15.png", 16, 12, 15},
    };
    for (const Strip& s : strips) {
        PlatImage* img = Img_LoadAnim(s.path, s.w, s.h, s.frames, PLAT_IMG_DEFAULT);
        ASSERT_NE(img, nullptr) << s.path;
        // All frames are kept because the last one is compared with the first after the loop.
        std::vector<PlatPixmap> frames(s.frames);
        double most = 0, step = 0;
        for (int f = 0; f < s.frames; ++f) {
            ASSERT_TRUE(PlatDraw_ImageToPixmap(img, f, frames[f])) << s.path;
            most = std::max(most, Shown(frames[f]));
            // The largest change between neighbouring frames becomes the strip's own measure of
            // normal motion.
            if (f > 0) step = std::max(step, Difference(frames[f - 1], frames[f]));
        }
        // Without this a wholly empty strip would pass the next check, since 0 >= 0.1 * 0 holds.
        ASSERT_GT(most, 0) << s.path;
        for (int f = 0; f < s.frames; ++f)
            EXPECT_GE(Shown(frames[f]), 0.1 * most) << s.path << " frame " << f << " is (nearly) empty";
        // Going from the last frame to the first may change at most half as much again as the
        // largest ordinary step, plus one pixel. With a step of 4 the limit is 7. The extra pixel
        // leaves room for strips that hardly move.
        EXPECT_LE(Difference(frames.back(), frames.front()), 1.5 * step + 1) << s.path << ": its loop jumps";
        PlatDraw_FreeImage(img);
    }
}

TEST_F(EffectArt, ScanPicturesAre24BitGreyWithPixelsWhereSparksRise)
{
    const char* const paths[] = {
        "./images/effects/map_life.png",      "./images/effects/map_hourglass2.png", "./images/effects/map_bdp_plant.png",
        "./images/effects/map_bdp_keys.png",  "./images/effects/map_fireball.png",   "./images/effects/map_fireball2.png",
    };
    for (const char* path : paths) {
        PlatImage* img = Img_Load(path, PLAT_IMG_DEFAULT);
        ASSERT_NE(img, nullptr) << path;
        PlatFramePixels px;
        ASSERT_TRUE(PlatDraw_ReadFramePixels(img, 0, px)) << path;
        EXPECT_EQ(px.format, PLAT_PIXFMT_RGB888) << path << " would never spawn a spark";
        int rising = 0, coloured = 0;
        for (int y = 0; y < px.h; ++y)
            for (int x = 0; x < px.w; ++x) {
                // Rows are found through pitch, which may be larger than w * 3 when rows are
                // padded.
                const uint8_t* p = &px.bytes[(size_t)y * px.pitch + (size_t)x * 3];
                // Counts pixels whose first byte lies from 1 to 244, leaving out pure black and
                // the near-white end. One byte is enough because the picture is checked to be
                // grey.
                rising += p[0] >= 1 && p[0] <= 244;
                coloured += p[0] != p[1] || p[1] != p[2];
            }
        // More than a twentieth of the picture must qualify; for 100 x 100 pixels that means at
        // least 501.
        EXPECT_GT(rising, px.w * px.h / 20) << path;
        EXPECT_EQ(coloured, 0) << path << ": grey, so any byte order reads the same";
        PlatDraw_FreeImage(img);
    }
}

TEST_F(EffectArt, TileShardsAreSixteenCutsOfAWholeTile)
{
    for (const char* path : {"./images/effects/tile_part1.png", "./images/effects/tile_part2.png"}) {
        PlatImage* img = Img_LoadAnim(path, 16, 16, 16, PLAT_IMG_DEFAULT);
        ASSERT_NE(img, nullptr) << path;
        // Stops here on a wrong count, before the loop asks for frames that may not exist.
        ASSERT_EQ(PlatDraw_ImageFrames(img), 16);
        for (int f = 0; f < 16; ++f) {
            PlatPixmap pm;
            ASSERT_TRUE(PlatDraw_ImageToPixmap(img, f, pm));
            int solid = 0;
            // Alpha above 200 counts as solid, so soft edges are left out. More than 128 of the
            // 256 pixels must be solid.
            for (uint32_t c : pm.px) solid += (c >> 24) > 200;
            EXPECT_GT(solid, 16 * 16 / 2) << path << " shard " << f << " is a chunk, not a spark";
        }
        PlatDraw_FreeImage(img);
    }
}

} // namespace
