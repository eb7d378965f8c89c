// spells/spells_held.cpp — the piece and path spells held on the pointer and cast by a board
// click: Chain Lightning (a chain of strikes on pieces of one kind), Magic Sword (a turning blade)
// and Chroma path (a path of pieces made rainbow pieces one by one).
#include "spells/spells.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/board.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "spells/spells_local.h"

namespace {
inline constexpr int   LIGHTNING_STRIKE_MS   = 75;
inline constexpr int   LIGHTNING_REFUSAL_HALOS = 10;
inline constexpr int   LIGHTNING_TILE_BREAKS = 3;
inline constexpr int   LIGHTNING_BUSY_MS     = 80;
// Squared distance is column difference squared plus row difference squared. An offset of (2, 2)
// gives 8 and is too near, (3, 0) gives 9 and qualifies, and (4, 4) gives 32, still within
// LIGHTNING_FAR.
inline constexpr int   LIGHTNING_NEAR        = 8;     // squared cells: nearer pieces are skipped
inline constexpr int   LIGHTNING_FAR         = 32;    // squared cells: the first pass reaches this far
inline constexpr float SWORD_FADE_IN         = 2.0f;  // alpha a second
inline constexpr int   SWORD_FADING_IN = 0, SWORD_SHOWN = 1, SWORD_SWINGING = 2;
inline constexpr int   PATH_WAIT_MS          = 300;
inline constexpr int   PATH_STEP_MS          = 100;
inline constexpr int   FRAME_STEP            = 16;
inline constexpr double DEG                  = 3.14159265358979323846 / 180.0;

inline int CellScreenX(int x) { return Table_X0 + x * Cell_DX - Screen_X; }
inline int CellScreenY(int y) { return Table_Y0 + y * Cell_DY - Screen_Y; }

} // namespace

// ---- Chain Lightning ---------------------------------------------------------------------------
int ChainLightning_IsTarget(int x, int y)
{
    if (!Spell_InRoom(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    const Piece* p = c->piece_id.get();
    if (c->void_ || !p) return 0;
    return p->color != PIECE_BDP && p->color != PIECE_STOMPER && p->frozen <= 0 && p->color != PIECE_COIN1
                   && p->color != PIECE_COIN2
               ? 1
               : 0;
}

// Looser than the click test: colour is not looked at, so the search has to compare it with the
// chain's kind itself.
int ChainLightning_CanStrike(const Piece* p)
{
    if (!p || p->frozen > 0 || p->under_proxy || p->falling) return 0;
    return 1;
}

// Returns 1 when the strike counts against the chain's total, which includes a PIECE_BDP that only
// gets the ring. A cell off the board, under a proxy or without a strikable piece returns 0 and
// changes nothing.
int ChainLightning_Strike(int x, int y)
{
    Table_cell* c = Spell_Cell(x, y);
    if (!c || c->proxy > 0) return 0;
    // A local copy of the cell's reference, because the piece is still needed for clearing its
    // reservations after Cell_DestroyPiece has worked on the cell.
    const PieceRef p = c->piece_id;
    if (!ChainLightning_CanStrike(p.get())) return 0;
    if (p->color == PIECE_BDP) Spell_RefusalRing(x, y, 5);
    else Cell_DestroyPiece(x, y);
    for (int k = 0; k < LIGHTNING_TILE_BREAKS && c->background > 0; ++k) Cell_BreakTile(x, y, 0);
    c->busy_delay = LIGHTNING_BUSY_MS;
    Spell_ClearReservations(p.get());
    return 1;
}

// Picks the next cell of the chain in two passes over the part of the room that lies on the board.
// The first wants a piece at middle distance in a cell that is not busy; the second accepts busy
// cells and other distances. `out` is written only when a piece is found.
bool ChainLightning_FindNext(int x, int y, int kind, Point* out)
{
    if (!Room_crt_obj) return false;
    const Room& r = *Room_crt_obj;
    const int x0 = std::max(r.x_cell, 0), x1 = std::min(r.x2_cell, Table_DX);
    const int y0 = std::max(r.y_cell, 0), y1 = std::min(r.y2_cell, Table_DY);
    auto usable = [&](int cx, int cy) {
        const Table_cell* c = Table[cx][cy];
        const Piece* p = c->piece_id.get();
        return !c->void_ && c->proxy == 0 && p && ChainLightning_CanStrike(p) && p->color == kind;
    };
    bool found = false;
    int best = LIGHTNING_FAR, best_tile = 0;
    for (int cx = x0; cx < x1; ++cx)
        for (int cy = y0; cy < y1; ++cy) {
            if (!usable(cx, cy) || Table[cx][cy]->busy) continue;
            const int d = (cx - x) * (cx - x) + (cy - y) * (cy - y);
            if (d <= LIGHTNING_NEAR || d > best) continue;
            const int tile = Table[cx][cy]->background;
            // The first piece in range is taken whatever its tile. A later one must be no farther
            // and have a strictly higher background: after d 20 with tile 0, d 18 with tile 1
            // replaces it, but d 10 with tile 0 and d 25 with tile 2 do not.
            if (found && tile <= best_tile) continue;
            found = true;
            *out = {cx, cy};
            best = d;
            best_tile = tile;
        }
    if (found) return true;
    best = LIGHTNING_NEAR;
    best_tile = 0;
    for (int cx = x0; cx < x1; ++cx)
        for (int cy = y0; cy < y1; ++cy) {
            if (!usable(cx, cy)) continue;
            const int d = (cx - x) * (cx - x) + (cy - y) * (cy - y);
            const int tile = Table[cx][cy]->background;
            // Here a farther piece wins whatever its tile, and a nearer one wins only with a
            // higher background. `d > 0` keeps the chain from choosing the cell it stands on. If
            // the only pieces left are within 8 and have no tile, nothing is found and the chain
            // ends.
            if (!(d > best || (d > 0 && tile > best_tile))) continue;
            found = true;
            *out = {cx, cy};
            best = d;
            best_tile = tile;
        }
    return found;
}

int ChainLightning_OnInterfClick(int index)
{
    if (Spell_TakeCheck()) Spell_Hold(index);
    return 0;
}

int ChainLightning_OnMouseSticked(int index)
{
    SpellData& d = Spell_Datas[index];
    int hx = 0, hy = 0;
    const bool on = Spell_HoveredCell(&hx, &hy);
    if (on) {
        d.data1 = hx;
        d.data2 = hy;
    }
    if (!on) return 0;
    Spell_AdvanceFrame(20.0f, 32, 40.0f);
    const int sx = CellScreenX(hx), sy = CellScreenY(hy);
    if (!ChainLightning_IsTarget(hx, hy)) {
        Gfx_DrawAnimatedFrame(sx, sy, Cell_DX, Cell_DY, img_spark_frame_red, (int)SpellFrame_Anim, 32, FRAME_STEP, 1.0f);
        return 0;
    }
    // The blend, colour and alpha are draw state that outlasts the rectangle, so they are put back
    // before the frame is drawn over it.
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    PlatDraw_SetColor(255, 200, 32);
    PlatDraw_SetAlpha(0.5f);
    PlatDraw_Rect((float)sx, (float)sy, (float)Cell_DX, (float)Cell_DY, true);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1.0f);
    Gfx_DrawAnimatedFrame(sx, sy, Cell_DX, Cell_DY, img_spark_frame, (int)SpellFrame_Anim, 32, FRAME_STEP, 1.0f);
    return 0;
}

int ChainLightning_OnTableClick(int index)
{
    SpellData& d = Spell_Datas[index];
    // -1 stands for no hovered cell. A bad click drops the spell before anything is paid, and the
    // ring appears only when there is a cell to put it on.
    int hx = -1, hy = -1;
    if (Spell_HoveredCell(&hx, &hy)) {
        d.data1 = hx;
        d.data2 = hy;
    }
    if (hx < 0 || !ChainLightning_IsTarget(hx, hy)) {
        Spells_CancelHeld();
        if (hx >= 0) Spell_RefusalRing(hx, hy, LIGHTNING_REFUSAL_HALOS);
        return 0;
    }
    // A zero timer makes the first strike fall on the first action call. data4 counts the strikes
    // left. data5 keeps the colour of the clicked piece, which has to be read now because the
    // first strike may destroy that piece.
    d.data3 = 0;
    d.data4 = Spell_Types[index]->data1;
    d.data5 = Table[hx][hy]->piece_id->color;
    Spell_Release(index);
    Spell_Run(index);
    Spell_PayCast(index);
    return 0;
}

// Each time the timer runs out, the current cell is struck and the chain moves on to the next one,
// which is struck 75 ms later. data1 and data2 hold the current cell.
int ChainLightning_Action(int index)
{
    SpellData& d = Spell_Datas[index];
    d.data3 = (int)((float)d.data3 - Frame_ms);
    if (d.data3 > 0) return 0;
    d.data3 = LIGHTNING_STRIKE_MS;
    // A failed strike, for instance on a piece that has gone or frozen since it was chosen, uses
    // up none of the count, but the chain still looks for its next piece from here.
    if (ChainLightning_Strike(d.data1, d.data2)) {
        --d.data4;
        if (d.data4 <= 0) {
            Spell_End(index);
            return 0;
        }
    }
    Point next;
    if (!ChainLightning_FindNext(d.data1, d.data2, d.data5, &next)) {
        Spell_End(index);
        return 0;
    }
    SpellsAllowGame = 0;
    Snd_Play(Snd_SpellLightning, Spell_FxVolume(), Spell_Rnd(2.0f, 3.0f), Mouse_X);
    const int x0 = Table_X0 + d.data1 * Cell_DX + Cell_HalfDX, y0 = Table_Y0 + d.data2 * Cell_DY + Cell_HalfDY;
    const int x1 = Table_X0 + next.x * Cell_DX + Cell_HalfDX, y1 = Table_Y0 + next.y * Cell_DY + Cell_HalfDY;
    const double dist = std::hypot((double)(x1 - x0), (double)(y1 - y0));
    double angle = std::atan2((double)(y1 - y0), (double)(x1 - x0)) / DEG;
    // atan2 gives -180 to 180 degrees. With y growing downwards, a target straight above gives
    // -90, which becomes 270.
    if (angle < 0) angle += 360.0;
    // the flashes and the halo stay where they start: on the screen, wherever the view is scrolled
    const int sx = x0 - Screen_X, sy = y0 - Screen_Y;
    // The length factor is 1.0 for cells 180 pixels apart, since (180 + 20) / 200 = 1, and stops
    // growing at 480 pixels, where it reaches 2.5.
    Gfx_Flashes(std::clamp((float)((dist + 20.0) / 200.0), 0.1f, 2.5f), (int)angle, sx, sy);
    Gfx_CreateSpinning(img_halo1, GFX_SPIN_HALO, sx, sy, 1.0f, 0.5f, 10, 500, -5);
    d.data1 = next.x;
    d.data2 = next.y;
    return 0;
}

void ChainLightning_Init(int index)
{
    Spell_Define(index, ChainLightning_OnInterfClick, ChainLightning_OnMouseSticked, ChainLightning_OnTableClick,
                 ChainLightning_Action, CHAIN_LIGHTNING_MANA, CHAIN_LIGHTNING_STRIKES);
}
void ChainLightning_InitFree(int index)
{
    Spell_Define(index, ChainLightning_OnInterfClick, ChainLightning_OnMouseSticked, ChainLightning_OnTableClick,
                 ChainLightning_Action, WIZARD_SPELL_MANA, CHAIN_LIGHTNING_FREE_STRIKES);
}

// ---- Magic Sword -------------------------------------------------------------------------------
std::vector<Point> MagicSword_Cells(int index)
{
    const SpellData& d = Spell_Datas[index];
    const int L = Spell_Types[index]->data1;
    const int tx = (int)(std::cos((double)d.rdata2 * DEG) * L), ty = (int)(std::sin((double)d.rdata2 * DEG) * L);
    const int adx = std::abs(tx), ady = std::abs(ty), sx = tx > 0 ? 1 : -1, sy = ty > 0 ? 1 : -1;
    std::vector<Point> cells;
    int x = 0, y = 0, err = adx - ady;
    // The line needs at most L steps, as neither tip offset exceeds L; the 2 * L limit only bounds
    // the loop.
    for (int step = 0; step < 2 * L; ++step) {
        if (x == tx && y == ty) break;
        const int e2 = 2 * err;
        if (e2 > -ady) {
            err -= ady;
            x += sx;
            if (x == tx && y == ty) break;
        }
        if (e2 < adx) {
            err += adx;
            y += sy;
        }
        const int col = (d.data1 + Screen_X + x * Cell_DX - Table_X0) / Cell_DX;
        const int row = (d.data2 + Screen_Y + y * Cell_DY - Table_Y0) / Cell_DY;
        // Integer division truncates towards zero, so a point less than a cell left of or above
        // the board also gives 0. Asking for more than 0 drops those points, together with column
        // 0 and row 0.
        if (col > 0 && row > 0 && col < Table_DX && row < Table_DY) cells.push_back({col, row});
    }
    return cells;
}

namespace {
// The hold of the sword: position, fade-in, turn; drawn when `draw`.
void SwordHold(int index, bool draw)
{
    SpellData& d = Spell_Datas[index];
    const SpellType& t = *Spell_Types[index];
    // Once the swing runs, the blade stays where it was clicked and no longer follows the pointer.
    if (!d.runing) {
        d.data1 = Mouse_X;
        d.data2 = Mouse_Y;
    }
    if (d.data3 == SWORD_FADING_IN) {
        d.rdata1 += SWORD_FADE_IN * Frame_dt_s;
        if (d.rdata1 >= 1.0f) {
            d.rdata1 = 1.0f;
            d.data3 = SWORD_SHOWN;
        }
    }
    d.rdata2 += Frame_dt_s * (float)t.data3;
    if (!draw || !img_wizard_sword) return;
    if (Spell_ScreenPointInZone(d.data1, d.data2)) PlatDraw_SetColor(255, 255, 255);
    else PlatDraw_SetColor(255, 40, 20);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(std::clamp(d.rdata1, 0.0f, 1.0f));
    PlatDraw_SetRotation(d.rdata2);
    // Lengths 5, 7 and 10 give scales 0.5, 0.7 and 1.0, so the picture grows in step with the
    // cells it hits.
    const float scale = (float)t.data1 * 0.1f;
    PlatDraw_SetScale(scale, scale);
    PlatDraw_Image(img_wizard_sword, (float)d.data1, (float)d.data2, 0);
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetRotation(0);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1.0f);
}
} // namespace

int MagicSword_OnInterfClick(int index)
{
    if (!Spell_TakeCheck()) return 0;
    Spell_Hold(index, true);
    SpellData& d = Spell_Datas[index];
    d.data3 = SWORD_FADING_IN;
    d.rdata1 = 0.0f;
    return 0;
}

int MagicSword_OnMouseSticked(int index)
{
    SwordHold(index, true);
    return 0;
}

int MagicSword_OnTableClick(int index)
{
    // the press and the release of one click both reach the held spell: one swing per click
    if (Spell_Datas[index].runing) return 0;
    // Called without drawing to bring the position up to the pointer before the zone test. It also
    // advances the fade and the turn by one frame.
    SwordHold(index, false);
    if (!Spell_ScreenPointInZone(Spell_Datas[index].data1, Spell_Datas[index].data2)) {
        Spells_CancelHeld();
        return 0;
    }
    Spell_Run(index);
    Spell_PayCast(index);
    Snd_Play(Snd_SpellFireball, Spell_FxVolume(), 1.0f, Mouse_X);
    return 0;
}

// The swing lasts as long as the alpha takes to fade: data2 of 40 means 4.0 a second, a quarter of
// a second from full. A click during the fade-in starts from a lower alpha and so gives a shorter
// swing.
int MagicSword_Action(int index)
{
    SpellData& d = Spell_Datas[index];
    const SpellType& t = *Spell_Types[index];
    // The cells are hit before the fade is tested, so the last frame of the swing still strikes.
    // The list is rebuilt each frame from the current angle.
    for (const Point& c : MagicSword_Cells(index)) Spell_HitCell(c.x, c.y);
    d.data3 = SWORD_SWINGING;
    d.rdata1 -= Frame_dt_s * (float)t.data2 * 0.1f;
    if (d.rdata1 <= 0) {
        d.rdata1 = 0;
        d.data3 = SWORD_FADING_IN;
    }
    d.rdata2 += Frame_dt_s * (float)t.data3;
    // SWORD_FADING_IN here means the fade has just reached zero. The sword stayed held through the
    // swing, so both the run and the hold are ended now, and the game is allowed again.
    if (d.data3 == SWORD_FADING_IN) {
        Spell_End(index);
        Wizard_ResetPower();
        WizardBtn_ToggleHeld();
        SpellsAllowGame = 1;
        Spell_Release(index);
    } else {
        SpellsAllowGame = 0;
    }
    return 0;
}

void MagicSword_Init(int index)
{
    Spell_Define(index, MagicSword_OnInterfClick, MagicSword_OnMouseSticked, MagicSword_OnTableClick,
                 MagicSword_Action, WIZARD_SPELL_MANA, MAGIC_SWORD_LENGTH, MAGIC_SWORD_FADE, MAGIC_SWORD_TURN);
}

// ---- Chroma path -------------------------------------------------------------------------------
int Path_IsCellValid(int x, int y)
{
    if (!Spell_InRoom(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    const Piece* p = c->piece_id.get();
    if (c->void_ || !p) return 0;
    if (p->under_proxy || c->proxy > 0 || p->shields_count > 0 || p->frozen > 0 || p->falling || p->swap_state)
        return 0;
    return p->color != PIECE_SNOWBALL && p->color != PIECE_BDP && p->color != PIECE_STOMPER && p->color != PIECE_RAINBOW
               ? 1
               : 0;
}

void Path_MarkCell(int x, int y)
{
    Gfx_DrawSpellGlow2(CellScreenX(x) + Cell_HalfDX, CellScreenY(y) + Cell_HalfDY, 0.8f);
}

int Path_GetCell(int index, int i)
{
    if (i < 0 || i >= CHROMA_PATH_SLOTS) return 0;
    // Treats d0 and the fields after it as one int array, so d0 to d10 must stay adjacent and in
    // order in SpellData. Column 3, row 2 is packed as 3 + 2 * 65536 = 131075; the remainder and
    // quotient by PATH_PACK give the two back.
    return (&Spell_Datas[index].d0)[i];
}

void Path_SetCell(int index, int i, int x, int y)
{
    if (i < 0 || i >= CHROMA_PATH_SLOTS) return;
    (&Spell_Datas[index].d0)[i] = x + y * PATH_PACK;
}

void Path_Append(int index, int x, int y)
{
    SpellData& d = Spell_Datas[index];
    Path_SetCell(index, d.data1, x, y);     // beyond the last slot: counted, not stored
    ++d.data1;
}

namespace {
// Looks only at stored cells; the count in data1 may run past the slots.
bool PathHas(int index, int x, int y)
{
    const int n = std::min(Spell_Datas[index].data1, CHROMA_PATH_SLOTS);
    for (int i = 0; i < n; ++i)
        if (Path_GetCell(index, i) == x + y * PATH_PACK) return true;
    return false;
}

void PathStrikeCell(int, int x, int y) { Spell_HitCell(x, y); }
} // namespace

// The cell is tested again because the board may have changed since it was collected. A cell that
// fails is skipped silently and still uses its step.
void ChromaPath_ConvertCell(int, int x, int y)
{
    const Table_cell* c = Spell_Cell(x, y);
    if (!c || c->void_ || c->proxy != 0 || (c->door_data & 0xFF) || (c->portal_data & 0xFF) || c->bottom_line > 0)
        return;
    const PieceRef p = c->piece_id;
    if (!p || p->key_type > 0 || p->frozen > 0 || p->shields_count > 0 || p->color == PIECE_COIN1
        || p->color == PIECE_COIN2 || p->color > 14)
        return;
    Piece_MakeRainbow(p);
}

// Adds each new valid cell the pointer passes over; cells need not be neighbours. data3 and data4
// remember the last cell seen, so resting on it costs no search. Collecting ends only when the
// path reaches its full length, and data3 then becomes the wait timer.
void Path_Collect(int index)
{
    SpellData& d = Spell_Datas[index];
    int hx = 0, hy = 0;
    if (Spell_HoveredCell(&hx, &hy) && Path_IsCellValid(hx, hy) && !(hx == d.data3 && hy == d.data4)) {
        d.data3 = hx;
        d.data4 = hy;
        if (!PathHas(index, hx, hy)) Path_Append(index, hx, hy);
    }
    if (d.data1 >= Spell_Types[index]->data1) {
        d.data2 = CHROMA_PATH_WAIT;
        d.data3 = PATH_WAIT_MS;
    }
}

void Path_Wait(int index)
{
    SpellData& d = Spell_Datas[index];
    d.data3 = (int)((float)d.data3 - Frame_ms);
    if (d.data3 >= 0) return;
    d.data2 = CHROMA_PATH_CONVERT;
    // The mana is paid here, not at the click that began the path. data1 changes from the path's
    // length to the index of the next cell to convert, so the length moves to data5 first.
    Spell_Release(index);
    Spell_PayCast(index);
    d.data5 = d.data1;
    d.data1 = 0;
    d.data3 = 0;
}

// Handles at most one cell a call, 100 ms apart, and ends the spell in the same call as the last
// cell.
void ChromaPath_ConvertStep(int index, void (*convert)(int index, int x, int y))
{
    SpellData& d = Spell_Datas[index];
    d.data3 = (int)((float)d.data3 - Frame_ms);
    if (d.data3 < 0) {
        const int cell = Path_GetCell(index, d.data1);
        convert(index, cell % PATH_PACK, cell / PATH_PACK);
        d.data3 = PATH_STEP_MS;
        ++d.data1;
    }
    if (d.data1 >= d.data5) Spell_End(index);
}

namespace {
int PathAction(int index, void (*convert)(int index, int x, int y))
{
    SpellData& d = Spell_Datas[index];
    switch (d.data2) {
    // Returns before the game is held, so play goes on while the path is drawn. Waiting and
    // converting hold it, except on the call that ends the spell, where runing is already cleared.
    case CHROMA_PATH_COLLECT: Path_Collect(index); return 0;
    case CHROMA_PATH_WAIT: Path_Wait(index); break;
    default: ChromaPath_ConvertStep(index, convert); break;
    }
    if (d.runing) SpellsAllowGame = 0;
    return 0;
}
} // namespace

int ChromaPath_Action(int index) { return PathAction(index, ChromaPath_ConvertCell); }
int PathSpell_DestroyAction(int index) { return PathAction(index, PathStrikeCell); }

int ChromaPath_OnInterfClick(int index)
{
    if (!Spell_TakeCheck()) return 0;
    Spell_Hold(index);
    // Red and green add up to 255, so blue comes out 0: red 100 gives green 155 and (100 + 155) %
    // 255 = 0. The glow therefore ranges between red and green.
    const int red = Spell_Rand(1, 255), green = (255 - red) % 255, blue = (red + green) % 255;
    for (int i = 0; i < GLOW_LAYERS; ++i) {
        SpellGlow_R[i] = red;
        Glow_Green[i] = green;
        Glow_Blue[i] = blue;
        Glow_Scale[i] = 1.0f;
        Glow_Alpha[i] = 1.0f;
    }
    // -1 marks a path that is held but not begun; the drawing hook then shows the glow at the
    // pointer instead of a path.
    Spell_Datas[index].data1 = -1;
    return 0;
}

int ChromaPath_OnMouseSticked(int index)
{
    const SpellData& d = Spell_Datas[index];
    if (d.data1 == -1) {
        Gfx_DrawSpellGlow2(Mouse_X, Mouse_Y, 1.0f);
        int hx = 0, hy = 0;
        if (Spell_HoveredCell(&hx, &hy) && Path_IsCellValid(hx, hy)) Path_MarkCell(hx, hy);
        return 0;
    }
    // During conversion data1 is the step index, so the path's length is read from data5.
    const int n = std::min(d.data2 == CHROMA_PATH_CONVERT ? d.data5 : d.data1, CHROMA_PATH_SLOTS);
    for (int i = 0; i < n; ++i) {
        const int cell = Path_GetCell(index, i);
        Path_MarkCell(cell % PATH_PACK, cell / PATH_PACK);
    }
    return 0;
}

int ChromaPath_OnTableClick(int index)
{
    SpellData& d = Spell_Datas[index];
    // the press and the release of one click both reach the held spell: the path starts once
    if (d.runing) return 0;
    int hx = 0, hy = 0;
    // A click on an unsuitable cell leaves the spell held for another try.
    if (!Spell_HoveredCell(&hx, &hy) || !Path_IsCellValid(hx, hy)) return 0;
    Spell_Run(index);
    // Must come before Path_Append, which uses data1 as the slot: with -1 the first cell would not
    // be stored.
    d.data1 = 0;
    for (int i = 0; i < CHROMA_PATH_SLOTS; ++i) Path_SetCell(index, i, 0, 0);
    Path_Append(index, hx, hy);
    d.data3 = hx;
    d.data4 = hy;
    d.data2 = CHROMA_PATH_COLLECT;
    return 0;
}

void ChromaPath_Init(int index)
{
    Spell_Define(index, ChromaPath_OnInterfClick, ChromaPath_OnMouseSticked, ChromaPath_OnTableClick,
                 ChromaPath_Action, WIZARD_SPELL_MANA, CHROMA_PATH_LENGTH);
}
void ChromaPath_InitPaid(int index)
{
    Spell_Define(index, ChromaPath_OnInterfClick, ChromaPath_OnMouseSticked, ChromaPath_OnTableClick,
                 ChromaPath_Action, PAID_WIZARD_MANA, CHROMA_PATH_LENGTH);
}
void PathSpell_InitDestroy(int index)
{
    // Shares the hooks for taking, drawing and clicking with the rainbow path; only the action
    // differs, hitting each cell instead of converting its piece.
    Spell_Define(index, ChromaPath_OnInterfClick, ChromaPath_OnMouseSticked, ChromaPath_OnTableClick,
                 PathSpell_DestroyAction, PAID_WIZARD_MANA, CHROMA_PATH_LENGTH);
}
