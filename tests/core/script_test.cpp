// The input script's parser: good lines become actions, bad lines are named and skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core.h"
#include "platform/plat_input.h"

namespace {

TEST(ScriptParse, GoodLines)
{
    // The meaning of a and b depends on the action: key code and 1 for down or 0 for up, mouse x
    // and y, button 1 for left or 2 for right, wheel steps in a. Unused ones are 0.
    struct Case { const char* line; int frame; ScriptOp op; int a, b; const char* text; };
    // A single digit is the key with that character, so 7 is '7', while 27 and 0x1B are key codes.
    // Letters become upper case. A '#' inside a word is kept, as in a#b, but one after a blank
    // starts a comment, and the blanks before it go too.
    const Case cases[] = {
        { "200 key VK_ESCAPE down", 200, SCRIPT_KEY, VK_ESCAPE, 1, "" },
        { "3 key E up", 3, SCRIPT_KEY, 'E', 0, "" },
        { "3 key e down", 3, SCRIPT_KEY, 'E', 1, "" },
        { "3 key 7 down", 3, SCRIPT_KEY, '7', 1, "" },
        { "3 key 27 down", 3, SCRIPT_KEY, 27, 1, "" },
        { "3 key 0x1B down", 3, SCRIPT_KEY, 27, 1, "" },
        { "3 key VK_LCONTROL down", 3, SCRIPT_KEY, VK_LCONTROL, 1, "" },
        { "0 mouse 640 -12", 0, SCRIPT_MOUSE, 640, -12, "" },
        { "1 press left", 1, SCRIPT_PRESS, 1, 0, "" },
        { "1 release right", 1, SCRIPT_RELEASE, 2, 0, "" },
        { "9 wheel -3", 9, SCRIPT_WHEEL, -3, 0, "" },
        { "9 text Hello Snow", 9, SCRIPT_TEXT, 0, 0, "Hello Snow" },
        { "9 text a#b", 9, SCRIPT_TEXT, 0, 0, "a#b" },
        { "10 shot /tmp/out dir/menu.png", 10, SCRIPT_SHOT, 0, 0, "/tmp/out dir/menu.png" },
        { "10 dump state.txt   # after the menu", 10, SCRIPT_DUMP, 0, 0, "state.txt" },
        { "  11\tquit  ", 11, SCRIPT_QUIT, 0, 0, "" },
        { "12 quit\r", 12, SCRIPT_QUIT, 0, 0, "" },
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const std::vector<ScriptAction> got = Script_Parse(c.line, "s.txt", &errors);
        // Each line must give exactly one action; if not, the parser's own message is added to the
        // failure.
        ASSERT_EQ(got.size(), 1u) << c.line << (errors.empty() ? "" : " " + errors[0]);
        EXPECT_TRUE(errors.empty()) << c.line;
        EXPECT_EQ(got[0].frame, c.frame) << c.line;
        EXPECT_EQ(got[0].op, c.op) << c.line;
        EXPECT_EQ(got[0].a, c.a) << c.line;
        EXPECT_EQ(got[0].b, c.b) << c.line;
        EXPECT_EQ(got[0].text, c.text) << c.line;
    }
}

TEST(ScriptParse, BadLinesAreNamedByFileAndLineAndSkipped)
{
    // The dump line has an argument only inside its comment, so it counts as having none. The last
    // frame number is too large for an int and must be refused, not wrapped.
    const char* bad[] = {
        "x key E down", "-1 quit", "5", "5 fly", "5 key NOPE down", "5 key E sideways",
        "5 key E", "5 mouse 1", "5 mouse 1 two", "5 press middle", "5 release", "5 wheel",
        "5 wheel 1.5", "5 text", "5 shot", "5 dump  # no file", "5 quit now", "5 key E down up",
        "99999999999999 quit",
    };
    for (const char* line : bad) {
        std::vector<std::string> errors;
        const std::string text = std::string("# a comment\n\n1 quit\n") + line + "\n2 quit\n";
        const std::vector<ScriptAction> got = Script_Parse(text, "tests/s.txt", &errors);
        ASSERT_EQ(errors.size(), 1u) << line;
        EXPECT_EQ(errors[0].rfind("tests/s.txt:4: ", 0), 0u) << errors[0];
        ASSERT_EQ(got.size(), 2u) << line;   // the lines around it still count
        EXPECT_EQ(got[0].line, 3);
        EXPECT_EQ(got[1].line, 5);
    }
}

TEST(ScriptParse, ActionsRunInFrameOrderThenScriptOrder)
{
    // Sorting must keep the script order within a frame: frames 30, 10, 10, 5 come out as 5, 10,
    // 10, 30 with E still ahead of escape. The error list may be null.
    const std::vector<ScriptAction> got = Script_Parse(
        "30 quit\n10 key E down\n10 key VK_ESCAPE down\n5 mouse 1 2\n", "s", nullptr);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].frame, 5);
    EXPECT_EQ(got[1].a, 'E');
    EXPECT_EQ(got[2].a, VK_ESCAPE);
    EXPECT_EQ(got[3].op, SCRIPT_QUIT);
}

} // namespace
