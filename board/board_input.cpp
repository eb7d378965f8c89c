// board/board_input.cpp — the player's pointer on the board: select a piece, swap it by a second
// click on a neighbour or by dragging onto one, launch a snowball, collect a timed coin, click a door.
#include "board/board_play.h"

#include "board/board_ingame.h"
#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_random.h"
#include "spells/spells.h"
#include "board/board_local.h"
#include "core/gui.h"

#include <cstdlib>


namespace {

constexpr int DRAG_SWAP_PIXELS = 4;         // a drag of more than this swaps onto a neighbour
constexpr int DOOR_CLICK_CYCLES = 16;       // door opening animation cycles
constexpr int DOOR_CLICK_FPS    = 200;
constexpr float SWAP_START_SPEED = 200.0f;  // px/s of both pieces when a swap starts


// Only the low bytes of door_data and portal_data count here: a door_data of 0x100 leaves the cell
// free, and a portal low byte of 2 does not lock it, since only 1 does.
bool CellLocked(const Table_cell* c)
{
    return c->proxy > 0 || (c->door_data & 0xFF) != 0 || (c->portal_data & 0xFF) == 1;
}


// Compares coordinates only and says nothing of whether a selection exists, so callers test
// Cell_Selected first.
bool HoveredIsSelected()
{
    return Cell_Hovered.x == Cell_SelectedPos.x && Cell_Hovered.y == Cell_SelectedPos.y;
}

} // namespace

// Each refusal returns before anything is written, so an earlier selection survives a click on a
// locked, empty, shielded or frozen cell.
void Cell_Select()
{
    const int x = Cell_Hovered.x, y = Cell_Hovered.y;
    if (!Table_InBounds(x, y)) return;
    const Table_cell* c = Table[x][y];
    if (CellLocked(c)) return;
    const Piece* p = c->piece_id.get();
    if (!p || p->shields_count > 0 || p->frozen > 0) return;
    Cell_SelectedPos = Cell_Hovered;
    Cell_Selected = 1;
    Snd_Play(Snd_ClickGem, Board_FxVolume(), PlatRand_Float(1.0f, 1.1f), Mouse_X);
    Autoscroll_VX = Autoscroll_VY = 0;
}

// Returns 1 once a swap has begun. Every check comes before the first write, so a 0 leaves both
// pieces and the selection as they were and the caller may try something else.
int Swap_Start()
{
    const int x1 = Cell_SelectedPos.x, y1 = Cell_SelectedPos.y;
    const int x2 = Cell_Hovered.x, y2 = Cell_Hovered.y;
    if (!Table_InBounds(x1, y1) || !Table_InBounds(x2, y2)) return 0;
    Table_cell* c1 = Table[x1][y1];
    Table_cell* c2 = Table[x2][y2];
    if (CellLocked(c1) || CellLocked(c2)) return 0;
    // Exactly one step along one axis: a diagonal neighbour gives 1 + 1 = 2 and the same cell
    // gives 0, both refused.
    if (std::abs(x2 - x1) + std::abs(y2 - y1) != 1) return 0;
    const PieceRef p1 = c1->piece_id, p2 = c2->piece_id;
    if (!p1 || !p2) return 0;
    if (!Piece_IsSwappable(p1) || !Piece_IsSwappable(p2)) return 0;

    Mouse_L_Hold_Count = 0;
    Cell_Selected = 0;
    // The selected piece carries the record of the swap (partner, direction, distance, both
    // cells); the other one gets only its state and the shared speed.
    p1->swap_state = 1;
    p2->swap_state = 3;
    p1->swap_pair = p2;
    // One axis is always 0. With p1 at x 3 and p2 at x 2 the direction is (-1, 0) and the distance
    // below is Cell_DX; a vertical swap takes Cell_DY.
    if (p2->x < p1->x) { p1->swap_dir_x = -1; p1->swap_dir_y = 0; }
    else if (p2->x > p1->x) { p1->swap_dir_x = 1; p1->swap_dir_y = 0; }
    else if (p2->y < p1->y) { p1->swap_dir_x = 0; p1->swap_dir_y = -1; }
    else { p1->swap_dir_x = 0; p1->swap_dir_y = 1; }
    p1->swap_dist = (float)(p1->swap_dir_x != 0 ? Cell_DX : Cell_DY);
    p1->x_cell_src = x1;
    p1->y_cell_src = y1;
    p1->x_cell_dest = x2;
    p1->y_cell_dest = y2;
    p1->speed = p2->speed = SWAP_START_SPEED;
    return 1;
}

// A nonzero `simulated` acts as a press on the hovered cell: it skips the pointer, zone and door
// tests and never launches a snowball, but still collects timed pieces, selects and swaps.
void Board_HandleInput(int simulated)
{
    if (IngameIntro_On) return;
    if (!Mouse_in_Table && !simulated) {
        Drag_Armed = 0;
        return;
    }
    if (Spellsticked > 0 && !Board_PointerInGameZone()) return;

    const int moved = simulated ? 1 : mouse_moved;
    const int released = simulated ? 0 : Mouse_L_released;
    // With the flag set, a release is handled as a press. The flag is cleared at once, so it
    // serves a single release.
    const bool drag_release = released && Drag_Release_Flag == 1;
    if (drag_release) Drag_Release_Flag = 0;

    if (Spell_IsRunning(SPELL_BOARD_HOLD)) return;
    // Runs on both press and release; a 0 from the spells ends the handling here, before the board
    // reacts.
    if ((mouse_left_pushed || Mouse_L_released) && !Spells_OnTableClick()) return;
    if (mouse_L_state) {
        Autoscroll_X *= 0.5f;
        Autoscroll_Y *= 0.5f;
    }

    const bool press = mouse_left_pushed || simulated || drag_release;
    if (press) {
        if (!simulated) {
            Scroll_DragFactor = Touch_screen_ready && Touch_Flags == 0x19 ? 0.5f : 3.0f;
            if (Mouse_X <= GameZone_X || Mouse_Y <= GameZone_Y || Mouse_X > GameZone_X + gamezone_dx
                || Mouse_Y > GameZone_Y + gamezone_dy) {
                Drag_Release_Flag = 0;
                return;
            }
            if (Mouse_OutsideRoom) return;
            // Hover coordinates that add up to 0 mean no door.
            if (Door_HoverX + Door_HoverY != 0 && Table_InBounds(Door_HoverX, Door_HoverY)) {
                Spells_CancelHeld();
                Table_cell* d = Table[Door_HoverX][Door_HoverY];
                d->Cycle_Cnt = DOOR_CLICK_CYCLES;
                d->img_id = 0;
                d->delay_timer = DOOR_CLICK_FPS;
                d->anim_timer = DOOR_CLICK_FPS;
                Gfx_SquareHighlight(Table_X0 + Door_HoverX * Cell_DX + Cell_HalfDX,
                                    Table_Y0 + Door_HoverY * Cell_DY + Cell_HalfDY, 1);
                return;
            }
        }
        const int hx = Cell_Hovered.x, hy = Cell_Hovered.y;
        if (Table_InBounds(hx, hy)) {
            const PieceRef p = Table[hx][hy]->piece_id;
            if (p && p->color == PIECE_SNOWBALL && !simulated) {
                // A frozen snowball answers with sparks and a sound only; no move is spent.
                if (p->frozen > 0) {
                    Gfx_EmitCircle(4, Mouse_X, Mouse_Y, -1, 1.0f, 255, 80, 80, img_spark6, 100, 50);
                    Snd_PlayEventAt(7, 0.5f * Board_FxVolume(), 1.0f, Mouse_X, Mouse_Y, 0);
                } else {
                    Snowball_Launch(hx, hy, -1);
                    Board_ScrollTo(hx, hy);
                    if (Style_Moves()) Moves_Add(-1);
                }
                return;
            }
            if (p && (p->color == PIECE_TIMED_MANA || p->color == PIECE_TIMED_COIN1 || p->color == PIECE_TIMED_COIN2)) {
                Coin_Collect(p, hx, hy);
                Board_ScrollTo(hx, hy);
                return;
            }
        }
        // a hammer in hand strikes on the release: the press selects nothing to swap with later
        if (Hammer_Status == 2) return;
        // With no spell held, a press selects, re-arms the drag on the selected piece, swaps with
        // a neighbour, or, when the swap is refused, tries to select the new cell instead.
        if (Spellsticked == 0) {
            if (!Cell_Selected) {
                Cell_Select();
                Drag_Armed = 1;
            } else if (HoveredIsSelected()) {
                Drag_Armed = 1;
            } else if (Swap_Start()) {
                Cell_Selected = 0;
            } else {
                Cell_Select();
                Drag_Armed = 1;
            }
        }
        return;
    }

    // a drag swaps only a piece that is selected: a press on a piece that may not be selected arms
    // the drag too, and the selection it leaves behind is an old one
    if (moved > DRAG_SWAP_PIXELS && !released && Drag_Armed && Cell_Selected && !HoveredIsSelected()
        && Swap_Start()) {
        // Disarming limits one drag to one swap. A refused swap leaves the drag armed, so a later
        // call can still succeed; a movement of 4 is too short, 5 is enough.
        Drag_Armed = 0;
        Cell_Selected = 0;
    }
    if (released) Drag_Armed = 0;
}
