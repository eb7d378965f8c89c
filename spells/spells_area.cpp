// spells/spells_area.cpp — the spells that act on an area around the clicked cell: Bog Blaster
// (fog and boxes in a square, after a short delay), Bomb (a square explodes), Chain Breaker (chains
// in a square) and Fireball (four fronts along the row and the column of the cell).
#include "spells/spells.h"

#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "board/board_play.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "scenes/scenes.h"
#include "spells/spells_local.h"

// Screen pixels, indexed by ARM_LEFT to ARM_BOTTOM. FireballPreview writes all four together, and
// Fireball_OnTableClick turns them into stream lengths. They include the scroll offset of that
// moment, so use them only right after a refresh.
int Fireball_ArmEnds[4] = {0, 0, 0, 0};

// ---- the square --------------------------------------------------------------------------------
SpellRect Spell_Square(int hx, int hy, int side)
{
    SpellRect r;
    if (!Room_crt_obj) return r;
    const Room& room = *Room_crt_obj;
    // A side of -1 selects the whole room and ignores hx and hy, which is why the whole-room casts
    // can pass 0, 0.
    if (side == -1) return {room.x_cell, room.y_cell, room.dx_cells, room.dy_cells};
    // Integer halving centres odd sides and shifts even ones left and up: around cell 10, side 5
    // covers 8 to 12, while side 4 covers 8 to 11.
    r = {hx - side / 2, hy - side / 2, side, side};
    // The width must shrink before x moves, because the cut is measured from the old x. With
    // x_cell 3, a side of 5 around cell 3 starts at 1, loses 2 columns and becomes x 3, w 3.
    if (r.x < room.x_cell) {
        r.w -= room.x_cell - r.x;
        r.x = room.x_cell;
    } else if (r.x + r.w >= room.x2_cell) {
        // x2_cell is exclusive. With x2_cell 12, a side of 5 around cell 11 starts at 9 and is cut
        // to w 3, the cells 9, 10 and 11.
        r.w = room.x2_cell - r.x;
    }
    if (r.y < room.y_cell) {
        r.h -= room.y_cell - r.y;
        r.y = room.y_cell;
    } else if (r.y + r.h >= room.y2_cell) {
        r.h = room.y2_cell - r.y;
    }
    return r;
}

namespace {
inline constexpr int   BOG_BLASTER_DELAY_MS   = 500;
// BogBlaster_Action only needs this to be zero or less: a timer that was not positive before the
// step means that the blast is done and the spell can end.
inline constexpr int   BOG_BLASTER_AFTER_MS   = -1000;  // the timer after the blast
inline constexpr int   BOG_RINGS              = 9;
inline constexpr int   BOG_RING_STARS         = 18;
inline constexpr int   BOG_RING_DELAY_MS      = 40;
inline constexpr int   BOG_RING_TURN          = 20;
inline constexpr int   CONV_BOG_NO_TARGET     = 612, CONV_BOG_NO_TARGET_TOUCH = 628;
inline constexpr int   CONV_CHAINS_NO_TARGET  = 323, CONV_CHAINS_NO_TARGET_TOUCH = 629;
// Compared with the whole value of Previous_Touch_Flags, not tested as bit masks.
inline constexpr int   TOUCH_FLAGS_TAP_A      = 25, TOUCH_FLAGS_TAP_B = 9;
inline constexpr int   SCROLL_BOG_MS          = 1500, SCROLL_CHAINS_MS = 1000;
inline constexpr int   BOMB_REFUSAL_HALOS     = 10;
inline constexpr float PREVIEW_GLOW_ALPHA     = 0.5f;
inline constexpr int   FRAME_STEP             = 16;     // px between two images of a target frame
inline constexpr float FIREBALL_ACCEL         = 450.0f; // px/s²
inline constexpr int   FIREBALL_STREAMS       = 5;
inline constexpr int   FIREBALL_STREAM_GAP_MS = 50;
inline constexpr float FIREBALL_STREAM_SPEED  = 600.0f; // px/s
// The sum of the direction bits 1, 2, 4 and 8 used in Fireball_Action. A new direction there has
// to be added here too, or the spell ends too early.
inline constexpr int   FIREBALL_ALL_DIRECTIONS = 15;
// The lengths and angles tables in Fireball_OnTableClick follow this order. The direction bits of
// Fireball_Action run in another one: left, top, right, bottom.
enum : int { ARM_LEFT, ARM_RIGHT, ARM_TOP, ARM_BOTTOM };

// How a square spell draws its preview.
struct SquareLook {
    // Holds the addresses of the image variables, not the images, so the current image is read at
    // each draw and not when these constants are set up.
    PlatImage** glow[3];                    // the three glow layers' images
    int   wave_px;                          // wave step = trunc(w x cell width / wave_px x wave_mul)
    int   wave_mul, wave_max;
    PlatImage** frame_none;                 // the frame without a target, and with one
    PlatImage** frame_hit;
    float alpha_none, alpha_hit;
    float counter_none, counter_hit;        // frames a second
    int   wrap;
    float angle_none, angle_hit;            // degrees a second
    bool  needs_board;                      // drawn only while the pointer is over the board
};

// Both states use the same frame image here, so a hit shows through the higher alpha and the
// faster animation and turn.
const SquareLook BOG_LOOK = {{&img_whirl2, &img_whirl2, &img_whirl2}, 256, 2, 3, &img_fx_halostar, &img_fx_halostar,
                             0.25f, 0.65f, 10.0f, 15.0f, 40, 40.0f, 60.0f, true};
// The reverse of the bog look: alpha and speeds are equal in both states, and only the frame image
// tells a hit from a miss.
const SquareLook BOMB_LOOK = {{&img_whirl3, &img_whirl3, &img_whirl3}, 180, 2, 3, &img_spark_frame_red, &img_spark_frame,
                              1.0f, 1.0f, 20.0f, 20.0f, 32, 40.0f, 40.0f, false};
const SquareLook CHAIN_LOOK = {{&img_whirl3, &img_shine1, &img_whirl3}, 256, 3, 4, &img_spark_frame_red, &img_spark_frame,
                               1.0f, 1.0f, 10.0f, 15.0f, 32, 20.0f, 20.0f, false};

// Board pixels minus the scroll position. Drawing that takes screen coordinates goes through these
// two helpers, while sprites and emitters below get board pixels without the subtraction.
inline int CellScreenX(int x) { return Table_X0 + x * Cell_DX - Screen_X; }
inline int CellScreenY(int y) { return Table_Y0 + y * Cell_DY - Screen_Y; }

// The square of the held entry from the hovered cell, stored in data1..data4. False when the
// pointer is off the board.
bool ComputeSquare(int index)
{
    int hx = 0, hy = 0;
    // On failure data1 to data4 keep the last square, and callers that ignore the result go on
    // working with it.
    if (!Spell_HoveredCell(&hx, &hy)) return false;
    // The side comes from the spell's type, while the clipped result goes to its per-cast data.
    // The two data1 fields are different things: a side in Spell_Types, a left column in
    // Spell_Datas.
    const SpellRect r = Spell_Square(hx, hy, Spell_Types[index]->data1);
    SpellData& d = Spell_Datas[index];
    d.data1 = r.x;
    d.data2 = r.y;
    d.data3 = r.w;
    d.data4 = r.h;
    return true;
}

// Runs the spell's own target test on the cells of the square, so the preview and the click agree
// on what counts as a hit. The test may have side effects: Bomb_IsTarget pushes pieces as it is
// asked.
void DrawSquarePreview(int index, int (*test)(int, int), const SquareLook& look)
{
    if (look.needs_board && !Mouse_in_Table) return;
    // A look without needs_board carries on when the pointer leaves the board and draws the last
    // stored square.
    if (!ComputeSquare(index) && look.needs_board) return;
    const SpellData& d = Spell_Datas[index];
    for (int i = 0; i < 3; ++i) Spell_TargetImgs[i] = *look.glow[i];
    bool any = false;
    for (int x = d.data1; x < d.data1 + d.data3; ++x)
        for (int y = d.data2; y < d.data2 + d.data4; ++y) {
            // Tests must return exactly 1 for a target; another non-zero value would count as a
            // miss.
            if (test(x, y) != 1) continue;
            any = true;
            Gfx_DrawSpellGlow(0, 0, 0, 0, CellScreenX(x) + Cell_HalfDX, CellScreenY(y) + Cell_HalfDY, PREVIEW_GLOW_ALPHA);
        }
    // The clamp keeps the step at 1 or more for small squares. With a cell width of 64, the bog
    // look at w 3 gives 3 * 64 * 2 / 256 = 1 after truncation, and at w 7 it gives 3.
    const int wave = std::clamp(d.data3 * Cell_DX * look.wave_mul / look.wave_px, 1, look.wave_max);
    Gfx_UpdateWaves(wave);
    Spell_AdvanceFrame(any ? look.counter_hit : look.counter_none, look.wrap, any ? look.angle_hit : look.angle_none);
    Gfx_DrawAnimatedFrame(CellScreenX(d.data1), CellScreenY(d.data2), d.data3 * Cell_DX, d.data4 * Cell_DY,
                          any ? *look.frame_hit : *look.frame_none, (int)SpellFrame_Anim, look.wrap, FRAME_STEP,
                          any ? look.alpha_hit : look.alpha_none);
}

// The conversation of a click without target; on a touch screen only after a tap.
void NoTargetConversation(int conv, int conv_touch)
{
    if (!Touch_screen_ready) ConvDlg::Start(conv, 0);
    else if (Previous_Touch_Flags == TOUCH_FLAGS_TAP_A || Previous_Touch_Flags == TOUCH_FLAGS_TAP_B)
        ConvDlg::Start(conv_touch, 0);
}

bool PointOffScreenZone(int board_x, int board_y)
{
    // Takes board pixels and removes the scroll first, since the zone test works on screen points.
    return !Spell_ScreenPointInZone(board_x - Screen_X, board_y - Screen_Y);
}
} // namespace

// ---- Bog Blaster -------------------------------------------------------------------------------
int BogBlaster_IsTarget(int x, int y)
{
    // The room test has to come first, as it guards the Table access below.
    if (!Spell_InRoom(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    // A cell qualifies only with a box or fog on it.
    if (c->proxy <= 0 && c->fow <= 0) return 0;
    const Piece* p = c->piece_id.get();
    // An empty cell under fog or a box is still a target. A stomper or a frozen piece rules the
    // cell out.
    return p && (p->color == PIECE_STOMPER || p->frozen > 0) ? 0 : 1;
}

void BogBlaster_Blast(int x, int y, int w, int h)
{
    // The halo grows with the width of the square in cells and shrinks with the cell width: w 5
    // and a cell of 64 pixels give 50 / 64, about 0.78. The max prevents a division by zero.
    const float zoom = (float)(w * 10) / (float)std::max(Cell_DX, 1);
    for (int cx = x; cx < x + w; ++cx)
        for (int cy = y; cy < y + h; ++cy) {
            // Tested before the box and fog are touched, because clearing them removes what makes
            // the cell a target.
            if (!BogBlaster_IsTarget(cx, cy)) continue;
            if (Table[cx][cy]->proxy > 0) Box_Hit(cx, cy);
            Fog_ClearCell(cx, cy);
            // The piece is looked up again after the box hit and the fog clearing, so the halo
            // goes to whatever the cell holds at that point.
            if (const Piece* p = Table[cx][cy]->piece_id.get())
                Gfx_CreateSprite(img_halo1, GFX_BOMB_HALO, p->x + Cell_HalfDX, p->y + Cell_HalfDY, -5, 0, 0, 0, 1.0f,
                                 1.0f, zoom, 1, 0, 255, 255, 255, 1, 0, 0, 0);
        }
}

void BogBlaster_NoTargetHint(int x, int y, int w, int h)
{
    for (int cx = x; cx < x + w; ++cx)
        for (int cy = y; cy < y + h; ++cy) {
            if (!Spell_InRoom(cx, cy) || Table[cx][cy]->void_) continue;
            const Piece* p = Table[cx][cy]->piece_id.get();
            // Leaves out the pieces that would block the blast in BogBlaster_IsTarget, and two
            // further colours that get no hint.
            if (!p || p->color == PIECE_STOMPER || p->frozen > 0 || p->color == PIECE_SNOWBALL || p->color == PIECE_BDP)
                continue;
            Gfx_RemainTilesHint(Table_X0 + cx * Cell_DX + Cell_HalfDX, Table_Y0 + cy * Cell_DY + Cell_HalfDY, 2, 0.8f,
                                200, 230, 255);
        }
}

void BogBlaster_CastFx(int index)
{
    Snd_Play(Snd_SpellShuffle, Spell_FxVolume(), 1.0f, Mouse_X);
    // The payment is made here with the effects, half a second before the blast itself, so a cast
    // is paid for once it has been accepted.
    Spell_PayCast(index);
    const SpellData& d = Spell_Datas[index];
    // Centre of the clipped square in board pixels. Multiplying before halving keeps odd widths
    // exact: 3 cells of 64 pixels give 96, the middle of the second cell.
    const int cx = Table_X0 + d.data1 * Cell_DX + d.data3 * Cell_DX / 2;
    const int cy = Table_Y0 + d.data2 * Cell_DY + d.data4 * Cell_DY / 2;
    int r = 180, g = 200, b = 10;
    for (int ring = 0; ring < BOG_RINGS; ++ring) {
        // Later rings are fainter and larger: alpha falls from 0.8 to 0.4 and zoom grows from 1.0
        // to 1.4 at ring 8.
        const float alpha = std::max(0.8f - 0.05f * (float)ring, 0.4f);
        const float zoom = 1.0f + 0.05f * (float)ring;
        // The first ring keeps the fixed colour; each later ring draws one random colour shared by
        // its stars.
        if (ring > 0) {
            r = Spell_Rand(60, 255);
            g = Spell_Rand(60, 255);
            b = Spell_Rand(60, 255);
        }
        // 18 stars stand 20 degrees apart. The last ring has a delay of 8 * 40 = 320 ms, so it
        // starts before the blast at 500 ms.
        for (int k = 0; k < BOG_RING_STARS; ++k)
            Gfx_Emit(GFX_SPRITE, img_fx_halostar, nullptr, 0, cx, cy, alpha, zoom, ring * BOG_RING_DELAY_MS, 40,
                     (k * 360 / BOG_RING_STARS + ring * BOG_RING_TURN) % 360, 150.0f, 0.0f, 60.0f, 0.9f, 40, r, g, b,
                     -5, 1, 0, 0.0f);
    }
}

int BogBlaster_OnInterfClick(int index)
{
    if (!Spell_TakeCheck()) return 0;
    SpellData& d = Spell_Datas[index];
    // A whole-room spell needs no cell, so it skips the held state and starts from the button
    // click.
    if (Spell_Types[index]->data1 == -1) {
        const SpellRect r = Spell_Square(0, 0, -1);
        d.data1 = r.x, d.data2 = r.y, d.data3 = r.w, d.data4 = r.h;
        Spell_Delay_Timer = BOG_BLASTER_DELAY_MS;
        Spell_Run(index);
        return 0;
    }
    Spell_Hold(index);
    if (ProxyFog_Count_Active > 0) {
        Some_ProxyFog_in_That_Level = ProxyFog_Count_Active = 0;
        // The view scrolls only if the search succeeds, yields a nearest point and that point lies
        // outside the visible zone; otherwise the player's view stays put.
        if (Board_FindFogOrProxy(0, 1) && ProxyFog_Nearest_X != PROXYFOG_NEAREST_NONE
            && PointOffScreenZone(ProxyFog_Nearest_X, ProxyFog_Nearest_Y))
            Spell_ScrollToPoint(ProxyFog_Nearest_X, ProxyFog_Nearest_Y, SCROLL_BOG_MS);
    }
    return 0;
}

int BogBlaster_OnMouseSticked(int index)
{
    DrawSquarePreview(index, BogBlaster_IsTarget, BOG_LOOK);
    return 0;
}

int BogBlaster_OnTableClick(int index)
{
    // Refreshes the square for the cell under the pointer now, rather than trusting the last
    // preview.
    ComputeSquare(index);
    const SpellData& d = Spell_Datas[index];
    if (!Cells_AnyInRect(BogBlaster_IsTarget, d.data1, d.data2, d.data3, d.data4)) {
        // The hint needs a real, non-void cell under the pointer. Spell_Cell can return null,
        // hence the check before the access.
        const Table_cell* c = Spell_Cell(Cell_Hovered.x, Cell_Hovered.y);
        if (c && !c->void_) BogBlaster_NoTargetHint(d.data1, d.data2, d.data3, d.data4);
        Spells_CancelHeld();
        NoTargetConversation(CONV_BOG_NO_TARGET, CONV_BOG_NO_TARGET_TOUCH);
        return 0;
    }
    // The effects use the stored square, and BogBlaster_Action blasts the same data1 to data4 when
    // the delay runs out, so nothing may overwrite them in between.
    BogBlaster_CastFx(index);
    Spell_Release(index);
    Spell_Run(index);
    Spell_Delay_Timer = BOG_BLASTER_DELAY_MS;
    return 0;
}

int BogBlaster_Action(int index)
{
    // The value before the step separates the call that crosses zero from later ones. With steps
    // of 200 ms the timer goes 500, 300, 100, -100: the last step blasts and sets -1000, and the
    // next call ends the spell. This makes the blast happen once per cast.
    const int before = Spell_Delay_Timer;
    Spell_Delay_Timer = (int)((float)Spell_Delay_Timer - Frame_ms);
    if (Spell_Delay_Timer > 0) return 0;
    if (before > 0) {
        Spell_Delay_Timer = BOG_BLASTER_AFTER_MS;
        Snd_Play(Snd_SpellShuffle, 0.5f * Spell_FxVolume(), 1.0f, Mouse_X);
        const SpellData& d = Spell_Datas[index];
        BogBlaster_Blast(d.data1, d.data2, d.data3, d.data4);
        return 0;
    }
    Spell_End(index);
    return 0;
}

void BogBlaster_Init(int index)
{
    Spell_Define(index, BogBlaster_OnInterfClick, BogBlaster_OnMouseSticked, BogBlaster_OnTableClick,
                 BogBlaster_Action, WIZARD_SPELL_MANA, BOG_BLASTER_SIDE);
}
void BogBlaster_InitMana(int index)
{
    // Same four handlers as BogBlaster_Init; only the mana cost and the side differ.
    Spell_Define(index, BogBlaster_OnInterfClick, BogBlaster_OnMouseSticked, BogBlaster_OnTableClick,
                 BogBlaster_Action, BOG_BLASTER_MANA_COST, BOG_BLASTER_MANA_SIDE);
}

// ---- Bomb --------------------------------------------------------------------------------------
int Bomb_IsTarget(int x, int y)
{
    if (!Spell_InRoom(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    if (c->void_) return 0;
    Piece* p = c->piece_id.get();
    // Without a piece, the cell is worth bombing only if it has a background or a box to destroy.
    if (!p) return c->background > 0 || c->proxy > 0 ? 1 : 0;
    // The test also animates: loose pieces get pushed while the preview asks about them, including
    // those that the last line then rejects. Calling it elsewhere would move pieces too.
    if (p->frozen <= 0 && p->color != PIECE_STOMPER) {
        // a push away from the pointer
        const float dx = (float)(p->x + Cell_HalfDX - Mouse_BoardPos.x);
        const float dy = (float)(p->y + Cell_HalfDY - Mouse_BoardPos.y);
        float a = std::atan2(dy, dx) * 180.0f / 3.14159265f;
        // atan2 gives -180 to 180 degrees, and the angle is stored as 0 to 360. A piece straight
        // above the pointer gives -90, stored as 270, since y grows downwards.
        if (a < 0) a += 360.0f;
        p->angle = a;
        // A bounce under way is not restarted, or the repeated calls of the preview would hold it
        // at its first step. Only the angle is updated each time.
        if (p->bounce_step < 1) {
            p->bounce_step = 4;
            p->bounce_dist = 25;
            p->bounce_timer = 3000;
            p->bounce_cur_timer = 0;
            p->bounce_acc_timer = 10000;
            p->bounce_tension = -20;
        }
    }
    // Pieces that are falling or being swapped do not count as targets.
    return p->falling == 0 && p->swap_state == 0 ? 1 : 0;
}

int Bomb_OnInterfClick(int index)
{
    if (Spell_TakeCheck()) Spell_Hold(index);
    return 0;
}

int Bomb_OnMouseSticked(int index)
{
    DrawSquarePreview(index, Bomb_IsTarget, BOMB_LOOK);
    return 0;
}

int Bomb_OnTableClick(int index)
{
    ComputeSquare(index);
    const SpellData& d = Spell_Datas[index];
    // One target is enough. Without any, the spell is put away before payment and a ring marks the
    // refused cell.
    if (!Cells_AnyInRect(Bomb_IsTarget, d.data1, d.data2, d.data3, d.data4)) {
        Spells_CancelHeld();
        Spell_RefusalRing(Cell_Hovered.x, Cell_Hovered.y, BOMB_REFUSAL_HALOS);
        return 0;
    }
    Spell_Release(index);
    Snd_Play(Snd_SpellBomb, Spell_FxVolume(), 1.0f, Mouse_X);
    Spell_PayCast(index);
    // The explosion is started inside the click, so Bomb_Init registers Spell_NoHook in place of
    // an action.
    Bomb_ExplodeArea(d.data1, d.data2, d.data3, d.data4, 0);
    return 0;
}

void Bomb_Init(int index)
{
    Spell_Define(index, Bomb_OnInterfClick, Bomb_OnMouseSticked, Bomb_OnTableClick, Spell_NoHook, BOMB_MANA, BOMB_SIDE);
}

// ---- Chain Breaker -----------------------------------------------------------------------------
int ChainBreaker_IsTarget(int x, int y)
{
    if (!Spell_InRoom(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    // Any non-zero count qualifies, even a negative one, which BreakChains then brings to 0.
    return !c->void_ && c->piece_id && c->piece_id->shields_count != 0 ? 1 : 0;
}

namespace {
inline constexpr int CHAINS_FREE_SIDE = 5;  // from this square side on, every chain goes

// One chain (or every chain) off the piece of cell (x, y), with its links and grouped sound.
void BreakChains(int x, int y, bool all)
{
    // There is no null check: the caller must have passed the cell through ChainBreaker_IsTarget
    // first.
    Piece* p = Table[x][y]->piece_id.get();
    // Only registers the sound, so that many chains broken in one cast lead to a single sound in
    // PlayChainBreaks.
    Match_CountSoundEvent(2, p->x, p->y, 1.0f);
    // The full link effect is kept for a piece with exactly one chain left. The count is read
    // before it changes, so this must stay above the assignment.
    if (p->shields_count == 1) Gfx_ChainLinks(p->x + Cell_HalfDX, p->y + Cell_HalfDY);
    else Gfx_ChainLinksSmall(p->x + Cell_HalfDX, p->y + Cell_HalfDY);
    // A piece with 3 chains goes to 0 when all are taken, otherwise to 2.
    p->shields_count = all ? 0 : std::max(p->shields_count - 1, 0);
}

void PlayChainBreaks()
{
    ManyPiecesOneSound& s = ManyPieces_Sounds[2];
    // A zero start means that no chain break was registered. It is set back to 0 after playing, so
    // a second call stays silent.
    if (s.start == 0) return;
    Snd_PlayEventAt(2, 0.5f * Spell_FxVolume(), 1.0f, s.X, s.Y, 0);
    s.start = 0;
}
} // namespace

void ChainBreaker_Break(int index)
{
    Snd_Play(Snd_SpellChainDestroy, Spell_FxVolume(), 1.0f, Mouse_X);
    Spell_PayCast(index);
    const SpellData& d = Spell_Datas[index];
    // Uses the spell's configured side and not the clipped width: a side of 5 cut to 3 columns at
    // the room's edge still frees the pieces completely.
    const bool all = Spell_Types[index]->data1 >= CHAINS_FREE_SIDE;
    for (int x = d.data1; x < d.data1 + d.data3; ++x)
        for (int y = d.data2; y < d.data2 + d.data4; ++y)
            if (ChainBreaker_IsTarget(x, y)) BreakChains(x, y, all);
    PlayChainBreaks();
}

void ChainBreaker_BreakRandom(int index)
{
    const SpellData& d = Spell_Datas[index];
    // The clamp keeps the level a valid index into CHAIN_BREAKER_RANDOM_CELLS.
    const int lv = std::clamp(Spell_GetLevel(SPELL_WIZ_CHAIN_BREAKER), 0, SPELL_LEVELS - 1);
    std::vector<Point> cells;
    for (int x = d.data1; x < d.data1 + d.data3; ++x)
        for (int y = d.data2; y < d.data2 + d.data4; ++y)
            if (ChainBreaker_IsTarget(x, y)) cells.push_back({x, y});
    for (int n = CHAIN_BREAKER_RANDOM_CELLS[lv]; n > 0 && !cells.empty(); --n) {
        // Drawn cells stay in the list, so one piece can be drawn several times and lose a chain
        // each time.
        const Point c = cells[(size_t)Spell_Rand(0, (int)cells.size() - 1)];
        // Tested again because an earlier draw may have taken the last chain; such a draw is used
        // up without effect.
        if (ChainBreaker_IsTarget(c.x, c.y)) BreakChains(c.x, c.y, false);
    }
    PlayChainBreaks();
}

int ChainBreaker_OnInterfClick(int index)
{
    if (!Spell_TakeCheck()) return 0;
    // The whole-room version breaks the chains at once from the button click, with no held state
    // and no delay.
    if (Spell_Types[index]->data1 == -1) {
        SpellData& d = Spell_Datas[index];
        const SpellRect r = Spell_Square(0, 0, -1);
        d.data1 = r.x, d.data2 = r.y, d.data3 = r.w, d.data4 = r.h;
        ChainBreaker_Break(index);
        return 0;
    }
    Spell_Hold(index);
    if (Some_Chains_in_That_Room > 0) {
        Chains_Scan_Total = Some_Chains_in_That_Room = 0;
        // Scrolls to the nearest chain only when one is found outside the visible zone.
        if (Board_FindChains(0, 1) && PointOffScreenZone(Chain_Nearest_X, Chain_Nearest_Y))
            Spell_ScrollToPoint(Chain_Nearest_X, Chain_Nearest_Y, SCROLL_CHAINS_MS);
    }
    return 0;
}

int ChainBreaker_OnMouseSticked(int index)
{
    DrawSquarePreview(index, ChainBreaker_IsTarget, CHAIN_LOOK);
    return 0;
}

int ChainBreaker_OnTableClick(int index)
{
    ComputeSquare(index);
    const SpellData& d = Spell_Datas[index];
    if (!Cells_AnyInRect(ChainBreaker_IsTarget, d.data1, d.data2, d.data3, d.data4)) {
        NoTargetConversation(CONV_CHAINS_NO_TARGET, CONV_CHAINS_NO_TARGET_TOUCH);
        Spells_CancelHeld();
        return 0;
    }
    Spell_Release(index);
    // The work is finished within this click and the spell has no action hook to end a run, so the
    // entry must not stay marked as running.
    Spell_Datas[index].runing = 0;
    ChainBreaker_Break(index);
    return 0;
}

void ChainBreaker_Init(int index)
{
    Spell_Define(index, ChainBreaker_OnInterfClick, ChainBreaker_OnMouseSticked, ChainBreaker_OnTableClick,
                 Spell_NoHook, CHAIN_BREAKER_MANA, CHAIN_BREAKER_SIDE);
}
void ChainBreaker_InitCheap(int index)
{
    // The cheap version shares the handlers and differs in mana cost and side alone.
    Spell_Define(index, ChainBreaker_OnInterfClick, ChainBreaker_OnMouseSticked, ChainBreaker_OnTableClick,
                 Spell_NoHook, CHAIN_BREAKER_CHEAP_MANA, CHAIN_BREAKER_CHEAP_SIDE);
}

// ---- Fireball ----------------------------------------------------------------------------------
int Fireball_IsTarget(int x, int y)
{
    if (!Spell_InRoom(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    if (c->void_) return 0;
    // Empty cells pass as well: this asks whether fire can travel through the cell, and a stomper,
    // a void or the room's edge stops it.
    return c->piece_id && c->piece_id->color == PIECE_STOMPER ? 0 : 1;
}

namespace {
// The cells of one arm from the origin, the origin counted: how many pass the target test in a
// row, at most `limit` (-1 no limit).
int ArmCells(int ox, int oy, int dx, int dy, int limit)
{
    int n = 0;
    // The origin is tested too, so a blocked origin gives 0. From x 5 to the right with a stomper
    // at 7, the result is 2; with a free row and limit 3 it is 3.
    for (int x = ox, y = oy; Table_InBounds(x, y) && Fireball_IsTarget(x, y); x += dx, y += dy) {
        ++n;
        if (limit != -1 && n >= limit) break;
    }
    return n;
}

// The preview of the held Fireball: origin and arms; drawn only when `draw`.
void FireballPreview(int index, bool draw)
{
    int hx = 0, hy = 0;
    if (!Spell_HoveredCell(&hx, &hy)) return;
    SpellData& d = Spell_Datas[index];
    // For this spell data1 and data2 are the origin cell, and data3 collects the bits of the
    // directions that have ended.
    d.data1 = hx;
    d.data2 = hy;
    d.data3 = 0;
    // rdata1 is the distance travelled, rdata2 the distance one step earlier and rdata3 the speed,
    // in pixels and seconds. Clearing them here makes the fronts start from rest when the click
    // launches the spell.
    d.rdata1 = d.rdata2 = d.rdata3 = 0;
    const int limit = Spell_Types[index]->data1;
    const int right = ArmCells(hx, hy, 1, 0, limit), left = ArmCells(hx, hy, -1, 0, limit);
    const int down = ArmCells(hx, hy, 0, 1, limit), up = ArmCells(hx, hy, 0, -1, limit);
    // exclusive ends in screen pixels; an arm without cells ends at the origin's own edge
    Fireball_ArmEnds[ARM_LEFT] = CellScreenX(hx - std::max(left - 1, 0));
    // The count includes the origin, so a count of 3 at cell 5 ends at the left edge of cell 8. To
    // the left, the same count ends at the left edge of cell 3, hence the minus one there.
    Fireball_ArmEnds[ARM_RIGHT] = CellScreenX(hx + right);
    Fireball_ArmEnds[ARM_TOP] = CellScreenY(hy - std::max(up - 1, 0));
    Fireball_ArmEnds[ARM_BOTTOM] = CellScreenY(hy + down);
    if (!draw) return;
    if (!Fireball_IsTarget(hx, hy)) {
        Spell_AdvanceFrame(10.0f, 32, 20.0f);
        Gfx_DrawAnimatedFrame(CellScreenX(hx), CellScreenY(hy), Cell_DX, Cell_DY, img_spark_frame, (int)SpellFrame_Anim,
                              32, FRAME_STEP, 1.0f);
    }
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 150, 60);
    PlatDraw_SetAlpha(0.25f);
    struct Arm { int n, dx, dy; };
    // Right and down start on the origin cell, left and up one step outside it. A left count of 3
    // therefore fills hx - 1 and hx - 2.
    for (const Arm& a : {Arm{right, 1, 0}, Arm{left, -1, 0}, Arm{down, 0, 1}, Arm{up, 0, -1}})
        for (int i = (a.dx < 0 || a.dy < 0) ? 1 : 0; i < a.n; ++i)
            PlatDraw_Rect((float)CellScreenX(hx + i * a.dx), (float)CellScreenY(hy + i * a.dy), (float)Cell_DX,
                          (float)Cell_DY, true);
    // Colour and alpha are global drawing state: put back here, or the frames below would be drawn
    // tinted and faint.
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1.0f);
    Spell_AdvanceFrame(20.0f, 32, 40.0f);
    const int frame = (int)SpellFrame_Anim;
    // One frame spans the row and the next one the column. They share the same animation step, so
    // they run in time where they cross.
    Gfx_DrawAnimatedFrame(Fireball_ArmEnds[ARM_LEFT], CellScreenY(hy), Fireball_ArmEnds[ARM_RIGHT] - Fireball_ArmEnds[ARM_LEFT],
                          Cell_DY, img_spark_frame, frame, 32, FRAME_STEP, 1.0f);
    Gfx_DrawAnimatedFrame(CellScreenX(hx), Fireball_ArmEnds[ARM_TOP], Cell_DX,
                          Fireball_ArmEnds[ARM_BOTTOM] - Fireball_ArmEnds[ARM_TOP], img_spark_frame, frame, 32,
                          FRAME_STEP, 1.0f);
}
} // namespace

int Fireball_OnInterfClick(int index)
{
    if (Spell_TakeCheck()) Spell_Hold(index);
    return 0;
}

int Fireball_OnMouseSticked(int index)
{
    if (Mouse_in_Table) FireballPreview(index, true);
    return 0;
}

int Fireball_OnTableClick(int index)
{
    // Called without drawing to fix the origin, clear the motion and refresh the arm ends. It must
    // come before Spell_Run, as Fireball_Action builds on these values.
    FireballPreview(index, false);
    const SpellData& d = Spell_Datas[index];
    // A blocked origin drops the spell without payment or fire.
    if (!Fireball_IsTarget(Cell_Hovered.x, Cell_Hovered.y)) {
        Spell_Release(index);
        return 0;
    }
    Spell_Release(index);
    Spell_Run(index);
    Spell_PayCast(index);
    Snd_Play(Snd_SpellFireball, Spell_FxVolume(), 1.0f, Mouse_X);
    // the fire streams along each arm that has a length
    const int ox = Table_X0 + d.data1 * Cell_DX, oy = Table_Y0 + d.data2 * Cell_DY;
    const int sx = CellScreenX(d.data1), sy = CellScreenY(d.data2);
    // Lengths beyond the origin cell. Both terms are screen positions, so the scroll cancels out.
    // With cells of 64 pixels, a count of 3 gives 128, a count of 1 gives 0, and zero or less gets
    // no stream.
    const int lengths[4] = {sx - Fireball_ArmEnds[ARM_LEFT], Fireball_ArmEnds[ARM_RIGHT] - (sx + Cell_DX),
                            sy - Fireball_ArmEnds[ARM_TOP], Fireball_ArmEnds[ARM_BOTTOM] - (sy + Cell_DY)};
    // Degrees in the same arm order as the lengths; 90 points down because y grows downwards.
    const float angles[4] = {180.0f, 0.0f, 270.0f, 90.0f};
    for (int arm = 0; arm < 4; ++arm) {
        if (lengths[arm] <= 0) continue;
        // The five streams alternate two images and start 0 to 200 ms after the cast. The duration
        // follows from the length: 128 pixels at 600 px/s take 213 ms.
        for (int k = 0; k < FIREBALL_STREAMS; ++k) {
            Gfx_Red = 110, Gfx_Green = 230, Gfx_Blue = 255;
            MapEffect_Create(k % 2 == 0 ? img_map_fireball : img_map_fireball2, 200, 254, 255, MapEffect_NoCallback,
                             MapEffect_NoCallback, MapEffect_NoCallback, MapEffect_NoCallback, 1, ox + Cell_HalfDX,
                             oy + Cell_HalfDY, angles[arm], 0.0f, 1.0f - 0.12f * (float)k, 0.0f, 3, 8, 1,
                             k * FIREBALL_STREAM_GAP_MS, (float)lengths[arm],
                             (int)((float)lengths[arm] * 1000.0f / FIREBALL_STREAM_SPEED), -1);
        }
    }
    return 0;
}

// Setting a bit twice does no harm, so Fireball_Front may report the same end more than once in a
// call.
void Fireball_EndDirection(int index, int bit) { Spell_Datas[index].data3 |= bit; }

// Moves one front by one step and hits the cells between its previous and its new distance, so
// that a fast front does not jump over cells.
void Fireball_Front(int index, int bit, int dx, int dy)
{
    SpellData& d = Spell_Datas[index];
    if (!Room_crt_obj) {
        Fireball_EndDirection(index, bit);
        return;
    }
    const Room& room = *Room_crt_obj;
    const int ox = Table_X0 + d.data1 * Cell_DX, oy = Table_Y0 + d.data2 * Cell_DY;
    const int nx = ox + (int)(d.rdata1 * (float)dx), ny = oy + (int)(d.rdata1 * (float)dy);
    const int px = ox + (int)(d.rdata2 * (float)dx), py = oy + (int)(d.rdata2 * (float)dy);
    const int left = Table_X0 + room.x_cell * Cell_DX, right = Table_X0 + room.x2_cell * Cell_DX;
    const int top = Table_Y0 + room.y_cell * Cell_DY, bottom = Table_Y0 + room.y2_cell * Cell_DY;
    // Works in pixels before the division below, which truncates towards zero and would map a
    // position just outside the board's left or top edge to cell 0.
    if (nx <= left - Cell_DX || nx >= right || ny <= top - Cell_DY || ny >= bottom) {
        Fireball_EndDirection(index, bit);
        return;
    }
    const int ncx = (nx - Table_X0) / Cell_DX, ncy = (ny - Table_Y0) / Cell_DY;
    const int ocx = (px - Table_X0) / Cell_DX, ocy = (py - Table_Y0) / Cell_DY;
    if (!Spell_InRoom(ncx, ncy)) {
        Fireball_EndDirection(index, bit);
        return;
    }
    const bool horizontal = dx != 0;
    // The range includes the cell the front was already in, so Spell_HitCell can be called for the
    // same cell on successive steps.
    const int from = horizontal ? std::min(ocx, ncx) : std::min(ocy, ncy);
    const int to = horizontal ? std::max(ocx, ncx) : std::max(ocy, ncy);
    const int limit = Spell_Types[index]->data1;
    for (int i = from; i <= to; ++i) {
        const int cx = horizontal ? i : ncx, cy = horizontal ? ncy : i;
        const int r = Spell_HitCell(cx, cy);
        if (r == -1) Fireball_EndDirection(index, bit);
        // Three outcomes: 1 goes on to the next cell, -1 ends the direction for good, and another
        // value stops only this step, leaving the front to try again on the next one.
        if (r != 1) break;
        const int dist = horizontal ? std::abs(cx - d.data1) : std::abs(cy - d.data2);
        // The origin counts as the first cell, as in ArmCells: with limit 3 the direction ends at
        // distance 2, so the fire reaches as far as the preview showed.
        if (limit != -1 && dist >= limit - 1) {
            Fireball_EndDirection(index, bit);
            break;
        }
    }
}

int Fireball_Action(int index)
{
    SpellData& d = Spell_Datas[index];
    d.rdata3 += FIREBALL_ACCEL * Frame_dt_s;
    // The old distance is saved before the advance, since the two together mark the stretch that
    // Fireball_Front sweeps. With steps of 0.1 s the speed goes 45, 90 and the distance 4.5, 13.5.
    d.rdata2 = d.rdata1;
    d.rdata1 += d.rdata3 * Frame_dt_s;
    struct Dir { int bit, dx, dy; };
    static constexpr Dir order[] = {{1, -1, 0}, {2, 0, -1}, {4, 1, 0}, {8, 0, 1}};
    // The four fronts share one distance and speed and differ only in when they end; a direction
    // whose bit is set is left out from then on.
    for (const Dir& o : order)
        if (!(d.data3 & o.bit)) Fireball_Front(index, o.bit, o.dx, o.dy);
    // The spell ends once all four bits are set. Until then SpellsAllowGame is cleared again on
    // each call.
    if ((d.data3 & FIREBALL_ALL_DIRECTIONS) == FIREBALL_ALL_DIRECTIONS) Spell_End(index);
    else SpellsAllowGame = 0;
    return 0;
}

void Fireball_Init(int index)
{
    Spell_Define(index, Fireball_OnInterfClick, Fireball_OnMouseSticked, Fireball_OnTableClick, Fireball_Action,
                 FIREBALL_MANA, FIREBALL_ARM);
}
void Fireball_InitFree(int index)
{
    // Same handlers as Fireball_Init, with another mana cost and arm limit.
    Spell_Define(index, Fireball_OnInterfClick, Fireball_OnMouseSticked, Fireball_OnTableClick, Fireball_Action,
                 WIZARD_SPELL_MANA, FIREBALL_FREE_ARM);
}

// ---- developer casts (offered; nothing calls them) ----------------------------------------------
void Spell_DevCast(int spell)
{
    const int index = Spell_GetIndex(spell);
    if (index < 0) return;
    Spell_Datas[index].enabled = 1;
    // Runs the normal button handler, so a spell that needs a cell is only held afterwards and
    // still waits for a click on the board.
    Spell_Types[index]->OnInterfClick(index);
    const int next = Spell_GetLevel(spell) + 1;
    // The level rises after the handler has run and wraps around: with level_max 5, level 4 is
    // followed by 0.
    Spell_SetLevel(spell, next >= Spell_Types[index]->level_max ? 0 : next);
}
