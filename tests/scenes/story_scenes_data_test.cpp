// tests/scenes/story_scenes_data_test.cpp — the story's own scenes as the game ships them, read with
// the game's own reader from the embedded scripts and the pictures beside the program: the valley's
// feast at the end and the six help pages. Every rule of the reader kept, every picture, sound and conversation they name there, and
// each scene doing its part of the story.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat.h"
#include "platform/plat_file.h"
#include "scenes/hog.h"
#include "scenes/scenes.h"
#include "tests/headless_pack.h"
#include "tools/scenemaker/rules.h"

namespace {

constexpr int SCENE_FEAST = 12;
constexpr int HELP_PAGES = 6;
constexpr int STORY_SCENES[] = {SCENE_FEAST, 250, 251, 252, 253, 254, 255};
constexpr int READABLE_PX = 16;             // the smallest text a help page shows at 1024 x 768
constexpr float SMALL_SCREEN = 1024.f / 1680.f;

class ShippedStoryScenes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Test_HeadlessWithPack();
        Resource_Folder = "./resources/default/";
        testing::internal::CaptureStdout();
        Conv_LoadAll();
        testing::internal::GetCapturedStdout();
        testing::internal::CaptureStderr();
        Fonts_Load();
        testing::internal::GetCapturedStderr();
    }
    void SetUp() override
    {
        data = std::filesystem::temp_directory_path() / ("glintrow_story_scenes_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data / "player0");
        Data_Folder = data.string();
        PLAYER_CRT = 0;
    }
    void TearDown() override
    {
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
        std::filesystem::remove_all(data);
    }
    // The scene read as the game reads it; what the reader said.
    static std::string Load(int scene)
    {
        testing::internal::CaptureStdout();
        HOGObj::LoadOneHog(scene, Hog_ResolveScriptFile(scene, 0), 0);
        return testing::internal::GetCapturedStdout();
    }
    // Something to find: clickable, counted for completion, not yet found.
    static bool Findable(const HOGObj* o)
    {
        return !o->Finished() && !o->Invisible() &&
               (o->states & (HOG_ST_UNCLICKABLE | HOG_ST_UNHOVERABLE | HOG_ST_NON_MANDATORY)) == 0;
    }
    static bool Starts(const HOGObj* o, int talk) { return o->dialog_if_finished == talk || o->dialog_if_start == talk; }
    std::filesystem::path data;
};

TEST_F(ShippedStoryScenes, KeepEveryRuleOfTheReader)
{
    for (int scene : STORY_SCENES) {
        std::string text;
        ASSERT_TRUE(PlatFile_ReadAll(Incbin_Prefix + HOGObj::HogIdToFileName(scene), text)) << scene;
        for (const std::string& p : maker::ScriptProblems(text, scene)) ADD_FAILURE() << "scene " << scene << ": " << p;
    }
}

TEST_F(ShippedStoryScenes, ShowEveryPictureAndPlayEverySoundTheyName)
{
    for (int scene : STORY_SCENES) {
        EXPECT_EQ(Load(scene), "") << "scene " << scene;
        ASSERT_GT(HOG_Pool_Count, 1) << scene;
        for (int i = 0; i < HOG_Pool_Count; ++i) {
            const HOGObj* o = HOG_Pool[i];
            const std::string at = "scene " + std::to_string(scene) + " object " + std::to_string(o->id) + " (" + o->name + ")";
            if (!o->img_filename.empty()) { EXPECT_TRUE(o->img && o->img_owned) << at << ": " << o->img_filename; }
            if (!o->snd_filename.empty()) { EXPECT_NE(o->sndobj, nullptr) << at << ": " << o->snd_filename; }
        }
    }
}

TEST_F(ShippedStoryScenes, NameOnlyConversationsThatAreThere)
{
    auto has_line = [](int talk) { return ConvLine::FindInDlg(talk, 0) >= 0; };
    for (int scene : STORY_SCENES) {
        Load(scene);
        for (int talk : {Hog_Main_Hint, Hog_Dialog_On_Completion})
            if (talk > 0) { EXPECT_TRUE(has_line(talk)) << "scene " << scene << " names conversation " << talk; }
        for (int i = 0; i < HOG_Pool_Count; ++i) {
            const HOGObj* o = HOG_Pool[i];
            const std::string at = "scene " + std::to_string(scene) + " object " + std::to_string(o->id);
            for (int talk : {o->dialog_if_finished, o->dialog_if_start, o->wait_dialog, o->dialog_if_wrong,
                             o->dialog_if_hint, o->string1})
                if (talk > 0) { EXPECT_TRUE(has_line(talk)) << at << " names conversation " << talk; }
            if (o->string1 > 0) { EXPECT_FALSE(o->txt_string1.empty()) << at << " shows no text"; }
        }
    }
}

// The feast hides two dozen things or more, all counted, shows how many are left, and ends the
// story with the elder's last words once the last is found.
TEST_F(ShippedStoryScenes, TheFeastCountsWhatIsLeftAndEndsTheStory)
{
    Load(SCENE_FEAST);
    EXPECT_TRUE(Hog_Without_Slots);
    int findable = 0, counters = 0;
    std::set<std::string> pictures;
    for (int i = 0; i < HOG_Pool_Count; ++i) {
        const HOGObj* o = HOG_Pool[i];
        if (Findable(o)) {
            ++findable;
            EXPECT_EQ(o->tagged, 1) << o->name << " is not counted";
            EXPECT_TRUE(pictures.insert(o->img_filename).second) << "two things look alike: " << o->img_filename;
        }
        counters += o->string1 == -1;
    }
    EXPECT_GE(findable, 24);
    EXPECT_EQ(counters, 1) << "the number left is shown once";
    const int ending = Hog_Dialog_On_Completion;
    ASSERT_GT(ending, 0);
    const int last = ConvDlgs[ending].lines_count - 1;
    ASSERT_GE(last, 1);
    const int line = ConvLine::FindInDlg(ending, last);
    ASSERT_GE(line, 0);
    EXPECT_EQ(ConvChars[ConvLines[line].char_id].name.rfind("elder", 0), 0u) << "the elder closes the story";
}

// Each help page: a title and four texts, each at a size read with ease on a 1024 x 768 screen and
// inside the box the page gives it, and the page stays until the player turns it.
TEST_F(ShippedStoryScenes, EveryHelpPageReadsAt1024x768)
{
    for (int page = 0; page < HELP_PAGES; ++page) {
        const int scene = HELP_FIRST_SCENE + page;
        Load(scene);
        int titles = 0, texts = 0;
        for (int i = 0; i < HOG_Pool_Count; ++i) {
            const HOGObj* o = HOG_Pool[i];
            if (o->string1 <= 0) continue;
            const std::string at = "page " + std::to_string(scene) + " object " + std::to_string(o->id) + ": " + o->txt_string1;
            if (o->img_handle_mode == 2) {
                ++texts;
                const int font = Font_FitWrapped(o->txt_string1, 35, o->img_dx, o->img_dy);
                Font_Select(font);
                EXPECT_LE(Txt_DrawWrapped(o->txt_string1, 0, 0, o->img_dx, 1, 0), o->img_dy) << at;
                EXPECT_GE(Fonts[font].size * SMALL_SCREEN, READABLE_PX) << at;
            } else {
                ++titles;
                const int font = (int)o->scale;
                EXPECT_GE(Fonts[font].size * SMALL_SCREEN, READABLE_PX) << at;
            }
        }
        EXPECT_EQ(titles, 1) << scene;
        EXPECT_EQ(texts, 4) << scene;
        // a page counted complete would be left at once: something on it is never finished
        int keeps_open = 0;
        for (int i = 0; i < HOG_Pool_Count; ++i)
            keeps_open += !HOG_Pool[i]->Finished() && !(HOG_Pool[i]->states & HOG_ST_NON_MANDATORY);
        EXPECT_GE(keeps_open, 1) << scene;
    }
}

// Every thing to find at the feast can be found on a 1024 x 768 screen: there is a
// point where the engine's own hover picks it, it is 28 pixels across or more, at least 60% of it
// is not hidden behind what is drawn in front, and it stands out from the picture behind it.
TEST_F(ShippedStoryScenes, EveryThingToFindCanBeFoundAt1024x768)
{
    WINDOWED_MODE = 1;
    WIDESCREEN_MODE = 0;
    OS_Horiz_Res = 1920;
    OS_Vert_Res = 1080;
    Screen_Wanted_W = 1024;
    Screen_Wanted_H = 768;
    Gfx_SetMode(1024, 768);
    for (int scene : {SCENE_FEAST}) {
        Load(scene);
        hog_completed = 0;
        const HOGObj* back = Hog_FindById(HOG_BACKGROUND_ID);
        ASSERT_NE(back, nullptr) << scene;
        PlatPixmap back_px;
        ASSERT_TRUE(PlatDraw_ImageToPixmap(back->img, 0, back_px));
        for (int i = 0; i < HOG_Pool_Count; ++i) {
            HOGObj* o = HOG_Pool[i];
            if (!Findable(o)) continue;
            const std::string at = "scene " + std::to_string(scene) + ": " + o->name;
            PlatPixmap px;
            ASSERT_TRUE(PlatDraw_ImageToPixmap(o->img, 0, px)) << at;
            // the object's own pixels on the screen, by its design place and size
            const float k = X_downscale;
            int cx = Hog_Trunc(o->x), cy = Hog_Trunc(o->y);
            Hog_DesignToScreen(cx, cy, o->upscaling);       // where the engine puts its middle
            const int x0 = cx - (int)(o->img_dx * 0.5f * k), y0 = cy - (int)(o->img_dy * 0.5f * k);
            int own = 0, shown = 0, picked = 0, min_x = 1 << 20, max_x = -1, min_y = 1 << 20, max_y = -1;
            double contrast = 0;
            for (int sy = y0; sy < y0 + (int)(o->img_dy * k); ++sy)
                for (int sx = x0; sx < x0 + (int)(o->img_dx * k); ++sx) {
                    const int ix = (int)((sx - x0) / k), iy = (int)((sy - y0) / k);
                    if (ix >= px.w || iy >= px.h || (px.Get(ix, iy) >> 24) < 128) continue;
                    ++own;
                    min_x = std::min(min_x, sx); max_x = std::max(max_x, sx);
                    min_y = std::min(min_y, sy); max_y = std::max(max_y, sy);
                    // hidden where an opaque object drawn in front of it covers the point
                    bool hidden = false;
                    for (int j = 0; j < HOG_Pool_Count && !hidden; ++j) {
                        HOGObj* f = HOG_Pool[j];
                        if (f == o || f->z >= o->z || f->Invisible() || f->img_blend_mode != 0 || f->alpha < 0.5f) continue;
                        f->states &= ~HOG_ST_HOVERED;
                        f->Update_Hovered(sx, sy);
                        hidden = (f->states & HOG_ST_HOVERED) != 0;
                    }
                    if (hidden) continue;
                    ++shown;
                    o->states &= ~HOG_ST_HOVERED;
                    o->Update_Hovered(sx, sy);
                    picked += (o->states & HOG_ST_HOVERED) != 0;
                    const uint32_t a = px.Get(ix, iy);
                    const int bx = (int)(o->x - o->img_dx * 0.5f) + ix, by = (int)(o->y - o->img_dy * 0.5f) + iy;
                    const uint32_t b = back_px.Get(std::clamp(bx, 0, back_px.w - 1), std::clamp(by, 0, back_px.h - 1));
                    contrast += (std::abs((int)((a >> 16) & 255) - (int)((b >> 16) & 255)) +
                                 std::abs((int)((a >> 8) & 255) - (int)((b >> 8) & 255)) +
                                 std::abs((int)(a & 255) - (int)(b & 255))) / 3.0;
                }
            ASSERT_GT(own, 0) << at;
            EXPECT_GT(picked, 0) << at << ": no point where the hover picks it";
            EXPECT_GE(std::max(max_x - min_x, max_y - min_y) + 1, 28) << at << ": too small";
            EXPECT_GE(shown * 10, own * 6) << at << ": hidden behind what is in front of it";
            if (shown > 0) { EXPECT_GE(contrast / shown, 40.0) << at << ": lost in the picture behind it"; }
        }
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
    }
}

} // namespace
