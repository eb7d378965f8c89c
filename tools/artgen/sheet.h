// tools/artgen/sheet.h — the contact sheets and the file pixels, shared by artgen's two halves.
#pragma once

#include <string>
#include <vector>

#include "platform/plat_draw.h"
#include "tools/artgen/art.h"

namespace art {

struct SheetItem {
    std::string label;   // two lines: path, then size
    Canvas      img;     // the frames shown, side by side
};

// Canvas pixels -> file pixels for the entry's pixel kind ("alpha", "opaque", "mask" or "grey").
PlatPixmap ToPixmap(const Canvas& c, const std::string& pixels);
// Writes an opaque JPEG through a temporary file renamed into place; false when it cannot.
bool       WriteJpeg(const PlatPixmap& pm, const std::string& path, int quality);

// Writes PREFIX_00_mockup.png and PREFIX_01.png, PREFIX_02.png ... of all the items.
void WriteSheets(const std::vector<Entry>& entries, std::vector<SheetItem>& items, const std::string& prefix);

}  // namespace art
