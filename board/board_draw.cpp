// board/board_draw.cpp — the board of the match-3 mode on the screen, every frame: the cells with
// their tiles, the completed-room look, portals, doors and the border of void cells; the pieces
// with their animations, bounce, glow, fades and overlays; the boxes over them; the fog on top.
// Drawing also keeps the per-frame state the rest of the board reads: fog weights, the visible extent of the
// current room, the door animations and the room change a clicked door starts, the fading out and
// removal of spent pieces. All positions are screen pixels: board pixel minus the view.
#include "board/board_ingame.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"
#include "spells/spells.h"
#include "board/board_local.h"

// Board_DrawCells sets this for a cell just before drawing it, and the cell helpers multiply their
// own fades into it, so those helpers rely on being called from inside that loop.
float Cell_DrawAlpha = 1.0f;
// Inclusive bounds in cells. Board_DrawCells can only widen them, so they shrink only after
// Board_ResetVisibleBounds. After a reset with no cell of the current room found, the minimum
// stays TABLE_SIZE, above the maximum of 0.
int   Min_X_Vis = 0, Max_X_Vis = 0, Min_Y_Vis = 0, Max_Y_Vis = 0;
int   Img_CellAnim_Frames = 48;
// Frame counts for DrawTile: index 0 is the bare tile, 1 a single layer, 2 two layers or more. A
// cell whose img_id has reached the count is left undrawn.
int   TileImg_Params[TILE_IMAGE_KINDS] = {25, 25, 25};
int   Door_NearestX = 0, Door_NearestY = 0;
// Doubles as the "no door found" value. Each Board_DrawCells call resets the distance but not
// Door_NearestX and Door_NearestY, so those two mean something only when the distance is below
// this.
int   Door_NearestDist = 1000000;

namespace {

// While the count holds exactly this value the room change is still pending; DoorAnimate lowers it
// by one when it starts the change, which keeps the change from starting twice.
constexpr int   DOOR_CLICK_CYCLES      = 16;     // Cycle_Cnt of a door just clicked
constexpr float DOOR_CLICK_OPEN_FRAME  = 16.0f;  // the room change starts at this arrow frame
constexpr float DOOR_ARROW_FRAMES      = 32.0f;
constexpr float DOOR_FRAME_COUNT       = 10.0f;
constexpr int   DOOR_HOVER_PIXELS      = 42;
constexpr int   ROOM_SCROLL_END        = 700;
constexpr int   BORDER_OTHER_ROOM      = 0xFF4040;
constexpr int   BORDER_CURRENT_ROOM    = 0xFFFFFF;
constexpr int   SPARKLE_ROOM_TILES     = 21;     // sparkles start below this many tile layers in the room
constexpr int   BOX_FRAME_MS           = 70;
constexpr int   LOCKING_BOX_FRAMES     = 8;
constexpr int   BOX_FRAMES             = 6;
constexpr int   PIECE_FRAME_LIMIT      = 150;
constexpr int   STOMPER_LOOP_FRAMES    = 16;
constexpr int   STOMPER_HIT_END_FRAME  = 24;
constexpr int   COIN_FADE_START_MS     = 4000;
// A marker stored in Fade_speed, not a speed. It is assigned and then compared exactly, so no
// arithmetic may be done on a Fade_speed that holds it.
constexpr float PIECE_REMOVE_MARK      = -997.0f;
constexpr int   CRACKLE_FRAMES         = 32;
constexpr int   CRACKLE_FRAME_MS       = 20;
constexpr float OVERLAY_FRAMES         = 32.0f;
constexpr int   LIGHT_COLUMN_PERIOD    = 48;     // pixels between the arrows of an item's light column
constexpr int   ITEM_ZONE_INSET        = 64;

// Gem colours of the key items' light columns, by gem kind 1..14 (the effect layer's gem colour
// table takes these over when it exists).
constexpr Rgb GEM_COLOURS[14] = {
    {230, 60, 60},  {60, 140, 240}, {70, 200, 90},  {240, 210, 60}, {190, 90, 230}, {250, 140, 40},
    {230, 230, 240}, {60, 210, 210}, {240, 110, 170}, {150, 100, 60}, {255, 215, 0},  {120, 120, 140},
    {140, 230, 60},  {90, 70, 200},
};


int ScreenX(int x) { return Table_X0 + x * Cell_DX - Screen_X; }
int ScreenY(int y) { return Table_Y0 + y * Cell_DY - Screen_Y; }

// A cell whose corner lies more than one cell outside the screen is not drawn.
bool CellOnScreen(int sx, int sy)
{
    // The extra cell on each side leaves room for images that reach beyond their own cell.
    return sx >= -Cell_DX && sy >= -Cell_DY && sx <= screen_dx + Cell_DX && sy <= screen_dy + Cell_DY;
}

// The test on Room_crt matters when no room is current: with both ids at -1 the comparison alone
// would count cells without a room as current.
bool InCurrentRoom(const Table_cell* c) { return Room_crt >= 0 && c->room_id == Room_crt; }

bool RoomCompleted(int room)
{
    return room >= 0 && room < ROOMS_MAX && Rooms_Completed[room] != 0;
}

// The reveal gives each cell its own alpha while it runs.
float RevealAlpha(int x, int y)
{
    if (!IngameIntro_On) return Global_Alpha;
    // During the intro the reveal value replaces Global_Alpha rather than multiplying it, and
    // negative values count as fully transparent.
    return std::max(IntroReveal_Get(x, y, 0), 0.0f);
}

// Images whose handle is a corner but which the board places by their centre are drawn centred.
void DrawCentred(PlatImage* img, float cx, float cy, int frame)
{
    if (!img) return;
    const float hx = PlatDraw_HandleX(img), hy = PlatDraw_HandleY(img);
    const float mx = PlatDraw_ImageWidth(img) * 0.5f, my = PlatDraw_ImageHeight(img) * 0.5f;
    // An image whose handle is already its centre is drawn directly, which saves changing the
    // handle twice.
    if (hx == mx && hy == my) {
        PlatDraw_Image(img, cx, cy, frame);
        return;
    }
    PlatDraw_SetHandle(img, mx, my);
    PlatDraw_Image(img, cx, cy, frame);
    // The handle belongs to the image, not to this draw, so it is put back for other code that
    // places the same image by its corner.
    PlatDraw_SetHandle(img, hx, hy);
}

int FogAt(int x, int y)
{
    // A position outside the table reads the nearest edge cell, so fog at the rim counts as going
    // on beyond it. The clamp needs a table of at least one cell each way.
    x = std::clamp(x, 0, Table_DX - 1);
    y = std::clamp(y, 0, Table_DY - 1);
    return Table[x][y]->fow != 0 ? 1 : 0;
}

// The animation of a clicked door; at its middle the room change starts.
void DoorAnimate(Table_cell* c)
{
    const float dt = Frame_dt_s;
    // For a clicked door delay_timer is a speed in frames per second, while AnimateCompleted uses
    // the same field as a period in milliseconds. The speed falls by 300 a second down to 50: at
    // 200 with a 0.02 s frame the arrow moves 4 frames and the speed becomes 194.
    c->img_id += (float)c->delay_timer * dt;
    c->delay_timer = (int)std::max((float)c->delay_timer - 300.0f * dt, 50.0f);
    c->img2_id += 50.0f * dt;
    if (c->img2_id >= DOOR_FRAME_COUNT) c->img2_id = 0;
    if (c->Cycle_Cnt == DOOR_CLICK_CYCLES) {
        // The arrow must first run up to the middle frame; until then each call ends here and the
        // click count stays untouched.
        if (c->img_id < DOOR_CLICK_OPEN_FRAME) return;
        Door_clicked = 1;
        Autoscroll_VX = Autoscroll_VY = 0;
        Autoscroll_X = Autoscroll_Y = 0;
        // Leaving the pending value here makes later frames skip this block and go on to the
        // closing cycles below.
        c->Cycle_Cnt = DOOR_CLICK_CYCLES - 1;
        int target = Door_TargetRoom(c->door_data);
        // a target the room table does not hold, the count itself included, stays in this room
        if (target >= Rooms_Count || target >= ROOMS_MAX || !Rooms_Table[target]) {
            Snd_PlayEventAt(7, Board_FxVolume(), 1.0f, Mouse_X, Mouse_Y, 0);
            target = Room_crt;
        }
        if (Tutorial_crt == 52) Tut_Close(1, 1);
        Room::ChangeStart(target, 0);
        Snd_Play(Snd_RoomChange, Board_FxVolume(), 1.0f, Mouse_X);
        return;
    }
    // After the change has started, each full run of the arrow uses up one cycle. The first run is
    // shorter, because img_id goes on from the middle frame instead of from 0.
    if (c->img_id >= DOOR_ARROW_FRAMES) {
        c->img_id = 0;
        --c->Cycle_Cnt;
    }
    // Leftover cycles do not outlive the scroll: once Room_Scrolling is clear, the arrow goes back
    // to frame 0 and Board_DrawCells stops calling this function.
    if (c->Cycle_Cnt <= 0 || !Room_Scrolling) {
        c->Cycle_Cnt = 0;
        c->img_id = 0;
    }
}

// The frames of the completed-cell animation.
void AnimateCompleted(Table_cell* c)
{
    // delay_timer is the frame period in milliseconds. The animation moves at most one frame per
    // call, so a long frame slows it down rather than skipping images.
    c->anim_timer -= (int)Frame_ms;
    if (c->anim_timer <= 0) {
        c->anim_timer = c->delay_timer;
        c->img_id += 1.0f;
        if (c->img_id >= (float)Img_CellAnim_Frames) c->img_id = 0;
    }
}

void DrawTile(PlatImage* img, int frames, const Table_cell* c, int sx, int sy)
{
    if (c->img_id < (float)frames) PlatDraw_Image(img, (float)sx, (float)sy, (int)c->img_id);
}

// The last tiles of the room sparkle now and then, more the fewer are left.
void TileSparkle(Table_cell* c, int x, int y)
{
    // The countdown below stands still while any of these conditions blocks it, so a pause or a
    // scroll delays the next sparkle instead of using it up.
    if (c->background <= 0 || Game_Mode != GAME_MODE_INGAME || Room_TilesLeft >= SPARKLE_ROOM_TILES) return;
    if (!InCurrentRoom(c) || Room_Scrolling || Game_paused) return;
    c->DelayEffect -= (int)Frame_ms;
    if (c->DelayEffect >= 1) return;
    const int m = std::max(Room_TilesLeft, 2);
    // The wait grows with the tiles left: with 2 or fewer it lies between 1600 and 3600 ms, with
    // 20 between 16000 and 18000 ms.
    c->DelayEffect = PlatRand_Int(m * 800, m * 800 + 2000);
    // the fewer tiles are left, the more pulses and star sparkles, in a yellowish white
    const int left = Room_TilesLeft;
    // With 4 tiles left this gives 3 pulses at alpha 0.7 and 9 stars; with 15 left, one pulse at
    // 0.3 and no stars.
    const int pulses = left <= 2 ? 6 : left <= 5 ? 3 : left <= 10 ? 2 : 1;
    const float alpha = left <= 2 ? 1.0f : left <= 5 ? 0.7f : left <= 10 ? 0.5f : 0.3f;
    const int stars = left <= 2 ? 49 : left <= 5 ? 9 : left <= 10 ? 2 : 0;
    // These are board pixels. The hint takes them as they are, while the star ring below gets them
    // with the view subtracted.
    const int cx = Table_X0 + x * Cell_DX + Cell_HalfDX, cy = Table_Y0 + y * Cell_DY + Cell_HalfDY;
    Gfx_RemainTilesHint(cx, cy, pulses, alpha, 255, 250, 200);
    if (stars > 0) Gfx_StarRingRandom(cx - Screen_X, cy - Screen_Y, 0, stars, Cell_DX, GFX_SPRITE);
}

void DrawPlayableCell(Table_cell* c, int x, int y, int sx, int sy)
{
    // A positive background is the number of layers left, 0 is a bare tile, -1 a cell fading to
    // the completed look and -2 a completed one. Values below -2 reach the default branch and draw
    // no tile.
    switch (c->background) {
    case -2:
        AnimateCompleted(c);
        PlatDraw_Image(img_tile_completed, (float)sx, (float)sy, (int)c->img_id);
        break;
    case -1:
        // The frame comes from a 5 by 5 pattern that repeats over the board: cell (7, 3) gives 2 +
        // 3 * 5 = 17.
        PlatDraw_Image(img_tile_empty, (float)sx, (float)sy, (x % 5) + (y % 5) * 5);
        // Here DelayEffect is the wait before the fade begins, so cells given different waits
        // change one after another. The same field times the sparkles of cells that still have
        // layers.
        c->DelayEffect -= (int)Frame_ms;
        if (c->DelayEffect < 1) {
            // From 0 the fade takes a little under 3 seconds. Board_DrawBoxes reads
            // alpha_completed too, so the foreground over the cell appears in step with it.
            c->alpha_completed = std::min(c->alpha_completed + 0.35f * Frame_dt_s, 1.0f);
            AnimateCompleted(c);
            // Board_DrawCells picks solid blending for a fully opaque cell, but this layer has to
            // mix with the empty tile just drawn beneath it.
            PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
            PlatDraw_SetAlpha(c->alpha_completed * Cell_DrawAlpha);
            PlatDraw_Image(img_tile_completed, (float)sx, (float)sy, (int)c->img_id);
            PlatDraw_SetAlpha(Cell_DrawAlpha);
            // From the next frame on the cell takes the -2 branch, which leaves out the empty tile
            // underneath, so the switch has to wait until the completed tile covers it fully.
            if (c->alpha_completed >= 1.0f) c->background = -2;
        }
        break;
    case 0: DrawTile(img_tile_empty, TileImg_Params[0], c, sx, sy); break;
    case 1: DrawTile(Img_TileTexture, TileImg_Params[1], c, sx, sy); break;
    default:
        // ice of two layers or more: a thicker ice still has to be broken, so it is shown
        if (c->background >= 2) DrawTile(img_tiles2_v10, TileImg_Params[2], c, sx, sy);
        break;
    }
    // Portal_Draw sets no scale of its own: here it uses the screen zoom set for the tile, while
    // under a door it runs at scale 1. The scale is therefore reset only after this call.
    if (c->portal_data != 0) Portal_Draw(x, y, Cell_DrawAlpha);
    PlatDraw_SetScale(1.0f, 1.0f);
    TileSparkle(c, x, y);
    if (Cell_Selected == 1 && Cell_SelectedPos.x == x && Cell_SelectedPos.y == y) {
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_Image(img_tile_selected, (float)sx, (float)sy, 0);
    }
}

// The border of a void cell, in the look of its room; completed cells fade to the plain look.
void DrawVoidBorder(Table_cell* c, int sx, int sy)
{
    int colour = InCurrentRoom(c) ? BORDER_CURRENT_ROOM : BORDER_OTHER_ROOM;
    // While the room slides, this colour replaces both room colours for each void cell. It runs
    // from 0xFF0000 to 0xFFBFBF, since 49087 is 0xBFBF, and the cap holds it there once the
    // progress passes 700.
    if (Room_Scrolling)                      // red to pink as one packed value, as the room slides
        colour = (int)(16711680.0f + 49087.0f * std::min(Room_ScrollProgress, (float)ROOM_SCROLL_END)
                                     / (float)ROOM_SCROLL_END);
    // Three looks alternate by room number, so room 4 gets style 1. Cells without a room take the
    // plain style 3, which also avoids a negative remainder.
    const int style = c->room_id < 0 ? 3 : c->room_id % 3;
    if (c->background == -1) {
        // Two draws cross-fade: the room's style goes out as the plain one comes in, over a little
        // more than 3 seconds from 0.
        c->alpha_completed = std::min(c->alpha_completed + 0.3f * Frame_dt_s, 1.0f);
        BorderSlot::DrawCell(sx, sy, c->border_ne, c->border_se, c->border_sw, c->border_nw, c->border_sides,
                             1.0f - c->alpha_completed, colour, style, 0);
        BorderSlot::DrawCell(sx, sy, c->border_ne, c->border_se, c->border_sw, c->border_nw, c->border_sides,
                             c->alpha_completed * Cell_DrawAlpha, colour, 3, 0);
        if (c->alpha_completed >= 1.0f) c->background = -2;
    } else if (c->background == -2) {
        // alpha_completed still scales the border here, so a cell set straight to -2 needs that
        // field at 1 to show its border in full.
        BorderSlot::DrawCell(sx, sy, c->border_ne, c->border_se, c->border_sw, c->border_nw, c->border_sides,
                             c->alpha_completed * Cell_DrawAlpha, colour, 3, 0);
    } else {
        BorderSlot::DrawCell(sx, sy, c->border_ne, c->border_se, c->border_sw, c->border_nw, c->border_sides,
                             Cell_DrawAlpha, colour, style, 0);
    }
}

void DrawVoidDoor(Table_cell* c, int x, int y, int sx, int sy)
{
    if (InCurrentRoom(c)) {
        const int cx = sx + Cell_HalfDX, cy = sy + Cell_HalfDY;
        const long dx = Mouse_X - cx, dy = Mouse_Y - cy;
        // Comparing squares avoids a square root: an offset of (29, 29) gives 1682, inside the
        // limit of 1764, while (30, 30) gives 1800, outside. A portal whose low byte is 1 gets no
        // hover spin.
        if (dx * dx + dy * dy <= (long)DOOR_HOVER_PIXELS * DOOR_HOVER_PIXELS && (c->portal_data & 0xFF) != 1) {
            c->img2_id += 45.0f * Frame_dt_s;
            if (c->img2_id >= DOOR_FRAME_COUNT) c->img2_id = 0;
        }
        PlatDraw_SetColor(255, 255, 255);
        // Door_Draw tests for an alpha of exactly 1 before it adds its highlight, so this value
        // does more than set the opacity. It also means that a door of the current room ignores
        // the reveal alpha.
        Door_Draw(x, y, 1.0f);
    } else {
        PlatDraw_SetColor(255, 200, 130);
        Door_Draw(x, y, 0.9f * Global_Alpha);
        PlatDraw_SetColor(255, 255, 255);
    }
    if (c->portal_data != 0) Portal_Draw(x, y, Cell_DrawAlpha);
}

// ---- pieces --------------------------------------------------------------------------------

// The cell a piece stands in, by its centre.
Point PieceCell(const Piece* p)
{
    if (Cell_DX <= 0 || Cell_DY <= 0) return Point{-1, -1};
    // Adding half a cell picks the cell nearest to the piece's corner position: with 64-pixel
    // cells an offset of 40 gives (40 + 32) / 64 = 1.
    const int px = p->x - Table_X0 + Cell_HalfDX, py = p->y - Table_Y0 + Cell_HalfDY;
    // This has to be tested before dividing, because integer division rounds toward zero and would
    // put a small negative offset into cell 0. The far side is not tested, so callers check
    // Table_InBounds.
    if (px < 0 || py < 0) return Point{-1, -1};
    return Point{px / Cell_DX, py / Cell_DY};
}

bool PieceInCurrentRoom(const Piece* p)
{
    const Point c = PieceCell(p);
    return Table_InBounds(c.x, c.y) && Room::IsInsideCrt(c.x, c.y);
}

bool IsCoinOrBottle(int kind)
{
    return kind == PIECE_COIN1 || kind == PIECE_COIN2 || kind == PIECE_TIMED_MANA
           || kind == PIECE_TIMED_COIN1 || kind == PIECE_TIMED_COIN2;
}

float PerSecond(int period_ms, float factor)
{
    // A period of 50 ms with factor 1 gives 20 frames a second. A period of zero or less gives 0,
    // which stops the animation instead of dividing by zero.
    return period_ms > 0 ? 1000.0f * factor / (float)period_ms : 0.0f;
}

void AnimateStomper(Piece* p)
{
    const float dt = Frame_dt_s;
    const float last = (float)std::max(p->img_count - 1, 0);
    // State 1 plays once and holds the last frame, 0 loops over the first frames, and 3 plays at
    // half speed and then returns to state 0 with the counter at 8. State 2 falls to the default
    // and holds frame 0.
    switch (p->spelldata_state) {
    case 1:
        p->image_id = std::min(p->image_id + 0.9f * PerSecond(p->anim_period, 1.0f) * dt, last);
        break;
    case 0:
        p->image_id = Anim_Advance(p->image_id, STOMPER_LOOP_FRAMES, (int)PerSecond(p->anim_period, 1.0f), 1);
        break;
    case 3:
        p->image_id += PerSecond(p->anim_period, 0.5f) * dt;
        if (p->image_id >= STOMPER_HIT_END_FRAME) {
            p->spelldata_state = 0;
            p->spelldata_counter = 8;
            p->image_id = 0;
        }
        break;
    default: p->image_id = 0; break;
    }
    // Keeps the tutorial step's position on the stomper. With several stompers the last one
    // animated in the frame decides it.
    Tut_Steps[30].x = p->x + Cell_HalfDX - Screen_X;
    Tut_Steps[30].y = p->y + Cell_HalfDY - Screen_Y;
}

void AnimatePiece(Piece* p)
{
    if (p->under_proxy || p->under_door) return;
    const float a = p->CanBeAnimated();
    if (a <= 0) return;
    const Point cell = PieceCell(p);
    const bool hovered = Mouse_in_Table && cell.x == Cell_Hovered.x && cell.y == Cell_Hovered.y;
    // The swing pulls Rotation toward a pulsing target. The step is cut to a whole number, so with
    // the 0.05 factor a difference below 20 moves nothing.
    if (hovered && p->state2 != 99 && p->bdp_type == 0 && p->color != PIECE_STOMPER) {
        if (p->color <= PIECE_RAINBOW) p->Rotation += (int)((80.0f * Pulse_Cos - (float)p->Rotation) * 0.05f);
        else p->Rotation += (int)((100.0f * Pulse_Cos - (float)p->Rotation) * 0.10f);
    }
    if (p->color == PIECE_STOMPER) {
        AnimateStomper(p);
        return;
    }
    // This also runs for a hovered piece, so its swing is damped in the same frame. Truncation
    // brings a small tilt fully back to 0 (10, 9, 8 and so on) instead of letting it linger.
    p->Rotation = (int)((float)p->Rotation * (p->anim_direction == 0 ? 0.92f : 0.94f));
    // With SLOW_PC set, ordinary pieces hold frame 0, while items, coins and bottles stay
    // animated.
    if (SLOW_PC == 0 || p->bdp_type != 0 || IsCoinOrBottle(p->color)) {
        const float fps = PerSecond(p->anim_period, a);
        // Direction 0 loops. Otherwise the frames run to the last one and back, and the sign of
        // anim_direction flips at each end.
        if (p->anim_direction == 0) {
            p->image_id = Anim_Advance(p->image_id, p->img_count, (int)fps, 1);
        } else if (p->anim_direction > 0) {
            p->image_id += fps * Frame_dt_s;
            if (p->image_id >= (float)(p->img_count - 1)) {
                p->image_id = (float)std::max(p->img_count - 1, 0);
                p->anim_direction = -1;
            }
        } else {
            p->image_id -= fps * a * Frame_dt_s;
            if (p->image_id <= 0) {
                p->image_id = 0;
                p->anim_direction = 1;
            }
        }
    } else {
        p->image_id = 0;
    }
}

void BouncePiece(Piece* p)
{
    if (p->bounce_step <= 0) return;
    const float dt = Frame_dt_s;
    bool ended;
    // Even steps drive the timer up toward bounce_timer and odd steps bring it back down, so one
    // full bounce takes two steps. The timer's share of bounce_timer gives the offset applied at
    // the end of this function.
    if (p->bounce_step % 2 == 0) {
        p->bounce_cur_timer += (1.0f + p->bounce_acc_timer) * dt;
        p->bounce_acc_timer = std::max(p->bounce_acc_timer - dt, 0.0f);
        ended = p->bounce_cur_timer > p->bounce_timer;
    } else {
        p->bounce_cur_timer -= (1.0f + p->bounce_acc_timer) * dt;
        if (p->bounce_cur_timer > 0) p->bounce_acc_timer = std::min(p->bounce_acc_timer + dt, 10000.0f);
        else p->bounce_acc_timer = std::max(p->bounce_acc_timer - dt, 0.1f);
        // A negative bounce_tension lets the way back run below zero; the offset then changes sign
        // and the piece swings past its resting place before the step ends.
        ended = p->bounce_cur_timer <= p->bounce_tension;
    }
    if (ended) {
        --p->bounce_step;
        // An even count here means that a whole bounce is over and a weaker one follows. With
        // bounce_step 4 and a distance of 10, steps 4 and 3 use 10 and steps 2 and 1 use 4. A
        // distance of 1 pixel or less ends it early.
        if (p->bounce_step > 0 && p->bounce_step % 2 == 0) {
            p->bounce_dist *= 0.4f;
            if (p->bounce_dist > 1.0f) {
                p->bounce_acc_timer = 10000.0f;
                p->bounce_timer -= 50.0f;
                // bounce_timer is a divisor further down, so running out of it has to end the
                // bounce.
                if (p->bounce_timer <= 0) p->bounce_step = 0;
                p->bounce_cur_timer = 0;
            } else {
                p->bounce_step = 0;
            }
        }
    }
    if (p->bounce_step <= 0 || p->bounce_timer <= 0) return;
    const float f = p->bounce_cur_timer / p->bounce_timer * p->bounce_dist;
    // The angle becomes an index into the sine and cosine tables, so it is brought into 0..359:
    // -90 becomes 270.
    int deg = (int)p->angle % 360;
    if (deg < 0) deg += 360;
    p->temp_draw_x += (int)(f * Cos_Table[deg]);
    p->temp_draw_y += (int)(f * Sin_Table[deg]);
    if (p->bounce_scale != 0) p->temp_scale = (f * p->bounce_scale + 1.0f) * Screen_ZoomX;
}

// The column of light under an item, down to the exit it must reach.
void ItemLightColumn(Piece* p)
{
    if (p->color != PIECE_BDP || p->state2 != 0 || p->frozen > 0) return;
    const int cx = p->temp_draw_x, cy = p->temp_draw_y;
    if (cx < GameZone_X + ITEM_ZONE_INSET || cx > GameZone_X + gamezone_dx - ITEM_ZONE_INSET
        || cy < GameZone_Y + ITEM_ZONE_INSET || cy > GameZone_Y + gamezone_dy - ITEM_ZONE_INSET)
        return;
    const bool key = p->bdp_type == 20;
    // Picks the tutorial step that follows this kind of item. Its position is set before the
    // column is measured, so the step tracks the item even where no light is drawn.
    const int step = p->bdp_type == 30 ? 49 : key ? 15 : 5;
    Tut_Steps[step].x = cx;
    Tut_Steps[step].y = cy;
    const Point cell = PieceCell(p);
    if (!Table_InBounds(cell.x, cell.y)) return;
    int bottom = cell.y + 1;
    const int room_bottom = Room_crt_obj && Room_crt >= 0 ? std::min(Room_crt_obj->y2_cell, Table_DY) : Table_DY;
    // bottom ends as the first row not lit: a void cell, a door or the end of the room stops it.
    // For an item in row 3 with a stop in row 7, rows 4 to 6 are lit and h is three cells.
    while (bottom < room_bottom) {
        const Table_cell* c = Table[cell.x][bottom];
        if (c->void_ || (c->door_data & 0xFF) != 0) break;
        ++bottom;
    }
    if (bottom <= cell.y + 1) return;
    Rgb colour{10, 100, 255};
    if (key && p->key_type >= 0 && p->key_type < 14) colour = GEM_COLOURS[p->key_type];
    // The later tests win: with no tiles left the alpha is 0.45 for keys and for early levels too.
    float alpha = 0.15f;
    if (LevelCrt < 6 && !key) alpha = 0.35f;
    if (Room_TilesLeft == 0) alpha = 0.45f;
    const int x0 = ScreenX(cell.x), y0 = ScreenY(cell.y + 1), h = (bottom - cell.y - 1) * Cell_DY;
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    PlatDraw_SetColor(colour.r, colour.g, colour.b);
    PlatDraw_SetAlpha(alpha * Global_Alpha);
    PlatDraw_SetRotation(0);
    PlatDraw_Rect((float)x0, (float)y0, (float)Cell_DX, (float)h, true);
    // Clips the arrows to the column, since the first and last of them can stick out of it. The
    // reset after the loop is needed, or later drawing would be clipped as well.
    PlatDraw_SetViewport(x0, y0, Cell_DX, h);
    // The first arrow starts above the column, so no gap opens at the top as the pattern scrolls:
    // a phase of 60 gives 12 - 48 = -36.
    const int offset = (int)Scroll_Phase50 % LIGHT_COLUMN_PERIOD - LIGHT_COLUMN_PERIOD;
    for (int y = y0 + offset; y < y0 + h; y += LIGHT_COLUMN_PERIOD)
        PlatDraw_Image(img_tileofarrows, (float)x0, (float)y, 0);
    PlatDraw_ResetViewport();
    PlatDraw_SetColor(255, 255, 255);
}

// Fading toward removal: at 0 a spent piece is marked; 1 ends a fade in.
void FadePiece(Piece* p)
{
    if (p->Fade_speed == 0 || p->Fade_speed == PIECE_REMOVE_MARK) return;
    p->Fade += p->Fade_speed * Frame_dt_s;
    if (p->Fade <= 0) {
        // An item is not marked as spent. It stays almost invisible with a tiny nonzero speed, and
        // that nonzero speed keeps DrawPieceWalk1 from setting Fade back to the normal alpha.
        if (p->bdp_type != 0) {
            p->Fade = 0.001f;
            p->Fade_speed = -0.000001f;
        } else {
            p->Fade = 0;
            // A coin or bottle whose timer still runs has it cut to 0 and its fade stopped, and it
            // is not marked here. With the timer at 0, DrawPieceWalk1 does not begin another timed
            // fade for it.
            if (p->coin_timer > 0) {
                p->coin_timer = 0;
                p->Fade_speed = 0;
            } else if (!p->falling && !p->swap_state) {
                p->Fade_speed = PIECE_REMOVE_MARK;
            }
        }
    } else if (p->Fade >= 1.0f) {
        p->Fade = 1.0f;
        p->Fade_speed = 0;
    }
}

void RemovePiece(const PieceRef& p)
{
    const Point c = PieceCell(p.get());
    if (Table_InBounds(c.x, c.y)) {
        Table_cell* cell = Table[c.x][c.y];
        // Each reference is cleared only if it still names this piece, because the cell may
        // already belong to another one.
        if (cell->busy == p) cell->busy = nullptr;
        if (cell->piece_id == p) cell->piece_id = nullptr;
    }
    Piece_Destroy(p);
}

void DrawPieceGlow(Piece* p)
{
    const float dt = Frame_dt_s;
    if (Hover_Color != 0 && p->color == Hover_Color && !IngameIntro_On && p->Fade_speed == 0) {
        // The distance is counted from the centre of the hovered cell as x plus y offset, so the
        // glow weakens with distance from the mouse's cell.
        const int hx = Table_X0 + Cell_Hovered.x * Cell_DX + Cell_HalfDX - Screen_X;
        const int hy = Table_Y0 + Cell_Hovered.y * Cell_DY + Cell_HalfDY - Screen_Y;
        const int d = std::abs(p->temp_draw_x - hx) + std::abs(p->temp_draw_y - hy);
        const float limit = Piece_GlowLimit(p->color, d);
        // Below 0.1 the glow is cut to nothing. Kinds 7 and 9, capped at 0.05 by Piece_GlowLimit,
        // therefore do not light up, while kind 6 with its cap of 0.1 still can.
        if (limit < 0.1f) p->hovered_alpha = 0;
        else p->hovered_alpha = std::min(p->hovered_alpha + 3.0f * dt, limit);
    } else {
        p->hovered_alpha = std::max(p->hovered_alpha - 0.6f * dt, 0.0f);
    }
    if (p->hovered_alpha <= 0) return;
    PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
    PlatDraw_SetAlpha(p->hovered_alpha * p->Fade);
    // The piece's own image is drawn again as light, with the rotation and scale that
    // DrawPieceWalk1 has just set for it.
    PlatDraw_Image(p->image, (float)p->temp_draw_x, (float)p->temp_draw_y, (int)p->image_id);
}

bool CentreOnScreen(const Piece* p)
{
    const float half = (float)Cell_HalfDX * Screen_ZoomX;
    return p->temp_draw_x >= -half && p->temp_draw_y >= -half && p->temp_draw_x <= screen_dx + half
           && p->temp_draw_y <= screen_dy + half;
}

// Walk 1 for one piece; returns true when it was set aside as a stomper box for walk 3.
bool DrawPieceWalk1(const PieceRef& ref, std::vector<PieceRef>& removed)
{
    Piece* p = ref.get();
    const Point cell = PieceCell(p);
    // Counted before the screen test below, so chained pieces outside the view are included.
    if (p->shields_count > 0 && Table_InBounds(cell.x, cell.y)) {
        ++Chains_Scan_Total;
        if (Room::IsInsideCrt(cell.x, cell.y)) ++Some_Chains_in_That_Room;
    }
    AnimatePiece(p);
    // The drawing position and scale start afresh each frame, because BouncePiece and the shake
    // add to them; without the reset the offsets would pile up.
    p->temp_draw_x = p->x + Cell_HalfDX - Screen_X;
    p->temp_draw_y = p->y + Cell_HalfDY - Screen_Y;
    p->temp_scale = Screen_ZoomX;
    BouncePiece(p);
    if (Hammer3_MarkedKind != 0 && p->color == Hammer3_MarkedKind && PieceInCurrentRoom(p)) {
        p->temp_draw_x += PlatRand_Int(-1, 1);
        p->temp_draw_y += PlatRand_Int(-1, 1);
    }
    ItemLightColumn(p);
    // A piece off the screen goes no further, so its fade and its removal wait until it is back in
    // view.
    if (!CentreOnScreen(p)) return false;

    float alpha = Global_Alpha;
    if (IngameIntro_On && !p->falling && !p->swap_state && !p->triggered)
        alpha = std::max(IntroReveal_Get(p->x, p->y, 1), 0.0f);
    // With no fade running, Fade follows the ordinary alpha, so the draws below can use Fade
    // alone.
    if (p->Fade_speed == 0) p->Fade = alpha;
    if (IsCoinOrBottle(p->color) && p->coin_timer > 0 && p->coin_timer < COIN_FADE_START_MS) {
        if (p->Fade_speed == 0) {
            // a grey puff for a silver coin, gold and green ones for a gold coin and a bottle
            const bool grey = p->color == PIECE_TIMED_COIN1, gold = p->color == PIECE_TIMED_COIN2;
            Gfx_Puff(p->x + Cell_HalfDX, p->y + Cell_HalfDY, -5, Cell_HalfDX, 5.0f, grey ? 0.4f : 0.5f,
                     grey ? 160 : gold ? 230 : 60, grey ? 160 : gold ? 190 : 200, grey ? 160 : gold ? 60 : 60);
            // Starting at 0.99 rather than 1 keeps FadePiece from taking the value for a finished
            // fade in and clearing the speed when the frame step is tiny. A nonzero speed also
            // means that the puff appears once per fade.
            p->Fade_speed = -0.2f;
            p->Fade = 0.99f;
        }
        // The piece shrinks as it fades, but not below a fifth of its size.
        p->temp_scale = std::max(p->Fade, 0.2f) * Screen_ZoomX;
    }
    if (p->color == PIECE_SNOWBALL || p->color == PIECE_SNOWBALL_SHOT || p->color == PIECE_SCORELESS) {
        p->anim_timer -= (int)Frame_ms;
        if (p->anim_timer <= 0 && p->img_count > 0) {
            p->anim_timer = p->color == PIECE_SCORELESS ? p->anim_period : 2 * p->anim_period;
            // A period of at least 1 ms keeps the timer positive after a reload, even if
            // anim_period is 0.
            p->anim_timer = std::max(p->anim_timer, 1);
            p->image_id = (float)(((int)p->image_id + 1) % p->img_count);
        }
        if (p->color == PIECE_SCORELESS) p->Rotation += (int)(0.07f * Frame_ms);
    }
    // Stompers are left out because DrawStomper fades them later in the same pass; fading here as
    // well would run them at double speed.
    if (!IngameIntro_On && p->color != PIECE_STOMPER) FadePiece(p);
    if (p->color == PIECE_STOMPER) return true;

    if ((int)p->image_id > PIECE_FRAME_LIMIT) p->image_id = 0;
    PlatDraw_SetRotation((float)p->Rotation);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(p->Fade);
    PlatDraw_SetScale(p->temp_scale, p->temp_scale);
    PlatDraw_Image(p->image, (float)p->temp_draw_x, (float)p->temp_draw_y, (int)p->image_id);
    DrawPieceGlow(p);
    PlatDraw_SetScale(1.0f, 1.0f);
    // Removal is put off until the walk is over; Pieces_DrawAll destroys the collected pieces
    // afterwards.
    if (p->Fade_speed == PIECE_REMOVE_MARK) removed.push_back(ref);
    return false;
}

// The overlays: chains, snowball arrows, bomb crackle, frost.
void DrawOverlays(Piece* p)
{
    const float dt = Frame_dt_s;
    // Taken from the piece's own position, not from temp_draw_x, so the overlays do not follow the
    // bounce or the shake.
    const int cx = p->x + Cell_HalfDX - Screen_X, cy = p->y + Cell_HalfDY - Screen_Y;
    if (cx < -Cell_DX || cy < -Cell_DY || cx > screen_dx + Cell_DX || cy > screen_dy + Cell_DY) return;
    float alpha = Global_Alpha;
    if (IngameIntro_On) alpha = std::max(IntroReveal_Get(p->x, p->y, 1), 0.0f);
    if (!PieceInCurrentRoom(p)) alpha *= 0.5f;
    if (p->shields_count == 1) {
        // The same shield_img counter serves both kinds of chain and the frost, so each of them
        // picks up from the frame another left.
        p->shield_img = std::fmod(p->shield_img + 10.0f * dt, OVERLAY_FRAMES);
        Piece_DrawChain(p->x, p->y, img_chain1, (int)p->shield_img, p->shield1_angle, Screen_ZoomX, Screen_ZoomX, alpha);
    } else if (p->shields_count >= 2) {
        p->shield_img = std::fmod(p->shield_img + 20.0f * dt, OVERLAY_FRAMES);
        Piece_DrawChain(p->x, p->y, img_chain2, (int)p->shield_img, p->shield2_angle, Screen_ZoomX, Screen_ZoomX, alpha);
    }
    if (p->color == PIECE_SNOWBALL) {
        p->image_id2 = std::fmod(p->image_id2 + 16.0f * dt, OVERLAY_FRAMES);
        const float r = (float)(Cell_HalfDX + 6);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetAlpha(alpha * 0.5f);
        struct Arrow { float dx, dy, rot; };
        // One arrow image serves all four sides by rotation, placed 6 pixels beyond the edge of
        // the cell. A launched_vertical of 0 shows the left and right arrows, 1 the lower and
        // upper ones, 2 all four.
        const Arrow h[2] = {{-r, 0, 0}, {r, 0, 180}}, v[2] = {{0, r, 270}, {0, -r, 90}};
        auto draw = [&](const Arrow& a) {
            PlatDraw_SetRotation(a.rot);
            PlatDraw_Image(img_launcher_arrow, (float)cx + a.dx, (float)cy + a.dy, (int)p->image_id2);
        };
        if (p->launched_vertical == 0 || p->launched_vertical == 2) for (const Arrow& a : h) draw(a);
        if (p->launched_vertical == 1 || p->launched_vertical == 2) for (const Arrow& a : v) draw(a);
        PlatDraw_SetRotation(0);
    }
    if (p->bomb) {
        p->bomb_anim_timer -= (int)Frame_ms;
        if (p->bomb_anim_timer <= 0) {
            p->bomb_anim_timer = CRACKLE_FRAME_MS;
            p->bomb_img_id = (p->bomb_img_id + 1) % CRACKLE_FRAMES;
        }
        PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
        PlatDraw_SetAlpha(0.75f);
        DrawCentred(img_crackle_animated, (float)cx, (float)cy, p->bomb_img_id);
        Tut_Steps[35].x = cx;
        Tut_Steps[35].y = cy;
    }
    if (p->frozen > 0) {
        // shield1_angle holds the direction of the frost's back-and-forth
        if (p->shield1_angle >= 0) {
            p->shield_img += 10.0f * dt;
            // The frost runs over frames 0 to 31 and back; holding the counter at each end keeps
            // the frame number within that range when a long frame overshoots.
            if (p->shield_img >= OVERLAY_FRAMES - 1) { p->shield_img = OVERLAY_FRAMES - 1; p->shield1_angle = -1; }
        } else {
            p->shield_img -= 10.0f * dt;
            if (p->shield_img <= 0) { p->shield_img = 0; p->shield1_angle = 1; }
        }
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetAlpha(p->Fade);
        DrawCentred(img_frozen, (float)cx, (float)cy, (int)p->shield_img);
    }
}

void DrawStomper(const PieceRef& ref, std::vector<PieceRef>& removed)
{
    Piece* p = ref.get();
    FadePiece(p);
    PlatDraw_SetRotation((float)p->Rotation);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(p->Fade);
    PlatDraw_SetScale(p->temp_scale, p->temp_scale);
    // States 2 and 3 use the box image, with the counter on it when it is above 1. AnimateStomper
    // holds frame 0 in state 2 and plays frames in state 3.
    if (p->spelldata_state == 2 || p->spelldata_state == 3) {
        PlatDraw_Image(img_stomper_box, (float)p->temp_draw_x, (float)p->temp_draw_y, (int)p->image_id);
        if (p->spelldata_counter > 1) {
            PlatDraw_SetRotation(0);
            PlatDraw_SetScale(1.0f, 1.0f);
            Font_Select(40);
            const std::string n = std::to_string(p->spelldata_counter);
            // The number is drawn twice, first in black 2 pixels down and to the right as its
            // shadow, then in white on top.
            PlatDraw_SetColor(0, 0, 0);
            Txt_DrawCentered(n, p->temp_draw_x + 2, p->temp_draw_y + 2);
            PlatDraw_SetColor(255, 255, 255);
            Txt_DrawCentered(n, p->temp_draw_x, p->temp_draw_y);
        }
    } else {
        PlatDraw_Image(p->image, (float)p->temp_draw_x, (float)p->temp_draw_y, (int)p->image_id);
    }
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetRotation(0);
    if (p->Fade_speed == PIECE_REMOVE_MARK) removed.push_back(ref);
}

} // namespace

void Board_ResetVisibleBounds()
{
    // The minimum starts past the last cell and the maximum at 0, so the first cell of the current
    // room that Board_DrawCells meets sets the minimum on both axes.
    Min_X_Vis = Min_Y_Vis = TABLE_SIZE;
    Max_X_Vis = Max_Y_Vis = 0;
}

int Board_FogWeight(int x, int y)
{
    // Side neighbours count double and corner neighbours once, so a cell inside solid fog gets 4 *
    // 2 + 4 = 12. The border adds up to 2 more, which makes 14 in a corner. The cell's own fog is
    // not counted.
    int w = 2 * (FogAt(x - 1, y) + FogAt(x + 1, y) + FogAt(x, y - 1) + FogAt(x, y + 1));
    w += FogAt(x - 1, y - 1) + FogAt(x + 1, y - 1) + FogAt(x - 1, y + 1) + FogAt(x + 1, y + 1);
    if (x == 0 || x == Table_DX - 1) ++w;
    if (y == 0 || y == Table_DY - 1) ++w;
    return w;
}

float Piece_GlowLimit(int kind, int d)
{
    // The division is in whole steps of 50 pixels: up to 99 the limit is 1, at 120 it is 1/2, and
    // from 550 on it falls below the 0.1 at which DrawPieceGlow gives up.
    float limit = 1.0f / (float)std::max(d / 50, 1);
    if (kind == 1) limit = std::min(limit, 0.75f);
    else if (kind == 4) limit = std::min(limit, 0.9f);
    else if (kind == 6) limit = std::min(limit, 0.1f);
    else if (kind == 7 || kind == 9) limit = std::min(limit, 0.05f);
    return limit;
}

void Board_DrawCells()
{
    if (!Table[0][0]) return;
    PlatDraw_SetRotation(0);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    Door_NearestDist = 1000000;
    const bool room_done = RoomCompleted(Room_crt);
    const int dx = std::min(Table_DX, TABLE_SIZE), dy = std::min(Table_DY, TABLE_SIZE);
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            Table_cell* c = Table[x][y];
            // Everything from here to the screen test runs for cells out of view too, because it
            // updates state and not just the picture. Board_DrawFog reads these weights, so it has
            // to come after this function in the frame.
            c->Fow_weight = (float)Board_FogWeight(x, y);
            if ((c->door_data & 0xFF) != 0 && c->Cycle_Cnt > 0) DoorAnimate(c);
            if (!c->void_ && InCurrentRoom(c)) {
                Min_X_Vis = std::min(Min_X_Vis, x);
                Max_X_Vis = std::max(Max_X_Vis, x);
                Min_Y_Vis = std::min(Min_Y_Vis, y);
                Max_Y_Vis = std::max(Max_Y_Vis, y);
            }
            const int sx = ScreenX(x), sy = ScreenY(y);
            // Counts only doors with bit 4 of door_data set, in the current room, and only once
            // that room is completed. On equal distances the first one in row order stays.
            if ((c->door_data & 4) && InCurrentRoom(c) && room_done) {
                const int d = std::abs(sx + Cell_HalfDX - Screen_Center_X) + std::abs(sy + Cell_HalfDY - Screen_Center_Y);
                if (d < Door_NearestDist) {
                    Door_NearestDist = d;
                    Door_NearestX = x;
                    Door_NearestY = y;
                }
            }
            if (!CellOnScreen(sx, sy)) continue;
            Cell_DrawAlpha = RevealAlpha(x, y);
            PlatDraw_SetAlpha(Cell_DrawAlpha);
            PlatDraw_SetScale(Screen_ZoomX, Screen_ZoomX);
            // Solid blending is kept for fully opaque cells; any other alpha needs real blending.
            PlatDraw_SetBlend(Cell_DrawAlpha == 1.0f ? PLAT_BLEND_SOLID : PLAT_BLEND_ALPHA);
            if (!c->void_) {
                DrawPlayableCell(c, x, y, sx, sy);
            } else if ((c->door_data & 0xFF) == 0 && c->portal_data == 0) {
                PlatDraw_SetScale(1.0f, 1.0f);
                DrawVoidBorder(c, sx, sy);
            } else if ((c->door_data & 0xFF) != 0) {
                PlatDraw_SetScale(1.0f, 1.0f);
                PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
                DrawVoidDoor(c, x, y, sx, sy);
            }
        }
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetColor(255, 255, 255);
}

void Portal_Draw(int x, int y, float alpha)
{
    if (!Table_InBounds(x, y)) return;
    Table_cell* c = Table[x][y];
    // The low byte of portal_data is a state and the next byte an image number: 0x0302 is state 2
    // with image 3. In state 2 the portal gives off sparks while alpha_portal drops by 0.5 a
    // second, and at 0 the portal is erased from the cell.
    if ((c->portal_data & 0xFF) == 2) {
        if (c->alpha_portal <= 0) return;
        c->alpha_portal -= 0.5f * Frame_dt_s;
        Gfx_CreateSprite(img_spark6, GFX_SPRITE, Table_X0 + x * Cell_DX + Cell_HalfDX,
                         Table_Y0 + y * Cell_DY + Cell_HalfDY, -5, 0, -0.5f, 0, c->alpha_portal, 1.0f, 1.0f, 32, 20,
                         Gfx_Red, Gfx_Green, Gfx_Blue, 1, 0, 100.0f, 1);
        if (c->alpha_portal <= 0) {
            c->portal_data = 0;
            return;
        }
    }
    const int image = std::clamp((c->portal_data >> 8) & 0xFF, 1, TILE_PORTAL_COUNT - 1);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(alpha);
    // The door images are placed by the centre of the cell and the tile images by its corner.
    if (c->door_data & 1)
        PlatDraw_Image(img_door_buttons[image], (float)(ScreenX(x) + Cell_HalfDX), (float)(ScreenY(y) + Cell_HalfDY), 0);
    else
        PlatDraw_Image(img_tiles[image], (float)ScreenX(x), (float)ScreenY(y), 0);
}

void Door_Draw(int x, int y, float alpha)
{
    if (!Table_InBounds(x, y) || Rooms_Count <= 0) return;
    Table_cell* c = Table[x][y];
    int target = Door_TargetRoom(c->door_data);
    // An unusable target falls back to room 0, which affects only the direction of the arrow here;
    // DoorAnimate makes its own choice for the room change.
    if (target >= Rooms_Count || target >= ROOMS_MAX || !Rooms_Table[target]) target = 0;
    const int own = std::clamp(c->room_id, 0, std::min(Rooms_Count, ROOMS_MAX) - 1);
    const Room* a = Rooms_Table[own].get();
    const Room* b = Rooms_Table[target].get();
    if (!a || !b) return;
    const int ax = a->x_cell + a->x2_cell / 2, ay = a->y_cell + a->y2_cell / 2;
    const int bx = b->x_cell + b->x2_cell / 2, by = b->y_cell + b->y2_cell / 2;
    PlatImage* arrow;
    // The axis with the larger gap decides the arrow, and a tie goes to up or down.
    if (std::abs(ax - bx) > std::abs(ay - by)) arrow = ax > bx ? img_door_button_left : img_door_button_right;
    else arrow = ay > by ? img_door_button_up : img_door_button_bottom;
    if (c->img_id < 0 || c->img_id > DOOR_ARROW_FRAMES) c->img_id = 0;
    if (alpha <= 0.5f) alpha *= 0.5f;
    const float cx = (float)(ScreenX(x) + Cell_HalfDX), cy = (float)(ScreenY(y) + Cell_HalfDY);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(alpha);
    // img_id may stand at exactly 32, which the check above lets through, so the frame is held at
    // 31.
    PlatDraw_Image(arrow, cx, cy, std::min((int)c->img_id, (int)DOOR_ARROW_FRAMES - 1));
    PlatDraw_Image(img_door_button_frame, cx - 1, cy + 1, (int)c->img2_id);
    // The exact alpha of 1 comes from DrawVoidDoor for doors of the current room. DoorAnimate sets
    // Door_clicked, which ends the highlights once a room change is under way.
    if (RoomCompleted(Room_crt) && alpha == 1.0f && !Door_clicked) {
        const int every = Icons_ToComplete > 0 ? 64 : 32;
        if (Frame_Counter % every == 0) {
            Gfx_SquareHighlight((int)cx, (int)cy, 1);
        }
    }
}

void Piece_DrawChain(int x, int y, PlatImage* img, int frame, float rotation, float scale_x, float scale_y,
                     float alpha)
{
    PlatDraw_SetRotation(rotation);
    PlatDraw_SetScale(scale_x, scale_y);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(alpha);
    // Takes the board position of the piece's corner and turns it into a screen centre. Rotation
    // and scale are reset afterwards, but blend and alpha stay as set here.
    DrawCentred(img, (float)(x - Screen_X + Cell_HalfDX), (float)(y - Screen_Y + Cell_HalfDY), frame);
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1.0f, 1.0f);
}

void Board_DrawBoxes()
{
    if (!Table[0][0]) return;
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetScale(Screen_ZoomX, Screen_ZoomX);
    const int dx = std::min(Table_DX, TABLE_SIZE), dy = std::min(Table_DY, TABLE_SIZE);
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            Table_cell* c = Table[x][y];
            const int sx = ScreenX(x), sy = ScreenY(y);
            if (!CellOnScreen(sx, sy)) continue;
            float alpha = RevealAlpha(x, y);
            // The glow dims boxes of the current room, but no further than half: a glow of 0.3
            // leaves 0.7, and 0.5 or more leaves 0.5.
            if (Revelation_Glow > 0 && InCurrentRoom(c)) alpha *= std::max(1.0f - Revelation_Glow, 0.5f);
            PlatDraw_SetAlpha(alpha);
            if (c->proxy != 0 && c->proxy_counter == 0) {
                // proxy_frame counts from 1 for this box, so frame 1 shows image 0; the locking
                // box below uses the same field counted from 0.
                PlatDraw_Image(img_tile_proxy, (float)sx, (float)sy, std::clamp(c->proxy_frame - 1, 0, BOX_FRAMES - 1));
            } else if (c->proxy_counter > 0) {
                // Cycle_Cnt is the number of full runs still to play, each 8 frames of 70 ms, or
                // 560 ms. At 0 the box stands still on its current frame.
                if (c->Cycle_Cnt > 0) {
                    c->anim_timer -= (int)Frame_ms;
                    if (c->anim_timer <= 0) {
                        c->anim_timer = BOX_FRAME_MS;
                        if (++c->proxy_frame >= LOCKING_BOX_FRAMES) {
                            c->proxy_frame = 0;
                            --c->Cycle_Cnt;
                        }
                    }
                }
                Tut_Steps[28].x = sx + Cell_HalfDX;
                Tut_Steps[28].y = sy + Cell_HalfDY;
                PlatDraw_Image(img_lockingdoor, (float)sx, (float)sy, std::clamp(c->proxy_frame, 0, LOCKING_BOX_FRAMES - 1));
                PlatDraw_SetScale(1.0f, 1.0f);
                Font_Select(33);
                Txt_DrawCentered(std::to_string(c->proxy_counter), sx + Cell_HalfDX, sy + Cell_HalfDY);
                // The number needs scale 1, but the zoom is set just once before the loop, so it
                // has to be restored for the cells that follow.
                PlatDraw_SetScale(Screen_ZoomX, Screen_ZoomX);
            }
            if (!c->void_ && c->background < 0) {
                const Piece* p = c->piece_id.get();
                // The completed look covers empty cells and ordinary pieces; items and kinds above
                // PIECE_RAINBOW stay uncovered.
                if (!p || (p->color <= PIECE_RAINBOW && p->bdp_type == 0)) {
                    PlatDraw_SetAlpha(c->alpha_completed * 0.5f);
                    PlatDraw_Image(img_tile_comp_foregrnd, (float)sx, (float)sy, 0);
                }
            }
        }
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetAlpha(1.0f);
}

void Board_DrawFog()
{
    if (!Table[0][0]) return;
    const float dt = Frame_dt_s;
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    const int dx = std::min(Table_DX, TABLE_SIZE), dy = std::min(Table_DY, TABLE_SIZE);
    for (int y = 0; y < dy; ++y)
        for (int x = 0; x < dx; ++x) {
            Table_cell* c = Table[x][y];
            if (!c->fow) continue;
            const int cx = ScreenX(x) + Cell_HalfDX, cy = ScreenY(y) + Cell_HalfDY;
            if (cx < -Cell_DX || cy < -Cell_DY || cx > screen_dx + Cell_DX || cy > screen_dy + Cell_DY) continue;
            // A weight of 6 or less gives the minimum of 0.5 and a weight of 12 gives 1, so fog is
            // thinner at its edges than in its middle.
            float a = std::max(0.5f, c->Fow_weight / 12.0f) * RevealAlpha(x, y);
            if (Revelation_Glow > 0 && InCurrentRoom(c))
                a += ((a <= 0.9f ? 0.2f : 0.4f) * a - a) * Revelation_Glow;
            // The two counters run at 40 and 60 degrees a second, so width and height swell out of
            // step. They advance only for fog in view.
            c->Fow_ScaleX_Counter = std::fmod(c->Fow_ScaleX_Counter + 40.0f * dt, 360.0f);
            c->Fow_ScaleY_Counter = std::fmod(c->Fow_ScaleY_Counter + 60.0f * dt, 360.0f);
            const float w = c->Fow_weight;
            const float rad = 3.14159265f / 180.0f;
            // Fog deep inside grows larger and sways more: a weight of 12 adds 1 + 1.5 to the
            // zoom, give or take 0.86, so neighbouring puffs overlap.
            const float sx = Screen_ZoomX + 1.0f + w / 8.0f + w / 14.0f * std::cos(c->Fow_ScaleX_Counter * rad);
            const float sy = Screen_ZoomX + 1.0f + w / 8.0f + w / 14.0f * std::cos(c->Fow_ScaleY_Counter * rad);
            PlatDraw_SetAlpha(a);
            PlatDraw_SetScale(sx, sy);
            PlatDraw_SetRotation(c->Fow_Rotation);
            c->Fow_Rotation += c->Fow_Rotation_speed * dt;
            PlatDraw_Image(img_tile_fow, (float)cx, (float)cy, c->Fow_frame_number);
        }
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetAlpha(1.0f);
}

void Pieces_DrawAll(int pass)
{
    // spent pieces leave the list during the walk: it runs over a copy
    std::vector<PieceRef> pieces(Pieces_List.begin(), Pieces_List.end());
    std::vector<PieceRef> stompers, removed;
    for (const PieceRef& ref : pieces) {
        Piece* p = ref.get();
        // Pieces on a curved flight, or more than half a cell left of or above the board, are not
        // drawn here.
        if (p->moving_on_bezier == 1 || p->x < Table_X0 - Cell_HalfDX || p->y < Table_Y0 - Cell_HalfDY) continue;
        // Pass 1 takes the stompers and any other pass takes the rest, so a piece goes through the
        // walk in just one of the two kinds of pass.
        if ((pass == 1) != (p->color == PIECE_STOMPER)) continue;
        if (DrawPieceWalk1(ref, removed)) stompers.push_back(ref);
    }
    for (const PieceRef& ref : removed) RemovePiece(ref);

    // The list is reused for the stompers, so it must be emptied first, or the pieces just
    // destroyed would be removed a second time.
    removed.clear();
    for (const PieceRef& ref : stompers) DrawStomper(ref, removed);
    for (const PieceRef& ref : removed) RemovePiece(ref);

    // the overlays run at the end of both passes: drawn, and their counters advanced, twice a frame
    for (const PieceRef& ref : Pieces_List) {
        Piece* p = ref.get();
        if (p->moving_on_bezier == 1 || p->under_proxy || p->under_door) continue;
        DrawOverlays(p);
    }
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetRotation(0);
    PlatDraw_SetScale(1.0f, 1.0f);
}
