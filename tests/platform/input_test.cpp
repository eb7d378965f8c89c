// tests/platform/input_test.cpp — virtual-key names, key hits and held states, typed characters,
// the per-frame mouse latch, and flushing.
#include <gtest/gtest.h>

#include <string>

#include "platform/plat_input.h"

namespace {

// The input state is global to the process, so the fixture clears it both before and after a test.
// Otherwise a key left held by one test would swallow the first press of the next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatInput_FlushKeys();
        PlatInput_FlushMouse();
        // Comes after the flushes, so that the new frame starts from released buttons and a zero
        // wheel.
        PlatInput_BeginFrame();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(InputTest, EveryNamedKeyRoundTrips) {
    int named = 0;
    // Walks the whole code range and skips codes without a name. Two codes sharing a name would
    // fail here, since the lookup can return only one of them.
    for (int vk = 0; vk < PLAT_VK_COUNT; ++vk) {
        std::string name = PlatInput_VKName(vk);
        if (name.empty()) continue;
        ++named;
        EXPECT_EQ(PlatInput_VKFromName(name), vk) << name;
    }
    // At least 106 names: 26 letters, 10 digits and 70 others. Without this floor, a table of
    // empty names would pass the loop above unchecked.
    EXPECT_GE(named, 26 + 10 + 70);
    // every constant the game uses has a name
    const int used[] = {VK_ESCAPE, VK_RETURN, VK_LCONTROL, VK_RCONTROL, VK_SHIFT, VK_F1, VK_F12, VK_NUMPAD0,
                        VK_ADD, VK_SUBTRACT, VK_OEM_COMMA, VK_OEM_PERIOD, VK_LBUTTON, VK_SPACE, VK_BACK, VK_DIVIDE};
    for (int vk : used) EXPECT_STRNE(PlatInput_VKName(vk), "") << vk;
}

struct NameCase {
    const char* name;
    int         vk;
};

TEST_F(InputTest, NamesLettersDigitsAndNumbersParse) {
    // A single character means the key itself, so "3" is '3' (0x33), while "27" is the decimal
    // code 0x1B. Numbers stop at 255, letters ignore case, and VK_ names need both their prefix
    // and their exact case.
    const NameCase cases[] = {
        {"VK_ESCAPE", 0x1B}, {"VK_LCONTROL", 0xA2}, {"VK_RETURN", 0x0D}, {"E", 'E'},   {"e", 'E'},
        {"3", '3'},          {"0x1B", 0x1B},        {"0X53", 0x53},      {"27", 27},   {"255", 255},
        {"256", -1},         {"0x100", -1},         {"-1", -1},          {"", -1},     {"VK_NOPE", -1},
        {"vk_escape", -1},   {"27x", -1},           {"#", -1},           {"F1", -1},   {"VK_F1", 0x70},
    };
    for (const NameCase& c : cases) EXPECT_EQ(PlatInput_VKFromName(c.name), c.vk) << c.name;
    EXPECT_STREQ(PlatInput_VKName('Q'), "Q");
    EXPECT_STREQ(PlatInput_VKName('7'), "7");
    // A code may parse and still have no name: "255" is accepted above, but 0xFF gives an empty
    // string. Out-of-range codes do the same, so the result can be compared without a null check.
    EXPECT_STREQ(PlatInput_VKName(0xFF), "");
    EXPECT_STREQ(PlatInput_VKName(-3), "");
}

TEST_F(InputTest, KeyHitsCountPressesAndReadingConsumesThem) {
    PlatInput_OnKey('S', true);
    PlatInput_OnKey('S', true);          // still held: no second press
    PlatInput_OnKey('S', false);
    PlatInput_OnKey('S', true);
    EXPECT_TRUE(PlatInput_KeyDown('S'));
    // Two changes from up to down were counted; the repeated down in between added nothing.
    // Reading returns the total and resets it, though the key is still held.
    EXPECT_EQ(PlatInput_KeyHit('S'), 2);
    EXPECT_EQ(PlatInput_KeyHit('S'), 0);
    PlatInput_OnKey('S', false);
    EXPECT_FALSE(PlatInput_KeyDown('S'));
    EXPECT_EQ(PlatInput_KeyHit(-1), 0);
    EXPECT_EQ(PlatInput_KeyHit(PLAT_VK_COUNT), 0);
    EXPECT_FALSE(PlatInput_KeyDown(9999));
    PlatInput_OnKey(9999, true);         // ignored
}

TEST_F(InputTest, SidedModifiersAlsoDriveTheGenericKey) {
    PlatInput_OnKey(VK_LCONTROL, true);
    PlatInput_OnKey(VK_RCONTROL, true);
    EXPECT_TRUE(PlatInput_KeyDown(VK_CONTROL));
    // The right key arrives while the generic one is already down, so two physical presses count
    // as one generic hit. The generic key is released only when both sides are up.
    EXPECT_EQ(PlatInput_KeyHit(VK_CONTROL), 1);
    PlatInput_OnKey(VK_LCONTROL, false);
    EXPECT_TRUE(PlatInput_KeyDown(VK_CONTROL));
    PlatInput_OnKey(VK_RCONTROL, false);
    EXPECT_FALSE(PlatInput_KeyDown(VK_CONTROL));
    PlatInput_OnKey(VK_RSHIFT, true);
    EXPECT_TRUE(PlatInput_KeyDown(VK_SHIFT));
    // The link runs one way: a sided key sets the generic one, never the opposite side.
    EXPECT_FALSE(PlatInput_KeyDown(VK_LSHIFT));
}

TEST_F(InputTest, TypedCharactersComeFromTextAndEditingKeys) {
    // Text arrives as UTF-8 and is queued as code points: C3 A9 becomes 0xE9, and E2 82 AC becomes
    // 0x20AC.
    PlatInput_OnText("a\xC3\xA9\xE2\x82\xAC");     // a, e acute, euro
    PlatInput_OnKey(VK_BACK, true);
    PlatInput_OnKey(VK_BACK, false);
    PlatInput_OnKey(VK_RETURN, true);
    PlatInput_OnKey(VK_ESCAPE, true);
    PlatInput_OnKey('A', true);                    // letters come through text input only
    // The lone lead byte is not kept for the next call, so the 'z' that follows is read as itself.
    PlatInput_OnText("\xC3");                      // a cut sequence is dropped
    PlatInput_OnText("z");
    // Backspace, return and escape queue 8, 13 and 27 on the press, in order with the text. The
    // release of backspace and the 'A' key add nothing.
    const int expect[] = {'a', 0xE9, 0x20AC, 8, 13, 27, 'z'};
    for (int ch : expect) EXPECT_EQ(PlatInput_GetChar(), ch);
    EXPECT_EQ(PlatInput_GetChar(), 0);
}

TEST_F(InputTest, FlushForgetsHitsHeldKeysAndTypedCharacters) {
    PlatInput_OnKey('W', true);
    PlatInput_OnText("xyz");
    // The held state goes too, not just the hit count. That is why the press below counts although
    // no release was ever sent.
    PlatInput_FlushKeys();
    EXPECT_FALSE(PlatInput_KeyDown('W'));
    EXPECT_EQ(PlatInput_KeyHit('W'), 0);
    EXPECT_EQ(PlatInput_GetChar(), 0);
    PlatInput_OnKey('W', true);                    // the next press counts again
    EXPECT_EQ(PlatInput_KeyHit('W'), 1);
}

TEST_F(InputTest, PressAndReleaseInsideOneFrameStillReadAsAPress) {
    PlatInput_OnMouseButton(1, true);
    PlatInput_OnMouseButton(1, false);
    EXPECT_TRUE(PlatInput_MouseDown(1));           // latched for this frame
    // Hits are counted apart from the latch: reading one uses it up, while the down state lasts
    // until the next frame.
    EXPECT_EQ(PlatInput_MouseHit(1), 1);
    EXPECT_EQ(PlatInput_MouseHit(1), 0);
    PlatInput_BeginFrame();
    EXPECT_FALSE(PlatInput_MouseDown(1));
    PlatInput_OnMouseButton(2, true);
    PlatInput_BeginFrame();
    EXPECT_TRUE(PlatInput_MouseDown(2));           // still held across frames
    // Down means held at the start of the frame or pressed during it, so a release shows only
    // after the next BeginFrame.
    PlatInput_OnMouseButton(2, false);
    EXPECT_TRUE(PlatInput_MouseDown(2));           // held at the start of this frame
    PlatInput_BeginFrame();
    EXPECT_FALSE(PlatInput_MouseDown(2));
    EXPECT_FALSE(PlatInput_MouseDown(0));
    EXPECT_FALSE(PlatInput_MouseDown(4));
    EXPECT_EQ(PlatInput_MouseHit(7), 0);
}

TEST_F(InputTest, MousePositionWheelAndFlush) {
    PlatInput_OnMouseMove(120, 45);
    EXPECT_EQ(PlatInput_MouseX(), 120);
    EXPECT_EQ(PlatInput_MouseY(), 45);
    PlatInput_OnWheel(1);
    PlatInput_OnWheel(2);
    // Wheel steps add up within a frame, 1 + 2 = 3, and BeginFrame sets the sum back to zero.
    EXPECT_EQ(PlatInput_MouseZSpeed(), 3);
    PlatInput_BeginFrame();
    EXPECT_EQ(PlatInput_MouseZSpeed(), 0);
    PlatInput_OnMouseButton(3, true);
    // Clears the latch as well as the hits, so the button reads as up at once, without waiting for
    // a new frame.
    PlatInput_FlushMouse();
    EXPECT_FALSE(PlatInput_MouseDown(3));
    EXPECT_EQ(PlatInput_MouseHit(3), 0);
}

}  // namespace
