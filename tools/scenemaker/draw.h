// tools/scenemaker/draw.h — the pictures of a scene: its backdrop (sky, hills, the snowy site with
// the footings and scaffolding of what is still to be built) and each castle part in the scene's
// own palette and light, drawn with the art kit.
// Build tool only: nothing here is linked into the game.
#pragma once

#include "tools/artgen/art.h"
#include "tools/scenemaker/describe.h"

namespace maker {

inline constexpr int DESIGN_W = 1680, DESIGN_H = 1050;   // the scenes' design screen
inline constexpr int PART_MARGIN = 24;                   // room around a part for its glow

struct Palette {
    art::Col stone, stone_dk, roof, timber, ice, glow, light, flag, trim;
};
Palette PaletteOf(const Line& palette);

// The whole backdrop at 1680x1050.
void DrawBackdrop(art::Canvas& c, const Scene& s, const Palette& p);
// One part drawn in a canvas of (w + 2 * PART_MARGIN) x (h + 2 * PART_MARGIN): its box starts at
// (PART_MARGIN, PART_MARGIN). False for a kind the maker does not know.
bool DrawCastlePiece(art::Canvas& c, const CastlePiece& part, const Palette& p);
bool KnownPartKind(const std::string& kind);

// The smallest rectangle holding every pixel with alpha above 1/255: x0, y0 inclusive, x1, y1
// exclusive; all 0 for an empty canvas.
art::Box AlphaBounds(const art::Canvas& c);
art::Canvas Crop(const art::Canvas& c, art::Box b);
// The picture fitted into a size x size icon, centred, with a soft shadow under it.
art::Canvas Icon(const art::Canvas& part, int size);

}  // namespace maker
