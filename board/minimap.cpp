// board/minimap.cpp — the developer's overview of the whole board: one 8 x 8 square per cell from
// screen pixel (600, 20), coloured by what the cell holds, the border of the current room picked
// out. Only the debug mode's key shows it; it changes nothing.
#include "board/board_ingame.h"

#include <algorithm>

#include "platform/plat_draw.h"

int        minimap_on = 0;
int        minimap_x = 600, minimap_y = 20;
float      minimap_zoom_x = 1.0f, minimap_zoom_y = 1.0f;
PlatImage* minimap_tile_img = nullptr;

int Minimap_Init()
{
    minimap_x = 600;
    minimap_y = 20;
    return 0;
}

void Minimap_ComputeZoom()
{
    minimap_on = 0;
    minimap_zoom_x = 1.0f;
    minimap_zoom_y = 1.0f;
}

// The tests run in this order: the board's outer ring, then void cells, then field cells.
Rgb Minimap_CellColor(int x, int y, bool* image)
{
    *image = false;
    Rgb c;
    if (x == 0 || y == 0 || x == Table_DX - 1 || y == Table_DY - 1) {
        c.Set(16, 16, 16);
        return c;
    }
    const Table_cell* cell = Table[x][y];
    if (cell->void_) {
        if (cell->border_sides == 0) c.Set(80, 80, 80);
        else if (cell->room_id == Room_crt) c.Set(220, 170, 70);
        else c.Set(16, 16, 16);
        return c;
    }
    if (cell->background == 2) {
        c.Set(240, 250, 240);
    } else if (cell->background == 1) {
        *image = true;
        c.Set(255, 255, 255);
    } else {
        c.Set(20, 80, 130);
    }
    return c;
}

// Nothing is clipped or scaled down: a 150 x 150 board runs 1200 pixels past the screen's edges.
void Minimap_Draw()
{
    if (minimap_on == 0 || !Table[0][0]) return;
    PlatDraw_SetScale(minimap_zoom_x, minimap_zoom_y);
    const int dx = std::min(Table_DX, TABLE_SIZE), dy = std::min(Table_DY, TABLE_SIZE);
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            const float px = (float)minimap_x + MINIMAP_CELL * minimap_zoom_x * (float)x;
            const float py = (float)minimap_y + MINIMAP_CELL * minimap_zoom_y * (float)y;
            bool image = false;
            const Rgb c = Minimap_CellColor(x, y, &image);
            PlatDraw_SetColor(c.r, c.g, c.b);
            if (image) PlatDraw_Image(minimap_tile_img, px, py, 0);
            else PlatDraw_Rect(px, py, MINIMAP_CELL, MINIMAP_CELL, true);
        }
    PlatDraw_SetScale(1.0f, 1.0f);
}
