// tests/scenes/hog_editor_test.cpp — the developer's scene editor: every key on a selected object,
// the selection keys, saving a copy or the script, the reload, and the panels it draws.
#include "tests/scenes/hog_fixture.h"
#include "tests/scenes/hog_object.h"

#include <functional>
#include <vector>

#include "platform/plat_input.h"

namespace {

// Drives the scene editor through simulated key events and checks the object, selection, files or
// panel texts that result. Press puts the keys into the platform input, runs one editor pass and
// lets them go, so each call stands for a single frame. The editor acts on the pool slot in
// Hog_EditorSelIdx, which a test must set first, with -1 for no selection. These editor switches
// are globals, so SetUp sets them and TearDown turns the editor off and clears the selection.
class HogEditorTest : public HogTest {
protected:
    void SetUp() override
    {
        HogTest::SetUp();
        Hog_EditorOn = 1;
        Hog_EditorInfo = 0;
        Hog_Jigsaw_On = 0;
        // The buttons outlast a single test, so they are made only when they are not there yet.
        if (!hog_btns[HOG_BTN_HINT]) Hog_CreateButtons();
        PlatInput_FlushKeys();
    }
    void TearDown() override
    {
        PlatInput_FlushKeys();
        Hog_EditorOn = 0;
        Hog_EditorSelIdx = Hog_EditorSelId = -1;
        HogTest::TearDown();
    }
    // One frame of the editor with a key pressed, the keys in `held` held through it.
    static void Press(int vk, std::vector<int> held = {})
    {
        for (int h : held) PlatInput_OnKey(h, true);
        if (vk) PlatInput_OnKey(vk, true);
        Hog_EditorKeys();
        if (vk) PlatInput_OnKey(vk, false);
        for (int h : held) PlatInput_OnKey(h, false);
        PlatInput_FlushKeys();
    }
};

TEST_F(HogEditorTest, EveryKeyOnTheSelectedObject)
{
    using Set = std::function<void(HOGObj&)>;
    using Check = std::function<void(const HOGObj&)>;
    // For cases that start from the test object as it is made: at 400, 300, with scale 1 and angle
    // 0.
    const Set none = [](HOGObj&) {};
    // Each row has the key, the keys held with it, a change made before the press and the check
    // after one editor pass. Values near a limit show the clamp or wrap: 358 + 5 is 363 and
    // becomes 3, and 0.02 less a step stops at 0. R opens a range of 50 only when none is set: R
    // with Right gives 51 in the same pass, while a width of 3 counts as open and leaves the
    // height at 0. With R or T held, the arrows must not move the object.
    const struct { const char* what; int vk; std::vector<int> held; Set set; Check check; } cases[] = {
        { "A grows", 'A', {}, none, [](const HOGObj& o) { EXPECT_NEAR(o.scale, 1.05f, 1e-5); } },
        { "Z shrinks, not below 0", 'Z', {}, [](HOGObj& o) { o.scale = 0.02f; }, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.scale, 0); } },
        { "numpad 1 turns by 5", VK_NUMPAD1, {}, none, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.angle, 5); } },
        { "Ctrl numpad 1 by 1", VK_NUMPAD1, {VK_LCONTROL}, none, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.angle, 1); } },
        { "numpad 2 back", VK_NUMPAD2, {}, none, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.angle, -5); } },
        { "numpad 4 wraps past 360", VK_NUMPAD4, {}, [](HOGObj& o) { o.part_direction = 358; },
          [](const HOGObj& o) { EXPECT_EQ(o.part_direction, 3); } },
        { "numpad 5", VK_NUMPAD5, {VK_LCONTROL}, [](HOGObj& o) { o.part_direction = 90; },
          [](const HOGObj& o) { EXPECT_EQ(o.part_direction, 89); } },
        { "Insert up to 1", VK_INSERT, {}, [](HOGObj& o) { o.alpha = 0.98f; }, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.alpha, 1); } },
        { "Delete down to 0", VK_DELETE, {}, [](HOGObj& o) { o.alpha = 0.03f; }, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.alpha, 0); } },
        { "numpad + brightens", VK_ADD, {}, none, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.adjust_rgb, 0.5f); } },
        { "numpad - not below 0", VK_SUBTRACT, {}, [](HOGObj& o) { o.adjust_rgb = 0.25f; },
          [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.adjust_rgb, 0); } },
        { "numpad * up to 6", VK_MULTIPLY, {}, [](HOGObj& o) { o.adjust_coloring = 6; },
          [](const HOGObj& o) { EXPECT_EQ(o.adjust_coloring, 6); } },
        { "numpad / down to 0", VK_DIVIDE, {}, none, [](const HOGObj& o) { EXPECT_EQ(o.adjust_coloring, 0); } },
        { "Up", VK_UP, {}, none, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.y, 299); } },
        { "Ctrl Down by 10", VK_DOWN, {VK_LCONTROL}, none, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.y, 310); } },
        { "Left", VK_LEFT, {}, none, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.x, 399); } },
        { "Right", VK_RIGHT, {}, none, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.x, 401); } },
        { "Home up", VK_HOME, {}, none, [](const HOGObj& o) { EXPECT_EQ(o.z, 21); } },
        { "Home stops at the last level", VK_HOME, {}, [](HOGObj& o) { o.Remove_From_ZList(); o.z = 127; o.Insert_ZList_Last(); },
          [](const HOGObj& o) { EXPECT_EQ(o.z, 127); EXPECT_EQ(GObj_LevelCount(127), 1); } },
        { "End down", VK_END, {}, none, [](const HOGObj& o) { EXPECT_EQ(o.z, 19); EXPECT_EQ(GObj_LevelCount(19), 1); } },
        { "End stops at 0", VK_END, {}, [](HOGObj& o) { o.Remove_From_ZList(); o.z = 0; o.Insert_ZList_Last(); },
          [](const HOGObj& o) { EXPECT_EQ(o.z, 0); } },
        { "Y hides", 'Y', {}, none, [](const HOGObj& o) { EXPECT_TRUE(o.Invisible()); } },
        { "Y shows", 'Y', {}, [](HOGObj& o) { o.states |= HOG_ST_INVISIBLE; }, [](const HOGObj& o) { EXPECT_FALSE(o.Invisible()); } },
        { "V ghosts", 'V', {}, [](HOGObj& o) { o.Editor_alpha = 1; }, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.Editor_alpha, 0.25f); } },
        { "V back", 'V', {}, [](HOGObj& o) { o.Editor_alpha = 0.25f; }, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.Editor_alpha, 1); } },
        { "Ctrl O takes the place as home", 'O', {VK_LCONTROL}, [](HOGObj& o) { o.x = 512.7f; o.scale = 2; },
          [](const HOGObj& o) { EXPECT_EQ(o.x_orig, 512); EXPECT_FLOAT_EQ(o.scale_orig, 2); } },
        { "O goes home", 'O', {}, [](HOGObj& o) { o.x = 512; o.scale = 2; },
          [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.x, 400); EXPECT_FLOAT_EQ(o.scale, 1); } },
        { "R opens a range", 0, {'R'}, none, [](const HOGObj& o) { EXPECT_EQ(o.rnd_dx, 50); EXPECT_EQ(o.rnd_dy, 50); } },
        { "R Right widens", VK_RIGHT, {'R'}, none, [](const HOGObj& o) { EXPECT_EQ(o.rnd_dx, 51); EXPECT_FLOAT_EQ(o.x, 400); } },
        { "R Up narrows", VK_UP, {'R'}, [](HOGObj& o) { o.rnd_dy = 0; o.rnd_dx = 3; },
          [](const HOGObj& o) { EXPECT_EQ(o.rnd_dy, 0); EXPECT_FLOAT_EQ(o.y, 300); } },
        { "T Up grows", VK_UP, {'T'}, none, [](const HOGObj& o) { EXPECT_NEAR(o.scale, 1.05f, 1e-5); EXPECT_FLOAT_EQ(o.y, 300); } },
        { "Tab turns by the pointer", 0, {VK_TAB}, none, [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.angle, 700 % 360); } },
        { "Shift follows the pointer", 0, {VK_LSHIFT}, none,
          [](const HOGObj& o) { EXPECT_FLOAT_EQ(o.x, 700 - 20); EXPECT_FLOAT_EQ(o.y, 200 - 10); } },
    };
    for (const auto& c : cases) {
        HOGObj* o = Hog_TestObject(1);
        // The level is set before the insert, which files the object under its z. Rows that need
        // another level take the object out, change z and insert it again, so that the list and
        // the field agree.
        o->z = 20;
        o->Insert_ZList_Last();
        Hog_EditorSelIdx = 0;
        Mouse_X = 700;
        Mouse_Y = 200;
        // The row's change comes after the common set-up, so it can override the level, and before
        // the press, so the key acts on it.
        c.set(*o);
        Press(c.vk, c.held);
        // Adds the row's name to a failure reported from inside its check.
        SCOPED_TRACE(c.what);
        c.check(*o);
        Hog_FreeObjects();
        // The pool count goes back to 0 so that the next row's object lands in slot 0, the one
        // selected above.
        HOG_Pool_Count = 0;
    }
}

TEST_F(HogEditorTest, SelectionKeys)
{
    // The objects with ids 10, 11 and 12 take slots 0, 1 and 2, so a selected index of 2 must come
    // with id 12.
    for (int i = 0; i < 3; ++i) Hog_TestObject(10 + i);
    Hog_EditorSelIdx = -1;
    Press(VK_NEXT);
    EXPECT_EQ(Hog_EditorSelIdx, 2) << "Page Down without a selection takes the last";
    EXPECT_EQ(Hog_EditorSelId, 12);
    Press(VK_PRIOR);
    EXPECT_EQ(Hog_EditorSelIdx, 0) << "Page Up after the last comes round";
    // Page Down steps towards slot 0, and from slot 0 it comes round to the last one, 2.
    Press(VK_NEXT);
    EXPECT_EQ(Hog_EditorSelIdx, 2);
    // The info mode starts at 0 from SetUp and goes through three values, so the third press
    // brings it back to 0.
    for (int want : {1, 2, 0}) {
        Press('I');
        EXPECT_EQ(Hog_EditorInfo, want);
    }
    // without a selection the object keys touch nothing
    Hog_EditorSelIdx = -1;
    Press('A');
    Press('Y');
    // With an object touched by mistake, A would leave a scale of 1.05 and Y would hide it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(HOG_Pool[i]->scale, 1);
        EXPECT_FALSE(HOG_Pool[i]->Invisible());
    }
}

TEST_F(HogEditorTest, SWritesACopyCtrlSTheScriptAndLReloads)
{
    Write("images/hog/hog_005.txt", Block("id=1; pos_x=100; pos_y=100; states=0;"));
    ASSERT_EQ(Hog_Start(5, 0), 1);
    Hog_EditorOn = 1;
    Hog_EditorSelIdx = 0;
    // GoogleTest allows one capture of standard output at a time, so each capture here is ended
    // before the next one starts.
    testing::internal::CaptureStdout();
    Press('S');
    // P saves a copy just as S does. The second copy takes the next free number, 001, and does not
    // replace the first.
    Press('P');
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::exists(dir / "images" / "hog" / "hog_005.saved_000.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "images" / "hog" / "hog_005.saved_001.txt"));
    // Moves the object from 100 to 101 after the copies were saved, so the script written next
    // differs from them.
    Press(VK_RIGHT);
    testing::internal::CaptureStdout();
    Press('S', {VK_LCONTROL});
    testing::internal::GetCapturedStdout();
    std::string script;
    ASSERT_TRUE(PlatFile_ReadAll("./images/hog/hog_005.txt", script));
    // The place is written with six decimals, so the search text must have them too.
    EXPECT_NE(script.find("pos_x=101.000000"), std::string::npos) << script;

    testing::internal::CaptureStdout();
    // Plain L reads the script, which now holds 101, and must keep both the scene number and the
    // editor switched on. With Ctrl held it reads the saved copy 000 instead.
    Press('L');
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("HOG loaded from file ./images/hog/hog_005.txt"), std::string::npos) << out;
    EXPECT_EQ(hog_crt, 5);
    EXPECT_EQ(Hog_EditorOn, 1);
    ASSERT_EQ(HOG_Pool_Count, 1);
    EXPECT_FLOAT_EQ(HOG_Pool[0]->x, 101);
    testing::internal::CaptureStdout();
    Press('L', {VK_LCONTROL});
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("HOG loaded from file ./images/hog/hog_005.saved_000.txt"), std::string::npos) << out;
    Hog_Exit(0, 1);
}

TEST_F(HogEditorTest, PanelsStayOnTheScreen)
{
    // Whatever the font loading prints to standard error is caught and dropped, as it is not part
    // of the test.
    testing::internal::CaptureStderr();
    Fonts_Load();
    testing::internal::GetCapturedStderr();
    std::vector<PlatTextCall> texts;
    PlatDraw_TextRecord = &texts;
    // A panel placed straight at this object would run off the right and bottom edges, so it has
    // to be moved back in.
    HOGObj* o = Hog_TestObject(42, 1670, 1040);  // near the bottom right corner
    o->name = "frost bell";
    Hog_EditorSelIdx = 0;
    Hog_EditorInfo = 2;
    Mouse_X = Mouse_Y = 0;
    Hog_DrawObjectInfo(o);
    // Stops the test here if nothing was drawn, since the next check reads the first text.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "frost bell");
    for (const auto& t : texts) {
        EXPECT_GE(t.x, 0);
        // The limit is 344 pixels in from the right edge: on a screen 1680 wide, no text may start
        // beyond 1336, well left of the object at 1670.
        EXPECT_LE(t.x, screen_dx - 350 + 5 + 1);
        EXPECT_LE(t.y, screen_dy);
    }
    texts.clear();
    // With the first object the pool now holds 201, and 201 texts are expected. The list must
    // still fit the height of the screen, however many objects there are.
    for (int i = 0; i < 200; ++i) Hog_TestObject(i);
    Hog_DrawDebugInfo();
    EXPECT_EQ(texts.size(), 201u);
    for (const auto& t : texts) EXPECT_LE(t.y, screen_dy);
    // The record points at a local vector and the shared TearDown does not clear this pointer, so
    // it must be dropped before the vector goes away.
    PlatDraw_TextRecord = nullptr;
}

} // namespace
