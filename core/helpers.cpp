// core/helpers.cpp — small shared helpers: the text-to-integer reader of every key=value file,
// rounding, geometry, easing and the widened ms clock.
#include "core/core.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/gfx.h"
#include "platform/plat_time.h"

// Helpers that work only on their arguments, next to a clock that remembers its last reading
// between calls. The integer work is done in 64 bits or double and clamped before it is narrowed,
// so large inputs end at a limit instead of wrapping.
activeViewPort* ViewPort = nullptr;


// Garbled files must never overflow: the value saturates at the int range.
int Str_ToInt(const std::string& text)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    // The base mark comes after the sign: "-$1F" gives -31.
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < n && text[i] == '%') {
        base = 2;
        ++i;
    }
    int64_t value = 0;
    // Reading stops at the first character that is not a digit of the base, so "12px" gives 12,
    // "%102" gives 2 and an empty text gives 0.
    for (; i < n; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        if (digit >= base)
            break;
        // The cap is one above INT_MAX so that "-2147483648" still reaches INT_MIN; a positive
        // value is brought down to INT_MAX at the end.
        value = std::min<int64_t>(value * base + digit, (int64_t)INT_MAX + 1);
    }
    if (negative)
        value = -value;
    return (int)std::clamp<int64_t>(value, INT_MIN, INT_MAX);
}

int Math_RoundNearest(float x)
{
    // The margin of one leaves room for the step away from zero below.
    const double v = std::clamp((double)x, (double)INT_MIN + 1.0, (double)INT_MAX - 1.0);
    const double a = std::trunc(v);
    const double sign = v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
    const double b = std::trunc(v + sign);
    // Picks the nearer candidate, and the one further from zero on a tie: 2.5 gives 3, -2.5 gives
    // -3, 2.4 gives 2.
    return (int)(std::fabs(a - v) >= std::fabs(b - v) ? b : a);
}

double Geo_DistPointRect(int px, int py, int x, int y, int w, int h)
{
    // Offset of the nearest pixel inside the rectangle, whose last column is x + w - 1. With x 10,
    // w 5 and px 20 it is 4, so the horizontal distance is 6. A width of zero counts as one pixel.
    const int64_t dx = std::clamp<int64_t>((int64_t)px - x, 0, std::max<int64_t>(0, (int64_t)w - 1));
    const int64_t dy = std::clamp<int64_t>((int64_t)py - y, 0, std::max<int64_t>(0, (int64_t)h - 1));
    const double ex = (double)px - (double)(x + dx);
    const double ey = (double)py - (double)(y + dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Treats both inputs as endless lines, so the crossing may lie outside the given points. The
// outputs are written only when it returns true.
bool Geo_LineIntersect(double x1, double y1, double x2, double y2,
                       double x3, double y3, double x4, double y4,
                       double* out_x, double* out_y)
{
    const bool vertical1 = x2 == x1;
    const bool vertical2 = x4 == x3;
    double x, y;
    if (vertical1 && vertical2)
        return false;
    if (vertical1) {
        const double m2 = (y4 - y3) / (x4 - x3);
        x = x1;
        y = y3 + m2 * (x - x3);
    } else if (vertical2) {
        const double m1 = (y2 - y1) / (x2 - x1);
        x = x3;
        y = y1 + m1 * (x - x1);
    } else {
        const double m1 = (y2 - y1) / (x2 - x1);
        const double m2 = (y4 - y3) / (x4 - x3);
        if (m1 == m2)
            return false;
        x = (x1 * m1 + y3 - y1 - x3 * m2) / (m1 - m2);
        y = y1 - x1 * m1 + m1 * x;
    }
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    *out_x = x;
    *out_y = y;
    return true;
}

float Ease_Pow(float a, float b, float t, float power, int in_out)
{
    float e;
    // The in-out form joins two mirrored halves at 0.5. With power 2, t 0.25 gives 0.125 and t
    // 0.75 gives 0.875.
    if (!in_out)
        e = std::pow(t, power);
    else if (t < 0.5f)
        e = std::pow(2.0f * t, power) / 2.0f;
    else
        e = 0.5f + (1.0f - std::pow(2.0f - 2.0f * t, power)) / 2.0f;
    return a + (b - a) * e;
}

int64_t Core_ClockMs64()
{
    static uint32_t last = 0;
    static int64_t  high = 0;
    const uint32_t now = PlatTime_Ms();
    // A smaller reading means the 32-bit counter wrapped, after about 49.7 days. At least one call
    // per wrap is needed, or that wrap goes unnoticed.
    if (now < last)
        high += (int64_t)1 << 32;
    last = now;
    return high + now;
}

