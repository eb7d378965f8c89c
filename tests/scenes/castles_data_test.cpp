// tests/scenes/castles_data_test.cpp — the castles the game ships, read with the game's own readers
// from the program's embedded files and the pictures beside it: every picture there, every rule of
// the readers kept, each part of a folder a hidden object of its castle's scene with the same
// castle number, every layer of parts reachable, the conversations the parts name present, and the
// mini-game events on the parts exactly as the story hands them out, in order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat.h"
#include "platform/plat_file.h"
#include "scenes/hog.h"
#include "scenes/inv.h"
#include "scenes/scenes.h"
#include "tests/headless_pack.h"
#include "tools/scenemaker/rules.h"

namespace {

struct Castle {
    int castle, scene, folder;              // folder 0: a backdrop without parts
    int first_event, events;                // its slice of EVENTS, bought layer by layer
};
// The castles that ship, in the story's order.
constexpr Castle CASTLES_MADE[] = {{1, 1, 1, 0, 3}, {2, 6, 6, 3, 3}, {3, 3, 3, 6, 3}, {4, 4, 4, 9, 3}};
constexpr int    STORY_CASTLES = 6;         // castles with parts: the story ends after the sixth

// The mini-game events, in the order the story hands them out.
constexpr int EVENTS[] = {3417, 3461, 3478, 3484, 3498, 3507, 3512, 3524, 3536, 3548,
                          3572, 3596, 3599, 3608, 3611, 3614, 3617, 3656, 3698};
constexpr int CASTLE_TALKS_FIRST = 400, CASTLE_TALKS_LAST = 499;

class ShippedCastles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Test_HeadlessWithPack();
        Resource_Folder = "./resources/default/";
        testing::internal::CaptureStdout();
        Conv_LoadAll();
        testing::internal::GetCapturedStdout();
    }
    void SetUp() override
    {
        data = std::filesystem::temp_directory_path() / ("glintrow_castles_" + std::to_string(::getpid()));
        std::filesystem::create_directories(data / "player0");
        Data_Folder = data.string();
        PLAYER_CRT = 0;
        Inv_FreeAll();
    }
    void TearDown() override
    {
        Hog_FreeObjects();
        HOG_Pool_Count = 0;
        Inv_FreeAll();
        std::filesystem::remove_all(data);
    }
    // The scene read as a castle is; what the reader said.
    static std::string Load(int scene)
    {
        testing::internal::CaptureStdout();
        HOGObj::LoadOneHog(scene, Hog_ResolveScriptFile(scene, 0), 1);
        return testing::internal::GetCapturedStdout();
    }
    static InvFolder* Folder(int id)
    {
        testing::internal::CaptureStdout();
        InvFolder* f = InvFolder::Create(id, -1, 0, 0, 0, 0, 0);
        testing::internal::GetCapturedStdout();
        return f;
    }
    std::filesystem::path data;
};

TEST_F(ShippedCastles, KeepEveryRuleOfTheReaders)
{
    for (const Castle& c : CASTLES_MADE) {
        std::string text;
        ASSERT_TRUE(PlatFile_ReadAll(Incbin_Prefix + HOGObj::HogIdToFileName(c.scene), text)) << c.scene;
        for (const std::string& p : maker::ScriptProblems(text, c.scene)) ADD_FAILURE() << "scene " << c.scene << ": " << p;
        if (c.folder == 0) continue;
        ASSERT_TRUE(PlatFile_ReadAll(Incbin_Prefix + InvFolder::GetOriginalFileName(c.folder), text)) << c.folder;
        for (const std::string& p : maker::FolderProblems(text, c.folder)) ADD_FAILURE() << "folder " << c.folder << ": " << p;
    }
}

TEST_F(ShippedCastles, ShowEveryPictureTheyName)
{
    for (const Castle& c : CASTLES_MADE) {
        EXPECT_EQ(Load(c.scene), "") << "scene " << c.scene;
        EXPECT_TRUE(Hog_Castle_On) << c.scene;
        EXPECT_EQ(Hog_Castle_Id, c.castle);
        ASSERT_GT(HOG_Pool_Count, 1);
        for (int i = 0; i < HOG_Pool_Count; ++i) {
            const HOGObj* o = HOG_Pool[i];
            EXPECT_TRUE(o->img && o->img_owned) << "scene " << c.scene << " object " << o->id << " (" << o->name
                                               << "): " << o->img_filename;
        }
        if (c.folder == 0) continue;
        const InvFolder* f = Folder(c.folder);
        ASSERT_NE(f, nullptr);
        EXPECT_NE(f->background_frame, nullptr) << f->background_filename;
        for (int i = 0; i < f->objs_count; ++i)
            EXPECT_TRUE(f->objs[i]->img && f->objs[i]->img_owned) << "folder " << c.folder << " part " << f->objs[i]->id
                                                                  << ": " << f->objs[i]->img_filename;
    }
}

TEST_F(ShippedCastles, BuildEachPartOnItsOwnCastleLayerByLayer)
{
    for (const Castle& c : CASTLES_MADE) {
        if (c.folder == 0) continue;
        Load(c.scene);
        const InvFolder* f = Folder(c.folder);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->folder_type, INV_FOLDER_CASTLE);
        EXPECT_EQ(f->castle_id, c.castle) << "the folder and its scene name the same castle";
        EXPECT_EQ(f->castle_id, Hog_Castle_Id);
        EXPECT_EQ(f->current_layer, 1);
        EXPECT_EQ(f->slot_type, INV_SLOT_BOTTOM | INV_SLOT_AUTO);
        std::set<int> layers;
        for (int i = 0; i < f->objs_count; ++i) {
            const InvObj* o = f->objs[i];
            const std::string at = "folder " + std::to_string(c.folder) + " part " + std::to_string(o->id);
            EXPECT_EQ(o->use, INV_USE_CASTLE) << at;
            EXPECT_EQ(o->invobj_category, INV_CAT_CASTLE) << at;
            EXPECT_GT(o->GemCost + o->AmuletCost, 0) << at << " costs nothing";
            layers.insert(o->layer);
            const HOGObj* h = Hog_FindById(o->result_obj);
            ASSERT_NE(h, nullptr) << at << ": result_object " << o->result_obj << " is not in scene " << c.scene;
            EXPECT_TRUE(h->Invisible()) << at << ": hidden until bought";
            EXPECT_FALSE(h->Finished()) << at;
            EXPECT_EQ(h->fading_type, 7) << at << ": fades in when bought";
            bool grouped = false;
            for (int k = 0; k < HOG_Pool_Count; ++k) grouped |= HOG_Pool[k]->group_id == o->group;
            EXPECT_TRUE(grouped) << at << ": group " << o->group << " names no object of its scene";
            for (int talk : {o->Tooltip_id, o->dialog_warning, o->dialog_help}) {
                EXPECT_GE(talk, CASTLE_TALKS_FIRST) << at;
                EXPECT_LE(talk, CASTLE_TALKS_LAST) << at;
                EXPECT_GE(ConvLine::FindInDlg(talk, 0), 0) << at << ": conversation " << talk << " is missing";
            }
        }
        // the layers run 1, 2, ... without a gap, so buying every part of one opens the next
        int expect = 1;
        for (int l : layers) EXPECT_EQ(l, expect++) << "folder " << c.folder;
        EXPECT_GE(layers.size(), 3u) << "folder " << c.folder;
        EXPECT_LE(layers.size(), 4u) << "folder " << c.folder;
        EXPECT_GE(f->objs_count, 10) << "folder " << c.folder;
        EXPECT_LE(f->objs_count, 14) << "folder " << c.folder;
    }
}

TEST_F(ShippedCastles, HandOutTheMiniGameEventsInTheStorysOrder)
{
    size_t handed = 0;
    int castles = 0, next = 0;
    for (const Castle& c : CASTLES_MADE) {
        if (c.folder == 0) continue;
        ++castles;
        // the castles' slices follow one another through the table
        EXPECT_GE(c.first_event, next) << "castle " << c.castle;
        next = c.first_event + c.events;
        const InvFolder* f = Folder(c.folder);
        ASSERT_NE(f, nullptr);
        // parts are bought layer by layer: the events come in that order
        std::vector<const InvObj*> parts(f->objs, f->objs + f->objs_count);
        std::stable_sort(parts.begin(), parts.end(), [](const InvObj* a, const InvObj* b) { return a->layer < b->layer; });
        std::vector<int> events;
        for (const InvObj* o : parts)
            if (o->special_event_when_clicked != 0) events.push_back(o->special_event_when_clicked);
        ASSERT_LE(next, (int)std::size(EVENTS));
        EXPECT_EQ(events, std::vector<int>(EVENTS + c.first_event, EVENTS + next)) << "castle " << c.castle;
        EXPECT_GE(events.size(), 3u) << "castle " << c.castle << ": three events a castle keep the mini-games opening steadily";
        handed += events.size();
    }
    if (castles == STORY_CASTLES) {
        EXPECT_EQ(handed, std::size(EVENTS));
    }
}

} // namespace
