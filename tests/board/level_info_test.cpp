// The level information file beside a level (looked up only among the embedded files).
#include "tests/board/board_fixture.h"

#include "board/board_specials.h"

#include "flow/flow.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"

class LevelInfoTest : public BoardTest {
protected:
    // an empty item tileset; images a test loaded are given back to the drawing layer
    static void ClearItemTiles()
    {
        for (Tile& t : Tilesets[BDP_SetIdx].tiles) PlatDraw_FreeImage(t.image);
        Tilesets[BDP_SetIdx] = Tileset{};
    }
    void TearDown() override { ClearItemTiles(); }
    static void Embed(const char* name, const std::string& text)
    {
        static std::vector<std::string> keep;   // the pack keeps pointers to the bytes
        keep.push_back(text);
        PlatPack_Register(name, reinterpret_cast<const uint8_t*>(keep.back().data()), keep.back().size());
    }
};

TEST_F(LevelInfoTest, NoFileReturnsZeroAndChangesNothing)
{
    LevelCrt = 87;
    ClearItemTiles();
    EXPECT_EQ(LevelInfo_Load(), 0);
    EXPECT_EQ(Tilesets[BDP_SetIdx].filename, "");
}

TEST_F(LevelInfoTest, KeysAreFoundFirstOccurrenceFirst)
{
    Embed("./levels/gf_level_201.inf", "folder1=12;scene=5;BDP35=4;folder1=99;");
    LevelCrt = 201;
    ClearItemTiles();
    EXPECT_EQ(LevelInfo_Load(), 12);
    EXPECT_EQ(Tilesets[BDP_SetIdx].filename, "invobj");   // icon 4 of item type 35 was loaded
    EXPECT_GT(Tilesets[BDP_SetIdx].tiles[4].img_dx, 0);
    EXPECT_EQ(BDP_InvIconIds[35 - ITEM_KIND_INV_FIRST], 4);
}

TEST_F(LevelInfoTest, AnIconPastTheTilesetIsRefused)
{
    Embed("./levels/gf_level_202.inf", "BDP40=60;BDP41=-1;");
    LevelCrt = 202;
    ClearItemTiles();
    EXPECT_EQ(LevelInfo_Load(), 0);
    EXPECT_EQ(Tilesets[BDP_SetIdx].filename, "");    // nothing written past the 32 tiles
}

TEST_F(LevelInfoTest, EmptyFileAndCurrentWizardWithoutWizards)
{
    Embed("./levels/gf_level_203.inf", "");
    LevelCrt = 203;
    EXPECT_EQ(LevelInfo_Load(), 0);
    Embed("./levels/gf_level_204.inf", "current_wizard=3;");
    LevelCrt = 204;
    EXPECT_EQ(LevelInfo_Load(), 0);
}

TEST_F(LevelInfoTest, ValuesEndAtTheSemicolonOrTheText)
{
    Embed("./levels/gf_level_205.inf", "scene=  42 ;folder1=7");
    LevelCrt = 205;
    EXPECT_EQ(LevelInfo_Load(), 7);
}
