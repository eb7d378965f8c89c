// minigames/sdk_draw.cpp — the sudoku grid on screen: the cells with their backgrounds, the
// candidate pad of the hovered cell, clues, entries, guesses, the hint and the solution, as
// digits or as gems, and the lines of the boxes.
#include "minigames/sudoku.h"

#include "board/board.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "platform/plat_draw.h"

#include <algorithm>

namespace {

// Paints the sudoku from the flags and values of its cells, and advances the fade-in opacity of
// each cell by the frame time as it goes. Sdk_DrawGrid walks the grid row by row and calls the
// helpers. Colour, opacity, font and scale are shared drawing state, so a setter affects what is
// drawn after it until it is set back. The candidate pad's layout comes from Sdk_PadBoxSide and
// Sdk_CandidatePad, which Sdk_HandleMouse also calls, so the boxes drawn and the boxes clicked
// agree.
constexpr int SDK_PAD_FONT = 4;

// The value indexes the first tileset's tiles directly. Outside that range the result is null, so
// callers test it before measuring or drawing.
PlatImage* GemImage(int value)
{
    const Tileset& set = Tilesets[0];
    return value >= 0 && value < set.tiles_count ? set.tiles[value].image : nullptr;
}

// The gem of a value centred on (cx, cy), scaled by `scale`.
void DrawGem(int value, int cx, int cy, float scale)
{
    PlatImage* img = GemImage(value);
    if (!img) return;
    PlatDraw_SetScale(scale, scale);
    const float hx = PlatDraw_HandleX(img), hy = PlatDraw_HandleY(img);
    const float w = (float)PlatDraw_ImageWidth(img), h = (float)PlatDraw_ImageHeight(img);
    // The image is placed by its handle, so the distance from handle to middle is scaled and
    // subtracted. A 64 px image at scale 0.5 goes to cx - 16 with its handle at 0, and to cx with
    // its handle at 32.
    PlatDraw_Image(img, (float)cx - (w * 0.5f - hx) * scale, (float)cy - (h * 0.5f - hy) * scale);
    PlatDraw_SetScale(1.0f, 1.0f);
}

void DrawValue(int value, int cx, int cy)
{
    Txt_DrawCentered(std::to_string(value + 1), cx, cy);
}

// A value in a font: cyan on a clue, `own` elsewhere.
void DrawCellDigit(const SdkCell& cell, int value, int font, Rgb own, int cx, int cy)
{
    Font_Select(font);
    if (cell.flags & SDK_FL_GIVEN)
        PlatDraw_SetColor(0, 255, 255);
    else
        PlatDraw_SetColor(own.r, own.g, own.b);
    DrawValue(value, cx, cy);
}

// A black bar 5 px thick centred on the line: x = 100 covers 97.5 to 102.5. The first end must be
// the left or top one, since the differences become width and height. White and full opacity are
// left behind.
void DrawBoxLine(float x1, float y1, float x2, float y2, float alpha)
{
    PlatDraw_SetColor(0, 0, 0);
    PlatDraw_SetAlpha(alpha);
    if (x1 == x2)
        PlatDraw_Rect(x1 - 2.5f, y1, 5, y2 - y1);
    else
        PlatDraw_Rect(x1, y1 - 2.5f, x2 - x1, 5);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetColor(255, 255, 255);
}

void DrawPad(const SdkCell& cell, int px, int py)
{
    const int h = Sdk_PadBoxSide();
    Font_Select(SDK_PAD_FONT);
    for (const SdkPadBox& b : Sdk_CandidatePad(cell, h)) {
        const int bx = px + b.x + 1, by = py + b.y + 1;
        // Half-open on both axes, so neighbouring boxes can't both match. Sdk_HandleMouse applies
        // the same test, so the box lit here is the one a click enters.
        if (Mouse_X >= px + b.x && Mouse_X < px + b.x + h && Mouse_Y >= py + b.y && Mouse_Y < py + b.y + h) {
            PlatDraw_SetAlpha(0.5f);
            PlatDraw_Rect((float)bx, (float)by, (float)(h - 1), (float)(h - 1));
            PlatDraw_SetAlpha(1.0f);
        }
        if (Sdk_TileView) {
            PlatImage* img = GemImage(b.value);
            if (img) DrawGem(b.value, bx + h / 2, by + h / 2, (float)SDK_AVAIL_DX / (float)PlatDraw_ImageWidth(img));
        } else {
            DrawValue(b.value, bx + h / 2, by + h / 2);
        }
    }
}

}  // namespace

// The font must be selected before its height is measured, and it stays selected for the caller. A
// text height of 18 gives boxes of 16; the minimum of 1 keeps a box from having no area to click.
int Sdk_PadBoxSide()
{
    Font_Select(SDK_PAD_FONT);
    const int text_h = Txt_HeightHook ? Txt_HeightHook(Fonts[SDK_PAD_FONT].size) : PlatDraw_TextHeight();
    return std::max(text_h - 2, 1);
}

std::vector<SdkPadBox> Sdk_CandidatePad(const SdkCell& cell, int h)
{
    std::vector<SdkPadBox> pad;
    int col = 0, row = 0;
    for (int v = 0; v < Sdk_Size; ++v) {
        // Clues alone rule a value out. One that clashes just with the player's own entries stays
        // on the pad, so a mistaken entry takes no choices away from other cells.
        if (cell.CheckAcceptableVal(v, 1, 1, 0) != 1) continue;
        // With h = 20, three boxes take 60 px and a fourth would end at 80, so it goes to (0, 20).
        // The col > 0 test keeps a box wider than the cell from leaving the first row empty.
        if ((col + 1) * h > SDK_CELL_PX && col > 0) {
            col = 0;
            ++row;
        }
        pad.push_back({v, col * h, row * h});
        ++col;
    }
    return pad;
}

void Sdk_DrawGrid()
{
    if (img_tile_selected) PlatDraw_MidHandle(img_tile_selected);
    const int n = Sdk_Size, side = SDK_CELL_PX * n;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            SdkCell& cell = *Sdk_Grid[x][y];
            const int px = Sdk_OriginX + SDK_CELL_PX * x, py = Sdk_OriginY + SDK_CELL_PX * y;
            const int cx = px + SDK_CELL_PX / 2, cy = py + SDK_CELL_PX / 2;
            const bool settled = (cell.flags & SDK_FL_SETTLED) != 0;
            PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
            PlatDraw_SetColor(80, 30, 0);
            PlatDraw_SetAlpha(0.5f);
            PlatDraw_Rect((float)(px + 1), (float)(py + 1), 62, 62);
            PlatDraw_SetColor(255, 255, 255);
            PlatDraw_SetAlpha(1.0f);
            if (x == Sdk_SelX && y == Sdk_SelY) {
                PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
                PlatDraw_SetAlpha(0.7f);
                PlatDraw_SetColor(80, 80, 80);
                PlatDraw_Rect((float)(px + 1), (float)(py + 1), 62, 62);
                PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
                PlatDraw_SetAlpha(1.0f);
                PlatDraw_SetColor(255, 255, 255);
            }
            if (x == Sdk_HoverX && y == Sdk_HoverY && !settled && Sdk_Dim <= 3) DrawPad(cell, px, py);
            if (x % Sdk_Dim == 0) DrawBoxLine((float)px, (float)Sdk_OriginY, (float)px, (float)(Sdk_OriginY + side), 0.4f);

            // Reset picks a speed of 1 to 4 per second, so a cell appears within 1 to 0.25
            // seconds. Setting alpha to 0 is enough to replay the fade, as Sdk_StartWinFx does.
            cell.alpha = std::clamp(cell.alpha + cell.fade_speed * Frame_dt_s, 0.0f, 1.0f);
            PlatDraw_SetAlpha(cell.alpha);
            if (!settled) {
                if (cell.flags & SDK_FL_PENCIL) {
                    Txt_DrawCentered("?", cx, cy);
                    if (Sdk_TileView) {
                        PlatDraw_SetAlpha(0.6f);
                        DrawGem(cell.val_try, cx, cy, 1.0f);
                        PlatDraw_SetAlpha(1.0f);
                    } else {
                        DrawCellDigit(cell, cell.val_try, 7, {100, 80, 255}, cx, cy);
                    }
                } else if (Sdk_HintBlinks != 0 && x == Sdk_HintX && y == Sdk_HintY) {
                    // The blink's opacity replaces the fade. val can serve as the hint because
                    // ClearVal puts the solution back into an open cell.
                    PlatDraw_SetAlpha(Sdk_HintAlpha);
                    if (Sdk_TileView) {
                        DrawGem(cell.val, cx, cy, 1.0f);
                    } else {
                        DrawCellDigit(cell, cell.val, 10, {255, 100, 255}, cx, cy);
                    }
                }
                if (Sdk_ShowSolution == 1) {
                    if (Sdk_TileView) {
                        PlatDraw_SetColor(255, 192, 192);
                        DrawGem(cell.val, cx, cy, 1.0f);
                    } else {
                        PlatDraw_SetColor(255, 100, 0);
                        PlatDraw_Text((float)(px + 12), (float)(py + 12), std::to_string(cell.val + 1));
                    }
                }
            } else if (cell.flags & SDK_FL_VALUE) {
                if (Sdk_TileView) {
                    DrawGem(cell.val, cx, cy, 1.0f);
                    if ((cell.flags & SDK_FL_GIVEN) && img_tile_selected)
                        PlatDraw_Image(img_tile_selected, (float)cx, (float)cy);
                } else if (cell.flags & SDK_FL_GIVEN) {
                    // Tested before the win flag, so clues keep their colour during the win
                    // animation.
                    Font_Select(7);
                    PlatDraw_SetColor(120, 210, 95);
                    DrawValue(cell.val, cx, cy);
                } else if (cell.flags & SDK_FL_WINFX) {
                    Font_Select(7);
                    PlatDraw_SetColor(50, 255, 25);
                    DrawValue(cell.val, cx, cy);
                } else {
                    Font_Select(6);
                    PlatDraw_SetColor(255, 230, 15);
                    DrawValue(cell.val, px + 12, py + 12);
                }
            }
            PlatDraw_SetColor(255, 255, 255);
            PlatDraw_SetAlpha(1.0f);
        }
        if (y % Sdk_Dim == 0) {
            const float py = (float)(Sdk_OriginY + SDK_CELL_PX * y);
            DrawBoxLine((float)Sdk_OriginX, py, (float)(Sdk_OriginX + side), py, 0.5f);
        }
    }
    // The loops draw the left and top edges of the boxes, at 0, 3 and 6 for a box side of 3. The
    // grid's right and bottom edges are closed here.
    DrawBoxLine((float)(Sdk_OriginX + side), (float)Sdk_OriginY, (float)(Sdk_OriginX + side), (float)(Sdk_OriginY + side), 0.4f);
    DrawBoxLine((float)Sdk_OriginX, (float)(Sdk_OriginY + side), (float)(Sdk_OriginX + side), (float)(Sdk_OriginY + side), 0.5f);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1.0f);
    if (img_tile_selected) PlatDraw_SetHandle(img_tile_selected, 0, 0);
}
