// tests/fx/fx_types_test.cpp — one effect of every drawn type with the game's own images, on a
// labelled grid at three moments of its life: just made, after a quarter second and after
// three quarters. Writes fx_types.png beside the build's game folder for a look by eye, and checks
// that every type shows at some moment.
#include "fx_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/plat_file.h"

namespace fs = std::filesystem;

namespace {

// A group is 3 x 70 = 210 pixels wide and, with its label strip, 84 + 18 = 102 high.
constexpr int CELL_W = 70, CELL_H = 84, LABEL_H = 18;   // one moment; three make a type's group
constexpr int GROUPS_PER_ROW = 8;
// These are totals since creation, not gaps: the run advances 0, then 15, then 15 more frames, so
// the pictures fall at 0, 240 and 480 ms.
constexpr int MOMENT_FRAMES[3] = {0, 15, 30};          // frames of 16 ms before each picture

// One row of the test table: which effect to make, and the starting values that give it something
// visible to draw.
struct TypeLook {
    int         type;
    const char* name;
    // The address of the global is stored rather than its value, because the images are loaded
    // when the test runs, after this table has been built. Dress reads through it once loading is
    // done.
    PlatImage** image;                      // the image set global it draws
    float       alpha;
    int         state;
};

// Stays null. It gives the text popups, which have no image set, an address that Dress can read
// through like the others.
PlatImage* No_Image = nullptr;

// A row's index also picks its group on the grid and its entry in the test's fx, owners and lit
// arrays, so moving a row moves its picture too.
const TypeLook kTypes[] = {
    {GFX_JOKER_PREVIEW, "JOKER_PREVIEW", &img_fx_preview_joy, 1, 1},
    {GFX_SPARK_BURST, "SPARK_BURST", &img_spark8, 1, 3},
    {GFX_DRIFT_SPARK, "DRIFT_SPARK", &img_spark2, 0.2f, 1},
    {GFX_SPARK4_FALL, "SPARK4_FALL", &img_spark4, 1, 1},
    {GFX_SPARK5_FADE, "SPARK5_FADE", &img_spark5, 1, 1},
    {GFX_SPARK1_FALL, "SPARK1_FALL", &img_spark1, 1, 1},
    {GFX_SPARK1_FALL2, "SPARK1_FALL2", &img_spark1, 1, 1},
    {GFX_FIREWORK_3D, "FIREWORK_3D", &img_spark4, 1, 1},
    {GFX_FIREWORK_3D_ANIM, "FIREWORK_3D_ANIM", &img_spark6, 0.2f, 1},
    {GFX_STILL_SPRITE, "STILL_SPRITE", &img_spark8, 1, 3},
    {GFX_TILE_FLYOFF, "TILE_FLYOFF", &Img_SparkSnowball, 0.3f, 400},
    {GFX_HALO_FLIGHT, "HALO_FLIGHT", &img_halo1, 1, 1},
    {GFX_TILE_PART, "TILE_PART", &Img_TilePart1, 1, 1},
    {GFX_PUFF, "PUFF", &img_puffball, 1, 1},
    {GFX_SPARK9_BURST, "SPARK9_BURST", &img_spark9, 1, 1},
    {GFX_SHARD, "SHARD", &img_maillon_28x20_15, 3, 0},
    {GFX_GEM_EXPLODE, "GEM_EXPLODE", &img_gem_explode, 1, 1},
    {GFX_HALO_STAR, "HALO_STAR", &img_fx_halostar, 1, 1},
    {GFX_SPIN_SPARK, "SPIN_SPARK", &img_spark10, 1, 1},
    {GFX_TOSS, "TOSS", &img_coin1, 1, 3},
    {GFX_SHINE, "SHINE", &img_shine1, 1, 1},
    {GFX_DROP, "DROP", &img_fx_drop, 1, 1},
    {GFX_DROP_TRAIL, "DROP_TRAIL", &img_fx_drop, 1, 1},
    {GFX_SPARK6_TRAIL, "SPARK6_TRAIL", &img_spark6, 1, 3},
    {GFX_SPARK8_TRAIL, "SPARK8_TRAIL", &img_spark8, 1, 3},
    {GFX_FALL_SPARK, "FALL_SPARK", &img_spark4, 1, 1},
    {GFX_CHROMA_SPARK, "CHROMA_SPARK", &img_spark19, 1, 1},
    {GFX_SPIN_HALO, "SPIN_HALO", &img_halo1, 0.2f, 1},
    {GFX_FRICTION_SPARK, "FRICTION_SPARK", &img_spark4, 1, 1},
    {GFX_HINT_ARROW, "HINT_ARROW", &img_arrow_gold_hint, 0.3f, 2},
    {GFX_BROKEN_CRYSTAL, "BROKEN_CRYSTAL", &img_brokencrystal1, 1, 3},
    {GFX_TILE_PART_ALT, "TILE_PART_ALT", &Img_TilePart1, 1, 1},
    {GFX_BDP_WHIRL, "BDP_WHIRL", &img_fx_whirl, 0.4f, 1},
    {GFX_SPARK_ROCKET, "SPARK_ROCKET", &img_spark18, 1, 2},
    {GFX_GROW_FADE, "GROW_FADE", &img_spark11, 1, 1},
    {GFX_COLOR_ROCKET, "COLOR_ROCKET", &img_spark4, 0.2f, 1},
    {GFX_ROCKET_TRAIL, "ROCKET_TRAIL", &img_spark8, 1, 1},
    {GFX_FLASH, "FLASH", &img_fx_flashes, 1, 1},
    {GFX_STILL_SPARK, "STILL_SPARK", &img_spark17, 1, 1},
    {GFX_PULSE_ANIM, "PULSE_ANIM", &img_spark16, 1, 1},
    {GFX_TINT_SPARK, "TINT_SPARK", &img_spark19, 1, 1},
    {GFX_SPRITE, "SPRITE", &img_fx_star_shine, 1, 3},
    {GFX_BOMB_HALO, "BOMB_HALO", &img_halo1, 1, 1},
    {GFX_PROXY_PART, "PROXY_PART", &Img_TilePartProxy, 1, 3},
    {GFX_HAMMER_RING, "HAMMER_RING", &img_ring_hammer, 1, 1},
    {GFX_MOVE_HINT, "MOVE_HINT", &Img_AvailMoveH, 1, 2},
    {GFX_DRIFT_SPRITE, "DRIFT_SPRITE", &img_spark18, 1, 3},
    {GFX_COLLECT_SPARK, "COLLECT_SPARK", &img_spark9, 1, 4},
    {GFX_PUFF_RISE, "PUFF_RISE", &img_puffball, 1, 3},
    {GFX_FRAME_FADE, "FRAME_FADE", &img_spark_frame, 1, 1},
    {GFX_DROP_FADE, "DROP_FADE", &img_fx_drop, 0.5f, 300},
    {GFX_DROP_SPAWNER, "DROP_SPAWNER", &img_fx_splash_drop, 0.5f, 1},
    {GFX_SPARK17_SPAWNER, "SPARK17_SPAWNER", &img_fx_splash_drop, 0.5f, 1},
    {GFX_JOKER_PREVIEW2, "JOKER_PREVIEW2", &img_fx_preview_joy, 1, 1},
    {GFX_TILE_PART2, "TILE_PART2", &Img_TilePart2, 1, 1},
    {GFX_OBJECT_FLIGHT, "OBJECT_FLIGHT", &img_coin1, 1, 3},
    {GFX_COIN_FLIGHT, "COIN_FLIGHT", &img_coin1, 1, 1},
    {GFX_FOG_TILE, "FOG_TILE", &img_tile_fow, 1, 0},
    {GFX_SPIN_ANIM, "SPIN_ANIM", &img_spark18, 1, 3},
    {GFX_SCROLL_FALL, "SCROLL_FALL", &img_spark6, 1, 3},
    {GFX_LEAF, "LEAF", &img_leafeffect1, 0.5f, 6},
    {GFX_HOG_PUFF, "HOG_PUFF", &img_puffball, 1, 5},
    {GFX_TEXT_POPUP, "TEXT_POPUP", &No_Image, 0.1f, 1},
    {GFX_HOG_FX_TOWARD, "HOG_FX_TOWARD", &img_fx_dust, 0.2f, 6},
    {GFX_HOG_FX, "HOG_FX", &img_spark17, 0.1f, 3},
    {GFX_HOG_PARTICLE, "HOG_PARTICLE", &img_spark4, 0.1f, 3},
    {GFX_FLAME, "FLAME", &img_flame2, 1, 500},
    {GFX_RING_SPRITE, "RING_SPRITE", &img_invobj_hint_fx, 0.1f, 1},
    {GFX_EMIT_SPRITE, "EMIT_SPRITE", &img_spark17, 0.1f, 1},
    {GFX_LIGHT_SPIN, "LIGHT_SPIN", &img_spark12, 1, 3},
    {GFX_STAR_SHINE, "STAR_SHINE", &img_spark12, 0.1f, 1},
    {GFX_TEXT_POPUP2, "TEXT_POPUP2", &No_Image, 0.1f, 1},
    {GFX_HOG_FX_TOWARD2, "HOG_FX_TOWARD2", &img_fx_dust, 0.2f, 6},
    {GFX_TEXT_POPUP3, "TEXT_POPUP3", &No_Image, 0.1f, 1},
    {GFX_BEZIER_SCATTER, "BEZIER_SCATTER", &img_coin1, 0.2f, 1},
    {GFX_MENU_SPARK, "MENU_SPARK", &img_spark6, 1, 3},
    {GFX_FLASH_BLAST, "FLASH_BLAST", &img_blast_blue, 1, 1},
};

// Where the type's picture at `moment` is centred.
void CellCentre(int index, int moment, float* x, float* y)
{
    // For example, index 9 at moment 2 is in column 1, row 1: x = 210 + 140 + 35 = 385 and y = 102
    // + 42 = 144.
    const int gx = index % GROUPS_PER_ROW, gy = index / GROUPS_PER_ROW;
    *x = (float)(gx * CELL_W * 3 + moment * CELL_W + CELL_W / 2);
    *y = (float)(gy * (CELL_H + LABEL_H) + CELL_H / 2);
}

// Sets what the type's rules read so that it shows a typical life in place.
void Dress(Gfx_Obj* fx, const TypeLook& t, PieceRef& piece)
{
    fx->image = *t.image;
    // The floor of 1 covers a type without an image. A few cases in the switch below set the count
    // to 0 on purpose, so this line has to come before them.
    fx->img_count = std::max(PlatDraw_ImageFrames(fx->image), 1);
    fx->img_id = 0;
    fx->alpha = t.alpha;
    fx->state = t.state;
    fx->zoom_x = fx->zoom_y = 1;
    fx->scale = 1;
    fx->scale_max = 1.4f;
    fx->Fadeout = 0.8f;
    fx->Fadein = 2;
    fx->anim_timer = 20;
    fx->anim_period = 40;
    fx->rotate_speed = 90;
    fx->rotate_accel = 0;
    fx->rotate_angle = 0;
    fx->Red = 255; fx->Green = 220; fx->Blue = 160;
    fx->step_x = fx->step_y = fx->step_z = 0;
    fx->spd_x = fx->spd_y = 0;
    fx->move_accel = 0;
    fx->move_speed = 0;
    fx->width_part = 0.5f;
    fx->z_order = -5;
    fx->data1 = 0;
    // The values above are common defaults. A case changes just the fields where its type needs
    // something else, so it must run after them or its settings would be overwritten.
    switch (t.type) {
    case GFX_FIREWORK_3D: case GFX_FIREWORK_3D_ANIM:
        // The depth must be set before Place is called, because Place multiplies by it; a depth of
        // 0 would put the effect at the origin whatever its cell.
        fx->zr = 100; fx->zoom_x = 0.2f; break;
    case GFX_SHARD:
        fx->zr = 100; fx->Fadeout = 5000; break;
    case GFX_TILE_PART: case GFX_TILE_PART2:
        fx->Fadein = 100000; fx->Fadeout = 0.5f; break;
    case GFX_SPARK_ROCKET:
        fx->zoom_x = fx->zoom_y = 1.5f; break;
    case GFX_HINT_ARROW:
        fx->Fadein = 1.5f; fx->Fadeout = 1; break;
    case GFX_BDP_WHIRL:
        // The whirl needs a piece as its owner. The piece is handed back through the caller's
        // reference, which keeps it alive for the length of the test, and the caller then writes
        // the cell's position into it.
        piece = new Piece(); piece->Fade = 1; fx->Mother_pc = piece.get(); fx->blend_mode = 1; break;
    case GFX_FLASH:
        fx->scale = 0.5f; fx->zoom_x = fx->zoom_y = 0.1f; fx->move_speed = 0.002f; fx->anim_timer = 50; break;
    case GFX_MOVE_HINT:
        fx->anim_period = 20; fx->rotate_angle = 0; break;
    case GFX_FRICTION_SPARK:
        fx->Fadeout = 0.3f; fx->zoom_x = fx->zoom_y = 0.3f; break;
    case GFX_PUFF:
        fx->Fadeout = 0.001f; fx->zoom_x = 1.5f; break;
    case GFX_HALO_FLIGHT:
        fx->Fadeout = 0.001f; break;
    case GFX_DRIFT_SPRITE: case GFX_LEAF:
        fx->Fadeout = 0.0005f; break;
    case GFX_JOKER_PREVIEW:
        fx->Fadeout = 0.0005f; break;
    case GFX_TEXT_POPUP: case GFX_TEXT_POPUP2: case GFX_TEXT_POPUP3:
        fx->scale = 2; fx->zoom_x = 1; fx->zoom_y = 0.6f; fx->scale_max = 1; fx->rotate_accel = 1;
        fx->data3 = 60; fx->data4 = 16; fx->Fadein = 3; break;
    case GFX_HOG_FX_TOWARD: case GFX_HOG_FX_TOWARD2:
        fx->Fadeout = 1; fx->data1 = 2; fx->data2 = 3; fx->img_count = 0; break;
    case GFX_HOG_FX:
        fx->Fadeout = 1; fx->Fadein = 3; fx->data2 = 3; fx->data1 = 500; fx->data3 = 20; fx->blend_mode = 1; break;
    case GFX_HOG_PARTICLE:
        fx->Fadein = 2; fx->width_part = 1; fx->Fadeout = 0.6f; fx->img_count = 0; fx->data1 = 1; break;
    case GFX_STAR_SHINE:
        fx->Fadeout = 1; fx->Fadein = 1.5f; fx->zoom_y = 1; fx->blend_mode = 1; break;
    case GFX_RING_SPRITE:
        fx->Fadeout = 3; fx->zoom_x = fx->zoom_y = 1.5f; break;
    case GFX_EMIT_SPRITE:
        fx->Fadeout = 3; fx->rotate_accel = 1; fx->Fadein = 1.5f; fx->zoom_x = fx->zoom_y = 0.5f; break;
    case GFX_LIGHT_SPIN:
        fx->Fadein = 1; break;
    case GFX_OBJECT_FLIGHT: case GFX_COIN_FLIGHT: case GFX_BEZIER_SCATTER:
        fx->move_speed = 1.2f; fx->Fadeout = 1; fx->blend_mode = 0; fx->scale = 0.5f; break;
    case GFX_DROP_SPAWNER: case GFX_SPARK17_SPAWNER:
        fx->move_accel = 3; break;
    case GFX_FLAME:
        fx->zoom_x = fx->zoom_y = 1.5f; break;
    case GFX_TILE_FLYOFF:
        fx->anim_timer = 100000; break;
    default:
        break;
    }
}

// Places the effect (and its path) at the moment's cell.
void Place(Gfx_Obj* fx, float x, float y)
{
    fx->xr = x;
    fx->yr = y;
    if (fx->name == GFX_FIREWORK_3D || fx->name == GFX_FIREWORK_3D_ANIM) {
        // Works back from a screen point to a position at this depth. With the centre at 840 and a
        // depth of 100, a cell at x = 1505 gives (1505 - 840) x 100 / 500 = 133, and scaling by
        // 500 / 100 returns the 665 pixels from the centre.
        fx->xr = (x - (float)Screen_Center_X) * fx->zr / 500;
        fx->yr = (y - (float)Screen_Center_Y) * fx->zr / 500;
    }
    if (fx->name == GFX_MOVE_HINT) {
        fx->xr = x - 32;
        fx->yr = y - 24;
    }
    if (fx->name == GFX_OBJECT_FLIGHT || fx->name == GFX_COIN_FLIGHT || fx->name == GFX_BEZIER_SCATTER) {
        // The control points form a box reaching 25 pixels from the centre each way. A Bezier
        // curve stays within the hull of its control points, so the path remains inside the 70 by
        // 84 cell.
        fx->bz_pt0 = Point{(int)x - 25, (int)y + 25};
        fx->bz_pt1 = Point{(int)x - 25, (int)y - 25};
        fx->bz_pt2 = Point{(int)x + 25, (int)y - 25};
        fx->bz_pt3 = Point{(int)x + 25, (int)y + 25};
    }
    fx->x = (int)fx->xr;
    fx->y = (int)fx->yr;
    if (fx->name == GFX_FIREWORK_3D || fx->name == GFX_FIREWORK_3D_ANIM) {
        // For the two fireworks xr and yr are not screen positions, so the copy just above has to
        // be replaced with the real point.
        fx->x = (int)x;                     // the projected point, as the update leaves it
        fx->y = (int)y;
    }
}

class FxTypes : public FxTest {};

TEST_F(FxTypes, EveryDrawnTypeShowsOnTheGrid)
{
    // A static initialiser runs once per process, so repeating the test does not load the images
    // and fonts again.
    static const bool loaded = [] {
        PlatPack_RegisterBuiltin();
        Incbin_AskOff = 1;
        Img_LoadGameImages();
        Img_LoadPieceImages();
        Img_LoadTileImages(64, 64);
        Fonts_Load();
        return true;
    }();
    (void)loaded;
    Gfx_Init();
    const int count = (int)(sizeof kTypes / sizeof kTypes[0]);
    // Rounds up so that a part-filled last row gets its space: 77 types need (77 + 7) / 8 = 10
    // rows.
    const int rows = (count + GROUPS_PER_ROW - 1) / GROUPS_PER_ROW;
    const int W = GROUPS_PER_ROW * CELL_W * 3, H = rows * (CELL_H + LABEL_H);
    // Replaces the fixture's small screen with one the size of the whole sheet. The size and
    // centre globals below must follow it, since Place measures the fireworks from the centre.
    ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, W, H, false));
    screen_dx = W;
    screen_dy = H;
    Screen_Center_X = W / 2;
    Screen_Center_Y = H / 2;
    COMPLETED_ROOM_FX_TITLE = "Room!";
    COMPLETED_LEVEL_FX_TITLE = "Level!";
    Gfx_PopupText = "+250";
    Game_Mode = GAME_MODE_MAINMENU;
    PlatRand_Seed(7);

    // Plain pointers into the pool, which owns the effects. A slot can be freed and taken by
    // another effect during the run, so later loops check that it is live and still of the
    // expected type before using it.
    std::vector<Gfx_Obj*> fx(count);
    std::vector<PieceRef> owners(count);
    for (int i = 0; i < count; ++i) {
        fx[i] = Gfx_Alloc(0);
        ASSERT_NE(fx[i], nullptr);
        fx[i]->name = kTypes[i].type;
        Dress(fx[i], kTypes[i], owners[i]);
        float x = 0, y = 0;
        CellCentre(i, 0, &x, &y);
        Place(fx[i], x, y);
        if (fx[i]->name == GFX_BDP_WHIRL) {
            owners[i]->temp_draw_x = (int)x;
            owners[i]->temp_draw_y = (int)y;
        }
    }

    PlatPixmap sheet;
    sheet.w = W;
    sheet.h = H;
    // The same colour as the (16, 24, 40) the pictures are cleared to: 0x10, 0x18 and 0x28.
    sheet.px.assign((size_t)W * H, 0xFF101828);
    std::vector<int> lit(count, 0);
    // Declared outside the loop over moments so that the effects' lives carry on from one picture
    // to the next instead of starting again.
    int frame = 0;
    for (int m = 0; m < 3; ++m) {
        for (; frame < MOMENT_FRAMES[m]; ++frame) {   // the life between two pictures
            PlatDraw_ResetState();
            PlatDraw_SetClsColor(0, 0, 0);
            PlatDraw_Cls();
            ++Frame_Counter;
            Gfx_UpdateAll();
            // What is drawn here is wiped before the picture is taken. Effects spawned by others
            // have no entry in fx and are not drawn.
            for (int i = 0; i < count; ++i)
                if (Live(fx[i]) && fx[i]->name == kTypes[i].type) Gfx_Draw(fx[i]);
        }
        PlatDraw_ResetState();
        PlatDraw_SetClsColor(16, 24, 40);
        PlatDraw_Cls();
        for (int i = 0; i < count; ++i) {
            // An effect that has ended leaves its cell empty at this moment, which is allowed as
            // long as it showed enough at another one.
            if (!Live(fx[i]) || fx[i]->name != kTypes[i].type) continue;
            float x = 0, y = 0;
            CellCentre(i, m, &x, &y);
            // Brings the effect back to the middle of this moment's cell, since the updates may
            // have moved it and each moment has its own column.
            Place(fx[i], x, y);
            if (fx[i]->name == GFX_BDP_WHIRL) {
                owners[i]->temp_draw_x = (int)x;
                owners[i]->temp_draw_y = (int)y;
            }
            // Clips the drawing to the cell. Without this a large effect would spill over its
            // neighbours and be counted as their lit pixels.
            PlatDraw_SetViewport((int)x - CELL_W / 2, (int)y - CELL_H / 2, CELL_W, CELL_H);
            Gfx_Draw(fx[i]);
            PlatDraw_ResetViewport();
        }
        PlatDraw_Flip(false);
        PlatPixmap shot;
        ASSERT_TRUE(PlatDraw_ReadScreen(shot));
        for (int i = 0; i < count; ++i) {
            float cx = 0, cy = 0;
            CellCentre(i, m, &cx, &cy);
            const int x0 = (int)cx - CELL_W / 2, y0 = (int)cy - CELL_H / 2;
            for (int y = y0; y < y0 + CELL_H; ++y)
                for (int x = x0; x < x0 + CELL_W; ++x) {
                    // The test below adds up the distance from the background over the three
                    // channels. A pixel of (30, 40, 60) differs by 14 + 16 + 20 = 50 and counts as
                    // lit, while (20, 30, 50) differs by 20 and does not.
                    const uint32_t c = shot.Get(x, y);
                    sheet.Set(x, y, c);
                    // anything clearly off the cell's night blue (16, 24, 40)
                    if (std::abs((int)((c >> 16) & 0xFF) - 16) + std::abs((int)((c >> 8) & 0xFF) - 24) +
                        std::abs((int)(c & 0xFF) - 40) > 40)
                        ++lit[i];
                }
        }
    }

    // labels under each group, and thin frames between the moments
    PlatDraw_ResetState();
    // The labels are drawn on the same screen once the pictures have been copied to the sheet,
    // then read back and merged in.
    PlatDraw_SetClsColor(0, 0, 0);
    PlatDraw_Cls();
    Font_Select(20);
    PlatDraw_SetColor(220, 230, 255);
    for (int i = 0; i < count; ++i) {
        float cx = 0, cy = 0;
        CellCentre(i, 0, &cx, &cy);
        const std::string label = std::to_string(kTypes[i].type) + " " + kTypes[i].name;
        PlatDraw_Text(cx - CELL_W / 2 + 4, cy + CELL_H / 2 + 1, label);
    }
    PlatDraw_Flip(false);
    PlatPixmap labels;
    ASSERT_TRUE(PlatDraw_ReadScreen(labels));
    for (int i = 0; i < count; ++i) {
        float cx = 0, cy = 0;
        CellCentre(i, 0, &cx, &cy);
        // Copies a strip 210 pixels wide and 18 high below the group, so a longer label is cut at
        // the group's edge. The alpha bits are forced on to make the strip opaque in the PNG.
        for (int y = (int)cy + CELL_H / 2; y < (int)cy + CELL_H / 2 + LABEL_H; ++y)
            for (int x = (int)cx - CELL_W / 2; x < (int)cx - CELL_W / 2 + 3 * CELL_W; ++x)
                sheet.Set(x, y, labels.Get(x, y) | 0xFF000000);
        // Dotted lines at the left edges of the second and third cells. They go straight onto the
        // sheet after the lit pixels were counted, so they cannot make an empty cell pass.
        for (int m = 1; m < 3; ++m)
            for (int y = (int)cy - CELL_H / 2; y < (int)cy + CELL_H / 2; y += 2)
                sheet.Set((int)cx - CELL_W / 2 + m * CELL_W, y, 0xFF344060);
    }
    // The sheet lands one level above the working directory, so its place depends on where the
    // test is started.
    const fs::path out = fs::current_path().parent_path() / "fx_types.png";
    EXPECT_TRUE(PlatDraw_SavePNG(sheet, out.string())) << out;

    // The count is the sum over the three moments, and a type needs at least 7 lit pixels in
    // total. This runs after the sheet is saved, so a failure still leaves a picture to look at,
    // and EXPECT goes on to report the other missing types.
    for (int i = 0; i < count; ++i)
        EXPECT_GT(lit[i], 6) << "type " << kTypes[i].type << " " << kTypes[i].name << " never shows";
    for (auto& o : owners) if (o) o = nullptr;
    Gfx_ClearAll();
}

} // namespace
