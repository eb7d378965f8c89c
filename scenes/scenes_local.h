// scenes/scenes_local.h — the conversation files' own helpers: the folder of portraits, the name
// check of file names, the file's line numbers for messages, and the layout of a portrait and its
// text box. Only scenes/ and its tests include this.
#pragma once

#include <string>

inline constexpr const char* CONV_FILE_NAME   = "conversations.txt";
inline constexpr const char* CONV_IMAGE_DIR   = "./images/gui/conversations/";
inline constexpr int   CONV_LARGE_FRAME_W = 482;    // the frame image's size when it is missing
inline constexpr int   CONV_LARGE_FRAME_H = 160;
inline constexpr int   CONV_FIT_FONT      = 31;     // SetCrt: the largest font that fits ...
inline constexpr int   CONV_FIT_W         = 261;    // ... the text wrapped at this width ...
inline constexpr int   CONV_FIT_H         = 120;    // ... in at most this height
inline constexpr float CONV_FADE_IN_PER_S  = 3.0f;
inline constexpr float CONV_FADE_OUT_PER_S = 6.0f;
inline constexpr float CONV_FADE_OUT_END   = -0.1f;
inline constexpr int   CONV_KEY_C          = 67;    // Conv_DebugCycle's key

// The path of the file the reader last read ("./resources/default/conversations.txt").
extern std::string Conv_FilePath;

// False for a file name that could leave the portrait folder: "..", a leading "/" or "\", a
// drive colon. Empty names are fine (no image).
bool        Conv_SafeName(const std::string& name);
// "FILE:LINE: " for a position in the text the reader is reading.
std::string Conv_Where(const std::string& text, size_t pos);

// Where a portrait and its text box stand, in screen pixels.
struct ConvLayout {
    int px = 0, py = 0;                     // portrait, top-left
    int fx = 0, fy = 0;                     // text box, top-left
    int fw = 0, fh = 0;                     // text box size
    int margin = 0;                         // the text wraps at fw - margin
    bool framed = false;                    // the box draws the frame image
};
// pw, ph: the portrait's size; frame_w, frame_h: the frame image's; sw, sh: the screen; cy its
// vertical centre. The box never starts above y = 8.
ConvLayout  Conv_Layout(int alignment, int frame, int pw, int ph, int frame_w, int frame_h,
                        int sw, int sh, int cy);
