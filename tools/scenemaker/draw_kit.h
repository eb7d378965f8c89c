// tools/scenemaker/draw_kit.h — the building blocks every castle part is drawn with: a part's local
// frame, dressed stone, ice, planks, lit windows, arrow slits and battlements. The kinds of
// draw.cpp (gates, walls, towers, keeps, roofs) and of draw_village.cpp (the mill, the chapel) use
// them alike.
// Build tool only: nothing here is linked into the game.
#pragma once

#include "tools/artgen/art.h"
#include "tools/scenemaker/draw.h"

namespace maker {

// The local frame of a part: its box from (x0, y0) to (x1, y1), the foot at the bottom middle.
struct Frame {
    float x0, y0, x1, y1, w, h, cx;
    uint32_t seed;
};
Frame FrameOf(const CastlePiece& part);

// Dressed stone in courses; `round` shades it as a cylinder across x0..x1.
art::Col Stone(art::V2 p, art::Col base, float course, uint32_t seed, float x0, float x1, bool round);
// Clear ice with a sheen and a few cracks.
art::Col Ice(art::V2 p, art::Col base, uint32_t seed, float x0, float x1);
// Boards of timber, upright or lying.
art::Col Planks(art::V2 p, art::Col base, uint32_t seed, bool vertical);
// A warm window: a glow, a rounded-top pane and a cross of dark mullions.
void Window(art::Canvas& c, art::V2 at, float w, float h, const Palette& pal);
void Slit(art::Canvas& c, art::V2 at, float h);
void Battlements(art::Canvas& c, const Frame& f, float x0, float x1, float top, float size, art::Col stone, bool round);

// An icy stream from the back of the site (just above the ground line) to the bottom of the
// backdrop, `width` wide there, its middle at x; open water runs down its middle.
void Stream(art::Canvas& c, float x, float width, float ground, uint32_t seed);
// The two stone abutments a bridge part will stand on.
void BridgeFootings(art::Canvas& c, const CastlePiece& p, const Palette& pal, uint32_t seed);

// The kinds of draw_village.cpp: false for a kind they do not draw.
bool DrawVillagePiece(art::Canvas& c, const CastlePiece& part, const Palette& pal);
bool KnownVillageKind(const std::string& kind);

}  // namespace maker
