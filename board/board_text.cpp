// board/board_text.cpp — text helpers of the board's readers (tile table, level information).
#include "board/board_local.h"

#include <cctype>
#include <climits>

// Turns text into whole numbers and lower case for the readers: blanks, one sign and a $ (hex) or
// % (binary) prefix are passed before the digits, no digits give 0, and end receives the index
// where reading stopped.
int Board_TextToInt(const std::string& text, size_t pos, size_t* end)
{
    size_t i = pos;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    bool neg = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') { base = 16; ++i; }
    else if (i < text.size() && text[i] == '%') { base = 2; ++i; }
    long long v = 0;
    for (; i < text.size(); ++i) {
        int c = (unsigned char)text[i], d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && std::isxdigit(c)) d = std::tolower(c) - 'a' + 10;
        else break;
        if (d >= base) break;
        // Growth stops past INT_MAX but the remaining digits are still consumed, so end lies after
        // the whole number; -9999999999 gives INT_MIN.
        if (v < (long long)INT_MAX + 1) v = v * base + d;   // saturates below
    }
    if (end) *end = i;
    if (neg) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return (int)v;
}

std::string Board_Lower(std::string s)
{
    for (char& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
}
