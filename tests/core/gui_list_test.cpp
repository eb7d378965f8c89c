// The list box (selection, strict slot borders, scrolling of the slot tops, click and double
// click, the stale double-click flag, the append bound, refilling from a callback) and the
// one-entry tooltip service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/gui.h"
#include "core/input.h"

namespace {

std::vector<std::string> Events;            // "up:<data1>", "dbl:<data1>"
int SlotUp(GUIListboxSlot* s)  { Events.push_back("up:" + std::to_string(s->data1)); return 0; }
int SlotDbl(GUIListboxSlot* s) { Events.push_back("dbl:" + std::to_string(s->data1)); return 0; }

GUIListbox* Refilled = nullptr;             // the list a callback refills
int Refill(GUIListboxSlot*)
{
    Events.push_back("refill");
    Refilled->Clear();
    Refilled->SlotAppend("only", nullptr, 1, 2, 3, 99, 0);
    return 0;
}

// A list at (10, 20), 100 wide, with three slots of 20, 30 and 20 pixels: the slot tops are 20,
// 40 and 70 and the list ends at 90.
std::unique_ptr<GUIListbox> MakeList(int slots = 3)
{
    std::unique_ptr<GUIListbox> l(GUIListbox::Create(10, 20, slots, 100));
    const int heights[] = { 20, 30, 20 };
    for (int i = 0; i < 3 && i < slots; ++i) {
        GUIListboxSlot* s = l->SlotAppend("player " + std::to_string(i), nullptr, 255, 255, 255, i, 1);
        s->dy = heights[i];
        s->SetUIHandlers(SlotUp, SlotDbl);
    }
    return l;
}

void Pointer(int x, int y, int released, int dbl)
{
    Mouse_X = x;
    Mouse_Y = y;
    Mouse_L_released = released;
    Mouse_L_DoubleClick = dbl;
}

class GuiList : public ::testing::Test {
protected:
    void SetUp() override { Input_ResetAll(); Events.clear(); GUITooltip::Reset(); }
};

} // namespace

TEST_F(GuiList, CreateClearsEverySlotAndTheList)
{
    std::unique_ptr<GUIListbox> l(GUIListbox::Create(5, 6, 10, 118));
    EXPECT_EQ(l->slot_max, 10);
    EXPECT_EQ(l->slot_count, 0);
    EXPECT_EQ(l->slot_selected, -1);
    EXPECT_EQ(l->slot_hovered, -1);
    ASSERT_EQ(l->slots.size(), 10u);
    EXPECT_EQ(l->slots[9].clr_g, 255);
    EXPECT_EQ(l->slots[9].OnMouseLeftUp, nullptr);
}

TEST_F(GuiList, AppendFillsTheNextSlotAndStopsWhenFull)
{
    auto l = MakeList();
    EXPECT_EQ(l->slot_count, 3);
    EXPECT_EQ(l->slots[1].text, "player 1");
    EXPECT_EQ(l->slots[1].data1, 1);
    EXPECT_EQ(l->slots[1].text_centered, 1);
    EXPECT_EQ(l->SlotAppend("fourth", nullptr, 0, 0, 0, 3, 0), nullptr);
    EXPECT_EQ(l->slot_count, 3);
    l->Clear();
    GUIListboxSlot* s = l->SlotAppend("again", nullptr, 1, 2, 3, 7, 0);
    ASSERT_EQ(s, &l->slots[0]);
    EXPECT_GE(s->dy, 8);                    // text height + 8
    EXPECT_EQ(s->clr_r, 1);
}

TEST_F(GuiList, HoverAndSelectionByPointerWithStrictBorders)
{
    struct Case { int x, y, released; int hovered, selected; const char* event; };
    const Case cases[] = {
        { 50, 30, 0, 0, -1, nullptr },
        { 50, 30, 1, 0, 0, "up:0" },
        { 50, 55, 1, 1, 1, "up:1" },        // the second slot starts at 40
        { 50, 80, 1, 2, 2, "up:2" },
        { 50, 20, 1, -1, -1, nullptr },     // the list's top border is outside
        { 50, 40, 1, -1, -1, nullptr },     // a slot border belongs to neither slot
        { 10, 30, 1, -1, -1, nullptr },     // left border
        { 110, 30, 1, -1, -1, nullptr },    // right border
        { 11, 21, 1, 0, 0, "up:0" },
        { 50, 90, 1, -1, -1, nullptr },     // under the last slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Events.clear();
        auto l = MakeList();
        Pointer(c.x, c.y, c.released, 0);
        l->HandleUI();
        EXPECT_EQ(l->slot_hovered, c.hovered);
        EXPECT_EQ(l->slot_selected, c.selected);
        if (c.event) {
            EXPECT_EQ(Events, std::vector<std::string>{ c.event });
            EXPECT_EQ(Mouse_L_released, 0);  // the click is used up
        } else {
            EXPECT_TRUE(Events.empty());
            EXPECT_EQ(Mouse_L_released, c.released);
        }
    }
}

TEST_F(GuiList, ADoubleClickFiresTheClickAndThenTheDoubleClick)
{
    auto l = MakeList();
    Pointer(50, 55, 1, 1);
    l->HandleUI();
    EXPECT_EQ(Events, (std::vector<std::string>{ "up:1", "dbl:1" }));
    EXPECT_EQ(Mouse_L_DoubleClick, 0);
    EXPECT_EQ(l->slot_selected, 1);
}

// A double click released outside the list leaves the flag set; resting on a slot later must not
// act on it, nor select anything.
TEST_F(GuiList, AStaleDoubleClickFlagDoesNotPickTheSlotUnderARestingPointer)
{
    auto l = MakeList();
    Pointer(500, 500, 1, 1);                // the second release of a double click, elsewhere
    l->HandleUI();
    Mouse_L_released = 0;                   // the next frame: the pointer moves over a slot
    Pointer(50, 80, 0, 1);
    l->HandleUI();
    l->HandleUI();
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(l->slot_selected, -1);
    EXPECT_EQ(l->slot_hovered, 2);
    EXPECT_EQ(Mouse_L_DoubleClick, 1);      // left for whoever the release belonged to
}

TEST_F(GuiList, AfterClearNothingReactsThoughTheTextsStay)
{
    auto l = MakeList();
    l->Clear();
    Pointer(50, 30, 1, 1);
    l->HandleUI();
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(l->slot_hovered, -1);
    EXPECT_EQ(l->slots[0].text, "player 0");
}

TEST_F(GuiList, ACallbackMayRefillTheList)
{
    auto l = MakeList();
    Refilled = l.get();
    l->slots[0].SetUIHandlers(Refill, SlotDbl);
    Pointer(50, 30, 1, 1);
    l->HandleUI();
    // the walk keeps the count it started with; the refilled slot takes the double click
    EXPECT_EQ(Events, (std::vector<std::string>{ "refill", "dbl:99" }));
    EXPECT_EQ(l->slot_count, 1);
    EXPECT_EQ(l->slots[0].text, "only");
}

TEST_F(GuiList, UnsetSlotCallbacksAreSkipped)
{
    auto l = MakeList();
    l->slots[1].SetUIHandlers(nullptr, nullptr);
    Pointer(50, 55, 1, 1);
    l->HandleUI();
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(l->slot_selected, 1);
    EXPECT_EQ(Mouse_L_released, 0);
    EXPECT_EQ(Mouse_L_DoubleClick, 0);
}

// ---- tooltip service ----------------------------------------------------------------------

namespace {
std::vector<int> TooltipsDrawn;
int DrawTip(GUIBtn* b) { TooltipsDrawn.push_back(b->id); return 0; }
} // namespace

TEST_F(GuiList, TooltipServiceDrawsTheLastRegisteredButtonOfTheFrame)
{
    TooltipsDrawn.clear();
    GUIBtn a, b, c;
    a.id = 1; b.id = 2; c.id = 3;
    a.SetInfo_Tooltip(DrawTip);
    b.SetInfo_Tooltip(DrawTip);
    GUITooltip::Draw();                     // nothing registered
    GUITooltip::Set(&a);
    GUITooltip::Set(&b);
    GUITooltip::Draw();
    GUITooltip::Set(&c);                    // no tooltip function: skipped
    GUITooltip::Draw();
    GUITooltip::Reset();
    GUITooltip::Draw();
    EXPECT_EQ(TooltipsDrawn, std::vector<int>{ 2 });
    EXPECT_EQ(GUITooltip_Btn, nullptr);
}
