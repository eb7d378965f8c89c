// fx/gfx_pool.cpp — the pool of 2001 effects: allocation by two probes, free, clear and release,
// the layer draws, start-up (Gfx_Init) and the drawing steps every effect rule shares.
#include "fx/fx.h"

#include "fx/fx_local.h"

#include <cmath>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"

GfxRef   Gfx_Pool[GFX_POOL_SIZE];
int      Gfx_NextSlot    = 0;
int      Gfx_LiveCount   = 0;
int      Gfx_MovedCount  = 0;
GfxRef   Gfx_Nearest;
int      Gfx_NearestDist = 235;
int      Gfx_FadeAll     = 0;
int      Gfx_Red = 255, Gfx_Green = 255, Gfx_Blue = 255;
std::vector<Ref<MapEffect_obj>> MapEffect_List;
Ref<PointFloat> LevelWon_FxPoint;
std::string Gfx_PopupText;
Ref<HOGObj_Vector> Hog_Vectors[HOG_VECTORS];
float    Vector_ForceX = 0, Vector_ForceY = 0;

float    Glow_Phase[GLOW_LAYERS], Glow_PhaseSpeed[GLOW_LAYERS];
float    Glow_AlphaAmp[GLOW_LAYERS], Glow_ScaleAmp[GLOW_LAYERS];
float    Glow_Scale[GLOW_LAYERS], Glow_Alpha[GLOW_LAYERS];
int      SpellGlow_R[GLOW_LAYERS], Glow_Green[GLOW_LAYERS], Glow_Blue[GLOW_LAYERS];
PlatImage* Spell_TargetImgs[GLOW_LAYERS];

PlatImage *Img_SparkSnowball = nullptr, *Img_TilePart1 = nullptr, *Img_TilePart2 = nullptr,
          *Img_TilePartProxy = nullptr, *Img_AvailMoveH = nullptr, *Img_NourishSpark = nullptr,
          *Img_NourishDigits = nullptr;

namespace {
constexpr float GLOW_SPEEDS[GLOW_LAYERS]      = {200, 150, 100, 50};   // degrees per second
constexpr float GLOW_ALPHA_AMPS[GLOW_LAYERS]  = {0.5f, 0.3f, 0.25f, 0.15f};
constexpr float GLOW_SCALE_AMPS[GLOW_LAYERS]  = {0.1f, 0.2f, 0.35f, 0.5f};
} // namespace

// Start-up, once: the watch ring, an empty pool, the spell glow tables, the level-won point, the
// effect images of the board's shards, hint arrow and score sparks, then an empty pool again.
int Gfx_Init()
{
    for (Debug_Draw_Info& d : Debug_Draw_Ring) d = Debug_Draw_Info{};
    Debug_Draw_Index = 0;
    for (GfxRef& slot : Gfx_Pool) slot = nullptr;
    Gfx_Nearest = new Gfx_Obj();
    MapEffect_List.clear();
    for (int i = 0; i < GLOW_LAYERS; ++i) {
        Glow_PhaseSpeed[i] = GLOW_SPEEDS[i];
        Glow_AlphaAmp[i] = GLOW_ALPHA_AMPS[i];
        Glow_ScaleAmp[i] = GLOW_SCALE_AMPS[i];
        SpellGlow_R[i] = 200 + Fx_Rand(1, 55);
        Glow_Green[i] = 200 + Fx_Rand(1, 55);
        Glow_Blue[i] = 200 + Fx_Rand(1, 55);
        Spell_TargetImgs[i] = img_shine1;
    }
    LevelWon_FxPoint = new PointFloat();
    Img_SparkSnowball = Img_Load("./images/effects/spark_snowball.png", PLAT_IMG_DEFAULT);
    PlatDraw_MidHandle(Img_SparkSnowball);
    Img_TilePart1 = Img_LoadAnim("./images/effects/tile_part1.png", 16, 16, 16, PLAT_IMG_DEFAULT);
    Img_TilePart2 = Img_LoadAnim("./images/effects/tile_part2.png", 16, 16, 16, PLAT_IMG_DEFAULT);
    Img_TilePartProxy = Img_LoadAnim("./images/hog/effects/tile_part_proxy.png", 32, 32, 32,
                                     PLAT_IMG_FILTERED);
    PlatDraw_MidHandle(Img_TilePartProxy);
    Img_AvailMoveH = Img_LoadAnim("./images/effects/avail_move_h.png", 64, 48, 32, PLAT_IMG_DEFAULT);
    Img_NourishSpark = Img_Load("./images/effects/nourish_spark.png", PLAT_IMG_DEFAULT);
    PlatDraw_MidHandle(Img_NourishSpark);
    Img_NourishDigits = Img_LoadAnim("./images/effects/nourish_digits.png", 16, 24, 12,
                                     PLAT_IMG_DEFAULT);
    Gfx_ClearAll();
    PlatDraw_MidHandle(img_spark2);
    PlatDraw_MidHandle(img_spark3);
    return 0;
}

// Two probes at most: the round-robin slot, then one random slot of 0..1999 (so slot 2000 is
// reached only in turn). A slot owned by a piece is never taken; kind 1 takes a live unowned
// slot, kind 2 does so when the index tried is even. Only the three fields below are reset.
Gfx_Obj* Gfx_Alloc(int kind)
{
    int i = Gfx_NextSlot;
    for (int tries = 0; tries < 2; ++tries) {
        GfxRef& slot = Gfx_Pool[i];
        if (!slot) {
            slot = new Gfx_Obj();
            slot->name = -1;
        }
        Gfx_Obj* fx = slot.get();
        if (!fx->Mother_pc) {
            if (kind == 2 && Gfx_NextSlot % 2 == 0) kind = 1;
            if (fx->name == -1 || kind == 1) {
                fx->Part_number = i;
                Gfx_NextSlot = Gfx_NextSlot + 1 >= GFX_POOL_SIZE ? 0 : Gfx_NextSlot + 1;
                fx->move_accel = 0;
                fx->img_id = 0;
                fx->Remove_when_scroll = 0;
                return fx;
            }
        }
        i = Fx_Rand(0, GFX_RANDOM_SLOTS - 1);
        Gfx_NextSlot = i;
    }
    return nullptr;
}

// The object and its image stay in the slot for the next effect.
void Gfx_Free(int index)
{
    if (index < 0 || index >= GFX_POOL_SIZE || !Gfx_Pool[index]) return;
    Gfx_Obj* fx = Gfx_Pool[index].get();
    fx->Mother_pc = nullptr;
    fx->name = -1;
    fx->z_order = GFX_FREE_Z;
    fx->img_id = 0;
    fx->img_count = 0;
    fx->move_fn = nullptr;
    fx->draw_fn = nullptr;
    fx->Remove_when_scroll = 0;
    fx->Shift_X_with_Scroll = 0;
    fx->Shift_Y_with_Scroll = 0;
}

// Objects held elsewhere (Gfx_Nearest, a scene object) live on through their own handle.
void Gfx_ClearAll()
{
    for (GfxRef& slot : Gfx_Pool) {
        if (slot) slot->image = nullptr;
        slot = nullptr;
    }
    MapEffect_List.clear();
    Gfx_NextSlot = 0;
}

// Marked free first, so any other holder of the object sees it as dead.
void Gfx_ReleaseAll()
{
    for (GfxRef& slot : Gfx_Pool) {
        if (!slot) continue;
        slot->Mother_pc = nullptr;
        slot->name = -1;
        slot->image = nullptr;
        slot = nullptr;
    }
}

int Gfx_CountLive()
{
    int n = 0;
    for (const GfxRef& slot : Gfx_Pool)
        if (slot && slot->name != -1) ++n;
    return n;
}

// ---- layer draws ------------------------------------------------------------------------------

namespace {
void DrawLayer(int z)
{
    for (int i = 0; i < GFX_POOL_SIZE; ++i) {
        Gfx_Obj* fx = Gfx_Pool[i].get();
        if (fx && fx->z_order == z) Gfx_Draw(fx);
    }
}
} // namespace

void Gfx_DrawLayerM10()
{
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    DrawLayer(-10);
}

void Gfx_DrawLayerM5()
{
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    DrawLayer(-5);
}

void Gfx_DrawLayerM1() { DrawLayer(-1); }
void Gfx_DrawLayerM30() { DrawLayer(-30); }

void Gfx_DrawLayer(int z)
{
    const float a = PlatDraw_GetAlpha();
    DrawLayer(z);
    PlatDraw_SetAlpha(a);
}

// ---- drawing steps the rules share --------------------------------------------------------------

void Fx_SetAlpha(float a) { PlatDraw_SetAlpha(std::clamp(a, 0.0f, 1.0f)); }

void Fx_SetTint(const Gfx_Obj* fx)
{
    PlatDraw_SetColor(std::clamp((int)fx->Red, 0, 255), std::clamp((int)fx->Green, 0, 255),
                      std::clamp((int)fx->Blue, 0, 255));
}

void Fx_ResetDrawState()
{
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetRotation(0.0f);
    PlatDraw_SetColor(255, 255, 255);
}

void Fx_DrawFrame(PlatImage* img, float x, float y, float frame)
{
    PlatDraw_Image(img, x, y, (int)frame);
}

// ---- what the effects read of the board -----------------------------------------------------------

int Fx_ScrollX() { return Screen_X; }
int Fx_ScrollY() { return Screen_Y; }
int Fx_DoorClicked() { return Door_clicked; }

bool Fx_HammerPos(int* x, int* y)
{
    if (!Hammers[0]) return false;
    *x = Hammers[0]->x;
    *y = Hammers[0]->y;
    return true;
}

void Fx_BezierPoint(const Gfx_Obj* fx, float t, float* x, float* y)
{
    Bezier_Point(fx->bz_pt0, fx->bz_pt1, fx->bz_pt2, fx->bz_pt3, t);
    *x = (float)Bezier_Point0.x;
    *y = (float)Bezier_Point0.y;
}
