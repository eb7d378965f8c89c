// One frame of the match-3 mode, update and software drawing, on a busy level: the last level's
// full board of rooms, the auto-player swapping so that cascades keep running; that frame's
// drawing in parts (board, effects, snow, HUD); and a seeded cascade of level 30 with every effect
// its matches, chains and broken tiles make alive ("live_effects"). "frame_share" is the time as a
// share of a 16.7 ms frame. Where a display exists ($DISPLAY; an Xvfb server will do), the busy
// frame once more under the OpenGL driver, flip included: its CPU column is the game's thread
// alone (the GL library rasterises on threads of its own).
#include "bench/bench_frame.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_random.h"

#include <cstdlib>

namespace {

constexpr int BUSY_LEVEL = 100;

constexpr int CASCADE_LEVEL = 30;
constexpr uint32_t CASCADE_SEED = 30;

int Bench_Level = BUSY_LEVEL;

void StartBusyLevel()
{
    Relaxed_Mode = RELAXED_RELAXED;
    Match_Lives = Lives_Max;
    Shop_SetItemOwned(SHOP_HAMMER_FOLDER, SHOP_HAMMER_ALL, 1);   // every hammer
    Match_Start(Bench_Level, 0, 0);
}

void SetUpOnce(int level)
{
    static int done = -1;
    if (done == level) return;
    done = level;
    Bench_Level = level;
    PlatRand_Seed(level == CASCADE_LEVEL ? CASCADE_SEED : 1);
    Bench_OpenScreen();
    Bench_LoadLevelScreen();
    // the level's background as the transition leaves it: a screen grabbed into the work image
    if (!Level_BgImage) {
        PlatPixmap bg;
        bg.w = 1680;
        bg.h = 1050;
        bg.px.assign((size_t)bg.w * bg.h, 0xFF1C2E4Au);
        Level_BgImage = PlatDraw_CreateImage(bg.w, bg.h, 1, PLAT_IMG_FILTERED | PLAT_IMG_DYNAMIC);
        PlatDraw_PixmapToImage(bg, Level_BgImage, 0);
    }
    PlatInput_OnMouseMove(Screen_Center_X, Screen_Center_Y);
    PlatRand_Seed(7);
    StartBusyLevel();
    // into the play: the board revealed and the first cascades under way
    for (int i = 0; i < 300; ++i) {
        PlatInput_BeginFrame();
        AutoPlay_Step();
        Input_Update();
        Ingame_Update();
        ++Frame_Counter;
    }
}

void BM_IngameFrame(benchmark::State& state)
{
    SetUpOnce(BUSY_LEVEL);
    for (auto _ : state) {
        PlatInput_BeginFrame();
        AutoPlay_Step();
        Input_Update();
        PlatDraw_Cls();
        Ingame_Update();
        ++Frame_Counter;
        if (Game_Mode != GAME_MODE_INGAME) StartBusyLevel();
    }
    Bench_CountFrameShare(state);
}

// The cascade frame of level 30: the same frame, with the effects of the swaps and their
// cascades alive in the pool.
void BM_CascadeEffectsFrame(benchmark::State& state)
{
    SetUpOnce(CASCADE_LEVEL);
    double live = 0;
    for (auto _ : state) {
        PlatInput_BeginFrame();
        AutoPlay_Step();
        Input_Update();
        PlatDraw_Cls();
        Ingame_Update();
        ++Frame_Counter;
        live += Gfx_LiveCount;
        if (Game_Mode != GAME_MODE_INGAME) StartBusyLevel();
    }
    state.counters["live_effects"] = benchmark::Counter(live, benchmark::Counter::kAvgIterations);
    Bench_CountFrameShare(state);
}

// The busy frame drawn by the OpenGL driver into a window and flipped; false when no window opens.
bool OpenGlScreen()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    unsetenv("GLINTROW_HEADLESS");
    if (!PlatSys_Init()) return false;
    return PlatDraw_OpenScreen(PLAT_DRIVER_OPENGL, 1680, 1050, false) && PlatDraw_Driver() == PLAT_DRIVER_OPENGL;
}

void BM_IngameFrameOpenGL(benchmark::State& state)
{
    SetUpOnce(BUSY_LEVEL);
    if (!OpenGlScreen()) {
        state.SkipWithError("no OpenGL window: set DISPLAY (an Xvfb server will do)");
        return;
    }
    const auto frame = [] {
        PlatInput_BeginFrame();
        AutoPlay_Step();
        Input_Update();
        PlatDraw_Cls();
        Ingame_Update();
        PlatDraw_Flip(false);
        ++Frame_Counter;
        if (Game_Mode != GAME_MODE_INGAME) StartBusyLevel();
    };
    for (int i = 0; i < 30; ++i) frame();    // the level's textures go to the card first
    for (auto _ : state) frame();
    Bench_CountFrameShare(state);
}

// The busy frame's drawing in parts, on the frame the set-up reached: the board (cells, pieces,
// boxes, fog), the effect pool's three layers, the snow (moved and drawn: its flakes fall on), and
// the HUD (in-game interface and minimap), and the background under them. Each part is drawn again and again over the same
// state, so its figure is its own draw time; the update is the whole frame less these.
void DrawBackground()
{
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    Level_DrawBackground();
}

void DrawBoard()
{
    PlatDraw_SetAlpha(Global_Alpha);
    Board_DrawCells();
    Pieces_DrawAll(0);
    Board_DrawBoxes();
    Pieces_DrawAll(1);
    Board_DrawFog();
}

void DrawEffects()
{
    Gfx_DrawLayerM10();
    Gfx_DrawLayerM5();
    Gfx_DrawLayerM1();
}

void DrawSnow()
{
    Snow_Update();
    Particles_UpdateDraw();
}

void DrawHud()
{
    PlatDraw_SetRotation(0);
    Igi_Draw();
    Minimap_Draw();
}

void BM_BusyFramePart(benchmark::State& state, void (*part)())
{
    SetUpOnce(BUSY_LEVEL);
    for (auto _ : state) {
        PlatDraw_ResetState();
        part();
    }
    Bench_CountFrameShare(state);
}

} // namespace

BENCHMARK_CAPTURE(BM_BusyFramePart, background, DrawBackground)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_BusyFramePart, board, DrawBoard)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_BusyFramePart, effects, DrawEffects)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_BusyFramePart, snow, DrawSnow)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(BM_BusyFramePart, hud, DrawHud)->Unit(benchmark::kMillisecond)->Iterations(300);

// a fixed workload: the same 600 frames from the same seed whatever the harness would pick
BENCHMARK(BM_IngameFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_CascadeEffectsFrame)->Unit(benchmark::kMillisecond);
// last: the screen stays under OpenGL from here on
BENCHMARK(BM_IngameFrameOpenGL)->Unit(benchmark::kMillisecond)->Iterations(600);
