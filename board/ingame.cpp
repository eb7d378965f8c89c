// board/ingame.cpp — the frame of the match-3 mode: one game step of the board, the check of the
// level's win and loss every frame, the board screen drawn in its fixed order, the pause overlay,
// the hammers' frame and the keys of the mode (two cheats any player can reach, the developer keys
// behind the debug mode).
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

const int Alarm_TimeMarks[ALARM_MARKS] = {20, 15, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
const int Alarm_MoveMarks[ALARM_MARKS] = {20, 15, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

float   Global_Alpha = 1.0f;
int     Tiles_left = 0;
int     LevelWinPhase = 0;
int     Win_SeqState = 0;
int     Win_Delay = 0, Loss_Delay = 0;
int     Room_TilesLeft = 0;
int     BDPstillinRoom = 0, BDP_Left = 0, GoldTile_VisibleCrtRoom = 0, BDP_Visible = 0;
int     ClosestTile_X = 0, ClosestTile_Y = 0, ClosestTile_Dist = 1000000;
int     ClosestItem_X = 0, ClosestItem_Y = 0, ClosestItem_Dist = 1000000;
int     Tiles_LeftPercent = 0;
int64_t TimeLeft_Old = 0;
int     BombHelp_Chance = 0;
int     IconPick_Timer = 0;
int     Icons_ToComplete = 0;
int     Overview_Timer = 0, Overview_Timer2 = 0;
float   LevelCheck_Factor = 0;
int     Total_Time_played = 0;
float   Pause_OverlayLevel = 0;
int     DisplayFpsmode = 0;
int     Ingame_AutoPlay = 0;
int     Ingame_AutoPlayTimer = 0;
int     Ingame_Frames = 0;
int     Win_PopupCount = 0, Win_StarRings = 0;

namespace {

constexpr int   FAR_AWAY            = 1000000;   // no closest tile or item
constexpr int   WIN_POPUP_DELAY_MS  = 500;
constexpr int   WIN_AFTER_POPUP_MS  = 1500;
constexpr int   MOVES_GRACE_MS      = 1000;      // the last move's cascade may still win
constexpr int   ROOM_TITLE_RISE     = 50;        // px above the screen centre
constexpr int   ROOM_TITLE_COPIES   = 7;
constexpr float ROOM_TITLE_FADEOUT  = 0.5f;
constexpr float ROOM_TITLE_SCALE    = 1.0f;
constexpr int   ICON_PICK_ROOM_MS   = 20000, ICON_PICK_OTHER_MS = 8000, ICON_PICK_NONE_MS = 2000;
constexpr int   AUTOPLAY_PERIOD_MS  = 100;
constexpr int   AUTOPLAY_REACH      = 250;       // the developer auto-play looks this far around the pointer
constexpr int   ARROW_INSET         = 80;
constexpr int   ARROW_PERIOD_MS     = 1500, ARROW_PERIOD_DONE_MS = 3000;
constexpr float PAUSE_RISE          = 0.85f, PAUSE_MAX = 0.8f, PAUSE_FALL = 3.0f;


bool CtrlDown() { return PlatInput_KeyDown(VK_LCONTROL) || PlatInput_KeyDown(VK_RCONTROL); }
bool AltDown() { return PlatInput_KeyDown(VK_LMENU) || PlatInput_KeyDown(VK_RMENU); }


bool IsDoor(const Table_cell* c) { return (c->door_data & 1) != 0 && (c->portal_data & 1) == 0; }

// Which rooms still hold a tile cell.
void RoomsWithTiles(bool has[ROOMS_MAX])
{
    for (int i = 0; i < ROOMS_MAX; ++i) has[i] = false;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            const Table_cell* c = Table[x][y];
            if (!c->void_ && c->background > 0 && c->room_id >= 0 && c->room_id < ROOMS_MAX) has[c->room_id] = true;
        }
}

// Items that keep the level from its win: every kind but the hammer, mana and money items.
bool ItemBlocksWin(int type) { return type != 5 && type != 10 && type != 11 && type != 12; }

void ClearBoardTiles()
{
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x)
            if (Table[x][y]->background > 0) Table[x][y]->background = 0;
}

void ClearRoomTiles()
{
    if (!Room_crt_obj || Room_crt < 0) return;
    const Room& r = *Room_crt_obj;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x)
            if (Table[x][y]->background > 0) Table[x][y]->background = 0;
}

// Left Ctrl + E held and N hit: the level is won at once, every tile and placed coin paid.
void InstantWin()
{
    TimeBonus_Pending = 0;
    Match_Time_Bought = 0;
    Moves_Bought = 0;
    if (Style_Timed()) Match_Time_Left = Level_Time / 20;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            Table_cell* c = Table[x][y];
            if (c->void_) continue;
            if (c->background >= 2) {
                Money_Add(2, 0);
                Match_MatchMoneyTiles += 2;
            } else if (c->background == 1) {
                Money_Add(1, 0);
                Match_MatchMoneyTiles += 1;
            }
            if (c->background > 0) c->background = 0;
            const Piece* p = c->piece_id.get();
            if (p && p->color == PIECE_COIN1) {
                Money_Add(3, 0);
                ++Match_Coin1_gathered;
            } else if (p && p->color == PIECE_COIN2) {
                Money_Add(5, 0);
                ++Match_Coin2_gathered;
            }
        }
    LevelWon_Start(200);
}

void LevelSwitch(int delta)
{
    Match_Start(std::clamp(LevelCrt + delta, 1, LEVELS_SHIPPED), 0, 0);
}

// The developer keys of the mode; the debug mode is on.
void DeveloperKeys(int key_c_hit)
{
    const bool lctrl = PlatInput_KeyDown(VK_LCONTROL), rctrl = PlatInput_KeyDown(VK_RCONTROL);
    const bool lshift = PlatInput_KeyDown(VK_LSHIFT);
    if (PlatInput_KeyHit('L') > 0 || (Mouse_M_released && !lctrl)) Ingame_PlayHintMove(Mouse_X, Mouse_Y);
    if (Mouse_M_released && lctrl) Ingame_AutoPlay = Ingame_AutoPlay ? 0 : 1;
    if (KeyHit_S && PlatInput_KeyDown('H')) {
        Wanted_Game_Mode = GAME_MODE_INGAME;
        Game_SetMode(GAME_MODE_SHOP);
        return;
    }
    if (PlatInput_KeyHit('Z') > 0) {
        static int texture = 0;
        texture = (texture + 1) % 4;
        if (lshift && texture > 0) {
            PlatImage* img = Img_LoadAnim("./images/tiles/tiles1_v" + std::to_string(texture) + ".jpg", Tile_DX,
                                          Tile_DY, TileImg_Params[1], PLAT_IMG_DEFAULT);
            if (img) Img_TileTexture = img;
        }
    }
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
    if (key_c_hit && lctrl && !AltDown()) {
        if (LevelSave("dbg_level.lev") != 0) Log_Print(LevelLoad_LastError);
    }
    if (PlatInput_KeyHit('P') > 0 && rctrl) ++Match_Lives;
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
    if (PlatInput_KeyHit(VK_F10) > 0) LevelSwitch(-10);
    else if (PlatInput_KeyHit(VK_F11) > 0) LevelSwitch(10);
    else if (PlatInput_KeyHit(VK_F8) > 0) LevelSwitch(-1);
    else if (PlatInput_KeyHit(VK_F9) > 0) LevelSwitch(1);
    if (PlatInput_KeyHit(VK_OEM_PLUS) > 0) minimap_on = minimap_on ? 0 : 1;
    // the spell, wizard, inventory, item and portal keys of the table wait for their subsystems
}

void PauseOverlay()
{
    const float dt = Frame_dt_s;
    const bool room_scroll = Room_Scrolling != 0;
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

// The popups of a completed room and of the last tile.
void WinPopups()
{
    Win_Delay = std::max(Win_Delay - (int)Frame_ms, 0);
    if (Win_Delay > 0 || Win_SeqState == 0) return;
    if (Win_SeqState == 1) {
        Room_ShowCompletedTitle();
        ++Win_PopupCount;
    } else if (Win_SeqState == 2) {
        // three rings of stars around the screen centre
        const struct { float radius; int stars; } rings[] = {{0.2f, 30}, {0.4f, 24}, {0.6f, 64}};
        for (const auto& r : rings)
            Gfx_StarRingRandom(Screen_Center_X, Screen_Center_Y, 0, r.stars, (int)(r.radius * Screen_Center_X),
                               GFX_SPRITE);
        Win_StarRings += 3;
    }
    Win_SeqState = 0;
}

// The current room: scan what is left in it.
void ScanRoom()
{
    const Room& r = *Room_crt_obj;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            const Table_cell* c = Table[x][y];
            if (c->void_ || (c->door_data & 0xFF) != 0) continue;
            const int sx = Table_X0 + x * Cell_DX - Screen_X, sy = Table_Y0 + y * Cell_DY - Screen_Y;
            const int d = std::abs(sx - Screen_Center_X) + std::abs(sy - Screen_Center_Y);
            if (c->background > 0) {
                ++Room_TilesLeft;
                if (sx > GameZone_X && sx < GameZone_X + gamezone_dx - 40 && sy > GameZone_Y
                    && sy < GameZone_Y + gamezone_dy - 40) {
                    ++GoldTile_VisibleCrtRoom;
                } else if (d < ClosestTile_Dist) {
                    ClosestTile_Dist = d;
                    ClosestTile_X = sx;
                    ClosestTile_Y = sy;
                }
            }
            if (c->bottom_line == 99) {
                BDPstillinRoom += 100;
            } else if (const Piece* p = c->piece_id.get(); p && (p->bdp_type > 29 || p->bdp_type == 20)) {
                ++BDPstillinRoom;
                if (sx > GameZone_X - 35 && sx < GameZone_X + gamezone_dx + 35 && sy > GameZone_Y - 35
                    && sy < GameZone_Y + gamezone_dy - 35) {
                    ++BDP_Visible;
                } else if (d < ClosestItem_Dist) {
                    ClosestItem_Dist = d;
                    ClosestItem_X = sx;
                    ClosestItem_Y = sy;
                }
            }
        }
}

// The room's tiles are gone: mark it completed once its items are too, and give its cells the
// completed look.
void RoomCompletion()
{
    const Room& r = *Room_crt_obj;
    if (!Rooms_Completed[Room_crt] && BDPstillinRoom == 0) {
        Rooms_Completed[Room_crt] = 1;
        if (Tutorial_crt == -1) {
            if (Tiles_left == 0) Win_SeqState = 2;
            else if (Win_SeqState == 0) Win_SeqState = 1;
            Win_Delay = WIN_POPUP_DELAY_MS;
        }
    }
    if (LevelCrt < 2) return;
    Doors_UpdateTargetFlags();
    const int hw = r.dx_cells / 2, hh = r.dy_cells / 2;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            Table_cell* c = Table[x][y];
            const int d = (std::abs(x - r.x_cell - hw) + std::abs(y - r.y_cell - hh)) * 200 + 250;
            if (c->background == 0 && c->door_data == 0) {
                c->background = -1;
                c->DelayEffect = d;
                c->alpha_completed = 0;
                c->img_id = (float)PlatRand_Int(1, Img_CellAnim_Frames - 1);
                c->delay_timer = 45;
                c->anim_timer = PlatRand_Int(1, 45);
                if (!c->void_) Room_CompletedSparks(x, y, d);
            }
        }
}

void TimeStep()
{
    double dt = Frame_us;
    if (LevelCheck_Factor > 0) dt *= LevelCheck_Factor;
    if (Tiles_left <= 10)
        dt *= std::max(0.5, std::min(1.0, 1.0 - 0.02 * (11 - Tiles_left + Table_DX * Table_DY)));
    if (Style_Timed()) {
        if (SpellsRuning <= 0) Match_Time_Left -= (int64_t)dt;
        for (int i = 0; i < ALARM_MARKS; ++i) {
            const int64_t mark = Alarm_TimeMarks[i];
            if (Match_Time_Left / MICROS <= mark && TimeLeft_Old / MICROS > mark) {
                if (i == 1) AlarmTriggered = 0;
                Snd_PlayEventAt(5, Board_FxVolume(), 1.0f, Igi_Gold_X, Igi_Gold_Y, 0);
                Gfx_Red = Gfx_Green = Gfx_Blue = 255;
                MapEffect_Create(img_fx_whirl, 245, 254, 255, MapEffect_NoCallback, MapEffect_NoCallback,
                                 MapEffect_NoCallback, MapEffect_NoCallback, 0, Igi_Gold_X, Igi_Gold_Y, 0, 0, 1.0f, 0,
                                 4, 2, 10, 0, 1.0f, 0, 0);
            }
        }
    }
    if (Style_Moves() && Match_MovesLeft <= Alarm_MoveMarks[0]) {
        for (int i = 0; i < ALARM_MARKS; ++i) {
            if (Match_MovesLeft <= Alarm_MoveMarks[i] && Match_MovesLeftPrev > Alarm_MoveMarks[i]) {
                Match_MovesLeftPrev = Match_MovesLeft;
                if (Match_MovesLeft <= 1) Loss_Delay = MOVES_GRACE_MS;
                if (i == ALARM_MARKS - 1) AlarmTriggered = 0;
                Snd_PlayEventAt(5, Board_FxVolume(), 1.0f, Igi_Gold_X, Igi_Gold_Y, 0);
                for (int scale = 2; scale <= 4; ++scale)
                    Gfx_CreateSprite(img_gem_explode, GFX_SPRITE, Igi_Gold_X, Igi_Gold_Y, -1, 0, 0, 0, 1.0f, 1.0f,
                                     (float)scale, 32, 40, 255, 255, 255, 1, 0, 0, 0);
            }
        }
    }
}

bool LoseLife()
{
    Loss_Delay = std::max(Loss_Delay - (int)Frame_ms, 0);
    if (LevelWinPhase == 2 || Loss_Delay > 0 || Win_Delay > 0) return false;
    --Match_Lives;
    Snd_PlayEventAt(17, Board_FxVolume(), 0.75f, Screen_Center_X, Screen_Center_Y, 0);
    Level_OnLost();
    return true;
}

void WinPhases()
{
    switch (LevelWinPhase) {
    case 0:
        if (Tiles_left > 0) return;
        LevelWinPhase = 1;
        for (const PieceRef& p : Pieces_List)
            if (p->color == PIECE_BDP && p->state2 == 0 && p->bdp_type != 5 && p->bdp_type != 10) {
                BDP_Left = 1;
                Win_SeqState = 2;
                Win_Delay = WIN_POPUP_DELAY_MS;
                break;
            }
        return;
    case 1: {
        if (Frame_Counter % 8 != 0) return;
        BDP_Left = 0;
        for (int y = 0; y < Table_DY && !BDP_Left; ++y)
            for (int x = 0; x < Table_DX && !BDP_Left; ++x) {
                const Piece* p = Table[x][y]->piece_id.get();
                if (!p || p->color != PIECE_BDP || !ItemBlocksWin(p->bdp_type)) continue;
                Tut_Steps[10].x = x;
                Tut_Steps[10].y = y;
                BDP_Left = 1;
            }
        if (BDP_Left || Tiles_left > 0) return;
        Gfx_TextPopup2((float)Screen_Center_X, (float)Screen_Center_Y, Screen_Center_X, Screen_Center_Y - 100, 6,
                       5.0f, 0.21f, 800);
        ++Win_PopupCount;
        LevelWinPhase = 2;
        Win_Delay = 0;
        Win_SeqState = 0;
        Loss_Delay = WIN_AFTER_POPUP_MS;
        return;
    }
    case 2:
        Loss_Delay -= (int)Frame_ms;
        if (Loss_Delay <= 0) LevelWon_Start(0);
        return;
    default: return;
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
    TimeLeft_Old = Match_Time_Left;
    IconPick_Timer = 0;
    Overview_Timer = Overview_Timer2 = 0;
    Pause_OverlayLevel = 0;
    Ingame_AutoPlay = 0;
    Ingame_Frames = 0;
    Global_Alpha = 0;                        // the board fades in
    Door_clicked = 0;
    for (int& done : Rooms_Completed) done = 0;
    Board_ResetVisibleBounds();
    Level_CountTiles();
    Room_TilesLeft = Tiles_left;
    AutoPlay_Reset();
}

// Every tile cell of the board, counted by the check itself: the win never waits for a drawing
// pass, so it comes in any driver and at any frame rate.
void Level_CountTiles()
{
    int n = 0;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            const Table_cell* c = Table[x][y];
            if (!c->void_ && (c->door_data & 0xFF) == 0 && c->background > 0) ++n;
        }
    Tiles_left = n;
}

int BombHelp_FromSkill(float s, float t)
{
    if (s < t - 10) return 32;
    if (s < t - 7) return 25;
    if (s < t - 4) return 18;
    if (s < t - 3) return 12;
    if (s < t - 2) return 8;
    if (s < t - 1) return 5;
    return 0;
}

void Level_CheckWin()
{
    if (LevelCrt > 6 && PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX)
        BombHelp_Chance = BombHelp_FromSkill(Player_SkillAvg[PLAYER_CRT], Player_Skill_target[PLAYER_CRT]);
    if (Debug_Mode == 1) {
        DebugDraw_Add("Dist cl gld tile :", (float)ClosestTile_Dist, 10, 300);
        DebugDraw_Add("X gold :", (float)ClosestTile_X, 10, 315);
        DebugDraw_Add("Y gold :", (float)ClosestTile_Y, 10, 330);
        DebugDraw_Add("Icon to complete :", (float)Icons_ToComplete, 10, 345);
        DebugDraw_Add("BDP inroom ", (float)BDPstillinRoom, 10, 360);
        DebugDraw_Add("BDP Visible ", (float)BDP_Visible, 10, 375);
        DebugDraw_Add("time level :", (float)(Level_Time / MICROS), 10, 390);
        DebugDraw_Add("time left :", (float)(Match_Time_Left / MICROS), 10, 405);
        DebugDraw_Add("moves left :", (float)Match_MovesLeft, 10, 420);
        DebugDraw_Add("tiles left in room:", (float)Room_TilesLeft, 10, 435);
        DebugDraw_Add("tiles_left :", (float)Tiles_left, 10, 450);
        DebugDraw_Add("room crt :", (float)Room_crt, 10, 465);
        DebugDraw_Add("BDP in current room :", (float)BDPstillinRoom, 10, 480);
        DebugDraw_Add("Gold Tile Visible Crt Room :", (float)GoldTile_VisibleCrtRoom, 10, 495);
        DebugDraw_Add("Game type : ", (float)Relaxed_Mode, 10, 510);
        DebugDraw_Add("level win phase : ", (float)LevelWinPhase, 10, 525);
    }
    if (Game_paused > 0) return;

    // the time left is kept whole: a level of more than 35 minutes would wrap a 32-bit copy
    if (!Style_Moves()) TimeLeft_Old = Match_Time_Left;
    Room_TilesLeft = BDPstillinRoom = BDP_Visible = GoldTile_VisibleCrtRoom = 0;
    Chains_Scan_Total = Some_Chains_in_That_Room = 0;
    if (Room_crt < 0) Room_crt = 0;
    ClosestTile_Dist = ClosestItem_Dist = FAR_AWAY;
    Level_CountTiles();

    const bool room = Room_crt_obj && Room_crt < ROOMS_MAX;
    if (room && !Rooms_Completed[Room_crt]) ScanRoom();
    if (room && Room_TilesLeft == 0) RoomCompletion();

    TimeStep();
    Tiles_LeftPercent = Table_DX * Table_DY > 0 ? Tiles_left * 100 / (Table_DX * Table_DY) : 0;

    if (Style_Timed()) {
        if (AlarmTriggered == 0 && Match_Time_Left < Alarm_TriggerTime) {
            Level_OfferTrade();
            AlarmTriggered = 1;
        }
        if (Match_Time_Left < 0) {
            Match_Time_Left += TimeBonus_Pending;
            TimeBonus_Pending = 0;
            if (Match_Time_Left < 0 && LoseLife()) return;
        }
    }
    if (Style_Moves()) {
        if (AlarmTriggered == 0 && Match_MovesLeft < 10) {
            Level_OfferTrade();
            AlarmTriggered = 1;
        }
        if (Match_MovesLeft <= 0 && LoseLife()) return;
    }

    IconPick_Timer -= (int)Frame_ms;
    if (IconPick_Timer <= 0) {
        Icons_ToComplete = Inv_PickRandomVisibleObj(1);
        IconPick_Timer = Room_TilesLeft > 0 ? ICON_PICK_ROOM_MS : Tiles_left > 0 ? ICON_PICK_OTHER_MS : ICON_PICK_NONE_MS;
    }

    WinPhases();
    if (Game_Mode != GAME_MODE_INGAME) return;
    WinPopups();
}

void Level_OfferTrade()
{
    if ((Tiles_left <= 0 && BDP_Left == 0) || Win_Delay > 0) return;
    if (PLAYER_CRT >= 0 && PLAYER_CRT < PLAYERS_MAX)
        Player_SkillAvg[PLAYER_CRT] = std::max(Player_SkillAvg[PLAYER_CRT] - 1.0f, 0.0f);
    // the HUD's shop button is highlighted from 400 gold
    const bool can_pay = Match_money >= Trade_GoldPrice;
    if (Match_Lives > 3) Trade_OpenBox(TRADE_BOX_ALARM);
    else if (Match_Lives >= 1) Trade_OpenBox(can_pay ? TRADE_BOX_LIFEGOLD : TRADE_BOX_ALARM);
    else if (can_pay) Trade_OpenBox(TRADE_BOX_LASTLIFE);
}

void Doors_UpdateTargetFlags()
{
    if (!Room_crt_obj || Room_crt < 0) return;
    bool has_tiles[ROOMS_MAX];
    RoomsWithTiles(has_tiles);
    const Room& r = *Room_crt_obj;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            Table_cell* c = Table[x][y];
            if (!IsDoor(c)) continue;
            const int t = Door_TargetRoom(c->door_data);
            if (t >= 0 && t < ROOMS_MAX && has_tiles[t]) c->door_data |= 4;
            else c->door_data &= ~4;
        }
}

void Room_ShowCompletedTitle()
{
    Gfx_TextPopup((float)Screen_Center_X, (float)(Screen_Center_Y - ROOM_TITLE_RISE), ROOM_TITLE_COPIES,
                  ROOM_TITLE_FADEOUT, ROOM_TITLE_SCALE);
}

void Room_CompletedSparks(int x, int y, int delay)
{
    const int cx = Table_X0 + x * Cell_DX + Cell_HalfDX, cy = Table_Y0 + y * Cell_DY + Cell_HalfDY;
    for (int i = 0; i < 4; ++i)
        Gfx_CreateSprite(img_fx_star_shine, GFX_SPRITE, cx, cy, -5, Cos_Table[45 + 90 * i], Sin_Table[45 + 90 * i],
                         delay, 1.0f, 0.5f, 1.0f, 32, 40, 255, 255, 255, 1, 1, 100.0f, 1);
}

// Arrows on lines 80 px inside the game zone point toward what is left out of view.
void HintArrows_Update()
{
    if (Room_Scrolling || Game_Mode != GAME_MODE_INGAME || Game_paused) return;
    const double cx = GameZone_X + gamezone_dx / 2.0, cy = GameZone_Y + gamezone_dy / 2.0;
    const double left = GameZone_X + ARROW_INSET, right = GameZone_X + gamezone_dx - ARROW_INSET;
    const double top = GameZone_Y + ARROW_INSET, bottom = GameZone_Y + gamezone_dy - ARROW_INSET;
    // where the line from the view centre to the target cuts the arrow line of an edge it crossed
    auto place = [&](double tx, double ty, bool beyond_l, bool beyond_r, bool beyond_t, bool beyond_b,
                     double* ax, double* ay) {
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
    const bool room_done = Room_crt >= 0 && Room_crt < ROOMS_MAX && Rooms_Completed[Room_crt];
    if (ClosestTile_Dist < FAR_AWAY && BDPstillinRoom == 0 && GoldTile_VisibleCrtRoom == 0) {
        Overview_Timer -= (int)Frame_ms;
        if (Overview_Timer <= 0) {
            Overview_Timer = room_done ? ARROW_PERIOD_DONE_MS : ARROW_PERIOD_MS;
            const double tx = ClosestTile_X + Cell_HalfDX, ty = ClosestTile_Y + Cell_HalfDY;
            double ax = cx, ay = cy;
            const bool cut = place(tx, ty, tx < GameZone_X - 60, tx > GameZone_X + gamezone_dx - 60,
                                   ty < GameZone_Y - 65, ty > GameZone_Y + gamezone_dy - 60, &ax, &ay);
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
    PlatDraw_SetScale(BgScale_X, BgScale_Y);
    PlatDraw_Image(Level_BgImage, 0, 0, 0);
    PlatDraw_SetScale(1.0f, 1.0f);
}

// ---- the frame ---------------------------------------------------------------------------------

int Ingame_PlayHintMove(int ref_x, int ref_y)
{
    Hint_Find(ref_x, ref_y, Match_MinLength, 1);
    if (Hint_BestScore == -1) return 0;
    const Point hovered = Cell_Hovered;
    Cell_Selected = 0;
    Cell_Hovered = Point{Hint_X1, Hint_Y1};
    Board_HandleInput(1);
    Cell_Hovered = Point{Hint_X2, Hint_Y2};
    Board_HandleInput(1);
    Cell_Hovered = hovered;
    return 1;
}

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
    PlatDraw_SetAlpha(Global_Alpha);
    Board_DrawCells();
    Gfx_DrawLayerM10();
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
    Spells_DrawSticked();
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
        if (Game_Mode != GAME_MODE_INGAME) return;
    } else if (PlatInput_KeyDown(VK_LCONTROL) && PlatInput_KeyHit('I') > 0) {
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
    if (Game_paused == 0 || Game_paused == 2) Board_UpdateScroll();
    if (Ingame_AutoPlay && Debug_Mode == 1) {
        Ingame_AutoPlayTimer -= (int)Frame_ms;
        if (Ingame_AutoPlayTimer <= 0) {
            Ingame_AutoPlayTimer = AUTOPLAY_PERIOD_MS;
            const int dx = AUTOPLAY_REACH * PlatRand_Int(-1, 1), dy = AUTOPLAY_REACH * PlatRand_Int(-1, 1);
            Ingame_PlayHintMove(Mouse_X + dx, Mouse_Y + dy);
        }
    }

    if (Game_paused == 0 || Game_paused == 2) {
        if (IngameIntro_On) {
            IntroReveal_Step();
            // the level-start box opens when the reveal has just ended: the match boxes come later
        }
        LevelStart_DialogPending = 0;
        bool board_step = Game_paused != 2;
        if (board_step && SpellsRuning > 0 && Spells_UpdateActions() == 1) board_step = false;
        if (board_step && Hammer3_QueueCount > 0) {
            Hammer3_Step();
            board_step = false;
        }
        if (board_step) Ingame_Tick();
        Total_Time_played += (int)Frame_ms;
        if (!IngameIntro_On) {
            Level_CheckWin();
            PlayTime_Add();
        }
        if (Game_Mode != GAME_MODE_INGAME) return;
    }

    Ingame_Draw();
    PauseOverlay();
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

// ---- the auto-player of tests ------------------------------------------------------------------

int AutoPlay_On = 0;
int AutoPlay_Moves = 0;
int AutoPlay_Doors = 0;

namespace {

enum AutoStep {
    AUTO_LOOK, AUTO_SELECT_UP, AUTO_TARGET_DOWN, AUTO_TARGET_UP, AUTO_DOOR_UP, AUTO_RESULT_UP,
    AUTO_HAMMER_UP, AUTO_HAMMER_TAKEN, AUTO_STRIKE_DOWN,
};

constexpr int AUTO_SETTLE_FRAMES  = 12;     // frames after a move before the next look
constexpr int AUTO_RESULT_FRAMES  = 120;    // the result screen shows this long before the click
constexpr int AUTO_VIEW_MARGIN    = 96;     // a target this close to the zone's edge is brought in

constexpr int AUTO_NO_PROGRESS    = 15;     // moves without a tile broken before a hammer helps
constexpr int AUTO_FROST_WORTH    = 3;      // a frozen piece thawed, against a tile broken
constexpr int AUTO_TILE_WORTH     = 1000;   // a tile broken, against a piece renewed beside one
constexpr int AUTO_ITEM_DROP_WORTH = 2;     // an item brought a cell lower, against a tile broken
constexpr int AUTO_LEAVE_ROOM     = 30;     // moves without a tile broken before another room is tried
constexpr int AUTO_THIRD_HAMMER_WORTH = 4;  // tiles the third hammer must break to be struck at once

AutoStep Auto_Step = AUTO_LOOK;
int      Auto_Wait = 0;
Point    Auto_Target;
int      Auto_Stalls = 0;
int      Auto_TilesSeen = 0;                // tiles left when a move last broke one
int      Auto_MovesSinceTile = 0;


bool InZone(int sx, int sy)
{
    return sx > GameZone_X + AUTO_VIEW_MARGIN && sx < GameZone_X + gamezone_dx - AUTO_VIEW_MARGIN
           && sy > GameZone_Y + AUTO_VIEW_MARGIN && sy < GameZone_Y + gamezone_dy - AUTO_VIEW_MARGIN;
}

// Brings cell (x, y) to the middle of the game zone, where a player would drag it.
void CentreViewOn(int x, int y)
{
    Screen_X = Table_X0 + x * Cell_DX + Cell_HalfDX - (GameZone_X + gamezone_dx / 2);
    Screen_Y = Table_Y0 + y * Cell_DY + Cell_HalfDY - (GameZone_Y + gamezone_dy / 2);
    Scroll_PosXf = (float)Screen_X;
    Scroll_PosYf = (float)Screen_Y;
    Autoscroll_X = Autoscroll_Y = Autoscroll_VX = Autoscroll_VY = 0;
}

// Nothing moves in the current room and nothing holds the board.
bool BoardQuiet()
{
    if (Room_Scrolling || Door_clicked || Game_paused != 0 || Hammer3_QueueCount > 0) return false;
    for (const PieceRef& p : Pieces_List) {
        if (!p->falling && !p->swap_state) continue;
        const int cx = (p->x - Table_X0 + Cell_HalfDX) / std::max(Cell_DX, 1);
        const int cy = (p->y - Table_Y0 + Cell_HalfDY) / std::max(Cell_DY, 1);
        if (Room::IsInsideCrt(cx, cy)) return false;
    }
    return true;
}

void PointAt(int sx, int sy) { PlatInput_OnMouseMove(sx, sy); }

// The room the door at (x, y) leads to; -1 when the cell is no door or a locked portal.
int DoorLeadsTo(int x, int y)
{
    const Table_cell* c = Table[x][y];
    if ((c->door_data & 0xFF) == 0 || (c->portal_data & 0xFF) == 1) return -1;
    const int t = Door_TargetRoom(c->door_data);
    return t >= 0 && t < Rooms_Count && t < ROOMS_MAX && Rooms_Table[t] ? t : -1;
}

// An item still to bring down: one the win waits for, or a key its portals wait for.
bool ItemToBringDown(const Piece* p)
{
    return p && p->color == PIECE_BDP && p->state2 == ITEM_ON_BOARD
           && (ItemBlocksWin(p->bdp_type) || p->bdp_type == ITEM_KIND_KEY);
}

// Which rooms still hold a tile or an item to bring down.
void RoomsWithWork(bool has[ROOMS_MAX])
{
    RoomsWithTiles(has);
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            const Table_cell* c = Table[x][y];
            if (ItemToBringDown(c->piece_id.get()) && c->room_id >= 0 && c->room_id < ROOMS_MAX) has[c->room_id] = true;
        }
}

// The door of the current room on the shortest way through the doors to another room with work
// left; false when no such room can be reached.
bool DoorToWork(Point* door)
{
    if (!Room_crt_obj || Room_crt < 0 || Room_crt >= ROOMS_MAX) return false;
    bool has_work[ROOMS_MAX];
    RoomsWithWork(has_work);
    // the first door taken from the current room to reach each room, breadth first
    Point first[ROOMS_MAX];
    bool seen[ROOMS_MAX] = {};
    int queue[ROOMS_MAX], head = 0, tail = 0;
    seen[Room_crt] = true;
    queue[tail++] = Room_crt;
    while (head < tail) {
        const int from = queue[head++];
        const Room& r = *Rooms_Table[from];
        for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
            for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
                const int t = DoorLeadsTo(x, y);
                if (t < 0 || seen[t]) continue;
                seen[t] = true;
                first[t] = from == Room_crt ? Point{x, y} : first[from];
                if (has_work[t]) {
                    *door = first[t];
                    return true;
                }
                queue[tail++] = t;
            }
    }
    return false;
}

// The tile cell of the current room nearest the middle of the zone, or the cell below an item
// still to bring down; false when neither is left.
bool NearestTile(Point* tile)
{
    if (!Room_crt_obj || Room_crt < 0) return false;
    const Room& r = *Room_crt_obj;
    const int mx = GameZone_X + gamezone_dx / 2, my = GameZone_Y + gamezone_dy / 2;
    int best = -1;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            const Table_cell* c = Table[x][y];
            const bool below_item = y > 0 && ItemToBringDown(Table[x][y - 1]->piece_id.get());
            if (c->void_ || (c->background <= 0 && !below_item) || (c->door_data & 0xFF) != 0) continue;
            const int d = std::abs(Cell_CentreScreenX(x) - mx) + std::abs(Cell_CentreScreenY(y) - my);
            if (best < 0 || d < best) {
                best = d;
                *tile = Point{x, y};
            }
        }
    return best >= 0;
}

// A snowball of the current room in view: a player launches it with a click.
bool SnowballInView(Point* cell)
{
    if (!Room_crt_obj || Room_crt < 0) return false;
    const Room& r = *Room_crt_obj;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            const Table_cell* c = Table[x][y];
            const Piece* p = c->piece_id.get();
            if (!p || p->color != PIECE_SNOWBALL || p->frozen > 0 || c->proxy > 0 || p->falling || p->swap_state) continue;
            if (!InZone(Cell_CentreScreenX(x), Cell_CentreScreenY(y))) continue;
            *cell = Point{x, y};
            return true;
        }
    return false;
}

// A rainbow swapped with a gem beside it matches as a joker in the player's own scan: the first
// such swap in view, tried with the game's match finder and put back.
bool RainbowMove(Point* from, Point* to)
{
    if (!Room_crt_obj || Room_crt < 0) return false;
    const Room& r = *Room_crt_obj;
    constexpr Point SIDES[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            Table_cell* a = Table[x][y];
            if (!a->piece_id || a->piece_id->color != PIECE_RAINBOW || !Piece_IsSwappable(a->piece_id)) continue;
            if (a->proxy > 0 || !InZone(Cell_CentreScreenX(x), Cell_CentreScreenY(y))) continue;
            for (const Point& d : SIDES) {
                const int nx = x + d.x, ny = y + d.y;
                if (!Table_InBounds(nx, ny) || !Room::IsInsideCrt(nx, ny)) continue;
                Table_cell* b = Table[nx][ny];
                if (b->void_ || b->proxy > 0 || (b->door_data & 0xFF) || !b->piece_id) continue;
                if (b->piece_id->color >= PIECE_RAINBOW || !Piece_IsSwappable(b->piece_id)) continue;
                std::swap(a->piece_id, b->piece_id);
                Match_FindFrom(nx, ny, 1, 1);
                const bool match = Match_Count >= Match_MinLength;
                std::swap(a->piece_id, b->piece_id);
                Match_Count = 0;
                if (match) {
                    *from = Point{x, y};
                    *to = Point{nx, ny};
                    return true;
                }
            }
        }
    return false;
}

// What a hammer blow on one cell is worth: frost on a tile (or on an item) counts most, matches
// never reaching it; a tile under a piece the blow smashes counts one.
int BlowWorth(int x, int y)
{
    if (!Table_InBounds(x, y) || !Room::IsInsideCrt(x, y)) return 0;
    const Table_cell* c = Table[x][y];
    const Piece* p = c->piece_id.get();
    if (c->void_ || !p || (c->door_data & 0xFF) || (c->portal_data & 0xFF)) return 0;
    if (p->frozen > 0) return c->background > 0 || p->color == PIECE_BDP ? AUTO_FROST_WORTH : 0;
    if (p->color == PIECE_STOMPER || p->color == PIECE_SNOWBALL) return 0;
    return c->background > 0 ? 1 : 0;           // a box over a tile is opened a level by the blow
}

// What striking (x, y) with the hammer in hand is worth, 0 where that hammer would be refused.
// The first hammer strikes one free piece; the second a plus of cells; the third that plus and
// every piece of the struck kind in the room.
int StrikeWorth(int x, int y)
{
    const Table_cell* c = Table[x][y];
    const Piece* p = c->piece_id.get();
    if (c->void_ || !p || p->falling || p->swap_state || c->busy_delay >= 1) return 0;
    if ((c->door_data & 0xFF) || (c->portal_data & 0xFF) || p->color == PIECE_STOMPER) return 0;
    if (Hammer_Selected == 0)
        return p->frozen > 0 || p->color == PIECE_BDP || c->proxy > 0 ? 0 : BlowWorth(x, y);
    if (p->color == PIECE_BDP && p->frozen <= 0) return 0;
    constexpr Point PLUS[5] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int worth = 0;
    for (const Point& d : PLUS) worth += BlowWorth(x + d.x, y + d.y);
    if (Hammer_Selected == 2 && c->proxy <= 0 && p->frozen <= 0 && p->color >= 1 && p->color < PIECE_RAINBOW) {
        const Room& r = *Room_crt_obj;
        for (int yy = std::max(r.y_cell, 0); yy < std::min(r.y2_cell, Table_DY); ++yy)
            for (int xx = std::max(r.x_cell, 0); xx < std::min(r.x2_cell, Table_DX); ++xx) {
                const Piece* q = Table[xx][yy]->piece_id.get();
                if (q && q->color == p->color && std::abs(xx - x) + std::abs(yy - y) > 1) worth += BlowWorth(xx, yy);
            }
    }
    return worth;
}

// The cell the hammer in hand should strike, the one worth most. A blow that thaws frost is struck
// at once; the third hammer as soon as it breaks a handful of tiles; the others when many moves
// broke nothing. The first hammer cannot strike frost: while frost is left its meter is saved.
bool HammerTarget(Point* cell)
{
    if (Hammer_Status != 1 || !Room_crt_obj || Room_crt < 0) return false;
    const Room& r = *Room_crt_obj;
    int best = 0;
    bool frost_left = false;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            if (!InZone(Cell_CentreScreenX(x), Cell_CentreScreenY(y))) continue;
            const Table_cell* c = Table[x][y];
            if (!c->void_ && c->background > 0 && c->piece_id && c->piece_id->frozen > 0) frost_left = true;
            const int worth = StrikeWorth(x, y);
            if (worth > best) {
                best = worth;
                *cell = Point{x, y};
            }
        }
    if (best <= 0) return false;
    if (best >= AUTO_FROST_WORTH) return true;
    if (frost_left && Hammer_Selected == 0) return false;
    if (Hammer_Selected == 2 && best >= AUTO_THIRD_HAMMER_WORTH) return true;
    return Auto_MovesSinceTile >= AUTO_NO_PROGRESS;
}

// An item to bring down stands above (x, y) in its column, nothing but pieces between: a match
// at (x, y) brings it a cell lower.
bool ItemAbove(int x, int y)
{
    for (int yy = y - 1; yy >= 0; --yy) {
        const Table_cell* c = Table[x][yy];
        if (c->void_ || c->proxy > 0 || (c->door_data & 0xFF) || (c->portal_data & 0xFF)) return false;
        const Piece* p = c->piece_id.get();
        if (!p) return false;
        if (ItemToBringDown(p)) return true;
        if (p->color == PIECE_BDP || p->color == PIECE_STOMPER) return false;
    }
    return false;
}

// Does a match whose lowest cell in column x is at row `low` renew the piece at (x, y)? The
// pieces above a matched cell fall, down to the first void cell or box.
bool Renews(int x, int y, int low)
{
    if (low < y) return false;
    for (int yy = y + 1; yy <= low; ++yy) {
        const Table_cell* c = Table[x][yy];
        if (c->void_ || c->proxy > 0) return false;
    }
    return true;
}

// What a swap is worth to the tiles no swap reaches when its match renews the columns as `low`
// says (lowest matched row of each column, -1 none) and it leaves other pieces at cells a and b: a
// tile is broken by a line through it, so every renewed piece on the tile or two cells from it
// along a row or a column is a new chance.
int ShakeWorth(const int* low, Point a, Point b, const std::vector<Point>& tiles)
{
    constexpr Point NEAR[9] = {{0, 0}, {-1, 0}, {1, 0}, {-2, 0}, {2, 0}, {0, -1}, {0, 1}, {0, -2}, {0, 2}};
    int worth = 0;
    for (const Point& t : tiles)
        for (const Point& d : NEAR) {
            const int x = t.x + d.x, y = t.y + d.y;
            if (!Table_InBounds(x, y) || !Room::IsInsideCrt(x, y)) continue;
            if ((x == a.x && y == a.y) || (x == b.x && y == b.y) || (low[x] >= 0 && Renews(x, y, low[x]))) ++worth;
        }
    return worth;
}

// The swap whose match breaks the most tiles, found with the game's own match finder (the pieces
// are swapped, the player's scan run, and put back); nearest the middle among equals. When no
// swap in view breaks a tile, the one that renews most pieces around the tiles left. False when
// no swap does either.
bool TileMove(Point* from, Point* to)
{
    if (!Room_crt_obj || Room_crt < 0) return false;
    const Room& r = *Room_crt_obj;
    constexpr Point SIDES[2] = {{1, 0}, {0, 1}};
    const int mx = GameZone_X + gamezone_dx / 2, my = GameZone_Y + gamezone_dy / 2;
    // the tiles left in the room under pieces a match can take
    std::vector<Point> tiles;
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            const Table_cell* c = Table[x][y];
            if (!c->void_ && c->background > 0 && c->proxy <= 0 && c->piece_id && c->piece_id->frozen <= 0) tiles.push_back(Point{x, y});
        }
    int low[TABLE_SIZE];
    long best = 0;
    int best_d = 0;
    // a tile broken counts one, and so does a box over a tile that the match knocks beside it; a
    // bomb set off beside frozen pieces on tiles counts more, its blast being what thaws them
    auto tiles_of_group = [&low] {
        if (Match_Count < Match_MinLength) return 0;
        int n = 0;
        for (int i = 0; i < Match_Count; ++i) {
            const int gx = Match_List[i].x, gy = Match_List[i].y;
            low[gx] = std::max(low[gx], gy);
            n += Table[gx][gy]->background > 0;
            constexpr Point SIDES4[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const Point& d : SIDES4) {
                const int bx = gx + d.x, by = gy + d.y;
                if (Table_InBounds(bx, by) && Table[bx][by]->proxy > 0 && Table[bx][by]->background > 0) ++n;
            }
            if (ItemAbove(gx, gy)) n += AUTO_ITEM_DROP_WORTH;
            const Piece* p = Table[gx][gy]->piece_id.get();
            if (!p || !p->bomb) continue;
            for (int by = gy - 1; by <= gy + 1; ++by)
                for (int bx = gx - 1; bx <= gx + 1; ++bx) {
                    if (!Table_InBounds(bx, by) || (bx == gx && by == gy)) continue;
                    const Table_cell* c = Table[bx][by];
                    const Piece* q = c->piece_id.get();
                    if (!c->void_ && q && q->frozen > 0 && (c->background > 0 || q->color == PIECE_BDP)) n += 3;
                }
        }
        return n;
    };
    for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y)
        for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x) {
            Table_cell* a = Table[x][y];
            if (a->void_ || a->proxy > 0 || (a->door_data & 0xFF) || !a->piece_id || !Piece_IsSwappable(a->piece_id)) continue;
            if (!InZone(Cell_CentreScreenX(x), Cell_CentreScreenY(y))) continue;
            for (const Point& d : SIDES) {
                const int nx = x + d.x, ny = y + d.y;
                if (!Table_InBounds(nx, ny) || !Room::IsInsideCrt(nx, ny) || !InZone(Cell_CentreScreenX(nx), Cell_CentreScreenY(ny))) continue;
                Table_cell* b = Table[nx][ny];
                if (b->void_ || b->proxy > 0 || (b->door_data & 0xFF) || !b->piece_id || !Piece_IsSwappable(b->piece_id)) continue;
                std::fill(low, low + TABLE_SIZE, -1);
                std::swap(a->piece_id, b->piece_id);
                Match_FindFrom(x, y, 1, 1);
                const int matched = Match_Count;
                int tiles_broken = tiles_of_group();
                Match_FindFrom(nx, ny, 1, 1);
                const bool any = matched >= Match_MinLength || Match_Count >= Match_MinLength;
                tiles_broken += tiles_of_group();
                std::swap(a->piece_id, b->piece_id);
                Match_Count = 0;
                if (!any) continue;
                const long worth = (long)tiles_broken * AUTO_TILE_WORTH + ShakeWorth(low, Point{x, y}, Point{nx, ny}, tiles);
                const int dist = std::abs(Cell_CentreScreenX(x) - mx) + std::abs(Cell_CentreScreenY(y) - my);
                if (worth > best || (worth == best && worth > 0 && dist < best_d)) {
                    best = worth;
                    best_d = dist;
                    *from = Point{x, y};
                    *to = Point{nx, ny};
                }
            }
        }
    return best > 0;
}

void Look()
{
    if (!BoardQuiet()) return;
    if (Auto_Wait > 0) {
        --Auto_Wait;
        return;
    }
    if (Tiles_left < Auto_TilesSeen) Auto_MovesSinceTile = 0;
    Auto_TilesSeen = Tiles_left;
    Point strike;
    if (HammerTarget(&strike)) {
        // the hammer is taken from the panel, then struck on the cell
        Auto_Target = strike;
        PointAt(Igi_Hammer_X + 25, Igi_Hammer_Y + 40);
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_HAMMER_UP;
        return;
    }
    // a room is left when it is completed, or when many moves broke nothing there (what is left
    // may wait behind a portal whose key lies in another room)
    const bool room_done = (Room_crt >= 0 && Room_crt < ROOMS_MAX && Rooms_Completed[Room_crt])
                           || Auto_MovesSinceTile >= AUTO_LEAVE_ROOM;
    Point door;
    if (room_done && DoorToWork(&door)) {
        if (!InZone(Cell_CentreScreenX(door.x), Cell_CentreScreenY(door.y))) {
            CentreViewOn(door.x, door.y);
            return;
        }
        Auto_MovesSinceTile = 0;
        PointAt(Cell_CentreScreenX(door.x), Cell_CentreScreenY(door.y));
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_DOOR_UP;
        return;
    }
    Point tile;
    int ref_x = GameZone_X + gamezone_dx / 2, ref_y = GameZone_Y + gamezone_dy / 2;
    if (NearestTile(&tile)) {
        if (!InZone(Cell_CentreScreenX(tile.x), Cell_CentreScreenY(tile.y))) {
            CentreViewOn(tile.x, tile.y);
            return;
        }
        ref_x = Cell_CentreScreenX(tile.x);
        ref_y = Cell_CentreScreenY(tile.y);
    }
    Point snowball;
    if (SnowballInView(&snowball)) {
        PointAt(Cell_CentreScreenX(snowball.x), Cell_CentreScreenY(snowball.y));
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_TARGET_UP;
        return;
    }
    Point from, to;
    if (TileMove(&from, &to)) {
        Auto_Target = to;
        PointAt(Cell_CentreScreenX(from.x), Cell_CentreScreenY(from.y));
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_SELECT_UP;
        return;
    }
    Hint_Find(ref_x, ref_y, Match_MinLength, 1);
    if (Hint_BestScore == -1 && RainbowMove(&from, &to)) {
        Auto_Target = to;
        PointAt(Cell_CentreScreenX(from.x), Cell_CentreScreenY(from.y));
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_SELECT_UP;
        return;
    }
    if (Hint_BestScore == -1) {
        // no move in view: look around the room, the repair of a dead board does the rest
        if (++Auto_Stalls % 30 == 0 && Room_crt_obj) {
            const Room& r = *Room_crt_obj;
            CentreViewOn(r.x_cell + PlatRand_Int(0, std::max(r.dx_cells - 1, 0)),
                         r.y_cell + PlatRand_Int(0, std::max(r.dy_cells - 1, 0)));
        }
        return;
    }
    Auto_Target = Point{Hint_X2, Hint_Y2};
    PointAt(Cell_CentreScreenX(Hint_X1), Cell_CentreScreenY(Hint_Y1));
    PlatInput_OnMouseButton(1, true);
    Auto_Step = AUTO_SELECT_UP;
}

} // namespace

void AutoPlay_Reset()
{
    Auto_Step = AUTO_LOOK;
    Auto_Wait = AUTO_SETTLE_FRAMES;
    Auto_Stalls = 0;
    Auto_TilesSeen = Tiles_left;
    Auto_MovesSinceTile = 0;
    AutoPlay_Moves = 0;
    AutoPlay_Doors = 0;
}

void AutoPlay_Step()
{
    if (Game_Mode == GAME_MODE_LEVELWON) {
        if (Auto_Step == AUTO_RESULT_UP) {
            PlatInput_OnMouseButton(1, false);
            Auto_Step = AUTO_LOOK;
            Auto_Wait = 0;
        } else if (++Auto_Wait >= AUTO_RESULT_FRAMES) {
            PointAt(Screen_Center_X, Screen_Center_Y);
            PlatInput_OnMouseButton(1, true);
            Auto_Step = AUTO_RESULT_UP;
        }
        return;
    }
    if (Game_Mode != GAME_MODE_INGAME) return;
    switch (Auto_Step) {
    case AUTO_LOOK: Look(); break;
    case AUTO_SELECT_UP:
        PlatInput_OnMouseButton(1, false);
        Auto_Step = AUTO_TARGET_DOWN;
        break;
    case AUTO_TARGET_DOWN:
        PointAt(Cell_CentreScreenX(Auto_Target.x), Cell_CentreScreenY(Auto_Target.y));
        PlatInput_OnMouseButton(1, true);
        Auto_Step = AUTO_TARGET_UP;
        break;
    case AUTO_TARGET_UP:
        PlatInput_OnMouseButton(1, false);
        ++AutoPlay_Moves;
        ++Auto_MovesSinceTile;
        Auto_Wait = AUTO_SETTLE_FRAMES;
        Auto_Step = AUTO_LOOK;
        break;
    case AUTO_HAMMER_UP:
        PlatInput_OnMouseButton(1, false);
        Auto_Step = AUTO_HAMMER_TAKEN;
        break;
    case AUTO_HAMMER_TAKEN:
        // a frame with the button up over the panel: the click is read there, the hammer taken
        Auto_Step = AUTO_STRIKE_DOWN;
        break;
    case AUTO_STRIKE_DOWN:
        if (Hammer_Status != 2) {
            Auto_Wait = AUTO_SETTLE_FRAMES;
            Auto_Step = AUTO_LOOK;
            break;
        }
        PointAt(Cell_CentreScreenX(Auto_Target.x), Cell_CentreScreenY(Auto_Target.y));
        PlatInput_OnMouseButton(1, true);
        Auto_MovesSinceTile = 0;
        Auto_Step = AUTO_TARGET_UP;
        break;
    case AUTO_DOOR_UP:
    case AUTO_RESULT_UP:
        PlatInput_OnMouseButton(1, false);
        if (Auto_Step == AUTO_DOOR_UP) ++AutoPlay_Doors;
        Auto_Wait = AUTO_SETTLE_FRAMES;
        Auto_Step = AUTO_LOOK;
        break;
    }
}
