// platform/plat_input.h — keyboard and mouse as the game reads them: Windows virtual-key codes,
// hit counts that reading consumes, held states, typed characters and the wheel. Mouse presses are
// latched until the next PlatInput_BeginFrame, so a press and release inside one frame still count.
// Scripts and tests inject events through the same paths as SDL does.
#pragma once

#include <cstdint>
#include <string>

// Virtual-key codes used by the game (the Windows values).
enum : int {
    VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_MBUTTON = 0x04,
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_PAUSE = 0x13, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
    VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
    VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
    VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3,
    VK_LMENU = 0xA4, VK_RMENU = 0xA5,
    VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE,
    VK_CAPITAL = 0x14, VK_SNAPSHOT = 0x2C,
    VK_NUMPAD1 = 0x61, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7,
    VK_NUMPAD8, VK_NUMPAD9,
    VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
    VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE,                  // ; / ` [ \ ] ' on a US keyboard
    PLAT_VK_COUNT = 256,
};
// Letters and digits are their ASCII capitals: 'A' = 0x41, '0' = 0x30.

int  PlatInput_VKFromName(const std::string& name);   // "VK_ESCAPE", "E", "3", "0x1B", "27"; -1 unknown
const char* PlatInput_VKName(int vk);                 // "VK_ESCAPE", "E"; "" unknown

// Once a frame, before PlatWindow_PumpEvents and before the game reads input.
void PlatInput_BeginFrame();                          // drops the latches of the frame before
bool PlatInput_KeyDown(int vk);                       // held now
int  PlatInput_KeyHit(int vk);                        // presses since last read; reading consumes
void PlatInput_FlushKeys();                           // hit counts, held keys, typed characters
int  PlatInput_GetChar();                             // next typed character (Unicode), 0 when none;
                                                      // Backspace 8, Enter 13, Esc 27

int  PlatInput_MouseX();
int  PlatInput_MouseY();
bool PlatInput_MouseDown(int button);                 // 1 left, 2 right, 3 middle: held now, or
                                                      // pressed at any moment of this frame
bool PlatInput_MouseHeld(int button);                 // held now, latched presses aside
int  PlatInput_MouseHit(int button);                  // presses since last read; reading consumes
int  PlatInput_MouseZSpeed();                         // wheel steps this frame
void PlatInput_FlushMouse();

// Event entry points: SDL events and scripted input both arrive here.
void PlatInput_OnKey(int vk, bool down);
void PlatInput_OnText(const std::string& utf8);
void PlatInput_OnMouseMove(int x, int y);
void PlatInput_OnMouseButton(int button, bool down);
void PlatInput_OnWheel(int delta);
