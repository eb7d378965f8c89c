// core/gui_button.cpp — GUIBtn: the per-frame input step (hover, press, click, drag-out, slider),
// drawing by state with the cross-fade, caption and tooltip, the sparkle of "buy" buttons, and the
// factories of the usual kinds.
#include "core/gui.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/core.h"
#include "core/gfx.h"
#include "core/input.h"
#include "fx/fx.h"
#include "platform/plat_draw.h"
#include "platform/plat_random.h"

// Runs a GUI button from set-up to deletion: Update turns the shared mouse state into hover, press
// and click bits and calls the owner's callbacks, and Draw picks images from those same bits.
// Factories set images before caption and hit box, which are measured from them. Both are stored
// in absolute screen pixels, so a move has to go through SetPos or SetInfo_xy_Change. Update
// zeroes the press or release it takes, so buttons updated later don't react to it. Deletion is
// queued because a callback may drop the very button whose Update is running.
int MsgBox_X = 0, MsgBox_Y = 0;
int Dlg1Btn_X = 0, Dlg1Btn_Y = 0, Dlg2Btn_X = 0, Dlg2Btn_Y = 0, Dlg2BtnBig_X = 0, Dlg2BtnBig_Y = 0;
int Drag_Release_Flag = 0;
int GUIBtn_PressTaken = 0;

namespace {


constexpr int   BTN_TYPE_SLIDER       = 0x1;    // types
constexpr int   BTN_ST2_DRAGGED       = 0x1;    // states2
constexpr int   BTN_ST2_SPARKLE       = 0x2;
constexpr int   BTN_BUY_TEXT          = 15;     // MB_BTN_Texts index of MB_BTN_BUY
constexpr float BTN_SPARKLE_PERIOD_MS = 16.0f;  // one burst of sparkles at most this often
constexpr int   BTN_FX_LAYER          = -20;    // effects drawn over the buttons
constexpr int   BTN_HINT_RING_COUNT   = 8;
constexpr int   BTN_HINT_RING_LAYER   = -30;
constexpr int   BTN_SPARKLES          = 4;

// The caption colour of the message-box factories.
constexpr int   BTN_CAPTION_R = 231, BTN_CAPTION_G = 231, BTN_CAPTION_B = 253;

// Compares the caption with the current buy text, ignoring case, so the sparkle and the hint rings
// follow the wording of a button and not its id. The guard on an empty buy text keeps captionless
// buttons from matching. The casts to unsigned char are needed because tolower is undefined for
// negative values, which accented bytes can be.
bool Btn_IsBuyCaption(const std::string& caption)
{
    const std::string& buy = MB_BTN_Texts[BTN_BUY_TEXT];
    if (buy.empty() || caption.size() != buy.size()) return false;
    for (size_t i = 0; i < buy.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(caption[i])) !=
            std::tolower(static_cast<unsigned char>(buy[i])))
            return false;
    return true;
}

// An index outside the font table gives nullptr, not a read past the end of Fonts.
PlatFont* Btn_Font(int index)
{
    return (index >= 0 && index < FONT_COUNT) ? Fonts[index].img : nullptr;
}

} // namespace

// ---- set-up and geometry ----------------------------------------------------------------------

void GUIBtn::Setup()
{
    // Position, hit box, fade speed, tooltip fields and owner data keep their values here, so
    // running Setup again on a used button is not a full reset.
    img_default = img_hovered = img_pressed = img_bg = img_check = img_selected = nullptr;
    img_default_crt = img_hovered_crt = img_pressed_crt = img_bg_crt = img_check_crt =
        img_selected_crt = 0;
    img_bg_off_x = img_bg_off_y = 0;
    img_selected_x = img_selected_y = 0;
    // The class default for this scale, and for alpha below, is 0, which would draw nothing; a
    // button that skips Setup stays invisible.
    img_selected_scale = 1.0f;
    img_selected_rotate = 0;
    img_selected_centered = 0;
    caption.clear();
    caption_font = nullptr;
    caption_x = caption_y = 0;
    On_MouseLeftDown = On_MouseLeftUp = On_MouseMove = On_Frame = nullptr;
    types = states2 = states = flags = 0;
    alpha = 1.0f;
    rotate = 0;
    fade = 0;
    fade_transition_new_alpha = 1.0f;
    fade_transition_prev_alpha = 0.0f;
}

// The caller owns the returned button and gives it up through GUIBtn_FreeLater. The hit box is
// still empty at this point, so the button can't be hovered or clicked until SetInfo_Hit, or a
// helper that calls it, has run.
GUIBtn* GUIBtn::Create(int id, int x, int y)
{
    GUIBtn* b = new GUIBtn;
    b->id = id;
    b->x = x;
    b->y = y;
    b->Setup();
    return b;
}

void GUIBtn::SetPos(float nx, float ny)
{
    // The shift is taken before x and y are overwritten, then applied to hit box and caption, so
    // their offsets from the corner survive. Moving from x 100 to 130 turns a hit range of
    // 100..180 into 130..210.
    const double ddx = nx - x, ddy = ny - y;
    x = nx;
    y = ny;
    hit_x_left += ddx;  hit_x_right += ddx;
    hit_y_top += ddy;   hit_y_bottom += ddy;
    caption_x += ddx;   caption_y += ddy;
}

int GUIBtn::IsHovered()
{
    // Only the disabled bit blocks hovering. A hidden button with BTN_FL_ALWAYS_UPDATE can
    // therefore still be hovered and clicked.
    if (states & BTN_ST_DISABLED) return 0;
    return IsUnderMouse();
}

int GUIBtn::IsUnderMouse()
{
    // the top edge itself is outside; the other three edges are inside
    return (hit_x_left <= Mouse_X && Mouse_X <= hit_x_right &&
            hit_y_top < Mouse_Y && Mouse_Y <= hit_y_bottom) ? 1 : 0;
}

void GUIBtn::Slider_Setup(int min, int max)
{
    types |= BTN_TYPE_SLIDER;
    slider_x_min = min;
    slider_x_max = max;
}

// Runs before this frame's hover test, so it works with the press recorded by an earlier Update:
// the knob starts to move on the frame after the press.
void GUIBtn::Slider_Update()
{
    if (states & BTN_ST_PRESSED) states2 |= BTN_ST2_DRAGGED;
    else                         states2 &= ~BTN_ST2_DRAGGED;
    if ((states2 & BTN_ST2_DRAGGED) && moved_X != 0) {
        // Clamping comes before the move, so hit box and caption stop together with the knob. With
        // x 100, moved_X 30 and a maximum of 120, the knob lands on 120 and its hit box shifts by
        // 20.
        int nx = static_cast<int>(x + moved_X);
        if (nx < slider_x_min) nx = slider_x_min;
        if (nx > slider_x_max) nx = slider_x_max;
        SetPos(static_cast<float>(nx), static_cast<float>(y));
    }
}

// ---- the per-frame input step -------------------------------------------------------------

void GUIBtn::Update()
{
    // Kept for the comparison at the end of this method: only changes made during this call,
    // callbacks included, start a cross-fade.
    const int old = states;

    // A disabled or hidden button leaves here, so neither its callbacks nor On_Frame run and no
    // cross-fade starts. The tooltip test asks IsUnderMouse because IsHovered is always 0 for a
    // disabled button.
    if (!(flags & BTN_FL_ALWAYS_UPDATE) && (states & (BTN_ST_DISABLED | BTN_ST_HIDDEN))) {
        states &= ~BTN_ST_HOVERED;
        if ((states & BTN_ST_DISABLED) && (flags & BTN_FL_DISABLED_TOOLTIP) && IsUnderMouse())
            GUITooltip::Set(this);
        return;
    }

    if (types & BTN_TYPE_SLIDER) Slider_Update();

    if (IsHovered()) {
        // The hover sound plays on entry only: the hovered bit of the previous frame silences it
        // while the pointer rests on the button, and the pressed bit does so while a press is
        // held.
        if (!(states & (BTN_ST_HOVERED | BTN_ST_PRESSED)) && !(flags & BTN_FL_SILENT))
            Snd_Play(Snd_Click, FX_VOL[PLAYER_CRT] * 0.7f, 2.0f, Mouse_X);
        states |= BTN_ST_HOVERED;
        if (mouse_moved != 0 && On_MouseMove) On_MouseMove(this);
    } else {
        // Dragging out counts as a click, so the press is dropped first and the callback sees a
        // button that is no longer pressed. The flag is raised after the callback, and only if
        // there is one, so a value the callback writes to it is overwritten.
        if ((flags & BTN_FL_DRAG_OUT) && (states & BTN_ST_PRESSED)) {
            states &= ~BTN_ST_PRESSED;
            if (On_MouseLeftUp) {
                On_MouseLeftUp(this);
                Drag_Release_Flag = 1;
            }
        }
        if (states2 & BTN_ST2_DRAGGED) {
            // a dragged knob keeps its press while a button is held, so it follows off the knob
            if (!mouse_L_state && !mouse_R_state)
                states &= ~(BTN_ST_HOVERED | BTN_ST_PRESSED | BTN_ST_RELEASED);
        } else {
            states &= ~(BTN_ST_HOVERED | BTN_ST_PRESSED | BTN_ST_RELEASED);
        }
        // A press that misses the buy button draws rings around its centre to point it out. The
        // press is not consumed here, so a button updated later can still take it; one already
        // taken by an earlier button reads 0 and gives no rings.
        if (mouse_left_pushed > 0 && Btn_IsBuyCaption(caption)) {
            const int w = PlatDraw_ImageWidth(img_default), h = PlatDraw_ImageHeight(img_default);
            Gfx_EmitCircle(BTN_HINT_RING_COUNT, static_cast<int>(x + w * 0.5), static_cast<int>(y + h * 0.5),
                           BTN_HINT_RING_LAYER, 1.8f, 255, 255, 255, img_invobj_hint_fx, 100, 200);
        }
    }

    if (states & BTN_ST_HOVERED) {
        // The callback runs before the press is zeroed, so it can still read mouse_left_pushed. A
        // press and a release arriving in the same frame are both handled, in that order: down
        // callback, then up callback.
        if (mouse_left_pushed > 0) {
            states |= BTN_ST_PRESSED;
            if (flags & BTN_FL_DRAG_OUT) Drag_Release_Flag = 0;
            if (!(flags & BTN_FL_SILENT))
                Snd_Play(Snd_Click2, FX_VOL[PLAYER_CRT] * 0.75f, 2.0f, Mouse_X);
            if (On_MouseLeftDown) On_MouseLeftDown(this);
            mouse_left_pushed = 0;
            GUIBtn_PressTaken = 1;
        }
        if (Mouse_L_released > 0) {
            // a release over the button is a click wherever the press began
            if (flags & BTN_FL_DRAG_OUT) Drag_Release_Flag = 0;
            // This bit is not a one-frame pulse: it stays set while the pointer remains on the
            // button and is cleared once the pointer leaves.
            states |= BTN_ST_RELEASED;
            states &= ~BTN_ST_PRESSED;
            // The callback may hand this very button to GUIBtn_FreeLater; deleting it directly
            // would leave the rest of Update working on freed memory.
            if (On_MouseLeftUp) On_MouseLeftUp(this);
            Mouse_L_released = 0;
        }
    }

    // Steps at most one frame per Update, however long the frame took. With img_bg_count 4 the
    // strip shows 1, 2, 3, then returns to 0 and clears the run bit, so the owner has to set the
    // bit again for another pass.
    if (img_bg_count > 1 && (flags & BTN_FL_IMG_BG) && (states & BTN_ST_BG_RUN)) {
        img_bg_anim_timer = static_cast<int>(img_bg_anim_timer - Frame_ms);
        if (img_bg_anim_timer < 0) {
            img_bg_anim_timer = img_bg_anim_period;
            if (++img_bg_crt >= img_bg_count) {
                img_bg_crt = 0;
                states &= ~BTN_ST_BG_RUN;
            }
        }
    }

    // Runs whether or not the button is hovered, and before the state comparison below, so bits it
    // changes can start a cross-fade too.
    if (On_Frame) On_Frame(this);

    if (states != old) {
        // With no fade speed the new image is shown in full at once. Otherwise the old state word
        // is stored, and Draw uses it to find the outgoing image again.
        if (fade_transition_speed == 0) {
            fade_transition_new_alpha = 1.0f;
            fade_transition_prev_alpha = 0.0f;
        } else if (fade_transition_speed > 0) {
            fade_transition_prev_states = old;
            fade_transition_prev_alpha = 1.0f;
            fade_transition_new_alpha = 0.0f;
        }
    }
}

// ---- drawing ------------------------------------------------------------------------------

PlatImage* GUIBtn::ChooseImage(int s, int* frame) const
{
    // Order of precedence: a replacing selected image, then pressed, disabled, hovered, ticked,
    // default. A state counts only if its image flag is set too, and a null image falls through to
    // the next candidate. A ticked button under the pointer thus shows its hovered image, or the
    // check image if it has no hovered one.
    PlatImage* img = nullptr;
    int f = 0;
    if ((s & BTN_ST_DISABLED) && (flags & BTN_FL_IMG_DISABLED)) { img = img_disabled; f = 0; }
    if ((s & BTN_ST_PRESSED) && (flags & BTN_FL_IMG_PRESSED))   { img = img_pressed; f = img_pressed_crt; }
    if (!img && (s & BTN_ST_HOVERED) && (flags & BTN_FL_IMG_HOVERED)) { img = img_hovered; f = img_hovered_crt; }
    if (!img && (s & BTN_ST_TICKED) && (flags & BTN_FL_IMG_CHECK))    { img = img_check; f = img_check_crt; }
    if ((s & BTN_ST_SELECTED) && (flags & BTN_FL_IMG_SELECTED) && (flags & BTN_FL_SELECTED_REPLACES)) {
        img = img_selected;
        f = img_selected_crt;
    }
    if (!img && (flags & BTN_FL_IMG_DEFAULT)) { img = img_default; f = img_default_crt; }
    if (frame) *frame = f;
    return img;
}

void GUIBtn::Draw()
{
    if (flags & BTN_FL_CUSTOM_DRAW) {
        if (Draw_Custom) Draw_Custom(this);
        else Log_Debug("GUIBtn.Draw: Warning -> btn with custom draw method flagged but not set!");
        return;
    }
    // With a cross-fade, a hidden button is skipped only if the state it fades from was hidden as
    // well; otherwise the image it had before could not fade out.
    if (fade_transition_speed > 0) {
        if ((states & BTN_ST_HIDDEN) && (fade_transition_prev_states & BTN_ST_HIDDEN)) return;
    } else if (states & BTN_ST_HIDDEN) {
        return;
    }

    // Positions are doubles; cutting them to whole pixels keeps the images on the pixel grid.
    const float px = static_cast<float>(static_cast<int>(x));
    const float py = static_cast<float>(static_cast<int>(y));

    if (flags & BTN_FL_IMG_BG)
        PlatDraw_Image(img_bg, px + img_bg_off_x, py + img_bg_off_y, img_bg_crt);

    // Without BTN_FL_SELECTED_REPLACES the selected image is an underlay, drawn before the
    // button's own image with its own scale and rotation. Its offsets are subtracted: x 100 with
    // img_selected_x 10 draws at 90, and a centred image 40 wide moves on by half its width to
    // 110.
    if ((states & BTN_ST_SELECTED) && (flags & BTN_FL_IMG_SELECTED) &&
        !(flags & BTN_FL_SELECTED_REPLACES)) {
        PlatDraw_SetScale(img_selected_scale, img_selected_scale);
        PlatDraw_SetRotation(static_cast<float>(img_selected_rotate));
        int ox = static_cast<int>(x - img_selected_x), oy = static_cast<int>(y - img_selected_y);
        if (img_selected_centered == 1) {
            ox += PlatDraw_ImageWidth(img_selected) / 2;
            oy += PlatDraw_ImageHeight(img_selected) / 2;
        }
        PlatDraw_Image(img_selected, static_cast<float>(ox), static_cast<float>(oy), img_selected_crt);
    }

    // Undoes the scale and rotation of the underlay before the button's own images are drawn.
    PlatDraw_SetScale(1.0f, 1.0f);
    PlatDraw_SetRotation(static_cast<float>(rotate));

    if (fade_transition_speed > 0) {
        int pf = 0;
        PlatImage* prev = ChooseImage(fade_transition_prev_states, &pf);
        const float step = fade_transition_speed * Frame_ms;
        // The new image fades in over the old one first, and the old one starts to go only when
        // the new one is full, so the button never turns see-through midway. At speed 0.01 and 25
        // ms a frame the step is 0.25: the new alpha reaches 1 on the fourth frame, the same frame
        // takes the old one to 0.75, and it is gone on the seventh.
        fade_transition_new_alpha = std::min(1.0f, fade_transition_new_alpha + step);
        if (fade_transition_new_alpha >= 1.0f)
            fade_transition_prev_alpha = std::max(0.0f, fade_transition_prev_alpha - step);
        if (prev && fade_transition_prev_alpha > 0 && !(fade_transition_prev_states & BTN_ST_HIDDEN)) {
            PlatDraw_SetColor(255, 255, 255);
            PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
            PlatDraw_SetAlpha(alpha * fade_transition_prev_alpha);
            PlatDraw_Image(prev, px, py, pf);
        }
    }

    int frame = 0;
    PlatImage* img = ChooseImage(states, &frame);
    PlatDraw_SetColor(255, 255, 255);
    float a = alpha * fade_transition_new_alpha;
    // Dimming and the red tint below each set the alpha afresh instead of multiplying it, so a
    // button with both is drawn at 0.4 of its alpha, not 0.16, and neither follows the cross-fade.
    if ((states & BTN_ST_DISABLED) && !(flags & BTN_FL_IMG_DISABLED) && !(flags & BTN_FL_NO_DIM))
        a = alpha * 0.4f;
    if (flags & BTN_FL_RED_TINT) {
        PlatDraw_SetColor(255, 50, 50);
        a = alpha * 0.4f;
    }
    PlatDraw_SetAlpha(a);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    if (img && !(states & BTN_ST_HIDDEN)) PlatDraw_Image(img, px, py, frame);

    // The caption is drawn at the overall alpha, so it stays steady while the images cross-fade or
    // the picture is dimmed.
    PlatDraw_SetAlpha(alpha);
    Draw_Caption();

    // Off the button the tooltip is no longer drawn and only its alpha runs down, a full one in a
    // tenth of a second. Coming back sooner resumes from what is left.
    if (flags & BTN_FL_TOOLTIP) {
        if (states & BTN_ST_HOVERED) Btn_Draw_ToolTip();
        else tooltip_alpha = std::max(0.0f, tooltip_alpha - Frame_dt_s * 10.0f);
    }

    PlatDraw_SetAlpha(1.0f);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetRotation(0.0f);

    // Attention sparkle: bursts of four on a time base, so a fast frame rate cannot flood the
    // shared effect pool (one burst per 16 ms at most, and at most one per drawn frame).
    if (Btn_IsBuyCaption(caption) || (states2 & BTN_ST2_SPARKLE)) {
        sparkle_ms += Frame_ms;
        if (sparkle_ms >= BTN_SPARKLE_PERIOD_MS) {
            // Keeps the remainder and drops whole missed periods: 10 ms stored plus a 33 ms frame
            // makes 43, which gives one burst and leaves 11.
            sparkle_ms = std::fmod(sparkle_ms, BTN_SPARKLE_PERIOD_MS);
            const int w = PlatDraw_ImageWidth(img), h = PlatDraw_ImageHeight(img);
            const double cx = x + w * 0.5, cy = y + h * 0.5;
            // One random angle and three quarter turns spread the burst evenly around the button.
            // The modulo keeps the table index below 360: 300 is followed by 30, 120 and 210.
            int angle = PlatRand_Int(1, 359);
            for (int i = 0; i < BTN_SPARKLES; ++i) {
                const float c = Cos_Table[angle], s = Sin_Table[angle];
                const float zoom = PlatRand_Float(0.7f, 1.0f);
                const int green = PlatRand_Int(201, 255);
                Gfx_CreateSprite(img_fx_star_shine, GFX_SPRITE, static_cast<int>(cx + c * (w * 0.42)),
                                 static_cast<int>(cy + s * (h * 0.4)), BTN_FX_LAYER, c * 0.4f, s * 0.4f, 0, 1.0f,
                                 0.3f, zoom, 40, 50, 25, green, 185, 1, 0, 200.0f, 0);
                angle = (angle + 90) % 360;
            }
        }
    } else {
        sparkle_ms = BTN_SPARKLE_PERIOD_MS;     // the first frame of a new sparkle emits at once
    }
}

void GUIBtn::Draw_Caption()
{
    // Draws at the opacity the caller has set. The drawing colour is read and put back only when
    // the caption has a colour of its own; the selected font stays selected afterwards.
    if (caption.empty()) return;
    int r = 0, g = 0, b = 0;
    const bool tint = caption_r != -1;
    if (tint) {
        PlatDraw_GetColor(&r, &g, &b);
        PlatDraw_SetColor(caption_r, caption_g, caption_b);
    }
    PlatDraw_SetFont(caption_font);
    if (flags & BTN_FL_CAPTION_CENTRED)
        Txt_DrawCentered(caption, static_cast<int>(caption_x), static_cast<int>(caption_y));
    else
        PlatDraw_Text(static_cast<float>(static_cast<int>(caption_x)),
                      static_cast<float>(static_cast<int>(caption_y)), caption);
    if (tint) PlatDraw_SetColor(r, g, b);
}

void GUIBtn::Btn_Draw_ToolTip()
{
    // Called from Draw while the button is hovered. The alpha rises to full in about a third of a
    // second and falls in a tenth. It also falls when the pointer is not idle or a conversation is
    // on top, so the tooltip gives way to both.
    if (tooltip_ID == 0) return;
    if (Conv_IsOnTop() || Mouse_Idle_Count <= 0)
        tooltip_alpha = std::max(0.0f, tooltip_alpha - Frame_dt_s * 10.0f);
    else
        tooltip_alpha = std::min(1.0f, tooltip_alpha + Frame_dt_s * 3.0f);
    if (tooltip_alpha <= 0) return;

    std::string text;
    if (!Conv_TooltipText(tooltip_ID, text)) return;

    // The fit used when no size bit is set. Otherwise the first matching bit in the chain below
    // selects font and width again, so setting two size bits has no combined effect.
    Font_Select(Font_FitWrapped(text, 6, 300, 300));
    int w = 300;
    if      (Tooltip_mode & TT_MODE_300x150) { Font_Select(Font_FitWrapped(text, 4, 300, 150)); w = 300; }
    else if (Tooltip_mode & TT_MODE_500x200) { Font_Select(Font_FitWrapped(text, 10, 500, 200)); w = 500; }
    else if (Tooltip_mode & TT_MODE_300x300) { Font_Select(Font_FitWrapped(text, 4, 300, 300)); w = 300; }
    else if (Tooltip_mode & TT_MODE_150x300) { Font_Select(Font_FitWrapped(text, 4, 150, 300)); w = 150; }
    // the box is measured in the font and width the text is drawn in, so that no line hangs below it
    const int h = Txt_DrawWrapped(text, 0, 0, w, 1, 0);
    const int bw = TxtWrap_MaxWidth;

    PlatDraw_SetAlpha(tooltip_alpha);
    int tx, ty;
    // The first matching bit decides the place; with none of them the tooltip follows the pointer.
    // In right mode the offset counts back from the screen edge: a width of 1024 and an offset of
    // 320 give 704.
    if (Tooltip_mode & TT_MODE_SCALED_POS) {
        tx = static_cast<int>(tooltip_offsetx * X_downscale);
        ty = static_cast<int>(tooltip_offsety * Y_downscale);
    } else if (Tooltip_mode & TT_MODE_RIGHT) {
        tx = screen_dx - tooltip_offsetx;
        ty = tooltip_offsety;
    } else if (Tooltip_mode & TT_MODE_BOTTOM) {
        tx = Screen_Center_X - static_cast<int>(w * 0.5);
        ty = screen_dy - tooltip_offsety;
    } else {
        tx = Mouse_X + tooltip_offsetx;
        ty = Mouse_Y + tooltip_offsety;
    }

    PlatDraw_SetColor(76, 116, 226);
    // The box is placed by its centre, while the text below starts at its top-left corner, hence
    // the half sizes here.
    Gfx_DrawShadowBox(static_cast<int>(tx + bw * 0.5), static_cast<int>(ty + h * 0.5), bw, h,
                      tooltip_alpha * 0.1f);
    // Doubling makes the text fully opaque once the tooltip is half faded in, so it is readable
    // before the fade ends.
    PlatDraw_SetAlpha(tooltip_alpha * 2.0f);    // the drawing layer clamps to 1
    PlatDraw_SetColor(255, 235, 200);
    Txt_DrawWrapped(text, tx, ty, bw, 0, 0);
    PlatDraw_SetColor(255, 255, 255);
}

// ---- set-up helpers -----------------------------------------------------------------------

void GUIBtn::SetInfo_xy_Change(int nx, int ny)
{
    x = nx;
    y = ny;
    // Measured from the hovered image, which therefore has to be set first. Unlike SetPos, this
    // rebuilds caption position and hit box, so earlier caption offsets and a custom hit box are
    // lost.
    const int w = PlatDraw_ImageWidth(img_hovered), h = PlatDraw_ImageHeight(img_hovered);
    if (flags & BTN_FL_CAPTION_CENTRED) {
        caption_x = nx + w / 2;
        caption_y = ny + h / 2;
    } else {
        caption_x = nx;
        caption_y = ny;
    }
    SetInfo_Hit(0, 0, w, h);
}

void GUIBtn::SetInfo_Callback(GUIBtnFn down, GUIBtnFn up, GUIBtnFn move, GUIBtnFn frame)
{
    On_MouseLeftDown = down;
    On_MouseLeftUp = up;
    On_MouseMove = move;
    On_Frame = frame;
}

void GUIBtn::SetInfo_Img(const std::string& prefix, int mask, int count, int period, int cell_w,
                         int cell_h)
{
    static const char* const suffix[8] = { "_default.png", "_hovered.png", "_pressed.png", "_bg.png",
                                           "_checked.png", "_selected.png", "_disabled.png",
                                           "_tooltip.png" };
    // The whole mask is stored, so flags above the eight image bits can be passed along; the loop
    // below loads files for the low eight only.
    flags |= mask;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(mask & (1 << bit))) continue;
        const std::string path = prefix + suffix[bit];
        // A count of 1 loads a single picture and ignores the cell size; any other count cuts the
        // file into frames of cell_w by cell_h.
        PlatImage* img = (count == 1) ? Img_Load(path, PLAT_IMG_DEFAULT)
                                      : Img_LoadAnim(path, cell_w, cell_h, count, PLAT_IMG_DEFAULT);
        if (bit == 7 && !img) img = Img_Load(prefix + "_tooltip.jpg", PLAT_IMG_DEFAULT);
        switch (bit) {
        case 0: img_default = img;  img_default_count = count;  img_default_anim_period = period;  break;
        case 1: img_hovered = img;  img_hovered_count = count;  img_hovered_anim_period = period;  break;
        case 2: img_pressed = img;  img_pressed_count = count;  img_pressed_anim_period = period;  break;
        case 3: img_bg = img;       img_bg_count = count;       img_bg_anim_period = period;       break;
        case 4: img_check = img;    img_check_count = count;    img_check_anim_period = period;    break;
        case 5: img_selected = img; img_selected_count = count; img_selected_anim_period = period; break;
        case 6: img_disabled = img; break;
        case 7: img_tooltip = img;  break;
        }
    }
    // The hit box follows the default image even if this call loaded others only, and it is taken
    // at the current x and y.
    SetInfo_Hit(0, 0, PlatDraw_ImageWidth(img_default), PlatDraw_ImageHeight(img_default));
}

void GUIBtn::SetInfo_Img2(PlatImage* image, int mask, int count, int period)
{
    // All mask bits become flags, but the chain below stores the image under the lowest image bit
    // only. Pass one image bit per call, or a flag is set for an image that was never given. The
    // hit box is left alone.
    flags |= mask;
    if      (mask & BTN_FL_IMG_DEFAULT)  { img_default = image;  img_default_count = count;  img_default_anim_period = period; }
    else if (mask & BTN_FL_IMG_HOVERED)  { img_hovered = image;  img_hovered_count = count;  img_hovered_anim_period = period; }
    else if (mask & BTN_FL_IMG_PRESSED)  { img_pressed = image;  img_pressed_count = count;  img_pressed_anim_period = period; }
    else if (mask & BTN_FL_IMG_BG)       { img_bg = image;       img_bg_count = count;       img_bg_anim_period = period; }
    else if (mask & BTN_FL_IMG_CHECK)    { img_check = image;    img_check_count = count;    img_check_anim_period = period; }
    else if (mask & BTN_FL_IMG_SELECTED) { img_selected = image; img_selected_count = count; img_selected_anim_period = period; }
    else if (mask & BTN_FL_IMG_DISABLED) { img_disabled = image; }
    else if (mask & BTN_FL_IMG_TOOLTIP)  { img_tooltip = image; }
}

void GUIBtn::SetInfo_Caption(const std::string& text, PlatFont* font, int r, int g, int b, int centre,
                             int dx, int dy)
{
    caption = text;
    caption_font = font;
    if (r != -1) {
        caption_r = r;
        caption_g = g;
        caption_b = b;
    }
    // The argument is masked, so centring takes the flag value 0x100; a plain 1 gives 0 and leaves
    // the caption top-left. The flag is only ever added here, so a later call with 0 does not undo
    // centring.
    flags |= centre & BTN_FL_CAPTION_CENTRED;
    caption_x = x + dx;
    caption_y = y + dy;
}

void GUIBtn::SetInfo_Hit(int left, int top, int w, int h)
{
    // Takes offsets from the button's corner but stores screen positions, so x and y must be final
    // or be changed through SetPos afterwards.
    hit_x_left = static_cast<float>(x + left);
    hit_y_top = static_cast<float>(y + top);
    hit_x_right = static_cast<float>(x + left + w);
    hit_y_bottom = static_cast<float>(y + top + h);
}

void GUIBtn::SetInfo_Tooltip(GUIBtnFn fn)
{
    // This flag makes Draw show the conversation tooltip on hover. For a disabled button the
    // callback comes into play only if BTN_FL_DISABLED_TOOLTIP is set as well, since Update
    // registers the button on that flag.
    flags |= BTN_FL_TOOLTIP;
    On_Tooltip = fn;
}

// ---- factories ----------------------------------------------------------------------------

namespace {

// The three images, the click callback and a caption centred on the hovered image, with the hit
// box of the hovered image.
GUIBtn* Btn_MakeBox(int id, int x, int y, GUIBtnFn callback, PlatImage* def, PlatImage* hov,
                    PlatImage* pre, const std::string& caption, int font_index)
{
    GUIBtn* b = GUIBtn::Create(id, x, y);
    b->SetInfo_Img2(def, BTN_FL_IMG_DEFAULT, 1, 0);
    b->SetInfo_Img2(hov, BTN_FL_IMG_HOVERED, 1, 0);
    b->SetInfo_Img2(pre, BTN_FL_IMG_PRESSED, 1, 0);
    b->On_MouseLeftUp = callback;
    const int w = PlatDraw_ImageWidth(hov), h = PlatDraw_ImageHeight(hov);
    b->SetInfo_Caption(caption, Btn_Font(font_index), BTN_CAPTION_R, BTN_CAPTION_G, BTN_CAPTION_B,
                       BTN_FL_CAPTION_CENTRED, w / 2, h / 2);
    b->SetInfo_Hit(0, 0, w, h);
    return b;
}

// Returns a reference, so the fallback for an index out of range has to be static; a local string
// would be gone before the factories read it.
const std::string& Btn_Text(int text_id)
{
    static const std::string none;
    return (text_id >= 0 && text_id < static_cast<int>(std::size(MB_BTN_Texts))) ? MB_BTN_Texts[text_id]
                                                                                 : none;
}

// The first present of hovered, default, pressed gives the hit box of the standard buttons.
PlatImage* Btn_FirstPresent(PlatImage* hov, PlatImage* def, PlatImage* pre)
{
    return hov ? hov : def ? def : pre;
}

} // namespace

GUIBtn* GUIBtn::Dlg_1Btn_Create(int text_id, GUIBtnFn callback, int font_index)
{
    // The frame corner is read now and not followed later, so MsgBox_X and MsgBox_Y must be set
    // before the button is made. With MsgBox_X 300 the button starts at 407. The font is fitted to
    // a width of 95 pixels.
    const std::string& text = Btn_Text(text_id);
    return Btn_MakeBox(text_id, MsgBox_X + 107, MsgBox_Y + 215, callback, img_btn0_default1,
                       img_btn0_hovered1, img_btn0_pressed1, text, Font_FitWidth(text, font_index, 95));
}

GUIBtn* GUIBtn::Dlg_2Btn_Create(int text_id, int slot, GUIBtnFn callback, int font_index)
{
    // Slots 0 and 1 form one left and right pair, slots 2 and 3 another with slightly different
    // offsets; any other slot lands on the frame corner. The font index is used as given, with no
    // fitting to the button.
    int ox = 0, oy = 0;
    switch (slot) {
    case 0: ox = 6;   oy = 210; break;
    case 1: ox = 202; oy = 210; break;
    case 2: ox = 0;   oy = 210; break;
    case 3: ox = 200; oy = 210; break;
    default: break;
    }
    return Btn_MakeBox(text_id, MsgBox_X + ox, MsgBox_Y + oy, callback, img_btn0_default1,
                       img_btn0_hovered1, img_btn0_pressed1, Btn_Text(text_id), font_index);
}

GUIBtn* GUIBtn::Dlg_2BtnBig_Create(int text_id, int slot, GUIBtnFn callback, int font_index,
                                   int frame_x, int frame_y)
{
    const std::string& text = Btn_Text(text_id);
    // Built at the origin and moved afterwards, because slots 0 and 1 need the image width to
    // centre on frame_x. A 140-pixel image with frame_x 400 goes to 330. SetPos takes caption and
    // hit box along.
    GUIBtn* b = Btn_MakeBox(text_id, 0, 0, callback, img_btn3_default, img_btn3_hovered,
                            img_btn3_pressed, text, Font_FitWrapped(text, font_index, 133, 20));
    const int half = PlatDraw_ImageWidth(img_btn3_hovered) / 2;
    int nx = frame_x, ny = frame_y;
    switch (slot) {
    case 0: nx = frame_x - half; ny = frame_y + 120; break;
    case 1: nx = frame_x - half; ny = frame_y + 190; break;
    case 2: nx = frame_x + 88;   ny = frame_y + 190; break;
    default: break;
    }
    b->SetPos(static_cast<float>(nx), static_cast<float>(ny));
    return b;
}

GUIBtn* GUIBtn::Std1_Create(int id, int x, int y, GUIBtnFn callback, PlatImage* def,
                            PlatImage* hovered, PlatImage* pressed, const std::string& caption,
                            int font_index)
{
    GUIBtn* b = Btn_MakeBox(id, x, y, callback, def, hovered, pressed, caption, font_index);
    // Replaces the hit box of Btn_MakeBox, which knows the hovered image only, so a button made
    // without that image still gets a clickable area.
    PlatImage* hit = Btn_FirstPresent(hovered, def, pressed);
    b->SetInfo_Hit(0, 0, PlatDraw_ImageWidth(hit), PlatDraw_ImageHeight(hit));
    return b;
}

GUIBtn* GUIBtn::Std2_Create(int id, int x, int y, GUIBtnFn callback, const std::string& prefix,
                            const std::string& caption, int font_index)
{
    GUIBtn* b = GUIBtn::Create(id, x, y);
    b->SetInfo_Img(prefix, BTN_FL_IMG_DEFAULT | BTN_FL_IMG_HOVERED | BTN_FL_IMG_PRESSED, 1, 0, 0, 0);
    b->On_MouseLeftUp = callback;
    const int w = PlatDraw_ImageWidth(b->img_hovered), h = PlatDraw_ImageHeight(b->img_hovered);
    // The font is fitted to 60 percent of the hovered image's width, 120 pixels for a 200-pixel
    // image, which leaves a margin at both ends of the caption.
    const int font = Font_FitWidth(caption, font_index, static_cast<int>(w * 0.6));
    b->SetInfo_Caption(caption, Btn_Font(font), BTN_CAPTION_R, BTN_CAPTION_G, BTN_CAPTION_B,
                       BTN_FL_CAPTION_CENTRED, w / 2, h / 2);
    PlatImage* hit = Btn_FirstPresent(b->img_hovered, b->img_default, b->img_pressed);
    b->SetInfo_Hit(0, 0, PlatDraw_ImageWidth(hit), PlatDraw_ImageHeight(hit));
    return b;
}

// ---- the button effects of layer -20 ------------------------------------------------------

void GUIBtn_DrawEffects()
{
    static int drawn_frame = -1;
    // Drawing the layer also advances its effects, so a second pass in the same frame would run
    // them too fast; the first call in a frame does the work.
    if (drawn_frame == Frame_Counter) return;   // once per frame
    drawn_frame = Frame_Counter;
    Gfx_DrawLayer(BTN_FX_LAYER);
}

// ---- deferred freeing ---------------------------------------------------------------------

namespace {
std::vector<GUIBtn*> Btn_ToFree;

// Buttons still waiting for the next frame when the game quits are freed on the way out.
struct PendingAtExit {
    ~PendingAtExit() { GUIBtn_FreePending(); }
} Pending_AtExit;
} // namespace

void GUIBtn_FreeLater(GUIBtn* btn)
{
    if (!btn) return;
    // A button queued twice would be deleted twice, so repeats are dropped.
    if (std::find(Btn_ToFree.begin(), Btn_ToFree.end(), btn) == Btn_ToFree.end())
        Btn_ToFree.push_back(btn);
}

void GUIBtn_FreePending()
{
    std::vector<GUIBtn*> gone;
    // Swapping empties the shared list before any delete, so a button queued while these are being
    // destroyed waits for the next call instead of disturbing this loop.
    gone.swap(Btn_ToFree);
    for (GUIBtn* b : gone) {
        // Clears the tooltip's pointer before the delete, so the tooltip service is not left with
        // a freed button.
        if (GUITooltip_Btn == b) GUITooltip_Btn = nullptr;
        delete b;
    }
}
