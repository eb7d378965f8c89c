// The main loop's frame and the clicks it hands the modes.
#include <gtest/gtest.h>

#include <vector>

#include "core/core.h"
#include "core/input.h"
#include "tests/headless_pack.h"
#include "platform/plat_draw.h"
#include "platform/plat_input.h"

namespace {

std::vector<int> Pushes;                    // mouse_left_pushed as each frame of the mode saw it
bool ClickLate = false;                     // the first frame gets a click after the mode has run
void RecordPush()
{
    Pushes.push_back(mouse_left_pushed);
    if (ClickLate && Pushes.size() == 1) {
        PlatInput_OnMouseButton(1, true);   // the left button, pressed and let go as the window's
        PlatInput_OnMouseButton(1, false);  // events pumped while the flip waits
    }
}

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Test_HeadlessWithPack();
        ASSERT_TRUE(PlatDraw_OpenScreen(PLAT_DRIVER_SOFTWARE, 320, 200, false));
        mode = Game_Mode;
        for (GameModeEntry& e : Game_Modes)
            if (e.mode == GAME_MODE_JIGSAW) slot = &e;
        ASSERT_NE(slot, nullptr);
        entry = *slot;
        slot->frame = RecordPush;
        slot->enter = slot->exit = nullptr;
        Game_Mode = GAME_MODE_JIGSAW;
        Pushes.clear();
        ClickLate = false;
        PlatInput_FlushMouse();
    }
    void TearDown() override
    {
        if (slot) *slot = entry;
        Game_Mode = mode;
        PlatInput_FlushMouse();
        PlatDraw_CloseScreen();
    }
    int mode = -1;
    GameModeEntry* slot = nullptr;          // the jigsaw's row of the mode table, its frame replaced
    GameModeEntry entry{};
};

// A quick click, pressed and let go between two reads of the pointer, is one push: whether it
// came before the frame started or late in a frame (the flip pumps the window's events while it
// waits for its slot), the next frame sees it, once.
TEST_F(MainFrameTest, AQuickClickIsOnePushInTheNextFrame)
{
    PlatInput_OnMouseMove(100, 100);
    Main_Frame();
    PlatInput_OnMouseButton(1, true);
    PlatInput_OnMouseButton(1, false);
    Main_Frame();
    Main_Frame();
    EXPECT_EQ(Pushes, (std::vector<int>{0, 1, 0})) << "a click between frames";

    Pushes.clear();
    ClickLate = true;
    Main_Frame();
    Main_Frame();
    Main_Frame();
    EXPECT_EQ(Pushes, (std::vector<int>{0, 1, 0})) << "a click late in a frame";
}

} // namespace
