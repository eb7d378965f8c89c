// spells/spells_piece.cpp — the spells that take effect as soon as their button is pressed:
// Chroma Frenzy (rainbow pieces), Launcher (snowballs), Stomper (stomper boxes), Revelation (fog
// cleared and boxes broken under a lingering glow) and Magic Catch (items collected).
#include "spells/spells.h"

#include <algorithm>
#include <vector>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "spells/spells_local.h"

namespace {
// Spells that act at once: a click handler runs the cast, and most casts gather suitable cells of
// the current room, draw from them at random and change the board directly. The Init functions
// bind a handler, a mana cost and amounts to a spell slot. Launcher and Stomper share one
// conversion routine and differ in the callbacks they pass. Revelation is the one that goes on
// after the click: it stores boxes and timers in its spell data, and a per-frame action breaks the
// boxes and fades the glow. Magic Catch scans for items instead of drawing cells.
inline constexpr int RAINBOW_SPARKS         = 12;
inline constexpr int RAINBOW_FRAME_MS       = 40;
inline constexpr int RAINBOW_FRAMES_DEFAULT = 40;
// A budget for the whole free part of a cast, not for each rainbow.
inline constexpr int FRENZY_DRAWS           = 100;
inline constexpr int CANDIDATE_NEIGHBOURS_MAX = 10;   // more met than this: no further cell taken
// Failed draws allowed over a whole cast; successful ones do not use it up.
inline constexpr int CONVERT_FAILED_DRAWS   = 50;
inline constexpr int LAUNCHER_DUST          = 65;
inline constexpr int STOMPER_DUST           = 32;
// Lost picks count too, so this bounds the loop even when cells keep being refused.
inline constexpr int REVELATION_PICKS       = 10;
inline constexpr int REVELATION_ZONE_DRAWS  = 11;
inline constexpr int REVELATION_BOX_DELAY_MS = 1500;
inline constexpr int REVELATION_BOX_DUST    = 25;
inline constexpr int REVELATION_FOG_DUST    = 7;
inline constexpr float REVELATION_GLOW_RISE = 0.35f;  // a second
inline constexpr float REVELATION_GLOW_FALL = 0.5f;
// Above zero, so that the click handler sees a running glow from the first moment and refuses a
// second cast.
inline constexpr float REVELATION_GLOW_START = 0.001f;
inline constexpr int CATCH_RING_DELAYS[3]   = {0, 400, 800};
inline constexpr int CATCH_SCROLL_MS        = 1000;

struct CellList {
    std::vector<Point> cells;
    void Clear() { cells.clear(); }
    int  Size() const { return (int)cells.size(); }
    // The list must not be empty, or the upper bound would be -1. The cell stays in the list, so
    // later draws can return it again.
    const Point& Random() const { return cells[(size_t)Spell_Rand(0, Size() - 1)]; }
};

// An ordinary piece: present, no key, not a stomper box, not frozen, no chains, a gem.
bool OrdinaryPiece(const Piece* p)
{
    // A null piece gives false, so callers can pass the content of an empty cell unchecked.
    return p && p->key_type <= 0 && p->color != PIECE_STOMPER && p->frozen <= 0 && p->shields_count == 0
           && p->color <= 14;
}

// A cell a spell may change: not void, no box, no door or portal, no item exit.
bool PlainCell(const Table_cell* c)
{
    // Only the low byte of the door and portal data is tested: 0x0300 passes, 0x0301 does not.
    return !c->void_ && c->proxy == 0 && (c->door_data & 0xFF) == 0 && (c->portal_data & 0xFF) == 0
           && c->bottom_line <= 0;
}

// Calls fn(x, y) row by row. The end bounds are exclusive and the range is cut to the table: rows
// -1 to 3 give 0, 1 and 2. Without a room nothing is called. The order matters to
// ConvertCandidates, whose cut-off depends on what was met earlier in the scan.
template <class Fn>
void ForRoomRowsOuter(Fn fn)
{
    if (!Room_crt_obj) return;
    const Room& r = *Room_crt_obj;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) fn(x, y);
}

// Dust flying from near the pointer to the centre of cell (x, y) on Bezier curves.
void DustToCell(int x, int y, int count)
{
    // The pointer is in screen coordinates, so the scroll offset is taken off the target to bring
    // both ends of the curve into the same space.
    const int tx = Table_X0 + x * Cell_DX + Cell_HalfDX - Screen_X, ty = Table_Y0 + y * Cell_DY + Cell_HalfDY - Screen_Y;
    for (int k = 0; k < count; ++k) {
        const int x0 = Mouse_X + Spell_Rand(-20, 20), y0 = Mouse_Y + Spell_Rand(-20, 20);
        // The first control point hangs near the start and the second near the target, both at a
        // smaller y, so each grain takes its own arc.
        const int x1 = x0 + Spell_Rand(-120, 120), y1 = y0 - Spell_Rand(20, 160);
        const int x2 = tx + Spell_Rand(-80, 80), y2 = ty - Spell_Rand(20, 120);
        Gfx_CreateOnBezier(img_fx_dust, GFX_COIN_FLIGHT, x0, y0, x1, y1, x2, y2, tx, ty, -1, 0.8f, k * 6,
                           Spell_Rnd(0.5f, 1.0f), 1, 0.5f, 1.0f, -0.5f, 32, 100, 225, Spell_Rand(190, 250), 150, 1, 0,
                           250.0f, 0);
    }
}
} // namespace

// Turns the piece into a rainbow in place: position and cell stay, while colour, picture and
// animation are replaced. An empty reference is ignored.
void Piece_MakeRainbow(const PieceRef& piece)
{
    Piece* p = piece.get();
    if (!p) return;
    p->color = PIECE_RAINBOW;
    p->image_id = 0;
    p->image = img_multicolor;
    const int frames = PlatDraw_ImageFrames(img_multicolor);
    // An image that reports no frames gets the default count, and one without a width leaves the
    // old size alone, so the piece never ends up with zero frames or zero width from here.
    p->img_count = frames > 0 ? frames : RAINBOW_FRAMES_DEFAULT;
    if (PlatDraw_ImageWidth(img_multicolor) > 0) {
        p->image_dx = PlatDraw_ImageWidth(img_multicolor);
        p->image_dy = PlatDraw_ImageHeight(img_multicolor);
    }
    p->anim_period = RAINBOW_FRAME_MS;
    // The sparks leave in a full circle: 360 / 12 puts them 30 degrees apart, from 0 to 330.
    for (int k = 0; k < RAINBOW_SPARKS; ++k)
        Gfx_Emit(GFX_CHROMA_SPARK, img_spark6, nullptr, 0, p->x + Cell_HalfDX, p->y + Cell_HalfDY, 1.0f, 0.8f, 0, 20,
                 k * 360 / RAINBOW_SPARKS, 60.0f, 0.0f, 90.0f, 1.2f, 40, Spell_Rand(120, 255), Spell_Rand(120, 255),
                 Spell_Rand(120, 255), -5, 1, 0, 0.0f);
}

// ---- Chroma Frenzy -----------------------------------------------------------------------------
void ChromaFrenzy_Cast(int index)
{
    const SpellType& t = *Spell_Types[index];
    int n = t.data1, f = t.data2;
    CellList forced, free;
    ForRoomRowsOuter([&](int x, int y) {
        const Table_cell* c = Table[x][y];
        if (!PlainCell(c) || !OrdinaryPiece(c->piece_id.get())) return;
        // A background cell enters both lists, which is why the second loop has to check for cells
        // already used by the first.
        if (f != 0 && c->background != 0) forced.cells.push_back({x, y});
        if (n >= 1) free.cells.push_back({x, y});
    });
    std::vector<Point> picked;
    while (f > 0 && forced.Size() > 0) {
        const Point c = forced.Random();
        Piece_MakeRainbow(Table[c.x][c.y]->piece_id);
        picked.push_back(c);
        --f;
        // A forced rainbow also counts towards the total.
        --n;
    }
    // With a total of at least 1 every forced cell is in this list too, so an empty list means
    // that nothing was changed; the cast ends without sound or cost.
    if (free.Size() == 0) return;
    int draws = FRENZY_DRAWS;
    while (n > 0) {
        Point c = free.Random();
        --draws;
        auto was_forced = [&](const Point& q) {
            return std::any_of(picked.begin(), picked.end(), [&](const Point& r) { return r.x == q.x && r.y == q.y; });
        };
        // Redraws while the cell was used by the forced loop. Once the shared budget is spent the
        // last drawn cell is accepted as it is, so the loop ends even if every free cell was
        // forced.
        while (draws > 0 && was_forced(c)) {
            c = free.Random();
            --draws;
        }
        Piece_MakeRainbow(Table[c.x][c.y]->piece_id);
        --n;
    }
    Snd_Play(Snd_SpellChromaFrenzy, Spell_FxVolume(), 1.0f, Mouse_X);
    Spell_PayCast(index);
}

// The check comes first, and a refusal leaves the spell's state untouched.
int ChromaFrenzy_OnInterfClick(int index)
{
    if (!Spell_TakeCheck()) return 0;
    Spell_Datas[index].mouse_sticked = 0;
    Spell_Datas[index].runing = 0;
    ChromaFrenzy_Cast(index);
    return 0;
}

void ChromaFrenzy_Init(int index)
{
    Spell_Define(index, ChromaFrenzy_OnInterfClick, Spell_NoHook, Spell_NoHook, Spell_NoHook, CHROMA_FRENZY_MANA,
                 CHROMA_FRENZY_RAINBOWS, CHROMA_FRENZY_FORCED);
}
// Same handler and forced count as ChromaFrenzy_Init; only the mana cost and the total number of
// rainbows differ.
void ChromaFrenzy_InitFree(int index)
{
    Spell_Define(index, ChromaFrenzy_OnInterfClick, Spell_NoHook, Spell_NoHook, Spell_NoHook, WIZARD_SPELL_MANA,
                 CHROMA_FRENZY_FREE_RAINBOWS, CHROMA_FRENZY_FORCED);
}

// ---- Launcher and Stomper ----------------------------------------------------------------------
namespace {
// Looks at the eight cells around (x, y), not at the cell itself. The bounds test must come before
// the table access, since cells at the edge have neighbours outside the table.
bool NeighbourHas(int x, int y, int kind)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if ((dx == 0 && dy == 0) || !Table_InBounds(x + dx, y + dy)) continue;
            const Piece* p = Table[x + dx][y + dy]->piece_id.get();
            if (p && p->color == kind) return true;
        }
    return false;
}

// Tests a cell again at the moment of conversion, because earlier conversions of the same cast may
// have changed it or put a piece of this kind beside it. It does not look at doors, portals, item
// exits or keys; ConvertCast applies it only to cells that ConvertCandidates has already cleared
// of these.
bool CanPlace(int x, int y, int kind)
{
    if (!Spell_InRoom(x, y)) return false;
    const Table_cell* c = Table[x][y];
    if (c->background > 0 || c->void_ || c->proxy != 0 || NeighbourHas(x, y, kind)) return false;
    const Piece* p = c->piece_id.get();
    return p && p->color != PIECE_BDP && p->color != PIECE_SNOWBALL && p->color != PIECE_STOMPER
           && p->shields_count == 0 && p->frozen <= 0;
}

// The cells a Launcher or Stomper cast may convert: see Launcher_Cast.
void ConvertCandidates(int kind, CellList& out)
{
    int met = 0;
    ForRoomRowsOuter([&](int x, int y) {
        const Table_cell* c = Table[x][y];
        const Piece* p = c->piece_id.get();
        // Counts pieces of this kind over the scan, not around one cell. From the 11th on no more
        // cells are added, but those found earlier stay.
        if (p && p->color == kind) ++met;
        if (met > CANDIDATE_NEIGHBOURS_MAX) return;
        if (c->background > 0 || !PlainCell(c) || NeighbourHas(x, y, kind) || !OrdinaryPiece(p)) return;
        out.cells.push_back({x, y});
    });
}

// Converts up to m random candidates; 0 when there was none (no sound, no cost).
int ConvertCast(int kind, int m, bool (*can_place)(int, int), void (*convert)(int, int))
{
    CellList candidates;
    ConvertCandidates(kind, candidates);
    if (candidates.Size() == 0) return 0;
    // Never asks for more conversions than there are cells: 5 wanted and 3 found gives 3.
    int n = std::min(m, candidates.Size());
    int failed = CONVERT_FAILED_DRAWS;
    while (n > 0) {
        const Point c = candidates.Random();
        // A cell whose centre lies outside the zone counts as a failed draw, just like one that
        // can no longer be used.
        if (can_place(c.x, c.y) && failed > 0 && Spell_CellCentreInZone(c.x, c.y)) {
            convert(c.x, c.y);
            --n;
        } else if (--failed <= 0) {
            break;
        }
    }
    return 1;
}

// These two carry the cast's values to the convert callback, which is a plain function pointer and
// so cannot capture them. StomperSpell_Cast sets both before it converts.
int StomperLevel = 0;                       // the level of the Stomper cast being made
int StomperCounter = 1;
} // namespace

int Launcher_CanPlace(int x, int y) { return CanPlace(x, y, PIECE_SNOWBALL) ? 1 : 0; }
int Stomper_CanPlace(int x, int y) { return CanPlace(x, y, PIECE_STOMPER) ? 1 : 0; }

void Launcher_Cast(int index)
{
    // The level indexes a table, so it is held within 0 and SPELL_LEVELS - 1.
    const int level = std::clamp(Spell_Types[index]->level, 0, SPELL_LEVELS - 1);
    const int cast = ConvertCast(
        PIECE_SNOWBALL, LAUNCHER_SNOWBALLS[level], [](int x, int y) { return Launcher_CanPlace(x, y) == 1; },
        [](int x, int y) {
            Snowball_CreateAtMatch(x, y, Spell_Rand(0, 2));
            DustToCell(x, y, LAUNCHER_DUST);
        });
    // Without candidates there is no sound and no cost, though the click handler still resets the
    // spell's state.
    if (!cast) return;
    Snd_Play(Snd_SpellChromaFrenzy, Spell_FxVolume(), 0.7f, Mouse_X);
    Spell_PayCast(index);
}

int Launcher_OnInterfClick(int index)
{
    if (!Spell_TakeCheck()) return 0;
    Launcher_Cast(index);
    Spell_Datas[index].mouse_sticked = 0;
    Spell_Datas[index].runing = 0;
    Spell_PickUpSound(0.8f);
    return 0;
}

void Launcher_Init(int index)
{
    Spell_Define(index, Launcher_OnInterfClick, Spell_NoHook, Spell_NoHook, Spell_NoHook, LAUNCHER_MANA,
                 LAUNCHER_SNOWBALLS);
}

// data1 is the counter given to each stomper, data2 how many to make. Returns ConvertCast's
// result, which the click handler uses to decide about the cost.
int StomperSpell_Cast(int index)
{
    const SpellType& t = *Spell_Types[index];
    StomperLevel = t.level;
    StomperCounter = t.data1;
    return ConvertCast(
        PIECE_STOMPER, t.data2, [](int x, int y) { return Stomper_CanPlace(x, y) == 1; },
        [](int x, int y) {
            Stomper_Make(Table[x][y]->piece_id, StomperCounter, StomperLevel, 0);
            DustToCell(x, y, STOMPER_DUST);
        });
}

int StomperSpell_OnInterfClick(int index)
{
    if (!Spell_TakeCheck()) return 0;
    // the cost is taken once, and only when something was converted
    if (StomperSpell_Cast(index)) Mana_Add(-Spell_Types[index]->mana);
    Spell_ClearWizard();
    SpellData& d = Spell_Datas[index];
    d.mouse_sticked = 0;
    SpellFrame_Anim = 0.0f;
    d.runing = 0;
    Spell_PickUpSound(2.0f);
    return 0;
}

void Stomper_Init(int index)
{
    Spell_Define(index, StomperSpell_OnInterfClick, Spell_NoHook, Spell_NoHook, Spell_NoHook, WIZARD_SPELL_MANA,
                 STOMPER_COUNTER, STOMPER_PIECES);
}
// Differs from Stomper_Init in the mana cost and the stompers' counter; the number of pieces is
// the same.
void Stomper_InitPaid(int index)
{
    Spell_Define(index, StomperSpell_OnInterfClick, Spell_NoHook, Spell_NoHook, Spell_NoHook, STOMPER_PAID_MANA,
                 STOMPER_PAID_COUNTER, STOMPER_PIECES);
}

// ---- Revelation --------------------------------------------------------------------------------
namespace {
// Treats d0 to d9 as one array of x, y pairs, which relies on SpellData declaring them as ten
// consecutive ints.
int* RevelationPairs(int index) { return &Spell_Datas[index].d0; }   // (d0, d1) .. (d8, d9)
inline constexpr int REVELATION_PAIRS = 5;
} // namespace

void Revelation_HitBox(int x, int y)
{
    // The pair (0, 0) marks an unused slot, so cell (0, 0) is never hit. A box takes one layer of
    // damage per call, and a count already at zero is not lowered further.
    if ((x == 0 && y == 0) || !Table_InBounds(x, y)) return;
    Table_cell* c = Table[x][y];
    if (c->proxy > 0) --c->proxy;
    Gfx_ProxyTileBreak(Table_X0 + x * Cell_DX + Cell_HalfDX, Table_Y0 + y * Cell_DY + Cell_HalfDY, 0);
    Snd_Play(Snd_WoodboxBreak, Spell_FxVolume(), 1.0f, Table_X0 + x * Cell_DX + Cell_HalfDX - Screen_X);
}

// Chooses the cells of one cast. Fog is cleared at once, while boxes are only noted in the pairs
// and broken later by Revelation_Action. Call it after data2 is reset, because it starts the box
// timer there.
void Revelation_Pick(int index)
{
    const SpellType& t = *Spell_Types[index];
    SpellData& d = Spell_Datas[index];
    int n = REVELATION_CELLS[std::clamp(t.level, 0, SPELL_LEVELS - 1)];
    const int count = n;
    int* pairs = RevelationPairs(index);
    // Clears the pairs of the previous cast, which would otherwise be hit again.
    for (int i = 0; i < 2 * REVELATION_PAIRS; ++i) pairs[i] = 0;
    CellList candidates;
    ForRoomRowsOuter([&](int x, int y) {
        const Table_cell* c = Table[x][y];
        // A candidate needs fog or a box on it; voids, doors, portals and item exits are left out.
        if (c->void_ || (c->fow <= 0 && c->proxy <= 0) || (c->door_data & 0xFF) || (c->portal_data & 0xFF)
            || c->bottom_line > 0)
            return;
        candidates.cells.push_back({x, y});
    });
    if (candidates.Size() == 0) return;
    std::vector<char> taken((size_t)candidates.Size(), 0);
    int from_end = candidates.Size() - 1;
    for (int pick = 0; pick < REVELATION_PICKS && n > 0; ++pick) {
        int chosen = -1;
        // With no more candidates than cells wanted, all are taken from the end of the list. For 2
        // candidates and 3 wanted, indexes 1 and 0 are taken and the remaining picks are lost.
        if (candidates.Size() <= count) {
            if (from_end >= 0) chosen = from_end--;
        } else {
            // Otherwise prefers an unused cell inside the zone. If 11 draws find none, the last
            // drawn cell will do when it is unused, even outside the zone.
            int last = -1;
            for (int k = 0; k < REVELATION_ZONE_DRAWS && chosen < 0; ++k) {
                last = Spell_Rand(0, candidates.Size() - 1);
                const Point& c = candidates.cells[(size_t)last];
                if (!taken[(size_t)last] && Spell_CellCentreInZone(c.x, c.y)) chosen = last;
            }
            if (chosen < 0 && last >= 0 && !taken[(size_t)last]) chosen = last;
        }
        if (chosen < 0) continue;           // the pick is lost
        taken[(size_t)chosen] = 1;
        const Point c = candidates.cells[(size_t)chosen];
        --n;
        if (Table[c.x][c.y]->proxy > 0) {
            // n has just been lowered, so slots fill from count - 1 down to 0. The counts in
            // REVELATION_CELLS must therefore not exceed REVELATION_PAIRS.
            pairs[2 * n] = c.x;
            pairs[2 * n + 1] = c.y;
            d.data2 = REVELATION_BOX_DELAY_MS;
            DustToCell(c.x, c.y, REVELATION_BOX_DUST);
        } else {
            DustToCell(c.x, c.y, REVELATION_FOG_DUST);
            Fog_ClearCell(c.x, c.y);
        }
    }
    Snd_Play(Snd_SpellChromaFrenzy, Spell_FxVolume(), 0.7f, Mouse_X);
}

// Runs each frame of the spell. data1 is the time left before the glow fades and data2 the delay
// before the boxes break, both in whole milliseconds: 1500 less a 16.7 ms frame is stored as 1483.
int Revelation_Action(int index)
{
    SpellData& d = Spell_Datas[index];
    d.data1 = (int)((float)d.data1 - Frame_ms);
    if (d.data2 > 0) {
        d.data2 = (int)((float)d.data2 - Frame_ms);
        // The outer test needs a positive timer, so the boxes are hit once, on the frame it runs
        // out.
        if (d.data2 <= 0) {
            const int* pairs = RevelationPairs(index);
            for (int k = 0; k < REVELATION_PAIRS; ++k) Revelation_HitBox(pairs[2 * k], pairs[2 * k + 1]);
            Snd_Play(Snd_WoodboxBreak, Spell_FxVolume(), 1.0f, Mouse_X);
        }
    }
    if (d.data1 > 0) {
        Revelation_Glow = std::min(Revelation_Glow + REVELATION_GLOW_RISE * Frame_dt_s, 1.0f);
    } else {
        // A full glow takes 2 seconds to fade at 0.5 a second; the spell ends only when it reaches
        // zero.
        Revelation_Glow -= REVELATION_GLOW_FALL * Frame_dt_s;
        if (Revelation_Glow <= 0) {
            Revelation_Glow = 0;
            Spell_End(index);
        }
    }
    return 0;
}

int Revelation_OnInterfClick(int index)
{
    // A glow above zero means that an earlier cast is still running, and its timers and pairs must
    // not be overwritten.
    if (Revelation_Glow > 0) return 0;
    SpellData& d = Spell_Datas[index];
    d.data1 = Spell_Types[index]->data1;
    d.data2 = 0;
    d.mouse_sticked = 0;
    // The Init functions register no per-frame hook, so it is installed here, before Spell_Run.
    Spell_Types[index]->Action = Revelation_Action;
    Revelation_Pick(index);
    Revelation_Glow = REVELATION_GLOW_START;
    Spell_PayCast(index);
    Spell_Run(index);
    return 0;
}

void Revelation_Init(int index)
{
    Spell_Define(index, Revelation_OnInterfClick, Spell_NoHook, Spell_NoHook, Spell_NoHook, WIZARD_SPELL_MANA,
                 REVELATION_MS, REVELATION_CELLS);
}
void Revelation_InitLong(int index)
{
    Spell_Define(index, Revelation_OnInterfClick, Spell_NoHook, Spell_NoHook, Spell_NoHook, PAID_WIZARD_MANA,
                 REVELATION_LONG_MS, REVELATION_CELLS);
}

// ---- Magic Catch -------------------------------------------------------------------------------
void MagicCatch_CatchOne(int index)
{
    Spell_PickUpSound(2.0f);
    if (!Room_crt_obj) return;
    const Room& r = *Room_crt_obj;
    for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x)
        for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y) {
            const PieceRef p = Table[x][y]->piece_id;
            if (!p || p->bdp_type <= 0) continue;
            const int cx = Table_X0 + x * Cell_DX + Cell_HalfDX, cy = Table_Y0 + y * Cell_DY + Cell_HalfDY;
            // Three rings start at the same spot 400 ms apart.
            for (int delay : CATCH_RING_DELAYS)
                Gfx_CreateSprite(img_halo1, GFX_RING_SPRITE, cx, cy, -5, 0, 0, delay, 1.0f, 1.0f, 0.5f, 1, 0, 255,
                                 255, 255, 1, 0, 0, 0);
            Spell_ScrollToPoint(cx, cy, CATCH_SCROLL_MS);
            BDP_Collect(p);
            Spell_ClearWizard();
            Spell_Datas[index].mouse_sticked = 0;
            Spell_Datas[index].runing = 0;
            return;
        }
}

int MagicCatch_OnInterfClick(int index)
{
    for (int i = 0; i < Spell_Types[index]->data1; ++i) MagicCatch_CatchOne(index);
    return 0;
}

void MagicCatch_Init(int index)
{
    Spell_Define(index, MagicCatch_OnInterfClick, Spell_NoHook, Spell_NoHook, Spell_NoHook, WIZARD_SPELL_MANA,
                 MAGIC_CATCH_ITEMS);
}
void MagicCatch_InitPaid(int index)
{
    Spell_Define(index, MagicCatch_OnInterfClick, Spell_NoHook, Spell_NoHook, Spell_NoHook, PAID_WIZARD_MANA,
                 MAGIC_CATCH_PAID_ITEMS);
}

// Goes by the piece's colour, while MagicCatch_CatchOne goes by bdp_type. A missing cell or an
// empty one gives 0.
int Cell_HasItem(int x, int y)
{
    const Table_cell* c = Spell_Cell(x, y);
    return c && c->piece_id && c->piece_id->color == PIECE_BDP ? 1 : 0;
}
