// tools/scenemaker/build.h — one scene made: its pictures, its script text and its folder text,
// ready to be written; each text checked against the readers' rules first.
// Build tool only.
#pragma once

#include <string>
#include <vector>

#include "tools/artgen/art.h"
#include "tools/scenemaker/describe.h"

namespace maker {

struct Picture {
    std::string path;                       // below the game folder: "images/hog/castle1/gate.png"
    art::Canvas img;
    bool        jpeg = false;
};

struct Output {
    std::vector<Picture> pictures;
    std::string script_path, script;        // below the pack: "images/hog/hog_001.txt"
    std::string folder_path, folder;        // "" when the scene has no folder
    std::string wallpaper_path;             // below the pack; "" none
    art::Canvas backdrop, built;            // the empty site and the castle complete
    std::vector<art::Canvas> parts;         // in the description's order, cropped
    std::vector<art::Box> part_boxes;       // where each sits on the design screen
};

// Draws and writes the scene into memory; false with messages naming the object at fault.
bool BuildScene(const Scene& s, Output& out, std::string& errors);
// Writes the pictures and texts (each through a temporary file renamed into place).
bool WriteOutput(const Output& out, const std::string& pack_dir, const std::string& game_dir, std::string& errors);
// A contact sheet of the scene: empty, half built, complete, the icons.
bool WriteSheet(const Scene& s, const Output& out, const std::string& file);

}  // namespace maker
