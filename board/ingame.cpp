// board/ingame.cpp — the frame of the match-3 mode: one game step of the board, the board screen
// drawn in its fixed order, the pause overlay, the hints toward what is out of view, and the keys
// of the mode (two cheats any player can reach, the developer keys behind the debug mode). How a
// level ends is level_result.cpp; the auto-player is autoplayer.cpp.
#include "board/board_ingame.h"
#include "board/board_specials.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/gfx.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "platform/plat_random.h"
#include "scenes/scenes.h"
#include "spells/spells.h"
#include "board/board_local.h"

// Runs one frame of the match-3 mode. Ingame_Update reads the keys, moves the view, steps the
// board through Ingame_Tick, then draws the board with the pause overlay and hammers on top. Pause
// state 2, a running spell or a queued hammer can hold back the board step while drawing goes on.
// Opening the menu, or leaving the mode through a developer key or the win check, returns early,
// so the board is not drawn in that frame. Level_StartState resets the counters these functions
// share, and it reads the level's time, which therefore has to be set first.
const int Alarm_TimeMarks[ALARM_MARKS] = {20, 15, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
const int Alarm_MoveMarks[ALARM_MARKS] = {20, 15, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

// Opacity of the board, set before the cells are drawn. It climbs from 0 by 0.6 a second, so a
// level is fully visible after about 1.7 seconds.
float   Global_Alpha = 1.0f;
int64_t TimeLeft_Old = 0;
// Milliseconds until the next tile arrow and the next item arrow. Zero means due at once, so the
// first hint of a level does not wait a period.
int     Overview_Timer = 0, Overview_Timer2 = 0;
float   LevelCheck_Factor = 0;
int     Total_Time_played = 0;
// Strength of the pause overlay, kept between frames so that it can fade out after the pause has
// ended; it stays within 0 and PAUSE_MAX.
float   Pause_OverlayLevel = 0;
int     DisplayFpsmode = 0;
int     DevKeys_AutoMatch = 0;
int     DevKeys_AutoMatchTimer = 0;
int     Ingame_Frames = 0;

namespace {

constexpr int   AUTOMATCH_PERIOD_MS  = 100;
constexpr int   AUTOMATCH_REACH      = 250;       // the developer's automatic matching looks this far around the pointer
constexpr int   ARROW_INSET         = 80;
constexpr int   ARROW_PERIOD_MS     = 1500, ARROW_PERIOD_DONE_MS = 3000;
// Rise and fall are per second: the overlay reaches 0.8 in about 0.94 seconds and is gone again in
// about 0.27.
constexpr float PAUSE_RISE          = 0.85f, PAUSE_MAX = 0.8f, PAUSE_FALL = 3.0f;


bool CtrlDown() { return PlatInput_KeyDown(VK_LCONTROL) || PlatInput_KeyDown(VK_RCONTROL); }
bool AltDown() { return PlatInput_KeyDown(VK_LMENU) || PlatInput_KeyDown(VK_RMENU); }




// Zeroes positive backgrounds only, so a negative value in a cell survives. Pieces are left alone.
void ClearBoardTiles()
{
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x)
            if (Table[x][y]->background > 0) Table[x][y]->background = 0;
}

void ClearRoomTiles()
{
    // Without a current room there is no rectangle to clear. The room's x2_cell and y2_cell are
    // exclusive, and the bounds are cut to the board so that a room reaching past it reads no
    // foreign cells.
    if (!Room_crt_obj || Room_crt < 0) return;
    const Room& r = *Room_crt_obj;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x)
            if (Table[x][y]->background > 0) Table[x][y]->background = 0;
}

// Left Ctrl + E held and N hit: the level is won at once, every tile and placed coin paid.
void InstantWin()
{
    // The pending bonus and what was bought are dropped before LevelWon_Start runs, and a timed
    // level keeps a twentieth of its time: 100 seconds leave 5.
    TimeBonus_Pending = 0;
    Match_Time_Bought = 0;
    Moves_Bought = 0;
    if (Style_Timed()) Match_Time_Left = Level_Time / 20;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            Table_cell* c = Table[x][y];
            if (c->void_) continue;
            // A tile pays by its layers, but no more than 2: a background of 3 still pays 2.
            if (c->background >= 2) {
                Money_Add(2, 0);
                Match_MatchMoneyTiles += 2;
            } else if (c->background == 1) {
                Money_Add(1, 0);
                Match_MatchMoneyTiles += 1;
            }
            if (c->background > 0) c->background = 0;
            // The coin is paid and counted while its piece stays in the cell; just the tiles are
            // removed here.
            const Piece* p = c->piece_id.get();
            if (p && p->color == PIECE_COIN1) {
                Money_Add(3, 0);
                ++Match_Coin1_gathered;
            } else if (p && p->color == PIECE_COIN2) {
                Money_Add(5, 0);
                ++Match_Coin2_gathered;
            }
        }
    LevelWon_Start();
}

// The target is clamped, so a jump past either end still starts a level: -10 from level 4 starts
// level 1, and -1 on level 1 starts it again.
void LevelSwitch(int delta)
{
    Match_Start(std::clamp(LevelCrt + delta, 1, LEVELS_SHIPPED), 0, 0);
}

// The developer keys of the mode; the debug mode is on.
void DeveloperKeys(int key_c_hit)
{
    const bool lctrl = PlatInput_KeyDown(VK_LCONTROL), rctrl = PlatInput_KeyDown(VK_RCONTROL);
    const bool lshift = PlatInput_KeyDown(VK_LSHIFT);
    // The middle button plays one hint move near the pointer; with left Ctrl held it switches the
    // automatic matching on or off instead.
    if (PlatInput_KeyHit('L') > 0 || (Mouse_M_released && !lctrl)) Ingame_PlayHintMove(Mouse_X, Mouse_Y);
    if (Mouse_M_released && lctrl) DevKeys_AutoMatch = DevKeys_AutoMatch ? 0 : 1;
    if (KeyHit_S && PlatInput_KeyDown('H')) {
        Wanted_Game_Mode = GAME_MODE_INGAME;
        Shop_InitFolders(0);
        // The return mode has to be taken before Game_SetMode, or the shop would be noted as the
        // place to return to. The return then skips the remaining keys, and Ingame_Update sees the
        // new mode and stops as well.
        Shop_Return_Mode = Game_Mode;
        Game_SetMode(GAME_MODE_SHOP);
        return;
    }
    if (KeyHit_S && Key_LShift_Down) Spells_GrantSet();
    if (PlatInput_KeyHit('Z') > 0) {
        // The number advances on each Z, with or without Shift, through 0..3; Shift loads the one
        // just reached. 0 loads nothing, and a failed load leaves the current texture in use.
        static int texture = 0;
        texture = (texture + 1) % 4;
        if (lshift && texture > 0) {
            PlatImage* img = Img_LoadAnim("./images/tiles/tiles1_v" + std::to_string(texture) + ".jpg", Tile_DX,
                                          Tile_DY, TileImg_Params[1], PLAT_IMG_DEFAULT);
            if (img) Img_TileTexture = img;
        }
    }
    // With left Shift the room loses its tiles and the win phase stays as it is.
    if (Key_R_Hit && CtrlDown() && AltDown()) {
        ClearRoomTiles();
        if (!lshift) LevelWinPhase = 2;
    }
    if (PlatInput_KeyHit('1') > 0) Moves_Add(1);
    if (PlatInput_KeyHit('F') > 0) DisplayFpsmode = (DisplayFpsmode + 1) % 3;
    if (PlatInput_KeyHit('I') > 0 && !lctrl) Mana_Add(150);
    if (KeyHit_D && lctrl) {
        if (Style_Moves()) Match_MovesLeft = 10;
        else Match_Time_Left = 61 * MICROS;
        AlarmTriggered = 0;
        if (lshift) Match_Lives = 0;
    }
    if (KeyHit_D && PlatInput_KeyDown('Y')) Match_Time_Left = 20 * MICROS + 1000;
    if (PlatInput_KeyDown('H') && lshift) {
        Hammers_AddPoints(10, 0);
        HAMMER_STATE = 0;
    }
    // Alt is excluded because Ctrl + Alt + C already clears the board in Ingame_Update. The hit on
    // C is read once there and passed in, so both places judge the same press.
    if (key_c_hit && lctrl && !AltDown()) {
        if (LevelSave("dbg_level.lev") != 0) Log_Print(LevelLoad_LastError);
    }
    if (PlatInput_KeyHit('P') > 0 && rctrl) ++Match_Lives;
    // Held keys act on one frame in four: at 60 frames a second that is 15 steps, or 750 mana a
    // second.
    if (rctrl && Frame_Counter % 4 == 0) {
        if (PlatInput_KeyDown('9')) Mana_Add(50);
        if (PlatInput_KeyDown('0')) Mana_Add(-50);
    }
    // the mana levels are 0..5: the level wraps from the last one, never past the table
    if (PlatInput_KeyHit('M') > 0 && rctrl) Match_ManaLevel = (Match_ManaLevel + 1) % MANA_LEVELS;
    if (PlatInput_KeyHit('G') > 0 || (PlatInput_KeyHit('K') > 0 && rctrl)) {
        if (lshift) Money_Add(-100, 1);
        else Money_Add(3, 0);
    }
    // One chain, so that two keys hit in the same frame cannot start two levels.
    if (PlatInput_KeyHit(VK_F10) > 0) LevelSwitch(-10);
    else if (PlatInput_KeyHit(VK_F11) > 0) LevelSwitch(10);
    else if (PlatInput_KeyHit(VK_F8) > 0) LevelSwitch(-1);
    else if (PlatInput_KeyHit(VK_F9) > 0) LevelSwitch(1);
    if (PlatInput_KeyHit(VK_OEM_PLUS) > 0) minimap_on = minimap_on ? 0 : 1;
    if (PlatInput_KeyHit('W') > 0) Wizards_DevAll();
    // the spell, inventory, item and portal keys of the table wait for their subsystems
}

// Has to be called in unpaused frames too, because the fade-out happens here. It draws over the
// finished board.
void PauseOverlay()
{
    const float dt = Frame_dt_s;
    const bool room_scroll = Room_Scrolling != 0;
    // The hold flag shows the full overlay without a fade. The level is put to 0 so that a later
    // ordinary pause fades in from nothing.
    if (Game_paused && !Scroll_Active && Ingame_HoldFlag) {
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_SetColor(0, 0, 0);
        PlatDraw_SetAlpha(0.5f);
        PlatDraw_Rect(0, 0, (float)screen_dx, (float)screen_dy, true);
        PlatDraw_SetColor(255, 255, 255);
        PlatDraw_SetAlpha(1.0f);
        Font_Select(34);
        Txt_DrawCentered(DEACTIVATED_TXT, Screen_Center_X, Screen_Center_Y);
        Pause_OverlayLevel = 0;
        return;
    }
    if (Game_paused && !Scroll_Active && Relaxed_Mode != RELAXED_RELAXED && !room_scroll)
        Pause_OverlayLevel = std::min(Pause_OverlayLevel + PAUSE_RISE * dt, PAUSE_MAX);
    else
        Pause_OverlayLevel = std::max(Pause_OverlayLevel - PAUSE_FALL * dt, 0.0f);
    if (Pause_OverlayLevel <= 0) return;
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(0, 0, 0);
    // The darkness is scaled down further than the text: at the peak of 0.8 the black is 0.28
    // opaque and the text 0.8.
    PlatDraw_SetAlpha(0.35f * Pause_OverlayLevel);
    PlatDraw_Rect(0, 0, (float)screen_dx, (float)screen_dy, true);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(Pause_OverlayLevel);
    Font_Select(34);
    Txt_DrawCentered(DEACTIVATED_TXT, GameZone_X + gamezone_dx / 2, screen_dy - 60);
    PlatDraw_SetAlpha(1.0f);
}

void FrameRates()
{
    // The F key cycles through 0, 1 and 2, and just mode 1 draws here. The longer list also needs
    // F1 and Y held.
    if (Debug_Mode != 1 || DisplayFpsmode != 1) return;
    Font_Select(4);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_Text(10, 10, "fps " + std::to_string(inst_FPS) + "  avg " + std::to_string(Avg_FPS));
    if (!(PlatInput_KeyDown(VK_F1) && PlatInput_KeyDown('Y'))) return;
    const std::string lines[] = {
        "low fps " + std::to_string(Low_FPS_mode),
        "music " + std::to_string(Music_Crt),
        "tiles in room " + std::to_string(Room_TilesLeft) + "  total " + std::to_string(Tiles_left),
        "BDP_Left " + std::to_string(BDP_Left),
        "mouse " + std::to_string(Mouse_X) + ", " + std::to_string(Mouse_Y),
    };
    int y = 28;
    for (const std::string& l : lines) {
        PlatDraw_Text(10, (float)y, l);
        y += 18;
    }
}







} // namespace

// ---- the counters and state of a level ---------------------------------------------------------

void Level_StartState()
{
    LevelWinPhase = 0;
    Win_SeqState = 0;
    Win_Delay = 0;
    Loss_Delay = 0;
    AlarmTriggered = 0;
    BDP_Left = 0;
    // Copies the time left, so Match_Time_Left must hold the new level's value before this
    // function is called.
    TimeLeft_Old = Match_Time_Left;
    IconPick_Timer = 0;
    Overview_Timer = Overview_Timer2 = 0;
    Pause_OverlayLevel = 0;
    DevKeys_AutoMatch = 0;
    Ingame_Frames = 0;
    Global_Alpha = 0;                        // the board fades in
    Door_clicked = 0;
    for (int& done : Rooms_Completed) done = 0;
    Board_ResetVisibleBounds();
    // The count must come first: the next line takes the fresh Tiles_left as the room's starting
    // number.
    Level_CountTiles();
    Room_TilesLeft = Tiles_left;
    AutoPlay_Reset();
}








// Arrows on lines 80 px inside the game zone point toward what is left out of view.
void HintArrows_Update()
{
    // The timers stand still during a scroll or a pause, so the hints resume where they stopped.
    if (Room_Scrolling || Game_Mode != GAME_MODE_INGAME || Game_paused) return;
    const double cx = GameZone_X + gamezone_dx / 2.0, cy = GameZone_Y + gamezone_dy / 2.0;
    const double left = GameZone_X + ARROW_INSET, right = GameZone_X + gamezone_dx - ARROW_INSET;
    const double top = GameZone_Y + ARROW_INSET, bottom = GameZone_Y + gamezone_dy - ARROW_INSET;
    // where the line from the view centre to the target cuts the arrow line of an edge it crossed
    auto place = [&](double tx, double ty, bool beyond_l, bool beyond_r, bool beyond_t, bool beyond_b,
                     double* ax, double* ay) {
        // The call stands before "|| cut" on purpose: the other way round, a first hit would skip
        // the later edges. A target beyond a corner is tested against both of its edges, and the
        // later hit decides the point.
        bool cut = false;
        if (beyond_l) cut = Geo_LineIntersect(cx, cy, tx, ty, left, top, left, bottom, ax, ay) || cut;
        if (beyond_r) cut = Geo_LineIntersect(cx, cy, tx, ty, right, top, right, bottom, ax, ay) || cut;
        if (beyond_t) cut = Geo_LineIntersect(cx, cy, tx, ty, left, top, right, top, ax, ay) || cut;
        if (beyond_b) cut = Geo_LineIntersect(cx, cy, tx, ty, left, bottom, right, bottom, ax, ay) || cut;
        if (cut) {
            *ax = std::clamp(*ax, left, right);
            *ay = std::clamp(*ay, top, bottom);
        }
        return cut;
    };
    // The range check comes first and keeps a room number of -1 from indexing the array.
    const bool room_done = Room_crt >= 0 && Room_crt < ROOMS_MAX && Rooms_Completed[Room_crt];
    // Tile arrows wait until no item is left in the room, while the item arrow below needs at
    // least one, so the two kinds do not appear in the same frame.
    if (ClosestTile_Dist < FAR_AWAY && BDPstillinRoom == 0 && GoldTile_VisibleCrtRoom == 0) {
        Overview_Timer -= (int)Frame_ms;
        if (Overview_Timer <= 0) {
            Overview_Timer = room_done ? ARROW_PERIOD_DONE_MS : ARROW_PERIOD_MS;
            const double tx = ClosestTile_X + Cell_HalfDX, ty = ClosestTile_Y + Cell_HalfDY;
            double ax = cx, ay = cy;
            const bool cut = place(tx, ty, tx < GameZone_X - 60, tx > GameZone_X + gamezone_dx - 60,
                                   ty < GameZone_Y - 65, ty > GameZone_Y + gamezone_dy - 60, &ax, &ay);
            // In a completed room a target that cuts no arrow line still gets a direction: the
            // arrow sits 150 px from the centre on the diagonal toward it, about 106 px on each
            // axis. Otherwise it stays in the centre.
            if (!cut && room_done) {
                const double diag = 150.0 / std::sqrt(2.0);
                ax = cx + (tx < cx ? -diag : diag);
                ay = cy + (ty < cy ? -diag : diag);
            }
            Gfx_CreateSprite(img_arrow_gold_hint, GFX_SPRITE, (int)ax, (int)ay, -1, 0, 0, 0, 1.0f, 1.0f, 1.0f, 1, 20,
                             255, 255, 255, 1, 1, 0, 0);
        }
    }
    if (BDPstillinRoom > 0 && BDP_Visible == 0 && ClosestItem_Dist < FAR_AWAY) {
        Overview_Timer2 -= (int)Frame_ms;
        if (Overview_Timer2 <= 0) {
            Overview_Timer2 = ARROW_PERIOD_MS;
            const double tx = ClosestItem_X + Cell_HalfDX, ty = ClosestItem_Y + Cell_HalfDY;
            double ax = cx, ay = cy;
            // The result is not needed: without a cut, ax and ay keep the centre of the view.
            place(tx, ty, tx < GameZone_X + 60, tx > GameZone_X + gamezone_dx - 120, ty < GameZone_Y + 60,
                  ty > GameZone_Y + gamezone_dy - 60, &ax, &ay);
            Gfx_CreateSprite(img_arrow_bdp_hint, GFX_SPRITE, (int)ax, (int)ay, -1, 0, 0, 0, 1.0f, 1.0f, 1.0f, 1, 20,
                             255, 255, 255, 1, 1, 0, 0);
            Gfx_CreateSprite(img_fx_whirl, GFX_SPRITE, (int)ax, (int)ay, -1, 0, 0, 0, 1.0f, 1.0f, 1.0f, 32, 20, 255,
                             255, 255, 1, 1, 200.0f, 0);
        }
    }
}

void Level_DrawBackground()
{
    // The scale is drawing state that outlasts the image, so it is put back to 1 for what follows.
    PlatDraw_SetScale(BgScale_X, BgScale_Y);
    PlatDraw_Image(Level_BgImage, 0, 0, 0);
    PlatDraw_SetScale(1.0f, 1.0f);
}

// ---- the frame ---------------------------------------------------------------------------------

int Ingame_PlayHintMove(int ref_x, int ref_y)
{
    // Plays the found move as two presses: the hovered cell is set to one end, then the other, and
    // Board_HandleInput(1) runs after each. A score of -1 means no move was found, and nothing is
    // touched.
    Hint_Find(ref_x, ref_y, Match_MinLength, 1);
    if (Hint_BestScore == -1) return 0;
    const Point hovered = Cell_Hovered;
    // An earlier selection is dropped, or the first press would be paired with that cell instead
    // of starting the hint's own swap.
    Cell_Selected = 0;
    Cell_Hovered = Point{Hint_X1, Hint_Y1};
    Board_HandleInput(1);
    Cell_Hovered = Point{Hint_X2, Hint_Y2};
    Board_HandleInput(1);
    Cell_Hovered = hovered;
    return 1;
}

// Pieces move before input is handled, so a press meets this frame's positions. The timed coins
// come last: an expiring coin calls Match_FindFrom, which changes Match_Count, and by then the
// room scan has finished.
void Ingame_Tick()
{
    Board_FixDeadlock();
    Hint_Find(Mouse_X, Mouse_Y, Match_MinLength, 0);
    Board_UpdateSpawns();
    Pieces_UpdateMovement();
    Combo_Update();
    Board_HandleInput(0);
    Specials_Update();
    Match_ScanRoom();
    TimedCoins_Update();
}

// Paints from back to front, so the order of the calls is the stacking order. Some of the calls
// also advance what they draw, which is why this runs in paused frames as well.
void Ingame_Draw()
{
    Gfx_UpdateAll();
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetScale(1.0f, 1.0f);
    Level_DrawBackground();
    Snow_Update();
    Particles_UpdateDraw();
    // Set after the background, snow and particles, so the fade-in at level start applies to the
    // board and not to what lies behind it.
    PlatDraw_SetAlpha(Global_Alpha);
    Board_DrawCells();
    Gfx_DrawLayerM10();
    // The pieces are drawn in two passes with the boxes between them, so the second pass lands on
    // top of the boxes.
    Pieces_DrawAll(0);
    Board_DrawBoxes();
    Pieces_DrawAll(1);
    Board_DrawFog();
    Board_DrawDragHand();
    MapEffect_UpdateAll();
    HintArrows_Update();
    Gfx_DrawLayerM5();
    PlatDraw_SetRotation(0);
    Igi_Draw();
    Spells_UpdateSticked();
    Minimap_Draw();
    Gfx_DrawLayerM1();
    SpellBtn_DrawTooltip();
}

void Ingame_Update()
{
    ++Ingame_Frames;
    Match_Count = 0;
    Board_TakeButtonPress();

    if (Auto_Hide != 0 && PlatInput_KeyHit(VK_SPACE) > 0) {
        Auto_Hide = 0;
        GameZone_Compute();
    }
    const int key_c_hit = PlatInput_KeyHit('C');
    if (key_c_hit && CtrlDown() && AltDown()) {
        if (!PlatInput_KeyDown(VK_LSHIFT)) LevelWinPhase = 2;
        ClearBoardTiles();
    }
    if (Debug_Mode == 1) {
        DeveloperKeys(key_c_hit);
        // A developer key may have opened the shop; going on would step and draw the board under
        // another mode.
        if (Game_Mode != GAME_MODE_INGAME) return;
    } else if (PlatInput_KeyDown(VK_LCONTROL) && PlatInput_KeyHit('I') > 0) {
        // Reached just while the debug mode is off, so holding the combination does not append the
        // version mark again.
        Debug_Mode = 1;
        Snd_Play(Snd_UseMoney, Board_FxVolume(), 1.0f, Mouse_X);
        Version_String += " ci";
    }
    if (PlatInput_KeyHit(VK_ESCAPE) > 0 && Tutorial_crt == -1) {
        Igi_OnMenu(0);
        return;
    }

    Room::ChangeUpdate();
    if (Scroll_Active) Scroll_UpdateTo();
    Global_Alpha = std::min(Global_Alpha + 0.6f * Frame_dt_s, 1.0f);
    Board_UpdateHoveredCell();
    // Pause state 2 still allows scrolling, the intro and the time counters; it holds the board
    // step back.
    if (Game_paused == 0 || Game_paused == 2) Board_UpdateScroll();
    if (DevKeys_AutoMatch && Debug_Mode == 1) {
        DevKeys_AutoMatchTimer -= (int)Frame_ms;
        if (DevKeys_AutoMatchTimer <= 0) {
            DevKeys_AutoMatchTimer = AUTOMATCH_PERIOD_MS;
            // Each axis draws -1, 0 or 1, so the search starts from one of nine points: the
            // pointer itself or 250 px away along an axis or a diagonal.
            const int dx = AUTOMATCH_REACH * PlatRand_Int(-1, 1), dy = AUTOMATCH_REACH * PlatRand_Int(-1, 1);
            Ingame_PlayHintMove(Mouse_X + dx, Mouse_Y + dy);
        }
    }

    if (Game_paused == 0 || Game_paused == 2) {
        // the level-start box opens in the frame the reveal ends by itself; input that cut it
        // short skips the box
        if (IngameIntro_On && IntroReveal_Step() == 0 && !IngameIntro_On) LevelStart_OpenBox();
        LevelStart_DialogPending = 0;
        bool board_step = Game_paused != 2;
        // Spells advance just when the pause has not already held the step, and a result of 1
        // holds the board for this frame.
        if (board_step && SpellsRuning > 0 && Spells_UpdateActions() == 1) board_step = false;
        // One queued hammer hit replaces the whole board step, so the queue empties at one hit a
        // frame.
        if (board_step && Hammer3_QueueCount > 0) {
            Hammer3_Step();
            board_step = false;
        }
        if (board_step) Ingame_Tick();
        Total_Time_played += (int)Frame_ms;
        // The win check and the play time wait for the intro to end, while Total_Time_played also
        // counts the intro.
        if (!IngameIntro_On) {
            Level_CheckWin();
            PlayTime_Add();
        }
        if (Game_Mode != GAME_MODE_INGAME) return;
    }

    Ingame_Draw();
    PauseOverlay();
    // Hammers act after the board was drawn, so what they change on it shows in the next frame.
    Hammers_HandleUse();
    Hammers_UpdateSelection();
    Hammers_DrawInHand();
    if (PlatInput_KeyDown(VK_LCONTROL) && PlatInput_KeyDown('E') && PlatInput_KeyHit('N') > 0) {
        InstantWin();
        return;
    }
    FrameRates();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
}
