// One blow on a cell: each source against what stands in the cell, on a one-row board whose
// middle cell is struck.
#include "tests/board/specials_fixture.h"

#include <string>

namespace {

class CellStrike : public SpecialsFixture {};

struct Case {
    BlowSource  source;
    char        piece, mark;                // the middle cell in Board_FromText's letters
    int         result;                     // BLOW_*
    bool        piece_left;                 // the cell still holds its piece
    int         frozen, box, tiles;         // what is left of the frost, the box and the tile layers
    bool        held;                       // the cell is kept closed
    bool        fading;                     // the piece fades out where it stands
    bool        launched, collected;        // a snowball went off; a coin was paid
};

TEST_F(CellStrike, EachSourceAgainstWhatStandsInTheCell)
{
    const Case cases[] = {
        // a gem on ice of two layers; a smashed or launched piece leaves its cell closed a while
        {BLOW_HAMMER, '3', 'i', BLOW_STRUCK, false, 0, 0, 1, true,  false, false, false},
        {BLOW_CROSS,  '3', 'i', BLOW_STRUCK, false, 0, 0, 0, true,  false, false, false},
        {BLOW_STOMP,  '3', 'i', BLOW_STRUCK, false, 0, 0, 1, true,  false, false, false},
        {BLOW_BOMB,   '3', 'i', BLOW_STRUCK, true,  0, 0, 0, true,  true,  false, false},
        // a frozen gem
        {BLOW_CROSS,  '3', 'f', BLOW_STRUCK,  true, 0, 0, 0, false, false, false, false},
        {BLOW_BOMB,   '3', 'f', BLOW_STRUCK,  true, 0, 0, 0, false, false, false, false},
        {BLOW_STOMP,  '3', 'f', BLOW_NOTHING, true, 1, 0, 0, false, false, false, false},
        // a gem under a box: the box takes the blow
        {BLOW_HAMMER, '3', 'b', BLOW_STRUCK, true, 0, 0, 0, false, false, false, false},
        {BLOW_CROSS,  '3', 'b', BLOW_STRUCK, true, 0, 0, 0, false, false, false, false},
        {BLOW_STOMP,  '3', 'b', BLOW_STRUCK, true, 0, 0, 0, false, false, false, false},
        {BLOW_BOMB,   '3', 'b', BLOW_STRUCK, true, 0, 0, 0, false, false, false, false},
        // an item to bring down stays whole, and its tile with it
        {BLOW_HAMMER, 'I', 's', BLOW_SPARED_ITEM, true, 0, 0, 1, false, false, false, false},
        {BLOW_CROSS,  'I', 's', BLOW_SPARED_ITEM, true, 0, 0, 1, false, false, false, false},
        {BLOW_STOMP,  'I', 's', BLOW_SPARED_ITEM, true, 0, 0, 1, false, false, false, false},
        {BLOW_BOMB,   'I', 's', BLOW_SPARED_ITEM, true, 0, 0, 1, false, false, false, false},
        // a stomper box wakes under a cross or a blast; a stamp leaves it alone
        {BLOW_CROSS,  'X', '.', BLOW_STRUCK,  true, 0, 0, 0, false, false, false, false},
        {BLOW_BOMB,   'X', '.', BLOW_STRUCK,  true, 0, 0, 0, false, false, false, false},
        {BLOW_STOMP,  'X', '.', BLOW_NOTHING, true, 0, 0, 0, false, false, false, false},
        // a snowball goes off under a cross or a blast, and is smashed by a hammer or a stamp
        {BLOW_CROSS,  'o', '.', BLOW_STRUCK, false, 0, 0, 0, true,  false, true,  false},
        {BLOW_BOMB,   'o', '.', BLOW_STRUCK, false, 0, 0, 0, true,  false, true,  false},
        {BLOW_HAMMER, 'o', '.', BLOW_STRUCK, false, 0, 0, 0, true,  false, false, false},
        {BLOW_STOMP,  'o', '.', BLOW_STRUCK, false, 0, 0, 0, true,  false, false, false},
        // a coin on snow: paid by a cross and a blast, smashed by a hammer; the snow breaks
        {BLOW_CROSS,  'C', 's', BLOW_STRUCK, false, 0, 0, 0, false, false, false, true},
        {BLOW_BOMB,   'C', 's', BLOW_STRUCK, false, 0, 0, 0, true,  true,  false, true},
        {BLOW_HAMMER, 'C', 's', BLOW_STRUCK, false, 0, 0, 0, true,  false, false, false},
        // an empty cell on snow: only the cross breaks the tile
        {BLOW_CROSS,  '.', 's', BLOW_STRUCK,  false, 0, 0, 0, false, false, false, false},
        {BLOW_BOMB,   '.', 's', BLOW_NOTHING, false, 0, 0, 1, false, false, false, false},
        {BLOW_STOMP,  '.', 's', BLOW_NOTHING, false, 0, 0, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string pieces = std::string("1") + c.piece + "2", marks = std::string(".") + c.mark + ".";
        Board_FromText(pieces.c_str(), marks.c_str());
        Fx_RecordReset();
        Match_Coin1_gathered = 0;
        const PieceRef before = At(1, 0);
        const std::string what = std::to_string(c.source) + " on " + pieces + " / " + marks;
        EXPECT_EQ(Cell_Strike(1, 0, c.source), c.result) << what;
        const Table_cell* cell = Table[1][0];
        EXPECT_EQ(cell->piece_id && cell->piece_id == before, c.piece_left) << what;
        if (before) {
            EXPECT_EQ(before->frozen, c.frozen) << what;
            EXPECT_EQ(before->Fade_speed < 0, c.fading) << what;
        }
        EXPECT_EQ(cell->proxy, c.box) << what;
        EXPECT_EQ(cell->background, c.tiles) << what;
        EXPECT_EQ(cell->busy_delay > 0, c.held) << what;
        EXPECT_EQ(Fx_CountSound(Snd_LauncherActivate), c.launched ? 1 : 0) << what;
        EXPECT_EQ(Match_Coin1_gathered, c.collected ? 1 : 0) << what;
    }
}

// A blast shows the chains it breaks; the other sources leave that to the smash.
TEST_F(CellStrike, ABlastShowsTheChainsOfThePieceItHits)
{
    Board_FromText("132", ".c.");
    Fx_RecordReset();
    Cell_Strike(1, 0, BLOW_BOMB);
    EXPECT_EQ(Fx_CountEffect("Gfx_ChainLinks"), 1);
}

TEST_F(CellStrike, OffTheBoardNothingHappens)
{
    Board_FromText("132");
    for (BlowSource s : {BLOW_HAMMER, BLOW_CROSS, BLOW_STOMP, BLOW_BOMB}) {
        EXPECT_EQ(Cell_Strike(-1, 0, s), BLOW_NOTHING);
        EXPECT_EQ(Cell_Strike(3, 0, s), BLOW_NOTHING);
    }
}

} // namespace
