// scenes/conv_draw.cpp — drawing a conversation over the screen drawn so far: the background, the
// dark band behind the speaker, the portrait, the text box in one of four styles at one of twelve
// positions, and the line's text fading with it.
#include "scenes/scenes.h"

#include <algorithm>

#include "core/core.h"
#include "core/gfx.h"
#include "core/gui.h"
#include "platform/plat_draw.h"
#include "scenes/scenes_local.h"

namespace {

constexpr int CONV_EDGE        = 16;    // portraits stand this far from the screen's side
constexpr int CONV_TOP         = 8;     // and from its top; no box starts higher
constexpr int CONV_BOTTOM_GAP  = 12;    // boxes at the bottom stand this far above it
constexpr int CONV_TEXT_LIFT   = 6;     // text lifted over the caption
constexpr int CONV_CAPTION_UP  = 30;    // the caption's centre above the box's bottom
constexpr int CONV_DEBUG_FONT  = 3;
constexpr int CONV_CAPTION_FONT = 4;

// The margin is the whole width taken off the box for the text, not the share of each side:
// noframe_large wraps at 444 - 32 = 412 pixels. The rows are indexed by the frame value, so their
// order must follow the CONV_FRAME_ constants.
struct FrameStyle { int w, h, margin; bool framed; };
// w, h 0: the frame image's size
constexpr FrameStyle CONV_STYLES[CONV_FRAME_COUNT] = {
    {0, 0, 80, true},                   // largeframe
    {0, 0, 64, true},                   // smallframe
    {270, 100, 32, false},              // noframe_small
    {444, 100, 32, false},              // noframe_large
};

// Rounds toward zero, so a negative half goes up: -2.5 gives -2 and 2.5 gives 2.
int Trunc(double v) { return static_cast<int>(v); }

// The plain left and right positions are in neither band, nor is an unknown value, so
// ConvDlg::Draw darkens nothing for them.
bool TopBand(int alignment)
{
    return alignment == CONV_POS_TOP_LEFT || alignment == CONV_POS_TOP_RIGHT ||
           alignment == CONV_POS_TOP_CENTER || alignment == CONV_POS_TOP_TXTRIGHT ||
           alignment == CONV_POS_TOP_TXTLEFT;
}

bool BottomBand(int alignment)
{
    return alignment == CONV_POS_BOTTOM_LEFT || alignment == CONV_POS_BOTTOM_RIGHT ||
           alignment == CONV_POS_BOTTOM_CENTER || alignment == CONV_POS_BOTTOM_TXTRIGHT ||
           alignment == CONV_POS_BOTTOM_TXTLEFT;
}

} // namespace

// Works from sizes alone and draws nothing. pw and ph are the portrait's size, sw and sh the
// screen's, and cy the height that the left and right positions centre on. The results px, py and
// fx, fy are the top left corners of portrait and box. A frame value outside the table takes row
// 0.
ConvLayout Conv_Layout(int alignment, int frame, int pw, int ph, int frame_w, int frame_h, int sw,
                       int sh, int cy)
{
    ConvLayout L;
    const FrameStyle& st = CONV_STYLES[(frame >= 0 && frame < CONV_FRAME_COUNT) ? frame : 0];
    L.framed = st.framed;
    L.fw = st.framed ? frame_w : st.w;
    L.fh = st.framed ? frame_h : st.h;
    L.margin = st.margin;
    const int fw = L.fw, fh = L.fh;
    // The portrait is placed by the taller of itself and a framed box, so that a tall frame beside
    // it still fits. At bottom left with ph 200, fh 300 and sh 768, py is 768 - 300 = 468 and fy
    // is 468 + 100 - 150 = 418, so the box ends at 718. An unframed box doesn't count here.
    const int h = (st.framed && fh > ph) ? fh : ph;

    switch (alignment) {
    case CONV_POS_RIGHT:
        // A quarter of the portrait's width is left between box and portrait. With sw 1024, pw 200
        // and fw 500, px is 808 and fx is 808 - 500 - 50 = 258, so the box ends at 758, 50 pixels
        // before the portrait.
        L.px = sw - CONV_EDGE - pw;            L.py = Trunc(cy - h / 2.0);
        L.fx = L.px - fw - pw / 4;             L.fy = Trunc(L.py + ph / 2.0 - fh / 2.0);
        break;
    default:                                   // an unknown position reads as left
    case CONV_POS_LEFT:
        L.px = CONV_EDGE;                      L.py = Trunc(cy - h / 2.0);
        L.fx = CONV_EDGE + pw + pw / 4;        L.fy = Trunc(L.py + ph / 2.0 - fh / 2.0);
        break;
    case CONV_POS_TOP_LEFT:
        L.px = CONV_EDGE;                      L.py = CONV_TOP;
        L.fx = CONV_EDGE + pw + pw / 4;        L.fy = Trunc(CONV_TOP + ph / 2.0 - fh / 2.0);
        break;
    case CONV_POS_BOTTOM_LEFT:
        L.px = CONV_EDGE;                      L.py = sh - h;
        L.fx = CONV_EDGE + pw + pw / 4;        L.fy = Trunc(L.py + ph / 2.0 - fh / 2.0);
        break;
    case CONV_POS_TOP_RIGHT:
        L.px = sw - CONV_EDGE - pw;            L.py = CONV_TOP;
        L.fx = L.px - fw - pw / 4;             L.fy = Trunc(CONV_TOP + ph / 2.0 - fh / 2.0);
        break;
    case CONV_POS_BOTTOM_RIGHT:
        L.px = sw - CONV_EDGE - pw;            L.py = sh - h;
        L.fx = L.px - fw - pw / 4;             L.fy = Trunc(L.py + ph / 2.0 - fh / 2.0);
        break;
    case CONV_POS_BOTTOM_CENTER:
        // Portrait and box are both centred and may overlap; ConvLine::Draw draws the portrait
        // first, so the frame lies over it.
        L.px = Trunc(sw / 2.0 - pw / 2.0);     L.py = sh - h;
        L.fx = Trunc(sw / 2.0 - fw / 2.0);     L.fy = sh - CONV_BOTTOM_GAP - fh;
        break;
    case CONV_POS_TOP_CENTER:
        L.px = Trunc(sw / 2.0 - pw / 2.0);     L.py = CONV_TOP;
        L.fx = Trunc(sw / 2.0 - fw / 2.0);     L.fy = CONV_TOP;
        break;
    case CONV_POS_BOTTOM_TXTRIGHT:
        // The box is centred on the screen and the portrait stands to its right, so px has to be
        // worked out after fx.
        L.fx = Trunc(sw / 2.0 - fw / 2.0);     L.fy = sh - CONV_BOTTOM_GAP - fh;
        L.px = L.fx + fw + CONV_EDGE;          L.py = sh - h - CONV_BOTTOM_GAP;
        break;
    case CONV_POS_BOTTOM_TXTLEFT:
        L.fx = Trunc(sw / 2.0 - fw / 2.0);     L.fy = sh - CONV_BOTTOM_GAP - fh;
        L.px = L.fx - pw - CONV_EDGE;          L.py = sh - h - CONV_BOTTOM_GAP;
        break;
    case CONV_POS_TOP_TXTRIGHT:
        L.fx = Trunc(sw / 2.0 + fw / 2.0);     L.fy = CONV_TOP;
        L.px = Trunc(L.fx + fw / 2.0 + CONV_EDGE);  L.py = CONV_TOP;
        break;
    case CONV_POS_TOP_TXTLEFT:
        L.fx = Trunc(sw / 2.0 - fw / 2.0);     L.fy = CONV_TOP;
        L.px = L.fx - pw - CONV_EDGE;          L.py = CONV_TOP;
        break;
    }
    // A box taller than its portrait would leave the screen at the top: ph 100 and fh 300 give 8 +
    // 50 - 150 = -92, which becomes 8. Only the box moves; the portrait keeps its place.
    L.fy = std::max(L.fy, CONV_TOP);
    return L;
}

// Start hands this to Dlg_Open as the dialog's draw function. It paints from back to front, so the
// order of the steps decides what covers what. Without a valid speaker nothing is drawn, not even
// the background.
int ConvDlg::Draw()
{
    if (!conv_line_crt || conv_line_crt->char_id < 0 || conv_line_crt->char_id >= ConvChars_Count)
        return 0;
    const ConvChar& c = ConvChars[conv_line_crt->char_id];
    PlatDraw_SetAlpha(1);
    PlatDraw_SetRotation(0);

    // Drawn at full alpha, so the background doesn't fade with the lines.
    if (conv_dlg_crt && conv_dlg_crt->img_bg) PlatDraw_Image(conv_dlg_crt->img_bg, 0, 0);

    // the band stays while lines follow and fades out with the last one
    PlatDraw_SetAlpha(conv_line_crt->CheckLastLine() ? conv_alpha : 1.0f);
    PlatDraw_SetScale(Screen_Ratio_X, Screen_Ratio_Y);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    if (c.no_dark_line == 0) {
        if (TopBand(c.alignment) && img_blackscreen_top)
            PlatDraw_Image(img_blackscreen_top, 0, 0);
        // The y given is the image's top edge, so its scaled height is taken off the screen
        // height.
        if (BottomBand(c.alignment) && img_blackscreen_bottom)
            PlatDraw_Image(img_blackscreen_bottom, 0,
                           screen_dy - PlatDraw_ImageHeight(img_blackscreen_bottom) * Y_upscale);
    }

    if (Debug_Mode == 1) {
        PlatDraw_SetScale(1, 1);
        Font_Select(CONV_DEBUG_FONT);
        PlatDraw_Text(static_cast<float>(screen_dx - 110), 4, "Dial : " + std::to_string(conv_dlg_crt_id));
    }

    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetAlpha(conv_alpha);
    conv_line_crt->Draw();
    return 0;
}

// The text is measured before anything is placed, because its size is needed to centre it in the
// box.
void ConvLine::Draw()
{
    if (char_id < 0 || char_id >= ConvChars_Count) return;
    const ConvChar& c = ConvChars[char_id];
    // Both framed styles use this one image and differ only in their margin. The constants stand
    // in for its size when it isn't loaded, so the text still gets a place.
    const int fw_img = img_dialog_large_frame ? PlatDraw_ImageWidth(img_dialog_large_frame) : CONV_LARGE_FRAME_W;
    const int fh_img = img_dialog_large_frame ? PlatDraw_ImageHeight(img_dialog_large_frame) : CONV_LARGE_FRAME_H;
    const ConvLayout L = Conv_Layout(c.alignment, c.frame, PlatDraw_ImageWidth(c.img),
                                     PlatDraw_ImageHeight(c.img), fw_img, fh_img, screen_dx,
                                     screen_dy, Screen_Center_Y);

    Font_Select(conv_font);
    const int wrap = L.fw - L.margin;
    // This pass supplies the text's height and, through the global TxtWrap_MaxWidth, its widest
    // line, which is read at once before another text can change it. The font and wrap width must
    // be those of the drawing pass below, or the lines would break elsewhere.
    const int H = Txt_DrawWrapped(text, 0, 0, wrap, 1, 0);
    const int W = TxtWrap_MaxWidth;

    PlatDraw_SetScale(1, 1);
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetRotation(0);
    if (c.background_img) {
        PlatDraw_SetAlpha(1);
        PlatDraw_Image(c.background_img, 0, 0);
    }

    PlatDraw_SetAlpha(conv_alpha);
    if (c.img) PlatDraw_Image(c.img, static_cast<float>(L.px), static_cast<float>(L.py));
    if (L.framed && img_dialog_large_frame)
        PlatDraw_Image(img_dialog_large_frame, static_cast<float>(L.fx), static_cast<float>(L.fy));

    const bool caption = conv_dlg_crt && (conv_dlg_crt->flags & CONV_FL_CAPTION);
    const int tx = Trunc(L.fx + L.fw / 2.0 - W / 2.0);
    // With fy 418, fh 300 and H 80 the text starts at 418 + 150 - 40 = 528, or at 522 with a
    // caption, whose centre is then at 418 + 300 - 30 = 688.
    const int ty = Trunc(L.fy + L.fh / 2.0 - H / 2.0) - (caption ? CONV_TEXT_LIFT : 0);
    Txt_DrawWrapped(text, tx, ty, wrap, 0, 0);
    if (caption) {
        Font_Select(CONV_CAPTION_FONT);
        Txt_DrawCentered(CLICK_TO_CONTINUE, Trunc(L.fx + L.fw / 2.0), L.fy + L.fh - CONV_CAPTION_UP);
    }
    // The alpha is shared drawing state; left at conv_alpha, whatever is drawn next would be faint
    // too.
    PlatDraw_SetAlpha(1);
}
