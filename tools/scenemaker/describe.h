// tools/scenemaker/describe.h — a scene as its hand-written description in data/scenes/ gives it:
// the backdrop, the palette, the castle's parts with their costs and conversations, the life that
// moves around them, and plain objects drawn from the art kit's styles.
// Build tool only: nothing here is linked into the game.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace maker {

// One line of a description: a keyword and its key=value fields, in the order written.
struct Line {
    int         number = 0;
    std::string keyword;
    std::vector<std::pair<std::string, std::string>> fields;
    bool        Has(const std::string& key) const;
    std::string Get(const std::string& key, const std::string& def = "") const;
    int         GetI(const std::string& key, int def = 0) const;
    float       GetF(const std::string& key, float def = 0) const;
};

// A castle part: a scene object hidden until bought, and the folder object that buys it.
struct CastlePiece {
    int         id = 0, layer = 1;
    std::string kind, name, file;           // file: lower-case picture name without folder
    float       x = 0, y = 0, w = 0, h = 0; // foot centre and size, design pixels (1680x1050)
    int         z = 40;
    int         gems = 0, amulets = 0, event = 0, tooltip = 0;
    int         variant = 0;
    int         turn = 0;                   // ms for an eighth of a turn about its middle (0: still)
    int         line = 0;
};

// Something alive in the scene: smoke, a flag, a lit window, birds, falling snow, a lantern.
struct Life {
    std::string kind;
    float       x = 0, y = 0, size = 1;
    int         part = 0;                   // shown once this part is built (0: always)
    int         line = 0;
};

// A plain object: a picture of the art kit's styles, with script keys of its own.
struct Plain {
    Line        line;
};

struct Scene {
    std::string source;                     // the description's file name, for messages
    int         id = -1;                    // scene id: ./images/hog/hog_NNN.txt
    int         castle = 0;                 // castle_on and castle_id when above 0
    int         folder = 0;                 // the castle's folder (folderN_orig.txt) when above 0
    int         wallpaper = -1;             // also draws ./images/wallpapers/wallpaper_N.jpg (built)
    int         built = 0;                  // 1: the parts are drawn into the backdrop (no folder)
    std::string images;                     // folder of the pictures: images/hog/<images>/...
    std::string title;
    int         gems_short = 0, amulets_short = 0;   // conversations a part names when short
    Line        backdrop, palette;
    std::vector<CastlePiece>  parts;
    std::vector<Life>  life;
    std::vector<Plain> plain;
    std::vector<Line>  headers;             // extra header lines: hint_on, main_hint=...
};

// Reads a description; false with messages "file:line: ..." on stderr.
bool ReadScene(const std::string& file, Scene& out);
// The same from a text (tests).
bool ParseScene(const std::string& text, const std::string& name, Scene& out, std::string& errors);

}  // namespace maker
