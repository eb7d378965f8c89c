// platform/plat_input.cpp — keyboard and mouse state as the game reads it. SDL events (through
// plat_window.cpp) and scripted input both arrive through the PlatInput_On* entry points.
#include "platform/plat_input.h"

#include <SDL.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>


// Valid buttons are 1 to 3, so slot 0 of the mouse arrays exists only to let a button number be
// used as the index directly.
static constexpr int    INPUT_MOUSE_BUTTONS = 4;     // index 1 left, 2 right, 3 middle
static constexpr size_t INPUT_TYPED_MAX     = 256;   // typed characters nobody reads are dropped past this

namespace {
// Everything the getters read and the PlatInput_On* entry points write. held is the current level,
// while hits counts up-to-down changes until they are read, so a press is not lost if the key is
// up again by the time the game looks. Mouse buttons have their own arrays:
// PlatInput_OnMouseButton does not touch held[VK_LBUTTON].
struct InputState {
    bool            held[PLAT_VK_COUNT] = {};
    int             hits[PLAT_VK_COUNT] = {};
    // First in, first out, and independent of hits: reading PlatInput_KeyHit(VK_RETURN) leaves the
    // 13 waiting here.
    std::deque<int> typed;
    int             mx = 0, my = 0;
    bool            mheld[INPUT_MOUSE_BUTTONS]  = {};
    bool            mlatch[INPUT_MOUSE_BUTTONS] = {};  // pressed at some moment since BeginFrame
    int             mhits[INPUT_MOUSE_BUTTONS]  = {};
    int             wheel = 0;                         // steps since BeginFrame
};
InputState In;
}  // namespace

// ---- key names -----------------------------------------------------------------------------

namespace {
struct VKNameEntry {
    int         vk;
    const char* name;
};
}  // namespace

// Searched in both directions, code to name and name to code. Letters and digits are absent
// because both lookups handle them by range before they reach this table.
static const VKNameEntry VK_NAMES[] = {
    {VK_LBUTTON, "VK_LBUTTON"},   {VK_RBUTTON, "VK_RBUTTON"},     {VK_MBUTTON, "VK_MBUTTON"},
    {VK_BACK, "VK_BACK"},         {VK_TAB, "VK_TAB"},             {VK_RETURN, "VK_RETURN"},
    {VK_SHIFT, "VK_SHIFT"},       {VK_CONTROL, "VK_CONTROL"},     {VK_MENU, "VK_MENU"},
    {VK_PAUSE, "VK_PAUSE"},       {VK_CAPITAL, "VK_CAPITAL"},     {VK_ESCAPE, "VK_ESCAPE"},
    {VK_SPACE, "VK_SPACE"},       {VK_PRIOR, "VK_PRIOR"},         {VK_NEXT, "VK_NEXT"},
    {VK_END, "VK_END"},           {VK_HOME, "VK_HOME"},           {VK_LEFT, "VK_LEFT"},
    {VK_UP, "VK_UP"},             {VK_RIGHT, "VK_RIGHT"},         {VK_DOWN, "VK_DOWN"},
    {VK_SNAPSHOT, "VK_SNAPSHOT"}, {VK_INSERT, "VK_INSERT"},       {VK_DELETE, "VK_DELETE"},
    {VK_NUMPAD0, "VK_NUMPAD0"},   {VK_NUMPAD1, "VK_NUMPAD1"},     {VK_NUMPAD2, "VK_NUMPAD2"},
    {VK_NUMPAD3, "VK_NUMPAD3"},   {VK_NUMPAD4, "VK_NUMPAD4"},     {VK_NUMPAD5, "VK_NUMPAD5"},
    {VK_NUMPAD6, "VK_NUMPAD6"},   {VK_NUMPAD7, "VK_NUMPAD7"},     {VK_NUMPAD8, "VK_NUMPAD8"},
    {VK_NUMPAD9, "VK_NUMPAD9"},   {VK_MULTIPLY, "VK_MULTIPLY"},   {VK_ADD, "VK_ADD"},
    {VK_SUBTRACT, "VK_SUBTRACT"}, {VK_DECIMAL, "VK_DECIMAL"},     {VK_DIVIDE, "VK_DIVIDE"},
    {VK_F1, "VK_F1"},             {VK_F2, "VK_F2"},               {VK_F3, "VK_F3"},
    {VK_F4, "VK_F4"},             {VK_F5, "VK_F5"},               {VK_F6, "VK_F6"},
    {VK_F7, "VK_F7"},             {VK_F8, "VK_F8"},               {VK_F9, "VK_F9"},
    {VK_F10, "VK_F10"},           {VK_F11, "VK_F11"},             {VK_F12, "VK_F12"},
    {VK_NUMLOCK, "VK_NUMLOCK"},   {VK_SCROLL, "VK_SCROLL"},       {VK_LSHIFT, "VK_LSHIFT"},
    {VK_RSHIFT, "VK_RSHIFT"},     {VK_LCONTROL, "VK_LCONTROL"},   {VK_RCONTROL, "VK_RCONTROL"},
    {VK_LMENU, "VK_LMENU"},       {VK_RMENU, "VK_RMENU"},         {VK_OEM_1, "VK_OEM_1"},
    {VK_OEM_PLUS, "VK_OEM_PLUS"}, {VK_OEM_COMMA, "VK_OEM_COMMA"}, {VK_OEM_MINUS, "VK_OEM_MINUS"},
    {VK_OEM_PERIOD, "VK_OEM_PERIOD"}, {VK_OEM_2, "VK_OEM_2"},     {VK_OEM_3, "VK_OEM_3"},
    {VK_OEM_4, "VK_OEM_4"},       {VK_OEM_5, "VK_OEM_5"},         {VK_OEM_6, "VK_OEM_6"},
    {VK_OEM_7, "VK_OEM_7"},
};

// PlatInput_VKName returns a bare pointer, so the one-letter names must be static text that
// outlives the call.
static const char* const VK_LETTER_NAMES[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
static const char* const VK_DIGIT_NAMES[]  = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The returned text is static and must not be freed. An unnamed code gives an empty string, not
// nullptr, so the result can be printed or compared directly.
const char* PlatInput_VKName(int vk) {
    if (vk >= 'A' && vk <= 'Z') return VK_LETTER_NAMES[vk - 'A'];
    if (vk >= '0' && vk <= '9') return VK_DIGIT_NAMES[vk - '0'];
    for (const VKNameEntry& e : VK_NAMES)
        if (e.vk == vk) return e.name;
    return "";
}

// The length decides the reading: one character is a key, two or more starting with a digit are a
// code. So "3" gives '3' (51), while "27" gives 27, which is VK_ESCAPE. Single letters may be in
// either case; table names must match exactly.
int PlatInput_VKFromName(const std::string& name) {
    if (name.size() == 1) {
        char ch = (char)std::toupper((unsigned char)name[0]);
        if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) return ch;
        return -1;
    }
    if (name.size() > 1 && std::isdigit((unsigned char)name[0])) {
        // decimal or 0x hexadecimal, whole text, 0..255
        char* end = nullptr;
        // strtol reports overflow only through errno and does not reset it on success, so an old
        // error would otherwise make a good number look bad.
        errno = 0;
        // Base 0 lets the prefix choose the number system: "0x1B" gives 27. For "12x" the end
        // pointer stops at the x, so the name is refused.
        long v = std::strtol(name.c_str(), &end, 0);
        if (errno || *end != '\0' || v < 0 || v >= PLAT_VK_COUNT) return -1;
        return (int)v;
    }
    for (const VKNameEntry& e : VK_NAMES)
        if (name == e.name) return e.vk;
    return -1;
}

// ---- keyboard ------------------------------------------------------------------------------

static bool ValidVK(int vk) { return vk > 0 && vk < PLAT_VK_COUNT; }

// A full queue refuses the new character and keeps the older ones, so what is read later is the
// start of the typing in its right order.
static void PushTyped(int ch) {
    if (In.typed.size() < INPUT_TYPED_MAX) In.typed.push_back(ch);
}

// The left and right modifier keys also drive their generic code (VK_SHIFT for VK_LSHIFT ...).
static int GenericOf(int vk) {
    switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT:     return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU:       return VK_MENU;
    default:                            return 0;
    }
}

// Indexes the arrays without a check, so the caller must have passed vk through ValidVK. Only a
// change from up to down adds a hit; a second "down" for a held key changes nothing.
static void SetKey(int vk, bool down) {
    if (down && !In.held[vk]) ++In.hits[vk];
    In.held[vk] = down;
}

// Typed characters that SDL's text input does not deliver.
static int TypedOfKey(int vk) {
    switch (vk) {
    case VK_BACK:   return 8;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default:        return 0;
    }
}

// Codes outside 1..255 are ignored, which also lets the 0 from Input_VKFromScancode pass through
// without effect.
void PlatInput_OnKey(int vk, bool down) {
    if (!ValidVK(vk)) return;
    // This must come before SetKey, which sets held and would make every press look like one
    // already under way.
    if (down && !In.held[vk])
        if (int ch = TypedOfKey(vk)) PushTyped(ch);
    SetKey(vk, down);
    if (int gen = GenericOf(vk)) {
        // Relies on each right-hand code being the left-hand one plus 1, as in VK_LSHIFT 0xA0 and
        // VK_RSHIFT 0xA1.
        int left = gen == VK_SHIFT ? VK_LSHIFT : gen == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
        // The generic key is down while either side is. With both Shifts held, releasing the left
        // one leaves VK_SHIFT down; pressing the second Shift adds a hit for that side but none
        // for VK_SHIFT.
        SetKey(gen, In.held[left] || In.held[left + 1]);
    }
}

// A key held down repeats its typed character (Backspace, Enter, Esc) but is no new hit.
void Input_OnKeyRepeat(int vk) {
    if (ValidVK(vk))
        if (int ch = TypedOfKey(vk)) PushTyped(ch);
}

// Decodes UTF-8 by hand into code points, one queue entry each. The bytes C3 A9 have length 2 and
// start value 3, then (3 << 6) | 0x29 gives 0xE9. Bad input costs only the offending bytes; the
// rest of the text is still delivered.
void PlatInput_OnText(const std::string& utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t n = utf8.size(), i = 0;
    while (i < n) {
        unsigned c = s[i];
        // The high bits of the first byte give the sequence length. 0 marks a byte that cannot
        // start a character, such as a continuation byte 80..BF.
        int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // The second test also catches a sequence cut off by the end of the text, so the loop
        // below cannot read past it.
        if (len == 0 || i + len > n) { ++i; continue; }        // a stray byte is skipped
        // Strips the length marker, leaving the 7, 5, 4 or 3 payload bits of the first byte.
        unsigned cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Advances by one byte, not by len, because the byte that broke the sequence may begin a
        // character: C3 41 loses C3 but still yields 'A'.
        if (!ok) { ++i; continue; }
        i += len;
        // Control characters are dropped here because Backspace, Enter and Esc are queued by
        // PlatInput_OnKey; taking them from both sides would type them twice. Surrogates and
        // values above 10FFFF are not characters.
        if (cp >= 0x20 && cp != 0x7F && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) PushTyped((int)cp);
    }
}

bool PlatInput_KeyDown(int vk) { return ValidVK(vk) && In.held[vk]; }

// Returns the count and clears it, so only the first reader of a press sees it. Three presses
// between two reads give 3, then 0.
int PlatInput_KeyHit(int vk) {
    if (!ValidVK(vk)) return 0;
    int n = In.hits[vk];
    In.hits[vk] = 0;
    return n;
}

// Clearing held makes a key that is still physically down read as up, and the next PlatInput_OnKey
// press of it counts as a new hit.
void PlatInput_FlushKeys() {
    std::memset(In.held, 0, sizeof In.held);
    std::memset(In.hits, 0, sizeof In.hits);
    In.typed.clear();
}

int PlatInput_GetChar() {
    if (In.typed.empty()) return 0;
    int ch = In.typed.front();
    In.typed.pop_front();
    return ch;
}

// ---- mouse ---------------------------------------------------------------------------------

static bool ValidButton(int b) { return b >= 1 && b < INPUT_MOUSE_BUTTONS; }

// The latch restarts from the held state, not from false: a button held over from the last frame
// and released during this one still reads as down until the next call. Hit counts are left alone,
// since they wait for a reader.
void PlatInput_BeginFrame() {
    for (int b = 0; b < INPUT_MOUSE_BUTTONS; ++b) In.mlatch[b] = In.mheld[b];
    In.wheel = 0;
}

int  PlatInput_MouseX() { return In.mx; }
int  PlatInput_MouseY() { return In.my; }
// A quick click (down and up between two PlatInput_BeginFrame calls) gives true here through the
// latch, while PlatInput_MouseHeld gives false.
bool PlatInput_MouseDown(int b) { return ValidButton(b) && (In.mheld[b] || In.mlatch[b]); }
bool PlatInput_MouseHeld(int b) { return ValidButton(b) && In.mheld[b]; }

int PlatInput_MouseHit(int b) {
    if (!ValidButton(b)) return 0;
    int n = In.mhits[b];
    In.mhits[b] = 0;
    return n;
}

int PlatInput_MouseZSpeed() { return In.wheel; }

// The pointer position stays as it is. A release that arrives afterwards has no effect, because it
// neither counts a hit nor sets the latch.
void PlatInput_FlushMouse() {
    for (int b = 0; b < INPUT_MOUSE_BUTTONS; ++b) In.mheld[b] = In.mlatch[b] = false, In.mhits[b] = 0;
    In.wheel = 0;
}

void PlatInput_OnMouseMove(int x, int y) {
    In.mx = x;
    In.my = y;
}

// A release clears only mheld; the latch and the hit count survive it, which is what keeps a short
// click visible.
void PlatInput_OnMouseButton(int b, bool down) {
    if (!ValidButton(b)) return;
    if (down) {
        if (!In.mheld[b]) ++In.mhits[b];
        In.mlatch[b] = true;
    }
    In.mheld[b] = down;
}

// Adds up, so several wheel events in one frame are summed and opposite turns cancel out: +1, +1,
// -1 reads as 1.
void PlatInput_OnWheel(int delta) { In.wheel += delta; }

// ---- SDL keyboard --------------------------------------------------------------------------

// SDL scancodes (key positions) to virtual keys; 0 for keys the game never reads.
int Input_VKFromScancode(int sc) {
    // The range tests work because SDL numbers these keys in sequence, as the virtual keys are:
    // SDL_SCANCODE_C is A plus 2 and gives 'C'. The result follows the key's position, not the
    // letter the player's layout puts there; typed letters come through PlatInput_OnText.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    // SDL places 0 after 9, on the main row and on the keypad alike, so both zeros are handled in
    // the switch instead.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return VK_NUMPAD1 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0:            return '0';
    case SDL_SCANCODE_RETURN:       return VK_RETURN;
    // Both Enter keys share one code, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER:     return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:       return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:    return VK_BACK;
    case SDL_SCANCODE_TAB:          return VK_TAB;
    case SDL_SCANCODE_SPACE:        return VK_SPACE;
    case SDL_SCANCODE_MINUS:        return VK_OEM_MINUS;
    // Windows names this key after its shifted character, so the "=" key is VK_OEM_PLUS.
    case SDL_SCANCODE_EQUALS:       return VK_OEM_PLUS;
    case SDL_SCANCODE_LEFTBRACKET:  return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_BACKSLASH:    return VK_OEM_5;
    case SDL_SCANCODE_SEMICOLON:    return VK_OEM_1;
    case SDL_SCANCODE_APOSTROPHE:   return VK_OEM_7;
    case SDL_SCANCODE_GRAVE:        return VK_OEM_3;
    case SDL_SCANCODE_COMMA:        return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD:       return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:        return VK_OEM_2;
    case SDL_SCANCODE_CAPSLOCK:     return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN:  return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK:   return VK_SCROLL;
    case SDL_SCANCODE_PAUSE:        return VK_PAUSE;
    case SDL_SCANCODE_INSERT:       return VK_INSERT;
    case SDL_SCANCODE_HOME:         return VK_HOME;
    case SDL_SCANCODE_PAGEUP:       return VK_PRIOR;
    case SDL_SCANCODE_DELETE:       return VK_DELETE;
    case SDL_SCANCODE_END:          return VK_END;
    case SDL_SCANCODE_PAGEDOWN:     return VK_NEXT;
    case SDL_SCANCODE_RIGHT:        return VK_RIGHT;
    case SDL_SCANCODE_LEFT:         return VK_LEFT;
    case SDL_SCANCODE_DOWN:         return VK_DOWN;
    case SDL_SCANCODE_UP:           return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_KP_DIVIDE:    return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY:  return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS:     return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS:      return VK_ADD;
    case SDL_SCANCODE_KP_0:         return VK_NUMPAD0;
    case SDL_SCANCODE_KP_PERIOD:    return VK_DECIMAL;
    case SDL_SCANCODE_LCTRL:        return VK_LCONTROL;
    case SDL_SCANCODE_LSHIFT:       return VK_LSHIFT;
    case SDL_SCANCODE_LALT:         return VK_LMENU;
    case SDL_SCANCODE_RCTRL:        return VK_RCONTROL;
    case SDL_SCANCODE_RSHIFT:       return VK_RSHIFT;
    case SDL_SCANCODE_RALT:         return VK_RMENU;
    // F13 and above end here too, since the function-key range stops at F12.
    default:                        return 0;
    }
}
