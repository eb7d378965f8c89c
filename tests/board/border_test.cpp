// The border frame: the piece types and their hash table, and the corner pieces and straight sides
// that the void cells around a field get.
#include "tests/board/board_fixture.h"

#include "board/board_ingame.h"
#include "board/board_play.h"

namespace {

// The type a slot draws as; -1 when no type has its hash.
int TypeOf(const BorderSlot* s)
{
    const int h = s->ComputeHash();
    return h >= 0 && h < BORDER_HASH_SIZE ? Border_HashTable[h] : -1;
}

class Border : public BoardTest {
protected:
    void Build(const char* field)
    {
        Board_FromText(field);
        Border_ComputeTable();
    }
    const Table_cell* At(int x, int y) { return Table[x][y]; }
};

} // namespace

TEST_F(Border, EveryTypeHashesBackToItselfAndAndingCombines)
{
    Border_ComputeTable();
    const int hashes[BORDER_TYPES] = {18, 14, 16, 12, 13, 11, 25, 26, 24, 23, 21, 22};
    for (int i = 0; i < BORDER_TYPES; ++i) {
        ASSERT_NE(Border_Slots[i], nullptr);
        EXPECT_EQ(Border_Slots[i]->ComputeHash(), hashes[i]) << i;
        EXPECT_EQ(Border_HashTable[hashes[i]], i) << i;
    }
    BorderSlot s;
    BorderSlot::SetOnTable(&s, BORDER_C2_ESW);
    BorderSlot::SetOnTable(&s, BORDER_C2_NWS);
    EXPECT_EQ(TypeOf(&s), BORDER_C3_SW);         // two straight sides make the inner corner
    BorderSlot odd;
    odd.N = 1;
    odd.E = 0;                                   // 1, 0, -1, -1: no type of its own ...
    EXPECT_EQ(TypeOf(&odd), BORDER_C2_NWS);      // ... it shares c2_nws's hash
    BorderSlot reset;
    EXPECT_EQ(TypeOf(&reset), -1);               // a slot nothing touched draws nothing
}

TEST_F(Border, AVoidCellInsideTheFieldGetsFourInnerCorners)
{
    Build("...\n.#.\n...");
    const Table_cell* c = At(1, 1);
    EXPECT_EQ(c->border_sides, 1 | 2 | 4 | 8);
    EXPECT_EQ(TypeOf(c->border_nw), BORDER_C3_NW);
    EXPECT_EQ(TypeOf(c->border_ne), BORDER_C3_NE);
    EXPECT_EQ(TypeOf(c->border_se), BORDER_C3_SE);
    EXPECT_EQ(TypeOf(c->border_sw), BORDER_C3_SW);
}

TEST_F(Border, AStraightTopEdgeIsOneFullSide)
{
    Build("###\n...\n...");
    const Table_cell* c = At(1, 0);
    EXPECT_EQ(c->border_sides, BORDER_FIELD_BELOW | BORDER_FULL_BOTTOM);
    EXPECT_EQ(TypeOf(c->border_sw), BORDER_C2_ESW);
    EXPECT_EQ(TypeOf(c->border_se), BORDER_C2_ESW);
    EXPECT_EQ(TypeOf(c->border_nw), -1);         // the top quarters touch nothing: drawn empty
    EXPECT_EQ(TypeOf(c->border_ne), -1);
    // the corner cells of the edge see one corner of the field and no straight side
    EXPECT_EQ(At(0, 0)->border_sides, BORDER_FIELD_BELOW | BORDER_FULL_BOTTOM);
}

TEST_F(Border, AFieldCornerAboveGivesTwoDifferentLowerPiecesAndNoFullSide)
{
    Build(".#.\n...");
    const Table_cell* c = At(1, 0);
    EXPECT_EQ(c->border_sides, BORDER_FIELD_BELOW | BORDER_FIELD_LEFT | BORDER_FIELD_RIGHT);
    EXPECT_EQ(TypeOf(c->border_sw), BORDER_C3_SW);
    EXPECT_EQ(TypeOf(c->border_se), BORDER_C3_SE);
    EXPECT_EQ(TypeOf(c->border_nw), BORDER_C2_NWS);  // the upper quarters see one side each
    EXPECT_EQ(TypeOf(c->border_ne), BORDER_C2_NES);
    EXPECT_EQ(BorderSlot::ComputeCellFullSides(c->border_ne, c->border_se, c->border_sw, c->border_nw,
                                               c->border_sides), 0);
}

TEST_F(Border, FieldOnTheBoardsEdgeHasNoFrameBeyondIt)
{
    Build("#..\n#..");
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(At(0, y)->border_sides, BORDER_FIELD_RIGHT | BORDER_FULL_RIGHT) << y;
        EXPECT_EQ(At(1, y)->border_sides, 0) << "a field cell has no frame";
        EXPECT_EQ(At(2, y)->border_sides, 0) << "nothing right of the board";
    }
}

TEST_F(Border, ARecomputationStartsFromCleanSlots)
{
    Build("...\n.#.\n...");
    Table[1][0]->void_ = 1;                      // the field shrinks: the old combination must go
    Border_ComputeTable();
    EXPECT_EQ(At(1, 1)->border_sides, 1 | 2 | 8);
    EXPECT_EQ(At(1, 0)->border_sides,
              BORDER_FIELD_LEFT | BORDER_FIELD_RIGHT | BORDER_FULL_LEFT | BORDER_FULL_RIGHT);
    EXPECT_EQ(Border_ComputedRoom, Room_crt);
}
