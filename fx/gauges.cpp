// fx/gauges.cpp — the gold-bonus counter that sinks as it runs down, the candle that burns down
// with a timed level's clock, and the hourglass with its falling grains (offered, drawn by no
// screen). Times are the level clock's microseconds, 64-bit all through.
#include "fx/fx_local.h"

#include <algorithm>
#include <cmath>

#include "board/board_ingame.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"
#include "scenes/scenes.h"

// Shows time running out in three ways. For the gold bonus, Event_GoldBonus_OnStart sets the
// counter, GoldBonus_Countdown lowers it by the frame time, GoldBonus_Draw places it by the share
// already lost and GoldBonus_Award pays the rest. The candle follows from total and left time
// alone, except for its flame, whose height and frame carry over between draws. The hourglass
// needs TimeGauge_Load first and moves its grains while drawing, so it and the candle should be
// drawn once a frame.
float GoldBonus_Counter = 0.0f;
// The counter's first value, kept so that GoldBonus_Place can tell what share has been lost.
int   GoldBonus_Start = 0;
int   GoldBonus_Active = 0;
// The flame's smoothed height on screen; 0 also means not placed yet.
float Candle_FlameY = 0.0f;
float Candle_FlameFrame = 0.0f;
PlatImage *img_timeinfo_shadow = nullptr, *img_timeinfo_background = nullptr, *img_timeinfo_sand = nullptr,
          *img_timeinfo_part = nullptr, *img_timeinfo_foreground = nullptr;
std::vector<TIPart> TIPart_List;
int   TIPart_SpawnTimer = 0;
// Where new grains appear. TimeGauge_DrawHourglass does not derive it from its own x and y, so the
// two must be moved together.
int   TIPart_Origin_X = 0, TIPart_Origin_Y = 0;

namespace {

// At this rate 1000 lasts about 244 seconds and 800 about 195.
const float GOLD_PER_S          = 4.1f;
const int   GOLD_SINK_TOP       = 30;       // pixels below the place at the start value
const int   GOLD_SINK_RANGE     = 123;      // further down at 0
const int   GOLD_FONT           = 31;
const int   CANDLE_FRAMES       = 31;       // frame 0 whole .. 30 burnt down
const int   CANDLE_FONT         = 33;
const float FLAME_SPEED         = 10.0f;    // frames a second
const int   SAND_FRAMES         = 23;
const int   GRAIN_FRAMES        = 32;
const int   GRAIN_FALL          = 43;       // pixels from birth to end
const int   GRAIN_PERIOD_MS     = 50;

} // namespace

// ---- gold bonus ---------------------------------------------------------------------------

void Event_GoldBonus_OnStart(int event_type)
{
    if (event_type == 0) {
        GoldBonus_Counter = 1000.0f;
    } else if (event_type == 1) {
        GoldBonus_Counter = 800.0f;
    } else {
        Log_Debug("Event_GoldBonus_OnStart: unknown event type " + std::to_string(event_type));
        GoldBonus_Counter = 1000.0f;
    }
    // Taken from the counter itself, so the lost share starts at exactly 0 whichever branch ran.
    GoldBonus_Start = (int)GoldBonus_Counter;
}

void GoldBonus_Countdown(int /*spare*/)
{
    // Leaving before the subtraction means no time is owed: the counter later goes on from where
    // it stood.
    if (Conv_IsOnTop()) return;
    GoldBonus_Counter -= GOLD_PER_S * Frame_dt_s;
    // The negated test also catches a NaN, which a plain "< 0" would let through.
    if (!(GoldBonus_Counter >= 0.0f)) GoldBonus_Counter = 0.0f;
}

// With a start of 1000 and a counter of 500, sunk is 61.5, so a y of 200 gives a y2 of 291. The
// base point scales with the screen; the offsets 23, 30 and 123 do not.
void GoldBonus_Place(int layout, int* x, int* y, int* x2, int* y2)
{
    *x = layout == 0 ? (int)(940 * Screen_Ratio_X) : (int)(694 * Screen_Ratio_X);
    *y = layout == 0 ? (int)(200 * Screen_Ratio_Y) : (int)(171 * Screen_Ratio_Y);
    // a start of 0 or less has nothing to sink against: the number stands at the top
    const float sunk = GoldBonus_Start > 0
        ? GOLD_SINK_RANGE * ((float)GoldBonus_Start - GoldBonus_Counter) / (float)GoldBonus_Start : 0.0f;
    *x2 = *x + 23;
    *y2 = (int)((float)*y + GOLD_SINK_TOP + sunk);
}

void GoldBonus_Draw(int layout, int fx)
{
    int x, y, x2, y2;
    GoldBonus_Place(layout, &x, &y, &x2, &y2);
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_Image(img_void_goldbonus1, (float)x, (float)y);
    PlatDraw_Image(img_void_goldbonus2, (float)x2, (float)y2);
    const int w = PlatDraw_ImageWidth(img_void_goldbonus2), h = PlatDraw_ImageHeight(img_void_goldbonus2);
    Font_Select(GOLD_FONT);
    PlatDraw_SetColor(0, 0, 0);
    // Truncated just as in GoldBonus_Award, so the number shown is the number paid.
    Txt_DrawCentered(std::to_string((int)GoldBonus_Counter), x2 + w / 2, y2 + h / 2);
    PlatDraw_SetColor(255, 255, 255);
    const int cx = (int)(x2 + w * 0.5f), cy = (int)(y2 + h * 0.5f);
    // fx is a one-off trigger: passed again on the next frame, it would start the burst or the
    // coins again.
    if (fx == 1) {
        Gfx_EmitCircle(5, cx, cy, -30, 1.0f, 255, 255, 255, img_fx_gold_input, 100, 200);
        Snd_Play(Snd_CoinAppears2, Fx_EffectsVolume(), 0.8f, Mouse_X);
    } else if (fx == -1) {
        for (int i = 0; i < 5; ++i)
            Gfx_TossSprite((float)cx + PlatRand_Float(-10.0f, 10.0f), (float)cy + PlatRand_Float(-16.0f, 16.0f),
                           img_coin1, 32, -30, 1, 2.0f, 0, 4);
    }
}

void GoldBonus_Award()
{
    // The counter is left as it is, so each further call pays again.
    if (GoldBonus_Counter >= 0.0f) Money_Add((int)GoldBonus_Counter, 0);
}

// ---- the candle ---------------------------------------------------------------------------

void TimeGauge_Draw(int64_t total, int64_t left, int /*spare*/, int x, int y)
{
    // Keeps out a division by zero and a negative share. A negative left passes and ends on the
    // last frame through the clamp.
    if (total == 0 || total < left) return;
    PlatDraw_SetColor(255, 255, 255);
    // Scaled by 31 but held at 30, so the last frame comes before the end: on a 62-second clock,
    // after 60 seconds.
    float f = (float)((double)(total - left) / (double)total * CANDLE_FRAMES);
    f = std::min(std::max(f, 0.0f), (float)(CANDLE_FRAMES - 1));
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    const float cy = (float)(y - 8);
    // Frame 30 has no successor; the cross-fade would ask for frame 31.
    if (f >= (float)(CANDLE_FRAMES - 1)) {
        PlatDraw_SetAlpha(1.0f);
        PlatDraw_Image(img_candle, (float)x, cy, (int)f);
    } else {
        // the two frames around f cross-fade; the later one is drawn twice, as it always was
        const float d = std::floor(f + 1.0f) - f;
        // At f = 7.25, d is 0.75: frame 7 is drawn at 0.75 and frame 8 at 0.25.
        PlatDraw_SetAlpha(d);
        PlatDraw_Image(img_candle, (float)x, cy, (int)f);
        PlatDraw_SetAlpha(1.0f - d);
        PlatDraw_Image(img_candle, (float)x, cy, (int)(f + 1.0f));
        PlatDraw_Image(img_candle, (float)x, cy, (int)(f + 1.0f));
    }
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_Image(img_candle_foreground, (float)x, (float)(y + 28));

    Font_Select(CANDLE_FONT);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetColor(236, 248, 210);
    PlatDraw_Text((float)(x - 16), (float)(y + 54), Time_Format((int)(left / MICROS)));
    PlatDraw_SetColor(255, 255, 255);

    PlatDraw_SetAlpha(1.0f);
    // The flame stays at 1.1 until f is about 8.1, is 1.0 at f = 9 and stays at 0.65 from about
    // 14.4.
    const float s = std::max(std::min(10.0f / (f + 1.0f), 1.1f), 0.65f);
    const float t = (float)(y - 60) + 1.678f * f;
    // A gap of more than 4 pixels, as when the gauge moves or restarts, is jumped at once; a
    // smaller one closes gradually on the next line.
    if (std::fabs(t - Candle_FlameY) > 4.0f || Candle_FlameY == 0.0f) Candle_FlameY = t;
    if (Candle_FlameY != t) Candle_FlameY += (t - Candle_FlameY) * 1.0f * Frame_dt_s;
    PlatDraw_SetScale(s, 1.25f * s);
    PlatDraw_Image(img_flame_anim, (float)(x - 2), Candle_FlameY, (int)Candle_FlameFrame);
    PlatDraw_SetScale(1.0f, 1.0f);
    Candle_FlameFrame += FLAME_SPEED * Frame_dt_s;
    if (Candle_FlameFrame > 3.0f) Candle_FlameFrame = 0.0f;
    PlatDraw_SetAlpha(1.0f);
}

// ---- the hourglass ------------------------------------------------------------------------

int TimeGauge_Load()
{
    img_timeinfo_shadow = Img_Load("./images/gui/ingame/igi_timeinfo_shadow.png", PLAT_IMG_DEFAULT);
    img_timeinfo_background = Img_Load("./images/gui/ingame/igi_timeinfo_background.png", PLAT_IMG_DEFAULT);
    PlatDraw_MidHandle(img_timeinfo_background);
    img_timeinfo_sand = Img_LoadAnim("./images/gui/ingame/igi_timeinfo_sand.png", 50, 86, SAND_FRAMES, PLAT_IMG_DEFAULT);
    PlatDraw_MidHandle(img_timeinfo_sand);
    img_timeinfo_part = Img_LoadAnim("./images/gui/ingame/igi_timeinfo_part.png", 4, 4, GRAIN_FRAMES, PLAT_IMG_DEFAULT);
    PlatDraw_MidHandle(img_timeinfo_part);
    img_timeinfo_foreground = Img_Load("./images/gui/ingame/igi_timeinfo_foreground.png", PLAT_IMG_DEFAULT);
    PlatDraw_MidHandle(img_timeinfo_foreground);
    return 0;
}

// With the timer at 0, the first unpaused update spawns a grain at once.
int TimeGauge_InitParts()
{
    TIPart_List.clear();
    TIPart_SpawnTimer = 0;
    return 0;
}

// The pointer leads into the vector, so it holds only until the list next changes.
TIPart* TIPart_Spawn(int x, int y)
{
    TIPart p;
    p.x = (float)x;
    p.y = (float)y;
    p.y_start = y;
    p.y_max = y + GRAIN_FALL;
    p.alpha = 1.0f;
    p.img_id = (float)PlatRand_Int(0, GRAIN_FRAMES - 1);
    p.scale = PlatRand_Float(0.5f, 1.0f);
    p.spd_x = PlatRand_Float(-3.0f, 3.0f);
    p.spd_y = 0.0f;
    p.anim_timer = 20;
    TIPart_List.push_back(p);
    return &TIPart_List.back();
}

void TIPart_UpdateAll()
{
    const float top = Game_Mode == GAME_MODE_LEVELWON ? 150.0f : 50.0f;
    // The index moves on only past a kept grain, since erase shifts the next one into this place.
    for (size_t i = 0; i < TIPart_List.size();) {
        TIPart& p = TIPart_List[i];
        p.spd_y = std::min(p.spd_y + 570.0f * Frame_dt_s, top);
        p.x += p.spd_x * Frame_dt_s;
        p.y += p.spd_y * Frame_dt_s;
        if (p.y >= (float)p.y_max || p.alpha == 0.0f) {
            TIPart_List.erase(TIPart_List.begin() + (std::ptrdiff_t)i);
            continue;
        }
        // Fades from 1.0 at birth to 0.2 at the end: 0.6 halfway down.
        p.alpha = (1.0f - (p.y - (float)p.y_start) / (float)(p.y_max - p.y_start)) * 0.8f + 0.2f;
        ++i;
    }
    // Game_paused stops new grains only; those in the air keep falling above.
    if (Game_paused == 0) {
        // Truncated to whole milliseconds: with 16.7 ms frames it runs 50, 33, 16, 0, one grain
        // every three frames.
        TIPart_SpawnTimer = (int)((float)TIPart_SpawnTimer - Frame_ms);
        if (TIPart_SpawnTimer <= 0) {
            TIPart_SpawnTimer = GRAIN_PERIOD_MS;
            TIPart_Spawn(TIPart_Origin_X, TIPart_Origin_Y);
        }
    }
}

void TIPart_DrawAll()
{
    PlatDraw_SetColor(255, 255, 255);
    for (TIPart& p : TIPart_List) {
        PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
        PlatDraw_SetAlpha(p.alpha);
        PlatDraw_SetScale(p.scale, p.scale);
        PlatDraw_Image(img_timeinfo_part, p.x, p.y, (int)p.img_id);
        p.img_id += 10.0f * Frame_dt_s;
        if (p.img_id >= (float)GRAIN_FRAMES) p.img_id = (float)PlatRand_Int(1, 16);
    }
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetAlpha(1.0f);
}

void TimeGauge_DrawHourglass(int64_t total, int64_t left, float x, float y, int /*spare1*/, int /*spare2*/)
{
    if (total == 0 || total < left || (Relaxed_Mode > 0 && (Relaxed_Mode & 1) != 0)) return;
    left = std::max<int64_t>(left, 0);
    PlatDraw_Image(img_timeinfo_background, x, y);
    // Whole-number 64-bit maths: half the time gives frame 11, and frame 22 comes only when left
    // is 0.
    PlatDraw_Image(img_timeinfo_sand, x, y, (int)((total - left) * (SAND_FRAMES - 1) / total));
    TIPart_UpdateAll();
    TIPart_DrawAll();
    // Set again because TIPart_DrawAll leaves the alpha at 1.
    PlatDraw_SetAlpha(Global_Alpha);
    PlatDraw_Image(img_timeinfo_foreground, x, y);
}
