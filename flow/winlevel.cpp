// flow/winlevel.cpp — the level-won panel: the gems flying into the chest, the gold of the level
// counted line by line (tile gold, silver coins, gold coins, the time or moves left, the items
// bought) with its coins and sounds, Continue, and the post-game fade that leads to the story.
#include "flow/flow.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_play.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/msgbox.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"
#include "scenes/scenes.h"
#include "spells/spells.h"

PlatImage* WinLevel_FrameImg  = nullptr;
int        WinLevel_X         = 0;
int        WinLevel_Y         = 0;
GUIBtn*    WinLevel_Btns[WINLEVEL_BUTTONS] = {};
// The phase of the gold count now running; WinLevel_AddMoney changes it, and WINLEVEL_DONE means
// that the gold has been paid out.
int        Dlg_Win            = 0;
// Multiplies the milliseconds taken off both count timers. Any value but 1 also mutes the sounds
// of the gold count.
int        WinLevel_Speed     = 1;
int        WinLevel_PhaseTimer = 0;
int        WinLevel_Gold      = 0;
// What the match has already added to the player's money; it is taken off the counted gold when
// the phases end, so nothing is paid twice.
int        Dlg_WinLevel_Money_Earned_in_level = 0;
int        WinLevel_TilesGold = 0;
int        WinLevel_SilverCount = 0;
int        WinLevel_GoldCount = 0;
int64_t    WinLevel_Bonus     = 0;
// The bonus not yet counted, in the unit of WinLevel_Bonus: moves in a moves style, otherwise time
// with MICROS to the second.
int64_t    WinLevel_BonusLeft = 0;
int        WinLevel_BonusSteps = 0;
int        WinLevel_BoughtShown = 0;
int        WinLevel_GemsGathered = 0;
int        WinLevel_GemsShown = 0;
int        WinLevel_GemTimer  = 0;
int        WinLevel_GemInterval = 0;
float      WinLevel_Alpha     = 0;
int        WinLevel_SoundCount = 0;
int        WinLevel_GemsTotal = 0;
int        Gold_TestEnabled   = 0;

namespace {
inline constexpr const char* WL_FRAME_FILE = "./images/gui/dlgs/wl_frame.png";
inline constexpr int   WL_TITLE_DY = 47, WL_CHEST_DY = 100, WL_GEMS_DY = 184, WL_AMULETS_DY = 228;
inline constexpr int   WL_GOLD_DY = 272, WL_SILVER_DY = 316, WL_LINE_STEP = 44, WL_TOTAL_STEP = 88;
inline constexpr int   WL_CONTINUE_DY = 556;
inline constexpr int   WL_FONT = 28, WL_TITLE_FONT = 31, WL_TITLE_W = 179;
inline constexpr float WL_TEXT_W = 0.95f;          // share of the frame's width a line may take
inline constexpr float WL_FADE_IN = 0.75f;         // panel alpha a second
inline constexpr float WL_FADE_OUT = 0.3f;
inline constexpr float POSTGAME_FADE = 2.0f;       // black a second over the panel
inline constexpr float POSTGAME_GREY_MIN = 0.25f;
inline constexpr int   FAST_SPEED = 200;           // the count's speed once Continue is pressed
// Caps the time bonus: 240 seconds at one gold per 2 seconds is at most 120 gold.
inline constexpr int   BONUS_SECONDS_MAX = 240;
inline constexpr int64_t BONUS_TIME_STEP = 2 * MICROS;   // one gold a step
inline constexpr int   GEM_DONE_MS = 6000;
inline constexpr int   EVENT_GEM_COUNT = 0;
inline constexpr int   GFX_FLY_COIN = 63, GFX_FLY_GEM = 83;
inline constexpr int   GEM_COLOURS = 8;            // flying gems take colours 0..7
inline constexpr float COIN_MELT = 4.0f;           // alpha a second a landed coin loses

int   Gem_Steps = 0;                           // gem count steps, every third one rings

float FxVolume() { return FX_VOL[std::clamp(PLAYER_CRT, 0, PLAYERS_MAX - 1)]; }
// The sign is tested first because a negative mode such as -1 would pass every bit test.
bool  Relaxed() { return Relaxed_Mode > 0 && (Relaxed_Mode & RELAXED_RELAXED); }
bool  Maniac() { return Relaxed_Mode > 0 && (Relaxed_Mode & (MATCH_FLAG_MANIAC | MATCH_FLAG_MANIAC_GOLD)); }
int   FrameW() { return WinLevel_FrameImg ? PlatDraw_ImageWidth(WinLevel_FrameImg) : WINLEVEL_DEFAULT_W; }
int   FrameH() { return WinLevel_FrameImg ? PlatDraw_ImageHeight(WinLevel_FrameImg) : WINLEVEL_DEFAULT_H; }
int   PanelMidX() { return WinLevel_X + FrameW() / 2; }
int   ChestCapacity() { return GemPurse_Capacity[std::clamp(Treasure_Chest_Size, 0, PURSE_TIERS - 1)]; }

// The panel's lines from the gold line down: silver, gold coins, bonus, bought; the total under
// the last of them.
int LinesBottom()
{
    // These steps repeat the ones in Dlg_WinLevel_Draw and must change with them. With silver,
    // gold and bonus lines the last sits at 316 + 44 + 44 = 404 and the total at 492, both below
    // WinLevel_Y; with no silver the steps start from 272 instead.
    int y = WinLevel_Y + WL_GOLD_DY;
    if (Match_Timed_Coin1_gathered > 0) y = WinLevel_Y + WL_SILVER_DY;
    if (Match_Timed_Coin2_gathered > 0) y += WL_LINE_STEP;
    if (!Relaxed() && WinLevel_Bonus > 0) y += WL_LINE_STEP;
    if (Match_MatchMoneyBoughtItems > 0) y += WL_LINE_STEP;
    return y;
}
int BonusLineY()
{
    // The bonus line follows the last coin line shown, so its height depends on the same two
    // counters as in the drawing: 316 below the panel's top with no coins, 404 with both kinds.
    int y = Match_Timed_Coin1_gathered > 0 ? WinLevel_Y + WL_SILVER_DY : WinLevel_Y + WL_GOLD_DY;
    if (Match_Timed_Coin2_gathered > 0) y += WL_LINE_STEP;
    return y + WL_LINE_STEP;
}
int TotalY() { return LinesBottom() + WL_TOTAL_STEP; }

// The count sound, placed at the pointer.
void CountSound(float volume, float rate)
{
    Snd_Play(Snd_CountCollected, volume, rate, Mouse_X);
}

// One line of text, centred on the panel and fitted to its width from font 28.
void Line(const std::string& text, int y)
{
    Font_Select(Font_FitWidth(text, WL_FONT, (int)(FrameW() * WL_TEXT_W)));
    Txt_DrawCentered(text, PanelMidX(), y);
}

// An icon beside the end of a line's text.
void LineIcon(PlatImage* img, const std::string& text, int y, float scale, int frame)
{
    if (!img) return;
    Font_Select(Font_FitWidth(text, WL_FONT, (int)(FrameW() * WL_TEXT_W)));
    const int half = PlatDraw_TextWidth(text) / 2;
    PlatDraw_SetScale(scale, scale);
    PlatDraw_Image(img, (float)(PanelMidX() + half + 8), (float)(y - (int)(PlatDraw_ImageHeight(img) * scale) / 2), frame);
    PlatDraw_SetScale(1, 1);
}

// The phase after `from` by the panel's rule: silver coins, gold coins, then the bonus unless the
// style has none (or the level is the first), the items bought, and the end.
int NextPhase(int from)
{
    // Phases with nothing to count are skipped: from the tiles, with no silver and 4 gold coins,
    // the second test answers WINLEVEL_GOLD. From the bonus the first three tests fail, which
    // leaves the bought items or the end.
    if (from == WINLEVEL_TILES && Match_Timed_Coin1_gathered > 0) return WINLEVEL_SILVER;
    if ((from == WINLEVEL_TILES || from == WINLEVEL_SILVER) && Match_Timed_Coin2_gathered > 0) return WINLEVEL_GOLD;
    if (from != WINLEVEL_BONUS && !Relaxed() && LevelCrt >= 2) return WINLEVEL_BONUS;
    return Match_MatchMoneyBoughtItems > 0 ? WINLEVEL_BOUGHT : WINLEVEL_DONE;
}

// One step of the phase; effects and sounds only while the panel is seen counting.
void PhaseStep(bool effects)
{
    // Sounds need both the normal speed and a visible panel; WinLevel_FinishCount passes false and
    // runs silently.
    const bool slow = WinLevel_Speed == 1 && effects;
    const int mid = PanelMidX(), total_y = TotalY();
    switch (Dlg_Win) {
    case WINLEVEL_TILES: {
        if (effects) WinLevel_FlyCoins(mid, WinLevel_Y + WL_GOLD_DY, mid, total_y, 2, 0);
        if (slow) CountSound(FxVolume(), 1.0f);
        // Each step turns 5 of the tile money into 5 * Coef_Gold gold, cut to a whole number. With
        // Coef_Gold at 1 and 12 to count, three steps add 15 and leave -3; adding that -3 brings
        // the line and the total back to 12.
        const int gold = (int)(5 * Coef_Gold);
        WinLevel_Gold += gold;
        WinLevel_TilesGold += gold;
        Match_MatchMoneyTiles -= 5;
        if (Match_MatchMoneyTiles <= 0) {
            WinLevel_Gold += Match_MatchMoneyTiles;      // the overshoot goes back
            WinLevel_TilesGold += Match_MatchMoneyTiles;
            Match_MatchMoneyTiles = 0;
            WinLevel_AddMoney(NextPhase(WINLEVEL_TILES));
        } else {
            WinLevel_PhaseTimer = 100;
        }
        return;
    }
    case WINLEVEL_SILVER:
        if (WinLevel_SilverCount < Match_Timed_Coin1_gathered) {
            if (effects) WinLevel_FlyCoins(mid, WinLevel_Y + WL_SILVER_DY, mid, total_y, 0, 0);
            if (slow && WinLevel_SilverCount < 100) CountSound(FxVolume(), 0.35f);
            WinLevel_Gold += (int)(3 * Coef_Gold);
            ++WinLevel_SilverCount;
        }
        // More than 100 coins wait 2 ms between steps instead of 25. The last coin moves on to the
        // next phase within its own step.
        if (WinLevel_SilverCount < Match_Timed_Coin1_gathered)
            WinLevel_PhaseTimer = Match_Timed_Coin1_gathered > 100 ? 2 : 25;
        else
            WinLevel_AddMoney(NextPhase(WINLEVEL_SILVER));
        return;
    case WINLEVEL_GOLD:
        if (WinLevel_GoldCount < Match_Timed_Coin2_gathered) {
            const int y = WinLevel_Y + (Match_Timed_Coin1_gathered > 0 ? WL_SILVER_DY + WL_LINE_STEP : WL_SILVER_DY);
            if (effects) WinLevel_FlyCoins(mid, y, mid, total_y, 1, 0);
            if (slow) CountSound(FxVolume(), 0.5f);
            WinLevel_Gold += (int)(5 * Coef_Gold);
            ++WinLevel_GoldCount;
        }
        if (WinLevel_GoldCount < Match_Timed_Coin2_gathered) WinLevel_PhaseTimer = 25;
        else WinLevel_AddMoney(NextPhase(WINLEVEL_GOLD));
        return;
    case WINLEVEL_BONUS:
        WinLevel_PhaseTimer = Style_Moves() ? 50 : 100;
        // One gold for each move left or for each 2 seconds: 90 seconds take 45 steps and give 45
        // gold. A further step finds nothing left and changes the phase.
        if (WinLevel_BonusLeft > 0) {
            ++WinLevel_Gold;
            ++WinLevel_BonusSteps;
            WinLevel_BonusLeft -= Style_Moves() ? 1 : BONUS_TIME_STEP;
        } else {
            WinLevel_BonusLeft = 0;
            WinLevel_AddMoney(NextPhase(WINLEVEL_BONUS));
        }
        return;
    case WINLEVEL_BOUGHT:
        WinLevel_PhaseTimer = 20;
        // This phase only shows the sum: WinLevel_Gold stays as it is. The number rises by 10 and
        // stops at the exact amount, so 25 reads 10, 20, 25.
        WinLevel_BoughtShown = std::min(WinLevel_BoughtShown + 10, Match_MatchMoneyBoughtItems);
        if (effects)
            WinLevel_FlyCoins(mid, total_y, mid + PlatRand_Int(-200, 200), total_y + PlatRand_Int(-200, 200), 1, 0);
        if (slow && (++WinLevel_SoundCount % 2) == 0) CountSound(FxVolume() * 0.5f, 1.2f);
        if (WinLevel_BoughtShown >= Match_MatchMoneyBoughtItems) WinLevel_AddMoney(WINLEVEL_DONE);
        return;
    default:
        return;
    }
}

// The gems flying into the chest, one step of the count.
void GemCount(int gathered)
{
    // This timer runs apart from the gold phases, so gems may still be counted when the gold is
    // done, even during the post-game fade, which draws the same panel.
    WinLevel_GemTimer -= WinLevel_Speed * (int)Frame_ms;
    if (WinLevel_GemTimer >= 1) return;
    WinLevel_GemTimer = WinLevel_GemInterval;
    const bool room = Match_GemsStartOfLevel + WinLevel_GemsShown < ChestCapacity();
    if (WinLevel_GemsShown < gathered && room) {
        WinLevel_GemsShown = std::min(WinLevel_GemsShown + WinLevel_GemStep(gathered), gathered);
        if ((++Gem_Steps % 3) == 0)
            Snd_PlayEvent(EVENT_GEM_COUNT, 0.0f, FxVolume() * 0.5f, PlatRand_Float(0.40f, 1.30f), 0.0f);
        return;
    }
    // With nothing more to count, the sparkle is started and comes again each time the 6000 ms
    // have run out; WinLevel_Speed shortens that wait as well.
    WinLevel_GemTimer = GEM_DONE_MS;
    Gfx_MapSparkle();
}
} // namespace

// ---- start-up and the boxes ----------------------------------------------------------------------

int Dlg_WinLevel_Init()
{
    WinLevel_FrameImg = Img_Load(WL_FRAME_FILE, 0);
    return 0;
}

namespace {
// Continue, made when the panel first opens: the boxes' button pictures are loaded by then.
void MakeContinue()
{
    if (WinLevel_Btns[0]) return;
    if (!img_btn0_default1) Img_LoadDialogImages();
    const std::string& caption = MB_BTN_Texts[MB_ID_CONTINUE];
    const int w = PlatDraw_ImageWidth(img_btn0_hovered1);
    WinLevel_Btns[0] = GUIBtn::Std1_Create(MB_ID_CONTINUE, 0, 0, WinLevel_OnContinue, img_btn0_default1,
                                           img_btn0_hovered1, img_btn0_pressed1, caption,
                                           Font_FitWidth(caption, WL_FONT, std::max(w - 24, 1)));
}
} // namespace

void WinLevel_Open()
{
    MakeContinue();
    Dlg_Open(Dlg_WinLevel_Setup, Dlg_WinLevel_UI, Dlg_WinLevel_Draw, 1, 1, 1, "Dlg_WinLevel");
}

// One gem a step below 800 gathered, then one more for each further 400, at most 10: 1000 gems go
// in steps of 2, 8000 in steps of 10.
int WinLevel_GemStep(int gathered) { return std::min(std::max(gathered / 400, 1), 10); }

int WinLevel_BonusSeconds(int64_t time_left, int64_t time_bought)
{
    // Bought time earns nothing. With 95 seconds left, 20 of them bought, 75 remain and round down
    // to 70. More bought than left gives 0, not a negative bonus.
    const int64_t s = std::max<int64_t>(time_left - time_bought, 1) / MICROS;
    return (int)std::min<int64_t>(s / 10 * 10, BONUS_SECONDS_MAX);
}

// Sets the pace so that a larger haul does not take longer in proportion: 300 gems give 3 per
// burst, 96 ms between bursts and 30 ms between count steps; 1000 gems give 2 per burst, 14 ms and
// 7 ms. The divisions cut to whole numbers, and the lower bounds keep each value at 1 or more.
WinLevelGems WinLevel_GemBursts(int g)
{
    WinLevelGems r;
    r.per_burst = g <= 500 ? std::max(g / 100, 1) : std::max(g / 400, 2);
    const int interval = std::max(std::max(1200 - g, 1) / 28, 4);
    r.spacing = r.per_burst * interval;
    r.interval = std::min(std::max((int)(r.spacing * 0.5), 1), 30);
    if (g > 500) r.interval = std::min(r.interval, 8);
    return r;
}

int Dlg_WinLevel_Setup()
{
    WinLevel_X = Screen_Center_X - FrameW() / 2;
    WinLevel_Y = Screen_Center_Y - FrameH() / 2;
    WinLevel_Speed = 1;
    WinLevel_Gold = Gold_TestEnabled ? Gold_Test : 0;
    WinLevel_BoughtShown = 0;
    // Each click coin becomes silver coins worth 200 gold in all: with Coef_Gold at 1, 3 coins
    // give 3 * 200 / 3 = 200 silver, later counted at 3 gold each. The test also keeps a zero
    // coefficient out of the division.
    if (Coef_Gold > 0)   // a level without gold turns no click coin into silver
        Match_Timed_Coin1_gathered = (int)(Match_Coin1_gathered * 200 / (3 * Coef_Gold) + Match_Timed_Coin1_gathered);

    const int g = WinLevel_GemsGathered = Match_ColorResSum - Match_GemsStartOfLevel;
    WinLevel_GemsShown = 0;
    Gem_Steps = 0;
    const WinLevelGems bursts = WinLevel_GemBursts(g);
    WinLevel_GemInterval = bursts.interval;
    // A burst is at least 1, so the loop below ends; with g at 0 or less it does not run at all.
    // 300 gems make 100 bursts of 4, the last starting after 99 * 96 = 9504 ms, close to the
    // counter's 300 steps of 30 ms.
    const int per_step = std::min(bursts.per_burst, 20);
    int when = 0;
    for (int done = 0; done < g; done += per_step) {
        WinLevel_FlyGem(Screen_Center_X + PlatRand_Int(-50, 50), screen_dy + 16,
                        PanelMidX() + PlatRand_Int(-16, 16), WinLevel_Y + WL_CHEST_DY + PlatRand_Int(-16, 16),
                        per_step + 1, when);
        when += bursts.spacing;
    }

    WinLevel_PhaseTimer = 1000;
    WinLevel_GemTimer = 0;
    Match_Mana = 0;
    WinLevel_TilesGold = WinLevel_SilverCount = WinLevel_GoldCount = WinLevel_BonusSteps = 0;
    WinLevel_SoundCount = 0;
    if (Gold_Test != 0) {
        if (Match_MatchTotalPuzzleMoneyBonus == 0) Match_MatchTotalPuzzleMoneyBonus = Gold_Test;
        else Gold_Test = std::max(Match_MatchTotalPuzzleMoneyBonus - Gold_Test, 0);
    }
    Game_paused = 1;
    WinLevel_AddMoney(WINLEVEL_TILES);
    // Set again after WinLevel_AddMoney, which has put the timer at 25: the first tile step waits
    // a second while the panel appears.
    WinLevel_PhaseTimer = 1000;
    Dlg_WinLevel_Money_Earned_in_level = Match_money - Match_MoneyStartOfLevel;
    WinLevel_GemsTotal = 0;
    for (int c : GemPurse_Gathered) WinLevel_GemsTotal += c;

    const int seconds = WinLevel_BonusSeconds(Match_Time_Left, Match_Time_Bought);
    // Snow gets thinner after a good finish: 30 seconds or more left take 0.2 off in all, as do 20
    // moves or more.
    Snow_density = PlatRand_Float(0.5f, 1.0f);
    WinLevel_Bonus = 0;
    if (!Relaxed()) {
        if (!Style_Moves()) {
            WinLevel_Bonus = (int64_t)seconds * MICROS;
            if (seconds > 9) Snow_density -= 0.1f;
            if (seconds > 19) Snow_density -= 0.05f;
            if (seconds > 29) Snow_density -= 0.05f;
        } else {
            WinLevel_Bonus = Match_MovesLeft;
            if (Match_MovesLeft > 4) Snow_density -= 0.1f;
            if (Match_MovesLeft > 9) Snow_density -= 0.05f;
            if (Match_MovesLeft > 19) Snow_density -= 0.05f;
        }
    }
    WinLevel_BonusLeft = WinLevel_Bonus;
    WinLevel_Alpha = 0;
    return 0;
}

int Dlg_WinLevel_UI()
{
    // From clear to full in about 1.33 seconds.
    WinLevel_Alpha = std::min(WinLevel_Alpha + WL_FADE_IN * Frame_dt_s, 1.0f);
    if (GUIBtn* b = WinLevel_Btns[0]) b->Update();
    return 0;
}

// Besides drawing, each call moves both counts on, by at most one gold step and one gem step, so
// the speed of the count also depends on the frame rate. The lines are drawn before the steps run
// and show a change in the next frame, while the total at the end already includes it.
int Dlg_WinLevel_Draw()
{
    const int mid = PanelMidX();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(WinLevel_Alpha);
    PlatDraw_SetColor(255, 255, 255);
    if (GUIBtn* b = WinLevel_Btns[0]) {
        b->SetPos((float)(mid - PlatDraw_ImageWidth(b->img_hovered) / 2),
                  (float)(WinLevel_Y + WL_CONTINUE_DY - PlatDraw_ImageHeight(b->img_hovered) / 2));
        b->alpha = WinLevel_Alpha;
    }
    if (WinLevel_FrameImg) PlatDraw_Image(WinLevel_FrameImg, (float)WinLevel_X, (float)WinLevel_Y, 0);

    Font_Select(Font_FitWidth(MB_WINLEVEL_TITLE, WL_TITLE_FONT, WL_TITLE_W));
    Txt_DrawCentered(MB_WINLEVEL_TITLE, mid, WinLevel_Y + WL_TITLE_DY);
    Igi_DrawTreasure(Match_GemsStartOfLevel + WinLevel_GemsShown, Match_AmuletsNbr, mid, WinLevel_Y + WL_CHEST_DY,
                     WinLevel_Alpha, 2);
    PlatDraw_SetAlpha(WinLevel_Alpha);
    PlatDraw_SetColor(255, 255, 255);
    Line(MB_WINLEVEL_GEMSGATHERED + std::to_string(WinLevel_GemsShown), WinLevel_Y + WL_GEMS_DY);
    const std::string amulets = MB_WINLEVEL_AMULETSGATHERED + std::to_string(Match_AmuletsNbr - Match_AmuletsStartOfLevel);
    Line(amulets, WinLevel_Y + WL_AMULETS_DY);
    LineIcon(img_amulet, amulets, WinLevel_Y + WL_AMULETS_DY, 0.75f, 0);
    const std::string tiles = MB_WINLEVEL_GOLD_EARNED + std::to_string(WinLevel_TilesGold);
    Line(tiles, WinLevel_Y + WL_GOLD_DY);
    LineIcon(Img_TileTexture, tiles, WinLevel_Y + WL_GOLD_DY, 0.4f, 0);
    int y = WinLevel_Y + WL_GOLD_DY;
    if (Match_Timed_Coin1_gathered > 0) {
        y = WinLevel_Y + WL_SILVER_DY;
        const int each = Style_Has(MATCH_FLAG_MANIAC) ? 8 : std::max((int)(3 * Coef_Gold), 1);
        const std::string t = MB_WINLEVEL_GOLD_COINS_SILVER + std::to_string(WinLevel_SilverCount) + " x " + std::to_string(each);
        Line(t, y);
        LineIcon(img_coin1, t, y, 0.5f, 0);
    }
    if (Match_Timed_Coin2_gathered > 0) {
        y += WL_LINE_STEP;
        const int each = Style_Has(MATCH_FLAG_MANIAC) ? 40 : std::max((int)(5 * Coef_Gold), 1);
        const std::string t = MB_WINLEVEL_GOLD_COINS_GOLD + std::to_string(WinLevel_GoldCount) + " x " + std::to_string(each);
        Line(t, y);
        LineIcon(img_coin2, t, y, 0.5f, 0);
    }
    // Tests the whole bonus and not the rest, so the line stays at 0 after the count and the lines
    // below do not jump up.
    if (!Relaxed() && WinLevel_Bonus > 0) {
        y += WL_LINE_STEP;
        const std::string left = Style_Moves() ? std::to_string(WinLevel_BonusLeft)
                                               : Time_Format((int)(WinLevel_BonusLeft / MICROS));
        Line(Txt_Get(Style_Moves() ? "TXT_DLGWIN_MOVES_BONUS" : "TXT_DLGWIN_TIME_BONUS") + left, y);
    }
    if (Match_MatchMoneyBoughtItems > 0) {
        y += WL_LINE_STEP;
        Line(Txt_Get("TXT_DLGWIN_ITEM_BOUGHT") + std::to_string(WinLevel_BoughtShown), y);
    }
    PlatDraw_SetAlpha(WinLevel_Alpha);
    if (GUIBtn* b = WinLevel_Btns[0]) b->Draw();

    GemCount(WinLevel_GemsGathered);
    WinLevel_PhaseTimer -= WinLevel_Speed * (int)Frame_ms;
    if (Dlg_Win != WINLEVEL_DONE && WinLevel_PhaseTimer <= 0) PhaseStep(true);
    // the bonus line sends a coin to the total in every frame of an even step
    if (Dlg_Win == WINLEVEL_BONUS && WinLevel_BonusSteps % 2 == 0) {
        WinLevel_FlyCoins(mid, BonusLineY(), mid, TotalY(), 1, 0);
        if (WinLevel_Speed == 1 && (++WinLevel_SoundCount % 2) == 0) CountSound(FxVolume(), 1.0f);
    }
    // the coins land on the total and melt into it: it reads over them
    Gfx_DrawLayerM1();
    PlatDraw_ResetState();
    PlatDraw_SetAlpha(WinLevel_Alpha);
    Igi_DrawBubbleNumber(Match_MoneyStartOfLevel + WinLevel_Gold, mid, TotalY());
    PlatDraw_ResetState();
    return 0;
}

// Enters a phase and, for WINLEVEL_DONE, pays out the count. If the panel counted 320 gold and the
// match had already paid 200, 120 are added; a count below what was paid takes nothing away. Both
// callers of PhaseStep stop at WINLEVEL_DONE, which keeps the payment from being repeated.
void WinLevel_AddMoney(int phase)
{
    Dlg_Win = phase;
    WinLevel_SoundCount = 0;
    WinLevel_PhaseTimer = 25;
    if (phase != WINLEVEL_DONE) return;
    Money_Add(std::max(WinLevel_Gold - Dlg_WinLevel_Money_Earned_in_level, 0), 1);
}

void WinLevel_FinishCount()
{
    // every step at once: the gold is whole before anything is saved
    for (int guard = 0; Dlg_Win != WINLEVEL_DONE && guard < WINLEVEL_STEPS_MAX; ++guard) PhaseStep(false);
    // Reached when the guard ran out first: the gold counted by then is still paid.
    if (Dlg_Win != WINLEVEL_DONE) WinLevel_AddMoney(WINLEVEL_DONE);
}

int WinLevel_OnContinue(GUIBtn*)
{
    if (!Dlg_IsTop(Dlg_WinLevel_UI)) return 0;
    if (Dlg_Win != WINLEVEL_DONE) {
        WinLevel_FinishCount();
        // With the gold finished, this still drives the gem counter, which goes on during the
        // fade.
        WinLevel_Speed = FAST_SPEED;
    }
    LevelWon_DumpInfo(LevelCrt - 1);
    WinLevel_Close();
    return 0;
}

void WinLevel_Close()
{
    if (Dlg_IsTop(Dlg_WinLevel_UI)) Dlg_Close();
    Match_SaveCurrent(LevelCrt, 0);
    hog_completed = 0;
    Door_clicked = 0;
    // These modes start a match on LevelCrt straight away, without the fade or the story.
    if (Maniac()) {
        Match_Start(LevelCrt, Relaxed_Mode, 0);
        return;
    }
    // The fade adds to this value in every frame, so it has to start from 0.
    Fade_Alpha = 0;
    Game_SetMode(GAME_MODE_POSTGAME_FADEOUT);
}

bool WinLevel_ContinueButtonAt(int* x, int* y)
{
    GUIBtn* b = WinLevel_Btns[0];
    if (!b || !Dlg_IsTop(Dlg_WinLevel_UI) || Dlg_Win != WINLEVEL_DONE) return false;
    *x = (int)b->x + PlatDraw_ImageWidth(b->img_hovered) / 2;
    *y = (int)b->y + PlatDraw_ImageHeight(b->img_hovered) / 2;
    return true;
}

// ---- the post-game fade ----------------------------------------------------------------------------

void Postgame_FadeOut()
{
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    // The background is tinted by Global_Alpha but not below a quarter: 0.25 * 255 gives grey 63.
    const int grey = (int)(std::max(Global_Alpha, POSTGAME_GREY_MIN) * 255.0f);
    PlatDraw_SetColor(grey, grey, grey);
    Level_DrawBackground();
    PlatDraw_ResetState();
    // Drawing does not raise the panel's alpha, so it falls steadily here. Black comes far faster:
    // at 2.0 a second it covers the screen after half a second, when a full panel has only dropped
    // to 0.85.
    WinLevel_Alpha = std::max(WinLevel_Alpha - WL_FADE_OUT * Frame_dt_s, 0.0f);
    Dlg_WinLevel_Draw();
    PlatDraw_ResetState();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(0, 0, 0);
    PlatDraw_SetAlpha(std::clamp(Fade_Alpha, 0.0f, 1.0f));
    PlatDraw_Rect(0, 0, (float)screen_dx, (float)screen_dy);
    PlatDraw_ResetState();
    Fade_Alpha += POSTGAME_FADE * Frame_dt_s;
    if (Fade_Alpha <= 1.0f) return;
    Story_ContinueAfterLevel();
    Tut_ArmForStage();
    Fade_Alpha = 1.0f;
}

// ---- coins and gems in flight ------------------------------------------------------------------------

void WinLevel_FlyCoins(int from_x, int from_y, int to_x, int to_y, int kind, int count)
{
    PlatImage* img = kind == 0 ? img_coin1 : img_coin2;
    const float zoom = kind == 1 ? 1.2f : 1.4f;
    // The two inner points of the curve lie to the right of the start, so coins bow out sideways
    // before heading for the target.
    const int x1 = from_x + 40 + PlatRand_Int(0, 10), y1 = from_y - 30;
    const int x2 = x1 + 50, y2 = from_y - 10;
    // The count is the number of extra coins: 0 sends one. Each leaves 130 later than the one
    // before.
    for (int i = 0; i <= count; ++i)
        Gfx_CreateOnBezier(img, GFX_FLY_COIN, from_x, from_y, x1 + PlatRand_Int(-10, 10), y1, x2 + PlatRand_Int(-10, 10),
                           y2, to_x, to_y, -1, PlatRand_Float(0.8f, 1.2f), i * 130, 1.0f, PLAT_BLEND_ALPHA, COIN_MELT, zoom,
                           1.0f, 1, 0, 255, 255, 255, 0, 0, 0.0f, 0);
}

void WinLevel_FlyGem(int from_x, int from_y, int to_x, int to_y, int count, int delay)
{
    // Gems are larger after a rich level: 300 gathered or fewer give 0.3, 600 give 0.6, 800 or
    // more 0.8, each plus up to 0.2.
    const float base = std::min(std::max(std::max(WinLevel_GemsGathered, 100) / 1000.0f, 0.3f), 0.8f);
    // Picked once per call, so a burst stays on one side. Its curve is pulled below the panel
    // first and above it afterwards, so the gems come down into the chest.
    const int side_x = PlatRand_Int(0, 1) ? screen_dx / 8 : screen_dx - screen_dx / 8;
    for (int i = 0; i < count; ++i) {
        const int colour = std::clamp(Color_PickRandom(-1), 0, GEM_COLOURS - 1);
        PlatImage* img = Tilesets[0].tiles[colour].image;
        Gfx_CreateOnBezier(img, GFX_FLY_GEM, from_x, from_y, side_x + PlatRand_Int(-10, 10), WinLevel_Y + FrameH() + 400,
                           side_x + PlatRand_Int(-10, 10), WinLevel_Y - 400, to_x, to_y, -5, 1.0f,
                           delay + PlatRand_Int(1, 500), 1.0f, PLAT_BLEND_ALPHA, 0.0f, base + PlatRand_Float(0.0f, 0.2f),
                           1.0f, 1, 0, 255, 255, 255, 0, 0, 0.0f, 0);
    }
}
