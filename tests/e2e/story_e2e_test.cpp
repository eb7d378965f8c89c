// The real program, headless, from level to level on one data folder. The first start: a name,
// the timed style and Play; the story fades into level 1; the auto-player wins three levels, each
// darkened, counted on the panel, faded out to its castle and faded to black into the next; the game
// quits in level 4. The second start resumes level 4, where nobody plays: the time runs out, the
// lost-life box opens, OK starts the level again with a life fewer; it quits. The third resumes it and
// the auto-player wins it: level 5 starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/plat_draw.h"
#include "tests/e2e/e2e_fixture.h"

namespace fs = std::filesystem;

namespace {

using e2e::Dump;
using e2e::ReadFile;
using KV = std::map<std::string, std::string>;

// The menu's buttons on the 1680 x 1050 screen of the headless desktop, and the resume box's Yes.
constexpr int PLAY_X = 839, PLAY_Y = 989, STYLE_X = 839, STYLE_Y = 822, RESUME_YES_X = 839, RESUME_YES_Y = 495;

std::string Click(int frame, int x, int y)
{
    return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 2) + " press left\n" + std::to_string(frame + 3) + " release left\n";
}

int Int(const KV& d, const char* key) { return std::atoi(d.at(key).c_str()); }

class StoryGameRun : public e2e::RunFixture {
protected:
    int Play(const std::string& script, const std::string& env, int timeout_s)
    {
        return RunGame(script, (tmp / "data").string(), env, timeout_s);
    }
    // Dumps every `step` frames from..to, read back in order.
    std::string Dumps(const char* tag, int from, int to, int step) const
    {
        std::string s;
        for (int f = from; f <= to; f += step) s += std::to_string(f) + " dump " + Path(tag, f) + "\n";
        return s;
    }
    std::vector<KV> Read(const char* tag, int from, int to, int step) const
    {
        std::vector<KV> all;
        for (int f = from; f <= to; f += step) all.push_back(Dump(Path(tag, f)));
        return all;
    }
    std::string Path(const char* tag, int frame) const
    {
        return (tmp / (std::string(tag) + std::to_string(frame) + ".txt")).string();
    }
};

// The index of the first dump at or after `from` that `ok` accepts; -1 when none.
template <class F>
int Find(const std::vector<KV>& all, size_t from, F ok)
{
    for (size_t i = from; i < all.size(); ++i)
        if (!all[i].empty() && ok(all[i])) return (int)i;
    return -1;
}

bool Mode(const KV& d, const char* mode) { return d.at("mode") == mode; }

} // namespace

TEST_F(StoryGameRun, ThreeLevelsWonThroughTheirCastlesALifeLostToTheClockAndTheNextLevelWon)
{
    // ---- the first start: three levels won, quit in the fourth ----
    const std::string first = "60 text Ann\n65 key VK_RETURN down\n66 key VK_RETURN up\n" +
                              Click(120, STYLE_X, STYLE_Y) + Click(140, STYLE_X, STYLE_Y) +
                              Click(160, STYLE_X, STYLE_Y) + Click(180, PLAY_X, PLAY_Y) +
                              Dumps("a", 184, 11000, 2) + "350 shot " + P("fade.png") + "\n1200 shot " +
                              P("won.png") + "\n1700 shot " + P("panel.png") + "\n2550 shot " + P("castle.png") +
                              "\n11001 quit\n";   // as Esc+E, which an open tutorial hint would take
    ASSERT_EQ(Play(first, "GLINTROW_AUTOPLAY=1", 900), 0) << ReadFile(tmp / "err.txt");
    const std::vector<KV> a = Read("a", 184, 11000, 2);
    int at = Find(a, 0, [](const KV& d) { return Mode(d, "GAME_MODE_STORY_FADEOUT"); });
    ASSERT_GE(at, 0) << "the story fades out of the menu";
    // step 5 passes within the frame of Play: the scroll hint's scene has no script and counts as done
    EXPECT_EQ(a[at].at("story_step"), "7");
    at = Find(a, at, [](const KV& d) { return Mode(d, "GAME_MODE_INGAME") && d.at("level") == "1"; });
    ASSERT_GE(at, 0);
    EXPECT_EQ(a[at].at("story_step"), "100");
    for (int won = 1; won <= 3; ++won) {
        SCOPED_TRACE("level " + std::to_string(won));
        const int darkened = Find(a, at, [](const KV& d) { return Mode(d, "GAME_MODE_LEVELWON"); });
        ASSERT_GE(darkened, 0) << "the level is won";
        const int panel = Find(a, darkened, [](const KV& d) { return d.at("dialogs") == "Dlg_WinLevel"; });
        ASSERT_GE(panel, 0) << "the panel opens";
        const int fade = Find(a, panel, [](const KV& d) { return Mode(d, "GAME_MODE_POSTGAME_FADEOUT"); });
        ASSERT_GE(fade, 0) << "the panel closes into the post-game fade";
        EXPECT_GT(Int(a[fade], "money"), Int(a[darkened], "money")) << "the panel's gold is paid";
        const int castle = Find(a, fade, [](const KV& d) { return Mode(d, "GAME_MODE_CASTLE"); });
        ASSERT_GE(castle, 0) << "the castle follows";
        EXPECT_EQ(Int(a[castle], "story_step"), 100 + won);
        const int black = Find(a, castle, [](const KV& d) { return Mode(d, "GAME_MODE_FADE_TO_BLACK"); });
        ASSERT_GE(black, 0) << "the castle fades to black";
        const std::string next = std::to_string(won + 1);
        at = Find(a, black, [&](const KV& d) { return Mode(d, "GAME_MODE_INGAME") && d.at("level") == next; });
        ASSERT_GE(at, 0) << "level " << next << " starts";
    }
    const KV left = a.back();
    ASSERT_EQ(left.at("level"), "4");
    ASSERT_EQ(left.at("mode"), "GAME_MODE_INGAME");

    // ---- the second start: level 4 resumed, nobody plays, the clock takes a life ----
    // the clock runs out within the level's few minutes; the box is answered within a frame or
    // two, so every other frame is dumped
    const std::string second = Click(100, PLAY_X, PLAY_Y) + Click(160, RESUME_YES_X, RESUME_YES_Y) +
                               Dumps("b", 170, 26000, 2) + "26001 quit\n";
    ASSERT_EQ(Play(second, "GLINTROW_AUTOPLAY=2", 1200), 0) << ReadFile(tmp / "err.txt");
    std::vector<KV> b = Read("b", 170, 26000, 2);
    const int resumed = Find(b, 0, [](const KV& d) { return Mode(d, "GAME_MODE_INGAME"); });
    ASSERT_GE(resumed, 0);
    EXPECT_EQ(b[resumed].at("level"), "4");
    EXPECT_EQ(b[resumed].at("tiles_left"), left.at("tiles_left"));
    const int lost = Find(b, resumed, [](const KV& d) {
        return d.at("dialogs") == "Dlg_LoseLife" || d.at("dialogs") == "Dlg_LastLifeLost";
    });
    ASSERT_GE(lost, 0) << "the time runs out";
    const int again = Find(b, lost, [](const KV& d) { return Mode(d, "GAME_MODE_INGAME") && d.at("dialogs").empty(); });
    ASSERT_GE(again, 0) << "OK starts the level again";
    EXPECT_EQ(b[again].at("level"), "4");
    EXPECT_EQ(Int(b[again], "lives"), Int(left, "lives") - 1);
    const KV kept = b.back();

    // ---- the third start: level 4 resumed and won, level 5 starts ----
    const std::string third = Click(100, PLAY_X, PLAY_Y) + Click(160, RESUME_YES_X, RESUME_YES_Y) +
                              Dumps("c", 170, 9000, 5) + "9001 quit\n";
    ASSERT_EQ(Play(third, "GLINTROW_AUTOPLAY=1", 900), 0) << ReadFile(tmp / "err.txt");
    const std::vector<KV> c = Read("c", 170, 9000, 5);
    const int back = Find(c, 0, [](const KV& d) { return Mode(d, "GAME_MODE_INGAME"); });
    ASSERT_GE(back, 0);
    EXPECT_EQ(c[back].at("level"), "4");
    EXPECT_EQ(c[back].at("lives"), kept.at("lives"));
    const int won = Find(c, back, [](const KV& d) { return Mode(d, "GAME_MODE_LEVELWON"); });
    ASSERT_GE(won, 0) << "level 4 is won";
    EXPECT_GE(Find(c, won, [](const KV& d) { return Mode(d, "GAME_MODE_INGAME") && d.at("level") == "5"; }), 0)
        << "level 5 starts";

    for (const char* shot : {"fade.png", "won.png", "panel.png", "castle.png"}) {
        PlatPixmap pm;
        EXPECT_TRUE(PlatDraw_LoadPixmap(P(shot), pm)) << shot;
    }
}

// ---- a real window ------------------------------------------------------------------------------

namespace {

// The mean colour of a rectangle, 0xRRGGBB.
uint32_t Mean(const PlatPixmap& p, int x0, int y0, int w, int h)
{
    long s[3] = {0, 0, 0};
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c) s[c] += (p.Get(x, y) >> (8 * c)) & 0xFF;
    const long n = (long)w * h;
    return (uint32_t)((s[2] / n) << 16 | (s[1] / n) << 8 | (s[0] / n));
}

int Apart(uint32_t a, uint32_t b)
{
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs((int)((a >> (8 * c)) & 0xFF) - (int)((b >> (8 * c)) & 0xFF)));
    return d;
}

} // namespace

// Level 1 won by the auto-player in a real window and headless: the panel's frame, title and chest
// look the same in both, over a board darkened alike.
TEST_F(StoryGameRun, TheRealWindowShowsTheLevelWonPanelAsHeadless)
{
    if (!e2e::Have("Xvfb") || !e2e::Have("xdotool")) GTEST_SKIP() << "needs Xvfb";
    // shots and dumps every 100 frames, kept side by side: the window's frames run on the real clock
    std::string script;
    for (int f = 600; f <= 4000; f += 100)
        script += std::to_string(f) + " dump " + Path("w", f) + "\n" + std::to_string(f) + " shot " +
                  (tmp / ("w" + std::to_string(f) + ".png")).string() + "\n";
    script += "4001 quit\n";
    // the third shot with the panel up: it has faded in by then
    const auto panel_shot = [&](const char* tag) -> std::string {
        int seen = 0;
        for (int f = 600; f <= 4000; f += 100) {
            const KV d = Dump(Path(tag, f));
            if (!d.empty() && d.at("dialogs") == "Dlg_WinLevel" && Mode(d, "GAME_MODE_LEVELWON") && ++seen == 3)
                return (tmp / ("w" + std::to_string(f) + ".png")).string();
        }
        return "";
    };
    ASSERT_EQ(Play(script, "GLINTROW_LEVEL=1 GLINTROW_AUTOPLAY=1 GLINTROW_DESKTOP=1680x1050", 600), 0)
        << ReadFile(tmp / "err.txt");
    const std::string headless_shot = panel_shot("w");
    ASSERT_FALSE(headless_shot.empty()) << "the panel shows headless";
    fs::rename(headless_shot, tmp / "headless.png");
    for (int f = 600; f <= 4000; f += 100) fs::remove(Path("w", f));

    std::string disp;
    const pid_t xvfb = e2e::StartXvfb("1680x1050", disp);
    e2e::WriteFile(tmp / "window.txt", script);
    const pid_t game = e2e::Spawn("env DISPLAY=" + disp + " GLINTROW_LEVEL=1 GLINTROW_AUTOPLAY=1 GLINTROW_SEED=7 "
                                  "GLINTROW_DATA_DIR='" + (tmp / "wdata").string() + "' GLINTROW_SCRIPT='" +
                                  P("window.txt") + "' '" GLINTROW_GAME_BIN "' >'" + P("wout.txt") + "' 2>'" +
                                  P("werr.txt") + "'");
    const bool ended = e2e::WaitFor(tmp / "w4000.txt", 600, [](auto&) { return true; });
    e2e::Stop(game);
    e2e::Stop(xvfb);
    ASSERT_TRUE(ended) << ReadFile(tmp / "werr.txt");
    const std::string window_shot = panel_shot("w");
    ASSERT_FALSE(window_shot.empty()) << "the panel shows in the window";

    PlatPixmap headless, window;
    ASSERT_TRUE(PlatDraw_LoadPixmap(P("headless.png"), headless));
    ASSERT_TRUE(PlatDraw_LoadPixmap(window_shot, window));
    ASSERT_EQ(window.w, headless.w);
    ASSERT_EQ(window.h, headless.h);
    // the panel's frame stands in the middle of the screen: its top band with the title, and its
    // left and right borders; the board around it is darkened
    const int px = (headless.w - 640) / 2, py = (headless.h - 620) / 2;
    EXPECT_LE(Apart(Mean(headless, px, py, 640, 90), Mean(window, px, py, 640, 90)), 24) << "title band";
    EXPECT_LE(Apart(Mean(headless, px, py + 90, 40, 500), Mean(window, px, py + 90, 40, 500)), 24) << "left border";
    EXPECT_LE(Apart(Mean(headless, 0, 0, 200, 200), Mean(window, 0, 0, 200, 200)), 40) << "darkened corner";
}
