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

TEST_F(LevelInfoTest, ValuesEndAtTheirSemicolon)
{
    Embed("./levels/gf_level_205.inf", "scene=  42 ;folder1=7;");
    LevelCrt = 205;
    EXPECT_EQ(LevelInfo_Load(), 7);
}

// A hand-edited file: each value outside its range, not wholly a number or without its ";" is
// refused with a line naming the file, and the setting stays as it was.
TEST_F(LevelInfoTest, AValueOutOfRangeMalformedOrUnendedIsRefusedByName)
{
    struct Case { const char* text; int folder; const char* said; };
    const Case cases[] = {
        { "folder1=150;", 0, "folder1=150 is not a number in 0..149" },
        { "folder1=-1;", 0, "folder1=-1 is not a number in 0..149" },
        { "folder1=12abc;", 0, "folder1=12abc is not a number" },
        { "folder1=$10;", 0, "folder1=$10 is not a number" },
        { "folder1=7", 0, "folder1= has no ';'" },
        { "scene=300;folder1=3;", 3, "scene=300 is not a number in 0..255" },
        { "current_wizard=9;wizard1=1;folder1=4;", 4, "current_wizard=9 is not a number in 1..7" },
        { "BDP35=99999999999;folder1=5;", 5, "BDP35=99999999999 is not a number" },
        { "folder1=149;", 149, nullptr },
    };
    int file = 210;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string name = "./levels/gf_level_" + std::to_string(file) + ".inf";
        Embed(name.c_str(), c.text);
        LevelCrt = file++;
        ClearItemTiles();
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(LevelInfo_Load(), c.folder);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (c.said) {
            EXPECT_NE(out.find("incbin::" + name + ": "), std::string::npos) << out;
            EXPECT_NE(out.find(c.said), std::string::npos) << out;
        } else {
            EXPECT_EQ(out, "");
        }
        EXPECT_EQ(Tilesets[BDP_SetIdx].filename, "");     // no icon was taken from a refused value
    }
}
