// tests/scenes/scenemaker_test.cpp — the scene maker: the rules it holds every file to (a file that
// would lose data in the game's readers is refused, and the message names the object), a scene it
// makes reads back through the game's own readers as described, and two makings are the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/plat.h"
#include "scenes/hog.h"
#include "scenes/inv.h"
#include "tools/scenemaker/build.h"
#include "tools/scenemaker/draw.h"
#include "tools/scenemaker/rules.h"

namespace {

// Three routes are tested here. Raw text goes straight to the two rule checkers, with this helper
// wrapping keys in an object block and only the first complaint being read. Whole descriptions go
// through ParseScene and BuildScene, and the resulting Output is searched as text, compared with a
// second making, or parsed back by InvFolder. Single pieces are drawn on a bare canvas and
// measured by their alpha. The fixture starts the platform once, headless, before any of its tests
// build a scene.
std::string Obj(const std::string& keys) { return "obj_start\r\n" + keys + "\r\nobj_end\r\n"; }

// The first problem found, or "" when there is none.
std::string FirstScriptProblem(const std::string& text, int id = 1)
{
    const auto p = maker::ScriptProblems(text, id);
    // Turning an empty list into "" lets one table hold clean and faulty texts alike. Only the
    // front entry is returned, so a case with two faults is judged by whichever is reported first.
    return p.empty() ? "" : p.front();
}

std::string FirstFolderProblem(const std::string& text, int id = 1)
{
    const auto p = maker::FolderProblems(text, id);
    return p.empty() ? "" : p.front();
}

// An empty expect demands no problem at all, while any other value need only occur somewhere in
// the message, so the wording around it may change.
struct RuleCase {
    const char* what;
    std::string text;
    const char* expect;                     // a piece of the first problem; "" none
};

TEST(SceneRules, ScriptsThatWouldLoseDataAreNamed)
{
    // A complete header, so that the object block is the only thing that differs between the cases
    // using it. The set_main_hint case leaves it out on purpose: with main_hint= already in the
    // header, the one inside the object's key would no longer be the first found.
    const std::string head = "\r\ncastle_on\r\ncastle_id=1;\r\nmain_hint=-1;\r\n";
    // With the two bytes of the line break before it, castle_on starts at offset 1102, past the
    // first 1024 bytes.
    const std::string padding(1100, ' ');
    // Many of these faults come from a key being part of a longer one: "id=" also matches inside
    // "group_id=3", so group_id is harmless only after the real id. For the block that is too
    // long, the expected piece stops after the digit 2, which leaves the rest of the message open.
    const RuleCase cases[] = {
        {"a clean script", head + Obj("id=1; group_id=1; name=gate; img=a.png;"), ""},
        {"group_id before id", head + Obj("group_id=3; id=1; name=gate;"), "object 1 (gate): id= is found first inside group_id="},
        {"the sound before the name", head + Obj("id=2; snd_filename=a.ogg; name=bell;"),
         "object 2 (bell): name= is found first inside snd_filename="},
        {"a block too long", head + Obj("id=3; name=long; img=" + std::string(2100, 'a') + ".png;"),
         "object 3 (long): 2"},
        {"a header word in a name near the top", head + Obj("id=4; name=hint_on_board;"),
         "object 4 (hint_on_board): the header word hint_on"},
        {"a header word beyond the first kilobyte", "\r\n" + padding + "castle_on\r\n" + Obj("id=5; name=x;"),
         "the header word castle_on lies beyond"},
        {"an object key taken for the header's", "\r\ncastle_on\r\n" + Obj("id=6; name=y; set_main_hint=3;"),
         "object 6 (y): the header key main_hint="},
        {"no obj_end", head + "obj_start\r\nid=7; name=z;\r\n", "no obj_end"},
    };
    for (const RuleCase& c : cases) {
        const std::string p = FirstScriptProblem(c.text);
        if (std::string(c.expect).empty()) EXPECT_EQ(p, "") << c.what;
        else EXPECT_NE(p.find(c.expect), std::string::npos) << c.what << ": " << p;
    }
    // 256 is the first number past the range. The header alone is enough text, since the range
    // message must come before any other.
    EXPECT_NE(FirstScriptProblem(head, 256).find("scene 256 is outside 0..255"), std::string::npos);
}

TEST(SceneRules, FoldersThatWouldLoseDataAreNamed)
{
    const std::string head = "folder_type=2;\r\ncastle_id=1;\r\n";
    // Folder objects are named by their picture, where script objects go by name=. The clean row
    // shows the accepted order, with id before BDP_id and tooltip_id, and use before result_use;
    // it also shows that offs_X counts only with its capital. The last row drops the shared header
    // so that castle_id= occurs nowhere but in the object.
    const RuleCase cases[] = {
        {"a clean folder", head + Obj("id=1; img=a.png; use=4; result_use=0; BDP_id=-1; tooltip_id=400; offs_X=8;"), ""},
        {"BDP_id before id", head + Obj("BDP_id=-1; id=1; img=b.png;"), "object 1 (b.png): id= is found first inside BDP_id="},
        {"tooltip_id before id", head + Obj("tooltip_id=400; id=2; img=c.png;"), "inside tooltip_id="},
        {"result_use before use", head + Obj("id=3; img=d.png; result_use=1; use=4;"), "use= is found first inside result_use="},
        {"a price offset in lower case", head + Obj("id=4; img=e.png; offs_x=8;"), "object 4 (e.png): offs_x= is not read"},
        {"a header key inside an object", "slot_x=5;\r\n" + Obj("id=5; img=f.png; castle_id=2;"), "castle_id= is found first outside"},
    };
    for (const RuleCase& c : cases) {
        const std::string p = FirstFolderProblem(c.text);
        if (std::string(c.expect).empty()) EXPECT_EQ(p, "") << c.what;
        else EXPECT_NE(p.find(c.expect), std::string::npos) << c.what << ": " << p;
    }
    EXPECT_NE(FirstFolderProblem(head, 150).find("folder 150 is outside 0..149"), std::string::npos);
}

class SceneMaker : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Set before PlatSys_Init so that the variable is already in the environment when the
        // platform starts.
        setenv("GLINTROW_HEADLESS", "1", 1);
        PlatSys_Init();
    }
    // Runs a description through both stages and returns false if either fails. The errors string
    // is handed to both and not cleared here, so a test that calls this again after a failure
    // clears it first.
    static bool Make(const std::string& description, maker::Output& out, std::string& errors)
    {
        maker::Scene s;
        // A description that fails to parse stops here, so BuildScene never works on a half-filled
        // scene.
        if (!maker::ParseScene(description, "test.txt", s, errors)) return false;
        return maker::BuildScene(s, out, errors);
    }
};

// Tests append further part lines to this text, so it must end with a line break. Its numbers are
// repeated in the folder test's expectations, and the order of the parts matters too: the wall is
// index 0 and the cap index 1, whatever their ids.
const std::string SMALL_CASTLE =
    "scene id=3 castle=3 folder=3 images=test title=Test_hill gems_short=20 amulets_short=21\n"
    "backdrop sky=2 moon=0 trees=0 snow=0\n"
    "part id=1 layer=1 kind=wall x=600 y=800 w=200 h=150 gems=10 tip=11 event=3417 name=Low_wall\n"
    "part id=2 layer=2 kind=roof x=600 y=650 w=120 h=140 gems=20 amulets=1 tip=12 name=Cap\n"
    "life kind=window x=600 y=700 part=1\n"
    "life kind=smoke x=600 y=560 part=2\n";

TEST_F(SceneMaker, RefusesAFileThatWouldLoseDataAndNamesTheObject)
{
    maker::Output out;
    std::string errors;
    // the first part's picture is named with a header word, near the top of the script
    const std::string bad = "scene id=3 castle=3 folder=3 images=test\n"
                            "part id=3 layer=1 kind=tower x=900 y=800 w=80 h=200 gems=5 name=castle_on_tower\n";
    EXPECT_FALSE(Make(bad, out, errors));
    // The object's name is shown with spaces for underscores, while the header word keeps its
    // underscore as it stands in the script.
    EXPECT_NE(errors.find("object 3 (castle on tower): the header word castle_on"), std::string::npos) << errors;
    errors.clear();
    // The castle in front is one that other tests build successfully, so the added line is what
    // causes the refusal.
    EXPECT_FALSE(Make(SMALL_CASTLE + "part id=4 layer=1 kind=windmill x=1 y=1 w=9 h=9 name=Mill\n", out, errors));
    EXPECT_NE(errors.find("part 4 (Mill): no part kind \"windmill\""), std::string::npos) << errors;
}

TEST_F(SceneMaker, MakesTheSameBytesTwice)
{
    maker::Output a, b;
    std::string errors;
    // Both makings must succeed before anything is compared, because two empty outputs would also
    // be equal.
    ASSERT_TRUE(Make(SMALL_CASTLE, a, errors)) << errors;
    ASSERT_TRUE(Make(SMALL_CASTLE, b, errors)) << errors;
    EXPECT_EQ(a.script, b.script);
    EXPECT_EQ(a.folder, b.folder);
    // Fatal on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(a.pictures.size(), b.pictures.size());
    for (size_t i = 0; i < a.pictures.size(); ++i) {
        EXPECT_EQ(a.pictures[i].path, b.pictures[i].path);
        const auto& pa = a.pictures[i].img.px;
        const auto& pb = b.pictures[i].img.px;
        ASSERT_EQ(pa.size(), pb.size()) << a.pictures[i].path;
        bool same = true;
        // Channels are compared exactly, with no tolerance. The loop stops at the first
        // difference, so a changed picture gives one failure with its path and not one for each
        // pixel.
        for (size_t k = 0; k < pa.size() && same; ++k)
            same = pa[k].r == pb[k].r && pa[k].g == pb[k].g && pa[k].b == pb[k].b && pa[k].a == pb[k].a;
        EXPECT_TRUE(same) << a.pictures[i].path;
    }
}

TEST_F(SceneMaker, WritesAFolderTheGameReadsBackAsDescribed)
{
    maker::Output out;
    std::string errors;
    ASSERT_TRUE(Make(SMALL_CASTLE, out, errors)) << errors;
    // The folder number is written plainly, the script number padded to three digits: 3 becomes
    // folder3 but hog_003.
    EXPECT_EQ(out.folder_path, "images/inventory/folder3_orig.txt");
    EXPECT_EQ(out.script_path, "images/hog/hog_003.txt");
    InvFolder f;
    f.id = f.idx = 3;
    // Whatever the parser prints is captured and dropped to keep it out of the test's output.
    testing::internal::CaptureStdout();
    f.InvFolder_Parse(out.folder);
    testing::internal::GetCapturedStdout();
    // Fatal, because objs[0] and objs[1] are read below.
    ASSERT_EQ(f.objs_count, 2);
    EXPECT_EQ(f.folder_type, INV_FOLDER_CASTLE);
    EXPECT_EQ(f.castle_id, 3);
    EXPECT_EQ(f.current_layer, 1);
    EXPECT_EQ(f.slot_type, INV_SLOT_BOTTOM | INV_SLOT_AUTO);
    const InvObj* cap = f.objs[1];
    EXPECT_EQ(cap->use, INV_USE_CASTLE);
    EXPECT_EQ(cap->invobj_category, INV_CAT_CASTLE);
    EXPECT_EQ(cap->result_obj, 2);
    EXPECT_EQ(cap->group, 2);
    EXPECT_EQ(cap->layer, 2);
    EXPECT_EQ(cap->GemCost, 20);
    EXPECT_EQ(cap->AmuletCost, 1);
    EXPECT_EQ(cap->Tooltip_id, 12);
    // This 20 comes from the scene's gems_short=, not from the cap's price, which happens to be 20
    // as well; amulets_short= gives the 21.
    EXPECT_EQ(cap->dialog_warning, 20);
    EXPECT_EQ(cap->dialog_help, 21);
    // The path joins the scene's images= folder and the part's name in lower case: test and Cap
    // give test/cap.png.
    EXPECT_EQ(cap->img_filename, "inventory/test/cap.png");
    EXPECT_EQ(f.objs[0]->special_event_when_clicked, 3417);
    // the script names the same objects, hidden until bought, and the life each part brings
    EXPECT_NE(out.script.find("castle_on"), std::string::npos);
    EXPECT_NE(out.script.find("castle_id=3;"), std::string::npos);
    EXPECT_NE(out.script.find("img=test/cap.png;"), std::string::npos);
    // The numbers follow the part each life line belongs to: 200 plus part 1 is 201 for the
    // window, and 200 plus part 2 is 202 for the smoke.
    EXPECT_NE(out.script.find("trigger_end=201;"), std::string::npos) << "the window shows with the wall";
    EXPECT_NE(out.script.find("trigger_end=202;"), std::string::npos) << "the smoke rises once the cap is built";
}

// Every kind of part, each variant, fills its own box: nothing drawn, a part spilling far out of
// its box or a sliver in a corner would leave a hole in the castle or cover its neighbours.
TEST(ScenePartKinds, EachFillsMostOfItsOwnBox)
{
    const struct { const char* kind; int variant; float w, h; } kinds[] = {
        {"wall", 0, 250, 190}, {"tower", 0, 124, 340}, {"tower", 1, 88, 300}, {"roof", 0, 160, 200},
        {"roof", 1, 300, 190}, {"gate", 0, 210, 290}, {"keep", 0, 270, 380}, {"house", 0, 300, 200},
        {"house", 1, 220, 200}, {"house", 2, 320, 150}, {"wheel", 0, 220, 220}, {"bridge", 0, 300, 130},
        {"chapel", 0, 380, 220}, {"chapel", 1, 130, 330}, {"chapel", 2, 130, 120}, {"chapel", 3, 120, 180},
        {"belfry", 0, 146, 120}, {"spire", 0, 120, 250},
    };
    const maker::Palette pal = maker::PaletteOf(maker::Line());
    for (const auto& k : kinds) {
        const std::string what = std::string(k.kind) + " " + std::to_string(k.variant);
        maker::CastlePiece p;
        p.kind = k.kind;
        p.variant = k.variant;
        p.w = k.w;
        p.h = k.h;
        p.name = what;
        EXPECT_TRUE(maker::KnownPartKind(k.kind)) << what;
        // The canvas has a margin on every side of the box, so paint that spills over is still
        // there to be measured and not cut off at the edge.
        art::Canvas c((int)p.w + 2 * maker::PART_MARGIN, (int)p.h + 2 * maker::PART_MARGIN);
        ASSERT_TRUE(maker::DrawCastlePiece(c, p, pal)) << what;
        const art::Box b = maker::AlphaBounds(c);
        // The painted width must lie between 60% of the box and the box plus one margin. The wall,
        // 250 wide, needs at least 150. The canvas is two margins wider than the box, so the upper
        // limit can really be broken.
        EXPECT_GE(b.x1 - b.x0, p.w * 0.6f) << what;
        EXPECT_GE(b.y1 - b.y0, p.h * 0.6f) << what;
        EXPECT_LE(b.x1 - b.x0, p.w + maker::PART_MARGIN) << what;
        EXPECT_LE(b.y1 - b.y0, p.h + maker::PART_MARGIN) << what;
        // The bounds alone would accept two specks in opposite corners, so the pixels more than
        // half opaque are counted too. They must fill a fifth of the box: for the 124 x 340 tower
        // that is 8432 pixels.
        int solid = 0;
        for (const art::Col& px : c.px) solid += px.a > 0.5f;
        EXPECT_GE(solid, p.w * p.h * 0.2f) << what << ": the part is there, not a sliver of it";
    }
}

// A turning wheel is written turning about its middle: its picture is cropped round its hub, so
// the wheel does not wobble as it turns, and the reader finds it turning an eighth again and again.
TEST_F(SceneMaker, AWheelTurnsAboutItsHub)
{
    maker::Output out;
    std::string errors;
    ASSERT_TRUE(Make(SMALL_CASTLE + "part id=5 layer=1 kind=wheel x=900 y=820 w=200 h=200 gems=30 tip=13 turn=1500 name=Wheel\n",
                     out, errors)) << errors;
    // Boxes are indexed by the order of the parts, not by id: the wheel with id 5 is the third
    // part, so index 2.
    const art::Box b = out.part_boxes[2];
    // The part's y is its foot, so the hub lies half the height above it: 820 - 4 - 96 = 720.
    const float hub_x = 900, hub_y = 820 - 4 - (200 * 0.5f - 4);
    EXPECT_NEAR((b.x0 + b.x1) * 0.5f, hub_x, 1.5f);
    EXPECT_NEAR((b.y0 + b.y1) * 0.5f, hub_y, 1.5f);
    // the wheel's block of the script, and the wall's
    auto block = [&](int id) {
        // The line break before and the semicolon after keep id=5 from matching inside group_id=5
        // or at the start of id=50.
        const size_t at = out.script.find("\nid=" + std::to_string(id) + ";");
        return at == std::string::npos ? std::string() : out.script.substr(at, out.script.find("obj_end", at) - at);
    };
    const std::string wheel = block(5);
    // Checked first, so that a missing block is reported with the whole script and not as three
    // missing keys.
    ASSERT_FALSE(wheel.empty()) << out.script;
    // The description's turn=1500 comes out as the duration, and 45 degrees is an eighth of a full
    // turn.
    for (const char* key : {"rotation_type=2;", "rotation_duration=1500;", "angle2=45;"})
        EXPECT_NE(wheel.find(key), std::string::npos) << key << " in " << wheel;
    EXPECT_EQ(block(1).find("rotation_type="), std::string::npos) << "a wall stands still";
}

} // namespace
