// board/piece_glyphs.h — the one alphabet in which a cell's piece is written as a character. The
// level descriptions of the level tool and the board pictures of the tests both read and write it.
//
//   1-9 a-e  gems of kinds 1..14
//   *  rainbow       o  snowball       S  scoreless      X  stomper
//   C  coin 1        K  coin 2         T  timed coin     M  timed mana bottle
//   I  an item of the cell's own kind  Z  a portal key of the cell's own colour
//   A  amulet        H  hammer refill  m  mana bottle    B  money bag    E  seed
//   u-z  a portal key of colour 1..6
#pragma once

#include "board/board.h"
#include "board/board_specials.h"

struct PieceGlyph {
    char ch;
    int  kind;   // Piece::color
    int  item;   // an item's kind (bdp_type); 0 takes the cell's own
    int  key;    // a key's colour 1..6; 0 takes the cell's own
};

inline constexpr int ITEM_KIND_SEED_PLANTED = ITEM_KIND_SEED_FIRST + 1;   // the seed the levels hold

inline constexpr PieceGlyph PIECE_GLYPHS[] = {
    {'*', PIECE_RAINBOW, 0, 0},      {'o', PIECE_SNOWBALL, 0, 0},     {'S', PIECE_SCORELESS, 0, 0},
    {'X', PIECE_STOMPER, 0, 0},      {'C', PIECE_COIN1, 0, 0},        {'K', PIECE_COIN2, 0, 0},
    {'T', PIECE_TIMED_COIN1, 0, 0},  {'M', PIECE_TIMED_MANA, 0, 0},   {'I', PIECE_BDP, 0, 0},
    {'Z', PIECE_BDP_TYPE20, 0, 0},
    {'A', PIECE_BDP, ITEM_KIND_AMULET, 0}, {'H', PIECE_BDP, ITEM_KIND_HAMMER, 0},
    {'m', PIECE_BDP, ITEM_KIND_MANA, 0},   {'B', PIECE_BDP, ITEM_KIND_MONEY, 0},
    {'E', PIECE_BDP, ITEM_KIND_SEED_PLANTED, 0},
    {'u', PIECE_BDP, ITEM_KIND_KEY, 1}, {'v', PIECE_BDP, ITEM_KIND_KEY, 2}, {'w', PIECE_BDP, ITEM_KIND_KEY, 3},
    {'x', PIECE_BDP, ITEM_KIND_KEY, 4}, {'y', PIECE_BDP, ITEM_KIND_KEY, 5}, {'z', PIECE_BDP, ITEM_KIND_KEY, 6},
};

// The gem kind a character stands for (1..14), 0 when it is no gem.
inline int PieceGlyph_GemKind(char ch)
{
    if (ch >= '1' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'e') return 10 + (ch - 'a');
    return 0;
}

// What any other character stands for; nullptr when it is no piece.
inline const PieceGlyph* PieceGlyph_Find(char ch)
{
    for (const PieceGlyph& g : PIECE_GLYPHS)
        if (g.ch == ch) return &g;
    return nullptr;
}

// The character of a piece, or 0 when the alphabet has none for it. An item of a kind without a
// letter of its own, or a key of a colour outside 1..6, is written as the plain item or key.
inline char PieceGlyph_Char(int kind, int item = 0, int key = 0)
{
    if (kind >= 1 && kind <= 9) return (char)('0' + kind);
    if (kind >= 10 && kind <= 14) return (char)('a' + kind - 10);
    for (const PieceGlyph& g : PIECE_GLYPHS)
        if (g.kind == kind && g.item == item && g.key == key) return g.ch;
    if (kind == PIECE_BDP && item != 0) return PieceGlyph_Char(kind);
    return 0;
}
