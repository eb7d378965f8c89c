// board/cell_strike.cpp — one blow on a cell: what a hammer, the hammer's cross, a stomper's stamp
// and a bomb's blast do to the box, frost, item, stomper box, snowball, coin, chains, piece and tile
// layers that stand in it. One function; each source's differences are a row of BLOW_RULES.
#include "board/board_play.h"

#include "board/board_local.h"
#include "board/board_specials.h"
#include "fx/fx.h"

namespace {

// What frost does to a blow.
enum : int {
    FROST_NEVER_MET,                        // the source only strikes pieces without frost
    FROST_THAWS,                            // every layer of frost goes, and nothing else happens
    FROST_CRACKS,                           // one layer of frost goes, and nothing else happens
};
// What a blow does to a coin.
enum : int {
    COINS_SMASHED,                          // a coin is a piece like any other
    COINS_COLLECTED,                        // the two board coins are collected instead of smashed
    COINS_ALL_COLLECTED,                    // every coin, the timed ones too, is collected, then the blow goes on
};

struct BlowRule {
    bool spares_void;                       // a void cell takes nothing
    bool spares_doors;                      // a door or portal cell takes nothing
    bool turned_by_piece;                   // no piece, a moving one, a stomper box or frost turn it away, box or not
    int  frost;                             // FROST_*
    bool wakes_stompers;                    // a stomper box is hit (and nothing else happens)
    bool launches_snowballs;                // a snowball is launched (and nothing else happens)
    bool spares_moving;                     // a falling, swapping or entering piece takes nothing
    bool spares_item_types;                 // any piece carrying an item type is spared, not only items
    int  coins;                             // COINS_*
    bool fades;                             // the piece fades out where it stands instead of being smashed
    int  hold_ms;                           // the cell stays closed this long after the piece goes; 0 not
    int  tile_layers;                       // tile layers broken
    bool tiles_when_empty;                  // the tile layers break under no piece as well
};

constexpr int CROSS_HOLD_MS     = 80;    // a cell the cross smashed
constexpr int CROSS_TILE_LAYERS = 3;

const BlowRule BLOW_RULES[BLOW_SOURCES] = {
    //        void   doors  turned frost            stomp  snow   moving items  coins                fades  hold             tiles empty
    /* hammer */ {false, false, false, FROST_NEVER_MET, false, false, false, false, COINS_SMASHED,       false, 0,               1, false},
    /* cross  */ {true,  false, false, FROST_THAWS,     true,  true,  true,  false, COINS_COLLECTED,     false, CROSS_HOLD_MS,   CROSS_TILE_LAYERS, true},
    /* stomp  */ {false, true,  true,  FROST_NEVER_MET, false, false, false, false, COINS_SMASHED,       false, 0,               1, false},
    /* bomb   */ {false, false, false, FROST_CRACKS,    true,  true,  false, true,  COINS_ALL_COLLECTED, true,  BOMB_HIT_HOLD_MS, BOMB_HIT_TILE_LAYERS, false},
};

void BreakLayers(int x, int y, int layers)
{
    for (int i = 0; i < layers && Table[x][y]->background > 0; ++i) Cell_BreakTile(x, y, 1);
}

void Hold(Table_cell* c, int ms)
{
    if (ms <= 0) return;
    c->busy_delay = ms;
    if (!c->busy) c->busy = Cell_ReserveMarker;
}

} // namespace

int Cell_Strike(int x, int y, BlowSource source)
{
    if (!Table_InBounds(x, y) || source < 0 || source >= BLOW_SOURCES) return BLOW_NOTHING;
    const BlowRule& r = BLOW_RULES[source];
    Table_cell* c = Table[x][y];
    if ((r.spares_void && c->void_) || (r.spares_doors && Cell_IsDoorOrPortal(c))) return BLOW_NOTHING;
    const PieceRef p = c->piece_id;
    if (r.turned_by_piece && (!p || Piece_IsMoving(p.get()) || p->color == PIECE_STOMPER || p->frozen > 0))
        return BLOW_NOTHING;
    if (c->proxy > 0) {
        Box_Hit(x, y);
        return BLOW_STRUCK;
    }
    if (!p) {
        if (!r.tiles_when_empty) return BLOW_NOTHING;
        BreakLayers(x, y, r.tile_layers);
        return BLOW_STRUCK;
    }
    if (p->frozen > 0 && r.frost != FROST_NEVER_MET) {
        if (r.frost == FROST_THAWS) p->frozen = 0;
        else Frozen_Hit(x, y);
        return BLOW_STRUCK;
    }
    if (p->color == PIECE_STOMPER && r.wakes_stompers) {
        Stomper_Hit(p);
        return BLOW_STRUCK;
    }
    if (p->color == PIECE_SNOWBALL && r.launches_snowballs) {
        Snowball_Launch(x, y, -1);
        return BLOW_STRUCK;
    }
    if (r.spares_moving && Piece_IsMoving(p.get())) return BLOW_NOTHING;
    // an item stays whole: smashing it would lose a key and the portals it opens, or an item the
    // level needs brought down
    if (p->color == PIECE_BDP || (r.spares_item_types && p->bdp_type > 0)) return BLOW_SPARED_ITEM;

    const int k = p->color;
    const bool board_coin = k == PIECE_COIN1 || k == PIECE_COIN2;
    const bool timed_coin = k == PIECE_TIMED_COIN1 || k == PIECE_TIMED_COIN2;
    if (r.fades) {
        if (p->shields_count == 1) Gfx_ChainLinks(Cell_CentreScreenX(x), Cell_CentreScreenY(y));
        else if (p->shields_count >= 2) Gfx_ChainLinksSmall(Cell_CentreScreenX(x), Cell_CentreScreenY(y));
        if (r.coins == COINS_ALL_COLLECTED && (board_coin || timed_coin)) Coin_Collect(p, x, y);
        p->Fade_speed = BOMB_HIT_FADE;
        Hold(c, r.hold_ms);
    } else if (r.coins == COINS_COLLECTED && board_coin) {
        Coin_Collect(p, x, y);
    } else {
        Piece_Smash(p, x, y);
        Hold(c, r.hold_ms);
    }
    BreakLayers(x, y, r.tile_layers);
    return BLOW_STRUCK;
}
