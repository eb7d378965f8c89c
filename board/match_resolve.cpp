// board/match_resolve.cpp — carrying out a match: pieces destroyed (chains first), cells held closed,
// boxes and fog around the group hit, tiles broken and paid, score, hammer points, and one sound per
// kind of event. Also the removals of single cells that specials, hammers and spells use.
#include "board/board_play.h"

#include "board/board_ingame.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/spells.h"
#include "board/board_local.h"

#include <algorithm>

int   Destroy_SoundDelay = 0;
int   Destroy_Count = 0;
float Destroy_Pitch = 1.0f;
int   Player_Matches = 0;
int   Match_MatchMoneyTiles = 0;

namespace {

// event-sound slots a resolution uses
constexpr int SLOT_DESTROY   = 0;           // each destroyed gem, queued with a rising rate
constexpr int SLOT_CHAIN     = 2;           // a chain broken
constexpr int SLOT_FOUR      = 4;
constexpr int SLOT_BOMB      = 6;           // a bomb blast
constexpr int SLOT_TILE      = 27;          // a tile layer broken
constexpr int TUT_STEP_TILE         = 1;    // tutorial steps whose point the board writes
constexpr int TUT_STEP_PLAYER_MATCH = 50;

constexpr int DESTROY_SOUND_LIMIT = 4000;   // ms: destruction sounds queued later than this are dropped
constexpr int DESTROY_SOUND_STEP  = 83;     // ms between the destruction sounds of a resolution
constexpr int SMASH_SOUND_STEP    = 32;

// hold times of matched cells, ms
constexpr int HOLD_CASCADE      = 40;
constexpr int HOLD_PLAYER       = 80;
constexpr int HOLD_PLAYER_BIG   = 480;      // from level 3: a match of 4, or of 5+ on levels 3 and 4
constexpr int HOLD_PLAYER_HUGE  = 640;      // from level 5: a match of 5 or more



// The destruction sound of a piece: event sound 0 at half the effects volume, after the delay the
// resolution has reached, at the rate of the sequence so far.
void QueueDestroySound(const Piece* p)
{
    SndDelayed_Queue(SLOT_DESTROY, Destroy_Pitch, 0.5f * Board_FxVolume(), Destroy_SoundDelay, 0, p->x, p->y);
}

} // namespace

void Match_CountSoundEvent(int slot, int x, int y, float rate)
{
    if (slot < 0 || slot >= EVENT_SOUNDS) return;
    ManyPiecesOneSound& s = ManyPieces_Sounds[slot];
    s.X = x;
    s.Y = y;
    s.rate = rate;
    ++s.start;
}

void Match_PlaySoundSlots()
{
    const float fx = Board_FxVolume();
    struct Rule { int slot; float volume; bool slot_rate; };
    static constexpr Rule rules[] = {
        {SLOT_BOMB, 0.3f, false}, {SLOT_CHAIN, 0.5f, false}, {SLOT_FOUR, 1.0f, true}, {SLOT_TILE, 1.0f, true},
    };
    for (const Rule& r : rules) {
        const ManyPiecesOneSound& s = ManyPieces_Sounds[r.slot];
        if (s.start == 0) continue;
        Snd_PlayEventAt(r.slot, r.volume * fx, r.slot_rate ? s.rate : 1.0f, s.X, s.Y, 0);
    }
}

void Match_Resolve()
{
    Level_ComputeTimeBonus(Match_Count);
    if (Match_Count < Match_MinLength) return;

    if (Match_ByPlayer) {
        const Point mid = Match_List[Match_Count / 2];
        // cell index plus the view scroll, as the tutorial step reads it
        Tut_Steps[TUT_STEP_PLAYER_MATCH].x = mid.x + Screen_X;
        Tut_Steps[TUT_STEP_PLAYER_MATCH].y = mid.y + Screen_Y;
        ++Player_Matches;
        Board_ScrollTo(mid.x, mid.y);
        if (Match_NoScore <= 0) {
            Score_AddMatch(Match_Count * 10);
            Hammers_OnMatch(1);
        }
    } else {
        Hammers_OnMatch(0);
    }

    Hint_Timer = Hint_TimerStart();
    Destroy_SoundDelay = 0;
    Destroy_Count = 0;
    for (ManyPiecesOneSound& s : ManyPieces_Sounds) s.start = 0;

    for (int i = 0; i < Match_Count; ++i) {
        const int x = Match_List[i].x, y = Match_List[i].y;
        Cell_DestroyPiece(x, y);
        Fog_ClearCell(x, y);
        // each neighbour on its own side of the board edge: a cell on the edge still hits the
        // neighbours it has
        const Point sides[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const Point& n : sides) {
            if (!Table_InBounds(n.x, n.y)) continue;
            if (Table[n.x][n.y]->proxy > 0) Box_Hit(n.x, n.y);
            Fog_ClearCell(n.x, n.y);
        }
    }

    if (Match_ByPlayer) {
        for (int i = 0; i < Match_Count; ++i) {
            const int x = Match_List[i].x, y = Match_List[i].y;
            const Point sides[4] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const Point& n : sides) {
                if (!Table_InBounds(n.x, n.y)) continue;
                const PieceRef p = Table[n.x][n.y]->piece_id;
                if (!p) continue;
                if (p->color == PIECE_STOMPER) Stomper_Hit(p);
                else if (p->color == PIECE_COIN1 || p->color == PIECE_COIN2) Coin_Collect(p, n.x, n.y);
            }
        }
    }

    if (Match_Count < 4) Coins_TrySpawnAfterMatch();
    Match_PlaySoundSlots();
}

int Cell_DestroyPiece(int x, int y)
{
    if (!Table_InBounds(x, y)) return -1;
    Table_cell* c = Table[x][y];
    const PieceRef p = c->piece_id;
    if (!p) return -1;
    if (p->triggered) return -5;
    if (p->falling) return -2;
    if (p->swap_state) return -3;
    if (p->frozen > 0) return -4;

    if (p->shields_count > 0) {
        --p->shields_count;
        Match_CountSoundEvent(SLOT_CHAIN, p->x, p->y, 1.0f);
        if (p->shields_count == 0) Gfx_ChainLinks(p->x + Cell_HalfDX - Screen_X, p->y + Cell_HalfDY - Screen_Y);
        else Gfx_ChainLinksSmall(p->x + Cell_HalfDX - Screen_X, p->y + Cell_HalfDY - Screen_Y);
    } else {
        p->triggered = 1;
        if (p->bomb && Match_ByPlayer) {
            Gfx_SetGemColor(p->color);
            Gfx_BlastBlue((float)(p->x + Cell_HalfDX - Screen_X), (float)(p->y + Cell_HalfDY - Screen_Y), 0);
            const Point around[8] = {{x - 1, y}, {x + 1, y}, {x, y + 1}, {x, y - 1},
                                     {x - 1, y - 1}, {x + 1, y + 1}, {x - 1, y + 1}, {x + 1, y - 1}};
            for (const Point& n : around) Bomb_HitCell(n.x, n.y);
            Match_CountSoundEvent(SLOT_BOMB, p->x, p->y, 1.0f);
        }
        if (p->color < PIECE_RAINBOW && Destroy_SoundDelay < DESTROY_SOUND_LIMIT) {
            QueueDestroySound(p.get());
            Destroy_Pitch = (float)std::max(p->color * 7 + 30 - (Destroy_Count + 1), 30) / 100.0f;
            ++Destroy_Count;
        }
        Cell_ReleasePiece(x, y);
        // the purse keeps gems only, at index kind - 1: other kinds have no purse entry
        if (p->color >= 1 && p->color < PIECE_RAINBOW) GemPurse_Add(p->color - 1, 1, 0);
        p->Fade_speed = -5.2f;
        p->state2 = 99;
    }
    Destroy_SoundDelay += DESTROY_SOUND_STEP;
    return 1;
}

int Match_HoldTime()
{
    if (!Match_ByPlayer) return HOLD_CASCADE;
    if (LevelCrt >= 3) {
        if (Match_Count == 4) return HOLD_PLAYER_BIG;
        if (Match_Count >= 5) return LevelCrt >= 5 ? HOLD_PLAYER_HUGE : HOLD_PLAYER_BIG;
    }
    return HOLD_PLAYER;
}

void Cell_ReleasePiece(int x, int y)
{
    if (!Table_InBounds(x, y)) return;
    Table_cell* c = Table[x][y];
    const PieceRef p = c->piece_id;
    c->piece_id = nullptr;
    Cell_BreakTile(x, y, 0);
    c->busy_delay = Match_HoldTime();
    // a player match breaks the piece into crystals of its colour, fewer while the pool is busy
    if (p && Match_ByPlayer) {
        const int n = (int)((float)Avg_FPS * (Gfx_LiveCount > 500 ? 0.3f : 0.5f));
        for (int i = 0; i <= n; ++i) Gfx_BrokenCrystal(Cell_CentreScreenX(x), Cell_CentreScreenY(y), p->color, 0);
    }
    c->busy = Cell_ReserveMarker;
}

void Piece_Smash(const PieceRef& piece, int x, int y)
{
    if (!piece) return;
    const PieceRef p = piece;               // the cell may hold the last reference
    if (p->shields_count > 0) {
        p->shields_count = 0;
        Match_CountSoundEvent(SLOT_CHAIN, p->x, p->y, 1.0f);
        Gfx_ChainLinks(p->x + Cell_HalfDX - Screen_X, p->y + Cell_HalfDY - Screen_Y);
    }
    // a piece smashed while falling gives back the cell it had reserved, or that cell would stay
    // closed for good and its column would never refill
    if (p->falling && Table_InBounds(p->x_cell_dest, p->y_cell_dest)) {
        Table_cell* d = Table[p->x_cell_dest][p->y_cell_dest];
        if (d->busy == p) d->busy = nullptr;
    }
    if (Table_InBounds(x, y)) {
        Table_cell* c = Table[x][y];
        if (c->piece_id == p) c->piece_id = nullptr;
        c->busy_delay = HOLD_PLAYER;
        if (!c->busy) c->busy = Cell_ReserveMarker;
    }
    if (Destroy_SoundDelay < DESTROY_SOUND_LIMIT) {
        QueueDestroySound(p.get());
        Destroy_Pitch = (float)std::max(p->color * 7 + 30 - 2 * (Destroy_Count + 1), 30) / 100.0f;
        ++Destroy_Count;
    }
    Destroy_SoundDelay += SMASH_SOUND_STEP;
    Piece_Destroy(p);
}

void Box_Hit(int x, int y)
{
    if (!Table_InBounds(x, y)) return;
    Table_cell* c = Table[x][y];
    if (c->proxy <= 0) return;
    if (c->proxy_counter < 1) {
        c->proxy = std::max(c->proxy - 1, 0);
        Gfx_ProxyTileBreak(Cell_CentreScreenX(x), Cell_CentreScreenY(y), 0);
    } else {
        --c->proxy_counter;
        c->Cycle_Cnt = 1;
        Gfx_Spark17(Cell_CentreScreenX(x), Cell_CentreScreenY(y), 0, 0);
        if (c->proxy_counter == 0) {
            Gfx_Spark17(Cell_CentreScreenX(x), Cell_CentreScreenY(y), 0, 500);
            c->proxy = std::max(c->proxy - 1, 0);
        }
    }
    Snd_Play(Snd_WoodboxBreak, Board_FxVolume(), 1.0f, Mouse_X);
}

void Fog_ClearCell(int x, int y)
{
    if (!Table_InBounds(x, y)) return;
    Table_cell* c = Table[x][y];
    if (!c->fow) return;
    c->fow = 0;
    // the fog lifts off the cell, lighter while the Revelation spell glows
    const float a = std::max(0.75f, c->Fow_weight / 12.0f);
    const float shown = a - (a - (a <= 0.9f ? 0.2f : 0.4f) * a) * Revelation_Glow;
    Gfx_FowTile(shown, 0, Cell_CentreScreenX(x), Cell_CentreScreenY(y), Screen_ZoomX + 0.75f, Screen_ZoomX + 0.75f, 0, 1);
}

void Cell_BreakTile(int x, int y, int hard)
{
    if (!Table_InBounds(x, y)) return;
    Table_cell* c = Table[x][y];
    if (c->background <= 0) return;
    Tut_Steps[TUT_STEP_TILE].x = Cell_CentreBoardX(x);
    Tut_Steps[TUT_STEP_TILE].y = Cell_CentreBoardY(y);
    const int paid = c->background == 1 ? 1 : 2;
    Money_Add(paid, 0);
    Match_MatchMoneyTiles += paid;
    // the shards start 100 ms apart for each tile already broken in this resolution
    const int delay = 100 * ManyPieces_Sounds[SLOT_TILE].start;
    if (c->background == 1) Gfx_TileBreak1(Table_X0 + x * Cell_DX - Screen_X, Table_Y0 + y * Cell_DY - Screen_Y, delay);
    else if (hard) Gfx_TileBreak2b(Table_X0 + x * Cell_DX - Screen_X, Table_Y0 + y * Cell_DY - Screen_Y, delay);
    else Gfx_TileBreak2(Table_X0 + x * Cell_DX - Screen_X, Table_Y0 + y * Cell_DY - Screen_Y, delay);
    Match_CountSoundEvent(SLOT_TILE, Cell_CentreBoardX(x), Cell_CentreBoardY(y), ManyPieces_Sounds[SLOT_TILE].rate);
    c->background = std::max(c->background - 1, 0);
    if (c->background == 0) c->Cycle_Cnt = 1;
}
