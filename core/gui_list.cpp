// core/gui_list.cpp — the list box (a vertical list of text slots with hover and selection) and
// the one-entry tooltip service of disabled buttons.
#include "core/gui.h"

#include <algorithm>

#include "core/gfx.h"
#include "core/input.h"
#include "platform/plat_draw.h"

// A list box keeps a fixed array of slots, of which the first slot_count are in use. SlotAppend
// fills the next one and fixes its height, HandleUI turns the pointer position into hovered and
// selected indices and runs the slot's callbacks, and Draw paints from those indices. HandleUI and
// Draw both stack slots from y by adding up dy, so hit areas match the picture. The tooltip part
// is one shared button pointer, which Draw hands to that button's own callback.
GUIBtn* GUITooltip_Btn = nullptr;

namespace {

constexpr int LIST_SLOT_PAD  = 8;           // slot height = text height + this
constexpr int LIST_BAR_GREY  = 160;         // the bars drawn without highlight images

} // namespace

// ---- slots --------------------------------------------------------------------------------

void GUIListboxSlot::Clear()
{
    clr_r = clr_g = clr_b = 255;
    // With zero height the slot takes no room and cannot be hit: no Mouse_Y lies strictly between
    // top and top + 0.
    dy = 0;
    data1 = 0;
    text.clear();
    font = nullptr;
    OnMouseLeftUp = nullptr;
    OnMouseLeftDoubleClick = nullptr;
    text_centered = 0;
}

// Neither SlotAppend nor GUIListbox::Clear touches the handlers, so a refilled slot keeps its
// earlier ones until this is called again. Null turns a handler off.
void GUIListboxSlot::SetUIHandlers(GUIListboxFn up, GUIListboxFn double_click)
{
    OnMouseLeftUp = up;
    OnMouseLeftDoubleClick = double_click;
}

// ---- list box -----------------------------------------------------------------------------

GUIListbox* GUIListbox::Create(int x, int y, int slot_max, int dx)
{
    GUIListbox* l = new GUIListbox;
    l->x = x;
    l->y = y;
    // A negative slot_max becomes 0, which gives a list where SlotAppend returns null.
    l->slot_max = slot_max > 0 ? slot_max : 0;
    l->dx = dx;
    l->slots.resize(static_cast<size_t>(l->slot_max));
    for (GUIListboxSlot& s : l->slots) s.Clear();
    l->Clear();
    return l;
}

// Resets only the count and the indices. Old slot contents stay in the array until SlotAppend
// overwrites them.
void GUIListbox::Clear()
{
    slot_count = 0;
    slot_selected = -1;
    slot_hovered = -1;
}

void GUIListbox::SetImgInfo(PlatImage* hovered, PlatImage* selected)
{
    hovered_img = hovered;
    selected_img = selected;
    // Draw places the hovered image by the slot's centre, so its handle must be in the middle. The
    // selected image is placed by the slot's top left and keeps its handle.
    if (hovered_img) PlatDraw_MidHandle(hovered_img);
}

GUIListboxSlot* GUIListbox::SlotAppend(const std::string& text, PlatFont* font, int r, int g, int b,
                                       int data, int centred)
{
    if (slot_count < 0 || slot_count >= slot_max || slot_count >= static_cast<int>(slots.size()))
        return nullptr;                     // full: the owner clears the list before refilling
    GUIListboxSlot& s = slots[static_cast<size_t>(slot_count)];
    s.text = text;
    s.font = font;
    s.clr_r = r;
    s.clr_g = g;
    s.clr_b = b;
    s.data1 = data;
    s.text_centered = centred;
    PlatFont* was = PlatDraw_GetFont();
    PlatDraw_SetFont(font);
    // The height is measured in the current font, so the slot's font is selected first and the
    // previous one put back afterwards. A text height of 16 gives a slot of 24.
    s.dy = PlatDraw_TextHeight() + LIST_SLOT_PAD;
    PlatDraw_SetFont(was);
    ++slot_count;
    return &s;
}

void GUIListbox::HandleUI()
{
    slot_hovered = -1;
    int top = y;
    // a callback may refill the list: the walk keeps the count it started with
    const int count = std::min(slot_count, static_cast<int>(slots.size()));
    for (int i = 0; i < count; ++i) {
        GUIListboxSlot& s = slots[static_cast<size_t>(i)];
        // Copied before the callbacks run: one that refills the list may change s.dy, and the walk
        // must still step by the height it tested.
        const int h = s.dy;
        // All bounds are exclusive. With top 100 and height 24, Mouse_Y from 101 to 123 hits,
        // while 100 and 124 hit neither this slot nor its neighbour.
        if (x < Mouse_X && Mouse_X < x + dx && top < Mouse_Y && Mouse_Y < top + h) {
            slot_hovered = i;
            // The double click counts only together with the release that made it: a flag left
            // from a release elsewhere must not pick a slot the pointer merely rests on.
            const bool released_here = Mouse_L_released > 0;
            if (released_here) {
                // Set before the callback so that it can read the new selection. If the callback
                // clears the list, slot_selected stays at -1.
                slot_selected = i;
                if (s.OnMouseLeftUp) s.OnMouseLeftUp(&s);
                // Consumed after the callback, so a list handled later does not react to the same
                // release. The double click test below therefore uses released_here, not this
                // flag.
                Mouse_L_released = 0;
            }
            if (released_here && Mouse_L_DoubleClick > 0) {
                if (s.OnMouseLeftDoubleClick) s.OnMouseLeftDoubleClick(&s);
                Mouse_L_DoubleClick = 0;
            }
        }
        top += h;
    }
}

void GUIListbox::Draw()
{
    int r = 0, g = 0, b = 0;
    PlatDraw_GetColor(&r, &g, &b);
    PlatFont* was = PlatDraw_GetFont();
    int top = y;
    const int count = std::min(slot_count, static_cast<int>(slots.size()));
    for (int i = 0; i < count; ++i) {
        const GUIListboxSlot& s = slots[static_cast<size_t>(i)];
        if (i == slot_hovered) {
            if (!hovered_img) {
                PlatDraw_SetColor(LIST_BAR_GREY, LIST_BAR_GREY, LIST_BAR_GREY);
                PlatDraw_Rect(static_cast<float>(x), static_cast<float>(top),
                              static_cast<float>(dx), static_cast<float>(s.dy));
            } else {
                PlatDraw_SetColor(255, 255, 255);
                PlatDraw_Image(hovered_img, static_cast<float>(x + dx / 2),
                               static_cast<float>(top + s.dy / 2));
            }
        }
        // Comes after the hover bar, so on a slot that is both hovered and selected this one lies
        // on top. The text follows and covers both.
        if (i == slot_selected) {
            if (!selected_img) {
                PlatDraw_SetColor(LIST_BAR_GREY, LIST_BAR_GREY, LIST_BAR_GREY);
                PlatDraw_SetBlend(PLAT_BLEND_LIGHT);
                PlatDraw_Rect(static_cast<float>(x), static_cast<float>(top),
                              static_cast<float>(dx), static_cast<float>(s.dy));
                // The light blend is for this bar alone; without the switch back, the slot's text
                // would be drawn with it too.
                PlatDraw_SetBlend(PLAT_BLEND_ALPHA);
            } else {
                PlatDraw_SetColor(255, 255, 255);
                PlatDraw_Image(selected_img, static_cast<float>(x), static_cast<float>(top));
            }
        }
        PlatDraw_SetColor(s.clr_r, s.clr_g, s.clr_b);
        PlatDraw_SetFont(s.font);
        if (s.text_centered)
            Txt_DrawCentered(s.text, x + dx / 2, top + s.dy / 2);
        else
            PlatDraw_Text(static_cast<float>(x), static_cast<float>(top), s.text);
        top += s.dy;
    }
    PlatDraw_SetFont(was);
    PlatDraw_SetColor(r, g, b);
}

// ---- tooltip service ----------------------------------------------------------------------

void GUITooltip::Set(GUIBtn* btn)
{
    GUITooltip_Btn = btn;
}

void GUITooltip::Draw()
{
    if (GUITooltip_Btn && GUITooltip_Btn->On_Tooltip) GUITooltip_Btn->On_Tooltip(GUITooltip_Btn);
}

void GUITooltip::Reset()
{
    Set(nullptr);
}
