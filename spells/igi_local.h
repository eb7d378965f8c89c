// spells/igi_local.h — the in-game interface's own pieces: its images, the treasure chests, the
// column layout as a pure computation and the small sums of its drawing (tests read them).
// Not for other folders: they use spells/spells.h.
#pragma once

#include <string>

#include "spells/spells.h"

struct PlatImage;

struct IgiImages {                          // "./images/gui/ingame/", loaded by Igi_Load
    PlatImage *frame_top = nullptr, *frame_left = nullptr, *frame_bottom = nullptr;
    PlatImage *lives_bg = nullptr, *score_bg = nullptr, *heart = nullptr;
    PlatImage *mana_full = nullptr, *mana_empty = nullptr;   // 19 x 158
    PlatImage *treasure_bg = nullptr;       // loaded, not drawn
    PlatImage *gems_bg = nullptr, *amulet_bg = nullptr;      // the compact column's boxes
    PlatImage *gold_bg = nullptr, *hammer_bg = nullptr, *time_bg = nullptr, *moves_bg = nullptr;
    PlatImage *spells_bg = nullptr;
    PlatImage *wiz_panel = nullptr;         // the wizard panel: the void placeholder
};
extern IgiImages Igi_Img;

inline constexpr int TREASURE_SIZES = 4;    // chest sizes 0..3
class Treasure {                            // one chest's animation strip
public:
    int        img_dx = 0, img_dy = 0;      // frame size
    int        img_no = 0;                  // frames in the strip
    PlatImage* img = nullptr;               // handle at its centre
    int        draw_x = 0, draw_y = 0;      // the place given at creation; the HUD places the chest itself
    int        has_close_anim = 0;          // a full chest plays its closing frames
    static Treasure* Create(int no, int dx, int dy, int frames, int draw_x, int draw_y, int has_close_anim);
};
extern Treasure* Treasure_Chests[TREASURE_SIZES];

inline constexpr int IGI_COMPACT_MAX_H = 800;   // screens up to this height get the compact column
inline constexpr int MANA_BAR_W = 19, MANA_BAR_H = 158;
inline constexpr int MANA_BAR_DX = 68, MANA_BAR_DY = 9;     // from the spell panel's corner
inline constexpr int MANA_CAPACITY_SHOWN = 5;   // the bar reads this entry of Mana_Capacity

// The right column for a screen, a style (Relaxed_Mode's bits), the hammer state and whether a
// spell is owned, from the loaded panel images.
struct IgiColumn {
    int compact = 0;
    int gems_x = 0, gems_y = 0, amulet_x = 0, amulet_y = 0;
    int wiz_x = 0;
    int time_x = 0, time_y = 0, hammer_x = 0, hammer_y = 0, spells_x = 0, spells_y = 0;
    int gold_x = 0, gold_y = 0;
};
IgiColumn Igi_ColumnFor(int screen_w, int screen_h, int style, int hammer_state, int any_spell);

// The mana bar's three clip heights from the bottom, pixels: the empty bar is always drawn; `cyan`
// is the part up to the mana with a hovered spell (0 without), `white` the part up to what the mana
// would be after its cost (or, with no hovered spell, the filled part); 0 draws nothing.
struct IgiManaClip {
    int cyan = 0;
    int white = 0;
};
IgiManaClip Igi_ManaClips(int mana, int capacity, int hovered_cost);   // hovered_cost -1: no spell hovered

// The tooltip box's corner: above the pointer, kept inside the screen.
struct IgiBox {
    int x = 0, y = 0;
};
IgiBox Igi_TooltipPlace(int mouse_x, int mouse_y, int w, int h, int screen_w, int screen_h);

// The chest's frame for gems of a capacity: fills 0..4, a full chest with closing frames steps
// from 5 to the last frame one per 20 ms (timer in ms, advanced by frame_ms).
int Igi_ChestFrame(int gems, int capacity, int frames, int has_close_anim, int prev_frame, int& timer, int frame_ms);

// The tooltip text of a spell id ("" for ids with none).
const std::string& Igi_SpellTooltip(int spell);
