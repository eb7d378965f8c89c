// board/level_result.cpp — how a level of the match-3 mode ends: what is left in the room and on
// the board, the completed room and its doors, the win phases with their popups, the loss of a
// life and the trade offers, and the bomb help a struggling player gets.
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

int     Tiles_left = 0;
int     LevelWinPhase = 0;
int     Win_SeqState = 0;
int     Win_Delay = 0, Loss_Delay = 0;
int     Room_TilesLeft = 0;
int     BDPstillinRoom = 0, BDP_Left = 0, GoldTile_VisibleCrtRoom = 0, BDP_Visible = 0;
int     ClosestTile_X = 0, ClosestTile_Y = 0, ClosestTile_Dist = 1000000;
int     ClosestItem_X = 0, ClosestItem_Y = 0, ClosestItem_Dist = 1000000;
int     Tiles_LeftPercent = 0;
int     BombHelp_Chance = 0;
int     IconPick_Timer = 0;
int     Icons_ToComplete = 0;
int     Win_PopupCount = 0, Win_StarRings = 0;

namespace {

constexpr int   WIN_POPUP_DELAY_MS  = 500;
constexpr int   WIN_AFTER_POPUP_MS  = 1500;
constexpr int   MOVES_GRACE_MS      = 1000;      // the last move's cascade may still win
constexpr int   ROOM_TITLE_RISE     = 50;        // px above the screen centre
constexpr int   ROOM_TITLE_COPIES   = 7;
constexpr float ROOM_TITLE_FADEOUT  = 0.5f;
constexpr float ROOM_TITLE_SCALE    = 1.0f;
// The level's title pops in at three times its size, settles and fades before the panel opens; a
// title started below the size it settles at would never settle, fade or glide, and would stay a
// speck over the panel.
constexpr int   LEVEL_TITLE_COPIES  = 6;
constexpr float LEVEL_TITLE_FADEOUT = 5.0f;
constexpr float LEVEL_TITLE_SCALE   = 3.0f;
constexpr int   ICON_PICK_ROOM_MS   = 20000, ICON_PICK_OTHER_MS = 8000, ICON_PICK_NONE_MS = 2000;

bool IsDoor(const Table_cell* c) { return (c->door_data & 1) != 0 && (c->portal_data & 1) == 0; }

} // namespace

// Which rooms still hold a tile cell.
void Rooms_WithTiles(bool has[ROOMS_MAX])
{
    for (int i = 0; i < ROOMS_MAX; ++i) has[i] = false;
    for (int y = 0; y < Table_DY; ++y)
        for (int x = 0; x < Table_DX; ++x) {
            const Table_cell* c = Table[x][y];
            if (!c->void_ && c->background > 0 && c->room_id >= 0 && c->room_id < ROOMS_MAX) has[c->room_id] = true;
        }
}


// Items that keep the level from its win: every kind but the hammer, mana and money items.
bool Item_BlocksWin(int type) { return type != 5 && type != 10 && type != 11 && type != 12; }

namespace {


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

// How far the game zone's edges are moved out (positive) for a thing to count as in view.
struct ZoneMargins { int left, right, top, bottom; };

// A thing at screen point (sx, sy), d from the screen centre: counted as in view inside the zone
// widened by the margins, else remembered when it is the nearest one so far.
void Sight(int sx, int sy, int d, ZoneMargins m, int* in_view, int* nearest, int* nx, int* ny)
{
    if (sx > GameZone_X - m.left && sx < GameZone_X + gamezone_dx + m.right && sy > GameZone_Y - m.top
        && sy < GameZone_Y + gamezone_dy + m.bottom) {
        ++*in_view;
    } else if (d < *nearest) {
        *nearest = d;
        *nx = sx;
        *ny = sy;
    }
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
                Sight(sx, sy, d, {0, -40, 0, -40}, &GoldTile_VisibleCrtRoom, &ClosestTile_Dist, &ClosestTile_X,
                      &ClosestTile_Y);
            }
            if (c->bottom_line == 99) {
                BDPstillinRoom += 100;
            } else if (const Piece* p = c->piece_id.get(); p && (p->bdp_type > 29 || p->bdp_type == 20)) {
                ++BDPstillinRoom;
                Sight(sx, sy, d, {35, 35, 35, -35}, &BDP_Visible, &ClosestItem_Dist, &ClosestItem_X,
                      &ClosestItem_Y);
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
                MapEffect_Create(img_map_hourglass2, 245, 254, 255, Gfx_MapHourglassPuff, MapEffect_NoCallback,
                                 MapEffect_NoCallback, MapEffect_NoCallback, 1,
                                 Igi_Gold_X - PlatDraw_ImageWidth(img_map_hourglass2) / 2,
                                 Igi_Gold_Y - PlatDraw_ImageHeight(img_map_hourglass2) / 2, 0, 0, 1.0f, 0, 4, 2, 10, 0,
                                 1.0f, 0, 0);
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
    // the lost level's jingle slows down as it plays, over the time alarm
    SndDynamic_Play(17, 0.0f, Board_FxVolume(), 0.75f);
    Snd_PlayEvent(5, 0.0f, Board_FxVolume(), 1.0f, 0.0f);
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
                if (!p || p->color != PIECE_BDP || !Item_BlocksWin(p->bdp_type)) continue;
                Tut_Steps[10].x = x;
                Tut_Steps[10].y = y;
                BDP_Left = 1;
            }
        if (BDP_Left || Tiles_left > 0) return;
        Gfx_TextPopup2((float)Screen_Center_X, (float)Screen_Center_Y, Screen_Center_X, Screen_Center_Y - 100,
                       LEVEL_TITLE_COPIES, LEVEL_TITLE_FADEOUT, LEVEL_TITLE_SCALE, 800);
        ++Win_PopupCount;
        LevelWinPhase = 2;
        Win_Delay = 0;
        Win_SeqState = 0;
        Loss_Delay = WIN_AFTER_POPUP_MS;
        return;
    }
    case 2:
        Loss_Delay -= (int)Frame_ms;
        if (Loss_Delay <= 0) LevelWon_Start();
        return;
    default: return;
    }
}

} // namespace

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
    Some_ProxyFog_in_That_Level = ProxyFog_Count_Active = 0;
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
    Rooms_WithTiles(has_tiles);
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
