// tests/minigames/mj_fixture.h — a mahjong test's world: the scene tests' headless screen and
// working folder, the standard skin's counts without pictures, and layouts written as .til text
// from short lists of (column, row, layer) half-tile positions.
#pragma once

#include "tests/scenes/hog_fixture.h"

#include <sstream>
#include <tuple>
#include <vector>

#include "fx/fx.h"
#include "minigames/minigames.h"
#include "minigames/mj_local.h"

struct MjPos {
    int   col;
    float row;
    int   layer;
};

// The .til text of the positions: the start sequence, the count, 16 tokens a tile; rows_y0 is
// the Y of row 0 (2464, or 2508 for the shifted grid).
inline std::string MjTil(const std::vector<MjPos>& tiles, int rows_y0 = MJ_TIL_Y0, int count = -1)
{
    std::ostringstream s;
    s << "header words\n" << MJ_TIL_START << (count < 0 ? int(tiles.size()) : count) << " ";
    for (const MjPos& p : tiles) {
        s << "0 0 0 0 0 " << (MJ_TIL_X0 + MJ_TIL_DX * p.col) << " "
          << int(rows_y0 + MJ_TIL_DY * p.row) << " " << (MJ_TIL_Z0 + MJ_TIL_DZ * p.layer)
          << " 0 0 0 0 0 0 0 0 ";
    }
    return s.str();
}

class MjTest : public HogTest {
protected:
    void SetUp() override
    {
        HogTest::SetUp();
        for (MjTileset*& t : Mj_Tilesets) {
            delete t;
            t = MjTileset::Create("frost", 9, 4, 4, 1, 1, 4, 0);
        }
        Mj_TilesetCrt = 0;
        Mj_Aim = 0;
        MiniGame_BonusPoints = 0;
        GoldBonus_Active = 0;
        Mj_LayoutNo = 1;
        Mj_ResetTable();
        Fx_RecordReset();
    }
    void TearDown() override
    {
        Mj_FreeTiles();
        HogTest::TearDown();
    }

    // Deals the positions onto the table; fails the test when the layout is refused.
    void Deal(const std::vector<MjPos>& tiles)
    {
        MjLayout layout;
        std::string why;
        ASSERT_TRUE(Mj_ParseTilText(MjTil(tiles), 1, layout, &why)) << why;
        ASSERT_EQ(1, Mj_CreateTableFromTil(layout.pos, layout.count, layout.width, layout.height, layout.layers));
        Mj_TileCount = layout.count;
        Mj_TilesForAim = layout.count;
        MjTile::ClearFadeInAll();
    }
    static MjTile* TileAt(int col, int row, int layer) { return Mj_Table[col][row][layer]; }
    static std::vector<MjTile*> AllTiles()
    {
        std::vector<MjTile*> v;
        for (auto& col : Mj_Table)
            for (auto& row : col)
                for (MjTile* t : row)
                    if (t) v.push_back(t);
        return v;
    }
    // One frame with the pointer over the tile's face; release 1 clicks it.
    static void Over(const MjTile* t, int release)
    {
        float sx, sy;
        t->GetDrawCoords(sx, sy);
        Pointer(int(sx) + 20, int(sy) + 30, 0, 0);
        Mouse_L_released = release;
        MjTile::UpdateAll();
        Mouse_L_released = 0;
    }
    // Frames until the removed tiles have faded off the table.
    static void Settle()
    {
        for (int i = 0; i < 80; ++i) {
            Pointer(0, 0);
            MjTile::UpdateAll();
        }
    }
    // Gives a tile the identity of another, so a test can set up a pair or a mismatch.
    static void SameFace(MjTile* t, const MjTile* like)
    {
        t->ttype = like->ttype;
        t->id = like->id;
        t->img_id = like->img_id;
    }
};
