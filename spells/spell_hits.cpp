// spells/spell_hits.cpp — the two board actions several spells share: one spell hit on a cell
// (the Fireball's fronts, the Magic Sword's blade) and the explosion of a rectangle of cells (the
// Bomb spell, and the bomb pieces of the board with repeat 1).
#include "spells/spells.h"

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/gfx.h"
#include "fx/fx.h"
#include "spells/spells_local.h"

namespace {
inline constexpr int   HIT_REFUSAL_HALOS     = 5;
inline constexpr float HIT_SPARK_AMOUNT      = 0.3f;
inline constexpr float HIT_SPARK_SPEED       = 100.0f;
// Entry i pairs with row i of EXPLODE_FLASH_ALPHA: the first flash has no delay and the strongest
// alpha range, the last has delay 800 and the weakest.
inline constexpr int   EXPLODE_FLASH_DELAY[3] = {0, 300, 800};
inline constexpr float EXPLODE_FLASH_ALPHA[3][2] = {{0.95f, 1.5f}, {0.75f, 1.0f}, {0.5f, 0.75f}};
inline constexpr int   EXPLODE_REFUSAL_HALOS = 5;
inline constexpr int   EXPLODE_SPARK_STEP    = 36;
inline constexpr int   EXPLODE_EXTRA_LAYERS  = 3;     // after a destroyed piece, with repeat 1
inline constexpr int   SLOT_CHAIN_BREAK      = 2;     // the grouped chain-break sound
inline constexpr float CHAIN_BREAK_VOLUME    = 0.5f;
} // namespace

// Scans the whole table, since a piece can be held in the busy field of cells other than its own.
// Matching is by identity, so other pieces' reservations stay.
void Spell_ClearReservations(const Piece* p)
{
    for (int x = 0; x < Table_DX; ++x)
        for (int y = 0; y < Table_DY; ++y) {
            Table_cell* c = Table[x][y];
            if (c->busy.get() == p) c->busy = PieceRef();
        }
}

// Returns -1 for a cell that is missing, void or has a portal in the low byte, 0 for a cell with a
// proxy but no piece, which is left untouched, and 1 in all other cases, even when nothing was
// hit.
int Spell_HitCell(int x, int y)
{
    Table_cell* c = Spell_Cell(x, y);
    if (!c || c->void_ || (c->portal_data & 0xFF) != 0) return -1;
    const PieceRef p = c->piece_id;
    if (!p) return c->proxy == 0 ? 1 : 0;
    if (p->falling || p->color == PIECE_STOMPER) return 1;
    if (c->proxy > 0) {
        Box_Hit(x, y);
        return 1;
    }
    // The mark set by the frozen branch below: a piece already hit on this cell is not hit again,
    // so one that has just lost its ice is not destroyed by the next hit while the mark stands.
    if (p->launched_crt_tile_x == x && p->launched_crt_tile_y == y) return 1;
    if (p->frozen > 0) {
        Frozen_Hit(x, y);
        p->launched_crt_tile_x = x;
        p->launched_crt_tile_y = y;
    } else if (p->color == PIECE_BDP) {
        Spell_RefusalRing(x, y, HIT_REFUSAL_HALOS);
    } else {
        Cell_DestroyPiece(x, y);
        Gfx_SparkBurst(p->x, p->y, HIT_SPARK_AMOUNT, HIT_SPARK_SPEED);
    }
    // Reached after a frozen hit and a refusal too, not only after a destroyed piece; the early
    // returns above leave the tile alone.
    Cell_BreakTile(x, y, 1);
    Cell_BreakTile(x, y, 0);
    Spell_ClearReservations(p.get());
    return 1;
}

namespace {
// The Bomb's target test without the push-away bounce of its preview.
bool ExplodeTarget(int x, int y)
{
    // Must come first: it keeps the indices inside the table before Table is read.
    if (!Spell_InRoom(x, y)) return false;
    const Table_cell* c = Table[x][y];
    if (c->void_) return false;
    const Piece* p = c->piece_id.get();
    if (!p) return c->background > 0 || c->proxy > 0;
    // Pieces that are falling or being swapped are spared, along with their whole cell.
    return p->falling == 0 && p->swap_state == 0;
}
} // namespace

// x, y, w and h are in cells, and w alone sets the flash zoom. The result is always 0.
int Bomb_ExplodeArea(int x, int y, int w, int h, int repeat)
{
    const int cx = Table_X0 + x * Cell_DX + w * Cell_DX / 2;
    const int cy = Table_Y0 + y * Cell_DY + h * Cell_DY / 2;
    const float zoom = (float)(w * 10) / (float)std::max(Cell_DX, 1);
    for (int i = 0; i < 3; ++i)
        Gfx_CreateSprite(img_halo1, GFX_BOMB_HALO, cx, cy, -5, 0, 0, EXPLODE_FLASH_DELAY[i],
                         Spell_Rnd(EXPLODE_FLASH_ALPHA[i][0], EXPLODE_FLASH_ALPHA[i][1]), 1.0f, zoom, 1, 0, 255,
                         255, 255, 1, 0, 0, 0);
    bool chains = false;
    for (int ax = x; ax < x + w; ++ax)
        for (int ay = y; ay < y + h; ++ay) {
            if (!ExplodeTarget(ax, ay)) continue;
            Table_cell* c = Table[ax][ay];
            if (c->fow > 0) Fog_ClearCell(ax, ay);
            if (c->proxy > 0) Box_Hit(ax, ay);
            Cell_BreakTile(ax, ay, 1);
            // Read only now, so it sees what the box hit and the tile break left in the cell.
            const PieceRef p = c->piece_id;
            if (!p) continue;
            if (p->color == PIECE_BDP) {
                if (p->frozen > 0) Frozen_Hit(ax, ay);
                else Spell_RefusalRing(ax, ay, EXPLODE_REFUSAL_HALOS);
                continue;
            }
            // Ice takes the whole blast for its piece. As this precedes the coin test, a frozen
            // coin is hit, not collected.
            if (p->frozen > 0) {
                Frozen_Hit(ax, ay);
                continue;
            }
            if (p->color == PIECE_COIN1 || p->color == PIECE_COIN2) {
                Coin_Collect(p, ax, ay);
                continue;
            }
            const int px = p->x + Cell_HalfDX, py = p->y + Cell_HalfDY;
            // Shields do not save the piece: this block only picks the effect and notes the sound.
            if (p->shields_count > 0) {
                Match_CountSoundEvent(SLOT_CHAIN_BREAK, p->x, p->y, 1.0f);
                chains = true;
                if (p->shields_count == 1) Gfx_ChainLinks(px, py);
                else Gfx_ChainLinksSmall(px, py);
            }
            Gfx_Spark6(px, py, EXPLODE_SPARK_STEP, Spell_Rnd(0.75f, 1.0f), Spell_Rnd(2.0f, 3.0f),
                       Spell_Rnd(0.6f, 1.0f));
            Piece_Destroy(p);
            c->piece_id = PieceRef();
            // These come on top of the break above, so a cell gets at most four. Cells that left
            // through a continue get one.
            if (repeat == 1)
                for (int k = 0; k < EXPLODE_EXTRA_LAYERS && c->background > 0; ++k) Cell_BreakTile(ax, ay, 1);
        }
    if (chains) {
        // the chain breaks of one blast sound once, at the last of them
        const ManyPiecesOneSound& s = ManyPieces_Sounds[SLOT_CHAIN_BREAK];
        Snd_PlayEventAt(SLOT_CHAIN_BREAK, CHAIN_BREAK_VOLUME * Spell_FxVolume(), 1.0f, s.X, s.Y, 0);
        ManyPieces_Sounds[SLOT_CHAIN_BREAK].start = 0;
    }
    return 0;
}
