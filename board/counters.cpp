// board/counters.cpp — the counters of a match that every subsystem changes during play: gold,
// score and the lives it earns, moves, mana and the played time. Starting, resetting and loading a
// match, the trades and the level-won panel set them directly; everything else goes through these.
#include "board/board_ingame.h"

#include <algorithm>
#include <cstdlib>

#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "spells/spells.h"
#include "core/gfx.h"
#include "board/board_local.h"

int     Match_money = 0;
int     Match_Score = 0;
int     Match_MovesLeft = 0, Match_MovesLeftPrev = 0;
int     Match_Lives = 0;
int     NewLife_Score = 25000;
int     Match_Mana = 0;
int     Match_ManaUsedInLevel = 0;
int     Match_PlayedTime = 0, Match_LvlPlayedTime = 0;
int64_t Match_Time_Left = 0;
int64_t TimeBonus_Pending = 0;
int64_t Alarm_TriggerTime = 0;
int     AlarmTriggered = 0;
int     Life_SparkCount = 0;
int     Money_CoinsTossed = 0;
int     Mana_FullCount = 0;

namespace {

constexpr int IDLE_PERIODS_COUNTED = 100;    // play time stops after 100 idle periods of 300 ms
constexpr int MANA_BAR_CENTRE_X     = 77;     // the mana bar's centre from the spell panel's corner
constexpr int MANA_BAR_CENTRE_Y     = 88;


} // namespace


void Money_Add(int amount, int fly)
{
    Match_money += amount;
    if (amount < 0 && fly > 0) {
        const int n = (int)std::max(0.05f * (float)std::abs(amount) - 1.0f, 0.0f);
        for (int i = 0; i <= n; ++i)
            Gfx_TossSprite((float)Igi_Gold_X, (float)Igi_Gold_Y, img_coin1, 32, -1, 0, 2.0f, i * 100 + 1, 1);
        Money_CoinsTossed += n + 1;
        Snd_Play(Snd_CoinTake, Board_FxVolume(), 0.8f, Mouse_X);
    }
    if (Match_money < 0) Match_money = 0;
}

// One life however many steps one addition passes; none in the relaxed style. A step of 0 gives
// no life rather than a division by zero.
void Score_Add(int points)
{
    const int q0 = NewLife_Score > 0 ? Match_Score / NewLife_Score : 0;
    Match_Score += points;
    const int q1 = NewLife_Score > 0 ? Match_Score / NewLife_Score : 0;
    if (q1 > q0 && Relaxed_Mode != RELAXED_RELAXED) {
        ++Match_Lives;
        Gfx_SparkBurst(Tut_Steps[56].x, Tut_Steps[56].y, 0.3f, 100.0f);
        Gfx_MapLife(1);
        ++Life_SparkCount;
    }
}

void Score_AddMatch(int points)
{
    Score_Add(Score_ApplyMult(points));
}

// A penalty of several moves never ends the level by itself.
void Moves_Add(int delta)
{
    Match_MovesLeftPrev = Match_MovesLeft;
    Match_MovesLeft = std::max(Match_MovesLeft + delta, -1);
    if (Match_MovesLeft < 1 && delta < -1) Match_MovesLeft = 1;
}

void Mana_FullEffect()
{
    Gfx_Spark10Colored(Igi_Spells_X + MANA_BAR_CENTRE_X, Igi_Spells_Y + MANA_BAR_CENTRE_Y, 6, 20, 60);
    ++Mana_FullCount;
    Igi_FlashStart(6);
}

void Mana_Add(int delta)
{
    if (LevelCrt < 2 || delta == 0) return;
    Match_Mana += delta;
    if (Match_Mana < 0) Match_Mana = 0;
    const int capacity = Mana_Capacity[std::clamp(Match_ManaLevel, 0, MANA_LEVELS - 1)];
    if (Match_Mana >= capacity) {
        Match_Mana = std::max(capacity - 1, 0);
        if (Game_Mode == GAME_MODE_INGAME && Auto_Hide == 0) Mana_FullEffect();
    }
    if (delta < 0) Match_ManaUsedInLevel += -delta;
}

void PlayTime_Add()
{
    if (Game_paused != 0 || Mouse_Idle_Count >= IDLE_PERIODS_COUNTED) return;
    Match_PlayedTime += (int)Frame_ms;
    Match_LvlPlayedTime += (int)Frame_ms;
}

int64_t TimeBonus_FromMicros(int64_t us)
{
    return us * 20 / 1000000;
}

float Level_LimitShareLeft()
{
    if (Style_Moves()) {
        const int whole = Level_MovesProc + 1;
        if (whole <= 0) return 0.0f;
        return std::clamp((float)Match_MovesLeft / (float)whole, 0.0f, 1.0f);
    }
    if (Style_Timed()) {
        if (Level_Time <= 0) return 0.0f;
        return std::clamp((float)((double)Match_Time_Left / (double)Level_Time), 0.0f, 1.0f);
    }
    return 1.0f;
}
