// flow/levelwon_mode.cpp — entering a level (the difficulty factors of its losses, the progress
// entries) and the level-won mode: the board darkening after a won or lost level, the fireworks of
// the last level, then the level-won panel or the lost-life box.
#include "flow/flow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"
#include "scenes/scenes.h"

// Sets a level's difficulty on entry from the style, the lives and the losses, and plays the
// sequence that follows a won or lost level. LevelWon_Start pays the winning bonus, sets
// LevelWon_Flag to 1 and switches the mode; LevelWon_UpdateStats then records the result and arms
// the timers, and Ingame_LevelWonSequence runs one frame at a time until the panel or box opens.
// The flag picks the path, with 1 for won and other values for lost. Both paths fade by lowering
// Global_Alpha from frame to frame, so it has to start at 1.
int     LevelWon_Delay         = 0;
int     LevelLost_FadeTimer    = 0;
int     LevelWon_FireworkTimer = 0;
int     LevelWon_FxClock       = 0;
int     LevelWon_LevelCrt      = 0;
float   Ingame_GainFactor      = 1.0f;

namespace {
inline constexpr int   WON_DELAY_MS        = 1000;
// A won level therefore waits about 1000 + 2000 ms for its panel, a lost one about 2000 ms for its
// box.
inline constexpr int   WON_TIMER_MS        = 2000;   // after the delay; lost levels count it alone
inline constexpr int   LOST_FADE_MS        = 2000;
inline constexpr int   FIREWORK_FIRST_MS   = 1000;
inline constexpr int   MAP_SPARKLE_MS      = 22000;
// At this rate an alpha of 1 reaches 0 after about 588 ms, within the first second.
inline constexpr float WON_FADE_FIRST      = 0.0017f;   // alpha a millisecond in the first second
inline constexpr float WON_FADE_AFTER      = 0.001f;
inline constexpr float LOST_PIECES_FADE    = 0.0005f;
inline constexpr float LOST_ALL_FADE       = 0.0004f;
// The background stops darkening here: (int)(0.45 * 255) gives a grey of 114, so it stays visible
// after the pieces have gone.
inline constexpr float WON_GREY_MIN        = 0.45f;
inline constexpr float FX_POINT_TURN       = 60.0f;     // degrees a second
inline constexpr int   EVENT_LEVEL_WON     = 16;
inline constexpr float LOSS_FACTOR_STEP    = 0.03f;
inline constexpr int   LEVEL_WON_POINTS    = 1000;

// The board under the result: background darkened, cells at one alpha, pieces at another.
void DrawResultBoard(float cell_alpha, float piece_alpha)
{
    const float grey = std::max(Global_Alpha, WON_GREY_MIN);
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_SOLID);
    const int g = (int)(grey * 255.0f);
    PlatDraw_SetColor(g, g, g);
    Level_DrawBackground();
    PlatDraw_ResetState();
    // The drawing calls take their alpha from Global_Alpha, which also holds the progress of the
    // fade. It is put back afterwards; otherwise the next frame would go on fading from the value
    // used for the pieces.
    const float kept = Global_Alpha;
    Global_Alpha = std::clamp(cell_alpha, 0.0f, 1.0f);
    Board_DrawCells();
    Global_Alpha = std::clamp(piece_alpha, 0.0f, 1.0f);
    Pieces_DrawAll(0);
    Board_DrawBoxes();
    Pieces_DrawAll(1);
    Board_DrawFog();
    Global_Alpha = kept;
    PlatDraw_ResetState();
    Gfx_DrawLayerM10();
    Gfx_DrawLayerM5();
    Gfx_DrawLayerM1();
    PlatDraw_ResetState();
}

// The effects move, the image scans too.
void MoveEffects()
{
    Gfx_UpdateAll();
    MapEffect_UpdateAll();
}

// True in the frame in which the timer runs out.
bool CountDown(int& timer_ms)
{
    // A timer already at zero gives false, so the caller's action runs once and not in every later
    // frame. Frame time is cut to whole milliseconds: a frame of 16.7 ms takes off 16.
    if (timer_ms <= 0) return false;
    timer_ms -= (int)Frame_ms;
    return timer_ms <= 0;
}

void WonFrame()
{
    const float ms = Frame_ms;
    const bool last_level = LevelWon_LevelCrt == LEVELS_COUNT;
    if (LevelWon_Delay > 0) {
        if (CountDown(LevelWon_Delay)) {
            Snd_PlayEvent(EVENT_LEVEL_WON, 0.0f, FX_VOL[std::clamp(PLAYER_CRT, 0, PLAYERS_MAX - 1)] * 0.5f, 1.0f, 0.0f);
            if (last_level) {
                Gfx_WinHalos();
                Gfx_WinHalos();
            }
        }
        // During the delay the function returns early, so LevelWon_Timer and the firework timer
        // start counting only after it.
        MoveEffects();
        Global_Alpha = std::max(Global_Alpha - WON_FADE_FIRST * ms, 0.0f);
        DrawResultBoard(Global_Alpha, Global_Alpha);
        return;
    }
    MoveEffects();
    Global_Alpha = std::max(Global_Alpha - WON_FADE_AFTER * ms, 0.0f);
    DrawResultBoard(Global_Alpha * 0.5f, Global_Alpha);
    // At 60 degrees a second one turn takes six seconds; fmod keeps the angle below 360 however
    // long the mode runs.
    if (PointFloat* p = LevelWon_FxPoint.get()) {
        // the fireworks' centre turns on an ellipse around the screen centre
        p->Angle = std::fmod(p->Angle + FX_POINT_TURN * Frame_dt_s, 360.0f);
        const float rad = p->Angle * 3.14159265f / 180.0f;
        p->x = (float)(screen_dx / 2) + 10.0f * std::cos(rad);
        p->y = (float)(screen_dy / 2) + 7.0f * std::sin(rad);
    }
    // The last-level test comes first, so on other levels this timer doesn't even count. Setting
    // it again to a random 2000 to 4000 makes the fireworks repeat.
    if (last_level && CountDown(LevelWon_FireworkTimer)) {
        LevelWon_FireworkTimer = PlatRand_Int(2000, 4000);
        Gfx_Firework3D();
        Gfx_ColorBurst((float)PlatRand_Int(0, std::max(screen_dx, 1)),
                       (float)PlatRand_Int(0, std::max(screen_dy, 1)), 0.12f, -5);
    }
    if (CountDown(LevelWon_Timer))
        WinLevel_Open();
}

void LostFrame()
{
    const float ms = Frame_ms;
    MoveEffects();
    // For these 2000 ms the cells stay solid while the pieces fade, 2000 * 0.0005 = 1 in all.
    // LevelWon_Timer starts at the same value and loses the same whole milliseconds, so the box
    // opens in the frame in which this phase ends.
    if (LevelLost_FadeTimer > 0) {
        LevelLost_FadeTimer -= (int)ms;
        Global_Alpha = std::max(Global_Alpha - LOST_PIECES_FADE * ms, 0.0f);
        DrawResultBoard(1.0f, Global_Alpha);
    } else {
        Global_Alpha = std::max(Global_Alpha - LOST_ALL_FADE * ms, 0.0f);
        DrawResultBoard(Global_Alpha, Global_Alpha);
    }
    LevelWon_FxClock += (int)ms;
    if (LevelWon_FxClock >= MAP_SPARKLE_MS) {
        LevelWon_FxClock = 0;
        Gfx_MapSparkFrame();
    }
    if (CountDown(LevelWon_Timer))
        LoseLife_OpenBox();
}
} // namespace

float Ingame_GainFactorFor(int style, int lives)
{
    // Later tests override earlier ones, so a style with both maniac bits ends at 0.75, not 0.7.
    // The checks for style >= 0 keep out -1, which has every bit set. In the timed style 4 lives
    // give 1.0, 6 give 0.9, 9 give 0.8 and 11 give 0.75.
    float f = 1.0f;
    if (style >= 0 && (style & MATCH_FLAG_MANIAC)) f = 0.7f;
    if (style == RELAXED_TIMED) {
        if (lives >= 5 && lives <= 7) f = 0.9f;
        else if (lives >= 8 && lives <= 10) f = 0.8f;
        else if (lives > 10) f = 0.75f;
    }
    if (style >= 0 && (style & RELAXED_RELAXED)) f = 0.8f;
    if (style >= 0 && (style & MATCH_FLAG_MANIAC_GOLD)) f = 0.75f;
    return f;
}

float LevelCheck_FactorFor(int losses)
{
    // One loss gives 0.98, two give 0.94 and three 0.91; from nine losses on, where the formula
    // would give 0.73, the floor of 0.75 holds.
    if (losses <= 0) return 1.0f;
    if (losses == 1) return 0.98f;
    return std::max(std::min(1.0f - (float)losses * LOSS_FACTOR_STEP, 0.98f), 0.75f);
}

int Level_PercentAfterLosses(int percent, int losses)
{
    // Each loss takes 15 percent of the starting value, and the cast drops the fraction: 10 after
    // one loss is 8.5, so 8. After seven losses the floor of 1 applies, while a value of 0 or less
    // is returned unchanged.
    if (percent <= 0) return percent;
    return (int)std::max((float)percent - (float)losses * (float)percent * 0.15f, 1.0f);
}

void Ingame_OnEnter()
{
    Cheat_Mode = 0;
    Ingame_GainFactor = Ingame_GainFactorFor(Relaxed_Mode, Match_Lives);
    Snow_density = 1.0f;
    const bool entry = Previous_Game_Mode != GAME_MODE_INGAME;
    // The percentages are overwritten in place, so this runs only when coming from another mode;
    // repeating it would cut them twice. Progress_BoardEntry must come first because it sets
    // Level_WinCounter.
    if (entry) {
        Progress_BoardEntry(PLAYER_CRT, LevelCrt);   // Level_WinCounter: the losses since the last win
        Level_GoldenPercent = Level_PercentAfterLosses(Level_GoldenPercent, Level_WinCounter);
        Level_ShieldPercent = Level_PercentAfterLosses(Level_ShieldPercent, Level_WinCounter);
        // Row PLAYERS_MAX lies behind the rows of the single players and counts plays of the level
        // whoever is playing.
        ++Player_LevelPlays[PLAYERS_MAX][std::clamp(LevelCrt, 0, PROGRESS_LEVELS - 1)];
    }
    LevelCheck_Factor = LevelCheck_FactorFor(Level_WinCounter);
    Tiles_left = Room_TilesLeft = Table_DX * Table_DY;
    Overview_Timer = Overview_Timer2 = 3000;
    LevelWon_Result = 0;
    Ambient_Start();
}

void LevelWon_Start()
{
    InvFolder_Reset(Level_InvFolder[std::clamp(LevelCrt, 0, LEVELS_SHIPPED)], 1);
    Door_clicked = 1;                       // the doors' effects fade and no door opens any more
    // The test for > 0 is needed because -1 would match both maniac bits.
    const bool maniac = Relaxed_Mode > 0 && (Relaxed_Mode & (MATCH_FLAG_MANIAC | MATCH_FLAG_MANIAC_GOLD));
    if (Relaxed_Mode == RELAXED_TIMED || maniac) {
        Score_Add(LEVEL_WON_POINTS);
        // Bought time rules out the time bonus altogether, so points can't be gained by buying
        // time.
        if (Match_Time_Bought == 0) {
            const int64_t bonus = TimeBonus_FromMicros(Match_Time_Left);
            if (bonus > 0) Score_Add((int)bonus);
        }
    }
    if (maniac)
        Hammer_PointsFactor = 1.0f;
    Hammers_ResetMeter();
    LevelWon_Flag = 1;
    Game_SetMode(GAME_MODE_LEVELWON);
}

void LevelWon_UpdateStats()
{
    Global_Alpha = 1.0f;
    Ambient_Lock = 3;
    // Only flags 1 and 2 are entered in the progress, the last argument telling a win from a loss;
    // another flag still takes the losing path below.
    if (LevelWon_Flag == 1 || LevelWon_Flag == 2)
        Progress_LevelEnded(PLAYER_CRT, LevelCrt, LevelWon_Flag == 1);
    Log_Debug("Reset Temp Folder ");
    InvFolder_Reset(0, 1);
    Match_saved_bought_mana_bottle = Match_saved_bought_hammer_refill = 0;
    Match_saved_bought_cracker_upgrade = 0;
    // The level is noted before LevelWon_BackupAndAdvance runs, so the last-level effects depend
    // on the level that was just played.
    LevelWon_LevelCrt = LevelCrt;
    if (LevelWon_Flag == 1)
        LevelWon_BackupAndAdvance();
    else
        Gfx_MapSparkFrame();
    LevelWon_Delay = WON_DELAY_MS;
    LevelLost_FadeTimer = LOST_FADE_MS;
    Cell_Selected = 0;
    // The point is created once and reused, so its position, scale and angle are all set again for
    // each result.
    if (!LevelWon_FxPoint.get()) LevelWon_FxPoint = new PointFloat();
    LevelWon_FxPoint->x = (float)(screen_dx / 2);
    LevelWon_FxPoint->y = (float)(screen_dy / 2);
    LevelWon_FxPoint->Scale = 0.8f;
    LevelWon_FxPoint->Angle = 0.0f;
    LevelWon_FireworkTimer = FIREWORK_FIRST_MS;
    LevelWon_Timer = WON_TIMER_MS;
    LevelWon_FxClock = 0;
}

void Ingame_LevelWonSequence()
{
    if (LevelWon_Flag == 1)
        WonFrame();
    else
        LostFrame();
}
