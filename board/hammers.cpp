// board/hammers.cpp — the hammer meter that matches fill, the three hammers the player takes into
// hand and strikes the board with, the combo multiplier of big matches and the gem purse.
#include "board/board_ingame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "spells/spells.h"
#include "board/board_local.h"
#include "core/gui.h"

// Matches feed a meter, the meter unlocks hammers, and a click with one in hand strikes the board
// and empties the meter again. Hammers_UpdateSelection picks the best hammer the points allow, and
// Hammers_HandleUse passes the click to that hammer's use function, which validates the cell,
// strikes through Cell_Strike and ends in StrikeDone. The third hammer also queues pieces, which
// Hammer3_Step smashes over the following frames. Long matches set a score multiplier that runs
// out with time, and the gem purse keeps its own capped counts beside all this.
Hammer*    Hammers[HAMMERS];
PlatImage* Hammer_MapImages[HAMMERS];
int        Hammer_Points = 0;
// The value the gauge draws. It trails Hammer_Points and is eased toward it in Hammers_DrawMeter.
float      Hammer_PointsShown = 0;
// 0 when no hammer is unlocked, 1 when one is ready, 2 when it is in hand. Strikes and previews
// run only at 2.
int        Hammer_Status = 0;
int        Hammer_Selected = 0;
// Runs backwards: 3 is no hammer owned, 2 the first only, 1 the first two, 0 all three.
int        HAMMER_STATE = 3;
float      Hammer_PointsFactor = 1.0f;
int        Match_Hammer_Points_OnWin = 0;
float      Hammer_IconFrame = 0, Hammer_PreviewFrame = 0;
// Holds pieces rather than cells, so a piece that has settled elsewhere by its turn is still
// found. It is emptied from the end.
PieceRef   Hammer3_Queue[HAMMER3_QUEUE_SIZE];
int        Hammer3_QueueCount = 0;
float      Hammer3_Timer = 0;
int        Hammer3_MarkedKind = 0;
// Indexed by piece colour; entry 0 stays unused because counting starts at colour 1.
int        Hammer3_KindCounts[PIECE_RAINBOW];
int        Hammer_Strikes = 0;
int        Hammer_Refusals = 0;
int        Hammer_ThresholdEffects = 0;
int        Match_saved_bought_hammer_refill = 0;

int        Score_Multiplier = 1;
int        Score_MultTimer = 0;

int        GemPurse_Counts[GEM_KINDS];
// Running total of gems gained, which spending does not lower, unlike GemPurse_Counts.
int        GemPurse_Gathered[GEM_KINDS];
int        Match_ColorResSum = 0;
int        GemPurse_Capacity[PURSE_TIERS] = {3000, 4000, 5000, 7000};
int        Treasure_Chest_Size = 0;
int        Treasure_Flash_Timer = 0;

namespace {

constexpr int   HAMMER_POINTS[HAMMERS] = {70, 120, 200};   // meter points that unlock each hammer
constexpr int   HAMMER_FRAMES          = 21;
// Time between two smashes of the third hammer's queue, so 40 pieces a second.
constexpr float HAMMER3_STEP_S         = 0.025f;
constexpr int   COMBO_MS               = 3000;
constexpr int   TILE_LAYERS_PER_HIT    = 3;

struct HammerDef { int dx, dy; int (*use)(int, int); int (*validate)(int, int); };
const HammerDef HAMMER_DEFS[HAMMERS] = {
    {53, 79, Hammer1_Use, Hammer1_Validate},
    {60, 82, Hammer2_Use, Hammer2_Validate},
    {67, 89, Hammer3_Use, Hammer3_Validate},
};




// The meter's cap of a hammer state: 70 with one hammer, 120 with two, none with all three.
int MeterCap()
{
    if (HAMMER_STATE == 2) return HAMMER_POINTS[0];
    if (HAMMER_STATE == 1) return HAMMER_POINTS[1];
    // With all three hammers this is only the full mark of the gauge: Hammers_AddPoints clamps in
    // states 1 and 2 alone, so the points may run past 200.
    return HAMMER_POINTS[2];
}

// Gives feedback only and leaves Hammer_Status alone, so each caller decides whether the hammer
// stays in hand.
void Refuse(int x, int y)
{
    Gfx_CreateSprite(img_fx_splash_drop, GFX_SPRITE, Table_X0 + x * Cell_DX + Cell_HalfDX,
                     Table_Y0 + y * Cell_DY + Cell_HalfDY, -5, 0, 0, 0, 1.0f, 1.0f, 1.0f, 1, 20, 255, 40, 40, 1, 1, 0,
                     1);
    Snd_PlayEventAt(7, 0.5f * Board_FxVolume(), 1.0f, Mouse_X, Mouse_Y, 0);
    ++Hammer_Refusals;
}

// Every successful strike ends the same way.
void StrikeDone(int x, int y)
{
    Board_ScrollTo(x, y);
    Cell_Selected = 0;                      // a selection from before the hammer was taken is gone
    Drag_Armed = 0;
    // Back to ready for now; as the points are zeroed next, the following Hammers_UpdateSelection
    // finds no hammer unlocked and lowers it to 0.
    Hammer_Status = 1;
    // The whole meter is spent whichever hammer struck: using the first at 100 points costs all
    // 100.
    Hammer_Points = 0;
    Hammer_PointsShown = 0;
    Hammer3_MarkedKind = 0;
    Match_saved_bought_hammer_refill = std::max(Match_saved_bought_hammer_refill - 1, 0);
    if (Style_Moves()) Moves_Add(-1);
    ++Hammer_Strikes;
}

void BreakTiles(int x, int y, int layers)
{
    // The layer count is read again before each break, so a cell with two layers gets two breaks
    // even when three are asked for.
    for (int i = 0; i < layers && Table_InBounds(x, y) && Table[x][y]->background > 0; ++i)
        Cell_BreakTile(x, y, 1);
}

Point CellOf(const Piece* p)
{
    if (Cell_DX <= 0 || Cell_DY <= 0) return Point{-1, -1};
    // Adding half a cell rounds to the nearest cell. With cells 40 wide, a piece 95 from the
    // table's edge gives (95 + 20) / 40 = 2. The caller still has to check the bounds and that the
    // piece really stands there.
    return Point{(p->x - Table_X0 + Cell_HalfDX) / Cell_DX, (p->y - Table_Y0 + Cell_HalfDY) / Cell_DY};
}

void Queue(const PieceRef& p)
{
    // Once the queue holds HAMMER3_QUEUE_SIZE - 1 pieces, further ones are dropped silently and
    // stay on the board.
    if (!p || Hammer3_QueueCount >= HAMMER3_QUEUE_SIZE - 1) return;
    Hammer3_Queue[Hammer3_QueueCount++] = p;
}

void ThresholdEffects(int old_points, int new_points)
{
    for (int t : HAMMER_POINTS) {
        // Fires only on the step that crosses a threshold, and once per threshold crossed: going
        // from 60 to 125 passes 70 and 120 and plays two effects.
        if (old_points < t && new_points >= t) {
            Gfx_EmitCircle(8, Igi_Hammer_X, Igi_Hammer_Y, -1, 1.2f, 255, 60, 60, img_fx_star_shine, 100, 0);
            Snd_Play(Snd_GetHammer, Board_FxVolume(), 1.0f, Igi_Hammer_X);
            ++Hammer_ThresholdEffects;
        }
    }
}

} // namespace

void Hammers_ThresholdEffect(int old_points, int new_points) { ThresholdEffects(old_points, new_points); }

// ---- hammers ---------------------------------------------------------------------------------

Hammer* Hammer::Create(int index, int dx, int dy, int frames, int x, int y, int points,
                       int (*on_leftup)(int, int), int (*validate)(int, int))
{
    if (index < 0 || index >= HAMMERS) return nullptr;
    // A second call refills the existing object, so pointers already held to this hammer stay
    // good.
    Hammer* h = Hammers[index] ? Hammers[index] : new Hammer;
    // File names count from 1, so index 0 loads igi_hammer1.png and igi_hammer1_gray.png.
    const std::string stem = "./images/gui/ingame/igi_hammer" + std::to_string(index + 1);
    h->img = Img_LoadAnim(stem + ".png", dx, dy, frames, PLAT_IMG_DEFAULT);
    h->img_gray = Img_LoadAnim(stem + "_gray.png", dx, dy, frames, PLAT_IMG_DEFAULT);
    h->img_dx = dx;
    h->img_dy = dy;
    h->img_no = frames;
    h->x = x;
    h->y = y;
    h->points_enable = points;
    h->On_LeftUp = on_leftup;
    h->ValidateCell = validate;
    Hammers[index] = h;
    return h;
}

void Hammers_Init()
{
    for (int i = 0; i < HAMMERS; ++i) {
        const HammerDef& d = HAMMER_DEFS[i];
        Hammer::Create(i, d.dx, d.dy, HAMMER_FRAMES, d.dx / 2, d.dy / 2, HAMMER_POINTS[i], d.use, d.validate);
        Hammer_MapImages[i] = Img_Load("./images/gui/ingame/igi_hammer" + std::to_string(i + 1) + "_map.png",
                                       PLAT_IMG_DEFAULT);
    }
}

void Hammers_Reset()
{
    // Clears what belongs to one match. HAMMER_STATE, which says what the player owns, is left as
    // it is.
    Hammer_Status = 0;
    Hammer_IconFrame = Hammer_PreviewFrame = 0;
    Hammer_Points = 0;
    Hammer_PointsShown = 0;
    Match_Hammer_Points_OnWin = 0;
    Hammer3_MarkedKind = 0;
    // Slots past the count are already null, since Hammer3_Step clears each one as it takes it.
    for (int i = 0; i < Hammer3_QueueCount; ++i) Hammer3_Queue[i] = nullptr;
    Hammer3_QueueCount = 0;
    Hammer3_Timer = 0;
}

void Hammers_ResetMeter()
{
    Hammer_Points = 0;
    Hammer_PointsShown = 0;
}

void Hammers_SetState(int state)
{
    Hammer_Status = state;
    Hammer_PreviewFrame = 0;
    Hammer3_MarkedKind = 0;
    // The kinds are counted once, as the third hammer is taken up, so Hammer_Selected must be set
    // before this call.
    if (state == 2 && Hammer_Selected == 2) Hammer3_CountKinds();
}

void Hammers_OnMatch(int by_player)
{
    // Reads Match_Count, so it must run while that still describes the match just made. An early
    // return here also leaves the multiplier untouched.
    if (Spellsticked > 0 || HAMMER_STATE >= 3 || Match_Count < Match_MinLength) return;
    // A match of three earns one point and does not touch Score_Multiplier, so a multiplier
    // already running carries on. Longer matches overwrite it, even downward: a five after a six
    // takes it from 16 to 8.
    int points = 1;
    if (Match_Count >= 6) {
        points = 16;
        Score_Multiplier = 16;
        Snd_Play(Snd_FourGems, 0.8f * Board_FxVolume(), 1.0f, Mouse_X);
    } else if (Match_Count == 5) {
        points = 8;
        Score_Multiplier = 8;
        Snd_Play(Snd_FourGems, 0.6f * Board_FxVolume(), 1.5f, Mouse_X);
    } else if (Match_Count == 4) {
        points = 4;
        Score_Multiplier = 4;
        Snd_Play(Snd_FourGems, 0.3f * Board_FxVolume(), 2.0f, Mouse_X);
    }
    // sparks from the matched cells toward the hammers, more and larger for a longer match
    const int sparks = std::max((int)std::min(30.0f, 0.4f * (float)inst_FPS), 6);
    const float scale = Match_Count >= 6 ? 1.5f : Match_Count == 5 ? 1.0f : 0.75f;
    const float share = Match_Count >= 6 ? 1.5f : Match_Count == 5 ? 1.25f : 0.75f;
    Gfx_Spark9Burst(scale, (int)((float)sparks * share));
    float p = (float)points;
    // Matches not made by the player fill the meter more slowly, and slower still from 120 points
    // up. A five then gives 8 * 0.85 = 6.8 below 120, or 8.5 with the moves bonus; the cast below
    // drops the fraction, leaving 6 or 8.
    if (!by_player) p *= Hammer_Points < HAMMER_POINTS[1] ? 0.85f : 0.5f;
    p *= Hammer_PointsFactor;
    if (Style_Moves()) p *= 1.25f;
    Hammers_AddPoints((int)p, 0);
}

// The cap is tested before adding: a meter can pass its cap by one addition and comes back to it
// with the next.
void Hammers_AddPoints(int points, int silent)
{
    if (HAMMER_STATE >= 3) return;
    if (HAMMER_STATE == 2 || HAMMER_STATE == 1) {
        const int cap = MeterCap();
        // With a cap of 70, adding 16 at 69 gives 85, and the next call sets it back to 70 and
        // discards its own points.
        if (Hammer_Points >= cap) {
            Hammer_Points = cap;
            Hammer_PointsShown = (float)cap;
            return;
        }
    }
    const int old = Hammer_Points;
    Hammer_Points += points;
    // The gauge restarts from the old value, so the gain is seen to climb.
    Hammer_PointsShown = (float)old;
    if (!silent) ThresholdEffects(old, Hammer_Points);
}

int Hammers_MeterNotFull()
{
    // A player without hammers has no meter to fill, so it never counts as full.
    if (HAMMER_STATE >= 3) return 1;
    return Hammer_Points < MeterCap() ? 1 : 0;
}

int Hammers_BestForMeter()
{
    int best = -1;
    if (Hammer_Points >= HAMMER_POINTS[2]) best = 2;
    else if (Hammer_Points >= HAMMER_POINTS[1]) best = 1;
    else if (Hammer_Points >= HAMMER_POINTS[0]) best = 0;
    // Points can pass what the player owns: 130 points with only the first hammer would pick index
    // 1 and are held to 0. The minimum keeps -1, meaning none.
    if (HAMMER_STATE == 2) best = std::min(best, 0);
    else if (HAMMER_STATE == 1) best = std::min(best, 1);
    return best;
}

void Hammers_UpdateSelection()
{
    if (Spellsticked > 0 || HAMMER_STATE > 2) return;
    if (PlatInput_KeyDown(VK_ESCAPE) || Mouse_R_ShortClick) {
        // Escape or a right click puts a held hammer back without spending the meter.
        if (Hammer_Status == 2) Hammers_SetState(1);
        return;
    }
    const int best = Hammers_BestForMeter();
    if (best < 0) {
        // Too few points also takes a hammer out of the hand, not only out of the ready state.
        Hammer_Status = 0;
        Hammer_Selected = 0;
        return;
    }
    Hammer_Selected = best;
    // A held hammer stays held. Nothing here raises the status to 2; that takes a call to
    // Hammers_SetState.
    if (Hammer_Status != 2) Hammer_Status = 1;
}

void Hammers_HandleUse()
{
    if (Hammer_Status != 2 || Spellsticked > 0) return;
    Hammer* h = Hammers[std::clamp(Hammer_Selected, 0, HAMMERS - 1)];
    const int x = Cell_Hovered.x, y = Cell_Hovered.y;
    const bool release = Mouse_L_released || Drag_Release_Flag == 1;
    if (release && Mouse_in_Table && Board_PointerInGameZone()) {
        // Both signs of a release are cleared before the strike, so code that runs later in the
        // frame does not act on the same click.
        Drag_Release_Flag = 0;
        Mouse_L_released = 0;                // the strike takes the click
        // The result is not needed: each use function handles its own refusal and decides what
        // happens to the hammer.
        if (h && h->On_LeftUp) h->On_LeftUp(x, y);
        return;
    }
    if (PlatInput_KeyHit(VK_ESCAPE) > 0) {
        Hammers_SetState(1);
        return;
    }
    // The first hammer strikes a single cell and has no preview.
    if (Hammer_Selected == 1) Hammer2_PreviewCell(x, y);
    else if (Hammer_Selected == 2) Hammer3_Preview(x, y);
}

// ---- the three strikes ------------------------------------------------------------------------

int Hammer1_Validate(int x, int y)
{
    if (!Board_PointerInGameZone() || !Table_InBounds(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    if (Cell_IsDoorOrPortal(c)) return 0;
    const Piece* p = c->piece_id.get();
    if (!p || Piece_IsMoving(p) || p->color == PIECE_STOMPER) return 0;
    // The hammer's row in BLOW_RULES has no answer to frost, so frozen pieces must be turned away
    // here. The check also writes to Tut_Steps, so validating is not free of side effects.
    if (p->frozen > 0) {
        Tut_Steps[39].condition = GAME_MODE_INGAME;
        return 0;
    }
    return 1;
}

int Hammer1_Use(int x, int y)
{
    // Validation comes first because a strike changes the board. An item passes it but is spared
    // by Cell_Strike, so that result is tested too and the meter is not spent on nothing.
    if (!Hammer1_Validate(x, y) || Cell_Strike(x, y, BLOW_HAMMER) != BLOW_STRUCK) {
        Refuse(x, y);                        // the hammer stays in hand
        return 0;
    }
    StrikeDone(x, y);
    return 1;
}

int Hammer2_Validate(int x, int y)
{
    if (!Table_InBounds(x, y) || !Board_PointerInGameZone()) return 0;
    const Table_cell* c = Table[x][y];
    // A cell still closed from an earlier blow is refused as a centre until its delay has run out.
    if (c->void_ || Cell_IsDoorOrPortal(c) || c->busy_delay >= 1) return 0;
    const Piece* p = c->piece_id.get();
    if (!p || Piece_IsMoving(p)) return 0;
    // A bare item would be spared and the centre blow wasted. A frozen one is accepted, since the
    // cross thaws it. Stomper boxes pass as well, because the cross has an effect on them.
    if (p->color == PIECE_BDP && p->frozen <= 0) return 0;
    return 1;
}

// The outcome is dropped on purpose: neighbours may lie off the table or spare their piece, and
// Cell_Strike checks the bounds itself.
void Hammer2_HitCell(int x, int y) { Cell_Strike(x, y, BLOW_CROSS); }

// The neighbours are struck whether they are valid or not.
int Hammer2_Use(int x, int y)
{
    if (!Hammer2_Validate(x, y)) {
        Refuse(x, y);
        Hammers_SetState(1);                 // the cross goes back
        return 0;
    }
    Hammer2_HitCell(x, y);
    Hammer2_HitCell(x - 1, y);
    Hammer2_HitCell(x + 1, y);
    Hammer2_HitCell(x, y - 1);
    Hammer2_HitCell(x, y + 1);
    StrikeDone(x, y);
    return 1;
}

void Hammer2_PreviewCell(int x, int y)
{
    Hammer_PreviewFrame += 20.0f * Frame_dt_s;
    // the five cells' pieces lean toward the pointer
    const Point cells[5] = {{x, y}, {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const Point& c : cells) {
        if (!Table_InBounds(c.x, c.y)) continue;
        Piece* p = Table[c.x][c.y]->piece_id.get();
        if (!p || Piece_IsMoving(p)) continue;
        // Distance in screen pixels from the piece's centre to the pointer, hence the scroll
        // offset. 30 pixels to the right give a lean of 7, and from 48 on it stays at 12.
        const int dx = Mouse_X - (p->x + Cell_HalfDX - Screen_X);
        p->Rotation = std::clamp(dx / 4, -12, 12);
    }
}

int Hammer3_Validate(int x, int y)
{
    // Unlike the other two, this does not test the pointer's zone, because Hammer3_CountKinds
    // calls it for cells all over the room. Hammers_HandleUse has made that test before a strike.
    if (!Table_InBounds(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    if (c->void_ || Cell_IsDoorOrPortal(c) || c->busy_delay >= 1) return 0;
    const Piece* p = c->piece_id.get();
    if (!p || p->falling || p->swap_state || p->color == PIECE_STOMPER) return 0;
    return 1;
}

int Hammer3_Use(int x, int y)
{
    if (!Hammer3_Validate(x, y)) {
        Refuse(x, y);                        // the hammer stays in hand
        return 0;
    }
    Table_cell* c = Table[x][y];
    // Piece, kind, item type and box are read before the blows, which may remove or change them;
    // the choice of what to queue depends on what stood here first.
    const PieceRef struck = c->piece_id;
    const int kind = struck ? struck->color : 0;
    const int item_type = struck ? struck->bdp_type : 0;
    const bool boxed = c->proxy > 0;
    Hammer2_HitCell(x, y);
    Hammer2_HitCell(x - 1, y);
    Hammer2_HitCell(x + 1, y);
    Hammer2_HitCell(x, y - 1);
    Hammer2_HitCell(x, y + 1);
    // A box or board coin at the centre gives no colour to hunt for, so the effect is the 3 by 3
    // block around it. Any other piece queues its own kind across the whole room.
    if (boxed || !struck || kind == PIECE_COIN1 || kind == PIECE_COIN2) {
        for (int yy = y - 1; yy <= y + 1; ++yy)
            for (int xx = x - 1; xx <= x + 1; ++xx) {
                if (!Table_InBounds(xx, yy) || !Room::IsInsideCrt(xx, yy)) continue;
                Table_cell* n = Table[xx][yy];
                // The block includes the cells of the cross, so a box that survived the first blow
                // takes another here.
                if (n->proxy > 0) Box_Hit(xx, yy);
                else if (!n->piece_id) Cell_BreakTile(xx, yy, 1);
                else Queue(n->piece_id);
            }
    } else if (Room_crt_obj && Room_crt >= 0) {
        const Room& r = *Room_crt_obj;
        // The room's far edges are exclusive, and the rectangle is clipped to the table before any
        // cell is read.
        for (int yy = std::max(r.y_cell, 0); yy < std::min(r.y2_cell, Table_DY); ++yy)
            for (int xx = std::max(r.x_cell, 0); xx < std::min(r.x2_cell, Table_DX); ++xx) {
                const PieceRef& p = Table[xx][yy]->piece_id;
                if (!p || p->color != kind) continue;
                if (kind == PIECE_BDP && p->bdp_type != item_type) continue;
                // Pieces the cross has just struck may be queued too; Hammer3_Step sorts out those
                // that are gone.
                Queue(p);
            }
    }
    // Puts the first queued smash one step after the strike. The queue then runs on whatever the
    // hammer's status.
    Hammer3_Timer = HAMMER3_STEP_S;
    StrikeDone(x, y);
    return 1;
}

void Hammer3_Step()
{
    if (Hammer3_QueueCount <= 0) return;
    Hammer3_Timer -= Frame_dt_s;
    // A long frame catches up. With 0.025 s left and a frame of 0.06 s the timer falls to -0.035,
    // so two pieces are smashed and 0.015 s remains.
    while (Hammer3_Timer <= 0 && Hammer3_QueueCount > 0) {
        Hammer3_Timer += HAMMER3_STEP_S;
        const PieceRef p = Hammer3_Queue[--Hammer3_QueueCount];
        Hammer3_Queue[Hammer3_QueueCount] = nullptr;
        if (!p || p->state2 == 99) continue;
        const Point c = CellOf(p.get());
        // The board may have moved since queueing. A piece at rest is struck in the cell it now
        // occupies; one that is falling, swapping or no longer in the table is dropped, not tried
        // again.
        if (!Table_InBounds(c.x, c.y) || Table[c.x][c.y]->piece_id != p || p->falling || p->swap_state) continue;
        if (p->color == PIECE_BDP) continue;   // an item is collected by the items' own rules
        Piece_Smash(p, c.x, c.y);
        BreakTiles(c.x, c.y, TILE_LAYERS_PER_HIT);
    }
}

void Hammer3_CountKinds()
{
    for (int& n : Hammer3_KindCounts) n = 0;
    if (!Room_crt_obj || Room_crt < 0) return;
    const Room& r = *Room_crt_obj;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            const Piece* p = Table[x][y]->piece_id.get();
            // The colour range also guards the index into Hammer3_KindCounts. Pieces hidden under
            // a box or door are left out of the number shown.
            if (!p || p->color < 1 || p->color >= PIECE_RAINBOW || p->under_proxy || p->under_door) continue;
            if (!Hammer3_Validate(x, y)) continue;
            ++Hammer3_KindCounts[p->color];
        }
}

void Hammer3_Preview(int x, int y)
{
    // Cleared on each call, so the count beside the pointer vanishes when it leaves a countable
    // piece.
    Hammer3_MarkedKind = 0;
    if (!Table_InBounds(x, y) || !Mouse_in_Table) return;
    const Piece* p = Table[x][y]->piece_id.get();
    if (p && p->color >= 1 && p->color < PIECE_RAINBOW && Room::IsInsideCrt(x, y)) Hammer3_MarkedKind = p->color;
}

// ---- drawing ----------------------------------------------------------------------------------

void Hammers_DrawInHand()
{
    if (Hammer_Status != 2) return;
    const Hammer* h = Hammers[std::clamp(Hammer_Selected, 0, HAMMERS - 1)];
    if (!h) return;
    // Wraps at the frame count, so 21 frames at 20 a second loop in about a second.
    // Hammers_DrawIcon advances the same counter.
    Hammer_IconFrame = std::fmod(Hammer_IconFrame + 20.0f * Frame_dt_s, (float)std::max(h->img_no, 1));
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetRotation(-20.0f);
    PlatDraw_Image(h->img, (float)(Mouse_X - h->x / 2), (float)(Mouse_Y - h->y), (int)Hammer_IconFrame);
    PlatDraw_SetRotation(0);
    if (Hammer_Selected == 2 && Hammer3_MarkedKind > 0 && Hammer3_MarkedKind < PIECE_RAINBOW) {
        Font_Select(33);
        PlatDraw_SetColor(255, 240, 180);
        // This is the count from when the hammer was taken up, not a live one.
        Txt_DrawCentered("x" + std::to_string(Hammer3_KindCounts[Hammer3_MarkedKind]), Mouse_X + 40, Mouse_Y + 30);
        PlatDraw_SetColor(255, 255, 255);
    }
}

// A vertical ice gauge filling to the cap of the hammers owned, with marks at each hammer.
void Hammers_DrawMeter(int x, int y)
{
    constexpr int W = 14, H = 120;
    const float cap = (float)MeterCap();
    // Covers a share of the remaining gap, 30 percent in a 0.05 s frame. The limit of 1 stops a
    // long frame from overshooting.
    Hammer_PointsShown += ((float)Hammer_Points - Hammer_PointsShown) * std::min(6.0f * Frame_dt_s, 1.0f);
    // The clamp keeps the bar inside its frame when points exceed the cap.
    const float fill = std::clamp(Hammer_PointsShown / cap, 0.0f, 1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(0.6f);
    PlatDraw_SetColor(10, 20, 40);
    PlatDraw_Rect((float)x, (float)y, W, H, true);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetColor(90, 200, 255);
    const float h = fill * (float)H;
    // The height is taken off the bottom edge, so the bar grows upward.
    PlatDraw_Rect((float)x + 2, (float)y + H - h, W - 4, h, true);
    PlatDraw_SetColor(255, 230, 150);
    for (int t : HAMMER_POINTS)
        if ((float)t < cap) PlatDraw_Rect((float)x, (float)y + H - (float)t / cap * H, W, 2, true);
    PlatDraw_SetColor(200, 220, 240);
    PlatDraw_Rect((float)x, (float)y, W, H, false);
    PlatDraw_SetColor(255, 255, 255);
}

void Hammers_DrawIcon(int x, int y)
{
    if (HAMMER_STATE >= 3) return;
    const int best = Hammers_BestForMeter();
    // With nothing unlocked yet, the icon shows the strongest hammer owned: state 2 gives index 0,
    // state 0 gives index 2.
    const Hammer* h = Hammers[best >= 0 ? best : std::clamp(2 - HAMMER_STATE, 0, HAMMERS - 1)];
    if (!h) return;
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(Hammer_Status == 2 ? 0.4f : 1.0f);
    if (Hammer_Status >= 1) {
        Hammer_IconFrame = std::fmod(Hammer_IconFrame + 15.0f * Frame_dt_s, (float)std::max(h->img_no, 1));
        PlatDraw_Image(h->img, (float)x, (float)y, (int)Hammer_IconFrame);
    } else {
        PlatDraw_Image(h->img_gray, (float)x, (float)y, 0);
    }
    PlatDraw_SetAlpha(1.0f);
}

// ---- combo multiplier -------------------------------------------------------------------------

int Score_ApplyMult(int points)
{
    // Each scored match restarts the full three seconds, so a multiplier lasts as long as matches
    // keep coming within that time.
    Score_MultTimer = COMBO_MS;
    return points * Score_Multiplier;
}

void Combo_Update()
{
    // The timer runs only while there is a multiplier to lose.
    if (Score_Multiplier <= 1) return;
    Score_MultTimer -= (int)Frame_ms;
    if (Score_MultTimer <= 0) Score_Multiplier = 1;
}

void ScoreMult_Reset()
{
    Score_Multiplier = 1;
    Score_MultTimer = 0;
}

// ---- gem purse --------------------------------------------------------------------------------

// A kind outside 0..13 has no purse entry and is refused, a negative one too.
int GemPurse_Add(int kind, int amount, int silent)
{
    if (kind < 0 || kind >= GEM_KINDS || Relaxed_Mode == RELAXED_MATCH3_ONLY) return 0;
    // Counted before the capacity test, so gems a full purse refuses are still recorded as
    // gathered.
    if (amount > 0) GemPurse_Gathered[kind] += amount;
    const int tier = std::clamp(Treasure_Chest_Size, 0, PURSE_TIERS - 1);
    const int capacity = GemPurse_Capacity[tier];
    if (Match_ColorResSum + amount >= capacity) Treasure_Flash_Timer += 500;
    if (!silent) {
        // Fullness is tested before adding, so one addition may overshoot: 2990 plus 50 goes to
        // 3040 in a purse of 3000, and the next gain is refused. Silent calls skip both refusals.
        if (Match_ColorResSum >= capacity && amount > 0) return 0;
        if (GemPurse_Counts[kind] <= 0 && amount < 0) return 0;
    }
    GemPurse_Counts[kind] = std::max(GemPurse_Counts[kind] + amount, 0);
    // The closing sound belongs to the one addition that crosses the capacity.
    if (!silent && Match_ColorResSum < capacity && Match_ColorResSum + amount >= capacity) {
        Sound s = tier == 0 ? Snd_TreasureBagClose : tier == 1 ? Snd_TreasureChestClose : Snd_ChestClose;
        Snd_Play(s, Board_FxVolume(), 1.0f, Mouse_X);
    }
    Match_ColorResSum = std::max(Match_ColorResSum + amount, 0);
    return 1;
}

int GemPurse_InitCapacity()
{
    const int caps[PURSE_TIERS] = {3000, 4000, 5000, 7000};
    for (int i = 0; i < PURSE_TIERS; ++i) GemPurse_Capacity[i] = caps[i];
    // Also wipes the gathered totals, so calling this during a match loses them.
    for (int& g : GemPurse_Gathered) g = 0;
    return 0;
}

void GemPurse_Reset()
{
    for (int& n : GemPurse_Counts) n = 0;
    GemPurse_InitCapacity();
}
