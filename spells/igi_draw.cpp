// spells/igi_draw.cpp — the level screen's interface drawn once a frame: the frame, the spell
// panel and its mana bar, the buttons, the candle or moves, the treasure chest, the gold, the
// hammer panel and the top bar; the spell buttons' availability, their click and their tooltip.
#include "spells/spells.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_ingame.h"
#include "board/board_specials.h"
#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "core/input.h"
#include "flow/flow.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"
#include "spells/igi_local.h"
#include "spells/spells_local.h"

namespace {

// Draws the level interface and runs its input in one ordered pass, Igi_Draw. Hover is found
// first, because the mana bar then marks the cost of the hovered spell; the panels follow in the
// places stored by the layout code. Most state is global: the chest frame, flash and fade values
// are advanced by the drawing calls themselves, so calling one twice in a frame moves it twice as
// fast. The spell button callbacks decide availability, and the click callback trusts the enabled
// mark they leave. Sums such as clip heights and tooltip places are kept apart from the drawing
// and touch no globals.
constexpr int TEXT_R = 226, TEXT_G = 232, TEXT_B = 255;
constexpr int WINLEVEL_FRAME_W = 640;       // the level-won frame without its picture
constexpr int STAR_RING_SPRITES = 121;
constexpr int TOOLTIP_FONT = 25;

// The kind-2 warning fits in the level-won frame its owner loaded.
int WinLevelFrameW() { return WinLevel_FrameImg ? PlatDraw_ImageWidth(WinLevel_FrameImg) : WINLEVEL_FRAME_W; }

// The tooltip text's index by spell id; -1 none.
constexpr int TOOLTIP_OF_SPELL[SPELL_IDS] = {0, 1, 2, 3, 4, 5, 6, -1, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
// Indexes into SPELL_TT_Texts for the reasons a spell cannot be used. They lie above 19, the
// highest index in TOOLTIP_OF_SPELL, so they never collide with a spell's ordinary text.
enum : int {
    TT_WIZ_NOT_READY = 21, TT_NO_CHAIN = 22, TT_TOO_EXPENSIVE = 23, TT_NO_PROXY = 24,
    TT_NO_PROXY_TO_REVEAL = 25, TT_NO_BDP = 26,
};

float Sat(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A null image is skipped, so a picture that failed to load leaves a gap and the rest of the
// interface still draws.
void Img(PlatImage* img, int x, int y, int frame = 0)
{
    if (img) PlatDraw_Image(img, (float)x, (float)y, frame);
}

void TextColour() { PlatDraw_SetColor(TEXT_R, TEXT_G, TEXT_B); }

// An unknown spell, or one whose type slot is empty, costs 0, which the callers compare with the
// mana as an affordable price. They test the spell's level separately.
int SpellCost(int spell)
{
    const int index = Spell_GetIndex(spell);
    return index >= 0 && Spell_Types[index] ? Spell_Types[index]->mana : 0;
}

// The range is half open: the spell slots run from IGI_BTN_SPELL0 to the end of Igi_Buttons, so a
// new button kind must take an id below IGI_BTN_SPELL0. Null is accepted because nothing may be
// hovered.
bool IsSpellButton(const GUIBtn* b) { return b && b->id >= IGI_BTN_SPELL0 && b->id < IGI_BUTTONS; }

// The button pass's skipping rules: the shop waits for level 3, a hidden panel hides the menu.
bool Skipped(int slot)
{
    // The empty slot has to be caught first, since the callers dereference Igi_Buttons[slot] as
    // soon as this returns false. The input pass, the draw pass and Igi_HudButtonList share this
    // test, so they agree on which buttons exist.
    if (!Igi_Buttons[slot]) return true;
    if (slot == IGI_BTN_SHOP && LevelCrt <= 2) return true;
    if (Auto_Hide == 1 && (slot == IGI_BTN_MENU || slot == IGI_BTN_OPTIONS)) return true;
    return false;
}

// 2. the self-hiding panel
void AutoHideStep()
{
    // Auto_Hide is a small state machine: 1 is hidden, 2 fades out, 3 fades in or stays shown, and
    // 0 never gets here. The mouse must reach the last 4 pixels at the right edge to bring the
    // panel back.
    if (Auto_Hide == 1) {
        if (Mouse_X >= screen_dx - 4) Auto_Hide = 3;
    } else if (Auto_Hide == 2) {
        // At 4 per second a full fade out lasts a quarter of a second. The game zone is recomputed
        // only once the panel is entirely gone, not while it is still fading.
        Igi_Panel_Alpha -= 4.0f * Frame_dt_s;
        if (Igi_Panel_Alpha <= 0) {
            Igi_Panel_Alpha = 0;
            Auto_Hide = 1;
            GameZone_Compute();
        }
    } else if (Auto_Hide == 3) {
        // Fading in is twice as fast, an eighth of a second. The state then stays 3 until the
        // mouse is left of the right frame and below the top 2 pixels, so resting on the top edge
        // keeps the panel open.
        Igi_Panel_Alpha = std::min(Igi_Panel_Alpha + 8.0f * Frame_dt_s, 1.0f);
        if (Mouse_X < screen_dx - Igi_FrameRight_W && Mouse_Y > 2) Auto_Hide = 2;
    }
}

// 6. the frame round the board
void DrawFrame()
{
    const IgiImages& im = Igi_Img;
    if (WIDESCREEN_MODE == 1) PlatDraw_SetScale(1, 1);
    else PlatDraw_SetScale(X_downscale, Y_downscale);
    // The top, bottom, left and right frames are drawn under different scales, so the order of the
    // scale calls matters. The top and bottom share the first one.
    Img(im.frame_top, 0, 0);
    if (screen_dy >= 1050) {
        float sx = 1, sy = 1;
        // The scale in force is read back so that the scaled height, not the image's own, is taken
        // off the screen height; the image then ends exactly at the bottom edge.
        PlatDraw_GetScale(&sx, &sy);
        Img(im.frame_bottom, 0, (int)(screen_dy - PlatDraw_ImageHeight(im.frame_bottom) * sy));
    }
    PlatDraw_SetScale(1, WIDESCREEN_MODE == 1 ? 1 : Y_downscale);
    Img(Igi_FrameRight_Img, screen_dx - Igi_FrameRight_W + 6, 0);
    if (screen_dx >= 1680) Img(im.frame_left, 0, 0);
    // The panels drawn after the frame are placed by unscaled image sizes, so the scale must go
    // back to 1 here.
    PlatDraw_SetScale(1, 1);
}

// 8. the spell panel and its mana bar
void DrawSpellPanel(float global_alpha)
{
    const IgiImages& im = Igi_Img;
    Img(im.spells_bg, Igi_Spells_X, Igi_Spells_Y);
    const int x = Igi_Spells_X + MANA_BAR_DX, y = Igi_Spells_Y + MANA_BAR_DY;
    const int capacity = Mana_Capacity[MANA_CAPACITY_SHOWN];
    float factor = global_alpha;
    // The flash is stepped by the drawing of this panel, so Igi_Draw does not advance it while no
    // spell is owned. Its alpha replaces the global one as the bar's factor.
    if (Igi_Flash_Count != 0) {
        Igi_FlashUpdate();
        factor = Igi_Flash_Alpha;
    }
    int cost = -1;
    // A cost of -1 means no preview. A hovered spell button counts only when its spell has a level
    // of 0 or more, the same test that hides unowned buttons in SpellBtn_OnFrame.
    if (IsSpellButton(Igi_Hovered_Btn) && Spell_GetLevel(Igi_Hovered_Btn->data1) >= 0) cost = SpellCost(Igi_Hovered_Btn->data1);
    const IgiManaClip clip = Igi_ManaClips(Match_Mana, capacity, cost);
    // Draws the lowest rows of the full bar: the viewport covers only the bottom part while the
    // image keeps its place, so the picture is cut rather than squeezed. A height of 0 or less
    // draws nothing.
    auto part = [&](int height) {
        if (height <= 0) return;
        PlatDraw_SetViewport(x, y + MANA_BAR_H - height, MANA_BAR_W, height);
        Img(im.mana_full, x, y);
    };
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    if (cost >= 0) {
        PlatDraw_SetAlpha(factor * global_alpha);
        Img(im.mana_empty, x, y);
        // Cyan goes first over the whole current mana, then white over what would remain, so the
        // strip still cyan is what the hovered spell would take. In the other order the cyan would
        // cover the white.
        PlatDraw_SetColor(55, 255, 255);
        part(clip.cyan);
        PlatDraw_SetColor(255, 255, 255);
        part(clip.white);
    } else {
        PlatDraw_SetAlpha(Igi_Flash_Count != 0 ? factor : 1.0f);
        Img(im.mana_empty, x, y);
        part(clip.white);
    }
    // The viewport must be reset even when nothing was clipped last, or everything drawn later
    // would be cut to the bar.
    PlatDraw_ResetViewport();
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(global_alpha);
}

// 11. the candle or the moves left
void DrawTimeOrMoves()
{
    const IgiImages& im = Igi_Img;
    const int style = Style_Bits();
    // The moves bit wins over the relaxed bit: with both set the moves panel is shown, and with
    // only the relaxed one there is neither candle nor counter. Igi_ColumnFor applies the same
    // rule when it reserves the height.
    const bool moves = (style & RELAXED_MOVES) != 0;
    if ((style & RELAXED_RELAXED) && !moves) return;
    if (!moves) {
        Img(im.time_bg, Igi_TimePanel_X, Igi_TimePanel_Y);
        // The origin is set again each frame, before the gauge is drawn, so it follows the panel
        // when the layout changes.
        TIPart_Origin_X = Igi_TimePanel_X + 57;
        TIPart_Origin_Y = Igi_TimePanel_Y + 67;
        TimeGauge_Draw(Level_Time + Match_Time_Bought, Match_Time_Left, 0,
                       Igi_TimePanel_X + PlatDraw_ImageWidth(im.time_bg) / 2,
                       Igi_TimePanel_Y + PlatDraw_ImageHeight(im.time_bg) / 2);
        return;
    }
    Img(im.moves_bg, Igi_TimePanel_X, Igi_TimePanel_Y);
    const int cx = Igi_TimePanel_X + PlatDraw_ImageWidth(im.moves_bg) / 2;
    Font_Select(32);
    PlatDraw_SetColor(255, 255, 255);
    Txt_DrawCentered(TXT_NBROFMOVES, cx, Igi_TimePanel_Y + 40);
    PlatDraw_SetColor(255, 155, 55);
    // The counter is held at 0 on screen if the moves left go negative; the stored value is
    // untouched.
    Txt_DrawCentered(std::to_string(std::max(Match_MovesLeft, 0)), cx,
                     (int)(Igi_TimePanel_Y + 0.72 * PlatDraw_ImageHeight(im.moves_bg)));
    PlatDraw_SetColor(255, 255, 255);
}

// 12. the gems: the chest in its frame, or the compact column's two boxes
void DrawGems(float global_alpha)
{
    const IgiImages& im = Igi_Img;
    // Igi_Gems_X and Igi_Gems_Y mean different things in the two layouts: the chest's centre here,
    // but the top-left corner of the gem box in the compact column.
    if (!Igi_Compact) {
        Img(img_gems_frame, Igi_Gems_X - 80, Igi_Gems_Y - 82);
        Igi_DrawTreasure(Match_ColorResSum, Match_AmuletsNbr, Igi_Gems_X, Igi_Gems_Y, global_alpha, 0);
        return;
    }
    const int gw = PlatDraw_ImageWidth(im.gems_bg), gh = PlatDraw_ImageHeight(im.gems_bg);
    Img(im.gems_bg, Igi_Gems_X, Igi_Gems_Y);
    Igi_DrawTreasureCount(Match_ColorResSum, (int)(Igi_Gems_X + 18 + gw * 0.5 + 3), (int)(Igi_Gems_Y + gh * 0.5 - 8));
    const int aw = PlatDraw_ImageWidth(im.amulet_bg), ah = PlatDraw_ImageHeight(im.amulet_bg);
    Img(im.amulet_bg, Igi_AmuletPanel_X, Igi_AmuletPanel_Y);
    const std::string amulets = std::to_string(Match_AmuletsNbr);
    Font_Select(Font_FitWidth(amulets, 29, 180));
    TextColour();
    Txt_DrawCentered(amulets, (int)(Igi_AmuletPanel_X + 18 + aw * 0.5), (int)(Igi_AmuletPanel_Y + ah * 0.5));
    PlatDraw_SetColor(255, 255, 255);
}

// 14. the hammer panel, the hammer at its centre and the meter along its right side
void DrawHammer()
{
    // From state 3 on there is no hammer panel. Igi_ColumnFor gives it no height under the same
    // condition, so the two tests must change together.
    if (HAMMER_STATE >= 3) return;
    const IgiImages& im = Igi_Img;
    Img(im.hammer_bg, Igi_Hammer_X, Igi_Hammer_Y);
    const int best = Hammers_BestForMeter();
    // When no hammer suits the meter, the state picks one: state 0 gives index 2, state 1 gives 1
    // and state 2 gives 0. The clamp keeps the index inside the array.
    const Hammer* h = Hammers[best >= 0 ? best : std::clamp(2 - HAMMER_STATE, 0, HAMMERS - 1)];
    // Igi_PlaceHammers stores the panel's centre in every hammer, so half the image size comes off
    // to get the top-left corner.
    if (h) Hammers_DrawIcon(h->x - h->img_dx / 2, h->y - h->img_dy / 2);
    constexpr int METER_H = 120, METER_FROM_RIGHT = 28;
    Hammers_DrawMeter(Igi_Hammer_X + PlatDraw_ImageWidth(im.hammer_bg) - METER_FROM_RIGHT,
                      Igi_Hammer_Y + (PlatDraw_ImageHeight(im.hammer_bg) - METER_H) / 2);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
}

// A text of the top bar in its box: white box, text fitted from font 28, centred on the box.
void TopBox(PlatImage* box, int x, int w, int text_y, const std::string& text, int fit)
{
    PlatDraw_SetColor(255, 255, 255);
    Img(box, x, 0);
    Font_Select(Font_FitWidth(text, 28, fit));
    TextColour();
    Txt_DrawCenteredX(text, (int)(x + w * 0.5), text_y);
}

// 15. the top bar: score, level, lives and tiles, right to left
void DrawTopBar()
{
    const IgiImages& im = Igi_Img;
    const int w = PlatDraw_ImageWidth(im.lives_bg), ws = PlatDraw_ImageWidth(im.score_bg);
    const int s = (int)((screen_dx <= 1024 ? 5 : 60) * X_upscale);
    Font_Select(28);
    // Text height is measured with the selected font, so font 28 has to be chosen before this
    // line. The same height then serves every box, even where a longer text is fitted to a smaller
    // font.
    const int text_y = (int)(10 + PlatDraw_ImageHeight(im.lives_bg) * 0.5 - PlatDraw_TextHeight() * 0.5);
    int x = (int)(screen_dx - Igi_FrameRight_W - ws - 40 * X_upscale);
    TopBox(im.score_bg, x, w, text_y, IG_SCORE_TITLE + " " + std::to_string(Match_Score), 180);
    x -= ws + s;
    std::string level = IG_LEVEL_TITLE + " " + std::to_string(Match_displayedlevel);
    if (Debug_Mode == 1 || (PlatInput_KeyDown('L') && PlatInput_KeyDown(VK_LCONTROL)))
        level += " - " + std::to_string(LevelCrt);
    TopBox(im.lives_bg, x, w, text_y, level, 155);
    const int style = Style_Bits();
    // Lives are shown for a plain style or when one of bits 2, 4 or 8 is set. Otherwise the box
    // takes no room and the tile box moves right into its place.
    if (style == 0 || (style & (2 | 4 | 8))) {
        x -= w + s;
        PlatDraw_SetColor(255, 255, 255);
        Img(im.lives_bg, x, 0);
        Img(im.heart, x + 19, 9);
        // Tutorial steps 56 and 57 follow the lives box, whose place depends on the screen size
        // and image widths.
        Tut_Steps[56].x = Tut_Steps[57].x = x;
        Tut_Steps[56].y = Tut_Steps[57].y = 0;
        const std::string lives = IG_LIVES_TITLE + " " + std::to_string(Match_Lives);
        Font_Select(Font_FitWidth(lives, 28, 128));
        TextColour();
        Txt_DrawCenteredX(lives, (int)(x + w * 0.5), text_y);
    }
    x -= w + s;
    TopBox(im.lives_bg, x, w, text_y, TXT_TILES_TO_REMOVE + " " + std::to_string(Tiles_left), 128);
    if (Debug_Mode == 1) {
        const std::string debug[] = {
            "Atomic lvl: " + std::to_string(Level_BombPercent + BombHelp_Chance + Level_BombBonus),
            "Skill: " + std::to_string(Player_SkillAvg[std::clamp(PLAYER_CRT, 0, PLAYERS_MAX - 1)]),
            "Skill tg: " + std::to_string(Player_Skill_target[std::clamp(PLAYER_CRT, 0, PLAYERS_MAX - 1)])};
        for (const std::string& t : debug) {
            x -= w;
            Font_Select(Font_FitWidth(t, 28, w));
            Txt_DrawCenteredX(t, (int)(x + w * 0.5), text_y);
        }
    }
    PlatDraw_SetColor(255, 255, 255);
}

// Places 121 stars on a circle of radius 20 around the centre, 6 degrees apart. The last is 720
// degrees on from the first, so the ring is gone round twice, starting at a random angle.
void StarRing(int cx, int cy)
{
    const int start = Spell_Rand(1, 359);
    for (int k = 0; k < STAR_RING_SPRITES; ++k) {
        const float a = (float)(start + 6 * k) * 3.14159265f / 180.0f;
        Gfx_CreateSprite(img_fx_star_shine, 46, (int)(cx + std::cos(a) * 20), (int)(cy + std::sin(a) * 20), -1, 0, 0,
                         15 * k, 0.99f, 0.85f, 1.0f, 40, 80, 225, 110 + Spell_Rand(1, 100), 45, 1, 0, 180, 0);
    }
}

} // namespace

// ---- the sums the drawing makes ------------------------------------------------------------------

int Spell_ItemInRoom()
{
    // With no current room there is nothing to find. The room's far cells are exclusive, and both
    // ends are clipped to the board, so a room reaching past the edge never indexes outside Table.
    if (!Room_crt_obj) return 0;
    const Room& r = *Room_crt_obj;
    for (int x = std::max(r.x_cell, 0); x < std::min(r.x2_cell, Table_DX); ++x)
        for (int y = std::max(r.y_cell, 0); y < std::min(r.y2_cell, Table_DY); ++y) {
            const Piece* p = Table[x][y]->piece_id.get();
            if (p && p->bdp_type > 0) return 1;
        }
    return 0;
}

// Without a hovered cost only the white height is set. With one, cyan is the whole mana and white
// what is left after casting. Mana 50 of 100 and cost 20 give cyan half the bar plus 2 pixels and
// white 30 percent plus 4, leaving a cyan strip of a fifth of the bar less 2.
IgiManaClip Igi_ManaClips(int mana, int capacity, int hovered_cost)
{
    IgiManaClip c;
    // A capacity of 0 or less is taken as 1, which keeps the divisions below defined.
    const float cap = (float)std::max(capacity, 1);
    if (hovered_cost < 0) {
        float f = (float)mana / cap * MANA_BAR_H;
        // The extra 2 pixels make a very small amount visible, while an empty bar stays at 0.
        if (f > 0) f += 2;
        c.white = (int)f;
        return c;
    }
    c.cyan = (int)((float)mana / cap * MANA_BAR_H + 2);
    // a spell dearer than the mana leaves no white part: the whole bar shows what it would take
    c.white = mana >= hovered_cost ? (int)((float)(mana - hovered_cost) / cap * MANA_BAR_H + 4) : 0;
    c.cyan = std::clamp(c.cyan, 0, MANA_BAR_H);
    c.white = std::clamp(c.white, 0, MANA_BAR_H);
    return c;
}

// The box starts at the mouse and ends 40 pixels above it, then is pushed back on screen. A 200 by
// 50 box for a mouse at 1000, 100 on a 1024 by 768 screen lands at 824, 10. The lower bound of 0
// is applied last, so a box larger than the screen keeps its top-left corner visible.
IgiBox Igi_TooltipPlace(int mouse_x, int mouse_y, int w, int h, int screen_w, int screen_h)
{
    IgiBox b;
    b.x = std::max(0, std::min(mouse_x, screen_w - w));
    b.y = std::max(0, std::min(mouse_y - 40 - h, screen_h - h));
    return b;
}

// Below capacity the frame follows the fill and ignores the previous one: 47 gems of 100 give 235
// / 100, frame 2, and 99 give 4. At capacity a closing animation continues from the previous
// frame, which is why the caller passes back its last result and the same timer.
int Igi_ChestFrame(int gems, int capacity, int frames, int has_close_anim, int prev_frame, int& timer, int frame_ms)
{
    const int k = std::max(capacity, 1);
    int frame = prev_frame;
    if (gems < k) {
        frame = gems * 5 / k;
    } else if (has_close_anim) {
        frame = std::max(frame, 5);
        timer += frame_ms;
        // One step at most is made per call, and the time left over is dropped. With 16 ms frames
        // the timer reaches 32 on the second call, so the animation moves every other frame. It
        // stops on the last frame.
        if (timer > 20) {
            timer = 0;
            frame = std::min(frame + 1, frames - 1);
        }
    } else {
        frame = 4;
    }
    // Bounds the result for any input, including a negative gem count or a chest with fewer frames
    // than the sums above assume.
    return std::clamp(frame, 0, std::max(frames - 1, 0));
}

// Returns a reference, so the empty answer is a static that outlives the call. The id is range
// checked before it indexes the table; spell 7 has no text.
const std::string& Igi_SpellTooltip(int spell)
{
    static const std::string none;
    if (spell < 0 || spell >= SPELL_IDS || TOOLTIP_OF_SPELL[spell] < 0) return none;
    return SPELL_TT_Texts[TOOLTIP_OF_SPELL[spell]];
}

// ---- the treasure chest, the gem count and the gold plate ----------------------------------------

void Igi_DrawTreasure(int gems, int amulets, int x, int y, float alpha, int kind)
{
    // The position is recorded before the chest is looked up, so it is updated even when that
    // chest does not exist.
    Igi_TreasurePos_X = x;
    Igi_TreasurePos_Y = y;
    const int size = std::clamp(Treasure_Chest_Size, 0, TREASURE_SIZES - 1);
    const Treasure* t = Treasure_Chests[size];
    if (!t) return;
    const int capacity = GemPurse_Capacity[size];
    // The stored frame goes in as the previous one and comes back as the new one, so each call
    // also moves the closing animation by one frame's time.
    Igi_Treasure_Frame =
        Igi_ChestFrame(gems, capacity, t->img_no, t->has_close_anim, Igi_Treasure_Frame, Igi_Treasure_Timer, (int)Frame_ms);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(alpha);
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetColor(255, 255, 255);
    // Treasure::Create centres the image's handle, so x and y are the chest's middle. Kind 1 puts
    // the gem count alone below it, kind 0 adds the capacity and the amulets, and kind 2 sets the
    // chest to the left with its right edge at x and the count beside it.
    if (kind == 1) {
        Img(t->img, x, y, Igi_Treasure_Frame);
        const std::string count = std::to_string(gems);
        Font_Select(Font_FitWidth(count, 28, 75));
        Txt_DrawCentered(count, x, y + 34);
        Tut_Steps[48].x = x;
        Tut_Steps[48].y = y + 34;
    } else if (kind == 0) {
        Img(t->img, x, y, Igi_Treasure_Frame);
        Igi_DrawTreasureCount(gems, x + 10, y + 48);
        Font_Select(28);
        TextColour();
        Txt_DrawCentered(std::to_string(amulets), x, y + 87);
        PlatDraw_SetColor(255, 255, 255);
        Tut_Steps[48].x = x;
        Tut_Steps[48].y = y + 48;
    } else if (kind == 2) {
        Img(t->img, (int)(x - t->img_dx * 0.5), y, Igi_Treasure_Frame);
        Igi_DrawTreasureCount(gems, (int)(x + 16 + t->img_dx * 0.5), y);
        // This drawing call changes the match: gems above the chest's capacity are cut off here.
        // The warning also appears when the sum exactly equals the capacity. Its alpha follows the
        // pulse but never falls below one half, so it stays readable.
        if (Match_ColorResSum >= capacity) {
            Match_ColorResSum = capacity;
            PlatDraw_SetColor(200, 23, 18);
            PlatDraw_SetAlpha(std::max(std::sin(Pulse_Phase * 3.14159265f / 180.0f), 0.5f));
            Font_Select(Font_FitWidth(MB_WINLEVEL_TREASURETOOSMALL, 40, (int)(0.95 * WinLevelFrameW())));
            Txt_DrawCentered(MB_WINLEVEL_TREASURETOOSMALL, x - (int)(t->img_dx * 0.5), y + 50);
            PlatDraw_SetColor(255, 255, 255);
            PlatDraw_SetAlpha(alpha);
        }
        // Step 48 is moved in every kind, so the tutorial points at the count wherever the chest
        // was last drawn.
        Tut_Steps[48].x = x + 16 + t->img_dx;
        Tut_Steps[48].y = y;
    }
    Font_Select(-1);
}

// Writes the count so that its slash ends at x, with the capacity in a smaller font from x + 2.
// The width must be measured while font 28 is still selected. The flash timer is also counted down
// here, by one frame per call.
void Igi_DrawTreasureCount(int gems, int x, int y)
{
    Treasure_Flash_Timer = std::max(Treasure_Flash_Timer - (int)Frame_ms, 0);
    int gb = 255;
    // While more than 500 ms remain, green and blue follow the pulse and the count swings between
    // white and red. The negative half of the sine is clamped to 0, which is full red; the last
    // 500 ms are plain white.
    if (Treasure_Flash_Timer > 500) gb = (int)(255 * std::sin(Pulse_Phase * 3.14159265f / 180.0f));
    gb = std::clamp(gb, 0, 255);
    PlatDraw_SetColor(255, gb, gb);
    Font_Select(28);
    const std::string text = std::to_string(gems) + "/";
    PlatDraw_Text((float)(x - PlatDraw_TextWidth(text)), (float)y, text);
    Font_Select(23);
    const int size = std::clamp(Treasure_Chest_Size, 0, TREASURE_SIZES - 1);
    PlatDraw_Text((float)(x + 2), (float)(y + 4), std::to_string(GemPurse_Capacity[size]));
    PlatDraw_SetColor(255, 255, 255);
}

// Centres both plate and number on x, y. Alpha is set to 1 and left there, so a caller that is
// fading must set its own again, as Igi_Draw does afterwards.
void Igi_DrawGoldNumber(int number, int x, int y)
{
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatImage* plate = Igi_Img.gold_bg;
    Img(plate, x - PlatDraw_ImageWidth(plate) / 2, y - PlatDraw_ImageHeight(plate) / 2);
    const std::string text = std::to_string(number);
    Font_Select(Font_FitWidth(text, 29, 180));
    TextColour();
    Txt_DrawCentered(text, x, y - 2);
    PlatDraw_SetColor(255, 255, 255);
}

// ---- the mana bar's flash --------------------------------------------------------------------

void Igi_FlashStart(int count)
{
    // Phase 0 fades out, so a flash has to begin at full alpha. Starting again in mid-flash
    // replaces the remaining count instead of adding to it.
    Igi_Flash_Alpha = 1.0f;
    Igi_Flash_Phase = 0;
    Igi_Flash_Count = count;
}

// Each direction runs at 6 per second, so one flash takes about a third of a second and a count of
// 3 about one second. The count drops only at the end of the fade in, so the bar is always left at
// full alpha.
void Igi_FlashUpdate()
{
    if (Igi_Flash_Phase == 1) {
        Igi_Flash_Alpha += 6.0f * Frame_dt_s;
        if (Igi_Flash_Alpha >= 1) {
            Igi_Flash_Alpha = 1;
            Igi_Flash_Phase = 0;
            --Igi_Flash_Count;
        }
    } else {
        Igi_Flash_Alpha -= 6.0f * Frame_dt_s;
        if (Igi_Flash_Alpha <= 0) {
            Igi_Flash_Alpha = 0;
            Igi_Flash_Phase = 1;
        }
    }
}

// ---- the whole interface, once a frame -------------------------------------------------------

void Igi_Draw()
{
    if (PlatInput_KeyDown('I')) return;
    // 1. what the shop sold shows its effect
    if (Igi_Effect_Flags != 0) {
        if (Igi_Effect_Flags & 1) Hammers_ThresholdEffect(0, Hammer_Points);
        if (Igi_Effect_Flags & 2) Mana_FullEffect();
        if (Igi_Effect_Flags & 4) Gfx_MapLife(1);
        // Cleared as soon as the effects have been started, or they would start again every frame.
        Igi_Effect_Flags = 0;
    }
    if (Auto_Hide != 0) AutoHideStep();
    if (Wizard_Btn) WizardPanel_Update();
    const float global_alpha = Sat(Global_Alpha);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetScale(1, 1);
    PlatDraw_SetRotation(0);
    // This alpha is for the frame round the board, which fades with the self-hiding panel. The
    // global alpha is put back straight after DrawFrame.
    PlatDraw_SetAlpha(Auto_Hide != 0 ? Igi_Panel_Alpha : global_alpha);
    // 5. the buttons' input
    Igi_Hovered_Btn = nullptr;
    for (int slot = 0; slot < IGI_BUTTONS; ++slot) {
        if (Skipped(slot)) continue;
        GUIBtn* b = Igi_Buttons[slot];
        b->Update();
        if (b->states & BTN_ST_HOVERED) Igi_Hovered_Btn = b;
    }
    if (Auto_Hide != 1) DrawFrame();
    PlatDraw_SetAlpha(global_alpha);
    if (Wizard_Btn) Img(Igi_Img.wiz_panel, Igi_WizPanel_X, Igi_WizPanel_Y);
    if (Spells_AnyOwned) DrawSpellPanel(global_alpha);
    // 9. the buttons, the wizard's, and the menu once more on top
    for (int slot = 0; slot < IGI_BUTTONS; ++slot) {
        if (Skipped(slot)) continue;
        Igi_Buttons[slot]->alpha = global_alpha;
        Igi_Buttons[slot]->Draw();
    }
    if (Wizard_Btn) Wizard_Btn->Draw();
    if (Auto_Hide == 0 && Igi_Buttons[IGI_BTN_MENU]) Igi_Buttons[IGI_BTN_MENU]->Draw();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(global_alpha);
    if (Wizards_Count > 1) {
        Img(img_hog_void, Igi_WizPanel_X + 4, Igi_WizPanel_Y + 76);
        for (GUIBtn* b : {Igi_NextWizBtn, Igi_PrevWizBtn}) {
            if (!b) continue;
            b->Update();
            b->Draw();
        }
    }
    if (Wizards_Count > 0 && Wizard_Btn) Wizard_Btn->Update();
    // The global alpha is set again before each group, because panels such as the gold plate
    // change it while drawing.
    PlatDraw_SetAlpha(global_alpha);
    DrawTimeOrMoves();
    PlatDraw_SetAlpha(global_alpha);
    DrawGems(global_alpha);
    if (Auto_Hide != 1) Igi_DrawGoldNumber(Match_money, Igi_Gold_X, Igi_Gold_Y);
    PlatDraw_SetAlpha(global_alpha);
    DrawHammer();
    if (Auto_Hide != 1) DrawTopBar();
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(global_alpha);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    Font_Select(-1);
}

// Lists the slots that pass Skipped and are not hidden, in ascending order, such as "1,3" for
// slots 1 and 3; the string is empty when none are. Disabled buttons are still listed.
std::string Igi_HudButtonList()
{
    std::string list;
    for (int slot = 0; slot < IGI_BUTTONS; ++slot) {
        if (Skipped(slot) || (Igi_Buttons[slot]->states & BTN_ST_HIDDEN)) continue;
        if (!list.empty()) list += ",";
        list += std::to_string(slot);
    }
    return list;
}

// ---- the spell buttons ---------------------------------------------------------------------------

int SpellBtn_OnFrame(GUIBtn* b)
{
    // data1 holds the spell id and data3 whether the spell was available on the previous frame.
    // Hidden and disabled are set together for a spell that is not owned, and clearing data3 lets
    // the star ring play when it becomes usable.
    const int s = b->data1;
    if (Spell_GetLevel(s) < 0) {
        b->states |= BTN_ST_HIDDEN | BTN_ST_DISABLED;
        b->data3 = 0;
        return 0;
    }
    b->states &= ~BTN_ST_HIDDEN;
    bool available = true;
    if (s == SPELL_CHAIN_BREAKER && (Chains_Scan_Total < 1 || Some_Chains_in_That_Room == 0)) available = false;
    if (s == SPELL_BOG_BLASTER_SHOP && (Some_ProxyFog_in_That_Level < 1 || Board_FindFogOrProxy(0, 0) == 0))
        available = false;
    // The mana test applies to every spell, on top of the board conditions above, and any one
    // failure is enough.
    if (Match_Mana < SpellCost(s)) available = false;
    const int index = Spell_GetIndex(s);
    if (!available) {
        b->states |= BTN_ST_DISABLED;
        if (index >= 0) Spell_Datas[index].enabled = 0;
        b->data3 = 0;
        return 0;
    }
    b->states &= ~BTN_ST_DISABLED;
    // The ring plays only on the change from unavailable to available. Without data3 it would
    // create 121 sprites every frame.
    if (b->data3 == 0) StarRing((int)b->x + 24, (int)b->y + 25);
    b->data3 = 1;
    if (index >= 0) Spell_Datas[index].enabled = 1;
    return 0;
}

int SpellBtn_OnClick(GUIBtn* b)
{
    const int index = Spell_GetIndex(b->data1);
    // Relies on the enabled mark that SpellBtn_OnFrame writes, so the conditions are not checked
    // again. The index test has to come first because it guards both arrays.
    if (index < 0 || Spell_Datas[index].enabled != 1 || !Spell_Types[index]) return 0;
    if (LevelCrt > 1) {
        Tut_Steps[27].condition = 1;
        Tut_Steps[27].timer = 5000;
    }
    Spell_Types[index]->OnInterfClick(index);
    return 0;
}

void SpellBtn_DrawTooltip()
{
    if (Auto_Hide == 1) return;
    GUIBtn* found = nullptr;
    // The first visible button under the mouse wins, in slot order; the wizard's button is tried
    // only when none matches.
    for (int slot = IGI_BTN_SPELL0; slot < IGI_BUTTONS; ++slot) {
        GUIBtn* b = Igi_Buttons[slot];
        if (!b || (b->states & BTN_ST_HIDDEN)) continue;
        if (b->IsUnderMouse()) {
            found = b;
            break;
        }
    }
    if (!found && Wizard_Btn && Wizard_CurrentId() >= 0 && Wizard_Btn->IsUnderMouse()) found = Wizard_Btn;
    if (!found) return;
    const int s = found->data1;
    if (Spell_GetLevel(s) < 0) return;
    std::string text = Igi_SpellTooltip(s);
    // Ids below 10 are measured against the mana and the higher ones against the wizard's refill
    // level. While the wizard is not ready, the board checks below are not made.
    if (s < 10 && Match_Mana < SpellCost(s)) text = SPELL_TT_Texts[TT_TOO_EXPENSIVE];
    if (s > 9 && Wizard_RefillLevel() < 1) {
        text = SPELL_TT_Texts[TT_WIZ_NOT_READY];
    } else {
        // A failed check replaces any earlier text, including the one about the price. It also
        // sets or clears the button's disabled state, so showing the tooltip has an effect beyond
        // the drawing.
        auto check = [&](bool ok, int text_index) {
            if (ok) {
                found->states &= ~BTN_ST_DISABLED;
            } else {
                found->states |= BTN_ST_DISABLED;
                text = SPELL_TT_Texts[text_index];
            }
        };
        if (s == SPELL_CHAIN_BREAKER || s == SPELL_WIZ_CHAIN_BREAKER) check(Board_FindChains(0, 0) != 0, TT_NO_CHAIN);
        if (s == SPELL_MAGIC_CATCH) check(Spell_ItemInRoom() != 0, TT_NO_BDP);
        if (s == SPELL_BOG_BLASTER_SHOP || s == SPELL_BOG_BLASTER) check(Board_FindFogOrProxy(0, 0) != 0, TT_NO_PROXY);
        if (s == SPELL_REVELATION) check(Board_FindFogOrProxy(0, 0) != 0, TT_NO_PROXY_TO_REVEAL);
    }
    if (text.empty()) return;
    // The font has to be selected before measuring, since both the width and the line height come
    // from it.
    Font_Select(TOOLTIP_FONT);
    // the texts break their lines with CR LF
    std::vector<std::string> lines(1);
    // Splitting is done at the line feed alone and carriage returns are dropped, so texts with
    // either line ending work. A final line feed adds an empty line to the box's height.
    for (char ch : text) {
        if (ch == '\n') lines.emplace_back();
        else if (ch != '\r') lines.back() += ch;
    }
    int text_w = 0;
    for (const std::string& l : lines) text_w = std::max(text_w, PlatDraw_TextWidth(l));
    const int line_h = PlatDraw_TextHeight();
    // The 16 pixels are a margin of 8 on each side, matched by the offset of 8 where the lines are
    // drawn.
    const int w = text_w + 16, h = line_h * (int)lines.size() + 16;
    const IgiBox at = Igi_TooltipPlace(Mouse_X, Mouse_Y, w, h, screen_dx, screen_dy);
    // The box is drawn opaque whatever the interface's fade; the saved alpha is restored before
    // the text.
    const float global_alpha = PlatDraw_GetAlpha();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetColor(255, 255, 0);
    PlatDraw_Rect((float)at.x, (float)at.y, (float)w, 1);
    PlatDraw_Rect((float)at.x, (float)(at.y + h), (float)w, 1);
    PlatDraw_Rect((float)at.x, (float)at.y, 1, (float)h);
    // One pixel longer than the left side, to fill the bottom-right corner that the horizontal and
    // vertical lines would otherwise leave open.
    PlatDraw_Rect((float)(at.x + w), (float)at.y, 1, (float)h + 1);
    PlatDraw_SetColor(37, 30, 67);
    PlatDraw_Rect((float)(at.x + 1), (float)(at.y + 1), (float)(w - 1), (float)(h - 1));
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(global_alpha);
    for (size_t i = 0; i < lines.size(); ++i)
        PlatDraw_Text((float)(at.x + 8), (float)(at.y + 8 + line_h * (int)i), lines[i]);
    Font_Select(-1);
}
