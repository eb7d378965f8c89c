// tests/fx/map_effect_test.cpp — image scans: sweeps in timed runs, the early stop, the pixel value
// bands, the runs of bright pixels, radial sweeps that stay inside the picture, pictures of the
// wrong kind; and the spell glow's waves and its viewport.
#include "fx_fixture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// Runs image scans frame by frame, records what they spawn, and then checks the spell glow. A scan
// test builds a picture with Grey, starts a scan and steps it with MapEffect_UpdateAll; the scan
// calls the Band functions, which copy the global MapFx_ values into Spawns, and Ending, which
// counts in Endings. Spawns keeps growing, so a test that looks at single frames must empty it
// between updates. The last two tests use no scan and set the Glow_ arrays directly.
struct Spawn { int x, y, band; float level; };
std::vector<Spawn> Spawns;
int Endings = 0;

void Band1() { Spawns.push_back({MapFx_SpawnX, MapFx_SpawnY, 1, MapFx_SpawnLevel}); }
void Band2() { Spawns.push_back({MapFx_SpawnX, MapFx_SpawnY, 2, MapFx_SpawnLevel}); }
void Band3() { Spawns.push_back({MapFx_SpawnX, MapFx_SpawnY, 3, MapFx_SpawnLevel}); }
void Ending() { ++Endings; }

class MapEffect : public FxTest {
protected:
    void SetUp() override
    {
        FxTest::SetUp();
        Spawns.clear();
        Endings = 0;
    }
    // A grey 24-bit picture; value(x, y) gives each pixel's grey.
    PlatImage* Grey(int w, int h, const std::function<int(int, int)>& value, bool rgb = true)
    {
        PlatPixmap pm;
        pm.w = w;
        pm.h = h;
        pm.rgb24 = rgb;
        pm.px.resize((size_t)w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The same value goes into the three colour bytes, so 9 gives 0xFF090909. It must
                // stay within 0 to 255, or it spills into the next colour.
                const uint32_t v = (uint32_t)value(x, y);
                pm.px[(size_t)y * w + x] = 0xFF000000u | v << 16 | v << 8 | v;
            }
        PlatImage* img = PlatDraw_ImageFromPixmap(pm, 0);
        extra.push_back(img);
        return img;
    }
    // With the defaults a scan covers the whole width, and a spawn's x is its column, because the
    // origin is 0 and the scale 1. 0 steps still read one column a run.
    static void Scan(PlatImage* img, int l1, int l2, int l3, int mode, int steps, float limit = 0,
                     float scale = 1, int x = 0, int y = 0)
    {
        MapEffect_Create(img, l1, l2, l3, Band1, Band2, Band3, Ending, mode, x, y, 0, 0, scale, 0, 1, steps, 1, 0,
                         limit, 0, -1);
    }
    static std::vector<int> ColumnsRead()
    {
        std::vector<int> cols;
        for (const Spawn& s : Spawns) cols.push_back(s.x);
        return cols;
    }
};

std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

TEST_F(MapEffect, ASweepReadsStepsPlusOneColumnsAFrameAndEndsOnceAtTheEdge)
{
    // x + 1 keeps column 0 from having the value 0, which spawns nothing; the largest value, 100,
    // stays under the first threshold, so every column lands in band 1.
    PlatImage* img = Grey(100, 1, [](int x, int) { return x + 1; });
    Scan(img, 250, 251, 252, 1, 40);
    // 41 + 41 + 18 columns make up the 100; the third run meets the edge and ends the scan in that
    // same update.
    const std::vector<int> frames[] = {Range(0, 40), Range(41, 81), Range(82, 99)};
    for (const std::vector<int>& want : frames) {
        Spawns.clear();
        MapEffect_UpdateAll();
        EXPECT_EQ(ColumnsRead(), want);
    }
    EXPECT_EQ(Endings, 1);
    EXPECT_TRUE(MapEffect_List.empty());
    MapEffect_UpdateAll();
    EXPECT_EQ(Endings, 1) << "an ended scan is gone";
}

TEST_F(MapEffect, AScanLimitOfHalfEndsTheSweepAtColumn50)
{
    PlatImage* img = Grey(100, 1, [](int x, int) { return x + 1; });
    Scan(img, 250, 251, 252, 1, 40, 0.5f);
    MapEffect_UpdateAll();
    MapEffect_UpdateAll();
    EXPECT_EQ(ColumnsRead(), Range(0, 49));
    EXPECT_EQ(Endings, 1);
    EXPECT_TRUE(MapEffect_List.empty());
}

TEST_F(MapEffect, RunsWaitForTheTimerAndItsReload)
{
    PlatImage* img = Grey(10, 1, [](int, int) { return 9; });
    MapEffect_Create(img, 250, 251, 252, Band1, Band2, Band3, Ending, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 40, 0, 30, -1);
    // The time left goes to 14, then to -2, which starts the first run; three more frames use up
    // the 40 ms and start the second. With 0 steps a run gives one spawn.
    const int cols[] = {0, 1, 1, 1, 2};   // 30 ms left at 16 ms a frame, then every 40 ms
    for (int want : cols) {
        MapEffect_UpdateAll();
        EXPECT_EQ((int)Spawns.size(), want);
    }
}

TEST_F(MapEffect, EachBandSpawnsStrictlyBetweenItsThresholdsAndZeroNever)
{
    struct Case { int v; int band; float level; };
    // The level is the value over its band's upper threshold: 50 / 100 = 0.5, 150 / 200 = 0.75.
    // Values equal to 100 or 200 spawn nothing, but 250, equal to the third threshold, still
    // spawns band 3 at level 1.
    const Case cases[] = {{0, 0, 0}, {50, 1, 0.5f}, {100, 0, 0}, {150, 2, 0.75f}, {200, 0, 0},
                          {201, 3, 201 / 250.0f}, {250, 3, 1}, {251, 0, 0}};
    for (const Case& c : cases) {
        Spawns.clear();
        MapEffect_List.clear();
        PlatImage* img = Grey(1, 1, [&](int, int) { return c.v; });
        Scan(img, 100, 200, 250, 1, 0);
        MapEffect_UpdateAll();
        if (c.band == 0) {
            EXPECT_TRUE(Spawns.empty()) << c.v;
            continue;
        }
        ASSERT_EQ(Spawns.size(), 1u) << c.v;
        EXPECT_EQ(Spawns[0].band, c.band) << c.v;
        EXPECT_FLOAT_EQ(Spawns[0].level, c.level) << c.v;
    }
}

TEST_F(MapEffect, APictureThatIsNotRgbIsSaidOnceAndEnds)
{
    PlatImage* img = Grey(10, 10, [](int, int) { return 100; }, false);
    Scan(img, 250, 251, 252, 1, 40);
    MapEffect_UpdateAll();
    EXPECT_TRUE(Spawns.empty());
    EXPECT_TRUE(MapEffect_List.empty()) << "no dead scan left running";
    Scan(nullptr, 250, 251, 252, 1, 40);
    MapEffect_UpdateAll();
    EXPECT_EQ(MapEffect_List.size(), 1u) << "a scan without a picture waits and does nothing";
    EXPECT_TRUE(Spawns.empty());
}

TEST_F(MapEffect, RadialSweepsOfAWidePictureSpawnOnlyFromItsOwnPixels)
{
    PlatImage* img = Grey(40, 4, [](int, int) { return 100; });
    // 400 steps are enough for a full turn in one update. The picture is ten times as wide as
    // high, so a ray as long as half its width would leave the 4 rows.
    Scan(img, 250, 251, 252, 6, 400, 0, 2, 300, 200);
    MapEffect_UpdateAll();
    ASSERT_FALSE(Spawns.empty());
    for (const Spawn& s : Spawns) {
        EXPECT_GE(s.y, 200 - 2) << "row 0 at the top";
        EXPECT_LE(s.y, 200 - 2 + 3 * 2) << "row 3 at the bottom";
    }
    EXPECT_EQ(Endings, 1) << "a full turn ends it";
}

TEST_F(MapEffect, RunModeSpawnsOnceAtTheMiddleOfEachRowsFirstBrightRun)
{
    // row 0: a run at 5..9 ended by a pixel of 10, a second run later; row 2 likewise; rows 1, 3 dark
    PlatImage* img = Grey(30, 4, [](int x, int y) {
        if (y % 2) return 0;
        if (x >= 5 && x <= 9) return 120;
        if (x == 10) return 10;
        return x >= 20 ? 200 : 0;
    });
    // 10 lies below Layer1 (60), so it ends the run and is itself in band 1, while the run's own
    // 120 would be band 2. The level still comes from the run, 120 / 60 = 2, and so can exceed 1.
    Scan(img, 60, 100, 255, 2, 2, 0, 2, 100, 50);
    MapEffect_UpdateAll();
    ASSERT_EQ(Spawns.size(), 2u);
    EXPECT_EQ(Spawns[0].x, 115) << "X + Scale x (half the run + its start): 100 + 2 x 7.5";
    EXPECT_EQ(Spawns[0].y, 50);
    EXPECT_EQ(Spawns[1].y, 54);
    EXPECT_EQ(Spawns[0].band, 1) << "the band of the pixel that ended the run";
    EXPECT_FLOAT_EQ(Spawns[0].level, 2.0f) << "the run's first value over Layer1";
    EXPECT_EQ(MapFx_RunLength, 5);
    EXPECT_EQ(Endings, 1);
    EXPECT_TRUE(MapEffect_List.empty());
}

TEST_F(MapEffect, WavesAtPhase90GiveTheirFullSwingOnTheTrueSine)
{
    const float speeds[] = {200, 150, 100, 50}, alphas[] = {0.5f, 0.3f, 0.25f, 0.15f}, scales[] = {0.1f, 0.2f, 0.35f, 0.5f};
    for (int i = 0; i < GLOW_LAYERS; ++i) {
        Glow_PhaseSpeed[i] = speeds[i];
        Glow_AlphaAmp[i] = alphas[i];
        Glow_ScaleAmp[i] = scales[i];
    }
    // Starts one frame short, at 90 - 200 x 0.016 = 86.8, because the update advances the phase
    // before it takes the sine.
    Glow_Phase[0] = 90 - Glow_PhaseSpeed[0] * Frame_dt_s;
    Glow_Phase[1] = 359.5f;
    Gfx_UpdateWaves(1);
    EXPECT_NEAR(Glow_Scale[0], 1.1f, 1e-4);
    EXPECT_NEAR(Glow_Alpha[0], 1.25f, 1e-4) << "not clamped here";
    EXPECT_LT(Glow_Phase[1], 360.0f);
    EXPECT_NEAR(Glow_Phase[1], 359.5f + 150 * 0.016f - 360, 1e-3);
    Glow_Phase[2] = 0.5f - Glow_PhaseSpeed[2] * Frame_dt_s;
    Gfx_UpdateWaves(0);
    // With 0 as the argument only the swing is left: 0.35 x sin(0.5 degrees) = 0.00305. A sine
    // table in whole degrees would give 0 or 0.0061 and miss the tolerance.
    EXPECT_NEAR(Glow_Scale[2], std::sin(0.5 * 3.14159265 / 180) * 0.35, 1e-4) << "a fraction of a degree counts";
}

TEST_F(MapEffect, TheGlowIsClippedToItsViewportAndPutsTheCallersBack)
{
    for (int i = 0; i < GLOW_LAYERS; ++i) {
        Spell_TargetImgs[i] = white;
        Glow_Phase[i] = 0;
        Glow_Scale[i] = 4;
        Glow_Alpha[i] = 1;
    }
    PlatDraw_SetViewport(0, 0, 200, 200);
    Gfx_DrawSpellGlow(100, 100, 10, 10, 100, 100, 1.0f);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(PlatDraw_GetViewport(&x, &y, &w, &h));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(PlatDraw_GetRotation(), 0.0f);
    PlatDraw_ResetViewport();
    const PlatPixmap pm = Screen();
    EXPECT_GT(pm.Get(105, 105) & 0xFF, 100u);
    EXPECT_EQ(pm.Get(115, 115) & 0xFFFFFF, 0u) << "outside the viewport nothing";

    Clear();
    Gfx_DrawSpellGlow(0, 0, 0, 0, 100, 100, 1.0f);
    EXPECT_FALSE(PlatDraw_GetViewport(nullptr, nullptr, nullptr, nullptr)) << "no viewport given, none left";
    // The pixel that was black above is lit now: the glow does reach it, so it was the viewport
    // that cut it off.
    EXPECT_GT(Screen().Get(115, 115) & 0xFF, 100u);
    for (auto& i : Spell_TargetImgs) i = nullptr;
}

} // namespace
