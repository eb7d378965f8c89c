// tools/artgen/styles_mahjong.cpp — the mahjong table's pictures: tile faces of two skins (three
// suits of snowflakes, pines and berries with their numbers, dragons, winds, seasons, flowers), the
// tile shadow, the hint ring, the selection frame, the layer shade, and the mini-game menu icons.
#include "tools/artgen/art.h"

#include <algorithm>
#include <cstdlib>

namespace art {
namespace {

V2 Mid(const Canvas& c) { return {c.w * 0.5f, c.h * 0.5f}; }

struct Skin {
    Col face_top, face_bottom, edge, rim;
};
Skin SkinOf(const std::string& name)
{
    if (name == "pine") return {Hex(0xF4FAF2), Hex(0xD6EAD8), Hex(0x2E6B4A), Hex(0x1B4431)};
    return {Hex(0xFBFCFF), Hex(0xDCE8F6), Hex(0x3D6FB0), Hex(0x1D3E72)};
}

// The tile: a thick block seen from above, its face lit from the upper left and its sides in the
// skin's colour along the bottom and the right.
void TileBody(Canvas& c, const Skin& s)
{
    const float depth = 5;
    auto block = [&](V2 p) { return SdBox(p, {c.w * 0.5f + 0.5f, c.h * 0.5f + 0.5f}, {c.w * 0.5f - 1.5f, c.h * 0.5f - 1.5f}, 7); };
    auto face = [&](V2 p) { return SdBox(p, {c.w * 0.5f - depth * 0.5f, c.h * 0.5f - depth * 0.5f}, {c.w * 0.5f - depth * 0.5f - 1.5f, c.h * 0.5f - depth * 0.5f - 1.5f}, 6); };
    c.Fill(block, [&](V2 p, float) { return MixC(s.edge, s.rim, Sat(p.y / c.h)); });
    c.Fill(face, [&](V2 p, float d) {
        Col base = MixC(s.face_top, s.face_bottom, Sat(p.y / c.h));
        if (d > -2.5f) base = MixC(base, pal::white, 0.5f);
        return base;
    });
    c.FillCol([&](V2 p) { return std::fabs(face(p) + 0.6f) - 0.6f; }, WithA(s.rim, 0.55f));
}

V2 FaceCentre(const Canvas& c) { return {c.w * 0.5f - 2.5f, c.h * 0.5f - 2.5f}; }

void Number(Canvas& c, int n, Col col, V2 at, int size)
{
    Canvas m = FitTextMask(size, size + 4, FontPath("hollywood.ttf"), 40, std::to_string(n), 1.f);
    Canvas t(m.w, m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) t.At(x, y) = WithA(col, m.At(x, y).a);
    c.Draw(t, int(at.x), int(at.y));
}

void Pine(Canvas& c, V2 p, float r, Col col)
{
    Poly tree = {{p.x, p.y - r}, {p.x + r * 0.75f, p.y + r * 0.55f}, {p.x - r * 0.75f, p.y + r * 0.55f}};
    c.FillCol([&](V2 q) { return SdPolygon(q, tree); }, col);
    c.FillCol([&](V2 q) { return SdBox(q, {p.x, p.y + r * 0.75f}, {r * 0.14f, r * 0.22f}); }, Hex(0x6B4526));
    c.FillCol([&](V2 q) { return SdCircle(q, {p.x, p.y - r * 0.95f}, r * 0.14f); }, pal::white);
}

void Berry(Canvas& c, V2 p, float r)
{
    c.FillCol([&](V2 q) { return SdCircle(q, p, r); }, Hex(0xC0203A));
    c.FillCol([&](V2 q) { return SdCircle(q, p + V2{-r * 0.35f, -r * 0.35f}, r * 0.3f); }, WithA(pal::white, 0.8f));
}

// n small signs of a suit in up to three rows of three, below the number.
void SuitSigns(Canvas& c, int suit, int n)
{
    const V2 f = FaceCentre(c);
    const int rows = (n + 2) / 3;
    int k = 0;
    for (int r = 0; r < rows; ++r) {
        const int in_row = std::min(3, n - r * 3);
        for (int i = 0; i < in_row; ++i, ++k) {
            V2 p = {f.x + (i - (in_row - 1) * 0.5f) * 14.f, f.y + 10 + (r - (rows - 1) * 0.5f) * 16.f};
            if (suit == 0) DrawSnowflake(c, p, 6.5f, 0.3f * k, Hex(0x2A62C8), 1.4f);
            else if (suit == 1) Pine(c, p, 7.f, Hex(0x23804A));
            else Berry(c, p, 4.5f);
        }
    }
}

Col SuitColour(int suit)
{
    return suit == 0 ? Hex(0x1E4FA8) : suit == 1 ? Hex(0x1F6B3E) : Hex(0xA8182E);
}

void Letter(Canvas& c, const std::string& text, Col col, V2 centre, int w, int h)
{
    Canvas m = FitTextMask(w, h, FontPath("hollywood.ttf"), 48, text, 1.f);
    Canvas t(m.w, m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) t.At(x, y) = WithA(col, m.At(x, y).a);
    c.Draw(t, int(centre.x - w * 0.5f), int(centre.y - h * 0.5f));
}

void Blossom(Canvas& c, V2 p, float r, int petals, Col col)
{
    for (int i = 0; i < petals; ++i) {
        const float a = i * 2 * PI / petals;
        V2 q = p + V2{std::cos(a), std::sin(a)} * (r * 0.55f);
        c.FillCol([&](V2 x) { return SdCircle(x, q, r * 0.42f); }, col);
    }
    c.FillCol([&](V2 x) { return SdCircle(x, p, r * 0.28f); }, pal::gold);
}

void Corner(Canvas& c, Col col)
{
    c.FillCol([&](V2 p) { return SdPolygon(p, Poly{{5, 5}, {16, 5}, {5, 16}}); }, col);
}

void Dragon(Canvas& c, int i)
{
    const V2 f = FaceCentre(c);
    const Col cols[3] = {Hex(0xC0203A), Hex(0x23804A), Hex(0x2A62C8)};
    c.FillCol([&](V2 p) { return std::fabs(SdBox(p, f, {18, 26}, 5)) - 1.6f; }, cols[i]);
    if (i == 0) {
        c.FillCol([&](V2 p) { return SdPolygon(p, StarPoly(f, 15, 6, 5, -PI / 2)); }, cols[0]);
    } else if (i == 1) {
        for (int k = 0; k < 10; ++k) {
            const float a = k * 2 * PI / 10;
            V2 q = f + V2{std::cos(a), std::sin(a)} * 11.f;
            c.FillCol([&](V2 p) { return SdCircle(p, q, 4.2f); }, cols[1]);
        }
        Berry(c, f + V2{0, 11}, 3.f);
    } else {
        DrawSnowflake(c, f, 15, 0, cols[2], 2.2f);
    }
}

void Season(Canvas& c, int i)
{
    const V2 f = FaceCentre(c) + V2{0, 4};
    Corner(c, pal::gold);
    if (i == 0) {                              // spring: a snowdrop
        c.FillCol([&](V2 p) { return SdSegment(p, f + V2{0, 16}, f + V2{2, -6}, 1.3f); }, Hex(0x3C8A4C));
        for (int k = -1; k <= 1; ++k)
            c.FillCol([&](V2 p) { return SdCircle(p, f + V2{k * 5.f + 2, -4.f + std::abs(k) * 3.f}, 5.f); }, Hex(0xE8F0FF));
        c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, f + V2{2, -4}, 9)) - 0.8f; }, WithA(Hex(0x6B8EC8), 0.6f));
    } else if (i == 1) {                       // summer: the sun
        for (int k = 0; k < 12; ++k) {
            const float a = k * PI / 6;
            c.FillCol([&](V2 p) { return SdSegment(p, f + V2{std::cos(a), std::sin(a)} * 11.f, f + V2{std::cos(a), std::sin(a)} * 17.f, 1.5f); }, Hex(0xF0A020));
        }
        c.FillCol([&](V2 p) { return SdCircle(p, f, 9.f); }, Hex(0xF8C030));
    } else if (i == 2) {                       // fall: a maple leaf
        c.FillCol([&](V2 p) { return SdPolygon(p, StarPoly(f, 16, 7, 5, -PI / 2)); }, Hex(0xD0601C));
        c.FillCol([&](V2 p) { return SdSegment(p, f, f + V2{0, 18}, 1.2f); }, Hex(0x7A3A10));
    } else {                                   // winter: a great snowflake
        DrawSnowflake(c, f, 16, 0, Hex(0x3A7AD8), 2.f);
    }
    Letter(c, i == 0 ? "Spring" : i == 1 ? "Summer" : i == 2 ? "Autumn" : "Winter", Hex(0x7A5A10), FaceCentre(c) + V2{0, -24}, 40, 12);
}

void Flower(Canvas& c, int i)
{
    const V2 f = FaceCentre(c);
    const Col cols[4] = {Hex(0xD04A8A), Hex(0x8A5AD0), Hex(0xE06A3A), Hex(0x3A9AD0)};
    const int petals[4] = {4, 5, 6, 8};
    Corner(c, pal::violet);
    c.FillCol([&](V2 p) { return SdSegment(p, f + V2{0, 6}, f + V2{0, 26}, 1.3f); }, Hex(0x3C8A4C));
    c.FillCol([&](V2 p) { return SdCircle(p, f + V2{5, 18}, 3.f); }, Hex(0x3C8A4C));
    Blossom(c, f - V2{0, 2}, 15, petals[i], cols[i]);
}

void Wind(Canvas& c, int i)
{
    const V2 f = FaceCentre(c);
    const char* letters[4] = {"N", "E", "S", "W"};
    const float dir[4] = {-PI / 2, 0, PI / 2, PI};
    V2 tip = f + V2{std::cos(dir[i]), std::sin(dir[i])} * 17.f;
    c.FillCol([&](V2 p) { return std::fabs(SdCircle(p, f, 19)) - 0.9f; }, WithA(Hex(0x2A3A5A), 0.6f));
    c.FillCol([&](V2 p) { return SdSegment(p, f, tip, 2.f); }, Hex(0x2A3A5A));
    c.FillCol([&](V2 p) { return SdCircle(p, tip, 3.2f); }, Hex(0x2A3A5A));
    Letter(c, letters[i], Hex(0x10182C), f + V2{0, 1}, 26, 26);
}

// mjtile:<skin>:<face> with face a1..a9, b1..b9, c1..c9, dragon1..3, flower1..4, spring, summer,
// fall, winter, north, east, south, west.
void StyleMjTile(Canvas& c, const Entry& e, int)
{
    const Skin s = SkinOf(e.Arg(0, "frost"));
    const std::string face = e.Arg(1, "a1");
    TileBody(c, s);
    if ((face[0] == 'a' || face[0] == 'b' || face[0] == 'c') && face.size() == 2) {
        const int suit = face[0] - 'a', n = face[1] - '0';
        Number(c, n, SuitColour(suit), {6, 4}, 16);
        SuitSigns(c, suit, n);
    } else if (face.rfind("dragon", 0) == 0) {
        Dragon(c, std::clamp(std::atoi(face.c_str() + 6) - 1, 0, 2));
    } else if (face.rfind("flower", 0) == 0) {
        Flower(c, std::clamp(std::atoi(face.c_str() + 6) - 1, 0, 3));
    } else {
        const char* seasons[4] = {"spring", "summer", "fall", "winter"};
        const char* winds[4] = {"north", "east", "south", "west"};
        for (int i = 0; i < 4; ++i) {
            if (face == seasons[i]) Season(c, i);
            if (face == winds[i]) Wind(c, i);
        }
    }
}

// The shadow a tile casts down and to the right; the tile lies at (10, 18) of the picture.
void StyleMjShadow(Canvas& c, const Entry&, int)
{
    Canvas s(c.w, c.h);
    s.FillCol([&](V2 p) { return SdBox(p, {10 + 28 + 5, 18 + 38 + 5}, {28, 38}, 7); }, WithA(Hex(0x06101E), 0.55f));
    c.Draw(s.Blurred(3), 0, 0);
}

// The ring round a tile of a hinted pair, white so that the game tints it in the pair's colour.
void StyleMjHint(Canvas& c, const Entry&, int)
{
    const V2 m = Mid(c);
    auto ring = [&](V2 p) { return std::fabs(SdBox(p, m, {m.x - 3, m.y - 3}, 7)) - 1.6f; };
    Canvas glow(c.w, c.h);
    glow.FillCol(ring, WithA(pal::white, 0.8f));
    c.Draw(glow.Blurred(2), 0, 0);
    c.FillCol(ring, pal::white);
}

// The selection frame, a soft bright band just outside the tile's edge.
void StyleMjSelected(Canvas& c, const Entry&, int)
{
    const V2 m = Mid(c);
    auto band = [&](V2 p) { return std::fabs(SdBox(p, m, {m.x - 4, m.y - 4}, 8)) - 2.2f; };
    Canvas glow(c.w, c.h);
    glow.FillCol(band, pal::white);
    c.Draw(glow.Blurred(3), 0, 0);
    c.FillCol(band, WithA(pal::white, 0.9f));
}

// The shade of the lower layers: a dusk-blue film over the face, deeper toward its lower right.
void StyleMjOverlay(Canvas& c, const Entry&, int)
{
    auto face = [&](V2 p) { return SdBox(p, {c.w * 0.5f, c.h * 0.5f}, {c.w * 0.5f - 1.5f, c.h * 0.5f - 1.5f}, 7); };
    c.Fill(face, [&](V2 p, float) { return WithA(Hex(0x1A2A50), 0.35f + 0.45f * Sat((p.x + p.y) / (c.w + c.h))); });
}

// The menu's entry icons: a little stack of tiles on a frosted medallion; the argument picks the
// face on top and the medallion's hue.
void StyleMjIcon(Canvas& c, const Entry& e, int)
{
    const int n = e.ArgI(0, 1);
    const V2 m = Mid(c);
    const Col hue = Hsv(0.55f + 0.04f * (n % 6), 0.55f, 0.65f);
    ShadeShape(c, [&](V2 p) { return SdCircle(p, m, m.x - 3); }, hue, Gloss{4.f, 0.8f, 16.f, 0.3f, 1.f, 0.2f});
    DrawSnowflake(c, m, m.x - 10, 0.2f * n, WithA(pal::frost, 0.35f), 1.2f);
    const Skin s = SkinOf(n % 2 ? "frost" : "pine");
    for (int k = 0; k < 3; ++k) {
        Canvas t(28, 38);
        TileBody(t, s);
        if (k == 2) {
            const int suit = n % 3;
            Number(t, 1 + n % 9, SuitColour(suit), {4, 3}, 10);
            DrawSnowflake(t, FaceCentre(t) + V2{0, 4}, 7, 0, SuitColour(suit), 1.2f);
        }
        c.Draw(t, int(m.x - 22 + k * 8), int(m.y - 24 + (2 - k) * 3));
    }
    Letter(c, std::to_string(n), pal::gold_lt, m + V2{m.x * 0.55f, m.y * 0.55f}, 18, 18);
}

}  // namespace

const StyleDef kMahjongStyles[] = {
    {"mjtile", StyleMjTile},       {"mjshadow", StyleMjShadow}, {"mjhint", StyleMjHint},
    {"mjselected", StyleMjSelected}, {"mjoverlay", StyleMjOverlay}, {"mjicon", StyleMjIcon},
    {nullptr, nullptr},
};

}  // namespace art
