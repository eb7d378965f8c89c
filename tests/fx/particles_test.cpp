// tests/fx/particles_test.cpp — the particle pool, the snowfall's periods, rows and layers, the
// wind, compaction, and the image emitter on a small picture.
#include "fx_fixture.h"

#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drives the snowfall, the wind, the particle pool and the image emitter through their global
// variables and checks the state they leave. SetUp brings the snow and wind globals to a known
// start, because they outlive a test; a case then sets the timer or intensity it needs and calls
// the update by hand. Flakes and emitted particles share Particle_Pool, whose first Particle_Count
// slots are in use, so several looping cases set the count to 0 before each round. The emitter's
// pictures go through a PNG file and the loader.
class Particles : public FxTest {
protected:
    void SetUp() override
    {
        FxTest::SetUp();
        Trig_InitTables();
        Snow_density = 1.0f;
        Snow_PeriodTimer = Snow_PauseTimer = Snow_RowTimer = 0;
        Snow_Intensity = 0;
        Snow_AngleCycle = 0;
        // Far more than the cases use up at 16 ms a frame, so Wind_Update picks no new wind until
        // a test lowers the timer itself.
        Wind_Timer = 100000;
        Wind_X = Wind_Y = 0;
        Wind_Strength = 0;
        Wind_StrengthNow = Wind_StrengthRate = Wind_TurnSpeed = Wind_Angle = 0;
        Avg_FPS = 60;
    }
    // A layer without flakes gets no entry, so the size of the map is the number of layers in use.
    // State 3 marks a snowflake; dead slots have state 0 and are skipped.
    static std::map<int, int> FlakesByLayer()
    {
        std::map<int, int> n;
        for (int i = 0; i < Particle_Count; ++i)
            if (Particle_Pool[i] && Particle_Pool[i]->state == 3) ++n[Particle_Pool[i]->Zorder];
        return n;
    }
    // Fills the pool with live flakes well inside the screen.
    static void FillFlakes(int n)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so the test would go
        // on with a pool that is only partly filled.
        for (int i = 0; i < n; ++i)
            ASSERT_NE(Snow_SpawnFlake(100, 100, 1, 1, 90, 10, 0, 1000), nullptr);
    }
};

TEST_F(Particles, TheFirstFrameOfAPeriodSpawnsNothing)
{
    Snow_Update();
    EXPECT_GE(Snow_PeriodTimer, 20001);
    EXPECT_LE(Snow_PeriodTimer, 40000);
    EXPECT_EQ(Particle_Count, 0);
    Snow_Update();
    EXPECT_GT(Particle_Count, 0) << "the row timer had run out: the first rows follow";
    EXPECT_GE(Snow_RowTimer, 5001);
    EXPECT_LE(Snow_RowTimer, 7500);
    const int after_rows = Particle_Count;
    Snow_Update();
    EXPECT_EQ(Particle_Count, after_rows) << "no row until the row timer runs out again";
}

TEST_F(Particles, TheIntensityChoosesTheLayers)
{
    struct Case { float intensity; int layers; };
    const Case cases[] = { {5.0f, 6}, {0.9f, 1}, {2.5f, 3} };
    for (const Case& c : cases) {
        Particle_Count = 0;
        // The number of layers is the whole part of the intensity plus one: 5.0 gives 6, 0.9 gives
        // 1 and 2.5 gives 3.
        Snow_Intensity = c.intensity;
        Snow_RowTimer = 0;
        Snow_SpawnRows();
        auto layers = FlakesByLayer();
        EXPECT_EQ((int)layers.size(), c.layers) << c.intensity;
        if (c.layers == 6) {
            EXPECT_GT(layers[0], layers[5]) << "far layers are denser";
        }
    }
}

TEST_F(Particles, ThePeriodThinsOutTowardItsEnd)
{
    struct Case { int left; float want; };
    const Case cases[] = { {40000, 5}, {16000, 4.8f}, {10000, 3}, {100, 0.03f} };
    for (const Case& c : cases) {
        // The update takes 16 ms off before it works out the intensity, so they are added here.
        // The wanted values are 0.0003 x the time left, capped at 5: 10000 gives 3, while 40000
        // would give 12 and is held at 5.
        Snow_PeriodTimer = c.left + 16;
        Snow_RowTimer = 100000;
        Snow_Update();
        EXPECT_NEAR(Snow_Intensity, c.want, 1e-3) << c.left;
    }
}

TEST_F(Particles, SlowMachinesSpawnNoRows)
{
    SLOW_PC = 1;
    Snow_Intensity = 5;
    Snow_RowTimer = 0;
    Snow_SpawnRows();
    EXPECT_EQ(Particle_Count, 0);
    // SLOW_PC is a global that SetUp here does not reset; left at 1 it would keep rows from
    // spawning in later tests.
    SLOW_PC = 0;
}

TEST_F(Particles, FlakeAnglesAreBroughtIntoATurn)
{
    // 725 and -400 are more than one turn out of range, so adding or taking off 360 once would not
    // be enough for them.
    for (int angle : {90, 400, -50, 725, -400, 359}) {
        Particle* p = Snow_SpawnFlake(10, 10, 1, 1, angle, 10, 2, 100);
        ASSERT_NE(p, nullptr);
        EXPECT_GE(p->angle, 0) << angle;
        EXPECT_LE(p->angle, 360) << angle;
        EXPECT_EQ(p->state, 3);
        EXPECT_EQ(p->Zorder, 2);
        EXPECT_GE(p->speed, 0);
        EXPECT_TRUE(p->img == img_snow_flake1 || p->img == img_snow_flake2 || p->img == img_snow_flake3);
    }
}

TEST_F(Particles, TheFullPoolIsCompactedAndTheSnowPauses)
{
    FillFlakes(PARTICLE_POOL_SIZE);
    EXPECT_EQ(Particle_Count, PARTICLE_POOL_SIZE);
    // three dead ones in the middle: the 3001st flake compacts them away and is not made
    Particle* keep = Particle_Pool[1].get();
    // The dead slots are the first, the third and the last of 3000, so the compaction has to move
    // flakes over two gaps and drop the tail; keep goes from slot 1 to slot 0.
    Particle_Pool[0]->state = 0;
    Particle_Pool[2]->state = 0;
    Particle_Pool[2999]->state = 0;
    EXPECT_EQ(Snow_SpawnFlake(1, 1, 1, 1, 90, 10, 0, 10), nullptr);
    EXPECT_EQ(Particle_Count, PARTICLE_POOL_SIZE - 3);
    EXPECT_EQ(Particle_Pool[0].get(), keep) << "the live ones keep their order at the front";
    EXPECT_EQ(Snow_PauseTimer, 20000);
    for (int i = Particle_Count; i < PARTICLE_POOL_SIZE; ++i) EXPECT_FALSE(Particle_Pool[i]);
    // no row spawns during the pause; a new period starts when it ends
    Snow_Intensity = 5;
    // With intensity 5 and the row timer run out, rows would spawn at once, so an unchanged count
    // shows that the pause is what holds them back.
    Snow_RowTimer = 0;
    int frames = 0;
    const int count = Particle_Count;
    while (Snow_PauseTimer > 0) {
        Snow_Update();
        ++frames;
        EXPECT_EQ(Particle_Count, count);
    }
    EXPECT_EQ(frames, 1250) << "20000 ms at 16 ms";
    EXPECT_GE(Snow_PeriodTimer, 20001);
}

TEST_F(Particles, CompactingAnAllLivePoolAbandonsIt)
{
    FillFlakes(PARTICLE_POOL_SIZE);
    // With no dead slot to reclaim, the count drops to 0 although the flakes are still alive.
    Particles_Compact();
    EXPECT_EQ(Particle_Count, 0);
    Particles_UpdateDraw();
    EXPECT_EQ(Particle_Count, 0) << "nothing is updated or drawn any more";
}

TEST_F(Particles, KillAllEmptiesThePoolAtTheNextPass)
{
    FillFlakes(50);
    Particles_KillAll();
    Particles_UpdateDraw();
    EXPECT_EQ(Particle_Count, 0);
}

TEST_F(Particles, TheCountShrinksByOneAtTheTailEachFrame)
{
    FillFlakes(10);
    for (int i = 6; i < 10; ++i) Particle_Pool[i]->state = 0;
    Particles_UpdateDraw();
    EXPECT_EQ(Particle_Count, 9);
    Particles_UpdateDraw();
    EXPECT_EQ(Particle_Count, 8);
    Particle_Pool[0]->state = 0;            // a dead one in front stays counted
    // Slots 7 and 6 go in the first two passes; then slot 5 is alive and stops the shrinking,
    // however many passes follow.
    for (int i = 0; i < 10; ++i) Particles_UpdateDraw();
    EXPECT_EQ(Particle_Count, 6);
}

TEST_F(Particles, ThePassPutsTheDrawingStateBack)
{
    FillFlakes(5);
    PlatDraw_SetAlpha(0.3f);
    PlatDraw_SetScale(2, 2);
    PlatDraw_SetBlend(PLAT_BLEND_SHADE);
    Particles_UpdateDraw();
    float sx = 0, sy = 0;
    PlatDraw_GetScale(&sx, &sy);
    EXPECT_FLOAT_EQ(PlatDraw_GetAlpha(), 0.3f);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(PlatDraw_GetBlend(), PLAT_BLEND_SHADE);
}

TEST_F(Particles, FlakesFadeDieAndAreBlownHarderNearThePointer)
{
    struct Case { const char* what; float y; int fade_level; int mode; int avg_fps; float want_loss_per_s; };
    // The loss is a base of 0.01, plus 1 when y is past the fade level, plus 0.1 for a won level
    // or a low frame rate. It is multiplied by alpha_inc_speed and the frame time: 1.01 x 4 x
    // 0.016 = 0.0646.
    const Case cases[] = {
        {"above its fade level",   100, 1000, GAME_MODE_MAINMENU, 60, 0.01f},
        {"below its fade level",   100, 50,   GAME_MODE_MAINMENU, 60, 1.01f},
        {"level won",              100, 1000, GAME_MODE_LEVELWON, 60, 0.11f},
        {"slow frames",            100, 1000, GAME_MODE_MAINMENU, 29, 0.11f},
    };
    for (const Case& c : cases) {
        Particle_Count = 0;
        Game_Mode = c.mode;
        Avg_FPS = c.avg_fps;
        Particle* p = Snow_SpawnFlake(100, c.y, 1, 1, 90, 0, 0, c.fade_level);
        p->speed = 0;
        p->alpha_inc_speed = 4;
        Snow_UpdateFlake(p);
        EXPECT_NEAR(1 - p->alpha, c.want_loss_per_s * 4 * 0.016f, 1e-5) << c.what;
    }
    Game_Mode = GAME_MODE_MAINMENU;
    Avg_FPS = 60;
    Particle* low = Snow_SpawnFlake(100, (float)FX_SCREEN_H + 0.5f, 1, 1, 90, 0, 0, 1000);
    low->speed = 0;
    Snow_UpdateFlake(low);
    EXPECT_EQ(low->state, 0) << "below the screen";
    // the wind blows a flake at the pointer far more than one far away
    Wind_X = 10;
    Particle* near = Snow_SpawnFlake(100, 100, 1, 1, 90, 0, 0, 1000);
    Particle* far = Snow_SpawnFlake(300, 100, 1, 1, 90, 0, 0, 1000);
    near->speed = far->speed = 0;
    Mouse_X = 100;
    Mouse_Y = 100;
    Snow_UpdateFlake(near);
    Snow_UpdateFlake(far);
    // The flake is 200 pixels from the pointer, and 200 x 200 + 1 = 40001. The two parts are 0.08
    // and 0.016, about 0.096 in all; at the pointer itself the divisor is 1, so the push there is
    // about 640.
    EXPECT_NEAR(far->x - 300, 10 * 0.016f * 0.5f + 10 * (4000.0f / 40001) * 0.016f, 1e-4);
    EXPECT_GT(near->x - 100, 100 * (far->x - 300));
}

TEST_F(Particles, ASwapTurnsTheWindAtTheNextUpdate)
{
    Wind_Timer = 5000;
    Wind_Update();
    EXPECT_EQ(Wind_Timer, 5000 - 16) << "no change yet";
    Wind_Timer = 0;                         // what a matching swap does
    Wind_Update();
    EXPECT_GE(Wind_Timer, 4001);
    EXPECT_LE(Wind_Timer, 8000);
    EXPECT_TRUE(Wind_TargetX <= -100 || Wind_TargetX >= FX_SCREEN_W + 100);
    EXPECT_GE(Wind_Strength, 10);
    EXPECT_NE(Wind_TurnSpeed, 0);
    EXPECT_GT(Wind_TargetAngle, 0) << "the target lies below the middle of the screen";
    // the strength eases toward its target and the wind vector follows the angle
    for (int i = 0; i < 200; ++i) Wind_Update();
    EXPECT_NEAR(Wind_X * Wind_X + Wind_Y * Wind_Y, Wind_StrengthNow * Wind_StrengthNow, 1e-2);
}

// ---- the image emitter ------------------------------------------------------------------------------

std::vector<std::pair<int, int>> Spawned;
void RecordSpawn(int c, int r) { Spawned.push_back({c, r}); }

// A black w x h picture stored as a 24-bit RGB file (or with alpha), lit at the given pixels.
PlatPixmap Picture(int w, int h, bool rgb24, std::vector<std::pair<int, uint32_t>> lit)
{
    PlatPixmap pm;
    pm.w = w;
    pm.h = h;
    pm.rgb24 = rgb24;
    // The picture with alpha is filled with white, not black, so when the emitter spawns nothing
    // from it the cause is the format and not dark pixels.
    pm.px.assign((size_t)w * h, rgb24 ? 0xFF000000 : 0xFFFFFFFF);
    for (auto [at, colour] : lit) pm.px[(size_t)at] = colour;
    return pm;
}

PlatImage* LoadSaved(const PlatPixmap& pm, const std::string& name)
{
    // The process id in the name keeps test runs that go on at the same time from overwriting each
    // other's picture.
    const fs::path path = fs::temp_directory_path() / (name + std::to_string((long)getpid()) + ".png");
    EXPECT_TRUE(PlatDraw_SavePNG(pm, path.string()));
    PlatImage* img = PlatDraw_LoadImage(path.string(), 0);
    fs::remove(path);
    return img;
}

TEST_F(Particles, TheEmitterSpawnsOnLitPixelsOfAnRgbPicture)
{
    // blue at (1, 0): the first byte is not 0; white at (2, 2); red only at (3, 1): first byte 0
    PlatImage* img = LoadSaved(Picture(4, 3, true, {{1, 0xFF0000FF}, {2 * 4 + 2, 0xFFFFFFFF},
                                                    {1 * 4 + 3, 0xFFFF0000}}), "emit_rgb");
    ASSERT_NE(img, nullptr);
    extra.push_back(img);
    EXPECT_TRUE(PlatDraw_ImageIsRGB(img));
    Spawned.clear();
    Particles_EmitFromImage(img, nullptr, RecordSpawn, Emit_UpdateDrift, 1, 0, 0, 1, white, 1, 1, 50);
    // The order matters as well: the emitter goes through the rows from the top, so (1, 0) comes
    // before (2, 2).
    EXPECT_EQ(Spawned, (std::vector<std::pair<int, int>>{{1, 0}, {2, 2}}));

    PlatFramePixels px;
    ASSERT_TRUE(PlatDraw_ReadFramePixels(img, 0, px));
    EXPECT_EQ(px.format, PLAT_PIXFMT_RGB888);
    EXPECT_EQ(px.pitch, 12);
    EXPECT_EQ(px.bytes[1 * 12 + 3 * 3 + 2], 0xFF) << "B, G, R: red is the third byte";
}

TEST_F(Particles, TheEmitterRefusesAPictureWithAlpha)
{
    PlatImage* img = LoadSaved(Picture(2, 2, false, {}), "emit_argb");
    ASSERT_NE(img, nullptr);
    extra.push_back(img);
    EXPECT_FALSE(PlatDraw_ImageIsRGB(img));
    Spawned.clear();
    Particles_EmitFromImage(img, nullptr, RecordSpawn, Emit_UpdateDrift, 1, 0, 0, 1, white, 1, 1, 50);
    EXPECT_TRUE(Spawned.empty());
    Particles_EmitFromImage(nullptr, nullptr, RecordSpawn, Emit_UpdateDrift, 1, 0, 0, 1, white, 1, 1, 50);
    EXPECT_TRUE(Spawned.empty());
}

TEST_F(Particles, EmittedParticlesMoveByTheirVariant)
{
    // lit right of the centre and below
    PlatImage* img = LoadSaved(Picture(10, 10, true, {{7 * 10 + 9, 0xFFFFFFFF}}), "emit_variants");
    ASSERT_NE(img, nullptr);
    extra.push_back(img);
    struct Case { Emit_SpawnFn spawn; Particle_Fn update; bool flip; };
    const Case cases[] = {
        {Emit_SpawnBurst, Emit_UpdateBurst, false}, {Emit_SpawnBurst, Emit_UpdateBurst, true},
        {Emit_SpawnFlyIn, Emit_UpdateFlyIn, false}, {Emit_SpawnDrift, Emit_UpdateDrift, false},
        {Emit_SpawnSpray, Emit_UpdateDrift, false},
    };
    for (const Case& c : cases) {
        Particle_Count = 0;
        c.flip ? Particles_EmitFlipOn() : Particles_EmitFlipOff();
        Particles_EmitFromImage(img, nullptr, c.spawn, c.update, 1, 100, 50, 2, white, 1, 1, 50);
        ASSERT_EQ(Particle_Count, 1);
        Particle* p = Particle_Pool[0].get();
        if (c.spawn == Emit_SpawnBurst) {
            // The lit pixel (9, 7) lies 4 right of and 2 below the centre (5, 5), and atan(2 / 4)
            // is 26.565 degrees; the flip turns that by half a turn.
            EXPECT_NEAR(p->angle, c.flip ? 180 + 26.565f : 26.565f, 1e-2) << "away from the centre";
        }
        if (c.spawn == Emit_SpawnFlyIn) {
            EXPECT_GT(std::abs(p->x - 118) + std::abs(p->y - 64), FX_SCREEN_W - 1) << "starts far away";
        } else {
            // Origin plus scale x pixel: 100 + 2 x 9 = 118 and 50 + 2 x 7 = 64.
            EXPECT_EQ(p->x, 118);
            EXPECT_EQ(p->y, 64);
        }
        int frames = 0;
        // The limit keeps a variant that never dies from hanging the test; the state check below
        // then fails instead.
        while (p->state != 0 && frames < 5000) { Particles_UpdateDraw(); ++frames; }
        EXPECT_EQ(p->state, 0) << "every variant ends";
        EXPECT_GT(frames, 20);
    }
    Particles_EmitFlipOff();
}

} // namespace
