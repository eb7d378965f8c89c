// The shop's shipped data: the three folder files read by the game's own folder reader with
// every key known and every picture found beside the program, and every conversation the wares
// and the spells, wizards, tutorial and shop start written, below the table's end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/core.h"
#include "core/gfx.h"
#include "flow/flow.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "scenes/scenes.h"
#include "spells/spells.h"
#include "tests/headless_pack.h"

namespace {

// Three tests approach the same three folders, 100, 101 and 102, from different sides. The first
// reads their raw text through Shipped and checks its form line by line. The other two build real
// folders with InvFolder::Create, one to compare the parsed fields with fixed numbers, the other
// to gather the dialog numbers and look them up in the conversations file. Folders live in global
// state, so they are freed before and after each test.
class ShopData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Test_HeadlessWithPack(); }
    void SetUp() override
    {
        Inv_FreeAll();
        Game_Reset_Reason = GAME_RESET_NEW;
        Data_Folder.clear();                // no running copies: the shipped files
    }
    void TearDown() override { Inv_FreeAll(); }
    // The result of the read is not passed on, so a caller has to check for empty text itself.
    static std::string Shipped(int id)
    {
        std::string text;
        PlatFile_ReadAll(std::string(PLAT_INCBIN_PREFIX) + InvFolder::GetOriginalFileName(id), text);
        return text;
    }
};

TEST_F(ShopData, TheFolderFilesUseOnlyKnownKeys)
{
    // The match is exact and case-sensitive, so a new key in a folder file has to be added here
    // too.
    const std::set<std::string> known = {"game_mode", "slot_x", "slot_y", "slot_dx", "slot_dy", "slot_type",
                                         "background_frame", "id", "invobj_category", "img", "scale", "use",
                                         "price", "initial_state", "dialog_help", "dialog_warning", "offs_X",
                                         "offs_Y", "tooltip_id", "tooltip_mode", "tooltip_ox", "tooltip_oy"};
    for (int id : {100, 101, 102}) {
        const std::string text = Shipped(id);
        ASSERT_FALSE(text.empty()) << id;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            // std::getline removes only the line feed. With CRLF endings a blank line would arrive
            // as a lone carriage return, and the check for a closing semicolon would look at the
            // wrong character.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line == "obj_start" || line == "obj_end") continue;
            // The key is everything before the first '=', untrimmed: "price=100;" gives "price",
            // while "price =100;" would give an unknown key.
            const size_t eq = line.find('=');
            ASSERT_NE(eq, std::string::npos) << id << ": " << line;
            EXPECT_TRUE(known.count(line.substr(0, eq))) << id << ": " << line;
            EXPECT_EQ(line.back(), ';') << id << ": " << line;
        }
    }
}

// Run in the game's folder, where the wares' pictures are written beside the program.
TEST_F(ShopData, TheFoldersReadCleanWithEveryPictureFound)
{
    // Create is given zeros, yet folder 100 must come out at 70, 560, so the position has to come
    // from its file.
    const struct { int id, objects, x, y; } folders[] = {{100, 7, 70, 560}, {101, 18, 115, 230}, {102, 6, 115, 400}};
    for (const auto& c : folders) {
        // Whatever the reader prints counts as a complaint, so the captured log must be empty.
        testing::internal::CaptureStdout();
        InvFolder* f = InvFolder::Create(c.id, GAME_MODE_SHOP, 0, 0, 0, 0, 1);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(f, nullptr) << c.id;
        EXPECT_EQ(log, "") << c.id;
        EXPECT_EQ(f->objs_count, c.objects) << c.id;
        EXPECT_EQ(f->gmode, GAME_MODE_SHOP) << c.id;
        EXPECT_EQ(f->x, c.x) << c.id;
        EXPECT_EQ(f->y, c.y) << c.id;
        EXPECT_EQ(f->slot_dx, 950) << c.id;
        EXPECT_EQ(f->slot_dy, 125) << c.id;
        ASSERT_NE(f->background_frame, nullptr) << c.id;
        EXPECT_LE(PlatDraw_ImageHeight(f->background_frame), 125) << "a slot frame fits its row";
        for (int i = 0; i < f->objs_count; ++i) {
            const InvObj* o = f->objs[i];
            // Labels each failure below with folder and object, such as "101/7", since most of
            // these checks carry no message.
            SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(o->id));
            EXPECT_TRUE(o->img_owned) << o->img_filename << " was not found beside the program";
            EXPECT_LE(o->img_dy, PlatDraw_ImageHeight(f->background_frame));
            EXPECT_EQ(o->invobj_category, INV_CAT_SHOP);
            EXPECT_EQ(o->dialog_warning, 94);
            EXPECT_EQ(o->text_offset_X, -7);
            EXPECT_EQ(o->text_offset_Y, 42);
            EXPECT_EQ(o->mandatory, 0);
            EXPECT_GT(o->price, 0);
            EXPECT_GT(o->Tooltip_id, 0);
        }
    }
}

TEST_F(ShopData, EveryConversationTheShopAndTheSpellsStartIsWritten)
{
    std::ifstream in(std::string(GLINTROW_SOURCE_DIR) + "/data/resources/default/conversations.txt");
    ASSERT_TRUE(in.good());
    std::set<int> written;
    std::string line;
    // rfind with position 0 is a starts-with test. The seven skipped characters are "DIALOG ", and
    // atoi stops at the first non-digit after the number.
    while (std::getline(in, line))
        if (line.rfind("DIALOG ", 0) == 0) written.insert(std::atoi(line.c_str() + 7));
    // Numbers that must be written whatever the folders hold. A conversation started from code
    // rather than from a ware's help or tooltip has to be added by hand.
    std::set<int> wanted = {240, 94, 40, 323, 629, 612, 628, 27, 624, 633};
    // Here the capture only keeps the output quiet; the log is dropped.
    testing::internal::CaptureStdout();
    for (int id : {100, 101, 102}) {
        InvFolder* f = InvFolder::Create(id, GAME_MODE_SHOP, 0, 0, 0, 0, 1);
        ASSERT_NE(f, nullptr);
        for (int i = 0; i < f->objs_count; ++i) {
            wanted.insert(f->objs[i]->dialog_help);
            wanted.insert(f->objs[i]->Tooltip_id);
        }
    }
    testing::internal::GetCapturedStdout();
    for (int id : wanted) {
        EXPECT_TRUE(written.count(id)) << "conversation " << id << " is not written";
        EXPECT_LT(id, 700);
    }
}

} // namespace
