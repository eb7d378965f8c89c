// The spells as the player sees them: fixture boards drawn by the software driver before a spell
// is taken, while it is held over its target and after its effect, each with a dump of the mana,
// the counters, the tiles left and the board's text. The pictures and dumps go to
// "spell_shots/" beside the program, for the eye; the test checks that each effect changed the
// board and that the drawing ran.
#include "tests/spells/spells_fixture.h"

#include "board/board_ingame.h"
#include "core/gfx.h"
#include "platform/plat.h"
#include "platform/plat_draw.h"

#include <fstream>
#include <string>

namespace {

class SpellShots : public SpellsFixture {
protected:
    static void SetUpTestSuite()
    {
        Board_TestReset();                  // the embedded files first
        PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 1024, 768, false);
        screen_dx = 1024;
        screen_dy = 768;
        Img_LoadGameImages();
        SMALLGEMS_MODE = 0;
        Board_SetCellSize();
        Tilesets_Init();
        Pieces_Init();
        PlatFile_MakeDir("spell_shots");
    }
    void SetUp() override
    {
        SpellsFixture::SetUp();
        Cell_DX = Cell_DY = Tile_DX = Tile_DY = 64;
        Cell_HalfDX = Cell_HalfDY = Tile_HalfDX = Tile_HalfDY = 32;
    }
    static void Draw()
    {
        PlatDraw_Cls();
        Global_Alpha = 1.0f;
        PlatDraw_SetAlpha(1.0f);
        Board_DrawCells();
        Gfx_DrawLayerM10();
        Pieces_DrawAll(0);
        Board_DrawBoxes();
        Pieces_DrawAll(1);
        Board_DrawFog();
        Gfx_DrawLayerM5();
        Spells_UpdateSticked();
        Gfx_DrawLayerM1();
    }
    // 16 ms frames: the spells' actions, the effects, the drawing.
    static void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Spells_UpdateActions();
            Gfx_UpdateAll();
            Draw();
        }
    }
    static void Reveal()
    {
        for (int x = 0; x < Table_DX + 2; ++x)
            for (int y = 0; y < Table_DY + 2; ++y) IntroReveal_Add(x, y, 1.0f);
    }
    // The pieces and, cell by cell, fog, box, chains and tile level.
    static std::string State()
    {
        std::string s = Board_ToText();
        for (int x = 0; x < Table_DX; ++x)
            for (int y = 0; y < Table_DY; ++y) {
                const Table_cell* c = Table[x][y];
                s += std::to_string(c->fow) + std::to_string(c->proxy) + std::to_string(c->background) +
                     std::to_string(c->piece_id ? c->piece_id->shields_count : 0);
            }
        return s;
    }
    static void Shot(const std::string& name)
    {
        Draw();
        PlatDraw_Flip(false);
        ASSERT_TRUE(PlatDraw_SaveScreenPNG("spell_shots/" + name + ".png"));
        Level_CountTiles();
        std::ofstream dump("spell_shots/" + name + ".txt");
        dump << "mana=" << Match_Mana << "\nspells_held=" << Spellsticked << "\nspells_running=" << SpellsRuning
             << "\ntiles_left=" << Tiles_left << "\nboard=\n" << Board_ToText();
    }
};

const char* const BOARD =
    "1234512345\n"
    "2345123451\n"
    "3451234512\n"
    "4512345123\n"
    "5123451234\n"
    "1234512345\n";
const char* const MARKS =
    "ss.c..b...\n"
    ".sFF.d..s.\n"
    "..FFs..ss.\n"
    ".c..b...i.\n"
    "..s..cc...\n"
    "s...F....s\n";

TEST_F(SpellShots, EachHeldSpellBeforeWhileHeldAndAfter)
{
    // spell, level, the cell it is held over and clicked on, frames after the click
    struct Case { int spell, level, x, y, frames; const char* name; };
    const Case cases[] = {
        {SPELL_BOMB, 2, 4, 3, 30, "bomb"},
        {SPELL_CHAIN_BREAKER, 1, 4, 2, 30, "chain_breaker"},
        {SPELL_FIREBALL, 1, 5, 2, 150, "fireball"},
        {SPELL_BOG_BLASTER, 2, 3, 2, 60, "bog_blaster"},
        {SPELL_CHAIN_LIGHTNING, 2, 2, 2, 60, "chain_lightning"},
        {SPELL_MAGIC_SWORD, 0, 5, 3, 40, "magic_sword"},
    };
    for (const Case& c : cases) {
        Board_FromText(BOARD, MARKS);
        Rooms_Table[0]->state = 1;
        Reveal();
        for (int x = 0; x < Table_DX; ++x)
            for (int y = 0; y < Table_DY; ++y) Table[x][y]->Fow_weight = 12.0f;
        Match_Mana = 150;
        Shot(std::string(c.name) + "_1_before");
        const std::string board_before = State();
        Take(c.spell, c.level);
        PointAt(c.x, c.y);
        Run(40);
        Shot(std::string(c.name) + "_2_held");
        ClickAt(c.x, c.y);
        Run(c.frames);
        Shot(std::string(c.name) + "_3_after");
        EXPECT_EQ(Spellsticked, 0) << c.name;
        EXPECT_EQ(SpellsRuning, 0) << c.name;
        EXPECT_NE(State(), board_before) << c.name;
    }
}

TEST_F(SpellShots, InstantSpells)
{
    struct Case { int spell, level; const char* name; };
    const Case cases[] = {
        {SPELL_CHROMA_FRENZY, 1, "chroma_frenzy"}, {SPELL_LAUNCHER, 2, "launcher"}, {SPELL_STOMPER, 2, "stomper"},
        {SPELL_REVELATION, 2, "revelation"},
    };
    for (const Case& c : cases) {
        Board_FromText(BOARD, MARKS);
        Rooms_Table[0]->state = 1;
        Reveal();
        Shot(std::string(c.name) + "_1_before");
        PointAt(5, 3);
        Take(c.spell, c.level);
        Run(30);
        Shot(std::string(c.name) + "_3_after");
        Spells_ResetAll();
    }
}

} // namespace
