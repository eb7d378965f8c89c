// tools/artgen/text.cpp — words in pictures: the platform's font layer draws the text into its
// software screen, and the red channel read back is the text's coverage. One screen serves every
// thread, so the drawing is serialised.
#include "tools/artgen/art.h"

#include <map>
#include <mutex>

#include "platform/plat_draw.h"

namespace art {

// Turns a word into a white canvas whose alpha is the coverage of the glyphs. TextMask opens the
// shared screen on first use, takes the font from a cache, draws white on black, reads the screen
// back and crops to the ink; FitTextMask scales that crop into a canvas of a given size. TextMask
// holds text_mu for its whole run, because the screen, its draw state and the font cache are
// shared.
static std::mutex                       text_mu;
static std::string                      font_dir = ".";
static std::map<std::string, PlatFont*> fonts;     // "file@size"
static constexpr int                    SCREEN_W = 2048, SCREEN_H = 512;

void SetFontDir(const std::string& dir) { font_dir = dir; }
std::string FontPath(const std::string& name) { return font_dir + "/" + name; }

Canvas TextMask(const std::string& file, int px_size, const std::string& text) {
    std::lock_guard<std::mutex> lock(text_mu);
    if (!PlatDraw_ScreenOpen() && !PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, SCREEN_W, SCREEN_H, false))
        return Canvas();
    std::string key = file + "@" + std::to_string(px_size);
    auto        it  = fonts.find(key);
    // A failed load is stored as null too, so a bad file is not tried again at that size.
    if (it == fonts.end()) it = fonts.emplace(key, PlatDraw_LoadFont(file, px_size)).first;
    PlatFont* font = it->second;
    if (!font) return Canvas();
    PlatDraw_ResetState();
    PlatDraw_ResetViewport();
    PlatDraw_SetOrigin(0, 0);
    PlatDraw_SetFont(font);
    // Leaves room for strokes that reach past the measured size: at 40 px the pad is 12.
    const int pad = px_size / 4 + 2;
    int       tw  = PlatDraw_TextWidth(text) + 2 * pad;
    int       th  = PlatDraw_TextHeight() + 2 * pad;
    // The read-back cannot exceed the screen, so longer text is cut at 2048 pixels.
    tw            = std::min(tw, SCREEN_W);
    th            = std::min(th, SCREEN_H);
    PlatDraw_SetClsColor(0, 0, 0);
    PlatDraw_Cls();
    PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
    PlatDraw_SetColor(255, 255, 255);
    PlatDraw_SetAlpha(1);
    PlatDraw_Text((float)pad, (float)pad, text);
    PlatDraw_Flip(false);
    PlatPixmap shot;
    if (!PlatDraw_ReadScreen(shot)) return Canvas();
    Canvas mask(tw, th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            float v        = ((shot.Get(x, y) >> 16) & 255) / 255.f;
            mask.At(x, y) = {1, 1, 1, v};
        }
    // trim to the inked box plus a small margin, so callers can centre the word by its ink
    int x0 = tw, y0 = th, x1 = -1, y1 = -1;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            if (mask.At(x, y).a > 0.02f) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
    // x1 stays -1 when no pixel passed the threshold, as with a string of blanks.
    if (x1 < 0) return Canvas();
    const int m = 2;
    x0 = std::max(0, x0 - m); y0 = std::max(0, y0 - m);
    x1 = std::min(tw - 1, x1 + m); y1 = std::min(th - 1, y1 + m);
    Canvas out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.At(x, y) = mask.At(x0 + x, y0 + y);
    return out;
}

Canvas FitTextMask(int w, int h, const std::string& font_file, int px_size, const std::string& text,
                   float margin) {
    Canvas out(w, h);
    Canvas m = TextMask(font_file, px_size, text);
    if (m.w == 0) return out;
    // margin is the total for both sides, and the smaller ratio keeps the word inside both ways: w
    // 100, margin 10 and a mask 45 wide allow a scale of 2.
    float s = std::min((w - margin) / m.w, (h - margin) / m.h);
    out.DrawTransformed(m, V2{w * 0.5f, h * 0.5f}, s, 0);
    return out;
}

}  // namespace art
