// core/font.cpp — the 44-font table and the text drawing helpers: centred and word-wrapped text,
// stepping a font down its family until a text fits, the shadow box behind text blocks, clock
// texts, animation frame stepping, and the two log calls. Every helper draws with the drawing
// layer's current font, colour, alpha and blend, which the caller sets.
#include "core/gfx.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/core.h"
#include "platform/plat.h"

Font Fonts[FONT_COUNT];
int  TxtWrap_Height = 0;
int  TxtWrap_MaxWidth = 0;
int  Font_Current = -1;
std::function<int(const std::string&, int)> Txt_WidthHook;
std::function<int(int)>                      Txt_HeightHook;

namespace {

struct FontSpec { int typename_; const char* path; int size; };

// Index order is the table order: three families, each a ladder of sizes.
constexpr FontSpec FONT_TABLE[FONT_COUNT] = {
    {0, "./fonts/l_10646.ttf", 8},  {0, "./fonts/l_10646.ttf", 9},  {0, "./fonts/l_10646.ttf", 10},
    {0, "./fonts/l_10646.ttf", 12}, {0, "./fonts/l_10646.ttf", 14}, {0, "./fonts/l_10646.ttf", 16},
    {0, "./fonts/l_10646.ttf", 18}, {0, "./fonts/l_10646.ttf", 20}, {0, "./fonts/l_10646.ttf", 22},
    {0, "./fonts/l_10646.ttf", 23}, {0, "./fonts/l_10646.ttf", 24}, {0, "./fonts/l_10646.ttf", 26},
    {0, "./fonts/l_10646.ttf", 28}, {0, "./fonts/l_10646.ttf", 30}, {0, "./fonts/l_10646.ttf", 32},
    {0, "./fonts/l_10646.ttf", 36}, {0, "./fonts/l_10646.ttf", 40},
    {1, "./fonts/hollywood.ttf", 8},  {1, "./fonts/hollywood.ttf", 9},  {1, "./fonts/hollywood.ttf", 9},
    {1, "./fonts/hollywood.ttf", 9},  {1, "./fonts/hollywood.ttf", 10}, {1, "./fonts/hollywood.ttf", 11},
    {1, "./fonts/hollywood.ttf", 12}, {1, "./fonts/hollywood.ttf", 13}, {1, "./fonts/hollywood.ttf", 14},
    {1, "./fonts/hollywood.ttf", 15}, {1, "./fonts/hollywood.ttf", 16}, {1, "./fonts/hollywood.ttf", 18},
    {1, "./fonts/hollywood.ttf", 20}, {1, "./fonts/hollywood.ttf", 22}, {1, "./fonts/hollywood.ttf", 24},
    {1, "./fonts/hollywood.ttf", 28}, {1, "./fonts/hollywood.ttf", 32}, {1, "./fonts/hollywood.ttf", 36},
    {1, "./fonts/hollywood.ttf", 48},
    {3, "./fonts/dancingscript.ttf", 20}, {3, "./fonts/dancingscript.ttf", 22},
    {3, "./fonts/dancingscript.ttf", 24}, {3, "./fonts/dancingscript.ttf", 26},
    {3, "./fonts/dancingscript.ttf", 28}, {3, "./fonts/dancingscript.ttf", 32},
    {3, "./fonts/dancingscript.ttf", 34}, {3, "./fonts/dancingscript.ttf", 48},
};

constexpr int   SHADOW_STEPS  = 10;
constexpr int   SHADOW_MARGIN = 60;     // pixels the shadow spreads around the box at first

int CurrentSize()
{
    return Font_Current >= 0 ? Fonts[Font_Current].size : 0;
}

int TextWidth(const std::string& text)
{
    return Txt_WidthHook ? Txt_WidthHook(text, CurrentSize()) : PlatDraw_TextWidth(text);
}

int TextHeight()
{
    return Txt_HeightHook ? Txt_HeightHook(CurrentSize()) : PlatDraw_TextHeight();
}

// Bytes of the UTF-8 character starting at text[i]; a broken byte counts as one character.
size_t CharLen(const std::string& text, size_t i)
{
    unsigned c = (unsigned char)text[i];
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    if (i + len > text.size()) return 1;
    for (size_t k = 1; k < len; ++k)
        if (((unsigned char)text[i + k] & 0xC0) != 0x80) return 1;
    return len;
}

// The next smaller font of a family: the largest size below the current one, the lowest index
// among equal sizes; -1 when the current font is the family's smallest.
int NextSmaller(int index)
{
    const int family = Fonts[index].typename_, size = Fonts[index].size;
    int best = -1;
    for (int i = 0; i < FONT_COUNT; ++i) {
        if (Fonts[i].typename_ != family || Fonts[i].size >= size) continue;
        if (best < 0 || Fonts[i].size > Fonts[best].size) best = i;
    }
    return best;
}

int ClampIndex(int index)
{
    return index < 0 ? 0 : index >= FONT_COUNT ? FONT_COUNT - 1 : index;
}

// Steps down the family of index until fits(index) holds or no smaller font is left.
template <typename Fits>
int FitDown(int index, Fits fits)
{
    index = ClampIndex(index);
    for (;;) {
        Font_Select(index);
        if (fits()) return index;
        int next = NextSmaller(index);
        if (next < 0) {
            Log_Debug("no font is small enough");
            return index;
        }
        index = next;
    }
}

} // namespace

// ---- the table -------------------------------------------------------------------------------

void Font_Create(int index, int typename_, const std::string& path, int size)
{
    if (index < 0 || index >= FONT_COUNT) return;
    Font& f = Fonts[index];
    if (f.img) PlatDraw_FreeFont(f.img);
    f.img = PlatDraw_LoadFont(Incbin_Prefix + path, size);
    f.size = size;
    f.typename_ = typename_;
}

void Fonts_Load()
{
    for (int i = 0; i < FONT_COUNT; ++i)
        Font_Create(i, FONT_TABLE[i].typename_, FONT_TABLE[i].path, FONT_TABLE[i].size);
}

void Font_Select(int index)
{
    if (index < 0 || index >= FONT_COUNT) return;
    Font_Current = index;
    PlatDraw_SetFont(Fonts[index].img);
}

// ---- drawing ---------------------------------------------------------------------------------

void Txt_DrawCentered(const std::string& text, int x, int y)
{
    PlatDraw_Text(float(int(x - TextWidth(text) * 0.5f)), float(int(y - TextHeight() * 0.5f)), text);
}

void Txt_DrawCenteredX(const std::string& text, int x, int y)
{
    PlatDraw_Text(float(int(x - TextWidth(text) * 0.5f)), float(y), text);
}

int Txt_DrawWrapped(const std::string& text, int x, int y, int width, int measureOnly, int centred)
{
    TxtWrap_MaxWidth = 0;
    int cy = y;
    const int line_h = TextHeight();
    auto emit = [&](const std::string& line) {
        if (measureOnly == 0) {
            if (centred != 0) Txt_DrawCentered(line, x + width / 2, cy + line_h / 2);
            else PlatDraw_Text(float(x), float(cy), line);
        }
        cy += line_h;
        TxtWrap_MaxWidth = std::max(TxtWrap_MaxWidth, TextWidth(line));
    };

    std::string line;
    size_t i = 0;
    long word_start = -1;      // text index of the open word's first character
    size_t word_at = 0;        // where that word begins inside the line
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r') {
            emit(line);
            line.clear();
            word_start = -1;
            ++i;
            if (i < text.size() && text[i] == '\n') ++i;    // only the LF of a CR LF is skipped
            continue;
        }
        const size_t len = CharLen(text, i);
        if (c == ' ') {
            word_start = -1;
        } else if (word_start < 0) {
            word_start = long(i);
            word_at = line.size();
        }
        line.append(text, i, len);
        if (TextWidth(line) >= width) {
            if (word_start >= 0 && word_at > 0) {
                // the word moves whole to the next line
                line.resize(word_at);
                emit(line);
                i = size_t(word_start);
            } else {
                // a word longer than the column (or a space) keeps the overflowing character
                emit(line);
                i += len;
            }
            line.clear();
            word_start = -1;
            continue;
        }
        i += len;
    }
    if (!text.empty()) emit(line);
    TxtWrap_Height = cy - y;
    return TxtWrap_Height;
}

int Font_FitWidth(const std::string& text, int index, int maxWidth)
{
    return FitDown(index, [&] { return TextWidth(text) <= maxWidth; });
}

int Font_FitWrapped(const std::string& text, int index, int width, int maxHeight)
{
    if (text.empty()) return 0;
    return FitDown(index, [&] { return Txt_DrawWrapped(text, 0, 0, width, 1, 0) <= maxHeight; });
}

void Gfx_DrawShadowBox(int x, int y, int w, int h, float alpha)
{
    if (w <= 0) return;         // nothing to shadow (and no margin ratio to take)
    if (h == 0) h = w;
    int mx = SHADOW_MARGIN;
    int my = SHADOW_MARGIN * h / w;
    for (int k = 0; k < SHADOW_STEPS; ++k) {
        PlatDraw_SetAlpha(alpha);
        PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
        PlatDraw_Rect(x - w * 0.5f - mx * 0.5f, y - h * 0.5f - my * 0.5f, float(w + mx), float(h + my), true);
        mx = std::max(mx - 1, 0);
        my = std::max(my - 1, 0);
    }
}

// ---- small helpers ---------------------------------------------------------------------------

std::string Time_Format(int seconds)
{
    if (seconds < 0) seconds = 0;
    char buf[32];
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (seconds >= 3600) std::snprintf(buf, sizeof buf, "%d:%02d:%02d", h, m, s);
    else std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, s);
    return buf;
}

float Anim_Advance(float frame, int count, int speed, int mode)
{
    if (count < 1) return 0;
    frame += speed * (mode == 1 ? Frame_dt_s : Frame_ms);
    if (!std::isfinite(frame)) return 0;
    if (frame >= count || frame < 0) {
        frame = std::fmod(frame, float(count));
        if (frame < 0) frame += count;
        if (frame >= count) frame = 0;          // rounding at the very top of the range
    }
    return frame;
}

