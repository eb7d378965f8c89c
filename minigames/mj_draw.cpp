// minigames/mj_draw.cpp — drawing the mahjong table: shadows and faces layer by layer, the
// selected frame, the red flash of a tile that is not free, and the coloured pair hints.
#include "minigames/mj_local.h"

#include <algorithm>

#include "core/core.h"
#include "core/gfx.h"
#include "platform/plat.h"

// Paints the mahjong table from the bottom layer up and finds out on the way whether a move is
// left. Mj_DrawTiles walks the tiles lying in Mj_Table and calls their draw methods, with the hint
// markers in a pass of their own after the last layer. That pass leaves its finding in
// Mj_MoveExists, which the mode's frame reads afterwards. Colour, blend, scale and alpha carry
// over from one call to the next, so a method that changes the colour puts white back at its end.
PlatImage *img_mj_tile_shadow = nullptr, *img_mj_hint_marker = nullptr, *img_mj_selected = nullptr,
          *img_mj_tile_overlay = nullptr;

namespace {
inline constexpr int MJ_GREY_BY_LAYER[5] = { 230, 235, 215, 255, 225 };   // higher layers 255
inline constexpr float MJ_OVERLAY_BY_LAYER[5] = { 0.6f, 0.7f, 0.5f, 0.1f, 0.0f };   // higher 0
inline constexpr float MJ_FLASH_SPEED = 40;     // flash frames a second

// Tiles of one layer in drawing order: rows top to bottom, and within a row columns left to right.
template <class Fn>
void ForEachInLayer(int z, Fn fn)
{
    for (int y = 0; y < std::min(Mj_TableH, MJ_TABLE_H); ++y)
        for (int x = 0; x < std::min(Mj_TableW, MJ_TABLE_W); ++x)
            if (MjTile* t = Mj_Table[x][y][z]) fn(t);
}
} // namespace

// The shadow takes the tile's own alpha, so both fade together; it sets no colour and counts on
// the white that Draw leaves behind.
void MjTile::Draw_Shadow()
{
    float sx, sy;
    GetDrawCoords(sx, sy);
    PlatDraw_SetAlpha(alpha);
    PlatDraw_Image(img_mj_tile_shadow, sx - 10, sy - 18);
}

void MjTile::Draw()
{
    float sx, sy;
    GetDrawCoords(sx, sy);
    PlatDraw_SetScale(Mj_Zoom, Mj_Zoom);
    const int grey = layer < 5 ? MJ_GREY_BY_LAYER[layer] : 255;
    if (Has(MJ_ST_HOVERED)) PlatDraw_SetColor(200, 200, 255);
    else PlatDraw_SetColor(grey, grey, grey);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(alpha);
    const MjTileset* set = Mj_Tilesets[Mj_TilesetCrt];
    PlatDraw_Image(set ? set->Image(ttype, img_id) : nullptr, sx, sy);
    const float overlay = layer < 5 ? MJ_OVERLAY_BY_LAYER[layer] : 0.0f;
    if (overlay > 0) {
        // The tile's fade counts here too: at alpha 0.5 on layer 0 the overlay is drawn at 0.5 *
        // 0.6 = 0.3.
        PlatDraw_SetAlpha(alpha * overlay);
        PlatDraw_Image(img_mj_tile_overlay, sx, sy);
    }
    if (Has(MJ_ST_SELECTED)) {
        PlatDraw_SetColor(2, 255, 255);
        PlatDraw_SetAlpha(1);
        PlatDraw_Image(img_mj_selected, sx - 4, sy - 4);
    }
    if (unavailable_tile_fx_frame > 0) {
        // The flash plays backwards as its counter runs down, a counter of 20 lasting half a
        // second. Drawing moves the counter, so a tile must be drawn once a frame. Values above
        // the last picture hold that picture: 20 with 16 frames shows frame 15.
        unavailable_tile_fx_frame = std::max(0.0f, unavailable_tile_fx_frame - MJ_FLASH_SPEED * Frame_dt_s);
        PlatDraw_SetScale(1.2f, 1.9f);
        PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
        PlatDraw_SetColor(240, 0, 0);
        PlatDraw_SetAlpha(1);
        const int frames = std::max(1, PlatDraw_ImageFrames(img_fx_remaintiles));
        const int frame = std::min(int(unavailable_tile_fx_frame), frames - 1);
        PlatDraw_Image(img_fx_remaintiles, sx + 30, sy + 44, frame);
        PlatDraw_Image(img_fx_remaintiles, sx + 30, sy + 44, frame);
    }
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetScale(1, 1);
}

void MjTile::Draw_hints()
{
    // Pairs numbered 12 and up have no colour and get no marker; Mj_DrawTiles still counts them as
    // a move.
    if (!Has(MJ_ST_PAIRED) || pair_id < 0 || pair_id >= MJ_HINT_COLORS) return;
    float sx, sy;
    GetDrawCoords(sx, sy);
    Mj_DrawHintMarker(sx + 3 * Mj_Zoom - 4, sy + 3 * Mj_Zoom - 4, pair_id);
    Mj_MoveExists = 99;
}

// A developer aid nothing calls: the tile's place in red.
void MjTile::Draw_test_tile()
{
    float sx, sy;
    GetDrawCoords(sx, sy);
    PlatDraw_SetColor(255, 0, 0);
    PlatDraw_Image(img_mj_tile_shadow, sx, sy);
    PlatDraw_SetColor(255, 255, 255);
}

void Mj_DrawHintMarker(float x, float y, int color)
{
    const int* c = Mj_HintColors[std::clamp(color, 0, MJ_HINT_COLORS - 1)];
    PlatDraw_SetColor(c[0], c[1], c[2]);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(1);
    PlatDraw_Image(img_mj_hint_marker, x, y);
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    PlatDraw_SetAlpha(0.2f);
    PlatDraw_Image(img_mj_hint_marker, x, y);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(1);
    PlatDraw_SetColor(255, 255, 255);
}

void Mj_DrawTiles()
{
    Mj_MoveExists = 0;
    const int layers = std::min(Mj_TableLayers, MJ_TABLE_L);
    for (int z = 0; z < layers; ++z) {
        // All shadows of a layer come before its faces, so a shadow falls on the layers below and
        // not on a neighbour's face.
        ForEachInLayer(z, [](MjTile* t) { t->Draw_Shadow(); });
        ForEachInLayer(z, [](MjTile* t) { t->Draw(); });
    }
    for (int z = 0; z < layers; ++z)
        ForEachInLayer(z, [](MjTile* t) {
            if (t->pair_id != -1 && Mj_MoveExists == 0) Mj_MoveExists = 1;
            if (Mj_ShowHints == 1) t->Draw_hints();
        });
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1);
}
